// dart:core and dart:math as learners use them: the members of String,
// num, List, Set, Map, StringBuffer and Random, the static members of the
// core types (int.parse, List.filled, ...), print, and the math functions.
// Exceptions, MapEntry, DateTime and Duration are Dart classes (dart_core_lib.cpp).

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "services/runners/dart/dart_compile.h"
#include "services/runners/dart/dart_nodes.h"

namespace dartrun {

namespace {

// A table of members of one built-in type: each row is a member's name (or a
// few names sharing one code) beside the code that runs it. The rows are
// indexed by name once, so a lookup is one array read.
template <class Fn>
class MemberTable {
 public:
  struct Row {
    std::initializer_list<Sym> names;
    Fn fn;
  };
  MemberTable(std::initializer_list<Row> rows) {
    index_.fill(nullptr);
    for (const Row& row : rows)
      for (Sym name : row.names) index_[static_cast<std::size_t>(name)] = row.fn;
  }
  // The code of `name`, or null when the type has no such member.
  Fn find(Sym name) const {
    return name >= 0 && name < S_count_ ? index_[static_cast<std::size_t>(name)] : nullptr;
  }

 private:
  std::array<Fn, S_count_> index_;
};

[[noreturn]] void badArg(Interp& in, const Value& v, const char* want) {
  in.throwTypeError(QStringLiteral("type '") + in.typeName(v) + QStringLiteral("' is not a subtype of type '") +
                    QLatin1String(want) + u'\'');
}
std::int64_t intArg(Interp& in, const Args& a, std::size_t i) {
  if (i >= a.pos.size()) in.throwArgument(QStringLiteral("missing argument"));
  const Value& v = a.pos[i];
  if (!v.isInt()) badArg(in, v, "int");
  return v.i;
}
double numArg(Interp& in, const Args& a, std::size_t i) {
  if (i >= a.pos.size()) in.throwArgument(QStringLiteral("missing argument"));
  const Value& v = a.pos[i];
  if (!v.isNum()) badArg(in, v, "num");
  return v.num();
}
const QString& strArg(Interp& in, const Args& a, std::size_t i) {
  if (i >= a.pos.size()) in.throwArgument(QStringLiteral("missing argument"));
  const Value& v = a.pos[i];
  if (!v.isString()) badArg(in, v, "String");
  return v.as<StrObj>()->s;
}
Value fnArg(Interp& in, const Args& a, std::size_t i) {
  if (i >= a.pos.size()) in.throwArgument(QStringLiteral("missing argument"));
  return a.pos[i];
}
bool boolOf(Interp& in, const Value& v) { return truthy(in, v); }

Value numValue(double d) { return Value::real(d); }

std::int64_t toIntChecked(Interp& in, double d) {
  if (!std::isfinite(d)) in.throwUnsupported(doubleToString(d));
  if (d >= 9.223372036854775807e18) return INT64_MAX;
  if (d <= -9.223372036854775808e18) return INT64_MIN;
  return static_cast<std::int64_t>(d);
}

double roundHalfAway(double d) { return std::round(d); }

// ---- Global functions ---------------------------------------------------------------
Value bPrint(Interp& in, const Args& a) {
  const Value v = a.at(0);
  in.print(v.isString() ? v.as<StrObj>()->s : in.toText(v));
  return Value();
}
Value bIdentical(Interp& in, const Args& a) {
  const Value x = a.at(0), y = a.at(1);
  if (x.tag != y.tag) return Value::boolean(false);
  if (x.tag == Tag::Obj) {
    if (x.isString() && y.isString()) return Value::boolean(x.o == y.o || x.as<StrObj>()->s == y.as<StrObj>()->s);
    return Value::boolean(x.o == y.o);
  }
  return Value::boolean(in.equals(x, y));
}

// The clock for DateTime.now() (dart_core_lib.cpp): the local date and time
// as [year, month, day, hour, minute, second, millisecond, weekday,
// milliseconds since the epoch].
Value bLocalNow(Interp&, const Args&) {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  auto* l = new ListObj();
  Value hold = makeValue(l);
  for (const std::int64_t part : {std::int64_t(d.year()), std::int64_t(d.month()), std::int64_t(d.day()), std::int64_t(t.hour()),
                                  std::int64_t(t.minute()), std::int64_t(t.second()), std::int64_t(t.msec()),
                                  std::int64_t(d.dayOfWeek()), std::int64_t(now.toMSecsSinceEpoch())})
    l->v.push_back(Value::integer(part));
  return hold;
}

// ---- int / double / num -----------------------------------------------------------------
Value intParseImpl(Interp& in, const Args& a, bool tryOnly) {
  const Value src = a.at(0);
  if (!src.isString()) badArg(in, src, "String");
  int radix = 0;
  if (const Value* r = a.namedArg(intern(u"radix"))) radix = static_cast<int>(r->i);
  std::int64_t v;
  if (parseDartInt(src.as<StrObj>()->s, radix, &v)) return Value::integer(v);
  if (tryOnly) return Value();
  const QString& s = src.as<StrObj>()->s;
  if (s.trimmed().isEmpty()) in.throwFormat(QStringLiteral("Invalid number"), src, 0);
  in.throwFormat(QStringLiteral("Invalid radix-") + QString::number(radix ? radix : 10) + QStringLiteral(" number"), src, 0);
}
Value bIntParse(Interp& in, const Args& a) { return intParseImpl(in, a, false); }
Value bIntTryParse(Interp& in, const Args& a) { return intParseImpl(in, a, true); }
Value bDoubleParse(Interp& in, const Args& a) {
  const QString& s = strArg(in, a, 0);
  double d;
  if (parseDartDouble(s, &d)) return Value::real(d);
  in.throwFormat(QStringLiteral("Invalid double"), a.pos[0]);
}
Value bDoubleTryParse(Interp& in, const Args& a) {
  const QString& s = strArg(in, a, 0);
  double d;
  if (parseDartDouble(s, &d)) return Value::real(d);
  return Value();
}
Value bNumParse(Interp& in, const Args& a) {
  const QString& s = strArg(in, a, 0);
  std::int64_t i;
  if (parseDartInt(s, 0, &i)) return Value::integer(i);
  double d;
  if (parseDartDouble(s, &d)) return Value::real(d);
  in.throwFormat(s, Value());
}
Value bNumTryParse(Interp& in, const Args& a) {
  const QString& s = strArg(in, a, 0);
  std::int64_t i;
  if (parseDartInt(s, 0, &i)) return Value::integer(i);
  double d;
  if (parseDartDouble(s, &d)) return Value::real(d);
  return Value();
}

// ---- Collections: static members ---------------------------------------------------------
Value bListFilled(Interp& in, const Args& a) {
  const std::int64_t n = intArg(in, a, 0);
  if (n < 0) in.throwArgument(QStringLiteral("Invalid length ") + QString::number(n));
  in.checkSize(static_cast<std::size_t>(n));
  auto* l = new ListObj();
  Value hold = makeValue(l);
  l->v.assign(static_cast<std::size_t>(n), a.at(1));
  const Value* g = a.namedArg(intern(u"growable"));
  l->growable = g && g->isBool() && g->b;
  return hold;
}
Value bListGenerate(Interp& in, const Args& a) {
  const std::int64_t n = intArg(in, a, 0);
  if (n < 0) in.throwArgument(QStringLiteral("Invalid length ") + QString::number(n));
  in.checkSize(static_cast<std::size_t>(n));
  const Value fn = fnArg(in, a, 1);
  auto* l = new ListObj();
  Value hold = makeValue(l);
  l->v.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) l->v.push_back(in.callValue1(fn, Value::integer(i)));
  if (const Value* g = a.namedArg(intern(u"growable"))) l->growable = !g->isBool() || g->b;
  return hold;
}
Value bListFrom(Interp& in, const Args& a) {
  auto* l = new ListObj();
  Value hold = makeValue(l);
  l->v = in.iterate(a.at(0));
  if (const Value* g = a.namedArg(intern(u"growable"))) l->growable = !g->isBool() || g->b;
  return hold;
}
Value bListEmpty(Interp&, const Args& a) {
  auto* l = new ListObj();
  Value hold = makeValue(l);
  const Value* g = a.namedArg(intern(u"growable"));
  l->growable = g && g->isBool() && g->b;
  return hold;
}
Value bListUnmodifiable(Interp& in, const Args& a) {
  auto* l = new ListObj();
  Value hold = makeValue(l);
  l->v = in.iterate(a.at(0));
  l->unmodifiable = true;
  l->growable = false;
  return hold;
}
Value bMapNew(Interp&, const Args&) { return makeValue(new MapObj()); }
Value bMapFrom(Interp& in, const Args& a) {
  const Value src = a.at(0);
  if (!src.isObj(ObjKind::Map)) badArg(in, src, "Map<dynamic, dynamic>");
  auto* m = new MapObj();
  Value hold = makeValue(m);
  for (const auto& e : src.as<MapObj>()->t.entries)
    if (e.live) m->t.entries[m->t.insert(e.key)].value = e.value;
  return hold;
}
Value bMapFromEntries(Interp& in, const Args& a) {
  auto* m = new MapObj();
  Value hold = makeValue(m);
  for (const Value& e : in.iterate(a.at(0))) {
    Value k = in.getProperty(e, S_key);
    m->t.entries[m->t.insert(k)].value = in.getProperty(e, S_value);
  }
  return hold;
}
Value bMapFromIterable(Interp& in, const Args& a) {
  auto* m = new MapObj();
  Value hold = makeValue(m);
  const Value* kf = a.namedArg(S_key);
  const Value* vf = a.namedArg(S_value);
  for (const Value& e : in.iterate(a.at(0))) {
    Value k = kf ? in.callValue1(*kf, e) : e;
    Value v = vf ? in.callValue1(*vf, e) : e;
    m->t.entries[m->t.insert(k)].value = v;
  }
  return hold;
}
Value bMapFromIterables(Interp& in, const Args& a) {
  const std::vector<Value> keys = in.iterate(a.at(0)), values = in.iterate(a.at(1));
  if (keys.size() != values.size()) in.throwArgument(QStringLiteral("Iterables do not have same length."));
  auto* m = new MapObj();
  Value hold = makeValue(m);
  for (std::size_t i = 0; i < keys.size(); ++i) m->t.entries[m->t.insert(keys[i])].value = values[i];
  return hold;
}
Value bSetNew(Interp&, const Args&) { return makeValue(new SetObj()); }
Value bSetFrom(Interp& in, const Args& a) {
  auto* s = new SetObj();
  Value hold = makeValue(s);
  for (const Value& x : in.iterate(a.at(0))) s->t.insert(x);
  return hold;
}
Value bStringFromCharCode(Interp& in, const Args& a) {
  const std::int64_t c = intArg(in, a, 0);
  if (c < 0 || c > 0x10FFFF) in.throwRange(c, 0x110000);
  const char32_t u = static_cast<char32_t>(c);
  return str(QString::fromUcs4(&u, 1));
}
Value bStringFromCharCodes(Interp& in, const Args& a) {
  QString s;
  for (const Value& v : in.iterate(a.at(0))) {
    if (!v.isInt()) badArg(in, v, "int");
    const char32_t u = static_cast<char32_t>(v.i);
    s += QString::fromUcs4(&u, 1);
  }
  return str(s);
}
Value bStringBuffer(Interp& in, const Args& a) {
  auto* b = new StringBufferObj();
  Value hold = makeValue(b);
  if (!a.pos.empty()) b->s = in.toText(a.pos[0]);
  return hold;
}
Value bFutureDelayed(Interp& in, const Args& a) {
  Value v;
  if (a.pos.size() > 1 && !a.pos[1].isNull()) v = in.callValue(a.pos[1], Args());
  return makeValue(new FutureObj(v));
}
Value bFutureValue(Interp&, const Args& a) { return makeValue(new FutureObj(a.at(0))); }
Value bFutureSync(Interp& in, const Args& a) { return makeValue(new FutureObj(in.callValue(a.at(0), Args()))); }
Value bFutureWait(Interp& in, const Args& a) {
  std::vector<Value> out;
  for (const Value& f : in.iterate(a.at(0))) out.push_back(f.isObj(ObjKind::Future) ? f.as<FutureObj>()->value : f);
  return makeValue(new FutureObj(in.makeList(std::move(out))));
}

// ---- dart:math ------------------------------------------------------------------------
Value bSqrt(Interp& in, const Args& a) { return numValue(std::sqrt(numArg(in, a, 0))); }
Value bPow(Interp& in, const Args& a) {
  const Value x = a.at(0), y = a.at(1);
  if (x.isInt() && y.isInt() && y.i >= 0) {
    std::int64_t r = 1, b = x.i, e = y.i;
    while (e > 0) {
      if (e & 1) r = wrapMul(r, b);
      b = wrapMul(b, b);
      e >>= 1;
    }
    return Value::integer(r);
  }
  return numValue(std::pow(numArg(in, a, 0), numArg(in, a, 1)));
}
Value minMax(Interp& in, const Args& a, bool isMax) {
  const Value x = a.at(0), y = a.at(1);
  if (!x.isNum()) badArg(in, x, "num");
  if (!y.isNum()) badArg(in, y, "num");
  if (x.isInt() && y.isInt()) return Value::integer(isMax ? std::max(x.i, y.i) : std::min(x.i, y.i));
  const double p = x.num(), q = y.num();
  if (std::isnan(p)) return x;
  if (std::isnan(q)) return y;
  if (p == q) return isMax ? (std::signbit(p) ? y : x) : (std::signbit(p) ? x : y);
  return (isMax ? p > q : p < q) ? x : y;
}
Value bMax(Interp& in, const Args& a) { return minMax(in, a, true); }
Value bMin(Interp& in, const Args& a) { return minMax(in, a, false); }
Value bSin(Interp& in, const Args& a) { return numValue(std::sin(numArg(in, a, 0))); }
Value bCos(Interp& in, const Args& a) { return numValue(std::cos(numArg(in, a, 0))); }
Value bTan(Interp& in, const Args& a) { return numValue(std::tan(numArg(in, a, 0))); }
Value bAsin(Interp& in, const Args& a) { return numValue(std::asin(numArg(in, a, 0))); }
Value bAcos(Interp& in, const Args& a) { return numValue(std::acos(numArg(in, a, 0))); }
Value bAtan(Interp& in, const Args& a) { return numValue(std::atan(numArg(in, a, 0))); }
Value bAtan2(Interp& in, const Args& a) { return numValue(std::atan2(numArg(in, a, 0), numArg(in, a, 1))); }
Value bExp(Interp& in, const Args& a) { return numValue(std::exp(numArg(in, a, 0))); }
Value bLog(Interp& in, const Args& a) { return numValue(std::log(numArg(in, a, 0))); }
Value bRandom(Interp& in, const Args& a) {
  std::uint64_t seed = in.seedGen();
  if (!a.pos.empty() && a.pos[0].isInt()) seed = static_cast<std::uint64_t>(a.pos[0].i);
  return makeValue(new RandomObj(seed));
}

// ---- Helpers for the members ---------------------------------------------------------
std::int64_t wantIndex(Interp& in, const Args& a, std::size_t i) { return intArg(in, a, i); }

Value listOf(Interp& in, std::vector<Value> v) { return in.makeList(std::move(v)); }
Value lazyOf(Interp& in, std::vector<Value> v) { return in.makeList(std::move(v), true); }

QString joinValues(Interp& in, const std::vector<Value>& items, const QString& sep) {
  // room for the texts already made and the separators, then one pass
  qsizetype room = items.empty() ? 0 : sep.size() * static_cast<qsizetype>(items.size() - 1);
  bool allTexts = true;
  for (const Value& x : items) {
    if (x.isString()) room += x.as<StrObj>()->s.size();
    else allTexts = false;
  }
  if (allTexts && room > 0) {
    // texts only: copied into a block of the final size
    QString out(room, Qt::Uninitialized);
    QChar* w = out.data();
    bool first = true;
    for (const Value& x : items) {
      if (!first) {
        std::memcpy(w, sep.constData(), static_cast<std::size_t>(sep.size()) * sizeof(QChar));
        w += sep.size();
      }
      first = false;
      const QString& t = x.as<StrObj>()->s;
      std::memcpy(w, t.constData(), static_cast<std::size_t>(t.size()) * sizeof(QChar));
      w += t.size();
    }
    return out;
  }
  QString out;
  out.reserve(room);
  bool first = true;
  for (const Value& x : items) {
    if (!first) out += sep;
    first = false;
    if (x.isString()) out += x.as<StrObj>()->s;
    else out += in.toText(x);
  }
  return out;
}

void checkRange(Interp& in, std::int64_t start, std::int64_t end, std::int64_t length) {
  if (start < 0 || start > length) {
    Args r;
    r.pos.push_back(Value::integer(start));
    r.pos.push_back(Value::integer(0));
    r.pos.push_back(Value::integer(length));
    r.pos.push_back(str("start"));
    in.throwError(QStringLiteral("RangeError"), r, intern(u"range"));
  }
  if (end < start || end > length) {
    Args r;
    r.pos.push_back(Value::integer(end));
    r.pos.push_back(Value::integer(start));
    r.pos.push_back(Value::integer(length));
    r.pos.push_back(str("end"));
    in.throwError(QStringLiteral("RangeError"), r, intern(u"range"));
  }
}

void sortValues(Interp& in, std::vector<Value>& v, const Value* cmp) {
  if (!cmp) {
    bool allInts = true;
    for (const Value& x : v)
      if (!x.isInt()) allInts = false;
    if (allInts) {
      std::vector<std::int64_t> ints(v.size());
      for (std::size_t i = 0; i < v.size(); ++i) ints[i] = v[i].i;
      std::sort(ints.begin(), ints.end());
      for (std::size_t i = 0; i < v.size(); ++i) v[i].i = ints[i];
      return;
    }
  }
  std::vector<Value> copy = v;
  std::stable_sort(copy.begin(), copy.end(), [&](const Value& a, const Value& b) {
    if (cmp) {
      Value r = in.callValue2(*cmp, a, b);
      if (!r.isInt()) badArg(in, r, "int");
      return r.i < 0;
    }
    return in.compare(a, b) < 0;
  });
  v = std::move(copy);
}

// Members shared by every iterable (List, Set, lazy results).
// The members of iterable: one row per name (or names sharing the code) beside its code.
const auto& kIterableMethods() {
  static const MemberTable<bool (*)(Interp&, const std::vector<Value>&, Sym, const Args&, Value*)> table{{
      {{S_contains}, [](Interp& in, const std::vector<Value>& items, Sym, const Args& a, Value* out) -> bool {
        for (const Value& x : items)
          if (in.equals(x, a.at(0))) return *out = Value::boolean(true), true;
        *out = Value::boolean(false);
        return true;
      }},
      {{S_join}, [](Interp& in, const std::vector<Value>& items, Sym, const Args& a, Value* out) -> bool {
        const QString sep = a.pos.empty() ? QString() : strArg(in, a, 0);
        *out = str(joinValues(in, items, sep));
        return true;
      }},
      {{S_map}, [](Interp& in, const std::vector<Value>& items, Sym, const Args& a, Value* out) -> bool {
        const Value fn = fnArg(in, a, 0);
        std::vector<Value> r;
        r.reserve(items.size());
        for (const Value& x : items) r.push_back(in.callValue1(fn, x));
        *out = lazyOf(in, std::move(r));
        return true;
      }},
      {{S_where}, [](Interp& in, const std::vector<Value>& items, Sym, const Args& a, Value* out) -> bool {
        const Value fn = fnArg(in, a, 0);
        std::vector<Value> r;
        for (const Value& x : items)
          if (boolOf(in, in.callValue1(fn, x))) r.push_back(x);
        *out = lazyOf(in, std::move(r));
        return true;
      }},
      {{S_expand}, [](Interp& in, const std::vector<Value>& items, Sym, const Args& a, Value* out) -> bool {
        const Value fn = fnArg(in, a, 0);
        std::vector<Value> r;
        for (const Value& x : items)
          for (Value& y : in.iterate(in.callValue1(fn, x))) r.push_back(std::move(y));
        *out = lazyOf(in, std::move(r));
        return true;
      }},
      {{S_forEach}, [](Interp& in, const std::vector<Value>& items, Sym, const Args& a, Value* out) -> bool {
        const Value fn = fnArg(in, a, 0);
        for (const Value& x : items) in.callValue1(fn, x);
        *out = Value();
        return true;
      }},
      {{S_reduce}, [](Interp& in, const std::vector<Value>& items, Sym, const Args& a, Value* out) -> bool {
        if (items.empty()) in.throwState(QStringLiteral("No element"));
        const Value fn = fnArg(in, a, 0);
        Value acc = items[0];
        for (std::size_t i = 1; i < items.size(); ++i) acc = in.callValue2(fn, acc, items[i]);
        *out = acc;
        return true;
      }},
      {{S_fold}, [](Interp& in, const std::vector<Value>& items, Sym, const Args& a, Value* out) -> bool {
        Value acc = a.at(0);
        const Value fn = fnArg(in, a, 1);
        for (const Value& x : items) acc = in.callValue2(fn, acc, x);
        *out = acc;
        return true;
      }},
      {{S_any}, [](Interp& in, const std::vector<Value>& items, Sym, const Args& a, Value* out) -> bool {
        const Value fn = fnArg(in, a, 0);
        for (const Value& x : items)
          if (boolOf(in, in.callValue1(fn, x))) return *out = Value::boolean(true), true;
        *out = Value::boolean(false);
        return true;
      }},
      {{S_every}, [](Interp& in, const std::vector<Value>& items, Sym, const Args& a, Value* out) -> bool {
        const Value fn = fnArg(in, a, 0);
        for (const Value& x : items)
          if (!boolOf(in, in.callValue1(fn, x))) return *out = Value::boolean(false), true;
        *out = Value::boolean(true);
        return true;
      }},
      {{S_toList}, [](Interp& in, const std::vector<Value>& items, Sym, const Args& a, Value* out) -> bool {
        *out = listOf(in, items);
        if (const Value* g = a.namedArg(intern(u"growable")); g && g->isBool() && !g->b) out->as<ListObj>()->growable = false;
        return true;
      }},
      {{S_toSet}, [](Interp&, const std::vector<Value>& items, Sym, const Args&, Value* out) -> bool {
        auto* s = new SetObj();
        *out = makeValue(s);
        for (const Value& x : items) s->t.insert(x);
        return true;
      }},
      {{S_take, S_skip}, [](Interp& in, const std::vector<Value>& items, Sym name, const Args& a, Value* out) -> bool {
        const std::int64_t n = intArg(in, a, 0);
        if (n < 0) in.throwRange(n, 0);
        const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n), items.size());
        std::vector<Value> r = name == S_take ? std::vector<Value>(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(k))
                                              : std::vector<Value>(items.begin() + static_cast<std::ptrdiff_t>(k), items.end());
        *out = lazyOf(in, std::move(r));
        return true;
      }},
      {{S_takeWhile, S_skipWhile}, [](Interp& in, const std::vector<Value>& items, Sym name, const Args& a, Value* out) -> bool {
        const Value fn = fnArg(in, a, 0);
        std::size_t k = 0;
        while (k < items.size() && boolOf(in, in.callValue1(fn, items[k]))) ++k;
        std::vector<Value> r = name == S_takeWhile ? std::vector<Value>(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(k))
                                                   : std::vector<Value>(items.begin() + static_cast<std::ptrdiff_t>(k), items.end());
        *out = lazyOf(in, std::move(r));
        return true;
      }},
      {{S_firstWhere, S_lastWhere, S_singleWhere}, [](Interp& in, const std::vector<Value>& items, Sym name, const Args& a, Value* out) -> bool {
        const Value fn = fnArg(in, a, 0);
        bool found = false;
        Value hit;
        if (name == S_lastWhere) {
          for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (boolOf(in, in.callValue1(fn, *it))) {
              hit = *it;
              found = true;
              break;
            }
        } else {
          for (const Value& x : items)
            if (boolOf(in, in.callValue1(fn, x))) {
              if (found && name == S_singleWhere) in.throwState(QStringLiteral("Too many elements"));
              hit = x;
              found = true;
              if (name == S_firstWhere) break;
            }
        }
        if (!found) {
          if (const Value* orElse = a.namedArg(intern(u"orElse"))) {
            *out = in.callValue(*orElse, Args());
            return true;
          }
          in.throwState(QStringLiteral("No element"));
        }
        *out = hit;
        return true;
      }},
      {{S_elementAt}, [](Interp& in, const std::vector<Value>& items, Sym, const Args& a, Value* out) -> bool {
        const std::int64_t i = intArg(in, a, 0);
        if (i < 0 || static_cast<std::size_t>(i) >= items.size()) in.throwRange(i, static_cast<std::int64_t>(items.size()));
        *out = items[static_cast<std::size_t>(i)];
        return true;
      }},
      {{S_followedBy}, [](Interp& in, const std::vector<Value>& items, Sym, const Args& a, Value* out) -> bool {
        std::vector<Value> r = items;
        for (Value& x : in.iterate(a.at(0))) r.push_back(std::move(x));
        *out = lazyOf(in, std::move(r));
        return true;
      }},
      {{S_whereType, S_cast}, [](Interp& in, const std::vector<Value>& items, Sym, const Args&, Value* out) -> bool {
        *out = lazyOf(in, items);  // type arguments are not kept; whereType filters below
        return true;
      }},
      {{S_toString}, [](Interp& in, const std::vector<Value>& items, Sym, const Args&, Value* out) -> bool {
        *out = str(in.toText(in.makeList(items, true)));
        return true;
      }},
      // Enum.values.byName and asNameMap: the enum values by their names.
      {{S_byName}, [](Interp& in, const std::vector<Value>& items, Sym, const Args& a, Value* out) -> bool {
        const Value name = a.at(0);
        for (const Value& x : items)
          if (x.isObj(ObjKind::Instance) && x.as<Instance>()->cls->isEnum && in.equals(x.as<Instance>()->fields[1], name)) {
            *out = x;
            return true;
          }
        Args e;  // ArgumentError.value(name, 'name', ...), the value quoted as Dart quotes a string
        e.pos = {str(u'"' + in.toText(name) + u'"'), str("name"), str("No enum value with that name")};
        in.throwError(QStringLiteral("ArgumentError"), e, intern(u"value"));
      }},
      {{S_asNameMap}, [](Interp&, const std::vector<Value>& items, Sym, const Args&, Value* out) -> bool {
        auto* m = new MapObj();
        *out = makeValue(m);
        for (const Value& x : items)
          if (x.isObj(ObjKind::Instance) && x.as<Instance>()->cls->isEnum)
            m->t.entries[m->t.insert(x.as<Instance>()->fields[1])].value = x;
        return true;
      }},
  }};
  return table;
}

