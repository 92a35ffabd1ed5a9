#pragma once
// UTF-8, once for the Python interpreter: its texts are UTF-8 bytes, and
// these few helpers are the only code that reads or writes the encoding.
// The texts are always well formed (they come from the program's source, its
// input and chr()), so a lead byte says how long its character is.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace pyinterp::utf8 {

inline bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the character that starts at `b` (never past the end).
inline size_t seqLen(std::string_view s, size_t b) {
  const unsigned char c = uint8_t(s[b]);
  return std::min<size_t>(c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1, s.size() - b);
}

// The code point that starts at `b`; `len` receives its length in bytes.
inline uint32_t decodeAt(std::string_view s, size_t b, size_t& len) {
  len = seqLen(s, b);
  const unsigned char c = uint8_t(s[b]);
  if (len == 1) return c;
  uint32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
  for (size_t j = 1; j < len; ++j) cp = (cp << 6) | (uint8_t(s[b + j]) & 0x3F);
  return cp;
}

inline void append(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

inline std::string encode(uint32_t cp) {
  std::string s;
  append(s, cp);
  return s;
}

// Characters (code points) in `s`.
inline int64_t count(std::string_view s) {
  int64_t n = 0;
  for (unsigned char c : s)
    if (!isContinuation(c)) ++n;
  return n;
}

// `s` without its leading (`left`) and trailing (`right`) characters that
// `drop` accepts (str.strip and its kin, int() and float() of a text).
template <class Drop>
std::string_view strip(std::string_view s, Drop drop, bool left = true, bool right = true) {
  size_t b = 0, e = s.size();
  while (left && b < e) {
    size_t len;
    if (!drop(decodeAt(s, b, len))) break;
    b += len;
  }
  while (right && e > b) {
    size_t start = e - 1;
    while (start > b && isContinuation(uint8_t(s[start]))) --start;
    size_t len;
    if (!drop(decodeAt(s, start, len))) break;
    e = start;
  }
  return s.substr(b, e - b);
}

// Python's white space (str.isspace, str.split, str.strip).
inline bool isSpace(uint32_t c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace pyinterp::utf8
