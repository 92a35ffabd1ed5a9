// Stack evaluation of the postfix tokens, with the operators of the language.

#include "services/execution/expression_evaluator.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "services/core/numbers.h"
#include "services/execution/expression_internals.h"
#include "services/execution/run_memory.h"
#include "services/execution/source_expression.h"
#include "services/execution/user_function_interpreter.h"

namespace expr {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Deep enough for 65 nested user-function calls and any sensible text; far
// below what would exhaust the stack.
constexpr int kMaxNesting = 1000;
// Counts the NestingGuard objects alive on this thread; being thread_local, evaluations on other
// threads neither raise it nor race on it.
thread_local int nesting = 0;

Value nan() { return Value::real(kNaN); }

// A number, or the integer 0 for no value.
Value orZero(const std::optional<Value>& v) { return v ? *v : Value::integer(0); }

// Negative zero compares equal and so counts as zero; NaN does not, and a NaN divisor goes on into
// the arithmetic.
bool isZero(const Value& v) { return v.toDouble() == 0; }

// Both operands are read as numbers first, and the operators differ in what they do when none is
// found: add joins the texts, mod takes the real 0.0, the rest take the integer 0.
Value binaryOperator(Op op, const Value& a, const Value& b, const VariableMap& vars,
                     DivisionMode division) {
  const std::optional<Value> an = toNum(a, vars);
  const std::optional<Value> bn = toNum(b, vars);

  if (op == Op::add) {
    // Finding a number is not enough to add, because toNum also falls back to digit patterns
    // inside a text; both operands must be plain numbers as well.
    if (!an || !bn || !isPlainNumber(a, vars) || !isPlainNumber(b, vars))
      return Value::text(joinedText(valueText(a), valueText(b)));
    if (an->isInt() && bn->isInt()) return Value::integer(qv::wrapAdd(an->asInt(), bn->asInt()));
    return Value::real(an->toDouble() + bn->toDouble());
  }

  if (op == Op::mod) {
    // No value counts as the real 0.0 here.
    const Value x = an ? *an : Value::real(0.0);
    const Value y = bn ? *bn : Value::real(0.0);
    // Has to precede the integer branches, where a zero divisor would be undefined behaviour.
    if (isZero(y)) return nan();
    // The flags pick the sign of the remainder; with neither set it is not negative. For 7 and -3
    // the dividend's sign gives 1, the divisor's sign gives -2 and the default gives 1; for -7 and
    // 3 they give -1, 2 and 2.
    const bool dividendSign = division == DivisionMode::cSourceStyle || division == DivisionMode::pascalStyle;
    const bool divisorSign = division == DivisionMode::pythonStyle;
    if (x.isInt() && y.isInt()) {
      if (dividendSign) return Value::integer(qv::truncRem(x.asInt(), y.asInt()));
      if (divisorSign) return Value::integer(qv::floorMod(x.asInt(), y.asInt()));
      return Value::integer(qv::euclidMod(x.asInt(), y.asInt()));
    }
    const double d = y.toDouble();
    double r = std::fmod(x.toDouble(), d);
    if (dividendSign) return Value::real(r);
    // An exact multiple must leave here: for 6.0 and -3.0 the sign test below would see a mismatch
    // and turn the remainder 0 into -3. It also replaces the -0.0 that fmod gives for a negative
    // dividend.
    if (r == 0) return Value::real(divisorSign ? std::copysign(0.0, d) : 0.0);
    if (divisorSign) {
      // For -7.5 and 2.0 fmod gives -1.5, whose sign differs from the divisor's, so adding 2 gives
      // 0.5.
      if ((r < 0) != (d < 0)) r += d;
      return Value::real(r);
    }
    if (r < 0) r += std::fabs(d);
    return Value::real(r);
  }

  const Value x = orZero(an);
  const Value y = orZero(bn);
  const bool ints = x.isInt() && y.isInt();

  if (op == Op::sub) {
    if (ints) return Value::integer(qv::wrapSub(x.asInt(), y.asInt()));
    return Value::real(x.toDouble() - y.toDouble());
  }
  if (op == Op::mul) {
    if (ints) return Value::integer(qv::wrapMul(x.asInt(), y.asInt()));
    return Value::real(x.toDouble() * y.toDouble());
  }

  // Just the three divisions get this far, so one test keeps zero away from the integer helpers
  // and makes the real quotients NaN instead of an infinity.
  if (isZero(y)) return nan();
  if (op == Op::div) {
    // In these two modes 7 / 2 is 3, elsewhere 3.5. One real operand is enough for a real quotient
    // in each mode.
    if ((division == DivisionMode::cStyle || division == DivisionMode::cSourceStyle) && ints)
      return Value::integer(qv::truncDiv(x.asInt(), y.asInt()));
    return Value::real(x.toDouble() / y.toDouble());
  }
  if (op == Op::truncDiv) {
    if (ints) return Value::integer(qv::truncDiv(x.asInt(), y.asInt()));
    const double q = x.toDouble() / y.toDouble();
    return Value::integer(roundedToInt(std::trunc(q), q));
  }
  // "//"
  if (ints) return Value::integer(qv::floorDiv(x.asInt(), y.asInt()));
  // Floor and truncation part for negative quotients: -7.5 // 2 is -3.75 before rounding and gives
  // -4, while ~/ gives -3.
  const double q = x.toDouble() / y.toDouble();
  return Value::integer(roundedToInt(std::floor(q), q));
}

// The value of an operand token that does not depend on the variables: a
// number, a quoted literal, or (for a word no variable matches) the constant
// or the word itself.
Value constantOperand(const QString& token) {
  if (!isQuoted(token)) {
    Value number = readNumberText(token);
    if (!number.isNull()) return number;
    // The constants match in any case, but a variable that fits the word wins, since
    // evaluateCompiled tries the variables before it uses this value.
    const QString lower = token.toLower();
    if (lower == u"pi") return Value::real(3.141592653589793);
    if (lower == u"tau") return Value::real(6.283185307179586);
    if (lower == u"e") return Value::real(2.718281828459045);
    return Value::text(token);
  }
  // A quoted truth word stays a text, so print('ya') prints ya; conditions
  // still read it as a truth value where they compare it with one.
  const QString inner = stripQuotes(token);
  // Quotes do not keep digits a text: '12' becomes the integer 12 and takes part in arithmetic.
  Value number = readNumberText(inner);
  if (!number.isNull()) return number;
  return Value::text(inner);
}

std::optional<Op> binaryOp(const QString& t) {
  if (t.size() == 1) {
    switch (t[0].unicode()) {
      case u'+': return Op::add;
      case u'-': return Op::sub;
      case u'*': return Op::mul;
      case u'/': return Op::div;
      case u'%': return Op::mod;
      default: return std::nullopt;
    }
  }
  if (t == u"~/") return Op::truncDiv;
  if (t == u"//") return Op::floorDiv;
  return std::nullopt;
}

// Operand is the last resort, after call, unary minus, operator and built-in. A quoted literal
// starts with its quote, so '+' in quotes cannot pass for the operator.
Step compileToken(const QString& t) {
  Step step;
  if (t.startsWith(u"CALL:")) {
    const QString rest = t.mid(5);
    // First "(" and last ")" enclose the whole argument list: "f(g(1), 2)" gives the name f and
    // the text "g(1), 2", with the inner call left intact for its own evaluation.
    const qsizetype open = rest.indexOf(u'(');
    const qsizetype close = rest.lastIndexOf(u')');
    if (open < 0 || close < open) {
      step.kind = Step::Kind::constant;
      step.constant = Value::text(rest);
      return step;
    }
    step.kind = Step::Kind::call;
    step.text = rest.left(open);
    step.lowerText = step.text.toLower();
    step.args = splitArgs(rest.mid(open + 1, close - open - 1));
    return step;
  }
  if (t == u"u-") {
    step.kind = Step::Kind::unaryMinus;
    return step;
  }
  if (const auto op = binaryOp(t)) {
    step.kind = Step::Kind::binary;
    step.op = *op;
    return step;
  }
  if (isBuiltinFunction(t)) {
    step.kind = Step::Kind::builtin;
    step.lowerText = t.toLower();
    step.arity = builtinArity(step.lowerText);
    return step;
  }
  step.constant = constantOperand(t);
  // An unquoted word that is no number may name a variable at run time.
  const bool mayBeVariable = !isQuoted(t) && readNumberText(t).isNull();
  step.kind = mayBeVariable ? Step::Kind::word : Step::Kind::constant;
  if (mayBeVariable) step.text = t;
  return step;
}

// Arguments are evaluated left to right against the caller's variables before the function is
// looked up, so an error in one is raised even if the name turns out to be unknown. Each goes
// through evaluateExpression.
Value call(const Step& step, const VariableMap& vars, const UserFunctions* functions, DivisionMode division) {
  std::vector<Value> args;
  args.reserve(static_cast<size_t>(step.args.size()));
  for (const QString& a : step.args) args.push_back(evaluateExpression(a, vars, functions, division));

  const UserFunction* fn = nullptr;
  if (functions) {
    auto it = functions->constFind(step.text);
    // The spelling as written has priority, then its lower-case form: Luas(2) can find a function
    // stored as "luas", but luas(2) does not find one stored as "Luas".
    if (it == functions->constEnd() && step.text != step.lowerText) it = functions->constFind(step.lowerText);
    if (it != functions->constEnd()) fn = &*it;
  }
  if (fn) return callUserFunction(*fn, args, vars, functions, division);
  // An unknown name acts as if it returned its first argument: foo(3, 4) gives 3 and foo() gives
  // 0.
  return args.empty() ? Value::integer(0) : args.front();
}

// Texts longer than this are evaluated without being kept.
constexpr qsizetype kCachedTextLimit = 2048;
// Distinct texts kept per thread before the cache starts afresh.
constexpr qsizetype kCacheCapacity = 4096;

}  // namespace

