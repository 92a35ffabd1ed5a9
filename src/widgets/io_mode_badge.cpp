#include "widgets/io_mode_badge.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "painters/paint_support.h"

namespace {

struct BadgeMetrics {
  qreal padX, padY, radius, glyph, gap, fontPx;
};

BadgeMetrics metricsFor(bool compact) {
  return compact ? BadgeMetrics{4, 1, 5, 10, 2, 9} : BadgeMetrics{6, 2, 7, 12, 4, 11};
}

QFont badgeFont(bool compact) {
  QFont f = canvas::canvasFont(metricsFor(compact).fontPx, QFont::Bold);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
  return f;
}

// A door with an arrow going in (log-in) or coming out (log-out), drawn in a
// g x g box with rounded strokes.
void paintGlyph(QPainter& p, const QRectF& box, bool input) {
  const qreal g = box.width();
  const qreal w = std::max<qreal>(1.0, g * 0.13);
  QPen pen(Qt::white, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.save();
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.translate(box.topLeft());
  const qreal t = g * 0.14, b = g * 0.86;
  // Where the door's open side and its frame stand, and the arrow's tail,
  // tip and the base of its head, in fractions of g.
  struct Glyph {
    qreal open, frame, tail, tip, headBase;
  };
  // In: the frame on the right, the arrow going into it. Out: the frame on
  // the left, the arrow pointing right out of it.
  const Glyph k = input ? Glyph{0.55, 0.86, 0.1, 0.62, 0.42} : Glyph{0.45, 0.14, 0.38, 0.9, 0.7};
  QPainterPath door;
  door.moveTo(g * k.open, t);
  door.lineTo(g * k.frame, t);
  door.lineTo(g * k.frame, b);
  door.lineTo(g * k.open, b);
  p.drawPath(door);
  const qreal y = g * 0.5;
  p.drawLine(QPointF(g * k.tail, y), QPointF(g * k.tip, y));
  QPainterPath head;
  head.moveTo(g * k.headBase, y - g * 0.2);
  head.lineTo(g * k.tip, y);
  head.lineTo(g * k.headBase, y + g * 0.2);
  p.drawPath(head);
  p.restore();
}

}  // namespace

IoModeBadge::IoModeBadge(const QString& mode, bool compact, QWidget* parent)
    : QWidget(parent), mode_(mode), compact_(compact) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TranslucentBackground);
}

void IoModeBadge::setMode(const QString& mode) {
  if (mode == mode_) return;
  mode_ = mode;
  updateGeometry();
  update();
}

QColor IoModeBadge::backgroundFor(const QString& mode) {
  return isInput(mode) ? canvas::argb(0xFF2E7D32) : canvas::argb(0xFF1565C0);
}

QString IoModeBadge::textFor(const QString& mode) {
  return isInput(mode) ? QStringLiteral("IN") : QStringLiteral("OUT");
}

QSizeF IoModeBadge::badgeSize(const QString& mode, bool compact) {
  const BadgeMetrics m = metricsFor(compact);
  // Two words in two sizes, asked for by every input and output node on
  // every paint: measured once per thread (a chart may be drawn off the
  // screen's thread for an export).
  thread_local qreal measured[2][2] = {{-1, -1}, {-1, -1}};
  qreal& textW = measured[isInput(mode) ? 1 : 0][compact ? 1 : 0];
  if (textW < 0) textW = QFontMetricsF(badgeFont(compact)).horizontalAdvance(textFor(mode));
  const qreal textH = m.fontPx * 1.1;
  return QSizeF(m.padX * 2 + m.glyph + m.gap + textW, m.padY * 2 + std::max(m.glyph, textH));
}

void IoModeBadge::paintBadge(QPainter& p, QPointF topLeft, const QString& mode, bool compact) {
  const BadgeMetrics m = metricsFor(compact);
  const QSizeF size = badgeSize(mode, compact);
  const QRectF rect(topLeft, size);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath pill;
  pill.addRoundedRect(rect, m.radius, m.radius);
  // Shadow: blur radius 3 as a standard deviation (radius * 0.57735 + 0.5), 1 down.
  QPainterPath shadow;
  shadow.addRoundedRect(QRectF(QPointF(0, 0), size), m.radius, m.radius);
  p.save();
  p.translate(topLeft + QPointF(0, 1));
  canvas::fillBlurredPath(p, shadow, canvas::argb(0x33000000), 3 * 0.57735 + 0.5,
                          QStringLiteral("badge-shadow:%1x%2").arg(size.width()).arg(size.height()));
  p.restore();
  p.fillPath(pill, backgroundFor(mode));
  const qreal innerH = size.height() - 2 * m.padY;
  paintGlyph(p, QRectF(rect.left() + m.padX, rect.top() + m.padY + (innerH - m.glyph) / 2, m.glyph, m.glyph),
             isInput(mode));
  const QFont font = badgeFont(compact);
  const QFontMetricsF fm(font);
  const qreal lineH = m.fontPx * 1.1;
  const qreal textTop = rect.top() + m.padY + (innerH - lineH) / 2;
  const qreal baseline = textTop + fm.ascent() * (lineH / (fm.ascent() + fm.descent()));
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QPointF(rect.left() + m.padX + m.glyph + m.gap, baseline), textFor(mode));
  p.restore();
}

QSize IoModeBadge::sizeHint() const {
  const QSizeF s = badgeSize(mode_, compact_);
  // Room for the shadow below and at the sides.
  return QSize(int(std::ceil(s.width())) + 4, int(std::ceil(s.height())) + 5);
}

void IoModeBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintBadge(p, QPointF(2, 1), mode_, compact_);
}
