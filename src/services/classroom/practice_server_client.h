#pragma once
// The classroom server's practice requests: the tasks of a class, phase and
// language (with the last good reply kept on this machine for when the
// server cannot be reached), the class summary per phase for the teacher's
// preview, and the upload of a student's answer.
//
//   fetchAssignments()      GET /api/practice_get.php      class, phase, lang       8 s
//   fetchPracticeSummary()  GET /api/practice_summary.php  class                    8 s
//   submitAssignment()      POST /api/practice_submit.php  class ... detail         10 s
//
// The cache entry of a task reply is "practice_v2_<class>_<lang>_<phase>"
// and holds the whole reply, except the expected outputs of hidden tests,
// which are graded by the server and never stored or shown here. Only the
// five language keys make a request or a cache key. Nothing throws; answers
// run only while `context` lives (a null context: always).

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "models/classroom/practice_records.h"
#include "services/core/json.h"

class QObject;
struct HttpResponse;

class PracticeServerClient {
 public:
  static inline const QString kCachePrefix = QStringLiteral("practice_v2_");
  static constexpr int kFetchTimeoutMs = 8000;
  static constexpr int kSummaryTimeoutMs = 8000;
  static constexpr int kSubmitTimeoutMs = 10'000;

  // Error codes of the upload made here; the server adds its own
  // ("window_closed", "template_changed", ...).
  static inline const QString kHttpError = QStringLiteral("http_error");
  static inline const QString kBadResponse = QStringLiteral("bad_response");
  static inline const QString kUnknown = QStringLiteral("unknown");
  static inline const QString kNetwork = QStringLiteral("network");

  // The server's reply, or on any failure the cached one; nullopt when there
  // is neither, and at once for a language outside the five keys.
  static void fetchAssignments(const QString& classCode, int phase, const QString& lang, QObject* context,
                               std::function<void(std::optional<PracticeFetchResult>)> done);
  static void fetchPracticeSummary(const QString& classCode, QObject* context,
                                   std::function<void(std::optional<PracticeSummary>)> done);

  struct Submission {
    qint64 assignmentId = 0;
    QString classCode;
    QString code;
    // One {"stdin", "got"} object per test of the task, in order.
    QList<std::pair<QString, QString>> detail;
    QString lang;
    QString studentName;
    std::optional<QString> studentNis;
    int phase = 1;
    qint64 version = 1;
  };
  // Always answers a result.
  static void submitAssignment(const Submission& submission, QObject* context,
                               std::function<void(PracticeSubmitResult)> done);

  // nullopt for a language outside the five keys.
  static std::optional<QString> cacheKey(const QString& classCode, const QString& lang, int phase);
  // The cached reply; an entry that does not read is removed.
  static std::optional<PracticeFetchResult> readCache(const QString& key);
  // How an upload's reply is read (tests).
  static PracticeSubmitResult readSubmitReply(const HttpResponse& response);
  // The reply as stored: hidden tests lose their expected output.
  static Json withoutHiddenExpected(Json reply);
};
