#pragma once
// ChallengeListPage ("Tantangan Flowchart"): the challenge list as a page of
// its own, with the how-to-play card and the team card, for the phone
// editor. Choosing an open challenge closes the page and hands the challenge
// to its opener, which starts it; leaving by the back button, Escape or
// Alt+Left hands over nothing.

#include <QWidget>
#include <functional>
#include <optional>

#include "services/challenges/flowchart_challenge.h"

class AppBar;
class AppScope;
class ChallengeListBody;

class ChallengeListPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMaxBodyWidth = 720;
  using Result = std::function<void(const std::optional<FlowchartChallenge>&)>;
  // `trailing`: the widget at the list's end (none: the team card); the page takes it.
  ChallengeListPage(AppScope& scope, Result onClosed, QWidget* trailing = nullptr, QWidget* parent = nullptr);
  ~ChallengeListPage() override;

  ChallengeListBody* body() const { return body_; }
  AppBar* appBar() const { return bar_; }
  // Closes the page with this result (none: left without a choice).
  void finish(const std::optional<FlowchartChallenge>& result);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void applyTheme();

  AppScope& scope_;
  Result onClosed_;
  AppBar* bar_ = nullptr;
  ChallengeListBody* body_ = nullptr;
  bool delivered_ = false;
};
