#pragma once
// Text cut to a number of lines with an ellipsis at the end of the last one,
// as titles of cards and dialogs show it.

#include <QFont>
#include <QString>
#include <QWidget>

// The lines of `text` wrapped at `width` in `font`, at most `maxLines`, the
// last one ending in "…" when text was left out.
QStringList elidedLines(const QString& text, const QFont& font, qreal width, int maxLines);

// A label that wraps its plain text to at most maxLines lines.
class ElidedLabel : public QWidget {
 public:
  ElidedLabel(int maxLines, QWidget* parent = nullptr);
  void setText(const QString& text);
  QString text() const { return text_; }
  void setColor(const QColor& color);
  QString shownText() const;  // the lines as drawn, joined by "\n"

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  QColor color_;
  int maxLines_;
};
