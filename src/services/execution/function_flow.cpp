/*
 * Executes converted functions whose body is a small chart, and holds the output, input and type
 * conversions such programs need. runFunctionFlow() walks from the Start node along the edges,
 * using the statement, branch and expression code on the call's own variables. What a body prints
 * goes to the innermost FunctionOutputScope of the thread, so the caller must open a scope before
 * the call and take() its pieces afterwards. userFunctionsFromNodes() builds the callable
 * functions from node metadata, and the remaining helpers turn typed answers into values and word
 * the errors that name a node.
 */
#include "services/execution/function_flow.h"

#include <QHash>
#include <cmath>

#include "services/core/json.h"
#include "services/core/numbers.h"
#include "services/execution/condition_evaluator.h"
#include "services/execution/expression_evaluator.h"
#include "services/execution/flow_branches.h"
#include "services/execution/flow_statements.h"
#include "services/execution/prep_statement_parser.h"
#include "services/execution/run_memory.h"

namespace {

thread_local FunctionOutputScope* currentScope = nullptr;
// Characters functions printed into the innermost scope so far.
thread_local qsizetype printedInScope = 0;

// As a run's: a node entered more often than this ends the call.
constexpr int kVisitLimit = 2000;

// Both the shape and the exact title count, so a rectangle titled "return x" is run as an ordinary
// process node.
bool isReturnNode(const FlowNode& node) {
  return node.shape == FlowNodeShape::rectangle && node.title.trimmed() == u"return";
}

// A node's text as an error line shows it: its payload (else its title) on
// one line, cut when long.
QString shownText(const FlowNode& node) {
  QString text = node.payload.value_or(QString()).simplified();
  if (text.isEmpty()) text = node.title.simplified();
  if (text.startsWith(QStringLiteral("⚠ "))) text = text.mid(2);
  constexpr qsizetype kLimit = 60;
  // A text of 61 characters or more is cut to 59 plus the ellipsis, which makes 60.
  return text.size() > kLimit ? text.left(kLimit - 1) + QStringLiteral("…") : text;
}

// Leaves the bare expression: "return a + b;" gives "a + b", and "return;" gives an empty text,
// which the caller reads as no value.
QString returnText(const FlowNode& node) {
  QString t = node.payload.value_or(QString()).trimmed();
  if (t.startsWith(u"return")) t = t.mid(6);
  t = t.trimmed();
  while (t.endsWith(u';')) t.chop(1);
  return t.trimmed();
}

}  // namespace

// Scopes form a stack through outer, which must be read before currentScope is replaced. They have
// to end in reverse order on the thread that opened them, since the destructor simply puts outer
// back.
FunctionOutputScope::FunctionOutputScope(std::optional<SourceLanguage> language)
    : language(language), outer(currentScope) {
  currentScope = this;
  printedInScope = 0;
}

FunctionOutputScope::~FunctionOutputScope() { currentScope = outer; }

FunctionOutputScope* FunctionOutputScope::current() { return currentScope; }

// Swapping hands over the pieces and leaves the scope empty for the next call. printedInScope is
// not lowered, so output already taken still counts towards the bound.
QList<FunctionOutput> FunctionOutputScope::take() {
  QList<FunctionOutput> out;
  out.swap(pieces);
  return out;
}

