#pragma once
// Runs the functions of converted source code when an expression calls them
// («faktorial(n)», «maks(a, b)»). A small line interpreter: if / else if /
// else with braces (also one-line forms and a brace on its own line),
// return, ++/--, compound and typed assignments, expressions. A call works on
// a copy of the caller's variables and yields only its return value (none
// when no return ran).
//
// At most 65 calls can be under way at once; the 66th nested call yields NaN.

#include <vector>

#include "services/execution/user_function.h"
#include "services/execution/value.h"

Value callUserFunction(const UserFunction& function, const std::vector<Value>& args,
                       const VariableMap& callerVariables, const UserFunctions* userFunctions,
                       DivisionMode division);

// The number of user-function calls under way on this thread (0 when idle).
int userCallDepth();

// Cuts the text between one-line braces («y = 1; z = 2») into its statements:
// at ";" outside quotes and nested braces.
QStringList splitBlockStatements(const QString& text);
