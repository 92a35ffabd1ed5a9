/*
 * Turns Python text into a flat token list and then, in one forward pass, into declarations and
 * the references that resolve to them. PySymbolIndex::analyze fills the index's tokens and their
 * parallel kinds, optionally pairs the brackets, and hands the index to the builder, which must
 * come last because it fixes the token count when constructed. The builder first works out logical
 * lines and enclosing brackets, then steps through the tokens with a stack of open scopes. Before
 * each step it enters the names of finished lines and then closes the scopes that have ended, so a
 * name is looked up against what holds at that token. Broken text raises no error: an unclosed
 * string, bracket or header falls back to a bounded reading.
 */
#include "services/intel/py_symbol_index.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <iterator>

#include "services/intel/token_helpers.h"
#include "services/intel/word_set.h"

namespace {

bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }
// A loose set that keeps 0xFF, 1_000, 3.14 and 1e5 in one token each. A sign is not in it, so
// "1e-5" comes out as "1e", "-" and "5".
bool isNumberChar(QChar c) {
  const char16_t u = c.unicode();
  return isAsciiDigit(c) || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F') || u == u'x' || u == u'X' || u == u'_' ||
         u == u'.';
}

// "r", "b", "u", "f" and their two-letter mixes before a quote.
bool isStringPrefix(QStringView word) {
  if (word.isEmpty() || word.size() > 2) return false;
  // Only the letters are tested, not their order or case, so "Rb" and "bR" pass alike.
  for (QChar c : word) {
    const char16_t u = c.toLower().unicode();
    if (u != u'r' && u != u'b' && u != u'u' && u != u'f') return false;
  }
  return true;
}

// Appends to the caller's lists. When a kinds list is given it gets one entry for each token
// pushed, so both lists share their indices if they start out equally long.
class Tokenizer {
 public:
  Tokenizer(const QString& text, QList<PySTok>& out, std::vector<std::uint8_t>* kinds = nullptr)
      : s_(text), out_(out), kinds_(kinds) {}

