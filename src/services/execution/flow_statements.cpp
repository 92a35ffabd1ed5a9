/*
 * Runs the text of process and preparation nodes against the variables of a StatementContext.
 * Chart statements are first turned into a plan that depends on the text alone, then the plan is
 * executed, so a loop does not match the same text against the statement forms at every visit.
 * Statements of a converted program skip the plans and go to the source-language executor. Process
 * nodes add a layer on top: planProcessNode() chooses between payload and title, and
 * executeProcessPlan() runs what it chose.
 */
#include "services/execution/flow_statements.h"

#include "services/core/text_scan.h"
#include "services/execution/condition_evaluator.h"
#include "services/execution/expression_evaluator.h"
#include "services/execution/function_flow.h"
#include "services/execution/prep_statement_parser.h"
#include "services/execution/source_expression.h"
#include "services/execution/statement_forms.h"

#include <QHash>
#include <memory>
#include <optional>
#include <vector>

namespace flow {

namespace {

// The single route from chart text to a value, so each expression here sees the same variables,
// functions and division rule.
Value evaluate(const QString& text, const StatementContext& ctx) {
  return evaluateExpression(text, ctx.variables, ctx.userFunctions, ctx.division);
}

// One statement without top-level commas, decided once: its form, the name it
// stores under and the expression it evaluates.
struct SinglePlan {
  // The kind decides which other fields count: expression is unused for incDec, increment is read
  // only there, and isFloating only for assign.
  enum class Kind { incDec, compound, assign, assignCondition, expression };
  Kind kind = Kind::expression;
  QString name;
  QString expression;
  bool increment = false;
  bool isFloating = false;
};

// The forms are tried in a fixed order and the first match wins, so moving a test can change the
// meaning of a text that fits two forms. Text that fits none is kept as an expression. A declared
// type is stripped beforehand, and only whether it was floating is remembered.
SinglePlan planSingle(const QString& trimmed) {
  const StrippedDeclaration decl = stripDeclaredType(trimmed);
  const QString& s = decl.text;
  SinglePlan plan;
  plan.isFloating = decl.isFloating;
  if (const auto truth = stmt::matchConditionAssignment(s)) {
    plan.kind = SinglePlan::Kind::assignCondition;
    plan.name = truth->name;
    plan.expression = truth->condition;
  } else if (const auto floorDiv = stmt::matchFloorDivAssignment(s)) {
    plan.kind = SinglePlan::Kind::compound;
    plan.name = floorDiv->name;
    plan.expression = stmt::floorDivExpression(*floorDiv);
  } else if (const auto step = stmt::matchIncDec(s)) {
    plan.kind = SinglePlan::Kind::incDec;
    plan.name = step->name;
    plan.increment = step->increment;
  } else if (const auto compound = stmt::matchCompound(s)) {
    plan.kind = SinglePlan::Kind::compound;
    plan.name = compound->name;
    plan.expression = stmt::compoundExpression(*compound);
  } else if (stmt::isPlainAssignment(s)) {
    // The split is at the first "=", so everything after it, further "=" signs included, belongs
    // to the expression.
    const qsizetype eq = s.indexOf(u'=');
    plan.kind = SinglePlan::Kind::assign;
    plan.name = s.left(eq).trimmed();
    plan.expression = s.mid(eq + 1).trimmed();
  } else {
    plan.expression = s;
  }
  return plan;
}

// A value stored under a name the converted program declared with a type.
Value typed(const QString& name, Value value, const StatementContext& ctx) {
  // Without a type table, or for a name not in it, the value passes unchanged. With "int" recorded
  // for x, storing 7.9 keeps 7.
  if (!ctx.declaredTypes) return value;
  const auto it = ctx.declaredTypes->constFind(name);
  return it == ctx.declaredTypes->constEnd() ? value : convertToDeclaredType(value, *it);
}

// Compound and plain assignments pass through typed() before they are stored; steps and truth
// values are stored as they come.
void executeSingle(const SinglePlan& plan, StatementContext& ctx) {
  switch (plan.kind) {
    case SinglePlan::Kind::incDec:
      ctx.variables.set(plan.name,
                        stmt::steppedValue(plan.name, plan.increment, ctx.variables, ctx.userFunctions, ctx.division));
      return;
    case SinglePlan::Kind::compound:
      ctx.variables.set(plan.name, typed(plan.name, evaluate(plan.expression, ctx), ctx));
      return;
    case SinglePlan::Kind::assign: {
      Value value = evaluate(plan.expression, ctx);
      // The declaration in the statement itself acts first: an integer 3 assigned under a floating
      // type becomes 3.0 before the type table is consulted.
      if (plan.isFloating && value.isInt()) value = Value::real(static_cast<double>(value.asInt()));
      // The left side exactly as written, «a[0]» included.
      if (!plan.name.isEmpty()) ctx.variables.set(plan.name, typed(plan.name, std::move(value), ctx));
      return;
    }
    case SinglePlan::Kind::assignCondition:
      ctx.variables.set(plan.name, Value::boolean(evaluateCondition(plan.expression, ctx.variables,
                                                                    ctx.userFunctions, ctx.division)));
      return;
    case SinglePlan::Kind::expression:
      // The value is dropped; evaluation still matters because it can raise an error or call a
      // user function.
      evaluate(plan.expression, ctx);
      return;
  }
}

// A statement text: either one statement, or pieces run one by one (a piece
// that is the whole text again runs as one statement).
struct StatementPlan {
  // A piece without a plan goes back through executeStatement() as text and gets its own plan
  // there. A piece equal to the whole text must carry its plan, or it would be split into itself
  // again and again.
  struct Piece {
    QString text;
    std::optional<SinglePlan> single;  // set when the piece runs as one statement
  };
  std::optional<SinglePlan> single;
  std::vector<Piece> pieces;
};

// Sets either single or pieces, not both. Both the comma test and the splitter work on the trimmed
// text, so the comparison of a piece with the whole is exact.
StatementPlan planStatement(const QString& statement) {
  const QString t = statement.trimmed();
  StatementPlan plan;
  if (hasTopLevelComma(t)) {
    const QStringList pieces = splitPreparationStatements(t);
    // The splitter and the comma test count brackets differently («f(a)), b»):
    // when splitting changes nothing, the text runs as one statement.
    if (!(pieces.size() == 1 && pieces.first() == t)) {
      for (const QString& piece : pieces)
        plan.pieces.push_back({piece, piece == t ? std::optional<SinglePlan>(planSingle(piece)) : std::nullopt});
      return plan;
    }
  }
  plan.single = planSingle(t);
  return plan;
}

// Together these bound the cache's keys to 4096 texts of at most 2048 characters each, per thread;
// longer texts are planned afresh at each call.
constexpr qsizetype kCachedTextLimit = 2048;
constexpr qsizetype kCacheCapacity = 4096;

std::shared_ptr<const StatementPlan> statementPlan(const QString& statement) {
  if (statement.size() > kCachedTextLimit) return std::make_shared<const StatementPlan>(planStatement(statement));
  // One cache per thread, so no lock is needed. Sharing plans between runs is possible because a
  // plan holds no variable values, types or division rule.
  thread_local QHash<QString, std::shared_ptr<const StatementPlan>> cache;
  if (const auto it = cache.constFind(statement); it != cache.constEnd()) return *it;
  auto plan = std::make_shared<const StatementPlan>(planStatement(statement));
  // A full cache is emptied in one go. Callers hold a shared_ptr, so a plan whose pieces are still
  // being run survives when a nested statement triggers this.
  if (cache.size() >= kCacheCapacity) cache.clear();
  cache.insert(statement, plan);
  return plan;
}

}  // namespace

bool hasTopLevelComma(const QString& text) { return qv::findTopLevel(text, u',') >= 0; }

void executeStatement(const QString& statement, StatementContext& ctx) {
  // A source dialect is tested first because its commas and assignments follow the language's own
  // rules, not the chart's.
  if (sourceDialectOf(ctx.division)) {
    executeSourceStatement(statement, ctx.variables, ctx.userFunctions, ctx.division, ctx.declaredTypes);
    return;
  }
  const auto plan = statementPlan(statement);
  if (plan->single) {
    executeSingle(*plan->single, ctx);
    return;
  }
  // Pieces run from left to right on the same variables, so in "a = 1, b = a + 1" the second piece
  // sees a as 1 and stores 2 in b.
  for (const StatementPlan::Piece& piece : plan->pieces) {
    if (piece.single) executeSingle(*piece.single, ctx);
    else executeStatement(piece.text, ctx);
  }
}

QStringList preparationStatements(const QString& text, DivisionMode division) {
  return sourceDialectOf(division) ? splitSourceStatements(text) : splitPreparationStatements(text);
}

// Reads only the node and the division rule, so the plan can be kept and run at every visit. Any
// plan with storeUnder set has exactly one statement.
ProcessPlan planProcessNode(const FlowNode& node, DivisionMode division) {
  const QString title = node.title.trimmed();
  const QString payload = node.payload.value_or(QString()).trimmed();
  ProcessPlan plan;
  if (sourceDialectOf(division)) {
    // The title stands in for an empty payload, and storeUnder stays unset: a converted node never
    // stores under its title.
    plan.statements = splitSourceStatements(payload.isEmpty() ? title : payload);
    return plan;
  }
  if (payload.isEmpty()) {
    // A title holding several statements («a = 1; b = 2») runs them one by
    // one, as a payload would.
    plan.statements = splitPreparationStatements(title);
    return plan;
  }
  const QStringList statements = splitPreparationStatements(payload);
  if (statements.size() >= 2) {
    plan.statements = statements;
  } else if (payload.contains(u'=') || stmt::matchIncDec(payload)) {
    // «i++» under a title such as «Naikkan» is a statement, not a value to
    // store under the title.
    plan.statements = {payload};
  } else if (!title.isEmpty() && isSimpleIdentifier(title)) {
    // Title "luas" with payload "p * l" arrives here: with p = 3 and l = 4 the plan later stores
    // 12 under luas.
    plan.storeUnder = title;
    plan.statements = {payload};
  } else {
    plan.statements = {payload};
  }
  return plan;
}

void executeProcessPlan(const ProcessPlan& plan, StatementContext& ctx) {
  // first() needs a non-empty list, which planProcessNode() ensures whenever it sets storeUnder.
  // The text is evaluated directly as an expression and is not planned as a statement.
  if (plan.storeUnder) {
    ctx.variables.set(*plan.storeUnder, evaluate(plan.statements.first(), ctx));
    return;
  }
  for (const QString& s : plan.statements) executeStatement(s, ctx);
}

void executeProcessNode(const FlowNode& node, StatementContext& ctx) {
  executeProcessPlan(planProcessNode(node, ctx.division), ctx);
}

}  // namespace flow
