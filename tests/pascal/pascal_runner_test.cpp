// PascalRunner: merging units into one program, the entry and unit checks,
// and runs through the worker process.

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "services/runners/pascal/pascal_runner.h"

namespace {

// Checks how PascalRunner joins project files into one program text and how such a text runs in
// the worker process. The unit tests call resolveTranslationUnit and missingUnits directly on
// lists of file names and contents. The worker tests build a request with sourceRequest or
// projectRequest and wait for its result in runProgramBlocking. Errors found before the program
// starts and errors while it runs come back in the same form, errorLine(), after whatever was
// printed.
QString errorLine(const QString& message) { return QStringLiteral("[Quorvane Pascal Runner v1] Error: ") + message; }

TEST(PascalUnits, MergedAfterTheUsesClauseDependenciesFirst) {
  const PascalProjectFiles files = {
      {"main.pas", "program P;\r\nuses A, B;\r\nbegin\r\n  writeln(fa(1), fb(2));\r\nend."},
      {"a.pas", "unit A;\ninterface\nuses B;\nfunction fa(x: integer): integer;\nimplementation\n"
                "function fa(x: integer): integer;\nbegin fa := fb(x) + 1; end;\nend."},
      {"b.pas", "unit B;\ninterface\nfunction fb(x: integer): integer;\nimplementation\n"
                "function fb(x: integer): integer;\nbegin fb := x * 10; end;\nend."},
  };
  // A is named first but needs B, so B's text comes first, and just once although two uses clauses
  // name it. A unit keeps its interface declarations and its implementation and loses its header,
  // uses clause and closing "end.", which is why the heading of fb appears twice. "\r\n" has
  // become "\n".
  EXPECT_EQ(PascalRunner::resolveTranslationUnit(files, "main.pas"),
            "program P;\nuses A, B;\n"
            "function fb(x: integer): integer;\nfunction fb(x: integer): integer;\nbegin fb := x * 10; end;\n"
            "\nfunction fa(x: integer): integer;\nfunction fa(x: integer): integer;\nbegin fa := fb(x) + 1; end;"
            "\nbegin\n  writeln(fa(1), fb(2));\nend.");
  EXPECT_EQ(PascalRunner::resolveTranslationUnit(files, "nothere.pas"), "");
  EXPECT_TRUE(PascalRunner::missingUnits(files, "main.pas").isEmpty());
}

TEST(PascalUnits, FileLookupRules) {
  const QString main = "uses Matematika;\nbegin writeln(Kuadrat(4)) end.";
  const QString unit = "unit Matematika;\ninterface\nfunction Kuadrat(x: integer): integer;\nimplementation\n"
                       "function Kuadrat(x: integer): integer;\nbegin\n  Kuadrat := x * x;\nend;\nend.";
  // A key of another case is found; ".pas" wins over ".pp".
  const PascalProjectFiles lower = {{"main.pas", main}, {"Matematika.pp", "// pp"}, {"matematika.pas", unit}};
  // Matematika.pp matches the case of the name exactly but holds a mere comment, so finding the
  // function body proves that the .pas file was taken.
  EXPECT_TRUE(PascalRunner::resolveTranslationUnit(lower, "main.pas").contains("Kuadrat := x * x"));
  const PascalProjectFiles pp = {{"main.pas", main}, {"Matematika.pp", unit}};
  EXPECT_TRUE(PascalRunner::resolveTranslationUnit(pp, "main.pas").contains("Kuadrat := x * x"));
  // Keys are compared whole: a unit in a folder is not found.
  const PascalProjectFiles nested = {{"main.pas", main}, {"lib/matematika.pas", unit}};
  // The merge leaves the uses clause of a unit it cannot find as it stands and gives no sign of
  // it; missingUnits is what reports the name.
  EXPECT_EQ(PascalRunner::resolveTranslationUnit(nested, "main.pas"), main);
  EXPECT_EQ(PascalRunner::missingUnits(nested, "main.pas"), QStringList({"Matematika"}));
  // Standard units need no file.
  const PascalProjectFiles crt = {{"main.pas", "uses crt, SysUtils, math;\nbegin end."}};
  EXPECT_TRUE(PascalRunner::missingUnits(crt, "main.pas").isEmpty());
}

TEST(PascalRunnerWorker, SourceAndProjectRuns) {
  RunnerResult r = runProgramBlocking(PascalRunner::sourceRequest(
      "var a, b: integer; begin readln(a, b); writeln(a * b) end.", "6 7"));
  EXPECT_EQ(r.status, RunStatus::finished);
  EXPECT_EQ(r.text, "42\n");

  r = runProgramBlocking(PascalRunner::sourceRequest("var s: string; begin write('Nama: '); readln(s) end.", ""));
  EXPECT_EQ(r.status, RunStatus::needsInput);
  EXPECT_EQ(r.text, "Nama: \n__QRV_STDIN_EOF__:");

  r = runProgramBlocking(PascalRunner::sourceRequest("begin writeln('langkah 1'); writeln(1 div 0) end.", ""));
  EXPECT_EQ(r.status, RunStatus::error);
  EXPECT_EQ(r.text, "langkah 1\n" + errorLine("Pembagian dengan nol."));

  // Deep recursion ends in its line; the worker does not die.
  r = runProgramBlocking(PascalRunner::sourceRequest(
      "function f(n: integer): integer; begin f := f(n + 1) + 1 end; begin writeln(f(0)) end.", ""));
  EXPECT_EQ(r.status, RunStatus::error);
  EXPECT_TRUE(r.text.startsWith(errorLine("Rekursi terlalu dalam"))) << r.text.toStdString();

  const PascalProjectFiles files = {
      {"main.pas", "program Utama;\nuses Matematika;\nbegin\n  writeln(Kuadrat(4));\n  writeln(1 div 0)\nend."},
      {"matematika.pas", "unit Matematika;\ninterface\nfunction Kuadrat(x: integer): integer;\nimplementation\n"
                         "function Kuadrat(x: integer): integer;\nbegin\n  Kuadrat := x * x;\nend;\nend."},
  };
  r = runProgramBlocking(PascalRunner::projectRequest(files, "main.pas", ""));
  EXPECT_EQ(r.text, "16\n" + errorLine("Pembagian dengan nol."));
  // The main file also holds a syntax error, "1 div )", yet the missing unit is what gets
  // reported: that check comes before the parser's.
  r = runProgramBlocking(PascalRunner::projectRequest({{"main.pas", "uses x;\nbegin writeln(1 div ) end."}}, "main.pas", ""));
  EXPECT_EQ(r.text, errorLine("unit 'x' tidak ditemukan di file proyek (diharapkan file x.pas)."));
  r = runProgramBlocking(PascalRunner::projectRequest({{"main.pas", "uses crt;\nbegin x end."}}, "main.pas", ""));
  EXPECT_EQ(r.text, errorLine("Baris 2: statement tidak dikenali setelah 'x'"));
  // The entry is looked up as a file key. The program calls itself Utama, but that name does not
  // make "utama.pas" an entry.
  r = runProgramBlocking(PascalRunner::projectRequest(files, "utama.pas", ""));
  EXPECT_EQ(r.status, RunStatus::error);
  EXPECT_EQ(r.text, errorLine("file utama \"utama.pas\" tidak ditemukan di file proyek."));
}

// A runaway stops itself before the worker's time limit, so what it printed
// reaches the console above the loop's message.
TEST(PascalRunnerWorker, RunawayKeepsItsOutput) {
  // Started before the request is made, so the measured time includes the start of the worker as
  // well as the loop.
  QElapsedTimer clock;
  clock.start();
  const RunnerResult r = runProgramBlocking(
      PascalRunner::sourceRequest("var x: integer; begin writeln('mulai'); while true do x := x + 1 end.", ""));
  EXPECT_EQ(r.status, RunStatus::error);
  EXPECT_EQ(r.text, "mulai\n" + errorLine(QStringLiteral("Perulangan while tidak pernah berhenti \u2014 periksa kondisinya.")));
  EXPECT_LT(clock.elapsed(), kRunnerTimeLimitMs);
}

TEST(PascalRunnerWorker, LineNumbersCountTheMergedText) {
  const PascalProjectFiles files = {
      {"main.pas", "uses U;\nbegin\n  writeln(\n end."},
      {"u.pas", "unit U;\ninterface\nprocedure p;\nimplementation\nprocedure p;\nbegin\nend;\nend."},
  };
  // The merged text holds the unit's four kept lines after line 1.
  EXPECT_EQ(runProgramBlocking(PascalRunner::projectRequest(files, "main.pas", "")).text,
            errorLine("Baris 8: diharapkan ')', ditemukan '.'"));
}

}  // namespace
