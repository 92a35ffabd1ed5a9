#include "services/core/clock.h"

namespace {
class SystemClock final : public Clock {
 public:
  QDateTime now() const override { return QDateTime::currentDateTime(); }
};
}  // namespace

Clock& Clock::system() {
  static SystemClock clock;
  return clock;
}

QString Clock::localIsoText(const QDateTime& moment) {
  // The wall time of the clock's own zone, written without the zone.
  return moment.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
         moment.time().toString(QStringLiteral("HH:mm:ss.zzz"));
}