  // Tokens of [from, to); line is the line at `from`.
  void run(int from, int to, int line, int depth) {
    // Each branch moves p forward by at least one character, which is what ends the loop on
    // arbitrary text. Line breaks are counted as they are passed, so a branch that jumps must add
    // the breaks it jumped over.
    int p = from;
    while (p < to) {
      const QChar c = s_[p];
      if (c == QLatin1Char('\n')) {
        ++line;
        ++p;
        continue;
      }
      if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')) {
        ++p;
        continue;
      }
      if (c == QLatin1Char('#')) {
        while (p < to && s_[p] != QLatin1Char('\n')) ++p;
        continue;
      }
      if (isQuote(c)) {
        const int end = pySSkipString(s_, p, to);
        // The token carries the line it starts on. Breaks inside it, from triple quotes or a
        // backslash at a line's end, are added only afterwards.
        push(p, end, false, line);
        line += countBreaks(p, end);
        p = end;
        continue;
      }
      if (isAsciiLetter(c) || c == QLatin1Char('_')) {
        int w = p;
        while (w < to && isAsciiWordChar(s_[w])) ++w;
        const QStringView word = QStringView(s_).mid(p, w - p);
        if (w < to && isQuote(s_[w]) && isStringPrefix(word)) {
          const int end = pySSkipString(s_, w, to);
          // run and fields call each other for f-strings nested in fields. Strings met at depth 0
          // to 7 have their fields read and deeper ones are passed over, which bounds the
          // recursion.
          if (word.contains(QLatin1Char('f')) || word.contains(QLatin1Char('F'))) {
            // An f-string is no token; the expressions of its fields are.
            if (depth < 8) fields(w, end, line, depth);
          } else {
            push(p, end, false, line);
          }
          line += countBreaks(p, end);
          p = end;
          continue;
        }
        // Keywords are marked as identifiers too; the builder's name() tells them apart later.
        push(p, w, true, line);
        p = w;
        continue;
      }
      if (isAsciiDigit(c)) {
        int q = p;
        while (q < to && isNumberChar(s_[q])) ++q;
        push(p, q, false, line);
        p = q;
        continue;
      }
      // Pairs are tried before single characters so that "==" is never taken for two "=" signs,
      // which would make a comparison look like an assignment. ":=" is not in the set and arrives
      // as ":" and "=", which step recognises by their adjoining offsets.
      if (p + 1 < to) {
        static const WordSet twoChars{u"==", u"!=", u"<=", u">=", u"**", u"//", u"+=",
                                      u"-=", u"*=", u"/=", u"%=", u"<<", u">>"};
        if (twoChars.contains(QStringView(s_).mid(p, 2))) {
          push(p, p + 2, false, line);
          p += 2;
          continue;
        }
      }
      // Anything else becomes a token of one character. This includes the backslash at a line's
      // end, which prepare needs in order to join lines.
      push(p, p + 1, false, line);
      ++p;
    }
  }

 private:
  struct Shared {
    QString text;
    std::uint8_t kind;
  };
  // The keys of texts_ are views into this text, so it must stay alive and unchanged while the
  // tokenizer is in use.
  const QString& s_;
  QList<PySTok>& out_;
  std::vector<std::uint8_t>* kinds_;

  // Names and operators repeat all over a file: sharing one string per
  // distinct text keeps the token list from allocating once per token, and
  // a text's kind is worked out once.
  QHash<QStringView, Shared> texts_;

  void push(int from, int to, bool ident, int line) {
    const QStringView view = QStringView(s_).mid(from, to - from);
    auto it = texts_.constFind(view);
    // The stored string is a copy of its own, so tokens outlive the text; only the key points into
    // s_. For "x = x" the second x finds the first one's entry and shares its string.
    if (it == texts_.constEnd()) it = texts_.insert(view, Shared{view.toString(), pykind::of(view)});
    out_.append(PySTok{it->text, from, line, ident});
    if (kinds_) kinds_->push_back(it->kind);
  }
  int countBreaks(int from, int to) const {
    return static_cast<int>(QStringView(s_).mid(from, to - from).count(QLatin1Char('\n')));
  }

  // The replacement fields of the f-string whose quote is at q and that ends at end.
  void fields(int q, int end, int line, int depth) {
    const QChar quote = s_[q];
    const bool triple = q + 2 < end && s_[q + 1] == quote && s_[q + 2] == quote;
    // The content excludes the quotes. An unclosed string has no closing quotes to take off, so
    // its content may run to end; for a one-line string a final line break is dropped as well.
    int contentStart = q + (triple ? 3 : 1);
    int contentEnd = end;
    if (triple && end - 3 >= contentStart && s_[end - 1] == quote && s_[end - 2] == quote && s_[end - 3] == quote)
      contentEnd = end - 3;
    else if (!triple && end - 1 >= contentStart && (s_[end - 1] == quote || s_[end - 1] == QLatin1Char('\n')))
      contentEnd = end - 1;
    int i = contentStart;
    int lineAt = line;
    while (i < contentEnd) {
      const QChar c = s_[i];
      if (c == QLatin1Char('\n')) ++lineAt;
      if (c == QLatin1Char('\\')) {
        // The character after a backslash is skipped along with it, so a break there has to be
        // counted here because the loop will not see it.
        if (i + 1 < contentEnd && s_[i + 1] == QLatin1Char('\n')) ++lineAt;
        i += 2;
        continue;
      }
      // A doubled brace is literal text: in "{{a}}" the opening pair is skipped here and the rest
      // passes as ordinary characters, so a gives no token.
      if (c == QLatin1Char('{') && i + 1 < contentEnd && s_[i + 1] == QLatin1Char('{')) {
        i += 2;
        continue;
      }
      if (c != QLatin1Char('{')) {
        ++i;
        continue;
      }
      // One field: the expression runs to a ":" or "!" conversion at depth 0
      // or to its "}"; the format part after ":" is passed over.
      const int exprStart = i + 1;
      // For "{d[k]:>{w}}" the bracket raises nesting to 1 and back, then ":" at depth 0 sets
      // exprEnd. The scan goes on through "{w}" until the last "}" meets nesting 0 and stops j
      // there. The expression is then "d[k]", and w is picked up from the format part.
      int exprEnd = -1, j = exprStart, nesting = 0;
      while (j < contentEnd) {
        const QChar d = s_[j];
        // A string in the other quote is jumped as a whole, so the colon in {'a:b'} does not end
        // the expression.
        if (isQuote(d) && d != quote) {
          j = pySSkipString(s_, j, contentEnd);
          continue;
        }
        if (d == QLatin1Char('(') || d == QLatin1Char('[') || d == QLatin1Char('{')) {
          ++nesting;
        } else if (d == QLatin1Char(')') || d == QLatin1Char(']') || d == QLatin1Char('}')) {
          if (nesting == 0) break;
          --nesting;
        } else if (nesting == 0 && exprEnd < 0) {
          // Beyond the content these are null characters, which match none of the tests. In
          // "{a!=b}" the "!" is refused because "=" follows it, and the "=" because "!" precedes
          // it, so the whole comparison stays in the expression.
          const QChar next = j + 1 < contentEnd ? s_[j + 1] : QChar();
          const QChar prev = j > exprStart ? s_[j - 1] : QChar();
          if (d == QLatin1Char(':') && next != QLatin1Char('=')) exprEnd = j;
          else if (d == QLatin1Char('!') && next != QLatin1Char('=')) exprEnd = j;
          else if (d == QLatin1Char('=') && next != QLatin1Char('=') && prev != QLatin1Char('=') && prev != QLatin1Char('!') &&
                   prev != QLatin1Char('<') && prev != QLatin1Char('>') &&
                   (next == QLatin1Char('}') || next == QLatin1Char(':') || next == QLatin1Char('!')))
            exprEnd = j;  // "{x=}" prints the expression's text too
        }
        ++j;
      }
      // Without an end mark the expression reaches the closing bracket, or the end of the content
      // when the field is unclosed.
      const int stop = exprEnd >= 0 ? exprEnd : j;
      // run reads the whole text between two positions, so the tokens of a field get their true
      // offsets without any shifting.
      run(exprStart, stop, lineAt + static_cast<int>(QStringView(s_).mid(i, exprStart - i).count(QLatin1Char('\n'))),
          depth + 1);
      // A format part may hold fields of its own ("{x:^{width}}"): their names are read too.
      for (int k = stop + 1; exprEnd >= 0 && k < j; ++k) {
        if (s_[k] != QLatin1Char('{')) continue;
        const int close = static_cast<int>(s_.indexOf(QLatin1Char('}'), k + 1));
        if (close < 0 || close > j) break;
        run(k + 1, close, lineAt + static_cast<int>(QStringView(s_).mid(i, k - i).count(QLatin1Char('\n'))), depth + 1);
        k = close;
      }
      // i is about to jump past the field, so the breaks within it are added to the line count
      // now.
      lineAt += static_cast<int>(QStringView(s_).mid(i, std::min(j, contentEnd) - i).count(QLatin1Char('\n')));
      i = j + 1;
    }
  }
};

}  // namespace

std::vector<int> pySIndents(const QString& text) { return pySIndents(text, nullptr, nullptr); }

