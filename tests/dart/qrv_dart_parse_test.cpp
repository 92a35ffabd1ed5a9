// qrv dart-parse: outline and diagnostics from a shell, exit status by result.

#include <QFile>
#include <gtest/gtest.h>

#include "support/qrv_process.h"
#include "support/test_env.h"

namespace {

using qvtest::qrv;
using qvtest::QrvRun;

}  // namespace

TEST(QrvDartParse, OutlineOfACleanFileAndExitZero) {
  if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  const QrvRun r = qrv({QStringLiteral("dart-parse"), qvtest::dataPath(QStringLiteral("dart/26_polimorfisme.dart"))});
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("1    import 'dart:math'\n"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("3    abstract class Bentuk\n"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("4      abstract getter nama\n"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("13   class Lingkaran extends Bentuk\n"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("function main()"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.endsWith(QStringLiteral("no syntax errors\n"))) << r.out.toStdString();
}

// Covers the two failing statuses: 1 when the file has syntax errors, with the outline still
// printed, and 2 when the file doesn't exist.
TEST(QrvDartParse, DiagnosticsAndExitOneOnASyntaxError) {
  if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  auto dir = qvtest::makeTempDir();
  const QString path = dir->filePath(QStringLiteral("salah.dart"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("void main() {\n  print('a')\n}\n");
  // Closing flushes the buffered text to disk, so the child process reads the whole program.
  f.close();
  const QrvRun r = qrv({QStringLiteral("dart-parse"), path});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.contains(QStringLiteral("1    function main()\n"))) << r.out.toStdString();
  // The first line takes 14 units with its newline, and the `)` is the twelfth character of the
  // second: 14 + 11 = 25. The missing `;` is reported on that bracket.
  EXPECT_TRUE(r.out.contains(QStringLiteral("salah.dart:2:12: error: Expected to find ';'. [offset 25, length 1]")))
      << r.out.toStdString();
  EXPECT_EQ(qrv({QStringLiteral("dart-parse"), dir->filePath(QStringLiteral("tidak-ada.dart"))}).exitCode, 2);
}
