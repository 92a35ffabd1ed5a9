// The Code tab and the language selector on the real page: the picker shows
// the chart in each offered language, the editor's Run asks for n by keys
// and prints the answer in every language, the header controls, and the
// interface-language button and sheet.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "controllers/desktop/code_panel_controller.h"
#include "controllers/desktop/edited_code_runner.h"
#include "controllers/desktop/workbench_console.h"
#include "home_fixture.h"
#include "pages/desktop/code_panel_view.h"
#include "pages/desktop/console_views.h"
#include "pages/desktop/language_selector.h"
#include "pages/desktop/sim_widgets.h"
#include "pages/desktop/simulation_panel.h"
#include "pages/desktop/workbench_widgets.h"
#include "widgets/editor/code_field.h"
#include "widgets/editor/editor_parts.h"
#include "widgets/editor/text_file_editor.h"

namespace {

// Drives the Code panel and the language sheet of a running HomePage with clicks and keys, then
// reads the outcome from the widgets and their controllers. A language choice goes from the picker
// through the controller into the editor; Run takes the editor's text to the runner, which asks
// for input in dialogs and leaves the program's output in the console. A run brings the Console
// tab to the front and hides the picker, so tests that loop over languages set the Code tab again
// before the next turn. Edited text changes the path: a language choice then waits for a discard
// question.
CodePanelView& code(HomePage& h) { return *h.page->codePanel(); }

TEST(CodeTabUiTest, PickerShowsTheChartInEachLanguageAndRunPrintsTheAnswer) {
  HomePage h;
  h.fibonacci();
  CodePanelView& c = code(h);
  TextFileEditor* editor = c.editor();
  EXPECT_EQ(editor->fileName(), "flowchart.dart");
  EXPECT_TRUE(editor->text().contains("stdin.readLineSync")) << "the editor follows the chart";
  QComboBox* picker = c.languagePicker();
  // Stops the test on a different count, since the loop below indexes the five names in files[] by
  // picker position.
  ASSERT_EQ(picker->count(), 5);
  const char* files[] = {"flowchart.dart", "flowchart.py", "flowchart.c", "flowchart.cpp", "flowchart.pas"};
  for (int i = 0; i < picker->count(); ++i) {
    picker->setFocus();
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the index is
    // set first and the signal is then sent by hand. Without the signal the panel would not learn
    // of a choice.
    picker->setCurrentIndex(i);
    Q_EMIT picker->activated(i);  // as the user's choice
    EXPECT_EQ(editor->fileName(), files[i]);
    EXPECT_EQ(editor->text(), c.controller().generatedCode());

    QToolButton* run = editor->findChild<QToolButton*>("editorRun");
    ASSERT_TRUE(run);
    QTest::mouseClick(run, Qt::LeftButton);
    // The dialog comes up some time after the click, once the program asks, so the test polls for
    // it. Both checks are needed: dialog() may be null, or may still give the closed one of the
    // previous language.
    ASSERT_TRUE(QTest::qWaitFor([&c] { return c.dialog() && c.dialog()->isVisible(); }, 2000)) << files[i];
    QDialog* d = c.dialog();
    EXPECT_EQ(d->findChild<QLabel*>("codeInputPrompt")->text(), "n: Masukkan n: (1/1)") << files[i];
    QTest::keyClicks(d->findChild<QPlainTextEdit*>("codeInputField"), "7");
    // Ctrl+Enter sends the answer; a plain Return in a multi-line field would just start a new
    // line.
    QTest::keyClick(d->findChild<QPlainTextEdit*>("codeInputField"), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(run->isEnabled()) << "one run at a time";
    // The wait is far longer than the one for the dialog because a whole program has to finish
    // here, in whichever language is being tried.
    ASSERT_TRUE(QTest::qWaitFor([&c] { return !c.runner().isRunning(); }, 30000)) << files[i];
    const QString console = h.view().console().joined();
    // The chart prints the seventh Fibonacci number for n = 7: 1, 1, 2, 3, 5, 8, 13.
    EXPECT_TRUE(console.contains("13")) << files[i] << ": " << console.toStdString();
    EXPECT_EQ(h.page->controller().layout().bottomTab, BottomTab::console);
    EXPECT_TRUE(run->isEnabled());
    h.page->controller().updateLayout([](WorkbenchLayout& l) { l.bottomTab = BottomTab::code; });
  }
}

// A program that reads a name and a town, answered "Budi" and then an empty
// line: the empty last answer reaches the program at once, with no third
// question, in every language.
TEST(CodeTabUiTest, AnEmptyLastAnswerReachesTheProgram) {
  // pickerIndex follows the picker's order, as listed in files[] of the test above: 0 is Dart, 1
  // Python, 3 C++ and 4 Pascal. The programs differ in syntax but ask the same two questions and
  // print the same bracketed pair.
  struct Case {
    int pickerIndex;
    const char* code;
  } cases[] = {
      {0, "import 'dart:io';\n\nvoid main() {\n  stdout.write('Nama: ');\n  final nama = stdin.readLineSync()!;\n"
          "  stdout.write('Kota: ');\n  final kota = stdin.readLineSync()!;\n  print('[' + nama + '|' + kota + ']');\n}\n"},
      {1, "nama = input('Nama: ')\nkota = input('Kota: ')\nprint('[' + nama + '|' + kota + ']')\n"},
      {3, "#include <iostream>\n#include <string>\nusing namespace std;\nint main() {\n  string nama, kota;\n"
          "  cout << \"Nama: \";\n  getline(cin, nama);\n  cout << \"Kota: \";\n  getline(cin, kota);\n"
          "  cout << \"[\" << nama << \"|\" << kota << \"]\" << endl;\n  return 0;\n}\n"},
      {4, "program kota;\nvar nama, kota: string;\nbegin\n  write('Nama: ');\n  readln(nama);\n  write('Kota: ');\n"
          "  readln(kota);\n  writeln('[', nama, '|', kota, ']');\nend.\n"},
  };
  HomePage h;
  CodePanelView& c = code(h);
  QComboBox* picker = c.languagePicker();
  for (const Case& k : cases) {
    picker->setCurrentIndex(k.pickerIndex);
    Q_EMIT picker->activated(k.pickerIndex);
    // From the second case on, the editor holds the previous case's program as an edit, so the
    // language change asks before dropping it. The first case picks the language already shown
    // with nothing edited, hence the condition.
    if (c.dialog() && c.dialog()->isVisible())
      QTest::mouseClick(c.dialog()->findChild<QPushButton*>("discardConfirm"), Qt::LeftButton);
    TextFileEditor* editor = c.editor();
    SCOPED_TRACE(editor->fileName().toStdString());
    editor->setCodeText(QString::fromUtf8(k.code));
    QTest::mouseClick(editor->findChild<QToolButton*>("editorRun"), Qt::LeftButton);
    // As a user answers: type, Ctrl+Enter; the second answer is an empty Ctrl+Enter.
    int asked = 0;
    // Remembers the dialog already answered. Without it the wait for the second question could be
    // satisfied by the first dialog while that one is still closing.
    QDialog* last = nullptr;
    for (const char* answer : {"Budi", ""}) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return c.dialog() && c.dialog() != last && c.dialog()->isVisible(); }, 30000))
          << "question " << asked + 1;
      last = c.dialog();
      ++asked;
      auto* field = last->findChild<QPlainTextEdit*>("codeInputField");
      // For the empty answer this types nothing, and the Ctrl+Enter that follows sends the field
      // as it stands.
      QTest::keyClicks(field, answer);
      QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    }
    // Waits for either outcome, the end of the program or a further dialog, so that an unwanted
    // third question is reported by the next check at once instead of using up the 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.runner().isRunning() || (c.dialog() && c.dialog() != last && c.dialog()->isVisible()); },
                                30000));
    EXPECT_FALSE(c.runner().isRunning()) << "asked a third time";
    // Cancels the unwanted question so that the failed case does not leave a program running into
    // the next one.
    if (c.runner().isRunning()) QTest::mouseClick(c.dialog()->findChild<QPushButton*>("codeInputCancel"), Qt::LeftButton);
    const QString console = h.view().console().joined();
    // The bar directly before the closing bracket shows that the second answer arrived as an empty
    // string.
    EXPECT_TRUE(console.contains("[Budi|]")) << console.toStdString();
    h.page->controller().updateLayout([](WorkbenchLayout& l) { l.bottomTab = BottomTab::code; });
  }
}

