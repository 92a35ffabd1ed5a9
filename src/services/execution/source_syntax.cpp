/*
 * Turns the text of one expression into a tree of Expr nodes for a given dialect. The lexer first
 * reads the whole text into tokens that end with an end marker; the parser then walks them by
 * recursive descent, with one method for each level of binding strength. Differences between the
 * languages are settled along the way, so that equal operations get the same node and operator
 * spelling whatever their source. Anything the tree cannot express stops the reading with a
 * SyntaxError whose message names the construct.
 */
#include "services/execution/source_internals.h"

#include "services/core/numbers.h"
#include "services/core/text_scan.h"

namespace srcx {

namespace {

using qv::charAt;
using qv::isAsciiDigit;
using qv::isAsciiWordChar;
using qv::isAsciiWordStart;

// The lexer makes no difference between keywords and names: "and", "div" or "True" arrive as
// names, and the parser decides by dialect what they mean.
struct Token {
  enum class Kind { number, text, character, name, op, end };
  Kind kind = Kind::end;
  QString text;  // name or operator as written; a text literal's value
  Value value;   // number, character
  qsizetype pos = 0;
};

// Operators, longest first so that "**" is not read as two "*".
const QStringView kOperators[] = {u"**", u"//", u"~/", u"==", u"!=", u"<=", u">=", u"<>", u"&&", u"||", u"<<", u">>",
                                  u"::", u"++", u"--", u"+=", u"-=", u"*=", u"/=", u"%=", u"->", u"+",  u"-",  u"*",
                                  u"/",  u"%",  u"<",  u">",  u"=",  u"!",  u"?",  u":",  u"(",  u")",  u",",  u"[",
                                  u"]",  u".",  u"&",  u"|",  u"^",  u"~",  u"{",  u"}",  u"@",  u"#",  u"$"};

// Translates the character after a backslash. For an unknown one it returns the character itself
// and clears known, which leaves the decision to the caller, since the dialects treat that case
// differently.
QChar escapedChar(QChar e, bool* known) {
  *known = true;
  switch (e.unicode()) {
    case u'n': return u'\n';
    case u't': return u'\t';
    case u'r': return u'\r';
    case u'0': return QChar(0);
    case u'a': return QChar(7);
    case u'b': return QChar(8);
    case u'f': return QChar(12);
    case u'v': return QChar(11);
    case u'\\':
    case u'\'':
    case u'"':
    case u'?': return e;
    default: *known = false; return e;
  }
}

class Lexer {
 public:
  // The lexer keeps only a reference to the text, so the text must outlive it.
  Lexer(const QString& text, SourceDialect dialect) : t(text), d(dialect) {}

  std::vector<Token> run() {
    std::vector<Token> out;
    qsizetype i = 0;
    while (true) {
      while (i < t.size() && t[i].isSpace()) ++i;
      if (i >= t.size()) break;
      const QChar c = t[i];
      Token tok;
      tok.pos = i;
      // A dot starts a number only when a digit follows, as in ".5"; any other dot becomes an
      // operator.
      if (isAsciiDigit(c) || (c == u'.' && isAsciiDigit(charAt(t, i + 1)))) {
        i = number(i, tok);
      } else if (c == u'"' || c == u'\'') {
        i = literal(i, tok);
      } else if (isAsciiWordStart(c)) {
        qsizetype j = i;
        while (j < t.size() && isAsciiWordChar(t[j])) ++j;
        tok.kind = Token::Kind::name;
        tok.text = t.mid(i, j - i);
        // Python's prefixed literals (f"...", r'...') are no plain texts.
        if (d == SourceDialect::python && (charAt(t, j) == u'"' || charAt(t, j) == u'\''))
          throw SyntaxError(QStringLiteral("teks berawalan \"%1\" belum didukung di sini").arg(tok.text));
        i = j;
      } else {
        tok.kind = Token::Kind::op;
        // The first operator that fits wins, which is why the table's order matters. It also lists
        // signs the parser has no rule for, such as "<<" or "{", so that these fail later with a
        // message quoting the whole expression.
        for (const QStringView op : kOperators) {
          if (QStringView(t).mid(i).startsWith(op)) {
            tok.text = op.toString();
            break;
          }
        }
        if (tok.text.isEmpty()) throw SyntaxError(QStringLiteral("tanda \"%1\" belum didukung").arg(c));
        i += tok.text.size();
      }
      out.push_back(std::move(tok));
    }
    // The end marker guarantees that the list is not empty; peek() and take() rely on that when
    // they stay on the last token.
    Token end;
    end.pos = t.size();
    out.push_back(end);
    return out;
  }

