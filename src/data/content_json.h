#pragma once
// Reading a JSON file of the built-in content: the one prologue the module,
// manual, quiz and lesson plan loaders share. Problems are "path:1: …" lines,
// as every content check reports them.

#include <QString>
#include <QStringList>
#include <optional>

#include "services/core/json.h"

namespace content {

class ContentRepository;

// The file at `path` parsed as a JSON object; with `listKey`, one holding an
// array under that key. On failure, appends "path:1: <error>" (unreadable) or
// "path:1: <expected> <parse error>" to `problems` and returns nothing.
// `source`, when given, receives the file's text.
std::optional<Json> readJsonFile(const ContentRepository& repository, const QString& path, const char* listKey,
                                 const QString& expected, QStringList* problems, QString* source = nullptr);

// The string under `key` of an object; empty when absent or not a string.
QString jsonText(const Json& object, const char* key);

}  // namespace content
