#pragma once
// WorkbenchController: the state of the desktop workbench screen without its
// widgets. It holds the page-wide fields (the open document, the stored
// layout, the view, the selection, the canvas modes, the pointer position) and
// the rules that change them; the controllers of the canvas, the arrows and
// the arrow reshaping work on it, and the page only draws it and forwards
// input.
//
// Each area has its own change signal, so a pointer move repaints the status
// line and not the page.
//
// Later parts of the screen plug in through `hooks` (code regeneration, the
// guided builder's reports) and read the same fields.

#include <QList>
#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

#include "controllers/desktop/view_transform.h"
#include "controllers/desktop/workbench_prefs.h"
#include "models/edge.h"
#include "models/flow_node.h"
#include "services/coach/flow_builder_coach.h"

class FlowchartModel;
class Preferences;

// Answer of the builder to an arrow it is asked about before it goes.
struct CoachVerdict {
  bool refuse = false;  // the builder needs the arrow: it stays
  bool changed = false; // the builder changed the document meanwhile
  QString message;
};

struct WorkbenchHooks {
  // Regenerates the code of the chart (the code panel).
  std::function<void()> generateCode;
  // Whether a guided builder runs.
  std::function<bool()> coachRunning;
  // Reports an action to a running builder.
  std::function<void(FlowCoachAction, const std::optional<Edge>&, const std::optional<FlowNode>&)> coachApply;
  // Asks a running builder before an arrow is removed or reversed.
  std::function<CoachVerdict(const Edge&)> coachAskRemoveEdge;
  // Lets a running builder check the chart.
  std::function<void()> coachValidate;
};

class WorkbenchController : public QObject {
  Q_OBJECT
 public:
  static constexpr double kCollapsedWidth = 40;
  static constexpr double kMinBottomHeight = 100, kMaxBottomHeight = 500, kUnmeasuredBottomCap = 250;

  // Reads the stored layout now; `initialLang` as a project workspace gives it.
  WorkbenchController(FlowchartModel& model, Preferences& prefs, std::optional<TargetLang> initialLang = std::nullopt,
                      QObject* parent = nullptr);
  ~WorkbenchController() override;

  FlowchartModel& model() { return model_; }
  const FlowchartModel& model() const { return model_; }
  ViewTransform& view() { return view_; }
  const ViewTransform& view() const { return view_; }
  WorkbenchPrefs& prefs() { return prefs_; }
  WorkbenchHooks& hooks() { return hooks_; }

  // ---- layout ---------------------------------------------------------------------
  const WorkbenchLayout& layout() const { return layout_; }
  // Changes stored fields and schedules the debounced save.
  void updateLayout(const std::function<void(WorkbenchLayout&)>& change);
  // Divider drags: A (sidebar | rest), B (canvas | right panel), C (above the bottom panel).
  void dragDividerA(double dx);
  void dragDividerB(double dx);
  void dragDividerC(double dy);
  // Opens the sidebar's Properties tab for a tapped node (not stored).
  void showPropertiesTab();
  double shownSidebarWidth() const { return layout_.sidebarCollapsed ? kCollapsedWidth : layout_.sidebarWidth; }
  double shownSimulationWidth() const {
    return layout_.simulationCollapsed ? kCollapsedWidth : layout_.simulationWidth;
  }
  // The bottom panel as shown: its stored height, but never so tall that the
  // canvas above it gets less than kMinCanvasHeight (the page sets the cap from its height).
  double shownBottomHeight() const;
  void setBottomHeightCap(double cap);
  double bottomHeightCap() const { return bottomCap_; }
  static constexpr double kMinCanvasHeight = 260;
  // The ribbon's height for its style.
  int ribbonHeight() const { return layout_.ribbonStyle == RibbonStyle::labels ? 64 : 48; }

  // ---- status line ---------------------------------------------------------------------
  std::optional<QPointF> pointerScenePos() const { return pointer_; }
  void setPointerScenePos(std::optional<QPointF> p);
  // The status line's items: "Zoom: 100%", "Grid: ON", "Snap: ON", the pointer.
  QStringList statusItems() const;
  static QString versionText();

