// The workspace page offscreen: layouts by width, the console handle, the
// output sheet's input row, and the questions asked before unsaved text is
// dropped.
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "controllers/project_editor/console_model.h"
#include "controllers/project_editor/fake_runners.h"
#include "controllers/project_editor/project_editor_state.h"
#include "page_fixture.h"
#include "pages/project_editor/console_panel.h"
#include "pages/project_editor/explorer_list.h"
#include "pages/project_editor/explorer_sidebar.h"
#include "pages/project_editor/output_sheet.h"
#include "pages/project_editor/project_editor_page.h"
#include "pages/project_editor/toolbar_tabs.h"
#include "services/core/preferences.h"
#include "services/projects/program_runners.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/editor/text_file_editor.h"

namespace {

// The page tests share the workspace page fixture.
class PageTest : public WorkspacePageTest {};

// The border is checked from both sides: 719 is narrow, 720 is wide.
TEST_F(PageTest, NarrowBelow720) {
  store.createProject("p", "c");
  ProjectEditorPage* page = open(719);
  EXPECT_TRUE(page->isNarrow());
  EXPECT_TRUE(page->narrowView()->isVisible());
  EXPECT_EQ(page->narrowTitle()->text(), "Quorvane - p [C]");
  EXPECT_EQ(page->narrowHeader()->text(), "main.c (Entry)");
  // The same page changes layout while it is open, and the wide editor must then show the text
  // held by the state, not an empty one.
  window->resize(720, 800);
  QApplication::processEvents();
  EXPECT_FALSE(page->isNarrow());
  EXPECT_EQ(page->toolbar()->titleText(), "Quorvane - p [C]");
  ASSERT_TRUE(page->editor());
  EXPECT_EQ(page->editor()->text(), page->state().buffer());
}

// Moves change only the size in the state; the preference is written once, on release.
TEST_F(PageTest, ConsoleHandleClampsAndSavesOnRelease) {
  store.createProject("p", "c");
  ProjectEditorPage* page = open();
  QWidget* handle = page->consoleHandle();
  const QPoint c = handle->rect().center();
  QTest::mousePress(handle, Qt::LeftButton, {}, c);
  // The event is built by hand so that it carries the left button as held down, which marks it as
  // part of a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(c.x(), c.y() - 50), handle->mapToGlobal(QPointF(c.x(), c.y() - 50)),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(handle, &move);
  // Upwards makes the console taller, so 50 pixels up are added to its starting height.
  EXPECT_EQ(page->state().consoleSize(), 250);
  EXPECT_FALSE(prefs->containsKey("console_size"));
  // A pull this far down would make the size negative, so it must stop at the minimum of 100.
  QMouseEvent far(QEvent::MouseMove, QPointF(c.x(), c.y() + 2000), handle->mapToGlobal(QPointF(c.x(), c.y() + 2000)),
                  Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(handle, &far);
  EXPECT_EQ(page->state().consoleSize(), 100);
  QTest::mouseRelease(handle, Qt::LeftButton, {}, c);
  // What is saved is the clamped size and not the distance the pointer travelled.
  EXPECT_EQ(prefs->getDouble("console_size"), 100);
}

TEST_F(PageTest, SheetInputSubmitsAndStopEnds) {
  store.createProject("p", "c");
  ProjectEditorPage* page = open();
  page->state().runProject();
  OutputSheet* sheet = page->outputSheet();
  // The prompt label has a value only while the program waits for input, so it serves as the
  // signal that the field may be used.
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().stdinPromptLabel().has_value(); }, 3000));
  EXPECT_TRUE(sheet->isOpen());
  EXPECT_TRUE(sheet->inputField()->isVisible());
  QTest::keyClicks(sheet->inputField(), "3");
  QTest::keyClick(sheet->inputField(), Qt::Key_Return);
  // `inputs` gets one entry when the run starts and one more for the submitted answer, which makes
  // 2. The label must be back too, as the program asks for a second number.
  ASSERT_TRUE(QTest::qWaitFor([&] { return runners.inputs.size() == 2 && page->state().stdinPromptLabel(); }, 3000));
  EXPECT_TRUE(sheet->inputField()->text().isEmpty());
  sheet->stopButton()->click();
  // Stop takes effect within the click, so there is no wait before this check.
  EXPECT_FALSE(page->state().running());
  EXPECT_FALSE(sheet->inputField()->isVisible());
  // Closing the sheet while input is asked ends the run too.
  page->state().runProject();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().stdinPromptLabel().has_value(); }, 3000));
  sheet->close();
  EXPECT_FALSE(page->state().running());
  // The second run added its one starting entry, 2 + 1 = 3; closing the sheet must not pass an
  // answer to the program.
  EXPECT_EQ(runners.inputs.size(), 3);
}

