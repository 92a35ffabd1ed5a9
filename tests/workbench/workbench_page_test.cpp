// The workbench as a user meets it: the running application at "/home",
// the sidebar's palette rows dragged onto the canvas, the Koneksi tools,
// connections by two taps and by the handle, a snapped move, an arrow
// reshaped, the Delete key and Ctrl+Z, all with the mouse and keyboard on the
// real page, ending in a known document; and the frame around it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QDrag>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QStyleHints>
#include <QTest>
#include <memory>

#include "app/flowchart_app.h"
#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/edge_drag_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/desktop/sidebar_view.h"
#include "pages/desktop/workbench_widgets.h"
#include "pages/home_page.h"
#include "services/core/preferences.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/auto_close_text_field.h"
#include "widgets/flowchart_canvas.h"
#include "widgets/snack_bar.h"
#include "workbench_home.h"

namespace {

struct Home : WorkbenchHome {

  // Drags a row of the sidebar's palette with the mouse and lets go of it
  // over the canvas so that the chip's corner lands on the scene point. The
  // row starts a real drag; as the offscreen platform ends every drag at
  // once, the data the row gave its drag is delivered to the canvas the way
  // the platform delivers it. Answers whether the canvas showed its drop
  // highlight while the chip was over it.
  bool dragFromPalette(const char* title, QPointF sceneTopLeft) {
    auto* row = page->findChild<QWidget*>(QStringLiteral("paletteItem_") + title);
    EXPECT_TRUE(row && row->isVisible()) << title;
    if (!row) return false;
    const QPoint grab(24, 14);
    QTest::mousePress(row, Qt::LeftButton, {}, grab);
    QTest::mouseMove(row, grab + QPoint(12, 0));
    auto* drag = row->findChild<QDrag*>();  // kept until the event loop runs again
    EXPECT_TRUE(drag) << title;
    if (!drag) return false;
    const QPoint at = onScreen(sceneTopLeft) + grab;
    QDragEnterEvent enter(at, drag->supportedActions(), drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &enter);
    const bool highlighted = page->dropOverlay()->isVisible();
    QDropEvent dropped(at, Qt::CopyAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &dropped);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(20);
    return highlighted;
  }
  // A row of the Koneksi box at the top of the palette tab.
  void tool(int index) {
    auto* row = page->findChild<QAbstractButton*>(QStringLiteral("toolRow%1").arg(index));
    ASSERT_TRUE(row);
    if (!row->isVisible()) QTest::mouseClick(page->sidebarView()->tabButton(int(SidebarTab::palette)), Qt::LeftButton);
    ASSERT_TRUE(row->isVisible());
    QTest::mouseClick(row, Qt::LeftButton);
  }
  void click(QPointF scene) {
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, onScreen(scene));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
  }
  void drag(QPointF from, QPointF to) {
    QTest::mousePress(viewport(), Qt::LeftButton, {}, onScreen(from));
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(viewport(), onScreen(from + (to - from) * i / steps));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, onScreen(to));
  }
};

}  // namespace

