// The qrv subcommands over the points, challenge and progress engines, run as
// a developer runs them, and `qrv classroom-server` answering a real sync.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include "data/builtin_challenges.h"
#include "services/core/preferences.h"
#include "services/platform/quiz_server_client.h"
#include "support/qrv_process.h"
#include "support/test_env.h"

TEST(QrvChallenge, EveryReferenceChartPassesAndAHardCodedOneIsTold) {
  // The tests start the built qrv program as a separate process. Without the binary they are
  // skipped, not failed.
  if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  // Each built-in challenge needs a reference chart named after its id in the test data. Adding a
  // challenge without one makes this loop fail.
  for (const FlowchartChallenge& c : builtinChallenges()) {
    const qvtest::QrvRun r =
        qvtest::qrv({"challenge", "check", c.id, qvtest::dataPath("challenges/" + c.id + ".quorvane")});
    EXPECT_EQ(r.exitCode, 0) << c.id.toStdString() << "\n" << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("PASSED %1/%1").arg(c.tests.size()))) << r.out.toStdString();
  }
  auto dir = qvtest::makeTempDir();
  const QString chart = dir->path() + "/mundur.quorvane";
  QFile f(chart);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The chart reads n but prints the fixed text 3, 2, 1. That is right for an input of 3 and wrong
  // for 5. In the raw string \\n is a JSON escape for a backslash and an n, so the line breaks are
  // left to the chart's own text literal.
  f.write(R"({"nextId":5,"nodes":[
    {"id":1,"x":400,"y":180,"title":"Start","color":4284922730,"shape":"rounded","payload":null,"ioMode":null},
    {"id":3,"x":400,"y":320,"title":"Masukkan n","color":4294953512,"shape":"parallelogram","payload":"n","ioMode":"input"},
    {"id":4,"x":400,"y":460,"title":"Hasil","color":4294953512,"shape":"parallelogram","payload":"'3\\n2\\n1'","ioMode":"output"},
    {"id":2,"x":400,"y":600,"title":"Stop","color":4293874512,"shape":"rounded","payload":null,"ioMode":null}],
    "edges":[{"from":1,"to":3},{"from":3,"to":4},{"from":4,"to":2}]})");
  // Closing writes out the buffered text before the other process opens the file.
  f.close();
  const qvtest::QrvRun r = qvtest::qrv({"challenge", "check", "hitung_mundur", chart});
  // Exit code 1 means that the chart was checked and did not pass. Code 2, tested below with the
  // same chart, stands for a challenge id that does not exist.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.contains("test 2 FAIL  input [5]  expected \"5\\n4\\n3\\n2\\n1\"")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("message: Jangan menaruh seluruh jawaban dalam satu node output — susun logikanya."))
      << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("NOT PASSED")) << r.out.toStdString();
  EXPECT_EQ(qvtest::qrv({"challenge", "check", "tidak_ada", chart}).exitCode, 2);
}

TEST(QrvChallenge, ListShowsOrderOpenAndDone) {
  if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  auto dir = qvtest::makeTempDir();
  const QString prefs = dir->path() + "/prefs.json";
  // With --prefs a passed check is recorded in that file. This is the only way the list command, a
  // separate process, can know that sapa_aku is done.
  ASSERT_EQ(qvtest::qrv({"challenge", "check", "sapa_aku", qvtest::dataPath("challenges/sapa_aku.quorvane"),
                         "--prefs", prefs})
                .exitCode,
            0);
  const qvtest::QrvRun r = qvtest::qrv({"challenge", "list", "--prefs", prefs});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList lines = r.out.split('\n');
  EXPECT_EQ(lines[0], QString::fromUtf8("Fase 1 — Dasar (Output & Variabel)"));
  // Lines are compared by position, so the phase heading and the order of the challenges are
  // tested too. Finishing the first challenge opens the second, while the third stays locked
  // because the second is not done.
  EXPECT_TRUE(lines[1].contains("sapa_aku") && lines[1].contains("[open, done]")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].contains("luas_persegi") && lines[2].contains("[open]")) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].contains("jumlah_dua") && lines[3].contains("[locked]")) << lines[3].toStdString();
}

