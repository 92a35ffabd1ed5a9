#include "services/intel/c_symbol_index.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "services/intel/token_helpers.h"

namespace {

bool is(const CTok& t, const char16_t* text) { return t.text == QStringView(text); }

// A declaration site that names resolve to: variables, parameters, functions.
struct Site {
  int offset;
  int id;
  bool declLike;  // the name token stands where a declaration could (next token "=", ";", ...)
  int block;      // the "{" of the block it is declared in; -1 at file level
  int from;       // seen after this token index (the block's "{", a parameter list's "(")
};

// An open struct, union or class body.
struct Body {
  QString keyword;
  QString tag;  // empty for an anonymous body
  int open;     // token index of "{"
  int close;    // token index of its partner, or the token count when it never closes
  int depth;    // brace depth of the tokens directly inside
};

// The declaration whose further declarators ("int a, b;") are still to come.
struct Declarator {
  int depth;            // bracket depth of its top-level commas
  QList<int> typeToks;  // the type's tokens, pointer marks excluded
  bool library;         // written with a library or unknown type (signature style)
  QString tagPrefix;    // "struct P" for a tag type: its variables are "struct P name"
};

}  // namespace

class CIndexBuilder {
 public:
  explicit CIndexBuilder(CSymbolIndex& out) : out_(out), tk_(out.tokens_), n_(static_cast<int>(tk_.size())) {}

  void run() {
    computeDepths();
    int a = 0;
    while (a < n_) {
      while (!bodies_.isEmpty() && a > bodies_.last().close) bodies_.removeLast();
      if (!bodies_.isEmpty() && a == bodies_.last().close) {
        const Body body = bodies_.takeLast();
        a = afterBody(body.close, body.keyword, body.tag);
        continue;
      }
      trimDeclarators(a);
      if (is(tk_[a], u",") && !declarators_.isEmpty() && depth_[a] == declarators_.last().depth) {
        a = nextDeclarator(a);
        continue;
      }
      a = step(a);
    }
    out_.isMember_.resize(out_.decls_.size(), false);
    for (int id : std::as_const(memberIds_)) out_.isMember_[id] = true;
  }

 private:
  CSymbolIndex& out_;
  const QList<CTok>& tk_;
  const int n_;
  std::vector<int> depth_;       // brackets open before each token (a closer counts after its pop)
  std::vector<int> braceDepth_;  // "{" open before each token
  std::vector<int> blockOpen_;   // the innermost "{" open before each token, or -1
  QSet<int> directiveLines_;
  QSet<QString> typeNames_;
  QStringList tagOrder_;
  QHash<QString, QHash<QString, int>> members_;  // tag -> member name -> offset
  QHash<int, int> memberDeclAt_;                 // member offset -> declaration id
  QSet<int> memberIds_;
  QHash<QString, QList<Site>> sites_;
  QHash<QString, int> lastTypeLike_;
  QHash<QString, int> firstTag_;  // keyword + " " + tag -> declaration id
  QList<Body> bodies_;
  QList<Declarator> declarators_;

  const QString& text(int i) const { return tk_[i].text; }
  bool at(int i, const char16_t* t) const { return i >= 0 && i < n_ && tk_[i].text == QStringView(t); }
  bool ident(int i) const { return i >= 0 && i < n_ && tk_[i].isIdent; }
  bool keyword(int i) const { return cwords::isKeyword(tk_[i].text); }
  int partner(int i) const { return out_.bracketPairs_.value(i, -1); }

  void computeDepths() {
    depth_.resize(n_);
    braceDepth_.resize(n_);
    blockOpen_.resize(n_);
    int depth = 0, braces = 0;
    QList<int> blocks;
    for (int i = 0; i < n_; ++i) {
      const QString& t = tk_[i].text;
      if (isCloseBracket(t)) {
        depth = std::max(0, depth - 1);
        if (t == QLatin1String("}")) {
          braces = std::max(0, braces - 1);
          if (!blocks.isEmpty()) blocks.removeLast();
        }
      }
      depth_[i] = depth;
      braceDepth_[i] = braces;
      blockOpen_[i] = blocks.isEmpty() ? -1 : blocks.last();
      if (isOpenBracket(t)) {
        ++depth;
        if (t == QLatin1String("{")) {
          ++braces;
          blocks.append(i);
        }
      }
      if (cwords::isDirective(t)) directiveLines_.insert(tk_[i].line);
    }
  }

  // ---- Declaring ----------------------------------------------------------

  // True when a declaration could stand at the name token i.
  bool declLike(int i) const {
    if (!ident(i) || keyword(i) || i + 1 >= n_) return false;
    // "]" ends a structured binding's names ("auto [a, b] = p;").
    static const QSet<QString> follows{"=", ";", ",", "[", "]", "(", ")", ":", "{"};
    return follows.contains(text(i + 1));
  }

