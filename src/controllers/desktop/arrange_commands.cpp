/*
 * Carries out the whole-node editing commands on the workbench's FlowchartModel. The static
 * helpers clipboardText(), align() and layOut() take a model and leave history and code alone; the
 * member commands around them pick the nodes, commit the history entry, regenerate the code and
 * tell the user. Paste and duplicate are refused while the coach is running. Moves made here pass
 * false to updateNode(), so one commitHistory() afterwards covers the whole command.
 */
#include "controllers/desktop/arrange_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <algorithm>

#include "controllers/desktop/coach_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "services/core/json.h"

void SystemClipboard::setText(const QString& text) {
  if (QClipboard* c = QGuiApplication::clipboard()) c->setText(text, QClipboard::Clipboard);
}

std::optional<QString> SystemClipboard::text() const {
  QClipboard* c = QGuiApplication::clipboard();
  if (!c) return std::nullopt;
  const QString t = c->text(QClipboard::Clipboard);
  // Empty text is reported like a missing clipboard, so paste has one case to test.
  if (t.isEmpty()) return std::nullopt;
  return t;
}

ArrangeCommands::ArrangeCommands(WorkbenchController& wb, NodeClipboard& clipboard, QObject* parent)
    : QObject(parent), wb_(wb), clipboard_(clipboard) {}

// The multiple selection wins; the primary node is used when that list is empty. An empty result
// makes copy and duplicate do nothing.
QList<NodeId> ArrangeCommands::nodesToActOn() const {
  if (!wb_.selectedIds().isEmpty()) return wb_.selectedIds();
  if (wb_.selectedNodeId()) return {*wb_.selectedNodeId()};
  return {};
}

QString ArrangeCommands::clipboardText(const FlowchartModel& model, const QList<NodeId>& ids) {
  Json nodes = Json::array();
  Json idMap = Json::object();
  const std::string next = QString::number(model.nextId()).toStdString();
  // Walks the model and not the ids, which gives drawing order whatever order the nodes were
  // selected in, and skips ids that no longer exist.
  for (const FlowNode& n : model.nodes()) {
    if (!ids.contains(n.id)) continue;
    nodes.push_back(n.toJson());
    idMap[QString::number(n.id).toStdString()] = next;
  }
  Json out = Json::object();
  out["nodes"] = std::move(nodes);
  out["idMap"] = std::move(idMap);
  return qv::dumpJsonString(out);
}

void ArrangeCommands::copySelected() {
  const QList<NodeId> ids = nodesToActOn();
  if (ids.isEmpty()) return;
  int count = 0;
  // Counts nodes found in the model rather than ids, so the message agrees with what was copied.
  for (const FlowNode& n : wb_.model().nodes()) count += ids.contains(n.id) ? 1 : 0;
  clipboard_.setText(clipboardText(wb_.model(), ids));
  wb_.showSnack(QStringLiteral("Copied %1 node(s)").arg(count));
}

int ArrangeCommands::pasteNodes() {
  if (wb_.coachRunning()) {
    wb_.showSnack(CoachController::pasteRefusal());
    return 0;
  }
  const std::optional<QString> text = clipboard_.text();
  if (!text) return 0;
  // Everything is read and checked before the document changes.
  QList<FlowNode> sources;
  // The clipboard may hold text from any program. A parse error or a node that cannot be read
  // throws, and the catch turns that into "nothing pasted" while the model is still untouched.
  try {
    const Json doc = qv::parseJson(text->toUtf8());
    if (!doc.is_object() || !doc.contains("nodes") || !doc["nodes"].is_array()) return 0;
    const Json& nodes = doc["nodes"];
    // Too many nodes refuse the whole paste rather than cutting it short: 500 are taken, 501 are
    // not.
    if (nodes.empty() || nodes.size() > size_t(kMaxPaste)) return 0;
    for (const Json& n : nodes) {
      if (!n.is_object()) return 0;
      sources << FlowNode::fromJson(n);
    }
  } catch (const std::exception&) {
    return 0;
  }
  FlowchartModel& m = wb_.model();
  int added = 0;
  for (const FlowNode& s : sources) {
    // The 180 by 100 fallback serves the search for a free place; the copy itself still gets the
    // source's customSize, set or not.
    const QSizeF size = s.customSize.value_or(QSizeF(180, 100));
    // The search starts 40 right and 40 down of the source, so a node at (100, 100) asks for a
    // place from (140, 140). Copies added earlier in this loop are already in the model when the
    // next place is sought.
    const QPointF at = m.findFreePosition(s.position + QPointF(40, 40), size);
    FlowNode copy(m.nextId(), at, s.title, s.color, s.shape, s.payload, s.ioMode, s.metadata, std::nullopt,
                  s.customSize, true);
    // Added without their own entries; the paste is one entry below.
    if (m.addNode(copy, false)) ++added;
  }
  if (added > 0) m.commitHistory();
  wb_.generateCode();
  return added;
}

