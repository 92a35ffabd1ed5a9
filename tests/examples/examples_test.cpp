// Built-in example charts: ids, texts in both languages, arrow order, the
// refusal of a chart whose Start or Stop the document already has, labels,
// base point and framing.
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "models/flowchart_model.h"
#include "services/examples/example_utils.h"
#include "services/examples/examples.h"
#include "services/examples/new_flowchart.h"
#include "services/l10n/app_localizations.h"

namespace {

const AppLocalizations& ID = AppLocalizations::indonesian();
const AppLocalizations& EN = AppLocalizations::english();

// Keeps the order of the model's edge list, which the branch checks depend on. The result holds
// pointers, not copies, so the model must stay alive and unchanged while they are read.
QList<const Edge*> outgoing(const FlowchartModel& m, NodeId id) {
  QList<const Edge*> list;
  for (const Edge& e : m.edges())
    if (e.from == id) list << &e;
  return list;
}

// A viewport the tests control.
struct FakeHost : ExampleViewHost {
  // Empty means there is no viewport at all, which is different from a viewport of size zero.
  std::optional<QSizeF> size;
  // Matters only when a size is set: then false makes viewportSize() throw.
  bool laidOut = true;
  QTransform transform;
  int lookups = 0;
  std::optional<QSizeF> viewportSize() const override {
    // The interface method is const, so counting needs the cast. That is fine here because the
    // tests create their hosts as non-const objects.
    ++const_cast<FakeHost*>(this)->lookups;
    if (size && !laidOut) throw ViewportNotLaidOut();
    return size;
  }
  std::optional<QPointF> viewToCanvas(QPointF p) const override {
    bool ok = false;
    // The transform leads from canvas to view, so the way back needs its inverse. A singular
    // matrix has none and gives no point.
    const QTransform inv = transform.inverted(&ok);
    if (!ok) return std::nullopt;
    return inv.map(p);
  }
};

// Runs a local event loop and checks the condition every 5 ms, so timer-driven code can proceed.
// Running out of time is not reported; callers have to test the condition again afterwards.
void waitUntil(const std::function<bool()>& ready, int ms = 2000) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (ready()) loop.quit();
  });
  poll.start(5);
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  // The first check avoids entering the loop when the condition already holds.
  if (!ready()) loop.exec();
}

}  // namespace

TEST(ExampleCharts, HelloWorldIndonesianIntoEmptyDocument) {
  FlowchartModel m;
  // A new model may already have history, so the test measures growth from here: 3 nodes and 2
  // arrows make 5 entries.
  const qsizetype history = m.historyLength();
  const auto r = insertExampleChart(helloWorldExample(), ID, m, kFallbackExampleBase);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.nodeIds, (QList<NodeId>{1, 2, 3}));
  ASSERT_EQ(m.nodes().size(), 3);
  EXPECT_EQ(m.nodes()[0].title, "Mulai");
  EXPECT_EQ(m.nodes()[1].title, "Output");
  EXPECT_EQ(m.nodes()[1].payload, "'Halo, Dunia!'");
  EXPECT_EQ(m.nodes()[1].ioMode, "output");
  EXPECT_EQ(m.nodes()[2].title, "Berhenti");
  EXPECT_EQ(m.nodes()[0].position, QPointF(2000, 1360));
  EXPECT_EQ(m.nodes()[2].position, QPointF(2000, 1640));
  ASSERT_EQ(m.edges().size(), 2);
  EXPECT_EQ(m.edges()[0].from, 1);
  EXPECT_EQ(m.edges()[1].to, 3);
  EXPECT_EQ(m.nextId(), 4);
  // One history entry per node and per arrow.
  EXPECT_EQ(m.historyLength(), history + 5);
}

