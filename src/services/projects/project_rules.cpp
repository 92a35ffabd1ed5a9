/*
 * Derives labels, colours, icons, file names and starting texts from a name or a language id. The
 * per-file labels, badges and icons match on the lower-cased result of fileExt and share the C and
 * C++ extension groups, so a new extension in a group reaches them together. An unknown language
 * falls back to Dart, while an unknown extension falls back to the caller's language or a neutral
 * value. newFileText picks a starter by file name and builds headers and Dart modules with
 * headerGuard and dartModuleTitle.
 */
#include "services/projects/project_rules.h"

#include <QRegularExpression>

#include "services/projects/starters.h"

namespace projects {

// The list is built once and lives until the program ends, so callers may keep the reference.
const QStringList& workspaceLanguages() {
  static const QStringList langs{QStringLiteral("dart"), QStringLiteral("c"), QStringLiteral("cpp"),
                                 QStringLiteral("python"), QStringLiteral("pascal")};
  return langs;
}

bool isWorkspaceLanguage(const QString& lang) { return workspaceLanguages().contains(lang); }

QString langLabel(const QString& lang) {
  if (lang == u"c") return QStringLiteral("C");
  if (lang == u"cpp") return QStringLiteral("C++");
  if (lang == u"python") return QStringLiteral("Python");
  if (lang == u"pascal") return QStringLiteral("Pascal");
  return QStringLiteral("Dart");
}

// Values are 0xAARRGGBB; the leading FF makes each colour opaque.
QRgb langColor(const QString& lang) {
  if (lang == u"c") return 0xFF7FA8C9;
  if (lang == u"cpp") return 0xFFB98FD9;
  if (lang == u"python") return 0xFF4B8BBE;
  if (lang == u"pascal") return 0xFF3B6EA5;
  return 0xFF42A5F5;
}

// Only the last dot counts: "a.test.PY" gives "py", and "name." gives "" just like a name without
// a dot.
QString fileExt(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

bool isCExt(const QString& ext) { return ext == u"c" || ext == u"h"; }
bool isCppExt(const QString& ext) {
  return ext == u"cpp" || ext == u"cc" || ext == u"cxx" || ext == u"hpp" || ext == u"hxx";
}
bool isHeaderExt(const QString& ext) { return ext == u"h" || ext == u"hpp" || ext == u"hxx"; }
bool isCFamilyExt(const QString& ext) { return isCExt(ext) || isCppExt(ext); }

// The extension wins over the project's language, so "util.h" yields "c" even when lang is "cpp".
// Without a file, or with a name that has no dot, lang is returned.
QString contentLangForFile(const std::optional<QString>& file, const QString& lang) {
  if (!file || !file->contains(u'.')) return lang;
  const QString ext = fileExt(*file);
  if (ext == u"dart") return QStringLiteral("dart");
  if (ext == u"py") return QStringLiteral("python");
  if (isCExt(ext)) return QStringLiteral("c");
  if (isCppExt(ext)) return QStringLiteral("cpp");
  if (ext == u"pas" || ext == u"pp") return QStringLiteral("pascal");
  return lang;
}

QString langLabelForFile(const QString& file, const QString& lang) {
  const QString ext = fileExt(file);
  if (ext == u"dart") return QStringLiteral("Dart");
  if (ext == u"py") return QStringLiteral("Python");
  if (isCExt(ext)) return QStringLiteral("C");
  if (isCppExt(ext)) return QStringLiteral("C++");
  if (ext == u"pas" || ext == u"pp") return QStringLiteral("Pascal");
  return langLabel(lang);
}

QString defaultExtensionFor(const QString& lang) {
  if (lang == u"c") return QStringLiteral(".c");
  if (lang == u"cpp") return QStringLiteral(".cpp");
  if (lang == u"python") return QStringLiteral(".py");
  if (lang == u"pascal") return QStringLiteral(".pas");
  return QStringLiteral(".dart");
}

QString capitalizeFirst(const QString& text) {
  if (text.isEmpty()) return text;
  return text.left(1).toUpper() + text.mid(1).toLower();
}

// This list is separate from the extension helpers above, so a new file type must be added in both
// places. The dot is required: "dart" alone splits into one part and is refused, while "A.DART"
// passes.
bool isSupportedFilename(const QString& name) {
  static const QStringList exts{QStringLiteral("dart"), QStringLiteral("c"),  QStringLiteral("cpp"),
                                QStringLiteral("cc"),   QStringLiteral("cxx"), QStringLiteral("h"),
                                QStringLiteral("hpp"),  QStringLiteral("hxx"), QStringLiteral("py"),
                                QStringLiteral("pas"),  QStringLiteral("pp")};
  const QStringList parts = name.toLower().split(u'.');
  return parts.size() >= 2 && exts.contains(parts.last());
}

// Pascal files have no case here, so they get the empty label.
QString fileLangShort(const QString& name) {
  const QString ext = fileExt(name);
  if (ext == u"dart") return QStringLiteral("DART");
  if (ext == u"py") return QStringLiteral("PY");
  if (isCExt(ext)) return QStringLiteral("C");
  if (isCppExt(ext)) return QStringLiteral("CPP");
  return {};
}

// Takes the label made by fileLangShort, not an extension; the empty label ends at the grey
// fallback.
QRgb fileLangColor(const QString& shortLabel) {
  if (shortLabel == u"DART") return 0xFF42A5F5;
  if (shortLabel == u"PY") return 0xFF4B8BBE;
  if (shortLabel == u"C") return 0xFF659AD2;
  if (shortLabel == u"CPP") return 0xFFB98FD9;
  return 0xFF9E9E9E;
}

FileIcon fileIconFor(const QString& name) {
  const QString ext = fileExt(name);
  if (ext == u"dart") return FileIcon::document;
  if (ext == u"py") return FileIcon::code;
  if (isCFamilyExt(ext)) return FileIcon::terminal;
  if (ext == u"md") return FileIcon::article;
  return FileIcon::generic;
}

std::optional<QRgb> fileRowIconColor(const QString& name) {
  const QString ext = fileExt(name);
  if (ext == u"dart") return 0xFF4DD0E1;
  if (ext == u"py") return 0xFF4B8BBE;
  if (isCFamilyExt(ext)) return 0xFF659AD2;
  return std::nullopt;
}

// The order of the steps matters. Dropping foreign characters can bring dashes together, so runs
// are folded after it: "My App-!-2_" becomes "myapp-!-2_", then "myapp--2_", then "myapp-2_", and
// the ends step leaves "myapp-2". A single "_" inside stays, but a mixed run such as "_-" becomes
// "-". A name with no usable character gives "".
QString slug(const QString& name) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  static const QRegularExpression other(QStringLiteral("[^a-z0-9_-]"));
  static const QRegularExpression runs(QStringLiteral("[-_]{2,}"));
  static const QRegularExpression ends(QStringLiteral("^[-_]+|[-_]+$"));
  QString s = name.trimmed().toLower();
  s.remove(blanks);
  s.remove(other);
  s.replace(runs, QStringLiteral("-"));
  s.remove(ends);
  return s;
}

bool isSafeComponent(const QString& name) {
  if (name.isEmpty() || name == u"." || name == u"..") return false;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    // Both separators are refused on every platform, so a name means the same wherever the project
    // is opened. The two numeric tests cover the ASCII control characters, NUL and DEL included.
    if (u == u'/' || u == u'\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

bool isAcceptableNewFileName(const QString& name) {
  return isSafeComponent(name) && !name.contains(u'\'') && !name.contains(u'"');
}

std::optional<QString> resolveNewFileName(const QString& typed, const QString& defaultExt) {
  QString name = typed.trimmed();
  if (name.isEmpty()) return std::nullopt;
  // A supported name keeps its typed case, because only the check lower-cases it.
  if (isSupportedFilename(name) && name.contains(u'.')) return name;
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot >= 0) {
    // A name whose only dot comes first, such as ".env", has nothing before the dot to keep, so it
    // is returned as typed. Otherwise only the last extension is swapped: with ".dart", "a.b.txt"
    // becomes "a.b.dart".
    if (dot == 0) return name;
    name = name.left(dot);
  }
  return name + defaultExt;
}

// Unlike resolveNewFileName, an extension the workspace does not know is kept: "notes.txt" stays
// "notes.txt".
QString completeNewFileName(const QString& typed, const QString& defaultExt) {
  const QString name = typed.trimmed();
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot < 0 || dot == name.size() - 1) return name + defaultExt;
  return name;
}

QString headerGuard(const QString& name) {
  // Only the text before the first dot is used, so "my.lib.h" gives "MY".
  QString g = name.section(u'.', 0, 0).toUpper();
  for (QChar& c : g) {
    const char16_t u = c.unicode();
    if (!((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_')) c = QLatin1Char('_');
  }
  if (g.isEmpty()) return QStringLiteral("HEADER");
  // A macro name may not start with a digit, so "2d.h" gives "H_2D". A name such as ".h" has
  // nothing before its dot and has already returned "HEADER", which keeps at(0) in range.
  if (g.at(0).isDigit()) g.prepend(QStringLiteral("H_"));
  return g;
}

QString dartModuleTitle(const QString& name) {
  QStringList pieces = QString(name).remove(QStringLiteral(".dart")).split(u'_');
  for (QString& p : pieces)
    if (!p.isEmpty()) p[0] = p.at(0).toUpper();
  return pieces.join(u' ');
}

QString importStatement(const QString& file) { return QStringLiteral("import '") + file + QStringLiteral("';"); }

// The tests run from special to general. "main.c" must be matched before ".c", or it would get the
// function file instead of the C starter. "main.dart" is compared with its case, so "Main.dart"
// gets the module text. A name no test matches also ends at the Dart module text.
QString newFileText(const QString& name, const QString& project) {
  const QString lower = name.toLower();
  if (name == u"main.dart") return dartStarter(project);
  if (lower.endsWith(u".py")) return pythonStarter(project);
  if (lower.endsWith(u".h") || lower.endsWith(u".hpp") || lower.endsWith(u".hxx")) {
    const QString g = headerGuard(name);
    return QStringLiteral("#ifndef ") + g + QStringLiteral("\n#define ") + g +
           QStringLiteral("\n\n// Deklarasi fungsi untuk ") + name +
           QStringLiteral("\nint tambah(int a, int b);\n\n#endif\n");
  }
  if (lower == u"main.c") return cStarter(project);
  if (lower.endsWith(u".c"))
    return QStringLiteral("#include <stdio.h>\n\nint tambah(int a, int b) {\n  return a + b;\n}\n");
  if (lower.endsWith(u".cpp") || lower.endsWith(u".cc") || lower.endsWith(u".cxx")) return cppStarter(project);
  if (lower.endsWith(u".pas") || lower.endsWith(u".pp")) return pascalStarter(project);
  const QString t = dartModuleTitle(name);
  return QStringLiteral("/// Modul ") + t + QStringLiteral("\n/// Kumpulan fungsi-fungsi untuk ") + t +
         QStringLiteral(".\n\n/// Menambahkan dua bilangan bulat.\nint tambah(int a, int b) {\n  return a + b;\n}\n\n"
                        "/// Mencetak pesan sambutan untuk ") +
         t + QStringLiteral(".\nvoid sapa(String nama) {\n  print('Halo, $nama!');\n}\n");
}

QString sanitizeDartSource(const QString& text) {
  if (text.isEmpty()) return text;
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = text.at(i).unicode();
    if (u == 0xFEFF || u == 0x200B) continue;
    if (u == 0x00A0) {
      out += u' ';
      continue;
    }
    if (u <= 0x08 || u == 0x0B || u == 0x0C || (u >= 0x0E && u <= 0x1F)) continue;
    // Only the CR is skipped; the next turn of the loop copies the LF, so "a\r\nb" becomes "a\nb".
    // A CR without an LF after it is kept.
    if (u == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') continue;
    out += QChar(u);
  }
  return out;
}

QString unsupportedFileLine() {
  return QStringLiteral("Only .dart/.c/.cpp/.h/.hpp/.py/.pas files are supported.");
}

}  // namespace projects
