// qrv canvas: the canvas commands from a shell, printed after each one.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/qrv_process.h"

// Runs the qrv program as a separate process with a script of canvas commands and checks its exit
// code, its printed text and the file it writes. The commands share one chart, so each printed
// state depends on those before it.
TEST(QrvCanvas, CommandsPrintTheChartAfterEachStep) {
  if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  QTemporaryDir dir;
  const QString out = dir.filePath("chart.json");
  const qvtest::QrvRun r = qvtest::qrv({"canvas", "--snap", "on", "--mode", "straight", "--out", out, "--do",
                                        "drop Start 460,105; drop Input 500,400; tap 1; connect 1 2; move 2 133,247; "
                                        "select 1; delete; undo"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The drop's snapped centre, the automatic arrow, the move, the protected Start.
  EXPECT_TRUE(r.out.contains("> drop Input 500,400\n  node 1 rounded \"Start\" at 400,80\n  node 2 parallelogram "
                             "\"Input\" at 440,380\n  arrow 1->2\n"))
      << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("message: Input node added"));
  EXPECT_TRUE(r.out.contains("> connect 1 2\n  node 1 rounded \"Start\" at 400,80\n  node 2 parallelogram \"Input\" at "
                             "440,380\n  selection: [2] primary 2\n"))
      << "connecting again takes the arrow away";
  // With snapping on, the move to 133,247 lands on multiples of 20: 133 goes to 140 and 247 to
  // 240.
  EXPECT_TRUE(r.out.contains("\"Input\" at 140,240"));
  EXPECT_TRUE(r.out.contains("message: Tidak dapat menghapus"));
  EXPECT_TRUE(QFile::exists(out));

  // An unknown command must fail with code 2 and be quoted on the error stream.
  const qvtest::QrvRun bad = qvtest::qrv({"canvas", "--do", "fly 1"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.err.contains("cannot run \"fly 1\""));
}