// The recorded format wins when a language is given, then verbatim text, then the value of the
// text as an expression. The recorded line end is likewise used only with a language; otherwise
// the end is a newline.
FunctionOutput outputNodeText(const FlowNode& node, const QString& text, bool verbatim, const VariableMap& variables,
                              const UserFunctions* userFunctions, DivisionMode division,
                              std::optional<SourceLanguage> language) {
  const std::optional<QString> format = node.metadata ? node.metadata->value(sourcemeta::format) : std::nullopt;
  const QString end = language && node.metadata ? node.metadata->value(sourcemeta::end, QStringLiteral("\n"))
                                                : QStringLiteral("\n");
  if (language && format) {
    QList<Value> values;
    // Arguments are stored one per line and evaluated in that order, so "a" and "b + 1" on two
    // lines fill the format's first and second value.
    const QString args = node.metadata->value(sourcemeta::args, QString());
    for (const QString& arg : args.split(u'\n', Qt::SkipEmptyParts))
      values.append(evaluateExpression(arg.trimmed(), variables, userFunctions, division));
    return {formatSourceOutput(*format, values, *language), end};
  }
  if (verbatim) return {text, end};
  const Value v = evaluateExpression(text, variables, userFunctions, division);
  // A missing value prints as empty text but still ends the line.
  if (v.isNull()) return {QString(), end};
  return {language ? sourceValueText(v, *language) : valueText(v), end};
}

Value convertToDeclaredType(const Value& value, const QString& type) {
  const QString t = type.trimmed().toLower();
  if (t.isEmpty()) return value;
  if (isFloatingType(t)) {
    if (value.isInt()) return Value::real(static_cast<double>(value.asInt()));
    return value;
  }
  static const QStringList integerTypes = {"int", "long", "short", "long long", "unsigned", "unsigned int",
                                           "integer", "longint", "int64", "smallint", "byte", "word", "size_t",
                                           "long int", "unsigned long"};
  if (integerTypes.contains(t) && value.isReal() && std::isfinite(value.asReal()))
    return Value::integer(qv::realToInt64Saturating(std::trunc(value.asReal())));
  return value;
}

