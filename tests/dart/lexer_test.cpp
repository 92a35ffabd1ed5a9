// Tokens: kinds, UTF-16 offsets, string pieces, paired brackets, comments,
// and the line table.

#include <gtest/gtest.h>

#include "dart_test_util.h"
#include "services/dart/dart_lexer.h"

using namespace dart;

namespace {

// "kind:text" per token, Eof left out.
QStringList tokens(const QString& src) {
  // Turns a source into a readable list. A token whose fixed spelling equals its text, such as `+`
  // or a keyword, appears once, while others get their kind in front: `a` becomes `identifier:a`.
  LexOutput out;
  lexDart(src, out);
  QStringList list;
  for (const Token& t : out.tokens) {
    if (t.kind == Tok::Eof) break;
    QString k = QString::fromLatin1(tokSpelling(t.kind));
    const QString text = src.mid(t.offset, t.length);
    list << (k == text ? text : k + u':' + text);
  }
  return list;
}

}  // namespace

// Pins the keyword groups word by word: `class`, `in` and `is` may not serve as names, while
// `get`, `async`, `Function`, `dynamic`, `await` and `when` pass as identifier-like. The keyword
// lookup matches whole words, so `classes` stays an identifier.
TEST(DartLexer, KeywordRangesDecideWhatIsAName) {
  LexOutput out;
  lexDart(u"class get async Function dynamic await when foo in is", out);
  std::vector<bool> nameLike;
  for (const Token& t : out.tokens)
    if (t.kind != Tok::Eof) nameLike.push_back(isIdentifierLike(t.kind));
  EXPECT_EQ(nameLike, (std::vector<bool>{false, true, true, true, true, true, true, true, false, false}));
  EXPECT_TRUE(isReservedWord(keywordKind(u"class")));
  EXPECT_TRUE(isBuiltIn(keywordKind(u"get")));
  EXPECT_EQ(keywordKind(u"classes"), Tok::Identifier);
  EXPECT_EQ(keywordKind(u"$x"), Tok::Identifier);
}

TEST(DartLexer, OperatorsAndNumbers) {
  EXPECT_EQ(tokens(QStringLiteral("a?.b ?? c ?\?= d?..e ...?f ~/= g")).join(u' '),
            u"identifier:a ?. identifier:b ?? identifier:c ?\?= identifier:d ?.. identifier:e ...? identifier:f ~/= identifier:g");
  // `>` stays single so that nested type arguments close one by one.
  EXPECT_EQ(tokens(QStringLiteral("List<List<int>> x >>= 1 >= 2")).join(u' '),
            u"identifier:List < identifier:List < identifier:int > > identifier:x > > = integer literal:1 > = integer literal:2");
  // A dot joins a number only when a digit follows it. So `1.5` is one double, but `2.toString`
  // gives 2, a dot and a name, and `1..x` gives 1, a cascade and a name.
  EXPECT_EQ(tokens(QStringLiteral("1 1.5 .5 1e3 1.5E-3 0xFF 1_000 2.toString 1..x")).join(u' '),
            u"integer literal:1 double literal:1.5 double literal:.5 double literal:1e3 double literal:1.5E-3 "
            u"integer literal:0xFF integer literal:1_000 integer literal:2 . identifier:toString integer literal:1 .. identifier:x");
}

TEST(DartLexer, StringPiecesAlternateWithInterpolations) {
  EXPECT_EQ(tokens(QStringLiteral("'a $b c ${d + 1} e'")).join(u' '),
            u"string literal:'a  $ identifier:b string literal: c  ${ identifier:d + integer literal:1 } string literal: e'");
  // Two adjacent interpolations still get a string piece between them, here an empty one, so the
  // pieces keep alternating. The double space in the other expectation comes from a piece's own
  // trailing space plus the join.
  EXPECT_EQ(tokens(QStringLiteral("'$a$b'")).join(u' '),
            u"string literal:' $ identifier:a string literal: $ identifier:b string literal:'");
  // $ inside an interpolation's identifier stops it; raw strings have no interpolation.
  EXPECT_EQ(tokens(QStringLiteral("r'$x' \"\"\"q\"\"\" '${'${1}'}'")).size(), 11);
  LexOutput out;
  lexDart(u"'x ${m['k']} y'", out);
  // The flags and pairs below rely on these positions. Token 4 is the inner `'k'`, a whole string
  // and so both first and last piece; the outer string has its first piece at 0 and its last at 7.
  ASSERT_EQ(out.tokens.size(), 9u);  // 'x  ${ m [ 'k' ] } y' Eof
  EXPECT_TRUE(out.tokens[0].has(kStrFirst));
  EXPECT_FALSE(out.tokens[0].has(kStrLast));
  EXPECT_TRUE(out.tokens[4].has(kStrFirst) && out.tokens[4].has(kStrLast));
  EXPECT_TRUE(out.tokens[7].has(kStrLast));
  EXPECT_EQ(out.tokens[1].pair, 6);  // ${ pairs with its }
  EXPECT_EQ(out.tokens[6].kind, Tok::InterpEnd);
  EXPECT_TRUE(out.diagnostics.empty());
}

