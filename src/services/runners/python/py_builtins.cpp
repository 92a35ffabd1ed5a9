// Built-in functions and classes of the Python interpreter. The table at the
// end of the file lists every built-in function with its signature beside
// its implementation; the built-in classes (int, str, list, ..., the
// exception classes) are made by installBuiltins.

#include "services/runners/python/py_builtins.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>

#include "services/runners/python/py_containers.h"
#include "services/runners/python/py_format.h"
#include "services/runners/python/py_nodes.h"
#include "services/runners/python/py_utf8.h"

namespace pyinterp {

// ---------------------------------------------------------------- arguments

const Value* kwArg(const Args& a, std::string_view name) {
  // The scan is linear over the call's keywords. The returned pointer aims into a.kv, so it is
  // usable only while the call's argument arrays live; a null result means the keyword was not
  // given.
  for (int k = 0; k < a.nk; ++k)
    if (a.kn[k]->s == name) return &a.kv[k];
  return nullptr;
}

// A parameter that may come by position or by name. The position wins, and the keyword is looked
// up only when fewer than k + 1 positional values came in; null means neither was given, which
// callers treat as "use the default".
const Value* argAt(const Args& a, int k, std::string_view name) {
  if (k < a.n) return &a.v[k];
  return kwArg(a, name);
}

namespace {

// Cuts the k-th name (from 0) out of the comma-separated params text by dropping one name per
// step. With "x,base", k = 1 drops "x," and yields "base". When the list is too short or empty the
// name becomes "arg" plus the 1-based position, so k = 0 on print gives "arg1".
std::string paramName(const BuiltinDef* d, int k) {
  std::string_view p = d->params ? d->params : "";
  for (int i = 0; i < k; ++i) {
    const size_t c = p.find(',');
    if (c == std::string_view::npos) return "arg" + std::to_string(k + 1);
    p.remove_prefix(c + 1);
  }
  const size_t c = p.find(',');
  std::string name(p.substr(0, c));
  return name.empty() ? "arg" + std::to_string(k + 1) : name;
}

// Matches whole names between commas, so "start" does not match a longer name that contains it. A
// list of just "*" accepts every keyword, as dict and open need; a null or empty list accepts
// none.
bool keywordAllowed(const BuiltinDef* d, std::string_view name) {
  std::string_view list = d->keywords ? d->keywords : "";
  if (list == "*") return true;
  while (!list.empty()) {
    const size_t c = list.find(',');
    if (list.substr(0, c) == name) return true;
    if (c == std::string_view::npos) break;
    list.remove_prefix(c + 1);
  }
  return false;
}

}  // namespace

// The gate before an implementation runs: it checks counts and keywords against the table row, so
// the functions can read a.v up to their minimum count without testing a.n, unless the row also
// lets a required parameter come by keyword. Those, such as enumerate, must read it through argAt.
Value callBuiltin(Interp& I, const BuiltinDef* d, Args& a, bool method) {
  // For a method call a.v[0] is the receiver. The counts in the table leave it out, so it is
  // subtracted here before comparing.
  const int given = a.n - (method ? 1 : 0);
  // The common call: positional arguments within the counts, nothing to check.
  if (a.nk == 0 && given >= d->minArgs && (d->maxArgs < 0 || given <= d->maxArgs)) return d->fn(I, a);
  // Unknown keywords are gathered first but reported last: a missing argument, then too many
  // arguments, take precedence. len(x=1) therefore complains about the missing "obj", not about
  // "x".
  std::string unknown;
  for (int k = 0; k < a.nk; ++k)
    if (!keywordAllowed(d, a.kn[k]->s)) unknown += (unknown.empty() ? "" : ", ") + a.kn[k]->s;
  // Each required parameter not given by position must come by keyword.
  for (int p = given; p < d->minArgs; ++p) {
    // The name comes from params while permission comes from keywords, so a required parameter can
    // be passed by name only if it stands in both lists. enumerate(iterable=x) passes because
    // "iterable" is in both; len(obj=x) fails because its keywords list is empty.
    const std::string name = paramName(d, p);
    bool byKeyword = false;
    for (int k = 0; k < a.nk; ++k)
      if (a.kn[k]->s == name && keywordAllowed(d, name)) byKeyword = true;
    if (!byKeyword)
      raise(Exc::TypeError, std::string("Fungsi \"") + d->name + "\" memerlukan argumen \"" + name + "\".");
  }
  if (d->maxArgs >= 0 && given > d->maxArgs)
    raise(Exc::TypeError, std::string("Fungsi \"") + d->name + "\" menerima " + std::to_string(d->maxArgs) +
                              " argumen, diberikan " + std::to_string(given) + ".");
  if (!unknown.empty())
    raise(Exc::TypeError, std::string("Fungsi \"") + d->name + "\" menerima argumen kata kunci tak dikenal: " + unknown + ".");
  return d->fn(I, a);
}

// ---------------------------------------------------------------- conversions

namespace {

// The result is a view into the caller's text, so that text must outlive it.
std::string_view stripSpaces(std::string_view s) { return utf8::strip(s, utf8::isSpace); }

// Digits with optional single underscores between them.
bool cleanDigits(std::string_view s, std::string& out) {
  // Only the placement of underscores is checked here; whether the characters are digits of the
  // base is left to bigint::parseDigits. "1_000" becomes "1000", while "_1", "1_" and "1__0" are
  // refused.
  out.clear();
  if (s.empty() || s.front() == '_' || s.back() == '_') return false;
  for (size_t k = 0; k < s.size(); ++k) {
    if (s[k] == '_') {
      // Reading s[k + 1] stays inside the text because a trailing underscore was already refused
      // above.
      if (s[k + 1] == '_') return false;
      continue;
    }
    out += s[k];
  }
  return true;
}

[[noreturn]] void intTextError(std::string_view text) {
  raise(Exc::ValueError, "Tidak bisa mengubah \"" + std::string(text) + "\" menjadi bilangan bulat.");
}

}  // namespace

// Serves int() and the rounding of floats. A negative base means that none was given: text is then
// read as decimal, and numbers are accepted. With a base from 0 up, bools, 64-bit ints and floats
// are refused, since a base only makes sense for text.
Value toInt(const Value& v, int base) {
  if (v.isBool() || v.isInt()) {
    if (base >= 0) raise(Exc::TypeError, "int() dengan basis hanya bisa dipakai untuk string.");
    return Value::integer(v.i);
  }
  if (v.is(OK::BigInt)) return v;
  if (v.isFloat()) {
    if (base >= 0) raise(Exc::TypeError, "int() dengan basis hanya bisa dipakai untuk string.");
    if (std::isnan(v.d)) raise(Exc::ValueError, "Tidak bisa mengubah nan menjadi bilangan bulat.");
    if (std::isinf(v.d)) raise(Exc::OverflowError, "Tidak bisa mengubah inf menjadi bilangan bulat.");
    // int64_t ends near 9.223e18 and casting a double outside it is undefined behaviour, so the
    // direct cast is kept a little below that limit. Larger values go through Big. Both ways drop
    // the fraction toward zero: -2.7 gives -2.
    if (std::fabs(v.d) < 9.2e18) return Value::integer(int64_t(v.d));
    return intFromBig(bigint::fromDouble(v.d));
  }
  if (v.is(OK::Str)) {
    const std::string& original = v.as<StrObj>()->s;
    std::string_view t = stripSpaces(original);
    bool neg = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
      neg = t[0] == '-';
      t.remove_prefix(1);
    }
    int b = base < 0 ? 10 : base;
    // Setting bit 0x20 folds "0X" into "0x". The prefix is dropped only when it fits the base:
    // "0x1f" works with base 16 or 0. With base 16 "0b1" keeps its "b", which is a hexadecimal
    // digit there, and reads as 177.
    if (t.size() >= 2 && t[0] == '0') {
      const char p = char(t[1] | 0x20);
      const int prefBase = p == 'x' ? 16 : p == 'o' ? 8 : p == 'b' ? 2 : 0;
      if (prefBase && (b == 0 || b == prefBase)) {
        b = prefBase;
        t.remove_prefix(2);
        // One underscore may follow the prefix, as in "0x_ff". A second one is left in front of
        // the digits and makes cleanDigits refuse the text.
        if (!t.empty() && t[0] == '_') t.remove_prefix(1);
      }
    }
    // Base 0 with no recognised prefix means decimal. "010" is refused because a non-zero digit
    // follows the leading zero, while "0" and "00" pass.
    if (b == 0) {
      b = 10;
      // Base 0 refuses leading zeros, as literals do.
      if (t.size() > 1 && t[0] == '0' && t.find_first_not_of("0_") != std::string_view::npos) intTextError(original);
    }
    if (b < 2 || b > 36) raise(Exc::ValueError, "Basis int() harus antara 2 dan 36.");
    std::string digits;
    if (!cleanDigits(t, digits)) intTextError(original);
    // Converting decimal text takes more than linear work as it grows, so its length is capped.
    // The count is taken after underscores are removed, and other bases are not limited here.
    if (b == 10 && int64_t(digits.size()) > kMaxIntDigits)
      raise(Exc::ValueError, "Teks terlalu panjang untuk diubah menjadi bilangan bulat (lebih dari 4300 digit).");
    auto big = bigint::parseDigits(digits, b);
    if (!big) intTextError(original);
    // Zero must not carry a sign, so "-0" yields plain 0.
    big->neg = neg && !big->isZero();
    return intFromBig(std::move(*big));
  }
  if (v.is(OK::Instance)) {
    Value out;
    // callSpecial reports whether the class has the method and puts the result in out. Without
    // __int__ control falls to the general error at the end; with it, a result that is not an
    // integer is an error of its own.
    if (callSpecial(v, tInterp->names.get("__int__"), nullptr, 0, out)) {
      if (!isIntLike(out))
        raise(Exc::TypeError, "__int__ harus mengembalikan bilangan bulat, bukan " + typeName(out) + ".");
      return out;
    }
  }
  raise(Exc::TypeError, "Tidak bisa mengubah " + pyStr(v) + " menjadi bilangan bulat.");
}