TEST(CodeTabUiTest, EditsSurviveAThemeSwitchAndLanguageChangeAsks) {
  HomePage h;
  h.fibonacci();
  CodePanelView& c = code(h);
  TextFileEditor* editor = c.editor();
  // Setting the text through the editor counts as an edit, which is what makes the later language
  // change ask.
  editor->setCodeText(editor->text() + "\n// mine\n");
  EXPECT_TRUE(c.controller().codeEdited());
  h.scope->themeController().toggle();
  // The panel is fetched anew from the page, so the comparison would also notice a panel or editor
  // rebuilt by the theme switch.
  EXPECT_EQ(code(h).editor(), editor) << "the same editor, recoloured";
  EXPECT_TRUE(editor->text().endsWith("// mine\n"));
  EXPECT_EQ(editor->text(), c.controller().editableCode());

  // Choosing Python asks first; keeping the edit leaves everything as it was.
  QComboBox* picker = c.languagePicker();
  picker->setCurrentIndex(1);
  Q_EMIT picker->activated(1);
  ASSERT_TRUE(c.dialog());
  QTest::mouseClick(c.dialog()->findChild<QPushButton*>("discardKeep"), Qt::LeftButton);
  EXPECT_EQ(c.controller().targetLang(), TargetLang::dart);
  // The picker had already moved to Python before the question, so keeping the edit must also move
  // it back to Dart, or it would disagree with the editor.
  EXPECT_EQ(picker->currentIndex(), 0);
  EXPECT_TRUE(editor->text().endsWith("// mine\n"));
  // The signal alone is enough for the second try: its argument carries the choice, although the
  // picker itself is back at index 0.
  Q_EMIT picker->activated(1);
  QTest::mouseClick(c.dialog()->findChild<QPushButton*>("discardConfirm"), Qt::LeftButton);
  EXPECT_EQ(editor->fileName(), "flowchart.py");
  EXPECT_FALSE(editor->text().contains("// mine"));
}