// The test must come before the increment: when a constructor throws, the destructor does not run,
// so a count already raised would stay raised for the thread.
NestingGuard::NestingGuard() {
  if (nesting >= kMaxNesting) throw EvalError(QStringLiteral("Ekspresi terlalu dalam bersarang"));
  ++nesting;
}

NestingGuard::~NestingGuard() { --nesting; }

// The unrounded value serves just the message, which therefore shows the quotient the user's
// operands produced.
std::int64_t roundedToInt(double rounded, double original) {
  if (const auto i = qv::realToInt64(rounded)) return *i;
  throw EvalError(QStringLiteral("Tidak bisa membulatkan ") + qv::formatReal(original) +
                  QStringLiteral(" menjadi bilangan bulat"));
}

CompiledExpression compileRpn(const QStringList& rpn) {
  CompiledExpression compiled;
  compiled.steps.reserve(static_cast<size_t>(rpn.size()));
  for (const QString& t : rpn) compiled.steps.push_back(compileToken(t));
  return compiled;
}

// Returns shared ownership because evaluating an expression can evaluate others, which may clear
// the cache; the caller's pointer keeps the steps it is walking alive.
std::shared_ptr<const CompiledExpression> compiledExpression(const QString& text, bool allowCalls) {
  if (text.size() > kCachedTextLimit)
    return std::make_shared<const CompiledExpression>(compileRpn(toRpn(tokenize(text, allowCalls))));
  // One cache for each way of forming tokens, since "f(2)" is one call token with calls allowed
  // and four tokens without. Being per thread, they need no lock.
  thread_local QHash<QString, std::shared_ptr<const CompiledExpression>> caches[2];
  auto& cache = caches[allowCalls ? 1 : 0];
  if (const auto it = cache.constFind(text); it != cache.constEnd()) return *it;
  auto compiled = std::make_shared<const CompiledExpression>(compileRpn(toRpn(tokenize(text, allowCalls))));
  if (cache.size() >= kCacheCapacity) cache.clear();
  cache.insert(text, compiled);
  return compiled;
}

