#pragma once
// The expression language of flowchart nodes: a small, forgiving language that
// never rejects a text for its syntax. Unknown words stand for themselves,
// stray symbols are operands, a missing operand makes the whole value 0 and
// division by zero gives NaN. Only rounding NaN or an infinity (or a value
// beyond 64 bits) to an integer, and errors inside user functions, raise an
// EvalError.
//
//   evaluateExpression("7 / 2", {})                            -> 3
//   evaluateExpression("7 / 2", {}, nullptr, pythonStyle)       -> 3.5
//   evaluateExpression("'Nilai: ' + x", {x: 5.0})              -> "Nilai: 5.0"
//   evaluateExpression("x + 1", {})                            -> "x1"
//
// Three stages, each in its own file: tokens and postfix order
// (expression_lexer), reading values as numbers and truth values
// (expression_coercion), and the stack evaluation with the operators and the
// built-in functions (expression_evaluator, builtin_functions).

#include <QString>
#include <optional>

#include "services/execution/user_function.h"
#include "services/execution/value.h"

// Evaluates a text against the variables (only read). Call tokens for user
// functions are formed only when userFunctions is non-empty.
Value evaluateExpression(const QString& text, const VariableMap& variables,
                         const UserFunctions* userFunctions = nullptr,
                         DivisionMode division = DivisionMode::cStyle);

// Whether an output node prints its text unchanged ("Halo dunia") instead of
// evaluating it ("nilai", "x+1", "'Luas: ' + luas").
bool isVerbatimOutputText(const QString& text);

// Decodes \n \t \r \0 \b \f \\ \' \" \$ and \uXXXX; anything else stays.
QString decodeStringEscapes(const QString& text);

// The language's number syntax: an integer if possible (decimal or 0x hex,
// within 64 bits), else a real ("2.5", ".5", "1e3", "NaN", "Infinity");
// surrounding whitespace ignored. No value when the text is no number.
Value readNumberText(const QString& text);
