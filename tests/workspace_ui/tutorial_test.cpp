// The tutorial in the workspace on the test course (phases of 5 and 26
// lessons, a 5-question exam): where opening and the sidebar's list land,
// what is recorded as visited, the locked exam, the minimised panel, loading
// lesson code into the tutorial's own project, and the narrow screen.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "page_fixture.h"
#include "pages/project_editor/tutorial_views.h"
#include "services/tutorial/tutorial_progress.h"
#include "widgets/editor/text_file_editor.h"
#include "widgets/snack_bar.h"

namespace {

class TutorialTest : public WorkspacePageTest {
 protected:
  // The base fixture is set up first. The lambda captures the course by value because the local
  // list is gone once SetUp() returns, and it ignores the language asked for, so Python and C
  // projects get the same Dart lessons. If the data file can't be opened, the fatal assertion
  // keeps the test body from running.
  void SetUp() override {
    WorkspacePageTest::SetUp();
    QFile f(QStringLiteral(QV_TEST_DATA_DIR "/tutorial/course.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<DartPhase> course = tutorial::readTutorialCourse(Json::parse(f.readAll().toStdString()));
    tutorial::setTutorialSource([course](const QString&) { return course; });
  }
  // The source is set through a free function and outlives the fixture, so it is replaced with an
  // empty one here; otherwise the test course would carry over into later tests.
  void TearDown() override {
    tutorial::setTutorialSource({});
    WorkspacePageTest::TearDown();
  }
  // Phases and lessons count from 0 here, while the screen counts from 1. Reading the preferences
  // directly shows what was really recorded, not what the page's state remembers.
  QList<int> visited(int phase, const QString& lang = "dart") {
    return TutorialProgressService::visitedLessons(*prefs, lang, phase);
  }
  // No bar gives an empty string, so a message that never appeared fails the comparison instead of
  // crashing the test.
  QString snack(QWidget* host) {
    SnackBar* bar = SnackBar::current(host);
    return bar ? bar->text() : QString();
  }
};

TEST_F(TutorialTest, OpeningStartsAtTheFirstLessonAndRecordsIt) {
  store.createProject("p", "dart");
  ProjectEditorPage* page = open();
  ProjectEditorState& s = page->state();
  // Moving to another lesson first proves that openTutorial() goes back to the start and doesn't
  // resume at {1, 3}.
  s.openTutorialAt(1, 3);
  EXPECT_EQ(visited(0), QList<int>());
  s.openTutorial();
  EXPECT_TRUE(s.tutorialOpen());
  EXPECT_EQ(s.tutorialPosition(), (tutorial::Position{0, 0}));
  EXPECT_EQ(visited(0), QList<int>({0}));
  EXPECT_EQ(s.visitedLessons(), QList<int>({0}));
  // Next crosses into phase 2; the panel counts across the language.
  for (int i = 0; i < 5; ++i) s.nextLesson();
  QApplication::processEvents();
  // Phase 1 has lessons 0 to 4, so the fifth step from {0, 0} leaves it and lands on {1, 0}.
  EXPECT_EQ(s.tutorialPosition(), (tutorial::Position{1, 0}));
  // The counter adds up the phases: 5 lessons before this one plus 1 makes 6, out of 5 + 26 = 31.
  EXPECT_EQ(page->tutorialPanel()->position()->text(), "Fase 2 \u00B7 6/31");
  EXPECT_EQ(page->tutorialPanel()->title()->text(), "If dan Else");
  s.prevLesson();
  EXPECT_EQ(s.tutorialPosition(), (tutorial::Position{0, 4}));
}

TEST_F(TutorialTest, TabOpensAtTheTappedLessonOnly) {
  store.createProject("p", "dart");
  ProjectEditorPage* page = open();
  ProjectEditorState& s = page->state();
  s.selectSidebarTab(2);
  QApplication::processEvents();
  QWidget* row = page->tutorialTab()->row(1, 3);
  ASSERT_TRUE(row);
  QTest::mouseClick(row, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.tutorialOpen(); }, 2000));
  EXPECT_EQ(s.tutorialPosition(), (tutorial::Position{1, 3}));
  EXPECT_EQ(visited(1), QList<int>({3}));
  // An empty first phase shows that the tap didn't pass through lesson {0, 0} on its way, which
  // would have recorded a lesson the learner never saw.
  EXPECT_TRUE(visited(0).isEmpty());
  EXPECT_TRUE(page->tutorialPanel()->isVisible());
  // Closing and opening again through the list lands on the tapped lesson.
  page->tutorialPanel()->closeButton()->click();
  EXPECT_FALSE(page->tutorialPanel()->isVisible());
  QTest::mouseClick(page->tutorialTab()->row(0, 2), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.tutorialOpen(); }, 2000));
  EXPECT_EQ(s.tutorialPosition(), (tutorial::Position{0, 2}));
}

