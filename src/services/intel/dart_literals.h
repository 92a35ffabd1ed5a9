#pragma once
// What the Dart checks can tell from a literal token alone.

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

#include "services/intel/dart_code_tokens.h"

// Starts and ends with the same quote character ('...' or "...").
bool dartIsQuoted(QStringView t);
// [0-9]+(\.[0-9]+)?: no sign, exponent or hexadecimal.
bool dartIsPlainNumber(QStringView t);
// "String", "bool", "int", "double", "List" for "[", "Map" for "{"; none otherwise.
std::optional<QString> dartLiteralType(QStringView t);
// A literal of type literal fits declared: the same type, int or double
// into num, int into double.
bool dartLiteralAssignable(QStringView declared, QStringView literal);
// Literal operand types that op accepts.
bool dartOpCompatible(QStringView op, QStringView left, QStringView right);
// The braces open..close hold a map: a ":" at depth 0 before any "?".
bool dartMapLiteralAt(const QList<DartTok>& tokens, int open, int close);