// Inserts each chart in both languages and compares its size and vertical extent, so a change of
// language must not alter the layout.
TEST(ExampleCharts, CountsAndExtentsOfEveryChart) {
  struct Case {
    QString key;
    int nodes, edges;
    qreal minY, maxY;
  };
  const QList<Case> cases = {
      {"Hello World", 3, 2, 1360, 1640},        {"Bangun Datar", 13, 14, 1080, 2200},
      {"If (Logika If)", 6, 6, 1220, 1780},     {"Switch / Case", 7, 8, 1220, 1780},
      {"For Loop", 6, 6, 1220, 1640},           {"While Loop", 6, 6, 1220, 1640},
      {"Do-While Loop", 6, 6, 1220, 1780},      {"Jumlah 1..n", 9, 9, 1150, 1850},
      {"Bilangan Prima", 11, 13, 1080, 1960},   {"Factorial", 9, 9, 1080, 1780},
      {"Fibonacci", 7, 7, 1150, 1710},          {"Star Triangle", 8, 8, 1150, 1850},
      {"Star Pyramid", 16, 18, 1020, 2260},
  };
  // Makes a newly added chart fail here until it gets a row of its own.
  ASSERT_EQ(exampleKeys().size(), cases.size());
  for (const Case& c : cases) {
    const ExampleChart* chart = findExample(c.key);
    ASSERT_TRUE(chart) << c.key.toStdString();
    for (const AppLocalizations* loc : {&ID, &EN}) {
      FlowchartModel m;
      const auto r = insertExampleChart(*chart, *loc, m, kFallbackExampleBase);
      ASSERT_TRUE(r.ok) << c.key.toStdString();
      EXPECT_EQ(m.nodes().size(), c.nodes) << c.key.toStdString();
      EXPECT_EQ(m.edges().size(), c.edges) << c.key.toStdString();
      // Each insertion goes into a fresh model, so ids run from 1 to the node count and the next
      // free id is one above it.
      EXPECT_EQ(m.nextId(), c.nodes + 1);
      // Start values far outside the chart, so the first node replaces both.
      qreal lo = 1e9, hi = -1e9;
      for (const FlowNode& n : m.nodes()) lo = std::min(lo, n.position.y()), hi = std::max(hi, n.position.y());
      EXPECT_EQ(lo, c.minY) << c.key.toStdString();
      EXPECT_EQ(hi, c.maxY) << c.key.toStdString();
      // Every chart starts with a Start node and every decision has its two branches.
      EXPECT_TRUE(m.nodes().first().isStart());
      for (const FlowNode& n : m.nodes()) {
        // The switch chart is left out because its diamond has three arrows: 1, 2 and default.
        if (n.shape == FlowNodeShape::diamond && chart->key != "Switch / Case") {
          EXPECT_EQ(outgoing(m, n.id).size(), 2) << c.key.toStdString() << " node " << n.id;
        }
      }
    }
  }
}

// Node ids are the same in both languages, so one id can be looked up in two models and its texts
// compared. Condition, formula and prompt must all switch together, or the chart would test a word
// the user was never offered.
TEST(ExampleCharts, LanguageTextsNeverMix) {
  FlowchartModel id, en;
  insertExampleChart(bangunDatarExample(), ID, id, kFallbackExampleBase);
  insertExampleChart(bangunDatarExample(), EN, en, kFallbackExampleBase);
  EXPECT_EQ(id.findNode(6)->payload, "Pilihan == 'luas'");
  EXPECT_EQ(en.findNode(6)->payload, "Choice == 'area'");
  EXPECT_EQ(id.findNode(8)->payload, "luas = Panjang * Lebar");
  EXPECT_EQ(en.findNode(8)->payload, "area = Length * Width");
  EXPECT_EQ(en.findNode(5)->payload, "Enter choice (area/perimeter):");
  // The widest spread of this chart: its side branches reach from x 1600 to x 2600.
  qreal minX = 1e9, maxX = -1e9;
  for (const FlowNode& n : id.nodes()) minX = std::min(minX, n.position.x()), maxX = std::max(maxX, n.position.x());
  EXPECT_EQ(minX, 1600);
  EXPECT_EQ(maxX, 2600);

  FlowchartModel prime;
  insertExampleChart(primeExample(), EN, prime, kFallbackExampleBase);
  EXPECT_EQ(prime.findNode(10)->title, "Output: Prime");
  EXPECT_EQ(prime.findNode(10)->payload, "Prime Number");
  EXPECT_EQ(prime.findNode(6)->title, "i <= sqrt(n)?");
  EXPECT_EQ(prime.edges()[2].label, "Yes");
  EXPECT_EQ(prime.edges()[3].from, 4);  // 4 -> 11 between the two arrows out of 3
  EXPECT_EQ(prime.edges()[4].label, "No");
}