// With the real runners: a program reads a name and a town; the learner
// types "Budi" and Enter, then Enter on an empty field, and the empty answer
// reaches the program at once, with no third question, in every language.
TEST_F(PageTest, AnEmptyLastAnswerReachesTheProgram) {
  struct Case {
    const char* lang;
    const char* file;
    const char* source;
  } cases[] = {
      {"python", "main.py", "nama = input('Nama: ')\nkota = input('Kota: ')\nprint('[' + nama + '|' + kota + ']')\n"},
      {"dart", "main.dart",
       "import 'dart:io';\n\nvoid main() {\n  stdout.write('Nama: ');\n  final nama = stdin.readLineSync()!;\n"
       "  stdout.write('Kota: ');\n  final kota = stdin.readLineSync()!;\n  print('[' + nama + '|' + kota + ']');\n}\n"},
      {"pascal", "main.pas",
       "program kota;\nvar nama, kota: string;\nbegin\n  write('Nama: ');\n  readln(nama);\n  write('Kota: ');\n"
       "  readln(kota);\n  writeln('[', nama, '|', kota, ']');\nend.\n"},
      {"cpp", "main.cpp",
       "#include <iostream>\n#include <string>\nusing namespace std;\nint main() {\n  string nama, kota;\n"
       "  cout << \"Nama: \";\n  getline(cin, nama);\n  cout << \"Kota: \";\n  getline(cin, kota);\n"
       "  cout << \"[\" << nama << \"|\" << kota << \"]\" << endl;\n  return 0;\n}\n"},
  };
  // All projects are written before the page is built, so it can switch between them without
  // reloading the store.
  for (const Case& c : cases) {
    const QString project = QStringLiteral("kota-") + c.lang;
    ASSERT_TRUE(store.createProject(project, c.lang));
    ASSERT_TRUE(store.writeFile(project, c.file, QString::fromUtf8(c.source)));
  }
  router->pushNamed("/home");
  // The page is built here because `open` of the fixture would hand it the fake runners.
  auto* page = new ProjectEditorPage(*scope, &ProgramRunners::real());
  router->push(page, "/project-editor-new");
  window->resize(1280, 800);
  window->show();
  QApplication::processEvents();
  OutputSheet* sheet = page->outputSheet();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    ASSERT_TRUE(page->state().selectProjectAndOpen(QStringLiteral("kota-") + c.lang, true));
    page->state().runProject();
    // For the empty answer `keyClicks` types nothing, so Return alone has to submit it.
    for (const char* answer : {"Budi", ""}) {
      // Thirty seconds instead of three, because a real program has to be prepared and started
      // here.
      ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().stdinPromptLabel().has_value(); }, 30000))
          << page->state().console().joined().toStdString();
      QTest::keyClicks(sheet->inputField(), answer);
      QTest::keyClick(sheet->inputField(), Qt::Key_Return);
    }
    // The wait also ends when a third question appears, so that mistake is reported at once and
    // not as a timeout.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !page->state().running() || page->state().stdinPromptLabel().has_value(); }, 30000));
    EXPECT_FALSE(page->state().running()) << "asked a third time";
    // A run that is still going is stopped, so the next language does not start on top of it.
    if (page->state().running()) sheet->stopButton()->click();
    // The brackets and the bar show where each answer ended up: `[Budi|]` means the name arrived
    // and the town was read as empty.
    EXPECT_TRUE(page->state().console().joined().contains(QStringLiteral("[Budi|]")))
        << page->state().console().joined().toStdString();
  }
}

