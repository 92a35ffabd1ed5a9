// Every program in tests/data/c (with its .stdin file) runs through the
// interpreter with the same output as the same file built by gcc/g++ (when the
// compilers are present). The input is run as closed, so reading past its end
// is end of file, as for the native program. Each folder of tests/data/c/projects
// is one project: its sources are built together natively, and the
// interpreter runs the translation unit built from main.c or main.cpp.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "services/runners/c/c_engine.h"
#include "services/runners/c/c_runner.h"
#include "support/test_env.h"

namespace {

struct Built {
  bool ok = false;
  QString error;
  QString output;
};

// Reading past the input is end of file, as for the native program.
EngineOptions closedInput() {
  EngineOptions options;
  options.stdinClosed = true;
  return options;
}

Built buildAndRun(const QString& compiler, const QStringList& sources, const QString& input, const QString& dir) {
  Built b;
  const QString exe = dir + QStringLiteral("/") + QFileInfo(QFileInfo(sources.first()).path()).fileName() +
                      QFileInfo(sources.first()).completeBaseName() + QStringLiteral(".bin");
  QProcess cc;
  cc.start(compiler, QStringList{QStringLiteral("-O0"), QStringLiteral("-w"), QStringLiteral("-o"), exe} + sources +
                         QStringList{QStringLiteral("-lm")});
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
    const Built native = buildAndRun(cpp ? gpp : gcc, {path}, input, tmp->path());
    ASSERT_TRUE(native.ok) << name.toStdString() << ": " << native.error.toStdString();
    const EngineResult r =
        cinterp::runCProgram(qvtest::readTextFile(path).toStdString(), input.toStdString(), cpp, closedInput());
    EXPECT_EQ(r.text, native.output) << name.toStdString();
  }
}

TEST(CCorpus, ProjectsRunAsTheirFilesBuiltTogether) {
  const QString gcc = QStandardPaths::findExecutable(QStringLiteral("gcc"));
  const QString gpp = QStandardPaths::findExecutable(QStringLiteral("g++"));
  if (gcc.isEmpty() || gpp.isEmpty()) GTEST_SKIP() << "gcc/g++ not found: the projects are not compared";
  const QDir projects(QStringLiteral(QV_TEST_DATA_DIR "/c/projects"));
  const QStringList names = projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  ASSERT_GE(names.size(), 2);
  auto tmp = qvtest::makeTempDir();
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QDir dir(projects.filePath(name));
    const bool cpp = dir.exists(QStringLiteral("main.cpp"));
    CProjectFiles files;
    QStringList sources;
    for (const QString& f : dir.entryList(QDir::Files, QDir::Name)) {
      if (f.endsWith(QLatin1String(".stdin"))) continue;
      files.append({f, qvtest::readTextFile(dir.filePath(f))});
      if (f.endsWith(cpp ? QLatin1String(".cpp") : QLatin1String(".c"))) sources << dir.filePath(f);
    }
    const QString input = qvtest::readTextFile(dir.filePath(QStringLiteral("input.stdin")));
    const Built native = buildAndRun(cpp ? gpp : gcc, sources, input, tmp->path());
    ASSERT_TRUE(native.ok) << native.error.toStdString();
    const QString unit = CRunner::resolveTranslationUnit(files, cpp ? QStringLiteral("main.cpp") : QStringLiteral("main.c"), cpp);
    const EngineResult r = cinterp::runCProgram(unit.toStdString(), input.toStdString(), cpp, closedInput());
    EXPECT_EQ(r.text, native.output);
  }
}

}  // namespace
