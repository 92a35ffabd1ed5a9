#pragma once
// "Mode Guru": the teacher card of the panel. Without a login it shows the
// login form (username, password hidden behind "•", Enter logs in); with one
// the teacher's name and school, "Keluar", a summary and the alerts: phases
// opened without submissions and questions that are blocked, taken by
// another teacher or carry feedback (8 of each at most).

#include <QFrame>

#include "pages/classroom/classroom_delegates.h"

class AppScope;
class QLabel;
class QLineEdit;
class QPushButton;
class TeacherPanelController;

namespace classroom_ui {

class TeacherLoginCard : public QFrame {
  Q_OBJECT
 public:
  TeacherLoginCard(AppScope& scope, TeacherPanelController& controller, QWidget* parent = nullptr);
  void refresh();

  QLineEdit* usernameField() const { return username_; }
  QLineEdit* passwordField() const { return password_; }
  QPushButton* loginButton() const { return login_; }
  QPushButton* logoutButton() const { return logout_; }
  QPushButton* reloadButton() const { return reload_; }
  QString errorText() const;
  QString summaryText() const;
  QString countPillText() const;
  int alertRows() const;
  int phaseAlertRows() const;
  bool showsLoginForm() const;

  void submit();

 private:
  AppScope& scope_;
  TeacherPanelController& controller_;
  Pill* countPill_;
  QWidget* form_;
  QWidget* view_;
  QLabel* intro_;
  QLineEdit* username_;
  QLineEdit* password_;
  QLabel* error_;
  QPushButton* login_;
  QLabel* who_;
  QLabel* sessionNote_;
  QPushButton* logout_;
  QLabel* summary_;
  QFrame* phaseBox_;
  ContentListView* phaseList_;
  PhaseAlertModel* phaseModel_;
  ContentListView* alertList_;
  AlertModel* alertModel_;
  QPushButton* reload_;
};

}  // namespace classroom_ui
