/*
 * Holds the teaching chart of nested loops that draws a centred pyramid of stars. The outer loop
 * over i builds one text per pass in line: the first inner loop pads it with blanks, the second
 * appends the stars, and the output prints it before i grows. The No exit of each inner decision
 * starts the next stage, so the two inner loops run one after the other and not inside each other.
 */
#include "services/examples/examples.h"

namespace {
using S = QString;
constexpr auto para = FlowNodeShape::parallelogram;
constexpr auto diamond = FlowNodeShape::diamond;
constexpr auto rect = FlowNodeShape::rectangle;
// Hexagons hold the preparations: i once for the whole run, but line, j and k afresh for every
// outer pass.
constexpr auto hex = FlowNodeShape::hexagon;
}  // namespace

// For each line i from 1 to n: n - i blanks (inner loop over j), then
// 2i - 1 stars (inner loop over k), then the line is printed. The Stop node
// stands to the left of the outer decision.
const ExampleChart& starPyramidExample() {
  // With n = 3 the passes give 2 blanks and 1 star, 1 blank and 3 stars, then no blank and 5
  // stars. Arrows count nodes from 1, so 4, 7 and 11 are the decisions over i, j and k. The arrow
  // from 15 must return to 4 and not to 3, which would set i to 1 again.
  static const ExampleChart chart{
      QStringLiteral("Star Pyramid"), QStringLiteral("Piramida Bintang"), QStringLiteral("Star Pyramid"),
      {
          exampleStartNode({0, -480}),
          {para, S("input"), S("Input"), S("Input"), S("Masukkan n:"), S("Enter n:"), 0xFFFFB74D, {0, -360}},
          {hex, std::nullopt, S("Inisialisasi i"), S("Init i"), S("i = 1"), S("i = 1"), 0xFF26A69A, {0, -240}},
          {diamond, std::nullopt, S("Kondisi i"), S("Condition i"), S("i <= n"), S("i <= n"), 0xFFBA68C8, {80, -120}},
          {hex, std::nullopt, S("Inisialisasi line"), S("Init line"), S("line = ''"), S("line = ''"), 0xFF26A69A, {0, 0}},
          {hex, std::nullopt, S("Inisialisasi j"), S("Init j"), S("j = 1"), S("j = 1"), 0xFF26A69A, {0, 100}},
          {diamond, std::nullopt, S("Kondisi j"), S("Condition j"), S("j <= n - i"), S("j <= n - i"), 0xFFBA68C8, {0, 220}},
          {rect, std::nullopt, S("Proses"), S("Process"), S("line = line + ' '"), S("line = line + ' '"), 0xFF64B5F6,
           {-180, 300}},
          {rect, std::nullopt, S("Inkremen j"), S("Increment j"), S("j = j + 1"), S("j = j + 1"), 0xFF64B5F6, {-180, 190}},
          {hex, std::nullopt, S("Inisialisasi k"), S("Init k"), S("k = 1"), S("k = 1"), 0xFF26A69A, {0, 340}},
          {diamond, std::nullopt, S("Kondisi k"), S("Condition k"), S("k <= 2*i - 1"), S("k <= 2*i - 1"), 0xFFBA68C8,
           {0, 520}},
          {rect, std::nullopt, S("Proses"), S("Process"), S("line = line + '*'"), S("line = line + '*'"), 0xFF64B5F6,
           {-160, 640}},
          {rect, std::nullopt, S("Inkremen k"), S("Increment k"), S("k = k + 1"), S("k = k + 1"), 0xFF64B5F6, {-160, 500}},
          {para, S("output"), S("Output"), S("Output"), S("line"), S("line"), 0xFFFFB74D, {-60, 760}},
          {rect, std::nullopt, S("Inkremen i"), S("Increment i"), S("i = i + 1"), S("i = i + 1"), 0xFF64B5F6, {80, 760}},
          exampleStopNode({-200, -120}),
      },
      {exampleArrow(1, 2), exampleArrow(2, 3), exampleArrow(3, 4), exampleYes(4, 5), exampleNo(4, 16),
       exampleArrow(5, 6), exampleArrow(6, 7), exampleYes(7, 8), exampleNo(7, 10), exampleArrow(8, 9),
       exampleArrow(9, 7), exampleArrow(10, 11), exampleYes(11, 12), exampleNo(11, 14), exampleArrow(12, 13),
       exampleArrow(13, 11), exampleArrow(14, 15), exampleArrow(15, 4)}};
  return chart;
}
