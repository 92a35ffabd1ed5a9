#pragma once
// Dart tokens. Offsets and lengths count UTF-16 units of the source QString.
//
// Keywords are token kinds of their own, in three ranges: reserved words
// (never identifiers), built-in identifiers (`abstract` ... `typedef`: names
// everywhere except as type names) and contextual words (`async`, `on`,
// `show`, `when` ...: plain identifiers outside the spot that gives them
// meaning). `isIdentifierLike` is true for an identifier and the last two
// ranges, which is what a parser position expecting a name asks.
//
// A string literal with interpolation is several tokens:
//   'a $b c ${d} e'   String("'a ")  Dollar  Identifier(b)  String(" c ")
//                     InterpStart  Identifier(d)  InterpEnd  String(" e'")
// Each String piece carries the literal's quote kind in its flags; the first
// piece holds the opening quote (and r prefix), the last the closing quote.
//
// `>` is always a single token: the parser joins adjacent `>` `>` `=` into
// shift and compare operators, so `List<List<int>>` needs no token splitting.

#include <cstdint>

namespace dart {

enum class Tok : std::uint8_t {
  Eof,
  Identifier,
  IntLiteral,
  DoubleLiteral,
  String,       // one piece of a string literal (see above)
  Dollar,       // `$` of `$name` inside a string
  InterpStart,  // `${`
  InterpEnd,    // the `}` closing `${`

  // Punctuation and operators.
  LParen, RParen, LBracket, RBracket, LBrace, RBrace,
  Semicolon, Comma, Colon, Dot, DotDot, Ellipsis, EllipsisQuestion,
  Question, QuestionDot, QuestionDotDot, QuestionQuestion, QuestionQuestionEq,
  Eq, EqEq, Bang, BangEq, Arrow,
  Lt, LtEq, Shl, ShlEq, Gt,
  Plus, PlusPlus, PlusEq, Minus, MinusMinus, MinusEq,
  Star, StarEq, Slash, SlashEq, TildeSlash, TildeSlashEq, Percent, PercentEq,
  Amp, AmpAmp, AmpEq, Bar, BarBar, BarEq, Caret, CaretEq, Tilde,
  At, Hash,

  // Reserved words.
  KwAssert, KwBreak, KwCase, KwCatch, KwClass, KwConst, KwContinue, KwDefault,
  KwDo, KwElse, KwEnum, KwExtends, KwFalse, KwFinal, KwFinally, KwFor, KwIf,
  KwIn, KwIs, KwNew, KwNull, KwRethrow, KwReturn, KwSuper, KwSwitch, KwThis,
  KwThrow, KwTrue, KwTry, KwVar, KwVoid, KwWhile, KwWith,
  // Built-in identifiers.
  KwAbstract, KwAs, KwCovariant, KwDeferred, KwDynamic, KwExport, KwExtension,
  KwExternal, KwFactory, KwFunction, KwGet, KwImplements, KwImport, KwInterface,
  KwLate, KwLibrary, KwMixin, KwOperator, KwPart, KwRequired, KwSet, KwStatic,
  KwTypedef,
  // Contextual words.
  KwAsync, KwAwait, KwBase, KwHide, KwOf, KwOn, KwSealed, KwShow, KwSync,
  KwWhen, KwYield,

  Count_
};

inline constexpr Tok kFirstReserved = Tok::KwAssert;
inline constexpr Tok kFirstBuiltIn = Tok::KwAbstract;
inline constexpr Tok kFirstContextual = Tok::KwAsync;

inline bool isKeyword(Tok k) { return k >= kFirstReserved && k < Tok::Count_; }
inline bool isReservedWord(Tok k) { return k >= kFirstReserved && k < kFirstBuiltIn; }
inline bool isBuiltIn(Tok k) { return k >= kFirstBuiltIn && k < kFirstContextual; }
inline bool isIdentifierLike(Tok k) { return k == Tok::Identifier || k >= kFirstBuiltIn; }

// Flags of a token.
enum TokFlag : std::uint8_t {
  kNewlineBefore = 1 << 0,  // a line break stands between this token and the previous one
  kStrFirst = 1 << 1,       // String: holds the opening quote
  kStrLast = 1 << 2,        // String: holds the closing quote
  kStrTriple = 1 << 3,      // String: ''' or """
  kStrRaw = 1 << 4,         // String: r'...'
  kStrDouble = 1 << 5,      // String: " rather than '
  kUnterminated = 1 << 6,   // String or comment that runs to the end of its line or file
};

struct Token {
  Tok kind = Tok::Eof;
  std::uint8_t flags = 0;
  std::int32_t offset = 0;
  std::int32_t length = 0;
  // Index of the matching bracket for ( ) [ ] { } ${ and its closer; -1 when
  // the bracket is not matched (an unclosed opener) or for other tokens.
  std::int32_t pair = -1;

  std::int32_t end() const { return offset + length; }
  bool has(TokFlag f) const { return (flags & f) != 0; }
};

struct Comment {
  enum Kind : std::uint8_t { Line, Block, DocLine, DocBlock };
  Kind kind = Line;
  std::int32_t offset = 0;
  std::int32_t length = 0;
};

// Source spelling of a keyword or punctuation kind ("class", "?.", "${");
// a descriptive word for the others ("identifier", "end of file").
const char* tokSpelling(Tok k);

}  // namespace dart
