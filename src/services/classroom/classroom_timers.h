#pragma once
// The timers and the clock of the classroom screens (the class-code check's
// pause, the teacher panel's 60-second refresh, relative times). Screens get
// the real ones; tests and benchmarks a manual clock that moves when told.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class ClassroomTimers {
 public:
  using Id = quint64;
  virtual ~ClassroomTimers() = default;
  // Calls `fn` once, `ms` milliseconds from now, unless cancelled or
  // `context` is gone by then. Ids are never 0.
  virtual Id after(int ms, QObject* context, std::function<void()> fn) = 0;
  virtual void cancel(Id id) = 0;
  virtual bool pending(Id id) const = 0;
  // The wall clock, in UTC.
  virtual QDateTime now() const = 0;

  // QTimer on the interface thread and the system clock.
  static ClassroomTimers& real();
};

class ManualClassroomTimers final : public ClassroomTimers {
 public:
  explicit ManualClassroomTimers(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC))
      : start_(std::move(start)) {}

  Id after(int ms, QObject* context, std::function<void()> fn) override;
  void cancel(Id id) override;
  bool pending(Id id) const override;
  QDateTime now() const override { return start_.addMSecs(elapsed_); }

  qint64 elapsed() const { return elapsed_; }
  // Moves the clock on by `ms`, running what falls due in time order.
  void advance(qint64 ms);
  int pendingCount() const { return int(pending_.size()); }

 private:
  struct Entry {
    qint64 due;
    Id id;
    QPointer<QObject> context;
    bool hadContext;
    std::function<void()> fn;
  };

  QDateTime start_;
  qint64 elapsed_ = 0;
  Id next_ = 1;
  std::vector<Entry> pending_;
};
