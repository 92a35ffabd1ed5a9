// The workspace state without a window: projects, tabs, saving, the guard's
// dirty test, file operations and runs through fake runners.
#include <QDir>
#include <QThreadPool>
#include <QTest>
#include <gtest/gtest.h>

#include "controllers/project_editor/project_editor_state.h"
#include "fake_runners.h"
#include "services/core/preferences.h"
#include "services/projects/starters.h"

namespace {

// Each test fills the store first and then calls makeState, because start reads what is there. The
// states are locals of the test body, so they are destroyed before the preferences and runners
// they were built on.
class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The projects live on disk and outlast a test. Without this, a project left by an earlier
    // test would turn up in projects() and might be the one that opens.
    QDir(ProjectStorage::projectsDir()).removeRecursively();
    prefs.reset(Preferences::createInMemory());
  }
  std::unique_ptr<ProjectEditorState> makeState() {
    auto s = std::make_unique<ProjectEditorState>(*prefs, runners);
    // A formatter that returns its input lets the disk checks compare with exactly the text typed.
    // Tests about formatting set their own after makeState.
    s->setFormatter([](const QString&, const QString& t) { return t; });
    s->start();
    return s;
  }
  QString disk(const QString& p, const QString& f) { return store.readFile(p, f); }
  // Idle means finished or waiting for an answer. A test that needs the prompt itself has to check
  // stdinPromptLabel afterwards, as a finished run also ends this wait.
  bool waitIdle(ProjectEditorState& s) {
    return QTest::qWaitFor([&] { return !s.running() || s.stdinPromptLabel().has_value(); }, 3000);
  }
  std::unique_ptr<Preferences> prefs;
  FakeRunners runners{twoNumberProgram};
  ProjectStorage store;
};

// alpha is created last, and a.py sorts ahead of main.py. Opening by creation order, or opening
// the first file of the list, would therefore fail here.
TEST_F(StateTest, StartOpensTheFirstProjectsEntryAndLanguage) {
  store.createProject("beta", "c");
  store.createProject("alpha", "python");
  store.writeFile("alpha", "a.py", "x = 1\n");
  auto s = makeState();
  EXPECT_FALSE(s->loading());
  EXPECT_EQ(s->projects(), QStringList({"alpha", "beta"}));
  EXPECT_EQ(s->currentProject(), "alpha");
  EXPECT_EQ(s->currentFile(), "main.py");
  EXPECT_EQ(s->buffer(), pythonStarter("alpha"));
  EXPECT_EQ(s->lang(), "python");
  EXPECT_EQ(s->files(), QStringList({"a.py", "main.py"}));
}

TEST_F(StateTest, OpenFileSwitchesToAnOpenTabWithoutRereading) {
  store.createProject("p", "dart");
  store.writeFile("p", "b.dart", "int b = 1;\n");
  auto s = makeState();
  s->onEditorChanged("void main() { edited(); }");
  s->openFile("b.dart");
  s->openFile("main.dart");
  EXPECT_EQ(s->buffer(), "void main() { edited(); }");
  EXPECT_TRUE(s->hasUnsavedChanges());
  EXPECT_EQ(s->tabs().openTabs, QStringList({"main.dart", "b.dart"}));
}

// A dirty tab closes in two ways: saveAndCloseTab writes the buffer first, and closeTab with true
// drops it. The last disk check shows that the dropped text was never written.
TEST_F(StateTest, ClosingADirtyTabNeedsADecision) {
  store.createProject("p", "c");
  auto s = makeState();
  s->onEditorChanged("int main() { return 1; }");
  EXPECT_FALSE(s->closeTab(0));
  EXPECT_EQ(s->tabs().openTabs.size(), 1);
  EXPECT_TRUE(s->saveAndCloseTab(0));
  EXPECT_EQ(disk("p", "main.c"), "int main() { return 1; }");
  // Closing the last tab leaves no current file, while the project stays open and its files can be
  // opened again.
  EXPECT_EQ(s->currentFile(), std::nullopt);
  s->openFile("main.c");
  s->onEditorChanged("dropped");
  EXPECT_TRUE(s->closeTab(0, true));
  EXPECT_EQ(disk("p", "main.c"), "int main() { return 1; }");
}

