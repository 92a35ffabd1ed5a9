// Whole-number division and remainder in every language the way a run of the
// chart does them: "/" of two whole numbers cuts toward zero, "%" is never
// negative. The chart expression (C notation) is parsed just far enough to
// find the two operands of each "/" and "%"; those the language spells
// differently are marked as calls of _qdiv and _qmod, which survive the
// mapping of operators and names, and are then written in the language's
// form.

#include "services/core/text_scan.h"
#include "services/translation/codegen_syntax.h"
#include "services/translation/codegen_text.h"

#include <optional>
#include <vector>

namespace codegen {

namespace {

// Both marks are six characters long, and writeArithmeticMarks relies on that: it finds the
// opening bracket of either one from the size of kDivMark. A marked operation is an ordinary
// two-argument call, so "a/b" becomes "_qdiv(a, b)".
const QLatin1StringView kDivMark("_qdiv(");
const QLatin1StringView kModMark("_qmod(");

// A node of the parsed expression: its stretch of the text and, for an
// operator, its operands.
struct ExprNode {
  // Offsets into the parsed text, `to` exclusive. A bracket or call node covers its brackets too.
  qsizetype from = 0, to = 0;
  QString op;               // binary operator; empty for anything else
  std::vector<int> kids;    // operands, and the insides of brackets and calls
};

// A recursive-descent parser that keeps its nodes in one vector and links them by index, because
// growing the vector would invalidate pointers. It holds the text by reference, so the text must
// outlive the parser.
class ArithParser {
 public:
  explicit ArithParser(const QString& text) : t_(text) {}

  // All or nothing: if something is left over that the grammar does not know, such as the "=" of
  // "x = a / b", the result is nullopt and the caller returns its text unchanged.
  std::optional<int> parse() {
    const std::optional<int> root = binary(1);
    skipBlanks();
    if (!root || failed_ || pos_ != t_.size()) return std::nullopt;
    return root;
  }

  const QString& text() const { return t_; }
  const std::vector<ExprNode>& nodes() const { return nodes_; }

 private:
  // A higher number binds tighter. 0 means no binary operator and ends the loop in binary().
  static int precedence(QStringView op) {
    if (op == u"||") return 1;
    if (op == u"&&") return 2;
    if (op == u"==" || op == u"!=") return 3;
    if (op == u"<" || op == u">" || op == u"<=" || op == u">=") return 4;
    if (op == u"+" || op == u"-") return 5;
    if (op == u"*" || op == u"/" || op == u"%") return 6;
    return 0;
  }

  void skipBlanks() {
    while (pos_ < t_.size() && t_[pos_].isSpace()) ++pos_;
  }

  // Looks without consuming the operator, though it does move past blanks. Two-character operators
  // are tried first, otherwise "<=" would be read as "<".
  QString peekOperator() {
    skipBlanks();
    const QChar c = qv::charAt(t_, pos_), d = qv::charAt(t_, pos_ + 1);
    const QString two = QString(c) + d;
    if (two == u"||" || two == u"&&" || two == u"==" || two == u"!=" || two == u"<=" || two == u">=") return two;
    if (QStringView(u"<>+-*/%").contains(c) && !c.isNull()) return QString(c);
    return QString();
  }

  int add(ExprNode n) {
    nodes_.push_back(std::move(n));
    return int(nodes_.size()) - 1;
  }

  // Precedence climbing. The right operand is parsed with p + 1, so operators of equal rank group
  // to the left: "a / b / c" gives (a / b) / c. In "a + b * c" the right side of "+" is read with
  // minimum 6 and takes in "b * c".
  std::optional<int> binary(int minPrecedence) {
    std::optional<int> left = unary();
    while (left && !failed_) {
      const QString op = peekOperator();
      const int p = op.isEmpty() ? 0 : precedence(op);
      if (p == 0 || p < minPrecedence) break;
      pos_ += op.size();
      const std::optional<int> right = binary(p + 1);
      if (!right) return std::nullopt;
      ExprNode n;
      n.from = nodes_[*left].from;
      n.to = nodes_[*right].to;
      n.op = op;
      n.kids = {*left, *right};
      left = add(std::move(n));
    }
    return left;
  }

  // A sign binds tighter than the binary operators, so "-a / b" divides -a by b. The node's `op`
  // stays empty, which makes Marker copy the sign as plain text.
  std::optional<int> unary() {
    skipBlanks();
    const QChar c = qv::charAt(t_, pos_);
    if (c == u'-' || c == u'+' || c == u'!') {
      const qsizetype from = pos_++;
      const std::optional<int> inner = unary();
      if (!inner) return std::nullopt;
      ExprNode n;
      n.from = from;
      n.to = nodes_[*inner].to;
      n.kids = {*inner};
      return add(std::move(n));
    }
    return primary();
  }