 private:
  const QString& t;
  SourceDialect d;

  // Reads a number without a sign and returns the position after it. A leading minus is a token of
  // its own and is applied by unary().
  qsizetype number(qsizetype i, Token& tok) {
    qsizetype j = i;
    tok.kind = Token::Kind::number;
    // The digits are taken before any suffix is looked for, so the F of 0x1F is a digit and the
    // value is 31, while the L of 0x10L is left to cSuffix().
    if (t[j] == u'0' && (charAt(t, j + 1) == u'x' || charAt(t, j + 1) == u'X')) {
      j += 2;
      while (j < t.size() && (isAsciiDigit(t[j]) || QStringLiteral("abcdefABCDEF").contains(t[j]))) ++j;
      const auto v = qv::parseInt64(QStringView(t).mid(i, j - i));
      if (!v) throw SyntaxError(QStringLiteral("bilangan \"%1\" terlalu besar").arg(t.mid(i, j - i)));
      tok.value = Value::integer(*v);
      return cSuffix(j, tok);
    }
    bool real = false;
    QString digits;
    // Python's separators are skipped while the digits are copied, so "1_000" is read as 1000. In
    // the other dialects the underscore ends the number.
    const auto takeDigits = [&] {
      while (j < t.size() && (isAsciiDigit(t[j]) || (t[j] == u'_' && d == SourceDialect::python))) {
        if (t[j] != u'_') digits += t[j];
        ++j;
      }
    };
    takeDigits();
    // In Pascal two dots form a range: "1..5" must give the integer 1 and leave the dots, not the
    // real "1.".
    if (charAt(t, j) == u'.' && !(d == SourceDialect::pascal && charAt(t, j + 1) == u'.')) {
      real = true;
      digits += u'.';
      ++j;
      takeDigits();
    }
    // The letter counts as an exponent only when a digit follows, directly or after a sign.
    // Otherwise it is left in place and starts the next token.
    if ((charAt(t, j) == u'e' || charAt(t, j) == u'E') &&
        (isAsciiDigit(charAt(t, j + 1)) ||
         ((charAt(t, j + 1) == u'+' || charAt(t, j + 1) == u'-') && isAsciiDigit(charAt(t, j + 2))))) {
      real = true;
      digits += u'e';
      ++j;
      if (t[j] == u'+' || t[j] == u'-') digits += t[j++];
      takeDigits();
    }
    if (real) {
      tok.value = Value::real(qv::parseReal(digits).value_or(0.0));
    } else {
      const auto v = qv::parseInt64(digits);
      if (!v) throw SyntaxError(QStringLiteral("bilangan bulat %1 melebihi 64 bit belum didukung").arg(digits));
      tok.value = Value::integer(*v);
    }
    return cSuffix(j, tok);
  }

  // C's 10L, 10u, 2.5f: the suffix goes; f makes a real.
  qsizetype cSuffix(qsizetype j, Token& tok) {
    if (d != SourceDialect::c) return j;
    // Any run of these letters is accepted, so 10UL and 10ull both stay 10. Only f changes the
    // value's kind: 2f becomes the real 2.0.
    while (j < t.size() && QStringLiteral("uUlLfF").contains(t[j])) {
      if ((t[j] == u'f' || t[j] == u'F') && tok.value.isInt()) tok.value = Value::real(double(tok.value.asInt()));
      ++j;
    }
    return j;
  }