TEST_F(TutorialTest, LessonButtonsAtTheEndsAndTheLockedExam) {
  store.createProject("p", "dart");
  ProjectEditorPage* page = open();
  ProjectEditorState& s = page->state();
  s.openTutorial();
  QApplication::processEvents();
  // The view is kept across lesson changes, but its buttons are looked up by name each time, since
  // a button that doesn't apply comes back as null.
  LessonView* lesson = page->tutorialPanel()->lesson();
  EXPECT_FALSE(lesson->button("lessonPrev"));
  EXPECT_TRUE(lesson->button("lessonNext"));
  // Phase 2 has 26 lessons, so index 25 is the very last of the course and has nothing after it.
  s.selectTutorialLesson(1, 25);
  QApplication::processEvents();
  EXPECT_TRUE(lesson->button("lessonPrev"));
  EXPECT_FALSE(lesson->button("lessonNext"));
  // Locked: the panel offers no way in, and the host refuses it too.
  EXPECT_FALSE(lesson->button("lessonExam"));
  page->startPhaseQuiz(1);
  QApplication::processEvents();
  EXPECT_EQ(snack(page), "Selesaikan semua pelajaran Fase 2 untuk membuka Ulangan Harian.");

  // These marks go straight into the preferences, behind the page's back.
  // refreshTutorialProgress() has to follow, or phaseComplete() would still answer from the old
  // progress.
  for (int l = 0; l < 26; ++l) TutorialProgressService::markLessonVisited(*prefs, "dart", 1, l);
  s.refreshTutorialProgress();
  EXPECT_TRUE(s.phaseComplete());
  EXPECT_TRUE(s.startPhaseQuizFor(1));
  // Indexes outside the list are refused quietly.
  EXPECT_FALSE(s.startPhaseQuizFor(2));
  EXPECT_FALSE(s.startPhaseQuizFor(-1));
}

TEST_F(TutorialTest, MinimisedPanelKeepsItsHeaderAcrossScreens) {
  store.createProject("p", "dart");
  ProjectEditorPage* page = open();
  page->state().openTutorial();
  QApplication::processEvents();
  page->tutorialPanel()->minimizeButton()->click();
  QApplication::processEvents();
  EXPECT_EQ(page->tutorialPanel()->title()->text(), "Tutorial");
  EXPECT_FALSE(page->tutorialPanel()->lesson()->isVisible());
  EXPECT_TRUE(prefs->getBool("tutorial_minimized"));
  // The second open() shows that the minimised state survives through the preferences and doesn't
  // live only in the first page.
  ProjectEditorPage* again = open();
  EXPECT_TRUE(again->state().tutorialMinimized());
}

TEST_F(TutorialTest, LessonCodeGoesToTheTutorialsOwnProject) {
  store.createProject("tutorial", "dart");  // a project the learner named so stays untouched
  // Remembers what createProject() put there, to compare once the lesson code has gone to
  // "_tutorial".
  const QString mine = store.readFile("tutorial", "main.dart");
  ProjectEditorPage* page = open();
  ProjectEditorState& s = page->state();
  s.openTutorialAt(0, 1);
  QApplication::processEvents();
  page->tutorialPanel()->lesson()->button("lessonLoad")->click();
  const QString first = s.currentLesson()->code();
  // The click only starts the load, so the checks on file and buffer must wait until the project
  // has switched.
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.currentProject() == QString("_tutorial"); }, 2000));
  EXPECT_EQ(s.currentFile(), "main.dart");
  EXPECT_EQ(s.entryFile(), "main.dart");
  EXPECT_EQ(s.buffer(), first);
  EXPECT_EQ(store.readFile("tutorial", "main.dart"), mine);
  // The next lesson replaces what the loader wrote without a question.
  s.nextLesson();
  page->loadTutorialCode(s.currentLesson()->code());
  EXPECT_FALSE(dialog(page, "replaceDialog"));
  EXPECT_EQ(s.buffer(), s.currentLesson()->code());
  // The learner's own edits, saved, are asked about.
  s.onEditorChanged("void main() { print('punyaku'); }\n");
  ASSERT_TRUE(s.saveFile());
  page->loadTutorialCode(first);
  QDialog* ask = dialog(page, "replaceDialog");
  ASSERT_TRUE(ask);
  click(ask, "Batal");
  // "Batal" must leave the learner's line in the buffer; the lesson code appearing here would mean
  // the load went ahead anyway.
  EXPECT_NE(s.buffer(), first);
}

