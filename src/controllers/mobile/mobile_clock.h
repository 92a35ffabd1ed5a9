#pragma once
// The time of the phone screen's controllers: delays go through a RunClock
// and animations read the time from now(), so tests, `qrv mobile-run` and the
// benchmarks drive the screen on a ManualRunClock instead of waiting.

#include <QElapsedTimer>
#include <functional>
#include <memory>

#include "controllers/desktop/run_clock.h"

struct MobileClock {
  RunClock* clock = nullptr;
  std::function<qint64()> now;

  // QTimer delays and the monotonic clock.
  static MobileClock real() {
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return {&RunClock::real(), [started] { return started->elapsed(); }};
  }
  // A clock that moves only when the test advances it.
  static MobileClock manual(ManualRunClock& manual) {
    return {&manual, [&manual] { return manual.now(); }};
  }
};
