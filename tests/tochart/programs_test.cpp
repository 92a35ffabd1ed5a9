// The converted chart runs like the program it came from: each program in
// tests/data/tochart/programs is compiled or interpreted with the real
// toolchain (gcc, g++, python3, fpc) on its .in file, and `qrv convert --run`
// on the same input must print the same text; a program with something the
// chart cannot express prints what the program prints up to there and stops
// at that node with a line naming it. A missing toolchain skips that program
// with a message.

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "program_runs.h"
#include "support/qrv_process.h"
#include "tochart_print.h"

namespace {

QString programsDir() { return QStringLiteral(QV_TEST_DATA_DIR "/tochart/programs"); }

std::vector<std::string> programNames() {
  std::vector<std::string> names;
  const QStringList files =
      QDir(programsDir()).entryList({"*.c", "*.cpp", "*.py", "*.pas"}, QDir::Files, QDir::Name);
  for (const QString& f : files) names.push_back(f.toStdString());
  return names;
}

struct Result {
  bool ok = false;
  QString out;
  QString err;
};

Result qrvRun(const QStringList& args) {
  const qvtest::QrvRun r = qvtest::qrv(args);
  return {r.exitCode == 0, r.out, r.err};
}

QStringList inputArgs(const QByteArray& input) {
  QStringList args;
  for (const QString& line : QString::fromUtf8(input).split('\n', Qt::SkipEmptyParts)) args << "--input" << line.trimmed();
  return args;
}

class ConvertedProgram : public ::testing::TestWithParam<std::string> {};

}  // namespace

// The chart is saved to a file and run from it, as a learner's saved chart
// would be; the conversion's own run must print the same.
TEST_P(ConvertedProgram, RunsLikeTheSourceProgram) {
  const QString source = programsDir() + "/" + QString::fromStdString(GetParam());
  QFile inFile(QFileInfo(source).path() + "/" + QFileInfo(source).completeBaseName() + ".in");
  ASSERT_TRUE(inFile.open(QIODevice::ReadOnly)) << "missing input file for " << GetParam();
  const QByteArray input = inFile.readAll();

  const Result converted = qrvRun({"convert", source, "--json"});
  ASSERT_TRUE(converted.ok) << converted.err.toStdString();
  const bool warned = converted.err.contains("peringatan");

  QString skip;
  QFile sourceFile(source);
  ASSERT_TRUE(sourceFile.open(QIODevice::ReadOnly));
  const auto native = qvtest::nativeRun(QString::fromUtf8(sourceFile.readAll()), QFileInfo(source).suffix(), input, &skip);
  if (!native) GTEST_SKIP() << skip.toStdString();
  ASSERT_TRUE(native->ok) << native->detail.toStdString();

  QTemporaryDir dir;
  const QString chartFile = dir.filePath("chart.quorvane");
  QFile f(chartFile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(converted.out.toUtf8());
  f.close();

  const Result saved = qrvRun(QStringList{"run", chartFile} + inputArgs(input));
  if (warned) {
    // Nothing wrong before the node that stops it.
    EXPECT_FALSE(saved.ok) << GetParam();
    EXPECT_TRUE(native->output.startsWith(saved.out)) << "program " << GetParam() << " printed " << saved.out.toStdString();
    EXPECT_TRUE(saved.err.contains("tidak dapat dijalankan")) << saved.err.toStdString();
  } else {
    EXPECT_TRUE(saved.ok) << saved.err.toStdString();
    EXPECT_EQ(saved.out, native->output) << "program " << GetParam() << " (saved chart)";
  }

  const Result direct = qrvRun(QStringList{"convert", source, "--run"} + inputArgs(input));
  EXPECT_EQ(direct.out, saved.out) << "program " << GetParam() << " (convert --run)";
}

INSTANTIATE_TEST_SUITE_P(Programs, ConvertedProgram, ::testing::ValuesIn(programNames()),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return n;
                         });

// Nine programs in ten convert without a warning (what still cannot be
// expressed is named on its node and among the warnings).
TEST(ConvertedPrograms, NineInTenConvertWithoutWarning) {
  int clean = 0;
  QStringList warned;
  const std::vector<std::string> names = programNames();
  ASSERT_GE(names.size(), 40u);
  for (const std::string& name : names) {
    const Result r = qrvRun({"convert", programsDir() + "/" + QString::fromStdString(name), "--json"});
    ASSERT_TRUE(r.ok) << name << ": " << r.err.toStdString();
    if (r.err.contains("peringatan")) warned << QString::fromStdString(name) + ": " + r.err.trimmed();
    else ++clean;
  }
  EXPECT_GE(clean * 10, int(names.size()) * 9) << warned.join("\n").toStdString();
}