  // ---- selection ----------------------------------------------------------------------
  const QList<NodeId>& selectedIds() const { return selectedIds_; }
  std::optional<NodeId> selectedNodeId() const { return selectedNodeId_; }
  const std::optional<Edge>& selectedEdge() const { return selectedEdge_; }
  const std::optional<Edge>& hoveredEdge() const { return hoveredEdge_; }
  // Replaces the node selection (the first id is not special; `primary` is).
  void selectNodes(const QList<NodeId>& ids, std::optional<NodeId> primary);
  void selectEdge(const std::optional<Edge>& edge);
  void setHoveredEdge(const std::optional<Edge>& edge);
  // Clears node and arrow selection.
  void clearSelection();

  // ---- canvas modes -----------------------------------------------------------------------
  bool connectMode() const { return connectMode_; }
  bool navigateMode() const { return navigateMode_; }
  bool autoConnect() const { return autoConnect_; }
  void setConnectMode(bool on);
  void setNavigateMode(bool on);
  void setAutoConnect(bool on);
  std::optional<NodeId> autoConnectFromId() const { return autoConnectFromId_; }
  void setAutoConnectFromId(std::optional<NodeId> id) { autoConnectFromId_ = id; }
  std::optional<NodeId> connectFromId() const { return connectFromId_; }
  void setConnectFromId(std::optional<NodeId> id);
  bool connecting() const { return connecting_; }
  std::optional<QPointF> connectPointer() const { return connectPointer_; }
  void setConnecting(bool on, std::optional<QPointF> pointer);
  bool dropHover() const { return dropHover_; }
  void setDropHover(bool on);

  // ---- messages and hooks ---------------------------------------------------------------------
  // A two-second message at the bottom of the screen.
  void showSnack(const QString& text);
  QString lastSnack() const { return lastSnack_; }
  void generateCode();
  bool coachRunning() const { return hooks_.coachRunning && hooks_.coachRunning(); }
  void coachApply(FlowCoachAction action, const std::optional<Edge>& edge = std::nullopt,
                  const std::optional<FlowNode>& node = std::nullopt);

  // ---- view ------------------------------------------------------------------------------------
  // Fits the whole chart; when the canvas has no size yet, centerViewDeferred
  // asks for another try once it has (the page runs it after the next frame).
  void centerView();
  void zoomIn();
  void zoomOut();

  // Clears the per-document view state (a new or opened document).
  void resetDocumentTransientState();

 Q_SIGNALS:
  void layoutChanged();
  void statusChanged();
  void selectionChanged();
  void edgeStateChanged();  // selected or hovered arrow
  void modesChanged();
  void connectionChanged(); // pending source, drag state
  void dropHoverChanged();
  void snackRequested(const QString& text);
  // centerView could not fit the chart yet: ask again after the next frame.
  void centerViewDeferred();
  // resetDocumentTransientState ran (the panels drop their per-document state).
  void transientStateReset();

 private:
  void onModelChanged();

  FlowchartModel& model_;
  WorkbenchPrefs prefs_;
  WorkbenchLayout layout_;
  // Until the page has measured its window, the panel shows no more than the
  // compact start: a taller fixed panel would raise the page's least height
  // and grow a small window before the first resize could cap it.
  double bottomCap_ = kUnmeasuredBottomCap;
  ViewTransform view_;
  WorkbenchHooks hooks_;

  std::optional<QPointF> pointer_;
  QList<NodeId> selectedIds_;
  std::optional<NodeId> selectedNodeId_;
  std::optional<Edge> selectedEdge_;
  std::optional<Edge> hoveredEdge_;

  bool connectMode_ = false;
  bool navigateMode_ = true;
  bool autoConnect_ = true;
  std::optional<NodeId> autoConnectFromId_;
  std::optional<NodeId> connectFromId_;
  bool connecting_ = false;
  std::optional<QPointF> connectPointer_;
  bool dropHover_ = false;
  QString lastSnack_;
};
