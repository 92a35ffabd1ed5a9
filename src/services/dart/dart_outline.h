#pragma once
// Readable views of a parsed unit, for `qrv dart-parse` and the tests.

#include <QString>

#include "services/dart/dart_unit.h"

namespace dart {

// One line per declaration (members indented under their type), each with its
// 1-based line: "12  class Siswa extends Orang".
QString outlineText(const ParsedUnit& unit);

// "main.dart:5:12: error: Expected to find ';'." per diagnostic.
QString diagnosticsText(const ParsedUnit& unit, const QString& fileName);

// A compact S-expression of a subtree: names and literals as themselves,
// operators as (op left right), other nodes as (Kind flags children...).
QString dumpTree(const ParsedUnit& unit, const Node* node);

// Declaration kind word used by the outline ("class", "method", "getter", ...).
QString declarationKindWord(const Declaration* d);

}  // namespace dart
