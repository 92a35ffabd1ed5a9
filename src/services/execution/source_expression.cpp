// Evaluation of the expressions of converted programs: the tree read by
// source_syntax.cpp, with the operators of each language family.

#include "services/execution/source_expression.h"

#include <QHash>
#include <cmath>
#include <limits>
#include <memory>

#include "services/core/numbers.h"
#include "services/execution/expression_evaluator.h"
#include "services/execution/expression_internals.h"
#include "services/execution/run_memory.h"
#include "services/execution/source_internals.h"
#include "services/execution/user_function_interpreter.h"

namespace srcx {

namespace {

// What an evaluation carries down the tree. It holds references, so it must not outlive the call
// that made it. functions may be null. d is derived from mode, and mode is kept because calls to
// user functions take it.
struct Context {
  const VariableMap& vars;
  const UserFunctions* functions;
  DivisionMode mode;
  SourceDialect d;
};

// Declared ahead because call() evaluates its arguments with eval, and eval hands calls back to
// call().
Value eval(const Expr& e, const Context& cx);

[[noreturn]] void divisionByZero() { throw EvalError(QStringLiteral("pembagian dengan nol")); }

// The words for a value's type in the messages of mismatch and sourceNumber.
QString typeName(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::null: return QStringLiteral("kosong");
    case Value::Kind::integer: return QStringLiteral("bilangan bulat");
    case Value::Kind::real: return QStringLiteral("bilangan real");
    case Value::Kind::boolean: return QStringLiteral("nilai benar/salah");
    case Value::Kind::text: return QStringLiteral("teks");
  }
  return QString();
}

// Being noreturn, it can stand at the end of a function with a result, as in add, without a return
// after it.
[[noreturn]] void mismatch(const QString& op, const Value& a, const Value& b) {
  throw EvalError(QStringLiteral("operator \"%1\" tidak berlaku untuk %2 dan %3").arg(op, typeName(a), typeName(b)));
}

// Python's integers: exact, or the run stops.
std::int64_t checkedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  // The builtin reports the overflow instead of running into it; a plain signed a + b that
  // overflows is undefined in C++.
  if (__builtin_add_overflow(a, b, &r)) integerTooLarge();
  return r;
}
std::int64_t checkedSub(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_sub_overflow(a, b, &r)) integerTooLarge();
  return r;
}
std::int64_t checkedMul(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) integerTooLarge();
  return r;
}

// Expects an exponent of 0 or more; a negative one would skip the loop and give 1, so arithmetic
// sends those to std::pow. For 2**10 the base goes 2, 4, 16, 256 and the result 4 * 256 = 1024.
// Too large a result stops the run in every dialect.
Value integerPower(std::int64_t base, std::int64_t exponent) {
  std::int64_t result = 1;
  while (exponent > 0) {
    if (exponent & 1) result = checkedMul(result, base);
    exponent >>= 1;
    // Squares just while bits are left, so an overflow in an unneeded last square cannot stop the
    // run.
    if (exponent > 0) base = checkedMul(base, base);
  }
  return Value::integer(result);
}

// Python's float // and %: the quotient rounded down and the remainder with
// the divisor's sign, computed as Python does so both agree to the last bit.
void pythonFloatDivmod(double vx, double wx, double* floordiv, double* mod) {
  // wx must not be 0; arithmetic checks that first. For -7.5 and 2, fmod gives -1.5 and div is -3.
  // The signs differ, so m becomes 0.5 and div -4, and -4 * 2 + 0.5 is -7.5 again.
  double m = std::fmod(vx, wx);
  double div = (vx - m) / wx;
  if (m != 0) {
    if ((wx < 0) != (m < 0)) {
      m += wx;
      div -= 1.0;
    }
  } else {
    // A zero remainder takes the divisor's sign as well, so it is -0.0 for a negative divisor.
    m = std::copysign(0.0, wx);
  }
  double fd;
  if (div != 0) {
    fd = std::floor(div);
    // div should be whole, but rounding may leave it just below: 2.9999 would floor to 2, and the
    // gap of more than 0.5 lifts it back to 3.
    if (div - fd > 0.5) fd += 1.0;
  } else {
    // A zero quotient keeps the sign of the true quotient, which may be -0.0.
    fd = std::copysign(0.0, vx / wx);
  }
  *floordiv = fd;
  *mod = m;
}

