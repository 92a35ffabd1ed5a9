// The workbench's stored layout and page-wide state: reading the store with
// its fallbacks, the debounced write, the divider limits and the status line.
#include <QTest>
#include <gtest/gtest.h>

#include "controllers/app_version.h"
#include "workbench_fixture.h"

// Each kind of value falls back in its own way: tab numbers are pulled to the nearest valid tab,
// names must match exactly including case or the default is used, and a width stored as text is
// ignored. A numeric width is taken as it is, even 90, which is below the 150 that dragging
// allows.
TEST(WorkbenchPrefs, StoredValuesAndTheirFallbacks) {
  struct Case {
    const char* what;
    std::function<void(Preferences&)> store;
    std::function<bool(const WorkbenchLayout&)> expect;
  };
  const Case cases[] = {
      {"empty store", [](Preferences&) {},
       [](const WorkbenchLayout& l) {
         return l.sidebarWidth == 240 && l.simulationWidth == 300 && l.bottomHeight == kReadableBottomHeight && !l.sidebarCollapsed &&
                !l.simulationCollapsed && l.showGrid && l.snapEnabled && !l.showDebugMarkers && l.panelFontSize == 12 &&
                l.sidebarTab == SidebarTab::palette && l.bottomTab == BottomTab::code &&
                l.targetLang == TargetLang::dart && l.ribbonStyle == RibbonStyle::icons &&
                l.edgeMode == EdgeRenderMode::elbow;
       }},
      {"tab 9 -> videos", [](Preferences& p) { p.setInt("desktop_sidebar_tab", 9); },
       [](const WorkbenchLayout& l) { return l.sidebarTab == SidebarTab::videos; }},
      {"tab -3 -> palette", [](Preferences& p) { p.setInt("desktop_sidebar_tab", -3); },
       [](const WorkbenchLayout& l) { return l.sidebarTab == SidebarTab::palette; }},
      {"bottom 5 -> output", [](Preferences& p) { p.setInt("desktop_bottom_tab", 5); },
       [](const WorkbenchLayout& l) { return l.bottomTab == BottomTab::output; }},
      {"java -> dart", [](Preferences& p) { p.setString("desktop_target_lang", "java"); },
       [](const WorkbenchLayout& l) { return l.targetLang == TargetLang::dart; }},
      {"python kept", [](Preferences& p) { p.setString("desktop_target_lang", "python"); },
       [](const WorkbenchLayout& l) { return l.targetLang == TargetLang::python; }},
      {"Labels -> icons", [](Preferences& p) { p.setString("desktop_ribbon_style", "Labels"); },
       [](const WorkbenchLayout& l) { return l.ribbonStyle == RibbonStyle::icons; }},
      {"labels", [](Preferences& p) { p.setString("desktop_ribbon_style", "labels"); },
       [](const WorkbenchLayout& l) { return l.ribbonStyle == RibbonStyle::labels; }},
      {"Straight -> elbow", [](Preferences& p) { p.setString("desktop_edge_mode", "Straight"); },
       [](const WorkbenchLayout& l) { return l.edgeMode == EdgeRenderMode::elbow; }},
      {"straight", [](Preferences& p) { p.setString("desktop_edge_mode", "straight"); },
       [](const WorkbenchLayout& l) { return l.edgeMode == EdgeRenderMode::straight; }},
      {"text width keeps default", [](Preferences& p) { p.setString("desktop_sidebar_width", "wide"); },
       [](const WorkbenchLayout& l) { return l.sidebarWidth == 240; }},
      {"width 90 kept unclamped", [](Preferences& p) { p.setDouble("desktop_sidebar_width", 90); },
       [](const WorkbenchLayout& l) { return l.sidebarWidth == 90; }},
  };
  // A new store for each row keeps one row's value from reaching the next; the row's name is
  // printed on failure.
  for (const Case& c : cases) {
    std::unique_ptr<Preferences> p(Preferences::createInMemory());
    c.store(*p);
    WorkbenchPrefs prefs(*p);
    EXPECT_TRUE(c.expect(prefs.load())) << c.what;
  }
}

