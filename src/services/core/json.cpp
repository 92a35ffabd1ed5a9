/*
 * Converts between text, Json values and Qt types, and reads typed fields with errors that name
 * the field. Both parseJson() forms end in the one for bytes, which turns library errors into
 * JsonError. The field readers share one path: findField() looks up the key and treats null as
 * absent, requireField() or an optional reader decides what absence means, and the kind is checked
 * before the value is converted. wrongKind() builds the message for a value of the wrong kind.
 */
#include "services/core/json.h"

namespace qv {

// Signed and unsigned storage count as one integer kind, while 3.0 stays real; binary values are
// reported as arrays and discarded ones as null.
JsonKind jsonKind(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded: return JsonKind::null;
    case Json::value_t::boolean: return JsonKind::boolean;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return JsonKind::integer;
    case Json::value_t::number_float: return JsonKind::real;
    case Json::value_t::string: return JsonKind::text;
    case Json::value_t::array:
    case Json::value_t::binary: return JsonKind::array;
    case Json::value_t::object: return JsonKind::object;
  }
  return JsonKind::null;
}

const char* jsonKindName(JsonKind k) {
  switch (k) {
    case JsonKind::null: return "null";
    case JsonKind::boolean: return "boolean";
    case JsonKind::integer: return "integer";
    case JsonKind::real: return "real";
    case JsonKind::text: return "text";
    case JsonKind::array: return "array";
    case JsonKind::object: return "object";
  }
  return "?";
}

Json parseJson(const QByteArray& utf8) {
  // Texts from files and servers can nest without bound; refuse them before
  // the recursive parts of the library run out of stack.
  constexpr int kMaxDepth = 512;
  // Runs while the parser reads, so a text that nests too deeply is refused before its tree is
  // complete. The JsonError thrown here is not a Json::exception, so it passes the catch below
  // unchanged; returning true keeps each value.
  const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
    if (depth > kMaxDepth && (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
      throw JsonError("JSON nested deeper than 512 levels");
    return true;
  };
  try {
    return Json::parse(utf8.begin(), utf8.end(), limitDepth);
  } catch (const Json::exception& e) {
    throw JsonError(e.what());
  }
}

Json parseJson(const QString& text) { return parseJson(text.toUtf8()); }

// Catching JsonError is enough for malformed text, since parseJson() turns the library's errors
// into it; on success *error is left untouched.
std::optional<Json> tryParseJson(const QByteArray& utf8, QString* error) {
  try {
    return parseJson(utf8);
  } catch (const JsonError& e) {
    if (error) *error = QString::fromUtf8(e.what());
    return std::nullopt;
  }
}

QByteArray dumpJson(const Json& value, int indent) {
  // Replace invalid UTF-8 instead of throwing: a stray byte must not lose a save.
  const std::string s = value.dump(indent, ' ', false, Json::error_handler_t::replace);
  return QByteArray(s.data(), qsizetype(s.size()));
}

QString dumpJsonString(const Json& value, int indent) { return QString::fromUtf8(dumpJson(value, indent)); }

Json toJson(const QStringList& list) {
  // Starts as an array, so an empty list gives [] and not null.
  Json a = Json::array();
  for (const QString& s : list) a.push_back(s.toStdString());
  return a;
}

namespace {
// Being noreturn, it can end the expect functions in place of a return. A text in field "n" read
// as an integer gives: field "n": expected integer, got text.
[[noreturn]] void wrongKind(const QString& what, const char* expected, const Json& v) {
  throw JsonError(QStringLiteral("%1: expected %2, got %3")
                      .arg(what, QLatin1String(expected), QLatin1String(jsonKindName(jsonKind(v))))
                      .toStdString());
}
QString fieldName(const char* key) { return QStringLiteral("field \"%1\"").arg(QLatin1String(key)); }

// Gives nullptr for an absent key and for a JSON null alike, but throws when the holder is no
// object. The pointer leads into object, so it holds only while object lives unchanged.
const Json* findField(const Json& object, const char* key) {
  if (!object.is_object()) wrongKind(QStringLiteral("value holding %1").arg(fieldName(key)), "object", object);
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}
}  // namespace

// The result refers into object, so it must not be kept when a temporary was passed.
const Json& requireField(const Json& object, const char* key) {
  const Json* v = findField(object, key);
  if (!v) throw JsonError(QStringLiteral("%1 is missing").arg(fieldName(key)).toStdString());
  return *v;
}

qint64 expectInt(const Json& v, const QString& what) {
  // Unsigned first: the reader stores numbers at or above 2^63 as unsigned,
  // and those count as integers too, which would wrap them negative.
  if (v.is_number_unsigned()) {
    const auto u = v.get<quint64>();
    // 2^63 - 1 still passes; 2^63 is refused.
    if (u > quint64(std::numeric_limits<qint64>::max())) wrongKind(what, "64-bit integer", v);
    return qint64(u);
  }
  // Reals are refused even when whole: 3.0 fails with "got real".
  if (v.is_number_integer()) return v.get<qint64>();
  wrongKind(what, "integer", v);
}

double expectNumber(const Json& v, const QString& what) {
  // Integers are accepted too; beyond 2^53 the double may not hold them exactly.
  if (v.is_number()) return v.get<double>();
  wrongKind(what, "number", v);
}

QString expectString(const Json& v, const QString& what) {
  if (v.is_string()) return QString::fromStdString(v.get_ref<const std::string&>());
  wrongKind(what, "text", v);
}

qint64 requireInt(const Json& o, const char* key) { return expectInt(requireField(o, key), fieldName(key)); }
double requireNumber(const Json& o, const char* key) { return expectNumber(requireField(o, key), fieldName(key)); }
QString requireString(const Json& o, const char* key) { return expectString(requireField(o, key), fieldName(key)); }
bool requireBool(const Json& o, const char* key) {
  const Json& v = requireField(o, key);
  // Nothing is converted: 0, 1 and "true" are all refused.
  if (!v.is_boolean()) wrongKind(fieldName(key), "boolean", v);
  return v.get<bool>();
}
const Json& requireArray(const Json& o, const char* key) {
  const Json& v = requireField(o, key);
  if (!v.is_array()) wrongKind(fieldName(key), "array", v);
  return v;
}
const Json& requireObject(const Json& o, const char* key) {
  const Json& v = requireField(o, key);
  if (!v.is_object()) wrongKind(fieldName(key), "object", v);
  return v;
}

// {"n": null} and a missing "n" both give nullopt, but {"n": "5"} throws, so a wrong kind never
// passes for absence.
std::optional<qint64> optionalInt(const Json& o, const char* key) {
  const Json* v = findField(o, key);
  if (!v) return std::nullopt;
  return expectInt(*v, fieldName(key));
}
std::optional<double> optionalNumber(const Json& o, const char* key) {
  const Json* v = findField(o, key);
  if (!v) return std::nullopt;
  return expectNumber(*v, fieldName(key));
}
std::optional<QString> optionalString(const Json& o, const char* key) {
  const Json* v = findField(o, key);
  if (!v) return std::nullopt;
  return expectString(*v, fieldName(key));
}
std::optional<bool> optionalBool(const Json& o, const char* key) {
  const Json* v = findField(o, key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) wrongKind(fieldName(key), "boolean", *v);
  return v->get<bool>();
}

}  // namespace qv