// Both operands must be numbers after sourceNumber, so texts and nulls stop here. Two integers are
// computed as integers; one real makes the whole operation real, through x and y. left and right
// are kept for messages that name the types as written.
Value arithmetic(const QString& op, const Value& left, const Value& right, const Context& cx) {
  const SourceDialect d = cx.d;
  const Value a = sourceNumber(left, d, op);
  const Value b = sourceNumber(right, d, op);
  const bool ints = a.isInt() && b.isInt();
  const bool python = d == SourceDialect::python;
  const double x = a.toDouble(), y = b.toDouble();
  const QChar c0 = op[0];
  // Tested before the single characters, because "**" also starts with "*".
  if (op == u"**") {
    // A negative exponent goes on to std::pow, so 2 ** -1 is 0.5.
    if (ints && b.asInt() >= 0) return integerPower(a.asInt(), b.asInt());
    // std::pow would return an infinity for zero to a negative power.
    if (x == 0 && y < 0) divisionByZero();
    return Value::real(std::pow(x, y));
  }
  if (c0 == u'+' || c0 == u'-' || c0 == u'*') {
    if (ints) {
      const std::int64_t p = a.asInt(), q = b.asInt();
      if (python) return Value::integer(c0 == u'+' ? checkedAdd(p, q) : c0 == u'-' ? checkedSub(p, q) : checkedMul(p, q));
      // Outside Python an overflow wraps around in 64 bits and the run goes on.
      return Value::integer(c0 == u'+' ? qv::wrapAdd(p, q) : c0 == u'-' ? qv::wrapSub(p, q) : qv::wrapMul(p, q));
    }
    return Value::real(c0 == u'+' ? x + y : c0 == u'-' ? x - y : x * y);
  }
  if (op == u"/") {
    // Only C divides two integers with "/" into an integer: 7 / 2 is 3 and -7 / 2 is -3. In the
    // other dialects 7 / 2 is the real 3.5.
    if (ints && d == SourceDialect::c) {
      if (b.asInt() == 0) divisionByZero();
      return Value::integer(qv::truncDiv(a.asInt(), b.asInt()));
    }
    // C and Dart divide reals by zero into infinities; Python and Pascal stop.
    if (y == 0 && (python || d == SourceDialect::pascal)) divisionByZero();
    return Value::real(x / y);
  }
  // Truncating division: Dart's ~/ and Pascal's div, which is why Pascal's message says "div".
  // Dart also takes reals, and -7.5 ~/ 2 cuts -3.75 to the integer -3.
  if (op == u"~/") {
    if (ints) {
      if (b.asInt() == 0) divisionByZero();
      return Value::integer(qv::truncDiv(a.asInt(), b.asInt()));
    }
    if (d == SourceDialect::pascal) mismatch(QStringLiteral("div"), left, right);
    if (y == 0) divisionByZero();
    const double q = std::trunc(x / y);
    return Value::integer(expr::roundedToInt(q, x / y));
  }
  if (op == u"//") {
    if (ints) {
      if (b.asInt() == 0) divisionByZero();
      // This one quotient, 2^63, is a single step above the largest 64-bit integer.
      if (a.asInt() == std::numeric_limits<std::int64_t>::min() && b.asInt() == -1) integerTooLarge();
      // Rounds down, not toward zero: -7 // 2 is -4, where C's division gives -3.
      return Value::integer(qv::floorDiv(a.asInt(), b.asInt()));
    }
    if (y == 0) divisionByZero();
    double q, m;
    pythonFloatDivmod(x, y, &q, &m);
    // Rounded down but still a real: 7.5 // 2 is 3.0.
    return Value::real(q);
  }
  // "%"
  if (ints) {
    // The dialects differ in the remainder's sign. -7 % 3 is 2 in Python and Dart but -1 in C and
    // Pascal; 7 % -3 is -2 in Python but 1 in the other three.
    if (b.asInt() == 0) divisionByZero();
    if (python) return Value::integer(qv::floorMod(a.asInt(), b.asInt()));
    if (d == SourceDialect::dart) return Value::integer(qv::euclidMod(a.asInt(), b.asInt()));
    return Value::integer(qv::truncRem(a.asInt(), b.asInt()));
  }
  if (d == SourceDialect::c || d == SourceDialect::pascal) mismatch(op, left, right);
  if (y == 0) divisionByZero();
  if (python) {
    double q, m;
    pythonFloatDivmod(x, y, &q, &m);
    return Value::real(m);
  }
  // Dart's real remainder is not negative whatever the divisor's sign: for -7.5 % 2, fmod gives
  // -1.5, and adding 2 makes 0.5.
  double r = std::fmod(x, y);
  if (r < 0) r += std::fabs(y);
  return Value::real(r);
}

