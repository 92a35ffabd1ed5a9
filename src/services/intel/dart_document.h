#pragma once
// The names a Dart text declares, as completion and the editor keep them: one
// symbol per name, plus the names, imports and classes found on each line.
// Built and updated by DartDocumentAnalyzer (a new document is empty).

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

enum class DartSymbolKind { variable, parameter, function, klass };

struct DartSymbol {
  QString name;
  std::optional<QString> type;
  std::optional<QString> initializer;
  DartSymbolKind kind = DartSymbolKind::variable;
  int line = 0;  // 0-based
  std::optional<QString> detail;
  QStringList params;
};

// Maps and sets keep the order things were found in: completion walks them so.
// A document is a value: copying it copies every collection.
struct DartDocument {
  QHash<QString, DartSymbol> symbols;
  QStringList symbolOrder;  // the keys of symbols, in insertion order
  QMap<int, QStringList> namesByLine;
  QStringList imports;
  QMap<int, QStringList> importsByLine;
  QStringList classNames;
  QMap<int, QStringList> classesByLine;

  // Of several declarations of one name the one on the latest line wins (on
  // one line, the last added); every name is still listed for its line.
  void addSymbol(const DartSymbol& symbol);
  // Forgets the names, classes and imports the line declared.
  void removeSymbolsOnLine(int line);
  // Moves everything recorded on lines from `from` on by delta lines.
  void shiftLines(int from, int delta);
  bool isClass(const QString& name) const { return classNames.contains(name); }
  // The detail of a function symbol (its return type); nullopt otherwise.
  std::optional<QString> functionReturnType(const QString& name) const;
  // The type completion understands for a name: a function's return type,
  // a declared type, or the type its initialiser suggests. Chains of
  // initialisers that refer back to themselves end with the empty type.
  std::optional<QString> typeOf(const QString& name) const;
};

// The type an initialiser text suggests ("" when no rule applies).
QString dartInferType(const QString& initializer, const DartDocument& document);

// Builds documents line by line from the text with strings and comments
// blanked out; half-typed code only makes them less complete.
class DartDocumentAnalyzer {
 public:
  virtual ~DartDocumentAnalyzer() = default;
  virtual DartDocument analyze(const QString& text) const;
  // A document for the new text from the old one, re-reading only the lines
  // around a small change (lines after it move with the edit).
  virtual DartDocument analyzeIncremental(const QString& oldText, const QString& newText,
                                          const DartDocument& old) const;

  // The text with strings and comments replaced by blanks, line breaks kept.
  static QString maskCode(const QString& text);
  // Parses every line of text into document, numbering from firstLine.
  static void parseBlockInto(DartDocument& document, const QString& text, int firstLine);
};
