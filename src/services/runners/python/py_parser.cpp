#include "services/runners/python/py_parser.h"

#include <set>

namespace pyinterp {

namespace {

constexpr int kMaxExprNesting = 200;
constexpr int kMaxBlockNesting = 100;

std::string quoted(std::string_view t) { return "\"" + std::string(t) + "\""; }

class Parser {
 public:
  explicit Parser(std::vector<LogicalLine> lines) : lines_(std::move(lines)) {}

  Block program() { return suite(-1); }

  // One expression (a tuple when commas follow) that must use the whole line.
  ExprP fieldExpression() {
    ExprP e = exprList();
    if (peek()) throw SyntaxError{"Sintaks error: ekspresi f-string tidak valid."};
    return e;
  }

 private:
  std::vector<LogicalLine> lines_;
  size_t pos_ = 0;
  size_t tp_ = 0;
  int nest_ = 0;
  int blocks_ = 0;

  // ------------------------------------------------------------ tokens

  const Token* peek(size_t ahead = 0) const {
    if (pos_ >= lines_.size()) return nullptr;
    const auto& toks = lines_[pos_].tokens;
    return tp_ + ahead < toks.size() ? &toks[tp_ + ahead] : nullptr;
  }
  bool peekOp(std::string_view t) const {
    const Token* k = peek();
    return k && k->isOp(t);
  }
  bool peekKw(std::string_view t) const {
    const Token* k = peek();
    return k && k->isName(t);
  }
  void advance() {
    if (peek()) ++tp_;
  }
  int curLine() const {
    if (pos_ < lines_.size()) return lines_[pos_].lineNo;
    return lines_.empty() ? 1 : lines_.back().lineNo;
  }
  [[noreturn]] void expected(std::string_view what, int line) {
    throw SyntaxError{syntaxMessage("diharapkan " + quoted(what), line)};
  }
  [[noreturn]] void unexpected(const Token& t) {
    throw SyntaxError{syntaxMessage("token tak terduga " + quoted(t.text), t.line)};
  }
  void expectOp(std::string_view t, int line) {
    if (!peekOp(t)) expected(t, line);
    advance();
  }
  std::string expectIdent() {
    const Token* t = peek();
    if (!t || t->kind != TokKind::name) throw SyntaxError{syntaxMessage("diharapkan nama", curLine())};
    advance();
    return t->text;
  }
  bool atLineEnd() const { return peek() == nullptr; }
  void lineDone(int line) {
    if (pos_ >= lines_.size()) return;
    if (const Token* t = peek()) throw SyntaxError{syntaxMessage("token tak terduga " + quoted(t->text), line)};
    nextLine();
  }
  void nextLine() {
    ++pos_;
    tp_ = 0;
  }

  struct Nest {
    Parser& p;
    explicit Nest(Parser& parser) : p(parser) {
      if (++p.nest_ > kMaxExprNesting)
        throw SyntaxError{syntaxMessage("ekspresi bersarang terlalu dalam", p.curLine())};
    }
    ~Nest() { --p.nest_; }
  };

  ExprP make(EK k, int line) { return std::make_unique<Expr>(k, line); }

  // ------------------------------------------------------------ expressions

  ExprP ternary() {
    Nest guard(*this);
    ExprP a = orExpr();
    if (peekKw("if")) {
      const int line = curLine();
      advance();
      ExprP cond = ternary();
      if (!peekKw("else")) throw SyntaxError{"Sintaks error: diharapkan \"else\" pada ekspresi ternary."};
      advance();
      ExprP other = ternary();
      ExprP t = make(EK::ternary, line);
      t->a = std::move(a);
      t->b = std::move(cond);
      t->c = std::move(other);
      return t;
    }
    return a;
  }

  ExprP exprList() {
    ExprP e = ternary();
    if (!peekOp(",")) return e;
    ExprP t = make(EK::tuple, e->line);
    t->items.push_back(std::move(e));
    while (peekOp(",")) {
      advance();
      if (atLineEnd()) break;
      t->items.push_back(ternary());
    }
    return t;
  }

