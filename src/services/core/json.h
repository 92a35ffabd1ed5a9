#pragma once
// Ordered JSON for everything the system reads or writes. nlohmann's ordered
// variant keeps key order and tells 3 from 3.0, which QJsonObject does not.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

using Json = nlohmann::ordered_json;

namespace qv {

// A JSON text that does not parse, or a field of the wrong kind. The message
// says which field and what was expected.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class JsonKind { null, boolean, integer, real, text, array, object };

JsonKind jsonKind(const Json& value);
const char* jsonKindName(JsonKind kind);

// Parses UTF-8 JSON text. Throws JsonError with the parser's position on failure.
Json parseJson(const QByteArray& utf8);
Json parseJson(const QString& text);
// Like parseJson but never throws: nullopt and, when given, the error message.
std::optional<Json> tryParseJson(const QByteArray& utf8, QString* error = nullptr);

// Serialises as UTF-8. indent < 0 gives the compact form. Non-ASCII stays as is.
QByteArray dumpJson(const Json& value, int indent = -1);
QString dumpJsonString(const Json& value, int indent = -1);

// QString glue.
inline Json toJson(const QString& s) { return Json(s.toStdString()); }
inline QString toQString(const std::string& s) { return QString::fromStdString(s); }
Json toJson(const QStringList& list);

// Field readers with the type rules every file format here uses. "require"
// throws JsonError when the field is absent, null or of the wrong kind;
// "optional" gives nullopt when it is absent or null and throws only on a wrong
// kind. Integers are JSON integers only; numbers accept integer or real; texts
// are JSON strings only.
const Json& requireField(const Json& object, const char* key);
qint64 requireInt(const Json& object, const char* key);
double requireNumber(const Json& object, const char* key);
QString requireString(const Json& object, const char* key);
bool requireBool(const Json& object, const char* key);
const Json& requireArray(const Json& object, const char* key);
const Json& requireObject(const Json& object, const char* key);

std::optional<qint64> optionalInt(const Json& object, const char* key);
std::optional<double> optionalNumber(const Json& object, const char* key);
std::optional<QString> optionalString(const Json& object, const char* key);
std::optional<bool> optionalBool(const Json& object, const char* key);

// Reading a value that is not inside an object (an array element).
qint64 expectInt(const Json& value, const QString& what);
double expectNumber(const Json& value, const QString& what);
QString expectString(const Json& value, const QString& what);

}  // namespace qv
