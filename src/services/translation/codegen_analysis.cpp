/*
 * Reads a flowchart graph once and keeps the answers that code generation asks for repeatedly. The
 * constructor turns nodes and arrows into lookup tables, settles how decisions branch and, when a
 * start node exists, numbers cycles and visiting order, gathers facts about inputs, finds do-while
 * loops and classifies the nodes. The steps have a fixed order, because later ones read tables
 * filled by earlier ones. Counting loops are instead worked out on first request and remembered. A
 * text scanner decides from the chart's wording which inputs must be numbers, and
 * ChartAnalysis::of reuses the latest analysis of a thread while the graph compares equal.
 */
#include "services/translation/codegen_analysis.h"

#include "services/translation/codegen_text.h"

#include <QRegularExpression>
#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace codegen {

namespace {

// Entries here and in noLabels are lower-case, so a label must be trimmed and lower-cased before
// it is looked up.
const QSet<QString>& yesLabels() {
  static const QSet<QString> s = {"true", "ya", "yes", "y", "1", "benar"};
  return s;
}
const QSet<QString>& noLabels() {
  static const QSet<QString> s = {"false", "tidak", "no", "n", "0", "salah"};
  return s;
}

// A missing label and a blank one both come back empty, so callers need only one test for
// "unlabelled".
QString labelOf(const CgEdge* e) { return e->label ? e->label->trimmed() : QString(); }

// "var = value", the value without a ";" (the initialisation of a for loop).
bool setsWhole(const QString& text, const QString& var) {
  if (!text.startsWith(var)) return false;
  qsizetype i = var.size();
  while (i < text.size() && isRegexBlank(text[i])) ++i;
  // This also rejects longer names that merely begin with var: for "i", the text "index = 0" has
  // an "n" here instead of "=".
  if (i >= text.size() || text[i] != u'=') return false;
  const QStringView value = QStringView(text).mid(i + 1);
  return !value.isEmpty() && !value.contains(u';');
}

bool isWordChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

bool isMathFunction(QStringView word) {
  static const QStringList names = {"sqrt", "pow", "sin", "cos", "tan", "abs", "max", "min",
                                    "round", "floor", "ceil", "trunc", "atan2", "log", "exp"};
  // The length test spares the list search for most words. Its bounds are the shortest and longest
  // names in the list, so they must be widened when a name outside 3 to 5 letters is added.
  return word.size() >= 3 && word.size() <= 5 && names.contains(word);
}

// A null character stands for a position outside the text and belongs to no set.
bool isOneOf(QChar c, QStringView set) { return !c.isNull() && set.contains(c); }
bool isAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// How a name stands in a text, found around each whole word (a longest run
// of A-Z, a-z, 0-9 and _), blanks skipped on either side:
enum NameUse : quint8 {
  // The values are separate bits, because one name can collect several uses over its occurrences.
  arithmeticUse = 1,   // followed by * / % < > -, or preceded by * / % < >
  comparisonUse = 2,   // after <, >, <=, >=; "== 5" or "!= -5" after it; "5 ==" or "5 !=" before it
  mathArgument = 4,    // after "sqrt(" (or another mathematical function) and before the next ")"
  remainderUse = 8,    // followed by % or the word mod, or preceded by %
  sumUse = 16,         // followed or preceded by +
};

using KeyIndex = std::unordered_map<std::u16string_view, int>;

// One pass over the text for every name at once: asking each name's
// patterns over the whole chart made a chart with many inputs quadratic.
void markNameUses(QStringView t, const KeyIndex& keys, QList<quint8>& uses) {
  const qsizetype n = t.size();
  bool inMathCall = false;
  // Position of the "(" that belongs to a mathematical function. It is noted when the function's
  // name is read and takes effect when the scan arrives there: in "sqrt(a) + b" it is 4, so a
  // counts as an argument, and the ")" at 6 ends the call before b.
  qsizetype mathParen = -1;
  // Reading outside the text gives a null character, which lets the tests below look one or two
  // places beyond a word without bounds checks of their own.
  auto at = [&](qsizetype i) { return i >= 0 && i < n ? t[i] : QChar(); };
  for (qsizetype i = 0; i < n;) {
    if (!isWordChar(t[i])) {
      if (i == mathParen) inMathCall = true;
      else if (t[i] == u')') inMathCall = false;
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < n && isWordChar(t[end])) ++end;
    const QStringView word = t.sliced(i, end - i);
    qsizetype next = end, prev = i - 1;
    while (next < n && isRegexBlank(t[next])) ++next;
    while (prev >= 0 && isRegexBlank(t[prev])) --prev;
    const QChar after = at(next), before = at(prev);
    if (after == u'(' && isMathFunction(word)) mathParen = next;
    // The lookup uses a view of the text, so no string is built per word. Since a word is a
    // longest run of word characters, the key "a" is not found inside "max".
    const auto key = keys.find(std::u16string_view(word.utf16(), size_t(word.size())));
    if (key != keys.end()) {
      quint8 use = 0;
      if (isOneOf(after, u"*/%<>-") || isOneOf(before, u"*/%<>")) use |= arithmeticUse;
      // Here the name is the right-hand operand. For "<= a" the nearest character is "=", so the
      // one before it has to be checked as well.
      if (isOneOf(before, u"<>") || (before == u'=' && isOneOf(at(prev - 1), u"<>"))) use |= comparisonUse;
      if ((after == u'=' || after == u'!') && at(next + 1) == u'=') {
        qsizetype k = next + 2;
        while (k < n && isRegexBlank(t[k])) ++k;
        // One minus sign may stand directly before the digit, so "a != -5" counts as a comparison
        // with a number.
        if (at(k) == u'-') ++k;
        if (isAsciiDigit(at(k))) use |= comparisonUse;
      }
      if (before == u'=' && isOneOf(at(prev - 1), u"=!")) {
        // prev is on the second character of the operator, so the left operand ends at prev - 2 or
        // earlier. In "5 == a" prev is 3, k starts at 1 on the blank and moves to 0, the digit.
        qsizetype k = prev - 2;
        while (k >= 0 && isRegexBlank(t[k])) --k;
        if (isAsciiDigit(at(k))) use |= comparisonUse;
      }
      if (inMathCall) use |= mathArgument;
      // The character after "mod" must not continue a word: "a mod 2" counts, "a model" does not.
      if (after == u'%' || before == u'%' ||
          (t.sliced(next).startsWith(u"mod") && !isWordChar(at(next + 3))))
        use |= remainderUse;
      if (after == u'+' || before == u'+') use |= sumUse;
      uses[key->second] |= use;
    }
    i = end;
  }
}

}  // namespace

