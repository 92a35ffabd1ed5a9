#pragma once
// EdgeDragController: reshaping a selected arrow by dragging — its start
// along the start node, each bend point, its tip onto another node or
// another place of its end node, and a drag on the line that inserts a new
// bend point. Only while navigate mode, arrow mode and a connection drag are
// all off. Bend points and the start reach the document while the drag
// lasts (no history); the release records one history entry, or retargets a
// dragged tip.

#include <QList>
#include <QObject>
#include <QPointF>
#include <optional>

#include "models/edge.h"
#include "models/edge_routing.h"

class EdgeController;
class WorkbenchController;

class EdgeDragController : public QObject {
  Q_OBJECT
 public:
  static constexpr double kDeadZone = 4;
  static constexpr double kBendReach = 12;

  EdgeDragController(WorkbenchController& workbench, EdgeController& edges, QObject* parent = nullptr);

  // The points along which the arrow is drawn (empty for a missing end node or a self-loop).
  Route edgeRoute(const Edge& edge) const;

  struct Handle {
    QString id;  // "edge-handle-source", "edge-handle-bend-<i>", "edge-handle-tip"
    QPointF point;
    bool bend = false;
  };
  // The handles of the selected arrow, or none.
  QList<Handle> handles() const;
  void onHandleDragStart(const QString& id);
  void onHandleDragMove(const QString& id, QPointF delta);

  // A mouse press on the background: selects the arrow under p and, when
  // reshaping is allowed, starts a drag on it. True when a drag started.
  bool onLinePress(QPointF p);
  void onEdgeDragStart(const Edge& edge, QPointF p);
  void onEdgeDragUpdate(QPointF p);
  void onEdgeDragEnd();

  static int nearestSegmentIndex(const QList<QPointF>& points, QPointF p);
  std::optional<int> waypointIndexAt(const Edge& edge, QPointF p) const;

  // Drag state, for the painter and tests.
  const std::optional<Edge>& dragEdge() const { return dragEdge_; }
  std::optional<QPointF> dragTipPos() const { return dragTipPos_; }
  bool dragMoved() const { return dragMoved_; }
  bool dragTip() const { return dragTip_; }
  std::optional<int> dragWaypointIndex() const { return dragWaypointIndex_; }

 Q_SIGNALS:
  void changed();

 private:
  bool reshapingAllowed() const;
  void begin(const Edge& edge, QPointF start, std::optional<int> waypoint, bool tip);

  WorkbenchController& wb_;
  EdgeController& edges_;
  std::optional<Edge> dragEdge_;
  std::optional<int> dragWaypointIndex_;
  std::optional<QPointF> dragStartPos_;
  bool dragMoved_ = false;
  bool dragTip_ = false;
  std::optional<QPointF> dragTipPos_;
};
