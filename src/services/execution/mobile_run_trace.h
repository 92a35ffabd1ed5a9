#pragma once
// MobileRunTrace: the phone editor's own interpreter. It walks the document's
// nodes itself, one node per step, over the flowchart language's evaluators
// (C-style division, no user functions), statement splitter, declared-type
// stripper and input parser; it does not use the executor's event stream.
//
// It is a state machine without waits: the screen's run controller asks it
// what to announce, runs one node, and does the pacing (toasts, view moves,
// the highlighted arrow, the pause between steps) around it.
//
//   MobileRunTrace trace(false);
//   trace.start(model);                         // Start and Stop found
//   while (!trace.finished()) {
//     const FlowNode* node = trace.nodeAboutToRunNode();
//     std::optional<QString> answer;
//     if (trace.inputPrompt(*node)) answer = ask(...);
//     trace.runNode(*node, answer);            // lines, variables, next node
//   }
//   trace.conclude();
//
// Working state of one run: the variables in insertion order, the trace (an
// append-only list of typed lines, except that an input into n rewrites the
// first line), the printed output, the names assigned by process and
// preparation nodes, and the last output's title and value. In step mode a
// snapshot before every step lets the run step back; it keeps the lengths of
// the trace and the output, not copies, and at most 1000 are held.
//
// A run that passes 10,000 trace lines ends after the line
// "Loop terdeteksi di node <id> (limit exceeded)".

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <deque>
#include <optional>

#include "models/edge.h"
#include "models/flow_node.h"
#include "services/execution/value.h"

class FlowchartModel;

// One line of a run's trace. Kinds: "info", "input", "output", "question",
// "var", "node".
struct MobileRunLine {
  QString text;
  QString kind;
  bool operator==(const MobileRunLine&) const = default;
};

class MobileRunTrace {
 public:
  static constexpr int kSnapshotCap = 1000;
  static constexpr int kTraceCap = 10000;

  enum class StartResult { started, noStart, noStop };

  // What running one node asks of the screen after its trace lines are in.
  struct Outcome {
    QString toast;                 // shown and waited for; empty: none
    bool varsChanged = false;      // the live variables panel shows vars()
    bool done = false;             // a stop terminal (or the trace limit)
    // The arrow highlighted while the edge time passes, from -> to.
    std::optional<std::pair<NodeId, NodeId>> edge;
    bool waitsEdgeTime = false;    // an arrow was taken, or a decision ran
    std::optional<NodeId> target;  // the node reached (it exists)
  };

  // `english`: the run's texts, fixed for the run.
  explicit MobileRunTrace(bool english);

  // Builds the indexes from the document (copied: later edits do not reach
  // the run) and the opening lines. No Start or no Stop: nothing else.
  StartResult start(const FlowchartModel& model);
  static QString startErrorMessage(StartResult result);  // the same in both languages

  NodeId startNodeId() const { return startId_; }
  // -1: none.
  NodeId nodeAboutToRun() const { return next_; }
  // The node about to run when the document had it, else nullptr.
  const FlowNode* nodeAboutToRunNode() const { return node(next_); }
  const FlowNode* node(NodeId id) const;
  QList<NodeId> nodeIds() const { return order_; }
  // The first node that is a stop terminal, for the view after a stop.
  std::optional<NodeId> firstStopNodeId() const;
  // The run goes no further: nothing to run, a stop reached, the limit hit.
  bool finished() const { return done_ || next_ < 0; }
  // The node about to run is already in the middle of the view.
  bool centred() const { return centred_; }
  void setCentred(bool on) { centred_ = on; }

  // The announcement before a node runs (empty: none).
  QString stepToast(const FlowNode& node) const;
  // The card's prompt when the node reads a value, else none.
  std::optional<QString> inputPrompt(const FlowNode& node) const;
  // Runs the node: `answer` is the card's answer for an input node (none:
  // cancelled). Moves the node about to run on.
  Outcome runNode(const FlowNode& node, const std::optional<QString>& answer = std::nullopt);

  // Step mode: the state before the step about to run.
  void takeSnapshot();
  int snapshotCount() const { return int(snaps_.size()); }
  void clearSnapshots() { snaps_.clear(); }
  // Restores the last snapshot (its node about to run again, not centred);
  // false when there is none.
  bool stepBack();

  // Appends the closing lines (nothing without a variable n).
  void conclude();

  const VariableMap& vars() const { return vars_; }
  const QList<MobileRunLine>& lines() const { return lines_; }
  const QString& outputText() const { return output_; }
  const QString& lastOutputTitle() const { return lastOutputTitle_; }
  const QString& lastOutputValue() const { return lastOutputValue_; }
  bool english() const { return english_; }

  // "Jalankan flowchart dan periksa hasilnya." / "Run the flowchart and inspect the results."
  static QString runSentence(bool english);
  // The trimmed title, and the trimmed payload when it says more (on a line
  // of its own below a title).
  static QString nodeTitleWithPayload(const FlowNode& node);

 private:
  struct Snapshot {
    NodeId nodeId;
    VariableMap vars;
    qsizetype lineCount;
    QString firstLine;
    qsizetype outputLength;
    QSet<QString> declared;
    QString lastOutputTitle, lastOutputValue;
  };

  QString tr(const QString& indonesian, const QString& english) const { return english_ ? english : indonesian; }
  void add(const QString& text, const QString& kind) { lines_.append({text, kind}); }
  void noteError(const std::optional<QString>& error);
  Value eval(const QString& text);
  void assign(const QString& statement);
  Outcome takeEdge(const FlowNode& node);
  void runProcess(const FlowNode& node, Outcome& out);
  void runPreparation(const FlowNode& node, Outcome& out);
  void runInput(const FlowNode& node, const std::optional<QString>& answer, Outcome& out);
  void runOutput(const FlowNode& node, Outcome& out);
  void runDecision(const FlowNode& node, Outcome& out);
  QString inputName(const FlowNode& node) const;

  bool english_;
  QHash<NodeId, FlowNode> nodes_;
  QList<NodeId> order_;
  QHash<NodeId, QList<NodeId>> targets_;
  QHash<NodeId, QList<Edge>> outEdges_;
  NodeId startId_ = -1;
  NodeId next_ = -1;
  bool done_ = false;
  bool centred_ = false;

  VariableMap vars_;
  QList<MobileRunLine> lines_;
  QString output_;
  QSet<QString> declared_;
  QString lastOutputTitle_, lastOutputValue_;
  std::deque<Snapshot> snaps_;
};
