/*
 * Splits source text in several languages into tokens and passes them to a sink, one range of text
 * at a time. lexRange() clamps the range and runs a Scanner over it, whose run() loop picks a
 * handler by the mode in the caller's LexState. Code mode recognises words, numbers and
 * punctuation, and switches mode when a comment, string or regular expression opens; the handler
 * for that mode switches back at its end. Since the mode lives in LexState, a construct cut by the
 * end of one range goes on in the next, provided that the ranges are scanned in order with the
 * same state. An interpolation inside a string stacks the string's settings and scans the
 * expression as code without reporting its tokens, so the whole string stays one token.
 */
#include "services/core/source_lexer.h"

#include <array>

namespace {

using L = LexLanguage;

bool isBraceFamily(L lang) {
  return lang == L::c || lang == L::cpp || lang == L::java || lang == L::javascript ||
         lang == L::dart;
}

bool isAsciiAlnum(ushort u) {
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

// The rule is the same for all languages, so "$" starts a word in C or Python too. Digits and
// combining marks are accepted only further on, by isLexIdentChar().
bool isIdentStart(QChar c) {
  const ushort u = c.unicode();
  if (u < 128) return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == '$';
  return c.isLetter();
}

bool isDigit(ushort u) { return u >= '0' && u <= '9'; }

// Operators longest first; anything else is a one-character token.
constexpr std::array<QStringView, 2> kOps4 = {u">>>=", u"...?"};
constexpr std::array<QStringView, 15> kOps3 = {u"<<=", u">>=", u">>>", u"===", u"!==",
                                                   u"**=", u"~/=", u"?\?=", u"...", u"?..",
                                                   u"<=>", u"->*", u"//=", u"&&=", u"||="};
// "//" can stand here because code() has already taken it as a comment in the languages where it
// is one; in Python it is floor division.
constexpr std::array<QStringView, 29> kOps2 = {
    u"::", u"->", u"++", u"--", u"<<", u">>", u"<=", u">=", u"==", u"!=",
    u"&&", u"||", u"+=", u"-=", u"*=", u"/=", u"%=", u"&=", u"|=", u"^=",
    u"=>", u"**", u"??", u"?.", u"..", u":=", u"//", u"~/", u"<>"};

// Compares only inside the range: an operator that would reach past its end does not match.
bool startsWith(QStringView text, int i, int to, QStringView op) {
  const int n = op.size();
  if (i + n > to) return false;
  for (int k = 0; k < n; ++k)
    if (text[i + k] != op[k]) return false;
  return true;
}

bool isOperatorChar(ushort u) {
  switch (u) {
    case '<': case '>': case '=': case '!': case '&': case '|': case '+': case '-': case '*':
    case '/': case '%': case '^': case '~': case '?': case '.': case ':':
      return true;
    default:
      return false;
  }
}

int punctLength(QStringView text, int i, int to) {
  // Every table entry starts with two operator characters, so brackets, commas and lone operators
  // skip the search.
  if (i + 1 >= to || !isOperatorChar(text[i].unicode()) || !isOperatorChar(text[i + 1].unicode()))
    return 1;
  // The longest entries must be tried first, or ">>>=" would be split at ">>". A pair in no table,
  // such as "=-" in "x=-1", yields one character.
  for (QStringView op : kOps4)
    if (startsWith(text, i, to, op)) return 4;
  for (QStringView op : kOps3)
    if (startsWith(text, i, to, op)) return 3;
  for (QStringView op : kOps2)
    if (startsWith(text, i, to, op)) return 2;
  return 1;
}

// Words after which a JavaScript "/" starts a regular expression.
bool isRegexKeyword(QStringView w) {
  static constexpr QStringView kWords[] = {u"return", u"typeof", u"instanceof", u"in",
                                           u"of",     u"new",    u"delete",     u"void",
                                           u"throw",  u"case",   u"do",         u"else",
                                           u"yield",  u"await"};
  for (QStringView k : kWords)
    if (w == k) return true;
  return false;
}

// Whether a "/" at i opens a regular expression that closes on its line.
bool regexCloses(QStringView text, int i) {
  // A "/" inside a [...] class does not close the expression: in /[/]/ only the last one does.
  bool inClass = false;
  for (int j = i + 1; j < text.size(); ++j) {
    const ushort u = text[j].unicode();
    if (u == '\n') return false;
    if (u == '\\') {
      ++j;
      continue;
    }
    if (inClass) {
      if (u == ']') inClass = false;
    } else if (u == '[') {
      inClass = true;
    } else if (u == '/') {
      // Requires at least one character between the slashes.
      return j > i + 1;
    }
  }
  return false;
}

// Made for a single run over one range. It works directly on the caller's state, so whatever mode
// is active at the end is what the next range starts from.
class Scanner {
 public:
  Scanner(L lang, QStringView text, int from, int to, LexState& st, LexSink* sink)
      : lang_(lang), text_(text), to_(to), st_(st), sink_(sink), i_(from) {
    // The range opens inside a construct begun earlier, so its first piece starts at the range
    // start and is marked as a continuation.
    if (!st_.inCode()) {
      pieceStart_ = from;
      pieceContinued_ = true;
    }
  }

  void run() {
    while (i_ < to_) {
      switch (st_.mode) {
        case LexState::code: code(); break;
        case LexState::lineComment: lineComment(); break;
        case LexState::blockComment: blockComment(); break;
        case LexState::pascalBrace: pascalComment(u"}"); break;
        case LexState::pascalParen: pascalComment(u"*)"); break;
        case LexState::string: string(); break;
        case LexState::regex: regex(); break;
      }
    }
    // Reports the part of an unfinished construct that lies in this range, marked as going on. The
    // comparison avoids an empty piece.
    if (!st_.inCode() && pieceStart_ < to_) emitPiece(pieceKind(), to_, true);
  }

 private:
  QChar at(int k) const { return k < to_ ? text_[k] : QChar(); }
  // Gives 0 beyond the range, so look-ahead tests need no bounds check and simply fail there.
  ushort u(int k) const { return k < to_ ? text_[k].unicode() : 0; }
  // A non-empty stack means that the scanner is inside an interpolation, where everything belongs
  // to the enclosing string.
  bool suppressed() const { return !st_.outer.isEmpty(); }

  // With a null sink the scan still advances the state, so a caller can use it just to find the
  // state at a position.
  void put(TokenKind kind, int start, int end) {
    if (sink_ && !suppressed()) sink_->token(LexToken{kind, start, end});
  }
  TokenKind pieceKind() const {
    // The stack is tested first: a comment within an interpolation that is cut by the range end is
    // still reported as a piece of the string.
    if (!st_.outer.isEmpty() || st_.mode == LexState::string) return TokenKind::string;
    if (st_.mode == LexState::regex) return TokenKind::regex;
    return TokenKind::comment;
  }
  // Ends (or cuts, when `continues`) the multi-part token that began at pieceStart_.
  void emitPiece(TokenKind kind, int end, bool continues) {
    if (sink_) sink_->token(LexToken{kind, pieceStart_, end, pieceContinued_, continues});
    pieceContinued_ = false;
  }
  // A comment, string or regex begins at `start` (its piece, unless it is nested
  // in an interpolation and so part of the enclosing string).
  void beginPiece(int start) {
    if (!suppressed()) {
      pieceStart_ = start;
      pieceContinued_ = false;
    }
  }
  // A comment, string or regex ended at `end`; back to code.
  void endPiece(int end) {
    // Must come before the resets, because pieceKind() reads the mode. Inside an interpolation
    // nothing is reported, and the mode returns to the code of that expression.
    if (!suppressed()) emitPiece(pieceKind(), end, false);
    st_.mode = LexState::code;
    st_.quote = 0;
    st_.flags = 0;
    st_.rawDelim.clear();
    st_.commentDepth = 0;
    st_.regexClass = false;
    // After a string or regular expression a "/" divides. The comment handlers set this back to
    // false after calling here.
    st_.prevOperand = true;
  }

  // tokenStart lies before quotePos when the string has a prefix, so that the prefix becomes part
  // of the token.
  void startString(int tokenStart, int quotePos, quint8 flags) {
    beginPiece(tokenStart);
    const ushort q = text_[quotePos].unicode();
    st_.mode = LexState::string;
    st_.quote = static_cast<quint8>(q);
    st_.flags = flags;
    int next = quotePos + 1;
    const bool tripleAllowed = lang_ == L::python || lang_ == L::dart ||
                               (lang_ == L::java && q == '"');
    // Needs three equal quotes. In an empty Python string "" the third character differs, so the
    // scan goes on after the first quote and the second one closes it.
    if (tripleAllowed && u(quotePos + 1) == q && u(quotePos + 2) == q) {
      st_.flags |= LexState::triple | LexState::multiline;
      next = quotePos + 3;
    }
    if (lang_ == L::javascript && q == '`') st_.flags |= LexState::multiline | LexState::interpolates;
    if (lang_ == L::dart && !(st_.flags & LexState::raw)) st_.flags |= LexState::interpolates;
    i_ = next;
  }

  // Prefix letters directly before a quote: C/C++ encodings and raw strings,
  // Python's r/b/u/f, Dart's r. Returns true when a string was started.
  bool prefixedString(int s, int e) {
    // s and e enclose the word just read, and e must be a quote. A false result leaves the state
    // untouched, so the caller can still report the word as an identifier.
    if (e >= to_) return false;
    const ushort q = text_[e].unicode();
    if (q != '"' && q != '\'') return false;
    const QStringView w = text_.mid(s, e - s);
    if (lang_ == L::c || lang_ == L::cpp) {
      if (q == '"' && (w == u"R" || w == u"u8R" || w == u"uR" || w == u"UR" || w == u"LR")) {
        // Delimiter up to "(": at most 16 characters, none of them special.
        int j = e + 1;
        while (j < to_ && j - e - 1 <= 16) {
          const ushort d = text_[j].unicode();
          if (d == '(') break;
          if (d == ')' || d == '\\' || d == '"' || d == ' ' || d == '\t' || d == '\n') return false;
          ++j;
        }
        // Without an opening parenthesis this is no raw string: the word is reported by itself and
        // the quote then opens an ordinary string.
        if (j >= to_ || text_[j].unicode() != '(') return false;
        beginPiece(s);
        st_.mode = LexState::string;
        st_.quote = '"';
        st_.flags = LexState::cxxRaw | LexState::raw | LexState::multiline;
        // Kept in the state because the end may lie in a later range. For R"ab(x)ab" it is "ab",
        // and only )ab" closes the string.
        st_.rawDelim = text_.mid(e + 1, j - e - 1).toString();
        i_ = j + 1;
        return true;
      }
      if (w == u"u8" || w == u"u" || w == u"U" || w == u"L") {
        startString(s, e, 0);
        return true;
      }
      return false;
    }
    if (lang_ == L::python) {
      if (w.size() > 2) return false;
      // A raw string still ends only at an unescaped quote, so r changes nothing here.
      for (QChar ch : w) {
        const ushort c = ch.toLower().unicode();
        if (c != 'r' && c != 'b' && c != 'u' && c != 'f') return false;
      }
      // An f prefix sets no interpolation flag, so the braces of an f-string are plain string
      // text.
      startString(s, e, 0);
      return true;
    }
    if (lang_ == L::dart && w == u"r") {
      startString(s, e, LexState::raw);
      return true;
    }
    return false;
  }

  void code() {
    const QChar c = text_[i_];
    const ushort ch = c.unicode();
    if (ch == '\n' && !st_.outer.isEmpty()) {
      // An interpolation inside a one-line string: the line end ends the string.
      for (const LexState::Frame& f : st_.outer) {
        // A single one-line string among the enclosing ones is enough to end them all. The stack
        // is dropped and the outermost string is reported up to, but not including, the line end.
        if (!(f.flags & LexState::multiline)) {
          st_.outer.clear();
          st_.interpBraces = 0;
          emitPiece(TokenKind::string, i_, false);
          st_.prevOperand = true;
          break;
        }
      }
      ++i_;
      return;
    }
    if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v' ||
        (ch >= 128 && c.isSpace())) {
      ++i_;
      return;
    }
    const ushort n = u(i_ + 1);
    if (isBraceFamily(lang_) || lang_ == L::pascal) {
      if (ch == '/' && n == '/') {
        beginPiece(i_);
        st_.mode = LexState::lineComment;
        i_ += 2;
        return;
      }
    }
    if (isBraceFamily(lang_) && ch == '/' && n == '*') {
      beginPiece(i_);
      st_.mode = LexState::blockComment;
      st_.commentDepth = 1;
      i_ += 2;
      return;
    }
    if (lang_ == L::python && ch == '#') {
      beginPiece(i_);
      st_.mode = LexState::lineComment;
      ++i_;
      return;
    }
    if (lang_ == L::pascal) {
      if (ch == '{') {
        beginPiece(i_);
        st_.mode = LexState::pascalBrace;
        ++i_;
        return;
      }
      if (ch == '(' && n == '*') {
        beginPiece(i_);
        st_.mode = LexState::pascalParen;
        i_ += 2;
        return;
      }
    }
    // A "/" is ambiguous in JavaScript. In "a / b" the preceding word is an operand, so it
    // divides; in "x = /ab/" the "=" is not, so a regular expression may start if it also closes
    // on the line. Comments have been ruled out above.
    if (lang_ == L::javascript && ch == '/' && !st_.prevOperand && regexCloses(text_, i_)) {
      beginPiece(i_);
      st_.mode = LexState::regex;
      st_.regexClass = false;
      ++i_;
      return;
    }
    if (lang_ != L::plain) {
      const bool quote = ch == '"' || ch == '\'' || (ch == '`' && lang_ == L::javascript);
      // A double quote does not open a string in Pascal and is reported as punctuation.
      if (quote && !(lang_ == L::pascal && ch == '"')) {
        startString(i_, i_, 0);
        return;
      }
    }
    if (lang_ == L::plain) {
      // Words are runs of anything but white space.
      int j = i_;
      while (j < to_ && !text_[j].isSpace()) ++j;
      put(TokenKind::identifier, i_, j);
      i_ = j;
      return;
    }
    if (isIdentStart(c)) {
      int j = i_ + 1;
      while (j < to_ && isLexIdentChar(text_[j])) ++j;
      // Has to be tried before the word is reported, or the prefix of L"x" would become an
      // identifier of its own.
      if (prefixedString(i_, j)) return;
      put(TokenKind::identifier, i_, j);
      st_.prevOperand = lang_ != L::javascript || !isRegexKeyword(text_.mid(i_, j - i_));
      i_ = j;
      return;
    }
    if (isDigit(ch) || (ch == '.' && isDigit(n))) {
      number();
      return;
    }
    // Punctuation; braces of an interpolation are counted, not reported.
    if (!st_.outer.isEmpty() && (ch == '{' || ch == '}')) {
      // Braces within the expression are balanced first: in ${ {a} } the inner pair raises the
      // count to 1 and lowers it to 0, and the next closing brace ends the interpolation.
      if (ch == '{') {
        ++st_.interpBraces;
      } else if (st_.interpBraces > 0) {
        --st_.interpBraces;
      } else {
        // Returns to the enclosing string with its quote, flags and brace count. Its token was
        // never closed, so pieceStart_ still marks where it began.
        const LexState::Frame f = st_.outer.takeLast();
        st_.mode = LexState::string;
        st_.quote = f.quote;
        st_.flags = f.flags;
        st_.interpBraces = f.braces;
      }
      ++i_;
      return;
    }
    const int len = punctLength(text_, i_, to_);
    put(TokenKind::punct, i_, i_ + len);
    // A closing parenthesis or bracket ends an operand, so a following "/" divides; after other
    // punctuation it may open a regular expression.
    st_.prevOperand = ch == ')' || ch == ']';
    i_ += len;
  }

  // Takes a generous view of what a number is: letters, digits and underscores are all accepted,
  // which covers hex digits, exponents and suffixes such as 0xFFul without checking them.
  void number() {
    const int s = i_;
    int j = i_;
    const bool hex = text_[j].unicode() == '0' && (u(j + 1) == 'x' || u(j + 1) == 'X');
    bool sawDot = false;
    if (text_[j].unicode() == '.') {
      sawDot = true;
      ++j;
    }
    while (j < to_) {
      const ushort d = text_[j].unicode();
      if (isAsciiAlnum(d) || d == '_') {
        ++j;
        continue;
      }
      // Takes one decimal point at most, and none that is followed by another: "1..10" becomes 1,
      // the range operator and 10.
      if (d == '.' && !sawDot && !hex && u(j + 1) != '.') {
        sawDot = true;
        ++j;
        continue;
      }
      // A sign belongs to the number only after an exponent letter and before a digit, as in 1e-5.
      // In hex, e is a digit and p marks the exponent, so 0x1e-5 is a subtraction while 0x1p-3 is
      // one number.
      if ((d == '+' || d == '-') && j > s) {
        const ushort p = text_[j - 1].unicode();
        const bool exponent = hex ? (p == 'p' || p == 'P') : (p == 'e' || p == 'E');
        if (exponent && isDigit(u(j + 1))) {
          ++j;
          continue;
        }
      }
      if (d == '\'' && (lang_ == L::c || lang_ == L::cpp) && j + 1 < to_ &&
          isAsciiAlnum(text_[j + 1].unicode()) && isAsciiAlnum(text_[j - 1].unicode())) {
        j += 2;  // digit separator
        continue;
      }
      break;
    }
    put(TokenKind::number, s, j);
    st_.prevOperand = true;
    i_ = j;
  }

  void lineComment() {
    while (i_ < to_) {
      if (text_[i_].unicode() == '\n') {
        // A C line comment ending in a backslash runs on to the next line.
        int k = i_ - 1;
        // Looks past the carriage return of a CRLF line end to find the backslash.
        if (k >= 0 && text_[k].unicode() == '\r') --k;
        if ((lang_ == L::c || lang_ == L::cpp) && k >= 0 && text_[k].unicode() == '\\') {
          ++i_;
          continue;
        }
        // The line end is not part of the comment; code() reads it next.
        endPiece(i_);
        st_.prevOperand = false;
        return;
      }
      ++i_;
    }
  }

  void blockComment() {
    while (i_ < to_) {
      const ushort ch = text_[i_].unicode();
      if (ch == '*' && u(i_ + 1) == '/') {
        i_ += 2;
        if (--st_.commentDepth == 0) {
          endPiece(i_);
          // Undoes the operand mark set by endPiece(), so a "/" after a comment may open a regular
          // expression.
          st_.prevOperand = false;
          return;
        }
        continue;
      }
      if (lang_ == L::dart && ch == '/' && u(i_ + 1) == '*') {
        ++st_.commentDepth;
        i_ += 2;
        continue;
      }
      ++i_;
    }
  }

  // close is the mark that matches the opening one, so a comment begun with "{" runs past any "*)"
  // and the other way round.
  void pascalComment(QStringView close) {
    while (i_ < to_) {
      if (startsWith(text_, i_, to_, close)) {
        i_ += close.size();
        endPiece(i_);
        st_.prevOperand = false;
        return;
      }
      ++i_;
    }
  }

  void string() {
    // Local copies are enough, because each branch that changes the quote or flags returns at
    // once.
    const ushort q = st_.quote;
    const quint8 flags = st_.flags;
    while (i_ < to_) {
      const ushort ch = text_[i_].unicode();
      if (flags & LexState::cxxRaw) {
        if (ch == ')') {
          const int dl = st_.rawDelim.size();
          if (i_ + 1 + dl < to_ && text_.mid(i_ + 1, dl) == st_.rawDelim &&
              text_[i_ + 1 + dl].unicode() == '"') {
            // Steps over the parenthesis, the delimiter and the quote: for )ab" that is 2 + 2
            // characters.
            i_ += dl + 2;
            endPiece(i_);
            return;
          }
        }
        ++i_;
        continue;
      }
      // Skipping two characters keeps an escaped quote from closing the string. As this comes
      // before the line-end test, a backslash at the end of a line carries the string on to the
      // next line.
      if (ch == '\\' && !(flags & LexState::raw) && lang_ != L::pascal) {
        i_ += 2;
        continue;
      }
      // Only the braced form switches to code; a Dart $name remains ordinary string text.
      if ((flags & LexState::interpolates) && ch == '$' && u(i_ + 1) == '{') {
        // Saves what is needed to resume the string, including the brace count of an enclosing
        // interpolation. The count then starts at 0 for this expression, which may itself contain
        // interpolated strings.
        st_.outer.append(LexState::Frame{st_.quote, st_.flags, st_.interpBraces});
        st_.mode = LexState::code;
        st_.quote = 0;
        st_.flags = 0;
        st_.interpBraces = 0;
        st_.prevOperand = false;
        i_ += 2;
        return;
      }
      if (ch == q) {
        // One or two quotes inside a triple-quoted string are text.
        if (flags & LexState::triple) {
          if (u(i_ + 1) == q && u(i_ + 2) == q) {
            i_ += 3;
            endPiece(i_);
            return;
          }
          ++i_;
          continue;
        }
        // Pascal writes a quote inside a string by doubling it, so 'it''s' is one token.
        if (lang_ == L::pascal && u(i_ + 1) == '\'') {
          i_ += 2;
          continue;
        }
        ++i_;
        endPiece(i_);
        return;
      }
      if (ch == '\n' && !(flags & LexState::multiline)) {
        // An unclosed one-line string ends with its line.
        endPiece(i_);
        return;
      }
      ++i_;
    }
  }

  void regex() {
    while (i_ < to_) {
      const ushort ch = text_[i_].unicode();
      // A regular expression cannot cross a line, so it ends before the line end even when
      // unclosed.
      if (ch == '\n') {
        endPiece(i_);
        return;
      }
      if (ch == '\\') {
        i_ += 2;
        continue;
      }
      if (st_.regexClass) {
        if (ch == ']') st_.regexClass = false;
      } else if (ch == '[') {
        st_.regexClass = true;
      } else if (ch == '/') {
        // The token ends with the slash; flags such as the gi in /ab/gi are read by code() as an
        // identifier.
        ++i_;
        endPiece(i_);
        return;
      }
      ++i_;
    }
  }

  L lang_;
  QStringView text_;
  int to_;
  LexState& st_;
  LexSink* sink_;
  int i_;
  // Start of the open comment, string or regular expression in this range; it has no meaning while
  // no such construct is open.
  int pieceStart_ = 0;
  bool pieceContinued_ = false;
};

}  // namespace

