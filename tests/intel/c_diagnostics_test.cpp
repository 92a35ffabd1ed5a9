/*
 * Pins the exact findings the C and C++ diagnostics give for small programs, and their silence on
 * valid ones. Most tests hand a source text to diagnose, which runs the whole analysis and
 * flattens the findings into strings, so one comparison covers severity, marked text, message,
 * offered fixes and order. Two tests tokenize the text themselves and call the type passes
 * directly, and the suggestion test works on bare lists of names. Messages are compared word for
 * word in Indonesian, so new wording in the analyser has to be repeated here.
 */
#include <gtest/gtest.h>

#include "intel_test_util.h"
#include "services/intel/c_diagnostics.h"

using namespace intel_test;

namespace {

// Each string holds the severity, the marked text in backticks, the message and then the fixes in
// square brackets; a finding without a fix ends with its message. An empty list means that nothing
// was found.
QStringList diagnose(const QString& source) { return describeAll(CDiagnostics::analyze(source), source); }

// Begins with the quote that closes the name: unknown("zzqq") puts "Nama '" and the name in front
// and so gives "Nama 'zzqq' tidak dikenal" with the rest of the advice.
const QString kUnknown = QStringLiteral("' tidak dikenal — periksa ejaannya atau deklarasikan lebih dulu.");
QString unknown(const QString& name) { return QStringLiteral("Nama '") + name + kUnknown; }
QString unused(const QString& name) {
  return QStringLiteral("Nilai variabel '") + name + QStringLiteral("' tidak pernah dipakai — hapus atau gunakan.");
}
// Names no token, so only the marked text tells which line end a finding is about.
const QString kSemicolon = QStringLiteral("Kemungkinan kurang tanda titik koma (;) di akhir baris ini.");

}  // namespace

// Expected lists follow the order of the marked texts in the source, as in `foo(a];`, where foo, a
// and the bracket come one after the other. An assignment counts as a use: in the third program c
// is only written to and brings no warning. Of counter, total and _tmp only total is reported,
// because the first is global and the last starts with an underscore.
TEST(CDiagnostics, TeachingFindingsWithTheirRangesAndFixes) {
  const struct {
    const char* source;
    // "rename 5;" replaces the token 5 by `5;`, which is how the missing semicolon gets added.
    // Between equally close names the earlier one is offered: totel is one edit away from total (e
    // becomes a) and from totl (e dropped), and total is declared first.
    QStringList expected;
  } cases[] = {
      {"int main() {\n  int x = 5\n}\n",
       {"warning `x` " + unused("x"), "warning `5` " + kSemicolon + " [rename 5;]"}},
      {"int main() {\n  printf(\"hi\")\n}\n", {}},  // a line ending in ")" is never reported
      {"int main() {\n  int a = 1, b, c;\n  if (a) { b = 1; }\n  c = 2\n}\n", {}},  // the last brace before it is a "}"
      {"int main() {\n  prinft(\"x\");\n}\n", {"error `prinft` " + unknown("prinft") + " [rename printf]"}},
      {"int main() {\n  Printf(\"x\");\n}\n", {"error `Printf` " + unknown("Printf") + " [rename printf]"}},
      {"int main() {\n  zzqq();\n}\n", {"error `zzqq` " + unknown("zzqq")}},
      {"int total = 1;\nint main() {\n  int totl = 0;\n  return totl + totel;\n}\n",
       {"error `totel` " + unknown("totel") + " [rename total]"}},
      {"int counter;\nint main() {\n  int total = 0;\n  int _tmp = 0;\n}\n", {"warning `total` " + unused("total")}},
      {")", {"error `)` Penutup ')' tanpa pembuka. [removeRange]"}},
      {"int main() {\n  foo(a];\n}\n",
       {"error `foo` " + unknown("foo") + " [rename feof]", "error `a` " + unknown("a") + " [rename abs]",
        "error `]` Kurung tidak seimbang: '(' dibuka tapi ditutup dengan ']'. [rename )]"}},
      {"int main() {", {"error `{` '{' tidak ditutup."}},
      {"[{(", {"error `[` '[' tidak ditutup.", "error `{` '{' tidak ditutup.", "error `(` '(' tidak ditutup."}},
      // Brackets inside literals and comments are no tokens.
      {"int main() {\n  puts(\")\"); /* } */ putchar('(');\n}\n", {}},
  };
  // Whole lists are compared, so a surplus finding fails a case just as a missing one does. The
  // source is printed because all the cases share this line.
  for (const auto& c : cases) EXPECT_EQ(diagnose(QString::fromUtf8(c.source)), c.expected) << c.source;
}

