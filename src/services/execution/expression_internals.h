#pragma once
// The stages of the expression language, shared by the condition language and
// the interpreter of user-function bodies. Not for other callers.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "services/execution/user_function.h"
#include "services/execution/value.h"

namespace expr {

// ---- expression_lexer.cpp ----------------------------------------------
// Tokens are texts: words, quoted literals (quotes kept), "~/", "//", the
// unary minus "u-", call tokens "CALL:name(args)" and single characters.
QStringList tokenize(const QString& text, bool allowCalls);
// Shunting-yard conversion to postfix order.
QStringList toRpn(const QStringList& tokens);
int prec(const QString& op);
// Index of the ")" matching the "(" at `index`, or -1.
int matchCallParen(const QString& text, int index);
// Arguments split at top-level commas; an empty last piece is dropped.
QStringList splitArgs(const QString& text);
bool isIdentifier(const QString& text);  // ^[A-Za-z_][A-Za-z0-9_]*$
bool isWordChar(QChar c);                // A-Z a-z 0-9 _

// ---- builtin_functions.cpp ---------------------------------------------
// The 27 built-in functions, by lower-case name.
bool isBuiltinFunction(const QString& token);
int builtinArity(const QString& lowerName);
// Arguments already read as numbers (no value counts as 0).
Value applyBuiltin(const QString& lowerName, const Value* args);

// ---- expression_coercion.cpp -------------------------------------------
// Number reading with variable lookup and the digit-pattern fallback; none
// when nothing numeric is found.
std::optional<Value> toNum(const Value& value, const VariableMap& variables);
// Truth words of many languages; none when the text is no truth word.
std::optional<bool> toBool(const Value& value);
bool isPlainNumber(const Value& value, const VariableMap& variables);
// The fuzzy identifier lookup: exact, lower case, whole word, anywhere.
const Value* resolveIdentifier(const QString& token, const VariableMap& variables);
// Enclosing ' or " removed and escapes decoded; other texts unchanged.
bool isQuoted(const QString& text);
QString stripQuotes(const QString& text);
// Whether `haystack` holds `needle` with a word boundary before and after it
// (regular-expression \b semantics over ASCII word characters), scanned by
// hand so user text never becomes a pattern.
bool containsWholeWord(const QString& haystack, const QString& needle);

// ---- expression_evaluator.cpp ------------------------------------------
// The postfix tokens decided once: literals read, operators and built-ins
// looked up, call arguments split. Only words that may name a variable are
// looked up when the expression runs, since the variables change.
enum class Op : unsigned char { add, sub, mul, div, mod, truncDiv, floorDiv };
struct Step {
  enum class Kind : unsigned char { constant, word, unaryMinus, binary, builtin, call };
  Kind kind = Kind::constant;
  Op op = Op::add;  // binary
  int arity = 0;    // builtin
  Value constant;   // constant; for a word that names no variable, its value
  QString text;     // word: the token; call: the function's name
  QString lowerText;  // builtin and call: the name in lower case
  QStringList args;   // call: the argument texts
};
struct CompiledExpression {
  std::vector<Step> steps;
};
CompiledExpression compileRpn(const QStringList& rpn);
// The compiled form of a text, kept per thread by the text (and whether call
// tokens are formed), so a node evaluated again and again is read once.
std::shared_ptr<const CompiledExpression> compiledExpression(const QString& text, bool allowCalls);
Value evaluateCompiled(const CompiledExpression& expression, const VariableMap& variables,
                       const UserFunctions* userFunctions, DivisionMode division);
// An integer from a rounded real; raises EvalError for NaN, infinities and
// values beyond 64 bits.
std::int64_t roundedToInt(double rounded, double original);

// Bounds the nesting of evaluations (calls inside calls, parentheses inside
// conditions) so that no text can exhaust the stack.
class NestingGuard {
 public:
  NestingGuard();
  ~NestingGuard();
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

}  // namespace expr
