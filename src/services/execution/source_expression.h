#pragma once
// Texts of a chart converted from a program, run as the program's language
// defines them. The converter records the language on the Start node; a run
// of such a chart takes its division rule from it (divisionModeFor) and, with
// that rule, evaluates its texts here instead of in the forgiving chart
// language (expression_evaluator.h):
//
//   - comparisons, logical operators and conditional expressions give values
//     ("return a > b", "printf("%d", a == b)", "x if c else y");
//   - literals and operators as the language has them: C's 'Q' is the number
//     81, Python's "5" stays a text, "**" of integers stays an integer, "//"
//     and "%" floor in Python and truncate in C and Pascal ("div", "mod");
//   - the language's built-in functions the run can compute (len, abs, round,
//     strlen, sqrt, pow, math.floor, ord, ...), with the language's rules
//     (Python's round halves to even, C's round returns a real);
//   - a variable is found by its exact name (any letter case in Pascal).
//
// A text the run cannot compute as the program would (list elements, methods,
// unknown functions, integers beyond 64 bits in Python, a variable read before
// it has a value, a division by zero) raises EvalError with a message that
// names it: a run stops there instead of printing a value the program never
// would.
//
//   evaluateSourceExpression("a // -b", {a: 17, b: 3}, nullptr, pythonSourceStyle) -> -6
//   evaluateSourceExpression("c + 1", {c: 81}, nullptr, cSourceStyle)              -> 82
//   evaluateSourceExpression("n % 2 == 0", {n: 4}, nullptr, cSourceStyle)          -> true

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "services/execution/user_function.h"
#include "services/execution/value.h"

// The language family whose rules apply; C and C++ share one.
enum class SourceDialect { c, python, pascal, dart };

// The dialect of a division rule that serves converted programs; none for
// the chart language's own rules.
std::optional<SourceDialect> sourceDialectOf(DivisionMode mode);

Value evaluateSourceExpression(const QString& text, const VariableMap& variables,
                               const UserFunctions* userFunctions, DivisionMode mode);
// The truth of the text's value as the language takes it in an if or a loop.
bool evaluateSourceCondition(const QString& text, const VariableMap& variables,
                             const UserFunctions* userFunctions, DivisionMode mode);
bool sourceTruth(const Value& value, SourceDialect dialect);

// One statement of a converted program: a declaration ("int a = 1, b"), an
// assignment (also "+=", "//=", Python's "a, b = b, a + b"), "i++" / "--i",
// or a call run for its effect. Values stored under a declared type take the
// type ("int" cuts a real, 32 bits in C; "double" makes a real); a
// declaration adds its names' type to `declaredTypes`. Anything else raises
// EvalError naming the statement.
void executeSourceStatement(const QString& statement, VariableMap& variables, const UserFunctions* userFunctions,
                            DivisionMode mode, QHash<QString, QString>* declaredTypes = nullptr);
// The statements of a node text: cut at ";" and line breaks outside quotes.
QStringList splitSourceStatements(const QString& text);

// What of a text a run could not compute, found without running it (for the
// converter, which marks the node): a message naming the construct, or none.
// `isUserFunction` tells the program's own functions; every other call must
// be a built-in function of the dialect.
std::optional<QString> sourceExpressionProblem(const QString& text, SourceDialect dialect,
                                               const std::function<bool(const QString&)>& isUserFunction);
std::optional<QString> sourceStatementProblem(const QString& statement, SourceDialect dialect,
                                              const std::function<bool(const QString&)>& isUserFunction);
// The names a statement declares and the names it assigns (for the
// converter, which marks a function's changes of variables that are not its
// own: a call works on a copy, so they would be lost).
struct SourceWrites {
  QStringList declared;
  QStringList assigned;
};
SourceWrites sourceStatementWrites(const QString& statement, SourceDialect dialect);

// A value stored under a declared type of the dialect's language: integers
// become reals for floating types; reals are cut toward zero and integers
// wrap to the type's width for integer types; C's char is its code and
// Pascal's char a text of one character; bool takes the value's truth.
Value convertToSourceType(const Value& value, const QString& type, SourceDialect dialect);
