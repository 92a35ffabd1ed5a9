#pragma once

#include "../editing/qt_print.h"
// The running application at "/home" (see workbench_home.h) with the run of
// the page on a manual clock and the arrow mode left at its default.

#include <QTest>

#include "controllers/desktop/run_clock.h"
#include "controllers/desktop/run_controller.h"
#include "models/flowchart_model.h"
#include "pages/desktop/workbench_run_view.h"
#include "services/examples/example_utils.h"
#include "services/examples/examples.h"
#include "services/l10n/app_localizations.h"
#include "workbench_home.h"

struct HomePage {
  ManualRunClock clock;  // before the application, which runs on it
  WorkbenchHome home;
  DesktopFlowchartPage* page;
  AppScope* scope;

  explicit HomePage(const char* storedLang = nullptr)
      : home(
            [storedLang](Preferences& prefs) {
              prefs.remove("desktop_edge_mode");
              if (storedLang) prefs.setString("desktop_target_lang", storedLang);
            },
            [this](DesktopFlowchartPage& p) { p.runView()->run().setClock(clock); }),
        page(home.page),
        scope(home.scope.get()) {}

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
