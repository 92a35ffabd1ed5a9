// Every chart fixture, generated in every language whose compiler or
// interpreter is installed, built, run on the same input lines, and compared
// with the flowchart run of the chart. Missing toolchains are skipped with a
// message. Builds and runs go three at a time; Java sources are compiled in
// one javac call.

#include "models/flowchart_model.h"
#include "services/translation/code_generator.h"
#include "services/translation/codegen_graph.h"
#include "support/chart_inputs.h"
#include "support/qrv_process.h"
#include "support/test_env.h"

#if __has_include("services/examples/example_utils.h")
#include "services/examples/example_utils.h"
#include "services/l10n/app_localizations.h"
// Defined only when the example sources are in the tree. addExamples and the branch of the test
// that builds a chart from an example key compile to nothing or to a message without it.
#define QV_HAVE_EXAMPLES 1
#endif

#if __has_include("services/execution/flow_executor.h")
#include "services/execution/flow_executor.h"
// Without the executor there is no reference output, so the whole test body shrinks to a skip.
#define QV_HAVE_FLOW_EXECUTOR 1
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Charts become expected output first, through a FlowExecutor run, and then one Job per installed
// language, each with its source written to a directory of its own. Java sources are compiled
// together before the thread pool starts; buildAndRun then fills in the other results of each Job
// on a pool thread. The test's own thread reads those results afterwards, strips the prompts with
// programLines and compares. Jobs point into the list of charts, so that list must not grow or be
// copied over once the first Job exists.
struct Toolchain {
  TargetLang lang;
  QStringList needs;  // programs that must be on PATH
};

// A language is tried only when all its programs are found: with javac but no java on PATH, Java
// is left out altogether.
const QList<Toolchain>& toolchains() {
  static const QList<Toolchain> list = {
      {TargetLang::c, {"gcc"}},          {TargetLang::cpp, {"g++"}},        {TargetLang::java, {"javac", "java"}},
      {TargetLang::js, {"node"}},        {TargetLang::php, {"php"}},        {TargetLang::python, {"python3"}},
      {TargetLang::ruby, {"ruby"}},      {TargetLang::pascal, {"fpc"}},     {TargetLang::csharp, {"mcs", "mono"}},
  };
  return list;
}

struct Chart {
  QString name;
  QString path;   // a chart file, or empty for a built-in example
  QString exampleKey;
  bool english = false;
  QStringList inputs;
  QStringList expected;   // output lines of the flowchart run
  QStringList prompts;    // questions the program prints before reading
  // Set when the flowchart run itself fails; such a chart gets no jobs.
  QString skipReason;
};

struct Job {
  // Borrowed from the test's list of charts, which outlives the jobs.
  const Chart* chart = nullptr;
  TargetLang lang = TargetLang::c;
  QString dir;
  QString className;  // Java
  // For Java this is filled in before the pool starts, by the shared javac call; for the other
  // compiled languages buildAndRun sets it.
  QString failure;    // build failure
  QString output;
  bool timedOut = false;
  std::optional<QString> appOutput;  // C and C++: the program run by Quorvane's own runner
};

struct Ran {
  int exitCode = -1;
  // Stays false both when the program could not be started and when it ran out of time.
  bool finished = false;
  QString out, err;
};

Ran runProcess(const QString& program, const QStringList& args, const QString& dir, const QByteArray& input, int timeoutMs) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.start(program, args);
  Ran r;
  if (!p.waitForStarted(10000)) {
    r.err = QStringLiteral("could not start ") + program;
    return r;
  }
  p.write(input);
  // Closing the input gives a program that reads past the last answer an end of file; otherwise it
  // would wait until the timeout.
  p.closeWriteChannel();
  r.finished = p.waitForFinished(timeoutMs);
  if (!r.finished) {
    // The killed process is waited for, so that it is gone before QProcess is destroyed and what
    // it had printed can still be read.
    p.kill();
    p.waitForFinished(2000);
  }
  r.exitCode = p.exitCode();
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

// Java wants a public class in a file of the same name, so class FlowchartApp3 goes to
// FlowchartApp3.java. The className is ignored for every other language.
QString sourceName(TargetLang lang, const QString& className) {
  if (lang == TargetLang::java) return className + QStringLiteral(".java");
  return QStringLiteral("prog.") + targetLangExtension(lang);
}

