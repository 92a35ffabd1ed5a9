#include "services/editing/minimap_state.h"

#include <QPainter>
#include <algorithm>

double MinimapState::scrollFraction() const {
  if (maxExtent <= 0) return 0;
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
  p.setClipRect(QRectF(in.padLeft, 0, std::max(0.0, size.width() - in.padLeft), size.height()));
  p.translate(in.padLeft, 0);
  p.scale(in.scale, in.scale);
  const int n = std::min(drawnLines, maxDrawnLines);
  for (int i = 0; i < n; ++i) drawLine(p, i, i * in.lineHeight);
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
