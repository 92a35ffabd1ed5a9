// The workbench's commands: when the ribbon offers them, the one key table
// with its text-editing guard, the ribbon's two styles and the menu bar, and a
// first session end to end — palette, arrows, properties, save, new, open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include "app/flowchart_app.h"
#include "controllers/desktop/arrange_commands.h"
#include "controllers/desktop/document_controller.h"
#include "controllers/desktop/fake_dialogs.h"
#include "controllers/desktop/workbench_commands.h"
#include "controllers/desktop/workbench_fixture.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/desktop/properties_panel.h"
#include "pages/desktop/ribbon_bar.h"
#include "pages/desktop/sidebar_view.h"
#include "pages/desktop/workbench_menus.h"
#include "pages/home_page.h"
#include "services/editing/doc_op_queue.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/auto_close_text_field.h"
#include "widgets/flowchart_canvas.h"
#include "workbench_home.h"

namespace {

// Keeps copied text inside the test, away from the system clipboard. It answers nullopt until the
// first setText, which is different from holding an empty string.
struct MemoryClipboard : NodeClipboard {
  std::optional<QString> value;
  void setText(const QString& text) override { value = text; }
  std::optional<QString> text() const override { return value; }
};

struct Home : WorkbenchHome {
  // Plays a palette drop by sending the canvas the enter and drop events itself, with no real
  // drag. The pointer is held 10 px right of and 8 px below the chip's corner, and the same "10,8"
  // travels in the data, so the corner lands on sceneTopLeft. The two must change together.
  void drop(const char* item, QPointF sceneTopLeft) {
    auto* data = new QMimeData;
    data->setData(PalettePayload::mimeType(), paletteItem(item)->toJson());
    data->setData(FlowchartCanvas::kGrabOffsetMime, "10,8");
    const QPointF at = canvas()->mapFromCanvas(sceneTopLeft) + QPointF(10, 8);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &enter);
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &dropped);
    // sendEvent returns after the event is handled and the events do not own the data, so it can
    // go only now, after both.
    delete data;
  }
  void click(QPointF scene) {
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, canvas()->mapFromCanvas(scene).toPoint());
    // Waits out the double-click interval, or the next click could be taken as the second half of
    // a double click.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
  }
  // Sends the key to whatever has the focus, as a real keyboard would, so a focused text field
  // gets it before the chart. Control is the default: key(Qt::Key_S) is Ctrl+S, and a plain key
  // needs Qt::NoModifier.
  void key(int key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
    // A closed dialog may leave no window active.
    if (QApplication::activeWindow() != &window) {
      window.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    if (!QApplication::focusWidget()) canvas()->setFocus();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : canvas();
    QTest::keyClick(target, Qt::Key(key), mods);
    QTest::qWait(10);
  }
  // The open dialog of this object name, if any.
  static QDialog* dialog(const char* name) {
    // Hidden dialogs are passed over, since one that was closed may still exist under the same
    // name.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == name) return d;
    return nullptr;
  }
};

}  // namespace

