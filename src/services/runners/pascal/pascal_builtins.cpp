#include "services/runners/pascal/pascal_builtins.h"

#include <QHash>
#include <cfenv>
#include <cmath>

#include "services/core/numbers.h"
#include "services/runners/pascal/pascal_nodes.h"

namespace pascal {

namespace {

// Round half to even, as Free Pascal's round does (round(2.5) = 2).
std::int64_t roundEven(double v) {
  const double r = std::nearbyint(v);  // the default rounding mode: to nearest, ties to even
  return realToInt(r);
}

Value charOf(std::int64_t code) {
  if (code < 0 || code > 0xFFFF)
    raise(QStringLiteral("Kode karakter ") + QString::number(code) + QStringLiteral(" di luar jangkauan (0..65535)."));
  return Value::ofText(QString(QChar(char16_t(code))));
}

Value predSucc(const Value& v, int step) {
  if (v.k == VK::text && v.text().size() == 1) return charOf(v.text()[0].unicode() + step);
  if (v.k == VK::boolean) return Value::ofBool(step > 0);
  const Value n = toNum(v);
  if (n.k == VK::integer) return Value::ofInt(qv::wrapAdd(n.i, step));
  return Value::ofReal(n.d + step);
}

// The result types: fixed, or following the argument's.
template <T R>
T fixed(T) {
  return R;
}
T numberLike(T at) { return at == T::integer || at == T::real ? at : (at == T::boolean ? T::integer : T::dyn); }
T ordinalLike(T at) { return at == T::integer || at == T::real || at == T::boolean ? at : T::dyn; }

// A 32-bit argument keeps its width in abs and sqr.
Value narrowed(std::int64_t r, bool narrow) { return Value::ofInt(narrow ? wrap32(r) : r); }

// One row per built-in: its name, the type of its result, and what it does
// with its (first) argument. A row without code is a statement that cannot
// stand in an expression.
struct Builtin {
  const char* name;
  T (*type)(T argument);
  Value (*apply)(const Value& v, bool narrowArg);
};

const Builtin kBuiltins[] = {
    {"length", fixed<T::integer>, [](const Value& v, bool) { return Value::ofInt(strOf(v).size()); }},
    {"abs", numberLike,
     [](const Value& v, bool narrow) {
       const Value n = toNum(v);
       if (n.k == VK::integer) return narrowed(n.i < 0 ? qv::wrapNeg(n.i) : n.i, narrow);
       return Value::ofReal(std::fabs(n.d));
     }},
    {"sqr", numberLike,
     [](const Value& v, bool narrow) {
       const Value n = toNum(v);
       if (n.k == VK::integer) return narrowed(qv::wrapMul(n.i, n.i), narrow);
       return Value::ofReal(n.d * n.d);
     }},
    {"sqrt", fixed<T::real>,
     [](const Value& v, bool) {
       const double x = toReal(v);
       if (x < 0) raise(QStringLiteral("sqrt tidak terdefinisi untuk bilangan negatif."));
       return Value::ofReal(std::sqrt(x));
     }},
    {"trunc", fixed<T::integer>,
     [](const Value& v, bool) {
       const Value n = toNum(v);
       return n.k == VK::integer ? n : Value::ofInt(realToInt(std::trunc(n.d)));
     }},
    {"round", fixed<T::integer>,
     [](const Value& v, bool) {
       const Value n = toNum(v);
       return n.k == VK::integer ? n : Value::ofInt(roundEven(n.d));
     }},
    {"odd", fixed<T::boolean>,
     [](const Value& v, bool) {
       const Value n = toNum(v);
       if (n.k == VK::integer) return Value::ofBool(n.i % 2 != 0);
       return Value::ofBool(std::fmod(std::fabs(n.d), 2.0) != 0);
     }},
    {"chr", fixed<T::text>, [](const Value& v, bool) { return charOf(toInt64(v)); }},
    {"ord", fixed<T::integer>,
     [](const Value& v, bool) {
       // An ordinal's own number; a char's code.
       if (v.k == VK::integer) return v;
       if (v.k == VK::boolean) return Value::ofInt(v.b ? 1 : 0);
       const QString s = strOf(v);
       return Value::ofInt(s.isEmpty() ? 0 : s[0].unicode());
     }},
    {"upcase", fixed<T::text>, [](const Value& v, bool) { return Value::ofText(strOf(v).toUpper()); }},
    {"lowercase", fixed<T::text>, [](const Value& v, bool) { return Value::ofText(strOf(v).toLower()); }},
    {"pred", ordinalLike, [](const Value& v, bool) { return predSucc(v, -1); }},
    {"succ", ordinalLike, [](const Value& v, bool) { return predSucc(v, 1); }},
    {"floattostr", fixed<T::text>, [](const Value& v, bool) { return Value::ofText(floatToStr(toReal(v))); }},
    {"readln", fixed<T::dyn>, nullptr},
    {"read", fixed<T::dyn>, nullptr},
    {"write", fixed<T::dyn>, nullptr},
    {"writeln", fixed<T::dyn>, nullptr},
};

const Builtin* builtinOf(const QString& name) {
  static const QHash<QString, const Builtin*> byName = [] {
    QHash<QString, const Builtin*> h;
    for (const Builtin& b : kBuiltins) h.insert(QString::fromLatin1(b.name), &b);
    return h;
  }();
  return byName.value(name, nullptr);
}

struct BuiltinCall : XE {
  const Builtin* def;  // null for a name no row has
  QString name;
  std::vector<XEP> args;
  bool narrowArg = false;  // the argument is a 32-bit integer (sqr, abs)

  BuiltinCall(const Builtin* d, QString n, std::vector<XEP> a) : def(d), name(std::move(n)), args(std::move(a)) {
    narrowArg = !args.empty() && args[0]->narrow;
    type = def ? def->type(args.empty() ? T::dyn : args[0]->type) : T::dyn;
  }

  Value eval(Ctx& c) override {
    // Every argument is evaluated, left to right; only the first is used.
    Value first;
    for (size_t i = 0; i < args.size(); ++i) {
      Value v = args[i]->eval(c);
      if (i == 0) first = std::move(v);
    }
    if (!def) raise(QStringLiteral("Fungsi bawaan '") + name + QStringLiteral("' tidak dikenal."));
    if (!def->apply) raise(name + QStringLiteral(" dipakai sebagai statement, bukan di dalam ekspresi."));
    if (args.empty()) raise(QStringLiteral("Fungsi ") + name + QStringLiteral(" membutuhkan 1 argumen."));
    return def->apply(first, narrowArg);
  }

  std::int64_t evalInt(Ctx& c) override { return eval(c).i; }
};

}  // namespace

XEP makeBuiltinCall(const QString& name, std::vector<XEP> args) {
  return std::make_unique<BuiltinCall>(builtinOf(name), name, std::move(args));
}

}  // namespace pascal
