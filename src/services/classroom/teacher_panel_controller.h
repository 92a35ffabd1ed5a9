#pragma once
// The teacher panel's state and operations ("Panel Guru"): the class profile
// of the device, the class's student notifications, the teacher's login and
// alerts, the management of classes, question bank and results, the card of
// a tapped push message and the local tutorial progress. The screens render
// it and forward input; everything here runs without a window.
//
//   opening      start(): the foreground push handler, the first load, then a
//                refresh every 60 s until the controller goes
//   profile      applySettings() loadSchoolName()
//   notes        refresh() markAllRead()
//   teacher      login() refreshTeacherAlerts() logout()
//   tap card     hasTapContext() tapCardShown() tapStatus() dismissTapCard()
//   progress     phaseStats() resetPhase() resetAll()
//   management   mgmt*(): classes, results, the question bank of a phase
//
// Every request carries the controller as its context, so a reply that comes
// after the panel closed changes nothing. Short messages for the bottom of
// the screen come out of message(). All texts are Indonesian.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

#include "models/classroom/classroom_records.h"
#include "models/tutorial.h"
#include "services/classroom/classroom_timers.h"
#include "services/platform/push_context.h"
#include "services/platform/quiz_server_client.h"
#include "services/tutorial/tutorial_progress.h"

struct TeacherPanelArgs {
  QString langKey = QStringLiteral("dart");
  QString langLabel = QStringLiteral("Dart");
  QList<DartPhase> phases;
  PushTapContext tap;  // a tapped push message's class and phase, if any
};

// What the management card shows; nothing of it outlives the panel, and a
// logout clears it.
struct ManagementState {
  int loads = 0;  // loads under way; the card is loading while above 0
  QList<ManagedClass> classes;
  std::optional<qint64> selectedClassId;
  QList<ManagedResult> results;
  qint64 phase = 1;  // never below 1, no upper bound
  QList<ManagedQuestion> questions;
  bool showQuestions = false;
  bool showResults = false;

  bool loading() const { return loads > 0; }
  const ManagedClass* selectedClass() const;
};

