/*
 * Does integer arithmetic of unlimited size for the Python runner: a number is a sign flag plus a
 * magnitude of 32-bit limbs, lowest limb first. The mag helpers work on magnitudes alone, and the
 * functions on Big add the sign. They share one invariant: a magnitude has no zero limb at the
 * top, and zero is an empty magnitude without a sign. Long multiplications, divisions, text output
 * and parsing call poll, which throws Stopped once the flag installed by a StopScope on the same
 * thread is set.
 */
#include "services/runners/python/py_bigint.h"

#include <algorithm>
#include <cmath>

#include "services/runners/python/py_bigint_stop.h"

namespace pyinterp::bigint {

namespace {

using Mag = std::vector<uint32_t>;

// Null while no StopScope is active, and poll then does nothing. Being per thread, a scope affects
// only the work of the thread that made it.
thread_local const std::atomic<bool>* stopFlag = nullptr;

// Work is polled only where it is long: rows of at least this many limbs.
constexpr size_t kPollLimbs = 256;

void poll() {
  if (stopFlag && stopFlag->load(std::memory_order_relaxed)) throw Stopped{};
}

// magCmp takes the longer vector as the larger number, and magBitLength calls __builtin_clz, which
// is undefined for 0, on the top limb. A result that may end in zero limbs must therefore pass
// through here.
void trim(Mag& m) {
  while (!m.empty() && m.back() == 0) m.pop_back();
}

int magCmp(const Mag& a, const Mag& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t k = a.size(); k-- > 0;)
    if (a[k] != b[k]) return a[k] < b[k] ? -1 : 1;
  return 0;
}

Mag magAdd(const Mag& a, const Mag& b) {
  const Mag& x = a.size() >= b.size() ? a : b;
  const Mag& y = a.size() >= b.size() ? b : a;
  Mag r(x.size() + 1);
  uint64_t carry = 0;
  for (size_t k = 0; k < x.size(); ++k) {
    uint64_t s = uint64_t(x[k]) + (k < y.size() ? y[k] : 0) + carry;
    r[k] = uint32_t(s);
    carry = s >> 32;
  }
  r[x.size()] = uint32_t(carry);
  trim(r);
  return r;
}

// a - b with a >= b.
Mag magSub(const Mag& a, const Mag& b) {
  Mag r(a.size());
  int64_t borrow = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    // A negative difference borrows 2^32 from the next limb: {0, 1} - {1} gives -1 in the low
    // limb, stored as 0xFFFFFFFF, and the borrow clears the high limb. With a < b the last borrow
    // would be lost.
    int64_t d = int64_t(a[k]) - (k < b.size() ? int64_t(b[k]) : 0) - borrow;
    borrow = d < 0 ? 1 : 0;
    if (d < 0) d += (int64_t(1) << 32);
    r[k] = uint32_t(d);
  }
  trim(r);
  return r;
}

Mag magMul(const Mag& a, const Mag& b) {
  if (a.empty() || b.empty()) return {};
  Mag r(a.size() + b.size());
  const bool polled = a.size() >= kPollLimbs && b.size() >= kPollLimbs;
  for (size_t i = 0; i < a.size(); ++i) {
    if (polled && (i & 63) == 0) poll();
    uint64_t carry = 0;
    const uint64_t ai = a[i];
    if (ai == 0) continue;
    for (size_t j = 0; j < b.size(); ++j) {
      // This cannot overflow: (2^32-1)^2 plus two values of at most 2^32-1 is at most 2^64-1.
      uint64_t t = ai * b[j] + r[i + j] + carry;
      r[i + j] = uint32_t(t);
      carry = t >> 32;
    }
    size_t k = i + b.size();
    while (carry) {
      uint64_t t = uint64_t(r[k]) + carry;
      r[k] = uint32_t(t);
      carry = t >> 32;
      ++k;
    }
  }
  trim(r);
  return r;
}

// Divides in place by a small divisor; returns the remainder.
uint32_t magDivSmall(Mag& a, uint32_t d) {
  uint64_t rem = 0;
  for (size_t k = a.size(); k-- > 0;) {
    // rem stays below d, so cur / d fits one limb. The walk must go from the top limb down,
    // because each remainder feeds the limb below it.
    uint64_t cur = (rem << 32) | a[k];
    a[k] = uint32_t(cur / d);
    rem = cur % d;
  }
  trim(a);
  return uint32_t(rem);
}