  // Starts at the opening quote and returns the position after the closing one. Either quote sign
  // may open a literal, and only the same sign closes it.
  qsizetype literal(qsizetype i, Token& tok) {
    const QChar q = t[i];
    QString value;
    qsizetype j = i + 1;
    bool closed = false;
    while (j < t.size()) {
      const QChar c = t[j];
      if (d == SourceDialect::pascal) {
        // Pascal doubles a quote inside a literal and knows no backslash escapes.
        if (c == q && charAt(t, j + 1) == q) {
          // 'it''s' therefore yields the text it's; without this test the literal would end at the
          // first of the two quotes.
          value += q;
          j += 2;
          continue;
        }
      } else if (c == u'\\' && j + 1 < t.size()) {
        bool known = false;
        const QChar e = escapedChar(t[j + 1], &known);
        // Python keeps both characters, so "\d" stays two characters long. Dart's "\$" yields a
        // plain dollar sign. Every other unknown escape is refused.
        if (!known) {
          if (d == SourceDialect::python) value += u'\\';  // Python keeps an unknown escape as written
          else if (t[j + 1] == u'$' && d == SourceDialect::dart) {}
          else throw SyntaxError(QStringLiteral("urutan \"\\%1\" di dalam teks belum didukung").arg(t[j + 1]));
        }
        value += e;
        j += 2;
        continue;
      }
      // This test comes after the escapes and doubled quotes, which have already skipped their
      // characters, so a quote found here really ends the literal.
      if (c == q) {
        closed = true;
        ++j;
        break;
      }
      // An escaped dollar sign was consumed above; a bare one would insert a value into the text,
      // which a constant cannot hold.
      if (d == SourceDialect::dart && c == u'$')
        throw SyntaxError(QStringLiteral("interpolasi \"$\" di dalam teks belum didukung di sini"));
      value += c;
      ++j;
    }
    if (!closed) throw SyntaxError(QStringLiteral("tanda kutip %1 tidak ditutup").arg(q));
    // In C single quotes make a number: 'A' is the integer 65. An empty literal or one with
    // several characters is refused.
    if (d == SourceDialect::c && q == u'\'') {
      // A character: its code, a number in every calculation.
      if (value.size() != 1) throw SyntaxError(QStringLiteral("karakter '%1' belum didukung").arg(value));
      tok.kind = Token::Kind::character;
      tok.value = Value::integer(value[0].unicode());
      tok.text = value;
      return j;
    }
    tok.kind = Token::Kind::text;
    tok.text = value;
    return j;
  }
};

// Words that name a type in a C cast, "(double) x".
bool isCastType(const QString& word) {
  static const QStringList types = {"int", "long", "short", "double", "float", "char", "bool", "unsigned", "signed"};
  return types.contains(word);
}

// From weakest to strongest binding the methods are expression, logicalOr, logicalAnd, logicalNot,
// the comparisons, additive, multiplicative, unary, power, postfix and primary. Each reads its
// operands through the next one, so precedence follows from the order of the calls. The position
// only moves forward, which makes a parser good for one run.
class Parser {
 public:
  Parser(const QString& text, SourceDialect dialect) : src(text), d(dialect), toks(Lexer(text, dialect).run()) {}

  std::unique_ptr<Expr> run() {
    auto e = expression();
    // Without this check the rest of a text such as "a b" would be silently ignored after the
    // first complete expression.
    if (peek().kind != Token::Kind::end) unexpected();
    return e;
  }

 private:
  // Used for the messages only. It is a reference, so the caller's text must outlive the parser.
  const QString& src;
  SourceDialect d;
  std::vector<Token> toks;
  size_t at = 0;
  // Brackets and prefixes nested far beyond any program must not exhaust
  // the stack.
  int nesting = 0;
  // The limit counts guarded calls, not brackets. Each pair of brackets passes through expression,
  // logicalNot and unary and so costs three: 65 nested pairs reach 198 and are accepted, the 66th
  // goes to 201 and fails. A repeated prefix sign costs one.
  static constexpr int kMaxDepth = 200;
  struct Depth {
    int& n;
    explicit Depth(int& n) : n(n) {
      if (++n > kMaxDepth) throw SyntaxError(QStringLiteral("ekspresi terlalu dalam bersarang"));
    }
    ~Depth() { --n; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
  };