TEST(CDiagnostics, SeveralFindingsAtOneOffsetAllStay) {
  // The missing ";" and the unknown name fall on the same token; they keep
  // the order their passes ran in.
  const QString source = QStringLiteral("int main() {\n  int y = 1;\n  y = qq\n}\n");
  // Both fixes act on the same token: one turns qq into `qq;`, the other into y. Getting from qq
  // to y takes two edits, one letter replaced and one dropped, which is still close enough to be
  // offered.
  EXPECT_EQ(diagnose(source),
            (QStringList{"warning `qq` " + kSemicolon + " [rename qq;]", "error `qq` " + unknown("qq") + " [rename y]"}));
}

// A literal is judged against the type of the variable, the function or the parameter that
// receives it. A decimal cut down to an integer is a warning, as the language allows it; a kind
// that does not fit is an error. The sign of `-2.5` lies outside the marked text, `long` is called
// int in the message, and in `2.5 * x` the leading literal alone is marked.
TEST(CDiagnostics, LiteralInitialisersReturnsAndArguments) {
  const struct {
    const char* source;
    // Brace lists passed to a container are checked by element, counted from 1. In `v({1, 2.5})`
    // the second element is cut to int, while -3 in the next call is one whole element that fits.
    // In the map call "b" fails as the first value and 1 as the second key, while "a" and 2 fit.
    // NULL is accepted for an int parameter, nullptr is not.
    QStringList expected;
  } cases[] = {
      {"int n = 2.5;", {"warning `2.5` Nilai '2.5' (desimal) akan dipotong saat ditugaskan ke 'n' bertipe 'int'."}},
      {"int k = -2.5;", {"warning `2.5` Nilai '2.5' (desimal) akan dipotong saat ditugaskan ke 'k' bertipe 'int'."}},
      {"long m = 1e+5;", {"warning `1e+5` Nilai '1e+5' (desimal) akan dipotong saat ditugaskan ke 'm' bertipe 'int'."}},
      {"double d = 3; float f = 1.5f; unsigned char u = 'a'; bool b = true; long double ld = 2;", {}},
      {"char c = \"a\";", {"error `\"a\"` Nilai bertipe 'string' tidak bisa ditugaskan ke variabel bertipe 'char'."}},
      {"char *s = \"a\"; char t[] = \"a\"; const char *u = \"b\";", {}},
      {"int x = \"no\";", {"error `\"no\"` Nilai bertipe 'string' tidak bisa ditugaskan ke variabel bertipe 'int'."}},
      {"int f() { return 1.5; }",
       {"warning `1.5` Fungsi 'f' mengembalikan '1.5' (desimal) tetapi tipe kembaliannya 'int' — nilai akan terpotong."}},
      {"int f(int x) { return 2.5 * x; }",
       {"warning `2.5` Fungsi 'f' mengembalikan '2.5' (desimal) tetapi tipe kembaliannya 'int' — nilai akan terpotong."}},
      {"int g() { return \"s\"; }",
       {"error `\"s\"` Fungsi 'g' mengembalikan nilai bertipe 'string' tetapi tipe kembaliannya 'int'."}},
      {"void g() { return; } char *h() { return \"ok\"; } double r() { return 1; }", {}},
      {"void f(int n) { }\nint main() { f(2.5); f(\"x\"); f(nullptr); f(NULL); f({1}); f(-1.5); }",
       {"warning `2.5` Argumen ke-1 (desimal) akan dipotong saat diteruskan ke parameter 'n' bertipe 'int'.",
        "error `\"x\"` Argumen ke-1 bertipe 'string' tidak cocok dengan parameter 'n' bertipe 'int'.",
        "error `nullptr` Argumen ke-1 bertipe 'nullptr' tidak cocok dengan parameter 'n' bertipe 'int'.",
        "error `{` Argumen ke-1 bertipe 'init-list' tidak cocok dengan parameter 'n' bertipe 'int'.",
        "warning `1.5` Argumen ke-1 (desimal) akan dipotong saat diteruskan ke parameter 'n' bertipe 'int'."}},
      {"void v(std::vector<int> xs) { }\nint main() { v({1, 2.5}); v({-3, 4}); }",
       {"warning `2.5` Elemen ke-2 dari Argumen ke-1 (desimal) akan dipotong saat diteruskan ke tipe elemen 'int'."}},
      {"void m(std::map<std::string, int> t) { }\nint main() { m({{\"a\", \"b\"}, {1, 2}}); }",
       {"error `\"b\"` Nilai ke-1 dari Argumen ke-1 bertipe 'string' tidak cocok dengan tipe nilai 'int'.",
        "error `1` Kunci ke-2 dari Argumen ke-1 bertipe 'int' tidak cocok dengan tipe kunci 'std::string'."}},
      {"void s(std::string a, char *b) { }\nint main() { s(5, \"ok\"); }",
       {"error `5` Argumen ke-1 bertipe 'int' tidak cocok dengan parameter 'a' bertipe 'std::string'."}},
      {"void q(int *p) { }\nvoid w(void) { }\nint main() { q(nullptr); w(2.5); }", {}},
      // Declared inside a body as well: never checked.
      {"void f(int n) { }\nint main() { void f(int n); f(2.5); }", {}},
      // Surplus arguments are not reported.
      {"void f(int n) { }\nint main() { f(1, \"x\"); }", {}},
  };
  for (const auto& c : cases) {
    const QString source = QString::fromUtf8(c.source);
    const QList<CTok> tokens = cTokenize(source);
    // Calling the passes straight on the tokens keeps the other checks out, so a snippet needs no
    // main and an expected list holds type findings only.
    QList<DartDiagnostic> found = CDiagnostics::literalTypeMismatches(tokens);
    found += CDiagnostics::functionReturnMismatches(tokens);
    found += CDiagnostics::callArgTypeMismatches(tokens);
    // Takes the very text that was tokenized, because the marked text of a finding is quoted from
    // it.
    EXPECT_EQ(describeAll(found, source), c.expected) << c.source;
  }
}

