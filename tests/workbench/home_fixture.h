#pragma once

#include "../editing/qt_print.h"
// The running application at "/home" in a 1440 x 900 window, Indonesian,
// motion reduced, the run of the page on a manual clock.

#include <QMainWindow>
#include <QTest>
#include <memory>

#include "app/flowchart_app.h"
#include "models/flowchart_model.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/desktop/run_clock.h"
#include "pages/desktop/run_controller.h"
#include "pages/desktop/workbench_controller.h"
#include "pages/desktop/workbench_run_view.h"
#include "pages/home_page.h"
#include "services/core/preferences.h"
#include "services/examples/example_utils.h"
#include "services/examples/examples.h"
#include "services/l10n/app_localizations.h"
#include "shell/app_scope.h"
#include "shell/router.h"

struct HomePage {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  std::unique_ptr<AppScope> scope;
  QMainWindow window;
  std::unique_ptr<FlowchartApp> app;
  DesktopFlowchartPage* page = nullptr;
  ManualRunClock clock;

  explicit HomePage(const char* storedLang = nullptr) {
    if (storedLang) prefs->setString("desktop_target_lang", storedLang);
    scope = std::make_unique<AppScope>(*prefs);
    scope->setSystemLocale({"id", "ID"});
    scope->setReduceMotion(true);
    window.resize(1440, 900);
    app = std::make_unique<FlowchartApp>(&window, *scope);
    app->router().setTransitionMs(0);
    auto* home = qobject_cast<ResponsiveHomePage*>(app->router().pushNamed("/home"));
    page = home ? qobject_cast<DesktopFlowchartPage*>(home->content()) : nullptr;
    if (page) run().setClock(clock);
    window.show();
    QTest::qWait(30);
  }
  ~HomePage() {
    window.hide();
    app.reset();
  }

  WorkbenchRunView& view() const { return *page->runView(); }
  RunController& run() const { return page->runView()->run(); }
  FlowchartModel& model() const { return page->controller().model(); }
  void fibonacci() {
    insertExampleChart(fibonacciExample(), AppLocalizations::indonesian(), model(), QPointF(900, 700));
  }
  void key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
    page->setFocus();
    QTest::keyClick(page, k, m);
  }
};