// Runs on a pool thread, so it changes only its own job and reports through the job's fields,
// leaving the gtest checks to the calling thread. After a failed build it returns with output
// empty, which is why the caller looks at failure before output.
void buildAndRun(Job& job) {
  auto build = [&](const QString& program, const QStringList& args) {
    const Ran r = runProcess(program, args, job.dir, {}, 120000);
    if (!r.finished || r.exitCode != 0) job.failure = QStringLiteral("build failed:\n") + r.out + r.err;
    return job.failure.isEmpty();
  };
  QString program;
  QStringList args;
  switch (job.lang) {
    case TargetLang::c:
      // The math library is named after the source because the linker resolves symbols from left
      // to right. Warnings are silenced, since only the exit code decides whether the build
      // passed.
      if (!build("gcc", {"-w", "-o", "prog", "prog.c", "-lm"})) return;
      program = job.dir + "/prog";
      break;
    case TargetLang::cpp:
      if (!build("g++", {"-w", "-o", "prog", "prog.cpp"})) return;
      program = job.dir + "/prog";
      break;
    case TargetLang::pascal:
      if (!build("fpc", {"-v0", "prog.pas"})) return;
      program = job.dir + "/prog";
      break;
    case TargetLang::csharp:
      if (!build("mcs", {"-nowarn:162,219,168", "prog.cs"})) return;
      program = "mono";
      args = {"prog.exe"};
      break;
    case TargetLang::java:
      // The shared javac call has already failed, so there is no class to start.
      if (!job.failure.isEmpty()) return;
      program = "java";
      // The working directory is java/FlowchartAppN while javac put the classes one level up in
      // java, hence the class path "..". Stopping at the first compiler tier shortens the run of
      // such small programs.
      args = {"-Xshare:auto", "-XX:TieredStopAtLevel=1", "-cp", "..", job.className};
      break;
    case TargetLang::js: program = "node"; args = {"prog.js"}; break;
    case TargetLang::php: program = "php"; args = {"prog.php"}; break;
    case TargetLang::python: program = "python3"; args = {"prog.py"}; break;
    case TargetLang::ruby: program = "ruby"; args = {"prog.rb"}; break;
    default: return;
  }
  QByteArray input;
  // Every answer ends its own line, the last one too: 3 and 4 are sent as "3\n4\n".
  for (const QString& l : job.chart->inputs) input += l.toUtf8() + '\n';
  const Ran r = runProcess(program, args, job.dir, input, 30000);
  job.timedOut = !r.finished;
  job.output = r.out;
  // A nonzero exit is added to the output instead of being checked apart: the later comparison
  // then fails and shows the exit code and the error text.
  if (r.finished && r.exitCode != 0) job.output += QStringLiteral("\n[exit ") + QString::number(r.exitCode) + "] " + r.err;
  if (job.lang == TargetLang::c || job.lang == TargetLang::cpp) {
    // The same program in the app's own C/C++ runner.
    const QString lang = job.lang == TargetLang::c ? QStringLiteral("c") : QStringLiteral("cpp");
    const qvtest::QrvRun app = qvtest::qrv(
        {"run-program", lang, job.dir + u'/' + sourceName(job.lang, {}), "--stdin", QString::fromUtf8(input)});
    // A failing run is marked in the text here too. The inner QString gives both branches one type
    // even where + builds a QStringBuilder.
    job.appOutput = app.out + (app.exitCode != 0 ? QString(QStringLiteral("\n[exit] ") + app.err) : QString());
  }
}

// The program's output without the questions it printed before each read
// (followed by a blank in every language but JavaScript).
QStringList programLines(const QString& output, const QStringList& prompts, TargetLang lang) {
  QString text = output;
  QStringList sorted = prompts;
  // Longest first, because a short prompt may begin a longer one: removing "Nilai " first would
  // turn "Nilai akhir 5" into "akhir 5", and "Nilai akhir " would no longer be found.
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  const QString after = lang == TargetLang::js ? QString() : QStringLiteral(" ");
  // Every occurrence goes, as a question inside a loop is printed once per pass. Piped input is
  // not echoed, so the text after a prompt continues on the same line.
  for (const QString& p : sorted) text.replace(p + after, QString());
  QStringList lines = text.split(u'\n');
  // Only the empty piece after the final newline is dropped; a blank line the program printed last
  // stays, so "a\n\n" gives "a" and "".
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QString& l : lines)
    if (l.endsWith(u'\r')) l.chop(1);
  return lines;
}