bool iterableMethod(Interp& in, const std::vector<Value>& items, Sym name, const Args& a, Value* out) {
  if (const auto fn = kIterableMethods().find(name)) return fn(in, items, name, a, out);
  return false;
}

// The members of iterable: one row per name (or names sharing the code) beside its code.
const auto& kIterableProperties() {
  static const MemberTable<bool (*)(Interp&, const std::vector<Value>&, Sym, Value*)> table{{
      {{S_length}, [](Interp&, const std::vector<Value>& items, Sym, Value* out) -> bool {
        *out = Value::integer(static_cast<std::int64_t>(items.size()));
        return true;
      }},
      {{S_isEmpty}, [](Interp&, const std::vector<Value>& items, Sym, Value* out) -> bool {
        *out = Value::boolean(items.empty());
        return true;
      }},
      {{S_isNotEmpty}, [](Interp&, const std::vector<Value>& items, Sym, Value* out) -> bool {
        *out = Value::boolean(!items.empty());
        return true;
      }},
      {{S_first}, [](Interp& in, const std::vector<Value>& items, Sym, Value* out) -> bool {
        if (items.empty()) in.throwState(QStringLiteral("No element"));
        *out = items.front();
        return true;
      }},
      {{S_last}, [](Interp& in, const std::vector<Value>& items, Sym, Value* out) -> bool {
        if (items.empty()) in.throwState(QStringLiteral("No element"));
        *out = items.back();
        return true;
      }},
      {{S_single}, [](Interp& in, const std::vector<Value>& items, Sym, Value* out) -> bool {
        if (items.empty()) in.throwState(QStringLiteral("No element"));
        if (items.size() > 1) in.throwState(QStringLiteral("Too many elements"));
        *out = items.front();
        return true;
      }},
      {{S_indexed}, [](Interp& in, const std::vector<Value>& items, Sym, Value* out) -> bool {
        std::vector<Value> r;
        r.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
          auto* rec = new RecordObj();
          r.push_back(makeValue(rec));
          rec->positional = {Value::integer(static_cast<std::int64_t>(i)), items[i]};
        }
        *out = lazyOf(in, std::move(r));
        return true;
      }},
      {{S_firstOrNull, S_lastOrNull}, [](Interp&, const std::vector<Value>& items, Sym name, Value* out) -> bool {
        *out = items.empty() ? Value() : name == S_firstOrNull ? items.front() : items.back();
        return true;
      }},
      {{S_nonNulls}, [](Interp& in, const std::vector<Value>& items, Sym, Value* out) -> bool {
        std::vector<Value> r;
        for (const Value& x : items)
          if (!x.isNull()) r.push_back(x);
        *out = lazyOf(in, std::move(r));
        return true;
      }},
  }};
  return table;
}

