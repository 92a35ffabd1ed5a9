#pragma once
// The class simulator: the loopback classroom server playing a whole class
// from a JSON script, for the client tests, the benchmarks and
// `qrv classroom-server`. It answers the classroom requests with the keys and
// JSON types the client reads; a refusal is status 200 with
// {"ok": false, "error": CODE}. Scripted replies of the server (status, body,
// delay) still come first, so a test can break any path.
//
//   qvtest::FakeClassroomServer server;
//   qvtest::ClassSimulator sim(server);
//   sim.loadFile(qvtest::dataPath("classroom/class.json"));
//   QuizServerClient::setEndpoint(server.baseUrl());
//
// Paths: /api/quiz_class_info.php, /api/quiz_token.php, /api/quiz_questions.php,
// /api/quiz_result.php, /api/notifications.php, /api/teacher_login.php,
// /api/teacher_notifications.php, /api/teacher_manage.php (classes, questions,
// results, create_class, delete_class, save_question, delete_question,
// delete_result), the page /admin/results.php and the points requests
// /api/challenges_get.php, /api/gamification_sync.php and
// /api/gamification_leaderboard.php (class_simulator_points.cpp), the team
// requests /api/team_create.php, /api/team_join.php, /api/team_get.php,
// /api/team_challenge_state.php, /api/help_request.php and
// /api/team_submit.php (class_simulator_team.cpp), the practice requests
// /api/practice_get.php, /api/practice_summary.php and
// /api/practice_submit.php (class_simulator_practice.cpp). Other features add their
// paths with registerRoute() from a file of their own; the script keeps every
// section, so a route reads its own (script()["challenges"], ...).
//
// Script (every key optional):
//   {"options": {"rate_limit_after": 0,      // failed logins before "rate_limited"; 0: never
//                "token_ttl_seconds": 0,     // teacher tokens expire; 0: never
//                "strict_help": false,       // only another teammate resolves a help request
//                "withhold_hidden_expected": false,  // hidden tests go out without "expected"
//                "check_nis": false},        // uploads and team requests need a student of the class
//    "teachers": [{"username", "password", "name", "school", "allowed": true}],
//    "classes": [{"id", "code", "name", "school", "owner" (a username),
//                 "students": [{"nis", "name"}],
//                 "phases": [{"phase", "token", "active", "opened_minutes_ago", "until"}],
//                 "exam_banks": {"dart": {"1": [question, ...]}},   // as the exam reads them
//                 "questions": [{"id", "phase", "lang", "q", "type", "options", "answer" (1-based),
//                                "owner", "blocked", "feedback", "taken_by", "taken_count"}],
//                 "results": [{"id", "nis", "name", "phase", "score", "total", "lang"}],
//                 "notifications": [{"id", "type", "title", "body", "nis", "minutes_ago"}],
//                 "practice": [{"id", "phase", "lang", "title", "instructions", "template", "version",
//                               "tests": [{"stdin", "expected", "weight", "sample"}]}]}],
//    "challenges": [challenge, ...]}          // what /api/challenges_get.php lists
// By default the simulator answers as the classroom server the client expects;
// the options make it stricter.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

#include "services/core/json.h"
#include "support/fake_classroom_server.h"

namespace qvtest {

class ClassSimulator : public QObject {
  Q_OBJECT
 public:
  struct Teacher {
    QString username, password, name;
    std::optional<QString> school;
    bool allowed = true;
  };
  struct Student {
    QString nis, name;
  };
  struct Phase {
    qint64 phase = 1;
    std::optional<QString> token;
    bool active = false;
    QDateTime openedAt;
    std::optional<QString> until;
  };
  struct Question {
    qint64 id = 0;
    qint64 classId = 0;
    qint64 phase = 1;
    QString lang = QStringLiteral("dart");
    QString q, type = QStringLiteral("pg");
    QStringList options;
    qint64 answer = 1;  // 1-based
    QString owner;
    bool blocked = false;
    std::optional<QString> feedback, takenBy;
    qint64 takenCount = 0;
  };
  struct Result {
    qint64 id = 0;
    qint64 classId = 0;
    qint64 phase = 1;
    QString nis, name, lang = QStringLiteral("dart");
    qint64 score = 0, total = 0;
  };
  struct Notification {
    qint64 id = 0;
    qint64 classId = 0;
    std::optional<QString> nis;  // none: the whole class
    QString type, title;
    std::optional<QString> body;
    QDateTime createdAt;
  };
  struct Class {
    qint64 id = 0;
    QString code, name;
    std::optional<QString> school;
    QString owner;
    QList<Student> students;
    std::map<qint64, Phase> phases;
    Json examBanks = Json::object();  // lang -> phase -> questions
    Json practice = Json::array();   // practice tasks as the script gives them
  };
  // One accepted practice upload.
  struct PracticeSubmission {
    qint64 id = 0;
    qint64 classId = 0;
    qint64 assignmentId = 0;
    qint64 phase = 1;
    qint64 version = 1;
    QString lang, name, nis, code;
    bool locked = true;
    qint64 score = 0, total = 0;
  };

