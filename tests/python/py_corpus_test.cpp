// Every program in tests/data/python runs through the runner worker (the
// path `qrv run-program python` takes) with exactly the output stored beside
// it, which python3 printed for the same input. When python3 is installed,
// the stored outputs are checked against it too, so they cannot drift.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "services/runners/python/py_runner.h"
#include "support/test_env.h"

namespace {

struct Program {
  QString name;
  QString source;
  QString input;
  QString expected;
};

QList<Program> corpus() {
  const QDir data(qvtest::dataPath(QStringLiteral("python")));
  QList<Program> list;
  for (const QString& name : data.entryList({QStringLiteral("*.py")}, QDir::Files, QDir::Name)) {
    const QString base = data.filePath(QFileInfo(name).completeBaseName());
    Program p;
    p.name = name;
    p.source = qvtest::readTextFile(data.filePath(name));
    p.input = qvtest::readTextFile(base + QStringLiteral(".stdin"));
    p.expected = qvtest::readTextFile(base + QStringLiteral(".out"));
    list << p;
  }
  return list;
}

TEST(PyCorpus, WorkerPrintsWhatPythonPrinted) {
  const QList<Program> programs = corpus();
  ASSERT_GE(programs.size(), 40);
  for (const Program& p : programs) {
    ASSERT_FALSE(p.expected.isEmpty()) << p.name.toStdString() << " has no .out file";
    const RunnerResult r = runProgramBlocking(PyRunner::sourceRequest(p.source, p.input));
    EXPECT_EQ(r.status, RunStatus::finished) << p.name.toStdString();
    EXPECT_EQ(r.text.toStdString(), p.expected.toStdString()) << p.name.toStdString();
  }
}

// The python3 executable itself: a wrapper script on PATH (pyenv's shim, for
// one) starts slowly on every call.
QString python3() {
  const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (onPath.isEmpty()) return {};
  QProcess p;
  p.start(onPath, {QStringLiteral("-c"), QStringLiteral("import sys; print(sys.executable)")});
  p.waitForFinished(60000);
  const QString real = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  return real.isEmpty() ? onPath : real;
}

TEST(PyCorpus, StoredOutputsAreWhatPython3Prints) {
  const QString python = python3();
  if (python.isEmpty()) GTEST_SKIP() << "python3 not found: the stored outputs are not re-checked";
  const QDir data(qvtest::dataPath(QStringLiteral("python")));
  for (const Program& p : corpus()) {
    QProcess proc;
    proc.start(python, {data.filePath(p.name)});
    proc.write(p.input.toUtf8());
    proc.closeWriteChannel();
    ASSERT_TRUE(proc.waitForFinished(60000)) << p.name.toStdString();
    EXPECT_EQ(QString::fromUtf8(proc.readAllStandardOutput()).toStdString(), p.expected.toStdString())
        << p.name.toStdString();
  }
}

}  // namespace
