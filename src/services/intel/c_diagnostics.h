#pragma once
// Beginner-mistake checks for C and C++ source text, with Indonesian
// teaching messages the localiser recognises word for word. Not a compiler:
// independent passes over the tokens and the symbol index —
//   brackets that do not pair, openers never closed, a forgotten ";",
//   literals of the wrong type in an initialiser, a return or a call argument,
//   unknown names (with a spelling suggestion), variables never used.
// Pure: any text in, diagnostics ordered by offset out; never throws.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "services/intel/c_symbol_index.h"
#include "services/intel/dart_diagnostic.h"

class CDiagnostics {
 public:
  static QList<DartDiagnostic> analyze(const QString& source);

  // The passes, in the order analyze runs them.
  static QList<DartDiagnostic> bracketBalance(const QList<CTok>& tokens);
  static QList<DartDiagnostic> missingSemicolons(const QList<CTok>& tokens);
  static QList<DartDiagnostic> literalTypeMismatches(const QList<CTok>& tokens);
  static QList<DartDiagnostic> functionReturnMismatches(const QList<CTok>& tokens);
  static QList<DartDiagnostic> callArgTypeMismatches(const QList<CTok>& tokens);
  static QList<DartDiagnostic> undefinedNames(const CSymbolIndex& index);
  static QList<DartDiagnostic> unusedVariables(const QString& source, const CSymbolIndex& index);

  // The candidate meant by a misspelt name: one equal ignoring case (the exact
  // one first), else the first one at the smallest edit distance below 3.
  static std::optional<QString> suggest(const QStringList& candidates, const QString& name);

  // The library names never reported as unknown, in suggestion order.
  static const QStringList& knownLibraryNames();
};
