// Input prompts, the re-run loop as a state machine, and run planning.
#include <gtest/gtest.h>

#include "services/projects/interactive_run.h"
#include "services/projects/run_plan.h"
#include "services/projects/stdin_prompts.h"
#include "services/runners/isolate_runner.h"
#include "services/runners/stdin_prompt.h"

using namespace projects;

// Each row pairs a snippet with the prompts it must yield. A read with no usable text becomes
// "Input N", where N is its place in the list: in the second Python row, the bare call, the
// variable argument and the f-string become 1, 2 and 3. Texts come back trimmed, so "Nama: " is
// expected as "Nama:".
TEST(StdinPrompts, ExtractorsPerLanguage) {
  struct Case {
    // One pointer type covers the four extractors, so they must keep the same signature for this
    // table to drive them.
    QStringList (*extract)(const QString&);
    const char* source;
    QStringList prompts;
  };
  // Some rows fix how reads are counted. Two Dart reads on one line give one prompt, and so does a
  // chained cin, while a scanf followed by a cin gives two. A print after the read is ignored, and
  // an empty print is skipped in favour of the one before it. Pascal reads with no write before
  // them give no prompt at all.
  const Case cases[] = {
      {extractDartPrompts, "stdout.write('Nama: ');\nvar n = stdin.readLineSync();", {"Nama:"}},
      {extractDartPrompts, "var a = stdin.readLineSync(); var b = stdin.readLineSync();", {"Input 1"}},
      {extractDartPrompts, "print('A: ');\nprint('');\nstdin.readLineSync();\nprint('after');", {"A:"}},
      {extractPythonPrompts, "u = input(\"Umur: \")", {"Umur:"}},
      {extractPythonPrompts, "x = input()\ny = input(label)\nn = input(f\"Nilai {i}: \")", {"Input 1", "Input 2", "Input 3"}},
      {extractPascalPrompts, "write('Nilai: ');\n  readln(n);", {"Nilai:"}},
      {extractPascalPrompts, "write('a', b); readln(x);", {"Input 1"}},
      {extractPascalPrompts, "ReadLn(x); readln;", {}},
      {extractCPrompts, "scanf(\"%d\", &x);", {"Input 1"}},
      {extractCPrompts, "scanf(\"Masukkan %d\", &x);", {"Masukkan"}},
      {extractCPrompts, "scanf(\"%d\", &x); cin >> y;", {"Input 1", "Input 2"}},
      {extractCPrompts, "cin >> a >> b;", {"Input 1"}},
      {extractCPrompts, "scanf(fmt, &x); scanf(fmt, &y);", {"Input 1"}},
      // Whole conversions go: length modifiers, widths and "%%".
      {extractCPrompts, "scanf(\"%lf\", &x); scanf(\"%5d%%\", &p); scanf(\"Tinggi %ld cm\", &t);",
       {"Input 1", "Input 2", "Tinggi  cm"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.extract(QString::fromUtf8(c.source)), c.prompts) << c.source;
}

TEST(StdinPrompts, LabelsAndLineSplitting) {
  // An empty label means the output already shows the prompt. The comparison ignores outer blanks,
  // so "Nama:" matches the last line "Nama: ", and the next check shows that a "DBG:" line after
  // it does not hide the match.
  EXPECT_EQ(labelForPrompt("Nama:", {"Halo", "Nama: "}), "");
  EXPECT_EQ(labelForPrompt("Nama:", {"Nama: ", "DBG: x"}), "");
  // Here the last line holds other text, so the prompt is returned exactly as passed, trailing
  // blank included.
  EXPECT_EQ(labelForPrompt("Umur: ", {"Nama: Ani"}), "Umur: ");
  EXPECT_EQ(labelForPrompt("Umur: ", {"DBG: only"}), "Umur: ");
  EXPECT_EQ(labelForPrompt("  ", {"x"}), "");
  // Index 4 lies past the two templates, so the last one is reused, and its placeholder is worked
  // out with i = 4, giving 4 + 1 = 5.
  EXPECT_EQ(resolveStdinPrompt({"A: ", "Nilai ke-${i + 1}: "}, 4), "Nilai ke-5: ");
  EXPECT_EQ(splitStdinLines(""), QStringList({""}));
  // "\r\n", a lone "\r" and "\n" each count as one break, and a final break leaves an empty last
  // element. Pasted answers depend on that last element.
  EXPECT_EQ(splitStdinLines("1\r\n2\r3\n"), QStringList({"1", "2", "3", ""}));
}

namespace {
// The tests append this mark to a pass's output where the program ran out of input. It must not
// turn up in shownText().
const QString kMarker = QStringLiteral("__QRV_STDIN_EOF__:");
}

// Every pass starts the program again with all answers so far, so its output repeats the earlier
// prompts. The cycle is feed() with the output, question() when it returns ask, answer(), then
// input() for the next pass.
TEST(InteractiveRunLoop, TwoNumbersAnsweredOneByOne) {
  InteractiveRun run({"a: ", "b: "});
  // Before the first answer there is no input at all, which is different from an empty string.
  EXPECT_EQ(run.input(), std::nullopt);
  EXPECT_EQ(run.feed("a: \n" + kMarker + "\n", true), InteractiveRun::Step::ask);
  // While a question is open, the mark and the blanks before it are cut from the shown text, but
  // question() keeps the prompt's own trailing blank. Output of a finished run keeps its last line
  // break, as the end of this test shows.
  EXPECT_EQ(run.shownText(), "a:");
  EXPECT_EQ(run.question(), "a: ");
  EXPECT_EQ(run.answer("3"), InteractiveRun::Step::run);
  EXPECT_EQ(run.input(), "3\n");
  // One answer has been collected by now, so the second prompt is asked although the output shows
  // "a: " again.
  EXPECT_EQ(run.feed("a: b: \n" + kMarker, true), InteractiveRun::Step::ask);
  EXPECT_EQ(run.question(), "b: ");
  run.answer("4");
  EXPECT_EQ(run.input(), "3\n4\n");
  EXPECT_EQ(run.feed("a: b: 7\n", false), InteractiveRun::Step::done);
  EXPECT_EQ(run.shownText(), "a: b: 7\n");
  EXPECT_EQ(run.passes(), 3);
}

TEST(InteractiveRunLoop, PastedLinesAnswerLaterRequests) {
  InteractiveRun run;
  run.feed(kMarker, true);
  EXPECT_EQ(run.question(), "Input");
  // The first pasted line answers the open question and the other two wait in a queue. Each later
  // request takes one line and returns run without asking: the input grows from "1\n" to "1\n2\n"
  // to "1\n2\n3\n", and only the fourth request asks again.
  run.answer("1\n2\n3");
  EXPECT_EQ(run.feed(kMarker, true), InteractiveRun::Step::run);
  EXPECT_EQ(run.input(), "1\n2\n");
  EXPECT_EQ(run.feed(kMarker, true), InteractiveRun::Step::run);
  EXPECT_EQ(run.feed(kMarker, true), InteractiveRun::Step::ask);
  EXPECT_EQ(run.input(), "1\n2\n3\n");
  // A trailing line break queues one empty line; an empty answer is a line.
  run.answer("5\n");
  EXPECT_EQ(run.feed(kMarker, true), InteractiveRun::Step::run);
  EXPECT_EQ(run.input(), "1\n2\n3\n5\n\n");
  EXPECT_EQ(run.feed(kMarker, true), InteractiveRun::Step::ask);
  run.answer("");
  // The six are 1, 2, 3, 5, the empty line queued after 5, and this empty answer.
  EXPECT_EQ(run.collected().size(), 6);
  EXPECT_EQ(run.input(), "1\n2\n3\n5\n\n\n");  // the empty last answer is a line of its own
}

TEST(InteractiveRunLoop, CancelAndPassLimitEndTheRun) {
  InteractiveRun cancelled;
  cancelled.feed("out\n" + kMarker, true);
  EXPECT_EQ(cancelled.cancel(), InteractiveRun::Step::done);
  EXPECT_EQ(cancelled.shownText(), "out");
  // Done is final: an answer that arrives after cancelling does not start another pass.
  EXPECT_EQ(cancelled.answer("late"), InteractiveRun::Step::done);

  InteractiveRun endless;
  int passes = 0;
  // This program asks for more on each pass, so only the pass limit can end the loop; without it
  // the test would hang.
  while (endless.step() != InteractiveRun::Step::done) {
    ++passes;
    if (endless.feed(kMarker, true) == InteractiveRun::Step::ask) endless.answer("x");
  }
  EXPECT_EQ(passes, InteractiveRun::kMaxPasses);
}

// A program may print the same sentence the runner uses, so text alone must not open a prompt.
// Either the status says needsInput, or the sentence stands after the "[dart_runner] Error:" line,
// where the runner puts it.
TEST(InteractiveRunLoop, OnlyTheRunnerAsksForMoreInput) {
  RunnerResult printed;
  printed.text = "input yang diberikan sudah habis\n";
  EXPECT_FALSE(InteractiveRun::wantsInput(printed));
  RunnerResult needs;
  needs.status = RunStatus::needsInput;
  EXPECT_TRUE(InteractiveRun::wantsInput(needs));
  RunnerResult dart;
  dart.status = RunStatus::error;
  dart.text = "Nama: \n[dart_runner] Error: x\n\nProgram meminta input lagi, tetapi input yang diberikan sudah habis.";
  EXPECT_TRUE(InteractiveRun::wantsInput(dart));
  // Same sentence, but before the runner's error line, so it counts as the program's own output
  // and the real error stands.
  dart.text = "input yang diberikan sudah habis\n[dart_runner] Error: RangeError";
  EXPECT_FALSE(InteractiveRun::wantsInput(dart));
}

TEST(RunPlanning, FileMapLeavesOutMetaAndKeepsEmptiedBuffers) {
  const FileMap map = buildFileMap(
      {".project.json", "notes.txt", "main.py", "util.py", "a.dart"},
      [](const QString& n) -> std::optional<QString> {
        // An empty string is a valid buffer and wins over the disk, so a file the user has just
        // cleared runs as empty. Only nullopt sends the name on to the disk reader in the next
        // callback.
        if (n == "main.py") return QString();
        if (n == "a.dart") return QString("void main() {}\r\n");
        return std::nullopt;
      },
      [](const QString& n) { return "disk:" + n; });
  // The text "disk:util.py" shows that util.py came from the second callback, and a.dart has its
  // "\r\n" turned into "\n".
  const FileMap expected{{"main.py", ""}, {"util.py", "disk:util.py"}, {"a.dart", "void main() {}\n"}};
  EXPECT_EQ(map, expected);
}

TEST(RunPlanning, EntryChoice) {
  struct Case {
    QStringList files;
    std::optional<QString> entry;
    RunKind kind;
    QString chosen;
    QString error;
  };
  // A named entry is kept if it is present and can be run, even beside a main file ("u.pas" over
  // "main.pas"). A missing entry falls back to another file. A header cannot run, so a source of
  // its family is taken: for "a.hpp" that is "b.cc", although "z.c" comes first. With only a
  // Python file beside "a.h", the plan is an error.
  const Case cases[] = {
      {{"b.py", "main.c", "main.py"}, QString("gone.c"), RunKind::c, "main.c", {}},
      {{"b.py", "x.pas"}, std::nullopt, RunKind::python, "b.py", {}},
      {{"util.h", "main.cpp"}, QString("util.h"), RunKind::cpp, "main.cpp", {}},
      {{"a.hpp", "z.c", "b.cc"}, QString("a.hpp"), RunKind::cpp, "b.cc", {}},
      {{"a.h", "b.py"}, QString("a.h"), RunKind::none, {}, headerEntryLine()},
      {{}, std::nullopt, RunKind::none, {}, noEntryLine()},
      {{"u.pas", "main.pas"}, QString("u.pas"), RunKind::pascal, "u.pas", {}},
      {{"lib.dart", "main.dart"}, QString("lib.dart"), RunKind::dart, "lib.dart", {}},
  };
  for (const Case& c : cases) {
    FileMap map;
    // The texts stay empty, so the choice can rest on the names alone.
    for (const QString& f : c.files) map.append({f, QString()});
    const RunPlan plan = planProjectRun(map, c.entry);
    EXPECT_EQ(plan.kind, c.kind) << c.files.join(',').toStdString();
    EXPECT_EQ(plan.entry, c.chosen) << c.files.join(',').toStdString();
    EXPECT_EQ(plan.errorLine, c.error);
  }
  EXPECT_EQ(planDartRun({{"u.py", ""}}, std::nullopt).errorLine, noDartEntryLine());
  // An entry that is not a Dart file is passed over, and the first Dart file in the map is used.
  EXPECT_EQ(planDartRun({{"u.dart", ""}, {"v.dart", ""}}, QString("x.txt")).entry, "u.dart");
}

TEST(RunPlanning, PromptsComeFromTheEntryAndItsIncludes) {
  const FileMap c{{"io.h", "void ask(void) { int x; scanf(\"Umur %d\", &x); }\n"},
                  {"main.c", "#include \"io.h\"\nint main() { ask(); return 0; }\n"}};
  // main.c reads nothing itself; the prompt is found only by following its include into io.h.
  EXPECT_EQ(planProjectRun(c, std::nullopt).prompts, QStringList({"Umur"}));
  const RunPlan file = planFileRun("hitung.py", "a = input('A: ')\n", {});
  EXPECT_TRUE(file.singleSource);
  EXPECT_EQ(file.kind, RunKind::python);
  EXPECT_EQ(file.prompts, QStringList({"A:"}));
  EXPECT_EQ(planFileRun("notes.txt", "", {}).errorLine,
            "Only .dart/.c/.cpp/.h/.hpp/.py/.pas files are supported.");
  // With sibling files the plan is no longer a single source, yet the entry stays the file that
  // was asked for, not "a.dart", which comes first.
  const RunPlan dart = planFileRun("b.dart", "void main() {}", {{"a.dart", ""}, {"b.dart", "void main() {}"}});
  EXPECT_EQ(dart.kind, RunKind::dart);
  EXPECT_EQ(dart.entry, "b.dart");
  EXPECT_FALSE(dart.singleSource);
}
