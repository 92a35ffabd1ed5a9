/*
 * Steps through a flowchart one node at a time. start indexes nodes and arrows and writes two
 * opening lines; runNode then picks a handler by shape, which evaluates text against vars_,
 * appends to lines_ and reports to the caller through an Outcome. A decision chooses its own
 * arrow, while other shapes follow their first one unless the run has stopped. next_ carries
 * control between steps, with -1 for nowhere to go, and done_ marks a stop or the size limit.
 * start must succeed before runNode, takeSnapshot belongs before the step it is to undo, and
 * conclude reads what the run leaves behind.
 */
#include "services/execution/mobile_run_trace.h"

#include <QRegularExpression>

#include "models/flowchart_model.h"
#include "services/execution/flow_executor.h"
#include "services/execution/mobile_decision.h"
#include "services/execution/prep_statement_parser.h"
#include "services/execution/run_memory.h"

namespace {

// i++, i--, ++i, --i.
const QRegularExpression& stepPattern() {
  // Groups 1 and 2 hold name and operator of the postfix form, groups 4 and 3 those of the prefix
  // form. An empty group 1 therefore tells assign that the prefix form matched.
  static const QRegularExpression re(
      QStringLiteral(R"(^(?:([A-Za-z_][A-Za-z0-9_]*)\s*(\+\+|--)|(\+\+|--)\s*([A-Za-z_][A-Za-z0-9_]*))$)"));
  return re;
}

// x += e, x -= e, x *= e, x /= e, x %= e (not x == e, x <= e, ...).
const QRegularExpression& compoundPattern() {
  static const QRegularExpression re(QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*)\s*([-+*/%])=(?!=)\s*(.*)$)"));
  return re;
}

bool isStepStatement(const QString& statement) { return stepPattern().match(statement.trimmed()).hasMatch(); }

// A step such as i++ holds no equals sign, so it needs its own test to count as an assignment.
bool isAssignment(const QString& statement) { return statement.contains(u'=') || isStepStatement(statement); }

}  // namespace

MobileRunTrace::MobileRunTrace(bool english) : english_(english) {}

QString MobileRunTrace::runSentence(bool english) {
  return english ? QStringLiteral("Run the flowchart and inspect the results.")
                 : QStringLiteral("Jalankan flowchart dan periksa hasilnya.");
}

QString MobileRunTrace::nodeTitleWithPayload(const FlowNode& node) {
  const QString title = node.title.trimmed();
  const QString payload = node.payload.value_or(QString()).trimmed();
  if (payload.isEmpty() || payload == title) return title;
  return title.isEmpty() ? payload : title + u'\n' + payload;
}

QString MobileRunTrace::startErrorMessage(StartResult result) {
  switch (result) {
    case StartResult::noStart: return QStringLiteral("Tidak ditemukan node Start");
    case StartResult::noStop: return QStringLiteral("Tidak ditemukan node Stop");
    case StartResult::started: break;
  }
  return {};
}

// The indexes are rebuilt before the Start and Stop checks, but variables, lines, output and
// snapshots are reset only once both pass.
MobileRunTrace::StartResult MobileRunTrace::start(const FlowchartModel& model) {
  nodes_.clear();
  order_.clear();
  targets_.clear();
  outEdges_.clear();
  for (const FlowNode& n : model.nodes()) {
    // With duplicate ids the first node wins, and order_ lists each id once.
    if (nodes_.contains(n.id)) continue;
    nodes_.insert(n.id, n);
    order_.append(n.id);
  }
  for (const Edge& e : model.edges()) {
    targets_[e.from].append(e.to);
    outEdges_[e.from].append(e);
  }
  const std::optional<FlowNode> start = FlowExecutor::findStartNode(model);
  if (!start) return StartResult::noStart;
  if (!FlowExecutor::findStopNode(model)) return StartResult::noStop;
  startId_ = start->id;
  vars_.clear();
  declared_.clear();
  output_.clear();
  lastOutputTitle_.clear();
  lastOutputValue_.clear();
  snaps_.clear();
  done_ = false;
  centred_ = false;
  // The line at index 0 is a placeholder that runInput replaces when n is entered, so it has to
  // stay first.
  lines_ = {{tr(QStringLiteral("Simulasi dengan input n = ..."), QStringLiteral("Simulating with input n = ...")),
             QStringLiteral("info")},
            {tr(QStringLiteral("Mulai: Program dijalankan."), QStringLiteral("Start: Program is running.")),
             QStringLiteral("info")}};
  // The Start node itself is not run: the run begins at the target of its first arrow. Without an
  // arrow next_ is -1 and finished() is true at once.
  const QList<NodeId> first = targets_.value(startId_);
  next_ = first.isEmpty() ? -1 : first.first();
  return StartResult::started;
}

