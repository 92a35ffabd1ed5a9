/*
 * Turns C and C++ text into a flat list of tokens in one forward pass, dropping blanks and
 * comments, and offers word tests for telling keywords, types and directives apart by spelling.
 * Each turn of the main loop looks at the character under the cursor, takes one whole piece and
 * moves on, so the order of its branches decides what wins where two could match. Broken input is
 * not rejected: an unclosed literal or comment simply ends early or runs to the end of the text.
 * The word tests are separate from the scan, which does not consult them; their sets are built on
 * first use and only read afterwards.
 */
#include "services/intel/c_tokens.h"

#include <cstring>

#include "services/intel/token_helpers.h"
#include "services/intel/word_set.h"

namespace {

// The test is loose: it accepts hexadecimal digits and the dot in any number, which also keeps the
// suffix of "1.5f" inside the token.
bool isNumberChar(QChar c) {
  const char16_t u = c.unicode();
  return isAsciiDigit(c) || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F') || u == u'x' || u == u'X' || u == u'o' ||
         u == u'O' || u == u'.';
  // b and B are among a-f and A-F.
}

// Longer operators come out in pieces, "<<=" as "<<" and "=". ">>" is not in the set, so
// "vector<vector<int>>" ends in two separate ">" tokens, one for each template level.
const WordSet& twoCharOperators() {
  static const WordSet set{u"->", u"++", u"--", u"==", u"!=", u"<=", u">=", u"&&", u"||", u"+=",
                           u"-=", u"*=", u"/=", u"%=", u"<<", u"&=", u"|=", u"^=", u"::", u".*"};
  return set;
}

// The end of a raw string literal starting at p (R"tag(...)tag", also with
// an L, u, U or u8 prefix), or p when none starts there.
qsizetype rawStringEnd(const QString& source, qsizetype p) {
  // After a word character the prefix letters are the tail of something longer, not the start of a
  // literal.
  if (p > 0 && isAsciiWordChar(source[p - 1])) return p;
  qsizetype q = p;
  for (const char* prefix : {"u8R\"", "LR\"", "uR\"", "UR\"", "R\""}) {
    if (QStringView(source).mid(p).startsWith(QLatin1String(prefix))) {
      q = p + qsizetype(std::strlen(prefix));
      break;
    }
  }
  if (q == p) return p;
  const qsizetype open = source.indexOf(QLatin1Char('('), q);
  // The language allows at most 16 characters between the quote and the parenthesis. Beyond that
  // the text is treated as no raw string, and the caller scans it by its other branches.
  if (open < 0 || open - q > 16) return p;
  // Only the same tag closes the literal, so quotes and parentheses inside are plain text. For
  // R"x(a)x" q is 2 and open is 3, the closer is )x" found at 5, and the end is 8.
  const QString close = QLatin1Char(')') + source.mid(q, open - q) + QLatin1Char('"');
  const qsizetype at = source.indexOf(close, open + 1);
  // An unclosed raw string takes the rest of the source.
  return at < 0 ? source.size() : at + close.size();
}

}  // namespace