Value add(const Value& a, const Value& b, const Context& cx) {
  if (!a.isText() && !b.isText()) return arithmetic(QStringLiteral("+"), a, b, cx);
  // joinedText throws when the result would pass the length bound, so a loop that doubles a text
  // stops here.
  if (a.isText() && b.isText()) return Value::text(joinedText(a.asText(), b.asText()));
  // C++: a string and a character (a number here) join.
  if (cx.d == SourceDialect::c) {
    const Value& number = a.isText() ? b : a;
    // The code must fit in one QChar and not be 0; other numbers fall through to the mismatch. "A"
    // + 66 is "AB" and 66 + "A" is "BA", as the operands keep their order.
    if (number.isInt() && number.asInt() > 0 && number.asInt() < 0x10000) {
      const QChar ch(static_cast<char16_t>(number.asInt()));
      // Checked before the join, so an overlong text is not built first.
      checkTextLength((a.isText() ? a : b).asText().size() + 1);
      return Value::text(a.isText() ? QString(a.asText() + ch) : QString(ch + b.asText()));
    }
  }
  // Reached by every other mix of a text and something else, such as Python's "a" + 1.
  mismatch(QStringLiteral("+"), a, b);
}

Value multiply(const Value& a, const Value& b, const Context& cx) {
  if (cx.d == SourceDialect::python && (a.isText() != b.isText())) {
    // "ab" * 3 repeats the text.
    const Value& text = a.isText() ? a : b;
    // A boolean count works as 0 or 1 in Python; a real one is refused below, even when whole.
    const Value count = sourceNumber(a.isText() ? b : a, cx.d, QStringLiteral("*"));
    if (!count.isInt()) mismatch(QStringLiteral("*"), a, b);
    // A negative count gives an empty text, as in Python.
    const std::int64_t n = std::max<std::int64_t>(0, count.asInt());
    // Divides the limit instead of multiplying the size, since size * n could overflow. With
    // 400,000 characters and n = 3, 1,000,000 / 3 is 333,333, so the text is too long. The call
    // with the limit plus one is there to raise the usual error.
    if (n > 0 && text.asText().size() > kMaxTextLength / n) checkTextLength(kMaxTextLength + 1);
    return Value::text(text.asText().repeated(static_cast<qsizetype>(n)));
  }
  return arithmetic(QStringLiteral("*"), a, b, cx);
}

// -1, 0, 1; none when the two are unordered (NaN).
std::optional<int> order(const Value& a, const Value& b) {
  // Integers are compared directly, because as doubles neighbours beyond 2^53 could look equal. An
  // integer and a real still meet as doubles.
  if (a.isInt() && b.isInt()) return a.asInt() < b.asInt() ? -1 : a.asInt() > b.asInt() ? 1 : 0;
  const double x = a.toDouble(), y = b.toDouble();
  if (x < y) return -1;
  if (x > y) return 1;
  if (x == y) return 0;
  return std::nullopt;
}

