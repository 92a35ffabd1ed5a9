// The simulation panel, the console and the output view on the real page:
// F5 and F10 with the input dialog answered by keys, the buttons' enabling,
// the speed slider, the console's colours and language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSlider>
#include <QStackedWidget>
#include <cmath>

#include "controllers/desktop/workbench_console.h"
#include "home_fixture.h"
#include "pages/desktop/console_views.h"
#include "pages/desktop/simulation_panel.h"

namespace {

// Runs and steps the Fibonacci chart on a HomePage and reads the result from the simulation panel,
// the console model and the output view. The page uses a manual clock, so an F5 run advances when
// a test calls clock.runAll(): the first call reaches the input node, answer() fills in the
// dialog, and a second call finishes the run. F10 steps one node at a time without the clock. The
// console colours and the progress bars are tested without a page, on their model and function
// alone.
QStringList shownLines(const ConsoleLineModel& m) {
  QStringList out;
  for (int i = 0; i < m.rowCount(); ++i) out << m.shownText(i);
  return out;
}

// Types the text into the open input dialog and confirms it with Return, so the run must already
// have reached its input node. A failed ASSERT here leaves this helper but not the calling test,
// which goes on with its own checks.
void answer(HomePage& h, const QString& text) {
  QDialog* d = h.view().inputDialog();
  ASSERT_TRUE(d);
  ASSERT_TRUE(d->isVisible());
  auto* field = d->findChild<QLineEdit*>("runInputField");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->placeholderText(), "Value...");
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Return);
}

TEST(SimulationUiTest, F5RunsFibonacciWithTheAnswerFromTheDialog) {
  HomePage h;
  ASSERT_TRUE(h.page);
  h.fibonacci();
  SimulationPanel* sim = h.view().simulationPanel();
  EXPECT_EQ(sim->variablesText(), "Run to see variables");
  h.key(Qt::Key_F5);
  EXPECT_TRUE(h.run().isRunning());
  EXPECT_EQ(h.view().bottomStack()->currentWidget(), h.view().consoleView()) << "a run shows the Console tab";
  // Works through the timed steps until the run waits for n; without this call no time passes and
  // the dialog is not reached.
  h.clock.runAll();
  ASSERT_TRUE(h.view().inputDialog());
  EXPECT_EQ(h.view().inputDialog()->windowTitle(), "n: Masukkan n:");
  answer(h, "7");
  h.clock.runAll();
  EXPECT_FALSE(h.run().isRunning());
  EXPECT_EQ(h.view().outputView()->outputs(), QStringList{"13"});
  const QStringList lines = shownLines(*h.view().consoleView()->model());
  // The trace line of the node that sets the three starting values, as opposed to the "b = 13"
  // line checked next, which holds the final result.
  EXPECT_TRUE(lines.contains("> a=1 b=0 i=1")) << lines.join("\n").toStdString();
  EXPECT_TRUE(lines.contains("b = 13"));
  EXPECT_TRUE(sim->variablesText().contains("b = 13")) << "the variables stay after the run";
  EXPECT_TRUE(h.view().consoleView()->list()->isVisible());
  EXPECT_FALSE(h.view().consoleView()->hint()->isVisible());
}