  ExprP orExpr() {
    ExprP left = andExpr();
    while (peekKw("or")) {
      const int line = curLine();
      advance();
      ExprP e = make(EK::boolop, line);
      e->text = "or";
      e->a = std::move(left);
      e->b = andExpr();
      left = std::move(e);
    }
    return left;
  }

  ExprP andExpr() {
    ExprP left = notExpr();
    while (peekKw("and")) {
      const int line = curLine();
      advance();
      ExprP e = make(EK::boolop, line);
      e->text = "and";
      e->a = std::move(left);
      e->b = notExpr();
      left = std::move(e);
    }
    return left;
  }

  ExprP notExpr() {
    if (peekKw("not")) {
      Nest guard(*this);
      const int line = curLine();
      advance();
      ExprP e = make(EK::unary, line);
      e->text = "not";
      e->a = notExpr();
      return e;
    }
    return comparison();
  }

  ExprP comparison() {
    ExprP first = bitOr();
    ExprP cmp;
    for (;;) {
      std::string op;
      const Token* t = peek();
      if (!t) break;
      const Token* t2 = peek(1);
      if (t->isName("not") && t2 && t2->isName("in")) {
        op = "not in";
        advance();
        advance();
      } else if (t->kind == TokKind::op &&
                 (t->text == "==" || t->text == "!=" || t->text == "<" || t->text == ">" || t->text == "<=" ||
                  t->text == ">=")) {
        op = t->text;
        advance();
      } else if (t->isName("in")) {
        op = "in";
        advance();
      } else {
        break;
      }
      if (!cmp) {
        cmp = make(EK::compare, first->line);
        cmp->items.push_back(std::move(first));
      }
      cmp->ops.push_back(op);
      cmp->items.push_back(bitOr());
    }
    return cmp ? std::move(cmp) : std::move(first);
  }

  ExprP binaryLevel(ExprP (Parser::*next)(), std::initializer_list<const char*> ops) {
    ExprP left = (this->*next)();
    for (;;) {
      const Token* t = peek();
      if (!t || t->kind != TokKind::op) break;
      const char* found = nullptr;
      for (const char* o : ops)
        if (t->text == o) found = o;
      if (!found) break;
      const int line = t->line;
      advance();
      ExprP e = make(EK::binary, line);
      e->text = found;
      e->a = std::move(left);
      e->b = (this->*next)();
      left = std::move(e);
    }
    return left;
  }

  ExprP bitOr() { return binaryLevel(&Parser::bitAnd, {"|"}); }
  ExprP bitAnd() { return binaryLevel(&Parser::additive, {"&"}); }
  ExprP additive() { return binaryLevel(&Parser::multiplicative, {"+", "-"}); }
  ExprP multiplicative() { return binaryLevel(&Parser::unary, {"*", "/", "//", "%"}); }

  ExprP unary() {
    const Token* t = peek();
    if (t && t->kind == TokKind::op && (t->text == "-" || t->text == "+")) {
      Nest guard(*this);
      const int line = t->line;
      std::string op = t->text;
      advance();
      ExprP e = make(EK::unary, line);
      e->text = op;
      e->a = unary();
      return e;
    }
    return power();
  }

  ExprP power() {
    ExprP base = postfix();
    if (peekOp("**")) {
      Nest guard(*this);
      const int line = curLine();
      advance();
      ExprP e = make(EK::binary, line);
      e->text = "**";
      e->a = std::move(base);
      e->b = unary();
      return e;
    }
    return base;
  }

