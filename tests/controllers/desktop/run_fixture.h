#pragma once

#include "editing/qt_print.h"
// A workbench run without a window: a document, the console, a manual clock
// and the RunController wired to them; input answers come from a queue.

#include <deque>
#include <optional>

#include "controllers/desktop/run_clock.h"
#include "controllers/desktop/run_controller.h"
#include "controllers/desktop/view_transform.h"
#include "controllers/desktop/workbench_console.h"
#include "models/flowchart_model.h"
#include "services/examples/example_utils.h"
#include "services/examples/examples.h"
#include "services/execution/execution_event.h"
#include "services/l10n/app_localizations.h"

struct RunFixture {
  FlowchartModel model;
  ViewTransform view;
  WorkbenchConsole console;
  ManualRunClock clock;
  RunController run{model, view, console, clock};
  QStringList snacks, prompts, recorded;
  int fits = 0, codeRefreshes = 0, consoleTabs = 0;
  // Answers handed back from inside the request, in order; when empty the
  // request stays open.
  std::deque<std::optional<QString>> answers;

  RunFixture() {
    view.setCanvasSize(QSizeF(1000, 600));
    run.setAnimateCamera(false);
    RunHooks& h = run.hooks();
    h.showSnack = [this](const QString& s) { snacks << s; };
    h.recordEvent = [this](const QString& e) { recorded << e; };
    h.centerView = [this] { ++fits; };
    h.generateCode = [this] { ++codeRefreshes; };
    h.showConsoleTab = [this] { ++consoleTabs; };
    QObject::connect(&run, &RunController::inputRequested, [this](const QString& prompt) {
      prompts << prompt;
      if (answers.empty()) return;
      const std::optional<QString> a = answers.front();
      answers.pop_front();
      run.answerInput(a);
    });
  }

  // The Fibonacci example: 1 Start, 2 input n, 3 a=1 b=0 i=1, 4 i <= n, 5 loop body, 6 output b, 7 Stop.
  void fibonacci() {
    insertExampleChart(fibonacciExample(), AppLocalizations::indonesian(), model, QPointF(600, 500));
  }
  NodeId add(NodeId id, const QString& title, FlowNodeShape shape = FlowNodeShape::rectangle,
             std::optional<QString> payload = std::nullopt, std::optional<QString> io = std::nullopt) {
    model.addNode(FlowNode(id, QPointF(200, 100 + 150 * id), title, 0xFF64B5F6, shape, payload, io, {}, {}, {}, true));
    return id;
  }
  void arrow(NodeId a, NodeId b, std::optional<QString> label = std::nullopt) {
    model.addEdge(Edge(a, b, label));
  }
  // Start -> body... -> Stop, straight down.
  void chain(const QStringList& statements) {
    add(1, QStringLiteral("Start"), FlowNodeShape::rounded);
    NodeId id = 2;
    for (const QString& s : statements) {
      add(id, QString(), FlowNodeShape::rectangle, s);
      arrow(id - 1, id);
      ++id;
    }
    add(id, QStringLiteral("Stop"), FlowNodeShape::rounded);
    arrow(id - 1, id);
  }
  QString variables() const { return describeVariables(run.variables()); }
  QStringList lines() const { return console.lines(); }
};
