// qrv classroom-server: the loopback classroom server of the tests, serving
// one class kept in memory, for trying the online features by hand. It
// listens on 127.0.0.1 only and prints every request it answers. Each path
// is one row of the route table below; a feature that needs the server adds
// its row (and its part of the class) here.
//
//   qrv classroom-server --port 8080 [--challenges FILE]
//   (then set the application's server to http://127.0.0.1:8080)
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QMap>
#include <QSet>

#include "qrv_command.h"
#include "services/core/json.h"
#include "services/gamification/gamification_state.h"
#include "support/fake_classroom_server.h"

namespace {

using qvtest::RecordedRequest;
using qvtest::ScriptedReply;

// ---- the class ---------------------------------------------------------------------------------

struct Student {
  QString name;
  QString nis;
  qint64 xp = 0;
  qint64 logika = 0, coding = 0, flowchart = 0, ngebantu = 0;
  QMap<QDate, qint64> pointsByDay;
  QStringList badges;

  // Days in a row up to the latest day with points.
  qint64 streak() const {
    if (pointsByDay.isEmpty()) return 0;
    qint64 n = 1;
    for (QDate d = pointsByDay.lastKey().addDays(-1); pointsByDay.contains(d); d = d.addDays(-1)) ++n;
    return n;
  }
  // The points of the latest day: what "Paling Naik" ranks.
  qint64 naik() const { return pointsByDay.isEmpty() ? 0 : pointsByDay.last(); }
};

struct ClassState {
  // Class code to its students, keyed by number (or name when none).
  QMap<QString, QMap<QString, Student>> classes;
  Json challenges = Json::array();

