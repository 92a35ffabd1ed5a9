/*
 * Draws a fixed little flowchart from two static tables, one of nodes and one of edges that refer
 * to nodes by list index. paint goes through the edges first, cutting each line at the two nodes'
 * rectangles and adding its head and label, then draws the nodes on top. The static helpers hold
 * the geometry and colour choices and depend only on their arguments. Coordinates are diagram
 * units throughout, so any scaling has to be set on the painter before paint is called.
 */
#include "painters/coach_target_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>

#include "painters/flow_painters.h"
#include "painters/paint_support.h"

// The position in this list is the node's index in edges(), so inserting or reordering entries
// means renumbering the edges. Each entry gives centre, size, shape, ARGB fill, title and optional
// second line.
const QList<TargetFlowchartPainter::DiaNode>& TargetFlowchartPainter::nodes() {
  static const QList<DiaNode> list{
      {{110, 22}, {116, 30}, FlowNodeShape::rounded, 0xFF4CAF50, QStringLiteral("Start"), std::nullopt},
      {{110, 78}, {168, 30}, FlowNodeShape::parallelogram, 0xFFFFCA28, QStringLiteral("Input"),
       QStringLiteral("Masukkan nilai")},
      {{110, 138}, {168, 42}, FlowNodeShape::diamond, 0xFFFFA726, QStringLiteral("Kondisi"),
       QStringLiteral("nilai % 2 == 0")},
      {{110, 199}, {175, 30}, FlowNodeShape::parallelogram, 0xFFFFCA28, QStringLiteral("Output"),
       QStringLiteral("nilai + ' Bilangan Genap'")},
      {{334, 138}, {175, 30}, FlowNodeShape::parallelogram, 0xFFFFCA28, QStringLiteral("Output"),
       QStringLiteral("nilai + ' Bilangan Ganjil'")},
      {{220, 250}, {116, 30}, FlowNodeShape::rounded, 0xFFEF5350, QStringLiteral("Stop"), std::nullopt},
  };
  return list;
}

const QList<TargetFlowchartPainter::DiaEdge>& TargetFlowchartPainter::edges() {
  static const QList<DiaEdge> list{{0, 1, std::nullopt},
                                   {1, 2, std::nullopt},
                                   {2, 3, QStringLiteral("Ya")},
                                   {2, 4, QStringLiteral("Tidak")},
                                   {3, 5, std::nullopt},
                                   {4, 5, std::nullopt}};
  return list;
}

// Works on the bounding rectangle whatever the shape. tx and ty are the distances along the unit
// vector to the vertical and horizontal sides, and the nearer one is hit first. From the node at
// (110, 199), 175 by 30, towards (220, 250), tx is about 96 and ty about 36, so the line leaves
// through the bottom near (142, 214). An axis-parallel direction gets infinity for the sides it
// can never reach.
QPointF TargetFlowchartPainter::anchor(const QRectF& rect, QPointF point) {
  const QPointF c = rect.center();
  const QPointF v = point - c;
  const double len = std::hypot(v.x(), v.y());
  if (len < 1e-6) return c;
  const QPointF u = v / len;
  const double inf = std::numeric_limits<double>::infinity();
  const double tx = std::abs(u.x()) >= 1e-6 ? rect.width() / 2 / std::abs(u.x()) : inf;
  const double ty = std::abs(u.y()) >= 1e-6 ? rect.height() / 2 / std::abs(u.y()) : inf;
  return c + u * std::min(tx, ty);
}

QPainterPath TargetFlowchartPainter::shapePath(FlowNodeShape shape, const QRectF& r) {
  QPainterPath path;
  switch (shape) {
    case FlowNodeShape::rounded:
      path.addEllipse(r);
      break;
    case FlowNodeShape::diamond:
      path.moveTo(r.center().x(), r.top());
      path.lineTo(r.right(), r.center().y());
      path.lineTo(r.center().x(), r.bottom());
      path.lineTo(r.left(), r.center().y());
      path.closeSubpath();
      break;
    case FlowNodeShape::parallelogram: {
      // The slant is a share of the width: a node 168 wide has its top left and bottom right
      // corners moved in by about 30.
      const double k = 0.18 * r.width();
      path.moveTo(r.left() + k, r.top());
      path.lineTo(r.right(), r.top());
      path.lineTo(r.right() - k, r.bottom());
      path.lineTo(r.left(), r.bottom());
      path.closeSubpath();
      break;
    }
    default:
      path.addRoundedRect(r, 3, 3);
  }
  return path;
}