  const Body* directBody(int i) const {
    for (auto it = bodies_.crbegin(); it != bodies_.crend(); ++it)
      if (it->open < i && i < it->close) return braceDepth_[i] == it->depth ? &*it : nullptr;
    return nullptr;
  }

  // Whether a name declared in the block opened at `open` is seen at token i.
  bool visible(const Site& site, int i) const {
    if (site.block < 0) return true;
    const int close = partner(site.block);
    return site.from < i && (close < 0 || i <= close);
  }

  // `block` is the "{" whose block holds the name (by default the innermost
  // around it; members are seen everywhere, like file-level names) and
  // `from` the token after which it is seen.
  int declare(DartSymKind kind, int nameIdx, const QString& signature, QList<DartSymParam> params = {}, int block = -2,
              int from = -1) {
    const CTok& t = tk_[nameIdx];
    const int id = out_.addDecl(DartSymDecl{0, kind, t.text, t.offset, static_cast<int>(t.text.size()), t.line,
                                            std::nullopt, signature, std::move(params)});
    addRef(nameIdx, id, false);
    if (kind == DartSymKind::variable || kind == DartSymKind::parameter || kind == DartSymKind::function) {
      QList<Site>& list = sites_[t.text];
      if (block == -2) block = directBody(nameIdx) ? -1 : blockOpen_[nameIdx];
      const Site site{t.offset, id, declLike(nameIdx), block, from >= 0 ? from : block};
      // Sites stay sorted by offset; one at an equal offset goes after the earlier ones.
      auto pos = std::upper_bound(list.begin(), list.end(), t.offset, [](int off, const Site& s) { return off < s.offset; });
      list.insert(pos, site);
    }
    if (kind == DartSymKind::function || kind == DartSymKind::cTypedef || kind == DartSymKind::cStruct ||
        kind == DartSymKind::cUnion || kind == DartSymKind::cEnum)
      lastTypeLike_.insert(t.text, id);
    return id;
  }

  void addRef(int i, std::optional<int> id, bool qualified) {
    out_.addRef(tk_[i].text, tk_[i].offset, tk_[i].line, id);
    out_.isQualified_.push_back(qualified);
  }

  // A variable or function declared directly in a tag body is one of its members.
  void maybeMember(int nameIdx, int id) {
    const Body* body = directBody(nameIdx);
    if (!body) return;
    memberIds_.insert(id);
    if (body->tag.isEmpty()) return;
    members_[body->tag].insert(text(nameIdx), tk_[nameIdx].offset);
    memberDeclAt_.insert(tk_[nameIdx].offset, id);
  }

  // "struct P.x" for a member of a named body; empty otherwise.
  QString memberSignature(int nameIdx) const {
    const Body* body = directBody(nameIdx);
    if (!body || body->tag.isEmpty()) return QString();
    return body->keyword + QLatin1Char(' ') + body->tag + QLatin1Char('.') + text(nameIdx);
  }

  int declareVariable(int nameIdx, const QString& signature) {
    const QString member = memberSignature(nameIdx);
    const int id = declare(DartSymKind::variable, nameIdx, member.isEmpty() ? signature : member);
    maybeMember(nameIdx, id);
    return id;
  }

  // ---- Signatures ---------------------------------------------------------

  static QString collapse(QString s) {
    while (s.contains(QLatin1String("  "))) s.replace(QLatin1String("  "), QLatin1String(" "));
    return s.trimmed();
  }

  // Words as written, "*" and "&" as "*", brackets as "[]", the rest dropped.
  QString plainSignature(const QList<int>& toks, int nameIdx) const {
    QStringList parts;
    for (int i : toks) {
      const QString& t = text(i);
      if (t == QLatin1String("*") || t == QLatin1String("&") || t == QLatin1String("&&")) parts << QStringLiteral("*");
      else if (t == QLatin1String("[") || t == QLatin1String("]")) parts << QStringLiteral("[]");
      else if (tk_[i].isIdent) parts << t;
    }
    const QString head = collapse(parts.join(QLatin1Char(' ')));
    return head.isEmpty() ? text(nameIdx) : head + QLatin1Char(' ') + text(nameIdx);
  }

  // Library types keep their template arguments and qualifiers: "vector<int> v".
  QString librarySignature(const QList<int>& toks, int nameIdx) const {
    QString head;
    QString marks;
    for (int i : toks) {
      const QString& t = text(i);
      if (t == QLatin1String("*") || t == QLatin1String("&") || t == QLatin1String("&&")) {
        marks += QStringLiteral(" *");
      } else if (t == QLatin1String("<") || t == QLatin1String(">") || t == QLatin1String("::")) {
        head += t;
      } else if (t == QLatin1String(",")) {
        head += QStringLiteral(", ");
      } else if (tk_[i].isIdent) {
        if (!head.isEmpty() && (head.back().isLetterOrNumber() || head.back() == QLatin1Char('_'))) head += QLatin1Char(' ');
        head += t;
      }
    }
    return head + marks + QLatin1Char(' ') + text(nameIdx);
  }

