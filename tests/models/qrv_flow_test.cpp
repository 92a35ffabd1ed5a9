/*
 * Runs the qrv program and judges it by its exit code, its printed text and the files it leaves
 * behind. Inputs are charts from the test data folder or files written into a fresh temporary
 * directory, so no run sees another's output.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "support/qrv_process.h"
#include "support/test_env.h"

namespace {

using qvtest::qrv;
using qvtest::QrvRun;

// A file that cannot be opened gives the same empty array as an empty one, so two results being
// equal means little until one is known to hold bytes.
QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class QrvFlow : public ::testing::Test {
 protected:
  // Skipping in SetUp keeps the test body from running, so a build without qrv reports a skip, not
  // a failure.
  void SetUp() override {
    if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  }
};

// The second run reads what the first one wrote; b and c must match, while the source chart may be
// formatted differently.
TEST_F(QrvFlow, WritingBackIsStable) {
  auto dir = qvtest::makeTempDir();
  const QString b = dir->filePath("b.quorvane"), c = dir->filePath("c.quorvane");
  const QrvRun first = qrv({"flow", QStringLiteral(QV_TEST_DATA_DIR "/charts/loop.quorvane"), "--out", b});
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  EXPECT_TRUE(first.out.startsWith("nodes 7, edges 8, nextId 8\n"));
  ASSERT_EQ(qrv({"flow", b, "--out", c}).exitCode, 0);
  EXPECT_FALSE(readBytes(b).isEmpty());
  EXPECT_EQ(readBytes(b), readBytes(c));
}

TEST_F(QrvFlow, MalformedFileIsReportedAndNothingWritten) {
  auto dir = qvtest::makeTempDir();
  const QString bad = dir->filePath("bad.quorvane"), out = dir->filePath("out.quorvane");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(R"({"nextId":1,"nodes":[{"id":"1"}],"edges":[]})");
  // Closing flushes the buffered bytes, so qrv reads the complete text.
  f.close();
  const QrvRun run = qrv({"flow", bad, "--out", out});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("bad.quorvane: field \"id\": expected integer")) << run.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(out));
}

// A line holds both node ids, the edge's label (empty for 1|2|, "Ya" for 4|5|) and the polyline's
// points; straight mode drops the corner (200,250).
TEST_F(QrvFlow, RoutePrintsEachEdgeKeyAndPolyline) {
  const QString ab = QStringLiteral(QV_TEST_DATA_DIR "/charts/ab.quorvane");
  EXPECT_EQ(qrv({"route", ab}).out, "1|2|: (200,150) (200,250) (400,250)\n");
  EXPECT_EQ(qrv({"route", ab, "--mode", "straight"}).out, "1|2|: (200,150) (400,250)\n");

  // A loop with a decision, a back edge, ports and waypoints.
  EXPECT_EQ(qrv({"route", QStringLiteral(QV_TEST_DATA_DIR "/charts/loop.quorvane")}).out,
            "1|2|: (400,130) (400,190)\n"
            "2|3|: (400,290) (400,350)\n"
            "3|4|: (400,450) (400,510)\n"
            "4|5|Ya: (490,560) (490,670) (400,670)\n"
            "5|6|: (400,770) (400,840)\n"
            "6|4|: (400,840) (280,840) (280,610) (400,610)\n"
            "4|7|Tidak: (310,560) (310,500) (612.687,500) (612.687,732.127)\n"
            "2|7|: (400,290) (400,240) (900,240) (900,600) (700,600) (700,670)\n");
}
