// qrv shot mobile: route "/home" on a phone — the phone flowchart editor — in
// its states: the first start, a multi-selection, the debug overlays, a run
// paused after N nodes, the input card, the result sheet (console, trace),
// the code sheet in a language and the delay dialog. The chart is the "Jumlah
// 1..n" example unless --file names one; inputs are answered with 7.
//
// The first start is "/home" itself, on its real timers. The other states
// show the same screen in "/home"'s place on a manual clock, so that a run
// reaches its state at once instead of at the speed of its animations.
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>

#include "app/flowchart_app.h"
#include "models/flowchart_model.h"
#include "pages/home_page.h"
#include "pages/mobile/flowchart_page.h"
#include "pages/mobile/mobile_code_controller.h"
#include "pages/mobile/mobile_editor_state.h"
#include "pages/mobile/mobile_gesture_controller.h"
#include "pages/mobile/mobile_input_card.h"
#include "pages/mobile/mobile_run_controller.h"
#include "pages/mobile/mobile_screen_controller.h"
#include "pages/mobile/mobile_sheets.h"
#include "pages/mobile/mobile_view_control.h"
#include "flow_file.h"
#include "services/core/preferences.h"
#include "services/examples/example_utils.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "shot_registry.h"
#include "widgets/flowchart_canvas.h"