// Floats pass through, integers go by way of asDouble, and text is lowered, parsed without its
// sign and then signed again. Instances are asked through __float__, whose result must be a real
// float; an int is not converted.
Value toFloat(const Value& v) {
  if (v.isFloat()) return v;
  if (isIntLike(v)) return Value::real(asDouble(v));
  if (v.is(OK::Str)) {
    const std::string& original = v.as<StrObj>()->s;
    std::string_view t = stripSpaces(original);
    std::string lower;
    // Lowering the copy first lets "INF", "NaN" and "1E5" share the tests below. The error message
    // still quotes the original text.
    for (char c : t) lower += char(std::tolower(uint8_t(c)));
    std::string_view body = lower;
    bool neg = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
      neg = body[0] == '-';
      body.remove_prefix(1);
    }
    if (body == "inf" || body == "infinity") return Value::real(neg ? -INFINITY : INFINITY);
    if (body == "nan") return Value::real(NAN);
    // Digits, an optional fraction and exponent; underscores only between digits.
    std::string clean;
    bool ok = !body.empty();
    for (size_t k = 0; k < body.size() && ok; ++k) {
      const char c = body[k];
      if (c == '_') {
        // An underscore counts only with a digit on both sides, so "1_0.5" is read as 10.5 and
        // "1_.5" is refused. It is not copied into clean, because from_chars does not know
        // underscores.
        ok = k > 0 && k + 1 < body.size() && std::isdigit(uint8_t(body[k - 1])) && std::isdigit(uint8_t(body[k + 1]));
        continue;
      }
      if (!(std::isdigit(uint8_t(c)) || c == '.' || c == 'e' || c == '+' || c == '-')) ok = false;
      clean += c;
    }
    double d = 0;
    if (ok) {
      // Bare points are filled in before parsing: ".5" becomes "0.5", and "1.e5" becomes "1.0e5".
      if (!clean.empty() && clean[0] == '.') clean = "0" + clean;
      const size_t e = clean.find('e');
      if (e != std::string::npos && e > 0 && clean[e - 1] == '.') clean.insert(e, "0");
      auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), d);
      // from_chars leaves d untouched when the value does not fit a double, so the result is
      // chosen from the exponent's sign: "1e400" becomes infinity and "1e-400" becomes 0.0, with
      // no exception raised.
      if (ec == std::errc::result_out_of_range) {
        const size_t ep = clean.find('e');
        d = (ep != std::string::npos && clean[ep + 1] == '-') ? 0.0 : INFINITY;
        ok = ptr == clean.data() + clean.size() || true;
      } else {
        ok = ec == std::errc() && ptr == clean.data() + clean.size() && clean.find_first_of("0123456789") != std::string::npos;
      }
    }
    if (!ok) raise(Exc::ValueError, "Tidak bisa mengubah \"" + original + "\" menjadi bilangan pecahan.");
    // The sign is applied last, so "-0.0" keeps its negative zero.
    return Value::real(neg ? -d : d);
  }
  if (v.is(OK::Instance)) {
    Value out;
    if (callSpecial(v, tInterp->names.get("__float__"), nullptr, 0, out)) {
      if (!out.isFloat()) raise(Exc::TypeError, "__float__ harus mengembalikan bilangan pecahan, bukan " + typeName(out) + ".");
      return out;
    }
  }
  raise(Exc::TypeError, "Tidak bisa mengubah " + pyStr(v) + " menjadi bilangan pecahan.");
}

// Accepts bools, ints of either size and floats. A 64-bit int above 2 ** 53 may be rounded to a
// neighbouring double; a big integer beyond the double range raises OverflowError instead of
// turning into infinity.
double asDouble(const Value& v) {
  if (v.isFloat()) return v.d;
  if (v.isInt() || v.isBool()) return double(v.i);
  if (v.is(OK::BigInt)) {
    auto d = bigint::toDouble(v.as<BigIntObj>()->b);
    if (!d) raise(Exc::OverflowError, "Bilangan bulat terlalu besar untuk diubah menjadi float.");
    return *d;
  }
  raise(Exc::TypeError, "Nilai " + plainForm(v) + " bukan bilangan.");
}

namespace {

// Plain ints sorted by themselves: equal ints cannot be told apart, so any
// order of equal ones is the stable one. The numbers are sorted by their
// bytes, lowest first, skipping the bytes every number shares (the high
// bytes of small numbers).
void sortInts(ValueArray& items, bool reverse) {
  const size_t n = items.size();
  // Flipping the top bit maps signed order onto unsigned order: -1 becomes 0x7FFF...FF and 0
  // becomes 0x8000...00, so -1 sorts first. The same flip at the end restores the values.
  constexpr uint64_t kSign = uint64_t(1) << 63;  // negative numbers first
  std::vector<uint64_t> a(n);
  for (size_t i = 0; i < n; ++i) a[i] = uint64_t(items[i].i) ^ kSign;
  // For a short list the 256-slot tables cost more than they save, so a comparison sort is used.
  if (n < 256) {
    std::sort(a.begin(), a.end());
  } else {
    // A byte position where differ is zero holds the same value in every number and needs no pass.
    // For numbers from 0 to 999 only the two lowest bytes differ, so two passes replace eight.
    uint64_t differ = 0;  // the bits where some number differs from the first
    for (uint64_t x : a) differ |= x ^ a[0];
    std::vector<int> bytes;
    for (int d = 0; d < 8; ++d)
      if ((differ >> (8 * d)) & 0xFF) bytes.push_back(d);
    // One sweep fills the tables for all passes. That works because a pass only reorders the
    // numbers, which leaves the count of each byte value unchanged.
    std::vector<std::array<size_t, 256>> counts(bytes.size());
    for (uint64_t x : a)
      for (size_t k = 0; k < bytes.size(); ++k) ++counts[k][(x >> (8 * bytes[k])) & 0xFF];
    std::vector<uint64_t> b(n);
    for (size_t k = 0; k < bytes.size(); ++k) {
      const int d = bytes[k];
      std::array<size_t, 256>& c = counts[k];
      // Turns counts into start positions: counts 2, 0, 3 become 0, 2, 2. The copying loop then
      // puts each number at its slot's position and moves that position on.
      size_t sum = 0;
      for (size_t& slot : c) {
        const size_t here = slot;
        slot = sum;
        sum += here;
      }
      // Going through a in order keeps numbers with equal bytes in the order of the previous pass.
      // Sorting from the lowest byte up depends on this; without it the earlier passes would be
      // lost.
      for (uint64_t x : a) b[c[(x >> (8 * d)) & 0xFF]++] = x;
      a.swap(b);
    }
  }
  if (reverse) std::reverse(a.begin(), a.end());
  // Only the payload is overwritten, which relies on every item already being a plain int, as
  // sortedValues checks before calling.
  for (size_t i = 0; i < n; ++i) items[i].i = int64_t(a[i] ^ kSign);
}

}  // namespace