// The result is indexed by physical line and has one entry more than the text has line breaks:
// "a\n  b\n" gives 0, 2, 0, and an empty text gives a single 0. A tab counts as one column, like a
// space. When starts is given, it receives each line's first offset in the same order.
std::vector<int> pySIndents(const QString& text, std::vector<int>* starts, std::vector<int>* importLines) {
  std::vector<int> indents;
  int i = 0;
  const int n = static_cast<int>(text.size());
  while (i <= n) {
    int k = i, width = 0;
    while (k < n && (text[k] == QLatin1Char(' ') || text[k] == QLatin1Char('\t'))) {
      ++width;
      ++k;
    }
    // This is only a coarse filter by first character: "if x:" is listed as well as "import os",
    // so whoever uses the list must still check the word. Lines beginning with some other kind of
    // white space are kept too, since the scan above stops at it. The current size of indents is
    // this line's number, as its entry is not yet added.
    if (importLines && k < n) {
      const QChar c = text[k];
      if (c == QLatin1Char('i') || c == QLatin1Char('f') || (c != QLatin1Char('\n') && c.isSpace()))
        importLines->push_back(static_cast<int>(indents.size()));
    }
    indents.push_back(width);
    if (starts) starts->push_back(i);
    const qsizetype nl = text.indexOf(QLatin1Char('\n'), k);
    if (nl < 0) break;
    i = static_cast<int>(nl) + 1;
  }
  return indents;
}

// start must be at the opening quote; the result is the offset just past the literal, never beyond
// end. An unclosed one-line string ends after its line break, so one missing quote does not
// swallow the following lines, while an unclosed triple-quoted one runs to end.
int pySSkipString(const QString& text, int start, int end) {
  end = std::min<int>(end, text.size());
  if (start >= end) return end;
  const QChar q = text[start];
  const bool triple = start + 2 < end && text[start + 1] == q && text[start + 2] == q;
  int p = start + (triple ? 3 : 1);
  while (p < end) {
    const QChar c = text[p];
    if (c == QLatin1Char('\\')) {
      // Skipping two characters passes over an escaped quote and lets a one-line string continue
      // after a backslash and a line break. p may overshoot here, which is why the last return
      // gives end and not p.
      p += 2;
      continue;
    }
    if (!triple) {
      if (c == QLatin1Char('\n')) return p + 1;
      if (c == q) return p + 1;
    } else if (c == q && p + 2 < end && text[p + 1] == q && text[p + 2] == q) {
      return p + 3;
    }
    ++p;
  }
  return end;
}

QList<PySTok> pySTokenize(const QString& text) {
  QList<PySTok> out;
  // A guess of one token per three characters, to save regrowth; the list may become longer or
  // shorter.
  out.reserve(text.size() / 3);
  Tokenizer(text, out).run(0, static_cast<int>(text.size()), 0, 0);
  return out;
}

namespace pykind {
// The order of the tests matters because some words belong to several groups. "True", "def", "int"
// and "if" are all in the keyword list too, and would be plain keywords if that test came first.
std::uint8_t of(QStringView t) {
  if (t.isEmpty()) return other;
  const char16_t first = t[0].unicode();
  if (first == u'"' || first == u'\'' || (first >= u'0' && first <= u'9') || t == u"True" || t == u"False") return literal;
  if (t.size() == 1) {
    switch (t[0].unicode()) {
      case u'(': return openParen;
      case u')': return closeParen;
      case u'[': return openBracket;
      case u']': return closeBracket;
      case u'{': return openBrace;
      case u'}': return closeBrace;
      case u':': return colon;
      case u'=': return assign;
      case u'+': return plus;
      case u'-': return minus;
      case u'*': return star;
      case u'/': return slash;
      case u'%': return percent;
      case u'.': return dot;
      default: return other;
    }
  }
  if (t == u"//") return slashSlash;
  if (t == u"**") return starStar;
  if (t == u"def") return def;
  if (t == u"return") return ret;
  if (t == u"int") return intWord;
  if (t == u"float") return floatWord;
  static const WordSet headers{u"if", u"elif", u"else", u"for", u"while", u"class", u"try", u"except", u"finally", u"with"};
  if (headers.contains(t)) return header;
  return pywords::isKeyword(t) ? keyword : other;
}
}  // namespace pykind

// Each bracket shape has its own stack, unlike the single stack behind pair_ and bracketPairs_.
// For "(", "[", ")" as tokens 0, 1, 2 this gives 0 the partner 2 and leaves 1 at -1, while a
// single stack would pair 1 with 2. Only openers get a partner; the entry of a closer stays -1.
PyKindPartners::PyKindPartners(const std::vector<std::uint8_t>& kinds) : partner_(kinds.size(), -1) {
  std::vector<int> stacks[3];
  for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
    // A kind may also carry the lineStart flag that prepare adds, so it has to be masked before it
    // is compared.
    switch (kinds[i] & pykind::mask) {
      case pykind::openParen: stacks[0].push_back(i); break;
      case pykind::openBracket: stacks[1].push_back(i); break;
      case pykind::openBrace: stacks[2].push_back(i); break;
      case pykind::closeParen:
      case pykind::closeBracket:
      case pykind::closeBrace: {
        const int kind = (kinds[i] & pykind::mask) == pykind::closeParen ? 0 : (kinds[i] & pykind::mask) == pykind::closeBracket ? 1 : 2;
        // A closer with no opener of its shape is ignored and takes nothing from the other stacks.
        if (stacks[kind].empty()) break;
        partner_[stacks[kind].back()] = i;
        stacks[kind].pop_back();
        break;
      }
      default: break;
    }
  }
}

// These kinds have no lineStart flag; prepare sets that on the index's own kinds.
std::vector<std::uint8_t> pySKinds(const QList<PySTok>& tokens) {
  std::vector<std::uint8_t> kinds;
  kinds.reserve(tokens.size());
  for (const PySTok& t : tokens) kinds.push_back(pykind::of(t.text));
  return kinds;
}

