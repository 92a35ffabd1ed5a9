#pragma once
// The title bar of a screen: an optional back button and the title, styled by
// the theme (primary in light, surface in dark).

#include <QWidget>

class QLabel;
class QToolButton;

class AppBar : public QWidget {
  Q_OBJECT
 public:
  explicit AppBar(QWidget* parent = nullptr);
  // The title is cut with an ellipsis when the bar is too narrow for it.
  void setTitle(const QString& title);
  // A small icon before the title.
  void setLeadingIcon(const QPixmap& icon);
  QString title() const;
  // A button or other widget at the bar's right end (added left to right).
  void addTrailing(QWidget* widget);
  // Shows the back button; clicking it emits backRequested().
  void setBackVisible(bool visible);
  QToolButton* backButton() const { return back_; }

 Q_SIGNALS:
  void backRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elideTitle();

  QString fullTitle_;
  QLabel* leading_ = nullptr;
  QLabel* title_;
  QToolButton* back_;
};
