// The phone flowchart screen in a 400 x 850 window: reached from "/home" on
// a phone, a whole step-mode run through the input card, the live variables
// and the result sheet, the delay knob and its dialog, the keyboard, wheel,
// right-drag and pinch on the canvas, and closing the screen mid-run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>

#include "../editing/qt_print.h"
#include "app/flowchart_app.h"
#include "controllers/desktop/run_clock.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_gesture_controller.h"
#include "controllers/mobile/mobile_run_controller.h"
#include "controllers/mobile/mobile_screen_controller.h"
#include "controllers/mobile/mobile_view_control.h"
#include "models/flowchart_model.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/home_page.h"
#include "pages/mobile/flowchart_page.h"
#include "pages/mobile/mobile_input_card.h"
#include "pages/mobile/mobile_sheets.h"
#include "pages/mobile/mobile_widgets.h"
#include "phone_fixture.h"
#include "services/core/preferences.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/flowchart_canvas.h"

namespace {

TEST(MobilePage, HomeShowsThePhoneEditorOnlyOnAPhone) {
  // Both passes build everything afresh, so the variable set at the top of the pass is the only
  // thing that differs between them.
  for (bool phone : {false, true}) {
    if (phone) qputenv("QUORVANE_FORM_FACTOR", "phone");
    else qunsetenv("QUORVANE_FORM_FACTOR");
    std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
    prefs->setBool("seen_flowchart_tutorial", true);
    AppScope scope(*prefs);
    scope.setReduceMotion(true);
    QMainWindow window;
    window.resize(400, 850);
    // Declared last so that it is destroyed first: the app is built on the window and the scope,
    // and the scope on the preferences, and locals go in reverse order.
    FlowchartApp app(&window, scope);
    app.router().setTransitionMs(0);
    auto* home = qobject_cast<ResponsiveHomePage*>(app.router().pushNamed("/home"));
    ASSERT_TRUE(home);
    // A cast to the wrong page type gives null, so this check and the next together demand the
    // right page and rule out the other one.
    EXPECT_EQ(qobject_cast<FlowchartPage*>(home->content()) != nullptr, phone);
    EXPECT_EQ(qobject_cast<DesktopFlowchartPage*>(home->content()) != nullptr, !phone);
  }
  // The environment belongs to the whole process, so without this the phone setting of the last
  // pass would reach the tests that run after it.
  qunsetenv("QUORVANE_FORM_FACTOR");
}

// The tour's Run and Stop steps show the Stop button while the footer is
// there: it stood on the footer's texts.
TEST(MobilePage, TheTourShowsStopAboveTheFooter) {
  Phone p;
  // Set with no run going on. In a real run the footer is hidden, so only the tour can put Stop
  // and the footer on the screen together.
  p.state().tourShowsStop = true;
  p.state().notify();
  p.settle();
  FlowchartPage& page = *p.page;
  ASSERT_TRUE(page.floatingStop()->isVisible());
  ASSERT_TRUE(page.footer()->isVisible());
  // QRect::bottom() is y + height - 1, so "less than" lets the two touch but not overlap: a button
  // at y 100, 40 high, has bottom 139, and the footer may start at 140.
  EXPECT_LT(page.floatingStop()->geometry().bottom(), page.footer()->y());
}

TEST(MobilePage, AStepModeRunThroughTheCardToTheResultSheet) {
  Phone p;
  doubling(p.model());
  p.settle();
  FlowchartPage& page = *p.page;
  EXPECT_FALSE(page.pauseButton()->isVisible());
  EXPECT_FALSE(page.stepBackButton()->isVisible());
  // From the idle state this press only starts the run and leaves it paused. It takes the next
  // press to reach the input step and bring up the card.
  QTest::mouseClick(page.stepNextButton(), Qt::LeftButton);
  p.settle();
  EXPECT_TRUE(p.state().isRunning);
  EXPECT_TRUE(page.pauseButton()->isVisible()) << "paused: the play icon resumes";
  EXPECT_EQ(page.pauseButton()->icon(), Icon::play);
  EXPECT_TRUE(page.stepBackButton()->isVisible());
  EXPECT_FALSE(page.stepBackButton()->isEnabled()) << "nothing to step back to yet";
  EXPECT_TRUE(page.floatingStop()->isVisible());
  EXPECT_FALSE(page.footer()->isVisible()) << "no footer during a run";
  // bottom() + 1 is the first row below the knob, so the knob ends 50 above its parent's lower
  // edge during a run. With the footer shown the gap is 140, as the knob's own test checks.
  EXPECT_EQ(page.delayKnob()->geometry().bottom() + 1, page.delayKnob()->parentWidget()->height() - 50);

  QTest::mouseClick(page.stepNextButton(), Qt::LeftButton);
  p.settle();
  MobileInputCard* card = page.inputCard();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->card()->width(), 352) << "the screen's width less 48";
  // Centred: (400 - 352) / 2 = 24 on each side.
  EXPECT_EQ(card->card()->x(), 24);
  EXPECT_EQ(card->card()->y(), 56 + 56 + 8) << "8 below the app bar and the ribbon";
  EXPECT_TRUE(card->field()->hasFocus());
  QTest::keyClicks(card->field(), "7");
  QTest::keyClick(card->field(), Qt::Key_Return);
  p.settle();
  EXPECT_FALSE(page.inputCard());
  EXPECT_TRUE(page.liveVarsPanel()->isVisible());
  EXPECT_EQ(valueText(*p.state().liveVars.find("n")), "7");
  EXPECT_TRUE(page.stepBackButton()->isEnabled());

