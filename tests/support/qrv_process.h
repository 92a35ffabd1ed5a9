#pragma once
// The qrv developer driver run as a shell user runs it: tests of its
// subcommands start the built program and read what it printed.
//
//   if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
//   const qvtest::QrvRun r = qvtest::qrv({"flow", path});
//   EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();

#include <QString>
#include <QStringList>

namespace qvtest {

struct QrvRun {
  int exitCode;
  QString out;
  QString err;
};

// Whether the build folder holds the qrv program.
bool qrvBuilt();

// Runs qrv with `args` (waiting at most a minute) and gives its exit code and
// its standard output and error as UTF-8 text.
QrvRun qrv(const QStringList& args);

}  // namespace qvtest