  ExprP postfix() {
    ExprP e = primary();
    for (;;) {
      if (peekOp("(")) {
        const int line = curLine();
        advance();
        ExprP c = make(EK::call, line);
        c->a = std::move(e);
        if (!peekOp(")")) {
          for (;;) {
            const Token* t = peek();
            const Token* t2 = peek(1);
            if (t && t->kind == TokKind::name && t2 && t2->isOp("=")) {
              std::string kw = t->text;
              for (const std::string& seen : c->argNames)
                if (seen == kw) throw SyntaxError{syntaxMessage("argumen kata kunci \"" + kw + "\" berulang", line)};
              advance();
              advance();
              c->argNames.push_back(kw);
              c->items.push_back(ternary());
            } else {
              if (!c->argNames.empty() && !c->argNames.back().empty())
                throw SyntaxError{syntaxMessage("argumen posisi setelah argumen kata kunci", line)};
              c->argNames.push_back("");
              c->items.push_back(ternary());
            }
            if (!peekOp(",")) break;
            advance();
          }
        }
        expectOp(")", curLine());
        e = std::move(c);
      } else if (peekOp("[")) {
        const int line = curLine();
        advance();
        ExprP start;
        if (!peekOp(":")) start = ternary();
        if (!peekOp(":")) {
          expectOp("]", curLine());
          ExprP ix = make(EK::index, line);
          ix->a = std::move(e);
          ix->b = std::move(start);
          e = std::move(ix);
          continue;
        }
        advance();
        ExprP stop, step;
        if (!peekOp(":") && !peekOp("]")) stop = ternary();
        if (peekOp(":")) {
          advance();
          if (!peekOp("]")) step = ternary();
        }
        expectOp("]", curLine());
        ExprP s = make(EK::slice, line);
        s->a = std::move(e);
        s->b = std::move(start);
        s->c = std::move(stop);
        s->d = std::move(step);
        e = std::move(s);
      } else if (peekOp(".")) {
        const int line = curLine();
        advance();
        const Token* t = peek();
        if (!t || t->kind != TokKind::name) throw SyntaxError{syntaxMessage("diharapkan nama", curLine())};
        advance();
        ExprP m = make(EK::attr, line);
        m->a = std::move(e);
        m->text = t->text;
        e = std::move(m);
      } else {
        return e;
      }
    }
  }

  ExprP primary() {
    const Token* t = peek();
    if (!t) throw SyntaxError{"Sintaks error: ekspresi tidak lengkap."};
    const int line = t->line;
    switch (t->kind) {
      case TokKind::number: {
        advance();
        ExprP e = make(EK::num, line);
        e->text = t->text;
        return e;
      }
      case TokKind::str:
      case TokKind::fstr: return stringRun();
      case TokKind::name: {
        if (t->text == "True" || t->text == "False") {
          advance();
          ExprP e = make(EK::boolean, line);
          e->text = t->text;
          return e;
        }
        if (t->text == "None") {
          advance();
          return make(EK::none, line);
        }
        if (t->text == "lambda") return lambda();
        advance();
        ExprP e = make(EK::name, line);
        e->text = t->text;
        return e;
      }
      case TokKind::op: break;
    }
    if (t->text == "(") {
      advance();
      if (peekOp(")")) {
        advance();
        return make(EK::tuple, line);
      }
      ExprP first = ternary();
      if (!peekOp(",")) {
        expectOp(")", curLine());
        return first;
      }
      ExprP tup = make(EK::tuple, line);
      tup->items.push_back(std::move(first));
      while (peekOp(",")) {
        advance();
        if (peekOp(")")) break;
        tup->items.push_back(ternary());
      }
      expectOp(")", curLine());
      return tup;
    }
    if (t->text == "[") {
      advance();
      ExprP list = make(EK::list, line);
      if (!peekOp("]")) {
        for (;;) {
          list->items.push_back(ternary());
          if (!peekOp(",")) break;
          advance();
        }
      }
      expectOp("]", curLine());
      return list;
    }
    if (t->text == "{") {
      advance();
      if (peekOp("}")) {
        advance();
        return make(EK::dict, line);
      }
      ExprP first = ternary();
      if (peekOp(":")) {
        advance();
        ExprP d = make(EK::dict, line);
        d->items.push_back(std::move(first));
        d->values.push_back(ternary());
        while (peekOp(",")) {
          advance();
          if (peekOp("}")) break;
          d->items.push_back(ternary());
          if (!peekOp(":")) expected(":", curLine());
          advance();
          d->values.push_back(ternary());
        }
        expectOp("}", curLine());
        return d;
      }
      ExprP s = make(EK::set, line);
      s->items.push_back(std::move(first));
      while (peekOp(",")) {
        advance();
        if (peekOp("}")) break;
        s->items.push_back(ternary());
      }
      expectOp("}", curLine());
      return s;
    }
    unexpected(*t);
  }