// The pointer leads into nodes_, so it holds only until the next start clears that table.
const FlowNode* MobileRunTrace::node(NodeId id) const {
  const auto it = nodes_.constFind(id);
  return it == nodes_.cend() ? nullptr : &*it;
}

std::optional<NodeId> MobileRunTrace::firstStopNodeId() const {
  // Walks order_ because a QHash has no document order to give a meaningful first.
  for (NodeId id : order_)
    if (nodes_.value(id).isStop()) return id;
  return std::nullopt;
}

QString MobileRunTrace::stepToast(const FlowNode& node) const {
  const QString t = node.title.trimmed();
  const QString payload = node.payload.value_or(QString()).trimmed();
  switch (node.shape) {
    case FlowNodeShape::rectangle:
    case FlowNodeShape::hexagon: {
      const QString s = nodeTitleWithPayload(node);
      return s.isEmpty() ? runSentence(english_) : runSentence(english_) + QStringLiteral(": ") + s;
    }
    case FlowNodeShape::rounded: return t.isEmpty() ? node.title : t;
    case FlowNodeShape::diamond:
      if (!payload.isEmpty()) return tr(QStringLiteral("Periksa kondisi: "), QStringLiteral("Check condition: ")) + payload;
      if (!t.isEmpty()) return t;
      return tr(QStringLiteral("Periksa kondisi: "), QStringLiteral("Check condition: "));
    case FlowNodeShape::circle: return t;
    case FlowNodeShape::parallelogram: {
      if (node.ioMode.value_or(QString()).toLower().contains(u"input") || payload.isEmpty())
        return tr(QStringLiteral("Masukkan "), QStringLiteral("Enter ")) + t;
      const QString s = nodeTitleWithPayload(node);
      if (!s.isEmpty()) return s;
      return tr(QStringLiteral("Output akhir: "), QStringLiteral("Final output: ")) + u'"' + node.payload.value_or(QString()) +
             u'"';
    }
  }
  return {};
}

namespace {
// An explicit mode decides. With none, a blank payload means the node reads a value and a filled
// one means it prints.
bool readsInput(const FlowNode& node) {
  if (node.shape != FlowNodeShape::parallelogram) return false;
  QString mode = node.ioMode.value_or(QString()).toLower();
  if (mode.isEmpty())
    mode = node.payload.value_or(QString()).trimmed().isEmpty() ? QStringLiteral("input") : QStringLiteral("output");
  return mode.contains(u"input");
}
}  // namespace

// The prompt and runInput both take the name from here, so the variable asked for is the one that
// gets set. The derived name comes first, then the trimmed title, then the payload; all can be
// empty.
QString MobileRunTrace::inputName(const FlowNode& node) const {
  if (const auto derived = deriveInputVarName(node.payload.value_or(QString()), node.title)) return *derived;
  const QString title = node.title.trimmed();
  return title.isEmpty() ? node.payload.value_or(QString()).trimmed() : title;
}

std::optional<QString> MobileRunTrace::inputPrompt(const FlowNode& node) const {
  if (!readsInput(node)) return std::nullopt;
  const QString name = inputName(node);
  return name.isEmpty() ? QStringLiteral("Masukan nilai") : QStringLiteral("Masukan ") + name;
}

void MobileRunTrace::noteError(const std::optional<QString>& error) {
  if (error) add(tr(QStringLiteral("Kesalahan: "), QStringLiteral("Error: ")) + *error, QStringLiteral("info"));
}

// Records a rejected evaluation in the trace and still returns a value, so the run carries on. The
// error line lands before the line the caller adds for the result.
Value MobileRunTrace::eval(const QString& text) {
  MobileEval e = mobileEvaluateExpression(text, vars_);
  noteError(e.error);
  // A member of a local is not moved implicitly on return, so without std::move the value would be
  // copied.
  return std::move(e.value);
}