  // Looking past the end gives the end marker again, so callers may look several tokens ahead
  // without checking the size.
  const Token& peek(size_t ahead = 0) const { return toks[std::min(at + ahead, toks.size() - 1)]; }
  // The reference stays valid after the position moves, since the token list does not change once
  // the parser is built.
  const Token& take() { return toks[std::min(at++, toks.size() - 1)]; }
  bool isOp(const Token& t, QStringView op) const { return t.kind == Token::Kind::op && t.text == op; }
  bool isOp(QStringView op) const { return isOp(peek(), op); }
  // A keyword of the dialect (Pascal's in any letter case).
  bool isWord(const Token& t, QStringView word) const {
    if (t.kind != Token::Kind::name) return false;
    return d == SourceDialect::pascal ? t.text.compare(word, Qt::CaseInsensitive) == 0 : t.text == word;
  }
  bool isWord(QStringView word) const { return isWord(peek(), word); }
  bool wordOperators() const { return d == SourceDialect::python || d == SourceDialect::pascal; }

  // Picks a message that fits the current token, with special ones for a text that ends too early,
  // for indexing and for changes of value. It does not return, so the methods calling it need no
  // value after it.
  [[noreturn]] void unexpected() const {
    const Token& t = peek();
    if (t.kind == Token::Kind::end) throw SyntaxError(QStringLiteral("ekspresi \"%1\" tidak lengkap").arg(src.trimmed()));
    if (isOp(t, u"["))
      throw SyntaxError(QStringLiteral("elemen larik atau daftar belum didukung: \"%1\"").arg(src.trimmed()));
    if (isOp(t, u"++") || isOp(t, u"--") || isOp(t, u"="))
      throw SyntaxError(QStringLiteral("perubahan nilai di dalam ekspresi belum didukung: \"%1\"").arg(src.trimmed()));
    throw SyntaxError(QStringLiteral("\"%1\" di dalam \"%2\" belum didukung").arg(t.text, src.trimmed()));
  }
  void expect(QStringView op) {
    if (!isOp(op)) unexpected();
    ++at;
  }

  static std::unique_ptr<Expr> make(Expr::Kind kind) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    return e;
  }
  static std::unique_ptr<Expr> node(Expr::Kind kind, std::unique_ptr<Expr> a, std::unique_ptr<Expr> b = {},
                                    QString op = {}) {
    auto e = make(kind);
    e->op = std::move(op);
    e->kids.push_back(std::move(a));
    if (b) e->kids.push_back(std::move(b));
    return e;
  }

  // Reads the weakest level, the conditional. Both spellings give a ternary node with its children
  // in the order condition, value if true, value if false.
  std::unique_ptr<Expr> expression() {
    const Depth depth(nesting);
    if (d == SourceDialect::python) {
      auto value = logicalOr();
      if (!isWord(u"if")) return value;
      ++at;
      auto condition = logicalOr();
      if (!isWord(u"else")) unexpected();
      ++at;
      // The recursion is on the else side, so "a if p else b if q else c" groups as a if p else (b
      // if q else c).
      auto otherwise = expression();
      auto e = make(Expr::Kind::ternary);
      e->kids.push_back(std::move(condition));
      e->kids.push_back(std::move(value));
      e->kids.push_back(std::move(otherwise));
      return e;
    }
    auto condition = logicalOr();
    // Pascal has no conditional expression; a "?" there is left over and reported by the caller.
    if (!isOp(u"?") || d == SourceDialect::pascal) return condition;
    ++at;
    auto then = expression();
    expect(u":");
    auto otherwise = expression();
    auto e = make(Expr::Kind::ternary);
    e->kids.push_back(std::move(condition));
    e->kids.push_back(std::move(then));
    e->kids.push_back(std::move(otherwise));
    return e;
  }

  bool atOr() const { return isOp(u"||") || (wordOperators() && isWord(u"or")); }
  bool atAnd() const { return isOp(u"&&") || (wordOperators() && isWord(u"and")); }

  std::unique_ptr<Expr> logicalOr() {
    auto left = logicalAnd();
    // Looping instead of recursing groups to the left: "a or b or c" becomes (a or b) or c,
    // without using up nesting depth.
    while (atOr()) {
      ++at;
      left = node(Expr::Kind::logicalOr, std::move(left), logicalAnd());
    }
    return left;
  }

  std::unique_ptr<Expr> logicalAnd() {
    auto left = logicalNot();
    while (atAnd()) {
      ++at;
      left = node(Expr::Kind::logicalAnd, std::move(left), logicalNot());
    }
    return left;
  }