  QString variableSignature(const Declarator& d, int marksFrom, int nameIdx) const {
    if (!d.tagPrefix.isEmpty()) return d.tagPrefix + QLatin1Char(' ') + text(nameIdx);
    QList<int> toks = d.typeToks;
    for (int i = marksFrom; i < nameIdx; ++i) toks << i;
    return d.library ? librarySignature(toks, nameIdx) : plainSignature(toks, nameIdx);
  }

  // The return type written before the function name at i.
  QString returnType(int i) const {
    int b = i - 1;
    // A qualified name ("int Point::area(") keeps its class out of the type.
    while (b >= 1 && at(b, u"::") && ident(b - 1)) b -= 2;
    if (b >= 0 && at(b, u"~")) --b;
    QList<int> toks;
    static const QSet<QString> stops{";", "{", "}", ",", "(", ")", ":"};
    for (; b >= 0; --b) {
      if (stops.contains(text(b)) || directiveLines_.contains(tk_[b].line)) break;
      toks.prepend(b);
    }
    // A template head ("template <typename T>") is not part of the type.
    for (int k = static_cast<int>(toks.size()) - 1; k >= 0; --k) {
      if (text(toks[k]) != QLatin1String("template")) continue;
      int depth = 0, end = k + 1;
      for (; end < toks.size(); ++end) {
        if (text(toks[end]) == QLatin1String("<")) ++depth;
        else if (text(toks[end]) == QLatin1String(">") && --depth <= 0) break;
      }
      toks = toks.mid(end + 1);
      break;
    }
    QStringList words;
    for (int k : toks) {
      const QString& t = text(k);
      if (t == QLatin1String("static") || t == QLatin1String("extern") || t == QLatin1String("inline") ||
          t == QLatin1String("const"))
        continue;
      words << t;
    }
    const QString joined = words.join(QLatin1Char(' '));
    return joined.isEmpty() ? QStringLiteral("int") : joined;
  }

  struct Param {
    DartSymParam param;
    int nameIdx;
  };

  QList<Param> parseParams(int first, int end) const {
    QList<Param> out;
    end = std::min(end, n_);
    auto group = [&](int from, int to) {
      if (to - from == 1 && at(from, u"void")) return;
      // A default value ("int x = y") is no part of the name.
      int limit = from;
      while (limit < to && !(at(limit, u"=") && depth_[limit] == depth_[from])) ++limit;
      int name = -1;
      for (int k = from; k < limit; ++k)
        if (tk_[k].isIdent && !keyword(k)) name = k;
      if (name < 0) return;
      QStringList type;
      for (int k = from; k < name; ++k) {
        const QString& t = text(k);
        if (t == QLatin1String("const") || t == QLatin1String("*") || t == QLatin1String("&") || t == QLatin1String("&&"))
          continue;
        type << (t == QLatin1String("[") || t == QLatin1String("]") ? QStringLiteral("[]") : t);
      }
      out.append(Param{DartSymParam{text(name), collapse(type.join(QLatin1Char(' ')))}, name});
    };
    forEachTopLevelPiece(tk_, first, end, group);
    return out;
  }

  // ---- Resolution ---------------------------------------------------------

  std::optional<int> resolveGlobal(int i) const {
    const QString& name = text(i);
    const auto found = sites_.constFind(name);
    if (found != sites_.cend()) {
      const QList<Site>& list = *found;
      const int offset = tk_[i].offset;
      auto pos = std::lower_bound(list.begin(), list.end(), offset, [](const Site& s, int off) { return s.offset < off; });
      for (auto k = pos - list.begin() - 1; k >= 0; --k) {
        // Names of blocks already closed are out of sight ("{ int x = 2; }").
        if (!list[k].declLike || !visible(list[k], i)) continue;
        // The first declaration recorded at that offset.
        while (k > 0 && list[k - 1].offset == list[k].offset) --k;
        return list[k].id;
      }
    }
    const auto last = lastTypeLike_.constFind(name);
    if (last != lastTypeLike_.cend()) return *last;
    return std::nullopt;
  }

  std::optional<int> resolveMember(int i) const {
    for (const QString& tag : tagOrder_) {
      const auto map = members_.constFind(tag);
      if (map == members_.cend()) continue;
      const auto offset = map->constFind(text(i));
      if (offset == map->cend()) continue;
      const auto id = memberDeclAt_.constFind(*offset);
      if (id != memberDeclAt_.cend()) return *id;
      return std::nullopt;
    }
    return std::nullopt;
  }

  void reference(int i) {
    const bool member = i > 0 && (at(i - 1, u".") || at(i - 1, u"->"));
    const bool qualified = member || (i > 0 && at(i - 1, u"::"));
    addRef(i, member ? resolveMember(i) : resolveGlobal(i), qualified);
  }