// Sorts the input names into those used as numbers and those used with a remainder; a name may be
// in both lists. The index holds views into the strings of keys, so keys must stay unchanged while
// the index is in use. If a name occurs twice in keys, emplace keeps the first position and only
// that one collects uses.
InputUses inputUses(const QStringList& texts, const QStringList& keys) {
  KeyIndex index;
  for (int k = 0; k < keys.size(); ++k)
    index.emplace(std::u16string_view(QStringView(keys[k]).utf16(), size_t(keys[k].size())), k);
  // Over the whole chart: the texts joined by line breaks.
  QList<quint8> chartUses(keys.size(), 0);
  markNameUses(texts.join(u'\n'), index, chartUses);
  // A sum counts only within one text that quotes nothing ("a + b").
  QList<quint8> sumUses(keys.size(), 0);
  for (const QString& t : texts)
    if (!t.contains(u'\'') && !t.contains(u'"')) markNameUses(t, index, sumUses);
  InputUses uses;
  for (int k = 0; k < keys.size(); ++k) {
    // The sum bit is read from sumUses alone, because "+" next to quoted text may be joining
    // strings. The sum bits in chartUses are ignored for that reason.
    if ((chartUses[k] & (arithmeticUse | comparisonUse | mathArgument)) || (sumUses[k] & sumUse)) uses.numeric << keys[k];
    if (chartUses[k] & remainderUse) uses.whole << keys[k];
  }
  return uses;
}

// The payload wins over the title, and a generic title counts as no content. An empty result
// therefore means that the node says nothing of its own.
QString nodeContent(const CgNode& node) {
  const QString p = node.payload.value_or(QString()).trimmed();
  if (!p.isEmpty()) return p;
  const QString t = node.title.trimmed();
  if (!t.isEmpty() && !isGenericNodeLabel(t)) return t;
  return QString();
}

