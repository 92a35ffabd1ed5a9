// Every program in tests/data/c (with its .stdin file) runs through the
// interpreter with the same output as the same file built by gcc/g++ (when the
// compilers are present). The input is run as closed, so reading past its end
// is end of file, as for the native program.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "services/runners/c/c_engine.h"
#include "support/test_env.h"

namespace {

struct Built {
  bool ok = false;
  QString error;
  QString output;
};

Built buildAndRun(const QString& compiler, const QString& source, const QString& input, const QString& dir) {
  Built b;
  const QString exe = dir + QStringLiteral("/") + QFileInfo(source).completeBaseName() + QStringLiteral(".bin");
  QProcess cc;
  cc.start(compiler, {QStringLiteral("-O0"), QStringLiteral("-w"), QStringLiteral("-o"), exe, source, QStringLiteral("-lm")});
  if (!cc.waitForFinished(120000) || cc.exitCode() != 0) {
    b.error = QString::fromUtf8(cc.readAllStandardError());
    return b;
  }
  QProcess run;
  run.start(exe, {});
  run.write(input.toUtf8());
  run.closeWriteChannel();
  if (!run.waitForFinished(20000)) {
    b.error = QStringLiteral("the native program did not finish");
    return b;
  }
  b.output = QString::fromUtf8(run.readAllStandardOutput());
  b.ok = true;
  return b;
}

TEST(CCorpus, SameOutputAsGcc) {
  const QString gcc = QStandardPaths::findExecutable(QStringLiteral("gcc"));
  const QString gpp = QStandardPaths::findExecutable(QStringLiteral("g++"));
  if (gcc.isEmpty() || gpp.isEmpty()) GTEST_SKIP() << "gcc/g++ not found: the corpus is not compared";
  const QDir data(QStringLiteral(QV_TEST_DATA_DIR "/c"));
  const QStringList sources = data.entryList({QStringLiteral("*.c"), QStringLiteral("*.cpp")}, QDir::Files, QDir::Name);
  ASSERT_GE(sources.size(), 10);
  auto tmp = qvtest::makeTempDir();
  for (const QString& name : sources) {
    const QString path = data.filePath(name);
    const bool cpp = name.endsWith(QLatin1String(".cpp"));
    const QString stdinPath = data.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".stdin"));
    const QString input = QFileInfo::exists(stdinPath) ? qvtest::readTextFile(stdinPath) : QString();
    const Built native = buildAndRun(cpp ? gpp : gcc, path, input, tmp->path());
    ASSERT_TRUE(native.ok) << name.toStdString() << ": " << native.error.toStdString();
    const cinterp::CRunResult r =
        cinterp::runCProgram(qvtest::readTextFile(path).toStdString(), input.toStdString(), cpp,
                             /*stdinClosed=*/true);  // as a native program meets end of file
    EXPECT_EQ(r.text, native.output.toStdString()) << name.toStdString();
  }
}

}  // namespace
