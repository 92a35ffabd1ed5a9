#pragma once
// A lesson's explanation drawn from its block model (services/learning/
// lesson_text.h): paragraphs as rich text, fenced code in the code box,
// callouts, tables and flow cards. Every text from the lesson is escaped
// before it becomes rich text, so a lesson can never inject markup.
//
// Object names, for tests and tools: each block is "lessonBlock:KIND"
// (gap, code, flow, table, callout, paragraph); a callout's title
// "calloutTitle"; table cells "tableHeader:C" and "tableCell:R:C"; the mark
// of a last-column true/false "cellMark:yes" / "cellMark:no"; flow branches
// "flowBranch:I" with the property "branchStyle" (yes, decimal, no,
// example, other).

#include <QColor>
#include <QWidget>

#include "services/learning/lesson_text.h"

class QLabel;

struct LessonTextStyle {
  QColor text;            // ordinary text
  bool spacious = false;  // body 14 px and code 12 px instead of 13 and 11
  bool dark = false;

  int bodySize() const { return spacious ? 14 : 13; }
  int codeSize() const { return spacious ? 12 : 11; }
};

class LessonTextView : public QWidget {
  Q_OBJECT
 public:
  LessonTextView(const QString& text, const LessonTextStyle& style, QWidget* parent = nullptr);

  // The kinds of the block views, in order.
  QList<LessonBlock::Kind> blockKinds() const { return kinds_; }

  // Rich text of inline runs: plain text, bold (700) and code chips; every
  // run escaped. `baseWeight` is the weight of plain runs.
  static QString runsHtml(const InlineRuns& runs, const LessonTextStyle& style, int baseWeight = 400);
  // A label showing rich text built from runsHtml, with the body's line height.
  static QLabel* formattedLabel(const QString& html, const LessonTextStyle& style, QWidget* parent);
  // The code box: verbatim, selectable monospace in green on navy (dark) or
  // light grey; long lines scroll sideways inside the box.
  static QWidget* codeBox(const QString& code, int pixelSize, bool dark, QWidget* parent);
  static QString kindName(LessonBlock::Kind kind);

 private:
  QWidget* build(const LessonBlock& block);
  QWidget* paragraph(const LessonBlock& block);
  QWidget* callout(const LessonBlock& block);
  QWidget* table(const LessonBlock& block);
  QWidget* flow(const LessonBlock& block);

  LessonTextStyle style_;
  QList<LessonBlock::Kind> kinds_;
};
