/*
 * Holds the teaching chart of a loop that counts down and tests before each pass. It has no input:
 * life is prepared once, and the output and the decrement lead back to the decision until its No
 * arrow goes to Stop.
 */
#include "services/examples/examples.h"

namespace {
using S = QString;
constexpr auto para = FlowNodeShape::parallelogram;
constexpr auto diamond = FlowNodeShape::diamond;
constexpr auto rect = FlowNodeShape::rectangle;
constexpr auto hex = FlowNodeShape::hexagon;
}  // namespace

// Tests first, then plays once and loses a life, while lives remain.
const ExampleChart& whileExample() {
  // The output runs three times, with life at 3, 2 and 1. The decrement is what ends the loop, and
  // a start value of 0 would skip the body entirely.
  static const ExampleChart chart{
      QStringLiteral("While Loop"), QStringLiteral("Perulangan While"), QStringLiteral("While Loop"),
      {
          exampleStartNode({0, -280}),
          {hex, std::nullopt, S("life = 3"), S("life = 3"), S("life = 3"), S("life = 3"), 0xFF26A69A, {0, -140}},
          {diamond, std::nullopt, S("life > 0 ?"), S("life > 0 ?"), S("life > 0"), S("life > 0"), 0xFFBA68C8, {0, 0}},
          {para, S("output"), S("Main Game"), S("Play game"), S("'Main game...'"), S("'Playing game...'"), 0xFFFFB74D, {200, 140}},
          {rect, std::nullopt, S("life = life - 1"), S("life = life - 1"), S("life = life - 1"), S("life = life - 1"),
           0xFF64B5F6, {0, 140}},
          exampleStopNode({-180, 0}),
      },
      {exampleArrow(1, 2), exampleArrow(2, 3), exampleYes(3, 4), exampleNo(3, 6), exampleArrow(4, 5),
       exampleArrow(5, 3)}};
  return chart;
}