TEST(ExampleCharts, BranchOrderAndLabels) {
  FlowchartModel m;
  insertExampleChart(forExample(), ID, m, kFallbackExampleBase);
  // The Yes arrow into the loop body must come before the No arrow.
  const auto out = outgoing(m, 3);
  ASSERT_EQ(out.size(), 2);
  EXPECT_EQ(out[0]->to, 4);
  EXPECT_EQ(out[0]->label, "Ya");
  EXPECT_EQ(out[1]->label, "Tidak");

  for (const AppLocalizations* loc : {&ID, &EN}) {
    FlowchartModel s;
    insertExampleChart(switchExample(), *loc, s, kFallbackExampleBase);
    QStringList labels;
    // A missing label shows up as "?" and fails the comparison instead of being skipped.
    for (const Edge* e : outgoing(s, 3)) labels << e->label.value_or("?");
    EXPECT_EQ(labels, (QStringList{"1", "2", "default"}));
    EXPECT_EQ(s.findNode(4)->payload, "\"Case 1\"");
  }
}

TEST(ExampleCharts, InsertsAfterExistingNodesWithTheirIds) {
  FlowchartModel m;
  // Nine plain nodes take ids 1 to 9, so the chart has to start at 10.
  for (int i = 0; i < 9; ++i) m.addNode(FlowNode(m.nextId(), {300, 300}, "Proses", 0xFF64B5F6));
  ASSERT_EQ(m.nextId(), 10);
  const auto r = insertExampleChart(ifExample(), ID, m, kFallbackExampleBase);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.nodeIds, (QList<NodeId>{10, 11, 12, 13, 14, 15}));
  // The arrows must be shifted along with the nodes: the chart's first node becomes 10 and its
  // sixth becomes 15.
  EXPECT_EQ(m.edges().first().from, 10);
  EXPECT_EQ(m.edges().last().to, 15);
  EXPECT_EQ(m.nodes().first().title, "Proses");
}

TEST(ExampleCharts, RefusedTerminalAbortsWithoutTouchingTheDocument) {
  FlowchartModel m;
  ASSERT_TRUE(m.addNode(FlowNode(1, {500, 500}, "Start", 0xFF66BB6A, FlowNodeShape::rounded)));
  // Comparing whole snapshots catches leftovers of any kind, such as a used-up id, and not just
  // extra nodes.
  const Json before = m.snapshot();
  const auto r = insertExampleChart(helloWorldExample(), EN, m, kFallbackExampleBase);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains("Start"));
  EXPECT_EQ(m.snapshot(), before);
  // In Indonesian the chart's "Mulai" is no duplicate of "Start".
  EXPECT_TRUE(insertExampleChart(helloWorldExample(), ID, m, kFallbackExampleBase).ok);
  // Two English charts in a row: the second is refused (its Start and Stop exist).
  FlowchartModel twice;
  EXPECT_TRUE(insertExampleChart(forExample(), EN, twice, kFallbackExampleBase).ok);
  EXPECT_FALSE(insertExampleChart(forExample(), EN, twice, kFallbackExampleBase).ok);
  // Still the counts of a single chart, so the refused insertion left nothing behind.
  EXPECT_EQ(twice.nodes().size(), 6);
  EXPECT_EQ(twice.edges().size(), 6);
}

// Keys are fixed names in mixed languages and the label is looked up per language. The last row
// shows that an unmatched spelling comes back as it was given.
TEST(ExampleCharts, MenuLabels) {
  EXPECT_EQ(exampleMenuLabel(ID, "Factorial"), "Faktorial");
  EXPECT_EQ(exampleMenuLabel(EN, "If (Logika If)"), "If Statement");
  EXPECT_EQ(exampleMenuLabel(ID, "Bangun Datar"), "Luas/Keliling Persegi Panjang");
  EXPECT_EQ(exampleMenuLabel(EN, "Jumlah 1..n"), "Sum 1..n");
  EXPECT_EQ(exampleMenuLabel(EN, "New Flowchart"), "New Flowchart");
  EXPECT_EQ(exampleMenuLabel(ID, "hello world"), "hello world");
}

// The base is the middle of the view mapped back to the canvas. At zoom 2 with offset (-100, -50),
// the view point (500, 400) becomes ((500 + 100) / 2, (400 + 50) / 2) = (300, 225).
TEST(ExamplePlacement, BasePointFromTheView) {
  FakeHost host;
  host.size = QSizeF(1000, 800);
  EXPECT_EQ(exampleBaseNow(&host), QPointF(500, 400));
  host.transform = QTransform(2, 0, 0, 2, -100, -50);
  EXPECT_EQ(exampleBaseNow(&host), QPointF(300, 225));
  host.transform = QTransform(0, 0, 0, 0, 0, 0);  // not invertible
  EXPECT_EQ(exampleBaseNow(&host), kFallbackExampleBase);
  EXPECT_EQ(exampleBaseNow(nullptr), kFallbackExampleBase);
}