// Three bodies in a row with different types show that a return is judged by its own function: 1
// suits int a, 1.5 suits double b, and 2.5 in int c is cut. If the type of a were carried on into
// b, its 1.5 would bring a second warning.
TEST(CDiagnostics, ReturnsBelongToTheInnermostBody) {
  const QString source = QStringLiteral("int a() { return 1; }\n"
                                        "double b() { return 1.5; }\n"
                                        "int c() { return 2.5; }\n");
  EXPECT_EQ(describeAll(CDiagnostics::functionReturnMismatches(cTokenize(source)), source),
            (QStringList{"warning `2.5` Fungsi 'c' mengembalikan '2.5' (desimal) tetapi tipe kembaliannya 'int' — nilai akan "
                         "terpotong."}));
}

// Lines that go on after their last token, enum bodies and initializer
// lists end without ";" in valid programs.
TEST(CDiagnostics, MissingSemicolonOnlyWhereAStatementEnds) {
  // The second program ends a line in 1 and goes on with `+ 2`, so no semicolon is due, whereas
  // `int x = 5` right before a closing brace is reported in the first test. BIRU and the last 2 of
  // the array stand before a closing brace too, but that brace ends a list and not a block.
  const char* valid[] = {
      "int main() {\n  cout << \"a\"\n       << endl;\n}\n",
      "int main() {\n  int x = 1\n    + 2;\n  return x;\n}\n",
      "int main() {\n  printf(\"%s\", \"a\"\n         \"b\");\n}\n",
      "int main() {\n  enum Warna {\n    MERAH,\n    BIRU\n  };\n  return MERAH + BIRU;\n}\n",
      "int main() {\n  int a[3] = {\n    1,\n    2\n  };\n  return a[0];\n}\n",
      "int main() {\n#define N 3\n  return N;\n}\n",
      "class A\n{\n  int v;\npublic:\n  int get() { return v; }\n};\n",
  };
  // The whole analysis runs here, so the snippets have to be quiet in the other checks as well;
  // that is why their local variables are used again after the declaration.
  for (const char* source : valid) EXPECT_EQ(diagnose(QString::fromUtf8(source)), QStringList()) << source;
}