TEST_F(StateTest, SaveFormatsAndFailedSaveStaysDirty) {
  store.createProject("p", "python");
  auto s = makeState();
  s->setFormatter([](const QString&, const QString& t) { return t.trimmed(); });
  QStringList messages;
  QObject::connect(s.get(), &ProjectEditorState::message, [&](const QString& m, int) { messages << m; });
  s->onEditorChanged("print(1)\n\n\n");
  // Taken after the edit, so a rise can only come from the save, which replaces the buffer with
  // the trimmed text.
  const int revision = s->bufferRevision();
  EXPECT_TRUE(s->saveFile());
  EXPECT_EQ(s->buffer(), "print(1)");
  EXPECT_GT(s->bufferRevision(), revision);
  EXPECT_FALSE(s->hasUnsavedChanges());
  EXPECT_EQ(messages.last(), "File saved");

  s->onEditorChanged("print(2)");
  // The file becomes a link into a directory that does not exist, so the write fails whatever
  // rights the test runs with.
  QFile::remove(QDir(ProjectStorage::projectsDir()).filePath("p/main.py"));
  QFile::link("/nonexistent/target", QDir(ProjectStorage::projectsDir()).filePath("p/main.py"));
  EXPECT_FALSE(s->saveFile());
  EXPECT_TRUE(s->hasUnsavedChanges());
  // The last message was "File saved" from the first save, so this holds only if the failed save
  // sends a message of its own.
  EXPECT_NE(messages.last(), "File saved");
}

// With unsaved edits the switch is refused and the old project stays current. Once
// saveDirtyBuffers has written them, the same call goes through without a second argument, and the
// tabs and language become those of b.
TEST_F(StateTest, ProjectSwitchClosesTabsOnlyWithConsent) {
  store.createProject("a", "dart");
  store.createProject("b", "c");
  auto s = makeState();
  s->onEditorChanged("void main() { a(); }");
  EXPECT_TRUE(s->switchNeedsConfirm("b"));
  EXPECT_FALSE(s->selectProjectAndOpen("b"));
  EXPECT_EQ(s->currentProject(), "a");
  ASSERT_TRUE(s->saveDirtyBuffers());
  EXPECT_TRUE(s->selectProjectAndOpen("b"));
  EXPECT_EQ(s->tabs().openTabs, QStringList({"main.c"}));
  EXPECT_EQ(s->lang(), "c");
  EXPECT_EQ(disk("a", "main.dart"), "void main() { a(); }");
}

// Deleting b must not touch the tabs of a, the open project. Deleting a itself closes its tabs
// although the edit in them is unsaved.
TEST_F(StateTest, DeletingAnotherProjectKeepsTheTabs) {
  store.createProject("a", "dart");
  store.createProject("b", "dart");
  auto s = makeState();
  s->onEditorChanged("void main() { keep(); }");
  s->deleteProject("b");
  EXPECT_EQ(s->projects(), QStringList({"a"}));
  EXPECT_EQ(s->buffer(), "void main() { keep(); }");
  EXPECT_TRUE(s->hasUnsavedChanges());
  s->deleteProject("a");
  EXPECT_EQ(s->currentProject(), std::nullopt);
  EXPECT_TRUE(s->tabs().openTabs.isEmpty());
}

