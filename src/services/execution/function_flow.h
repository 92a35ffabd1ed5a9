#pragma once
// Runs the body of a converted function given as a chart (FunctionFlow):
// process and preparation statements, decisions and switch-like decisions,
// loops made of edges, output, and return nodes. Output written by the body
// goes to the FunctionOutputScope of the run that made the call, which writes
// it before the calling node's own output.

#include <QList>
#include <QString>
#include <optional>

#include "services/execution/source_expression.h"
#include "services/execution/source_output.h"
#include "services/execution/user_function.h"
#include "services/execution/value.h"

// Runs the body on `locals` (the call's variables, parameters bound) and
// gives its return value: the first return node's, else the result variable's,
// else none. Raises EvalError for input inside a function and for a loop that
// does not end.
Value runFunctionFlow(const FunctionFlow& flow, VariableMap& locals, const UserFunctions* userFunctions,
                      DivisionMode division);

// The functions a converted chart carries in the metadata of its function
// nodes ("function", "params", "paramTypes", "returns", "body", "flow").
UserFunctions userFunctionsFromNodes(const QList<FlowNode>& nodes);

// A value converted to a declared type of C, C++, Java, Pascal or Dart:
// integers become reals for floating types, reals are cut toward zero for
// integer types; other types and values pass unchanged.
Value convertToDeclaredType(const Value& value, const QString& type);

// An input answer for a variable of a declared type: "char" takes the first
// character, "string" and Python's "str" keep the text, others read a number
// converted to the type.
Value inputValueForType(const QString& answer, const QString& type);

// The same for a converted program, as its language reads input: C's char
// is the code of the first character typed; a number type takes a number
// only (anything else stops the run, as the program would fail or misread);
// a value without a declared type reads as the chart's input does.
Value sourceInputValue(const QString& answer, const QString& type, SourceDialect dialect);

// A node of a converted chart that carries a warning (what its program does
// there, the chart cannot express): the line that stops a run at it, naming
// the node; none for any other node.
std::optional<QString> unsupportedNodeError(const FlowNode& node);
// An error raised while a node of a converted chart ran, naming the node.
QString nodeError(const FlowNode& node, const QString& message);

struct FunctionOutput {
  QString text;
  QString end;
};

// While it lives, output of functions called on this thread is collected
// here, formatted as `language` prints (the chart's own way without one).
class FunctionOutputScope {
 public:
  explicit FunctionOutputScope(std::optional<SourceLanguage> language);
  ~FunctionOutputScope();
  FunctionOutputScope(const FunctionOutputScope&) = delete;
  FunctionOutputScope& operator=(const FunctionOutputScope&) = delete;

  // The output collected so far, in order; the scope is emptied.
  QList<FunctionOutput> take();
  bool isEmpty() const { return pieces.isEmpty(); }

  // The innermost scope of this thread, or none.
  static FunctionOutputScope* current();
  void write(FunctionOutput piece) { pieces.append(std::move(piece)); }
  std::optional<SourceLanguage> language;

 private:
  QList<FunctionOutput> pieces;
  FunctionOutputScope* outer;
};

// The text and line end of an output node: by its recorded format when the
// chart names a source language, else the value of its text.
FunctionOutput outputNodeText(const FlowNode& node, const QString& text, bool verbatim, const VariableMap& variables,
                              const UserFunctions* userFunctions, DivisionMode division,
                              std::optional<SourceLanguage> language);
