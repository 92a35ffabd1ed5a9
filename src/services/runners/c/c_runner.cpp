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

bool isAsciiSpace(QChar c) {
  const char16_t u = c.unicode();
  return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// The file a line `#include "name"` names (white space allowed before and
// after the '#' and before the quote), or empty. A plain scan: a regular
// expression here would be compiled, and its matcher paged in, by every run.
QString quotedInclude(QStringView line) {
  const qsizetype n = line.size();
  qsizetype k = 0;
  const auto skipSpace = [&] {
    while (k < n && isAsciiSpace(line[k])) ++k;
  };
  skipSpace();
  if (k == n || line[k] != u'#') return {};
  ++k;
  skipSpace();
  if (!line.sliced(k).startsWith(u"include")) return {};
  k += 7;
  skipSpace();
  if (k == n || line[k] != u'"') return {};
  const qsizetype close = line.indexOf(u'"', k + 1);
  if (close <= k + 1) return {};  // no closing quote, or nothing between
  return line.sliced(k + 1, close - k - 1).toString();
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

  // Appends the lines of `source` (the file `path`) to `unit`, each quoted
  // include of a project file replaced by that file, expanded the same way.
  // A file enters the unit once; an include the project does not hold stays
  // for the directive step to report.
  void expand(const QString& source, const QString& path, CRunner::TranslationUnit& unit) {
    QString t = source;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (qsizetype k = 0; k < lines.size(); ++k) {
      const QString& line = lines[k];
      const QString name = quotedInclude(line);
      if (!name.isEmpty()) {
        if (isHeaderName(name)) {
          const QString base = includeBase(name);
          if (!headers.contains(base)) headers << base;
        }
        const QString found = resolveInclude(name);
        if (!found.isEmpty()) {
          if (!used.contains(found) && !text(found)->isEmpty()) {
            used.insert(found);
            expand(*text(found), found, unit);
          }
          continue;
        }
      }
      unit.lines.append({path, int(k + 1)});
      unit.text += line;
      unit.text += QLatin1Char('\n');
    }
  }
};

}  // namespace

CRunner::TranslationUnit CRunner::buildTranslationUnit(const CProjectFiles& files, const QString& entry, bool cpp) {
  TranslationUnit unit;
  UnitBuilder b{files, {}, {}};
  const QString* entryText = b.text(entry);
  if (!entryText) return unit;
  b.used.insert(entry);
  b.expand(*entryText, entry, unit);
  unit.text.chop(1);  // the entry's own last line has no break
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
    // A source follows on a line of its own and ends with a line break.
    unit.text += QLatin1Char('\n');
    b.expand(source, paired, unit);
  }
  // An empty entry still counts as one (empty) line.
  if (unit.lines.isEmpty()) unit.lines.append({entry, 1});
  return unit;
}

QString CRunner::resolveTranslationUnit(const CProjectFiles& files, const QString& entry, bool cpp) {
  return buildTranslationUnit(files, entry, cpp).text;
}

QString CRunner::messageForFiles(const QString& message, const TranslationUnit& unit, const QString& entry) {
  static const QRegularExpression lineRe(QStringLiteral(R"(\(baris (\d+)\)(\.?)$)"));
  const QRegularExpressionMatch m = lineRe.match(message);
  if (!m.hasMatch()) return message;
  const qsizetype n = m.captured(1).toLongLong();
  if (n < 1 || n > unit.lines.size()) return message;
  const UnitLine& origin = unit.lines[n - 1];
  QString where = QStringLiteral("(baris ") + QString::number(origin.line);
  if (origin.file != entry) where += QStringLiteral(" di ") + origin.file;
  return message.left(m.capturedStart()) + where + QLatin1Char(')') + m.captured(2);
}

RunnerRequest CRunner::sourceRequest(const QString& source, const QString& stdinText, bool cpp) {
  return RunnerRequest::forSource(cpp ? QStringLiteral("cpp") : QStringLiteral("c"), source, stdinText,
                                  cpp ? QStringLiteral("main.cpp") : QStringLiteral("main.c"));
}

RunnerRequest CRunner::projectRequest(const CProjectFiles& files, const QString& entry, const QString& stdinText,
                                      bool cpp) {
  return RunnerRequest::forProject(cpp ? QStringLiteral("cpp") : QStringLiteral("c"), files, entry, stdinText);
}

namespace {

RunnerOutcome runJob(const RunnerRequest& request, bool cpp) {
  const CRunner::TranslationUnit unit = CRunner::buildTranslationUnit(request.files, request.entry, cpp);
  EngineOptions options;
  options.stdinClosed = request.stdinClosed;
  options.ownThread = false;  // the job already runs on the worker's large-stack thread
  const EngineResult r =
      cinterp::runCProgram(unit.text.toStdString(), request.stdinText.toStdString(), cpp, options);
  if (!r.failed()) return engineOutcome(r);
  // Messages name lines of the unit; the learner sees the lines of the files.
  const QString banner = request.banner.isEmpty() ? runnerBanner(request.language) : request.banner;
  const QString line = runnerErrorLine(banner, CRunner::messageForFiles(r.message, unit, request.entry));
  return r.inputExhausted ? RunnerOutcome::inputExhausted(r.output, line) : RunnerOutcome::failed(r.output, line);
}

}  // namespace

RunnerOutcome runCJob(const RunnerRequest& request) { return runJob(request, false); }
RunnerOutcome runCppJob(const RunnerRequest& request) { return runJob(request, true); }