QList<CTok> cTokenize(const QString& source) {
  QList<CTok> tokens;
  tokens.reserve(source.size() / 3);
  const qsizetype n = source.size();
  // Zero-based: the number of line breaks before the cursor. Any branch that steps over a line
  // break must count it here, or all later tokens get wrong lines.
  int line = 0;
  qsizetype p = 0;
  // The line is passed in because a literal can span several lines; by the time it is pushed, the
  // running count may already be past the line it started on.
  auto push = [&](qsizetype start, qsizetype end, bool ident, int atLine) {
    tokens.append(CTok{source.mid(start, end - start), static_cast<int>(start), atLine, ident});
  };
  while (p < n) {
    const QChar c = source[p];
    if (c == QLatin1Char('\n')) {
      ++line;
      ++p;
      continue;
    }
    if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')) {
      ++p;
      continue;
    }
    // At the last character this is a null character, so the two-character comparisons below fail
    // without reading past the end.
    const QChar next = p + 1 < n ? source[p + 1] : QChar();
    if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
      // A backslash at the end of the line carries the comment on to the next.
      while (p < n) {
        while (p < n && source[p] != QLatin1Char('\n')) ++p;
        // With "\r\n" breaks the backslash stands before the "\r", so that is stepped over before
        // looking. A break that does not continue the comment is left for the main loop to count.
        qsizetype end = p;
        if (end > 0 && source[end - 1] == QLatin1Char('\r')) --end;
        if (p >= n || end == 0 || source[end - 1] != QLatin1Char('\\')) break;
        ++line;
        ++p;
      }
      continue;
    }
    // Must come before the identifier and quote branches: they would take the prefix as a name and
    // end the literal at its first inner quote or line break.
    if (const qsizetype end = rawStringEnd(source, p); end > p) {
      const int startLine = line;
      for (qsizetype k = p; k < end; ++k)
        if (source[k] == QLatin1Char('\n')) ++line;
      push(p, end, false, startLine);
      p = end;
      continue;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
      p += 2;
      while (p < n && !(source[p] == QLatin1Char('*') && p + 1 < n && source[p + 1] == QLatin1Char('/'))) {
        if (source[p] == QLatin1Char('\n')) ++line;
        ++p;
      }
      // The clamp covers an unclosed comment, where the cursor is already at the end.
      p = std::min(p + 2, n);
      continue;
    }
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const qsizetype start = p;
      const int startLine = line;
      ++p;
      while (p < n) {
        const QChar d = source[p];
        if (d == QLatin1Char('\\')) {
          // Every line break counts, also one escaped inside a literal, so
          // token lines stay the number of breaks before them.
          if (p + 1 < n && source[p + 1] == QLatin1Char('\n')) ++line;
          // The escaped character is skipped unseen, so \" does not close the literal. A backslash
          // as the last character of the source puts the cursor one past the end, which the clamp
          // after the loop corrects.
          p += 2;
          continue;
        }
        // An unclosed literal stops before the line break, so a stray quote spoils only the rest
        // of its line.
        if (d == QLatin1Char('\n')) break;
        ++p;
        if (d == c) break;
      }
      p = std::min(p, n);
      push(start, p, false, startLine);
      continue;
    }
    if (c == QLatin1Char('#')) {
      const qsizetype start = p;
      qsizetype q = p + 1;
      while (q < n && (source[q] == QLatin1Char(' ') || source[q] == QLatin1Char('\t'))) ++q;
      const qsizetype wordStart = q;
      while (q < n && (isAsciiLetter(source[q]) || source[q] == QLatin1Char('_'))) ++q;
      // A "#" with no word after it, such as the first of "##", is a token of its own.
      if (q == wordStart) {
        push(start, start + 1, false, line);
        p = start + 1;
        continue;
      }
      const QChar first = source[wordStart];
      // Blanks after the "#" are dropped here, so "#  define" yields "#define". The text can then
      // be shorter than its stretch of source, and offset plus text length need not be the token's
      // end.
      QString text = (first == QLatin1Char('i') || first == QLatin1Char('d'))
                         ? QLatin1Char('#') + source.mid(wordStart, q - wordStart)
                         : source.mid(start, q - start);
      tokens.append(CTok{std::move(text), static_cast<int>(start), line, false});
      p = q;
      continue;
    }
    // The only branch that marks a token as an identifier. Keywords get the mark too, so a caller
    // that wants real names has to filter them with the word tests below.
    if (isAsciiLetter(c) || c == QLatin1Char('_')) {
      const qsizetype start = p;
      while (p < n && isAsciiWordChar(source[p])) ++p;
      push(start, p, true, line);
      continue;
    }
    if (isAsciiDigit(c)) {
      const qsizetype start = p;
      const bool hex = c == QLatin1Char('0') && (next == QLatin1Char('x') || next == QLatin1Char('X'));
      while (p < n) {
        if (isNumberChar(source[p]) || (hex && (source[p] == QLatin1Char('p') || source[p] == QLatin1Char('P')))) {
          ++p;
          continue;
        }
        // An exponent keeps its sign: "1e+5", "2.5E-3" and the hexadecimal
        // "0x1p-3" are one number each.
        const QChar prev = source[p - 1];
        // In a hexadecimal number "e" is a digit, not an exponent: "0xE+1" gives "0xE", "+" and
        // "1", while "1e+5" stays whole.
        const bool exponent = hex ? prev == QLatin1Char('p') || prev == QLatin1Char('P')
                                  : prev == QLatin1Char('e') || prev == QLatin1Char('E');
        if (exponent && (source[p] == QLatin1Char('+') || source[p] == QLatin1Char('-')) && p + 1 < n &&
            isAsciiDigit(source[p + 1])) {
          p += 2;
          continue;
        }
        break;
      }
      push(start, p, false, line);
      continue;
    }
    if (p + 1 < n && twoCharOperators().contains(QStringView(source).mid(p, 2))) {
      push(p, p + 2, false, line);
      p += 2;
      continue;
    }
    // Whatever no branch above took, including non-ASCII letters, becomes a token of one UTF-16
    // unit, so the loop always moves forward.
    push(p, p + 1, false, line);
    ++p;
  }
  return tokens;
}

