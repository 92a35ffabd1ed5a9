#pragma once
// The guided builder ("Coach Flowchart"): its rules live here, without a
// window, so tests and qrv can drive them.
//
// nextBranchLabel is also used without a running builder: every new arrow the
// workbench draws from a decision takes its label from it.

#include <QString>
#include <optional>

#include "models/flow_node.h"

class FlowchartModel;

class FlowBuilderCoach {
 public:
  // The label of a new arrow leaving the node: for a decision (diamond) "Ya"
  // while none of its labelled outgoing arrows carries a yes-word, then
  // "Tidak" while it has fewer than two labelled outgoing arrows, then none;
  // none for every other node and for a missing one.
  static std::optional<QString> nextBranchLabel(const FlowchartModel& document, NodeId sourceId);
  // "ya", "yes", "true", "1", "y", "benar", trimmed and in any letter case.
  static bool isYesLabel(const QString& label);
};