class TeacherPanelController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kRefreshMs = 60000;
  static constexpr int kNotificationRows = 5;  // rows on the card; the sheet shows all
  static constexpr int kAlertRows = 8;         // alert and phase-alert tiles
  static constexpr int kMessageMs = 4000;      // short messages
  static constexpr int kForegroundMessageMs = 5000;

  explicit TeacherPanelController(TeacherPanelArgs args, ClassroomTimers& timers = ClassroomTimers::real(),
                                  QObject* parent = nullptr);
  ~TeacherPanelController() override;

  // Sets the foreground push handler and starts the first load.
  void start();

  const TeacherPanelArgs& args() const { return args_; }

  // ---- profile and notifications ------------------------------------------------------
  bool loading() const { return loading_; }
  std::optional<QString> classCode() const { return classCode_; }
  std::optional<QString> schoolName() const { return schoolName_; }
  QString baseAddress() const { return baseAddress_; }
  // The host of the current endpoint, named by the login texts.
  QString serverHost() const;
  const QList<AppNotification>& notifications() const { return notifications_; }
  int unreadCount() const { return unread_; }

  void load();
  // One tick of the 60-second refresh.
  void refresh();
  void markAllRead();
  // The class settings dialog's answer: stored in the profile, then the school
  // of the new class is loaded.
  void applySettings(const ClassSettings& settings);
  void loadSchoolName();

  // ---- teacher ---------------------------------------------------------------------------
  bool loggedIn() const { return teacherName_.has_value(); }
  std::optional<QString> teacherName() const { return teacherName_; }
  std::optional<QString> teacherSchool() const { return teacherSchool_; }
  // The login is kept in memory for this run only (no credential store).
  bool sessionOnlyLogin() const { return sessionOnly_; }
  const QList<TeacherAlert>& alerts() const { return alerts_; }
  int alertCount() const { return alertCount_; }
  const QList<TeacherPhaseAlert>& phaseAlerts() const { return phaseAlerts_; }
  bool loginBusy() const { return loginBusy_; }
  std::optional<QString> loginError() const { return loginError_; }

  // The host a password would go to in the clear: plain http to a host that
  // is not this machine. nullopt when it goes over https or to a loopback host.
  std::optional<QString> passwordNeedsConsent() const;
  // Sends the login. Over plain http to another host it first needs the
  // user's consent: without it, consentNeeded(host) is emitted and nothing
  // is sent.
  void login(const QString& username, const QString& password, bool plainHttpConsented = false);
  void refreshTeacherAlerts();
  void logout();

  // ---- tap card -----------------------------------------------------------------------------
  bool hasTapContext() const;
  bool isTappedAlert(const TeacherPhaseAlert& alert) const;
  int otherPhaseAlertCount() const;
  std::optional<bool> tapStatus() const { return tapStatus_; }
  bool tapCardDismissed() const { return tapDismissed_; }
  bool tapCardShown() const;
  void dismissTapCard();
  // "Fase 2 — X RPL A (RPL-XA)"
  QString tapLine() const;
  QString tapStatusLine() const;
  // The results page of the tapped class and phase, when both are given and
  // at least 1 and the endpoint is an http(s) address.
  std::optional<QUrl> tapResultsUrl() const;

  // ---- tutorial progress ----------------------------------------------------------------------
  const QList<TutorialPhaseStats>& phaseStats() const { return stats_; }
  // The stats of phase `index` (zeros when there are none).
  TutorialPhaseStats statsFor(int index) const;
  // Phases with a visited lesson or a best score, which get a reset button.
  QList<int> resettablePhases() const;
  void resetPhase(int index);
  void resetAll();

  // ---- management ------------------------------------------------------------------------------
  const ManagementState& management() const { return mgmt_; }
  void mgmtLoadClasses();
  void mgmtShowResults(qint64 classId);    // "Nilai"
  void mgmtShowQuestions(qint64 classId);  // "Soal"
  void mgmtLoadResults();
  void mgmtLoadQuestions();
  void mgmtPreviousPhase();
  void mgmtNextPhase();
  void mgmtCreateClass(const QString& name);
  void mgmtDeleteClass(qint64 classId);
  // The four option fields A..D and the row whose radio is chosen.
  void mgmtAddQuestion(const QString& question, const QStringList& options, int chosenRow);
  void mgmtDeleteQuestion(qint64 questionId);
  void mgmtDeleteResult(const ManagedResult& result);

  // ---- texts ------------------------------------------------------------------------------------
  // "baru saja", "5 mnt lalu", "2 jam lalu", "3 hari lalu", or the local date
  // and time; empty for a stamp that does not read.
  static QString relTime(const QString& stamp, const QDateTime& nowUtc);
  QString relTime(const QString& stamp) const { return relTime(stamp, timers_.now()); }
  static QString loginErrorMessage(const QString& code, const QString& host);
  // "Lesson 2/5 · Kuis: 7/10" or "… · Kuis: Belum dikerjakan".
  static QString reportLine(const DartPhase& phase, const TutorialPhaseStats& stats);
  // nullopt when the question may be sent; else why not.
  static std::optional<QString> questionProblem(const QString& question, const QStringList& options, int chosenRow);
  static QString deleteResultPrompt(const ManagedResult& result);
  static QString alertSummary(int alertCount, int phaseAlertCount);
  static QString phaseAlertLine(const TeacherPhaseAlert& alert);

 Q_SIGNALS:
  void changed();
  void message(const QString& text, int durationMs);
  void loginFinished(bool success);
  void consentNeeded(const QString& host);

 private:
  void startRefreshTimer();
  void readStats();
  void updateTapStatus(const std::optional<QList<TeacherPhaseAlert>>& phaseAlerts);
  void setAlerts(const std::optional<TeacherAlerts>& alerts);
  int countUnread(const QList<AppNotification>& list) const;
  void say(const QString& text, int ms = kMessageMs) { Q_EMIT message(text, ms); }

  TeacherPanelArgs args_;
  ClassroomTimers& timers_;
  ClassroomTimers::Id refreshTimer_ = 0;
  quint64 loadGeneration_ = 0;

  bool loading_ = true;
  std::optional<QString> classCode_;
  std::optional<QString> schoolName_;
  QString baseAddress_;
  QList<TutorialPhaseStats> stats_;
  QList<AppNotification> notifications_;
  int unread_ = 0;

  QList<TeacherAlert> alerts_;
  int alertCount_ = 0;
  QList<TeacherPhaseAlert> phaseAlerts_;
  std::optional<QString> teacherName_;
  std::optional<QString> teacherSchool_;
  bool sessionOnly_ = false;
  bool loginBusy_ = false;
  std::optional<QString> loginError_;

  bool tapDismissed_ = false;
  std::optional<bool> tapStatus_;

  ManagementState mgmt_;
  quint64 session_ = 0;  // raised by every logout
};