  explicit ClassSimulator(FakeClassroomServer& server, QObject* parent = nullptr);

  // Replaces the whole state with the script's. Throws qv::JsonError.
  void load(const Json& script);
  // false and `error` when the file does not read or is no script.
  bool loadFile(const QString& path, QString* error = nullptr);
  const Json& script() const { return script_; }

  // The clock of time stamps and minutes open (the system's by default).
  void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }
  QDateTime now() const { return now_(); }

  // ---- admin -------------------------------------------------------------------------
  // Opens a phase of the class with `code` (its token is made when it has
  // none) and notifies the class; the token, or nullopt for an unknown class.
  std::optional<QString> openPhase(const QString& code, qint64 phase);
  // Posts a notification to the whole class; false for an unknown class.
  bool notify(const QString& code, const QString& title, const QString& type = QStringLiteral("info"),
              const std::optional<QString>& body = std::nullopt);
  // One admin line ("open-phase CLASS PHASE", "notify CLASS TITLE…", "help");
  // the text to print.
  QString adminLine(const QString& line);

  // ---- state (tests) ------------------------------------------------------------------
  QList<Class>& classes() { return classes_; }
  QList<Question>& questions() { return questions_; }
  QList<Result>& results() { return results_; }
  QList<Notification>& notifications() { return notifications_; }
  QList<Teacher>& teachers() { return teachers_; }
  Class* classByCode(const QString& code);
  Class* classById(qint64 id);
  // The teacher a token was issued to, if it is valid now.
  std::optional<QString> teacherOfToken(const QString& token) const;
  int tokensIssued() const { return int(tokens_.size()); }

  // ---- points --------------------------------------------------------------------------
  // A student's points as the sync requests build them up (keyed in a class by
  // number, or by name when none).
  struct PointsStudent {
    QString name, nis;
    qint64 xp = 0;
    qint64 logika = 0, coding = 0, flowchart = 0, ngebantu = 0;
    std::map<QDate, qint64> pointsByDay;
    QStringList badges;
    qint64 streak() const;  // days in a row up to the latest day with points
    qint64 naik() const;    // the points of the latest day: what "Paling Naik" ranks
  };
  // Replaces the challenge list the script gave.
  void setChallenges(Json list) { challenges_ = std::move(list); }
  std::map<QString, std::map<QString, PointsStudent>>& points() { return points_; }

  // ---- practice ----------------------------------------------------------------------
  QList<PracticeSubmission>& practiceSubmissions() { return practiceSubmissions_; }
  // Adds a task to the class (its id is given when it has none); the task as
  // stored, or nullopt for an unknown class.
  std::optional<Json> addPracticeTask(const QString& code, Json task);
  // A ready task of `lang` for `phase`: read two whole numbers, print their sum.
  static Json sampleTask(qint64 phase, const QString& lang);

