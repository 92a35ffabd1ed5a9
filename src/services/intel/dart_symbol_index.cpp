/*
 * Turns Dart text into a list of declarations and of references tied to them where possible. The
 * text is split into tokens, the brackets are paired by token index, and then a builder walks the
 * tokens once, keeping a stack of scopes. That order is fixed: the builder reads both the tokens
 * and the pairs. As it is a single forward pass, a name used before its declaration is recorded
 * without a declaration id, and readers of the references must allow for that.
 */
#include "services/intel/dart_symbol_index.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <vector>

#include "services/intel/dart_code_tokens.h"
#include "services/intel/token_helpers.h"
#include "services/intel/word_set.h"

namespace dartwords {

// Some of these words, such as "get", "show" and "on", are legal names in Dart. nameAt() refuses
// them all the same, so a variable called show is not indexed.
bool isKeyword(QStringView w) {
  static const WordSet words{
      u"abstract", u"as",       u"assert",   u"async",    u"await",   u"break",    u"case",      u"catch",
      u"class",    u"const",    u"continue", u"covariant", u"default", u"deferred", u"do",        u"dynamic",
      u"else",     u"enum",     u"export",   u"extends",  u"extension", u"external", u"factory", u"false",
      u"final",    u"finally",  u"for",      u"function", u"get",     u"hide",     u"if",        u"implements",
      u"import",   u"in",       u"interface", u"is",      u"late",    u"library",  u"mixin",     u"new",
      u"null",     u"on",       u"operator", u"part",     u"required", u"rethrow", u"return",    u"sealed",
      u"set",      u"show",     u"static",   u"super",    u"switch",  u"sync",     u"this",      u"throw",
      u"true",     u"try",      u"typedef",  u"var",      u"void",    u"when",     u"while",     u"with",
      u"yield"};
  return words.contains(w);
}

}  // namespace dartwords

using dartwords::isKeyword;

namespace {

bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// ASCII only: another letter, such as "é", ends the word and becomes a token of its own that is no
// identifier.
bool isWordChar(char16_t c) { return isLetter(c) || isDigit(c) || c == u'_'; }

bool isTwoCharOp(char16_t a, char16_t b) {
  switch (a) {
    case u'=': return b == u'>' || b == u'=';
    case u'!':
    case u'<':
    case u'>':
    case u'*':
    case u'/': return b == u'=';
    case u'&': return b == u'&';
    case u'|': return b == u'|';
    case u'+': return b == u'+' || b == u'=';
    case u'-': return b == u'-' || b == u'=';
    case u'~': return b == u'/';
    case u'?': return b == u'?' || b == u'.';
    case u'.': return b == u'.';
    case u':': return b == u':';
    default: return false;
  }
}

// Works on the caller's buffer: text_ is a reference and s_ points into the same string, so the
// text must outlive the tokenizer and stay unchanged. run() moves the tokens out and is meant for
// one call.
class Tokenizer {
 public:
  explicit Tokenizer(const QString& text)
      : text_(text), s_(reinterpret_cast<const char16_t*>(text.utf16())), n_(text.size()) {}

  QList<IndexToken> run() {
    // Line numbers start at 0, as lineStarts_ in the builder expects.
    scan(0, n_, 0);
    return std::move(out_);
  }

