#pragma once
// Text stages of the code-to-flowchart converter. The converter does not parse
// any one language: it brings C, C++, Python, Pascal or Dart into one loose
// brace-and-semicolon form through text rewrites, then cuts that form into a
// flat token list. Every stage is a pure function of its text; the only effect
// outside is the registration of function definitions through a callback.
//
//   normalize       comments and preprocessor lines out
//   pascalize       Pascal into the brace form (code_to_flowchart_pascal.cpp)
//   switchToIf      switch statements into if/else-if/else chains
//   pythonize       indentation blocks into braces
//   tokenize        the brace form into tokens (code_to_flowchart_tokenize.cpp)
//
// Output and input expressions (print, printf, scanf) are built by the
// functions at the end (code_to_flowchart_exprs.cpp).

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "models/flow_node.h"

namespace c2f {

enum class TokenType { control, brace, semicolon, function, variable, statement };

struct Token {
  TokenType kind = TokenType::statement;
  QString text;
  std::optional<QString> detail;
  // What of the source this token stands for the chart cannot express (a
  // for loop over a list's items, text the stages skipped): its node keeps
  // the warning, and a run stops there.
  std::optional<QString> warning = std::nullopt;
};

// What a definition gives to chart its body: its header with C-style types
// ("real luas(real p, integer l)" for Pascal) and its body in the brace form.
struct FunctionSource {
  QString typedHeader;  // a parameter passed by reference has "&" in its type
  QString body;
  // Variables declared outside the body's statements (Pascal's var section).
  QStringList locals = {};
};

// Called for every function definition found: the header ("int f(int a)",
// "def g(x)", or a Pascal header reduced to "name(a, b)"), its body text as
// statement lines read it, and its source for charting.
using RegisterFn =
    std::function<void(const QString& header, const QString& body, const FunctionSource& source)>;
// Whether the program defines a function of this name (calls of it are kept
// in output expressions).
using KnownFn = std::function<bool(const QString& name)>;

// Something the stages could not convert properly; the text was kept as a
// plain statement. Shown to the caller so a chart is never silently short.
using WarnFn = std::function<void(const QString& message)>;

// ---- scanning helpers -----------------------------------------------------
bool startsWithWord(const QString& text, int a, const QString& word);
int matchParen(const QString& text, int a);
int matchBrace(const QString& text, int a);
bool isTypeStart(QChar c);
QStringList splitTopLevelArgs(const QString& text);

// ---- rewriting --------------------------------------------------------------
QString normalize(const QString& text);
QString switchToIf(const QString& text);
QString switchBodyToIf(const QString& expression, const QString& body);
QString pythonize(const QString& text);
// "a ** b" as "pow(a, b)", the built-in the chart language has for it.
QString rewritePowerOperators(const QString& text);
// Brace-less bodies of if, else, while and for in C, C++ and Dart get
// braces: "if (n % i == 0) return 0;" as "if (n % i == 0) { return 0; }".
QString braceSingleStatements(const QString& text);
// C casts of a value to a real or an integer: "(double) a" as "(a * 1.0)",
// "(int) x" as "trunc(x)".
QString rewriteCasts(const QString& text);

// ---- tokenising -------------------------------------------------------------
QList<Token> tokenize(const QString& text, const RegisterFn& registerFunction,
                      const WarnFn& warn = {});
QString functionLabel(const QString& header);

// ---- function registry helpers ----------------------------------------------
struct FunctionDefinition {
  QString name;
  QStringList params;
  QStringList body;
};
// The name, parameter names and body lines of a definition, or none when the
// header holds no "name(...)".
std::optional<FunctionDefinition> parseFunctionDefinition(const QString& header,
                                                          const QString& body);
QStringList splitFunctionBody(const QString& body);
QStringList normalizeFunctionStmts(const QStringList& lines);

// ---- Pascal -----------------------------------------------------------------
bool looksLikePascal(const QString& text);
QString pascalPreprocessOperators(const QString& text);
QString pascalize(const QString& text, const RegisterFn& registerFunction);
QString pascalWritelnArg(const QString& argument);
QString stripPascalParamTypes(const QString& params);
// isFunction: a function (its result is kept in a variable named like it and
// returned at exit and at the end); false for a procedure.
QString pascalFunctionBody(const QString& body, const QString& name, bool isFunction = true);
// Header and body of a routine as registered ("name(a, b)" and the body
// rewritten into statement lines); none when the header has no name.
void registerPascalFunction(const QString& header, const QString& body,
                            const RegisterFn& registerFunction);
// The declared types of variables ("a, b: integer;"), lower-cased, by name.
QHash<QString, QString> pascalDeclaredTypes(const QString& text);
// A routine header with C-style types: "function luas(p, l: real): real"
// gives "real luas(real p, real l)".
QString pascalTypedHeader(const QString& header);

// ---- how outputs print (code_to_flowchart_output.cpp) -------------------------
// A printf-style format (see services/execution/source_output.h), the
// argument expressions, the text after the output, and what of the statement
// the run cannot reproduce (empty when nothing).
struct OutputSpec {
  QString format;
  QStringList args;
  QString end;
  QString warning;
};
// The state of cout that outlives a statement (fixed, setprecision).
struct StreamState {
  bool fixed = false;
  int precision = -1;
};
// How an output's argument expressions are kept: as the program wrote them,
// for runs that evaluate them as its language does; otherwise in the chart
// language, calls of functions the program does not define reduced to their
// first argument (replaceCalls).
struct OutputArgs {
  KnownFn known;
  bool asWritten = false;
  // cout: whether an item is a character, printed as one rather than as its
  // code (C and C++ characters are numbers to a run).
  std::function<bool(const QString&)> isChar = {};
};
OutputSpec printfOutputSpec(const QString& call, const OutputArgs& args);
// A print call's arguments; pascal: writeln's (no separator, "x:8:2").
OutputSpec printOutputSpec(const QString& arguments, bool pascal, const OutputArgs& args);
OutputSpec coutOutputSpec(const QString& statement, StreamState& state, const OutputArgs& args);
FlowMetadata outputMetadata(const OutputSpec& spec);
// The parts of an expression joined by top-level "+".
QStringList splitTopLevelPlus(const QString& expression);

// ---- output and input expressions -------------------------------------------
QString printfToExpr(const QString& call, const KnownFn& known);
QString pyPrintToExpr(const QString& arguments, const KnownFn& known);
QString pyArgToExpr(const QString& argument);
// The end= text of a print call's arguments ("" for end=''), or none when the
// call ends its line as usual.
std::optional<QString> pyPrintEnd(const QString& arguments);
// The prompt argument of the input call in a "pyinput" token's detail, or
// the empty text.
QString inputPromptArgument(const QString& detail);
QString interpolateDartString(const QString& text);
QString interpolateFString(const QString& body);
QString replaceCalls(const QString& expression, const KnownFn& known);
QString scanfVarName(const QString& detail);
// The argument in parentheses when a top-level "+" or "-" would otherwise
// join with the parts around it.
QString groupedArgument(const QString& argument);
// A C++ stream output statement ("cout << a << endl") as an expression.
QString coutToExpr(const QString& statement, const KnownFn& known);
// The items of a stream statement between its top-level "<<", trimmed, the
// stream itself left out: "cout << a << endl" gives "a", "endl".
QStringList streamItems(const QString& statement);

}  // namespace c2f
