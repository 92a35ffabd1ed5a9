/*
 * Evaluates a decision node and explains it: the question shown to the user, the truth of the
 * condition, the edge to follow and any errors met. evaluateMobileDecision() splits the text at a
 * comparison operator, renders both sides with their values and picks an edge by the words in its
 * label. Evaluation errors are caught and returned beside a fallback value, so a bad expression
 * still yields a decision. After the run, mobileRunConclusion() sums up charts that have a
 * variable n, preferring a verdict on primes when variables or output give one.
 */
#include "services/execution/mobile_decision.h"

#include <exception>

#include "services/execution/condition_evaluator.h"
#include "services/execution/expression_evaluator.h"

namespace {

// Two-character operators come first because the shorter ones are part of them: "a <= b" must be
// found as "<=" before "<" or "=" is tried.
const QStringList& comparisonOps() {
  static const QStringList ops = {QStringLiteral("=="), QStringLiteral("!="), QStringLiteral("<="),
                                  QStringLiteral(">="), QStringLiteral("<"),  QStringLiteral(">"),
                                  QStringLiteral("=")};
  return ops;
}

const QStringList& yesWords() {
  static const QStringList w = {QStringLiteral("ya"), QStringLiteral("yes"), QStringLiteral("true"),
                                QStringLiteral("1"), QStringLiteral("y")};
  return w;
}

const QStringList& noWords() {
  static const QStringList w = {QStringLiteral("tidak"), QStringLiteral("no"), QStringLiteral("false"),
                                QStringLiteral("0"), QStringLiteral("n")};
  return w;
}

const QString kPrime = QStringLiteral("Bilangan Prima");
const QString kNotPrime = QStringLiteral("Bukan Bilangan Prima");

// The point counts as a token character so that "3.14" stays one token; letters are ASCII only.
bool isTokenChar(QChar c) {
  return (c >= u'0' && c <= u'9') || c == u'.' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

// Token characters without the point, and no leading digit: "n1" passes, "1n" and "a.b" do not.
bool isIdentifier(const QString& t) {
  if (t.isEmpty()) return false;
  const QChar first = t[0];
  if (!((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z') || first == u'_')) return false;
  for (QChar c : t)
    if (!(isTokenChar(c) && c != u'.')) return false;
  return true;
}

QString errorText(const std::exception& e) {
  if (const auto* eval = dynamic_cast<const EvalError*>(&e)) return eval->message();
  return QString::fromUtf8(e.what());
}

bool numberLike(const Value& v) { return v.isInt() || v.isReal(); }

// The verdict a text gives by the words it holds.
std::optional<QString> verdictOfPrimeValue(const QString& s) {
  // Expects lower-case text. Negative signs are tested first because "bukan bilangan prima" also
  // contains "prima". The short words and digits must match the whole text, so "10" gives no
  // verdict.
  if (s == u"0" || s == u"false" || s == u"tidak" || s.contains(u"not") || s.contains(u"bukan")) return kNotPrime;
  if (s == u"1" || s == u"true" || s == u"ya" || s.contains(u"prime") || s.contains(u"prima")) return kPrime;
  return std::nullopt;
}

// An output that speaks of primes: negated or not.
std::optional<QString> verdictOfPrimeOutput(const QString& s) {
  // Text that mentions no prime gives nothing, so a plain "120" or "tidak" is not read as a
  // verdict.
  if (!s.contains(u"prime") && !s.contains(u"prima")) return std::nullopt;
  if (s.contains(u"not") || s.contains(u"bukan") || s.contains(u"tidak")) return kNotPrime;
  return kPrime;
}

}  // namespace

QString mobileValueText(const Value& value) { return value.isNull() ? QString() : valueText(value); }

// Falls back to the text itself as the value, so the question can still show something for a side
// that does not evaluate. No user functions are available here, and division follows the C rule.
MobileEval mobileEvaluateExpression(const QString& text, const VariableMap& vars) {
  try {
    return {evaluateExpression(text, vars, nullptr, DivisionMode::cStyle), std::nullopt};
  } catch (const std::exception& e) {
    return {Value::text(text), errorText(e)};
  }
}

MobileCondition mobileEvaluateCondition(const QString& text, const VariableMap& vars) {
  try {
    return {evaluateCondition(text, vars, nullptr, DivisionMode::cStyle), std::nullopt};
  } catch (const std::exception& e) {
    // A condition that cannot be evaluated counts as false, which sends the run along the "no"
    // edge.
    return {false, errorText(e)};
  }
}

// Gives the position of the first match at parenthesis depth 0, or -1. In "(a > b) == c" the ">"
// lies at depth 1 and is passed over, while "==" is found.
int indexOfOpOutsideParens(const QString& text, const QString& op) {
  int depth = 0;
  const int last = int(text.size()) - int(op.size());
  for (int i = 0; i <= last; ++i) {
    const QChar c = text[i];
    // Clamped at 0, so a stray ")" does not hide the operators after it. A text shorter than the
    // operator never enters the loop.
    if (c == u')') depth = std::max(0, depth - 1);
    else if (c == u'(') ++depth;
    if (depth == 0 && QStringView(text).mid(i, op.size()) == op) return i;
  }
  return -1;
}

// Runs of token characters stay together and any other character except a space is a token of its
// own: "n%2" gives n, % and 2.
QStringList mobileTokenize(const QString& text) {
  QStringList tokens;
  QString run;
  for (QChar c : text) {
    if (isTokenChar(c)) {
      run += c;
      continue;
    }
    if (!run.isEmpty()) tokens << std::exchange(run, QString());
    if (c != u' ') tokens << QString(c);
  }
  if (!run.isEmpty()) tokens << run;
  return tokens;
}

// For display only: nothing is calculated. With n = 7, "n % 2" becomes "7%2"; names without a
// variable stay as written.
QString renderExprWithVars(const QString& text, const VariableMap& vars) {
  QString compact;
  compact.reserve(text.size());
  for (QChar c : text)
    if (!c.isSpace()) compact += c;
  QString out;
  for (const QString& token : mobileTokenize(compact)) {
    // sqrt keeps its name even if a variable is called that, so the function stays readable in the
    // question.
    if (isIdentifier(token) && token.compare(u"sqrt", Qt::CaseInsensitive) != 0) {
      if (const Value* v = vars.find(token)) {
        out += mobileValueText(*v);
        continue;
      }
    }
    out += token;
  }
  return out;
}

// Reads a single operand without evaluating an expression. The order is quotes, truth words,
// variable, number, and finally the text itself, so "ya" is true here even if a variable has that
// name.
Value mobileSafeEval(const QString& text, const VariableMap& vars) {
  QString t = text.trimmed();
  if (t.size() >= 2 && (t[0] == u'\'' || t[0] == u'"') && t.back() == t[0]) t = t.mid(1, t.size() - 2);
  const QString lower = t.toLower();
  if (lower == u"ya" || lower == u"true") return Value::boolean(true);
  if (lower == u"tidak" || lower == u"false") return Value::boolean(false);
  if (const Value* v = vars.find(t)) return *v;
  Value number = readNumberText(t);
  if (!number.isNull()) return number;
  return Value::text(t);
}

// The order of the edges decides, not the order of the words: the first edge whose label holds any
// of the words is returned. Edges without a label are skipped.
std::optional<Edge> findEdgeByWords(const QList<Edge>& outEdges, const QStringList& words) {
  for (const Edge& e : outEdges) {
    const QString label = e.label.value_or(QString()).trimmed().toLower();
    if (label.isEmpty()) continue;
    // Each stretch of other characters becomes one space so that whole words are compared: "Tidak
    // (0)" gives "tidak" and "0", while "nope" does not match "no".
    QString spaced;
    bool gap = false;
    for (QChar c : label) {
      if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
        spaced += c;
        gap = false;
      } else if (!gap) {
        spaced += u' ';
        gap = true;
      }
    }
    for (const QString& word : spaced.split(u' ', Qt::SkipEmptyParts))
      if (words.contains(word)) return e;
  }
  return std::nullopt;
}

// For "n % 2 == 0" with n = 7 the detail reads "7%2 == 0" and then "1 == 0", the result is false,
// and the "no" edge is taken.
MobileDecision evaluateMobileDecision(const FlowNode& node, const VariableMap& vars, const QList<Edge>& outEdges) {
  MobileDecision d;
  // The same fault can show up in a side and again in the whole condition, so an error text
  // already noted is not added twice.
  auto noteError = [&d](const std::optional<QString>& error) {
    if (error && !d.errors.contains(*error)) d.errors << *error;
  };
  const QString text = node.payload.value_or(node.title).trimmed();
  QString op;
  int at = -1;
  // Each operator is searched through the whole text before the next is tried, so the order of the
  // list matters more than the position in the text.
  for (const QString& candidate : comparisonOps()) {
    at = indexOfOpOutsideParens(text, candidate);
    if (at >= 0) {
      op = candidate;
      break;
    }
  }
  QString detail;
  if (op.isEmpty()) {
    const MobileCondition c = mobileEvaluateCondition(text, vars);
    noteError(c.error);
    d.result = c.value;
    detail = QStringLiteral(" ? ");
  } else {
    const QString left = text.left(at).trimmed();
    const QString right = text.mid(at + op.size()).trimmed();
    const MobileEval valueLeft = mobileEvaluateExpression(left, vars);
    const MobileEval valueRight = mobileEvaluateExpression(right, vars);
    noteError(valueLeft.error);
    noteError(valueRight.error);
    if (op == u"=") {
      // A single "=" compares: numbers by value, truth values only with
      // truth values, anything else as trimmed lower-case text.
      const Value* named = vars.find(left);
      // The left side is looked up as a variable before the truth words apply, unlike the right
      // side. For "n = 7" with n holding 7.0, both are numbers and compare equal.
      const Value a = named ? *named : mobileSafeEval(left, vars);
      const Value b = mobileSafeEval(right, vars);
      if (numberLike(a) && numberLike(b)) d.result = a.toDouble() == b.toDouble();
      else if (a.isBool() || b.isBool()) d.result = a == b;
      else d.result = mobileValueText(a).trimmed().toLower() == mobileValueText(b).trimmed().toLower();
    } else {
      // The result comes from evaluating the whole text; the values of the two sides serve only
      // the explanation and the error list.
      const MobileCondition c = mobileEvaluateCondition(text, vars);
      noteError(c.error);
      d.result = c.value;
    }
    detail = QStringLiteral(" → ") + renderExprWithVars(left, vars) + u' ' + op + u' ' +
             renderExprWithVars(right, vars) + QStringLiteral(" → ") + mobileValueText(valueLeft.value) + u' ' + op +
             u' ' + mobileValueText(valueRight.value) + QStringLiteral("  ");
  }
  const QString mark = d.result ? QStringLiteral("✅ Ya") : QStringLiteral("❌ Tidak");
  const QString question = QStringLiteral("Apakah ") + text + detail + mark;
  const QString title = node.title.trimmed().toLower();
  // Looks at the title, not at the condition; a title that names sqrt gets that prefix even if it
  // also holds "%".
  if (title.contains(u"sqrt")) d.question = QStringLiteral("Cek kondisi: ") + question;
  else if (title.contains(u'%') || title.contains(u"mod")) d.question = QStringLiteral("Cek modulus: ") + question;
  else d.question = question;

  // Labels come first, then position: true falls back to the first edge, false to the second, or
  // to the only one. With no edges, d.edge stays unset.
  if (!outEdges.isEmpty()) {
    if (d.result) {
      d.edge = findEdgeByWords(outEdges, yesWords()).value_or(outEdges.first());
    } else {
      const std::optional<Edge> no = findEdgeByWords(outEdges, noWords());
      d.edge = no ? *no : outEdges.size() >= 2 ? outEdges[1] : outEdges.first();
    }
  }
  return d;
}

// The first variable, in the map's order, whose name contains one of these words settles the
// matter. If it is null the search stops with no verdict, even if a later name would fit.
std::optional<QString> inferPrimeVerdict(const VariableMap& vars) {
  static const QStringList names = {QStringLiteral("isprime"), QStringLiteral("is_prime"), QStringLiteral("prime"),
                                    QStringLiteral("prima")};
  for (const auto& [name, value] : vars) {
    const QString lower = name.toLower();
    bool prime = false;
    for (const QString& n : names) prime = prime || lower.contains(n);
    if (!prime) continue;
    if (value.isNull()) return std::nullopt;
    if (value.isBool()) return value.asBool() ? kPrime : kNotPrime;
    // Text without a recognised word is returned as it stands, so a value of 7 gives "7" as the
    // verdict.
    return verdictOfPrimeValue(mobileValueText(value).trimmed().toLower()).value_or(mobileValueText(value));
  }
  return std::nullopt;
}

// Gives no lines at all unless n exists and has a value. Otherwise the list starts with an empty
// line, a heading and an introduction, in the chosen language.
QStringList mobileRunConclusion(const VariableMap& vars, const QString& lastOutputTitle,
                                const QString& lastOutputValue, bool english) {
  const Value* n = vars.find(QStringLiteral("n"));
  if (!n || n->isNull()) return {};
  const QString nText = mobileValueText(*n);
  QStringList lines = {QString(),
                       english ? QStringLiteral("Flow Conclusion") : QStringLiteral("Kesimpulan Alur"),
                       english ? QStringLiteral("With input n = ") + nText + QStringLiteral(", the flow sequence is:")
                               : QStringLiteral("Dengan input n = ") + nText + QStringLiteral(", urutan alurnya:")};
  // An empty verdict is treated like a missing one, so the last output gets its turn.
  QString verdict = inferPrimeVerdict(vars).value_or(QString());
  if (verdict.isEmpty()) {
    // Only an output that speaks of primes gives a prime verdict; any other
    // chart with an n (a sum, a factorial) is concluded by what it printed.
    const QString v = lastOutputValue.trimmed().toLower();
    const QString t = lastOutputTitle.trimmed().toLower();
    // The printed value is preferred and the title of the output node is the fallback. With n = 5
    // and a last output of "120", the closing line reads "n = 5 => 120".
    if (!v.isEmpty()) verdict = verdictOfPrimeOutput(v).value_or(lastOutputValue);
    else verdict = verdictOfPrimeOutput(t).value_or(lastOutputValue.isEmpty() ? lastOutputTitle : lastOutputValue);
  }
  // Without any verdict the heading lines are still returned, just with no result line after them.
  if (!verdict.isEmpty()) lines << QStringLiteral("n = ") + nText + QStringLiteral(" => ") + verdict;
  return lines;
}
