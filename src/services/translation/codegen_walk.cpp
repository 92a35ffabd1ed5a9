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

QString labelOf(const CgEdge* e) { return e->label ? e->label->trimmed() : QString(); }

}  // namespace

CodeWriter::CodeWriter(const ChartAnalysis& c, TargetLang l)
    : chart(c),
      lang(l),
      syntax(syntaxOf(l)),
      nodeById(c.nodeById),
      start(c.start),
      inputKeys(c.inputKeys),
      coerceInputs(c.coerceInputs),
      integerInputs(c.integerInputs),
      usesMath(c.usesMath),
      hasInputNode(c.hasInputNode) {}

bool CodeWriter::cycleBackOffPath(qint64 from, qint64 target) const {
  const int fromAt = chart.indexOf(from), targetAt = chart.indexOf(target);
  if (fromAt < 0 || targetAt < 0) return false;
  // From a successor, the way back exists only on a common cycle; most nodes
  // lie on none, and the search below would cross the rest of the chart.
  if (fromAt != targetAt && !chart.onCommonCycleAt(fromAt, targetAt)) return false;
  if (++searchNumber == 0) {
    // The marks wrapped around: clear them once.
    seenMark.fill(0);
    searchNumber = 1;
  }
  searchStack.clear();
  searchStack.append(fromAt);
  while (!searchStack.isEmpty()) {
    const int at = searchStack.takeLast();
    if (at == targetAt) return true;
    if (seenMark[at] == searchNumber || path[at]) continue;
    seenMark[at] = searchNumber;
    searchStack.append(chart.successorsAt(at));
  }
  return false;
}

bool CodeWriter::isOnPath(qint64 id) const {
  const int at = chart.indexOf(id);
  return at >= 0 && path[at];
}

void CodeWriter::setOnPath(qint64 id, bool on) {
  if (const int at = chart.indexOf(id); at >= 0) path[at] = on;
}

// ---- the walk --------------------------------------------------------------

bool CodeWriter::budgetExceeded() {
  if (++visits > kMaxNodeVisits) overBudget = true;
  return overBudget;
}

void CodeWriter::restoreDecls(const DeclState& s) {
  while (declChanges.size() > s.changes) {
    DeclChange& change = declChanges.last();
    if (change.before) declTypes.insert(change.name, std::move(*change.before));
    else declTypes.remove(change.name);
    declChanges.removeLast();
  }
}

void CodeWriter::setDeclaredType(const QString& name, const QString& type) {
  const auto it = declTypes.constFind(name);
  declChanges.append({name, it == declTypes.constEnd() ? std::nullopt : std::optional<QString>(*it)});
  declTypes.insert(name, type);
  if (!typesKept) return;
  if (!allDeclTypes.contains(name)) allDeclOrder << name;
  allDeclTypes.insert(name, type);
}

void CodeWriter::clearDecls() {
  declTypes.clear();
  declChanges.clear();
  allDeclOrder.clear();
  allDeclTypes.clear();
}

bool CodeWriter::genFrom(qint64 id, int depth) {
  if (id == -1) {
    if (!loops.isEmpty()) { writeExit(depth); return false; }
    return true;
  }
  const CgNode* node = nodeById.value(id);
  // Only nodes are ever on the path.
  const int at = node ? chart.indexOf(*node) : -1;
  if (node && path[at]) {
    // The path closes here. That is the next pass of the innermost loop only
    // when this node is where that loop goes on; anything else is a jump the
    // nested structure cannot express.
    if (loops.isEmpty() || loops.last().continueTarget != id) faithful = false;
    return true;
  }
  if (!node) {
    // An arrow to a missing node ends the run there.
    if (!loops.isEmpty()) { writeExit(depth); return false; }
    return true;
  }
  if (budgetExceeded() || !faithful) return true;
  path[at] = true;
  bool result;
  const QList<qint64>& next = chart.successorsOf(id);
  if (const auto it = doWhileByStart.constFind(id); it != doWhileByStart.constEnd()) {
    const DoWhileLoop loop = *it;  // a copy: the loop is taken out of the table while written
    result = genRegisteredDoWhile(*node, loop, depth);
  } else if (node->shape != CgShape::diamond && !next.isEmpty() &&
             !(node->shape == CgShape::rounded || node->shape == CgShape::circle ? cgIsStopTitle(node->title) : false) &&
             cycleBackOffPath(next.first(), id)) {
    // A cycle that no decision heads: the node starts an endless loop that
    // only a Stop (or the end of a path) leaves.
    result = genGenericLoop(*node, depth);
  } else {
    result = genNode(*node, depth);
  }
  path[at] = false;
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
  const QList<qint64>& s = chart.successorsOf(node.id);
  return genFrom(s.isEmpty() ? -1 : s.first(), depth);
}

bool CodeWriter::genRegisteredDoWhile(const CgNode& startNode, const DoWhileLoop& loop, int depth) {
  const CgNode* d = nodeById.value(loop.decisionId);
  QString cond = muted ? QString() : conditionText(d ? chart.readingOf(*d).content : QString());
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
  const int startAt = chart.indexOf(startNode);
  path[startAt] = false;
  const bool hadDecision = isOnPath(loop.decisionId);
  setOnPath(loop.decisionId, true);
  loops.append(LoopFrame{loop.decisionId});
  const DeclState saved = saveDecls();
  ++blockDepth;
  genNode(startNode, depth + 1);
  --blockDepth;
  restoreDecls(saved);
  loops.removeLast();
  if (!hadDecision) setOnPath(loop.decisionId, false);
  path[startAt] = true;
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
  if (syntax.emptyBlock && noStatementSince(mark)) line(depth + 1, QLatin1String(syntax.emptyBlock));
  --blockDepth;
  restoreDecls(saved);
  loops.removeLast();
  if (syntax.loopClose) line(depth, QLatin1String(syntax.loopClose));
  return false;
}

