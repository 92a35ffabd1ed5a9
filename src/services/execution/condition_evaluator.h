#pragma once
// The condition language of decisions and of if statements in user functions.
// It accepts the notations of several languages side by side: && and "and",
// || and "or", ! and "not", == and a single =, "mod" and "div", and always
// gives a boolean.
//
//   evaluateCondition("x mod 2 = 0", {x: 4})        -> true
//   evaluateCondition("nama == 'ANI '", {nama: ani}) -> true (texts trimmed, any case)
//   evaluateCondition("!a && b", ...)               -> not (a and b)
//
// An EvalError from evaluating a part reaches the caller.

#include <QString>
#include <QStringList>

#include "services/execution/user_function.h"
#include "services/execution/value.h"

bool evaluateCondition(const QString& text, const VariableMap& variables,
                       const UserFunctions* userFunctions = nullptr,
                       DivisionMode division = DivisionMode::cStyle);

namespace cond {
// The steps of evaluateCondition, exposed for the user-function interpreter
// and for tests.
QString pascalOpsToSymbols(const QString& text);
bool balancedParens(const QString& text);
QStringList splitTopLevelBool(const QString& text, const QStringList& operators);
QString stripWsOutsideQuotes(const QString& text);
}  // namespace cond