  // ---- teams -------------------------------------------------------------------------
  struct TeamMemberRecord {
    QString nis, name, role;
  };
  struct TeamRecord {
    qint64 id = 0;
    QString classCode, name, code;
    QList<TeamMemberRecord> members;
  };
  struct HelpRecord {
    qint64 id = 0;
    qint64 teamId = 0;
    QString challengeId, fromNis, fromName, kind, status = QStringLiteral("open");
    std::optional<QString> resolvedBy;
  };
  struct PhaseReport {
    QString nis, name;
    qint64 score = 0, total = 0;
    bool passed = false;
  };
  QList<TeamRecord>& teams() { return teams_; }
  QList<HelpRecord>& helpRequests() { return help_; }
  // Team id and challenge id -> phase -> the latest report of each student.
  std::map<std::pair<qint64, QString>, std::map<QString, QList<PhaseReport>>>& phaseReports() { return reports_; }

  // ---- extension ----------------------------------------------------------------------
  using Route = std::function<ScriptedReply(ClassSimulator& sim, const RecordedRequest& request)>;
  // Adds a path every simulator answers (call from a static initialiser of
  // the file that holds the route).
  static bool registerRoute(const QString& path, Route route);

  // Replies the routes build.
  static ScriptedReply ok(Json body = Json::object());
  static ScriptedReply refuse(const QString& error);
  static ScriptedReply html(const QString& page);
  // A field of the request: the form's, else the query's; null when absent.
  static QString field(const RecordedRequest& request, const QString& key);
  static bool hasField(const RecordedRequest& request, const QString& key);
  static std::optional<qint64> wholeField(const RecordedRequest& request, const QString& key);

 private:
  ScriptedReply quizClassInfo(const RecordedRequest& r);
  ScriptedReply quizToken(const RecordedRequest& r);
  ScriptedReply quizQuestions(const RecordedRequest& r);
  ScriptedReply quizResult(const RecordedRequest& r);
  ScriptedReply studentNotifications(const RecordedRequest& r);
  ScriptedReply teacherLogin(const RecordedRequest& r);
  ScriptedReply teacherAlerts(const RecordedRequest& r);
  ScriptedReply teacherManage(const RecordedRequest& r);
  ScriptedReply adminResults(const RecordedRequest& r);
  ScriptedReply challengesGet(const RecordedRequest& r);
  ScriptedReply gamificationSync(const RecordedRequest& r);
  ScriptedReply gamificationLeaderboard(const RecordedRequest& r);
  ScriptedReply practiceGet(const RecordedRequest& r);
  ScriptedReply practiceSummary(const RecordedRequest& r);
  ScriptedReply practiceSubmit(const RecordedRequest& r);
  QString practiceAdminLine(const QString& command, const QString& rest);
  bool knownStudent(const Class& c, const QString& nis) const;
  ScriptedReply teamCreate(const RecordedRequest& r);
  ScriptedReply teamJoin(const RecordedRequest& r);
  ScriptedReply teamGet(const RecordedRequest& r);
  ScriptedReply teamChallengeState(const RecordedRequest& r);
  ScriptedReply helpRequest(const RecordedRequest& r);
  ScriptedReply teamSubmit(const RecordedRequest& r);
  TeamRecord* teamOf(const QString& classCode, const QString& nis, const QString& name);
  Json examBank(const Class& c, const QString& lang, qint64 phase) const;
  QString newClassCode(const QString& name) const;
  void install();

  FakeClassroomServer& server_;
  Json script_ = Json::object();
  std::function<QDateTime()> now_;
  int rateLimitAfter_ = 0;
  qint64 tokenTtlSeconds_ = 0;
  QList<Teacher> teachers_;
  QList<Class> classes_;
  QList<Question> questions_;
  QList<Result> results_;
  QList<Notification> notifications_;
  struct IssuedToken {
    QString username;
    QDateTime issuedAt;
  };
  QHash<QString, IssuedToken> tokens_;
  QHash<QString, int> failedLogins_;
  qint64 nextId_ = 1000;
  std::map<QString, std::map<QString, PointsStudent>> points_;  // class code -> student
  Json challenges_ = Json::array();
  bool strictHelp_ = false;
  bool withholdHiddenExpected_ = false;
  bool checkNis_ = false;
  QList<PracticeSubmission> practiceSubmissions_;
  QList<TeamRecord> teams_;
  QList<HelpRecord> help_;
  std::map<std::pair<qint64, QString>, std::map<QString, QList<PhaseReport>>> reports_;
};

}  // namespace qvtest
