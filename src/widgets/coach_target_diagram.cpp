/*
 * Draws the chart in its fixed coordinates and lets one painter scale fit it to the widget.
 * scaleFor() supplies that factor to both heightForWidth() and paintEvent(), so the height a
 * layout reserves matches what is drawn.
 */
#include "widgets/coach_target_diagram.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "painters/coach_target_painter.h"
#include "painters/flow_painters.h"
#include "widgets/fc_theme.h"

FlowTargetDiagram::FlowTargetDiagram(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void FlowTargetDiagram::setDark(bool dark) {
  if (dark_ == dark) return;
  dark_ = dark;
  update();
}

double FlowTargetDiagram::scaleFor(int width) const {
  return std::min(1.0, std::max(0, width) / TargetFlowchartPainter::kWidth);
}

// Width 215 gives scale 0.5 and height 135; width 400 gives 251.16, rounded up to 252 so the
// bottom edge is not cut.
int FlowTargetDiagram::heightForWidth(int width) const {
  return int(std::ceil(TargetFlowchartPainter::kHeight * scaleFor(width)));
}

QSize FlowTargetDiagram::sizeHint() const {
  return QSize(int(TargetFlowchartPainter::kWidth), int(TargetFlowchartPainter::kHeight));
}

// Lets a layout shrink the widget below its size hint.
QSize FlowTargetDiagram::minimumSizeHint() const { return QSize(0, 0); }

void FlowTargetDiagram::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = scaleFor(width());
  const QSizeF box(TargetFlowchartPainter::kWidth * s, TargetFlowchartPainter::kHeight * s);
  p.translate((width() - box.width()) / 2, 0);
  p.scale(s, s);
  const QRectF frame(0, 0, TargetFlowchartPainter::kWidth, TargetFlowchartPainter::kHeight);
  QPainterPath clip;
  clip.addRoundedRect(frame, 10, 10);
  p.save();
  p.setClipPath(clip);
  p.fillRect(frame, FcTheme::canvasBg(dark_));
  GridPainter(FcTheme::grid(dark_)).paint(p, frame.size());
  TargetFlowchartPainter(FcTheme::edgeColor(dark_)).paint(p);
  // Drops the clip before the border is drawn. The border is inset by half its width, so the whole
  // stroke lies inside the frame.
  p.restore();
  p.setPen(QPen(FcTheme::border(dark_), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}
