/*
 * Recognises assignment-like statements by their text and turns the compound ones into expression
 * text for the evaluator. A matcher gives nullopt when the text is not its form, so a caller can
 * try one after another. Nothing here writes a variable: the caller evaluates the result and
 * stores it under the returned name. The regex patterns begin at the first character, so a
 * statement with leading blanks matches none of them.
 */
#include "services/execution/statement_forms.h"

#include <QRegularExpression>

#include "services/core/numbers.h"
#include "services/core/text_scan.h"
#include "services/execution/expression_evaluator.h"

namespace stmt {

std::optional<IncDec> matchIncDec(const QString& statement) {
  static const QRegularExpression re(
      QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*)\s*(\+\+|--)$|^(\+\+|--)\s*([A-Za-z_][A-Za-z0-9_]*)$)"));
  const auto m = re.match(statement);
  if (!m.hasMatch()) return std::nullopt;
  // Only one alternative takes part in a match, so an empty group 1 means the prefix form: "--i"
  // has its name in group 4.
  const QString name = m.captured(1).isEmpty() ? m.captured(4) : m.captured(1);
  return IncDec{name, statement.contains(u"++")};
}

std::optional<Compound> matchCompound(const QString& statement) {
  static const QRegularExpression re(
      QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*)\s*(\+=|-=|\*=|/=|%=)\s*(.+)$)"),
      QRegularExpression::DotMatchesEverythingOption);
  const auto m = re.match(statement);
  if (!m.hasMatch()) return std::nullopt;
  return Compound{m.captured(1), m.captured(2).at(0), m.captured(3).trimmed()};
}

QString compoundExpression(const Compound& c) {
  // The parentheses keep the right side whole: with x = 2 and y = 3, "x *= y + 1" gives 8, not 7.
  return QStringLiteral("(") + c.name + QStringLiteral(") ") + c.op + QStringLiteral(" (") + c.right +
         QStringLiteral(")");
}

namespace {

bool isWordCharAt(const QString& s, qsizetype i) {
  // Positions outside the text count as no word character, so a word at either end of it still has
  // a boundary.
  if (i < 0 || i >= s.size()) return false;
  const QChar c = s[i];
  return c == u'_' || (c.unicode() < 128 && c.isLetterOrNumber());
}

bool wordAt(const QString& s, qsizetype i, QLatin1StringView word) {
  return QStringView(s).mid(i).startsWith(word) && !isWordCharAt(s, i - 1) && !isWordCharAt(s, i + word.size());
}

// Whether the text, outside quotes, holds a comparison or a logical operator.
bool holdsCondition(const QString& s) {
  const QString lower = s.trimmed().toLower();
  if (lower == u"true" || lower == u"false") return true;
  qv::TextScanner scan(s, {.opens = u"", .closes = u""});
  while (scan.next()) {
    const qsizetype i = scan.pos();
    const QChar c = scan.ch();
    const QChar next = qv::charAt(s, i + 1);
    // Tested before the single characters below, which would take its "=" or ">" for a comparison.
    if (c == u'=' && next == u'>') {  // Dart's arrow
      scan.skipTo(i + 2);
      continue;
    }
    if (c == u'<' || c == u'>') return true;
    if (c == u'=') return true;  // "==", or Pascal's "=" of a converted "ok := a = b"
    if (c == u'!') return true;  // "!=" or a negation
    // Both characters must be doubled; a single "&" or "|", as in "x = a & 1", makes no condition.
    if ((c == u'&' && next == u'&') || (c == u'|' && next == u'|')) return true;
    if (wordAt(s, i, QLatin1StringView("and")) || wordAt(s, i, QLatin1StringView("or")) ||
        wordAt(s, i, QLatin1StringView("not")))
      return true;
  }
  return false;
}

}  // namespace

std::optional<ConditionAssignment> matchConditionAssignment(const QString& statement) {
  // The lookahead turns away "a == b" and "a => b", which assign nothing.
  static const QRegularExpression re(QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*)\s*=(?![=>])\s*(.+)$)"),
                                     QRegularExpression::DotMatchesEverythingOption);
  const auto m = re.match(statement);
  if (!m.hasMatch()) return std::nullopt;
  const QString right = m.captured(2).trimmed();
  if (!holdsCondition(right)) return std::nullopt;
  return ConditionAssignment{m.captured(1), right};
}

std::optional<Compound> matchFloorDivAssignment(const QString& statement) {
  static const QRegularExpression re(QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*)\s*//=\s*(.+)$)"),
                                     QRegularExpression::DotMatchesEverythingOption);
  const auto m = re.match(statement);
  if (!m.hasMatch()) return std::nullopt;
  // The operator is only a filler here: floorDivExpression ignores it, while compoundExpression
  // would build an ordinary division from it.
  return Compound{m.captured(1), u'/', m.captured(2).trimmed()};
}

QString floorDivExpression(const Compound& c) {
  return QStringLiteral("(") + c.name + QStringLiteral(") // (") + c.right + QStringLiteral(")");
}

bool isPlainAssignment(const QString& s) {
  // "x += 1" passes as well, so execSimple tries matchCompound first and then checks that the text
  // left of "=" is an identifier.
  return s.contains(u'=') && !s.contains(u"==") && !s.contains(u"!=") && !s.contains(u"<=") &&
         !s.contains(u">=") && !s.contains(u"=>");
}

Value steppedValue(const QString& name, bool increment, const VariableMap& variables,
                   const UserFunctions* userFunctions, DivisionMode division) {
  Value current = evaluateExpression(name, variables, userFunctions, division);
  if (!current.isNumber()) {
    const QString text = current.isNull() ? QString() : valueText(current);
    current = readNumberText(text.trimmed());
    if (current.isNull()) current = Value::integer(0);
  }
  const std::int64_t step = increment ? 1 : -1;
  // An integer stays an integer; wrapAdd is used because plain signed addition past the int64
  // range is undefined.
  if (current.isInt()) return Value::integer(qv::wrapAdd(current.asInt(), step));
  // A real keeps its fraction: 2.5 steps up to 3.5.
  return Value::real(current.asReal() + static_cast<double>(step));
}

}  // namespace stmt
