/*
 * Arranges a chart in rows, one per layer: a first pass measures the rows, a second walks them
 * downwards and moves each node, and one history commit closes the change. The screen's entry
 * point runs that, then brings the undo state, the view and the user up to date; it stops early
 * when nothing was laid out.
 */
#include "controllers/mobile/mobile_auto_layout.h"

#include <QPointer>
#include <algorithm>

#include "controllers/mobile/mobile_ask.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_view_control.h"
#include "models/flowchart_model.h"

bool mobileAutoLayout(FlowchartModel& model) {
  const QList<FlowNode> nodes = model.nodes();
  if (nodes.size() <= 1) return false;
  const LayerMap layers = computeAutoLayoutLayers(nodes, model.edges());
  int last = 0;
  for (const auto& entry : layers) last = std::max(last, entry.second);
  // The rows point into the local `nodes` list, which keeps its own data while updateNode()
  // changes the model.
  QList<QList<const FlowNode*>> rows(last + 1);
  for (const FlowNode& n : nodes) rows[layers.value(n.id, 0)] << &n;

  QList<double> rowWidth(rows.size(), 0), tallest(rows.size(), 0);
  double widest = 0;
  for (qsizetype j = 0; j < rows.size(); ++j) {
    for (const FlowNode* n : rows[j]) {
      rowWidth[j] += n->effectiveSize().width();
      tallest[j] = std::max(tallest[j], n->effectiveSize().height());
    }
    // Three nodes 120 wide give 360 + 2 * 100 = 560. An empty row must be skipped, or it would
    // count as -100.
    if (!rows[j].isEmpty()) rowWidth[j] += kAutoLayoutGapX * double(rows[j].size() - 1);
    widest = std::max(widest, rowWidth[j]);
  }
  // A first row taller than 160 would be pushed down by the canvas's top
  // edge; it starts there, so the next row keeps its distance.
  double y = std::max(kAutoLayoutFirstRowY, tallest.isEmpty() ? 0.0 : tallest[0] / 2);
  for (qsizetype j = 0; j < rows.size(); ++j) {
    if (j > 0)
      y += std::max(kAutoLayoutRowPitch, tallest[j - 1] / 2 + tallest[j] / 2 + kAutoLayoutRowClearance);
    // The row's left edge: with a widest row of 560, a single node 120 wide starts at 220 and has
    // its centre at 280.
    double x = (widest - rowWidth[j]) / 2;
    for (const FlowNode* n : rows[j]) {
      const double w = n->effectiveSize().width();
      model.updateNode(n->id, FlowNodeChanges{.position = QPointF(x + w / 2, y)}, false);
      x += w + kAutoLayoutGapX;
    }
  }
  model.commitHistory();
  return true;
}

void runMobileAutoLayout(MobileEditorState& state, MobileViewControl& view, const MobileAsk& ask,
                         const std::function<void(std::function<void()>)>& nextFrame) {
  if (!mobileAutoLayout(state.model())) return;
  // The history grew without a notification.
  state.syncUndoRedo();
  view.centerView();
  if (nextFrame) {
    // The view may be destroyed before the next frame comes.
    QPointer<MobileViewControl> alive(&view);
    nextFrame([alive] {
      if (alive) alive->centerView();
    });
  }
  if (state.isShown())
    ask.message(state.english ? QStringLiteral("Auto-layout applied") : QStringLiteral("Auto-layout diterapkan"), 1000);
}