TEST_F(StateTest, CreatingFiles) {
  store.createProject("p", "dart");
  auto s = makeState();
  s->onEditorChanged("void main() { mine(); }");
  // A new Dart module's import goes into the open main.dart, unsaved edits kept.
  ASSERT_TRUE(s->createFile("math_utils"));
  EXPECT_EQ(s->currentFile(), "math_utils.dart");
  // The import is added to the buffer, ahead of the user's edit, and is not saved: main.dart on
  // disk is still the starter.
  EXPECT_EQ(s->tabs().bufferFor("main.dart"), "import 'math_utils.dart';\nvoid main() { mine(); }");
  EXPECT_EQ(disk("p", "main.dart"), dartStarter("p"));
  // The same module again, now typed with its extension. It resolves to the existing file, and the
  // import must not be added a second time.
  ASSERT_TRUE(s->createFile("math_utils.dart"));
  EXPECT_EQ(s->tabs().bufferFor("main.dart").count("import"), 1);
  // An existing file opens unchanged.
  store.writeFile("p", "keep.dart", "int k = 1;\n");
  ASSERT_TRUE(s->createFile("keep.dart"));
  EXPECT_EQ(s->buffer(), "int k = 1;\n");
  EXPECT_EQ(disk("p", "keep.dart"), "int k = 1;\n");
  // Unsupported and unsafe names write nothing.
  EXPECT_FALSE(s->createFile(".txt"));
  EXPECT_EQ(s->console().lines().last(), "Only .dart/.c/.cpp/.h/.hpp/.py/.pas files are supported.");
  // From inside the project this path would land in the projects directory itself, which is where
  // the check below looks for evil.dart.
  EXPECT_FALSE(s->createFile("../evil.dart"));
  // A quote in the name would also end the quoted import line too early.
  EXPECT_FALSE(s->createFile("it's.dart"));
  EXPECT_FALSE(QFile::exists(QDir(ProjectStorage::projectsDir()).filePath("evil.dart")));
}

TEST_F(StateTest, DeletingTheEntryResetsItAndMovesTheTab) {
  store.createProject("p", "c");
  store.writeFile("p", "a.c", "");
  store.writeFile("p", "b.c", "");
  auto s = makeState();
  s->openFile("a.c");
  s->openFile("b.c");
  // The tabs are main.c, a.c and b.c, so index 1 is a.c. When it is deleted, b.c moves into its
  // place and becomes current.
  s->switchTab(1);
  s->deleteFile("a.c");
  EXPECT_EQ(s->currentFile(), "b.c");
  s->deleteFile("main.c");
  // Deleting the entry file resets the entry in the state and in the store alike, so the two can't
  // disagree after a restart.
  EXPECT_EQ(s->entryFile(), "main.dart");
  EXPECT_EQ(store.getEntryFile("p"), "main.dart");
}

// Both refused renames leave project a as it was, or the third could not find it. After the rename
// that works, the open project follows to its new name and its entry file stays open.
TEST_F(StateTest, RenameProject) {
  store.createProject("a", "dart");
  store.createProject("b", "dart");
  auto s = makeState();
  EXPECT_EQ(s->renameProject("a", "b"), "Rename gagal (nama sudah ada?)");
  EXPECT_EQ(s->renameProject("a", ""), "Nama tidak valid.");
  EXPECT_EQ(s->renameProject("a", "proyekbaru"), "");
  EXPECT_EQ(s->currentProject(), "proyekbaru");
  EXPECT_EQ(s->currentFile(), "main.dart");
}

// The typed name is reduced to a folder name: capitals become small and spaces go, so "My First
// Project" gives myfirstproject. Nothing usable is left of "!!!", so no project is made.
TEST_F(StateTest, CreateProjectFromTypedName) {
  auto s = makeState();
  EXPECT_FALSE(s->createProject("!!!", "c"));
  EXPECT_TRUE(s->projects().isEmpty());
  EXPECT_TRUE(s->createProject("My First Project", "cpp"));
  EXPECT_EQ(s->currentProject(), "myfirstproject");
  EXPECT_EQ(s->currentFile(), "main.cpp");
  EXPECT_EQ(s->lang(), "cpp");
  EXPECT_EQ(prefs->getString("editor_lang"), "cpp");
  store.writeFile("myfirstproject", "main.cpp", "mine");
  // This name reduces to the same folder. The existing project is kept, and the starter does not
  // overwrite its main.cpp.
  EXPECT_TRUE(s->createProject("myFirstProject", "cpp"));
  EXPECT_EQ(disk("myfirstproject", "main.cpp"), "mine");
}