TEST_F(PageTest, DebugLinesHideInTheSheetOnly) {
  store.createProject("p", "python");
  // The answer is set before the run and ignores both the plan and the input, so the output is
  // fixed.
  runners.setAnswer([](const projects::RunPlan&, const QString&) {
    RunnerResult r;
    r.text = "DBG: x=1\n<no output>";
    return r;
  });
  ProjectEditorPage* page = open();
  page->state().runProject();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->state().running(); }, 3000));
  // Two lines come out, but the debug line is hidden and the marker for no output is shown in the
  // words of the interface, leaving one row.
  EXPECT_EQ(page->outputSheet()->visibleTexts(), QStringList({"(tidak ada output)"}));
  page->outputSheet()->debugToggle()->click();
  EXPECT_EQ(page->outputSheet()->visibleTexts().size(), 2);
  // The console panel takes its text in portions, so the comparison waits until feeding is over.
  // It shows both lines raw, without hiding or translating.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->consolePanel()->feeding(); }, 3000));
  EXPECT_EQ(page->consolePanel()->textView()->toPlainText(), "DBG: x=1\n<no output>");
}

// Lines that arrive after the sheet is shown join it in order, debug lines
// still hidden; a long console opens at its end and scrolls by keys.
TEST_F(PageTest, SheetFollowsAppendedLinesAndScrolls) {
  store.createProject("p", "python");
  ProjectEditorPage* page = open();
  OutputSheet* sheet = page->outputSheet();
  ConsoleModel& console = page->state().console();
  console.setText("satu\nDBG: a=1");
  sheet->open();
  // Appended after `open`, so these lines test the update of a sheet already on show.
  console.append({"dua", "DBG: b=2", "tiga"});
  // Five lines less the two that begin with DBG leave three.
  EXPECT_EQ(sheet->visibleTexts(), QStringList({"satu", "dua", "tiga"}));
  sheet->debugToggle()->click();
  EXPECT_EQ(sheet->visibleTexts().size(), 5);
  // Hidden again, so that the count below leaves the debug lines out.
  sheet->debugToggle()->click();

  QStringList many;
  for (int i = 0; i < 5000; ++i) many << QStringLiteral("baris %1").arg(i);
  console.append(many);
  // The 5000 new lines join the 3 visible ones.
  EXPECT_EQ(sheet->visibleTexts().size(), 5003);
  EXPECT_EQ(sheet->visibleTexts().last(), "baris 4999");
  QScrollBar* bar = sheet->list()->verticalScrollBar();
  // Before the list is laid out, value and maximum are both 0 and would count as equal, hence the
  // test for a maximum above 0.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }, 3000));
  sheet->list()->setFocus();
  QTest::keyClick(sheet->list(), Qt::Key_PageUp);
  EXPECT_LT(bar->value(), bar->maximum());
}

// The question must come up once for each attempt to leave, whichever way the learner leaves.
TEST_F(PageTest, LeavingWithUnsavedTabsAsksOnce) {
  store.createProject("p", "c");
  ProjectEditorPage* page = open();
  page->state().onEditorChanged("int main() { return 2; }");
  page->requestLeave();
  QDialog* d = dialog(page, "unsavedDialog");
  ASSERT_TRUE(d);
  // Asking again while the dialog is open must not put a second one on top of it.
  page->requestLeave();
  EXPECT_EQ(page->findChildren<QDialog*>("unsavedDialog").size(), 1);
  click(d, "Batal");
  EXPECT_EQ(router->currentScreen(), page);
  // Closing the window is guarded the same way.
  window->close();
  QDialog* again = dialog(page, "unsavedDialog");
  ASSERT_TRUE(again);
  // The close is held back until the question is answered, so the window is still there.
  EXPECT_TRUE(window->isVisible());
  click(again, "Simpan");
  // The text must be in the store by the time the window is gone.
  EXPECT_EQ(store.readFile("p", "main.c"), "int main() { return 2; }");
  EXPECT_FALSE(window->isVisible());
}

