#include "services/editing/source_scan.h"

#include <algorithm>

// The braces of one stretch of text: "}" that found no "{" in the stretch
// count as pops of earlier braces; "{" still open at its end are kept as
// offsets from `base`.
class SourceScan::BraceSink : public LexSink {
 public:
  BraceSink(const QString& text, int base) : text_(text), base_(base) {}
  void token(const LexToken& t) override {
    if (t.kind != TokenKind::punct || t.end - t.start != 1) return;
    const QChar c = text_[t.start];
    if (c == u'{') {
      pushes.push_back(t.start - base_);
    } else if (c == u'}') {
      if (pushes.empty()) ++pops;
      else pushes.pop_back();
    }
  }
  int pops = 0;
  std::vector<int> pushes;

 private:
  const QString& text_;
  int base_;
};

SourceScan::SourceScan(const QString& languageKey) : lang_(lexLanguageForKey(languageKey)) {}

void SourceScan::setLanguage(const QString& languageKey) {
  const LexLanguage lang = lexLanguageForKey(languageKey);
  if (lang == lang_) return;
  lang_ = lang;
  lines_.clear();
  valid_ = 0;
}

void SourceScan::reset() {
  lines_.clear();
  valid_ = 0;
  textSize_ = -1;
}

void SourceScan::textChanged(int start, int removed, int inserted) {
  if (textSize_ < 0 || lines_.empty()) return;
  const int delta = inserted - removed;
  textSize_ += delta;
  const auto byStart = [](int pos, const Line& l) { return pos < l.start; };
  // Lines starting inside the removed text lost the line break before them.
  const auto after = std::upper_bound(lines_.begin(), lines_.end(), start, byStart);
  const auto kept = std::upper_bound(after, lines_.end(), start + removed, byStart);
  const auto moved = lines_.erase(after, kept);
  for (auto it = moved; it != lines_.end(); ++it) it->start += delta;
  // The line holding the change keeps its state (it depends only on the text
  // before it), but not its braces or what follows from it.
  const int changed = int(moved - lines_.begin()) - 1;
  lines_[changed].clean = false;
  valid_ = std::min(valid_, changed + 1);
}

void SourceScan::sync(const QString& text) const {
  if (textSize_ != text.size() || lines_.empty()) {
    lines_.clear();
    lines_.push_back(Line{});
    valid_ = 1;
    textSize_ = text.size();
  }
}

void SourceScan::skipCleanLines() const {
  // The line after a clean checked line is right as it stands.
  while (valid_ < int(lines_.size()) && lines_[valid_ - 1].clean) ++valid_;
}

void SourceScan::advance(const QString& text) const {
  Line& last = lines_[valid_ - 1];
  const bool hasNext = valid_ < int(lines_.size());
  const int nl = text.indexOf(u'\n', last.start);
  LexState state = last.state;
  BraceSink sink(text, last.start);
  lexRange(lang_, text, last.start, nl + 1, state, &sink);
  last.pops = sink.pops;
  last.pushes = std::move(sink.pushes);
  last.clean = true;
  if (hasNext && lines_[valid_].start == nl + 1) {
    // A line moved by an edit above it: when the scan arrives in the state it
    // had, it and everything up to the next edit stand as they are.
    Line& next = lines_[valid_];
    if (!(next.state == state)) {
      next.state = std::move(state);
      next.clean = false;
    }
  } else {
    Line line;
    line.start = nl + 1;
    line.state = std::move(state);
    lines_.insert(lines_.begin() + valid_, std::move(line));
  }
  ++valid_;
  skipCleanLines();
}

int SourceScan::lineIndexOf(const QString& text, int offset) const {
  sync(text);
  skipCleanLines();
  const auto byStart = [](int pos, const Line& l) { return pos < l.start; };
  while (true) {
    const auto checked = lines_.begin() + valid_;
    const int i = int(std::upper_bound(lines_.begin(), checked, offset, byStart) - lines_.begin()) - 1;
    if (i < valid_ - 1) return i;
    const int nl = text.indexOf(u'\n', lines_[i].start);
    if (nl < 0 || nl >= offset) return i;
    advance(text);
  }
}

LexState SourceScan::stateAt(const QString& text, int offset) const {
  offset = std::clamp<int>(offset, 0, text.size());
  const Line& line = lines_[lineIndexOf(text, offset)];
  LexState st = line.state;
  lexRange(lang_, text, line.start, offset, st, nullptr);
  return st;
}

bool SourceScan::inStringOrComment(const QString& text, int offset) const {
  return !stateAt(text, offset).inCode();
}

std::optional<int> SourceScan::innermostOpenBrace(const QString& text, int offset) const {
  offset = std::clamp<int>(offset, 0, text.size());
  const int i = lineIndexOf(text, offset);
  const Line& line = lines_[i];
  LexState st = line.state;
  BraceSink sink(text, line.start);
  lexRange(lang_, text, line.start, offset, st, &sink);
  if (!sink.pushes.empty()) return line.start + sink.pushes.back();
  // Walk up the lines: `skip` braces open above are closed below.
  int skip = sink.pops;
  for (int j = i - 1; j >= 0; --j) {
    const Line& up = lines_[j];
    const int n = int(up.pushes.size());
    if (skip < n) return up.start + up.pushes[n - 1 - skip];
    skip += up.pops - n;
  }
  return std::nullopt;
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