Mag shiftLeft(const Mag& a, int64_t bits) {
  if (a.empty()) return {};
  const size_t limbs = size_t(bits / 32);
  const int sh = int(bits % 32);
  Mag r(a.size() + limbs + 1, 0);
  for (size_t k = 0; k < a.size(); ++k) {
    // Widening to 64 bits catches the bits pushed out of the limb and lets sh == 0 work without a
    // special case.
    uint64_t v = uint64_t(a[k]) << sh;
    r[k + limbs] |= uint32_t(v);
    r[k + limbs + 1] |= uint32_t(v >> 32);
  }
  trim(r);
  return r;
}

// Rounds the magnitude toward zero; lostBits tells whether a 1 was among the dropped bits, which
// magToDouble needs for rounding. 5 shifted by 1 gives 2 with lostBits set.
Mag shiftRight(const Mag& a, int64_t bits, bool* lostBits = nullptr) {
  const size_t limbs = size_t(bits / 32);
  const int sh = int(bits % 32);
  bool lost = false;
  if (limbs >= a.size()) {
    if (lostBits) *lostBits = !a.empty();
    return {};
  }
  for (size_t k = 0; k < limbs; ++k)
    if (a[k]) lost = true;
  if (sh && (a[limbs] & ((uint32_t(1) << sh) - 1))) lost = true;
  Mag r(a.size() - limbs);
  for (size_t k = 0; k < r.size(); ++k) {
    uint64_t v = a[k + limbs];
    if (k + limbs + 1 < a.size()) v |= uint64_t(a[k + limbs + 1]) << 32;
    r[k] = uint32_t(v >> sh);
  }
  trim(r);
  if (lostBits) *lostBits = lost;
  return r;
}

int64_t magBitLength(const Mag& a) {
  if (a.empty()) return 0;
  // {0, 1} is 2^32: 1 * 32 + (32 - 31) = 33 bits.
  return int64_t(a.size() - 1) * 32 + (32 - __builtin_clz(a.back()));
}

// Knuth's algorithm D: q = a / b, r = a % b (magnitudes, b non-empty).
void magDivMod(const Mag& a, const Mag& b, Mag& q, Mag& r) {
  // q and r must be other objects than a and b, since q is cleared here before a is copied.
  if (magCmp(a, b) < 0) {
    q.clear();
    r = a;
    return;
  }
  if (b.size() == 1) {
    q = a;
    uint32_t rem = magDivSmall(q, b[0]);
    r.clear();
    if (rem) r.push_back(rem);
    return;
  }
  // Shifting both operands until the divisor's top bit is set leaves the quotient unchanged and
  // keeps the estimate qhat at most 2 too large. The remainder comes out scaled by 2^s, which the
  // last line undoes.
  const int s = __builtin_clz(b.back());
  Mag u = shiftLeft(a, s);
  Mag v = shiftLeft(b, s);
  // The dividend needs one limb more than a, even if the shift did not spill into it, because each
  // step reads u[j + n].
  if (u.size() == a.size()) u.push_back(0);
  if (u.size() < a.size() + 1) u.resize(a.size() + 1, 0);
  const size_t n = v.size();
  const size_t m = u.size() - n;
  q.assign(m, 0);
  const uint64_t base = uint64_t(1) << 32;
  const bool polled = n >= kPollLimbs && m >= kPollLimbs;
  for (size_t j = m; j-- > 0;) {
    if (polled && (j & 63) == 0) poll();
    uint64_t num = (uint64_t(u[j + n]) << 32) | u[j + n - 1];
    uint64_t qhat = num / v[n - 1];
    uint64_t rhat = num % v[n - 1];
    // Lowers the estimate using the second limb of the divisor, which exists because one-limb
    // divisors were handled above. The loop ends once rhat reaches the base, where rhat << 32
    // would no longer fit 64 bits.
    while (qhat >= base || qhat * v[n - 2] > ((rhat << 32) | u[j + n - 2])) {
      --qhat;
      rhat += v[n - 1];
      if (rhat >= base) break;
    }
    int64_t borrow = 0;
    uint64_t carry = 0;
    for (size_t i = 0; i < n; ++i) {
      uint64_t p = qhat * v[i] + carry;
      carry = p >> 32;
      int64_t t = int64_t(u[i + j]) - int64_t(uint32_t(p)) - borrow;
      borrow = t < 0 ? 1 : 0;
      u[i + j] = uint32_t(t + (t < 0 ? int64_t(base) : 0));
    }
    int64_t t = int64_t(u[j + n]) - int64_t(carry) - borrow;
    u[j + n] = uint32_t(t + (t < 0 ? int64_t(base) : 0));
    // The subtraction went below zero, so qhat was still one too large: the divisor is added back
    // once, and the carry out of the top limb cancels the borrow.
    if (t < 0) {
      --qhat;
      uint64_t c = 0;
      for (size_t i = 0; i < n; ++i) {
        uint64_t s2 = uint64_t(u[i + j]) + v[i] + c;
        u[i + j] = uint32_t(s2);
        c = s2 >> 32;
      }
      u[j + n] = uint32_t(uint64_t(u[j + n]) + c);
    }
    q[j] = uint32_t(qhat);
  }
  trim(q);
  u.resize(n);
  trim(u);
  r = shiftRight(u, s);
}