bool iterableProperty(Interp& in, const std::vector<Value>& items, Sym name, Value* out) {
  if (const auto fn = kIterableProperties().find(name)) return fn(in, items, name, out);
  return false;
}

// ---- String -------------------------------------------------------------------------------
bool isDartSpace(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 9 && u <= 13) || u == 32 || u == 0x85 || u == 0xA0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A) ||
         u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

// The members of string: one row per name (or names sharing the code) beside its code.
const auto& kStringMethods() {
  static const MemberTable<bool (*)(Interp&, const Value&, Sym, const Args&, Value*, const QString&)> table{{
      {{S_toUpperCase}, [](Interp&, const Value&, Sym, const Args&, Value* out, const QString& s) -> bool {
        *out = str(s.toUpper());
        return true;
      }},
      {{S_toLowerCase}, [](Interp&, const Value&, Sym, const Args&, Value* out, const QString& s) -> bool {
        *out = str(s.toLower());
        return true;
      }},
      {{S_trim, S_trimLeft, S_trimRight}, [](Interp&, const Value&, Sym name, const Args&, Value* out, const QString& s) -> bool {
        qsizetype b = 0, e = s.size();
        if (name != S_trimRight)
          while (b < e && isDartSpace(s[b])) ++b;
        if (name != S_trimLeft)
          while (e > b && isDartSpace(s[e - 1])) --e;
        *out = str(s.mid(b, e - b));
        return true;
      }},
      {{S_split}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, const QString& s) -> bool {
        const QString& sep = strArg(in, a, 0);
        std::vector<Value> parts;
        if (sep.isEmpty()) {
          for (QChar c : s) parts.push_back(str(QString(c)));
        } else {
          for (const QString& p : s.split(sep)) parts.push_back(str(p));
        }
        *out = listOf(in, std::move(parts));
        return true;
      }},
      {{S_substring}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, const QString& s) -> bool {
        const std::int64_t start = intArg(in, a, 0);
        const std::int64_t end = a.pos.size() > 1 && !a.pos[1].isNull() ? intArg(in, a, 1) : s.size();
        checkRange(in, start, end, s.size());
        *out = str(s.mid(static_cast<qsizetype>(start), static_cast<qsizetype>(end - start)));
        return true;
      }},
      {{S_contains}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, const QString& s) -> bool {
        const QString& p = strArg(in, a, 0);
        *out = Value::boolean(s.contains(p));
        return true;
      }},
      {{S_startsWith}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, const QString& s) -> bool {
        *out = Value::boolean(s.startsWith(strArg(in, a, 0)));
        return true;
      }},
      {{S_endsWith}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, const QString& s) -> bool {
        *out = Value::boolean(s.endsWith(strArg(in, a, 0)));
        return true;
      }},
      {{S_indexOf}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, const QString& s) -> bool {
        const qsizetype from = a.pos.size() > 1 ? static_cast<qsizetype>(intArg(in, a, 1)) : 0;
        *out = Value::integer(s.indexOf(strArg(in, a, 0), from));
        return true;
      }},
      {{S_lastIndexOf}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, const QString& s) -> bool {
        *out = Value::integer(s.lastIndexOf(strArg(in, a, 0)));
        return true;
      }},
      {{S_replaceAll}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, const QString& s) -> bool {
        QString r = s;
        *out = str(r.replace(strArg(in, a, 0), strArg(in, a, 1)));
        return true;
      }},
      {{S_replaceFirst}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, const QString& s) -> bool {
        const QString& from = strArg(in, a, 0);
        const qsizetype at = s.indexOf(from);
        QString r = s;
        if (at >= 0) r.replace(at, from.size(), strArg(in, a, 1));
        *out = str(r);
        return true;
      }},
      {{S_padLeft, S_padRight}, [](Interp& in, const Value& self, Sym name, const Args& a, Value* out, const QString& s) -> bool {
        const std::int64_t width = intArg(in, a, 0);
        const QString pad = a.pos.size() > 1 ? strArg(in, a, 1) : QStringLiteral(" ");
        const std::int64_t n = width - s.size();
        if (n <= 0) {
          *out = self;
          return true;
        }
        in.checkSize(static_cast<std::size_t>(n) * static_cast<std::size_t>(pad.size()));
        const QString fill = pad.repeated(static_cast<qsizetype>(n));
        *out = str(name == S_padLeft ? fill + s : s + fill);
        return true;
      }},
      {{S_codeUnitAt}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, const QString& s) -> bool {
        const std::int64_t i = intArg(in, a, 0);
        if (i < 0 || i >= s.size()) in.throwRange(i, s.size());
        *out = Value::integer(s[static_cast<qsizetype>(i)].unicode());
        return true;
      }},
      {{S_compareTo}, [](Interp& in, const Value& self, Sym, const Args& a, Value* out, const QString&) -> bool {
        *out = Value::integer(in.compare(self, a.at(0)));
        return true;
      }},
      {{S_toString}, [](Interp&, const Value& self, Sym, const Args&, Value* out, const QString&) -> bool {
        *out = self;
        return true;
      }},
  }};
  return table;
}