  std::unique_ptr<Expr> logicalNot() {
    const Depth depth(nesting);
    // Python's "not" binds looser than comparisons, so "not a == b" means not (a == b). The "not"
    // of Pascal and the "!" of C and Dart are handled in unary() instead.
    if (d == SourceDialect::python && isWord(u"not")) {
      ++at;
      return node(Expr::Kind::logicalNot, logicalNot());
    }
    return d == SourceDialect::c || d == SourceDialect::dart ? equality() : comparison();
  }

  // The comparison operator at the current token, in its common spelling.
  QString comparisonOp(bool equalityOnly, bool relationalOnly) const {
    const Token& t = peek();
    if (t.kind != Token::Kind::op) return {};
    const QString& s = t.text;
    // Pascal's "=" and "<>" are turned into "==" and "!=", so the tree has one spelling for each
    // comparison. In the other dialects "=" gives no operator here, and the parser reports it as a
    // change of value.
    if (!relationalOnly) {
      if (s == u"==") return s;
      if (s == u"!=" || (s == u"<>" && d == SourceDialect::pascal)) return QStringLiteral("!=");
      if (s == u"=" && d == SourceDialect::pascal) return QStringLiteral("==");
    }
    if (!equalityOnly && (s == u"<" || s == u"<=" || s == u">" || s == u">=")) return s;
    return {};
  }

  // C and Dart: == and != bind looser than < and >.
  std::unique_ptr<Expr> equality() {
    // Both operands come from relational(), so "a < b == c" is read as (a < b) == c.
    auto left = relational();
    for (QString op = comparisonOp(true, false); !op.isEmpty(); op = comparisonOp(true, false)) {
      ++at;
      auto e = make(Expr::Kind::compare);
      e->ops.push_back(op);
      e->kids.push_back(std::move(left));
      e->kids.push_back(relational());
      left = std::move(e);
    }
    return left;
  }

  std::unique_ptr<Expr> relational() {
    auto left = additive();
    // A second operator compares the result of the first: in C "3 > 2 > 1" becomes (3 > 2) > 1,
    // that is 1 > 1, which is false. Python's chain in comparison() makes the same text true.
    for (QString op = comparisonOp(false, true); !op.isEmpty(); op = comparisonOp(false, true)) {
      ++at;
      auto e = make(Expr::Kind::compare);
      e->ops.push_back(op);
      e->kids.push_back(std::move(left));
      e->kids.push_back(additive());
      left = std::move(e);
    }
    return left;
  }

  // Python and Pascal: one level; Python chains "a < b < c".
  std::unique_ptr<Expr> comparison() {
    auto first = additive();
    QString op = comparisonOp(false, false);
    if (op.isEmpty()) {
      // These are ordinary names to the lexer; testing for them here gives a message about the
      // operator instead of a general one about a stray word.
      if (isWord(u"in") || isWord(u"is") || (isWord(u"not") && isWord(peek(1), u"in")))
        throw SyntaxError(QStringLiteral("operator \"%1\" belum didukung").arg(peek().text));
      return first;
    }
    auto e = make(Expr::Kind::compare);
    e->kids.push_back(std::move(first));
    // A chain becomes a single node with one child more than it has operators: "a < b < c" holds
    // two operators and three children. Pascal leaves after one comparison, so a second operator
    // there is an error.
    while (!op.isEmpty()) {
      ++at;
      e->ops.push_back(op);
      e->kids.push_back(additive());
      if (d != SourceDialect::python) break;
      op = comparisonOp(false, false);
    }
    return e;
  }

  std::unique_ptr<Expr> additive() {
    auto left = multiplicative();
    // Grouping to the left matters for subtraction: "10 - 4 - 3" is (10 - 4) - 3 = 3 and not 10 -
    // (4 - 3) = 9.
    while (isOp(u"+") || isOp(u"-")) {
      const QString op = take().text;
      left = node(Expr::Kind::binary, std::move(left), multiplicative(), op);
    }
    return left;
  }

  // Returns the operator at the current token in its common spelling, or an empty text, which ends
  // the loop in multiplicative(). Pascal's "div" and "mod" become "~/" and "%", so "7 div 2" and
  // Dart's "7 ~/ 2" give the same node.
  QString multiplicativeOp() const {
    if (isOp(u"*") || isOp(u"/") || isOp(u"%")) return peek().text;
    if (isOp(u"//") && d == SourceDialect::python) return peek().text;
    if (isOp(u"~/") && (d == SourceDialect::dart || d == SourceDialect::pascal)) return peek().text;
    if (d == SourceDialect::pascal && isWord(u"div")) return QStringLiteral("~/");
    if (d == SourceDialect::pascal && isWord(u"mod")) return QStringLiteral("%");
    return {};
  }