  // The run must end within three more steps. The isRunning test matters as much as the bound,
  // because a press after the end would start a new run instead of stepping, and the bound turns
  // an endless run into a failure below.
  for (int i = 0; i < 3 && p.state().isRunning; ++i) {
    QTest::mouseClick(page.stepNextButton(), Qt::LeftButton);
    p.settle();
  }
  EXPECT_FALSE(p.state().isRunning);
  MobileResultSheet* sheet = page.resultSheet();
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->isVisible());
  // The 7 typed into the card, doubled by the chart.
  EXPECT_EQ(sheet->consoleText(), "14");
  EXPECT_TRUE(page.footer()->isVisible());
  EXPECT_FALSE(page.floatingStop()->isVisible());
  sheet->selectView(1);
  // Collects the row widgets by the start of their object names, at any depth in the list, so that
  // their number can be held against the lines of the run's own trace.
  const QList<QWidget*> rows = sheet->traceList()->findChildren<QWidget*>(QRegularExpression("^traceRow_"));
  EXPECT_EQ(rows.size(), p.c().run().trace()->lines().size());
  EXPECT_TRUE(sheet->traceList()->findChild<QWidget*>("traceRow_input"));
  EXPECT_TRUE(sheet->traceList()->findChild<QWidget*>("traceRow_output"));
  sheet->selectTab(1);
  EXPECT_TRUE(sheet->sourceTab()->body()->code().contains("total")) << sheet->sourceTab()->body()->code().toStdString();
  EXPECT_EQ(sheet->sourceTab()->body()->objectName(), "sim-source-preview");
  sheet->setCollapsed(true);
  // Polled with a limit of two seconds, so the check holds whether the sheet folds at once or over
  // several frames.
  EXPECT_TRUE(QTest::qWaitFor([sheet] { return sheet->height() == MobileResultSheet::kHeaderHeight; }, 2000));
  sheet->setCollapsed(false);
  EXPECT_EQ(sheet->tab(), 1) << "the tab survives collapsing";
  EXPECT_EQ(sheet->runView(), 1);
  QTest::keyClick(sheet, Qt::Key_Escape);
  // Closing has two sides that must agree: the page lets go of its sheet, and the run controller
  // no longer counts a result as open.
  EXPECT_TRUE(QTest::qWaitFor([&page] { return !page.resultSheet(); }, 2000));
  EXPECT_FALSE(p.c().run().resultOpen());
}

