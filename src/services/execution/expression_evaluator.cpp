// Stack evaluation of the postfix tokens, with the operators of the language.

#include "services/execution/expression_evaluator.h"

#include <cmath>
#include <limits>
#include <vector>

#include "services/core/numbers.h"
#include "services/execution/expression_internals.h"
#include "services/execution/user_function_interpreter.h"

namespace expr {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Deep enough for 65 nested user-function calls and any sensible text; far
// below what would exhaust the stack.
constexpr int kMaxNesting = 1000;
thread_local int nesting = 0;

Value nan() { return Value::real(kNaN); }

bool isOperatorToken(const QString& t) {
  return t == u"+" || t == u"-" || t == u"u-" || t == u"*" || t == u"/" || t == u"%" || t == u"~/" || t == u"//";
}

// A number, or the integer 0 for no value.
Value orZero(const std::optional<Value>& v) { return v ? *v : Value::integer(0); }

bool isZero(const Value& v) { return v.toDouble() == 0; }

Value binaryOperator(const QString& op, const Value& a, const Value& b, const VariableMap& vars,
                     DivisionMode division) {
  const std::optional<Value> an = toNum(a, vars);
  const std::optional<Value> bn = toNum(b, vars);

  if (op == u"+") {
    if (!an || !bn || !isPlainNumber(a, vars) || !isPlainNumber(b, vars))
      return Value::text(valueText(a) + valueText(b));
    if (an->isInt() && bn->isInt()) return Value::integer(qv::wrapAdd(an->asInt(), bn->asInt()));
    return Value::real(an->toDouble() + bn->toDouble());
  }

  if (op == u"%") {
    // No value counts as the real 0.0 here.
    const Value x = an ? *an : Value::real(0.0);
    const Value y = bn ? *bn : Value::real(0.0);
    if (isZero(y)) return nan();
    if (x.isInt() && y.isInt()) return Value::integer(qv::euclidMod(x.asInt(), y.asInt()));
    const double d = y.toDouble();
    double r = std::fmod(x.toDouble(), d);
    if (r == 0) return Value::real(0.0);
    if (r < 0) r += std::fabs(d);
    return Value::real(r);
  }

  const Value x = orZero(an);
  const Value y = orZero(bn);
  const bool ints = x.isInt() && y.isInt();

  if (op == u"-") {
    if (ints) return Value::integer(qv::wrapSub(x.asInt(), y.asInt()));
    return Value::real(x.toDouble() - y.toDouble());
  }
  if (op == u"*") {
    if (ints) return Value::integer(qv::wrapMul(x.asInt(), y.asInt()));
    return Value::real(x.toDouble() * y.toDouble());
  }

  if (isZero(y)) return nan();
  if (op == u"/") {
    if (division == DivisionMode::cStyle && ints) return Value::integer(qv::truncDiv(x.asInt(), y.asInt()));
    return Value::real(x.toDouble() / y.toDouble());
  }
  if (op == u"~/") {
    if (ints) return Value::integer(qv::truncDiv(x.asInt(), y.asInt()));
    const double q = x.toDouble() / y.toDouble();
    return Value::integer(roundedToInt(std::trunc(q), q));
  }
  // "//"
  if (ints) return Value::integer(qv::floorDiv(x.asInt(), y.asInt()));
  const double q = x.toDouble() / y.toDouble();
  return Value::integer(roundedToInt(std::floor(q), q));
}

Value operand(const QString& token, const VariableMap& vars) {
  if (!isQuoted(token)) {
    Value number = readNumberText(token);
    if (!number.isNull()) return number;
    if (const Value* v = resolveIdentifier(token, vars)) return *v;
    const QString lower = token.toLower();
    if (lower == u"pi") return Value::real(3.141592653589793);
    if (lower == u"tau") return Value::real(6.283185307179586);
    if (lower == u"e") return Value::real(2.718281828459045);
    return Value::text(token);
  }
  const QString inner = stripQuotes(token);
  Value number = readNumberText(inner);
  if (!number.isNull()) return number;
  if (const auto b = toBool(Value::text(inner))) return Value::boolean(*b);
  return Value::text(inner);
}

Value callToken(const QString& token, const VariableMap& vars, const UserFunctions* functions,
                DivisionMode division) {
  const QString rest = token.mid(5);  // after "CALL:"
  const qsizetype open = rest.indexOf(u'(');
  const qsizetype close = rest.lastIndexOf(u')');
  if (open < 0 || close < open) return Value::text(rest);
  const QString name = rest.left(open);
  const QStringList argTexts = splitArgs(rest.mid(open + 1, close - open - 1));
  std::vector<Value> args;
  args.reserve(static_cast<size_t>(argTexts.size()));
  for (const QString& a : argTexts) args.push_back(evaluateExpression(a, vars, functions, division));

  const UserFunction* fn = nullptr;
  if (functions) {
    auto it = functions->constFind(name);
    if (it == functions->constEnd() && name != name.toLower()) it = functions->constFind(name.toLower());
    if (it != functions->constEnd()) fn = &*it;
  }
  if (fn) return callUserFunction(*fn, args, vars, functions, division);
  return args.empty() ? Value::integer(0) : args.front();
}

}  // namespace