// Works in two steps: o gets the order of the two values, or none, and the operator is then read
// against it. comparable is false for pairs that can be tested for equality but have no order;
// those throw for "<" and its like.
bool compare(const QString& op, const Value& left, const Value& right, const Context& cx) {
  const bool equality = op == u"==" || op == u"!=";
  std::optional<int> o;
  bool comparable = true;
  if (left.isText() && right.isText()) {
    // Plain order of UTF-16 code units, in which "Z" comes before "a".
    const int c = QString::compare(left.asText(), right.asText());
    o = c < 0 ? -1 : c > 0 ? 1 : 0;
  } else if (left.isNull() || right.isNull()) {
    comparable = false;
    // Null equals null and nothing else.
    if (equality) o = left.isNull() && right.isNull() ? 0 : 1;
  } else if (left.isText() || right.isText()) {
    // A text and a number are never equal (Python); ordering them is an error.
    comparable = false;
    if (equality) o = 1;
  } else if (cx.d == SourceDialect::pascal || cx.d == SourceDialect::dart) {
    // In Pascal and Dart a boolean and a number are unequal, not convertible. Two booleans are
    // ordered as 0 and 1, so false < true.
    if (left.isBool() != right.isBool()) {
      comparable = false;
      if (equality) o = 1;
    } else {
      o = left.isBool() ? std::optional<int>(int(left.asBool()) - int(right.asBool())) : order(left, right);
    }
  } else {
    // In C and Python booleans become 0 and 1 first, so True == 1 holds.
    o = order(sourceNumber(left, cx.d, op), sourceNumber(right, cx.d, op));
  }
  if (!comparable && !equality) mismatch(op, left, right);
  if (op == u"==") return o && *o == 0;
  // An empty o comes from NaN here, and NaN != NaN has to be true.
  if (op == u"!=") return !(o && *o == 0);
  if (!o) return false;  // NaN
  if (op == u"<") return *o < 0;
  if (op == u"<=") return *o <= 0;
  if (op == u">") return *o > 0;
  return *o >= 0;
}

// A value cut to the width of a C integer type ("int" 32 bits, "short" 16,
// "char" 8, signed; "unsigned" types without sign).
Value castTo(const QString& type, const Value& v, const Context& cx) {
  // Goes by truth, not by cutting digits: (bool)0.5 is true.
  if (type == u"bool") return Value::boolean(sourceTruth(v, cx.d));
  if (type == u"double" || type == u"float") {
    const Value n = sourceNumber(v, cx.d, QStringLiteral("(") + type + u')');
    // The round trip through float drops the digits single precision cannot hold: 0.1 comes back
    // as about 0.100000001.
    return Value::real(type == u"float" ? double(float(n.toDouble())) : n.toDouble());
  }
  return convertToSourceType(sourceNumber(v, cx.d, QStringLiteral("(") + type + u')'), type, cx.d);
}

// The exact spelling wins; Pascal then accepts the name in any letter case. The pointer refers
// into cx.vars, and null means no such variable.
const Value* findVariable(const QString& name, const Context& cx) {
  if (const Value* v = cx.vars.find(name)) return v;
  if (cx.d == SourceDialect::pascal) {
    for (const auto& [key, value] : cx.vars)
      if (key.compare(name, Qt::CaseInsensitive) == 0) return &value;
  }
  return nullptr;
}

const UserFunction* findFunction(const QString& name, const Context& cx) {
  if (!cx.functions) return nullptr;
  auto it = cx.functions->constFind(name);
  if (it != cx.functions->constEnd()) return &*it;
  // The lower-cased name is tried in every dialect, and unknownCall accepts the same two
  // spellings. Change both together, or the check before the run and the run itself will disagree.
  it = cx.functions->constFind(name.toLower());
  if (it != cx.functions->constEnd()) return &*it;
  if (cx.d == SourceDialect::pascal) {
    for (auto f = cx.functions->constBegin(); f != cx.functions->constEnd(); ++f)
      if (f.key().compare(name, Qt::CaseInsensitive) == 0) return &*f;
  }
  return nullptr;
}

