// Charts converted from programs print as the program's language prints:
// default forms of values, printf-style formats, and runs that use them.

#include <gtest/gtest.h>

#include "models/flowchart_model.h"
#include "execution_test_support.h"
#include "services/execution/flow_executor.h"
#include "services/execution/source_output.h"

using namespace qvexec;

TEST(SourceOutput, ValuesPrintAsTheLanguagePrintsThem) {
  const struct {
    Value value;
    SourceLanguage lang;
    const char* text;
  } cases[] = {
      {R(3.0), SourceLanguage::c, "3"},
      {R(60000000.0), SourceLanguage::cpp, "6e+07"},
      {R(1.0 / 3), SourceLanguage::cpp, "0.333333"},
      {B(true), SourceLanguage::c, "1"},
      {R(3.0), SourceLanguage::python, "3.0"},
      {R(0.1 + 0.2), SourceLanguage::python, "0.30000000000000004"},
      {R(1e16), SourceLanguage::python, "1e+16"},
      {R(0.00001), SourceLanguage::python, "1e-05"},
      {R(123456.5), SourceLanguage::python, "123456.5"},
      {B(false), SourceLanguage::python, "False"},
      {N(), SourceLanguage::python, "None"},
      {R(2.5), SourceLanguage::pascal, " 2.5000000000000000E+000"},
      {R(-0.125), SourceLanguage::pascal, "-1.2500000000000000E-001"},
      {B(true), SourceLanguage::pascal, "TRUE"},
      {R(3.0), SourceLanguage::dart, "3.0"},
      {I(-42), SourceLanguage::pascal, "-42"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sourceValueText(c.value, c.lang), QString::fromUtf8(c.text)) << c.text;
}

TEST(SourceOutput, Formats) {
  const auto C = SourceLanguage::c, P = SourceLanguage::pascal, Py = SourceLanguage::python;
  const struct {
    const char* format;
    QList<Value> args;
    SourceLanguage lang;
    const char* text;
  } cases[] = {
      {"[%5d|%-5d|%05d]", {I(42), I(42), I(42)}, C, "[   42|42   |00042]"},
      {"%.2f %8.3f", {R(3.14159), R(3.14159)}, C, "3.14    3.142"},
      {"%d", {R(7.9)}, C, "7"},                     // a real taken as an integer is cut
      {"%.1f", {I(3)}, C, "3.0"},                   // an integer taken as a real
      {"%d%d%d", {I(1), I(2), I(3)}, C, "123"},     // pieces join as text
      {"%-8s|%8s", {T("kiri"), T("kanan")}, C, "kiri    |   kanan"},
      {"%c %x %%", {T("Q"), I(255)}, C, "Q ff %"},
      {"%d %d", {I(1)}, C, "1 %d"},                 // no argument left: as written
      {"%g", {R(100000000.0)}, C, "1e+08"},
      {"%v %v", {B(true), R(2.0)}, Py, "True 2.0"},
      {"[%5v][%<5v][%5v]", {I(3), I(3), T("ab")}, Py, "[    3][3    ][ab   ]"},  // texts go left in Python
      {"%.2f", {R(0.125)}, P, "0.13"},              // fpc rounds half away from zero
      {"%6v|%7v", {I(42), B(true)}, P, "    42|   TRUE"},
      {"%.2V %.2V", {R(2.5), I(3)}, SourceLanguage::cpp, "2.50 3"},  // cout << fixed
      {"%,.0f|%,d", {R(108000.0), I(-1234567)}, Py, "108,000|-1,234,567"},  // Python's {x:,.0f}
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatSourceOutput(QString::fromUtf8(c.format), c.args, c.lang), QString::fromUtf8(c.text)) << c.format;
}

// A chart whose Start names its language divides and prints as that language:
// C's "%" keeps the dividend's sign, outputs end as the statement says, and a
// comparison assigned to a variable stores a truth value printed as 1.
TEST(SourceOutput, ConvertedChartRunsAsTheProgram) {
  FlowNode start(1, QPointF(100, 100), "Start", 0xFF000000, FlowNodeShape::rounded, std::nullopt, std::nullopt,
                 FlowMetadata{{"language", "c"}}, std::nullopt, std::nullopt, true);
  FlowNode calc(2, QPointF(100, 300), "x", 0xFF000000, FlowNodeShape::rectangle, "x = -7 % 3\nok = x < 0",
                std::nullopt, std::nullopt, std::nullopt, std::nullopt, true);
  FlowNode out1(3, QPointF(100, 500), "Output", 0xFF000000, FlowNodeShape::parallelogram, "x", "output",
                FlowMetadata{{"format", "%d "}, {"args", "x"}, {"end", ""}}, std::nullopt, std::nullopt, true);
  FlowNode out2(4, QPointF(100, 700), "Output", 0xFF000000, FlowNodeShape::parallelogram, "ok", "output",
                FlowMetadata{{"format", "%d\n"}, {"args", "ok"}, {"end", ""}}, std::nullopt, std::nullopt, true);
  FlowNode stop(5, QPointF(100, 900), "Stop", 0xFF000000, FlowNodeShape::rounded, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt, true);
  FlowchartModel m;
  for (const FlowNode& n : {start, calc, out1, out2, stop}) m.addNode(n);
  for (NodeId k = 1; k < 5; ++k) m.addEdge(Edge(k, k + 1));
  QString printed;
  auto controller = std::make_shared<StepController>();
  ExecutionStream stream = FlowExecutor(m).runStepwise(controller);
  bool success = false;
  while (true) {
    const auto e = stream.next();
    if (!e) {
      if (stream.state() == ExecutionStream::State::closed) break;
      controller->resume();
      continue;
    }
    if (const auto* o = e->as<OutputEvent>()) printed += o->text + o->lineEnd;
    if (const auto* f = e->as<FinishedEvent>()) success = f->result.success;
  }
  EXPECT_TRUE(success);
  EXPECT_EQ(printed, "-1 1\n");
}
