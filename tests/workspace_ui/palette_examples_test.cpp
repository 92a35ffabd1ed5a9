// The workspace's command palette and examples tab in the running page:
// Ctrl+Shift+P lands on a function's line, the rows and their headings,
// "Tidak ada hasil", the commands that change nothing, and loading an
// example without losing the learner's text.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "page_fixture.h"
#include "pages/project_editor/examples_tab.h"
#include "services/projects/starters.h"
#include "widgets/command_palette.h"
#include "widgets/editor/code_field.h"
#include "widgets/editor/text_file_editor.h"

namespace {

class PaletteTest : public WorkspacePageTest {
 protected:
  ProjectEditorPage* openKalkulator() {
    store.createProject("kalkulator", "dart");
    store.writeFile("kalkulator", "main.dart", "import 'hitung.dart';\n\nvoid main() {\n  print(tambah(1, 2));\n}\n");
    store.writeFile("kalkulator", "hitung.dart",
                    "int tambah(int a, int b) {\n  return a + b;\n}\n\nclass Titik {}\n\nint kali(int a, int b) => a * b;\n");
    store.writeFile("kalkulator", "notes.py", "print(1)\n");
    return open();
  }
  // The search starts at the window, and a null result is how the tests tell that the palette is
  // closed.
  CommandPaletteDialog* palette(ProjectEditorPage*) { return dialog<CommandPaletteDialog>(window.get(), "commandPalette"); }
};

TEST_F(PaletteTest, ShortcutFindsAFunctionAndLandsOnItsLine) {
  ProjectEditorPage* page = openKalkulator();
  ASSERT_EQ(page->state().currentFile(), "main.dart");
  // The window has to be active before setFocus(), because QApplication::focusWidget() stays null
  // while no window of the application has keyboard focus.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  page->editor()->codeField()->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(QApplication::focusWidget());
  // Through the window, as a key press from the system arrives.
  QTest::keyClick(window->windowHandle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return palette(page) != nullptr; }, 2000));
  CommandPaletteDialog* d = palette(page);
  QTest::keyClicks(d->searchField(), "kali");
  // Of all the rows, "kali" must leave just one, so Return has a single possible target. The
  // project name doesn't interfere, as "kalkulator" has no "kali" in it.
  ASSERT_EQ(d->model().visible().size(), 1);
  EXPECT_EQ(d->model().visibleEntry(0).subtitle, "hitung.dart : baris 7");
  QTest::keyClick(d->searchField(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().currentFile() == QString("hitung.dart"); }, 2000));
  QApplication::processEvents();
  ASSERT_TRUE(page->editor());
  // Despite its name this is a character offset, not a line number: the text before "int kali" is
  // 62 characters long. It is looked up in the buffer, so it is only right once hitung.dart has
  // become the current file, which the wait above ensures.
  const int lineSeven = int(page->state().buffer().indexOf("int kali"));
  EXPECT_EQ(page->editor()->selection().base, lineSeven);
  // The request clears itself, so the same jump can be asked again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->state().jumpToOffset().has_value(); }, 2000));
}

TEST_F(PaletteTest, RowsAreCommandsThenFilesThenSymbols) {
  ProjectEditorPage* page = openKalkulator();
  const QList<CommandPaletteEntry> entries = page->buildPaletteEntries();
  QStringList categories, titles;
  for (const auto& e : entries) {
    // A category is added only when it differs from the one before. Rows of one category that were
    // split by another would therefore show up twice and fail the comparison, so this checks the
    // grouping as well as the order.
    if (categories.isEmpty() || categories.last() != e.category) categories << e.category;
    titles << e.title;
  }
  EXPECT_EQ(categories, QStringList({"Perintah", "File", "Simbol"}));
  EXPECT_EQ(titles.mid(0, 3), QStringList({"Simpan File (Ctrl+S)", "Simpan Semua", "Format Semua File"}));
  // Index 10 is the last of eleven commands. The three files then take 11 to 13, and the symbols
  // start at 14; adding a command shifts all the indexes below.
  EXPECT_EQ(titles.at(10), "Panel Guru \u2014 password, laporan & reset");
  EXPECT_EQ(titles.mid(11, 3), QStringList({"hitung.dart", "main.dart", "notes.py"}));
  // mid(14) runs to the end of the list, so an extra symbol would fail too. The symbols of
  // hitung.dart come in the order of its text, followed by the one in main.dart.
  EXPECT_EQ(titles.mid(14), QStringList({"tambah", "Titik", "kali", "main"}));
  // Row 12 is main.dart: eleven commands and hitung.dart come before it.
  EXPECT_EQ(entries.at(12).subtitle, "entry");

  // "BUKA" finds the files through "Buka file", but not the entry file.
  CommandPaletteModel model(entries);
  // Neither title found contains "buka", so this passes only if the model searches more than the
  // title and ignores case.
  model.setQuery("BUKA");
  QStringList found;
  for (int row = 0; row < model.visible().size(); ++row) found << model.visibleEntry(row).title;
  EXPECT_EQ(found, QStringList({"hitung.dart", "notes.py"}));
}