TEST_F(PageTest, DontSaveLeavesWithoutWriting) {
  store.createProject("p", "c");
  ProjectEditorPage* page = open();
  // Read before the edit, so the last check can show that the stored file stayed the same.
  const QString before = store.readFile("p", "main.c");
  page->state().onEditorChanged("changed");
  page->requestLeave();
  click(dialog(page, "unsavedDialog"), "Jangan disimpan");
  EXPECT_NE(router->currentScreen(), page);
  EXPECT_EQ(store.readFile("p", "main.c"), before);
}

TEST_F(PageTest, ClosingADirtyTabAsks) {
  store.createProject("p", "c");
  ProjectEditorPage* page = open();
  page->state().onEditorChanged("edited");
  // Index 0 is `main.c`, the one tab that is open.
  page->askCloseTab(0);
  QDialog* d = dialog(page, "unsavedDialog");
  ASSERT_TRUE(d);
  click(d, "Batal");
  // Cancelling keeps the tab, and the next call can ask anew.
  EXPECT_EQ(page->state().tabs().openTabs.size(), 1);
  page->askCloseTab(0);
  click(dialog(page, "unsavedDialog"), "Jangan disimpan");
  EXPECT_TRUE(page->state().tabs().openTabs.isEmpty());
  // The edit is gone with the tab and never reached the stored file.
  EXPECT_NE(store.readFile("p", "main.c"), "edited");
}

TEST_F(PageTest, DeleteAndRenameDialogs) {
  store.createProject("p", "c");
  store.writeFile("p", "u.c", "int u;\n");
  ProjectEditorPage* page = open();
  page->askDeleteFile("u.c");
  // Cancel is tried first on the same file, so the deletion further down is known to come from the
  // answer and not from the question.
  click(dialog(page, "deleteDialog"), "Batal");
  EXPECT_TRUE(page->state().files().contains("u.c"));
  page->askDeleteFile("u.c");
  click(dialog(page, "deleteDialog"), "Hapus");
  EXPECT_FALSE(page->state().files().contains("u.c"));

  page->askRenameProject("p");
  QDialog* rename = dialog(page, "renameDialog");
  ASSERT_TRUE(rename);
  // Nothing of this name is left once the characters that are not allowed are dropped, so the
  // dialog must stay open for another try.
  rename->findChild<QLineEdit*>("renameField")->setText("!!!");
  click(rename, "Save");
  EXPECT_TRUE(rename->isVisible());
  rename->findChild<QLineEdit*>("renameField")->setText("Proyek Baru!");
  click(rename, "Save");
  // The name is cleaned on the way: lower case, with the space and the exclamation mark removed.
  EXPECT_EQ(page->state().currentProject(), "proyekbaru");
}

TEST_F(PageTest, CreateDialogsMakeProjectsAndFiles) {
  ProjectEditorPage* page = open();
  page->showCreateProjectDialog();
  QDialog* d = dialog(page, "createProjectDialog");
  ASSERT_TRUE(d);
  // Every language chip shows its whole name ("Python", not "P…n").
  QStringList names;
  for (QToolButton* chip : d->findChildren<QToolButton*>()) {
    // The dialog has other tool buttons too; the language chips are known by the start of their
    // object name.
    if (!chip->objectName().startsWith("lang:")) continue;
    names << chip->text();
    // A chip narrower than its size hint would cut its label short.
    EXPECT_GE(chip->width(), chip->sizeHint().width()) << chip->text().toStdString();
  }
  EXPECT_TRUE(names.contains("Python") && names.contains("Pascal")) << names.join(", ").toStdString();
  d->findChild<QToolButton*>("lang:python")->click();
  d->findChild<QLineEdit*>("projectNameField")->setText("Hitung Luas");
  click(d, "Buat");
  // The typed name is made into `hitungluas` by the same kind of cleaning as in renaming.
  EXPECT_EQ(page->state().currentProject(), "hitungluas");
  EXPECT_EQ(page->state().currentFile(), "main.py");
  page->showCreateFileDialog();
  QDialog* f = dialog(page, "newFileDialog");
  ASSERT_TRUE(f);
  f->findChild<QLineEdit*>("fileNameField")->setText("rumus");
  click(f, "Buat");
  // The name was typed without an extension; the language of the project supplies `.py`.
  EXPECT_EQ(page->state().currentFile(), "rumus.py");
}

