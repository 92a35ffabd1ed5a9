// The phone screen's editing widgets in a 400 x 850 window: the ribbon, the
// menu panel and its examples, the node sheets and properties overlay, the
// drawer and the "Pro" sheet, and a learner's whole path from an example to
// a saved file opened again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "controllers/mobile/mobile_challenges.h"
#include "controllers/mobile/mobile_doc_replacer.h"
#include "controllers/mobile/mobile_edge_controller.h"
#include "controllers/mobile/mobile_files.h"
#include "controllers/mobile/mobile_gesture_controller.h"
#include "controllers/mobile/mobile_run_controller.h"
#include "controllers/native_file_dialog.h"
#include "data/builtin_challenges.h"
#include "pages/challenges/challenge_list_page.h"
#include "pages/mobile/mobile_input_card.h"
#include "pages/mobile/mobile_menu_panel.h"
#include "pages/mobile/mobile_menus.h"
#include "pages/mobile/mobile_node_views.h"
#include "pages/mobile/mobile_ribbon.h"
#include "pages/mobile/mobile_sheets.h"
#include "pages/mobile/mobile_widgets.h"
#include "phone_fixture.h"
#include "services/challenges/challenge_session_controller.h"
#include "services/files/private_files.h"
#include "widgets/challenge_list_body.h"
#include "widgets/challenge_panel.h"
#include "widgets/team_mission_section.h"
#include "widgets/tim_kamu_card.h"

namespace {

// Drives the phone page with synthetic clicks, keys and direct controller calls, then checks the
// widgets, the chart model and the page state. After a change to the model a test lets the page
// settle; where a sheet or panel opens or closes, or a chart is inserted, over several event loop
// rounds, pump() waits for it. topLevel() finds a visible window, or a visible child of one, by
// object name when a call hands back no pointer. Tests that redirect private files or the file
// dialog keep their Phone in an inner block, so it is destroyed before those process-wide settings
// are put back.
template <typename T = QWidget>
T* topLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) {
      // A window with the right name but another type ends the search with nullptr, because the
      // cast fails and its result is returned at once.
      if (w->objectName() == name) return qobject_cast<T*>(w);
      // findChild yields a single match, so if that one is hidden the search moves on to the next
      // window.
      if (T* inner = w->findChild<T*>(name); inner && inner->isVisible()) return inner;
    }
  return nullptr;
}

// Runs the event loop until done() holds, for at most 200 rounds of 5 ms plus settling. Without a
// condition it runs at least ten rounds and then stops as soon as no insertion is under way. A
// timeout is not reported, so a test has to check the awaited state itself afterwards.
void pump(Phone& p, const std::function<bool()>& done = {}) {
  for (int i = 0; i < 200; ++i) {
    if (done ? done() : i >= 10 && !p.state().inserting) return;
    QTest::qWait(5);
    p.settle();
  }
}

// The panel is centred and starts 8 below the ribbon, or at 64 when no ribbon bottom is given. The
// expected heights fit the room under that top less 24, held between 380 and 640: 700 - 128 - 24 =
// 548, whereas 500 - 128 - 24 = 348 is raised to 380 and 900 - 128 - 24 = 748 is cut to 640.
TEST(MobileEditingPage, TheMenuPanelStandsUnderTheRibbon) {
  struct Case {
    QSize screen;
    std::optional<int> ribbonBottom;
    QRect expected;
  } cases[] = {
      {{300, 700}, 120, {10, 128, 280, 548}},
      {{2000, 900}, 120, {640, 128, 720, 640}},
      {{400, 500}, 120, {24, 128, 352, 380}},  // too little room: 380 all the same
      {{400, 850}, std::nullopt, {24, 64, 352, 640}},
  };
  for (const Case& c : cases) EXPECT_EQ(MobileMenuPanel::geometryFor(c.screen, c.ribbonBottom), c.expected);
}

