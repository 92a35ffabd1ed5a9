/*
 * Runs one source file in the runner and prints its console text. The command settles the standard
 * input, builds a request around the source and an entry name, and for Pascal and Python adds
 * files from the program's own folder before the blocking run starts. Those additions compare
 * names with the request's entry, so the request has to exist first. Console text goes to the
 * output stream, while the optional status goes to the error stream so that the two do not mix.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "qrv_command.h"
#include "services/runners/isolate_runner.h"

namespace {

// Entry file names the entry points give a single source.
QString entryNameFor(const QString& language, const QString& path) {
  // The last path part wins, so "work/sum.py" gives "sum.py". The defaults below serve only a path
  // with no last part, such as one that ends in a slash, and a language not listed gets main.c.
  const QString base = path.section(QLatin1Char('/'), -1);
  if (!base.isEmpty()) return base;
  if (language == QLatin1String("python")) return QStringLiteral("main.py");
  if (language == QLatin1String("pascal")) return QStringLiteral("main.pas");
  if (language == QLatin1String("dart")) return QStringLiteral("main.dart");
  if (language == QLatin1String("cpp")) return QStringLiteral("main.cpp");
  return QStringLiteral("main.c");
}

int runProgramCommand(const QStringList& arguments) {
  QStringList args = arguments;
  const auto stdinText = qrv::takeOption(args, QStringLiteral("--stdin"));
  const auto stdinFile = qrv::takeOption(args, QStringLiteral("--stdin-file"));
  const bool closed = qrv::takeFlag(args, QStringLiteral("--stdin-closed"));
  const bool showStatus = qrv::takeFlag(args, QStringLiteral("--status"));
  // The two ways to give input exclude each other, so there is no question of which one wins.
  if (args.size() != 2 || (stdinText && stdinFile)) {
    qrv::err() << "usage: qrv run-program LANG FILE [--stdin TEXT|--stdin-file F] [--stdin-closed] [--status]\n";
    return 2;
  }
  const QString language = args[0];
  const auto source = qrv::readFileOrComplain(args[1]);
  if (!source) return 1;
  QString input = stdinText.value_or(QString());
  if (stdinFile) {
    const auto text = qrv::readFileOrComplain(*stdinFile);
    if (!text) return 1;
    input = *text;
  }
  // One run and exit: a spare worker started after it would only be killed.
  qputenv("QUORVANE_RUNNER_NO_SPARE", "1");
  RunnerRequest request = RunnerRequest::forSource(language, *source, input, entryNameFor(language, args[1]));
  request.stdinClosed = closed;
  if (language == QLatin1String("pascal")) {
    // Units sit beside the program, as the compiler finds them; only those a
    // uses clause names are merged.
    const QFileInfo main(args[1]);
    // The listing is sorted by name, so the files are added in a steady order. The program is in
    // the same folder and is skipped, as the request already holds it.
    for (const QFileInfo& f : main.dir().entryInfoList({QStringLiteral("*.pas"), QStringLiteral("*.pp")}, QDir::Files, QDir::Name))
      if (f.fileName() != request.entry)
        if (const auto text = qrv::readFileOrComplain(f.filePath())) request.files.append({f.fileName(), *text});
  }
  if (language == QLatin1String("python")) {
    // Modules the program imports from its own folder, as python3 finds them.
    static const QRegularExpression importRe(QStringLiteral(R"(^\s*(?:from\s+(\w+)|import\s+([\w\s,]+)))"),
                                             QRegularExpression::MultilineOption);
    const QDir dir = QFileInfo(args[1]).dir();
    QStringList pending{*source};
    // Starting with the entry keeps a module that imports the main program from adding it a second
    // time.
    QSet<QString> added{request.entry};
    // Each module found is queued and scanned in turn, so imports of imports are followed too.
    while (!pending.isEmpty()) {
      const QString text = pending.takeFirst();
      for (auto it = importRe.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QStringList names = m.captured(1).isEmpty() ? m.captured(2).split(u',') : QStringList{m.captured(1)};
        for (QString name : names) {
          name = name.trimmed().section(u' ', 0, 0) + QStringLiteral(".py");
          // A name with no file in this folder, such as a standard library module, is passed over
          // without complaint.
          if (added.contains(name) || !dir.exists(name)) continue;
          // The name is marked before the file is read, so modules that import each other do not
          // loop, and an unreadable one is tried and complained about once.
          added.insert(name);
          if (const auto module = qrv::readFileOrComplain(dir.filePath(name))) {
            request.files.append({name, *module});
            pending << *module;
          }
        }
      }
    }
  }
  const RunnerResult result = runProgramBlocking(request);
  // The console text exactly as the application receives it, nothing added.
  qrv::out() << result.text;
  qrv::out().flush();
  if (showStatus) qrv::err() << "status: " << runStatusName(result.status) << (result.truncated ? " (truncated)" : "") << "\n";
  return result.isFailure() ? 1 : 0;
}

}  // namespace

QRV_CORE_COMMAND("run-program", "run-program LANG FILE [--stdin TEXT|--stdin-file F] [--stdin-closed] [--status]",
            "run a program in the runner worker and print its console text", runProgramCommand);
