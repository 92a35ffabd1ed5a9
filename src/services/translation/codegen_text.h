#pragma once
// Pure text helpers of the code generator: the text classes of node contents,
// quoting, operator and statement mapping, declared types, case values.
// None of them looks at the chart; the generator composes them.

#include "services/translation/target_lang.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace codegen {

// What a value or an expression holds, as far as the text tells.
enum class ValueKind { unknown, integer, real, text, boolean };

// The blanks "\s" stands for in a pattern.
inline bool isRegexBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

bool isGenericNodeLabel(const QString& text);
bool isSimpleIdentifier(const QString& text);     // ^[A-Za-z_][A-Za-z0-9_]*$ on the trimmed text
bool isNumberLiteral(const QString& text);        // ^-?\d+(\.\d+)?$ on the trimmed text
bool isStringLiteral(const QString& text);        // quoted at both ends, at least two characters
// First identifier of the text, or "input".
QString sanitizeVarName(const QString& text);
// The inside of a whole-text print(...) call, else the text unchanged.
QString stripPrintCall(const QString& text);
QString escapeForDoubleQuote(const QString& text);
QString escapeForSingleQuote(const QString& text);

// Rewrites every quoted literal in double quotes.
QString convertStringQuotes(const QString& text);
// Applies f to every run of text outside quoted literals.
QString rewriteCodeOutsideQuotes(const QString& text, const std::function<QString(const QString&)>& f);
// The operator words of the language, on a run outside quotes.
QString mapOperators(const QString& run, TargetLang lang);
// Names the language spells differently: math functions and pi, PHP's "$",
// Python's True/False. Applied to runs outside quotes.
QString mapNames(const QString& run, TargetLang lang);
// An expression in the target language (empty gives "false").
QString mapExpr(const QString& text, TargetLang lang);
// A condition as learners write it ("and", "or", "not", "mod", "<>", a single
// "=") brought to C notation, then mapped like an expression.
QString mapCondition(const QString& text, TargetLang lang);
// A statement in the language's form (";" added, Pascal ":=").
QString mapStatement(const QString& statement, TargetLang lang);
// The declared type of a first assignment of this value.
QString inferType(const QString& value, TargetLang lang);

// Operands of the top-level "+" signs, trimmed, empty ones kept.
QStringList splitConcatOperands(const QString& expression);
// A case value: a number in its shortest form, else a quoted text.
QString literalFor(const QString& label, TargetLang lang, bool forceString);
// The equality test of one arm of a multi-way chain.
QString emitEquals(TargetLang lang, bool forceString, const QString& label, const QString& var);

// Whole-number "/" and "%" as a run of the chart does them (see
// codegen_arith.cpp): markWholeArithmetic marks, in a chart expression, each
// "/" whose operands wholeOperands calls whole numbers and each "%" that is
// not compared with 0 and whose operands realOperands does not call reals;
// writeArithmeticMarks writes the marks of the mapped text in the language's
// forms. Texts without "/" or "%" come back as they are.
bool mayNeedArithForms(const QString& text);
QString markWholeArithmetic(const QString& text, TargetLang lang,
                            const std::function<bool(const QString&, const QString&)>& wholeOperands,
                            const std::function<bool(const QString&, const QString&)>& realOperands);
QString writeArithmeticMarks(const QString& mapped, TargetLang lang);
// A condition as learners write it brought to C notation ("and" to "&&",
// "<>" to "!=", a single "=" to "=="), not yet mapped to a language.
QString conditionInCNotation(const QString& text);

// The kind a type the learner wrote stands for ("int", "double", ...).
ValueKind kindOfWrittenType(const QString& type);
// The type the learner wrote in front of a declaration, if any.
QString writtenTypeOf(const QString& statement);
// "name = value" (a trailing ";" left out): the name and the value.
struct Assignment {
  bool matched = false;
  QString name;
  QString value;
};
Assignment assignmentIn(const QString& statement);

// Does the label read as a number (integer, hexadecimal, decimal fraction)?
bool labelIsNumber(const QString& label);

// Identifiers outside quotes, in order of appearance (names followed by "("
// are left out).
QStringList identifiersIn(const QString& text);

}  // namespace codegen
