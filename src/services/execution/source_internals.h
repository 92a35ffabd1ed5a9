#pragma once
// The parts of the evaluation of converted programs' texts
// (source_expression.h), shared by its files. Not for other callers.
//
//   source_syntax.cpp      a tokeniser and a precedence parser for each
//                          language family, giving a small tree
//   source_expression.cpp  the evaluation of the tree, with the operators
//   source_builtins.cpp    the built-in functions of each language
//   source_statements.cpp  statements and declared types
//
// Precedence, loosest first:
//   C, C++, Dart   ?:   ||   &&   == !=   < <= > >=   + -   * / % ~/   unary - + ! (type)
//   Python         x if c else y   or   and   not   comparisons (chained)   + -   * / // %
//                  unary - +   **
//   Pascal         or   and   not   = <> < <= > >=   + -   * / div mod   unary - +
// (Pascal binds "and" and "or" tighter than comparisons; a program the
// compiler accepts writes its comparisons in brackets, and the converter's
// own texts join comparisons with "or", so both read alike here.)

#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "services/execution/source_expression.h"
#include "services/execution/value.h"

namespace srcx {

struct Expr {
  enum class Kind {
    constant,  // value
    variable,  // name
    negate,    // kids[0]
    plus,      // kids[0] (unary +)
    logicalNot,
    binary,    // op: + - * / % // ~/ **
    logicalAnd,
    logicalOr,
    compare,   // kids: operands; ops: the operators between them (a chain in Python)
    ternary,   // kids: condition, then, else
    call,      // name (as written, "math.sqrt" for a module's function); kids: arguments
    cast,      // name: the C type; kids[0]
  };
  Kind kind = Kind::constant;
  Value value;
  QString name;
  QString op;
  std::vector<QString> ops;
  std::vector<std::unique_ptr<Expr>> kids;
  // C's 'x': a number that reads as a character (cout prints it as one).
  bool charLiteral = false;
};

// What the text cannot be read as: the message names the construct.
class SyntaxError : public std::runtime_error {
 public:
  explicit SyntaxError(const QString& message) : std::runtime_error(message.toStdString()), text(message) {}
  QString message() const { return text; }

 private:
  QString text;
};

// ---- source_syntax.cpp ----------------------------------------------------
// The tree of a whole text; raises SyntaxError.
std::unique_ptr<Expr> parseSourceExpression(const QString& text, SourceDialect dialect);

// ---- source_builtins.cpp --------------------------------------------------
// The value of the dialect's built-in function `name` (as written: "len",
// "math.floor", Pascal's in any letter case), or none when the dialect has no
// such function the run can compute. Raises EvalError for arguments the
// function does not take.
std::optional<Value> callSourceBuiltin(const QString& name, const std::vector<Value>& args, SourceDialect dialect);
// Whether the dialect has that built-in function for that many arguments.
bool isSourceBuiltin(const QString& name, int argumentCount, SourceDialect dialect);
// Constants named without a call: C's M_PI, Python's math.pi, Pascal's pi.
std::optional<Value> sourceConstant(const QString& name, SourceDialect dialect);

// ---- source_expression.cpp ------------------------------------------------
// An operand of arithmetic as a number: integers and reals as they are, a
// boolean as 0 or 1 where the language counts it so (C, Python); anything
// else raises EvalError naming `what`.
Value sourceNumber(const Value& value, SourceDialect dialect, const QString& what);
// Python's integers have no bound: a result beyond 64 bits stops the run.
[[noreturn]] void integerTooLarge();

}  // namespace srcx
