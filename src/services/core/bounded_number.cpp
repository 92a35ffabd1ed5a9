/*
 * Clamps each storage form of a JSON number in its own type before converting, so neither a huge
 * unsigned value nor an infinite real is cast out of range.
 */
#include "services/core/bounded_number.h"

#include <algorithm>
#include <cmath>

namespace qv {

std::optional<qint64> boundedInteger(const Json& value) {
  if (value.is_number_unsigned()) {
    const quint64 v = value.get<quint64>();
    return v > quint64(kBoundedIntegerLimit) ? kBoundedIntegerLimit : qint64(v);
  }
  if (value.is_number_integer()) return std::clamp(value.get<qint64>(), -kBoundedIntegerLimit, kBoundedIntegerLimit);
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // NaN would pass through the clamp unchanged.
    if (std::isnan(d)) return 0;
    const double limit = double(kBoundedIntegerLimit);
    // -2.7 gives -2, and 1e300 gives 1000000000.
    return qint64(std::trunc(std::clamp(d, -limit, limit)));
  }
  return std::nullopt;
}

}  // namespace qv