TEST(DartLexer, BracketsArePairedAndStrayClosersDropped) {
  LexOutput out;
  // `pair` holds the index of the partner token, or -1. The stray `)` at offset 13 leaves no
  // token, so `g` follows index 10 directly as 11. The final `(` stays open with -1 and adds no
  // lexer diagnostic.
  lexDart(u"f(a[1], {b}) ) g(", out);
  std::vector<int> pairs;
  for (const Token& t : out.tokens) pairs.push_back(t.pair);
  // f ( a [ 1 ] , { b } ) g ( Eof
  EXPECT_EQ(pairs, (std::vector<int>{-1, 10, -1, 5, -1, 3, -1, 9, -1, 7, 1, -1, -1, -1}));
  ASSERT_EQ(out.diagnostics.size(), 1u);
  EXPECT_EQ(out.diagnostics[0].message, u"Unexpected text ')'.");
  EXPECT_EQ(out.diagnostics[0].offset, 13);
  // A closer pairs past brackets left open inside it.
  LexOutput out2;
  lexDart(u"{ print(1; }", out2);
  // The `}` at index 5 finds the `{` at 0 although the `(` at 2 is still open, so one missing `)`
  // doesn't cost the block its end.
  EXPECT_EQ(out2.tokens[0].pair, 5);
  EXPECT_EQ(out2.tokens[2].pair, -1);
}

TEST(DartLexer, CommentsNestAndDocCommentsAreMarked) {
  LexOutput out;
  lexDart(u"/// doc\n//// not doc\n/* a /* b */ c */ x /** d */ y /**/", out);
  ASSERT_EQ(out.comments.size(), 5u);
  EXPECT_EQ(out.comments[0].kind, Comment::DocLine);
  EXPECT_EQ(out.comments[1].kind, Comment::Line);
  EXPECT_EQ(out.comments[2].kind, Comment::Block);
  EXPECT_EQ(out.comments[2].length, 17);
  EXPECT_EQ(out.comments[3].kind, Comment::DocBlock);
  EXPECT_EQ(out.comments[4].kind, Comment::Block);
  EXPECT_EQ(out.tokens.size(), 3u);
  // The newlines stand before the block comment, not right before `x`, and still count for it.
  EXPECT_TRUE(out.tokens[0].has(kNewlineBefore));
  EXPECT_FALSE(out.tokens[1].has(kNewlineBefore));
}

TEST(DartLexer, OffsetsCountUtf16Units) {
  // An emoji is two UTF-16 units; Indonesian text in strings is fine.
  const QString src = QStringLiteral("var s = '😀 é';\nvar t = 1; // ✓\r\nx");
  auto u = darttest::parse(src);
  const auto& toks = u->tokens();
  ASSERT_GE(toks.size(), 10u);
  // The literal starts at 8 and takes quote, two units of emoji, space, `é` and quote: 6 units,
  // which puts the `;` at 14.
  EXPECT_EQ(u->text(toks[3]), u"'😀 é'");
  EXPECT_EQ(toks[3].length, 6);
  EXPECT_EQ(toks[4].offset, 14);
  EXPECT_EQ(u->lineOf(toks[4].offset), 1);
  EXPECT_EQ(u->lineOf(toks[5].offset), 2);
  // The last token is Eof, so `x` is the one before it.
  const Token& x = toks[toks.size() - 2];
  EXPECT_EQ(u->lineOf(x.offset), 3);
  EXPECT_EQ(u->lines().columnOf(x.offset), 1);
  EXPECT_EQ(u->lines().lineCount(), 3);
}

TEST(DartLexer, LineTableReadsEveryLineEnding) {
  LineTable lines(u"a\nb\r\nc\rd");
  // The units are a0 \n1 b2 \r3 \n4 c5 \r6 d7. `\r\n` ends one line, a lone `\r` ends one too, and
  // an offset past the end belongs to the last line. Lines and columns count from 1, so offset 6
  // on the line starting at 5 is column 2.
  EXPECT_EQ(lines.lineCount(), 4);
  EXPECT_EQ(lines.lineOf(0), 1);
  EXPECT_EQ(lines.lineOf(2), 2);
  EXPECT_EQ(lines.lineOf(3), 2);  // the \r of \r\n
  EXPECT_EQ(lines.lineOf(5), 3);
  EXPECT_EQ(lines.lineOf(7), 4);
  EXPECT_EQ(lines.lineOf(100), 4);
  EXPECT_EQ(lines.columnOf(6), 2);
  EXPECT_EQ(lines.lineStart(3), 5);
}

TEST(DartLexer, TokensOfANode) {
  auto u = darttest::parse(QStringLiteral("void main() {\n  print('a' + b);\n}\n"));
  const auto* body = darttest::bodyOf(*u);
  const Stmt* s = (*body)[0];
  // `firstToken` and `lastToken` give indexes into the unit's token list, and `tokenAt` leads from
  // a node's offset back to the same index. The closing `;` belongs to the statement.
  EXPECT_EQ(u->text(u->tokens()[static_cast<std::size_t>(u->firstToken(s))]), u"print");
  EXPECT_EQ(u->text(u->tokens()[static_cast<std::size_t>(u->lastToken(s))]), u";");
  EXPECT_EQ(u->tokenAt(s->offset), u->firstToken(s));
  EXPECT_TRUE(u->findName(u"print").has_value());
  EXPECT_FALSE(u->findName(u"tidakAda").has_value());
}
