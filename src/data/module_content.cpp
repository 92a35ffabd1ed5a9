/*
 * Reads the module list from one JSON file and fills each module with the text of its Markdown
 * file. An entry without an integer id or a content path is skipped with a problem line. The
 * built-in set is built on the first call and the same object is returned afterwards.
 */
#include "data/module_content.h"

#include "data/content_json.h"
#include "data/content_repository.h"
#include "services/core/json.h"

namespace content {

namespace {

// A Markdown file ends with one line feed, which is not part of the text.
QString withoutFinalLineFeed(QString text) {
  // One line feed goes at most: a text ending in two keeps the first.
  if (text.endsWith(u'\n')) text.chop(1);
  return text;
}

}  // namespace

ModuleSet readModules(const ContentRepository& repository) {
  ModuleSet set;
  set.path = QStringLiteral("modules/modules.json");
  const std::optional<Json> json = readJsonFile(repository, set.path, "modules",
                                                QStringLiteral("expected an object with the list \"modules\""), &set.problems);
  if (!json) return set;
  for (const Json& entry : (*json)["modules"]) {
    Module module;
    const QString contentPath = entry.is_object() ? jsonText(entry, "content") : QString();
    // The order of the tests matters: "id" is indexed after contains() has confirmed it, because a
    // const Json must not be indexed by an absent key.
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() || contentPath.isEmpty()) {
      set.problems << set.path + QStringLiteral(":1: module %1 needs an integer \"id\", \"title\", \"summary\" and \"content\"")
                                     .arg(set.modules.size() + 1);
      continue;
    }
    module.id = entry["id"].get<qint64>();
    module.title = jsonText(entry, "title");
    module.summary = jsonText(entry, "summary");
    const QString path = QStringLiteral("modules/") + contentPath;
    QString readError;
    if (const auto markdown = repository.readText(path, &readError))
      module.content = withoutFinalLineFeed(*markdown);
    else
      set.problems << path + QStringLiteral(":1: ") + readError;
    // A module whose Markdown could not be read stays in the set with its content unset, so
    // `modules` and `contentPaths` keep the same indexes.
    set.modules << module;
    set.contentPaths << path;
  }
  return set;
}

const ModuleSet& builtInModules() {
  static const ModuleSet set = readModules(ContentRepository::builtIn());
  return set;
}

}  // namespace content
