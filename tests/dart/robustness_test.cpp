// Hostile input: deep nesting, long chains, damaged programs. The parser
// never crashes or hangs, keeps its diagnostics inside the text, and keeps
// the tree shallow enough for recursive walks.

#include <QDir>
#include <gtest/gtest.h>

#include <random>

#include "dart_test_util.h"
#include "support/test_env.h"

using namespace dart;

namespace {

// Tree depth without recursion (the tree under test may be deep).
int treeDepth(const Node* root) {
  int deepest = 0;
  // Each entry carries a node and its depth, with the root at 1. Keeping the pending nodes on the
  // heap means a very deep tree can't exhaust the call stack of the test itself.
  std::vector<std::pair<const Node*, int>> stack{{root, 1}};
  while (!stack.empty()) {
    // The pair is copied out before the pop, because pushing children may reallocate the vector.
    auto [n, d] = stack.back();
    stack.pop_back();
    deepest = std::max(deepest, d);
    forEachChild(n, [&](const Node* c) { stack.emplace_back(c, d + 1); });
  }
  return deepest;
}

// Checks the rules that hold for any input, valid or not. The assertions return from this helper,
// not from the calling test, so a loop over many sources goes on after a failure and `what` tells
// which one it was.
void checkSane(const ParsedUnit& u, const std::string& what) {
  const int n = static_cast<int>(u.source().size());
  for (const SyntaxDiagnostic& d : u.diagnostics()) {
    ASSERT_GE(d.offset, 0) << what;
    // A start equal to the text size is allowed, for reports at the very end or on empty text. The
    // length is still at least 1.
    ASSERT_LE(d.offset, n) << what;
    ASSERT_GE(d.length, 1) << what;
    ASSERT_FALSE(d.message.isEmpty()) << what;
  }
  std::vector<const Node*> stack{u.root()};
  while (!stack.empty()) {
    const Node* p = stack.back();
    stack.pop_back();
    ASSERT_GE(p->offset, 0) << what;
    // Nodes, unlike diagnostics, may be empty, but they may not reach past the end of the text.
    ASSERT_GE(p->length, 0) << what;
    ASSERT_LE(p->end(), n) << what << " " << nodeKindName(p->kind);
    forEachChild(p, [&](const Node* c) { stack.push_back(c); });
  }
}

// Gives an empty string for a count of zero. The result is reserved in one go because the tests
// build texts of many thousands of units.
QString repeat(const QString& s, int n) {
  QString out;
  out.reserve(s.size() * n);
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

// Each source repeats one construct 20000 times: brackets, blocks, prefix operators,
// interpolations, type arguments, patterns, and also flat chains such as `a.a.b` or `1 + 1 + 1`.
// The chains belong here because each link can wrap the previous one in another node, which makes
// the tree deep without any brackets.
TEST(DartRobustness, DeepNestingIsReportedNotOverflowed) {
  const int n = 20000;
  const std::vector<QString> sources = {
      QStringLiteral("f() { x = ") + repeat(QStringLiteral("("), n) + u'1' + repeat(QStringLiteral(")"), n) + u"; }",
      QStringLiteral("f() ") + repeat(QStringLiteral("{"), n) + repeat(QStringLiteral("}"), n),
      QStringLiteral("f() { x = ") + repeat(QStringLiteral("["), n) + repeat(QStringLiteral("]"), n) + u"; }",
      QStringLiteral("f() { x = ") + repeat(QStringLiteral("-"), n) + u"1; }",
      QStringLiteral("f() { ") + repeat(QStringLiteral("if (a) "), n) + u"b(); }",
      QStringLiteral("f() { x = ") + repeat(QStringLiteral("'${"), n) + repeat(QStringLiteral("}'"), n) + u"; }",
      QStringLiteral("f() { x = ") + repeat(QStringLiteral("a."), n) + u"b; }",
      QStringLiteral("f() { x = 1") + repeat(QStringLiteral(" + 1"), n) + u"; }",
      QStringLiteral("f() { x = a") + repeat(QStringLiteral("(1)"), n) + u"; }",
      QStringLiteral("f() { x = ") + repeat(QStringLiteral("a = "), n) + u"1; }",
      QStringLiteral("f() { x = <") + repeat(QStringLiteral("List<"), n) + u"int" + repeat(QStringLiteral(">"), n + 1) +
          u"[]; }",
      QStringLiteral("f(") + repeat(QStringLiteral("g("), n) + repeat(QStringLiteral(")"), n) + u") {}",
      QStringLiteral("f() { switch (x) { case ") + repeat(QStringLiteral("["), n) + repeat(QStringLiteral("]"), n) +
          u": } }",
  };
  for (const QString& src : sources) {
    auto u = darttest::parse(src);
    // The first 24 characters are enough to name the source in a failure message without printing
    // all of it.
    const std::string what = src.left(24).toStdString();
    checkSane(*u, what);
    int deep = 0;
    for (const auto& d : u->diagnostics())
      deep += d.code == SyntaxCode::NestedTooDeeply || d.code == SyntaxCode::ExpressionTooLong;
    // Exactly one report of the bound, however many levels lie beyond it. Other diagnostics may
    // appear beside it and aren't counted.
    EXPECT_EQ(deep, 1) << what << "\n" << darttest::diagnosticList(*u).left(300).toStdString();
    // The factor of four leaves room for levels that add more than one node, such as a statement
    // with its condition and block.
    EXPECT_LE(treeDepth(u->root()), 4 * kMaxNesting) << what;
  }
}

TEST(DartRobustness, ALongFlatChainIsTooLongAnExpressionNotTooDeep) {
  // Just over the bound, so the cases test which of the two codes is chosen, not how much input
  // the parser survives.
  const int n = kMaxNesting + 8;
  struct Case {
    QString source;
    SyntaxCode code;
  };
  const Case cases[] = {
      {QStringLiteral("f() { x = 1") + repeat(QStringLiteral(" + 1"), n) + u"; }", SyntaxCode::ExpressionTooLong},
      {QStringLiteral("f() { x = a") + repeat(QStringLiteral(".b"), n) + u"; }", SyntaxCode::ExpressionTooLong},
      {QStringLiteral("f() { x = a") + repeat(QStringLiteral("(1)"), n) + u"; }", SyntaxCode::ExpressionTooLong},
      {QStringLiteral("f() { x = a") + repeat(QStringLiteral(" is int"), n) + u"; }", SyntaxCode::ExpressionTooLong},
      // Brackets and right-nested assignments are nesting, however written.
      {QStringLiteral("f() { x = ") + repeat(QStringLiteral("("), n) + u'1' + repeat(QStringLiteral(")"), n) + u"; }",
       SyntaxCode::NestedTooDeeply},
      {QStringLiteral("f() { x = ") + repeat(QStringLiteral("a = "), n) + u"1; }", SyntaxCode::NestedTooDeeply},
      // A chain that passes the bound only because it stands deep inside
      // brackets: the nesting is what is too much.
      {QStringLiteral("f() { x = ") + repeat(QStringLiteral("("), kMaxNesting - 4) + u'1' + repeat(QStringLiteral(" + 1"), 8) +
           repeat(QStringLiteral(")"), kMaxNesting - 4) + u"; }",
       SyntaxCode::NestedTooDeeply},
  };
  // The last case adds up two parts that each stay below the bound: `kMaxNesting - 4` brackets and
  // a chain of 8 make `kMaxNesting + 4`. The brackets hold the greater share, so the code is
  // `NestedTooDeeply`.
  for (const Case& c : cases) {
    auto u = darttest::parse(c.source);
    const std::string what = c.source.left(24).toStdString();
    // One report of the bound (what follows the cut may add its own).
    QList<SyntaxDiagnostic> bound;
    for (const auto& d : u->diagnostics())
      if (d.code == SyntaxCode::NestedTooDeeply || d.code == SyntaxCode::ExpressionTooLong) bound << d;
    // Must hold before `bound[0]` is read, since an empty list has no first element.
    ASSERT_EQ(bound.size(), 1) << what << "\n" << darttest::diagnosticList(*u).left(300).toStdString();
    EXPECT_EQ(bound[0].code, c.code) << what;
    EXPECT_EQ(bound[0].message, syntaxMessage(c.code)) << what;
  }
  // The loop compares each message with `syntaxMessage` itself and would accept any wording, so
  // the text is pinned here once.
  EXPECT_EQ(syntaxMessage(SyntaxCode::ExpressionTooLong), "The expression is too long to be analyzed.");
}

TEST(DartRobustness, LearnerSizedNestingIsFine) {
  // The 60 brackets are closed before the 60 `if` blocks open, so the two depths follow each other
  // and don't add up to 120. Both must parse without a single diagnostic.
  const int n = 60;
  auto u = darttest::parse(QStringLiteral("f() { x = ") + repeat(QStringLiteral("("), n) + u'1' +
                           repeat(QStringLiteral(")"), n) + u"; " + repeat(QStringLiteral("if (a) {"), n) +
                           repeat(QStringLiteral("}"), n) + u" }");
  EXPECT_TRUE(u->diagnostics().empty()) << darttest::diagnosticList(*u).toStdString();
}

TEST(DartRobustness, FailedLookaheadAtTheStartStaysInTheText) {
  // Lookaheads that fail (unclosed type parameters) right after the first
  // token: the parser must not read before it.
  const std::vector<QByteArray> sources = {
      QByteArray("typedef\0s<", 10), QByteArrayLiteral("typedef s<"), QByteArrayLiteral("typedef s<T"),
      QByteArrayLiteral("typedef s<T extends"), QByteArrayLiteral("typedef s<T,> ="), QByteArrayLiteral("s<"),
      QByteArrayLiteral("<"), QByteArrayLiteral("typedef"),
  };
  // The first source contains a NUL, so it is built with an explicit length: 7 for `typedef`, 1
  // for the NUL and 2 for `s<` make 10. Without the length the array would end at the NUL and lose
  // the `<` that starts the lookahead.
  for (const QByteArray& src : sources) {
    auto u = darttest::parse(QString::fromUtf8(src));
    checkSane(*u, src.toStdString());
    // None of these texts is a valid program, so silence would be wrong. Which diagnostics appear,
    // and how many, is left open.
    EXPECT_FALSE(u->diagnostics().empty()) << src.toStdString();
  }
}

TEST(DartRobustness, DamagedProgramsNeverBreakTheParser) {
  // Every corpus program, cut at many points and with tokens deleted,
  // duplicated or swapped for others.
  const QDir dir(QStringLiteral(QV_TEST_DATA_DIR "/dart"));
  // Sorted by name, so the programs meet the random numbers in the same order on each run.
  const QStringList names = dir.entryList({QStringLiteral("*.dart")}, QDir::Files, QDir::Name);
  // With no programs found the loops below would check nothing.
  ASSERT_FALSE(names.isEmpty());
  // A fixed seed makes a failure repeatable. The standard fixes the output of `mt19937`, and the
  // plain `%` used below keeps the choices independent of how a library implements its
  // distributions.
  std::mt19937 rng(20240611);
  const QStringList junk = {QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("("), QStringLiteral(")"),
                            QStringLiteral("'"), QStringLiteral("\"\"\""), QStringLiteral("${"),
                            QStringLiteral(";"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("/*"),
                            QStringLiteral("class"), QStringLiteral("=>"), QStringLiteral("?"),
                            QStringLiteral("..."), QStringLiteral("@"), QStringLiteral("\\"), QStringLiteral("é")};
  int parses = 0;
  for (const QString& name : names) {
    const QString src = qvtest::readTextFile(dir.filePath(name));
    auto clean = darttest::parse(src);
    // The edits pick their targets from the tokens of the undamaged program.
    const auto& toks = clean->tokens();
    // Cuts at 0, 37, 74 and so on, starting with the empty text. The step ignores token borders,
    // so many cuts fall inside names, strings or comments.
    for (int cut = 0; cut < src.size(); cut += 37) {
      auto u = darttest::parse(src.left(cut));
      checkSane(*u, name.toStdString() + " cut");
      ++parses;
    }
    for (int round = 0; round < 30; ++round) {
      QString damaged = src;
      const int edits = 1 + static_cast<int>(rng() % 3);
      for (int e = 0; e < edits; ++e) {
        // Offsets come from the clean source, so after a first edit they may point into the middle
        // of another token. A second edit can thus split names or strings, not just swap whole
        // tokens.
        const Token& t = toks[rng() % toks.size()];
        // Earlier deletions may have shortened the text until this range no longer fits. The edit
        // is then skipped, so a round can make fewer edits than drawn, or none.
        if (t.kind == Tok::Eof || t.offset + t.length > damaged.size()) continue;
        // Delete the token, put a second copy in front of it, or replace it with a piece of junk.
        switch (rng() % 3) {
          case 0: damaged.remove(t.offset, t.length); break;
          case 1: damaged.insert(t.offset, damaged.mid(t.offset, t.length)); break;
          default: damaged.replace(t.offset, t.length, junk[static_cast<int>(rng() % junk.size())]); break;
        }
      }
      auto u = darttest::parse(damaged);
      checkSane(*u, name.toStdString() + " damaged");
      ++parses;
    }
  }
  // Makes sure the corpus was large enough to mean something. Each program adds 30 damaged
  // versions plus one parse per 37 units of its length.
  EXPECT_GT(parses, 1000);
}
