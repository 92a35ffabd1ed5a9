#pragma once
// Values of the flowchart languages and the variable table of a run.
//
// A value is an integer (64-bit, wrapping), a real, a boolean, a text or no
// value. Its text (valueText) is how it prints when joined, compared, shown in
// a console or put into an event: a real always shows a fraction or an
// exponent ("5.0"), no value prints "null".

#include <QHash>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

class Value {
 public:
  enum class Kind { null, integer, real, boolean, text };

  Value() = default;
  static Value integer(std::int64_t v) { return Value(Data(std::in_place_index<1>, v)); }
  static Value real(double v) { return Value(Data(std::in_place_index<2>, v)); }
  static Value boolean(bool v) { return Value(Data(std::in_place_index<3>, v)); }
  static Value text(QString v) { return Value(Data(std::in_place_index<4>, std::move(v))); }

  Kind kind() const { return static_cast<Kind>(data.index()); }
  bool isNull() const { return data.index() == 0; }
  bool isInt() const { return data.index() == 1; }
  bool isReal() const { return data.index() == 2; }
  bool isNumber() const { return isInt() || isReal(); }
  bool isBool() const { return data.index() == 3; }
  bool isText() const { return data.index() == 4; }

  std::int64_t asInt() const { return std::get<1>(data); }
  double asReal() const { return std::get<2>(data); }
  bool asBool() const { return std::get<3>(data); }
  const QString& asText() const { return std::get<4>(data); }
  // An integer or a real as a double.
  double toDouble() const { return isInt() ? static_cast<double>(asInt()) : asReal(); }

  // Same kind and same content (reals bit-for-bit aside from NaN == NaN).
  bool operator==(const Value& other) const;

 private:
  using Data = std::variant<std::monostate, std::int64_t, double, bool, QString>;
  explicit Value(Data d) : data(std::move(d)) {}
  Data data;
};

// The printed text of a value (see the header comment).
QString valueText(const Value& v);
// For test failure messages: kind and text, e.g. "integer 3", "text x1".
QString describeValue(const Value& v);

// The rule of "/" and "%" in the expression language. Text form
// "DivisionMode.cStyle".
//   cStyle        the chart's own: "/" of integers truncates, "%" is never
//                 negative
//   pythonStyle   Python: "/" gives a real, "%" takes the divisor's sign
//   dartStyle     Dart: "/" gives a real, "%" is never negative
//   cSourceStyle       C and C++ programs: "/" of integers truncates, "%"
//                      takes the dividend's sign
//   pascalStyle        Pascal programs: "/" gives a real ("div" is "~/"),
//                      "mod" takes the dividend's sign
//   pythonSourceStyle  Python programs
//   dartSourceStyle    Dart programs
// The last four serve runs of charts converted from those languages: their
// texts are evaluated as the language defines them (source_expression.h).
enum class DivisionMode { cStyle, pythonStyle, dartStyle, cSourceStyle, pascalStyle, pythonSourceStyle, dartSourceStyle };
QString divisionModeText(DivisionMode mode);

// An error an evaluation raises to its caller (a run ends with its text).
class EvalError : public std::runtime_error {
 public:
  explicit EvalError(const QString& message) : std::runtime_error(message.toStdString()), text(message) {}
  QString message() const { return text; }

 private:
  QString text;
};

// Variables by name in insertion order; setting an existing name keeps its
// place. The order decides the evaluator's fuzzy lookups.
class VariableMap {
 public:
  using Entry = std::pair<QString, Value>;

  const Value* find(const QString& name) const;
  bool contains(const QString& name) const { return index.contains(name); }
  void set(const QString& name, Value value);
  void clear();

  int size() const { return static_cast<int>(entries.size()); }
  bool isEmpty() const { return entries.empty(); }
  const Entry& at(int i) const { return entries[static_cast<size_t>(i)]; }
  std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries.end(); }

  bool operator==(const VariableMap& other) const { return entries == other.entries; }

 private:
  std::vector<Entry> entries;
  QHash<QString, int> index;
};
