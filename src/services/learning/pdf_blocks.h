#pragma once
// A PDF document as a flowing list of blocks, the form both learning PDFs
// are built in (the lesson plan, a learning module). The app's PdfComposer
// lays them out on A4 portrait pages; tests read the list directly.

#include <QColor>
#include <QList>
#include <QString>

struct PdfBlock {
  enum class Kind {
    heading0,    // the document's title line: text, size, colour, bold
    heading1,    // top-level heading, bold
    heading2,    // second-level heading, bold
    row,         // label (bold, fixed-width cell of `labelWidth` pt) and value; 4 pt below
    text,        // plain text: size, bold; line breaks start new lines
    paragraph,   // a justified paragraph
    gap,         // `size` points of vertical space
    markdown,    // Markdown rendered as such (headings, lists, tables, code)
  };
  Kind kind = Kind::text;
  QString text;
  QString label;
  double size = 0;
  bool bold = false;
  QColor color;
  double labelWidth = 0;

  bool operator==(const PdfBlock&) const = default;
};
