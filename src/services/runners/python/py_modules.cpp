// Imports: the built-in modules math and random, and the project's own files.
//
// random draws from a Mersenne Twister seeded as Python seeds its own, so a
// program that calls random.seed(n) draws the numbers Python draws; without a
// seed every run differs.

#include "services/runners/python/py_modules.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "services/runners/python/py_builtins.h"
#include "services/runners/python/py_containers.h"
#include "services/runners/python/py_nodes.h"
#include "services/runners/python/py_parser.h"

namespace pyinterp {


namespace {

// The generator lives in the interpreter and is made on first use, seeded with None. The random
// functions reach it through here, so they share one stream, and a later seed() reseeds that same
// object rather than making a new one.
Rng& rng(Interp& I) {
  if (!I.rng) {
    I.rng = std::make_unique<Rng>();
    I.rng->seed(Value::none());
  }
  return *I.rng;
}

// ---------------------------------------------------------------- math

[[noreturn]] void domainError() { raise(Exc::ValueError, "Nilai di luar domain fungsi math."); }

// Turns an argument into a double for the functions below. __float__ is looked up on the object's
// class, not on the object itself. A string, a list or None falls through to the TypeError.
double num(const Value& v) {
  if (v.isFloat() || isIntLike(v)) return asDouble(v);
  // An object converts through its __float__, as Python's math functions take it.
  if (v.is(OK::Instance) && v.as<InstObj>()->klass()->lookup(tInterp->names.get("__float__"))) return toFloat(v).d;
  raise(Exc::TypeError, "Fungsi math memerlukan bilangan, bukan " + typeName(v) + ".");
}

using Fn1 = double (*)(double);

// Wraps a one-argument C function and works out the error from the result. NaN out of a non-NaN
// input is a domain error, as for asin(2); infinity out of a finite input is an overflow, as for
// exp(1000). NaN passes through, and so does exp(inf), because its input was already infinite.
template <Fn1 F>
Value unaryMath(Interp&, Args& a) {
  const double x = num(a.v[0]);
  const double r = F(x);
  if (std::isnan(r) && !std::isnan(x)) domainError();
  if (std::isinf(r) && std::isfinite(x)) raise(Exc::OverflowError, "Hasil fungsi math terlalu besar (overflow).");
  return Value::real(r);
}

Value mSqrt(Interp&, Args& a) {
  const double x = num(a.v[0]);
  // Written as x < 0 so that -0.0 and NaN go on to std::sqrt, which returns them unchanged.
  if (x < 0) raise(Exc::ValueError, "sqrt tidak terdefinisi untuk bilangan negatif.");
  return Value::real(std::sqrt(x));
}

Value mPow(Interp&, Args& a) {
  const double x = num(a.v[0]), y = num(a.v[1]);
  // Zero to a negative power would come out of std::pow as infinity, so it is caught first;
  // otherwise the check after the call would report it as an overflow.
  if (x == 0 && y < 0) domainError();
  // A negative base with a fractional exponent has no real result. An infinite y is let through,
  // since std::pow defines a value for it.
  if (x < 0 && std::isfinite(y) && y != std::trunc(y)) domainError();
  const double r = std::pow(x, y);
  if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) raise(Exc::OverflowError, "Hasil fungsi math terlalu besar (overflow).");
  return Value::real(r);
}

Value roundTo(const Value& v, double (*f)(double)) {
  // Integers skip the trip through double, which would lose digits above 2^53. A bool becomes a
  // plain integer, so floor(True) gives 1.
  if (isIntLike(v)) return v.isBool() ? Value::integer(v.i) : v;
  const double x = num(v);
  // NaN and infinity have no integer form and get their own errors before toInt is reached.
  if (std::isnan(x)) raise(Exc::ValueError, "Tidak bisa mengubah nan menjadi bilangan bulat.");
  if (std::isinf(x)) raise(Exc::OverflowError, "Tidak bisa mengubah inf menjadi bilangan bulat.");
  return toInt(Value::real(f(x)));
}

// The lambda picks the double overload of std::floor and, having no captures, converts to the
// function pointer roundTo takes. ceil and trunc do the same.
Value mFloor(Interp&, Args& a) { return roundTo(a.v[0], [](double x) { return std::floor(x); }); }
Value mCeil(Interp&, Args& a) { return roundTo(a.v[0], [](double x) { return std::ceil(x); }); }
Value mTrunc(Interp&, Args& a) { return roundTo(a.v[0], [](double x) { return std::trunc(x); }); }
Value mFabs(Interp&, Args& a) { return Value::real(std::fabs(num(a.v[0]))); }

Value mFactorial(Interp&, Args& a) {
  if (!isIntLike(a.v[0])) raise(Exc::TypeError, "factorial() hanya menerima bilangan bulat.");
  const int64_t n = indexValue(a.v[0]);
  if (n < 0) raise(Exc::ValueError, "factorial() tidak terdefinisi untuk bilangan negatif.");
  // The limit is checked before any multiplication, so a huge n fails at once instead of filling
  // memory. For 0 and 1 the loop does not run and the result is 1.
  if (n > 100000) raise(Exc::MemoryError, "Memori habis: bilangan bulat terlalu besar.");
  Value r = Value::integer(1);
  for (int64_t k = 2; k <= n; ++k) r = opMul(r, Value::integer(k));
  return r;
}

// Folds Euclid's algorithm over the arguments, with g starting at zero as the neutral value. For
// gcd(12, 18), g becomes 12, then the pair runs (12, 18), (18, 12), (12, 6), (6, 0) and leaves 6.
Value mGcd(Interp&, Args& a) {
  bigint::Big g;
  for (int k = 0; k < a.n; ++k) {
    if (!isIntLike(a.v[k])) raise(Exc::TypeError, "gcd() hanya menerima bilangan bulat.");
    bigint::Big x = bigOf(a.v[k]);
    // Signs are dropped first, so the remainders and the final result stay non-negative.
    x.neg = false;
    while (!x.isZero()) {
      bigint::Big q, r;
      bigint::divModFloor(g, x, q, r);
      g = std::move(x);
      x = std::move(r);
    }
  }
  return intFromBig(g);
}

// Folds l = l * x / gcd(l, x) over the arguments, starting from 1. For lcm(4, 6), l goes 1, 4,
// then 24 / 2 = 12.
Value mLcm(Interp& I, Args& a) {
  bigint::Big l = bigint::fromInt(1);
  if (a.n == 0) return Value::integer(1);
  for (int k = 0; k < a.n; ++k) {
    if (!isIntLike(a.v[k])) raise(Exc::TypeError, "lcm() hanya menerima bilangan bulat.");
    bigint::Big x = bigOf(a.v[k]);
    x.neg = false;
    if (x.isZero()) return Value::integer(0);
    Value pair[2] = {intFromBig(l), intFromBig(x)};
    // Arguments are packed by hand to call mGcd directly. It reads just the values and their
    // count, so the remaining fields stay empty.
    Args ga{pair, 2, nullptr, nullptr, 0};
    bigint::Big g = bigOf(mGcd(I, ga));
    bigint::Big q, r;
    bigint::divModFloor(bigint::mul(l, x), g, q, r);
    l = q;
  }
  return intFromBig(l);
}

Value mIsqrt(Interp&, Args& a) {
  if (!isIntLike(a.v[0])) raise(Exc::TypeError, "isqrt() hanya menerima bilangan bulat.");
  bigint::Big n = bigOf(a.v[0]);
  if (n.neg) raise(Exc::ValueError, "isqrt() tidak terdefinisi untuk bilangan negatif.");
  // Zero must leave here: the estimates below would sink to 0 and the next division would be by
  // zero.
  if (n.isZero()) return Value::integer(0);
  // Newton's method on big integers.
  bigint::Big x = bigint::fromInt(1);
  const int64_t bits = bigint::bitLength(n);
  // The start must not lie below the root, because the loop stops at the first estimate that fails
  // to shrink. As n < 2^bits, this power is above it. For n = 10, bits is 4 and x starts at 4; the
  // next estimate is (4 + 2) / 2 = 3, then (3 + 3) / 2 = 3, so 3 is returned.
  x = bigint::pow(bigint::fromInt(2), uint64_t((bits + 1) / 2));
  for (;;) {
    bigint::Big q, r;
    bigint::divModFloor(n, x, q, r);
    bigint::Big y;
    bigint::divModFloor(bigint::add(x, q), bigint::fromInt(2), y, r);
    if (bigint::cmp(y, x) >= 0) return intFromBig(x);
    x = y;
  }
}

Value mLog(Interp&, Args& a) {
  auto ln = [](const Value& v) {
    if (v.is(OK::BigInt)) {
      const bigint::Big& b = v.as<BigIntObj>()->b;
      if (b.neg) domainError();
      // log of a huge integer: scale by its bit length.
      const int64_t bits = bigint::bitLength(b);
      bigint::Big q, r;
      // Keeps the top 60 bits in q, which always fits a double, and adds the removed power of two
      // back as a multiple of ln 2. For 2^1000, bits is 1001, the shift is 941 and q is 2^59,
      // giving 59 ln 2 + 941 ln 2.
      bigint::divModFloor(b, bigint::pow(bigint::fromInt(2), uint64_t(std::max<int64_t>(0, bits - 60))), q, r);
      return std::log(*bigint::toDouble(q)) + double(std::max<int64_t>(0, bits - 60)) * std::log(2.0);
    }
    const double x = num(v);
    if (x <= 0) domainError();
    return std::log(x);
  };
  double r = ln(a.v[0]);
  if (a.n > 1) {
    const double b = ln(a.v[1]);
    // Base 1 has logarithm 0, so it is reported as a division by zero rather than giving infinity.
    if (b == 0) raise(Exc::ZeroDivisionError, "Pembagian dengan nol (division by zero).");
    r /= b;
  }
  return Value::real(r);
}

Value mLog10(Interp&, Args& a) {
  const double x = num(a.v[0]);
  // NaN is not <= 0, so it passes this test and comes back as NaN.
  if (x <= 0) domainError();
  return Value::real(std::log10(x));
}

Value mLog2(Interp&, Args& a) {
  const double x = num(a.v[0]);
  if (x <= 0) domainError();
  return Value::real(std::log2(x));
}

Value mAtan2(Interp&, Args& a) { return Value::real(std::atan2(num(a.v[0]), num(a.v[1]))); }
// The result takes the sign of x, unlike Python's % operator: fmod(-7, 3) is -1.0, while -7 % 3 is
// 2.
Value mFmod(Interp&, Args& a) {
  const double y = num(a.v[1]);
  if (y == 0) domainError();
  return Value::real(std::fmod(num(a.v[0]), y));
}
Value mCopysign(Interp&, Args& a) { return Value::real(std::copysign(num(a.v[0]), num(a.v[1]))); }
Value mDegrees(Interp&, Args& a) { return Value::real(num(a.v[0]) * (180.0 / M_PI)); }
Value mRadians(Interp&, Args& a) { return Value::real(num(a.v[0]) * (M_PI / 180.0)); }
Value mIsfinite(Interp&, Args& a) { return Value::boolean(std::isfinite(num(a.v[0]))); }
Value mIsinf(Interp&, Args& a) { return Value::boolean(std::isinf(num(a.v[0]))); }
Value mIsnan(Interp&, Args& a) { return Value::boolean(std::isnan(num(a.v[0]))); }

// Folding std::hypot avoids squaring large values, which could overflow. For 3, 4, 12 the running
// value is 3, 5, 13; with no arguments it is 0.0.
Value mHypot(Interp&, Args& a) {
  double s = 0;
  for (int k = 0; k < a.n; ++k) s = std::hypot(s, num(a.v[k]));
  return Value::real(s);
}

// The fraction comes first in the tuple, and both parts carry the sign of x: modf(-2.5) gives
// (-0.5, -2.0).
Value mModf(Interp&, Args& a) {
  double ip;
  const double fp = std::modf(num(a.v[0]), &ip);
  return mkTuple({Value::real(fp), Value::real(ip)});
}

Value mIsclose(Interp&, Args& a) {
  const double x = num(a.v[0]), y = num(a.v[1]);
  double rel = 1e-9, abs = 0;
  if (const Value* r = kwArg(a, "rel_tol")) rel = num(*r);
  if (const Value* t = kwArg(a, "abs_tol")) abs = num(*t);
  // Equality goes first so that two equal infinities count as close. Any other pair with an
  // infinity must be turned away next, since its infinite difference would pass the relative test.
  if (x == y) return Value::boolean(true);
  if (std::isinf(x) || std::isinf(y)) return Value::boolean(false);
  const double diff = std::fabs(y - x);
  // Passing against either operand is enough, so the order of a and b does not matter. With
  // rel_tol 0.1, 9 and 10 differ by 1, which is within 0.1 * 10 though not within 0.1 * 9. NaN
  // fails all three comparisons and gives False.
  return Value::boolean(diff <= std::fabs(rel * y) || diff <= std::fabs(rel * x) || diff <= abs);
}

Value mComb(Interp&, Args& a) {
  const int64_t n = indexValue(a.v[0]), k = indexValue(a.v[1]);
  if (n < 0 || k < 0) raise(Exc::ValueError, "comb() memerlukan bilangan bulat tidak negatif.");
  if (k > n) return Value::integer(0);
  // C(n, k) equals C(n, n - k), so the shorter side is used: comb(100, 98) takes two steps.
  const int64_t kk = std::min(k, n - k);
  bigint::Big r = bigint::fromInt(1);
  for (int64_t i = 1; i <= kk; ++i) {
    bigint::Big q, rem;
    // Multiplying before dividing keeps the division exact, because after step i r holds C(n - kk
    // + i, i). For comb(5, 2), r goes 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10.
    bigint::divModFloor(bigint::mul(r, bigint::fromInt(n - kk + i)), bigint::fromInt(i), q, rem);
    r = q;
  }
  return intFromBig(r);
}

Value mPerm(Interp&, Args& a) {
  const int64_t n = indexValue(a.v[0]);
  // A missing k, or None, means n, which makes the result n!. With k given it is k falling
  // factors: perm(5, 2) is 5 * 4 = 20.
  const int64_t k = a.n > 1 && !a.v[1].isNone() ? indexValue(a.v[1]) : n;
  if (n < 0 || k < 0) raise(Exc::ValueError, "perm() memerlukan bilangan bulat tidak negatif.");
  if (k > n) return Value::integer(0);
  bigint::Big r = bigint::fromInt(1);
  for (int64_t i = 0; i < k; ++i) r = bigint::mul(r, bigint::fromInt(n - i));
  return intFromBig(r);
}

Value mProd(Interp& I, Args& a) {
  Value acc = Value::integer(1);
  // The start value is the leftmost factor, and it is returned unchanged when the iterable is
  // empty.
  if (const Value* s = kwArg(a, "start")) acc = *s;
  Value it = getIter(a.v[0]);
  Value x;
  while (iterNext(I, it, x)) acc = opMul(acc, x);
  return acc;
}

// Exact sum of floats (Shewchuk's partials), rounded once at the end.
Value mFsum(Interp& I, Args& a) {
  // Together the partials hold the exact running sum, in increasing magnitude. For 1e16, 1.0,
  // -1e16 they go [1e16], [1, 1e16], [1, 0], so the 1 that plain addition would lose survives.
  std::vector<double> partials;
  Value it = getIter(a.v[0]);
  Value v;
  while (iterNext(I, it, v)) {
    double x = num(v);
    size_t i = 0;
    for (double y : partials) {
      // The larger magnitude must come first; only then is lo exactly the rounding error of hi.
      if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
      const double hi = x + y;
      const double lo = y - (hi - x);
      // Non-zero errors are packed to the front of the vector being read. i never passes the read
      // position, so no unread partial is overwritten. The vector changes size only after the
      // loop, which keeps its iterators valid.
      if (lo != 0) partials[i++] = lo;
      x = hi;
    }
    partials.resize(i);
    partials.push_back(x);
  }
  double hi = 0;
  if (!partials.empty()) {
    size_t n = partials.size();
    hi = partials[--n];
    double lo = 0;
    // Adds from the largest partial down and stops at the first inexact addition, since what
    // remains is too small to matter except in a tie.
    while (n > 0) {
      const double x = hi;
      const double y = partials[--n];
      hi = x + y;
      const double yr = hi - x;
      lo = y - yr;
      if (lo != 0) break;
    }
    // If lo was exactly half a unit in the last place, hi was rounded to even without regard to
    // the partials left. When the next one has the same sign as lo, the true sum lies past the
    // midpoint. hi moves by 2 * lo, but only if that step is exact, which is what identifies a
    // tie.
    if (n > 0 && ((lo < 0 && partials[n - 1] < 0) || (lo > 0 && partials[n - 1] > 0))) {
      const double y = lo * 2;
      const double x = hi + y;
      const double yr = x - hi;
      if (y == yr) hi = x;
    }
  }
  return Value::real(hi);
}

Value mDist(Interp&, Args& a) {
  // Both points are collected up front, so any iterable works and the lengths can be compared
  // before num sees a coordinate.
  ValueArray p = collect(a.v[0]), q = collect(a.v[1]);
  if (p.size() != q.size()) raise(Exc::ValueError, "dist() memerlukan dua titik berdimensi sama.");
  double s = 0;
  for (size_t k = 0; k < p.size(); ++k) s = std::hypot(s, num(p[k]) - num(q[k]));
  return Value::real(s);
}

// The functions index a.v without checking a.n, so the argument counts in a row must stay in step
// with what its function reads. -1 goes with the functions that loop over however many arguments
// they get.
const BuiltinDef kMath[] = {
    {"sqrt", mSqrt, 1, 1, "", "x"},
    {"pow", mPow, 2, 2, "", "x,y"},
    {"floor", mFloor, 1, 1, "", "x"},
    {"ceil", mCeil, 1, 1, "", "x"},
    {"trunc", mTrunc, 1, 1, "", "x"},
    {"fabs", mFabs, 1, 1, "", "x"},
    {"factorial", mFactorial, 1, 1, "", "n"},
    {"gcd", mGcd, 0, -1, "", ""},
    {"lcm", mLcm, 0, -1, "", ""},
    {"isqrt", mIsqrt, 1, 1, "", "n"},
    {"log", mLog, 1, 2, "", "x,base"},
    {"log10", mLog10, 1, 1, "", "x"},
    {"log2", mLog2, 1, 1, "", "x"},
    {"exp", unaryMath<std::exp>, 1, 1, "", "x"},
    {"sin", unaryMath<std::sin>, 1, 1, "", "x"},
    {"cos", unaryMath<std::cos>, 1, 1, "", "x"},
    {"tan", unaryMath<std::tan>, 1, 1, "", "x"},
    {"asin", unaryMath<std::asin>, 1, 1, "", "x"},
    {"acos", unaryMath<std::acos>, 1, 1, "", "x"},
    {"atan", unaryMath<std::atan>, 1, 1, "", "x"},
    {"sinh", unaryMath<std::sinh>, 1, 1, "", "x"},
    {"cosh", unaryMath<std::cosh>, 1, 1, "", "x"},
    {"tanh", unaryMath<std::tanh>, 1, 1, "", "x"},
    {"cbrt", unaryMath<std::cbrt>, 1, 1, "", "x"},
    {"exp2", unaryMath<std::exp2>, 1, 1, "", "x"},
    {"atan2", mAtan2, 2, 2, "", "y,x"},
    {"fmod", mFmod, 2, 2, "", "x,y"},
    {"copysign", mCopysign, 2, 2, "", "x,y"},
    {"degrees", mDegrees, 1, 1, "", "x"},
    {"radians", mRadians, 1, 1, "", "x"},
    {"isfinite", mIsfinite, 1, 1, "", "x"},
    {"isinf", mIsinf, 1, 1, "", "x"},
    {"isnan", mIsnan, 1, 1, "", "x"},
    {"hypot", mHypot, 0, -1, "", ""},
    {"modf", mModf, 1, 1, "", "x"},
    {"isclose", mIsclose, 2, 2, "rel_tol,abs_tol", "a,b"},
    {"comb", mComb, 2, 2, "", "n,k"},
    {"perm", mPerm, 1, 2, "", "n,k"},
    {"prod", mProd, 1, 1, "start", "iterable"},
    {"fsum", mFsum, 1, 1, "", "iterable"},
    {"dist", mDist, 2, 2, "", "p,q"},
};

// ---------------------------------------------------------------- random

Value rSeed(Interp& I, Args& a) {
  // Without an argument this reseeds with None, the same seed used when the generator is first
  // made.
  rng(I).seed(a.n ? a.v[0] : Value::none());
  return Value::none();
}

Value rRandom(Interp& I, Args&) { return Value::real(rng(I).random()); }

Value randRange(Interp& I, const Value& startV, const Value& stopV, const Value& stepV) {
  for (const Value* v : {&startV, &stopV, &stepV})
    if (!isIntLike(*v)) raise(Exc::TypeError, "Batas bilangan acak harus bilangan bulat.");
  const bigint::Big start = bigOf(startV), stop = bigOf(stopV), step = bigOf(stepV);
  const bigint::Big width = bigint::sub(stop, start);
  // With step 1 the count is simply the width, so the draw is an offset from start.
  if (bigint::cmp(step, bigint::fromInt(1)) == 0) {
    if (width.neg || width.isZero()) raise(Exc::ValueError, "Rentang bilangan acak kosong.");
    return intFromBig(bigint::add(start, rng(I).below(width)));
  }
  if (step.isZero()) raise(Exc::ValueError, "Langkah randrange() tidak boleh nol.");
  bigint::Big n, r;
  // Counts the reachable values by rounding width / step up. For (0, 10, 3) that is (10 + 2) / 3 =
  // 4, namely 0, 3, 6, 9; for (10, 0, -3) it is (-10 - 2) / -3 = 4, namely 10, 7, 4, 1. The
  // adjustment by one follows the sign of step.
  bigint::divModFloor(bigint::add(width, bigint::sub(step, bigint::fromInt(step.neg ? -1 : 1))), step, n, r);
  if (n.neg || n.isZero()) raise(Exc::ValueError, "Rentang bilangan acak kosong.");
  return intFromBig(bigint::add(start, bigint::mul(step, rng(I).below(n))));
}

// randint includes its upper end while randRange excludes it, hence the added 1: randint(1, 6)
// draws an offset from 0 to 5. A float bound is still a float after the addition and is rejected
// there.
Value rRandint(Interp& I, Args& a) { return randRange(I, a.v[0], opAdd(a.v[1], Value::integer(1)), Value::integer(1)); }

Value rRandrange(Interp& I, Args& a) {
  // A single argument is the stop, not the start, which then defaults to 0.
  if (a.n == 1) return randRange(I, Value::integer(0), a.v[0], Value::integer(1));
  return randRange(I, a.v[0], a.v[1], a.n > 2 ? a.v[2] : Value::integer(1));
}

Value rChoice(Interp& I, Args& a) {
  const int64_t n = pyLen(a.v[0]);
  // Checked before drawing, as there is no index below 0 to draw.
  if (n == 0) raise(Exc::IndexError, "Tidak bisa memilih dari kumpulan yang kosong.");
  return getItem(a.v[0], Value::integer(rng(I).below(n)));
}

Value rShuffle(Interp& I, Args& a) {
  if (!a.v[0].is(OK::List)) raise(Exc::TypeError, "shuffle() memerlukan list.");
  auto& items = a.v[0].as<ListObj>()->items;
  // Fisher-Yates from the end: position i swaps with a random j in 0..i, itself included, which
  // makes all orders equally likely. The direction and the one draw per step also decide which
  // order a given seed produces, so changing either changes seeded programs.
  for (int64_t i = int64_t(items.size()) - 1; i > 0; --i) {
    const int64_t j = rng(I).below(i + 1);
    std::swap(items[size_t(i)], items[size_t(j)]);
  }
  return Value::none();
}

Value rUniform(Interp& I, Args& a) {
  const double lo = num(a.v[0]), hi = num(a.v[1]);
  // One draw per call. hi may be below lo; the difference is then negative and the result still
  // falls between them.
  return Value::real(lo + (hi - lo) * rng(I).random());
}

Value rSample(Interp& I, Args& a) {
  ValueArray pop = collect(a.v[0]);
  const int64_t n = int64_t(pop.size());
  const Value* kv = argAt(a, 1, "k");
  if (!kv || !isIntLike(*kv)) raise(Exc::TypeError, "sample() memerlukan jumlah k berupa bilangan bulat.");
  const int64_t k = indexValue(*kv);
  // This also keeps a negative k away from the conversion to size_t below.
  if (k < 0 || k > n) raise(Exc::ValueError, "Jumlah sampel lebih besar dari populasi atau negatif.");
  ValueArray result(static_cast<size_t>(k));
  int64_t setsize = 21;
  // Sets the population size up to which copying the pool is chosen over remembering picks. For k
  // = 10, log4(30) is about 2.45, rounded up to 3, so setsize is 21 + 64 = 85. The two branches
  // draw differently, so this threshold affects seeded results.
  if (k > 5) setsize += int64_t(std::pow(4.0, std::ceil(std::log(double(k) * 3) / std::log(4.0))));
  if (n <= setsize) {
    ValueArray pool = pop;
    for (int64_t i = 0; i < k; ++i) {
      const int64_t j = rng(I).below(n - i);
      result[size_t(i)] = pool[size_t(j)];
      // The last unpicked item fills the gap, so the first n - i - 1 entries are again exactly
      // those not yet picked.
      pool[size_t(j)] = pool[size_t(n - i - 1)];
    }
  } else {
    // Remembers positions, not values: a repeated position is redrawn, but equal items at
    // different positions can both be sampled.
    std::vector<int64_t> selected;
    for (int64_t i = 0; i < k; ++i) {
      int64_t j = rng(I).below(n);
      while (std::find(selected.begin(), selected.end(), j) != selected.end()) j = rng(I).below(n);
      selected.push_back(j);
      result[size_t(i)] = pop[size_t(j)];
    }
  }
  return mkList(std::move(result));
}

const BuiltinDef kRandom[] = {
    {"seed", rSeed, 0, 1, "", "a"},
    {"random", rRandom, 0, 0, "", ""},
    {"randint", rRandint, 2, 2, "", "a,b"},
    {"randrange", rRandrange, 1, 3, "", "start,stop,step"},
    {"choice", rChoice, 1, 1, "", "seq"},
    {"shuffle", rShuffle, 1, 1, "", "x"},
    {"uniform", rUniform, 2, 2, "", "a,b"},
    {"sample", rSample, 2, 2, "k", "population,k"},
};

// ---------------------------------------------------------------- modules

ModuleObj* newModule(Interp& I, const std::string& name, Value& holder) {
  auto* m = new ModuleObj();
  // holder takes the object before anything else is done with it. The returned raw pointer is for
  // convenience, so the caller must keep holder alive while using it.
  holder = Value(m);
  m->name = I.names.get(name);
  m->globals[size_t(m->slot(I.s_name))] = Value(m->name);
  return m;
}

template <size_t N>
Value builtinModule(Interp& I, const std::string& name, const BuiltinDef (&table)[N]) {
  Value holder;
  ModuleObj* m = newModule(I, name, holder);
  m->builtin = true;
  // Each function object keeps the address of its table row, so the tables must outlive the
  // modules; kMath and kRandom are namespace-level constants for that reason.
  for (const BuiltinDef& d : table) m->globals[size_t(m->slot(I.names.get(d.name)))] = Value(new BuiltinObj(&d));
  return holder;
}

const std::string* moduleSource(Interp& I, const std::string& name, std::string& path) {
  const std::string file = name + ".py";
  // Tries the entry program's directory before the bare file name. The result points into I.files,
  // so it is good only while that list stays unchanged; path receives the stored spelling.
  for (const std::string& candidate : {I.entryDir + file, file}) {
    for (const ProjectFile& f : I.files) {
      if (f.path == candidate) {
        path = f.path;
        return &f.text;
      }
    }
  }
  auto lower = [](std::string s) {
    // The cast keeps bytes above 127 from reaching tolower as negative values, which it does not
    // accept.
    for (char& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
  };
  // Ignoring case is a second pass, so with both Utils.py and utils.py in the same directory,
  // "import utils" finds the exact match.
  for (const std::string& candidate : {lower(I.entryDir + file), lower(file)}) {
    for (const ProjectFile& f : I.files) {
      if (lower(f.path) == candidate) {
        path = f.path;
        return &f.text;
      }
    }
  }
  return nullptr;
}

}  // namespace

Value importModuleValue(Interp& I, const std::string& name, int line) {
  auto cached = I.modules.find(name);
  // A module already imported is returned as it is, so its body does not run again. The built-in
  // names are tested next, ahead of the project's files, so a project's own math.py is not loaded
  // in place of the built-in.
  if (cached != I.modules.end()) return cached->second;
  if (name == "math") {
    Value m = builtinModule(I, "math", kMath);
    ModuleObj* mod = m.as<ModuleObj>();
    auto constant = [&](const char* n, double v) { mod->globals[size_t(mod->slot(I.names.get(n)))] = Value::real(v); };
    constant("pi", M_PI);
    constant("e", M_E);
    constant("tau", 2 * M_PI);
    constant("inf", INFINITY);
    constant("nan", NAN);
    I.modules[name] = m;
    return m;
  }
  if (name == "random") {
    Value m = builtinModule(I, "random", kRandom);
    // Makes sure the generator exists once random is imported; one that is already there keeps its
    // state.
    rng(I);
    I.modules[name] = m;
    return m;
  }
  std::string path;
  const std::string* source = moduleSource(I, name, path);
  // __main__ is refused even if the project has a file of that name. The code below dereferences
  // source, so it depends on refuse not returning.
  if (!source || name == "__main__") {
    (void)line;
    refuse(Exc::ModuleNotFoundError, "modul '" + name + "' belum didukung.");
  }
  Value holder;
  ModuleObj* mod = newModule(I, name, holder);
  mod->path = path;
  // In the cache before its body runs, so an import cycle meets the module.
  I.modules[name] = holder;
  try {
    Block ast;
    try {
      ast = parseProgram(*source);
    } catch (SyntaxError& e) {
      std::string m = e.message;
      const size_t at = m.rfind(").");
      // Adds the file to a syntax error so the line number can be placed. A message ending in
      // "(baris 3)." becomes "(baris 3 di utils.py)."; one without a line number gets the path in
      // parentheses at the end.
      if (at != std::string::npos && m.find("(baris ") != std::string::npos) m.insert(at, " di " + path);
      else m += " (" + path + ")";
      throw SyntaxError{m};
    }
    Program* prog = compileModule(I, ast, mod);
    runModule(I, prog, mod);
  } catch (...) {
    // A failed import must leave the cache, or the next attempt would get a half-filled module
    // instead of running the body again. The exception then continues to the importer.
    I.modules.erase(name);
    throw;
  }
  return holder;
}

}  // namespace pyinterp
