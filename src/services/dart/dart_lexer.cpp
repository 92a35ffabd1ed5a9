// The Dart lexer: one pass over the UTF-16 text. String literals switch the
// scanner into string mode; `${` returns to code mode until its `}`, with the
// literal's quote kind kept on a stack so the string resumes correctly.

#include "services/dart/dart_lexer.h"

#include "services/dart/dart_arena.h"

#include <array>
#include <vector>

namespace dart {

namespace {

// Pairs a spelling with its token kind. `word` is NUL-terminated ASCII, and the matching in
// keywordKind relies on that terminator to find the end of an entry.
struct KeywordEntry {
  const char* word;
  Tok kind;
};

// Read in both directions: keywordKind goes from spelling to kind, tokSpelling from kind to
// spelling. A new entry has to fit the early exits of keywordKind: 2 to 10 characters, starting
// with a lower-case letter or `F`. Another capital would also give a wrong slot in its
// first-letter table. The order of entries doesn't matter to the lookup, since the spellings are
// distinct. Reserved and contextual words sit side by side, so a contextual word such as `show`
// gets its keyword kind wherever it appears in code.
constexpr std::array kKeywords{
    KeywordEntry{"assert", Tok::KwAssert},       KeywordEntry{"break", Tok::KwBreak},
    KeywordEntry{"case", Tok::KwCase},           KeywordEntry{"catch", Tok::KwCatch},
    KeywordEntry{"class", Tok::KwClass},         KeywordEntry{"const", Tok::KwConst},
    KeywordEntry{"continue", Tok::KwContinue},   KeywordEntry{"default", Tok::KwDefault},
    KeywordEntry{"do", Tok::KwDo},               KeywordEntry{"else", Tok::KwElse},
    KeywordEntry{"enum", Tok::KwEnum},           KeywordEntry{"extends", Tok::KwExtends},
    KeywordEntry{"false", Tok::KwFalse},         KeywordEntry{"final", Tok::KwFinal},
    KeywordEntry{"finally", Tok::KwFinally},     KeywordEntry{"for", Tok::KwFor},
    KeywordEntry{"if", Tok::KwIf},               KeywordEntry{"in", Tok::KwIn},
    KeywordEntry{"is", Tok::KwIs},               KeywordEntry{"new", Tok::KwNew},
    KeywordEntry{"null", Tok::KwNull},           KeywordEntry{"rethrow", Tok::KwRethrow},
    KeywordEntry{"return", Tok::KwReturn},       KeywordEntry{"super", Tok::KwSuper},
    KeywordEntry{"switch", Tok::KwSwitch},       KeywordEntry{"this", Tok::KwThis},
    KeywordEntry{"throw", Tok::KwThrow},         KeywordEntry{"true", Tok::KwTrue},
    KeywordEntry{"try", Tok::KwTry},             KeywordEntry{"var", Tok::KwVar},
    KeywordEntry{"void", Tok::KwVoid},           KeywordEntry{"while", Tok::KwWhile},
    KeywordEntry{"with", Tok::KwWith},           KeywordEntry{"abstract", Tok::KwAbstract},
    KeywordEntry{"as", Tok::KwAs},               KeywordEntry{"covariant", Tok::KwCovariant},
    KeywordEntry{"deferred", Tok::KwDeferred},   KeywordEntry{"dynamic", Tok::KwDynamic},
    KeywordEntry{"export", Tok::KwExport},       KeywordEntry{"extension", Tok::KwExtension},
    KeywordEntry{"external", Tok::KwExternal},   KeywordEntry{"factory", Tok::KwFactory},
    KeywordEntry{"Function", Tok::KwFunction},   KeywordEntry{"get", Tok::KwGet},
    KeywordEntry{"implements", Tok::KwImplements}, KeywordEntry{"import", Tok::KwImport},
    KeywordEntry{"interface", Tok::KwInterface}, KeywordEntry{"late", Tok::KwLate},
    KeywordEntry{"library", Tok::KwLibrary},     KeywordEntry{"mixin", Tok::KwMixin},
    KeywordEntry{"operator", Tok::KwOperator},   KeywordEntry{"part", Tok::KwPart},
    KeywordEntry{"required", Tok::KwRequired},   KeywordEntry{"set", Tok::KwSet},
    KeywordEntry{"static", Tok::KwStatic},       KeywordEntry{"typedef", Tok::KwTypedef},
    KeywordEntry{"async", Tok::KwAsync},         KeywordEntry{"await", Tok::KwAwait},
    KeywordEntry{"base", Tok::KwBase},           KeywordEntry{"hide", Tok::KwHide},
    KeywordEntry{"of", Tok::KwOf},               KeywordEntry{"on", Tok::KwOn},
    KeywordEntry{"sealed", Tok::KwSealed},       KeywordEntry{"show", Tok::KwShow},
    KeywordEntry{"sync", Tok::KwSync},           KeywordEntry{"when", Tok::KwWhen},
    KeywordEntry{"yield", Tok::KwYield},
};

// `$` is an ordinary identifier character in Dart code, so `_$Foo` is one token. Only ASCII
// letters count; é ends an identifier and is then reported by illegal().
bool isIdentStart(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }
bool isIdentPart(char16_t c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }
// Identifiers of `$name` interpolation stop at `$`.
bool isInterpIdentStart(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
// Without `$` here, `'$a$b'` would read `a$b` as one name; with it, the scan stops after `a` and
// the second `$` starts its own interpolation.
bool isInterpIdentPart(char16_t c) { return isInterpIdentStart(c) || (c >= '0' && c <= '9'); }
bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char16_t c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The quote kind of a literal, kept while its interpolations are scanned.
struct StringMode {
  // Holds only the flags that describe the whole literal. kStrFirst and kStrLast belong to single
  // pieces and are added in stringBody, so they never carry over to a resumed piece.
  std::uint8_t flags = 0;  // kStrTriple | kStrRaw | kStrDouble
  std::int32_t start = 0;  // offset of the literal's first character
};

// Holds the cursor and the two stacks that tie brackets and interpolations together. Each `${`
// pushes one entry on both `brackets_` and `modes_`, and the matching `}` pops both, so the number
// of InterpStart entries in `brackets_` equals the size of `modes_`. Any new path that drops
// brackets has to keep this balance. An instance is meant for a single run().
class Lexer {
 public:
  // The text isn't copied, so it must outlive the lexer. The cast works because QChar is one
  // UTF-16 unit, and all offsets count such units, not characters or bytes.
  Lexer(QStringView src, LexOutput& out) : s_(reinterpret_cast<const char16_t*>(src.data())), n_(int(src.size())), out_(out) {}

  void run() {
    // A vector that already has capacity is kept and reused; only one without storage is replaced.
    // Nothing in the run clears the output, so tokens, comments and diagnostics are appended to
    // what is there.
    if (out_.tokens.capacity() == 0) out_.tokens = takeTokenVector();
    // A guess of one token per three units plus a margin, to avoid repeated growth: 3000 units
    // reserve 1016 slots. Denser text still works, as the vector grows on demand.
    out_.tokens.reserve(static_cast<std::size_t>(n_ / 3 + 16));
    // Skips a byte order mark but keeps counting it, so the first token after it has offset 1 and
    // offsets still index the caller's text.
    if (n_ > 0 && s_[0] == 0xFEFF) pos_ = 1;
    // The line yields neither a token nor a comment. Its line end is left for skipTrivia, so the
    // first real token is marked as following a newline.
    if (pos_ + 1 < n_ && s_[pos_] == '#' && s_[pos_ + 1] == '!') {  // script tag
      while (pos_ < n_ && s_[pos_] != '\n' && s_[pos_] != '\r') ++pos_;
    }
    // Each scanToken() call moves `pos_` forward by at least one unit, even for a character it
    // rejects, which is what makes this loop end. A new branch there must do the same.
    while (true) {
      skipTrivia();
      if (pos_ >= n_) break;
      scanToken();
    }
    // Literals still open at the end (an interpolation never closed).
    if (!modes_.empty()) {
      // With several literals open, only the outermost is reported, as its range covers the inner
      // ones. For `'a ${b`, that is offset 0 and length 6.
      const StringMode m = modes_.front();
      report(SyntaxCode::UnterminatedString, m.start, n_ - m.start);
    }
    // Appended even for empty text, so a reader of the tokens can stop at Eof without checking the
    // size. It bypasses addToken, hence the separate copy of the newline mark.
    Token eof;
    eof.kind = Tok::Eof;
    eof.offset = n_;
    eof.length = 0;
    if (newline_) eof.flags |= kNewlineBefore;
    out_.tokens.push_back(eof);
  }

 private:
  // Returning 0 past the end lets callers look several units ahead without bounds checks. Only the
  // upper bound is tested, so `i` must not be negative. A real NUL in the text looks the same, so
  // loops test `pos_ < n_` themselves.
  char16_t at(int i) const { return i < n_ ? s_[i] : char16_t(0); }

  void report(SyntaxCode code, int offset, int length, const QString& arg = {}) {
    out_.diagnostics.push_back(syntaxDiagnostic(code, offset, length, arg));
  }

  // Returns the index, not a reference, because a later push may move the vector's storage.
  // Callers keep it to link brackets.
  int addToken(Tok kind, int offset, int length, std::uint8_t flags = 0) {
    Token t;
    t.kind = kind;
    t.offset = offset;
    t.length = length;
    t.flags = flags;
    // The first token after a line end takes the mark and clears it. A rejected character emits no
    // token, so the mark stays pending for the next one that does.
    if (newline_) {
      t.flags |= kNewlineBefore;
      newline_ = false;
    }
    out_.tokens.push_back(t);
    return static_cast<int>(out_.tokens.size()) - 1;
  }

  void skipTrivia() {
    while (pos_ < n_) {
      const char16_t c = s_[pos_];
      if (c == '\n' || c == '\r') {
        // `\r\n` sets this twice, which does no harm since it is a flag and not a line count.
        newline_ = true;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == 0xFEFF) {
        ++pos_;
      } else if (c == '/' && at(pos_ + 1) == '/') {
        const int start = pos_;
        // `///` starts a doc comment, but four or more slashes make a plain one, as in a ruler
        // line.
        const bool doc = at(pos_ + 2) == '/' && at(pos_ + 3) != '/';
        while (pos_ < n_ && s_[pos_] != '\n' && s_[pos_] != '\r') ++pos_;
        out_.comments.push_back(Comment{doc ? Comment::DocLine : Comment::Line, start, pos_ - start});
      } else if (c == '/' && at(pos_ + 1) == '*') {
        blockComment();
      } else {
        return;
      }
    }
  }

  // Block comments nest in Dart.
  void blockComment() {
    // Comments go to their own list, not into the tokens, so the parser's token indices are
    // unaffected by them.
    const int start = pos_;
    const bool doc = at(pos_ + 2) == '*' && at(pos_ + 3) != '/';
    pos_ += 2;
    int depth = 1;
    while (pos_ < n_ && depth > 0) {
      const char16_t c = s_[pos_];
      if (c == '/' && at(pos_ + 1) == '*') {
        ++depth;
        pos_ += 2;
      } else if (c == '*' && at(pos_ + 1) == '/') {
        --depth;
        pos_ += 2;
      } else {
        // A line break inside the comment counts as one before the next token, just as if it stood
        // outside.
        if (c == '\n' || c == '\r') newline_ = true;
        ++pos_;
      }
    }
    out_.comments.push_back(Comment{doc ? Comment::DocBlock : Comment::Block, start, pos_ - start});
    if (depth > 0) report(SyntaxCode::UnterminatedComment, start, pos_ - start);
  }

  // Expects `pos_` on a character that skipTrivia left. The order of tests matters: the raw-string
  // prefix comes before identifiers, or `r'x'` would become the name `r` and a string, and numbers
  // come before punctuation, so `.5` isn't split at the dot.
  void scanToken() {
    const int start = pos_;
    const char16_t c = s_[pos_];
    if (isIdentStart(c)) {
      // r'...' and r"..." are raw strings.
      if (c == 'r' && (at(pos_ + 1) == '\'' || at(pos_ + 1) == '"')) {
        // Moves to the quote, where stringLiteral expects it, while `start` stays on the `r` so
        // the token includes the prefix.
        ++pos_;
        stringLiteral(start, true);
        return;
      }
      while (pos_ < n_ && isIdentPart(s_[pos_])) ++pos_;
      addToken(keywordKind(QStringView(s_ + start, pos_ - start)), start, pos_ - start);
      return;
    }
    if (isDigit(c) || (c == '.' && isDigit(at(pos_ + 1)))) {
      number();
      return;
    }
    if (c == '\'' || c == '"') {
      stringLiteral(start, false);
      return;
    }
    switch (c) {
      case '(': open(Tok::LParen, 1); return;
      case '[': open(Tok::LBracket, 1); return;
      case '{': open(Tok::LBrace, 1); return;
      case ')': close(Tok::RParen); return;
      case ']': close(Tok::RBracket); return;
      case '}': close(Tok::RBrace); return;
      case ';': op(Tok::Semicolon, 1); return;
      case ',': op(Tok::Comma, 1); return;
      case ':': op(Tok::Colon, 1); return;
      case '@': op(Tok::At, 1); return;
      case '#': op(Tok::Hash, 1); return;
      // `>` is never joined with what follows, so `List<List<int>>` ends in two Gt tokens that can
      // each close a type argument list. As a result `a >= b` yields Gt then Eq, and a reader has
      // to recognise such operators from adjoining offsets.
      case '>': op(Tok::Gt, 1); return;
      case '.':
        // Longer spellings are tried first; testing `..` before `...` would split a spread into
        // DotDot and Dot.
        if (at(pos_ + 1) == '.' && at(pos_ + 2) == '.')
          at(pos_ + 3) == '?' ? op(Tok::EllipsisQuestion, 4) : op(Tok::Ellipsis, 3);
        else if (at(pos_ + 1) == '.')
          op(Tok::DotDot, 2);
        else
          op(Tok::Dot, 1);
        return;
      case '?':
        if (at(pos_ + 1) == '.' && at(pos_ + 2) == '.')
          op(Tok::QuestionDotDot, 3);
        else if (at(pos_ + 1) == '.')
          op(Tok::QuestionDot, 2);
        else if (at(pos_ + 1) == '?')
          at(pos_ + 2) == '=' ? op(Tok::QuestionQuestionEq, 3) : op(Tok::QuestionQuestion, 2);
        else
          op(Tok::Question, 1);
        return;
      case '=':
        if (at(pos_ + 1) == '=') op(Tok::EqEq, 2);
        else if (at(pos_ + 1) == '>') op(Tok::Arrow, 2);
        else op(Tok::Eq, 1);
        return;
      case '!': at(pos_ + 1) == '=' ? op(Tok::BangEq, 2) : op(Tok::Bang, 1); return;
      case '<':
        if (at(pos_ + 1) == '<') at(pos_ + 2) == '=' ? op(Tok::ShlEq, 3) : op(Tok::Shl, 2);
        else if (at(pos_ + 1) == '=') op(Tok::LtEq, 2);
        else op(Tok::Lt, 1);
        return;
      case '+':
        if (at(pos_ + 1) == '+') op(Tok::PlusPlus, 2);
        else if (at(pos_ + 1) == '=') op(Tok::PlusEq, 2);
        else op(Tok::Plus, 1);
        return;
      case '-':
        if (at(pos_ + 1) == '-') op(Tok::MinusMinus, 2);
        else if (at(pos_ + 1) == '=') op(Tok::MinusEq, 2);
        else op(Tok::Minus, 1);
        return;
      case '*': at(pos_ + 1) == '=' ? op(Tok::StarEq, 2) : op(Tok::Star, 1); return;
      case '/': at(pos_ + 1) == '=' ? op(Tok::SlashEq, 2) : op(Tok::Slash, 1); return;
      case '%': at(pos_ + 1) == '=' ? op(Tok::PercentEq, 2) : op(Tok::Percent, 1); return;
      case '~':
        if (at(pos_ + 1) == '/') at(pos_ + 2) == '=' ? op(Tok::TildeSlashEq, 3) : op(Tok::TildeSlash, 2);
        else op(Tok::Tilde, 1);
        return;
      case '&':
        if (at(pos_ + 1) == '&') op(Tok::AmpAmp, 2);
        else if (at(pos_ + 1) == '=') op(Tok::AmpEq, 2);
        else op(Tok::Amp, 1);
        return;
      case '|':
        if (at(pos_ + 1) == '|') op(Tok::BarBar, 2);
        else if (at(pos_ + 1) == '=') op(Tok::BarEq, 2);
        else op(Tok::Bar, 1);
        return;
      case '^': at(pos_ + 1) == '=' ? op(Tok::CaretEq, 2) : op(Tok::Caret, 1); return;
      default: break;
    }
    illegal();
  }

  // Adds the token before moving, because addToken needs the starting offset still in `pos_`.
  void op(Tok kind, int len) {
    addToken(kind, pos_, len);
    pos_ += len;
  }

  void open(Tok kind, int len) {
    const int idx = addToken(kind, pos_, len);
    pos_ += len;
    brackets_.push_back(idx);
  }

  // The default stands for RBrace only. Its other possible opener, InterpStart, is handled in
  // close().
  static Tok openerOf(Tok closer) {
    switch (closer) {
      case Tok::RParen: return Tok::LParen;
      case Tok::RBracket: return Tok::LBracket;
      default: return Tok::LBrace;
    }
  }

  // Pairs a closer with the nearest opener of its kind. `)` and `]` never
  // reach past an open interpolation; `}` may close one, which resumes its
  // string literal.
  void close(Tok kind) {
    // In `( [ )` the closer finds `(` and the `[` above it is dropped without a link or a report
    // here; finding such an opener is left to whoever reads the pairs.
    const Tok want = openerOf(kind);
    int found = -1;
    for (int i = static_cast<int>(brackets_.size()) - 1; i >= 0; --i) {
      const Tok k = out_.tokens[static_cast<std::size_t>(brackets_[static_cast<std::size_t>(i)])].kind;
      // The nearest of `{` and `${` wins, so in `'${ {a} }'` the first `}` closes the inner brace
      // and the second ends the interpolation.
      if (k == want || (kind == Tok::RBrace && k == Tok::InterpStart)) {
        found = i;
        break;
      }
      // Only `)` and `]` get here with an InterpStart. Letting them pass would drop it from
      // `brackets_` while its mode stayed in `modes_`.
      if (k == Tok::InterpStart) break;
    }
    if (found < 0) {
      // A stray closer is reported but emits no token, so each closing bracket in the token list
      // has an opener.
      report(SyntaxCode::UnexpectedToken, pos_, 1, QString(QChar(s_[pos_])));
      ++pos_;
      return;
    }
    const int opener = brackets_[static_cast<std::size_t>(found)];
    // Removes the matched opener along with any unclosed ones above it.
    brackets_.resize(static_cast<std::size_t>(found));
    const bool interp = out_.tokens[static_cast<std::size_t>(opener)].kind == Tok::InterpStart;
    const int idx = addToken(interp ? Tok::InterpEnd : kind, pos_, 1);
    ++pos_;
    // Links are set both ways, so a reader can jump across a bracketed region from either end.
    out_.tokens[static_cast<std::size_t>(opener)].pair = idx;
    out_.tokens[static_cast<std::size_t>(idx)].pair = opener;
    if (interp) {
      // Copied before the pop, since stringBody may push new modes. The top entry belongs to this
      // `}` because both stacks were pushed together.
      const StringMode m = modes_.back();
      modes_.pop_back();
      stringBody(m, pos_, false);
    }
  }

  void number() {
    const int start = pos_;
    bool isDouble = false;
    // Requires a hex digit after the `x`; a bare `0x` becomes the integer `0` followed by the name
    // `x`.
    if (s_[pos_] == '0' && (at(pos_ + 1) == 'x' || at(pos_ + 1) == 'X') && isHexDigit(at(pos_ + 2))) {
      pos_ += 2;
      while (pos_ < n_ && (isHexDigit(s_[pos_]) || s_[pos_] == '_')) ++pos_;
    } else {
      while (pos_ < n_ && (isDigit(s_[pos_]) || s_[pos_] == '_')) ++pos_;
      // The dot is taken only when a digit follows, so `1.abs()` and `1..abs()` keep their member
      // access and cascade.
      if (at(pos_) == '.' && isDigit(at(pos_ + 1))) {
        isDouble = true;
        ++pos_;
        while (pos_ < n_ && (isDigit(s_[pos_]) || s_[pos_] == '_')) ++pos_;
      }
      if (at(pos_) == 'e' || at(pos_) == 'E') {
        // Looks ahead with a separate cursor and commits only once a digit is found. In `1e+x`
        // nothing is taken, leaving the integer `1`, the name `e` and a plus.
        int p = pos_ + 1;
        if (at(p) == '+' || at(p) == '-') ++p;
        if (isDigit(at(p))) {
          isDouble = true;
          pos_ = p;
          while (pos_ < n_ && isDigit(s_[pos_])) ++pos_;
        }
      }
    }
    addToken(isDouble ? Tok::DoubleLiteral : Tok::IntLiteral, start, pos_ - start);
  }

  // The opening quote(s) at pos_; `start` includes an r prefix.
  void stringLiteral(int start, bool raw) {
    const char16_t q = s_[pos_];
    StringMode m;
    m.start = start;
    if (raw) m.flags |= kStrRaw;
    if (q == '"') m.flags |= kStrDouble;
    // In an empty literal `''` the third unit isn't a quote, so it opens as a single-line string
    // that stringBody closes at once.
    if (at(pos_ + 1) == q && at(pos_ + 2) == q) {
      m.flags |= kStrTriple;
      pos_ += 3;
    } else {
      pos_ += 1;
    }
    stringBody(m, start, true);
  }

  // Scans literal text from pos_ up to the closing quote, an interpolation or
  // the end of the line (single-line literals) or file; emits the piece that
  // started at pieceStart.
  void stringBody(StringMode m, int pieceStart, bool first) {
    // `'a $b c'` yields String `'a ` (first), Dollar, Identifier `b`, String ` c'` (last). A
    // literal starts and ends with a String token even when that piece is empty: in `'$a$b'` the
    // piece between the two names has length 0. Readers can therefore rely on pieces alternating
    // with interpolations.
    const char16_t q = (m.flags & kStrDouble) ? '"' : '\'';
    const bool triple = m.flags & kStrTriple;
    const bool raw = m.flags & kStrRaw;
    std::uint8_t flags = m.flags | (first ? kStrFirst : 0);
    while (true) {
      // The line end isn't consumed, so scanning returns to code mode on the next line and one
      // missing quote doesn't swallow the rest of the file. The report runs from the literal's
      // start, not from the current piece.
      if (pos_ >= n_ || (!triple && (s_[pos_] == '\n' || s_[pos_] == '\r'))) {
        addToken(Tok::String, pieceStart, pos_ - pieceStart, flags | kStrLast | kUnterminated);
        report(SyntaxCode::UnterminatedString, m.start, pos_ - m.start);
        return;
      }
      const char16_t c = s_[pos_];
      // In a triple-quoted literal one or two quotes are plain text; three are needed to end it.
      if (c == q && (!triple || (at(pos_ + 1) == q && at(pos_ + 2) == q))) {
        pos_ += triple ? 3 : 1;
        addToken(Tok::String, pieceStart, pos_ - pieceStart, flags | kStrLast);
        return;
      }
      if (c == '\\' && !raw) {
        // Skips the escaped unit too, so `\'` doesn't close the literal and `\$` doesn't
        // interpolate. A backslash as the very last unit moves by one, which keeps `pos_` from
        // passing the end.
        pos_ += (pos_ + 1 < n_) ? 2 : 1;
        continue;
      }
      if (c == '$' && !raw) {
        if (at(pos_ + 1) == '{') {
          addToken(Tok::String, pieceStart, pos_ - pieceStart, flags);
          const int idx = addToken(Tok::InterpStart, pos_, 2);
          pos_ += 2;
          // These two pushes must stay together; close() pops one entry from each for the matching
          // `}`.
          brackets_.push_back(idx);
          modes_.push_back(m);
          return;  // back to code mode until the matching `}`
        }
        if (isInterpIdentStart(at(pos_ + 1))) {
          addToken(Tok::String, pieceStart, pos_ - pieceStart, flags);
          addToken(Tok::Dollar, pos_, 1);
          const int idStart = ++pos_;
          while (pos_ < n_ && isInterpIdentPart(s_[pos_])) ++pos_;
          const Tok k = keywordKind(QStringView(s_ + idStart, pos_ - idStart));
          // `$this` is the one keyword with a meaning here; any other, as in `$show`, is just a
          // name.
          addToken(k == Tok::KwThis ? Tok::KwThis : Tok::Identifier, idStart, pos_ - idStart);
          flags = m.flags;
          pieceStart = pos_;
          continue;
        }
        // A `$` followed by neither a name nor a brace is reported, then kept as literal text, so
        // the string goes on as usual.
        report(SyntaxCode::UnexpectedDollarInString, pos_, 1);
      }
      ++pos_;
    }
  }

  void illegal() {
    const int start = pos_;
    const char16_t c = s_[pos_];
    int len = 1;
    // A character outside the basic plane takes two units. Handling them together gives one report
    // of length 2 instead of two with half a character each.
    if (QChar::isHighSurrogate(c) && QChar::isLowSurrogate(at(pos_ + 1))) len = 2;
    pos_ += len;
    const QString ch = QString(reinterpret_cast<const QChar*>(s_ + start), len);
    if (c >= 0x80) {
      const char32_t cp = len == 2 ? QChar::surrogateToUcs4(c, s_[start + 1]) : c;
      // The argument closes the quote that the message template opens and adds the code point in
      // at least four hex digits: é gives U+00E9, 😀 gives U+1F600.
      report(SyntaxCode::NonAsciiCharacter, start, len,
             ch + QStringLiteral("' (U+") + QString::number(cp, 16).toUpper().rightJustified(4, u'0') + u')');
    } else {
      report(SyntaxCode::IllegalCharacter, start, len, ch);
    }
  }

  const char16_t* s_;
  int n_;
  int pos_ = 0;
  // Set by line ends in trivia and inside block comments, cleared by addToken. Line breaks within
  // a triple-quoted string don't set it.
  bool newline_ = false;
  LexOutput& out_;
  std::vector<int> brackets_;      // token indices of open brackets
  std::vector<StringMode> modes_;  // literals waiting for their interpolation's `}`
};

}  // namespace

// Exact, case-sensitive match. Anything that isn't in the table, including an empty view, comes
// back as Identifier.
Tok keywordKind(QStringView word) {
  const qsizetype n = word.size();
  // The bounds are the shortest and longest spellings in the table, `do` and `implements`; a
  // longer keyword needs a new upper bound.
  if (n < 2 || n > 10) return Tok::Identifier;
  const char16_t first = word[0].unicode();
  // Keywords start with a lower-case letter, or are `Function`.
  if ((first < 'a' || first > 'z') && first != 'F') return Tok::Identifier;
  // The entries by first letter, built once.
  static const auto byFirst = [] {
    // Slots 0 to 25 stand for `a` to `z` and slot 26 for `F`. The pointers stay valid because
    // kKeywords has static storage.
    std::array<std::vector<const KeywordEntry*>, 27> table;
    for (const KeywordEntry& e : kKeywords) table[e.word[0] == 'F' ? 26 : e.word[0] - 'a'].push_back(&e);
    return table;
  }();
  const QChar* w = word.data();
  for (const KeywordEntry* e : byFirst[first == 'F' ? 26 : first - 'a']) {
    // Starts at 1, as the slot already fixes the first letter.
    qsizetype i = 1;
    while (i < n && e->word[i] != 0 && w[i].unicode() == static_cast<char16_t>(e->word[i])) ++i;
    // Both sides must end together. `in` against `interface` stops at 2 with `t` still left in the
    // entry, and `iff` against `if` stops before the end of the word; neither matches.
    if (i == n && e->word[i] == 0) return e->kind;
  }
  return Tok::Identifier;
}

// The source is needed only during this call as far as the lexer goes, but tokens hold offsets, so
// reading their text later needs the same source.
void lexDart(QStringView source, LexOutput& out) {
  Lexer lexer(source, out);
  lexer.run();
}

// Meant for messages, not for rebuilding source: identifiers and literals get a description
// instead of their text, and RBrace and InterpEnd both give `}`. The pointers refer to static
// strings, so callers must not free them.
const char* tokSpelling(Tok k) {
  switch (k) {
    case Tok::Eof: return "end of file";
    case Tok::Identifier: return "identifier";
    case Tok::IntLiteral: return "integer literal";
    case Tok::DoubleLiteral: return "double literal";
    case Tok::String: return "string literal";
    case Tok::Dollar: return "$";
    case Tok::InterpStart: return "${";
    case Tok::InterpEnd: return "}";
    case Tok::LParen: return "(";
    case Tok::RParen: return ")";
    case Tok::LBracket: return "[";
    case Tok::RBracket: return "]";
    case Tok::LBrace: return "{";
    case Tok::RBrace: return "}";
    case Tok::Semicolon: return ";";
    case Tok::Comma: return ",";
    case Tok::Colon: return ":";
    case Tok::Dot: return ".";
    case Tok::DotDot: return "..";
    case Tok::Ellipsis: return "...";
    case Tok::EllipsisQuestion: return "...?";
    case Tok::Question: return "?";
    case Tok::QuestionDot: return "?.";
    case Tok::QuestionDotDot: return "?..";
    case Tok::QuestionQuestion: return "??";
    case Tok::QuestionQuestionEq: return "?\?=";
    case Tok::Eq: return "=";
    case Tok::EqEq: return "==";
    case Tok::Bang: return "!";
    case Tok::BangEq: return "!=";
    case Tok::Arrow: return "=>";
    case Tok::Lt: return "<";
    case Tok::LtEq: return "<=";
    case Tok::Shl: return "<<";
    case Tok::ShlEq: return "<<=";
    case Tok::Gt: return ">";
    case Tok::Plus: return "+";
    case Tok::PlusPlus: return "++";
    case Tok::PlusEq: return "+=";
    case Tok::Minus: return "-";
    case Tok::MinusMinus: return "--";
    case Tok::MinusEq: return "-=";
    case Tok::Star: return "*";
    case Tok::StarEq: return "*=";
    case Tok::Slash: return "/";
    case Tok::SlashEq: return "/=";
    case Tok::TildeSlash: return "~/";
    case Tok::TildeSlashEq: return "~/=";
    case Tok::Percent: return "%";
    case Tok::PercentEq: return "%=";
    case Tok::Amp: return "&";
    case Tok::AmpAmp: return "&&";
    case Tok::AmpEq: return "&=";
    case Tok::Bar: return "|";
    case Tok::BarBar: return "||";
    case Tok::BarEq: return "|=";
    case Tok::Caret: return "^";
    case Tok::CaretEq: return "^=";
    case Tok::Tilde: return "~";
    case Tok::At: return "@";
    case Tok::Hash: return "#";
    default: break;
  }
  // Keywords are searched in order, which is enough for a function that runs when a text is needed
  // and not for each token.
  for (const KeywordEntry& e : kKeywords)
    if (e.kind == k) return e.word;
  return "?";
}

}  // namespace dart
