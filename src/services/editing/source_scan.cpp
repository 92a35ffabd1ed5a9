#include "services/editing/source_scan.h"

#include <algorithm>

class SourceScan::BraceSink : public LexSink {
 public:
  BraceSink(const QString& text, Braces braces) : text_(text), braces(std::move(braces)) {}
  void token(const LexToken& t) override {
    if (t.kind != TokenKind::punct || t.end - t.start != 1) return;
    const QChar c = text_[t.start];
    if (c == u'{') braces = std::make_shared<const BraceNode>(BraceNode{t.start, braces});
    else if (c == u'}' && braces) braces = braces->up;
  }
  const QString& text_;
  Braces braces;
};

SourceScan::SourceScan(const QString& languageKey) : lang_(lexLanguageForKey(languageKey)) {}

void SourceScan::setLanguage(const QString& languageKey) {
  const LexLanguage lang = lexLanguageForKey(languageKey);
  if (lang == lang_) return;
  lang_ = lang;
  lines_.clear();
}

void SourceScan::reset() {
  lines_.clear();
  textSize_ = -1;
}

void SourceScan::textChanged(int start, int removed, int inserted) {
  if (textSize_ < 0) return;
  textSize_ += inserted - removed;
  // A line's state depends only on the text before it.
  const auto keep = std::upper_bound(lines_.begin(), lines_.end(), start,
                                     [](int pos, const Line& l) { return pos < l.start; });
  lines_.erase(keep, lines_.end());
}

void SourceScan::sync(const QString& text) const {
  if (textSize_ != text.size() || lines_.empty()) {
    lines_.clear();
    lines_.push_back(Line{0, LexState{}, nullptr});
    textSize_ = text.size();
  }
}

const SourceScan::Line& SourceScan::lineOf(const QString& text, int offset) const {
  sync(text);
  auto it = std::upper_bound(lines_.begin(), lines_.end(), offset,
                             [](int pos, const Line& l) { return pos < l.start; });
  if (it != lines_.end()) return *(it - 1);
  // Extend the cache line by line up to the line holding offset.
  while (true) {
    const Line& last = lines_.back();
    const int nl = text.indexOf(u'\n', last.start);
    if (nl < 0 || nl >= offset) return lines_.back();
    LexState st = last.state;
    BraceSink sink(text, last.braces);
    lexRange(lang_, text, last.start, nl + 1, st, &sink);
    lines_.push_back(Line{nl + 1, std::move(st), std::move(sink.braces)});
  }
}

LexState SourceScan::stateAt(const QString& text, int offset) const {
  offset = std::clamp<int>(offset, 0, text.size());
  const Line& line = lineOf(text, offset);
  LexState st = line.state;
  lexRange(lang_, text, line.start, offset, st, nullptr);
  return st;
}

bool SourceScan::inStringOrComment(const QString& text, int offset) const {
  return !stateAt(text, offset).inCode();
}

std::optional<int> SourceScan::innermostOpenBrace(const QString& text, int offset) const {
  offset = std::clamp<int>(offset, 0, text.size());
  const Line& line = lineOf(text, offset);
  LexState st = line.state;
  BraceSink sink(text, line.braces);
  lexRange(lang_, text, line.start, offset, st, &sink);
  if (!sink.braces) return std::nullopt;
  return sink.braces->position;
}

namespace {
class RangeSink : public LexSink {
 public:
  std::vector<TextRange> ranges;
  void token(const LexToken& t) override {
    if (t.kind == TokenKind::string || t.kind == TokenKind::comment || t.kind == TokenKind::regex)
      ranges.push_back(TextRange{t.start, t.end});
  }
};
}  // namespace

std::vector<TextRange> SourceScan::literalRanges(const QString& text, int from, int to) const {
  from = std::clamp<int>(from, 0, text.size());
  to = std::clamp<int>(to, from, text.size());
  LexState st = stateAt(text, from);
  RangeSink sink;
  lexRange(lang_, text, from, to, st, &sink);
  return sink.ranges;
}
