#pragma once
// Dart lexer: source text to tokens and comments, with brackets paired.
//
// Brackets are paired while scanning, so the parser always knows where a
// group ends: a closer pairs with the nearest open bracket of its kind,
// leaving any brackets opened inside it unclosed (pair -1). A closer with no
// opener at all is reported ("Unexpected text ')'.") and left out of the
// token list, which keeps one stray bracket from derailing the parse.

#include <QStringView>
#include <vector>

#include "services/dart/dart_diagnostics.h"
#include "services/dart/dart_token.h"

namespace dart {

struct LexOutput {
  std::vector<Token> tokens;  // ends with Eof
  std::vector<Comment> comments;
  std::vector<SyntaxDiagnostic> diagnostics;
};

void lexDart(QStringView source, LexOutput& out);

// The keyword kind of a word, or Tok::Identifier.
Tok keywordKind(QStringView word);

}  // namespace dart
