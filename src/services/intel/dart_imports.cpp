// Import checks: names of a library used without importing it, imports
// never used, and imported project files that do not exist.

#include <QRegularExpression>

#include "services/intel/dart_diagnostics.h"
#include "services/intel/dart_known_names.h"

// Reads line by line, so an import is recognised when its keyword and URI stand on one line.
// Offset and length cover the whole line with its break, so that removing the range removes the
// line: "import 'a.dart' as a;" plus a break gives offset 0, length 22, uri a.dart and prefix a.
QList<DartImportLine> dartParseImports(const QString& source) {
  static const QRegularExpression re(
      QStringLiteral("^\\s*import\\s+['\"]([^'\"]+)['\"]\\s*(?:as\\s+([A-Za-z_]\\w*))?"));
  QList<DartImportLine> out;
  qsizetype start = 0;
  while (start <= source.size()) {
    qsizetype end = source.indexOf(QLatin1Char('\n'), start);
    const bool hasBreak = end >= 0;
    if (!hasBreak) end = source.size();
    const QStringView line = QStringView(source).mid(start, end - start);
    // Spares lines without the word the string copy and the pattern match.
    if (line.contains(QLatin1String("import"))) {
      const QRegularExpressionMatch m = re.match(line.toString());
      if (m.hasMatch()) {
        DartImportLine imp;
        imp.uri = m.captured(1);
        // Left unset without "as", which unusedImports takes to mean that the library's names are
        // used bare.
        if (m.hasCaptured(2)) imp.prefix = m.captured(2);
        imp.offset = static_cast<int>(start);
        imp.length = static_cast<int>(line.size() + (hasBreak ? 1 : 0));
        out.append(imp);
      }
    }
    if (!hasBreak) break;
    start = end + 1;
  }
  return out;
}

namespace {

DartDiagnostic diag(DiagSeverity s, const QString& message, int offset, int length,
                    std::optional<QString> kind = std::nullopt, std::optional<QString> arg = std::nullopt) {
  return DartDiagnostic{s, message, offset, length, std::move(kind), std::move(arg)};
}

// Names that dart:core exports as well: they never need their library.
bool exportedByCore(QStringView name) { return name == QLatin1String("Future") || name == QLatin1String("Stream"); }

}  // namespace

// For each library not imported, looks up its names among the plain uses and reports a name at its
// first use, so ten calls of sqrt give one error.
QList<DartDiagnostic> DartDiagnostics::missingImports(const QList<DartTok>& tokens, const QString& source,
                                                      const QSet<QString>& declared) {
  QSet<QString> imported;
  for (const DartImportLine& imp : dartParseImports(source)) imported.insert(imp.uri);
  // The first plain use of each name (not a member after ".").
  QHash<QString, int> firstUse;
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    // For "math.sqrt(2)" the word "math" is recorded but "sqrt" is not, so a prefixed use does not
    // ask for an import.
    if (tokText(tokens, i - 1) == QLatin1String(".")) continue;
    if (!firstUse.contains(tokens[i].text)) firstUse.insert(tokens[i].text, static_cast<int>(i));
  }
  QList<DartDiagnostic> out;
  for (const dartnames::ImportLibrary& lib : dartnames::importLibraries()) {
    if (imported.contains(lib.uri)) continue;
    for (const QString& name : lib.names) {
      // One-letter names, such as "e" of dart:math, are passed over because they are common
      // variable names. A name the source declares itself needs no library either.
      if (name.size() < 2 || declared.contains(name) || exportedByCore(name)) continue;
      auto it = firstUse.constFind(name);
      if (it == firstUse.constEnd()) continue;
      out.append(diag(DiagSeverity::error,
                      QStringLiteral("Undefined name '") + name + QStringLiteral("'. Try adding `import '") + lib.uri +
                          QStringLiteral("';`."),
                      tokens[*it].offset, static_cast<int>(name.size()), fix_kinds::addImport, lib.uri));
    }
  }
  return out;
}

QList<DartDiagnostic> DartDiagnostics::unusedImports(const QList<DartTok>& tokens, const QString& source) {
  // Unlike in missingImports, words after a "." count as well, so a doubtful case leans towards
  // used.
  QSet<QString> words;
  for (const DartTok& t : tokens)
    if (dartIsIdent(t.text)) words.insert(t.text);
  QList<DartDiagnostic> out;
  for (const DartImportLine& imp : dartParseImports(source)) {
    // Stays true for a library outside the known table, whose names cannot be checked: project
    // files and packages imported without a prefix are not reported.
    bool used = true;
    if (imp.prefix) {
      used = dartPrefixUsed(tokens, *imp.prefix);
    } else {
      for (const dartnames::ImportLibrary& lib : dartnames::importLibraries()) {
        if (lib.uri != imp.uri) continue;
        used = false;
        for (const QString& name : lib.names)
          if (words.contains(name)) {
            used = true;
            break;
          }
      }
    }
    if (!used)
      out.append(diag(DiagSeverity::warning, QStringLiteral("Unused import '") + imp.uri + QStringLiteral("'."),
                      imp.offset, imp.length, fix_kinds::removeImport, imp.uri));
  }
  return out;
}

QList<DartDiagnostic> DartDiagnostics::missingProjectFiles(const QString& source, const QSet<QString>& projectFiles) {
  QList<DartDiagnostic> out;
  // An empty set would make every relative import look missing.
  if (projectFiles.isEmpty()) return out;
  auto lastPart = [](const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); };
  QSet<QString> lastParts;
  for (const QString& p : projectFiles) lastParts.insert(lastPart(p));
  for (const DartImportLine& imp : dartParseImports(source)) {
    if (imp.uri.startsWith(QLatin1String("dart:")) || imp.uri.startsWith(QLatin1String("package:"))) continue;
    // An equal last part is enough, as relative paths are not resolved here: "../models/user.dart"
    // passes when any project file is called user.dart, whatever its folder.
    if (projectFiles.contains(imp.uri) || lastParts.contains(lastPart(imp.uri))) continue;
    out.append(diag(DiagSeverity::error,
                    QStringLiteral("File '") + imp.uri +
                        QStringLiteral("' tidak ditemukan di project ini — pastikan nama file benar atau buat file tersebut."),
                    imp.offset, imp.length));
  }
  return out;
}