QList<Chart> loadCharts() {
  QList<Chart> charts;
  for (const QString& folder : {QStringLiteral("charts"), QStringLiteral("codegen")}) {
    const QDir dir(qvtest::dataPath(folder));
    for (const QFileInfo& f : dir.entryInfoList({"*.quorvane"}, QDir::Files, QDir::Name)) {
      Chart c;
      c.name = folder + u'/' + f.completeBaseName();
      c.path = f.absoluteFilePath();
      // loop.quorvane takes its answers from loop.input beside it; without such a file the default
      // inputs are used.
      const QString inputFile = f.absolutePath() + u'/' + f.completeBaseName() + QStringLiteral(".input");
      if (QFile::exists(inputFile)) {
        c.inputs = qvtest::readTextFile(inputFile).split(u'\n');
        // The file's final newline is not one more empty answer. An empty file therefore means no
        // answers at all.
        if (!c.inputs.isEmpty() && c.inputs.last().isEmpty()) c.inputs.removeLast();
      } else {
        c.inputs = qvtest::defaultInputs();
      }
      charts << c;
    }
  }
  return charts;
}

void addExamples(QList<Chart>& charts) {
#ifdef QV_HAVE_EXAMPLES
  for (const ExampleChart& e : builtInExamples()) {
    // The answers depend on the language of the example, so each example counts as two charts.
    for (bool english : {false, true}) {
      Chart c;
      c.name = QStringLiteral("example ") + e.key + (english ? QStringLiteral(" (en)") : QStringLiteral(" (id)"));
      c.exampleKey = e.key;
      c.english = english;
      c.inputs = qvtest::exampleInputs(e.key, english);
      charts << c;
    }
  }
#else
  std::cout << "[ SKIPPED  ] built-in examples: not built in this tree\n";
#endif
}

bool onPath(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

}  // namespace

