#pragma once
// The code field's syntax highlighter: the language modes of
// syntax_highlight.h painted in the palette's highlight colours. Each block
// keeps the scanner state it ends in as its block state (an index into a
// table of the distinct states met), so Qt re-highlights a following block
// only while the states differ — one block per ordinary keystroke, and after
// an opened "/*" only until the states agree again.

#include <QHash>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <vector>

#include "services/editing/syntax_highlight.h"

struct EditorPalette;

class CodeHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  explicit CodeHighlighter(QTextDocument* document);

  void setMode(const HighlightMode& mode);
  void setPalette(const EditorPalette& palette);
  const HighlightMode& mode() const { return *mode_; }

  // Blocks highlighted since the last reset (tests and benchmarks).
  int highlightedBlocks() const { return highlighted_; }
  void resetCount() { highlighted_ = 0; }

 protected:
  void highlightBlock(const QString& text) override;

 private:
  int stateId(const HighlightState& state);

  const HighlightMode* mode_;
  QHash<QString, QTextCharFormat> formats_;
  std::vector<HighlightState> states_;  // id - 1 -> state; -1 (Qt's "none") is the start
  int highlighted_ = 0;
};
