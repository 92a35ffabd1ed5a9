// Formatted input and output of the C/C++ interpreter: printf and scanf, and
// the C++ streams (cout << value and its manipulators, cin >> variable). Input
// is read from the run's standard input text; reading past its end marks the
// run as having wanted more input.

#include "services/runners/c/c_nodes.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cinterp {

// ------------------------------------------------------------ printf

namespace {

// Renders one argument for %s by its own type, so a number is accepted where text was expected. An
// argument with no type gives an empty string and is not evaluated, and a kind that is neither
// text, character nor number gives an empty string as well.
std::string textOfArg(Run& r, ExprNode* e) {
  std::string s;
  if (!e->t) return s;
  switch (e->t->k) {
    case Kind::Str:
    case Kind::Arr: e->appendText(r, s); break;
    case Kind::Char:
    case Kind::UChar: s += static_cast<char>(e->evalInt(r)); break;
    case Kind::Float:
    case Kind::Double: {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%g", e->evalReal(r));
      s = buf;
      break;
    }
    default:
      if (isIntKind(e->t->k)) s = std::to_string(e->evalInt(r));
  }
  return s;
}

// Coerces an argument to the 64-bit integer that the integer, %c, %p and '*' conversions start
// from. A real goes through realToInt instead of having its bits reinterpreted, while text or an
// array stops the run with an error.
int64_t intOfArg(Run& r, ExprNode* e) {
  if (e->t && isRealKind(e->t->k)) return realToInt(e->evalReal(r), Kind::Long);
  if (e->t && (e->t->k == Kind::Str || e->t->k == Kind::Arr)) fail("printf: argumen untuk %d bukan bilangan.");
  return e->evalInt(r);
}

double realOfArg(Run& r, ExprNode* e) {
  if (e->t && (e->t->k == Kind::Str || e->t->k == Kind::Arr)) fail("printf: argumen untuk %f bukan bilangan.");
  return e->evalReal(r);
}

}  // namespace

