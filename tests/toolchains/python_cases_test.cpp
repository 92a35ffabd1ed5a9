// The Python runner's table of programs (tests/python/py_cpython_cases.h)
// run by Debian's own /usr/bin/python3: each expected text is what CPython
// prints, each error names the line CPython's traceback ends at, and each
// program the runner refuses as outside its subset is valid Python.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "python/py_cpython_cases.h"
#include "support/test_env.h"

namespace {

struct Ran {
  int exitCode = -1;
  QString out;
  QString err;
};

Ran runPython3(const QString& dir, const char* source) {
  QFile f(dir + QStringLiteral("/prog.py"));
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(source);
  f.close();
  QProcess p;
  p.setWorkingDirectory(dir);
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("prog.py")});
  p.closeWriteChannel();
  if (!p.waitForFinished(60000)) return {};
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

TEST(PythonCases, ExpectedTextsAreWhatPython3Prints) {
  if (!QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
    GTEST_SKIP() << "/usr/bin/python3 not installed: the Python cases are not compared";
  const QString errorTag = QStringLiteral("[Quorvane Python Runner v1] Error: ");
  static const QRegularExpression traceLine(QStringLiteral(R"(, line (\d+))"));
  auto tmp = qvtest::makeTempDir();
  for (const pycases::Case& c : pycases::cases()) {
    SCOPED_TRACE(c.name);
    const Ran r = runPython3(tmp->path(), c.source);
    const QString expected = QString::fromUtf8(c.expected);
    switch (c.peer) {
      case pycases::Peer::prints:
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.toStdString(), expected.toStdString());
        break;
      case pycases::Peer::fails: {
        EXPECT_NE(r.exitCode, 0);
        const qsizetype tag = expected.indexOf(errorTag);
        ASSERT_GE(tag, 0);
        EXPECT_EQ(r.out.toStdString(), expected.left(tag).toStdString());
        const QStringList trace = r.err.trimmed().split(u'\n');
        EXPECT_TRUE(trace.last().startsWith(QString::fromUtf8(c.pyError) + u':')) << r.err.toStdString();
        // The last line the traceback names is the innermost one, the line of the message.
        QString last;
        for (auto it = traceLine.globalMatch(r.err); it.hasNext();) last = it.next().captured(1);
        EXPECT_EQ(last.toInt(), c.pyLine) << r.err.toStdString();
        EXPECT_TRUE(expected.contains(QStringLiteral("(baris %1").arg(c.pyLine))) << expected.toStdString();
        break;
      }
      case pycases::Peer::refused:
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(expected.contains(QStringLiteral("belum didukung"))) << expected.toStdString();
        break;
    }
  }
}

}  // namespace
