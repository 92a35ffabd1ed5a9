#pragma once
// ChallengePanel: the running challenge of a ChallengeSessionController —
// its header with level, points and done chips, the task, "Cek Jawaban" and
// "Bantuan", "Keluar Tantangan", the hints shown so far, the last check's
// results and, after a passing check, the success box; a team challenge adds
// its team mission below. Without a challenge: a flag and "Pilih tantangan
// dari daftar untuk mulai.". The panel follows the controller's changed().
//
// Texts from the challenge (it may come from the classroom server) are
// shown as plain text. The buttons take Tab and answer Enter and Space.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "services/gamification/gamification_state.h"
#include "widgets/team_mission_section.h"

class ChallengeSessionController;
class FlowchartModel;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ChallengePanelBox;
class SpinnerWidget;


class ChallengePanel : public QWidget {
  Q_OBJECT
 public:
  using BadgesCallback = std::function<void(const QList<GamificationBadge>&)>;
  // A team challenge's section, made when such a challenge is shown and
  // dropped when it is not; none: no section.
  using TeamSectionFactory = std::function<TeamMissionSection*(ChallengeSessionController& controller, QWidget* parent)>;

  ChallengePanel(ChallengeSessionController& controller, FlowchartModel& model, BadgesCallback onBadges,
                 std::function<void()> onExit, QWidget* parent = nullptr);

  void setDark(bool dark);
  bool isDark() const { return dark_; }
  void setTeamSectionFactory(TeamSectionFactory factory);

  QPushButton* checkButton() const { return check_; }
  QPushButton* hintButton() const { return hint_; }
  QPushButton* exitButton() const { return exit_; }
  TeamMissionSection* teamSection() const { return team_; }
  // Every text shown, top to bottom (for tests and the screenshot tool).
  QStringList shownTexts() const;

  // Chip colours by level: "sedang" orange, "sulit" red, any other green.
  static QColor levelColour(const QString& level);
  // The heading of a result box: "✅ Semua 3 test case lulus!" or "❌ 1/3 test case lulus".
  static QString resultHeading(bool passed, int passedCount, int total);

 private:
  void build();
  void refresh();
  void refreshHints();
  void refreshResults();
  void applyColours();
  void pressCheck();

  ChallengeSessionController& controller_;
  FlowchartModel& model_;
  BadgesCallback onBadges_;
  std::function<void()> onExit_;
  TeamSectionFactory teamFactory_;
  bool dark_ = true;

  QStackedWidget* stack_ = nullptr;
  QWidget* empty_ = nullptr;
  QLabel* emptyIcon_ = nullptr;
  QLabel* emptyText_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* body_ = nullptr;
  QLabel* emoji_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* phase_ = nullptr;
  QLabel* levelChip_ = nullptr;
  QLabel* pointsChip_ = nullptr;
  QLabel* doneChip_ = nullptr;
  ChallengePanelBox* task_ = nullptr;
  QLabel* taskTitle_ = nullptr;
  QLabel* instruction_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton* check_ = nullptr;
  SpinnerWidget* checkSpinner_ = nullptr;
  QPushButton* hint_ = nullptr;
  QPushButton* exit_ = nullptr;
  ChallengePanelBox* hints_ = nullptr;
  QVBoxLayout* hintRows_ = nullptr;
  ChallengePanelBox* results_ = nullptr;
  QVBoxLayout* resultRows_ = nullptr;
  ChallengePanelBox* success_ = nullptr;
  QLabel* successPoints_ = nullptr;
  QVBoxLayout* teamSlot_ = nullptr;
  QPointer<TeamMissionSection> team_;
  QString teamFor_;  // the challenge the team section was made for
  int shownHints_ = 0;
  bool wasChecking_ = false;
};