  // ---- The scan -----------------------------------------------------------

  int step(int a) {
    const CTok& t = tk_[a];
    if (cwords::isDirective(t.text)) return directive(a);
    if (t.text == QLatin1String("struct") || t.text == QLatin1String("union") || t.text == QLatin1String("enum") ||
        t.text == QLatin1String("class"))
      return tag(a);
    if (t.text == QLatin1String("template") && at(a + 1, u"<")) return templateHead(a);
    if (t.text == QLatin1String("namespace") && ident(a + 1) && !at(a - 1, u"using")) {
      declare(DartSymKind::cTypedef, a + 1, QStringLiteral("namespace ") + text(a + 1));
      return a + 2;
    }
    if (t.text == QLatin1String("using") && ident(a + 1) && !keyword(a + 1) && at(a + 2, u"=")) {
      declare(DartSymKind::cTypedef, a + 1, QStringLiteral("using ") + text(a + 1));
      typeNames_.insert(text(a + 1));
      return a + 2;
    }
    if (t.text == QLatin1String("typedef")) return typedefStep(a);
    // A jump names a label, not a variable; the label may come after it.
    if (t.text == QLatin1String("goto") && ident(a + 1)) return a + 2;
    if (statementLabel(a)) return a + 2;
    if (t.text == QLatin1String("operator")) {
      if (const int next = operatorFunction(a); next >= 0) return next;
    }
    if (t.isIdent && !keyword(a) && at(a + 1, u"(")) {
      if (const int next = function(a); next >= 0) return next;
    }
    if (t.isIdent) {
      if (const int next = declaration(a); next >= 0) return next;
    }
    if (t.isIdent && !keyword(a)) reference(a);
    return a + 1;
  }

  int directive(int a) {
    if (text(a) == QLatin1String("#define") && ident(a + 1)) {
      declare(DartSymKind::cTypedef, a + 1, QStringLiteral("#define ") + text(a + 1));
      typeNames_.insert(text(a + 1));
    }
    // The whole directive line, and the lines a trailing backslash continues it to.
    int b = a;
    int line = tk_[a].line;
    while (b < n_) {
      if (tk_[b].line != line) {
        if (b > 0 && at(b - 1, u"\\")) line = tk_[b].line;
        else break;
      }
      ++b;
    }
    return b;
  }

  // "[ ... ]" groups after a name.
  int skipSubscripts(int b) const {
    while (at(b, u"[")) {
      int close = b + 1;
      while (close < n_ && !at(close, u"]")) ++close;
      b = close + 1;
    }
    return b;
  }

  // A balanced "<...>" group starting at b; the index after it, or -1.
  int skipAngles(int b) const {
    int depth = 0;
    for (int k = b; k < n_ && k < b + 256; ++k) {
      const QString& t = text(k);
      if (t == QLatin1String("<")) ++depth;
      else if (t == QLatin1String(">") && --depth == 0) return k + 1;
      else if (t == QLatin1String(";") || t == QLatin1String("{") || t == QLatin1String("}") || t == QLatin1String("="))
        return -1;
    }
    return -1;
  }

  int skipMarks(int b) const {
    while (b < n_ && (at(b, u"*") || at(b, u"&") || at(b, u"&&") || cwords::isQualifier(text(b)))) ++b;
    return b;
  }

  int tag(int a) {
    const QString kw = text(a);
    const DartSymKind kind = kw == QLatin1String("union") ? DartSymKind::cUnion
                             : kw == QLatin1String("enum") ? DartSymKind::cEnum
                                                           : DartSymKind::cStruct;
    int t2 = a + 1;
    if (kw == QLatin1String("enum") && (at(t2, u"class") || at(t2, u"struct"))) ++t2;
    int tagIdx = -1;
    if (ident(t2)) {
      tagIdx = t2;
      ++t2;
    }
    // The body's "{" comes before any ";", "=", bracket or "}" (a function
    // returning "struct Node *" has its "(" first).
    int body = -1;
    for (int b = t2; b < n_; ++b) {
      const QString& t = text(b);
      if (t == QLatin1String("{")) {
        body = b;
        break;
      }
      if (t == QLatin1String(";") || t == QLatin1String("=") || t == QLatin1String("(") || t == QLatin1String(")") ||
          t == QLatin1String("}") || t == QLatin1String("struct") || t == QLatin1String("union") ||
          t == QLatin1String("enum") || t == QLatin1String("class") || t == QLatin1String("typedef"))
        break;
    }
    const QString tagName = tagIdx >= 0 ? text(tagIdx) : QString();
    if (tagIdx >= 0 && body < 0) {
      const QString key = kw + QLatin1Char(' ') + tagName;
      const auto known = firstTag_.constFind(key);
      if (known != firstTag_.cend()) {
        addRef(tagIdx, *known, false);
      } else {
        firstTag_.insert(key, declare(kind, tagIdx, key));
        typeNames_.insert(tagName);
      }
      const int v = skipMarks(t2);
      if (ident(v) && !keyword(v)) {
        const int f = skipSubscripts(v + 1);
        if (at(f, u";") || at(f, u"=") || at(f, u",") || at(f, u")")) {
          declareVariable(v, key + QLatin1Char(' ') + text(v));
          declarators_.append(Declarator{depth_[v], {a, tagIdx}, false, key});
          return f;
        }
      }
      return t2;
    }
    if (body < 0) return a + 1;
    if (tagIdx >= 0) {
      const QString key = kw + QLatin1Char(' ') + tagName;
      const int id = declare(kind, tagIdx, key);
      if (!firstTag_.contains(key)) firstTag_.insert(key, id);
      typeNames_.insert(tagName);
    }
    const int close = partner(body) >= 0 ? partner(body) : n_;
    if (kind == DartSymKind::cEnum) {
      enumConstants(body, close, tagName);
      return close < n_ ? afterBody(close, kw, tagName) : n_;
    }
    if (!tagName.isEmpty()) {
      if (!tagOrder_.contains(tagName)) tagOrder_.append(tagName);
      members_[tagName].clear();
    }
    bodies_.append(Body{kw, tagName, body, close, braceDepth_[body] + 1});
    return body + 1;
  }

