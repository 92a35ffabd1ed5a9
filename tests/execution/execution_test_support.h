/*
 * Gives the execution tests short constructors for evaluator values, a builder for variable maps,
 * and printers that let gtest show values, maps and strings readably when a comparison fails.
 */
#pragma once
// Small helpers for the flowchart-language tests.

#include <initializer_list>
#include <utility>

#include "services/execution/value.h"

namespace qvexec {

inline Value I(std::int64_t v) { return Value::integer(v); }
inline Value R(double v) { return Value::real(v); }
inline Value B(bool v) { return Value::boolean(v); }
inline Value T(const char* v) { return Value::text(QString::fromUtf8(v)); }
inline Value N() { return Value(); }

// Entries are set in list order, so a name given twice is set twice.
inline VariableMap vars(std::initializer_list<std::pair<const char*, Value>> entries) {
  VariableMap map;
  for (const auto& [name, value] : entries) map.set(QString::fromUtf8(name), value);
  return map;
}

}  // namespace qvexec

// Readable values in gtest failure messages.
inline void PrintTo(const Value& v, std::ostream* os) { *os << describeValue(v).toStdString(); }
inline void PrintTo(const VariableMap& v, std::ostream* os) {
  *os << "{";
  bool first = true;
  for (const auto& [name, value] : v) {
    *os << (first ? "" : ", ") << name.toStdString() << ": " << describeValue(value).toStdString();
    first = false;
  }
  *os << "}";
}
// The quotes keep an empty or space-padded string visible in a failure message.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