// Runs the steps over a value stack and returns the top, so values left below it are ignored: "1
// 2" gives 2. An operator or built-in short of operands ends the whole evaluation with 0.
Value evaluateCompiled(const CompiledExpression& expression, const VariableMap& vars,
                       const UserFunctions* functions, DivisionMode division) {
  std::vector<Value> stack;
  // Marks the texts that "+" has already joined in this expression: joining
  // goes on from there, so «a + " " + b» prints "5 3" as it reads, instead of
  // reading the joined "5 " back as the number 5 and adding.
  std::vector<char> joined;
  stack.reserve(expression.steps.size());
  joined.reserve(expression.steps.size());
  for (const Step& step : expression.steps) {
    // Every token leaves one fresh value on top; only a join marks it.
    bool topJoined = false;
    switch (step.kind) {
      case Step::Kind::call:
        stack.push_back(call(step, vars, functions, division));
        break;
      case Step::Kind::unaryMinus: {
        if (stack.empty()) return Value::integer(0);
        const Value v = orZero(toNum(stack.back(), vars));
        stack.back() = v.isInt() ? Value::integer(qv::wrapNeg(v.asInt())) : Value::real(-v.toDouble());
        // The negated value is no join, so its mark is cleared here; the stack kept its size, and
        // continue can skip the resizing at the loop's end.
        joined.back() = false;
        continue;
      }
      case Step::Kind::binary: {
        if (stack.size() < 2) return Value::integer(0);
        const Value b = std::move(stack.back());
        stack.pop_back();
        const Value a = std::move(stack.back());
        // After the pop, size() - 1 is the slot of a and size() that of b. Reading the latter is
        // valid because joined is not shrunk until the step ends.
        const bool joinedOperand = joined[stack.size() - 1] || joined[stack.size()];
        if (step.op == Op::add && joinedOperand) {
          stack.back() = Value::text(joinedText(valueText(a), valueText(b)));
        } else {
          stack.back() = binaryOperator(step.op, a, b, vars, division);
        }
        // Adding two numbers sets no mark, so 1 + 2 + 'a' adds first and then joins to "3a".
        topJoined = step.op == Op::add && stack.back().isText();
        break;
      }
      case Step::Kind::builtin: {
        const int arity = step.arity;
        if (static_cast<int>(stack.size()) < arity) return Value::integer(0);
        // The array bounds the arity: a built-in with more than three arguments would need it
        // enlarged.
        Value args[3];
        // The deepest operand goes to args[0], which keeps the arguments in written order.
        for (int k = 0; k < arity; ++k)
          args[k] = orZero(toNum(stack[stack.size() - static_cast<size_t>(arity) + static_cast<size_t>(k)], vars));
        stack.resize(stack.size() - static_cast<size_t>(arity));
        stack.push_back(applyBuiltin(step.lowerText, args));
        break;
      }
      case Step::Kind::word:
        if (const Value* v = resolveIdentifier(step.text, vars)) stack.push_back(*v);
        else stack.push_back(step.constant);
        break;
      case Step::Kind::constant:
        stack.push_back(step.constant);
        break;
    }
    // Drops the marks of consumed operands or adds a slot for a pushed value, keeping joined index
    // for index with the stack.
    joined.resize(stack.size());
    joined.back() = topJoined;
  }
  return stack.empty() ? Value::integer(0) : stack.back();
}

}  // namespace expr

Value evaluateExpression(const QString& text, const VariableMap& variables, const UserFunctions* userFunctions,
                         DivisionMode division) {
  // A converted program's texts follow its language.
  if (sourceDialectOf(division)) return evaluateSourceExpression(text, variables, userFunctions, division);
  // Lives until the evaluation returns, so calls nested in arguments add up to one depth.
  expr::NestingGuard guard;
  // Without functions "f(2)" is the word f followed by a parenthesised 2, and evaluates to 2.
  const bool calls = userFunctions && !userFunctions->isEmpty();
  const auto compiled = expr::compiledExpression(text, calls);
  return expr::evaluateCompiled(*compiled, variables, userFunctions, division);
}

// Plain prose needs a space inside it and none of the code characters: "Halo dunia" qualifies,
// "nilai" and "x > 1" do not.
bool isVerbatimOutputText(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  static const QString kCode = QStringLiteral("()+-*/%<>=[]{}'\"`");
  bool hasSpace = false;
  for (QChar c : t) {
    if (kCode.contains(c)) return false;
    if (c.isSpace()) hasSpace = true;
  }
  // Tested as pairs, so a single & or | may still appear in prose.
  if (t.contains(u"&&") || t.contains(u"||")) return false;
  return hasSpace;
}
