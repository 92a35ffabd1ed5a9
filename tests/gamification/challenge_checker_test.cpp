// The challenge checker: output comparison, the structural rules and their
// exact messages, the cycle search, and every built-in solved by the
// reference chart a learner would draw (tests/data/challenges).
#include <gtest/gtest.h>

#include <QFile>

#include "data/builtin_challenges.h"
#include "models/flowchart_model.h"
#include "services/challenges/challenge_checker.h"
#include "support/test_env.h"

namespace {

// A chart drawn top to bottom: nodes in the order given, arrows as listed.
struct Sketch {
  Json nodes = Json::array();
  Json edges = Json::array();

  // Nodes are placed 140 apart down the chart in the order they are added: y is 180 for the first,
  // 320 for the second. A null payload or mode is written as JSON null, while "" stays an empty
  // string.
  Sketch& add(NodeId id, const char* shape, const char* title, const char* payload = nullptr,
              const char* ioMode = nullptr) {
    nodes.push_back({{"id", id},           {"x", 400},          {"y", 180 + 140 * int(nodes.size())},
                     {"title", title},     {"color", 0xFF42A5F5u}, {"shape", shape},
                     {"payload", payload ? Json(payload) : Json(nullptr)},
                     {"ioMode", ioMode ? Json(ioMode) : Json(nullptr)}});
    return *this;
  }
  // Start and Stop have the fixed ids 1 and 2, so the other nodes take ids from 3 up and an arrow
  // to 2 ends the chart.
  Sketch& start() { return add(1, "rounded", "Start"); }
  Sketch& stop() { return add(2, "rounded", "Stop"); }
  Sketch& input(NodeId id, const char* var, const char* mode = "input") {
    return add(id, "parallelogram", "Masukan", var, mode);
  }
  Sketch& output(NodeId id, const char* expr) { return add(id, "parallelogram", "Keluaran", expr, "output"); }
  Sketch& process(NodeId id, const char* stmt) { return add(id, "rectangle", "Proses", stmt); }
  Sketch& arrows(std::initializer_list<std::pair<NodeId, NodeId>> list) {
    for (const auto& [from, to] : list) edges.push_back({{"from", from}, {"to", to}});
    return *this;
  }
  Json snapshot() const { return {{"nextId", 100}, {"nodes", nodes}, {"edges", edges}}; }
  std::unique_ptr<FlowchartModel> model() const {
    auto m = std::make_unique<FlowchartModel>();
    m->restoreSnapshot(snapshot());
    return m;
  }
};

// Throws on an unknown id, so a renamed built-in fails the test with its id in the message.
const FlowchartChallenge& builtin(const QString& id) {
  for (const FlowchartChallenge& c : builtinChallenges())
    if (c.id == id) return c;
  throw std::runtime_error("no built-in " + id.toStdString());
}

QStringList actuals(const ChallengeCheckResult& r) {
  QStringList out;
  for (const ChallengeTestResult& t : r.tests) out << t.actual;
  return out;
}

QList<bool> passes(const ChallengeCheckResult& r) {
  QList<bool> out;
  for (const ChallengeTestResult& t : r.tests) out << t.passed;
  return out;
}

// These texts have to match the checker word for word, so a changed wording there has to be
// changed here too.
const QString kAntiHardcode = "Jangan menaruh seluruh jawaban dalam satu node output — susun logikanya.";
const QString kLoop = "Wajib ada perulangan — jalur yang kembali ke node di atasnya.";

}  // namespace

TEST(ChallengeChecker, OutputTextsAreNormalisedBeforeComparing) {
  // Normalising turns CRLF into LF, trims each line and drops blank ones: "  a  \n\n\t\n b"
  // becomes two lines, "a" and "b". Spaces inside a line are kept, as in "Halo  Budi".
  const std::pair<QString, QString> normalised[] = {
      {"0\r\n1\n", "0\n1"}, {"  a  \n\n\t\n b", "a\nb"}, {"", ""}, {"\n \n", ""}, {"Halo  Budi", "Halo  Budi"},
  };
  for (const auto& [in, out] : normalised) EXPECT_EQ(ChallengeChecker::normalize(in), out) << in.toStdString();
  // Cleaning trims the text, takes off one pair of equal quotes and turns a written backslash and
  // n into a line break. A lone quote or an unequal pair stays, and of 'x' inside double quotes
  // only the outer pair goes. An empty line that arises is dropped.
  const std::pair<QString, QString> cleaned[] = {
      {" '3\\n2\\n1' ", "3\n2\n1"}, {"\"a\\nb\"", "a\nb"}, {"'", "'"},  {"\"'x'\"", "'x'"},
      {"'a\"", "'a\""},             {"''", ""},           {"x\\n\\ny", "x\ny"},
  };
  for (const auto& [in, out] : cleaned) EXPECT_EQ(ChallengeChecker::cleanOutputText(in), out) << in.toStdString();
}

