/*
 * Paints a scaled-down picture of the text with a thumb marking the visible part, and splits
 * single lines into coloured spans. paint lays down the background and the lines, then asks
 * thumbRect for the thumb, which takes its position from scrollFraction. seekFraction goes the
 * other way, from a height in the minimap to a scroll fraction. tokenizeLine takes no part in the
 * painting here and keeps nothing between calls, so lines can be coloured in whatever order.
 */
#include "services/editing/minimap_state.h"

#include <QPainter>
#include <algorithm>

double MinimapState::scrollFraction() const {
  if (maxExtent <= 0) return 0;
  // An offset below 0 or beyond maxExtent still gives a fraction within the range, which keeps the
  // thumb inside the minimap.
  return std::clamp(offset / maxExtent, 0.0, 1.0);
}

namespace minimap {

QColor background(bool dark) { return QColor::fromRgba(dark ? 0xE6212629u : 0xE6F2F2F2u); }
QColor thumbFill(bool dark) { return QColor::fromRgba(dark ? 0x26FFFFFFu : 0x26000000u); }
QColor thumbOutline(bool dark) { return QColor::fromRgba(dark ? 0x59FFFFFFu : 0x59000000u); }

std::optional<QRectF> thumbRect(const MinimapPaintInput& in, QSizeF size) {
  const double content = std::max(in.lineCount * in.lineHeight, 1.0);
  if (in.state.viewport <= 0 || content <= in.state.viewport) return std::nullopt;
  const double h = size.height();
  // With 100 lines of 20 pixels, a viewport of 500 and a minimap 400 high, the thumb is 500 / 2000
  // * 400 = 100 high; at scroll fraction 0.5 its top is 0.5 * 300 = 150.
  const double th = in.state.viewport / content * h;
  const double top = in.state.scrollFraction() * (h - th);
  return QRectF(0, top, size.width(), th);
}

bool shouldRepaint(const MinimapPaintInput& now, const MinimapPaintInput& before) {
  return now.lines != before.lines || !(now.state == before.state) || now.scale != before.scale ||
         now.lineHeight != before.lineHeight || now.isDark != before.isDark ||
         now.padLeft != before.padLeft;
}

void paint(QPainter& p, QSizeF size, const MinimapPaintInput& in, int drawnLines,
           const std::function<void(QPainter&, int, double)>& drawLine) {
  p.fillRect(QRectF(QPointF(0, 0), size), background(in.isDark));
  p.save();
  // Set before the shift and the scale, so the clip is in minimap pixels; it cuts off lines that
  // run past the right edge.
  p.setClipRect(QRectF(in.padLeft, 0, std::max(0.0, size.width() - in.padLeft), size.height()));
  p.translate(in.padLeft, 0);
  p.scale(in.scale, in.scale);
  const int n = std::min(drawnLines, maxDrawnLines);
  for (int i = 0; i < n; ++i) drawLine(p, i, i * in.lineHeight);
  // Drops the clip, shift and scale, because thumbRect gives unscaled coordinates across the full
  // width, padding included.
  p.restore();
  if (const auto thumb = thumbRect(in, size)) {
    p.fillRect(*thumb, thumbFill(in.isDark));
    p.setPen(QPen(thumbOutline(in.isDark), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(*thumb);
  }
}

double seekFraction(double y, double height) {
  if (height <= 0) return 0;
  return std::clamp(y / height, 0.0, 1.0);
}

}  // namespace minimap

namespace minimap {

namespace {
bool isMinimapKeyword(QStringView w) {
  static const QStringList words = {
      "abstract", "as",       "assert",   "async",    "await",   "break",     "case",     "catch",
      "class",    "const",    "continue", "default",  "deferred", "do",       "dynamic",  "else",
      "enum",     "export",   "extends",  "extension", "external", "factory", "false",    "final",
      "finally",  "for",      "function", "get",      "if",      "implements", "import",  "in",
      "interface", "is",      "late",     "library",  "mixin",   "new",       "null",     "of",
      "on",       "operator", "part",     "required", "return",  "set",       "show",     "static",
      "super",    "switch",   "this",     "throw",    "true",    "try",       "typedef",  "var",
      "void",     "while",    "with",     "yield"};
  return words.contains(w);
}
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool isDigitChar(QChar c) { return c >= u'0' && c <= u'9'; }
bool isNumberChar(QChar c) {
  return isDigitChar(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u'x' || c == u'X' ||
         c == u'.' || c == u'_';
}
}  // namespace

QList<MinimapSpan> tokenizeLine(const QString& line, const MinimapColors& colors) {
  QList<MinimapSpan> out;
  const int n = int(line.size());
  int i = 0;
  int s = 0;
  // Emits the pending text from s up to i and moves s to i. Empty spans are skipped, and the spans
  // joined together give the line back.
  auto flush = [&](const QColor& c) {
    if (i > s) out.append({line.mid(s, i - s), c});
    s = i;
  };
  bool comment = false;
  while (i < n) {
    const QChar c = line[i];
    const QChar next = i + 1 < n ? line[i + 1] : QChar();
    if ((c == u'/' && next == u'/') || c == u'#') {
      comment = true;
      break;
    }
    if (c == u'/' && next == u'*') {
      flush(colors.plain);
      const int end = int(line.indexOf(QStringLiteral("*/"), i + 2));
      i = end < 0 ? n : end + 2;
      flush(colors.comment);
      continue;
    }
    if (c == u'\'' || c == u'"' || c == u'`') {
      flush(colors.plain);
      ++i;
      while (i < n) {
        if (line[i] == u'\\') {
          i += 2;
          continue;
        }
        if (line[i++] == c) break;
      }
      // An escape skips two characters, so a backslash ending the line leaves i at n + 1.
      i = std::min(i, n);
      flush(colors.string);
      continue;
    }
    if (isAsciiLetter(c)) {
      flush(colors.plain);
      while (i < n && (isAsciiLetter(line[i]) || isDigitChar(line[i]))) ++i;
      // Other words stay pending from s and come out as plain text with the next flush.
      if (isMinimapKeyword(QStringView(line).mid(s, i - s))) flush(colors.keyword);
      continue;
    }
    static const QString beforeMinus = QStringLiteral(" ()*+,/;=");
    // In "x = -1" the span is "-1"; in "a-1" the minus stays plain and only "1" is a number.
    if (c == u'-' && isDigitChar(next) && (i == 0 || beforeMinus.contains(line[i - 1]))) {
      flush(colors.plain);
      ++i;
      while (i < n && isNumberChar(line[i])) ++i;
      flush(colors.number);
      continue;
    }
    if (isDigitChar(c)) {
      flush(colors.plain);
      while (i < n && isNumberChar(line[i])) ++i;
      flush(colors.number);
      continue;
    }
    ++i;
  }
  flush(colors.plain);
  if (comment) {
    i = n;
    flush(colors.comment);
  }
  return out;
}

}  // namespace minimap
