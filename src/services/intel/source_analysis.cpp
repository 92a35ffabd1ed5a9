/*
 * Routes a language key to the matching analyser or symbol index, so callers need not know the
 * concrete classes. The three functions test the same keys separately, so a new language has to be
 * added to each of them. Keys are compared exactly, letter case included.
 */
#include "services/intel/source_analysis.h"

#include "services/intel/c_diagnostics.h"
#include "services/intel/dart_diagnostics.h"
#include "services/intel/dart_symbol_index.h"
#include "services/intel/pascal_diagnostics.h"
#include "services/intel/py_diagnostics.h"

namespace {
bool isC(const QString& key) { return key == QLatin1String("c") || key == QLatin1String("cpp"); }
}  // namespace

bool hasCodeIntelligence(const QString& key) {
  return isC(key) || key == QLatin1String("python") || key == QLatin1String("pascal") || key == QLatin1String("dart");
}

// An unserved key leaves the optional empty, which differs from a present list with no entries.
// The ranges are recorded against the same text that was analysed, because the findings' offsets
// refer to it.
std::optional<QList<DartDiagnostic>> diagnosticsFor(const QString& key, const QString& text) {
  std::optional<QList<DartDiagnostic>> list;
  if (isC(key)) list = CDiagnostics::analyze(text);
  else if (key == QLatin1String("python")) list = PyDiagnostics::analyze(text);
  else if (key == QLatin1String("pascal")) list = PascalDiagnostics::analyze(text);
  else if (key == QLatin1String("dart")) list = DartDiagnostics::analyze(text);
  // Fixes applied later check that their range still holds this text.
  if (list) recordRangeTexts(*list, text);
  return list;
}

// The caller owns the result.
std::unique_ptr<CodeSymbolIndex> symbolIndexFor(const QString& key, const QString& text) {
  if (isC(key)) return std::make_unique<CSymbolIndex>(CSymbolIndex::analyze(text));
  if (key == QLatin1String("python")) return std::make_unique<PySymbolIndex>(PySymbolIndex::analyze(text));
  if (key == QLatin1String("pascal")) return std::make_unique<PascalSymbolIndex>(PascalSymbolIndex::analyze(text));
  if (key == QLatin1String("dart")) return std::make_unique<DartSymbolIndex>(DartSymbolIndex::analyze(text));
  return nullptr;
}