Value call(const Expr& e, const Context& cx) {
  std::vector<Value> args;
  args.reserve(e.kids.size());
  // Arguments are evaluated left to right before the function is looked up, so an error in an
  // argument is reported before an unknown name.
  for (const auto& k : e.kids) args.push_back(eval(*k, cx));
  // The program's own functions come first and may replace a built-in one of the same name.
  if (const UserFunction* fn = findFunction(e.name, cx)) return callUserFunction(*fn, args, cx.vars, cx.functions, cx.mode);
  if (auto v = callSourceBuiltin(e.name, args, cx.d)) return *v;
  throw EvalError(QStringLiteral("fungsi \"%1\" belum didukung di flowchart").arg(e.name));
}

Value eval(const Expr& e, const Context& cx) {
  switch (e.kind) {
    case Expr::Kind::constant: return e.value;
    case Expr::Kind::variable: {
      // Variables come before constants, so a program may use "e" or "pi" as names of its own.
      if (const Value* v = findVariable(e.name, cx)) return *v;
      if (auto c = sourceConstant(e.name, cx.d)) return *c;
      // A function named without brackets (Pascal's "hitung" for hitung()).
      if (cx.d == SourceDialect::pascal) {
        if (const UserFunction* fn = findFunction(e.name, cx); fn && fn->params.isEmpty())
          return callUserFunction(*fn, {}, cx.vars, cx.functions, cx.mode);
      }
      throw EvalError(QStringLiteral("variabel \"%1\" belum punya nilai").arg(e.name));
    }
    case Expr::Kind::negate: {
      const Value v = sourceNumber(eval(*e.kids[0], cx), cx.d, QStringLiteral("-"));
      if (v.isReal()) return Value::real(-v.asReal());
      // The smallest integer cannot be negated within 64 bits: Python stops, the others wrap back
      // to the same value.
      if (cx.d == SourceDialect::python && v.asInt() == std::numeric_limits<std::int64_t>::min()) integerTooLarge();
      return Value::integer(qv::wrapNeg(v.asInt()));
    }
    // Not a mere pass-through: texts and nulls are refused, and in C and Python a boolean becomes
    // an integer.
    case Expr::Kind::plus: return sourceNumber(eval(*e.kids[0], cx), cx.d, QStringLiteral("+"));
    case Expr::Kind::logicalNot: {
      const Value v = eval(*e.kids[0], cx);
      // Pascal's not of an integer flips its bits.
      if (cx.d == SourceDialect::pascal && v.isInt()) return Value::integer(~v.asInt());
      return Value::boolean(!sourceTruth(v, cx.d));
    }
    case Expr::Kind::logicalAnd:
    case Expr::Kind::logicalOr: {
      const bool isAnd = e.kind == Expr::Kind::logicalAnd;
      const Value a = eval(*e.kids[0], cx);
      if (cx.d == SourceDialect::pascal && a.isInt()) {
        // Pascal's and/or of integers work on their bits.
        const Value b = sourceNumber(eval(*e.kids[1], cx), cx.d, isAnd ? QStringLiteral("and") : QStringLiteral("or"));
        if (!b.isInt()) mismatch(isAnd ? QStringLiteral("and") : QStringLiteral("or"), a, b);
        return Value::integer(isAnd ? (a.asInt() & b.asInt()) : (a.asInt() | b.asInt()));
      }
      const bool ta = sourceTruth(a, cx.d);
      // The right side is not evaluated once the left one decides, so "x != 0 and 10 / x > 1" does
      // not divide by zero. Python returns the deciding operand itself, so "0 or 5" is 5; the
      // others return a boolean.
      if (isAnd ? !ta : ta) return cx.d == SourceDialect::python ? a : Value::boolean(ta);
      const Value b = eval(*e.kids[1], cx);
      return cx.d == SourceDialect::python ? b : Value::boolean(sourceTruth(b, cx.d));
    }
    case Expr::Kind::binary: {
      const Value a = eval(*e.kids[0], cx);
      const Value b = eval(*e.kids[1], cx);
      if (e.op == u"+") return add(a, b, cx);
      if (e.op == u"*") return multiply(a, b, cx);
      // Caught here so that the message names text formatting rather than a plain type mismatch.
      if (cx.d == SourceDialect::python && e.op == u"%" && a.isText())
        throw EvalError(QStringLiteral("format teks dengan \"%\" di luar print belum didukung"));
      return arithmetic(e.op, a, b, cx);
    }
    case Expr::Kind::compare: {
      Value left = eval(*e.kids[0], cx);
      // Handles chains such as 1 < x < 10, with one operand more than operators. Each right
      // operand becomes the next left one, so x is evaluated once, and the first false link ends
      // the chain before later operands are evaluated.
      for (size_t k = 0; k < e.ops.size(); ++k) {
        Value right = eval(*e.kids[k + 1], cx);
        if (!compare(e.ops[k], left, right, cx)) return Value::boolean(false);
        left = std::move(right);
      }
      return Value::boolean(true);
    }
    case Expr::Kind::ternary:
      // Just the chosen branch is evaluated, so the other may hold an error or an endless
      // recursion without harm.
      return sourceTruth(eval(*e.kids[0], cx), cx.d) ? eval(*e.kids[1], cx) : eval(*e.kids[2], cx);
    case Expr::Kind::call: return call(e, cx);
    case Expr::Kind::cast: return castTo(e.name, eval(*e.kids[0], cx), cx);
  }
  return Value();
}

