#pragma once
// Beginner-mistake checks for Python source text, with Indonesian teaching
// messages the localiser recognises word for word. Heuristics on literal
// tokens and on the symbol index; the program is never run:
//   brackets that do not pair, a literal that does not fit a type annotation,
//   int()/float() of a text that cannot convert, arithmetic on literals of
//   unfit types, a returned literal against the return annotation, a literal
//   argument against a parameter's type hint, a block header without ":",
//   names never defined, assigned values never read.
// Pure: any text in, diagnostics ordered by offset out.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "services/intel/dart_diagnostic.h"
#include "services/intel/py_symbol_index.h"

class PyDiagnostics {
 public:
  static QList<DartDiagnostic> analyze(const QString& text);

  // The passes, in the order analyze runs them. The token passes take the
  // tokens' pySKinds (and the bracket partners found from them) to find
  // their candidates without reading every token; the shorter forms work
  // them out first.
  using Kinds = std::vector<std::uint8_t>;
  static QList<DartDiagnostic> typeHintMismatches(const QList<PySTok>& tokens);
  static QList<DartDiagnostic> typeHintMismatches(const QList<PySTok>& tokens, const Kinds& kinds);
  static QList<DartDiagnostic> conversionWarnings(const QList<PySTok>& tokens);
  static QList<DartDiagnostic> conversionWarnings(const QList<PySTok>& tokens, const Kinds& kinds);
  static QList<DartDiagnostic> opTypeMismatches(const QList<PySTok>& tokens);
  static QList<DartDiagnostic> opTypeMismatches(const QList<PySTok>& tokens, const Kinds& kinds);
  // lineIndents: pySIndents of the text.
  static QList<DartDiagnostic> returnTypeMismatches(const QList<PySTok>& tokens, const std::vector<int>& lineIndents);
  static QList<DartDiagnostic> returnTypeMismatches(const QList<PySTok>& tokens, const Kinds& kinds,
                                                    const PyKindPartners& partners, const std::vector<int>& lineIndents);
  static QList<DartDiagnostic> callArgTypeMismatches(const QList<PySTok>& tokens, const std::vector<int>& lineIndents);
  static QList<DartDiagnostic> callArgTypeMismatches(const QList<PySTok>& tokens, const Kinds& kinds,
                                                     const PyKindPartners& partners, const std::vector<int>& lineIndents);
  static QList<DartDiagnostic> blockHeaderColons(const PySymbolIndex& index);
  static QList<DartDiagnostic> undefinedNames(const QString& text, const PySymbolIndex& index);
  static QList<DartDiagnostic> unusedVariables(const QString& text, const PySymbolIndex& index);

  // "str", "bool", "int", "float", "list" ("[") or "dict" ("{"); none otherwise.
  static std::optional<QString> literalType(const QString& token);
  // Names brought in by import lines ("import os.path" gives "os").
  static QSet<QString> importedNames(const QString& text);
  static std::optional<QString> suggest(const QStringList& candidates, const QString& name);
};
