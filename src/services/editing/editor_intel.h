#pragma once
// What the code editor asks of code intelligence, as replaceable functions:
// diagnostics and symbol indexes, completion, quick fixes, the beginner's
// explanation of a diagnostic and the Dart refactorings. An empty function
// means the engine is not there: what needs it stays out of sight (no popup,
// no fix entries, no explanation line). Tests pass fakes.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "services/editing/diagnostics_scheduler.h"
#include "services/intel/completion.h"
#include "services/intel/dart_diagnostic.h"

struct EditorIntel {
  DiagnosticsSource diagnostics;
  std::function<CompletionResult(const CompletionContext&)> complete;
  std::function<QString(const QString& source, const QStringList& uris)> addMissingImports;
  // The source with the diagnostic's fix applied, or nothing.
  std::function<std::optional<QString>(const QString& source, const DartDiagnostic&)> applyFix;
  // A short explanation of a diagnostic for beginners, in "en" or Indonesian.
  std::function<QString(const QString& message, const std::optional<QString>& fixKind, const QString& languageCode)>
      explain;
  std::function<QString(const QString& source)> convertPrintToWriteln;
  std::function<QString(const QString& source)> organizeImports;

  // The engines the application has.
  static EditorIntel standard();
};