// Sorts a list of positions rather than the values, so that keys are computed once per item and
// stay lined up with their items. The values are moved into place only after the last comparison,
// and an exception from a key function or a comparison leaves through here without a result.
ValueArray sortedValues(ValueArray items, const Value* key, bool reverse) {
  if (items.size() < 2) return items;
  if (!key || key->isNone()) {
    if (std::all_of(items.begin(), items.end(), [](const Value& x) { return x.isInt(); })) {
      sortInts(items, reverse);
      return items;
    }
  }
  ValueArray keys;
  if (key && !key->isNone()) {
    keys.reserve(items.size());
    for (auto& v : items) keys.push_back(call1(*key, v));
  }
  // At least two items exist at this point, so an empty keys array can only mean that no key
  // function was given.
  const ValueArray& k = keys.empty() ? items : keys;
  std::vector<size_t> order(items.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  bool allInt = true, allNum = true, allStr = true;
  for (const Value& x : k) {
    if (!x.isInt()) allInt = false;
    if (!(x.isInt() || x.isFloat() || x.isBool())) allNum = false;
    if (!x.is(OK::Str)) allStr = false;
  }
  auto sortBy = [&](auto less) {
    // Reversing swaps the operands instead of flipping the finished order, so equal items keep
    // their original order. Sorting "b", "a", "cc" by length in reverse gives "cc", "b", "a";
    // flipping an ascending result would give "cc", "a", "b".
    if (reverse) std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(k[b], k[a]); });
    else std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(k[a], k[b]); });
  };
  if (allInt) sortBy([](const Value& a, const Value& b) { return a.i < b.i; });
  else if (allStr) sortBy([](const Value& a, const Value& b) { return a.as<StrObj>()->s < b.as<StrObj>()->s; });
  else if (allNum) sortBy([](const Value& a, const Value& b) { return pyCompare(CmpOp::lt, a, b); });
  else sortBy([](const Value& a, const Value& b) { return pyCompare(CmpOp::lt, a, b); });
  ValueArray out;
  out.reserve(items.size());
  for (size_t i : order) out.push_back(std::move(items[i]));
  return out;
}

// ---------------------------------------------------------------- iterators

