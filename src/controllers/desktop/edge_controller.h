#pragma once
// EdgeController: making and changing arrows on the workbench canvas — the
// two-tap and drag connections (an existing arrow between the same two nodes
// is taken away instead), the hit test that finds the arrow under a point,
// labels, deleting and reversing. No widgets: the page forwards input and
// opens the dialogs.
//
// Arrow values kept by the screen may be older than the document's (every
// change replaces the value); liveEdge finds the current one by its ends and
// label, and every change is made on that value.

#include <QObject>
#include <QPointF>
#include <optional>

#include "models/edge.h"

class WorkbenchController;

class EdgeController : public QObject {
  Q_OBJECT
 public:
  // A press closer than this to an arrow's line finds it.
  static constexpr double kHitDistance = 28;
  // A connection drag released nearer than this to its source says nothing.
  static constexpr double kSilentDropRadius = 24;

  explicit EdgeController(WorkbenchController& workbench, QObject* parent = nullptr);

  // Connects two nodes: adds an arrow labelled by the branch rule, or removes
  // the arrow that already runs from `from` to `to` (whatever its label).
  // True only when a running guided builder was told of the change.
  bool tryAddEdge(NodeId from, NodeId to, std::optional<QString> fromPortId = std::nullopt,
                  std::optional<QString> toPortId = std::nullopt);
  std::optional<QString> nextBranchLabel(NodeId from) const;
  // Set while the arrow to a just-placed node is made, so the builder is not told twice.
  void setAutoConnecting(bool on) { autoConnecting_ = on; }
  bool autoConnecting() const { return autoConnecting_; }

  std::optional<Edge> liveEdge(const std::optional<Edge>& edge) const;
  // The arrow nearest to p, closer than 28 units (the earlier arrow on a tie).
  std::optional<Edge> findEdgeAt(QPointF p) const;

  // Connection drag from a node's handle.
  void onConnectDragStart(NodeId id);
  void onConnectDragMove(QPointF scenePoint);
  void onConnectDragEnd();

  // The label dialog's Save for the arrow it was opened on.
  void saveLabel(const Edge& openedOn, const QString& text);
  void deleteEdge(const Edge& edge);
  void reverseEdge(const Edge& edge);

  // The context menu's choices, in order.
  enum class EdgeAction { editLabel, reverse, remove };
  static QString actionText(EdgeAction action);

 Q_SIGNALS:
  // The page opens the label dialog for this arrow.
  void editLabelRequested(const Edge& edge);

 private:
  bool askCoachBeforeRemoving(const Edge& edge);

  WorkbenchController& wb_;
  bool autoConnecting_ = false;
};
