#pragma once
// Prompts for the interactive console: before a run, the program's source is
// scanned for the places where it reads a line, and the prompt shown there is
// guessed from the text around it. One extractor per language family; plain
// text and regular expressions, no parsing. A read whose prompt cannot be
// found gets the numbered fallback "Input N".

#include <QString>
#include <QStringList>

namespace projects {

// Dart: the last literal printed before each stdin.readLineSync (one entry per line).
QStringList extractDartPrompts(const QString& source);
// Python: the literal first argument of each input(...).
QStringList extractPythonPrompts(const QString& source);
// C and C++: the words of each scanf format (whole conversions removed), then
// one entry per cin >> statement.
QStringList extractCPrompts(const QString& source);
// Pascal: the single literal written just before each readln(.
QStringList extractPascalPrompts(const QString& source);

// The label beside the input field for an already resolved prompt: "" when
// the console's last non-debug line already ends with it (the program
// printed it), else the prompt itself.
QString labelForPrompt(const QString& prompt, const QStringList& consoleLines);

// A console line that begins with "DBG:".
bool isDebugLine(const QString& line);

// Lines of a submitted input text: CR LF and CR become LF, then split at LF.
QStringList splitStdinLines(const QString& text);

}  // namespace projects
