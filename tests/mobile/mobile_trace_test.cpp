// The phone screen's interpreter, stepped without a screen: what each kind
// of node writes into the trace, the variables and the console, the
// decisions' question lines and branches, the conclusion, the trace limit and
// stepping back.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "../editing/qt_print.h"
#include "models/flowchart_model.h"
#include "services/examples/example_utils.h"
#include "services/execution/mobile_decision.h"
#include "services/execution/mobile_run_trace.h"
#include "services/execution/prep_statement_parser.h"
#include "services/execution/run_memory.h"
#include "services/l10n/app_localizations.h"

namespace {

// Payload and io stay unset, not empty, when a row leaves them out: an output node without a
// payload prints its title instead.
struct NodeRow {
  FlowNodeShape shape;
  QString title;
  std::optional<QString> payload = std::nullopt;
  std::optional<QString> io = std::nullopt;
};

// Start -> the nodes in order -> Stop.
void chart(FlowchartModel& model, const QList<NodeRow>& rows) {
  // Ids run in a chain: Start is 1, the rows take 2 upward and Stop gets the next one. Two rows
  // give nodes 1 to 4 and the edges 1-2, 2-3 and 3-4; an empty list gives just Start -> Stop.
  model.addNode(FlowNode(1, QPointF(300, 100), QStringLiteral("Start"), 0xFF66BB6A, FlowNodeShape::rounded));
  NodeId id = 2;
  for (const NodeRow& s : rows) {
    model.addNode(FlowNode(id, QPointF(300, 100 + 140 * id), s.title, 0xFF64B5F6, s.shape, s.payload, s.io, {}, {},
                           {}, true));
    model.addEdge(Edge(id - 1, id));
    ++id;
  }
  model.addNode(FlowNode(id, QPointF(300, 100 + 140 * id), QStringLiteral("Stop"), 0xFFEF5350, FlowNodeShape::rounded));
  model.addEdge(Edge(id - 1, id));
}

struct Ran {
  QStringList lines;  // "kind: text"
  QString output;
  VariableMap vars;
};

// Walks the whole chart, answering inputs from the list (none once empty).
Ran walk(const FlowchartModel& model, QStringList answers = {}, bool english = false) {
  MobileRunTrace t(english);
  // EXPECT and not ASSERT, because gtest's ASSERT returns without a value and walk() has to return
  // a Ran.
  EXPECT_EQ(t.start(model), MobileRunTrace::StartResult::started);
  // The guard ends the loop if a run never finishes, so a trace limit that fails to act shows up
  // as failed expectations rather than a hanging test. 100,000 steps leave ample room for the
  // charts that are meant to reach the limit of 10,000 lines.
  for (int guard = 0; guard < 100000 && !t.finished(); ++guard) {
    const FlowNode* n = t.nodeAboutToRunNode();
    std::optional<QString> answer;
    // Only a node with a prompt uses up an answer, so the list follows the order of the input
    // nodes. Once it is empty the answer stays unset, which the trace records as a cancelled
    // input.
    if (t.inputPrompt(*n) && !answers.isEmpty()) answer = answers.takeFirst();
    t.runNode(*n, answer);
  }
  // The conclusion is a separate call that adds its lines to the trace, so it has to come before
  // the lines are copied.
  t.conclude();
  Ran r;
  for (const MobileRunLine& l : t.lines()) r.lines << l.kind + QStringLiteral(": ") + l.text;
  r.output = t.outputText();
  r.vars = t.vars();
  return r;
}

// A conclusion would still be part of the result. The charts compared through body() set no
// variable n, so none is written and their lists end with the Stop line.
QStringList body(const Ran& r) { return r.lines.mid(2); }  // without the two opening lines

// The first assignment to a name is written as Inisialisasi and later ones as Set, even when the
// same statement comes again. Each assignment in a payload gets its own line: from x = 10 the
// compound forms give 15, 14, 28, 28 / 4 = 7 and 7 % 3 = 1, and x-- then gives 0. Dividing two
// integers drops the fraction, so 7 / 2 is 3. Quoted text in an output keeps its quotes.
TEST(MobileTrace, NodesWriteTheirLines) {
  const auto rect = FlowNodeShape::rectangle, hex = FlowNodeShape::hexagon, para = FlowNodeShape::parallelogram;
  struct Case {
    const char* name;
    QList<NodeRow> nodes;
    QStringList lines;
    QString output;
  } cases[] = {
      {"two assignments, then again as Set lines",
       {{rect, "", QStringLiteral("a = 1; b = a + 1")}, {rect, "", QStringLiteral("a = 1; b = a + 1")}},
       {"var: Inisialisasi: a = 1", "var: Inisialisasi: b = 2", "var: Set a = 1", "var: Set b = 2", "node: Stop"},
       ""},
      // Increments and compound assignments assign, with Set lines (they used to be skipped).
      {"i++ and j = 2 both assign",
       {{rect, "", QStringLiteral("i = 5")}, {rect, "", QStringLiteral("i++; j = 2")}},
       {"var: Inisialisasi: i = 5", "var: Set i = 6", "var: Inisialisasi: j = 2", "node: Stop"},
       ""},
      {"compound forms and a lone decrement",
       {{hex, "", QStringLiteral("x = 10")}, {rect, "", QStringLiteral("x += 5; x -= 1; x *= 2; x /= 4; x %= 3")},
        {rect, "", QStringLiteral("x--")}},
       {"var: Inisialisasi: x = 10", "var: Set x = 15", "var: Set x = 14", "var: Set x = 28", "var: Set x = 7",
        "var: Set x = 1", "var: Set x = 0", "node: Stop"},
       ""},
      {"a declared real stores a real", {{hex, "", QStringLiteral("double x = 3")}},
       {"var: Inisialisasi: x = 3.0", "node: Stop"}, ""},
      {"a lone expression is evaluated", {{rect, "", QStringLiteral("7 / 2")}},
       {"node: Evaluasi: 7 / 2 => 3", "node: Stop"}, ""},
      // An output naming a variable prints its value (it used to print the name).
      {"a bare variable prints its value",
       {{hex, "", QStringLiteral("total = 15")}, {para, "Tampil", QStringLiteral("total"), QStringLiteral("output")}},
       {"var: Inisialisasi: total = 15", "output: 15", "node: Stop"}, "15\n"},
      {"an expression prints its value",
       {{hex, "", QStringLiteral("total = 15")}, {para, "", QStringLiteral("total + 0"), QStringLiteral("output")}},
       {"var: Inisialisasi: total = 15", "output: 15", "node: Stop"}, "15\n"},
      {"an undefined name prints as written", {{para, "", QStringLiteral("total"), QStringLiteral("output")}},
       {"output: total", "node: Stop"}, "total\n"},
      {"an output without payload prints its title", {{para, "Hasil", std::nullopt, QStringLiteral("output")}},
       {"output: Hasil", "node: Stop"}, "Hasil\n"},
      {"a circle with a stop title is passed through",
       {{FlowNodeShape::circle, "Selesai"}, {para, "", QStringLiteral("'lewat'"), QStringLiteral("output")}},
       {"output: 'lewat'", "node: Stop"}, "'lewat'\n"},
  };
  for (const Case& c : cases) {
    // A fresh model for each row keeps the nodes of one chart out of the next, as chart() numbers
    // them from 1 every time.
    FlowchartModel model;
    chart(model, c.nodes);
    const Ran r = walk(model);
    EXPECT_EQ(body(r), c.lines) << c.name;
    EXPECT_EQ(r.output, c.output) << c.name;
  }
}

// Three inputs meet two answers. 7 becomes a number and Budi a text, which is why only the latter
// is written in quotes; the third input gets no answer, writes the cancelled line, and the run
// carries on to Stop. The first line names the value of n, so it can be completed only after the
// first input has run.
TEST(MobileTrace, InputsParseAnswersAndRewriteTheFirstLine) {
  FlowchartModel model;
  chart(model, {{FlowNodeShape::parallelogram, "Masukkan n", QStringLiteral("n"), QStringLiteral("input")},
                {FlowNodeShape::parallelogram, "Nama", QStringLiteral("nama"), QStringLiteral("input")},
                {FlowNodeShape::parallelogram, "Umur", QStringLiteral("umur"), QStringLiteral("input")}});
  // start() already moves past Start, so the node about to run is the first input and its prompt
  // can be read without running anything. The prompt and the line in the trace are separate texts
  // and are compared separately.
  MobileRunTrace probe(false);
  probe.start(model);
  EXPECT_EQ(probe.inputPrompt(*probe.nodeAboutToRunNode()), QStringLiteral("Masukan n"));
  const Ran r = walk(model, {QStringLiteral("7"), QStringLiteral("Budi")});
  // No output and no prime variable: the conclusion has no verdict line.
  EXPECT_EQ(r.lines, (QStringList{"info: Simulasi dengan input n = 7", "info: Mulai: Program dijalankan.",
                                  "input: Masukkan n: n = 7", "input: Masukkan nama: nama = 'Budi'",
                                  "info: Input dibatalkan", "node: Stop", "info: ", "info: Kesimpulan Alur",
                                  "info: Dengan input n = 7, urutan alurnya:"}));
  EXPECT_EQ(valueText(*r.vars.find("n")), "7");
  EXPECT_FALSE(r.vars.contains("umur")) << "a cancelled input leaves the variable unset";
  // One answer for three inputs: both later ones are cancelled.
  const Ran en = walk(model, {QStringLiteral("3")}, true);
  EXPECT_EQ(en.lines.first(), "info: Simulating with input n = 3");
  EXPECT_EQ(en.lines[2], "input: Enter n: n = 3");
  EXPECT_TRUE(en.lines.contains("info: Input cancelled"));
}

TEST(MobileTrace, DecisionsWriteTheirQuestionAndChooseTheirBranch) {
  // The question shows the condition as written, then with values put in, then with each side
  // worked out: n % 2 == 0 with n = 7 gives 7%2 == 0 and then 1 == 0, which is false. A lone
  // variable skips the later steps. Texts compare equal despite letter case and a trailing space,
  // as Budi and "budi " do. The two rows with a title get a prefix, Cek modulus or Cek kondisi,
  // ahead of the question.
  struct Case {
    QString text, title;
    QList<std::pair<QString, Value>> vars;
    bool result;
    // Empty means that the question is not compared for this row, only the result.
    QString question;
  } cases[] = {
      {"i <= n", "", {{"i", Value::integer(3)}, {"n", Value::integer(5)}}, true,
       "Apakah i <= n → 3 <= 5 → 3 <= 5  ✅ Ya"},
      {"n % 2 == 0", "", {{"n", Value::integer(7)}}, false, "Apakah n % 2 == 0 → 7%2 == 0 → 1 == 0  ❌ Tidak"},
      {"x = 5", "", {{"x", Value::real(5.0)}}, true, "Apakah x = 5 → 5.0 = 5 → 5.0 = 5  ✅ Ya"},
      {"jawab = 'ya'", "", {{"jawab", parseFlowInputScalar("ya")}}, true, ""},
      {"a = b", "", {{"a", Value::text("Budi")}, {"b", Value::text("budi ")}}, true, ""},
      {"(a > b) == c", "", {{"a", Value::integer(3)}, {"b", Value::integer(1)}, {"c", Value::boolean(true)}}, true,
       "Apakah (a > b) == c → (3>1) == true → 1 == true  ✅ Ya"},
      {"lulus", "", {{"lulus", Value::boolean(true)}}, true, "Apakah lulus ? ✅ Ya"},
      {"n % i == 0", "Cek prima dengan mod", {{"n", Value::integer(9)}, {"i", Value::integer(3)}}, true,
       "Cek modulus: Apakah n % i == 0 → 9%3 == 0 → 0 == 0  ✅ Ya"},
      {"i <= sqrt(n)", "i <= sqrt(n)?", {{"n", Value::integer(9)}, {"i", Value::integer(2)}}, true,
       "Cek kondisi: Apakah i <= sqrt(n) → 2 <= sqrt(9) → 2 <= 3.0  ✅ Ya"},
  };
  for (const Case& c : cases) {
    VariableMap vars;
    for (const auto& [name, value] : c.vars) vars.set(name, value);
    const FlowNode node(5, {}, c.title, 0, FlowNodeShape::diamond, c.text);
    // No edges are passed, so the evaluation is tested apart from the choice of a branch and
    // d.edge has to stay unset.
    const MobileDecision d = evaluateMobileDecision(node, vars, {});
    EXPECT_EQ(d.result, c.result) << c.text.toStdString();
    if (!c.question.isEmpty()) {
      EXPECT_EQ(d.question, c.question);
    }
    EXPECT_FALSE(d.edge);
    EXPECT_TRUE(d.errors.isEmpty()) << d.errors.join("; ").toStdString();
  }

  // A label that means yes or no decides, whatever its place, letter case or punctuation: with
  // "Tidak." and "Ya!" a true result takes index 1. Without labels a true result takes the first
  // edge and a false one the second, and a single unlabelled edge is taken either way.
  struct Branch {
    QList<std::optional<QString>> labels;
    bool result;
    int chosen;
  } branches[] = {
      {{std::nullopt, std::nullopt}, true, 0},   {{std::nullopt, std::nullopt}, false, 1},
      {{std::nullopt}, true, 0},                 {{std::nullopt}, false, 0},
      {{"Tidak.", "Ya!"}, true, 1},              {{"Tidak.", "Ya!"}, false, 0},
      {{"x", "YES"}, true, 1},                   {{"benar", "salah"}, false, 1},
  };
  for (const Branch& b : branches) {
    QList<Edge> edges;
    // Targets are numbered from 10, so the id at the end of the chosen edge tells its index in the
    // list.
    for (int i = 0; i < b.labels.size(); ++i) edges << Edge(5, 10 + i, b.labels[i]);
    VariableMap vars;
    const FlowNode node(5, {}, "", 0, FlowNodeShape::diamond, b.result ? "1 < 2" : "1 > 2");
    const MobileDecision d = evaluateMobileDecision(node, vars, edges);
    ASSERT_TRUE(d.edge);
    EXPECT_EQ(d.edge->to, 10 + b.chosen);
  }
}

TEST(MobileTrace, ConclusionGivesAPrimeVerdictOnlyWhenTheRunSpeaksOfPrimes) {
  // Without a variable n there is no conclusion. A variable whose name speaks of primes can give
  // the verdict, as isPrime = false and hasilPrima = 1 do. In the rows without one it comes from
  // the last output's title and value, and where these do not speak of primes the value itself
  // stands as the verdict, as 42 does.
  struct Case {
    QList<std::pair<QString, Value>> vars;
    QString lastTitle, lastValue;
    QString verdict;  // empty: no verdict line; "-": no conclusion at all
  } cases[] = {
      {{{"n", Value::integer(7)}, {"isPrime", Value::boolean(false)}}, "", "", "Bukan Bilangan Prima"},
      {{{"n", Value::integer(7)}, {"prima", Value::text("bukan prima")}}, "", "", "Bukan Bilangan Prima"},
      {{{"n", Value::integer(7)}, {"hasilPrima", Value::integer(1)}}, "", "", "Bilangan Prima"},
      {{{"n", Value::integer(7)}}, "Output: Prima", "Bilangan Prima", "Bilangan Prima"},
      {{{"n", Value::integer(8)}}, "Output: Bukan Prima", "Bukan Prima", "Bukan Bilangan Prima"},
      {{{"n", Value::integer(7)}}, "Output", "42", "42"},
      // Mended: the sum of 1..1 is 1, not a prime verdict.
      {{{"n", Value::integer(1)}, {"total", Value::integer(1)}}, "Output total", "1", "1"},
      {{{"n", Value::integer(0)}}, "Hasil", "0", "0"},
      {{{"n", Value::integer(5)}}, "Tidak prima", "", "Bukan Bilangan Prima"},
      {{{"total", Value::integer(3)}}, "Output", "3", "-"},
  };
  for (const Case& c : cases) {
    VariableMap vars;
    for (const auto& [name, value] : c.vars) vars.set(name, value);
    const QStringList lines = mobileRunConclusion(vars, c.lastTitle, c.lastValue, false);
    if (c.verdict == u"-") {
      EXPECT_TRUE(lines.isEmpty());
      continue;
    }
    // Stops the test before the indexing below could run past the end. The four lines are a blank,
    // the heading, the input line and the verdict.
    ASSERT_EQ(lines.size(), 4) << lines.join(" | ").toStdString();
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Kesimpulan Alur");
    EXPECT_EQ(lines[3], QStringLiteral("n = ") + valueText(*vars.find("n")) + QStringLiteral(" => ") + c.verdict);
  }
  VariableMap en;
  en.set("n", Value::integer(4));
  EXPECT_EQ(mobileRunConclusion(en, "", "16", true),
            (QStringList{"", "Flow Conclusion", "With input n = 4, the flow sequence is:", "n = 4 => 16"}));
}

TEST(MobileTrace, TheGuideChartRunsAsWritten) {
  // Start, read n, "n % 2 == 0" with Ya -> Genap and Tidak -> Ganjil, Stop.
  FlowchartModel model;
  model.addNode(FlowNode(1, {300, 100}, "Start", 0, FlowNodeShape::rounded));
  model.addNode(FlowNode(2, {300, 240}, "Masukkan n", 0, FlowNodeShape::parallelogram, "n", "input"));
  model.addNode(FlowNode(3, {300, 380}, "Cek genap", 0, FlowNodeShape::diamond, "n % 2 == 0"));
  model.addNode(FlowNode(4, {150, 520}, "Genap", 0, FlowNodeShape::parallelogram, std::nullopt, "output"));
  model.addNode(FlowNode(5, {450, 520}, "Ganjil", 0, FlowNodeShape::parallelogram, std::nullopt, "output"));
  model.addNode(FlowNode(6, {300, 660}, "Stop", 0, FlowNodeShape::rounded));
  // A null label marks an edge without one; the loop body turns it into nullopt.
  for (auto [a, b, l] : std::initializer_list<std::tuple<int, int, const char*>>{
           {1, 2, nullptr}, {2, 3, nullptr}, {3, 4, "Ya"}, {3, 5, "Tidak"}, {4, 6, nullptr}, {5, 6, nullptr}})
    model.addEdge(Edge(a, b, l ? std::optional<QString>(l) : std::nullopt));
  // 7 % 2 is 1, so the condition is false and the run takes Tidak to node 5. That output has no
  // payload, so it prints its title, and the conclusion repeats it as the verdict for n = 7.
  const Ran r = walk(model, {QStringLiteral("7")});
  EXPECT_EQ(r.lines, (QStringList{"info: Simulasi dengan input n = 7", "info: Mulai: Program dijalankan.",
                                  "input: Masukkan n: n = 7", "question: Apakah n % 2 == 0 → 7%2 == 0 → 1 == 0  ❌ Tidak",
                                  "output: Ganjil", "node: Stop", "info: ", "info: Kesimpulan Alur",
                                  "info: Dengan input n = 7, urutan alurnya:", "info: n = 7 => Ganjil"}));
  EXPECT_EQ(r.output, "Ganjil\n");
}

TEST(MobileTrace, RejectedEvaluationsAreReportedAndTheRunGoesOn) {
  FlowchartModel model;
  // Rounding an infinity to an integer is the evaluator's one refusal of a
  // plain expression.
  chart(model, {{FlowNodeShape::rectangle, "", QStringLiteral("x = round(1.0 / 0)")},
                {FlowNodeShape::parallelogram, "", QStringLiteral("'tetap jalan'"), QStringLiteral("output")}});
  const Ran r = walk(model);
  // Index 2 is the first line after the two opening ones and holds the error; the assignment
  // follows at 3.
  ASSERT_GE(r.lines.size(), 5);
  EXPECT_TRUE(r.lines[2].startsWith("info: Kesalahan: ")) << r.lines.join("\n").toStdString();
  EXPECT_EQ(r.lines[3], "var: Inisialisasi: x = round(1.0 / 0)") << "the rejected text stands for its value";
  EXPECT_EQ(r.output, "'tetap jalan'\n");
  const Ran en = walk(model, {}, true);
  EXPECT_TRUE(en.lines[2].startsWith("info: Error: "));
}

TEST(MobileTrace, ARunThatNeverEndsStopsAtTheTraceLimit) {
  // Start -> x = 0 -> x = x + 1 -> n = x -> back to x = x + 1 (its first
  // arrow); the arrow to Stop comes second and is never taken.
  FlowchartModel model;
  model.addNode(FlowNode(1, {300, 100}, "Start", 0, FlowNodeShape::rounded));
  model.addNode(FlowNode(2, {300, 240}, "", 0, FlowNodeShape::rectangle, "x = 0"));
  model.addNode(FlowNode(3, {300, 380}, "", 0, FlowNodeShape::rectangle, "x = x + 1"));
  // n is set here because the conclusion is written only for a run that has one, and the last
  // check looks for it.
  model.addNode(FlowNode(4, {300, 520}, "", 0, FlowNodeShape::hexagon, "n = x"));
  model.addNode(FlowNode(5, {300, 660}, "Stop", 0, FlowNodeShape::rounded));
  for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 3}, {4, 5}}) model.addEdge(Edge(a, b));
  const Ran r = walk(model);
  ASSERT_GT(r.lines.size(), MobileRunTrace::kTraceCap);
  const qsizetype loop = r.lines.indexOf(QRegularExpression("^info: Loop terdeteksi di node \\d+ \\(limit exceeded\\)$"));
  ASSERT_GE(loop, 0);
  EXPECT_EQ(loop, MobileRunTrace::kTraceCap + 1) << "the limit line follows the 10,001st line";
  // At the limit the run ends without a Stop line: loop + 1 is the blank line that opens the
  // conclusion and loop + 2 its heading.
  EXPECT_EQ(r.lines[loop + 2], "info: Kesimpulan Alur") << "the run ends normally, with its conclusion";
}