 private:
  // Tokens of [from, to); the line counter runs on from line.
  int scan(qsizetype from, qsizetype to, int line) {
    qsizetype i = from;
    while (i < to) {
      const char16_t c = s_[i];
      if (c == u'\n') {
        ++line;
        ++i;
      } else if (c == u' ' || c == u'\t' || c == u'\r') {
        ++i;
      } else if (c == u'/' && i + 1 < to && s_[i + 1] == u'/') {
        while (i < to && s_[i] != u'\n') ++i;
      } else if (c == u'/' && i + 1 < to && s_[i + 1] == u'*') {
        // The comment is walked rather than jumped over, because its line breaks must be counted.
        const qsizetype end = dartBlockCommentEnd(s_, i, to);
        for (; i < end; ++i)
          if (s_[i] == u'\n') ++line;
      } else if (c == u'\'' || c == u'"') {
        // The "r" must touch the quote and not be the end of a longer word. It has already been
        // pushed as a token by then.
        const bool raw = i > 0 && s_[i - 1] == u'r' && (i < 2 || !isWordChar(s_[i - 2]));
        // A string adds no token for its own text, only for code interpolated in it: "f('a')"
        // leaves f, "(" and ")".
        i = string(i, to, line, raw);
      } else if (isLetter(c) || c == u'_' || isDigit(c)) {
        const qsizetype start = i;
        while (i < to && isWordChar(s_[i])) ++i;
        // A word starting with a digit is no identifier. "3.14" becomes "3", "." and "14", and
        // "0xFF" stays one token.
        push(start, i, line, !isDigit(c));
      } else {
        const qsizetype start = i;
        i += (i + 1 < to && isTwoCharOp(c, s_[i + 1])) ? 2 : 1;
        push(start, i, line, false);
      }
    }
    // The count goes back to the caller, as an interpolation scanned from string() may span lines.
    return line;
  }

  // A string literal from its opening quote; returns the index after it.
  // "$name" and "${...}" inside a non-raw string are tokenized as code.
  qsizetype string(qsizetype i, qsizetype to, int& line, bool raw) {
    const char16_t q = s_[i];
    // An empty string '' fails this unless a third quote follows; it then opens with one quote and
    // the second closes it.
    const bool triple = i + 2 < to && s_[i + 1] == q && s_[i + 2] == q;
    i += triple ? 3 : 1;
    while (i < to) {
      const char16_t c = s_[i];
      if (triple ? (c == q && i + 2 < to && s_[i + 1] == q && s_[i + 2] == q) : c == q) return i + (triple ? 3 : 1);
      // A quote left open costs only the rest of its line; the next line is read as code again.
      if (!triple && c == u'\n') return i;  // the line break is counted by the caller
      // The escaped character is skipped, so \' doesn't close the string and \$ starts no
      // interpolation. A line break among them still has to be counted.
      if (c == u'\\') {
        if (i + 1 < to && s_[i + 1] == u'\n') ++line;
        i += 2;
        continue;
      }
      if (c == u'\n') ++line;
      if (c == u'$' && !raw && i + 1 < to) {
        if (s_[i + 1] == u'{') {
          qsizetype stop = to;
          const qsizetype close = dartInterpolationEnd(s_, i + 2, to, triple, &stop);
          if (close >= 0) {
            // Scanning the inside as code also handles strings nested in it, which come back to
            // this method. Offsets stay those of the whole text, because the same buffer is used.
            line = scan(i + 2, close, line);
            i = close + 1;
            continue;
          }
          // Never closed: the rest up to where the scan stopped stays text.
          for (qsizetype k = i; k < stop; ++k) line += s_[k] == u'\n';
          i = stop;
          continue;
        } else if (isLetter(s_[i + 1]) || s_[i + 1] == u'_') {
          qsizetype e = i + 1;
          while (e < to && isWordChar(s_[e]) && s_[e] != u'$') ++e;
          // The token leaves out the "$", so its offset is that of the name itself.
          push(i + 1, e, line, true);
          i = e;
          continue;
        }
      }
      ++i;
    }
    return i;
  }

  void push(qsizetype start, qsizetype end, int line, bool ident) {
    out_.append(IndexToken{text_.mid(start, end - start), static_cast<int>(start), line, ident});
  }

  const QString& text_;
  const char16_t* s_;
  const qsizetype n_;
  QList<IndexToken> out_;
};

bool isDeclWord(QStringView w) {
  return w == QLatin1String("var") || w == QLatin1String("final") || w == QLatin1String("const") ||
         w == QLatin1String("late");
}

}  // namespace

// Fills the index in one walk. A scope is a map from name to declaration id, referred to by its
// number in scopes_; stack_ holds the numbers of the open ones, innermost last. Scopes stay in
// scopes_ after they close, because resolveMember() still looks into class bodies then.
class DartIndexBuilder {
  static constexpr std::size_t kMaxScopesAsked = 128;

