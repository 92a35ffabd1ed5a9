#pragma once
// The small widgets of the workbench frame: the drag bars between panels, the
// status line, the canvas minimap and zoom bar, and the canvas's floating
// labels. Each only draws controller state and forwards input.

#include <QFrame>
#include <QWidget>
#include <functional>

#include "widgets/fc_buttons.h"

class QLabel;
class WorkbenchController;

// A 5 px grab strip with a 1 px line and a grip in its middle (in the accent
// colour under the pointer); reports drag movements along its axis.
class PanelDivider : public QWidget {
  Q_OBJECT
 public:
  // Qt::Vertical: a vertical bar between side-by-side panels (horizontal moves).
  PanelDivider(Qt::Orientation orientation, QWidget* parent = nullptr);
  void setDark(bool dark);

 Q_SIGNALS:
  void dragged(double delta);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  Qt::Orientation orientation_;
  bool dark_ = true;
  bool dragging_ = false;
  QPointF last_;
};

// The 24 px status line: zoom, grid, snap, the pointer, and the version.
class StatusLine : public QWidget {
  Q_OBJECT
 public:
  explicit StatusLine(WorkbenchController& controller, QWidget* parent = nullptr);
  void setDark(bool dark);
  QString text() const;  // the items joined, for tests

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  WorkbenchController& c_;
  bool dark_ = true;
};

// The 160 x 120 overview in the canvas's top right corner.
class CanvasMinimap : public QWidget {
  Q_OBJECT
 public:
  explicit CanvasMinimap(WorkbenchController& controller, QWidget* parent = nullptr);
  void setDark(bool dark);
  // Shown only while the chart has nodes and the canvas has room for it.
  void refresh();
  // A canvas too small for the chart and the minimap (a small window) hides it,
  // so it never lies over the chart's first nodes.
  void setRoom(bool room);
  static constexpr int kRoomWidth = 640, kRoomHeight = 360;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  WorkbenchController& c_;
  bool dark_ = true;
  bool room_ = true;
};

// Zoom in, zoom out and fit, in one chip.
class ZoomBar : public QFrame {
  Q_OBJECT
 public:
  explicit ZoomBar(WorkbenchController& controller, QWidget* parent = nullptr);
  void setDark(bool dark);
  ZoomBtn* zoomInButton() const { return in_; }
  ZoomBtn* zoomOutButton() const { return out_; }
  ZoomBtn* fitButton() const { return fit_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ZoomBtn* in_;
  ZoomBtn* out_;
  ZoomBtn* fit_;
  bool dark_ = true;
};

// A rounded chip with an optional icon and text (the canvas's floating labels).
class CanvasChip : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Style { chrome, accent };
  CanvasChip(Icon icon, Style style, QWidget* parent = nullptr);
  void setDark(bool dark);
  void setBold(bool bold);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Icon icon_;
  Style style_;
  bool dark_ = true;
  bool bold_ = false;
};

// The frame over the canvas while a palette item is dragged over it.
class DropHoverOverlay : public QWidget {
  Q_OBJECT
 public:
  explicit DropHoverOverlay(QWidget* parent = nullptr);
  void setDark(bool dark);
  static QString message() { return QStringLiteral("Lepaskan untuk menambahkan node"); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  bool dark_ = true;
};

// A panel frame of the page that later parts fill: a header strip and a body.
class WorkbenchPanel : public QFrame {
  Q_OBJECT
 public:
  enum class Edge { left, right, top };
  WorkbenchPanel(Edge border, QWidget* parent = nullptr);
  QWidget* header() const { return header_; }
  QWidget* body() const { return body_; }
  void setDark(bool dark);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Edge border_;
  QWidget* header_;
  QWidget* body_;
  bool dark_ = true;
};
