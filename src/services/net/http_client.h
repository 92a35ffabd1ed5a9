#pragma once
// The one small HTTP client every online feature uses: GET with query fields,
// POST with a URL-encoded form, a time-out for the whole exchange, and an
// answer delivered to a callback on the interface thread. It never throws:
// whatever happens ends as an HttpResponse.
//
//   HttpClient::get(url, {{"class", code}}, 5000, this, [](const HttpResponse& r) {
//     if (auto reply = classroomReply(r)) ...   // status 200, JSON object, "ok": true
//   });
//
// Each call makes its own network manager and closes it when the call ends,
// so nothing is shared between requests. The callback runs only while
// `context` lives; when the context goes first, the request is aborted.
//
// A reply is read up to kMaxReplyBytes: a longer one (declared or streamed)
// is aborted as soon as it passes the cap and ends as an error, so a broken or
// hostile server cannot fill the memory. A body is parsed as JSON once, on a
// worker thread, before the callback runs; classroomReply and jsonObjectBody
// use that result instead of parsing on the interface thread.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "services/core/json.h"

class QObject;

struct HttpResponse {
  int status = 0;        // the HTTP status; 0 when no reply arrived
  QByteArray body;       // the whole body (also for statuses other than 200)
  QString error;         // why no reply arrived; empty when one did
  bool timedOut = false;
  bool tooLarge = false;  // the reply passed kMaxReplyBytes and was cut off
  // The body parsed as JSON (null inside: not JSON), set by the client; a
  // response built by hand has none and is parsed when asked.
  std::shared_ptr<const std::optional<Json>> parsedBody;

  bool hasReply() const { return status != 0; }
};

using HttpFields = QList<std::pair<QString, QString>>;

class HttpClient {
 public:
  using Done = std::function<void(const HttpResponse&)>;
  // Whether a redirect is followed (never from https to http). A form that
  // carries a password refuses them, so the password reaches only the host
  // it was meant for.
  enum class Redirects { follow, refuse };

  // GET `url` with `query` in place of any query it has.
  static void get(const QUrl& url, const HttpFields& query, int timeoutMs, QObject* context, Done done);
  // POST `fields` as an application/x-www-form-urlencoded body.
  static void postForm(const QUrl& url, const HttpFields& fields, int timeoutMs, QObject* context, Done done,
                       Redirects redirects = Redirects::follow);

  // Form encoding of fields, in order: every byte outside the unreserved set
  // is percent-encoded, so "+", "&" and "=" inside values arrive as written.
  static QByteArray encodeFields(const HttpFields& fields);
  // The address a GET goes to.
  static QUrl withQuery(const QUrl& url, const HttpFields& query);

  // Requests under way (each holds its own manager until it ends).
  static int activeCalls();

  // The longest reply read: far above any classroom answer (a question bank,
  // a video list), far below what would strain the machine.
  static constexpr qint64 kMaxReplyBytes = 8 * 1024 * 1024;

  // Tests: every time-out is multiplied by `scale`; `rewrite` may send a
  // request elsewhere (an outside host to the loopback test server).
  static void setTimeoutScaleForTesting(double scale);
  static void setUrlRewriterForTesting(std::function<QUrl(const QUrl&)> rewrite);
};

// The classroom server's rule for a reply that counts: status 200, a body that
// parses as a JSON object, and "ok" the boolean true (1 or "true" do not count).
std::optional<Json> classroomReply(const HttpResponse& response);
// The body as JSON of any kind, whatever the status; nullopt when it is not JSON.
std::optional<Json> jsonBody(const HttpResponse& response);
// Just the body as a JSON object, whatever the status; nullopt otherwise.
std::optional<Json> jsonObjectBody(const HttpResponse& response);
