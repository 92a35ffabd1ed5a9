#include "services/execution/flow_statements.h"

#include "services/execution/expression_evaluator.h"
#include "services/execution/prep_statement_parser.h"
#include "services/execution/statement_forms.h"

namespace flow {

namespace {

Value evaluate(const QString& text, const StatementContext& ctx) {
  return evaluateExpression(text, ctx.variables, ctx.userFunctions, ctx.division);
}

void executeSingle(const QString& trimmed, StatementContext& ctx) {
  const StrippedDeclaration decl = stripDeclaredType(trimmed);
  const QString& s = decl.text;
  if (const auto step = stmt::matchIncDec(s)) {
    ctx.variables.set(step->name,
                      stmt::steppedValue(step->name, step->increment, ctx.variables, ctx.userFunctions, ctx.division));
    return;
  }
  if (const auto compound = stmt::matchCompound(s)) {
    ctx.variables.set(compound->name, evaluate(stmt::compoundExpression(*compound), ctx));
    return;
  }
  if (stmt::isPlainAssignment(s)) {
    const qsizetype eq = s.indexOf(u'=');
    const QString name = s.left(eq).trimmed();
    Value value = evaluate(s.mid(eq + 1).trimmed(), ctx);
    if (decl.isFloating && value.isInt()) value = Value::real(static_cast<double>(value.asInt()));
    // The left side exactly as written, «a[0]» included.
    if (!name.isEmpty()) ctx.variables.set(name, std::move(value));
    return;
  }
  evaluate(s, ctx);
}

}  // namespace

bool hasTopLevelComma(const QString& text) {
  int depth = 0;
  bool inQuote = false;
  QChar quote;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (inQuote) {
      if (c == u'\\') ++i;
      else if (c == quote) inQuote = false;
      continue;
    }
    if (c == u'"' || c == u'\'' || c == u'`') {
      inQuote = true;
      quote = c;
    } else if (c == u'(' || c == u'[' || c == u'{') {
      ++depth;
    } else if (c == u')' || c == u']' || c == u'}') {
      if (depth > 0) --depth;
    } else if (c == u',' && depth == 0) {
      return true;
    }
  }
  return false;
}

void executeStatement(const QString& statement, StatementContext& ctx) {
  const QString t = statement.trimmed();
  if (hasTopLevelComma(t)) {
    const QStringList pieces = splitPreparationStatements(t);
    // The splitter and the comma test count brackets differently («f(a)), b»):
    // when splitting changes nothing, the text runs as one statement.
    if (!(pieces.size() == 1 && pieces.first() == t)) {
      for (const QString& piece : pieces) {
        if (piece == t) executeSingle(piece, ctx);
        else executeStatement(piece, ctx);
      }
      return;
    }
  }
  executeSingle(t, ctx);
}

void executeProcessNode(const FlowNode& node, StatementContext& ctx) {
  const QString title = node.title.trimmed();
  const QString payload = node.payload.value_or(QString()).trimmed();
  if (payload.isEmpty()) {
    // A title holding several statements («a = 1; b = 2») runs them one by
    // one, as a payload would.
    for (const QString& s : splitPreparationStatements(title)) executeStatement(s, ctx);
    return;
  }
  const QStringList statements = splitPreparationStatements(payload);
  if (statements.size() >= 2) {
    for (const QString& s : statements) executeStatement(s, ctx);
  } else if (payload.contains(u'=') || stmt::matchIncDec(payload)) {
    // «i++» under a title such as «Naikkan» is a statement, not a value to
    // store under the title.
    executeStatement(payload, ctx);
  } else if (!title.isEmpty() && isSimpleIdentifier(title)) {
    ctx.variables.set(title, evaluate(payload, ctx));
  } else {
    executeStatement(payload, ctx);
  }
}

}  // namespace flow