TEST(WorkbenchPage, FrameStatusAndDividers) {
  Home h;
  ASSERT_TRUE(h.page);
  EXPECT_TRUE(h.page->statusLine()->text().startsWith("Zoom: 100% | Grid: ON | Snap: ON"));
  EXPECT_EQ(h.page->sidebarPanel()->width(), 240);
  EXPECT_EQ(h.page->simulationPanel()->width(), 300);
  EXPECT_EQ(h.page->bottomPanel()->height(), int(kReadableBottomHeight));
  EXPECT_EQ(h.page->ribbon()->height(), 48);
  // Divider B dragged 400 px to the left widens the right panel to its limit.
  PanelDivider* b = h.page->divider('B');
  const QPoint mid(2, b->height() / 2);
  QTest::mousePress(b, Qt::LeftButton, {}, mid);
  QTest::mouseMove(b, mid - QPoint(400, 0));
  QTest::mouseRelease(b, Qt::LeftButton, {}, mid - QPoint(400, 0));
  EXPECT_EQ(h.page->controller().layout().simulationWidth, 500);
  EXPECT_EQ(h.page->simulationPanel()->width(), 500);
  // The chevron in the simulation column's header collapses it to 40 px and
  // opens it again; the choice is kept for the next start.
  auto* chevron = h.page->findChild<QAbstractButton*>("simulationCollapse");
  ASSERT_TRUE(chevron);
  auto* controls = h.page->simulationPanel()->findChild<QWidget*>("simulationScroll");
  ASSERT_TRUE(controls && controls->isVisible());
  QTest::mouseClick(chevron, Qt::LeftButton);
  EXPECT_EQ(h.page->simulationPanel()->width(), 40);
  EXPECT_FALSE(controls->isVisible());
  EXPECT_FALSE(h.page->findChild<QWidget*>("simulationPanelTitle")->isVisible());
  QTest::qWait(400);
  EXPECT_TRUE(h.prefs->getBool("desktop_simulation_collapsed", false));
  chevron->setFocus();
  QTest::keyClick(chevron, Qt::Key_Space);
  EXPECT_EQ(h.page->simulationPanel()->width(), 500);
  EXPECT_TRUE(controls->isVisible());
  // With motion allowed the column slides to its new width over 200 ms.
  h.scope->setReduceMotion(false);
  QTest::mouseClick(chevron, Qt::LeftButton);
  EXPECT_GT(h.page->simulationPanel()->width(), 40);
  EXPECT_TRUE(QTest::qWaitFor([&] { return h.page->simulationPanel()->width() == 40; }, 1000));
  QTest::mouseClick(chevron, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return h.page->simulationPanel()->width() == 500; }, 1000));
  h.scope->setReduceMotion(true);
  // Empty chart: no minimap; zoom buttons step the status line.
  EXPECT_FALSE(h.page->minimap()->isVisible());
  h.page->zoomBar()->zoomInButton()->click();
  EXPECT_TRUE(h.page->statusLine()->text().startsWith("Zoom: 125%"));
}

