#pragma once
// Beginner-mistake checks for Dart source text, worded like the official
// analyser (plus three Indonesian teaching messages) so that the localiser
// recognises them. Not a type checker: independent passes over the code
// tokens (dart_code_tokens.h) and the Dart symbol index —
//   syntax errors of the front end, missing and unused imports, imported
//   project files that do not exist, unknown members of core types, literals
//   of the wrong type (assigned, returned, operands, call arguments), misuse
//   of nullable values, declarations and private fields never used, and
//   names that resolve to nothing (with a spelling suggestion).
// Pure and static: any text in, diagnostics ordered by offset out.
//
//   auto list = DartDiagnostics::analyze(source, projectFiles, otherFilesNames);
//   auto fixed = DartDiagnostics::applyFix(source, list.first());   // any language

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "services/intel/dart_code_tokens.h"
#include "services/intel/dart_diagnostic.h"

class DartSymbolIndex;

// One import line: its URI, its "as" prefix, and the whole line (with its
// line break when one follows).
struct DartImportLine {
  QString uri;
  std::optional<QString> prefix;
  int offset = 0;
  int length = 0;
};

// The lines that start with an import of a quoted URI, in file order.
QList<DartImportLine> dartParseImports(const QString& source);

class DartDiagnostics {
 public:
  // Texts longer than this are not checked (one info says so).
  static constexpr int kMaxSourceLength = 200000;

  static QList<DartDiagnostic> analyze(const QString& source, const QSet<QString>& projectFiles = {},
                                       const QSet<QString>& extraKnownNames = {});

  // Misuse of nullable values only, for the Dart runner's check before a run.
  static QList<DartDiagnostic> nullSafetyIssues(const QString& source);

  // The text with the diagnostic's quick fix applied; nullopt when it has
  // none or its range no longer holds what it was computed on. Serves the
  // diagnostics of every language.
  static std::optional<QString> applyFix(const QString& source, const DartDiagnostic& diagnostic);

  // The shared finish: same-severity neighbours that touch or overlap become
  // one diagnostic (the first one's wording, no fix); exact duplicates
  // (message and range) go.
  static QList<DartDiagnostic> mergeOverlapping(const QList<DartDiagnostic>& list);
  static QList<DartDiagnostic> dedupe(const QList<DartDiagnostic>& list);

  // The message of the info that replaces the checks of an over-long text.
  static QString tooLongMessage();

  // The passes, in the order analyze runs them.
  static QList<DartDiagnostic> syntaxErrors(const QString& source);
  static QList<DartDiagnostic> missingImports(const QList<DartTok>& tokens, const QString& source,
                                              const QSet<QString>& declared);
  static QList<DartDiagnostic> unusedImports(const QList<DartTok>& tokens, const QString& source);
  static QList<DartDiagnostic> missingProjectFiles(const QString& source, const QSet<QString>& projectFiles);
  static QList<DartDiagnostic> unknownMembers(const QList<DartTok>& tokens);
  static QList<DartDiagnostic> literalTypeMismatches(const QList<DartTok>& tokens);
  static QList<DartDiagnostic> functionReturnTypeMismatches(const QList<DartTok>& tokens);
  static QList<DartDiagnostic> binaryOpTypeMismatches(const QList<DartTok>& tokens);
  static QList<DartDiagnostic> callArgTypeMismatches(const QList<DartTok>& tokens);
  static QList<DartDiagnostic> nullSafety(const QList<DartTok>& tokens);
  static QList<DartDiagnostic> unusedDeclarations(const QString& source, const QList<DartTok>& tokens);
  static QList<DartDiagnostic> undefinedNames(const QString& source, const QStringList& declared,
                                              const DartSymbolIndex& index, const QSet<QString>& extraKnownNames);
  static QList<DartDiagnostic> unusedFields(const QString& source, const DartSymbolIndex& index);

  // Names the tokens declare (variables, functions, classes, enum values,
  // loop and catch variables), in order of first declaration.
  static QStringList declaredNames(const QList<DartTok>& tokens);
};