namespace pywords {
namespace {
// Holds built-in names such as print and len beside the language's words. Every word here fails
// name(), so using it makes no reference and assigning to it declares nothing. def and class can
// still declare one, as they ask only for an identifier.
constexpr std::u16string_view kKeywords[] = {
    u"def",   u"return", u"if",      u"elif",  u"else",   u"while",  u"for",      u"in",     u"break", u"continue",
    u"and",   u"or",     u"not",     u"True",  u"False",  u"None",   u"pass",     u"import", u"from",  u"as",
    u"global", u"lambda", u"with",   u"class", u"try",    u"except", u"finally",  u"raise",  u"yield", u"assert",
    u"del",   u"is",     u"nonlocal", u"print", u"input", u"range",  u"len",      u"str",    u"int",   u"float",
    u"bool",  u"type",   u"sum",     u"min",   u"max",    u"abs",    u"round",    u"list",   u"sorted"};
}  // namespace

bool isKeyword(QStringView w) {
  static const WordSet set(std::begin(kKeywords), std::end(kKeywords));
  return set.contains(w);
}

const QStringList& keywords() {
  static const QStringList list = [] {
    QStringList out;
    for (std::u16string_view w : kKeywords) out << QString::fromUtf16(w.data(), static_cast<qsizetype>(w.size()));
    return out;
  }();
  return list;
}
}  // namespace pywords

// Works directly on the index it is given. The tokens must be complete and have a matching kinds
// entry each before it is constructed, and the token list must not change while it runs.
class PyIndexBuilder {
 public:
  explicit PyIndexBuilder(PySymbolIndex& out)
      : out_(out), tk_(out.tokens_), n_(static_cast<int>(tk_.size())) {}

  void run() {
    prepare();
    // The module is scope 0, the number targetScope and declareOuter fall back on. It counts as a
    // function so that a search for the nearest function always ends somewhere.
    open_.push_back(Scope{0, -1, -1, -1, false, true});
    scopeCount_ = 1;
    int i = 0;
    while (i < n_) {
      // Names go in before scopes close. In a def whose last line is "x = 1", x must enter that
      // function while it is still open; the other way round, enter would no longer find the scope
      // and would put x in the surrounding one.
      flushPending(i);
      closeScopes(i);
      i = step(i);
    }
    // Assignments on the last line have no later token to release them, so they are entered here
    // and get their scope.
    for (const Pending& p : std::as_const(pending_)) enter(p.scopeId, p.name, p.declId);
    pending_.clear();
  }

 private:
  struct Scope {
    int id;
    int indent;      // open while lines are indented deeper (and on its header line)
    int headerLine;  // logical line of the header; -1 for the module
    int endToken;    // token-bounded scopes (comprehension, lambda); -1 otherwise
    bool isClass;
    bool isFunction;  // module or def: where "global" applies
    // Holds the latest declaration of each name up to the current token; assigning again replaces
    // the former id.
    QHash<QString, int> names = {};
    QHash<QString, int> redirect = {};  // "global"/"nonlocal" names -> the scope that holds them
  };
  struct Pending {
    QString name;
    int declId;
    int scopeId;
    int logicalLine;
  };

  PySymbolIndex& out_;
  const QList<PySTok>& tk_;
  const int n_;
  // Per physical line (tokens find theirs through their line): the logical
  // line it belongs to, that line's indentation, and the first and last token
  // of the logical line starting there. Kept per line rather than per token,
  // the tables stay a small part of what the tokens take.
  std::vector<int> logicalOfLine_;
  std::vector<int> indentOfLine_;
  std::vector<int> firstOfLogical_;
  std::vector<int> lastOfLogical_;
  std::vector<int> encl_;         // innermost open bracket before the token, or -1
  std::vector<int> pair_;         // an opener's partner as cMatchParens pairs them, or -1
  std::vector<bool> lineStart_;   // first token of its logical line
  int tupleFailedUntil_ = -1;     // names before this token start no tuple assignment
  QHash<int, QList<int>> compFors_;  // comprehension bracket -> its "for" tokens
  QHash<int, int> compTarget_;       // target token -> declaration id, own reference pending
  // Only the scopes open at the current token are kept: a closed scope is
  // never looked into again, and dropping it keeps the name tables few and
  // warm in the cache however long the file is.
  std::vector<Scope> open_;
  int scopeCount_ = 0;  // ids handed out so far
  QList<Pending> pending_;

  // The range check is built in, so callers can look ahead or behind without testing the bounds
  // first.
  bool at(int i, const char16_t* t) const { return i >= 0 && i < n_ && tk_[i].text == QStringView(t); }
  bool name(int i) const { return i >= 0 && i < n_ && tk_[i].isIdent && !pywords::isKeyword(tk_[i].text); }
  bool ident(int i) const { return i >= 0 && i < n_ && tk_[i].isIdent; }
  Scope& top() { return open_.back(); }

  int logicalLine(int i) const { return logicalOfLine_[tk_[i].line]; }
  int indentAt(int i) const { return indentOfLine_[tk_[i].line]; }
  int lineFirst(int i) const { return firstOfLogical_[logicalLine(i)]; }
  int lineLast(int i) const { return lastOfLogical_[logicalLine(i)]; }