TEST_F(TutorialTest, PlayLoadsAndRunsTheExample) {
  store.createProject("p", "dart");
  ProjectEditorPage* page = open();
  page->state().openTutorial();
  QApplication::processEvents();
  page->tutorialPanel()->runButton()->click();
  // A recorded plan means that a run was really started. The project check after it shows that the
  // lesson was loaded too, so the run didn't use project "p".
  ASSERT_TRUE(QTest::qWaitFor([&] { return !runners.plans.isEmpty(); }, 3000));
  EXPECT_EQ(page->state().currentProject(), "_tutorial");
}

TEST_F(TutorialTest, NarrowScreenDrawerSwitchAndRunMenu) {
  store.createProject("p", "python");
  // A width of 700 brings up the narrow layout, where the tutorial has its own view in place of
  // the side panel.
  ProjectEditorPage* page = open(700);
  ProjectEditorState& s = page->state();
  page->narrowAction(1)->click();
  QApplication::processEvents();
  MobileTutorialView* m = page->mobileTutorial();
  ASSERT_TRUE(m->isVisible());
  EXPECT_EQ(m->title()->text(), "Halo, Dart!");
  EXPECT_EQ(m->lesson()->headerCounter()->text(), "1/31");

  // The drawer names the editor's language and lists the content language's phases.
  s.setLang("dart");
  m->openDrawer();
  QApplication::processEvents();
  // Row names count from 0, so "drawerLesson:3" is the fourth lesson and the counter reads 4/31.
  QTest::mouseClick(m->drawerRow("drawerLesson:3"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.tutorialLesson() == 3; }, 2000));
  // Tapping a lesson leaves the drawer open, so the test closes it itself before using the view
  // underneath.
  EXPECT_TRUE(m->drawer()->isVisible());
  EXPECT_TRUE(s.mobileShowLesson());
  EXPECT_EQ(m->lesson()->headerCounter()->text(), "4/31");
  auto* visitedBadge = m->drawerRow("drawerExam:0");
  ASSERT_TRUE(visitedBadge);
  // No best score has been stored, so the exam row is there without a score label.
  EXPECT_FALSE(m->drawerRow("drawerExamScore"));
  m->closeDrawer();

  m->segment(false)->click();
  QApplication::processEvents();
  EXPECT_TRUE(m->showsEditor());
  ASSERT_TRUE(page->editor());
  // The page's editor now sits in the narrow view's host, so page->editor() is the one the learner
  // sees.
  EXPECT_EQ(page->editor()->parentWidget(), m->editorHost());
  EXPECT_EQ(m->fileLine()->text(), "main.py (Entry)");

  // Holding the runner keeps the run unfinished until release(), which gives the test time to see
  // the disabled button.
  runners.hold = true;
  s.runProject();
  QApplication::processEvents();
  EXPECT_FALSE(m->runButton()->isEnabled());
  runners.release(RunnerResult{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s.running(); }, 3000));
  QApplication::processEvents();
  EXPECT_TRUE(m->runButton()->isEnabled());
}

TEST_F(TutorialTest, NarrowScreenWithoutAFileAndItsGuard) {
  ProjectEditorPage* page = open(700);  // no project, no file
  ProjectEditorState& s = page->state();
  s.openTutorial();
  s.setMobileShowLesson(false);
  QApplication::processEvents();
  EXPECT_TRUE(page->mobileTutorial()->hint()->isVisible());

  store.createProject("p", "c");
  // The project was created in the store after the page opened, so the state must reread the list
  // before there is a file to edit.
  s.refreshProjects();
  s.onEditorChanged(s.buffer() + "// belum disimpan\n");
  page->requestLeave();
  EXPECT_TRUE(dialog(page, "unsavedDialog"));
}

TEST_F(TutorialTest, DrawerExamRowShowsTheBestScore) {
  store.createProject("p", "dart");
  // Progress and score are written before open(), so no refresh is needed. All five lessons are
  // visited, which completes the phase, and 3 right answers of 5 questions give "3/5".
  for (int l = 0; l < 5; ++l) TutorialProgressService::markLessonVisited(*prefs, "dart", 0, l);
  TutorialProgressService::setBestScore(*prefs, "dart", 0, 3);
  ProjectEditorPage* page = open(700);
  page->state().openTutorial();
  QApplication::processEvents();
  page->mobileTutorial()->openDrawer();
  QApplication::processEvents();
  auto* score = page->mobileTutorial()->drawerRow("drawerExamScore");
  ASSERT_TRUE(score);
  // static_cast checks nothing at run time, so "drawerExamScore" must stay the name of a QLabel.
  EXPECT_EQ(static_cast<QLabel*>(score)->text(), "3/5");
  EXPECT_TRUE(page->state().phaseCompleteAt(0));
}

}  // namespace
