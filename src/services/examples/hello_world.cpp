/*
 * Holds a chart of three nodes in a straight column, Start, one output and Stop, whose greeting
 * differs by language.
 */
#include "services/examples/examples.h"

namespace {
using S = QString;
constexpr auto para = FlowNodeShape::parallelogram;
}  // namespace

const ExampleChart& helloWorldExample() {
  // Built once, on the first call; later calls return the same object.
  static const ExampleChart chart{
      QStringLiteral("Hello World"), QStringLiteral("Hello World"), QStringLiteral("Hello World"),
      {
          exampleStartNode({0, -140}),
          {para, S("output"), S("Output"), S("Output"), S("'Halo, Dunia!'"), S("'Hello, World!'"), 0xFFFFB74D, {0, 0}},
          exampleStopNode({0, 140}),
      },
      {exampleArrow(1, 2), exampleArrow(2, 3)}};
  return chart;
}
