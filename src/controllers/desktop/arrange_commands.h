#pragma once
// ArrangeCommands: the Edit and Arrange commands that work on whole nodes —
// copy to the system clipboard, paste, duplicate, align, distribute and the
// automatic layout in rows. No widgets; the clipboard is reached through a
// small interface so tests can hold it in memory.
//
// Clipboard text: {"nodes": the copied nodes' file JSON in drawing order,
// "idMap": {old id: next id at copy time}} (no arrows). Paste checks the
// whole text before it adds anything, takes at most kMaxPaste nodes and adds
// them as one history entry.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "models/flow_node.h"

class FlowchartModel;
class WorkbenchController;

enum class AlignMode { alignLeft, alignRight, alignTop, alignBottom, distributeH, distributeV };

class NodeClipboard {
 public:
  virtual ~NodeClipboard() = default;
  virtual void setText(const QString& text) = 0;
  virtual std::optional<QString> text() const = 0;
};

// The system clipboard (plain text).
class SystemClipboard : public NodeClipboard {
 public:
  void setText(const QString& text) override;
  std::optional<QString> text() const override;
};

class ArrangeCommands : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxPaste = 500;

  ArrangeCommands(WorkbenchController& wb, NodeClipboard& clipboard, QObject* parent = nullptr);

  void copySelected();
  // The number of nodes added.
  int pasteNodes();
  void duplicateSelected();
  void alignNodes(AlignMode mode);
  void autoLayout();

  // The clipboard text for these nodes of `model` (drawing order kept).
  static QString clipboardText(const FlowchartModel& model, const QList<NodeId>& ids);
  // Moves the nodes of `model` into rows (no history, no code); false with
  // fewer than two nodes.
  static bool layOut(FlowchartModel& model);
  // Applies an alignment to `ids` (no history); false when too few.
  static bool align(FlowchartModel& model, const QList<NodeId>& ids, AlignMode mode);

 private:
  QList<NodeId> nodesToActOn() const;

  WorkbenchController& wb_;
  NodeClipboard& clipboard_;
};
