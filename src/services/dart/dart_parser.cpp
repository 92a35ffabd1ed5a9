// Parser infrastructure, the compilation unit, directives and declarations.

#include <algorithm>
#include <climits>

#include "services/dart/dart_parser_p.h"

namespace dart {

// Tokens and text are borrowed from `unit`, which must outlive the parser. The text is viewed as
// UTF-16 units, so token offsets index `src_` directly. `last_` is the index of the final token,
// the one advance() never steps past, so the token list must not be empty.
Parser::Parser(ParsedUnit& unit)
    : unit_(unit),
      toks_(unit.tokens_),
      src_(reinterpret_cast<const char16_t*>(unit.source_.constData())),
      last_(static_cast<int>(unit.tokens_.size()) - 1) {
  scratch_.reserve(256);
  // This runs before any parsing, so the diagnostics seen here are the ones already in the unit.
  // error() later consults their half-open ranges to decide whether a parser error adds anything.
  for (const SyntaxDiagnostic& d : unit.diagnostics_) {
    lexerRanges_.emplace_back(d.offset, d.offset + d.length);
    if (d.code == SyntaxCode::UnterminatedString || d.code == SyntaxCode::UnterminatedComment)
      lastUnterminated_ = std::max(lastUnterminated_, d.offset);
  }
  // lexerReported() does a binary search on these ranges, so they must be ordered by start offset.
  std::sort(lexerRanges_.begin(), lexerRanges_.end());
}

void Parser::run() { parseUnitBody(); }

// ---- Tokens ---------------------------------------------------------------------

static bool opensGroup(Tok k) {
  return k == Tok::LParen || k == Tok::LBracket || k == Tok::LBrace || k == Tok::InterpStart;
}

// Returns the index of the token it consumed. On the last token the position stays put and the
// same index comes back each time, so a loop built on advance() must also test for the end of
// input.
int Parser::advance() {
  const int i = pos_;
  if (pos_ < last_) ++pos_;
  return i;
}

bool Parser::accept(Tok k) {
  if (kind() != k) return false;
  advance();
  return true;
}

// On a mismatch nothing is consumed, so the caller goes on at the same token and must cope with
// the piece being absent.
bool Parser::expect(Tok k) {
  if (accept(k)) return true;
  expectedAfterPrevious(k);
  return false;
}

int Parser::prevEnd() const { return pos_ > 0 ? tok(pos_ - 1).end() : 0; }

// True when no space or comment separates token `i` from the one before it. Operators made of
// several tokens, such as `>` `>` for `>>`, are joined only when this holds.
bool Parser::adjacent(int i) const { return i > 0 && tok(i).offset == tok(i - 1).end(); }

QStringView Parser::text(int i) const {
  const Token& t = tok(i);
  return QStringView(src_ + t.offset, t.length);
}

// Jumps over a whole bracket group, or one token if the current one opens nothing or has no
// partner ahead. In `(a, b) c`, standing on `(`, it lands on `c`. Apart from the last token it
// always moves forward, which the recovery loops rely on to terminate.
void Parser::skipGroup() {
  const Token& t = cur();
  if (opensGroup(t.kind) && t.pair > pos_) pos_ = t.pair;
  advance();
}

void Parser::closeGroup(int open, Tok closer) {
  if (accept(closer)) return;
  expectedAfterPrevious(closer);
  // `open` may be whatever stood where the opener was missing.
  const int end = tok(open).pair;
  // Resynchronises on the partner of the opener. For `(a b c)` with the position on `b`, the error
  // is reported and parsing resumes after `)`. Testing `end > pos_` first prevents moving
  // backwards and keeps a negative pair from being used as an index.
  if (end > pos_ && tok(end).kind == closer) {
    pos_ = end;
    advance();
  }
}

// Sets the node's range to cover its own start, `end` and its children. A node at 10 with `end` 20
// and a child spanning 4 to 25 becomes offset 4, length 21. When nothing was consumed, `end` can
// lie before the node's offset; starting from the smaller of the two then gives length 0 instead
// of a negative one.
void Parser::spanChildren(Node* n, int end) {
  struct Span {
    int start, end;
  } span{end < n->offset ? end : n->offset, end};
  visitChildren(
      n,
      [](void* ctx, const Node* c) {
        Span* s = static_cast<Span*>(ctx);
        if (c->offset < s->start) s->start = c->offset;
        if (c->end() > s->end) s->end = c->end();
      },
      &span);
  n->offset = span.start;
  n->length = span.end - span.start;
}

// ---- Diagnostics ---------------------------------------------------------------

bool Parser::lexerReported(int from, int to) const {
  // Finds the first range starting at or after `to`, then steps back to the last one starting
  // before it. That range overlaps if it ends after `from`. With a range of 5 to 9, a query of 8
  // to 12 matches, but 9 to 12 does not, because ends are exclusive.
  auto it = std::lower_bound(lexerRanges_.begin(), lexerRanges_.end(), std::make_pair(to, INT32_MIN));
  if (it == lexerRanges_.begin()) return false;
  --it;
  return it->second > from;
}

// Errors are reported once per position, and not where the lexer already
// reported the text (an unterminated string, a stray bracket dropped just
// before the current token): those mistakes explain what follows.
void Parser::error(SyntaxCode code, int offset, int length, const QString& arg) {
  // Set before the filters below, so the unit counts as damaged even when the message itself is
  // dropped.
  damaged_ = true;
  if (pos_ == lastErrorPos_) return;  // nothing consumed since the last report
  // Recorded before the lexer checks, so an error suppressed by them also silences later ones at
  // the same position. Callers that need a second report without consuming anything reset this to
  // -1 first.
  lastErrorPos_ = pos_;
  if (!lexerRanges_.empty()) {
    // A zero-length error is widened to one unit, since an empty range sitting at the start of a
    // lexer range would not overlap it.
    if (lexerReported(offset, offset + std::max(length, 1))) return;
    // The window runs from the start of the previous token to one past the end of the current one.
    // It therefore covers text dropped between the two tokens, and a lexer range that begins
    // exactly where the current token ends.
    const int windowStart = pos_ > 0 ? tok(pos_ - 1).offset : 0;
    if (lexerReported(windowStart, cur().end() + 1)) return;
  }
  unit_.diagnostics_.push_back(syntaxDiagnostic(code, offset, length, arg));
}

void Parser::errorAt(SyntaxCode code, int tokenIndex, const QString& arg) {
  const Token& t = tok(tokenIndex);
  error(code, t.offset, t.length, arg);
}

// Something missing is reported on the token before the gap, not on the one that follows, which
// may be many lines further down. At the very start there is no previous token, so the first one
// is used.
void Parser::errorAfterPrevious(SyntaxCode code, const QString& arg) {
  if (pos_ == 0) {
    errorAt(code, 0, arg);
    return;
  }
  errorAt(code, pos_ - 1, arg);
}

void Parser::expectedAfterPrevious(Tok k) {
  errorAfterPrevious(SyntaxCode::ExpectedToken, QString::fromLatin1(tokSpelling(k)));
}

// A bracket left unclosed at the end of its construct. An unterminated string
// or comment after the opener has most likely swallowed the closer and was
// reported already.
void Parser::unclosed(int openerIndex) {
  const int openOffset = tok(openerIndex).offset;
  if (lastUnterminated_ > openOffset) return;
  // The position may already carry an error from the body's contents. Clearing it lets the missing
  // brace be reported as well, placed on the opener.
  lastErrorPos_ = -1;
  error(SyntaxCode::ExpectedToken, openOffset, 1, QStringLiteral("}"));
}

// Reports once per parse however many levels hit the limit, then moves the position forward so the
// unwinding callers find their closer.
void Parser::nestedTooDeeply(SyntaxCode code) {
  damaged_ = true;
  if (!tooDeepReported_) {
    tooDeepReported_ = true;
    lastErrorPos_ = -1;
    errorAt(code, pos_);
  }
  // Skip to the closer of the innermost bracket group around pos_.
  for (int j = pos_ - 1; j >= 0; --j) {
    const Token& t = tok(j);
    if (!opensGroup(t.kind)) continue;
    if (t.pair < 0) {
      pos_ = last_;
      return;
    }
    // Groups that closed before `pos_` have a smaller pair and are passed over. In `f((a) + b)`
    // with the position on `b`, the inner `(` pairs behind it, so the outer one is chosen and the
    // position stops on the last `)`. That closer is left for the caller to consume. An unclosed
    // opener sends the position to the end of the input.
    if (t.pair >= pos_) {
      pos_ = t.pair;
      return;
    }
  }
  pos_ = last_;
}

// ---- Names --------------------------------------------------------------------

NameId Parser::intern(QStringView name) { return unit_.internName(name); }

Identifier* Parser::identifierAt(int tokenIndex) {
  const Token& t = tok(tokenIndex);
  Identifier* id = make<Identifier>(t.offset);
  id->length = t.length;
  id->name = intern(QStringView(src_ + t.offset, t.length));
  return id;
}

Identifier* Parser::parseIdentifier() {
  if (atIdentifier()) {
    Identifier* id = identifierAt(pos_);
    advance();
    return id;
  }
  // A reserved word used as a name (`var class = 1;`): reported, then taken
  // as the name so the rest of the declaration still reads.
  if (isReservedWord(kind())) {
    const Tok next = peek();
    // Only a token that can follow a name lets the reserved word stand in for one. In `var class
    // Foo` the next token is an identifier, so `class` is left in place for the code that handles
    // classes.
    if (next == Tok::Eq || next == Tok::Semicolon || next == Tok::Comma || next == Tok::LParen ||
        next == Tok::RParen || next == Tok::Colon) {
      errorAt(SyntaxCode::MissingIdentifier, pos_);
      Identifier* id = identifierAt(pos_);
      advance();
      return id;
    }
  }
  return missingIdentifier();
}

// Yields an empty name of zero length at the end of the previous token and consumes nothing.
// Callers of parseIdentifier() thus get a node they can dereference without a null check, but
// loops over names have to guarantee their own progress.
Identifier* Parser::missingIdentifier() {
  errorAt(SyntaxCode::MissingIdentifier, pos_);
  Identifier* id = make<Identifier>(prevEnd());
  id->length = 0;
  id->name = intern(QStringView());
  return id;
}

// The text is passed separately from the range because an operator may consist of several tokens,
// and its interned name may differ from the source.
Identifier* Parser::operatorName(int offset, int length, QStringView name) {
  Identifier* id = make<Identifier>(offset);
  id->length = length;
  id->name = intern(name);
  return id;
}

ErrorExpression* Parser::missingExpression() {
  errorAt(SyntaxCode::MissingIdentifier, pos_);
  ErrorExpression* e = make<ErrorExpression>(prevEnd());
  e->length = 0;
  return e;
}

// ---- Declarations: shared pieces ----------------------------------------------------

// The documentation comment directly before a declaration's first token:
// the last run of doc comments with no token in between.
void Parser::docCommentBefore(int tokenIndex, Declaration* d) {
  const std::vector<Comment>& cs = unit_.comments_;
  if (cs.empty()) return;
  const int tokStart = tok(tokenIndex).offset;
  const int floor = tokenIndex > 0 ? tok(tokenIndex - 1).end() : 0;
  // Needs `comments_` in source order. The search gives the first comment at or after the token,
  // and the loop walks backwards from there, extending the run towards the start of the file.
  auto it = std::lower_bound(cs.begin(), cs.end(), tokStart,
                             [](const Comment& c, int off) { return c.offset < off; });
  int first = -1, end = -1;
  while (it != cs.begin()) {
    --it;
    // A comment before the end of the previous token belongs to earlier code. An ordinary comment
    // also ends the walk, so in `/// a`, `// b`, `/// c` only the last line becomes documentation,
    // and an ordinary comment right before the token leaves none.
    if (it->offset < floor) break;
    if (it->kind != Comment::DocLine && it->kind != Comment::DocBlock) break;
    if (end < 0) end = it->offset + it->length;
    first = it->offset;
  }
  if (first >= 0) {
    d->docOffset = first;
    d->docLength = end - first;
  }
}

// Pulls the start of an already parsed declaration back to its doc comment, or else to `startTok`,
// its first annotation or modifier. The length is stale after this, so callers follow it with
// finish().
void Parser::beginDeclaration(Declaration* d, int startTok) {
  docCommentBefore(startTok, d);
  d->offset = d->docOffset >= 0 ? d->docOffset : tok(startTok).offset;
}

NodeList<Annotation> Parser::parseAnnotations() {
  // Lists under construction share one scratch stack: mark() notes its height and takeList()
  // collects what was pushed since. Nested lists work as long as every inner one is taken before
  // the outer one.
  const std::size_t m = mark();
  while (at(Tok::At)) push(parseAnnotation());
  return takeList<Annotation>(m);
}

// Up to three names are read. In `@a.b.c()`, `a.b` becomes a property access and `c` the
// constructor name. With only two, as in `@a.b()`, the second stays in the property access,
// because syntax alone cannot tell a prefixed class from a named constructor.
Annotation* Parser::parseAnnotation() {
  Annotation* a = make<Annotation>(cur().offset);
  advance();  // @
  Identifier* first = parseIdentifier();
  a->name = first;
  if (at(Tok::Dot) && isIdentifierLike(peek())) {
    advance();
    Identifier* second = parseIdentifier();
    PropertyAccess* pa = make<PropertyAccess>(first->offset);
    pa->target = first;
    pa->name = second;
    pa->operatorOffset = second->offset - 1;
    finish(pa);
    a->name = pa;
    if (at(Tok::Dot) && isIdentifierLike(peek())) {
      advance();
      a->constructorName = parseIdentifier();
    }
  }
  // A parenthesis on the next line is not taken as arguments: in `@foo` followed by `(int, int)
  // f()`, it starts the record type of the annotated declaration.
  if (at(Tok::LParen) && !newlineBefore(pos_)) a->arguments = parseArguments();
  return finish(a);
}

// These words can also serve as ordinary names, so the following token decides. `part 'a.dart'`
// and `part of` are directives, while `part = 3` is not.
bool Parser::atDirective() const {
  switch (kind()) {
    case Tok::KwImport:
    case Tok::KwExport: return peek() == Tok::String;
    case Tok::KwPart: return peek() == Tok::String || peek() == Tok::KwOf;
    case Tok::KwLibrary: return isIdentifierLike(peek()) || peek() == Tok::Semicolon;
    default: return false;
  }
}

StringLiteral* Parser::parseUri() {
  if (!at(Tok::String)) {
    // Nothing is consumed and the result is null, so a directive's `uri` can be null after an
    // error.
    errorAt(SyntaxCode::ExpectedStringLiteral, pos_);
    return nullptr;
  }
  return static_cast<StringLiteral*>(parseStringLiteral());
}

// Reads at least one name. After a trailing separator, as in `show a,`, the list ends with the
// empty identifier that stands for the missing name.
NodeList<Identifier> Parser::parseIdentifiers(Tok separator) {
  const std::size_t m = mark();
  do {
    push(parseIdentifier());
  } while (accept(separator));
  return takeList<Identifier>(m);
}

NodeList<Combinator> Parser::parseCombinators() {
  const std::size_t m = mark();
  while (at(Tok::KwShow) || at(Tok::KwHide)) {
    Combinator* c = make<Combinator>(cur().offset);
    c->hide = at(Tok::KwHide);
    advance();
    c->names = parseIdentifiers(Tok::Comma);
    push(finish(c));
  }
  return takeList<Combinator>(m);
}

Declaration* Parser::parseDirective() {
  const int startTok = pos_;
  Declaration* d = nullptr;
  switch (kind()) {
    case Tok::KwImport: {
      ImportDirective* im = make<ImportDirective>(cur().offset);
      advance();
      im->uri = parseUri();
      if (accept(Tok::KwDeferred)) im->deferred = true;
      if (accept(Tok::KwAs)) im->prefix = parseIdentifier();
      im->combinators = parseCombinators();
      d = im;
      break;
    }
    case Tok::KwExport: {
      ExportDirective* ex = make<ExportDirective>(cur().offset);
      advance();
      ex->uri = parseUri();
      ex->combinators = parseCombinators();
      d = ex;
      break;
    }
    case Tok::KwPart: {
      advance();
      // `part` is consumed before it is known which directive follows, so both nodes take their
      // offset from `startTok`.
      if (accept(Tok::KwOf)) {
        PartOfDirective* po = make<PartOfDirective>(tok(startTok).offset);
        if (at(Tok::String)) {
          po->uri = parseUri();
        } else {
          po->libraryName = parseIdentifiers(Tok::Dot);
        }
        d = po;
      } else {
        PartDirective* pd = make<PartDirective>(tok(startTok).offset);
        pd->uri = parseUri();
        d = pd;
      }
      break;
    }
    default: {  // library
      LibraryDirective* lib = make<LibraryDirective>(cur().offset);
      advance();
      if (!at(Tok::Semicolon)) lib->name = parseIdentifiers(Tok::Dot);
      d = lib;
      break;
    }
  }
  // The misplaced directive is reported but still returned, and parseUnitBody() files it with the
  // other directives.
  if (seenDeclaration_) errorAt(SyntaxCode::DirectiveAfterDeclaration, startTok);
  expectSemicolon();
  return finish(d);
}

// ---- The unit ------------------------------------------------------------------------

void Parser::parseUnitBody() {
  CompilationUnit* root = make<CompilationUnit>(0);
  std::vector<Declaration*> directives, declarations;
  while (!atEof()) {
    const int start = pos_;
    Declaration* d = parseTopLevel();
    if (d != nullptr) {
      // This range test depends on the directive kinds being contiguous in NodeKind, from
      // LibraryDirective to PartOfDirective. A kind inserted between them would be treated as a
      // directive.
      if (d->kind >= NodeKind::LibraryDirective && d->kind <= NodeKind::PartOfDirective) {
        directives.push_back(d);
      } else {
        declarations.push_back(d);
        seenDeclaration_ = true;
      }
    }
    // Guards against an endless loop. When nothing was consumed, the token is reported and
    // skipped, as a whole group if it opens one, and the search for the next declaration begins. A
    // null result that did consume annotations passes this test and is retried from the new
    // position.
    if (pos_ == start) {
      errorAt(at(Tok::Semicolon) ? SyntaxCode::UnexpectedToken : SyntaxCode::ExpectedExecutable, pos_,
              text(pos_).toString());
      skipGroup();
      skipToDeclaration();
    }
  }
  auto toList = [this](const std::vector<Declaration*>& v) {
    NodeList<Declaration> list;
    if (!v.empty()) {
      list.items = unit_.arena_.makeArray<Declaration*>(v.size());
      std::copy(v.begin(), v.end(), list.items);
      list.count = static_cast<std::int32_t>(v.size());
    }
    return list;
  };
  root->directives = toList(directives);
  root->declarations = toList(declarations);
  // The root covers the whole source, including comments and blank text outside the declarations.
  root->length = static_cast<std::int32_t>(unit_.source_.size());
  unit_.root_ = root;
}

// A recovery test that recognises only clear signs of a new top-level declaration. A leading
// `final` does not count, because it can equally begin a field inside a class body.
bool Parser::atTopLevelStart() const {
  switch (kind()) {
    case Tok::KwClass:
    case Tok::KwEnum:
    case Tok::KwTypedef: return true;
    case Tok::KwImport:
    case Tok::KwExport:
    case Tok::KwPart:
    case Tok::KwLibrary: return atDirective();
    case Tok::KwMixin:
    case Tok::KwExtension: return isIdentifierLike(peek());
    case Tok::KwAbstract:
    case Tok::KwSealed:
    case Tok::KwBase:
    case Tok::KwInterface: return peek() == Tok::KwClass || peek() == Tok::KwMixin || peek() == Tok::KwBase ||
                                  peek() == Tok::KwInterface || peek() == Tok::KwFinal;
    default: return false;
  }
}

// After junk at the top level: on to the next line that starts like a declaration.
void Parser::skipToDeclaration() {
  while (!atEof()) {
    if (newlineBefore(pos_)) {
      const Tok k = kind();
      if (atIdentifier() || k == Tok::KwVoid || k == Tok::At || k == Tok::KwFinal || k == Tok::KwConst ||
          k == Tok::KwVar || atTopLevelStart())
        return;
    }
    // Stepping over whole groups keeps lines inside a skipped body from being mistaken for
    // top-level declarations.
    skipGroup();
  }
}

// ---- Top-level declarations -------------------------------------------------------

Declaration* Parser::parseTopLevel() {
  const int startTok = pos_;
  NodeList<Annotation> metadata = parseAnnotations();
  Declaration* d = nullptr;
  if (atDirective()) {
    d = parseDirective();
  } else {
    // Class modifiers: abstract, base, interface, final, sealed, mixin before `class`.
    int j = pos_;
    // Modifiers are scanned with `j` while `pos_` stays put, so the guess can be abandoned. For
    // `final x = 1;` the scan passes `final`, finds `x` instead of `class`, and the untouched
    // position lets parseTopLevelMember() read `final` as a variable word.
    std::uint32_t mods = 0;
    while (true) {
      const Tok k = tok(j).kind;
      if (k == Tok::KwAbstract) mods |= kAbstract;
      else if (k == Tok::KwBase) mods |= kBase;
      else if (k == Tok::KwInterface) mods |= kInterface;
      else if (k == Tok::KwFinal) mods |= kFinal;
      else if (k == Tok::KwSealed) mods |= kSealed;
      else if (k == Tok::KwMixin && tok(j + 1).kind == Tok::KwClass) mods |= kMixinClass;
      else break;
      ++j;
    }
    const Tok k = tok(j).kind;
    if (k == Tok::KwClass) {
      pos_ = j;
      d = parseClass(mods);
    } else if (k == Tok::KwMixin && isIdentifierLike(tok(j + 1).kind) && (mods & ~kBase) == 0) {
      pos_ = j;
      d = parseMixin();
    } else if (at(Tok::KwEnum)) {
      d = parseEnum();
    } else if (at(Tok::KwExtension) && (isIdentifierLike(peek()) || peek() == Tok::KwOn || peek() == Tok::Lt)) {
      d = parseExtension();
    } else if (at(Tok::KwTypedef)) {
      d = parseTypedef();
    } else if (atIdentifier() || at(Tok::KwVoid) || at(Tok::KwFinal) || at(Tok::KwConst) || at(Tok::KwVar) ||
               at(Tok::LParen)) {
      // At this level a parenthesis can only begin a record type. If no type can be read there,
      // the token is left for parseUnitBody() to report and skip.
      if (at(Tok::LParen) && skipType(pos_) < 0) return nullptr;
      d = parseTopLevelMember();
    } else if (!metadata.empty()) {
      // The annotations have moved the position, so the stall check in parseUnitBody() will not
      // fire this time. The next round stalls on the same token and skips it, while error() drops
      // the repeated message.
      errorAt(SyntaxCode::ExpectedExecutable, pos_, text(pos_).toString());
      return nullptr;
    } else {
      return nullptr;
    }
  }
  if (d != nullptr) {
    d->metadata = metadata;
    beginDeclaration(d, startTok);
    finish(d);
  }
  return d;
}

// Clauses are accepted in any order and without complaint, and a repeated clause replaces the
// earlier one. The node starts at `class`; parseTopLevel() later extends it over modifiers,
// annotations and documentation.
Declaration* Parser::parseClass(std::uint32_t modifiers) {
  ClassDeclaration* c = make<ClassDeclaration>(cur().offset);
  c->modifiers = modifiers;
  advance();  // class
  c->name = parseIdentifier();
  if (at(Tok::Lt)) c->typeParameters = parseTypeParameters();
  while (true) {
    if (accept(Tok::KwExtends)) {
      c->superclass = parseNamedType();
    } else if (accept(Tok::KwWith)) {
      c->mixins = parseNamedTypes();
    } else if (accept(Tok::KwImplements)) {
      c->interfaces = parseNamedTypes();
    } else {
      break;
    }
  }
  // The class name is passed down so that parseClassMember() can recognise constructors.
  parseClassBody(c->members, c->leftBrace, c->rightBrace, unit_.name(c->name), false, nullptr);
  return c;
}

Declaration* Parser::parseMixin() {
  MixinDeclaration* m = make<MixinDeclaration>(cur().offset);
  advance();  // mixin
  m->name = parseIdentifier();
  if (at(Tok::Lt)) m->typeParameters = parseTypeParameters();
  while (true) {
    if (accept(Tok::KwOn)) {
      m->onTypes = parseNamedTypes();
    } else if (accept(Tok::KwImplements)) {
      m->interfaces = parseNamedTypes();
    } else {
      break;
    }
  }
  parseClassBody(m->members, m->leftBrace, m->rightBrace, unit_.name(m->name), false, nullptr);
  return m;
}

Declaration* Parser::parseEnum() {
  EnumDeclaration* e = make<EnumDeclaration>(cur().offset);
  advance();  // enum
  e->name = parseIdentifier();
  if (at(Tok::Lt)) e->typeParameters = parseTypeParameters();
  while (true) {
    if (accept(Tok::KwWith)) {
      e->mixins = parseNamedTypes();
    } else if (accept(Tok::KwImplements)) {
      e->interfaces = parseNamedTypes();
    } else {
      break;
    }
  }
  // Without a brace the enum is returned with its header only, and its constants and members stay
  // unset.
  if (!at(Tok::LBrace)) {
    errorAfterPrevious(SyntaxCode::MissingEnumBody);
    return e;
  }
  parseClassBody(e->members, e->leftBrace, e->rightBrace, unit_.name(e->name), true, &e->constants);
  return e;
}

Declaration* Parser::parseExtension() {
  ExtensionDeclaration* x = make<ExtensionDeclaration>(cur().offset);
  advance();  // extension
  // `on` may itself pass as an identifier. Excluding it makes `extension on String` an unnamed
  // extension rather than one called `on`.
  if (atIdentifier() && !at(Tok::KwOn)) x->name = parseIdentifier();
  if (at(Tok::Lt)) x->typeParameters = parseTypeParameters();
  if (expect(Tok::KwOn)) x->onType = parseType();
  parseClassBody(x->members, x->leftBrace, x->rightBrace, QStringView(), false, nullptr);
  return x;
}

Declaration* Parser::parseTypedef() {
  TypeAlias* t = make<TypeAlias>(cur().offset);
  advance();  // typedef
  // `typedef F<T> = ...`: unclosed type parameters make the skip fail (-1).
  const int afterParams = atIdentifier() && peek() == Tok::Lt ? skipTypeParams(pos_ + 1) : -1;
  // Both typedef forms can begin with a name, so the choice is made by lookahead before anything
  // is consumed. `typedef F<T> = ...` has `=` after the name and its parameters, whereas `typedef
  // int F(int a)` does not.
  const bool newStyle = atIdentifier() && (peek() == Tok::Eq || (afterParams >= 0 && tok(afterParams).kind == Tok::Eq));
  if (newStyle) {
    t->name = parseIdentifier();
    if (at(Tok::Lt)) t->typeParameters = parseTypeParameters();
    advance();  // =
    t->type = parseType();
  } else {
    // The return type is optional: in `typedef F(int a)` no name follows `F`, so `F` is kept as
    // the alias name and the type is null.
    t->returnType = isTypeThenName(pos_) ? parseType() : nullptr;
    t->name = parseIdentifier();
    if (at(Tok::Lt)) t->typeParameters = parseTypeParameters();
    t->parameters = parseFormalParameters();
  }
  expectSemicolon();
  return t;
}

// `firstName` is for callers that had to read a name before they knew it was a variable. In `int a
// = 1, b;` the caller passes `a`, and it is cleared after the first round so that `b` is read from
// the tokens.
VariableDeclarationList* Parser::parseVariableList(int start, std::uint32_t words, TypeAnnotation* type,
                                                   Identifier* firstName) {
  VariableDeclarationList* list = make<VariableDeclarationList>(start);
  list->modifiers = words;
  list->type = type;
  const std::size_t m = mark();
  do {
    VariableDeclaration* v = make<VariableDeclaration>(firstName ? firstName->offset : cur().offset);
    v->name = firstName ? firstName : parseIdentifier();
    firstName = nullptr;
    if (accept(Tok::Eq)) v->initializer = parseExpression();
    push(finish(v));
  } while (accept(Tok::Comma));
  list->variables = takeList<VariableDeclaration>(m);
  return finish(list);
}

// With `var`, `final` or a similar word in front, the member must be a variable. Otherwise an
// optional type and a name are read first, and the token after the name decides between variable
// and function.
Declaration* Parser::parseTopLevelMember() {
  const int start = cur().offset;
  std::uint32_t mods = 0;
  if (at(Tok::KwExternal)) {
    mods |= kExternal;
    advance();
  }
  std::uint32_t words = 0;
  while (std::uint32_t w = variableWord(kind())) {
    // `late` is a modifier only if a declaration can follow it. In `late = 3;` it is the
    // variable's own name, so the loop stops before it.
    if (kind() == Tok::KwLate && !(isIdentifierLike(peek()) || variableWord(peek()) || peek() == Tok::LParen)) break;
    words |= w;
    advance();
  }
  if (words != 0) {
    TypeAnnotation* type = nullptr;
    if (isTypeThenName(pos_)) {
      if (words & kVar) errorAt(SyntaxCode::VarAndType, pos_ - 1);
      type = parseType();
    }
    TopLevelVariableDeclaration* tv = make<TopLevelVariableDeclaration>(start);
    tv->modifiers = mods;
    tv->variables = parseVariableList(start, words, type);
    expectSemicolon();
    return tv;
  }

  TypeAnnotation* type = nullptr;
  // Checked before looking for a type, because `get x => 1` would otherwise read as a type `get`
  // followed by the name `x`.
  const bool property = atPropertyWord();
  if (!property && (at(Tok::KwVoid) || isTypeThenName(pos_))) type = parseType();
  const PropertyKind prop = parsePropertyWord();
  Identifier* name = parseIdentifier();
  if (prop == PropertyKind::None && (at(Tok::Eq) || at(Tok::Semicolon) || at(Tok::Comma))) {
    if (type == nullptr) errorAt(SyntaxCode::MissingConstFinalVarOrType, pos_ - 1);
    TopLevelVariableDeclaration* tv = make<TopLevelVariableDeclaration>(start);
    tv->modifiers = mods;
    tv->variables = parseVariableList(type ? type->offset : name->offset, 0, type, name);
    expectSemicolon();
    return tv;
  }

  FunctionDeclaration* f = make<FunctionDeclaration>(start);
  f->modifiers = mods;
  f->returnType = type;
  f->property = prop;
  f->name = name;
  FunctionExpression* fe = make<FunctionExpression>(cur().offset);
  if (at(Tok::Lt)) fe->typeParameters = parseTypeParameters();
  if (at(Tok::LParen)) {
    if (prop == PropertyKind::Getter) errorAt(SyntaxCode::GetterWithParameters, pos_);
    fe->parameters = parseFormalParameters();
  } else if (prop != PropertyKind::Getter) {
    // The start of a body shows that a function was meant, so parsing carries on with its
    // parameters left unset.
    if (at(Tok::LBrace) || at(Tok::Arrow) || at(Tok::KwAsync)) {
      errorAt(SyntaxCode::MissingFunctionParameters, pos_ - 1);
    } else {
      // A bare name: most likely a variable missing its type and `;`.
      errorAt(SyntaxCode::MissingConstFinalVarOrType, pos_ - 1);
      // Nothing was consumed since the error just reported, so without this reset the missing
      // semicolon would be dropped as a repeat.
      lastErrorPos_ = -1;
      expectSemicolon();
      TopLevelVariableDeclaration* tv = make<TopLevelVariableDeclaration>(start);
      VariableDeclarationList* list = make<VariableDeclarationList>(name->offset);
      list->type = type;
      const std::size_t m = mark();
      VariableDeclaration* v = make<VariableDeclaration>(name->offset);
      v->name = name;
      v->length = name->length;
      push(v);
      list->variables = takeList<VariableDeclaration>(m);
      tv->variables = finish(list);
      return tv;
    }
  }
  // Only an external function may end in a bare semicolon at the top level.
  fe->body = parseFunctionBody(mods & kExternal);
  f->function = finish(fe);
  return f;
}

// ---- Class bodies and members -------------------------------------------------------

void Parser::parseClassBody(NodeList<Declaration>& members, std::int32_t& left, std::int32_t& right,
                            QStringView className, bool isEnum, NodeList<EnumConstant>* constants) {
  if (!at(Tok::LBrace)) {
    errorAfterPrevious(isEnum ? SyntaxCode::MissingEnumBody : SyntaxCode::MissingClassBody);
    return;
  }
  const int lb = pos_;
  left = cur().offset;
  advance();
  // Tells whether the opening brace has a partner. Only when it has none may the member loop guess
  // where the class ends.
  const bool closed = tok(lb).pair >= 0;
  if (isEnum) {
    const std::size_t m = mark();
    // A trailing comma is allowed because the condition is tested again after each one: in `a,
    // b,;` the loop ends at the semicolon with two constants.
    while (atIdentifier() || at(Tok::At)) {
      const int startTok = pos_;
      NodeList<Annotation> meta = parseAnnotations();
      EnumConstant* ec = make<EnumConstant>(cur().offset);
      ec->metadata = meta;
      ec->name = parseIdentifier();
      if (at(Tok::Lt)) ec->typeArguments = parseTypeArguments();
      if (at(Tok::Dot) && isIdentifierLike(peek())) {
        advance();
        ec->constructorName = parseIdentifier();
      }
      if (at(Tok::LParen)) ec->arguments = parseArguments();
      beginDeclaration(ec, startTok);
      push(finish(ec));
      if (!accept(Tok::Comma)) break;
    }
    *constants = takeList<EnumConstant>(m);
    if (constants->empty()) errorAt(SyntaxCode::MissingEnumBody, pos_);
    // Members may follow the constants only after a semicolon. If it is missing, the error is
    // reported and the rest is still read as members.
    if (!accept(Tok::Semicolon) && !at(Tok::RBrace)) expectedAfterPrevious(Tok::RBrace);
  }
  const std::size_t m = mark();
  while (!at(Tok::RBrace) && !atEof()) {
    // In an unclosed class, a line that looks like a new top-level declaration ends the body, so
    // that what follows is not swallowed as members. With a matched brace the body always runs on
    // to its closer.
    if (!closed && newlineBefore(pos_) && atTopLevelStart()) break;
    const int start = pos_;
    Declaration* d = parseClassMember(className);
    if (d != nullptr) push(d);
    // The member parser consumed nothing, so the rest of the line is dropped. Groups are skipped
    // whole, which keeps the loop moving without stopping inside a nested body.
    if (pos_ == start) {
      errorAt(at(Tok::Semicolon) ? SyntaxCode::UnexpectedToken : SyntaxCode::ExpectedClassMember, pos_,
              text(pos_).toString());
      skipGroup();
      while (!at(Tok::RBrace) && !atEof() && !newlineBefore(pos_)) skipGroup();
    }
  }
  members = takeList<Declaration>(m);
  if (at(Tok::RBrace)) {
    right = cur().offset;
    advance();
  } else {
    unclosed(lb);
  }
}

Declaration* Parser::parseClassMember(QStringView className) {
  const int startTok = pos_;
  NodeList<Annotation> metadata = parseAnnotations();
  const int start = cur().offset;
  std::uint32_t mods = 0;
  std::uint32_t words = 0;
  int wordStart = -1;
  // Modifier words; each is only a modifier when a member follows it.
  while (true) {
    const Tok k = kind();
    const Tok n = peek();
    // These words can also be member names. `static int x` has a member after the word, while in
    // `static = 1` the word itself is the name and the loop leaves it alone.
    const bool memberFollows = isIdentifierLike(n) || n == Tok::KwVoid || variableWord(n) || n == Tok::LParen ||
                               n == Tok::KwStatic || n == Tok::KwOperator;
    // `const` is handled in two ways. In `const Foo(...)` or `const Foo.named(...)` inside class
    // `Foo` it is a constructor modifier and goes to `mods`; in `const Foo x = ...` the token
    // after `Foo` is a name, so it counts as a variable word.
    if (k == Tok::KwExternal && memberFollows) mods |= kExternal;
    else if (k == Tok::KwStatic && memberFollows) mods |= kStatic;
    else if (k == Tok::KwAbstract && memberFollows) mods |= kAbstract;
    else if (k == Tok::KwCovariant && memberFollows) mods |= kCovariant;
    else if (k == Tok::KwFactory && isIdentifierLike(n)) mods |= kFactory;
    else if (k == Tok::KwConst && isIdentifierLike(n) && tok(pos_ + 1).kind == Tok::Identifier &&
             text(pos_ + 1) == className && (tok(pos_ + 2).kind == Tok::LParen || tok(pos_ + 2).kind == Tok::Dot))
      mods |= kConst;
    else if ((k == Tok::KwLate && memberFollows) ||
             ((k == Tok::KwFinal || k == Tok::KwConst || k == Tok::KwVar) && (memberFollows || n == Tok::Eq))) {
      words |= variableWord(k);
      if (wordStart < 0) wordStart = cur().offset;
    } else {
      break;
    }
    advance();
  }
  if (mods == 0 && words == 0 && !atIdentifier() && !at(Tok::KwVoid) && !at(Tok::LParen)) {
    if (!metadata.empty()) errorAt(SyntaxCode::ExpectedClassMember, pos_, text(pos_).toString());
    return nullptr;
  }
  Declaration* d = nullptr;
  // A member named like its class and followed by `(` or `.name` is a constructor. An empty class
  // name, as passed for extensions, never matches.
  const bool isCtorName = at(Tok::Identifier) && !className.isEmpty() && text(pos_) == className &&
                          (peek() == Tok::LParen || (peek() == Tok::Dot && isIdentifierLike(peek(2))));
  if ((mods & kFactory) || isCtorName) {
    d = parseConstructor(mods);
  } else if (words != 0) {
    TypeAnnotation* type = nullptr;
    if (isTypeThenName(pos_)) {
      if (words & kVar) errorAt(SyntaxCode::VarAndType, pos_ - 1);
      type = parseType();
    }
    FieldDeclaration* fd = make<FieldDeclaration>(start);
    fd->modifiers = mods;
    fd->fields = parseVariableList(wordStart, words, type);
    expectSemicolon();
    d = fd;
  } else {
    TypeAnnotation* type = nullptr;
    const bool property = atPropertyWord();
    const bool op = at(Tok::KwOperator) && !isIdentifierLike(peek()) && peek() != Tok::LParen;
    if (!property && !op && (at(Tok::KwVoid) || isTypeThenName(pos_))) type = parseType();
    // Tested again because a return type may have just been read: in `bool operator ==`,
    // `operator` becomes the current token only now. When an identifier or `(` follows, `operator`
    // is taken as a plain name.
    if (at(Tok::KwOperator) && !isIdentifierLike(peek()) && peek() != Tok::LParen) {
      MethodDeclaration* md = make<MethodDeclaration>(start);
      md->modifiers = mods;
      md->returnType = type;
      md->isOperator = true;
      advance();  // operator
      const int opStart = cur().offset;
      QStringView opName;
      switch (kind()) {
        case Tok::LBracket:
          advance();
          expect(Tok::RBracket);
          if (at(Tok::Eq) && adjacent(pos_)) {
            advance();
            opName = u"[]=";
          } else {
            opName = u"[]";
          }
          break;
        // Closing angle brackets arrive as single tokens, so `>>`, `>>>` and `>=` are put together
        // here. The parts must touch: `> >` gives only `>` and leaves the second one unread.
        case Tok::Gt:
          advance();
          if (at(Tok::Gt) && adjacent(pos_)) {
            advance();
            if (at(Tok::Gt) && adjacent(pos_)) {
              advance();
              opName = u">>>";
            } else {
              opName = u">>";
            }
          } else if (at(Tok::Eq) && adjacent(pos_)) {
            advance();
            opName = u">=";
          } else {
            opName = u">";
          }
          break;
        case Tok::EqEq: case Tok::Lt: case Tok::LtEq: case Tok::Shl: case Tok::Plus: case Tok::Minus:
        case Tok::Star: case Tok::Slash: case Tok::TildeSlash: case Tok::Percent: case Tok::Amp:
        case Tok::Bar: case Tok::Caret: case Tok::Tilde:
          opName = text(pos_);
          advance();
          break;
        default:
          errorAt(SyntaxCode::MissingIdentifier, pos_);
          break;
      }
      const int opEnd = prevEnd();
      // If no operator was read, the previous token ends at or before `opStart`, and the name
      // becomes empty with zero length instead of getting a negative one.
      md->name = opEnd > opStart ? operatorName(opStart, opEnd - opStart, opName) : operatorName(opEnd, 0, opName);
      md->parameters = parseFormalParameters();
      // Unary and binary minus can both be declared in one class, so the form without parameters
      // gets a distinct interned name. The identifier's range still covers just the `-` in the
      // source.
      if (opName == u"-" && md->parameters->parameters.empty()) md->name->name = intern(u"unary-");
      md->body = parseFunctionBody(true);
      // A member with no body that is not external is marked abstract, even when the source does
      // not say so.
      if (md->body->kind == NodeKind::EmptyFunctionBody && !(mods & kExternal)) md->modifiers |= kAbstract;
      d = md;
    } else {
      const PropertyKind prop = parsePropertyWord();
      Identifier* name = parseIdentifier();
      // After a plain name, only a parameter list, type parameters or the start of a body make it
      // a method. Anything else is a field, so an unfinished `int foo` still yields a field named
      // `foo`.
      if (prop == PropertyKind::None && (at(Tok::Eq) || at(Tok::Semicolon) || at(Tok::Comma) || !(at(Tok::LParen) || at(Tok::Lt) || at(Tok::LBrace) || at(Tok::Arrow) || at(Tok::KwAsync)))) {
        // A field without var/final/type, or a name left alone.
        if (type == nullptr && name->length > 0) errorAt(SyntaxCode::MissingConstFinalVarOrType, pos_ - 1);
        FieldDeclaration* fd = make<FieldDeclaration>(start);
        fd->modifiers = mods;
        fd->fields = parseVariableList(type ? type->offset : name->offset, 0, type, name);
        expectSemicolon();
        d = fd;
      } else {
        MethodDeclaration* md = make<MethodDeclaration>(start);
        md->modifiers = mods;
        md->returnType = type;
        md->property = prop;
        md->name = name;
        if (at(Tok::Lt)) md->typeParameters = parseTypeParameters();
        if (at(Tok::LParen)) {
          if (prop == PropertyKind::Getter) errorAt(SyntaxCode::GetterWithParameters, pos_);
          md->parameters = parseFormalParameters();
        } else if (prop != PropertyKind::Getter) {
          errorAt(SyntaxCode::MissingMethodParameters, pos_ - 1);
        }
        md->body = parseFunctionBody(true);
        if (md->body->kind == NodeKind::EmptyFunctionBody && !(mods & kExternal)) md->modifiers |= kAbstract;
        d = md;
      }
    }
  }
  if (d != nullptr) {
    d->metadata = metadata;
    beginDeclaration(d, startTok);
    finish(d);
  } else if (pos_ != startTok) {
    errorAt(SyntaxCode::ExpectedClassMember, pos_, text(pos_).toString());
  }
  return d;
}

Declaration* Parser::parseConstructor(std::uint32_t modifiers) {
  ConstructorDeclaration* c = make<ConstructorDeclaration>(cur().offset);
  c->modifiers = modifiers;
  c->className = parseIdentifier();
  if (accept(Tok::Dot)) c->name = parseIdentifier();
  c->parameters = parseFormalParameters();
  if (accept(Tok::Colon)) {
    const std::size_t m = mark();
    do {
      push(parseInitializer());
    } while (accept(Tok::Comma));
    c->initializers = takeList<Node>(m);
  }
  // A redirecting factory such as `factory A() = B;` names its target instead of having a body.
  // The empty body node stands in for one and covers the semicolon, so `body` is set on this path
  // too.
  if ((modifiers & kFactory) && at(Tok::Eq)) {
    advance();
    c->redirectedType = parseNamedType();
    if (accept(Tok::Dot)) c->redirectedName = parseIdentifier();
    EmptyFunctionBody* b = make<EmptyFunctionBody>(cur().offset);
    expectSemicolon();
    c->body = finish(b);
    return c;
  }
  c->body = parseFunctionBody(true, true);
  return c;
}

Node* Parser::parseInitializer() {
  const int start = cur().offset;
  if (at(Tok::KwSuper)) {
    SuperInitializer* s = make<SuperInitializer>(start);
    advance();
    if (accept(Tok::Dot)) s->name = parseIdentifier();
    if (at(Tok::LParen)) s->arguments = parseArguments();
    else expectedAfterPrevious(Tok::LParen);
    return finish(s);
  }
  // `this.x = 1` initialises a field, while `this()` and `this.named()` redirect to another
  // constructor, so the token after the name must be checked. It is looked up only once a dot and
  // a name are known to be there.
  if (at(Tok::KwThis) && !(peek() == Tok::Dot && isIdentifierLike(peek(2)) && tok(pos_ + 3).kind == Tok::Eq)) {
    RedirectingInitializer* r = make<RedirectingInitializer>(start);
    advance();
    if (accept(Tok::Dot)) r->name = parseIdentifier();
    if (at(Tok::LParen)) r->arguments = parseArguments();
    else expectedAfterPrevious(Tok::LParen);
    return finish(r);
  }
  if (at(Tok::KwAssert)) {
    AssertInitializer* a = make<AssertInitializer>(start);
    advance();
    // Remembered before the parenthesis is consumed, because closeGroup() needs the opener's index
    // to find its partner.
    const int open = pos_;
    if (expect(Tok::LParen)) {
      a->condition = parseExpression();
      // Handles trailing commas: in `assert(a,)` the comma is consumed and no message is read, and
      // the accept() below takes a comma after the message.
      if (accept(Tok::Comma) && !at(Tok::RParen)) a->message = parseExpression();
      accept(Tok::Comma);
      closeGroup(open, Tok::RParen);
    }
    return finish(a);
  }
  FieldInitializer* f = make<FieldInitializer>(start);
  if (at(Tok::KwThis)) {
    f->hasThis = true;
    advance();
    expect(Tok::Dot);
  }
  f->field = parseIdentifier();
  // A missing `=` still gives the field a value node. expect() has already reported at this
  // position, so the second error raised by missingExpression() is dropped.
  if (expect(Tok::Eq)) f->value = parseExpression();
  else f->value = missingExpression();
  return finish(f);
}

PropertyKind Parser::parsePropertyWord() {
  if (!atPropertyWord()) return PropertyKind::None;
  const Tok k = kind();
  advance();
  return k == Tok::KwGet ? PropertyKind::Getter : PropertyKind::Setter;
}

AsyncKind Parser::parseAsyncModifier() {
  if (at(Tok::KwAsync)) {
    advance();
    // The star must touch the word, so `async *` gives plain `Async` and leaves the star unread.
    if (at(Tok::Star) && adjacent(pos_)) {
      advance();
      return AsyncKind::AsyncStar;
    }
    return AsyncKind::Async;
  }
  // Unlike `async`, `sync` means nothing without a star, so it is left unconsumed when none
  // follows.
  if (at(Tok::KwSync) && peek() == Tok::Star) {
    advance();
    advance();
    return AsyncKind::SyncStar;
  }
  return AsyncKind::Sync;
}

// `allowEmpty` and `isConstructor` both permit a bare semicolon as the body, and `inExpression`
// marks a function used as an expression. The result is never null: a missing body becomes an
// EmptyFunctionBody.
FunctionBody* Parser::parseFunctionBody(bool allowEmpty, bool isConstructor, bool inExpression) {
  const int start = cur().offset;
  const AsyncKind ak = parseAsyncModifier();
  // A body starts a new function context: loops and async-ness do not leak in.
  const bool savedAsync = inAsync_, savedGen = inGenerator_;
  const int savedLoops = loopDepth_, savedSwitches = switchDepth_;
  inAsync_ = ak == AsyncKind::Async || ak == AsyncKind::AsyncStar;
  inGenerator_ = ak == AsyncKind::SyncStar || ak == AsyncKind::AsyncStar;
  loopDepth_ = switchDepth_ = 0;
  FunctionBody* body = nullptr;
  if (at(Tok::LBrace)) {
    BlockFunctionBody* b = make<BlockFunctionBody>(start);
    b->asyncKind = ak;
    b->block = parseBlock();
    body = finish(b);
  } else if (at(Tok::Arrow)) {
    ExpressionFunctionBody* b = make<ExpressionFunctionBody>(start);
    b->asyncKind = ak;
    advance();
    b->expression = parseExpression();
    // An arrow body inside an expression has no semicolon of its own; any that follows belongs to
    // the enclosing statement.
    if (!inExpression) expectSemicolon();
    body = finish(b);
  } else {
    EmptyFunctionBody* b = make<EmptyFunctionBody>(start);
    b->asyncKind = ak;
    if (at(Tok::Semicolon)) {
      if (!allowEmpty && !isConstructor) errorAt(SyntaxCode::MissingFunctionBody, pos_);
      advance();
    } else {
      // Nothing is consumed here, since the current token probably begins the next declaration.
      errorAfterPrevious(SyntaxCode::MissingFunctionBody);
    }
    body = finish(b);
  }
  // The enclosing function's state is put back at this single exit. An early return added above
  // would leave the outer body with the wrong async state and loop depth.
  inAsync_ = savedAsync;
  inGenerator_ = savedGen;
  loopDepth_ = savedLoops;
  switchDepth_ = savedSwitches;
  return body;
}

}  // namespace dart
