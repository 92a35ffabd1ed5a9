/*
 * Reads a content file through the repository and accepts it only as a JSON object, turning each
 * failure into one problem line for the caller's list.
 */
#include "data/content_json.h"

#include "data/content_repository.h"

namespace content {

std::optional<Json> readJsonFile(const ContentRepository& repository, const QString& path, const char* listKey,
                                 const QString& expected, QStringList* problems, QString* source) {
  QString error;
  const std::optional<QString> text = repository.readText(path, &error);
  if (!text) {
    *problems << path + QStringLiteral(":1: ") + error;
    return std::nullopt;
  }
  QString parseError;
  std::optional<Json> json = qv::tryParseJson(text->toUtf8(), &parseError);
  // The tests run left to right and each relies on the one before; a null `listKey` skips the
  // array test. `source` is written only after they pass.
  if (!json || !json->is_object() || (listKey && (!json->contains(listKey) || !(*json)[listKey].is_array()))) {
    *problems << path + QStringLiteral(":1: ") + expected + u' ' + parseError;
    return std::nullopt;
  }
  if (source) *source = *text;
  return json;
}

QString jsonText(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

}  // namespace content
