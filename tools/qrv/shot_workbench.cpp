// qrv shot workbench: route "/home", the desktop workbench, in its states.
// Every state takes a "+straight" or "+elbow" suffix for the arrows' mode
// (elbow when none is given, as on a first start).
#include <memory>

#include "app/flowchart_app.h"
#include "models/flowchart_model.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/desktop/workbench_controller.h"
#include "pages/home_page.h"
#include "services/core/preferences.h"
#include "services/examples/example_utils.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "shot_registry.h"
#include "shot_workbench_run.h"
#include "widgets/flowchart_canvas.h"

namespace {

const QString kExample = QStringLiteral("example:");
const QString kSelectedArrow = QStringLiteral("selected-arrow:");

// The chart of the states that need one and name no example.
const ExampleChart* defaultChart() { return builtInExamples().isEmpty() ? nullptr : &builtInExamples().first(); }

QStringList workbenchStates() {
  QStringList base{QStringLiteral("empty"), QStringLiteral("drop-hover"), QStringLiteral("collapsed")};
  for (const QString& key : exampleKeys()) base << kExample + key;
  base << qrv::workbenchRunStates();
  // The arrows of the default chart, by node ids as a fresh document numbers them.
  if (const ExampleChart* chart = defaultChart())
    for (const ExampleEdgeSpec& e : chart->edges) base << kSelectedArrow + QStringLiteral("%1-%2").arg(e.from).arg(e.to);
  QStringList states = base;
  for (const QString& s : base) states << s + QStringLiteral("+straight");
  return states;
}

struct Progress {
  bool inserted = false;
};

QString showWorkbench(qrv::ShotContext& ctx) {
  QString state = ctx.state;
  QString mode = QStringLiteral("elbow");
  for (const QString& suffix : {QStringLiteral("+straight"), QStringLiteral("+elbow")})
    if (state.endsWith(suffix)) {
      mode = suffix.mid(1);
      state.chop(suffix.size());
    }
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
  if (state.startsWith(kExample)) key = state.mid(kExample.size());
  else if (qrv::isWorkbenchRunState(state)) key = QStringLiteral("Fibonacci");
  else if (state != QLatin1String("empty") && defaultChart()) key = defaultChart()->key;
  std::optional<std::pair<NodeId, NodeId>> arrow;
  if (state.startsWith(kSelectedArrow)) {
    const QStringList ends = state.mid(kSelectedArrow.size()).split(QLatin1Char('-'));
    bool okA = false, okB = false;
    const int a = ends.value(0).toInt(&okA), b = ends.value(1).toInt(&okB);
    if (ends.size() != 2 || !okA || !okB) return QStringLiteral("selected-arrow:A-B takes two node ids");
    arrow = std::make_pair(a, b);
  }

  auto progress = std::make_shared<Progress>();
  if (key.isEmpty()) {
    progress->inserted = true;
  } else {
    const ExampleChart* chart = findExample(key);
    if (!chart) return QStringLiteral("no example chart ") + key;
    FlowchartCanvas* canvas = page->canvas();
    // Away from the scene's top-left corner, so the chart is placed whole.
    c.view().set(1, {-600, -400});
    insertExample(*chart, ctx.scope.localizations(), model, canvas, canvas,
                  [&ctx, page, progress, state, arrow](const ExampleInsertResult& r) {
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
  ctx.ready = [page, progress] {
    if (!progress->inserted) return false;
    page->canvas()->settle();
    return true;
  };
  return {};
}

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("workbench"),
                QStringLiteral("route \"/home\": the desktop workbench (states take +straight or +elbow)"),
                workbenchStates, showWorkbench);
