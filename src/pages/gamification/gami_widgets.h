#pragma once
// Small painted pieces the points and progress pages share: a ring filled to
// a fraction with one or two lines in its centre, a flat bar, and a rounded
// card whose colours are set from outside.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>
#include <QWidget>

class ProgressRingWidget : public QWidget {
 public:
  ProgressRingWidget(int diameter, int stroke, QWidget* parent = nullptr);
  void setFraction(double fraction);
  void setColors(const QColor& fill, const QColor& track);
  // `top` small above the large `main`, or `main` above the small `bottom`.
  void setTexts(const QString& main, const QString& top = {}, const QString& bottom = {});
  void setTextColor(const QColor& c);
  void setMainFont(const QFont& f) { mainFont_ = f; update(); }
  double fraction() const { return fraction_; }
  QColor fillColor() const { return fill_; }
  QString mainText() const { return main_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int stroke_;
  double fraction_ = 0;
  QColor fill_, track_, text_ = Qt::white;
  QString main_, top_, bottom_;
  QFont mainFont_;
};

class LinearBarWidget : public QWidget {
 public:
  LinearBarWidget(int height, QWidget* parent = nullptr);
  void setFraction(double fraction);
  void setColors(const QColor& fill, const QColor& track);
  double fraction() const { return fraction_; }
  QColor fillColor() const { return fill_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  double fraction_ = 0;
  QColor fill_, track_;
};

// A rounded card: background, optional border, radius.
class RoundCard : public QFrame {
 public:
  explicit RoundCard(QWidget* parent = nullptr, int radius = 16);
  void setColors(const QColor& background, const QColor& border = QColor());
  // A gradient from top left to bottom right in place of the background.
  void setGradient(const QColor& from, const QColor& to);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int radius_;
  QColor bg_, border_, to_;
};
