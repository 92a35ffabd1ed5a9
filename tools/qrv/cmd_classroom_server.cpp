// qrv classroom-server: the class simulator on 127.0.0.1, playing the class a
// script describes, for trying the online features by hand. Every request is
// printed (secrets masked); admin lines on standard input change the class
// while it runs. The paths it answers are the simulator's path table
// (tests/support/class_simulator.cpp); a feature adds its rows there.
//
//   qrv classroom-server [--port 8080] [--script FILE] [--challenges FILE]
//   (then set the application's server to http://127.0.0.1:8080)
//
//   open-phase CLASS PHASE   opens a phase (prints its token) and notifies the class
//   notify CLASS TITLE       posts a notification to the class
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

#include "qrv_command.h"
#include "support/class_simulator.h"
#include "support/fake_classroom_server.h"

namespace {

QString fieldsText(const qvtest::Fields& fields) {
  QStringList parts;
  for (const auto& [key, value] : fields) parts << key + QLatin1Char('=') + value.left(60);
  return parts.join(QLatin1Char(' '));
}

int runClassroomServer(const QStringList& argsIn) {
  QStringList args = argsIn;
  const QString portText = qrv::takeOption(args, QStringLiteral("--port")).value_or(QStringLiteral("8080"));
  const std::optional<QString> scriptPath = qrv::takeOption(args, QStringLiteral("--script"));
  const std::optional<QString> challengesPath = qrv::takeOption(args, QStringLiteral("--challenges"));
  bool portOk = false;
  const uint port = portText.toUInt(&portOk);
  if (!args.isEmpty() || !portOk || port > 65535 || (scriptPath && scriptPath->isEmpty()) ||
      (challengesPath && challengesPath->isEmpty())) {
    qrv::err() << "usage: qrv classroom-server [--port N] [--script FILE] [--challenges FILE]" << Qt::endl;
    return 2;
  }
  qvtest::FakeClassroomServer server{quint16(port)};
  if (!server.listening()) {
    qrv::err() << "qrv classroom-server: cannot listen on 127.0.0.1:" << port << ": " << server.errorString()
               << Qt::endl;
    return 1;
  }
  qvtest::ClassSimulator sim(server);
  if (scriptPath) {
    QString error;
    if (!sim.loadFile(*scriptPath, &error)) {
      qrv::err() << "qrv classroom-server: " << error << Qt::endl;
      return 1;
    }
  }
  if (challengesPath) {
    const std::optional<QString> text = qrv::readFileOrComplain(*challengesPath);
    if (!text) return 1;
    const std::optional<Json> list = qv::tryParseJson(text->toUtf8());
    if (!list || !list->is_array()) {
      qrv::err() << "qrv classroom-server: " << *challengesPath << " is not a JSON list of challenges" << Qt::endl;
      return 1;
    }
    sim.setChallenges(*list);
  }
  qrv::out() << "classroom server on " << server.baseUrl() << " (" << sim.classes().size() << " classes, "
             << sim.teachers().size() << " teachers); admin lines: open-phase CLASS PHASE, notify CLASS TITLE"
             << Qt::endl;

  QObject::connect(&server, &qvtest::FakeClassroomServer::requestReceived, &server, [&server] {
    const qvtest::RecordedRequest r = server.requests().constLast();
    qrv::out() << QString::fromLatin1(r.method) << ' ' << r.path;
    if (!r.query.isEmpty()) qrv::out() << ' ' << fieldsText(r.query);
    if (!r.form.isEmpty()) qrv::out() << ' ' << fieldsText(r.form);
    qrv::out() << Qt::endl;
    server.clearRequests();  // a long session keeps nothing it no longer needs
  });

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QByteArray pending;
  QObject::connect(&input, &QSocketNotifier::activated, &input, [&] {
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      input.setEnabled(false);  // standard input closed: the server keeps running
      return;
    }
    pending.append(buffer, n);
    qsizetype end;
    while ((end = pending.indexOf('\n')) >= 0) {
      const QString line = QString::fromUtf8(pending.left(end));
      pending.remove(0, end + 1);
      const QString answer = sim.adminLine(line);
      if (!answer.isEmpty()) qrv::out() << answer << Qt::endl;
    }
  });
  return QCoreApplication::exec();
}

}  // namespace

QRV_SERVICE_COMMAND("classroom-server", "classroom-server [--port N] [--script FILE] [--challenges FILE]",
                 "the class simulator on 127.0.0.1 (admin lines on stdin: open-phase, notify)", runClassroomServer);
