// Coaching on the real workbench page: the tour after the first frame, the
// "Coach Flowchart" chip, the balloon in the simulation panel, and the whole
// exercise done with drops and taps on the canvas.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleHints>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/flowchart_app.h"
#include "models/flowchart_model.h"
#include "pages/desktop/canvas_controller.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/desktop/workbench_commands.h"
#include "pages/desktop/workbench_menus.h"
#include "pages/desktop/workbench_coach.h"
#include "pages/desktop/workbench_controller.h"
#include "pages/desktop/workbench_widgets.h"
#include "pages/home_page.h"
#include "services/core/preferences.h"
#include "services/execution/flow_executor.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/coach_balloon.h"
#include "widgets/coach_overlay.h"
#include "widgets/fc_buttons.h"
#include "widgets/flowchart_canvas.h"

namespace {

struct CoachHome {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  std::unique_ptr<AppScope> scope;
  QMainWindow window;
  std::unique_ptr<FlowchartApp> app;
  DesktopFlowchartPage* page = nullptr;

  explicit CoachHome(bool tourSeen) {
    prefs->setString("desktop_edge_mode", "straight");
    prefs->setBool("seen_flowchart_tutorial", tourSeen);
    scope = std::make_unique<AppScope>(*prefs);
    scope->setSystemLocale({"id", "ID"});
    scope->setReduceMotion(true);
    window.resize(1440, 900);
    app = std::make_unique<FlowchartApp>(&window, *scope);
    app->router().setTransitionMs(0);
    auto* home = qobject_cast<ResponsiveHomePage*>(app->router().pushNamed("/home"));
    page = home ? qobject_cast<DesktopFlowchartPage*>(home->content()) : nullptr;
    window.show();
    QTest::qWait(50);
  }
  ~CoachHome() {
    window.hide();
    app.reset();
  }

  FlowchartCanvas* canvas() const { return page->canvas(); }
  QWidget* viewport() const { return canvas()->viewport(); }
  FlowchartModel& model() const { return page->controller().model(); }
  const FlowBuilderCoach* coach() const { return page->coach().controller().coach(); }
  FlowBuilderCoachBalloon* balloon() const { return page->coach().balloon(); }

  // A palette item dragged onto the canvas so that its node's centre lands on `centre`.
  void drop(const char* item, QPointF centre) {
    auto* data = new QMimeData;
    data->setData(PalettePayload::mimeType(), paletteItem(item)->toJson());
    data->setData(FlowchartCanvas::kGrabOffsetMime, "10,8");
    const QPointF at = canvas()->mapFromCanvas(centre + QPointF(60, 25)) + QPointF(10, 8);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &enter);
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &dropped);
    delete data;
  }
  void tap(NodeId id) {
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, canvas()->mapFromCanvas(model().findNode(id)->position).toPoint());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
  }
};

TEST(CoachPage, TheTourShowsAfterTheFirstFrameUntilItHasBeenSeen) {
  {
    CoachHome h(false);
    CoachOverlay* o = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (o = CoachOverlay::current(&h.window)) != nullptr; }));
    QPointer<CoachOverlay> guard(o);
    EXPECT_EQ(o->stepCount(), 8);
    // The hole frames the canvas exactly.
    const QRect canvasBox(h.page->canvasBox()->mapTo(&h.window, QPoint(0, 0)), h.page->canvasBox()->size());
    EXPECT_EQ(o->targetRect(), QRectF(canvasBox));
    o->cancelButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
    EXPECT_TRUE(h.prefs->getBool("seen_flowchart_tutorial"));
  }
  CoachHome seen(true);
  QTest::qWait(20);
  EXPECT_EQ(CoachOverlay::current(&seen.window), nullptr);
  QAction* menu = seen.page->menus()->action(WbCommand::gettingStarted);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->text(), "Panduan Awal");
  menu->trigger();
  EXPECT_NE(CoachOverlay::current(&seen.window), nullptr) << "the menu shows it regardless";
}

