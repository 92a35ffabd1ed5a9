#pragma once
// Values of the Pascal interpreter and their text forms.
//
// Integers (64-bit, wrapping) and reals travel unboxed; texts are shared,
// reference-counted and immutable. A variable always holds a value of its
// declared type: storing converts (pascal::coerce), and an `integer` variable
// keeps 32 bits as Free Pascal's objfpc mode does, while arithmetic runs in 64.

#include <QString>
#include <cstdint>
#include <optional>

namespace pascal {

enum class VK : std::uint8_t { none, integer, real, boolean, text, ref };

// Declared types of variables, parameters and function results.
enum class DT : std::uint8_t { integer, real, boolean, string, char_ };

// Static types of expressions: what eval() yields when known before running.
enum class T : std::uint8_t { integer, real, boolean, text, dyn, none };

T staticTypeOf(DT d);
QString typeNameOf(DT d);
std::optional<DT> parseTypeName(const QString& name);

struct StrRep {
  int rc = 1;
  QString s;
};

struct Value {
  VK k = VK::none;
  union {
    std::int64_t i;
    double d;
    bool b;
    StrRep* s;
    Value* ref;  // a var parameter's slot: the caller's variable
  };

  Value() : i(0) {}
  static Value ofInt(std::int64_t v) { Value x; x.k = VK::integer; x.i = v; return x; }
  static Value ofReal(double v) { Value x; x.k = VK::real; x.d = v; return x; }
  static Value ofBool(bool v) { Value x; x.k = VK::boolean; x.i = 0; x.b = v; return x; }
  static Value ofText(QString v) { Value x; x.k = VK::text; x.s = new StrRep{1, std::move(v)}; return x; }
  static Value ofRef(Value* target) { Value x; x.k = VK::ref; x.ref = target; return x; }

  Value(const Value& o) : k(o.k), i(o.i) {
    if (k == VK::text) ++s->rc;
  }
  Value(Value&& o) noexcept : k(o.k), i(o.i) { o.k = VK::none; }
  Value& operator=(const Value& o) {
    if (o.k == VK::text) ++o.s->rc;
    release();
    k = o.k;
    i = o.i;
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      release();
      k = o.k;
      i = o.i;
      o.k = VK::none;
    }
    return *this;
  }
  ~Value() { release(); }

  void release() {
    if (k == VK::text && --s->rc == 0) delete s;
    k = VK::none;
  }
  bool isNum() const { return k == VK::integer || k == VK::real; }
  const QString& text() const { return s->s; }
  // The number of an integer, real or boolean value.
  double asReal() const { return k == VK::real ? d : (k == VK::integer ? double(i) : double(b)); }
};

// ---- Text forms ----------------------------------------------------------

// Output, concatenation and text comparison: TRUE/FALSE, reals by fmtReal,
// "null" for no value.
QString strOf(const Value& v);
void appendStrOf(const Value& v, QString& out);
// A real without a width: six decimals, trailing zeros dropped, at least one
// digit after the point (2.5, 3.0, 0.333333).
QString fmtReal(double v);
// Exactly `decimals` digits after the point, rounded on the decimal digits
// as Free Pascal writes x:w:d (2.675 gives 2.68).
QString fmtFixed(double v, int decimals);
// Free Pascal's FloatToStr: 15 significant digits, fixed or E notation.
QString floatToStr(double v);
// Inside messages: 'abc', true, 2.5, 3.0, 7, null.
QString describeVal(const Value& v);

// ---- Conversions (the error texts are the interpreter's) ---------------

// A number from a text: decimal or 0x integer, or a decimal real.
std::optional<Value> numberFromText(const QString& text);
bool isDecimalReal(QStringView text);
Value toNum(const Value& v);        // raises "Nilai ... bukan bilangan."
bool toBool(const Value& v);        // raises "Nilai tidak bisa dipakai sebagai kondisi (...)."
std::int64_t toInt64(const Value& v);  // toNum, reals truncated toward zero
double toReal(const Value& v);
std::int64_t realToInt(double v);  // truncation; NaN and out of range raise

inline std::int64_t wrap32(std::int64_t v) { return std::int64_t(std::int32_t(std::uint32_t(std::uint64_t(v)))); }

// The value stored into a variable of type `t`.
Value coerce(DT t, const Value& v);
Value defaultValue(DT t);

bool valuesEqual(const Value& a, const Value& b);
int compareValues(const Value& a, const Value& b);
int compareTexts(const QString& a, const QString& b);

}  // namespace pascal
