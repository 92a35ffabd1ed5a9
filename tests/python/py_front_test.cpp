// The Python front end: logical lines and tokens, and how source that lies
// outside the runner's subset is reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/runners/python/py_parser.h"
#include "services/runners/python/py_tokens.h"

namespace {

using pyinterp::buildLines;
using pyinterp::LogicalLine;
using pyinterp::TokKind;

// Keeps only the token texts and drops their kinds, so a name and a string literal with the same
// text look alike here. Tests that care about the kind read the tokens directly.
std::vector<std::string> texts(const LogicalLine& line) {
  std::vector<std::string> out;
  for (const auto& t : line.tokens) out.push_back(t.text);
  return out;
}

// Turns the outcome of a parse into one comparable string: the message of a SyntaxError, or the
// marker "(no error)" when parseProgram returns. Another exception type is not caught here and
// fails the running test.
std::string syntaxErrorOf(const std::string& source) {
  try {
    pyinterp::parseProgram(source);
  } catch (const pyinterp::SyntaxError& e) {
    return e.message;
  }
  return "(no error)";
}

TEST(PyTokens, LogicalLinesKeepPhysicalLineNumbers) {
  auto lines = buildLines("a = 1\r\nb = 2\rc = 3");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].lineNo, 3);

  lines = buildLines("# kepala\n\n  \nx = 1  # catatan\n\ty = 2\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].lineNo, 4);
  EXPECT_EQ(texts(lines[0]), (std::vector<std::string>{"x", "=", "1"}));
  EXPECT_EQ(lines[1].indent, 8);  // a tab goes to the next multiple of 8, as Python counts
  // The second width counts the tab as a single column, so the same indentation measures 8 one way
  // and 1 the other.
  EXPECT_EQ(lines[1].altIndent, 1);

  lines = buildLines("total = 1 + \\\n    2\nprint(total)");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].lineNo, 1);
  EXPECT_EQ(texts(lines[0]), (std::vector<std::string>{"total", "=", "1", "+", "2"}));
  EXPECT_EQ(lines[1].lineNo, 3);

  // A triple-quoted string spans lines; a '#' inside it is text.
  lines = buildLines("x = 1\n\ns = '''satu  \n# dua\ntiga''' + 'x'\nprint(s)");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].lineNo, 3);
  ASSERT_EQ(lines[1].tokens.size(), 5u);
  // The quotes are stripped, but the two spaces before the first line break belong to the text and
  // must stay.
  EXPECT_EQ(lines[1].tokens[2].text, "satu  \n# dua\ntiga");
  EXPECT_EQ(lines[2].lineNo, 6);
}

TEST(PyTokens, TokensAsPythonReadsThem) {
  // Uses at(0) so that a source giving no logical line throws instead of reading past the end.
  auto one = [](const std::string& src) { return texts(buildLines(src).at(0)); };
  // The longest operator wins: "//=" is one token, and "<=" and "<<" stay whole. The source is no
  // valid statement, which does not matter because buildLines only splits text and does not parse.
  EXPECT_EQ(one("n //= 2 == x <= <<a"), (std::vector<std::string>{"n", "//=", "2", "==", "x", "<=", "<<", "a"}));
  // Numbers keep their spelling, with underscores, exponent sign and base prefix, so the text can
  // be compared as written.
  EXPECT_EQ(one("1.5e-3 2E+10 1e5 0x1F 1_000 3.14 .5 5."),
            (std::vector<std::string>{"1.5e-3", "2E+10", "1e5", "0x1F", "1_000", "3.14", ".5", "5."}));
  // The raw C++ literal passes the backslashes through untouched. Tokens 0 and 1 are the name and
  // "=", so the strings start at index 2, and neighbouring literals are still separate tokens.
  const auto strings = buildLines(R"(s = 'it\'s' "\d\x41\u00e9\t|" f'{a} {b}' rf'x')").at(0).tokens;
  EXPECT_EQ(strings[2].text, "it's");
  EXPECT_EQ(strings[3].text, "\\dA\xC3\xA9\t|");  // an unknown escape keeps its backslash
  EXPECT_EQ(strings[4].kind, TokKind::fstr);
  // The braces are still plain text in the token; a bad expression inside them is reported by
  // parseProgram, as the f-string rows further down show.
  EXPECT_EQ(strings[4].text, "{a} {b}");
  EXPECT_EQ(strings[5].kind, TokKind::refused);  // only f is a prefix the subset takes
  // A refused token carries the description of the form in place of its source text. buildLines
  // does not throw for it; the same wording heads the message that parseProgram gives for the u
  // prefix below.
  EXPECT_EQ(strings[5].text, "String berawalan \"rf\" (rf'...')");
}

