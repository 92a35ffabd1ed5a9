// CRunner: project translation units, and runs through the worker process.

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
  // A missing header drops its line; its source is still appended.
  const CProjectFiles missing = {{"main.c", "#include \"util.h\"\nint main(){}"}, {"util.c", "int g;"}};
  EXPECT_EQ(unit(missing, "main.c"), "int main(){}\nint g;\n");
  EXPECT_EQ(unit(missing, "nothere.c"), "");
}

TEST(CRunnerWorker, SourceAndProjectRuns) {
  RunnerResult r = runProgramBlocking(CRunner::sourceRequest(
      "#include <stdio.h>\nint main(){ int a, b; scanf(\"%d %d\", &a, &b); printf(\"%d\\n\", a * b); }", "6 7", false));
  EXPECT_EQ(r.status, RunStatus::finished);
  EXPECT_EQ(r.text, "42\n");

  r = runProgramBlocking(CRunner::sourceRequest("#include <iostream>\nint main(){ int x; std::cin >> x; }", "", true));
  EXPECT_EQ(r.status, RunStatus::needsInput);
  EXPECT_EQ(r.text, "\n__QRV_STDIN_EOF__:");

  r = runProgramBlocking(CRunner::sourceRequest("int main(){ return 1 / 0; }", "", false));
  EXPECT_EQ(r.status, RunStatus::error);
  EXPECT_EQ(r.text, "[Quorvane C Runner v1] Error: Pembagian dengan nol (division by zero).");

  const CProjectFiles files = {
      {"main.c", "#include <stdio.h>\n#include \"mat.h\"\nint main(){ printf(\"%d\\n\", kuadrat(7)); }"},
      {"mat.h", "int kuadrat(int x);"},
      {"mat.c", "#include \"mat.h\"\nint kuadrat(int x){ return x * x; }"},
  };
  r = runProgramBlocking(CRunner::projectRequest(files, "main.c", "", false));
  EXPECT_EQ(r.text, "49\n");
  r = runProgramBlocking(CRunner::projectRequest(files, "missing.c", "", false));
  EXPECT_EQ(r.text, "[Quorvane C Runner v1] Error: tidak ada fungsi main().");
}

TEST(CRunnerWorker, FloodIsCutWithAClosingLine) {
  const RunnerResult r =
      runProgramBlocking(CRunner::sourceRequest("int main(){ for (;;) printf(\"spam\\n\"); }", "", false));
  EXPECT_TRUE(r.truncated);
  EXPECT_TRUE(r.text.endsWith(runnerOutputLimitLine())) << r.text.right(200).toStdString();
}

}  // namespace
