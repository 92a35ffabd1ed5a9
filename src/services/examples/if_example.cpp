#include "services/examples/examples.h"

namespace {
using S = QString;
constexpr auto para = FlowNodeShape::parallelogram;
constexpr auto diamond = FlowNodeShape::diamond;
}  // namespace

// Reads a and prints whether it is positive or negative. The "Ya" branch
// sits on the right, where a decision's "Ya" arrow leaves the diamond.
const ExampleChart& ifExample() {
  static const ExampleChart chart{
      QStringLiteral("If (Logika If)"), QStringLiteral("If (Logika If)"), QStringLiteral("If Statement"),
      {
          exampleStartNode({0, -280}),
          {para, S("input"), S("a"), S("a"), S("Masukkan a:"), S("Enter a:"), 0xFF4DB6AC, {0, -140}},
          {diamond, std::nullopt, S("Periksa"), S("Check"), S("a > 0"), S("a > 0"), 0xFFBA68C8, {0, 0}},
          {para, S("output"), S("Positif"), S("Positive"), S("'positif'"), S("'positive'"), 0xFFFFB74D, {160, 140}},
          {para, S("output"), S("Negatif"), S("Negative"), S("'negatif'"), S("'negative'"), 0xFFFFB74D, {-160, 140}},
          exampleStopNode({0, 280}),
      },
      {exampleArrow(1, 2), exampleArrow(2, 3), exampleYes(3, 4), exampleNo(3, 5), exampleArrow(4, 6),
       exampleArrow(5, 6)}};
  return chart;
}