namespace {

const QString kPaused = QStringLiteral("run-paused:");
const QString kCode = QStringLiteral("code-sheet:");
const QString kMulti = QStringLiteral("multi:");

QStringList mobileStates() {
  QStringList states{QStringLiteral("start"), kMulti + "3", QStringLiteral("debug")};
  for (int n = 1; n <= 8; ++n) states << kPaused + QString::number(n);
  states << QStringLiteral("input-card") << QStringLiteral("result-console") << QStringLiteral("result-trace");
  for (const char* lang : {"dart", "python", "c", "cpp", "pascal"}) states << kCode + lang;
  states << QStringLiteral("delay-dialog");
  return states;
}

// The run's progress towards a state, checked every 20 ms by the shot.
struct Drive {
  QPointer<FlowchartPage> page;
  ManualRunClock* clock = nullptr;
  QString state;
  int target = 0;       // nodes to run before the picture
  bool started = false;
  bool finished = false;
  qint64 frames = 0;
};

bool settledView(FlowchartPage* page) { return !page->controller().view().isAnimating(); }

bool step(Drive& d) {
  FlowchartPage* page = d.page;
  if (!page) return false;
  MobileScreenController& c = page->controller();
  MobileRunController& run = c.run();
  MobileEditorState& s = c.state();
  ++d.frames;
  // Everything due happens now; the next check sees where the run waits.
  d.clock->runAll(qint64(1) << 40);
  if (!d.started) {
    if (d.frames < 3) return false;  // the first frame and its fits
    d.started = true;
    if (d.state.startsWith(kPaused) || d.state == u"input-card") run.stepNext();
    else run.runWithInterstitial();
    return false;
  }
  if (MobileInputCard* card = page->inputCard(); card && card->isVisible()) {
    if (d.state == u"input-card") return true;
    card->field()->setText(QStringLiteral("7"));
    card->okButton()->click();
    return false;
  }
  if (d.state.startsWith(kPaused) || d.state == u"input-card") {
    if (!s.isRunning) return false;
    if (!run.isWaitingForStep()) return false;
    if (run.stepsRun() >= d.target && d.state != u"input-card") return true;
    run.stepNext();
    return false;
  }
  // The result sheet's states.
  MobileResultSheet* sheet = page->resultSheet();
  if (!sheet || !sheet->isVisible()) return false;
  if (d.state == u"result-trace") sheet->selectView(1);
  return true;
}

QString loadChart(qrv::ShotContext& ctx) {
  FlowchartModel& model = ctx.scope.flowchartModel();
  if (!ctx.file.isEmpty()) return qrv::loadFlowchartFile(ctx.file, model, false) ? QString() : QStringLiteral("cannot open ") + ctx.file;
  const ExampleChart* chart = findExample(QStringLiteral("Jumlah 1..n"));
  if (!chart) return QStringLiteral("no built-in example \"Jumlah 1..n\"");
  insertExampleChart(*chart, ctx.scope.localizations(), model, QPointF(2000, 1500));
  return {};
}

QString showMobile(qrv::ShotContext& ctx) {
  // This program's own screen decides: the device is a phone.
  qputenv("QUORVANE_FORM_FACTOR", "phone");
  Preferences& prefs = ctx.scope.preferences();
  const bool firstStart = ctx.state == u"start";
  if (!firstStart) {
    prefs.setBool(QStringLiteral("auto_inserted_example"), true);
    if (const QString failure = loadChart(ctx); !failure.isEmpty()) return failure;
  }
  if (!firstStart) {
    prefs.setString(QStringLiteral("last_flowchart_name"),
                    ctx.file.isEmpty() ? exampleMenuLabel(ctx.scope.localizations(), QStringLiteral("Jumlah 1..n"))
                                       : QFileInfo(ctx.file).completeBaseName());
  }
  FlowchartPage* page = nullptr;
  static ManualRunClock clock;
  if (firstStart) {
    auto* home = qobject_cast<ResponsiveHomePage*>(ctx.app.router().replaceNamed(QStringLiteral("/home")));
    page = home ? qobject_cast<FlowchartPage*>(home->content()) : nullptr;
    if (!page) return QStringLiteral("\"/home\" did not build the phone editor");
  } else {
    page = new FlowchartPage(ctx.scope, MobileClock::manual(clock));
    ctx.app.router().push(page, QStringLiteral("/home"));
  }
  page->canvas()->setAnimateAppearance(false);
  QPointer<FlowchartPage> guard(page);
  MobileScreenController& c = page->controller();

  if (firstStart) {
    ctx.ready = [guard] {
      return guard && guard->controller().state().model().nodes().size() == 2 && !guard->controller().state().inserting &&
             settledView(guard);
    };
    return {};
  }
  if (ctx.state.startsWith(kMulti) || ctx.state == u"debug") {
    auto frames = std::make_shared<int>(0);
    const int count = ctx.state.startsWith(kMulti) ? ctx.state.mid(kMulti.size()).toInt() : 0;
    ctx.ready = [guard, frames, count, debug = ctx.state == u"debug"] {
      clock.runAll(qint64(1) << 40);
      if (!guard || ++*frames < 3) return false;
      MobileScreenController& c = guard->controller();
      if (debug) {
        c.state().showDebugMarkers = true;
        c.state().notify();
        return true;
      }
      const QList<FlowNode>& nodes = c.state().model().nodes();
      for (int i = 0; i < count && i < nodes.size(); ++i) c.gestures().onNodeTap(nodes[i].id, true);
      return true;
    };
    return {};
  }
  if (ctx.state.startsWith(kCode) || ctx.state == u"delay-dialog") {
    auto frames = std::make_shared<int>(0);
    const QString lang = ctx.state.startsWith(kCode) ? ctx.state.mid(kCode.size()) : QString();
    ctx.ready = [guard, frames, lang] {
      clock.runAll(qint64(1) << 40);
      if (!guard || ++*frames < 3) return false;
      if (*frames > 4) return true;
      if (lang.isEmpty()) {
        guard->showDelayDialog();
        return false;
      }
      guard->controller().code().chooseLanguage(targetLangFromName(lang));
      guard->showCodeSheet();
      return false;
    };
    return {};
  }
  auto drive = std::make_shared<Drive>();
  drive->page = page;
  drive->clock = &clock;
  drive->state = ctx.state;
  if (ctx.state.startsWith(kPaused)) {
    bool ok = false;
    drive->target = ctx.state.mid(kPaused.size()).toInt(&ok);
    if (!ok || drive->target < 1) return QStringLiteral("run-paused:N takes a node count from 1");
  }
  Q_UNUSED(c);
  ctx.ready = [drive] { return step(*drive); };
  return {};
}

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("mobile"),
                QStringLiteral("route \"/home\" on a phone: the phone flowchart editor, 400x850 unless --size"),
                mobileStates, showMobile, true, QStringLiteral("400x850"));
