// The tutorial simulation's run on a hand-stepped clock: stepping, the play
// pace, pausing, inputs answered and cancelled, starting over, errors; then
// every built-in lesson program played on its run record's input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <map>

#include "controllers/tutorial/tutorial_simulation_controller.h"
#include "data/content_repository.h"
#include "pages/tutorial/tutorial_simulation_page.h"
#include "services/core/preferences.h"
#include "services/translation/code_to_flowchart.h"
#include "shell/app_scope.h"
#include "widgets/flowchart_canvas.h"

namespace {

// Time moves only when the test says so.
class ManualClock : public SimulationClock {
 public:
  qint64 nowMs() const override { return now_; }
  // Files the callback under its due time; callbacks due at the same moment keep the order they
  // were added in. The context is held weakly, so a callback whose object has been deleted is
  // dropped.
  void after(int ms, QObject* context, std::function<void()> f) override {
    pending_.insert({now_ + ms, {QPointer<QObject>(context), std::move(f)}});
  }
  // Runs everything due up to and including the new time, earliest first. The clock stands at each
  // callback's own due time while it runs, so one that sets a follow-up counts from there:
  // advance(840) runs a 420 ms timer and the one it sets for 840. Each entry is taken out before
  // its call, so callbacks may add new ones.
  void advance(int ms) {
    const qint64 until = now_ + ms;
    while (!pending_.empty() && pending_.begin()->first <= until) {
      auto node = pending_.extract(pending_.begin());
      now_ = node.key();
      if (node.mapped().first) node.mapped().second();
    }
    // The clock arrives at the full distance even when nothing was due, so 419 and then 1 add up
    // to 420.
    now_ = until;
  }

 private:
  qint64 now_ = 0;
  std::multimap<qint64, std::pair<QPointer<QObject>, std::function<void()>>> pending_;
};

using Sim = TutorialSimulationController;
const QString kSum = "a = 3\nb = a + 4\nprint(b)\n";

// Finds the node by its title and gives 0 when there is none.
NodeId startId(Sim& s) {
  for (const FlowNode& n : s.model().nodes())
    if (n.title == "Start") return n.id;
  return 0;
}

}  // namespace

TEST(TutorialSimulation, FirstStepStopsAfterStartAndEachStepFollowsOneArrow) {
  ManualClock clock;
  Sim s(kSum, "Python", clock);
  s.build();
  ASSERT_TRUE(s.conversionError().isEmpty());
  ASSERT_GE(s.model().nodes().size(), 3);
  EXPECT_EQ(s.statusText(), "Langkah demi langkah");
  // The first step does two things: it stands on the Start node and lights the arrow leaving it.
  // Nothing is written to the console until the next step.
  s.stepNext();
  EXPECT_EQ(s.currentNode(), startId(s));
  ASSERT_TRUE(s.flashedEdge());
  EXPECT_EQ(s.flashedEdge()->first, startId(s));
  EXPECT_TRUE(s.console().isEmpty());
  // Kept before the next step, which lights another arrow in its turn.
  const NodeId next = s.flashedEdge()->second;
  s.stepNext();
  EXPECT_EQ(s.currentNode(), next);
  EXPECT_FALSE(s.console().isEmpty());
  // The flash goes out after 210 ms, the pulse runs 600 ms.
  clock.advance(209);
  EXPECT_TRUE(s.flashedEdge());
  EXPECT_TRUE(s.pulsing());
  clock.advance(1);
  EXPECT_FALSE(s.flashedEdge());
  // 209 + 1 + 400 makes 610 ms since the step, just past the pulse's 600.
  clock.advance(400);
  EXPECT_FALSE(s.pulsing());
  while (!s.finished()) s.stepNext();
  EXPECT_EQ(s.console().last(), "Selesai");
  // a is 3 and b is 3 + 4, so the program prints 7.
  EXPECT_TRUE(s.console().contains("7"));
  EXPECT_EQ(s.statusText(), "Selesai");
  // A finished run: "Putar" flips the button only.
  s.playPause();
  EXPECT_TRUE(s.playing());
  EXPECT_EQ(s.statusText(), "Selesai");
}

TEST(TutorialSimulation, PlayTakesOneEventEvery420Ms) {
  ManualClock clock;
  Sim s(kSum, "Python", clock);
  s.build();
  s.playPause();
  EXPECT_EQ(s.statusText(), QString::fromUtf8("Memutar..."));
  // Play takes its first event at once and waits 420 ms for the second. That event is the Start
  // node alone, whereas a manual step also goes on to the arrow.
  EXPECT_EQ(s.currentNode(), startId(s));
  EXPECT_FALSE(s.flashedEdge());  // one event so far: the Start node
  clock.advance(419);
  EXPECT_FALSE(s.flashedEdge());
  clock.advance(1);
  EXPECT_TRUE(s.flashedEdge());
  // "Jeda" while a hold waits, then "Putar": the run goes on at the same pace.
  s.playPause();
  EXPECT_FALSE(s.playing());
  s.playPause();
  // Read after pausing and resuming, with no time passed in between, so the change seen after 420
  // ms belongs to the resumed run.
  const NodeId before = *s.currentNode();
  clock.advance(420);
  EXPECT_NE(s.currentNode(), before);
  // "Jeda" then a step shows the next step at once.
  s.playPause();
  clock.advance(420);
  // Taken after 420 ms spent paused, so whatever the old hold might still have done is already in
  // it and the difference comes from the step.
  const QStringList consoleBefore = s.console();
  s.stepNext();
  EXPECT_NE(s.console(), consoleBefore);
  // The limit turns a run that never ends into a failed check instead of a hanging test.
  for (int i = 0; i < 40 && !s.finished(); ++i) s.stepNext();
  EXPECT_TRUE(s.finished());
}

