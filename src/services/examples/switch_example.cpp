/*
 * Holds the teaching chart of a choice among several ways. One decision has three labelled arrows
 * instead of a Yes and a No, each leads to its own output, and all outputs join again at Stop.
 */
#include "services/examples/examples.h"

namespace {
using S = QString;
constexpr auto para = FlowNodeShape::parallelogram;
constexpr auto diamond = FlowNodeShape::diamond;
}  // namespace

// Reads a choice; the decision's payload is the choice variable and its
// arrows carry the values, so 3 (offered, but without an arrow) takes "default".
const ExampleChart& switchExample() {
  // The decision's payload repeats the input node's text in each language, "Pilihan" or "Choice";
  // the two must be changed together, or the decision would name another variable than the one
  // read. The input 2 follows the arrow labelled "2" to node 5.
  static const ExampleChart chart{
      QStringLiteral("Switch / Case"), QStringLiteral("Switch / Case"), QStringLiteral("Switch / Case"),
      {
          exampleStartNode({0, -280}),
          {para, S("input"), S("Pilihan"), S("Choice"), S("Masukkan pilihan (1/2/3):"), S("Enter choice (1/2/3):"),
           0xFF4DB6AC, {0, -140}},
          {diamond, std::nullopt, S("Switch"), S("Switch"), S("Pilihan"), S("Choice"), 0xFFBA68C8, {0, 0}},
          {para, S("output"), S("Case 1"), S("Case 1"), S("\"Case 1\""), S("\"Case 1\""), 0xFFFFB74D, {-200, 140}},
          {para, S("output"), S("Case 2"), S("Case 2"), S("\"Case 2\""), S("\"Case 2\""), 0xFFFFB74D, {0, 140}},
          {para, S("output"), S("Default"), S("Default"), S("\"Default\""), S("\"Default\""), 0xFFFFB74D, {200, 140}},
          exampleStopNode({0, 280}),
      },
      {exampleArrow(1, 2), exampleArrow(2, 3), exampleLabelled(3, 4, S("1")), exampleLabelled(3, 5, S("2")),
       exampleLabelled(3, 6, S("default")), exampleArrow(4, 7), exampleArrow(5, 7), exampleArrow(6, 7)}};
  return chart;
}
