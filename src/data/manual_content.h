#pragma once
// The built-in user manual: manual/manual.json (the book's title and its
// chapters' titles and Markdown files, in reading order) and one Markdown file
// per chapter. The drawings the chapters show are images/manual/*.svg, served
// as ":/assets/images/manual/...". Read on first use; what cannot be read is a
// problem line ("path:line: message") beside what could.

#include <QStringList>

#include "models/manual_book.h"

namespace content {

class ContentRepository;

struct ManualSet {
  QString path;                 // "manual/manual.json"
  HelpManualBook book;
  QStringList chapterPaths;     // beside book.chapters
  QStringList problems;
};

ManualSet readManual(const ContentRepository& repository);
const ManualSet& builtInManual();

}  // namespace content

// The one book of the run, read on first use.
const HelpManualBook& helpManualBook();
