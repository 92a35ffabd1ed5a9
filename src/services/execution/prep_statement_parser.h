#pragma once
// Loose node texts into statements, and typed answers into values.
//
//   splitPreparationStatements("int a = 1, b = 2; i++") -> "int a = 1", "int b = 2", "i++"
//   stripDeclaredType("double r=2")                     -> {"r =2", true}
//   parseFlowInputScalar(" 42 ") -> 42, "'7'" -> 7, "Budi." -> "Budi", "Ya" -> true
//
// Pure functions; none of them fails.

#include <QString>
#include <QStringList>

#include "services/execution/user_function.h"
#include "services/execution/value.h"

// Cuts a node text at ";" and line breaks, then at top-level commas; a type
// declared at the start of a segment carries over to its later assignments.
QStringList splitPreparationStatements(const QString& text);

struct StrippedDeclaration {
  QString text;     // the statement without its type name
  bool isFloating;  // the removed type was a floating-point one
};
// "int x = 5" -> {"x = 5", false}; a text that is no typed declaration comes
// back trimmed with false.
StrippedDeclaration stripDeclaredType(const QString& statement);

// double, float, real, decimal in any letter case.
bool isFloatingType(const QString& typeName);

// A typed answer: a number, a yes/no word as a boolean, or the text itself.
Value parseFlowInputScalar(const QString& answer);
