/*
 * Backs the interpreter's run-time values: frees heap objects, runs the hash table behind maps and
 * sets, and turns numbers into Dart texts and back. The table keeps its entries in insertion order
 * and finds them through a separate array of cells. Hashing and equality come from
 * currentInterp(), so inserting, or looking up once cells exist, needs a current interpreter. The
 * double printers settle NaN and the infinities first, then take digits from the standard library
 * and lay them out as Dart does. The parsers return false on malformed text and leave *out
 * untouched.
 */
#include "services/runners/dart/dart_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "services/runners/dart/dart_rt.h"

namespace dartrun {

// Objects whose last reference went while another object was being freed
// wait here, so freeing a long chain never recurses.
void releaseObj(Obj* o) {
  static thread_local std::vector<Obj*> pending;
  static thread_local bool releasing = false;
  // Reached when the destructor of the object being deleted below drops the last reference to
  // another one: it is queued, and the outermost call deletes it, so the stack depth stays
  // constant.
  if (releasing) {
    pending.push_back(o);
    return;
  }
  releasing = true;
  delete o;
  while (!pending.empty()) {
    // Taken off the list before the delete, because that destructor may push more objects onto the
    // same vector.
    Obj* next = pending.back();
    pending.pop_back();
    delete next;
  }
  releasing = false;
}

void appendText(QString& dst, const QString& src) {
  const qsizetype n = dst.size(), m = src.size();
  if (m == 0) return;
  // The in-place copy is allowed only when no other QString shares the block; a shared one goes
  // through append, which detaches first.
  if (n + m <= dst.capacity() && dst.isDetached()) {
    dst.resize(n + m);  // within the room: no new block
    std::memcpy(dst.data() + n, src.constData(), static_cast<std::size_t>(m) * sizeof(QChar));
    return;
  }
  dst.append(src);
}

QString intToText(std::int64_t v) {
  char16_t buf[24];
  std::size_t at = sizeof buf / sizeof buf[0];
  // Negated as unsigned, since the lowest int64 has no positive counterpart: 0 - 2^63 wraps to
  // 9223372036854775808, whose digits are right.
  std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  // Digits are written from the end of the buffer backwards; do-while makes 0 give "0" rather than
  // an empty text.
  do {
    buf[--at] = static_cast<char16_t>(u'0' + u % 10);
    u /= 10;
  } while (u);
  if (v < 0) buf[--at] = u'-';
  return QString(reinterpret_cast<const QChar*>(buf + at), static_cast<qsizetype>(sizeof buf / sizeof buf[0] - at));
}

// A new object starts at count 0 and the returned Value raises it to 1, so the caller holds the
// only reference.
Value str(QString s) { return makeValue(new StrObj(std::move(s))); }
Value str(const char* s) { return makeValue(new StrObj(QString::fromUtf8(s))); }

// ---- OrderedTable ----------------------------------------------------------

std::int64_t OrderedTable::find(const Value& key) const {
  if (cells.empty()) return -1;
  Interp& in = *currentInterp();
  const std::size_t mask = cells.size() - 1;
  std::size_t i = in.hash(key) & mask;
  // Linear probing: a removed cell (-1) is stepped over, as the key may lie beyond it, and only a
  // free cell proves it absent. The loop ends because insert keeps at least half of the cells
  // free.
  for (;;) {
    const std::int32_t s = cells[i];
    if (s == 0) return -1;
    if (s > 0 && in.equals(entries[s - 1].key, key)) return s - 1;
    i = (i + 1) & mask;
  }
}

// Rebuilds the cells from the live entries, which also clears the removed marks. The capacity must
// be a power of two, because the mask replaces a modulo. Keys are already distinct, so no equality
// test is needed.
void OrderedTable::rehash(std::size_t capacity) {
  Interp& in = *currentInterp();
  cells.assign(capacity, 0);
  const std::size_t mask = capacity - 1;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    if (!entries[e].live) continue;
    std::size_t i = in.hash(entries[e].key) & mask;
    while (cells[i] != 0) i = (i + 1) & mask;
    cells[i] = static_cast<std::int32_t>(e + 1);
  }
}

// Drops dead entries and keeps the order of the rest. Entry indexes shift, so the cells are wrong
// until rehash runs, and indexes handed out earlier no longer hold.
void OrderedTable::compact() {
  std::vector<Entry> kept;
  kept.reserve(liveCount);
  for (auto& e : entries)
    if (e.live) kept.push_back(std::move(e));
  entries = std::move(kept);
}