void ArrangeCommands::duplicateSelected() {
  if (wb_.coachRunning()) {
    wb_.showSnack(CoachController::duplicateRefusal());
    return;
  }
  const QList<NodeId> ids = nodesToActOn();
  if (ids.isEmpty()) return;
  FlowchartModel& m = wb_.model();
  QList<NodeId> copies;
  for (NodeId id : ids) {
    const FlowNode* src = m.findNode(id);
    if (!src) continue;
    // Taken by value, because src points into the model and addNode() below changes it.
    const FlowNode s = *src;
    const QPointF at = m.findFreePosition(s.position + QPointF(40, 40), QSizeF(180, 100));
    const NodeId newId = m.nextId();
    if (m.addNode(FlowNode(newId, at, s.title, s.color, s.shape, s.payload, s.ioMode, std::nullopt, std::nullopt,
                           std::nullopt, true)))
      copies << newId;
  }
  // The new copies become the selection, while the primary node stays what it was.
  wb_.selectNodes(copies, wb_.selectedNodeId());
  wb_.generateCode();
}

bool ArrangeCommands::align(FlowchartModel& m, const QList<NodeId>& ids, AlignMode mode) {
  const bool distribute = mode == AlignMode::distributeH || mode == AlignMode::distributeV;
  QList<FlowNode> nodes;
  // Ids without a node are dropped before the count, so the minimum of two, or three for
  // distributing, applies to nodes that exist. The list holds copies, so moving nodes in the model
  // does not disturb the values being worked from.
  for (NodeId id : ids)
    if (const FlowNode* n = m.findNode(id)) nodes << *n;
  if (nodes.size() < (distribute ? 3 : 2)) return false;
  auto xs = [&] {
    QList<double> v;
    for (const FlowNode& n : nodes) v << n.position.x();
    return v;
  };
  auto ys = [&] {
    QList<double> v;
    for (const FlowNode& n : nodes) v << n.position.y();
    return v;
  };
  auto move = [&m](NodeId id, QPointF p) {
    FlowNodeChanges c;
    c.position = p;
    m.updateNode(id, c, false);
  };
  switch (mode) {
    case AlignMode::alignLeft:
    case AlignMode::alignRight: {
      const QList<double> v = xs();
      const double x = mode == AlignMode::alignLeft ? *std::min_element(v.begin(), v.end()) : *std::max_element(v.begin(), v.end());
      for (const FlowNode& n : nodes) move(n.id, QPointF(x, n.position.y()));
      break;
    }
    case AlignMode::alignTop:
    case AlignMode::alignBottom: {
      const QList<double> v = ys();
      const double y = mode == AlignMode::alignTop ? *std::min_element(v.begin(), v.end()) : *std::max_element(v.begin(), v.end());
      for (const FlowNode& n : nodes) move(n.id, QPointF(n.position.x(), y));
      break;
    }
    case AlignMode::distributeH:
    case AlignMode::distributeV: {
      const bool h = mode == AlignMode::distributeH;
      auto key = [h](const FlowNode& n) { return h ? n.position.x() : n.position.y(); };
      // Stable, so nodes at the same coordinate keep the order in which their ids were given.
      std::stable_sort(nodes.begin(), nodes.end(), [&](const FlowNode& a, const FlowNode& b) { return key(a) < key(b); });
      const double first = key(nodes.first());
      const double last = key(nodes.last());
      const int n = int(nodes.size());
      for (int i = 0; i < n; ++i) {
        // The two outer nodes stay put and the rest are spaced evenly by position, not by the gaps
        // between their edges. Positions 0, 30 and 300 become 0, 150 and 300. At least three nodes
        // are present here, so n - 1 is not zero.
        const double v = first + (last - first) * i / (n - 1);
        move(nodes[i].id, h ? QPointF(v, nodes[i].position.y()) : QPointF(nodes[i].position.x(), v));
      }
      break;
    }
  }
  return true;
}

