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
  void setTitle(const QString& title);
  QString title() const;
  // Shows the back button; clicking it emits backRequested().
  void setBackVisible(bool visible);
  QToolButton* backButton() const { return back_; }

 Q_SIGNALS:
  void backRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* title_;
  QToolButton* back_;
};