// Works on locals in place, so the caller sees the variables as the body left them. The node table
// points into flow.nodes, so the flow must stay unchanged during the call.
Value runFunctionFlow(const FunctionFlow& flow, VariableMap& locals, const UserFunctions* userFunctions,
                      DivisionMode division) {
  QHash<NodeId, const FlowNode*> nodes;
  QHash<NodeId, QList<Edge>> outs;
  const FlowNode* start = nullptr;
  for (const FlowNode& n : flow.nodes) {
    nodes.insert(n.id, &n);
    if (!start && n.isStart()) start = &n;
  }
  // Edges keep their document order for each node, and the first one is the way on for nodes that
  // do not branch.
  for (const Edge& e : flow.edges) outs[e.from].append(e);
  // Looked up only when the body ends, so it gives the last value assigned; a flow without a
  // result variable, or one never set, gives none.
  auto result = [&]() -> Value {
    if (flow.resultVariable.isEmpty()) return Value();
    const Value* v = locals.find(flow.resultVariable);
    return v ? *v : Value();
  };
  if (!start) return result();

  // Declared types and visit counts belong to this one call, so a recursive call starts with its
  // own and does not use up the outer call's visits.
  QHash<QString, QString> declaredTypes;  // of the function's own variables
  flow::StatementContext ctx{locals, userFunctions, division, &declaredTypes};
  FunctionOutputScope* scope = FunctionOutputScope::current();
  QHash<NodeId, int> visits;
  const FlowNode* node = start;
  while (node) {
    // Counted on entry: the 2000th visit still runs and the 2001st raises the error.
    if (++visits[node->id] > kVisitLimit)
      throw EvalError(QStringLiteral("Loop terdeteksi di dalam fungsi (limit exceeded)"));
    // Tested ahead of the node's own work, so nothing of a node that carries a warning is
    // executed.
    if (node->metadata && node->metadata->contains(sourcemeta::warning)) {
      throw EvalError(QStringLiteral("\"%1\" di dalam fungsi tidak dapat dijalankan: %2")
                          .arg(shownText(*node), node->metadata->value(sourcemeta::warning, QString())));
    }
    const QList<Edge> out = outs.value(node->id);
    // The node to go on at; 0 with hasNext false where the body ends.
    bool hasNext = !out.isEmpty();
    // hasNext tells whether there is a successor, because the 0 stored here is not tested as an
    // end mark.
    NodeId next = hasNext ? out.first().to : 0;
    const QString payload = node->payload.value_or(QString()).trimmed();
    switch (node->shape) {
      case FlowNodeShape::rectangle:
        if (isReturnNode(*node)) {
          const QString text = returnText(*node);
          // An empty return gives no value at all; the result variable is not consulted here.
          return text.isEmpty() ? Value() : evaluateExpression(text, locals, userFunctions, division);
        }
        flow::executeProcessNode(*node, ctx);
        break;
      case FlowNodeShape::hexagon: {
        const QString text = payload.isEmpty() ? node->title.trimmed() : payload;
        for (const QString& s : flow::preparationStatements(text, division)) flow::executeStatement(s, ctx);
        break;
      }
      case FlowNodeShape::diamond: {
        const QString text = (node->payload ? *node->payload : node->title).trimmed();
        const Edge* edge = nullptr;
        // Switch-like edges are matched against the value of the text, others against its truth.
        // When no edge fits, the body ends as if it had run off the chart.
        if (flow::isSwitchLike(out, text)) {
          edge = flow::pickEdgeForSwitch(out, evaluateExpression(text, locals, userFunctions, division));
        } else {
          edge = flow::pickEdgeForBool(out, evaluateCondition(text, locals, userFunctions, division));
        }
        hasNext = edge != nullptr;
        next = edge ? edge->to : 0;
        break;
      }
      case FlowNodeShape::parallelogram: {
        if (effectiveIoMode(*node).value_or(QString()) == u"input")
          throw EvalError(QStringLiteral("Input di dalam fungsi belum didukung"));
        const QString text = (node->payload ? *node->payload : node->title).trimmed();
        const std::optional<SourceLanguage> language = scope ? scope->language : std::nullopt;
        // Evaluated even without a scope, so its errors still surface. Functions called by the
        // expression write to the scope first, ahead of this node's piece.
        FunctionOutput piece = outputNodeText(*node, text, isVerbatimOutputText(text), locals, userFunctions,
                                              division, language);
        if (scope) {
          // What functions print counts against the run's memory bound.
          printedInScope += piece.text.size() + piece.end.size();
          // The count is raised and checked before the piece is written: "Hi" with a newline end
          // adds 3.
          checkRunTextLength(printedInScope);
          scope->write(std::move(piece));
        }
        break;
      }
      case FlowNodeShape::rounded:
      case FlowNodeShape::circle:
        // Other terminals and connectors do nothing and simply pass control to their first edge.
        if (node->isStop()) return result();
        break;
    }
    // The visit limit alone would not bound memory: a loop that doubles a string makes it over a
    // thousand times longer in ten rounds. So the size of the variables is checked after each
    // node.
    checkRunTextLength(textSize(locals));
    if (!hasNext) break;
    // An edge to an id that is not in the flow gives a null node, which ends the body like a
    // missing edge.
    node = nodes.value(next, nullptr);
  }
  return result();
}

UserFunctions userFunctionsFromNodes(const QList<FlowNode>& nodes) {
  UserFunctions out;
  for (const FlowNode& n : nodes) {
    if (!n.metadata) continue;
    const std::optional<QString> name = n.metadata->value(QStringLiteral("function"));
    if (!name || name->isEmpty()) continue;
    UserFunction fn;
    // "a, b" gives two parameters. Blank text is kept from the split, which would otherwise give
    // one parameter with an empty name.
    const QString params = n.metadata->value(QStringLiteral("params"), QString());
    if (!params.trimmed().isEmpty())
      for (const QString& p : params.split(u',')) fn.params << p.trimmed();
    // Empty entries are kept, so the position of a type still matches the position of its
    // parameter: "int,,real" has three entries.
    if (const auto types = n.metadata->value(QStringLiteral("paramTypes")))
      for (const QString& t : types->split(u',')) fn.paramTypes << t.trimmed();
    fn.returnType = n.metadata->value(QStringLiteral("returns"), QString());
    const QString body = n.metadata->value(QStringLiteral("body"), QString());
    fn.body = body.split(u'\n', Qt::SkipEmptyParts);
    if (const auto text = n.metadata->value(QStringLiteral("flow"))) {
      // A flow that does not read leaves the function to its lines.
      try {
        const Json j = qv::parseJson(*text);
        // The flow is attached only after all its nodes and edges were read, so an error halfway
        // does not leave a partial chart on the function.
        auto flow = std::make_shared<FunctionFlow>();
        for (const Json& node : j.at("nodes")) flow->nodes.append(FlowNode::fromJson(node));
        for (const Json& edge : j.at("edges")) flow->edges.append(Edge::fromJson(edge));
        fn.flow = flow;
      } catch (const std::exception&) {
      }
    }
    out.insert(*name, fn);
  }
  return out;
}

