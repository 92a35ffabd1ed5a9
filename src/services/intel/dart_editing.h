#pragma once
// Text functions behind the code editor's Dart commands and quick fixes.
// Each returns its input itself when it finds nothing to do, so callers
// compare the result with what they passed.

#include <QString>
#include <QStringList>
#include <optional>

// The source importing every URI of uris: the leading directive block is
// rewritten sorted, one "import 'URI';" per line (lines with a prefix or
// show/hide keep their own form).
QString dartAddMissingImports(const QString& source, const QStringList& uris);

// The source without the whole line holding offset, with its line break.
QString dartRemoveLineAt(const QString& source, int offset);

// The source without the declaration starting on the line of offset: the
// lines from there through its closing "}" (or, for an arrow or abstract
// body, through its ";"); nullopt when no body follows the header.
std::optional<QString> dartRemoveDeclaration(const QString& source, int offset);

// print(...) calls become stdout.writeln(...), with the "dart:io" import.
QString convertPrintToWriteln(const QString& source);

// Import statements sorted ("dart:" first) and de-duplicated. Only the
// import statements move: comments, export and part lines between them stay
// where they stood.
QString organizeImports(const QString& source);

// A short beginner explanation of a diagnostic, in Indonesian or, for
// languageCode "en", English.
QString friendlyExplainDiagnostic(const QString& message, const std::optional<QString>& fixKind,
                                  const QString& languageCode);
