// Every program in tests/data/pascal (with its .stdin file; a folder is a
// project whose main.pas uses the units beside it) runs through the runner's
// job with exactly the output of the same program built by fpc -Mobjfpc, when
// fpc is installed. The builds go three at a time, each in a folder of its own.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent>
#include <gtest/gtest.h>

#include "services/runners/pascal/pascal_runner.h"
#include "support/test_env.h"

namespace {

struct Program {
  QString name;
  PascalProjectFiles files;  // the main program first
  QString input;
  QString native;   // output of the fpc build
  QString failure;  // why there is none
};

Program load(const QFileInfo& entry) {
  Program p;
  const QDir data(QStringLiteral(QV_TEST_DATA_DIR "/pascal"));
  if (entry.isDir()) {
    p.name = entry.fileName();
    const QDir dir(entry.absoluteFilePath());
    p.files.append({QStringLiteral("main.pas"), qvtest::readTextFile(dir.filePath(QStringLiteral("main.pas")))});
    for (const QString& f : dir.entryList({QStringLiteral("*.pas")}, QDir::Files, QDir::Name))
      if (f != QLatin1String("main.pas")) p.files.append({f, qvtest::readTextFile(dir.filePath(f))});
    p.input = qvtest::readTextFile(dir.filePath(QStringLiteral("main.stdin")));
  } else {
    p.name = entry.completeBaseName();
    p.files.append({QStringLiteral("main.pas"), qvtest::readTextFile(entry.absoluteFilePath())});
    p.input = qvtest::readTextFile(data.filePath(p.name + QStringLiteral(".stdin")));
  }
  return p;
}

void buildWithFpc(Program& p, const QString& root) {
  const QString dir = root + u'/' + p.name;
  QDir().mkpath(dir);
  for (const auto& [name, text] : p.files) {
    QFile f(dir + u'/' + name);
    if (!f.open(QIODevice::WriteOnly)) {
      p.failure = QStringLiteral("cannot write ") + f.fileName();
      return;
    }
    f.write(text.toUtf8());
  }
  QProcess fpc;
  fpc.setWorkingDirectory(dir);
  fpc.start(QStringLiteral("fpc"), {QStringLiteral("-Mobjfpc"), QStringLiteral("-v0"), QStringLiteral("main.pas")});
  if (!fpc.waitForFinished(120000) || fpc.exitCode() != 0) {
    p.failure = QStringLiteral("fpc failed: ") + QString::fromUtf8(fpc.readAllStandardOutput() + fpc.readAllStandardError());
    return;
  }
  QProcess run;
  run.setWorkingDirectory(dir);
  run.start(dir + QStringLiteral("/main"), {});
  run.write(p.input.toUtf8());
  run.closeWriteChannel();
  if (!run.waitForFinished(20000)) {
    run.kill();
    p.failure = QStringLiteral("the fpc build did not finish");
    return;
  }
  p.native = QString::fromUtf8(run.readAllStandardOutput());
}

TEST(PascalCorpus, SameOutputAsFpc) {
  if (QStandardPaths::findExecutable(QStringLiteral("fpc")).isEmpty())
    GTEST_SKIP() << "fpc not found: the corpus is not compared";
  const QDir data(QStringLiteral(QV_TEST_DATA_DIR "/pascal"));
  QList<Program> programs;
  for (const QFileInfo& f : data.entryInfoList({QStringLiteral("*.pas")}, QDir::Files, QDir::Name)) programs << load(f);
  for (const QFileInfo& d : data.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) programs << load(d);
  ASSERT_GE(programs.size(), 25);
  auto tmp = qvtest::makeTempDir();
  QThreadPool pool;
  pool.setMaxThreadCount(3);
  QtConcurrent::blockingMap(&pool, programs, [&](Program& p) { buildWithFpc(p, tmp->path()); });
  for (const Program& p : programs) {
    ASSERT_TRUE(p.failure.isEmpty()) << p.name.toStdString() << ": " << p.failure.toStdString();
    RunnerRequest request = PascalRunner::projectRequest(p.files, QStringLiteral("main.pas"), p.input);
    request.stdinClosed = true;  // as the native program meets end of file
    const RunnerOutcome r = runPascalJob(request);
    EXPECT_EQ(r.text.toStdString(), p.native.toStdString()) << p.name.toStdString();
  }
}

}  // namespace
