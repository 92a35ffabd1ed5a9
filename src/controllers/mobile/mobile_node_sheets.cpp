/*
 * Turns the choices made in the node sheets and the properties overlay into changes of the
 * flowchart model. In the sheets a draft is created, reshaped by the shape setters and handed to
 * add or save, which tidy it once more before writing. The overlay setters skip the draft and
 * write to the model directly. Rounded drafts pass through the title option functions, which work
 * out from the other nodes whether Start or Stop is still free. The shared state object holds the
 * selection, the node shown in the overlay and propLoadedId; resetting that last one makes
 * overlayTexts hand the fields fresh texts.
 */
#include "controllers/mobile/mobile_node_sheets.h"

#include <QSet>

#include "controllers/mobile/mobile_ask.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_selection_commands.h"
#include "controllers/mobile/mobile_view_control.h"
#include "models/flowchart_model.h"
#include "services/execution/flow_executor.h"

namespace {

// Titles are compared in this form, so " Start " and "START" count as the same word.
QString folded(const QString& s) { return s.trimmed().toLower(); }

// With self empty no node is left out; with self set, the node being edited does not block its own
// title. The start flag picks the test: isStart when true, isStop when false.
bool anyOther(const FlowchartModel& model, std::optional<NodeId> self, bool start) {
  for (const FlowNode& n : model.nodes())
    if ((!self || n.id != *self) && (start ? n.isStart() : n.isStop())) return true;
  return false;
}

}  // namespace

// The changes are taken by value, so the payload can be overwritten here without touching the
// caller's copy. An unknown id gives false before anything is written.
bool updateNodeClearing(FlowchartModel& model, NodeId id, FlowNodeChanges changes, bool clearPayload,
                        bool clearIoMode) {
  const FlowNode* node = model.findNode(id);
  if (!node) return false;
  if (clearPayload) changes.payload = QString();
  // The two-step path below is needed only when the node really has a mode to remove; otherwise
  // one plain updateNode does the whole change.
  if (!clearIoMode || !node->ioMode) return model.updateNode(id, changes);
  // The mode goes with clearIoMode, which records the one history entry.
  if (!model.updateNode(id, changes, false)) return false;
  return model.clearIoMode(id);
}

MobileNodeSheets::MobileNodeSheets(MobileEditorState& state, MobileViewControl& view,
                                   MobileSelectionCommands& selection, const MobileAsk& ask, QObject* parent)
    : QObject(parent), state_(state), view_(view), selection_(selection), ask_(ask) {}

// ---- per shape -------------------------------------------------------------------------------------

QList<FlowNodeShape> MobileNodeSheets::shapes() {
  return {FlowNodeShape::rectangle, FlowNodeShape::rounded,       FlowNodeShape::diamond,
          FlowNodeShape::circle,    FlowNodeShape::parallelogram, FlowNodeShape::hexagon};
}

quint32 MobileNodeSheets::defaultColor(FlowNodeShape shape) {
  switch (shape) {
    case FlowNodeShape::rectangle: return 0xFF42A5F5;
    case FlowNodeShape::rounded: return 0xFF66BB6A;
    case FlowNodeShape::diamond: return 0xFFFFA726;
    case FlowNodeShape::circle: return 0xFF7E57C2;
    case FlowNodeShape::parallelogram: return 0xFFFFCA28;
    case FlowNodeShape::hexagon: return 0xFF26A69A;
  }
  // Reached only for a value outside the six cases, which then gets the rectangle's colour.
  return 0xFF42A5F5;
}