// Works on the multiple selection alone, without falling back to the primary node as copy and
// duplicate do. If too few nodes are found, no history entry is made.
void ArrangeCommands::alignNodes(AlignMode mode) {
  if (!align(wb_.model(), wb_.selectedIds(), mode)) return;
  wb_.model().commitHistory();
  wb_.generateCode();
}

// Groups the nodes by their computed layer, one row per layer, and centres each row against the
// widest one. Within a row, nodes keep the model's order.
bool ArrangeCommands::layOut(FlowchartModel& m) {
  const QList<FlowNode> nodes = m.nodes();
  if (nodes.size() < 2) return false;
  const LayerMap layers = computeAutoLayoutLayers(nodes, m.edges());
  QHash<NodeId, QSizeF> sizes;
  double tallest = 0;
  int highest = -1;
  for (const FlowNode& n : nodes) {
    sizes.insert(n.id, n.effectiveSize());
    tallest = std::max(tallest, n.effectiveSize().height());
  }
  QMap<int, QList<NodeId>> rows;
  for (const FlowNode& n : nodes) {
    // A node that has no layer in the map goes to the top row.
    const int layer = layers.value(n.id, 0);
    rows[layer] << n.id;
    highest = std::max(highest, layer);
  }
  // One step for all rows, measured from the tallest node so that rows cannot overlap. A tallest
  // node of 60 gives 150 and is raised to 190; one of 120 gives 210.
  const double rowStep = std::max(tallest + 90, 190.0);
  // Node widths plus a gap of 100 between neighbours: three nodes of 180 take 540 + 200 = 740.
  auto rowWidth = [&](const QList<NodeId>& row) {
    double w = 0;
    for (NodeId id : row) w += sizes.value(id).width();
    return w + 100.0 * (row.size() - 1);
  };
  double widest = 0;
  for (const QList<NodeId>& row : rows) widest = std::max(widest, rowWidth(row));
  // Counts through the layer numbers rather than the map's keys, so a layer without nodes still
  // takes up its row step.
  for (int j = 0; j <= highest; ++j) {
    const QList<NodeId> row = rows.value(j);
    double x = (widest - rowWidth(row)) / 2;
    for (NodeId id : row) {
      const double w = sizes.value(id).width();
      FlowNodeChanges c;
      // Here x is the node's left edge and the position is its centre, hence the half width. With
      // a widest row of 740, a lone node of 180 starts at x = 280 and is centred at 370. The top
      // row lies at y = 80.
      c.position = QPointF(x + w / 2, j * rowStep + 80);
      m.updateNode(id, c, false);
      x += w + 100;
    }
  }
  return true;
}

// The view is centred after the nodes have moved, so that it follows their new places.
void ArrangeCommands::autoLayout() {
  if (!layOut(wb_.model())) return;
  wb_.model().commitHistory();
  wb_.generateCode();
  wb_.centerView();
  wb_.showSnack(QStringLiteral("Auto-layout applied"));
}