TEST(MobileTrace, SnapshotsRestoreTheStateBeforeEachStep) {
  FlowchartModel model;
  chart(model, {{FlowNodeShape::parallelogram, "n", QStringLiteral("n"), QStringLiteral("input")},
                {FlowNodeShape::rectangle, "", QStringLiteral("x = n * 2")},
                {FlowNodeShape::parallelogram, "", QStringLiteral("x"), QStringLiteral("output")}});
  MobileRunTrace t(false);
  t.start(model);
  QList<qsizetype> lineCounts;
  QStringList firstLines, outputs;
  while (!t.finished()) {
    // The snapshot is taken before the node runs, and the values noted next describe that same
    // state. The first line is noted too, because the input step rewrites it: cutting the list
    // back to its old length would not restore it.
    t.takeSnapshot();
    lineCounts << t.lines().size();
    firstLines << t.lines().first().text;
    outputs << t.outputText();
    const FlowNode* n = t.nodeAboutToRunNode();
    t.runNode(*n, t.inputPrompt(*n) ? std::optional<QString>("4") : std::nullopt);
  }
  EXPECT_EQ(t.outputText(), "8\n");
  for (qsizetype i = lineCounts.size() - 1; i >= 0; --i) {
    ASSERT_TRUE(t.stepBack());
    EXPECT_EQ(t.lines().size(), lineCounts[i]);
    EXPECT_EQ(t.lines().first().text, firstLines[i]);
    EXPECT_EQ(t.outputText(), outputs[i]);
  }
  // Start was passed in start(), before the first snapshot, so stepping back ends at node 2 with
  // no variables and nothing left to restore.
  EXPECT_EQ(t.nodeAboutToRun(), 2);
  EXPECT_TRUE(t.vars().isEmpty());
  EXPECT_FALSE(t.stepBack());
}

