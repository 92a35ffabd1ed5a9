#pragma once
// The symbol index of Pascal source text. Flat: one table of names for the
// whole text, looked up without regard to letter case, where the latest
// declaration of a name wins. const, var and type sections, procedure and
// function headers (parameters included, "var"/"const" modifiers too) and
// record fields and enumeration values declare names; every other identifier
// is a use. Words are recognised in any letter case, and a declared type
// runs to its ";" ("array[1..5] of integer", "record ... end").

#include <QList>
#include <QString>

#include "services/intel/symbol_index.h"

using PascalTok = IndexToken;

// Only identifiers and operator or punctuation tokens: comments, strings and
// numbers make none. ":=", "<=", "<>" and ">=" are one token each.
QList<PascalTok> pascalTokenize(const QString& text);

namespace pascalwords {
// Reserved words, built-in routines and constants, and type names; compared
// lower-cased.
bool isKeyword(QStringView w);
bool isBuiltin(QStringView w);
bool isTypeName(QStringView w);
}  // namespace pascalwords

class PascalSymbolIndex : public CodeSymbolIndex {
 public:
  static PascalSymbolIndex analyze(const QString& text);

  bool isKeyword(const QString& word) const override { return pascalwords::isKeyword(word); }

 protected:
  QString kindSentence(DartSymKind kind) const override;

 private:
  friend class PascalIndexBuilder;
};
