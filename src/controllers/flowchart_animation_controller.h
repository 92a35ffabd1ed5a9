#pragma once
// The intro animation's logic: the demonstration chart (area or perimeter of
// a square), its step-by-step run with scripted answers, and what the screen
// shows at each moment (current node, highlighted arrow, pulse, variables,
// output lines). The widget only draws this state and forwards the skip.
//
// The run is pulled one event at a time: every event but an input request is
// held 320 ms before the next is taken; a scripted answer is handed over
// 500 ms after its request; after the run 900 ms pass, then navigate("/").
// Skipping, or the end, navigates exactly once; after dispose() nothing
// happens at all.

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantAnimation>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "models/flowchart_model.h"
#include "services/execution/execution_stream.h"
#include "services/execution/value.h"

class AppLocalizations;
class StepController;

class FlowchartAnimationController : public QObject {
  Q_OBJECT
 public:
  struct Timing {
    int zoomMs = 600;
    int startDelayMs = 300;   // after the zoom
    int holdMs = 320;         // between shown events
    int edgeFlashMs = 160;    // an arrow stays lit
    int inputDelayMs = 500;   // a scripted answer is "typed"
    int finishDelayMs = 900;  // after the run, before leaving
    int pulseMs = 600;
    // Every time divided by `factor` (at least 1 ms each).
    Timing faster(int factor) const;
  };

  // The chart's base point: all offsets of the table are from here.
  static constexpr QPointF kBase{800, 760};

  explicit FlowchartAnimationController(QObject* parent = nullptr);
  FlowchartAnimationController(Timing timing, QObject* parent = nullptr);
  ~FlowchartAnimationController() override;

  // The demonstration chart, in the given interface language, into an empty model.
  static void buildDemoChart(FlowchartModel& model, const AppLocalizations& loc);
  // The scripted answer for an input node's title ("sisi" 8, "pilihan" luas).
  static std::optional<QString> fixedInputFor(const QString& title);

  // Builds the chart once (the language of that moment stays).
  void build(const AppLocalizations& loc);
  // Starts once: `zoom` frames the chart and calls its argument when done
  // (none: at once); 300 ms later the run begins.
  using Zoom = std::function<void(std::function<void()> done)>;
  void start(Zoom zoom = {});
  // Leaves at once (does nothing when already leaving).
  void skip();
  // The screen is gone: the run is cancelled, no timer acts, no navigation.
  void dispose();
  // For still pictures: runs on at once, without any waits, until this many
  // events have been shown; the run then holds there.
  void fastForward(int shownEvents);

  // ---- state ----------------------------------------------------------------------
  FlowchartModel& model() { return model_; }
  std::optional<NodeId> currentNode() const { return currentNode_; }
  const QSet<NodeId>& otherNodes() const { return otherNodes_; }
  std::optional<std::pair<NodeId, NodeId>> highlightedEdge() const { return edge_; }
  qreal pulse() const { return pulse_; }
  const VariableMap& variables() const { return variables_; }
  const QStringList& outputLines() const { return output_; }
  // "name = value" per variable, in table order.
  QStringList variableEntries() const;
  bool built() const { return built_; }
  bool started() const { return started_; }
  bool running() const { return stream_ != nullptr; }
  bool cancelled() const { return cancelled_; }
  bool leaving() const { return leaving_; }
  const Timing& timing() const { return timing_; }

 Q_SIGNALS:
  void changed();
  void pulseChanged();
  void navigate(const QString& route);

 private:
  void play();
  void pump();
  void handleInputRequest(const FlowNode& node);
  void handleEvent(const ExecutionEvent& event);
  void hold();
  void startPulse();
  void onFinished();
  void goToSplash();
  void cancelRun();
  bool alive() const { return !cancelled_ && !disposed_; }

  Timing timing_;
  FlowchartModel model_;
  QVariantAnimation pulseAnimation_;
  std::shared_ptr<StepController> stepController_;
  std::unique_ptr<ExecutionStream> stream_;

  std::optional<NodeId> currentNode_;
  QSet<NodeId> otherNodes_;
  std::optional<std::pair<NodeId, NodeId>> edge_;
  qreal pulse_ = 0;
  VariableMap variables_;
  QStringList output_;

  bool built_ = false;
  bool started_ = false;
  bool cancelled_ = false;
  bool leaving_ = false;
  bool disposed_ = false;
  bool held_ = false;
  bool ended_ = false;
};
