#pragma once
// Statement forms that a run's process nodes and the bodies of user functions
// share: increment and decrement, compound assignment, plain assignment.

#include <QChar>
#include <QString>
#include <optional>

#include "services/execution/user_function.h"
#include "services/execution/value.h"

namespace stmt {

// "i++", "--i" (spaces allowed between name and operator).
struct IncDec {
  QString name;
  bool increment;
};
std::optional<IncDec> matchIncDec(const QString& statement);

// "x += 2", "x %= y + 1": name, the operator's first character, the right side.
struct Compound {
  QString name;
  QChar op;
  QString right;
};
std::optional<Compound> matchCompound(const QString& statement);
// The expression a compound assignment stores: "(x) * (y + 1)".
QString compoundExpression(const Compound& c);

// "ok = a >= b", "x = a > 0 && b > 0", "flag = true": an assignment whose
// right side is a comparison, a logical combination or a truth word, which
// stores the truth value of that condition.
struct ConditionAssignment {
  QString name;
  QString condition;
};
std::optional<ConditionAssignment> matchConditionAssignment(const QString& statement);

// "x //= 2" (Python's floor division): name and right side.
std::optional<Compound> matchFloorDivAssignment(const QString& statement);
QString floorDivExpression(const Compound& c);

// Contains "=" but none of "==", "!=", "<=", ">=", "=>".
bool isPlainAssignment(const QString& statement);

// The value "name++" / "name--" stores: the name's value as an expression,
// else its text read as a number, else 0; plus or minus one.
Value steppedValue(const QString& name, bool increment, const VariableMap& variables,
                   const UserFunctions* userFunctions, DivisionMode division);

}  // namespace stmt