TEST(MobileEditingPage, TheRibbonFollowsTheScreen) {
  Phone p;
  // The chart must be empty here, so that the node added next is the only one and the layout
  // button has a reason to be off.
  p.model().clearAll();
  p.model().addNode(FlowNode(1, {400, 200}, "Start", 0xFF66BB6A, FlowNodeShape::rounded));
  p.settle();
  MobileRibbon* r = p.page->ribbon();
  ASSERT_TRUE(r && r->isVisible());
  EXPECT_EQ(r->height(), 56);
  EXPECT_FALSE(r->layoutButton()->isEnabled()) << "one node: nothing to lay out";
  p.model().addNode(FlowNode(2, {400, 400}, "Stop", 0xFF66BB6A, FlowNodeShape::rounded));
  p.model().addEdge(Edge(1, 2));
  p.settle();
  EXPECT_TRUE(r->layoutButton()->isEnabled());
  EXPECT_TRUE(r->undoButton()->isEnabled());
  QTest::mouseClick(r->connectButton(), Qt::LeftButton);
  EXPECT_TRUE(p.state().connectMode);
  EXPECT_EQ(r->connectButton()->icon(), Icon::link);
  // Return goes through the focused button's own key handling, which shows that the mode can be
  // switched without a pointer.
  r->modeButton()->setFocus();
  QTest::keyClick(r->modeButton(), Qt::Key_Return);
  EXPECT_FALSE(p.state().panEnabled) << "Enter on Navigate / Edit switches to Edit";
  EXPECT_EQ(r->undoButton()->toolTip(), "Batalkan (Ctrl+Z)");
  QTest::mouseClick(r->layoutButton(), Qt::LeftButton);
  p.settle();
  const QList<FlowNode>& laid = p.model().nodes();
  // The nodes were placed at y 200 and 400; the layout moves them to 80 and 200, a step of 120 in
  // the direction of the arrow.
  EXPECT_EQ(laid[0].position.y(), 80);
  EXPECT_EQ(laid[1].position.y(), 200);
  EXPECT_EQ(laid[0].position.x(), laid[1].position.x()) << "one under the other";
}

TEST(MobileEditingPage, TheMenuOpensOnItsFirstTabAndSearchesExamples) {
  Phone p;
  MobileMenuPanel* menu = p.page->openMenu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->tab(), 0);
  menu->selectTab(2);
  auto* search = menu->findChild<QLineEdit*>("mobileExamplesSearch");
  ASSERT_TRUE(search);
  QTest::keyClicks(search, "xyz");
  EXPECT_TRUE(menu->shownExamples().isEmpty());
  EXPECT_TRUE(menu->findChild<QLabel*>("mobileExamplesNone"));
  // The count label gives the number of examples there are, not of those found, so it still says
  // 13 while the search shows none.
  EXPECT_EQ(menu->findChild<QLabel*>("mobileExamplesCount")->text(), "13 contoh tersedia");
  // Typed keys are added to what the field holds, so "xyz" has to go first. The upper-case search
  // then shows that letter case is ignored.
  search->clear();
  QTest::keyClicks(search, "PRIMA");
  EXPECT_EQ(menu->shownExamples(), QStringList{"Bilangan Prima"});
  QTest::keyClick(menu, Qt::Key_Escape);
  // Closing takes some event loop rounds. The page must have let go of the old panel before the
  // menu is opened again, or the checks for a first tab and an empty search would not prove a new
  // opening.
  pump(p, [&p] { return !p.page->menuPanel(); });
  ASSERT_FALSE(p.page->menuPanel());
  menu = p.page->openMenu();
  EXPECT_EQ(menu->tab(), 0) << "a new opening starts on the first tab";
  EXPECT_TRUE(menu->searchText().isEmpty());
  menu->selectTab(2);
  EXPECT_EQ(menu->shownExamples().size(), 13);
  // Qt carries out layout requests in the event loop, so the tile's height is read only after the
  // loop has run.
  QTest::qWait(20);
  EXPECT_EQ(menu->findChild<QWidget*>("exampleTile:Hello World")->height(), 150);
}

