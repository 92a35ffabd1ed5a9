#pragma once
// Pascal front end, first phase: source text to tokens.
//
// Lenient by design: names and keywords are not case-sensitive (kept in lower
// case), the C-style spellings "!=", "!", "&&" and "||" arrive as "<>", "not",
// "and" and "or", and there is no exponent form for numbers ("1e5" is the
// number 1 followed by the name "e5"). Comments: { ... }, (* ... *) and // to
// the end of the line.

#include <QString>
#include <cstdint>
#include <vector>

namespace pascal {

// The one error of the Pascal runner (tokenizer, parser and interpreter). Its
// text form is the message alone.
struct PError {
  QString message;
};

enum class PTokType { id, num, str, op, eof };

struct PTok {
  PTokType kind = PTokType::eof;
  QString text;          // names in lower case; literals without quotes; "" for eof
  bool isReal = false;   // num: a real literal
  std::int64_t ival = 0; // num: the integer value
  double rval = 0;       // num: the real value
  int line = 1;          // 1-based line where the token starts
};

// The whole text as tokens, ending with one eof token whose line is the last
// line. Throws PError ("Baris N: ...") on an unclosed comment or string, an
// unknown character or an integer literal beyond 64 bits.
std::vector<PTok> tokenize(const QString& source);

// The wording of a token inside messages: 'begin', ';', angka 3.5,
// string 'abc', akhir program.
QString describeToken(const PTok& tok);

// Shortest decimal form that reads back as the same real, with ".0" for whole
// numbers (3.5, 3.0, 1e+21).
QString shortestReal(double v);

}  // namespace pascal