bool stringMethod(Interp& in, const Value& self, Sym name, const Args& a, Value* out) {
  const QString& s = self.as<StrObj>()->s;
  if (const auto fn = kStringMethods().find(name)) return fn(in, self, name, a, out, s);
  return false;
}

// The members of string: one row per name (or names sharing the code) beside its code.
const auto& kStringProperties() {
  static const MemberTable<bool (*)(Interp&, const Value&, Sym, Value*, const QString&)> table{{
      {{S_length}, [](Interp&, const Value&, Sym, Value* out, const QString& s) -> bool {
        *out = Value::integer(s.size());
        return true;
      }},
      {{S_isEmpty}, [](Interp&, const Value&, Sym, Value* out, const QString& s) -> bool {
        *out = Value::boolean(s.isEmpty());
        return true;
      }},
      {{S_isNotEmpty}, [](Interp&, const Value&, Sym, Value* out, const QString& s) -> bool {
        *out = Value::boolean(!s.isEmpty());
        return true;
      }},
      {{S_codeUnits, S_runes}, [](Interp&, const Value&, Sym name, Value* out, const QString& s) -> bool {
        auto* l = new ListObj();
        *out = makeValue(l);
        if (name == S_runes) {
          for (char32_t c : s.toUcs4()) l->v.push_back(Value::integer(c));
        } else {
          for (QChar c : s) l->v.push_back(Value::integer(c.unicode()));
        }
        return true;
      }},
  }};
  return table;
}

bool stringProperty(Interp& in, const Value& self, Sym name, Value* out) {
  const QString& s = self.as<StrObj>()->s;
  if (const auto fn = kStringProperties().find(name)) return fn(in, self, name, out, s);
  return false;
}

// ---- Numbers --------------------------------------------------------------------------
// The members of num: one row per name (or names sharing the code) beside its code.
const auto& kNumMethods() {
  static const MemberTable<bool (*)(Interp&, const Value&, Sym, const Args&, Value*, bool, double)> table{{
      {{S_abs}, [](Interp&, const Value& self, Sym, const Args&, Value* out, bool isInt, double d) -> bool {
        *out = isInt ? Value::integer(self.i < 0 ? wrapSub(0, self.i) : self.i) : Value::real(std::fabs(d));
        return true;
      }},
      {{S_round}, [](Interp& in, const Value& self, Sym, const Args&, Value* out, bool isInt, double d) -> bool {
        *out = isInt ? self : Value::integer(toIntChecked(in, roundHalfAway(d)));
        return true;
      }},
      {{S_floor}, [](Interp& in, const Value& self, Sym, const Args&, Value* out, bool isInt, double d) -> bool {
        *out = isInt ? self : Value::integer(toIntChecked(in, std::floor(d)));
        return true;
      }},
      {{S_ceil}, [](Interp& in, const Value& self, Sym, const Args&, Value* out, bool isInt, double d) -> bool {
        *out = isInt ? self : Value::integer(toIntChecked(in, std::ceil(d)));
        return true;
      }},
      {{S_truncate, S_toInt}, [](Interp& in, const Value& self, Sym, const Args&, Value* out, bool isInt, double d) -> bool {
        *out = isInt ? self : Value::integer(toIntChecked(in, std::trunc(d)));
        return true;
      }},
      {{S_toDouble}, [](Interp&, const Value&, Sym, const Args&, Value* out, bool, double d) -> bool {
        *out = Value::real(d);
        return true;
      }},
      {{S_roundToDouble}, [](Interp&, const Value&, Sym, const Args&, Value* out, bool, double d) -> bool {
        *out = Value::real(roundHalfAway(d));
        return true;
      }},
      {{S_floorToDouble}, [](Interp&, const Value&, Sym, const Args&, Value* out, bool, double d) -> bool {
        *out = Value::real(std::floor(d));
        return true;
      }},
      {{S_ceilToDouble}, [](Interp&, const Value&, Sym, const Args&, Value* out, bool, double d) -> bool {
        *out = Value::real(std::ceil(d));
        return true;
      }},
      {{S_truncateToDouble}, [](Interp&, const Value&, Sym, const Args&, Value* out, bool, double d) -> bool {
        *out = Value::real(std::trunc(d));
        return true;
      }},
      {{S_toString}, [](Interp& in, const Value& self, Sym, const Args&, Value* out, bool isInt, double) -> bool {
        *out = isInt ? in.intText(self.i) : str(in.toText(self));
        return true;
      }},
      {{S_toStringAsFixed}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, bool, double d) -> bool {
        const std::int64_t n = intArg(in, a, 0);
        if (n < 0 || n > 20) {
          Args r;
          r.pos.push_back(Value::integer(n));
          r.pos.push_back(Value::integer(0));
          r.pos.push_back(Value::integer(20));
          r.pos.push_back(str("fractionDigits"));
          in.throwError(QStringLiteral("RangeError"), r, intern(u"range"));
        }
        *out = str(doubleToStringAsFixed(d, static_cast<int>(n)));
        return true;
      }},
      {{S_toStringAsPrecision}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, bool, double d) -> bool {
        *out = str(doubleToStringAsPrecision(d, static_cast<int>(intArg(in, a, 0))));
        return true;
      }},
      {{S_toStringAsExponential}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, bool, double d) -> bool {
        const int n = a.pos.empty() || a.pos[0].isNull() ? -1 : static_cast<int>(intArg(in, a, 0));
        *out = str(doubleToStringAsExponential(d, n));
        return true;
      }},
      {{S_compareTo}, [](Interp& in, const Value& self, Sym, const Args& a, Value* out, bool, double) -> bool {
        *out = Value::integer(in.compare(self, a.at(0)));
        return true;
      }},
      {{S_clamp}, [](Interp& in, const Value& self, Sym, const Args& a, Value* out, bool, double) -> bool {
        const Value lo = a.at(0), hi = a.at(1);
        if (in.compare(self, lo) < 0) *out = lo;
        else if (in.compare(self, hi) > 0) *out = hi;
        else *out = self;
        return true;
      }},
      {{S_remainder}, [](Interp& in, const Value& self, Sym, const Args& a, Value* out, bool isInt, double d) -> bool {
        const Value o = a.at(0);
        if (isInt && o.isInt()) {
          if (o.i == 0) in.throwUnsupported(QStringLiteral("Integer division by zero"));
          *out = Value::integer(o.i == -1 ? 0 : self.i % o.i);
        } else {
          *out = Value::real(std::fmod(d, numArg(in, a, 0)));
        }
        return true;
      }},
      {{S_modPow}, [](Interp& in, const Value& self, Sym, const Args& a, Value* out, bool isInt, double) -> bool {
        std::int64_t e = intArg(in, a, 0), m = intArg(in, a, 1);
        if (!isInt) return false;
        if (e < 0) in.throwRange(e, 0);
        if (m <= 0) in.throwRange(m, 1);
        // square and multiply on unsigned 128-bit products: no overflow
        unsigned __int128 r = 1 % static_cast<std::uint64_t>(m);
        unsigned __int128 b = static_cast<std::uint64_t>(dartMod(self.i, m));
        for (; e > 0; e >>= 1) {
          if (e & 1) r = r * b % static_cast<std::uint64_t>(m);
          b = b * b % static_cast<std::uint64_t>(m);
        }
        *out = Value::integer(static_cast<std::int64_t>(r));
        return true;
      }},
      {{S_gcd}, [](Interp& in, const Value& self, Sym, const Args& a, Value* out, bool, double) -> bool {
        std::int64_t x = self.i, y = intArg(in, a, 0);
        x = x < 0 ? -x : x;
        y = y < 0 ? -y : y;
        while (y) {
          const std::int64_t t = x % y;
          x = y;
          y = t;
        }
        *out = Value::integer(x);
        return true;
      }},
      {{S_toRadixString}, [](Interp& in, const Value& self, Sym, const Args& a, Value* out, bool isInt, double) -> bool {
        const std::int64_t radix = intArg(in, a, 0);
        if (!isInt || radix < 2 || radix > 36) in.throwArgument(QString::number(radix));
        const bool neg = self.i < 0;
        std::uint64_t v = neg ? 0 - static_cast<std::uint64_t>(self.i) : static_cast<std::uint64_t>(self.i);
        QString r;
        do {
          const int dgt = static_cast<int>(v % static_cast<std::uint64_t>(radix));
          r.prepend(QChar(dgt < 10 ? u'0' + dgt : u'a' + dgt - 10));
          v /= static_cast<std::uint64_t>(radix);
        } while (v);
        if (neg) r.prepend(u'-');
        *out = str(r);
        return true;
      }},
  }};
  return table;
}

