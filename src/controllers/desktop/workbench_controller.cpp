/*
 * Keeps the workbench's screen state and passes each change on as a signal for its area. Setters
 * such as selectNodes and setConnectMode compare first and stay silent when nothing changes, while
 * setConnecting signals on every call. Layout edits go through updateLayout, which also restarts
 * the debounced save; that save pulls the layout and the zoom through the source installed in the
 * constructor. Model changes arrive in onModelChanged, which drops anchors to removed nodes before
 * a running builder checks the chart.
 */
#include "controllers/desktop/workbench_controller.h"

#include <algorithm>
#include <cmath>

#include "controllers/app_version.h"
#include "models/flowchart_model.h"

WorkbenchController::WorkbenchController(FlowchartModel& model, Preferences& prefs,
                                         std::optional<TargetLang> initialLang, QObject* parent)
    : QObject(parent), model_(model), prefs_(prefs) {
  // Read before the first show: nothing the user does can be overwritten later.
  layout_ = prefs_.load(initialLang);
  // The lambda reads the fields when a save fires, not when it is scheduled, so a burst of changes
  // stores the last values.
  prefs_.setSource([this] { return std::make_pair(layout_, view_.zoom()); });
  connect(&view_, &ViewTransform::changed, this, &WorkbenchController::statusChanged);
  connect(&model_, &FlowchartModel::changed, this, &WorkbenchController::onModelChanged);
  // A project's language is what the next save stores.
  if (initialLang) prefs_.schedule();
}

// The body runs before any member is destroyed, so the source can still read layout_ and view_.
WorkbenchController::~WorkbenchController() {
  // The layout is stored on close, a pending debounce included.
  prefs_.saveNow();
}

// The callback edits layout_ in place, and a copy taken beforehand decides whether anyone is told.
// The status line shows only the grid and snap fields of the layout, so a divider drag does not
// signal it.
void WorkbenchController::updateLayout(const std::function<void(WorkbenchLayout&)>& change) {
  const WorkbenchLayout before = layout_;
  change(layout_);
  if (!(before == layout_)) {
    Q_EMIT layoutChanged();
    if (before.showGrid != layout_.showGrid || before.snapEnabled != layout_.snapEnabled) Q_EMIT statusChanged();
  }
  // Restarted even when the callback changed nothing, so a drag pushed against its limit still
  // postpones the write.
  prefs_.schedule();
}

// dx is a step, not a position: a width of 480 moved by 40 would be 520 and is stored as 500.
void WorkbenchController::dragDividerA(double dx) {
  updateLayout([dx](WorkbenchLayout& l) { l.sidebarWidth = std::clamp(l.sidebarWidth + dx, 150.0, 500.0); });
}

// The panel lies to the right of its divider, so moving right narrows it: 300 with a dx of 20
// becomes 280.
void WorkbenchController::dragDividerB(double dx) {
  updateLayout([dx](WorkbenchLayout& l) { l.simulationWidth = std::clamp(l.simulationWidth - dx, 200.0, 500.0); });
}

// With 420 stored and a cap of 250, a dy of 10 gives 250 - 10 = 240. Starting from the stored 420
// would give 410, clamped back to 250, and the panel would not move.
void WorkbenchController::dragDividerC(double dy) {
  // From the height shown: a panel held lower by a small window moves at once.
  const double shown = shownBottomHeight();
  // The outer max keeps the upper bound from falling below the lower one, for which std::clamp is
  // undefined: a cap of 80 gives a top of 100.
  const double top = std::max(kMinBottomHeight, std::min(kMaxBottomHeight, bottomCap_));
  updateLayout([dy, shown, top](WorkbenchLayout& l) { l.bottomHeight = std::clamp(shown - dy, kMinBottomHeight, top); });
}

// The cap limits only what is shown, so the stored height returns when the window grows: 420
// stored shows 250 under a cap of 250 and 420 under a cap of 450.
double WorkbenchController::shownBottomHeight() const {
  return std::max(kMinBottomHeight, std::min(layout_.bottomHeight, bottomCap_));
}

// The cap is not part of the stored layout, so no save is scheduled, but the shown height depends
// on it and the page has to hear of it.
void WorkbenchController::setBottomHeightCap(double cap) {
  if (cap == bottomCap_) return;
  bottomCap_ = cap;
  Q_EMIT layoutChanged();
}

void WorkbenchController::showPropertiesTab() {
  if (layout_.sidebarTab == SidebarTab::properties) return;
  layout_.sidebarTab = SidebarTab::properties;
  Q_EMIT layoutChanged();
}

void WorkbenchController::setPointerScenePos(std::optional<QPointF> p) {
  if (p == pointer_) return;
  pointer_ = p;
  Q_EMIT statusChanged();
}

QString WorkbenchController::versionText() { return QStringLiteral("v") + appVersion(); }

// Gives three items, or four while the pointer position is known. A zoom of 1.256 reads "Zoom:
// 126%"; the last percent sign in the pattern is literal text.
QStringList WorkbenchController::statusItems() const {
  auto onOff = [](bool on) { return on ? QStringLiteral("ON") : QStringLiteral("OFF"); };
  QStringList items{QStringLiteral("Zoom: %1%").arg(qRound64(view_.zoom() * 100)),
                    QStringLiteral("Grid: ") + onOff(layout_.showGrid), QStringLiteral("Snap: ") + onOff(layout_.snapEnabled)};
  if (pointer_)
    items << QStringLiteral("X: %1  Y: %2").arg(qRound64(pointer_->x())).arg(qRound64(pointer_->y()));
  return items;
}