  // The names at the start of each comma-separated entry of an enum body.
  void enumConstants(int open, int close, const QString& tagName) {
    bool expectName = true;
    for (int b = open + 1; b < close && b < n_; ++b) {
      if (depth_[b] != depth_[open] + 1) continue;
      if (at(b, u",")) {
        expectName = true;
      } else if (expectName) {
        expectName = false;
        if (ident(b) && !keyword(b)) {
          const QString sig = tagName.isEmpty() ? QString(QStringLiteral("enum ") + text(b))
                                                : QString(QStringLiteral("enum ") + tagName + QLatin1Char('.') + text(b));
          declare(DartSymKind::cEnum, b, sig);
        }
      }
    }
  }

  // After a body's "}": the variables declared with its type, up to ";".
  int afterBody(int close, const QString& kw, const QString& tagName) {
    const QString prefix = tagName.isEmpty() ? kw : kw + QLatin1Char(' ') + tagName;
    bool initializer = false;
    int b = close + 1;
    for (; b < n_ && !at(b, u";"); ++b) {
      const QString& t = text(b);
      if (t == QLatin1String("{") || t == QLatin1String("}")) {
        if (t == QLatin1String("{") && partner(b) > b) {
          b = partner(b);
          continue;
        }
        break;
      }
      if (t == QLatin1String("=")) initializer = true;
      else if (t == QLatin1String(",") && depth_[b] == depth_[close]) initializer = false;
      else if (!initializer && ident(b) && !keyword(b) && t != tagName) declareVariable(b, prefix + QLatin1Char(' ') + t);
    }
    return b;
  }

  int templateHead(int a) {
    int depth = 0;
    for (int b = a + 1; b < n_ && b < a + 256; ++b) {
      const QString& t = text(b);
      if (t == QLatin1String("<")) {
        ++depth;
      } else if (t == QLatin1String(">")) {
        if (--depth == 0) return b + 1;
      } else if (t == QLatin1String(";") || t == QLatin1String("{") || t == QLatin1String("}")) {
        return a + 1;
      } else if (t == QLatin1String("typename") || t == QLatin1String("class")) {
        // A pack ("class... Ts") has its dots before the name.
        int name = b + 1;
        while (at(name, u".")) ++name;
        if (!ident(name)) continue;
        declare(DartSymKind::cTypedef, name, t + QLatin1Char(' ') + text(name));
        typeNames_.insert(text(name));
        b = name;
      } else if (cwords::isBasicType(t) && ident(b + 1) && !keyword(b + 1) &&
                 (at(b + 2, u",") || at(b + 2, u">") || at(b + 2, u"="))) {
        // A value parameter ("template <int R, int C>").
        declare(DartSymKind::parameter, b + 1, t + QLatin1Char(' ') + text(b + 1));
        ++b;
      }
    }
    return a + 1;
  }

