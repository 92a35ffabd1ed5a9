#pragma once
// The delays of a workbench run (pacing, the travelled arrow's mark, the fit
// after a run) go through a clock, so tests, `qrv sim` and the benchmarks
// drive a run on a manual clock instead of waiting.

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class RunClock {
 public:
  virtual ~RunClock() = default;
  // Calls `fn` once, `ms` milliseconds from now, unless `context` is gone by then.
  virtual void after(int ms, QObject* context, std::function<void()> fn) = 0;

  // QTimer on the interface thread.
  static RunClock& real();
};

// A clock that moves only when told to.
class ManualRunClock final : public RunClock {
 public:
  void after(int ms, QObject* context, std::function<void()> fn) override;

  qint64 now() const { return now_; }
  // Moves the clock on by `ms`, running everything that falls due in time order.
  void advance(qint64 ms);
  // Runs pending work in time order until none is left or `limitMs` of clock
  // time have passed (a paced run keeps scheduling its next pull).
  void runAll(qint64 limitMs = 600000);
  bool idle() const { return pending_.empty(); }
  // Milliseconds until the next pending call, or -1.
  qint64 nextDue() const;

 private:
  struct Pending {
    qint64 due;
    quint64 seq;
    QPointer<QObject> context;
    bool hadContext;
    std::function<void()> fn;
  };
  bool runNext(qint64 until);

  qint64 now_ = 0;
  quint64 seq_ = 0;
  std::vector<Pending> pending_;
};
