/*
 * Converts a selected edge's bend, start, add-bend and end points into handles for the canvas,
 * with ids that bendIndex turns back into list positions.
 */
#include "pages/mobile/mobile_edge_handles.h"

#include "controllers/mobile/mobile_edge_controller.h"

namespace mobilehandles {

CanvasHandleLook edgeHandleDot(bool addBend) {
  const QColor sky = QColor::fromRgba(kSkyBlue);
  if (addBend) {
    QColor white(Qt::white);
    white.setAlphaF(0.85f);
    return {14, white, sky, 2};
  }
  return {18, sky, sky, 2};
}

QList<FlowchartCanvas::Handle> canvasHandles(const MobileEdgeHandles& h) {
  QList<FlowchartCanvas::Handle> out;
  auto add = [&out](const QString& id, QPointF at, bool addBend) {
    FlowchartCanvas::Handle handle{id, at, !addBend, std::nullopt};
    handle.look = edgeHandleDot(addBend);
    out << handle;
  };
  for (int i = 0; i < h.bends.size(); ++i) add(kBendPrefix + QString::number(i), h.bends[i], false);
  if (h.start) add(kStart, *h.start, false);
  if (h.addBend) add(kAddBend, *h.addBend, true);
  if (h.end) add(kEnd, *h.end, false);
  return out;
}

int bendIndex(const QString& id) {
  if (!id.startsWith(kBendPrefix)) return -1;
  bool ok = false;
  const int i = id.mid(kBendPrefix.size()).toInt(&ok);
  // "bend:2" gives 2, while "bend:x" and "bend:-1" give -1. ok is needed because toInt returns 0
  // on failure, which would look like the first bend.
  return ok && i >= 0 ? i : -1;
}

}  // namespace mobilehandles
