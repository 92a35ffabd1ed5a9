#pragma once
// The small views of the phone flowchart screen: its round icon buttons, the
// floating chips over the canvas, the delay knob, the footer, the live
// variables card, the debug overlays and the toast. Each only draws what the
// screen state says and reports presses; FlowchartPage wires them.

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointF>
#include <optional>

#include "painters/icons.h"
#include "services/execution/value.h"

class QLabel;
class QHBoxLayout;
class QScrollArea;
class QScrollBar;
class QVBoxLayout;

// A round icon button (app bar, footer): a focus ring when it has the
// keyboard, Enter and Space press it, an optional count badge or dot.
class MobileIconButton : public QAbstractButton {
  Q_OBJECT
 public:
  MobileIconButton(Icon icon, const QString& tooltip, QWidget* parent = nullptr);
  void setIcon(Icon icon);
  Icon icon() const { return icon_; }
  void setColor(const QColor& color);
  // A tinted round background (a switch that is on).
  void setHighlighted(bool on);
  void setBadge(int count);    // a red badge above 0
  void setDot(bool on);        // a small red dot (out of sync)
  void setDiameter(int d);
  // A raised round button filled with this colour (the floating Stop).
  void setFill(const QColor& fill);
  QSize sizeHint() const override { return {diameter_, diameter_}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  Icon icon_;
  QColor color_ = Qt::white;
  bool highlighted_ = false;
  int badge_ = 0;
  bool dot_ = false;
  int diameter_ = 40;
  QColor fill_;
};

// "Editor" and "Pro" over the canvas: an icon and a label on a raised pill.
class MobileChip : public QAbstractButton {
  Q_OBJECT
 public:
  MobileChip(Icon icon, const QString& label, const QColor& accent, QWidget* parent = nullptr);
  void setDark(bool dark);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  Icon icon_;
  QColor accent_;
  bool dark_ = false;
};

// The running challenge's strip above the canvas: "🎯", one line of text
// cut with an ellipsis, an expand mark; a tap (or Enter) opens the panel.
class MobileChallengeStrip : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int kHeight = 40;
  explicit MobileChallengeStrip(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  // The text as drawn (cut to the strip's width).
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QRectF textBox() const;
};

// The step-delay knob: the delay in ms inside a ring filled to delay / 3000,
// green when empty and red when full. A vertical drag reports its movement,
// a tap and a double tap (or Enter) report themselves.
class DelayKnob : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSize = 75;
  explicit DelayKnob(QWidget* parent = nullptr);
  void setDelay(int ms);
  int delay() const { return delay_; }
  QSize sizeHint() const override { return {kSize, kSize}; }

 Q_SIGNALS:
  void dragged(double dy);
  void tapped();
  void doubleTapped();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  int delay_ = 1000;
  std::optional<QPointF> pressAt_;
  double lastY_ = 0;
  bool moved_ = false;
};

// The footer over the canvas: the name, the node count and area, the hint,
// and a row of buttons that scrolls sideways under a fade and a chevron.
class MobileFooter : public QFrame {
  Q_OBJECT
 public:
  explicit MobileFooter(QWidget* parent = nullptr);
  void setInfo(const QString& name, const QString& count, const QString& area, const QString& hint);
  void setInfoWidth(int width);
  void setDark(bool dark);
  bool isDark() const { return dark_; }
  QHBoxLayout* buttonRow() const { return buttons_; }
  QWidget* infoColumn() const { return info_; }
  QLabel* countLabel() const { return count_; }
  QLabel* areaLabel() const { return area_; }
  QLabel* hintLabel() const { return hint_; }
  QLabel* nameLabel() const { return name_; }
  // The sideways scrolling of the button row.
  QScrollBar* rowScrollBar() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* info_;
  QLabel *name_, *count_, *area_, *hint_;
  QString fullName_;
  QScrollArea* scroll_;
  QHBoxLayout* buttons_;
  QWidget* fade_;
  bool dark_ = false;
};

// The run's variables: a dark card with a header ("Variabel" and the
// current node's id) and one row per variable, its value coloured by type.
class LiveVarsPanel : public QFrame {
  Q_OBJECT
 public:
  explicit LiveVarsPanel(QWidget* parent = nullptr);
  void setVariables(const VariableMap& vars, std::optional<qint64> currentNodeId);
  static QColor valueColor(const Value& v);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  VariableMap vars_;
  std::optional<qint64> current_;
  int scroll_ = 0;
  void wheelEvent(QWheelEvent* e) override;
};

// The toast: a dark rounded box with a light teal border at the top centre;
// touches pass through it.
class MobileToast : public QWidget {
  Q_OBJECT
 public:
  explicit MobileToast(QWidget* parent = nullptr);
  void setText(const QString& text);
  QString text() const { return text_; }
  // Places itself `top` below the parent's top, centred, at most 520 wide.
  void placeIn(const QSize& area, int top);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
};
