// qrv shot: draws a screen of the application offscreen, in a named state,
// into a PNG. The screens and their states are in shot_registry.h.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "shell/app_scope.h"
#include "app/flowchart_app.h"
#include "qrv_command.h"
#include "services/core/preferences.h"
#include "shot_registry.h"

namespace qrv {

namespace {
// The list is built on the first call, so screens can register during static initialisation,
// whatever order the source files are initialised in.
QList<ShotScreen>& screenRegistry() {
  static QList<ShotScreen> list;
  return list;
}
}  // namespace

// Returning a value lets a registration stand as the initialiser of a static variable. Names are
// not checked for duplicates: with two alike, findShotScreen gives the one registered first.
bool registerShotScreen(ShotScreen screen) {
  screenRegistry().append(std::move(screen));
  return true;
}

const QList<ShotScreen>& shotScreens() { return screenRegistry(); }

// The pointer leads into the registry's list, so it must not be kept across a later registration,
// which may move the entries. An unknown name gives null.
const ShotScreen* findShotScreen(const QString& name) {
  for (const ShotScreen& s : screenRegistry())
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace qrv

namespace {

constexpr int kReadyWaitMs = 10000;
// After the screen says it is ready: one more round of layout and painting.
constexpr int kSettleMs = 120;

// Runs the event loop for about the given time, so timers, layout and painting can proceed. With 0
// it still enters the loop and handles what is waiting before the timer ends it.
void spinEvents(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

QStringList sortedScreenNames() {
  QStringList names;
  for (const qrv::ShotScreen& s : qrv::shotScreens()) names << s.name;
  names.sort();
  return names;
}

void printScreens() {
  for (const QString& name : sortedScreenNames()) {
    // The name has just come from the registry, so this lookup cannot give null.
    const qrv::ShotScreen* s = qrv::findShotScreen(name);
    qrv::out() << name << (s->takesFile ? " (--file F [--lang L])" : "") << "\t" << s->summary << "\n";
    for (const QString& state : s->states()) qrv::out() << "  --state " << state << "\n";
  }
}

// Dialogs and menus are windows of their own, so grabbing the main window
// leaves them out: draw each one that is open where it sits over the window
// (centred when the offscreen platform put it elsewhere), behind a dimmed
// page when one is a dialog.
QImage withOpenWindows(const QWidget& window, QImage image) {
  QList<QWidget*> open;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &window && w->isVisible() && (qobject_cast<QDialog*>(w) || qobject_cast<QMenu*>(w))) open.append(w);
  // With no dialog or menu open the picture goes back untouched, and no painter is started.
  if (open.isEmpty()) return image;
  QPainter p(&image);
  // The painter works in logical units but image.size() counts device pixels, so the dimming
  // rectangle is divided by the ratio: 2560 pixels at a ratio of 2 cover 1280 units.
  const qreal dpr = image.devicePixelRatio();
  if (std::any_of(open.begin(), open.end(), [](QWidget* w) { return qobject_cast<QDialog*>(w) != nullptr; }))
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(image.size()) / dpr), QColor(0, 0, 0, 90));
  // Dialogs first, menus above them.
  std::stable_sort(open.begin(), open.end(), [](QWidget* a, QWidget* b) {
    // Two windows of the same kind compare as equal, so the stable sort leaves them in the order
    // they were listed.
    return qobject_cast<QDialog*>(a) && !qobject_cast<QDialog*>(b);
  });
  const QRect area(QPoint(0, 0), window.size());
  for (QWidget* w : open) {
    QPoint at = w->geometry().topLeft() - window.geometry().topLeft();
    // A window that does not fit wholly inside is centred. In a 1280x800 window, a 400x300 dialog
    // at (1000, 100) would reach past the right edge, so it goes to (639, 399) - (200, 150) =
    // (439, 249).
    if (!area.contains(QRect(at, w->size()))) at = area.center() - QPoint(w->width() / 2, w->height() / 2);
    p.drawPixmap(at, w->grab());
  }
  return image;
}

int runShot(const QStringList& argsIn) {
  QStringList args = argsIn;
  // The list is handled before anything else, so it needs neither a screen nor --out.
  if (qrv::takeFlag(args, "--list")) {
    printScreens();
    return 0;
  }
  const auto outPath = qrv::takeOption(args, "--out", "-o");
  const std::optional<QString> sizeArg = qrv::takeOption(args, "--size");
  const bool dark = qrv::takeFlag(args, "--dark");
  const QString ui = qrv::takeOption(args, "--ui").value_or("id");
  const auto stateArg = qrv::takeOption(args, "--state");
  const QString file = qrv::takeOption(args, "--file").value_or(QString());
  const QString lang = qrv::takeOption(args, "--lang").value_or(QString());
  if (args.size() != 1 || !outPath || outPath->isEmpty()) {
    qrv::err() << "usage: qrv shot SCREEN --out FILE.png [--size WxH] [--dark] [--ui id|en] [--state NAME]"
                  " [--file F] [--lang L]   (qrv shot --list: the screens and their states)"
               << Qt::endl;
    return 2;
  }
  // This may be null for an unknown name. Up to the check further down it is used only to pick a
  // default size, so a bad size or --ui is reported before a bad screen name.
  const qrv::ShotScreen* screen = qrv::findShotScreen(args.value(0));
  const QString sizeText = sizeArg.value_or(screen ? screen->defaultSize : QStringLiteral("1280x800"));
  const QStringList wh = sizeText.split('x');
  const int w = wh.value(0).toInt(), h = wh.value(1).toInt();
  if (wh.size() != 2 || w < 200 || h < 200 || w > 8000 || h > 8000) {
    qrv::err() << "qrv shot: --size must be WxH between 200 and 8000, for example 1280x800" << Qt::endl;
    return 2;
  }
  if (ui != "id" && ui != "en") {
    qrv::err() << "qrv shot: --ui must be id or en" << Qt::endl;
    return 2;
  }
  if (!screen) {
    qrv::err() << "qrv shot: no screen \"" << args[0] << "\"; one of: " << sortedScreenNames().join(", ") << Qt::endl;
    return 2;
  }
  const QStringList states = screen->states();
  // Without --state the screen's first state is drawn. A screen with no states gives an empty name
  // here, which the next check refuses.
  const QString state = stateArg.value_or(states.value(0));
  if (!states.contains(state)) {
    qrv::err() << "qrv shot: " << screen->name << " has no state \"" << state << "\"; one of: " << states.join(", ")
               << Qt::endl;
    return 2;
  }
  if (!file.isEmpty() && !screen->takesFile) {
    qrv::err() << "qrv shot: " << screen->name << " takes no --file" << Qt::endl;
    return 2;
  }
  if (!lang.isEmpty() && file.isEmpty()) {
    qrv::err() << "qrv shot: --lang goes with --file" << Qt::endl;
    return 2;
  }

  // The shell as the application makes it, over a store that forgets.
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  // Screens as they look once the first-start tour has been seen (the
  // workbench's tour states show it themselves).
  prefs->setBool(QStringLiteral("seen_flowchart_tutorial"), true);
  // The order of these declarations matters: locals are destroyed in reverse, so the app goes
  // before the scope and window it was given, and the scope before the preferences.
  QMainWindow window;
  window.resize(w, h);
  AppScope scope(*prefs);
  scope.setReduceMotion(true);
  // Language and theme are set both as the system's and as the user's choice, so the two agree,
  // and this is done before FlowchartApp is built so that it starts out with them.
  const AppLocale locale = ui == "en" ? AppLocale{"en", "US"} : AppLocale{"id", "ID"};
  scope.setSystemLocale(locale);
  scope.localeController().setLocale(locale);
  scope.setSystemDark(dark);
  scope.themeController().setTheme(dark ? ThemeMode::dark : ThemeMode::light);
  FlowchartApp app(&window, scope);
  app.router().setTransitionMs(0);
  window.show();

  // The context must live until the wait is over, since its ready and lateFailure are read after
  // build has returned.
  qrv::ShotContext ctx{scope, app, window, state, file, lang, {}, {}};
  const QString failure = screen->build(ctx);
  if (!failure.isEmpty()) {
    qrv::err() << "qrv shot: " << screen->name << ": " << failure << Qt::endl;
    return 1;
  }
  QElapsedTimer clock;
  clock.start();
  // One pass through the event loop comes before the first look at ready, so work that build has
  // queued gets a chance to run.
  spinEvents(0);
  // The wait ends when ready returns true or a late failure appears, and a screen that sets no
  // ready function does not wait at all. The screen is asked again about every 20 ms, and after 10
  // seconds the command gives up without writing a picture.
  while (ctx.lateFailure.isEmpty() && ctx.ready && !ctx.ready()) {
    if (clock.elapsed() > kReadyWaitMs) {
      qrv::err() << "qrv shot: " << screen->name << " (" << state << ") was not ready within "
                 << kReadyWaitMs / 1000 << " s" << Qt::endl;
      return 1;
    }
    spinEvents(20);
  }
  // A late failure ends the loop just as readiness does, so it has to be told apart here before
  // the picture is taken.
  if (!ctx.lateFailure.isEmpty()) {
    qrv::err() << "qrv shot: " << screen->name << ": " << ctx.lateFailure << Qt::endl;
    return 1;
  }
  spinEvents(kSettleMs);

  // A screen whose layout needs more room than asked keeps its own minimum.
  if (window.size() != QSize(w, h))
    qrv::err() << "qrv shot: " << screen->name << " needs at least " << window.width() << "x" << window.height()
               << "; the picture has that size" << Qt::endl;
  const QImage image = withOpenWindows(window, window.grab().toImage());
  // A failed grab gives a null image, which is reported in the same way as a file that cannot be
  // written.
  if (image.isNull() || !image.save(*outPath, "PNG")) {
    qrv::err() << "qrv shot: cannot write " << *outPath << Qt::endl;
    return 1;
  }
  qrv::out() << QFileInfo(*outPath).absoluteFilePath() << "\n";
  return 0;
}

}  // namespace

QRV_COMMAND("shot", "shot SCREEN --out PNG [--size WxH] [--dark] [--ui id|en] [--state NAME] [--file F --lang L]",
            "draw a screen of the app offscreen in a named state (--list: screens and states)", runShot);
