// `qrv practice fetch` and `grade` against `qrv classroom-server`, run as a
// developer runs them: a fetched task is graded whole, its template included.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include "services/core/json.h"
#include "support/qrv_process.h"
#include "support/test_env.h"

// Starts a classroom server process, opens a phase through its standard input, fetches the task
// over HTTP and grades an answer in a second qrv run. The fetched task travels through a temporary
// JSON file, and its template with one line inserted becomes the code file. The order matters: the
// server must report that it is listening before the phase is opened, and the phase must be open
// before the fetch.
TEST(QrvPractice, AFetchedTaskIsGradedWithItsTemplate) {
  if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  QTcpServer probe;
  // Port 0 lets the system choose a free port. The probe is closed before the server starts, so
  // that the server can bind the same number.
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  QProcess classroom;
  classroom.start(QStringLiteral(QV_BINARY_DIR "/qrv"), {"classroom-server", "--port", QString::number(port), "--script",
                                                         qvtest::dataPath("classroom/class.json")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return classroom.readAllStandardOutput().contains("classroom server on"); }, 10000));
  classroom.write("open-phase RPL-XA 1\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return classroom.readAllStandardOutput().contains("open, token"); }, 10000));

  const QString endpoint = QStringLiteral("http://127.0.0.1:%1").arg(port);
  const qvtest::QrvRun fetched = qvtest::qrv({"practice", "fetch", "RPL-XA", "1", "python", "--endpoint", endpoint});
  ASSERT_EQ(fetched.exitCode, 0) << fetched.err.toStdString();
  const Json reply = qv::parseJson(fetched.out);
  ASSERT_TRUE(reply["active"].get<bool>());
  const Json task = reply["assignments"][0];
  const QString templ = QString::fromStdString(task["template"].get<std::string>());
  ASSERT_TRUE(templ.contains("KERJAKAN DI SINI")) << templ.toStdString();
  EXPECT_FALSE(QString::fromStdString(task["instructions"].get<std::string>()).isEmpty());

  auto dir = qvtest::makeTempDir();
  QFile taskFile(dir->path() + "/task.json");
  ASSERT_TRUE(taskFile.open(QIODevice::WriteOnly));
  // The whole task object is saved, so the grader compares the code with the very template it was
  // made from.
  taskFile.write(QByteArray::fromStdString(task.dump()));
  taskFile.close();
  // The answer goes on the line after the opening marker; the rest stays.
  QStringList lines = templ.split('\n');
  // Looking up a regular expression in a QStringList matches whole entries, hence the .* on both
  // sides; the comment prefix and the = signs surround the words.
  const qsizetype open = lines.indexOf(QRegularExpression(".*KERJAKAN DI SINI.*"));
  ASSERT_GE(open, 0);
  lines.insert(open + 1, "hasil = a + b");
  QFile code(dir->path() + "/main.py");
  ASSERT_TRUE(code.open(QIODevice::WriteOnly));
  code.write(lines.join('\n').toUtf8());
  code.close();

  const qvtest::QrvRun graded = qvtest::qrv({"practice", "grade", taskFile.fileName(), code.fileName()});
  EXPECT_EQ(graded.exitCode, 0) << graded.err.toStdString();
  // The template check is reported first and the test count after it, so one prefix covers both.
  EXPECT_TRUE(graded.out.startsWith("locked part intact\nHasil Uji: 1/1 (100%)")) << graded.out.toStdString();
  classroom.kill();
  classroom.waitForFinished(5000);
}
