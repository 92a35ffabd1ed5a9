/*
 * Runs one-shot callbacks behind one interface, either on QTimer or on a clock moved by hand. Both
 * kinds number their timers from 1, look them up by id and skip a callback whose context has died.
 * In the manual kind, time moves in advance(), which runs what falls due.
 */
#include "services/classroom/classroom_timers.h"

#include <QHash>
#include <QTimer>
#include <algorithm>

namespace {

class RealTimers final : public ClassroomTimers {
 public:
  Id after(int ms, QObject* context, std::function<void()> fn) override {
    const Id id = next_++;
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early; a pause "after 450 ms" must not.
    timer->setTimerType(Qt::PreciseTimer);
    // A null guard alone could mean "no context given" or "context destroyed"; this flag lets
    // callbacks without a context still run.
    const bool hadContext = context != nullptr;
    QPointer<QObject> guard(context);
    timers_.insert(id, timer);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, hadContext, guard, fn = std::move(fn)] {
      // Removed before fn runs, so inside the callback pending(id) is already false.
      timers_.remove(id);
      timer->deleteLater();
      if (hadContext && !guard) return;
      fn();
    });
    // The timer goes with its context.
    if (context) QObject::connect(context, &QObject::destroyed, timer, [this, id] { cancel(id); });
    timer->start(std::max(0, ms));
    return id;
  }

  void cancel(Id id) override {
    if (QTimer* timer = timers_.take(id)) {
      timer->stop();
      timer->deleteLater();
    }
  }

  bool pending(Id id) const override { return timers_.contains(id); }

  QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }

 private:
  Id next_ = 1;
  QHash<Id, QTimer*> timers_;
};

}  // namespace

ClassroomTimers& ClassroomTimers::real() {
  static RealTimers timers;
  return timers;
}

ClassroomTimers::Id ManualClassroomTimers::after(int ms, QObject* context, std::function<void()> fn) {
  const Id id = next_++;
  pending_.push_back({elapsed_ + std::max(0, ms), id, context, context != nullptr, std::move(fn)});
  return id;
}

void ManualClassroomTimers::cancel(Id id) {
  std::erase_if(pending_, [id](const Entry& e) { return e.id == id; });
}

bool ManualClassroomTimers::pending(Id id) const {
  return std::any_of(pending_.begin(), pending_.end(), [id](const Entry& e) { return e.id == id; });
}

void ManualClassroomTimers::advance(qint64 ms) {
  const qint64 until = elapsed_ + ms;
  for (;;) {
    auto next = std::min_element(pending_.begin(), pending_.end(), [](const Entry& a, const Entry& b) {
      return a.due != b.due ? a.due < b.due : a.id < b.id;
    });
    if (next == pending_.end() || next->due > until) break;
    // Moved out and erased first, because fn may call after() or cancel() and change the vector.
    Entry entry = std::move(*next);
    pending_.erase(next);
    // The clock stands at the due time during fn: in advance(1000) from 0, a 450 ms callback that
    // sets another 450 ms timer gets it at 900, in the same call.
    elapsed_ = std::max(elapsed_, entry.due);
    if (entry.hadContext && !entry.context) continue;
    entry.fn();
  }
  elapsed_ = until;
}