  ExprP lambda() {
    const int line = curLine();
    advance();
    ExprP l = make(EK::lambda, line);
    if (!peekOp(":")) {
      for (;;) {
        const Token* t = peek();
        if (!t || t->kind != TokKind::name) throw SyntaxError{syntaxMessage("diharapkan nama", curLine())};
        advance();
        l->params.push_back(t->text);
        if (!peekOp(",")) break;
        advance();
      }
    }
    expectOp(":", curLine());
    l->a = ternary();
    return l;
  }

  // Adjacent string literals join into one; any f-string makes the whole an f-string.
  ExprP stringRun() {
    const int line = peek()->line;
    std::vector<ExprP> parts;
    bool anyF = false;
    std::string plain;
    while (const Token* t = peek()) {
      if (t->kind == TokKind::str) {
        plain += t->text;
        ExprP s = make(EK::str, line);
        s->text = t->text;
        parts.push_back(std::move(s));
      } else if (t->kind == TokKind::fstr) {
        anyF = true;
        ExprP f = fstring(t->text, line);
        for (auto& p : f->items) parts.push_back(std::move(p));
      } else {
        break;
      }
      advance();
    }
    if (!anyF) {
      ExprP s = make(EK::str, line);
      s->text = std::move(plain);
      return s;
    }
    ExprP f = make(EK::fstr, line);
    f->items = std::move(parts);
    return f;
  }

 public:
  // An f-string's raw body to its parts.
  static ExprP fstring(std::string_view raw, int line) {
    auto f = std::make_unique<Expr>(EK::fstr, line);
    std::string lit;
    auto flush = [&] {
      if (lit.empty()) return;
      auto s = std::make_unique<Expr>(EK::str, line);
      s->text = unescape(lit);
      f->items.push_back(std::move(s));
      lit.clear();
    };
    const size_t n = raw.size();
    size_t i = 0;
    while (i < n) {
      const char c = raw[i];
      if (c == '\\' && i + 1 < n) {
        lit += c;
        lit += raw[i + 1];
        i += 2;
        continue;
      }
      if (c == '}') {
        if (i + 1 < n && raw[i + 1] == '}') {
          lit += '}';
          i += 2;
          continue;
        }
        throw SyntaxError{syntaxMessage("ekspresi f-string tidak valid", line)};
      }
      if (c != '{') {
        lit += c;
        ++i;
        continue;
      }
      if (i + 1 < n && raw[i + 1] == '{') {
        lit += '{';
        i += 2;
        continue;
      }
      flush();
      i = field(raw, i + 1, line, *f);
    }
    flush();
    return f;
  }

 private:
  // Parses the replacement field starting after "{"; returns the position after "}".
  static size_t field(std::string_view raw, size_t i, int line, Expr& into) {
    const size_t n = raw.size();
    const size_t start = i;
    int depth = 0;
    size_t exprEnd = std::string_view::npos;
    bool debug = false;
    for (; i < n; ++i) {
      const char c = raw[i];
      if (c == '\'' || c == '"') {
        const size_t close = raw.find(c, i + 1);
        if (close == std::string_view::npos) throw SyntaxError{"Sintaks error: f-string tidak lengkap."};
        i = close;
        continue;
      }
      if (c == '(' || c == '[' || c == '{') {
        ++depth;
        continue;
      }
      if (c == ')' || c == ']' || (c == '}' && depth > 0)) {
        --depth;
        continue;
      }
      if (depth > 0) continue;
      if (c == '}' || c == ':') break;
      if (c == '!' && i + 1 < n && raw[i + 1] != '=') break;
      if ((c == '=' || c == '!' || c == '<' || c == '>') && i + 1 < n && raw[i + 1] == '=') {
        ++i;
        continue;
      }
      if (c == '=') {
        exprEnd = i;
        debug = true;
        ++i;
        while (i < n && raw[i] == ' ') ++i;
        break;
      }
    }
    if (exprEnd == std::string_view::npos) exprEnd = i;
    if (i >= n) throw SyntaxError{"Sintaks error: f-string tidak lengkap."};
    const std::string_view exprText = raw.substr(start, exprEnd - start);
    size_t first = exprText.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) throw SyntaxError{syntaxMessage("ekspresi f-string tidak valid", line)};
    auto fld = std::make_unique<Expr>(EK::field, line);
    {
      std::vector<LogicalLine> one;
      one.push_back({0, line, lexLine(exprText, line)});
      Parser sub(std::move(one));
      fld->a = sub.fieldExpression();
    }
    if (debug) {
      auto s = std::make_unique<Expr>(EK::str, line);
      s->text = std::string(raw.substr(start, i - start));  // the expression and "=" as written
      into.items.push_back(std::move(s));
    }
    bool converted = false;
    if (i < n && raw[i] == '!') {
      if (i + 2 >= n || (raw[i + 1] != 'r' && raw[i + 1] != 's' && raw[i + 1] != 'a'))
        throw SyntaxError{syntaxMessage("ekspresi f-string tidak valid", line)};
      fld->text = std::string(1, raw[i + 1]);
      converted = true;
      i += 2;
    }
    // "{x=}" shows the repr unless a conversion or a format part says otherwise.
    if (debug && !converted && !(i < n && raw[i] == ':')) fld->text = "r";
    if (i < n && raw[i] == ':') {
      ++i;
      const size_t specStart = i;
      int d = 0;
      for (; i < n; ++i) {
        if (raw[i] == '{') ++d;
        else if (raw[i] == '}') {
          if (d == 0) break;
          --d;
        }
      }
      if (i >= n) throw SyntaxError{"Sintaks error: f-string tidak lengkap."};
      fld->b = fstring(raw.substr(specStart, i - specStart), line);
    }
    if (i >= n || raw[i] != '}') throw SyntaxError{"Sintaks error: f-string tidak lengkap."};
    into.items.push_back(std::move(fld));
    return i + 1;
  }