TEST(MobilePage, TheDelayKnobAndItsDialog) {
  Phone p;
  DelayKnob* knob = p.page->delayKnob();
  EXPECT_EQ(knob->geometry().bottom() + 1, knob->parentWidget()->height() - 140);
  QTest::mouseClick(knob, Qt::LeftButton);
  // A press and release without movement gives 1, the base from which the drag below is counted.
  EXPECT_EQ(p.state().stepDelayMs(), 1);
  const QPoint centre = knob->rect().center();
  QTest::mousePress(knob, Qt::LeftButton, {}, centre);
  // The pointer goes down from the centre in ten moves of 10, and the outcome must depend on the
  // whole distance of 100, not on the last move. The moves are sent straight to the knob, so it
  // gets them even past its own edge.
  for (int dy = 10; dy <= 100; dy += 10) QTest::mouseMove(knob, centre + QPoint(0, dy));
  QTest::mouseRelease(knob, Qt::LeftButton, {}, centre + QPoint(0, 100));
  EXPECT_EQ(p.state().stepDelayMs(), 401) << "1 + four times 100";
  EXPECT_EQ(knob->delay(), 401);

  // Enter on the focused knob opens the dialog; a typed 5000 gives 3000.
  knob->setFocus();
  QTest::keyClick(knob, Qt::Key_Return);
  QDialog* dialog = nullptr;
  // The dialog is a window of its own and was opened by a key, so no pointer to it was handed
  // back. It is looked up by name among the top-level widgets, and the visibility test passes over
  // one that is already closed.
  ASSERT_TRUE(QTest::qWaitFor([&dialog] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "delayDialog" && w->isVisible()) dialog = qobject_cast<QDialog*>(w);
    return dialog != nullptr;
  }, 2000));
  auto* field = dialog->findChild<QLineEdit*>("delayField");
  auto* slider = dialog->findChild<QSlider*>("delaySlider");
  field->selectAll();
  QTest::keyClicks(field, "5000");
  EXPECT_EQ(field->text(), "5000") << "the field keeps what was typed";
  // The slider stops at its upper limit while the field still reads 5000, so from here on the two
  // differ.
  EXPECT_EQ(slider->value(), 3000);
  QTest::keyClicks(field, "abc");
  EXPECT_EQ(slider->value(), 3000) << "a text that is no number changes nothing";
  QTest::keyClick(field, Qt::Key_Return);
  // Enter stores the last valid, limited value, 3000, although the text typed last was no number.
  EXPECT_EQ(p.state().stepDelayMs(), 3000);
  // Lets the event loop finish with the closed dialog before a second one of the same name is
  // opened and searched for.
  QTest::qWait(20);

  // Batal leaves the delay as it was.
  p.page->showDelayDialog();
  // Cleared so that the first dialog's old pointer cannot satisfy the assertion below if the
  // second one is not found.
  dialog = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "delayDialog" && w->isVisible()) dialog = qobject_cast<QDialog*>(w);
  ASSERT_TRUE(dialog);
  dialog->findChild<QSlider*>("delaySlider")->setValue(20);
  QTest::keyClick(dialog, Qt::Key_Escape);
  // The slider stood at 20 when the dialog was dismissed, and that value must not end up in the
  // state.
  EXPECT_EQ(p.state().stepDelayMs(), 3000);
}

TEST(MobilePage, TabReachesTheTopRowTheFooterAndTheKnob) {
  Phone p;
  p.page->setFocus();
  QSet<QString> reached;
  for (int i = 0; i < 30; ++i) {
    // QTest sends a key to the widget it is given, so the current focus has to be asked for again
    // at each step to follow the Tab chain.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QWidget* w = QApplication::focusWidget()) reached << w->objectName();
  }
  // Only that each control is reached counts here, not the order in which Tab visits them.
  for (const char* name : {"runButton", "stepNextButton", "editorChip", "footerGrid", "footerSnap", "footerFit",
                           "footerZoomIn", "delayKnob"})
    EXPECT_TRUE(reached.contains(name)) << name;
  // A footer switch answers Enter.
  auto* grid = p.page->findChild<MobileIconButton*>("footerGrid");
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_FALSE(p.state().showGrid);
  // The tip names what the next press will do, so it changes along with the switch.
  EXPECT_EQ(grid->toolTip(), "Show grid");
}

