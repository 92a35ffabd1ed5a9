/*
 * Holds the teaching chart that computes n! with one counting loop. Both preparations follow the
 * input, and the decision i <= n either sends the flow through the multiplication and the
 * increment and back to itself, or out to the left to the output and Stop. Arrows name nodes by
 * their place in the list, counted from 1, so node 5 is the decision.
 */
#include "services/examples/examples.h"

namespace {
using S = QString;
constexpr auto para = FlowNodeShape::parallelogram;
constexpr auto diamond = FlowNodeShape::diamond;
constexpr auto rect = FlowNodeShape::rectangle;
constexpr auto hex = FlowNodeShape::hexagon;
}  // namespace

// Multiplies 1, 2, ..., n into fact and prints fact.
const ExampleChart& factorialExample() {
  // With n = 3 fact goes 1, 2, 6 and the loop ends at i = 4; with n = 0 it is never entered and 1
  // is printed.
  static const ExampleChart chart{
      QStringLiteral("Factorial"), QStringLiteral("Faktorial"), QStringLiteral("Factorial"),
      {
          exampleStartNode({0, -420}),
          {para, S("input"), S("n"), S("n"), S("Masukkan n:"), S("Enter n:"), 0xFF4DB6AC, {0, -280}},
          {hex, std::nullopt, S("fact = 1"), S("fact = 1"), S("fact = 1"), S("fact = 1"), 0xFF26A69A, {0, -140}},
          {hex, std::nullopt, S("i = 1"), S("i = 1"), S("i = 1"), S("i = 1"), 0xFF26A69A, {0, 0}},
          {diamond, std::nullopt, S("i <= n ?"), S("i <= n ?"), S("i <= n"), S("i <= n"), 0xFFBA68C8, {0, 140}},
          {rect, std::nullopt, S("fact = fact * i"), S("fact = fact * i"), S("fact = fact * i"), S("fact = fact * i"),
           0xFF64B5F6, {160, 280}},
          {rect, std::nullopt, S("i = i + 1"), S("i = i + 1"), S("i = i + 1"), S("i = i + 1"), 0xFF64B5F6, {0, 280}},
          {para, S("output"), S("Cetak hasil"), S("Print result"), S("fact"), S("fact"), 0xFFFFB74D, {-180, 140}},
          exampleStopNode({-180, 280}),
      },
      {exampleArrow(1, 2), exampleArrow(2, 3), exampleArrow(3, 4), exampleArrow(4, 5), exampleYes(5, 6),
       exampleNo(5, 8), exampleArrow(6, 7), exampleArrow(7, 5), exampleArrow(8, 9)}};
  return chart;
}
