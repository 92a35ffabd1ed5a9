#pragma once
// The veil behind a narrow screen's drawer: it dims the screen, and a press
// outside the drawer's panel closes the drawer.
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <functional>

class DrawerVeil : public QWidget {
 public:
  DrawerVeil(QWidget* parent, std::function<void()> onVeil) : QWidget(parent), onVeil_(std::move(onVeil)) { hide(); }
  QWidget* panel = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 110));
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (panel && !panel->geometry().contains(e->position().toPoint())) onVeil_();
  }

 private:
  std::function<void()> onVeil_;
};