std::size_t OrderedTable::insert(const Value& key, bool* added) {
  const std::int64_t at = find(key);
  if (at >= 0) {
    if (added) *added = false;
    return static_cast<std::size_t>(at);
  }
  if (added) *added = true;
  // Dead entries count here too, since their cells may still hold removed marks. With 16 cells, 8
  // entries fit; the ninth gives 18 > 16 and the capacity doubles to 32.
  if ((entries.size() + 1) * 2 > cells.size()) {
    // Compacts only when dead entries clearly outnumber live ones: with 3 live, the 15th entry
    // slot in use triggers it (15 > 14). This keeps the cost of moving entries spread over many
    // removals.
    if (entries.size() > liveCount * 2 + 8) compact();
    std::size_t cap = 16;
    while (cap < (entries.size() + 1) * 2 + 2) cap *= 2;
    rehash(cap);
  }
  entries.push_back({key, Value(), true});
  ++liveCount;
  Interp& in = *currentInterp();
  const std::size_t mask = cells.size() - 1;
  // Hashed against the current mask, which a rehash may have changed. As find has shown the key to
  // be absent, the first free or removed cell can be taken.
  std::size_t i = in.hash(key) & mask;
  while (cells[i] > 0) i = (i + 1) & mask;
  cells[i] = static_cast<std::int32_t>(entries.size());
  return entries.size() - 1;
}

bool OrderedTable::remove(const Value& key) {
  if (cells.empty()) return false;
  Interp& in = *currentInterp();
  const std::size_t mask = cells.size() - 1;
  std::size_t i = in.hash(key) & mask;
  for (;;) {
    const std::int32_t s = cells[i];
    if (s == 0) return false;
    if (s > 0 && in.equals(entries[s - 1].key, key)) {
      // Marked -1, not 0: a free cell here would end the probe early for keys stored further along
      // the same run.
      cells[i] = -1;
      // The entry stays as a dead slot so that other indexes remain valid; only its key and value
      // are let go. Code walking `entries` must therefore check `live`.
      entries[s - 1].live = false;
      entries[s - 1].key = Value();
      entries[s - 1].value = Value();
      --liveCount;
      return true;
    }
    i = (i + 1) & mask;
  }
}

void OrderedTable::clear() {
  entries.clear();
  cells.clear();
  liveCount = 0;
}

// ---- Number texts -----------------------------------------------------------

namespace {

// Shortest round-trip digits and the decimal exponent: v = 0.d1d2... * 10^n.
void shortestDigits(double v, std::string* digits, int* n) {
  char buf[64];
  // Without a precision, to_chars gives the shortest digits that read back as v. For 1234.5 it
  // writes "1.2345e+03", which becomes digits "12345" and n = 4. The caller passes a positive
  // finite v, so no sign gets among the digits.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string s(buf, res.ptr);
  const auto epos = s.find('e');
  std::string mant = s.substr(0, epos);
  const int exp = std::stoi(s.substr(epos + 1));
  digits->clear();
  for (char ch : mant)
    if (ch != '.') digits->push_back(ch);
  while (digits->size() > 1 && digits->back() == '0') digits->pop_back();
  *n = exp + 1;
}

}  // namespace