// Two's complement limbs of length `len` (enough to hold a sign bit).
Mag twos(const Big& a, size_t len) {
  Mag r(len, 0);
  for (size_t k = 0; k < a.mag.size() && k < len; ++k) r[k] = a.mag[k];
  // Negation is invert and add one: -1 in two limbs goes from {1, 0} to {0xFFFFFFFF, 0xFFFFFFFF}.
  if (a.neg) {
    uint64_t carry = 1;
    for (size_t k = 0; k < len; ++k) {
      uint64_t t = uint64_t(uint32_t(~r[k])) + carry;
      r[k] = uint32_t(t);
      carry = t >> 32;
    }
  }
  return r;
}

Big fromTwos(Mag r) {
  Big out;
  if (!r.empty() && (r.back() & 0x80000000u)) {
    out.neg = true;
    uint64_t carry = 1;
    for (auto& limb : r) {
      uint64_t t = uint64_t(uint32_t(~limb)) + carry;
      limb = uint32_t(t);
      carry = t >> 32;
    }
  }
  trim(r);
  out.mag = std::move(r);
  if (out.mag.empty()) out.neg = false;
  return out;
}

template <class F>
Big bitwise(const Big& a, const Big& b, F f) {
  // The extra limb keeps the sign bit clear of the magnitude. -1 & 5 combines {0xFFFFFFFF,
  // 0xFFFFFFFF} with {5, 0} into {5, 0}, which fromTwos reads as 5.
  const size_t len = std::max(a.mag.size(), b.mag.size()) + 1;
  Mag x = twos(a, len), y = twos(b, len);
  for (size_t k = 0; k < len; ++k) x[k] = f(x[k], y[k]);
  return fromTwos(std::move(x));
}

Big make(bool neg, Mag mag) {
  Big b;
  b.mag = std::move(mag);
  // Zero never gets a sign; cmp looks at the signs first and would otherwise tell two zeros apart.
  b.neg = neg && !b.mag.empty();
  return b;
}

}  // namespace

Big fromUInt(uint64_t v) {
  Big b;
  // The low limb is stored even when it is 0, as long as the high half is not: 2^32 becomes {0,
  // 1}.
  if (v) b.mag.push_back(uint32_t(v));
  if (v >> 32) b.mag.push_back(uint32_t(v >> 32));
  return b;
}

Big fromInt(int64_t v) {
  // Negating in unsigned arithmetic also works for INT64_MIN, whose magnitude 2^63 does not fit
  // int64_t.
  const uint64_t mag = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
  Big b = fromUInt(mag);
  b.neg = v < 0;
  return b;
}

std::optional<int64_t> toInt(const Big& b) {
  if (b.mag.size() > 2) return std::nullopt;
  uint64_t m = 0;
  if (!b.mag.empty()) m = b.mag[0];
  if (b.mag.size() == 2) m |= uint64_t(b.mag[1]) << 32;
  if (b.neg) {
    if (m > (uint64_t(1) << 63)) return std::nullopt;
    return int64_t(uint64_t(0) - m);
  }
  if (m > uint64_t(INT64_MAX)) return std::nullopt;
  return int64_t(m);
}

