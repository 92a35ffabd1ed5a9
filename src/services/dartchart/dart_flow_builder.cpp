/*
 * Turns the statements of a parsed Dart function body into flowchart nodes and arrows. Each
 * convert method adds its nodes and returns a Result: the entry node, the exits whose arrows the
 * caller still has to draw, and the jumps (return, break, continue) that wait for an enclosing
 * construct. convertList() chains statements by joining the open exits of one to the entry of the
 * next, while loops, switches and labelled statements take the jumps meant for them and pass the
 * others outward. The build methods join what is left to a Stop or RETURN node. Nodes, edges and
 * the id counter pile up in the builder and are not cleared between charts, so one builder serves
 * one chart.
 */
#include "services/dartchart/dart_flow_builder.h"

#include <QRegularExpression>

#include "services/dart/dart_ast.h"
#include "services/dart/dart_unit.h"

namespace dartchart {

namespace {

const QString kTrue = QStringLiteral("TRUE");
const QString kFalse = QStringLiteral("FALSE");
const QString kLoop = QStringLiteral("LOOP");
const QString kCase = QStringLiteral("CASE");
const QString kThrow = QStringLiteral("THROW");
// Serves both as an arrow label and as the title of the closing node in buildBodyChart().
const QString kReturn = QStringLiteral("RETURN");

// Whether a break or continue with this target belongs to a statement that
// carries these labels (an unlabelled jump belongs to the innermost one).
bool targets(const QString& target, const QStringList& labels, bool innermost) {
  return target.isEmpty() ? innermost : labels.contains(target);
}

// `break label` inside a statement carrying that label ends the statement.
void endLabelledBreaks(FlowBuilder::Result& r, const QStringList& labels) {
  if (labels.isEmpty()) return;
  QList<FlowBuilder::Jump> rest;
  for (const FlowBuilder::Jump& j : r.jumps) {
    // A labelled continue stays a jump even when the label matches, because it needs a loop to
    // return to. An unlabelled break has an empty target and also stays, for the innermost loop or
    // switch.
    if (j.kind == FlowBuilder::JumpKind::Break && labels.contains(j.target)) r.exits.append(j.from);
    else rest.append(j);
  }
  r.jumps = rest;
}

}  // namespace

// Line breaks and runs of spaces collapse to single spaces first, then the length is capped at 64:
// a text of 65 characters becomes its first 61 plus three dots.
QString titleText(const QString& text) {
  QString t = text.simplified();
  if (t.size() > 64) t = t.left(61) + QStringLiteral("...");
  return t;
}

FlowBuilder::FlowBuilder(QList<CallSite>& callSites, QList<FlowDiagnostic>& diagnostics, QString file,
                         const ParsedDartFile& parsedFile, const OrderedMap<QString, FunctionDecl>& functions)
    : callSites_(callSites),
      diagnostics_(diagnostics),
      file_(std::move(file)),
      parsed_(parsedFile),
      functions_(functions) {}

// ---- texts and lines -------------------------------------------------------------

QString FlowBuilder::slice(int start, int end) const {
  const QString& src = parsed_.source();
  start = qBound(0, start, static_cast<int>(src.size()));
  end = qBound(0, end, static_cast<int>(src.size()));
  return start < end ? src.mid(start, end - start) : QString();
}

// A missing node gives an empty text, so callers can pass optional parts of a damaged tree
// unchecked.
QString FlowBuilder::nodeText(const dart::Node* n) const { return n ? slice(n->offset, n->end()) : QString(); }

int FlowBuilder::lineOf(int offset) const { return parsed_.lineOf(offset); }

// ---- nodes and arrows --------------------------------------------------------------

NodeId FlowBuilder::addNode(const NodeSpec& spec) {
  // Ids grow in the order nodes are added. The position in nodes_ matters as well:
  // buildBodyChart() compares a chart's way out with the last node.
  const NodeId id = nextId_++;
  FlowMetadata meta;
  meta.insert(QStringLiteral("file"), file_);
  meta.insert(QStringLiteral("line"), QString::number(spec.line));
  meta.insert(QStringLiteral("nodeType"), spec.kind);
  // The build methods must set currentFunction_ before they add nodes, or the name is left out.
  // buildEmptyChart() has no function and goes without.
  if (spec.withFunctionName && currentFunction_) meta.insert(QStringLiteral("functionName"), *currentFunction_);
  if (spec.sourceCode) meta.insert(QStringLiteral("sourceCode"), *spec.sourceCode);
  if (spec.targetFile) meta.insert(QStringLiteral("targetFile"), *spec.targetFile);
  if (spec.targetFunction) meta.insert(QStringLiteral("targetFunction"), *spec.targetFunction);
  if (spec.symbolKey) meta.insert(QStringLiteral("symbolKey"), *spec.symbolKey);
  // Three states: nodes that are not calls have no "resolved" entry at all, which differs from
  // "false" on a call that found no target.
  if (spec.resolved) meta.insert(QStringLiteral("resolved"), *spec.resolved ? QStringLiteral("true") : QStringLiteral("false"));
  nodes_.append(FlowNode(id, QPointF(0, 0), spec.title, spec.color, spec.shape, spec.payload, spec.ioMode,
                         std::move(meta), std::nullopt, std::nullopt, true));
  return id;
}

void FlowBuilder::addEdge(NodeId from, NodeId to, const std::optional<QString>& label) {
  edges_.append(Edge(from, to, label));
}

FlowBuilder::Result FlowBuilder::leaf(NodeId id) const {
  // For a construct drawn as a single node: it is entered there and left by one unlabelled arrow.
  Result r;
  r.entry = id;
  r.exits.append({id, std::nullopt});
  return r;
}

void FlowBuilder::connect(const QList<Exit>& exits, NodeId to, const std::optional<QString>& label,
                          bool overrideLabel) {
  // Exits normally keep their own label, such as the FALSE of an `if` without `else`, and the
  // label argument is then ignored. With overrideLabel set, the argument replaces the label of
  // every exit.
  for (const Exit& e : exits) addEdge(e.id, to, overrideLabel ? label : e.label);
}

NodeId FlowBuilder::addStatementNode(const dart::Node* at, const QString& text) {
  NodeSpec s;
  s.line = lineOf(at->offset);
  s.kind = QStringLiteral("statement");
  s.title = titleText(text);
  s.payload = text;
  s.withFunctionName = true;
  s.sourceCode = text;
  return addNode(s);
}

// ---- calls ---------------------------------------------------------------------------

const FunctionDecl* FlowBuilder::resolveFunction(const QString& name) const {
  // The first match in map order wins. Methods, getters, setters and classes are not considered,
  // so a bare call that names a class counts as unresolved.
  for (const auto& [key, decl] : functions_)
    if (decl.kind == FunctionKind::function && decl.functionName == name) return &decl;
  return nullptr;
}

// Draws a node in both cases. A resolved call also records a call site with the same symbolKey
// that its node carries; an unresolved one gets a warning, its own colour and resolved = false.
NodeId FlowBuilder::addCallNode(const QString& name, const QString& callText, int offset) {
  const int line = lineOf(offset);
  NodeSpec s;
  s.line = line;
  s.kind = QStringLiteral("call");
  s.title = titleText(callText);
  s.payload = callText;
  s.withFunctionName = true;
  s.sourceCode = callText;
  const FunctionDecl* target = resolveFunction(name);
  if (target == nullptr) {
    diagnostics_.append({FlowDiagLevel::warning, QStringLiteral("Unresolved function: ") + name, file_, line});
    s.color = colors::unresolved;
    s.resolved = false;
    return addNode(s);
  }
  callSites_.append({file_, line, target->symbolKey});
  s.color = colors::call;
  s.targetFile = target->file;
  s.targetFunction = target->functionName;
  s.symbolKey = target->symbolKey;
  s.resolved = true;
  return addNode(s);
}

// ---- statements ----------------------------------------------------------------------

bool FlowBuilder::isBoilerplateReturn(const dart::Stmt* s) const {
  // Matches `return;`, `return null;` and a literal zero such as `return 0;` or `return 0.0;`.
  // Other values, for example `return 10;`, are drawn as nodes.
  const auto* r = s ? s->as<dart::ReturnStatement>() : nullptr;
  if (r == nullptr) return false;
  if (r->expression == nullptr) return true;
  const QString value = nodeText(r->expression).trimmed();
  static const QRegularExpression zero(QStringLiteral("^0(\\.0*)?$"));
  return value == QLatin1String("null") || zero.match(value).hasMatch();
}

// True when the expression contains an instance creation or a call of a function expression. Plain
// identifiers and ordinary method calls do not count. convertVariables() uses the answer to choose
// between a statement box and a variable hexagon.
bool FlowBuilder::referencesExistingValue(const dart::Node* e) {
  bool found = false;
  dart::walk(e, [&found](const dart::Node* n) {
    if (found) return false;
    if (n->kind == dart::NodeKind::InstanceCreation || n->kind == dart::NodeKind::FunctionExpressionInvocation) {
      found = true;
      return false;
    }
    return true;
  });
  return found;
}

// pending holds the open exits of what has been drawn so far. For `a(); b();` the exit of a() is
// joined to the entry of b(), the result's entry is a() and its exit is b(). returnsAtOnce is set
// when a boilerplate return comes before any node, since no exit exists then to carry the jump.
FlowBuilder::Result FlowBuilder::convertList(const QList<const dart::Stmt*>& statements, bool* returnsAtOnce) {
  Result out;
  QList<Exit> pending;
  bool reachable = true;  // false once a jump left the list: later statements are dead code
  for (const dart::Stmt* s : statements) {
    if (isBoilerplateReturn(s)) {
      // No node of its own, but control leaves here for the function's end.
      if (out.empty() && reachable && returnsAtOnce) *returnsAtOnce = true;
      // In `a(); return;` the open exit of a() becomes a Return jump. The whole exit is stored,
      // label included, so a FALSE arrow of a preceding `if` keeps its text on the way to the end.
      for (const Exit& e : pending) out.jumps.append({JumpKind::Return, QString(), e});
      pending.clear();
      reachable = false;
      continue;
    }
    Result r = convertStatement(s);
    if (r.empty()) continue;  // a hole a damaged program left
    connect(pending, r.entry);
    if (out.empty()) out.entry = r.entry;
    // Replaced, not extended: after a statement that only jumps the list is empty, so the next
    // statement is drawn without an arrow from it.
    pending = r.exits;
    out.jumps += r.jumps;
    reachable = true;
  }
  out.exits = pending;
  return out;
}

FlowBuilder::Result FlowBuilder::convertBlock(const dart::Stmt* block, const QList<const dart::Stmt*>& statements) {
  bool returnsAtOnce = false;
  Result r = convertList(statements, &returnsAtOnce);
  if (!r.empty()) return r;
  // Nothing to draw (an empty block, or one that only returns): one node of
  // the block's text, leaving for the function's end when it returns.
  Result l = leaf(addStatementNode(block, nodeText(block).trimmed()));
  if (returnsAtOnce) {
    // leaf() gives exactly one exit, so front() is valid. It has to move from exits to jumps; left
    // in both, the block would also flow on to the next statement.
    l.jumps.append({JumpKind::Return, QString(), l.exits.front()});
    l.exits.clear();
  }
  return l;
}

// labels are those attached directly to this statement. They reach blocks, loops and switches, and
// are not handed down to the statements inside, so a nested loop cannot claim a jump aimed at an
// outer label.
FlowBuilder::Result FlowBuilder::convertStatement(const dart::Stmt* s, const QStringList& labels) {
  using dart::NodeKind;
  // A damaged program leaves holes where a statement was expected (`if,`):
  // nothing to draw; the caller decides what stands in its place.
  if (s == nullptr) return Result();
  switch (s->kind) {
    case NodeKind::ExpressionStatement: return convertExpressionStatement(s);
    case NodeKind::VariableDeclarationStatement: return convertVariables(s);
    case NodeKind::EmptyStatement: return leaf(addStatementNode(s, QStringLiteral(";")));
    case NodeKind::Block: {
      QList<const dart::Stmt*> list;
      for (const dart::Stmt* c : s->as<dart::Block>()->statements) list.append(c);
      Result r = convertBlock(s, list);
      // `label: { ... break label; ... }` ends the block.
      endLabelledBreaks(r, labels);
      return r;
    }
    // Boilerplate returns inside a list are filtered by convertList(), but one that is itself a
    // branch or loop body, as in `if (x) return;`, arrives here and gets a node.
    case NodeKind::ReturnStatement: {
      NodeSpec n;
      n.color = colors::returns;
      n.line = lineOf(s->offset);
      n.kind = QStringLiteral("return");
      n.shape = FlowNodeShape::rounded;
      const QString text = nodeText(s).trimmed();
      n.title = titleText(text);
      n.sourceCode = text;
      const NodeId id = addNode(n);
      Result r;
      r.entry = id;
      // A jump without an exit: the following statement gets no arrow from here, and the Return
      // travels outward until a build method joins it to the end.
      r.jumps.append({JumpKind::Return, QString(), {id, std::nullopt}});
      return r;
    }
    case NodeKind::BreakStatement:
    case NodeKind::ContinueStatement: {
      const NodeId id = addStatementNode(s, nodeText(s).trimmed());
      const dart::Identifier* label = s->kind == NodeKind::BreakStatement ? s->as<dart::BreakStatement>()->label
                                                                         : s->as<dart::ContinueStatement>()->label;
      Result r;
      r.entry = id;
      // The target is empty for an unlabelled jump, which targets() then gives to the innermost
      // loop or switch.
      r.jumps.append({s->kind == NodeKind::BreakStatement ? JumpKind::Break : JumpKind::Continue,
                      parsed_.unit->name(label).toString(),
                      {id, std::nullopt}});
      return r;
    }
    case NodeKind::LabeledStatement: {
      const auto* l = s->as<dart::LabeledStatement>();
      if (l->statement == nullptr) break;
      // Labels add up through nested labelled statements: in `a: b: while (x) ...` the loop
      // receives both a and b, and a jump to either one is its own.
      QStringList all = labels;
      for (const dart::Identifier* id : l->labels) all.append(parsed_.unit->name(id).toString());
      Result r = convertStatement(l->statement, all);
      if (r.empty()) break;
      // A labelled statement other than a loop, switch or block: `break label` still ends it.
      endLabelledBreaks(r, all);
      return r;
    }
    case NodeKind::IfStatement: return convertIf(s);
    case NodeKind::WhileStatement:
    case NodeKind::DoStatement:
    case NodeKind::ForStatement: return convertLoop(s, labels);
    case NodeKind::SwitchStatement: return convertSwitch(s, labels);
    case NodeKind::TryStatement: return convertTry(s);
    default: break;
  }
  // Statement kinds without a case of their own, and labels with nothing to draw behind them,
  // become one node holding the full source text.
  return leaf(addStatementNode(s, nodeText(s).trimmed()));
}

// Both branches feed one result. For `if (a) b();` the exits are the node of b() and the diamond
// itself with the label FALSE, and the next statement is joined to both. When both branches
// return, no exit is left.
FlowBuilder::Result FlowBuilder::convertIf(const dart::Stmt* s) {
  const auto* st = s->as<dart::IfStatement>();
  // `if (e case P when g)` shows its whole test; a damaged `if` may have none of it.
  const dart::Node* last = st->guard       ? static_cast<const dart::Node*>(st->guard)
                           : st->casePattern ? static_cast<const dart::Node*>(st->casePattern)
                                             : static_cast<const dart::Node*>(st->condition);
  // The slice runs from the start of the condition to the end of the last part present, so `if (x
  // case int n when n > 0)` shows "x case int n when n > 0".
  const QString cond = st->condition && last ? slice(st->condition->offset, last->end()).trimmed() : QString();
  NodeSpec n;
  n.color = colors::decision;
  n.line = lineOf(s->offset);
  n.kind = QStringLiteral("condition");
  n.shape = FlowNodeShape::diamond;
  n.title = titleText(cond);
  n.sourceCode = cond;
  const NodeId id = addNode(n);
  Result out;
  out.entry = id;
  Result then = convertStatement(st->thenStatement);
  // A missing branch draws as an empty statement, as an empty loop body does.
  if (then.empty()) then = leaf(addStatementNode(s, QStringLiteral(";")));
  addEdge(id, then.entry, kTrue);
  out.exits = then.exits;
  out.jumps = then.jumps;
  Result otherwise = convertStatement(st->elseStatement);
  // A missing `else` and an `else` with nothing to draw are treated alike: the FALSE arrow leaves
  // the diamond straight for whatever follows.
  if (otherwise.empty()) {
    out.exits.append({id, kFalse});
  } else {
    addEdge(id, otherwise.entry, kFalse);
    out.exits += otherwise.exits;
    out.jumps += otherwise.jumps;
  }
  return out;
}

// Draws one diamond for the test and one arrow cycle through the body. The normal way out is the
// diamond's FALSE arrow; breaks that belong to this loop are added as further exits.
FlowBuilder::Result FlowBuilder::convertLoop(const dart::Stmt* s, const QStringList& labels) {
  NodeSpec n;
  n.color = colors::decision;
  n.line = lineOf(s->offset);
  n.kind = QStringLiteral("loop");
  n.shape = FlowNodeShape::diamond;
  const dart::Stmt* body = nullptr;
  if (const auto* w = s->as<dart::WhileStatement>()) {
    const QString cond = nodeText(w->condition).trimmed();
    // The length cap applies to the condition alone and the prefix comes on top, so a title here
    // can reach 7 + 64 = 71 characters.
    n.title = QStringLiteral("While: ") + titleText(cond);
    n.sourceCode = cond;
    body = w->body;
  } else if (const auto* d = s->as<dart::DoStatement>()) {
    const QString cond = nodeText(d->condition).trimmed();
    n.title = QStringLiteral("While: ") + titleText(cond);
    n.sourceCode = cond;
    body = d->body;
  } else {
    const auto* f = s->as<dart::ForStatement>();
    body = f->body;
    if (const auto* each = f->parts ? f->parts->as<dart::ForEachParts>() : nullptr) {
      const dart::Node* var = each->variable ? static_cast<const dart::Node*>(each->variable)
                              : each->target ? static_cast<const dart::Node*>(each->target)
                                             : static_cast<const dart::Node*>(each->pattern);
      QString varText = nodeText(var).trimmed();
      // Starting at the offset of the loop parts keeps what stands before the pattern, so `for
      // (final (a, b) in pairs)` shows "final (a, b) in pairs".
      if (each->pattern && each->patternModifiers != 0)
        varText = slice(each->offset, each->pattern->end()).trimmed();
      const QString text = varText + QStringLiteral(" in ") + nodeText(each->iterable).trimmed();
      n.title = QStringLiteral("ForEach: ") + titleText(text);
      n.sourceCode = text;
    } else {
      const QString text = nodeText(f->parts).trimmed();
      n.title = QStringLiteral("For: ") + titleText(text);
      n.sourceCode = text;
    }
  }

  const bool isDo = s->kind == dart::NodeKind::DoStatement;
  NodeId loop = 0;
  if (!isDo) loop = addNode(n);
  Result b = body ? convertStatement(body) : Result();
  if (b.empty()) b = leaf(addStatementNode(s, QStringLiteral(";")));
  // The test of a `do` loop is added after its body, so ids follow the order of execution. The
  // body is then the entry, where the other loops start at the test.
  if (isDo) loop = addNode(n);

  // LOOP replaces the exits' own labels, so a body ending in an `if` without `else` returns to the
  // test with LOOP in place of FALSE.
  connect(b.exits, loop, kLoop, true);
  addEdge(loop, b.entry, kTrue);
  Result out;
  out.entry = isDo ? b.entry : loop;
  out.exits.append({loop, kFalse});
  // Jumps that are not this loop's go outward. With `outer: while (a) { while (b) { break outer; }
  // }` the inner loop has no labels and passes the break on; the outer one finds its label and
  // turns it into an exit. A Return matches neither test and always passes.
  for (const Jump& j : b.jumps) {
    if (j.kind == JumpKind::Continue && targets(j.target, labels, true))
      addEdge(j.from.id, loop, kLoop);
    else if (j.kind == JumpKind::Break && targets(j.target, labels, true))
      out.exits.append(j.from);
    else
      out.jumps.append(j);
  }
  return out;
}

// The switch node is the common source: every clause with something to draw gets a CASE arrow from
// it, and the clauses are not joined to each other.
FlowBuilder::Result FlowBuilder::convertSwitch(const dart::Stmt* s, const QStringList& labels) {
  const auto* sw = s->as<dart::SwitchStatement>();
  const QString subject = nodeText(sw->subject).trimmed();
  NodeSpec n;
  n.color = colors::decision;
  n.line = lineOf(s->offset);
  n.kind = QStringLiteral("condition");
  n.shape = FlowNodeShape::diamond;
  n.title = QStringLiteral("Switch: ") + titleText(subject);
  n.sourceCode = subject;
  const NodeId id = addNode(n);
  Result out;
  out.entry = id;
  bool hasDefault = false;
  bool openCase = false;  // cases without statements share the next clause's body
  // Dart has no fall-through: every clause starts from the switch and ends it.
  for (const dart::SwitchMember* m : sw->members) {
    hasDefault |= m->kind == dart::NodeKind::SwitchDefault;
    // In `case 1: case 2: foo();` the first clause has no statements and draws nothing; the single
    // CASE arrow to foo() stands for both.
    if (m->statements.empty()) {
      openCase = true;
      continue;
    }
    openCase = false;
    QList<const dart::Stmt*> list;
    for (const dart::Stmt* c : m->statements) list.append(c);
    bool returnsAtOnce = false;
    Result r = convertList(list, &returnsAtOnce);
    if (r.empty()) {
      // Only a bare return: the case leaves for the function's end.
      if (returnsAtOnce) out.jumps.append({JumpKind::Return, QString(), {id, kCase}});
      else out.exits.append({id, kCase});
      continue;
    }
    addEdge(id, r.entry, kCase);
    out.exits += r.exits;
    for (const Jump& j : r.jumps) {
      // A break without a label ends the switch here. A continue is passed on, because it belongs
      // to a loop around the switch.
      if (j.kind == JumpKind::Break && targets(j.target, labels, true)) out.exits.append(j.from);
      else out.jumps.append(j);
    }
  }
  // Still set after the loop when the last clauses are empty: they share no later body, so one
  // CASE arrow leaves the switch directly.
  if (openCase) out.exits.append({id, kCase});
  if (!hasDefault) out.exits.append({id, std::nullopt});  // no case matched
  return out;
}

// Without catch clauses no Try node is drawn and the block's own entry serves as the entry. With
// them, the Try node leads to the block by a plain arrow and to each catch by a THROW arrow.
FlowBuilder::Result FlowBuilder::convertTry(const dart::Stmt* s) {
  const auto* t = s->as<dart::TryStatement>();
  // The fallback gives the line for a missing block, which is drawn as "{}" so that the arrows
  // still have a node to reach.
  auto blockResult = [this](const dart::Block* b, const dart::Node* fallback) {
    if (b == nullptr) return leaf(addStatementNode(fallback, QStringLiteral("{}")));
    QList<const dart::Stmt*> list;
    for (const dart::Stmt* c : b->statements) list.append(c);
    return convertBlock(b, list);
  };
  Result out;
  NodeId tryNode = 0;
  if (!t->catchClauses.empty()) {
    // The catches fan out from the try: any statement of the block may throw.
    NodeSpec n;
    n.color = colors::decision;
    n.line = lineOf(s->offset);
    n.kind = QStringLiteral("condition");
    n.shape = FlowNodeShape::diamond;
    n.title = QStringLiteral("Try");
    n.sourceCode = QStringLiteral("try");
    tryNode = addNode(n);
    out.entry = tryNode;
  }
  Result body = blockResult(t->body, s);
  // 0 stands for "no Try node", which relies on real node ids never being 0.
  if (tryNode != 0) addEdge(tryNode, body.entry, std::nullopt);
  else out.entry = body.entry;
  out.exits = body.exits;
  out.jumps = body.jumps;
  for (const dart::CatchClause* c : t->catchClauses) {
    Result r = blockResult(c->body, c);
    addEdge(tryNode, r.entry, kThrow);
    out.exits += r.exits;
    out.jumps += r.jumps;
  }
  if (t->finallyBlock != nullptr) {
    Result f = blockResult(t->finallyBlock, s);
    // All open exits of the block and the catches meet at the finally block, and its exits replace
    // them, so the next statement is joined to the finally block alone.
    connect(out.exits, f.entry);
    out.exits = f.exits;
    out.jumps += f.jumps;
  }
  return out;
}

// One statement gives one node, however many variables it declares: `var a = 1, b;` is titled "a,
// b" and keeps the full statement as payload.
FlowBuilder::Result FlowBuilder::convertVariables(const dart::Stmt* s) {
  const auto* v = s->as<dart::VariableDeclarationStatement>();
  QStringList names;
  QStringList inits;
  bool computed = false;
  if (v->variables) {
    for (const dart::VariableDeclaration* d : v->variables->variables) {
      names.append(parsed_.unit->name(d->name).toString());
      if (d->initializer) {
        inits.append(nodeText(d->initializer));
        computed |= referencesExistingValue(d->initializer);
      }
    }
  }
  const QString text = nodeText(s).trimmed();
  NodeSpec n;
  n.line = lineOf(s->offset);
  n.title = titleText(names.join(QStringLiteral(", ")));
  n.payload = text;
  n.withFunctionName = true;
  n.sourceCode = text;
  // A text search, so a nested call such as `int.parse(stdin.readLineSync()!)` counts as input
  // too. It comes before the computed test and wins when both hold.
  if (inits.join(u' ').contains(QLatin1String("readLineSync"))) {
    n.color = colors::input;
    n.kind = QStringLiteral("input");
    n.shape = FlowNodeShape::parallelogram;
    n.ioMode = QStringLiteral("input");
  } else if (computed) {
    n.color = colors::statement;
    n.kind = QStringLiteral("statement");
    n.shape = FlowNodeShape::rectangle;
  } else {
    n.color = colors::variable;
    n.kind = QStringLiteral("variable");
    n.shape = FlowNodeShape::hexagon;
  }
  return leaf(addNode(n));
}

FlowBuilder::Result FlowBuilder::convertExpressionStatement(const dart::Stmt* s) {
  const dart::Expr* e = s->as<dart::ExpressionStatement>()->expression;
  const QString text = nodeText(e).trimmed();
  const auto* call = e ? e->as<dart::MethodInvocation>() : nullptr;
  // Only an expression that is itself a method invocation goes further. `x = foo();` ends here as
  // a plain statement, with no call site and no lookup of foo.
  if (call == nullptr) return leaf(addStatementNode(s, text));

  const QString method = parsed_.unit->name(call->methodName).toString();
  auto ioNode = [&](bool input) {
    NodeSpec n;
    n.line = lineOf(s->offset);
    n.title = titleText(text);
    n.withFunctionName = true;
    n.sourceCode = text;
    n.shape = FlowNodeShape::parallelogram;
    if (input) {
      n.color = colors::input;
      n.kind = QStringLiteral("input");
      n.payload = text;
      n.ioMode = QStringLiteral("input");
    } else {
      n.color = colors::output;
      n.kind = QStringLiteral("output");
      const bool hasArg = call->arguments && !call->arguments->arguments.empty();
      // An output node's payload is the text of the first argument, not the whole call: `print(a +
      // b)` stores "a + b", and `print()` stores an empty Dart string literal. An input node
      // stores the full call.
      n.payload = hasArg ? nodeText(call->arguments->arguments.front()).trimmed() : QStringLiteral("''");
      n.ioMode = QStringLiteral("output");
    }
    return leaf(addNode(n));
  };

  // print and readLineSync are recognised before the lookup, so they neither produce an unresolved
  // warning nor reach a project function of the same name.
  if (call->target == nullptr) {
    if (method == QLatin1String("print")) return ioNode(false);
    if (method == QLatin1String("readLineSync")) return ioNode(true);
    return leaf(addCallNode(method, text, e->offset));
  }
  const auto* targetName = call->target->as<dart::Identifier>();
  const QString target = targetName ? parsed_.unit->name(targetName).toString() : titleText(nodeText(call->target));
  // A call on another object is drawn as a plain statement; its method is not looked up among the
  // project's functions.
  if (target != QLatin1String("stdout") && target != QLatin1String("stdin")) return leaf(addStatementNode(s, text));
  if (method == QLatin1String("readLineSync")) return ioNode(true);
  NodeSpec n;
  n.color = colors::external;
  n.line = lineOf(s->offset);
  n.kind = QStringLiteral("external");
  n.title = titleText(text);
  n.payload = text;
  n.withFunctionName = true;
  n.sourceCode = text;
  n.targetFile = QStringLiteral("dart:io");
  // What remains is a call on stdout or stdin other than readLineSync. `stdout.writeln(x)` becomes
  // an external node with "dart:io" as its file and "writeln" as its function.
  n.targetFunction = method;
  return leaf(addNode(n));
}

// ---- whole charts ----------------------------------------------------------------------

FlowChart FlowBuilder::buildEntryChart(const dart::FunctionDeclaration& function) {
  // Set first, because the nodes added below take their functionName from it.
  currentFunction_ = parsed_.unit->name(function.name).toString();
  NodeSpec start;
  start.color = colors::start;
  start.line = lineOf(function.offset);
  start.kind = QStringLiteral("start");
  start.shape = FlowNodeShape::rounded;
  start.title = QStringLiteral("Start");
  start.withFunctionName = true;
  const NodeId startId = addNode(start);

  const dart::FunctionBody* body = function.function ? function.function->body : nullptr;
  // No returnsAtOnce flag is needed here: a body that only returns gives an empty result, and
  // Start then leads straight to Stop.
  Result r = convertList(FlowchartAnalysis::bodyStatements(body));

  NodeSpec stop;
  stop.color = colors::stop;
  // end() lies one past the body, so end() - 1 is its last character, normally the closing brace.
  // qMax() keeps an empty body from yielding an offset before its own start.
  stop.line = body ? lineOf(qMax(body->offset, body->end() - 1)) : start.line;
  stop.kind = QStringLiteral("stop");
  stop.shape = FlowNodeShape::rounded;
  stop.title = QStringLiteral("Stop");
  if (r.empty()) {
    addEdge(startId, addNode(stop), std::nullopt);
  } else {
    addEdge(startId, r.entry, std::nullopt);
    // Added after the body has been converted, so Stop is the last node and has the highest id.
    const NodeId stopId = addNode(stop);
    connect(r.exits, stopId);
    // Returns, and any break or continue without an enclosing target, end the run.
    for (const Jump& j : r.jumps) addEdge(j.from.id, stopId, j.from.label);
  }
  return {nodes_, edges_};
}

FlowChart FlowBuilder::buildEmptyChart() {
  NodeSpec start;
  start.color = colors::start;
  start.kind = QStringLiteral("start");
  start.shape = FlowNodeShape::rounded;
  start.title = QStringLiteral("Start");
  // Copying start carries over the rounded shape and the default line; colour, kind and title are
  // then replaced.
  NodeSpec stop = start;
  stop.color = colors::stop;
  stop.kind = QStringLiteral("stop");
  stop.title = QStringLiteral("Stop");
  const NodeId a = addNode(start);
  addEdge(a, addNode(stop), std::nullopt);
  return {nodes_, edges_};
}

FlowChart FlowBuilder::buildBodyChart(const FunctionDecl& decl) {
  currentFunction_ = decl.functionName;
  // The header node bypasses addNode() but still takes its id from nextId_, which keeps ids unique
  // within the chart.
  nodes_.append(decl.headerNode(nextId_++, decl.line));
  const NodeId header = nodes_.back().id;
  const QList<const dart::Stmt*> statements = FlowchartAnalysis::bodyStatements(decl.body);
  Result r = convertList(statements);
  // With nothing drawn, the header is both the first and the last node, so it serves as the way
  // out.
  if (r.empty()) return {nodes_, edges_};
  addEdge(header, r.entry, std::nullopt);

  // Jumps of every kind count as ways out, including a break or continue that no loop or switch
  // has claimed.
  QList<Exit> ends = r.exits;
  for (const Jump& j : r.jumps) ends.append(j.from);
  // The caller's next arrow leaves from the chart's last node, so that node
  // must be the one way out: a body ending in its only return keeps it,
  // every other body gets a RETURN node that all ways out join.
  const bool endsInReturn = !statements.isEmpty() && statements.back()->kind == dart::NodeKind::ReturnStatement;
  // `x(); return y;` passes: its one end is the last node and has no label. `if (a) { return 1; }
  // return 2;` has two ends and gets the RETURN node. After `foo(); return 0;` the undrawn return
  // leaves foo() as the single end, which also passes.
  const bool singleEnd = ends.size() == 1 && ends.front().id == nodes_.back().id && !ends.front().label;
  if (endsInReturn && singleEnd) return {nodes_, edges_};
  NodeSpec ret;
  ret.color = colors::returns;
  // decl.body cannot be null here: a non-empty result came from its statements.
  ret.line = lineOf(qMax(decl.body->offset, decl.body->end() - 1));
  ret.kind = QStringLiteral("return");
  ret.shape = FlowNodeShape::rounded;
  ret.title = kReturn;
  ret.withFunctionName = true;
  const NodeId retId = addNode(ret);
  connect(ends, retId, kReturn, true);
  return {nodes_, edges_};
}

}  // namespace dartchart
