/*
 * Speaks just enough HTTP over real loopback sockets to stand in for a web server in tests.
 * Incoming bytes collect in a buffer per socket until a head and its announced body are complete;
 * the request is then decoded, recorded with its secrets masked, signalled and answered. The work
 * runs in slots and timers on the server's thread, so that thread's event loop must keep turning
 * while a client waits. An answer ends its connection, either by closing after the last byte or by
 * aborting.
 */
#include "fake_classroom_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace qvtest {

namespace {

// Blanks are restored before the %XX bytes, so an encoded plus survives: "a%2Bb+c" becomes "a+b
// c".
QString decodeComponent(QByteArray part) {
  part.replace('+', ' ');
  return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

QString firstValue(const Fields& fields, const QString& key) {
  for (const auto& [k, v] : fields)
    if (k == key) return v;
  return QString();
}

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

}  // namespace

// Splits before decoding, so an encoded & or = stays inside its value, and cuts at the first '='
// only: "a=1=2" gives a the value "1=2". Empty pairs are skipped, and a name without '=' gets a
// null value.
Fields decodeFormFields(const QByteArray& encoded) {
  Fields out;
  if (encoded.isEmpty()) return out;
  for (const QByteArray& pair : encoded.split('&')) {
    if (pair.isEmpty()) continue;
    const qsizetype eq = pair.indexOf('=');
    if (eq < 0) {
      out.append({decodeComponent(pair), QString()});
    } else {
      out.append({decodeComponent(pair.left(eq)), decodeComponent(pair.mid(eq + 1))});
    }
  }
  return out;
}

QString RecordedRequest::queryValue(const QString& key) const { return firstValue(query, key); }
QString RecordedRequest::formValue(const QString& key) const { return firstValue(form, key); }
// Tells a field sent without a value from one not sent at all, which formValue can report alike as
// a null string.
bool RecordedRequest::hasForm(const QString& key) const {
  for (const auto& field : form)
    if (field.first == key) return true;
  return false;
}

FakeClassroomServer::FakeClassroomServer(QObject* parent) : FakeClassroomServer(0, parent) {}

FakeClassroomServer::FakeClassroomServer(quint16 port, QObject* parent)
    : QObject(parent), server_(new QTcpServer(this)) {
  // This machine only: nothing outside can reach it.
  server_->listen(QHostAddress::LocalHost, port);
  connect(server_, &QTcpServer::newConnection, this, &FakeClassroomServer::onNewConnection);
}

FakeClassroomServer::~FakeClassroomServer() = default;

quint16 FakeClassroomServer::port() const { return server_->serverPort(); }

bool FakeClassroomServer::listening() const { return server_->isListening(); }

QString FakeClassroomServer::errorString() const { return server_->errorString(); }

QString FakeClassroomServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

void FakeClassroomServer::reply(const QString& path, ScriptedReply reply) { standing_[path] = std::move(reply); }

void FakeClassroomServer::replyJson(const QString& path, const Json& body, int status, int delayMs) {
  ScriptedReply r;
  r.status = status;
  r.body = qv::dumpJson(body);
  r.delayMs = delayMs;
  reply(path, r);
}

void FakeClassroomServer::replyOnce(const QString& path, ScriptedReply reply) {
  once_[path].push_back(std::move(reply));
}

void FakeClassroomServer::handle(const QString& path, Handler handler) { handlers_[path] = std::move(handler); }

void FakeClassroomServer::delayHandler(const QString& path, int ms) {
  if (ms > 0) {
    handlerDelays_[path] = ms;
  } else {
    handlerDelays_.erase(path);
  }
}

void FakeClassroomServer::clearScripts() {
  standing_.clear();
  once_.clear();
  handlerDelays_.clear();
}

bool FakeClassroomServer::isSecretField(const QString& name) {
  return name == QLatin1String("password") || name == QLatin1String("token");
}

// Works on its own copy, so the request that onReadyRead passes on to answer() keeps the values as
// sent.
RecordedRequest FakeClassroomServer::masked(RecordedRequest request) {
  bool any = false;
  for (Fields* fields : {&request.query, &request.form})
    for (auto& [key, value] : *fields)
      if (isSecretField(key)) {
        value = kMasked;
        any = true;
      }
  // The raw body and target would carry them too.
  if (any) request.body = "[masked]";
  return request;
}

QList<RecordedRequest> FakeClassroomServer::requests(const QString& path) const {
  QList<RecordedRequest> out;
  for (const RecordedRequest& r : requests_)
    if (r.path == path) out.append(r);
  return out;
}

void FakeClassroomServer::onNewConnection() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    // The buffer goes before the socket does, so a later socket at the same address can't inherit
    // leftover bytes.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      buffers_.remove(socket);
      socket->deleteLater();
    });
  }
}

