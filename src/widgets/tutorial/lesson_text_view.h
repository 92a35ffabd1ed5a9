#pragma once
// A lesson's explanation drawn from its block model (services/learning/
// lesson_text.h): paragraphs as rich text, fenced code in the code box,
// callouts, tables and flow cards. Every text from the lesson is escaped
// before it becomes rich text, so a lesson can never inject markup.
//
// The views paint their grounds and texts themselves instead of carrying a
// style sheet each: a long lesson has hundreds of them, and polishing and
// laying out styled rich-text labels was most of the panel's first frame.
//
// Object names, for tests and tools: each block is "lessonBlock:KIND"
// (gap, code, flow, table, callout, paragraph); a callout's title
// "calloutTitle"; table cells "tableHeader:C" and "tableCell:R:C"; the mark
// of a last-column true/false "cellMark:yes" / "cellMark:no"; flow branches
// "flowBranch:I" with the property "branchStyle" (yes, decimal, no,
// example, other).

#include <QColor>
#include <QLabel>
#include <QTextDocument>
#include <QWidget>

#include "services/learning/lesson_text.h"

struct LessonTextStyle {
  QColor text;            // ordinary text
  bool spacious = false;  // body 14 px and code 12 px instead of 13 and 11
  bool dark = false;

  int bodySize() const { return spacious ? 14 : 13; }
  int codeSize() const { return spacious ? 12 : 11; }
};

// A rounded ground: fill, a 1 px border, a left accent strip. `topOnly`
// rounds the top corners only (a card's header band). The strip or border is
// part of the contents margins, so a layout inside starts after it.
class LessonBox : public QWidget {
  Q_OBJECT

 public:
  struct Look {
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    QColor accent = Qt::transparent;
    int accentWidth = 0;
    qreal radius = 6;
    bool topOnly = false;
  };
  explicit LessonBox(const Look& look, QWidget* parent = nullptr);
  const Look& look() const { return look_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Look look_;
};

// A plain label that remembers its height per width: a word-wrapped label
// lays its text out again for every width a layout asks about.
class LessonLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LessonLabel(const QString& text, QWidget* parent = nullptr);
  int heightForWidth(int width) const override;
  // Remembered; word-wrapped, a width up to 60 characters and one line (a
  // layout asks for the real height at the real width).
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  void checkText() const;

  QSize computeSizeHint() const;
  bool measuresSelectablePlainText() const;
  QSize selectableTextSize(int width) const;

  mutable QString measuredText_;
  mutable QFont measuredFont_;
  mutable QList<QPair<int, int>> heights_;
  mutable QSize sizeHint_, minimumSizeHint_;
  mutable QMargins hintMargins_;
  mutable bool hintWrap_ = false;
};

// A label on a rounded ground of its own (number and score chips).
class LessonChipLabel : public LessonLabel {
  Q_OBJECT

 public:
  LessonChipLabel(const QString& text, const QColor& color, const QColor& ground, qreal radius, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QColor ground_;
  qreal radius_;
};

// Word-wrapped rich text painted from one text document, its height per
// width remembered (layouts ask for it many times while settling).
class LessonRichText : public QWidget {
  Q_OBJECT

 public:
  LessonRichText(const QString& html, const QFont& font, const QColor& color, QWidget* parent = nullptr);
  void setColor(const QColor& color);
  QColor color() const { return color_; }
  QString plainText() const { return doc_.toPlainText(); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void changeEvent(QEvent* e) override;

 private:
  int textWidth(int width) const;

  // Lays the document out at a text width unless it already is.
  void layOut(int textWidth) const;

  mutable QTextDocument doc_;
  QColor color_;
  mutable int laidOutWidth_ = -2;  // -1: unwrapped
  mutable int naturalWidth_ = -1;
  mutable int naturalHeight_ = 0;
  // Heights of the last few text widths asked for: layouts ask for the same
  // two or three widths again and again while they settle.
  mutable QList<QPair<int, int>> heights_;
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
  // Rich text built from runsHtml, with the body's size and line height.
  static LessonRichText* formattedText(const QString& html, const LessonTextStyle& style, QWidget* parent);
  // A plain-text label in a colour and font, on no ground of its own.
  static QLabel* plainLabel(const QString& text, const QColor& color, const QFont& font, QWidget* parent);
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