// Walks the format once and takes arguments from args[first + 1] onwards as conversions ask for
// them. args[first] must exist. A specification that cannot be carried out is copied to the result
// as written, so the text still shows what was asked for.
std::string formatPrintf(Run& r, const std::vector<ExprNodeP>& args, size_t first) {
  std::string fmt;
  args[first]->appendText(r, fmt);
  std::string out;
  size_t next = first + 1;
  char buf[512];
  size_t i = 0, n = fmt.size();
  while (i < n) {
    char c = fmt[i];
    // A '%' that is the last character starts no conversion and is copied as plain text.
    if (c != '%' || i + 1 >= n) {
      out += c;
      ++i;
      continue;
    }
    // Remembers where the '%' stood, so that the whole specification can be copied back if it
    // turns out unusable.
    size_t start = i++;
    // strchr also finds the terminating NUL of its list, so the extra test on fmt[i] keeps a NUL
    // inside the format from counting as a flag.
    std::string flags;
    while (i < n && std::strchr("-+ #0", fmt[i]) && fmt[i]) flags += fmt[i++];
    // -1 means "not given", which differs from 0: "%.f" has precision 0 and prints no decimals,
    // while "%f" leaves the default to snprintf.
    int width = -1, prec = -1;
    bool widthStar = false, precStar = false;
    if (i < n && fmt[i] == '*') {
      widthStar = true;
      ++i;
    } else {
      while (i < n && std::isdigit(static_cast<unsigned char>(fmt[i]))) width = (width < 0 ? 0 : width) * 10 + (fmt[i++] - '0');
    }
    if (i < n && fmt[i] == '.') {
      ++i;
      prec = 0;
      if (i < n && fmt[i] == '*') {
        precStar = true;
        ++i;
      } else {
        while (i < n && std::isdigit(static_cast<unsigned char>(fmt[i]))) prec = prec * 10 + (fmt[i++] - '0');
      }
    }
    // Any of l, L, q, j, z and t counts as a long, so %ld, %lld and %zu alike keep the full 64
    // bits below.
    int longs = 0, shorts = 0;
    while (i < n && std::strchr("lhLqjzt", fmt[i]) && fmt[i]) {
      if (fmt[i] == 'h') ++shorts;
      else ++longs;
      ++i;
    }
    // The format ended inside a specification, as in "total %5": the "%5" is printed as it stands
    // and the loop ends.
    if (i >= n) {
      out.append(fmt, start, n - start);
      break;
    }
    char conv = fmt[i++];
    // "%%" is settled before any argument is taken, so it does not shift the arguments of later
    // conversions.
    if (conv == '%') {
      out += '%';
      continue;
    }
    if (!std::strchr("diuxXofFeEgGaAcsp", conv)) {
      out.append(fmt, start, i - start);
      continue;
    }
    // The '*' arguments come before the value, width first and then precision, so these two blocks
    // must stay in this order and ahead of the value's own fetch.
    if (widthStar) {
      if (next >= args.size()) {
        out.append(fmt, start, i - start);
        continue;
      }
      width = static_cast<int>(intOfArg(r, args[next++].get()));
      // A negative '*' width means left alignment: for "%*d" with -5 and 42 the flags gain '-',
      // the width becomes 5, and the result is "42" followed by three spaces.
      if (width < 0) {
        flags += '-';
        width = -width;
      }
    }
    if (precStar) {
      if (next >= args.size()) {
        out.append(fmt, start, i - start);
        continue;
      }
      // A negative precision from '*' is left as it is; the prec >= 0 test further down then drops
      // it, as if no precision had been written.
      prec = static_cast<int>(intOfArg(r, args[next++].get()));
    }
    if (next >= args.size()) {
      out.append(fmt, start, i - start);
      continue;
    }
    ExprNode* a = args[next++].get();
    // Bounds the heap buffers sized from width and precision below, so a huge field cannot exhaust
    // memory.
    if (width > 10000 || prec > 10000) fail("printf: lebar atau presisi terlalu besar.");
    // The specification is rebuilt instead of passed through, because the program's length
    // modifiers describe its own types, whereas the value handed to snprintf here is a long long,
    // an int, a double or a char pointer.
    std::string spec = "%" + flags;
    if (width >= 0) spec += std::to_string(width);
    if (prec >= 0) spec += "." + std::to_string(prec);
    int len = 0;
    switch (conv) {
      case 'd':
      case 'i': {
        int64_t v = intOfArg(r, a);
        // Without a long modifier the value is cut to the width C would read: 3000000000 under %d
        // becomes -1294967296, and 200 under %hhd becomes -56.
        if (longs == 0) v = shorts >= 2 ? static_cast<int8_t>(v) : shorts == 1 ? static_cast<int16_t>(v) : static_cast<int32_t>(v);
        spec += "lld";
        len = std::snprintf(buf, sizeof buf, spec.c_str(), static_cast<long long>(v));
        break;
      }
      case 'u':
      case 'x':
      case 'X':
      case 'o': {
        uint64_t v = static_cast<uint64_t>(intOfArg(r, a));
        // Narrowing before widening again keeps the sign extension out: -1 prints as 4294967295
        // under %u and as ff under %hhx, not as a 64-bit number.
        if (longs == 0) v = shorts >= 2 ? static_cast<uint8_t>(v) : shorts == 1 ? static_cast<uint16_t>(v) : static_cast<uint32_t>(v);
        spec += "ll";
        spec += conv;
        len = std::snprintf(buf, sizeof buf, spec.c_str(), static_cast<unsigned long long>(v));
        break;
      }
      case 'p': {
        uint64_t v = static_cast<uint64_t>(intOfArg(r, a));
        // The flags, width and precision gathered in spec are not applied to a pointer.
        len = std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
        break;
      }
      case 'c': {
        int64_t v = intOfArg(r, a);
        spec += 'c';
        // A zero character still yields length 1, so the append below puts a NUL byte into the
        // result instead of ending it.
        len = std::snprintf(buf, sizeof buf, spec.c_str(), static_cast<int>(static_cast<unsigned char>(v)));
        break;
      }
      case 's': {
        std::string s = textOfArg(r, a);
        spec += 's';
        // Text that might not fit in buf is formatted in a heap buffer with room for both the text
        // and the padding. Setting len to -1 afterwards tells the shared append at the end that
        // the result has already been added.
        if (s.size() + static_cast<size_t>(std::max(width, 0)) + 16 > sizeof buf) {
          std::vector<char> big(s.size() + static_cast<size_t>(std::max(width, 0)) + 16);
          len = std::snprintf(big.data(), big.size(), spec.c_str(), s.c_str());
          out.append(big.data(), static_cast<size_t>(std::max(len, 0)));
          len = -1;
        } else {
          len = std::snprintf(buf, sizeof buf, spec.c_str(), s.c_str());
        }
        break;
      }
      default: {  // f F e E g G a A
        double v = realOfArg(r, a);
        spec += conv;
        // The largest double has 309 digits before the point under %f, so 400 characters on top of
        // width and precision leave room for the sign, the point and the six default decimals.
        std::vector<char> big(static_cast<size_t>(std::max(width, 0) + std::max(prec, 0)) + 400);
        len = std::snprintf(big.data(), big.size(), spec.c_str(), v);
        out.append(big.data(), static_cast<size_t>(std::max(len, 0)));
        len = -1;
      }
    }
    // snprintf returns the length it wanted to write, which may exceed buf, so the append is
    // limited to the characters really stored there.
    if (len > 0) out.append(buf, std::min(static_cast<size_t>(len), sizeof buf - 1));
    if (out.size() > kMaxString) fail("String terlalu panjang (lebih dari 16 MB).");
  }
  return out;
}

