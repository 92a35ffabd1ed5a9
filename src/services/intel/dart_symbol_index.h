#pragma once
// The symbol index of Dart source text: one forward pass over its own tokens
// with a stack of lexical scopes. Classes, functions, methods, getters,
// variables, fields and parameters (closures' included) are declared; every
// other identifier is a use, resolved through the scopes already open, or
// through the members of all classes when it follows "." or "?.". A use
// before its declaration stays unresolved (one pass).
//
// Strings make no tokens, except what they interpolate: "$name" and the
// expression of "${...}" are read as code, so uses inside strings count.

#include <QList>
#include <QString>

#include "services/intel/symbol_index.h"

namespace dartwords {
// The 65 words that are never names.
bool isKeyword(QStringView w);
}  // namespace dartwords

class DartSymbolIndex : public CodeSymbolIndex {
 public:
  static DartSymbolIndex analyze(const QString& text);

  // Identifiers (isIdent), numbers as runs of [A-Za-z0-9_] ("3.14" is three
  // tokens) and punctuation with 18 two-character operators; comments and
  // string literals make none, interpolations excepted.
  static QList<IndexToken> tokenize(const QString& text);

  bool isKeyword(const QString& word) const override { return dartwords::isKeyword(word); }

 protected:
  bool acceptsCallKind(DartSymKind kind) const override {
    return kind == DartSymKind::function || kind == DartSymKind::method;
  }
  QString kindSentence(DartSymKind kind) const override;
  bool explainsDoc() const override { return true; }

 private:
  friend class DartIndexBuilder;
};
