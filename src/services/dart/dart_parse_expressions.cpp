// Expressions, string literals, collection literals and arguments.
//
// Precedence, lowest first: assignment and cascade; conditional `?:`; `??`;
// `||`; `&&`; equality; relational with `is`/`as`; `|`; `^`; `&`; shifts;
// additive; multiplicative; prefix; postfix and selectors.

#include <charconv>
#include <limits>

#include "services/dart/dart_parser_p.h"

namespace dart {

namespace {

constexpr int kRelational = 5;

// Decides by node kind alone and does not look inside, so the parts of a parenthesized, list or
// record target are not checked here. ErrorExpression is accepted so that a target already
// replaced by an error node does not get an IllegalAssignment report as well.
bool assignable(const Expr* e) {
  switch (e->kind) {
    case NodeKind::Identifier:
    case NodeKind::PropertyAccess:
    case NodeKind::IndexExpression:
    case NodeKind::ErrorExpression:
    // Pattern assignment: (a, b) = (b, a); [x, y] = list.
    case NodeKind::RecordLiteral:
    case NodeKind::ListLiteral:
    case NodeKind::SetOrMapLiteral:
    case NodeKind::Parenthesized: return true;
    default: return false;
  }
}

// Returns -1 for a character that is not a hex digit. Callers test the sign before using the
// value, either to skip separators in a number or to recognise a malformed escape.
int hexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Judges token i by its kind alone. parseGroupItems relies on it to tell a forgotten comma from
// the end of the readable items, and parseSymbol to decide whether the token after `#` may be
// taken as an operator name.
bool Parser::canStartExpression(int i) const {
  const Tok k = tok(i).kind;
  if (isIdentifierLike(k)) return true;
  switch (k) {
    case Tok::IntLiteral: case Tok::DoubleLiteral: case Tok::String: case Tok::LParen: case Tok::LBracket:
    case Tok::LBrace: case Tok::Lt: case Tok::Minus: case Tok::Bang: case Tok::Tilde: case Tok::PlusPlus:
    case Tok::MinusMinus: case Tok::Hash: case Tok::KwTrue: case Tok::KwFalse: case Tok::KwNull:
    case Tok::KwThis: case Tok::KwSuper: case Tok::KwNew: case Tok::KwConst: case Tok::KwThrow:
    case Tok::KwRethrow: case Tok::KwSwitch: return true;
    default: return false;
  }
}

// Consumes nothing. On true, `*op` is set and `*tokens` says how many tokens the caller must
// advance over; on false, `*op` is left untouched and must not be read.
bool Parser::atAssignmentOperator(AssignOp* op, int* tokens) const {
  *tokens = 1;
  switch (kind()) {
    case Tok::Eq: *op = AssignOp::Assign; return true;
    case Tok::QuestionQuestionEq: *op = AssignOp::IfNull; return true;
    case Tok::PlusEq: *op = AssignOp::Add; return true;
    case Tok::MinusEq: *op = AssignOp::Sub; return true;
    case Tok::StarEq: *op = AssignOp::Mul; return true;
    case Tok::SlashEq: *op = AssignOp::Div; return true;
    case Tok::TildeSlashEq: *op = AssignOp::IntDiv; return true;
    case Tok::PercentEq: *op = AssignOp::Mod; return true;
    case Tok::ShlEq: *op = AssignOp::Shl; return true;
    case Tok::AmpEq: *op = AssignOp::BitAnd; return true;
    case Tok::CaretEq: *op = AssignOp::BitXor; return true;
    case Tok::BarEq: *op = AssignOp::BitOr; return true;
    case Tok::Gt:
      // >>= and >>>= arrive as adjacent single tokens.
      if (peek() == Tok::Gt && adjacent(pos_ + 1)) {
        // `a >>= 1` is Gt, Gt, Eq with no space between them, hence three tokens. Without the
        // adjacency tests, `> > =` written apart would be taken for the operator too.
        if (peek(2) == Tok::Eq && adjacent(pos_ + 2)) {
          *op = AssignOp::Shr;
          *tokens = 3;
          return true;
        }
        if (peek(2) == Tok::Gt && adjacent(pos_ + 2) && peek(3) == Tok::Eq && adjacent(pos_ + 3)) {
          *op = AssignOp::UShr;
          *tokens = 4;
          return true;
        }
      }
      // A single `>`, `>=`, `>>` or `>>>` is no assignment; those spellings belong to
      // binaryOperatorAt.
      return false;
    default: return false;
  }
}

// Recognises the binary operator at the cursor without consuming it. The outputs `*op` and
// `*precedence` are valid only on true, and `*tokens` counts the tokens to advance over, which
// exceeds 1 only for operators that begin with `>` and are put together from adjacent tokens.
bool Parser::binaryOperatorAt(BinaryOp* op, int* precedence, int* tokens) const {
  *tokens = 1;
  switch (kind()) {
    case Tok::QuestionQuestion: *op = BinaryOp::IfNull; *precedence = 1; return true;
    case Tok::BarBar: *op = BinaryOp::Or; *precedence = 2; return true;
    case Tok::AmpAmp: *op = BinaryOp::And; *precedence = 3; return true;
    case Tok::EqEq: *op = BinaryOp::Eq; *precedence = 4; return true;
    case Tok::BangEq: *op = BinaryOp::Ne; *precedence = 4; return true;
    case Tok::Lt: *op = BinaryOp::Lt; *precedence = kRelational; return true;
    case Tok::LtEq: *op = BinaryOp::Le; *precedence = kRelational; return true;
    case Tok::Gt:
      // The longest spelling is tried first: `>>>`, then `>>`, then `>=`, then plain `>`. Testing
      // in another order would split `a >>> b` into a shorter operator and a stray `>`.
      if (peek() == Tok::Gt && adjacent(pos_ + 1)) {
        if (peek(2) == Tok::Gt && adjacent(pos_ + 2)) {
          // Refusing the compound assignment makes parseBinary stop in front of it, so that
          // parseAssignmentRest finds the whole operator still unread. Otherwise `a >>>= 2` would
          // become a shift whose right operand starts at `=`.
          if (peek(3) == Tok::Eq && adjacent(pos_ + 3)) return false;  // >>>=
          *op = BinaryOp::UShr;
          *precedence = 9;
          *tokens = 3;
          return true;
        }
        if (peek(2) == Tok::Eq && adjacent(pos_ + 2)) return false;  // >>=
        *op = BinaryOp::Shr;
        *precedence = 9;
        *tokens = 2;
        return true;
      }
      if (peek() == Tok::Eq && adjacent(pos_ + 1)) {
        *op = BinaryOp::Ge;
        *precedence = kRelational;
        *tokens = 2;
        return true;
      }
      *op = BinaryOp::Gt;
      *precedence = kRelational;
      return true;
    case Tok::Bar: *op = BinaryOp::BitOr; *precedence = 6; return true;
    case Tok::Caret: *op = BinaryOp::BitXor; *precedence = 7; return true;
    case Tok::Amp: *op = BinaryOp::BitAnd; *precedence = 8; return true;
    case Tok::Shl: *op = BinaryOp::Shl; *precedence = 9; return true;
    case Tok::Plus: *op = BinaryOp::Add; *precedence = 10; return true;
    case Tok::Minus: *op = BinaryOp::Sub; *precedence = 10; return true;
    case Tok::Star: *op = BinaryOp::Mul; *precedence = 11; return true;
    case Tok::Slash: *op = BinaryOp::Div; *precedence = 11; return true;
    case Tok::TildeSlash: *op = BinaryOp::IntDiv; *precedence = 11; return true;
    case Tok::Percent: *op = BinaryOp::Mod; *precedence = 11; return true;
    default: return false;
  }
}

// ---- Assignment, cascade, conditional, binary --------------------------------------

Expr* Parser::parseExpression(bool allowCascade) {
  // The guard counts this level of recursion for as long as the call lasts. parseUnary and
  // parseElement hold one as well, so nested parentheses, prefixes and collection elements run
  // into the limit instead of exhausting the stack.
  DepthGuard guard(*this);
  if (guard.tooDeep()) {
    nestedTooDeeply();
    return make<ErrorExpression>(prevEnd());
  }
  if (at(Tok::KwThrow)) {
    Throw* t = make<Throw>(cur().offset);
    advance();
    t->expression = parseExpression(allowCascade);
    return finish(t);
  }
  return parseAssignmentRest(parseConditional(), allowCascade);
}

// Continues after an already parsed left side. At most one of two things follows: an assignment,
// whose value is parsed by recursion so that `a = b = c` groups as `a = (b = c)`, or a cascade. In
// `a = b..c()` the recursive call takes the cascade, so it applies to `b` and not to the
// assignment.
Expr* Parser::parseAssignmentRest(Expr* left, bool allowCascade) {
  AssignOp op;
  int n = 0;
  if (atAssignmentOperator(&op, &n)) {
    // An illegal target is only reported. The Assignment node is built all the same, so the
    // operator and the value are still consumed and kept in the tree.
    if (!assignable(left)) error(SyntaxCode::IllegalAssignment, left->offset, left->length);
    Assignment* a = make<Assignment>(left->offset);
    a->op = op;
    // Must be read before the operator tokens are skipped, since cur() moves with them.
    a->operatorOffset = cur().offset;
    a->target = left;
    for (int i = 0; i < n; ++i) advance();
    a->value = parseExpression(allowCascade);
    return finish(a);
  }
  if (allowCascade && (at(Tok::DotDot) || at(Tok::QuestionDotDot))) return parseCascade(left);
  return left;
}

// Each section is parsed as an ordinary selector chain whose innermost target is a
// CascadeReceiver, a placeholder spanning the `..` token. The real target is therefore stored
// once, in the Cascade, and not repeated under every section.
Expr* Parser::parseCascade(Expr* target) {
  Cascade* c = make<Cascade>(target->offset);
  c->target = target;
  // Null awareness is taken from the first operator only and holds for the cascade as a whole;
  // later sections may use either spelling without changing it.
  c->nullAware = at(Tok::QuestionDotDot);
  // Lists are gathered on a scratch stack shared with nested parses: mark() remembers its height,
  // push() adds an item and takeList() removes what lies above the mark. Each nested list must be
  // taken before the outer one continues.
  const std::size_t m = mark();
  while (at(Tok::DotDot) || at(Tok::QuestionDotDot)) {
    const int opTok = advance();
    CascadeReceiver* r = make<CascadeReceiver>(tok(opTok).offset);
    r->length = tok(opTok).length;
    Expr* section = nullptr;
    if (at(Tok::LBracket)) {
      IndexExpression* ix = make<IndexExpression>(r->offset);
      ix->target = r;
      const int open = advance();
      ix->index = parseExpression();
      closeGroup(open, Tok::RBracket);
      section = finish(ix);
    } else {
      section = parseMember(r, parseIdentifier(), false, r->offset);
    }
    // The chain count starts at 1 because the member or index just parsed is already one level
    // above the receiver.
    section = parsePostfix(section, 1);
    // Cascades are switched off for the section's assignment. In `a..x = 1..y = 2` the value of
    // `x` then ends at `1`, and the loop reads `..y = 2` as the next section on `a`.
    section = parseAssignmentRest(section, false);
    push(section);
  }
  c->sections = takeList<Expr>(m);
  return finish(c);
}

// The branches are read without cascades, which leaves a trailing `..` to parseAssignmentRest: `a
// ? b : c..d()` cascades on the whole conditional, not on `c`.
Expr* Parser::parseConditional() {
  Expr* condition = parseBinary(1);
  if (!at(Tok::Question)) return condition;
  Conditional* c = make<Conditional>(condition->offset);
  c->condition = condition;
  advance();
  c->thenExpression = parseExpressionWithoutCascade();
  // A missing `:` still gives the node an else branch, an error node placed at the end of the
  // previous token.
  if (expect(Tok::Colon)) c->elseExpression = parseExpressionWithoutCascade();
  else c->elseExpression = make<ErrorExpression>(prevEnd());
  return finish(c);
}

// Precedence climbing: the loop folds operators of at least minPrecedence into `left`, and the
// right operand is parsed one level tighter, which makes every level left-associative. For `a - b
// * c - d`, `-` has 10, so its right side is parseBinary(11), which takes `b * c` and stops at the
// second `-`. The loop then yields `(a - b * c) - d`.
Expr* Parser::parseBinary(int minPrecedence) {
  Expr* left = parseUnary();
  int chain = 0;
  while (true) {
    // `is` and `as` are handled apart because a type follows them, not an expression. In `a + b is
    // T` the right side of `+` is parsed at level 11 and leaves `is` alone, giving `(a + b) is T`;
    // in `a == b is T` the right side runs at level 5 and takes `b is T`.
    if (minPrecedence <= kRelational && (at(Tok::KwIs) || at(Tok::KwAs))) {
      // A long chain such as `a + b + c ...` deepens the tree on the left without any recursion
      // here, so DepthGuard does not see it. Adding the operators read so far to depth_ keeps
      // loops and recursion under the same limit.
      if (++chain + depth_ > kMaxNesting) {
        chainTooLong(chain);
        break;
      }
      const bool isIs = at(Tok::KwIs);
      advance();
      // The flag is saved and put back instead of being cleared, because this code can itself run
      // while an outer type test has it set.
      const bool saved = typeInExpression_;
      typeInExpression_ = true;
      if (isIs) {
        IsExpression* e = make<IsExpression>(left->offset);
        e->expression = left;
        if (at(Tok::Bang)) {
          e->negated = true;
          advance();
        }
        e->type = parseType();
        left = finish(e);
      } else {
        AsExpression* e = make<AsExpression>(left->offset);
        e->expression = left;
        e->type = parseType();
        left = finish(e);
      }
      typeInExpression_ = saved;
      continue;
    }
    BinaryOp op;
    int precedence = 0, n = 0;
    // An operator that binds more loosely than minPrecedence is left unread for a caller further
    // out, whose own loop picks it up.
    if (!binaryOperatorAt(&op, &precedence, &n) || precedence < minPrecedence) break;
    if (++chain + depth_ > kMaxNesting) {
      chainTooLong(chain);
      break;
    }
    Binary* b = make<Binary>(left->offset);
    b->op = op;
    b->operatorOffset = cur().offset;
    b->left = left;
    for (int i = 0; i < n; ++i) advance();
    b->right = parseBinary(precedence + 1);
    left = finish(b);
  }
  return left;
}

// A prefix operator takes another unary expression as operand, and that ends in parsePostfix, so
// selectors bind tighter than prefixes: `-a.b` is `-(a.b)`, and `!-x` nests two Prefix nodes. A
// minus is not folded into a number, so the literal below it holds the unsigned digits.
Expr* Parser::parseUnary() {
  DepthGuard guard(*this);
  if (guard.tooDeep()) {
    nestedTooDeeply();
    return make<ErrorExpression>(prevEnd());
  }
  const int start = cur().offset;
  PrefixOp op;
  switch (kind()) {
    case Tok::Minus: op = PrefixOp::Neg; break;
    case Tok::Bang: op = PrefixOp::Not; break;
    case Tok::Tilde: op = PrefixOp::BitNot; break;
    case Tok::PlusPlus: op = PrefixOp::Inc; break;
    case Tok::MinusMinus: op = PrefixOp::Dec; break;
    case Tok::KwAwait: {
      const Tok n = peek();
      // Outside async code `await` may be a plain name. It counts as the operator only if a token
      // that clearly begins an operand follows on the same line: `await x` is reported but still
      // becomes an Await node, while `await + 1` is an addition on an identifier. Inside async
      // code this test has no influence.
      const bool operand = isIdentifierLike(n) || n == Tok::IntLiteral || n == Tok::DoubleLiteral ||
                           n == Tok::String || n == Tok::LParen || n == Tok::LBracket || n == Tok::KwThis ||
                           n == Tok::KwNew || n == Tok::KwConst || n == Tok::KwNull || n == Tok::KwTrue ||
                           n == Tok::KwFalse || n == Tok::KwSuper;
      if (!inAsync_ && !(operand && !newlineBefore(pos_ + 1))) return parsePostfix(parsePrimary(), 0);
      if (!inAsync_) errorAt(SyntaxCode::AwaitInWrongContext, pos_);
      Await* a = make<Await>(start);
      advance();
      a->expression = parseUnary();
      return finish(a);
    }
    default: return parsePostfix(parsePrimary(), 0);
  }
  Prefix* p = make<Prefix>(start);
  p->op = op;
  advance();
  p->operand = parseUnary();
  return finish(p);
}

// Separates `f<int>(x)` from the comparison `a < b` by looking ahead without consuming. The angle
// brackets must close as type arguments and be followed by `(`, or by `.` and a name or `new`, as
// in `List<int>.filled`. `*after` receives the index of that following token and is written only
// on true.
bool Parser::atTypeArgumentsFollowedBy(int* after) const {
  if (!at(Tok::Lt)) return false;
  const int j = skipTypeArgs(pos_);
  if (j < 0) return false;
  const Tok k = tok(j).kind;
  if (k == Tok::LParen || (k == Tok::Dot && (isIdentifierLike(tok(j + 1).kind) || tok(j + 1).kind == Tok::KwNew))) {
    *after = j;
    return true;
  }
  return false;
}

// After `target.name` (or `?.`, or a cascade's `..`): a method call, with
// type arguments when a call follows them, or else a property access.
Expr* Parser::parseMember(Expr* target, Identifier* name, bool nullAware, int operatorOffset) {
  NodeList<TypeAnnotation> typeArgs;
  int after = 0;
  // Type arguments are consumed only if `(` comes right after them. In `a.b<int>.c` the `<` stays
  // unread, and parsePostfix later wraps the finished property access in a TypeInstantiation.
  if (at(Tok::Lt) && atTypeArgumentsFollowedBy(&after) && tok(after).kind == Tok::LParen)
    typeArgs = parseTypeArguments();
  if (at(Tok::LParen)) {
    MethodInvocation* mi = make<MethodInvocation>(target->offset);
    mi->target = target;
    mi->nullAware = nullAware;
    mi->methodName = name;
    mi->typeArguments = typeArgs;
    mi->arguments = parseArguments();
    return finish(mi);
  }
  PropertyAccess* pa = make<PropertyAccess>(target->offset);
  pa->target = target;
  pa->name = name;
  pa->nullAware = nullAware;
  pa->operatorOffset = operatorOffset;
  return finish(pa);
}

// `callee(args)` or `callee<T>(args)`: the call of a bare name is a method
// invocation without a target.
Expr* Parser::parseCall(Expr* callee, NodeList<TypeAnnotation> typeArgs) {
  // A callee of any other kind becomes the function of a FunctionExpressionInvocation. In
  // `f(1)(2)` the first call is a MethodInvocation named `f`, and the second call has that node as
  // its callee. The cursor must be on `(`, since parseArguments skips its first token unchecked.
  if (Identifier* id = callee->as<Identifier>()) {
    MethodInvocation* mi = make<MethodInvocation>(callee->offset);
    mi->methodName = id;
    mi->typeArguments = typeArgs;
    mi->arguments = parseArguments();
    return finish(mi);
  }
  FunctionExpressionInvocation* fi = make<FunctionExpressionInvocation>(callee->offset);
  fi->function = callee;
  fi->typeArguments = typeArgs;
  fi->arguments = parseArguments();
  return finish(fi);
}

// Wraps `e` in one node per selector, so `a.b[0]` becomes an index on a property access on `a`.
// `chain` is the number of selectors already applied by the caller; it is added to depth_ because
// the loop deepens the tree without recursing.
Expr* Parser::parsePostfix(Expr* e, int chain) {
  while (true) {
    const Tok k = kind();
    // `?` counts only when `[` touches it. `a?[0]` is a null-aware index, whereas `a ? [0] : b`
    // must end the loop here so that parseConditional sees the question mark.
    const bool selector = k == Tok::Dot || k == Tok::QuestionDot || k == Tok::LParen || k == Tok::LBracket ||
                          k == Tok::Lt || k == Tok::Bang || k == Tok::PlusPlus || k == Tok::MinusMinus ||
                          (k == Tok::Question && peek() == Tok::LBracket && adjacent(pos_ + 1));
    if (!selector) break;
    if (++chain + depth_ > kMaxNesting) {
      chainTooLong(chain);
      break;
    }
    switch (k) {
      case Tok::Dot:
      case Tok::QuestionDot: {
        const bool nullAware = k == Tok::QuestionDot;
        const int opOffset = cur().offset;
        advance();
        // `Circle.new` names the unnamed constructor (a tear-off or a call).
        Identifier* name = nullptr;
        // `new` is a keyword, so it is turned into an identifier directly. After `?.` this does
        // not apply, and parseIdentifier deals with the token.
        if (at(Tok::KwNew) && !nullAware) {
          name = identifierAt(pos_);
          advance();
        } else {
          name = parseIdentifier();
        }
        e = parseMember(e, name, nullAware, opOffset);
        break;
      }
      case Tok::LParen: e = parseCall(e, {}); break;
      case Tok::Lt: {
        int after = 0;
        // Nothing has been consumed at this point, so returning lets parseBinary read the `<` as
        // less-than.
        if (!atTypeArgumentsFollowedBy(&after)) return e;
        NodeList<TypeAnnotation> typeArgs = parseTypeArguments();
        // Without a call, the type arguments stand on their own, as in `List<int>.filled`: the
        // instantiation becomes the target, and the next round of the loop reads the `.`.
        if (at(Tok::LParen)) {
          e = parseCall(e, typeArgs);
        } else {
          TypeInstantiation* ti = make<TypeInstantiation>(e->offset);
          ti->target = e;
          ti->typeArguments = typeArgs;
          e = finish(ti);
        }
        break;
      }
      case Tok::Question:
      case Tok::LBracket: {
        IndexExpression* ix = make<IndexExpression>(e->offset);
        ix->target = e;
        // For `?[` the question mark is skipped first, so that `open` is the index of the bracket,
        // which closeGroup needs to match the closer.
        if (k == Tok::Question) {
          ix->nullAware = true;
          advance();
        }
        const int open = advance();
        ix->index = parseExpression();
        closeGroup(open, Tok::RBracket);
        e = finish(ix);
        break;
      }
      case Tok::Bang: {
        Postfix* p = make<Postfix>(e->offset);
        p->op = PostfixOp::NullAssert;
        p->operand = e;
        advance();
        e = finish(p);
        break;
      }
      default: {  // ++ --
        // After a line break `++` is not a suffix of this expression but may be the prefix of the
        // next statement, so it stays unread.
        if (newlineBefore(pos_)) return e;
        Postfix* p = make<Postfix>(e->offset);
        p->op = k == Tok::PlusPlus ? PostfixOp::Inc : PostfixOp::Dec;
        p->operand = e;
        advance();
        // Returns instead of looping: no further selector is accepted after a postfix `++` or
        // `--`.
        return finish(p);
      }
    }
  }
  return e;
}

// ---- Primaries ------------------------------------------------------------------------

Expr* Parser::parsePrimary() {
  const int start = cur().offset;
  switch (kind()) {
    case Tok::IntLiteral: {
      IntegerLiteral* lit = make<IntegerLiteral>(start);
      const QStringView t = text(pos_);
      std::uint64_t v = 0;
      bool overflow = false;
      // The base is chosen by the second character, and the size test keeps a one-digit literal
      // from being indexed past its end.
      if (t.size() > 2 && (t[1] == u'x' || t[1] == u'X')) {
        int digits = 0;
        for (qsizetype i = 2; i < t.size(); ++i) {
          const int h = hexValue(t[i].unicode());
          // Characters that are not hex digits, such as the `_` separator, add nothing to the
          // value or to the digit count.
          if (h < 0) continue;
          // Leading zeros are not counted, so `0x00FF` has two digits. Sixteen significant digits
          // fill 64 bits exactly: `0xFFFFFFFFFFFFFFFF` is in range and becomes -1 in the signed
          // cast, while a seventeenth digit marks the literal as out of range.
          if (digits > 0 || h != 0) ++digits;
          v = (v << 4) | static_cast<std::uint64_t>(h);
        }
        overflow = digits > 16;
      } else {
        const std::uint64_t limit = std::uint64_t(1) << 63;
        for (QChar c : t) {
          if (c == u'_') continue;
          const std::uint64_t d = c.unicode() - u'0';
          // Tests whether v * 10 + d would exceed 64 bits before computing it. The maximum is
          // 18446744073709551615: with v = 1844674407370955161 a digit 5 still fits, and a digit 6
          // does not. On overflow the value is set to 0, whereas a literal from 2^63 up to that
          // maximum is flagged but keeps its bits.
          if (v > (std::numeric_limits<std::uint64_t>::max() - d) / 10) {
            overflow = true;
            v = 0;
            break;
          }
          v = v * 10 + d;
        }
        if (v >= limit) overflow = true;  // 2^63 is valid only after a minus
      }
      lit->value = static_cast<std::int64_t>(v);
      lit->outOfRange = overflow;
      advance();
      return finish(lit);
    }
    case Tok::DoubleLiteral: {
      DoubleLiteral* lit = make<DoubleLiteral>(start);
      char buf[128];
      std::size_t n = 0;
      for (QChar c : text(pos_)) {
        // Separators are removed because from_chars would stop at the first `_`. The copy also
        // narrows the UTF-16 text to the char range that from_chars takes.
        if (c == u'_') continue;
        if (n + 1 >= sizeof buf) break;
        buf[n++] = static_cast<char>(c.unicode());
      }
      double v = 0;
      const auto r = std::from_chars(buf, buf + n, v);
      // from_chars reports overflow and underflow with the same code and leaves v unchanged, so
      // the sign of the exponent has to tell them apart: `1e400` becomes infinity and `1e-400`
      // becomes 0.
      if (r.ec == std::errc::result_out_of_range) {
        // Beyond the double range: infinity or zero, as Dart reads it.
        bool negExp = false;
        for (std::size_t i = 0; i < n; ++i)
          if ((buf[i] == 'e' || buf[i] == 'E') && i + 1 < n && buf[i + 1] == '-') negExp = true;
        v = negExp ? 0.0 : std::numeric_limits<double>::infinity();
      }
      lit->value = v;
      advance();
      return finish(lit);
    }
    case Tok::String: return parseStringLiteral();
    case Tok::KwTrue:
    case Tok::KwFalse: {
      BooleanLiteral* b = make<BooleanLiteral>(start);
      b->value = at(Tok::KwTrue);
      advance();
      return finish(b);
    }
    case Tok::KwNull: {
      NullLiteral* n = make<NullLiteral>(start);
      advance();
      return finish(n);
    }
    case Tok::KwThis: {
      This* t = make<This>(start);
      advance();
      return finish(t);
    }
    case Tok::KwSuper: {
      Super* s = make<Super>(start);
      advance();
      return finish(s);
    }
    case Tok::LParen:
      // Must be asked before the parenthesis is consumed, because the answer depends on the token
      // after the matching `)`.
      if (atFunctionExpression()) return parseFunctionExpression(start);
      return parseParenthesizedOrRecord();
    case Tok::LBracket: return parseListLiteral(start, false, {});
    case Tok::LBrace: return parseSetOrMapLiteral(start, false, {});
    case Tok::Lt: {
      // `<` can open a closure's type parameters or a literal's type arguments. Only a `(` after
      // the closing bracket selects the closure; `<int>[` and `<K, V>{` go on to the literal
      // parsers below.
      if (skipTypeArgs(pos_) >= 0 && tok(skipTypeArgs(pos_)).kind == Tok::LParen) {
        // A generic closure `<T>(T x) => x`.
        const std::size_t unused = mark();
        (void)unused;
        FunctionExpression* fe = make<FunctionExpression>(start);
        fe->typeParameters = parseTypeParameters();
        fe->parameters = parseFormalParameters();
        fe->body = parseFunctionBody(false, false, true);
        return finish(fe);
      }
      NodeList<TypeAnnotation> typeArgs = parseTypeArguments();
      if (at(Tok::LBracket)) return parseListLiteral(start, false, typeArgs);
      if (at(Tok::LBrace)) return parseSetOrMapLiteral(start, false, typeArgs);
      expectedAfterPrevious(Tok::LBracket);
      return make<ErrorExpression>(prevEnd());
    }
    case Tok::KwConst: {
      const Tok n = peek();
      // These four tokens begin a constant literal or record; after any other token `const` is
      // read as a constructor call.
      if (n == Tok::LBracket || n == Tok::LBrace || n == Tok::Lt || n == Tok::LParen) {
        advance();
        NodeList<TypeAnnotation> typeArgs;
        if (at(Tok::Lt)) typeArgs = parseTypeArguments();
        if (at(Tok::LBracket)) return parseListLiteral(start, true, typeArgs);
        if (at(Tok::LBrace)) return parseSetOrMapLiteral(start, true, typeArgs);
        if (at(Tok::LParen)) {
          Expr* e = parseParenthesizedOrRecord();
          // The record was parsed from its `(`, so its start is moved back to cover `const`, and
          // finish runs again because the extent has changed.
          if (RecordLiteral* r = e->as<RecordLiteral>()) {
            r->isConst = true;
            r->offset = start;
            finish(r);
          }
          return e;
        }
        expectedAfterPrevious(Tok::LBracket);
        return make<ErrorExpression>(prevEnd());
      }
      return parseInstanceCreation();
    }
    case Tok::KwNew: return parseInstanceCreation();
    case Tok::KwThrow: {
      Throw* t = make<Throw>(start);
      advance();
      t->expression = parseExpressionWithoutCascade();
      return finish(t);
    }
    case Tok::KwRethrow: {
      Rethrow* r = make<Rethrow>(start);
      advance();
      return finish(r);
    }
    case Tok::KwSwitch: return parseSwitchExpression();
    case Tok::Hash: return parseSymbol();
    default: break;
  }
  if (atIdentifier()) {
    Identifier* id = identifierAt(pos_);
    advance();
    return id;
  }
  return missingExpression();
}

// Looks past the matching `)` without parsing what is inside: `=>`, `{` or `async` makes the group
// a parameter list. `sync` counts only with `*` behind it. An unmatched `(` has a negative pair
// and is not taken for a function.
bool Parser::atFunctionExpression() const {
  const int p = cur().pair;
  if (p < 0) return false;
  const Tok after = tok(p + 1).kind;
  if (after == Tok::Arrow || after == Tok::LBrace || after == Tok::KwAsync) return true;
  return after == Tok::KwSync && tok(p + 2).kind == Tok::Star;
}

Expr* Parser::parseFunctionExpression(int start) {
  FunctionExpression* fe = make<FunctionExpression>(start);
  fe->parameters = parseFormalParameters();
  fe->body = parseFunctionBody(false, false, true);
  return finish(fe);
}

// The first item decides: `()` is an empty record, `(a)` a parenthesized expression, `(a,)` a
// record with one field, and `(x: 1)` a record even without a comma. Items go through
// parseArgument because record fields share the `name: value` form of call arguments.
Expr* Parser::parseParenthesizedOrRecord() {
  const int start = cur().offset;
  const int open = advance();
  if (at(Tok::RParen)) {
    RecordLiteral* r = make<RecordLiteral>(start);
    advance();
    return finish(r);
  }
  Expr* first = parseArgument();
  if (at(Tok::Comma) || first->kind == NodeKind::NamedExpression) {
    RecordLiteral* r = make<RecordLiteral>(start);
    const std::size_t m = mark();
    push(first);
    while (accept(Tok::Comma) && !at(Tok::RParen)) push(parseArgument());
    closeGroup(open, Tok::RParen);
    r->fields = takeList<Expr>(m);
    return finish(r);
  }
  Parenthesized* p = make<Parenthesized>(start);
  p->expression = first;
  // The group is closed before finish, so that the node's extent takes in the `)`.
  closeGroup(open, Tok::RParen);
  return finish(p);
}

Expr* Parser::parseInstanceCreation() {
  InstanceCreation* c = make<InstanceCreation>(cur().offset);
  c->keyword = at(Tok::KwConst) ? CreationKeyword::Const : CreationKeyword::New;
  advance();
  // `new A.b()` names constructor b of A; `new p.A()` and `new p.A.b()` use
  // an import prefix: a name pair followed by `(` is read as class and constructor.
  NamedType* type = make<NamedType>(cur().offset);
  Identifier* first = parseIdentifier();
  type->name = first;
  if (at(Tok::Dot) && isIdentifierLike(peek())) {
    // The token after the second name settles the reading: `(` makes it a constructor, while `.`,
    // `<` or anything else makes the first name a prefix. So `new p.A<int>.b()` gets prefix `p`,
    // type `A<int>` and constructor `b`.
    const Tok afterSecond = peek(2);
    if (afterSecond == Tok::LParen) {
      // The type is finished before the dot is consumed, so that it spans only the class name and
      // not the constructor name.
      finish(type);
      advance();
      c->constructorName = parseIdentifier();
    } else {
      advance();
      type->prefix = first;
      type->name = parseIdentifier();
    }
  }
  // A constructor name set above means that the short form `A.b(` was read and the type is
  // complete. Otherwise type arguments and a further `.name` may still follow.
  if (c->constructorName == nullptr) {
    if (at(Tok::Lt)) type->typeArguments = parseTypeArguments();
    finish(type);
    if (at(Tok::Dot)) {
      advance();
      c->constructorName = parseIdentifier();
    }
  }
  c->type = type;
  if (at(Tok::LParen)) {
    c->arguments = parseArguments();
  } else {
    expectedAfterPrevious(Tok::LParen);
  }
  return finish(c);
}

Expr* Parser::parseSwitchExpression() {
  SwitchExpression* s = make<SwitchExpression>(cur().offset);
  advance();
  Pattern* unusedPattern = nullptr;
  Expr* unusedGuard = nullptr;
  // The subject is parsed by the helper for parenthesized conditions, which also has outputs for a
  // pattern and a guard; both are dropped here.
  parseCondition(s->subject, unusedPattern, unusedGuard);
  // The index of the brace is kept so that a missing `}` can be reported against its opener after
  // the loop.
  const int lb = pos_;
  if (!accept(Tok::LBrace)) {
    expectedAfterPrevious(Tok::LBrace);
    return finish(s);
  }
  const std::size_t m = mark();
  while (!at(Tok::RBrace) && !atEof()) {
    const int before = pos_;
    SwitchExpressionCase* c = make<SwitchExpressionCase>(cur().offset);
    c->pattern = parsePattern(false);
    if (accept(Tok::KwWhen)) c->guard = parseExpression();
    if (expect(Tok::Arrow)) c->expression = parseExpression();
    else c->expression = make<ErrorExpression>(prevEnd());
    push(finish(c));
    if (accept(Tok::Comma)) continue;
    if (at(Tok::RBrace)) break;
    expectedAfterPrevious(Tok::Comma);
    // If the case consumed nothing, the offending token or group is skipped; without that step the
    // loop would meet the same token again and not end.
    if (pos_ == before) skipGroup();
  }
  s->cases = takeList<SwitchExpressionCase>(m);
  if (!accept(Tok::RBrace)) {
    unclosed(lb);
  }
  return finish(s);
}

Expr* Parser::parseSymbol() {
  SymbolLiteral* s = make<SymbolLiteral>(cur().offset);
  advance();  // #
  const std::size_t m = mark();
  if (atIdentifier()) {
    push(parseIdentifier());
    // A dotted symbol such as `#a.b.c` yields one component per name. A dot with no name after it
    // is left unread for the caller.
    while (at(Tok::Dot) && isIdentifierLike(peek())) {
      advance();
      push(parseIdentifier());
    }
  } else if (!atEof() && !canStartExpression(pos_)) {
    push(operatorName(cur().offset, cur().length, text(pos_)));
    advance();
  } else {
    push(missingIdentifier());
  }
  s->components = takeList<Identifier>(m);
  return finish(s);
}

// ---- Strings ---------------------------------------------------------------------------

// Appends the value of one literal piece: quotes and the r prefix dropped,
// escapes applied, and the first line of a multi-line literal dropped when it
// holds only white space.
void Parser::cookStringPiece(const Token& t, QString& out) const {
  // b and e delimit the source text still to be copied; the flags decide what is trimmed at either
  // end. Only the first piece of a literal has a prefix and opening quotes, and only the last has
  // closing quotes, so text between two interpolations is kept whole.
  int b = t.offset;
  int e = t.end();
  const bool triple = t.has(kStrTriple);
  const int quotes = triple ? 3 : 1;
  if (t.has(kStrFirst)) {
    if (t.has(kStrRaw)) ++b;
    b += quotes;
    if (triple) {
      int p = b;
      while (p < e && (src_[p] == ' ' || src_[p] == '\t')) ++p;
      // If only blanks precede the line break, the start moves past it, with `\r\n` counted as one
      // break. If other text comes first, b stays where it was and the blanks are kept.
      if (p < e && src_[p] == '\n') b = p + 1;
      else if (p < e && src_[p] == '\r') b = (p + 1 < e && src_[p + 1] == '\n') ? p + 2 : p + 1;
    }
  }
  // An unterminated literal has no closing quotes, so cutting them off would lose real text.
  if (t.has(kStrLast) && !t.has(kUnterminated)) e -= quotes;
  if (e < b) e = b;
  int firstEscape = b;
  if (!t.has(kStrRaw))
    while (firstEscape < e && src_[firstEscape] != '\\') ++firstEscape;
  // Raw pieces and pieces without a backslash are copied in one step; otherwise the part before
  // the first backslash is copied whole and the loop starts there.
  if (t.has(kStrRaw) || firstEscape == e) {
    out.append(reinterpret_cast<const QChar*>(src_ + b), e - b);
    return;
  }
  out.append(reinterpret_cast<const QChar*>(src_ + b), firstEscape - b);
  for (int i = firstEscape; i < e; ++i) {
    const char16_t c = src_[i];
    // A backslash that is the very last character has nothing to escape and is kept as it is.
    if (c != '\\' || i + 1 >= e) {
      out.append(QChar(c));
      continue;
    }
    const char16_t n = src_[++i];
    switch (n) {
      case 'n': out.append(QChar(u'\n')); break;
      case 'r': out.append(QChar(u'\r')); break;
      case 't': out.append(QChar(u'\t')); break;
      case 'b': out.append(QChar(u'\b')); break;
      case 'f': out.append(QChar(u'\f')); break;
      case 'v': out.append(QChar(u'\v')); break;
      case 'x': {
        // `\x41` gives `A`. With fewer than two hex digits the backslash is dropped and the `x`
        // stays as text; this method reports no error.
        if (i + 2 < e && hexValue(src_[i + 1]) >= 0 && hexValue(src_[i + 2]) >= 0) {
          out.append(QChar(static_cast<char16_t>(hexValue(src_[i + 1]) * 16 + hexValue(src_[i + 2]))));
          i += 2;
        } else {
          out.append(QChar(u'x'));
        }
        break;
      }
      case 'u': {
        char32_t cp = 0;
        if (i + 1 < e && src_[i + 1] == '{') {
          int j = i + 2, digits = 0;
          // At most six digits are read, so cp cannot overflow before it is compared with
          // 0x10FFFF.
          while (j < e && hexValue(src_[j]) >= 0 && digits < 6) {
            cp = cp * 16 + static_cast<char32_t>(hexValue(src_[j]));
            ++j;
            ++digits;
          }
          if (digits > 0 && j < e && src_[j] == '}' && cp <= 0x10FFFF) {
            // i is left on the closing brace, and the loop's own increment steps past it.
            i = j;
            if (cp > 0xFFFF) {
              out.append(QChar(QChar::highSurrogate(cp)));
              out.append(QChar(QChar::lowSurrogate(cp)));
            } else {
              out.append(QChar(static_cast<char16_t>(cp)));
            }
          } else {
            out.append(QChar(u'u'));
          }
        } else if (i + 4 < e && hexValue(src_[i + 1]) >= 0 && hexValue(src_[i + 2]) >= 0 &&
                   hexValue(src_[i + 3]) >= 0 && hexValue(src_[i + 4]) >= 0) {
          for (int k = 1; k <= 4; ++k) cp = cp * 16 + static_cast<char32_t>(hexValue(src_[i + k]));
          out.append(QChar(static_cast<char16_t>(cp)));
          i += 4;
        } else {
          out.append(QChar(u'u'));
        }
        break;
      }
      case '\r':
        // A backslash before a line break keeps the break.
        out.append(QChar(u'\r'));
        break;
      // Any other escaped character stands for itself, which is how `\$`, `\'` and `\\` lose their
      // backslash.
      default: out.append(QChar(n)); break;
    }
  }
}

// The cooked length is whatever cooked_ has gained since cookedStart, so this has to be called
// right after the piece is appended and before other text is added.
StringChunk* Parser::chunkFor(int offset, int length, int cookedStart) {
  StringChunk* c = make<StringChunk>(offset);
  c->length = length;
  c->cookedStart = cookedStart;
  c->cookedLength = static_cast<std::int32_t>(unit_.cooked_.size()) - cookedStart;
  return c;
}

// Adjacent literals such as `'a' 'b'` form one node; `raw` and `multiline` describe the first of
// them. The parts are text chunks and interpolated expressions in source order, and the chunks
// refer to ranges of the unit's shared cooked_ buffer.
Expr* Parser::parseStringLiteral() {
  StringLiteral* s = make<StringLiteral>(cur().offset);
  s->raw = cur().has(kStrRaw);
  s->multiline = cur().has(kStrTriple);
  const std::size_t m = mark();
  auto addChunk = [&](const Token& t) {
    const int cookedStart = static_cast<int>(unit_.cooked_.size());
    cookStringPiece(t, unit_.cooked_);
    const int len = static_cast<int>(unit_.cooked_.size()) - cookedStart;
    // Text is merged into the previous chunk when nothing lies between them, so `'a' 'b'` gives
    // one chunk with the value `ab`. The comparison with m keeps a chunk of an enclosing literal
    // from being extended, and after an interpolation the last entry is normally an expression, so
    // a new chunk starts.
    if (scratch_.size() > m && scratch_.back()->kind == NodeKind::StringChunk) {
      StringChunk* prev = static_cast<StringChunk*>(scratch_.back());
      if (prev->cookedStart + prev->cookedLength == cookedStart) {
        prev->cookedLength += len;
        prev->length = t.end() - prev->offset;
        return;
      }
    }
    // Empty pieces leave no chunk: `'$a$b'` has just the two identifiers as parts.
    if (len == 0) return;
    push(chunkFor(t.offset, t.length, cookedStart));
  };
  while (at(Tok::String) && cur().has(kStrFirst)) {
    while (true) {
      const Token& piece = cur();
      advance();
      // The piece is cooked before the interpolation is parsed. A string nested in the
      // interpolation appends to the same buffer, and its text must come after this chunk's range.
      addChunk(piece);
      if (piece.has(kStrLast)) break;
      if (at(Tok::Dollar)) {
        advance();
        // `this` is a keyword, so `$this` needs its own node instead of an identifier.
        if (at(Tok::KwThis)) {
          This* t = make<This>(cur().offset);
          advance();
          push(finish(t));
        } else {
          push(identifierAt(pos_));
          advance();
        }
      } else if (at(Tok::InterpStart)) {
        const int open = advance();
        push(parseExpression());
        closeGroup(open, Tok::InterpEnd);  // reported as a missing `}`
      } else {
        break;
      }
      if (!at(Tok::String) || cur().has(kStrFirst)) break;  // an interpolation left open
    }
  }
  // Guarantees at least one part; the empty chunk spans the whole literal in the source.
  if (scratch_.size() == m) {  // '' has one empty chunk
    StringChunk* c = chunkFor(s->offset, prevEnd() - s->offset, static_cast<int>(unit_.cooked_.size()));
    push(c);
  }
  s->parts = takeList<Node>(m);
  return finish(s);
}

// ---- Collections and arguments --------------------------------------------------------

Node* Parser::parseElement() {
  DepthGuard guard(*this);
  if (guard.tooDeep()) {
    nestedTooDeeply();
    return make<ErrorExpression>(prevEnd());
  }
  const int start = cur().offset;
  if (at(Tok::Ellipsis) || at(Tok::EllipsisQuestion)) {
    SpreadElement* s = make<SpreadElement>(start);
    s->nullAware = at(Tok::EllipsisQuestion);
    advance();
    s->expression = parseExpression();
    return finish(s);
  }
  if (at(Tok::KwIf)) {
    IfElement* e = make<IfElement>(start);
    advance();
    parseCondition(e->condition, e->casePattern, e->guard);
    e->thenElement = parseElement();
    // The else is taken by the innermost `if` still open, because the nested parseElement call
    // looks for it first.
    if (accept(Tok::KwElse)) e->elseElement = parseElement();
    return finish(e);
  }
  if (at(Tok::KwFor) || (at(Tok::KwAwait) && peek() == Tok::KwFor)) {
    ForElement* f = make<ForElement>(start);
    if (accept(Tok::KwAwait)) f->isAwait = true;
    advance();  // for
    const int open = pos_;
    if (!accept(Tok::LParen)) expectedAfterPrevious(Tok::LParen);
    f->parts = parseForParts();
    closeGroup(open, Tok::RParen);
    f->body = parseElement();
    return finish(f);
  }
  Expr* e = parseExpression();
  // A conditional has already consumed its own colon by now, so one found here separates key and
  // value: in `a ? b : c : d` the key is the whole conditional.
  if (at(Tok::Colon)) {
    MapEntry* me = make<MapEntry>(e->offset);
    me->key = e;
    advance();
    me->value = parseExpression();
    return finish(me);
  }
  return e;
}

namespace {

// Whether an element makes its `{...}` literal a map (1), a set (0) or tells
// nothing (-1).
int mapness(const Node* e) {
  switch (e->kind) {
    case NodeKind::MapEntry: return 1;
    case NodeKind::SpreadElement: return -1;
    case NodeKind::IfElement: {
      const IfElement* i = static_cast<const IfElement*>(e);
      // The then branch is asked first and the else branch only if it tells nothing: `if (x) ...m
      // else 'a': 1` is settled as a map by its else branch.
      const int t = i->thenElement ? mapness(i->thenElement) : -1;
      if (t >= 0) return t;
      return i->elseElement ? mapness(i->elseElement) : -1;
    }
    case NodeKind::ForElement: {
      const ForElement* f = static_cast<const ForElement*>(e);
      return f->body ? mapness(f->body) : -1;
    }
    default: return 0;
  }
}

}  // namespace

// The comma-separated items of the bracket group opened at `open`, then its
// closer; the items are pushed. Inside a closed group a missing comma between
// two items (`print('a' b)`) is reported and reading goes on.
template <class ParseItem>
void Parser::parseGroupItems(int open, Tok closer, ParseItem parseItem) {
  while (!at(closer) && !atEof()) {
    // Remembered to prove progress. An item that consumed nothing must not lead to another round,
    // or the loop would not end.
    const int before = pos_;
    push(parseItem());
    if (accept(Tok::Comma)) continue;
    if (at(closer)) break;
    // Recovery needs all three conditions: the group's closer lies further ahead, the next token
    // can begin an expression, and the last item moved the cursor. If one fails, closeGroup
    // handles what is left.
    if (tok(open).pair > pos_ && canStartExpression(pos_) && pos_ != before) {
      expectedAfterPrevious(Tok::Comma);
      continue;
    }
    break;
  }
  closeGroup(open, closer);
}

// The cursor must be on `[`, but `start` may lie earlier, at `const` or at the type arguments, so
// that the node covers them.
Expr* Parser::parseListLiteral(int start, bool isConst, NodeList<TypeAnnotation> typeArgs) {
  ListLiteral* l = make<ListLiteral>(start);
  l->isConst = isConst;
  l->typeArguments = typeArgs;
  const int open = advance();
  const std::size_t m = mark();
  parseGroupItems(open, Tok::RBracket, [this] { return parseElement(); });
  l->elements = takeList<Node>(m);
  return finish(l);
}

Expr* Parser::parseSetOrMapLiteral(int start, bool isConst, NodeList<TypeAnnotation> typeArgs) {
  SetOrMapLiteral* s = make<SetOrMapLiteral>(start);
  s->isConst = isConst;
  s->typeArguments = typeArgs;
  const int open = advance();
  const std::size_t m = mark();
  parseGroupItems(open, Tok::RBrace, [this] { return parseElement(); });
  s->elements = takeList<Node>(m);
  // Explicit type arguments outrank the elements: two make a map and one makes a set, whatever the
  // braces contain.
  if (typeArgs.size() == 2) {
    s->collection = CollectionKind::Map;
  } else if (typeArgs.size() == 1) {
    s->collection = CollectionKind::Set;
  } else {
    // Map is the default, so `{}` and a literal made only of spreads are maps. Otherwise the first
    // element that tells something decides: in `{...a, 1}` the spread is passed over and `1` makes
    // it a set.
    s->collection = CollectionKind::Map;
    for (const Node* e : s->elements) {
      const int k = mapness(e);
      if (k >= 0) {
        s->collection = k == 1 ? CollectionKind::Map : CollectionKind::Set;
        break;
      }
    }
  }
  return finish(s);
}

Expr* Parser::parseArgument() {
  // Requires the colon directly after the name, so `a ? b : c` is not mistaken for a named
  // argument. The same form serves record fields in parseParenthesizedOrRecord.
  if (atIdentifier() && peek() == Tok::Colon) {
    NamedExpression* n = make<NamedExpression>(cur().offset);
    n->name = parseIdentifier();
    advance();  // :
    n->expression = parseExpression();
    return finish(n);
  }
  return parseExpression();
}

// The first token is skipped without a test, so callers must have checked for `(`. Positional and
// named arguments end up in one list in source order, and a trailing comma is accepted.
ArgumentList* Parser::parseArguments() {
  ArgumentList* a = make<ArgumentList>(cur().offset);
  const int open = advance();  // (
  const std::size_t m = mark();
  parseGroupItems(open, Tok::RParen, [this] { return parseArgument(); });
  a->arguments = takeList<Expr>(m);
  return finish(a);
}

}  // namespace dart