TEST(WorkbenchPage, EditingByMouseAndKeyboard) {
  Home h;
  ASSERT_TRUE(h.page);
  h.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window));
  WorkbenchController& c = h.page->controller();
  FlowchartModel& m = h.model();

  EXPECT_TRUE(h.dragFromPalette("Start", {340, 60}));
  ASSERT_EQ(m.nodes().size(), 1);
  EXPECT_FALSE(h.page->dropOverlay()->isVisible());
  EXPECT_EQ(SnackBar::current(h.page)->text(), "Start node added");
  EXPECT_TRUE(h.page->minimap()->isVisible());
  h.dragFromPalette("Input", {340, 260});   // joined to Start: the last node placed is the anchor
  h.dragFromPalette("Output", {740, 260});  // joined to Input
  h.dragFromPalette("Stop", {340, 560});
  ASSERT_EQ(m.nodes().size(), 4);
  const NodeId start = m.nodes()[0].id, input = m.nodes()[1].id, output = m.nodes()[2].id, stop = m.nodes()[3].id;
  EXPECT_TRUE(h.page->canvasController().nodeAt(h.centre(start)));
  ASSERT_EQ(m.edges().size(), 3);

  // Arrow Mode from the Koneksi box: two taps take the arrow Output -> Stop
  // away, two more put it back.
  h.tool(0);
  ASSERT_TRUE(c.connectMode());
  h.click(h.centre(output));
  h.click(h.centre(stop));
  EXPECT_EQ(m.edges().size(), 2);
  h.click(h.centre(output));
  h.click(h.centre(stop));
  EXPECT_EQ(m.edges().size(), 3);
  // By the handle: from Input's connect handle onto Stop.
  const QRectF handle = h.canvas()->nodeView(input)->connectHandleRect().translated(h.centre(input));
  h.drag(handle.center(), h.centre(stop));
  EXPECT_EQ(m.edges().size(), 4);
  h.tool(0);
  EXPECT_FALSE(c.connectMode());

  // A snapped move, in steps shorter than half a grid cell.
  const QPointF was = h.centre(output);
  h.drag(was, was + QPointF(33, 47));
  EXPECT_EQ(h.centre(output), QPointF(720, 280)) << "from " << was.x() << "," << was.y();

  // Reshape the arrow Input -> Output with navigate mode switched off in the
  // Koneksi box: one bend point.
  h.tool(2);
  ASSERT_FALSE(c.navigateMode());
  std::optional<Edge> arrow;
  for (const Edge& e : m.edges())
    if (e.from == input && e.to == output) arrow = e;
  ASSERT_TRUE(arrow);
  const Route r = h.page->edgeDragController().edgeRoute(*arrow);
  const QPointF onLine = (r.first() + r.last()) / 2;
  h.drag(onLine, onLine + QPointF(0, 60));
  for (const Edge& e : m.edges()) {
    if (e.from == input && e.to == output) {
      EXPECT_EQ(e.waypoints.size(), 1);
    }
  }

  // The Delete key: the protected Start stays, the Input node goes with its
  // arrows, Ctrl+Z brings them back.
  const Json before = m.snapshot();
  h.click(h.centre(start));
  QTest::keyClick(h.canvas(), Qt::Key_Delete);
  EXPECT_EQ(SnackBar::current(h.page)->text(), CanvasController::protectedMessage());
  EXPECT_EQ(m.nodes().size(), 4);
  h.click(h.centre(input));
  QTest::keyClick(h.canvas(), Qt::Key_Delete);
  EXPECT_EQ(m.nodes().size(), 3);
  EXPECT_EQ(m.edges().size(), 1);
  h.canvas()->setFocus();
  QTest::keyClick(h.canvas(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(m.snapshot(), before);

  QFile fixture(QStringLiteral(QV_TEST_DATA_DIR "/workbench/first_chart.quorvane"));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  EXPECT_EQ(m.snapshot(), Json::parse(fixture.readAll().toStdString())) << m.snapshot().dump();
}

TEST(WorkbenchPage, LabelDialogTakesEnterAndEscape) {
  Home h;
  ASSERT_TRUE(h.page);
  FlowchartModel& m = h.model();
  m.addNode(FlowNode(1, {400, 200}, "A", 0xFF42A5F5, FlowNodeShape::rectangle, {}, {}, {}, {}, {}, true));
  m.addNode(FlowNode(2, {400, 600}, "B", 0xFF42A5F5, FlowNodeShape::rectangle, {}, {}, {}, {}, {}, true));
  m.addEdge(Edge(1, 2));
  auto open = [&] {
    h.page->editEdgeLabel(m.edges()[0]);
    auto* dialog = h.page->findChild<QDialog*>("edgeLabelDialog");
    EXPECT_TRUE(dialog && dialog->isVisible());
    return dialog;
  };
  QDialog* dialog = open();
  ASSERT_TRUE(dialog);
  auto* field = dialog->findChild<AutoCloseTextField*>("edgeLabelField");
  ASSERT_TRUE(field);
  field->lineEdit()->setFocus();
  QTest::keyClicks(field->lineEdit(), "Ya");
  QTest::keyClick(field->lineEdit(), Qt::Key_Return);
  QTest::qWait(20);
  EXPECT_EQ(m.edges()[0].label, std::optional<QString>("Ya"));

  dialog = open();
  ASSERT_TRUE(dialog);
  field = dialog->findChild<AutoCloseTextField*>("edgeLabelField");
  QTest::keyClicks(field->lineEdit(), "x");
  QTest::keyClick(field->lineEdit(), Qt::Key_Escape);
  QTest::qWait(20);
  EXPECT_EQ(m.edges()[0].label, std::optional<QString>("Ya"));

  // A tap on the arrow opens it too, also where a press on an arrow may
  // start reshaping it (navigation off): a press that does not move is a tap.
  for (bool navigate : {true, false}) {
    h.page->controller().setNavigateMode(navigate);
    h.click({400, 400});
    // The tap is known once the double-click interval has passed; give it time.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          dialog = h.page->findChild<QDialog*>("edgeLabelDialog");
          return dialog && dialog->isVisible();
        },
        2000))
        << "navigate " << navigate;
    QTest::keyClick(dialog->findChild<AutoCloseTextField*>("edgeLabelField")->lineEdit(), Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_EQ(m.edges()[0].waypoints.size(), 0) << "a tap leaves the arrow's shape";
  }
}
