// Spacing of one source line: spaces around binary operators, after commas,
// between a control word and "(", before a block's "{". Literals, comments and
// numbers are copied whole; existing spaces are never removed.

#include <algorithm>
#include <array>
#include <vector>

#include "services/editing/code_formatter.h"
#include "services/editing/source_tokens.h"

namespace formatter {
namespace {

// ASCII only: an accented letter or "$" ends a word here.
bool isIdentChar(QChar c) {
  const ushort u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

// Plain code-unit comparisons: these run for every character of a file.
bool same(QStringView a, QStringView b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
bool hasAt(QStringView text, QStringView op) {
  return text.size() >= op.size() && std::equal(op.begin(), op.end(), text.begin());
}

template <size_t N>
bool oneOf(QStringView w, const std::array<QStringView, N>& set) {
  for (QStringView s : set)
    if (same(w, s)) return true;
  return false;
}

constexpr std::array<QStringView, 12> kSpacedTwo = {u"==", u"!=", u"<=", u">=", u"=>", u"&&",
                                                        u"||", u"+=", u"-=", u"*=", u"/=", u"%="};
constexpr std::array<QStringView, 5> kCopiedTwo = {u"++", u"--", u"->", u"<<", u">>"};
// Operators that must come out whole; the spaced ones are assignments and comparisons.
constexpr std::array<QStringView, 17> kSpacedWhole = {
    u">>>=", u"<<=", u">>=", u"===", u"!==", u"**=", u"~/=", u"?\?=", u"&&=",
    u"||=",  u"<=>", u"&=",  u"|=",  u"^=",  u":=",  u"@=",  u"//="};
constexpr std::array<QStringView, 3> kCopiedWhole = {u">>>", u"->*", u"..."};
constexpr std::array<QStringView, 5> kControlWords = {u"if", u"for", u"while", u"switch",
                                                          u"catch"};
constexpr std::array<QStringView, 3> kPythonControlWords = {u"elif", u"with", u"except"};
// Right after one of these words a "<" counts as opening type arguments without a look at the rest
// of the line.
constexpr std::array<QStringView, 34> kTemplateWords = {
    u"vector",         u"map",           u"list",           u"set",        u"pair",
    u"array",          u"tuple",         u"queue",          u"stack",      u"deque",
    u"priority_queue", u"unordered_map", u"unordered_set",  u"unique_ptr", u"shared_ptr",
    u"weak_ptr",       u"optional",      u"function",       u"string",     u"string_view",
    u"initializer_list", u"iterator",    u"ostream",        u"istream",    u"auto_ptr",
    u"List",           u"Map",           u"Set",            u"Future",     u"Stream",
    u"Iterable",       u"FutureOr",      u"Completer",      u"Queue"};
// A ">" right after one of these stays tight even when no "<" was counted on this line.
constexpr std::array<QStringView, 25> kTypeWords = {
    u"int",     u"char",     u"float",    u"double",  u"bool",    u"long",    u"short",
    u"void",    u"auto",     u"string",   u"size_t",  u"unsigned", u"signed", u"uint8_t",
    u"int8_t",  u"uint16_t", u"int16_t",  u"uint32_t", u"int32_t", u"uint64_t", u"int64_t",
    u"String",  u"Object",   u"num",      u"dynamic"};
// A "*" touching one of these belongs to a declaration, so "int*p" stays as it is while "a*b"
// becomes "a * b".
constexpr std::array<QStringView, 18> kDeclWords = {
    u"int",  u"char",   u"float", u"double", u"long",     u"short",  u"void",
    u"unsigned", u"signed", u"const", u"struct", u"union", u"enum", u"auto",
    u"register", u"static", u"extern", u"volatile"};

// Literals, comments and numbers of a line: copied whole.
struct Span {
  int start;
  int end;
  TokenKind kind;
  bool continues;
};

// Keeps the spans in the order the lexer reports them. Spacer::run compares only the next span
// with its position, so they must come in line order and must not overlap, or the later ones would
// go unnoticed and be respaced as code.
class SpanSink : public LexSink {
 public:
  std::vector<Span> spans;
  void token(const LexToken& t) override {
    if (t.kind == TokenKind::string || t.kind == TokenKind::comment || t.kind == TokenKind::regex ||
        t.kind == TokenKind::number)
      spans.push_back(Span{t.start, t.end, t.kind, t.continues});
  }
};

// A "<" at i that opens type arguments: a matching ">" on the line with only
// type-like text between (names, ",", ".", "::", "?", "*", "&", "[]", spaces,
// nested <...>), and no space right after the "<".
bool opensTypeArguments(QStringView s, int i) {
  if (i + 1 >= s.size() || s[i + 1] == u' ') return false;
  int depth = 1;
  for (int j = i + 1; j < s.size(); ++j) {
    const QChar c = s[j];
    const ushort u = c.unicode();
    if (u == '<') {
      ++depth;
    } else if (u == '>') {
      // In "Foo<Bar<int>> x" the depth goes 1, 2, 1, 0, and the last ">" settles it. A line that
      // ends before depth 0 is reached counts as a comparison.
      if (--depth == 0) return true;
    } else if (u == ':') {
      if (j + 1 < s.size() && s[j + 1] == u':') ++j;
      else return false;
    } else if (u == '&') {
      // A logical "and" cannot stand among type arguments, so the "<" in "i<n && j>0" is a
      // comparison in spite of the later ">".
      if (j + 1 < s.size() && s[j + 1] == u'&') return false;
    } else if (u == '?') {
      int k = j + 1;
      while (k < s.size() && s[k] == u' ') ++k;
      // A nullable type's "?" is followed by ">" or ",", and a wildcard's by "extends" or "super".
      // Anything else is a conditional, as in "a<b ? c : d".
      if (k < s.size() && s[k] != u'>' && s[k] != u',' && !s.mid(k).startsWith(u"extends") &&
          !s.mid(k).startsWith(u"super"))
        return false;
    } else if (!(isIdentChar(c) || u == ' ' || u == ',' || u == '.' || u == '*' || u == '[' ||
                 u == ']' || u == '$')) {
      return false;
    }
  }
  return false;
}

// Walks the line once from left to right: run() copies the lexer's spans whole and gives all other
// text to codeStep, which emits one operator or character and returns the index to read next. The
// choices rest on what was emitted last, the word touching the current position and the counts of
// open brackets and type arguments. These fields are not reset, so one Spacer serves one run.
class Spacer {
 public:
  Spacer(const QString& line, const SpacingContext& ctx) : s_(line), ctx_(ctx) {
    // Brackets still open from earlier lines count too: "end=0" on a line continued from "print("
    // starts at depth 1, so its "=" is read as a keyword argument.
    depth_ = ctx.openBrackets;
    out_.reserve(line.size() + line.size() / 4 + 8);
  }

  QString run() {
    LexState st;
    st.prevOperand = ctx_.prevOperand;
    SpanSink sink;
    sink.spans.reserve(8);
    lexRange(ctx_.lang, s_, 0, s_.size(), st, &sink);
    size_t nextSpan = 0;
    bool keepTail = false;
    int i = 0;
    const int n = s_.size();
    while (i < n) {
      if (nextSpan < sink.spans.size() && sink.spans[nextSpan].start == i) {
        const Span& sp = sink.spans[nextSpan++];
        put(QStringView(s_).mid(sp.start, sp.end - sp.start));
        // put() does not touch the word fields, so the number is made the current word here, and
        // letters directly after it extend that word.
        if (sp.kind == TokenKind::number) setWord(sp.start, sp.end - sp.start);
        // A literal running on into the next line keeps its trailing spaces.
        if (sp.continues && sp.kind == TokenKind::string) keepTail = true;
        i = sp.end;
        continue;
      }
      i = codeStep(i);
    }
    if (!keepTail) {
      int e = out_.size();
      while (e > 0 && out_[e - 1].isSpace()) --e;
      out_.truncate(e);
    }
    return out_;
  }

 private:
  QChar at(int j) const { return j >= 0 && j < s_.size() ? s_[j] : QChar(); }

  void put(QStringView t) {
    if (t.isEmpty()) return;
    out_ += t;
    last_ = t.back();
  }
  void put(QChar c) {
    out_ += c;
    last_ = c;
  }
  // Adds nothing at the start of the output or after a space, so a line that is already spaced
  // comes out unchanged. The added space bypasses put(), which leaves last_ at the last character
  // taken from the line itself.
  void spaceBefore() {
    if (out_.isEmpty() || out_.back() == u' ' || out_.back() == u'\n') return;
    out_ += u' ';
  }
  // Here j is the index in the line of the next unread character, not a place in the output.
  // Nothing is added at the line's end or before a space, a comma, a semicolon, ")" or "]".
  void ensureSpaceAfter(int j) {
    if (j >= s_.size()) return;
    const QChar c = s_[j];
    if (c == u' ' || c == u',' || c == u')' || c == u']' || c == u';') return;
    if (!out_.endsWith(u' ')) out_ += u' ';
  }
  // Tells whether an operand ends directly before the operator: an identifier character, a closing
  // bracket or a quote. At the line's start last_ is still null and there is none.
  bool identLeft() const {
    if (last_.isNull()) return false;
    const ushort u = last_.unicode();
    return isIdentChar(last_) || u == ')' || u == ']' || u == '}' || u == '"' || u == '\'' ||
           u == '`';
  }
  // Skips spaces, unlike identLeft. A sign is no operand, so the "*" in "a*-b" is not taken as
  // binary and the text stays tight.
  bool identRight(int j) const {
    while (j < s_.size() && s_[j] == u' ') ++j;
    if (j >= s_.size()) return false;
    const QChar c = s_[j];
    const ushort u = c.unicode();
    return isIdentChar(c) || u == '(' || u == '[' || u == '{' || u == '"' || u == '\'' ||
           u == '`';
  }
  void spaced(QStringView op, int after) {
    spaceBefore();
    put(op);
    ensureSpaceAfter(after);
  }
  // Stops at zero, since a ">>" may as well be a shift with no type arguments open.
  void popTypeArgs(int count) {
    while (count-- > 0 && typeArgs_ > 0) --typeArgs_;
  }

  // Emits whatever begins at i and returns the index after it. The tests run from three- and
  // four-character operators down to single characters, and each operator branch clears the word,
  // so a control or type word counts only when it touches the next character.
  int codeStep(int i) {
    const bool python = ctx_.python();
    const QChar c = s_[i];
    const ushort u = c.unicode();
    const QStringView rest = QStringView(s_).mid(i);

    if (!isOperatorStart(u)) return plainStep(i, c);
    // Longer operators first, so none of them is split.
    for (const QStringView o : kSpacedWhole) {
      if (hasAt(rest, o) && (python || !same(o, u"//="))) {
        spaced(o, i + o.size());
        wordLen_ = 0;
        return i + o.size();
      }
    }
    for (const QStringView o : kCopiedWhole) {
      if (hasAt(rest, o)) {
        if (same(o, u">>>")) popTypeArgs(3);
        put(o);
        wordLen_ = 0;
        return i + o.size();
      }
    }
    const QStringView two = rest.left(2);
    if (two.size() == 2) {
      if (oneOf(two, kSpacedTwo) || (python && same(two, u"//"))) {
        spaced(two, i + 2);
        wordLen_ = 0;
        return i + 2;
      }
      if (oneOf(two, kCopiedTwo)) {
        // In "vector<vector<int>>" two type arguments are open and this one token closes both;
        // without that, a later ">" in the line would be kept tight as if it were a closing one.
        if (same(two, u">>")) popTypeArgs(2);
        put(two);
        wordLen_ = 0;
        return i + 2;
      }
    }
    if (u == ',') {
      put(c);
      if (i + 1 < s_.size() && s_[i + 1] != u' ') out_ += u' ';
      wordLen_ = 0;
      return i + 1;
    }
    // The depth serves a single decision, whether a Python "=" stands inside brackets, and a
    // surplus closer leaves it at zero.
    if (u == '(' || u == '[' || u == '{') ++depth_;
    else if ((u == ')' || u == ']' || u == '}') && depth_ > 0) --depth_;
    if (u == '(') {
      // "if(" becomes "if (", while a call such as "foo(" keeps its bracket tight.
      if (oneOf(word(), kControlWords) ||
          (python && oneOf(word(), kPythonControlWords)))
        spaceBefore();
      put(c);
      wordLen_ = 0;
      return i + 1;
    }
    // "){" and "else{" get their space here; a brace after any other word, as in "Point{1, 2}",
    // falls through and is copied as it is.
    if (u == '{' && (last_ == u')' || last_ == u'}' || same(word(), u"else") || same(word(), u"do"))) {
      spaceBefore();
      put(c);
      wordLen_ = 0;
      return i + 1;
    }
    if (u == '=' || u == '<' || u == '>') {
      bool tight = false;
      if (u == '<' && !python) {
        if (oneOf(word(), kTemplateWords) || opensTypeArguments(s_, i)) {
          tight = true;
          // Counted so that the matching ">" stays tight too: "map<string,int>m" goes to 1 at "<",
          // back to 0 at ">" and comes out as "map<string, int>m". With no "<" counted, "a>b"
          // becomes "a > b".
          ++typeArgs_;
        }
      } else if (u == '>' && !python) {
        if (typeArgs_ > 0) {
          tight = true;
          --typeArgs_;
        } else {
          // Covers type arguments begun on an earlier line: after a line ending in "map<string,"
          // the next one may start with "int> m;".
          tight = oneOf(word(), kTypeWords);
        }
      } else if (u == '=') {
        // "[=" is a C++ lambda's capture default, and inside Python brackets "=" marks a keyword
        // argument or a default value: "f(x=1)" stays, "x=1" becomes "x = 1".
        tight = last_ == u'[' || (python && depth_ > 0);
      }
      if (tight) put(c);
      else spaced(QStringView(&c, 1), i + 1);
      wordLen_ = 0;
      return i + 1;
    }
    if (u == '+' || u == '-' || u == '*' || u == '/' || u == '%' || u == '&' || u == '|') {
      // The left operand must touch the operator: "a+b" and "a+ b" both become "a + b", but "a +b"
      // stays, because the same shape may be a sign, as in "return -1".
      const bool binary = identLeft() && identRight(i + 1);
      if (u == '*' && !python && oneOf(word(), kDeclWords)) put(c);
      else if (binary) spaced(QStringView(&c, 1), i + 1);
      else put(c);
      wordLen_ = 0;
      return i + 1;
    }
    // A lone "!", "?", ":", "^" or closing bracket matches no branch above and is copied unspaced.
    return plainStep(i, c);
  }

  // Letters, digits, spaces and the other characters pass through unchanged.
  int plainStep(int i, QChar c) {
    put(c);
    if (!isIdentChar(c)) wordLen_ = 0;
    else if (wordLen_++ == 0) wordStart_ = i;
    return i + 1;
  }

  // Has to list the first character of every operator in the tables above; codeStep copies
  // anything else straight through without looking at them.
  static bool isOperatorStart(ushort u) {
    switch (u) {
      case '<': case '>': case '=': case '!': case '&': case '|': case '+': case '-': case '*':
      case '/': case '%': case '^': case '~': case '?': case '.': case ':': case '@': case ',':
      case '(': case '[': case '{': case ')': case ']': case '}':
        return true;
      default:
        return false;
    }
  }

  // Only a reference: the caller's line must outlive the Spacer, and word() is a view into it, so
  // spaces added to out_ never shift the word.
  const QString& s_;
  SpacingContext ctx_;
  QString out_;
  QChar last_;
  // The word: a run of the line's identifier characters just emitted.
  int wordStart_ = 0;
  int wordLen_ = 0;
  QStringView word() const { return QStringView(s_).mid(wordStart_, wordLen_); }
  void setWord(int start, int len) {
    wordStart_ = start;
    wordLen_ = len;
  }
  int depth_ = 0;
  // Number of "<" kept tight as type arguments whose ">" has not come yet.
  int typeArgs_ = 0;
};

// The word must end there: "template<" matches "template", "templates" does not.
bool startsWithWord(QStringView s, QStringView w) {
  return s.startsWith(w) && (s.size() == w.size() || !isIdentChar(s[w.size()]));
}

}  // namespace

QString normalizeSpacing(const QString& line, const SpacingContext& ctx) {
  // In Python a leading "#" is a comment and "template" an ordinary name, so these exceptions hold
  // for the other languages only.
  if (!ctx.python()) {
    QStringView lead(line);
    while (!lead.isEmpty() && lead.front().isSpace()) lead = lead.mid(1);
    // Preprocessor lines and template heads are never respaced.
    if (lead.startsWith(u'#') || startsWithWord(lead, u"template")) return line;
    if (startsWithWord(lead, u"extern")) {
      QStringView after = lead.mid(6);
      while (!after.isEmpty() && after.front().isSpace()) after = after.mid(1);
      if (startsWithWord(after, u"template")) return line;
    }
  }
  return Spacer(line, ctx).run();
}

// normalizeSpacing decides by neighbouring characters and word lists and can misjudge a line, so
// one changed token is enough to give the whole line back as it came.
QString respaceLine(const QString& line, const SpacingContext& ctx) {
  const QString spaced = normalizeSpacing(line, ctx);
  if (spaced == line) return spaced;
  // The line's own tokens must survive.
  return sameTokens(line, spaced, ctx.lang) ? spaced : line;
}

// Takes the index of the opening quote and returns the index just past the closing one, or -1 when
// the "(" or the matching end is missing. For R"x(a)x" with the quote at 1, the "(" is at 3, the
// closing text )x" is found at 5, and the result is 8.
int rawStringEnd(const QString& text, int quoteIndex) {
  const int open = text.indexOf(u'(', quoteIndex + 1);
  if (open < 0) return -1;
  const QString closing = u')' + text.mid(quoteIndex + 1, open - quoteIndex - 1) + u'"';
  const int e = text.indexOf(closing, open + 1);
  return e < 0 ? -1 : e + closing.size();
}

}  // namespace formatter
