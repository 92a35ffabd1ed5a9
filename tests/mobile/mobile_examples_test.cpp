// The phone screen's interpreter against the workbench's executor on the
// built-in examples, and `qrv mobile-run` / `qrv mobile-code` as a shell
// user runs them.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../editing/qt_print.h"
#include "../support/qrv_process.h"
#include "../support/test_env.h"
#include "models/flowchart_model.h"
#include "services/examples/example_utils.h"
#include "services/execution/flow_executor.h"
#include "services/execution/mobile_run_trace.h"
#include "services/l10n/app_localizations.h"

namespace {

// Runs the same charts through two interpreters and compares what they print, then checks the
// command-line tool as a separate process. executorOutput() and traceOutput() take the same model
// and the same list of answers and return plain text, so their results can be compared as strings.
// The qrv tests are skipped when the program is not built; otherwise they look at exit codes and
// at the printed text, mostly at its beginning, its end or chosen lines, so that other output may
// change freely.
QString executorOutput(const FlowchartModel& model, const QStringList& answers) {
  int next = 0;
  QString out;
  // One callback serves both directions: with isInput set it hands out the next answer, or nothing
  // once the list is used up, and otherwise it collects a printed line.
  const FlowExecutor executor(model, [&](const QString& text, bool isInput) -> std::optional<QString> {
    if (isInput) return next < answers.size() ? std::optional(answers[next++]) : std::nullopt;
    out += text + u'\n';
    return std::nullopt;
  });
  const FlowExecutorResult r = executor.run();
  // A failed run leaves an extra line in the text, so it cannot be mistaken for a run that printed
  // the same and succeeded.
  if (!r.success) out += QStringLiteral("error: ") + r.error.value_or(QString()) + u'\n';
  return out;
}

// Plays the part of the phone's run controller: it asks the trace which node comes next, supplies
// an answer if that node needs one, and runs it until the trace is finished.
QString traceOutput(const FlowchartModel& model, const QStringList& answers) {
  MobileRunTrace t(false);
  t.start(model);
  int next = 0;
  while (!t.finished()) {
    const FlowNode* n = t.nodeAboutToRunNode();
    std::optional<QString> answer;
    // An answer is used up only at a node that prompts for input, so the answers stay in step with
    // the prompts whatever nodes lie between them.
    if (t.inputPrompt(*n) && next < answers.size()) answer = answers[next++];
    t.runNode(*n, answer);
  }
  return t.outputText();
}

TEST(MobileExamples, PrintWhatTheWorkbenchPrintsBarTheKnownDifferences) {
  const QMap<QString, QStringList> inputs = {{"Bangun Datar", {"5", "3", "luas"}}, {"Switch / Case", {"2"}}};
  // Where the phone's interpreter prints otherwise, as it is meant to: an
  // output of a lone quoted text prints as written, quotes and all (only a
  // payload with ( + - * / in it, or naming a variable, is evaluated), and a
  // decision on a bare variable is a yes/no question, not a choice among
  // value-labelled arrows, so any value but 0 takes the arrow labelled 1.
  const QMap<QString, std::pair<QString, QString>> differences = {
      {"Hello World", {"Halo, Dunia!\n", "'Halo, Dunia!'\n"}},
      {"If (Logika If)", {"positif\n", "'positif'\n"}},
      {"Switch / Case", {"Case 2\n", "\"Case 1\"\n"}},
      {"While Loop", {QString("Main game...\n").repeated(3), QString("'Main game...'\n").repeated(3)}},
      {"Do-While Loop", {QString("Main game...\n").repeated(3), QString("'Main game...'\n").repeated(3)}},
  };
  for (const ExampleChart& chart : builtInExamples()) {
    FlowchartModel model;
    insertExampleChart(chart, AppLocalizations::indonesian(), model, QPointF(1200, 900));
    // Examples without an entry of their own get the single answer "5"; a chart that asks for
    // nothing simply leaves it unread.
    const QStringList answers = inputs.value(chart.key, {"5"});
    const QString workbench = executorOutput(model, answers);
    const QString phone = traceOutput(model, answers);
    // Two interpreters that both printed nothing would agree, so an empty result is ruled out
    // first.
    EXPECT_FALSE(workbench.isEmpty()) << chart.key.toStdString();
    if (differences.contains(chart.key)) {
      // For a known difference both sides are pinned to exact text, so a change in either
      // interpreter shows up, even one that makes them agree.
      EXPECT_EQ(workbench, differences[chart.key].first) << chart.key.toStdString();
      EXPECT_EQ(phone, differences[chart.key].second) << chart.key.toStdString();
    } else {
      EXPECT_EQ(phone, workbench) << chart.key.toStdString();
    }
  }
}

TEST(MobileExamples, QrvMobileRunPrintsTheTraceAndTheConsole) {
  if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  const qvtest::QrvRun r = qvtest::qrv({"mobile-run", qvtest::dataPath("mobile/odd_even.quorvane"), "--input", "7"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.startsWith("event\tflowchart_run\n")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("ask\tMasukan n: 7\n"));
  EXPECT_TRUE(r.out.contains("toast\tPeriksa kondisi: n % 2 == 0\n"));
  // With 7 the decision is worked out as 7 % 2 = 1, and 1 == 0 is false, so the run takes the
  // "Tidak" side and prints "Ganjil". The console part repeats only the program's output, without
  // the trace around it.
  EXPECT_TRUE(r.out.endsWith("trace:\n"
                             "info\tSimulasi dengan input n = 7\n"
                             "info\tMulai: Program dijalankan.\n"
                             "input\tMasukkan n: n = 7\n"
                             "question\tApakah n % 2 == 0 → 7%2 == 0 → 1 == 0  ❌ Tidak\n"
                             "output\tGanjil\n"
                             "node\tStop\n"
                             "info\t\n"
                             "info\tKesimpulan Alur\n"
                             "info\tDengan input n = 7, urutan alurnya:\n"
                             "info\tn = 7 => Ganjil\n"
                             "console:\n"
                             "Ganjil\n"))
      << r.out.toStdString();

  // This chart asks for no input, so the heading shows "..." in place of a value. Under --ui en
  // the opening lines turn English while the var lines keep "Inisialisasi". The variable i starts
  // at 1 and is set to 2 before j takes 2.
  const qvtest::QrvRun s = qvtest::qrv({"mobile-run", qvtest::dataPath("mobile/statements.quorvane"), "--ui", "en"});
  ASSERT_EQ(s.exitCode, 0) << s.err.toStdString();
  EXPECT_TRUE(s.out.endsWith("trace:\n"
                             "info\tSimulating with input n = ...\n"
                             "info\tStart: Program is running.\n"
                             "var\tInisialisasi: total = 10\n"
                             "var\tInisialisasi: i = 1\n"
                             "var\tSet i = 2\n"
                             "var\tInisialisasi: j = 2\n"
                             "output\t10\n"
                             "output\ti = 2\n"
                             "node\tStop\n"
                             "console:\n"
                             "10\n"
                             "i = 2\n"))
      << s.out.toStdString();
}

TEST(MobileExamples, QrvMobileRunStepsThroughTheControls) {
  if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  const qvtest::QrvRun r = qvtest::qrv({"mobile-run", qvtest::dataPath("mobile/statements.quorvane"), "--step", "--do",
                                       "next; next; next; back; stop"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The five commands give five states. Three times next pauses at nodes 2, 3 and 4 with 0, 1 and
  // 2 snapshots, back uses up one snapshot to return to node 3, and stop finishes the run.
  const QStringList states = r.out.split('\n').filter(QRegularExpression("^state: "));
  EXPECT_EQ(states, (QStringList{"state: paused at 2 \"Awal\", 0 snapshots", "state: paused at 3 \"Langkah\", 1 snapshots",
                                 "state: paused at 4 \"Hasil\", 2 snapshots", "state: paused at 3 \"Langkah\", 1 snapshots",
                                 "state: finished"}))
      << r.out.toStdString();
  EXPECT_FALSE(r.out.contains("event\tflowchart_run")) << "step mode records no run";
}

TEST(MobileExamples, QrvMobileEditAndOpenPrintWhatTheScreenDoes) {
  if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  const qvtest::QrvRun r = qvtest::qrv({"mobile-edit", qvtest::dataPath("mobile/odd_even.quorvane"), "--do",
                                       "connect 2 4; reverse 2-4; undo; connect 3 6", "--answer", "ya"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // Keeps the echoed commands, the messages and a few arrows. The $ drops arrows that carry a
  // label, so the labelled 3->6 needs an alternative of its own.
  const QStringList lines = r.out.split('\n').filter(QRegularExpression("^>|message|arrow (2|3|4)->(2|4|6)$|arrow 3->6"));
  // The first line is the chart before any command. After the undo neither 2->4 nor 4->2 is
  // listed, so that one undo goes back to before the connect. The answer "ya" is used only by
  // connect 3 6, which asks for a label.
  EXPECT_EQ(lines, (QStringList{"  arrow 4->6", "> connect 2 4", "  arrow 4->6", "  arrow 2->4", "  message Edge dibuat",
                                "> reverse 2-4", "  arrow 4->6", "  arrow 4->2", "  message Arah panah dibalik",
                                "> undo", "  arrow 4->6", "> connect 3 6", "  arrow 4->6", "  arrow 3->6 \"ya\"",
                                "  message ? Label Edge → ya", "  message Edge dibuat"}))
      << r.out.toStdString();
  EXPECT_EQ(qvtest::qrv({"mobile-edit", qvtest::dataPath("mobile/odd_even.quorvane"), "--do", "fly 3"}).exitCode, 1);

  QTemporaryDir dir;
  const QString array = dir.filePath("array.quorvane");
  QFile f(array);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // An array is valid JSON but not a flowchart, so the file gets past the parser and is refused
  // for its shape. It is closed before qrv starts, so that the text is on disk.
  f.write("[1, 2]");
  f.close();
  const qvtest::QrvRun bad = qvtest::qrv({"mobile-open", array});
  EXPECT_EQ(bad.exitCode, 1);
  // A refused file leaves the document name at "New Flowchart".
  EXPECT_EQ(bad.out, "Failed to open file: Invalid flowchart file\nname New Flowchart\n");
  const qvtest::QrvRun good = qvtest::qrv({"mobile-open", qvtest::dataPath("mobile/odd_even.quorvane")});
  EXPECT_EQ(good.exitCode, 0);
  EXPECT_TRUE(good.out.startsWith("Opened: " + qvtest::dataPath("mobile/odd_even.quorvane") + "\nname odd_even\n  node 1 rounded"))
      << good.out.toStdString();
}

TEST(MobileExamples, QrvMobileCodePrintsTheSheetsCode) {
  if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  const qvtest::QrvRun r = qvtest::qrv({"mobile-code", "python", qvtest::dataPath("mobile/statements.quorvane")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  for (const QString& line : r.out.split('\n')) {
    int lead = 0;
    while (lead < line.size() && line[lead] == u' ') ++lead;
    // Indentation has to come in whole steps of four spaces. Empty lines count 0 and pass, as does
    // the empty piece after the last line break.
    EXPECT_EQ(lead % 4, 0) << "levels of 4: " << line.toStdString();
  }
  const qvtest::QrvRun spans =
      qvtest::qrv({"mobile-code", "python", qvtest::dataPath("mobile/statements.quorvane"), "--spans"});
  // With --spans a highlighted piece is printed with its kind before its text, separated by tabs.
  EXPECT_TRUE(spans.out.contains("\tkeyword\tprint\n")) << spans.out.toStdString();
  // An unknown language exits with 2, unlike the 1 of a file that cannot be opened or an unknown
  // edit command.
  EXPECT_EQ(qvtest::qrv({"mobile-code", "klingon", qvtest::dataPath("mobile/statements.quorvane")}).exitCode, 2);
}

}  // namespace