  // ------------------------------------------------------------ statements

  Block suite(int indent) {
    Block out;
    while (pos_ < lines_.size() && lines_[pos_].indent > indent) out.push_back(statement());
    return out;
  }

  Block headerBlock(int line, int indent) {
    expectOp(":", line);
    lineDone(line);
    if (++blocks_ > kMaxBlockNesting) throw SyntaxError{syntaxMessage("blok bersarang terlalu dalam", line)};
    Block b = suite(indent);
    --blocks_;
    return b;
  }

  bool clauseAt(int indent, std::string_view keyword) const {
    return pos_ < lines_.size() && lines_[pos_].indent == indent && !lines_[pos_].tokens.empty() &&
           lines_[pos_].tokens[0].isName(keyword);
  }

  StmtP statement() {
    tp_ = 0;
    const LogicalLine& L = lines_[pos_];
    const int N = L.lineNo;
    const int I = L.indent;
    if (L.tokens.empty()) {
      nextLine();
      return std::make_unique<Stmt>(SK::pass, N);
    }
    const Token& first = L.tokens[0];
    if (first.kind == TokKind::name) {
      const std::string& k = first.text;
      if (k == "def") return defStmt(N, I);
      if (k == "class") return classStmt(N, I);
      if (k == "try") return tryStmt(N, I);
      if (k == "if" || k == "elif") return ifStmt(N, I);
      if (k == "while") {
        advance();
        auto s = std::make_unique<Stmt>(SK::whileStmt, N);
        s->value = ternary();
        s->body = headerBlock(N, I);
        loopElse(*s, I);
        return s;
      }
      if (k == "for") return forStmt(N, I);
      if (k == "return") {
        advance();
        auto s = std::make_unique<Stmt>(SK::returnStmt, N);
        if (!atLineEnd()) s->value = exprList();
        lineDone(N);
        return s;
      }
      if (k == "raise") {
        advance();
        auto s = std::make_unique<Stmt>(SK::raise, N);
        if (!atLineEnd()) s->value = ternary();
        lineDone(N);
        return s;
      }
      if (k == "break" || k == "continue" || k == "pass") {
        advance();
        lineDone(N);
        return std::make_unique<Stmt>(k == "break" ? SK::breakStmt : k == "continue" ? SK::continueStmt : SK::pass, N);
      }
      if (k == "import" || k == "from") return importStmt(N, k == "from");
    }
    return simpleStmt(N);
  }

  void loopElse(Stmt& s, int I) {
    if (!clauseAt(I, "else")) return;
    const int line = lines_[pos_].lineNo;
    advance();
    s.orElse = headerBlock(line, I);
    s.hasElse = true;
  }