// Stored values may be out of range. The width 900 comes down to 480, the console size 120 goes up
// to 150, the font size 60 comes down to 48, and the unknown language falls back to dart.
TEST_F(StateTest, PreferencesAreClamped) {
  prefs->setInt("editor_theme", 7);
  prefs->setString("editor_lang", "java");
  prefs->setDouble("sidebar_width", 900);
  prefs->setBool("console_position", true);
  prefs->setDouble("console_size", 120);
  prefs->setDouble("console_font_size", 60);
  auto s = makeState();
  EXPECT_EQ(s->lang(), "dart");
  EXPECT_EQ(s->sidebarWidth(), 480);
  EXPECT_EQ(s->consoleSize(), 150);
  EXPECT_EQ(s->consoleFontSize(), 48);
  // One step up from the limit stays at 48, and that value replaces the 60 in the store.
  s->changeConsoleFontSize(+1);
  EXPECT_EQ(prefs->getDouble("console_font_size"), 48);
  s->toggleConsolePosition();
  EXPECT_EQ(s->consoleSize(), 150);
  // The value is text, not a boolean. The width of 300, though below the 480 limit, is then not
  // taken either: the second state starts at 280 and not collapsed.
  prefs->setString("sidebar_collapsed", "yes");
  prefs->setDouble("sidebar_width", 300);
  auto t = makeState();
  EXPECT_EQ(t->sidebarWidth(), 280);
  EXPECT_FALSE(t->sidebarCollapsed());
}

// A program can't be resumed, so each answer starts a new pass that gets all answers so far: no
// input, then "3\n", then "3\n4\n". The console shows the text of the last pass alone.
TEST_F(StateTest, TwoNumberRunAsksTwiceAndShowsTheSum) {
  store.createProject("p", "c");
  auto s = makeState();
  s->runProject();
  ASSERT_TRUE(waitIdle(*s));
  ASSERT_TRUE(s->stdinPromptLabel());
  s->submitTerminalInput("3");
  // Waiting for a prompt alone could end on the first one, so the second pass must have been
  // recorded as well.
  ASSERT_TRUE(QTest::qWaitFor([&] { return runners.inputs.size() == 2 && s->stdinPromptLabel(); }, 3000));
  s->submitTerminalInput("4");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s->running(); }, 3000));
  // The output ends in a line break, which gives the empty last line.
  EXPECT_EQ(s->console().lines(), QStringList({"a: b: 7", ""}));
  EXPECT_EQ(runners.inputs, (QList<std::optional<QString>>{std::nullopt, QString("3\n"), QString("3\n4\n")}));
}

TEST_F(StateTest, StopAndEmptyOutputAndRestart) {
  store.createProject("p", "c");
  auto s = makeState();
  s->runProject();
  ASSERT_TRUE(waitIdle(*s));
  s->cancelTerminalInput();
  EXPECT_FALSE(s->running());
  // The pass printed "a: ", a line break and the marker. What stays after the stop is the prompt
  // without its trailing space and without the marker.
  EXPECT_EQ(s->console().lines(), QStringList({"a:"}));

  // A default result carries no text, so the console shows a placeholder in place of the earlier
  // run's lines.
  runners.setAnswer([](const projects::RunPlan&, const QString&) { return RunnerResult{}; });
  s->runProject();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s->running(); }, 3000));
  EXPECT_EQ(s->console().lines(), QStringList({"<no output>"}));
}