void FakeClassroomServer::onReadyRead(QTcpSocket* socket) {
  QByteArray& buffer = buffers_[socket];
  buffer += socket->readAll();
  // One request at a time per connection: head, then a body of Content-Length.
  for (;;) {
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
      if (buffer.size() > 64 * 1024) socket->abort();  // no request head is that long
      return;
    }
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    RecordedRequest request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    const QByteArray target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QByteArray line = lines[i].trimmed();
      const qsizetype colon = line.indexOf(':');
      if (colon > 0) request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // A missing or unreadable length counts as 0, that is, no body.
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    constexpr qsizetype kMaxBody = 4 << 20;
    // Refused before the length enters the size sums below. The body limit is 4 << 20 = 4194304
    // bytes.
    if (length < 0 || length > kMaxBody || headEnd > 64 * 1024) {
      buffers_.remove(socket);
      socket->abort();
      return;
    }
    // The 4 is the blank line ending the head: a head of 100 bytes and a body of 20 need 124.
    // Until then nothing is consumed, and the next readyRead parses the head again.
    if (buffer.size() < headEnd + 4 + length) return;
    request.body = buffer.mid(headEnd + 4, length);
    buffer.remove(0, headEnd + 4 + length);

    const qsizetype q = target.indexOf('?');
    // Cut at '?' before decoding, so an encoded %3F stays part of the path.
    request.path = QString::fromUtf8(QByteArray::fromPercentEncoding(q < 0 ? target : target.left(q)));
    if (q >= 0) request.query = decodeFormFields(target.mid(q + 1));
    if (request.headers.value("content-type").startsWith("application/x-www-form-urlencoded"))
      request.form = decodeFormFields(request.body);
    // Recorded before the signal and the answer, so a slot already finds the request in
    // requests(), and a dropped or late reply still counts.
    requests_.append(masked(request));
    Q_EMIT requestReceived(request.path);
    answer(socket, request);
  }
}

void FakeClassroomServer::answer(QTcpSocket* socket, const RecordedRequest& request) {
  ScriptedReply reply;
  auto once = once_.find(request.path);
  // A used-up queue stays in the map as an empty deque, hence the second test.
  if (once != once_.end() && !once->second.empty()) {
    reply = once->second.front();
    once->second.pop_front();
  } else if (auto standing = standing_.find(request.path); standing != standing_.end()) {
    reply = standing->second;
  } else if (auto handler = handlers_.find(request.path); handler != handlers_.end()) {
    reply = handler->second(request);
    // Added to the handler's own delay: 100 ms from the handler and 200 set here make 300.
    // Scripted replies don't get it.
    if (auto delay = handlerDelays_.find(request.path); delay != handlerDelays_.end()) reply.delayMs += delay->second;
  } else {
    reply.status = 404;
    reply.body = R"({"ok":false,"error":"not_found"})";
  }
  // The client may hang up during a delay and the socket be deleted; the guard then reads null and
  // nothing is sent.
  QPointer<QTcpSocket> guard(socket);
  auto send = [guard, reply] {
    if (!guard) return;
    if (reply.dropConnection) {
      guard->abort();
      return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    if (reply.streamBytes > 0) {
      // With no length announced, closing the connection is what marks the end of the body.
      guard->write(out + "Connection: close\r\n\r\n");
      // Topped up as the client drains it, so the filler never sits in memory whole.
      auto left = std::make_shared<qint64>(reply.streamBytes);
      QTcpSocket* socket = guard.data();
      // Runs once directly and again on each bytesWritten, sharing one counter. It queues while
      // fewer than 4 chunks (262144 bytes) are pending. A stream of 150000 bytes goes out as
      // 65536, 65536 and 18928.
      auto topUp = [socket, left] {
        static const QByteArray chunk(64 * 1024, 'x');
        while (*left > 0 && socket->bytesToWrite() < 4 * chunk.size()) {
          const qint64 n = std::min<qint64>(*left, chunk.size());
          socket->write(chunk.constData(), n);
          *left -= n;
        }
        // Moving on to -1 keeps later bytesWritten signals from closing the socket a second time.
        if (*left == 0) {
          *left = -1;
          socket->disconnectFromHost();
        }
      };
      QObject::connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
      topUp();
      return;
    }
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += reply.body;
    guard->write(out);
    // Unlike abort(), this lets the bytes already written go out before closing.
    guard->disconnectFromHost();
  };
  if (reply.delayMs > 0) {
    // With the server as context, the timer is dropped if the server is destroyed first.
    QTimer::singleShot(reply.delayMs, this, send);
  } else {
    send();
  }
}

}  // namespace qvtest
