/*
 * Holds the teaching chart of a counting loop with a fixed limit and no input. The preparation
 * runs once; then decision, output and increment form a cycle that the No arrow leaves for Stop on
 * the left.
 */
#include "services/examples/examples.h"

namespace {
using S = QString;
constexpr auto para = FlowNodeShape::parallelogram;
constexpr auto diamond = FlowNodeShape::diamond;
constexpr auto rect = FlowNodeShape::rectangle;
constexpr auto hex = FlowNodeShape::hexagon;
}  // namespace

// Counts i from 0 while i < 10 and prints i on every pass.
const ExampleChart& forExample() {
  // Prints 0 to 9, ten values; the test fails at i = 10. The increment stands after the output, so
  // 0 is printed first.
  static const ExampleChart chart{
      QStringLiteral("For Loop"), QStringLiteral("Perulangan For"), QStringLiteral("For Loop"),
      {
          exampleStartNode({0, -280}),
          {hex, std::nullopt, S("i = 0"), S("i = 0"), S("i = 0"), S("i = 0"), 0xFF26A69A, {0, -140}},
          {diamond, std::nullopt, S("i < 10 ?"), S("i < 10 ?"), S("i < 10"), S("i < 10"), 0xFFBA68C8, {0, 0}},
          {para, S("output"), S("Bagian loop"), S("Loop body"), S("i"), S("i"), 0xFFFFB74D, {160, 140}},
          {rect, std::nullopt, S("i = i + 1"), S("i = i + 1"), S("i = i + 1"), S("i = i + 1"), 0xFF64B5F6, {0, 140}},
          exampleStopNode({-180, 0}),
      },
      {exampleArrow(1, 2), exampleArrow(2, 3), exampleYes(3, 4), exampleNo(3, 6), exampleArrow(4, 5),
       exampleArrow(5, 3)}};
  return chart;
}