 public:
  // The tokens must be complete by now: tk_ refers to the index's own list and n_ is taken once.
  explicit DartIndexBuilder(DartSymbolIndex& out)
      : out_(out), tk_(out.tokens_), n_(static_cast<int>(tk_.size())) {
    lineStarts_.push_back(0);
    for (qsizetype i = 0; i < out.text_.size(); ++i)
      if (out.text_[i] == QLatin1Char('\n')) lineStarts_.push_back(static_cast<int>(i + 1));
  }

  void run() {
    // Scope 0 is the file and stays at the bottom of the stack.
    scopes_.emplace_back();
    stack_.push_back(0);
    int i = 0;
    while (i < n_) {
      // Must come before step(): the token that ends an arrow body, and what follows it, belong to
      // the outer scope. step() returns an index beyond i, so the loop ends.
      closeArrowScopes(i);
      i = step(i);
    }
  }

 private:
  // The offset is kept beside the parameter because declareParams() needs it for the declaration,
  // while the stored signature list does not.
  struct Param {
    DartSymParam param;
    int offset = 0;
  };

  // Gives an empty view outside the list, which lets the rules look at i - 1 or i + 2 without a
  // range test.
  QStringView text(int i) const { return (i >= 0 && i < n_) ? QStringView(tk_[i].text) : QStringView(); }
  bool nameAt(int i) const { return i >= 0 && i < n_ && tk_[i].isIdent && !isKeyword(tk_[i].text); }
  std::optional<int> partner(int i) const {
    auto it = out_.bracketPairs_.constFind(i);
    return it == out_.bracketPairs_.constEnd() ? std::nullopt : std::optional<int>(*it);
  }
  int current() const { return stack_.back(); }
  // True only when the class body is the innermost scope, so a function inside a method is a
  // function and a local there a variable.
  bool inClassBody() const { return classBodies_.contains(current()); }

  // Returns a number, not a reference, since adding a scope may move the others in memory.
  int newScope() {
    scopes_.emplace_back();
    return static_cast<int>(scopes_.size() - 1);
  }

  int declare(DartSymKind kind, int tok, const QString& signature, const QList<DartSymParam>& params = {}) {
    const IndexToken& t = tk_[tok];
    DartSymDecl d;
    d.kind = kind;
    d.name = t.text;
    d.offset = t.offset;
    d.length = static_cast<int>(t.text.size());
    d.line = t.line;
    d.doc = docAbove(t.line);
    d.signature = signature;
    d.params = params;
    const int id = out_.addDecl(std::move(d));
    // A second declaration of the name in the same scope replaces the first for later lookups.
    scopes_[current()].insert(t.text, id);
    // The declaring name counts as a reference to itself; unusedFields relies on this when it asks
    // for at least two.
    out_.addRef(t.text, t.offset, t.line, id);
    return id;
  }

  // The scope is passed in because it may not be on the stack yet. No reference is added here, so
  // a parameter's references are its uses alone.
  void declareParams(int scope, const QList<Param>& params) {
    for (const Param& p : params) {
      DartSymDecl d;
      d.kind = DartSymKind::parameter;
      d.name = p.param.name;
      d.offset = p.offset;
      d.length = static_cast<int>(p.param.name.size());
      d.line = lineOf(p.offset);
      d.signature = p.param.label();
      const QString name = d.name;
      const int id = out_.addDecl(std::move(d));
      scopes_[scope].insert(name, id);
    }
  }

  // A body "{" at b opens a scope holding the parameters. An arrow body's
  // scope opens at once and closes where its expression ends (";", "," or
  // a closer outside its brackets), so the parameters are known inside it.
  void openBodyWith(int b, const QList<Param>& params) {
    const int scope = newScope();
    declareParams(scope, params);
    // The block's scope waits in pending_ until step() reaches this "{".
    if (text(b) == QLatin1String("{")) {
      pending_.insert(b, scope);
      return;
    }
    stack_.push_back(scope);
    int depth = 0;
    int end = b + 1;
    // An expression body is short; a runaway one (unbalanced text) ends at
    // the bound, so nested arrows never rescan the rest of the file.
    const int bound = std::min(n_, b + 512);
    // In "xs.map((x) => x + 1)" the scan passes x, "+" and 1 and stops at the ")" with depth 0, so
    // x is unknown after it. A "," inside a nested call lies at depth 1 and doesn't end the body.
    for (; end < bound; ++end) {
      const QString& w = tk_[end].text;
      // Brackets and separators are single characters; longer tokens can't matter.
      if (w.size() != 1) continue;
      const char16_t c = w[0].unicode();
      if (c == u'(' || c == u'[' || c == u'{') ++depth;
      else if (c == u')' || c == u']' || c == u'}') {
        if (depth-- == 0) break;
      } else if (depth == 0 && (c == u';' || c == u',')) break;
    }
    // A nested arrow is added after the one around it, so the back of the list is the innermost.
    arrowEnds_.push_back({end, scope});
  }

