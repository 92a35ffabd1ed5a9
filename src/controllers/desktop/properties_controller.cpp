/*
 * Carries title, payload, colour, shape and I/O mode between the selected node and the controls
 * that edit it. refresh() pulls from the model and compares the node's present texts with those
 * last seen, which tells an outside change from the user's own typing. The edit and choose methods
 * push one property at a time, looking the shown node up again on each call. Both text edits also
 * update the seen values, so that the next refresh() does not take them for changes made
 * elsewhere.
 */
#include "controllers/desktop/properties_controller.h"

#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"

PropertiesController::PropertiesController(WorkbenchController& wb, QObject* parent) : QObject(parent), wb_(wb) {
  connect(&wb_, &WorkbenchController::transientStateReset, this, &PropertiesController::reset);
}

const QList<ColorSwatch>& PropertiesController::swatches() {
  // Built on the first call and shared afterwards. chooseColor() takes an index into this order
  // and stores the first of the two shades.
  static const QList<ColorSwatch> list{
      {QStringLiteral("red"), 0xFFE57373, 0xFFF44336},    {QStringLiteral("orange"), 0xFFFFB74D, 0xFFFF9800},
      {QStringLiteral("amber"), 0xFFFFD54F, 0xFFFFC107},  {QStringLiteral("yellow"), 0xFFFFF176, 0xFFFFEB3B},
      {QStringLiteral("lime"), 0xFFDCE775, 0xFFCDDC39},   {QStringLiteral("green"), 0xFF81C784, 0xFF4CAF50},
      {QStringLiteral("teal"), 0xFF4DB6AC, 0xFF009688},   {QStringLiteral("cyan"), 0xFF4DD0E1, 0xFF00BCD4},
      {QStringLiteral("blue"), 0xFF64B5F6, 0xFF2196F3},   {QStringLiteral("indigo"), 0xFF7986CB, 0xFF3F51B5},
      {QStringLiteral("purple"), 0xFFBA68C8, 0xFF9C27B0}, {QStringLiteral("pink"), 0xFFF06292, 0xFFE91E63},
      {QStringLiteral("brown"), 0xFFA1887F, 0xFF795548},  {QStringLiteral("grey"), 0xFFE0E0E0, 0xFF9E9E9E},
  };
  return list;
}

IoChoice PropertiesController::ioChoiceOf(const FlowNode& node) {
  // The comparison is exact, so a stored "Input" with a capital counts as automatic.
  if (node.ioMode == QStringLiteral("input")) return IoChoice::input;
  if (node.ioMode == QStringLiteral("output")) return IoChoice::output;
  return IoChoice::automatic;
}

QString PropertiesController::helpText() {
  return QStringLiteral(
      "Fungsi didukung: sqrt(x), pow(x,y), abs(x), cbrt(x), exp(x), log(x), log2(x), log10(x), min(a,b), max(a,b), "
      "hypot(a,b), clamp(x,a,b), sign(x), floor(x), ceil(x), round(x), trunc(x), sin(x), cos(x), tan(x), asin(x), "
      "acos(x), atan(x), atan2(a,b), sinh(x), cosh(x), tanh(x)");
}

std::optional<FlowNode> PropertiesController::shownNode() const {
  const std::optional<NodeId> id = wb_.selectedNodeId();
  if (!id) return std::nullopt;
  // Hands out a copy, so a caller can still read the old values after updateNode() has changed the
  // model.
  if (const FlowNode* n = wb_.model().findNode(*id)) return *n;
  return std::nullopt;
}

void PropertiesController::refresh(bool typingTitle, bool typingPayload) {
  const std::optional<FlowNode> node = shownNode();
  if (!node) return;
  const QString title = node->title;
  const QString payload = node->payload.value_or(QString());
  bool loaded = false;
  // Another node loads both fields even while one is being typed in, because that text belonged to
  // the previous node.
  if (node->id != propsNodeId_) {
    propsNodeId_ = node->id;
    titleText_ = title;
    payloadText_ = payload;
    titleRefused_ = false;
    loaded = true;
  } else {
    // Changed elsewhere while the field is not being typed in: show it.
    if (title != seenTitle_ && !typingTitle && title != titleText_) {
      titleText_ = title;
      // The field now shows a title the model holds, so a refusal mark from earlier typing no
      // longer applies.
      titleRefused_ = false;
      loaded = true;
    }
    if (payload != seenPayload_ && !typingPayload && payload != payloadText_) {
      payloadText_ = payload;
      loaded = true;
    }
  }
  // Recorded even when a field was left alone because of typing, so the same model value is not
  // counted as a new change next time.
  seenTitle_ = title;
  seenPayload_ = payload;
  if (loaded) Q_EMIT fieldsLoaded();
}

void PropertiesController::editTitle(const QString& text) {
  titleText_ = text;
  const std::optional<FlowNode> node = shownNode();
  if (!node) return;
  const bool wasRefused = titleRefused_;
  if (text != node->title) {
    FlowNodeChanges c;
    c.title = text;
    // On a refusal the field keeps the typed text while the node keeps its old title.
    titleRefused_ = !wb_.model().updateNode(node->id, c);
  } else {
    titleRefused_ = false;
  }
  // Read back from the model instead of taken from `text`: after a refusal the two differ, and
  // refresh() must compare with what is stored.
  if (const FlowNode* now = wb_.model().findNode(node->id)) seenTitle_ = now->title;
  // Signals only when the mark flips; ordinary keystrokes do not reload the fields.
  if (wasRefused != titleRefused_) Q_EMIT fieldsLoaded();
}

void PropertiesController::editPayload(const QString& text) {
  payloadText_ = text;
  const std::optional<FlowNode> node = shownNode();
  // No payload and an empty one compare equal here, so an empty field on a node without payload
  // writes nothing.
  if (!node || text == node->payload.value_or(QString())) return;
  FlowNodeChanges c;
  c.payload = text;  // an emptied field stores "", not none
  wb_.model().updateNode(node->id, c);
  seenPayload_ = text;
}

void PropertiesController::chooseColor(int swatchIndex) {
  const std::optional<FlowNode> node = shownNode();
  if (!node || swatchIndex < 0 || swatchIndex >= swatches().size()) return;
  FlowNodeChanges c;
  c.color = swatches()[swatchIndex].shade300;
  wb_.model().updateNode(node->id, c);
}

void PropertiesController::chooseShape(FlowNodeShape shape) {
  const std::optional<FlowNode> node = shownNode();
  if (!node) return;
  FlowNodeChanges c;
  c.shape = shape;
  wb_.model().updateNode(node->id, c);
}

void PropertiesController::chooseIoMode(IoChoice choice) {
  const std::optional<FlowNode> node = shownNode();
  if (!node) return;
  if (choice == IoChoice::automatic) {
    // Auto is not written as a mode string; it has its own call on the model.
    wb_.model().clearIoMode(node->id);
    return;
  }
  FlowNodeChanges c;
  c.ioMode = choice == IoChoice::input ? QStringLiteral("input") : QStringLiteral("output");
  wb_.model().updateNode(node->id, c);
}

void PropertiesController::reset() {
  // With no node remembered, the next refresh() loads both fields even if the new document reuses
  // the old id.
  propsNodeId_ = -1;
  titleText_.clear();
  payloadText_.clear();
  seenTitle_.clear();
  seenPayload_.clear();
  titleRefused_ = false;
  Q_EMIT fieldsLoaded();
}
