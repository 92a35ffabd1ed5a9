// qrv content: the built-in tutorials and examples.
//   check   the content rules (services/learning/content_check.h); prints
//           "file:line: rule: message" per finding and the counts; exit 1 on any
//   run     every program against its run record, through the runner worker
//           as the workspace runs it; --real also builds and runs the C, C++,
//           Pascal and Python programs and the starters with the real toolchains
//   show    a lesson, an example or a starter as a reader sees it
// --root DIR reads the content from a folder with the layout of src/data
// (by default the content compiled in), so writers need no rebuild.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include "data/content_repository.h"
#include "qrv_command.h"
#include "services/learning/content_check.h"
#include "services/learning/lesson_text.h"
#include "services/projects/starters.h"
#include "services/runners/dart/dart_runner.h"
#include "services/runners/isolate_runner.h"

#ifndef QRV_CONTENT_EXPECT_DIR
// A build can define this as the folder checkCommand uses when --expect is not given. The fallback
// lets the string literal there compile without it.
#define QRV_CONTENT_EXPECT_DIR ""
#endif

namespace {

using content::ContentRepository;
using content::RunRecord;

// The Qt resource path of the compiled-in content. It is also compared against, to tell that
// content from a folder on disk.
const QString kBuiltIn = QStringLiteral(":/data");

// Where findings point: the source tree's path for the content compiled in.
QString shownPath(const QString& root, const QString& file) {
  // An absolute path is already complete. A relative one gets the root in front: "a/b.md" becomes
  // "src/data/a/b.md" for the built-in content, and "/tmp/c/a/b.md" with --root /tmp/c.
  if (file.startsWith(u'/')) return file;
  return (root == kBuiltIn ? QStringLiteral("src/data") : root) + u'/' + file;
}

// Anything not listed, "dart" included, is labelled Dart.
QString languageLabel(const QString& lang) {
  if (lang == u"python") return QStringLiteral("Python");
  if (lang == u"c") return QStringLiteral("C");
  if (lang == u"cpp") return QStringLiteral("C++");
  if (lang == u"pascal") return QStringLiteral("Pascal");
  return QStringLiteral("Dart");
}

// ---- check ----------------------------------------------------------------------

int checkCommand(QStringList args) {
  // Exit codes: 0 when nothing was found, 1 with findings, 2 for bad arguments or a missing
  // folder.
  const QString root = qrv::takeOption(args, QStringLiteral("--root")).value_or(kBuiltIn);
  const QString expect = qrv::takeOption(args, QStringLiteral("--expect")).value_or(QStringLiteral(QRV_CONTENT_EXPECT_DIR));
  const QStringList only = qrv::takeAll(args, QStringLiteral("--rule"));
  // Listing the rules needs no content, so it returns before leftover arguments are looked at and
  // before the repository is built.
  if (qrv::takeFlag(args, QStringLiteral("--rules"))) {
    for (const content_check::Rule& r : content_check::rules())
      qrv::out() << QString::fromLatin1(r.name).leftJustified(20) << r.summary << "\n";
    return 0;
  }
  if (!args.isEmpty()) {
    qrv::err() << "usage: qrv content check [--root DIR] [--expect DIR] [--rule NAME ...] [--rules]\n";
    return 2;
  }
  // The built-in root is a resource path and is not tested. A folder on disk is, so a mistyped
  // --root is reported as such and not as content that is empty.
  if (root != kBuiltIn && !QFileInfo(root).isDir()) {
    qrv::err() << "qrv: no content folder " << root << "\n";
    return 2;
  }
  const ContentRepository repository(root);
  const content_check::Report report = content_check::check(repository, expect, only);
  for (const content_check::Finding& f : report.findings)
    qrv::out() << shownPath(root, f.file) << ':' << f.line << ": " << f.rule << ": " << f.message << "\n";
  for (const QString& c : report.counts) qrv::out() << c << "\n";
  // An empty set of counts is mentioned but does not change the exit code, which depends on the
  // findings alone.
  if (report.counts.isEmpty()) qrv::out() << "no content under " << root << "\n";
  qrv::out() << (report.findings.isEmpty() ? QStringLiteral("content check: passed")
                                          : QStringLiteral("content check: %1 finding(s)").arg(report.findings.size()))
             << "\n";
  return report.findings.isEmpty() ? 0 : 1;
}

// ---- run ------------------------------------------------------------------------

struct Job {
  QString lang;      // the runner's language
  QString name;      // "dart lesson 2.3 Switch-Case"
  QString source;
  RunRecord record;
  bool real = false;  // built and run with the real toolchain instead
};

// The default value is a pass without a note, so returning {} means success. For a fail or a skip
// the note carries the reason that runCommand prints.
struct Outcome {
  enum class Kind { pass, fail, skip } kind = Kind::pass;
  QString note;
};

// Used both for the worker's entry name and for the file the real compiler reads, so the extension
// has to suit the language. Anything unlisted gets main.dart.
QString entryFor(const QString& lang) {
  if (lang == u"python") return QStringLiteral("main.py");
  if (lang == u"c") return QStringLiteral("main.c");
  if (lang == u"cpp") return QStringLiteral("main.cpp");
  if (lang == u"pascal") return QStringLiteral("main.pas");
  return QStringLiteral("main.dart");
}

// The console text against the record (RunRecord::matches); empty when it matches.
QString mismatch(const QString& text, const RunRecord& record) {
  // The callers take a non-empty text as a failure and print it as the note.
  QString why;
  return record.matches(text, &why) ? QString() : why;
}

// Runs one job in the runner worker and judges the result. A missing worker, a language without a
// runner and a runner that does not start are skips, because they say nothing about the program.
// After that the console text is compared first, and the way the run ended second.
Outcome runInWorker(const Job& job) {
  if (runnerWorkerPath().isEmpty()) return {Outcome::Kind::skip, QStringLiteral("the runner worker is not built")};
  RunnerResult result;
  // Dart goes through the project runner, as a project with a single file. The other languages are
  // sent as a plain source request.
  if (job.lang == u"dart") {
    result = DartRunner::runProjectBlocking({{QStringLiteral("main.dart"), job.source}}, QStringLiteral("main.dart"),
                                            job.record.stdinText);
  } else {
    result = runProgramBlocking(RunnerRequest::forSource(job.lang, job.source, job.record.stdinText, entryFor(job.lang)));
  }
  // A language without a runner is recognised by the wording of the failure. If that message
  // changes, these skips turn into failures.
  if (result.isFailure() && result.failure.contains(QLatin1String("tidak dikenal oleh runner")))
    return {Outcome::Kind::skip, QStringLiteral("no runner for ") + job.lang};
  if (result.status == RunStatus::startFailed) return {Outcome::Kind::skip, QStringLiteral("the runner does not start: ") + result.failure};
  QString note = mismatch(result.text, job.record);
  // A program meant to stop has to pass three tests: its output matches the record, the run does
  // not finish normally, and the text names what the record says it stops on, in any letter case.
  // The first test that fails supplies the note.
  if (!job.record.fails.isEmpty()) {
    if (note.isEmpty() && result.status == RunStatus::finished)
      note = QStringLiteral("the run finishes; it should stop on ") + job.record.fails;
    else if (note.isEmpty() && !result.text.contains(job.record.fails, Qt::CaseInsensitive))
      note = QStringLiteral("the run stops on something other than ") + job.record.fails;
    return {note.isEmpty() ? Outcome::Kind::pass : Outcome::Kind::fail, note};
  }
  // The output can be right and the run still fail, for example by stopping after its last line
  // was printed.
  if (note.isEmpty() && result.isFailure()) note = QStringLiteral("the run failed: ") + result.failure;
  // Adds the status and the first three lines of the console, enough to see the cause without
  // flooding the report.
  if (!note.isEmpty() && result.status != RunStatus::finished)
    note += QStringLiteral(" [") + runStatusName(result.status) + QStringLiteral("] ") + result.text.trimmed().section(u'\n', 0, 2);
  return {note.isEmpty() ? Outcome::Kind::pass : Outcome::Kind::fail, note};
}

// A program meant not to build: the compiler stops, every error it reports
// names `name` (in any case: Pascal's names are), and it warns about nothing.
Outcome expectedBuildFailure(int exitCode, const QString& said, const QString& name) {
  if (exitCode == 0) return {Outcome::Kind::fail, QStringLiteral("the build succeeds; it should stop on ") + name};
  static const QRegularExpression line(QStringLiteral(R"(^.*\b(?:[Ee]rror|[Ww]arning)\b.*$)"), QRegularExpression::MultilineOption);
  // Stays false when the compiler fails without a line that mentions an error or a warning. That
  // is not the expected failure, so it is reported with the full output.
  bool named = false;
  for (auto it = line.globalMatch(said); it.hasNext();) {
    const QString l = it.next().captured();
    // The driver's own closing line, after the compiler's report.
    if (l.contains(QLatin1String("returned an error exitcode"))) continue;
    // One line about something else is enough to fail. With the name "jumlah", "error: 'jumlah'
    // undeclared" is accepted, but "warning: unused variable 'x'" is not.
    if (!l.contains(name, Qt::CaseInsensitive)) return {Outcome::Kind::fail, QStringLiteral("the build stops on something else: ") + l.trimmed()};
    named = true;
  }
  if (!named) return {Outcome::Kind::fail, QStringLiteral("the build fails without naming ") + name + QStringLiteral(": ") + said.trimmed()};
  return {};
}

// The real toolchain of a language: how it builds (empty for an
// interpreter) and runs. Warnings fail a build; fpc's notes and hints do not.
Outcome runReal(const Job& job) {
  // The folder and all in it are removed when the function returns, on the early returns too. Each
  // job has its own, so jobs running side by side do not overwrite one another's files.
  QTemporaryDir dir;
  const QString source = dir.filePath(entryFor(job.lang));
  {
    // The inner block closes the file, which flushes it to disk before the compiler or interpreter
    // opens it.
    QFile f(source);
    if (!f.open(QIODevice::WriteOnly)) return {Outcome::Kind::fail, QStringLiteral("cannot write ") + source};
    f.write(job.source.toUtf8());
  }
  const QString binary = dir.filePath(QStringLiteral("program"));
  QString compiler;
  QStringList compile, run;
  if (job.lang == u"c") {
    compiler = QStringLiteral("/usr/bin/gcc");
    // -lm stands after the source because the linker takes libraries in order and looks in them
    // only for names still open at that point.
    compile = {QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Wextra"), source, QStringLiteral("-o"), binary,
               QStringLiteral("-lm")};
  } else if (job.lang == u"cpp") {
    compiler = QStringLiteral("/usr/bin/g++");
    compile = {QStringLiteral("-std=c++17"), QStringLiteral("-Wall"), QStringLiteral("-Wextra"), source, QStringLiteral("-o"), binary};
  } else if (job.lang == u"pascal") {
    compiler = QStringLiteral("/usr/bin/fpc");
    // -v0ew switches the messages off and then errors and warnings back on, so notes and hints
    // never reach the text scanned below. The output path is joined to -o, as fpc expects.
    compile = {QStringLiteral("-Mobjfpc"), QStringLiteral("-v0ew"), QStringLiteral("-o") + binary, source};
  } else if (job.lang == u"python") {
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/python3"))) return {Outcome::Kind::skip, QStringLiteral("no /usr/bin/python3")};
    // compiler stays empty for Python, so the build step below is passed over and the source
    // itself is run.
    run = {QStringLiteral("/usr/bin/python3"), source};
  } else {
    return {Outcome::Kind::skip, QStringLiteral("no real toolchain for ") + job.lang};
  }
  if (!compiler.isEmpty()) {
    if (!QFileInfo::exists(compiler)) return {Outcome::Kind::skip, QStringLiteral("no ") + compiler};
    QProcess build;
    build.setWorkingDirectory(dir.path());
    // Compilers differ in which stream they report to, so both are merged and scanned as one text.
    build.setProcessChannelMode(QProcess::MergedChannels);
    build.start(compiler, compile);
    // Up to two minutes for a build. False also comes back when the compiler could not be started.
    if (!build.waitForFinished(120000)) return {Outcome::Kind::fail, QStringLiteral("the build does not finish")};
    const QString said = QString::fromUtf8(build.readAll());
    // A program meant not to build is judged on the compiler's report alone and is never run.
    if (!job.record.fails.isEmpty()) return expectedBuildFailure(build.exitCode(), said, job.record.fails);
    static const QRegularExpression warning(QStringLiteral(R"((?i)\b(warning|error|fatal)\b)"));
    // A build that succeeds with a warning is a failure too, which is why the text is searched and
    // not just the exit code.
    if (build.exitCode() != 0 || warning.match(said).hasMatch())
      return {Outcome::Kind::fail, QStringLiteral("the build says: ") + said.trimmed().section(u'\n', 0, 2)};
    run = {binary};
  }
  QProcess program;
  program.setWorkingDirectory(dir.path());
  // The first entry is the program and the rest are its arguments: for Python the interpreter and
  // the source, for a compiled language just the binary.
  program.start(run.first(), run.mid(1));
  program.write(job.record.stdinText.toUtf8());
  // Closing the channel gives the program an end of file after the recorded input. Without it, a
  // program that reads once too often would hang until the time limit.
  program.closeWriteChannel();
  if (!program.waitForFinished(8000)) {
    // The second wait lets the killed process go away before its working folder is removed.
    program.kill();
    program.waitForFinished();
    return {Outcome::Kind::fail, QStringLiteral("does not finish in 8 seconds")};
  }
  // Standard output alone is compared with the record. Text on standard error does not count.
  const QString text = QString::fromUtf8(program.readAllStandardOutput());
  QString note = mismatch(text, job.record);
  // Correct output with a non-zero exit status is still a failure.
  if (note.isEmpty() && program.exitCode() != 0) note = QStringLiteral("exit status %1").arg(program.exitCode());
  return {note.isEmpty() ? Outcome::Kind::pass : Outcome::Kind::fail, note};
}

// The starters: an ordinary name and one that needs escaping in every literal.
QList<Job> starterJobs(bool real) {
  QList<Job> jobs;
  for (const QString& lang : {QStringLiteral("dart"), QStringLiteral("python"), QStringLiteral("c"), QStringLiteral("cpp"),
                              QStringLiteral("pascal")})
    for (const QString& name : {QStringLiteral("hello-world"), QStringLiteral("Tugas \"1\" a\\b 100% Budi's $x ?\?/")}) {
      Job job;
      job.lang = lang;
      job.name = lang + QStringLiteral(" starter ") + name;
      job.source = starterTemplate(lang, name);
      // There is no record file for a starter, so its record is made here and has to be marked as
      // present.
      job.record.present = true;
      job.record.output = {QStringLiteral("Halo dari Quorvane!")};
      // No Project line is expected of the Pascal starter.
      if (lang != u"pascal") job.record.output << QStringLiteral("Project: ") + name;
      jobs << job;
      if (real && lang != u"dart") {
        // The list already holds a copy of the job, so changing it here and adding it again gives
        // a worker run followed by a real one.
        job.real = true;
        jobs << job;
      }
    }
  return jobs;
}

// Gathers the programs of the tutorials and examples, by language. A program without a run record
// cannot be judged: it becomes an entry in problems, which runCommand counts as a failure, and not
// a job.
QList<Job> contentJobs(const ContentRepository& repository, const QString& onlyLang, bool real, QStringList* problems) {
  QList<Job> jobs;
  const auto add = [&](const QString& lang, const QString& name, const content::ProgramFile& program) {
    if (!program.run.present) {
      problems->append(name + QStringLiteral(": no run record"));
      return;
    }
    Job job{lang, name, program.text, program.run, false};
    jobs << job;
    // Dart has no real toolchain in runReal, so a second job for it would just be a skip.
    if (real && lang != u"dart") {
      job.real = true;
      jobs << job;
    }
  };
  // Tutorial languages come first. Languages that have examples but no tutorial are added after
  // them, without duplicates.
  QStringList langs = repository.tutorialFolders();
  for (const QString& l : repository.exampleFolders())
    if (!langs.contains(l)) langs << l;
  for (const QString& lang : langs) {
    if (!onlyLang.isEmpty() && lang != onlyLang) continue;
    const content::Tutorial& t = repository.tutorial(lang);
    // The language is compared as well, so a tutorial that belongs to another language is not run
    // under this one's name. The examples below are treated the same way.
    if (t.exists && t.lang == lang)
      for (qsizetype p = 0; p < t.phases.size(); ++p) {
        for (qsizetype l = 0; l < t.phases[p].lessons().size(); ++l) {
          if (t.files[p].lessons[l].example) continue;  // runs with its example
          // Names count from 1: phase index 1 and lesson index 2 give "dart lesson 2.3". The files
          // lists run parallel to the phases, lessons and challenges, so the same indexes find the
          // program.
          add(lang, QStringLiteral("%1 lesson %2.%3 %4").arg(lang).arg(p + 1).arg(l + 1).arg(t.phases[p].lessons()[l].title()),
              t.files[p].lessons[l].code);
        }
        for (qsizetype c = 0; c < t.phases[p].challenges().size(); ++c)
          add(lang, QStringLiteral("%1 challenge %2.%3 %4").arg(lang).arg(p + 1).arg(c + 1).arg(t.phases[p].challenges()[c].title()),
              t.files[p].challenges[c].starter);
      }
    const content::ExampleSet& e = repository.examples(lang);
    if (e.exists && e.lang == lang)
      for (qsizetype i = 0; i < e.examples.size(); ++i)
        add(lang, QStringLiteral("%1 example %2 %3").arg(lang).arg(i + 1).arg(e.examples[i].title), e.files[i].program);
  }
  return jobs;
}

int runCommand(QStringList args) {
  const QString root = qrv::takeOption(args, QStringLiteral("--root")).value_or(kBuiltIn);
  const QString lang = qrv::takeOption(args, QStringLiteral("--lang")).value_or(QString());
  const bool real = qrv::takeFlag(args, QStringLiteral("--real"));
  // Hides the passes. Failures and skips are still printed.
  const bool quiet = qrv::takeFlag(args, QStringLiteral("--failures"));
  if (!args.isEmpty()) {
    qrv::err() << "usage: qrv content run [--lang L] [--real] [--root DIR] [--failures]\n";
    return 2;
  }
  // One worker per run, none started ahead.
  qputenv("QUORVANE_RUNNER_NO_SPARE", "1");
  const ContentRepository repository(root);
  QStringList problems;
  QList<Job> jobs = contentJobs(repository, lang, real, &problems);
  // The starters come from the program itself, so they are run with any --root. They follow the
  // --lang filter like the rest.
  for (const Job& j : starterJobs(real))
    if (lang.isEmpty() || j.lang == lang) jobs << j;

  QElapsedTimer clock;
  clock.start();
  QThreadPool pool;
  // Half the processor's threads, since a job also has a worker, compiler or program process of
  // its own. Eight threads give 4 jobs at a time, and one or two threads still give 2.
  pool.setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 2));
  // blockingMapped waits for the whole list and keeps its order, so outcomes[i] belongs to jobs[i]
  // even though jobs end in any order. Printing is left until afterwards, which keeps lines from
  // mixing.
  const QList<Outcome> outcomes =
      QtConcurrent::blockingMapped(&pool, jobs, [](const Job& job) { return job.real ? runReal(job) : runInWorker(job); });

  int passed = 0, failed = 0, skipped = 0;
  for (qsizetype i = 0; i < jobs.size(); ++i) {
    const Outcome& o = outcomes[i];
    const QString how = jobs[i].real ? QStringLiteral(" (real)") : QString();
    if (o.kind == Outcome::Kind::pass) ++passed;
    if (o.kind == Outcome::Kind::fail) ++failed;
    if (o.kind == Outcome::Kind::skip) ++skipped;
    if (quiet && o.kind == Outcome::Kind::pass) continue;
    const char* mark = o.kind == Outcome::Kind::pass ? "ok  " : o.kind == Outcome::Kind::fail ? "FAIL" : "skip";
    qrv::out() << mark << ' ' << jobs[i].name << how << (o.note.isEmpty() ? QString() : QStringLiteral(": ") + o.note) << "\n";
  }
  for (const QString& p : problems) qrv::out() << "FAIL " << p << "\n";
  qrv::out() << QStringLiteral("content run: %1 passed, %2 failed, %3 skipped in %4 s\n")
                    .arg(passed)
                    .arg(failed + int(problems.size()))
                    .arg(skipped)
                    .arg(double(clock.elapsed()) / 1000.0, 0, 'f', 1);
  // Skips do not affect the exit code, so a machine without the toolchains can still return 0. The
  // skipped count shows how much was left out.
  return failed + problems.size() ? 1 : 0;
}