TEST(QrvPoints, EventsProgressAndASyncWithTheClassroomServer) {
  if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  auto dir = qvtest::makeTempDir();
  const QString prefsPath = dir->path() + "/prefs.json";
  // A fixed time keeps the events on one day and makes the sync time predictable.
  const QString now = "2024-05-06T10:00:00";

  qvtest::QrvRun r = qvtest::qrv({"points", "event", "flowchart_run", "--prefs", prefsPath, "--now", now});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.startsWith(QString::fromUtf8("earned: 🌱 first_step (Langkah Pertama)\nxp 2 (level 1, 2/100"))) << r.out.toStdString();
  // first_step is missing from this line because the run above already earned it. A badge carried
  // over in the preferences file is not earned twice.
  r = qvtest::qrv({"points", "quiz", "8", "8", "--prefs", prefsPath, "--now", now});
  EXPECT_TRUE(r.out.startsWith(QString::fromUtf8("earned: 📝 quiz_1 (Ulangan Pertama) 💯 quiz_perfect (Sempurna!)")))
      << r.out.toStdString();
  r = qvtest::qrv({"points", "state", "--prefs", prefsPath});
  // The run and first_step make two. The perfect quiz adds four: quiz_done and quiz_perfect as
  // events, and a badge entry for each.
  EXPECT_TRUE(r.out.contains("queued 6\n")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("last sync -")) << r.out.toStdString();

  r = qvtest::qrv({"progress", "quiz", "2", "18", "20", "--prefs", prefsPath});
  EXPECT_TRUE(r.out.startsWith(
      R"(stored {"moduleCompleted":{"2":false},"quizBestScores":{"2":18},"quizTotals":{"2":20}})"))
      << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("module 2: open, best quiz 90%")) << r.out.toStdString();

  // The class server, in its own process; the profile points at it.
  QTcpServer probe;
  // Borrows a free port from the system and releases it, so that the server process started below
  // can listen on it.
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  {
    // The inner block ends this object before another process opens the same file. The flush is
    // checked because the sync depends on these settings being on disk.
    Preferences stored(prefsPath);
    stored.setString(QuizServerClient::kEndpointKey, QStringLiteral("http://127.0.0.1:%1").arg(port));
    stored.setString(QuizServerClient::kClassCodeKey, "X1");
    stored.setString(QuizServerClient::kStudentNameKey, "Budi & Ani");
    stored.setString(QuizServerClient::kStudentNisKey, "0042");
    ASSERT_TRUE(stored.flush());
  }
  QProcess classroom;
  classroom.start(QStringLiteral(QV_BINARY_DIR "/qrv"), {"classroom-server", "--port", QString::number(port)});
  // The sync must not start before the server is listening, so the test waits for its start
  // message. Each read consumes the output, so the text read later holds only what came after.
  ASSERT_TRUE(QTest::qWaitFor([&] { return classroom.readAllStandardOutput().contains("classroom server on"); }, 10000));
  r = qvtest::qrv({"points", "sync", "--prefs", prefsPath, "--now", now});
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  // 2 points for the run and 75 for the perfect quiz. The server's answer must leave that total as
  // it is.
  EXPECT_TRUE(r.out.startsWith("sync ok\nxp 77 (level 1")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("queued 0\n")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("last sync 2024-05-06T10:00:00.000")) << r.out.toStdString();
  // Gives the server's log line time to come through the pipe before it is read.
  QTest::qWait(100);
  const QString served = QString::fromUtf8(classroom.readAllStandardOutput());
  // The log shows the decoded fields: the & in the name did not split the form, and the number
  // kept its leading zeros.
  EXPECT_TRUE(served.contains("POST /api/gamification_sync.php class=X1 name=Budi & Ani nis=0042 events=[")) << served.toStdString();
  // The server does not stop by itself. Waiting after the kill lets the process end before its
  // QProcess object is destroyed.
  classroom.kill();
  classroom.waitForFinished(5000);
}
