/*
 * Grades a flowchart by running it and by inspecting its structure. The model overload of check()
 * only takes a snapshot; the other restores it into a local copy, collects structuralFeedback()
 * from that copy, then runs it once per test through runWithStdin() and passes the output to
 * judge(). Both sides of a comparison go through normalize(), so blank lines and outer spaces do
 * not decide a result. Each run keeps its outputs and input position in locals, so one test's
 * input does not carry over to the next.
 */
#include "services/challenges/challenge_checker.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

#include "models/flowchart_model.h"
#include "services/execution/flow_executor.h"

namespace {

QString lowerMode(const FlowNode& node) { return node.ioMode.value_or(QString()).toLower(); }

bool isInputNode(const FlowNode& node) {
  return node.shape == FlowNodeShape::parallelogram && lowerMode(node).contains(QLatin1String("input"));
}

bool isOutputNode(const FlowNode& node) {
  return node.shape == FlowNodeShape::parallelogram && lowerMode(node).contains(QLatin1String("output"));
}

// Expects normalised text: it has no trailing break, so breaks plus one is the line count (one
// break gives 2). Empty text needs its own case, or it would count as 1.
qsizetype lineCount(const QString& normalised) {
  return normalised.isEmpty() ? 0 : normalised.count(QLatin1Char('\n')) + 1;
}

ChallengeTestResult judge(const ChallengeTestCase& test, const QString& output) {
  ChallengeTestResult r;
  r.expected = ChallengeChecker::normalize(test.expected);
  r.actual = ChallengeChecker::normalize(output);
  // Only the number of lines counts here: with two expected lines, two lines of other text pass.
  // An empty output fails even against an empty expectation.
  if (test.anyContent) {
    const qsizetype lines = lineCount(r.actual);
    r.passed = lines > 0 && lines == lineCount(r.expected);
  } else {
    r.passed = r.actual == r.expected;
  }
  return r;
}

}  // namespace

int ChallengeCheckResult::passedCount() const {
  int n = 0;
  for (const ChallengeTestResult& t : tests) n += t.passed ? 1 : 0;
  return n;
}

ChallengeCheckResult ChallengeChecker::check(const FlowchartModel& model, const FlowchartChallenge& challenge) {
  return check(model.snapshot(), challenge);
}

ChallengeCheckResult ChallengeChecker::check(const Json& snapshot, const FlowchartChallenge& challenge) {
  ChallengeCheckResult result;
  FlowchartModel copy;
  try {
    copy.restoreSnapshot(snapshot);
  } catch (const qv::JsonError& e) {
    for (const ChallengeTestCase& test : challenge.tests) result.tests.append(judge(test, QString::fromUtf8(e.what())));
    result.passed = false;
    return result;
  }
  result.feedback = structuralFeedback(copy, challenge);
  bool allPassed = true;
  // Later tests still run after a failure, so each test has its entry. With no tests allPassed
  // stays true and the structural rules alone decide.
  for (const ChallengeTestCase& test : challenge.tests) {
    result.tests.append(judge(test, runWithStdin(copy, test.stdinLines)));
    allPassed = allPassed && result.tests.last().passed;
  }
  result.passed = allPassed && result.feedback.isEmpty();
  return result;
}

FlowExecutorResult ChallengeChecker::runWithStdinDetail(const FlowchartModel& model, const QStringList& inputLines) {
  QStringList outputs;
  qsizetype position = 0;
  const FlowExecutor executor(
      model,
      [&](const QString& prompt, bool isInput) -> std::optional<QString> {
        if (isInput) {
          if (position < inputLines.size()) return inputLines[position++];
          return std::nullopt;
        }
        outputs << prompt;
        return std::nullopt;
      },
      {}, DivisionMode::cStyle);
  FlowExecutorResult run = executor.run();
  // Built afresh because the trail changes its meaning: the executor's own trail is replaced by
  // the outputs, or on failure by the error text, and then the outputs are dropped.
  FlowExecutorResult result;
  result.variables = std::move(run.variables);
  if (run.success) {
    result.success = true;
    result.trail = outputs.join(QLatin1Char('\n'));
  } else {
    const QString error = run.error.value_or(QString());
    result.success = false;
    result.trail = error;
    result.error = error;
  }
  return result;
}

QString ChallengeChecker::runWithStdin(const FlowchartModel& model, const QStringList& inputLines) {
  return runWithStdinDetail(model, inputLines).trail;
}

QString ChallengeChecker::normalize(const QString& text) {
  QStringList lines;
  for (QStringView piece : QStringView(text).split(QLatin1Char('\n'))) {
    const QStringView trimmed = piece.trimmed();
    if (!trimmed.isEmpty()) lines << trimmed.toString();
  }
  return lines.join(QLatin1Char('\n'));
}

