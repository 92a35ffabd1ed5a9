/*
 * Holds the teaching chart for the n-th Fibonacci number, computed from two running values instead
 * of by recursion. A single process node carries the whole loop body as four assignments parted by
 * semicolons and leads back to the decision, whose other exit goes left to the output and Stop.
 */
#include "services/examples/examples.h"

namespace {
using S = QString;
constexpr auto para = FlowNodeShape::parallelogram;
constexpr auto diamond = FlowNodeShape::diamond;
constexpr auto rect = FlowNodeShape::rectangle;
constexpr auto hex = FlowNodeShape::hexagon;
}  // namespace

// From a = 1, b = 0, i = 1, while i <= n replaces (a, b) by (b, a + b); b,
// the n-th Fibonacci number, is printed.
const ExampleChart& fibonacciExample() {
  // With n = 5 b takes the values 1, 1, 2, 3, 5. The sum must go into c before a is overwritten,
  // or b would be built from the new a.
  static const ExampleChart chart{
      QStringLiteral("Fibonacci"), QStringLiteral("Fibonacci"), QStringLiteral("Fibonacci"),
      {
          exampleStartNode({0, -350}),
          {para, S("input"), S("n"), S("n"), S("Masukkan n:"), S("Enter n:"), 0xFF4DB6AC, {0, -210}},
          {hex, std::nullopt, S("a=1 b=0 i=1"), S("a=1 b=0 i=1"), S("a = 1; b = 0; i = 1"), S("a = 1; b = 0; i = 1"),
           0xFF26A69A, {0, -70}},
          {diamond, std::nullopt, S("i <= n ?"), S("i <= n ?"), S("i <= n"), S("i <= n"), 0xFFBA68C8, {0, 70}},
          {rect, std::nullopt, S("c = a + b; a = b; b = c; i = i + 1"), S("c = a + b; a = b; b = c; i = i + 1"),
           S("c = a + b; a = b; b = c; i = i + 1"), S("c = a + b; a = b; b = c; i = i + 1"), 0xFF64B5F6, {0, 210}},
          {para, S("output"), S("Output"), S("Output"), S("b"), S("b"), 0xFFFFB74D, {-260, 70}},
          exampleStopNode({-260, 210}),
      },
      {exampleArrow(1, 2), exampleArrow(2, 3), exampleArrow(3, 4), exampleYes(4, 5), exampleNo(4, 6),
       exampleArrow(5, 4), exampleArrow(6, 7)}};
  return chart;
}