namespace {

// Takes one value from each source per step and calls fn with them. It ends when the first source
// runs out; sources before that one have then already given up a value, which is lost. fMap's
// minimum of two arguments guarantees at least one source, without which the loop would not end.
struct MapIter : IterObj {
  Value fn;
  ValueArray its;
  MapIter() : IterObj("map") {}
  bool next(Interp& I, Value& out) override {
    ValueArray args(its.size());
    for (size_t k = 0; k < its.size(); ++k)
      if (!iterNext(I, its[k], args[k])) return false;
    // Args only points at the local array, which must therefore stay alive until the call returns.
    Args a{args.data(), int(args.size()), nullptr, nullptr, 0};
    out = call(fn, a);
    return true;
  }
  void clearRefs() override {
    fn.reset();
    its.clear();
  }
};

struct FilterIter : IterObj {
  Value fn;
  Value it;
  FilterIter() : IterObj("filter") {}
  bool next(Interp& I, Value& out) override {
    Value x;
    while (iterNext(I, it, x)) {
      // With None as the function the value itself is tested, so filter(None, [0, 1, ""]) yields
      // just 1.
      if (fn.isNone() ? truthy(x) : truthy(call1(fn, x))) {
        out = std::move(x);
        return true;
      }
    }
    return false;
  }
  void clearRefs() override {
    fn.reset();
    it.reset();
  }
};

struct ZipIter : IterObj {
  ValueArray its;
  ZipIter() : IterObj("zip") {}
  bool next(Interp& I, Value& out) override {
    // With no sources the loop below has nothing to exhaust and would hand out empty tuples
    // forever, so zip() ends at once.
    if (its.empty()) return false;
    ValueArray items(its.size());
    for (size_t k = 0; k < its.size(); ++k)
      if (!iterNext(I, its[k], items[k])) return false;
    out = mkTuple(std::move(items));
    return true;
  }
  void clearRefs() override { its.clear(); }
};

struct EnumerateIter : IterObj {
  Value it;
  // Held as a Value, not an int64_t, because the start may be a big integer and the count is
  // advanced by the interpreter's own addition.
  Value count;
  EnumerateIter() : IterObj("enumerate") {}
  bool next(Interp& I, Value& out) override {
    Value x;
    if (!iterNext(I, it, x)) return false;
    out = mkTuple({count, std::move(x)});
    count = opAdd(count, Value::integer(1));
    return true;
  }
  void clearRefs() override {
    it.reset();
    count.reset();
  }
};

// Walks from the last index down to 0 and fetches values as they are asked for, so changes to a
// list during the loop are seen.
struct ReversedIter : IterObj {
  Value seq;
  int64_t pos;
  ReversedIter(Value s, int64_t n) : IterObj("reversed"), seq(std::move(s)), pos(n - 1) {}
  bool next(Interp&, Value& out) override {
    if (pos < 0) return false;
    if (seq.is(OK::List)) {
      auto& items = seq.as<ListObj>()->items;
      // The list may have shrunk since the iterator was made. Setting pos to -1 ends the iteration
      // for good, even if the list grows again later.
      if (pos >= int64_t(items.size())) {
        pos = -1;
        return false;
      }
      out = items[size_t(pos--)];
      return true;
    }
    out = getItem(seq, Value::integer(pos--));
    return true;
  }
  void clearRefs() override { seq.reset(); }
};

// ---------------------------------------------------------------- the functions

Value fPrint(Interp& I, Args& a) {
  std::string sep = " ", end = "\n";
  if (const Value* s = kwArg(a, "sep"); s && !s->isNone()) {
    if (!s->is(OK::Str)) raise(Exc::TypeError, "sep harus berupa string atau None.");
    sep = s->as<StrObj>()->s;
  }
  if (const Value* e = kwArg(a, "end"); e && !e->isNone()) {
    if (!e->is(OK::Str)) raise(Exc::TypeError, "end harus berupa string atau None.");
    end = e->as<StrObj>()->s;
  }
  // The whole line is built before the single write, so an exception from an argument's __str__
  // leaves no partial output.
  std::string line;
  for (int k = 0; k < a.n; ++k) {
    if (k) line += sep;
    strInto(line, a.v[k]);
  }
  line += end;
  I.write(line);
  return Value::none();
}

Value fInput(Interp& I, Args& a) {
  // The prompt is written before the input is checked, so it appears even when no line is left.
  if (a.n > 0) I.write(pyStr(a.v[0]));
  if (I.inputPos >= I.input.size()) {
    Value e = makeException(Exc::EOFError, "EOF when reading a line", false);
    // When the lines run out while stdin is not marked closed, both the interpreter and the
    // exception record it. That lets a caller tell input that ran out from a real end of file,
    // although the program sees EOFError either way.
    if (!I.stdinClosed) {
      I.exhausted = true;
      e.as<InstObj>()->exc().inputExhausted = true;
    }
    raiseValue(e);
  }
  return mkStr(I.input[I.inputPos++]);
}

Value fLen(Interp&, Args& a) { return Value::integer(pyLen(a.v[0])); }

Value fRepr(Interp&, Args& a) { return mkStr(pyRepr(a.v[0])); }
Value fAscii(Interp&, Args& a) { return mkStr(asciiRepr(a.v[0])); }

Value fFormat(Interp&, Args& a) {
  std::string spec;
  if (a.n > 1) {
    if (!a.v[1].is(OK::Str)) raise(Exc::TypeError, "Spesifikasi format harus berupa string.");
    spec = a.v[1].as<StrObj>()->s;
  }
  return mkStr(formatValue(a.v[0], spec));
}

Value fAbs(Interp&, Args& a) {
  const Value& v = a.v[0];
  if (v.isInt() || v.isBool()) {
    // The positive of INT64_MIN does not fit in 64 bits and negating it in C++ is undefined, so
    // opNeg handles it.
    if (v.i == INT64_MIN) return opNeg(v);
    return Value::integer(v.i < 0 ? -v.i : v.i);
  }
  if (v.isFloat()) return Value::real(std::fabs(v.d));
  if (v.is(OK::BigInt)) return v.as<BigIntObj>()->b.neg ? opNeg(v) : v;
  Value out;
  if (callSpecial(v, tInterp->names.get("__abs__"), nullptr, 0, out)) return out;
  raise(Exc::TypeError, "Fungsi abs() tidak bisa dipakai untuk " + plainForm(v) + ".");
}

// Rounds the exact decimal expansion of x at 10^-ndigits, ties to even.
double roundFloat(double x, int64_t ndigits) {
  // Works on decimal text because scaling by a power of ten would add an error of its own.
  // round(2.675, 2): the stored value is 2.67499..., the kept digits are "267", the next is '4',
  // and the result is 2.67.
  if (!std::isfinite(x) || x == 0) return x;
  // Beyond 330 places the rounding step is far below the spacing of doubles, so x is unchanged.
  // Below -330 even half a step exceeds the largest double, so the result is a zero with the sign
  // of x.
  if (ndigits > 330) return x;
  if (ndigits < -330) return std::copysign(0.0, x);
  // A double has at most 1074 fraction digits, so 1100 places are exact. Numbers with so many
  // integer digits that the buffer cuts the text short have a fraction of zeros, so the cut loses
  // nothing.
  std::vector<char> buf(1200);
  std::snprintf(buf.data(), buf.size(), "%.1100f", std::fabs(x));
  std::string s = buf.data();
  const size_t dot = s.find('.');
  std::string digits = s.substr(0, dot) + s.substr(dot + 1);
  const int64_t intLen = int64_t(dot);
  // Keep digits up to position intLen + ndigits.
  int64_t keep = intLen + ndigits;
  // A negative keep means x is below a tenth of the rounding step, hence zero. At keep 0 the first
  // digit still decides: 7 at ndigits -1 has an empty head and next '7', and becomes 10.
  if (keep < 0) return std::copysign(0.0, x);
  if (keep >= int64_t(digits.size())) return x;
  std::string head = digits.substr(0, size_t(keep));
  const char next = digits[size_t(keep)];
  bool restNonZero = digits.find_first_not_of('0', size_t(keep) + 1) != std::string::npos;
  // An exact half goes to the even neighbour: 0.125 at two places has head "012", next '5' and
  // nothing after it, so it stays 0.12. An empty head counts as an even zero, so 5 at ndigits -1
  // gives 0.
  bool up = next > '5' || (next == '5' && (restNonZero || (!head.empty() && (head.back() - '0') % 2 == 1)));
  if (up) {
    int64_t k = int64_t(head.size()) - 1;
    while (k >= 0 && head[size_t(k)] == '9') head[size_t(k--)] = '0';
    // The carry stops at the first digit that is not 9. If every digit was 9, a new leading 1 is
    // needed: 9.96 at one place has head "99", which turns into "00" and then "100", read as
    // 100e-1 = 10.0.
    if (k >= 0) ++head[size_t(k)];
    else {
      head.insert(head.begin(), '1');
      ++keep;
    }
  }
  // head holds the digits down to 10^-ndigits; rebuild as "digits e-ndigits".
  std::string text = (head.empty() ? "0" : head) + "e" + std::to_string(-ndigits);
  double r = 0;
  std::from_chars(text.data(), text.data() + text.size(), r);
  return std::copysign(r, x);
}

// Integers are rounded with exact big-integer arithmetic, floats by nearbyint or roundFloat, and
// other values through __round__. Passing None for ndigits is the same as leaving it out, which
// makes a float round to an int.
Value fRound(Interp&, Args& a) {
  const Value& v = a.v[0];
  const Value* nd = argAt(a, 1, "ndigits");
  if (nd && nd->isNone()) nd = nullptr;
  if (nd && !isIntLike(*nd)) raise(Exc::TypeError, "Jumlah digit round() harus bilangan bulat.");
  if (isIntLike(v)) {
    // A bool becomes a plain int here, so round(True) is 1 and not True.
    Value iv = v.isBool() ? Value::integer(v.i) : v;
    if (!nd || indexValue(*nd) >= 0) return iv;
    const int64_t n = -indexValue(*nd);
    if (n > 4000) return Value::integer(0);
    bigint::Big p = bigint::pow(bigint::fromInt(10), uint64_t(n));
    bigint::Big q, r;
    // Floor division leaves r between 0 and p even for negative values, so one comparison serves
    // both signs. For -25 at -1: p = 10, q = -3, r = 5.
    bigint::divModFloor(bigOf(iv), p, q, r);
    // Round half to even on the remainder.
    const int c = bigint::cmp(bigint::add(r, r), p);
    if (c > 0 || (c == 0 && !q.mag.empty() && (q.mag[0] & 1))) q = bigint::add(q, bigint::fromInt(1));
    return intFromBig(bigint::mul(q, p));
  }
  if (v.isFloat()) {
    if (!nd) {
      if (std::isnan(v.d)) raise(Exc::ValueError, "Tidak bisa membulatkan nan menjadi bilangan bulat.");
      if (std::isinf(v.d)) raise(Exc::OverflowError, "Tidak bisa membulatkan inf menjadi bilangan bulat.");
      const double r = std::nearbyint(v.d);  // ties to even
      return toInt(Value::real(r));
    }
    return Value::real(roundFloat(v.d, indexValue(*nd)));
  }
  Value out;
  ValueArray args;
  if (nd) args.push_back(*nd);
  if (callSpecial(v, tInterp->names.get("__round__"), args.data(), int(args.size()), out)) return out;
  raise(Exc::TypeError, "Fungsi round() tidak bisa dipakai untuk " + plainForm(v) + ".");
}

// Adds two plain ints or two floats in place and hands every other pair to opAdd, so user classes
// and mixed types follow the + operator. A string start is refused with a hint to use join.
Value fSum(Interp& I, Args& a) {
  Value acc = Value::integer(0);
  if (const Value* s = argAt(a, 1, "start")) {
    if (s->is(OK::Str)) raise(Exc::TypeError, "sum() tidak bisa menjumlahkan string; pakai ''.join(daftar).");
    acc = *s;
  }
  Value it = getIter(a.v[0]);
  Value x;
  while (iterNext(I, it, x)) {
    if (acc.isInt() && x.isInt()) {
      int64_t r;
      // The sum goes into r first, so on overflow acc still holds the old total and opAdd can redo
      // the step.
      if (!__builtin_add_overflow(acc.i, x.i, &r)) {
        acc.i = r;
        continue;
      }
    }
    if (acc.isFloat() && x.isFloat()) {
      acc.d += x.d;
      continue;
    }
    acc = opAdd(acc, x);
  }
  return acc;
}

Value minMax(Interp& I, Args& a, bool isMax) {
  const char* name = isMax ? "max" : "min";
  const Value* key = kwArg(a, "key");
  if (key && key->isNone()) key = nullptr;
  const Value* dflt = kwArg(a, "default");
  ValueArray items;
  // A lone argument is the iterable to search; with several, the arguments themselves are the
  // candidates, and default is refused because there cannot be an empty case.
  if (a.n == 1) items = collect(a.v[0]);
  else {
    if (dflt) raise(Exc::TypeError, std::string("Fungsi ") + name + "() dengan beberapa argumen tidak menerima default.");
    items.assign(a.v, a.v + a.n);
  }
  if (items.empty()) {
    if (dflt) return *dflt;
    raise(Exc::ValueError, std::string(name) + "() dari list kosong.");
  }
  size_t best = 0;
  // The best key is kept beside the index, so the key function runs once per item.
  Value bestKey = key ? call1(*key, items[0]) : items[0];
  for (size_t k = 1; k < items.size(); ++k) {
    Value kk = key ? call1(*key, items[k]) : items[k];
    // The comparison is strict, so the first of several equal items wins: max(1, 1.0) returns 1.
    const bool better = isMax ? pyCompare(CmpOp::gt, kk, bestKey) : pyCompare(CmpOp::lt, kk, bestKey);
    if (better) {
      best = k;
      bestKey = std::move(kk);
    }
  }
  (void)I;
  return items[best];
}

Value fMin(Interp& I, Args& a) { return minMax(I, a, false); }
Value fMax(Interp& I, Args& a) { return minMax(I, a, true); }

Value fSorted(Interp&, Args& a) {
  const Value* key = kwArg(a, "key");
  const Value* rev = kwArg(a, "reverse");
  return mkList(sortedValues(collect(a.v[0]), key, rev && truthy(*rev)));
}

Value fEnumerate(Interp&, Args& a) {
  auto* e = new EnumerateIter();
  // The new iterator is handed to a Value before anything can throw. If getIter or the start check
  // raises, v releases it; the map, filter and zip constructors follow the same order.
  Value v(e);
  e->it = getIter(*argAt(a, 0, "iterable"));
  const Value* start = argAt(a, 1, "start");
  if (start && !isIntLike(*start)) raise(Exc::TypeError, "Awal enumerate() harus bilangan bulat.");
  // A bool start is turned into an int, so the first pair of enumerate(x, True) carries 1 and not
  // True.
  e->count = start ? (start->isBool() ? Value::integer(start->i) : *start) : Value::integer(0);
  return v;
}

Value fMap(Interp&, Args& a) {
  auto* m = new MapIter();
  Value v(m);
  m->fn = a.v[0];
  for (int k = 1; k < a.n; ++k) m->its.push_back(getIter(a.v[k]));
  return v;
}

Value fFilter(Interp&, Args& a) {
  auto* f = new FilterIter();
  Value v(f);
  f->fn = a.v[0];
  f->it = getIter(a.v[1]);
  return v;
}

Value fZip(Interp&, Args& a) {
  auto* z = new ZipIter();
  Value v(z);
  for (int k = 0; k < a.n; ++k) z->its.push_back(getIter(a.v[k]));
  return v;
}

// Indexable built-ins are walked backwards in place. A dict instead gets a reversed snapshot of
// its keys, so later changes to the dict do not show. For an instance __reversed__ comes first,
// and __len__ together with __getitem__ is the fallback.
Value fReversed(Interp&, Args& a) {
  const Value& s = a.v[0];
  if (s.is(OK::List) || s.is(OK::Tuple) || s.is(OK::Str) || s.is(OK::Range))
    return Value(new ReversedIter(s, pyLen(s)));
  if (s.is(OK::Dict)) {
    ValueArray keys = collect(s);
    std::reverse(keys.begin(), keys.end());
    return getIter(mkList(std::move(keys)));
  }
  if (s.is(OK::Instance)) {
    Value out;
    if (callSpecial(s, tInterp->names.get("__reversed__"), nullptr, 0, out)) return out;
    if (s.as<InstObj>()->klass()->lookup(tInterp->s_len) && s.as<InstObj>()->klass()->lookup(tInterp->s_getitem))
      return Value(new ReversedIter(s, pyLen(s)));
  }
  raise(Exc::TypeError, "Nilai tidak bisa dibalik dengan reversed().");
}

// Tuples may be nested and are searched depth first up to the first match, so an invalid entry
// after a match raises no error. fn is only used to name the function in the message.
bool classMatches(const Value& v, const Value& cls, const char* fn) {
  if (cls.is(OK::Tuple)) {
    for (const Value& c : cls.as<TupleObj>()->items)
      if (classMatches(v, c, fn)) return true;
    return false;
  }
  if (!cls.is(OK::Class)) {
    // Appended piece by piece: GCC 12 misreads the chained + on a temporary
    // as writing past it (-Warray-bounds) once the headers come precompiled.
    std::string message = "Argumen kedua ";
    message += fn;
    message += "() harus berupa class atau tuple berisi class.";
    raise(Exc::TypeError, message);
  }
  return isInstance(v, cls.as<ClassObj>());
}

Value fIsinstance(Interp&, Args& a) { return Value::boolean(classMatches(a.v[0], a.v[1], "isinstance")); }

Value fIssubclass(Interp&, Args& a) {
  if (!a.v[0].is(OK::Class)) raise(Exc::TypeError, "Argumen pertama issubclass() harus berupa class.");
  std::function<bool(const Value&)> check = [&](const Value& c) -> bool {
    if (c.is(OK::Tuple)) {
      for (const Value& x : c.as<TupleObj>()->items)
        if (check(x)) return true;
      return false;
    }
    if (!c.is(OK::Class)) raise(Exc::TypeError, "Argumen kedua issubclass() harus berupa class.");
    // Every class counts as a subclass of object, without consulting its chain of bases.
    if (c.as<ClassObj>() == tInterp->cls[int(BuiltinType::object)]) return true;
    return a.v[0].as<ClassObj>()->isSubclassOf(c.as<ClassObj>());
  };
  return Value::boolean(check(a.v[1]));
}

Value fChr(Interp&, Args& a) {
  if (!isIntLike(a.v[0])) raise(Exc::TypeError, "chr() memerlukan bilangan bulat.");
  const int64_t c = indexValue(a.v[0]);
  if (c < 0 || c > 0x10FFFF) raise(Exc::ValueError, "Argumen chr() harus di antara 0 dan 1114111.");
  auto* s = new StrObj(utf8::encode(uint32_t(c)));
  // The text may take up to four bytes but is one character, and recording that saves counting it
  // later.
  s->knowLength(1);
  return Value(s);
}

Value fOrd(Interp&, Args& a) {
  if (!a.v[0].is(OK::Str)) raise(Exc::TypeError, "ord() memerlukan satu karakter string.");
  auto* s = a.v[0].as<StrObj>();
  // The length is in characters, not bytes, so a single accented letter is accepted although it
  // takes two bytes.
  if (s->length() != 1)
    raise(Exc::TypeError, "ord() memerlukan satu karakter, tetapi diberi string dengan panjang " +
                              std::to_string(s->length()) + ".");
  size_t len;
  return Value::integer(utf8::decodeAt(s->s, 0, len));
}

Value fAny(Interp& I, Args& a) {
  Value it = getIter(a.v[0]);
  Value x;
  while (iterNext(I, it, x))
    if (truthy(x)) return Value::boolean(true);
  return Value::boolean(false);
}

Value fAll(Interp& I, Args& a) {
  Value it = getIter(a.v[0]);
  Value x;
  while (iterNext(I, it, x))
    if (!truthy(x)) return Value::boolean(false);
  return Value::boolean(true);
}

// The values in the braces are evaluated from left to right, so an error such as division by zero
// comes from the floor division.
Value fDivmod(Interp&, Args& a) { return mkTuple({opFloorDiv(a.v[0], a.v[1]), opMod(a.v[0], a.v[1])}); }

// With a modulus this is square-and-multiply from the lowest exponent bit, reducing after each
// product so that numbers stay near the size of the modulus. pow(3, 5, 7): bits 101; result 3,
// base 2; base 4; result 12 mod 7 = 5.
Value fPow(Interp&, Args& a) {
  const Value* mod = argAt(a, 2, "mod");
  if (!mod || mod->isNone()) return opPow(a.v[0], a.v[1]);
  if (!isIntLike(a.v[0]) || !isIntLike(a.v[1]) || !isIntLike(*mod))
    raise(Exc::TypeError, "pow() dengan tiga argumen memerlukan bilangan bulat.");
  bigint::Big m = bigOf(*mod);
  if (m.isZero()) raise(Exc::ValueError, "Argumen ketiga pow() tidak boleh nol.");
  bigint::Big e = bigOf(a.v[1]);
  if (e.neg) refuse(Exc::ValueError, "Pangkat negatif dengan modulus belum didukung di subset pembelajaran.");
  bigint::Big base, tmp;
  bigint::divModFloor(bigOf(a.v[0]), m, tmp, base);
  bigint::Big result = bigint::fromInt(1);
  // Reducing the initial 1 matters when the loop does not run: pow(x, 0, 1) must be 0. It also
  // gives the result the sign of a negative modulus, as Python's remainder has.
  bigint::divModFloor(result, m, tmp, result);
  const int64_t bits = bigint::bitLength(e);
  for (int64_t k = 0; k < bits; ++k) {
    if ((e.mag[size_t(k / 32)] >> (k % 32)) & 1) bigint::divModFloor(bigint::mul(result, base), m, tmp, result);
    bigint::divModFloor(bigint::mul(base, base), m, tmp, base);
  }
  return intFromBig(std::move(result));
}

Value radix(const Value& v, int base, const char* prefix) {
  if (!isIntLike(v)) raise(Exc::TypeError, "Nilai " + plainForm(v) + " bukan bilangan bulat.");
  bigint::Big b = bigOf(v);
  // The sign is taken off the number and put before the prefix, so -255 prints as "-0xff" and not
  // "0x-ff".
  const bool neg = b.neg;
  b.neg = false;
  return mkStr(std::string(neg ? "-" : "") + prefix + bigint::toString(b, base));
}

Value fHex(Interp&, Args& a) { return radix(a.v[0], 16, "0x"); }
Value fOct(Interp&, Args& a) { return radix(a.v[0], 8, "0o"); }
Value fBin(Interp&, Args& a) { return radix(a.v[0], 2, "0b"); }

Value fHash(Interp&, Args& a) { return Value::integer(pyHash(a.v[0])); }

// An object is identified by its address. Values stored inline have none, so their id is built
// from the low 32 bits of the hash in steps of 32: hash 1 gives 0x7f0000000020. Equal values of
// one type thus share an id.
Value fId(Interp&, Args& a) {
  const Value& v = a.v[0];
  if (v.isObj()) return Value::integer(int64_t(reinterpret_cast<uintptr_t>(v.o)));
  return Value::integer(int64_t(0x7f0000000000ll + (pyHash(v) & 0xffffffll) * 32));
}

Value fIter(Interp&, Args& a) { return getIter(a.v[0]); }

Value fNext(Interp& I, Args& a) {
  if (!a.v[0].is(OK::Iter)) {
    if (a.v[0].is(OK::Instance)) {
      Value out;
      if (callSpecial(a.v[0], I.s_next, nullptr, 0, out)) return out;
    }
    raise(Exc::TypeError, typeName(a.v[0]) + " bukan iterator.");
  }
  Value out;
  if (iterNext(I, a.v[0], out)) return out;
  if (a.n > 1) return a.v[1];
  throw PyThrow{makeException(Exc::StopIteration, "", false)};
}

Value fCallable(Interp&, Args& a) {
  const Value& v = a.v[0];
  bool c = v.is(OK::Func) || v.is(OK::Builtin) || v.is(OK::BoundMethod) || v.is(OK::Class);
  // An instance is callable only if its class, or a base of it, defines __call__; an attribute set
  // on the instance itself does not count.
  if (v.is(OK::Instance)) c = v.as<InstObj>()->klass()->lookup(tInterp->s_call) != nullptr;
  return Value::boolean(c);
}

// Goes through the interpreter's name table, which yields the StrObj that the attribute functions
// take as a key.
StrObj* attrName(Interp& I, const Value& v) {
  if (!v.is(OK::Str)) raise(Exc::TypeError, "Nama atribut harus berupa string.");
  return I.names.get(v.as<StrObj>()->s);
}

// getattr with a default and hasattr: an AttributeError, from the lookup or
// from a class's __getattr__, means the attribute is not there.
bool attrOrMissing(Interp& I, const Value& obj, StrObj* name, Value& out) {
  // The cheap lookup that does not throw comes first. Only when it finds nothing is the full
  // getAttr run, with the cost of a C++ exception if the attribute is missing.
  if (getAttrOpt(obj, name, out)) return true;
  try {
    out = getAttr(obj, name);
    return true;
  } catch (PyThrow& t) {
    auto* e = t.exc.as<InstObj>();
    // Anything but an AttributeError is a real failure inside the lookup and is passed on. An
    // exception marked as a refusal also passes on, whatever its class, so hasattr does not hide
    // it behind False.
    if (e->excView().refusal || !isInstance(t.exc, I.exc[int(Exc::AttributeError)])) throw;
    return false;
  }
}

Value fGetattr(Interp& I, Args& a) {
  Value out;
  if (a.n > 2) return attrOrMissing(I, a.v[0], attrName(I, a.v[1]), out) ? out : a.v[2];
  return getAttr(a.v[0], attrName(I, a.v[1]));
}

Value fSetattr(Interp& I, Args& a) {
  setAttr(a.v[0], attrName(I, a.v[1]), a.v[2]);
  return Value::none();
}

Value fHasattr(Interp& I, Args& a) {
  Value out;
  return Value::boolean(attrOrMissing(I, a.v[0], attrName(I, a.v[1]), out));
}

// Ends the program by raising SystemExit rather than by stopping the process. The argument goes
// into args unchanged, so exit() carries an empty tuple and exit(3) carries (3,).
Value fExit(Interp&, Args& a) {
  Value e = makeException(Exc::SystemExit, "", false);
  ValueArray args;
  if (a.n > 0) args.push_back(a.v[0]);
  e.as<InstObj>()->exc().args = mkTuple(std::move(args));
  raiseValue(e);
}

Value fSuper(Interp& I, Args& a) {
  if (a.n != 2) raise(Exc::RuntimeError, "super() tanpa argumen hanya bisa dipakai di dalam metode class.");
  if (!a.v[0].is(OK::Class)) raise(Exc::TypeError, "Argumen pertama super() harus berupa class.");
  const ClassObj* cls = a.v[0].as<ClassObj>();
  // The second argument may be an instance of the class or a class derived from it; the latter is
  // the form used inside class methods.
  if (!isInstance(a.v[1], cls) && !(a.v[1].is(OK::Class) && a.v[1].as<ClassObj>()->isSubclassOf(cls)))
    raise(Exc::TypeError, "super(type, obj): obj harus berupa objek atau turunan dari type.");
  (void)I;
  return Value(new SuperObj(a.v[0], a.v[1]));
}

Value fOpen(Interp&, Args&) {
  // Its table row accepts any count and any keyword, so a call such as open("a", mode="r") reaches
  // this message instead of an argument error.
  refuse(Exc::NotImplementedError, "Fungsi open() belum didukung: program di sini tidak bisa membuka file.");
}

// The columns are name, implementation, minimum and maximum count of positional arguments (-1 for
// no maximum), accepted keywords, and parameter names in order. A new optional keyword must be
// listed among the keywords, or callBuiltin rejects it before the function can read it.
const BuiltinDef kFunctions[] = {
    {"print", fPrint, 0, -1, "sep,end,file,flush", ""},
    {"input", fInput, 0, 1, "", "prompt"},
    {"len", fLen, 1, 1, "", "obj"},
    {"repr", fRepr, 1, 1, "", "obj"},
    {"ascii", fAscii, 1, 1, "", "obj"},
    {"format", fFormat, 1, 2, "", "value,format_spec"},
    {"abs", fAbs, 1, 1, "", "x"},
    {"round", fRound, 1, 2, "ndigits", "number,ndigits"},
    {"sum", fSum, 1, 2, "start", "iterable,start"},
    {"min", fMin, 1, -1, "key,default", "iterable"},
    {"max", fMax, 1, -1, "key,default", "iterable"},
    {"sorted", fSorted, 1, 1, "key,reverse", "iterable"},
    {"enumerate", fEnumerate, 1, 2, "iterable,start", "iterable,start"},
    {"map", fMap, 2, -1, "", "function,iterable"},
    {"filter", fFilter, 2, 2, "", "function,iterable"},
    {"zip", fZip, 0, -1, "", ""},
    {"reversed", fReversed, 1, 1, "", "sequence"},
    {"isinstance", fIsinstance, 2, 2, "", "obj,class_or_tuple"},
    {"issubclass", fIssubclass, 2, 2, "", "cls,class_or_tuple"},
    {"chr", fChr, 1, 1, "", "i"},
    {"ord", fOrd, 1, 1, "", "c"},
    {"any", fAny, 1, 1, "", "iterable"},
    {"all", fAll, 1, 1, "", "iterable"},
    {"divmod", fDivmod, 2, 2, "", "x,y"},
    {"pow", fPow, 2, 3, "mod", "base,exp,mod"},
    {"hex", fHex, 1, 1, "", "number"},
    {"oct", fOct, 1, 1, "", "number"},
    {"bin", fBin, 1, 1, "", "number"},
    {"hash", fHash, 1, 1, "", "obj"},
    {"id", fId, 1, 1, "", "obj"},
    {"iter", fIter, 1, 1, "", "object"},
    {"next", fNext, 1, 2, "", "iterator,default"},
    {"callable", fCallable, 1, 1, "", "obj"},
    {"getattr", fGetattr, 2, 3, "", "object,name,default"},
    {"setattr", fSetattr, 3, 3, "", "obj,name,value"},
    {"hasattr", fHasattr, 2, 2, "", "obj,name"},
    {"exit", fExit, 0, 1, "", "code"},
    {"quit", fExit, 0, 1, "", "code"},
    {"super", fSuper, 0, 2, "", "type,object"},
    {"open", fOpen, 0, -1, "*", ""},
};

// ---------------------------------------------------------------- classes

Value cInt(Interp&, Args& a) {
  const Value* x = argAt(a, 0, "x");
  const Value* base = argAt(a, 1, "base");
  if (!x) {
    if (base) raise(Exc::TypeError, "int() tanpa nilai tidak bisa diberi basis.");
    return Value::integer(0);
  }
  if (base && !isIntLike(*base)) raise(Exc::TypeError, "Basis int() harus bilangan bulat.");
  // The -1 tells toInt that no base was given. It differs from base 0, which asks for detection by
  // prefix.
  return toInt(*x, base ? int(indexValue(*base)) : -1);
}

Value cFloat(Interp&, Args& a) { return a.n ? toFloat(a.v[0]) : Value::real(0.0); }
Value cStr(Interp&, Args& a) {
  if (!a.n) return mkStr("");
  // Strings are immutable here, so str(s) can return the same object. For other values the text is
  // written straight into the new string, which r already owns in case strInto throws.
  if (a.v[0].is(OK::Str)) return a.v[0];
  auto* s = new StrObj();
  Value r(s);
  strInto(s->s, a.v[0]);
  return r;
}
Value cBool(Interp&, Args& a) { return Value::boolean(a.n && truthy(a.v[0])); }
Value cList(Interp&, Args& a) { return mkList(a.n ? collect(a.v[0]) : ValueArray{}); }
Value cTuple(Interp&, Args& a) {
  // A tuple cannot be changed, so it is returned as it is. list() has no such shortcut, because
  // its result must be a separate list.
  if (a.n && a.v[0].is(OK::Tuple)) return a.v[0];
  return mkTuple(a.n ? collect(a.v[0]) : ValueArray{});
}

// Builds from another dict or from an iterable of pairs, then adds the keywords. Because they come
// last, dict({"a": 1}, a=2) ends with a = 2.
Value cDict(Interp& I, Args& a) {
  Value d = newDict();
  auto* dict = d.as<DictObj>();
  if (a.n) {
    const Value& src = a.v[0];
    if (src.is(OK::Dict)) {
      for (auto& e : src.as<DictObj>()->entries)
        if (!e.key.isUndef()) dict->set(e.key, e.hash, e.val);
    } else {
      Value it = getIter(src);
      Value item;
      int64_t k = 0;
      while (iterNext(I, it, item)) {
        // Any iterable of two values serves as a pair, so dict(["ab"]) gives {"a": "b"}. An item
        // that cannot be iterated becomes an empty array and gets the same error as one of the
        // wrong length; the position in the message counts from 0.
        ValueArray pair = isIterable(item) ? collect(item) : ValueArray{};
        if (pair.size() != 2)
          raise(Exc::ValueError, "Elemen ke-" + std::to_string(k) + " untuk dict() harus berisi tepat 2 nilai.");
        dict->set(pair[0], pair[1]);
        ++k;
      }
    }
  }
  for (int k = 0; k < a.nk; ++k) dict->set(Value(a.kn[k]), a.kv[k]);
  return d;
}

Value cSet(Interp&, Args& a) {
  Value s = newSet();
  if (a.n) s.as<SetObj>()->update(a.v[0]);
  return s;
}

int64_t rangeArg(const Value& v) {
  // A bool counts as 0 or 1. Range bounds are kept in 64 bits, so a big integer raises
  // OverflowError and is not cut down.
  if (v.isInt() || v.isBool()) return v.i;
  if (v.is(OK::BigInt)) raise(Exc::OverflowError, "Batas range() terlalu besar.");
  raise(Exc::TypeError, "range() memerlukan bilangan bulat, bukan " + typeName(v) + ".");
}

Value cRange(Interp&, Args& a) {
  auto* r = new RangeObj();
  Value v(r);
  // A single argument is the stop, and start and step then keep the defaults of RangeObj. The zero
  // check also covers an explicit step, which could not advance.
  if (a.n == 1) r->stop = rangeArg(a.v[0]);
  else {
    r->start = rangeArg(a.v[0]);
    r->stop = rangeArg(a.v[1]);
    if (a.n == 3) r->step = rangeArg(a.v[2]);
  }
  if (r->step == 0) raise(Exc::ValueError, "Langkah range() tidak boleh nol.");
  return v;
}

Value cType(Interp& I, Args& a) { return Value(I.typeOf(a.v[0])); }
Value cObject(Interp& I, Args&) { return newInstance(I.cls[int(BuiltinType::object)]); }

const BuiltinDef kInt{"int", cInt, 0, 2, "base", "x,base"};
const BuiltinDef kFloat{"float", cFloat, 0, 1, "", "x"};
const BuiltinDef kStr{"str", cStr, 0, 1, "", "object"};
const BuiltinDef kBool{"bool", cBool, 0, 1, "", "x"};
const BuiltinDef kList{"list", cList, 0, 1, "", "iterable"};
const BuiltinDef kTuple{"tuple", cTuple, 0, 1, "", "iterable"};
const BuiltinDef kDict{"dict", cDict, 0, 1, "*", "iterable"};
const BuiltinDef kSet{"set", cSet, 0, 1, "", "iterable"};
const BuiltinDef kRange{"range", cRange, 1, 3, "", "start,stop,step"};
const BuiltinDef kType{"type", cType, 1, 1, "", "object"};
const BuiltinDef kObject{"object", cObject, 0, 0, "", ""};

// Methods the base classes carry, so super().__init__(...) and friends work.
Value mObjectInit(Interp&, Args&) { return Value::none(); }
Value mObjectStr(Interp&, Args& a) {
  std::string out;
  reprInto(out, a.v[0]);
  return mkStr(std::move(out));
}
Value mExcInit(Interp&, Args& a) {
  // a.v[0] is the exception itself, so args starts after it. Storing all arguments here is what
  // gives a subclass its message when it calls super().__init__(message).
  if (a.v[0].is(OK::Instance)) a.v[0].as<InstObj>()->exc().args = mkTuple(ValueArray(a.v + 1, a.v + a.n));
  return Value::none();
}
// No arguments give an empty text and one gives its str(). Several give the repr of the whole
// tuple, so ValueError("a", 1) prints as ('a', 1).
Value mExcStr(Interp&, Args& a) {
  std::string out;
  const Value& instArgs = a.v[0].as<InstObj>()->excView().args;
  if (instArgs.is(OK::Tuple)) {
    const auto& args = instArgs.as<TupleObj>()->items;
    if (args.size() == 1) strInto(out, args[0]);
    else if (args.size() > 1) reprInto(out, instArgs);
  }
  return mkStr(std::move(out));
}

// The counts leave out the receiver. object's __init__ therefore refuses extra arguments, while
// the one for exceptions takes any number.
const BuiltinDef kObjectInit{"__init__", mObjectInit, 0, 0, "", ""};
const BuiltinDef kObjectStr{"__str__", mObjectStr, 0, 0, "", ""};
const BuiltinDef kObjectRepr{"__repr__", mObjectStr, 0, 0, "", ""};
const BuiltinDef kExcInit{"__init__", mExcInit, 0, -1, "", ""};
const BuiltinDef kExcStr{"__str__", mExcStr, 0, 0, "", ""};

// One row of the exception tree. Exc::Count as base marks the root, whose class derives directly
// from object.
struct ExcInfo {
  Exc kind;
  const char* name;
  Exc base;
};

// A base must stand above the classes derived from it: installBuiltins looks up the base's class
// while walking the table from top to bottom, and a later base would not have been made yet.
const ExcInfo kExceptions[] = {
    {Exc::BaseException, "BaseException", Exc::Count},
    {Exc::Exception, "Exception", Exc::BaseException},
    {Exc::ArithmeticError, "ArithmeticError", Exc::Exception},
    {Exc::ZeroDivisionError, "ZeroDivisionError", Exc::ArithmeticError},
    {Exc::OverflowError, "OverflowError", Exc::ArithmeticError},
    {Exc::LookupError, "LookupError", Exc::Exception},
    {Exc::IndexError, "IndexError", Exc::LookupError},
    {Exc::KeyError, "KeyError", Exc::LookupError},
    {Exc::ValueError, "ValueError", Exc::Exception},
    {Exc::TypeError, "TypeError", Exc::Exception},
    {Exc::NameError, "NameError", Exc::Exception},
    {Exc::UnboundLocalError, "UnboundLocalError", Exc::NameError},
    {Exc::AttributeError, "AttributeError", Exc::Exception},
    {Exc::RuntimeError, "RuntimeError", Exc::Exception},
    {Exc::RecursionError, "RecursionError", Exc::RuntimeError},
    {Exc::NotImplementedError, "NotImplementedError", Exc::RuntimeError},
    {Exc::EOFError, "EOFError", Exc::Exception},
    {Exc::ImportError, "ImportError", Exc::Exception},
    {Exc::ModuleNotFoundError, "ModuleNotFoundError", Exc::ImportError},
    {Exc::StopIteration, "StopIteration", Exc::Exception},
    {Exc::AssertionError, "AssertionError", Exc::Exception},
    {Exc::MemoryError, "MemoryError", Exc::Exception},
    {Exc::KeyboardInterrupt, "KeyboardInterrupt", Exc::BaseException},
    {Exc::SystemExit, "SystemExit", Exc::BaseException},
};

}  // namespace

