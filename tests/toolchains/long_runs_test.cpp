// Finite programs that take many loop passes and still end well within the
// time limit print what the real toolchain prints: no runner stops them as
// endless. Each is run by the interpreter in-process (with its 7-second
// budget) and by Debian's own toolchain (gcc/g++ -O0, /usr/bin/python3,
// fpc -Mobjfpc); a missing toolchain skips its table with a message.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include "services/runners/c/c_engine.h"
#include "services/runners/pascal/pascal_engine.h"
#include "services/runners/python/py_engine.h"
#include "support/test_env.h"

namespace {

// Compares three interpreters with the real toolchains on programs that do a great deal of
// looping. For each program the native side runs first, through runNative, and an error there ends
// the test. The engine then runs the same source in-process, and must report that it finished and
// give the same text. Checking the status as well as the text tells a run that was stopped from
// one that reached its end.
struct Program {
  const char* name;
  const char* source;
};

// Writes to error only on failure, so the caller passes an empty string and tests it afterwards.
// An empty result alone does not mean failure, since this also starts the compilers, which may
// have nothing to print when a build succeeds.
QString runNative(const QString& program, const QStringList& args, const QString& dir, QString* error) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.start(program, args);
  p.closeWriteChannel();
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    *error = program + QStringLiteral(" failed: ") + QString::fromUtf8(p.readAllStandardError()) +
             QString::fromUtf8(p.readAllStandardOutput());
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns void because ASSERT_TRUE can only be used in such a function. The QFile closes in its
// destructor, so the text is written out before the caller starts a tool on it.
void writeFile(const QString& path, const char* text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

// gcc or g++ at -O0, as learners build their programs.
QString nativeC(const char* source, bool cpp, const QString& dir, QString* error) {
  const QString src = dir + (cpp ? QStringLiteral("/prog.cpp") : QStringLiteral("/prog.c"));
  writeFile(src, source);
  const QString compiler = cpp ? QStringLiteral("/usr/bin/g++") : QStringLiteral("/usr/bin/gcc");
  runNative(compiler, {QStringLiteral("-O0"), QStringLiteral("-w"), QStringLiteral("-o"), QStringLiteral("prog"), src,
                       QStringLiteral("-lm")},
            dir, error);
  // Stops here when the compiler failed; otherwise a prog left in the folder by an earlier program
  // could be run in its place.
  if (!error->isEmpty()) return {};
  return runNative(dir + QStringLiteral("/prog"), {}, dir, error);
}

// The loops make 12000000, 11000000 and 10500000 passes. The last one counts n down while k counts
// up, so it prints 0 10500000.
const Program kCPrograms[] = {
    {"one loop past ten million passes",
     "#include <stdio.h>\nint main() { long long s = 0; for (int i = 0; i < 12000000; i++) s += i % 7;"
     " printf(\"%lld\\n\", s); return 0; }"},
    {"while loop counting up",
     "#include <stdio.h>\nint main() { int n = 0; printf(\"mulai\\n\"); while (n < 11000000) n++;"
     " printf(\"%d\\n\", n); return 0; }"},
    {"do-while loop counting down",
     "#include <stdio.h>\nint main() { int n = 10500000, k = 0; do { n--; k++; } while (n > 0);"
     " printf(\"%d %d\\n\", n, k); return 0; }"},
};

// The sum is 11000000 * 10999999 / 2 = 60499994500000, far above what 32 bits hold, so s has to be
// long long.
const Program kCppPrograms[] = {
    {"loop past ten million passes with cout",
     "#include <iostream>\nusing namespace std;\nint main() { long long s = 0;"
     " for (long long i = 0; i < 11000000; i++) s += i; cout << s << endl; return 0; }"},
};

// The sieve's outer loop makes its last pass at i = 1000, where i * i equals n; the work is in the
// inner loops. The sort makes 1500 * 1499 / 2 = 1124250 comparisons, on numbers computed from a
// fixed start value, so both sides sort the same list.
const Program kPythonPrograms[] = {
    {"a million loop passes", "s = 0\nfor i in range(1000000):\n    s += i\nprint(s)\n"},
    {"sieve to a million",
     "n = 1000000\nprima = [True] * (n + 1)\nprima[0] = False\nprima[1] = False\ni = 2\nwhile i * i <= n:\n"
     "    if prima[i]:\n        for j in range(i * i, n + 1, i):\n            prima[j] = False\n    i += 1\n"
     "print(prima.count(True))\n"},
    {"bubble sort of 1,500 numbers",
     "a = []\nx = 12345\nfor i in range(1500):\n    x = (x * 1103515245 + 12345) % 2147483648\n    a.append(x % 10000)\n"
     "n = len(a)\nfor i in range(n):\n    for j in range(n - 1 - i):\n        if a[j] > a[j + 1]:\n"
     "            t = a[j]\n            a[j] = a[j + 1]\n            a[j + 1] = t\nprint(a[0], a[750], a[-1], sum(a))\n"},
};

// The bounds need an integer of 32 bits. Free Pascal's default mode gives it 16 bits, up to 32767,
// so these programs depend on the -Mobjfpc switch passed below.
const Program kPascalPrograms[] = {
    {"for loop of six million passes",
     "program p;\nvar i, x: integer;\nbegin\n  x := 0;\n  for i := 1 to 6000000 do x := x + 1;\n  writeln(x)\nend.\n"},
    {"while loop past five million passes",
     "program p;\nvar x: integer;\nbegin\n  writeln('mulai');\n  x := 0;\n  while x < 5500000 do x := x + 1;\n"
     "  writeln(x)\nend.\n"},
    {"repeat loop past five million passes",
     "program p;\nvar x: integer;\nbegin\n  x := 0;\n  repeat x := x + 1 until x = 5200000;\n  writeln(x)\nend.\n"},
};

bool installed(const QString& path) { return QFileInfo(path).isExecutable(); }

TEST(LongRuns, CProgramsRunToTheirEndAsGccBuildsThem) {
  if (!installed(QStringLiteral("/usr/bin/gcc")) || !installed(QStringLiteral("/usr/bin/g++")))
    GTEST_SKIP() << "/usr/bin/gcc or /usr/bin/g++ not installed: C programs are not compared";
  auto tmp = qvtest::makeTempDir();
  for (const bool cpp : {false, true}) {
    // The two arrays differ in length and so in type; copying either into a vector gives the
    // conditional a single type. Binding the result to a const reference keeps the temporary
    // vector alive for the loop.
    const auto& table = cpp ? std::vector<Program>(std::begin(kCppPrograms), std::end(kCppPrograms))
                            : std::vector<Program>(std::begin(kCPrograms), std::end(kCPrograms));
    for (const Program& p : table) {
      SCOPED_TRACE(p.name);
      // Declared anew for each program, because runNative does not clear it on success.
      QString error;
      const QString expected = nativeC(p.source, cpp, tmp->path(), &error);
      ASSERT_TRUE(error.isEmpty()) << error.toStdString();
      const EngineResult r = cinterp::runCProgram(p.source, "", cpp);
      EXPECT_EQ(r.status, EngineStatus::finished) << r.text.toStdString();
      EXPECT_EQ(r.text, expected);
    }
  }
}

TEST(LongRuns, PythonProgramsRunToTheirEndAsPython3RunsThem) {
  const QString python = QStringLiteral("/usr/bin/python3");
  if (!installed(python)) GTEST_SKIP() << "/usr/bin/python3 not installed: Python programs are not compared";
  auto tmp = qvtest::makeTempDir();
  for (const Program& p : kPythonPrograms) {
    SCOPED_TRACE(p.name);
    writeFile(tmp->path() + QStringLiteral("/prog.py"), p.source);
    QString error;
    const QString expected = runNative(python, {QStringLiteral("prog.py")}, tmp->path(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const EngineResult r = pyinterp::runPythonSource(p.source, "");
    EXPECT_EQ(r.status, EngineStatus::finished) << r.text.toStdString();
    EXPECT_EQ(r.text, expected);
  }
}

TEST(LongRuns, PascalProgramsRunToTheirEndAsFpcBuildsThem) {
  const QString fpc = QStringLiteral("/usr/bin/fpc");
  if (!installed(fpc)) GTEST_SKIP() << "/usr/bin/fpc not installed: Pascal programs are not compared";
  auto tmp = qvtest::makeTempDir();
  int k = 0;
  for (const Program& p : kPascalPrograms) {
    SCOPED_TRACE(p.name);
    // The number keeps the sources and executables of the programs apart in the shared folder.
    const QString name = QStringLiteral("prog%1").arg(++k);
    writeFile(tmp->path() + u'/' + name + QStringLiteral(".pas"), p.source);
    QString error;
    runNative(fpc, {QStringLiteral("-Mobjfpc"), QStringLiteral("-v0"), name + QStringLiteral(".pas")}, tmp->path(),
              &error);
    // Build and run share one error string, so it is checked here, before the second call: after a
    // failed build there is no new executable to run.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString expected = runNative(tmp->path() + u'/' + name, {}, tmp->path(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const EngineResult r = pascal::runPascalProgram(QString::fromUtf8(p.source), QString());
    EXPECT_EQ(r.status, EngineStatus::finished) << r.text.toStdString();
    EXPECT_EQ(r.text, expected);
  }
}

}  // namespace
