#include "services/runners/pascal/pascal_builtins.h"

#include <QHash>
#include <cfenv>
#include <cmath>

#include "services/core/numbers.h"
#include "services/runners/pascal/pascal_nodes.h"

namespace pascal {

namespace {

enum class B : std::uint8_t {
  length, abs, sqr, sqrt, trunc, round, odd, chr, ord, upcase, lowercase, pred, succ, floattostr,
  statementOnly, unknown
};

B builtinOf(const QString& n) {
  static const QHash<QString, B> table = {
      {QStringLiteral("length"), B::length},   {QStringLiteral("abs"), B::abs},
      {QStringLiteral("sqr"), B::sqr},         {QStringLiteral("sqrt"), B::sqrt},
      {QStringLiteral("trunc"), B::trunc},     {QStringLiteral("round"), B::round},
      {QStringLiteral("odd"), B::odd},         {QStringLiteral("chr"), B::chr},
      {QStringLiteral("ord"), B::ord},         {QStringLiteral("upcase"), B::upcase},
      {QStringLiteral("lowercase"), B::lowercase}, {QStringLiteral("pred"), B::pred},
      {QStringLiteral("succ"), B::succ},       {QStringLiteral("floattostr"), B::floattostr},
      {QStringLiteral("readln"), B::statementOnly}, {QStringLiteral("read"), B::statementOnly},
      {QStringLiteral("write"), B::statementOnly},  {QStringLiteral("writeln"), B::statementOnly},
  };
  return table.value(n, B::unknown);
}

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

struct BuiltinCall : XE {
  B which;
  QString name;
  std::vector<XEP> args;
  bool narrowArg = false;  // the argument is a 32-bit integer (sqr, abs)

  BuiltinCall(B w, QString n, std::vector<XEP> a) : which(w), name(std::move(n)), args(std::move(a)) {
    const T at = args.empty() ? T::dyn : args[0]->type;
    narrowArg = !args.empty() && args[0]->narrow;
    switch (which) {
      case B::length:
      case B::trunc:
      case B::round:
      case B::ord: type = T::integer; break;
      case B::sqrt: type = T::real; break;
      case B::odd: type = T::boolean; break;
      case B::chr:
      case B::upcase:
      case B::lowercase:
      case B::floattostr: type = T::text; break;
      case B::abs:
      case B::sqr: type = at == T::integer || at == T::real ? at : (at == T::boolean ? T::integer : T::dyn); break;
      case B::pred:
      case B::succ: type = at == T::integer || at == T::real || at == T::boolean ? at : T::dyn; break;
      default: type = T::dyn; break;
    }
  }

  Value eval(Ctx& c) override {
    // Every argument is evaluated, left to right; only the first is used.
    Value first;
    for (size_t i = 0; i < args.size(); ++i) {
      Value v = args[i]->eval(c);
      if (i == 0) first = std::move(v);
    }
    if (which == B::unknown) raise(QStringLiteral("Fungsi bawaan '") + name + QStringLiteral("' tidak dikenal."));
    if (which == B::statementOnly) raise(name + QStringLiteral(" dipakai sebagai statement, bukan di dalam ekspresi."));
    if (args.empty()) raise(QStringLiteral("Fungsi ") + name + QStringLiteral(" membutuhkan 1 argumen."));
    return apply(first);
  }

  Value apply(const Value& v) const {
    switch (which) {
      case B::length: return Value::ofInt(strOf(v).size());
      case B::abs: {
        const Value n = toNum(v);
        if (n.k == VK::integer) {
          const std::int64_t r = n.i < 0 ? qv::wrapNeg(n.i) : n.i;
          return Value::ofInt(narrowArg ? wrap32(r) : r);
        }
        return Value::ofReal(std::fabs(n.d));
      }
      case B::sqr: {
        const Value n = toNum(v);
        if (n.k == VK::integer) {
          const std::int64_t r = qv::wrapMul(n.i, n.i);
          return Value::ofInt(narrowArg ? wrap32(r) : r);
        }
        return Value::ofReal(n.d * n.d);
      }
      case B::sqrt: {
        const double x = toReal(v);
        if (x < 0) raise(QStringLiteral("sqrt tidak terdefinisi untuk bilangan negatif."));
        return Value::ofReal(std::sqrt(x));
      }
      case B::trunc: {
        const Value n = toNum(v);
        return n.k == VK::integer ? n : Value::ofInt(realToInt(std::trunc(n.d)));
      }
      case B::round: {
        const Value n = toNum(v);
        return n.k == VK::integer ? n : Value::ofInt(roundEven(n.d));
      }
      case B::odd: {
        const Value n = toNum(v);
        if (n.k == VK::integer) return Value::ofBool(n.i % 2 != 0);
        return Value::ofBool(std::fmod(std::fabs(n.d), 2.0) != 0);
      }
      case B::chr: return charOf(toInt64(v));
      case B::ord:
        // An ordinal's own number; a char's code.
        if (v.k == VK::integer) return v;
        if (v.k == VK::boolean) return Value::ofInt(v.b ? 1 : 0);
        {
          const QString s = strOf(v);
          return Value::ofInt(s.isEmpty() ? 0 : s[0].unicode());
        }
      case B::upcase: return Value::ofText(strOf(v).toUpper());
      case B::lowercase: return Value::ofText(strOf(v).toLower());
      case B::pred:
      case B::succ: {
        const int step = which == B::succ ? 1 : -1;
        if (v.k == VK::text && v.text().size() == 1) return charOf(v.text()[0].unicode() + step);
        if (v.k == VK::boolean) return Value::ofBool(step > 0);
        const Value n = toNum(v);
        if (n.k == VK::integer) return Value::ofInt(qv::wrapAdd(n.i, step));
        return Value::ofReal(n.d + step);
      }
      case B::floattostr: return Value::ofText(floatToStr(toReal(v)));
      default: return {};
    }
  }

  std::int64_t evalInt(Ctx& c) override { return eval(c).i; }
};

}  // namespace

XEP makeBuiltinCall(const QString& name, std::vector<XEP> args) {
  return std::make_unique<BuiltinCall>(builtinOf(name), name, std::move(args));
}

}  // namespace pascal