  void prepare() {
    out_.physicalIndent_ = pySIndents(out_.text_, &out_.lineStarts_, &out_.importLines_);
    const std::vector<int>& indents = out_.physicalIndent_;
    const int physical = static_cast<int>(indents.size());
    logicalOfLine_.resize(physical);
    // Lines without tokens, such as blank and comment lines, keep this start value and remain
    // logical lines of their own.
    for (int l = 0; l < physical; ++l) logicalOfLine_[l] = l;
    indentOfLine_ = indents;
    firstOfLogical_.assign(physical, 0);
    lastOfLogical_.assign(physical, 0);
    encl_.resize(n_);
    pair_.assign(n_, -1);
    lineStart_.resize(n_);
    std::vector<int> open;
    int prevLine = -1, logical = -1, logicalIndent = 0;
    for (int i = 0; i < n_; ++i) {
      const PySTok& t = tk_[i];
      if (t.line >= static_cast<int>(logicalOfLine_.size())) {
        // Tokens stay within the text's lines; should one not, its line gets entries too.
        const int from = static_cast<int>(logicalOfLine_.size());
        logicalOfLine_.resize(t.line + 1);
        for (int l = from; l <= t.line; ++l) logicalOfLine_[l] = l;
        indentOfLine_.resize(t.line + 1, 0);
        firstOfLogical_.resize(t.line + 1, 0);
        lastOfLogical_.resize(t.line + 1, 0);
      }
      std::uint8_t& kind = out_.kinds_[i];
      const bool newLine = t.line != prevLine;
      // open still describes the state before this token, so a line that begins with the closing
      // bracket counts as continued as well.
      const bool continued = newLine && i > 0 && (!open.empty() || at(i - 1, u"\\"));
      if (newLine && !continued) {
        logical = t.line;
        // Continuation lines inherit the indentation of the line that began the statement. The
        // second line of a call split inside its brackets therefore cannot close or open a block,
        // whatever its own indentation.
        logicalIndent = t.line < physical ? indents[t.line] : 0;
        lineStart_[i] = true;
        kind |= pykind::lineStart;
        firstOfLogical_[logical] = i;
      }
      prevLine = t.line;
      logicalOfLine_[t.line] = logical;
      indentOfLine_[t.line] = logicalIndent;
      lastOfLogical_[logical] = i;
      // A closer is popped before encl_ is set and an opener is pushed after, so both ends of a
      // pair name the bracket outside them. For "(", "a", ")" as tokens 0, 1, 2, encl_ becomes -1,
      // 0, -1. The shape is not compared here: a closer takes the innermost opener.
      if (pykind::isClose(kind) && !open.empty()) {
        pair_[open.back()] = i;
        open.pop_back();
      }
      encl_[i] = open.empty() ? -1 : open.back();
      if (pykind::isOpen(kind)) open.push_back(i);
      // Any "for" inside a bracket marks that bracket as a comprehension. Several in one bracket
      // are kept in text order.
      if ((kind & pykind::mask) == pykind::header && encl_[i] >= 0 && t.text == QLatin1String("for")) compFors_[encl_[i]].append(i);
    }
    // The working tables may have been extended above; only the entries of the text's own lines go
    // into the index.
    out_.lineLogical_.assign(logicalOfLine_.begin(), logicalOfLine_.begin() + physical);
    out_.lineIndent_.assign(indentOfLine_.begin(), indentOfLine_.begin() + physical);
  }

  // ---- Declaring ----------------------------------------------------------

  int declare(DartSymKind kind, int i, const QString& signature, QList<DartSymParam> params = {}, bool ownRef = true) {
    const PySTok& t = tk_[i];
    // decls_, declScope_ and inClass_ share their indices, so whoever adds a declaration must
    // append to the other two as well. -1 and false are placeholders until enter fills them in.
    const int id = out_.addDecl(DartSymDecl{0, kind, t.text, t.offset, static_cast<int>(t.text.size()), t.line,
                                            std::nullopt, signature, std::move(params)});
    if (ownRef) out_.addRef(t.text, t.offset, t.line, id);
    out_.declScope_.push_back(-1);
    out_.inClass_.push_back(false);
    return id;
  }

  // The scope a name assigned in the top scope belongs to ("global x" moves it).
  int targetScope(const QString& n) {
    // Stops at the nearest class, def or module. In "[y := f(x) for x in xs]" the y therefore goes
    // to the scope around the brackets, while x stays inside them.
    for (int k = static_cast<int>(open_.size()) - 1; k >= 0; --k) {
      const Scope& s = open_[k];
      if (!s.isFunction && s.endToken >= 0) continue;  // comprehension and lambda scopes hold their own names only
      const auto r = s.redirect.constFind(n);
      return r != s.redirect.cend() ? *r : s.id;
    }
    return 0;
  }

  void enter(int scopeId, const QString& n, int id) {
    // Scopes are found by id because other scopes may have been opened since the id was noted.
    for (Scope& s : open_) {
      if (s.id != scopeId) continue;
      s.names.insert(n, id);
      out_.declScope_[id] = scopeId;
      out_.inClass_[id] = s.isClass;
      return;
    }
    // If the id is no longer open, the current scope takes the name, so the declaration does not
    // keep its placeholder.
    top().names.insert(n, id);
    out_.declScope_[id] = top().id;
    out_.inClass_[id] = top().isClass;
  }

  // For names that must be usable further along the same line, such as the targets of "for", "as",
  // ":=" and "case".
  void declareVariableNow(int i) {
    const int id = declare(DartSymKind::variable, i, tk_[i].text);
    enter(targetScope(tk_[i].text), tk_[i].text, id);
  }

  // Used for assignments, whose right side still has to see the old binding. In "x = 1" followed
  // by "x = x + 1", the x that is read resolves to the first declaration, because the second
  // enters only when a later logical line begins. The scope is settled now, while the name's own
  // surroundings are on top.
  void declareVariableLater(int i) {
    const int id = declare(DartSymKind::variable, i, tk_[i].text);
    pending_.append(Pending{tk_[i].text, id, targetScope(tk_[i].text), logicalLine(i)});
  }

  void flushPending(int i) {
    // Entries are queued in text order, so the first one tells whether anything is due, and for a
    // repeated name the last assignment wins.
    while (!pending_.isEmpty() && pending_.first().logicalLine < logicalLine(i)) {
      const Pending p = pending_.takeFirst();
      enter(p.scopeId, p.name, p.declId);
    }
  }

  void closeScopes(int i) {
    while (open_.size() > 1) {
      const Scope& s = top();
      // A scope with an end token closes right after it. A block closes at the first token of
      // another logical line that is not indented deeper than its header. The header line itself
      // is exempt, so the body of "def f(): return 1" is still read inside f. The loop repeats
      // since one dedent may end several blocks.
      const bool closes = s.endToken >= 0 ? i > s.endToken : (logicalLine(i) != s.headerLine && indentAt(i) <= s.indent);
      if (!closes) break;
      open_.pop_back();
    }
  }

  int pushScope(int indent, int headerLine, int endToken, bool isClass, bool isFunction) {
    // Ids are never reused, so a scope number in declScope_ stays unambiguous after its scope is
    // gone.
    const int id = scopeCount_++;
    open_.push_back(Scope{id, indent, headerLine, endToken, isClass, isFunction});
    return id;
  }