QString CodeWriter::negated(const QString& cond) const { return fillLine(syntax.notForm, {cond}); }

bool CodeWriter::genDecision(const CgNode& node, int depth) {
  const QString& u = chart.readingOf(node).content;
  const QString cond = u.isEmpty() ? QStringLiteral("false") : muted ? QString() : conditionText(u);
  if (u.isEmpty() && !node.title.trimmed().isEmpty())
    line(depth, lineComment(node.title.trimmed() + QStringLiteral(" — isi kondisi di kolom Payload")));
  const QList<qint64>& s = chart.successorsOf(node.id);
  if (s.isEmpty()) return genFrom(-1, depth);
  // A run follows a single arrow whatever the condition says (every
  // successor is an arrow's).
  if (s.size() == 1) return genFrom(s.first(), depth);

  if (!isTwoWay(node.id, u)) return genMultiWay(node, u, cond, depth);

  const BoolTargets bt = boolTargets(node.id);
  // A loop decision: one of its arrows leads back to it without passing a node
  // already on the path (an enclosing loop closes at its own head).
  qint64 body = -1;
  for (qint64 x : s) {
    if (x != bt.whenTrue && x != bt.whenFalse) continue;
    if (x == node.id || (!isOnPath(x) && cycleBackOffPath(x, node.id))) { body = x; break; }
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
    if (syntax.emptyBlock && noStatementSince(mark)) line(depth + 1, QLatin1String(syntax.emptyBlock));
    --blockDepth;
    restoreDecls(saved);
    return r;
  };
  lineForm(depth, forms.first, {cond});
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
  for (const CgEdge* e : chart.arrowsFrom(node.id)) {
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
  if (chart.isCoercedInput(key)) forceString = false;
  else if (chart.isInputKey(key) || varKind(key) == ValueKind::text) forceString = true;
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
    for (const CgEdge* e : chart.arrowsFrom(node.id)) {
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
    lineForm(depth, head, {test});
    const int mark = out.size();
    armBody(to, depth + 1);
    if (syntax.emptyBlock && noStatementSince(mark)) line(depth + 1, QLatin1String(syntax.emptyBlock));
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
  const std::shared_ptr<const ChartAnalysis::CountingLoop> loop = chart.countingLoop(decisionId, bodyId);
  if (!loop) return std::nullopt;
  // The initialisation is a node already run on the way here.
  for (qint64 id : loop->initCandidates)
    if (isOnPath(id)) return ForLoop{loop->var, id, loop->incrId};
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
    const bool empty = syntax.emptyBlock && noStatementSince(mark);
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
        // Without the statement's ";" (and the blanks after it).
        qsizetype last = t.size() - 1;
        while (last >= 0 && isRegexBlank(t[last])) --last;
        if (last >= 0 && t[last] == u';') t.truncate(last);
        return t;
      };
      if (!muted) lineForm(depth, syntax.forOpen, {headerText(f->initId), cond, headerText(f->incrId)});
      const bool hadIncr = isOnPath(f->incrId);
      setOnPath(f->incrId, true);
      body(f->incrId);
      if (!hadIncr) setOnPath(f->incrId, false);
      line(depth, QLatin1String(syntax.loopClose));
      return genFrom(exitId, depth);
    }
  }
  lineForm(depth, syntax.whileOpen, {cond});
  const bool empty = body(node.id);
  if (empty && syntax.emptyBlock) line(depth + 1, QLatin1String(syntax.emptyBlock));
  if (syntax.loopClose) line(depth, QLatin1String(syntax.loopClose));
  return genFrom(exitId, depth);
}

// Whether everything written since `mark` is comment lines: a Stop at the
// program's end writes only a comment in some languages, and a block there
// still needs its empty statement.
bool CodeWriter::noStatementSince(qsizetype mark) const {
  const QLatin1StringView comment = QLatin1StringView(syntax.lineComment).trimmed();
  for (qsizetype i = mark; i < out.size();) {
    qsizetype end = out.indexOf(u'\n', i);
    if (end < 0) end = out.size();
    QStringView l = QStringView(out).sliced(i, end - i).trimmed();
    if (l.startsWith(QChar(1))) l = l.sliced(1);
    if (!l.isEmpty() && !l.startsWith(comment)) return false;
    i = end + 1;
  }
  return true;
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
  if (muted) return;
  static const QString blanks(256, u' ');
  for (qsizetype n = qsizetype(depth) * syntax.indentWidth; n > 0; n -= blanks.size())
    out += QStringView(blanks).first(std::min(n, blanks.size()));
  out += text;
  out += u'\n';
}

void CodeWriter::writeForm(int depth, const char* form, std::initializer_list<QString> values) {
  if (!muted) out += fillForm(form, depth, syntax.indentWidth, values);
}

void CodeWriter::lineForm(int depth, const char* form, std::initializer_list<QString> values) {
  if (!muted) line(depth, fillLine(form, values));
}

}  // namespace codegen
