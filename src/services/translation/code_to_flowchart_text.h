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

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace c2f {

enum class TokenType { control, brace, semicolon, function, variable, statement };

struct Token {
  TokenType kind = TokenType::statement;
  QString text;
  std::optional<QString> detail;
};

// Called for every function definition found: the header ("int f(int a)",
// "def g(x)", or a Pascal header reduced to "name(a, b)") and its body text.
using RegisterFn = std::function<void(const QString& header, const QString& body)>;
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

}  // namespace c2f
