#pragma once
// MobileEdgeController: what the phone screen does with arrows besides
// drawing them — connect mode (two taps, or a drag from a node's connect
// handle), the handles of the selected arrow (bends, start port, tip) and the
// arrow dialog (relabel, reverse, delete). No widgets: the screen passes
// scene points and movements, and answers the dialogs through hooks.
//
// Arrows are values: the selected one is found again as the first arrow with
// its ends and label. Handle drags write without history and add one undo
// step when they end.

#include <QList>
#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

#include "models/edge.h"
#include "models/edge_routing.h"
#include "models/flow_node.h"

class MobileEditorState;
class MobileGestureController;
struct MobileAsk;

// The arrow dialog's answer.
enum class MobileEdgeAction { cancel, save, reverse, remove };

// Where the selected arrow's handles stand (scene points).
struct MobileEdgeHandles {
  QList<QPointF> bends;
  std::optional<QPointF> start, addBend, end;
};

class MobileEdgeController : public QObject {
  Q_OBJECT
 public:
  static constexpr double kTipLiftDistance = 24;
  static constexpr double kNoTargetDistance = 24;
  static inline const QString kNoTarget =
      QStringLiteral("Tidak ada node tujuan — seret ke node lain untuk membuat panah");

  MobileEdgeController(MobileEditorState& state, MobileGestureController& gestures, const MobileAsk& ask,
                       QObject* parent = nullptr);

  // The arrow dialog ("Edit Label"): the action and, for save, the text as typed.
  std::function<void(const Edge& edge, std::function<void(MobileEdgeAction, QString)> done)> edgeDialog;

  void toggleConnectMode();

  // ---- connecting --------------------------------------------------------------------------
  void connectDragStart(NodeId id);
  void connectDragMove(QPointF scenePoint);
  void connectDragEnd();
  // Removes an arrow from `from` to `to` when there is one, else makes one
  // (asking a decision's label); connect mode ends. `done` runs at the end.
  void completeConnect(NodeId from, NodeId to, std::optional<QString> fromPort = std::nullopt,
                       std::optional<QString> toPort = std::nullopt, std::function<void()> done = {});
  // The node a rubber band starts from (a blank placeholder with id -1 when
  // the chart has none).
  FlowNode connectFromNode() const;

  // ---- the selected arrow ---------------------------------------------------------------------
  std::optional<Edge> liveEdge() const;
  Route edgeRoute(const Edge& edge) const;
  MobileEdgeHandles handles() const;

  void startWaypointDrag(int index);
  void dragWaypoint(QPointF delta);
  void endWaypointDrag();
  void startAddWaypoint();
  void dragSourcePort(QPointF delta);
  void endSourcePortDrag();
  void startTipDrag();
  void dragTip(QPointF delta);
  void endTipDrag();
  // The tip as drawn while it is dragged.
  std::optional<QPointF> liveTipPreview() const;

  // ---- the arrow dialog ----------------------------------------------------------------------------
  void editEdgeLabel(const Edge& edge);
  void applyEdgeAction(const Edge& edge, MobileEdgeAction action, const QString& text = {});

 private:
  void commitDrag();

  MobileEditorState& state_;
  MobileGestureController& gestures_;
  const MobileAsk& ask_;
};