// Keeps one analysis per thread and replaces it when a different graph arrives; callers holding
// the earlier pointer keep that analysis alive. countedVar and countingLoop fill their memo tables
// from const methods without a lock, so one analysis must not be used by several threads at once.
std::shared_ptr<const ChartAnalysis> ChartAnalysis::of(const CgGraph& graph) {
  thread_local std::shared_ptr<const ChartAnalysis> last;
  if (!last || !(last->graph == graph)) last = std::make_shared<const ChartAnalysis>(graph);
  return last;
}

// The order matters: readDecisions needs the arrow tables, collectChartFacts asks isTwoWay,
// registerDoWhiles needs both component and preorder numbers, and readNodes asks which inputs are
// coerced. Tables hold pointers to elements of graph.nodes and graph.edges, so those lists must
// not change during the life of the analysis.
ChartAnalysis::ChartAnalysis(const CgGraph& g) : graph(g) {
  buildTables();
  readDecisions();
  for (const CgNode& n : graph.nodes) {
    if ((n.shape == CgShape::rounded || n.shape == CgShape::circle) && cgIsStartTitle(n.title)) {
      start = &n;
      break;
    }
  }
  // Without a start node the component, preorder and reading tables stay unfilled, so callers have
  // to check start before relying on them.
  if (!start) return;
  numberComponents();
  dfsOrder(start->id);
  collectChartFacts();
  registerDoWhiles();
  readNodes();
}

void ChartAnalysis::buildTables() {
  for (const CgNode& n : graph.nodes) nodeById.insert(n.id, &n);
  // A node's index is its position in graph.nodes, which lets plain lists replace hash lookups in
  // the component search and the readings.
  for (qsizetype i = 0; i < graph.nodes.size(); ++i) index_.insert(graph.nodes[i].id, int(i));
  auto indexFor = [this](qint64 id) {
    // A node's own index, else the next one for an id only arrows name.
    if (const auto it = index_.constFind(id); it != index_.constEnd()) return *it;
    // The difference of the two sizes is the number of arrow-only ids met so far. With 3 nodes the
    // first such id gets 3 + 3 - 3 = 3 and the second 3 + 4 - 3 = 4, so none collides with a
    // node's position.
    const int next = int(graph.nodes.size() + index_.size() - nodeById.size());
    index_.insert(id, next);
    return next;
  };
  succAt_.resize(graph.nodes.size());
  // Lists are filled in the order of graph.edges. Branch choice depends on that order wherever
  // labels do not decide, since it speaks of the first and second arrow.
  for (const CgEdge& e : graph.edges) {
    succ[e.from].append(e.to);
    outEdges[e.from].append(&e);
    preds[e.to].append(e.from);
    const int from = indexFor(e.from), to = indexFor(e.to);
    // The std::max keeps the list from shrinking when an arrow joins two low indexes.
    succAt_.resize(std::max(succAt_.size(), qsizetype(std::max(from, to)) + 1));
    succAt_[from].append(to);
  }
}

void ChartAnalysis::numberComponents() {
  // Strongly connected components (Tarjan), iterative so that long charts
  // cannot exhaust the stack.
  const qsizetype n = succAt_.size();
  // index is the order of discovery, with -1 for unvisited. low is the smallest discovery number
  // found so far by following arrows to nodes still on the stack. The stack holds nodes whose
  // component is not yet closed.
  QList<int> index(n, -1), low(n, 0), stack;
  QList<bool> onStack(n, false);
  componentAt_.fill(-1, n);
  int counter = 0, components = 0;
  // Takes the place of a recursive call: the node, and which of its arrows to follow next when the
  // frame is on top again.
  struct Frame { int at; qsizetype next; };
  for (int root = 0; root < n; ++root) {
    if (index[root] >= 0) continue;
    QList<Frame> frames{{root, 0}};
    index[root] = low[root] = counter++;
    stack << root;
    onStack[root] = true;
    while (!frames.isEmpty()) {
      Frame& f = frames.last();
      const QList<int>& out = succAt_[f.at];
      if (f.next < out.size()) {
        const int w = out[f.next++];
        if (index[w] < 0) {
          index[w] = low[w] = counter++;
          stack << w;
          onStack[w] = true;
          // Appending may move the frames, which leaves f dangling; nothing may use f between here
          // and the continue below.
          frames.append({w, 0});
        } else if (onStack[w]) {
          // Nodes already off the stack belong to a closed component and must not lower the
          // number.
          low[f.at] = std::min(low[f.at], index[w]);
        }
        continue;
      }
      // Copied out first, because f refers to the frame that the next line removes.
      const int v = f.at;
      frames.removeLast();
      if (!frames.isEmpty()) low[frames.last().at] = std::min(low[frames.last().at], low[v]);
      // No arrow led from v to anything older, so v and what lies above it on the stack form one
      // component. For A to B, B to C and C back to B, the discovery numbers are 0, 1 and 2. C
      // gets low 1 and stays, B keeps 1 and closes component 0 with C, and A then closes component
      // 1.
      if (low[v] == index[v]) {
        int w;
        do {
          w = stack.takeLast();
          onStack[w] = false;
          componentAt_[w] = components;
        } while (w != v);
        ++components;
      }
    }
  }
}

