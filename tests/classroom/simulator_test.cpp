// The class simulator itself (its script, its admin lines) and the two qrv
// commands over it, run as a shell user runs them.
#include <QProcess>

#include "classroom_fixture.h"
#include "support/qrv_process.h"

// Runs the client's requests against the simulator and compares what they return with the
// simulator's own state. The fixture tests call it in this process: admin lines or submitted
// results change its classes, results and notifications, and a following request or a direct look
// at the lists confirms the change. The last test leaves the fixture and starts qrv as separate
// server and client processes, joined by the address the server prints. There the phase is opened
// through the server's standard input, and its output is kept to check what it reveals.
class Simulator : public ClassroomFixture {};

TEST_F(Simulator, TheSampleScriptPlaysTwoClassesOfFortyWithThreePhases) {
  ASSERT_EQ(sim.classes().size(), 2);
  for (const auto& c : sim.classes()) {
    EXPECT_EQ(c.students.size(), 40) << c.code.toStdString();
    EXPECT_EQ(c.phases.size(), 3u) << c.code.toStdString();
  }
  // Alerts of every kind: blocked, with feedback, taken by another teacher,
  // and opened phases without work.
  ASSERT_TRUE(login().session);
  const auto alerts = await<std::optional<TeacherAlerts>>(
      [&](auto done) { NotificationService::fetchTeacherAlerts(&context, done); });
  ASSERT_TRUE(alerts);
  // A set, because the number and order of the alerts do not matter. The comparison asks that each
  // of the three kinds occurs at least once, and one alert may supply several.
  QSet<QString> kinds;
  for (const TeacherAlert& a : alerts->alerts) {
    if (a.blocked) kinds << "blocked";
    if (a.feedback) kinds << "feedback";
    if (a.takenBy) kinds << "taken";
  }
  EXPECT_EQ(kinds, QSet<QString>({"blocked", "feedback", "taken"}));
  EXPECT_EQ(alerts->phaseAlerts.size(), 2);
}

TEST_F(Simulator, AdminLinesOpenPhasesAndNotifyClasses) {
  // The class is given in lower case, and the answer names it as RPL-XB.
  const QString opened = sim.adminLine("open-phase rpl-xb 2");
  ASSERT_TRUE(opened.startsWith("phase 2 of RPL-XB open, token ")) << opened.toStdString();
  // The token is the last word of the answer. It is compared below with the one a client receives
  // over HTTP.
  const QString token = opened.section(' ', -1);
  const auto state = await<std::optional<QuizTokenState>>(
      [&](auto done) { QuizServerClient::fetchToken("RPL-XB", 2, &context, done); });
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->active);
  EXPECT_EQ(state->token, token);
  // Everything after the class code is the message, blanks included; it returns below as the
  // notification's title.
  EXPECT_EQ(sim.adminLine("notify RPL-XB Besok ujian praktik"), "notified RPL-XB");
  const auto notes = await<std::optional<QList<AppNotification>>>([&](auto done) {
    NotificationService::fetchStudentNotifications(QString("RPL-XB"), std::nullopt, &context, done);
  });
  ASSERT_TRUE(notes);
  // The two lines above added one notification each, so a third means that the class had at least
  // one before. The check also protects the indexing below.
  ASSERT_GE(notes->size(), 3);
  EXPECT_EQ((*notes)[0].title, "Besok ujian praktik");  // newest first
  EXPECT_EQ((*notes)[1].title, "Token Fase 2 dibuka");
  EXPECT_EQ((*notes)[1].type, "token_extended");
  // One line for each way to go wrong: an unknown class, a phase that is not a number, a notice
  // without text and an unknown command. None may answer like a success.
  for (const char* bad : {"open-phase XX 1", "open-phase RPL-XA nol", "notify RPL-XA", "hapus semua"})
    EXPECT_FALSE(sim.adminLine(bad).startsWith("phase") || sim.adminLine(bad).startsWith("notified")) << bad;
}

