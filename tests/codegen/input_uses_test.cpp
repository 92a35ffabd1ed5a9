// Which inputs a chart uses as numbers and as whole numbers. The rule is
// written below as the regular expressions that define it, asked for each
// input over the chart; the generator answers for all inputs in one pass
// over the text, and the two must agree on every text.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <random>

#include "services/translation/codegen_analysis.h"

namespace {

// The slow but readable form of the rule: it builds and runs the patterns anew for each key.
codegen::InputUses byPatterns(const QStringList& texts, const QStringList& keys) {
  codegen::InputUses uses;
  // The line break counts as white space in the patterns, so a use may span two texts: "a = n"
  // followed by "* 2" makes n numeric.
  const QString chart = texts.join(u'\n');
  for (const QString& k : keys) {
    const QString e = QRegularExpression::escape(k);
    // A minus counts only after the name: n - 1 makes n numeric, 1 - n does not.
    const QRegularExpression arithmetic("(^|[^A-Za-z0-9_])" + e + "\\s*[*\\/%<>\\-]|[\\*\\/%<>]\\s*" + e + "(\\W|$)");
    // The search stops at the first closing bracket, so in sqrt(a) + b * 0, n the n lies outside
    // the call.
    const QRegularExpression mathCall(
        "\\b(sqrt|pow|sin|cos|tan|abs|max|min|round|floor|ceil|trunc|atan2|log|exp)\\s*\\([^)]*\\b" + e + "\\b");
    // For == and != the other side must be a number with any minus directly before its digits: n
    // != -3 counts, n == - 3 does not.
    const QRegularExpression comparison("(<=|>=|[<>])\\s*" + e + "(\\W|$)|(^|[^A-Za-z0-9_])" + e +
                                        "\\s*(==|!=)\\s*-?\\d|-?\\d+(\\.\\d+)?\\s*(==|!=)\\s*" + e + "(\\W|$)");
    const QRegularExpression sum("(^|[^A-Za-z0-9_])" + e + "\\s*\\+|\\+\\s*" + e + "(\\W|$)");
    const QRegularExpression remainder("(^|[^A-Za-z0-9_])" + e + "\\s*(%|\\bmod\\b)|%\\s*" + e + "(\\W|$)");
    bool numeric = arithmetic.match(chart).hasMatch() || mathCall.match(chart).hasMatch() || comparison.match(chart).hasMatch();
    // A plus may also join text, so it is judged text by text, and a text with any quote is
    // skipped. With "a" + n and n + 1 as two texts, the second alone makes n numeric.
    for (const QString& t : texts)
      if (!t.contains(u'\'') && !t.contains(u'"') && sum.match(t).hasMatch()) numeric = true;
    if (numeric) uses.numeric << k;
    // Whole is decided apart from numeric: n mod 2 puts n in whole only.
    if (remainder.match(chart).hasMatch()) uses.whole << k;
  }
  return uses;
}

void expectAgree(const QStringList& texts, const QStringList& keys) {
  const codegen::InputUses expected = byPatterns(texts, keys);
  const codegen::InputUses got = codegen::inputUses(texts, keys);
  EXPECT_EQ(got.numeric, expected.numeric) << texts.join(" | ").toStdString();
  EXPECT_EQ(got.whole, expected.whole) << texts.join(" | ").toStdString();
}

// The keys overlap on purpose: n is the start of n1, and max is also a function name.
TEST(InputUses, ChartsAgreeWithThePatterns) {
  const QStringList keys = {"n", "n1", "umur", "max"};
  const QStringList charts[] = {
      {"x = n * 2"}, {"hasil = 2 * n"}, {"y = n - 1"}, {"y = 1 - n"}, {"n1 > 10"}, {"x = n1x * 2"},
      {"sqrt(a + n)"}, {"sqrt(a) + b * 0, n"}, {"mysqrt(n)"}, {"sqrt (\n n)"}, {"pow(2, (n)) + max(umur)"},
      {"max(1, 2)"}, {"n == 5"}, {"n != -3"}, {"n == - 3"}, {"5 == n"}, {"1.5 != n"}, {"x1 == n"}, {"n == x"},
      {"5. == n"}, {"n <= 3"}, {"3 >= n"}, {"a => n"}, {"a === n"}, {"n % 2"}, {"n mod 2"}, {"x % n"},
      {"n modx"}, {"nmod 2"}, {"total = a + n"}, {"'Hasil: ' + n"}, {"\"a\" + n", "n + 1"}, {"a = n", "* 2"},
      {"a = n\t\v*2"}, {"a·n*2"}, {"énum * 2", "n"}, {"umur%2 == 0"}, {"print(n)"}, {"n"}, {""},
  };
  for (const QStringList& texts : charts) expectAgree(texts, keys);
}

TEST(InputUses, RandomTextsAgreeWithThePatterns) {
  // Texts made of the pieces the rule looks at, in every order.
  const QStringList pieces = {"n", "n1", "x", "1", "5", ".", " ", "\t", "\n", "*", "/", "%", "<", ">", "=",
                              "!", "+", "-", "(", ")", "sqrt", "max", "mod", "'", "\"", "é", "_"};
  // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
  std::mt19937 random(20261217);
  std::uniform_int_distribution<int> piece(0, int(pieces.size()) - 1), length(1, 12), count(1, 3);
  for (int round = 0; round < 3000; ++round) {
    QStringList texts;
    for (int t = count(random); t > 0; --t) {
      QString text;
      for (int p = length(random); p > 0; --p) text += pieces[piece(random)];
      texts << text;
    }
    expectAgree(texts, {"n", "n1", "max"});
    // Stops at the first disagreement instead of reporting thousands.
    if (testing::Test::HasFailure()) return;
  }
}

}  // namespace
