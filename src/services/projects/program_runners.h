#pragma once
// How the workspace runs a plan: an interface of futures, so tests hand the
// state a fake that answers at once; the real one starts the runner worker.

#include <QFuture>
#include <optional>

#include "services/projects/run_plan.h"
#include "services/runners/isolate_runner.h"

class ProgramRunners {
 public:
  virtual ~ProgramRunners() = default;
  // One pass: the plan's program from its start with `stdinText` (none on the first pass).
  virtual QFuture<RunnerResult> run(const projects::RunPlan& plan, const std::optional<QString>& stdinText) = 0;

  // The runners of the application (the worker process).
  static ProgramRunners& real();
};
