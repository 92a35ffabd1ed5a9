/*
 * Starts each pass through projects::startPlan; real() builds one runner without state on first
 * use and returns that same object afterwards.
 */
#include "services/projects/program_runners.h"

namespace {
class WorkerRunners final : public ProgramRunners {
 public:
  QFuture<RunnerResult> run(const projects::RunPlan& plan, const std::optional<QString>& stdinText) override {
    return projects::startPlan(plan, stdinText);
  }
};
}  // namespace

ProgramRunners& ProgramRunners::real() {
  static WorkerRunners runners;
  return runners;
}
