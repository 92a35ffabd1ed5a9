#pragma once
// The editor's scan of its text, cached per line: the scanner state and the
// open "{" at the start of each line, so that a keystroke's questions (is the
// caret in a string or comment? which "{" is open here?) rescan only the
// caret's line instead of the whole text.
//
// A scan follows one text. After every change the owner calls textChanged();
// states of lines that begin before the change stay, the rest are recomputed
// when asked for. A query with a text of another length than the scan expects
// starts over, so a forgotten textChanged() costs time, not correctness in the
// common case; EditorBuffer keeps both in step.

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "services/editing/source_lexer.h"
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
  struct BraceNode {
    int position;
    std::shared_ptr<const BraceNode> up;
  };
  using Braces = std::shared_ptr<const BraceNode>;
  struct Line {
    int start;
    LexState state;
    Braces braces;
  };
  class BraceSink;

  // The cached line holding offset (computing lines up to it).
  const Line& lineOf(const QString& text, int offset) const;
  void sync(const QString& text) const;

  LexLanguage lang_;
  mutable std::vector<Line> lines_;
  mutable int textSize_ = -1;
};
