/*
 * Computes what the editor screen displays from plain arguments: texts, widths, colours, line
 * numbers and positions. No function keeps state between calls, so results can be recomputed
 * whenever the text or selection changes. Label and colour are read from one language table, and
 * the count texts share one builder.
 */
#include "services/editing/editor_view_rules.h"

#include <algorithm>

#include "services/editing/navigation.h"

namespace editor_view {

namespace {
struct LangRow {
  const char* key;
  const char* label;
  QRgb color;
};
constexpr LangRow kLanguages[] = {
    {"dart", "Dart", 0xFF0175C2},     {"html", "HTML", 0xFFE44D26},   {"javascript", "JavaScript", 0xFFF7DF1E},
    {"python", "Python", 0xFF4B8BBE}, {"java", "Java", 0xFFE76F00},   {"c", "C", 0xFF659AD2},
    {"cpp", "C++", 0xFFF34B7D},       {"pascal", "Pascal", 0xFF3B6EA5}};

// A key missing from the table gets the first row, so Dart must stay first to match the fallback
// of languageFor.
const LangRow& rowFor(const QString& language) {
  for (const LangRow& r : kLanguages)
    if (language == QLatin1String(r.key)) return r;
  return kLanguages[0];
}

// A count of 0 or less gives an empty text. With plural set, 1 gives "1 error" and 2 gives "2
// errors"; without it the word keeps one form.
QString counted(const QString& lead, int count, const QString& word, bool plural) {
  if (count <= 0) return {};
  return lead + QString::number(count) + u' ' + word + (plural && count != 1 ? QStringLiteral("s") : QString());
}
}  // namespace

QString languageLabel(const QString& language) { return QString::fromLatin1(rowFor(language).label); }
QColor languageColor(const QString& language) { return QColor::fromRgba(rowFor(language).color); }

int gutterWidthFor(bool showLineNumbers, bool anyLineLocked) {
  if (!showLineNumbers) return 0;
  return anyLineLocked ? lockedGutterWidth : gutterWidth;
}

QString cursorText(const QString& text, TextSelection selection, bool compact) {
  const CursorPos pos = cursorPos(text, selection);
  const int n = selection.isValid() ? selection.end() - selection.start() : 0;
  QString s = compact ? QStringLiteral("L%1:%2").arg(pos.line).arg(pos.col)
                      : QStringLiteral("Ln %1 : Col %2").arg(pos.line).arg(pos.col);
  if (n != 0) s += compact ? QStringLiteral(" (%1)").arg(n) : QStringLiteral(" (%1 selected)").arg(n);
  return s;
}

QString errorCountText(int count) { return counted(QStringLiteral("⚠ "), count, QStringLiteral("error"), true); }
QString warningCountText(int count) {
  return counted(QStringLiteral("⚑ "), count, QStringLiteral("warning"), true);
}
QString infoCountText(int count) { return counted(QStringLiteral("ℹ "), count, QStringLiteral("saran"), false); }

QSet<int> startLines(const QList<TextRange>& ranges, const QString& text) {
  QSet<int> lines;
  if (ranges.isEmpty()) return lines;
  // Sorted starts walk the text once.
  QList<int> starts;
  for (const TextRange& r : ranges) starts.append(std::clamp(r.start, 0, int(text.size())));
  std::sort(starts.begin(), starts.end());
  int line = 1;
  int pos = 0;
  for (int s : starts) {
    line += int(QStringView(text).mid(pos, s - pos).count(u'\n'));
    pos = s;
    lines.insert(line);
  }
  return lines;
}

QPointF popupPosition(double x, double y, double h, double width, double height) {
  double left = x + 4;
  if (left + popupWidth > width) left = std::max(4.0, width - (popupWidth + 4));
  double top = y + h + 4;
  // Without room below, the popup flips above the line: with y 500, h 20 and height 600, 524 + 260
  // passes 600, so top becomes 500 - 268 = 232.
  if (top + popupMaxHeight > height) top = std::max(4.0, y - (popupMaxHeight + 8));
  // The inner max keeps the upper bound at 4 or more in a very small editor, since std::clamp
  // needs a low bound no greater than the high one.
  left = std::clamp(left, 4.0, std::max(4.0, width - (popupWidth + 4)));
  top = std::clamp(top, 4.0, std::max(4.0, height - (popupMaxHeight + 4)));
  return {left, top};
}

SignatureText signatureText(const DartCallSig& sig) {
  SignatureText t;
  const QList<DartSymParam>& params = sig.decl.params;
  t.before = sig.decl.name + u'(';
  bool afterActive = false;
  for (int i = 0; i < params.size(); ++i) {
    const QString label = params[i].label();
    const QString sep = i > 0 ? QStringLiteral(", ") : QString();
    // An index past the last parameter matches nothing here, so all labels stay in before and
    // active is empty; index 2 of two parameters makes the counter "3/2".
    if (i == sig.activeParam) {
      t.before += sep;
      t.active = label;
      afterActive = true;
    } else if (afterActive) {
      t.after += sep + label;
    } else {
      t.before += sep + label;
    }
  }
  t.after += u')';
  t.counter = QStringLiteral("%1/%2").arg(sig.activeParam + 1).arg(std::max<qsizetype>(1, params.size()));
  return t;
}

}  // namespace editor_view
