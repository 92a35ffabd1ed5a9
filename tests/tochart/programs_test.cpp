// The converted chart runs like the program it came from: each program in
// tests/data/tochart/programs is compiled or interpreted with the real
// toolchain (gcc, g++, python3, fpc) on its .in file, and `qrv convert --run`
// on the same input must print the same text. A missing toolchain skips that
// program with a message.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

Result runProcess(const QString& program, const QStringList& args, const QByteArray& input = {},
                  const QString& workDir = {}) {
  QProcess p;
  if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
  p.start(program, args);
  if (!p.waitForStarted(10000)) return {false, {}, "cannot start " + program};
  p.write(input);
  p.closeWriteChannel();
  if (!p.waitForFinished(60000)) {
    p.kill();
    return {false, {}, program + " timed out"};
  }
  return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

// The program's own output from the real toolchain; nullopt (with a reason)
// when the toolchain is missing.
std::optional<Result> nativeRun(const QString& source, const QByteArray& input, QString* skipReason) {
  QTemporaryDir dir;
  const QString ext = QFileInfo(source).suffix();
  const QString exe = dir.filePath("prog");
  auto need = [&](const QString& tool) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) *skipReason = tool + " is not installed";
    return path;
  };
  if (ext == "py") {
    const QString py = need("python3");
    if (py.isEmpty()) return std::nullopt;
    return runProcess(py, {source}, input);
  }
  Result built;
  if (ext == "c" || ext == "cpp") {
    const QString cc = need(ext == "c" ? "gcc" : "g++");
    if (cc.isEmpty()) return std::nullopt;
    built = runProcess(cc, {source, "-o", exe, "-lm"});
  } else {
    const QString fpc = need("fpc");
    if (fpc.isEmpty()) return std::nullopt;
    const QString copy = dir.filePath(QFileInfo(source).fileName());
    QFile::copy(source, copy);
    built = runProcess(fpc, {"-v0", "-FE" + dir.path(), "-o" + exe, copy}, {}, dir.path());
  }
  if (!built.ok) return Result{false, {}, "build failed: " + built.out + built.err};
  return runProcess(exe, {}, input);
}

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
  if (converted.err.contains("peringatan")) GTEST_SKIP() << "converted with a warning: " << converted.err.toStdString();

  QString skip;
  const auto native = nativeRun(source, input, &skip);
  if (!native) GTEST_SKIP() << skip.toStdString();
  ASSERT_TRUE(native->ok) << native->err.toStdString();

  QTemporaryDir dir;
  const QString chartFile = dir.filePath("chart.quorvane");
  QFile f(chartFile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(converted.out.toUtf8());
  f.close();

  const Result saved = qrvRun(QStringList{"run", chartFile} + inputArgs(input));
  EXPECT_TRUE(saved.ok) << saved.err.toStdString();
  EXPECT_EQ(saved.out, native->out) << "program " << GetParam() << " (saved chart)";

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