  void closeArrowScopes(int i) {
    // Compares with <= because step() may jump past the ending token, and one token may end
    // several nested arrows.
    while (!arrowEnds_.empty() && arrowEnds_.back().first <= i) {
      const int scope = arrowEnds_.back().second;
      arrowEnds_.pop_back();
      // Braces inside the expression are balanced by now; pop down to it.
      for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        if (*it == scope) {
          // For a reverse iterator, std::next(it).base() is the forward iterator to the same
          // element, so the scope itself goes along with those above it.
          stack_.erase(std::next(it).base(), stack_.end());
          break;
        }
      }
      // current() reads the last element and needs the stack to be non-empty.
      if (stack_.empty()) stack_.push_back(0);
    }
  }

  static QList<DartSymParam> plain(const QList<Param>& params) {
    QList<DartSymParam> out;
    for (const Param& p : params) out.append(p.param);
    return out;
  }

  // Applies the first rule that fits at token i and returns the index to go on from. The order
  // matters: declarations are tried first, and a name that fits none of them ends up as a
  // reference in the last rule.
  int step(int i) {
    const QStringView t = text(i);
    // Class.
    if (t == QLatin1String("class") && nameAt(i + 1)) {
      declare(DartSymKind::klass, i + 1, QStringLiteral("class ") + tk_[i + 1].text);
      for (int j = i + 2; j < n_; ++j) {
        // The search passes over "extends" and "with" clauses to the body. A ";" comes first in
        // "class A = B with M;", which has no body.
        if (text(j) == QLatin1String("{")) {
          const int scope = newScope();
          classBodies_.insert(scope);
          classBodyOrder_.push_back(scope);
          pending_.insert(j, scope);
          break;
        }
        if (text(j) == QLatin1String(";")) break;
      }
      // Goes on right after the name, so the types in those clauses are visited and become
      // references.
      return i + 2;
    }
    // Function or method ("f<T>(...)" too).
    const int open = nameAt(i) ? afterTypeParams(i + 1) : -1;
    // -1 means a "<" that never closed, as in "a < b;", and the name falls through to the later
    // rules.
    if (open > 0 && text(open) == QLatin1String("(")) {
      if (const auto close = partner(open)) {
        int b = bodyStart(*close + 1);
        // An abstract method has ";" for a body.
        if (b < 0 && inClassBody() && text(*close + 1) == QLatin1String(";") && typeBefore(i)) b = *close + 1;
        // Without a body it is a call, such as "f(x);", which falls through to the reference rule.
        if (b >= 0) {
          const QList<Param> params = parseParams(open + 1, *close);
          QStringList labels;
          for (const Param& p : params) labels << p.param.label();
          // Declared before the body opens, so the name lands in the enclosing scope and the body
          // can refer to itself. The signature has the name and parameters but no return type.
          declare(inClassBody() ? DartSymKind::method : DartSymKind::function, i,
                  tk_[i].text + QLatin1Char('(') + labels.join(QStringLiteral(", ")) + QLatin1Char(')'), plain(params));
          if (text(b) == QLatin1String(";")) return b;
          openBodyWith(b, params);
          // Continues at the body, not after the name: the parameter tokens are skipped and thus
          // give no references, and the "{" is still visited to open its scope.
          return b;
        }
      }
    }
    // A getter: declared like a field of its class, or a top-level function.
    if (t == QLatin1String("get") && nameAt(i + 1)) {
      const int b = bodyStart(i + 2);
      // "int get total;" is accepted only in a class body, as an abstract getter.
      if (b >= 0 || (inClassBody() && text(i + 2) == QLatin1String(";"))) {
        declare(inClassBody() ? DartSymKind::property : DartSymKind::function, i + 1,
                QStringLiteral("get ") + tk_[i + 1].text);
        if (b < 0) return i + 2;
        openBodyWith(b, {});
        return b;
      }
    }
    // A closure's parameters: "(a, b) {" or "(a) =>" where no name precedes.
    if (t == QLatin1String("(") && !(i > 0 && tk_[i - 1].isIdent && !closureLeadWord(text(i - 1)))) {
      // The test above keeps out "if (x) {" and "while (x) {", where a word stands before the
      // bracket; otherwise the condition would be read as parameters.
      if (const auto close = partner(i)) {
        const int b = bodyStart(*close + 1);
        if (b >= 0) {
          openBodyWith(b, parseParams(i + 1, *close));
          return b;
        }
      }
    }
    if (t == QLatin1String("{")) {
      // A brace announced by a class, function or closure takes the scope prepared for it. Others,
      // map literals included, get an empty one, so that a "}" has something to pop.
      auto it = pending_.find(i);
      if (it != pending_.end()) {
        stack_.push_back(*it);
        pending_.erase(it);
      } else {
        stack_.push_back(newScope());
      }
      return i + 1;
    }
    if (t == QLatin1String("}")) {
      // A surplus "}" leaves the file scope in place.
      if (stack_.size() > 1) stack_.pop_back();
      return i + 1;
    }
    // "Type name;" and "Type a, b;" declare without an initialiser.
    if (nameAt(i) && (text(i + 1) == QLatin1String(";") || text(i + 1) == QLatin1String(",")) && isBareDecl(i)) {
      declare(inClassBody() ? DartSymKind::property : DartSymKind::variable, i, varSignature(i));
      return i + 1;
    }
    // The "=" alone doesn't tell "int x = 1;" from the assignment "x = 1;"; isVarDecl() decides by
    // what stands before.
    if (nameAt(i) && text(i + 1) == QLatin1String("=") && isVarDecl(i)) {
      declare(inClassBody() ? DartSymKind::property : DartSymKind::variable, i, varSignature(i));
      return i + 1;
    }
    if (nameAt(i)) {
      std::optional<int> id;
      const QStringView before = text(i - 1);
      // The receiver's type isn't known, so a member is looked up by name in the classes seen so
      // far and never among local names.
      if (before == QLatin1String(".") || before == QLatin1String("?.")) {
        id = resolveMember(tk_[i].text);
      } else {
        // Real code nests a few dozen scopes; unbalanced text can stack
        // thousands, so only the innermost ones and the file scope are asked.
        int asked = 0;
        // From the innermost scope outwards, so a local hides a field or top-level name it shares
        // its text with.
        for (auto s = stack_.rbegin(); s != stack_.rend() && !id && asked < static_cast<int>(kMaxScopesAsked); ++s, ++asked) {
          auto it = scopes_[*s].constFind(tk_[i].text);
          if (it != scopes_[*s].constEnd()) id = *it;
        }
        if (!id && stack_.size() > kMaxScopesAsked) {
          auto it = scopes_[0].constFind(tk_[i].text);
          if (it != scopes_[0].constEnd()) id = *it;
        }
      }
      // Unresolved names are recorded too, without an id; undefinedNames works on exactly those.
      out_.addRef(tk_[i].text, tk_[i].offset, tk_[i].line, id);
    }
    return i + 1;
  }

  // The "{" or "=>" of a body starting at token k, after "async", "async*"
  // or "sync*"; -1 when no body starts there.
  int bodyStart(int k) const {
    // The star is a token of its own: "async* {" moves on by two, "async {" by one. "sync" counts
    // only with its star.
    if (text(k) == QLatin1String("async")) k += text(k + 1) == QLatin1String("*") ? 2 : 1;
    else if (text(k) == QLatin1String("sync") && text(k + 1) == QLatin1String("*")) k += 2;
    const QStringView w = text(k);
    return (w == QLatin1String("{") || w == QLatin1String("=>")) ? k : -1;
  }

  // The index after "<...>" type parameters starting at k (k itself when
  // none start there); -1 when they never close.
  int afterTypeParams(int k) const {
    if (text(k) != QLatin1String("<")) return k;
    int depth = 0;
    // In "f<T>(x)" this returns the index of the "(". The bound limits the cost when "<" is a
    // comparison.
    for (int j = k; j < n_ && j < k + 64; ++j) {
      if (text(j) == QLatin1String("<")) ++depth;
      else if (text(j) == QLatin1String(">") && --depth == 0) return j + 1;
      else if (text(j) == QLatin1String(";") || text(j) == QLatin1String("{")) return -1;
    }
    return -1;
  }

  // A type stands before the name at i ("int x", "List<T> x", "T? x").
  bool typeBefore(int i) const {
    const QStringView p = text(i - 1);
    if (p == QLatin1String(">") || p == QLatin1String("?")) return true;
    // A keyword before the name is no type, so "return x;" declares nothing; "dynamic" and "void"
    // are the exceptions.
    return i > 0 && tk_[i - 1].isIdent && (!isKeyword(p) || p == QLatin1String("dynamic") || p == QLatin1String("void"));
  }

  // The name at i, followed by ";" or ",", is declared without an
  // initialiser: a type before it at a statement's start, or an earlier
  // name of the same declaration list before a ",".
  bool isBareDecl(int i) const {
    // For b in "int a, b;" the loop steps from the "," over a to "int", and the answer is then
    // that of a, which has the type before it.
    if (text(i - 1) == QLatin1String(",")) {
      int k = i - 1;
      // Declaration lists are short; the bound keeps "a, a, a, ..." linear.
      const int stop = std::max(1, i - 64);
      while (k >= stop + 1 && text(k) == QLatin1String(",") && nameAt(k - 1)) k -= 2;
      // If nothing was stepped over, k + 1 is still i and the call would repeat itself without
      // end. A "," left at k means the bound was hit or no name stood before it.
      return k + 1 != i && text(k) != QLatin1String(",") && isBareDecl(k + 1);
    }
    if (!typeBefore(i)) return false;
    // Walk back over the type to the start of the statement (a type is a
    // few tokens long; further back than the bound it is no declaration).
    int depth = 0;
    for (int k = i - 1; k >= 0; --k) {
      if (k < i - 64) return false;
      const QStringView w = text(k);
      // Walking backwards, ">" opens a type argument list and "<" closes it. The "," in
      // "Map<String, int> m;" is therefore at depth 1 and ignored.
      if (w == QLatin1String(">")) ++depth;
      else if (w == QLatin1String("<")) --depth;
      else if (depth == 0 && (w == QLatin1String(";") || w == QLatin1String("{") || w == QLatin1String("}")))
        return true;
      else if (depth == 0 && !(tk_[k].isIdent || w == QLatin1String("?") || w == QLatin1String(",")))
        return false;
      else if (depth == 0 && tk_[k].isIdent && isKeyword(w) && !isDeclWord(w) && w != QLatin1String("static") &&
               w != QLatin1String("covariant") && w != QLatin1String("external") && w != QLatin1String("dynamic") &&
               w != QLatin1String("void"))
        return false;
    }
    // The start of the file is the start of a statement too.
    return true;
  }

  // Words after which "(" still opens a closure ("return (x) => x").
  static bool closureLeadWord(QStringView w) {
    return w == QLatin1String("return") || w == QLatin1String("await") || w == QLatin1String("yield");
  }

  std::optional<int> resolveMember(const QString& name) const {
    // Classes are asked in source order, so when two have a member of this name the reference goes
    // to the first.
    for (int scope : classBodyOrder_) {
      auto it = scopes_[scope].constFind(name);
      if (it == scopes_[scope].constEnd()) continue;
      const DartSymKind k = out_.decls_[*it].kind;
      if (k == DartSymKind::method || k == DartSymKind::property) return *it;
    }
    return std::nullopt;
  }

  // Tokens that end the walk back from a variable's name, shared by isVarDecl() and
  // varSignature().
  static bool varBoundary(QStringView w) {
    return w == QLatin1String(";") || w == QLatin1String("{") || w == QLatin1String("}") || w == QLatin1String("(") ||
           w == QLatin1String(",") || w == QLatin1String("=") || w == QLatin1String(":") || w == QLatin1String("=>") ||
           w == QLatin1String("!");
  }

  // Decides for a name followed by "=" whether it is declared here, by walking back to the start
  // of the statement.
  bool isVarDecl(int i) const {
    if (i == 0) return false;
    const int p = i - 1;
    if (tk_[p].isIdent && isDeclWord(tk_[p].text)) return true;
    int j = p;
    // In "int? x = 1" the walk starts at the type, not at its "?".
    if (text(p) == QLatin1String("?") && i - 2 >= 0) j = i - 2;
    if (text(j) == QLatin1String(",")) {
      for (int k = j - 1; k >= 0; --k) {
        const QStringView w = text(k);
        // In "int a = 1, b = 2" an earlier "=" before b marks a declaration list; in "f(a, b = 2)"
        // the "(" is met first and the answer is no.
        if (w == QLatin1String("=")) return true;
        if (w == QLatin1String(";") || w == QLatin1String("{") || w == QLatin1String("}") || w == QLatin1String("(") ||
            w == QLatin1String("[") || w == QLatin1String(")") || w == QLatin1String(":"))
          return false;
      }
      return false;
    }
    for (int k = j; k >= 0; --k) {
      const QStringView w = text(k);
      // Something must stand between the boundary and the name. For "; int x = 1" the ";" is found
      // past "int", so it is a declaration; for "; x = 1" the ";" is at p itself, so it is an
      // assignment.
      if (varBoundary(w)) return k != p;
      // Rules out "a.b = 1", which sets a member.
      if (w == QLatin1String(".") || w == QLatin1String(")")) return false;
      if (tk_[k].isIdent && isDeclWord(w)) return true;
      if (tk_[k].isIdent && isKeyword(w)) return false;
    }
    return true;
  }

  // Joins the tokens before the name with spaces, so "List<int> xs" reads "List < int > xs". For b
  // in "int a, b" the "," stops the walk at once and the signature is only "b".
  QString varSignature(int i) const {
    QStringList parts;
    for (int k = i - 1; k >= 0; --k) {
      const QStringView w = text(k);
      if (varBoundary(w) || w == QLatin1String(".") || w == QLatin1String(")")) break;
      parts.prepend(w.toString());
    }
    if (parts.isEmpty()) return tk_[i].text;
    return parts.join(QLatin1Char(' ')) + QLatin1Char(' ') + tk_[i].text;
  }

  // Reads the tokens from..to-1, without the round brackets around them. An empty range gives no
  // parameters.
  QList<Param> parseParams(int from, int to) const {
    QList<Param> out;
    int depth = 0;
    int start = from;
    auto entry = [&](int a, int b) {
      int name = -1;
      int eq = -1;
      int d = 0;
      for (int k = a; k < b; ++k) {
        const QStringView w = text(k);
        // Only the first "=" outside nested brackets separates the parameter from its default
        // value.
        if (w == QLatin1String("(") || w == QLatin1String("[") || w == QLatin1String("{")) ++d;
        else if (w == QLatin1String(")") || w == QLatin1String("]") || w == QLatin1String("}")) --d;
        else if (w == QLatin1String("=") && d == 0 && eq < 0) eq = k;
      }
      // The last name before the "=" wins: "final int a = b" gives a with type "final int", and b
      // is not considered.
      for (int k = a; k < b; ++k)
        if (nameAt(k) && (eq < 0 || k < eq)) name = k;
      if (name < 0)
        for (int k = a; k < b; ++k)
          if (nameAt(k)) name = k;
      if (name < 0) return;
      QStringList type;
      for (int k = a; k < name; ++k) {
        const QStringView w = text(k);
        if (w == QLatin1String("required") || w == QLatin1String("{") || w == QLatin1String("[") ||
            w == QLatin1String("this"))
          continue;
        type << w.toString();
      }
      out.append(Param{DartSymParam{tk_[name].text, type.join(QLatin1Char(' ')).trimmed()}, tk_[name].offset});
    };
    for (int k = from; k < to; ++k) {
      const QStringView w = text(k);
      if (w == QLatin1String("(") || w == QLatin1String("[") || w == QLatin1String("{")) ++depth;
      else if (w == QLatin1String(")") || w == QLatin1String("]") || w == QLatin1String("}")) --depth;
      else if (w == QLatin1String(",") && depth == 0) {
        entry(start, k);
        start = k + 1;
      }
    }
    // After a trailing comma start equals to, and no empty entry is read.
    if (start < to) entry(start, to);
    return out;
  }

  int lineOf(int offset) const {
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return static_cast<int>(it - lineStarts_.begin()) - 1;
  }

  QStringView lineText(int line) const {
    const int start = lineStarts_[line];
    // The line break is left out; the last line has none and runs to the end of the text.
    const int end = line + 1 < static_cast<int>(lineStarts_.size()) ? lineStarts_[line + 1] - 1
                                                                       : static_cast<int>(out_.text_.size());
    return QStringView(out_.text_).mid(start, end - start);
  }

  // Walks up from the line above the declaration and collects "///" lines, passing over blank
  // lines and plain comments. The first line of code, an annotation included, ends it.
  std::optional<QString> docAbove(int line) const {
    if (line >= static_cast<int>(lineStarts_.size())) return std::nullopt;
    QStringList parts;
    for (int l = line - 1; l >= 0; --l) {
      const QStringView t = lineText(l).trimmed();
      // Tested before "//", which would match these lines too. Prepending restores the source
      // order.
      if (t.startsWith(QLatin1String("///"))) parts.prepend(t.mid(3).trimmed().toString());
      else if (t.isEmpty() || t.startsWith(QLatin1String("//"))) continue;
      else break;
    }
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(QLatin1Char('\n'));
  }

  DartSymbolIndex& out_;
  // Refers to the list inside out_, which must not change while the builder runs.
  const QList<IndexToken>& tk_;
  const int n_;
  std::vector<int> lineStarts_;
  std::vector<QHash<QString, int>> scopes_;
  std::vector<int> stack_;
  // The set answers inClassBody() quickly; the list beside it keeps source order for
  // resolveMember(). A class body must be put into both.
  QSet<int> classBodies_;
  std::vector<int> classBodyOrder_;
  // From the token index of a "{" to the scope made for it in advance; the entry is removed when
  // the brace is reached.
  QHash<int, int> pending_;
  std::vector<std::pair<int, int>> arrowEnds_;  // token index ending an arrow body, its scope
};

