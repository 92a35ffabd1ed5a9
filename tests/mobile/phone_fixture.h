/*
 * Builds the app around one page so that tests act on the real screen and reach its controller,
 * state and model through short accessors. Preferences and locale are set before the app is built,
 * and the page is pushed with transitions off. Timed work waits for the manual clock, so a test
 * calls settle() after an action that starts some. doubling() fills a model with a chart whose
 * output is easy to predict: an input of 4 prints 8.
 */
#pragma once
// The phone flowchart screen in a 400 x 850 window on a manual clock, as
// "/home" shows it on a phone (the tour seen, the first-run template already
// inserted), and a small chart to run on it.

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <memory>

#include "app/flowchart_app.h"
#include "controllers/desktop/run_clock.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_screen_controller.h"
#include "models/flowchart_model.h"
#include "pages/mobile/flowchart_page.h"
#include "services/core/preferences.h"
#include "shell/app_scope.h"
#include "shell/router.h"

struct Phone {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  std::unique_ptr<AppScope> scope;
  QMainWindow window;
  std::unique_ptr<FlowchartApp> app;
  ManualRunClock clock;
  // Turns null if the page is deleted elsewhere; c() and state() read through it and need it
  // alive.
  QPointer<FlowchartPage> page;

  explicit Phone(bool english = false) {
    prefs->setBool("seen_flowchart_tutorial", true);
    prefs->setBool("auto_inserted_example", true);
    scope = std::make_unique<AppScope>(*prefs);
    const AppLocale locale = english ? AppLocale{"en", "US"} : AppLocale{"id", "ID"};
    scope->setSystemLocale(locale);
    scope->localeController().setLocale(locale);
    scope->setReduceMotion(true);
    window.resize(400, 850);
    app = std::make_unique<FlowchartApp>(&window, *scope);
    app->router().setTransitionMs(0);
    page = new FlowchartPage(*scope, MobileClock::manual(clock));
    app->router().push(page, QStringLiteral("/home"));
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::qWait(30);
    settle();
  }
  ~Phone() {
    // Dialogs are top-level widgets of their own, so hiding the window is not relied on to close
    // them. The app then goes before the window it was given.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w)) d->close();
    window.hide();
    app.reset();
  }
  MobileScreenController& c() const { return page->controller(); }
  MobileEditorState& state() const { return c().state(); }
  FlowchartModel& model() const { return scope->flowchartModel(); }
  void settle() {
    // Repeated because a timer that fires can post events, and handling those can start new
    // timers.
    for (int i = 0; i < 5; ++i) {
      clock.runAll(qint64(1) << 40);
      QCoreApplication::processEvents();
    }
  }
};

// Start, read n, total = n * 2, print total, Stop.
inline void doubling(FlowchartModel& model) {
  model.clearAll();
  model.addNode(FlowNode(1, {400, 200}, "Start", 0xFF66BB6A, FlowNodeShape::rounded));
  model.addNode(FlowNode(2, {400, 360}, "Masukkan n", 0xFFFFCA28, FlowNodeShape::parallelogram, "n", "input"));
  model.addNode(FlowNode(3, {400, 520}, "Hitung", 0xFF42A5F5, FlowNodeShape::rectangle, "total = n * 2"));
  model.addNode(FlowNode(4, {400, 680}, "Tampil", 0xFFFFCA28, FlowNodeShape::parallelogram, "total", "output"));
  model.addNode(FlowNode(5, {400, 840}, "Stop", 0xFFEF5350, FlowNodeShape::rounded));
  for (int i = 1; i < 5; ++i) model.addEdge(Edge(i, i + 1));
}