// Returns the number of characters produced, as C's printf does.
int64_t PrintfNode::evalInt(Run& r) {
  if (args.empty()) return 0;
  std::string out = formatPrintf(r, args, 0);
  appendOut(r, out);
  return static_cast<int64_t>(out.size());
}

// The whole text is built before the destination is touched, so an array that is both source and
// destination is read intact: sprintf(s, "%s!", s) with "ab" in s gives "ab!".
int64_t SprintfNode::evalInt(Run& r) {
  std::string s = formatPrintf(r, args, 0);
  auto* a = static_cast<ArrObj*>(dest->lvalue(r)->o);
  if (!a) fail("Nilai bukan array, tidak bisa diindeks.");
  size_t keep = s.size();
  if (size) {
    // snprintf writes at most size - 1 characters and its NUL, and counts them all
    const int64_t n = size->evalInt(r);
    // A size larger than the real array is reported even when the text itself would have fitted.
    if (n < 0 || static_cast<uint64_t>(n) > a->v.size())
      fail("snprintf: ukuran " + std::to_string(n) + " melebihi array (panjang " + std::to_string(a->v.size()) + ").");
    // With size 0 not even the NUL is written, but the length is still returned, which lets a
    // program measure a text first.
    if (n == 0) return static_cast<int64_t>(s.size());
    // snprintf(buf, 4, "%d", 12345) keeps min(5, 3) = 3 characters, stores "123" and its NUL, and
    // returns 5.
    keep = std::min(keep, static_cast<size_t>(n - 1));
  } else if (keep + 1 > a->v.size()) {
    fail("Teks terlalu panjang untuk array char (" + std::to_string(keep + 1) + " > " + std::to_string(a->v.size()) + ").");
  }
  // Elements hold signed char values, so a byte such as 0xE9 is stored as -23.
  for (size_t k = 0; k < keep; ++k) a->v[k].i = static_cast<signed char>(s[k]);
  a->v[keep].i = 0;
  return static_cast<int64_t>(s.size());
}

// ------------------------------------------------------------ input readers

int readChar(Run& r) {
  // The position moves only on success, which lets ScanfNode step back by one after a mismatch.
  // Bytes come back as 0 to 255, so -1 cannot be confused with a character.
  if (r.inPos >= r.in.size()) {
    r.exhausted = true;
    return -1;
  }
  return static_cast<unsigned char>(r.in[r.inPos++]);
}