TEST(PyTokens, MalformedLiteralsAreSyntaxErrors) {
  EXPECT_EQ(syntaxErrorOf("x = 'abc"), "Sintaks error: string tidak ditutup (baris 1).");
  EXPECT_EQ(syntaxErrorOf("\nx = 'abc\\"), "Sintaks error: string tidak ditutup (baris 2).");
  // An unclosed triple-quoted string no longer swallows the rest silently.
  EXPECT_EQ(syntaxErrorOf("print(1)\ns = \"\"\"awal\nprint(2)"), "Sintaks error: string tidak ditutup (baris 2).");
  // The message quotes the whole malformed run: "1.2.3" is not split into 1.2 and .3, nor "12ab"
  // into a number and a name.
  for (const char* bad : {"12ab", "1__0", "0x", "1.2.3", "007", "1_"})
    EXPECT_EQ(syntaxErrorOf(std::string("x = ") + bad), "Sintaks error: bilangan tidak valid \"" + std::string(bad) + "\" (baris 1).")
        << bad;
}

// Syntax errors that are the learner's: each names its line.
TEST(PyParser, SyntaxErrorsNameTheirLine) {
  struct Case {
    const char* source;
    const char* message;
  };
  const Case cases[] = {
      {"x = 1\nfinally:\n    pass", "Sintaks error: \"finally\" tanpa \"try\" sebelumnya (baris 2)."},
      {"x = 1\nelse:\n    pass", "Sintaks error: \"else\" tanpa \"if\", \"for\", \"while\" atau \"try\" sebelumnya (baris 2)."},
      {"try:\n    pass\nexcept E, e:\n    pass", "Sintaks error: diharapkan \":\" (baris 3)."},
      {"print x", "Sintaks error: print memerlukan tanda kurung, misalnya print(\"Halo\") (baris 1)."},
      {"[a, 1] = 1, 2", "Sintaks error: target assignment tidak valid (baris 1)."},
      {"f() += 1", "Sintaks error: target augmented assignment tidak valid (baris 1)."},
      {"def f(a=1, b):\n    pass", "Sintaks error: parameter \"b\" tanpa nilai bawaan setelah parameter bernilai bawaan (baris 1)."},
      {"for x in y\n    pass", "Sintaks error: diharapkan \":\" (baris 1)."},
      {"for x y:\n    pass", "Sintaks error: diharapkan \"in\" pada for (baris 1)."},
      {"print(x) print(y)", "Sintaks error: token tak terduga \"print\" (baris 1)."},
      {"s[]", "Sintaks error: token tak terduga \"]\" (baris 1)."},
      {"f(a=1, 2)", "Sintaks error: argumen posisi setelah argumen kata kunci (baris 1)."},
      {"x = (1\nprint(x)", "Sintaks error: diharapkan \")\" (baris 1)."},
      {"x = 1\ny = 2 +", "Sintaks error: ekspresi tidak lengkap (baris 2)."},
      {"x = 1\nprint(f'{x:}}')", "Sintaks error: ekspresi f-string tidak valid (baris 2)."},
      // The first error in the text wins, an indentation error included.
      {"x = (\n  y = 1", "Sintaks error: ekspresi tidak lengkap (baris 1)."},
      {"if x:\n    a = 1\n   b = 2\nc = $", "Sintaks error: indentasi tidak cocok dengan tingkat blok mana pun di luarnya (baris 3)."},
  };
  for (const Case& c : cases) EXPECT_EQ(syntaxErrorOf(c.source), c.message) << c.source;
}

