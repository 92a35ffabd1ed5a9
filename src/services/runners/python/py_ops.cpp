// Operators of the Python interpreter: arithmetic (integers grow into big
// integers instead of wrapping), comparisons, equality, hashing, membership
// and truthiness, as Python computes them. The messages of failures are the
// runner's Indonesian texts.

#include <cerrno>
#include <cmath>

#include "services/core/numbers.h"
#include "services/runners/python/py_builtins.h"
#include "services/runners/python/py_containers.h"
#include "services/runners/python/py_format.h"

namespace pyinterp {

namespace {

// The Mersenne prime 2^61 - 1, the modulus CPython uses for numeric hashes on 64-bit platforms.
// intHash and floatHash both reduce by it, so numbers that compare equal across the int and float
// types can land on the same hash.
constexpr uint64_t kHashModulus = (uint64_t(1) << 61) - 1;

// Builds the TypeError text from the operator, both values and both type names, and does not
// return. That is why the operator functions can end with this call instead of a return statement.
[[noreturn]] void badOperands(const char* op, const Value& a, const Value& b) {
  std::string m = std::string("Operator ") + op + " tidak bisa dipakai untuk " + plainForm(a) + " dan " + plainForm(b) +
                  " (" + typeName(a) + " dan " + typeName(b) + ")";
  const bool number = a.isInt() || a.isFloat() || a.is(OK::BigInt) || b.isInt() || b.isFloat() || b.is(OK::BigInt);
  // The string_view makes this compare characters; a plain == on two const char pointers would
  // compare addresses. The str() hint is added when one side is text and the other a number, as in
  // "a" + 1.
  if (std::string_view(op) == "+" && (a.is(OK::Str) || b.is(OK::Str)) && number)
    m += "; teks hanya bisa digabung dengan teks, ubah bilangannya dulu dengan str()";
  raise(Exc::TypeError, m + ".");
}

[[noreturn]] void divisionByZero() { raise(Exc::ZeroDivisionError, "Pembagian dengan nol (division by zero)."); }

// Bool counts as a small integer and its value is read through the same field i, so True + True
// takes the integer path and gives 2. Code that builds a Bool value must keep i valid as 0 or 1.
bool isSmallInt(const Value& v) { return v.tag == Tag::Int || v.tag == Tag::Bool; }
bool isNumber(const Value& v) { return isIntLike(v) || v.tag == Tag::Float; }

// Reflected special methods of instances: a.__add__(b), then b.__radd__(a).
bool instanceBinary(const Value& a, const Value& b, const char* name, const char* rname, Value& out) {
  Interp& I = *tInterp;
  if (a.is(OK::Instance)) {
    // callSpecial takes a pointer to a modifiable argument, so the const operand is copied into a
    // local first.
    Value arg = b;
    if (callSpecial(a, I.names.get(name), &arg, 1, out)) return true;
  }
  if (b.is(OK::Instance)) {
    Value arg = a;
    if (callSpecial(b, I.names.get(rname), &arg, 1, out)) return true;
  }
  // False means that neither side handled the operation. The result in out must not be used then;
  // the caller picks its own fallback, such as badOperands for arithmetic or identity for
  // equality.
  return false;
}

// A result of exactly kMaxIntBits bits is still accepted. Callers pass a size estimate before the
// costly work where they can, so an oversized result fails before it is computed.
void checkBits(int64_t bits) {
  if (bits > kMaxIntBits) raise(Exc::MemoryError, "Memori habis: bilangan bulat terlalu besar.");
}

int cmpIntDouble(int64_t i, double d) {
  // The bounds are 2^63 and -2^63. They settle doubles outside the int64 range first, because the
  // cast below is undefined for such values.
  if (d >= 9223372036854775808.0) return -1;
  if (d < -9223372036854775808.0) return 1;
  const double t = std::trunc(d);
  const int64_t ti = int64_t(t);
  if (i < ti) return -1;
  if (i > ti) return 1;
  const double frac = d - t;
  return frac > 0 ? -1 : frac < 0 ? 1 : 0;
}

// Infinity has no integer form, so it is answered before fromDouble. NaN must not reach this
// function; cmpNumbers filters it out.
int cmpBigDouble(const bigint::Big& b, double d) {
  if (std::isinf(d)) return d > 0 ? -1 : 1;
  const double t = std::trunc(d);
  const int c = bigint::cmp(b, bigint::fromDouble(t));
  if (c != 0) return c;
  const double frac = d - t;
  return frac > 0 ? -1 : frac < 0 ? 1 : 0;
}

// Three-way comparison of two numbers; 2 when unordered (NaN).
int cmpNumbers(const Value& a, const Value& b) {
  if (isSmallInt(a) && isSmallInt(b)) return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
  if (a.tag == Tag::Float && b.tag == Tag::Float) {
    if (std::isnan(a.d) || std::isnan(b.d)) return 2;
    return a.d < b.d ? -1 : a.d > b.d ? 1 : 0;
  }
  if (a.tag == Tag::Float || b.tag == Tag::Float) {
    // The helpers take the integer first. When the float is on the left, the operands are swapped
    // and the sign of the answer is turned round: 2.5 against 3 asks cmpIntDouble(3, 2.5), gets 1
    // and returns -1.
    const bool flip = a.tag == Tag::Float;
    const Value& iv = flip ? b : a;
    const double d = flip ? a.d : b.d;
    if (std::isnan(d)) return 2;
    const int c = isSmallInt(iv) ? cmpIntDouble(iv.i, d) : cmpBigDouble(iv.as<BigIntObj>()->b, d);
    return flip ? -c : c;
  }
  return bigint::cmp(bigOf(a), bigOf(b));
}

// Expects an integer value: anything that is not Int or Bool is read as a BigIntObj. A big integer
// beyond the range of double raises OverflowError instead of becoming infinity.
double intToDouble(const Value& v) {
  if (isSmallInt(v)) return double(v.i);
  auto d = bigint::toDouble(v.as<BigIntObj>()->b);
  if (!d) raise(Exc::OverflowError, "Bilangan bulat terlalu besar untuk diubah menjadi float.");
  return *d;
}

double numToDouble(const Value& v) { return v.tag == Tag::Float ? v.d : intToDouble(v); }

Value floatPow(double x, double y) {
  // Comes before the other checks, so x ** 0 is 1.0 for zero, infinite and NaN bases too.
  if (y == 0) return Value::real(1.0);
  // 0.0 ** -inf is inf, as C's pow says; only a finite negative power of zero divides by it.
  if (x == 0 && y < 0 && std::isfinite(y)) raise(Exc::ZeroDivisionError, "Nol tidak bisa dipangkatkan dengan bilangan negatif.");
  if (x < 0 && std::isfinite(y) && y != std::floor(y))
    refuse(Exc::ValueError, "Hasil pangkat bilangan negatif dengan pangkat pecahan adalah bilangan kompleks, yang belum didukung di subset pembelajaran.");
  errno = 0;
  const double r = std::pow(x, y);
  // An infinite result from finite operands means overflow, which Python reports as an error. An
  // infinity that was already in the operands passes through as a normal result.
  if (std::isinf(r) && std::isfinite(x) && std::isfinite(y))
    raise(Exc::OverflowError, "Hasil pangkat terlalu besar (overflow).");
  return Value::real(r);
}

// A negative exponent gives a float, a big exponent is settled by special cases, and the rest is
// computed in 64 bits first and redone with big integers on overflow. Expects both operands to be
// integers.
Value intPow(const Value& a, const Value& b) {
  if (isSmallInt(b) && b.i < 0) {
    const double x = intToDouble(a);
    if (x == 0) raise(Exc::ZeroDivisionError, "Nol tidak bisa dipangkatkan dengan bilangan negatif.");
    return floatPow(x, double(b.i));
  }
  if (!isSmallInt(b)) {
    // A huge exponent: only 0, 1 and -1 stay small.
    const bigint::Big& e = b.as<BigIntObj>()->b;
    if (e.neg) return floatPow(intToDouble(a), -INFINITY);
    if (isSmallInt(a) && (a.i == 0 || a.i == 1)) return Value::integer(a.i);
    // The parity of the exponent decides the sign for base -1, and the lowest bit of the first
    // magnitude word holds it.
    if (isSmallInt(a) && a.i == -1) return Value::integer((e.mag[0] & 1) ? -1 : 1);
    // One bit over the limit makes checkBits raise for sure, so the code below can rely on b being
    // a small, non-negative integer.
    checkBits(kMaxIntBits + 1);
  }
  const uint64_t exp = uint64_t(b.i);
  if (isSmallInt(a)) {
    int64_t base = a.i, result = 1;
    uint64_t e = exp;
    bool overflow = false;
    // Squares the base once per exponent bit and multiplies it into the result where the bit is
    // set. For 10 ** 18 (binary 10010) the result becomes 10^2 and then 10^2 * 10^16.
    while (e) {
      if (e & 1) {
        if (__builtin_mul_overflow(result, base, &result)) {
          overflow = true;
          break;
        }
      }
      e >>= 1;
      // The test of e skips the squaring after the last bit. Without it 10 ** 18 would square
      // 10^16, overflow and take the slow path although the answer fits.
      if (e && __builtin_mul_overflow(base, base, &base)) {
        overflow = true;
        break;
      }
    }
    if (!overflow) return Value::integer(result);
  }
  // After an overflow, result and base hold wrapped values, so the big computation starts again
  // from the original operand.
  const bigint::Big base = bigOf(a);
  checkBits(bigint::bitLength(base) * int64_t(std::min<uint64_t>(exp, uint64_t(INT64_MAX / 64))));
  return intFromBig(bigint::pow(base, exp));
}

// Keeps the sign of x and reduces its magnitude, as CPython does: -5 stays -5, and -1 becomes -2
// because CPython reserves -1 for errors.
int64_t intHash(int64_t x) {
  if (x >= 0) return int64_t(uint64_t(x) % kHashModulus);
  // Subtracting in unsigned arithmetic gives the magnitude of INT64_MIN too, where -x would
  // overflow. That magnitude is 2^63, which reduces to 4, so the hash is -4.
  const uint64_t m = uint64_t(0) - uint64_t(x);
  int64_t r = -int64_t(m % kHashModulus);
  return r == -1 ? -2 : r;
}

// Writes |d| as a 53-bit integer times a power of two and reduces that product modulo 2^61 - 1, so
// a fraction gets the hash CPython gives it.
int64_t floatHash(double d) {
  if (std::isinf(d)) return d > 0 ? 314159 : -314159;
  if (std::isnan(d)) return 0;
  int e = 0;
  const double m = std::frexp(std::fabs(d), &e);  // |d| = m * 2^e
  const uint64_t mant = uint64_t(std::ldexp(m, 53));
  int64_t exp = int64_t(e) - 53;
  // 2^61 is 1 under this modulus, so exponents can be taken modulo 61, and a negative one becomes
  // a left shift. For 0.5 the mantissa is 2^52 and the exponent -53, which turns into a shift of
  // 8, giving 2^60.
  int64_t shift = exp % 61;
  if (shift < 0) shift += 61;
  // The reduced mantissa has up to 61 bits and the shift goes up to 60, so the product needs the
  // 128-bit type.
  unsigned __int128 h = (unsigned __int128)(mant % kHashModulus) << shift;
  uint64_t r = uint64_t(h % kHashModulus);
  int64_t out = d < 0 ? -int64_t(r) : int64_t(r);
  return out == -1 ? -2 : out;
}

}  // namespace

// ---------------------------------------------------------------- integers

bool isIntLike(const Value& v) { return v.tag == Tag::Int || v.tag == Tag::Bool || v.is(OK::BigInt); }

// Expects an integer value; it widens a small one and returns a copy of a big one, so callers can
// mix both kinds in one bigint call.
bigint::Big bigOf(const Value& v) {
  if (v.tag == Tag::Int || v.tag == Tag::Bool) return bigint::fromInt(v.i);
  return v.as<BigIntObj>()->b;
}

std::string bigDecimal(const bigint::Big& b) {
  // Python checks the size before converting, so a huge number fails fast.
  if (bigint::bitLength(b) > 14300) {
    std::string digits = bigint::toString(b);
    if (int64_t(digits.size()) - (b.neg ? 1 : 0) > kMaxIntDigits)
      raise(Exc::ValueError, "Bilangan bulat terlalu panjang untuk diubah menjadi teks (lebih dari 4300 digit).");
    return digits;
  }
  return bigint::toString(b);
}

// Turns a value that fits in int64 back into a plain Int. The big-integer results in this file go
// through here, and other code leans on it: the zero-divisor checks look at small integers alone,
// and truthySlow treats a BigInt as nonzero.
Value intFromBig(bigint::Big b) {
  if (auto small = bigint::toInt(b)) return Value::integer(*small);
  checkBits(bigint::bitLength(b));
  return Value(new BigIntObj(std::move(b)));
}

// ---------------------------------------------------------------- truthiness

bool truthySlow(const Value& v) {
  switch (v.o->kind) {
    case OK::Str: return !v.as<StrObj>()->s.empty();
    case OK::BigInt: return true;
    case OK::List: return !v.as<ListObj>()->items.empty();
    case OK::Tuple: return !v.as<TupleObj>()->items.empty();
    case OK::Dict: return v.as<DictObj>()->used != 0;
    case OK::Set: return v.as<SetObj>()->used != 0;
    case OK::Range: return v.as<RangeObj>()->length() != 0;
    case OK::DictView: return v.as<DictViewObj>()->dict.as<DictObj>()->used != 0;
    case OK::Instance: {
      Interp& I = *tInterp;
      Value r;
      // __bool__ has priority and must return a real bool. Without it the truthiness of __len__
      // decides, and an instance with neither method is true.
      if (callSpecial(v, I.s_bool, nullptr, 0, r)) {
        if (!r.isBool()) raise(Exc::TypeError, "__bool__ harus mengembalikan bool.");
        return r.b;
      }
      if (callSpecial(v, I.s_len, nullptr, 0, r)) return truthy(r);
      return true;
    }
    default: return true;
  }
}

// ---------------------------------------------------------------- arithmetic

Value opAdd(const Value& a, const Value& b) {
  if (isNumber(a) && isNumber(b)) {
    if (a.tag == Tag::Float || b.tag == Tag::Float) return Value::real(numToDouble(a) + numToDouble(b));
    if (isSmallInt(a) && isSmallInt(b)) {
      int64_t r;
      // The 64-bit sum is tried first. INT64_MAX + 1 overflows here and falls through to the
      // bigint line, which yields 2^63.
      if (!__builtin_add_overflow(a.i, b.i, &r)) return Value::integer(r);
    }
    return intFromBig(bigint::add(bigOf(a), bigOf(b)));
  }
  if (a.is(OK::Str) && b.is(OK::Str)) {
    const auto* x = a.as<StrObj>();
    const auto* y = b.as<StrObj>();
    // The size is checked before the joined text is allocated, so a too long result costs no
    // memory.
    if (x->s.size() + y->s.size() > kMaxStrBytes) raise(Exc::MemoryError, "Memori habis: teks terlalu panjang.");
    auto* r = new StrObj(x->s + y->s);
    r->joinOf(x, y);
    return Value(r);
  }
  if (a.is(OK::List) && b.is(OK::List)) {
    const auto& x = a.as<ListObj>()->items;
    const auto& y = b.as<ListObj>()->items;
    checkItems(int64_t(x.size() + y.size()));
    ValueArray r;
    r.reserve(x.size() + y.size());
    r.insert(r.end(), x.begin(), x.end());
    r.insert(r.end(), y.begin(), y.end());
    return mkList(std::move(r));
  }
  if (a.is(OK::Tuple) && b.is(OK::Tuple)) {
    ValueArray r = a.as<TupleObj>()->items;
    const auto& y = b.as<TupleObj>()->items;
    checkItems(int64_t(r.size() + y.size()));
    r.insert(r.end(), y.begin(), y.end());
    return mkTuple(std::move(r));
  }
  Value out;
  if (instanceBinary(a, b, "__add__", "__radd__", out)) return out;
  badOperands("+", a, b);
}

Value opSub(const Value& a, const Value& b) {
  if (isNumber(a) && isNumber(b)) {
    if (a.tag == Tag::Float || b.tag == Tag::Float) return Value::real(numToDouble(a) - numToDouble(b));
    if (isSmallInt(a) && isSmallInt(b)) {
      int64_t r;
      if (!__builtin_sub_overflow(a.i, b.i, &r)) return Value::integer(r);
    }
    return intFromBig(bigint::sub(bigOf(a), bigOf(b)));
  }
  if (a.is(OK::Set) && b.is(OK::Set)) return setDifference(*a.as<SetObj>(), *b.as<SetObj>());
  Value out;
  if (instanceBinary(a, b, "__sub__", "__rsub__", out)) return out;
  badOperands("-", a, b);
}

namespace {

// Repeats text, a list or a tuple; opMul swaps the operands so that the sequence comes first.
// Expects an integer count and treats a negative one as zero.
Value repeatSeq(const Value& seq, const Value& count) {
  int64_t n;
  if (isSmallInt(count)) n = count.i;
  else n = count.as<BigIntObj>()->b.neg ? 0 : INT64_MAX;
  if (n < 0) n = 0;
  if (seq.is(OK::Str)) {
    const auto* s = seq.as<StrObj>();
    // Dividing the limit by the length avoids computing n times the length, which could wrap
    // around for a huge n and slip under the limit. The test for an empty text also prevents a
    // division by zero.
    if (n > 0 && s->s.size() > 0 && uint64_t(n) > kMaxStrBytes / s->s.size())
      raise(Exc::MemoryError, "Memori habis: teks terlalu panjang.");
    std::string r;
    if (s->s.size() == 1) {
      r.assign(size_t(n), s->s[0]);
    } else {
      r.reserve(s->s.size() * size_t(n));
      for (int64_t k = 0; k < n; ++k) r += s->s;
    }
    auto* o = new StrObj(std::move(r));
    o->joinOf(s, s);
    return Value(o);
  }
  const ValueArray& items = seq.is(OK::List) ? seq.as<ListObj>()->items : seq.as<TupleObj>()->items;
  if (n > 0 && !items.empty() && uint64_t(n) > uint64_t(kMaxItems) / items.size()) checkItems(kMaxItems + 1);
  ValueArray r;
  r.reserve(items.size() * size_t(n));
  if (items.size() == 1) {
    r.assign(size_t(n), items[0]);
  } else {
    for (int64_t k = 0; k < n; ++k)
      for (const Value& v : items) r.push_back(v);
  }
  return seq.is(OK::List) ? mkList(std::move(r)) : mkTuple(std::move(r));
}

bool isSequence(const Value& v) { return v.is(OK::Str) || v.is(OK::List) || v.is(OK::Tuple); }

}  // namespace

Value opMul(const Value& a, const Value& b) {
  if (isNumber(a) && isNumber(b)) {
    if (a.tag == Tag::Float || b.tag == Tag::Float) return Value::real(numToDouble(a) * numToDouble(b));
    if (isSmallInt(a) && isSmallInt(b)) {
      int64_t r;
      if (!__builtin_mul_overflow(a.i, b.i, &r)) return Value::integer(r);
    }
    bigint::Big x = bigOf(a), y = bigOf(b);
    // A product has at most as many bits as both factors together, so an oversized multiplication
    // is refused before it is carried out.
    checkBits(bigint::bitLength(x) + bigint::bitLength(y));
    return intFromBig(bigint::mul(x, y));
  }
  // The count must be an integer, so "ab" * 2.0 is not repeated and ends in the TypeError below.
  if (isSequence(a) && isIntLike(b)) return repeatSeq(a, b);
  if (isIntLike(a) && isSequence(b)) return repeatSeq(b, a);
  Value out;
  if (instanceBinary(a, b, "__mul__", "__rmul__", out)) return out;
  badOperands("*", a, b);
}

Value opTrueDiv(const Value& a, const Value& b) {
  if (isNumber(a) && isNumber(b)) {
    if (a.tag == Tag::Float || b.tag == Tag::Float) {
      const double y = numToDouble(b);
      if (y == 0) divisionByZero();
      return Value::real(numToDouble(a) / y);
    }
    if (isSmallInt(b) && b.i == 0) divisionByZero();
    // Up to 2^53 both integers convert to double exactly, so one division rounds once and is
    // correct. Beyond it the conversion itself may round (2^53 + 1 becomes 2^53), hence the detour
    // through bigint::trueDiv.
    constexpr int64_t kExact = int64_t(1) << 53;
    if (isSmallInt(a) && isSmallInt(b) && a.i <= kExact && a.i >= -kExact && b.i <= kExact && b.i >= -kExact)
      return Value::real(double(a.i) / double(b.i));
    auto r = bigint::trueDiv(bigOf(a), bigOf(b));
    if (!r) raise(Exc::OverflowError, "Hasil pembagian terlalu besar untuk float.");
    return Value::real(*r);
  }
  Value out;
  if (instanceBinary(a, b, "__truediv__", "__rtruediv__", out)) return out;
  badOperands("/", a, b);
}

namespace {

// Computes quotient and remainder together so that they agree, with the remainder taking the sign
// of the divisor. For -7.5 and 2.0, fmod gives -1.5 and div is -3; the signs differ, so mod
// becomes 0.5 and div -4. The divisor must not be zero; both callers check that first.
void floatDivMod(double vx, double wx, double& floordiv, double& mod) {
  mod = std::fmod(vx, wx);
  double div = (vx - mod) / wx;
  if (mod != 0) {
    if ((wx < 0) != (mod < 0)) {
      mod += wx;
      div -= 1.0;
    }
  } else {
    // A zero remainder still carries the divisor's sign, so 4.0 % -2.0 is -0.0 as in Python.
    mod = std::copysign(0.0, wx);
  }
  if (div != 0) {
    floordiv = std::floor(div);
    // The division above may have rounded to just below a whole number; floor would then land one
    // too low, and this step moves it back up.
    if (div - floordiv > 0.5) floordiv += 1.0;
  } else {
    floordiv = std::copysign(0.0, vx / wx);
  }
}

}  // namespace

Value opFloorDiv(const Value& a, const Value& b) {
  if (isNumber(a) && isNumber(b)) {
    if (a.tag == Tag::Float || b.tag == Tag::Float) {
      const double y = numToDouble(b);
      if (y == 0) divisionByZero();
      double q, m;
      floatDivMod(numToDouble(a), y, q, m);
      return Value::real(q);
    }
    if (isSmallInt(b) && b.i == 0) divisionByZero();
    // INT64_MIN // -1 is 2^63, which does not fit in int64 and is undefined as a C++ division, so
    // that one pair goes to the big integers.
    if (isSmallInt(a) && isSmallInt(b) && !(a.i == INT64_MIN && b.i == -1)) return Value::integer(qv::floorDiv(a.i, b.i));
    bigint::Big q, r;
    bigint::divModFloor(bigOf(a), bigOf(b), q, r);
    return intFromBig(std::move(q));
  }
  Value out;
  if (instanceBinary(a, b, "__floordiv__", "__rfloordiv__", out)) return out;
  badOperands("//", a, b);
}

Value opMod(const Value& a, const Value& b) {
  if (isNumber(a) && isNumber(b)) {
    if (a.tag == Tag::Float || b.tag == Tag::Float) {
      const double y = numToDouble(b);
      if (y == 0) raise(Exc::ZeroDivisionError, "Modulo dengan nol.");
      double q, m;
      floatDivMod(numToDouble(a), y, q, m);
      return Value::real(m);
    }
    if (isSmallInt(b) && b.i == 0) raise(Exc::ZeroDivisionError, "Modulo dengan nol.");
    // Dividing by -1 leaves no remainder. Answering 0 directly keeps INT64_MIN % -1, which is
    // undefined in C++, from being evaluated.
    if (isSmallInt(a) && isSmallInt(b)) return Value::integer(b.i == -1 ? 0 : qv::floorMod(a.i, b.i));
    bigint::Big q, r;
    bigint::divModFloor(bigOf(a), bigOf(b), q, r);
    return intFromBig(std::move(r));
  }
  // With text on the left, % means formatting whatever the right operand is, so this stands before
  // the special methods and __rmod__ of b is not tried.
  if (a.is(OK::Str)) return mkStr(percentFormat(a.as<StrObj>()->s, b));
  Value out;
  if (instanceBinary(a, b, "__mod__", "__rmod__", out)) return out;
  badOperands("%", a, b);
}

Value opPow(const Value& a, const Value& b) {
  if (isNumber(a) && isNumber(b)) {
    if (a.tag == Tag::Float || b.tag == Tag::Float) return floatPow(numToDouble(a), numToDouble(b));
    return intPow(a, b);
  }
  Value out;
  if (instanceBinary(a, b, "__pow__", "__rpow__", out)) return out;
  badOperands("**", a, b);
}

namespace {

// Serves the operators &, | and ^ for integers and sets, and | for dictionaries too. Other
// operands go to the special methods chosen by op.
Value bitwise(const Value& a, const Value& b, char op) {
  if (isIntLike(a) && isIntLike(b)) {
    if (isSmallInt(a) && isSmallInt(b)) {
      const int64_t r = op == '&' ? (a.i & b.i) : op == '|' ? (a.i | b.i) : (a.i ^ b.i);
      // Two bools stay a bool, while a bool mixed with an int gives an int: True & True is True,
      // but True & 1 is 1.
      if (a.isBool() && b.isBool()) return Value::boolean(r != 0);
      return Value::integer(r);
    }
    const bigint::Big x = bigOf(a), y = bigOf(b);
    return intFromBig(op == '&' ? bigint::bitAnd(x, y) : op == '|' ? bigint::bitOr(x, y) : bigint::bitXor(x, y));
  }
  if (a.is(OK::Set) && b.is(OK::Set)) {
    const SetObj& x = *a.as<SetObj>();
    const SetObj& y = *b.as<SetObj>();
    if (op == '&') return setIntersection(x, y);
    if (op == '|') return setUnion(x, y);
    return setSymmetricDifference(x, y);
  }
  if (op == '|' && a.is(OK::Dict) && b.is(OK::Dict)) {
    Value r = newDict();
    // The entries of b are set after those of a, so b's value is the last one written for a shared
    // key. Entries with an undefined key hold no item and are skipped.
    for (const Value* src : {&a, &b})
      for (auto& e : src->as<DictObj>()->entries)
        if (!e.key.isUndef()) r.as<DictObj>()->set(e.key, e.hash, e.val);
    return r;
  }
  Value out;
  const char* name = op == '&' ? "__and__" : op == '|' ? "__or__" : "__xor__";
  const char* rname = op == '&' ? "__rand__" : op == '|' ? "__ror__" : "__rxor__";
  if (instanceBinary(a, b, name, rname, out)) return out;
  const char text[2] = {op, 0};
  badOperands(text, a, b);
}

}  // namespace

Value opAnd(const Value& a, const Value& b) { return bitwise(a, b, '&'); }
Value opOr(const Value& a, const Value& b) { return bitwise(a, b, '|'); }
Value opXor(const Value& a, const Value& b) { return bitwise(a, b, '^'); }

Value opNeg(const Value& a) {
  if (isSmallInt(a)) {
    if (a.i != INT64_MIN) return Value::integer(-a.i);
    // The negative of INT64_MIN is 2^63, one more than int64 can hold.
    return intFromBig(bigint::neg(bigOf(a)));
  }
  if (a.tag == Tag::Float) return Value::real(-a.d);
  // Negating the big integer 2^63 gives a value that fits in int64 again, so the result goes
  // through intFromBig.
  if (a.is(OK::BigInt)) return intFromBig(bigint::neg(a.as<BigIntObj>()->b));
  Value out;
  if (a.is(OK::Instance) && callSpecial(a, tInterp->names.get("__neg__"), nullptr, 0, out)) return out;
  raise(Exc::TypeError, withType("Unary - tidak bisa dipakai untuk " + plainForm(a) + ".", a));
}

Value opPos(const Value& a) {
  // Builds a new integer instead of returning a, so that +True becomes 1.
  if (isSmallInt(a)) return Value::integer(a.i);
  if (a.tag == Tag::Float || a.is(OK::BigInt)) return a;
  Value out;
  if (a.is(OK::Instance) && callSpecial(a, tInterp->names.get("__pos__"), nullptr, 0, out)) return out;
  raise(Exc::TypeError, withType("Unary + tidak bisa dipakai untuk " + plainForm(a) + ".", a));
}

// ---------------------------------------------------------------- equality

namespace {

// Counts nested native calls for as long as the guard lives, so a list that contains itself ends
// in a RecursionError instead of exhausting the C++ stack.
struct NativeDepth {
  Interp& I;
  explicit NativeDepth(Interp& in) : I(in) {
    if (++I.nativeDepth > 1000) {
      // An exception leaving the constructor means the destructor will not run, so the count has
      // to be taken back here.
      --I.nativeDepth;
      raise(Exc::RecursionError, "Rekursi terlalu dalam saat memproses nilai yang bersarang.");
    }
  }
  ~NativeDepth() { --I.nativeDepth; }
};

bool seqEq(const ValueArray& x, const ValueArray& y) {
  if (x.size() != y.size()) return false;
  NativeDepth guard(*tInterp);
  for (size_t k = 0; k < x.size(); ++k) {
    // Two references to one object count as equal without a call to pyEq, so an element's own
    // __eq__ is not asked in that case.
    if (x[k].tag == Tag::Obj && y[k].tag == Tag::Obj && x[k].o == y[k].o) continue;
    if (!pyEq(x[k], y[k])) return false;
  }
  return true;
}

}  // namespace

bool pyEq(const Value& a, const Value& b) {
  // NaN makes cmpNumbers return 2, which is not 0, so NaN is unequal to itself. Mixed number types
  // compare by value, so 1, 1.0 and True are equal.
  if (isNumber(a) && isNumber(b)) return cmpNumbers(a, b) == 0;
  if (a.tag != Tag::Obj || b.tag != Tag::Obj) {
    if (a.tag == Tag::None && b.tag == Tag::None) return true;
    Value out;
    if (instanceBinary(a, b, "__eq__", "__eq__", out)) return truthy(out);
    return false;
  }
  const OK ka = a.o->kind, kb = b.o->kind;
  // This stands before the identity test because a class may define __eq__ so that an object
  // differs from itself. Identity decides when neither side answers.
  if (ka == OK::Instance || kb == OK::Instance) {
    Value out;
    if (instanceBinary(a, b, "__eq__", "__eq__", out)) return truthy(out);
    return a.o == b.o;
  }
  if (a.o == b.o) return true;
  if (ka != kb) {
    if ((ka == OK::DictView && kb == OK::Set) || (ka == OK::Set && kb == OK::DictView)) {
      const Value& view = ka == OK::DictView ? a : b;
      const Value& set = ka == OK::DictView ? b : a;
      if (view.as<DictViewObj>()->which != DictViewObj::Which::keys) return false;
      Value s = newSet();
      s.as<SetObj>()->update(view);
      return pyEq(s, set);
    }
    return false;
  }
  switch (ka) {
    case OK::Str: return a.as<StrObj>()->s == b.as<StrObj>()->s;
    case OK::List: return seqEq(a.as<ListObj>()->items, b.as<ListObj>()->items);
    case OK::Tuple: return seqEq(a.as<TupleObj>()->items, b.as<TupleObj>()->items);
    case OK::Dict: {
      auto* x = a.as<DictObj>();
      auto* y = b.as<DictObj>();
      if (x->used != y->used) return false;
      NativeDepth guard(*tInterp);
      for (auto& e : x->entries) {
        if (e.key.isUndef()) continue;
        // The hash stored with the entry is reused, which avoids hashing the key again.
        Value* v = y->find(e.key, e.hash);
        if (!v || !pyEq(e.val, *v)) return false;
      }
      return true;
    }
    case OK::Set: {
      auto* x = a.as<SetObj>();
      auto* y = b.as<SetObj>();
      // With equal sizes, finding each member of x in y is enough to prove that the sets are
      // equal.
      if (x->used != y->used) return false;
      bool all = true;
      x->forEach([&](const Value& k, int64_t h) {
        // The loop over forEach is not cut short, so the flag makes the remaining visits skip the
        // lookup.
        if (all && !y->contains(k, h)) all = false;
      });
      return all;
    }
    case OK::Range: {
      auto* x = a.as<RangeObj>();
      auto* y = b.as<RangeObj>();
      const int64_t n = x->length();
      if (n != y->length()) return false;
      // Ranges are equal when they yield the same numbers. Two empty ranges match whatever their
      // bounds, and with one element the step does not matter: range(0, 1, 1) equals range(0, 1,
      // 5).
      if (n == 0) return true;
      if (x->start != y->start) return false;
      return n == 1 || x->step == y->step;
    }
    case OK::DictView: {
      // Values views are not set-like: two of them are equal only when they are one view.
      if (a.as<DictViewObj>()->which == DictViewObj::Which::values ||
          b.as<DictViewObj>()->which == DictViewObj::Which::values)
        return false;
      Value s1 = newSet(), s2 = newSet();
      s1.as<SetObj>()->update(a);
      s2.as<SetObj>()->update(b);
      return pyEq(s1, s2);
    }
    // Methods bound to the same object are equal (obj.f == obj.f).
    case OK::BoundMethod: {
      auto* x = a.as<BoundMethodObj>();
      auto* y = b.as<BoundMethodObj>();
      return x->self.tag == Tag::Obj && y->self.tag == Tag::Obj && x->self.o == y->self.o && x->func.o == y->func.o;
    }
    case OK::Builtin: {
      auto* x = a.as<BuiltinObj>();
      auto* y = b.as<BuiltinObj>();
      if (x->def != y->def || x->self.tag != y->self.tag) return false;
      return x->self.tag != Tag::Obj || x->self.o == y->self.o;
    }
    default: return false;
  }
}

// Stores the raw result of the special method in out, which need not be a bool, and returns false
// if no method answered. Falling back to identity or raising an error is left to the caller.
bool instanceComparison(CmpOp op, const Value& a, const Value& b, Value& out) {
  if (!a.is(OK::Instance) && !b.is(OK::Instance)) return false;
  switch (op) {
    case CmpOp::eq: return instanceBinary(a, b, "__eq__", "__eq__", out);
    case CmpOp::ne: {
      Interp& I = *tInterp;
      Value arg = b;
      if (a.is(OK::Instance)) {
        if (callSpecial(a, I.s_ne, &arg, 1, out)) return true;
        if (callSpecial(a, I.s_eq, &arg, 1, out)) {
          out = Value::boolean(!truthy(out));
          return true;
        }
      }
      arg = a;
      return b.is(OK::Instance) && callSpecial(b, I.s_ne, &arg, 1, out);
    }
    // Swapping the operands mirrors the operator: a < b is asked of b as b > a, so __lt__ pairs
    // with __gt__ and __le__ with __ge__.
    case CmpOp::lt: return instanceBinary(a, b, "__lt__", "__gt__", out);
    case CmpOp::le: return instanceBinary(a, b, "__le__", "__ge__", out);
    case CmpOp::gt: return instanceBinary(a, b, "__gt__", "__lt__", out);
    case CmpOp::ge: return instanceBinary(a, b, "__ge__", "__le__", out);
  }
  return false;
}

// a.__ne__, else the negation of a's own __eq__, else b.__ne__, else not ==.
bool pyNe(const Value& a, const Value& b) {
  Value out;
  if (instanceComparison(CmpOp::ne, a, b, out)) return truthy(out);
  return !pyEq(a, b);
}

bool pyCompare(CmpOp op, const Value& a, const Value& b) {
  int c = 0;
  if (isNumber(a) && isNumber(b)) {
    c = cmpNumbers(a, b);
    // NaN is unordered, so <, <=, > and >= are all false for it.
    if (c == 2) return false;
  } else if (a.is(OK::Str) && b.is(OK::Str)) {
    c = a.as<StrObj>()->s.compare(b.as<StrObj>()->s);
  } else if ((a.is(OK::List) && b.is(OK::List)) || (a.is(OK::Tuple) && b.is(OK::Tuple))) {
    const auto& x = a.is(OK::List) ? a.as<ListObj>()->items : a.as<TupleObj>()->items;
    const auto& y = b.is(OK::List) ? b.as<ListObj>()->items : b.as<TupleObj>()->items;
    NativeDepth guard(*tInterp);
    for (size_t k = 0; k < x.size() && k < y.size(); ++k) {
      if (x[k].tag == Tag::Obj && y[k].tag == Tag::Obj && x[k].o == y[k].o) continue;
      // The first unequal pair decides the whole comparison: [1, 2, 9] < [1, 3] comes down to 2 <
      // 3. If no pair differs, the shorter sequence is the smaller one.
      if (!pyEq(x[k], y[k])) return pyCompare(op, x[k], y[k]);
    }
    c = x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
  } else if (a.is(OK::Set) && b.is(OK::Set)) {
    const SetObj& x = *a.as<SetObj>();
    const SetObj& y = *b.as<SetObj>();
    // Sets are ordered by inclusion, not by size, so {1} and {2} are neither smaller nor greater
    // than each other. A larger set cannot be a subset, which the size test answers without
    // lookups.
    auto subset = [](const SetObj& p, const SetObj& q) {
      if (p.used > q.used) return false;
      bool all = true;
      p.forEach([&](const Value& k, int64_t h) {
        if (all && !q.contains(k, h)) all = false;
      });
      return all;
    };
    switch (op) {
      case CmpOp::le: return subset(x, y);
      case CmpOp::lt: return x.used < y.used && subset(x, y);
      case CmpOp::ge: return subset(y, x);
      case CmpOp::gt: return x.used > y.used && subset(y, x);
      default: return false;
    }
  } else {
    // These tables are indexed by the numeric value of op, so lt, le, gt and ge must stay numbered
    // 0 to 3 in CmpOp. There is no entry for eq or ne, which must not reach this branch.
    static const char* names[] = {"__lt__", "__le__", "__gt__", "__ge__"};
    static const char* reflected[] = {"__gt__", "__ge__", "__lt__", "__le__"};
    Value out;
    if (instanceBinary(a, b, names[int(op)], reflected[int(op)], out)) return truthy(out);
    static const char* const texts[] = {"<", "<=", ">", ">="};
    raise(Exc::TypeError, "Perbandingan tidak valid: " + typeName(a) + " " + texts[int(op)] + " " + typeName(b) + ".");
  }
  switch (op) {
    case CmpOp::lt: return c < 0;
    case CmpOp::le: return c <= 0;
    case CmpOp::gt: return c > 0;
    case CmpOp::ge: return c >= 0;
    case CmpOp::eq: return c == 0;
    case CmpOp::ne: return c != 0;
  }
  return false;
}

// ---------------------------------------------------------------- hashing

int64_t pyHash(const Value& v) {
  switch (v.tag) {
    case Tag::Undef:
    case Tag::None: return 0x5f3759df;
    case Tag::Bool:
    case Tag::Int: return intHash(v.i);
    case Tag::Float: {
      const double t = std::trunc(v.d);
      // A whole float is hashed as the integer it equals, so 1.0 and 1 are the same key. The bound
      // 9.2e18 lies below 2^63, which keeps the cast in range.
      if (t == v.d && std::fabs(v.d) < 9.2e18) return intHash(int64_t(v.d));
      return floatHash(v.d);
    }
    case Tag::Obj: break;
  }
  switch (v.o->kind) {
    case OK::Str: return strHash(v.as<StrObj>());
    case OK::BigInt: return bigint::hash(v.as<BigIntObj>()->b);
    case OK::Tuple: {
      auto* t = v.as<TupleObj>();
      // The hash is computed once and kept in the tuple; -1 marks one not yet computed.
      if (t->hash != -1) return t->hash;
      NativeDepth guard(*tInterp);
      constexpr uint64_t P1 = 11400714785074694791ull, P2 = 14029467366897019727ull, P5 = 2870177450012600261ull;
      uint64_t acc = P5;
      for (const Value& item : t->items) {
        const uint64_t lane = uint64_t(pyHash(item));
        // Each item's hash is mixed into the running value before the next one, so the order of
        // the items matters. An unhashable item raises inside the loop and nothing is cached.
        acc += lane * P2;
        acc = (acc << 31) | (acc >> 33);
        acc *= P1;
      }
      acc += uint64_t(t->items.size()) ^ (P5 ^ 3527539ull);
      // A computed -1 is replaced, since it would read as "not computed" in the cache.
      int64_t r = acc == uint64_t(-1) ? 1546275796 : int64_t(acc);
      t->hash = r;
      return r;
    }
    case OK::DictView:
      // A values view equals nothing but itself, so its address can serve as its hash. Keys and
      // items views compare by content and fall through to the error.
      if (v.as<DictViewObj>()->which == DictViewObj::Which::values) return int64_t(reinterpret_cast<uintptr_t>(v.o) >> 4);
      [[fallthrough]];
    case OK::List:
    case OK::Dict:
    case OK::Set:
      raise(Exc::TypeError, "Tipe " + typeName(v) +
                                " tidak bisa dijadikan kunci dictionary atau anggota set (unhashable).");
    case OK::Instance: {
      Interp& I = *tInterp;
      ClassObj* cls = v.as<InstObj>()->klass();
      Value* h = cls->lookup(I.s_hash);
      // A class that sets __hash__ to None declares its instances unhashable.
      if (h && h->isNone())
        raise(Exc::TypeError, "Tipe " + typeName(v) + " tidak bisa dijadikan kunci dictionary atau anggota set (unhashable).");
      Value out;
      if (h && callSpecial(v, I.s_hash, nullptr, 0, out)) {
        if (!isIntLike(out)) raise(Exc::TypeError, "__hash__ harus mengembalikan bilangan bulat.");
        return isSmallInt(out) ? intHash(out.i) : bigint::hash(out.as<BigIntObj>()->b);
      }
      // With its own __eq__ but no __hash__, equal instances would get different address hashes,
      // so such a class is refused.
      if (!h && cls->lookup(I.s_eq))
        raise(Exc::TypeError, "Tipe " + typeName(v) + " tidak bisa dijadikan kunci dictionary atau anggota set (unhashable).");
      return int64_t(reinterpret_cast<uintptr_t>(v.o) >> 4);
    }
    case OK::BoundMethod: {
      // Equal bound methods (one object, one function) hash alike.
      auto* m = v.as<BoundMethodObj>();
      const uint64_t self = m->self.tag == Tag::Obj ? uint64_t(reinterpret_cast<uintptr_t>(m->self.o)) : uint64_t(pyHash(m->self));
      return int64_t((self >> 4) * 1000003u ^ (uint64_t(reinterpret_cast<uintptr_t>(m->func.o)) >> 4));
    }
    default: return int64_t(reinterpret_cast<uintptr_t>(v.o) >> 4);
  }
}

// ---------------------------------------------------------------- membership

bool pyContains(const Value& container, const Value& item) {
  if (container.tag == Tag::Obj) {
    switch (container.o->kind) {
      case OK::Str: {
        if (!item.is(OK::Str))
          raise(Exc::TypeError, "Operator \"in\" pada string memerlukan string di sebelah kiri, bukan " + typeName(item) + ".");
        // An empty text is found at position 0, so "" is in any string.
        return container.as<StrObj>()->s.find(item.as<StrObj>()->s) != std::string::npos;
      }
      case OK::List:
      case OK::Tuple: {
        const auto& items = container.is(OK::List) ? container.as<ListObj>()->items : container.as<TupleObj>()->items;
        for (size_t k = 0; k < items.size(); ++k) {
          const Value& x = items[k];
          if (x.tag == Tag::Obj && item.tag == Tag::Obj && x.o == item.o) return true;
          // A shortcut for plain integers, which saves the call to pyEq.
          if (x.tag == item.tag && (x.tag == Tag::Int) && x.i == item.i) return true;
          if (pyEq(x, item)) return true;
        }
        return false;
      }
      case OK::Dict: return container.as<DictObj>()->find(item) != nullptr;
      case OK::Set: return container.as<SetObj>()->contains(item);
      case OK::Range: {
        auto* r = container.as<RangeObj>();
        if (!isIntLike(item)) {
          // A whole float counts as the integer it equals, so 3.0 is in range(5) while 3.5 is not.
          if (item.isFloat() && item.d == std::trunc(item.d) && std::fabs(item.d) < 9.2e18)
            return pyContains(container, Value::integer(int64_t(item.d)));
          return false;
        }
        if (!isSmallInt(item)) return false;
        const int64_t x = item.i;
        // The start is included and the stop is not, and a negative step turns the bounds round.
        // For 7 in range(10, 0, -3) both bounds hold and (7 - 10) % -3 is 0, so the answer is
        // true.
        if (r->step > 0 ? (x < r->start || x >= r->stop) : (x > r->start || x <= r->stop)) return false;
        // The distance from start can exceed int64 when the two lie far apart, so it is computed
        // in 128 bits.
        return ((__int128)x - r->start) % r->step == 0;
      }
      case OK::DictView: {
        auto* view = container.as<DictViewObj>();
        DictObj* d = view->dict.as<DictObj>();
        if (view->which == DictViewObj::Which::keys) return d->find(item) != nullptr;
        if (view->which == DictViewObj::Which::values) {
          for (auto& e : d->entries)
            if (!e.key.isUndef() && pyEq(e.val, item)) return true;
          return false;
        }
        // An items view holds key and value pairs, so anything but a tuple of two cannot be in it.
        // The key is looked up first and its value compared after that.
        if (!item.is(OK::Tuple) || item.as<TupleObj>()->items.size() != 2) return false;
        Value* v = d->find(item.as<TupleObj>()->items[0]);
        return v && pyEq(*v, item.as<TupleObj>()->items[1]);
      }
      case OK::Instance: {
        Interp& I = *tInterp;
        Value out;
        Value arg = item;
        if (callSpecial(container, I.s_contains, &arg, 1, out)) return truthy(out);
        // Without __contains__ the instance goes on to the iteration fallback below the switch.
        break;
      }
      case OK::Iter: {
        Value it = container;
        Value x;
        // Items are drawn one at a time and the search stops at the first match, so even an
        // endless iterator gives an answer once a match turns up.
        while (iterNext(*tInterp, it, x))
          if (pyEq(x, item)) return true;
        return false;
      }
      default: break;
    }
    if (isIterable(container)) {
      for (const Value& x : collect(container))
        if (pyEq(x, item)) return true;
      return false;
    }
  }
  raise(Exc::TypeError, "\"in\" hanya bisa dipakai untuk string, list, dictionary, atau set.");
}

}  // namespace pyinterp