  std::unique_ptr<Expr> multiplicative() {
    auto left = unary();
    for (QString op = multiplicativeOp(); !op.isEmpty(); op = multiplicativeOp()) {
      ++at;
      left = node(Expr::Kind::binary, std::move(left), unary(), op);
    }
    return left;
  }

  std::unique_ptr<Expr> unary() {
    const Depth depth(nesting);
    // The operand is read by unary() again, so prefixes can be stacked. Since power() lies below
    // this level, Python's "-2 ** 2" is -(2 ** 2) = -4.
    if (isOp(u"-")) {
      ++at;
      return node(Expr::Kind::negate, unary());
    }
    if (isOp(u"+")) {
      ++at;
      return node(Expr::Kind::plus, unary());
    }
    // Binds tighter than any comparison: "!a == b" is (!a) == b, unlike Python's "not".
    if (isOp(u"!") && (d == SourceDialect::c || d == SourceDialect::dart)) {
      ++at;
      return node(Expr::Kind::logicalNot, unary());
    }
    if (d == SourceDialect::pascal && isWord(u"not")) {
      ++at;
      return node(Expr::Kind::logicalNot, unary());
    }
    if (isOp(u"++") || isOp(u"--")) unexpected();
    if (d == SourceDialect::c && isOp(u"(") && peek(1).kind == Token::Kind::name && isCastType(peek(1).text)) {
      // (double) x, (unsigned int) x
      size_t k = at + 1;
      QStringList words;
      while (k < toks.size() && toks[k].kind == Token::Kind::name && isCastType(toks[k].text)) words << toks[k++].text;
      // The position moves only once the closing bracket proves that the brackets hold nothing but
      // type words; otherwise the bracket is read again as an ordinary one. The operand is a
      // unary, so "(double) a / b" casts a alone and divides afterwards.
      if (k < toks.size() && isOp(toks[k], u")")) {
        at = k + 1;
        auto e = node(Expr::Kind::cast, unary());
        e->name = words.join(u' ');
        return e;
      }
    }
    return power();
  }

  std::unique_ptr<Expr> power() {
    auto base = postfix();
    if (d == SourceDialect::python && isOp(u"**")) {
      ++at;
      // The right side goes through unary(), which allows "2 ** -1" and comes back here, so powers
      // group to the right: "2 ** 3 ** 2" is 2 ** 9 = 512.
      return node(Expr::Kind::binary, std::move(base), unary(), QStringLiteral("**"));
    }
    return base;
  }

  std::unique_ptr<Expr> postfix() {
    auto e = primary();
    if (isOp(u"[")) unexpected();
    // A text's length: C++'s s.length() and s.size(), Dart's s.length. The
    // call ".length" takes the text (any other value stops the run there).
    if (isOp(u".") && peek(1).kind == Token::Kind::name) {
      const QString member = peek(1).text;
      const bool cpp = d == SourceDialect::c && (member == u"length" || member == u"size") &&
                       isOp(peek(2), u"(") && isOp(peek(3), u")");
      const bool dart = d == SourceDialect::dart && member == u"length" && !isOp(peek(2), u"(");
      if (cpp || dart) {
        // Skips the tokens just examined: dot, name and both brackets in C++, dot and name in
        // Dart. The text itself becomes the call's only child.
        at += cpp ? 4 : 2;
        auto call = node(Expr::Kind::call, std::move(e));
        call->name = QStringLiteral(".length");
        e = std::move(call);
      }
    }
    // Reached by any other member, and also by a second one after a length, since only one is
    // read.
    if (isOp(u".")) {
      const QString method = peek(1).kind == Token::Kind::name ? peek(1).text : QString();
      throw SyntaxError(QStringLiteral("metode \".%1\" belum didukung").arg(method));
    }
    if (isOp(u"++") || isOp(u"--")) unexpected();
    return e;
  }

