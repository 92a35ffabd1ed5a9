/*
 * Draws one node body in layers, bottom first: raised copies, glow, shadow, fill, border. paint()
 * builds a single outline path with outlineFor() and hands it to the layers, so they line up
 * whatever the shape. A junction circle is the exception: it goes to paintMerge() and gets none of
 * these layers. The style is only read, and paint() saves and restores the painter around its
 * work, so the caller's pen, brush and transform survive it.
 */
#include "painters/shape_painter.h"

#include <QStringBuilder>

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "painters/paint_support.h"

// shouldRepaint() is the negation of this, so a field added to the style must be compared here
// too, or a change of it alone triggers no repaint.
bool NodeShapeStyle::operator==(const NodeShapeStyle& o) const {
  return color == o.color && shape == o.shape && isTerminal == o.isTerminal && isSelected == o.isSelected &&
         isConnectSource == o.isConnectSource && glow == o.glow && isPassive == o.isPassive &&
         focusActive == o.focusActive && isMerge == o.isMerge;
}

QPainterPath NodeShapePainter::outlineFor(FlowNodeShape shape, bool isTerminal, QSizeF size) {
  const qreal w = size.width(), h = size.height();
  QPainterPath path;
  auto polygon = [&path](std::initializer_list<QPointF> pts) {
    auto it = pts.begin();
    path.moveTo(*it);
    for (++it; it != pts.end(); ++it) path.lineTo(*it);
    path.closeSubpath();
  };
  switch (shape) {
    case FlowNodeShape::rectangle:
      path.addRoundedRect(QRectF(0, 0, w, h), 3, 3);
      break;
    case FlowNodeShape::rounded:
      if (isTerminal)
        path.addEllipse(QRectF(0, 0, w, h));
      else
        path.addRoundedRect(QRectF(0, 0, w, h), 3, 3);
      break;
    case FlowNodeShape::circle:
      if (isTerminal) {
        path.addEllipse(QRectF(0, 0, w, h));
      } else {
        // A non-terminal circle keeps its proportions and is centred: in a 100 x 60 box d is 60
        // and the circle starts at x = 20, y = 0.
        const qreal d = std::min(w, h);
        path.addEllipse(QRectF((w - d) / 2, (h - d) / 2, d, d));
      }
      break;
    case FlowNodeShape::diamond:
      polygon({{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}});
      break;
    case FlowNodeShape::parallelogram:
      // The slant is 18 % of the width: in a box 100 wide the top edge runs from 18 to 100 and the
      // bottom from 82 back to 0.
      polygon({{0.18 * w, 0}, {w, 0}, {0.82 * w, h}, {0, h}});
      break;
    case FlowNodeShape::hexagon:
      polygon({{0.25 * w, 0}, {0.75 * w, 0}, {w, h / 2}, {0.75 * w, h}, {0.25 * w, h}, {0, h / 2}});
      break;
  }
  return path;
}

std::optional<int> NodeShapePainter::glowAlphaFor(FlowNodeShape shape, bool isTerminal) {
  switch (shape) {
    case FlowNodeShape::rectangle:
    case FlowNodeShape::parallelogram:
    case FlowNodeShape::hexagon:
      return 120;
    case FlowNodeShape::rounded:
    case FlowNodeShape::circle:
      return 140;
    case FlowNodeShape::diamond:
      return std::nullopt;
  }
  return std::nullopt;
}

void NodeShapePainter::paintTerminalOval(QPainter& p, QSizeF size, const QBrush& brush) {
  QPainterPath oval;
  oval.addEllipse(QRectF(QPointF(0, 0), size));
  p.fillPath(oval, brush);
}

void NodeShapePainter::drawExtrusionPath(QPainter& p, const QPainterPath& outline, const QColor& color,
                                         qreal depth) {
  // With depth 10 the first copy lies 3.5 right and down, the second 5.5; where they overlap both
  // tints add up, so the far edge looks fainter.
  const QPointF step(depth * 0.35, depth * 0.35);
  const QPainterPath first = outline.translated(step);
  p.fillPath(first, canvas::withAlphaF(color, 0.22));
  p.fillPath(first.translated(2, 2), canvas::withAlphaF(color, 0.14));
}

void NodeShapePainter::paintMerge(QPainter& p, QSizeF size) const {
  const qreal w = size.width(), h = size.height();
  const qreal d = std::min(w, h);
  const QPointF c(w / 2, h / 2);
  p.setPen(QPen(canvas::withAlphaF(style_.color, 0.9), 2.2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, d / 2, d / 2);
  // The dot grows with the ring but stays within 2 to 6: d = 20 gives 4.5, d = 60 would give 13.5
  // and is held at 6.
  const qreal r = std::clamp(d / 2 * 0.45, 2.0, 6.0);
  p.setPen(Qt::NoPen);
  p.setBrush(style_.color);
  p.drawEllipse(c, r, r);
}

void NodeShapePainter::paint(QPainter& p, QSizeF size) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (style_.isMerge && style_.shape == FlowNodeShape::circle) {
    paintMerge(p, size);
    p.restore();
    return;
  }
  const QPainterPath outline = outlineFor(style_.shape, style_.isTerminal, size);
  // Cache key of the blurred images: one per outline kind and box size.
  const bool oval = style_.isTerminal &&
                    (style_.shape == FlowNodeShape::rounded || style_.shape == FlowNodeShape::circle);
  // Sizes in tenths of a unit, as whole numbers: formatting them as decimals
  // for every node of every frame cost more than the blur lookup itself.
  const QString shapeKey = QStringLiteral("node:") % QString::number(int(style_.shape)) %
                           (oval ? QLatin1String(":1:") : QLatin1String(":0:")) %
                           QString::number(qRound64(size.width() * 10)) % QLatin1Char('x') %
                           QString::number(qRound64(size.height() * 10));

  if (style_.focusActive && !style_.isPassive) drawExtrusionPath(p, outline, style_.color, 10);

  if (style_.glow > 0.01) {
    if (auto alpha = glowAlphaFor(style_.shape, style_.isTerminal)) {
      // The glow breathes continuously; blurs are kept per half unit of strength.
      const qreal sigma = std::round(style_.glow * 2.0) / 2.0;
      canvas::fillBlurredPath(p, outline, canvas::withAlpha(style_.color, *alpha), sigma, shapeKey);
    }
  }

  // The painter is shifted, not the path, so the shadow uses the same outline and key as the glow.
  // The inner save and restore keep the shift off the fill and border.
  p.save();
  p.translate(0, 6);
  canvas::fillBlurredPath(p, outline, canvas::withAlphaF(Qt::black, 0.45), 8, shapeKey);
  p.restore();

  if (oval)
    paintTerminalOval(p, size, style_.color);
  else
    p.fillPath(outline, style_.color);

  // Transparent stands for no border. The order of the tests is the priority: focus beats
  // connection source, which beats selection.
  QColor border = Qt::transparent;
  qreal borderWidth = 0;
  if (style_.focusActive) {
    // a run's focus shows no borders
  } else if (style_.isConnectSource) {
    border = canvas::withAlphaF(Qt::black, 0.5);
    borderWidth = 2;
  } else if (style_.isSelected) {
    border = canvas::withAlpha(Qt::white, 180);
    borderWidth = 1;
  }
  if (border.alpha() > 0) p.strokePath(outline, QPen(border, borderWidth));
  p.restore();
}