// Builds the class objects first and then the table of names, because the names refer to the
// finished classes. Within the classes, object precedes everything, int precedes bool, and the
// exceptions follow the order of their table.
void installBuiltins(Interp& I) {
  // Holds an owning reference to each new class. The cls, viewCls and exc tables store bare
  // pointers, so the classes live only as long as this list, which ends up in I.classValues.
  ValueArray keep;
  auto makeClass = [&](BuiltinType bt, const char* name, ClassObj* base) {
    auto* c = new ClassObj();
    keep.emplace_back(c);
    c->name = I.names.get(name);
    c->moduleName = "builtins";
    c->bt = bt;
    if (base) c->base = Value(base);
    return c;
  };
  ClassObj* object = makeClass(BuiltinType::object, "object", nullptr);
  I.cls[int(BuiltinType::object)] = object;
  object->attrs.set(I.names.get("__init__"), Value(new BuiltinObj(&kObjectInit, Value(), BuiltinType::object)));
  object->attrs.set(I.names.get("__str__"), Value(new BuiltinObj(&kObjectStr, Value(), BuiltinType::object)));
  object->attrs.set(I.names.get("__repr__"), Value(new BuiltinObj(&kObjectRepr, Value(), BuiltinType::object)));
  struct Named {
    BuiltinType bt;
    const char* name;
  };
  static const Named kTypes[] = {
      {BuiltinType::int_, "int"},
      {BuiltinType::float_, "float"},
      {BuiltinType::str, "str"},
      {BuiltinType::list, "list"},
      {BuiltinType::tuple, "tuple"},
      {BuiltinType::dict, "dict"},
      {BuiltinType::set, "set"},
      {BuiltinType::range, "range"},
      {BuiltinType::noneType, "NoneType"},
      {BuiltinType::function, "function"},
      {BuiltinType::builtinFunction, "builtin_function_or_method"},
      {BuiltinType::method, "method"},
      {BuiltinType::module, "module"},
      {BuiltinType::type, "type"},
      {BuiltinType::iterator, "iterator"},
      {BuiltinType::dictView, "dict_view"},
  };
  for (const Named& t : kTypes) I.cls[int(t.bt)] = makeClass(t.bt, t.name, object);
  // Made after the loop because its base, int, has to exist; this is what makes bool a subclass of
  // int.
  I.cls[int(BuiltinType::bool_)] = makeClass(BuiltinType::bool_, "bool", I.cls[int(BuiltinType::int_)]);
  const char* viewNames[3] = {"dict_keys", "dict_values", "dict_items"};
  // The three view classes share one type tag and differ by name, so a lookup by tag alone yields
  // the general dict_view class.
  for (int k = 0; k < 3; ++k) I.viewCls[k] = makeClass(BuiltinType::dictView, viewNames[k], object);

  for (const ExcInfo& e : kExceptions) {
    ClassObj* c = makeClass(BuiltinType::exception, e.name, e.base == Exc::Count ? object : I.exc[int(e.base)]);
    c->exc = e.kind;
    c->isException = true;
    I.exc[int(e.kind)] = c;
  }
  // Only the root carries __init__ and __str__; the other exception classes find them through
  // their bases.
  ClassObj* base = I.exc[int(Exc::BaseException)];
  base->attrs.set(I.names.get("__init__"), Value(new BuiltinObj(&kExcInit, Value(), BuiltinType::exception)));
  base->attrs.set(I.names.get("__str__"), Value(new BuiltinObj(&kExcStr, Value(), BuiltinType::exception)));
  I.cls[int(BuiltinType::exception)] = base;
  I.classValues = mkList(std::move(keep));

  for (const BuiltinDef& d : kFunctions) I.builtins[d.name] = Value(new BuiltinObj(&d));
  // Only these types are reachable by name in a program. NoneType, function, module and the like
  // exist as classes but are not defined as names. Each type listed here needs a case in
  // constructBuiltin, or calling it raises TypeError.
  static const std::pair<BuiltinType, const char*> kCallable[] = {
      {BuiltinType::int_, "int"},   {BuiltinType::float_, "float"}, {BuiltinType::str, "str"},
      {BuiltinType::bool_, "bool"}, {BuiltinType::list, "list"},    {BuiltinType::tuple, "tuple"},
      {BuiltinType::dict, "dict"},  {BuiltinType::set, "set"},      {BuiltinType::range, "range"},
      {BuiltinType::type, "type"},  {BuiltinType::object, "object"}};
  for (const auto& [bt, name] : kCallable) I.builtins[name] = Value(I.cls[int(bt)]);
  for (const ExcInfo& e : kExceptions) I.builtins[e.name] = Value(I.exc[int(e.kind)]);
}

