/*
 * Builds the whole application for a test and takes it down again, in an order its parts depend
 * on. Preferences feed the scope, and scope and window feed the application, whose router then
 * yields the page. Tests reach the canvas and model through that page, so they check it first.
 */
#pragma once
// The running application at "/home" in an offscreen window, over an
// in-memory preference store, with the workbench page it shows.
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTest>
#include <functional>
#include <memory>

#include "app/flowchart_app.h"
#include "controllers/desktop/workbench_controller.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/home_page.h"
#include "services/core/preferences.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/flowchart_canvas.h"

struct WorkbenchHome {
  // Members are destroyed in reverse order, so what the application refers to outlives it.
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  std::unique_ptr<AppScope> scope;
  QMainWindow window;
  std::unique_ptr<FlowchartApp> app;
  // Not owned; null when the route shows some other page.
  DesktopFlowchartPage* page = nullptr;

  // `prepare` sets preferences before the application reads them;
  // `beforeShow` reaches the page before the window is first shown.
  explicit WorkbenchHome(const std::function<void(Preferences&)>& prepare = {},
                         const std::function<void(DesktopFlowchartPage&)>& beforeShow = {}) {
    // Set before prepare runs, so that prepare can override it.
    prefs->setString("desktop_edge_mode", "straight");
    if (prepare) prepare(*prefs);
    scope = std::make_unique<AppScope>(*prefs);
    scope->setSystemLocale({"id", "ID"});
    // Without animation, sizes and pages settle at once.
    scope->setReduceMotion(true);
    window.resize(1440, 900);
    app = std::make_unique<FlowchartApp>(&window, *scope);
    app->router().setTransitionMs(0);
    auto* home = qobject_cast<ResponsiveHomePage*>(app->router().pushNamed("/home"));
    page = home ? qobject_cast<DesktopFlowchartPage*>(home->content()) : nullptr;
    if (page && beforeShow) beforeShow(*page);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::qWait(50);
  }
  ~WorkbenchHome() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w)) d->close();
    // hide() sends no close event, so unsaved changes raise no question here.
    window.hide();
    app.reset();
  }

  FlowchartCanvas* canvas() const { return page->canvas(); }
  QWidget* viewport() const { return canvas()->viewport(); }
  FlowchartModel& model() const { return page->controller().model(); }
  // In viewport pixels, ready for QTest's mouse calls, not in screen coordinates.
  QPoint onScreen(QPointF scene) const { return canvas()->mapFromCanvas(scene).toPoint(); }
  // The id must be in the model.
  QPointF centre(NodeId id) const { return model().findNode(id)->position; }
};
