/*
 * Puts the flowchart page into a named run or code state by driving its controllers directly. The
 * page, with its chart in place, comes from the caller; the state name selects a branch that steps
 * or finishes a run, replaces the chart, or changes what the code panel shows. Input questions are
 * answered with 7, and finished runs use a manual clock, so no picture depends on typing. An empty
 * string means success, other text says why the state was not reached.
 */
#include "shot_workbench_run.h"

#include <QDialog>

#include "controllers/desktop/code_panel_controller.h"
#include "controllers/desktop/run_clock.h"
#include "controllers/desktop/run_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "pages/desktop/code_panel_view.h"
#include "pages/desktop/console_views.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/desktop/language_selector.h"
#include "pages/desktop/workbench_run_view.h"
#include "shell/app_scope.h"
#include "widgets/editor/text_file_editor.h"

namespace qrv {

namespace {

const QString kPaused = QStringLiteral("run-paused:");

// A chart whose run ends at the executor's visit limit.
const char* kEndlessChart = R"({"nextId": 6, "nodes": [
  {"id": 1, "x": 300, "y": 80, "title": "Start", "color": 4284922730, "shape": "rounded"},
  {"id": 2, "x": 300, "y": 210, "title": "Mulai", "color": 4282557941, "shape": "rectangle", "payload": "x = 0"},
  {"id": 3, "x": 300, "y": 340, "title": "Tambah", "color": 4282557941, "shape": "rectangle", "payload": "x = x + 1"},
  {"id": 4, "x": 300, "y": 470, "title": "Salin", "color": 4282557941, "shape": "rectangle", "payload": "y = x"},
  {"id": 5, "x": 300, "y": 600, "title": "Stop", "color": 4293874512, "shape": "rounded"}],
  "edges": [{"from": 1, "to": 2}, {"from": 2, "to": 3}, {"from": 3, "to": 4}, {"from": 4, "to": 3}]})";

// Runs the chart to its end on a manual clock, answering 7.
void runToEnd(RunController& run) {
  // Static, so the clock outlives this call and serves later runs as well.
  static ManualRunClock clock;
  run.setClock(clock);
  run.toggleRun();
  // Each round advances the clock and then answers a pending question, so a chart with two inputs
  // needs a few rounds. The bound keeps a chart that asks without end from hanging the tool.
  for (int guard = 0; guard < 100 && run.isRunning(); ++guard) {
    clock.runAll(100000000);
    if (run.awaitingInput()) run.answerInput(QStringLiteral("7"));
  }
  clock.runAll();
}

}  // namespace

QStringList workbenchRunStates() {
  // Lists just one pause, at 5, while isWorkbenchRunState() accepts the prefix with anything after
  // it; the number is checked when the state is applied.
  return {kPaused + QStringLiteral("5"), QStringLiteral("run-finished"), QStringLiteral("code:python"),
          QStringLiteral("code-edited"), QStringLiteral("console-error"), QStringLiteral("output"),
          QStringLiteral("language-sheet")};
}

bool isWorkbenchRunState(const QString& state) {
  return state.startsWith(kPaused) || workbenchRunStates().contains(state);
}

QString applyWorkbenchRunState(DesktopFlowchartPage& page, AppScope& scope, const QString& state) {
  WorkbenchController& wb = page.controller();
  RunController& run = page.runView()->run();
  auto showTab = [&wb](BottomTab tab) { wb.updateLayout([tab](WorkbenchLayout& l) { l.bottomTab = tab; }); };
  if (state.startsWith(kPaused)) {
    bool ok = false;
    const int at = state.mid(kPaused.size()).toInt(&ok);
    if (!ok || at < 1) return QStringLiteral("run-paused:N takes a node count from 1");
    // The first step starts the run; without it isRunning() would be false and the loop would not
    // be entered.
    run.stepNext();
    while (run.isRunning() && run.nodesReached() < at) {
      // A waiting run takes an answer in place of a step. The count is read again each round, so
      // the loop stops as soon as it reaches N.
      if (run.awaitingInput()) run.answerInput(QStringLiteral("7"));
      else run.stepNext();
    }
    // The node stopped at may itself be asking; answering it here may also end the run, hence the
    // check after it.
    if (run.awaitingInput()) run.answerInput(QStringLiteral("7"));
    if (!run.isRunning()) return QStringLiteral("the run ended before node %1").arg(at);
    return {};
  }
  if (state == QLatin1String("run-finished") || state == QLatin1String("output")) {
    runToEnd(run);
    if (state == QLatin1String("output")) showTab(BottomTab::output);
    return {};
  }
  if (state == QLatin1String("console-error")) {
    // Nodes 3 and 4 point at each other and no edge leads to 5, so the run cannot reach Stop.
    wb.model().restoreSnapshot(parseFlowchartJson(kEndlessChart));
    wb.centerView();
    runToEnd(run);
    page.runView()->consoleView()->scrollToEnd(false);
    return {};
  }
  if (state == QLatin1String("code:python")) {
    page.codePanel()->controller().chooseLanguage(TargetLang::python);
    showTab(BottomTab::code);
    return {};
  }
  if (state == QLatin1String("code-edited")) {
    TextFileEditor* editor = page.codePanel()->editor();
    QString text = editor->text();
    const int at = text.indexOf(u'\n');
    // Inserts after the first line break, making the note line two; text without a break gets it
    // at the end.
    text.insert(at < 0 ? text.size() : at + 1, QStringLiteral("// Catatan: n dibaca dari pengguna\n"));
    editor->setCodeText(text);
    showTab(BottomTab::code);
    return {};
  }
  if (state == QLatin1String("language-sheet")) {
    LanguageSheet::open(scope, &page);
    return {};
  }
  return QStringLiteral("unknown state ") + state;
}

}  // namespace qrv
