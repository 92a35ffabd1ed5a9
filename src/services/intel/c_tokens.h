#pragma once
// The C and C++ tools' own tokenizer and word sets. It reads the source as
// the editor holds it (nothing preprocessed), keeps every token's UTF-16
// offset and never forms ">>", so "vector<vector<int>>" ends in two ">".

#include <QList>
#include <QSet>
#include <QString>

#include "services/intel/symbol_index.h"

using CTok = IndexToken;

// Comments, blanks, tabs and "\r" make no token; strings and character
// literals are one token each, quotes included; "#include"-like directive
// words are one token; numbers are runs of [0-9A-Fa-fxXbBoO.] (a decimal
// exponent keeps its sign: "1e+5"); 20 two-character operators are formed.
QList<CTok> cTokenize(const QString& source);

namespace cwords {
// The 53 C and C++ keywords the tools know (signature help, unknown names).
bool isKeyword(QStringView w);
// "char", "double", "float", "int", "long", "short", "signed", "unsigned",
// "void", "bool", "size_t".
bool isBasicType(QStringView w);
// "const", "volatile", "static", "extern", "register", "inline".
bool isQualifier(QStringView w);
// "#include", "#define", "#ifndef", "#ifdef", "#endif", "#pragma", "#undef",
// "#if", "#else", "#elif".
bool isDirective(QStringView w);
// Library type names that start a declaration like a basic type word
// ("string", "vector", "FILE", "auto", ...); the templates among them take
// "<...>" after the name.
bool isLibraryType(QStringView w);
// C++ words outside the 53 keywords ("typename", "constexpr", ...).
bool isExtraKeyword(QStringView w);
}  // namespace cwords