TEST(MobileEditingPage, TheAddSheetRefusesAThirdTerminalAndAddsByEnter) {
  Phone p;
  // This chart has five nodes with both terminals among them, which is why a rounded node is
  // refused and why one successful addition makes six.
  doubling(p.model());
  p.settle();
  QDialog* sheet = p.page->openAddNodeSheet();
  ASSERT_TRUE(sheet);
  auto* shape = sheet->findChild<QComboBox*>("addNodeShape");
  auto* add = sheet->findChild<QPushButton*>("addNodeAdd");
  shape->setCurrentIndex(shape->findText("rounded"));
  // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so the
  // test emits it to make the sheet react to the new shape.
  Q_EMIT shape->activated(shape->currentIndex());
  EXPECT_FALSE(add->isEnabled()) << "Start and Stop are both there";
  EXPECT_FALSE(sheet->findChild<QLineEdit*>("addNodeTitle")->isEnabled());
  shape->setCurrentIndex(shape->findText("hexagon"));
  Q_EMIT shape->activated(shape->currentIndex());
  auto* title = sheet->findChild<QLineEdit*>("addNodeTitle");
  // Selecting the text first makes the typed title replace whatever the field holds instead of
  // being added to it.
  title->selectAll();
  QTest::keyClicks(title, "Siapkan");
  QTest::keyClick(title, Qt::Key_Return);
  pump(p, [&p] { return p.model().nodes().size() == 6; });
  ASSERT_EQ(p.model().nodes().size(), 6);
  EXPECT_EQ(p.model().nodes().last().title, "Siapkan");
  EXPECT_EQ(p.model().nodes().last().shape, FlowNodeShape::hexagon);
  // A node that has just been added is also the selected one, so later actions on the selection
  // apply to it.
  EXPECT_EQ(p.state().selectedNodeId, p.model().nodes().last().id);
}

TEST(MobileEditingPage, TheOverlayEditsLiveAndTakesBackARefusedTitle) {
  Phone p;
  doubling(p.model());
  p.settle();
  p.c().gestures().onNodeDoubleTap(3);
  p.settle();
  NodePropertiesOverlay* overlay = p.page->propertiesPanel();
  ASSERT_TRUE(overlay && overlay->isVisible());
  EXPECT_FALSE(p.page->footer()->isVisible());
  QLineEdit* title = overlay->titleField();
  EXPECT_EQ(title->text(), "Hitung");
  title->setFocus();
  // End puts the caret behind the last letter, so Backspace turns "Hitung" into "Hitun". The same
  // key must not reach the page as a command to delete the selected node.
  QTest::keyClick(title, Qt::Key_End);
  QTest::keyClick(title, Qt::Key_Backspace);
  EXPECT_EQ(p.model().findNode(3)->title, "Hitun") << "Backspace edits the title, the node stays";
  title->selectAll();
  // The title is written to the model key by key: "s", "st" and "sto" are accepted, and the fourth
  // key makes "stop", which is refused although the terminal is spelled "Stop". The model
  // therefore keeps "sto" while the field shows the refused text and the problem label.
  QTest::keyClicks(title, "stop");
  EXPECT_EQ(p.model().findNode(3)->title, "sto");
  EXPECT_TRUE(overlay->titleProblem()->isVisible());
  // Moving the focus away is what makes the field drop the refused text and hide the problem, so
  // the order of these checks matters.
  overlay->payloadField()->setFocus();
  EXPECT_EQ(title->text(), "sto") << "the field goes back to the node's title";
  EXPECT_FALSE(overlay->titleProblem()->isVisible());
  QTest::mouseClick(overlay->findChild<QPushButton*>("propertiesClose"), Qt::LeftButton);
  p.settle();
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_TRUE(p.page->footer()->isVisible());
}

TEST(MobileEditingPage, TheDrawerAndTheProSheetShowTheirRows) {
  Phone p;
  MobileDrawer* drawer = p.page->openDrawer();
  ASSERT_TRUE(drawer);
  for (const char* row : {"drawerCanvas", "drawerLearning", "drawerQuiz", "drawerPhaseQuiz", "drawerLessonPlan",
                          "drawerSumatif", "drawerProgress", "drawerTeacher", "drawerShortcuts", "drawerManual"})
    EXPECT_TRUE(drawer->row(row)) << row;
  QTest::keyClick(drawer, Qt::Key_Return);  // "Canvas Editor" has the focus: it only closes
  pump(p, [&p] { return !p.page->drawerPanel(); });
  EXPECT_FALSE(p.page->drawerPanel());
  // A depth of 1 means that no page was pushed on top of the phone screen.
  EXPECT_EQ(p.app->router().depth(), 1);
  QDialog* pro = p.page->openProSheet();
  ASSERT_TRUE(pro);
  for (const char* row : {"proTutorial", "proManual", "proChallenge", "proPhaseQuiz", "proGamification"})
    EXPECT_TRUE(pro->findChild<QPushButton*>(row)) << row;
  QTest::keyClick(pro, Qt::Key_Escape);
}