// Returns a shared empty list for an id without arrows, so callers get a reference without a copy
// and without adding an entry to succ.
const QList<qint64>& ChartAnalysis::successorsOf(qint64 id) const {
  static const QList<qint64> none;
  const auto it = succ.constFind(id);
  return it == succ.constEnd() ? none : *it;
}

const QList<const CgEdge*>& ChartAnalysis::arrowsFrom(qint64 id) const {
  static const QList<const CgEdge*> none;
  const auto it = outEdges.constFind(id);
  return it == outEdges.constEnd() ? none : *it;
}

void ChartAnalysis::dfsOrder(qint64 startId) {
  // Pre-order numbering, iterative so that long charts cannot exhaust the stack.
  int counter = 0;
  QList<qint64> stack{startId};
  while (!stack.isEmpty()) {
    const qint64 id = stack.takeLast();
    // A node can be stacked several times before its first visit, so the check is needed here as
    // well as when pushing.
    if (preorder.contains(id)) continue;
    preorder.insert(id, counter++);
    // An id that only arrows name still uses up a number but has no node to list, so positions in
    // reachedInPreorder can differ from preorder numbers.
    if (const CgNode* n = nodeById.value(id)) reachedInPreorder << n;
    const QList<qint64>& s = successorsOf(id);
    // The stack gives back the last entry first, so successors are pushed in reverse: for arrows
    // to 2 and 3, 3 is pushed first and 2 is visited first.
    for (auto it = s.crbegin(); it != s.crend(); ++it)
      if (!preorder.contains(*it)) stack.append(*it);
  }
}

// Valid only if target already leads to from. In a chart with the single arrow 1 to 2, asking
// about from 1 and target 2 gives false although a way exists, because the two lie in different
// components.
bool ChartAnalysis::leadsBackTo(qint64 from, qint64 target) const {
  if (from == target) return true;
  // The target reaches `from`, so a way back closes a cycle through both:
  // they lie in one strongly connected component.
  const int a = indexOf(from), b = indexOf(target);
  return a >= 0 && b >= 0 && componentAt_[a] == componentAt_[b];
}