// Tries the step form, then the compound form, then a plain assignment. The order matters: "x +=
// 2" also contains an equals sign, and the plain branch would cut it into the name "x +" and the
// value "2".
void MobileRunTrace::assign(const QString& statement) {
  QString name;
  Value value;
  bool step = false;
  const QString trimmed = statement.trimmed();
  if (const auto m = stepPattern().match(trimmed); m.hasMatch()) {
    // i++ and i-- change the variable by one, as the generated code does.
    name = m.captured(1).isEmpty() ? m.captured(4) : m.captured(1);
    const QString op = m.captured(1).isEmpty() ? m.captured(3) : m.captured(2);
    value = eval(name + (op == u"++" ? QStringLiteral(" + 1") : QStringLiteral(" - 1")));
    step = true;
  } else if (const auto c = compoundPattern().match(trimmed); c.hasMatch()) {
    name = c.captured(1);
    // The parentheses keep the right side whole: with x = 10, "x -= 2 + 3" becomes "x - (2 + 3)"
    // and gives 5, where plain text substitution would give 11.
    value = eval(name + u' ' + c.captured(2) + QStringLiteral(" (") + c.captured(3).trimmed() + u')');
    step = true;
  } else {
    const StrippedDeclaration d = stripDeclaredType(statement);
    const qsizetype eq = d.text.indexOf(u'=');
    if (eq < 0) return;
    name = d.text.left(eq).trimmed();
    value = eval(d.text.mid(eq + 1).trimmed());
    // A floating declaration keeps its kind even when the expression yields an integer, so that
    // later arithmetic on the variable sees a real number.
    if (d.isFloating && value.isInt()) value = Value::real(double(value.asInt()));
  }
  const QString shown = name + QStringLiteral(" = ") + mobileValueText(value);
  vars_.set(name, value);
  // The first plain assignment to a name is reported as an initialisation and later ones as "Set".
  // Steps and compound forms always read "Set", since they build on an existing value. Names
  // filled by an input node are not in declared_, so their first plain assignment still counts as
  // an initialisation.
  if (step || declared_.contains(name)) add(QStringLiteral("Set ") + shown, QStringLiteral("var"));
  else add(QStringLiteral("Inisialisasi: ") + shown, QStringLiteral("var"));
  declared_.insert(name);
}

// Follows the first arrow in document order. An arrow to an id that is not in nodes_ is still
// reported for highlighting, but it has no target and ends the run through next_ = -1.
MobileRunTrace::Outcome MobileRunTrace::takeEdge(const FlowNode& node) {
  Outcome out;
  const QList<NodeId> targets = targets_.value(node.id);
  if (targets.isEmpty()) {
    next_ = -1;
    return out;
  }
  const NodeId first = targets.first();
  out.edge = std::make_pair(node.id, first);
  out.waitsEdgeTime = true;
  if (nodes_.contains(first)) {
    out.target = first;
    next_ = first;
    centred_ = true;
  } else {
    next_ = -1;
  }
  return out;
}

// A lone statement that assigns nothing is evaluated and shown, leaving the variables alone.
// Otherwise the assignments run in order, each seeing the results of those before it, and other
// statements in the list are skipped.
void MobileRunTrace::runProcess(const FlowNode& node, Outcome& out) {
  // The title stands in only when the payload is absent; a payload that is present but blank gives
  // an empty text and the node does nothing.
  const QString text = node.payload.value_or(node.title).trimmed();
  const QStringList statements = splitPreparationStatements(text);
  if (statements.size() < 2 && !isAssignment(text)) {
    if (text.isEmpty()) return;
    const Value v = eval(text);
    add(QStringLiteral("Evaluasi: ") + text + QStringLiteral(" => ") + mobileValueText(v), QStringLiteral("node"));
    const QString shown = nodeTitleWithPayload(node);
    out.toast = runSentence(english_) + QStringLiteral(": ") + (shown.isEmpty() ? text : shown);
    return;
  }
  for (const QString& s : statements.size() < 2 ? QStringList{text} : statements)
    if (isAssignment(s)) assign(s);
  out.varsChanged = true;
}