TEST(SimulationUiTest, F10StepsAndBackReturnsOneNode) {
  HomePage h;
  h.fibonacci();
  SimulationPanel* sim = h.view().simulationPanel();
  // A snapshot of the four buttons, in the order run, back, next, pause, which is also the order
  // of the values passed to expect below.
  struct Enabled {
    bool run, back, next, pause;
  };
  auto enabled = [sim] {
    return Enabled{sim->runButton()->isEnabled(), sim->backButton()->isEnabled(), sim->nextButton()->isEnabled(),
                   sim->pauseButton()->isEnabled()};
  };
  auto expect = [&](Enabled want, const char* when) {
    const Enabled got = enabled();
    EXPECT_EQ(got.run, want.run) << when;
    EXPECT_EQ(got.back, want.back) << when;
    EXPECT_EQ(got.next, want.next) << when;
    EXPECT_EQ(got.pause, want.pause) << when;
  };
  expect({true, false, true, false}, "idle");
  h.key(Qt::Key_F10);
  EXPECT_EQ(h.run().currentNodeId(), 1);
  EXPECT_EQ(sim->nodeBadgeText(), "#1");
  // Back stays off at the first node, since there is no earlier node to return to; Pause is on
  // because a stepped run counts as started.
  expect({true, false, true, true}, "paused after one node");
  EXPECT_EQ(sim->variablesText(), "Waiting...");
  h.key(Qt::Key_F10);
  // This step stops at the input node with its question open, and the answer has to be given
  // before n shows up among the variables.
  answer(h, "7");
  EXPECT_EQ(h.run().currentNodeId(), 2);
  expect({true, true, true, true}, "paused after two nodes");
  EXPECT_EQ(sim->variablesText(), "n = 7");
  h.key(Qt::Key_F10);
  EXPECT_EQ(h.run().currentNodeId(), 3);
  EXPECT_EQ(sim->variablesText(), "n = 7\na = 1\nb = 0\ni = 1");
  QTest::mouseClick(sim->backButton(), Qt::LeftButton);
  EXPECT_EQ(h.run().currentNodeId(), 2);
  // Going back restores the variables as well as the node: a, b and i were set at node 3 and
  // disappear, while the answer n = 7 is kept.
  EXPECT_EQ(sim->variablesText(), "n = 7");
  EXPECT_FALSE(h.view().inputDialog() && h.view().inputDialog()->isVisible()) << "no new question";
  // Resume runs at the set speed: Next and Back are off, Pause on.
  QTest::mouseClick(sim->pauseButton(), Qt::LeftButton);
  // The manual clock is not moved on, so the run stays between two nodes and the running state can
  // be checked without a race.
  expect({true, false, false, true}, "running");
  // Stop with the Run button.
  QTest::mouseClick(sim->runButton(), Qt::LeftButton);
  EXPECT_FALSE(h.run().isRunning());
  expect({true, false, true, false}, "stopped");
}

TEST(SimulationUiTest, BackStepsBackAsOftenAsTheTrailAllows) {
  HomePage h;
  h.fibonacci();
  SimulationPanel* sim = h.view().simulationPanel();
  h.key(Qt::Key_F10);
  h.key(Qt::Key_F10);
  answer(h, "7");
  h.key(Qt::Key_F10);
  h.key(Qt::Key_F10);
  h.key(Qt::Key_F10);
  // Five steps, with the one answer given at the second, put the run on node 5, the starting point
  // of the table below.
  ASSERT_EQ(h.run().currentNodeId(), 5);
  // Each Back is a click on the button the panel shows: it must stay offered
  // until the run is back at its first node.
  const struct {
    NodeId node;
    bool backOffered;
    const char* variables;
  } steps[] = {
      {4, true, "n = 7\na = 1\nb = 0\ni = 1"},
      {3, true, "n = 7\na = 1\nb = 0\ni = 1"},
      {2, true, "n = 7"},
      {1, false, "Waiting..."},
  };
  for (const auto& s : steps) {
    // A click on a disabled button does nothing, so the test stops here instead of reporting a
    // wrong node afterwards.
    ASSERT_TRUE(sim->backButton()->isEnabled()) << "before going back to #" << s.node;
    QTest::mouseClick(sim->backButton(), Qt::LeftButton);
    EXPECT_EQ(h.run().currentNodeId(), s.node);
    EXPECT_EQ(sim->nodeBadgeText(), QStringLiteral("#%1").arg(s.node));
    EXPECT_EQ(sim->backButton()->isEnabled(), s.backOffered) << "at #" << s.node;
    EXPECT_TRUE(sim->nextButton()->isEnabled()) << "at #" << s.node;
    EXPECT_EQ(sim->variablesText(), s.variables) << "at #" << s.node;
  }
  // And forward again from there.
  h.key(Qt::Key_F10);
  EXPECT_EQ(h.run().currentNodeId(), 2);
}

// Gives the first visible top-level dialog with this object name, or null if there is none, so it
// can be polled until the dialog appears.
QDialog* openDialog(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == name) return d;
  return nullptr;
}

