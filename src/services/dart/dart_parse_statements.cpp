// Statements.

#include "services/dart/dart_parser_p.h"

namespace dart {

// A missing semicolon is only reported: the caller still finishes its node, so `return x }` gives
// a complete ReturnStatement plus an error.
void Parser::expectSemicolon() {
  if (accept(Tok::Semicolon)) return;
  expectedAfterPrevious(Tok::Semicolon);
}

// Dispatches on the current token. A case that ends in `break` falls through to the tests below
// the switch, which try a label, a declaration, a function and an expression in that order. The
// result is null when the token can start none of these, so parseBlock and parseSwitch test it
// before pushing, and fields such as a loop's body can hold null.
Stmt* Parser::parseStatement() {
  // Nested statements recurse through here, so this bounds the stack on input such as a long run
  // of `{`. Past the limit the caller still gets a node, an EmptyStatement, and not null.
  DepthGuard guard(*this);
  if (guard.tooDeep()) {
    nestedTooDeeply();
    EmptyStatement* e = make<EmptyStatement>(prevEnd());
    return e;
  }
  const int start = cur().offset;
  switch (kind()) {
    // These closers belong to an enclosing construct and are left in place. For `{ if (x) }` the
    // `if` gets an EmptyStatement and the enclosing parseBlock still finds its `}`.
    case Tok::RBrace:
    case Tok::RParen:
    case Tok::RBracket:
    case Tok::InterpEnd:
    case Tok::Eof: {
      // A statement is required here (`if (x)` right before `}`).
      errorAfterPrevious(SyntaxCode::MissingStatement);
      return make<EmptyStatement>(prevEnd());
    }
    case Tok::LBrace: return parseBlock();
    case Tok::Semicolon: {
      EmptyStatement* e = make<EmptyStatement>(start);
      advance();
      return finish(e);
    }
    case Tok::KwIf: return parseIf();
    case Tok::KwWhile: return parseWhile();
    case Tok::KwDo: return parseDo();
    case Tok::KwFor: return parseFor();
    case Tok::KwSwitch: return parseSwitch();
    case Tok::KwTry: return parseTry();
    case Tok::KwReturn: return parseReturn();
    case Tok::KwBreak:
    case Tok::KwContinue: return parseBreakOrContinue();
    case Tok::KwAssert:
      if (peek() == Tok::LParen) return parseAssert();
      break;
    // `await for` goes to parseFor with `await` still current, because parseFor reads that word
    // itself. Any other `await` goes on to the tests below.
    case Tok::KwAwait:
      if (peek() == Tok::KwFor) return parseFor();
      break;
    // `yield` is a statement only inside a generator; elsewhere it may still be an ordinary name
    // and takes the path of one.
    case Tok::KwYield:
      if (inGenerator_) return parseYield();
      break;
    default: break;
  }
  // Consecutive labels share one node: `a: b: while (x) {}` gives a LabeledStatement with the
  // labels a and b and the `while` as its statement.
  if (atIdentifier() && peek() == Tok::Colon) {
    LabeledStatement* l = make<LabeledStatement>(start);
    const std::size_t m = mark();
    while (atIdentifier() && peek() == Tok::Colon) {
      push(parseIdentifier());
      advance();  // :
    }
    l->labels = takeList<Identifier>(m);
    l->statement = parseStatement();
    return finish(l);
  }
  // `int f() {}` is claimed by the first test, because a type precedes the name, and reaches
  // parseLocalFunction by way of parseLocalDeclaration. The untyped `f() {}` fails that test and
  // is caught by the second, hence the null return type.
  if (atLocalDeclaration()) return parseLocalDeclaration();
  if (atLocalFunction()) return parseLocalFunction(start, nullptr);
  if (!canStartExpression(pos_)) {
    errorAt(SyntaxCode::UnexpectedToken, pos_, text(pos_).toString());
    skipGroup();
    return nullptr;
  }
  return parseExpressionStatement();
}

// parseTry calls this without checking for `{`. If the brace is missing, the error is reported and
// an empty Block is returned, so a caller never has to handle null.
Block* Parser::parseBlock() {
  Block* b = make<Block>(cur().offset);
  const int lb = pos_;
  if (!at(Tok::LBrace)) {
    expectedAfterPrevious(Tok::LBrace);
    return finish(b);
  }
  advance();
  // A negative pair means that the `{` has no matching brace. Only then may the loop stop at
  // something that looks like a top-level declaration; in a balanced block such a line stays
  // inside.
  const bool closed = tok(lb).pair >= 0;
  const std::size_t m = mark();
  while (!at(Tok::RBrace) && !atEof()) {
    // An unclosed block ends where a new top-level declaration begins.
    if (!closed && newlineBefore(pos_) && atTopLevelStart()) break;
    if (at(Tok::RParen) || at(Tok::RBracket) || at(Tok::InterpEnd)) break;  // closes an outer group
    // If parseStatement consumed nothing, skipGroup has to move on, or the loop would meet the
    // same token forever.
    const int before = pos_;
    Stmt* s = parseStatement();
    if (s != nullptr) push(s);
    if (pos_ == before) skipGroup();
  }
  b->statements = takeList<Stmt>(m);
  // rightBrace is set only when the brace is really there; otherwise the error is tied to the
  // opening brace at lb.
  if (at(Tok::RBrace)) {
    b->rightBrace = cur().offset;
    advance();
  } else {
    unclosed(lb);
  }
  return finish(b);
}

Stmt* Parser::parseExpressionStatement() {
  ExpressionStatement* s = make<ExpressionStatement>(cur().offset);
  s->expression = parseExpression();
  expectSemicolon();
  return finish(s);
}

// A local variable or function declaration starts here.
bool Parser::atLocalDeclaration() const {
  switch (kind()) {
    case Tok::KwVar:
    case Tok::KwFinal:
    case Tok::KwVoid: return true;
    // `late` is a modifier only in front of a name, `final` or `var`. In `late = 1;` it is a plain
    // name, and the statement is left to be an expression.
    case Tok::KwLate: return isIdentifierLike(peek()) || peek() == Tok::KwFinal || peek() == Tok::KwVar;
    // `const Foo();` passes neither test, since `(` follows the name, and so is parsed as an
    // expression.
    case Tok::KwConst:
      // `const x = 1;`, and `const x;` (an error of meaning, not of syntax).
      return isTypeThenName(pos_ + 1) ||
             (isIdentifierLike(peek()) && (tok(pos_ + 2).kind == Tok::Eq || tok(pos_ + 2).kind == Tok::Semicolon ||
                                           tok(pos_ + 2).kind == Tok::Comma));
    // `await x;` has the shape of a type, a name and a semicolon, so the generic test at the end
    // could take it for a declaration of x.
    case Tok::KwAwait: return false;
    case Tok::KwYield: return !inGenerator_ && isTypeThenName(pos_);
    default: break;
  }
  // `(` is let through because a record type starts with it, as in `(int, int) p = q;`. For `(a +
  // b);` isTypeThenName finds no name after the group and answers false.
  if (!atIdentifier() && !at(Tok::LParen)) return false;
  return isTypeThenName(pos_);
}

// `name(params) { ... }` without a return type.
bool Parser::atLocalFunction() const {
  if (!atIdentifier()) return false;
  int p = pos_ + 1;
  if (tok(p).kind == Tok::Lt) {
    p = skipTypeParams(p);
    if (p < 0) return false;
  }
  // Without a matching `)` there is no way to look behind the parameters, so the text is not taken
  // for a function.
  if (tok(p).kind != Tok::LParen || tok(p).pair < 0) return false;
  // The token after the parameter list decides: `run(x) {` declares a function, `run(x);` calls
  // one.
  const Tok after = tok(tok(p).pair + 1).kind;
  return after == Tok::LBrace || after == Tok::Arrow || after == Tok::KwAsync || after == Tok::KwSync;
}

// Expects atLocalDeclaration to have answered true. It gathers the modifiers as bits, then chooses
// between a pattern declaration, a function with a return type and a list of variables.
Stmt* Parser::parseLocalDeclaration() {
  const int start = cur().offset;
  std::uint32_t words = 0;
  while (std::uint32_t w = variableWord(kind())) {
    words |= w;
    advance();
  }
  // After `var` or `final`, a bracket or a name with `(` begins a pattern, as in `final [a, b] =
  // list;` or `var Point(x: px) = p;`.
  if ((words & (kVar | kFinal)) && (at(Tok::LParen) || at(Tok::LBracket) || at(Tok::LBrace) ||
                                    (atIdentifier() && peek() == Tok::LParen)))
    return parsePatternDeclaration(start, words);
  TypeAnnotation* type = nullptr;
  // `void` is read as a type even where no proper name follows. A lone name, as in `final x = 1;`,
  // is not a type and leaves type null.
  if (at(Tok::KwVoid) || isTypeThenName(pos_)) {
    // The type follows the modifiers directly, so pos_ - 1 is the last modifier word. For `var int
    // x` that is `var`; the type is still parsed and kept.
    if (words & kVar) errorAt(SyntaxCode::VarAndType, pos_ - 1);
    type = parseType();
  }
  // isTypeThenName also accepts `int f();`, so atLocalFunction checks again that a body follows.
  if (words == 0 && type != nullptr && atIdentifier() && (peek() == Tok::LParen || peek() == Tok::Lt) &&
      atLocalFunction())
    return parseLocalFunction(start, type);
  VariableDeclarationStatement* s = make<VariableDeclarationStatement>(start);
  s->variables = parseVariableList(start, words, type);
  expectSemicolon();
  return finish(s);
}

// start is the offset of the return type if there is one, so the statement and the declaration
// both begin there, while the inner FunctionExpression begins after the name.
Stmt* Parser::parseLocalFunction(int start, TypeAnnotation* returnType) {
  FunctionDeclarationStatement* s = make<FunctionDeclarationStatement>(start);
  FunctionDeclaration* f = make<FunctionDeclaration>(start);
  f->returnType = returnType;
  f->name = parseIdentifier();
  FunctionExpression* fe = make<FunctionExpression>(cur().offset);
  if (at(Tok::Lt)) fe->typeParameters = parseTypeParameters();
  fe->parameters = parseFormalParameters();
  fe->body = parseFunctionBody(false);
  f->function = finish(fe);
  s->function = finish(f);
  return finish(s);
}

// The pattern is read with declaration set, so bare names in it become variables and not
// constants. A missing `=` still leaves a non-null initializer.
Stmt* Parser::parsePatternDeclaration(int start, std::uint32_t words) {
  PatternVariableDeclarationStatement* s = make<PatternVariableDeclarationStatement>(start);
  s->modifiers = words;
  s->pattern = parsePattern(true);
  if (expect(Tok::Eq)) s->initializer = parseExpression();
  else s->initializer = missingExpression();
  expectSemicolon();
  return finish(s);
}

// Serves `if`, `while`, `do` and `switch`. casePattern and guard are written only when `case` and
// `when` are met, so the caller's variables must start out null. If `(` is missing, a single
// expression is read and no `case` is looked for.
void Parser::parseCondition(Expr*& condition, Pattern*& casePattern, Expr*& guard) {
  const int open = pos_;
  if (!accept(Tok::LParen)) {
    expectedAfterPrevious(Tok::LParen);
    condition = parseExpression();
    return;
  }
  condition = parseExpression();
  if (accept(Tok::KwCase)) {
    casePattern = parsePattern(false);
    if (accept(Tok::KwWhen)) guard = parseExpression();
  }
  closeGroup(open, Tok::RParen);
}

Stmt* Parser::parseIf() {
  IfStatement* s = make<IfStatement>(cur().offset);
  advance();
  parseCondition(s->condition, s->casePattern, s->guard);
  s->thenStatement = parseStatement();
  // The inner parseStatement takes an `else` first, so in `if (a) if (b) x(); else y();` it
  // belongs to `if (b)`.
  if (accept(Tok::KwElse)) s->elseStatement = parseStatement();
  return finish(s);
}

Stmt* Parser::parseWhile() {
  WhileStatement* s = make<WhileStatement>(cur().offset);
  advance();
  Pattern* unusedPattern = nullptr;
  Expr* unusedGuard = nullptr;
  parseCondition(s->condition, unusedPattern, unusedGuard);
  // The depth is raised around the body only; parseBreakOrContinue reads it to decide whether an
  // unlabeled jump has a target.
  ++loopDepth_;
  s->body = parseStatement();
  --loopDepth_;
  return finish(s);
}

Stmt* Parser::parseDo() {
  DoStatement* s = make<DoStatement>(cur().offset);
  advance();
  ++loopDepth_;
  s->body = parseStatement();
  --loopDepth_;
  if (expect(Tok::KwWhile)) {
    Pattern* unusedPattern = nullptr;
    Expr* unusedGuard = nullptr;
    parseCondition(s->condition, unusedPattern, unusedGuard);
  } else {
    // Without `while` the condition becomes an ErrorExpression at the end of the previous token,
    // so that the field is filled either way.
    s->condition = make<ErrorExpression>(prevEnd());
  }
  expectSemicolon();
  return finish(s);
}

// Entered on `for` or on the `await` before it, and the node starts at whichever comes first.
// parseStatement has already seen `for` behind `await`, which is why the word is later skipped
// without a test.
Stmt* Parser::parseFor() {
  ForStatement* s = make<ForStatement>(cur().offset);
  if (accept(Tok::KwAwait)) {
    s->isAwait = true;
    if (!inAsync_) errorAt(SyntaxCode::AwaitInWrongContext, pos_ - 1);
  }
  advance();  // for
  const int open = pos_;
  if (!accept(Tok::LParen)) expectedAfterPrevious(Tok::LParen);
  s->parts = parseForParts();
  closeGroup(open, Tok::RParen);
  ++loopDepth_;
  s->body = parseStatement();
  --loopDepth_;
  return finish(s);
}

// Returns ForEachParts or ForLoopParts. The two forms begin alike, so modifiers, a type or a first
// expression are read before it is known which one applies, and start is kept for whichever node
// is made.
Node* Parser::parseForParts() {
  const int start = cur().offset;
  std::uint32_t words = 0;
  while (std::uint32_t w = variableWord(kind())) {
    words |= w;
    advance();
  }
  // A bracket after a modifier is a pattern, as in `for (final (a, b) in pairs)`, and only the
  // for-each form is accepted for it.
  if (words != 0 && (at(Tok::LParen) || at(Tok::LBracket) || at(Tok::LBrace))) {
    ForEachParts* p = make<ForEachParts>(start);
    p->patternModifiers = words;
    p->pattern = parsePattern(true);
    if (expect(Tok::KwIn)) p->iterable = parseExpression();
    else p->iterable = missingExpression();
    return finish(p);
  }
  ForLoopParts* loop = nullptr;
  if (words != 0 || isTypeThenName(pos_)) {
    TypeAnnotation* type = nullptr;
    // Tested again because a modifier alone also leads here: in `for (final x in xs)` there is no
    // type.
    if (isTypeThenName(pos_)) {
      if (words & kVar) errorAt(SyntaxCode::VarAndType, pos_ - 1);
      type = parseType();
    }
    if (atIdentifier() && peek() == Tok::KwIn) {
      ForEachParts* p = make<ForEachParts>(start);
      DeclaredIdentifier* v = make<DeclaredIdentifier>(start);
      v->modifiers = words;
      v->type = type;
      v->name = parseIdentifier();
      p->variable = finish(v);
      advance();  // in
      p->iterable = parseExpression();
      return finish(p);
    }
    loop = make<ForLoopParts>(start);
    loop->variables = parseVariableList(start, words, type);
  } else if (!at(Tok::Semicolon)) {
    // Only the token after the expression tells the forms apart. In `for (x in xs)` it becomes the
    // target, in `for (i = 0, j = 1; ...)` the first initializer.
    Expr* first = parseExpression();
    if (accept(Tok::KwIn)) {
      ForEachParts* p = make<ForEachParts>(start);
      p->target = first;
      p->iterable = parseExpression();
      return finish(p);
    }
    loop = make<ForLoopParts>(start);
    const std::size_t m = mark();
    push(first);
    while (accept(Tok::Comma)) push(parseExpression());
    loop->initializers = takeList<Expr>(m);
  } else {
    loop = make<ForLoopParts>(start);
  }
  // On a missing semicolon the parts read so far are kept and the rest is left to closeGroup in
  // parseFor.
  if (!expect(Tok::Semicolon)) return finish(loop);
  // An omitted condition is no error: `for (;;)` leaves the field unset.
  if (!at(Tok::Semicolon)) loop->condition = parseExpression();
  if (!expect(Tok::Semicolon)) return finish(loop);
  const std::size_t m = mark();
  if (!at(Tok::RParen)) {
    do {
      push(parseExpression());
    } while (accept(Tok::Comma) && !at(Tok::RParen));
  }
  loop->updaters = takeList<Expr>(m);
  return finish(loop);
}

Stmt* Parser::parseSwitch() {
  SwitchStatement* s = make<SwitchStatement>(cur().offset);
  advance();
  Pattern* unusedPattern = nullptr;
  Expr* unusedGuard = nullptr;
  parseCondition(s->subject, unusedPattern, unusedGuard);
  const int lb = pos_;
  if (!at(Tok::LBrace)) {
    expectedAfterPrevious(Tok::LBrace);
    return finish(s);
  }
  advance();
  // Counted apart from loops because `switch` allows an unlabeled `break` but not an unlabeled
  // `continue`. The return for a missing `{` comes before this line, so the count stays balanced.
  ++switchDepth_;
  // Looks past labels without consuming them. In `a: b: case 1:` j moves by two per label and
  // lands on `case`, so a new member starts; in `a: while (x) {}` it lands on `while`, and the
  // label belongs to a statement of the current member.
  auto atMemberStart = [this]() {
    if (at(Tok::KwCase) || at(Tok::KwDefault)) return true;
    int j = pos_;
    while (isIdentifierLike(tok(j).kind) && tok(j + 1).kind == Tok::Colon) j += 2;
    return j > pos_ && (tok(j).kind == Tok::KwCase || tok(j).kind == Tok::KwDefault);
  };
  const std::size_t members = mark();
  while (!at(Tok::RBrace) && !atEof()) {
    // Reached by statements before the first `case` and by a stray closer on which the member loop
    // stopped. What is parsed here is dropped.
    if (!atMemberStart()) {
      errorAt(SyntaxCode::ExpectedCaseOrDefault, pos_);
      const int before = pos_;
      parseStatement();
      if (pos_ == before) skipGroup();
      continue;
    }
    const int memberStart = cur().offset;
    const std::size_t labels = mark();
    while (atIdentifier() && peek() == Tok::Colon) {
      push(parseIdentifier());
      advance();
    }
    NodeList<Identifier> labelList = takeList<Identifier>(labels);
    SwitchMember* member = nullptr;
    if (accept(Tok::KwCase)) {
      SwitchCase* c = make<SwitchCase>(memberStart);
      c->pattern = parsePattern(false);
      if (accept(Tok::KwWhen)) c->guard = parseExpression();
      member = c;
    } else {
      // atMemberStart saw `case` or `default` behind the labels, so what is not `case` can be
      // skipped as `default`.
      advance();  // default
      member = make<SwitchDefault>(memberStart);
    }
    expect(Tok::Colon);
    member->labels = labelList;
    const std::size_t stmts = mark();
    // A member ends where the next one starts, so in `case 1: case 2: f();` the first member has
    // no statements.
    while (!at(Tok::RBrace) && !atEof() && !atMemberStart()) {
      if (at(Tok::RParen) || at(Tok::RBracket) || at(Tok::InterpEnd)) break;
      const int before = pos_;
      Stmt* st = parseStatement();
      if (st != nullptr) push(st);
      if (pos_ == before) skipGroup();
    }
    // The statements are taken off before the member is pushed, so that only members are left
    // above the `members` mark.
    member->statements = takeList<Stmt>(stmts);
    push(finish(member));
  }
  --switchDepth_;
  s->members = takeList<SwitchMember>(members);
  if (at(Tok::RBrace)) {
    s->rightBrace = cur().offset;
    advance();
  } else {
    unclosed(lb);
  }
  return finish(s);
}

Stmt* Parser::parseTry() {
  TryStatement* s = make<TryStatement>(cur().offset);
  const int tryTok = advance();
  s->body = parseBlock();
  const std::size_t m = mark();
  // Covers `on T {}`, `catch (e, s) {}` and `on T catch (e) {}`. Both parts are optional inside
  // the loop, but its condition makes sure that one of them is present.
  while (at(Tok::KwOn) || at(Tok::KwCatch)) {
    CatchClause* c = make<CatchClause>(cur().offset);
    if (accept(Tok::KwOn)) c->onType = parseType();
    if (accept(Tok::KwCatch)) {
      const int open = pos_;
      if (expect(Tok::LParen)) {
        c->exceptionParameter = parseIdentifier();
        if (accept(Tok::Comma)) c->stackTraceParameter = parseIdentifier();
        closeGroup(open, Tok::RParen);
      }
    }
    c->body = parseBlock();
    push(finish(c));
  }
  s->catchClauses = takeList<CatchClause>(m);
  if (accept(Tok::KwFinally)) s->finallyBlock = parseBlock();
  // A bare `try {}` is reported at the `try` keyword, whose token index was saved before the body
  // was parsed.
  if (s->catchClauses.empty() && s->finallyBlock == nullptr) errorAt(SyntaxCode::MissingCatchOrFinally, tryTok);
  return finish(s);
}

Stmt* Parser::parseReturn() {
  ReturnStatement* s = make<ReturnStatement>(cur().offset);
  advance();
  // `return` right before `}` or the end of input counts as having no value, so only the semicolon
  // is reported as missing.
  if (!at(Tok::Semicolon) && !at(Tok::RBrace) && !atEof()) s->expression = parseExpression();
  expectSemicolon();
  return finish(s);
}

Stmt* Parser::parseBreakOrContinue() {
  const bool isBreak = at(Tok::KwBreak);
  const int keyword = pos_;
  const int start = cur().offset;
  advance();
  Identifier* label = nullptr;
  // A name on the next line is not a label: after `break` without a semicolon, a following line
  // `foo();` remains a statement of its own.
  if (atIdentifier() && !newlineBefore(pos_)) label = parseIdentifier();
  // Only unlabeled jumps are checked against the depths. In a `switch` outside any loop, `break`
  // passes (0 + 1) and `continue` is reported (0).
  if (label == nullptr) {
    if (isBreak && loopDepth_ + switchDepth_ == 0) errorAt(SyntaxCode::BreakOutsideOfLoop, keyword);
    if (!isBreak && loopDepth_ == 0) errorAt(SyntaxCode::ContinueOutsideOfLoop, keyword);
  }
  expectSemicolon();
  if (isBreak) {
    BreakStatement* s = make<BreakStatement>(start);
    s->label = label;
    return finish(s);
  }
  ContinueStatement* s = make<ContinueStatement>(start);
  s->label = label;
  return finish(s);
}

// parseStatement has checked that `(` follows, so both tokens are skipped untested. `assert(x,)`
// has no message; the comma is merely a trailing one.
Stmt* Parser::parseAssert() {
  AssertStatement* s = make<AssertStatement>(cur().offset);
  advance();
  const int open = pos_;
  advance();  // (
  s->condition = parseExpression();
  if (accept(Tok::Comma) && !at(Tok::RParen)) {
    s->message = parseExpression();
    accept(Tok::Comma);
  }
  closeGroup(open, Tok::RParen);
  expectSemicolon();
  return finish(s);
}

Stmt* Parser::parseYield() {
  YieldStatement* s = make<YieldStatement>(cur().offset);
  advance();
  // A `*` that fails the adjacent test is not consumed and is left to parseExpression.
  if (at(Tok::Star) && adjacent(pos_)) {
    s->star = true;
    advance();
  }
  s->expression = parseExpression();
  expectSemicolon();
  return finish(s);
}

}  // namespace dart