TEST(CodeTabUiTest, MinimapFollowsTheThemeAndTheTextAlsoWhileItsTabIsHidden) {
  HomePage h;
  TextFileEditor* editor = code(h).editor();
  auto showTab = [&](BottomTab tab) {
    h.page->controller().updateLayout([tab](WorkbenchLayout& l) { l.bottomTab = tab; });
    // Gives the event loop a short turn, so that layout and repainting after the tab change are
    // done before the strip is examined.
    QTest::qWait(10);
  };
  // The strip's own background, well below the few lines of the code.
  auto stripIsDark = [&] {
    // grab() draws the widget into an image, and the pixel 3 in from the right and bottom edges is
    // read. qGray runs from 0 to 255, so a value under 128 is the darker half.
    const QImage strip = editor->minimap()->grab().toImage();
    return qGray(strip.pixel(strip.width() - 3, strip.height() - 3)) < 128;
  };
  // The last line has no newline after it, so one is added: "a\nb" holds one newline and two
  // lines.
  auto lines = [&] { return int(editor->text().count(u'\n')) + 1; };
  ASSERT_TRUE(editor->minimap()->isVisible());
  EXPECT_EQ(stripIsDark(), h.scope->isDark());
  // Two rounds turn the theme both ways while the strip is hidden. The chart is inserted in the
  // first round, so the second tests a theme change with the text unchanged.
  for (int round = 0; round < 2; ++round) {
    // The theme turns and the chart changes while the Console tab is shown.
    showTab(BottomTab::console);
    // Makes sure the strip really is hidden, or the round would merely repeat the visible case
    // tested at the end.
    ASSERT_FALSE(editor->minimap()->isVisible());
    h.scope->themeController().toggle();
    if (round == 0) h.fibonacci();
    showTab(BottomTab::code);
    EXPECT_EQ(stripIsDark(), h.scope->isDark()) << "round " << round;
    EXPECT_EQ(editor->minimap()->glyphCount(), lines()) << "round " << round;
  }
  // And while it is shown.
  h.scope->themeController().toggle();
  QTest::qWait(10);
  EXPECT_EQ(stripIsDark(), h.scope->isDark());
}

