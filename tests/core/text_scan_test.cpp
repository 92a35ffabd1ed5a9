#include <gtest/gtest.h>

#include "services/core/text_scan.h"

using namespace qv;

namespace {

const ScanRules kScript = ScanRules::script();
const ScanRules kC = ScanRules::cFamily();
const ScanRules kNegative{.allowNegativeDepth = true};
const ScanRules kTwoQuotes{.quotes = u"\"'"};

}  // namespace

// Each row: a text, the rules, and what the three questions answer on it.
TEST(TextScan, QuotesCommentsAndBracketsAgreeAcrossTheQuestions) {
  const struct {
    const char16_t* text;
    const ScanRules* rules;
    QStringList pieces;   // splitTopLevel at ','
    qsizetype firstComma; // findTopLevel of ','
    qsizetype closeOfFirstParen;
  } cases[] = {
      {u"a, b,c", &kScript, {"a", "b", "c"}, 1, -1},
      {u"f(a, b), c", &kScript, {"f(a, b)", "c"}, 7, 6},
      {u"[1, {2, 3}], x", &kScript, {"[1, {2, 3}]", "x"}, 11, -1},
      // Quotes of every kind hide commas and brackets; a backslash escapes.
      {u"\"a,b\", 'c)d', `e,(f`", &kScript, {"\"a,b\"", "'c)d'", "`e,(f`"}, 5, -1},
      {u"(\"x\\\")\", y)", &kScript, {"(\"x\\\")\", y)"}, -1, 10},
      // Without the backquote among the quotes it is an ordinary character.
      {u"`a,b`", &kTwoQuotes, {"`a", "b`"}, 2, -1},
      // An unclosed quote runs to the end.
      {u"a, \"b, c", &kScript, {"a", "\"b, c"}, 1, -1},
      // Empty pieces are dropped.
      {u" , a,, ", &kScript, {"a"}, 1, -1},
      // A stray closer stops at depth 0 ...
      {u"a), b", &kScript, {"a)", "b"}, 2, -1},
      // ... unless the rules let the depth go negative.
      {u"a), b", &kNegative, {"a), b"}, -1, -1},
      // Comments of the C family hide their content up to their end.
      {u"a /* , ) */, b // , c\n, d", &kC, {"a /* , ) */", "b // , c", "d"}, 11, -1},
      {u"(a /* ) */ )", &kC, {"(a /* ) */ )"}, -1, 11},
      // Only the opener's own kind counts towards its partner.
      {u"(a] b)", &kScript, {"(a] b)"}, -1, 5},
      {u"((a), b", &kScript, {"((a), b"}, -1, -1},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(splitTopLevel(text, u',', *c.rules), c.pieces);
    EXPECT_EQ(findTopLevel(text, u',', *c.rules), c.firstComma);
    EXPECT_EQ(matchingClose(text, text.indexOf(u'('), *c.rules), c.closeOfFirstParen);
  }
}

TEST(TextScan, ScannerSkipsLiteralsAndKeepsDepthAcrossJumps) {
  const QString text = QStringLiteral("begin(x) 'q(' end;");
  TextScanner s(text, kScript);
  QString seen;
  QList<int> depths;
  while (s.next()) {
    if (s.pos() == 0) {
      s.skipTo(5);  // step over the word "begin"
      continue;
    }
    seen += s.ch();
    depths << s.depth();
  }
  EXPECT_EQ(seen, QStringLiteral("(x)  end;"));
  EXPECT_EQ(depths, (QList<int>{1, 1, 0, 0, 0, 0, 0, 0, 0}));

  // skipQuoted and skipComment answer for the position they are given.
  EXPECT_EQ(skipQuoted(u"'a\\'b' c", 0), 6);
  EXPECT_EQ(skipQuoted(u"'a\\'b", 0, ScanRules{.backslashEscapes = false}), 4);
  EXPECT_EQ(skipComment(u"x // y\nz", 2, kC), 6);
  EXPECT_EQ(skipComment(u"x /* y", 2, kC), 6);
  EXPECT_EQ(skipComment(u"x / y", 2, kC), 2);
}

TEST(TextScan, WordCharactersAreAsciiOnly) {
  for (QChar c : QStringLiteral("azAZ09_")) EXPECT_TRUE(isAsciiWordChar(c)) << int(c.unicode());
  for (QChar c : QStringLiteral(" .$-éЖ٣")) EXPECT_FALSE(isAsciiWordChar(c)) << int(c.unicode());
  EXPECT_FALSE(isAsciiWordStart(u'7'));
  EXPECT_TRUE(isAsciiWordStart(u'_'));
  EXPECT_EQ(charAt(u"ab", 1), QChar(u'b'));
  EXPECT_TRUE(charAt(u"ab", 2).isNull());
  EXPECT_TRUE(charAt(u"ab", -1).isNull());
}
