// Honest refusals: what gcc refuses is refused with its cause (a name
// defined twice), what the teaching subset leaves out ends in its clear
// "belum didukung" line (pointer forms, library functions not built in), and
// never runs wrongly or fails with a misleading message.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/runners/c/c_engine.h"

namespace {

std::string run(const std::string& src, bool cpp) { return cinterp::runCProgram(src, "", cpp).text.toStdString(); }

const std::string kErr = "[Quorvane C Runner v1] Error: ";
const std::string kErrCpp = "[Quorvane C++ Runner v1] Error: ";

// Whether gcc (or g++) refuses to compile the program; nullopt without the compiler.
std::optional<bool> compilerRefuses(const std::string& src, bool cpp) {
  const QString cc = QStandardPaths::findExecutable(cpp ? QStringLiteral("g++") : QStringLiteral("gcc"));
  if (cc.isEmpty()) return std::nullopt;
  QTemporaryDir dir;
  const QString file = dir.filePath(cpp ? QStringLiteral("p.cpp") : QStringLiteral("p.c"));
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return std::nullopt;
  f.write(cpp ? "#include <iostream>\n#include <cstdio>\n" : "#include <stdio.h>\n");
  f.write(src.c_str());
  f.close();
  QProcess p;
  p.start(cc, {QStringLiteral("-fsyntax-only"), QStringLiteral("-w"), file});
  if (!p.waitForFinished(60000)) return std::nullopt;
  return p.exitCode() != 0;
}

TEST(CRefusals, NamesDefinedTwiceAreTheCompilersRedefinitionError) {
  struct Case {
    bool cpp;
    const char* program;
    const char* message;
  } cases[] = {
      {false, "int f(){ return 1; }\nint f(){ return 2; }\nint main(){ printf(\"%d\", f()); }",
       "Fungsi \"f\" sudah didefinisikan (baris 2)."},
      // C has no overloads: a second f with other parameters is still f twice.
      {false, "int f(int a){ return a; }\nint f(double a){ return 2; }\nint main(){}", "Fungsi \"f\" sudah didefinisikan (baris 2)."},
      {true, "int f(int a){ return a; }\nint f(int b){ return 2; }\nint main(){}", "Fungsi \"f\" sudah didefinisikan (baris 2)."},
      {false, "int x = 1;\nint x = 2;\nint main(){ printf(\"%d\", x); }", "Variabel \"x\" sudah dideklarasikan (baris 2)."},
      {false, "int x;\ndouble x;\nint main(){}", "Variabel \"x\" sudah dideklarasikan (baris 2)."},
      {true, "int x;\nint x;\nint main(){}", "Variabel \"x\" sudah dideklarasikan (baris 2)."},
      {false, "int f(){ return 1; }\nint f = 2;\nint main(){}", "Variabel \"f\" sudah dideklarasikan sebagai fungsi (baris 2)."},
      {false, "int main(){\n int a = 1;\n int a = 2;\n printf(\"%d\", a);\n}",
       "Variabel \"a\" sudah dideklarasikan di blok ini (baris 3)."},
      {false, "int f(int a){\n int a = 2;\n return a;\n}\nint main(){ f(1); }",
       "Variabel \"a\" sudah dideklarasikan di blok ini (baris 2)."},
      {false, "int f(int a, int a){ return a; }\nint main(){}", "Variabel \"a\" sudah dideklarasikan di blok ini (baris 1)."},
      {false, "struct P { int x; };\nstruct P { int y; };\nint main(){}", "Struct \"P\" sudah didefinisikan (baris 2)."},
      {true, "class A { public: int f(){ return 1; } int f(){ return 2; } };\nint main(){}",
       "Fungsi \"f\" sudah didefinisikan (baris 1)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(run(c.program, c.cpp), (c.cpp ? kErrCpp : kErr) + c.message);
    if (const auto refused = compilerRefuses(c.program, c.cpp)) {
      EXPECT_TRUE(*refused) << "the compiler accepts it";
    }
  }
}

TEST(CRefusals, DeclarationsGccAcceptsStillRun) {
  struct Case {
    bool cpp;
    const char* program;
    const char* out;
  } cases[] = {
      // C's tentative definitions, extern, and a prototype before the body.
      {false, "int x;\nint x = 3;\nint x;\nint main(){ printf(\"%d\", x); }", "3"},
      {true, "extern int x;\nint x = 4;\nint main(){ printf(\"%d\", x); }", "4"},
      {false, "int f(int a);\nint f(int a){ return a * 2; }\nint main(){ printf(\"%d\", f(4)); }", "8"},
      // Overloads in C++, a local shadowing a global or an outer block.
      {true, "int f(int a){ return 1; }\nint f(double a){ return 2; }\nint main(){ printf(\"%d%d\", f(1), f(1.0)); }", "12"},
      {false, "int a = 1;\nint main(){ int a = 2; { int a = 3; printf(\"%d\", a); } printf(\"%d\", a); }", "32"},
      // A derived class's method replaces the base's of the same parameters.
      {true, "class A { public: int f(){ return 1; } };\nclass B : public A { public: int f(){ return 2; } };\n"
             "int main(){ B b; printf(\"%d\", b.f()); }",
       "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(run(c.program, c.cpp), c.out);
    if (const auto refused = compilerRefuses(c.program, c.cpp)) {
      EXPECT_FALSE(*refused) << "the compiler refuses it";
    }
  }
}

TEST(CRefusals, PointerFormsRunAsCOrEndInThePointerLine) {
  // Each form either runs as gcc runs it or ends in the pointer line, never in
  // a type mismatch or a syntax error.
  struct Case {
    const char* program;
    const char* out;  // the output, or the message after the banner
  } cases[] = {
      // These stay within what the subset runs.
      {"typedef int *P;\nint main(){ int x = 1; P p = &x; *p = 4; printf(\"%d\", x); }", "4"},
      {"void isi(int *p){ *p = 5; }\nvoid teruskan(int *p){ isi(p); }\n"
       "int main(){ int x = 0; teruskan(&x); printf(\"%d\", x); }",
       "5"},
      // These do not.
      {"struct Node;\nstruct List { struct Node *head; };\nint main(){}", "Pointer belum didukung di subset pembelajaran (baris 2)."},
      {"int main(){ int *p = (void*)0; }", "Pointer belum didukung di subset pembelajaran (baris 1)."},
      {"typedef struct Node *Link;\nint main(){ Link l; }", "Pointer belum didukung di subset pembelajaran (baris 2)."},
      {"int dua(int x){ return 2 * x; }\nint main(){ int (*f)(int) = dua; printf(\"%d\", f(3)); }",
       "Pointer ke fungsi belum didukung di subset pembelajaran (baris 2)."},
      {"int pakai(int (*f)(int), int x){ return f(x); }\nint main(){}",
       "Pointer ke fungsi belum didukung di subset pembelajaran (baris 1)."},
      {"int dua(int x){ return 2 * x; }\nint main(){ printf(\"%p\", dua); }",
       "Pointer ke fungsi belum didukung di subset pembelajaran (baris 2)."},
      {"typedef int (*Op)(int);\nint main(){}", "Pointer ke fungsi belum didukung di subset pembelajaran (baris 1)."},
      {"struct S { int (*f)(int); };\nint main(){}", "Pointer ke fungsi belum didukung di subset pembelajaran (baris 1)."},
  };
  for (const Case& c : cases) {
    const std::string out = run(c.program, false);
    if (std::string(c.out).find("belum didukung") != std::string::npos)
      EXPECT_EQ(out, kErr + c.out) << c.program;
    else
      EXPECT_EQ(out, c.out) << c.program;
  }
}

TEST(CRefusals, MainWithArgumentsSeesOneArgument) {
  // As a program started without arguments: argc is 1 and argv[0] its name.
  EXPECT_EQ(run("int main(int argc, char *argv[]){ printf(\"%d %d\", argc, argv[0][0] != 0); }", false), "1 1");
  EXPECT_EQ(run("int main(int argc, char **argv){ printf(\"%d\", argc); return 0; }", false), "1");
  EXPECT_EQ(run("int main(int n){ return 0; }", false),
            kErr + "Parameter main() hanya boleh (int argc, char *argv[]) (baris 1).");
}

TEST(CRefusals, LibraryFunctions) {
  struct Case {
    const char* program;
    const char* out;
  } cases[] = {
      {"int main(){ char s[20]; int n = sprintf(s, \"%d-%s|%.1f\", 7, \"ab\", 2.25); printf(\"%s %d\", s, n); }",
       "7-ab|2.2 8"},
      {"int main(){ char s[5]; int n = snprintf(s, sizeof s, \"%d\", 123456); printf(\"%s %d\", s, n); }", "1234 6"},
      {"int main(){ int a[4]; memset(a, 0, sizeof a); int b[4] = {1, 2, 3, 4}; memcpy(a, b, 2 * sizeof(int));"
       " printf(\"%d%d%d%d\", a[0], a[1], a[2], a[3]); }",
       "1200"},
      {"int main(){ char c[4]; memset(c, 'x', 3); c[3] = 0; int m[2][2]; memset(m, -1, sizeof m);"
       " printf(\"%s %d\", c, m[1][1]); }",
       "xxx -1"},
      {"int main(){ printf(\"%d %d\", strncmp(\"abcx\", \"abcy\", 3), strncmp(\"b\", \"a\", 1) > 0); }", "0 1"},
      {"int main(){ char s[10] = \"ab\"; strncat(s, \"cdef\", 2); printf(\"%s\", s); }", "abcd"},
      {"int main(){ printf(\"%.4f %.4f %.4f\", sinh(1.0), cosh(1.0), tanh(1.0)); }", "1.1752 1.5431 0.7616"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.program, false), c.out) << c.program;
  EXPECT_EQ(run("int main(){\n char s[] = \"abc\";\n strchr(s, 'b');\n}", false),
            kErr + "Fungsi pustaka \"strchr\" belum didukung di subset pembelajaran (baris 3).");
  EXPECT_EQ(run("int main(){ char s[4]; snprintf(s, 10, \"%d\", 1); }", false),
            kErr + "snprintf: ukuran 10 melebihi array (panjang 4).");
  // A name the library does not have is still the learner's unknown name.
  EXPECT_EQ(run("int main(){ hitungSemua(); }", false), kErr + "Fungsi \"hitungSemua\" tidak dikenal (baris 1).");
}

}  // namespace