  Student& student(const QString& classCode, const QString& name, const QString& nis) {
    Student& s = classes[classCode][nis.isEmpty() ? name : nis];
    s.name = name;
    s.nis = nis;
    return s;
  }
};

ScriptedReply json(const Json& body, int status = 200) { return ScriptedReply(status, qv::dumpJson(body)); }

ScriptedReply challengesGet(ClassState& state, const RecordedRequest&) {
  return json({{"ok", true}, {"challenges", state.challenges}, {"team_config", Json::object()}});
}

ScriptedReply gamificationSync(ClassState& state, const RecordedRequest& request) {
  const QString classCode = request.formValue(QStringLiteral("class"));
  const QString name = request.formValue(QStringLiteral("name"));
  if (classCode.isEmpty() || name.isEmpty()) return json({{"ok", false}, {"error", "missing_identity"}}, 400);
  const std::optional<Json> events = qv::tryParseJson(request.formValue(QStringLiteral("events")).toUtf8());
  if (!events || !events->is_array()) return json({{"ok", false}, {"error", "bad_events"}}, 400);
  Student& s = state.student(classCode, name, request.formValue(QStringLiteral("nis")));
  for (const Json& e : *events) {
    if (!e.is_object() || !e.contains("t") || !e["t"].is_string()) continue;
    const QString type = qv::toQString(e["t"].get<std::string>());
    if (type.startsWith(QLatin1String("badge:"))) {
      const QString id = type.mid(6);
      if (!s.badges.contains(id)) s.badges << id;
      continue;
    }
    const qint64 points = eventPoints(type);
    s.xp += points;
    const QDate day = e.contains("d") && e["d"].is_string()
                          ? QDate::fromString(qv::toQString(e["d"].get<std::string>()), QStringLiteral("yyyy-MM-dd"))
                          : QDate();
    if (day.isValid()) s.pointsByDay[day] += points;
    if (type.startsWith(QLatin1String("quiz_"))) s.logika += points;
    else if (type == u"practice_done") s.coding += points;
    else if (type.startsWith(QLatin1String("flowchart_")) || type == u"challenge_done") s.flowchart += points;
    else if (type == u"help_given") s.ngebantu += points;
  }
  return json({{"ok", true}, {"xp", s.xp}, {"streak", s.streak()}, {"badges", qv::toJson(s.badges)}});
}

ScriptedReply gamificationLeaderboard(ClassState& state, const RecordedRequest& request) {
  const QString classCode = request.queryValue(QStringLiteral("class"));
  const QString nis = request.queryValue(QStringLiteral("nis"));
  QList<Student> students = state.classes.value(classCode).values();
  std::stable_sort(students.begin(), students.end(), [](const Student& a, const Student& b) { return a.xp > b.xp; });
  Json entries = Json::array();
  for (qsizetype i = 0; i < students.size(); ++i) {
    const Student& s = students[i];
    entries.push_back({{"rank", i + 1},           {"name", s.name.toStdString()}, {"xp", s.xp},
                       {"streak", s.streak()},    {"badges", s.badges.size()},    {"logika", s.logika},
                       {"coding", s.coding},      {"flowchart", s.flowchart},     {"naik", s.naik()},
                       {"ngebantu", s.ngebantu},  {"is_me", !nis.isEmpty() && s.nis == nis}});
  }
  return json({{"ok", true}, {"entries", entries}});
}

// ---- routes --------------------------------------------------------------------------------------

struct Route {
  const char* path;
  ScriptedReply (*answer)(ClassState&, const RecordedRequest&);
};

const Route kRoutes[] = {
    {"/api/challenges_get.php", challengesGet},
    {"/api/gamification_sync.php", gamificationSync},
    {"/api/gamification_leaderboard.php", gamificationLeaderboard},
};

void printRequest(const RecordedRequest& r, const ScriptedReply& reply) {
  QStringList fields;
  for (const auto& [k, v] : r.query) fields << k + QLatin1Char('=') + v;
  for (const auto& [k, v] : r.form) fields << k + QLatin1Char('=') + v;
  qrv::out() << QString::fromLatin1(r.method) << " " << r.path << " " << fields.join(QLatin1Char(' ')) << " -> "
             << reply.status << " " << QString::fromUtf8(reply.body) << Qt::endl;
}

int runClassroomServer(const QStringList& argsIn) {
  QStringList args = argsIn;
  const std::optional<QString> portText = qrv::takeOption(args, QStringLiteral("--port"));
  const std::optional<QString> challengesFile = qrv::takeOption(args, QStringLiteral("--challenges"));
  bool portOk = true;
  const uint port = portText ? portText->toUInt(&portOk) : 8080;
  if (!args.isEmpty() || !portOk || port > 65535) {
    qrv::err() << "usage: qrv classroom-server [--port N] [--challenges FILE]" << Qt::endl;
    return 2;
  }
  static ClassState state;
  if (challengesFile) {
    const std::optional<QString> text = qrv::readFileOrComplain(*challengesFile);
    if (!text) return 1;
    const std::optional<Json> list = qv::tryParseJson(text->toUtf8());
    if (!list || !list->is_array()) {
      qrv::err() << "qrv classroom-server: " << *challengesFile << " is not a JSON list of challenges" << Qt::endl;
      return 1;
    }
    state.challenges = *list;
  }
  qvtest::FakeClassroomServer server{quint16(port)};
  if (!server.listening()) {
    qrv::err() << "qrv classroom-server: cannot listen on 127.0.0.1:" << port << Qt::endl;
    return 1;
  }
  for (const Route& route : kRoutes) {
    const auto answer = route.answer;
    server.handle(QString::fromLatin1(route.path), [answer](const RecordedRequest& request) {
      const ScriptedReply reply = answer(state, request);
      printRequest(request, reply);
      return reply;
    });
  }
  qrv::out() << "classroom server on " << server.baseUrl() << " (Ctrl+C ends it)" << Qt::endl;
  return QCoreApplication::exec();
}

}  // namespace

QRV_CORE_COMMAND("classroom-server", "classroom-server [--port N] [--challenges FILE]",
                 "serve a classroom of one in-memory class on 127.0.0.1, printing each request",
                 runClassroomServer);
