// Coaching on the real workbench page: the tour after the first frame, the
// "Coach Flowchart" chip with New's question, the balloon in the simulation
// panel, and the whole exercise done as a learner does it — drops, typing in
// Properties, taps, the Palette tab, Arrow Mode — then run with F5.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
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
#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/coach_controller.h"
#include "controllers/desktop/run_clock.h"
#include "controllers/desktop/run_controller.h"
#include "controllers/desktop/workbench_commands.h"
#include "controllers/desktop/workbench_console.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "pages/desktop/console_views.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/desktop/properties_panel.h"
#include "pages/desktop/sidebar_view.h"
#include "pages/desktop/workbench_coach.h"
#include "pages/desktop/workbench_menus.h"
#include "pages/desktop/workbench_run_view.h"
#include "pages/desktop/workbench_widgets.h"
#include "pages/home_page.h"
#include "services/core/preferences.h"
#include "services/execution/flow_executor.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/auto_close_text_field.h"
#include "widgets/coach_balloon.h"
#include "widgets/coach_overlay.h"
#include "widgets/fc_buttons.h"
#include "widgets/flowchart_canvas.h"
#include "workbench_home.h"

namespace {

// The run's clock is a base so that it exists before the page is built.
struct RunClockHolder {
  ManualRunClock clock;
};

struct CoachHome : RunClockHolder, WorkbenchHome {
  explicit CoachHome(bool tourSeen)
      : WorkbenchHome([tourSeen](Preferences& p) { p.setBool("seen_flowchart_tutorial", tourSeen); },
                      [this](DesktopFlowchartPage& page) { page.runView()->run().setClock(clock); }) {}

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
  void tapScene(QPointF scene) {
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, canvas()->mapFromCanvas(scene).toPoint());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
  }
  void tap(NodeId id) { tapScene(model().findNode(id)->position); }
  // "Klik 2x" on the node, then the payload typed in the Properties panel.
  void typePayload(NodeId id, const QString& text) {
    // As a mouse sends it: press, release, the second press as a double click, release.
    const QPoint at = canvas()->mapFromCanvas(model().findNode(id)->position).toPoint();
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    ASSERT_EQ(page->controller().selectedNodeId(), std::optional<NodeId>(id));
    ASSERT_EQ(page->controller().layout().sidebarTab, SidebarTab::properties);
    QLineEdit* field = page->propertiesPanel()->payloadField()->lineEdit();
    ASSERT_TRUE(field->isVisible());
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    canvas()->setFocus();
  }
  void key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
    // A closed dialog may leave no window active.
    if (QApplication::activeWindow() != &window) {
      window.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    canvas()->setFocus();
    QTest::keyClick(canvas(), k, m);
    QTest::qWait(10);
  }
  void ctrlKey(Qt::Key k) { key(k, Qt::ControlModifier); }
  RunController& run() const { return page->runView()->run(); }
};

// The open dialog of this object name, if any.
QDialog* openDialog(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == name) return d;
  return nullptr;
}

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

