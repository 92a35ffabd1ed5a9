/*
 * Runs each request in its own HttpCall, a child of the caller's context that deletes itself after
 * answering. send() starts the exchange and the timer, and arriving data is held against the size
 * cap. onFinished() then sorts the outcome into too large, timed out, no status or a reply. A body
 * left over is parsed on a pool thread and returns through a future watcher; finish() hands the
 * answer over. The file-wide variables have no lock, so calls must stay on one thread.
 */
#include "services/net/http_client.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <cmath>

#include "services/core/logging.h"

namespace {

double timeoutScale = 1.0;
std::function<QUrl(const QUrl&)> urlRewriter;
int liveCalls = 0;

// The unreserved characters of RFC 3986 stay; everything else is escaped.
QByteArray encodeComponent(const QString& text) { return QUrl::toPercentEncoding(text); }

bool isLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  return address.setAddress(host) && address.isLoopback();
}

// One request with its own manager. It deletes itself when the request ends,
// and goes with its parent (the caller's context) when that goes first.
class HttpCall : public QObject {
 public:
  HttpCall(QObject* context, HttpClient::Done done)
      : QObject(context), done_(std::move(done)), manager_(new QNetworkAccessManager(this)) {
    ++liveCalls;
    connect(&parsed_, &QFutureWatcher<Parsed>::finished, this, [this] {
      HttpResponse r = std::move(pending_);
      r.parsedBody = parsed_.result();
      finish(r);
    });
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
      // Set before abort(), whose finished signal leads to onFinished(), where the flag tells a
      // time-out from a network failure.
      timedOut_ = true;
      if (reply_) reply_->abort();
    });
  }
  ~HttpCall() override {
    --liveCalls;
    if (reply_) {
      // Disconnected first, because abort() emits finished and would otherwise call onFinished()
      // on an object being destroyed.
      reply_->disconnect(this);
      reply_->abort();
    }
  }

  void send(QNetworkRequest request, const QByteArray* formBody, int timeoutMs,
            HttpClient::Redirects redirects = HttpClient::Redirects::follow) {
    QUrl url = request.url();
    // Rewritten before the checks, so that validity and loopback are judged on the address really
    // contacted.
    if (urlRewriter) url = urlRewriter(url);
    request.setUrl(url);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
      HttpResponse r;
      r.error = QStringLiteral("invalid address");
      // Answered from the event loop, so the callback never runs inside the caller's own get() or
      // postForm().
      finishLater(r);
      return;
    }
    // A server on this machine is never reached through a proxy.
    if (isLoopbackHost(url.host())) manager_->setProxy(QNetworkProxy::NoProxy);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, redirects == HttpClient::Redirects::follow
                                                                       ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                                       : QNetworkRequest::ManualRedirectPolicy);
    if (formBody) {
      request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
      // post() takes its own hold of the bytes, so the caller's local body may go once send()
      // returns.
      reply_ = manager_->post(request, *formBody);
    } else {
      reply_ = manager_->get(request);
    }
    connect(reply_, &QNetworkReply::metaDataChanged, this, &HttpCall::onMetaData);
    connect(reply_, &QNetworkReply::readyRead, this, &HttpCall::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &HttpCall::onFinished);
    // At least 1 ms: 400 ms at a scale of 0.001 rounds to 0 and becomes 1. The timer covers the
    // exchange but not the parsing, as onFinished() stops it.
    timer_.start(std::max(1, int(std::lround(timeoutMs * timeoutScale))));
  }

 private:
  using Parsed = std::shared_ptr<const std::optional<Json>>;

  // A declared length over the cap is refused before any of the body comes.
  void onMetaData() {
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > HttpClient::kMaxReplyBytes) cutOff();
  }

  // The body is taken as it arrives, so Qt's own buffer never grows past a
  // chunk and a reply without a length stops at the cap too.
  void onReadyRead() {
    if (tooLarge_) return;
    // With 8,388,000 of the 8,388,608 bytes held there is room for 608: that many waiting bytes
    // are taken, 609 end the request.
    const qint64 room = HttpClient::kMaxReplyBytes - body_.size();
    if (reply_->bytesAvailable() > room) {
      cutOff();
      return;
    }
    body_ += reply_->readAll();
  }

  void cutOff() {
    if (tooLarge_) return;
    // Set before abort(), so that onFinished() skips the last read and a second cutOff() returns
    // at once.
    tooLarge_ = true;
    body_.clear();
    body_.squeeze();
    reply_->abort();  // emits finished
  }

  void onFinished() {
    timer_.stop();
    HttpResponse r;
    r.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Takes what is still buffered. This can itself pass the cap, so tooLarge_ is tested only
    // afterwards.
    if (!tooLarge_) onReadyRead();
    r.body = std::move(body_);
    if (tooLarge_) {
      r = HttpResponse();
      r.tooLarge = true;
      r.error = QStringLiteral("reply larger than %1 bytes").arg(HttpClient::kMaxReplyBytes);
    } else if (timedOut_) {
      r = HttpResponse();
      r.timedOut = true;
      r.error = QStringLiteral("timeout");
    } else if (r.status == 0) {
      // Only a missing status is an error here: a 404 keeps its status and body, and its error
      // stays empty.
      r.error = reply_->errorString();
      if (r.error.isEmpty()) r.error = QStringLiteral("no reply");
      // Some messages quote the address, whose query may carry a login token.
      for (const QUrl::ComponentFormattingOptions form : {QUrl::FullyEncoded, QUrl::PrettyDecoded}) {
        const QString query = reply_->url().query(form);
        if (!query.isEmpty()) r.error.replace(query, QStringLiteral("…"));
      }
    }
    // The reply is still emitting its signal, so it is deleted later; clearing the pointer keeps
    // the destructor from aborting it.
    reply_->deleteLater();
    reply_ = nullptr;
    if (r.body.isEmpty()) {
      finish(r);
      return;
    }
    // Parsed once, on a worker: a large body must not stall the interface.
    pending_ = std::move(r);
    // Shared because a QPromise cannot be copied. The task holds the promise and the body but not
    // this object, so the call may be destroyed while the parsing runs.
    auto promise = std::make_shared<QPromise<Parsed>>();
    parsed_.setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, body = pending_.body] {
      promise->addResult(std::make_shared<const std::optional<Json>>(qv::tryParseJson(body)));
      promise->finish();
    });
  }

  void finishLater(const HttpResponse& r) {
    QTimer::singleShot(0, this, [this, r] { finish(r); });
  }

  void finish(const HttpResponse& r) {
    if (!r.error.isEmpty()) qCDebug(lcNet).noquote() << "[http] request failed: " + r.error;
    // Moved to a local, with deletion already scheduled, because the callback may destroy the
    // context and this object with it; no member is touched after it.
    HttpClient::Done done = std::move(done_);
    deleteLater();
    if (done) done(r);
  }

  HttpClient::Done done_;
  QNetworkAccessManager* manager_;
  QPointer<QNetworkReply> reply_;
  QTimer timer_;
  bool timedOut_ = false;
  bool tooLarge_ = false;
  QByteArray body_;
  HttpResponse pending_;  // the answer while its body is parsed
  QFutureWatcher<Parsed> parsed_;
};

}  // namespace

