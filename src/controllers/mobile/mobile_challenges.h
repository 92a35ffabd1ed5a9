#pragma once
// MobileChallenges: flowchart challenges on the phone screen. The "Pro"
// sheet's "Tantangan" row opens the challenge list, or the running
// challenge's panel; a picked challenge starts on the open document, whose
// chart the session keeps aside (in the autosave file too, against a crash)
// while no autosave is written. "Keluar Tantangan" brings the chart back, and
// so does closing the screen during a challenge: the document outlives the
// screen, and the learner's own chart must not stay replaced by an attempt.
//
// Widget-free: the list page, the panel sheet and the badge message are
// hooks the screen fills.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "services/challenges/flowchart_challenge.h"
#include "services/gamification/gamification_state.h"

class ChallengeService;
class ChallengeSessionController;
class FlowchartModel;
class MobileScreenController;

struct MobileChallengeHooks {
  using Picked = std::function<void(const std::optional<FlowchartChallenge>&)>;
  // The challenge list page: `done` gets the pick, or none when left without one.
  std::function<void(Picked done)> pickChallenge;
  // The panel sheet over the screen; `closed` runs when it closes, whatever closed it.
  std::function<void(std::function<void()> closed)> openPanel;
  std::function<void()> closePanel;
  // Newly earned badges (never called with none).
  std::function<void(const QList<GamificationBadge>&)> showBadges;
};

class MobileChallenges : public QObject {
  Q_OBJECT
 public:
  MobileChallenges(MobileScreenController& screen, ChallengeService& catalogue, QObject* parent = nullptr);
  ~MobileChallenges() override;

  ChallengeSessionController& session() const { return *session_; }
  MobileChallengeHooks& hooks() { return hooks_; }
  bool isRunning() const;

  // "Tantangan": the panel while a challenge runs; else the list, and a
  // picked challenge starts and shows its panel. `done` runs when the panel
  // closes, or at once when nothing was picked.
  void openChallengeList(std::function<void()> done = {});
  // The running challenge's panel; nothing (and `done` at once) without one.
  void openChallengePanel(std::function<void()> done = {});
  // The panel's "Keluar Tantangan": the panel closes, the chart of before returns.
  void exitChallenge();
  // The panel's badge callback.
  void onBadges(const QList<GamificationBadge>& badges);
  // The strip above the canvas: "<emoji> <title> — <status>"; empty while no
  // challenge runs. The status is "Belum dicek" until a check answered, then
  // "<passed>/<tests> test lulus".
  QString stripText() const;
  // The screen closes: a running challenge is left, its chart returns.
  void close();

 Q_SIGNALS:
  // The running challenge or its check changed (the strip follows).
  void changed();

 private:
  void start(const FlowchartChallenge& challenge);
  // Brings the kept chart back and writes it as the autosave again (the kept
  // file went with the challenge).
  void leave();

  MobileScreenController& screen_;
  QPointer<FlowchartModel> model_;
  ChallengeSessionController* session_;
  MobileChallengeHooks hooks_;
  bool closed_ = false;
};
