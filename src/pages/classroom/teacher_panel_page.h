#pragma once
// "Panel Guru": one scrolling page of cards about the class profile of this
// device, the class's notifications and the teacher's work, top to bottom:
// profile, class and server; the card of a tapped push message; the
// notifications; "Mode Guru" (login and alerts); for a logged-in teacher the
// management card; the student-team card; for a logged-in teacher the
// practice preview; and, when the panel was given tutorial phases, the
// progress report and its reset. The state is TeacherPanelController's.
//
// The team card comes from a feature of its own; until it installs a maker
// here its place stays empty. The practice preview is
// TeacherPracticePreviewCard, which follows the profile's class code.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "services/classroom/teacher_panel_controller.h"

class AppBar;
class AppScope;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace classroom_ui {
class BellButton;
class CollapsibleCard;
class ContentListView;
class ManagementCard;
class Pill;
class TeacherLoginCard;
class ValueBox;
template <class T>
class RecordModel;
struct ReportRow;
class NotificationSheet;
}  // namespace classroom_ui

class TeacherPanelPage : public QWidget {
  Q_OBJECT
 public:
  TeacherPanelPage(AppScope& scope, TeacherPanelArgs args, ClassroomTimers& timers = ClassroomTimers::real(),
                   QWidget* parent = nullptr);
  ~TeacherPanelPage() override;

  TeacherPanelController& controller() { return *controller_; }
  static constexpr int kColumnWidth = 760;

  // Makers of the cards other features own (the student-team card) or that a
  // test replaces (the practice preview for a class code). Set once at start-up.
  using CardMaker = std::function<QWidget*(QWidget* parent)>;
  using PracticePreviewMaker = std::function<QWidget*(const QString& classCode, QWidget* parent)>;
  static void setTeamCardMaker(CardMaker maker);
  static void setPracticePreviewMaker(PracticePreviewMaker maker);

  // Opens the profile dialog ("Atur Profil, Kelas & Server").
  void openSettings();
  // Opens the notification sheet.
  void openNotificationSheet();
  classroom_ui::NotificationSheet* notificationSheet() const;

  // What is on screen (tests, still pictures).
  AppBar* appBar() const { return bar_; }
  classroom_ui::BellButton* bell() const { return bell_; }
  bool loadingShown() const;
  QStringList cardOrder() const;  // object names of the visible cards, top to bottom
  QString classCodeText() const;
  QString schoolText() const;
  QString endpointText() const;
  int notificationRows() const;
  QPushButton* showAllButton() const { return showAll_; }
  QPushButton* markReadButton() const { return markRead_; }
  QString unreadPillText() const;
  QString emptyNotificationsText() const;
  classroom_ui::CollapsibleCard* tapCard() const { return tapCollapse_; }
  QString tapLineText() const;
  QString tapStatusText() const;
  QString tapOtherText() const;
  QPushButton* resultsButton() const { return openResults_; }
  classroom_ui::TeacherLoginCard* teacherCard() const { return teacherCard_; }
  classroom_ui::ManagementCard* managementCard() const { return managementCard_; }
  QWidget* reportCard() const { return reportCard_; }
  QWidget* resetCard() const { return resetCard_; }
  QStringList resetButtonLabels() const;
  QScrollArea* scrollArea() const { return scroll_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void refresh();
  void buildProfileCard(QVBoxLayout* column);
  void buildTapCard(QVBoxLayout* column);
  void buildNotificationsCard(QVBoxLayout* column);
  void buildProgressCards(QVBoxLayout* column);
  void refreshProfile();
  void refreshTap();
  void refreshNotifications();
  void refreshProgress();
  void refreshPractice();
  void confirmReset(int index);
  void confirmResetAll();

  AppScope& scope_;
  TeacherPanelController* controller_;
  AppBar* bar_;
  classroom_ui::BellButton* bell_;
  QWidget* loading_;
  QScrollArea* scroll_;
  QWidget* content_;
  QWidget* columnWidget_;

  classroom_ui::ValueBox* classCode_;
  QWidget* schoolRow_;
  classroom_ui::ValueBox* school_;
  classroom_ui::ValueBox* endpoint_;
  QPushButton* settingsButton_;

  classroom_ui::CollapsibleCard* tapCollapse_;
  QLabel* tapIcon_;
  QLabel* tapLine_;
  QLabel* tapStatus_;
  QLabel* tapOther_;
  QPushButton* openResults_;

  classroom_ui::Pill* unreadPill_;
  QPushButton* markRead_;
  QLabel* emptyNotes_;
  classroom_ui::ContentListView* noteList_;
  classroom_ui::RecordModel<AppNotification>* noteModel_;
  QPushButton* showAll_;

  classroom_ui::TeacherLoginCard* teacherCard_;
  classroom_ui::ManagementCard* managementCard_;
  QWidget* teamCard_ = nullptr;
  QWidget* practiceSlot_;
  QWidget* practiceCard_ = nullptr;
  QString practiceClass_;

  QWidget* reportCard_ = nullptr;
  classroom_ui::ContentListView* reportList_ = nullptr;
  classroom_ui::RecordModel<classroom_ui::ReportRow>* reportModel_ = nullptr;
  QWidget* resetCard_ = nullptr;
  QWidget* resetButtons_ = nullptr;

  QPointer<classroom_ui::NotificationSheet> sheet_;
};
