#pragma once
// The outcome of a flowchart run.

#include <QString>
#include <optional>

#include "services/execution/value.h"

struct FlowExecutorResult {
  VariableMap variables;
  // The steps joined by " → "; always empty for a step-by-step run.
  QString trail;
  bool success = false;
  std::optional<QString> error;
};
