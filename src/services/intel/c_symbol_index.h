#pragma once
// The symbol index of C and C++ source text: a hand-written token scanner,
// not a parser, that never fails on any text. It knows functions and
// prototypes, parameters, variables (every declarator of a declaration,
// library and class types, "auto"), struct/union/class/enum tags with their
// members and enum constants, typedefs, "#define" macros and template
// parameters; other C++ constructs pass as plain names.
//
// A name resolves to the nearest earlier declaration site in the text,
// without regard to scopes; a name after "." or "->" resolves to the member
// of the first tag (in text order) that has one of that name.
//
//   auto index = CSymbolIndex::analyze("int add(int a, int b) { return a + b; }");
//   index.decls()[0].signature == "int add(int a, int b)"

#include <QList>
#include <QString>
#include <vector>

#include <QHash>

#include "services/intel/c_tokens.h"
#include "services/intel/symbol_index.h"

class CSymbolIndex : public CodeSymbolIndex {
 public:
  static CSymbolIndex analyze(const QString& source);

  bool isKeyword(const QString& word) const override;

  // Declared inside a struct, union or class body.
  bool isMember(int declId) const { return declId >= 0 && declId < static_cast<int>(isMember_.size()) && isMember_[declId]; }
  // The other names of its structured binding ("auto [a, b] = p;"); empty
  // for any other declaration. A binding is used when any of its names is.
  QList<int> bindingPartners(int declId) const { return bindings_.value(declId); }
  // The reference at this index of refs() follows ".", "->" or "::": its
  // meaning depends on a type the index does not know.
  bool isQualifiedRef(int refIndex) const {
    return refIndex >= 0 && refIndex < static_cast<int>(isQualified_.size()) && isQualified_[refIndex];
  }

 protected:
  QString kindSentence(DartSymKind kind) const override;

 private:
  friend class CIndexBuilder;
  std::vector<bool> isMember_;     // by declaration id
  std::vector<bool> isQualified_;  // by reference index
  QHash<int, QList<int>> bindings_;  // declaration id -> the other names of its binding
};
