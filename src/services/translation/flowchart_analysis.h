#pragma once
// The analysis of a Dart project that charts its main: the findings, and the
// three counts the project workspace shows in its diagnostics summary line
// ("Unresolved: ", "Errors: ", "Semantic: ").

#include <QList>
#include <QString>

enum class FlowDiagLevel { error, warning };

struct FlowDiagnostic {
  FlowDiagLevel level = FlowDiagLevel::error;
  QString message;
  QString filePath;
  int line = 0;
};

class FlowchartAnalysis {
 public:
  QList<FlowDiagnostic> diagnostics;  // in the order the analyser produced them

  // Error-level findings whose message contains "semantic" (lower case).
  int semanticErrors() const;
  // Error-level findings whose message does not contain "semantic".
  int syntaxErrors() const;
  // Findings of any level whose message starts with "Unresolved function".
  int unresolvedSymbols() const;
};
