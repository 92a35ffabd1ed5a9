#pragma once
// MobileEditorState: everything the phone flowchart screen holds, in one
// object, with the values every new screen starts from. Nothing here is
// stored: grid, snapping, arrow mode, debug markers, zoom and step delay start
// afresh whenever the screen opens. The controllers of the screen
// (view, gestures, code, run) change these fields and notify; the widgets
// read them.
//
// The document is the application's one FlowchartModel; the state only
// listens to it. The undo/redo mirror (canUndo, canRedo) follows every
// notification of the document, and syncUndoRedo() is also called after a
// commitHistory, which does not notify.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QTransform>
#include <optional>

#include "models/edge.h"
#include "models/edge_routing.h"
#include "models/flow_node.h"
#include "services/core/json.h"
#include "services/execution/value.h"
#include "services/translation/target_lang.h"

class FlowchartModel;

// The screen's view: a scene point p is shown at s * p + (tx, ty).
struct MobileView {
  double s = 1, tx = 0, ty = 0;
  QTransform matrix() const { return QTransform(s, 0, 0, s, tx, ty); }
  static MobileView of(const QTransform& t) { return {t.m11(), t.dx(), t.dy()}; }
  QPointF toScene(QPointF viewPoint) const { return {(viewPoint.x() - tx) / s, (viewPoint.y() - ty) / s}; }
  QPointF fromScene(QPointF p) const { return {p.x() * s + tx, p.y() * s + ty}; }
  bool operator==(const MobileView&) const = default;
};

class MobileEditorState : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDefaultDelayMs = 1000;
  static constexpr int kMinDelayMs = 1, kMaxDelayMs = 3000;
  static inline const QString kNewFlowchartName = QStringLiteral("New Flowchart");

  explicit MobileEditorState(FlowchartModel& model, QObject* parent = nullptr);

  FlowchartModel& model() const { return model_; }

  // The interface language is English (else Indonesian).
  bool english = false;

  // ---- document and view --------------------------------------------------------------
  QString docName = kNewFlowchartName;
  QSizeF canvasSize{4000, 3000};
  bool showGrid = true;
  bool snapEnabled = true;
  bool showDebugMarkers = false;
  EdgeRenderMode edgeMode = EdgeRenderMode::elbow;
  bool panEnabled = true;  // Navigate mode; false: Edit mode
  bool canUndo = false, canRedo = false;

  const MobileView& view() const { return view_; }
  // Writes the view and notifies viewChanged when it differs.
  void setView(const MobileView& v);

  // ---- selection and gestures ------------------------------------------------------------
  std::optional<NodeId> selectedNodeId;
  QList<NodeId> multiSelection;  // an ordered set
  std::optional<NodeId> propertiesNodeId;
  std::optional<Edge> selectedEdge;
  std::optional<QPointF> lastTapPos;
  QHash<NodeId, QPointF> livePositions;
  QHash<NodeId, QSizeF> liveSizes;
  int liveRepaint = 0;
  bool connectMode = false;
  std::optional<NodeId> connectFromId;
  bool connectDragging = false;
  std::optional<QPointF> connectDragPos;
  std::optional<int> dragWaypointIndex;
  std::optional<QPointF> tipDragPos;
  std::optional<QString> tipDragEdgeKey;
  std::optional<QPointF> tipDragOrigin;
  std::optional<QList<Json>> clipboardNodes, clipboardEdges;
  std::optional<NodeId> propLoadedId;

  // ---- run ------------------------------------------------------------------------------------
  bool isRunning = false;
  bool stopRequested = false;
  bool isPaused = false;
  bool stepMode = false;
  bool stepBackRequested = false;
  std::optional<NodeId> activeEdgeFrom, activeEdgeTo;
  VariableMap liveVars;
  std::optional<NodeId> currentNodeId;
  QSet<NodeId> inactiveNodeIds;
  double pulse = 0;
  int stepDelayMs() const { return stepDelayMs_; }
  // Kept within 1 ... 3000; notifies delayChanged (the knob redraws alone).
  void setStepDelayMs(int ms);

  // ---- code and export --------------------------------------------------------------------------
  TargetLang targetLang = TargetLang::dart;
  QString generatedCode, syncedCode, shownCode;
  bool codeEdited = false;
  bool codeDirty = false;
  bool exporting = false;
  // The toast shown now (empty: none); the serial tells one toast from the next.
  QString toastText;
  quint64 toastSerial = 0;

  // ---- files, replacements, classroom, tour ------------------------------------------------------
  QStringList recentFiles;
  QString lastAutoSaveJson;
  // The document's snapshot text when it last held no unsaved work (after a
  // save, an open, a recovery or a replacement).
  QByteArray cleanSnapshot;
  bool inserting = false;
  int insertGeneration = 0;
  int unreadCount = 0;
  bool tourShowsStop = false;

  // Whether the screen is still shown: work that waited re-checks it.
  bool isShown() const { return shown_; }
  void markClosed() { shown_ = false; }

  // Copies whether undo and redo are possible from the document's history.
  void syncUndoRedo();
  // Every selection, properties and arrow choice cleared.
  void clearSelection();

  void notify() { Q_EMIT changed(); }
  void bumpLiveRepaint() {
    ++liveRepaint;
    Q_EMIT liveRepaintChanged();
  }

 Q_SIGNALS:
  // The screen rebuilds.
  void changed();
  void viewChanged();
  void liveRepaintChanged();
  void undoRedoChanged();
  void delayChanged();
  void toastChanged();
  void pulseChanged();

 private:
  FlowchartModel& model_;
  MobileView view_;
  int stepDelayMs_ = kDefaultDelayMs;
  bool shown_ = true;
};