// The explorer's rows are painted by one list: taps, the row menu and the keys
// reach the same commands the row widgets did.
TEST_F(PageTest, ExplorerRowsOpenFilesAndMenusByMouseAndKeys) {
  store.createProject("p", "c");
  store.writeFile("p", "util.c", "int two(void) { return 2; }\n");
  store.createProject("q", "python");
  ProjectEditorPage* page = open();
  ASSERT_TRUE(page->state().selectProjectAndOpen("p", true));
  QApplication::processEvents();
  ExplorerList* list = page->sidebar()->explorerList();
  QStringList keys;
  for (const ExplorerRow& row : list->rows()) keys << row.key();
  // Files are listed under the open project only: `q` shows just its own row, although it has
  // files too.
  EXPECT_EQ(keys, QStringList({"project:p", "file:main.c", "file:util.c", "project:q"}));
  EXPECT_TRUE(list->rows()[1].entry);

  // A tap on a file row opens it; a tap on its menu button opens the menu instead.
  const int util = list->indexOf("file:util.c");
  QTest::mouseClick(list, Qt::LeftButton, {}, list->rowRect(util).center() - QPoint(40, 0));
  EXPECT_EQ(page->state().currentFile(), "util.c");
  QTest::mouseClick(list, Qt::LeftButton, {}, list->moreRect(util).center());
  // The menu is kept after it opens, so the test can read its actions without clicking on the
  // popup.
  ASSERT_TRUE(list->lastMenu());
  QStringList actions;
  // The data of an action names its command, so the test does not depend on the label shown.
  for (QAction* a : list->lastMenu()->actions()) actions << a->data().toString();
  EXPECT_EQ(actions, QStringList({"entry", "delete"}));
  // The first action is `entry`, which moves the entry mark from `main.c` to `util.c`.
  list->lastMenu()->actions().first()->trigger();
  QApplication::processEvents();
  EXPECT_EQ(page->state().entryFile(), "util.c");
  EXPECT_TRUE(list->rows()[list->indexOf("file:util.c")].entry);

  // Keys: Up to main.c and Enter opens it; Shift+F10 gives the row's menu.
  list->setFocus();
  // The clicks left the current row on `util.c`, so one step up is `main.c`.
  QTest::keyClick(list, Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(page->state().currentFile(), "main.c");
  QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(list->lastMenu());
  EXPECT_EQ(list->lastMenu()->actions().first()->data().toString(), "entry");
  // An open popup would take the keys that are meant for the list further down.
  list->lastMenu()->close();

  // An edit marks the row; a tap on another project row asks to switch.
  page->state().onEditorChanged("int main() { return 3; }");
  QApplication::processEvents();
  EXPECT_TRUE(list->rows()[list->indexOf("file:main.c")].dirty);
  // End goes to the last row, which is project `q`.
  QTest::keyClick(list, Qt::Key_End);
  // The spy is made after End, so it records only what Space sends.
  QSignalSpy tapped(page->sidebar(), &ExplorerSidebar::projectTapped);
  QTest::keyClick(list, Qt::Key_Space);
  ASSERT_EQ(tapped.size(), 1);
  EXPECT_EQ(tapped[0][0].toString(), "q");
}

// Lines kept as one text with line offsets: the same lines, rows and ranges as
// a list of strings would give.
TEST(ConsoleLines, TextAppendsAndRanges) {
  ConsoleModel m;
  struct Case {
    QString text;
    QStringList lines;
  };
  // A text with n line breaks has n + 1 lines, so `a` followed by a break gives two, the second
  // empty. The empty text is the exception, with no lines at all.
  for (const Case& c : {Case{"", {}}, Case{"a", {"a"}}, Case{"a\nb", {"a", "b"}}, Case{"a\n", {"a", ""}},
                        Case{"\n\n", {"", "", ""}}}) {
    m.setText(c.text);
    EXPECT_EQ(m.lines(), c.lines) << c.text.toStdString();
    EXPECT_EQ(m.rowCount(), c.lines.size());
    // Joining must give back the exact text, including breaks at its end.
    EXPECT_EQ(m.joined(), c.text);
  }
  m.clear();
  QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
  m.append({"x"});
  m.append({"", "y z"});
  EXPECT_EQ(m.lines(), QStringList({"x", "", "y z"}));
  EXPECT_EQ(m.joined(), "x\n\ny z");
  // One signal for each call of `append`, however many lines it adds.
  ASSERT_EQ(inserted.size(), 2);
  // The arguments are the parent, the first and the last new row. The second append adds two lines
  // after row 0, so it reports rows 1 to 2.
  EXPECT_EQ(inserted[1][1].toInt(), 1);
  EXPECT_EQ(inserted[1][2].toInt(), 2);
  EXPECT_EQ(m.index(2).data().toString(), "y z");
  // Both ends are included: row 1 is empty, then comes the break, then row 2.
  EXPECT_EQ(m.range(1, 2), "\ny z");
  // An end beyond the last row is cut to it, and a range that starts after the last row is empty.
  EXPECT_EQ(m.range(2, 10), "y z");
  EXPECT_EQ(m.range(3, 1), "");
  // Rows outside the model give an empty view or an invalid value, so callers may ask for them.
  EXPECT_TRUE(m.lineView(-1).isEmpty());
  EXPECT_FALSE(m.index(5).data().isValid());
  // An empty first line still counts: the next line comes after a break.
  m.setText("");
  m.append({""});
  m.append({"b"});
  EXPECT_EQ(m.joined(), "\nb");
}

}  // namespace

