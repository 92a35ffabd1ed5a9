/*
 * Picks the prompt for a question and fills in its index placeholders in several
 * regular-expression passes. Each pass works on the result of the one before, and the catch-all
 * form comes last because it would also match the specific ones.
 */
#include "services/runners/stdin_prompt.h"

#include <QRegularExpression>
#include <functional>
#include <limits>

#include "services/core/ecma_regex.h"

namespace {

// Replaces every match of `re` in `text` by what `make` builds from it.
QString replaceEach(const QString& text, const QRegularExpression& re,
                    const std::function<QString(const QRegularExpressionMatch&)>& make) {
  QString out;
  qsizetype last = 0;
  auto it = re.globalMatch(text);
  if (!it.hasNext()) return text;
  while (it.hasNext()) {
    const auto m = it.next();
    out += QStringView(text).mid(last, m.capturedStart() - last);
    out += make(m);
    last = m.capturedEnd();
  }
  out += QStringView(text).mid(last);
  return out;
}

// i plus or minus N. N may be any length of digits; a value that does not fit
// in 64 bits saturates rather than wrapping.
QString offsetIndex(qint64 i, const QString& digits, bool plus) {
  bool ok = false;
  const qint64 n = digits.toLongLong(&ok);
  qint64 result = 0;
  // Digits too long for 64 bits and an overflowing sum or difference end alike: the largest value
  // for plus, the smallest for minus.
  if (!ok || (plus ? __builtin_add_overflow(i, n, &result) : __builtin_sub_overflow(i, n, &result)))
    result = plus ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  return QString::number(result);
}

}  // namespace

QString resolveStdinPrompt(const QStringList& prompts, qint64 index) {
  if (prompts.isEmpty()) return QStringLiteral("Input");
  const qint64 i = index < 0 ? 0 : index;
  // Past the end the last prompt repeats, but i keeps its value: with two prompts and index 5,
  // "${i + 1}" still gives 6.
  QString text = i < prompts.size() ? prompts.at(i) : prompts.last();

  static const QRegularExpression plusForm = ecmaRegex(QStringLiteral(R"(\$\{i\s*\+\s*(\d+)\})"));
  static const QRegularExpression minusForm = ecmaRegex(QStringLiteral(R"(\$\{i\s*-\s*(\d+)\})"));
  static const QRegularExpression braceForm = ecmaRegex(QStringLiteral(R"(\$\{i\})"));
  // The lookahead leaves longer names alone: "$i" is replaced, "$index" is not.
  static const QRegularExpression dollarForm = ecmaRegex(QStringLiteral(R"(\$i(?![A-Za-z0-9_]))"));
  static const QRegularExpression anyBrace = ecmaRegex(QStringLiteral(R"(\$\{[^}]+\})"));

  const QString iText = QString::number(i);
  text = replaceEach(text, plusForm, [&](const auto& m) { return offsetIndex(i, m.captured(1), true); });
  text = replaceEach(text, minusForm, [&](const auto& m) { return offsetIndex(i, m.captured(1), false); });
  text = replaceEach(text, braceForm, [&](const auto&) { return iText; });
  text = replaceEach(text, dollarForm, [&](const auto&) { return iText; });
  if (!text.contains(QStringLiteral("${"))) return text;
  // Whatever stands in the remaining braces is shown as i + 1, so "${n}" at index 0 becomes 1.
  const QString next = offsetIndex(i, QStringLiteral("1"), true);
  return replaceEach(text, anyBrace, [&](const auto&) { return next; });
}