TEST(Toolchains, GeneratedProgramsPrintWhatTheFlowchartRunPrints) {
#ifndef QV_HAVE_FLOW_EXECUTOR
  GTEST_SKIP() << "the flowchart executor is not built in this tree";
#else
  QList<TargetLang> langs;
  for (const Toolchain& t : toolchains()) {
    QStringList missing;
    for (const QString& p : t.needs)
      if (!onPath(p)) missing << p;
    if (missing.isEmpty()) langs << t.lang;
    else std::cout << "[ SKIPPED  ] " << targetLangLabel(t.lang).toStdString() << ": not installed ("
                   << missing.join(", ").toStdString() << ")\n";
  }
  if (langs.isEmpty()) GTEST_SKIP() << "no toolchain installed";

  QList<Chart> charts = loadCharts();
  addExamples(charts);
  // An empty list would let the test pass without comparing anything.
  ASSERT_FALSE(charts.isEmpty());
  auto work = qvtest::makeTempDir();
  std::vector<std::unique_ptr<FlowchartModel>> models;
  QList<Job> jobs;
  int javaIndex = 0;
  QStringList javaSources;
  for (Chart& c : charts) {
    auto model = std::make_unique<FlowchartModel>();
    if (c.path.isEmpty()) {
#ifdef QV_HAVE_EXAMPLES
      const ExampleChart* e = findExample(c.exampleKey);
      ASSERT_NE(e, nullptr);
      insertExampleChart(*e, c.english ? AppLocalizations::english() : AppLocalizations::indonesian(), *model,
                         kFallbackExampleBase);
#endif
    } else {
      QFile f(c.path);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.path.toStdString();
      model->restoreSnapshot(parseFlowchartJson(f.readAll()));
    }
    // The flowchart run on the same answers.
    int next = 0;
    QStringList printed;
    FlowExecutor exec(*model, [&](const QString& text, bool isInput) -> std::optional<QString> {
      if (!isInput) {
        printed << text;
        return std::nullopt;
      }
      // When the answers run out the executor gets no value, at the point where the generated
      // program meets the end of its input.
      if (next >= c.inputs.size()) return std::nullopt;
      return c.inputs[next++];
    });
    const FlowExecutorResult result = exec.run();
    if (!result.success) {
      c.skipReason = QStringLiteral("the flowchart run fails: ") + result.error.value_or(QString());
      std::cout << "[ SKIPPED  ] " << c.name.toStdString() << ": " << c.skipReason.toStdString() << "\n";
      continue;
    }
    c.expected = printed;
    // Prompts may repeat across nodes; the second removal of the same text simply finds nothing.
    for (const codegen::CgNode& n : codegen::graphFromModel(*model).nodes)
      if (!n.inputPrompt.isEmpty()) c.prompts << n.inputPrompt;
    for (TargetLang lang : langs) {
      Job job;
      job.chart = &c;
      job.lang = lang;
      // The name "charts/loop" becomes the directory "charts_loop_c" or the like. QString(c.name)
      // makes a copy, since replace edits in place and the name is still needed for messages.
      job.dir = work->path() + u'/' + QString(c.name).replace(u'/', u'_') + u'_' + targetLangName(lang);
      QDir().mkpath(job.dir);
      QString code = generateCode(*model, lang);
      if (lang == TargetLang::java) {
        // One javac call for every chart: each program gets its own class.
        job.className = QStringLiteral("FlowchartApp%1").arg(javaIndex++);
        // This relies on the generator writing exactly this class header. If the header changes,
        // the text is not replaced and javac rejects a public class whose name differs from its
        // file's.
        code.replace(QStringLiteral("public class FlowchartApp {"), QStringLiteral("public class ") + job.className + QStringLiteral(" {"));
        job.dir = work->path() + QStringLiteral("/java/") + job.className;
        QDir().mkpath(job.dir);
        javaSources << job.dir + u'/' + sourceName(lang, job.className);
      }
      // Closed, and so flushed to disk, at the end of each pass, before a compiler reads it.
      QFile src(job.dir + u'/' + sourceName(lang, job.className));
      ASSERT_TRUE(src.open(QIODevice::WriteOnly));
      src.write(code.toUtf8());
      jobs << job;
    }
    models.push_back(std::move(model));
  }

  if (!javaSources.isEmpty()) {
    const Ran r = runProcess("javac", QStringList{"-nowarn", "-d", work->path() + "/java"} + javaSources, work->path(), {}, 300000);
    // One call compiles all the sources, so a single bad one marks every Java job as failed.
    if (!r.finished || r.exitCode != 0)
      for (Job& j : jobs)
        if (j.lang == TargetLang::java) j.failure = QStringLiteral("javac failed:\n") + r.out + r.err;
  }

  QThreadPool pool;
  pool.setMaxThreadCount(3);
  // Returns only when every job is done, so the results below are read without a lock.
  QtConcurrent::blockingMap(&pool, jobs, [](Job& j) { buildAndRun(j); });

  int compared = 0;
  for (const Job& j : jobs) {
    const QString where = j.chart->name + QStringLiteral(" in ") + targetLangLabel(j.lang);
    if (!j.failure.isEmpty()) {
      ADD_FAILURE() << where.toStdString() << ": " << j.failure.left(2000).toStdString();
      continue;
    }
    if (j.timedOut) {
      ADD_FAILURE() << where.toStdString() << ": the program did not finish";
      continue;
    }
    const QStringList got = programLines(j.output, j.chart->prompts, j.lang);
    EXPECT_EQ(got.join(u'\n').toStdString(), j.chart->expected.join(u'\n').toStdString())
        << where.toStdString() << " (program in " << j.dir.toStdString() << ")";
    if (j.appOutput) {
      const QStringList app = programLines(*j.appOutput, j.chart->prompts, j.lang);
      EXPECT_EQ(app.join(u'\n').toStdString(), j.chart->expected.join(u'\n').toStdString())
          << where.toStdString() << " in Quorvane's own runner (program in " << j.dir.toStdString() << ")";
    }
    ++compared;
  }
  std::cout << "[   INFO   ] " << compared << " programs compared (" << charts.size() << " charts, " << langs.size()
            << " languages)\n";
  // After a failure the directory is kept, so that the program paths in the messages still lead
  // somewhere.
  if (::testing::Test::HasFailure()) work->setAutoRemove(false);
#endif
}
