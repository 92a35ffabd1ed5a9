#pragma once
// One of the six learning modules ("Modul Belajar"): its number (also the
// module number of the module quiz and of the progress tracker), title,
// one-sentence summary and Markdown text.

#include <QString>

struct Module {
  qint64 id = 0;
  QString title;
  QString summary;
  QString content;   // Markdown: "# " + title, "## " sections, "Latihan" last
  bool operator==(const Module&) const = default;
};