// A text read once per dialect: its tree, or the reason it cannot be read.
struct Compiled {
  // Null when the text could not be read; error then holds the reason.
  std::unique_ptr<Expr> tree;
  QString error;
};

// Longer texts are parsed anew on each use and not stored.
constexpr qsizetype kCachedTextLimit = 2048;
// Entries per dialect and thread. A full cache is emptied as a whole.
constexpr qsizetype kCacheCapacity = 4096;

// The result is shared, not borrowed: a nested evaluation may clear the cache while an outer one
// still walks its tree, and the outer pointer keeps that tree alive.
std::shared_ptr<const Compiled> compile(const QString& text, SourceDialect d) {
  const auto build = [&] {
    auto c = std::make_shared<Compiled>();
    try {
      c->tree = parseSourceExpression(text, d);
    } catch (const SyntaxError& e) {
      // A syntax error is stored like a tree, so a broken text in a loop is not parsed again and
      // again.
      c->error = e.message();
    }
    return std::shared_ptr<const Compiled>(std::move(c));
  };
  if (text.size() > kCachedTextLimit) return build();
  // One cache per dialect, since the same text can read differently in each, and one set per
  // thread, so no lock is needed. The dialect's number is the index: a fifth dialect needs a
  // larger array.
  thread_local QHash<QString, std::shared_ptr<const Compiled>> caches[4];
  auto& cache = caches[static_cast<int>(d)];
  if (const auto it = cache.constFind(text); it != cache.constEnd()) return *it;
  auto compiled = build();
  if (cache.size() >= kCacheCapacity) cache.clear();
  cache.insert(text, compiled);
  return compiled;
}

// The first call in the tree that is neither the program's own function nor
// a built-in function of the dialect.
std::optional<QString> unknownCall(const Expr& e, SourceDialect d, const std::function<bool(const QString&)>& known) {
  if (e.kind == Expr::Kind::call) {
    // known may be an empty function, in which case just built-in names count.
    const bool user = known && (known(e.name) || known(e.name.toLower()));
    // A built-in function called with a wrong number of arguments is reported too. For the
    // program's own functions only the name is tested.
    if (!user && !isSourceBuiltin(e.name, int(e.kids.size()), d))
      return QStringLiteral("fungsi \"%1\" belum didukung di flowchart").arg(e.name);
  }
  // Searches the arguments as well, so f(g(1)) reports g when f is known.
  for (const auto& k : e.kids)
    if (auto problem = unknownCall(*k, d, known)) return problem;
  return std::nullopt;
}

}  // namespace