namespace {

// The sheet's handle drags it: a short pull springs back, a long one closes
// the sheet and ends the wait for input.
TEST_F(PageTest, SheetDraggedDownFarEnoughCloses) {
  store.createProject("p", "c");
  ProjectEditorPage* page = open();
  page->state().runProject();
  OutputSheet* sheet = page->outputSheet();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().stdinPromptLabel().has_value(); }, 3000));
  QWidget* panel = sheet->panel();
  // The resting place of the panel; both drags are measured from it.
  const int top = panel->y();
  auto drag = [&](int dy) {
    // Six pixels below the top edge, where the handle is.
    const QPoint from(panel->width() / 2, 6);
    QTest::mousePress(panel, Qt::LeftButton, {}, from);
    // The global position is worked out before the panel moves, so it is the true place of the
    // pointer after the pull.
    QMouseEvent move(QEvent::MouseMove, QPointF(from.x(), from.y() + dy), panel->mapToGlobal(QPointF(from.x(), from.y() + dy)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(panel, &move);
    EXPECT_EQ(panel->y(), top + dy);
    // The panel has moved with the pointer: the pointer is at `from` within it.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, from);
  };
  // A fifth of the height stays under the limit and half of it goes over, so the limit may be
  // tuned between the two without touching this test.
  drag(panel->height() / 5);
  EXPECT_TRUE(sheet->isOpen());
  // Back at rest as soon as the button is released, which the second drag depends on, since it
  // uses the same `top`.
  EXPECT_EQ(panel->y(), top);
  EXPECT_TRUE(page->state().running());
  drag(panel->height() / 2);
  EXPECT_FALSE(sheet->isOpen());
  // Closing by drag ends the run just as `close` does.
  EXPECT_FALSE(page->state().running());
}

}  // namespace
