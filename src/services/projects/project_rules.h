#pragma once
// The workspace's pure rules: project and file names, languages and file
// types, the starting text of a new file and the clean-up of Dart source.
// All functions of their arguments; nothing here touches the disk.

#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>

namespace projects {

// ---- Languages ------------------------------------------------------------
// The five workspace languages, in menu order: "dart", "c", "cpp", "python", "pascal".
const QStringList& workspaceLanguages();
bool isWorkspaceLanguage(const QString& lang);
// "Dart", "C", "C++", "Python", "Pascal"; anything else reads as Dart.
QString langLabel(const QString& lang);
QRgb langColor(const QString& lang);
// The language tutorials and examples follow for a file: by its extension,
// else `lang`.
QString contentLangForFile(const std::optional<QString>& file, const QString& lang);
// The language name of a file by extension; files of other types take `lang`'s.
QString langLabelForFile(const QString& file, const QString& lang);
// ".c", ".cpp", ".py", ".pas", else ".dart".
QString defaultExtensionFor(const QString& lang);
// First character upper case, the rest lower case.
QString capitalizeFirst(const QString& text);

// ---- File types -----------------------------------------------------------
// Lower-cased text after the last "."; "" without a dot.
QString fileExt(const QString& name);
bool isCExt(const QString& ext);       // c, h
bool isCppExt(const QString& ext);     // cpp, cc, cxx, hpp, hxx
bool isHeaderExt(const QString& ext);  // h, hpp, hxx
bool isCFamilyExt(const QString& ext);
// A source file the workspace edits and runs: a name with a dot whose
// extension is one of dart, c, cpp, cc, cxx, h, hpp, hxx, py, pas, pp.
bool isSupportedFilename(const QString& name);
// The explorer's badge: "DART", "PY", "C", "CPP" or "" (no badge).
QString fileLangShort(const QString& name);
QRgb fileLangColor(const QString& shortLabel);
enum class FileIcon { document, code, terminal, article, generic };
FileIcon fileIconFor(const QString& name);
// The icon colour of an explorer row; nullopt means the palette's muted colour.
std::optional<QRgb> fileRowIconColor(const QString& name);

// ---- Names ----------------------------------------------------------------
// Project names from typed text: trimmed, lower case, blanks removed, only
// [a-z0-9_-] kept, runs of "-"/"_" folded, none at the ends. May be empty.
QString slug(const QString& name);
// A single path component that is safe to join under a folder: not empty,
// not "." or "..", no "/", "\", NUL or other control character.
bool isSafeComponent(const QString& name);
// A name the new-file operations accept: a safe component without quotes
// (a quote would break the import line of a Dart module).
bool isAcceptableNewFileName(const QString& name);
// The new-file dialog's naming rule: nullopt for an empty name; a supported
// extension stays; otherwise the extension is replaced by `defaultExt`.
std::optional<QString> resolveNewFileName(const QString& typed, const QString& defaultExt);
// The drawer's rule: a name without an extension gets `defaultExt`.
QString completeNewFileName(const QString& typed, const QString& defaultExt);

// ---- Starting texts -------------------------------------------------------
// The text a new file `name` of project `project` starts with.
QString newFileText(const QString& name, const QString& project);
// "MY_LIB" for "my-lib.h": upper case, only [A-Z0-9_], never a leading digit.
QString headerGuard(const QString& name);
// "Math Utils" for "math_utils.dart".
QString dartModuleTitle(const QString& name);
// "import 'util.dart';"
QString importStatement(const QString& file);

// ---- Dart clean-up --------------------------------------------------------
// Removes what editors and pasted web text slip into Dart source and the
// analyser trips on: BOM, zero-width spaces and control characters other
// than tab and line breaks; no-break spaces become spaces and CR LF becomes
// LF. Tokens are never rewritten and the final line break stays.
QString sanitizeDartSource(const QString& text);

// ---- Console texts --------------------------------------------------------
QString unsupportedFileLine();  // "Only .dart/.c/... files are supported."

}  // namespace projects
