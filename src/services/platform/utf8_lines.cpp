#include "services/platform/utf8_lines.h"

#include <utility>

namespace {
// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short.
bool isValidUtf8(QByteArrayView bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    const unsigned c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int more;
    unsigned lo = 0x80, hi = 0xBF;  // range of the first continuation byte
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (i + more >= n) return false;  // cut short
    for (int k = 1; k <= more; ++k) {
      const unsigned t = p[i + k];
      if (k == 1 ? (t < lo || t > hi) : (t < 0x80 || t > 0xBF)) return false;
    }
    i += more + 1;
  }
  return true;
}
}  // namespace

void Utf8LineSplitter::emitLine(const QByteArray& bytes) {
  if (failed_) return;
  if (!isValidUtf8(bytes)) {
    failed_ = true;
    return;
  }
  lines_ << QString::fromUtf8(bytes);
}

void Utf8LineSplitter::feed(const QByteArray& chunk) {
  if (failed_ || finished_) return;
  qsizetype start = 0;
  for (qsizetype i = 0; i < chunk.size() && !failed_; ++i) {
    const char c = chunk[i];
    if (c == '\n' && lastWasCr_ && i == start && pending_.isEmpty()) {
      // The LF of a CR LF split across chunks, or right after a CR.
      lastWasCr_ = false;
      start = i + 1;
      continue;
    }
    lastWasCr_ = false;
    if (c == '\n' || c == '\r') {
      pending_.append(chunk.constData() + start, i - start);
      emitLine(pending_);
      pending_.clear();
      checked_ = 0;
      start = i + 1;
      lastWasCr_ = c == '\r';
    }
  }
  if (!failed_) pending_.append(chunk.constData() + start, chunk.size() - start);
  // A malformed sequence in an unfinished line is found as soon as it is
  // certain: the bytes up to the last character start are checked (a
  // character cut by the chunk boundary waits for its rest).
  if (!failed_) {
    qsizetype cut = pending_.size();
    while (cut > checked_ && (uchar(pending_[cut - 1]) & 0xC0) == 0x80) --cut;
    if (cut > checked_ && uchar(pending_[cut - 1]) >= 0xC0) --cut;  // a lead byte without its rest
    if (cut > checked_) {
      if (!isValidUtf8(QByteArrayView(pending_.constData() + checked_, cut - checked_))) failed_ = true;
      checked_ = cut;
    }
  }
}

void Utf8LineSplitter::finish() {
  if (finished_) return;
  finished_ = true;
  if (!failed_ && !pending_.isEmpty()) emitLine(pending_);
  pending_.clear();
}

QStringList Utf8LineSplitter::takeLines() { return std::exchange(lines_, {}); }