  int typedefStep(int a) {
    int braces = 0;
    int end = a + 1;
    QList<int> names;
    int lastIdent = -1;
    for (; end < n_; ++end) {
      const QString& t = text(end);
      if (t == QLatin1String("{")) {
        ++braces;
      } else if (t == QLatin1String("}")) {
        --braces;
      } else if (braces == 0 && (t == QLatin1String(";") || t == QLatin1String("typedef"))) {
        break;  // a second "typedef" means the first lacked its ";"
      } else if (t == QLatin1String("enum")) {
        int open = end + 1;
        if (ident(open)) ++open;
        if (at(open, u"{") && partner(open) > open) {
          enumConstants(open, partner(open), ident(end + 1) ? text(end + 1) : QString());
        }
      }
      if (braces == 0 && ident(end) && !keyword(end)) {
        lastIdent = end;
        if (depth_[end] == depth_[a] && (at(end + 1, u",") || at(end + 1, u";") || at(end + 1, u"["))) names << end;
      }
    }
    if (names.isEmpty() && lastIdent >= 0) names << lastIdent;
    for (int k : names) {
      declare(DartSymKind::cTypedef, k, QStringLiteral("typedef ") + text(k));
      typeNames_.insert(text(k));
    }
    return at(end, u"typedef") ? end : end + 1;
  }

  bool hasTypeBefore(int i) const {
    if (i == 0) return false;
    int b = i - 1;
    while (b >= 0 && (at(b, u"*") || at(b, u"&") || cwords::isQualifier(text(b)))) --b;
    if (b < 0) return false;
    const QString& u = text(b);
    if (cwords::isBasicType(u) || u == QLatin1String("struct") || u == QLatin1String("union") || u == QLatin1String("enum"))
      return true;
    if (u == QLatin1String(">")) return true;  // a template type: "vector<int> f();"
    if (!tk_[b].isIdent || keyword(b)) return false;
    if (b == 0 || at(b - 1, u";") || at(b - 1, u"{") || at(b - 1, u"}") || at(b - 1, u":")) return true;
    return at(b - 1, u"::") && ident(b - 2);  // "std::string f();"
  }

  // A constructor or destructor: the class's own name in its body, or "X::X".
  bool constructorName(int a) const {
    const QString& name = text(a);
    if (a >= 2 && at(a - 1, u"::") && text(a - 2) == name) return true;
    if (a >= 3 && at(a - 1, u"~") && at(a - 2, u"::") && text(a - 3) == name) return true;
    const Body* body = directBody(a);
    return body && body->tag == name;
  }

  // "name:" opening a statement inside a function body: a goto target.
  bool statementLabel(int a) const {
    return ident(a) && !keyword(a) && at(a + 1, u":") && braceDepth_[a] > 0 && !directBody(a) && a > 0 &&
           (at(a - 1, u"{") || at(a - 1, u"}") || at(a - 1, u";") || labelColon(a - 1));
  }

  // "operator*(", "operator()(", "operator<<(": a member or free operator,
  // whose parameters are seen in its body as any function's are.
  int operatorFunction(int a) {
    int open = a + 1;
    if (at(open, u"(") && at(open + 1, u")")) open += 2;
    while (open < n_ && open < a + 4 && !at(open, u"(") && !tk_[open].isIdent) ++open;
    if (!at(open, u"(")) return -1;
    return function(a, open);
  }

  int function(int a, int open = -1) {
    if (open < 0) open = a + 1;
    const int c = partner(open);
    if (c < 0) return -1;
    int after = c + 1;
    while (after < n_ && (at(after, u"const") || at(after, u"override") || at(after, u"noexcept") || at(after, u"final")))
      ++after;
    const bool ctor = constructorName(a);
    const bool definition = at(after, u"{") || (ctor && at(after, u":"));
    const bool prototype = at(after, u";") && (ctor || hasTypeBefore(a));
    if (!definition && !prototype) return -1;
    if (a > 0) {
      static const QSet<QString> notBefore{"=", ",", "(", "return", ".", "->"};
      if (notBefore.contains(text(a - 1))) return -1;
      if (at(a - 1, u":") && at(a - 2, u")")) return -1;  // a member initializer "x(v)"
    }
    const QList<Param> params = parseParams(open + 1, c);
    if (open != a + 1) {
      // An operator declares no name of its own.
      if (definition) declareParameters(a, after, params);
      return c + 1;
    }
    QList<DartSymParam> list;
    QStringList labels;
    for (const Param& p : params) {
      list << p.param;
      labels << p.param.label();
    }
    const QString head = ctor ? QString() : returnType(a) + QLatin1Char(' ');
    const QString signature =
        QString(head + text(a) + QLatin1Char('(') + labels.join(QStringLiteral(", ")) + QLatin1Char(')')).trimmed();
    const int id = declare(DartSymKind::function, a, signature, list);
    maybeMember(a, id);
    if (definition) declareParameters(a, after, params);
    return c + 1;
  }

  // Parameters are seen in the body: the first "{" after the header at its level.
  void declareParameters(int a, int after, const QList<Param>& params) {
    int body = after;
    while (body < n_ && !(at(body, u"{") && depth_[body] == depth_[a])) ++body;
    for (const Param& p : params)
      declare(DartSymKind::parameter, p.nameIdx, p.param.label(), {}, body < n_ ? body : -1, a + 1);
  }

