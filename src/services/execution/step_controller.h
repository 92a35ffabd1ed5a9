#pragma once
// The gate between a step-by-step run and the screen that shows it. The
// screen pauses, steps, resumes and cancels; it answers an input request by
// writing pendingInput and then calling resume (continuous mode) or step
// (step mode).
//
// The run waits at two places only: after handing out an EdgeTraverseEvent
// (only while paused) and after handing out an InputRequestEvent (always; the
// run sets paused itself). The wait begins when the event is handed out, so
// an answer given right away, from the code that received the request, is
// never lost.

#include <QString>
#include <optional>

class StepController {
 public:
  // The answer to the latest input request; none skips the input. The run
  // never clears it.
  std::optional<QString> pendingInput;

  bool paused() const { return paused_; }
  bool cancelled() const { return cancelled_; }

  void pause() { paused_ = true; }
  // Clears paused and releases a waiting run.
  void resume();
  // Releases a waiting run for one more stretch; paused stays set. With no
  // run waiting it does nothing and nothing is remembered.
  void step();
  // Marks the run cancelled and releases it; the run ends at its next node.
  void cancel();

  // The run's side. waitIfPaused begins a wait when paused (replacing any
  // earlier one) and reports whether it did; isWaiting tells whether the
  // current wait has not been released yet.
  bool waitIfPaused();
  bool isWaiting() const { return waiting_; }

 private:
  bool paused_ = false;
  bool cancelled_ = false;
  bool waiting_ = false;
};