TEST(TutorialSimulation, InputsAnsweredCancelledAndEmpty) {
  ManualClock clock;
  Sim s("nama = input(\"Nama: \")\numur = input(\"Umur: \")\nprint(\"Halo\", nama)\n", "Python", clock);
  s.build();
  QStringList asked;
  QObject::connect(&s, &Sim::inputRequested, [&](const QString& label) { asked << label; });
  // Steps until the first question is asked, since the number of steps before it depends on the
  // chart.
  for (int i = 0; i < 10 && !s.pendingInput(); ++i) s.stepNext();
  ASSERT_TRUE(s.pendingInput());
  EXPECT_EQ(asked.size(), 1);
  s.stepNext();  // ignored while the question waits
  s.answerInput(QString(""));  // OK with an empty field
  EXPECT_TRUE(s.console().contains("Input nama = ") || s.console().join("|").contains("Input "));
  for (int i = 0; i < 10 && !s.pendingInput(); ++i) s.stepNext();
  ASSERT_TRUE(s.pendingInput());
  // A cancel is an empty optional and differs from an empty answer: nama was answered with an
  // empty text and appears among the variables, umur was cancelled and does not.
  s.answerInput(std::nullopt);  // Batal: nothing assigned, though the first was answered
  while (!s.finished()) s.stepNext();
  const QStringList vars = s.variableEntries();
  EXPECT_TRUE(std::any_of(vars.begin(), vars.end(), [](const QString& v) { return v.startsWith("nama = "); }));
  EXPECT_FALSE(std::any_of(vars.begin(), vars.end(), [](const QString& v) { return v.startsWith("umur = "); }));

  // In play mode an answer continues the automatic run.
  Sim p("x = input(\"x: \")\nprint(x)\nprint(x)\n", "Python", clock);
  p.build();
  p.playPause();
  // In play mode the test never steps; each 420 ms lets the run take one more event until it meets
  // the question.
  for (int i = 0; i < 20 && !p.pendingInput(); ++i) clock.advance(420);
  ASSERT_TRUE(p.pendingInput());
  p.answerInput(QString("5"));
  for (int i = 0; i < 40 && !p.finished(); ++i) clock.advance(420);
  EXPECT_TRUE(p.finished());
  // count() compares whole console entries, so this counts the two print lines and no longer line
  // that merely contains a 5.
  EXPECT_EQ(p.console().count("5"), 2);
}

TEST(TutorialSimulation, StartingOverEmptiesEverything) {
  ManualClock clock;
  Sim s(kSum, "Python", clock);
  s.build();
  for (int i = 0; i < 3; ++i) s.stepNext();
  ASSERT_FALSE(s.console().isEmpty());
  // Play is switched on so that timers are still waiting when the run is reset; the 5000 ms
  // afterwards outlast both the 420 ms pace and the 600 ms pulse.
  s.playPause();
  s.reset();
  clock.advance(5000);  // the old run's timers change nothing
  EXPECT_TRUE(s.console().isEmpty());
  EXPECT_TRUE(s.variableEntries().isEmpty());
  EXPECT_FALSE(s.currentNode());
  EXPECT_FALSE(s.started());
  EXPECT_EQ(s.statusText(), "Langkah demi langkah");
  // The reset empties the run but keeps the chart, so it can start again without another build().
  EXPECT_GE(s.model().nodes().size(), 3);
}

TEST(TutorialSimulation, AnErrorEndSaysWhatWentWrong) {
  ManualClock clock;
  Sim s("while True:\n    x = 1\n", "Python", clock);
  s.build();
  // The loop in the program never ends by itself; the run has to stop it and finish with an error
  // well before this limit.
  for (int i = 0; i < 20000 && !s.finished(); ++i) s.stepNext();
  ASSERT_TRUE(s.finished());
  EXPECT_EQ(s.statusText(), "Gagal");
  EXPECT_TRUE(s.console().last().startsWith("Loop terdeteksi")) << s.console().last().toStdString();
  EXPECT_FALSE(s.console().contains("Selesai"));
}