  // What a bracket holds: expressions separated by commas.
  bool bracketed(QChar close, ExprNode& n) {
    skipBlanks();
    // Empty brackets, as in "f()", are valid and add no operands.
    if (qv::charAt(t_, pos_) == close) {
      ++pos_;
      return true;
    }
    while (true) {
      const std::optional<int> inner = binary(1);
      if (!inner) return false;
      n.kids.push_back(*inner);
      skipBlanks();
      const QChar c = qv::charAt(t_, pos_);
      ++pos_;
      if (c == close) return true;
      if (c != u',') return false;
    }
  }

  std::optional<int> primary() {
    skipBlanks();
    // Counts the primaries currently open, one inside another. Failing returns skip the decrement
    // below, which does no harm because a nullopt here ends the whole parse.
    if (++depth_ > 200) {  // deeper than any chart text: leave the expression as written
      failed_ = true;
      return std::nullopt;
    }
    ExprNode n;
    n.from = pos_;
    const QChar c = qv::charAt(t_, pos_);
    if (c == u'(') {
      ++pos_;
      if (!bracketed(u')', n)) return std::nullopt;
    } else if (c == u'\'' || c == u'"') {
      pos_ = qv::skipQuoted(t_, pos_);
    } else if (qv::isAsciiDigit(c) || (c == u'.' && qv::isAsciiDigit(qv::charAt(t_, pos_ + 1)))) {
      while (qv::isAsciiWordChar(qv::charAt(t_, pos_)) || qv::charAt(t_, pos_) == u'.') ++pos_;
    } else if (qv::isAsciiWordStart(c)) {
      while (qv::isAsciiWordChar(qv::charAt(t_, pos_)) || qv::charAt(t_, pos_) == u'.') ++pos_;
      // A name that turns out not to be a call keeps these blanks in its stretch: the left operand
      // of "a / b" is sliced as "a ". Code that compares or places such slices has to trim them.
      skipBlanks();
      if (qv::charAt(t_, pos_) == u'(') {
        ++pos_;
        if (!bracketed(u')', n)) return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
    while (qv::charAt(t_, pos_) == u'[') {
      ++pos_;
      if (!bracketed(u']', n)) return std::nullopt;
    }
    --depth_;
    n.to = pos_;
    return add(std::move(n));
  }

  const QString& t_;
  qsizetype pos_ = 0;
  int depth_ = 0;
  bool failed_ = false;
  std::vector<ExprNode> nodes_;
};

bool isZeroLiteral(const QString& text) {
  const QString t = text.trimmed();
  return t == u"0" || t == u"0.0";
}

// Copies the expression and replaces just the operations to be marked. It keeps references to the
// parser and to the whole-number predicate, so both must outlive it.
class Marker {
 public:
  Marker(const ArithParser& p, const std::function<bool(const QString&, const QString&)>& wholeOperands,
         bool divide, bool remainder)
      : p_(p), whole_(wholeOperands), divide_(divide), remainder_(remainder) {}

  QString write(int index) {
    const ExprNode& n = p_.nodes()[size_t(index)];
    if (n.op == u"/" || n.op == u"%") {
      const QString a = slice(n.kids[0]), b = slice(n.kids[1]);
      // The two tests lean opposite ways: "/" is marked when the operands are reported whole, "%"
      // unless they are reported real. If both predicates answer false, "a / b" stays and "a % b"
      // is marked.
      const bool mark = n.op == u"/" ? divide_ && whole_(a, b) : remainder_ && !zeroTest_.contains(index) && !isReal_(a, b);
      if (mark)
        return (n.op == u"/" ? kDivMark : kModMark) + write(n.kids[0]) + QStringLiteral(", ") + write(n.kids[1]) + u')';
    }
    if ((n.op == u"==" || n.op == u"!=") && remainder_) {
      // "n % 2 == 0" holds whatever the sign rule: the remainder stays as written.
      for (int side = 0; side < 2; ++side) {
        // Recorded before the operands are written below, since write() looks the index up when it
        // reaches the remainder. A bracketed "(n % 2) == 0" does not match, because the bracket
        // node has no `op`.
        const ExprNode& k = p_.nodes()[size_t(n.kids[size_t(side)])];
        if (k.op == u"%" && isZeroLiteral(slice(n.kids[size_t(1 - side)]))) zeroTest_.append(n.kids[size_t(side)]);
      }
    }
    QString out;
    // `at` trails behind the operands, so the text between them (operators, blanks, brackets,
    // commas) is carried over untouched. "(a/b) + 1" becomes "(_qdiv(a, b)) + 1".
    qsizetype at = n.from;
    for (int kid : n.kids) {
      const ExprNode& k = p_.nodes()[size_t(kid)];
      out += QStringView(p_.text()).sliced(at, k.from - at);
      out += write(kid);
      at = k.to;
    }
    out += QStringView(p_.text()).sliced(at, n.to - at);
    return out;
  }

  // Must be set before write() when remainders are to be marked: calling an empty std::function
  // throws.
  std::function<bool(const QString&, const QString&)> isReal_;

 private:
  QString slice(int index) const {
    const ExprNode& n = p_.nodes()[size_t(index)];
    return p_.text().mid(n.from, n.to - n.from);
  }

  const ArithParser& p_;
  const std::function<bool(const QString&, const QString&)>& whole_;
  bool divide_, remainder_;
  QList<int> zeroTest_;
};

// An operand as it goes into a form: in brackets unless it is one word,
// number or call.
QString operandText(const QString& text) {
  const QString t = text.trimmed();
  if (isSimpleIdentifier(t) || isNumberLiteral(t) || (t.startsWith(u'$') && isSimpleIdentifier(t.mid(1)))) return t;
  // The first bracket has to close at the very end. "max(a, b)" and "(a + b)" pass and stay as
  // they are, while "f(a) + g(b)" closes early and gets brackets around it.
  const qsizetype open = t.indexOf(u'(');
  if (open >= 0 && t.endsWith(u')') && qv::matchingClose(t, open) == t.size() - 1) {
    const QStringView head = QStringView(t).first(open).trimmed();
    if (head.isEmpty() || std::all_of(head.begin(), head.end(), [](QChar c) { return qv::isAsciiWordChar(c) || c == u'.' || c == u'$'; }))
      return t;
  }
  return u'(' + t + u')';
}

// Such a divisor is its own absolute value, so the remainder form can take it directly. "-3", "n"
// and "2.5" do not qualify.
bool isPositiveWholeLiteral(const QString& text) {
  const QString t = text.trimmed();
  return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return qv::isAsciiDigit(c); }) &&
         t != u"0";
}

}  // namespace

// Uses the rewriting helper purely to scan: each run is handed back unchanged and the result is
// dropped.
bool mayNeedArithForms(const QString& text) {
  bool found = false;
  rewriteCodeOutsideQuotes(text, [&](const QString& run) {
    if (run.contains(u'/') || run.contains(u'%')) found = true;
    return run;
  });
  return found;
}

QString markWholeArithmetic(const QString& text, TargetLang lang,
                            const std::function<bool(const QString&, const QString&)>& wholeOperands,
                            const std::function<bool(const QString&, const QString&)>& realOperands) {
  const LangSyntax& syntax = syntaxOf(lang);
  // A null form means the language's own operator is kept, so with neither form there is nothing
  // to mark.
  if (!syntax.wholeDivideForm && !syntax.remainderForm) return text;
  if (!mayNeedArithForms(text)) return text;
  ArithParser parser(text);
  const std::optional<int> root = parser.parse();
  if (!root) return text;
  Marker marker(parser, wholeOperands, syntax.wholeDivideForm != nullptr, syntax.remainderForm != nullptr);
  marker.isReal_ = realOperands;
  return marker.write(*root);
}

QString writeArithmeticMarks(const QString& mapped, TargetLang lang) {
  // The earliest of the two marks, or the text's size when neither occurs, in which case the text
  // is returned as it came.
  const qsizetype first = std::min<qsizetype>(mapped.indexOf(kDivMark) < 0 ? mapped.size() : mapped.indexOf(kDivMark),
                                              mapped.indexOf(kModMark) < 0 ? mapped.size() : mapped.indexOf(kModMark));
  if (first >= mapped.size()) return mapped;
  const LangSyntax& syntax = syntaxOf(lang);
  QString out = mapped.left(first);
  qsizetype i = first;
  while (i < mapped.size()) {
    const QStringView rest = QStringView(mapped).sliced(i);
    const bool div = rest.startsWith(kDivMark), mod = rest.startsWith(kModMark);
    // Guards against a longer name that merely ends in a mark, such as "my_qdiv(".
    const bool wordBefore = i > 0 && qv::isAsciiWordChar(mapped[i - 1]);
    if ((div || mod) && !wordBefore) {
      const qsizetype open = i + kDivMark.size() - 1;
      const qsizetype close = qv::matchingClose(mapped, open);
      if (close > open) {
        // Splitting at top level keeps nested marks together: "_qdiv(_qmod(a, b), c)" has the two
        // arguments "_qmod(a, b)" and "c".
        const QStringList args = qv::splitTopLevel(QStringView(mapped).sliced(open + 1, close - open - 1), u',');
        if (args.size() == 2) {
          // Inner marks are written first, so operandText judges the final spelling when it
          // decides on brackets.
          const QString a = operandText(writeArithmeticMarks(args[0], lang));
          const QString divisor = writeArithmeticMarks(args[1], lang).trimmed();
          const QString b = operandText(divisor);
          if (div) {
            out += fillLine(syntax.wholeDivideForm, {a, b});
          } else {
            // The form gets the divisor's absolute value as a third argument: for "a % 4" that is
            // 4 itself, for "a % n" it is absForm filled with n.
            const QString size = isPositiveWholeLiteral(divisor) ? divisor : fillLine(syntax.absForm, {divisor});
            out += fillLine(syntax.remainderForm, {a, b, size});
          }
          i = close + 1;
          continue;
        }
      }
    }
    if (mapped[i] == u'\'' || mapped[i] == u'"') {
      const qsizetype end = qv::skipQuoted(mapped, i);
      out += QStringView(mapped).sliced(i, end - i);
      i = end;
      continue;
    }
    out += mapped[i++];
  }
  return out;
}

}  // namespace codegen
