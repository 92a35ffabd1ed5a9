#pragma once
// A small strip under a console naming the colours present in it: one chip
// (dot + label) per line kind that occurs, error first, wrapping onto further
// rows when narrow. With only plain lines it shows nothing and takes no room.

#include <QList>
#include <QWidget>

#include "services/runners/console_style.h"

class ConsoleColorLegend : public QWidget {
  Q_OBJECT
 public:
  explicit ConsoleColorLegend(QWidget* parent = nullptr);

  void setText(const QString& text);
  void setDark(bool dark);
  void setFontSize(qreal pointSize);  // consoles pass 10.5

  const QList<ConsoleKind>& chips() const { return chips_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Placed {
    ConsoleKind kind;
    QRect rect;  // dot and label
  };
  QList<Placed> layoutChips(int width) const;
  QFont labelFont() const;
  int chipWidth(ConsoleKind kind) const;

  QList<ConsoleKind> chips_;
  bool dark_ = true;
  qreal fontSize_ = 10.5;
};
