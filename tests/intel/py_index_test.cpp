/*
 * Checks how Python source is cut into tokens and how the symbol index built from them links names
 * to declarations. A test analyzes a small text once, then asks about places found by a snippet,
 * comparing the declaration reached with the one expected. Where a name is assigned more than
 * once, a number counted from 0 selects which declaration is meant. The cases cover the order of
 * assignments, the reach of scopes, the constructs that bind names, and the queries for
 * signatures, explanations and renames.
 */
#include <gtest/gtest.h>

#include "intel_test_util.h"
#include "services/intel/py_symbol_index.h"

using namespace intel_test;

// Only some operators stay whole: "//" and "**" do, but "//=" becomes "//" and "=", and "->"
// becomes "-" and ">". A signed exponent is split as well, so "1e-5" gives three tokens. In an
// f-string the doubled braces, the format after ":" and the "!r" conversion give no tokens.
TEST(PyTokenizer, StringsCommentsAndLines) {
  const struct {
    const char* source;
    QStringList tokens;
  } cases[] = {
      {"x = 'a # b'  # note", {"x", "=", "'a # b'"}},
      // A prefixed string is one token (its prefix used to be an undefined name).
      {"r\"\\d+\" + b'x' + u'y'", {"r\"\\d+\"", "+", "b'x'", "+", "u'y'"}},
      {"a //= 2 ** 3 -> 1e-5", {"a", "//", "=", "2", "**", "3", "-", ">", "1e", "-", "5"}},
      {"0x1F 3.14 1_000", {"0x1F", "3.14", "1_000"}},
      // An f-string is no token; the names of its fields are.
      {"f\"{nama} {x + 1:>5} {{lit}} {d['k']!r}\"", {"nama", "x", "+", "1", "d", "[", "'k'", "]"}},
      {"F'{a=}'", {"a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(tokenTexts(pySTokenize(QString::fromUtf8(c.source))), c.tokens) << c.source;

  const QList<PySTok> afterDoc = pySTokenize(QStringLiteral("\"\"\"one\ntwo\nthree\"\"\"\ndef f(): pass"));
  EXPECT_EQ(afterDoc[1].text, QStringLiteral("def"));
  EXPECT_EQ(afterDoc[1].line, 3);
  // An unclosed single-quoted string ends at the line break and keeps it in its text. The next
  // line is then read normally, so one missing quote does not hide the rest of the source.
  const QList<PySTok> unterminated = pySTokenize(QStringLiteral("s = 'open\nt = 1"));
  EXPECT_EQ(unterminated[2].text, QStringLiteral("'open\n"));
  EXPECT_EQ(unterminated[3].text, QStringLiteral("t"));
  EXPECT_EQ(unterminated[3].line, 1);
}

TEST(PySymbolIndex, AssignmentsDeclareAndResolveFromTheNextLine) {
  const QString text = QStringLiteral("x = 0\nx = x + 1\nprint(x)\nx += 1\na, b = 1, 2\na, b = b, a\na, b\nobj.attr = 5\n");
  const PySymbolIndex idx = PySymbolIndex::analyze(text);
  // Empty input is allowed and gives an index without declarations.
  EXPECT_TRUE(PySymbolIndex::analyze(QString()).decls().isEmpty());
  // "x = 0" and "x = x + 1" each declare x; "x += 1" adds no third declaration and is a use of the
  // second.
  EXPECT_EQ(declCount(idx, "x"), 2);
  // The right side is evaluated before the name is bound, so it must lead to the earlier
  // assignment. That is why a new declaration takes effect from the next line.
  EXPECT_EQ(resolved(idx, at(text, "x + 1")), decl(idx, "x", 0));
  EXPECT_EQ(resolved(idx, at(text, "x)")), decl(idx, "x", 1));
  EXPECT_EQ(resolved(idx, at(text, "x += 1")), decl(idx, "x", 1));
  EXPECT_EQ(declCount(idx, "a"), 2);
  // In the swap "a, b = b, a" both names on the right still mean the first pair, although the left
  // side declares both anew.
  EXPECT_EQ(resolved(idx, at(text, "b, a\n")), decl(idx, "b", 0));
  EXPECT_EQ(resolved(idx, at(text, "a\na, b")), decl(idx, "a", 0));
  EXPECT_EQ(resolved(idx, at(text, "a, b\nobj")), decl(idx, "a", 1));
  // Assigning to an attribute declares neither the attribute nor the object before the dot.
  EXPECT_EQ(declCount(idx, "attr"), 0);
  EXPECT_EQ(declCount(idx, "obj"), 0);
}

TEST(PySymbolIndex, FunctionsClassesAndParameters) {
  const QString text = QStringLiteral("early()\n"
                                      "def area(w: int, h, *args, **kw):\n"
                                      "    return w * h\n"
                                      "def early: pass\n"
                                      "class Point(Base):\n"
                                      "    pass\n"
                                      "area(1, 2)\n"
                                      "if ok:\n"
                                      "    y = 1\n");
  const PySymbolIndex idx = PySymbolIndex::analyze(text);
  // The annotation moves in front of the name, "w: int" becoming "int w", and the stars of "*args"
  // and "**kw" are dropped.
  EXPECT_EQ(decl(idx, "area")->signature, QStringLiteral("def area(int w, h, args, kw)"));
  // A header without brackets is still indexed, with an empty parameter list.
  EXPECT_EQ(decl(idx, "early")->signature, QStringLiteral("def early()"));
  EXPECT_EQ(decl(idx, "w")->kind, DartSymKind::parameter);
  EXPECT_EQ(refAtOffset(idx, at(text, "w: int")), nullptr);  // a parameter has no reference of its own
  EXPECT_EQ(resolved(idx, at(text, "w * h")), decl(idx, "w"));
  EXPECT_EQ(resolved(idx, at(text, "early()")), nullptr);  // called above its def
  EXPECT_EQ(resolved(idx, at(text, "area(1")), decl(idx, "area"));
  EXPECT_EQ(decl(idx, "Point")->kind, DartSymKind::klass);
  EXPECT_EQ(refAtOffset(idx, at(text, "Base")), nullptr);
  // "ok" is declared nowhere but still has a reference, which is what allows an undefined name to
  // be found.
  EXPECT_NE(refAtOffset(idx, at(text, "ok")), nullptr);
  EXPECT_EQ(decl(idx, "y")->kind, DartSymKind::variable);
}

// A body indented by one space or a tab belongs to its def, and so do lines
// inside brackets opened on an earlier line.
TEST(PySymbolIndex, ScopesCoverEveryDeeperLine) {
  // The same function is tried with four spaces, one space and a tab, so scope must depend on a
  // line being deeper than its header, not on a fixed width.
  for (const char* indent : {"    ", " ", "\t"}) {
    const QString body = QString::fromLatin1(indent);
    const QString text = "def f(n):\n" + body + "total = n + 1\n" + body + "return total\nprint(n)\n";
    const PySymbolIndex idx = PySymbolIndex::analyze(text);
    EXPECT_EQ(resolved(idx, at(text, "n + 1")), decl(idx, "n")) << "indent " << indent;
    EXPECT_EQ(resolved(idx, at(text, "total\n")), decl(idx, "total"));
    EXPECT_EQ(resolved(idx, at(text, "n)")), nullptr);  // outside the def
  }
  // The line "b)" starts at column 0, but the bracket opened on the line above is still open, so
  // it does not end the function. The "return" after it must also still see "c".
  const QString text = QStringLiteral("def g(a, b):\n    c = max(a,\nb)\n    return c\n");
  const PySymbolIndex idx = PySymbolIndex::analyze(text);
  // The snippet starts with the line break to tell this "b)" from the one in the header; adding 1
  // steps over the break onto the name.
  EXPECT_EQ(resolved(idx, at(text, "\nb)") + 1), decl(idx, "b"));
  EXPECT_EQ(resolved(idx, at(text, "c\n")), decl(idx, "c"));
  // The header line's own body ("def h(x): return x") sees its parameters.
  const QString oneLine = QStringLiteral("def h(x): return x\n");
  const PySymbolIndex one = PySymbolIndex::analyze(oneLine);
  // Unlike assigned variables, parameters can be used on the line that declares them.
  EXPECT_EQ(resolved(one, at(oneLine, "x\n")), decl(one, "x"));
}

TEST(PySymbolIndex, KeywordArgumentsAreNoVariables) {
  const QString text = QStringLiteral("x = 1\nprint(x, end='')\nd = dict(a=1, b=x)\n");
  const PySymbolIndex idx = PySymbolIndex::analyze(text);
  // Inside a call "end=" names a parameter of the called function. Reading it as an assignment
  // would create a variable, and reading it as a use would make it an undefined name.
  EXPECT_EQ(declCount(idx, "end"), 0);
  EXPECT_EQ(refAtOffset(idx, at(text, "end")), nullptr);
  EXPECT_EQ(declCount(idx, "a"), 0);
  // The value of a keyword argument is an ordinary use, so the x in "b=x" still resolves.
  EXPECT_EQ(resolved(idx, at(text, "x)")), decl(idx, "x"));
}

// These targets used to stay undeclared, so their uses were undefined names
// ("for i, v in" declared nothing).
TEST(PySymbolIndex, WithExceptLambdaLoopAndComprehensionTargetsAreDeclared) {
  const QString text = QStringLiteral("with open('f') as f:\n"
                                      "    print(f)\n"
                                      "try:\n"
                                      "    pass\n"
                                      "except ValueError as e:\n"
                                      "    print(e)\n"
                                      "kali = lambda a, b=2: a * b\n"
                                      "for i, v in enumerate(xs):\n"
                                      "    print(i, v)\n"
                                      "sq = [n * n for n in range(3) if n]\n"
                                      "pairs = {k: w for k, w in items}\n"
                                      "import numpy as np\n");
  const PySymbolIndex idx = PySymbolIndex::analyze(text);
  EXPECT_EQ(resolved(idx, at(text, "f)")), decl(idx, "f"));
  EXPECT_EQ(resolved(idx, at(text, "e)")), decl(idx, "e"));
  EXPECT_EQ(decl(idx, "a")->kind, DartSymKind::parameter);
  EXPECT_EQ(resolved(idx, at(text, "a * b")), decl(idx, "a"));
  EXPECT_EQ(resolved(idx, at(text, "b\n")), decl(idx, "b"));
  EXPECT_EQ(resolved(idx, at(text, "i, v)")), decl(idx, "i"));
  EXPECT_EQ(resolved(idx, at(text, "v)")), decl(idx, "v"));
  // In a comprehension the use stands to the left of "for n", so the target must be known before
  // the place where it is written. The dictionary form below needs the same for "k".
  EXPECT_EQ(resolved(idx, at(text, "n * n")), decl(idx, "n"));
  EXPECT_EQ(resolved(idx, at(text, "n]")), decl(idx, "n"));
  EXPECT_EQ(resolved(idx, at(text, "k: w")), decl(idx, "k"));
  EXPECT_EQ(declCount(idx, "np"), 0);  // import names are imports, not variables
}

TEST(PySymbolIndex, FStringFieldsAreUses) {
  const QString text = QStringLiteral("nama = input()\nprint(f\"Halo {nama}, {len(nama):>3}\")\n");
  const PySymbolIndex idx = PySymbolIndex::analyze(text);
  // Positions of names inside an f-string refer to the original source, so a lookup there works as
  // in plain code, also within a nested call such as "len(nama)".
  EXPECT_EQ(resolved(idx, at(text, "nama}")), decl(idx, "nama"));
  EXPECT_EQ(resolved(idx, at(text, "nama)")), decl(idx, "nama"));
}

TEST(PySymbolIndex, GlobalAssignmentsBelongToTheModule) {
  const QString text = QStringLiteral("count = 0\n"
                                      "def inc():\n"
                                      "    global count\n"
                                      "    count = count + 1\n"
                                      "def show():\n"
                                      "    print(count)\n");
  const PySymbolIndex idx = PySymbolIndex::analyze(text);
  // Scope 0 is the module. Because of the "global" line the assignment inside inc() is stored
  // there, which makes it visible to show().
  EXPECT_EQ(idx.scopeOf(decl(idx, "count", 1)->id), 0);
  EXPECT_EQ(resolved(idx, at(text, "count)")), decl(idx, "count", 1));
}

TEST(PySymbolIndex, QueriesSpeakPython) {
  const QString text = QStringLiteral("class A:\n    pass\ndef f(x, y):\n    return x\nf(1, 2)\nprint(f)\n");
  const PySymbolIndex idx = PySymbolIndex::analyze(text);
  const auto sig = idx.signatureAt(at(text, "2)"));
  ASSERT_TRUE(sig.has_value());
  EXPECT_EQ(sig->decl.signature, QStringLiteral("def f(x, y)"));
  // Parameters count from 0: the caret at "2" comes after one comma, so the second parameter is
  // active.
  EXPECT_EQ(sig->activeParam, 1);
  EXPECT_FALSE(idx.signatureAt(at(text, "f)")).has_value());  // print is in the keyword set
  EXPECT_EQ(idx.explainAt(at(text, "A:")), QStringLiteral("Ini adalah kelas `A` dideklarasikan di baris 1.\nTanda tangan: `class A`"));
  // "print" is a built-in function and "while" a reserved word, yet both are refused as new names.
  EXPECT_FALSE(idx.renameAt(at(text, "f(x"), QStringLiteral("print")).has_value());
  EXPECT_FALSE(idx.renameAt(at(text, "f(x"), QStringLiteral("while")).has_value());
}
