#pragma once
// ProgressPage ("Progress Belajar"): the learner's way through the learning
// modules — the overall completion, three figures, one row per module and
// the history of module quiz results. From 900 px wide a fixed sidebar with
// the ring and the figures sits beside the content column; narrower, one
// scrolling view under a coloured header. It keeps nothing: every change of
// the progress tracker or the module marks rebuilds it. Texts are Indonesian
// in both interface languages.
//
// Keys: Escape or Alt+Left close the page; Tab reaches the back button; the
// arrows and Page Up/Down scroll.

#include <QPointer>
#include <QWidget>

class AppScope;
class QScrollArea;

class ProgressPage : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressPage(AppScope& scope, QWidget* parent = nullptr);

  static constexpr int kWideFrom = 900;
  bool isDesktopLayout() const { return desktop_; }
  // Builds the page anew from the tracker and the module marks.
  void rebuild();
  void close();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildSections(QWidget* parent);
  QWidget* buildSidebar(QWidget* parent);
  QWidget* buildHeader(QWidget* parent);

  AppScope& scope_;
  bool desktop_ = false;
  bool built_ = false;
  QPointer<QWidget> body_;
  QPointer<QScrollArea> scroll_;
};