Big fromDouble(double v) {
  v = std::trunc(v);
  const bool neg = v < 0;
  v = std::fabs(v);
  if (v < 1) return {};
  int e = 0;
  const double m = std::frexp(v, &e);  // v = m * 2^e, 0.5 <= m < 1
  // Takes the 53 mantissa bits as an integer and shifts them into place: 10.7 is cut to 10 = 0.625
  // * 2^4, and 0.625 * 2^53 shifted right by 49 is 10. v is already whole, so the right shift
  // loses nothing.
  const uint64_t mant = uint64_t(std::ldexp(m, 53));
  Mag mag = fromUInt(mant).mag;
  if (e >= 53) mag = shiftLeft(mag, e - 53);
  else mag = shiftRight(mag, 53 - e);
  return make(neg, std::move(mag));
}

namespace {

// The magnitude as a double, correctly rounded, scaled by 2^-shift.
std::optional<double> magToDouble(const Mag& m, bool sticky, int64_t scale) {
  // The result stands for m * 2^scale; sticky says that a non-zero part below m was already cut
  // off.
  const int64_t n = magBitLength(m);
  if (n == 0) return 0.0;
  uint64_t top;
  int64_t exp;
  if (n <= 64) {
    top = m[0];
    if (m.size() > 1) top |= uint64_t(m[1]) << 32;
    exp = 0;
    if (sticky) {
      // Keep a sticky bit below the rounding position.
      top = (top << (64 - n)) | 1;
      exp = n - 64;
    }
  } else {
    // Keeps the top 64 bits and folds all lower ones into bit 0. The conversion to double then
    // sees that the value lies above an exact half and does not round a false tie to even.
    bool lost = false;
    Mag t = shiftRight(m, n - 64, &lost);
    top = t[0];
    if (t.size() > 1) top |= uint64_t(t[1]) << 32;
    if (lost || sticky) top |= 1;
    exp = n - 64;
  }
  const int64_t e = exp + scale;
  // Past this exponent the value is far beyond the range of a double. The lower clamp keeps the
  // exponent within int, and the result is 0 there anyway.
  if (e > 2000) return std::nullopt;
  const double r = std::ldexp(double(top), int(std::max<int64_t>(e, -4000)));
  if (std::isinf(r)) return std::nullopt;
  return r;
}

}  // namespace

std::optional<double> toDouble(const Big& b) {
  auto r = magToDouble(b.mag, false, 0);
  if (!r) return std::nullopt;
  return b.neg ? -*r : *r;
}

std::optional<double> trueDiv(const Big& a, const Big& b) {
  if (a.isZero()) return (a.neg != b.neg) ? -0.0 : 0.0;
  const int64_t na = magBitLength(a.mag), nb = magBitLength(b.mag);
  // Scales the operands so that the quotient has 66 or 67 bits, more than magToDouble keeps, and
  // passes the remainder on as the sticky bit. 1/3 has s = 67: 2^67 / 3 leaves remainder 2, and
  // the quotient is scaled back by 2^-67. b must not be zero.
  const int64_t s = 66 + nb - na;
  Mag x = a.mag, y = b.mag;
  if (s > 0) x = shiftLeft(x, s);
  else if (s < 0) y = shiftLeft(y, -s);
  Mag q, r;
  magDivMod(x, y, q, r);
  auto d = magToDouble(q, !r.empty(), -s);
  if (!d) return std::nullopt;
  return (a.neg != b.neg) ? -*d : *d;
}

int cmp(const Big& a, const Big& b) {
  if (a.neg != b.neg) return a.neg ? -1 : 1;
  const int c = magCmp(a.mag, b.mag);
  return a.neg ? -c : c;
}

Big add(const Big& a, const Big& b) {
  if (a.neg == b.neg) return make(a.neg, magAdd(a.mag, b.mag));
  // With opposite signs the smaller magnitude is taken from the larger, as magSub requires, and
  // the larger one gives the sign.
  const int c = magCmp(a.mag, b.mag);
  if (c == 0) return {};
  if (c > 0) return make(a.neg, magSub(a.mag, b.mag));
  return make(b.neg, magSub(b.mag, a.mag));
}

Big neg(const Big& a) { return make(!a.neg, a.mag); }

Big sub(const Big& a, const Big& b) { return add(a, neg(b)); }

Big mul(const Big& a, const Big& b) { return make(a.neg != b.neg, magMul(a.mag, b.mag)); }

