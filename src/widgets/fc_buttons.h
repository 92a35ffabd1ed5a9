#pragma once
// The three small buttons the workbench panels share. They only apply the
// colours of FcTheme to their states; the owners rebuild them (setDark) when
// the theme changes. Icons are drawn with the painter (FcIcon), so they look
// the same without an icon theme.

#include <QAbstractButton>
#include <QColor>
#include <functional>
#include <optional>

enum class FcIcon { none, plus, minus, fitScreen, more, tips, trophy, addCircle, code, terminal, output, palette,
                    play, tune };

// Draws the icon centred in `box` in `color`.
void paintFcIcon(QPainter& p, FcIcon icon, const QRectF& box, const QColor& color);

// Icon with an optional label; enabled exactly when it has an action; the
// accent at 20 % behind it while active.
class ToolbarBtn : public QAbstractButton {
  Q_OBJECT
 public:
  ToolbarBtn(FcIcon icon, const QString& tooltip, QWidget* parent = nullptr);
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
  FcIcon icon_;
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
  TabBtn(FcIcon icon, const QString& label, QWidget* parent = nullptr);
  void setSelected(bool on);
  bool isSelected() const { return selected_; }
  void setDark(bool dark);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  FcIcon icon_;
  bool selected_ = false;
  bool dark_ = true;
};

// A 32 x 32 icon button without a background (zoom bar, font size).
class ZoomBtn : public QAbstractButton {
  Q_OBJECT
 public:
  ZoomBtn(FcIcon icon, QWidget* parent = nullptr);
  void setDark(bool dark);
  QSize sizeHint() const override { return {32, 32}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  FcIcon icon_;
  bool dark_ = true;
};
