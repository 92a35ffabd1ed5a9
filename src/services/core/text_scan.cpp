/*
 * Walks source-like text so that brackets and separators inside quotes and comments do not count.
 * TextScanner::next() is the centre: it passes quoted stretches to skipQuoted and comments to
 * skipComment, then stops on one code character with the depth already updated. matchingClose,
 * findTopLevel and splitTopLevel loop over it and differ in the character and depth they wait for.
 */
#include "services/core/text_scan.h"

namespace qv {

namespace {

// Any text starts with an empty view, so without the emptiness test, rules that have no comments
// would find one at every position.
bool startsWithAt(QStringView text, qsizetype i, QStringView s) {
  return !s.isEmpty() && text.mid(i).startsWith(s);
}

}  // namespace

qsizetype skipQuoted(QStringView text, qsizetype i, const ScanRules& rules, bool* closed) {
  const QChar quote = text[i];
  for (qsizetype j = i + 1; j < text.size(); ++j) {
    // A backslash that ends the text moves j past the end, so the stretch counts as unclosed.
    if (rules.backslashEscapes && text[j] == u'\\') {
      ++j;
    } else if (text[j] == quote) {
      if (closed) *closed = true;
      return j + 1;
    }
  }
  if (closed) *closed = false;
  return text.size();
}

qsizetype copyQuoted(QStringView text, qsizetype i, QString& out, const ScanRules& rules) {
  const qsizetype end = skipQuoted(text, i, rules);
  out += text.mid(i, end - i);
  return end;
}

qsizetype skipComment(QStringView text, qsizetype i, const ScanRules& rules) {
  if (startsWithAt(text, i, rules.lineComment)) {
    const qsizetype e = text.indexOf(u'\n', i);
    // Stops on the newline, not past it, so next() still delivers it as a code character.
    return e < 0 ? text.size() : e;
  }
  if (startsWithAt(text, i, rules.blockOpen)) {
    const qsizetype e = text.indexOf(rules.blockClose, i + rules.blockOpen.size());
    return e < 0 ? text.size() : e + rules.blockClose.size();
  }
  return i;
}

bool TextScanner::next() {
  stepped_ = false;
  qsizetype i = next_;
  while (i < text_.size()) {
    const QChar c = text_[i];
    if (rules_.quotes.contains(c)) {
      i = skipQuoted(text_, i, rules_);
      stepped_ = true;
      continue;
    }
    if (const qsizetype e = skipComment(text_, i, rules_); e != i) {
      i = e;
      stepped_ = true;
      continue;
    }
    pos_ = i;
    next_ = i + 1;
    if (rules_.opens.contains(c)) {
      ++depth_;
    } else if (rules_.closes.contains(c)) {
      if (depth_ > 0 || rules_.allowNegativeDepth) --depth_;
    }
    return true;
  }
  pos_ = next_ = text_.size();
  return false;
}

qsizetype matchingClose(QStringView text, qsizetype open, const ScanRules& rules) {
  if (open < 0 || open >= text.size()) return -1;
  const qsizetype kind = rules.opens.indexOf(text[open]);
  if (kind < 0 || kind >= rules.closes.size()) return -1;
  // Only this kind counts: in "(a[)]" the opener at 0 closes at 3, whatever the "[" does.
  ScanRules one = rules;
  one.opens = rules.opens.mid(kind, 1);
  one.closes = rules.closes.mid(kind, 1);
  TextScanner s(text, one, open);
  while (s.next())
    if (s.depth() == 0) return s.pos();
  return -1;
}

qsizetype findTopLevel(QStringView text, QChar c, const ScanRules& rules, qsizetype from) {
  TextScanner s(text, rules, from);
  while (s.next())
    if (s.ch() == c && s.depth() == 0) return s.pos();
  return -1;
}

QStringList splitTopLevel(QStringView text, QChar separator, const ScanRules& rules) {
  QStringList pieces;
  auto add = [&](qsizetype from, qsizetype to) {
    const QStringView piece = text.mid(from, to - from).trimmed();
    if (!piece.isEmpty()) pieces << piece.toString();
  };
  qsizetype start = 0;
  TextScanner s(text, rules);
  while (s.next()) {
    if (s.ch() == separator && s.depth() == 0) {
      add(start, s.pos());
      start = s.pos() + 1;
    }
  }
  // The last piece has no separator after it; "a,,b," gives "a" and "b".
  add(start, text.size());
  return pieces;
}

}  // namespace qv