// {"a", "x&y"}, {"b", "1+1"} gives a=x%26y&b=1%2B1. Repeated keys are all kept.
QByteArray HttpClient::encodeFields(const HttpFields& fields) {
  QByteArray out;
  for (const auto& [key, value] : fields) {
    if (!out.isEmpty()) out += '&';
    out += encodeComponent(key) + '=' + encodeComponent(value);
  }
  return out;
}

QUrl HttpClient::withQuery(const QUrl& url, const HttpFields& query) {
  QUrl u = url;
  if (query.isEmpty()) {
    // A null query also removes the "?" from the address.
    u.setQuery(QString());
  } else {
    u.setQuery(QString::fromLatin1(encodeFields(query)), QUrl::StrictMode);
  }
  return u;
}

void HttpClient::get(const QUrl& url, const HttpFields& query, int timeoutMs, QObject* context, Done done) {
  auto* call = new HttpCall(context, std::move(done));
  call->send(QNetworkRequest(withQuery(url, query)), nullptr, timeoutMs);
}

void HttpClient::postForm(const QUrl& url, const HttpFields& fields, int timeoutMs, QObject* context, Done done,
                          Redirects redirects) {
  auto* call = new HttpCall(context, std::move(done));
  const QByteArray body = encodeFields(fields);
  call->send(QNetworkRequest(url), &body, timeoutMs, redirects);
}

int HttpClient::activeCalls() { return liveCalls; }

// Zero or a negative scale restores the normal time-outs.
void HttpClient::setTimeoutScaleForTesting(double scale) { timeoutScale = scale > 0 ? scale : 1.0; }

void HttpClient::setUrlRewriterForTesting(std::function<QUrl(const QUrl&)> rewrite) {
  urlRewriter = std::move(rewrite);
}

std::optional<Json> jsonBody(const HttpResponse& response) {
  // A body already found not to be JSON comes back as nullopt from here, without a second attempt.
  if (response.parsedBody) return *response.parsedBody;
  return qv::tryParseJson(response.body);
}

std::optional<Json> jsonObjectBody(const HttpResponse& response) {
  if (!response.hasReply()) return std::nullopt;
  std::optional<Json> body = jsonBody(response);
  if (!body || !body->is_object()) return std::nullopt;
  return body;
}

std::optional<Json> classroomReply(const HttpResponse& response) {
  if (response.status != 200) return std::nullopt;
  std::optional<Json> body = jsonObjectBody(response);
  if (!body) return std::nullopt;
  auto ok = body->find("ok");
  if (ok == body->end() || !ok->is_boolean() || !ok->get<bool>()) return std::nullopt;
  return body;
}
