#pragma once
// The IN / OUT pill of input/output nodes: compact in the top-right corner of
// a node view, full size beside the heading of the node property panels.

#include <QColor>
#include <QSizeF>
#include <QWidget>

class QPainter;

class IoModeBadge : public QWidget {
  Q_OBJECT
 public:
  // `mode` exactly "input" gives the IN badge; any other text the OUT badge.
  explicit IoModeBadge(const QString& mode = QStringLiteral("input"), bool compact = false,
                       QWidget* parent = nullptr);

  QString mode() const { return mode_; }
  bool compact() const { return compact_; }
  void setMode(const QString& mode);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // Shared with the node view, which draws the badge inside its own item.
  static bool isInput(const QString& mode) { return mode == QLatin1String("input"); }
  static QColor backgroundFor(const QString& mode);
  static QString textFor(const QString& mode);
  // Size of the pill itself (no shadow).
  static QSizeF badgeSize(const QString& mode, bool compact);
  // Paints the pill with its shadow, the pill's top-left at `topLeft`.
  static void paintBadge(QPainter& p, QPointF topLeft, const QString& mode, bool compact);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString mode_;
  bool compact_;
};
