// The formatter's corpus, formatted, still accepted by the real tools: gcc and
// g++ compile the C and C++ files, javac the Java files, node checks the
// JavaScript files, and python3 reads every Python file into the same syntax
// tree as before. Missing tools are skipped with a message.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "services/editing/code_formatter.h"
#include "support/test_env.h"

namespace {

// Formats the corpus folder of each language into a temporary directory and hands the results to
// that language's own tool. formatFolder returns the original and formatted paths of the files it
// wrote, the tests add them to a command line, and run starts the tool once for the whole list, so
// a single bad file fails the check. For Python the syntax trees of both versions are compared;
// for the other languages it is enough that the tool accepts the formatted files.
struct Formatted {
  QString name;
  QString originalPath;
  QString formattedPath;
};

// Formats every corpus file of one folder into a fresh directory.
QList<Formatted> formatFolder(const QString& folder, const QString& outDir) {
  QList<Formatted> out;
  QDirIterator it(qvtest::dataPath("format/" + folder), QDir::Files);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString name = QFileInfo(path).fileName();
    const QString formatted = formatSource(name, qvtest::readTextFile(path), 4);
    // Keeps the file's name, which javac needs: a public class must sit in a file of its own name.
    const QString target = outDir + "/" + name;
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly)) continue;
    f.write(formatted.toUtf8());
    f.write("\n");
    out.append({name, path, target});
  }
  return out;
}

struct Ran {
  bool ok = false;
  QString output;
};

Ran run(const QString& program, const QStringList& args, const QString& dir = {}) {
  QProcess p;
  if (!dir.isEmpty()) p.setWorkingDirectory(dir);
  // Compilers report on standard error, so both streams go into the one output shown on failure.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForFinished(300000)) {
    p.kill();
    p.waitForFinished();
    return {false, "timed out"};
  }
  return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
          QString::fromUtf8(p.readAll())};
}

bool have(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

class FormattedCorpus : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so no test sees another's formatted files; the
  // directory goes when dir_ is destroyed.
  void SetUp() override { dir_ = qvtest::makeTempDir(); }
  QString dir() const { return dir_->path(); }
  std::unique_ptr<QTemporaryDir> dir_;
};

TEST_F(FormattedCorpus, CompilesWithGccAndGpp) {
  struct Tool {
    const char* folder;
    const char* program;
    QStringList flags;
  } tools[] = {{"c", "gcc", {"-std=c11", "-fsyntax-only"}},
               {"cpp", "g++", {"-std=c++20", "-fsyntax-only"}}};
  for (const Tool& t : tools) {
    if (!have(t.program)) {
      // Only a message, because GTEST_SKIP would leave the test and the other compiler would not
      // be tried.
      std::cout << "[ skipped ] " << t.program << " is not installed\n";
      continue;
    }
    const QString sub = dir() + "/" + t.folder;
    // formatFolder creates no directories, so the subfolder has to exist before it is called.
    QDir().mkpath(sub);
    QStringList args = t.flags;
    for (const Formatted& f : formatFolder(t.folder, sub)) args << f.formattedPath;
    const Ran r = run(t.program, args);
    EXPECT_TRUE(r.ok) << t.program << ":\n" << r.output.toStdString();
  }
}

TEST_F(FormattedCorpus, CompilesWithJavac) {
  if (!have("javac")) GTEST_SKIP() << "javac is not installed";
  const QList<Formatted> files = formatFolder("java", dir());
  QStringList args{"-d", dir() + "/classes", "-nowarn"};
  // The files are compiled together, so two of them cannot declare the same class in the same
  // package.
  for (const Formatted& f : files) args << f.formattedPath;
  const Ran r = run("javac", args);
  EXPECT_TRUE(r.ok) << r.output.toStdString();
}

TEST_F(FormattedCorpus, PassesNodeCheck) {
  if (!have("node")) GTEST_SKIP() << "node is not installed";
  // One node process compiles every file as a script, as node --check does.
  QStringList args{"-e",
                   "const fs = require('fs'), vm = require('vm');\n"
                   "let bad = 0;\n"
                   "for (const f of process.argv.slice(1)) {\n"
                   "  try { new vm.Script(fs.readFileSync(f, 'utf8'), {filename: f}); }\n"
                   "  catch (e) { console.log(f + ': ' + e.message); bad++; }\n"
                   "}\n"
                   "process.exit(bad ? 1 : 0);\n"};
  // With -e, process.argv holds node itself at index 0 and the paths from index 1, which is why
  // the script uses slice(1).
  for (const Formatted& f : formatFolder("js", dir())) args << f.formattedPath;
  const Ran r = run("node", args);
  EXPECT_TRUE(r.ok) << r.output.toStdString();
}

TEST_F(FormattedCorpus, PythonSyntaxTreesUnchanged) {
  if (!have("python3")) GTEST_SKIP() << "python3 is not installed";
  const QList<Formatted> files = formatFolder("python", dir());
  QStringList args{"-c",
                   "import ast, sys\n"
                   "args = sys.argv[1:]\n"
                   "bad = [a for a, b in zip(args[::2], args[1::2])\n"
                   "       if ast.dump(ast.parse(open(a, encoding='utf-8').read()))\n"
                   "       != ast.dump(ast.parse(open(b, encoding='utf-8').read()))]\n"
                   "print('\\n'.join(bad))\n"
                   "sys.exit(1 if bad else 0)\n"};
  // The script relies on this pairing: args[::2] picks the originals and args[1::2] the formatted
  // files. ast.dump leaves out line and column numbers by default, so code that only moved
  // compares equal, and comments are not in the tree at all.
  for (const Formatted& f : files) args << f.originalPath << f.formattedPath;
  const Ran r = run("python3", args);
  EXPECT_TRUE(r.ok) << "syntax trees differ:\n" << r.output.toStdString();
}

}  // namespace
