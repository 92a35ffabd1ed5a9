/*
 * Runs whole flowcharts, built in code or loaded from chart files, and checks what a run leaves
 * behind: success, error message, final variables and the trail of visited nodes. A callback plays
 * the user, collecting printed texts and prompts and handing out scripted answers in order. Errors
 * during a run come back in its result instead of being thrown, so the tests inspect that result.
 * Other tests call the node lookup and branch-picking helpers directly on small charts or
 * hand-made edges.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "chart_builder.h"
#include "execution_test_support.h"
#include "services/execution/flow_branches.h"
#include "services/execution/flow_executor.h"

using namespace qvexec;

namespace {

// Printed texts and input prompts arrive through the same callback; they are kept apart here, each
// in the order it came.
struct Outcome {
  FlowExecutorResult result;
  QStringList outputs;
  QStringList prompts;
};

// Runs a chart whole, answering inputs from the list (none once it runs out).
Outcome runChart(const FlowchartModel& model, QStringList answers = {}, UserFunctions fns = {},
                 DivisionMode division = DivisionMode::cStyle) {
  // The callback holds references to this object and to the answer list, so both must outlive the
  // run. The list is the function's own copy, which lets answers be taken off it without touching
  // the caller's.
  Outcome o;
  const FlowExecutor executor(
      model,
      [&](const QString& prompt, bool isInput) -> std::optional<QString> {
        if (!isInput) {
          o.outputs << prompt;
          return std::nullopt;
        }
        o.prompts << prompt;
        // No answer is different from an empty answer: the run continues and the variable stays
        // unset.
        if (answers.isEmpty()) return std::nullopt;
        return answers.takeFirst();
      },
      std::move(fns), division);
  o.result = executor.run();
  return o;
}

}  // namespace

TEST(FlowRun, StartThenStop) {
  const auto model = ChartBuilder().start().stop(2).edge(1, 2).build();
  const FlowExecutorResult r = runChart(*model).result;
  EXPECT_TRUE(r.success);
  EXPECT_EQ(r.trail, QString("Start → Stop"));
  EXPECT_TRUE(r.variables.isEmpty());
  EXPECT_FALSE(r.error.has_value());
}

// The cases differ in what survives a failure. Hitting the loop limit or a missing node keeps the
// variables gathered so far, while an evaluation error drops them; the trail is kept in all of
// these.
TEST(FlowRun, FailuresCarryTheirMessages) {
  {
    const auto model = ChartBuilder().process(1, "x = 1").stop(2).edge(1, 2).build();
    const FlowExecutorResult r = runChart(*model).result;
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, QString("Tidak ditemukan node 'Start'"));
    EXPECT_TRUE(r.trail.isEmpty());
  }
  {
    const FlowExecutorResult r = runChart(*loadChart("endless_loop.quorvane")).result;
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, QString("Loop terdeteksi di node 3 (limit exceeded)"));
    EXPECT_EQ(r.variables, vars({{"x", I(2000)}, {"y", I(2000)}}));  // the variables so far
    // The trail repeats the labels of the loop round after round, so only its beginning is
    // compared.
    EXPECT_TRUE(r.trail.startsWith("Start → Tambah → Salin → Tambah"));
  }
  {
    // Edge 2 to 7 leads to a node the chart does not have. The run notices only on following it,
    // after x = 1 has taken effect.
    const auto model = ChartBuilder().start().process(2, "x = 1").chain({1, 2}).edge(2, 7).build();
    const FlowExecutorResult r = runChart(*model).result;
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, QString("Node 7 tidak ditemukan"));
    EXPECT_EQ(r.variables, vars({{"x", I(1)}}));
    EXPECT_EQ(r.trail, QString("Start → x = 1"));
  }
  {
    // An evaluation error: the message, no variables, the trail so far.
    const auto model = ChartBuilder().start().process(2, "a = 1").process(3, "b = floor(sqrt(-1))").stop(4)
                           .chain({1, 2, 3, 4}).build();
    const FlowExecutorResult r = runChart(*model).result;
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, QString("Tidak bisa membulatkan NaN menjadi bilangan bulat"));
    EXPECT_TRUE(r.variables.isEmpty());
    // The node whose evaluation raised does not appear in the trail, because it was never
    // completed.
    EXPECT_EQ(r.trail, QString("Start → a = 1"));
  }
}

// An exception thrown by the callback must not escape run(); its text becomes the error message.
// Unlike a node that fails in evaluation, the input node is already in the trail at that point.
TEST(FlowRun, IoFailureEndsTheRun) {
  const auto model = ChartBuilder().start().node(2, "parallelogram", "x", "x", "input").stop(3)
                         .chain({1, 2, 3}).build();
  const FlowExecutor executor(*model, [](const QString&, bool) -> std::optional<QString> {
    throw std::runtime_error("masukan ditutup");
  });
  const FlowExecutorResult r = executor.run();
  EXPECT_FALSE(r.success);
  EXPECT_EQ(r.error, QString("masukan ditutup"));
  EXPECT_EQ(r.trail, QString("Start → Input x"));
}

// A process node without an outgoing edge ends the run successfully, so a stop node is not
// required.
TEST(FlowRun, EndsWhereTheChartEnds) {
  const auto model = ChartBuilder().start().process(2, "x = 5").chain({1, 2}).build();
  const FlowExecutorResult r = runChart(*model).result;
  EXPECT_TRUE(r.success);
  EXPECT_EQ(r.variables, vars({{"x", I(5)}}));
}

// A decision with no branch to take is a broken chart: the run fails instead
// of reporting success.
TEST(FlowRun, DecisionWithoutUsableBranchFails) {
  {
    const auto model = ChartBuilder().start().node(2, "diamond", "x > 3").chain({1, 2}).build();
    const FlowExecutorResult r = runChart(*model).result;
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, QString("Tidak ada cabang keluar dari node 2"));
  }
  {
    // The value 5 equals neither label, and there is no default or unlabelled edge to fall back
    // on. The decision has already been evaluated, so its value appears in the trail and the
    // variables are kept.
    const auto model = ChartBuilder().start().process(2, "pilihan = 5").node(3, "diamond", "Menu", "pilihan")
                           .stop(4).stop(5).chain({1, 2, 3}).edge(3, 4, "1").edge(3, 5, "2").build();
    const FlowExecutorResult r = runChart(*model).result;
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, QString("Tidak ada cabang untuk nilai 5 di node 3"));
    EXPECT_EQ(r.variables, vars({{"pilihan", I(5)}}));
    EXPECT_EQ(r.trail, QString("Start → pilihan = 5 → Menu (pilihan = 5)"));
  }
  {
    // Exactly one edge is followed whatever the condition says.
    const auto model = ChartBuilder().start().node(2, "diamond", "1 > 3").stop(3).chain({1, 2, 3}).build();
    const FlowExecutorResult r = runChart(*model).result;
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.trail, QString("Start → 1 > 3 (Tidak) → Stop"));
  }
}

// A bare expression as payload is stored under the node's title, so luas with p * l becomes 3 * 4
// = 12, but a title of several words receives nothing. Without a payload the title itself is the
// statement, as with i++, where an unset i counts as 0. Compound assignment evaluates its whole
// right side first: x *= y + 1 with 2 and 3 is 2 * 4 = 8. A declared type converts the value, so
// double r = 2 stores 2.0.
TEST(FlowRun, ProcessNodeStatements) {
  const struct {
    const char* title;
    std::optional<const char*> payload;
    // Variables set before the statement under test; the result is compared with the complete map
    // afterwards, so an unexpected extra variable fails the case too.
    VariableMap before;
    VariableMap after;
  } cases[] = {
      {"luas", "p * l", vars({{"p", I(3)}, {"l", I(4)}}), vars({{"p", I(3)}, {"l", I(4)}, {"luas", I(12)}})},
      {"Dua", "x = 1; y = 2", {}, vars({{"x", I(1)}, {"y", I(2)}})},
      {"Jari", "double r = 2", {}, vars({{"r", R(2.0)}})},
      {"i++", std::nullopt, {}, vars({{"i", I(1)}})},
      {"Naikkan", "i++", vars({{"i", I(4)}}), vars({{"i", I(5)}})},
      {"s", "s += 1", vars({{"s", T("ab")}}), vars({{"s", T("ab1")}})},
      {"x", "x *= y + 1", vars({{"x", I(2)}, {"y", I(3)}}), vars({{"x", I(8)}, {"y", I(3)}})},
      // A comparison or a logical combination on the right stores its truth value.
      {"Banding", "ok = a >= b", vars({{"a", I(2)}, {"b", I(1)}}), vars({{"a", I(2)}, {"b", I(1)}, {"ok", B(true)}})},
      {"Dua", "x = a > 0 && b > 0", vars({{"a", I(2)}, {"b", I(-1)}}),
       vars({{"a", I(2)}, {"b", I(-1)}, {"x", B(false)}})},
      {"Beda", "bool beda = a != b", vars({{"a", I(2)}, {"b", I(3)}}),
       vars({{"a", I(2)}, {"b", I(3)}, {"beda", B(true)}})},
      {"Bendera", "lulus = True", {}, vars({{"lulus", B(true)}})},
      {"Genap", "genap = (a % 2 = 0)", vars({{"a", I(4)}}), vars({{"a", I(4)}, {"genap", B(true)}})},  // Pascal's "="
      {"Teks", "s = 'a < b'", {}, vars({{"s", T("a < b")}})},  // quoted: only a text
      {"Bulat", "x //= 2", vars({{"x", I(-7)}}), vars({{"x", I(-4)}})},
      {"Larik", "a[0] = 5", {}, vars({{"a[0]", I(5)}})},
      {"Deklarasi", "int a = 1, b = a + 1", {}, vars({{"a", I(1)}, {"b", I(2)}})},
      {"Hanya ekspresi", "3 + 4", {}, {}},
      // A statement whose splitting gives itself back runs once (no endless recursion).
      {"Aneh", "f(a)), b = 1", {}, vars({{"f(a)), b", I(1)}})},
  };
  for (const auto& c : cases) {
    ChartBuilder b;
    b.start();
    // Initial variables cannot be handed to a run, so each becomes an assignment node of its own
    // between the start node and the statement under test.
    NodeId id = 2;
    for (const auto& [name, value] : c.before) {
      // Texts need quotes here; unquoted, they would be evaluated as names or expressions.
      const QByteArray statement = (name + " = " + (value.isText() ? "'" + valueText(value) + "'" : valueText(value))).toUtf8();
      b.process(id, statement.constData());
      ++id;
    }
    b.process(id, c.title, c.payload).stop(id + 1);
    // Links all nodes in one line. With two initial variables they take ids 2 and 3, the statement
    // is 4 and the stop node 5, so the edges run from 1-2 to 4-5.
    for (NodeId k = 1; k <= id; ++k) b.edge(k, k + 1);
    const FlowExecutorResult r = runChart(*b.build()).result;
    EXPECT_TRUE(r.success) << c.title << ": " << r.error.value_or("").toStdString();
    EXPECT_EQ(r.variables, c.after) << c.title << ": " << describeVariables(r.variables).toStdString();
  }
}

TEST(FlowRun, SwitchAndConditionBranches) {
  // The bare name pilihan makes this decision a switch. The label " 2 " has to match in spite of
  // its spaces, and the integer 2, the real 2.0 and the text '2' must all take that edge.
  const auto switchChart = [](const char* value) {
    return ChartBuilder().start().process(2, value).node(3, "diamond", "Menu", "pilihan")
        .node(4, "parallelogram", "", "'satu'", "output").node(5, "parallelogram", "", "'dua'", "output")
        .node(6, "parallelogram", "", "'lain'", "output")
        .chain({1, 2, 3}).edge(3, 4, "1").edge(3, 5, " 2 ").edge(3, 6, "default").build();
  };
  EXPECT_EQ(runChart(*switchChart("pilihan = 2")).outputs, QStringList{"dua"});
  EXPECT_EQ(runChart(*switchChart("pilihan = 2.0")).outputs, QStringList{"dua"});
  EXPECT_EQ(runChart(*switchChart("pilihan = '2'")).outputs, QStringList{"dua"});
  EXPECT_EQ(runChart(*switchChart("pilihan = 5")).outputs, QStringList{"lain"});

  // A comparison makes this a yes/no decision, in which labels outrank the order of the edges:
  // with x = 5 and the labels swapped, the second edge is taken.
  const auto conditionChart = [](const char* x, const char* first, const char* second) {
    return ChartBuilder().start().process(2, x).node(3, "diamond", "Cek", "x > 3")
        .node(4, "parallelogram", "", "'A'", "output").node(5, "parallelogram", "", "'B'", "output")
        .chain({1, 2, 3}).edge(3, 4, first).edge(3, 5, second).build();
  };
  EXPECT_EQ(runChart(*conditionChart("x = 5", "Ya", "Tidak")).outputs, QStringList{"A"});
  EXPECT_EQ(runChart(*conditionChart("x = 5", "Tidak", "Ya")).outputs, QStringList{"B"});
  EXPECT_EQ(runChart(*conditionChart("x = 1", "Tidak", "Ya")).outputs, QStringList{"A"});
  // Without label text the position decides: the first edge is the true branch and the second the
  // false one.
  EXPECT_EQ(runChart(*conditionChart("x = 5", "", "")).outputs, QStringList{"A"});
  EXPECT_EQ(runChart(*conditionChart("x = 1", "", "")).outputs, QStringList{"B"});
  EXPECT_EQ(runChart(*conditionChart("x = 1", "benar", "salah")).outputs, QStringList{"B"});
}

TEST(FlowRun, InputAndOutputNodes) {
  {
    // No answer: the variable stays unset and the trail keeps the label.
    const auto model = ChartBuilder().start().node(2, "parallelogram", "x", "x", "input").stop(3)
                           .chain({1, 2, 3}).build();
    const Outcome o = runChart(*model);
    EXPECT_TRUE(o.result.success);
    EXPECT_TRUE(o.result.variables.isEmpty());
    EXPECT_EQ(o.result.trail, QString("Start → Input x → Stop"));
    // The prompt is built from the node's title and its payload, which happen to be the same here.
    EXPECT_EQ(o.prompts, QStringList{"x: x"});
  }
  {
    const auto model = ChartBuilder().start().node(2, "parallelogram", "Input nilai", "nilai", "input").stop(3)
                           .chain({1, 2, 3}).build();
    // The answer is trimmed and read as a number, so " 42 " is stored as the integer 42 and shown
    // that way in the trail.
    const Outcome o = runChart(*model, {" 42 "});
    EXPECT_EQ(o.result.variables, vars({{"nilai", I(42)}}));
    EXPECT_EQ(o.result.trail, QString("Start → Input nilai = 42 → Stop"));
  }
  {
    // An input/output node stores its evaluated text under its title.
    const auto model = ChartBuilder().start().process(2, "a = 3").node(3, "parallelogram", "b", "a * 2", "input/output")
                           .stop(4).chain({1, 2, 3, 4}).build();
    // No prompt may appear: this kind of node computes a * 2 from a = 3 and asks nothing.
    const Outcome o = runChart(*model);
    EXPECT_TRUE(o.prompts.isEmpty());
    EXPECT_EQ(o.result.variables, vars({{"a", I(3)}, {"b", I(6)}}));
  }
  {
    const auto model = ChartBuilder().start().process(2, "luas = 12")
                           .node(3, "parallelogram", "", "Nilai akhir", "output")
                           .node(4, "parallelogram", "Luas", "luas", "output")
                           .node(5, "parallelogram", "Kosong", "", "output")
                           .node(6, "parallelogram", "Real", "luas / 8.0", "output")
                           .stop(7).chain({1, 2, 3, 4, 5, 6, 7}).build();
    const Outcome o = runChart(*model);
    // Two plain words are printed as they stand, while luas is evaluated to 12. An empty payload
    // prints 0, the value of an empty expression, and 12 / 8.0 gives 1.5.
    EXPECT_EQ(o.outputs, QStringList({"Nilai akhir", "12", "0", "1.5"}));
    // A node with an empty title appears in the trail under its payload instead.
    EXPECT_EQ(o.result.trail, QString("Start → luas = 12 → Nilai akhir → Luas → Kosong → Real → Stop"));
  }
}

// The variable y shows that the user function is called from a process node (4 * 4 = 16), and z
// that the chosen division mode applies there too, since 7 / 2 would be 3 by default.
TEST(FlowRun, UserFunctionsAndDivisionReachEveryEvaluation) {
  const auto model = ChartBuilder().start().process(2, "y = kuadrat(4); z = 7 / 2").node(3, "diamond", "kuadrat(2) == 4")
                         .stop(4).chain({1, 2, 3}).edge(3, 4, "Ya").build();
  UserFunctions fns;
  // The first list names the parameters and the second holds the lines of the body.
  fns.insert("kuadrat", UserFunction{{"n"}, {"return n * n"}});
  const FlowExecutorResult r = runChart(*model, {}, fns, DivisionMode::pythonStyle).result;
  EXPECT_TRUE(r.success);
  EXPECT_EQ(r.variables, vars({{"y", I(16)}, {"z", R(3.5)}}));
}

// Answers are given to the input nodes in order. For sum_to_n the answer 4 leads to 1 + 2 + 3 + 4
// = 10. The count_2000 chart prints nothing, so its check is that the run ends successfully and
// does not hit the loop limit.
TEST(FlowRun, FixtureChartsGiveTheExpectedOutput) {
  const struct {
    const char* file;
    QStringList answers;
    QStringList outputs;
  } cases[] = {
      {"sequence.quorvane", {}, {"Luas: 12"}},
      {"if_else.quorvane", {"5"}, {"positif"}},
      {"if_else.quorvane", {"-3"}, {"bukan positif"}},
      {"switch.quorvane", {"1"}, {"Anda memilih satu"}},
      {"switch.quorvane", {"2"}, {"Anda memilih dua"}},
      {"switch.quorvane", {"9"}, {"Pilihan tidak dikenal"}},
      {"while.quorvane", {}, {"1", "2", "3", "4", "5"}},
      {"do_while.quorvane", {}, {"n = 3", "n = 2", "n = 1"}},
      {"nested_loops.quorvane", {}, {"*", "**", "***"}},
      {"sum_to_n.quorvane", {"4"}, {"Jumlah: 10"}},
      {"count_2000.quorvane", {}, {}},
  };
  for (const auto& c : cases) {
    const Outcome o = runChart(*loadChart(c.file), c.answers);
    EXPECT_TRUE(o.result.success) << c.file << ": " << o.result.error.value_or("").toStdString();
    EXPECT_EQ(o.outputs, c.outputs) << c.file;
  }
  // The trail also records the branch a decision took, in parentheses after its title.
  EXPECT_EQ(runChart(*loadChart("if_else.quorvane"), {"5"}).result.trail,
            QString("Start → Input a = 5 → Periksa (Ya) → Positif → Stop"));
}

// Shape matters as well as title: the rectangle called Start is passed over for the circle called
// Mulai, and a rounded node called Catatan is no stop node.
TEST(FlowRun, StartStopAndProtectedNodes) {
  const auto model = ChartBuilder().node(1, "rectangle", "Start").node(2, "circle", "Mulai").node(3, "rounded", "Selesai")
                         .node(4, "rounded", "Catatan").build();
  EXPECT_EQ(FlowExecutor::findStartNode(*model)->id, 2);
  EXPECT_EQ(FlowExecutor::findStopNode(*model)->id, 3);
  // From the selected ids, this returns those that are the chart's only start or stop node;
  // ordinary nodes are left out.
  EXPECT_EQ(FlowExecutor::protectedNodeIds(*model, {3}), QSet<NodeId>{3});
  EXPECT_EQ(FlowExecutor::protectedNodeIds(*model, {1, 2, 3, 4}), QSet<NodeId>({2, 3}));
  EXPECT_TRUE(FlowExecutor::protectedNodeIds(*model, {}).isEmpty());
  const auto twoStops = ChartBuilder().start().stop(2).node(3, "rounded", "end").build();
  // Stop node 2 is not protected here because node 3 is another stop outside the selection. The
  // single start node stays protected either way.
  EXPECT_TRUE(FlowExecutor::protectedNodeIds(*twoStops, {2}).isEmpty());
  EXPECT_EQ(FlowExecutor::protectedNodeIds(*twoStops, {1, 2}), QSet<NodeId>{1});
}

namespace {

// Edges 10, 11, ... from node 1 with these labels; nullptr for an absent label.
QList<Edge> edgesLabelled(std::initializer_list<const char*> labels) {
  QList<Edge> out;
  NodeId to = 10;
  // A null pointer gives an edge without a label, which is kept distinct from an edge whose label
  // is empty.
  for (const char* l : labels) out << Edge(1, to++, l ? std::optional<QString>(QString::fromUtf8(l)) : std::nullopt);
  return out;
}

}  // namespace

// Which decisions are switches: only a plain name whose edges are not a
// yes/no pair in that order.
TEST(FlowRun, SwitchLikeDecisions) {
  // Labels are compared trimmed and without regard to case. A lone yes label is enough to rule out
  // a switch, while a lone unlabelled edge is not. Two edges without label text count as a yes/no
  // pair, but y and n do not, although both are truth words elsewhere.
  const struct {
    const char* text;
    std::initializer_list<const char*> labels;
    bool switchLike;
  } cases[] = {
      {"pilihan", {}, false},
      {"x > 5", {"1", "2", "3"}, false},
      {"pilihan", {"1", "2", "3"}, true},
      {"pilihan", {"Ya"}, false},
      {"pilihan", {" yes "}, false},
      {"pilihan", {"1"}, true},
      {"pilihan", {nullptr}, true},
      {"pilihan", {"Ya ", " TIDAK"}, false},
      {"pilihan", {"tidak", "ya"}, true},  // the order counts
      {"pilihan", {"yes", "no"}, false},
      {"pilihan", {"true", "false"}, false},
      {"pilihan", {nullptr, ""}, false},
      {"pilihan", {"benar", "salah"}, true},
      {"pilihan", {"y", "n"}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(flow::isSwitchLike(edgesLabelled(c.labels), QString::fromUtf8(c.text)), c.switchLike)
        << c.text << " with " << c.labels.size() << " edges";
}

// The edge a switch value picks: exact label (case counts), equal number,
// yes/no label for a boolean, else the first default edge.
TEST(FlowRun, SwitchValuesPickTheirEdge) {
  // Numbers are compared by value, so 1 matches "1.0" and the text " 0x10 " matches "16". An
  // unlabelled edge serves as a default, which is why 3 takes the second edge ahead of the one
  // marked default. The word default is recognised in any case, unlike ordinary labels. A false
  // value also accepts salah, even though that is no truth word in expressions.
  const struct {
    Value value;
    std::initializer_list<const char*> labels;
    int expected;  // index of the edge, -1 for none
  } cases[] = {
      {T("Luas"), {"luas", "Luas"}, 1},
      {I(1), {"else", "1.0"}, 1},
      {R(2.0), {"2", "default"}, 0},
      {T(" 0x10 "), {"default", "16"}, 1},
      {B(true), {"default", "Ya"}, 1},
      {B(false), {"benar", "salah"}, 1},
      {B(true), {"true", "Ya"}, 0},  // the text of the value matches first
      {N(), {"null", "else"}, 1},    // no value matches no label, not even «null»
      {I(3), {"1", "2"}, -1},
      {I(3), {"1", nullptr, "default"}, 1},
      {T("abc"), {"x", "Default"}, 1},
  };
  for (const auto& c : cases) {
    const QList<Edge> outs = edgesLabelled(c.labels);
    const Edge* picked = flow::pickEdgeForSwitch(outs, c.value);
    // The picked pointer refers to an element inside the list, so subtracting the start of its
    // storage gives the index. The list must therefore stay alive and unchanged until this point;
    // a null pointer means that no edge fits.
    EXPECT_EQ(picked ? static_cast<int>(picked - outs.constData()) : -1, c.expected) << describeValue(c.value).toStdString();
  }
}

// A chart that keeps growing a text ends with a message naming the node
// instead of filling the memory; the variables are dropped as on any error.
TEST(FlowRun, GrowingTextsStopAtTheMemoryBound) {
  {
    // The smallest chart: one node doubling a text and looping on itself.
    const auto model = ChartBuilder().start().process(2, "s = \"ab\"").process(3, "s = s + s")
                           .chain({1, 2, 3}).edge(3, 3).build();
    const FlowExecutorResult r = runChart(*model).result;
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, QString("Node 3 \"s = s + s\": teks terlalu panjang (lebih dari 1.000.000 karakter); run "
                               "dihentikan agar memori tidak habis"));
    EXPECT_TRUE(r.variables.isEmpty());
    // The text starts with 2 characters, so 18 doublings reach 2^19 = 524,288. The next would make
    // 1,048,576, above the limit of 1,000,000, and that failed visit is not in the trail.
    EXPECT_EQ(r.trail.count(QStringLiteral("s = s + s")), 18) << "2^19 characters fit, 2^20 do not";
  }
  {
    // Each text stays in bounds, but printing one of half a million
    // characters again and again would not.
    const auto model = ChartBuilder().start().process(2, "s = \"ab\"").process(3, "i = 0")
                           .node(4, "diamond", "i < 18").process(5, "s = s + s").process(6, "i++")
                           .node(7, "parallelogram", "", "s", "output")
                           .chain({1, 2, 3, 4}).edge(4, 5, "Ya").chain({5, 6, 4}).edge(4, 7, "Tidak").edge(7, 7).build();
    // The loop doubles the text 18 times, to 2^19 characters, which is within the limit for a
    // single text. Node 7 then prints it and leads back to itself, so only a bound on the run's
    // total data can end the chart.
    const Outcome o = runChart(*model);
    EXPECT_FALSE(o.result.success);
    EXPECT_TRUE(o.result.error->startsWith(QStringLiteral("Node 7 \"s\": data run terlalu besar"))) << o.result.error->toStdString();
    // Each print adds its text to the output and to the steps taken.
    ASSERT_FALSE(o.outputs.isEmpty());
    // Sixteen prints would put 16 * 2^19 = 2^23 characters into the output alone; the run has to
    // stop before that.
    EXPECT_LT(o.outputs.size(), 16);
    // Reading the last output needs a non-empty list, which the assertion above guarantees. The
    // size check shows that the text was printed whole and not cut to fit.
    EXPECT_EQ(o.outputs.last().size(), 1 << 19);
  }
}
