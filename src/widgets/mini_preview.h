#pragma once
// A 72 x 56 schematic thumbnail of a built-in example chart, picked from
// keywords in the example's name; shown on example cards that have no
// rendered picture yet.

#include <QSizeF>
#include <QWidget>

class QPainter;

// Which drawing a name gets.
enum class MiniFlowKind { sequence, decision, processDecisionProcess };

class MiniFlowPainter {
 public:
  explicit MiniFlowPainter(const QString& name) : name_(name.toLower()) {}
  MiniFlowKind kind() const;
  void paint(QPainter& p, QSizeF size) const;
  bool shouldRepaint(const MiniFlowPainter& old) const { return old.name_ != name_; }

 private:
  QString name_;
};

class MiniPreview : public QWidget {
  Q_OBJECT
 public:
  explicit MiniPreview(const QString& name, QWidget* parent = nullptr);
  void setName(const QString& name);
  QSize sizeHint() const override { return QSize(72, 56); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  MiniFlowPainter painter_;
};
