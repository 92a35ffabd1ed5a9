/*
 * Compares and prints run values, keeps the variable table and enforces the text limits of a run.
 * The table holds its entries in a vector for order and a hash from name to position for lookup,
 * so set and clear must change both together. The length checks throw RunMemoryError when a limit
 * is exceeded; a length equal to the limit passes.
 */
#include "services/execution/value.h"

#include <cmath>
#include <cstring>

#include "services/core/numbers.h"
#include "services/execution/run_memory.h"

bool Value::operator==(const Value& other) const {
  // Kinds are not converted, so integer 1 and real 1.0 are unequal. The accessors below rely on
  // this check, since std::get throws on the wrong alternative.
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case Kind::null: return true;
    case Kind::integer: return asInt() == other.asInt();
    case Kind::real: {
      const double a = asReal(), b = other.asReal();
      if (std::isnan(a) && std::isnan(b)) return true;
      // Comparing bytes keeps 0.0 and -0.0 apart, which == would call equal.
      return std::memcmp(&a, &b, sizeof a) == 0;
    }
    case Kind::boolean: return asBool() == other.asBool();
    case Kind::text: return asText() == other.asText();
  }
  return false;
}

QString valueText(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::null: return QStringLiteral("null");
    case Value::Kind::integer: return qv::formatInt(v.asInt());
    case Value::Kind::real: return qv::formatReal(v.asReal());
    case Value::Kind::boolean: return v.asBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Kind::text: return v.asText();
  }
  return {};
}

QString describeValue(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::null: return QStringLiteral("null");
    case Value::Kind::integer: return QStringLiteral("integer ") + valueText(v);
    case Value::Kind::real: return QStringLiteral("real ") + valueText(v);
    case Value::Kind::boolean: return QStringLiteral("boolean ") + valueText(v);
    case Value::Kind::text: return QStringLiteral("text \"") + v.asText() + QStringLiteral("\"");
  }
  return {};
}

QString divisionModeText(DivisionMode mode) {
  switch (mode) {
    case DivisionMode::cStyle: return QStringLiteral("DivisionMode.cStyle");
    case DivisionMode::pythonStyle: return QStringLiteral("DivisionMode.pythonStyle");
    case DivisionMode::dartStyle: return QStringLiteral("DivisionMode.dartStyle");
    case DivisionMode::cSourceStyle: return QStringLiteral("DivisionMode.cSourceStyle");
    case DivisionMode::pascalStyle: return QStringLiteral("DivisionMode.pascalStyle");
    case DivisionMode::pythonSourceStyle: return QStringLiteral("DivisionMode.pythonSourceStyle");
    case DivisionMode::dartSourceStyle: return QStringLiteral("DivisionMode.dartSourceStyle");
  }
  return {};
}

// The pointer refers into the vector, so a later set that adds a name, or a clear, can invalidate
// it.
const Value* VariableMap::find(const QString& name) const {
  const auto it = index.constFind(name);
  return it == index.constEnd() ? nullptr : &entries[static_cast<size_t>(*it)].second;
}

void VariableMap::set(const QString& name, Value value) {
  const auto it = index.constFind(name);
  if (it != index.constEnd()) {
    entries[static_cast<size_t>(*it)].second = std::move(value);
    return;
  }
  // The size before the append is the new entry's position. Setting a, b and a again leaves a at 0
  // and b at 1.
  index.insert(name, static_cast<int>(entries.size()));
  entries.emplace_back(name, std::move(value));
}

void VariableMap::clear() {
  entries.clear();
  index.clear();
}

void checkTextLength(qsizetype length) {
  if (length > kMaxTextLength)
    throw RunMemoryError(QStringLiteral("teks terlalu panjang (lebih dari 1.000.000 karakter); run dihentikan agar memori tidak habis"));
}

void checkRunTextLength(qsizetype length) {
  if (length > kMaxRunTextLength)
    throw RunMemoryError(
        QStringLiteral("data run terlalu besar (teks variabel, langkah dan keluaran lebih dari 8.000.000 "
                       "karakter); run dihentikan agar memori tidak habis"));
}

QString joinedText(const QString& a, const QString& b) {
  // Checked on the sum before joining, so an oversized result is never built.
  checkTextLength(a.size() + b.size());
  return a + b;
}

qsizetype textSize(const VariableMap& variables) {
  qsizetype n = 0;
  // Values that are not text add nothing: x = "abc" and n = 5 give 1 + 3 + 1 + 0 = 5.
  for (const auto& [name, value] : variables) n += name.size() + (value.isText() ? value.asText().size() : 0);
  return n;
}
