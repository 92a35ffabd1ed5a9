/*
 * Turns a project's files into a run request, or into a result that ends the attempt early. The
 * main file is looked for first, then the two source reports are asked in turn, and the first
 * finding is returned. Only when nothing is found is the request filled and nullopt returned. The
 * reports and the request work on the same normalised files, so paths and line breaks agree
 * between them.
 */
#include "services/runners/dart/dart_runner.h"

#include <algorithm>

// The caller's side: the project's files as the runner reads them, and what
// the entry points check before a worker starts (prepare). The checks are in
// dart_checks.cpp, the source rewrites in dart_rewrites.cpp, the worker's job
// in dart_job.cpp, the entry points that start a worker in
// ../runner_starts.cpp.

namespace dart_runner {

namespace {

// The pointer leads into the list itself and holds only while the list is unchanged; null means no
// exact match.
const QString* findFile(const DartProjectFiles& files, const QString& path) {
  for (const auto& f : files)
    if (f.first == path) return &f.second;
  return nullptr;
}

}  // namespace

QString tag() { return QStringLiteral("dart_runner:zoned_print_capture:v4_stdin_eof"); }

QString errorLine(const QString& message) { return u'[' + tag() + QStringLiteral("] Error: ") + message; }

QString sanitizeSource(const QString& source) {
  QString s = source;
  if (s.startsWith(QChar(0xFEFF))) s.remove(0, 1);
  s.remove(QChar(0));
  // Pairs go first: replacing lone `\r` earlier would turn `\r\n` into two line breaks and shift
  // later line numbers.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(u'\r', u'\n');
  return s;
}

// `package:default/a.dart` and `/a.dart` both become `a.dart`. On such a clash the later text wins
// but keeps the earlier position.
DartProjectFiles normaliseFiles(const DartProjectFiles& files) {
  DartProjectFiles out;
  for (const auto& [path, text] : files) {
    QString p = path;
    if (p.startsWith(u"package:")) {
      const int slash = p.indexOf(u'/');
      // A package path without a slash becomes empty and is dropped by the extension test below.
      p = slash < 0 ? QString() : p.mid(slash + 1);
    }
    if (p.startsWith(u'/')) p.remove(0, 1);
    if (!p.toLower().endsWith(u".dart")) continue;
    const QString clean = sanitizeSource(text);
    auto it = std::find_if(out.begin(), out.end(), [&](const auto& f) { return f.first == p; });
    if (it != out.end()) it->second = clean;
    else out.append({p, clean});
  }
  return out;
}

// Returns an empty string when the main file is usable. A file can pass the first test and fail
// the second: `main.txt` exists as given, but normaliseFiles drops it.
QString missingMainMessage(const DartProjectFiles& files, const QString& mainPath) {
  if (!findFile(files, mainPath) && !findFile(files, u'/' + mainPath))
    return QStringLiteral("file utama \"") + mainPath + QStringLiteral("\" tidak ditemukan di file proyek.");
  const DartProjectFiles normalised = normaliseFiles(files);
  QString main = mainPath;
  if (main.startsWith(u'/')) main.remove(0, 1);
  if (findFile(normalised, main)) return {};
  QStringList names;
  for (const auto& f : normalised) names << f.first;
  QString list = names.mid(0, 20).join(QStringLiteral(", "));
  if (names.size() > 20) list += QStringLiteral(", ...");
  return QStringLiteral("file utama \"") + mainPath + QStringLiteral("\" (dibaca sebagai \"") + main +
         QStringLiteral("\") tidak ditemukan di file proyek. File yang tersedia: ") + list;
}

}  // namespace dart_runner

using namespace dart_runner;

// ---- The caller's side -----------------------------------------------------------------

std::optional<RunnerResult> DartRunner::prepare(const DartProjectFiles& files, const QString& mainPath,
                                                const QString& stdinText, RunnerRequest* request) {
  const QString missing = missingMainMessage(files, mainPath);
  if (!missing.isEmpty()) {
    RunnerResult r;
    r.status = RunStatus::error;
    r.text = errorLine(missing);
    r.failure = missing;
    return r;
  }
  const DartProjectFiles normalised = normaliseFiles(files);
  for (auto check : {&analysisReport, &nullSafetyReport}) {
    if (std::optional<QString> report = check(normalised)) {
      RunnerResult r;
      r.status = RunStatus::report;
      r.text = *report;
      return r;
    }
  }
  // Loses its leading slash just as the normalised paths did, so it still names one of them.
  QString main = mainPath;
  if (main.startsWith(u'/')) main.remove(0, 1);
  *request = RunnerRequest::forProject(QStringLiteral("dart"), normalised, main, stdinText);
  return std::nullopt;
}
