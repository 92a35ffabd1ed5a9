/*
 * Fills the slots of EditorIntel with small lambdas over the analysis engines. Dart diagnostics go
 * through DartDiagnostics with the project's files and external names, while other languages share
 * one path that takes only the text. The lambdas capture nothing, so copies of the returned struct
 * share no state through them.
 */
#include "services/editing/editor_intel.h"

#include "services/intel/dart_diagnostics.h"
#include "services/intel/dart_editing.h"
#include "services/intel/source_analysis.h"

EditorIntel EditorIntel::standard() {
  EditorIntel intel;
  intel.diagnostics.diagnose = [](const QString& language, const QString& text, const QSet<QString>& projectFiles,
                                  const QSet<QString>& externalNames) {
    if (language == u"dart") {
      // Dart also checks imports of project files and names other files declare.
      QList<DartDiagnostic> list = DartDiagnostics::analyze(text, projectFiles, externalNames);
      recordRangeTexts(list, text);
      return list;
    }
    // No result from diagnosticsFor becomes an empty list, so a caller cannot tell it from a text
    // without findings.
    return diagnosticsFor(language, text).value_or(QList<DartDiagnostic>{});
  };
  intel.diagnostics.index = [](const QString& language, const QString& text) {
    return std::shared_ptr<const CodeSymbolIndex>(symbolIndexFor(language, text));
  };
  intel.complete = [](const CompletionContext& context) { return AutocompleteService().complete(context); };
  intel.addMissingImports = [](const QString& source, const QStringList& uris) {
    return AutocompleteService().addMissingImports(source, uris);
  };
  // The fixes of every language's diagnostics are applied by one function.
  intel.applyFix = [](const QString& source, const DartDiagnostic& d) { return DartDiagnostics::applyFix(source, d); };
  intel.explain = [](const QString& message, const std::optional<QString>& fixKind, const QString& languageCode) {
    return friendlyExplainDiagnostic(message, fixKind, languageCode);
  };
  // The leading :: is required: inside this member function the plain name would find the
  // std::function member, not the free function.
  intel.convertPrintToWriteln = [](const QString& source) { return ::convertPrintToWriteln(source); };
  intel.organizeImports = [](const QString& source) { return ::organizeImports(source); };
  return intel;
}
