#pragma once
// Caret navigation and the format command: jumping to an offset or a line,
// the caret's line and column, selecting the caret's line, the go-to-line
// dialog's texts and parsing, going to a definition, and formatting the text.

#include <QString>
#include <optional>

#include "services/editing/text_edit.h"

class CodeSymbolIndex;

namespace editor_texts {
inline constexpr int toastMs = 1800;
inline constexpr int formattedMs = 4000;
inline const QString goToLineTitle = QStringLiteral("Ke Baris");
inline const QString cancel = QStringLiteral("Batal");
inline const QString definitionNotFound = QStringLiteral("Definisi tidak ditemukan");
inline const QString formatLocked = QStringLiteral("Format dinonaktifkan pada tugas dengan area terkunci.");
inline const QString formatted = QStringLiteral("Diformat");
inline const QString formatFailed = QStringLiteral("Gagal format: ");
}  // namespace editor_texts

// The caret for a jump offset: nothing for an absent or negative offset or an
// empty text, else the offset clamped to the text.
std::optional<int> jumpOffset(const QString& text, std::optional<int> offset);
// Start of line n (1-based); lines at most 1 give 0, lines past the end the
// text's end. Nothing for an empty text.
std::optional<int> lineOffset(const QString& text, int line);

struct CursorPos {
  int line;
  int col;
  friend bool operator==(const CursorPos&, const CursorPos&) = default;
};
CursorPos cursorPos(const QString& text, TextSelection selection);

// The caret's line without its line break.
std::optional<TextSelection> selectCurrentLine(const QString& text, TextSelection selection);

// The go-to-line field's hint ("1-" and the line count) and its reading: a
// whole number, trimmed, or nothing (the dialog stays open).
QString goToLineHint(const QString& text);
std::optional<int> parseGoToLine(const QString& input);

// The declaration to jump to from `offset` (or the caret): the symbol there,
// else the declaration whose name holds it. Nothing shows "Definisi tidak
// ditemukan".
std::optional<int> definitionOffset(const CodeSymbolIndex* index, std::optional<int> offset,
                                    TextSelection selection);

struct FormatOutcome {
  std::optional<QString> newText;  // set when the text changes
  QString message;                 // the notification to show
  int durationMs = editor_texts::formattedMs;
};
FormatOutcome formatCommand(const QString& fileName, const QString& text, int indentWidth,
                            bool hasLockedRanges);
