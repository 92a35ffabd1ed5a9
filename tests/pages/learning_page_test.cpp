// The learning page and a module's page on the offscreen platform: cards and
// their marks, the done toggle against the progress tracker, the PDF export.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "models/progress_model.h"
#include "pages/learning/learning_page.h"
#include "services/core/preferences.h"
#include "services/learning/module_state.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/app_bar.h"
#include "widgets/markdown_view.h"
#include "widgets/snack_bar.h"

namespace {

// Members are built in the order declared and torn down in reverse: the scope needs prefs first,
// and the router needs the stack.
struct Fixture {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  AppScope scope{*prefs};
  QStackedWidget stack;
  Router router{&stack};
  Fixture() {
    scope.setReduceMotion(true);
    scope.setRouter(&router);
    // With no transition time the tests can look at the current screen right after a push or a
    // pop.
    router.setTransitionMs(0);
    scope.moduleState().load();
    scope.progressTracker().load();
    stack.resize(800, 700);
    // A plain screen at the bottom gives the pages something to close onto: with the base alone,
    // the router's depth is 1.
    router.push(new QWidget, "base");
    stack.show();
  }
};

// Gives null for an id without a card. Most callers dereference the result directly, so they must
// ask for an id the page lists.
ModuleCard* cardOf(LearningPage& page, qint64 id) {
  for (ModuleCard* c : page.cards())
    if (c->moduleId() == id) return c;
  return nullptr;
}

}  // namespace