// -7 by 2 first gives -3 remainder -1; the signs differ, so it becomes -4 remainder 1. q and r
// must not be a or b, which are still read after q is written. If a stop interrupts the division,
// q and r keep their old values.
void divModFloor(const Big& a, const Big& b, Big& q, Big& r) {
  Mag qm, rm;
  magDivMod(a.mag, b.mag, qm, rm);
  q = make(a.neg != b.neg, std::move(qm));
  r = make(a.neg, std::move(rm));
  // Truncated to floored: adjust when the remainder's sign differs from b's.
  if (!r.isZero() && r.neg != b.neg) {
    q = sub(q, fromInt(1));
    r = add(r, b);
  }
}

Big pow(const Big& base, uint64_t exp) {
  Big result = fromInt(1);
  Big b = base;
  while (exp) {
    if (exp & 1) result = mul(result, b);
    exp >>= 1;
    // Skips the squaring after the last bit, which would build the largest number of all for
    // nothing.
    if (exp) b = mul(b, b);
  }
  return result;
}

Big bitAnd(const Big& a, const Big& b) { return bitwise(a, b, [](uint32_t x, uint32_t y) { return x & y; }); }
Big bitOr(const Big& a, const Big& b) { return bitwise(a, b, [](uint32_t x, uint32_t y) { return x | y; }); }
Big bitXor(const Big& a, const Big& b) { return bitwise(a, b, [](uint32_t x, uint32_t y) { return x ^ y; }); }

int64_t bitLength(const Big& a) { return magBitLength(a.mag); }

std::string toString(const Big& b, int base) {
  if (b.isZero()) return "0";
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  // Largest power of the base that fits a limb, to peel several digits at a time.
  uint32_t chunk = uint32_t(base);
  int per = 1;
  // For base 10 this ends with chunk 10^9 and per 9.
  while (uint64_t(chunk) * uint64_t(base) <= 0xFFFFFFFFull) {
    chunk *= uint32_t(base);
    ++per;
  }
  Mag m = b.mag;
  std::string out;
  const bool polled = m.size() >= kPollLimbs;
  for (size_t row = 0; !m.empty(); ++row) {
    if (polled && (row & 63) == 0) poll();
    uint32_t rem = magDivSmall(m, chunk);
    for (int k = 0; k < per; ++k) {
      // Only the topmost chunk drops its leading zeros. 1000000005 first yields 5 and eight zeros,
      // since m still holds 1, and then a single 1.
      if (m.empty() && rem == 0) break;
      out.push_back(digits[rem % uint32_t(base)]);
      rem /= uint32_t(base);
    }
  }
  if (b.neg) out.push_back('-');
  std::reverse(out.begin(), out.end());
  return out;
}

// Remembers the flag that was active before, so scopes can nest, provided they end in reverse
// order on the same thread. The flag must outlive the scope.
StopScope::StopScope(const std::atomic<bool>& flag) : outer_(stopFlag) { stopFlag = &flag; }

StopScope::~StopScope() { stopFlag = outer_; }

std::optional<Big> parseDigits(std::string_view text, int base) {
  if (text.empty()) return std::nullopt;
  Mag m;
  size_t read = 0;
  for (char c : text) {
    if (m.size() >= kPollLimbs && (++read & 63) == 0) poll();
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'z') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z') d = c - 'A' + 10;
    else return std::nullopt;
    if (d >= base) return std::nullopt;
    uint64_t carry = uint64_t(d);
    for (auto& limb : m) {
      // Each digit multiplies the number so far by the base and adds itself. A zero carry is not
      // appended, so leading zeros in the text leave m empty. Signs, spaces and underscores are
      // refused.
      uint64_t t = uint64_t(limb) * uint64_t(base) + carry;
      limb = uint32_t(t);
      carry = t >> 32;
    }
    if (carry) m.push_back(uint32_t(carry));
  }
  trim(m);
  return make(false, std::move(m));
}

int64_t hash(const Big& b) {
  constexpr uint64_t P = (uint64_t(1) << 61) - 1;
  unsigned __int128 h = 0;
  for (size_t k = b.mag.size(); k-- > 0;) {
    // h stays below 2^61, so the shifted value needs up to 93 bits and does not fit 64.
    h = ((h << 32) | b.mag[k]) % P;
  }
  int64_t r = int64_t(uint64_t(h));
  if (b.neg) r = -r;
  // CPython reserves -1 as the error result of a hash, so -1 hashes to -2.
  if (r == -1) r = -2;
  return r;
}

}  // namespace pyinterp::bigint
