#pragma once
// Names a Pascal program uses without declaring them, with an Indonesian
// message and a suggested declared name. Reserved words, built-in routines
// and constants and type names are known in any letter case; a field after
// "." belongs to a record the check does not follow. In text order; every
// use of an undeclared name is reported.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "services/intel/dart_diagnostic.h"
#include "services/intel/pascal_symbol_index.h"

class PascalDiagnostics {
 public:
  static QList<DartDiagnostic> analyze(const QString& text);
  static std::optional<QString> suggest(const QStringList& candidates, const QString& name);
};