TEST(WorkbenchPrefs, ProjectLanguageWinsAndIsWhatGetsStored) {
  std::unique_ptr<Preferences> p(Preferences::createInMemory());
  p->setString("desktop_target_lang", "python");
  FlowchartModel model;
  {
    // The language passed in overrides the stored "python". The inner scope matters: the
    // controller has to be destroyed before the store is read, as no event loop runs here to let
    // the delayed write happen.
    WorkbenchController wb(model, *p, TargetLang::c);
    EXPECT_EQ(wb.layout().targetLang, TargetLang::c);
  }  // closing stores the layout
  EXPECT_EQ(p->getString("desktop_target_lang"), "c");
}

// Ten moves of 3 px take the sidebar from its default 240 to 270, and the store must see only the
// final width.
TEST(WorkbenchPrefs, ABurstOfDividerMovesIsWrittenOnce) {
  Bench b;
  for (int i = 0; i < 10; ++i) b.wb->dragDividerA(3);
  // Still zero because the delayed write needs the event loop, which has not run since the moves.
  EXPECT_EQ(b.wb->prefs().writeCount(), 0);
  // qWait keeps processing events, so the timer can fire; the extra 120 ms is slack for a slow
  // machine.
  QTest::qWait(WorkbenchPrefs::kDebounceMs + 120);
  EXPECT_EQ(b.wb->prefs().writeCount(), 1);
  EXPECT_EQ(b.prefs->getDouble("desktop_sidebar_width"), 270);
  // The single write covers the zoom too, although only the width was changed.
  EXPECT_EQ(b.prefs->getDouble("desktop_zoom"), 1.0);
}

// Each drag overshoots so that the limit decides the result: the right panel would reach 300 + 400
// = 700 and stops at 500, and the sidebar would reach 240 - 500 = -260 and stops at 150.
TEST(WorkbenchLayoutRules, DividerLimits) {
  Bench b;
  b.wb->dragDividerB(-400);  // left widens the right panel
  EXPECT_EQ(b.wb->layout().simulationWidth, 500);
  // Back to 300 so that the next drag aims at 100 and meets the lower limit of 200; from 500 it
  // would end at 300 and test nothing.
  b.wb->updateLayout([](WorkbenchLayout& l) { l.simulationWidth = 300; });
  b.wb->dragDividerB(200);
  EXPECT_EQ(b.wb->layout().simulationWidth, 200);
  b.wb->dragDividerA(-500);
  EXPECT_EQ(b.wb->layout().sidebarWidth, 150);
  // The window's own cap is lifted well above 500, leaving the fixed limit as the one that holds
  // the panel.
  b.wb->setBottomHeightCap(1000);  // a tall window, measured
  b.wb->dragDividerC(-1000);  // up makes the bottom panel taller
  EXPECT_EQ(b.wb->layout().bottomHeight, 500);
  // A collapsed panel still shows 40 px while its stored size changes.
  b.wb->updateLayout([](WorkbenchLayout& l) { l.sidebarCollapsed = true; });
  // Starts from the 150 left by the earlier drag, hence 250 in the layout while the shown width
  // stays at 40.
  b.wb->dragDividerA(100);
  EXPECT_EQ(b.wb->shownSidebarWidth(), 40);
  EXPECT_EQ(b.wb->layout().sidebarWidth, 250);
}

TEST(WorkbenchStatus, Items) {
  Bench b;
  EXPECT_EQ(b.wb->statusItems(), (QStringList{"Zoom: 100%", "Grid: ON", "Snap: ON"}));
  b.wb->updateLayout([](WorkbenchLayout& l) { l.snapEnabled = false; });
  b.wb->view().set(0.512, {0, 0});
  b.wb->setPointerScenePos(QPointF(120.4, 79.6));
  EXPECT_EQ(b.wb->statusItems(), (QStringList{"Zoom: 51%", "Grid: ON", "Snap: OFF", "X: 120  Y: 80"}));
  // The status bar shows the version the splash and About show.
  EXPECT_EQ(b.wb->versionText(), "v" + appVersion());
  EXPECT_EQ(appEdition(), "TEVRA " + appVersion());
}
