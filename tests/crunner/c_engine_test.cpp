// The C/C++ interpreter in-process: the runner's documented examples, the
// arithmetic and scoping rules gcc follows, the Indonesian error lines and the
// limits that stop runaway programs.

#include <gtest/gtest.h>

#include <string>

#include "services/runners/c/c_engine.h"

using cinterp::runCProgram;

namespace {

std::string runC(const std::string& src, const std::string& in = {}) { return runCProgram(src, in, false).text.toStdString(); }
std::string runCpp(const std::string& src, const std::string& in = {}) { return runCProgram(src, in, true).text.toStdString(); }

const std::string kErr = "[Quorvane C Runner v1] Error: ";
const std::string kErrCpp = "[Quorvane C++ Runner v1] Error: ";

TEST(CEngineExamples, PrintfFormatsFollowC) {
  const std::string src =
      "#include <stdio.h>\n"
      "int main() {\n"
      "    printf(\"[%5d][%-5d|][%05d]\\n\", 42, 42, 42);\n"
      "    printf(\"%.2f %f %.0f %e %g\\n\", 3.14159, 2, 2.5, 12345.678, 100.0);\n"
      "    printf(\"%c %x %X %o\\n\", 65, 255, 255, 8);\n"
      "    printf(\"%d %d\\n\", 7);\n"
      "    return 0;\n"
      "}\n";
  // As glibc prints them: zero padding, round-half-even, two exponent digits.
  // A conversion without an argument is copied as written.
  EXPECT_EQ(runC(src), "[   42][42   |][00042]\n3.14 2.000000 2 1.234568e+04 100\nA ff FF 10\n7 %d\n");
}

TEST(CEngineExamples, ScanfSumAndEndOfInput) {
  const std::string src =
      "#include <stdio.h>\n"
      "int main() {\n"
      "    int n;\n    int x;\n    int sum = 0;\n"
      "    printf(\"Masukkan n: \");\n"
      "    scanf(\"%d\", &n);\n"
      "    for (int i = 0; i < n; i++) {\n        scanf(\"%d\", &x);\n        sum += x;\n    }\n"
      "    printf(\"%d\\n\", sum);\n    return 0;\n}\n";
  EXPECT_EQ(runC(src, "3\n1 2 3"), "Masukkan n: 6\n");
  const EngineResult r = runCProgram(src, "3\n1 2", false);
  EXPECT_EQ(r.text, QStringLiteral("Masukkan n: 5\n\n__QRV_STDIN_EOF__:"));
  EXPECT_EQ(r.status, EngineStatus::needsInput);
  // The learner answered "end of input": no marker, the program just ends.
  EngineOptions closed;
  closed.stdinClosed = true;
  EXPECT_EQ(runCProgram(src, "3\n1 2", false, closed).text, QStringLiteral("Masukkan n: 5\n"));
}

TEST(CEngineExamples, ArithmeticAsGccComputesIt) {
  EXPECT_EQ(runC("int main(){ char c = 'a'; c++; printf(\"%c %d\\n\", c, 'a' + 1);"
                 " printf(\"%d %d %d %d\\n\", 7 / 2, -7 / 2, -7 % 3, 7 % -3); return 0; }"),
            "b 98\n3 -3 -1 1\n");
}

// Changed: the error line no longer replaces what the program printed; the
// output stays, and the error line follows on a line of its own.
TEST(CEngineExamples, ErrorLineFollowsEarlierOutput) {
  EXPECT_EQ(runC("#include <stdio.h>\nint main() {\n  printf(\"halo\\n\");\n  int a = 5 / 0;\n  return 0;\n}"),
            "halo\n" + kErr + "Pembagian dengan nol (division by zero).");
  // Output without its line break gets one before the error line.
  const EngineResult r = runCProgram("int main(){ printf(\"langkah 1\"); int a[2]; a[2] = 0; }", "", false);
  EXPECT_EQ(r.status, EngineStatus::error);
  EXPECT_EQ(r.text.toStdString(), "langkah 1\n" + kErr + "Indeks array 2 di luar jangkauan (panjang 2).");
  EXPECT_EQ(r.output, QStringLiteral("langkah 1"));
  EXPECT_EQ(r.message, QStringLiteral("Indeks array 2 di luar jangkauan (panjang 2)."));
  // After the input ran out: output, error line, then the marker.
  EXPECT_EQ(runCpp("#include <iostream>\nint main(){ int x = 0; std::cout << \"x?\" << std::endl; std::cin >> x;"
                   " std::cout << 10 / x; }"),
            "x?\n" + kErrCpp + "Pembagian dengan nol (division by zero).\n__QRV_STDIN_EOF__:");
  // A compile error comes before any output.
  EXPECT_EQ(runC("int main(){ printf(\"a\"); y = 1; }"), kErr + "Variabel atau fungsi \"y\" tidak dikenal (baris 1).");
}

TEST(CEngineExamples, LimitsAndMissingMain) {
  EXPECT_EQ(runC("int f(int n) { return f(n + 1); }\nint main() { f(0); return 0; }"),
            kErr + "Rekursi terlalu dalam (kemungkinan rekursi tak berujung).");
  EXPECT_EQ(runC("int x = 5;"), kErr + "tidak ada fungsi main().");
  EXPECT_EQ(runC("int main();"), kErr + "tidak ada fungsi main().");
}

TEST(CEngineExamples, SyntaxErrorNamesItsLine) {
  EXPECT_EQ(runC("int main() {\n  ;\n}"), kErr + "Sintaks error: token tak terduga \";\" (baris 2).");
  EXPECT_EQ(runC("#include <stdio.h>\n\nint main() {\n  int x = 1\n  return 0;\n}"),
            kErr + "Sintaks error: diharapkan \";\" tapi ditemukan \"return\" (baris 5).");
  EXPECT_EQ(runC("int main() {\n  return\n"), kErr + "Sintaks error: ekspresi tidak lengkap.");
}

TEST(CEngineExamples, CppStreams) {
  const std::string src =
      "#include <iostream>\nusing namespace std;\nint main() {\n    int a;\n    int b;\n"
      "    cin >> a >> b;\n    cout << \"Jumlah: \" << a + b << endl;\n"
      "    cout << 7 / 2.0 << \" \" << 2.0 << endl;\n    return 0;\n}\n";
  EXPECT_EQ(runCpp(src, "3 4"), "Jumlah: 7\n3.5 2\n");
}

// ------------------------------------------------------------ rules gcc follows

TEST(CEngineRules, IntegerDivisionAndRemainderTruncate) {
  struct Case {
    const char* expr;
    const char* out;
  } cases[] = {{"-7 % 3", "-1"}, {"7 % -3", "1"}, {"-7 / 2", "-3"}, {"7 / -2", "-3"},
               {"2147483647 + 1", "-2147483648"}, {"(unsigned)0 - 1 > 0", "1"},
               {"-1 < 1u", "0"}, {"(char)200", "-56"}, {"1 << 31", "-2147483648"}, {"-16 >> 2", "-4"},
               {"7 / 2 * 2.0 == 6.0", "1"}, {"'a' + 1", "98"}, {"(int)3.99", "3"}, {"(int)-3.99", "-3"}};
  for (const Case& c : cases)
    EXPECT_EQ(runC(std::string("int main(){ printf(\"%d\", ") + c.expr + "); return 0; }"), c.out) << c.expr;
}

TEST(CEngineRules, StoresConvertToTheDeclaredType) {
  EXPECT_EQ(runCpp("#include <iostream>\nint main(){ int i = 7 / 2.0; double d = 7 / 2; float f = 0.1;"
                   " std::cout << i << ' ' << d << ' ' << (f == 0.1) << ' ' << (f == 0.1f) << std::endl; }"),
            "3 3 0 1\n");
  EXPECT_EQ(runC("int main(){ int x = 'A'; char c = 321; unsigned char u = -1; short s = 40000;"
                 " printf(\"%d %d %d %d\", x, c, u, s); }"),
            "65 65 255 -25536");
}

TEST(CEngineRules, LexicalScopes) {
  // A function sees its own locals and the globals, never its caller's.
  EXPECT_EQ(runC("int count = 0; void inc(){ count++; }\n"
                 "int main(){ int count = 5; inc(); inc(); printf(\"%d\", count); return 0; }"),
            "5");
  EXPECT_EQ(runC("int count = 0; void inc(){ count++; }\n"
                 "int main(){ inc(); inc(); printf(\"%d\", count); return 0; }"),
            "2");
  // A compound statement opens a scope.
  EXPECT_EQ(runC("int main(){ int x = 1; { int x = 2; printf(\"%d \", x); } printf(\"%d\", x); }"), "2 1");
  EXPECT_EQ(runC("int main(){ for (int i = 0; i < 3; i++) {} printf(\"%d\", i); }"),
            kErr + "Variabel atau fungsi \"i\" tidak dikenal (baris 1).");
  EXPECT_EQ(runC("void f(){ printf(\"%d\", y); }\nint main(){ int y = 3; f(); }"),
            kErr + "Variabel atau fungsi \"y\" tidak dikenal (baris 1).");
}

TEST(CEngineRules, ReferenceAndPointerParametersAlias) {
  EXPECT_EQ(runCpp("#include <iostream>\nusing namespace std;\n"
                   "void tukar(int &a, int &b){ int t = a; a = b; b = t; }\n"
                   "void naik(int x){ x++; }\n"
                   "int main(){ int x = 1, y = 2; tukar(x, y); naik(x); cout << x << y << endl; }"),
            "21\n");
  EXPECT_EQ(runC("void tukar(int *a, int *b){ int t = *a; *a = *b; *b = t; }\n"
                 "void isi(int *a, int n){ for (int i = 0; i < n; i++) a[i] = i; }\n"
                 "int main(){ int x = 1, y = 2; int v[3]; tukar(&x, &y); isi(v, 3); printf(\"%d%d%d\", x, y, v[2]); }"),
            "212");
  EXPECT_EQ(runC("int main(){ int x = 1; int *p = &x; p = p + 1; }"),
            kErr + "Aritmetika pointer belum didukung di subset pembelajaran (baris 1).");
  EXPECT_EQ(runCpp("void f(int &a){ a = 1; }\nint main(){ f(3); }"),
            kErrCpp + "Argumen ke-1 untuk \"f\" harus berupa variabel (baris 2).");
}

TEST(CEngineRules, ShortStringsAreStillStrings) {
  EXPECT_EQ(runCpp("#include <iostream>\n#include <string>\nusing namespace std;\n"
                   "int main(){ string s = \"\"; s += \"abc\"; string a = \"a\"; a = a + \"b\"; string c = \"x\";"
                   " c += 'y'; cout << s << ' ' << a << ' ' << c << ' ' << (a < \"b\") << endl; }"),
            "abc ab xy 1\n");
}

TEST(CEngineRules, UserFunctionsWinOverBuiltins) {
  EXPECT_EQ(runC("int max(int a, int b){ return a > b ? a : b; }\nint pow(int b, int e){ return 7; }\n"
                 "int main(){ printf(\"%d %d\", max(3, 9), pow(2, 3)); }"),
            "9 7");
}

TEST(CEngineRules, ExitEndsTheWholeProgram) {
  EXPECT_EQ(runC("#include <stdlib.h>\nvoid cek(int x){ if (x < 0) { printf(\"salah\\n\"); exit(1); } printf(\"ok\\n\"); }\n"
                 "int main(){ cek(1); cek(-1); cek(2); return 0; }"),
            "ok\nsalah\n");
}

TEST(CEngineRules, CinConvertsByElementType) {
  EXPECT_EQ(runCpp("#include <iostream>\nusing namespace std;\n"
                   "int main(){ int a[3]; double d[2]; char c[2]; for (int i = 0; i < 3; i++) cin >> a[i];"
                   " cin >> d[0] >> c[0]; cout << a[0] + a[1] + a[2] << ' ' << d[0] * 2 << ' ' << c[0] << endl; }",
                   "5 12 7 1.25 z"),
            "24 2.5 z\n");
}

TEST(CEngineRules, TypeWordsAreWholeWords) {
  EXPECT_EQ(runC("struct Belonging { long value; short size; };\n"
                 "int main(){ struct Belonging b; b.value = 5000000000; b.size = 3; printf(\"%lld %d\", b.value, b.size); }"),
            "5000000000 3");
}

TEST(CEngineRules, MethodsShareTheirObject) {
  EXPECT_EQ(runCpp("#include <iostream>\nusing namespace std;\n"
                   "class C { public: int a; int b; C(){ a = 0; b = 0; }"
                   " void inner(){ b = 5; } void outer(){ a = 1; inner(); a = a + b; } };\n"
                   "int main(){ C c; c.outer(); cout << c.a << ' ' << c.b << endl; }"),
            "6 5\n");
}

TEST(CEngineRules, InheritanceAndConstructors) {
  EXPECT_EQ(runCpp("#include <iostream>\n#include <string>\nusing namespace std;\n"
                   "class A { public: string n; int u; A() { n = \"?\"; u = 0; } A(string s, int x) : n(s), u(x) {}"
                   " void info() { cout << n << u << endl; } };\n"
                   "class B : public A { public: int k; B(string s) : A(s, 2) { k = 9; } void lapor() { info(); cout << k << endl; } };\n"
                   "class C : public A { public: C() { u = 5; } };\n"
                   "class D { public: int x; D(); int dua(); };\nD::D() { x = 21; }\nint D::dua() { return x * 2; }\n"
                   "int main(){ B b(\"b\"); b.lapor(); C c; c.info(); D d; cout << d.dua() << endl; }"),
            "b2\n9\n?5\n42\n");
  EXPECT_EQ(runCpp("class A { public: virtual int f() { return 1; } };\nint main(){}"),
            kErrCpp + "Sintaks error: fungsi virtual belum didukung (baris 1).");
}

TEST(CEngineRules, StructsCopyOnAssignment) {
  EXPECT_EQ(runC("struct P { int x; int y; };\nint main(){ struct P a = {1, 2}; struct P b = a; b.x = 9;"
                 " struct P c; c = a; c.y = 7; printf(\"%d %d %d %d\", a.x, a.y, b.x, c.y); }"),
            "1 2 9 7");
}

// Records of numbers live in flat storage; a record of an array, a reference
// to one and a pointer parameter name that storage, while a copy, a value
// parameter and a returned record are records of their own.
TEST(CEngineRules, FlatRecordsKeepValueAndReferenceMeaning) {
  const std::string p = "struct P { int x, y; };\n";
  const struct {
    bool cpp;
    std::string source, output;
  } cases[] = {
      {false, p + "int main(){ struct P a[3] = {{1, 2}, {3}}; struct P q = a[0]; q.x = 9; a[2] = a[0]; a[0].y = 7;"
                  " printf(\"%d %d %d %d %d %d\", a[0].x, a[0].y, a[1].x, a[1].y, a[2].y, q.x); }",
       "1 7 3 0 2 9"},
      {false, p + "void geser(struct P *p){ p->x += 10; }\nstruct P dua(struct P v){ v.y *= 2; return v; }\n"
                  "int main(){ struct P a[2] = {1, 2, 3, 4}; geser(&a[1]); struct P d = dua(a[0]); d.x = 5;"
                  " printf(\"%d %d %d %d\", a[1].x, a[0].y, d.y, a[0].x); }",
       "13 2 4 1"},
      {true, p + "#include <iostream>\nusing namespace std;\nP a[3];\n"
                 "void isi(P &r, int v){ r = P(); r.x = v; r.y = v * v; }\n"
                 "int ulang(P &r, int i){ if (i < 2) ulang(a[i + 1], i + 1); return r.x; }\n"
                 "int main(){ for (int i = 0; i < 3; i++) isi(a[i], i + 1); P &k = a[2]; k.y = -1;"
                 " swap(a[0], a[1]); swap(a[2].x, a[2].y); P b = a[0]; b.x = 0;"
                 " cout << a[0].x << a[0].y << a[1].x << a[2].x << a[2].y << ulang(a[0], 0) << endl; }",
       "241-132\n"},
      {false, "struct Q { double w; char c; };\nstruct S { struct Q q; struct Q qs[2]; int n; };\n"
              "int main(){ struct S s; s.q.w = 1.5; s.qs[1].c = 'z'; s.qs[0] = s.q; struct S t = s; t.qs[0].w = 8;"
              " struct Q g[2][2] = {0}; g[1][1].w = 2.25; float f = 0.1f; struct Q h = {f, 'a'};"
              " printf(\"%.2f %c %.2f %.2f %.2f %c\", s.qs[0].w, s.qs[1].c, t.qs[0].w, g[1][1].w + g[0][1].w, h.w, h.c); }",
       "1.50 z 8.00 2.25 0.10 a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.cpp ? runCpp(c.source) : runC(c.source), c.output);
  }
  // Input reaches a field; an index past the end names the array's length.
  EXPECT_EQ(runC(p + "int main(){ struct P a[2]; scanf(\"%d %d\", &a[1].x, &a[1].y); printf(\"%d\", a[1].x - a[1].y); }",
                 "10 4"),
            "6");
  EXPECT_EQ(runC(p + "int main(){ struct P a[4]; printf(\"ok\\n\"); a[4].x = 1; }"),
            "ok\n" + kErr + "Indeks array 4 di luar jangkauan (panjang 4).");
  EXPECT_EQ(runC(p + "int main(){ struct P a[40000000]; a[0].x = 1; }"),
            kErr + "Array terlalu besar: total elemen array melebihi batas 16000000.");
  // A function's array is gone when the function ends, twice its size never lives at once.
  EXPECT_EQ(runC(p + "int f(){ struct P a[9000000]; a[0].x = 4; a[1] = a[0]; return a[1].x; }\n"
                     "int main(){ printf(\"%d\", f() + f()); }"),
            "8");
}

// The fields of flat records are packed as gcc lays them out (an int in four
// bytes, a char in one): every way of writing one keeps its kind's range and
// leaves its neighbours alone. Stores, compound assignments and increments at
// the edges of each kind, whole-record copies, pointer and reference
// parameters, references passed on, swap, scanf and cin into fields, a
// function walking the array by index; the outputs are gcc's.
TEST(CEngineRules, PackedFieldsKeepTheirKindsOnEveryPath) {
  const struct {
    bool cpp;
    std::string source, input, output;
  } cases[] = {
      {false,
       "#include <stdio.h>\n"
       "struct K { char c; unsigned char uc; short s; unsigned short us; int i; unsigned u; long long l; unsigned long long ul; float f; double d; };\n"
       "struct K k[3];\n"
       "int main(){\n"
       "  k[1].c = 127; k[1].c++; k[1].uc = 255; k[1].uc += 2; k[1].s = 32767; ++k[1].s; k[1].us = 0; k[1].us--;\n"
       "  k[1].i = 2147483647; k[1].i++; k[1].u = 0; k[1].u -= 1; k[1].l = 9223372036854775807LL; k[1].ul = 0; k[1].ul--;\n"
       "  k[1].f = 0.1f; k[1].f *= 3; k[1].d = 1.0 / 3; k[1].d += k[1].f;\n"
       "  for (int j = 0; j < 3; j++)\n"
       "    printf(\"%d %d %d %d %d %u %lld %llu %.9g %.17g\\n\", k[j].c, k[j].uc, k[j].s, k[j].us, k[j].i, k[j].u, k[j].l, k[j].ul, k[j].f, k[j].d);\n"
       "  k[2] = k[1]; k[2].c -= 1; k[2].s = k[2].s * 2; k[2].i = -k[2].i; k[2].u >>= 4; k[2].l = -k[2].l - 1;\n"
       "  printf(\"%d %d %d %u %lld %d\\n\", k[2].c, k[2].s, k[2].i, k[2].u, k[2].l, k[1].c);\n"
       "  printf(\"%d %d\\n\", (int)sizeof(struct K), (int)sizeof k);\n"
       "  return 0;\n"
       "}\n",
       "",
       "0 0 0 0 0 0 0 0 0 0\n"
       "-128 1 -32768 65535 -2147483648 4294967295 9223372036854775807 18446744073709551615 0.300000012 0.63333334525426221\n"
       "0 0 0 0 0 0 0 0 0 0\n"
       "127 0 -2147483648 268435455 -9223372036854775808 -128\n"
       "48 144\n"},
      {false,
       "#include <stdio.h>\n"
       "struct P { int x; short y; char c; };\n"
       "void setx(int *v, int n) { *v = n; }\n"
       "void bump(struct P *p) { p->x += 1000; p->y -= 1; p->c = 'q'; }\n"
       "int sum(struct P arr[], int n) { int s = 0; for (int i = 0; i < n; i++) s += arr[i].x + arr[i].y + arr[i].c; return s; }\n"
       "void walk(struct P *arr, int n) { for (int i = 1; i < n; i++) { arr[i].x += arr[i - 1].x; arr[i].y = arr[i - 1].y - 1; } }\n"
       "struct P make(short y) { struct P m = {-1, y, 'm'}; return m; }\n"
       "int main(){\n"
       "  struct P a[4] = {{1, -2, 'a'}, {3, 4, 'b'}, {5, 32767, 'c'}};\n"
       "  setx(&a[1].x, -7); bump(&a[2]); a[3] = make(-32768); walk(a, 4);\n"
       "  int *q = &a[0].x; *q = 2147483647; *q += 1;\n"
       "  printf(\"%d %d %d %d %d %d\\n\", a[0].x, a[1].x, a[2].x, a[2].y, a[2].c, sum(a, 4));\n"
       "  printf(\"%d %d %d %d %d\\n\", a[3].x, a[3].y, a[3].c, (int)(sizeof a / sizeof a[0]), make(-3).y);\n"
       "  int n; scanf(\"%d %d %c\", &n, &a[1].x, &a[1].c); scanf(\"%hd\", &a[1].y);\n"
       "  printf(\"%d %d %d %c %d\\n\", n, a[1].x, a[1].y, a[1].c, a[0].c);\n"
       "  return 0;\n"
       "}\n",
       "3 -2147483648 z -123\n",
       "-2147483648 -6 999 -4 113 -2147481254\n"
       "998 -5 109 4 -3\n"
       "3 -2147483648 -123 z 97\n"},
      {true,
       "#include <iostream>\n"
       "using namespace std;\n"
       "struct P { int x; char c; bool b; float f; double d; unsigned short u; };\n"
       "P g[3];\n"
       "void tukar(int &a, int &b) { int t = a; a = b; b = t; }\n"
       "void lewat(int &v, int &w) { tukar(v, w); v += 1; w--; }\n"
       "void isi(P &p, int v) { p.x = v; p.c = 'a' + v; p.b = v; p.f = v / 3.0f; p.d = v / 3.0; p.u = v - 1; }\n"
       "int main() {\n"
       "  for (int i = 0; i < 3; i++) isi(g[i], i);\n"
       "  for (int i = 0; i < 3; i++) { int &r = g[i].x; r = r * 10 - 5; }\n"
       "  lewat(g[0].x, g[2].x);\n"
       "  float &f = g[1].f; f *= 2; double &d = g[2].d; d -= 1;\n"
       "  swap(g[0].c, g[2].c); swap(g[0].f, g[1].f); swap(g[1].d, g[2].d); swap(g[0].u, g[1].u);\n"
       "  bool &b = g[0].b; b = !b;\n"
       "  cin >> g[1].c >> g[2].x >> g[0].f >> g[0].u >> g[2].b;\n"
       "  for (int i = 0; i < 3; i++) cout << g[i].x << ' ' << g[i].c << ' ' << g[i].b << ' ' << g[i].f << ' ' << g[i].d << ' ' << g[i].u << endl;\n"
       "  swap(g[0], g[2]);\n"
       "  P h = g[1]; h.x++; g[1].u += 65535;\n"
       "  cout << g[0].x << ' ' << g[2].x << ' ' << h.x << ' ' << g[1].x << ' ' << g[1].u << ' ' << sizeof(P) << endl;\n"
       "  return 0;\n"
       "}\n",
       "Z -7 2.75 60000 1\n",
       "16 c 1 2.75 0 60000\n"
       "5 Z 1 0 -0.333333 65535\n"
       "-7 a 1 0.666667 0.333333 1\n"
       "-7 16 6 5 65534 32\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.cpp ? runCpp(c.source, c.input) : runC(c.source, c.input), c.output);
  }
  // A reference into a function's array shares it without outliving the
  // call: twice the array would pass the element limit.
  EXPECT_EQ(runC("struct P { int x, y; };\nint f(){ struct P a[9000000]; int *p = &a[1].x; *p = 4; return a[1].x; }\n"
                 "int main(){ printf(\"%d\", f() + f()); }"),
            "8");
  EXPECT_EQ(runCpp("#include <iostream>\nstruct P { int x, y; };\n"
                   "int f(){ P a[9000000]; for (int i = 0; i < 3; i++) { int &r = a[i].y; r = i; } return a[2].y; }\n"
                   "int main(){ std::cout << f() + f(); }"),
            "4");
}

// Functions of numbers take the direct call; one of many locals, one holding a
// char array and a void one keep the results the general call gives.
TEST(CEngineRules, CallsOfNumberFunctions) {
  EXPECT_EQ(runC("#include <string.h>\nint n = 0;\ndouble half(int x) { return x / 2.0; }\n"
                 "char next(char c) { return c + 1; }\nvoid tick(void) { n++; }\n"
                 "long long many(int a) { int b = a, c = b + 1, d = c + 1, e = d + 1, f = e + 1, g = f + 1, h = g + 1,"
                 " i = h + 1, j = i + 1; return a + b + c + d + e + f + g + h + i + j; }\n"
                 "int named(int k) { char s[8]; strcpy(s, \"ab\"); return k + (int)strlen(s); }\n"
                 "int main(){ tick(); tick(); printf(\"%.1f %c %d %lld %d %d\", half(7), next('y'), n, many(1), named(3),"
                 " named(named(1))); }"),
            "3.5 z 2 46 5 5");
}

// Hot operands read in place (an element a[j] or a[j + 1] of an array
// variable, a local plus or minus a constant): the same wrapping, results and
// index errors as through their nodes, in conditions, assignments,
// declarations and a direct call's arguments, for global and local arrays.
TEST(CEngineRules, OperandsReadInPlace) {
  EXPECT_EQ(runC("int g[5] = {5, 1, 4, 2, 3};\nint sq(int x) { return x * x; }\n"
                 "int sortLocal(void) { int b[4] = {9, 7, 8, 6}; for (int i = 0; i < 3; i++) for (int j = 0; j < 3 - i; j++)"
                 " if (b[j] > b[j + 1]) { int t = b[j]; b[j] = b[j + 1]; b[j + 1] = t; } return b[0] * 1000 + b[1] * 100 + b[2] * 10 + b[3]; }\n"
                 "int main(){ int i = 2147483647; int k = i + 1; long long L = 9223372036854775807LL; long long m = L + 1;"
                 " unsigned u = 0; unsigned v = u - 1; printf(\"%d %lld %u\\n\", k, m, v);\n"
                 " for (int a = 0; a < 4; a++) for (int j = 0; j < 4 - a; j++) if (g[j] > g[j + 1]) { int t = g[j]; g[j] = g[j + 1]; g[j + 1] = t; }\n"
                 " printf(\"%d %d %d %d %d\\n\", g[0], g[1], g[2], g[3], g[4]);\n"
                 " int idx[2] = {1, 0}; int s = g[idx[0]] * 10 + g[idx[1]]; int j = 3;\n"
                 " printf(\"%d %d %d %d\\n\", s, sq(g[j + 1]), sq(j - 1), sortLocal()); return 0; }"),
            "-2147483648 -9223372036854775808 4294967295\n1 2 3 4 5\n21 25 4 6789\n");
  struct Case {
    const char* body;
    const char* message;
  } cases[] = {
      {"if (a[j] > a[j + 1]) printf(\"no\");", "Indeks array 3 di luar jangkauan (panjang 3)."},
      {"a[j + 1] = 5;", "Indeks array 3 di luar jangkauan (panjang 3)."},
      {"a[j] = a[j - 3];", "Indeks array -1 di luar jangkauan (panjang 3)."},
      {"int k = a[j + 1];", "Indeks array 3 di luar jangkauan (panjang 3)."},
      {"printf(\"%d\", sq(a[j + 2]));", "Indeks array 4 di luar jangkauan (panjang 3)."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(runC(std::string("int sq(int x) { return x * x; }\nint main(){ int a[3] = {1, 2, 3}; int j = 2;"
                               " printf(\"mulai\\n\"); ") +
                   c.body + " return 0; }"),
              "mulai\n" + kErr + c.message)
        << c.body;
}

TEST(CEngineRules, UnknownNamesCarryTheirLine) {
  EXPECT_EQ(runC("int main() {\n\n  hitung(3);\n}"), kErr + "Fungsi \"hitung\" tidak dikenal (baris 3).");
  EXPECT_EQ(runCpp("class A { public: void f(){} };\nint main() {\n  A a;\n  a.g();\n}"),
            kErrCpp + "Fungsi \"g\" tidak ditemukan di class A (baris 4).");
}

TEST(CEngineRules, TrapsBecomeErrorLines) {
  struct Case {
    const char* body;
    const char* message;
  } cases[] = {
      {"int a = 5; a %= 0;", "Modulo dengan nol."},
      {"int a = 5, b = 0; a /= b;", "Pembagian dengan nol (division by zero)."},
      {"long long a = -9223372036854775807LL - 1; printf(\"%lld\", a % -1);",
       "Hasil aritmetika bilangan bulat di luar jangkauan (overflow)."},
      {"long long a = -9223372036854775807LL - 1; a /= -1;", "Hasil aritmetika bilangan bulat di luar jangkauan (overflow)."},
      {"int s = -1; printf(\"%d\", 1 << s);", "Jumlah geser (shift) negatif tidak valid."},
      {"double z = 0.0; int k = z / z;", "Nilai real NaN atau tak hingga tidak bisa diubah ke bilangan bulat."},
      {"double z = 1e300; int k = z * z;", "Nilai real NaN atau tak hingga tidak bisa diubah ke bilangan bulat."},
      {"int a[5]; a[5] = 1;", "Indeks array 5 di luar jangkauan (panjang 5)."},
      {"int a[5]; printf(\"%d\", a[-1]);", "Indeks array -1 di luar jangkauan (panjang 5)."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(runC(std::string("int main(){ ") + c.body + " return 0; }"), kErr + c.message) << c.body;
  // Real division by zero is not a trap: it gives infinity, as in C.
  EXPECT_EQ(runC("int main(){ double z = 0; printf(\"%f\", 1 / z); }"), "inf");
}

TEST(CEngineLimits, DepthAndLoops) {
  // 500 nested calls below main run; one more is refused.
  EXPECT_EQ(runC("int f(int n){ return n == 0 ? 0 : 1 + f(n - 1); }\nint main(){ printf(\"%d\", f(499)); }"), "499");
  EXPECT_EQ(runC("int f(int n){ return n == 0 ? 0 : 1 + f(n - 1); }\nint main(){ printf(\"%d\", f(500)); }"),
            kErr + "Rekursi terlalu dalam (kemungkinan rekursi tak berujung).");
  // No count of passes ends a loop: 25,000,000 inner passes in all, and one
  // loop past ten million, run to their end.
  EXPECT_EQ(runC("int main(){ long long s = 0; for (int i = 0; i < 5000; i++) for (int j = 0; j < 5000; j++) s++;"
                 " printf(\"%lld\", s); }"),
            "25000000");
  EXPECT_EQ(runC("int main(){ int i = 0; while (i < 10000005) i++; printf(\"%d\", i); }"), "10000005");
}

// A runaway stops itself at the time budget: what it printed stays, then the
// loop's message, or the time-out line when no loop was running (a long
// recursion). No try in the program could catch it; C has none anyway.
TEST(CEngineLimits, TimeBudgetKeepsTheOutputAndNamesTheLoop) {
  EngineOptions shortBudget;
  shortBudget.timeBudgetMs = 300;
  const std::string loop = "Loop terlalu lama \xE2\x80\x94 kemungkinan loop tak berujung.";
  const std::string timeout = "program tidak selesai dalam 8 detik (kemungkinan loop tak berujung).";
  const struct {
    bool cpp;
    const char* source;
    std::string expected;
  } cases[] = {
      {false, "int main() { printf(\"mulai\\n\"); while (1) { } return 0; }", "mulai\n" + kErr + loop},
      {false, "int main() { int i = 0; printf(\"langkah %d\", i); do { i++; } while (i > 0 || 1); }",
       "langkah 0\n" + kErr + loop},
      {false, "int main() { for (int i = 0; i < 3; i++) printf(\"%d\\n\", i); for (;;) { } }", "0\n1\n2\n" + kErr + loop},
      {false, "int f(int n) { return n < 2 ? n : f(n - 1) + f(n - 2); }\nint main() { printf(\"fib\\n\"); printf(\"%d\", f(90)); }",
       "fib\n" + kErr + timeout},
      {true, "#include <iostream>\nint main() { std::cout << \"mulai\" << std::endl; while (true) { } }",
       "mulai\n" + kErrCpp + loop},
  };
  for (const auto& c : cases) {
    const EngineResult r = runCProgram(c.source, "", c.cpp, shortBudget);
    EXPECT_EQ(r.text.toStdString(), c.expected) << c.source;
    EXPECT_EQ(r.status, EngineStatus::error);
    EXPECT_TRUE(r.timedOut);
  }
}

TEST(CEngineLimits, FloodsAndHugeArrays) {
  const EngineResult flood = runCProgram("int main(){ for (;;) printf(\"spam\\n\"); }", "", false);
  EXPECT_EQ(flood.status, EngineStatus::outputLimit);
  EXPECT_LE(flood.text.size(), kRunnerOutputCap);
  EXPECT_TRUE(flood.text.endsWith(QStringLiteral("spam\n")));
  EXPECT_EQ(runC("int main(){ int a[100000000]; a[0] = 1; }"),
            kErr + "Array terlalu besar: total elemen array melebihi batas 16000000.");
  EXPECT_EQ(runC("int main(){ int n = -3; int a[n]; }"), kErr + "Ukuran array tidak boleh negatif.");
}

TEST(CEngineInput, ScanfAndGetcharFollowC) {
  EXPECT_EQ(runC("int main(){ int a, b; int n = scanf(\"%d,%d\", &a, &b); printf(\"%d %d %d\", n, a, b); }", "3,4"),
            "2 3 4");
  EXPECT_EQ(runC("int main(){ int a = 9; int n = scanf(\"%d\", &a); char s[10]; scanf(\"%s\", s);"
                 " printf(\"%d %d %s\", n, a, s); }",
                 "abc"),
            "0 9 abc");
  EXPECT_EQ(runC("int main(){ int b; int n = scanf(\"%*d %d\", &b); printf(\"%d %d\", n, b); }", "1 2"), "1 2");
  EXPECT_EQ(runC("int main(){ int c = getchar(); printf(\"%d\", c); }", ""), "-1\n__QRV_STDIN_EOF__:");
  EXPECT_EQ(runC("int main(){ int x, n = 0, s = 0; while (scanf(\"%d\", &x) == 1) { s += x; n++; } printf(\"%d %d\", n, s); }",
                 "4 5 6"),
            "3 15\n__QRV_STDIN_EOF__:");
  EXPECT_EQ(runC("int main(){ int x; while (scanf(\"%d\", &x) != EOF) printf(\"[%d]\", x); }", "1 2"),
            "[1][2]\n__QRV_STDIN_EOF__:");
  // An error after the input ran out keeps the marker behind the error line.
  EXPECT_EQ(runC("int main(){ int x = 0; scanf(\"%d\", &x); printf(\"%d\", 10 / x); }", ""),
            kErr + "Pembagian dengan nol (division by zero).\n__QRV_STDIN_EOF__:");
}

TEST(CEngineInput, CppLinesAndFailedReads) {
  EXPECT_EQ(runCpp("#include <iostream>\n#include <string>\nusing namespace std;\n"
                   "int main(){ int n; string nama; cin >> n; cin.ignore(); getline(cin, nama);"
                   " cout << n << '|' << nama << '|' << endl; }",
                   "7\nBudi Santoso\n"),
            "7|Budi Santoso|\n");
  // getline(cin >> ws, s) skips the break left by >> and by the line before.
  EXPECT_EQ(runCpp("#include <iostream>\n#include <string>\nusing namespace std;\n"
                   "int main(){ int n; string a, b; cin >> n; getline(cin >> ws, a); getline(cin >> ws, b);"
                   " cout << n << '|' << a << '|' << b << '|'; }",
                   "7\n  Budi Santoso\n\nAni\n"),
            "7|Budi Santoso|Ani|");
  EXPECT_EQ(runCpp("#include <iostream>\nusing namespace std;\nint main(){ int x = 5; cin >> x; cout << x; }", "x"), "0");
  EXPECT_EQ(runCpp("#include <iostream>\nusing namespace std;\n"
                   "int main(){ int x, s = 0; while (cin >> x) s += x; cout << s; }",
                   "1 2 3"),
            "6\n__QRV_STDIN_EOF__:");
}

// A number past the target's range fails the stream and leaves the nearest end
// of the range (later reads then change nothing); a minus sign before an
// unsigned type negates within it. Expected outputs are g++'s.
TEST(CEngineInput, CinOutOfRangeFailsAtTheNearestEnd) {
  const std::string small = "#include <iostream>\nusing namespace std;\nint main(){ unsigned short a = 7; short b = 7;"
                            " unsigned int c = 7; int d = 7; cin >> a >> b >> c >> d;"
                            " cout << a << '|' << b << '|' << c << '|' << d; }";
  const std::string wide = "#include <iostream>\nusing namespace std;\nint main(){ long long a = 7;"
                           " unsigned long long b = 7; int c = 7; cin >> a >> b >> c; cout << a << '|' << b << '|' << c; }";
  const struct {
    const std::string& program;
    const char* input;
    const char* out;
  } cases[] = {
      {small, "70000 1 1 1", "65535|7|7|7"},
      {small, "-1 -40000 1 1", "65535|-32768|7|7"},
      {small, "-1 5 -1 -3000000000", "65535|5|4294967295|-2147483648"},
      {small, "65535 -32768 4294967295 -2147483648", "65535|-32768|4294967295|-2147483648"},
      {small, "1 2 5000000000 1", "1|2|4294967295|7"},
      {small, "1 99999999999999999999999 1 1", "1|32767|7|7"},
      {wide, "-9223372036854775808 18446744073709551615 1", "-9223372036854775808|18446744073709551615|1"},
      {wide, "9223372036854775808 1 1", "9223372036854775807|7|7"},
      {wide, "-9223372036854775809 1 1", "-9223372036854775808|7|7"},
      {wide, "5 18446744073709551616 3", "5|18446744073709551615|7"},
  };
  for (const auto& c : cases) EXPECT_EQ(runCpp(c.program, c.input), c.out) << c.input;
}

TEST(CEngineFrontEnd, MacrosAndDirectives) {
  EXPECT_EQ(runC("#include <stdio.h>\n#define N 10\n#define NAMA \"N\"\n#define DEBUG\n"
                 "int main(){ int NUMBER = 3; int a[N]; /* N */ printf(\"%d %d %s %d\", (int)(sizeof(a) / sizeof(a[0])),"
                 " NUMBER, NAMA, DEBUG); }"),
            "10 3 N 1");
  // Changed: conditional directives are refused rather than both branches read.
  EXPECT_EQ(runC("#ifdef X\nint a = 1;\n#else\nint b = 2;\n#endif\nint main(){ printf(\"%d %d\", a, b); }"),
            kErr + "Direktif #ifdef belum didukung di subset pembelajaran (baris 1).");
  EXPECT_EQ(runC("int main(){ printf(\"%d %d %d\", 0x1F, 010, 10L); }\n/* unclosed"), "31 8 10");
  EXPECT_EQ(runC("int main(){\n char *s = \"a\\tb\\n\\\"c\\\"\\101\";\n printf(\"%s|%d\", s, '\\n');\n}"),
            "a\tb\n\"c\"A|10");
}

TEST(CEngineFrontEnd, DeclarationsTheTutorialsUse) {
  EXPECT_EQ(runC("typedef struct { char nama[20]; int umur; } Orang;\n"
                 "enum Hari { SENIN, SELASA = 5, RABU };\n"
                 "int main(){ Orang o = {\"Ani\", 17}; int a = 1, b = 2, c; c = a + b;"
                 " static int s = 4; printf(\"%s %d %d %d %d %d\", o.nama, o.umur, c, SELASA, RABU, s); }"),
            "Ani 17 3 5 6 4");
  EXPECT_EQ(runC("void hitung(){ static int n = 0; n++; printf(\"%d\", n); }\nint main(){ hitung(); hitung(); hitung(); }"),
            "123");
  EXPECT_EQ(runC("int main(){ int m[2][3] = {{1, 2, 3}, {4, 5, 6}}; int t = 0;"
                 " for (int i = 0; i < 2; i++) for (int j = 0; j < 3; j++) t += m[i][j] * (i + 1); printf(\"%d\", t); }"),
            "36");
  // Brace elision: a flat list fills nested arrays and structs.
  EXPECT_EQ(runC("struct P { int x, y; };\nint main(){ int z[3][3] = {0}; struct P ps[2] = {1, 2, 3, 4};"
                 " int m[2][2] = {1, 2, 3}; char nm[2][5] = {\"ab\", \"cd\"};"
                 " printf(\"%d %d %d %d %s\", z[2][2], ps[1].x, m[1][0], m[1][1], nm[1]); }"),
            "0 3 3 0 cd");
  EXPECT_EQ(runC("int main(){ int a[3] = {1, 2, 3}; int *p = a; p[2] = 9; printf(\"%d %d\", *p, a[2]); }"), "1 9");
}

}  // namespace
