#include "services/intel/source_analysis.h"

#include "services/intel/c_diagnostics.h"
#include "services/intel/pascal_diagnostics.h"
#include "services/intel/py_diagnostics.h"

namespace {
bool isC(const QString& key) { return key == QLatin1String("c") || key == QLatin1String("cpp"); }
}  // namespace

bool hasCodeIntelligence(const QString& key) {
  return isC(key) || key == QLatin1String("python") || key == QLatin1String("pascal");
}

std::optional<QList<DartDiagnostic>> diagnosticsFor(const QString& key, const QString& text) {
  if (isC(key)) return CDiagnostics::analyze(text);
  if (key == QLatin1String("python")) return PyDiagnostics::analyze(text);
  if (key == QLatin1String("pascal")) return PascalDiagnostics::analyze(text);
  return std::nullopt;
}

std::unique_ptr<CodeSymbolIndex> symbolIndexFor(const QString& key, const QString& text) {
  if (isC(key)) return std::make_unique<CSymbolIndex>(CSymbolIndex::analyze(text));
  if (key == QLatin1String("python")) return std::make_unique<PySymbolIndex>(PySymbolIndex::analyze(text));
  if (key == QLatin1String("pascal")) return std::make_unique<PascalSymbolIndex>(PascalSymbolIndex::analyze(text));
  return nullptr;
}
