// qrv shot workbench: route "/home", the desktop workbench, in its states.
// Every state takes a "+straight" or "+elbow" suffix for the arrows' mode
// (elbow when none is given, as on a first start).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <memory>

#include "app/flowchart_app.h"
#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/coach_controller.h"
#include "controllers/desktop/document_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/desktop/workbench_coach.h"
#include "pages/home_page.h"
#include "services/core/preferences.h"
#include "services/examples/example_utils.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "shot_registry.h"
#include "shot_workbench_challenge.h"
#include "shot_workbench_doc.h"
#include "shot_workbench_run.h"
#include "widgets/coach_overlay.h"
#include "widgets/flowchart_canvas.h"

namespace {

// What follows this prefix is the key given to findExample, so "example:Fibonacci" asks for the
// chart with the key Fibonacci.
const QString kExample = QStringLiteral("example:");
const QString kSelectedArrow = QStringLiteral("selected-arrow:");

// The chart of the states that need one and name no example.
const ExampleChart* defaultChart() { return builtInExamples().isEmpty() ? nullptr : &builtInExamples().first(); }

// Base gathers the states that are listed twice, bare and with "+straight". The tour and coach
// states join after that loop and are listed bare only, though showWorkbench strips a suffix from
// them too.
QStringList workbenchStates() {
  QStringList base{QStringLiteral("empty"), QStringLiteral("drop-hover"), QStringLiteral("collapsed")};
  base << workbenchDocStates();
  for (const QString& key : exampleKeys()) base << kExample + key;
  base << qrv::workbenchRunStates();
  base << workbenchChallengeStates();
  // The arrows of the default chart, by node ids as a fresh document numbers them.
  if (const ExampleChart* chart = defaultChart())
    for (const ExampleEdgeSpec& e : chart->edges) base << kSelectedArrow + QStringLiteral("%1-%2").arg(e.from).arg(e.to);
  // A copy, so the next loop can walk base while states grows; appending to the list being walked
  // would upset the iteration.
  QStringList states = base;
  for (const QString& s : base) states << s + QStringLiteral("+straight");
  for (int i = 1; i <= 8; ++i) states << QStringLiteral("tour:%1").arg(i);
  for (int i = 1; i <= 15; ++i) states << QStringLiteral("coach:%1").arg(i);
  states << QStringLiteral("coach-hint") << QStringLiteral("coach-finished");
  return states;
}

// Shared by the insert callback and the ready poll of showWorkbench. The order is fixed: inserted,
// then applied, then settled, which stays empty for a state with nothing of its own to wait for.
struct Progress {
  bool inserted = false;
  bool applied = false;
  std::function<bool()> settled;  // a state's own wait, after it was applied
};


// The guided builder's exercise as a learner does it, one action per entry.
QList<std::function<void()>> coachActions(DesktopFlowchartPage* page) {
  // The actions returned here hold bare pointers into the page, so they must run while it lives;
  // showCoachState runs them straight away.
  WorkbenchController* wb = &page->controller();
  CanvasController* canvas = &page->canvasController();
  // Dropping happens at centre plus (60, 25): the first Input, given (400, 240), is dropped at
  // (460, 265). The name must be one that paletteItem knows, because its result is dereferenced at
  // once.
  auto drop = [canvas](const QString& item, QPointF centre) {
    return [canvas, item, centre] { canvas->dropPayload(paletteItem(item)->toJson(), centre + QPointF(60, 25)); };
  };
  // The ids 3 to 6 used below count on the drops being numbered in sequence, so adding, removing
  // or moving a drop means renumbering the payload and tap entries after it.
  auto payload = [wb](NodeId id, const QString& text) {
    return [wb, id, text] { wb->model().updateNode(id, FlowNodeChanges{.payload = text}); };
  };
  auto tap = [canvas](NodeId id) { return [canvas, id] { canvas->onNodeTap(id); }; };
  // Toggles from whatever the mode is at that moment, so an entry's effect depends on the ones
  // before it. The builder is told through a separate coachApply call.
  auto arrowMode = [wb] {
    wb->setConnectMode(!wb->connectMode());
    wb->coachApply(FlowCoachAction::connectModeToggled);
  };
  // Order matters throughout: a payload or a tap needs the node that an earlier drop made.
  return {drop("Input", {400, 240}),
          payload(3, QStringLiteral("'Masukkan nilai'")),
          drop("Kondisi", {400, 380}),
          payload(4, QStringLiteral("nilai % 2 == 0")),
          drop("Output", {400, 520}),
          payload(5, QStringLiteral("nilai + ' Bilangan Genap'")),
          tap(4),
          drop("Output", {660, 380}),
          payload(6, QStringLiteral("nilai + ' Bilangan Ganjil'")),
          [wb] {
            wb->updateLayout([](WorkbenchLayout& l) { l.sidebarTab = SidebarTab::palette; });
            wb->coachApply(FlowCoachAction::paletteTouched);
          },
          arrowMode,
          tap(5),
          tap(2),
          arrowMode,
          tap(6),
          tap(2)};
}

// tour:N (the spotlight tour at step N), coach:N, coach-hint, coach-finished.
QString showCoachState(qrv::ShotContext& ctx, DesktopFlowchartPage* page, const QString& state) {
  // The tour branch returns before the guided builder is touched, so the document stays as the
  // page opened it.
  if (state.startsWith(QLatin1String("tour:"))) {
    bool ok = false;
    const int step = state.mid(5).toInt(&ok);
    if (!ok || step < 1 || step > 8) return QStringLiteral("tour:N takes a step from 1 to 8");
    // A guarded pointer, because the poll below runs after this function has returned; if the
    // overlay has been deleted by then it reads null, and the poll answers false.
    QPointer<CoachOverlay> overlay = page->coach().showTour();
    if (!overlay) return QStringLiteral("the tour did not start");
    // Each poll moves the tour on by one step at most, and only once the fade is complete. For
    // tour:3, starting from index 0, two polls call next() and a later one finds index 2 and
    // answers true.
    ctx.ready = [overlay, step] {
      if (!overlay) return false;
      if (overlay->fade() < 1) return false;
      if (overlay->index() < step - 1) {
        overlay->next();
        return false;
      }
      return true;
    };
    return {};
  }
  WorkbenchController& wb = page->controller();
  // An empty, clean document: the builder's New asks nothing.
  wb.model().restoreSnapshot(Json::parse(R"({"nextId": 1, "nodes": [], "edges": []})"));
  page->documentController().markClean();
  CoachController& builder = page->coach().controller();
  builder.start();
  // New runs from the page's document queue, on the event loop.
  QElapsedTimer waited;
  // The wait has to pump events itself, or the queued New would not get its turn. It gives up
  // after 5000 ms, and the running() test then turns a builder that never started into a message.
  waited.start();
  while (builder.starting() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  if (!builder.running()) return QStringLiteral("the guided builder did not start");
  // The coach index at which the replay stops. It stays 0 for coach-hint, so no action is replayed
  // there.
  int goal = 0;
  if (state.startsWith(QLatin1String("coach:"))) {
    bool ok = false;
    // Steps are named from 1 but indexed from 0: coach:4 gives goal 3. Text that is no number
    // leaves ok false and is refused.
    goal = state.mid(6).toInt(&ok) - 1;
    if (!ok || goal < 0 || goal > 14) return QStringLiteral("coach:N takes a step from 1 to 15");
  } else if (state == QLatin1String("coach-finished")) {
    // One past 14, the index of the last step that coach:N can name.
    goal = 15;
  } else if (state != QLatin1String("coach-hint")) {
    return QStringLiteral("unknown state ") + state;
  }
  const FlowBuilderCoach* coach = page->coach().controller().coach();
  // Progress is read from the coach's index, not from the number of actions run: there are sixteen
  // actions for a highest goal of 15, so one action need not equal one step.
  for (const auto& action : coachActions(page)) {
    if (coach->index() >= goal) break;
    action();
  }
  // The exercise opens with an Input, so a Proses as the first drop is out of turn. The point
  // (460, 405) is where the second action would drop its Kondisi: (400, 380) plus (60, 25).
  if (state == QLatin1String("coach-hint"))
    page->canvasController().dropPayload(paletteItem(QStringLiteral("Proses"))->toJson(), QPointF(460, 405));
  wb.centerView();
  ctx.ready = [page] {
    page->canvas()->settle();
    return true;
  };
  return {};
}

// Strips the suffix, stores preferences, opens the route, inserts a chart if the state needs one
// and leaves the rest to ctx.ready, which is polled later. A problem found here is returned as a
// message, an empty string meaning none; one found in the callbacks goes to ctx.lateFailure.
QString showWorkbench(qrv::ShotContext& ctx) {
  QString state = ctx.state;
  QString mode = QStringLiteral("elbow");
  // For "collapsed+straight" this leaves the state "collapsed" and the mode "straight", mid(1)
  // dropping the plus sign.
  for (const QString& suffix : {QStringLiteral("+straight"), QStringLiteral("+elbow")})
    if (state.endsWith(suffix)) {
      mode = suffix.mid(1);
      state.chop(suffix.size());
    }
  // Stored before replaceNamed opens the page, like the collapsed flags below, so the values are
  // in place while the workbench is being built.
  ctx.scope.preferences().setString(QStringLiteral("desktop_edge_mode"), mode);
  if (state == QLatin1String("collapsed")) {
    ctx.scope.preferences().setBool(QStringLiteral("desktop_sidebar_collapsed"), true);
    ctx.scope.preferences().setBool(QStringLiteral("desktop_simulation_collapsed"), true);
  }

  auto* home = qobject_cast<ResponsiveHomePage*>(ctx.app.router().replaceNamed(QStringLiteral("/home")));
  auto* page = home ? qobject_cast<DesktopFlowchartPage*>(home->content()) : nullptr;
  if (!page) return QStringLiteral("the home route did not build the workbench");
  WorkbenchController& c = page->controller();
  FlowchartModel& model = c.model();

  // Which chart: the example named, else the first one for the states that need a chart.
  QString key;
  // The tests run from the most specific to the general, the last one giving the first built-in
  // chart to any state but "empty". An empty key means that nothing is inserted.
  if (state.startsWith(kExample)) key = state.mid(kExample.size());
  else if (qrv::isWorkbenchRunState(state)) key = QStringLiteral("Fibonacci");
  else if (state.startsWith(QLatin1String("properties:"))) key = workbenchPropertiesChart();
  else if (state != QLatin1String("empty") && defaultChart()) key = defaultChart()->key;
  std::optional<std::pair<NodeId, NodeId>> arrow;
  if (state.startsWith(kSelectedArrow)) {
    // "selected-arrow:3-4" gives 3 and 4. With value(), a missing end reads as an empty string
    // that fails toInt, instead of an index out of range; "3-4-5" is refused by its size.
    const QStringList ends = state.mid(kSelectedArrow.size()).split(QLatin1Char('-'));
    bool okA = false, okB = false;
    const int a = ends.value(0).toInt(&okA), b = ends.value(1).toInt(&okB);
    if (ends.size() != 2 || !okA || !okB) return QStringLiteral("selected-arrow:A-B takes two node ids");
    arrow = std::make_pair(a, b);
  }

  if (state.startsWith(QLatin1String("tour:")) || state.startsWith(QLatin1String("coach")))
    return showCoachState(ctx, page, state);

  // Held by shared pointer because both lambdas use it after this function has returned.
  auto progress = std::make_shared<Progress>();
  if (key.isEmpty()) {
    // With no chart to wait for, the first poll may go straight on to applying the state.
    progress->inserted = true;
  } else {
    const ExampleChart* chart = findExample(key);
    if (!chart) return QStringLiteral("no example chart ") + key;
    FlowchartCanvas* canvas = page->canvas();
    // Away from the scene's top-left corner, so the chart is placed whole.
    c.view().set(1, {-600, -400});
    insertExample(*chart, ctx.scope.localizations(), model, canvas, canvas,
                  [&ctx, page, progress, state, arrow](const ExampleInsertResult& r) {
                    // Set before the result is looked at, so that a failed insert also ends the
                    // wait and the poll does not answer false for ever.
                    progress->inserted = true;
                    if (!r.ok) {
                      ctx.lateFailure = r.message;
                      return;
                    }
                    WorkbenchController& wc = page->controller();
                    page->canvas()->settle();
                    wc.centerView();
                    if (state == QLatin1String("drop-hover")) wc.setDropHover(true);
                    if (qrv::isWorkbenchRunState(state)) {
                      const QString why = qrv::applyWorkbenchRunState(*page, ctx.scope, state);
                      if (!why.isEmpty()) ctx.lateFailure = why;
                    }
                    if (state.startsWith(kSelectedArrow)) {
                      std::optional<Edge> pick;
                      for (const Edge& e : wc.model().edges())
                        if (e.from == arrow->first && e.to == arrow->second) {
                          pick = e;
                          break;
                        }
                      if (!pick) {
                        ctx.lateFailure = QStringLiteral("no such arrow in the chart");
                        return;
                      }
                      // Reshaping shows its handles outside navigate mode.
                      wc.setNavigateMode(false);
                      wc.selectEdge(pick);
                    }
                  });
  }
  // Polled in stages: wait for the chart, apply the state once, wait for the state's own
  // condition, then settle the canvas for the picture.
  ctx.ready = [&ctx, page, progress, state] {
    if (!progress->inserted) return false;
    if (!progress->applied) {
      // Marked before the work is done, so a state that fails is not applied again on the next
      // poll.
      progress->applied = true;
      QString failure = applyWorkbenchDocState(ctx, page, state);
      if (failure.isEmpty() && isWorkbenchChallengeState(state))
        failure = applyWorkbenchChallengeState(ctx, page, state, progress->settled);
      if (!failure.isEmpty()) ctx.lateFailure = failure;
      // Even a state without a wait of its own gets one more poll, and so a turn of the caller's
      // loop, after it was applied.
      return false;
    }
    if (progress->settled && !progress->settled()) return false;
    page->canvas()->settle();
    return true;
  };
  return {};
}

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("workbench"),
                QStringLiteral("route \"/home\": the desktop workbench (states take +straight or +elbow)"),
                workbenchStates, showWorkbench);
