/*
 * Cuts node texts into single statements and reads typed answers as values. One declaration
 * pattern serves both splitting and stripping: the splitter uses it to repeat a type before later
 * assignments, so that each of them can be stripped on its own afterwards. Answers go another way:
 * they are unquoted, lose their closing punctuation, and are then tried as a number, as a yes/no
 * word and last as text.
 */
#include "services/execution/prep_statement_parser.h"

#include <QRegularExpression>

#include "services/core/text_scan.h"
#include "services/execution/expression_evaluator.h"

namespace {

// An optional final/const/late/var, a type word, a name, "=".
const QRegularExpression& declarationPattern() {
  // Capture 1 is the type and capture 2 the name; the match ends just after the "=".
  static const QRegularExpression re(
      QStringLiteral(R"(^(?:(?:final|const|late|var)\s+)?([A-Za-z_][A-Za-z0-9_<>\[\]?]*)\s+([A-Za-z_][A-Za-z0-9_]*)\s*=)"),
      QRegularExpression::UseUnicodePropertiesOption);
  return re;
}

// Pieces at commas outside quotes and at bracket depth exactly 0. The depth may
// go negative on a stray closing bracket; no later comma is then top-level.
QStringList splitTopLevelCommas(const QString& segment) {
  return qv::splitTopLevel(segment, u',', {.allowNegativeDepth = true});
}

}  // namespace

QStringList splitPreparationStatements(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[;\\n\\r]+"));
  QStringList result;
  for (const QString& raw : text.split(separators)) {
    const QString segment = raw.trimmed();
    if (segment.isEmpty()) continue;
    const auto m = declarationPattern().match(segment);
    const QString type = m.hasMatch() ? m.captured(1) : QString();
    for (const QString& piece : splitTopLevelCommas(segment)) {
      // In "int a = 1, b = 2, c" the second piece becomes "int b = 2", while "c" has no "=" and
      // stays bare. A piece with a type of its own keeps it.
      if (!type.isEmpty() && !declarationPattern().match(piece).hasMatch() && piece.contains(u'='))
        result << type + u' ' + piece;
      else
        result << piece;
    }
  }
  return result;
}

StrippedDeclaration stripDeclaredType(const QString& statement) {
  const QString t = statement.trimmed();
  const auto m = declarationPattern().match(t);
  if (!m.hasMatch()) return {t, false};
  // For "double r=2" the match covers "double r=", so "r" + " =" + "2" gives "r =2".
  return {m.captured(2) + QStringLiteral(" =") + t.mid(m.capturedEnd(0)), isFloatingType(m.captured(1))};
}

bool isFloatingType(const QString& typeName) {
  const QString t = typeName.toLower();
  return t == u"double" || t == u"float" || t == u"real" || t == u"decimal";
}

Value parseFlowInputScalar(const QString& answer) {
  QString t = answer.trimmed();
  // The size test keeps a lone quote from counting as both the opening and the closing one.
  if (t.size() >= 2 && ((t.startsWith(u'\'') && t.endsWith(u'\'')) || (t.startsWith(u'"') && t.endsWith(u'"'))))
    t = decodeStringEscapes(t.mid(1, t.size() - 2).trimmed());
  // Trailing ; , : . and whitespace, as people end a typed answer.
  qsizetype end = t.size();
  // This runs after the unquoting, so punctuation inside the quotes goes too. An answer of nothing
  // but punctuation ends up as an empty text.
  while (end > 0) {
    const QChar c = t[end - 1];
    if (c == u';' || c == u',' || c == u':' || c == u'.' || c.isSpace()) --end;
    else break;
  }
  t.truncate(end);
  Value number = readNumberText(t);
  if (!number.isNull()) return number;
  const QString lower = t.toLower();
  if (lower == u"ya" || lower == u"true" || lower == u"yes" || lower == u"y") return Value::boolean(true);
  if (lower == u"tidak" || lower == u"false" || lower == u"no" || lower == u"n") return Value::boolean(false);
  return Value::text(t);
}