bool isLexIdentChar(QChar c) {
  const ushort u = c.unicode();
  if (u < 128) return isAsciiAlnum(u) || u == '_' || u == '$';
  return c.isLetterOrNumber() || c.isMark();
}

LexLanguage lexLanguageForKey(const QString& key) {
  if (key == u"c") return L::c;
  if (key == u"cpp") return L::cpp;
  if (key == u"java") return L::java;
  if (key == u"javascript" || key == u"js") return L::javascript;
  if (key == u"dart") return L::dart;
  if (key == u"python") return L::python;
  if (key == u"pascal") return L::pascal;
  // An unknown key is treated as C, whereas an unknown file extension gives plain text, which is
  // split at white space only.
  return L::c;
}

LexLanguage lexLanguageForExtension(const QString& ext) {
  if (ext == u"c" || ext == u"h") return L::c;
  if (ext == u"cpp" || ext == u"cc" || ext == u"cxx" || ext == u"hpp" || ext == u"hxx") return L::cpp;
  if (ext == u"java") return L::java;
  if (ext == u"js") return L::javascript;
  if (ext == u"dart") return L::dart;
  if (ext == u"py") return L::python;
  if (ext == u"pas" || ext == u"pp") return L::pascal;
  return L::plain;
}

void lexRange(LexLanguage lang, QStringView text, int from, int to, LexState& state, LexSink* sink) {
  to = std::min<int>(to, text.size());
  if (from >= to) return;
  Scanner(lang, text, from, to, state, sink).run();
}