QString MobileNodeSheets::description(FlowNodeShape shape) {
  switch (shape) {
    case FlowNodeShape::rectangle:
      return QStringLiteral(
          "Proses: node dengan bentuk persegi panjang umumnya digunakan untuk melakukan proses atau tindakan, "
          "seperti perhitungan.");
    case FlowNodeShape::rounded: return QStringLiteral("Mulai / Selesai: titik awal atau akhir alur.");
    case FlowNodeShape::diamond: return QStringLiteral("Keputusan: menilai sebuah kondisi dan memilih cabang.");
    case FlowNodeShape::circle: return QStringLiteral("Connector: penghubung antar alur.");
    case FlowNodeShape::parallelogram: return QStringLiteral("Input / Output: menunjukkan input atau output.");
    case FlowNodeShape::hexagon:
      return QStringLiteral(
          "Persiapan: menetapkan nilai awal variabel, inisialisasi counter/accumulator, atau menyiapkan state "
          "sebelum proses utama.");
  }
  return {};
}

QStringList MobileNodeSheets::modeLabels() {
  return {QStringLiteral("Auto"), QStringLiteral("Masukan"), QStringLiteral("Keluaran")};
}
// Runs parallel to modeLabels: one index gives both the label and the stored value, so index 1 is
// "Masukan" and "input". A change of order has to be made in both lists.
QStringList MobileNodeSheets::modeValues() { return {QString(), QStringLiteral("input"), QStringLiteral("output")}; }

QList<quint32> MobileNodeSheets::editPalette(quint32 nodeColor) {
  // The 400 shades: red, pink, purple, deep purple, indigo, blue, light blue,
  // cyan, teal, green, light green, lime, yellow, amber, orange, deep orange,
  // brown, blue grey.
  QList<quint32> palette{0xFFEF5350, 0xFFEC407A, 0xFFAB47BC, 0xFF7E57C2, 0xFF5C6BC0, 0xFF42A5F5,
                         0xFF29B6F6, 0xFF26C6DA, 0xFF26A69A, 0xFF66BB6A, 0xFF9CCC65, 0xFFD4E157,
                         0xFFFFEE58, 0xFFFFCA28, 0xFFFFA726, 0xFFFF7043, 0xFF8D6E63, 0xFF78909C};
  // The six default colours are all in the list, so a node that kept its default gets 18 swatches.
  // A colour from outside makes 19 and moves the others back by one, so an index fits only the
  // list it came from.
  if (!palette.contains(nodeColor)) palette.prepend(nodeColor);
  return palette;
}

QList<quint32> MobileNodeSheets::overlayChips() {
  // The 300 shades: red, orange, amber, lime, green, teal, cyan, blue, indigo,
  // purple, pink, brown, grey.
  return {0xFFE57373, 0xFFFFB74D, 0xFFFFD54F, 0xFFDCE775, 0xFF81C784, 0xFF4DB6AC, 0xFF4DD0E1,
          0xFF64B5F6, 0xFF7986CB, 0xFFBA68C8, 0xFFF06292, 0xFFA1887F, 0xFFE0E0E0};
}

// ---- terminal titles ---------------------------------------------------------------------------------

QStringList MobileNodeSheets::addOptions(const FlowchartModel& model) {
  // The list is empty once both terminals exist, so a caller has to check for that before taking
  // an element.
  QStringList options;
  if (!anyOther(model, std::nullopt, true)) options << QStringLiteral("Start");
  if (!anyOther(model, std::nullopt, false)) options << QStringLiteral("Stop");
  return options;
}

// Offers each terminal title that no other node holds, plus the one this node already has. For
// example, with Start on node 1 and Stop on node 2, node 1 titled "Start" gets just "Start": its
// own title does not count against it, while Stop is taken by node 2.
QStringList MobileNodeSheets::roundedOptions(const FlowchartModel& model, std::optional<NodeId> self,
                                             const QString& title) {
  QStringList options;
  const bool startWord = isStartTitle(title), stopWord = isStopTitle(title);
  // A title that is already a start word stays on offer even if another start exists, and in the
  // user's own spelling instead of "Start". The next line does the same for stop words.
  if (!anyOther(model, self, true) || startWord) options << (startWord ? title.trimmed() : QStringLiteral("Start"));
  if (!anyOther(model, self, false) || stopWord) options << (stopWord ? title.trimmed() : QStringLiteral("Stop"));
  // With both terminals taken and a title that is neither, nothing has been added yet. This
  // fallback keeps the list from being empty, which ensureRoundedTitle relies on when it calls
  // first().
  if (options.isEmpty()) options << QStringLiteral("Start");
  return options;
}