void ChartAnalysis::collectChartFacts() {
  static const QRegularExpression mathRe(QStringLiteral(
      "\\b(sqrt|pow|sin|cos|tan|asin|acos|atan|atan2|exp|log|log2|log10|max|min|Random)\\s*\\("));
  static const QRegularExpression piRe(QStringLiteral("\\bpi\\b"));
  QStringList texts;
  for (const CgNode& n : graph.nodes) {
    const QString t = n.payload.value_or(QString()) + u' ' + n.title;
    texts << t;
    // Either pattern needs a "(" or the letters "pi", which most texts lack.
    if (!usesMath && (t.contains(u'(') || t.contains(QLatin1String("pi"))) &&
        (mathRe.match(t).hasMatch() || piRe.match(t).hasMatch()))
      usesMath = true;
    if (n.shape == CgShape::parallelogram) {
      const QString mode = n.ioMode.value_or(QString()).toLower();
      // Without a mode, a parallelogram that has no payload counts as input.
      const bool input = mode.contains(QLatin1String("input")) ||
                         (mode.isEmpty() && n.payload.value_or(QString()).trimmed().isEmpty());
      if (input) {
        hasInputNode = true;
        // The list keeps names in order of first appearance and the set keeps out repeats, so two
        // nodes reading the same variable yield one key.
        if (n.inputName && isSimpleIdentifier(*n.inputName) && !inputKeySet_.contains(*n.inputName)) {
          inputKeys << *n.inputName;
          inputKeySet_.insert(*n.inputName);
        }
      }
    }
  }
  if (inputKeys.isEmpty()) return;
  const InputUses uses = inputUses(texts, inputKeys);
  coerceInputs = uses.numeric;
  coerceInputSet_ = QSet<QString>(coerceInputs.cbegin(), coerceInputs.cend());
  for (const QString& k : uses.whole) integerInputs.insert(k);
  // The selector of a multi-way branch over numbers is compared as a whole number.
  for (const CgNode& n : graph.nodes) {
    if (n.shape != CgShape::diamond) continue;
    const QString u = nodeContent(n);
    // What remains is a bare coerced input whose arrows do not read as yes and no. For example, a
    // diamond "n" with arrows "1", "2" and "3" makes n a whole number.
    if (!isCoercedInput(u) || isTwoWay(n.id, u)) continue;
    integerInputs.insert(u);
  }
}