TEST_F(PaletteTest, NoResultKeepsTheDialogOnEnter) {
  ProjectEditorPage* page = openKalkulator();
  // Opening through the page's own method needs no active window and no wait, unlike the shortcut.
  CommandPaletteDialog* d = page->openCommandPalette();
  ASSERT_TRUE(d);
  QTest::keyClicks(d->searchField(), "zzzz");
  EXPECT_TRUE(d->emptyLabel()->isVisible());
  EXPECT_EQ(d->emptyLabel()->text(), "Tidak ada hasil");
  QTest::keyClick(d->searchField(), Qt::Key_Return);
  EXPECT_TRUE(d->isVisible());
  QTest::keyClick(d->searchField(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(palette(page));
}

TEST_F(PaletteTest, CommandsThatOnlyChooseATab) {
  ProjectEditorPage* page = open();  // no project at all
  ProjectEditorState& s = page->state();
  // The rows are built afresh for each call, so they reflect the page's state at that moment. A
  // title that matches no row runs nothing, so the titles here must be spelt just as the page
  // builds them.
  auto run = [&](const QString& title) {
    for (const auto& e : page->buildPaletteEntries())
      if (e.title == title) e.action();
    QApplication::processEvents();
  };
  run("Buat File Baru");
  EXPECT_FALSE(dialog(page, "newFileDialog"));
  s.collapseSidebar();
  // Removing the key after collapsing gives a blank start: if it exists again after the command,
  // the command must have written it.
  prefs->remove("sidebar_collapsed");
  run("Code ke Flowchart");
  // The tab changes while the sidebar stays collapsed, so the choice shows only when the learner
  // expands it.
  EXPECT_EQ(s.sidebarTab(), 3);
  EXPECT_TRUE(s.sidebarCollapsed());
  EXPECT_FALSE(prefs->containsKey("sidebar_collapsed"));
}

class ExamplesTest : public WorkspacePageTest {};

TEST_F(ExamplesTest, HelloWorldBecomesItsOwnProjectWithTheStarter) {
  store.createProject("tugas", "python");
  ProjectEditorPage* page = open();
  ProjectEditorState& s = page->state();
  s.selectSidebarTab(1);
  QApplication::processEvents();
  ExamplesTab* tab = page->examplesTab();
  EXPECT_EQ(tab->heading()->text(), "Contoh Python");
  ASSERT_FALSE(tab->rows().isEmpty());
  QWidget* row = tab->rows().first();
  EXPECT_EQ(row->objectName(), "example:Hello World");
  row->setFocus();
  QTest::keyClick(row, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.currentProject() == QString("helloworld"); }, 2000));
  EXPECT_TRUE(s.projects().contains("helloworld"));
  EXPECT_EQ(s.currentFile(), "main.py");
  // The stored file and the editor's buffer are checked separately, because a load could write one
  // and leave the other behind.
  EXPECT_EQ(store.readFile("helloworld", "main.py"), pythonStarter("helloworld"));
  EXPECT_EQ(s.buffer(), pythonStarter("helloworld"));
}

TEST_F(ExamplesTest, CppFileShowsTheCList) {
  store.createProject("p", "cpp");
  ProjectEditorPage* page = open();
  page->state().selectSidebarTab(1);
  QApplication::processEvents();
  EXPECT_EQ(page->examplesTab()->heading()->text(), "Contoh C++");
  ASSERT_FALSE(page->state().activeExamples().isEmpty());
  // The heading names C++, yet the code comes from the C starter: both languages share one list.
  EXPECT_EQ(page->state().activeExamples().first().code, cStarter("hello-world"));
}

TEST_F(ExamplesTest, LoadingAsksBeforeReplacingTheLearnersTextAndNeverTouchesADirtyTab) {
  store.createProject("helloworld", "dart");
  const QString mine = "void main() {\n  print('punyaku');\n}\n";
  store.writeFile("helloworld", "main.dart", mine);
  ProjectEditorPage* page = open();
  ProjectEditorState& s = page->state();
  // Kept as a copy, so all four loads below use the same example whatever happens to the state's
  // list in between.
  const CodeExample hello = s.activeExamples().first();

  // Text the learner wrote: asked, and "Batal" keeps it.
  page->loadExample(hello);
  QDialog* ask = dialog(page, "replaceDialog");
  ASSERT_TRUE(ask);
  click(ask, "Batal");
  EXPECT_EQ(store.readFile("helloworld", "main.dart"), mine);

  // Unsaved edits in the open tab are never replaced.
  s.onEditorChanged(mine + "// belum disimpan\n");
  page->loadExample(hello);
  EXPECT_FALSE(dialog(page, "replaceDialog"));
  // With unsaved edits the load stops before any question: the buffer keeps the extra line and the
  // store still has the text without it.
  EXPECT_EQ(s.buffer(), mine + "// belum disimpan\n");
  EXPECT_EQ(store.readFile("helloworld", "main.dart"), mine);

  // Saved: asked again, and "Ganti" refreshes the clean tab itself.
  ASSERT_TRUE(s.saveFile());
  page->loadExample(hello);
  ask = dialog(page, "replaceDialog");
  ASSERT_TRUE(ask);
  click(ask, "Ganti");
  EXPECT_EQ(store.readFile("helloworld", "main.dart"), dartStarter("helloworld"));
  EXPECT_EQ(s.buffer(), dartStarter("helloworld"));
  // Refreshing the tab must not count as an edit. If it did, the next load would meet a dirty tab
  // and be turned away.
  EXPECT_FALSE(s.hasUnsavedChanges());
  // What the loader wrote itself is replaced without a question.
  page->loadExample(hello);
  EXPECT_FALSE(dialog(page, "replaceDialog"));
}

}  // namespace