// ---- show -----------------------------------------------------------------------

QString plainRuns(const InlineRuns& runs) {
  // Code keeps its backticks, so it can still be told from the text around it. Other kinds of run
  // are reduced to their text.
  QString out;
  for (const InlineRun& r : runs) out += r.kind == InlineRun::Kind::code ? u'`' + r.text + u'`' : r.text;
  return out;
}

QString indent(const QString& text, const QString& by) {
  // Empty lines get the prefix too, which keeps the bar beside a code block or callout unbroken.
  QStringList lines = text.split(u'\n');
  for (QString& l : lines) l = (by + l);
  return lines.join(u'\n');
}

// The explanation as plain text, block by block as the lesson panel lays it out.
QString renderExplanation(const QString& text) {
  // Each block becomes one string, and they are joined with a blank line between them. A gap is an
  // empty string, so it widens the space around it.
  QStringList out;
  for (const LessonBlock& b : LessonText::parse(text).blocks()) {
    QString s;
    switch (b.kind) {
      case LessonBlock::Kind::gap:
        s = QString();
        break;
      case LessonBlock::Kind::code:
        // A code block without a tag is headed "kode".
        s = QStringLiteral("  ┌─ ") + (b.codeTag.isEmpty() ? QStringLiteral("kode") : b.codeTag) + u'\n' +
            indent(b.code, QStringLiteral("  │ ")) + QStringLiteral("\n  └─");
        break;
      case LessonBlock::Kind::callout: {
        QStringList body;
        for (const InlineRuns& l : b.calloutLines) body << plainRuns(l);
        // Any callout other than tip and warn gets the information sign.
        const QString icon = b.callout == u"tip" ? QStringLiteral("💡") : b.callout == u"warn" ? QStringLiteral("⚠️") : QStringLiteral("ℹ️");
        s = QStringLiteral("  ") + icon + u' ' + LessonText::calloutTitle(b.callout) + u'\n' +
            indent(body.join(u'\n'), QStringLiteral("  ┃ "));
        break;
      }
      case LessonBlock::Kind::flow: {
        s = QStringLiteral("  ⎇ ") + plainRuns(b.flowTitle);
        for (const FlowBranch& br : b.branches) {
          if (!br.shown) continue;
          const char* mark = br.style == FlowBranch::Style::yes       ? "✔"
                             : br.style == FlowBranch::Style::no      ? "✘"
                             : br.style == FlowBranch::Style::decimal ? "#"
                             : br.style == FlowBranch::Style::example ? "✦"
                                                                      : "•";
          // The lone bar before each branch draws the line that joins it to the one above. The
          // code and result lines follow only when the branch has them.
          s += QStringLiteral("\n    │\n    ") + QString::fromUtf8(mark) + u' ' + br.kind + QStringLiteral(": ") + plainRuns(br.labelRuns);
          if (!br.code.isEmpty()) s += QStringLiteral("\n        ") + br.code;
          if (!br.result.isEmpty()) s += QStringLiteral("\n        → ") + br.result;
        }
        break;
      }
      case LessonBlock::Kind::table: {
        // The header is stored as row 0, so that it is measured and padded by the same loops as
        // the body.
        QList<QStringList> rows;
        QStringList head;
        for (const TableCell& c : b.header) head << plainRuns(c.runs);
        rows << head;
        for (const QList<TableCell>& r : b.rows) {
          QStringList cells;
          // The mark is put in before the widths are measured, so it counts towards the column.
          for (const TableCell& c : r)
            cells << (c.mark == TableCell::Mark::yes ? QStringLiteral("✔ ") : c.mark == TableCell::Mark::no ? QStringLiteral("✘ ") : QString()) +
                         plainRuns(c.runs);
          rows << cells;
        }
        // There is one width per header cell, so a row must not have more cells than the header.
        // Shorter rows are fine. Widths count UTF-16 units.
        QList<qsizetype> width(head.size(), 0);
        for (const QStringList& r : rows)
          for (qsizetype i = 0; i < r.size(); ++i) width[i] = std::max(width[i], r[i].size());
        QStringList lines;
        for (qsizetype r = 0; r < rows.size(); ++r) {
          QStringList cells;
          // Padding to the widest cell: with "Nilai" and "10" in a column the width is 5, and "10"
          // gets three spaces.
          for (qsizetype i = 0; i < rows[r].size(); ++i) cells << rows[r][i].leftJustified(width[i]);
          lines << QStringLiteral("  │ ") + cells.join(QStringLiteral(" │ ")) + QStringLiteral(" │");
          if (r == 0) {
            // The rule under the header is built from the same widths, and its joints are as wide
            // as the separators between cells, so the crossings line up with the bars.
            QStringList bars;
            for (qsizetype w : width) bars << QString(w, u'─');
            lines << QStringLiteral("  ├─") + bars.join(QStringLiteral("─┼─")) + QStringLiteral("─┤");
          }
        }
        s = lines.join(u'\n');
        break;
      }
      case LessonBlock::Kind::paragraph: {
        for (const ParagraphLine& l : b.lines) {
          // Lines after the first are set apart by at least one line break, and by more if the
          // source had more: breaksBefore 2 leaves one blank line. The first line gets breaks only
          // when breaksBefore asks for them.
          if (!s.isEmpty() || l.breaksBefore > 0) s += QString(std::max(1, l.breaksBefore), u'\n');
          if (l.kind == ParagraphLine::Kind::bullet) s += QStringLiteral("  • ") + plainRuns(l.runs);
          else if (l.kind == ParagraphLine::Kind::numbered) s += QStringLiteral("  ") + l.number + QStringLiteral(". ") + plainRuns(l.runs);
          else if (l.kind == ParagraphLine::Kind::rule) s += QStringLiteral("  ────────────");
          else s += plainRuns(l.runs);
        }
        break;
      }
    }
    out << s;
  }
  return out.join(QStringLiteral("\n\n"));
}