bool numMethod(Interp& in, const Value& self, Sym name, const Args& a, Value* out) {
  const bool isInt = self.isInt();
  const double d = self.num();
  if (const auto fn = kNumMethods().find(name)) return fn(in, self, name, a, out, isInt, d);
  return false;
}

// The members of num: one row per name (or names sharing the code) beside its code.
const auto& kNumProperties() {
  static const MemberTable<bool (*)(Interp&, const Value&, Sym, Value*, double)> table{{
      {{S_isEven}, [](Interp&, const Value& self, Sym, Value* out, double) -> bool {
        if (!self.isInt()) return false;
        *out = Value::boolean((self.i & 1) == 0);
        return true;
      }},
      {{S_isOdd}, [](Interp&, const Value& self, Sym, Value* out, double) -> bool {
        if (!self.isInt()) return false;
        *out = Value::boolean((self.i & 1) != 0);
        return true;
      }},
      {{S_isNegative}, [](Interp&, const Value& self, Sym, Value* out, double d) -> bool {
        *out = Value::boolean(self.isInt() ? self.i < 0 : std::signbit(d));
        return true;
      }},
      {{S_isNaN}, [](Interp&, const Value&, Sym, Value* out, double d) -> bool {
        *out = Value::boolean(std::isnan(d));
        return true;
      }},
      {{S_isInfinite}, [](Interp&, const Value&, Sym, Value* out, double d) -> bool {
        *out = Value::boolean(std::isinf(d));
        return true;
      }},
      {{S_isFinite}, [](Interp&, const Value&, Sym, Value* out, double d) -> bool {
        *out = Value::boolean(std::isfinite(d));
        return true;
      }},
      {{S_sign}, [](Interp&, const Value& self, Sym, Value* out, double d) -> bool {
        if (self.isInt()) *out = Value::integer(self.i > 0 ? 1 : self.i < 0 ? -1 : 0);
        else *out = Value::real(d > 0 ? 1.0 : d < 0 ? -1.0 : d);
        return true;
      }},
      {{S_bitLength}, [](Interp&, const Value& self, Sym, Value* out, double) -> bool {
        if (!self.isInt()) return false;
        std::uint64_t v = static_cast<std::uint64_t>(self.i < 0 ? ~self.i : self.i);
        int n = 0;
        while (v) ++n, v >>= 1;
        *out = Value::integer(n);
        return true;
      }},
  }};
  return table;
}

bool numProperty(Interp& in, const Value& self, Sym name, Value* out) {
  const double d = self.num();
  if (const auto fn = kNumProperties().find(name)) return fn(in, self, name, out, d);
  return false;
}

// ---- List -----------------------------------------------------------------------------------
void mutable_(Interp& in, ListObj* l, bool growing) {
  if (l->unmodifiable)
    in.throwUnsupported(growing ? QStringLiteral("Cannot add to an unmodifiable list") : QStringLiteral("Cannot modify an unmodifiable list"));
  if (growing && !l->growable) in.throwUnsupported(QStringLiteral("Cannot add to a fixed-length list"));
}