  void noteRead(int declId, int offset) {
    // A reference at the declaration's own position is the name being written, not read.
    if (out_.decls_[declId].offset == offset) return;
    // The table grows only when a read is noted, so it can end up shorter than decls_.
    if (declId >= static_cast<int>(out_.readElsewhere_.size())) out_.readElsewhere_.resize(out_.decls_.size());
    out_.readElsewhere_[declId] = true;
  }

  void reference(int i) {
    const QString& n = tk_[i].text;
    std::optional<int> id;
    // Searched from the innermost scope outwards; the first match wins, so an inner name hides an
    // outer one.
    for (int k = static_cast<int>(open_.size()) - 1; k >= 0; --k) {
      const auto found = open_[k].names.constFind(n);
      if (found != open_[k].names.cend()) {
        id = *found;
        break;
      }
    }
    // Records the index the reference will have, so this has to happen before addRef.
    if (!id) out_.unresolved_.push_back(static_cast<int>(out_.refs_.size()));
    else noteRead(*id, tk_[i].offset);
    out_.addRef(n, tk_[i].offset, tk_[i].line, id);
  }

  // ---- The pass -----------------------------------------------------------

  int step(int i) {
    const PySTok& t = tk_[i];
    // The bracket must be handled before its contents: in "[x * x for x in xs]" x is read before
    // the "for" that binds it.
    if (isOpenBracket(t.text) && compFors_.contains(i)) return comprehension(i);
    if (t.text == QLatin1String("def") && ident(i + 1)) return function(i);
    if (t.text == QLatin1String("class") && ident(i + 1)) return klass(i);
    if (t.text == QLatin1String("for")) return forTargets(i);
    // "case" is an ordinary name elsewhere in Python, so it is tried as a pattern only at the
    // start of a logical line and outside brackets, and not when "=" or "." follows.
    if (t.text == QLatin1String("case") && lineStart_[i] && encl_[i] < 0 && !at(i + 1, u"=") && !at(i + 1, u"."))
      return casePattern(i);
    if (t.text == QLatin1String("as") && name(i + 1) && !importLine(i)) {
      declareVariableNow(i + 1);
      return i + 2;
    }
    if (t.text == QLatin1String("lambda")) return lambda(i);
    if (t.text == QLatin1String("global") || t.text == QLatin1String("nonlocal")) declareOuter(i);
    // A name after a dot is an attribute: "self.x = 1" declares no x, and the name goes straight
    // to reference below.
    if (name(i) && (i == 0 || !at(i - 1, u"."))) {
      // "(line := next(it))": the name is bound where it stands.
      if (at(i + 1, u":") && at(i + 2, u"=") && tk_[i + 2].offset == tk_[i + 1].offset + 1) {
        declareVariableNow(i);
        return i + 3;
      }
      // A keyword argument ("end" in print(x, end='')) names a parameter.
      if (at(i + 1, u"=") && encl_[i] >= 0 && at(encl_[i], u"(")) return i + 1;
      if (at(i + 1, u":") && lineStart_[i] && encl_[i] < 0) {
        int depth = 0;
        // Looks for the "=" of "x: int = 5" outside the annotation's brackets. Once found, reading
        // resumes behind it, so the annotation's own names are passed over in this form.
        for (int k = i + 2; k < n_ && logicalLine(k) == logicalLine(i); ++k) {
          const QString& s = tk_[k].text;
          if (isOpenBracket(s)) ++depth;
          else if (isCloseBracket(s)) depth = std::max(0, depth - 1);
          else if (depth == 0 && s == QLatin1String("=")) {
            declareVariableLater(i);
            return k + 1;
          }
        }
        // An annotation alone ("name: str" in a class body) declares the
        // name; the annotation's own names are read as usual.
        declareVariableLater(i);
        return i + 2;
      }
      // Only this name and its "=" are consumed, so in "a = b = 1" the next step meets b in the
      // same position and declares it too.
      if (at(i + 1, u"=")) {
        declareVariableLater(i);
        return i + 2;
      }
      // A starred name ("first, *rest = xs") is a target like the others.
      const auto targetAfterComma = [this](int k) { return name(k + 1) ? k + 1 : at(k + 1, u"*") && name(k + 2) ? k + 2 : -1; };
      if (at(i + 1, u",") && targetAfterComma(i + 1) >= 0 && encl_[i] < 0 && i >= tupleFailedUntil_) {
        // For "a, *b = xs" the tokens a, comma, star, b, "=" are 0 to 4. The loop starts with k at
        // 1, finds the target 3 behind the star and moves k to 4, where the "=" confirms the list,
        // so a and b are both declared and reading resumes at 5.
        QList<int> names{i};
        int k = i + 1;
        while (at(k, u",") && targetAfterComma(k) >= 0) {
          names << targetAfterComma(k);
          k = names.last() + 1;
        }
        if (at(k, u"=")) {
          for (int v : names) declareVariableLater(v);
          return k + 1;
        }
        // Without this mark a long list such as "a, b, c, d" would be scanned again from each of
        // its names.
        tupleFailedUntil_ = k;  // the names after i are no tuple target either
      }
    }
    if (name(i)) reference(i);
    return i + 1;
  }

  // The header of a "case" in a match: the names the pattern captures are
  // bound for the block; class names, dotted values and the guard after
  // "if" are read as usual.
  int casePattern(int i) {
    int end = i + 1;
    while (end < n_ && logicalLine(end) == logicalLine(i)) ++end;
    if (!at(end - 1, u":")) return i + 1;  // not a case header ("case = 1", a call)
    // In "case Point(x=px, y=0) if px > 0:" Point is read, x and y are skipped as attribute names,
    // and px is declared at once because the guard already needs it. Returning at the "if" leaves
    // the guard to the ordinary steps. "_" binds nothing.
    for (int k = i + 1; k < end - 1; ++k) {
      if (at(k, u"if") && encl_[k] == encl_[i]) return k;  // the guard
      if (!name(k) || at(k - 1, u".")) continue;
      const bool read = at(k + 1, u"(") || at(k + 1, u".");
      const bool attribute = at(k + 1, u"=") && encl_[k] >= 0 && at(encl_[k], u"(");
      if (read) reference(k);
      else if (!attribute && tk_[k].text != QLatin1String("_")) declareVariableNow(k);
    }
    return end - 1;
  }