  // The ":" at i ends an access specifier or a default label ("public:").
  bool labelColon(int i) const {
    return at(i, u":") && (at(i - 1, u"public") || at(i - 1, u"private") || at(i - 1, u"protected") || at(i - 1, u"default"));
  }

  bool expressionContext(int a) const {
    if (a == 0) return false;
    // The ":" of "c ? x : MAX * n" (not a label, not a member initializer list).
    if (at(a - 1, u":") && !labelColon(a - 1) && !at(a - 2, u")")) return true;
    static const QSet<QString> operators{"=",  "return", ",",  "(",  "[",  "?",  "+",  "-",  "*",  "/",  "%",
                                         "<",  ">",      "<=", ">=", "==", "!=", "&&", "||", "!",  "<<", "+=",
                                         "-=", "*=",     "/=", "%=", "&",  "|",  "^",  "~",  ".",  "->", "::"};
    if (at(a - 1, u"(") && at(a - 2, u"for")) return false;
    return operators.contains(text(a - 1));
  }

  bool statementStart(int a) const {
    if (a == 0) return true;
    const QString& p = text(a - 1);
    if (p == QLatin1String("{") || p == QLatin1String("}") || p == QLatin1String(";") || labelColon(a - 1)) return true;
    return p == QLatin1String("(") && at(a - 2, u"for");
  }

  // The "(" after a declared name inside a function body starts a
  // constructor call ("Point p(1, 2);") unless it reads as a parameter list.
  bool objectConstruction(int declStart, int open) const {
    const int close = partner(open);
    if (close < 0 || !(at(close + 1, u";") || at(close + 1, u","))) return false;
    if (braceDepth_[declStart] == 0 || directBody(declStart)) return false;
    for (const Param& p : parseParams(open + 1, close))
      if (!p.param.type.isEmpty()) return false;
    return true;
  }

  bool endsDeclarator(int f, int declStart) const {
    if (f >= n_) return false;
    const QString& t = text(f);
    if (t == QLatin1String("=") || t == QLatin1String(";") || t == QLatin1String(",") || t == QLatin1String(")") ||
        t == QLatin1String(":") || t == QLatin1String("{"))
      return true;
    return t == QLatin1String("(") && objectConstruction(declStart, f);
  }

  int declaration(int a) {
    const QString& t = text(a);
    const bool plain = cwords::isBasicType(t) || typeNames_.contains(t);
    // A type name inside an expression ("MAX * n", "x = Point(1, 2)") starts
    // no declaration; as a declaration start it makes no reference either.
    if (plain && !cwords::isBasicType(t) && expressionContext(a)) return a + 1;
    const bool std = t == QLatin1String("std") && at(a + 1, u"::") && ident(a + 2);
    const bool library = !plain && (std || cwords::isLibraryType(t));
    bool unknown = false;
    int b = a + 1;
    if (std) b = a + 3;
    if (!plain && !library) {
      // Two names in a row at the start of a statement declare the second
      // with a type the index does not know ("ifstream in;").
      if (keyword(a) || cwords::isExtraKeyword(t) || !statementStart(a)) return -1;
      int v = b;
      if (at(v, u"<")) v = skipAngles(v);
      if (v < 0) return -1;
      v = skipMarks(v);
      if (!ident(v) || keyword(v) || cwords::isBasicType(text(v)) || !endsDeclarator(skipSubscripts(v + 1), a)) return -1;
      unknown = true;
    }
    // A library type's word that the program uses as a variable's name
    // ("list = push(list, 1)") is that variable.
    if (library && !std && !at(b, u"<") && !at(b, u"*") && !at(b, u"&") && !at(b, u"&&") && !ident(b) &&
        resolveGlobal(a))
      return -1;
    // The program's own template types take arguments too ("Matrix<2, 3> a;").
    if (plain && at(b, u"<"))
      if (const int e = skipAngles(b); e >= 0) b = e;
    if (library || unknown) {
      if (at(b, u"<")) {
        const int e = skipAngles(b);
        if (e < 0) {
          if (unknown) return -1;
          return a + 1;
        }
        b = e;
      }
      while (at(b, u"::") && ident(b + 1)) {
        b += 2;
        if (at(b, u"<")) {
          const int e = skipAngles(b);
          if (e < 0) return a + 1;
          b = e;
        }
      }
      if (unknown) reference(a);
    }
    const int typeEnd = b;
    // Pointer marks, qualifiers and further type words up to the name.
    while (b < n_) {
      if (at(b, u"*") || at(b, u"&") || at(b, u"&&")) {
        ++b;
        continue;
      }
      if (at(b, u"[") && t == QLatin1String("auto")) return structuredBinding(b);
      if (at(b, u"(") && at(b + 1, u"*") && ident(b + 2) && at(b + 3, u")") && at(b + 4, u"("))
        return functionPointer(a, b);
      if (!tk_[b].isIdent || at(b, u"operator")) return b;
      if (keyword(b) || cwords::isBasicType(text(b)) || typeNames_.contains(text(b))) {
        ++b;
        continue;
      }
      break;
    }
    if (b >= n_) return n_;
    const int nameIdx = b;
    const int f = skipSubscripts(nameIdx + 1);
    if (!endsDeclarator(f, a)) return nameIdx;

    Declarator d{depth_[nameIdx], {}, library || unknown, {}};
    int marksFrom = typeEnd;
    for (int k = a; k < typeEnd; ++k) d.typeToks << k;
    // Type words after the marks' start ("unsigned long *p") belong to the type.
    for (int k = typeEnd; k < nameIdx; ++k) {
      if (at(k, u"*") || at(k, u"&") || at(k, u"&&")) break;
      d.typeToks << k;
      marksFrom = k + 1;
    }
    declareVariable(nameIdx, d.library ? variableSignature(d, marksFrom, nameIdx) : plainSignature(rangeOf(a, nameIdx), nameIdx));
    declarators_.append(d);
    return f;
  }

