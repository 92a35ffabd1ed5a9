/*
 * Sends the three practice requests and turns each outcome, failures included, into one kind of
 * answer for the caller. Each request wraps its callback in guarded(), asks for the endpoint's URL
 * and, when that is empty, answers through answerSoon() instead of the network. Task replies are
 * stripped of hidden expected outputs, read and then stored, so that readCache() can stand in when
 * a later request fails. The summary has no such copy, and an upload reports its failure as an
 * error code.
 */
#include "services/classroom/practice_server_client.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "models/classroom/classroom_records.h"
#include "services/core/preferences.h"
#include "services/net/http_client.h"
#include "services/platform/quiz_server_client.h"

namespace {

// A QPointer is null both when no context was given and when the context has been destroyed.
// hasContext keeps the two apart: without a context the answer runs, with a dead one it is
// dropped. An empty callback is accepted and ignored.
template <class T>
std::function<void(T)> guarded(QObject* context, std::function<void(T)> done) {
  const bool hasContext = context != nullptr;
  QPointer<QObject> alive(context);
  return [hasContext, alive, done = std::move(done)](T value) {
    if (!done || (hasContext && !alive)) return;
    done(std::move(value));
  };
}

// Answers on the next turn of the event loop, as a request would.
void answerSoon(QObject* context, std::function<void()> answer) {
  // A null context falls back to the application object, so the timer still has a receiver.
  // Because the answer comes after the caller has returned, a caller may set its loading state
  // before or after starting the request.
  QTimer::singleShot(0, context ? context : QCoreApplication::instance(), std::move(answer));
}

// Only the JSON boolean true counts; 1 or "true" does not.
bool okTrue(const Json& reply) {
  const auto it = reply.find("ok");
  return it != reply.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

// Class X1, python and phase 3 give "practice_v2_X1_python_3". fetchAssignments() also uses the
// missing key as its test for an unknown language.
std::optional<QString> PracticeServerClient::cacheKey(const QString& classCode, const QString& lang, int phase) {
  if (!practice::languageFromKey(lang)) return std::nullopt;
  return kCachePrefix + classCode + QLatin1Char('_') + lang + QLatin1Char('_') + QString::number(phase);
}

// Works on its own copy, taken by value. A part without the expected shape is passed over
// unchanged and left for fromJson() to judge.
Json PracticeServerClient::withoutHiddenExpected(Json reply) {
  const auto tasks = reply.find("assignments");
  if (tasks == reply.end() || !tasks->is_array()) return reply;
  for (Json& task : *tasks) {
    if (!task.is_object()) continue;
    const auto tests = task.find("tests");
    if (tests == task.end() || !tests->is_array()) continue;
    for (Json& test : *tests) {
      if (!test.is_object()) continue;
      const auto sample = test.find("sample");
      // A test counts as hidden unless it says sample: true, so a missing or non-boolean flag
      // loses the expected output as well.
      const bool isSample = sample != test.end() && sample->is_boolean() && sample->get<bool>();
      if (!isSample) test.erase("expected");
    }
  }
  return reply;
}

std::optional<PracticeFetchResult> PracticeServerClient::readCache(const QString& key) {
  Preferences& prefs = Preferences::shared();
  const QString text = prefs.getString(key);
  if (text.isEmpty()) return std::nullopt;
  const std::optional<Json> parsed = qv::tryParseJson(text.toUtf8());
  try {
    if (parsed && parsed->is_object()) return PracticeFetchResult::fromJson(*parsed);
  } catch (const std::exception&) {
  }
  // Reached by text that does not parse, by JSON that is not an object and by a reply that
  // fromJson() throws on. Removing the entry means the next call finds no text and stops early.
  prefs.remove(key);
  return std::nullopt;
}

void PracticeServerClient::fetchAssignments(const QString& classCode, int phase, const QString& lang,
                                            QObject* context,
                                            std::function<void(std::optional<PracticeFetchResult>)> doneIn) {
  auto done = guarded(context, std::move(doneIn));
  const std::optional<QString> key = cacheKey(classCode, lang, phase);
  const QUrl url = QuizServerClient::endpointUrl(QStringLiteral("/api/practice_get.php"));
  // The language is tested before the URL, since both the cache path and the request below
  // dereference the key.
  if (!key) return answerSoon(context, [done] { done(std::nullopt); });
  if (url.isEmpty()) return answerSoon(context, [done, key] { done(readCache(*key)); });
  HttpClient::get(url,
                  {{QStringLiteral("class"), classCode},
                   {QStringLiteral("phase"), QString::number(phase)},
                   {QStringLiteral("lang"), lang}},
                  kFetchTimeoutMs, context, [done, key](const HttpResponse& r) {
                    if (r.status == 200) {
                      const std::optional<Json> body = jsonObjectBody(r);
                      if (body && okTrue(*body)) {
                        try {
                          // The result is built from the stripped reply, not from the body, so a
                          // fresh answer and a cached one carry the same fields.
                          const Json kept = withoutHiddenExpected(*body);
                          // Reading comes before storing: a reply that fromJson() throws on never
                          // overwrites the last good copy.
                          PracticeFetchResult result = PracticeFetchResult::fromJson(kept);
                          // The fresh reply counts even if the copy cannot be kept.
                          Preferences::shared().setString(*key, qv::dumpJsonString(kept));
                          return done(std::move(result));
                        } catch (const std::exception&) {
                        }
                      }
                    }
                    // Any other status, an unreadable body and a reply without ok: true all end up
                    // here.
                    done(readCache(*key));
                  });
}

void PracticeServerClient::fetchPracticeSummary(const QString& classCode, QObject* context,
                                                std::function<void(std::optional<PracticeSummary>)> doneIn) {
  auto done = guarded(context, std::move(doneIn));
  const QUrl url = QuizServerClient::endpointUrl(QStringLiteral("/api/practice_summary.php"));
  if (url.isEmpty()) return answerSoon(context, [done] { done(std::nullopt); });
  HttpClient::get(url, {{QStringLiteral("class"), classCode}}, kSummaryTimeoutMs, context,
                  [done](const HttpResponse& r) {
                    const std::optional<Json> reply = classroomReply(r);
                    if (!reply) return done(std::nullopt);
                    try {
                      done(PracticeSummary::fromJson(*reply));
                    } catch (const std::exception&) {
                      done(std::nullopt);
                    }
                  });
}

// The checks run from the transport inwards: no reply gives network, a status other than 200
// http_error, a body that is not JSON network again, and JSON that is not an object bad_response.
// Only then are the fields read.
PracticeSubmitResult PracticeServerClient::readSubmitReply(const HttpResponse& r) {
  PracticeSubmitResult out;
  if (!r.hasReply()) {
    out.error = kNetwork;
    return out;
  }
  if (r.status != 200) {
    out.error = kHttpError;
    return out;
  }
  const std::optional<Json> body = jsonBody(r);
  if (!body) {
    out.error = kNetwork;
    return out;
  }
  if (!body->is_object()) {
    out.error = kBadResponse;
    return out;
  }
  try {
    if (okTrue(*body)) {
      out.ok = true;
      const auto locked = body->find("locked");
      // Only an explicit false leaves the answer unlocked. A missing field, null or 0 all count as
      // locked.
      out.locked = !(locked != body->end() && locked->is_boolean() && !locked->get<bool>());
      out.score = classroom::wholeNumber(*body, "score");
      out.total = classroom::wholeNumber(*body, "total");
      return out;
    }
    out.error = qv::optionalString(*body, "error").value_or(kUnknown);
  } catch (const std::exception&) {
    // The exception may come after ok was set, so the half-filled result is replaced as a whole
    // before the error goes in.
    out = PracticeSubmitResult();
    out.error = kNetwork;
  }
  return out;
}

void PracticeServerClient::submitAssignment(const Submission& s, QObject* context,
                                            std::function<void(PracticeSubmitResult)> doneIn) {
  auto done = guarded(context, std::move(doneIn));
  const QUrl url = QuizServerClient::endpointUrl(QStringLiteral("/api/practice_submit.php"));
  if (url.isEmpty()) {
    return answerSoon(context, [done] {
      PracticeSubmitResult r;
      r.error = kNetwork;
      done(r);
    });
  }
  // Starts as an array so that a submission without tests sends [] rather than null.
  Json detail = Json::array();
  for (const auto& [input, got] : s.detail) detail.push_back({{"stdin", input.toStdString()}, {"got", got.toStdString()}});
  const HttpFields fields{{QStringLiteral("class"), s.classCode},
                          {QStringLiteral("phase"), QString::number(s.phase)},
                          {QStringLiteral("lang"), s.lang},
                          {QStringLiteral("assignment_id"), QString::number(s.assignmentId)},
                          {QStringLiteral("name"), s.studentName},
                          {QStringLiteral("nis"), s.studentNis.value_or(QString())},
                          {QStringLiteral("code"), s.code},
                          {QStringLiteral("version"), QString::number(s.version)},
                          {QStringLiteral("detail"), qv::dumpJsonString(detail)}};
  HttpClient::postForm(url, fields, kSubmitTimeoutMs, context,
                       [done](const HttpResponse& r) { done(readSubmitReply(r)); });
}