// The first run still waits for its first number when the second starts. Its prompt and its "a:"
// line must both be gone, and the new output stands alone.
TEST_F(StateTest, ANewRunEndsTheWaitingOne) {
  store.createProject("p", "python");
  auto s = makeState();
  s->runProject();
  ASSERT_TRUE(waitIdle(*s));
  runners.setAnswer([](const projects::RunPlan&, const QString&) {
    RunnerResult r;
    r.text = "second\n";
    return r;
  });
  s->runProject();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s->running(); }, 3000));
  EXPECT_EQ(s->console().lines(), QStringList({"second", ""}));
  EXPECT_FALSE(s->stdinPromptLabel());
}

TEST_F(StateTest, RunErrorsReachTheConsole) {
  store.createProject("p", "c");
  // main.c is removed so that the header is the project's only source, and the header is then made
  // the entry.
  store.deleteFile("p", "main.c");
  store.writeFile("p", "util.h", "int x;\n");
  store.setEntryFile("p", "util.h");
  auto s = makeState();
  s->runProject();
  EXPECT_EQ(s->console().lines(),
            QStringList({"Error: file header tidak dapat dijalankan. Tambahkan file .c/.cpp dengan fungsi main()."}));
  // The refusal comes before a runner is asked, which is also why the console can be read right
  // after runProject without waiting.
  EXPECT_TRUE(runners.plans.isEmpty());
}

// The scan runs in the background and reports through the callback. The lookup then depends on the
// text passed in: the same scan yields nothing for text without the import, and add once utils is
// imported.
TEST_F(StateTest, ProjectSymbolsFollowImports) {
  store.createProject("p", "python");
  store.writeFile("p", "utils.py", "def add(a, b):\n    return a + b\n");
  auto s = makeState();
  bool done = false;
  s->scanProjectSymbols([&] { done = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 3000));
  EXPECT_TRUE(s->externalSymbolsFor("print(1)").isEmpty());
  const auto symbols = s->externalSymbolsFor("from utils import add\n");
  ASSERT_EQ(symbols.size(), 1);
  EXPECT_EQ(symbols.first().name, "add");
}

// A page closed while the symbol scan and the chart conversion still run on
// workers: their results are dropped and nothing reaches the state afterwards.
TEST_F(StateTest, WorkersStillRunningWhenTheStateGoesAreDropped) {
  store.createProject("p", "dart");
  QString big;
  // Both %1 take the same number, as in f7 returning a + 7. The 400 functions give the workers
  // enough to do to be still running when the state is destroyed.
  for (int i = 0; i < 400; ++i) big += QStringLiteral("int f%1(int a) {\n  return a + %1;\n}\n").arg(i);
  store.writeFile("p", "util.dart", big);
  auto s = makeState();
  ASSERT_EQ(s->currentFile(), "main.dart");
  int called = 0;
  s->scanProjectSymbols([&] { ++called; });
  s->convertToFlowchart([&] { ++called; });
  EXPECT_TRUE(s->converting());
  s.reset();
  // The order matters: the workers finish first, then whatever they posted to this thread is
  // delivered. Without both steps a late callback could still be on its way, and a count of 0
  // would prove nothing.
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(called, 0);
}

// Trimming changes both main.c and u.c, hence 2. Text already trimmed does not change again, so
// the second call finds nothing to do.
TEST_F(StateTest, FormatAllKeepsOtherUnsavedEdits) {
  store.createProject("p", "c");
  store.writeFile("p", "u.c", "x  \n");
  auto s = makeState();
  s->setFormatter([](const QString&, const QString& t) { return t.trimmed(); });
  QStringList messages;
  QObject::connect(s.get(), &ProjectEditorState::message, [&](const QString& m, int) { messages << m; });
  s->formatAllFiles();
  EXPECT_EQ(messages.last(), "2 file diformat");
  EXPECT_EQ(disk("p", "u.c"), "x");
  s->formatAllFiles();
  EXPECT_EQ(messages.last(), "Tidak ada file yang perlu diformat");
}

}  // namespace
