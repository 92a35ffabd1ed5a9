/*
 * Holds the teaching chart that adds up the numbers from 1 to n with one counting loop. The total
 * and the counter are prepared first, then n is read, and the decision sends the flow right
 * through the addition and the increment or left to the output and Stop.
 */
#include "services/examples/examples.h"

namespace {
using S = QString;
constexpr auto para = FlowNodeShape::parallelogram;
constexpr auto diamond = FlowNodeShape::diamond;
constexpr auto rect = FlowNodeShape::rectangle;
constexpr auto hex = FlowNodeShape::hexagon;
}  // namespace

// Adds 1, 2, ..., n into total and prints total; the preparations come
// before the input.
const ExampleChart& sumExample() {
  // With n = 4 total goes 1, 3, 6, 10 and the loop ends at i = 5; with n = 0 it prints 0. The
  // addition comes before the increment, otherwise 1 would be skipped and n + 1 added.
  static const ExampleChart chart{
      QStringLiteral("Jumlah 1..n"), QStringLiteral("Jumlah 1..n"), QStringLiteral("Sum 1..n"),
      {
          exampleStartNode({0, -350}),
          {hex, std::nullopt, S("total = 0"), S("total = 0"), S("total = 0"), S("total = 0"), 0xFF26A69A, {0, -210}},
          {hex, std::nullopt, S("i = 1"), S("i = 1"), S("i = 1"), S("i = 1"), 0xFF26A69A, {0, -70}},
          {para, S("input"), S("n"), S("n"), S("Masukkan n (angka):"), S("Enter n (number):"), 0xFFFFB74D, {0, 70}},
          {diamond, std::nullopt, S("i <= n ?"), S("i <= n ?"), S("i <= n"), S("i <= n"), 0xFFBA68C8, {0, 210}},
          {rect, std::nullopt, S("total = total + i"), S("total = total + i"), S("total = total + i"),
           S("total = total + i"), 0xFF64B5F6, {180, 350}},
          {rect, std::nullopt, S("i = i + 1"), S("i = i + 1"), S("i = i + 1"), S("i = i + 1"), 0xFF64B5F6, {0, 350}},
          {para, S("output"), S("Output"), S("Output"), S("total"), S("total"), 0xFFA5D6A7, {-180, 210}},
          exampleStopNode({-180, 350}),
      },
      {exampleArrow(1, 2), exampleArrow(2, 3), exampleArrow(3, 4), exampleArrow(4, 5), exampleYes(5, 6),
       exampleNo(5, 8), exampleArrow(6, 7), exampleArrow(7, 5), exampleArrow(8, 9)}};
  return chart;
}
