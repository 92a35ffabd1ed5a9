// Methods of the built-in types (str, list, tuple, dict, set, int, float).
// Each table entry is the method's signature beside its implementation; the
// object is the first argument.

#include <QString>
#include <algorithm>
#include <cstring>

#include "services/runners/python/py_builtins.h"
#include "services/runners/python/py_containers.h"
#include "services/runners/python/py_format.h"
#include "services/runners/python/py_utf8.h"

namespace pyinterp {

namespace {

// ---------------------------------------------------------------- text helpers

const std::string& self(Args& a) { return a.v[0].as<StrObj>()->s; }

// Covers both a missing argument and one of another type, so callers need no test of a.n first.
// The text is returned by reference and stays valid only while the argument's object lives.
const std::string& strArg(const Args& a, int k, const char* what) {
  if (k >= a.n || !a.v[k].is(OK::Str)) raise(Exc::TypeError, std::string(what) + " harus berupa string.");
  return a.v[k].as<StrObj>()->s;
}

// The loop variable is unsigned because a plain char may be signed, and then no byte would ever
// compare as 0x80 or more.
bool isAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// Converts the whole text from UTF-8 to UTF-16 and back, so f may return a text of another length,
// as when upper-casing "ß" gives "SS".
std::string viaQt(const std::string& s, QString (*f)(const QString&)) {
  return f(QString::fromUtf8(s.data(), qsizetype(s.size()))).toStdString();
}

// Every code point of a text satisfies `pred` (and the text is not empty).
template <class P>
bool allChars(const std::string& s, P pred) {
  // Without this test the loop would run zero times and report true for "", while Python's
  // isdigit(), isalpha() and the like are False there.
  if (s.empty()) return false;
  for (size_t b = 0; b < s.size();) {
    size_t len;
    const uint32_t cp = utf8::decodeAt(s, b, len);
    if (!pred(cp)) return false;
    b += len;
  }
  return true;
}

// The cast selects the overload for full code points. A single QChar holds only 16 bits and could
// not stand for characters above U+FFFF.
QChar::Category category(uint32_t cp) { return QChar::category(char32_t(cp)); }

// Letter-like numbers such as the Roman numeral U+2167 are in the category Number_Letter, so they
// fail here and are accepted by isNumericCp instead.
bool isAlphaCp(uint32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
  const auto c = category(cp);
  return c == QChar::Letter_Uppercase || c == QChar::Letter_Lowercase || c == QChar::Letter_Titlecase ||
         c == QChar::Letter_Modifier || c == QChar::Letter_Other;
}

// The narrowest of three nested tests: each decimal is also a digit for isDigitCp, and each digit
// is numeric for isNumericCp. "5" passes all three, "²" only the last two and "½" only
// isNumericCp.
bool isDecimalCp(uint32_t cp) {
  if (cp < 0x80) return cp >= '0' && cp <= '9';
  return category(cp) == QChar::Number_DecimalDigit;
}

bool isDigitCp(uint32_t cp) {
  if (isDecimalCp(cp)) return true;
  // Superscripts, subscripts and the circled digits 1 to 9 are not in the category
  // Number_DecimalDigit, so they are listed by code point.
  return cp == 0xB2 || cp == 0xB3 || cp == 0xB9 || (cp >= 0x2070 && cp <= 0x2079) || (cp >= 0x2080 && cp <= 0x2089) ||
         (cp >= 0x2460 && cp <= 0x2468);
}

bool isNumericCp(uint32_t cp) {
  if (isDigitCp(cp)) return true;
  // The ASCII digits were accepted above and no other ASCII character is numeric, so the category
  // lookup can be skipped.
  if (cp < 0x80) return false;
  const auto c = category(cp);
  return c == QChar::Number_Letter || c == QChar::Number_Other;
}

// Start/end arguments of find, count, startswith...: code point positions to
// bytes. False when the start lies past the end of the text or after the
// end argument: then even the empty text is not found ("".count("", 4) is 0).
bool byteRange(const StrObj* s, const Args& a, int k, size_t& from, size_t& to) {
  const int64_t n = s->length();
  int64_t start = 0, end = n;
  // A missing or None argument leaves the default in place. A negative position counts from the
  // end, and the result is clamped to 0..n: with n = 5, -2 becomes 3, -9 becomes 0 and 9 becomes
  // 5.
  auto read = [&](int i, int64_t& out) {
    if (i < a.n && !a.v[i].isNone()) {
      if (!isIntLike(a.v[i])) raise(Exc::TypeError, "Posisi harus berupa bilangan bulat atau None.");
      out = indexValue(a.v[i]);
      if (out < 0) out = std::max<int64_t>(0, out + n);
      out = std::min(out, n);
    }
  };
  bool startPast = false;
  // Has to look at the raw argument, because read() clamps the start to n and the difference
  // between "at the end" and "past the end" is then lost. Wrong types are passed over here so that
  // read() raises the error for them.
  if (k < a.n && !a.v[k].isNone() && isIntLike(a.v[k])) startPast = indexValue(a.v[k]) > n;
  read(k, start);
  read(k + 1, end);
  // In an ASCII text positions and bytes agree. Otherwise the characters are walked from the
  // start, so the cost grows with the position: in "éa" position 1 is byte 2.
  auto toByte = [&](int64_t cp) -> size_t {
    if (s->isAscii()) return size_t(cp);
    size_t b = 0;
    for (int64_t c = 0; c < cp && b < s->s.size(); ++c) b += utf8::seqLen(s->s, b);
    return b;
  };
  from = toByte(start);
  // Keeps to >= from even when the range is refused, so that to - from cannot wrap around in
  // unsigned arithmetic.
  to = std::max(from, toByte(end));
  return !startPast && end >= start;
}

// The way back from toByte in byteRange: counts the bytes before `byte` that begin a character. In
// "éa" byte 2 gives 1, since the second byte of "é" is a continuation byte.
int64_t cpIndex(const StrObj* s, size_t byte) {
  if (s->isAscii()) return int64_t(byte);
  int64_t n = 0;
  for (size_t b = 0; b < byte && b < s->s.size(); ++b)
    if (!utf8::isContinuation(uint8_t(s->s[b]))) ++n;
  return n;
}

Value str(std::string s) { return mkStr(std::move(s)); }

// ---------------------------------------------------------------- str

Value sUpper(Interp&, Args& a) {
  // ASCII texts are mapped byte by byte without the round trip through UTF-16. The cast to uint8_t
  // matters because std::toupper is undefined for negative values other than EOF.
  const std::string& s = self(a);
  if (isAscii(s)) {
    std::string r = s;
    for (char& c : r) c = char(std::toupper(uint8_t(c)));
    return str(r);
  }
  return str(viaQt(s, [](const QString& q) { return q.toUpper(); }));
}

Value sLower(Interp&, Args& a) {
  const std::string& s = self(a);
  if (isAscii(s)) {
    std::string r = s;
    for (char& c : r) c = char(std::tolower(uint8_t(c)));
    return str(r);
  }
  return str(viaQt(s, [](const QString& q) { return q.toLower(); }));
}

Value sSwapcase(Interp&, Args& a) {
  QString q = QString::fromStdString(self(a));
  QString r;
  // Characters that are neither upper nor lower case, such as digits and blanks, are copied
  // unchanged.
  for (QChar c : q) r += c.isUpper() ? c.toLower() : c.isLower() ? c.toUpper() : c;
  return str(r.toStdString());
}

Value sCapitalize(Interp&, Args& a) {
  QString q = QString::fromStdString(self(a));
  if (q.isEmpty()) return a.v[0];
  QString first = q.left(1).toUpper();
  // A character above U+FFFF takes two UTF-16 units, and cutting it after the first would leave
  // half a surrogate pair.
  if (q.size() > 1 && q[0].isHighSurrogate()) first = q.left(2).toUpper();
  // How much to skip is decided by the source, not by the length of `first` alone: "ß" grows to
  // the two units "SS", yet only one unit of q has been used. Two units are skipped only for a
  // surrogate pair.
  return str(QString(first + q.mid(first.size() == 2 && q[0].isHighSurrogate() ? 2 : 1).toLower()).toStdString());
}

Value sTitle(Interp&, Args& a) {
  QString q = QString::fromStdString(self(a));
  QString r;
  // Tells whether the previous character was a letter, which is all that decides the case of the
  // next one. An apostrophe therefore starts a new word, as in Python: "they're" becomes
  // "They'Re".
  bool prevCased = false;
  for (QChar c : q) {
    const bool cased = c.isLetter();
    r += cased ? (prevCased ? c.toLower() : c.toUpper()) : c;
    prevCased = cased;
  }
  return str(r.toStdString());
}

std::string stripChars(const std::string& s, const Args& a, bool left, bool right) {
  // The argument is a set of characters and not a prefix or suffix: "xyabcx".strip("xy") gives
  // "abc". None means white space, the same as no argument.
  if (a.n > 1 && !a.v[1].isNone()) {
    if (!a.v[1].is(OK::Str)) raise(Exc::TypeError, "Argumen strip harus berupa string atau None.");
    const std::string& chars = a.v[1].as<StrObj>()->s;
    // Collected as code points, because matching single bytes could cut a multi-byte character in
    // two.
    std::vector<uint32_t> set;
    for (size_t k = 0; k < chars.size();) {
      size_t len;
      set.push_back(utf8::decodeAt(chars, k, len));
      k += len;
    }
    auto in = [&](uint32_t c) { return std::find(set.begin(), set.end(), c) != set.end(); };
    return std::string(utf8::strip(s, in, left, right));
  }
  return std::string(utf8::strip(s, utf8::isSpace, left, right));
}

Value sStrip(Interp&, Args& a) { return str(stripChars(self(a), a, true, true)); }
Value sLstrip(Interp&, Args& a) { return str(stripChars(self(a), a, true, false)); }
Value sRstrip(Interp&, Args& a) { return str(stripChars(self(a), a, false, true)); }

Value sReplace(Interp&, Args& a) {
  const std::string& s = self(a);
  const std::string& from = strArg(a, 1, "Argumen pertama replace()");
  const std::string& to = strArg(a, 2, "Argumen kedua replace()");
  // Any negative count means no limit, while 0 leaves the text as it is.
  int64_t count = -1;
  if (const Value* c = argAt(a, 3, "count")) count = indexValue(*c);
  std::string out;
  if (from.empty()) {
    // Python inserts the replacement between every character.
    int64_t done = 0;
    // The bound is <= so that there is one more pass at the end of the text, which puts a
    // replacement after the last character: "ab".replace("", "-") gives "-a-b-". With a count of 2
    // the last pass adds nothing and the result is "-a-b".
    for (size_t b = 0; b <= s.size();) {
      if (count < 0 || done < count) {
        out += to;
        ++done;
      }
      // Must come after the replacement was added and before seqLen, since there is no character
      // to read at the end.
      if (b == s.size()) break;
      const size_t len = utf8::seqLen(s, b);
      out.append(s, b, len);
      b += len;
    }
    if (out.size() > kMaxStrBytes) raise(Exc::MemoryError, "Memori habis: teks terlalu panjang.");
    return str(out);
  }
  size_t pos = 0;
  int64_t done = 0;
  for (;;) {
    const size_t f = s.find(from, pos);
    if (f == std::string::npos || (count >= 0 && done >= count)) break;
    out.append(s, pos, f - pos);
    out += to;
    // The search goes on behind the match in the source text, so inserted text is never searched
    // again and matches do not overlap: "aaa".replace("aa", "b") gives "ba".
    pos = f + from.size();
    ++done;
    // Tested after each replacement, so that a short text with many matches and a long replacement
    // is stopped while it grows.
    if (out.size() > kMaxStrBytes) raise(Exc::MemoryError, "Memori habis: teks terlalu panjang.");
  }
  // Copies what follows the last match, or the whole text when nothing was replaced.
  out.append(s, pos, std::string::npos);
  return str(out);
}

// Splitting at runs of white space as Python does: after `maxsplit` cuts the
// rest is one piece, inner and outer blanks kept, only the blanks before it
// (or after it, from the right) skipped.
ValueArray splitWhitespace(const std::string& s, int64_t maxsplit, bool fromRight) {
  // The loops below count maxsplit down to 0, so "no limit" has to be a large positive number.
  if (maxsplit < 0) maxsplit = INT64_MAX;
  // Also sets `len` to the size of the character just read. The loops rely on this when they
  // advance by len right after the call.
  auto spaceAt = [&](size_t b, size_t& len) { return utf8::isSpace(utf8::decodeAt(s, b, len)); };
  ValueArray out;
  if (!fromRight) {
    size_t i = 0, len = 0;
    for (; maxsplit > 0; --maxsplit) {
      while (i < s.size() && spaceAt(i, len)) i += len;
      // Only blanks were left, so no empty piece is added: splitting "a " gives just ["a"], and a
      // blank text gives an empty list.
      if (i == s.size()) break;
      const size_t j = i;
      while (i < s.size() && !spaceAt(i, len)) i += len;
      out.push_back(mkStr(s.substr(j, i - j)));
      checkItems(int64_t(out.size()));
    }
    while (i < s.size() && spaceAt(i, len)) i += len;
    // Reached with text left only when maxsplit ran out: "  a b  c " with maxsplit 1 gives "a" and
    // then "b  c ", including its trailing blank.
    if (i < s.size()) out.push_back(mkStr(s.substr(i)));
    return out;
  }
  // From the right: `end` is one past the last byte still to read.
  auto startOfCharBefore = [&](size_t end) {
    // Steps back over continuation bytes to the first byte of the character. Needs end > 0, which
    // the loops test before each call.
    size_t b = end - 1;
    while (b > 0 && utf8::isContinuation(uint8_t(s[b]))) --b;
    return b;
  };
  size_t end = s.size(), len = 0;
  for (; maxsplit > 0; --maxsplit) {
    while (end > 0 && spaceAt(startOfCharBefore(end), len)) end = startOfCharBefore(end);
    if (end == 0) break;
    size_t j = end;
    while (j > 0 && !spaceAt(startOfCharBefore(j), len)) j = startOfCharBefore(j);
    out.push_back(mkStr(s.substr(j, end - j)));
    checkItems(int64_t(out.size()));
    // The piece just taken ends the part still to read, so the next pass starts by skipping the
    // blanks in front of it.
    end = j;
  }
  while (end > 0 && spaceAt(startOfCharBefore(end), len)) end = startOfCharBefore(end);
  // The rest keeps its leading blanks: " a b c" with maxsplit 1 from the right gives " a b" and
  // "c".
  if (end > 0) out.push_back(mkStr(s.substr(0, end)));
  // The pieces were collected from the last to the first.
  std::reverse(out.begin(), out.end());
  return out;
}

Value sSplitImpl(Args& a, bool fromRight) {
  const std::string& s = self(a);
  const Value* sep = argAt(a, 1, "sep");
  int64_t maxsplit = -1;
  if (const Value* m = argAt(a, 2, "maxsplit")) maxsplit = indexValue(*m);
  // None asks for splitting at white space just as a missing separator does. This differs from a
  // separator of " ", which yields an empty piece between two adjacent blanks.
  if (!sep || sep->isNone()) return mkList(splitWhitespace(s, maxsplit, fromRight));
  if (!sep->is(OK::Str)) raise(Exc::TypeError, "Pemisah split() harus berupa string atau None.");
  const std::string& p = sep->as<StrObj>()->s;
  // Apart from being Python's rule, this keeps the loop below finite: an empty separator would be
  // found at pos again and again without moving on.
  if (p.empty()) raise(Exc::ValueError, "Pemisah split() tidak boleh kosong.");
  ValueArray out;
  if (!fromRight) {
    size_t pos = 0;
    int64_t done = 0;
    for (;;) {
      const size_t f = s.find(p, pos);
      if (f == std::string::npos || (maxsplit >= 0 && done >= maxsplit)) break;
      out.push_back(mkStr(s.substr(pos, f - pos)));
      pos = f + p.size();
      ++done;
      checkItems(int64_t(out.size()));
    }
    // The rest is added even when empty, so there is one more piece than there were cuts:
    // "a,".split(",") gives ["a", ""] and "".split(",") gives [""].
    out.push_back(mkStr(s.substr(pos)));
    return mkList(std::move(out));
  }
  size_t end = s.size();
  int64_t done = 0;
  ValueArray rev;
  for (;;) {
    if (maxsplit >= 0 && done >= maxsplit) break;
    // Protects the subtraction in the next step, which would wrap around to a huge position when
    // less text is left than the separator is long.
    if (end < p.size()) break;
    // The last allowed start is end - p.size(), so a match cannot reach into the piece already
    // taken. "aaa".rsplit("aa", 1) finds the match at 1 and gives ["a", ""], whereas split() gives
    // ["", "a"].
    const size_t f = s.rfind(p, end - p.size());
    if (f == std::string::npos) break;
    rev.push_back(mkStr(s.substr(f + p.size(), end - f - p.size())));
    end = f;
    ++done;
  }
  rev.push_back(mkStr(s.substr(0, end)));
  std::reverse(rev.begin(), rev.end());
  return mkList(std::move(rev));
}

Value sSplit(Interp&, Args& a) { return sSplitImpl(a, false); }
Value sRsplit(Interp&, Args& a) { return sSplitImpl(a, true); }

// Unlike split("\n"), a line break at the very end does not open another line: "a\n" gives ["a"],
// and an empty text gives an empty list.
Value sSplitlines(Interp&, Args& a) {
  const std::string& s = self(a);
  const Value* keep = argAt(a, 1, "keepends");
  const bool keepEnds = keep && truthy(*keep);
  ValueArray out;
  size_t start = 0;
  for (size_t b = 0; b < s.size();) {
    size_t len;
    const uint32_t c = utf8::decodeAt(s, b, len);
    const bool brk = c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x1C || c == 0x1D || c == 0x1E ||
                     c == 0x85 || c == 0x2028 || c == 0x2029;
    if (!brk) {
      b += len;
      continue;
    }
    size_t endLen = len;
    // "\r\n" counts as one break of two bytes. Taken as two breaks it would produce an extra empty
    // line.
    if (c == '\r' && b + 1 < s.size() && s[b + 1] == '\n') endLen = 2;
    out.push_back(mkStr(s.substr(start, b - start + (keepEnds ? endLen : 0))));
    b += endLen;
    start = b;
  }
  // Text after the last break, or the whole text when it has no break.
  if (start < s.size()) out.push_back(mkStr(s.substr(start)));
  return mkList(std::move(out));
}

Value sJoin(Interp&, Args& a) {
  const std::string& sep = self(a);
  // A list or tuple is read in place (only texts are read, no program code
  // runs while joining); anything else is collected first.
  ValueArray collected;
  // Points either into the argument or at `collected`, which is declared outside the branches so
  // that it lives until the text is built.
  const ValueArray* source;
  if (a.v[1].is(OK::List)) source = &a.v[1].as<ListObj>()->items;
  else if (a.v[1].is(OK::Tuple)) source = &a.v[1].as<TupleObj>()->items;
  else source = &(collected = collect(a.v[1]));
  const ValueArray& items = *source;
  // The checks in the order of the items, then one allocation for the text.
  size_t total = 0;
  for (size_t k = 0; k < items.size(); ++k) {
    if (!items[k].is(OK::Str))
      raise(Exc::TypeError, "join() memerlukan string; elemen ke-" + std::to_string(k) + " bertipe " +
                                typeName(items[k]) + ".");
    // The separator is counted for each item but the first: ", " with "a" and "bc" needs 1 + 2 + 2
    // = 5 bytes.
    total += (k ? sep.size() : 0) + items[k].as<StrObj>()->s.size();
    // Tested inside the loop, so an oversized result is refused before any memory is reserved for
    // it.
    if (total > kMaxStrBytes) raise(Exc::MemoryError, "Memori habis: teks terlalu panjang.");
  }
  std::string out;
  out.reserve(total);
  for (size_t k = 0; k < items.size(); ++k) {
    if (k) out += sep;
    out += items[k].as<StrObj>()->s;
  }
  return str(std::move(out));
}

Value sCount(Interp&, Args& a) {
  auto* s = a.v[0].as<StrObj>();
  const std::string& sub = strArg(a, 1, "Argumen count()");
  size_t from, to;
  if (!byteRange(s, a, 2, from, to)) return Value::integer(0);
  // The empty text matches before each character and at the end of the range, so "abc".count("")
  // is 3 - 0 + 1 = 4. The difference is taken in characters, not bytes.
  if (sub.empty()) return Value::integer(cpIndex(s, to) - cpIndex(s, from) + 1);
  int64_t n = 0;
  for (size_t pos = from;;) {
    const size_t f = s->s.find(sub, pos);
    // The search itself knows no end bound. Once a match reaches past `to` the loop can stop, as
    // later matches lie further right still.
    if (f == std::string::npos || f + sub.size() > to) break;
    ++n;
    // Matches are counted without overlap: "aaaa".count("aa") is 2.
    pos = f + sub.size();
  }
  return Value::integer(n);
}

// Returns the position in characters, or -1 when there is no match. The index methods turn that -1
// into an error, the find methods hand it on.
int64_t findImpl(Args& a, bool fromRight) {
  auto* s = a.v[0].as<StrObj>();
  const std::string& sub = strArg(a, 1, "Argumen find()");
  size_t from, to;
  if (!byteRange(s, a, 2, from, to)) return -1;
  // Besides being a shortcut, this makes sure that to - sub.size() below cannot wrap around.
  if (sub.size() > to - from) return -1;
  size_t f;
  if (fromRight) f = s->s.rfind(sub, to - sub.size());
  else f = s->s.find(sub, from);
  // Both searches run over the whole text: find may return a match that crosses `to`, and rfind
  // one that begins before `from`.
  if (f == std::string::npos || f < from || f + sub.size() > to) return -1;
  return cpIndex(s, f);
}

Value sFind(Interp&, Args& a) { return Value::integer(findImpl(a, false)); }
Value sRfind(Interp&, Args& a) { return Value::integer(findImpl(a, true)); }
Value sIndex(Interp&, Args& a) {
  const int64_t r = findImpl(a, false);
  // findImpl has already checked the argument, so strArg cannot fail here and its empty label does
  // not reach a message.
  if (r < 0) raise(Exc::ValueError, "Teks \"" + strArg(a, 1, "") + "\" tidak ditemukan.");
  return Value::integer(r);
}
Value sRindex(Interp&, Args& a) {
  const int64_t r = findImpl(a, true);
  if (r < 0) raise(Exc::ValueError, "Teks \"" + strArg(a, 1, "") + "\" tidak ditemukan.");
  return Value::integer(r);
}

Value affix(Args& a, bool prefix) {
  auto* s = a.v[0].as<StrObj>();
  size_t from, to;
  // A start past the end refuses even the empty affix: "abc".startswith("", 4) is False.
  if (!byteRange(s, a, 2, from, to)) return Value::boolean(false);
  // A view into the object's own text, so taking the range copies nothing.
  std::string_view body(s->s.data() + from, to - from);
  auto test = [&](const Value& p) {
    if (!p.is(OK::Str)) raise(Exc::TypeError, "Argumen startswith/endswith harus string atau tuple berisi string.");
    const std::string& t = p.as<StrObj>()->s;
    if (t.size() > body.size()) return false;
    return prefix ? body.substr(0, t.size()) == t : body.substr(body.size() - t.size()) == t;
  };
  // The tuple is tested in order up to the first match, so an element of a wrong type raises only
  // when no earlier one matched. An empty tuple gives False.
  if (a.v[1].is(OK::Tuple)) {
    for (const Value& p : a.v[1].as<TupleObj>()->items)
      if (test(p)) return Value::boolean(true);
    return Value::boolean(false);
  }
  return Value::boolean(test(a.v[1]));
}

Value sStartswith(Interp&, Args& a) { return affix(a, true); }
Value sEndswith(Interp&, Args& a) { return affix(a, false); }

Value sIsdigit(Interp&, Args& a) { return Value::boolean(allChars(self(a), isDigitCp)); }
Value sIsdecimal(Interp&, Args& a) { return Value::boolean(allChars(self(a), isDecimalCp)); }
Value sIsnumeric(Interp&, Args& a) { return Value::boolean(allChars(self(a), isNumericCp)); }
Value sIsalpha(Interp&, Args& a) { return Value::boolean(allChars(self(a), isAlphaCp)); }
Value sIsalnum(Interp&, Args& a) {
  // Decimals and digits need no test of their own, since isNumericCp includes both.
  return Value::boolean(allChars(self(a), [](uint32_t c) { return isAlphaCp(c) || isNumericCp(c); }));
}
Value sIsspace(Interp&, Args& a) { return Value::boolean(allChars(self(a), utf8::isSpace)); }

// Characters without case are ignored, but at least one cased letter is needed: "A1".isupper() is
// True and "12".isupper() is False.
Value caseTest(Args& a, bool upper) {
  QString q = QString::fromStdString(self(a));
  bool cased = false;
  for (QChar c : q) {
    if (c.isUpper() || c.isTitleCase()) {
      if (!upper) return Value::boolean(false);
      cased = true;
    } else if (c.isLower()) {
      if (upper) return Value::boolean(false);
      cased = true;
    }
  }
  return Value::boolean(cased);
}

// Upper-case letters only at the start of a run of letters, lower-case
// ones only inside it, and at least one cased letter.
Value sIstitle(Interp&, Args& a) {
  const QString q = QString::fromStdString(self(a));
  bool cased = false, inWord = false;
  for (QChar c : q) {
    if (c.isUpper() || c.isTitleCase()) {
      if (inWord) return Value::boolean(false);
      inWord = cased = true;
    } else if (c.isLower()) {
      if (!inWord) return Value::boolean(false);
      cased = true;
    } else {
      // Anything without case ends the word, so a capital may follow: "They'Re" passes, which
      // agrees with the result of sTitle.
      inWord = false;
    }
  }
  return Value::boolean(cased);
}

// Tabs to blanks up to the next multiple of the tab size; a line break
// starts the column again.
Value sExpandtabs(Interp&, Args& a) {
  const std::string& s = self(a);
  // Python's default tab size.
  int64_t size = 8;
  if (const Value* t = argAt(a, 1, "tabsize")) {
    if (!isIntLike(*t)) raise(Exc::TypeError, "Ukuran tab harus bilangan bulat.");
    size = indexValue(*t);
  }
  std::string out;
  int64_t col = 0;
  for (size_t b = 0; b < s.size();) {
    const size_t len = utf8::seqLen(s, b);
    const char c = s[b];
    if (c == '\t') {
      // With a size of 0 or less the tab is dropped and the column stays as it is. The test also
      // keeps the remainder below from dividing by zero.
      if (size > 0) {
        // Always at least one blank: with size 8, column 2 gives 6 blanks, and column 8, already
        // on a tab stop, gives 8.
        const int64_t n = size - col % size;
        if (out.size() + size_t(n) > kMaxStrBytes) raise(Exc::MemoryError, "Memori habis: teks terlalu panjang.");
        out.append(size_t(n), ' ');
        col += n;
      }
    } else {
      out.append(s, b, len);
      // Each pass handles one whole character, so a multi-byte character moves the column by 1.
      col = (c == '\n' || c == '\r') ? 0 : col + 1;
    }
    b += len;
  }
  return str(out);
}

Value sIsupper(Interp&, Args& a) { return caseTest(a, true); }
Value sIslower(Interp&, Args& a) { return caseTest(a, false); }

Value justify(Args& a, char how) {
  auto* s = a.v[0].as<StrObj>();
  if (!isIntLike(a.v[1])) raise(Exc::TypeError, "Lebar harus bilangan bulat.");
  const int64_t width = indexValue(a.v[1]);
  std::string fill = " ";
  if (a.n > 2) {
    // length() counts characters, so a fill such as "é", which takes two bytes, is accepted.
    if (!a.v[2].is(OK::Str) || a.v[2].as<StrObj>()->length() != 1)
      raise(Exc::TypeError, "Karakter pengisi harus tepat satu karakter.");
    fill = a.v[2].as<StrObj>()->s;
  }
  const int64_t len = s->length();
  // Nothing to fill, so the same object is returned. Negative widths end here too.
  if (width <= len) return a.v[0];
  if (width > int64_t(kMaxStrBytes)) raise(Exc::MemoryError, "Memori habis: teks terlalu panjang.");
  const int64_t gap = width - len;
  // The fill may be several bytes long, so it is appended k times as a text instead of using the
  // constructor that repeats a single char.
  auto fills = [&](int64_t k) {
    std::string f;
    for (int64_t j = 0; j < k; ++j) f += fill;
    return f;
  };
  if (how == '<') return str(s->s + fills(gap));
  if (how == '>') return str(fills(gap) + s->s);
  // Python's center puts the odd extra fill on the left when the width is odd.
  int64_t left = gap / 2 + (gap & width & 1);
  // "ab".center(5) has gap 3 and odd width, so left is 1 + 1 = 2 and one fill goes to the right.
  // "a".center(4) also has gap 3, but the width is even, so left is 1 and two fills go to the
  // right.
  return str(fills(left) + s->s + fills(gap - left));
}

Value sLjust(Interp&, Args& a) { return justify(a, '<'); }
Value sRjust(Interp&, Args& a) { return justify(a, '>'); }
Value sCenter(Interp&, Args& a) { return justify(a, '^'); }

Value sZfill(Interp&, Args& a) {
  const std::string& s = self(a);
  const int64_t width = indexValue(a.v[1]);
  const int64_t len = a.v[0].as<StrObj>()->length();
  if (width <= len) return a.v[0];
  if (width > int64_t(kMaxStrBytes)) raise(Exc::MemoryError, "Memori habis: teks terlalu panjang.");
  std::string sign;
  std::string body = s;
  // A sign stays in front of the zeros. It already counts in len, so "-5".zfill(4) adds 4 - 2 = 2
  // zeros and gives "-005".
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    sign = body.substr(0, 1);
    body = body.substr(1);
  }
  return str(sign + std::string(size_t(width - len), '0') + body);
}

// The 1 makes formatMethod start behind the text itself, which is argument 0.
Value sFormat(Interp&, Args& a) { return str(formatMethod(self(a), a, 1)); }

Value partitionImpl(Args& a, bool fromRight) {
  const std::string& s = self(a);
  const std::string& sep = strArg(a, 1, "Pemisah partition()");
  if (sep.empty()) raise(Exc::ValueError, "Pemisah partition() tidak boleh kosong.");
  // The direction matters only with several matches: for "a.b.c" and "." partition gives "a", ".",
  // "b.c" and rpartition gives "a.b", ".", "c".
  const size_t f = fromRight ? s.rfind(sep) : s.find(sep);
  if (f == std::string::npos) {
    // Without a match the whole text goes to the side where the search would have ended: last for
    // rpartition, first for partition.
    if (fromRight) return mkTuple({str(""), str(""), a.v[0]});
    return mkTuple({a.v[0], str(""), str("")});
  }
  return mkTuple({str(s.substr(0, f)), a.v[1], str(s.substr(f + sep.size()))});
}

Value sPartition(Interp&, Args& a) { return partitionImpl(a, false); }
Value sRpartition(Interp&, Args& a) { return partitionImpl(a, true); }

Value sRemoveprefix(Interp&, Args& a) {
  const std::string& s = self(a);
  const std::string& p = strArg(a, 1, "Argumen removeprefix()");
  // compare() stops at the end of s, so a prefix longer than the text simply compares unequal.
  if (s.compare(0, p.size(), p) == 0) return str(s.substr(p.size()));
  return a.v[0];
}

Value sRemovesuffix(Interp&, Args& a) {
  const std::string& s = self(a);
  const std::string& p = strArg(a, 1, "Argumen removesuffix()");
  // The size test has to come before the subtraction, which would wrap around for a suffix longer
  // than the text.
  if (!p.empty() && s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0)
    return str(s.substr(0, s.size() - p.size()));
  return a.v[0];
}

// The two numbers are the fewest and most arguments without the object, with -1 for no upper
// limit. The methods lean on them: sJoin reads a.v[1] without looking at a.n because its entry
// requires one argument. Changing a number means checking the method as well.
const BuiltinDef kStrMethods[] = {
    {"upper", sUpper, 0, 0, "", ""},
    {"lower", sLower, 0, 0, "", ""},
    {"casefold", sLower, 0, 0, "", ""},
    {"swapcase", sSwapcase, 0, 0, "", ""},
    {"capitalize", sCapitalize, 0, 0, "", ""},
    {"title", sTitle, 0, 0, "", ""},
    {"strip", sStrip, 0, 1, "", "chars"},
    {"lstrip", sLstrip, 0, 1, "", "chars"},
    {"rstrip", sRstrip, 0, 1, "", "chars"},
    {"replace", sReplace, 2, 3, "count", "old,new,count"},
    {"split", sSplit, 0, 2, "sep,maxsplit", "sep,maxsplit"},
    {"rsplit", sRsplit, 0, 2, "sep,maxsplit", "sep,maxsplit"},
    {"splitlines", sSplitlines, 0, 1, "keepends", "keepends"},
    {"join", sJoin, 1, 1, "", "iterable"},
    {"count", sCount, 1, 3, "", "sub,start,end"},
    {"find", sFind, 1, 3, "", "sub,start,end"},
    {"rfind", sRfind, 1, 3, "", "sub,start,end"},
    {"index", sIndex, 1, 3, "", "sub,start,end"},
    {"rindex", sRindex, 1, 3, "", "sub,start,end"},
    {"startswith", sStartswith, 1, 3, "", "prefix,start,end"},
    {"endswith", sEndswith, 1, 3, "", "suffix,start,end"},
    {"isdigit", sIsdigit, 0, 0, "", ""},
    {"isdecimal", sIsdecimal, 0, 0, "", ""},
    {"isnumeric", sIsnumeric, 0, 0, "", ""},
    {"isalpha", sIsalpha, 0, 0, "", ""},
    {"isalnum", sIsalnum, 0, 0, "", ""},
    {"isspace", sIsspace, 0, 0, "", ""},
    {"isupper", sIsupper, 0, 0, "", ""},
    {"islower", sIslower, 0, 0, "", ""},
    {"istitle", sIstitle, 0, 0, "", ""},
    {"expandtabs", sExpandtabs, 0, 1, "tabsize", "tabsize"},
    {"ljust", sLjust, 1, 2, "", "width,fillchar"},
    {"rjust", sRjust, 1, 2, "", "width,fillchar"},
    {"center", sCenter, 1, 2, "", "width,fillchar"},
    {"zfill", sZfill, 1, 1, "", "width"},
    {"format", sFormat, 0, -1, "*", ""},
    {"partition", sPartition, 1, 1, "", "sep"},
    {"rpartition", sRpartition, 1, 1, "", "sep"},
    {"removeprefix", sRemoveprefix, 1, 1, "", "prefix"},
    {"removesuffix", sRemovesuffix, 1, 1, "", "suffix"},
};

// ---------------------------------------------------------------- list

ValueArray& items(Args& a) { return a.v[0].as<ListObj>()->items; }

Value lAppend(Interp&, Args& a) {
  auto& v = items(a);
  // The limit is checked only at sizes that are multiples of 4096, which keeps the frequent single
  // append cheap.
  if ((v.size() & 0xFFF) == 0) checkItems(int64_t(v.size()) + 1);
  v.push_back(a.v[1]);
  return Value::none();
}

Value lExtend(Interp&, Args& a) {
  // Collected in full before the list is touched. So x.extend(x) doubles the list instead of
  // chasing its own end, and an error while iterating leaves the list unchanged.
  ValueArray add = collect(a.v[1]);
  auto& v = items(a);
  checkItems(int64_t(v.size() + add.size()));
  for (auto& x : add) v.push_back(std::move(x));
  return Value::none();
}

Value lInsert(Interp&, Args& a) {
  auto& v = items(a);
  if (!isIntLike(a.v[1])) raise(Exc::TypeError, "Indeks harus berupa bilangan bulat.");
  int64_t i = indexValue(a.v[1]);
  const int64_t n = int64_t(v.size());
  // Positions outside the list are clamped and raise no error: in a list of 3, -1 inserts before
  // the last item, -9 at the front and 9 at the end.
  if (i < 0) i = std::max<int64_t>(0, i + n);
  if (i > n) i = n;
  checkItems(n + 1);
  v.insert(v.begin() + i, a.v[2]);
  return Value::none();
}

Value lPop(Interp&, Args& a) {
  auto& v = items(a);
  if (v.empty()) raise(Exc::IndexError, "pop dari list kosong.");
  int64_t i = int64_t(v.size()) - 1;
  if (a.n > 1) {
    if (!isIntLike(a.v[1])) raise(Exc::TypeError, "Indeks harus berupa bilangan bulat.");
    i = indexValue(a.v[1]);
    // Unlike insert(), pop() does not clamp: a negative index is shifted once by the length, and
    // what is still outside raises IndexError.
    if (i < 0) i += int64_t(v.size());
    if (i < 0 || i >= int64_t(v.size()))
      raise(Exc::IndexError, "Indeks " + pyStr(a.v[1]) + " di luar jangkauan (panjang " + std::to_string(v.size()) + ").");
  }
  // The value is moved out first, because erase() destroys the slot or overwrites it with the next
  // item.
  Value out = std::move(v[size_t(i)]);
  v.erase(v.begin() + i);
  return out;
}

Value lRemove(Interp&, Args& a) {
  auto& v = items(a);
  // Only the first equal item goes: [1, 2, 1].remove(1) leaves [2, 1]. Returning right after the
  // erase means the shifted indices are not used again.
  for (size_t k = 0; k < v.size(); ++k) {
    if (pyEq(v[k], a.v[1])) {
      v.erase(v.begin() + ptrdiff_t(k));
      return Value::none();
    }
  }
  raise(Exc::ValueError, "Nilai tidak ada di list.");
}

// The start and stop arguments of list.index and tuple.index, clamped as slices are.
void sliceBounds(const Args& a, int64_t n, int64_t& start, int64_t& end) {
  auto bound = [n](const Value& x) {
    if (!isIntLike(x)) raise(Exc::TypeError, "Posisi harus berupa bilangan bulat.");
    const int64_t i = indexValue(x);
    // Clamped so that bounds outside the list shorten the search instead of raising: with n = 5,
    // -2 becomes 3, -9 becomes 0 and 9 becomes 5.
    return std::clamp<int64_t>(i < 0 ? i + n : i, 0, n);
  };
  // Arguments 0 and 1 are the object and the value looked for, so the bounds begin at 2.
  start = a.n > 2 ? bound(a.v[2]) : 0;
  end = a.n > 3 ? bound(a.v[3]) : n;
}

Value lIndex(Interp&, Args& a) {
  auto& v = items(a);
  int64_t start = 0, end = int64_t(v.size());
  sliceBounds(a, int64_t(v.size()), start, end);
  // `end` was fixed before the loop. Reading the size again on each pass keeps k in range should
  // the list shrink during a comparison.
  for (int64_t k = start; k < end && k < int64_t(v.size()); ++k)
    if (pyEq(v[size_t(k)], a.v[1])) return Value::integer(k);
  raise(Exc::ValueError, "Nilai " + plainForm(a.v[1]) + " tidak ada di list.");
}

Value lCount(Interp&, Args& a) {
  int64_t n = 0;
  // Runs over a copy, so the loop stays valid should a comparison change the list.
  for (const Value& x : ValueArray(items(a)))
    if (pyEq(x, a.v[1])) ++n;
  return Value::integer(n);
}

Value lSort(Interp&, Args& a) {
  if (a.n > 1) raise(Exc::TypeError, "sort() hanya menerima argumen kata kunci key dan reverse.");
  const Value* key = kwArg(a, "key");
  const Value* rev = kwArg(a, "reverse");
  auto* list = a.v[0].as<ListObj>();
  ValueArray sorted = sortedValues(list->items, key, rev && truthy(*rev));
  // Assigned only once sorting is complete, so an error raised by the key function or a comparison
  // never gets as far as replacing the items.
  list->items = std::move(sorted);
  return Value::none();
}

Value lReverse(Interp&, Args& a) {
  std::reverse(items(a).begin(), items(a).end());
  return Value::none();
}

Value lClear(Interp&, Args& a) {
  // The items move to a local array that is destroyed on return. The list is thus already empty
  // when their destructors run.
  ValueArray old;
  old.swap(items(a));
  return Value::none();
}

Value lCopy(Interp&, Args& a) { return mkList(items(a)); }

const BuiltinDef kListMethods[] = {
    {"append", lAppend, 1, 1, "", "object"},
    {"extend", lExtend, 1, 1, "", "iterable"},
    {"insert", lInsert, 2, 2, "", "index,object"},
    {"pop", lPop, 0, 1, "", "index"},
    {"remove", lRemove, 1, 1, "", "value"},
    {"index", lIndex, 1, 3, "", "value,start,stop"},
    {"count", lCount, 1, 1, "", "value"},
    {"sort", lSort, 0, 0, "key,reverse", ""},
    {"reverse", lReverse, 0, 0, "", ""},
    {"clear", lClear, 0, 0, "", ""},
    {"copy", lCopy, 0, 0, "", ""},
};

// ---------------------------------------------------------------- tuple

Value tCount(Interp&, Args& a) {
  int64_t n = 0;
  // Read in place without the copy that lCount makes, since a tuple's items do not change.
  for (const Value& x : a.v[0].as<TupleObj>()->items)
    if (pyEq(x, a.v[1])) ++n;
  return Value::integer(n);
}

Value tIndex(Interp&, Args& a) {
  const auto& v = a.v[0].as<TupleObj>()->items;
  int64_t start = 0, end = int64_t(v.size());
  sliceBounds(a, int64_t(v.size()), start, end);
  // No second size test as in lIndex: sliceBounds keeps `end` within the tuple, whose length is
  // fixed.
  for (int64_t k = start; k < end; ++k)
    if (pyEq(v[size_t(k)], a.v[1])) return Value::integer(k);
  raise(Exc::ValueError, "Nilai " + plainForm(a.v[1]) + " tidak ada di tuple.");
}

const BuiltinDef kTupleMethods[] = {
    {"count", tCount, 1, 1, "", "value"},
    {"index", tIndex, 1, 3, "", "value,start,stop"},
};

// ---------------------------------------------------------------- dict

DictObj* dict(Args& a) { return a.v[0].as<DictObj>(); }

// Hands over the key itself along with the message. Being noreturn, it lets dPop end without a
// return value.
[[noreturn]] void missingKey(const Value& key) {
  raiseKeyError(key, "Kunci \"" + pyStr(key) + "\" tidak ada di dictionary.");
}

// The view receives the dictionary itself and not a list of its keys, so nothing is copied here.
// The same holds for values and items.
Value dKeys(Interp&, Args& a) { return Value(new DictViewObj(DictViewObj::Which::keys, a.v[0])); }
Value dValues(Interp&, Args& a) { return Value(new DictViewObj(DictViewObj::Which::values, a.v[0])); }
Value dItems(Interp&, Args& a) { return Value(new DictViewObj(DictViewObj::Which::items, a.v[0])); }

// The default is only returned and not stored, which is the difference from dSetdefault.
Value dGet(Interp&, Args& a) {
  if (Value* v = dict(a)->find(a.v[1])) return *v;
  return a.n > 2 ? a.v[2] : Value::none();
}

// The default matters only when the key is absent. Without one, a missing key is an error.
Value dPop(Interp&, Args& a) {
  Value out;
  if (dict(a)->remove(a.v[1], pyHash(a.v[1]), &out)) return out;
  if (a.n > 2) return a.v[2];
  missingKey(a.v[1]);
}

Value dPopitem(Interp&, Args& a) {
  auto* d = dict(a);
  // Removed entries stay in the array with an undefined key, so the walk from the back skips them
  // until it meets the last live one. Testing k before lowering it lets the unsigned index reach 0
  // without wrapping.
  for (size_t k = d->entries.size(); k-- > 0;) {
    if (d->entries[k].key.isUndef()) continue;
    // Copied before the removal, because the entry it comes from is the one being removed.
    Value key = d->entries[k].key;
    Value val;
    d->remove(key, d->entries[k].hash, &val);
    return mkTuple({key, val});
  }
  raise(Exc::KeyError, "popitem(): dictionary kosong.");
}

Value dUpdate(Interp& I, Args& a) {
  auto* d = dict(a);
  if (a.n > 1) {
    const Value& src = a.v[1];
    if (src.is(OK::Dict)) {
      // Works on a copy of the entries, so that d.update(d) does not walk an array that set() may
      // be changing. The stored hashes are reused, so no key is hashed again.
      std::vector<DictObj::Entry> copy = src.as<DictObj>()->entries;
      for (auto& e : copy)
        if (!e.key.isUndef()) d->set(e.key, e.hash, e.val);
    } else {
      Value it = getIter(src);
      Value item;
      // Pairs are stored as they arrive, so those ahead of a faulty element remain in the
      // dictionary when the error is raised.
      while (iterNext(I, it, item)) {
        // An element that cannot be iterated becomes an empty pair and so gets the same ValueError
        // as one of the wrong length.
        ValueArray pair = isIterable(item) ? collect(item) : ValueArray{};
        if (pair.size() != 2) raise(Exc::ValueError, "Setiap elemen untuk update() harus berisi tepat 2 nilai.");
        d->set(pair[0], pair[1]);
      }
    }
  }
  // Keyword arguments come last and win over the same key from the positional argument:
  // d.update({"a": 2}, a=3) stores 3.
  for (int k = 0; k < a.nk; ++k) d->set(Value(a.kn[k]), a.kv[k]);
  return Value::none();
}

Value dClear(Interp&, Args& a) {
  dict(a)->clear();
  return Value::none();
}

Value dCopy(Interp&, Args& a) {
  Value r = newDict();
  // Setting the live entries one by one keeps their order and leaves behind the gaps of removed
  // entries.
  for (auto& e : dict(a)->entries)
    if (!e.key.isUndef()) r.as<DictObj>()->set(e.key, e.hash, e.val);
  return r;
}

Value dSetdefault(Interp&, Args& a) {
  if (Value* v = dict(a)->find(a.v[1])) return *v;
  // The default is both stored and returned, so the caller gets the value that a later lookup will
  // find.
  Value dflt = a.n > 2 ? a.v[2] : Value::none();
  dict(a)->set(a.v[1], dflt);
  return dflt;
}

const BuiltinDef kDictMethods[] = {
    {"keys", dKeys, 0, 0, "", ""},
    {"values", dValues, 0, 0, "", ""},
    {"items", dItems, 0, 0, "", ""},
    {"get", dGet, 1, 2, "", "key,default"},
    {"pop", dPop, 1, 2, "", "key,default"},
    {"popitem", dPopitem, 0, 0, "", ""},
    {"update", dUpdate, 0, 1, "*", "other"},
    {"clear", dClear, 0, 0, "", ""},
    {"copy", dCopy, 0, 0, "", ""},
    {"setdefault", dSetdefault, 1, 2, "", "key,default"},
};

// ---------------------------------------------------------------- set

SetObj* set(Args& a) { return a.v[0].as<SetObj>(); }

// Another set, or a fresh set of an iterable's elements.
Value asSet(const Value& v) {
  // This is the caller's own set and not a copy, so the result of asSet may only be read.
  if (v.is(OK::Set)) return v;
  Value s = newSet();
  s.as<SetObj>()->update(v);
  return s;
}

Value stAdd(Interp&, Args& a) {
  // Checked before it is known whether the element is new, so it counts one more even for a
  // duplicate.
  checkItems(set(a)->used + 1);
  set(a)->add(a.v[1]);
  return Value::none();
}

Value stDiscard(Interp&, Args& a) {
  set(a)->discard(a.v[1], pyHash(a.v[1]));
  return Value::none();
}

Value stRemove(Interp&, Args& a) {
  // discard() reports whether the element was there. stDiscard ignores that answer, and here its
  // absence is an error.
  if (!set(a)->discard(a.v[1], pyHash(a.v[1]))) raiseKeyError(a.v[1], "Nilai " + plainForm(a.v[1]) + " tidak ada di set.");
  return Value::none();
}

Value stPop(Interp&, Args& a) {
  Value out;
  if (!set(a)->popAny(out)) raise(Exc::KeyError, "pop dari set kosong.");
  return out;
}

Value stClear(Interp&, Args& a) {
  set(a)->clear();
  return Value::none();
}

Value stCopy(Interp&, Args& a) { return setCopy(*set(a)); }

Value stUnion(Interp&, Args& a) {
  // Starts from a copy, so the object itself stays unchanged, and a call without arguments returns
  // just that copy.
  Value r = setCopy(*set(a));
  for (int k = 1; k < a.n; ++k) r.as<SetObj>()->update(a.v[k]);
  return r;
}

Value stIntersection(Interp&, Args& a) {
  Value r = setCopy(*set(a));
  for (int k = 1; k < a.n; ++k) {
    // Kept in a variable so that a set freshly built from an iterable lives until the intersection
    // has been computed.
    Value other = asSet(a.v[k]);
    // Each round narrows the previous result: {1, 2, 3}.intersection([2, 3], [3]) goes from {2, 3}
    // to {3}.
    r = setIntersection(*r.as<SetObj>(), *other.as<SetObj>());
  }
  return r;
}

Value stDifference(Interp&, Args& a) {
  Value r = setCopy(*set(a));
  for (int k = 1; k < a.n; ++k) {
    Value other = asSet(a.v[k]);
    // Each argument takes more away from the previous result, and the object itself is only read.
    r = setDifference(*r.as<SetObj>(), *other.as<SetObj>());
  }
  return r;
}

// Keeps what is in exactly one of the two sets: {1, 2} with [2, 3] gives {1, 3}.
Value stSymmetric(Interp&, Args& a) {
  Value other = asSet(a.v[1]);
  return setSymmetricDifference(*set(a), *other.as<SetObj>());
}

Value stUpdate(Interp&, Args& a) {
  for (int k = 1; k < a.n; ++k) set(a)->update(a.v[k]);
  return Value::none();
}

// Refills the same object, so that each variable referring to the set sees the change. `result`
// must be a different set, because clearing the target would otherwise empty it too.
void replaceContents(SetObj* target, const Value& result) {
  target->clear();
  target->merge(*result.as<SetObj>());
}

Value stIntersectionUpdate(Interp& I, Args& a) {
  // The result is complete before the target is cleared, so the set may be its own argument, and
  // an error while reading an argument leaves it unchanged.
  Value r = stIntersection(I, a);
  replaceContents(set(a), r);
  return Value::none();
}

Value stDifferenceUpdate(Interp&, Args& a) {
  for (int k = 1; k < a.n; ++k) {
    // collect() gathers the elements before the first one is discarded, so s.difference_update(s)
    // empties the set without walking it while it shrinks.
    for (const Value& x : collect(a.v[k])) set(a)->discard(x, pyHash(x));
  }
  return Value::none();
}

Value stSymmetricUpdate(Interp& I, Args& a) {
  Value r = stSymmetric(I, a);
  replaceContents(set(a), r);
  return Value::none();
}

Value stSubset(Interp&, Args& a) {
  Value other = asSet(a.v[1]);
  // For sets the comparison <= means "is a subset of". Unlike the operator in Python, the method
  // also takes any iterable, which asSet has turned into a set.
  return Value::boolean(pyCompare(CmpOp::le, a.v[0], other));
}

Value stSuperset(Interp&, Args& a) {
  Value other = asSet(a.v[1]);
  return Value::boolean(pyCompare(CmpOp::ge, a.v[0], other));
}

Value stDisjoint(Interp&, Args& a) {
  Value other = asSet(a.v[1]);
  // The callback cannot end the walk, so this flag spares the remaining lookups once a common
  // element is found.
  bool any = false;
  set(a)->forEach([&](const Value& k, int64_t h) {
    if (!any && other.as<SetObj>()->contains(k, h)) any = true;
  });
  return Value::boolean(!any);
}

const BuiltinDef kSetMethods[] = {
    {"add", stAdd, 1, 1, "", "elem"},
    {"discard", stDiscard, 1, 1, "", "elem"},
    {"remove", stRemove, 1, 1, "", "elem"},
    {"pop", stPop, 0, 0, "", ""},
    {"clear", stClear, 0, 0, "", ""},
    {"copy", stCopy, 0, 0, "", ""},
    {"union", stUnion, 0, -1, "", "others"},
    {"intersection", stIntersection, 0, -1, "", "others"},
    {"difference", stDifference, 0, -1, "", "others"},
    {"symmetric_difference", stSymmetric, 1, 1, "", "other"},
    {"update", stUpdate, 0, -1, "", "others"},
    {"intersection_update", stIntersectionUpdate, 0, -1, "", "others"},
    {"difference_update", stDifferenceUpdate, 0, -1, "", "others"},
    {"symmetric_difference_update", stSymmetricUpdate, 1, 1, "", "other"},
    {"issubset", stSubset, 1, 1, "", "other"},
    {"issuperset", stSuperset, 1, 1, "", "other"},
    {"isdisjoint", stDisjoint, 1, 1, "", "other"},
};

// ---------------------------------------------------------------- numbers

Value iBitLength(Interp&, Args& a) { return Value::integer(bigint::bitLength(bigOf(a.v[0]))); }

Value fIsInteger(Interp&, Args& a) {
  const double d = a.v[0].d;
  // The test for finite values is needed because trunc(inf) equals inf, which would make infinity
  // count as an integer. 3.0 gives True and 3.5 gives False.
  return Value::boolean(std::isfinite(d) && d == std::trunc(d));
}

const BuiltinDef kIntMethods[] = {
    {"bit_length", iBitLength, 0, 0, "", ""},
};

const BuiltinDef kFloatMethods[] = {
    {"is_integer", fIsInteger, 0, 0, "", ""},
};

// N is deduced from the array, so a table can grow without a count to maintain. The names are
// compared one after another, and the first match wins.
template <size_t N>
const BuiltinDef* lookup(const BuiltinDef (&table)[N], std::string_view name) {
  for (const BuiltinDef& d : table)
    if (name == d.name) return &d;
  return nullptr;
}

}  // namespace

// The pointer leads into one of the constant tables above, so it stays valid for the whole run and
// must not be freed.
const BuiltinDef* findMethod(BuiltinType t, std::string_view name) {
  switch (t) {
    case BuiltinType::str: return lookup(kStrMethods, name);
    case BuiltinType::list: return lookup(kListMethods, name);
    case BuiltinType::tuple: return lookup(kTupleMethods, name);
    case BuiltinType::dict: return lookup(kDictMethods, name);
    case BuiltinType::set: return lookup(kSetMethods, name);
    // bool is a subclass of int in Python, so both share one table and True.bit_length() works.
    case BuiltinType::int_:
    case BuiltinType::bool_: return lookup(kIntMethods, name);
    case BuiltinType::float_: return lookup(kFloatMethods, name);
    // A type without a table gives the same answer as an unknown name, so callers have only one
    // failure to handle.
    default: return nullptr;
  }
}

}  // namespace pyinterp
