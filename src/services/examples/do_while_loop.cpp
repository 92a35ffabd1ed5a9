/*
 * Holds a small loop chart as a table whose arrows name nodes by their 1-based row.
 */
#include "services/examples/examples.h"

namespace {
using S = QString;
constexpr auto para = FlowNodeShape::parallelogram;
constexpr auto diamond = FlowNodeShape::diamond;
constexpr auto rect = FlowNodeShape::rectangle;
constexpr auto hex = FlowNodeShape::hexagon;
}  // namespace

// The same story with the test after the body: the body runs at least once.
const ExampleChart& doWhileExample() {
  // Rows 3 and 4 are the body and row 5 the test. From life = 3 the test sees 2, 1 and 0, so the
  // body runs three times. The yes arrow must return to row 3; going back to row 2 would set life
  // to 3 again and the loop would never end.
  static const ExampleChart chart{
      QStringLiteral("Do-While Loop"), QStringLiteral("Perulangan Do-While"), QStringLiteral("Do-While Loop"),
      {
          exampleStartNode({0, -280}),
          {hex, std::nullopt, S("life = 3"), S("life = 3"), S("life = 3"), S("life = 3"), 0xFF26A69A, {0, -140}},
          {para, S("output"), S("Main Game"), S("Play game"), S("'Main game...'"), S("'Playing game...'"), 0xFFFFB74D, {0, 0}},
          {rect, std::nullopt, S("life = life - 1"), S("life = life - 1"), S("life = life - 1"), S("life = life - 1"),
           0xFF64B5F6, {0, 140}},
          {diamond, std::nullopt, S("life > 0 ?"), S("life > 0 ?"), S("life > 0"), S("life > 0"), 0xFFBA68C8, {-180, 140}},
          exampleStopNode({-180, 280}),
      },
      {exampleArrow(1, 2), exampleArrow(2, 3), exampleArrow(3, 4), exampleArrow(4, 5), exampleYes(5, 3),
       exampleNo(5, 6)}};
  return chart;
}