void MobileRunTrace::runPreparation(const FlowNode& node, Outcome& out) {
  const QString text = node.payload.value_or(node.title).trimmed();
  if (text.isEmpty()) return;
  for (const QString& s : splitPreparationStatements(text))
    if (isAssignment(s)) assign(s);
  out.varsChanged = true;
}

// A cancelled input sets no variable and leaves the toast empty, yet runNode still follows the
// node's arrow afterwards.
void MobileRunTrace::runInput(const FlowNode& node, const std::optional<QString>& answer, Outcome& out) {
  const QString name = inputName(node);
  if (!answer) {
    add(tr(QStringLiteral("Input dibatalkan"), QStringLiteral("Input cancelled")), QStringLiteral("info"));
    return;
  }
  const Value value = parseFlowInputScalar(*answer);
  if (!name.isEmpty()) vars_.set(name, value);
  out.varsChanged = true;
  // Quotes set a text answer apart from a number in the trace; the stored value has none.
  const QString shown = value.isText() ? u'\'' + value.asText() + u'\'' : mobileValueText(value);
  const QString enter = tr(QStringLiteral("Masukkan "), QStringLiteral("Enter "));
  add(enter + name + QStringLiteral(": ") + name + QStringLiteral(" = ") + shown, QStringLiteral("input"));
  if (name == u"n")
    lines_[0] = {tr(QStringLiteral("Simulasi dengan input n = "), QStringLiteral("Simulating with input n = ")) + shown,
                 QStringLiteral("info")};
  out.toast = enter + name;
}

// Prints either the evaluated value or the literal text. With x = 4 the payload "x * 2" has an
// operator and evaluates to 8, which differs from the payload, so "8" is printed. A payload
// "Hello" that names no variable is printed as it stands. Without a payload the title is printed,
// even though it was evaluated too.
void MobileRunTrace::runOutput(const FlowNode& node, Outcome& out) {
  const bool hasPayload = !node.payload.value_or(QString()).trimmed().isEmpty();
  const QString payload = node.payload.value_or(QString());
  const Value value = eval(hasPayload ? payload : node.title);
  const QString valueShown = mobileValueText(value);
  QString printed;
  if (hasPayload) {
    static const QRegularExpression operators(QStringLiteral("[(+\\-*/]"));
    // A payload that names a variable prints its value, as the program the
    // chart stands for would.
    const bool namesVariable = vars_.contains(payload.trimmed());
    // A rejected expression comes back as its own text, so comparing with the payload keeps it
    // from counting as computed.
    const bool computed = payload.contains(operators) && !value.isNull() && valueShown != payload;
    printed = namesVariable || computed ? valueShown : payload;
  } else {
    printed = node.title.isEmpty() ? valueShown : node.title;
  }
  add(printed, QStringLiteral("output"));
  output_ += printed;
  // Each output ends its line exactly once, even if the printed text already brings a line break.
  if (!printed.endsWith(u'\n')) output_ += u'\n';
  // Keeps the evaluated value rather than the printed text, for the conclusion to use.
  lastOutputValue_ = valueShown;
  lastOutputTitle_ = node.title.trimmed();
  const QString shown = nodeTitleWithPayload(node);
  out.toast = shown.isEmpty()
                  ? tr(QStringLiteral("Output akhir: "), QStringLiteral("Final output: ")) + u'"' + valueShown + u'"'
                  : shown;
}

void MobileRunTrace::runDecision(const FlowNode& node, Outcome& out) {
  const MobileDecision d = evaluateMobileDecision(node, vars_, outEdges_.value(node.id));
  for (const QString& error : d.errors) noteError(error);
  add(d.question, QStringLiteral("question"));
  out.toast = tr(QStringLiteral("Periksa kondisi: "), QStringLiteral("Check condition: ")) +
              node.payload.value_or(node.title).trimmed();
  // Set before the arrow is known, so a decision without an arrow still gets its pause.
  out.waitsEdgeTime = true;
  // Cleared first, so that a missing arrow or a target outside nodes_ ends the run instead of
  // repeating this decision.
  next_ = -1;
  if (!d.edge) return;
  out.edge = std::make_pair(node.id, d.edge->to);
  if (nodes_.contains(d.edge->to)) {
    out.target = d.edge->to;
    next_ = d.edge->to;
    centred_ = true;
  }
}

