#pragma once
// A small turning ring: the spinner of panels and pages while something loads.

#include <QColor>
#include <QWidget>

class SpinnerWidget : public QWidget {
 public:
  explicit SpinnerWidget(int diameter, QWidget* parent = nullptr);
  void setColor(const QColor& c) { color_ = c; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void timerEvent(QTimerEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  QColor color_ = QColor(0, 121, 107);
  int angle_ = 0;
  int timer_ = 0;
};
