#pragma once
// What the phone editor's interpreter decides and concludes, apart from its
// walk (mobile_run_trace.h): a decision node's truth value, the question line
// it writes and the arrow it takes; the closing lines of a run that read a
// number n; and the small text helpers behind them. Pure functions over the
// run's variables; none of them fails.
//
//   evaluateMobileDecision(node "i <= n", {i: 3, n: 5}, edges)
//       -> true, "Apakah i <= n → 3 <= 5 → 3 <= 5  ✅ Ya", the "Ya" arrow
//   mobileRunConclusion({n: 7, isPrime: false}, ...)
//       -> "", "Kesimpulan Alur", "Dengan input n = 7, urutan alurnya:",
//          "n = 7 => Bukan Bilangan Prima"
//
// Expressions go through the flowchart language's evaluator with C-style
// division and no user functions. An evaluation the evaluator rejects gives
// its own text as the value (a condition: false) and reports its message, so
// the run can say so.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/edge.h"
#include "models/flow_node.h"
#include "services/execution/value.h"

// The text of a value in a trace line or a toast: valueText, and the empty
// text for no value.
QString mobileValueText(const Value& value);

// One evaluation: the value (the text itself when the evaluator rejected
// it) and the evaluator's message in that case.
struct MobileEval {
  Value value;
  std::optional<QString> error;
};
MobileEval mobileEvaluateExpression(const QString& text, const VariableMap& vars);
// false when the evaluator rejects the condition.
struct MobileCondition {
  bool value = false;
  std::optional<QString> error;
};
MobileCondition mobileEvaluateCondition(const QString& text, const VariableMap& vars);

// The index of `op` in `text` at parenthesis depth 0, or -1.
int indexOfOpOutsideParens(const QString& text, const QString& op);
// Runs of [0-9.A-Za-z_]; blanks dropped; every other character alone.
QStringList mobileTokenize(const QString& text);
// The text without white space, each variable name (sqrt excepted) replaced
// by its value: "x % 2" with x = 7 -> "7%2".
QString renderExprWithVars(const QString& text, const VariableMap& vars);
// A literal side of a single "=": quotes removed, ya/true/tidak/false as
// truth values, a variable's value, a number, else the text.
Value mobileSafeEval(const QString& text, const VariableMap& vars);
// The first arrow whose label, cut into words of a-z and 0-9, holds one of
// `words`; none when no label does.
std::optional<Edge> findEdgeByWords(const QList<Edge>& outEdges, const QStringList& words);

struct MobileDecision {
  bool result = false;
  QString question;     // the trace line, kind "question"
  std::optional<Edge> edge;  // none when the node has no out-edge
  QStringList errors;   // the evaluator's messages, in order, each once
};
// `outEdges`: the decision's arrows in document order.
MobileDecision evaluateMobileDecision(const FlowNode& node, const VariableMap& vars, const QList<Edge>& outEdges);

// The verdict of a prime variable (isprime, is_prime, prime, prima, in any
// case, also inside a longer name), or none without one.
std::optional<QString> inferPrimeVerdict(const VariableMap& vars);
// The closing "info" lines of a run, none when no variable is named n. The
// prime verdict comes from a prime variable or from a last output that says
// prime; otherwise the verdict line repeats the last output.
QStringList mobileRunConclusion(const VariableMap& vars, const QString& lastOutputTitle,
                                const QString& lastOutputValue, bool english);
