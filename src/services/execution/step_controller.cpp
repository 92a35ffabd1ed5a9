/*
 * Flips the flags that hold or release a run; nothing here blocks.
 */
#include "services/execution/step_controller.h"

void StepController::resume() {
  paused_ = false;
  waiting_ = false;
}

void StepController::step() { waiting_ = false; }

void StepController::cancel() {
  cancelled_ = true;
  // A waiting run must be released to notice the cancellation.
  resume();
}

bool StepController::waitIfPaused() {
  waiting_ = paused_;
  return waiting_;
}
