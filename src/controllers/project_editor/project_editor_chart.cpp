// ProjectEditorState: the code-to-flowchart tab's conversion.
#include <QtConcurrent/QtConcurrentRun>

#include "controllers/project_editor/project_editor_state.h"
#include "services/dartchart/code_flow_analyzer.h"
#include "services/projects/code_chart_rules.h"
#include "services/translation/code_to_flowchart.h"

using namespace projects;

// What one conversion works on: copied on the interface thread, analysed on a
// worker.
struct ProjectEditorState::ChartJob {
  QHash<QString, QString> files;
  QString entry;
  QString source;  // the trimmed editor text
  bool expand = false;

  // Carries everything back to the interface thread at once, so a chart's nodes, edges and
  // analysis are replaced together.
  struct Result {
    std::shared_ptr<FlowchartAnalysis> analysis;
    QList<FlowNode> nodes;
    QList<Edge> edges;
  };
  Result run() const {
    Result r;
    r.analysis = std::make_shared<FlowchartAnalysis>(CodeFlowAnalyzer(files, entry, kChartFileLimit).analyze());
    auto [nodes, edges] = r.analysis->buildDisplay(expand);
    r.nodes = layoutConvertedFlowchartNodes(nodes, edges);
    // The layout has read the edges by now; moved any earlier, it would find them emptied.
    r.edges = std::move(edges);
    return r;
  }
};

bool ProjectEditorState::flowChartCurrent() const { return isChartCurrent(flowNodes_, flowSource_, tabs_.buffer); }

// Returns null for a blank buffer, no open file or no project. Everything the worker needs is
// copied here, since run() must not touch the editor's state.
std::shared_ptr<ProjectEditorState::ChartJob> ProjectEditorState::chartJob() const {
  const QString source = tabs_.buffer.trimmed();
  if (source.isEmpty() || !tabs_.currentFile || !currentProject_) return nullptr;
  auto job = std::make_shared<ChartJob>();
  const QString project = *currentProject_;
  job->files = chartInputFiles(
      storage_.listFiles(project),
      [this, &project](const QString& name) -> std::optional<QString> {
        // nullopt tells an unreadable file apart from one that is merely empty.
        bool ok = true;
        QString text = storage_.readFile(project, name, &ok);
        if (!ok) return std::nullopt;
        return text;
      },
      *tabs_.currentFile, source);
  job->entry = *tabs_.currentFile;
  job->source = source;
  job->expand = expandFlowCalls_;
  return job;
}

void ProjectEditorState::convertToFlowchart(std::function<void()> done) {
  std::shared_ptr<ChartJob> job = chartJob();
  if (!job) {
    if (done) done();
    return;
  }
  // A later conversion (a second click, the expand switch) supersedes this one.
  const int generation = ++convertGeneration_;
  // Counted apart from the generation: after two quick clicks both are in flight, and result 1 no
  // longer matches generation 2. It leaves the chart alone but still lowers this count and calls
  // its done.
  ++convertsInFlight_;
  notify();
  whenFinished(QtConcurrent::run([job] { return job->run(); }), [this, generation, job, done](const ChartJob::Result& r) {
    --convertsInFlight_;
    if (generation == convertGeneration_) {
      flowAnalysis_ = r.analysis;
      flowNodes_ = r.nodes;
      flowEdges_ = r.edges;
      // The text the chart was made from, not today's buffer, so flowChartCurrent() can notice
      // edits typed while the worker ran.
      flowSource_ = job->source;
    }
    notify();
    if (done) done();
  });
}

void ProjectEditorState::toggleExpandFlowCalls(std::function<void()> done) {
  // Flipped before the conversion starts, because chartJob() copies the switch into the job.
  expandFlowCalls_ = !expandFlowCalls_;
  notify();
  convertToFlowchart(std::move(done));
}

void ProjectEditorState::toggleFlowDiagnostics() {
  showFlowDiagnostics_ = !showFlowDiagnostics_;
  notify();
}

std::optional<std::pair<QList<FlowNode>, QList<Edge>>> ProjectEditorState::chartForWorkbench() {
  if (flowChartCurrent()) return std::make_pair(flowNodes_, flowEdges_);
  std::shared_ptr<ChartJob> job = chartJob();
  if (!job) return std::nullopt;
  // Runs on the calling thread and leaves the tab's own chart members as they were.
  ChartJob::Result r = job->run();
  return std::make_pair(r.nodes, r.edges);
}