// Registers loops whose body runs before the test, keyed by the first body node. With arrows 1 to
// 2, 2 to 3, and a diamond 3 leading to 2 and 4, the entry for 2 holds decision 3 and exit 4. The
// exit is -1 if no arrow leaves for another node.
void ChartAnalysis::registerDoWhiles() {
  for (const CgNode& d : graph.nodes) {
    if (d.shape != CgShape::diamond) continue;
    const QList<qint64> s = succ.value(d.id);
    qint64 a = -1;
    for (qint64 x : s)
      if (leadsBackTo(x, d.id)) { a = x; break; }
    if (a == -1) continue;
    // The body has to be met before its decision on the way from the start; otherwise the test
    // comes first. The strict comparison also drops a diamond pointing at itself and, through the
    // default 0, one that was not reached.
    if (!(preorder.value(a, 0) < preorder.value(d.id, 0))) continue;
    QList<qint64> stack{a};
    QSet<qint64> seen;
    bool ok = true;
    while (!stack.isEmpty()) {
      const qint64 x = stack.takeLast();
      if (x == d.id || seen.contains(x)) continue;
      if (!leadsBackTo(x, d.id)) { ok = false; break; }
      seen.insert(x);
      const QList<qint64> xs = succ.value(x);
      // Only a straight chain qualifies: a body node with several arrows, or none, rules out the
      // do-while form for this decision.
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
    // Entries are made for any id with arrows out, whatever its shape; isTwoWay treats an absent
    // id separately.
    boolTargets_.insert(it.key(), boolTargetsOf(it.key()));
    if (labelsSayTwoWay(it.key())) twoWayByLabels_.insert(it.key());
  }
}

namespace {

QList<StatementReading> readStatements(const QString& text) {
  QList<StatementReading> list;
  for (const QString& s : cgSplitPreparationStatements(text)) {
    StatementReading r;
    r.text = s;
    // The match runs on the statement without its declared type, while r.text and writtenTypeOf
    // use the full statement, so the type is not lost.
    const Assignment m = assignmentIn(cgStripDeclaredType(s).first);
    if (m.matched) {
      r.assigns = true;
      r.name = m.name.trimmed();
      r.value = m.value.trimmed();
      const QString written = writtenTypeOf(s);
      // "var" names no particular type and is stored as an empty one.
      r.writtenType = written == QLatin1String("var") ? QString() : written;
      r.writtenKind = kindOfWrittenType(written);
    }
    list << r;
  }
  return list;
}

}  // namespace

void ChartAnalysis::readNodes() {
  readings_.resize(graph.nodes.size());
  for (const CgNode& node : graph.nodes) {
    NodeReading& r = readings_[indexOf(node)];
    const QString u = nodeContent(node);
    r.content = u;
    switch (node.shape) {
      case CgShape::rectangle: {
        using P = NodeReading::Process;
        const QString title = node.title.trimmed();
        // The first matching case wins. Declarations and multiple statements are tested before a
        // single assignment, and print before the title-and-value case, which a payload like
        // "print(x)" could otherwise enter.
        if (u.isEmpty()) {
          r.process = P::comment;
          r.value = title;
        } else if (cgStripDeclaredType(u).first != u.trimmed() || cgSplitPreparationStatements(u).size() >= 2) {
          r.process = P::statements;
          r.statements = readStatements(u);
        } else if (const Assignment m = assignmentIn(u); m.matched && !u.contains(QLatin1String("=="))) {
          r.process = P::assignment;
          r.name = m.name.trimmed();
          r.value = m.value.trimmed();
        } else if (u.startsWith(QLatin1String("print(")) && u.endsWith(u')')) {
          r.process = P::print;
          // "print(" takes 6 characters and the closing ")" one more. For "print(x + 1)", of
          // length 12, 5 characters from position 6 remain: "x + 1".
          r.value = u.mid(6, u.size() - 7).trimmed();
        } else if (node.payload && !u.contains(u'=') && !u.contains(QLatin1String("++")) && !u.contains(QLatin1String("--")) &&
                   isSimpleIdentifier(title) && !isGenericNodeLabel(title)) {
          // A title naming a variable and a payload holding only its value: a
          // run stores the value under the title. (Without a "=", only "++"
          // and "--" make the payload a step statement.)
          r.process = P::titleValue;
          r.name = title;
          r.value = u;
        } else {
          r.process = P::plain;
          r.value = u;
        }
        break;
      }
      case CgShape::hexagon: {
        const QString p = node.payload.value_or(QString()).trimmed();
        // The title is used as it stands, even a generic one, unlike in nodeContent.
        const QString text = p.isEmpty() ? node.title.trimmed() : p;
        if (!text.isEmpty()) r.statements = readStatements(text);
        break;
      }
      case CgShape::parallelogram: {
        QString mode = node.ioMode.value_or(QString()).toLower();
        if (mode.trimmed().isEmpty())
          mode = node.payload.value_or(QString()).trimmed().isEmpty() ? QStringLiteral("input") : QStringLiteral("output");
        r.reads = mode.contains(QLatin1String("input"));
        const QString name = node.inputName.value_or(QString());
        // Output nodes and inputs without a name leave here, so their inputVar and numericInput
        // keep their defaults.
        if (!r.reads || name.isEmpty()) break;
        const QString v = isSimpleIdentifier(name) ? name : sanitizeVarName(name);
        r.inputVar = v;
        const QString payload = node.payload.value_or(QString()).trimmed();
        static const QRegularExpression parseRe(QStringLiteral("\\b(?:int|double|num)\\.parse\\s*\\("));
        // A typed declaration of the name: the pattern is made only for a
        // payload that holds the name at all (most input nodes have none).
        const auto typedDeclaration = [&] {
          if (!payload.contains(v)) return false;
          const QRegularExpression typed(QStringLiteral("^\\s*(?:(?:final|const|late)\\s+)?(?:int|double|num|float)\\s+") +
                                         QRegularExpression::escape(v) + QStringLiteral("\\s*="));
          return typed.match(payload).hasMatch();
        };
        // An input is numeric if its payload parses a number, declares the name with a numeric
        // type, or the chart uses the name as a number. The plain text search comes first to avoid
        // running the pattern on most payloads.
        r.numericInput = (payload.contains(QLatin1String(".parse")) && parseRe.match(payload).hasMatch()) ||
                         typedDeclaration() || isCoercedInput(v);
        break;
      }
      default: break;
    }
  }
}

BoolTargets ChartAnalysis::boolTargets(qint64 decisionId) const {
  return boolTargets_.value(decisionId, BoolTargets{});
}

// Only a bare name whose labels do not read as yes and no is multi-way. A condition such as "a >
// b" is two-way whatever its arrows say.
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
  // With a single arrow both outcomes lead to the same node.
  if (outs.size() == 1) return {outs[0]->to, outs[0]->to};
  for (const CgEdge* e : outs) {
    const QString l = labelOf(e).toLower();
    if (l.isEmpty()) continue;
    // -1 means "not found yet", so the first matching label wins and later ones are ignored. With
    // arrows labelled "", "no" and "yes", the true target is the third and the false target the
    // second.
    if (t.whenTrue == -1 && yesLabels().contains(l)) t.whenTrue = e->to;
    if (t.whenFalse == -1 && noLabels().contains(l)) t.whenFalse = e->to;
  }
  if (t.whenTrue == -1) t.whenTrue = outs[0]->to;
  if (t.whenFalse == -1) t.whenFalse = outs[1]->to;
  return t;
}

