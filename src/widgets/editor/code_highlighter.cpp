/*
 * Colours a document block by block. highlightBlock resumes the scanner from the state the
 * previous block ended in, paints the spans it returns and stores the new end state as an id from
 * stateId. Those ids index states_, so the table and the block states belong together.
 */
#include "widgets/editor/code_highlighter.h"

#include "services/editing/editor_palette.h"

CodeHighlighter::CodeHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document), mode_(&highlightModeForKey(QStringLiteral("dart"))) {}

void CodeHighlighter::setMode(const HighlightMode& mode) {
  // Modes are compared by address and kept as a pointer, so the mode must outlive the highlighter.
  // States of the old mode mean nothing to the new one, hence the cleared table.
  if (mode_ == &mode) return;
  mode_ = &mode;
  states_.clear();
  rehighlight();
}

void CodeHighlighter::setPalette(const EditorPalette& palette) {
  formats_.clear();
  for (const auto& [name, style] : palette.syntaxStyles) {
    if (name == u"root" || !style.color.isValid()) continue;
    QTextCharFormat f;
    f.setForeground(style.color);
    if (name == u"comment") f.setFontItalic(true);
    formats_.insert(name, f);
  }
  // Classes a palette leaves out fall back to their nearest relative.
  auto fallback = [&](const char* cls, const char* from) {
    const QString c = QString::fromLatin1(cls);
    if (!formats_.contains(c) && formats_.contains(QString::fromLatin1(from)))
      formats_.insert(c, formats_.value(QString::fromLatin1(from)));
  };
  fallback("meta-string", "string");
  fallback("meta", "keyword");
  fallback("literal", "keyword");
  fallback("built_in", "type");
  rehighlight();
}

int CodeHighlighter::stateId(const HighlightState& state) {
  // The first distinct state gets id 1 and is read back as states_[0]; 0 is never handed out.
  if (state == HighlightState{}) return -1;
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i] == state) return int(i) + 1;
  states_.push_back(state);
  return int(states_.size());
}

void CodeHighlighter::highlightBlock(const QString& text) {
  ++highlighted_;
  const int prev = previousBlockState();
  // The range check turns an id beyond the table into the start state.
  HighlightState state = prev > 0 && prev <= int(states_.size()) ? states_[prev - 1] : HighlightState{};
  for (const HighlightSpan& s : highlightLine(*mode_, text, state)) {
    auto it = formats_.constFind(s.cls);
    if (it != formats_.constEnd()) setFormat(s.start, s.length, *it);
  }
  setCurrentBlockState(stateId(state));
}
