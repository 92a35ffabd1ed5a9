#pragma once
// Token streams for the formatter's safety net: two texts that give equal
// streams differ only in white space between tokens (and inside comments).
// Python streams also carry the logical-line ends and the block structure
// (NEWLINE, INDENT, DEDENT), when the original text has a consistent one.

#include <QString>
#include <QVector>

#include "services/core/source_lexer.h"

struct SourceToken {
  enum Kind : quint8 { identifier, number, string, comment, punct, regex, newline, indent, dedent };
  Kind kind;
  QString text;  // comments without their white space
  bool operator==(const SourceToken&) const = default;
};

struct TokenStream {
  QVector<SourceToken> tokens;
  // Python: the indentation was consistent (every header followed by a deeper
  // line, every dedent back to an earlier level), so the structure tokens mean
  // something. Always true for other languages.
  bool structureValid = true;
};

TokenStream tokenStream(const QString& text, LexLanguage lang);

// Whether `candidate` keeps the tokens of `original`. For Python the block
// structure is compared too unless the original has none to keep.
bool sameTokens(const QString& original, const QString& candidate, LexLanguage lang);
