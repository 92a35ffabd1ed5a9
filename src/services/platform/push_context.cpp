/*
 * Turns the loosely typed data map of a push message into a PushTapContext. Each value first
 * becomes text, so a number sent as text and one sent as an integer are read alike; a missing or
 * unusable entry leaves its field empty.
 */
#include "services/platform/push_context.h"

#include <QRegularExpression>

namespace {
// The value as text; reals keep their fraction ("12.0"), so they are no whole number.
QString valueText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return {};
  switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return QString::number(value.toDouble(), 'f', 1);
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
      return value.toString();
  }
}

std::optional<qint64> wholeNumber(const QVariant& value) {
  static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
  static const QRegularExpression hex(QStringLiteral("^([+-]?)0[xX]([0-9a-fA-F]+)$"));
  const QString text = valueText(value).trimmed();
  bool ok = false;
  // Only digits with an optional sign match, so "true", "12.0" and empty text end as none; digits
  // beyond the qint64 range also give none.
  if (decimal.match(text).hasMatch()) {
    const qint64 n = text.toLongLong(&ok);
    if (ok) return n;
    return std::nullopt;
  }
  if (auto m = hex.match(text); m.hasMatch()) {
    // The sign is captured apart from the digits: "-0x1F" reads 1F as 31 and returns -31.
    const qint64 n = m.captured(2).toLongLong(&ok, 16);
    if (ok) return m.captured(1) == QLatin1String("-") ? -n : n;
  }
  return std::nullopt;
}

std::optional<QString> trimmedText(const QVariant& value) {
  const QString text = valueText(value).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}
}  // namespace

PushTapContext pushTapContextFrom(const QVariantMap& data) {
  PushTapContext context;
  context.classId = wholeNumber(data.value(QStringLiteral("class_id")));
  context.phase = wholeNumber(data.value(QStringLiteral("phase")));
  context.className = trimmedText(data.value(QStringLiteral("class_name")));
  context.classCode = trimmedText(data.value(QStringLiteral("class_code")));
  return context;
}