// A char from an empty answer is empty text, not an error. Strings lose only one final newline and
// keep their other spaces; a number read as 3.7 for an int becomes 3.
Value inputValueForType(const QString& answer, const QString& type) {
  const QString t = type.trimmed();
  const QString lower = t.toLower();
  if (lower == u"char") return Value::text(answer.trimmed().left(1));
  if (lower == u"string" || lower == u"std::string" || lower == u"str")
    return Value::text(answer.endsWith(u'\n') ? answer.chopped(1) : answer);
  return convertToDeclaredType(parseFlowInputScalar(answer), t);
}

std::optional<QString> unsupportedNodeError(const FlowNode& node) {
  if (!node.metadata) return std::nullopt;
  const std::optional<QString> warning = node.metadata->value(sourcemeta::warning);
  if (!warning) return std::nullopt;
  // The id goes in first and the two texts in one call, so a "%3" inside the node's text is not
  // taken for a place marker.
  return QStringLiteral("Node %1 \"%2\" tidak dapat dijalankan: %3").arg(node.id).arg(shownText(node), *warning);
}

QString nodeError(const FlowNode& node, const QString& message) {
  return QStringLiteral("Node %1 \"%2\": %3").arg(node.id).arg(shownText(node), message);
}

// Stricter than inputValueForType(): an empty character or a text that is no number raises
// EvalError. The dialect decides details such as leading spaces.
Value sourceInputValue(const QString& answer, const QString& typeIn, SourceDialect dialect) {
  const QString type = typeIn.simplified().toLower();
  const QString line = answer.endsWith(u'\n') ? answer.chopped(1) : answer;
  if (type.isEmpty()) return parseFlowInputScalar(answer);
  if (type == u"char") {
    // For input " x", C gives the character x, while the other dialects take the space.
    const QString t = dialect == SourceDialect::c ? line.trimmed() : line;
    if (t.isEmpty()) throw EvalError(QStringLiteral("masukan kosong untuk sebuah karakter"));
    return convertToSourceType(Value::text(t.left(1)), type, dialect);
  }
  if (type == u"string" || type == u"std::string" || type == u"str" || type == u"shortstring" ||
      type == u"ansistring")
    return Value::text(line);
  // Follows Python's bool() on a string: any non-empty line is true, even "False" or "0".
  if (type == u"bool" && dialect == SourceDialect::python) return Value::boolean(!line.isEmpty());
  const Value number = readNumberText(line.trimmed());
  // Infinite and undefined numbers are refused together with text that is no number, so the
  // conversion below gets finite values only.
  if (number.isNull() || (number.isReal() && !std::isfinite(number.asReal())))
    throw EvalError(QStringLiteral("masukan \"%1\" bukan bilangan").arg(line.trimmed()));
  // An integer read from a fraction: C's scanf stops at the point; Python's
  // int() and Pascal's readln refuse it.
  const Value converted = convertToSourceType(number, type, dialect);
  if (number.isReal() && converted.isInt() && dialect != SourceDialect::c)
    throw EvalError(QStringLiteral("masukan \"%1\" bukan bilangan bulat").arg(line.trimmed()));
  return converted;
}