namespace cwords {

bool isKeyword(QStringView w) {
  static const WordSet set{
      u"auto",     u"break",    u"case",      u"catch",     u"char",     u"class",    u"const",    u"continue",
      u"default",  u"delete",   u"do",        u"double",    u"else",     u"enum",     u"extern",   u"float",
      u"for",      u"friend",   u"goto",      u"if",        u"inline",   u"int",      u"long",     u"namespace",
      u"new",      u"operator", u"private",   u"protected", u"public",   u"register", u"return",   u"short",
      u"signed",   u"sizeof",   u"static",    u"struct",    u"switch",   u"template", u"this",     u"throw",
      u"try",      u"typedef",  u"union",     u"unsigned",  u"using",    u"virtual",  u"void",     u"volatile",
      u"while",    u"true",     u"false",     u"NULL",      u"nullptr"};
  return set.contains(w);
}

// Overlaps with isKeyword: "int" is in both, but "bool" and "size_t" are only here, so neither
// test can stand in for the other.
bool isBasicType(QStringView w) {
  static const WordSet set{u"char", u"double", u"float", u"int",  u"long",  u"short",
                           u"signed", u"unsigned", u"void", u"bool", u"size_t"};
  return set.contains(w);
}

bool isQualifier(QStringView w) {
  static const WordSet set{u"const", u"volatile", u"static", u"extern", u"register", u"inline"};
  return set.contains(w);
}

// Expects the "#" joined to the word, as one token from cTokenize; a bare "define" does not match.
bool isDirective(QStringView w) {
  static const WordSet set{u"#include", u"#define", u"#ifndef", u"#ifdef", u"#endif",
                           u"#pragma",  u"#undef",  u"#if",     u"#else",  u"#elif"};
  return set.contains(w);
}

// Names are listed without "std::" because the tokenizer splits "std::vector" into three tokens.
// Only the spelling is tested, so a variable called "list" matches as well.
bool isLibraryType(QStringView w) {
  static const WordSet set{
      u"auto",          u"string",        u"wstring",       u"vector",        u"list",          u"map",
      u"set",           u"multimap",      u"multiset",      u"unordered_map", u"unordered_set", u"pair",
      u"tuple",         u"queue",         u"priority_queue", u"stack",        u"deque",         u"array",
      u"bitset",        u"FILE",          u"ifstream",      u"ofstream",      u"fstream",       u"stringstream",
      u"istringstream", u"ostringstream", u"istream",       u"ostream",       u"iterator",      u"int8_t",
      u"int16_t",       u"int32_t",       u"int64_t",       u"uint8_t",       u"uint16_t",      u"uint32_t",
      u"uint64_t",      u"ptrdiff_t",     u"wchar_t",       u"char16_t",      u"char32_t",      u"time_t",
      u"clock_t",       u"streamsize",    u"_Bool",         u"ssize_t",       u"intptr_t",      u"uintptr_t"};
  return set.contains(w);
}

// Shares no word with isKeyword, so a check for every reserved word has to ask both.
bool isExtraKeyword(QStringView w) {
  static const WordSet set{
      u"typename",      u"constexpr",     u"consteval",   u"constinit",   u"decltype",     u"explicit",
      u"export",        u"mutable",       u"noexcept",    u"override",    u"final",        u"static_assert",
      u"static_cast",   u"dynamic_cast",  u"const_cast",  u"reinterpret_cast", u"thread_local", u"alignas",
      u"alignof",       u"and",           u"or",          u"not",         u"xor",          u"bitand",
      u"bitor",         u"compl",         u"and_eq",      u"or_eq",       u"xor_eq",       u"not_eq",
      u"restrict",      u"_Bool"};
  return set.contains(w);
}

}  // namespace cwords