// Python outside the subset is refused as such, with its line, before the
// parser could call it a typo; further forms are in the shared table of
// tests/python/py_cpython_cases.h.
TEST(PyParser, FormsOutsideTheSubset) {
  // Here only the start of the message and its line are pinned, so the wording between them can
  // change without touching the table.
  struct Case {
    const char* source;
    const char* what;
    int line;
  };
  // Where a row holds two refused forms, the first in the text is expected: "~" before ">>", the u
  // prefix before 3J. A bracket closed on a later line is a refused form, while one that is never
  // closed is a syntax error in the table above.
  const Case cases[] = {
      {"def f():\n    x = 1\n    def g():\n        nonlocal x", "Pernyataan \"nonlocal\"", 4},
      {"x = 1\nif x: y = 2", "Pernyataan di baris yang sama setelah \":\"", 2},
      {"def f(a: int):\n    pass", "Anotasi tipe (\"nama: tipe\")", 1},
      {"def f(*, a):\n    pass", "Parameter khusus kata kunci (\"*\" tanpa nama)", 1},
      {"def f(a, /):\n    pass", "Parameter khusus posisi (\"/\")", 1},
      {"class A(B, C):\n    pass", "Pewarisan dari beberapa class", 1},
      {"class A(m.B):\n    pass", "Class dasar dari modul (\"m.…\")", 1},
      {"import os.path", "Import modul bertitik (\"os.…\")", 1},
      {"from . import x", "Import relatif (\"from . import ...\")", 1},
      {"print(f'{x is None}')", "Operator \"is\"", 1},
      {"print(~x, a >> 1)", "Operator \"~\"", 1},
      {"x = {**a}", "Pembongkaran berbintang (\"**nama\")", 1},
      {"f = lambda *a: a", "Lambda dengan parameter berbintang", 1},
      {"for p.x in y:\n    pass", "Target perulangan selain nama variabel", 1},
      {"raise E from None", "\"raise ... from ...\"", 1},
      {"async def f():\n    await g()", "Pemrograman asinkron (\"async\")", 1},
      {"x = {\n  'a': 1}", "Kurung yang berlanjut ke baris berikutnya", 1},
      {"print(u'x', 3J)", "String berawalan \"u\" (u'...')", 1},
  };
  for (const Case& c : cases) {
    const std::string message = syntaxErrorOf(c.source);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the message has to open with the name of the form.
    EXPECT_EQ(message.rfind(std::string(c.what) + " belum didukung di subset pembelajaran", 0), 0u) << c.source << "\n" << message;
    EXPECT_NE(message.find("(baris " + std::to_string(c.line) + ")."), std::string::npos) << c.source << "\n" << message;
  }
}

// What the subset accepts beyond plain statements.
TEST(PyParser, AcceptedForms) {
  // Only the absence of an error is checked, not the tree that results. The empty source and one
  // with nothing but comments count as valid programs.
  const char* accepted[] = {
      "",
      "# hanya komentar\n\n",
      "if x:\n\n    # komentar di kolom mana pun\n  # juga\n    y = 1\n",
      "a, b = 1, 2\n(a, b) = 1, 2\nx = 1,\nself.x, d['k'] = 1, 2\n(a, b), [c, d] = p, q",
      "class A():\n    pass\nclass B(A,):\n    pass\ndef f(a, b,):\n    return a,\nf(1, 2,)\nprint(x),",
      "from m import (a, b as c,)\nfor i in 1, 2:\n    pass",
      "total = 1 + \\\n    2\nteks = \"\"\"baris\n(dalam kurung\"\"\"",
      "try:\n    pass\nexcept (A, B) as e:\n    pass\nexcept C:\n    pass\nelse:\n    pass\nfinally:\n    pass",
      "for i in r:\n    break\nelse:\n    pass\nwhile x:\n    continue\nelse:\n    pass",
      "from m import a as b, c\nfrom m import *\nfrom m\nimport a, b as c",
      "def f(a, b=2, *args, **kw):\n    return a, b",
      "print('a' 'b' f'{c}', {1, 2,}, {'k': 1,}, (1, 2,), ())",
      "raise\nraise ValueError('x')",
  };
  for (const char* src : accepted) EXPECT_EQ(syntaxErrorOf(src), "(no error)") << src;
}

}  // namespace