// The members of list: one row per name (or names sharing the code) beside its code.
const auto& kListMethods() {
  static const MemberTable<bool (*)(Interp&, const Value&, Sym, const Args&, Value*, ListObj*, std::vector<Value>&)> table{{
      {{S_add}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, ListObj* l, std::vector<Value>& v) -> bool {
        mutable_(in, l, true);
        in.checkSize(v.size() + 1);
        v.push_back(a.at(0));
        *out = Value();
        return true;
      }},
      {{S_addAll}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, ListObj* l, std::vector<Value>& v) -> bool {
        mutable_(in, l, true);
        std::vector<Value> items = in.iterate(a.at(0));
        in.checkSize(v.size() + items.size());
        for (Value& x : items) v.push_back(std::move(x));
        *out = Value();
        return true;
      }},
      {{S_insert}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, ListObj* l, std::vector<Value>& v) -> bool {
        mutable_(in, l, true);
        const std::int64_t i = wantIndex(in, a, 0);
        if (i < 0 || static_cast<std::size_t>(i) > v.size()) in.throwRange(i, static_cast<std::int64_t>(v.size()) + 1);
        v.insert(v.begin() + i, a.at(1));
        *out = Value();
        return true;
      }},
      {{S_insertAll}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, ListObj* l, std::vector<Value>& v) -> bool {
        mutable_(in, l, true);
        const std::int64_t i = wantIndex(in, a, 0);
        if (i < 0 || static_cast<std::size_t>(i) > v.size()) in.throwRange(i, static_cast<std::int64_t>(v.size()) + 1);
        std::vector<Value> items = in.iterate(a.at(1));
        v.insert(v.begin() + i, items.begin(), items.end());
        *out = Value();
        return true;
      }},
      {{S_removeAt}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, ListObj* l, std::vector<Value>& v) -> bool {
        mutable_(in, l, true);
        const std::int64_t i = wantIndex(in, a, 0);
        if (i < 0 || static_cast<std::size_t>(i) >= v.size()) in.throwRange(i, static_cast<std::int64_t>(v.size()));
        *out = v[static_cast<std::size_t>(i)];
        v.erase(v.begin() + i);
        return true;
      }},
      {{S_removeLast}, [](Interp& in, const Value&, Sym, const Args&, Value* out, ListObj* l, std::vector<Value>& v) -> bool {
        mutable_(in, l, true);
        if (v.empty()) {
          Args r;
          r.pos.push_back(Value::integer(-1));
          r.pos.push_back(Value::integer(0));
          r.pos.push_back(Value::integer(-1));
          r.pos.push_back(str("index"));
          in.throwError(QStringLiteral("RangeError"), r, intern(u"range"));
        }
        *out = v.back();
        v.pop_back();
        return true;
      }},
      {{S_remove}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, ListObj* l, std::vector<Value>& v) -> bool {
        mutable_(in, l, true);
        for (std::size_t i = 0; i < v.size(); ++i)
          if (in.equals(v[i], a.at(0))) {
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            *out = Value::boolean(true);
            return true;
          }
        *out = Value::boolean(false);
        return true;
      }},
      {{S_removeWhere, S_retainWhere}, [](Interp& in, const Value&, Sym name, const Args& a, Value* out, ListObj* l, std::vector<Value>& v) -> bool {
        mutable_(in, l, true);
        const Value fn = fnArg(in, a, 0);
        std::vector<Value> kept;
        for (const Value& x : v)
          if (boolOf(in, in.callValue1(fn, x)) != (name == S_removeWhere)) kept.push_back(x);
        v = std::move(kept);
        *out = Value();
        return true;
      }},
      {{S_removeRange}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, ListObj* l, std::vector<Value>& v) -> bool {
        mutable_(in, l, true);
        const std::int64_t s = intArg(in, a, 0), e = intArg(in, a, 1);
        checkRange(in, s, e, static_cast<std::int64_t>(v.size()));
        v.erase(v.begin() + s, v.begin() + e);
        *out = Value();
        return true;
      }},
      {{S_clear}, [](Interp& in, const Value&, Sym, const Args&, Value* out, ListObj* l, std::vector<Value>& v) -> bool {
        mutable_(in, l, true);
        v.clear();
        *out = Value();
        return true;
      }},
      {{S_indexOf, S_lastIndexOf}, [](Interp& in, const Value&, Sym name, const Args& a, Value* out, ListObj*, std::vector<Value>& v) -> bool {
        std::int64_t found = -1;
        if (name == S_indexOf) {
          std::size_t from = a.pos.size() > 1 ? static_cast<std::size_t>(std::max<std::int64_t>(0, intArg(in, a, 1))) : 0;
          for (std::size_t i = from; i < v.size(); ++i)
            if (in.equals(v[i], a.at(0))) {
              found = static_cast<std::int64_t>(i);
              break;
            }
        } else {
          for (std::size_t i = v.size(); i-- > 0;)
            if (in.equals(v[i], a.at(0))) {
              found = static_cast<std::int64_t>(i);
              break;
            }
        }
        *out = Value::integer(found);
        return true;
      }},
      {{S_indexWhere, S_lastIndexWhere}, [](Interp& in, const Value&, Sym name, const Args& a, Value* out, ListObj*, std::vector<Value>& v) -> bool {
        const Value fn = fnArg(in, a, 0);
        std::int64_t found = -1;
        if (name == S_indexWhere) {
          for (std::size_t i = 0; i < v.size(); ++i)
            if (boolOf(in, in.callValue1(fn, v[i]))) {
              found = static_cast<std::int64_t>(i);
              break;
            }
        } else {
          for (std::size_t i = v.size(); i-- > 0;)
            if (boolOf(in, in.callValue1(fn, v[i]))) {
              found = static_cast<std::int64_t>(i);
              break;
            }
        }
        *out = Value::integer(found);
        return true;
      }},
      {{S_sublist, S_getRange}, [](Interp& in, const Value&, Sym name, const Args& a, Value* out, ListObj*, std::vector<Value>& v) -> bool {
        const std::int64_t s = intArg(in, a, 0);
        const std::int64_t e = a.pos.size() > 1 && !a.pos[1].isNull() ? intArg(in, a, 1) : static_cast<std::int64_t>(v.size());
        checkRange(in, s, e, static_cast<std::int64_t>(v.size()));
        std::vector<Value> r(v.begin() + s, v.begin() + e);
        *out = name == S_sublist ? listOf(in, std::move(r)) : lazyOf(in, std::move(r));
        return true;
      }},
      {{S_sort}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, ListObj* l, std::vector<Value>& v) -> bool {
        mutable_(in, l, false);
        const Value* cmp = a.pos.empty() || a.pos[0].isNull() ? nullptr : &a.pos[0];
        sortValues(in, v, cmp);
        *out = Value();
        return true;
      }},
      {{S_shuffle}, [](Interp& in, const Value&, Sym, const Args&, Value* out, ListObj* l, std::vector<Value>& v) -> bool {
        mutable_(in, l, false);
        std::shuffle(v.begin(), v.end(), in.seedGen);
        *out = Value();
        return true;
      }},
      {{S_fillRange}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, ListObj* l, std::vector<Value>& v) -> bool {
        mutable_(in, l, false);
        const std::int64_t s = intArg(in, a, 0), e = intArg(in, a, 1);
        checkRange(in, s, e, static_cast<std::int64_t>(v.size()));
        for (std::int64_t i = s; i < e; ++i) v[static_cast<std::size_t>(i)] = a.at(2);
        *out = Value();
        return true;
      }},
      {{S_setAll}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, ListObj* l, std::vector<Value>& v) -> bool {
        mutable_(in, l, false);
        std::int64_t i = intArg(in, a, 0);
        for (const Value& x : in.iterate(a.at(1))) {
          if (i < 0 || static_cast<std::size_t>(i) >= v.size()) in.throwRange(i, static_cast<std::int64_t>(v.size()));
          v[static_cast<std::size_t>(i++)] = x;
        }
        *out = Value();
        return true;
      }},
      {{S_asMap}, [](Interp&, const Value&, Sym, const Args&, Value* out, ListObj*, std::vector<Value>& v) -> bool {
        auto* m = new MapObj();
        *out = makeValue(m);
        for (std::size_t i = 0; i < v.size(); ++i) m->t.entries[m->t.insert(Value::integer(static_cast<std::int64_t>(i)))].value = v[i];
        return true;
      }},
      {{S_toString}, [](Interp& in, const Value& self, Sym, const Args&, Value* out, ListObj*, std::vector<Value>&) -> bool {
        *out = str(in.toText(self));
        return true;
      }},
  }};
  return table;
}

bool listMethod(Interp& in, const Value& self, Sym name, const Args& a, Value* out) {
  auto* l = self.as<ListObj>();
  auto& v = l->v;
  if (const auto fn = kListMethods().find(name)) return fn(in, self, name, a, out, l, v);
  return iterableMethod(in, v, name, a, out);
}

bool listProperty(Interp& in, const Value& self, Sym name, Value* out) {
  auto* l = self.as<ListObj>();
  if (name == S_reversed) {
    *out = lazyOf(in, std::vector<Value>(l->v.rbegin(), l->v.rend()));
    return true;
  }
  return iterableProperty(in, l->v, name, out);
}

std::vector<Value> setItems(const SetObj* s) {
  std::vector<Value> r;
  r.reserve(s->t.size());
  for (const auto& e : s->t.entries)
    if (e.live) r.push_back(e.key);
  return r;
}

void setModifiable(Interp& in, const SetObj* s) {
  if (s->unmodifiable) in.throwUnsupported(QStringLiteral("Cannot change an unmodifiable set"));
}

// The members of set: one row per name (or names sharing the code) beside its code.
const auto& kSetMethods() {
  static const MemberTable<bool (*)(Interp&, const Value&, Sym, const Args&, Value*, SetObj*)> table{{
      {{S_add}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, SetObj* s) -> bool {
        setModifiable(in, s);
        bool added = false;
        s->t.insert(a.at(0), &added);
        *out = Value::boolean(added);
        return true;
      }},
      {{S_addAll}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, SetObj* s) -> bool {
        setModifiable(in, s);
        for (const Value& x : in.iterate(a.at(0))) s->t.insert(x);
        *out = Value();
        return true;
      }},
      {{S_remove}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, SetObj* s) -> bool {
        setModifiable(in, s);
        *out = Value::boolean(s->t.remove(a.at(0)));
        return true;
      }},
      {{S_contains}, [](Interp&, const Value&, Sym, const Args& a, Value* out, SetObj* s) -> bool {
        *out = Value::boolean(s->t.find(a.at(0)) >= 0);
        return true;
      }},
      {{S_lookup}, [](Interp&, const Value&, Sym, const Args& a, Value* out, SetObj* s) -> bool {
        const std::int64_t at = s->t.find(a.at(0));
        *out = at < 0 ? Value() : s->t.entries[static_cast<std::size_t>(at)].key;
        return true;
      }},
      {{S_removeAll, S_retainAll}, [](Interp& in, const Value&, Sym name, const Args& a, Value* out, SetObj* s) -> bool {
        setModifiable(in, s);
        const std::vector<Value> given = in.iterate(a.at(0));
        if (name == S_removeAll) {
          for (const Value& x : given) s->t.remove(x);
        } else {
          SetObj keep;
          for (const Value& x : given) keep.t.insert(x);
          for (const Value& x : setItems(s))
            if (keep.t.find(x) < 0) s->t.remove(x);
        }
        *out = Value();
        return true;
      }},
      {{S_containsAll}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, SetObj* s) -> bool {
        bool all = true;
        for (const Value& x : in.iterate(a.at(0))) all = all && s->t.find(x) >= 0;
        *out = Value::boolean(all);
        return true;
      }},
      {{S_clear}, [](Interp& in, const Value&, Sym, const Args&, Value* out, SetObj* s) -> bool {
        setModifiable(in, s);
        s->t.clear();
        *out = Value();
        return true;
      }},
      {{S_union, S_intersection, S_difference}, [](Interp& in, const Value&, Sym name, const Args& a, Value* out, SetObj* s) -> bool {
        const Value other = a.at(0);
        if (!other.isObj(ObjKind::Set)) badArg(in, other, "Set<Object?>");
        auto* o = other.as<SetObj>();
        auto* r = new SetObj();
        *out = makeValue(r);
        for (const auto& e : s->t.entries) {
          if (!e.live) continue;
          const bool inOther = o->t.find(e.key) >= 0;
          if (name == S_union || (name == S_intersection && inOther) || (name == S_difference && !inOther)) r->t.insert(e.key);
        }
        if (name == S_union)
          for (const auto& e : o->t.entries)
            if (e.live) r->t.insert(e.key);
        return true;
      }},
      {{S_removeWhere, S_retainWhere}, [](Interp& in, const Value&, Sym name, const Args& a, Value* out, SetObj* s) -> bool {
        setModifiable(in, s);
        const Value fn = fnArg(in, a, 0);
        for (const Value& x : setItems(s))
          if (boolOf(in, in.callValue1(fn, x)) == (name == S_removeWhere)) s->t.remove(x);
        *out = Value();
        return true;
      }},
      {{S_containsKey}, [](Interp&, const Value&, Sym, const Args&, Value*, SetObj*) -> bool { return false; }},
      {{S_toString}, [](Interp& in, const Value& self, Sym, const Args&, Value* out, SetObj*) -> bool {
        *out = str(in.toText(self));
        return true;
      }},
  }};
  return table;
}