bool ChartAnalysis::labelsSayTwoWay(qint64 decisionId) const {
  const QList<const CgEdge*> w = outEdges.value(decisionId);
  // More than two arrows never read as two-way here, even when none has a label.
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

// Returns only the name of the variable, not the step. A payload that is present hides the title
// even if it is blank. The result is remembered per node, including the finding that nothing is
// counted.
std::optional<QString> ChartAnalysis::countedVar(const CgNode& node) const {
  static const QRegularExpression p1(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*\\1\\s*\\+\\s*1\\b"));
  static const QRegularExpression p2(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*\\+=\\s*1\\b"));
  static const QRegularExpression p3(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*\\+\\+"));
  // Tried last, as it matches anywhere in the text and takes other whole steps: "total = total +
  // 10" fails the first pattern, where the 1 must end the number, and is caught here.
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

// Looks for the parts of a for loop: a variable, its increment and possible initialisations. Null
// means that no suitable increment exists, and this answer is remembered too, per pair of decision
// and body start.
std::shared_ptr<const ChartAnalysis::CountingLoop> ChartAnalysis::countingLoop(qint64 decisionId, qint64 bodyId) const {
  const std::pair<qint64, qint64> key{decisionId, bodyId};
  if (const auto it = countingLoops_.constFind(key); it != countingLoops_.constEnd()) return *it;
  auto textOf = [](const CgNode* n) { return (n->payload ? *n->payload : n->title).trimmed(); };
  auto single = [](const QString& t) { return cgSplitPreparationStatements(t).size() == 1; };

  // The increment: the first node after the body start whose text counts up a
  // variable, provided it is a single statement that leads straight back to
  // the decision (otherwise the header would run it at the wrong time).
  std::shared_ptr<CountingLoop> loop = std::make_shared<CountingLoop>();
  QList<qint64> stack{bodyId};
  QSet<qint64> visited;
  while (!stack.isEmpty()) {
    const qint64 id = stack.takeLast();
    if (visited.contains(id)) continue;
    visited.insert(id);
    if (const CgNode* n = nodeById.value(id)) {
      const std::optional<QString> counted = countedVar(*n);
      const QList<qint64>& next = successorsOf(id);
      // A counting node that fails these checks does not end the search; its successors are
      // followed like those of other nodes.
      if (counted && single(textOf(n)) && next.size() == 1 && next.first() == decisionId && id != decisionId &&
          n->shape != CgShape::diamond) {
        loop->var = *counted;
        loop->incrId = id;
        break;
      }
    }
    stack.append(successorsOf(id));
  }
  if (loop->incrId == -1) loop.reset();

  // The initialisation: a node before the decision (never the increment, never
  // a node of the body) that sets the variable, among the first six met going
  // backwards.
  QList<qint64> queue = loop ? preds.value(decisionId) : QList<qint64>();
  QSet<qint64> seen;
  int examined = 0;
  while (!queue.isEmpty() && examined < 6) {
    const qint64 id = queue.takeFirst();
    // Repeated ids are skipped before the count, so they do not use up one of the six places;
    // diamonds, the increment and ids without a node do.
    if (seen.contains(id)) continue;
    seen.insert(id);
    const CgNode* n = nodeById.value(id);
    // The increment must be excluded by id, since a text like "i = i + 1" would also pass
    // setsWhole as an initialisation.
    if (n && id != loop->incrId && n->shape != CgShape::diamond) {
      const QString t = textOf(n);
      // Candidates are collected nearest first, because the queue works backwards breadth-first;
      // several may be listed.
      if (setsWhole(t, loop->var) && single(t)) loop->initCandidates << id;
    }
    queue.append(preds.value(id));
    ++examined;
  }
  return *countingLoops_.insert(key, loop);
}

}  // namespace codegen