  bool importLine(int i) const {
    // Goes by the logical line, so names on the continuation lines of a bracketed import are
    // recognised as well.
    const int k = lineFirst(i);
    return at(k, u"import") || at(k, u"from");
  }

  QList<std::pair<DartSymParam, int>> parseParams(int from, int to) const {
    QList<std::pair<DartSymParam, int>> out;
    if (!(from < to && from >= 0 && to < n_)) return out;
    auto group = [&](int a, int b) {
      // The first name in a piece is the parameter, which steps over the stars of "*args". Just
      // one token of the hint is kept, so "x: list[int]" has the type "list"; without a hint it is
      // "dynamic". The token index goes along so that the caller can declare the parameter at its
      // place.
      for (int k = a; k < b; ++k) {
        if (!name(k)) continue;
        QString type;
        if (k + 1 < b && at(k + 1, u":") && k + 2 < n_) type = tk_[k + 2].text;
        out.append({DartSymParam{tk_[k].text, type.isEmpty() ? QStringLiteral("dynamic") : type}, k});
        return;
      }
    };
    forEachTopLevelPiece(tk_, from, to, group);
    return out;
  }

  int function(int i) {
    int open = -1;
    // The search ends at ":" or at the end of the physical line, so an unfinished "def f" does not
    // borrow a bracket from the code below it.
    for (int k = i + 2; k < n_; ++k) {
      if (at(k, u"(")) {
        open = k;
        break;
      }
      if (at(k, u":") || tk_[k].line != tk_[i].line) break;
    }
    QList<std::pair<DartSymParam, int>> params;
    int close = -1;
    if (open >= 0) {
      // An unclosed list is treated as empty: close equals open, parseParams gets an inverted
      // range and returns nothing, and reading resumes just behind the "(".
      close = pair_[open] >= 0 ? pair_[open] : open;
      params = parseParams(open + 1, close);
    }
    QList<DartSymParam> list;
    QStringList labels;
    for (const auto& p : params) {
      list << p.first;
      labels << p.first.label();
    }
    const QString& n = tk_[i + 1].text;
    const int id = declare(DartSymKind::function, i + 1,
                           QStringLiteral("def ") + n + QLatin1Char('(') + labels.join(QStringLiteral(", ")) + QLatin1Char(')'), list);
    // The name is entered before the function's scope is pushed, so it belongs to the surrounding
    // scope and is also visible in the body, as recursion needs.
    enter(targetScope(n), n, id);
    pushScope(indentAt(i), logicalLine(i), -1, false, true);
    for (const auto& p : params) {
      const PySTok& t = tk_[p.second];
      // Parameters are added directly, without a reference at their own position; the two tables
      // below must therefore be extended by hand.
      const int pid = out_.addDecl(DartSymDecl{0, DartSymKind::parameter, t.text, t.offset, static_cast<int>(t.text.size()),
                                               t.line, std::nullopt, p.first.label(), {}});
      out_.declScope_.push_back(-1);
      out_.inClass_.push_back(false);
      enter(top().id, t.text, pid);
    }
    // Reading resumes behind the parameter list, so its hints and default values are not read as
    // references.
    return open >= 0 ? close + 1 : i + 2;
  }

  int klass(int i) {
    const QString& n = tk_[i + 1].text;
    const int id = declare(DartSymKind::klass, i + 1, QStringLiteral("class ") + n);
    enter(targetScope(n), n, id);
    // As a class is not marked as a function, "global" and "nonlocal" look past it to a def or the
    // module.
    pushScope(indentAt(i), logicalLine(i), -1, true, false);
    // The rest of the header's logical line is passed over, base classes included.
    int k = i + 2;
    while (k < n_ && logicalLine(k) == logicalLine(i)) ++k;
    return k;
  }

  // The names between "for" and its "in" ("for i, v in pairs").
  QList<int> targetsOf(int forIdx, int* inIdx) const {
    QList<int> names;
    // The cap of 64 tokens keeps an unfinished "for" from scanning a long line.
    for (int k = forIdx + 1; k < n_ && k < forIdx + 64 && logicalLine(k) == logicalLine(forIdx); ++k) {
      // The "in" has to be at the same bracket level as the "for". Any token that cannot be part
      // of a target list ends the search, and then inIdx is -1 and no names are returned, even if
      // some were collected.
      if (at(k, u"in") && encl_[k] == encl_[forIdx]) {
        *inIdx = k;
        return names;
      }
      if (name(k)) names << k;
      else if (!(at(k, u",") || at(k, u"(") || at(k, u")") || at(k, u"[") || at(k, u"]") || at(k, u"*"))) break;
    }
    *inIdx = -1;
    return {};
  }

  int forTargets(int i) {
    int in = -1;
    if (encl_[i] >= 0 && compFors_.contains(encl_[i])) {
      // A comprehension's targets were declared at its bracket.
      const QList<int> names = targetsOf(i, &in);
      if (in < 0) return i + 1;
      for (int k : names) {
        const auto id = compTarget_.constFind(k);
        if (id == compTarget_.cend()) continue;
        noteRead(*id, tk_[k].offset);
        // Adds the reference at the target's own position, which comprehension left out when it
        // declared the name.
        out_.addRef(tk_[k].text, tk_[k].offset, tk_[k].line, *id);
      }
      return in + 1;
    }
    const QList<int> names = targetsOf(i, &in);
    if (in < 0 || names.isEmpty()) return i + 1;
    // The names enter the scope around the loop, since a "for" statement opens none of its own,
    // and so remain known after it.
    for (int k : names) declareVariableNow(k);
    return in + 1;
  }

