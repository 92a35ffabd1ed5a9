#pragma once
// Offsets of a source text as 1-based lines and columns (UTF-16 units), for
// the code-intelligence subcommands.

#include <QString>
#include <optional>

namespace qrv {

struct LineColumn {
  int line = 1;
  int column = 1;
};

LineColumn lineColumnAt(const QString& text, int offset);
// "LINE:COL" (1-based) as an offset; nullopt when malformed or outside the text.
std::optional<int> offsetOfLineColumn(const QString& text, const QString& lineColumn);
// The caret from --caret N or --at LINE:COL (removed from args); prints the
// problem and returns nullopt when neither is usable.
std::optional<int> takeCaret(QStringList& args, const QString& text);
// --lang taken from args; prints the problem when missing or unknown.
std::optional<QString> takeLanguage(QStringList& args);

}  // namespace qrv