TEST(CoachPage, TheWholeExerciseOnThePageEndsInAChartThatRuns) {
  CoachHome h(true);
  WorkbenchController& wb = h.page->controller();
  CoachController& builder = h.page->coach().controller();

  // A chart with unsaved work: the chip asks first, and "Cancel" keeps it.
  h.drop("Proses", {400, 400});
  ASSERT_EQ(h.model().nodes().size(), 1);
  CanvasChip* chip = h.page->coachChip();
  ASSERT_TRUE(chip->isVisible());
  QTest::mouseClick(chip, Qt::LeftButton);
  QDialog* ask = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (ask = openDialog("choiceDialog")) != nullptr; }));
  ask->findChild<QPushButton*>("choice0")->click();  // "Cancel"
  ASSERT_TRUE(QTest::qWaitFor([&] { return !builder.starting(); }));
  EXPECT_FALSE(builder.running());
  EXPECT_EQ(h.model().nodes().size(), 1);
  QTest::mouseClick(chip, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return (ask = openDialog("choiceDialog")) != nullptr; }));
  ask->findChild<QPushButton*>("choice1")->click();  // "Discard"
  ASSERT_TRUE(QTest::qWaitFor([&] { return builder.running(); }));
  ASSERT_EQ(h.model().nodes().size(), 2);
  const NodeId stop = h.model().nodes()[1].id;
  EXPECT_TRUE(h.page->coach().guideTab()->isVisible());
  EXPECT_TRUE(h.page->coach().guideTab()->isSelected());
  EXPECT_TRUE(h.page->coach().guidePanel()->isVisible());
  EXPECT_EQ(h.balloon()->headerText(), "Coach Flowchart — Langkah 1/15");
  // The tabs stand in their own strip; the header keeps the title and the chevron.
  EXPECT_TRUE(h.page->findChild<QWidget*>("simulationPanelTitle")->isVisible());
  EXPECT_TRUE(h.page->findChild<QWidget*>("simulationCollapse")->isVisible());
  // Collapsed, the column shows no tabs but still the builder's balloon.
  QTest::mouseClick(h.page->findChild<QWidget*>("simulationCollapse"), Qt::LeftButton);
  EXPECT_FALSE(h.page->coach().guideTab()->isVisible());
  EXPECT_TRUE(h.page->coach().guidePanel()->isVisible());
  QTest::mouseClick(h.page->findChild<QWidget*>("simulationCollapse"), Qt::LeftButton);
  EXPECT_TRUE(h.page->coach().guideTab()->isVisible());
  EXPECT_FALSE(h.balloon()->prevButton()->isEnabled());
  EXPECT_TRUE(h.balloon()->nextButton()->isEnabled());

  // A wrong node first: removed, with the hint in the balloon.
  h.drop("Proses", {400, 240});
  EXPECT_EQ(h.model().nodes().size(), 2);
  EXPECT_TRUE(h.balloon()->hintBox()->isVisible());
  EXPECT_TRUE(h.balloon()->hintLabel()->text().contains("Node Proses tidak diperlukan"));

  h.drop("Input", {400, 240});
  const NodeId input = h.model().nodes().last().id;
  EXPECT_EQ(h.balloon()->headerText(), "Coach Flowchart — Langkah 2/15");
  EXPECT_TRUE(h.balloon()->explanationLabel()->isVisible());
  // The quotes close themselves as they are typed; the payload ends as asked.
  h.typePayload(input, "'Masukkan nilai'");
  EXPECT_EQ(h.model().findNode(input)->payload, std::optional<QString>("'Masukkan nilai'"));
  EXPECT_EQ(h.coach()->index(), 2);
  // The guide keeps its place through theme changes; the balloon fits the panel.
  for (int i = 0; i < 2; ++i) h.scope->themeController().toggle();
  QTest::qWait(20);
  ASSERT_TRUE(h.page->coach().guidePanel()->isVisible());
  EXPECT_LE(h.balloon()->width(), h.page->coach().guidePanel()->viewport()->width());
  EXPECT_GT(h.balloon()->height(), 100);

  // While the builder runs: Duplicate and Paste say so and do nothing, and
  // the arrow's label stays as the builder set it.
  h.tap(input);
  h.ctrlKey(Qt::Key_D);
  EXPECT_EQ(wb.lastSnack(), CoachController::duplicateRefusal());
  h.ctrlKey(Qt::Key_C);
  h.ctrlKey(Qt::Key_V);
  EXPECT_EQ(wb.lastSnack(), CoachController::pasteRefusal());
  EXPECT_EQ(h.model().nodes().size(), 3);
  // The arrow's menu (a right click on the arrow from Start to the Input), "Edit Label".
  QTest::mouseClick(h.viewport(), Qt::RightButton, {}, h.canvas()->mapFromCanvas({400, 160}).toPoint());
  QMenu* menu = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = h.page->findChild<QMenu*>("edgeMenu")) != nullptr; }));
  menu->actions().first()->trigger();
  menu->close();
  QDialog* label = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (label = openDialog("edgeLabelDialog")) != nullptr; }));
  QTest::keyClicks(label->findChild<AutoCloseTextField*>("edgeLabelField")->lineEdit(), "x");
  label->findChild<QPushButton*>("edgeLabelSave")->click();
  EXPECT_EQ(wb.lastSnack(), "Label panah diatur otomatis selama panduan Coach Flowchart.");
  EXPECT_EQ(h.model().edges().first().label, std::nullopt);

  h.drop("Kondisi", {400, 380});
  const NodeId cond = h.model().nodes().last().id;
  h.typePayload(cond, "nilai % 2 == 0");
  h.drop("Output", {400, 520});
  const NodeId yes = h.model().nodes().last().id;
  h.typePayload(yes, "nilai + ' Bilangan Genap'");
  EXPECT_EQ(h.model().findNode(yes)->payload.value_or("<none>"), "nilai + ' Bilangan Genap'");
  EXPECT_EQ(h.coach()->index(), 6);
  h.tap(cond);
  EXPECT_EQ(h.coach()->index(), 7);
  h.drop("Output", {660, 380});
  const NodeId no = h.model().nodes().last().id;
  h.typePayload(no, "nilai + ' Bilangan Ganjil'");
  ASSERT_EQ(h.coach()->index(), 9);
  EXPECT_EQ(wb.layout().sidebarTab, SidebarTab::properties);

  // The Palette tab, then Arrow Mode from its connection tools.
  QTest::mouseClick(h.page->sidebarView()->tabButton(int(SidebarTab::palette)), Qt::LeftButton);
  EXPECT_EQ(h.coach()->index(), 10);
  auto* arrowMode = h.page->sidebarPanel()->findChild<QAbstractButton*>("toolRow0");
  ASSERT_TRUE(arrowMode && arrowMode->isVisible());
  for (NodeId output : {yes, no}) {
    QTest::mouseClick(arrowMode, Qt::LeftButton);
    EXPECT_TRUE(wb.connectMode());
    h.tap(output);
    h.tap(stop);
    EXPECT_FALSE(wb.connectMode()) << "Arrow Mode switches itself off after a connection";
  }
  ASSERT_EQ(h.coach()->index(), 15);
  EXPECT_EQ(h.balloon()->headerText(), "Coach Flowchart — Selesai");
  EXPECT_FALSE(h.balloon()->prevButton()->isVisible());
  EXPECT_EQ(h.balloon()->closeButton()->text(), "Tutup");
  EXPECT_EQ(h.balloon()->frameColor().rgb(), QColor(0xFF4CAF50).rgb());

  // A step-mode start (F10) keeps the guide shown; Run (F5) shows the
  // Simulation tab. Each answer ends in its own line.
  h.key(Qt::Key_F10);
  ASSERT_TRUE(h.run().isRunning());
  EXPECT_EQ(builder.simPanelTab(), 1);
  h.key(Qt::Key_F5);  // stops the stepped run
  ASSERT_FALSE(h.run().isRunning());
  for (auto [answer, printed] : {std::pair{"12", "12 Bilangan Genap"}, {"11", "11 Bilangan Ganjil"}}) {
    h.key(Qt::Key_F5);
    ASSERT_TRUE(h.run().isRunning());
    EXPECT_EQ(builder.simPanelTab(), 0);
    EXPECT_TRUE(h.page->coach().simulationTab()->isSelected());
    EXPECT_FALSE(h.page->coach().guidePanel()->isVisible());
    h.clock.runAll();
    QDialog* d = h.page->runView()->inputDialog();
    ASSERT_TRUE(d && d->isVisible());
    auto* field = d->findChild<QLineEdit*>("runInputField");
    QTest::keyClicks(field, answer);
    QTest::keyClick(field, Qt::Key_Return);
    h.clock.runAll();
    EXPECT_FALSE(h.run().isRunning());
    EXPECT_EQ(h.page->runView()->outputView()->outputs(), QStringList{printed});
    const QStringList lines = h.page->runView()->console().lines();
    EXPECT_TRUE(lines.contains(QString("nilai = ") + answer)) << lines.join("\n").toStdString();
    EXPECT_FALSE(lines.join("\n").contains("Error")) << lines.join("\n").toStdString();
  }

  // Back to the guide; "Tutup" by the keyboard: the panel returns to its Simulation tab.
  QTest::mouseClick(h.page->coach().guideTab(), Qt::LeftButton);
  ASSERT_TRUE(h.page->coach().guidePanel()->isVisible());
  h.balloon()->closeButton()->setFocus();
  QTest::keyClick(h.balloon()->closeButton(), Qt::Key_Return);
  EXPECT_FALSE(builder.running());
  EXPECT_FALSE(h.page->coach().guidePanel()->isVisible());
  EXPECT_FALSE(h.page->coach().guideTab()->isVisible());
  EXPECT_EQ(h.model().nodes().size(), 6) << "the chart stays";
}

TEST(CoachPage, NewFromTheRibbonEndsTheBuilder) {
  CoachHome h(true);
  CoachController& builder = h.page->coach().controller();
  QTest::mouseClick(h.page->coachChip(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return builder.running(); }));
  h.drop("Input", {400, 240});
  // Ctrl+N ends the builder at once, even when its question is then cancelled.
  h.ctrlKey(Qt::Key_N);
  EXPECT_FALSE(builder.running());
  EXPECT_FALSE(h.page->coach().guidePanel()->isVisible());
  QDialog* ask = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (ask = openDialog("choiceDialog")) != nullptr; }));
  ask->findChild<QPushButton*>("choice0")->click();  // "Cancel"
  QTest::qWait(20);
  EXPECT_EQ(h.model().nodes().size(), 3) << "the chart stays";
  EXPECT_FALSE(builder.running());
}

}  // namespace
