#pragma once
// A row of the workspace's side lists that a click or Enter/Space taps; it
// repaints as the pointer and the focus come and go (its paintEvent shows
// them).

#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QWidget>
#include <functional>

class TapTarget : public QWidget {
 public:
  // `deferred`: the tap runs after the current event, for rows whose tap
  // rebuilds the list that holds them (a widget must not be deleted inside
  // its own event).
  TapTarget(std::function<void()> onTap, bool deferred, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)), deferred_(deferred) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
  }

 protected:
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }
  void focusInEvent(QFocusEvent*) override { update(); }
  void focusOutEvent(QFocusEvent*) override { update(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) tap();
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
      tap();
      return;
    }
    QWidget::keyPressEvent(e);
  }

 private:
  void tap() {
    if (deferred_) QMetaObject::invokeMethod(this, onTap_, Qt::QueuedConnection);
    else onTap_();
  }

  std::function<void()> onTap_;
  bool deferred_;
};