QString doubleToString(double v) {
  if (std::isnan(v)) return QStringLiteral("NaN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  // Zero is settled here because -0.0 < 0 is false, so the sign test below would lose its minus.
  if (v == 0) return std::signbit(v) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
  std::string out;
  if (v < 0) {
    out.push_back('-');
    v = -v;
  }
  std::string d;
  int n = 0;
  shortestDigits(v, &d, &n);
  const int k = static_cast<int>(d.size());
  // All digits lie before the point: 100.0 has digits "1" and n = 3, so two zeros are added and
  // ".0" marks it as a double. 1e21 has n = 22 and takes the exponent form instead.
  if (k <= n && n <= 21) {
    out += d;
    out.append(static_cast<std::size_t>(n - k), '0');
    out += ".0";
  } else if (0 < n && n <= 21) {
    out += d.substr(0, static_cast<std::size_t>(n));
    out.push_back('.');
    out += d.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += d;
  } else {
    // Exponent form, for n above 21 or at most -6: 1e-7 has n = -6 and gives "1e-7", while
    // 0.000001 has n = -5 and is still written out in full.
    out.push_back(d[0]);
    if (k > 1) {
      out.push_back('.');
      out += d.substr(1);
    }
    out.push_back('e');
    const int e = n - 1;
    out.push_back(e < 0 ? '-' : '+');
    out += std::to_string(e < 0 ? -e : e);
  }
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString doubleToStringAsFixed(double v, int digits) {
  if (std::isnan(v)) return QStringLiteral("NaN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  if (std::fabs(v) >= 1e21) return doubleToString(v);
  const bool negative = std::signbit(v);
  const double a = std::fabs(v);
  // The exact decimal expansion of the binary value, rounded by hand half
  // away from zero (printf would round half to even).
  std::vector<char> buf(1200);
  // 1100 decimals hold any double exactly, as the smallest needs 1074, and with at most 21 digits
  // before the point the text fits the buffer.
  std::snprintf(buf.data(), buf.size(), "%.1100f", a);
  std::string s(buf.data());
  const auto dot = s.find('.');
  std::string intPart = s.substr(0, dot);
  std::string frac = s.substr(dot + 1);
  std::string kept = intPart + frac.substr(0, static_cast<std::size_t>(digits));
  // The expansion is exact, so the first dropped digit alone decides. 2.5 to 0 digits gives "3",
  // but 1.005 to 2 digits gives "1.00", because the stored value lies just below 1.005.
  const bool roundUp = static_cast<std::size_t>(digits) < frac.size() && frac[static_cast<std::size_t>(digits)] >= '5';
  if (roundUp) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0) {
      if (kept[static_cast<std::size_t>(i)] == '9') {
        kept[static_cast<std::size_t>(i)] = '0';
        --i;
      } else {
        kept[static_cast<std::size_t>(i)]++;
        break;
      }
    }
    // The carry ran through every digit: 9.99 to 1 digit keeps "99", turns it into "00" and then
    // "100", which is split below into "10.0".
    if (i < 0) kept.insert(kept.begin(), '1');
  }
  // Counted from the end, since the carry may have made the integer part one digit longer.
  const std::size_t intLen = kept.size() - static_cast<std::size_t>(digits);
  std::string out = negative ? "-" : "";
  out += kept.substr(0, intLen);
  if (digits > 0) {
    out.push_back('.');
    out += kept.substr(intLen);
  }
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString doubleToStringAsExponential(double v, int digits) {
  if (std::isnan(v)) return QStringLiteral("NaN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  char buf[64];
  if (digits < 0) {
    // no digits asked for: the shortest digits that read back as v
    auto res = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific);
    *res.ptr = '\0';
  } else {
    std::snprintf(buf, sizeof buf, "%.*e", digits, v);
  }
  std::string s(buf);
  const auto e = s.find('e');
  std::string mant = s.substr(0, e);
  // The exponent is read and written again to drop its zero padding: "1.50e+03" becomes "1.50e+3".
  int exp = std::stoi(s.substr(e + 1));
  std::string out = mant + "e" + (exp < 0 ? "-" : "+") + std::to_string(exp < 0 ? -exp : exp);
  return QString::fromLatin1(out.c_str());
}

QString doubleToStringAsPrecision(double v, int digits) {
  if (std::isnan(v)) return QStringLiteral("NaN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  if (v == 0) {
    std::string out = std::signbit(v) ? "-0" : "0";
    if (digits > 1) out += "." + std::string(static_cast<std::size_t>(digits - 1), '0');
    return QString::fromLatin1(out.c_str());
  }
  char buf[64];
  // A first print finds the exponent after rounding. 99.99 to 3 digits gives "1.00e+02", so no
  // decimals are left and the result is "100"; the unrounded exponent 1 would give "100.0", one
  // digit too many.
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
  std::string s(buf);
  const auto epos = s.find('e');
  const int exp = std::stoi(s.substr(epos + 1));
  // 1234 to 3 digits has exponent 3, more integer digits than were asked for, so it becomes
  // "1.23e+3".
  if (exp < -6 || exp >= digits) return doubleToStringAsExponential(v, digits - 1);
  const int frac = digits - 1 - exp;
  std::snprintf(buf, sizeof buf, "%.*f", frac < 0 ? 0 : frac, v);
  return QString::fromLatin1(buf);
}

bool parseDartInt(const QString& text, int radix, std::int64_t* out) {
  const QString t = text.trimmed();
  int i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
    negative = t[i] == u'-';
    ++i;
  }
  // Radix 0 means decimal with an optional 0x prefix. An explicit radix looks for no prefix, so
  // "0x1F" with radix 16 fails at the x.
  if (radix == 0) {
    radix = 10;
    if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
      radix = 16;
      i += 2;
    }
  }
  // Refuses an empty text, a lone sign and a bare "0x".
  if (i >= t.size()) return false;
  std::uint64_t acc = 0;
  // The negative side reaches one further, so that "-9223372036854775808" can be read.
  const std::uint64_t limit = negative ? (std::uint64_t(1) << 63) : (std::uint64_t(1) << 63) - 1;
  for (; i < t.size(); ++i) {
    const char16_t ch = t[i].unicode();
    int d = -1;
    if (ch >= u'0' && ch <= u'9') d = ch - u'0';
    else if (ch >= u'a' && ch <= u'z') d = ch - u'a' + 10;
    else if (ch >= u'A' && ch <= u'Z') d = ch - u'A' + 10;
    if (d < 0 || d >= radix) return false;
    // Tests acc * radix + d > limit without overflowing. At acc = 922337203685477580 in decimal, a
    // last digit 7 is accepted and 8 is refused.
    if (acc > (limit - static_cast<std::uint64_t>(d)) / static_cast<std::uint64_t>(radix)) {
      // Hexadecimal texts may use all 64 bits, as in Dart.
      if (radix != 16) return false;
      // Computed in 128 bits to see whether the value still fits in 64. "0xFFFFFFFFFFFFFFFF"
      // passes and reads as -1; a further digit is refused.
      const unsigned __int128 wide = static_cast<unsigned __int128>(acc) * 16u + static_cast<unsigned>(d);
      if (wide > 0xFFFFFFFFFFFFFFFFull) return false;
      acc = static_cast<std::uint64_t>(wide);
      continue;
    }
    acc = acc * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
  }
  *out = negative ? static_cast<std::int64_t>(0 - acc) : static_cast<std::int64_t>(acc);
  return true;
}