// Index 0 is also the answer for an empty list, so check the list before indexing with the result,
// as setAddShape does.
int MobileNodeSheets::shownOption(const QStringList& options, const QString& title) {
  for (int i = 0; i < options.size(); ++i)
    if (folded(options[i]) == folded(title)) return i;
  return 0;
}

// Only a rounded node can be refused, and only when both a start and a stop exist; one free
// terminal is enough.
bool MobileNodeSheets::canAddRounded(const FlowchartModel& model, FlowNodeShape shape) {
  if (shape != FlowNodeShape::rounded) return true;
  return !(anyOther(model, std::nullopt, true) && anyOther(model, std::nullopt, false));
}

// A title that matches an option apart from case and outer spaces is left exactly as typed. Any
// other title is replaced by the first option: "Node 5" becomes "Stop" when another node is
// already the start and the stop is free.
void MobileNodeSheets::ensureRoundedTitle(MobileNodeDraft& draft, const FlowchartModel& model,
                                          std::optional<NodeId> self) {
  const QStringList options = roundedOptions(model, self, draft.title);
  bool matches = false;
  for (const QString& o : options) matches = matches || folded(o) == folded(draft.title);
  if (!matches) draft.title = options.first();
  draft.payload.clear();
}

// ---- add sheet -----------------------------------------------------------------------------------------

MobileNodeDraft MobileNodeSheets::newAddDraft() const {
  MobileNodeDraft d;
  // The number is a preview taken when the sheet opens; add reads nextId again but uses it for the
  // title only if the draft's title is blank.
  d.title = QStringLiteral("Node %1").arg(state_.model().nextId());
  d.color = defaultColor(d.shape);
  return d;
}

// Picking a shape also resets the colour to that shape's default, so a colour chosen earlier in
// the draft is lost. A circle loses its payload here but keeps its title, unlike in setEditShape.
void MobileNodeSheets::setAddShape(MobileNodeDraft& draft, FlowNodeShape shape) const {
  draft.shape = shape;
  draft.color = defaultColor(shape);
  if (shape == FlowNodeShape::circle || shape == FlowNodeShape::rounded) draft.payload.clear();
  if (shape == FlowNodeShape::rounded) {
    ensureRoundedTitle(draft, state_.model(), std::nullopt);
    // The sheet's dropdown offers the add options; once both terminals exist
    // there are none and the title stays (the sheet shows it disabled).
    const QStringList options = addOptions(state_.model());
    // Needed because roundedOptions keeps a title that is already a terminal word. With a start in
    // the chart and "Start" in the draft, ensureRoundedTitle leaves "Start", but addOptions holds
    // only "Stop", so the title becomes "Stop" and agrees with the dropdown.
    if (!options.isEmpty() && folded(options[shownOption(options, draft.title)]) != folded(draft.title))
      draft.title = options.first();
  }
}

QPointF MobileNodeSheets::addPoint() const {
  const std::optional<QSizeF> size = view_.viewportSize ? view_.viewportSize() : std::nullopt;
  // Covers a missing hook, a hook without an answer and a size whose width or height is not
  // positive.
  if (!size || size->isEmpty()) return {2000, 1500};
  // The point is worked out in viewport coordinates and then mapped to the scene, so it follows
  // the current pan and zoom. A 400 by 800 viewport gives (200, 280) before the mapping.
  return state_.view().toScene(QPointF(size->width() / 2, size->height() * 0.35));
}