QList<IndexToken> DartSymbolIndex::tokenize(const QString& text) { return Tokenizer(text).run(); }

DartSymbolIndex DartSymbolIndex::analyze(const QString& text) {
  DartSymbolIndex index;
  index.text_ = text;
  index.tokens_ = tokenize(text);
  // The pairs are token indexes, so they hold only for this exact token list.
  index.bracketPairs_ = cMatchParens(index.tokens_);
  DartIndexBuilder(index).run();
  return index;
}

// The builder creates the first six kinds; those starting with c need only their text here. With
// no default branch, compilers can warn when a kind is added without a sentence, and the last
// return covers values outside the enum.
QString DartSymbolIndex::kindSentence(DartSymKind kind) const {
  switch (kind) {
    case DartSymKind::function: return QStringLiteral("Ini adalah fungsi");
    case DartSymKind::method: return QStringLiteral("Ini adalah metode");
    case DartSymKind::klass: return QStringLiteral("Ini adalah kelas");
    case DartSymKind::variable: return QStringLiteral("Ini adalah variabel");
    case DartSymKind::parameter: return QStringLiteral("Ini adalah parameter");
    case DartSymKind::property: return QStringLiteral("Ini adalah atribut");
    case DartSymKind::cStruct: return QStringLiteral("Ini adalah struct (tipe data bentukan)");
    case DartSymKind::cUnion: return QStringLiteral("Ini adalah union");
    case DartSymKind::cEnum: return QStringLiteral("Ini adalah enum");
    case DartSymKind::cTypedef: return QStringLiteral("Ini adalah typedef (alias tipe)");
  }
  return QStringLiteral("Ini adalah simbol");
}
