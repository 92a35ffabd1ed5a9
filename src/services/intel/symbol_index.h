#pragma once
// Symbol indexes: an immutable, position-based picture of one source text —
// where each name is declared, where each name is used and which declaration
// each use resolves to. One index class per language family (C and C++,
// Python, Pascal, Dart) fills the common shape of CodeSymbolIndex; the eight
// queries below are written once here and behave alike in every language.
//
// Offsets are UTF-16 code units of text(); spans are half-open; lines in the
// records are 0-based (the number of "\n" before the position).
//
//   auto index = CSymbolIndex::analyze(source);
//   if (const DartSymDecl* d = index.symbolAt(caret)) ...
//   index.signatureAt(caret)      the innermost call open at the caret
//   index.renameAt(caret, "n")    the whole new text, or nullopt when refused

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The order is part of the records' contract.
enum class DartSymKind { function, method, klass, variable, parameter, property, cStruct, cUnion, cEnum, cTypedef };

struct DartSymParam {
  QString name;
  QString type;  // as written; empty when none was written
  // "type name", or the name alone when type is empty or "dynamic".
  QString label() const;
  friend bool operator==(const DartSymParam&, const DartSymParam&) = default;
};

struct DartSymDecl {
  int id = 0;  // the position in the index's declaration list
  DartSymKind kind = DartSymKind::variable;
  QString name;
  int offset = 0;  // of the name's first character
  int length = 0;  // of the name
  int line = 0;
  std::optional<QString> doc;  // only the Dart index sets it
  QString signature;           // one-line summary for hover and explanation; may be empty
  QList<DartSymParam> params;  // functions and methods only
};

struct DartSymRef {
  QString name;
  int offset = 0;
  int length = 0;
  int line = 0;
  std::optional<int> declId;  // the declaration the occurrence resolves to
};

// Signature help: the called function and the argument the caret is in.
struct DartCallSig {
  DartSymDecl decl;
  int openParenOffset = 0;
  int activeParam = 0;
  // Declarations compare by id, so results of two builds of one text are equal.
  friend bool operator==(const DartCallSig& a, const DartCallSig& b) {
    return a.decl.id == b.decl.id && a.openParenOffset == b.openParenOffset && a.activeParam == b.activeParam;
  }
};
size_t qHash(const DartCallSig& sig, size_t seed = 0);

struct DartHoverInfo {
  DartSymDecl decl;
  QString title;  // the signature, or the name when the signature is empty
  std::optional<QString> doc;
  int line = 0;  // 1-based
};

// One token of an index's own tokenizer. Every language uses this record
// (the tokenizers differ, the fields do not).
struct IndexToken {
  QString text;
  int offset = 0;
  int line = 0;
  bool isIdent = false;  // identifier-like words, keywords included
};

// Plain values: moved in memory as they are when the lists grow.
Q_DECLARE_TYPEINFO(DartSymParam, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(DartSymDecl, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(DartSymRef, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(IndexToken, Q_RELOCATABLE_TYPE);

class CodeSymbolIndex {
 public:
  virtual ~CodeSymbolIndex() = default;

  const QString& text() const { return text_; }
  const QList<DartSymDecl>& decls() const { return decls_; }
  const QList<DartSymRef>& refs() const { return refs_; }
  const QList<IndexToken>& tokens() const { return tokens_; }
  // Token index of an opening bracket -> token index of its partner.
  const QHash<int, int>& bracketPairs() const { return bracketPairs_; }

  // The occurrence under the position: the longest covering entry of refs(),
  // the first one on a tie.
  const DartSymRef* refAt(int offset) const;
  // The declaration whose name is under the position (same rule over decls()).
  const DartSymDecl* definitionAt(int offset) const;
  // The declaration meant at the position: through the occurrence there, or
  // the declaration whose name is there.
  const DartSymDecl* symbolAt(int offset) const;
  // The declaration and all its uses, by offset.
  QList<DartSymRef> referencesAt(int offset) const;
  // The innermost call whose argument list holds the caret. A call is open
  // while its ")" lies at or after the caret, so f(|) is argument 0 of f.
  std::optional<DartCallSig> signatureAt(int offset) const;
  std::optional<DartHoverInfo> hoverAt(int offset) const;
  // The whole text with the symbol at the position renamed. Refused (nullopt)
  // without a symbol, for a name that is empty, malformed, unchanged or a
  // keyword of the index's language.
  std::optional<QString> renameAt(int offset, const QString& newName) const;
  // An Indonesian explanation of the symbol at the position.
  QString explainAt(int offset) const;

  // The words the index treats as keywords (signature help, rename).
  virtual bool isKeyword(const QString& word) const = 0;

 protected:
  CodeSymbolIndex() = default;

  // The kinds signature help accepts before "(".
  virtual bool acceptsCallKind(DartSymKind kind) const { return kind == DartSymKind::function; }
  // The first words of explainAt's first line for a kind ("Ini adalah fungsi").
  virtual QString kindSentence(DartSymKind kind) const = 0;
  // Whether explainAt shows a "Dokumentasi: " line.
  virtual bool explainsDoc() const { return false; }

  // Appends a declaration with the next id and returns that id.
  int addDecl(DartSymDecl decl);
  void addRef(const QString& name, int offset, int line, std::optional<int> declId);

  QString text_;
  QList<DartSymDecl> decls_;
  QList<DartSymRef> refs_;
  QList<IndexToken> tokens_;
  QHash<int, int> bracketPairs_;
};
