#include "services/execution/statement_forms.h"

#include <QRegularExpression>

#include "services/core/numbers.h"
#include "services/execution/expression_evaluator.h"

namespace stmt {

std::optional<IncDec> matchIncDec(const QString& statement) {
  static const QRegularExpression re(
      QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*)\s*(\+\+|--)$|^(\+\+|--)\s*([A-Za-z_][A-Za-z0-9_]*)$)"));
  const auto m = re.match(statement);
  if (!m.hasMatch()) return std::nullopt;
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
  return QStringLiteral("(") + c.name + QStringLiteral(") ") + c.op + QStringLiteral(" (") + c.right +
         QStringLiteral(")");
}

bool isPlainAssignment(const QString& s) {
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
  if (current.isInt()) return Value::integer(qv::wrapAdd(current.asInt(), step));
  return Value::real(current.asReal() + static_cast<double>(step));
}

}  // namespace stmt
