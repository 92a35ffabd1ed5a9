// Types, type lookahead, formal parameters and patterns.

#include "services/dart/dart_parser_p.h"

namespace dart {

// ---- Lookahead: skipping a type without building it ------------------------------------

int Parser::skipType(int i, int depth) const {
  // Returns the index just past the type that starts at i, or -1 if there is none, without
  // building nodes or reporting errors. For `Map<String, int>? x` the result is the index of x.
  // The depth is passed along explicitly and ends the recursion through nested type arguments.
  if (depth > kMaxNesting) return -1;
  int j = i;
  const Tok k = tok(i).kind;
  if (k == Tok::LParen) {  // record type
    // The group is jumped over by its pair and its contents are not looked at, so any balanced
    // parentheses pass for a record type. Callers have to judge by the token that follows.
    const int p = tok(i).pair;
    if (p < 0) return -1;
    j = p + 1;
    if (tok(j).kind == Tok::Question) ++j;
  } else if (k == Tok::KwVoid) {
    j = i + 1;
  } else if (k == Tok::KwFunction && (tok(i + 1).kind == Tok::LParen || tok(i + 1).kind == Tok::Lt)) {
    // j stays on `Function`, so that the loop at the end takes the word together with its
    // parameters.
    j = i;  // a function type without return type
  } else if (isIdentifierLike(k)) {
    j = i + 1;
    // One library prefix is allowed, as in `ui.Image`; a second dot ends the type.
    if (tok(j).kind == Tok::Dot && isIdentifierLike(tok(j + 1).kind)) j += 2;
    if (tok(j).kind == Tok::Lt) {
      j = skipTypeArgs(j, depth + 1);
      if (j < 0) return -1;
    }
    if (tok(j).kind == Tok::Question) ++j;
  } else {
    return -1;
  }
  // Each round takes one function suffix, so `int Function(String) Function()` goes around twice.
  // Parameters are jumped over by their pair, and an unclosed list makes the whole type fail.
  while (tok(j).kind == Tok::KwFunction && (tok(j + 1).kind == Tok::LParen || tok(j + 1).kind == Tok::Lt)) {
    ++j;
    if (tok(j).kind == Tok::Lt) {
      j = skipTypeParams(j, depth + 1);
      if (j < 0) return -1;
    }
    if (tok(j).kind != Tok::LParen || tok(j).pair < 0) return -1;
    j = tok(j).pair + 1;
    if (tok(j).kind == Tok::Question) ++j;
  }
  return j;
}

// Takes the index of `<` and returns the index after its `>`, or -1. Results are kept per token in
// typeArgsEnd_, where -2 means not yet computed, so repeated lookahead over nested lists does not
// scan the same tokens again.
int Parser::skipTypeArgs(int i, int depth) const {
  if (i < 0 || i > last_) return -1;
  if (typeArgsEnd_.empty()) typeArgsEnd_.assign(static_cast<std::size_t>(last_) + 1, -2);
  const auto slot = static_cast<std::size_t>(i);
  if (typeArgsEnd_[slot] != -2) return typeArgsEnd_[slot];
  int j = i + 1;
  int end = -1;
  // For `<int>` with `<` at i, skipType returns i + 2, which is `>`, and the result is i + 3. One
  // Gt token closes one list, so the end of `List<List<int>>` has to arrive as two tokens. An
  // empty `<>` fails, because a type is required first.
  while (true) {
    j = skipType(j, depth + 1);
    if (j < 0) break;
    if (tok(j).kind == Tok::Comma) {
      ++j;
      continue;
    }
    if (tok(j).kind == Tok::Gt) end = j + 1;
    break;
  }
  // Failures are stored as well; they are looked up as often as successes when an expression such
  // as `a < b` is tried as a type.
  typeArgsEnd_[slot] = end;
  return end;
}

// Stricter than skipTypeArgs: each entry is a single name with an optional bound. `<T extends num,
// U>` passes, while `<List<int>>` gives -1 at the second `<`.
int Parser::skipTypeParams(int i, int depth) const {
  int j = i + 1;
  while (true) {
    if (!isIdentifierLike(tok(j).kind)) return -1;
    ++j;
    if (tok(j).kind == Tok::KwExtends) {
      j = skipType(j + 1, depth + 1);
      if (j < 0) return -1;
    }
    if (tok(j).kind == Tok::Comma) {
      ++j;
      continue;
    }
    if (tok(j).kind == Tok::Gt) return j + 1;
    return -1;
  }
}

// A declaration with a type: the type, then a name, then what may follow a
// declared name. `a ? b : c;` and `x as int;` are expressions.
bool Parser::isTypeThenName(int i) const {
  const int t = skipType(i);
  if (t < 0) return false;
  const Tok nk = tok(t).kind;
  if (!isIdentifierLike(nk) || nk == Tok::KwAs) return false;
  // In a member such as `int get size`, the word after the type is followed by another name, which
  // the checks below would not accept.
  if (nk == Tok::KwGet || nk == Tok::KwSet || nk == Tok::KwOperator) return true;
  int after = t + 1;
  if (tok(after).kind == Tok::Lt) {  // a generic function: T first<T>(...)
    after = skipTypeParams(after);
    if (after < 0 || tok(after).kind != Tok::LParen) return false;
  }
  if (tok(after).kind == Tok::LParen) {  // a function: its parameters and a body follow
    const int close = tok(after).pair;
    // With the parameter list unclosed nothing behind it can be checked, and the text is taken for
    // a declaration.
    if (close < 0) return true;
    const Tok k = tok(close + 1).kind;
    // The semicolon admits a function without a body, as in `int f();`. In `a b(c) + 1` the `+`
    // rules a declaration out.
    return k == Tok::LBrace || k == Tok::Arrow || k == Tok::KwAsync || k == Tok::KwSync || k == Tok::Semicolon;
  }
  // `in` serves for-each loops. `a ? b : c` gets this far with `a?` as the type and b as the name,
  // and is turned down at the `:`.
  switch (tok(after).kind) {
    case Tok::Eq:
    case Tok::Semicolon:
    case Tok::Comma:
    case Tok::KwIn:
    case Tok::RParen:
    case Tok::RBrace:
    case Tok::Eof: return true;
    // A name that ends its line counts as declared, so `int x` with the semicolon forgotten is
    // still a declaration and the next line is parsed on its own.
    default: return newlineBefore(after);
  }
}

// ---- Types ---------------------------------------------------------------------------------

TypeAnnotation* Parser::parseType() {
  // The building counterpart of skipType: it consumes tokens and reports errors, and returns a
  // node even when no type is there.
  DepthGuard guard(*this);
  const int start = cur().offset;
  if (guard.tooDeep()) {
    nestedTooDeeply();
    NamedType* n = make<NamedType>(prevEnd());
    n->name = make<Identifier>(prevEnd());
    n->name->name = intern(QStringView());
    return n;
  }
  TypeAnnotation* t = nullptr;
  if (at(Tok::LParen)) {
    t = parseRecordType();
  } else if (at(Tok::KwFunction) && (peek() == Tok::LParen || peek() == Tok::Lt)) {
    // A leading `Function(` has no return type. The loop below wraps each further suffix around
    // the type read so far, so `int Function() Function()` ends as a FunctionType whose return
    // type is `int Function()`.
    t = parseFunctionTypeSuffix(nullptr, start);
  } else if (at(Tok::KwVoid)) {
    NamedType* n = make<NamedType>(start);
    n->name = identifierAt(pos_);
    advance();
    t = finish(n);
  } else {
    t = parseNamedType();
  }
  while (at(Tok::KwFunction) && (peek() == Tok::LParen || peek() == Tok::Lt)) t = parseFunctionTypeSuffix(t, start);
  return t;
}

// Reads a possibly prefixed name with type arguments and `?`, but no record or function type. It
// is also called directly where only a named type fits, such as the type of an object pattern.
NamedType* Parser::parseNamedType() {
  NamedType* n = make<NamedType>(cur().offset);
  if (!atIdentifier()) {
    errorAt(SyntaxCode::ExpectedTypeName, pos_);
    Identifier* id = make<Identifier>(prevEnd());
    id->name = intern(QStringView());
    n->name = id;
    return finish(n);
  }
  n->name = identifierAt(pos_);
  advance();
  // The first name is taken for the type until a dot shows otherwise. For `ui.Image` it moves to
  // prefix, and Image becomes the name.
  if (at(Tok::Dot) && isIdentifierLike(peek())) {
    advance();
    n->prefix = n->name;
    n->name = parseIdentifier();
  }
  if (at(Tok::Lt)) n->typeArguments = parseTypeArguments();
  if (at(Tok::Question)) {
    // After `is`/`as` a `?` followed by an expression starts a conditional.
    if (!typeInExpression_ || !canStartExpression(pos_ + 1)) {
      n->nullable = true;
      advance();
    }
  }
  return finish(n);
}

NodeList<NamedType> Parser::parseNamedTypes() {
  const std::size_t m = mark();
  do {
    push(parseNamedType());
  } while (accept(Tok::Comma));
  return takeList<NamedType>(m);
}

// Expects `<` as the current token. Unlike skipTypeArgs it accepts an empty list.
NodeList<TypeAnnotation> Parser::parseTypeArguments() {
  advance();  // <
  const bool saved = typeInExpression_;
  // The ambiguity of `?` concerns only the end of the outermost type. Inside the brackets no
  // conditional can begin, so the flag is cleared here and put back afterwards.
  typeInExpression_ = false;
  const std::size_t m = mark();
  if (!at(Tok::Gt)) {
    do {
      push(parseType());
    } while (accept(Tok::Comma));
  }
  typeInExpression_ = saved;
  NodeList<TypeAnnotation> list = takeList<TypeAnnotation>(m);
  expect(Tok::Gt);
  return list;
}

NodeList<TypeParameter> Parser::parseTypeParameters() {
  advance();  // <
  const std::size_t m = mark();
  // At least one parameter is read, so an empty `<>` leads to parseIdentifier without a name to
  // read.
  do {
    parseAnnotations();
    TypeParameter* p = make<TypeParameter>(cur().offset);
    p->name = parseIdentifier();
    if (accept(Tok::KwExtends)) p->bound = parseType();
    push(finish(p));
  } while (accept(Tok::Comma));
  NodeList<TypeParameter> list = takeList<TypeParameter>(m);
  expect(Tok::Gt);
  return list;
}

// Expects `Function` as the current token. start is the offset of the return type, so the node
// covers the whole type and not only the suffix.
TypeAnnotation* Parser::parseFunctionTypeSuffix(TypeAnnotation* returnType, int start) {
  FunctionType* f = make<FunctionType>(start);
  f->returnType = returnType;
  advance();  // Function
  if (at(Tok::Lt)) f->typeParameters = parseTypeParameters();
  const bool saved = typeInExpression_;
  // Within the parameters `?` marks a nullable type even when a name follows. In `f is void
  // Function(int? a)` the `a` could start an expression, and with the flag still set the `?` would
  // be left unread.
  typeInExpression_ = false;
  f->parameters = parseFormalParameters(true);
  // Restored before the next test, because a `?` after the `)` is again at the end of the outer
  // type: in `f is void Function() ? a : b` it starts the conditional.
  typeInExpression_ = saved;
  if (at(Tok::Question) && (!typeInExpression_ || !canStartExpression(pos_ + 1))) {
    f->nullable = true;
    advance();
  }
  return finish(f);
}

TypeAnnotation* Parser::parseRecordType() {
  RecordType* r = make<RecordType>(cur().offset);
  const int open = advance();  // (
  const bool saved = typeInExpression_;
  typeInExpression_ = false;
  // Used for both the positional and the named fields. The name is optional here, so in `(int,
  // String s)` the first field has none.
  auto field = [this]() {
    RecordTypeField* f = make<RecordTypeField>(cur().offset);
    f->type = parseType();
    if (atIdentifier()) f->name = parseIdentifier();
    return finish(f);
  };
  const std::size_t pm = mark();
  // Positional fields run up to `)` or to the `{` that opens the named ones, as in `(int, {String
  // name})`.
  while (!at(Tok::RParen) && !at(Tok::LBrace) && !atEof()) {
    const int before = pos_;
    push(field());
    if (!accept(Tok::Comma) || pos_ == before) break;
  }
  r->positional = takeList<RecordTypeField>(pm);
  if (accept(Tok::LBrace)) {
    const std::size_t nm = mark();
    while (!at(Tok::RBrace) && !atEof()) {
      const int before = pos_;
      push(field());
      if (!accept(Tok::Comma) || pos_ == before) break;
    }
    r->named = takeList<RecordTypeField>(nm);
    expect(Tok::RBrace);
  }
  // The flag must have its outer value back before the `?` after the `)` is judged, as in
  // parseFunctionTypeSuffix.
  typeInExpression_ = saved;
  closeGroup(open, Tok::RParen);
  if (at(Tok::Question) && (!typeInExpression_ || !canStartExpression(pos_ + 1))) {
    r->nullable = true;
    advance();
  }
  return finish(r);
}

// ---- Formal parameters -------------------------------------------------------------------

FormalParameterList* Parser::parseFormalParameters(bool inFunctionType) {
  // The result is one flat list: brackets around optional and named parameters make no nodes, and
  // each parameter carries its group as a kind. `(a, {b})` gives a as RequiredPositional and b as
  // Named.
  FormalParameterList* list = make<FormalParameterList>(cur().offset);
  DepthGuard guard(*this);  // function-typed parameters nest
  if (guard.tooDeep()) {
    nestedTooDeeply();
    list->offset = prevEnd();
    return list;
  }
  const int open = pos_;
  if (!accept(Tok::LParen)) {
    expectedAfterPrevious(Tok::LParen);
    return finish(list);
  }
  // The group leaves RequiredPositional at most once, so only the first `[` or `{` opens a group.
  ParameterKind group = ParameterKind::RequiredPositional;
  const std::size_t m = mark();
  // Used only for recovery, to tell a forgotten comma from text that cannot go on as a parameter.
  auto canStartParameter = [this]() {
    return atIdentifier() || at(Tok::KwThis) || at(Tok::KwSuper) || at(Tok::KwVoid) || at(Tok::At) ||
           at(Tok::KwFinal) || at(Tok::KwVar) || at(Tok::KwConst) || at(Tok::LParen);
  };
  while (!at(Tok::RParen) && !atEof()) {
    if (group == ParameterKind::RequiredPositional && (at(Tok::LBracket) || at(Tok::LBrace))) {
      group = at(Tok::LBracket) ? ParameterKind::OptionalPositional : ParameterKind::Named;
      advance();
      continue;
    }
    if ((group == ParameterKind::OptionalPositional && at(Tok::RBracket)) ||
        (group == ParameterKind::Named && at(Tok::RBrace))) {
      advance();
      accept(Tok::Comma);  // `f(a, {b},)`
      continue;
    }
    const int before = pos_;
    push(parseFormalParameter(group, inFunctionType));
    if (accept(Tok::Comma)) continue;
    if (at(Tok::RParen)) break;
    if ((group == ParameterKind::OptionalPositional && at(Tok::RBracket)) ||
        (group == ParameterKind::Named && at(Tok::RBrace)))
      continue;  // the group closes at the top of the loop
    // In `f(int a int b)` the second `int` can start a parameter and the matching `)` is still
    // ahead, so just the comma is reported and b is parsed too. The test that pos_ has moved keeps
    // the loop from repeating on one token.
    if (pos_ != before && canStartParameter() && tok(open).pair > pos_) {
      expectedAfterPrevious(Tok::Comma);
      continue;
    }
    expectedAfterPrevious(Tok::RParen);
    // Jumps to the list's own `)` if it lies ahead. The accept below then succeeds, and parsing
    // resumes with what follows the parameters, usually a body.
    if (tok(open).pair > pos_) pos_ = tok(open).pair;
    break;
  }
  list->parameters = takeList<FormalParameter>(m);
  if (!accept(Tok::RParen)) expectedAfterPrevious(Tok::RParen);
  return finish(list);
}

FormalParameter* Parser::parseFormalParameter(ParameterKind kind, bool inFunctionType) {
  parseAnnotations();
  FormalParameter* p = make<FormalParameter>(cur().offset);
  p->parameterKind = kind;
  while (true) {
    // `required` is a modifier only if something that can continue a parameter follows. In
    // `f(required)` it is followed by `)` and becomes the parameter's name; `covariant` is treated
    // likewise.
    if (at(Tok::KwRequired) && (isIdentifierLike(peek()) || peek() == Tok::KwFinal || peek() == Tok::KwThis ||
                                peek() == Tok::KwSuper || peek() == Tok::KwVoid || peek() == Tok::LParen))
      p->modifiers |= kRequired;
    else if (at(Tok::KwCovariant) && isIdentifierLike(peek())) p->modifiers |= kCovariant;
    else if (at(Tok::KwFinal)) p->modifiers |= kFinal;
    else if (at(Tok::KwVar)) p->modifiers |= kVar;
    else if (at(Tok::KwConst)) p->modifiers |= kConst;
    else break;
    advance();
  }
  // Consumes `this.` or `super.` and tells whether it did. It is tried both before and after the
  // type, since `this.x` and `int this.x` are both possible.
  auto prefixed = [this, p]() {
    if ((at(Tok::KwThis) || at(Tok::KwSuper)) && peek() == Tok::Dot) {
      p->prefix = at(Tok::KwThis) ? ParameterPrefix::This : ParameterPrefix::Super;
      advance();
      advance();
      return true;
    }
    return false;
  };
  if (!prefixed()) {
    const int t = skipType(pos_);
    // In a function type the names may be left out: in `void Function(int)` the type is the whole
    // parameter. In an ordinary list the same `(int)` declares a parameter named int.
    if (inFunctionType && t >= 0) {
      const Tok after = tok(t).kind;
      if (after == Tok::Comma || after == Tok::RParen || after == Tok::RBracket || after == Tok::RBrace) {
        p->type = parseType();
        return finish(p);
      }
    }
    // A type is read only if a name, `this` or `super` comes after it; otherwise the word itself
    // is the parameter's name.
    if (t >= 0 && (isIdentifierLike(tok(t).kind) || tok(t).kind == Tok::KwThis || tok(t).kind == Tok::KwSuper)) {
      p->type = parseType();
      prefixed();
    }
  }
  p->name = parseIdentifier();
  if (at(Tok::LParen)) {  // function-typed: `int compare(int a, int b)`
    p->parameters = parseFormalParameters();
    if (at(Tok::Question)) {
      p->nullableFunction = true;
      advance();
    }
  }
  // `:` introduces a default only for a named parameter; for the other kinds it is left unread.
  if (at(Tok::Eq) || (kind == ParameterKind::Named && at(Tok::Colon))) {
    advance();
    p->defaultValue = parseExpression();
  }
  return finish(p);
}

// ---- Patterns ---------------------------------------------------------------------------------

Pattern* Parser::parsePattern(bool declaration) {
  // Patterns are parsed by one function per precedence level: `||` here, then `&&`, relational,
  // postfix and primary patterns. The declaration flag is handed down unchanged by these levels
  // and decides in parsePrimaryPattern whether a bare name is a new variable or a constant.
  DepthGuard guard(*this);
  if (guard.tooDeep()) {
    nestedTooDeeply();
    ConstantPattern* c = make<ConstantPattern>(cur().offset);
    c->expression = make<ErrorExpression>(prevEnd());
    return c;
  }
  Pattern* left = parseLogicalAndPattern(declaration);
  // Groups to the left: `a || b || c` becomes `(a || b) || c`, and each new node starts at the
  // offset of its left side.
  while (at(Tok::BarBar)) {
    LogicalPattern* l = make<LogicalPattern>(left->offset);
    l->isOr = true;
    l->left = left;
    advance();
    l->right = parseLogicalAndPattern(declaration);
    left = finish(l);
  }
  return left;
}

// Works like the `||` loop one level up, but leaves isOr untouched, which is what tells the two
// kinds of LogicalPattern apart.
Pattern* Parser::parseLogicalAndPattern(bool declaration) {
  Pattern* left = parseRelationalPattern(declaration);
  while (at(Tok::AmpAmp)) {
    LogicalPattern* l = make<LogicalPattern>(left->offset);
    l->left = left;
    advance();
    l->right = parseRelationalPattern(declaration);
    left = finish(l);
  }
  return left;
}

Pattern* Parser::parseRelationalPattern(bool declaration) {
  BinaryOp op;
  int precedence = 0, n = 0;
  const Tok k = kind();
  // binaryOperatorAt fills in op, its precedence and the number of tokens n, so op may be read
  // only after that call has succeeded. The operator can span several tokens, and the loop skips
  // all n of them.
  if ((k == Tok::EqEq || k == Tok::BangEq || k == Tok::Lt || k == Tok::LtEq || k == Tok::Gt) &&
      binaryOperatorAt(&op, &precedence, &n) && precedence >= 4 && precedence <= 5) {
    RelationalPattern* r = make<RelationalPattern>(cur().offset);
    r->op = op;
    for (int i = 0; i < n; ++i) advance();
    // Starting one level above the accepted 4 to 5 keeps comparisons and `&&` out of the operand.
    // `> 0 && < 10` thus becomes two relational patterns joined by parseLogicalAndPattern.
    r->operand = parseBinary(6);
    return finish(r);
  }
  return parseUnaryPattern(declaration);
}

// Suffixes wrap what was read before them, so `x! as int` is a CastPattern around a
// NullAssertPattern. Each wrapper keeps the offset of the innermost pattern.
Pattern* Parser::parseUnaryPattern(bool declaration) {
  Pattern* p = parsePrimaryPattern(declaration);
  while (true) {
    if (at(Tok::KwAs)) {
      CastPattern* c = make<CastPattern>(p->offset);
      c->pattern = p;
      advance();
      c->type = parseType();
      p = finish(c);
    } else if (at(Tok::Question)) {
      NullCheckPattern* c = make<NullCheckPattern>(p->offset);
      c->pattern = p;
      advance();
      p = finish(c);
    } else if (at(Tok::Bang)) {
      NullAssertPattern* c = make<NullAssertPattern>(p->offset);
      c->pattern = p;
      advance();
      p = finish(c);
    } else {
      return p;
    }
  }
}

// The comma-separated items of a pattern's bracket group opened at `open`,
// then its closer; `parseItem` pushes what it reads. Returns whether a comma
// was met.
template <class ParseItem>
bool Parser::parsePatternItems(int open, Tok closer, ParseItem parseItem) {
  // A trailing comma counts too; this is how parsePrimaryPattern tells the record `(a,)` from the
  // parenthesized `(a)`.
  bool sawComma = false;
  while (!at(closer) && !atEof()) {
    const int before = pos_;
    parseItem();
    if (accept(Tok::Comma)) {
      sawComma = true;
      continue;
    }
    // Without a comma the list is over. If the item consumed nothing, the unusable token is
    // skipped first, so that closeGroup can look for the closer behind it.
    if (pos_ == before) skipGroup();
    break;
  }
  closeGroup(open, closer);
  return sawComma;
}

// Shared by record and object patterns. The opening bracket must be the token consumed last, since
// its index is taken as pos_ - 1.
NodeList<PatternField> Parser::parsePatternFields(Tok closer, bool declaration, bool* sawComma) {
  const int open = pos_ - 1;
  const std::size_t m = mark();
  *sawComma = parsePatternItems(open, closer, [&] {
    PatternField* f = make<PatternField>(cur().offset);
    if (atIdentifier() && peek() == Tok::Colon) {
      f->name = parseIdentifier();
      advance();
      f->pattern = parsePattern(declaration);
    } else if (at(Tok::Colon)) {
      // In `(:var x)` the field takes its name from the variable, which implicitName records.
      // Passing true makes the bare `x` of `(:x)` a variable as well, whatever the outer context
      // is.
      f->implicitName = true;
      advance();
      f->pattern = parsePattern(true);
    } else {
      f->pattern = parsePattern(declaration);
    }
    push(finish(f));
  });
  return takeList<PatternField>(m);
}

Pattern* Parser::parsePrimaryPattern(bool declaration) {
  const int start = cur().offset;
  const Tok k = kind();
  if (k == Tok::KwVar || k == Tok::KwFinal) {
    const std::uint32_t words = k == Tok::KwVar ? kVar : kFinal;
    advance();
    // In `case var (a, b)` the keyword applies to the whole group, so its inside is read as a
    // declaration and a and b become variables.
    if (at(Tok::LParen) || at(Tok::LBracket) || at(Tok::LBrace)) return parsePrimaryPattern(true);
    TypeAnnotation* type = nullptr;
    // The lookahead tells `final int x`, where a name follows the type, from `final x`, where x
    // itself is the name.
    const int t = skipType(pos_);
    if (t >= 0 && isIdentifierLike(tok(t).kind)) type = parseType();
    if (atIdentifier() && text(pos_) == u"_") {
      WildcardPattern* w = make<WildcardPattern>(start);
      w->modifiers = words;
      w->type = type;
      advance();
      return finish(w);
    }
    VariablePattern* v = make<VariablePattern>(start);
    v->modifiers = words;
    v->type = type;
    v->name = parseIdentifier();
    return finish(v);
  }
  if (k == Tok::LParen) {
    advance();
    bool sawComma = false;
    // Must be worked out before the fields are read, because it looks at the tokens right after
    // `(`.
    const bool named = (atIdentifier() && peek() == Tok::Colon) || at(Tok::Colon);
    NodeList<PatternField> fields = parsePatternFields(Tok::RParen, declaration, &sawComma);
    // Only a single unnamed field without a comma is mere grouping. `(p,)`, `(x: p)` and `()` are
    // records.
    if (fields.size() == 1 && !sawComma && !named) {
      ParenthesizedPattern* p = make<ParenthesizedPattern>(start);
      p->pattern = fields[0]->pattern;
      return finish(p);
    }
    RecordPattern* r = make<RecordPattern>(start);
    r->fields = fields;
    return finish(r);
  }
  NodeList<TypeAnnotation> typeArgs;
  // Type arguments belong to a list or map pattern, so they are consumed only if `[` or `{` stands
  // after the closing `>`.
  const int afterTypeArgs = k == Tok::Lt ? skipTypeArgs(pos_) : -1;
  if (afterTypeArgs >= 0 && (tok(afterTypeArgs).kind == Tok::LBracket || tok(afterTypeArgs).kind == Tok::LBrace))
    typeArgs = parseTypeArguments();
  if (at(Tok::LBracket)) {
    ListPattern* l = make<ListPattern>(start);
    l->typeArguments = typeArgs;
    const int open = advance();
    const std::size_t m = mark();
    parsePatternItems(open, Tok::RBracket, [&] {
      if (at(Tok::Ellipsis)) {
        RestPattern* r = make<RestPattern>(cur().offset);
        advance();
        // A rest element may stand alone, as in `[a, ...]`, or bind what it covers, as in `[a,
        // ...var rest]`. In the first case its pattern stays unset.
        if (!at(Tok::Comma) && !at(Tok::RBracket)) r->pattern = parsePattern(declaration);
        push(finish(r));
      } else {
        push(parsePattern(declaration));
      }
    });
    l->elements = takeList<Pattern>(m);
    return finish(l);
  }
  if (at(Tok::LBrace)) {
    MapPattern* mp = make<MapPattern>(start);
    mp->typeArguments = typeArgs;
    const int open = advance();
    const std::size_t m = mark();
    parsePatternItems(open, Tok::RBrace, [&] {
      if (at(Tok::Ellipsis)) {
        advance();  // a rest element: nothing to keep
        return;
      }
      MapPatternEntry* e = make<MapPatternEntry>(cur().offset);
      // The key is an expression and only the value is a pattern. If the colon is missing, the
      // entry is kept without a value.
      e->key = parseConditional();
      if (expect(Tok::Colon)) e->value = parsePattern(declaration);
      push(finish(e));
    });
    mp->entries = takeList<MapPatternEntry>(m);
    return finish(mp);
  }
  if (k == Tok::KwConst) {
    ConstantPattern* c = make<ConstantPattern>(start);
    c->isConst = true;
    c->expression = parsePrimary();
    return finish(c);
  }
  if (atIdentifier()) {
    // `_` followed by `.` or `(` is an ordinary name, either qualified or the type of an object
    // pattern.
    if (text(pos_) == u"_" && peek() != Tok::Dot && peek() != Tok::LParen) {
      WildcardPattern* w = make<WildcardPattern>(start);
      advance();
      return finish(w);
    }
    const int t = skipType(pos_);
    // `when` and `as` can pass for names. Without these two tests `case limit when ok:` would be
    // read as a variable called when, of type limit.
    if (t >= 0 && isIdentifierLike(tok(t).kind) && tok(t).kind != Tok::KwWhen && tok(t).kind != Tok::KwAs) {
      TypeAnnotation* type = parseType();
      if (text(pos_) == u"_") {
        WildcardPattern* w = make<WildcardPattern>(start);
        w->type = type;
        advance();
        return finish(w);
      }
      VariablePattern* v = make<VariablePattern>(start);
      v->type = type;
      v->name = parseIdentifier();
      return finish(v);
    }
    // Object pattern: Name(...), p.Name(...), Name<T>(...).
    int j = pos_ + 1;
    // Only looks ahead. For `p.Name<int>(` j goes from the dot to `<` and then to `(`.
    // skipTypeArgs may return -1, hence the test of j before it is used as an index.
    if (tok(j).kind == Tok::Dot && isIdentifierLike(tok(j + 1).kind)) j += 2;
    if (tok(j).kind == Tok::Lt) j = skipTypeArgs(j);
    if (j >= 0 && tok(j).kind == Tok::LParen) {
      ObjectPattern* o = make<ObjectPattern>(start);
      // parseNamedType consumes just the tokens the lookahead passed over, so the current token is
      // then the `(`.
      o->type = parseNamedType();
      advance();  // (
      bool sawComma = false;
      o->fields = parsePatternFields(Tok::RParen, declaration, &sawComma);
      return finish(o);
    }
    // In a declaration a bare name introduces a variable; in a `case` the same name goes on to be
    // a constant. A dotted name is a constant in both.
    if (declaration && peek() != Tok::Dot) {
      VariablePattern* v = make<VariablePattern>(start);
      v->name = parseIdentifier();
      return finish(v);
    }
    // A constant: a name or a qualified name.
    ConstantPattern* c = make<ConstantPattern>(start);
    Expr* e = identifierAt(pos_);
    advance();
    // Builds the accesses from the left: `a.b.c` is the access of c on `a.b`, and each node starts
    // at the offset of a.
    while (at(Tok::Dot) && isIdentifierLike(peek())) {
      const int opOffset = cur().offset;
      advance();
      PropertyAccess* pa = make<PropertyAccess>(e->offset);
      pa->target = e;
      pa->name = parseIdentifier();
      pa->operatorOffset = opOffset;
      e = finish(pa);
    }
    c->expression = e;
    return finish(c);
  }
  ConstantPattern* c = make<ConstantPattern>(start);
  // parseUnary also covers a negative number such as `-1`. For any other token missingExpression
  // fills the field, so the ConstantPattern is complete either way.
  if (k == Tok::Minus || k == Tok::IntLiteral || k == Tok::DoubleLiteral || k == Tok::String || k == Tok::KwTrue ||
      k == Tok::KwFalse || k == Tok::KwNull) {
    c->expression = parseUnary();
  } else {
    c->expression = missingExpression();
  }
  return finish(c);
}

}  // namespace dart
