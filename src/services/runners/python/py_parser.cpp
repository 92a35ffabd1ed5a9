/*
 * Turns the tokenised lines of a small Python subset into a tree of Stmt and Expr nodes by
 * recursive descent. parseProgram has buildLines make the lines, and a Parser then walks them with
 * one cursor, a line index and a token index, which all its methods share. suite() reads the
 * statements of a block, compound statements call headerBlock() to get back to suite(), and
 * expressions go down a ladder of methods with one rung for each precedence level. Each line is
 * scanned for Python outside the subset before its tokens are parsed. Every problem is thrown as a
 * SyntaxError, so the first one ends the parse and no partial tree comes out.
 */
#include "services/runners/python/py_parser.h"

#include "services/runners/runner_limits.h"

#include <set>

namespace pyinterp {

namespace {

// Bounds the recursion of the expression methods, counted by Nest. Each ternary() costs one level,
// so each pair of brackets around an expression does too; 200 open levels are accepted and the
// next one throws.
constexpr int kMaxExprNesting = 200;
// Bounds indented blocks inside one another, counted in headerBlock(). The top level of the
// program does not count.
constexpr int kMaxBlockNesting = 100;

std::string inQuotes(std::string_view t) { return "\"" + std::string(t) + "\""; }

// Owns the lines for the whole parse and never changes them after construction. This is why a
// Token pointer from peek() can still be read after advance() or nextLine().
class Parser {
 public:
  explicit Parser(std::vector<LogicalLine> lines) : lines_(std::move(lines)) {}

  // The outermost block sits at column 0, so a program whose first line is indented is refused as
  // unexpected indentation.
  Block program() { return suite(Level{}); }

  // One expression (a tuple when commas follow) that must use the whole line.
  ExprP fieldExpression() {
    // Reads lines_[0] without a check, so the parser must have been built with at least one line;
    // field() builds it with exactly one.
    refuseOutsideSubset(lines_[0]);
    ExprP e = exprList();
    // A token left over means the text was more than one expression: in "{a b}" the expression
    // ends after a, and b is refused here.
    if (peek()) throw SyntaxError{syntaxMessage("ekspresi f-string tidak valid", curLine())};
    return e;
  }

 private:
  std::vector<LogicalLine> lines_;
  // pos_ is the current line and tp_ the next token in that line. nest_ and blocks_ hold the
  // present depth of expressions and blocks, not totals.
  size_t pos_ = 0;
  size_t tp_ = 0;
  int nest_ = 0;
  int blocks_ = 0;

  // ------------------------------------------------------------ tokens

  const Token* peek(size_t ahead = 0) const {
    // Returns null at the end of the current line and never looks into the next one, so no
    // expression can run over a line end by itself.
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
    // Stops at the end of the line, so tp_ never grows past the token count.
    if (peek()) ++tp_;
  }
  int curLine() const {
    if (pos_ < lines_.size()) return lines_[pos_].lineNo;
    return lines_.empty() ? 1 : lines_.back().lineNo;
  }
  [[noreturn]] void expected(std::string_view what, int line) {
    throw SyntaxError{syntaxMessage("diharapkan " + inQuotes(what), line)};
  }
  [[noreturn]] void unexpected(const Token& t) {
    throw SyntaxError{syntaxMessage("token tak terduga " + inQuotes(t.text), t.line)};
  }
  void expectOp(std::string_view t, int line) {
    // The caller chooses the line for the error, mostly the line of the statement's header; the
    // token is consumed only when it matches.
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
    // Ends a simple statement. In "x = 1 2" the value stops after 1, and the 2 still waiting is
    // reported here rather than silently dropped.
    if (pos_ >= lines_.size()) return;
    if (const Token* t = peek()) throw SyntaxError{syntaxMessage("token tak terduga " + inQuotes(t->text), line)};
    nextLine();
  }
  void nextLine() {
    ++pos_;
    // tp_ counts within one line, so it has to restart whenever pos_ moves.
    tp_ = 0;
  }

  // Scope guard for one level of expression recursion: the depth drops again on every way out of
  // the method that holds it.
  struct Nest {
    Parser& p;
    explicit Nest(Parser& parser) : p(parser) {
      if (++p.nest_ > kMaxExprNesting)
        throw SyntaxError{syntaxMessage("ekspresi bersarang terlalu dalam", p.curLine())};
    }
    ~Nest() { --p.nest_; }
  };

  ExprP make(EK k, int line) { return std::make_unique<Expr>(k, line); }

  // One more operand of a chain (1 + 1 + ... + 1): a chain too long for its
  // tree to be run is refused.
  void countTerm(int& terms) const {
    // terms starts at 1 for the first operand, so a chain with n operators reaches n + 1. Nest
    // does not see such chains, because they are built in a loop, yet the tree gets one level
    // deeper with each operator.
    if (++terms > kRunnerMaxExpressionTerms)
      throw SyntaxError{syntaxMessage(runnerExpressionTooLongMessage().toStdString(), curLine())};
  }

  // ------------------------------------------------------------ outside the subset

  // Python that the subset does not run: said so, with the line, rather than
  // a parser message that reads like a typo of the learner's.
  [[noreturn]] static void refuse(const std::string& what, int line, const std::string& hint = {}) {
    // Builds the whole message itself, without syntaxMessage(): the subject, the fixed phrase, the
    // hint after a semicolon if there is one, then the line number in brackets.
    std::string m = what + " belum didukung di subset pembelajaran";
    if (!hint.empty()) m += "; " + hint;
    throw SyntaxError{m + " (baris " + std::to_string(line) + ")."};
  }