MobileRunTrace::Outcome MobileRunTrace::runNode(const FlowNode& node, const std::optional<QString>& answer) {
  Outcome out;
  // The view is centred only for the node it last moved to; following an arrow to an existing node
  // sets this again.
  centred_ = false;
  switch (node.shape) {
    case FlowNodeShape::rectangle:
      runProcess(node, out);
      break;
    case FlowNodeShape::hexagon:
      runPreparation(node, out);
      break;
    case FlowNodeShape::rounded:
      if (isStopTitle(node.title)) {
        add(QStringLiteral("Stop"), QStringLiteral("node"));
        const QString t = node.title.trimmed();
        out.toast = t;
        out.done = true;
        done_ = true;
      }
      break;
    case FlowNodeShape::circle:
      break;
    case FlowNodeShape::parallelogram:
      if (readsInput(node)) runInput(node, answer, out);
      else runOutput(node, out);
      break;
    case FlowNodeShape::diamond:
      runDecision(node, out);
      break;
  }
  // A decision has already moved next_, and taking the first arrow here would override its choice.
  // Only the arrow fields are copied, because the handler has filled in the toast and varsChanged.
  if (!out.done && node.shape != FlowNodeShape::diamond) {
    const Outcome edge = takeEdge(node);
    out.edge = edge.edge;
    out.waitsEdgeTime = edge.waitsEdgeTime;
    out.target = edge.target;
  }
  // Output, variables and trace text are added up afresh after every node, so stepping back has no
  // running total to restore. A chart with few lines but a fast-growing text is caught by this sum
  // rather than by the line count.
  qsizetype held = output_.size() + textSize(vars_);
  for (const MobileRunLine& line : lines_) held += line.text.size();
  // The check comes after the node has run, so its lines stay in the trace above the limit
  // message. A run that has just reached a stop is not reported as a loop.
  if ((lines_.size() > kTraceCap || held > kMaxRunTextLength) && !done_) {
    // A chart that loops for ever (or keeps growing a text) would fill memory
    // with its trace; the run ends here as if it had reached a Stop.
    add(QStringLiteral("Loop terdeteksi di node %1 (limit exceeded)").arg(node.id), QStringLiteral("info"));
    done_ = true;
    out.done = true;
    out.edge.reset();
    out.waitsEdgeTime = false;
    out.target.reset();
  }
  return out;
}

// The trace and output only grow during a step, so their lengths are enough to undo it. The first
// line is the exception, as an input into n rewrites it, and its text is saved. The values must
// follow the field order of Snapshot.
void MobileRunTrace::takeSnapshot() {
  snaps_.push_back({next_, vars_, lines_.size(), lines_.isEmpty() ? QString() : lines_.first().text, output_.size(),
                    declared_, lastOutputTitle_, lastOutputValue_});
  // Past the cap the oldest snapshot goes, so stepping back reaches at most the latest 1000 steps.
  if (snaps_.size() > size_t(kSnapshotCap)) snaps_.pop_front();
}

bool MobileRunTrace::stepBack() {
  if (snaps_.empty()) return false;
  Snapshot s = std::move(snaps_.back());
  snaps_.pop_back();
  next_ = s.nodeId;
  vars_ = std::move(s.vars);
  // Drops what the undone step added: with 4 lines at the snapshot and 6 now, the last 2 go.
  lines_.resize(s.lineCount);
  if (!lines_.isEmpty()) lines_.first().text = s.firstLine;
  output_.truncate(s.outputLength);
  declared_ = std::move(s.declared);
  lastOutputTitle_ = std::move(s.lastOutputTitle);
  lastOutputValue_ = std::move(s.lastOutputValue);
  // Lets a run that ended by a stop or the limit continue from the restored node.
  done_ = false;
  centred_ = false;
  return true;
}

// Reads the final variables and the last output, so it belongs after the last step. Each call
// appends its lines again.
void MobileRunTrace::conclude() {
  for (const QString& line : mobileRunConclusion(vars_, lastOutputTitle_, lastOutputValue_, english_))
    add(line, QStringLiteral("info"));
}
