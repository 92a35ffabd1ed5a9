#pragma once
// TimKamuCard ("Tim Kamu"): the learner's team — its name, join code and
// members, and "⏳ Menunggu sinkron…" while team requests wait for the
// network — or, without a team, "Buat Tim" and "Gabung Tim", each asking
// for a name or a join code in a small dialog. It shows a TimKamuCardState;
// the challenge list ends with it, the teacher panel lists it among its
// cards. Messages show at the bottom of the window for 3 seconds.
//
// Team and member names are plain text. The buttons take Tab and answer
// Enter and Space; in the dialogs Enter confirms and Escape cancels.

#include <QFrame>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TeamAccess;
class TimKamuCardState;

class TimKamuCard : public QFrame {
  Q_OBJECT
 public:
  explicit TimKamuCard(TeamAccess& team, QWidget* parent = nullptr);

  void setDark(bool dark);
  TimKamuCardState& state() const { return *state_; }
  QPushButton* createButton() const { return create_; }
  QPushButton* joinButton() const { return join_; }
  // Every text shown, top to bottom (tests and the screenshot tool).
  QStringList shownTexts() const;
  // The two dialogs ("Buat Tim", "Gabung Tim"); confirming runs the request.
  QDialog* openCreateDialog();
  QDialog* openJoinDialog();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void applyColours();
  QDialog* openDialog(bool create);

  TimKamuCardState* state_ = nullptr;
  bool dark_ = true;
  bool started_ = false;
  QLabel* icon_ = nullptr;
  QLabel* title_ = nullptr;
  QWidget* none_ = nullptr;
  QLabel* intro_ = nullptr;
  QPushButton* create_ = nullptr;
  QPushButton* join_ = nullptr;
  QWidget* teamBox_ = nullptr;
  QLabel* teamName_ = nullptr;
  QLabel* code_ = nullptr;
  QVBoxLayout* memberRows_ = nullptr;
  QLabel* waiting_ = nullptr;
};
