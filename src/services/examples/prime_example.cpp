/*
 * Holds the teaching chart that tests a number for primality by trial division. A first decision
 * sorts out n < 2 before the loop is prepared; the loop itself has two decisions, one for the
 * limit and one for the divisor, and each can leave it. All three outputs lead to the one Stop
 * node, number 11 in the list.
 */
#include "services/examples/examples.h"

namespace {
using S = QString;
constexpr auto para = FlowNodeShape::parallelogram;
constexpr auto diamond = FlowNodeShape::diamond;
constexpr auto rect = FlowNodeShape::rectangle;
constexpr auto hex = FlowNodeShape::hexagon;
}  // namespace

// Reads n; below 2 is not prime; otherwise i runs from 2 while i <= sqrt(n)
// and a divisor on the way means not prime. The two "not prime" outputs are
// separate nodes; the output payloads carry no quote marks.
const ExampleChart& primeExample() {
  // With n = 9 the divisor 2 leaves a remainder, i becomes 3, 3 <= sqrt(9) still holds and 9 % 3
  // == 0 ends in "Not Prime"; with "<" instead of "<=" squares of primes would pass as prime. With
  // n = 2 the limit test fails at once, since 2 > 1.41, and the prime output follows.
  static const ExampleChart chart{
      QStringLiteral("Bilangan Prima"), QStringLiteral("Bilangan Prima"), QStringLiteral("Prime Numbers"),
      {
          exampleStartNode({0, -420}),
          {para, S("input"), S("Input n"), S("Input n"), S("Masukkan n (angka):"), S("Enter n (number):"), 0xFF4DB6AC,
           {0, -280}},
          {diamond, std::nullopt, S("n < 2 ?"), S("n < 2 ?"), S("n < 2"), S("n < 2"), 0xFFF06292, {0, -140}},
          {para, S("output"), S("Output: Bukan Prima"), S("Output: Not Prime"), S("Bukan Prima"), S("Not Prime"),
           0xFFEF9A9A, {-320, -40}},
          {hex, std::nullopt, S("i = 2"), S("i = 2"), S("i = 2"), S("i = 2"), 0xFF26A69A, {0, 0}},
          {diamond, std::nullopt, S("i <= sqrt(n)?"), S("i <= sqrt(n)?"), S("i <= sqrt(n)"), S("i <= sqrt(n)"),
           0xFFBA68C8, {0, 160}},
          {diamond, std::nullopt, S("n % i == 0 ?"), S("n % i == 0 ?"), S("n % i == 0"), S("n % i == 0"), 0xFFFFB74D,
           {150, 320}},
          {rect, std::nullopt, S("i = i + 1"), S("i = i + 1"), S("i = i + 1"), S("i = i + 1"), 0xFF64B5F6, {-50, 320}},
          {para, S("output"), S("Output: Bukan Prima"), S("Output: Not Prime"), S("Bukan Prima"), S("Not Prime"),
           0xFFEF9A9A, {150, 460}},
          {para, S("output"), S("Output: Prima"), S("Output: Prime"), S("Bilangan Prima"), S("Prime Number"), 0xFFA5D6A7,
           {-200, 160}},
          exampleStopNode({-320, 460}),
      },
      {exampleArrow(1, 2), exampleArrow(2, 3), exampleYes(3, 4), exampleArrow(4, 11), exampleNo(3, 5),
       exampleArrow(5, 6), exampleYes(6, 7), exampleNo(6, 10), exampleArrow(10, 11), exampleYes(7, 9),
       exampleArrow(9, 11), exampleNo(7, 8), exampleArrow(8, 6)}};
  return chart;
}
