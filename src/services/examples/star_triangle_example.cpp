/*
 * Holds the teaching chart that prints a growing triangle of stars with a single loop. It needs no
 * inner loop because s is prepared once, before the decision, and keeps its stars from pass to
 * pass.
 */
#include "services/examples/examples.h"

namespace {
using S = QString;
constexpr auto para = FlowNodeShape::parallelogram;
constexpr auto diamond = FlowNodeShape::diamond;
constexpr auto rect = FlowNodeShape::rectangle;
constexpr auto hex = FlowNodeShape::hexagon;
}  // namespace

// Grows s by one star per pass and prints it: lines of 1, 2, ..., n stars.
const ExampleChart& starTriangleExample() {
  // With n = 3 it prints *, ** and ***. The star is appended before the output, so the first line
  // is not blank. The arrow from 7 returns to the decision, node 4; going back to node 3 would
  // empty s and reset i.
  static const ExampleChart chart{
      QStringLiteral("Star Triangle"), QStringLiteral("Segitiga Bintang"), QStringLiteral("Star Triangle"),
      {
          exampleStartNode({0, -350}),
          {para, S("input"), S("n"), S("n"), S("Masukkan n:"), S("Enter n:"), 0xFFFFB74D, {0, -210}},
          {hex, std::nullopt, S("Inisialisasi"), S("Init"), S("i = 1; s = ''"), S("i = 1; s = ''"), 0xFF26A69A, {0, -70}},
          {diamond, std::nullopt, S("i <= n ?"), S("i <= n ?"), S("i <= n"), S("i <= n"), 0xFFBA68C8, {0, 70}},
          {rect, std::nullopt, S("s = s + '*'"), S("s = s + '*'"), S("s = s + '*'"), S("s = s + '*'"), 0xFF64B5F6, {180, 210}},
          {para, S("output"), S("Output"), S("Output"), S("s"), S("s"), 0xFFFFB74D, {180, 350}},
          {rect, std::nullopt, S("i = i + 1"), S("i = i + 1"), S("i = i + 1"), S("i = i + 1"), 0xFF64B5F6, {0, 350}},
          exampleStopNode({-180, 70}),
      },
      {exampleArrow(1, 2), exampleArrow(2, 3), exampleArrow(3, 4), exampleYes(4, 5), exampleNo(4, 8),
       exampleArrow(5, 6), exampleArrow(6, 7), exampleArrow(7, 4)}};
  return chart;
}
