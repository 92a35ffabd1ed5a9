// Every learner program in tests/data/dart runs through the Dart runner and
// the worker process (the path the application takes) and prints exactly the
// output stored beside it. The stored outputs were written from Dart's own
// rules for each program and its input (number texts, collection texts,
// how a prompt without a line end and the next print share the console).

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "services/runners/dart/dart_runner.h"
#include "support/test_env.h"

namespace {

TEST(DartRunnerCorpus, EveryProgramPrintsItsStoredOutput) {
  const QDir data(qvtest::dataPath(QStringLiteral("dart")));
  const QStringList names = data.entryList({QStringLiteral("*.dart")}, QDir::Files, QDir::Name);
  ASSERT_GE(names.size(), 40);
  for (const QString& name : names) {
    const QString base = data.filePath(QFileInfo(name).completeBaseName());
    ASSERT_TRUE(QFileInfo::exists(base + QStringLiteral(".out"))) << name.toStdString() << " has no .out file";
    const QString source = qvtest::readTextFile(data.filePath(name));
    const QString input = qvtest::readTextFile(base + QStringLiteral(".stdin"));
    const QString expected = qvtest::readTextFile(base + QStringLiteral(".out"));
    const RunnerResult r = DartRunner::runProjectBlocking({{QStringLiteral("main.dart"), source}}, QStringLiteral("main.dart"), input);
    EXPECT_EQ(r.status, RunStatus::finished) << name.toStdString();
    EXPECT_EQ(r.text.toStdString(), expected.toStdString()) << name.toStdString();
  }
}

}  // namespace
