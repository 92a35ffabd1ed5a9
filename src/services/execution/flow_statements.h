#pragma once
// Statements of process and preparation nodes: "x = 5", "int a = 1, b = 2",
// "i++", "s += 1", or an expression run for nothing.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/flow_node.h"
#include "services/execution/user_function.h"
#include "services/execution/value.h"

namespace flow {

struct StatementContext {
  VariableMap& variables;
  const UserFunctions* userFunctions;
  DivisionMode division;
  // Declared types of variables of a converted program ("int", "real"):
  // a value stored under such a name takes the type, as the program's would;
  // the program's declarations add theirs as they run.
  QHash<QString, QString>* declaredTypes = nullptr;
};

// Runs one statement. A text with a top-level comma runs piece by piece; a
// text whose splitting gives back a single piece runs as one statement, so no
// text can make this recurse without end.
void executeStatement(const QString& statement, StatementContext& ctx);

// The payload (or title) of a process node: several statements run one by
// one; a single expression under a plain-name title («luas», «p * l») is
// stored under that title.
void executeProcessNode(const FlowNode& node, StatementContext& ctx);

// executeProcessNode in two halves, so a run reads a node's texts once and
// runs them at every visit. A converted program's node (a division rule of
// its language) holds statements only.
struct ProcessPlan {
  QStringList statements;
  std::optional<QString> storeUnder;  // the one expression's value goes under this title
};
ProcessPlan planProcessNode(const FlowNode& node, DivisionMode division = DivisionMode::cStyle);

// The statements of a preparation node's text: cut as the chart language
// cuts them, or, for a converted program, at ";" and line breaks only (its
// commas belong to its declarations and assignments).
QStringList preparationStatements(const QString& text, DivisionMode division);
void executeProcessPlan(const ProcessPlan& plan, StatementContext& ctx);

// The first comma outside quotes at bracket depth 0 (depth never below 0).
bool hasTopLevelComma(const QString& text);

}  // namespace flow
