/*
 * Extracts the symbols that project files offer each other and edits the Dart text that uses them.
 * scanFileSymbols turns one source into a list of symbols; a SymbolMap pairs files with such
 * lists, and externalSymbolsFor picks the lists whose files the edited text refers to. The toolbar
 * path is separate: headers from extractFunctions go into a FunctionMap, functionSuggestions
 * formats them as strings, and splitSuggestion and callForSuggestion take those strings apart
 * again. Imports are recognised by text search, not by parsing.
 */
#include "services/projects/symbol_scan.h"

#include <QRegularExpression>

#include "services/intel/c_symbol_index.h"
#include "services/intel/dart_document.h"
#include "services/intel/py_symbol_index.h"
#include "services/projects/project_rules.h"

namespace projects {

// The list is built on first use and lives until the program ends, so the returned reference stays
// valid. It also holds library names such as print and stdin, which are not Dart keywords.
const QStringList& dartReservedWords() {
  static const QStringList words{
      "if",     "for",     "while",   "switch",   "case",     "catch",     "return",   "throw",  "import",
      "export", "class",   "extends", "implements", "else",   "try",       "break",    "continue", "void",
      "print",  "stdout",  "stdin",   "new",      "this",     "super",     "in",       "is",     "as",
      "do",     "assert",  "static",  "final",    "const",    "var",       "late",     "await",  "async",
      "get",    "set",     "operator", "factory", "show",     "hide",      "typedef",  "mixin",  "enum",
      "part",   "library", "required", "covariant", "deferred", "external", "rethrow", "yield",  "with",
      "on",     "abstract", "base",   "interface", "sealed"};
  return words;
}

namespace {

ExternalSymbol make(const QString& name, SuggestionKind kind, std::optional<QString> detail, const QString& file,
                    QStringList params = {}) {
  ExternalSymbol s;
  s.name = name;
  s.kind = kind;
  s.detail = std::move(detail);
  s.sourceFile = file;
  s.params = std::move(params);
  return s;
}

// Kinds not named here become variables, so a new type-like or callable kind needs its own case.
SuggestionKind kindOf(DartSymKind kind) {
  switch (kind) {
    case DartSymKind::function:
    case DartSymKind::method:
      return SuggestionKind::function;
    case DartSymKind::klass:
    case DartSymKind::cStruct:
    case DartSymKind::cUnion:
    case DartSymKind::cEnum:
    case DartSymKind::cTypedef:
      return SuggestionKind::class_;
    default:
      return SuggestionKind::variable;
  }
}

// Shared by Python and C, so the underscore rule applies to C names as well. The signature becomes
// the detail text, and params stays empty.
void addDecls(QList<ExternalSymbol>& out, const QList<DartSymDecl>& decls, const QString& file) {
  for (const DartSymDecl& d : decls) {
    // Parameters live inside their function: another file never sees them.
    if (d.name.startsWith(u'_') || d.kind == DartSymKind::parameter) continue;
    out.append(make(d.name, kindOf(d.kind), d.signature, file));
  }
}

}  // namespace

// The extension picks the analyser, and a file of another type returns an empty list. Dart goes
// through the document parser instead of a symbol index, so its filtering is done here and not in
// addDecls.
QList<ExternalSymbol> scanFileSymbols(const QString& file, const QString& text) {
  QList<ExternalSymbol> out;
  const QString lower = file.toLower();
  if (lower.endsWith(u".py")) {
    addDecls(out, PySymbolIndex::analyze(text).decls(), file);
  } else if (isCFamilyExt(fileExt(file))) {
    addDecls(out, CSymbolIndex::analyze(text).decls(), file);
  } else if (lower.endsWith(u".dart")) {
    DartDocument doc;
    DartDocumentAnalyzer::parseBlockInto(doc, text, 0);
    // symbolOrder gives the sequence of the results; the map is used just to look up each name.
    for (const QString& name : doc.symbolOrder) {
      if (name.startsWith(u'_') || dartReservedWords().contains(name)) continue;
      const DartSymbol& s = doc.symbols[name];
      switch (s.kind) {
        case DartSymbolKind::klass:
          out.append(make(name, SuggestionKind::class_, std::nullopt, file));
          break;
        case DartSymbolKind::function:
          out.append(make(name, SuggestionKind::function, s.detail, file, s.params));
          break;
        default:
          // The detail shows the declared type when there is one, otherwise the initializer.
          out.append(make(name, SuggestionKind::variable, s.type ? s.type : s.initializer, file));
      }
    }
  }
  return out;
}

// Lists are appended whole, in map order, without removing duplicates: a function declared in
// util.h and defined in util.c can appear twice.
QList<ExternalSymbol> externalSymbolsFor(const SymbolMap& symbols, const QString& text) {
  QList<ExternalSymbol> out;
  for (const auto& [file, list] : symbols) {
    const QString lower = file.toLower();
    const qsizetype dot = file.indexOf(u'.');
    // The module is the part before the first dot, so util.py is looked for as "util".
    const QString module = dot < 0 ? file : file.left(dot);
    bool include = false;
    if (lower.endsWith(u".py")) {
      // The module name is the learner's file name: escaped, never a pattern.
      const QString m = QRegularExpression::escape(module);
      // Something must end the name, so "import utility" does not count as an import of util.py.
      const QRegularExpression imp(QStringLiteral("\\bimport\\s+") + m + QStringLiteral("(?:\\s|\\.|\\)|,|\\z)"));
      const QRegularExpression from(QStringLiteral("\\bfrom\\s+") + m + QStringLiteral("\\s+import"));
      include = imp.match(text).hasMatch() || from.match(text).hasMatch();
    } else if (isCFamilyExt(fileExt(file))) {
      // The quotes are part of the search, so <util.h> does not match. Including "util.h" also
      // brings in util.c, where the definitions usually are; this pairing applies to .c files and
      // not to .cpp.
      include = text.contains(QStringLiteral("#include \"") + file + u'"') ||
                (lower.endsWith(u".c") && text.contains(QStringLiteral("#include \"") + module + QStringLiteral(".h\"")));
    } else {
      include = text.contains(importStatement(file));
    }
    if (include) out.append(list);
  }
  return out;
}

QStringList extractFunctions(const QString& source) {
  // With the multiline option "^" matches at each line start, so indented methods are left out.
  // The parameter part may span lines and ends at the first closing parenthesis.
  static const QRegularExpression header(
      QStringLiteral("^(?:void|int|double|String|bool|var|dynamic|List|Map|Future|Stream|Widget)\\s+(\\w+)\\s*\\([^)]*\\)"),
      QRegularExpression::MultilineOption);
  QStringList out;
  auto it = header.globalMatch(source);
  while (it.hasNext()) out.append(it.next().captured(0).trimmed());
  return out;
}

QStringList functionSuggestions(const FunctionMap& functions, const QString& buffer) {
  QStringList out;
  for (const auto& [file, headers] : functions) {
    // The closing quote is included in the search, so a longer file name with the same beginning
    // does not match.
    if (!buffer.contains(QStringLiteral("import '") + file + u'\'')) continue;
    for (const QString& h : headers) out.append(file + QStringLiteral(": ") + h);
  }
  return out;
}

// The format must agree with functionSuggestions: the first ": " ends the file name. "util.dart:
// void greet(String name)" gives the pair "void greet(String name)" and "util.dart". A second ": "
// cuts the title short, and a text without a separator is all title.
std::pair<QString, QString> splitSuggestion(const QString& suggestion) {
  const qsizetype at = suggestion.indexOf(QStringLiteral(": "));
  if (at < 0) return {suggestion, QString()};
  QString title = suggestion.mid(at + 2);
  const qsizetype next = title.indexOf(QStringLiteral(": "));
  if (next >= 0) title = title.left(next);
  return {title, suggestion.left(at)};
}

// The name is the first word directly before a parenthesis, so the return type is passed over.
// Arguments are left for the user to fill in.
QString callForSuggestion(const QString& suggestion) {
  static const QRegularExpression name(QStringLiteral("(\\w+)\\s*\\("));
  const auto m = name.match(splitSuggestion(suggestion).first);
  return m.hasMatch() ? m.captured(1) + QStringLiteral("();") : QString();
}

QString insertImport(const QString& buffer, const QString& file) {
  const QString statement = importStatement(file);
  if (buffer.contains(statement)) return buffer;
  // The import block is looked for just when the text begins with one; a text that opens with a
  // comment gets the new line above it.
  if (buffer.startsWith(QStringLiteral("import "))) {
    QStringList lines = buffer.split(u'\n');
    qsizetype last = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
      if (lines.at(i).trimmed().startsWith(QStringLiteral("import "))) last = i;
    lines.insert(last + 1, statement);
    return lines.join(u'\n');
  }
  return statement + QStringLiteral("\n\n") + buffer;
}

}  // namespace projects
