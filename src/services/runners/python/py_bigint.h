#pragma once
// Arbitrary-precision integers for results that leave the 64-bit range
// (2 ** 64, factorial(30)). Sign and magnitude, 32-bit limbs, least
// significant first, no leading zero limbs; zero has an empty magnitude.
// Division and remainder round toward negative infinity, as Python does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pyinterp::bigint {

struct Big {
  bool neg = false;
  std::vector<uint32_t> mag;
  bool isZero() const { return mag.empty(); }
};

Big fromInt(int64_t v);
Big fromUInt(uint64_t v);
std::optional<int64_t> toInt(const Big& b);
// The integer part of a finite double.
Big fromDouble(double v);
// Correctly rounded (half to even); nullopt when beyond the double range.
std::optional<double> toDouble(const Big& b);
// a / b correctly rounded; b non-zero. nullopt on overflow.
std::optional<double> trueDiv(const Big& a, const Big& b);

int cmp(const Big& a, const Big& b);
Big add(const Big& a, const Big& b);
Big sub(const Big& a, const Big& b);
Big mul(const Big& a, const Big& b);
Big neg(const Big& a);
// Floor division and modulo (b non-zero).
void divModFloor(const Big& a, const Big& b, Big& q, Big& r);
Big pow(const Big& base, uint64_t exp);
Big bitAnd(const Big& a, const Big& b);
Big bitOr(const Big& a, const Big& b);
Big bitXor(const Big& a, const Big& b);
int64_t bitLength(const Big& a);

// Digits in base 2..36 (lower-case letters), "-" in front when negative.
std::string toString(const Big& b, int base = 10);
// Digits only (no sign, no underscores, no prefix), base 2..36.
std::optional<Big> parseDigits(std::string_view digits, int base);

// Python's hash of an integer: the value modulo 2**61 - 1, sign kept, -1 -> -2.
int64_t hash(const Big& b);

}  // namespace pyinterp::bigint
