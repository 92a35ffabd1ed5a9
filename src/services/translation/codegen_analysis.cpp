#include "services/translation/codegen_analysis.h"

#include "services/translation/codegen_text.h"

#include <QRegularExpression>
#include <algorithm>

namespace codegen {

namespace {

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
// name: charts are generated again on every edit.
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

// Which inputs the chart uses as numbers, and which as whole numbers.
struct InputUses {
  QStringList numeric;
  QStringList whole;
};

InputUses inputUses(const QStringList& texts, const QStringList& keys) {
  InputUses uses;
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
  return uses;
}

}  // namespace

QString nodeContent(const CgNode& node) {
  const QString p = node.payload.value_or(QString()).trimmed();
  if (!p.isEmpty()) return p;
  const QString t = node.title.trimmed();
  if (!t.isEmpty() && !isGenericNodeLabel(t)) return t;
  return QString();
}

std::shared_ptr<const ChartAnalysis> ChartAnalysis::of(const CgGraph& graph) {
  thread_local std::shared_ptr<const ChartAnalysis> last;
  if (!last || !(last->graph == graph)) last = std::make_shared<const ChartAnalysis>(graph);
  return last;
}

ChartAnalysis::ChartAnalysis(const CgGraph& g) : graph(g) {
  buildTables();
  readDecisions();
  for (const CgNode& n : graph.nodes) {
    if ((n.shape == CgShape::rounded || n.shape == CgShape::circle) && cgIsStartTitle(n.title)) {
      start = &n;
      break;
    }
  }
  if (!start) return;
  numberComponents();
  dfsOrder(start->id);
  collectChartFacts();
  registerDoWhiles();
}

void ChartAnalysis::buildTables() {
  for (const CgNode& n : graph.nodes) nodeById.insert(n.id, &n);
  for (const CgEdge& e : graph.edges) {
    succ[e.from].append(e.to);
    outEdges[e.from].append(&e);
    preds[e.to].append(e.from);
  }
}

void ChartAnalysis::numberComponents() {
  // Strongly connected components (Tarjan), iterative so that long charts
  // cannot exhaust the stack. Ids that only arrows name count as well.
  QList<qint64> ids;
  for (const CgNode& n : graph.nodes) ids << n.id;
  for (const CgEdge& e : graph.edges) ids << e.from << e.to;
  QHash<qint64, int> index, low;
  QList<qint64> stack;
  QSet<qint64> onStack;
  int counter = 0, components = 0;
  struct Frame { qint64 id; qsizetype next; };
  for (qint64 root : ids) {
    if (index.contains(root)) continue;
    QList<Frame> frames{{root, 0}};
    index.insert(root, counter);
    low.insert(root, counter);
    ++counter;
    stack << root;
    onStack.insert(root);
    while (!frames.isEmpty()) {
      Frame& f = frames.last();
      const QList<qint64>& out = succ[f.id];
      if (f.next < out.size()) {
        const qint64 w = out[f.next++];
        if (!index.contains(w)) {
          index.insert(w, counter);
          low.insert(w, counter);
          ++counter;
          stack << w;
          onStack.insert(w);
          frames.append({w, 0});
        } else if (onStack.contains(w)) {
          low[f.id] = std::min(low[f.id], index[w]);
        }
        continue;
      }
      const qint64 v = f.id;
      frames.removeLast();
      if (!frames.isEmpty()) low[frames.last().id] = std::min(low[frames.last().id], low[v]);
      if (low[v] == index[v]) {
        qint64 w;
        do {
          w = stack.takeLast();
          onStack.remove(w);
          component_.insert(w, components);
        } while (w != v);
        ++components;
      }
    }
  }
}

bool ChartAnalysis::onCommonCycle(qint64 a, qint64 b) const {
  const auto ia = component_.constFind(a), ib = component_.constFind(b);
  return ia != component_.constEnd() && ib != component_.constEnd() && *ia == *ib;
}

void ChartAnalysis::dfsOrder(qint64 startId) {
  // Pre-order numbering, iterative so that long charts cannot exhaust the stack.
  int counter = 0;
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

bool ChartAnalysis::canReach(qint64 from, qint64 target) const {
  if (from == target) return true;
  // Everything that reaches a target, found once per target by walking the
  // arrows backwards; the loop analysis asks about the same targets often.
  auto it = reachersOf_.constFind(target);
  if (it == reachersOf_.constEnd()) {
    QSet<qint64> reachers;
    QList<qint64> stack = preds.value(target);
    while (!stack.isEmpty()) {
      const qint64 id = stack.takeLast();
      if (reachers.contains(id)) continue;
      reachers.insert(id);
      for (qint64 p : preds.value(id)) stack.append(p);
    }
    it = reachersOf_.insert(target, std::move(reachers));
  }
  return it->contains(from);
}

void ChartAnalysis::collectChartFacts() {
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
  const InputUses uses = inputUses(texts, inputKeys);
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

void ChartAnalysis::registerDoWhiles() {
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
    doWhiles.insert(a, DoWhileLoop{d.id, exit});
  }
}

void ChartAnalysis::readDecisions() {
  // The walk asks about each decision again in every copy of a merged tail.
  for (auto it = outEdges.cbegin(); it != outEdges.cend(); ++it) {
    boolTargets_.insert(it.key(), boolTargetsOf(it.key()));
    if (labelsSayTwoWay(it.key())) twoWayByLabels_.insert(it.key());
  }
}

BoolTargets ChartAnalysis::boolTargets(qint64 decisionId) const {
  return boolTargets_.value(decisionId, BoolTargets{});
}

bool ChartAnalysis::isTwoWay(qint64 decisionId, const QString& content) const {
  // A node without arrows out reads as two-way, like one with unlabelled arrows.
  return !outEdges.contains(decisionId) || twoWayByLabels_.contains(decisionId) || !isSimpleIdentifier(content);
}

BoolTargets ChartAnalysis::boolTargetsOf(qint64 decisionId) const {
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

bool ChartAnalysis::labelsSayTwoWay(qint64 decisionId) const {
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
  return false;
}

std::optional<QString> ChartAnalysis::countedVar(const CgNode& node) const {
  static const QRegularExpression p1(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*\\1\\s*\\+\\s*1\\b"));
  static const QRegularExpression p2(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*\\+=\\s*1\\b"));
  static const QRegularExpression p3(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*\\+\\+"));
  static const QRegularExpression p4(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*\\1\\s*\\+\\s*\\d+\\b"));
  auto it = countedVarOf_.constFind(node.id);
  if (it != countedVarOf_.constEnd()) return *it;
  std::optional<QString> var;
  const QString t = (node.payload ? *node.payload : node.title).trimmed();
  for (const QRegularExpression* re : {&p1, &p2, &p3, &p4}) {
    const auto m = re->match(t);
    if (!m.hasMatch()) continue;
    var = m.captured(1);
    break;
  }
  return *countedVarOf_.insert(node.id, var);
}

}  // namespace codegen