namespace {

bool isWs(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Skips white space; false (and the input marked as exhausted) at its end.
bool skipWs(Run& r) {
  while (r.inPos < r.in.size() && isWs(r.in[r.inPos])) ++r.inPos;
  if (r.inPos >= r.in.size()) {
    r.exhausted = true;
    return false;
  }
  return true;
}

// A decimal number's sign and magnitude after white space; false when no
// digit follows. The magnitude stops at the last value that fit in 64 bits.
bool readDecimal(Run& r, bool& neg, uint64_t& mag, bool& overflow) {
  if (!skipWs(r)) return false;
  // Works on a copy of the position, so a sign without a digit after it is not consumed: on "-x"
  // the input stays at '-'. The white space before it is already gone.
  size_t p = r.inPos;
  neg = false;
  if (p < r.in.size() && (r.in[p] == '+' || r.in[p] == '-')) {
    neg = r.in[p] == '-';
    ++p;
  }
  if (p >= r.in.size() || !std::isdigit(static_cast<unsigned char>(r.in[p]))) return false;
  mag = 0;
  overflow = false;
  while (p < r.in.size() && std::isdigit(static_cast<unsigned char>(r.in[p]))) {
    const uint64_t d = static_cast<uint64_t>(r.in[p] - '0');
    // Tests for overflow before multiplying. With mag at 1844674407370955161 a digit 5 still fits
    // and gives the 64-bit maximum, while a 6 sets overflow. The remaining digits are still
    // consumed, so the next read does not start in the middle of the number.
    if (mag > (UINT64_MAX - d) / 10) overflow = true;
    else mag = mag * 10 + d;
    ++p;
  }
  r.inPos = p;
  return true;
}

// Reads an integer the way scanf does (and cin into a bool): optional sign,
// digits (base 10), a number past 64 bits saturated.
bool readInt(Run& r, int64_t& out) {
  bool neg, overflow;
  uint64_t v;
  if (!readDecimal(r, neg, v, overflow)) return false;
  if (overflow) v = UINT64_MAX;
  // Negating in unsigned arithmetic lets -9223372036854775808 through, whose magnitude has no
  // positive signed counterpart.
  out = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return true;
}

// cin >> an integer as the C++ library reads it: a number past the type's
// range fails the stream and leaves the nearest end of the range; a minus
// sign before an unsigned type negates within the type (-1 is its maximum).
bool readStreamInt(Run& r, Kind k, int64_t& out, bool& outOfRange) {
  bool neg, overflow;
  uint64_t mag;
  if (!readDecimal(r, neg, mag, overflow)) return false;
  // Kinds not listed in the switch, such as a 64-bit signed integer, keep this limit.
  uint64_t max = INT64_MAX;
  switch (k) {
    case Kind::Short: max = INT16_MAX; break;
    case Kind::UShort: max = UINT16_MAX; break;
    case Kind::Int: max = INT32_MAX; break;
    case Kind::UInt: max = UINT32_MAX; break;
    case Kind::ULong: max = UINT64_MAX; break;
    default: break;
  }
  const bool isUnsigned = isUnsignedKind(k);
  // A signed type reaches one further below zero than above it.
  const uint64_t limit = !isUnsigned && neg ? max + 1 : max;
  // For an int, 3000000000 exceeds 2147483647 and leaves that maximum, while -2147483648 is
  // accepted because its limit is one higher. The result is still true, since a number was read;
  // outOfRange is only ever set here, so the caller must start it at false.
  if (overflow || mag > limit) {
    outOfRange = true;
    out = !isUnsigned && neg ? static_cast<int64_t>(0 - max - 1) : static_cast<int64_t>(max);
    return true;
  }
  out = neg ? static_cast<int64_t>(0 - mag) : static_cast<int64_t>(mag);
  return true;
}

bool readReal(Run& r, double& out) {
  if (!skipWs(r)) return false;
  const char* s = r.in.c_str() + r.inPos;
  char* end = nullptr;
  // strtod also reads hexadecimal floats, inf and nan, as scanf does
  out = std::strtod(s, &end);
  // strtod leaves end at the start when there is no number. Otherwise the input moves just past
  // what it used: on "12abc" the value is 12 and 'a' is next.
  if (end == s) return false;
  r.inPos += static_cast<size_t>(end - s);
  return true;
}

// The token is not empty on success, because skipWs stops at a character that is not white space.
bool readToken(Run& r, std::string& out) {
  if (!skipWs(r)) return false;
  size_t p = r.inPos;
  while (p < r.in.size() && !isWs(r.in[p])) ++p;
  out.assign(r.in, r.inPos, p - r.inPos);
  r.inPos = p;
  return true;
}

// The variable's own type decides how the value is narrowed, which is why ScanfNode can skip over
// length modifiers such as l and h.
void storeIntoTarget(Run& r, ExprNode* target, int64_t v) {
  storeInt(target->place(r), wrapInt(target->t->k, v));
}

// The text needs one element more than its length for the NUL, so a char[5] takes at most four
// characters. The check comes before the first store, so a refused text leaves the array
// unchanged.
void storeTextIntoCharArray(Run& r, ExprNode* target, const std::string& s) {
  Value* p = target->lvalue(r);
  auto* a = static_cast<ArrObj*>(p->o);
  if (!a || s.size() + 1 > a->v.size()) fail("Input terlalu panjang untuk array char.");
  for (size_t k = 0; k < s.size(); ++k) a->v[k].i = static_cast<signed char>(s[k]);
  a->v[s.size()].i = 0;
}

}  // namespace

int64_t ScanfNode::evalInt(Run& r) {
  if (args.empty()) return 0;
  std::string fmt;
  args[0]->appendText(r, fmt);
  size_t next = 1;
  int64_t count = 0;
  bool anyInput = false;
  size_t i = 0, n = fmt.size();
  // Gives -1, the EOF of C, when nothing has matched and the input is used up. On "abc" a %d gives
  // 0 because text remains, and a matched literal or suppressed conversion also keeps the result
  // at 0.
  auto result = [&]() -> int64_t { return (count == 0 && !anyInput && r.inPos >= r.in.size()) ? -1 : count; };
  while (i < n) {
    char c = fmt[i];
    // White space in the format matches any amount, including none. It does not mark the input as
    // exhausted, so a trailing blank as in "%d " is no request for more input.
    if (isWs(c)) {
      while (r.inPos < r.in.size() && isWs(r.in[r.inPos])) ++r.inPos;
      ++i;
      continue;
    }
    if (c != '%' || i + 1 >= n) {
      int ch = readChar(r);
      if (ch < 0) return result();
      if (ch != static_cast<unsigned char>(c)) {
        // Puts the character that did not match back, so that the next read sees it.
        --r.inPos;
        return count;
      }
      anyInput = true;
      ++i;
      continue;
    }
    ++i;
    bool suppress = false;
    if (fmt[i] == '*') {
      suppress = true;
      ++i;
    }
    int width = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(fmt[i]))) width = width * 10 + (fmt[i++] - '0');
    while (i < n && std::strchr("lhLqjzt", fmt[i]) && fmt[i]) ++i;
    if (i >= n) break;
    char conv = fmt[i++];
    // %[set] and %[^set]: the longest run of characters in (or not in) the set.
    std::string set;
    bool negated = false;
    if (conv == '[') {
      if (i < n && fmt[i] == '^') {
        negated = true;
        ++i;
      }
      // A ']' directly after the opening bracket or the '^' belongs to the set instead of closing
      // it.
      if (i < n && fmt[i] == ']') set += fmt[i++];
      while (i < n && fmt[i] != ']') set += fmt[i++];
      if (i >= n) return count;  // an unclosed set ends the format
      ++i;
      // Expands ranges in place: "a-cx" becomes "abcx", and k then moves past the inserted
      // letters. A '-' at either end stays an ordinary character, and a reversed range such as
      // "z-a" is removed because it expands to nothing.
      for (size_t k = 0; k + 2 < set.size(); ++k) {
        if (set[k + 1] != '-') continue;
        // a-z stands for every character between
        std::string range;
        for (int ch = static_cast<unsigned char>(set[k]); ch <= static_cast<unsigned char>(set[k + 2]); ++ch)
          range += static_cast<char>(ch);
        set.replace(k, 3, range);
        k += range.size() - 1;
      }
    }
    if (conv == '%') {
      if (!skipWs(r)) return result();
      if (r.in[r.inPos] != '%') return count;
      ++r.inPos;
      continue;
    }
    ExprNode* target = nullptr;
    if (!suppress) {
      // Without a variable left for it, a conversion ends the scan before it consumes input.
      if (next >= args.size()) return count;
      target = args[next++].get();
    }
    switch (conv) {
      case 'd':
      case 'i':
      case 'u': {
        int64_t v;
        // Text that is no number stays in the input, so a program that loops on scanf without
        // consuming it meets the same text again.
        if (!readInt(r, v)) return result();
        anyInput = true;
        if (target) {
          if (isRealKind(target->t->k)) storeReal(target->place(r), static_cast<double>(v));
          else storeIntoTarget(r, target, v);
        }
        break;
      }
      case 'f':
      case 'e':
      case 'g':
      case 'E':
      case 'G':
      case 'a': {
        double v;
        if (!readReal(r, v)) return result();
        anyInput = true;
        if (target) {
          // Rounds to float precision first, so the variable holds what a real float could hold.
          if (target->t->k == Kind::Float) storeReal(target->place(r), static_cast<double>(static_cast<float>(v)));
          else if (isRealKind(target->t->k)) storeReal(target->place(r), v);
          else storeIntoTarget(r, target, realToInt(v, Kind::Long));
        }
        break;
      }
      case 's': {
        std::string tok;
        if (!readToken(r, tok)) return result();
        // Gives the surplus back: "%3s" on "hello" stores "hel" and moves the position back by
        // two, so the next read starts at "lo".
        if (width > 0 && tok.size() > static_cast<size_t>(width)) {
          r.inPos -= tok.size() - static_cast<size_t>(width);
          tok.resize(static_cast<size_t>(width));
        }
        anyInput = true;
        if (target) {
          if (target->t->k == Kind::Str) storeString(target->lvalue(r), std::move(tok));
          else storeTextIntoCharArray(r, target, tok);
        }
        break;
      }
      case '[': {
        // Unlike %s, a set does not skip white space first, so blanks can be part of the match.
        if (r.inPos >= r.in.size()) {
          r.exhausted = true;
          return result();
        }
        size_t p = r.inPos;
        const size_t limit = width > 0 ? static_cast<size_t>(width) : std::string::npos;
        while (p < r.in.size() && p - r.inPos < limit && (set.find(r.in[p]) != std::string::npos) != negated) ++p;
        // An empty match is a failure and leaves the variable untouched. With "%[^\n]" the newline
        // itself stays unread, so a second such read fails here until something consumes it.
        if (p == r.inPos) return count;
        std::string tok(r.in, r.inPos, p - r.inPos);
        r.inPos = p;
        anyInput = true;
        if (target) {
          if (target->t->k == Kind::Str) storeString(target->lvalue(r), std::move(tok));
          else storeTextIntoCharArray(r, target, tok);
        }
        break;
      }
      case 'c': {
        // No white space is skipped, so a %c after a %d receives the newline that ended the number
        // unless the format has a blank before it.
        int ch = readChar(r);
        if (ch < 0) return result();
        anyInput = true;
        if (target) storeIntoTarget(r, target, ch);
        break;
      }
      default: return count;
    }
    if (!suppress) ++count;
  }
  return count;
}