  StmtP defStmt(int N, int I) {
    advance();
    auto s = std::make_unique<Stmt>(SK::def, N);
    s->name = expectIdent();
    expectOp("(", N);
    std::set<std::string> seen;
    bool sawDefault = false;
    auto noteName = [&](const std::string& name) {
      if (!seen.insert(name).second)
        throw SyntaxError{syntaxMessage("parameter " + quoted(name) + " ditulis dua kali", N)};
    };
    if (!peekOp(")")) {
      for (;;) {
        const Token* t = peek();
        if (t && t->isOp("*")) {
          advance();
          s->varArgs = expectIdent();
          noteName(s->varArgs);
        } else if (t && t->isOp("**")) {
          advance();
          s->kwArgs = expectIdent();
          noteName(s->kwArgs);
        } else {
          if (!t || t->kind != TokKind::name) throw SyntaxError{syntaxMessage("parameter tidak valid", N)};
          advance();
          Param p;
          p.name = t->text;
          noteName(p.name);
          if (peekOp("=")) {
            advance();
            p.defaultValue = ternary();
            sawDefault = true;
          } else if (sawDefault) {
            throw SyntaxError{
                syntaxMessage("parameter " + quoted(p.name) + " tanpa nilai bawaan setelah parameter bernilai bawaan", N)};
          }
          s->params.push_back(std::move(p));
        }
        if (!peekOp(",")) break;
        advance();
      }
    }
    expectOp(")", N);
    s->body = headerBlock(N, I);
    return s;
  }

  StmtP classStmt(int N, int I) {
    advance();
    auto s = std::make_unique<Stmt>(SK::classDef, N);
    s->name = expectIdent();
    if (peekOp("(")) {
      advance();
      s->base = expectIdent();
      expectOp(")", N);
    }
    s->body = headerBlock(N, I);
    return s;
  }

  StmtP tryStmt(int N, int I) {
    advance();
    auto s = std::make_unique<Stmt>(SK::tryStmt, N);
    s->body = headerBlock(N, I);
    while (clauseAt(I, "except")) {
      Handler h;
      h.line = lines_[pos_].lineNo;
      advance();
      if (!peekOp(":")) {
        h.type = ternary();
        if (peekKw("as")) {
          advance();
          h.name = expectIdent();
        }
      }
      h.body = headerBlock(h.line, I);
      s->handlers.push_back(std::move(h));
    }
    if (!s->handlers.empty() && clauseAt(I, "else")) {
      const int line = lines_[pos_].lineNo;
      advance();
      s->orElse = headerBlock(line, I);
      s->hasElse = true;
    }
    if (clauseAt(I, "finally")) {
      const int line = lines_[pos_].lineNo;
      advance();
      s->finally = headerBlock(line, I);
      s->hasFinally = true;
    }
    if (s->handlers.empty() && !s->hasFinally)
      throw SyntaxError{syntaxMessage("try harus diikuti except", N)};
    return s;
  }

  StmtP ifStmt(int N, int I) {
    advance();
    auto s = std::make_unique<Stmt>(SK::ifStmt, N);
    s->value = ternary();
    s->body = headerBlock(N, I);
    while (pos_ < lines_.size() && lines_[pos_].indent == I) {
      const LogicalLine& L = lines_[pos_];
      if (L.tokens.empty()) {
        nextLine();
        continue;
      }
      if (L.tokens[0].isName("elif")) {
        tp_ = 0;
        advance();
        ElifClause c;
        c.cond = ternary();
        c.body = headerBlock(L.lineNo, I);
        s->elifs.push_back(std::move(c));
      } else if (L.tokens[0].isName("else")) {
        tp_ = 0;
        advance();
        s->orElse = headerBlock(L.lineNo, I);
        s->hasElse = true;
      } else {
        break;
      }
    }
    return s;
  }

