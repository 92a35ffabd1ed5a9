#include "services/runners/c/c_runner.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "services/runners/c/c_engine.h"

namespace {

QString normalisePath(const QString& p) { return QString(p).replace(QLatin1Char('\\'), QLatin1Char('/')); }

QString lastSegment(const QString& p) { return normalisePath(p).section(QLatin1Char('/'), -1); }

// util.h -> util; a name whose only dot is its first character keeps it.
QString includeBase(const QString& p) {
  QString seg = lastSegment(p);
  const qsizetype dot = seg.lastIndexOf(QLatin1Char('.'));
  if (dot > 0) seg.truncate(dot);
  return seg;
}

bool isHeaderName(const QString& name) {
  const QString lower = name.toLower();
  return lower.endsWith(QLatin1String(".h")) || lower.endsWith(QLatin1String(".hpp")) ||
         lower.endsWith(QLatin1String(".hxx"));
}

struct UnitBuilder {
  const CProjectFiles& files;
  QSet<QString> used;
  QStringList headers;

  const QString* text(const QString& path) const {
    for (const auto& f : files)
      if (f.first == path) return &f.second;
    return nullptr;
  }

  QString resolveInclude(const QString& name) const {
    const QString n = normalisePath(name);
    if (text(n)) return n;
    const QString seg = lastSegment(n);
    for (const auto& f : files)
      if (lastSegment(f.first) == seg) return f.first;
    return {};
  }

  QString expand(const QString& source) {
    static const QRegularExpression includeRe(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QString t = source;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = t.split(QLatin1Char('\n'));
    QStringList out;
    for (const QString& line : lines) {
      const QRegularExpressionMatch m = includeRe.match(line);
      if (!m.hasMatch()) {
        out << line;
        continue;
      }
      const QString name = m.captured(1);
      if (isHeaderName(name)) {
        const QString base = includeBase(name);
        if (!headers.contains(base)) headers << base;
      }
      const QString path = resolveInclude(name);
      if (path.isEmpty() || used.contains(path)) continue;
      used.insert(path);
      const QString inner = expand(*text(path));
      if (!inner.isEmpty()) out << inner;
    }
    return out.join(QLatin1Char('\n'));
  }
};

}  // namespace

QString CRunner::resolveTranslationUnit(const CProjectFiles& files, const QString& entry, bool cpp) {
  UnitBuilder b{files, {}, {}};
  const QString* entryText = b.text(entry);
  if (!entryText) return {};
  b.used.insert(entry);
  QString unit = b.expand(*entryText);
  QSet<QString> handled;
  static const QRegularExpression mainRe(QStringLiteral(R"(\bmain\s*\()"));
  const QStringList exts = cpp ? QStringList{QStringLiteral(".cpp"), QStringLiteral(".cc"), QStringLiteral(".cxx")}
                               : QStringList{QStringLiteral(".c")};
  QStringList sortedPaths;
  for (const auto& f : files) sortedPaths << f.first;
  std::sort(sortedPaths.begin(), sortedPaths.end());
  for (qsizetype k = 0; k < b.headers.size(); ++k) {  // the list may grow while we go
    const QString header = b.headers[k];
    if (handled.contains(header)) continue;
    handled.insert(header);
    QString paired;
    for (const QString& p : sortedPaths) {
      if (b.used.contains(p)) continue;
      const QString seg = lastSegment(p).toLower();
      bool extOk = false;
      for (const QString& e : exts)
        if (seg.endsWith(e)) extOk = true;
      if (extOk && includeBase(p).compare(header, Qt::CaseInsensitive) == 0) {
        paired = p;
        break;
      }
    }
    if (paired.isEmpty()) continue;
    b.used.insert(paired);
    const QString source = *b.text(paired);
    if (mainRe.match(source).hasMatch()) continue;
    unit += QLatin1Char('\n') + b.expand(source) + QLatin1Char('\n');
  }
  return unit;
}

RunnerRequest CRunner::sourceRequest(const QString& source, const QString& stdinText, bool cpp) {
  return RunnerRequest::forSource(cpp ? QStringLiteral("cpp") : QStringLiteral("c"), source, stdinText,
                                  cpp ? QStringLiteral("main.cpp") : QStringLiteral("main.c"));
}

RunnerRequest CRunner::projectRequest(const CProjectFiles& files, const QString& entry, const QString& stdinText,
                                      bool cpp) {
  RunnerRequest r;
  r.language = cpp ? QStringLiteral("cpp") : QStringLiteral("c");
  r.files = files;
  r.entry = entry;
  r.stdinText = stdinText;
  return r;
}

QFuture<RunnerResult> CRunner::runSource(const QString& source, const QString& stdinText) {
  return runProgram(sourceRequest(source, stdinText, false));
}

QFuture<RunnerResult> CRunner::runCppSource(const QString& source, const QString& stdinText) {
  return runProgram(sourceRequest(source, stdinText, true));
}

QFuture<RunnerResult> CRunner::runProject(const CProjectFiles& files, const QString& entry, const QString& stdinText) {
  return runProgram(projectRequest(files, entry, stdinText, false));
}

QFuture<RunnerResult> CRunner::runCppProject(const CProjectFiles& files, const QString& entry,
                                             const QString& stdinText) {
  return runProgram(projectRequest(files, entry, stdinText, true));
}

namespace {

RunnerOutcome runJob(const RunnerRequest& request, bool cpp) {
  const QString unit = CRunner::resolveTranslationUnit(request.files, request.entry, cpp);
  // The job already runs on the worker's large-stack thread.
  cinterp::CRunResult r = cinterp::runCProgram(unit.toStdString(), request.stdinText.toStdString(), cpp,
                                               request.stdinClosed, /*ownThread=*/false);
  QString text = QString::fromUtf8(r.text.data(), qsizetype(r.text.size()));
  switch (r.status) {
    case cinterp::CRunStatus::Finished: return RunnerOutcome::finished(text);
    case cinterp::CRunStatus::Error: return RunnerOutcome{RunnerOutcome::Status::error, text};
    case cinterp::CRunStatus::NeedsInput: return RunnerOutcome{RunnerOutcome::Status::needsInput, text};
    case cinterp::CRunStatus::OutputLimit: throw RunnerOutputLimit{text};
  }
  return RunnerOutcome::finished(text);
}

}  // namespace

RunnerOutcome runCJob(const RunnerRequest& request) { return runJob(request, false); }
RunnerOutcome runCppJob(const RunnerRequest& request) { return runJob(request, true); }