TEST(CoachPage, TheChipStartsTheBuilderAndTheExerciseEndsInAWorkingChart) {
  CoachHome h(true);
  CanvasChip* chip = h.page->coachChip();
  ASSERT_TRUE(chip->isVisible());
  QTest::mouseClick(chip, Qt::LeftButton);
  ASSERT_TRUE(h.page->coach().controller().running());
  EXPECT_TRUE(h.page->coach().guideTab()->isVisible());
  EXPECT_TRUE(h.page->coach().guideTab()->isSelected());
  EXPECT_TRUE(h.page->coach().guidePanel()->isVisible());
  EXPECT_EQ(h.balloon()->headerText(), "Coach Flowchart — Langkah 1/15");
  EXPECT_FALSE(h.balloon()->prevButton()->isEnabled());
  EXPECT_TRUE(h.balloon()->nextButton()->isEnabled());
  EXPECT_EQ(h.model().nodes().size(), 2);

  // A wrong node first: removed, with the hint in the balloon.
  h.drop("Proses", {400, 240});
  EXPECT_EQ(h.model().nodes().size(), 2);
  EXPECT_TRUE(h.balloon()->hintBox()->isVisible());
  EXPECT_TRUE(h.balloon()->hintLabel()->text().contains("Node Proses tidak diperlukan"));

  h.drop("Input", {400, 240});
  const NodeId input = h.model().nodes().last().id;
  EXPECT_EQ(h.balloon()->headerText(), "Coach Flowchart — Langkah 2/15");
  EXPECT_TRUE(h.balloon()->explanationLabel()->isVisible());
  // What typing in the Properties panel does.
  h.model().updateNode(input, FlowNodeChanges{.payload = QString("'Masukkan nilai'")});
  h.drop("Kondisi", {400, 380});
  const NodeId cond = h.model().nodes().last().id;
  h.model().updateNode(cond, FlowNodeChanges{.payload = QString("nilai % 2 == 0")});
  h.drop("Output", {400, 520});
  const NodeId yes = h.model().nodes().last().id;
  h.model().updateNode(yes, FlowNodeChanges{.payload = QString("nilai + ' Bilangan Genap'")});
  h.tap(cond);
  h.drop("Output", {660, 380});
  const NodeId no = h.model().nodes().last().id;
  h.model().updateNode(no, FlowNodeChanges{.payload = QString("nilai + ' Bilangan Ganjil'")});
  ASSERT_EQ(h.coach()->index(), 9);
  WorkbenchController& wb = h.page->controller();
  wb.updateLayout([](WorkbenchLayout& l) { l.sidebarTab = SidebarTab::palette; });
  wb.coachApply(FlowCoachAction::paletteTouched);
  for (int round = 0; round < 2; ++round) {
    wb.setConnectMode(true);
    wb.coachApply(FlowCoachAction::connectModeToggled);
    h.tap(round == 0 ? yes : no);
    h.tap(h.model().nodes()[1].id);  // Stop
  }
  ASSERT_EQ(h.coach()->index(), 15);
  EXPECT_EQ(h.balloon()->headerText(), "Coach Flowchart — Selesai");
  EXPECT_FALSE(h.balloon()->prevButton()->isVisible());
  EXPECT_EQ(h.balloon()->closeButton()->text(), "Tutup");
  EXPECT_EQ(h.balloon()->frameColor().rgb(), QColor(0xFF4CAF50).rgb());

  for (auto [answer, expected] : {std::pair{"12", "12 Bilangan Genap"}, {"11", "11 Bilangan Ganjil"}}) {
    QStringList printed;
    FlowExecutor(h.model(), [&, a = QString(answer)](const QString& text, bool isInput) -> std::optional<QString> {
      if (isInput) return a;
      printed << text;
      return std::nullopt;
    }).run();
    EXPECT_EQ(printed, QStringList{expected});
  }

  // "Tutup" by the keyboard: the panel returns to its Simulation tab.
  h.balloon()->closeButton()->setFocus();
  QTest::keyClick(h.balloon()->closeButton(), Qt::Key_Return);
  EXPECT_FALSE(h.page->coach().controller().running());
  EXPECT_FALSE(h.page->coach().guidePanel()->isVisible());
  EXPECT_FALSE(h.page->coach().guideTab()->isVisible());
  EXPECT_EQ(h.model().nodes().size(), 6) << "the chart stays";
}

}  // namespace