std::optional<NodeId> MobileNodeSheets::add(const MobileNodeDraft& draft) {
  FlowchartModel& model = state_.model();
  if (!canAddRounded(model, draft.shape)) return std::nullopt;
  // Read before addNodeAt, because the default title, the selection and the return value all use
  // this id.
  const NodeId id = model.nextId();
  const QString title = draft.title.trimmed().isEmpty() ? QStringLiteral("Node %1").arg(id) : draft.title.trimmed();
  const QString payload = draft.payload.trimmed();
  // Blank payload and mode are passed as absent values, not as empty texts.
  const bool ok = model.addNodeAt(addPoint(), draft.color, draft.shape, title,
                                  payload.isEmpty() ? std::nullopt : std::optional(payload),
                                  draft.mode.isEmpty() ? std::nullopt : std::optional(draft.mode));
  if (!ok) {
    if (state_.isShown()) ask_.message(kAddRefused, 4000);
    return std::nullopt;
  }
  state_.selectedNodeId = id;
  state_.notify();
  return id;
}

// ---- edit sheet -------------------------------------------------------------------------------------------

MobileNodeDraft MobileNodeSheets::editDraft(const FlowNode& node) {
  // Absent payload and mode become empty texts, the form the draft uses; save turns them back into
  // requests to clear.
  MobileNodeDraft d;
  d.shape = node.shape;
  d.title = node.title;
  d.payload = node.payload.value_or(QString());
  d.mode = node.ioMode.value_or(QString());
  d.color = node.color;
  return d;
}

// The colour stays as it is, unlike in setAddShape, since the node may carry one the user chose.
// Turning to a circle empties title and payload in the draft only; the model changes on save.
void MobileNodeSheets::setEditShape(MobileNodeDraft& draft, NodeId id, FlowNodeShape shape) const {
  draft.shape = shape;
  if (shape == FlowNodeShape::circle) {
    draft.title.clear();
    draft.payload.clear();
  }
  // Passing the id keeps the node's own terminal role from counting as taken.
  if (shape == FlowNodeShape::rounded) ensureRoundedTitle(draft, state_.model(), id);
}

// The draft is a copy, so the corrections made here do not reach the sheet's own values if saving
// fails.
bool MobileNodeSheets::save(NodeId id, MobileNodeDraft draft) {
  FlowchartModel& model = state_.model();
  // Repeated at save time because the title may have been edited after the shape was picked.
  if (draft.shape == FlowNodeShape::rounded) ensureRoundedTitle(draft, model, id);
  const QString payload = draft.payload.trimmed();
  FlowNodeChanges changes;
  changes.title = draft.title.trimmed();
  changes.color = draft.color;
  changes.shape = draft.shape;
  if (!payload.isEmpty()) changes.payload = payload;
  // Only a parallelogram keeps an explicit mode. Any other shape, or Auto, asks updateNodeClearing
  // to remove the stored one, so a parallelogram set to "input" and saved as a rectangle loses its
  // mode.
  const bool keepsMode = draft.shape == FlowNodeShape::parallelogram && !draft.mode.isEmpty();
  if (keepsMode) changes.ioMode = draft.mode;
  if (!updateNodeClearing(model, id, changes, payload.isEmpty(), !keepsMode)) {
    if (state_.isShown())
      ask_.message(state_.english ? QStringLiteral("Failed to save flowchart") : QStringLiteral("Gagal menyimpan flowchart"),
                   4000);
    return false;
  }
  // The overlay may be showing the old title and payload; the reset makes overlayTexts return the
  // saved ones.
  state_.propLoadedId.reset();
  state_.notify();
  return true;
}

bool MobileNodeSheets::deleteFromSheet(NodeId id) {
  FlowchartModel& model = state_.model();
  // A non-empty result means this node is protected, and the check comes before any change to the
  // model or the selection.
  if (!FlowExecutor::protectedNodeIds(model, {id}).isEmpty()) {
    if (state_.isShown()) ask_.message(MobileSelectionCommands::kProtectedMessage, 4000);
    return false;
  }
  model.removeNode(id);
  if (state_.propertiesNodeId == id) state_.propertiesNodeId.reset();
  // The selection is dropped only when the removed node was the selected one; deleting another
  // node leaves it alone.
  if (state_.selectedNodeId == id) {
    state_.selectedNodeId.reset();
    state_.multiSelection.clear();
  }
  state_.notify();
  if (state_.isShown()) ask_.message(QStringLiteral("Node #%1 dihapus").arg(id), 4000);
  return true;
}

