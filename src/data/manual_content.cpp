/*
 * Reads the manual's title and chapter list from one JSON file, then each chapter's Markdown
 * through the repository. Trouble with one chapter is noted as a problem line and reading goes on
 * with the next. The built-in book is read once and shared by both accessors.
 */
#include "data/manual_content.h"

#include "data/content_json.h"
#include "data/content_repository.h"
#include "services/core/json.h"

namespace content {

ManualSet readManual(const ContentRepository& repository) {
  ManualSet set;
  set.path = QStringLiteral("manual/manual.json");
  const std::optional<Json> json =
      readJsonFile(repository, set.path, "chapters", QStringLiteral("expected an object with \"title\" and the list \"chapters\""),
                   &set.problems);
  if (!json) return set;
  set.book.title = jsonText(*json, "title");
  // Indexing a const Json needs the key to exist, so this counts on readJsonFile returning a value
  // only when the list it was given is there.
  for (const Json& entry : (*json)["chapters"]) {
    const QString file = entry.is_object() ? jsonText(entry, "file") : QString();
    if (file.isEmpty()) {
      set.problems << set.path + QStringLiteral(":1: chapter %1 needs \"title\" and \"file\"").arg(set.book.chapters.size() + 1);
      continue;
    }
    ManualChapter chapter;
    chapter.title = jsonText(entry, "title");
    const QString path = QStringLiteral("manual/") + file;
    QString readError;
    // A chapter keeps its final line feed: every line of it ends with one.
    if (const auto markdown = repository.readText(path, &readError))
      chapter.markdown = *markdown;
    else
      set.problems << path + QStringLiteral(":1: ") + readError;
    // A chapter whose Markdown could not be read is still added, with its title and no text, so
    // chapters and paths stay paired.
    set.book.chapters << chapter;
    set.chapterPaths << path;
  }
  return set;
}

const ManualSet& builtInManual() {
  static const ManualSet set = readManual(ContentRepository::builtIn());
  return set;
}

}  // namespace content

const HelpManualBook& helpManualBook() { return content::builtInManual().book; }