// ------------------------------------------------------------ C++ streams

namespace {

std::string formatReal(Run& r, double v) {
  char buf[512];
  int p = std::min(r.precision, 300);
  // With precision 3, the value 3.14159 prints as 3.142 when fixed, counting decimals, and as 3.14
  // otherwise, counting significant digits.
  if (r.fixed) std::snprintf(buf, sizeof buf, "%.*f", p, v);
  else std::snprintf(buf, sizeof buf, "%.*g", p == 0 ? 1 : p, v);
  return buf;
}

void emitPadded(Run& r, std::string s) {
  if (r.width > 0 && s.size() < static_cast<size_t>(r.width)) {
    std::string pad(static_cast<size_t>(r.width) - s.size(), r.fill);
    s = r.left ? s + pad : pad + s;
  }
  // The width applies to a single value and is cleared even if no padding was needed, while the
  // fill character and the alignment stay. Width 5 with fill '0' turns 42 into 00042.
  r.width = 0;
  appendOut(r, s);
}

}  // namespace

Value CoutNode::evalValue(Run& r) {
  // A chain nests to the left, so evaluating left first prints the earlier values and applies the
  // earlier manipulators before this one.
  left->evalValue(r);
  switch (manip) {
    // Bypasses emitPadded, so a width set before endl still waits for the next value.
    case StreamManip::Endl: appendOut(r, "\n", 1); return Value();
    case StreamManip::Fixed: r.fixed = true; return Value();
    case StreamManip::SetPrecision: r.precision = static_cast<int>(std::max<int64_t>(0, right->evalInt(r))); return Value();
    // Clamped in 64 bits before the cast to int, so a huge argument cannot wrap to a small or
    // negative width, and padding stays within 10000 characters.
    case StreamManip::SetWidth: r.width = static_cast<int>(std::min<int64_t>(10000, std::max<int64_t>(0, right->evalInt(r)))); return Value();
    case StreamManip::Left: r.left = true; return Value();
    case StreamManip::Right: r.left = false; return Value();
    case StreamManip::BoolAlpha: r.boolAlpha = true; return Value();
    case StreamManip::NoBoolAlpha: r.boolAlpha = false; return Value();
    case StreamManip::Flush: return Value();
    case StreamManip::DefaultFloat: r.fixed = false; return Value();
    case StreamManip::SetFill: r.fill = static_cast<char>(right->evalInt(r)); return Value();
    case StreamManip::None: break;
  }
  Kind k = right->t->k;
  std::string s;
  switch (k) {
    case Kind::Bool: s = right->evalInt(r) ? (r.boolAlpha ? "true" : "1") : (r.boolAlpha ? "false" : "0"); break;
    case Kind::Char:
    case Kind::UChar: s = std::string(1, static_cast<char>(right->evalInt(r))); break;
    case Kind::Float:
    case Kind::Double: s = formatReal(r, right->evalReal(r)); break;
    // evalInt returns a signed number, so without this cast an unsigned 64-bit maximum would print
    // as -1.
    case Kind::ULong: s = std::to_string(static_cast<uint64_t>(right->evalInt(r))); break;
    case Kind::Str:
    case Kind::Arr: right->appendText(r, s); break;
    default:
      if (isIntKind(k)) s = std::to_string(right->evalInt(r));
      else fail("Nilai ini tidak bisa ditulis ke cout.");
  }
  emitPadded(r, std::move(s));
  return Value();
}