bool parseDartDouble(const QString& text, double* out) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  QString body = t;
  bool negative = false;
  if (body[0] == u'-' || body[0] == u'+') {
    negative = body[0] == u'-';
    body = body.mid(1);
  }
  if (body == u"Infinity") {
    *out = negative ? -INFINITY : INFINITY;
    return true;
  }
  if (body == u"NaN") {
    *out = NAN;
    return true;
  }
  // digits [. digits] [e [+-] digits], with at least one digit in the mantissa
  int i = 0;
  // The grammar is checked by hand because from_chars would stop quietly at the first character it
  // can't use; only a fully matched text reaches it.
  int mantDigits = 0;
  while (i < body.size() && body[i].isDigit() && body[i].unicode() < 128) ++i, ++mantDigits;
  if (i < body.size() && body[i] == u'.') {
    ++i;
    while (i < body.size() && body[i].unicode() >= '0' && body[i].unicode() <= '9') ++i, ++mantDigits;
  }
  if (mantDigits == 0) {
    std::int64_t hex;
    if (body.startsWith(u"0x") || body.startsWith(u"0X")) {
      if (parseDartInt(t, 0, &hex)) {
        *out = static_cast<double>(hex);
        return true;
      }
    }
    return false;
  }
  if (i < body.size() && (body[i] == u'e' || body[i] == u'E')) {
    ++i;
    if (i < body.size() && (body[i] == u'+' || body[i] == u'-')) ++i;
    int ed = 0;
    while (i < body.size() && body[i].unicode() >= '0' && body[i].unicode() <= '9') ++i, ++ed;
    // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
    if (ed == 0) return false;
  }
  // Hexadecimal texts end up here: for "0x1F" the scan stops at the x after one digit, and
  // parseDartInt gives 31. Other leftovers, as in "12abc", are refused.
  if (i != body.size()) {
    std::int64_t hex;
    if (parseDartInt(t, 0, &hex)) {
      *out = static_cast<double>(hex);
      return true;
    }
    return false;
  }
  const std::string s = t.toStdString();
  double v = 0;
  const char* b = s.c_str();
  // from_chars accepts a leading minus but not a plus.
  if (*b == '+') ++b;
  auto res = std::from_chars(b, s.c_str() + s.size(), v);
  // from_chars leaves v unchanged when out of range, while strtod gives the limit value: infinity
  // for "1e400", 0 for "1e-400".
  if (res.ec == std::errc::result_out_of_range) v = std::strtod(s.c_str(), nullptr);
  *out = v;
  return true;
}

}  // namespace dartrun

namespace dartrun {
double dartModReal(double a, double b) {
  // fmod takes the sign of a, so a negative remainder is shifted up by |b|: -5.5 and 3 give -2.5,
  // then 0.5. A zero divisor gives NaN, which fails the test and is returned as it is.
  double r = std::fmod(a, b);
  if (r < 0) r += std::fabs(b);
  return r;
}
}  // namespace dartrun
