#include "services/editing/editor_intel.h"

#include "services/intel/source_analysis.h"

EditorIntel EditorIntel::standard() {
  EditorIntel intel;
  intel.diagnostics.diagnose = [](const QString& language, const QString& text, const QSet<QString>&,
                                  const QSet<QString>&) {
    return diagnosticsFor(language, text).value_or(QList<DartDiagnostic>{});
  };
  intel.diagnostics.index = [](const QString& language, const QString& text) {
    return std::shared_ptr<const CodeSymbolIndex>(symbolIndexFor(language, text));
  };
  return intel;
}
