#pragma once
// What the editor knows of the project's other files: the public
// declarations of each source (by the symbol index of its language), and for
// the text being edited, the files it imports or includes. Also the two
// small Dart helpers of the toolbar: function headers of other files, and
// import lines.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "services/intel/completion.h"

namespace projects {

using SymbolMap = QList<std::pair<QString, QList<ExternalSymbol>>>;
using FunctionMap = QList<std::pair<QString, QStringList>>;

// The Dart words never offered as a project symbol (59).
const QStringList& dartReservedWords();

// The public symbols of one file (names starting with "_" left out; Dart
// reserved words too). Pascal and other files give none.
QList<ExternalSymbol> scanFileSymbols(const QString& file, const QString& text);

// The symbols of the files `text` imports (Python import/from, Dart import
// line, C include of the file or of the header paired with a .c file).
QList<ExternalSymbol> externalSymbolsFor(const SymbolMap& symbols, const QString& text);

// Top-level function headers of a Dart text ("void greet(String name)").
QStringList extractFunctions(const QString& source);
// "util.dart: void greet(String name)" for each header of an imported file.
QStringList functionSuggestions(const FunctionMap& functions, const QString& buffer);
// The call a suggestion inserts ("greet();"); empty when none is found.
QString callForSuggestion(const QString& suggestion);
// The suggestion's title (the header) and subtitle (the file).
std::pair<QString, QString> splitSuggestion(const QString& suggestion);

// `buffer` with the import line of `file` after its last import line (or on
// top, followed by a blank line); unchanged when it is there already.
QString insertImport(const QString& buffer, const QString& file);

}  // namespace projects
