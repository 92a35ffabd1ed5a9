#pragma once
// The selected arrow's handles as the phone draws them. Bend, start and end
// handles are 18 across, filled sky blue with a ring of the same colour 2
// wide; the add-bend handle is 14 across, white at 85 % with a sky-blue ring.
// They lie in the canvas, so they grow and shrink with the zoom; each takes
// the presses in the 28 x 28 square around its point (the canvas's own hit
// test). The ids tell the canvas's handle drags apart.

#include <QList>
#include <QString>

#include "widgets/flowchart_canvas.h"

struct MobileEdgeHandles;

namespace mobilehandles {

inline const QString kStart = QStringLiteral("start");
inline const QString kAddBend = QStringLiteral("addBend");
inline const QString kEnd = QStringLiteral("end");
inline const QString kBendPrefix = QStringLiteral("bend:");
constexpr quint32 kSkyBlue = 0xFF0EA5E9;

// One handle's look: the add-bend handle's or the others'.
CanvasHandleLook edgeHandleDot(bool addBend);
// The canvas's handles, bends first (in order), then start, add-bend and end.
QList<FlowchartCanvas::Handle> canvasHandles(const MobileEdgeHandles& handles);
// The bend index of a "bend:N" id; -1 for any other.
int bendIndex(const QString& id);

}  // namespace mobilehandles