TEST(ExamplePlacement, PollsUntilTheViewportHasASize) {
  QObject context;
  // A viewport whose height stays 0: after the 8th wait, the point under (w/2, 0).
  FakeHost flat;
  flat.size = QSizeF(1000, 0);
  std::optional<QPointF> base;
  computeExampleBase(&flat, &context, [&](QPointF p) { base = p; });
  // The answer must not arrive during the call itself, since the height is still 0 and polling has
  // only begun.
  EXPECT_FALSE(base.has_value());
  waitUntil([&] { return base.has_value(); });
  ASSERT_TRUE(base.has_value());
  EXPECT_EQ(*base, QPointF(500, 0));
  // Pins the number of tries: one look before each of the eight waits and one after the last.
  EXPECT_EQ(flat.lookups, 9);

  // Never on screen: the fallback.
  FakeHost none;
  std::optional<QPointF> fallback;
  computeExampleBase(&none, &context, [&](QPointF p) { fallback = p; });
  waitUntil([&] { return fallback.has_value(); });
  EXPECT_EQ(fallback, kFallbackExampleBase);

  // Never laid out: the inserter fails before adding anything ...
  FakeHost raw;
  // A size has to be set here, because the fake host throws only when it has one; without it this
  // would repeat the case above.
  raw.size = QSizeF(0, 0);
  raw.laidOut = false;
  FlowchartModel m;
  std::optional<ExampleInsertResult> result;
  insertExample(helloWorldExample(), ID, m, &raw, &context, [&](const ExampleInsertResult& r) { result = r; });
  waitUntil([&] { return result.has_value(); });
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->ok);
  EXPECT_TRUE(m.nodes().isEmpty());
  // ... while the new-chart template falls back to (2000, 1500).
  bool done = false;
  // Uses the same model, which is still empty because the failed insertion added nothing, so
  // exactly two nodes are expected.
  insertNewFlowchart(m, &raw, &context, [&] { done = true; });
  waitUntil([&] { return done; });
  ASSERT_EQ(m.nodes().size(), 2);
  // The first node sits 410 above the second: 1500 - 410 = 1090.
  EXPECT_EQ(m.nodes()[0].position, QPointF(2000, 1090));
  EXPECT_EQ(m.nodes()[0].title, "Start");
  EXPECT_EQ(m.nodes()[1].position, QPointF(2000, 1500));
  ASSERT_EQ(m.edges().size(), 1);
  // The arrow has no label at all, which is not the same as an empty one.
  EXPECT_FALSE(m.edges()[0].label.has_value());
}

TEST(ExamplePlacement, FramingTransform) {
  const QList<FlowNode> one{FlowNode(1, {700, 900}, "A", 0xFF64B5F6)};
  // One node in a 1000 x 1000 view: zoom 2.5 clamped to 1.8, centred.
  auto t = frameTransformFor(one, {1}, QSizeF(1000, 1000));
  ASSERT_TRUE(t);
  EXPECT_DOUBLE_EQ(t->m11(), 1.8);
  EXPECT_EQ(t->map(QPointF(700, 900)), QPointF(500, 500));
  // None of the wanted ids exists, so there is nothing to frame and no transform.
  EXPECT_FALSE(frameTransformFor(one, {2}, QSizeF(1000, 1000)));

  FlowchartModel m;
  insertExampleChart(helloWorldExample(), ID, m, kFallbackExampleBase);
  // Here the zoom limit is 1.5. The chart's middle (2000, 1500) must land on the view's middle
  // (600, 400), which gives dx = 600 - 1.5 * 2000 = -2400 and dy = 400 - 1.5 * 1500 = -1850.
  t = frameTransformFor(m.nodes(), {1, 2, 3}, QSizeF(1200, 800), 1.5, 0.12);
  ASSERT_TRUE(t);
  EXPECT_DOUBLE_EQ(t->m11(), 1.5);
  EXPECT_DOUBLE_EQ(t->dx(), -2400);
  EXPECT_DOUBLE_EQ(t->dy(), -1850);
  // A side panel covering 420 on the right moves the chart to view x 290.
  t = frameTransformFor(m.nodes(), {1, 2, 3}, QSizeF(1000, 800), 1.8, 0.15, ViewInset{0, 0, 420, 0});
  // The free width is 1000 - 420 = 580, and half of it is 290.
  EXPECT_DOUBLE_EQ(t->map(QPointF(2000, 1500)).x(), 290);
}