  // "auto [a, b] = pair;" or "for (auto &[key, value] : map)": each name
  // in the brackets is a variable.
  int structuredBinding(int open) {
    int close = open + 1;
    while (close < n_ && (ident(close) || at(close, u","))) ++close;
    if (!at(close, u"]") || !(at(close + 1, u"=") || at(close + 1, u":") || at(close + 1, u"{"))) return open;
    QList<int> ids;
    for (int k = open + 1; k < close; ++k)
      if (ident(k) && !keyword(k)) ids << declareVariable(k, QStringLiteral("auto ") + text(k));
    for (int id : ids) {
      QList<int> others = ids;
      others.removeOne(id);
      out_.bindings_.insert(id, others);
    }
    return close + 1;
  }

  // "int (*pick)(int, int) = add;": a variable holding a function.
  int functionPointer(int a, int open) {
    const int name = open + 2;
    const int params = partner(open + 4);
    if (params < 0) return open;
    QString signature;
    for (int k = a; k <= params; ++k) {
      if (k > a && tk_[k].isIdent && tk_[k - 1].isIdent) signature += QLatin1Char(' ');
      signature += text(k);
    }
    declareVariable(name, signature);
    return params + 1;
  }

  static QList<int> rangeOf(int from, int to) {
    QList<int> list;
    for (int k = from; k < to; ++k) list << k;
    return list;
  }

  void trimDeclarators(int a) {
    while (!declarators_.isEmpty()) {
      const Declarator& d = declarators_.last();
      if (depth_[a] < d.depth || (depth_[a] == d.depth && at(a, u";")))
        declarators_.removeLast();
      else
        break;
    }
  }

  // A "," of a declaration: the next declarator ("int a = 1, *b;").
  int nextDeclarator(int comma) {
    const Declarator d = declarators_.last();
    const int marksFrom = comma + 1;
    int b = marksFrom;
    while (b < n_ && (at(b, u"*") || at(b, u"&") || at(b, u"&&") || cwords::isQualifier(text(b)))) ++b;
    if (!ident(b) || keyword(b) || cwords::isBasicType(text(b))) return comma + 1;
    const int f = skipSubscripts(b + 1);
    const int declStart = d.typeToks.isEmpty() ? comma : d.typeToks.first();
    if (!endsDeclarator(f, declStart) || at(f, u":")) return comma + 1;
    declareVariable(b, variableSignature(d, marksFrom, b));
    return f;
  }
};

CSymbolIndex CSymbolIndex::analyze(const QString& source) {
  CSymbolIndex index;
  index.text_ = source;
  index.tokens_ = cTokenize(source);
  index.bracketPairs_ = cMatchParens(index.tokens_);
  index.refs_.reserve(index.tokens_.size() / 2);
  index.decls_.reserve(index.tokens_.size() / 8);
  CIndexBuilder(index).run();
  return index;
}

bool CSymbolIndex::isKeyword(const QString& word) const {
  return cwords::isKeyword(word) || cwords::isExtraKeyword(word) || cwords::isBasicType(word);
}

QString CSymbolIndex::kindSentence(DartSymKind kind) const {
  switch (kind) {
    case DartSymKind::function: return QStringLiteral("Ini adalah fungsi");
    case DartSymKind::variable: return QStringLiteral("Ini adalah variabel");
    case DartSymKind::parameter: return QStringLiteral("Ini adalah parameter");
    case DartSymKind::cStruct: return QStringLiteral("Ini adalah struct (tipe data bentukan)");
    case DartSymKind::cUnion: return QStringLiteral("Ini adalah union");
    case DartSymKind::cEnum: return QStringLiteral("Ini adalah enum");
    case DartSymKind::cTypedef: return QStringLiteral("Ini adalah typedef / makro");
    default: return QStringLiteral("Ini adalah simbol");
  }
}
