/*
 * Declares a layout whose height follows from the width it is given, and a widget that holds such
 * a layout and passes added widgets on to it.
 */
#pragma once
// A row of widgets that wraps onto further rows when narrow (chips, button
// rows), and a widget holding one.

#include <QLayout>
#include <QList>
#include <QWidget>

class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent, int spacing = 8);
  ~FlowLayout() override;
  void addItem(QLayoutItem* item) override;
  int count() const override { return int(items_.size()); }
  // QList::value() gives a null pointer for an index out of range, which QLayout expects at the
  // end of its items.
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  // A dry run of the placement: it measures without moving an item.
  int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
  void setGeometry(const QRect& rect) override;
  // The hint covers the widest and the tallest item, not a whole row.
  QSize sizeHint() const override { return minimumSize(); }
  QSize minimumSize() const override;

 private:
  int arrange(const QRect& rect, bool apply) const;
  QList<QLayoutItem*> items_;
  int gap_;
};

class FlowRow : public QWidget {
 public:
  FlowRow(QWidget* parent, int spacing);
  void addWidget(QWidget* w) { flow_->addWidget(w); }

 private:
  FlowLayout* flow_;
};