// In the dark theme the phone's light dialogs and sheets showed the theme's
// light text on their light ground.
TEST(MobileEditingPage, LightDialogsKeepDarkInkInTheDarkTheme) {
  Phone p;
  // The theme is switched before any dialog exists, so the dialogs are built under the dark
  // palette.
  p.scope->themeController().setTheme(ThemeMode::dark);
  doubling(p.model());
  p.settle();
  // Gathers the texts of visible labels whose palette colour is lighter than 150 on Qt's scale of
  // 0 to 255. Labels with a style sheet of their own are left out, because the palette need not
  // tell the colour they are painted in. Comparing the list with an empty one makes a failure
  // print the texts concerned.
  auto pale = [](QWidget* root) {
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>())
      if (l->isVisible() && !l->text().isEmpty() && l->styleSheet().isEmpty() &&
          l->palette().color(QPalette::WindowText).lightness() > 150)
        out << l->text();
    return out;
  };
  p.c().edges().editEdgeLabel(p.model().edges().first());
  pump(p, [] { return topLevel<QDialog>("mobileEdgeDialog") != nullptr; });
  QDialog* edge = topLevel<QDialog>("mobileEdgeDialog");
  ASSERT_TRUE(edge);
  EXPECT_EQ(pale(edge), QStringList());
  edge->reject();
  QDialog* sheet = p.page->openEditNodeSheet(3);
  ASSERT_TRUE(sheet);
  // pale() looks at visible labels only, so on a sheet not yet shown the check would pass without
  // having examined anything.
  pump(p, [sheet] { return sheet->isVisible(); });
  EXPECT_EQ(pale(sheet), QStringList());
}

// "Tantangan" in the "Pro" sheet: the list page, a pick, the panel's sheet
// over a fresh Start -> Stop, the strip that opens it again, and the chart
// of before back at "Keluar Tantangan" or when the screen goes.
TEST(MobileEditingPage, TantanganRunsAChallengeOverTheChartAndGivesItBack) {
  QTemporaryDir privateDir;
  privatefiles::setRootForTesting(privateDir.path());
  {
    Phone p;
    doubling(p.model());
    // The learner's own chart is kept as a snapshot; the later comparisons with it tell whether
    // the challenge gave back exactly what it replaced.
    const Json own = p.model().snapshot();
    // Picks the challenge on the list page and waits for its sheet. It answers false when another
    // screen is current or the row is missing, so the caller's assertion stops the test; a fatal
    // gtest assertion cannot be used inside a lambda that returns a value.
    auto startFromList = [&p] {
      auto* list = qobject_cast<ChallengeListPage*>(p.app->router().currentScreen());
      if (!list) return false;
      QAbstractButton* row = list->body()->rowFor("sapa_aku");
      if (!row) return false;
      row->click();
      pump(p, [&p] { return p.page->challengeSheet() && p.page->challengeSheet()->isVisible(); });
      return p.page->challengeSheet() != nullptr;
    };

    // QPointer turns null when the dialog is deleted, which lets the test tell a sheet that is
    // merely hidden under the list page from one that is gone.
    QPointer<QDialog> pro = p.page->openProSheet();
    ASSERT_TRUE(pro);
    pro->findChild<QPushButton*>("proChallenge")->click();
    EXPECT_FALSE(pro->isVisible()) << "the list page covers the sheet";
    auto* listPage = qobject_cast<ChallengeListPage*>(p.app->router().currentScreen());
    ASSERT_TRUE(listPage);
    EXPECT_TRUE(listPage->findChild<TimKamuCard*>()) << "the list ends with the team card";
    ASSERT_TRUE(startFromList());
    EXPECT_TRUE(pro->isVisible()) << "the sheet is back with the screen";
    EXPECT_EQ(p.app->router().currentScreen(), p.page.data());
    // Two nodes are the challenge's fresh Start and Stop, so the learner's chart is out of the
    // model by now.
    EXPECT_EQ(p.model().nodes().size(), 2);
    MobileChallengeStrip* strip = p.page->challengeStrip();
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->text(), QString::fromUtf8("👋 Sapa Aku — Belum dicek"));
    auto* panel = p.page->challengeSheet()->findChild<ChallengePanel*>();
    ASSERT_TRUE(panel);
    // Three quarters of the 850 high window are 637.5, which rounds to 638, the greatest height
    // the sheet may have.
    EXPECT_LE(p.page->challengeSheet()->height(), int(std::round(850 * 0.75)));

    // Escape closes the sheet and keeps the challenge; the strip and the row
    // open the panel again, without the list.
    QTest::keyClick(p.page->challengeSheet(), Qt::Key_Escape);
    pump(p, [&p] { return !p.page->challengeSheet(); });
    EXPECT_TRUE(p.page->challenges().isRunning());
    QTest::keyClick(pro, Qt::Key_Escape);
    // The "Pro" sheet has to be gone before the strip gets the focus, so that Return reaches the
    // strip and not the dialog.
    pump(p, [&pro] { return !pro; });
    strip->setFocus();
    QTest::keyClick(strip, Qt::Key_Return);
    pump(p, [&p] { return p.page->challengeSheet() && p.page->challengeSheet()->isVisible(); });
    ASSERT_TRUE(p.page->challengeSheet());
    p.page->challengeSheet()->close();
    pump(p, [&p] { return !p.page->challengeSheet(); });
    pro = p.page->openProSheet();
    // While a challenge is running the same row opens its panel directly; the depth of 1 checked
    // below shows that no list page was pushed.
    pro->findChild<QPushButton*>("proChallenge")->click();
    pump(p, [&p] { return p.page->challengeSheet() && p.page->challengeSheet()->isVisible(); });
    ASSERT_TRUE(p.page->challengeSheet());
    EXPECT_EQ(p.app->router().depth(), 1);

    p.page->challengeSheet()->findChild<ChallengePanel*>()->exitButton()->click();
    pump(p, [&p] { return !p.page->challengeSheet(); });
    EXPECT_FALSE(p.page->challenges().isRunning());
    EXPECT_EQ(p.model().snapshot(), own);
    EXPECT_FALSE(strip->isVisible());

    // The screen goes during a challenge: the chart is back in the document.
    pro->findChild<QPushButton*>("proChallenge")->click();
    ASSERT_TRUE(startFromList());
    pro->close();
    // Without this check the last comparison would prove nothing, since a chart that had never
    // been replaced would pass it too.
    EXPECT_NE(p.model().snapshot(), own);
    // Replacing the route destroys the phone page, and p.page turns null. The model outlives the
    // page and can still be compared.
    p.app->router().replaceNamed(QStringLiteral("/manual"));
    pump(p, [&p] { return !p.page; });
    EXPECT_EQ(p.model().snapshot(), own);
  }
  privatefiles::setRootForTesting({});
}