TEST(LearningPage, ListsTheSixModulesWithMarksAndBestScores) {
  Fixture f;
  f.scope.moduleState().toggleCompleted(2);
  // 7 right out of 10 is shown below as 70%.
  f.scope.progressTracker().saveQuizScore(3, 7, 10);
  auto* page = new LearningPage(f.scope);
  f.router.push(page, "learning");
  ASSERT_EQ(page->cards().size(), 6);
  QList<qint64> ids;
  for (ModuleCard* c : page->cards()) ids << c->moduleId();
  EXPECT_EQ(ids, QList<qint64>({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(page->appBar()->title(), QStringLiteral("Modul Belajar"));
  EXPECT_TRUE(cardOf(*page, 2)->isDone());
  EXPECT_FALSE(cardOf(*page, 1)->isDone());
  // The score line shows the percentage of the quiz; none without a score.
  EXPECT_EQ(cardOf(*page, 3)->scoreText(), QStringLiteral("Nilai kuis terbaik: 70%"));
  EXPECT_EQ(cardOf(*page, 1)->scoreText(), QString());

  // A mark and a score arriving while the page shows are drawn at once.
  f.scope.moduleState().toggleCompleted(4);
  // Module 1 had an empty score line until now; 20 out of 20 must turn it into 100% without the
  // page being opened again.
  f.scope.progressTracker().saveQuizScore(1, 20, 20);
  EXPECT_TRUE(cardOf(*page, 4)->isDone());
  // isVisibleTo asks whether the check mark would show if its card did, so the answer does not
  // depend on the state of the windows above.
  EXPECT_TRUE(cardOf(*page, 4)->findChild<QLabel*>("moduleDoneCheck")->isVisibleTo(cardOf(*page, 4)));
  EXPECT_EQ(cardOf(*page, 1)->scoreText(), QStringLiteral("Nilai kuis terbaik: 100%"));
}

TEST(LearningPage, KeyboardMovesBetweenCardsOpensAndCloses) {
  Fixture f;
  auto* page = new LearningPage(f.scope);
  f.router.push(page, "learning");
  // Keyboard focus needs an active window: without one, focusWidget() is null and the key clicks
  // below would have no target.
  QApplication::setActiveWindow(&f.stack);
  page->cards().first()->setFocus();
  // The target is looked up again for every key, so the second press goes to the card that the
  // first one moved to. Two presses lead from index 0 to index 2, which is module 3.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), page->cards()[2]);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  auto* detail = qobject_cast<ModuleDetailPage*>(f.router.currentScreen());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->moduleId(), 3);
  EXPECT_EQ(detail->appBar()->title(), QStringLiteral("Percabangan (Selection)"));
  QTest::keyClick(detail, Qt::Key_Escape);
  EXPECT_EQ(f.router.currentScreen(), page);
  QTest::keyClick(page, Qt::Key_Escape);
  EXPECT_EQ(f.router.depth(), 1);
}

// Two records are compared here. The module state follows the button both ways, while the progress
// tracker takes the mark and keeps it when the button is pressed again.
TEST(ModuleDetailPage, MarkingTellsTheTrackerAndUnmarkingLeavesItDone) {
  Fixture f;
  auto* list = new LearningPage(f.scope);
  f.router.push(list, "learning");
  // Opened through the list rather than built directly, so the list stays beneath and its card can
  // be checked after the mark is set.
  auto* page = qobject_cast<ModuleDetailPage*>(list->openModule(1));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->markButton()->text(), QStringLiteral("Tandai Selesai"));
  EXPECT_FALSE(page->doneIcon()->isVisibleTo(page));

  QTest::mouseClick(page->markButton(), Qt::LeftButton);
  EXPECT_TRUE(f.scope.moduleState().isCompleted(1));
  EXPECT_TRUE(f.scope.progressTracker().moduleCompleted().value(1));
  EXPECT_EQ(page->markButton()->text(), QStringLiteral("Tandai Belum Selesai"));
  EXPECT_TRUE(page->doneIcon()->isVisibleTo(page));
  EXPECT_EQ(page->doneIcon()->toolTip(), QStringLiteral("Selesai"));
  // The list behind shows the mark as well.
  EXPECT_TRUE(cardOf(*list, 1)->isDone());

  QTest::mouseClick(page->markButton(), Qt::LeftButton);
  EXPECT_FALSE(f.scope.moduleState().isCompleted(1));
  // Unmarking stores an explicit false under the module's key; a removed key would give an empty
  // optional and fail here.
  EXPECT_EQ(f.prefs->boolean("module_completed_1"), std::optional<bool>(false));
  EXPECT_TRUE(f.scope.progressTracker().moduleCompleted().value(1));
  EXPECT_EQ(page->markButton()->text(), QStringLiteral("Tandai Selesai"));
}

// Heading marks must be gone from the rendered text, but operators that contain Markdown or HTML
// special characters have to come through unchanged.
TEST(ModuleDetailPage, RendersTheMarkdown) {
  Fixture f;
  ModuleDetailPage page(f.scope, 5);
  const QString text = page.view()->toPlainText();
  EXPECT_TRUE(text.startsWith(QStringLiteral("Variabel, Tipe Data & Operator")));
  EXPECT_FALSE(text.contains(QStringLiteral("## ")));
  EXPECT_TRUE(text.contains(QStringLiteral("&&")));
  EXPECT_TRUE(text.contains(QStringLiteral("~/")));
}

TEST(ModuleDetailPage, ExportWritesIntoTheDocumentsFolderAndASecondExportReplacesIt) {
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  // Points the Documents folder into the temporary directory. It has to happen before the page is
  // asked for its path, which is expected under this folder.
  qputenv("HOME", home.path().toLocal8Bit());
  {
    // The inner block destroys the fixture, and the page with it, before HOME is put back.
    Fixture f;
    auto* page = new ModuleDetailPage(f.scope, 1);
    f.router.push(page, "module");
    const QString expected = home.path() + QStringLiteral("/Documents/Quorvane/Logika_&_Algoritma.pdf");
    EXPECT_EQ(page->pdfPath(), expected);
    // The spy records from its construction on, so it is created before the click that starts the
    // export.
    QSignalSpy done(page, &ModuleDetailPage::exportFinished);
    QTest::mouseClick(page->pdfButton(), Qt::LeftButton);
    // Both the running export and its button say so.
    EXPECT_TRUE(page->isExporting());
    EXPECT_FALSE(page->pdfButton()->isEnabled());
    // The count of one signal below shows that this call did not queue a second export.
    page->exportPdf();   // ignored while one runs
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(done.size(), 1);
    EXPECT_EQ(done.first().first().toString(), expected);
    EXPECT_FALSE(page->isExporting());
    EXPECT_TRUE(page->pdfButton()->isEnabled());
    SnackBar* snack = SnackBar::current(page);
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->text(), QStringLiteral("PDF tersimpan: ") + expected);
    EXPECT_EQ(snack->actionText(), QStringLiteral("Bagikan"));
    EXPECT_TRUE(snack->isPersistent());
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    file.close();

    // Again: the same path, the file replaced.
    ASSERT_TRUE(QFile::resize(expected, 10));
    page->exportPdf();
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(done.last().first().toString(), expected);
    // The file was cut to 10 bytes beforehand, so a size above 1000 can only come from a new
    // write.
    EXPECT_GT(QFileInfo(expected).size(), 1000);

    // A folder standing where the file goes: the failure is reported.
    ASSERT_TRUE(QFile::remove(expected));
    // Creating the child folder x makes a directory at the PDF's own path, and one that is not
    // empty, so it cannot simply be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(expected + QStringLiteral("/x")));
    page->exportPdf();
    ASSERT_TRUE(done.wait(20000));
    // A failed export still emits the signal, with an empty path in place of the file's, so
    // whoever waits for the end is released either way.
    EXPECT_EQ(done.last().first().toString(), QString());
    ASSERT_NE(SnackBar::current(page), nullptr);
    EXPECT_TRUE(SnackBar::current(page)->text().startsWith(QStringLiteral("Gagal export PDF: ")));
    EXPECT_FALSE(SnackBar::current(page)->isPersistent());
  }
  qputenv("HOME", oldHome);
}

TEST(ModuleDetailPage, AnExportOutlivesItsPage) {
  // Leaving the page while its PDF is composed does not lose the file.
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", home.path().toLocal8Bit());
  {
    Fixture f;
    // The QPointer turns null when the page is deleted, which is how the test learns that the page
    // is really gone.
    QPointer<ModuleDetailPage> page = new ModuleDetailPage(f.scope, 5);
    f.router.push(page, "module");
    // Read while the page still exists; after the pop it may no longer be asked.
    const QString path = page->pdfPath();
    page->exportPdf();
    ASSERT_TRUE(f.router.pop());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.isNull(); }, 5000));
    // With the page gone there is no signal left to wait for, so the file itself is polled. The
    // size limit keeps a missing or barely started file from counting as finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(path).size() > 1000; }, 20000));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
  }
  qputenv("HOME", oldHome);
}