TEST(ChallengeChecker, CyclesAreFoundThroughTheArrows) {
  struct Case {
    const char* what;
    QList<std::pair<NodeId, NodeId>> arrows;
    bool cycle;
  };
  // Node 1 does not lead to the loop between 3 and 4, so a search from the first node alone would
  // miss it. In "branches that meet again" node 4 is reached twice without a cycle, so having seen
  // a node before is not enough.
  const Case cases[] = {
      {"chain", {{1, 2}, {2, 3}}, false},
      {"branches that meet again", {{1, 2}, {1, 3}, {2, 4}, {3, 4}}, false},
      {"a self-loop", {{1, 2}, {2, 2}}, true},
      {"back to the top", {{1, 2}, {2, 3}, {3, 1}}, true},
      {"a loop away from the first node", {{1, 2}, {3, 4}, {4, 3}}, true},
      {"arrows to nodes that do not exist", {{1, 9}, {9, 8}, {7, 1}}, false},
      {"a loop among missing nodes", {{8, 9}, {9, 8}}, false},  // never reached from a node
  };
  // The cases share nodes 1 to 4; the ids 7, 8 and 9 in their arrows belong to no node.
  QList<FlowNode> nodes;
  for (NodeId id = 1; id <= 4; ++id) nodes.append(FlowNode(id, {0, 0}, "n", 0, FlowNodeShape::rectangle, {}, {}, {}, {}, {}, true));
  for (const Case& c : cases) {
    QList<Edge> edges;
    for (const auto& [from, to] : c.arrows) edges.append(Edge(from, to));
    EXPECT_EQ(ChallengeChecker::hasCycle(nodes, edges), c.cycle) << c.what;
  }
  // A chain long enough to overflow a recursive search.
  QList<FlowNode> many;
  QList<Edge> chain;
  for (NodeId id = 1; id <= 200'000; ++id) {
    many.append(FlowNode(id, {0, 0}, "n", 0, FlowNodeShape::rectangle, {}, {}, {}, {}, {}, true));
    if (id > 1) chain.append(Edge(id - 1, id));
  }
  EXPECT_FALSE(ChallengeChecker::hasCycle(many, chain));
  // One arrow from the last node to the first closes the whole chain into a ring, so the cycle
  // spans all 200,000 nodes and cannot be found by a short search.
  chain.append(Edge(200'000, 1));
  EXPECT_TRUE(ChallengeChecker::hasCycle(many, chain));
}

TEST(ChallengeChecker, EveryBuiltinPassesWithItsReferenceChart) {
  for (const FlowchartChallenge& c : builtinChallenges()) {
    // Each built-in needs a chart file named after its id; a missing one stops the loop here.
    QFile file(qvtest::dataPath("challenges/" + c.id + ".quorvane"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.id.toStdString();
    const ChallengeCheckResult r = ChallengeChecker::check(parseFlowchartJson(file.readAll()), c);
    EXPECT_TRUE(r.passed) << c.id.toStdString() << ": " << actuals(r).join(" | ").toStdString() << " "
                          << r.feedback.join(" ").toStdString();
    EXPECT_EQ(r.passedCount(), c.tests.size()) << c.id.toStdString();
  }
}

TEST(ChallengeChecker, HardCodedAnswersAndMissingStructureGetTheirMessages) {
  // hitung_mundur answered by one output node: the first test even passes.
  const auto oneNode = Sketch().start().input(3, "n").output(4, "'3\\n2\\n1'").stop().arrows({{1, 3}, {3, 4}, {4, 2}});
  ChallengeCheckResult r = ChallengeChecker::check(oneNode.snapshot(), builtin("hitung_mundur"));
  EXPECT_EQ(r.feedback, QStringList({kLoop, kAntiHardcode}));
  EXPECT_EQ(passes(r), QList<bool>({true, false, false}));
  EXPECT_FALSE(r.passed);
  // The same lines from three nodes are not a hard-coded answer.
  const auto threeNodes = Sketch().start().input(3, "n").output(4, "'3'").output(5, "'2'").output(6, "'1'").stop()
                              .arrows({{1, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 2}});
  EXPECT_EQ(ChallengeChecker::check(threeNodes.snapshot(), builtin("hitung_mundur")).feedback, QStringList({kLoop}));

  // A fixed single-line answer is not caught by the rule, only by the tests.
  const auto fixed = Sketch().start().input(3, "sisi").output(4, "16").stop().arrows({{1, 3}, {3, 4}, {4, 2}});
  r = ChallengeChecker::check(fixed.snapshot(), builtin("luas_persegi"));
  EXPECT_TRUE(r.feedback.isEmpty());
  // The first test expects 16, so the fixed answer passes it by luck; the second expects 49 and
  // fails.
  EXPECT_EQ(passes(r), QList<bool>({true, false, false}));
  EXPECT_EQ(r.tests[1].expected, "49");
  EXPECT_EQ(r.tests[1].actual, "16");

  // No decision; no input node (one whose mode is unset does not count).
  const auto noDecision = Sketch().start().input(3, "n").output(4, "'Genap'").stop().arrows({{1, 3}, {3, 4}, {4, 2}});
  EXPECT_EQ(ChallengeChecker::check(noDecision.snapshot(), builtin("genap_ganjil")).feedback,
            QStringList({"Wajib memakai minimal 1 keputusan (belah ketupat)."}));
  const auto unsetMode = Sketch().start().input(3, "a", "").input(4, "b", "").process(5, "hasil = a + b")
                             .output(6, "hasil").stop().arrows({{1, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 2}});
  EXPECT_EQ(ChallengeChecker::check(unsetMode.snapshot(), builtin("jumlah_dua")).feedback,
            QStringList({"Tantangan ini diuji dengan beberapa input (misal: 3, 5) — wajib ada node Masukan agar "
                         "jawabanmu cocok untuk semua kasus."}));

  // The example quotes the first test that has input lines, never "()".
  FlowchartChallenge mixed = builtin("jumlah_dua");
  // `mixed` is a copy, so the added test does not reach the shared list of built-ins. As the new
  // first test has no input, the example 3, 5 has to come from the second.
  mixed.tests.prepend(ChallengeTestCase{{}, "0", false});
  const auto noInput = Sketch().start().output(3, "0").stop().arrows({{1, 3}, {3, 2}});
  EXPECT_EQ(ChallengeChecker::structuralFeedback(*noInput.model(), mixed),
            QStringList({"Tantangan ini diuji dengan beberapa input (misal: 3, 5) — wajib ada node Masukan agar "
                         "jawabanmu cocok untuk semua kasus."}));
}

TEST(ChallengeChecker, LineCountsRunFailuresAndShortInput) {
  // The one test of "sapa_aku" takes any content, so what counts is the number of lines: three are
  // expected and the words are free.
  const FlowchartChallenge& sapa = builtin("sapa_aku");
  const auto three = Sketch().start().output(3, "'Ani'").output(4, "'IX A'").output(5, "'Dokter'").stop()
                         .arrows({{1, 3}, {3, 4}, {4, 5}, {5, 2}});
  EXPECT_TRUE(ChallengeChecker::check(three.snapshot(), sapa).passed);
  // Normalising drops the line of spaces, which leaves two lines of the three.
  const auto blank = Sketch().start().output(3, "'Ani'").output(4, "'   '").output(5, "'Dokter'").stop()
                         .arrows({{1, 3}, {3, 4}, {4, 5}, {5, 2}});
  EXPECT_FALSE(ChallengeChecker::check(blank.snapshot(), sapa).passed);
  const auto two = Sketch().start().output(3, "'Ani'").output(4, "'IX A'").stop().arrows({{1, 3}, {3, 4}, {4, 2}});
  EXPECT_FALSE(ChallengeChecker::check(two.snapshot(), sapa).passed);
  const auto quoteMark = Sketch().start().output(3, "'").output(4, "'b'").output(5, "'c'").stop()
                             .arrows({{1, 3}, {3, 4}, {4, 5}, {5, 2}});
  EXPECT_EQ(ChallengeChecker::check(quoteMark.snapshot(), sapa).tests.size(), 1);

  // A run that fails reports its error as the actual output.
  const auto noStart = Sketch().output(3, "16").stop().arrows({{3, 2}});
  const ChallengeCheckResult r = ChallengeChecker::check(noStart.snapshot(), builtin("luas_persegi"));
  // The failed run still gives one result for each of the three tests. The output node holds the
  // right answer 16 for the first, but without a Start node it does not count.
  ASSERT_EQ(r.tests.size(), 3);
  EXPECT_FALSE(r.tests[0].passed);
  EXPECT_FALSE(r.tests[0].actual.isEmpty());
  const FlowExecutorResult detail = ChallengeChecker::runWithStdinDetail(*noStart.model(), {"4"});
  EXPECT_FALSE(detail.success);
  // A failed run puts its error text in the trail too. The "-" stands in when no error is set, so
  // that the comparison can fail instead of throwing.
  EXPECT_EQ(detail.trail, detail.error.value_or("-"));

  // Fewer lines than input nodes: the later ones get nothing and the run goes on.
  const auto twoInputs = Sketch().start().input(3, "a").input(4, "b").output(5, "'selesai'").stop()
                             .arrows({{1, 3}, {3, 4}, {4, 5}, {5, 2}});
  const FlowExecutorResult shortInput = ChallengeChecker::runWithStdinDetail(*twoInputs.model(), {"3"});
  EXPECT_TRUE(shortInput.success);
  EXPECT_EQ(shortInput.trail, "selesai");
  // The variable is left out altogether, not set to an empty text.
  EXPECT_FALSE(shortInput.variables.contains("b"));
}
