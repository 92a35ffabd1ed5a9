#include "models/text_measure.h"

#include <QCache>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <QMutex>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace canvas {

QFont canvasFont(qreal pixelSize, int weight) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleStrategy(QFont::PreferAntialias);
  // Pixel sizes are whole numbers for measuring; fractional sizes (scaled
  // text) go through the point size at the 72-dpi identity.
  if (std::abs(pixelSize - std::round(pixelSize)) < 1e-9) {
    f.setPixelSize(std::max(1, int(std::round(pixelSize))));
  } else {
    f.setPointSizeF(std::max<qreal>(0.5, pixelSize * 72.0 / 96.0));
  }
  f.setWeight(QFont::Weight(weight));
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  return f;
}

namespace {

const QString kEllipsis = QStringLiteral("...");

// Longest prefix of `text` that fits into `width` with "..." appended.
QString elideRight(const QString& text, const QFontMetricsF& fm, qreal width) {
  QString t = text;
  while (t.endsWith(QLatin1Char(' '))) t.chop(1);
  if (fm.horizontalAdvance(t + kEllipsis) <= width) return t + kEllipsis;
  int lo = 0, hi = int(t.size());
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (fm.horizontalAdvance(t.left(mid) + kEllipsis) <= width)
      lo = mid;
    else
      hi = mid - 1;
  }
  // Do not split a surrogate pair.
  if (lo > 0 && lo < t.size() && t.at(lo - 1).isHighSurrogate()) --lo;
  return t.left(lo) + kEllipsis;
}

}  // namespace

namespace {
MeasuredText layoutText(const QString& text, const TextStyle& style);

// What a measurement depends on; compared and hashed as it is, since a key
// spelt out as text cost more than many of the lookups it served.
struct MeasureKey {
  QString text;
  QFont font;
  qreal lineHeight;
  int maxLines;
  qreal maxWidth;
  bool operator==(const MeasureKey& o) const {
    return text == o.text && lineHeight == o.lineHeight && maxLines == o.maxLines && maxWidth == o.maxWidth &&
           font == o.font;
  }
};

size_t qHash(const MeasureKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.text, k.font, k.lineHeight, k.maxLines, k.maxWidth);
}
}  // namespace

MeasuredText measureText(const QString& text, const TextStyle& style) {
  // Measuring is the costly part of painting a chart; the same texts come
  // back on every frame. Large enough for the texts of the biggest chart a
  // file may hold (10,000 nodes): a smaller cache is thrashed on every paint.
  // Charts are also laid out on worker threads (code conversions), so the
  // cache is shared under a lock; the layout itself runs outside it.
  static QCache<MeasureKey, MeasuredText> cache(40000);
  static QMutex lock;
  const MeasureKey key{text, style.font, style.lineHeight, style.maxLines, style.maxWidth};
  {
    const QMutexLocker locked(&lock);
    if (const MeasuredText* hit = cache.object(key)) return *hit;
  }
  MeasuredText m = layoutText(text, style);
  const QMutexLocker locked(&lock);
  cache.insert(key, new MeasuredText(m));
  return m;
}

namespace {
MeasuredText layoutText(const QString& text, const TextStyle& style) {
  MeasuredText m;
  const QFontMetricsF fm(style.font);
  const qreal natural = fm.ascent() + fm.descent();
  const qreal px = style.font.pixelSize() > 0 ? style.font.pixelSize() : style.font.pointSizeF() * 96.0 / 72.0;
  m.lineAdvance = style.lineHeight > 0 ? style.lineHeight * px : natural;
  // The extra space of a taller line is shared in proportion to ascent and descent.
  m.baseline = fm.ascent() * (m.lineAdvance / natural);
  const int maxLines = std::max(1, style.maxLines);
  const QStringList paragraphs = text.split(QLatin1Char('\n'));
  qreal intrinsic = 0;
  for (const QString& para : paragraphs) intrinsic = std::max(intrinsic, fm.horizontalAdvance(para));

  for (int pi = 0; pi < paragraphs.size() && m.lines.size() < maxLines; ++pi) {
    const QString& para = paragraphs[pi];
    QTextLayout layout(para, style.font);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QList<QPair<int, int>> spans;
    for (;;) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(style.maxWidth);
      spans.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    if (spans.isEmpty()) spans.append({0, 0});
    for (int li = 0; li < spans.size(); ++li) {
      if (m.lines.size() == maxLines - 1) {
        const bool more = li < spans.size() - 1 || pi < paragraphs.size() - 1;
        if (more) {
          m.lines.append(elideRight(para.mid(spans[li].first), fm, style.maxWidth));
          m.elided = true;
        } else {
          m.lines.append(para.mid(spans[li].first, spans[li].second).trimmed());
        }
        break;
      }
      m.lines.append(para.mid(spans[li].first, spans[li].second).trimmed());
    }
  }
  m.size = QSizeF(std::min(intrinsic, style.maxWidth), m.lines.size() * m.lineAdvance);
  m.font = style.font;
  m.lineWidths.reserve(m.lines.size());
  for (const QString& line : m.lines) m.lineWidths.append(fm.horizontalAdvance(line));
  return m;
}
}  // namespace

}  // namespace canvas