TEST(MobilePage, KeysUndoAndRedoButLeaveTextFieldsAlone) {
  Phone p;
  doubling(p.model());
  // Only the title is named, so this makes one undo step that turns "Hitung" into "Ganti" for the
  // shortcuts below to walk back and forth.
  p.model().updateNode(3, FlowNodeChanges{.title = QStringLiteral("Ganti")});
  p.page->setFocus();
  QTest::keyClick(p.page, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(p.model().findNode(3)->title, "Hitung");
  QTest::keyClick(p.page, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(p.model().findNode(3)->title, "Ganti");
  // Undone once more so that Ctrl+Shift+Z has something to redo. Without it the title would
  // already be "Ganti" and the next check would prove nothing.
  QTest::keyClick(p.page, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(p.page, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(p.model().findNode(3)->title, "Ganti");
  int deletes = 0;
  // The counter takes the place of the real deletion, so Delete is seen to arrive while the chart
  // stays whole for the run below.
  p.c().gestures().hooks().deleteSelection = [&deletes] { ++deletes; };
  QTest::keyClick(p.page, Qt::Key_Delete);
  EXPECT_EQ(deletes, 1);
  // While the input card's field has the keyboard, Backspace edits it.
  p.c().run().runWithInterstitial();
  p.settle();
  ASSERT_TRUE(p.page->inputCard());
  QLineEdit* field = p.page->inputCard()->field();
  QTest::keyClicks(field, "12");
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(field->text(), "1");
  // Still 1: the Backspace went to the text field and did not reach the page's delete hook as
  // well.
  EXPECT_EQ(deletes, 1);
}

TEST(MobilePage, WheelRightDragAndPinchMoveTheView) {
  Phone p;
  doubling(p.model());
  p.settle();
  FlowchartCanvas* canvas = p.page->canvas();
  QWidget* viewport = canvas->viewport();
  // Scale 1 and no offset, so scene and viewport coordinates are the same at the start.
  p.state().setView({1.0, 0, 0});
  const QPoint at(200, 300);
  // Wheel: zoom about the pointer, never past 1.5.
  for (int i = 0; i < 10; ++i) {
    // An angle delta of 120 is one notch of an ordinary wheel. Ten of them are sent so that the
    // zoom runs into its upper limit.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(viewport, &wheel);
  }
  EXPECT_DOUBLE_EQ(p.state().view().s, 1.5);
  // The canvas must draw with the very transform the state holds, or presses would be mapped to
  // the wrong scene points.
  EXPECT_EQ(canvas->viewTransform(), p.state().view().matrix());
  // Right-drag pans, in either mode.
  p.state().panEnabled = false;
  const MobileView before = p.state().view();
  QTest::mousePress(viewport, Qt::RightButton, {}, at);
  QTest::mouseMove(viewport, at + QPoint(40, 25));
  QTest::mouseRelease(viewport, Qt::RightButton, {}, at + QPoint(40, 25));
  // The zoom is still 1.5 here, yet the offset grows by exactly the 40 pixels dragged: panning
  // counts in screen pixels, not scene units.
  EXPECT_NEAR(p.state().view().tx - before.tx, 40, 1e-9);
  EXPECT_NEAR(p.state().view().ty - before.ty, 25, 1e-9);
  // Two fingers moving together zoom out about their centre.
  p.state().setView({1.0, 0, 0});
  QPointingDevice* touch = QTest::createTouchDevice();
  const QPoint a(100, 400), b(300, 400);
  // Each touchEvent statement sends its points as one event when the temporary object ends, so
  // both fingers go down, move and lift together.
  QTest::touchEvent(viewport, touch).press(0, a).press(1, b);
  QTest::touchEvent(viewport, touch).move(0, a + QPoint(50, 0)).move(1, b - QPoint(50, 0));
  QTest::touchEvent(viewport, touch).release(0, a + QPoint(50, 0)).release(1, b - QPoint(50, 0));
  // The fingers start 200 apart (100 and 300) and end 100 apart (150 and 250), so the scale is 100
  // / 200 = 0.5. Their centre stays at (200, 400) throughout.
  EXPECT_NEAR(p.state().view().s, 0.5, 1e-9);
  EXPECT_NEAR(p.state().view().fromScene({200, 400}).x(), 200, 1e-6) << "the centre stays under the fingers";
  // One finger on the empty canvas pans in Navigate mode only.
  const QPoint empty(380, 20);
  p.state().panEnabled = false;
  MobileView still = p.state().view();
  QTest::touchEvent(viewport, touch).press(0, empty);
  QTest::touchEvent(viewport, touch).move(0, empty + QPoint(-60, 40));
  QTest::touchEvent(viewport, touch).release(0, empty + QPoint(-60, 40));
  EXPECT_EQ(p.state().view(), still) << "Edit mode: a finger does not pan";
  p.state().panEnabled = true;
  QTest::touchEvent(viewport, touch).press(0, empty);
  QTest::touchEvent(viewport, touch).move(0, empty + QPoint(-60, 40));
  QTest::touchEvent(viewport, touch).release(0, empty + QPoint(-60, 40));
  // The same gesture as in Edit mode, so the mode alone accounts for the difference.
  EXPECT_NEAR(p.state().view().tx - still.tx, -60, 1e-9);
}

TEST(MobilePage, TheMouseOnTheCanvasSelectsMovesAndFits) {
  Phone p;
  doubling(p.model());
  p.settle();
  QWidget* viewport = p.page->canvas()->viewport();
  // Puts the node at scene (400, 520) at (200, 220) in the viewport, and the one at (400, 680) at
  // (200, 380).
  p.state().setView({1.0, -200, -300});
  p.settle();
  // Reads the view at each call, so the points stay right after the view has changed.
  auto onScreen = [&p](QPointF scene) { return p.state().view().fromScene(scene).toPoint(); };
  // A click on a node selects it, a second one deselects it.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, onScreen({400, 520}));
  EXPECT_EQ(p.state().selectedNodeId, 3);
  QTest::mouseClick(viewport, Qt::LeftButton, {}, onScreen({400, 520}));
  EXPECT_FALSE(p.state().selectedNodeId);
  // A drag moves it to the grid point nearest the drop, as one undo step.
  const QPoint from = onScreen({400, 520});
  QTest::mousePress(viewport, Qt::LeftButton, {}, from);
  // Six moves in even parts, rounded to whole pixels; the last lands exactly on the full (33, 27).
  for (int i = 1; i <= 6; ++i) QTest::mouseMove(viewport, from + QPoint(33, 27) * i / 6);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(33, 27));
  p.settle();
  // The raw drop is (433, 547), and the nearest grid point in each direction gives (440, 540).
  EXPECT_EQ(p.model().findNode(3)->position, QPointF(440, 540));
  EXPECT_TRUE(p.state().canUndo);
  p.page->setFocus();
  QTest::keyClick(p.page, Qt::Key_Z, Qt::ControlModifier);
  // A single undo takes back the whole drag, so its six moves left no steps of their own in the
  // history.
  EXPECT_EQ(p.model().findNode(3)->position, QPointF(400, 520));
  p.settle();  // the nodes measured again after the undo
  // A double click on a node opens its properties; on the empty canvas it
  // fits the chart into the view. As a mouse sends one: press, release, the
  // second press as a double click, release.
  auto doubleClick = [viewport](QPoint at) {
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
  };
  doubleClick(onScreen({400, 680}));
  EXPECT_EQ(p.state().propertiesNodeId, 4);
  // Two separate clicks would select the node and deselect it again. A double click has to leave
  // it selected.
  EXPECT_EQ(p.state().selectedNodeId, 4);
  doubleClick(QPoint(viewport->width() - 20, 20));
  p.settle();
  EXPECT_FALSE(p.state().propertiesNodeId);
  // The expected view comes from the same fitting function and the real viewport size, so this
  // checks that the double click applies that fit, not the fit's own arithmetic.
  const MobileView fitted = MobileViewControl::fitView(p.model().nodes(), QSizeF(viewport->size()));
  EXPECT_NEAR(p.state().view().s, fitted.s, 1e-9);
  EXPECT_NEAR(p.state().view().tx, fitted.tx, 1e-6);
  EXPECT_NEAR(p.state().view().ty, fitted.ty, 1e-6);
}

TEST(MobilePage, TheFootersButtonRowScrollsToItsLastButton) {
  // On a phone the row is wider than its room: a wheel and Tab both bring
  // the zoom buttons into sight.
  Phone p;
  MobileFooter* footer = p.page->footer();
  auto* zoomOut = footer->findChild<MobileIconButton*>("footerZoomOut");
  // The button's parent is the row, and the row's parent is the view that clips it.
  QWidget* rowView = zoomOut->parentWidget()->parentWidget();
  // isVisible() stays true for a button scrolled out of sight, so the button's rectangle is mapped
  // into the clipping view and has to lie wholly inside it.
  auto visible = [&] {
    const QRect r(zoomOut->mapTo(rowView, QPoint(0, 0)), zoomOut->size());
    return rowView->rect().contains(r);
  };
  ASSERT_FALSE(visible()) << "the row fits without scrolling: nothing to check";
  // Three notches of a vertical wheel, which the row has to turn into sideways scrolling.
  QWheelEvent wheel(QPointF(10, 10), rowView->mapToGlobal(QPointF(10, 10)), {}, {0, -360}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(rowView, &wheel);
  EXPECT_TRUE(visible());
  // Back to the start, so that the next check is owed to the keyboard alone.
  footer->rowScrollBar()->setValue(0);
  ASSERT_FALSE(visible());
  footer->findChild<MobileIconButton*>("footerGrid")->setFocus();
  for (int i = 0; i < 12 && QApplication::focusWidget() != zoomOut; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // Checked first, so that a focus chain that does not reach the button is told apart from a row
  // that does not scroll to it.
  ASSERT_EQ(QApplication::focusWidget(), zoomOut);
  EXPECT_TRUE(visible());
}

TEST(MobilePage, ClosingTheScreenTakesTheCardAndSheetsWithIt) {
  Phone p;
  doubling(p.model());
  p.c().run().runWithInterstitial();
  p.settle();
  // A QPointer turns null when its object is deleted, so the checks after the page is replaced do
  // not touch a dead widget.
  QPointer<MobileInputCard> card = p.page->inputCard();
  ASSERT_TRUE(card);
  QPointer<QDialog> codeSheet = p.page->showCodeSheet();
  ASSERT_TRUE(codeSheet);
  p.app->router().replaceNamed("/onboarding");
  // Gives the event loop time for deletions put off until control returns to it.
  QTest::qWait(20);
  EXPECT_FALSE(card) << "no card or veil over the next screen";
  // The sheet may still exist for a moment if it is hidden, whereas the card must be gone
  // altogether.
  EXPECT_TRUE(!codeSheet || !codeSheet->isVisible());
}

TEST(MobilePage, TheCodeSheetFollowsItsLanguageChips) {
  Phone p(true);
  doubling(p.model());
  QDialog* sheet = p.page->showCodeSheet();
  ASSERT_TRUE(sheet);
  auto* body = sheet->findChild<MobileCodeBody*>("codeSheetBody");
  ASSERT_TRUE(body);
  // 850 * 0.75 is 637.5, and std::round takes it up to 638.
  EXPECT_EQ(sheet->height(), int(std::round(850 * 0.75)));
  EXPECT_TRUE(body->code().contains("void main")) << body->code().toStdString();
  QTest::mouseClick(sheet->findChild<QPushButton*>("chip_python"), Qt::LeftButton);
  // The chip changes the language in the shared state, and the sheet that is already open must
  // show the new code without being reopened.
  EXPECT_EQ(p.state().targetLang, TargetLang::python);
  EXPECT_TRUE(body->code().contains("input(")) << body->code().toStdString();
  QTest::mouseClick(sheet->findChild<QPushButton*>("codeSheetCopy"), Qt::LeftButton);
  // Copied after the switch, so the clipboard must hold the Python text now shown, not the code
  // the sheet opened with.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), body->code());
  EXPECT_EQ(p.page->toast()->text(), "Source code copied");
}

}  // namespace