// Picks the table row by the class's type tag and calls it through callBuiltin, so constructors
// get the same argument checks as functions. No receiver is passed, hence method is false. Types
// without a case, such as NoneType, cannot be created by a call.
Value constructBuiltin(Interp& I, ClassObj* cls, Args& a) {
  const BuiltinDef* d = nullptr;
  switch (cls->bt) {
    case BuiltinType::int_: d = &kInt; break;
    case BuiltinType::float_: d = &kFloat; break;
    case BuiltinType::str: d = &kStr; break;
    case BuiltinType::bool_: d = &kBool; break;
    case BuiltinType::list: d = &kList; break;
    case BuiltinType::tuple: d = &kTuple; break;
    case BuiltinType::dict: d = &kDict; break;
    case BuiltinType::set: d = &kSet; break;
    case BuiltinType::range: d = &kRange; break;
    case BuiltinType::type: d = &kType; break;
    case BuiltinType::object: d = &kObject; break;
    default: raise(Exc::TypeError, "Tidak bisa membuat nilai bertipe " + cls->name->s + ".");
  }
  return callBuiltin(I, d, a, false);
}

// Null means that no built-in has this name, leaving the caller to decide how to report it.
const Value* builtinValue(Interp& I, const std::string& name) {
  auto it = I.builtins.find(name);
  return it == I.builtins.end() ? nullptr : &it->second;
}

// True for the range class itself, not for a range object such as range(3).
bool isBuiltinRange(const Value& v) { return v.is(OK::Class) && v.as<ClassObj>()->bt == BuiltinType::range; }

}  // namespace pyinterp