TEST(RibbonEnabling, FollowsSelectionHistoryRecentAndExport) {
  Bench b;
  FakeDialogs dialogs;
  DocOpQueue queue;
  DocumentController doc(*b.wb, queue, dialogs, *b.prefs);
  MemoryClipboard clip;
  ArrangeCommands arrange(*b.wb, clip);
  WorkbenchCommands cmd(*b.wb, *b.canvas, doc, arrange);
  using C = WbCommand;
  // Answers in the order of the commands given, so each position of an expected list belongs to
  // the command at the same position.
  auto enabled = [&](std::initializer_list<C> list) {
    QList<bool> out;
    for (C c : list) out << cmd.ribbonEnabled(c);
    return out;
  };
  const auto arrangeCmds = {C::alignLeft, C::alignRight, C::alignTop, C::alignBottom, C::distributeH,
                            C::distributeV, C::toFront, C::toBack, C::autoLayout};
  b.node(1, {200, 200});
  // Restoring the chart's own snapshot leaves node 1 in place but nothing to undo or redo, which
  // gives the checks below a known start.
  b.model.restoreSnapshot(b.model.snapshot());
  // Nothing selected, one node, one history entry, no recent files.
  EXPECT_EQ(enabled(arrangeCmds), QList<bool>(9, false));
  EXPECT_EQ(enabled({C::undo, C::redo, C::recent}), QList<bool>({false, false, false}));
  b.node(2, {600, 200});
  b.node(3, {1000, 200});
  b.wb->selectNodes({1}, 1);
  // One node of three selected: aligning and the front and back commands are offered, the two
  // distribute commands in the middle are not.
  EXPECT_EQ(enabled(arrangeCmds), QList<bool>({true, true, true, true, false, false, true, true, true}));
  b.wb->selectNodes({1, 2, 3}, std::nullopt);
  // With three nodes selected it turns round: distributing is offered, front and back are not.
  EXPECT_EQ(enabled(arrangeCmds), QList<bool>({true, true, true, true, true, true, false, false, true}));
  EXPECT_EQ(enabled({C::undo, C::redo}), QList<bool>({true, false}));
  // Nodes 2 and 3 were added after the restore, so one undo leaves a step on either side.
  b.model.undo();
  EXPECT_EQ(enabled({C::undo, C::redo}), QList<bool>({true, true}));
  doc.addRecentFile("/x/a.quorvane");
  EXPECT_TRUE(cmd.ribbonEnabled(C::recent));
  // A running export blocks the two exports and printing, while saving stays possible.
  cmd.setExporting(true);
  EXPECT_EQ(enabled({C::exportPng, C::exportPdf, C::print, C::save}), QList<bool>({false, false, false, true}));

  // Every key is bound once.
  QSet<QKeySequence> keys;
  for (const KeyBinding& k : workbenchKeyBindings()) {
    // The message names the doubled key, and the loop goes on, so one run reports every clash.
    EXPECT_FALSE(keys.contains(k.keys)) << k.keys.toString().toStdString();
    keys << k.keys;
  }
  // The menu's Undo with nothing to undo leaves the document alone.
  Bench fresh;
  DocumentController doc2(*fresh.wb, queue, dialogs, *fresh.prefs);
  ArrangeCommands arrange2(*fresh.wb, clip);
  WorkbenchCommands cmd2(*fresh.wb, *fresh.canvas, doc2, arrange2);
  // run is called without asking ribbonEnabled first, so the empty history has to be handled by
  // the command itself.
  cmd2.run(C::undo);
  EXPECT_TRUE(fresh.model.nodes().isEmpty());
}

TEST(WorkbenchCommandsUi, RibbonStylesAndMenuBar) {
  Home h;
  ASSERT_TRUE(h.page);
  RibbonBar* ribbon = h.page->ribbonBar();
  EXPECT_EQ(h.page->ribbon()->height(), 48);
  EXPECT_FALSE(ribbon->button(WbCommand::newDoc)->showsLabel());
  // The tips are Indonesian because WorkbenchHome starts the application in that locale.
  EXPECT_EQ(ribbon->button(WbCommand::newDoc)->toolTip(), "Baru (Ctrl+N)");
  EXPECT_EQ(ribbon->button(WbCommand::redo)->toolTip(), "Ulangi (Ctrl+Y)");
  h.page->controller().updateLayout([](WorkbenchLayout& l) { l.ribbonStyle = RibbonStyle::labels; });
  QTest::qWait(10);
  EXPECT_EQ(h.page->ribbon()->height(), 64);
  for (WbCommand c : {WbCommand::newDoc, WbCommand::undo, WbCommand::exportPng, WbCommand::about})
    EXPECT_TRUE(ribbon->button(c)->showsLabel());
  // The labels style does not reach every button: alignLeft stays an icon.
  EXPECT_FALSE(ribbon->button(WbCommand::alignLeft)->showsLabel());
  EXPECT_TRUE(ribbon->groupTitles().first()->isVisible());

  QStringList titles;
  for (QAction* a : h.window.menuBar()->actions()) titles << a->text();
  // The order counts as well as the words, since the third title is looked up by its index after
  // the language change.
  EXPECT_EQ(titles, (QStringList{"File", "Edit", "Tampilan", "Belajar"}));
  EXPECT_EQ(h.page->menus()->action(WbCommand::newDoc)->shortcut(), QKeySequence("Ctrl+N"));
  // Every screen the page opened before stays reachable from the menus.
  for (const char* name : {"openFile", "openAnimation", "openVideos", "openProjectEditor"})
    EXPECT_TRUE(h.page->findChild<QAction*>(name)) << name;
  // The language changes under a page that is already open; the same menu and action objects must
  // take the new texts.
  h.scope->setSystemLocale({"en", "US"});
  QTest::qWait(10);
  EXPECT_EQ(h.window.menuBar()->actions()[2]->text(), "View");
  EXPECT_EQ(h.page->menus()->action(WbCommand::newDoc)->text(), "New Flowchart");
}

