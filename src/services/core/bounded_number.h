#pragma once
// Counters and scores that come from servers and stored state (points,
// streaks, ranks, phases, quiz scores): the integer part of a JSON number,
// toward zero, held to +-1e9, so that no later sum or product overflows and
// no huge real converts with undefined behaviour.

#include <QtGlobal>
#include <optional>

#include "services/core/json.h"

namespace qv {

inline constexpr qint64 kBoundedIntegerLimit = 1'000'000'000;

// The bounded integer of a JSON number; nullopt for any other kind.
std::optional<qint64> boundedInteger(const Json& value);

}  // namespace qv
