/*
 * Turns Python text into tokens, either grouped into logical lines with their indentation or as
 * one flat list for an f-string expression. Both paths drive the same Lexer: they skip blanks and
 * comments themselves, then let lexToken read one token at the shared cursor and move past it.
 * String bodies are first cut out raw and then unescaped, except those of f-strings, which stay
 * raw. The first malformed string or number throws a SyntaxError, while some known forms outside
 * the subset become refused tokens.
 */
#include "services/runners/python/py_tokens.h"
#include "services/runners/python/py_utf8.h"

#include <cstring>

namespace pyinterp {

std::string syntaxMessage(std::string_view what, int line) {
  std::string m = "Sintaks error: ";
  m += what;
  m += " (baris " + std::to_string(line) + ").";
  return m;
}

namespace {

bool isIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isIdentChar(char c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Digits with single underscores between them (Python's rule).
bool digitsWithUnderscores(std::string_view s, bool (*ok)(char)) {
  if (s.empty() || s.front() == '_' || s.back() == '_') return false;
  for (size_t k = 0; k < s.size(); ++k) {
    if (s[k] == '_') {
      // Reading s[k + 1] stays in range because a trailing underscore was turned away above.
      if (s[k + 1] == '_') return false;
    } else if (!ok(s[k])) {
      return false;
    }
  }
  return true;
}

// Prefixes of string literals other than f: bytes, raw and unicode strings.
bool isStringPrefix(std::string_view w) {
  if (w.empty() || w.size() > 2) return false;
  std::string l;
  // Setting bit 0x20 lowercases an ASCII letter, so "Rb" and "rb" compare alike.
  for (char c : w) l += char(c | 0x20);
  return l == "r" || l == "b" || l == "u" || l == "br" || l == "rb" || l == "rf" || l == "fr";
}

bool isOct(char c) { return c >= '0' && c <= '7'; }
bool isBin(char c) { return c == '0' || c == '1'; }

// Checks the spelling of a whole number token and computes no value. "1_000.5e-3" splits at the e
// into "1_000.5" and "-3", then at the dot into "1_000" and "5", and each digit run is checked on
// its own. A bare "0x" is too short for the prefix branch and fails below, since x is no decimal
// digit.
bool validNumber(std::string_view t) {
  if (t.size() > 2 && t[0] == '0') {
    const char p = char(t[1] | 0x20);
    // Python allows one underscore right after the prefix: "0x_ff" fails the first test and passes
    // the second on "ff", while "0x__ff" fails both.
    if (p == 'x') return digitsWithUnderscores(t.substr(2), isHex) || (t[2] == '_' && digitsWithUnderscores(t.substr(3), isHex));
    if (p == 'o') return digitsWithUnderscores(t.substr(2), isOct) || (t[2] == '_' && digitsWithUnderscores(t.substr(3), isOct));
    if (p == 'b') return digitsWithUnderscores(t.substr(2), isBin) || (t[2] == '_' && digitsWithUnderscores(t.substr(3), isBin));
  }
  const size_t e = t.find_first_of("eE");
  std::string_view mant = t.substr(0, e);
  if (e != std::string_view::npos) {
    std::string_view ex = t.substr(e + 1);
    if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) ex.remove_prefix(1);
    if (!digitsWithUnderscores(ex, isDigit)) return false;
  }
  const size_t dot = mant.find('.');
  if (dot == std::string_view::npos) {
    if (!digitsWithUnderscores(mant, isDigit)) return false;
    // Only integers are held to this rule; a dot or an exponent makes a float. "010" is rejected,
    // "010.5" and "010e1" pass.
    if (e == std::string_view::npos && mant.size() > 1 && mant[0] == '0') {
      // Leading zeros are only allowed in a zero ("00", "0_0").
      for (char c : mant)
        if (c != '0' && c != '_') return false;
    }
    return true;
  }
  std::string_view whole = mant.substr(0, dot), frac = mant.substr(dot + 1);
  // Either side of the dot may be missing, as in "5." and ".5", but not both.
  if (whole.empty() && frac.empty()) return false;
  if (!whole.empty() && !digitsWithUnderscores(whole, isDigit)) return false;
  if (!frac.empty() && !digitsWithUnderscores(frac, isDigit)) return false;
  return true;
}

// Cursor over a text that it only views, so that text must stay alive and unchanged while the
// lexer is in use. Newlines inside string literals are counted into physLine here; the caller
// counts those between tokens.
struct Lexer {
  std::string_view src;
  size_t p = 0;
  int physLine = 1;  // current physical line

  [[noreturn]] void fail(const std::string& what, int line) { throw SyntaxError{syntaxMessage(what, line)}; }

  // Reads a string literal whose opening quote is at p. Returns the raw body.
  std::string readString(int lineNo, bool& triple) {
    const char q = src[p];
    // An empty literal has two quotes but no third, so it opens as a single-quoted string and
    // closes at once with an empty body.
    triple = p + 2 < src.size() && src[p + 1] == q && src[p + 2] == q;
    p += triple ? 3 : 1;
    std::string body;
    for (;;) {
      if (p >= src.size()) fail("string tidak ditutup", lineNo);
      const char c = src[p];
      // A backslash and the character after it are kept as a pair, so an escaped quote cannot
      // close the string. Decoding is left to unescape.
      if (c == '\\') {
        if (p + 1 >= src.size()) fail("string tidak ditutup", lineNo);
        if (src[p + 1] == '\n') ++physLine;
        body += c;
        body += src[p + 1];
        p += 2;
        continue;
      }
      if (c == '\n') {
        if (!triple) fail("string tidak ditutup", lineNo);
        ++physLine;
      }
      if (c == q) {
        if (!triple) {
          ++p;
          return body;
        }
        // Inside a triple-quoted string one or two quotes are ordinary text; only three in a row
        // end it.
        if (p + 2 < src.size() && src[p + 1] == q && src[p + 2] == q) {
          p += 3;
          return body;
        }
      }
      body += c;
      ++p;
    }
  }

  // Appends exactly one token, or throws. The cursor must be inside the text and not on a blank.
  // The order of the tests matters: an f before a quote has to be seen before names are read, or
  // it would become a name followed by a string. Tokens carry the line number passed in, which for
  // a logical line is its first physical line.
  void lexToken(std::vector<Token>& out, int lineNo) {
    const char c = src[p];
    if ((c == 'f' || c == 'F') && p + 1 < src.size() && (src[p + 1] == '\'' || src[p + 1] == '"')) {
      ++p;
      bool triple;
      std::string body = readString(lineNo, triple);
      out.push_back({TokKind::fstr, std::move(body), lineNo});
      return;
    }
    if (c == '\'' || c == '"') {
      bool triple;
      std::string body = readString(lineNo, triple);
      std::string text = unescape(body);
      out.push_back({TokKind::str, std::move(text), lineNo});
      return;
    }
    if (isIdentStart(c)) {
      size_t s = p;
      while (p < src.size() && isIdentChar(src[p])) ++p;
      std::string word(src.substr(s, p - s));
      if (p < src.size() && (src[p] == '\'' || src[p] == '"') && isStringPrefix(word)) {
        // b'..', r'..', u'..' and their combinations: read whole, refused later.
        bool triple;
        readString(lineNo, triple);
        out.push_back({TokKind::refused, "String berawalan \"" + word + "\" (" + word + "'...')", lineNo});
        return;
      }
      out.push_back({TokKind::name, std::move(word), lineNo});
      return;
    }
    if (isDigit(c) || (c == '.' && p + 1 < src.size() && isDigit(src[p + 1]))) {
      size_t s = p;
      // Binary needs no mention here, because the b of "0b1" already counts as a hex digit in the
      // loop below.
      const bool prefixed = c == '0' && p + 1 < src.size() &&
                            (src[p + 1] == 'x' || src[p + 1] == 'X' || src[p + 1] == 'o' || src[p + 1] == 'O');
      if (prefixed) p += 2;
      // Takes more than a valid number can hold on purpose: "12ab" is read as one piece and
      // rejected by validNumber, instead of splitting into a number and a name.
      while (p < src.size()) {
        const char d = src[p];
        if (isHex(d) || d == 'x' || d == 'X' || d == '_' || d == '.') {
          ++p;
          continue;
        }
        break;
      }
      // The loop stops at the sign of "1e-5", so the sign and the exponent's digits are added
      // here. After a 0x prefix e is a digit, so "0xe+1" must remain three tokens.
      if (!prefixed && (src[p - 1] == 'e' || src[p - 1] == 'E') && p + 1 < src.size() &&
          (src[p] == '+' || src[p] == '-') && isDigit(src[p + 1])) {
        ++p;
        while (p < src.size() && (isDigit(src[p]) || src[p] == '_')) ++p;
      }
      std::string text(src.substr(s, p - s));
      if (!validNumber(text)) fail("bilangan tidak valid \"" + text + "\"", lineNo);
      if (p < src.size() && (src[p] == 'j' || src[p] == 'J') && !(p + 1 < src.size() && isIdentChar(src[p + 1]))) {
        ++p;
        out.push_back({TokKind::refused, "Bilangan kompleks (" + text + "j)", lineNo});
        return;
      }
      out.push_back({TokKind::number, std::move(text), lineNo});
      return;
    }
    // Operators outside the subset are tokens of their own too, so that the
    // parser can name them.
    static const char* const kThree[] = {"//=", "**=", "<<=", ">>=", "..."};
    static const char* const kTwo[] = {"==", "!=", "<=", ">=", "**", "//", "+=", "-=", "*=", "/=", "%=", "<<", ">>",
                                       ":=", "->", "&=", "|=", "^=", "@="};
    // Longer operators go first; otherwise "**=" would come out as "**" and "=". Near the end of
    // the text substr returns fewer characters and simply does not match.
    for (const char* op : kThree) {
      if (src.substr(p, 3) == op) {
        out.push_back({TokKind::op, op, lineNo});
        p += 3;
        return;
      }
    }
    for (const char* op : kTwo) {
      if (src.substr(p, 2) == op) {
        out.push_back({TokKind::op, op, lineNo});
        p += 2;
        return;
      }
    }
    // One character; a multi-byte character stays whole so messages show it.
    const size_t len = utf8::seqLen(src, p);
    out.push_back({TokKind::op, std::string(src.substr(p, len)), lineNo});
    p += len;
  }
};

bool isBlankChar(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// Whether `depth` brackets still open at `from` close further on: strings and
// comments are skipped, roughly as the lexer reads them.
bool bracketsCloseLater(std::string_view text, size_t from, int depth) {
  // Starts with the caller's open count and succeeds when it drops to zero. For "f((1," followed
  // by a line "2))", depth begins at 2, and the second closing bracket brings it to 0.
  const size_t n = text.size();
  for (size_t k = from; k < n; ++k) {
    const char c = text[k];
    if (c == '#') {
      while (k < n && text[k] != '\n') ++k;
    } else if (c == '\'' || c == '"') {
      const bool triple = k + 2 < n && text[k + 1] == c && text[k + 2] == c;
      k += triple ? 3 : 1;
      for (; k < n; ++k) {
        if (text[k] == '\\') {
          ++k;
        } else if (!triple && text[k] == '\n') {
          // An unclosed single-quoted string ends with its line, so a stray quote does not hide
          // the brackets on later lines.
          break;
        } else if (text[k] == c && (!triple || (k + 2 < n && text[k + 1] == c && text[k + 2] == c))) {
          if (triple) k += 2;
          break;
        }
      }
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (--depth == 0) return true;
    }
  }
  return false;
}

}  // namespace

// Decodes the escapes of a raw string body to UTF-8. Unknown escapes such as "\d" keep their
// backslash, as in Python, and so does a lone backslash at the end.
std::string unescape(std::string_view b) {
  std::string out;
  out.reserve(b.size());
  for (size_t k = 0; k < b.size(); ++k) {
    const char c = b[k];
    if (c != '\\' || k + 1 >= b.size()) {
      out += c;
      continue;
    }
    const char e = b[++k];
    switch (e) {
      case '\n': break;
      case '\\': out += '\\'; break;
      case '\'': out += '\''; break;
      case '"': out += '"'; break;
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
        uint32_t v = uint32_t(e - '0');
        int n = 1;
        // At most three octal digits belong to the escape: "\101" is 64 + 1 = 65, the letter A,
        // and in "\1012" the final 2 is plain text.
        while (n < 3 && k + 1 < b.size() && b[k + 1] >= '0' && b[k + 1] <= '7') {
          v = v * 8 + uint32_t(b[++k] - '0');
          ++n;
        }
        utf8::append(out, v);
        break;
      }
      case 'x': case 'u': case 'U': {
        const int want = e == 'x' ? 2 : e == 'u' ? 4 : 8;
        uint32_t v = 0;
        int n = 0;
        while (n < want && k + 1 < b.size() && isHex(b[k + 1])) {
          const char h = b[++k];
          v = v * 16 + uint32_t(isDigit(h) ? h - '0' : (h | 0x20) - 'a' + 10);
          ++n;
        }
        if (n < want || v > 0x10FFFF) {
          // Python refuses a truncated escape; keep the text so nothing is lost silently.
          out += '\\';
          out += e;
          // Steps back to the escape letter so that the loop copies the digits as ordinary text.
          // For "\x4g" one digit was read, k returns to the x, and "4g" follows the "\x" already
          // written.
          k -= size_t(n);
        } else {
          utf8::append(out, v);
        }
        break;
      }
      default:
        out += '\\';
        out += e;
    }
  }
  return out;
}

// Converts "\r\n" and lone "\r" to "\n" first, so all later steps and the line count know a single
// line ending. Lines that are blank or hold just a comment produce no entry but still advance the
// line number.
std::vector<LogicalLine> buildLines(std::string_view source) {
  std::string text;
  text.reserve(source.size());
  for (size_t k = 0; k < source.size(); ++k) {
    if (source[k] == '\r') {
      text += '\n';
      if (k + 1 < source.size() && source[k + 1] == '\n') ++k;
    } else {
      text += source[k];
    }
  }
  std::vector<LogicalLine> lines;
  Lexer lx{text};
  const size_t n = text.size();
  bool bracketsChecked = false;
  while (lx.p < n) {
    // A fresh physical line.
    size_t q = lx.p;
    int indent = 0, alt = 0;
    while (q < n && (text[q] == ' ' || text[q] == '\t')) {
      // Indentation is measured twice: indent moves a tab to the next multiple of 8, alt counts it
      // as one. A tab gives 8 and 1, eight spaces give 8 and 8, so the pair tells apart mixtures
      // that look equally deep.
      indent = text[q] == '\t' ? (indent / 8 + 1) * 8 : indent + 1;
      ++alt;
      ++q;
    }
    size_t r = q;
    while (r < n && isBlankChar(text[r])) ++r;
    if (r >= n || text[r] == '\n' || text[r] == '#') {
      while (r < n && text[r] != '\n') ++r;
      lx.p = r < n ? r + 1 : n;
      ++lx.physLine;
      continue;
    }
    LogicalLine line{indent, lx.physLine, {}};
    line.altIndent = alt;
    lx.p = q;
    int depth = 0;
    // Index of the first token not yet checked for brackets, so each token is looked at once.
    // Brackets within strings do not count, as those are not op tokens.
    size_t counted = 0;
    for (;;) {
      if (lx.p >= n) break;
      for (; counted < line.tokens.size(); ++counted) {
        const Token& t = line.tokens[counted];
        if (t.kind != TokKind::op || t.text.size() != 1) continue;
        if (t.text[0] == '(' || t.text[0] == '[' || t.text[0] == '{') ++depth;
        else if (t.text[0] == ')' || t.text[0] == ']' || t.text[0] == '}') --depth;
      }
      const char c = text[lx.p];
      // A newline ends the line even with brackets open; the flag just records that they close
      // further on. Newlines in triple-quoted strings never arrive here, since lexToken consumes
      // them.
      if (c == '\n') {
        // Only the first such line matters: the parse stops there.
        if (depth > 0 && !bracketsChecked) {
          bracketsChecked = true;
          line.continuesInBrackets = bracketsCloseLater(text, lx.p + 1, depth);
        }
        ++lx.p;
        ++lx.physLine;
        break;
      }
      if (isBlankChar(c)) {
        ++lx.p;
        continue;
      }
      if (c == '#') {
        while (lx.p < n && text[lx.p] != '\n') ++lx.p;
        continue;
      }
      // A backslash before the newline joins the next physical line. Its leading blanks are then
      // skipped like any others, so they do not affect indent, and lineNo stays that of the first
      // line.
      if (c == '\\' && lx.p + 1 < n && text[lx.p + 1] == '\n') {
        lx.p += 2;
        ++lx.physLine;
        continue;
      }
      if (c == '\\' && lx.p + 1 >= n) {
        ++lx.p;
        continue;
      }
      lx.lexToken(line.tokens, line.lineNo);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Lexes a text without line structure: newlines count as blanks, and every token and error gets
// the given line number.
std::vector<Token> lexLine(std::string_view text, int line) {
  std::vector<Token> out;
  Lexer lx{text};
  while (lx.p < text.size()) {
    const char c = text[lx.p];
    if (isBlankChar(c) || c == '\n') {
      ++lx.p;
      continue;
    }
    // A # inside a nested string is not caught here, because lexToken reads the whole string at
    // once.
    if (c == '#') throw SyntaxError{syntaxMessage("ekspresi f-string tidak valid", line)};
    lx.lexToken(out, line);
  }
  return out;
}

}  // namespace pyinterp
