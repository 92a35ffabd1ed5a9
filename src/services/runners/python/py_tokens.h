#pragma once
// First phase of the Python runner: source text to logical lines of tokens.
//
// A logical line is one statement or header. Blank and comment-only lines
// give none; a backslash at the end of a line joins the next one; a
// triple-quoted string may span lines. Lines are never joined inside open
// brackets: an expression ends with its line. Every token carries the number
// of its logical line's first physical line, which syntax messages name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pyinterp {

// `refused`: a literal the subset does not take (a bytes or raw string, a
// complex number); its text says what it is, and the parser refuses it with
// the line when it reaches it.
enum class TokKind : uint8_t { name, number, str, fstr, op, refused };

struct Token {
  TokKind kind;
  std::string text;  // names, numbers and operators as written; a string's content
                     // after escapes; an f-string's raw text between its quotes
  int line;
  bool is(TokKind k, std::string_view t) const { return kind == k && text == t; }
  bool isOp(std::string_view t) const { return kind == TokKind::op && text == t; }
  bool isName(std::string_view t) const { return kind == TokKind::name && text == t; }
};

struct LogicalLine {
  int indent;   // column of the first token: a tab moves to the next multiple of 8, as Python counts
  int lineNo;   // 1-based number of the first physical line
  std::vector<Token> tokens;
  int altIndent = 0;  // the same with a tab counting one column: Python's test for mixed tabs and spaces
  // A bracket opened on this line closes on a later one: the line goes on
  // inside its brackets, which the subset does not join.
  bool continuesInBrackets = false;
};

// A syntax error: the message is the whole Indonesian text.
struct SyntaxError {
  std::string message;
};

// Splits a program into logical lines. Throws SyntaxError for an unclosed
// string or a malformed number.
std::vector<LogicalLine> buildLines(std::string_view source);

// The tokens of one line of text (an f-string replacement field).
std::vector<Token> lexLine(std::string_view text, int line);

// Escape processing of a string literal's body, as Python does it.
std::string unescape(std::string_view body);

// "Sintaks error: <what> (baris N)."
std::string syntaxMessage(std::string_view what, int line);

}  // namespace pyinterp