// ---- properties overlay ------------------------------------------------------------------------------------

std::optional<std::pair<QString, QString>> MobileNodeSheets::overlayTexts() {
  if (!state_.propertiesNodeId) return std::nullopt;
  const FlowNode* node = state_.model().findNode(*state_.propertiesNodeId);
  // Texts are handed out once per loaded node. Later calls for the same node return none, so text
  // being typed is not replaced; propLoadedId has to be reset to force a reload.
  if (!node || state_.propLoadedId == node->id) return std::nullopt;
  state_.propLoadedId = node->id;
  return std::pair(node->title, node->payload.value_or(QString()));
}

MobileTitleEdit MobileNodeSheets::setOverlayTitle(NodeId id, const QString& text) {
  FlowchartModel& model = state_.model();
  const FlowNode* node = model.findNode(id);
  // A node that no longer exists is refused with an empty reason, as there is nothing to explain
  // to the user.
  if (!node) return {false, QString()};
  // An unchanged text is accepted without a write, so it adds no undo step.
  if (node->title == text) return {};
  if (model.updateNode(id, FlowNodeChanges{.title = text})) return {};
  // The document keeps one "start" and one "stop": the field says so and
  // goes back to the node's title when it loses the focus.
  const QString word = folded(text);
  return {false, state_.english ? QStringLiteral("There is already a node titled \"%1\"").arg(word)
                                : QStringLiteral("Sudah ada node berjudul \"%1\"").arg(word)};
}

// An absent payload and an empty text compare as equal, so clearing a field that was already empty
// writes nothing.
void MobileNodeSheets::setOverlayPayload(NodeId id, const QString& text) {
  const FlowNode* node = state_.model().findNode(id);
  if (!node || node->payload.value_or(QString()) == text) return;
  state_.model().updateNode(id, FlowNodeChanges{.payload = text});
}

// Title and payload change together and the mode is kept. The fields did not type this change
// themselves, so propLoadedId is reset to make them load it.
void MobileNodeSheets::pickOverlayTerminal(NodeId id, const QString& title) {
  if (updateNodeClearing(state_.model(), id, FlowNodeChanges{.title = title}, true, false))
    state_.propLoadedId.reset();
}

// Only the shape is written; title, payload, mode and colour stay, without the adjustments
// setEditShape makes.
void MobileNodeSheets::setOverlayShape(NodeId id, FlowNodeShape shape) {
  state_.model().updateNode(id, FlowNodeChanges{.shape = shape});
}

// An empty mode cannot be expressed through changes, where an unset ioMode means no change, so it
// goes in as the clear flag. "input" sets ioMode and leaves the flag false.
void MobileNodeSheets::setOverlayMode(NodeId id, const QString& mode) {
  FlowNodeChanges changes;
  if (!mode.isEmpty()) changes.ioMode = mode;
  updateNodeClearing(state_.model(), id, changes, false, mode.isEmpty());
}

void MobileNodeSheets::setOverlayColor(NodeId id, quint32 color) {
  state_.model().updateNode(id, FlowNodeChanges{.color = color});
}

// Unlike deleteFromSheet, this drops the whole selection and closes the overlay without comparing
// ids, and shows no message on success.
void MobileNodeSheets::overlayDelete(NodeId id) {
  FlowchartModel& model = state_.model();
  if (!FlowExecutor::protectedNodeIds(model, {id}).isEmpty()) {
    if (state_.isShown()) ask_.message(kOverlayProtected, 4000);
    return;
  }
  model.removeNode(id);
  state_.selectedNodeId.reset();
  state_.multiSelection.clear();
  state_.propertiesNodeId.reset();
  state_.notify();
}

void MobileNodeSheets::overlayDuplicate() { selection_.duplicateSelectedNodes(); }

// Only the overlay's node is reset; the selected node stays selected.
void MobileNodeSheets::closeOverlay() {
  state_.propertiesNodeId.reset();
  state_.notify();
}
