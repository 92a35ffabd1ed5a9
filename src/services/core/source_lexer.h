#pragma once
// The full source lexer of each language family, used by the code editor and
// the formatter. The small scans of the other engines (a quoted stretch, a
// matching bracket, the top-level commas) are in text_scan.h.
//
// It knows, per language, what is code and what is a comment, a string or a
// regular-expression literal, and it can stop and resume anywhere: its whole
// state fits in a LexState, so callers keep the state at each line start and
// rescan only the line that changed. The editor asks it whether a position is
// inside a literal (pairing, Enter, brace re-indent, the bracket mask); the
// formatter asks it which parts of a line it may respace and which tokens a
// text has (the safety net).
//
// Languages differ in:
//   C, C++, Java, JavaScript, Dart: "//" and "/*...*/" comments (Dart nests them),
//     quote strings that end at the line end; C++ raw strings R"d(...)d" and
//     digit separators 1'000; Java text blocks; JavaScript template literals
//     with ${...} and regular-expression literals; Dart raw, triple-quoted and
//     interpolated strings.
//   Python: "#" comments, prefixed and triple-quoted strings; "//" is an operator.
//   Pascal: "{...}", "(*...*)" and "//" comments, '...' strings with '' inside.
//   plain: no comments or strings at all.

#include <QString>
#include <QStringView>
#include <QVector>

enum class LexLanguage : quint8 { c, cpp, java, javascript, dart, python, pascal, plain };

// Editor language keys ("c", "cpp", "python", ...): html and unknown keys scan
// like C, the way the editor has always treated them.
LexLanguage lexLanguageForKey(const QString& languageKey);
// Formatter file extensions (lower case, no dot); others give plain.
LexLanguage lexLanguageForExtension(const QString& extension);

enum class TokenKind : quint8 { identifier, number, string, comment, punct, regex };

struct LexState {
  enum Mode : quint8 { code, lineComment, blockComment, pascalBrace, pascalParen, string, regex };
  // Flags of a string.
  enum : quint8 { triple = 1, raw = 2, cxxRaw = 4, interpolates = 8, multiline = 16 };

  Mode mode = code;
  quint8 quote = 0;         // the string's quote character
  quint8 flags = 0;         // string flags above
  quint8 commentDepth = 0;  // nesting of Dart block comments
  bool prevOperand = false; // JavaScript: a "/" here divides
  bool regexClass = false;  // inside [...] of a regular expression
  QString rawDelim;         // C++ raw string delimiter
  // Strings suspended by an interpolation ${...}; the innermost last.
  struct Frame {
    quint8 quote = 0;
    quint8 flags = 0;
    int braces = 0;
    bool operator==(const Frame&) const = default;
  };
  QVector<Frame> outer;
  int interpBraces = 0;  // "{" open inside the current interpolation

  // Plain code: not in a comment, a literal or an interpolation.
  bool inCode() const { return mode == code && outer.isEmpty(); }
  bool operator==(const LexState&) const = default;
};

// One token, or one piece of a token that the scanned range cuts (a string or
// comment running over the range's start or end).
struct LexToken {
  TokenKind kind;
  int start;
  int end;
  bool continued = false;  // began before the scanned range
  bool continues = false;  // goes on after the scanned range
};

class LexSink {
 public:
  virtual ~LexSink() = default;
  virtual void token(const LexToken& t) = 0;
};

// Scans text[from, to) starting in `state`, which it leaves as the state at `to`.
// Two-character openers ("//", "/*", R"( ...) are recognised only when they lie
// wholly below `to`, so the state at an offset is the state after the text
// before it. Tokens inside an interpolation belong to their string and are not
// reported on their own.
void lexRange(LexLanguage lang, QStringView text, int from, int to, LexState& state,
              LexSink* sink = nullptr);

// Identifier character of the scanner (letters of any script, digits, "_", "$").
bool isLexIdentChar(QChar c);
