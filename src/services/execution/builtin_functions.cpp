// The built-in functions of the expression language. Each takes a fixed
// number of arguments, already read as numbers; most give a real.

#include <cmath>
#include <limits>

#include "services/execution/expression_internals.h"

namespace expr {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row of the table: the name in lower case and the number of arguments.
struct Builtin {
  const char16_t* name;
  int arity;
};

// Read by isBuiltinFunction and builtinArity, while applyBuiltin has its own chain of names. A
// function added here needs a branch there, or it gives NaN, and a name longer than five
// characters also needs the length limit in isBuiltinFunction raised.
constexpr Builtin kBuiltins[] = {
    {u"sqrt", 1},  {u"abs", 1},   {u"pow", 2},   {u"sin", 1},   {u"cos", 1},   {u"tan", 1},   {u"log", 1},
    {u"min", 2},   {u"max", 2},   {u"exp", 1},   {u"atan2", 2}, {u"hypot", 2}, {u"floor", 1}, {u"ceil", 1},
    {u"round", 1}, {u"trunc", 1}, {u"sign", 1},  {u"asin", 1},  {u"acos", 1},  {u"atan", 1},  {u"sinh", 1},
    {u"cosh", 1},  {u"tanh", 1},  {u"log10", 1}, {u"log2", 1},  {u"cbrt", 1},  {u"clamp", 3},
};

// Compares exactly, so callers must lower the case first. The pointer goes into the static table
// and stays valid.
const Builtin* findBuiltin(const QString& lowerName) {
  for (const Builtin& b : kBuiltins)
    if (lowerName == QStringView(b.name)) return &b;
  return nullptr;
}

double realMin(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return kNaN;
  // 0.0 and -0.0 compare equal, so the comparison below could not choose between them; the minimum
  // prefers -0.0, and realMax prefers 0.0.
  if (a == 0 && b == 0) return (std::signbit(a) || std::signbit(b)) ? -0.0 : 0.0;
  return a < b ? a : b;
}

double realMax(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return kNaN;
  if (a == 0 && b == 0) return (std::signbit(a) && std::signbit(b)) ? -0.0 : 0.0;
  return a > b ? a : b;
}

// A base of 0 stands for the natural logarithm; other bases go through a quotient, so log2 of 8 is
// ln 8 / ln 2, about 3.
double logOf(double x, double base) {
  // Written as a negation so that NaN is caught together with zero and negative numbers.
  if (!(x > 0)) return kNaN;
  return base == 0 ? std::log(x) : std::log(x) / std::log(base);
}

// An integer argument stays exact; a real one is rounded and must fit.
Value integerResult(const Value& arg, double (*round)(double)) {
  if (arg.isInt()) return arg;
  const double x = arg.asReal();
  return Value::integer(roundedToInt(round(x), x));
}

}  // namespace

bool isBuiltinFunction(const QString& token) {
  // No name in the table is longer than five characters, so longer tokens are refused before any
  // lowering or search.
  if (token.isEmpty() || token.size() > 5) return false;
  return findBuiltin(token.toLower()) != nullptr;
}

int builtinArity(const QString& lowerName) {
  const Builtin* b = findBuiltin(lowerName);
  return b ? b->arity : 0;
}

// Expects f in lower case and as many values in args as builtinArity gives for it; neither is
// checked here. The four rounding functions return integers and leave early, the others give a
// real even for integer arguments, so max(2, 3) is the real 3.
Value applyBuiltin(const QString& f, const Value* args) {
  const double x = args[0].toDouble();
  if (f == u"floor") return integerResult(args[0], [](double v) { return std::floor(v); });
  if (f == u"ceil") return integerResult(args[0], [](double v) { return std::ceil(v); });
  if (f == u"round") return integerResult(args[0], [](double v) { return std::round(v); });
  if (f == u"trunc") return integerResult(args[0], [](double v) { return std::trunc(v); });

  // Stays NaN when no branch below matches. In the last branch the upper bound is applied last and
  // wins over a larger lower one: clamp(5, 10, 3) is 3.
  double r = kNaN;
  if (f == u"sqrt") r = x < 0 ? kNaN : std::sqrt(x);
  else if (f == u"abs") r = std::fabs(x);
  else if (f == u"pow") r = std::pow(x, args[1].toDouble());
  else if (f == u"sin") r = std::sin(x);
  else if (f == u"cos") r = std::cos(x);
  else if (f == u"tan") r = std::tan(x);
  else if (f == u"log") r = logOf(x, 0);
  else if (f == u"min") r = realMin(x, args[1].toDouble());
  else if (f == u"max") r = realMax(x, args[1].toDouble());
  else if (f == u"exp") r = std::exp(x);
  else if (f == u"atan2") r = std::atan2(x, args[1].toDouble());
  else if (f == u"hypot") r = std::sqrt(x * x + args[1].toDouble() * args[1].toDouble());
  else if (f == u"sign") r = x > 0 ? 1.0 : x < 0 ? -1.0 : x;
  else if (f == u"asin") r = std::asin(x);
  else if (f == u"acos") r = std::acos(x);
  else if (f == u"atan") r = std::atan(x);
  else if (f == u"sinh") r = (std::exp(x) - std::exp(-x)) / 2;
  else if (f == u"cosh") r = (std::exp(x) + std::exp(-x)) / 2;
  else if (f == u"tanh") {
    const double ep = std::exp(x), en = std::exp(-x);
    r = (std::isinf(ep) || std::isinf(en)) ? kNaN : (ep - en) / (ep + en);
  } else if (f == u"log10") r = logOf(x, 10);
  else if (f == u"log2") r = logOf(x, 2);
  else if (f == u"cbrt") r = std::pow(x, 0.3333333333333333);
  else if (f == u"clamp") r = realMin(realMax(x, args[1].toDouble()), args[2].toDouble());
  return Value::real(r);
}

}  // namespace expr
