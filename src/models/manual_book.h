#pragma once
// The built-in user manual: one book of chapters, each a Markdown text in
// Indonesian, in reading order. Read by the manual page only.

#include <QList>
#include <QString>

struct ManualChapter {
  QString title;      // one line, shown in the chapter lists and above the chapter
  QString markdown;   // the chapter's body; every line ends with a line feed
};

struct HelpManualBook {
  QString title;      // "Panduan Pengguna\nQuorvane (E-Book)"; the page shows its own header
  QList<ManualChapter> chapters;
};