  StmtP forStmt(int N, int I) {
    advance();
    auto s = std::make_unique<Stmt>(SK::forStmt, N);
    s->names.push_back(expectIdent());
    while (peekOp(",")) {
      advance();
      const Token* t = peek();
      if (!t || t->kind != TokKind::name) throw SyntaxError{syntaxMessage("diharapkan nama", curLine())};
      advance();
      s->names.push_back(t->text);
    }
    if (!peekKw("in")) throw SyntaxError{syntaxMessage("diharapkan \"in\" pada for", N)};
    advance();
    s->value = ternary();
    s->body = headerBlock(N, I);
    loopElse(*s, I);
    return s;
  }

  StmtP importStmt(int N, bool from) {
    advance();
    auto s = std::make_unique<Stmt>(SK::import, N);
    s->isFrom = from;
    s->module = expectIdent();
    if (from) {
      if (peekKw("import")) {
        advance();
        if (peekOp("*")) {
          advance();
          s->names.push_back("*");
          s->aliases.push_back("");
        } else {
          for (;;) {
            s->names.push_back(expectIdent());
            std::string alias;
            if (peekKw("as")) {
              advance();
              alias = expectIdent();
            }
            s->aliases.push_back(alias);
            if (!peekOp(",")) break;
            advance();
          }
        }
      }
    } else {
      s->names.push_back(s->module);
      std::string alias;
      if (peekKw("as")) {
        advance();
        alias = expectIdent();
      }
      s->aliases.push_back(alias);
      while (peekOp(",")) {
        advance();
        s->names.push_back(expectIdent());
        std::string a;
        if (peekKw("as")) {
          advance();
          a = expectIdent();
        }
        s->aliases.push_back(a);
      }
    }
    lineDone(N);
    return s;
  }

  static bool isTarget(const Expr& e) { return e.kind == EK::name || e.kind == EK::attr || e.kind == EK::index; }

  StmtP simpleStmt(int N) {
    ExprP e = ternary();
    const Token* t = peek();
    static const char* const kAug[] = {"+=", "-=", "*=", "/=", "//=", "%="};
    if (t && t->kind == TokKind::op) {
      for (const char* op : kAug) {
        if (t->text != op) continue;
        advance();
        auto s = std::make_unique<Stmt>(SK::augAssign, N);
        s->op = std::string(op, std::char_traits<char>::length(op) - 1);
        s->value = ternary();
        lineDone(N);
        if (e->kind != EK::name && e->kind != EK::attr && e->kind != EK::index)
          throw SyntaxError{syntaxMessage("target augmented assignment tidak valid", N)};
        s->target = std::move(e);
        return s;
      }
      if (t->text == "=") {
        advance();
        auto s = std::make_unique<Stmt>(SK::assign, N);
        s->value = exprList();
        lineDone(N);
        bool ok = isTarget(*e);
        if (e->kind == EK::tuple) {
          ok = !e->items.empty();
          for (auto& item : e->items)
            if (!isTarget(*item)) ok = false;
        }
        if (!ok) throw SyntaxError{syntaxMessage("target assignment tidak valid", N)};
        s->target = std::move(e);
        return s;
      }
      if (t->text == ",") {
        // Several targets: names, attributes and subscripts (a[i], a[j] = a[j], a[i]).
        if (!isTarget(*e)) throw SyntaxError{syntaxMessage("target assignment tidak valid", N)};
        ExprP tup = make(EK::tuple, e->line);
        tup->items.push_back(std::move(e));
        while (peekOp(",")) {
          advance();
          const Token* n = peek();
          if (!n || n->kind != TokKind::name) throw SyntaxError{syntaxMessage("target assignment tidak valid", N)};
          ExprP item = postfix();
          if (!isTarget(*item)) throw SyntaxError{syntaxMessage("target assignment tidak valid", N)};
          tup->items.push_back(std::move(item));
        }
        expectOp("=", N);
        auto s = std::make_unique<Stmt>(SK::assign, N);
        s->value = exprList();
        lineDone(N);
        s->target = std::move(tup);
        return s;
      }
    }
    lineDone(N);
    auto s = std::make_unique<Stmt>(SK::expr, N);
    s->value = std::move(e);
    return s;
  }
};

}  // namespace

Block parseLines(std::vector<LogicalLine> lines) {
  Parser p(std::move(lines));
  return p.program();
}

Block parseProgram(std::string_view source) { return parseLines(buildLines(source)); }

}  // namespace pyinterp