TEST(CodeTabUiTest, HeaderControlsShowOnlyWhereTheyBelong) {
  HomePage h;
  CodePanelView& c = code(h);
  EXPECT_TRUE(c.languagePicker()->isVisible());
  h.page->controller().updateLayout([](WorkbenchLayout& l) { l.bottomTab = BottomTab::console; });
  EXPECT_FALSE(c.languagePicker()->isVisible());
  EXPECT_FALSE(c.generateButton()->isVisible());
  EXPECT_FALSE(c.copyButton()->isVisible());
  EXPECT_TRUE(c.heightToggle()->isVisible());
  QTest::mouseClick(c.fontUp(), Qt::LeftButton);
  EXPECT_EQ(c.fontSizeLabel()->text(), "13");
  // The font buttons sit in the header shared by the tabs, so the size set while the Console tab
  // is shown has to reach the console's list too.
  EXPECT_EQ(h.view().consoleView()->list()->font().pixelSize(), 13) << "the console follows the panel size";
  QTest::mouseClick(c.heightToggle(), Qt::LeftButton);
  EXPECT_EQ(h.page->controller().layout().bottomHeight, kCompactBottomHeight);
}

// The lines of code the editor shows whole.
int visibleCodeLines(CodePanelView& c) {
  QPlainTextEdit* field = c.editor()->codeField();
  return int(field->viewport()->height() / QFontMetricsF(field->font()).height());
}

