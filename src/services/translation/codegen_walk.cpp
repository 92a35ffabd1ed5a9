// Preparation and walk of the code generator: tables, chart facts, do-while
// registration, and the recovery of branches and loops from the graph.

#include "services/translation/codegen_writer.h"
#include "services/translation/code_generator.h"

#include <QRegularExpression>
#include <algorithm>
#include <memory>

namespace codegen {

namespace {

// Generating a node more often than this (tail duplication after merge
// points) switches the chart to the dispatch-loop form.
constexpr int kMaxNodeVisits = 2000;

const QSet<QString>& yesLabels() {
  static const QSet<QString> s = {"true", "ya", "yes", "y", "1", "benar"};
  return s;
}
const QSet<QString>& noLabels() {
  static const QSet<QString> s = {"false", "tidak", "no", "n", "0", "salah"};
  return s;
}

QString labelOf(const CgEdge* e) { return e->label ? e->label->trimmed() : QString(); }

// The patterns that tell how the chart uses one input, compiled once per
// name: charts are generated again on every edit, in every language.
struct InputPatterns {
  QRegularExpression arithmetic, mathCall, comparison, sum, remainder;
};

const InputPatterns& inputPatterns(const QString& k) {
  thread_local QHash<QString, std::shared_ptr<const InputPatterns>> cache;
  if (const auto it = cache.constFind(k); it != cache.constEnd()) return **it;
  const QString e = QRegularExpression::escape(k);
  auto p = std::make_shared<InputPatterns>();
  p->arithmetic = QRegularExpression(QStringLiteral("(^|[^A-Za-z0-9_])") + e + QStringLiteral("\\s*[*\\/%<>\\-]|[\\*\\/%<>]\\s*") +
                                     e + QStringLiteral("(\\W|$)"));
  p->mathCall = QRegularExpression(QStringLiteral(
                                       "\\b(sqrt|pow|sin|cos|tan|abs|max|min|round|floor|ceil|trunc|atan2|log|exp)\\s*\\([^)]*\\b") +
                                   e + QStringLiteral("\\b"));
  // Also a number when compared by order (the pattern above misses "<= k"),
  // compared with a number, or added in a text without quotes ("a + b"):
  // a run of the chart reads a numeric answer as a number there.
  p->comparison = QRegularExpression(QStringLiteral("(<=|>=|[<>])\\s*") + e + QStringLiteral("(\\W|$)|(^|[^A-Za-z0-9_])") + e +
                                     QStringLiteral("\\s*(==|!=)\\s*-?\\d|-?\\d+(\\.\\d+)?\\s*(==|!=)\\s*") + e +
                                     QStringLiteral("(\\W|$)"));
  p->sum = QRegularExpression(QStringLiteral("(^|[^A-Za-z0-9_])") + e + QStringLiteral("\\s*\\+|\\+\\s*") + e +
                              QStringLiteral("(\\W|$)"));
  // A remainder needs whole numbers in the statically typed languages.
  p->remainder = QRegularExpression(QStringLiteral("(^|[^A-Za-z0-9_])") + e + QStringLiteral("\\s*(%|\\bmod\\b)|%\\s*") + e +
                                    QStringLiteral("(\\W|$)"));
  if (cache.size() >= 1024) cache.clear();
  return **cache.insert(k, std::move(p));
}

// Which inputs the chart uses as numbers, and which as whole numbers. The
// same for every language, so the last chart's answer is kept: generating
// all languages of one chart reads it once.
struct InputUses {
  QStringList texts;
  QStringList keys;
  QStringList numeric;
  QStringList whole;
};

const InputUses& inputUses(const QStringList& texts, const QStringList& keys) {
  thread_local InputUses last;
  if (last.texts == texts && last.keys == keys) return last;
  InputUses uses{texts, keys, {}, {}};
  const QString chart = texts.join(u'\n');
  for (const QString& k : keys) {
    // Every pattern holds the name itself: a text without it cannot match.
    if (!chart.contains(k)) continue;
    const InputPatterns& p = inputPatterns(k);
    bool numericUse = p.arithmetic.match(chart).hasMatch() || p.mathCall.match(chart).hasMatch() ||
                      p.comparison.match(chart).hasMatch();
    for (const QString& t : texts)
      if (!numericUse && t.contains(k) && !t.contains(u'\'') && !t.contains(u'"') && p.sum.match(t).hasMatch())
        numericUse = true;
    if (numericUse) uses.numeric << k;
    if (p.remainder.match(chart).hasMatch()) uses.whole << k;
  }
  last = std::move(uses);
  return last;
}

}  // namespace

CodeWriter::CodeWriter(const CgGraph& g, TargetLang l) : graph(g), lang(l), syntax(syntaxOf(l)) {}

void CodeWriter::buildTables() {
  for (const CgNode& n : graph.nodes) nodeById.insert(n.id, &n);
  for (const CgEdge& e : graph.edges) {
    succ[e.from].append(e.to);
    outEdges[e.from].append(&e);
    preds[e.to].append(e.from);
  }
}

void CodeWriter::dfsOrder(qint64 startId, int& counter) {
  // Pre-order numbering, iterative so that long charts cannot exhaust the stack.
  QList<qint64> stack{startId};
  while (!stack.isEmpty()) {
    const qint64 id = stack.takeLast();
    if (preorder.contains(id)) continue;
    preorder.insert(id, counter++);
    const QList<qint64> s = succ.value(id);
    for (auto it = s.crbegin(); it != s.crend(); ++it)
      if (!preorder.contains(*it)) stack.append(*it);
  }
}

bool CodeWriter::canReach(qint64 from, qint64 target) const {
  if (from == target) return true;
  // Everything that reaches a target, found once per target by walking the
  // arrows backwards; the loop analysis asks about the same targets often.
  auto it = reachersOf.constFind(target);
  if (it == reachersOf.constEnd()) {
    QSet<qint64> reachers;
    QList<qint64> stack = preds.value(target);
    while (!stack.isEmpty()) {
      const qint64 id = stack.takeLast();
      if (reachers.contains(id)) continue;
      reachers.insert(id);
      for (qint64 p : preds.value(id)) stack.append(p);
    }
    it = reachersOf.insert(target, std::move(reachers));
  }
  return it->contains(from);
}

bool CodeWriter::canReachAvoiding(qint64 from, qint64 target, const QSet<qint64>& avoid) const {
  QList<qint64> stack{from};
  QSet<qint64> visited;
  while (!stack.isEmpty()) {
    const qint64 id = stack.takeLast();
    if (id == target) return true;
    if (visited.contains(id) || avoid.contains(id)) continue;
    visited.insert(id);
    for (qint64 s : succ.value(id)) stack.append(s);
  }
  return false;
}

void CodeWriter::collectChartFacts() {
  static const QRegularExpression mathRe(QStringLiteral(
      "\\b(sqrt|pow|sin|cos|tan|asin|acos|atan|atan2|exp|log|log2|log10|max|min|Random)\\s*\\("));
  static const QRegularExpression piRe(QStringLiteral("\\bpi\\b"));
  QStringList texts;
  for (const CgNode& n : graph.nodes) {
    const QString t = n.payload.value_or(QString()) + u' ' + n.title;
    texts << t;
    if (mathRe.match(t).hasMatch() || piRe.match(t).hasMatch()) usesMath = true;
    if (n.shape == CgShape::parallelogram) {
      const QString mode = n.ioMode.value_or(QString()).toLower();
      const bool input = mode.contains(QLatin1String("input")) ||
                         (mode.isEmpty() && n.payload.value_or(QString()).trimmed().isEmpty());
      if (input) {
        hasInputNode = true;
        if (n.inputName && isSimpleIdentifier(*n.inputName) && !inputKeys.contains(*n.inputName))
          inputKeys << *n.inputName;
      }
    }
  }
  if (inputKeys.isEmpty()) return;
  const InputUses& uses = inputUses(texts, inputKeys);
  coerceInputs = uses.numeric;
  for (const QString& k : uses.whole) integerInputs.insert(k);
  // The selector of a multi-way branch over numbers is compared as a whole number.
  for (const CgNode& n : graph.nodes) {
    if (n.shape != CgShape::diamond) continue;
    const QString u = nodeContent(n);
    if (!coerceInputs.contains(u) || isTwoWay(n.id, u)) continue;
    integerInputs.insert(u);
  }
}

void CodeWriter::registerDoWhiles() {
  for (const CgNode& d : graph.nodes) {
    if (d.shape != CgShape::diamond) continue;
    const QList<qint64> s = succ.value(d.id);
    qint64 a = -1;
    for (qint64 x : s)
      if (canReach(x, d.id)) { a = x; break; }
    if (a == -1) continue;
    if (!(preorder.value(a, 0) < preorder.value(d.id, 0))) continue;
    QList<qint64> stack{a};
    QSet<qint64> seen;
    bool ok = true;
    while (!stack.isEmpty()) {
      const qint64 x = stack.takeLast();
      if (x == d.id || seen.contains(x)) continue;
      if (!canReach(x, d.id)) { ok = false; break; }
      seen.insert(x);
      const QList<qint64> xs = succ.value(x);
      if (xs.size() != 1) { ok = false; break; }
      stack.append(xs.first());
    }
    if (!ok || seen.isEmpty()) continue;
    qint64 exit = -1;
    for (qint64 x : s)
      if (x != a) { exit = x; break; }
    doWhileByStart.insert(a, DoWhileLoop{d.id, exit});
  }
}

BoolTargets CodeWriter::boolTargets(qint64 decisionId) const {
  // As a run picks: the first yes-labelled arrow when the condition holds and
  // the first no-labelled one when it does not; else the first and second arrow.
  const QList<const CgEdge*> outs = outEdges.value(decisionId);
  BoolTargets t;
  if (outs.isEmpty()) return t;
  if (outs.size() == 1) return {outs[0]->to, outs[0]->to};
  for (const CgEdge* e : outs) {
    const QString l = labelOf(e).toLower();
    if (l.isEmpty()) continue;
    if (t.whenTrue == -1 && yesLabels().contains(l)) t.whenTrue = e->to;
    if (t.whenFalse == -1 && noLabels().contains(l)) t.whenFalse = e->to;
  }
  if (t.whenTrue == -1) t.whenTrue = outs[0]->to;
  if (t.whenFalse == -1) t.whenFalse = outs[1]->to;
  return t;
}

bool CodeWriter::isTwoWay(qint64 decisionId, const QString& content) const {
  const QList<const CgEdge*> w = outEdges.value(decisionId);
  if (w.size() <= 2) {
    QStringList l;
    for (const CgEdge* e : w) l << labelOf(e).toLower();
    bool allEmpty = std::all_of(l.begin(), l.end(), [](const QString& x) { return x.isEmpty(); });
    if (allEmpty) return true;
    if (l.size() == 1 && (l[0] == "ya" || l[0] == "tidak" || l[0] == "yes" || l[0] == "no")) return true;
    if (l.size() == 2) {
      const QPair<QString, QString> p{l[0], l[1]};
      if (p == QPair<QString, QString>{"ya", "tidak"} || p == QPair<QString, QString>{"yes", "no"} ||
          p == QPair<QString, QString>{"true", "false"})
        return true;
    }
  }
  return !isSimpleIdentifier(content);
}

// ---- the walk --------------------------------------------------------------

bool CodeWriter::budgetExceeded() {
  if (++visits > kMaxNodeVisits) overBudget = true;
  return overBudget;
}

void CodeWriter::restoreDecls(const DeclState& s) {
  declOrder = s.order;
  declTypes = s.types;
}

bool CodeWriter::genFrom(qint64 id, int depth) {
  if (id == -1) {
    if (!loops.isEmpty()) { writeExit(depth); return false; }
    return true;
  }
  if (path.contains(id)) {
    // The path closes here. That is the next pass of the innermost loop only
    // when this node is where that loop goes on; anything else is a jump the
    // nested structure cannot express.
    if (loops.isEmpty() || loops.last().continueTarget != id) faithful = false;
    return true;
  }
  const CgNode* node = nodeById.value(id);
  if (!node) {
    // An arrow to a missing node ends the run there.
    if (!loops.isEmpty()) { writeExit(depth); return false; }
    return true;
  }
  if (budgetExceeded() || !faithful) return true;
  path.insert(id);
  bool result;
  if (doWhileByStart.contains(id)) {
    const DoWhileLoop loop = doWhileByStart.value(id);
    result = genRegisteredDoWhile(*node, loop, depth);
  } else if (node->shape != CgShape::diamond && !succ.value(id).isEmpty() &&
             !(node->shape == CgShape::rounded || node->shape == CgShape::circle ? cgIsStopTitle(node->title) : false) &&
             canReachAvoiding(succ.value(id).first(), id, path)) {
    // A cycle that no decision heads: the node starts an endless loop that
    // only a Stop (or the end of a path) leaves.
    result = genGenericLoop(*node, depth);
  } else {
    result = genNode(*node, depth);
  }
  path.remove(id);
  return result;
}

bool CodeWriter::genNode(const CgNode& node, int depth) {
  switch (node.shape) {
    case CgShape::rounded:
    case CgShape::circle:
      if (cgIsStopTitle(node.title)) {
        writeStop(depth);
        return false;
      }
      return genNext(node, depth);
    case CgShape::rectangle:
      writeProcess(node, depth);
      return genNext(node, depth);
    case CgShape::parallelogram:
      writeInputOutput(node, depth);
      return genNext(node, depth);
    case CgShape::hexagon:
      writePreparation(node, depth);
      return genNext(node, depth);
    case CgShape::diamond:
      return genDecision(node, depth);
  }
  return true;
}

bool CodeWriter::genNext(const CgNode& node, int depth) {
  const QList<qint64> s = succ.value(node.id);
  return genFrom(s.isEmpty() ? -1 : s.first(), depth);
}

bool CodeWriter::genRegisteredDoWhile(const CgNode& startNode, const DoWhileLoop& loop, int depth) {
  const CgNode* d = nodeById.value(loop.decisionId);
  QString cond = conditionText(d ? nodeContent(*d) : QString());
  // The loop goes on along the arrow a run takes when the condition holds;
  // when that is the other arrow, the loop goes on while it does not hold.
  qint64 exitId = loop.exitId;
  if (d) {
    const BoolTargets bt = boolTargets(d->id);
    if (bt.whenTrue != startNode.id && bt.whenFalse == startNode.id) {
      cond = negated(cond);
      exitId = bt.whenTrue;
    } else if (bt.whenTrue == startNode.id && bt.whenFalse != startNode.id) {
      exitId = bt.whenFalse;
    }
  }
  line(depth, QLatin1String(syntax.doOpen));
  doWhileByStart.remove(startNode.id);
  path.remove(startNode.id);
  const bool hadDecision = path.contains(loop.decisionId);
  path.insert(loop.decisionId);
  loops.append(LoopFrame{loop.decisionId});
  const DeclState saved = saveDecls();
  ++blockDepth;
  genNode(startNode, depth + 1);
  --blockDepth;
  restoreDecls(saved);
  loops.removeLast();
  if (!hadDecision) path.remove(loop.decisionId);
  path.insert(startNode.id);
  doWhileByStart.insert(startNode.id, loop);
  writeForm(depth, syntax.doClose, {cond});
  if (exitId != -1) return genFrom(exitId, depth);
  return genFrom(-1, depth);
}

bool CodeWriter::genGenericLoop(const CgNode& head, int depth) {
  line(depth, QLatin1String(syntax.foreverOpen));
  loops.append(LoopFrame{head.id});
  const DeclState saved = saveDecls();
  ++blockDepth;
  const int mark = out.size();
  genNode(head, depth + 1);
  if (syntax.emptyBlock && out.size() == mark) line(depth + 1, QLatin1String(syntax.emptyBlock));
  --blockDepth;
  restoreDecls(saved);
  loops.removeLast();
  if (syntax.loopClose) line(depth, QLatin1String(syntax.loopClose));
  return false;
}

QString CodeWriter::negated(const QString& cond) const { return fillLine(syntax.notForm, {cond}); }

bool CodeWriter::genDecision(const CgNode& node, int depth) {
  const QString u = nodeContent(node);
  const QString cond = u.isEmpty() ? QStringLiteral("false") : conditionText(u);
  if (u.isEmpty() && !node.title.trimmed().isEmpty())
    line(depth, lineComment(node.title.trimmed() + QStringLiteral(" — isi kondisi di kolom Payload")));
  const QList<qint64> s = succ.value(node.id);
  if (s.isEmpty()) return genFrom(-1, depth);
  // A run follows a single arrow whatever the condition says.
  if (outEdges.value(node.id).size() == 1) return genFrom(s.first(), depth);

  if (!isTwoWay(node.id, u)) return genMultiWay(node, u, cond, depth);

  const BoolTargets bt = boolTargets(node.id);
  // A loop decision: one of its arrows leads back to it without passing a node
  // already on the path (an enclosing loop closes at its own head).
  qint64 body = -1;
  for (qint64 x : s) {
    if (x != bt.whenTrue && x != bt.whenFalse) continue;
    if (x == node.id || (!path.contains(x) && canReachAvoiding(x, node.id, path))) { body = x; break; }
  }
  if (body == -1) return genTwoWay(node, cond, bt.whenTrue, bt.whenFalse, depth);
  const bool negate = body != bt.whenTrue;
  const qint64 exitId = negate ? bt.whenTrue : bt.whenFalse;
  return genLoop(node, cond, body, exitId, negate, depth);
}

bool CodeWriter::genTwoWay(const CgNode&, const QString& cond, qint64 thenId, qint64 elseId, int depth) {
  const ChainForms& forms = syntax.ifElse;
  auto side = [&](qint64 id) {
    const DeclState saved = saveDecls();
    ++blockDepth;
    const int mark = out.size();
    const bool r = genFrom(id, depth + 1);
    if (syntax.emptyBlock && out.size() == mark) line(depth + 1, QLatin1String(syntax.emptyBlock));
    --blockDepth;
    restoreDecls(saved);
    return r;
  };
  line(depth, fillLine(forms.first, {cond}));
  const bool a = side(thenId);
  line(depth, QLatin1String(forms.otherwise));
  const bool b = side(elseId);
  if (forms.close) line(depth, QLatin1String(forms.close));
  return a || b;
}

namespace {
// Removes a trailing stop line (the program's end) from an arm of a switch.
QString replaceTrailingStopWithBreak(const QString& text) {
  QStringList lines = text.split(u'\n');
  for (int i = lines.size() - 1; i >= 0; --i) {
    const QString t = lines[i].trimmed();
    if (t.isEmpty()) continue;
    if (t.startsWith(QChar(1))) lines.removeAt(i);
    break;
  }
  return lines.join(u'\n');
}
}  // namespace

bool CodeWriter::genMultiWay(const CgNode& node, const QString& content, const QString& cond, int depth) {
  struct Arm { QString label; qint64 to; bool isDefault; };
  QList<Arm> cases;
  std::optional<Arm> deflt;
  QSet<QString> seenLabels;
  for (const CgEdge* e : outEdges.value(node.id)) {
    const QString l = labelOf(e);
    const QString lower = l.toLower();
    const bool isDefault = l.isEmpty() || lower == QLatin1String("default") || lower == QLatin1String("else");
    if (isDefault) {
      // A run takes the first default arrow; later ones are never taken.
      if (!deflt) deflt = Arm{l, e->to, true};
      continue;
    }
    if (seenLabels.contains(l)) continue;  // a run takes the first arrow with this label
    seenLabels.insert(l);
    cases.append(Arm{l, e->to, false});
  }
  bool allNumbers = std::all_of(cases.begin(), cases.end(), [](const Arm& a) { return labelIsNumber(a.label); });
  const QString key = sanitizeVarName(content);
  bool forceString = !allNumbers;
  if (coerceInputs.contains(key)) forceString = false;
  else if (inputKeys.contains(key) || varKind(key) == ValueKind::text) forceString = true;
  const QString var = mapExpr(content, lang);

  auto armBody = [&](qint64 to, int d) {
    const DeclState saved = saveDecls();
    ++blockDepth;
    const bool r = genFrom(to, d);
    --blockDepth;
    restoreDecls(saved);
    return r;
  };

  if (cases.isEmpty()) {
    // Only a default arrow: a run always takes it.
    return deflt ? genFrom(deflt->to, depth) : genFrom(-1, depth);
  }

  if (syntax.hasSwitch) {
    line(depth, QStringLiteral("switch (") + cond + QStringLiteral(") {"));
    QList<Arm> arms;
    // Arms in arrow order, the default arm where the arrows put it.
    for (const CgEdge* e : outEdges.value(node.id)) {
      for (const Arm& a : cases)
        if (a.to == e->to && a.label == labelOf(e) && !std::any_of(arms.begin(), arms.end(), [&](const Arm& x) { return !x.isDefault && x.label == a.label; }))
          arms.append(a);
      if (deflt && deflt->label == labelOf(e) && deflt->to == e->to &&
          !std::any_of(arms.begin(), arms.end(), [](const Arm& x) { return x.isDefault; }))
        arms.append(*deflt);
    }
    for (const Arm& a : arms) {
      line(depth + 1, a.isDefault ? QStringLiteral("default:")
                                  : QStringLiteral("case ") + literalFor(a.label, lang, forceString) + u':');
      const QString before = out;
      out.clear();
      armBody(a.to, depth + 2);
      QString arm = out;
      out = before;
      if (loops.isEmpty()) arm = replaceTrailingStopWithBreak(arm);
      out += arm;
      line(depth + 2, QStringLiteral("break;"));
    }
    line(depth, QStringLiteral("}"));
    return true;
  }
  // Without a switch statement: a chain of equality tests.
  const ChainForms& forms = syntax.caseChain;
  auto chainArm = [&](const char* head, const QString& test, qint64 to) {
    line(depth, fillLine(head, {test}));
    const int mark = out.size();
    armBody(to, depth + 1);
    if (syntax.emptyBlock && out.size() == mark) line(depth + 1, QLatin1String(syntax.emptyBlock));
    if (forms.armClose) line(depth, QLatin1String(forms.armClose));
  };
  for (int i = 0; i < cases.size(); ++i)
    chainArm(i == 0 ? forms.first : forms.next, emitEquals(lang, forceString, cases[i].label, var), cases[i].to);
  chainArm(forms.otherwise, QString(), deflt ? deflt->to : -1);
  if (forms.close) line(depth, QLatin1String(forms.close));
  return true;
}

std::optional<CodeWriter::ForLoop> CodeWriter::detectForLoopFrom(qint64 decisionId, qint64 bodyId) const {
  if (bodyId == -1) return std::nullopt;
  static const QRegularExpression p1(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*\\1\\s*\\+\\s*1\\b"));
  static const QRegularExpression p2(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*\\+=\\s*1\\b"));
  static const QRegularExpression p3(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*\\+\\+"));
  static const QRegularExpression p4(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*\\1\\s*\\+\\s*\\d+\\b"));
  auto textOf = [](const CgNode* n) { return (n->payload ? *n->payload : n->title).trimmed(); };
  auto single = [](const QString& t) { return cgSplitPreparationStatements(t).size() == 1; };

  // The increment: the first node after the body start whose text counts up a
  // variable, provided it is a single statement that leads straight back to
  // the decision (otherwise the header would run it at the wrong time).
  ForLoop f;
  QList<qint64> stack{bodyId};
  QSet<qint64> visited;
  while (!stack.isEmpty()) {
    const qint64 id = stack.takeLast();
    if (visited.contains(id)) continue;
    visited.insert(id);
    if (const CgNode* n = nodeById.value(id)) {
      // The variable a node's text counts up, read once per node: the search
      // passes most nodes again for every loop of the chart.
      auto counted = countedVarOf.constFind(id);
      if (counted == countedVarOf.constEnd()) {
        std::optional<QString> var;
        const QString t = textOf(n);
        for (const QRegularExpression* re : {&p1, &p2, &p3, &p4}) {
          const auto m = re->match(t);
          if (!m.hasMatch()) continue;
          var = m.captured(1);
          break;
        }
        counted = countedVarOf.insert(id, var);
      }
      if (*counted && single(textOf(n)) && succ.value(id) == QList<qint64>{decisionId} && id != decisionId &&
          n->shape != CgShape::diamond) {
        f.var = **counted;
        f.incrId = id;
        break;
      }
    }
    for (qint64 s : succ.value(id)) stack.append(s);
  }
  if (f.incrId == -1) return std::nullopt;

  // The initialisation: a node already run on the way here (never the
  // increment, never a node of the body) that sets the variable.
  const QRegularExpression init(QStringLiteral("^") + QRegularExpression::escape(f.var) + QStringLiteral("\\s*=\\s*[^;]+$"));
  QList<qint64> queue = preds.value(decisionId);
  QSet<qint64> seen;
  int examined = 0;
  while (!queue.isEmpty() && examined < 6) {
    const qint64 id = queue.takeFirst();
    if (seen.contains(id)) continue;
    seen.insert(id);
    const CgNode* n = nodeById.value(id);
    if (n && id != f.incrId && path.contains(id) && n->shape != CgShape::diamond) {
      const QString t = textOf(n);
      if (init.match(t).hasMatch() && single(t)) {
        f.initId = id;
        return f;
      }
    }
    queue.append(preds.value(id));
    ++examined;
  }
  return std::nullopt;
}

bool CodeWriter::genLoop(const CgNode& node, const QString& condIn, qint64 bodyId, qint64 exitId, bool negate, int depth) {
  const QString cond = negate ? negated(condIn) : condIn;
  auto body = [&](qint64 continueAt) {
    loops.append(LoopFrame{continueAt});
    const DeclState saved = saveDecls();
    ++blockDepth;
    const int mark = out.size();
    if (bodyId != node.id) genFrom(bodyId, depth + 1);
    const bool empty = out.size() == mark;
    --blockDepth;
    restoreDecls(saved);
    loops.removeLast();
    return empty;
  };
  if (syntax.forOpen && bodyId != node.id) {
    if (auto f = detectForLoopFrom(node.id, bodyId)) {
      auto headerText = [this](qint64 id) {
        const CgNode* n = nodeById.value(id);
        if (!n) return QString();
        QString t = mapStatement(plainStatement((n->payload ? *n->payload : n->title).trimmed()), lang);
        static const QRegularExpression tail(QStringLiteral(";\\s*$"));
        return t.remove(tail);
      };
      line(depth, fillLine(syntax.forOpen, {headerText(f->initId), cond, headerText(f->incrId)}));
      const bool hadIncr = path.contains(f->incrId);
      path.insert(f->incrId);
      body(f->incrId);
      if (!hadIncr) path.remove(f->incrId);
      line(depth, QLatin1String(syntax.loopClose));
      return genFrom(exitId, depth);
    }
  }
  line(depth, fillLine(syntax.whileOpen, {cond}));
  const bool empty = body(node.id);
  if (empty && syntax.emptyBlock) line(depth + 1, QLatin1String(syntax.emptyBlock));
  if (syntax.loopClose) line(depth, QLatin1String(syntax.loopClose));
  return genFrom(exitId, depth);
}

void CodeWriter::writeStop(int depth) {
  if (!loops.isEmpty()) {
    // Inside a loop a Stop must end the program, not just this pass.
    writeExit(depth);
    return;
  }
  // Marked so that the frame and the switch arms can find the program's end.
  line(depth, QChar(1) + QLatin1String(syntax.stopLine));
}

void CodeWriter::writeExit(int depth) { line(depth, QLatin1String(syntax.exitLine)); }

QString CodeWriter::lineComment(const QString& text) const { return QLatin1String(syntax.lineComment) + text; }

// ---- output ----------------------------------------------------------------

QString CodeWriter::indent(int depth) const { return QString(depth * syntax.indentWidth, u' '); }

void CodeWriter::line(int depth, const QString& text) {
  out += indent(depth);
  out += text;
  out += u'\n';
}

void CodeWriter::writeForm(int depth, const char* form, std::initializer_list<QString> values) {
  out += fillForm(form, depth, syntax.indentWidth, values);
}

}  // namespace codegen
