// The valid learner programs the code-intelligence checks are held to
// (tests/data/intel) build and run with the real compilers and interpreters:
// gcc, g++, python3 and fpc, each on its .stdin file when there is one.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <iostream>

#include "support/test_env.h"

namespace {

// Builds and runs sample programs in four languages and asks that they end normally with exit code
// 0; what they print is not compared with anything. The test walks the language table, builds into
// one temporary folder where the language needs a build, then runs the result on the matching
// .stdin text. A missing tool leaves out its language, and the test counts as skipped when no
// program was run at all.
struct Outcome {
  bool ok = false;
  QString detail;
};

Outcome run(const QString& program, const QStringList& args, const QString& dir, const QByteArray& input) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.start(program, args);
  if (!p.waitForStarted(20000)) return {false, program + QStringLiteral(" did not start")};
  p.write(input);
  // Ends the input, so a program that asks for more than the file gives meets end of file and does
  // not wait.
  p.closeWriteChannel();
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    return {false, program + QStringLiteral(" did not finish")};
  }
  // Standard error goes first, so that its messages survive the cut to 2000 characters when a
  // program prints a lot.
  const QString output = QString::fromUtf8(p.readAllStandardError()) + QString::fromUtf8(p.readAllStandardOutput());
  return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, output.left(2000)};
}

struct Language {
  const char* folder;
  const char* pattern;
  const char* tool;
};

}  // namespace

TEST(LearnerCorpus, ProgramsBuildAndRun) {
  const Language languages[] = {{"c", "*.c", "gcc"}, {"cpp", "*.cpp", "g++"}, {"python", "*.py", "python3"}, {"pascal", "*.pas", "fpc"}};
  auto tmp = qvtest::makeTempDir();
  int checked = 0;
  for (const Language& lang : languages) {
    const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(lang.tool));
    if (tool.isEmpty()) {
      std::cout << lang.tool << " not found: the " << lang.folder << " programs are not built\n";
      continue;
    }
    const QDir dir(qvtest::dataPath(QStringLiteral("intel/") + QString::fromLatin1(lang.folder)));
    for (const QString& name : dir.entryList({QString::fromLatin1(lang.pattern)}, QDir::Files, QDir::Name)) {
      const QString source = dir.filePath(name);
      const QString base = QFileInfo(name).completeBaseName();
      // A program prog.c is paired with prog.stdin; without that file it runs on empty input.
      const QString stdinPath = dir.filePath(base + QStringLiteral(".stdin"));
      const QByteArray input = QFileInfo::exists(stdinPath) ? qvtest::readTextFile(stdinPath).toUtf8() : QByteArray();
      const QString exe = tmp->path() + QLatin1Char('/') + base;
      // Starts as a success because Python has no build step, and the check below serves all the
      // languages.
      Outcome built{true, {}};
      QString program = exe;
      QStringList args;
      if (QString::fromLatin1(lang.folder) == QLatin1String("python")) {
        program = tool;
        args = {source};
      } else if (QString::fromLatin1(lang.folder) == QLatin1String("pascal")) {
        built = run(tool, {QStringLiteral("-v0"), QStringLiteral("-FE") + tmp->path(), QStringLiteral("-FU") + tmp->path(), source},
                    tmp->path(), {});
      } else {
        // -lm follows the source, as the linker searches a library for names still open from what
        // came before it.
        built = run(tool, {QStringLiteral("-o"), exe, source, QStringLiteral("-lm")}, tmp->path(), {});
      }
      ASSERT_TRUE(built.ok) << name.toStdString() << " does not build:\n" << built.detail.toStdString();
      const Outcome ran = run(program, args, tmp->path(), input);
      EXPECT_TRUE(ran.ok) << name.toStdString() << " fails:\n" << ran.detail.toStdString();
      ++checked;
    }
  }
  if (checked == 0) GTEST_SKIP() << "no toolchain found";
}