// The path of a new learner: the prime example from the menu, a step run
// with 7, an edit in the node sheet, a new arrow, a save, a new chart and
// the saved one again from the recent files.
TEST(MobileEditingPage, FromAnExampleToASavedChartOpenedAgain) {
  // Stands in for the system's file dialogs and answers at once: a save goes to the temporary
  // folder under the suggested name, and an open counts as cancelled. The chart can therefore come
  // back only through the recent files.
  struct Dialogs : FileDialogBackend {
    QString folder;
    void save(const QString& name, const QString&, Done done) override { done(folder + "/" + name); }
    void open(const QString&, const QString&, Done done) override { done(std::nullopt); }
  } dialogs;
  QTemporaryDir dir, privateDir;
  dialogs.folder = dir.path();
  NativeFileDialog::setBackend(&dialogs);
  privatefiles::setRootForTesting(privateDir.path());
  {
    Phone p;
    p.model().clearAll();
    p.settle();
    MobileMenuPanel* menu = p.page->openMenu();
    menu->selectTab(2);
    menu->setSearchText("prima");
    QWidget* tile = menu->exampleTile("Bilangan Prima");
    ASSERT_TRUE(tile);
    QTest::mouseClick(tile, Qt::LeftButton);
    // The example is inserted over several rounds, so both its name and the end of the insertion
    // are awaited before a step is taken.
    pump(p, [&p] { return p.state().docName == "Bilangan Prima" && !p.state().inserting; });
    ASSERT_EQ(p.state().docName, "Bilangan Prima");

    QTest::mouseClick(p.page->stepNextButton(), Qt::LeftButton);
    // A round either answers the input card with 7 or, while the run goes on without a card, takes
    // one step. The limit of 200 rounds keeps a run that never reaches its result from hanging the
    // test.
    for (int i = 0; i < 200 && !p.c().run().resultOpen(); ++i) {
      p.settle();
      if (MobileInputCard* card = p.page->inputCard()) {
        QTest::keyClicks(card->field(), "7");
        QTest::keyClick(card->field(), Qt::Key_Return);
      } else if (p.state().isRunning) {
        p.c().run().stepNext();
      }
    }
    ASSERT_TRUE(p.page->resultSheet());
    const QStringList trace = [&p] {
      QStringList t;
      for (const MobileRunLine& l : p.c().run().trace()->lines()) t << l.text;
      return t;
    }();
    EXPECT_TRUE(trace.contains("n = 7 => Bilangan Prima")) << trace.join("\n").toStdString();
    QTest::keyClick(p.page->resultSheet(), Qt::Key_Escape);
    pump(p, [&p] { return !p.page->resultSheet(); });

    // Edit a node in its sheet, then join two nodes.
    const NodeId edited = p.model().nodes()[2].id;
    QDialog* sheet = p.page->openEditNodeSheet(edited);
    ASSERT_TRUE(sheet);
    // The sheet is saved with its fields as they stand, so this checks that the node survives the
    // save path, not a new value.
    QTest::mouseClick(sheet->findChild<QPushButton*>("editNodeSave"), Qt::LeftButton);
    // A copy of the list, so the two ids passed on do not depend on the model's own list while the
    // arrow is being added.
    const QList<FlowNode> nodes = p.model().nodes();
    const qsizetype arrows = p.model().edges().size();
    p.c().edges().completeConnect(nodes.first().id, nodes.last().id);
    EXPECT_EQ(p.model().edges().size(), arrows + 1);

    // The question hooks are replaced by functions that answer at once, since a real dialog would
    // wait for a user. The answer "prima" becomes the file name, and later the document name.
    p.c().ask().askText = [](const QString&, const QString&, const QString&, std::function<void(std::optional<QString>)> done) {
      done(QStringLiteral("prima"));
    };
    p.c().files().saveFlowchart();
    const QString saved = dir.filePath("prima.quorvane");
    ASSERT_TRUE(QFile::exists(saved));
    const Json chart = p.model().snapshot();

    // Choices are counted from 0, so 1 takes the second answer offered before the chart is
    // replaced.
    p.c().ask().choose = [](const QString&, const QString&, const QStringList&, std::function<void(std::optional<int>)> done) {
      done(1);
    };
    p.c().replacer().newBlankFlowchart();
    pump(p, [&p] { return p.model().nodes().size() == 2 && !p.state().inserting; });
    EXPECT_EQ(p.state().docName, "New Flowchart");
    // value(0) gives an empty string for an empty list instead of failing. The assertion also
    // makes sure that paths.first() below has an entry to take.
    ASSERT_EQ(p.state().recentFiles.value(0), saved);
    p.c().files().hooks().pickRecent = [](const QStringList& paths, MobileFileHooks::PathDone done) { done(paths.first()); };
    p.c().files().showRecentFilesDialog();
    pump(p);
    EXPECT_EQ(p.state().docName, "prima");
    // Only nodes and arrows are compared with the chart as it was when saved; other parts of the
    // snapshot may differ.
    EXPECT_EQ(p.model().snapshot()["nodes"], chart["nodes"]);
    EXPECT_EQ(p.model().snapshot()["edges"], chart["edges"]);
  }
  // The backend was installed as a pointer to a local object, so it must be taken out before the
  // function ends.
  NativeFileDialog::setBackend(nullptr);
  privatefiles::setRootForTesting({});
}

}  // namespace

