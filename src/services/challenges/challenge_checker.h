#pragma once
// The challenge checker: decides whether a learner's flowchart solves a
// challenge. It runs the chart once per test case with the real flowchart
// interpreter (C-style division, the test's input lines fed to the input
// nodes one per request), compares what the output nodes printed with the
// expected output, and applies the structural rules a right output alone does
// not prove: a decision where the task needs one, an input node where the
// tests give input, a cycle where the task needs a loop, and no output node
// printing a whole multi-line answer.
//
//   check()                 structuralFeedback() first, then every test in order
//   runWithStdin()          the collected output (or the run's error text)
//   runWithStdinDetail()    the run's result with the output in its trail
//   normalize() cleanOutputText() hasCycle()
//
// Nothing here changes the model or keeps state. check() works on a copy of
// the document (a snapshot), so a screen takes the snapshot on the interface
// thread and may run the check on a worker:
//   QtConcurrent::run([snap = model.snapshot(), c] { return ChallengeChecker::check(snap, c); });
// A chart that loops ends at the interpreter's visit limit; its error text
// becomes that test's actual output.

#include <QList>
#include <QString>
#include <QStringList>

#include "models/edge.h"
#include "models/flow_node.h"
#include "services/challenges/flowchart_challenge.h"
#include "services/core/json.h"
#include "services/execution/flow_executor_result.h"

class FlowchartModel;

struct ChallengeTestResult {
  bool passed = false;
  QString expected;  // normalised
  QString actual;    // the run's output or error text, normalised
};

struct ChallengeCheckResult {
  bool passed = false;  // every test passed and no structural message
  QList<ChallengeTestResult> tests;  // in the challenge's test order
  QStringList feedback;              // structural messages, in rule order
  int passedCount() const;
};

class ChallengeChecker {
 public:
  static ChallengeCheckResult check(const FlowchartModel& model, const FlowchartChallenge& challenge);
  // The same on a document snapshot {"nextId","nodes","edges"}; a snapshot
  // that does not read fails every test with the reason as actual output.
  static ChallengeCheckResult check(const Json& snapshot, const FlowchartChallenge& challenge);

  // Runs the chart with these input lines; requests beyond them get no value
  // (the variable stays unset and the run goes on). Success: the outputs
  // joined by "\n" in `trail`; failure: the error text in `trail` and `error`.
  static FlowExecutorResult runWithStdinDetail(const FlowchartModel& model, const QStringList& inputLines);
  static QString runWithStdin(const FlowchartModel& model, const QStringList& inputLines);

  // Lines trimmed, empty ones dropped, joined by "\n" ("\r" counts as blank).
  static QString normalize(const QString& text);
  // The messages of the structural rules that fail, in this order:
  //   "Wajib memakai minimal 1 keputusan (belah ketupat)."
  //   "Tantangan ini diuji dengan beberapa input (misal: 3, 5) — wajib ada node
  //    Masukan agar jawabanmu cocok untuk semua kasus." (the first test with input lines)
  //   "Wajib ada perulangan — jalur yang kembali ke node di atasnya."
  //   "Jangan menaruh seluruh jawaban dalam satu node output — susun logikanya."
  static QStringList structuralFeedback(const FlowchartModel& model, const FlowchartChallenge& challenge);
  // An output payload as the learner meant it: trimmed, one pair of enclosing
  // quote marks removed, "\n" written as backslash-n made a line break, normalised.
  static QString cleanOutputText(const QString& text);
  // Whether the edges form a cycle (a self-loop counts; edges to ids that are
  // not nodes lead nowhere). Iterative, so a chart of any size is safe.
  static bool hasCycle(const QList<FlowNode>& nodes, const QList<Edge>& edges);
};