QColor TargetFlowchartPainter::textColorFor(quint32 fill) {
  return canvas::relativeLuminance(QColor::fromRgba(fill)) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

QPointF TargetFlowchartPainter::labelCentre(QSizeF labelSize, QPointF a, QPointF b) {
  QPointF c = (a + b) / 2;
  // The 8 keeps the text clear of the line at any label width: for a vertical arrow at x = 110 the
  // text starts at x = 118. Equal horizontal and vertical spans leave the label on the middle.
  if (std::abs(b.y() - a.y()) > std::abs(b.x() - a.x())) c.rx() += labelSize.width() / 2 + 8;
  return c;
}

namespace {

// Sizes in diagram units, weight 600.
QFont diagramFont(double size) {
  QFont f;
  // Pixel sizes are whole numbers, so 8.5 becomes 9 and 11.5 becomes 12. The floor of 1 is there
  // because Qt rejects a pixel size of zero or less.
  f.setPixelSize(std::max(1, qRound(size)));
  f.setWeight(QFont::DemiBold);
  return f;
}

}  // namespace

void TargetFlowchartPainter::paint(QPainter& p) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QList<DiaNode>& ns = nodes();
  for (const DiaEdge& e : edges()) {
    const DiaNode& s = ns[e.from];
    const DiaNode& t = ns[e.to];
    const QPointF a = anchor(s.rect(), t.centre), b = anchor(t.rect(), s.centre);
    // Pen and brush are set again for each edge because the head and the label both change them.
    p.setPen(QPen(edgeColor_, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    const QPointF d = b - a;
    double len = std::hypot(d.x(), d.y());
    // Coinciding anchors would otherwise divide by zero below; with 1 the tip simply stays at b.
    if (len < 1e-6) len = 1;
    const QPointF tip = b + 2 * d / len;
    p.setPen(Qt::NoPen);
    p.setBrush(edgeColor_);
    p.drawPath(arrowHeadPath(tip, std::atan2(d.y(), d.x()), 12));
    if (e.label) drawLabel(p, *e.label, a, b);
  }
  for (const DiaNode& n : ns) drawNode(p, n);
  p.restore();
}

void TargetFlowchartPainter::drawNode(QPainter& p, const DiaNode& n) const {
  const QPainterPath outline = shapePath(n.shape, n.rect());
  canvas::fillBlurredPath(p, outline.translated(0, 4), QColor(0, 0, 0, 102), 6);
  p.fillPath(outline, QColor::fromRgba(n.color));
  const QColor ink = textColorFor(n.color);
  // The text width left inside the outline, which narrows towards the text's ends in some shapes:
  // 122 of 168 for the diamond, about 128 of 168 for the input parallelogram, 100 of 116 for
  // Start.
  const double available = n.shape == FlowNodeShape::diamond         ? n.size.width() - 46
                           : n.shape == FlowNodeShape::parallelogram ? n.size.width() * 0.82 - 10
                                                                     : n.size.width() - 16;
  const QFont titleFont = diagramFont(n.text ? 8.5 : 11.5);
  const QFont textFont = diagramFont(10);
  const QFontMetricsF tm(titleFont), xm(textFont);
  // Line height 1.15 of the size.
  const double titleH = (n.text ? 8.5 : 11.5) * 1.15;
  const double textH = 10 * 1.15;
  // Title and text are centred as one block. With both lines it is 9.775 + 2 + 11.5 = 23.275 high,
  // so it starts about 11.6 above the node's centre.
  const double blockH = titleH + (n.text ? 2 + textH : 0);
  double y = n.centre.y() - blockH / 2;
  // Draws one line at y and then moves y down by its height, so the calls must follow the order
  // from top to bottom. The text is elided to the available width, while the rectangle is 20 wider
  // on each side and still centred on the node.
  auto line = [&](const QString& s, const QFont& f, const QFontMetricsF& m, double h, const QColor& c) {
    const QString shown = m.elidedText(s, Qt::ElideRight, std::max(0.0, available));
    p.setFont(f);
    p.setPen(c);
    p.drawText(QRectF(n.centre.x() - available / 2 - 20, y, available + 40, h), Qt::AlignHCenter | Qt::AlignVCenter,
               shown);
    y += h;
  };
  QColor titleInk = ink;
  if (n.text) titleInk.setAlphaF(0.75);
  line(n.title, titleFont, tm, titleH, titleInk);
  if (n.text) {
    y += 2;
    line(*n.text, textFont, xm, textH, ink);
  }
}

void TargetFlowchartPainter::drawLabel(QPainter& p, const QString& label, QPointF a, QPointF b) const {
  const QFont f = diagramFont(12);
  const QFontMetricsF m(f);
  const QSizeF size(m.horizontalAdvance(label), m.height());
  const QPointF c = labelCentre(size, a, b);
  // Two units of padding on each side, which the text rectangle below takes off again.
  const QRectF box(c.x() - size.width() / 2 - 2, c.y() - size.height() / 2 - 2, size.width() + 4, size.height() + 4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 179));
  p.drawRoundedRect(box, 6, 6);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(box.topLeft() + QPointF(2, 2), size), Qt::AlignCenter, label);
}