TEST(MobileTrace, RefusesChartsWithoutStartOrStop) {
  // Each chart holds just the other end, so each refusal has a single cause.
  FlowchartModel noStart, noStop;
  noStart.addNode(FlowNode(1, {100, 100}, "Stop", 0, FlowNodeShape::rounded));
  noStop.addNode(FlowNode(1, {100, 100}, "Start", 0, FlowNodeShape::rounded));
  MobileRunTrace t(false);
  EXPECT_EQ(t.start(noStart), MobileRunTrace::StartResult::noStart);
  EXPECT_EQ(MobileRunTrace::startErrorMessage(MobileRunTrace::StartResult::noStart), "Tidak ditemukan node Start");
  EXPECT_EQ(t.start(noStop), MobileRunTrace::StartResult::noStop);
  EXPECT_EQ(MobileRunTrace::startErrorMessage(MobileRunTrace::StartResult::noStop), "Tidak ditemukan node Stop");
}

}  // namespace

// The text doubles on each lap, from 2 characters to 4, 8 and so on, and would pass two billion
// after 30 laps, while a lap adds only two lines to the trace. A limit on lines alone would come
// far too late, so a limit on text has to end the run first.
TEST(MobileTrace, ARunThatKeepsDoublingATextStopsLongBeforeTheTraceLimit) {
  FlowchartModel model;
  model.addNode(FlowNode(1, {300, 100}, "Start", 0, FlowNodeShape::rounded));
  model.addNode(FlowNode(2, {300, 240}, "", 0, FlowNodeShape::rectangle, "s = \"ab\""));
  model.addNode(FlowNode(3, {300, 380}, "", 0, FlowNodeShape::rectangle, "s = s + s"));
  model.addNode(FlowNode(4, {300, 520}, "", 0, FlowNodeShape::hexagon, "n = 1"));
  model.addNode(FlowNode(5, {300, 660}, "Stop", 0, FlowNodeShape::rounded));
  // The arrow back comes first; the one to Stop is never taken.
  for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 3}, {4, 5}}) model.addEdge(Edge(a, b));
  const Ran r = walk(model);
  ASSERT_LT(r.lines.size(), 1000) << "far below the trace limit of 10,000 lines";
  EXPECT_GE(r.lines.indexOf(QRegularExpression("^info: Loop terdeteksi di node \\d+ \\(limit exceeded\\)$")), 0);
  qsizetype held = 0;
  // Because each text is twice the one before, all earlier ones together are shorter than the
  // last, as 4 + 8 = 12 is against 16. That is why twice the text limit can bound the whole trace.
  for (const QString& line : r.lines) held += line.size();
  EXPECT_LT(held, 2 * kMaxRunTextLength);
}
