// qrv shot: the learning modules — the list and each module's page.
#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QPointer>
#include <QSemaphore>
#include <QThreadPool>
#include <memory>

#include "app/flowchart_app.h"
#include "models/progress_model.h"
#include "pages/learning/learning_page.h"
#include "pages/learning/pdf_composer.h"
#include "services/learning/module_state.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "shot_registry.h"

namespace {

// Module 1 and 2 done, quiz results for modules 1 and 3.
void sampleProgress(AppScope& scope) {
  ModuleState& modules = scope.moduleState();
  modules.load();
  scope.progressTracker().load();
  for (qint64 id : {1, 2}) {
    modules.toggleCompleted(id);
    scope.progressTracker().markModuleCompleted(id);
  }
  scope.progressTracker().saveQuizScore(1, 18, 20);
  scope.progressTracker().saveQuizScore(3, 7, 10);
}

QString showLearning(qrv::ShotContext& ctx) {
  sampleProgress(ctx.scope);
  if (!ctx.app.router().replaceNamed(QStringLiteral("/home"))) return QStringLiteral("no home route");
  ctx.app.router().push(new LearningPage(ctx.scope), QStringLiteral("learning"));
  return {};
}

// The export writes into the documents folder of HOME: a folder of its own here.
void privateHome() {
  static QString home = QDir::temp().filePath(QStringLiteral("qrv-shot-home-%1").arg(QCoreApplication::applicationPid()));
  QDir().mkpath(home);
  qputenv("HOME", home.toLocal8Bit());
}

// Longer than a shot waits for its screen.
constexpr int kGateMs = 30000;

QString showModule(qrv::ShotContext& ctx, qint64 id) {
  privateHome();
  ModuleState& modules = ctx.scope.moduleState();
  modules.load();
  if (ctx.state != u"default") modules.toggleCompleted(id);
  if (!ctx.app.router().replaceNamed(QStringLiteral("/home"))) return QStringLiteral("no home route");
  auto* page = new ModuleDetailPage(ctx.scope, id);
  ctx.app.router().push(page, QStringLiteral("module"));
  if (ctx.state == u"exporting") {
    // The export's worker waits until the picture is taken (the window
    // goes), so the page shows its progress circle. Bounded, so that nothing
    // can hold the worker for good: the application's end waits for it.
    auto gate = std::make_shared<QSemaphore>();
    PdfComposer::pool().start([gate] { gate->tryAcquire(1, kGateMs); });
    QObject::connect(&ctx.window, &QObject::destroyed, [gate] { gate->release(); });
    page->exportPdf();
    ctx.ready = [page = QPointer<ModuleDetailPage>(page)] { return page && page->isExporting(); };
  }
  return {};
}

const bool registered = [] {
  for (qint64 id = 1; id <= 6; ++id)
    qrv::registerShotScreen(qrv::ShotScreen{
        QStringLiteral("module:%1").arg(id), QStringLiteral("module %1's page (default, done, exporting)").arg(id),
        [] { return QStringList{QStringLiteral("default"), QStringLiteral("done"), QStringLiteral("exporting")}; },
        [id](qrv::ShotContext& ctx) { return showModule(ctx, id); }});
  return true;
}();

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("learning"), QStringLiteral("the learning modules: two done, two with a best quiz score"),
                [] { return QStringList{QStringLiteral("default")}; }, showLearning);

// ---- the lesson plan and the manual ----------------------------------------------------------------

#include "pages/learning/manual_page.h"
#include "pages/learning/modul_ajar_page.h"

namespace {

QStringList lessonPlanStates() {
  return {QStringLiteral("meeting-1"), QStringLiteral("meeting-9"), QStringLiteral("meeting-18"), QStringLiteral("narrow")};
}

// The wide states at the asked size; "narrow" in a phone-sized window with
// meeting 2's card open.
QString showLessonPlan(qrv::ShotContext& ctx) {
  if (!ctx.app.router().replaceNamed(QStringLiteral("/home"))) return QStringLiteral("no home route");
  if (ctx.state == u"narrow") ctx.window.resize(420, 900);
  auto* page = new ModulAjarPage(ctx.scope);
  ctx.app.router().push(page, QStringLiteral("lesson-plan"));
  const QString state = ctx.state;
  ctx.ready = [page, state] {
    if (state == u"narrow") {
      if (page->isWide() || page->narrowCards().size() < 2) return false;
      if (!page->narrowCards()[1]->isExpanded()) page->narrowCards()[1]->toggle();
      return true;
    }
    // A window under 900 px shows the narrow layout; the selection waits there.
    page->selectMeeting(state.mid(8).toInt() - 1);
    return true;
  };
  return {};
}

QStringList manualStates() { return {QStringLiteral("chapter-3"), QStringLiteral("contents"), QStringLiteral("chapter-1")}; }

// Chapter 3 (or 1) at the asked size; "contents" in a phone-sized window with
// the contents sheet open.
QString showManual(qrv::ShotContext& ctx) {
  if (!ctx.app.router().replaceNamed(QStringLiteral("/home"))) return QStringLiteral("no home route");
  if (ctx.state == u"contents") ctx.window.resize(420, 900);
  auto* page = qobject_cast<ManualPage*>(ctx.app.router().pushNamed(QStringLiteral("/manual")));
  if (!page) return QStringLiteral("the route \"/manual\" did not build the manual page");
  const QString state = ctx.state;
  if (state == u"chapter-3") page->selectChapter(2);
  ctx.ready = [page, state] {
    if (state == u"contents") {
      if (page->isWide()) return false;
      page->openContents();
    }
    return true;
  };
  return {};
}

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("lesson-plan"),
                QStringLiteral("the lesson plan (RPP): meetings 1, 9 and 18 wide; narrow with a card open"), lessonPlanStates,
                showLessonPlan);
QRV_SHOT_SCREEN(QStringLiteral("manual"), QStringLiteral("route \"/manual\": chapter 3 wide, the contents sheet narrow, chapter 1"),
                manualStates, showManual);
