#pragma once
// Bracket and quote pairing. The pair table is shared by the code editor and
// the auto-closing text field of the flowchart screens:
//   closingFor("(") == ")", "[" -> "]", "{" -> "}", each quote -> itself,
//   anything else -> empty; isClosingChar: ")", "]", "}" and both quotes.
//
// Editor commands (they return nothing when the key should be typed as usual):
//   handleAutoPair        a typed character: pair an opener, step over a closer,
//                         re-indent a "}" typed on a blank line
//   wrapSelection         an opener typed over a selection wraps it
//   deleteEmptyPair       Backspace between "(" and ")" removes both
//   dedentInsertedBrace, revertInsertion, removeRangeKeepCaret, imeAutoPair:
//                         the same situations when the text arrived through an
//                         input method instead of a key press
// Text-field helpers (no language, no key events):
//   applyAutoPairDiff     compares the text before and after one keystroke

#include <optional>

#include "services/editing/text_edit.h"

QString closingFor(QStringView s);
bool isClosingChar(QStringView s);
// True when the text holds a character of A-Z, a-z, 0-9 or "_".
bool isAutoPairWordChar(QStringView s);
// First index at which the texts differ; the shorter length when one is a
// prefix of the other.
int firstDiff(QStringView a, QStringView b);
// The text field's simple scan: "/*...*/" comments, quotes with backslash
// escapes, and everything after a "//" counting as comment.
bool inStringOrComment(QStringView text, int offset);

struct AutoPairValue {
  QString text;
  int caret;
  friend bool operator==(const AutoPairValue&, const AutoPairValue&) = default;
};
// The corrected value after one typed or deleted character, or nothing.
std::optional<AutoPairValue> applyAutoPairDiff(const QString& oldText, const QString& newText,
                                               TextSelection selection);

std::optional<TextEdit> handleAutoPair(const EditContext& ctx, QChar ch);
TextEdit insertAutoPair(const EditContext& ctx, QChar ch, QChar closer, int caret);
TextEdit skipClosingChar(int caret);
std::optional<TextEdit> wrapSelection(const EditContext& ctx, QChar open, QChar close);
std::optional<TextEdit> deleteEmptyPair(const EditContext& ctx, int caret);
// Leading white space of the line holding the innermost "{" open at offset.
std::optional<QString> matchingBraceIndent(const EditContext& ctx, int offset);
std::optional<TextEdit> insertDedentedClosingBrace(const EditContext& ctx, int caret);
std::optional<TextEdit> dedentInsertedBrace(const EditContext& ctx, int offset);
TextEdit revertInsertion(const QString& currentText, const QString& previousText, int offset);
TextEdit removeRangeKeepCaret(int a, int b);
// The editor's reaction to a one-character change that arrived through an
// input method: ctx holds the new text and selection.
std::optional<TextEdit> imeAutoPair(const QString& previousText, const EditContext& ctx);