// New, in the middle of a step-by-step run and after a finished one: the
// previous chart's variables, console and outputs go with it.
TEST(SimulationUiTest, NewChartClearsWhatThePreviousRunShowed) {
  for (const bool midRun : {false, true}) {
    SCOPED_TRACE(midRun ? "during a paused run" : "after a run");
    HomePage h;
    h.fibonacci();
    SimulationPanel* sim = h.view().simulationPanel();
    if (midRun) {
      h.key(Qt::Key_F10);
      h.key(Qt::Key_F10);
      answer(h, "7");
      h.key(Qt::Key_F10);
    } else {
      h.key(Qt::Key_F5);
      h.clock.runAll();
      answer(h, "7");
      h.clock.runAll();
      ASSERT_EQ(h.view().outputView()->outputs(), QStringList{"13"});
    }
    // Makes sure there is something to clear; otherwise the checks after New would pass on a panel
    // that had been empty from the start.
    ASSERT_NE(sim->variablesText(), "Run to see variables");
    h.key(Qt::Key_N, Qt::ControlModifier);
    QDialog* ask = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (ask = openDialog("choiceDialog")) != nullptr; }));
    ask->findChild<QPushButton*>("choice1")->click();  // "Discard" or "Clear"
    // The new chart is recognised by its two nodes. The wait is needed because the chart is
    // replaced some time after the click on the dialog's button.
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.model().nodes().size() == 2; }));
    EXPECT_FALSE(h.run().isRunning());
    EXPECT_EQ(sim->variablesText(), "Run to see variables");
    EXPECT_EQ(sim->nodeBadgeText(), "");
    EXPECT_EQ(h.view().consoleView()->model()->rowCount(), 0);
    EXPECT_TRUE(h.view().outputView()->outputs().isEmpty());
    EXPECT_FALSE(sim->backButton()->isEnabled());
    EXPECT_TRUE(sim->nextButton()->isEnabled());
  }
}

// The mean colour of a button as the panel draws it.
QColor meanColour(const QImage& panel, const QWidget* button) {
  // The geometry is relative to the button's parent, so the image must show that parent. Two
  // pixels are cut from each side to leave out the edge, which means the button has to be more
  // than 4 pixels wide and high for any pixel to be counted.
  const QRect r = button->geometry().adjusted(2, 2, -2, -2);
  double red = 0, green = 0, blue = 0;
  // QRect's bottom() and right() are the last row and column inside it, so the loops include them
  // and visit exactly width times height pixels, the n used below.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = panel.pixelColor(x, y);
      red += c.red();
      green += c.green();
      blue += c.blue();
    }
  const double n = double(r.width()) * r.height();
  return QColor(int(red / n), int(green / n), int(blue / n));
}

