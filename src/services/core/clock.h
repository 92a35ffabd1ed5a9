#pragma once
// The wall clock the engines ask for "now" and "today". Dates the learner
// sees (a streak's days, the day an event counts for) are the calendar date
// of the local time, so a clock gives a local date-time: the system clock the
// machine's zone, a fixed clock any zone its date-time carries (tests travel
// through zones and daylight-saving changes with it; `qrv --now` sets one).

#include <QDate>
#include <QDateTime>

class Clock {
 public:
  virtual ~Clock() = default;
  // The current local date-time.
  virtual QDateTime now() const = 0;
  // The calendar date of now().
  QDate today() const { return now().date(); }

  // The machine's clock in the machine's zone.
  static Clock& system();

  // now() as local ISO 8601 text without a zone, to the millisecond:
  // "2024-03-31T23:59:07.250".
  static QString localIsoText(const QDateTime& moment);
};

// A clock that shows what it was set to until it is set or moved again.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(QDateTime now) : now_(std::move(now)) {}
  QDateTime now() const override { return now_; }
  void set(QDateTime now) { now_ = std::move(now); }
  // Moves by a number of seconds (in the same zone or offset).
  void advance(qint64 seconds) { now_ = now_.addSecs(seconds); }

 private:
  QDateTime now_;
};
