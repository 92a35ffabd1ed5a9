#pragma once
// GamificationPage ("Gamifikasi"): the learner's "Poin Jago" — level ring and
// points, streak and class rank, the sync status, the 15 badges and the class
// board "Papan Jago" by category. Opening it sends the waiting events,
// reloads the board and celebrates the badges earned since the last visit.
// From 992 px the body is centred and at most 920 wide with four badge
// columns, narrower it takes the full width with three. Texts are Indonesian
// in both interface languages.
//
// Keys: F5 refreshes, Escape or Alt+Left close, Tab reaches the refresh
// button and the category chips (Enter or Space chooses), the arrows scroll.

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "services/gamification/gamification_state.h"

class AppBar;
class AppScope;
class GamificationPageController;
class QScrollArea;
class QToolButton;
class SpinnerWidget;

class GamificationPage : public QWidget {
  Q_OBJECT
 public:
  explicit GamificationPage(AppScope& scope, QWidget* parent = nullptr);

  static constexpr int kWideFrom = 992;
  GamificationPageController& controller() const { return *controller_; }
  int badgeColumns() const { return wide_ ? 4 : 3; }
  void close();

  // Shows the badges earned since the last visit; installed by the badge
  // celebration. Without one the badges stay waiting for a later visit.
  using Celebrate = std::function<void(QWidget* page, const QList<GamificationBadge>& badges)>;
  static void setCelebrationHandler(Celebrate handler);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  void scheduleRebuild();
  void refreshAction();
  void showCelebrations();
  QWidget* buildBody(QWidget* parent);

  AppScope& scope_;
  GamificationPageController* controller_;
  AppBar* bar_;
  QToolButton* refresh_;
  SpinnerWidget* spinner_;
  QPointer<QScrollArea> scroll_;
  bool wide_ = true;
  bool celebrated_ = false;
  QTimer rebuildTimer_;
};