  // Fills the call it is given with its arguments in order; "f()" leaves it without children.
  // After a comma another expression must follow, so "f(a,)" is refused.
  std::unique_ptr<Expr> arguments(std::unique_ptr<Expr> call) {
    expect(u"(");
    if (!isOp(u")")) {
      while (true) {
        // Python's keyword arguments (round(x, ndigits=2)) are not read.
        if (peek().kind == Token::Kind::name && isOp(peek(1), u"=") && d == SourceDialect::python)
          throw SyntaxError(QStringLiteral("argumen bernama \"%1=\" belum didukung").arg(peek().text));
        call->kids.push_back(expression());
        if (!isOp(u",")) break;
        ++at;
      }
    }
    expect(u")");
    return call;
  }

  std::unique_ptr<Expr> primary() {
    // The reference points at the token itself, so its value can still be read after the position
    // has moved on.
    const Token& t = peek();
    switch (t.kind) {
      case Token::Kind::number: {
        ++at;
        auto e = make(Expr::Kind::constant);
        e->value = t.value;
        return e;
      }
      case Token::Kind::character: {
        ++at;
        auto e = make(Expr::Kind::constant);
        e->value = t.value;
        // The value is a plain number, so this flag is what tells 'A' from a written 65.
        e->charLiteral = true;
        return e;
      }
      case Token::Kind::text: {
        QString text = take().text;
        // "a" "b" is one text in C and Python.
        while (peek().kind == Token::Kind::text && d != SourceDialect::pascal) text += take().text;
        auto e = make(Expr::Kind::constant);
        e->value = Value::text(text);
        return e;
      }
      case Token::Kind::name: return named();
      case Token::Kind::op:
        // Brackets leave no node of their own; the grouping shows only in the shape of the tree.
        if (isOp(u"(")) {
          ++at;
          auto e = expression();
          expect(u")");
          return e;
        }
        unexpected();
      case Token::Kind::end: unexpected();
    }
    unexpected();
  }

  std::unique_ptr<Expr> named() {
    QString name = take().text;
    const QString lower = name.toLower();
    // Literal words of each language.
    const auto constant = [](Value v) {
      auto e = make(Expr::Kind::constant);
      e->value = std::move(v);
      return e;
    };
    // The literal words are tested before calls and variables, so they cannot serve as names of
    // either. Pascal compares in lower case, so "TRUE" and "True" are the same constant.
    switch (d) {
      case SourceDialect::python:
        if (name == u"True" || name == u"False") return constant(Value::boolean(name == u"True"));
        if (name == u"None") return constant(Value());
        break;
      case SourceDialect::pascal:
        if (lower == u"true" || lower == u"false") return constant(Value::boolean(lower == u"true"));
        if (lower == u"nil") return constant(Value());
        break;
      case SourceDialect::c:
      case SourceDialect::dart:
        if (name == u"true" || name == u"false") return constant(Value::boolean(name == u"true"));
        if (name == u"null" || name == u"NULL" || name == u"nullptr") return constant(Value());
        break;
    }
    // std::max(a, b) is max(a, b); math.sqrt(x) and math.pi name the module's.
    if (d == SourceDialect::c && name == u"std" && isOp(u"::") && peek(1).kind == Token::Kind::name) {
      // The two prefixes are treated differently: "std::max" is shortened to "max", while
      // "math.sqrt" keeps its prefix in the name. The dot is consumed here, so postfix() does not
      // mistake it for a method call.
      ++at;
      name = take().text;
    } else if (d == SourceDialect::python && name == u"math" && isOp(u".") && peek(1).kind == Token::Kind::name) {
      ++at;
      name = QStringLiteral("math.") + take().text;
    }
    // Only the bracket decides between a call and a variable. Whether the name exists is not
    // checked while parsing.
    if (isOp(u"(")) {
      auto call = make(Expr::Kind::call);
      call->name = name;
      return arguments(std::move(call));
    }
    auto e = make(Expr::Kind::variable);
    e->name = name;
    return e;
  }
};

}  // namespace

std::unique_ptr<Expr> parseSourceExpression(const QString& text, SourceDialect dialect) {
  // A blank text gets its own message here; the parser would report it as an incomplete
  // expression.
  if (text.trimmed().isEmpty()) throw SyntaxError(QStringLiteral("ekspresi kosong"));
  return Parser(text, dialect).run();
}

}  // namespace srcx