  int comprehension(int open) {
    // An unclosed bracket makes the scope last to the final token.
    const int close = pair_[open] >= 0 ? pair_[open] : n_ - 1;
    const int scope = pushScope(-1, -1, close, false, false);
    // All targets of the bracket are declared before any of its contents are read. Their own
    // references are held back (the false argument) until forTargets reaches each "for".
    for (int f : compFors_.value(open)) {
      int in = -1;
      for (int k : targetsOf(f, &in)) {
        const int id = declare(DartSymKind::variable, k, tk_[k].text, {}, false);
        enter(scope, tk_[k].text, id);
        compTarget_.insert(k, id);
      }
    }
    return open + 1;
  }

  int lambda(int i) {
    int colon = -1, depth = 0;
    QList<int> params;
    // Separates parameters from names in default values: "lambda a, b=c: a + b" gives a and b,
    // while c falls after the "=" and is left out until the next comma.
    bool inDefault = false;
    for (int k = i + 1; k < n_ && k < i + 256 && logicalLine(k) == logicalLine(i); ++k) {
      const QString& s = tk_[k].text;
      if (isOpenBracket(s)) ++depth;
      else if (isCloseBracket(s)) --depth;
      // A closer below the starting depth belongs to a bracket around the lambda, so no colon of
      // this lambda can follow.
      if (depth < 0) break;
      if (depth == 0 && s == QLatin1String(":")) {
        colon = k;
        break;
      }
      if (depth == 0 && s == QLatin1String(",")) inDefault = false;
      else if (depth == 0 && s == QLatin1String("=")) inDefault = true;
      else if (!inDefault && depth == 0 && name(k)) params << k;
    }
    if (colon < 0) return i + 1;
    // The body runs to the bracket around the lambda or to the end of its line.
    int end = lineLast(colon);
    // In "sorted(xs, key=lambda p: p[0])" the tokens run from 0 to 13 with the outer ")" at 13, so
    // the scope ends at 12, the "]". The p after the colon is thus still read inside it.
    if (encl_[colon] >= 0) {
      const int close = pair_[encl_[colon]];
      if (close >= 0) end = std::min(end, close - 1);
    }
    const int scope = pushScope(-1, -1, end, false, false);
    for (int k : params) {
      const PySTok& t = tk_[k];
      const int id = out_.addDecl(DartSymDecl{0, DartSymKind::parameter, t.text, t.offset, static_cast<int>(t.text.size()),
                                              t.line, std::nullopt, t.text, {}});
      out_.declScope_.push_back(-1);
      out_.inClass_.push_back(false);
      enter(scope, t.text, id);
    }
    return colon + 1;
  }

  // "global x, y": assignments to x and y in this function belong to the module.
  void declareOuter(int i) {
    const bool global = at(i, u"global");
    Scope* fn = nullptr;
    int fnPos = -1;
    // Finds the nearest def, or the module itself. fn points into open_, so no scope may be pushed
    // while it is in use.
    for (int k = static_cast<int>(open_.size()) - 1; k >= 0; --k) {
      if (open_[k].isFunction) {
        fn = &open_[k];
        fnPos = k;
        break;
      }
    }
    if (!fn) return;
    for (int k = i + 1; k < n_ && logicalLine(k) == logicalLine(i); ++k) {
      if (at(k, u",")) continue;
      if (!name(k)) break;
      int target = 0;
      if (!global) {
        // "nonlocal" takes the nearest function further out that already holds the name; if there
        // is none, the target stays 0, the module. With x in outer (scope 1) and "nonlocal x" in
        // inner (scope 2), inner's redirect maps x to 1, and a later "x = 1" in inner is entered
        // into scope 1.
        for (int s = fnPos - 1; s >= 0; --s) {
          if (open_[s].isFunction && open_[s].names.contains(tk_[k].text)) {
            target = open_[s].id;
            break;
          }
        }
      }
      fn->redirect.insert(tk_[k].text, target);
    }
  }
};

PySymbolIndex PySymbolIndex::analyze(const QString& text) { return analyze(text, true); }

PySymbolIndex PySymbolIndex::analyze(const QString& text, bool withBracketPairs) {
  PySymbolIndex index;
  index.text_ = text;
  index.tokens_.reserve(text.size() / 3);
  index.kinds_.reserve(text.size() / 3);
  Tokenizer(text, index.tokens_, &index.kinds_).run(0, static_cast<int>(text.size()), 0, 0);
  // cMatchParens' pairs, found through the kinds; reserved so the table is
  // not rebuilt as it grows.
  if (withBracketPairs) {
    const std::vector<std::uint8_t>& kinds = index.kinds_;
    qsizetype openers = 0;
    // Counts every opener, paired or not, so the reserve is an upper bound.
    for (std::uint8_t k : kinds) openers += pykind::isOpen(k);
    index.bracketPairs_.reserve(openers);
    std::vector<int> stack;
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
      if (pykind::isOpen(kinds[i])) {
        // A closer takes the innermost open bracket whatever its shape. A closer with nothing open
        // is skipped, and an opener left on the stack gets no entry.
        stack.push_back(i);
      } else if (pykind::isClose(kinds[i]) && !stack.empty()) {
        index.bracketPairs_.insert(stack.back(), i);
        stack.pop_back();
      }
    }
  }
  index.refs_.reserve(index.tokens_.size() / 2);
  index.decls_.reserve(index.tokens_.size() / 8);
  PyIndexBuilder(index).run();
  return index;
}

// The builder creates only the four kinds named here; the default covers the remaining values of
// the shared enumeration.
QString PySymbolIndex::kindSentence(DartSymKind kind) const {
  switch (kind) {
    case DartSymKind::function: return QStringLiteral("Ini adalah fungsi");
    case DartSymKind::klass: return QStringLiteral("Ini adalah kelas");
    case DartSymKind::variable: return QStringLiteral("Ini adalah variabel");
    case DartSymKind::parameter: return QStringLiteral("Ini adalah parameter");
    default: return QStringLiteral("Ini adalah simbol");
  }
}
