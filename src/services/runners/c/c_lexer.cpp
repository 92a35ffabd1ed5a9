// Tokenizer of the C/C++ interpreter: source text to tokens. A token is its
// text and line; the parser tells its kind from the first character (digit:
// number, quote: literal with its escapes already decoded, letter: word).

#include "services/runners/c/c_lexer.h"

#include <cctype>
#include <cstring>

namespace cinterp {

namespace {

// Words of C alone: C++ words such as class or new are not listed, so isCKeyword answers false for
// them.
const char* const kKeywords[] = {
    "auto",   "break",    "case",    "char",   "const",    "continue", "default",  "do",
    "double", "else",     "enum",    "extern", "float",    "for",      "goto",     "if",
    "int",    "long",     "register", "return", "short",   "signed",   "sizeof",   "static",
    "struct", "switch",   "typedef", "union",  "unsigned", "void",     "volatile", "while"};

}  // namespace

bool isCKeyword(const std::string& word) {
  for (const char* k : kKeywords)
    if (word == k) return true;
  return false;
}

// One pass in which the order of the tests matters: comments come before operators, so // is not
// read as two slashes, and three-character operators before two-character ones, so <<= is not
// split into << and =.
std::vector<CTok> lex(const std::string& text) {
  static const char* const kThree[] = {"<<=", ">>="};
  static const char* const kTwo[] = {"==", "!=", "<=", ">=", "&&", "||", "++", "--",
                                     "+=", "-=", "*=", "/=", "%=", "<<", ">>", "->",
                                     "::", "&=", "|=", "^="};
  std::vector<CTok> toks;
  int line = 1;
  size_t i = 0, n = text.size();
  while (i < n) {
    char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && text[i + 1] == '/') {
      while (i < n && text[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      i += 2;
      while (i < n && !(text[i] == '*' && i + 1 < n && text[i + 1] == '/')) {
        // Line breaks inside a comment are counted, so the tokens after it keep their right line.
        // A comment that is never closed runs to the end of the text.
        if (text[i] == '\n') ++line;
        ++i;
      }
      i = (i < n) ? i + 2 : n;
      continue;
    }
    if (c == '"' || c == '\'') {
      // A literal can span lines, and its token carries the line where it began.
      int startLine = line;
      std::string content;
      ++i;
      while (i < n && text[i] != c) {
        char d = text[i];
        if (d == '\\') {
          // A backslash as the very last character has nothing to escape and ends the literal.
          if (i + 1 >= n) {
            i = n;
            break;
          }
          char e = text[i + 1];
          i += 2;
          switch (e) {
            case 'n': content += '\n'; break;
            case 't': content += '\t'; break;
            case 'r': content += '\r'; break;
            case 'a': content += '\a'; break;
            case 'b': content += '\b'; break;
            case 'f': content += '\f'; break;
            case 'v': content += '\v'; break;
            case '\n': ++line; break;  // line continuation
            case 'x': {
              // Every hex digit belongs to the escape, as in C; a value past
              // a char keeps its low eight bits, as gcc does.
              if (i >= n || !std::isxdigit(static_cast<unsigned char>(text[i])))
                throw CError{"Sintaks error: \\x tanpa digit heksadesimal (baris " + std::to_string(line) + ")."};
              int v = 0;
              while (i < n && std::isxdigit(static_cast<unsigned char>(text[i]))) {
                char h = text[i++];
                // The mask on each step also keeps v from overflowing on long escapes: \x141
                // passes through 0x14 and ends as 0x41, the letter A.
                v = (v * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10))) & 0xff;
              }
              content += static_cast<char>(v);
              break;
            }
            default:
              if (e >= '0' && e <= '7') {
                int v = e - '0', k = 1;
                // At most three octal digits belong to the escape: \101 is the letter A, and \1012
                // is A followed by the character 2. \0 gives a NUL, which std::string can hold.
                while (i < n && k < 3 && text[i] >= '0' && text[i] <= '7') {
                  v = v * 8 + (text[i++] - '0');
                  ++k;
                }
                content += static_cast<char>(v);
              } else {
                // Any other escaped character stands for itself, which covers the backslash and
                // both quotes.
                content += e;
              }
          }
          continue;
        }
        if (d == '\n') ++line;
        content += d;
        ++i;
      }
      if (i < n) ++i;  // closing quote
      // The closing quote is added even if the source ended without one, so the parser can strip
      // both ends. Quotes inside the content are not escaped again.
      toks.push_back({std::string(1, c) + content + c, startLine});
      continue;
    }
    if (isIdentStart(c)) {
      size_t s = i;
      while (i < n && isIdentChar(text[i])) ++i;
      toks.push_back({text.substr(s, i - s), line});
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t s = i;
      // Accepts hex digits for every number, so the e of 1e5 and the f of 2.5f are taken here
      // already.
      while (i < n && (std::isxdigit(static_cast<unsigned char>(text[i])) || text[i] == 'x' ||
                       text[i] == 'X' || text[i] == '.'))
        ++i;
      // Tells 0x1e+5, which is a sum, from 1e+5, which is one number: a sign after e joins the
      // token only when the number is not hexadecimal.
      bool hex = i - s > 1 && text[s] == '0' && (text[s + 1] == 'x' || text[s + 1] == 'X');
      if (!hex && (text[i - 1] == 'e' || text[i - 1] == 'E') && i + 1 < n &&
          (text[i] == '+' || text[i] == '-') && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
      }
      while (i < n && std::strchr("uUlLfF", text[i]) && text[i] != '\0') ++i;
      // Suffixes such as UL stay in the token's text.
      toks.push_back({text.substr(s, i - s), line});
      continue;
    }
    bool done = false;
    for (const char* op : kThree)
      if (text.compare(i, 3, op) == 0) {
        toks.push_back({op, line});
        i += 3;
        done = true;
        break;
      }
    if (done) continue;
    for (const char* op : kTwo)
      if (i + 1 < n && text[i] == op[0] && text[i + 1] == op[1]) {
        toks.push_back({op, line});
        i += 2;
        done = true;
        break;
      }
    if (done) continue;
    // Any other character becomes a token of its own, even one that C does not know; the lexer
    // does not reject it.
    toks.push_back({std::string(1, c), line});
    ++i;
  }
  return toks;
}

std::vector<CTok> collapseStdNamespace(const std::vector<CTok>& toks) {
  std::vector<CTok> out;
  out.reserve(toks.size());
  for (size_t i = 0; i < toks.size(); ++i) {
    // A string literal "std" does not match, because its token text includes the quotes. The bound
    // i + 2 leaves a std:: at the very end as it is.
    if (toks[i].text == "std" && i + 2 < toks.size() && toks[i + 1].text == "::" &&
        !isCKeyword(toks[i + 2].text)) {
      out.push_back(toks[i + 2]);
      // Together with the loop's own step this passes all three tokens: std :: cout leaves just
      // cout, with its own line.
      i += 2;
    } else {
      out.push_back(toks[i]);
    }
  }
  return out;
}

}  // namespace cinterp