QStringList ChallengeChecker::structuralFeedback(const FlowchartModel& model, const FlowchartChallenge& challenge) {
  QStringList messages;
  const QList<FlowNode>& nodes = model.nodes();
  const auto any = [&](auto test) { return std::any_of(nodes.begin(), nodes.end(), test); };

  if (challenge.requireDecision && !any([](const FlowNode& n) { return n.shape == FlowNodeShape::diamond; }))
    messages << QStringLiteral("Wajib memakai minimal 1 keputusan (belah ketupat).");

  // The example quotes the first test that has input lines, so it never
  // shows empty parentheses.
  const ChallengeTestCase* withInput = nullptr;
  for (const ChallengeTestCase& t : challenge.tests)
    if (!t.stdinLines.isEmpty()) {
      withInput = &t;
      break;
    }
  if (withInput && !any(isInputNode))
    messages << QStringLiteral("Tantangan ini diuji dengan beberapa input (misal: ") +
                    withInput->stdinLines.join(QStringLiteral(", ")) +
                    QStringLiteral(") — wajib ada node Masukan agar jawabanmu cocok untuk semua kasus.");

  if (challenge.requireLoop && !hasCycle(nodes, model.edges()))
    messages << QStringLiteral("Wajib ada perulangan — jalur yang kembali ke node di atasnya.");

  if (challenge.antiHardcode) {
    // Only multi-line answers are collected: a one-line answer may rightly come from a single
    // output node.
    QSet<QString> answers;
    for (const ChallengeTestCase& t : challenge.tests) {
      const QString expected = normalize(t.expected);
      if (expected.contains(QLatin1Char('\n'))) answers.insert(expected);
    }
    for (const FlowNode& n : nodes) {
      if (!isOutputNode(n)) continue;
      const QString printed = cleanOutputText(n.payload.value_or(QString()));
      if (!printed.isEmpty() && answers.contains(printed)) {
        messages << QStringLiteral("Jangan menaruh seluruh jawaban dalam satu node output — susun logikanya.");
        break;
      }
    }
  }
  return messages;
}

QString ChallengeChecker::cleanOutputText(const QString& text) {
  QString s = text.trimmed();
  if (s.size() >= 2 && ((s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\''))) ||
                        (s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))))
    s = s.mid(1, s.size() - 2);
  s.replace(QLatin1String("\\n"), QLatin1String("\n"));
  return normalize(s);
}

bool ChallengeChecker::hasCycle(const QList<FlowNode>& nodes, const QList<Edge>& edges) {
  // Successor lists, nodes first in their order, then sources that are not nodes.
  QHash<NodeId, qsizetype> index;
  std::vector<std::vector<NodeId>> successors;
  std::vector<NodeId> ids;
  // Ids become dense slots: a new id is appended to ids and successors together, so one index fits
  // both and the colours. A repeated id gets the slot it has.
  const auto slot = [&](NodeId id) {
    auto it = index.constFind(id);
    if (it != index.constEnd()) return *it;
    const qsizetype i = qsizetype(ids.size());
    index.insert(id, i);
    ids.push_back(id);
    successors.emplace_back();
    return i;
  };
  for (const FlowNode& n : nodes) slot(n.id);
  const qsizetype nodeSlots = qsizetype(ids.size());
  for (const Edge& e : edges) {
    const qsizetype from = slot(e.from);
    successors[size_t(from)].push_back(e.to);
  }
  // Must come before colour is sized; for an id without a slot index.value() would return 0, which
  // is the first slot.
  for (const Edge& e : edges) slot(e.to);  // targets that are not nodes: visited, no successors

  // Three colours: 0 unvisited, 1 on the current path, 2 finished.
  std::vector<char> colour(ids.size(), 0);
  std::vector<std::pair<qsizetype, size_t>> stack;  // (slot, next successor)
  for (qsizetype root = 0; root < nodeSlots; ++root) {
    if (colour[size_t(root)] != 0) continue;
    colour[size_t(root)] = 1;
    stack.push_back({root, 0});
    while (!stack.empty()) {
      // These are references into the stack: next must be advanced before the push below, which
      // may move the elements, and neither is used after it.
      auto& [at, next] = stack.back();
      const std::vector<NodeId>& succ = successors[size_t(at)];
      if (next >= succ.size()) {
        colour[size_t(at)] = 2;
        stack.pop_back();
        continue;
      }
      const qsizetype s = index.value(succ[next++]);
      // Colour 1 means the edge leads back into the path being walked: for A to B to A, B finds A
      // still at 1. When two branches merely join at D, the second finds D at 2 and goes on.
      if (colour[size_t(s)] == 1) return true;
      if (colour[size_t(s)] == 0) {
        colour[size_t(s)] = 1;
        stack.push_back({s, 0});
      }
    }
  }
  return false;
}
