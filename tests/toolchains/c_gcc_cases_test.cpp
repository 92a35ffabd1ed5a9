// The programs of tests/crunner/c_gcc_cases.h built by Debian's own gcc and
// g++: each prints what the table says, and each refused one is refused on
// the line the table gives, so the interpreter's table stays gcc's.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "../crunner/c_gcc_cases.h"
#include "services/runners/c/c_engine.h"
#include "support/test_env.h"

namespace {

// Holds the interpreter's table of C and C++ programs to what gcc and g++ really do. buildAndRun
// compiles one source in a temporary folder and returns either the program's output or the
// compiler's messages. The first test compares that output with the table and with the
// interpreter's text. The second takes the line of the compiler's first error and wants the same
// line from the table and in the interpreter's message.
struct Built {
  // Tells whether the build succeeded; the program's own exit code does not change it.
  bool ok = false;
  QString output;  // the program's output, or the compiler's messages
};

Built buildAndRun(const char* source, bool cpp, const QString& dir) {
  const QString src = dir + (cpp ? QStringLiteral("/case.cpp") : QStringLiteral("/case.c"));
  QFile f(src);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  f.write(source);
  // Closed before the compiler starts, so that the buffered text is in the file when it is read.
  f.close();
  QProcess cc;
  cc.start(cpp ? QStringLiteral("/usr/bin/g++") : QStringLiteral("/usr/bin/gcc"),
           {QStringLiteral("-O0"), QStringLiteral("-w"), QStringLiteral("-o"), dir + QStringLiteral("/case"), src});
  cc.waitForFinished(120000);
  if (cc.exitStatus() != QProcess::NormalExit || cc.exitCode() != 0)
    return {false, QString::fromUtf8(cc.readAllStandardError())};
  QProcess p;
  p.start(dir + QStringLiteral("/case"), {});
  // Ends standard input, so a program that reads gets end of file, matching the empty input given
  // to the interpreter.
  p.closeWriteChannel();
  p.waitForFinished(60000);
  return {true, QString::fromUtf8(p.readAllStandardOutput())};
}

bool installed() {
  return QFileInfo(QStringLiteral("/usr/bin/gcc")).isExecutable() && QFileInfo(QStringLiteral("/usr/bin/g++")).isExecutable();
}

TEST(CGccCases, GccPrintsWhatTheInterpreterPrints) {
  if (!installed()) GTEST_SKIP() << "/usr/bin/gcc or /usr/bin/g++ not installed: nothing to compare with";
  auto tmp = qvtest::makeTempDir();
  for (const cgcc::RunCase& c : cgcc::kRunCases) {
    SCOPED_TRACE(c.name);
    const Built b = buildAndRun(c.source, c.cpp, tmp->path());
    ASSERT_TRUE(b.ok) << b.output.toStdString();
    EXPECT_EQ(b.output.toStdString(), c.output);
    EXPECT_EQ(cinterp::runCProgram(c.source, "", c.cpp).text, b.output);
  }
}

TEST(CGccCases, GccRefusesOnTheLineTheInterpreterNames) {
  if (!installed()) GTEST_SKIP() << "/usr/bin/gcc or /usr/bin/g++ not installed: nothing to compare with";
  auto tmp = qvtest::makeTempDir();
  // Captures the line number, such as 5 from "case.c:5:12: error:", and fits case.cpp as well.
  static const QRegularExpression firstError(QStringLiteral(R"(case\.cp?p?:(\d+):\d+: error:)"));
  for (const cgcc::ErrorCase& c : cgcc::kErrorCases) {
    SCOPED_TRACE(c.name);
    const Built b = buildAndRun(c.source, c.cpp, tmp->path());
    ASSERT_FALSE(b.ok) << "gcc builds it";
    const QRegularExpressionMatch m = firstError.match(b.output);
    ASSERT_TRUE(m.hasMatch()) << b.output.toStdString();
    EXPECT_EQ(m.captured(1).toInt(), c.line) << b.output.toStdString();
    const QString message = cinterp::runCProgram(c.source, "", c.cpp).message;
    EXPECT_TRUE(message.contains(QStringLiteral("(baris %1)").arg(c.line))) << message.toStdString();
  }
}

}  // namespace