TEST(CodeTabUiTest, ReadableAtTwelveEightyByEightHundredAndCompactOnTheToggle) {
  HomePage h;
  h.home.window.resize(1280, 800);
  // The resize takes effect through layout events; they have to run before the height is measured,
  // here and after each toggle below.
  QApplication::processEvents();
  CodePanelView& c = code(h);
  EXPECT_GE(visibleCodeLines(c), 15) << "as the workbench opens";
  QTest::mouseClick(c.heightToggle(), Qt::LeftButton);
  QApplication::processEvents();
  const int compact = visibleCodeLines(c);
  EXPECT_GE(compact, 3) << "compact still shows code";
  EXPECT_LT(compact, 15);
  QTest::mouseClick(c.heightToggle(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_GE(visibleCodeLines(c), 15) << "and back";
  // A short window keeps the canvas usable; the toggle still folds and opens.
  h.home.window.resize(1024, 700);
  QApplication::processEvents();
  // Allows 2 pixels below the minimum height of the canvas.
  EXPECT_GE(h.page->canvas()->height(), int(WorkbenchController::kMinCanvasHeight) - 2);
  // The opened height is measured instead of compared with 15, because the canvas minimum may
  // leave the panel less room in this window. The toggle must then return to exactly this value.
  const int tall = visibleCodeLines(c);
  QTest::mouseClick(c.heightToggle(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_LT(visibleCodeLines(c), tall);
  QTest::mouseClick(c.heightToggle(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(visibleCodeLines(c), tall);
}

// The line above the bottom panel can be seen: its grip stands out from the page.
TEST(CodeTabUiTest, BottomDividerShowsItsGrip) {
  for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
    HomePage h;
    h.scope->themeController().setTheme(mode);
    QApplication::processEvents();
    PanelDivider* divider = h.page->divider('C');
    ASSERT_TRUE(divider && divider->isVisible());
    const QImage img = divider->grab().toImage();
    // Takes the reference colour from the page's own picture, at the divider's left end on its top
    // row. mapTo turns the divider's coordinates into the page's.
    const QColor behind = h.page->grab(QRect(divider->mapTo(h.page, QPoint(2, 0)), QSize(1, 1))).toImage().pixelColor(0, 0);
    double most = 0;
    for (int x = 0; x < img.width(); ++x)
      for (int y = 0; y < img.height(); ++y) {
        const QColor p = img.pixelColor(x, y);
        // Keeps the largest straight-line distance in RGB over the whole divider, so a small grip
        // is enough. A grey 47 steps away in each channel gives about 81 and passes the limit of
        // 80; 46 steps give about 79.7 and do not.
        most = std::max(most, std::hypot(p.red() - behind.red(), p.green() - behind.green(), p.blue() - behind.blue()));
      }
    EXPECT_GT(most, 80) << (mode == ThemeMode::light ? "light" : "dark");
  }
}

TEST(CodeTabUiTest, EmptyEditorRunShowsTheMessage) {
  HomePage h;
  CodePanelView& c = code(h);
  // Text made of blanks alone counts as empty: the run ends with the message before the runner
  // starts.
  c.editor()->setCodeText("   ");
  c.runCode();
  EXPECT_EQ(h.page->controller().lastSnack(), "Kode kosong — buat flowchart lalu tekan Buat Kode.");
  EXPECT_FALSE(c.runner().isRunning());
}

TEST(LanguageSelectorTest, ShortCodeAndCheckMark) {
  // With no chosen locale the system's language decides, and German, which is not offered, falls
  // back to ID. A chosen locale wins over the system's, but is ticked just when it equals an
  // offered option: "en" without a country gives row 1, while "en" with "US" still shows EN and
  // ticks nothing.
  struct Case {
    std::optional<AppLocale> chosen;
    AppLocale system;
    const char* code;
    std::optional<int> checked;
  } cases[] = {
      {std::nullopt, {"de", "DE"}, "ID", std::nullopt},
      {std::nullopt, {"en", "GB"}, "EN", std::nullopt},
      {AppLocale{"en", ""}, {"id", "ID"}, "EN", 1},
      {AppLocale{"id", ""}, {"en", "US"}, "ID", 0},
      {AppLocale{"en", "US"}, {"id", "ID"}, "EN", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(localeShortCode(c.chosen, c.system), c.code);
    EXPECT_EQ(checkedLangOption(c.chosen), c.checked);
  }
  ASSERT_EQ(langOptions().size(), 2);
  EXPECT_EQ(langOptions()[0].displayName, "Bahasa Indonesia");
  EXPECT_EQ(langOptions()[1].displayName, "English");
}

TEST(LanguageSelectorTest, SheetSwitchesTheInterfaceByKeys) {
  HomePage h;
  SimCtrlBtn* button = h.view().simulationPanel()->languageButton();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->toolTip(), "Bahasa / Language");
  QTest::mouseClick(button, Qt::LeftButton);
  LanguageSheet* sheet = LanguageSheet::current(h.page);
  ASSERT_TRUE(sheet);
  EXPECT_FALSE(sheet->checkedRow()) << "nothing chosen yet";
  // The keys go to whatever widget has the focus, so this also requires the opened sheet to take
  // it. Down moves to the second row, English, and Return picks it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::qWait(10);
  EXPECT_FALSE(LanguageSheet::current(h.page));
  EXPECT_EQ(h.scope->locale().languageCode, "en");
  EXPECT_EQ(h.view().simulationPanel()->runButton()->toolTip(), "Run (F5)");
  // Opens the sheet again to see that the choice is now ticked, at row 1 as in langOptions().
  QTest::mouseClick(button, Qt::LeftButton);
  sheet = LanguageSheet::current(h.page);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->checkedRow(), 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTest::qWait(10);
  EXPECT_FALSE(LanguageSheet::current(h.page));
  EXPECT_EQ(h.scope->locale().languageCode, "en") << "Escape changes nothing";
}

}  // namespace
