#pragma once
// TeamMissionSection: the team mission of a running team challenge inside
// the challenge panel — "🤝 Misi Tim" with the target, the three phase chips,
// the members' progress, the hand-in button, the call to help, the open help
// requests with "Bantu ✓" and "Minta Bantuan Tim", which asks for the kind of
// help in a small dialog. It shows a TeamMissionModel made for the one
// challenge; the panel makes a new section for each challenge.
//
// Names from the server are plain text. Buttons take Tab and answer Enter
// and Space; the dialog's kinds are reached by Tab or the arrows, Enter
// chooses, Escape closes.

#include <QFrame>
#include <QList>

class ChallengeSessionController;
class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TeamAccess;
class TeamMissionModel;

class TeamMissionSection : public QFrame {
  Q_OBJECT
 public:
  TeamMissionSection(TeamAccess& team, ChallengeSessionController& session, QWidget* parent = nullptr);

  void setDark(bool dark);
  TeamMissionModel& model() const { return *model_; }
  QPushButton* handInButton() const { return handIn_; }
  QPushButton* askButton() const { return ask_; }
  QList<QPushButton*> helpButtons() const;
  // Every text shown, top to bottom (tests and the screenshot tool).
  QStringList shownTexts() const;
  // Opens the dialog of help kinds; the chosen kind is asked for.
  QDialog* openAskDialog();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void rebuildHelpRows();
  void applyColours();

  TeamMissionModel* model_ = nullptr;
  bool dark_ = true;
  bool started_ = false;
  QLabel* icon_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* target_ = nullptr;
  QList<QLabel*> chips_;
  QLabel* loading_ = nullptr;
  QVBoxLayout* memberRows_ = nullptr;
  QPushButton* handIn_ = nullptr;
  QLabel* banner_ = nullptr;
  QVBoxLayout* helpRows_ = nullptr;
  QPushButton* ask_ = nullptr;
  QStringList shownMembers_;
  QString shownHelp_;  // the help rows as last built, to rebuild only on change
};