bool setMethod(Interp& in, const Value& self, Sym name, const Args& a, Value* out) {
  auto* s = self.as<SetObj>();
  if (const auto fn = kSetMethods().find(name)) return fn(in, self, name, a, out, s);
  return iterableMethod(in, setItems(s), name, a, out);
}

Value mapEntry(Interp& in, const Value& k, const Value& v) {
  Args a;
  a.pos.push_back(k);
  a.pos.push_back(v);
  return in.construct(in.coreClasses.at(QStringLiteral("MapEntry")), 0, a);
}

void checkModifiable(Interp& in, const MapObj* m) {
  if (m->unmodifiable) in.throwUnsupported(QStringLiteral("Cannot modify unmodifiable map"));
}

// The members of map: one row per name (or names sharing the code) beside its code.
const auto& kMapMethods() {
  static const MemberTable<bool (*)(Interp&, const Value&, Sym, const Args&, Value*, MapObj*)> table{{
      {{S_containsKey}, [](Interp&, const Value&, Sym, const Args& a, Value* out, MapObj* m) -> bool {
        *out = Value::boolean(m->t.find(a.at(0)) >= 0);
        return true;
      }},
      {{S_containsValue}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, MapObj* m) -> bool {
        for (const auto& e : m->t.entries)
          if (e.live && in.equals(e.value, a.at(0))) return *out = Value::boolean(true), true;
        *out = Value::boolean(false);
        return true;
      }},
      {{S_remove}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, MapObj* m) -> bool {
        checkModifiable(in, m);
        const std::int64_t at = m->t.find(a.at(0));
        *out = at < 0 ? Value() : m->t.entries[static_cast<std::size_t>(at)].value;
        m->t.remove(a.at(0));
        return true;
      }},
      {{S_putIfAbsent}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, MapObj* m) -> bool {
        checkModifiable(in, m);
        const std::int64_t at = m->t.find(a.at(0));
        if (at >= 0) {
          *out = m->t.entries[static_cast<std::size_t>(at)].value;
          return true;
        }
        Value v = in.callValue(a.at(1), Args());
        m->t.entries[m->t.insert(a.at(0))].value = v;
        *out = v;
        return true;
      }},
      {{S_update}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, MapObj* m) -> bool {
        checkModifiable(in, m);
        const std::int64_t at = m->t.find(a.at(0));
        Value v;
        if (at >= 0) {
          v = in.callValue1(a.at(1), m->t.entries[static_cast<std::size_t>(at)].value);
        } else if (const Value* ifAbsent = a.namedArg(intern(u"ifAbsent"))) {
          v = in.callValue(*ifAbsent, Args());
        } else {
          Args e;
          e.pos.push_back(a.at(0));
          e.pos.push_back(str("key"));
          e.pos.push_back(str("Key not in map."));
          in.throwError(QStringLiteral("ArgumentError"), e, intern(u"value"));
        }
        m->t.entries[m->t.insert(a.at(0))].value = v;
        *out = v;
        return true;
      }},
      {{S_updateAll}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, MapObj* m) -> bool {
        checkModifiable(in, m);
        const Value fn = a.at(0);
        for (auto& e : m->t.entries)
          if (e.live) e.value = in.callValue2(fn, e.key, e.value);
        *out = Value();
        return true;
      }},
      {{S_forEach}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, MapObj* m) -> bool {
        const Value fn = a.at(0);
        std::vector<std::pair<Value, Value>> items;
        for (const auto& e : m->t.entries)
          if (e.live) items.emplace_back(e.key, e.value);
        for (auto& [k, v] : items) in.callValue2(fn, k, v);
        *out = Value();
        return true;
      }},
      {{S_addAll}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, MapObj* m) -> bool {
        checkModifiable(in, m);
        const Value o = a.at(0);
        if (!o.isObj(ObjKind::Map)) badArg(in, o, "Map<dynamic, dynamic>");
        for (const auto& e : o.as<MapObj>()->t.entries)
          if (e.live) m->t.entries[m->t.insert(e.key)].value = e.value;
        *out = Value();
        return true;
      }},
      {{S_addEntries}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, MapObj* m) -> bool {
        checkModifiable(in, m);
        for (const Value& e : in.iterate(a.at(0))) {
          Value k = in.getProperty(e, S_key);
          m->t.entries[m->t.insert(k)].value = in.getProperty(e, S_value);
        }
        *out = Value();
        return true;
      }},
      {{S_clear}, [](Interp& in, const Value&, Sym, const Args&, Value* out, MapObj* m) -> bool {
        checkModifiable(in, m);
        m->t.clear();
        *out = Value();
        return true;
      }},
      {{S_removeWhere}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, MapObj* m) -> bool {
        checkModifiable(in, m);
        const Value fn = a.at(0);
        std::vector<Value> gone;
        for (const auto& e : m->t.entries)
          if (e.live && boolOf(in, in.callValue2(fn, e.key, e.value))) gone.push_back(e.key);
        for (const Value& k : gone) m->t.remove(k);
        *out = Value();
        return true;
      }},
      {{S_map}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, MapObj* m) -> bool {
        const Value fn = a.at(0);
        auto* r = new MapObj();
        Value hold = makeValue(r);
        std::vector<std::pair<Value, Value>> items;
        for (const auto& e : m->t.entries)
          if (e.live) items.emplace_back(e.key, e.value);
        for (auto& [k, v] : items) {
          Value en = in.callValue2(fn, k, v);
          Value key = in.getProperty(en, S_key);
          r->t.entries[r->t.insert(key)].value = in.getProperty(en, S_value);
        }
        *out = hold;
        return true;
      }},
      {{S_toString}, [](Interp& in, const Value& self, Sym, const Args&, Value* out, MapObj*) -> bool {
        *out = str(in.toText(self));
        return true;
      }},
  }};
  return table;
}

bool mapMethod(Interp& in, const Value& self, Sym name, const Args& a, Value* out) {
  auto* m = self.as<MapObj>();
  if (const auto fn = kMapMethods().find(name)) return fn(in, self, name, a, out, m);
  return false;
}

// The members of map: one row per name (or names sharing the code) beside its code.
const auto& kMapProperties() {
  static const MemberTable<bool (*)(Interp&, const Value&, Sym, Value*, MapObj*)> table{{
      {{S_length}, [](Interp&, const Value&, Sym, Value* out, MapObj* m) -> bool {
        *out = Value::integer(static_cast<std::int64_t>(m->t.size()));
        return true;
      }},
      {{S_isEmpty}, [](Interp&, const Value&, Sym, Value* out, MapObj* m) -> bool {
        *out = Value::boolean(m->t.size() == 0);
        return true;
      }},
      {{S_isNotEmpty}, [](Interp&, const Value&, Sym, Value* out, MapObj* m) -> bool {
        *out = Value::boolean(m->t.size() != 0);
        return true;
      }},
      {{S_keys, S_values, S_entries}, [](Interp& in, const Value&, Sym name, Value* out, MapObj* m) -> bool {
        std::vector<Value> r;
        for (const auto& e : m->t.entries) {
          if (!e.live) continue;
          if (name == S_keys) r.push_back(e.key);
          else if (name == S_values) r.push_back(e.value);
          else r.push_back(mapEntry(in, e.key, e.value));
        }
        *out = lazyOf(in, std::move(r));
        return true;
      }},
  }};
  return table;
}

bool mapProperty(Interp& in, const Value& self, Sym name, Value* out) {
  auto* m = self.as<MapObj>();
  if (const auto fn = kMapProperties().find(name)) return fn(in, self, name, out, m);
  return false;
}

// The members of buffer: one row per name (or names sharing the code) beside its code.
const auto& kBufferMethods() {
  static const MemberTable<bool (*)(Interp&, const Value&, Sym, const Args&, Value*, StringBufferObj*)> table{{
      {{S_write}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, StringBufferObj* b) -> bool {
        b->s += in.toText(a.at(0));
        in.checkSize(static_cast<std::size_t>(b->s.size()));
        *out = Value();
        return true;
      }},
      {{S_writeln}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, StringBufferObj* b) -> bool {
        if (!a.pos.empty()) b->s += in.toText(a.pos[0]);
        b->s += u'\n';
        *out = Value();
        return true;
      }},
      {{S_writeAll}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, StringBufferObj* b) -> bool {
        const QString sep = a.pos.size() > 1 ? strArg(in, a, 1) : QString();
        b->s += joinValues(in, in.iterate(a.at(0)), sep);
        *out = Value();
        return true;
      }},
      {{S_clear}, [](Interp&, const Value&, Sym, const Args&, Value* out, StringBufferObj* b) -> bool {
        b->s.clear();
        *out = Value();
        return true;
      }},
      {{S_toString}, [](Interp&, const Value&, Sym, const Args&, Value* out, StringBufferObj* b) -> bool {
        *out = str(b->s);
        return true;
      }},
  }};
  return table;
}

bool bufferMethod(Interp& in, const Value& self, Sym name, const Args& a, Value* out) {
  auto* b = self.as<StringBufferObj>();
  if (const auto fn = kBufferMethods().find(name)) return fn(in, self, name, a, out, b);
  return false;
}

// The members of random: one row per name (or names sharing the code) beside its code.
const auto& kRandomMethods() {
  static const MemberTable<bool (*)(Interp&, const Value&, Sym, const Args&, Value*, RandomObj*)> table{{
      {{S_nextInt}, [](Interp& in, const Value&, Sym, const Args& a, Value* out, RandomObj* r) -> bool {
        const std::int64_t max = intArg(in, a, 0);
        if (max <= 0 || max > (std::int64_t(1) << 32)) {
          Args e;
          e.pos.push_back(str(QStringLiteral("max must be in range 0 < max \u2264 2^32, was ") + QString::number(max)));
          in.throwError(QStringLiteral("RangeError"), e);
        }
        *out = Value::integer(static_cast<std::int64_t>(r->gen() % static_cast<std::uint64_t>(max)));
        return true;
      }},
      {{S_nextDouble}, [](Interp&, const Value&, Sym, const Args&, Value* out, RandomObj* r) -> bool {
        *out = Value::real(static_cast<double>(r->gen() >> 11) * 0x1.0p-53);
        return true;
      }},
      {{S_nextBool}, [](Interp&, const Value&, Sym, const Args&, Value* out, RandomObj* r) -> bool {
        *out = Value::boolean((r->gen() & 1) != 0);
        return true;
      }},
  }};
  return table;
}

