#pragma once
// MobileGestureController: what taps, drags and keys do on the phone screen's
// canvas, without widgets. Node taps select (Shift adds or removes, a tap on
// the selected node deselects), a double tap opens the node's properties,
// drags and resizes write only the live maps until they end, and a drag of
// one node of a multi-selection moves them all as one undo step. Touches on
// the empty canvas pick the arrow under them; a double tap away from arrows
// fits the view. Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z undo and redo.
//
// The connect mode, the arrow dialog and the selection commands (copy,
// paste, duplicate, delete) are filled in through hooks by the screen parts
// that own them; an unset hook does nothing.

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <functional>
#include <optional>

#include "models/edge.h"
#include "models/flow_node.h"

class MobileEditorState;
class MobileViewControl;

struct MobileGestureHooks {
  // Connect mode: joins two nodes; `done` runs once the arrow is made.
  std::function<void(NodeId from, NodeId to, std::function<void()> done)> completeConnect;
  // The arrow dialog of one arrow.
  std::function<void(const Edge&)> editEdgeLabel;
  std::function<void()> copySelection, pasteNodes, duplicateSelection, deleteSelection;
  // Whether a text field holds the keyboard (then keys belong to it).
  std::function<bool()> isEditingText;
  // A message at the bottom of the screen.
  std::function<void(const QString& text, int ms)> showMessage;
};

class MobileGestureController : public QObject {
  Q_OBJECT
 public:
  static constexpr double kGrid = 20;
  static constexpr double kEdgeHitDistance = 12;

  MobileGestureController(MobileEditorState& state, MobileViewControl& view, QObject* parent = nullptr);

  MobileGestureHooks& hooks() { return hooks_; }

  // Both coordinates to the nearest multiple of 20 (halves away from zero)
  // while snapping is on.
  QPointF snapped(QPointF p) const;
  static QPointF snapToGrid(QPointF p);
  // The top-most node whose box, grown by 6, holds the scene point.
  std::optional<NodeId> nodeAt(QPointF p) const;
  // The earliest arrow closer than 12 to the scene point, as drawn.
  std::optional<Edge> edgeAt(QPointF p) const;

  // ---- node callbacks (scene points are node centres) -----------------------------------------
  void onNodeTap(NodeId id, bool shiftHeld);
  void onNodeDoubleTap(NodeId id);
  void onNodeMoveUpdate(NodeId id, QPointF centre);
  void onNodeMoveEnd(NodeId id, QPointF centre);
  void onNodeResizeUpdate(NodeId id, QPointF centre, QSizeF size);
  void onNodeResizeEnd(NodeId id, QPointF centre, QSizeF size);

  // ---- the empty canvas ---------------------------------------------------------------------------
  void onBackgroundDown(QPointF p);
  void onBackgroundTap();
  void onBackgroundDoubleTapDown(QPointF p);
  void onBackgroundDoubleTap();
  // A mouse drag with a button held, in view pixels: pans in Edit mode only
  // (Navigate mode and touches pan through the canvas itself).
  void onMouseDragPan(QPointF viewDelta);

  // ---- keys ------------------------------------------------------------------------------------------
  enum class Shortcut { undo, redo, copy, paste, duplicate };
  // False when a text field has the keyboard (the key is its own then).
  bool onShortcut(Shortcut shortcut);
  // Delete or Backspace pressed (not repeated): deletes the selection unless
  // a text field has the keyboard; true when the key was taken.
  bool onDeleteKey();

 private:
  MobileEditorState& state_;
  MobileViewControl& view_;
  MobileGestureHooks hooks_;
};
