#pragma once
// A loopback classroom server for the tests of every online feature.
//
// It listens on 127.0.0.1 on a port the system picks, answers each path with
// the reply a test scripted (status, body, delay), and records every request
// it received, decoded: method, path, query fields and form fields in the
// order they were sent. Form and query values are decoded the way the real
// server's language does ("+" is a blank, %XX a byte).
//
//   qvtest::FakeClassroomServer server;
//   server.replyJson("/api/quiz_token.php", {{"ok", true}, {"token", "ABC"}, {"active", true}});
//   server.reply("/api/videos_get.php", qvtest::ScriptedReply(500));
//   server.reply("/api/quiz_questions.php", qvtest::ScriptedReply(200, "{}").after(300));  // time-outs
//   Preferences::shared().setString("quiz_endpoint_v1", server.baseUrl());
//   ... run the client, then:
//   server.requests("/api/quiz_token.php")[0].query  // {{"class","X1"},{"phase","2"}}
//
// A path with no script gets 404 and {"ok":false,"error":"not_found"}.
// Scripted replies queued with replyOnce() are used, in order, before the
// standing reply of their path; both come before a path's handler (the
// class simulator answers its paths with handlers), so a test can still
// force a status, a body or a delay on a simulated path.
//
// Secrets are masked in what is recorded: the values of the fields named
// "password" and "token" read "***" (the handlers see them as sent).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <utility>

#include "services/core/json.h"

class QTcpServer;
class QTcpSocket;

namespace qvtest {

using Fields = QList<std::pair<QString, QString>>;

struct RecordedRequest {
  QByteArray method;  // "GET", "POST"
  QString path;       // without the query
  Fields query;
  Fields form;        // a URL-encoded body, decoded; empty for other bodies
  QByteArray body;
  QHash<QByteArray, QByteArray> headers;  // names in lower case

  // The first value of a field; a null QString when absent.
  QString queryValue(const QString& key) const;
  QString formValue(const QString& key) const;
  bool hasForm(const QString& key) const;
};

struct ScriptedReply {
  int status = 200;
  QByteArray body;
  int delayMs = 0;
  QByteArray contentType = "application/json";
  bool dropConnection = false;  // close without answering
  qint64 streamBytes = 0;       // > 0: that many filler bytes as the body, with no Content-Length, written as read
  QList<std::pair<QByteArray, QByteArray>> headers;  // more header lines

  ScriptedReply() = default;
  explicit ScriptedReply(int status, QByteArray body = {}) : status(status), body(std::move(body)) {}
  // The same reply sent `ms` milliseconds late.
  ScriptedReply after(int ms) const {
    ScriptedReply r = *this;
    r.delayMs = ms;
    return r;
  }
  ScriptedReply withType(QByteArray type) const {
    ScriptedReply r = *this;
    r.contentType = std::move(type);
    return r;
  }
  // A redirect to `location` with `status` (307 keeps the method and body).
  static ScriptedReply redirect(const QByteArray& location, int status = 307) {
    ScriptedReply r(status);
    r.headers.append({"Location", location});
    return r;
  }
  // A body of `bytes` filler bytes that announces no length and is written
  // as fast as the client reads it (a server that never stops talking).
  static ScriptedReply streamed(qint64 bytes) {
    ScriptedReply r;
    r.streamBytes = bytes;
    return r;
  }
  // The connection is closed without an answer.
  static ScriptedReply dropped() {
    ScriptedReply r;
    r.dropConnection = true;
    return r;
  }
};

// Decodes "a=1&b=x+y%21" into fields, in order.
Fields decodeFormFields(const QByteArray& encoded);

class FakeClassroomServer : public QObject {
  Q_OBJECT
 public:
  // Listens on 127.0.0.1 at a port the system picks.
  explicit FakeClassroomServer(QObject* parent = nullptr);
  // On a chosen port of 127.0.0.1 (0: one the system picks); listening() tells
  // whether the port could be taken.
  explicit FakeClassroomServer(quint16 port, QObject* parent = nullptr);
  ~FakeClassroomServer() override;

  bool listening() const;
  QString errorString() const;
  quint16 port() const;
  // "http://127.0.0.1:<port>"
  QString baseUrl() const;

  // The standing reply of a path (replaces an earlier one).
  void reply(const QString& path, ScriptedReply reply);
  void replyJson(const QString& path, const Json& body, int status = 200, int delayMs = 0);
  // A reply used once, before the standing one.
  void replyOnce(const QString& path, ScriptedReply reply);
  // Answers a path with code, for the requests no scripted reply answers.
  using Handler = std::function<ScriptedReply(const RecordedRequest& request)>;
  void handle(const QString& path, Handler handler);
  bool handles(const QString& path) const { return handlers_.count(path) > 0; }
  // A delay added to what the handler of `path` answers (0 removes it).
  void delayHandler(const QString& path, int ms);
  // Drops every scripted reply and delay (handlers stay).
  void clearScripts();

  // The value recorded in place of a secret.
  static inline const QString kMasked = QStringLiteral("***");
  static bool isSecretField(const QString& name);

  QList<RecordedRequest> requests() const { return requests_; }
  QList<RecordedRequest> requests(const QString& path) const;
  int count(const QString& path) const { return int(requests(path).size()); }
  void clearRequests() { requests_.clear(); }

 Q_SIGNALS:
  void requestReceived(const QString& path);

 private:
  void onNewConnection();
  void onReadyRead(QTcpSocket* socket);
  void answer(QTcpSocket* socket, const RecordedRequest& request);
  static RecordedRequest masked(RecordedRequest request);

  QTcpServer* server_;
  std::map<QString, ScriptedReply> standing_;
  std::map<QString, std::deque<ScriptedReply>> once_;
  std::map<QString, Handler> handlers_;
  std::map<QString, int> handlerDelays_;
  QList<RecordedRequest> requests_;
  QHash<QTcpSocket*, QByteArray> buffers_;
};

}  // namespace qvtest