// The names ordinary C and C++ programs declare and use are all known.
TEST(CDiagnostics, NoFalseFindingsOnUsualDeclarations) {
  // The parameter v of newNode is never read and still no warning is expected: the check for
  // unused values leaves parameters alone. P and Q both have a member x, which must not count as a
  // clash.
  const char* valid[] = {
      "#include <stdio.h>\nint main() {\n  int a, b;\n  int *p, *q;\n  a = 1; b = 2; p = &a; q = &b;\n"
      "  printf(\"%d\", *p + *q);\n  return 0;\n}\n",
      "enum Color { RED, GREEN };\nint main() {\n  enum Color c = GREEN;\n  return c == RED;\n}\n",
      "#include <string>\n#include <vector>\nusing namespace std;\nint main() {\n  string nama;\n  vector<int> v;\n"
      "  auto n = v.size();\n  cin >> nama;\n  cout << nama.length() << n << endl;\n  return 0;\n}\n",
      "#include <stdio.h>\nint main() {\n  FILE *fp = stdout;\n  fprintf(fp, \"x\");\n  return 0;\n}\n",
      "struct Node { int val; struct Node *next; };\nstruct Node *newNode(int v) {\n  struct Node *n = 0;\n"
      "  return n;\n}\nint main() {\n  struct Node *h = newNode(1);\n  h->next = 0;\n  return h->val;\n}\n",
      "class Box {\npublic:\n  Box(int w) : width(w) {}\n  int area() { return width * width; }\nprivate:\n  int width;\n};\n"
      "int main() {\n  Box b(3);\n  return b.area();\n}\n",
      "#include <iostream>\n#include <iomanip>\nint main() {\n  double x = 1.5;\n"
      "  std::cout << std::fixed << std::setprecision(2) << x << std::endl;\n  return 0;\n}\n",
      "struct P { int x; };\nstruct Q { int x; };\nint main() {\n  struct P p;\n  struct Q q;\n"
      "  p.x = 1;\n  q.x = 2;\n  return p.x + q.x;\n}\n",
  };
  for (const char* source : valid) EXPECT_EQ(diagnose(QString::fromUtf8(source)), QStringList()) << source;
}