bool randomMethod(Interp& in, const Value& self, Sym name, const Args& a, Value* out) {
  auto* r = self.as<RandomObj>();
  if (const auto fn = kRandomMethods().find(name)) return fn(in, self, name, a, out, r);
  return false;
}

struct StaticEntry {
  const char* type;
  const char* name;  // "" for the unnamed constructor
  BuiltinFnPtr fn;
};

const StaticEntry kStatics[] = {
    {"int", "parse", bIntParse},          {"int", "tryParse", bIntTryParse},
    {"double", "parse", bDoubleParse},    {"double", "tryParse", bDoubleTryParse},
    {"num", "parse", bNumParse},          {"num", "tryParse", bNumTryParse},
    {"List", "filled", bListFilled},      {"List", "generate", bListGenerate},
    {"List", "from", bListFrom},          {"List", "of", bListFrom},
    {"List", "empty", bListEmpty},        {"List", "unmodifiable", bListUnmodifiable},
    {"Map", "", bMapNew},                 {"Map", "from", bMapFrom},
    {"Map", "of", bMapFrom},              {"Map", "fromEntries", bMapFromEntries},
    {"Map", "fromIterable", bMapFromIterable}, {"Map", "unmodifiable", bMapFrom},
    {"Map", "fromIterables", bMapFromIterables},
    {"Set", "", bSetNew},                 {"Set", "from", bSetFrom},
    {"Set", "of", bSetFrom},              {"String", "fromCharCode", bStringFromCharCode},
    {"String", "fromCharCodes", bStringFromCharCodes}, {"StringBuffer", "", bStringBuffer},
    {"Future", "delayed", bFutureDelayed}, {"Future", "value", bFutureValue},
    {"Future", "wait", bFutureWait},      {"Future", "sync", bFutureSync},
    {"Future", "microtask", bFutureSync}, {"Future", "", bFutureSync},
    {"Iterable", "empty", bListEmpty},    {"Iterable", "generate", bListGenerate},
};

}  // namespace

// ---- The compiler's tables -----------------------------------------------------------------

BuiltinFnPtr findGlobalBuiltin(Sym name) {
  if (name == S_print) return bPrint;
  if (name == S_identical) return bIdentical;
  static const Sym localNow = intern(u"__qrvLocalNow");
  if (name == localNow) return bLocalNow;
  return nullptr;
}

BuiltinFnPtr findStaticBuiltin(const QString& type, Sym name) {
  const QString n = name ? symName(name) : QString();
  for (const StaticEntry& e : kStatics)
    if (type == QLatin1String(e.type) && n == QLatin1String(e.name)) return e.fn;
  return nullptr;
}

BuiltinFnPtr findMathBuiltin(Sym name) {
  static const MemberTable<BuiltinFnPtr> table{{
      {{S_sqrt}, bSqrt},   {{S_pow}, bPow},     {{S_max}, bMax},   {{S_min}, bMin},   {{S_sin}, bSin},
      {{S_cos}, bCos},     {{S_tan}, bTan},     {{S_asin}, bAsin}, {{S_acos}, bAcos}, {{S_atan}, bAtan},
      {{S_atan2}, bAtan2}, {{S_exp}, bExp},     {{S_log}, bLog},   {{S_Random}, bRandom},
  }};
  return table.find(name);
}

namespace {

struct NamedConstant {
  Sym name;
  double value;
};

bool findConstant(std::initializer_list<NamedConstant> constants, Sym name, Value* out) {
  for (const NamedConstant& c : constants)
    if (c.name == name) return *out = Value::real(c.value), true;
  return false;
}

}  // namespace

bool findMathConstant(Sym name, Value* out) {
  return findConstant({{S_pi, M_PI}, {S_e, M_E}, {S_ln10, M_LN10}, {S_ln2, M_LN2}, {S_log10e, M_LOG10E},
                       {S_log2e, M_LOG2E}, {S_sqrt2, M_SQRT2}, {S_sqrt1_2, M_SQRT1_2}},
                      name, out);
}

bool findStaticConstant(const QString& type, Sym name, Value* out) {
  if (type != u"double") return false;
  return findConstant({{S_infinity, INFINITY}, {S_negativeInfinity, -INFINITY}, {S_nan, NAN},
                       {S_maxFinite, 1.7976931348623157e308}, {S_minPositive, 5e-324}},
                      name, out);
}

bool isBuiltinTypeName(const QString& n) {
  static const QSet<QString> names = {
      QStringLiteral("int"),      QStringLiteral("double"),   QStringLiteral("num"),      QStringLiteral("String"),
      QStringLiteral("bool"),     QStringLiteral("List"),     QStringLiteral("Map"),      QStringLiteral("Set"),
      QStringLiteral("Iterable"), QStringLiteral("Object"),   QStringLiteral("dynamic"),  QStringLiteral("Function"),
      QStringLiteral("Null"),     QStringLiteral("Future"),   QStringLiteral("StringBuffer"), QStringLiteral("Comparable"),
      QStringLiteral("Type"),     QStringLiteral("void"),     QStringLiteral("Never"),    QStringLiteral("Record"),
      QStringLiteral("Pattern"),  QStringLiteral("StringSink"), QStringLiteral("FutureOr"), QStringLiteral("Random")};
  return names.contains(n);
}

// ---- Members of built-in values -----------------------------------------------------------------

std::vector<Value> Interp::iterate(const Value& v) {
  if (v.isObj(ObjKind::List)) return v.as<ListObj>()->v;
  if (v.isObj(ObjKind::Set)) return setItems(v.as<SetObj>());
  if (v.isObj(ObjKind::Instance)) {
    // a class with an `iterator`-less iterable shape is not supported; lists of it are
  }
  if (v.isNull()) throwNoSuchMethod(v, S_iterator, true);
  throwTypeError(QStringLiteral("type '") + typeName(v) + QStringLiteral("' is not a subtype of type 'Iterable<dynamic>'"));
}

Value Interp::makeList(std::vector<Value> v, bool iterable) {
  auto* l = new ListObj();
  l->v = std::move(v);
  l->iterable = iterable;
  return makeValue(l);
}

bool Interp::builtinProperty(const Value& t, Sym name, Value* out) {
  if (name == S_runtimeType) {
    *out = makeValue(new TypeObj(typeName(t)));
    return true;
  }
  if (name == S_hashCode) {
    *out = Value::integer(static_cast<std::int64_t>(hash(t) & 0x3FFFFFFF));
    return true;
  }
  switch (t.tag) {
    case Tag::Int:
    case Tag::Double: return numProperty(*this, t, name, out);
    case Tag::Obj: break;
    default: return false;
  }
  switch (t.o->kind) {
    case ObjKind::String: return stringProperty(*this, t, name, out);
    case ObjKind::List: return listProperty(*this, t, name, out);
    case ObjKind::Set: {
      std::vector<Value> items = setItems(t.as<SetObj>());
      return iterableProperty(*this, items, name, out);
    }
    case ObjKind::Map: return mapProperty(*this, t, name, out);
    case ObjKind::StringBuffer: {
      const QString& s = t.as<StringBufferObj>()->s;
      if (name == S_length) return *out = Value::integer(s.size()), true;
      if (name == S_isEmpty) return *out = Value::boolean(s.isEmpty()), true;
      if (name == S_isNotEmpty) return *out = Value::boolean(!s.isEmpty()), true;
      return false;
    }
    default: return false;
  }
}

bool Interp::builtinMethod(const Value& t, Sym name, const Args& a, Value* out) {
  if (t.isNull()) {
    if (name == S_toString) return *out = str("null"), true;
    return false;
  }
  if (t.isBool()) {
    if (name == S_toString) return *out = str(toText(t)), true;
    return false;
  }
  if (t.isNum()) return numMethod(*this, t, name, a, out);
  switch (t.o->kind) {
    case ObjKind::String: return stringMethod(*this, t, name, a, out);
    case ObjKind::List: {
      if (name == S_whereType) {
        // whereType<T>() keeps the elements of T; the type argument is read by
        // the caller's node when it has one, else everything passes.
        *out = makeList(t.as<ListObj>()->v, true);
        return true;
      }
      return listMethod(*this, t, name, a, out);
    }
    case ObjKind::Set: return setMethod(*this, t, name, a, out);
    case ObjKind::Map: return mapMethod(*this, t, name, a, out);
    case ObjKind::StringBuffer: return bufferMethod(*this, t, name, a, out);
    case ObjKind::Random: return randomMethod(*this, t, name, a, out);
    case ObjKind::Future:
      if (name == S_then) {
        *out = makeValue(new FutureObj(callValue1(a.at(0), t.as<FutureObj>()->value)));
        return true;
      }
      return false;
    default:
      if (name == S_toString) return *out = str(toText(t)), true;
      return false;
  }
}

Value Interp::builtinTearOff(const Value& t, Sym name) {
  // `list.forEach(print)` needs print as a value; `names.forEach(buffer.write)`
  // needs a method as a value. Only methods a probe call accepts are offered.
  if (t.isNull() || t.isBool()) return Value();
  static const Sym probeNames[] = {S_add, S_write, S_writeln, S_contains, S_remove, S_toString, S_compareTo, S_addAll};
  bool known = false;
  for (Sym s : probeNames)
    if (s == name) known = true;
  if (!known) return Value();
  return makeValue(new NativeObj(
      [](Interp& in, const Value& self, const Args& args, const void* data) {
        return in.invokeMethod(self, static_cast<Sym>(reinterpret_cast<std::intptr_t>(data)), args);
      },
      t, reinterpret_cast<const void*>(static_cast<std::intptr_t>(name)), symName(name)));
}

}  // namespace dartrun
