#pragma once
// The names a Dart text declares, as completion and the editor keep them: one
// symbol per name, plus the names, imports and classes found on each line.
// Built and updated by a document analyser (a new document is empty).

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
struct DartDocument {
  QHash<QString, DartSymbol> symbols;
  QStringList symbolOrder;  // the keys of symbols, in insertion order
  QMap<int, QStringList> namesByLine;
  QStringList imports;
  QMap<int, QStringList> importsByLine;
  QStringList classNames;
  QMap<int, QStringList> classesByLine;
};

// Builds documents; the Dart completion work provides the analyser.
class DartDocumentAnalyzer {
 public:
  virtual ~DartDocumentAnalyzer() = default;
  virtual DartDocument analyze(const QString& text) const = 0;
  // A document for the new text from the old one, re-reading only the lines
  // around a small change.
  virtual DartDocument analyzeIncremental(const QString& oldText, const QString& newText,
                                          const DartDocument& old) const = 0;
};