// Less usual constructs of valid programs, each once: no finding, and a real
// unknown name right after the construct is still found (the scan resumes
// where the construct ends).
TEST(CDiagnostics, LessUsualConstructsGiveNoFalseFindings) {
  // A construct read wrongly here shows up as findings in what follows. Without the continued
  // comment, `masih komentar { juga ini }` would be code full of unknown names. In the second raw
  // string, the quote would end an ordinary literal early and leave the `{` open. The jump to done
  // stands above its label, so a label must be known before the place where it is set.
  const char* valid[] = {
      // A line comment continued by a backslash.
      "int main() {\n  int x = 3; // satu \\\n  masih komentar { juga ini }\n  return x;\n}\n",
      // Raw strings, with a delimiter, a prefix and several lines.
      "#include <string>\nint main() {\n  std::string a = R\"(C:\\path { })\";\n  auto b = LR\"x(w\"{ )x\";\n"
      "  const char *c = R\"(satu\ndua \"kutip\")\";\n  return a.size() + (b != 0) + (c != 0);\n}\n",
      // Structured bindings, declared and in a range for.
      "#include <map>\n#include <string>\nint main() {\n  std::map<std::string, int> m{{\"a\", 1}};\n  int t = 0;\n"
      "  for (const auto &[key, value] : m) t += value + key.size();\n  auto [p, q] = std::make_pair(1, 2);\n"
      "  return t + p + q;\n}\n",
      // The program's own template types with arguments, value template
      // parameters, a parameter pack and an operator's parameters.
      "template <int R, int C> struct M { int v[R][C]; };\ntemplate <int K>\nstruct W {\n"
      "  int operator*(const W &o) const { int out = K; return out + o.get(); }\n  int get() const { return K; }\n};\n"
      "template <class... Ts> struct all : Ts... { using Ts::operator()...; };\n"
      "int main() {\n  M<2, 3> a;\n  W<4> w;\n  return a.v[0][0] + (w * w);\n}\n",
      // A function pointer declared in a statement.
      "int add(int a, int b) { return a + b; }\nint main() {\n  int (*pick)(int, int) = add;\n  return pick(1, 2);\n}\n",
      // A goto and its label, the label after and before the jump.
      "int main() {\n  int n = 0;\nagain:\n  n++;\n  if (n < 3) goto again;\n  goto done;\ndone:\n  return n;\n}\n",
      // A variable named like a library type.
      "struct Node { struct Node *next; };\nstruct Node *push(struct Node *l) { return l; }\nint main() {\n"
      "  struct Node *list = 0;\n  list = push(list);\n  return list != 0 && list->next == 0;\n}\n",
  };
  for (const char* source : valid) EXPECT_EQ(diagnose(QString::fromUtf8(source)), QStringList()) << source;
  // Where the construct ends decides the result. The raw string closes at `)x"` and not at the
  // earlier `)"`, because its delimiter is x. In the second program dua still belongs to the
  // comment; read as code, it would be a second unknown name.
  const struct {
    const char* source;
    const char* name;
  } resumed[] = {
      {"int main() {\n  const char *s = R\"x(a)\" )x\";\n  return s[0] + zzqq;\n}\n", "zzqq"},
      {"int main() {\n  // satu \\\n  dua\n  return zzqq;\n}\n", "zzqq"},
      {"int main() {\nawal:\n  goto awal;\n  return zzqq;\n}\n", "zzqq"},
  };
  for (const auto& c : resumed) {
    const QStringList found = diagnose(QString::fromUtf8(c.source));
    // A failed ASSERT leaves the test at once, so found[0] below is read only when there is
    // exactly one finding.
    ASSERT_EQ(found.size(), 1) << c.source << found.join('\n').toStdString();
    // Searches for the message inside the string, which leaves the severity and any offered fix
    // open.
    EXPECT_TRUE(found[0].contains(unknown(QString::fromUtf8(c.name)))) << found[0].toStdString();
  }
}

TEST(CDiagnostics, SuggestionsPreferCaseThenTheClosestEarliestName) {
  // The order matters: total and Total both match TOTAL once case is ignored, and the earlier one
  // is returned.
  const QStringList candidates{"total", "Total", "hitung", "printf"};
  EXPECT_EQ(CDiagnostics::suggest(candidates, "TOTAL"), QStringLiteral("total"));
  EXPECT_EQ(CDiagnostics::suggest(candidates, "Total"), QStringLiteral("Total"));  // the exact one first
  // Two swapped neighbours cost two edits, so a distance of two is still accepted for a word of
  // this length.
  EXPECT_EQ(CDiagnostics::suggest(candidates, "hitnug"), QStringLiteral("hitung"));
  // One added letter leads to total, while Total would need its capital changed as well and so is
  // two edits away.
  EXPECT_EQ(CDiagnostics::suggest(candidates, "tota"), QStringLiteral("total"));
  // Shares no letter with any candidate. The result is then an empty optional rather than a
  // far-fetched name.
  EXPECT_FALSE(CDiagnostics::suggest(candidates, "zzzzz").has_value());
  // Two candidates at the same distance: the earlier wins.
  EXPECT_EQ(CDiagnostics::suggest({"ab", "ac"}, "aa"), QStringLiteral("ab"));
}