TEST(TutorialSimulation, DivisionFollowsTheLanguage) {
  const std::pair<QString, DivisionMode> cases[] = {{"Python", DivisionMode::pythonStyle}, {"Dart", DivisionMode::dartStyle},
                                                     {"C", DivisionMode::cStyle}, {"C++", DivisionMode::cStyle},
                                                     {"Pascal", DivisionMode::cStyle}};
  // The mode follows from the language label alone, so an empty program that was never built is
  // enough.
  for (const auto& [label, mode] : cases) EXPECT_EQ(Sim("", label).divisionMode(), mode) << label.toStdString();
  const FlowNode titled(7, {}, "umur", 0, FlowNodeShape::parallelogram);
  // The program's own prompt comes first, then the node's title, and with neither a general
  // wording.
  EXPECT_EQ(Sim::inputLabel(titled, "Umur kamu? "), "Umur kamu? ");
  EXPECT_EQ(Sim::inputLabel(titled, ""), "Masukkan umur:");
  EXPECT_EQ(Sim::inputLabel(FlowNode(8, {}, "", 0, FlowNodeShape::parallelogram), ""), "Masukkan nilai:");
}

TEST(TutorialSimulation, PageShowsStatusFoldsItsPanelAndKeepsKeys) {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  AppScope scope(*prefs);
  ManualClock clock;
  TutorialSimulationPage page(scope, kSum, "Python", "Variabel", clock);
  page.resize(1280, 800);
  page.show();
  QApplication::processEvents();
  EXPECT_EQ(page.statusLabel()->text(), "Langkah demi langkah");
  EXPECT_EQ(page.canvas()->nodeViews().size(), page.controller().model().nodes().size());
  EXPECT_EQ(page.panelWidth(), 280);
  QTest::keyClick(&page, Qt::Key_Right);
  EXPECT_EQ(page.controller().currentNode(), startId(page.controller()));
  QTest::keyClick(&page, Qt::Key_Space);
  EXPECT_EQ(page.statusLabel()->text(), QString::fromUtf8("Memutar..."));
  // The tooltip names what the next press does, so while the run plays it says "Jeda".
  EXPECT_EQ(page.playButton()->toolTip(), "Jeda");
  page.setPanelCollapsed(true);
  EXPECT_TRUE(page.panelCollapsed());
  EXPECT_TRUE(page.findChild<QToolButton*>("unfoldPanel")->isVisible());
  // Sent after folding, so it also shows that the page still hears its keys when the panel is
  // gone.
  QTest::keyClick(&page, Qt::Key_R);
  EXPECT_FALSE(page.controller().started());
  EXPECT_EQ(page.variablesLabel()->text(), "-");
}

TEST(TutorialSimulation, LessonProgramsPrintTheirRunRecords) {
  // Programs the converter reads cleanly, played on their record's input,
  // print what their record says. The others are listed (they carry
  // warnings, and the page shows them above the chart).
  int played = 0, matched = 0;
  QStringList mismatched;
  for (const QString& lang : QStringList{"dart", "python", "c", "cpp", "pascal"}) {
    const content::Tutorial& t = content::ContentRepository::builtIn().tutorial(lang);
    for (int p = 0; p < t.files.size(); ++p)
      for (int l = 0; l < t.files[p].lessons.size(); ++l) {
        const content::ProgramFile& program = t.files[p].lessons[l].code;
        // Left out are programs without a run record, those with random output and those whose
        // record expects a failure, since none of these has a fixed output to compare.
        if (!program.run.present || program.run.random || !program.run.fails.isEmpty()) continue;
        UserFunctions fns;
        // A separate conversion just to read the warnings before a run is set up. The function
        // table is new for each program, so functions of one cannot show up in the next.
        CodeToFlowchartConverter probe(program.text, fns, lang);
        probe.convert();
        if (!probe.warnings().isEmpty()) continue;
        ManualClock clock;
        // The controller goes by the displayed name, not the catalog's key; the way it divides
        // depends on it, as the test above shows.
        const QString label = lang == "cpp" ? "C++" : lang == "c" ? "C" : lang == "python" ? "Python" : lang == "pascal" ? "Pascal" : "Dart";
        Sim s(program.text, label, clock);
        s.build();
        // Input that ends with a line break gives one more, empty entry: "3\n4\n" becomes "3", "4"
        // and "".
        QStringList input = program.run.stdinText.split('\n');
        for (int i = 0; i < 200000 && !s.finished(); ++i) {
          // When the recorded input has run out, further questions get an empty text and not a
          // cancel.
          if (s.pendingInput()) s.answerInput(input.isEmpty() ? QString() : input.takeFirst());
          else s.stepNext();
        }
        ++played;
        QString why;
        if (program.run.matches(s.printed(), &why)) ++matched;
        else mismatched << lang + "/" + program.path + ": " + why;
      }
  }
  // Guards the check below, which would also pass if the filters had let almost no program
  // through.
  EXPECT_GT(played, 20);
  // What no longer prints its record is a regression; the list says which.
  EXPECT_TRUE(mismatched.isEmpty()) << played << " played, " << matched << " matched\n"
                                    << mismatched.join("\n").toStdString();
}
