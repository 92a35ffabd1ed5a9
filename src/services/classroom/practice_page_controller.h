#pragma once
// The state and logic of the practice page: the token gate with the server's
// status, the download of the phase's tasks (with the copy kept on this
// machine), the task list, and once a task is open the work on it: the free
// run, the local test run, the upload and its result. The page widget
// renders view() and forwards input; everything here runs headless.
//
//   gate      refreshServerState() unlock() lockedReason() openSettings()
//   tasks     loadAssignments() startAssignment()
//   work      setCode() run() grade() submit()
//
// The view is a function of the state (view()): result, work, gate, loading,
// load failed, not released, list, empty — the first whose condition holds.
// Dialogs, messages, points and closing go through Hooks. Every answer that
// arrives after the controller is gone is dropped.
//
// An upload that fails leaves the work view with its error box and the code
// as it was; "Kirim Jawaban" sends again. No upload starts while a test run
// is going (its detail must be the outcomes of the code being sent), and the
// page disables the button meanwhile.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "models/classroom/practice_records.h"
#include "models/phase_quiz.h"
#include "services/classroom/practice_grader.h"
#include "services/platform/quiz_server_client.h"

struct GamificationBadge;

struct PracticePageArgs {
  QString lang;       // one of the five keys
  QString langLabel;  // shown in the title bar
  int phaseIndex = 0; // counted from 0; the phase number is phaseIndex + 1
  QString title;      // the phase's title
};

class PracticePageController : public QObject {
  Q_OBJECT
 public:
  enum class View { result, work, gate, loading, loadFailed, notReleased, list, empty };
  // The colour a status value is shown in.
  enum class Tone { neutral, brighter, green, red, amber };

  struct Hooks {
    // The class settings dialog, filled with `shown`; nullopt when cancelled.
    std::function<void(const ClassSettings& shown, std::function<void(std::optional<ClassSettings>)> done)>
        askSettings;
    // A message at the bottom of the screen for `ms` milliseconds.
    std::function<void(const QString& message, int ms)> toast;
    // Records a points event; the badges it earned.
    std::function<QList<GamificationBadge>(const QString& type)> recordEvent;
    std::function<void(const QList<GamificationBadge>& badges)> showBadges;
    std::function<void()> close;
  };

  PracticePageController(PracticePageArgs args, Hooks hooks, PracticeRunner& runner, QObject* parent = nullptr);

  const PracticePageArgs& args() const { return args_; }
  int phaseNo() const { return args_.phaseIndex + 1; }
  // The language markers, runner and editor follow: the page's key when it is
  // one of the five, else Dart.
  practice::Language language() const { return language_; }
  QString editorFileName() const { return practice::editorFileName(language_); }

  View view() const;

  // ---- gate --------------------------------------------------------------------------
  const std::optional<QString>& classCode() const { return classCode_; }
  const std::optional<QuizTokenState>& tokenState() const { return tokenState_; }
  bool checking() const { return checking_; }
  bool gated() const { return gated_; }
  bool unlocking() const { return unlocking_; }
  const std::optional<QString>& lockMessage() const { return lockMessage_; }

  // Reads the class code and asks the server for the phase's token state;
  // `done` after the state is stored.
  void refreshServerState(std::function<void()> done = {});
  void unlock(const QString& typedToken);
  QString lockedReason() const;
  // The class settings dialog; `after` runs once it closed (either way).
  void openSettings(std::function<void()> after = {});

  struct StatusRow {
    QString label, value;
    Tone tone = Tone::neutral;
  };
  // "Server", "Kelas", optionally "Sekolah", "Token Fase N".
  QList<StatusRow> statusRows() const;

  // ---- tasks --------------------------------------------------------------------------
  bool loading() const { return loading_; }
  bool loadFailed() const { return loadFailed_; }
  const std::optional<PracticeFetchResult>& tasks() const { return tasks_; }
  void loadAssignments();
  void startAssignment(const PracticeAssignment& task);
  QString listHeader() const;
  static QString taskLine(const PracticeAssignment& task);

  // ---- work -------------------------------------------------------------------------------
  const std::optional<PracticeAssignment>& chosen() const { return chosen_; }
  const QString& code() const { return code_; }
  void setCode(const QString& code);
  bool codeIntact() const;
  bool running() const { return running_; }
  const std::optional<RunnerResult>& output() const { return output_; }
  bool testing() const { return testing_; }
  const std::optional<PracticeGrade>& gradeResult() const { return grade_; }
  bool submitting() const { return submitting_; }
  const std::optional<PracticeSubmitResult>& submitResult() const { return submitResult_; }
  // "Kirim Jawaban" can be pressed: no upload and no test run going.
  bool canSubmit() const { return !submitting_ && !testing_ && !uploadPending_; }

  void run();
  void grade(std::function<void()> done = {});
  void submit();

  // Texts of the work and result views.
  static QString shortForm(const QString& text);
  static qint64 percent(qint64 score, qint64 total);
  static QString sampleLine(const PracticeTestCase& test);
  static QString gradeHeading(const PracticeGrade& grade);
  static QString hiddenLine(qint64 hiddenWeight);
  struct CaseRow {
    enum class Kind { hidden, passed, failed } kind = Kind::hidden;
    QString first, second;  // second empty when there is none
  };
  static CaseRow caseRow(int index, const PracticeTestCase& test, const PracticeCaseOutcome& outcome);
  static QString submitMessage(const PracticeSubmitResult& result);
  // The result view's score and total: the server's, else the local ones.
  qint64 resultScore() const;
  qint64 resultTotal() const;
  QString resultNote() const;

  static inline const QString kLockedUploadMessage =
      QStringLiteral("Area di luar penanda KERJAKAN DI SINI ikut berubah — kembalikan bagian terkunci dulu.");
  static constexpr int kLockedUploadMs = 4000;

 Q_SIGNALS:
  void changed();

 private:
  void continueSubmit();

  PracticePageArgs args_;
  Hooks hooks_;
  PracticeRunner& runner_;
  practice::Language language_;

  std::optional<QString> classCode_;
  std::optional<QuizTokenState> tokenState_;
  bool checking_ = true;
  bool gated_ = true;
  std::optional<QString> lockMessage_;
  bool unlocking_ = false;
  bool loading_ = false;
  std::optional<PracticeFetchResult> tasks_;
  bool loadFailed_ = false;
  std::optional<PracticeAssignment> chosen_;
  QString code_;
  bool running_ = false;
  std::optional<RunnerResult> output_;
  bool testing_ = false;
  std::optional<PracticeGrade> grade_;
  bool submitting_ = false;
  bool uploadPending_ = false;  // between the press and the request: settings, test run
  std::optional<PracticeSubmitResult> submitResult_;
};
