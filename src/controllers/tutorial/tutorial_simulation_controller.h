#pragma once
// The tutorial simulation's logic: a lesson's program converted into a chart
// and laid out, then run step by step or played, with what the page shows at
// each moment (the current node, the flashed arrow and its pulse, the
// variables, the console and the status). The page only draws this state and
// asks for the input answers.
//
// The run is pulled one event at a time. While playing, every event but an
// input request is held 420 ms before the next is taken; outside play mode
// events are taken at once and the run waits at its step controller after
// each arrow. A flashed arrow goes out after 210 ms; the pulse of the current
// node and arrow runs 0..1 over 600 ms from its restart. Time comes from a
// SimulationClock, so tests step it by hand.

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "models/flowchart_model.h"
#include "services/execution/execution_stream.h"
#include "services/execution/user_function.h"
#include "services/execution/value.h"

class StepController;

class SimulationClock {
 public:
  virtual ~SimulationClock() = default;
  virtual qint64 nowMs() const = 0;
  // Calls `f` after `ms` while `context` lives.
  virtual void after(int ms, QObject* context, std::function<void()> f) = 0;
  // The wall clock and Qt's timers.
  static SimulationClock& real();
};

class TutorialSimulationController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kHoldMs = 420;
  static constexpr int kFlashMs = 210;
  static constexpr int kPulseMs = 600;

  enum class Status { idle, playing, finished, failed };

  TutorialSimulationController(QString code, QString languageLabel, SimulationClock& clock = SimulationClock::real(),
                               QObject* parent = nullptr);
  ~TutorialSimulationController() override;

  // Converts and lays out the chart (again after reset()).
  void build();

  // ---- controls -------------------------------------------------------------------------
  void playPause();
  void stepNext();
  void reset();
  // The answer to the pending input request: text (possibly empty) for
  // "OK", nullopt for "Batal".
  void answerInput(const std::optional<QString>& answer);
  // The page is closing: nothing acts any more.
  void dispose();

  // ---- state ----------------------------------------------------------------------------
  FlowchartModel& model() { return model_; }
  const QString& languageLabel() const { return languageLabel_; }
  bool loading() const { return loading_; }
  // Why the code gave no chart ("" when it did).
  const QString& conversionError() const { return conversionError_; }
  // What the converter could not read properly; shown above the chart.
  const QStringList& warnings() const { return warnings_; }
  std::optional<NodeId> currentNode() const { return currentNode_; }
  std::optional<std::pair<NodeId, NodeId>> flashedEdge() const { return flash_; }
  qreal pulse() const;
  bool pulsing() const { return pulse() < 1.0; }
  const VariableMap& variables() const { return variables_; }
  QStringList variableEntries() const;
  const QStringList& console() const { return console_; }
  // What the program printed so far, as a console shows it (its output
  // nodes print the input prompts too; the answers are not echoed).
  const QString& printed() const { return printed_; }
  bool started() const { return started_; }
  bool finished() const { return finished_; }
  bool playing() const { return playing_; }
  Status status() const;
  // "Selesai", "Gagal", "Memutar...", "Langkah demi langkah".
  QString statusText() const;
  // The label of the input request waiting for its answer.
  const std::optional<QString>& pendingInput() const { return inputLabel_; }
  DivisionMode divisionMode() const;

  // The input dialog's label for an input node and its prompt.
  static QString inputLabel(const FlowNode& node, const QString& prompt);

 Q_SIGNALS:
  void changed();
  // An input node waits: the page asks and calls answerInput().
  void inputRequested(const QString& label);

 private:
  void start(bool play);
  void pump();
  void handle(const ExecutionEvent& event);
  void hold();
  void cancelRun();
  void appendOutput(const QString& text, const QString& lineEnd);

  QString code_;
  QString languageLabel_;
  SimulationClock& clock_;
  FlowchartModel model_;
  UserFunctions functions_;
  std::shared_ptr<StepController> stepController_;
  std::unique_ptr<ExecutionStream> stream_;

  bool loading_ = true;
  QString conversionError_;
  QStringList warnings_;
  std::optional<NodeId> currentNode_;
  std::optional<std::pair<NodeId, NodeId>> flash_;
  qint64 pulseStart_ = -1;
  VariableMap variables_;
  QStringList console_;
  QString printed_;
  bool outputOpen_ = false;  // the last console line is output still waiting for its line end
  std::optional<QString> inputLabel_;
  std::optional<QString> inputTitle_;

  bool started_ = false;
  bool stopped_ = false;
  bool finished_ = false;
  bool failed_ = false;
  bool playing_ = false;
  bool held_ = false;
  bool disposed_ = false;
  int runEpoch_ = 0, holdEpoch_ = 0, flashEpoch_ = 0;
};
