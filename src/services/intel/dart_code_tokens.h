#pragma once
// The Dart checks' own code tokens and the token walks every check shares.
// Deliberately cruder than the front end's lexer: a whole string literal is
// one token (interpolations included), ">>" and "?." are two tokens, "=>" is
// "=" and ">", and only fourteen two-character operators exist. The checks'
// results depend on exactly this cut, so it is not the front end's.
//
//   QList<DartTok> toks = dartCodeTokens(source);
//   dartNameAfterType(toks, i)   the declared name after a type at token i
//
// Indexes past the end of a token list stand for the empty text (tokText).

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

struct DartTok {
  QString text;
  int offset = 0;
  // For "(", "[" and "{": the index of the closer that pairs with it,
  // counting only brackets of its own kind; -1 when it never closes.
  int partner = -1;
};

Q_DECLARE_TYPEINFO(DartTok, Q_RELOCATABLE_TYPE);

// One left-to-right scan: blanks and control characters, "//" and "/* */"
// comments make no token; a string literal (triple-quoted too) is one token
// with its quotes; a number is a run of [0-9._xXa-fA-F]; an identifier is
// [A-Za-z_][A-Za-z0-9_]*; other characters are single tokens unless they
// pair into one of "~/", "&&", "||", "==", "!=", "<=", ">=", "+=", "-=",
// "*=", "/=", "%=", "++", "--".
QList<DartTok> dartCodeTokens(const QString& source);

// The "}" closing a string interpolation whose expression starts at from in
// s[0, n); -1 when the line (or, in a triple-quoted string, the text) ends
// first, with *stop (when given) where the scan ended. Quotes inside open
// nested strings, so "'${f('a')}'" stays one literal.
qsizetype dartInterpolationEnd(const char16_t* s, qsizetype from, qsizetype n, bool triple, qsizetype* stop = nullptr);

// The end of the block comment opening at from ("/*") in s[0, n): the index
// after its "*/", or n when it never closes. Dart block comments nest, so
// "/* a /* b */ c */" is one comment.
qsizetype dartBlockCommentEnd(const char16_t* s, qsizetype from, qsizetype n);

// The text of token i, or the empty text past either end.
inline QStringView tokText(const QList<DartTok>& toks, qsizetype i) {
  return (i >= 0 && i < toks.size()) ? QStringView(toks[i].text) : QStringView();
}

// [A-Za-z_][A-Za-z0-9_]* (keywords pass too).
bool dartIsIdent(QStringView text);

// 0, then the position after each "\n", ascending.
QList<int> dartLineStarts(const QString& source);
// The start of the line holding offset (binary search in lineStarts).
int dartLineStartOf(const QList<int>& lineStarts, int offset);

// The index of the declared name after a type starting at token i: type
// arguments "<...>" and one "?" are skipped; nullopt when no identifier
// follows or the "<" never closes.
std::optional<int> dartNameAfterType(const QList<DartTok>& toks, int i);

// Token i names a function being declared: "(" follows and the token after
// the closing ")" is "{" or "async".
bool dartIsFunctionDecl(const QList<DartTok>& toks, int i);

// The closer of the "(", "[" or "{" at i, counting only that kind (paired
// once by dartCodeTokens).
std::optional<int> dartMatching(const QList<DartTok>& toks, int i);

// The index ending the statement from i: a closer or ";" at depth 0 (one
// depth over the three bracket kinds); the token count when none.
int dartStatementEnd(const QList<DartTok>& toks, int i);

// Some token but the last equals prefix and "." follows it.
bool dartPrefixUsed(const QList<DartTok>& toks, QStringView prefix);

// The edit distance in UTF-16 code units (insert, delete, substitute).
int dartLevenshtein(QStringView a, QStringView b);

// The closest candidate by lower-cased edit distance, strictly below 3,
// earlier candidates winning ties; the first at distance 1 ends the search.
std::optional<QString> dartSuggest(QStringView name, const QStringList& candidates);