// Prints the recorded input and output and does not run the program. The input and the note on
// stopping are left out when the record has none.
void showRecord(const RunRecord& record) {
  if (!record.present) {
    qrv::out() << "\n(no run record)\n";
    return;
  }
  if (!record.stdinText.isEmpty()) qrv::out() << "\n── Masukan ──\n" << record.stdinText;
  if (!record.fails.isEmpty()) qrv::out() << "\n(unfinished on purpose: stops on " << record.fails << ")";
  // For a program with random results the heading says that just the lines that stay the same are
  // shown.
  qrv::out() << (record.random ? "\n── Keluaran (baris yang tetap, apa pun hasil acaknya) ──\n" : "\n── Keluaran ──\n")
             << record.consoleText() << "\n";
}

int showCommand(QStringList args) {
  const QString root = qrv::takeOption(args, QStringLiteral("--root")).value_or(kBuiltIn);
  const bool raw = qrv::takeFlag(args, QStringLiteral("--raw"));
  const QString usage = QStringLiteral(
      "usage: qrv content show tutorial LANG PHASE LESSON [--raw] | example LANG N | starter LANG NAME  [--root DIR]\n");
  const ContentRepository repository(root);
  // value(0) gives an empty string when there are no arguments, so that case falls through to the
  // usage text, as does a known word with the wrong number of arguments.
  const QString what = args.value(0);
  if (what == u"starter" && args.size() == 3) {
    qrv::out() << starterTemplate(args[1], args[2]);
    return 0;
  }
  if (what == u"example" && args.size() == 3) {
    const content::ExampleSet& set = repository.examples(args[1]);
    // toInt gives 0 for text that is not a number, and the range test below turns that away along
    // with numbers that are too large.
    const int n = args[2].toInt();
    if (n < 1 || n > set.examples.size()) {
      qrv::err() << "qrv: " << languageLabel(set.lang) << " has " << set.examples.size() << " examples\n";
      return 1;
    }
    const CodeExample& e = set.examples[n - 1];
    qrv::out() << languageLabel(set.lang) << " · contoh " << n << "/" << set.examples.size() << "\n# " << e.title << "\n"
               << e.description << "\n\n── " << (set.files[n - 1].program.path.isEmpty() ? QStringLiteral("starter") : set.files[n - 1].program.path)
               << " ──\n"
               << e.code;
    showRecord(set.files[n - 1].program.run);
    return 0;
  }
  if (what == u"tutorial" && args.size() == 4) {
    const content::Tutorial& t = repository.tutorial(args[1]);
    const int p = args[2].toInt(), l = args[3].toInt();
    // The phase is tested before the lesson because the lesson count is read from that phase. The
    // message below repeats the phase test for the same reason.
    if (p < 1 || p > t.phases.size() || l < 1 || l > t.phases[p - 1].lessons().size()) {
      qrv::err() << "qrv: the " << languageLabel(t.lang) << " tutorial has " << t.phases.size() << " phases";
      if (p >= 1 && p <= t.phases.size()) qrv::err() << "; phase " << p << " has " << t.phases[p - 1].lessons().size() << " lessons";
      qrv::err() << "\n";
      return 1;
    }
    const DartPhase& phase = t.phases[p - 1];
    const DartLesson& lesson = phase.lessons()[l - 1];
    const content::LessonFiles& files = t.files[p - 1].lessons[l - 1];
    // With --raw the explanation is printed as written, otherwise as renderExplanation lays it
    // out. The code heading names the example when files.example is not 0, and otherwise the
    // lesson's own file.
    qrv::out() << languageLabel(t.lang) << " · " << phase.icon() << " Fase " << p << ": " << phase.title() << " · pelajaran " << l
               << "/" << phase.lessons().size() << "\n# " << lesson.title() << "\n\n── Materi ──\n"
               << (raw ? lesson.explanation() : renderExplanation(lesson.explanation())) << "\n\n── Contoh Kode ("
               << (files.example ? QStringLiteral("contoh %1").arg(files.example) : files.code.path) << ") ──\n"
               << lesson.code();
    showRecord(files.code.run);
    qrv::out() << "\n── Latihan ──\n" << lesson.exercise() << "\n";
    // What belongs to the phase as a whole, its challenges and its quiz, is shown after its last
    // lesson, so no separate command is needed to read it.
    if (l == phase.lessons().size()) {
      for (qsizetype i = 0; i < phase.challenges().size(); ++i) {
        const TutorialChallenge& c = phase.challenges()[i];
        qrv::out() << "\n── Tantangan " << i + 1 << ": " << c.title() << " ──\n" << c.description() << "\n\n" << c.starterCode();
        showRecord(t.files[p - 1].challenges[i].starter.run);
      }
      qrv::out() << "\n── " << phase.quiz().title() << " · " << phase.quiz().questions().size() << " soal ──\n";
      for (const PhaseQuizQuestion& question : phase.quiz().questions()) {
        qrv::out() << "- " << question.question() << "\n";
        // The right answer is ticked. The others get spaces in its place.
        for (qsizetype o = 0; o < question.options().size(); ++o)
          qrv::out() << "    " << (o == question.answerIndex() ? "✔ " : "  ") << question.options()[o] << "\n";
      }
    }
    return 0;
  }
  qrv::err() << usage;
  return 2;
}

int contentCommand(const QStringList& arguments) {
  QStringList args = arguments;
  // The first word picks the subcommand and is removed, so the three functions see just their own
  // arguments. No word at all ends in the usage text with exit code 2.
  const QString sub = args.isEmpty() ? QString() : args.takeFirst();
  if (sub == u"check") return checkCommand(args);
  if (sub == u"run") return runCommand(args);
  if (sub == u"show") return showCommand(args);
  qrv::err() << "usage: qrv content check|run|show ... (qrv content check --rules lists the rules)\n";
  return 2;
}

}  // namespace

QRV_CORE_COMMAND("content", "content check|run|show ...",
                 "check the built-in tutorials and examples, run their programs against their records, show a lesson",
                 contentCommand);