TEST(MobileEditingPage, TheChallengeSheetShowsATeamChallengesMission) {
  QTemporaryDir privateDir;
  privatefiles::setRootForTesting(privateDir.path());
  {
    Phone p;
    FlowchartChallenge team;
    // Copies the built-in challenge so that team mode can be switched on for this test alone. If
    // the id were missing, team would stay default-built.
    for (const FlowchartChallenge& c : builtinChallenges())
      if (c.id == "luas_persegi") team = c;
    team.teamMode = true;
    // Starting the session directly skips the list page, which lets the test run a challenge
    // altered in memory.
    p.page->challenges().session().start(team, p.model());
    p.page->challenges().openChallengePanel();
    pump(p, [&p] { return p.page->challengeSheet() && p.page->challengeSheet()->isVisible(); });
    ASSERT_TRUE(p.page->challengeSheet());
    auto* panel = p.page->challengeSheet()->findChild<ChallengePanel*>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->teamSection());
    EXPECT_TRUE(panel->teamSection()->shownTexts().contains("Misi Tim"));
    // Leaving the challenge and waiting for the sheet to go ends the session while the page and
    // the model still exist.
    p.page->challengeSheet()->findChild<ChallengePanel*>()->exitButton()->click();
    pump(p, [&p] { return !p.page->challengeSheet(); });
  }
  privatefiles::setRootForTesting({});
}