Value CinNode::evalValue(Run& r) {
  left->evalValue(r);
  // Once a read has failed, later ones in this chain or in later statements do nothing and leave
  // their variables unchanged while the flag is set.
  if (r.cinFail) return Value();
  if (!target) {  // cin >> ws: white space skipped, nothing read
    while (r.inPos < r.in.size() && isWs(r.in[r.inPos])) ++r.inPos;
    return Value();
  }
  Kind k = target->t->k;
  switch (k) {
    case Kind::Float:
    case Kind::Double: {
      double v;
      if (!readReal(r, v)) {
        r.cinFail = true;
        // Text that is no number stores 0, but at the end of the input the variable keeps its old
        // value.
        if (r.inPos < r.in.size()) storeReal(target->place(r), 0);
        return Value();
      }
      storeReal(target->place(r), k == Kind::Float ? static_cast<double>(static_cast<float>(v)) : v);
      return Value();
    }
    case Kind::Char:
    case Kind::UChar: {
      // Unlike scanf's %c, cin skips white space before a character.
      if (!skipWs(r)) {
        r.cinFail = true;
        return Value();
      }
      storeInt(target->place(r), wrapInt(k, static_cast<signed char>(r.in[r.inPos++])));
      return Value();
    }
    case Kind::Str: {
      std::string tok;
      if (!readToken(r, tok)) {
        r.cinFail = true;
        return Value();
      }
      storeString(target->lvalue(r), std::move(tok));
      return Value();
    }
    case Kind::Arr: {
      std::string tok;
      if (!readToken(r, tok)) {
        r.cinFail = true;
        return Value();
      }
      storeTextIntoCharArray(r, target.get(), tok);
      return Value();
    }
    default: {
      if (!isIntKind(k)) fail("Nilai ini tidak bisa dibaca dengan cin.");
      int64_t v;
      bool outOfRange = false;
      if (!(k == Kind::Bool ? readInt(r, v) : readStreamInt(r, k, v, outOfRange))) {
        r.cinFail = true;
        if (r.inPos < r.in.size()) storeInt(target->place(r), 0);
        return Value();
      }
      if (k == Kind::Bool) {
        // A bool accepts 0 and 1 alone: reading 7 stores true and fails the stream.
        if (v != 0 && v != 1) {
          r.cinFail = true;
          storeInt(target->place(r), 1);
          return Value();
        }
      }
      storeInt(target->place(r), wrapInt(k, v));
      // The clamped value is stored even though the read fails, so 3000000000 into an int leaves
      // 2147483647 and blocks the reads after it.
      if (outOfRange) r.cinFail = true;
      return Value();
    }
  }
}

}  // namespace cinterp
