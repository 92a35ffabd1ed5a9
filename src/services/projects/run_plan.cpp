/*
 * Turns a project listing or the editor's text into a RunPlan and hands that plan to the runner of
 * its language. buildFileMap produces the file map; planProjectRun, planDartRun or planFileRun
 * picks entry, kind and prompts from it; startPlan or runPlanBlocking then switches on the kind.
 * Planning does not throw away its errors: a plan that cannot run keeps kind none and carries a
 * console line, which both run calls return as the result text. No state is kept between calls.
 */
#include "services/projects/run_plan.h"

#include <algorithm>

#include "services/projects/project_rules.h"
#include "services/projects/project_storage.h"
#include "services/projects/stdin_prompts.h"
#include "services/runners/c/c_runner.h"
#include "services/runners/dart/dart_runner.h"
#include "services/runners/pascal/pascal_runner.h"
#include "services/runners/python/py_runner.h"

namespace projects {

QString noEntryLine() {
  return QStringLiteral("Error: tidak ada file entry. Buat main.dart, main.c, main.cpp, main.pas, main.py, "
                        "atau jadikan sebuah file sebagai entry.");
}
QString headerEntryLine() {
  return QStringLiteral("Error: file header tidak dapat dijalankan. Tambahkan file .c/.cpp dengan fungsi main().");
}
QString noDartEntryLine() { return QStringLiteral("Error: no .dart entry file found. Create main.dart first."); }

namespace {

// Names compare exactly, so "Main.c" does not satisfy a search for "main.c", although isDartName
// ignores case in the extension.
bool hasKey(const FileMap& files, const QString& name) {
  return std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
}

// A missing name gives an empty string, from which the extractors get an empty prompt list.
QString textOf(const FileMap& files, const QString& name) {
  for (const auto& [key, text] : files)
    if (key == name) return text;
  return {};
}

bool isDartName(const QString& name) { return name.toLower().endsWith(QStringLiteral(".dart")); }

// Kind stays none and the file list stays empty, which is what sends the run calls to errorLine.
RunPlan failed(const QString& line) {
  RunPlan plan;
  plan.errorLine = line;
  return plan;
}

}  // namespace

FileMap buildFileMap(const QStringList& listing, const std::function<std::optional<QString>(const QString&)>& openBuffer,
                     const std::function<QString(const QString&)>& readDisk) {
  FileMap map;
  for (const QString& name : listing) {
    if (name == ProjectStorage::metaFileName() || !isSupportedFilename(name)) continue;
    // openBuffer may be an empty function, and then each text comes from readDisk. The test below
    // is for presence, not for content: a file whose editor text was cleared must run as empty
    // instead of falling back to its old disk text.
    std::optional<QString> text = openBuffer ? openBuffer(name) : std::nullopt;
    QString t = text ? *text : readDisk(name);
    // Cleaning happens before the text enters the map, so the Dart prompt scan and the runner see
    // the same source.
    if (isDartName(name)) t = sanitizeDartSource(t);
    map.append({name, t});
  }
  return map;
}

RunPlan planDartRun(const FileMap& files, const std::optional<QString>& entryFile) {
  // A meta entry in another language is replaced here by main.dart, which then has to pass the
  // same lookup as a named entry.
  QString entry = entryFile && isDartName(*entryFile) ? *entryFile : QStringLiteral("main.dart");
  if (!hasKey(files, entry)) {
    if (hasKey(files, QStringLiteral("main.dart"))) {
      entry = QStringLiteral("main.dart");
    } else {
      // Map order decides: with files util.c, b.dart, a.dart and no usable entry, b.dart is
      // chosen.
      const auto it = std::find_if(files.begin(), files.end(), [](const auto& f) { return isDartName(f.first); });
      if (it == files.end()) return failed(noDartEntryLine());
      entry = it->first;
    }
  }
  RunPlan plan;
  plan.kind = RunKind::dart;
  plan.files = files;
  plan.entry = entry;
  plan.prompts = extractDartPrompts(textOf(files, entry));
  return plan;
}

RunPlan planProjectRun(const FileMap& files, const std::optional<QString>& entryFile) {
  // The last fallback below takes files.first(), which needs a non-empty list.
  if (files.isEmpty()) return failed(noEntryLine());
  QString entry;
  // A meta entry that names a file absent from the map, such as one since renamed, is ignored
  // without an error.
  if (entryFile && hasKey(files, *entryFile)) {
    entry = *entryFile;
  } else {
    // The order of this array decides, not the listing: main.c wins over main.py even when main.py
    // is listed first.
    for (const char* name : {"main.dart", "main.c", "main.cpp", "main.pas", "main.py"})
      if (hasKey(files, QLatin1String(name))) {
        entry = QLatin1String(name);
        break;
      }
    if (entry.isEmpty()) entry = files.first().first;
  }
  QString ext = fileExt(entry);
  // A header has no program of its own to start, so a source takes its place: first by the usual
  // main names, then by sorted name.
  if (isHeaderExt(ext)) {
    QString replacement;
    for (const char* name : {"main.c", "main.cpp", "main.cc", "main.cxx"})
      if (hasKey(files, QLatin1String(name))) {
        replacement = QLatin1String(name);
        break;
      }
    if (replacement.isEmpty()) {
      QStringList sources;
      for (const auto& f : files) {
        const QString e = fileExt(f.first);
        if (isCFamilyExt(e) && !isHeaderExt(e)) sources.append(f.first);
      }
      // Sorting makes the choice independent of the listing order: b.cpp and a.c give a.c. The
      // comparison is by character code, so Zeta.c comes before alpha.c.
      std::sort(sources.begin(), sources.end());
      if (sources.isEmpty()) return failed(headerEntryLine());
      replacement = sources.first();
    }
    entry = replacement;
    // The extension must follow the new entry, since the choice of runner below depends on it.
    ext = fileExt(entry);
  }
  RunPlan plan;
  plan.files = files;
  plan.entry = entry;
  if (isCExt(ext) || isCppExt(ext)) {
    const bool cpp = isCppExt(ext);
    plan.kind = cpp ? RunKind::cpp : RunKind::c;
    // Prompts come from the unit CRunner resolves for the entry, not from the entry's text alone
    // as in the other branches.
    plan.prompts = extractCPrompts(CRunner::resolveTranslationUnit(files, entry, cpp));
  } else if (ext == u"py") {
    plan.kind = RunKind::python;
    plan.prompts = extractPythonPrompts(textOf(files, entry));
  } else if (ext == u"pas" || ext == u"pp") {
    plan.kind = RunKind::pascal;
    plan.prompts = extractPascalPrompts(textOf(files, entry));
  } else {
    // The plan filled so far is dropped and the Dart rules choose again from the original meta
    // entry. An entry with an extension not handled above also ends here, and gives the Dart error
    // line when the map has no .dart file.
    return planDartRun(files, entryFile);
  }
  return plan;
}

RunPlan planFileRun(const QString& file, const QString& buffer, const FileMap& dartFiles) {
  const QString ext = fileExt(file);
  RunPlan plan;
  // These defaults suit the languages that run the editor text alone; the Dart branch below resets
  // singleSource and replaces the files.
  plan.singleSource = true;
  plan.entry = file;
  plan.files = {{file, buffer}};
  if (isCExt(ext) || isCppExt(ext)) {
    plan.kind = isCppExt(ext) ? RunKind::cpp : RunKind::c;
    plan.prompts = extractCPrompts(buffer);
  } else if (ext == u"py") {
    plan.kind = RunKind::python;
    plan.prompts = extractPythonPrompts(buffer);
  } else if (ext == u"pas" || ext == u"pp") {
    plan.kind = RunKind::pascal;
    plan.prompts = extractPascalPrompts(buffer);
  } else if (ext == u"dart") {
    plan.singleSource = false;
    plan.kind = RunKind::dart;
    plan.files = dartFiles;
    // A file already in the map keeps the map's text and `buffer` is not used; the buffer is
    // added, cleaned, just when the file is missing, so that the entry can be found.
    if (!hasKey(plan.files, file)) plan.files.append({file, sanitizeDartSource(buffer)});
    plan.prompts = extractDartPrompts(textOf(plan.files, file));
  } else {
    // Returning a fresh plan discards the entry and files set above, so nothing half-filled
    // reaches a runner.
    return failed(unsupportedFileLine());
  }
  return plan;
}

// An absent stdinText is passed on as an empty string. A failed plan still gives a future, already
// finished, so callers need no separate path for it.
QFuture<RunnerResult> startPlan(const RunPlan& plan, const std::optional<QString>& stdinText) {
  const QString in = stdinText.value_or(QString());
  // A single-source plan holds its text in the first entry. The check is needed because a failed
  // plan has no files and first() requires one.
  const QString source = plan.files.isEmpty() ? QString() : plan.files.first().second;
  switch (plan.kind) {
    case RunKind::c:
      return plan.singleSource ? CRunner::runSource(source, in) : CRunner::runProject(plan.files, plan.entry, in);
    case RunKind::cpp:
      return plan.singleSource ? CRunner::runCppSource(source, in) : CRunner::runCppProject(plan.files, plan.entry, in);
    case RunKind::python:
      return plan.singleSource ? PyRunner::runSource(source, in) : PyRunner::runProject(plan.files, plan.entry, in);
    case RunKind::pascal:
      return plan.singleSource ? PascalRunner::runSource(source, in)
                               : PascalRunner::runProject(plan.files, plan.entry, in);
    // singleSource is not consulted for Dart, which runs as a project even from the current-file
    // command.
    case RunKind::dart:
      return DartRunner::runProject(plan.files, plan.entry, in);
    case RunKind::none:
      break;
  }
  RunnerResult none;
  none.text = plan.errorLine;
  return QtFuture::makeReadyFuture(none);
}

// Makes the same choices as startPlan but waits for the result. A new RunKind needs a case in both
// switches, or it would fall through to the errorLine result.
RunnerResult runPlanBlocking(const RunPlan& plan, const std::optional<QString>& stdinText) {
  const QString in = stdinText.value_or(QString());
  const QString source = plan.files.isEmpty() ? QString() : plan.files.first().second;
  switch (plan.kind) {
    case RunKind::c:
    case RunKind::cpp: {
      // C and C++ share one request builder here, told apart by this flag.
      const bool cpp = plan.kind == RunKind::cpp;
      return runProgramBlocking(plan.singleSource ? CRunner::sourceRequest(source, in, cpp)
                                                  : CRunner::projectRequest(plan.files, plan.entry, in, cpp));
    }
    case RunKind::python:
      return runProgramBlocking(plan.singleSource ? PyRunner::sourceRequest(source, in)
                                                  : PyRunner::projectRequest(plan.files, plan.entry, in));
    case RunKind::pascal:
      return runProgramBlocking(plan.singleSource ? PascalRunner::sourceRequest(source, in)
                                                  : PascalRunner::projectRequest(plan.files, plan.entry, in));
    case RunKind::dart:
      return DartRunner::runProjectBlocking(plan.files, plan.entry, in);
    case RunKind::none:
      break;
  }
  RunnerResult none;
  none.text = plan.errorLine;
  return none;
}

}  // namespace projects
