#pragma once
// The screens `qrv shot` can draw. A screen registers its name, its states and
// a builder with QRV_SHOT_SCREEN, in a file of its own (shot_<screen>.cpp);
// adding a screen or a state touches nothing else.
//
// A builder gets the shell of the application already made in an offscreen
// window of the asked size, language and theme (an in-memory preferences
// store, motion reduced, route changes without a fade). It shows its screen in
// that window in the asked state and may leave a readiness test for the
// picture to wait for.

#include <QString>
#include <QStringList>
#include <functional>

class AppScope;
class FlowchartApp;
class QMainWindow;

namespace qrv {

struct ShotContext {
  AppScope& scope;
  FlowchartApp& app;
  QMainWindow& window;
  QString state;  // one of the screen's states
  QString file;   // --file, for screens that take a file; empty otherwise
  QString lang;   // --lang, with --file
  // Set by the builder when the screen needs time (layout, asynchronous
  // work): the picture is taken once it returns true, 10 s at most.
  std::function<bool()> ready;
  // Set by the builder's asynchronous work when the screen cannot be drawn
  // after all; ends the wait with this message.
  QString lateFailure;
};

struct ShotScreen {
  QString name;
  QString summary;  // one line
  // The states by name, the default first. A function, so that lists made
  // from tables (one state per example chart) are read when asked.
  std::function<QStringList()> states;
  // Shows the screen in ctx.state. Returns an empty string, or why the screen
  // cannot be drawn (a file that does not open, for instance).
  std::function<QString(ShotContext& ctx)> build;
  bool takesFile = false;  // accepts --file F [--lang L]
  QString defaultSize = QStringLiteral("1280x800");  // the window without --size
};

bool registerShotScreen(ShotScreen screen);
const QList<ShotScreen>& shotScreens();
const ShotScreen* findShotScreen(const QString& name);

}  // namespace qrv

#define QRV_SHOT_CONCAT_INNER(a, b) a##b
#define QRV_SHOT_CONCAT(a, b) QRV_SHOT_CONCAT_INNER(a, b)
#define QRV_SHOT_SCREEN(...) \
  static const bool QRV_SHOT_CONCAT(qrvShotRegistered_, __LINE__) = ::qrv::registerShotScreen(::qrv::ShotScreen{__VA_ARGS__})
