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

std::vector<std::string> texts(const LogicalLine& line) {
  std::vector<std::string> out;
  for (const auto& t : line.tokens) out.push_back(t.text);
  return out;
}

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
  EXPECT_EQ(lines[1].indent, 1);  // a tab counts one, like a space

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
  EXPECT_EQ(lines[1].tokens[2].text, "satu  \n# dua\ntiga");
  EXPECT_EQ(lines[2].lineNo, 6);
}

TEST(PyTokens, TokensAsPythonReadsThem) {
  auto one = [](const std::string& src) { return texts(buildLines(src).at(0)); };
  EXPECT_EQ(one("n //= 2 == x <= <<a"), (std::vector<std::string>{"n", "//=", "2", "==", "x", "<=", "<<", "a"}));
  EXPECT_EQ(one("1.5e-3 2E+10 1e5 0x1F 1_000 3.14 .5 5."),
            (std::vector<std::string>{"1.5e-3", "2E+10", "1e5", "0x1F", "1_000", "3.14", ".5", "5."}));
  const auto strings = buildLines(R"(s = 'it\'s' "\d\x41\u00e9\t|" f'{a} {b}' rf'x')").at(0).tokens;
  EXPECT_EQ(strings[2].text, "it's");
  EXPECT_EQ(strings[3].text, "\\dA\xC3\xA9\t|");  // an unknown escape keeps its backslash
  EXPECT_EQ(strings[4].kind, TokKind::fstr);
  EXPECT_EQ(strings[4].text, "{a} {b}");
  EXPECT_EQ(strings[5].kind, TokKind::name);  // only f is a prefix here
}

TEST(PyTokens, MalformedLiteralsAreSyntaxErrors) {
  EXPECT_EQ(syntaxErrorOf("x = 'abc"), "Sintaks error: string tidak ditutup (baris 1).");
  EXPECT_EQ(syntaxErrorOf("\nx = 'abc\\"), "Sintaks error: string tidak ditutup (baris 2).");
  // An unclosed triple-quoted string no longer swallows the rest silently.
  EXPECT_EQ(syntaxErrorOf("print(1)\ns = \"\"\"awal\nprint(2)"), "Sintaks error: string tidak ditutup (baris 2).");
  for (const char* bad : {"12ab", "1__0", "0x", "1.2.3", "007", "1_"})
    EXPECT_EQ(syntaxErrorOf(std::string("x = ") + bad), "Sintaks error: bilangan tidak valid \"" + std::string(bad) + "\" (baris 1).")
        << bad;
}

// Python that lies outside the subset is refused with a clear message and
// the line of the statement.
TEST(PyParser, FormsOutsideTheSubset) {
  struct Case {
    const char* source;
    const char* message;
  };
  const Case cases[] = {
      {"if x: y", "Sintaks error: token tak terduga \"y\" (baris 1)."},
      {"def f(): return 1", "Sintaks error: token tak terduga \"return\" (baris 1)."},
      {"x = 1\nfinally:\n    pass", "Sintaks error: token tak terduga \":\" (baris 2)."},
      {"try:\n    pass\nexcept E, e:\n    pass", "Sintaks error: diharapkan \":\" (baris 3)."},
      {"nonlocal x", "Sintaks error: token tak terduga \"x\" (baris 1)."},
      {"del x", "Sintaks error: token tak terduga \"x\" (baris 1)."},
      {"assert x", "Sintaks error: token tak terduga \"x\" (baris 1)."},
      {"with a as b:\n    pass", "Sintaks error: token tak terduga \"a\" (baris 1)."},
      {"print \"x\"", "Sintaks error: token tak terduga \"x\" (baris 1)."},
      {"x: int = 1", "Sintaks error: token tak terduga \":\" (baris 1)."},
      {"a = b = 1", "Sintaks error: token tak terduga \"=\" (baris 1)."},
      {"x **= 2", "Sintaks error: token tak terduga \"=\" (baris 1)."},
      {"[a, b] = 1, 2", "Sintaks error: target assignment tidak valid (baris 1)."},
      {"s[1:2] = t", "Sintaks error: target assignment tidak valid (baris 1)."},
      {"f() += 1", "Sintaks error: target augmented assignment tidak valid (baris 1)."},
      {"def f(a: int):\n    pass", "Sintaks error: diharapkan \")\" (baris 1)."},
      {"def f() -> int:\n    pass", "Sintaks error: diharapkan \":\" (baris 1)."},
      {"def f(a,):\n    pass", "Sintaks error: parameter tidak valid (baris 1)."},
      {"def f(*, a):\n    pass", "Sintaks error: diharapkan nama (baris 1)."},
      {"class A():\n    pass", "Sintaks error: diharapkan nama (baris 1)."},
      {"class A(B, C):\n    pass", "Sintaks error: diharapkan \")\" (baris 1)."},
      {"import os.path", "Sintaks error: token tak terduga \".\" (baris 1)."},
      {"from m import (a, b)", "Sintaks error: diharapkan nama (baris 1)."},
      {"@dekor\ndef f():\n    pass", "Sintaks error: token tak terduga \"@\" (baris 1)."},
      {"x = [1,\n     2]", "Sintaks error: ekspresi tidak lengkap."},
      {"print(x) print(y)", "Sintaks error: token tak terduga \"print\" (baris 1)."},
      {"a is b", "Sintaks error: token tak terduga \"is\" (baris 1)."},
      {"print([1, 2,])", "Sintaks error: token tak terduga \"]\" (baris 1)."},
      {"f(a,)", "Sintaks error: token tak terduga \")\" (baris 1)."},
      {"s[]", "Sintaks error: token tak terduga \"]\" (baris 1)."},
      {"lambda a=1: a", "Sintaks error: diharapkan \":\" (baris 1)."},
      {"f(a=1, 2)", "Sintaks error: argumen posisi setelah argumen kata kunci (baris 1)."},
      {"def f(a=1, b):\n    pass", "Sintaks error: parameter \"b\" tanpa nilai bawaan setelah parameter bernilai bawaan (baris 1)."},
      {"for x in y\n    pass", "Sintaks error: diharapkan \":\" (baris 1)."},
      {"for x y:\n    pass", "Sintaks error: diharapkan \"in\" pada for (baris 1)."},
  };
  for (const Case& c : cases) EXPECT_EQ(syntaxErrorOf(c.source), c.message) << c.source;
}

// What the subset accepts beyond plain statements.
TEST(PyParser, AcceptedForms) {
  const char* accepted[] = {
      "",
      "# hanya komentar\n\n",
      "while True:",                                    // a header at the end: empty block
      "elif x:\n    pass",                             // an elif opens like an if
      "a, b = 1, 2\n(a, b) = 1, 2\nx = 1,\nself.x, d['k'] = 1, 2",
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