TEST_F(Simulator, ScriptedRepliesStillComeFirst) {
  // The scripted reply is used up by the first request, so the second one reaches the simulator
  // again and succeeds.
  server.replyOnce("/api/quiz_class_info.php", qvtest::ScriptedReply(500));
  EXPECT_FALSE(await<std::optional<ClassInfo>>(
      [&](auto done) { QuizServerClient::fetchClassInfo("RPL-XA", &context, done); }));
  EXPECT_TRUE(await<std::optional<ClassInfo>>(
      [&](auto done) { QuizServerClient::fetchClassInfo("RPL-XA", &context, done); }));
  QString error;
  qvtest::ClassSimulator other(server);
  // The two kinds of failure are reported differently: a file that cannot be loaded returns false
  // and fills in the error text, while a script with a value of the wrong kind throws, here a
  // class code that is the number 5.
  EXPECT_FALSE(other.loadFile(qvtest::dataPath("classroom/missing.json"), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_THROW(other.load(Json{{"classes", Json::array({{{"id", 1}, {"code", 5}}})}}), qv::JsonError);
}

TEST_F(Simulator, AnExamRoundTripGradesAndNotifies) {
  const auto bank = await<std::optional<ServerQuestionBank>>(
      [&](auto done) { QuizServerClient::fetchQuestions("RPL-XA", 3, "dart", &context, done); });
  ASSERT_TRUE(bank);
  ASSERT_EQ(bank->questions().size(), 2);  // the teacher's question of phase 3 is blocked
  // One chosen option for each of the two questions. One choice is right, which gives the score of
  // 1 out of 2 below.
  const Json answers = Json::array({0, 1});
  EXPECT_TRUE(await<bool>([&](auto done) {
    QuizServerClient::submitResult("RPL-XA", 3, answers, "dart", "Adi", QString("24A001"), 2, &context, done);
  }));
  EXPECT_EQ(sim.results().constLast().score, 1);
  EXPECT_EQ(sim.results().constLast().total, 2);
  // A phase that is not open gives no questions.
  const auto closed = await<std::optional<ServerQuestionBank>>(
      [&](auto done) { QuizServerClient::fetchQuestions("RPL-XB", 2, "dart", &context, done); });
  EXPECT_FALSE(closed);
  // Submitting the result added this notification, and the refused fetch after it added none.
  EXPECT_EQ(sim.notifications().constLast().type, "grade_recorded");
}

TEST(QrvClassroom, TheServerCommandAndTheClientCommandTogether) {
  if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  // The client must not reach a keyring of the machine running the tests.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DBUS_SESSION_BUS_ADDRESS");
  QProcess server;
  server.setProcessEnvironment(env);
  // No port is given, so the address has to be read from the banner.
  server.start(QStringLiteral(QV_BINARY_DIR "/qrv"),
               {"classroom-server", "--script", qvtest::dataPath("classroom/class.json")});
  ASSERT_TRUE(server.waitForStarted(10000));
  ASSERT_TRUE(server.waitForReadyRead(20000));
  const QString banner = QString::fromUtf8(server.readLine());
  ASSERT_TRUE(banner.startsWith("classroom server on http://127.0.0.1:")) << banner.toStdString();
  const QString url = banner.section(' ', 3, 3);

  // Runs one client command as a process of its own and returns its exit code with the parsed
  // output. Closing the write channel ends the command's standard input, so it does not wait for
  // more. The parsed value is empty when the output is not JSON.
  auto client = [&](const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QV_BINARY_DIR "/qrv"), QStringList{"classroom"} + args + QStringList{"--endpoint", url});
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return std::make_pair(p.exitCode(), qv::tryParseJson(p.readAllStandardOutput()));
  };
  const auto [rcNotes, notes] = client({"notifs", "--class", "RPL-XA"});
  EXPECT_EQ(rcNotes, 0);
  ASSERT_TRUE(notes && notes->is_array());
  EXPECT_EQ(notes->size(), 4u);

  const auto [rcLogin, login] = client({"login", "bu.sari"}, "guru-rpl-2026\n");
  EXPECT_EQ(rcLogin, 0);
  ASSERT_TRUE(login);
  EXPECT_EQ((*login)["name"], "Sari Wulandari");
  // The login command prints who logged in but must keep the token out of its output.
  EXPECT_FALSE(login->contains("token"));
  // Each command is a new process, so the password is given again on standard input.
  const auto [rcAlerts, alerts] = client({"alerts", "--login", "bu.sari"}, "guru-rpl-2026\n");
  EXPECT_EQ(rcAlerts, 0);
  ASSERT_TRUE(alerts);
  EXPECT_EQ((*alerts)["count"], 5);
  const auto [rcClasses, classes] = client({"manage", "classes", "--login", "bu.sari"}, "guru-rpl-2026\n");
  EXPECT_EQ(rcClasses, 0);
  ASSERT_TRUE(classes && classes->is_array());
  EXPECT_EQ((*classes)[0]["students"], 40);

  server.write("open-phase RPL-XB 2\n");
  ASSERT_TRUE(server.waitForReadyRead(10000));
  QString answer, printed;
  // The server also prints the requests it handles, so the answer may come after several other
  // lines. The loop skips them until a line starts with "phase", and ends as well when nothing
  // arrives for five seconds. Skipped lines are kept in printed for the check at the end.
  do {
    while (server.canReadLine() && !answer.startsWith("phase")) {
      answer = QString::fromUtf8(server.readLine());
      printed += answer;
    }
  } while (!answer.startsWith("phase") && server.waitForReadyRead(5000));
  EXPECT_TRUE(answer.startsWith("phase 2 of RPL-XB open, token ")) << answer.toStdString();
  const auto [rcB, notesB] = client({"notifs", "--class", "RPL-XB"});
  ASSERT_TRUE(notesB && notesB->is_array() && !notesB->empty());
  EXPECT_EQ((*notesB)[0]["title"], "Token Fase 2 dibuka");
  // The requests it printed carry no secret.
  printed += QString::fromUtf8(server.readAll());
  // Shows that the login request really is in the collected output. Without it, the password check
  // below would also pass on empty text.
  EXPECT_TRUE(printed.contains("/api/teacher_login.php"));
  server.kill();
  server.waitForFinished();
  EXPECT_FALSE(printed.contains("guru-rpl-2026"));
}