  // The tokens of a line that only Python outside the subset uses. Called as
  // the parser reaches each line, so errors come in the order of the lines.
  static void refuseOutsideSubset(const LogicalLine& L) {
    const int line = L.lineNo;
    // Tested before the tokens, so a bracket left open is reported ahead of anything else on the
    // line.
    if (L.continuesInBrackets)
      refuse("Kurung yang berlanjut ke baris berikutnya", line,
             "tulis isinya dalam satu baris, atau akhiri baris dengan \\ untuk menyambungnya");
    // Open brackets so far. It tells a comprehension, where "for" stands inside brackets, from a
    // for statement, where it stands at depth 0.
    int depth = 0;
    for (size_t k = 0; k < L.tokens.size(); ++k) {
      const Token& t = L.tokens[k];
      // For a token of this kind the text already is the subject of the message, so it is passed
      // on as it stands.
      if (t.kind == TokKind::refused) refuse(t.text, line);
      // These words are refused wherever they stand in the line, not only at its start, so they
      // cannot serve as variable or attribute names either.
      if (t.kind == TokKind::name) {
        const std::string& w = t.text;
        if (w == "is") refuse("Operator \"is\"", line, "bandingkan nilainya dengan == atau !=");
        if (w == "global" || w == "nonlocal")
          refuse("Pernyataan \"" + w + "\"", line, "kirim nilainya lewat parameter dan kembalikan dengan return");
        if (w == "del") refuse("Pernyataan \"del\"", line, "hapus elemen dengan pop() atau remove()");
        if (w == "assert") refuse("Pernyataan \"assert\"", line, "periksa dengan if lalu raise");
        if (w == "with") refuse("Pernyataan \"with\"", line);
        if (w == "yield") refuse("Generator (\"yield\")", line, "kumpulkan nilainya dalam list lalu kembalikan dengan return");
        if (w == "async" || w == "await") refuse("Pemrograman asinkron (\"" + w + "\")", line);
        if (w == "for" && depth > 0) refuse("Comprehension (\"for\" di dalam kurung)", line, "tulis dengan perulangan for dan append()");
        continue;
      }
      if (t.kind != TokKind::op) continue;
      const std::string& o = t.text;
      // Brackets only move the depth; the operators after them have no rung in the expression
      // ladder. "|" and "&" are absent because bitOr() and bitAnd() parse them. For the augmented
      // forms the hint drops the final "=", so "**=" suggests "x = x ** nilai".
      if (o == "(" || o == "[" || o == "{") ++depth;
      else if (o == ")" || o == "]" || o == "}") --depth;
      else if (o == ";") refuse("Beberapa pernyataan dalam satu baris (\";\")", line, "tulis setiap pernyataan di barisnya sendiri");
      else if (o == "@") refuse(k == 0 ? "Dekorator (\"@\")" : "Operator \"@\"", line);
      else if (o == ":=") refuse("Operator \":=\"", line, "tetapkan nilainya di baris tersendiri lebih dulu");
      else if (o == "->") refuse("Anotasi tipe (\"->\")", line, "hapus anotasinya");
      else if (o == "...") refuse("Ellipsis (\"...\")", line, "pakai pass");
      else if (o == "^" || o == "~" || o == "<<" || o == ">>") refuse("Operator \"" + o + "\"", line);
      else if (o == "**=" || o == "<<=" || o == ">>=" || o == "&=" || o == "|=" || o == "^=" || o == "@=")
        refuse("Operator \"" + o + "\"", line, "tulis x = x " + o.substr(0, o.size() - 1) + " nilai");
    }
  }

  // ------------------------------------------------------------ expressions

  ExprP ternary() {
    // Entry point for one expression without a top-level comma. Callers that separate items by
    // commas, such as arguments and list items, use it so that the comma is left for them.
    Nest guard(*this);
    ExprP a = orExpr();
    if (peekKw("if")) {
      const int line = curLine();
      advance();
      ExprP cond = ternary();
      if (!peekKw("else")) throw SyntaxError{syntaxMessage("diharapkan \"else\" pada ekspresi ternary", line)};
      advance();
      // Recursing here groups to the right: in "x if p else y if q else z" the second conditional
      // becomes the other branch of the first.
      ExprP other = ternary();
      ExprP t = make(EK::ternary, line);
      // Field order differs from source order only in name: a is the value when true, b the
      // condition, c the value when false.
      t->a = std::move(a);
      t->b = std::move(cond);
      t->c = std::move(other);
      return t;
    }
    return a;
  }

  ExprP exprList() {
    ExprP e = ternary();
    // Without a comma the expression is returned as it is; the comma, not the brackets, makes the
    // tuple.
    if (!peekOp(",")) return e;
    ExprP t = make(EK::tuple, e->line);
    t->items.push_back(std::move(e));
    while (peekOp(",")) {
      advance();
      // A comma at the end of the line adds no item but keeps the tuple, so "return 1," gives a
      // tuple of one.
      if (atLineEnd()) break;
      t->items.push_back(ternary());
    }
    return t;
  }

