/*
 * Runs a Pascal project by flattening it into one program text and handing that to the
 * interpreter. The job first makes sure the entry file exists, then walks the uses clauses for
 * names without a file, and goes on to build the merged text only when none are left. Both the
 * check and the merge run the same depth-first walk, each with a fresh Merger, so they see the
 * same units in the same order. Problems found before the interpreter starts come back as failed
 * outcomes that carry a console-style error line.
 */
#include "services/runners/pascal/pascal_runner.h"

#include <QRegularExpression>
#include <QSet>

#include "services/runners/pascal/pascal_engine.h"

namespace {

// Capture 1 is the whole comma-separated name list: `uses crt, shapes;` captures "crt, shapes".
// Since \s matches line breaks too, a clause may run over several lines.
const QRegularExpression& usesRe() {
  static const QRegularExpression re(
      QStringLiteral(R"(\buses\s+([A-Za-z_][A-Za-z0-9_]*(?:\s*,\s*[A-Za-z_][A-Za-z0-9_]*)*)\s*;)"),
      QRegularExpression::CaseInsensitiveOption);
  return re;
}

// Units of the standard library that programs name without a project file.
bool isStandardUnit(const QString& name) {
  static const QSet<QString> units = {QStringLiteral("system"),   QStringLiteral("crt"),  QStringLiteral("sysutils"),
                                      QStringLiteral("math"),     QStringLiteral("dos"),  QStringLiteral("strutils"),
                                      QStringLiteral("objpas"),   QStringLiteral("classes")};
  return units.contains(name.toLower());
}

// Compares keys exactly and returns a pointer into `files`, so the list must outlive the result
// and stay unchanged. Null means no such key.
const QString* fileText(const PascalProjectFiles& files, const QString& key) {
  for (const auto& f : files)
    if (f.first == key) return &f.second;
  return nullptr;
}

// Finishes both comparisons for one extension before trying the next, so "Shapes.PAS" wins over
// "shapes.pp" for the unit shapes. The result is the key as the list spells it, which lets
// fileText find it again; it is empty when no file fits.
QString unitFileFor(const PascalProjectFiles& files, const QString& name) {
  for (const char* ext : {".pas", ".pp"}) {
    const QString want = name + QLatin1String(ext);
    if (fileText(files, want)) return want;
    for (const auto& f : files)
      if (f.first.toLower() == want.toLower()) return f.first;
  }
  return {};
}

// Drops a line only if the pattern matches it whole, after trimming and lower-casing. "  End."
// goes, while "end;" stays.
QString stripUnit(const QString& text) {
  static const QRegularExpression unitLine(
      QStringLiteral(R"(^(unit\s+[a-z_][a-z0-9_]*\s*;|interface|implementation|end\.)$)"));
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList kept;
  for (const QString& line : t.split(u'\n'))
    if (!unitLine.match(line.trimmed().toLower()).hasMatch()) kept << line;
  // The units named in these clauses are already placed ahead of this text by Merger::collect.
  return kept.join(u'\n').remove(usesRe());
}

QStringList unitNames(const QRegularExpressionMatch& m) {
  QStringList names;
  for (const QString& n : m.captured(1).split(u','))
    if (!n.trimmed().isEmpty()) names << n.trimmed();
  return names;
}

// State of one walk over the uses clauses. `taken` holds file keys rather than names as written,
// so "Shapes" and "shapes" lead to one copy when they find the same file.
struct Merger {
  const PascalProjectFiles& files;
  QSet<QString> taken;
  QStringList units;
  QStringList missing;

  void collect(const QString& text) {
    // Most programs use no unit: the pattern is not even compiled for them.
    if (!text.contains(QLatin1String("uses"), Qt::CaseInsensitive)) return;
    auto it = usesRe().globalMatch(text);
    while (it.hasNext()) {
      for (const QString& name : unitNames(it.next())) {
        // Project files are looked up before the standard names, so a project's own crt.pas is
        // merged like any other unit.
        const QString key = unitFileFor(files, name);
        if (key.isEmpty()) {
          if (!isStandardUnit(name) && !missing.contains(name, Qt::CaseInsensitive)) missing << name;
          continue;
        }
        if (taken.contains(key)) continue;
        // Marked before the recursion, so that units using each other end the walk: if a uses b
        // and b uses a, the second visit to a is skipped and b is placed before a.
        taken.insert(key);
        const QString& unit = *fileText(files, key);
        collect(unit);  // the units a unit uses come before it
        units << stripUnit(unit);
      }
    }
  }
};

QString errorLine(const QString& message) { return runnerErrorLine(runnerBanner(QStringLiteral("pascal")), message); }

}  // namespace

QString PascalRunner::resolveTranslationUnit(const PascalProjectFiles& files, const QString& mainPath) {
  const QString* main = fileText(files, mainPath);
  if (!main) return {};
  QString text = *main;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Merger m{files, {}, {}, {}};
  m.collect(text);
  // With nothing to merge the text goes back with its uses clause in place, for example one naming
  // standard units.
  if (m.units.isEmpty()) return text;
  // A collected unit implies that this same text has a clause, so the match exists. In "program
  // p;\nuses shapes;" the clause ends at offset 23, and the units go in there on a new line.
  const QRegularExpressionMatch first = usesRe().match(text);
  return text.insert(first.capturedEnd(0), u'\n' + m.units.join(u'\n'));
}

// An unknown `mainPath` also gives an empty list, so callers have to check for the entry file
// themselves.
QStringList PascalRunner::missingUnits(const PascalProjectFiles& files, const QString& mainPath) {
  const QString* main = fileText(files, mainPath);
  if (!main) return {};
  Merger m{files, {}, {}, {}};
  m.collect(*main);
  return m.missing;
}

RunnerRequest PascalRunner::sourceRequest(const QString& source, const QString& stdinText) {
  return RunnerRequest::forSource(QStringLiteral("pascal"), source, stdinText, QStringLiteral("main.pas"));
}

RunnerRequest PascalRunner::projectRequest(const PascalProjectFiles& files, const QString& mainPath,
                                           const QString& stdinText) {
  return RunnerRequest::forProject(QStringLiteral("pascal"), files, mainPath, stdinText);
}

RunnerOutcome runPascalJob(const RunnerRequest& request) {
  // This has to come first: for an absent entry the two helpers below return empty results, which
  // would look like a program without missing units.
  if (!request.file(request.entry))
    return RunnerOutcome::failed(errorLine(QStringLiteral("file utama \"") + request.entry +
                                           QStringLiteral("\" tidak ditemukan di file proyek.")));
  const QStringList missing = PascalRunner::missingUnits(request.files, request.entry);
  if (!missing.isEmpty())
    return RunnerOutcome::failed(errorLine(QStringLiteral("unit '") + missing.first() +
                                           QStringLiteral("' tidak ditemukan di file proyek (diharapkan file ") +
                                           missing.first() + QStringLiteral(".pas).")));
  const QString source = PascalRunner::resolveTranslationUnit(request.files, request.entry);
  EngineOptions options;
  options.stdinClosed = request.stdinClosed;
  options.ownThread = false;  // the job already runs on the worker's large-stack thread
  return engineOutcome(pascal::runPascalProgram(source, request.stdinText, options));
}
