#pragma once
// The application's shell for the screen benchmarks: an in-memory preferences
// store, the scope (motion reduced), a router without fades over a base
// screen, shown in an offscreen stack; and the first-frame figure: a screen
// from its push to its first painted frame.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QStackedWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

#include "services/core/preferences.h"
#include "shell/app_scope.h"
#include "shell/router.h"

struct BenchShell {
  // `seed` fills the preferences before the scope reads them.
  explicit BenchShell(QSize size = QSize(1280, 800), const std::function<void(Preferences&)>& seed = {})
      : prefs(makePrefs(seed)) {
    scope.setReduceMotion(true);
    scope.setRouter(&router);
    router.setTransitionMs(0);
    router.push(new QWidget, "base");
    stack.resize(size);
    stack.show();
    QCoreApplication::processEvents();
  }

  // Seconds from before `make` builds the screen to its first painted frame,
  // the screen pushed as `route`.
  template <class Make>
  double firstFrame(const char* route, Make make) {
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    router.push(make(), route);
    const QPixmap frame = stack.grab();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    benchmark::DoNotOptimize(frame.width());
    return seconds;
  }

  std::unique_ptr<Preferences> prefs;
  AppScope scope{*prefs};
  QStackedWidget stack;
  Router router{&stack};

 private:
  static std::unique_ptr<Preferences> makePrefs(const std::function<void(Preferences&)>& seed) {
    std::unique_ptr<Preferences> p(Preferences::createInMemory());
    if (seed) seed(*p);
    return p;
  }
};