NestingGuard::NestingGuard() {
  if (nesting >= kMaxNesting) throw EvalError(QStringLiteral("Ekspresi terlalu dalam bersarang"));
  ++nesting;
}

NestingGuard::~NestingGuard() { --nesting; }

std::int64_t roundedToInt(double rounded, double original) {
  if (const auto i = qv::realToInt64(rounded)) return *i;
  throw EvalError(QStringLiteral("Tidak bisa membulatkan ") + qv::formatReal(original) +
                  QStringLiteral(" menjadi bilangan bulat"));
}

Value evalRpn(const QStringList& rpn, const VariableMap& vars, const UserFunctions* functions,
              DivisionMode division) {
  std::vector<Value> stack;
  // Marks the texts that "+" has already joined in this expression: joining
  // goes on from there, so «a + " " + b» prints "5 3" as it reads, instead of
  // reading the joined "5 " back as the number 5 and adding.
  std::vector<char> joined;
  stack.reserve(static_cast<size_t>(rpn.size()));
  joined.reserve(static_cast<size_t>(rpn.size()));
  for (const QString& t : rpn) {
    // Every token leaves one fresh value on top; only a join marks it.
    bool topJoined = false;
    if (t.startsWith(u"CALL:")) {
      stack.push_back(callToken(t, vars, functions, division));
    } else if (isOperatorToken(t)) {
      if (t == u"u-") {
        if (stack.empty()) return Value::integer(0);
        const Value v = orZero(toNum(stack.back(), vars));
        stack.back() = v.isInt() ? Value::integer(qv::wrapNeg(v.asInt())) : Value::real(-v.toDouble());
        joined.back() = false;
        continue;
      }
      if (stack.size() < 2) return Value::integer(0);
      const Value b = std::move(stack.back());
      stack.pop_back();
      const Value a = std::move(stack.back());
      const bool joinedOperand = joined[stack.size() - 1] || joined[stack.size()];
      if (t == u"+" && joinedOperand) {
        stack.back() = Value::text(valueText(a) + valueText(b));
      } else {
        stack.back() = binaryOperator(t, a, b, vars, division);
      }
      topJoined = t == u"+" && stack.back().isText();
    } else if (isBuiltinFunction(t)) {
      const QString name = t.toLower();
      const int arity = builtinArity(name);
      if (static_cast<int>(stack.size()) < arity) return Value::integer(0);
      Value args[3];
      for (int k = 0; k < arity; ++k)
        args[k] = orZero(toNum(stack[stack.size() - static_cast<size_t>(arity) + static_cast<size_t>(k)], vars));
      stack.resize(stack.size() - static_cast<size_t>(arity));
      stack.push_back(applyBuiltin(name, args));
    } else {
      stack.push_back(operand(t, vars));
    }
    joined.resize(stack.size());
    joined.back() = topJoined;
  }
  return stack.empty() ? Value::integer(0) : stack.back();
}

}  // namespace expr

Value evaluateExpression(const QString& text, const VariableMap& variables, const UserFunctions* userFunctions,
                         DivisionMode division) {
  expr::NestingGuard guard;
  const bool calls = userFunctions && !userFunctions->isEmpty();
  return expr::evalRpn(expr::toRpn(expr::tokenize(text, calls)), variables, userFunctions, division);
}

bool isVerbatimOutputText(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  static const QString kCode = QStringLiteral("()+-*/%<>=[]{}'\"`");
  bool hasSpace = false;
  for (QChar c : t) {
    if (kCode.contains(c)) return false;
    if (c.isSpace()) hasSpace = true;
  }
  if (t.contains(u"&&") || t.contains(u"||")) return false;
  return hasSpace;
}
