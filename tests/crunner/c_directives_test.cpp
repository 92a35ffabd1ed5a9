// The text before parsing: object-like macros as C expands them, hex escapes,
// and the directives outside the teaching subset, each refused with a line
// that names it and its line instead of running every branch.

#include <gtest/gtest.h>

#include <string>

#include "services/runners/c/c_engine.h"

namespace {

std::string runC(const std::string& src) { return cinterp::runCProgram(src, "", false).text.toStdString(); }

const std::string kErr = "[Quorvane C Runner v1] Error: ";

TEST(CMacros, TakeEffectFromTheirLineAndExpandFully) {
  // Each row prints what gcc prints for the same program.
  struct Case {
    const char* program;
    const char* out;
  } cases[] = {
      // A value naming an earlier macro expands fully.
      {"#define A 2\n#define B (A + 1)\nint main(){ printf(\"%d\", B * 2); }", "6"},
      // ... and with the macros defined where it is used, not where B was defined.
      {"#define B (A + 1)\n#define A 2\nint main(){ printf(\"%d\", B); }", "3"},
      {"#define A 2\n#define B (A + 1)\nint x = B;\n#undef A\n#define A 10\nint y = B;\n"
       "int main(){ printf(\"%d %d\", x, y); }",
       "3 11"},
      // A redefinition counts from its line; above it the old value stands.
      {"#define N 3\nint a = N;\n#define N 4\nint b = N;\nint main(){ printf(\"%d %d\", a, b); }", "3 4"},
      // Above its definition, and after #undef, the name is plain code.
      {"int N = 7;\nint main(){ int a = N;\n#define N 2\n int b = N;\n#undef N\n printf(\"%d %d %d\", a, b, N); }",
       "7 2 7"},
      // Values are textual: 2 * 1 + 1, and x - -1 rather than x--1.
      {"#define T 1 + 1\n#define NEG -1\nint main(){ int x = 5; printf(\"%d %d\", 2 * T, x-NEG); }", "3 6"},
      // A macro that names itself stops there, as in C.
      {"int X = 4;\n#define X (X + 1)\nint main(){ printf(\"%d\", X); }", "5"},
      // Comments in a value, and a name without a value.
      {"#define N 5 // lima\n#define M /* dua */ 2\n#define ADA\nint main(){ printf(\"%d %d %d\", N, M, ADA); }",
       "5 2 1"},
      // Not inside names, literals, comments or numbers.
      {"#define N 9\n#define L 1\nint main(){ int NN = 1; /* N */ printf(\"%d %s %ld\", NN, \"N\", 10L); }",
       "1 N 10"},
  };
  for (const Case& c : cases) EXPECT_EQ(runC(c.program), c.out) << c.program;
}

TEST(CMacros, RunawayExpansionIsStopped) {
  // Each macro doubles the one before: 2^40 copies, which is refused long
  // before it fills the memory.
  std::string src = "#define M0 1\n";
  for (int k = 1; k <= 40; ++k)
    src += "#define M" + std::to_string(k) + " M" + std::to_string(k - 1) + "+M" + std::to_string(k - 1) + "\n";
  src += "int main(){ printf(\"%d\", M40); }";
  const std::string out = runC(src);
  EXPECT_EQ(out.rfind(kErr + "Sintaks error: hasil penggantian makro terlalu panjang", 0), 0u) << out;
}

TEST(CEscapes, HexEscapesReadEveryDigit) {
  struct Case {
    const char* program;
    const char* out;
  } cases[] = {
      {"int main(){ printf(\"\\x041|\\x48\\x69|\\x7a!\"); }", "A|Hi|z!"},
      {"int main(){ char s[] = \"\\x41\\x042\"; printf(\"%s %d\", s, (int)sizeof s); }", "AB 3"},
      {"int main(){ printf(\"%d %d\", '\\x0041', '\\x7F'); }", "65 127"},
      // gcc keeps the low eight bits of a value too large for a char.
      {"int main(){ printf(\"%d\", '\\x141'); }", "65"},
  };
  for (const Case& c : cases) EXPECT_EQ(runC(c.program), c.out) << c.program;
  EXPECT_EQ(runC("int main(){\n printf(\"\\xg\");\n}"), kErr + "Sintaks error: \\x tanpa digit heksadesimal (baris 2).");
}

TEST(CDirectives, OutsideTheSubsetEndTheRunNamingTheirLine) {
  struct Case {
    const char* program;
    const char* message;
  } cases[] = {
      {"#include <stdio.h>\n#ifdef DEBUG\nint a = 1;\n#else\nint a = 2;\n#endif\nint main(){ printf(\"%d\", a); }",
       "Direktif #ifdef belum didukung di subset pembelajaran (baris 2)."},
      {"#define V 2\n#if V > 1\nint a = 1;\n#endif\nint main(){}", "Direktif #if belum didukung di subset pembelajaran (baris 2)."},
      {"#ifndef X\nint a = 1;\n#endif\nint main(){}", "Direktif #ifndef belum didukung di subset pembelajaran (baris 1)."},
      {"int main(){}\n#else\n", "Direktif #else belum didukung di subset pembelajaran (baris 2)."},
      {"int main(){}\n#elif 1\n", "Direktif #elif belum didukung di subset pembelajaran (baris 2)."},
      {"int main(){}\n#endif\n", "Sintaks error: #endif tanpa #if (baris 2)."},
      {"#error berhenti\nint main(){}", "Direktif #error belum didukung di subset pembelajaran (baris 1)."},
      {"#define KUADRAT(x) ((x) * (x))\nint main(){ printf(\"%d\", KUADRAT(3)); }",
       "Makro dengan parameter \"KUADRAT\" belum didukung di subset pembelajaran; tulis sebagai fungsi (baris 1)."},
      {"\n#define\nint main(){}", "Sintaks error: nama makro tidak valid (baris 2)."},
      {"#include \"util.h\"\nint main(){}", "File \"util.h\" yang di-include tidak ditemukan di proyek (baris 1)."},
      // A directive continued over two lines still names the line it starts on.
      {"int main(){}\n#if 1 \\\n  && 2\n#endif", "Direktif #if belum didukung di subset pembelajaran (baris 2)."},
  };
  for (const Case& c : cases) EXPECT_EQ(runC(c.program), kErr + c.message) << c.program;
}

TEST(CDirectives, WhatTheSubsetAccepts) {
  // Include guards around a header, #pragma, a lone '#', the standard
  // headers written with quotes; line numbers stay true after them.
  EXPECT_EQ(runC("#ifndef UTIL_H\n#define UTIL_H\n#define N 3\n#endif\n#pragma once\n#\n#include \"stdio.h\"\n"
                 "int main(){ printf(\"%d\", N); }"),
            "3");
  // A guard already defined leaves its header out.
  EXPECT_EQ(runC("#ifndef G\n#define G\nint a = 1;\n#endif\n#ifndef G\n#define G\nint a = 2;\n#endif\n"
                 "int main(){ printf(\"%d\", a); }"),
            "1");
  EXPECT_EQ(runC("#ifndef G\n#define G\nint a = 1;\n"), kErr + "Sintaks error: #ifndef tanpa #endif (baris 1).");
  // A block comment opened on a directive's line runs on below it.
  EXPECT_EQ(runC("#define N 4 /* empat\n   N */\nint main(){\n printf(\"%d\", N);\n x;\n}"),
            kErr + "Variabel atau fungsi \"x\" tidak dikenal (baris 5).");
}

}  // namespace
