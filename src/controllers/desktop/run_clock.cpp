/*
 * Provides a clock backed by QTimer and a manual one that queues calls and runs them by due time
 * as its owner moves it on.
 */
#include "controllers/desktop/run_clock.h"

#include <QTimer>
#include <algorithm>

namespace {
class TimerClock final : public RunClock {
 public:
  void after(int ms, QObject* context, std::function<void()> fn) override {
    QTimer::singleShot(ms, context, std::move(fn));
  }
};
}  // namespace

RunClock& RunClock::real() {
  static TimerClock clock;
  return clock;
}

void ManualRunClock::after(int ms, QObject* context, std::function<void()> fn) {
  pending_.push_back(Pending{now_ + std::max(0, ms), seq_++, context, context != nullptr, std::move(fn)});
}

qint64 ManualRunClock::nextDue() const {
  if (pending_.empty()) return -1;
  qint64 best = pending_.front().due;
  for (const Pending& p : pending_) best = std::min(best, p.due);
  return std::max<qint64>(0, best - now_);
}

bool ManualRunClock::runNext(qint64 until) {
  if (pending_.empty()) return false;
  auto it = std::min_element(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
    // Calls due at the same moment run in the order they were queued.
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  if (it->due > until) return false;
  Pending p = std::move(*it);
  // Removed before it is called, since `fn` may queue more work and so change `pending_`.
  pending_.erase(it);
  now_ = std::max(now_, p.due);
  // A null pointer alone could mean no context was given; `hadContext` singles out one since
  // destroyed, whose call is dropped.
  if (!p.hadContext || p.context) p.fn();
  return true;
}

void ManualRunClock::advance(qint64 ms) {
  const qint64 until = now_ + std::max<qint64>(0, ms);
  while (runNext(until)) {
  }
  now_ = until;
}

void ManualRunClock::runAll(qint64 limitMs) {
  const qint64 until = now_ + limitMs;
  while (runNext(until)) {
  }
}