// Straight-line distance in RGB, from 0 for equal colours to about 442 between black and white. A
// difference of 20 in each channel gives 34.6, just under the limit of 35 used below, and 21 gives
// 36.4.
double distance(QColor a, QColor b) {
  return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

// In the light theme the pale accents of Run and Next stood hardly apart from
// the greyed Back and Pause.
TEST(SimulationUiTest, EnabledRunButtonsStandApartFromDisabledOnesInTheLightTheme) {
  HomePage h;
  h.scope->themeController().setTheme(ThemeMode::light);
  h.fibonacci();
  SimulationPanel* sim = h.view().simulationPanel();
  QApplication::processEvents();
  // Two buttons must be on and two off, as in an idle panel, or the four comparisons below would
  // not set enabled against disabled.
  ASSERT_TRUE(sim->runButton()->isEnabled() && sim->nextButton()->isEnabled());
  ASSERT_FALSE(sim->backButton()->isEnabled() || sim->pauseButton()->isEnabled());
  const QImage panel = sim->grab().toImage();
  for (const QWidget* on : {static_cast<QWidget*>(sim->runButton()), static_cast<QWidget*>(sim->nextButton())})
    for (const QWidget* off : {static_cast<QWidget*>(sim->backButton()), static_cast<QWidget*>(sim->pauseButton())})
      EXPECT_GT(distance(meanColour(panel, on), meanColour(panel, off)), 35)
          << on->objectName().toStdString() << " vs " << off->objectName().toStdString();
}

TEST(SimulationUiTest, SpeedSliderSetsTheDelay) {
  HomePage h;
  SimulationPanel* sim = h.view().simulationPanel();
  EXPECT_EQ(sim->speedLabel()->text(), "400ms");
  for (auto [value, text] : {std::pair{50, "50ms"}, {2000, "2000ms"}, {777, "777ms"}}) {
    sim->speedSlider()->setValue(value);
    EXPECT_EQ(h.run().delayMs(), value);
    EXPECT_EQ(sim->speedLabel()->text(), text);
  }
  sim->speedSlider()->setFocus();
  // End takes a slider to its maximum. The loop left it at 777, so a delay of 2000 can only come
  // from this key.
  QTest::keyClick(sim->speedSlider(), Qt::Key_End);
  EXPECT_EQ(h.run().delayMs(), 2000) << "the slider works by keys";
}

TEST(SimulationUiTest, ConsoleLinesAreLocalisedAndColouredOnce) {
  WorkbenchConsole console;
  // The model is attached before any line is added, so the appended lines must reach it through
  // the console. Their rows are 0 for the trace, 1 for the error and 2 for the tab.
  ConsoleLineModel model(console);
  console.append("> x = 1");
  console.append("Error: Loop terdeteksi di node 2 (limit exceeded)");
  console.append("ab\tc");
  struct Case {
    const char* lang;
    QString errorText;
  } cases[] = {{"id", "Kesalahan: Loop terdeteksi di node 2 (limit exceeded)"}, {"in", ""}, {"en", ""}};
  // The lines stay in the console while the language changes: the prefix of row 1 is translated
  // when it is read, and its kind and colour must not depend on the language. "in" is the former
  // code for Indonesian.
  for (const Case& c : cases) {
    model.setLanguage(c.lang);
    const QString shown = model.shownText(1);
    if (!c.errorText.isEmpty()) {
      EXPECT_EQ(shown, c.errorText);
    }
    if (QString(c.lang) == "en") {
      EXPECT_TRUE(shown.startsWith("Error: ")) << shown.toStdString();
    }
    if (QString(c.lang) == "in") {
      EXPECT_TRUE(shown.startsWith("Kesalahan: ")) << "old code counts as id";
    }
    EXPECT_EQ(model.kind(1), ConsoleKind::error);
    EXPECT_EQ(model.color(1), QColor::fromRgba(0xFFF14C4C));
  }
  // "ab" fills two columns, so the tab becomes six spaces and c starts at column 8, counted from
  // 0.
  EXPECT_EQ(model.shownText(2), "ab      c") << "tab stops every 8 columns";
  model.setDark(true);
  EXPECT_EQ(model.color(0), QColor(255, 255, 255, 178));
  model.setDark(false);
  EXPECT_EQ(model.color(0), QColor::fromRgba(0xFF5B6478));
  // Replacing drops the three earlier lines, so the new one becomes row 0.
  console.replace({"only"});
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.shownText(0), "only");
}

TEST(SimulationUiTest, EmptyConsoleAndOutputShowTheirHints) {
  HomePage h;
  WorkbenchConsoleView* console = h.view().consoleView();
  EXPECT_EQ(console->hint()->text(), "Jalankan flowchart untuk melihat output console");
  // The hint has to change in the view that is already open, without rebuilding the page.
  h.scope->localeController().setLocale({"en", ""});
  EXPECT_EQ(console->hint()->text(), "Run flowchart to see console output");
  EXPECT_TRUE(h.view().outputView()->outputs().isEmpty());
  EXPECT_EQ(OutputCardsView::emptyText(), "Jalankan flowchart untuk melihat output");
}

TEST(SimulationUiTest, ProgressBarsFollowTheBestScore) {
  // The height is 0.4 times the score, so 80 gives 32 and 79 gives 31.6, but not less than 4,
  // which is what 0 and -5 get. The colour changes between 79 and 80, and again somewhere between
  // 49 and 79. A score of 0 or below shows no number.
  struct Case {
    int score;
    double height;
    QRgb color;  // 0: the theme's border colour
    bool number;
  } cases[] = {{80, 32, 0xFF43E97B, true}, {79, 31.6, 0xFFFFB74D, true}, {49, 19.6, 0xFFEF5350, true}, {0, 4, 0, false},
               {-5, 4, 0, false}};
  for (const Case& c : cases) {
    const ProgressBarLook look = progressBarFor(c.score);
    EXPECT_DOUBLE_EQ(look.height, c.height) << c.score;
    EXPECT_EQ(look.showNumber, c.number) << c.score;
    if (c.color) {
      EXPECT_EQ(look.color, QColor::fromRgba(c.color)) << c.score;
    } else {
      // An invalid colour tells the caller to use the border colour of the theme, which this
      // function does not know.
      EXPECT_FALSE(look.color.isValid()) << c.score;
    }
  }
}

}  // namespace
