#pragma once
// Line-by-line view of a source text for the re-indenters: each line with the
// scanner state it begins in and what its code holds. Internal to the formatter.

#include <QString>
#include <QStringList>
#include <vector>

#include "services/core/source_lexer.h"

namespace formatter {

struct SourceLine {
  QString text;            // without its line break
  LexState start;          // state at the line's first character
  bool endsInString = false;  // the line break lies inside a literal
  bool endsInComment = false; // ... inside a block comment
  // Brackets of the line's code, outside literals and comments.
  int openParen = 0, closeParen = 0, openBracket = 0, closeBracket = 0, openBrace = 0,
      closeBrace = 0;
  bool hasCode = false;    // any code token at all
  QString lastCode;        // text of the last code token
  QString firstCode;       // text of the first code token
};

// "\r\n" becomes "\n"; the text is split at "\n" and scanned once.
std::vector<SourceLine> scanLines(const QString& text, LexLanguage lang);

// Leading white space of a line as a column (a tab advances to the next
// multiple of tabWidth).
int leadingColumn(QStringView line, int tabWidth);
QStringView withoutLeadingSpace(QStringView line);
QString trimEnd(const QString& s);

// Joins lines with "\n" after dropping blank lines at the end.
QString joinTrimmingBlankTail(QStringList lines);

}  // namespace formatter
