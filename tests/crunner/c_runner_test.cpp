// CRunner: project translation units, and runs through the worker process.

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "services/runners/c/c_runner.h"

namespace {

QString unit(const CProjectFiles& files, const QString& entry, bool cpp = false) {
  return CRunner::resolveTranslationUnit(files, entry, cpp);
}

TEST(CTranslationUnit, EntryWithHeaderThenPairedSource) {
  const CProjectFiles files = {
      {"main.c", "#include <stdio.h>\n#include \"util.h\"\nint main() { return tambah(1, 2); }"},
      {"util.h", "#pragma once\nint tambah(int a, int b);"},
      {"util.c", "#include \"util.h\"\nint tambah(int a, int b) { return a + b; }"},
  };
  EXPECT_EQ(unit(files, "main.c"),
            "#include <stdio.h>\n#pragma once\nint tambah(int a, int b);\nint main() { return tambah(1, 2); }"
            "\nint tambah(int a, int b) { return a + b; }\n");
}

TEST(CTranslationUnit, LookupRules) {
  // Found by its last segment; a header included twice is written once.
  const CProjectFiles nested = {
      {"main.c", "#include \"lib/util.h\"\n#include \"util.h\"\nint main(){}"},
      {"src/lib/util.h", "int u;"},
  };
  EXPECT_EQ(unit(nested, "main.c"), "int u;\nint main(){}");
  // A paired source that defines main (even in a comment) is not appended.
  const CProjectFiles withMain = {
      {"main.c", "#include \"util.h\"\nint main(){}"},
      {"util.h", "void f();"},
      {"util.c", "// not main ( here\nvoid f(){}"},
  };
  EXPECT_EQ(unit(withMain, "main.c"), "void f();\nint main(){}");
  // C++ pairs case-insensitively; a C project ignores .cpp sources.
  const CProjectFiles shapes = {
      {"main.cpp", "#include \"shape.hpp\"\nint main(){}"},
      {"shape.hpp", "int luas();"},
      {"Shape.CPP", "int luas(){ return 4; }"},
  };
  EXPECT_EQ(unit(shapes, "main.cpp", true), "int luas();\nint main(){}\nint luas(){ return 4; }\n");
  EXPECT_EQ(unit(shapes, "main.cpp", false), "int luas();\nint main(){}");
  // Changed: a missing header keeps its line, so the run names the file
  // (gcc's fatal error) instead of failing later for what it lacked; its
  // source is still appended.
  const CProjectFiles missing = {{"main.c", "#include \"util.h\"\nint main(){}"}, {"util.c", "int g;"}};
  EXPECT_EQ(unit(missing, "main.c"), "#include \"util.h\"\nint main(){}\nint g;\n");
  EXPECT_EQ(unit(missing, "nothere.c"), "");
}

// Which lines count as a quoted include of a project file: white space may
// stand around the '#' and before the quote, anything may follow the closing
// quote; every other line stays as it is.
TEST(CTranslationUnit, IncludeLineForms) {
  const struct {
    const char* line;
    bool replaced;
  } cases[] = {
      {"#include \"util.h\"", true},
      {"#include\"util.h\"", true},
      {"  #  include \t \"util.h\"", true},
      {"\t#include \"util.h\" // with a comment", true},
      {"#include <util.h>", false},
      {"#includes \"util.h\"", false},
      {"#include \"\"", false},
      {"#include \"util.h", false},
      {"// #include \"util.h\"", false},
      {"#Include \"util.h\"", false},
  };
  for (const auto& c : cases) {
    const CProjectFiles files = {{"main.c", QString::fromUtf8(c.line) + "\nint main(){}"}, {"util.h", "int u;"}};
    const QString expected = c.replaced ? QStringLiteral("int u;\nint main(){}") : QString::fromUtf8(c.line) + "\nint main(){}";
    EXPECT_EQ(unit(files, "main.c"), expected) << c.line;
  }
}

TEST(CTranslationUnit, MessagesNameTheLineOfTheirFile) {
  const CProjectFiles files = {
      {"main.c", "#include <stdio.h>\n#include \"a.h\"\n#include \"b.h\"\n\nint main(){ x; }"},
      {"a.h", "int f(int v);\nint g(int v);"},
      {"b.h", "#pragma once\nint h(int v);\nint k(int v);"},
      {"a.c", "#include \"a.h\"\nint f(int v){ return v; }\nint g(int v){ return v; }"},
  };
  const CRunner::TranslationUnit u = CRunner::buildTranslationUnit(files, "main.c", false);
  // The appended source ends with a line break: no line follows it.
  ASSERT_EQ(u.lines.size(), u.text.count(QLatin1Char('\n')));
  struct Case {
    const char* message;
    const char* expected;
  } cases[] = {
      {"Variabel atau fungsi \"x\" tidak dikenal (baris 8).", "Variabel atau fungsi \"x\" tidak dikenal (baris 5)."},
      {"Sintaks error: x (baris 2)", "Sintaks error: x (baris 1 di a.h)"},
      {"Sintaks error: x (baris 6).", "Sintaks error: x (baris 3 di b.h)."},
      {"Sintaks error: x (baris 10).", "Sintaks error: x (baris 3 di a.c)."},
      // Not a line of the unit, or no line at all: left as it is.
      {"Sintaks error: x (baris 99).", "Sintaks error: x (baris 99)."},
      {"Pembagian dengan nol (division by zero).", "Pembagian dengan nol (division by zero)."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRunner::messageForFiles(QString::fromUtf8(c.message), u, "main.c"), QString::fromUtf8(c.expected))
        << c.message;
}

TEST(CRunnerWorker, SourceAndProjectRuns) {
  RunnerResult r = runProgramBlocking(CRunner::sourceRequest(
      "#include <stdio.h>\nint main(){ int a, b; scanf(\"%d %d\", &a, &b); printf(\"%d\\n\", a * b); }", "6 7", false));
  EXPECT_EQ(r.status, RunStatus::finished);
  EXPECT_EQ(r.text, "42\n");

  r = runProgramBlocking(CRunner::sourceRequest("#include <iostream>\nint main(){ int x; std::cin >> x; }", "", true));
  EXPECT_EQ(r.status, RunStatus::needsInput);
  EXPECT_EQ(r.text, "\n__QRV_STDIN_EOF__:");

  // What was printed before the error stays above the error line.
  r = runProgramBlocking(CRunner::sourceRequest("int main(){ printf(\"langkah 1\"); return 1 / 0; }", "", false));
  EXPECT_EQ(r.status, RunStatus::error);
  EXPECT_EQ(r.text, "langkah 1\n[Quorvane C Runner v1] Error: Pembagian dengan nol (division by zero).");
  EXPECT_EQ(r.failure, "Pembagian dengan nol (division by zero).");

  const CProjectFiles files = {
      {"main.c", "#include <stdio.h>\n#include \"mat.h\"\nint main(){ printf(\"%d\\n\", kuadrat(7)); }"},
      {"mat.h", "int kuadrat(int x);"},
      {"mat.c", "#include \"mat.h\"\nint kuadrat(int x){ return x * x; }"},
  };
  r = runProgramBlocking(CRunner::projectRequest(files, "main.c", "", false));
  EXPECT_EQ(r.text, "49\n");
  r = runProgramBlocking(CRunner::projectRequest(files, "missing.c", "", false));
  EXPECT_EQ(r.text, "[Quorvane C Runner v1] Error: tidak ada fungsi main().");

  // An error in a header names the header's own line; a missing include is named.
  const CProjectFiles broken = {
      {"main.c", "#include <stdio.h>\n#include \"mat.h\"\nint main(){ printf(\"%d\", kuadrat(2)); }"},
      {"mat.h", "int kuadrat(int x);\nint kubus(int x) { return x * ; }"},
  };
  r = runProgramBlocking(CRunner::projectRequest(broken, "main.c", "", false));
  EXPECT_EQ(r.text.toStdString(),
            "[Quorvane C Runner v1] Error: Sintaks error: token tak terduga \";\" (baris 2 di mat.h).");
  const CProjectFiles lacking = {{"main.c", "#include <stdio.h>\n#include \"tidak_ada.h\"\nint main(){}"}};
  r = runProgramBlocking(CRunner::projectRequest(lacking, "main.c", "", false));
  EXPECT_EQ(r.text.toStdString(), "[Quorvane C Runner v1] Error: File \"tidak_ada.h\" yang di-include tidak ditemukan di proyek (baris 2).");
}

// A runaway stops itself before the worker's time limit, so what it printed
// reaches the console above the loop's message.
TEST(CRunnerWorker, RunawayKeepsItsOutput) {
  QElapsedTimer clock;
  clock.start();
  const RunnerResult r = runProgramBlocking(CRunner::sourceRequest(
      "#include <iostream>\nint main(){ std::cout << \"mulai\" << std::endl; while (true) { } }", "", true));
  EXPECT_EQ(r.status, RunStatus::error);
  EXPECT_EQ(r.text, QStringLiteral("mulai\n[Quorvane C++ Runner v1] Error: Loop terlalu lama \u2014 kemungkinan loop tak berujung."));
  EXPECT_LT(clock.elapsed(), kRunnerTimeLimitMs);
}

// Records of numbers are stored flat: ten million two-int structs, a
// learner's array that outgrew the worker's memory when each record was an
// object of its own, fit inside the worker's limits. One record in every 256
// is written and read back (every page of the array is touched) and so are
// both ends, so the test proves the size without ten million steps, which
// would make it a race against the time budget on a busy machine.
TEST(CRunnerWorker, TenMillionStructsFit) {
  const RunnerResult r = runProgramBlocking(CRunner::sourceRequest(
      "#include <stdio.h>\nstruct P { int x, y; };\nstruct P a[10000000];\n"
      "int main(){ long long s = 0;\n"
      " for (int i = 0; i < 10000000; i += 256) { a[i].x = i % 1000; a[i].y = 1; }\n"
      " a[9999999].x = 7; a[9999999].y = 8;\n"
      " for (int i = 0; i < 10000000; i += 256) s += a[i].x + a[i].y;\n"
      " printf(\"%lld %d %d\\n\", s, a[9999999].x + a[9999999].y, a[5].x); return 0; }\n",
      "", false));
  EXPECT_EQ(r.status, RunStatus::finished) << r.text.toStdString();
  EXPECT_EQ(r.text, QStringLiteral("19413031 15 0\n"));
}

TEST(CRunnerWorker, FloodIsCutWithAClosingLine) {
  const RunnerResult r =
      runProgramBlocking(CRunner::sourceRequest("int main(){ for (;;) printf(\"spam\\n\"); }", "", false));
  EXPECT_TRUE(r.truncated);
  EXPECT_TRUE(r.text.endsWith(runnerOutputLimitLine())) << r.text.right(200).toStdString();
}

}  // namespace