// The gate that operators and numeric functions share. Numbers pass unchanged and booleans turn
// into 0 or 1 in C and Python; anything else throws, with what standing for the operator or
// function in the message.
Value sourceNumber(const Value& value, SourceDialect dialect, const QString& what) {
  if (value.isNumber()) return value;
  if (value.isBool() && (dialect == SourceDialect::c || dialect == SourceDialect::python))
    return Value::integer(value.asBool() ? 1 : 0);
  throw EvalError(QStringLiteral("operator \"%1\" tidak berlaku untuk %2").arg(what, typeName(value)));
}

void integerTooLarge() {
  throw EvalError(QStringLiteral("bilangan bulat melebihi 64 bit belum didukung di flowchart"));
}

}  // namespace srcx

// Empty for the styles that are not a source dialect; evaluateSourceExpression hands those to
// evaluateExpression.
std::optional<SourceDialect> sourceDialectOf(DivisionMode mode) {
  switch (mode) {
    case DivisionMode::cSourceStyle: return SourceDialect::c;
    case DivisionMode::pythonSourceStyle: return SourceDialect::python;
    case DivisionMode::pascalStyle: return SourceDialect::pascal;
    case DivisionMode::dartSourceStyle: return SourceDialect::dart;
    case DivisionMode::cStyle:
    case DivisionMode::pythonStyle:
    case DivisionMode::dartStyle: return std::nullopt;
  }
  return std::nullopt;
}

// The truth of a value in conditions, "not", "and", "or" and casts to bool. Texts are where the
// dialects differ: an empty one is false in Python and true elsewhere.
bool sourceTruth(const Value& value, SourceDialect dialect) {
  switch (value.kind()) {
    case Value::Kind::null: return false;
    case Value::Kind::boolean: return value.asBool();
    case Value::Kind::integer: return value.asInt() != 0;
    case Value::Kind::real: return value.asReal() != 0;  // NaN is true, as in C and Python
    case Value::Kind::text:
      // C's string is a pointer, never null; Python's empty text is false.
      return dialect == SourceDialect::python ? !value.asText().isEmpty() : true;
  }
  return false;
}

Value evaluateSourceExpression(const QString& text, const VariableMap& variables, const UserFunctions* userFunctions,
                               DivisionMode mode) {
  const std::optional<SourceDialect> d = sourceDialectOf(mode);
  if (!d) return evaluateExpression(text, variables, userFunctions, mode);
  // Stays in scope until eval has returned, so it covers the whole evaluation; keep it ahead of
  // the work below.
  expr::NestingGuard guard;
  const auto compiled = srcx::compile(text, *d);
  // The stored syntax error becomes an exception here, each time the text is evaluated.
  if (!compiled->tree) throw EvalError(compiled->error);
  return srcx::eval(*compiled->tree, srcx::Context{variables, userFunctions, mode, *d});
}

// Checks a text without running it: first its syntax, then its function names. Unassigned
// variables and wrong operand types show up during the run. An empty result means no problem was
// found.
std::optional<QString> sourceExpressionProblem(const QString& text, SourceDialect dialect,
                                               const std::function<bool(const QString&)>& isUserFunction) {
  const auto compiled = srcx::compile(text, dialect);
  if (!compiled->tree) return compiled->error;
  return srcx::unknownCall(*compiled->tree, dialect, isUserFunction);
}

bool evaluateSourceCondition(const QString& text, const VariableMap& variables, const UserFunctions* userFunctions,
                             DivisionMode mode) {
  const std::optional<SourceDialect> d = sourceDialectOf(mode);
  // A mode without a source dialect gives false without evaluating the text, so callers have to
  // pass one of the source modes.
  if (!d) return false;
  return sourceTruth(evaluateSourceExpression(text, variables, userFunctions, mode), *d);
}