  // Groups to the left: "a or b or c" becomes (a or b) or c. The operands come from andExpr(), so
  // "and" binds tighter.
  ExprP orExpr() {
    ExprP left = andExpr();
    int terms = 1;
    while (peekKw("or")) {
      countTerm(terms);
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

  // Same shape as orExpr(), one rung lower; its operands may start with "not".
  ExprP andExpr() {
    ExprP left = notExpr();
    int terms = 1;
    while (peekKw("and")) {
      countTerm(terms);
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
    // The operand goes down to comparison(), so "not a == b" means not (a == b). "not not x"
    // recurses, hence the guard.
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

  // A chained comparison stays one node instead of nesting: "a < b < c" gives the items a, b, c
  // and the operators "<", "<", always one item more than operators. Nesting it as (a < b) < c
  // would change its meaning.
  ExprP comparison() {
    ExprP first = bitOr();
    ExprP cmp;
    for (;;) {
      std::string op;
      const Token* t = peek();
      if (!t) break;
      // "not" belongs to a comparison only when "in" follows. Otherwise the loop ends and "not" is
      // left for the caller, where it turns up as an unexpected token.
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
      // The node is made at the first operator, so a plain operand passes through without a
      // wrapper.
      if (!cmp) {
        cmp = make(EK::compare, first->line);
        cmp->items.push_back(std::move(first));
      }
      cmp->ops.push_back(op);
      cmp->items.push_back(bitOr());
    }
    // Both branches need std::move: without it the conditional would try to copy a unique_ptr.
    return cmp ? std::move(cmp) : std::move(first);
  }

  // One rung of left-associative operators. next parses the operands at the tighter rung, ops
  // lists what this rung accepts. For "10 - 4 - 3" the loop first wraps 10 - 4, then makes that
  // the left side of the second node, giving (10 - 4) - 3.
  ExprP binaryLevel(ExprP (Parser::*next)(), std::initializer_list<const char*> ops) {
    ExprP left = (this->*next)();
    int terms = 1;
    for (;;) {
      const Token* t = peek();
      if (!t || t->kind != TokKind::op) break;
      const char* found = nullptr;
      for (const char* o : ops)
        if (t->text == o) found = o;
      // An operator of another rung ends the loop without being consumed, so that a looser rung
      // further out can take it.
      if (!found) break;
      countTerm(terms);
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

  // The four rungs from loosest to tightest; each names the next as its operand parser, and this
  // order is the precedence. In "1 + 2 * 3" additive() gets 2 * 3 as one finished operand.
  ExprP bitOr() { return binaryLevel(&Parser::bitAnd, {"|"}); }
  ExprP bitAnd() { return binaryLevel(&Parser::additive, {"&"}); }
  ExprP additive() { return binaryLevel(&Parser::multiplicative, {"+", "-"}); }
  ExprP multiplicative() { return binaryLevel(&Parser::unary, {"*", "/", "//", "%"}); }

  ExprP unary() {
    // A sign binds looser than "**" but tighter than "*": "-2 ** 2" is -(2 ** 2), while "-a * b"
    // is (-a) * b.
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
      // Taking the right side from unary() allows "2 ** -1" and also groups to the right, as
      // unary() leads back here: "2 ** 3 ** 2" is 2 ** (3 ** 2), that is 512.
      e->b = unary();
      return e;
    }
    return base;
  }

  ExprP postfix() {
    // Each suffix wraps what has been built so far, so "a.b[0](x)" ends as a call on an index on
    // an attribute.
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
            if (t && (t->isOp("*") || t->isOp("**")))
              refuse("Argumen berbintang (\"" + t->text + "\") pada pemanggilan", line, "kirim nilainya satu per satu");
            // A name directly followed by "=" is a keyword argument, which takes two tokens of
            // lookahead. argNames and items grow together, with an empty name for a positional
            // argument: f(1, end=x) gives the names "" and "end".
            if (t && t->kind == TokKind::name && t2 && t2->isOp("=")) {
              std::string kw = t->text;
              for (const std::string& seen : c->argNames)
                if (seen == kw) throw SyntaxError{syntaxMessage("argumen kata kunci \"" + kw + "\" berulang", line)};
              advance();
              advance();
              c->argNames.push_back(kw);
              c->items.push_back(ternary());
            } else {
              // Looking at the last name is enough: after the first keyword argument no empty name
              // can be added any more.
              if (!c->argNames.empty() && !c->argNames.back().empty())
                throw SyntaxError{syntaxMessage("argumen posisi setelah argumen kata kunci", line)};
              c->argNames.push_back("");
              c->items.push_back(ternary());
            }
            if (!peekOp(",")) break;
            advance();
            if (peekOp(")")) break;  // a trailing comma
          }
        }
        expectOp(")", curLine());
        e = std::move(c);
      } else if (peekOp("[")) {
        const int line = curLine();
        advance();
        // The first ":" decides between index and slice. Parts left out stay null: "a[1:]" has
        // only a start, and "a[::2]" has only a step.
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
    // The line ended where an operand was due, as in "x = 1 +".
    if (!t) throw SyntaxError{syntaxMessage("ekspresi tidak lengkap", curLine())};
    const int line = t->line;
    switch (t->kind) {
      case TokKind::number: {
        advance();
        ExprP e = make(EK::num, line);
        // The number stays text in the tree; no value is computed here.
        e->text = t->text;
        return e;
      }
      case TokKind::str:
      // Both kinds go to the same method because plain strings and f-strings may stand side by
      // side.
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
      // refuse() never returns, so this case does not fall into the next one.
      case TokKind::refused: refuse(t->text, line);
      case TokKind::op: break;
    }
    // Only operator tokens get past the switch. A star that starts an operand is unpacking, as in
    // "[*a]"; call arguments are tested earlier, in postfix().
    if (t->text == "*" || t->text == "**")
      refuse("Pembongkaran berbintang (\"" + t->text + "nama\")", line, "tulis nilainya satu per satu");
    // "()" is an empty tuple, "(x,)" a tuple of one, and "(x)" just x: brackets alone leave no
    // node behind, so the tree does not show that they were written.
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
    // The list is tested for "]" first, as ternary() would reject an empty pair of brackets.
    if (t->text == "[") {
      advance();
      ExprP list = make(EK::list, line);
      if (!peekOp("]")) {
        for (;;) {
          list->items.push_back(ternary());
          if (!peekOp(",")) break;
          advance();
          if (peekOp("]")) break;  // a trailing comma
        }
      }
      expectOp("]", curLine());
      return list;
    }
    // Empty braces make a dict. Otherwise the token after the first expression decides: ":" means
    // dict, anything else a set.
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
        // Keys go to items and values to values, and equal positions belong together, so both must
        // grow in step.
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
    // Reached by operators that cannot begin an operand, such as a stray ")" or "/".
    unexpected(*t);
  }

  ExprP lambda() {
    const int line = curLine();
    advance();
    ExprP l = make(EK::lambda, line);
    // "lambda: 0" goes straight to the colon and leaves params empty.
    if (!peekOp(":")) {
      for (;;) {
        const Token* t = peek();
        if (t && (t->isOp("*") || t->isOp("**"))) refuse("Lambda dengan parameter berbintang", line, "tulis fungsinya dengan def");
        if (!t || t->kind != TokKind::name) throw SyntaxError{syntaxMessage("diharapkan nama", curLine())};
        advance();
        l->params.push_back(t->text);
        if (peekOp("=")) refuse("Lambda dengan nilai bawaan", line, "tulis fungsinya dengan def");
        if (!peekOp(",")) break;
        advance();
      }
    }
    expectOp(":", curLine());
    // The body takes no top-level comma, so in f(lambda x: x, 1) the 1 is the second argument of
    // the call.
    l->a = ternary();
    return l;
  }

  // Adjacent string literals join into one; any f-string makes the whole an f-string.
  ExprP stringRun() {
    // Safe to dereference only because primary() calls this with a string token in front.
    const int line = peek()->line;
    std::vector<ExprP> parts;
    bool anyF = false;
    // Both results are built side by side, since a later token may still be an f-string: "a" "b"
    // gives one string "ab", while "a" f"{x}" gives an f-string with the parts "a" and the field
    // x.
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
    // Literal text and replacement fields alternate in source order: "a{x}b" gives the string a,
    // the field x and the string b. It uses no cursor, so field() can call it again for a format
    // part.
    auto f = std::make_unique<Expr>(EK::fstr, line);
    std::string lit;
    auto flush = [&] {
      if (lit.empty()) return;
      auto s = std::make_unique<Expr>(EK::str, line);
      // Escapes are decoded for a whole literal piece at once, which is why the loop below stores
      // them undecoded. Empty pieces are left out.
      s->text = unescape(lit);
      f->items.push_back(std::move(s));
      lit.clear();
    };
    const size_t n = raw.size();
    size_t i = 0;
    while (i < n) {
      const char c = raw[i];
      // A backslash is copied along with the character after it, so the second of two backslashes
      // is not taken as the start of another escape.
      if (c == '\\' && i + 1 < n) {
        lit += c;
        lit += raw[i + 1];
        i += 2;
        continue;
      }
      if (c == '}') {
        // "}}" stands for one brace. A single "}" outside a field has nothing to close and is an
        // error.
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
      // The text before the field must go into the parts first, or the order would be lost.
      // field() then returns where the literal text resumes.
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
    // Finds where the expression text ends without parsing it: at a top-level "}", ":", "!" or
    // "=". i stays on the character that ended it, except after "=", where it moves on.
    for (; i < n; ++i) {
      const char c = raw[i];
      // Jumps to the next quote of the same kind, so brackets, colons and "=" within a string
      // literal do not count.
      if (c == '\'' || c == '"') {
        const size_t close = raw.find(c, i + 1);
        if (close == std::string_view::npos) throw SyntaxError{syntaxMessage("f-string tidak lengkap", line)};
        i = close;
        continue;
      }
      if (c == '(' || c == '[' || c == '{') {
        ++depth;
        continue;
      }
      // "}" closes a bracket only while one is open; at depth 0 it is left for the test that ends
      // the field.
      if (c == ')' || c == ']' || (c == '}' && depth > 0)) {
        --depth;
        continue;
      }
      // Inside brackets a colon belongs to the expression, as in "{a[1:2]}", and so does "=" in a
      // keyword argument.
      if (depth > 0) continue;
      if (c == '}' || c == ':') break;
      if (c == '!' && i + 1 < n && raw[i + 1] != '=') break;
      // Two-character comparisons are stepped over whole. Otherwise the second "=" of "{a==b}"
      // would be taken for the debug sign.
      if ((c == '=' || c == '!' || c == '<' || c == '>') && i + 1 < n && raw[i + 1] == '=') {
        ++i;
        continue;
      }
      // Debug form: for "x = }" the expression ends at index 2, and i stops at 4, past the space
      // after "=". The text shown before the value is then the first four characters, "x = ".
      if (c == '=') {
        exprEnd = i;
        debug = true;
        ++i;
        while (i < n && raw[i] == ' ') ++i;
        break;
      }
    }
    if (exprEnd == std::string_view::npos) exprEnd = i;
    // The text ran out before anything closed the field.
    if (i >= n) throw SyntaxError{syntaxMessage("f-string tidak lengkap", line)};
    const std::string_view exprText = raw.substr(start, exprEnd - start);
    size_t first = exprText.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) throw SyntaxError{syntaxMessage("ekspresi f-string tidak valid", line)};
    auto fld = std::make_unique<Expr>(EK::field, line);
    {
      // The expression is lexed by itself and run through a fresh Parser, so the cursor of the
      // parser around it is untouched. The line number is handed down so that errors name the line
      // of the f-string.
      std::vector<LogicalLine> one;
      one.push_back({0, line, lexLine(exprText, line)});
      Parser sub(std::move(one));
      fld->a = sub.fieldExpression();
    }
    // Goes in ahead of the field, so the written text comes before the value.
    if (debug) {
      auto s = std::make_unique<Expr>(EK::str, line);
      s->text = std::string(raw.substr(start, i - start));  // the expression and "=" as written
      into.items.push_back(std::move(s));
    }
    bool converted = false;
    if (i < n && raw[i] == '!') {
      // Only the letters r, s and a are accepted, and at least one more character must follow for
      // the field to be closed.
      if (i + 2 >= n || (raw[i + 1] != 'r' && raw[i + 1] != 's' && raw[i + 1] != 'a'))
        throw SyntaxError{syntaxMessage("ekspresi f-string tidak valid", line)};
      fld->text = std::string(1, raw[i + 1]);
      converted = true;
      i += 2;
    }
    // "{x=}" shows the repr unless a conversion or a format part says otherwise.
    if (debug && !converted && !(i < n && raw[i] == ':')) fld->text = "r";
    // The format part may hold fields of its own, so it is parsed as an f-string again: for
    // "{x:>{w}}" it is ">{w}", a string and a field. Braces are counted so that the inner "}" does
    // not end the outer field.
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
      if (i >= n) throw SyntaxError{syntaxMessage("f-string tidak lengkap", line)};
      fld->b = fstring(raw.substr(specStart, i - specStart), line);
    }
    // Catches extra characters after a conversion or after "=", as in "{x!rz}", where i stands on
    // z.
    if (i >= n || raw[i] != '}') throw SyntaxError{syntaxMessage("f-string tidak lengkap", line)};
    into.items.push_back(std::move(fld));
    return i + 1;
  }

  // ------------------------------------------------------------ statements

  // The indentation of a block: Python's column and the column with tabs
  // counted as one, which must agree in how they compare.
  struct Level {
    int col = 0;
    int alt = 0;
  };
  // suite() pushes on entry and pops on return, so back() is the block whose statements are being
  // read. headerBlock() and clauseAt() measure against it.
  std::vector<Level> levels_;  // the blocks being parsed, outermost first

  [[noreturn]] static void tabError(int line) {
    throw SyntaxError{syntaxMessage("tab dan spasi dicampur tidak konsisten pada indentasi", line)};
  }

  // -1, 0 or 1 as the line's indentation is left of, at or right of `lv`.
  static int compareIndent(const LogicalLine& L, const Level& lv) {
    // col gives the answer and alt only has to agree. With a block at col 8, alt 1, a line at 8
    // and 8 is equal by the first measure and deeper by the second, so it is refused. A line
    // further left is not tested here; suite() compares it with the outer blocks.
    const int c = L.indent < lv.col ? -1 : L.indent > lv.col ? 1 : 0;
    const int a = L.altIndent < lv.alt ? -1 : L.altIndent > lv.alt ? 1 : 0;
    if (c >= 0 && c != a) tabError(L.lineNo);
    return c;
  }

  // The statements of a block at `lv`. It ends at a line further left, which
  // must line up with an enclosing block.
  Block suite(Level lv) {
    levels_.push_back(lv);
    Block out;
    while (pos_ < lines_.size()) {
      const LogicalLine& L = lines_[pos_];
      const int c = compareIndent(L, lv);
      // Only headerBlock() may open a deeper level, so a deeper line in the middle of a block
      // belongs to nothing.
      if (c > 0) throw SyntaxError{syntaxMessage("indentasi tak terduga", L.lineNo)};
      // With blocks at 0, 4 and 8, a line at 4 ends the one at 8, while a line at 6 matches none
      // and throws. pos_ does not move, so the enclosing suite() reads the same line next.
      if (c < 0) {
        bool matches = false;
        for (const Level& outer : levels_) {
          if (outer.col != L.indent) continue;
          if (outer.alt != L.altIndent) tabError(L.lineNo);
          matches = true;
        }
        if (!matches)
          throw SyntaxError{syntaxMessage("indentasi tidak cocok dengan tingkat blok mana pun di luarnya", L.lineNo)};
        break;
      }
      // The loop relies on statement() moving pos_ forward: simple statements do so in lineDone(),
      // compound ones in headerBlock().
      out.push_back(statement());
    }
    levels_.pop_back();
    return out;
  }

  static std::string headerName(std::string_view keyword) {
    if (keyword == "def") return "definisi fungsi";
    if (keyword == "class") return "definisi class";
    return "pernyataan " + inQuotes(keyword);
  }

  // ":" ending a header on line `line`, then its block on the following,
  // deeper indented lines.
  Block headerBlock(int line, std::string_view keyword) {
    expectOp(":", line);
    // A body on the header's own line, as in "if x: y", is refused; the block must start on the
    // next line.
    if (peek())
      refuse("Pernyataan di baris yang sama setelah \":\"", line, "pindahkan ke baris berikutnya dengan indentasi");
    nextLine();
    if (++blocks_ > kMaxBlockNesting) throw SyntaxError{syntaxMessage("blok bersarang terlalu dalam", line)};
    const Level outer = levels_.back();
    // The next line must lie deeper than the block holding the header. The error names that line,
    // or the header's own when the input has ended.
    if (pos_ >= lines_.size() || compareIndent(lines_[pos_], outer) <= 0) {
      const int at = pos_ < lines_.size() ? lines_[pos_].lineNo : line;
      throw SyntaxError{syntaxMessage("blok setelah " + headerName(keyword) + " di baris " + std::to_string(line) +
                                          " harus menjorok ke dalam",
                                      at)};
    }
    // The first line sets the level for the whole block, so any depth will do as long as the lines
    // after it match. On return pos_ is at the first line after the block, where clauseAt() looks
    // for a clause.
    Block b = suite({lines_[pos_].indent, lines_[pos_].altIndent});
    --blocks_;
    return b;
  }

  // Whether the next line is the clause `keyword` (elif, else, except,
  // finally) of the compound statement whose block is the innermost one.
  bool clauseAt(std::string_view keyword) {
    if (pos_ >= lines_.size()) return false;
    const LogicalLine& L = lines_[pos_];
    // The inner block has been popped by now, so back() is the level of the statement itself. That
    // is how an "else" goes to the "if" in its own column and not to one nested deeper.
    if (L.tokens.empty() || !L.tokens[0].isName(keyword) || compareIndent(L, levels_.back()) != 0) return false;
    // Clause lines do not pass through statement(), so they are scanned here. On true the cursor
    // stands on the keyword, which the caller still has to step over.
    refuseOutsideSubset(L);
    tp_ = 0;
    return true;
  }

  StmtP statement() {
    tp_ = 0;
    const LogicalLine& L = lines_[pos_];
    const int N = L.lineNo;
    // A line without tokens becomes a pass statement, so it still leaves a node with its line
    // number.
    if (L.tokens.empty()) {
      nextLine();
      return std::make_unique<Stmt>(SK::pass, N);
    }
    refuseOutsideSubset(L);
    const Token& first = L.tokens[0];
    if (first.kind == TokKind::name) {
      const std::string& k = first.text;
      if (k == "def") return defStmt(N);
      if (k == "class") return classStmt(N);
      if (k == "try") return tryStmt(N);
      if (k == "if") return ifStmt(N);
      // Clauses that belong to a statement are taken by clauseAt() before they get here, so one
      // that arrives has no owner at its level.
      if (k == "elif") throw SyntaxError{syntaxMessage("\"elif\" tanpa \"if\" sebelumnya", N)};
      if (k == "else")
        throw SyntaxError{syntaxMessage("\"else\" tanpa \"if\", \"for\", \"while\" atau \"try\" sebelumnya", N)};
      if (k == "except" || k == "finally") throw SyntaxError{syntaxMessage(inQuotes(k) + " tanpa \"try\" sebelumnya", N)};
      // "match" is also an ordinary name in Python, so only the shape of a header is refused:
      // "match x:" is, while "match = 3" goes on as an assignment.
      if (k == "match" && L.tokens.size() > 2 && L.tokens.back().isOp(":"))
        refuse("Pernyataan \"match\"", N, "pakai if/elif/else");
      // Catches the old form print "Halo". An operator after the name, as in print(x), passes.
      if (k == "print" && L.tokens.size() > 1 && L.tokens[1].kind != TokKind::op)
        throw SyntaxError{syntaxMessage("print memerlukan tanda kurung, misalnya print(\"Halo\")", N)};
      if (k == "while") {
        advance();
        auto s = std::make_unique<Stmt>(SK::whileStmt, N);
        s->value = ternary();
        s->body = headerBlock(N, k);
        loopElse(*s);
        return s;
      }
      if (k == "for") return forStmt(N);
      if (k == "return") {
        advance();
        auto s = std::make_unique<Stmt>(SK::returnStmt, N);
        // A bare return leaves value null; with commas the value is a tuple.
        if (!atLineEnd()) s->value = exprList();
        lineDone(N);
        return s;
      }
      if (k == "raise") {
        advance();
        auto s = std::make_unique<Stmt>(SK::raise, N);
        // A bare raise leaves value null.
        if (!atLineEnd()) s->value = ternary();
        if (peekKw("from")) refuse("\"raise ... from ...\"", N, "tulis raise saja");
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
    // Whatever does not start with one of these keywords is an expression or an assignment.
    return simpleStmt(N);
  }

  void loopElse(Stmt& s) {
    if (!clauseAt("else")) return;
    const int line = lines_[pos_].lineNo;
    advance();
    s.orElse = headerBlock(line, "else");
    // A flag of its own records that the clause was written, apart from the statements in it.
    s.hasElse = true;
  }

  StmtP defStmt(int N) {
    advance();
    auto s = std::make_unique<Stmt>(SK::def, N);
    s->name = expectIdent();
    expectOp("(", N);
    // Names of all parameters, the starred ones included, so "def f(a, *a)" is refused as well.
    std::set<std::string> seen;
    bool sawDefault = false;
    auto noteName = [&](const std::string& name) {
      if (!seen.insert(name).second)
        throw SyntaxError{syntaxMessage("parameter " + inQuotes(name) + " ditulis dua kali", N)};
    };
    auto noAnnotation = [&] {
      if (peekOp(":")) refuse("Anotasi tipe (\"nama: tipe\")", N, "hapus anotasinya");
    };
    if (!peekOp(")")) {
      for (;;) {
        const Token* t = peek();
        if (t && (t->isOp("*") || t->isOp("**"))) {
          const bool two = t->isOp("**");
          advance();
          // A star followed by "," or ")" has no name and would mark keyword-only parameters.
          if (!two && (peekOp(",") || peekOp(")")))
            refuse("Parameter khusus kata kunci (\"*\" tanpa nama)", N);
          (two ? s->kwArgs : s->varArgs) = expectIdent();
          noteName(two ? s->kwArgs : s->varArgs);
          noAnnotation();
        } else if (t && t->isOp("/")) {
          refuse("Parameter khusus posisi (\"/\")", N);
        } else {
          if (!t || t->kind != TokKind::name) throw SyntaxError{syntaxMessage("parameter tidak valid", N)};
          advance();
          Param p;
          p.name = t->text;
          noteName(p.name);
          noAnnotation();
          if (peekOp("=")) {
            advance();
            p.defaultValue = ternary();
            sawDefault = true;
          } else if (sawDefault) {
            // Once one parameter has a default, a plain one after it is refused, as in "def f(a=1,
            // b)".
            throw SyntaxError{
                syntaxMessage("parameter " + inQuotes(p.name) + " tanpa nilai bawaan setelah parameter bernilai bawaan", N)};
          }
          s->params.push_back(std::move(p));
        }
        if (!peekOp(",")) break;
        advance();
        if (peekOp(")")) break;  // a trailing comma
      }
    }
    expectOp(")", N);
    s->body = headerBlock(N, "def");
    return s;
  }

  StmtP classStmt(int N) {
    advance();
    auto s = std::make_unique<Stmt>(SK::classDef, N);
    s->name = expectIdent();
    if (peekOp("(")) {
      advance();
      if (!peekOp(")")) {
        const Token* t = peek();
        // Tested before the base is read, since "metaclass=M" also begins with a name.
        if (t && t->kind == TokKind::name && peek(1) && peek(1)->isOp("="))
          refuse("Argumen kata kunci pada class", N);
        s->base = expectIdent();
        if (peekOp(".")) refuse("Class dasar dari modul (\"" + s->base + ".…\")", N);
        if (peekOp("(") || peekOp("[")) refuse("Class dasar berupa ekspresi", N);
        // A comma followed by anything but ")" announces a second base. "class A(B,):" has just a
        // trailing comma and is accepted.
        if (peekOp(",") && peek(1) && !peek(1)->isOp(")")) refuse("Pewarisan dari beberapa class", N);
        if (peekOp(",")) advance();
      }
      expectOp(")", N);
    }
    s->body = headerBlock(N, "class");
    return s;
  }

  StmtP tryStmt(int N) {
    advance();
    auto s = std::make_unique<Stmt>(SK::tryStmt, N);
    s->body = headerBlock(N, "try");
    // The clauses are tried in their fixed order: any number of except, then else, then finally.
    // One out of order is not picked up here and fails later in statement().
    while (clauseAt("except")) {
      Handler h;
      h.line = lines_[pos_].lineNo;
      advance();
      // A bare "except:" leaves type null and name empty.
      if (!peekOp(":")) {
        h.type = ternary();
        if (peekKw("as")) {
          advance();
          h.name = expectIdent();
        }
      }
      h.body = headerBlock(h.line, "except");
      s->handlers.push_back(std::move(h));
    }
    // Without a handler the else is not looked for, so try followed directly by else ends in the
    // error below.
    if (!s->handlers.empty() && clauseAt("else")) {
      const int line = lines_[pos_].lineNo;
      advance();
      s->orElse = headerBlock(line, "else");
      s->hasElse = true;
    }
    if (clauseAt("finally")) {
      const int line = lines_[pos_].lineNo;
      advance();
      s->finally = headerBlock(line, "finally");
      s->hasFinally = true;
    }
    if (s->handlers.empty() && !s->hasFinally)
      throw SyntaxError{syntaxMessage("try harus diikuti except", N)};
    return s;
  }

  StmtP ifStmt(int N) {
    advance();
    auto s = std::make_unique<Stmt>(SK::ifStmt, N);
    s->value = ternary();
    s->body = headerBlock(N, "if");
    // The elif clauses are kept as a flat list in source order instead of nested ifs. An else ends
    // the chain, so an elif after it reaches statement() and is refused.
    for (;;) {
      if (clauseAt("elif")) {
        const int line = lines_[pos_].lineNo;
        advance();
        ElifClause c;
        c.cond = ternary();
        c.body = headerBlock(line, "elif");
        s->elifs.push_back(std::move(c));
      } else if (clauseAt("else")) {
        const int line = lines_[pos_].lineNo;
        advance();
        s->orElse = headerBlock(line, "else");
        s->hasElse = true;
        break;
      } else {
        break;
      }
    }
    return s;
  }

  StmtP forStmt(int N) {
    advance();
    auto s = std::make_unique<Stmt>(SK::forStmt, N);
    // Targets are read name by name, because ternary() would take the "in" of "for k in d" as a
    // comparison and swallow the iterable.
    auto loopName = [&] {
      const Token* t = peek();
      if (t && t->isOp("("))
        refuse("Target perulangan bertingkat (\"for (a, b) in ...\")", N, "bongkar pasangannya di dalam badan perulangan");
      if (t && (t->isOp("*") || t->isOp("**"))) refuse("Pembongkaran berbintang (\"*nama\")", N);
      if (!t || t->kind != TokKind::name) throw SyntaxError{syntaxMessage("diharapkan nama", curLine())};
      advance();
      if (peekOp(".") || peekOp("[")) refuse("Target perulangan selain nama variabel", N);
      return t->text;
    };
    s->names.push_back(loopName());
    while (peekOp(",")) {
      advance();
      if (peekKw("in")) break;  // for a, in ...
      s->names.push_back(loopName());
    }
    if (!peekKw("in")) throw SyntaxError{syntaxMessage("diharapkan \"in\" pada for", N)};
    advance();
    // Commas are allowed here, so "for x in 1, 2:" loops over a tuple.
    s->value = exprList();
    s->body = headerBlock(N, "for");
    loopElse(*s);
    return s;
  }

  StmtP importStmt(int N, bool from) {
    advance();
    // names and aliases always grow together, with an empty alias where there is no "as": "import
    // a as b, c" gives the names a, c and the aliases b and "".
    auto s = std::make_unique<Stmt>(SK::import, N);
    s->isFrom = from;
    if (peekOp(".") || peekOp("...")) refuse("Import relatif (\"from . import ...\")", N);
    auto moduleName = [&] {
      std::string m = expectIdent();
      if (peekOp(".")) refuse("Import modul bertitik (\"" + m + ".…\")", N);
      return m;
    };
    s->module = moduleName();
    if (from) {
      if (peekKw("import")) {
        advance();
        if (peekOp("*")) {
          advance();
          s->names.push_back("*");
          s->aliases.push_back("");
        } else {
          const bool paren = peekOp("(");
          if (paren) advance();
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
            // A trailing comma is accepted only inside brackets; without them another name must
            // follow.
            if (paren && peekOp(")")) break;
          }
          if (paren) expectOp(")", N);
        }
      }
    } else {
      // Plain import repeats the first module in names, so every imported module, the first
      // included, has its entry there.
      s->names.push_back(s->module);
      std::string alias;
      if (peekKw("as")) {
        advance();
        alias = expectIdent();
      }
      s->aliases.push_back(alias);
      while (peekOp(",")) {
        advance();
        s->names.push_back(moduleName());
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

  // An assignment target: a name, attribute or subscript, or a tuple or
  // list of targets (a list becomes a tuple: both unpack alike).
  static bool isTarget(Expr& e, int N) {
    // Thrown from inside the recursion, so a slice nested in a tuple of targets gets this message
    // too and not the general one.
    if (e.kind == EK::slice) refuse("Penetapan ke slice (\"a[i:j] = ...\")", N, "ubah elemennya satu per satu");
    if (e.kind == EK::name || e.kind == EK::attr || e.kind == EK::index) return true;
    if (e.kind != EK::tuple && e.kind != EK::list) return false;
    if (e.items.empty()) return false;
    for (auto& item : e.items)
      if (!isTarget(*item, N)) return false;
    // Changed only after every item has passed. The node is rewritten in place, so "[a, b] = p" is
    // stored just like "a, b = p".
    e.kind = EK::tuple;
    return true;
  }

  StmtP simpleStmt(int N) {
    // The left side is read as an expression first, and the token after it tells whether it was a
    // target. Whether it may be one is tested afterwards.
    ExprP e = ternary();
    const Token* t = peek();
    static const char* const kAug[] = {"+=", "-=", "*=", "/=", "//=", "%="};
    if (t && t->kind == TokKind::op) {
      for (const char* op : kAug) {
        if (t->text != op) continue;
        advance();
        auto s = std::make_unique<Stmt>(SK::augAssign, N);
        // Cuts the final "=", so "//=" is stored as the operator "//".
        s->op = std::string(op, std::char_traits<char>::length(op) - 1);
        s->value = exprList();
        lineDone(N);
        // Tested after the right side and the line end, so an error in the value is reported
        // before one in the target.
        if (e->kind == EK::slice) refuse("Penetapan ke slice (\"a[i:j] += ...\")", N);
        if (e->kind != EK::name && e->kind != EK::attr && e->kind != EK::index)
          throw SyntaxError{syntaxMessage("target augmented assignment tidak valid", N)};
        s->target = std::move(e);
        return s;
      }
      if (t->text == ":") refuse("Anotasi tipe (\"nama: tipe\")", N, "hapus anotasinya");
      if (t->text == "=") {
        advance();
        auto s = std::make_unique<Stmt>(SK::assign, N);
        s->value = exprList();
        if (peekOp("=")) refuse("Penetapan berantai (\"a = b = nilai\")", N, "tetapkan setiap variabel di barisnya sendiri");
        lineDone(N);
        if (!isTarget(*e, N)) throw SyntaxError{syntaxMessage("target assignment tidak valid", N)};
        s->target = std::move(e);
        return s;
      }
      if (t->text == ",") {
        // Several targets: names, attributes, subscripts and nested tuples (a[i], a[j] = a[j], a[i]).
        ExprP tup = make(EK::tuple, e->line);
        tup->items.push_back(std::move(e));
        while (peekOp(",")) {
          advance();
          if (peekOp("=") || atLineEnd()) break;  // a, = ... and print(x),
          tup->items.push_back(ternary());
        }
        // No "=" followed, so the items are a value and not targets.
        if (!peekOp("=")) {
          // A tuple as an expression statement: "1, 2".
          lineDone(N);
          auto s = std::make_unique<Stmt>(SK::expr, N);
          s->value = std::move(tup);
          return s;
        }
        // isTarget() is called on the whole tuple, which tests each item and turns nested lists
        // into tuples.
        if (!isTarget(*tup, N)) throw SyntaxError{syntaxMessage("target assignment tidak valid", N)};
        advance();
        auto s = std::make_unique<Stmt>(SK::assign, N);
        s->value = exprList();
        if (peekOp("=")) refuse("Penetapan berantai (\"a = b = nilai\")", N, "tetapkan setiap variabel di barisnya sendiri");
        lineDone(N);
        s->target = std::move(tup);
        return s;
      }
    }
    // A lone expression, such as a call, has to fill the line.
    lineDone(N);
    auto s = std::make_unique<Stmt>(SK::expr, N);
    s->value = std::move(e);
    return s;
  }
};

}  // namespace

// Takes lines that are already tokenised. An empty list gives an empty block.
Block parseLines(std::vector<LogicalLine> lines) {
  Parser p(std::move(lines));
  return p.program();
}

Block parseProgram(std::string_view source) { return parseLines(buildLines(source)); }

}  // namespace pyinterp
