#pragma once
// The editor's scan of its text, cached per line: the scanner state at the
// start of each line and the braces each line opens and closes, so that a
// keystroke's questions (is the caret in a string or comment? which "{" is
// open here?) rescan only the caret's line instead of the whole text.
//
// A scan follows one text. After every change the owner calls textChanged().
// Lines before the change keep their states; lines after it keep theirs too,
// moved by the change's length, and are taken back unscanned as soon as the
// state after the changed line is the one they were scanned with, as a
// syntax highlighter does with its blocks. A query with a text of another
// length than the scan expects starts over, so a forgotten textChanged() costs
// time, not correctness in the common case; EditorBuffer keeps both in step.

#include <QString>
#include <optional>
#include <vector>

#include "services/core/source_lexer.h"
#include "services/editing/text_edit.h"

class SourceScan {
 public:
  explicit SourceScan(const QString& languageKey = QStringLiteral("dart"));

  void setLanguage(const QString& languageKey);
  LexLanguage lexLanguage() const { return lang_; }

  // text[start, start + removed) was replaced by `inserted` characters.
  void textChanged(int start, int removed, int inserted);
  void reset();

  // The scanner state after text[0, offset).
  LexState stateAt(const QString& text, int offset) const;
  // Inside a string literal or a comment (or an interpolation) at offset.
  bool inStringOrComment(const QString& text, int offset) const;
  // Position of the innermost "{" of code still open at offset.
  std::optional<int> innermostOpenBrace(const QString& text, int offset) const;
  // Literal and comment ranges of text[from, to) (one line or a few),
  // clipped to that range: where brackets are not code.
  std::vector<TextRange> literalRanges(const QString& text, int from, int to) const;

 private:
  // One line: where it starts, the scanner state there, and the braces of its
  // own text (set once the next line has been scanned from it): `pops` "}"
  // that close braces of earlier lines, then the "{" still open at its end,
  // as offsets from its start. Offsets relative to the line survive edits
  // above it.
  struct Line {
    int start = 0;
    LexState state;
    int pops = 0;
    std::vector<int> pushes;
    // The line's text is unchanged since the next line's state was computed
    // from it.
    bool clean = false;
  };
  class BraceSink;

  // Index of the line holding offset, checking lines up to it.
  int lineIndexOf(const QString& text, int offset) const;
  // Scans the last checked line and so checks the line after it (and the
  // clean lines that follow).
  void advance(const QString& text) const;
  void skipCleanLines() const;
  void sync(const QString& text) const;

  LexLanguage lang_;
  // Lines in text order. The first `valid_` are checked against the current
  // text; the rest are the lines after the latest edits, already moved to
  // their new offsets, waiting to be checked.
  mutable std::vector<Line> lines_;
  mutable int valid_ = 0;
  mutable int textSize_ = -1;
};
