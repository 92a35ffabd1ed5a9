#pragma once
// Numbers as the system prints and computes them. Every engine (flowchart
// runs, interpreters, code generation) goes through here, so a value prints the
// same everywhere and integer arithmetic never hits undefined behaviour.
//
// Texts:
//   formatReal(5.0)        "5.0"        formatReal(0.1 + 0.2)  "0.30000000000000004"
//   formatReal(1e21)       "1e+21"      formatReal(1.5e-7)     "1.5e-7"
//   formatReal(-0.0)       "-0.0"       formatReal(NaN)        "NaN"
//   formatReal(+inf)       "Infinity"   formatReal(-inf)       "-Infinity"
//   formatFixed(2.5, 0)    "3"          formatFixed(0.125, 2)  "0.13"
//   formatFixed(2.675, 2)  "2.67"  (the exact binary value is below the half)
//
// Integer arithmetic wraps in 64-bit two's complement. Division and remainder
// by zero are the caller's business (the languages disagree); everything else
// is defined here: INT64_MIN / -1 is INT64_MIN, INT64_MIN % -1 is 0.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace qv {

// ---- Texts -------------------------------------------------------------

// Shortest text that reads back to the same double. Always shows a fraction
// or an exponent; exponent form when |v| >= 1e21 or 0 < |v| < 1e-6.
QString formatReal(double v);
// Plain decimal integer.
QString formatInt(std::int64_t v);
// Exactly `digits` fraction digits (clamped to 0..340), rounded half away
// from zero on the exact binary value. NaN and infinities as in formatReal.
QString formatFixed(double v, int digits);

// ---- Reading -----------------------------------------------------------

// Optional sign, then decimal digits or 0x/0X and hex digits; surrounding
// whitespace ignored. nullopt outside the 64-bit range or on anything else.
std::optional<std::int64_t> parseInt64(QStringView text);
// Decimal real with optional sign, fraction and exponent ("2.5", ".5", "5.",
// "1e3", "2.5E-3"), or "NaN", "Infinity", "-Infinity" (also "+Infinity");
// surrounding whitespace ignored. Integers beyond 64 bits read here too.
std::optional<double> parseReal(QStringView text);

// ---- Wrapping 64-bit integer arithmetic -----------------------------------

inline std::int64_t wrapAdd(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
inline std::int64_t wrapSub(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
inline std::int64_t wrapMul(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}
inline std::int64_t wrapNeg(std::int64_t a) {
  return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(a));
}

// Quotient truncated toward zero. b must not be 0. INT64_MIN / -1 = INT64_MIN.
std::int64_t truncDiv(std::int64_t a, std::int64_t b);
// Remainder with the sign of a (C's %). b must not be 0. x % -1 = 0.
std::int64_t truncRem(std::int64_t a, std::int64_t b);
// Quotient rounded toward negative infinity (Python's //). b must not be 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b);
// Remainder with the sign of b (Python's %). b must not be 0.
std::int64_t floorMod(std::int64_t a, std::int64_t b);
// Euclidean remainder, 0 <= r < |b| (Dart's %). b must not be 0.
std::int64_t euclidMod(std::int64_t a, std::int64_t b);

// Shifts with any count: counts of 64 or more shift every bit out (0, or -1
// for an arithmetic right shift of a negative value); a negative count shifts
// the other way.
std::int64_t shiftLeft(std::int64_t a, std::int64_t count);
std::int64_t shiftRight(std::int64_t a, std::int64_t count);         // arithmetic
std::int64_t shiftRightLogical(std::int64_t a, std::int64_t count);  // zero fill

// ---- Real to integer ------------------------------------------------------

// The integer part of v (toward zero) when v is finite and the result fits
// in 64 bits; nullopt for NaN, infinities and out-of-range values.
std::optional<std::int64_t> realToInt64(double v);
// Like realToInt64 but never fails: NaN gives 0, values beyond the range
// give INT64_MIN or INT64_MAX (for interpreters whose language saturates).
std::int64_t realToInt64Saturating(double v);

// Round half away from zero (C's round), as a real.
double roundHalfAwayFromZero(double v);

}  // namespace qv
