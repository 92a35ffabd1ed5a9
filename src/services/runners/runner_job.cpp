/*
 * Holds the parts shared by the two ends of a program run: building a request, joining output with
 * its error and marker lines, and finding the job for a language. Jobs enter a process-wide table
 * through registerRunnerEngine, usually during static initialisation, and are looked up later by
 * exact name. The text helpers build on one another so that an error or marker line starts on a
 * line of its own.
 */
#include "services/runners/runner_job.h"

#include <QHash>

#include "services/runners/stdin_eof.h"

// The pointer refers into `files`, so it holds only while the request lives and that list is
// unchanged.
const QString* RunnerRequest::file(const QString& path) const {
  for (const auto& f : files)
    if (f.first == path) return &f.second;
  return nullptr;
}

// A missing entry and an empty one both give ""; file() tells them apart.
QString RunnerRequest::entryText() const {
  const QString* text = file(entry);
  return text ? *text : QString();
}

RunnerRequest RunnerRequest::forSource(const QString& language, const QString& source,
                                       const QString& stdinText, const QString& entryName) {
  return forProject(language, {{entryName, source}}, entryName, stdinText);
}

RunnerRequest RunnerRequest::forProject(const QString& language, const QList<std::pair<QString, QString>>& files,
                                        const QString& entry, const QString& stdinText) {
  // `stdinClosed` stays false and `banner` empty; a caller that needs them sets them on the
  // result.
  RunnerRequest r;
  r.language = language;
  r.files = files;
  r.entry = entry;
  r.stdinText = stdinText;
  return r;
}

QString runnerErrorLine(const QString& banner, const QString& message) {
  return QLatin1Char('[') + banner + QStringLiteral("] Error: ") + message;
}

QString runnerTextWithError(const QString& output, const QString& errorLine) {
  if (output.isEmpty() || output.endsWith(QLatin1Char('\n'))) return output + errorLine;
  return output + QLatin1Char('\n') + errorLine;
}

std::string runnerTextWithError(const std::string& output, const std::string& errorLine) {
  if (output.empty() || output.back() == '\n') return output + errorLine;
  return output + '\n' + errorLine;
}

RunnerOutcome RunnerOutcome::inputExhausted(const QString& output, const QString& errorLine) {
  QString text = errorLine.isEmpty() ? output : runnerTextWithError(output, errorLine);
  // Output "a" with error line "E" becomes "a\nE\n" before the marker; empty text gets no break,
  // so the marker comes first.
  if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
  text += QString::fromUtf16(kQrvStdinEofMarker);
  return {Status::needsInput, text};
}

namespace {
QHash<QString, RunnerEngine>& registry() {
  // Built on first use, so registrations from static initialisers in other source files work in
  // whatever order they run.
  static QHash<QString, RunnerEngine> engines;
  return engines;
}
}  // namespace

bool registerRunnerEngine(const QString& language, RunnerEngine engine) {
  registry().insert(language, std::move(engine));
  // The result only gives the registration macro a value to initialise its static constant with.
  return true;
}

// An unknown name gives an empty function, which must be tested before it is called.
RunnerEngine findRunnerEngine(const QString& language) { return registry().value(language); }

QStringList registeredRunnerLanguages() {
  QStringList names = registry().keys();
  // QHash keeps no order, so sorting makes the list repeatable.
  names.sort();
  return names;
}

RunnerOutputLimit makeRunnerOutputLimit(const QString& output) {
  QString cut = output.left(kRunnerOutputCap);
  const qsizetype lastBreak = cut.lastIndexOf(QLatin1Char('\n'));
  // Keeps the break itself: "ab\ncd" becomes "ab\n". Text without a break stays cut at the cap.
  if (lastBreak >= 0) cut.truncate(lastBreak + 1);
  return RunnerOutputLimit{cut};
}

QString runnerTimeoutMessage() {
  // The 8 is written out, so it must change together with kRunnerTimeLimitMs.
  return QStringLiteral("program tidak selesai dalam 8 detik (kemungkinan loop tak berujung).");
}

QString runnerOutputLimitLine() {
  return QStringLiteral("Peringatan: output dipotong — program mencetak lebih dari %1 karakter, "
                        "sisanya tidak ditampilkan.")
      .arg(kRunnerOutputCap);
}

QString runnerBanner(const QString& language) {
  if (language == QLatin1String("c")) return QStringLiteral("Quorvane C Runner v1");
  if (language == QLatin1String("cpp")) return QStringLiteral("Quorvane C++ Runner v1");
  if (language == QLatin1String("python")) return QStringLiteral("Quorvane Python Runner v1");
  if (language == QLatin1String("pascal")) return QStringLiteral("Quorvane Pascal Runner v1");
  if (language == QLatin1String("dart")) return QStringLiteral("dart_runner:zoned_print_capture:v4_stdin_eof");
  return QStringLiteral("Quorvane Runner v1");
}