TEST(WorkbenchCommandsUi, FirstSessionEndToEnd) {
  Home h;
  ASSERT_TRUE(h.page);
  QTemporaryDir dir;
  // The test puts the paths to answer with into saves and opens before the command that asks for
  // them, and reads prompts and suggested afterwards.
  FakeFileDialogs files;
  FlowchartModel& m = h.model();
  WorkbenchController& c = h.page->controller();

  // From the palette: Start, Input, Proses, Output, Stop, each joined to the last.
  h.drop("Start", {340, 40});
  h.drop("Input", {340, 200});
  h.drop("Proses", {340, 360});
  h.drop("Output", {340, 520});
  h.drop("Stop", {340, 680});
  ASSERT_EQ(m.nodes().size(), 5);
  EXPECT_EQ(m.edges().size(), 4);
  // The nodes stand in the order they were dropped, so index 1 is Input. The ids are kept because
  // they still find a node after the list has changed.
  const NodeId input = m.nodes()[1].id, proses = m.nodes()[2].id, output = m.nodes()[3].id;

  // Statements typed in Properties.
  h.click(h.centre(input));
  EXPECT_EQ(c.layout().sidebarTab, SidebarTab::properties);
  PropertiesPanel* props = h.page->propertiesPanel();
  ASSERT_TRUE(props->isVisible());
  QLineEdit* payload = props->payloadField()->lineEdit();
  payload->setFocus();
  QTest::keyClicks(payload, "n");
  // The model follows the typing directly; no Enter or loss of focus is needed.
  EXPECT_EQ(m.findNode(input)->payload, std::optional<QString>("n"));
  // Guarded keys do nothing to the chart while the caret is in a field (the
  // field may use some of them itself); Backspace edits the field only.
  auto shape = [&]() -> QString {
    // Lists id:title for each node and then the number of arrows, so this chart ends in "|4".
    // Payloads are left out on purpose, because the keys tried below may edit the field's text.
    QStringList out;
    for (const FlowNode& n : m.nodes()) out << QString("%1:%2").arg(n.id).arg(n.title);
    return out.join(',') + QString("|%1").arg(m.edges().size());
  };
  const QString before = shape();
  // The payload field has the focus, so each of these Ctrl keys goes to it and not to the canvas.
  for (int k : {Qt::Key_Z, Qt::Key_Y, Qt::Key_C, Qt::Key_V, Qt::Key_D, Qt::Key_N, Qt::Key_O}) h.key(k);
  h.key(Qt::Key_Backspace, Qt::NoModifier);
  EXPECT_EQ(shape(), before);
  EXPECT_FALSE(Home::dialog("choiceDialog"));
  EXPECT_FALSE(Home::dialog("textDialog"));
  EXPECT_TRUE(files.prompts.isEmpty());
  // The keys above may have left other text in the field, so it is selected whole and typed over
  // to get back to "n".
  payload->selectAll();
  QTest::keyClicks(payload, "n");
  EXPECT_EQ(m.findNode(input)->payload, std::optional<QString>("n"));
  h.click(h.centre(proses));
  // The field is fetched again after another node is selected, so the test does not depend on the
  // panel keeping the same one.
  QLineEdit* payload2 = props->payloadField()->lineEdit();
  payload2->setFocus();
  QTest::keyClicks(payload2, "n = n * 2");
  h.click(h.centre(output));
  props->payloadField()->lineEdit()->setFocus();
  QTest::keyClicks(props->payloadField()->lineEdit(), "n");
  EXPECT_EQ(m.findNode(proses)->payload, std::optional<QString>("n = n * 2"));
  h.canvas()->setFocus();

  // Ctrl+S as "plan".
  EXPECT_TRUE(h.page->documentController().isDirty());
  // The path carries no extension; the file checked below is plan.quorvane, so saving adds it. The
  // name dialog comes up before this path is used.
  files.saves = {dir.filePath("plan")};
  h.key(Qt::Key_S);
  QDialog* name = Home::dialog("textDialog");
  ASSERT_TRUE(name);
  name->findChild<AutoCloseTextField*>("textDialogField")->setText("plan");
  name->findChild<QPushButton*>("textDialogOk")->click();
  QTest::qWait(10);
  ASSERT_TRUE(QFile::exists(dir.filePath("plan.quorvane")));
  EXPECT_FALSE(h.page->documentController().isDirty());
  EXPECT_EQ(h.page->documentController().documentTitle(), "plan");
  // The simulation column is headed by the document's title in either language.
  auto* heading = h.page->findChild<QLabel*>("simulationPanelTitle");
  ASSERT_TRUE(heading);
  EXPECT_EQ(heading->text(), "plan");
  h.scope->setSystemLocale({"en", "US"});
  QTest::qWait(10);
  EXPECT_EQ(heading->text(), "plan");
  // Taken after the save, to be compared with the chart once it has been cleared and read back
  // from the file.
  const Json saved = m.snapshot();

  // New: the clean chart with nodes asks to clear it.
  h.key(Qt::Key_N);
  QDialog* clear = Home::dialog("choiceDialog");
  ASSERT_TRUE(clear);
  clear->findChild<QPushButton*>("choice1")->click();
  QTest::qWait(30);
  // A new chart is not empty: it starts with two nodes.
  ASSERT_EQ(m.nodes().size(), 2);
  // The title is English here because the locale was switched above.
  EXPECT_EQ(h.page->documentController().documentTitle(), "New Flowchart");
  EXPECT_EQ(heading->text(), "New Flowchart");

  // Ctrl+O brings the same chart back.
  files.opens = {dir.filePath("plan.quorvane")};
  h.key(Qt::Key_O);
  EXPECT_EQ(m.snapshot(), saved);
  EXPECT_EQ(h.page->documentController().documentTitle(), "plan");
  EXPECT_EQ(h.page->documentController().recentFiles().first(), dir.filePath("plan.quorvane"));

  // Ctrl+E a PNG, the File menu a PDF.
  files.saves = {dir.filePath("plan.png"), dir.filePath("plan.pdf")};
  h.key(Qt::Key_E);
  EXPECT_TRUE(files.suggested.last().startsWith("plan_"));
  // QImage is null for a missing file and also for one it can't decode, so this checks the content
  // too.
  EXPECT_FALSE(QImage(dir.filePath("plan.png")).isNull());
  h.page->menus()->action(WbCommand::exportPdf)->trigger();
  QFile pdf(dir.filePath("plan.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  // The button is enabled again, so the export has not left the exporting state switched on.
  EXPECT_TRUE(h.page->ribbonBar()->button(WbCommand::exportPdf)->isEnabled());
}

TEST(WorkbenchCommandsUi, ClosingTheWindowAsksWhileTheChartHasChanges) {
  // Cancel keeps the window and the chart; Discard closes; Save closes once
  // the file is written, and a save given up keeps the window open.
  struct Case {
    // The number in the button's object name: 0 is Cancel, 1 Discard and 2 Save.
    int button;
    std::optional<QString> name;  // the answer of the save name dialog
    bool closes;
  };
  const QList<Case> cases{{0, std::nullopt, false},
                          {1, std::nullopt, true},
                          {2, QStringLiteral("plan"), true},
                          {2, std::nullopt, false}};
  for (const Case& k : cases) {
    // Gives each case its own number in a failure: 0, 10, 21 and 20 in the order of the list.
    SCOPED_TRACE(k.button * 10 + int(bool(k.name)));
    Home h;
    ASSERT_TRUE(h.page);
    QTemporaryDir dir;
    FakeFileDialogs files;
    files.saves = {dir.filePath("plan")};
    h.drop("Proses", {340, 360});
    ASSERT_TRUE(h.page->documentController().isDirty());
    const Json chart = h.model().snapshot();

    h.window.close();
    // close() has already returned here with the window still open; the answer arrives later
    // through the dialog's buttons.
    QDialog* ask = Home::dialog("choiceDialog");
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->findChild<QLabel*>("dialogTitle")->text(), "Unsaved Changes");
    EXPECT_TRUE(h.window.isVisible());
    ask->findChild<QPushButton*>(QString("choice%1").arg(k.button))->click();
    if (k.button == 2) {
      QDialog* name = Home::dialog("textDialog");
      ASSERT_TRUE(name);
      if (k.name) {
        name->findChild<AutoCloseTextField*>("textDialogField")->setText(*k.name);
        name->findChild<QPushButton*>("textDialogOk")->click();
      } else {
        // Giving up the name must also give up the closing, or the changes would be lost.
        name->reject();
      }
    }
    QTest::qWait(20);
    EXPECT_EQ(h.window.isVisible(), !k.closes);
    // Holds for every case, also after Discard: closing hides the window but does not touch the
    // model.
    EXPECT_EQ(h.model().snapshot(), chart);
    QFile saved(dir.filePath("plan.quorvane"));
    // A save path was ready in all four cases, so it is the name dialog's answer alone that
    // decides whether a file is written.
    EXPECT_EQ(saved.exists(), bool(k.name));
    if (k.name && saved.open(QIODevice::ReadOnly)) {
      // Compared as parsed JSON, so the file's spacing does not matter.
      EXPECT_EQ(Json::parse(saved.readAll().toStdString()), chart);
    }
    if (!k.closes) {
      // The window still asks the next time.
      h.window.close();
      EXPECT_TRUE(Home::dialog("choiceDialog"));
      EXPECT_TRUE(h.window.isVisible());
    }
  }
}

TEST(WorkbenchCommandsUi, ClosingAsksUnderAnotherScreenButNotForAnUnchangedChart) {
  Home h;
  ASSERT_TRUE(h.page);
  EXPECT_FALSE(h.page->documentController().isDirty());
  h.window.close();
  EXPECT_FALSE(Home::dialog("choiceDialog"));
  EXPECT_FALSE(h.window.isVisible());

  // Changed, then covered by another screen: the chart is still open under it.
  h.window.show();
  QTest::qWait(20);
  h.drop("Proses", {340, 360});
  h.app->router().push(new QWidget, QStringLiteral("cover"));
  QTest::qWait(20);
  // If the cover did not hide the page, the rest would only repeat the plain case of closing over
  // a visible chart.
  ASSERT_FALSE(h.page->isVisible());
  h.window.close();
  QDialog* ask = Home::dialog("choiceDialog");
  ASSERT_TRUE(ask);
  EXPECT_TRUE(h.window.isVisible());
  ask->findChild<QPushButton*>("choice1")->click();
  QTest::qWait(20);
  EXPECT_FALSE(h.window.isVisible());
}