// Duplicates go but the order of first appearance stays: 3, 5, 3 becomes 3, 5. The comparison
// respects order, so 5, 3 after 3, 5 counts as a new selection. The primary id is not checked
// against the list.
void WorkbenchController::selectNodes(const QList<NodeId>& ids, std::optional<NodeId> primary) {
  QList<NodeId> unique;
  for (NodeId id : ids)
    if (!unique.contains(id)) unique << id;
  if (unique == selectedIds_ && primary == selectedNodeId_) return;
  selectedIds_ = unique;
  selectedNodeId_ = primary;
  Q_EMIT selectionChanged();
}

// The edge is stored even when it is the same record, so the held copy is the latest one passed
// in; only the signal is held back. setHoveredEdge keeps its old copy in that case.
void WorkbenchController::selectEdge(const std::optional<Edge>& edge) {
  const bool same = (!edge && !selectedEdge_) || (edge && selectedEdge_ && edge->isSameRecord(*selectedEdge_));
  selectedEdge_ = edge;
  if (!same) Q_EMIT edgeStateChanged();
}

void WorkbenchController::setHoveredEdge(const std::optional<Edge>& edge) {
  const bool same = (!edge && !hoveredEdge_) || (edge && hoveredEdge_ && edge->isSameRecord(*hoveredEdge_));
  if (same) return;
  hoveredEdge_ = edge;
  Q_EMIT edgeStateChanged();
}

void WorkbenchController::clearSelection() {
  selectNodes({}, std::nullopt);
  selectEdge(std::nullopt);
}

// The mode flag and the connection fields are all settled before the first signal, so a slot on
// connectionChanged already sees the mode as off.
void WorkbenchController::setConnectMode(bool on) {
  if (connectMode_ == on) return;
  connectMode_ = on;
  if (!on) {
    // Leaving arrow mode forgets a pending connection.
    connectFromId_.reset();
    connecting_ = false;
    connectPointer_.reset();
    Q_EMIT connectionChanged();
  }
  Q_EMIT modesChanged();
}

void WorkbenchController::setNavigateMode(bool on) {
  if (navigateMode_ == on) return;
  navigateMode_ = on;
  Q_EMIT modesChanged();
}

void WorkbenchController::setAutoConnect(bool on) {
  if (autoConnect_ == on) return;
  autoConnect_ = on;
  Q_EMIT modesChanged();
}

void WorkbenchController::setConnectFromId(std::optional<NodeId> id) {
  if (connectFromId_ == id) return;
  connectFromId_ = id;
  Q_EMIT connectionChanged();
}

// Signals without comparing, as the pointer given here moves along with a drag.
void WorkbenchController::setConnecting(bool on, std::optional<QPointF> pointer) {
  connecting_ = on;
  connectPointer_ = pointer;
  Q_EMIT connectionChanged();
}

void WorkbenchController::setDropHover(bool on) {
  if (dropHover_ == on) return;
  dropHover_ = on;
  Q_EMIT dropHoverChanged();
}

void WorkbenchController::showSnack(const QString& text) {
  lastSnack_ = text;
  Q_EMIT snackRequested(text);
}

// Hooks may be unset, and calling an empty std::function throws, hence the test.
void WorkbenchController::generateCode() {
  if (hooks_.generateCode) hooks_.generateCode();
}

void WorkbenchController::coachApply(FlowCoachAction action, const std::optional<Edge>& edge,
                                     const std::optional<FlowNode>& node) {
  if (coachRunning() && hooks_.coachApply) hooks_.coachApply(action, edge, node);
}

void WorkbenchController::centerView() {
  if (!view_.centerView(model_.nodes())) Q_EMIT centerViewDeferred();
}

// The zoom lives in view_ and not in layout_, so updateLayout does not cover it and the save is
// scheduled here.
void WorkbenchController::zoomIn() {
  view_.zoomBy(ViewTransform::kZoomIn);
  prefs_.schedule();
}

void WorkbenchController::zoomOut() {
  view_.zoomBy(ViewTransform::kZoomOut);
  prefs_.schedule();
}

// Every field is cleared before the first signal, so no slot sees the selection of one document
// beside the connection of another. The signals go out even if nothing was set. navigateMode_ and
// autoConnect_ outlast the document and are left alone.
void WorkbenchController::resetDocumentTransientState() {
  selectedIds_.clear();
  selectedNodeId_.reset();
  selectedEdge_.reset();
  hoveredEdge_.reset();
  connectMode_ = false;
  connectFromId_.reset();
  connecting_ = false;
  connectPointer_.reset();
  autoConnectFromId_.reset();
  Q_EMIT selectionChanged();
  Q_EMIT edgeStateChanged();
  Q_EMIT modesChanged();
  Q_EMIT connectionChanged();
  Q_EMIT transientStateReset();
}

// Losing the source of a pending arrow also ends its drag, since connecting_ and connectPointer_
// mean nothing without it. The auto-connect anchor goes without a signal, just as its setter sends
// none.
void WorkbenchController::onModelChanged() {
  // An anchor whose node is gone would make arrows to nowhere.
  auto gone = [this](std::optional<NodeId> id) { return id && !model_.findNode(*id); };
  if (gone(autoConnectFromId_)) autoConnectFromId_.reset();
  if (gone(connectFromId_)) {
    connectFromId_.reset();
    connecting_ = false;
    connectPointer_.reset();
    Q_EMIT connectionChanged();
  }
  // The guided builder checks every change, its own included, as it happens.
  if (coachRunning() && hooks_.coachValidate) hooks_.coachValidate();
}
