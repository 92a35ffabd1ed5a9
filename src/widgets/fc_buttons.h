#pragma once
// The three small buttons the workbench panels share. They only apply the
// colours of FcTheme to their states; the owners rebuild them (setDark) when
// the theme changes. Their icons come from the painters' icon table.

#include <QAbstractButton>
#include <QPushButton>
#include <QColor>
#include <functional>
#include <optional>

#include "painters/icons.h"

// Icon with an optional label; enabled exactly when it has an action; the
// accent at 20 % behind it while active.
class ToolbarBtn : public QAbstractButton {
  Q_OBJECT
 public:
  ToolbarBtn(Icon icon, const QString& tooltip, QWidget* parent = nullptr);
  void setLabel(const QString& label);
  void setAction(std::function<void()> action);
  void setActive(bool on);
  void setColor(std::optional<QColor> color);
  void setDark(bool dark);
  bool isActive() const { return active_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Icon icon_;
  QString label_;
  std::function<void()> action_;
  bool active_ = false;
  std::optional<QColor> color_;
  bool dark_ = true;
};

// A tab of the bottom and simulation panels.
class TabBtn : public QAbstractButton {
  Q_OBJECT
 public:
  TabBtn(Icon icon, const QString& label, QWidget* parent = nullptr);
  void setSelected(bool on);
  bool isSelected() const { return selected_; }
  void setDark(bool dark);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Icon icon_;
  bool selected_ = false;
  bool dark_ = true;
};

// A 32 x 32 icon button without a background (zoom bar, font size).
class ZoomBtn : public QAbstractButton {
  Q_OBJECT
 public:
  ZoomBtn(Icon icon, QWidget* parent = nullptr);
  void setDark(bool dark);
  QSize sizeHint() const override { return {32, 32}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Icon icon_;
  bool dark_ = true;
};

// A push button that Enter presses as well as Space (outside a dialog a
// QPushButton takes only Space); the challenge panel and cards use it.
class EnterPushButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};
