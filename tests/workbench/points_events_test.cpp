// The workbench's points events on the running application: the day's
// check-in when home opens, "flowchart_run" on every run start and
// "flowchart_save" after a save that wrote the file, with the badges they
// earn handed to the badge message.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include "controllers/desktop/document_controller.h"
#include "controllers/desktop/fake_dialogs.h"
#include "services/gamification/gamification_service.h"
#include "workbench_home.h"

namespace {
QStringList ids(const QList<GamificationBadge>& badges) {
  QStringList out;
  for (const GamificationBadge& b : badges) out << b.id;
  return out;
}
}  // namespace

TEST(WorkbenchPoints, HomeRunsAndSavesRecordTheirEvents) {
  QList<QStringList> shown;
  WorkbenchHome home({}, [&](DesktopFlowchartPage&) {
    AppScope::current()->setBadgeRewardsHandler(
        [&](QWidget*, const QList<GamificationBadge>& badges) { shown << ids(badges); });
  });
  ASSERT_TRUE(home.page);
  GamificationService& points = home.scope->gamification();
  EXPECT_EQ(points.state().count("daily"), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 2000));
  EXPECT_EQ(shown, QList<QStringList>({{"first_step"}}));

  // F5 starts a run and counts it; a run's badges are not shown.
  home.page->setFocus();
  QTest::keyClick(home.page, Qt::Key_F5);
  EXPECT_EQ(points.state().count("flowchart_run"), 1);

  // A save that writes the file counts; one cancelled does not.
  QTemporaryDir dir;
  FakeFileDialogs files;
  files.saves = {std::nullopt, dir.filePath("rencana.quorvane")};
  for (int attempt = 0; attempt < 2; ++attempt) {
    home.page->documentController().saveFlowchart();
    QDialog* ask = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == "textDialog") ask = qobject_cast<QDialog*>(w);
      return ask != nullptr;
    }, 2000));
    auto* field = ask->findChild<QWidget*>("textDialogField")->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    field->setText("rencana");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ask->isVisible(); }, 2000));
    QTest::qWait(20);
    EXPECT_EQ(points.state().count("flowchart_save"), attempt) << attempt;
  }
  EXPECT_EQ(shown.last(), QStringList({"flowchart_creator"}));
}
