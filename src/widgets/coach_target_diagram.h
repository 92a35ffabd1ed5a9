#pragma once
// FlowTargetDiagram: the chart the guided builder leads to, drawn in a box of
// 430 × 270 on the workbench's canvas colours with its grid, shrunk as a
// whole to fit a narrower width and never enlarged.

#include <QWidget>

class FlowTargetDiagram : public QWidget {
  Q_OBJECT
 public:
  explicit FlowTargetDiagram(QWidget* parent = nullptr);
  void setDark(bool dark);
  // min(1, width / 430).
  double scaleFor(int width) const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  bool dark_ = false;
};
