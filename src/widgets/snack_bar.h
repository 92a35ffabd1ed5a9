#pragma once
// The short message of a screen: a bar at the bottom of a host widget that
// goes away by itself (or, when persistent, when the user closes it or takes
// its action). One per window: a new message replaces the one shown there,
// whichever part of the window showed it.

#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <functional>

class QLabel;
class QPushButton;

struct SnackOptions {
  int durationMs = 2000;
  int bottomMargin = 16;  // distance from the host's bottom edge
  QString actionText;     // empty: no action button
  std::function<void()> action;
  bool persistent = false;  // stays until closed or its action is taken
  QPixmap icon;             // before the text when set
  bool oneLine = false;     // the text on one line, cut with an ellipsis
};

class SnackBar : public QFrame {
  Q_OBJECT
 public:
  // Shows text on host, replacing the bar shown there before. Returns
  // nullptr (and shows nothing) when host is null — a page that has closed.
  static SnackBar* showOn(QWidget* host, const QString& text, const SnackOptions& options = {});
  // The bar currently shown on host, or nullptr.
  static SnackBar* current(const QWidget* host);

  QString text() const;
  QString actionText() const;
  bool isPersistent() const { return options_.persistent; }
  QPushButton* actionButton() const { return actionButton_; }
  QPushButton* closeButton() const { return closeButton_; }

  // Hides and deletes the bar.
  void dismiss();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  SnackBar(QWidget* host, const QString& text, const SnackOptions& options);
  void place();
  void applyColours();

  QPointer<QWidget> host_;
  SnackOptions options_;
  QString fullText_;
  QLabel* label_ = nullptr;
  QPushButton* actionButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QTimer timer_;
};
