// Challenges on the workbench: the sidebar's "Tantangan" tab lists them, a
// pick replaces the simulation panel by the challenge column and the chart by
// Start and Stop, the chart of before waits in the autosave file (and no
// autosave overwrites it meanwhile), and leaving brings the chart and the
// simulation panel back.
#include <gtest/gtest.h>

#include <QFile>
#include <QAbstractButton>
#include <QLabel>
#include <QTemporaryDir>

#include "controllers/desktop/document_controller.h"
#include "pages/desktop/sidebar_view.h"
#include "pages/desktop/workbench_widgets.h"
#include "services/challenges/challenge_session_controller.h"
#include "widgets/challenge_list_body.h"
#include "widgets/challenge_panel.h"
#include "workbench_home.h"

namespace {

Json fileJson(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return nullptr;
  return qv::parseJson(f.readAll());
}

}  // namespace

TEST(WorkbenchChallenges, PickPlayAndLeave) {
  QTemporaryDir dir;
  const QString autosave = dir.filePath("autosave.json");
  WorkbenchHome home({}, [&](DesktopFlowchartPage& page) { page.documentController().setAutosavePath(autosave); });
  ASSERT_TRUE(home.page);
  DesktopFlowchartPage& page = *home.page;
  FlowchartModel& model = home.model();
  model.addNode(FlowNode(5, QPointF(500, 300), "x = 2", 0xFF42A5F5, FlowNodeShape::rectangle, QString("x = 2")));
  const Json mine = model.snapshot();

  // The tab is there and shows the list.
  QWidget* tab = page.sidebarView()->tabButton(int(SidebarTab::challenges));
  ASSERT_TRUE(tab && tab->isVisible());
  QTest::mouseClick(tab, Qt::LeftButton);
  ChallengeListBody* list = page.sidebarView()->challengeList();
  ASSERT_TRUE(list && list->isVisible());
  EXPECT_FALSE(list->findChild<QWidget*>("challengeIntro"));
  QTest::qWait(20);

  // A pick starts at once: the column, Start and Stop, the kept chart on disk.
  QTest::mouseClick(list->rowFor("sapa_aku"), Qt::LeftButton);
  ASSERT_TRUE(page.challengeSession().isRunning());
  EXPECT_TRUE(page.challengeColumn()->isVisible());
  EXPECT_FALSE(page.simulationPanel()->isVisible());
  EXPECT_EQ(page.challengeColumn()->findChild<QLabel*>("challengeColumnTitle")->text(), "🎯 Tantangan");
  EXPECT_EQ(page.challengeColumn()->width(), page.simulationPanel()->width());
  EXPECT_EQ(model.nodes().size(), 2);
  EXPECT_EQ(fileJson(autosave), mine);
  EXPECT_TRUE(list->isVisible());  // the sidebar stays as it was

  // No autosave while the challenge runs, however dirty the chart.
  EXPECT_TRUE(page.documentController().isDirty());
  page.documentController().autoSave().waitForFinished();
  EXPECT_EQ(fileJson(autosave), mine);

  // Collapsing shows the column 40 px wide, like the simulation panel.
  page.controller().updateLayout([](WorkbenchLayout& l) { l.simulationCollapsed = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return page.challengeColumn()->width() == 40; }, 2000));
  page.controller().updateLayout([](WorkbenchLayout& l) { l.simulationCollapsed = false; });

  // "Keluar Tantangan": the chart of before, the simulation panel, and the autosave of the chart again.
  page.challengePanel()->exitButton()->click();
  EXPECT_FALSE(page.challengeSession().isRunning());
  EXPECT_EQ(model.snapshot()["nodes"], mine["nodes"]);
  EXPECT_FALSE(page.challengeColumn()->isVisible());
  EXPECT_TRUE(page.simulationPanel()->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return fileJson(autosave)["nodes"] == mine["nodes"]; }, 3000));
}

TEST(WorkbenchChallenges, AStoredChallengesTabShowsTheList) {
  WorkbenchHome home([](Preferences& p) { p.setInt("desktop_sidebar_tab", int(SidebarTab::challenges)); });
  ASSERT_TRUE(home.page);
  ChallengeListBody* list = home.page->sidebarView()->challengeList();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->rows().size(), 16);
}
