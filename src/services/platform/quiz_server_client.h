#pragma once
// The class and server profile: where the classroom server is and who the
// learner is, kept in the preferences store, and the four calls of the phase
// exams. Every online feature reads the base address, class code, name and
// student number from here and appends its own path to the base address.
//
//   profile      endpoint() classCode() studentName() studentNis(), their setters, applySettings()
//   calls        fetchToken() fetchClassInfo() fetchQuestions() submitResult()
//
// The calls never throw: a time-out, no connection, a status other than 200,
// a body that is not a JSON object, an "ok" other than true or a field of the
// wrong kind all end as nullopt (or false). Each answer arrives in a callback
// that runs only while `context` lives.
//
// The question bank of a phase carries the answer keys, so its offline copy
// ("quiz_bank_v1_<class>_<lang>_<phase>") is sealed with a key kept in the
// credential store, and it is handed out only for a phase whose token the
// server confirmed as active during this run of the application.

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "models/phase_quiz.h"
#include "services/core/json.h"

class Preferences;

struct ClassSettings {
  QString classCode;
  QString endpoint;
  QString name;
  QString nis;
};

struct ClassInfo {
  QString className;
  std::optional<QString> schoolName;
};

class QuizServerClient {
 public:
  // Preference keys.
  static inline const QString kEndpointKey = QStringLiteral("quiz_endpoint_v1");
  static inline const QString kClassCodeKey = QStringLiteral("quiz_class_code_v1");
  static inline const QString kStudentNameKey = QStringLiteral("quiz_student_name_v1");
  static inline const QString kStudentNisKey = QStringLiteral("quiz_student_nis_v1");
  static inline const QString kBankKeyPrefix = QStringLiteral("quiz_bank_v1_");
  // The credential-store entry of the key that seals cached banks.
  static inline const QString kBankSealKeyName = QStringLiteral("quiz_bank_cache_key");

  // Time-outs of the calls.
  static constexpr int kTokenTimeoutMs = 5000;
  static constexpr int kClassInfoTimeoutMs = 5000;
  static constexpr int kQuestionsTimeoutMs = 8000;
  static constexpr int kResultTimeoutMs = 8000;

  // ---- profile ----------------------------------------------------------------
  // The built-in server address (a build setting, QUORVANE_DEFAULT_SERVER).
  static QString defaultEndpoint();
  // The stored address, trimmed and without trailing "/", or the built-in one.
  static QString endpoint();
  static std::optional<QString> classCode();
  static std::optional<QString> studentName();
  static std::optional<QString> studentNis();

  static void setEndpoint(const QString& address);
  // Stored trimmed and upper-cased; nullopt or blank removes the key.
  static void setClassCode(const std::optional<QString>& code);
  static void setStudentName(const QString& name);
  static void setStudentNis(const QString& nis);
  // Class code (empty: none), address, name and number, in this order.
  static void applySettings(const ClassSettings& settings);

  // The base address followed by `path` ("/api/x.php" as it is, "api/x.php"
  // after a "/"); an empty URL when the stored address is not an http or
  // https address.
  static QUrl endpointUrl(const QString& path);
  // The same join on a given base address (trimmed, trailing "/" removed; the
  // built-in address when empty).
  static QUrl joinUrl(const QString& baseAddress, const QString& path);

  // ---- calls --------------------------------------------------------------------
  static void fetchToken(const QString& classCode, int phase, QObject* context,
                         std::function<void(std::optional<QuizTokenState>)> done);
  static void fetchClassInfo(const QString& classCode, QObject* context,
                             std::function<void(std::optional<ClassInfo>)> done);
  // The same question to the server at `baseAddress` (the settings dialog asks
  // the server its endpoint field names, before anything is stored).
  static void fetchClassInfoAt(const QString& baseAddress, const QString& classCode, QObject* context,
                               std::function<void(std::optional<ClassInfo>)> done);
  // The phase's questions; on a failed download the sealed offline copy, but
  // only after fetchToken found this class and phase active in this run. An
  // inactive phase or an empty bank gives nullopt without touching the copy.
  static void fetchQuestions(const QString& classCode, int phase, const QString& lang, QObject* context,
                             std::function<void(std::optional<ServerQuestionBank>)> done);
  // `answers` is sent as JSON text exactly as given.
  static void submitResult(const QString& classCode, int phase, const Json& answers, const QString& lang,
                           const QString& studentName, const std::optional<QString>& studentNis, int total,
                           QObject* context, std::function<void(bool)> done);

  // "quiz_bank_v1_" + class code + "_" + lang + "_" + phase.
  static QString bankCacheKey(const QString& classCode, const QString& lang, int phase);
  // Whether fetchToken found this class and phase active in this run.
  static bool phaseVerified(const QString& classCode, int phase);

  // Tests: forget the phases verified and the seal key read so far.
  static void resetSessionForTesting();

 private:
  static Preferences& prefs();
};
