/*
 * Turns the token list of a Pascal program into a syntax tree by recursive descent, with one token
 * of lookahead nearly throughout. parse() reads the declarations and then the main block;
 * statement parsers call each other and parseOr, the entry to a ladder of expression parsers that
 * ends at parsePrimary. They all share one position that only moves forward, so a parser object
 * serves a single parse. Names of routines and headers without a body are remembered on the way,
 * since some later decisions depend on them. The first error throws a PError that nothing here
 * catches, so there is no recovery and no partial tree.
 */
#include "services/runners/pascal/pascal_parser.h"

#include "services/runners/runner_limits.h"

#include <algorithm>

namespace pascal {

namespace {

// Words that cannot begin a declaration. They arrive as ordinary id tokens, so the const and var
// sections need this set to see that the next begin, procedure or var closes them.
const QSet<QString>& reservedWords() {
  static const QSet<QString> words = {
      QStringLiteral("program"), QStringLiteral("uses"),      QStringLiteral("var"),   QStringLiteral("const"),
      QStringLiteral("begin"),   QStringLiteral("end"),       QStringLiteral("if"),    QStringLiteral("then"),
      QStringLiteral("else"),    QStringLiteral("while"),     QStringLiteral("do"),    QStringLiteral("repeat"),
      QStringLiteral("until"),   QStringLiteral("for"),       QStringLiteral("to"),    QStringLiteral("downto"),
      QStringLiteral("case"),    QStringLiteral("of"),        QStringLiteral("and"),   QStringLiteral("or"),
      QStringLiteral("not"),     QStringLiteral("div"),       QStringLiteral("mod"),   QStringLiteral("procedure"),
      QStringLiteral("function"), QStringLiteral("exit"),
  };
  return words;
}

bool isTypeName(const QString& n) {
  return n == QLatin1String("integer") || n == QLatin1String("real") || n == QLatin1String("string") ||
         n == QLatin1String("char") || n == QLatin1String("boolean");
}

}  // namespace

// Counts one level of nesting for as long as it lives.
struct DepthGuard {
  // Held by reference: the guard changes the parser's own counter, so it must not outlive the
  // parser.
  PascalParser& p;
  explicit DepthGuard(PascalParser& parser) : p(parser) {
    // Exactly kMaxNesting levels pass and the next one fails. This bounds the parser's own
    // recursion, so deeply nested input ends with a message instead of a stack overflow.
    if (++p.depth_ > kMaxNesting)
      p.failHere(QStringLiteral("program bersarang terlalu dalam (lebih dari %1 tingkat).").arg(kMaxNesting));
  }
  // Runs on every way out of the guarded method, early returns included, so sibling statements do
  // not add up as nesting.
  ~DepthGuard() { --p.depth_; }
};

// Ensures that the list is never empty and has a closing token, on which peek() and next() rely
// for their bounds.
PascalParser::PascalParser(std::vector<PTok> tokens) : toks_(std::move(tokens)) {
  if (toks_.empty() || toks_.back().kind != PTokType::eof) toks_.push_back(PTok{});
}

// Looks ahead without consuming. An index past the end gives the last token, so callers need no
// bounds check.
const PTok& PascalParser::peek(int ahead) const {
  return toks_[std::min(pos_ + size_t(ahead), toks_.size() - 1)];
}

// The kind is tested along with the text, so a string literal holding ';' is not taken for the
// operator.
bool PascalParser::isOp(const char* text) const {
  return cur().kind == PTokType::op && cur().text == QLatin1String(text);
}

// Keywords have no token kind of their own: they are id tokens told apart by text. A string
// literal 'end' has another kind and never matches.
bool PascalParser::isId(const char* word) const {
  return cur().kind == PTokType::id && cur().text == QLatin1String(word);
}

// Returns the consumed token as a copy and steps on. At the last token the position stays put, so
// repeated calls there are harmless, but a loop that waits for a closing word must test for eof
// itself or it would never end.
PTok PascalParser::next() {
  PTok t = cur();
  if (pos_ + 1 < toks_.size()) ++pos_;  // never past eof
  return t;
}

// Every error with a line number goes through here. It always throws, and methods such as
// parseTypeName and parsePrimary end in a call to it instead of a return.
void PascalParser::fail(int line, const QString& text) const {
  throw PError{QStringLiteral("Baris ") + QString::number(line) + QStringLiteral(": ") + text};
}

void PascalParser::failHere(const QString& text) const { fail(cur().line, text); }

void PascalParser::expectOp(const char* text) {
  if (!isOp(text))
    failHere(QStringLiteral("diharapkan '") + QLatin1String(text) + QStringLiteral("', ditemukan ") + describeToken(cur()));
  next();
}

// With a null word any id token will do, as for the program and unit names, which are read and
// dropped.
void PascalParser::expectId(const char* word) {
  if (cur().kind != PTokType::id) failHere(QStringLiteral("diharapkan nama, ditemukan ") + describeToken(cur()));
  if (word && cur().text != QLatin1String(word))
    failHere(QStringLiteral("diharapkan '") + QLatin1String(word) + QStringLiteral("', ditemukan ") + describeToken(cur()));
  next();
}

QString PascalParser::expectIdReturn() {
  if (cur().kind != PTokType::id) failHere(QStringLiteral("diharapkan nama, ditemukan ") + describeToken(cur()));
  return next().text;
}

// Takes at most one semicolon and accepts its absence, which makes separators between statements
// optional wherever this is used.
void PascalParser::skipSemicolon() {
  if (isOp(";")) next();
}

// The words that can follow the last statement of a block or branch without a semicolon. Used for
// exit and for a bare call; it consumes nothing.
bool PascalParser::endsStatement() const { return isId("end") || isId("else") || isId("until"); }

// ------------------------------------------------------------ program

PProgram PascalParser::parse() {
  PProgram prog;
  // The only error thrown without a line number, as there is no text to point at.
  if (cur().kind == PTokType::eof) throw PError{QStringLiteral("Program kosong.")};
  if (isId("program")) {
    next();
    expectId(nullptr);
    expectOp(";");
  }
  if (isId("uses")) {
    next();
    expectId(nullptr);
    while (isOp(",")) {
      next();
      expectId(nullptr);
    }
    expectOp(";");
  }
  // Sections may come in any order and repeat; each adds to the same lists, and the first token
  // that opens no section ends the loop.
  for (;;) {
    if (isId("const")) {
      next();
      parseConstSection(prog.consts);
    } else if (isId("var")) {
      next();
      parseVarSection(prog.globals);
    } else if (isId("procedure") || isId("function")) {
      parseFuncDecl(prog);
    } else {
      break;
    }
  }
  if (!isId("begin")) failHere(QStringLiteral("diharapkan 'begin', ditemukan ") + describeToken(cur()));
  prog.main = parseCompound();
  // The closing dot may be missing or be a semicolon. The semicolon matters for the check below:
  // after a nested routine, the block taken for main is really the outer routine's body and ends
  // in "end;".
  if (isOp(".") || isOp(";")) next();
  // A header followed by a routine and never completed, with text left after
  // the "main" block: that block was the body of a routine with a nested one.
  if (cur().kind != PTokType::eof)
    for (const auto& header : openHeaders_) {
      // A header counts as completed when some declaration of the same name has a body. For
      // "procedure a; procedure b; begin end; begin end; begin end." a has none, its block was
      // read as main and a begin is left over, so a is reported. Once all headers are completed,
      // text after the main block is ignored.
      const bool completed = std::any_of(prog.funcs.begin(), prog.funcs.end(),
                                         [&](const auto& f) { return f->name == header.first && f->hasBody; });
      if (!completed) failNested(header.first, header.second);
    }
  return prog;
}

void PascalParser::parseConstSection(std::vector<PConst>& into) {
  // Reads name = expression; entries until a token that is not a free name. The value is a full
  // expression, kept as a tree and not computed here.
  while (cur().kind == PTokType::id && !reservedWords().contains(cur().text)) {
    PConst c;
    c.line = cur().line;
    c.name = next().text;
    expectOp("=");
    c.value = parseOr();
    expectOp(";");
    into.push_back(std::move(c));
  }
}

void PascalParser::parseVarSection(std::vector<PParam>& into) {
  while (cur().kind == PTokType::id && !reservedWords().contains(cur().text)) {
    // Names are collected first because their type comes last: "a, b: integer;" becomes two
    // entries with the same type, each with the line of its own name.
    std::vector<std::pair<QString, int>> names;
    names.emplace_back(cur().text, cur().line);
    next();
    while (isOp(",")) {
      next();
      // The line is read before expectIdReturn moves on; afterwards cur() is already the comma or
      // colon.
      const int line = cur().line;
      names.emplace_back(expectIdReturn(), line);
    }
    expectOp(":");
    const QString type = parseTypeName();
    expectOp(";");
    for (const auto& [name, line] : names) into.push_back(PParam{name, type, false, line});
  }
}

// Accepts the five simple types and returns the name as text. An array gets its own message, so
// that the learner does not take it for a misspelt type.
QString PascalParser::parseTypeName() {
  if (cur().kind != PTokType::id) failHere(QStringLiteral("diharapkan tipe data, ditemukan ") + describeToken(cur()));
  const PTok t = next();
  if (isTypeName(t.text)) return t.text;
  if (t.text == QLatin1String("array"))
    fail(t.line, QStringLiteral("tipe 'array' belum didukung interpreter Pascal Quorvane (pelajari lewat bahasa lain)."));
  fail(t.line, QStringLiteral("tipe data '") + t.text + QStringLiteral("' tidak dikenal."));
}

// Reads a header and, if there is one, its body. The declaration is added to the program in either
// case, so one routine can appear twice: once as a header and once in full.
void PascalParser::parseFuncDecl(PProgram& prog) {
  auto decl = std::make_unique<PFuncDecl>();
  const bool isFunction = isId("function");
  next();
  decl->line = cur().line;
  decl->name = expectIdReturn();
  // Registered before the body is read, so that a recursive call without parentheses or semicolon,
  // right before end, is recognised in parseStatement.
  routines_.insert(decl->name);
  if (isOp("(")) {
    next();
    if (!isOp(")")) {
      parseParamGroup(decl->params);
      while (isOp(";")) {
        next();
        parseParamGroup(decl->params);
      }
    }
    expectOp(")");
  }
  if (isFunction) {
    expectOp(":");
    decl->returnType = parseTypeName();
  }
  expectOp(";");
  // A forward declaration returns before openHeaders_ is touched: it announces that the body comes
  // later, so it never counts as a sign of nesting.
  if (isId("forward")) {
    next();
    skipSemicolon();
    prog.funcs.push_back(std::move(decl));
    return;
  }
  bool hasSections = false;
  for (;;) {
    if (isId("const")) {
      next();
      parseConstSection(decl->consts);
      hasSections = true;
    } else if (isId("var")) {
      next();
      parseVarSection(decl->locals);
      hasSections = true;
    } else {
      break;
    }
  }
  if (isId("begin")) {
    decl->body = parseCompound();
    decl->hasBody = true;
    skipSemicolon();
  } else if (isId("procedure") || isId("function")) {
    // Either a header without a body (a unit's interface section, which a
    // later full declaration completes) or a routine declared inside this
    // one. With local sections it can only be the latter; otherwise the
    // program tells once it is read (see parse()).
    if (hasSections) failNested(decl->name, cur().line);
    openHeaders_.push_back({decl->name, cur().line});
  }
  prog.funcs.push_back(std::move(decl));
}

// Shared by the two places that detect nesting: parseFuncDecl at once when local sections precede
// the inner routine, and parse() afterwards when only the leftover text shows it. The line is that
// of the inner routine's keyword.
void PascalParser::failNested(const QString& outer, int line) const {
  // Run as a top-level routine it would see the wrong variables, and its
  // parent's block would be taken for the main program: refuse it.
  fail(line, QStringLiteral("prosedur atau fungsi di dalam '") + outer +
                 QStringLiteral("' (bersarang) belum didukung interpreter Pascal Quorvane; pindahkan ke luar, "
                                "sebelum '") +
                 outer + QStringLiteral("'."));
}

void PascalParser::parseParamGroup(std::vector<PParam>& into) {
  bool byRef = false;
  // var or const is a modifier only when another name follows. A const parameter is stored as a
  // plain value parameter; only var sets byRef, and it holds for the whole group: "var a, b:
  // integer" gives two by-reference parameters.
  if ((isId("var") || isId("const")) && peek().kind == PTokType::id) {
    byRef = isId("var");
    next();
  }
  std::vector<std::pair<QString, int>> names;
  int line = cur().line;
  names.emplace_back(expectIdReturn(), line);
  while (isOp(",")) {
    next();
    line = cur().line;
    names.emplace_back(expectIdReturn(), line);
  }
  expectOp(":");
  const QString type = parseTypeName();
  for (const auto& [name, l] : names) into.push_back(PParam{name, type, byRef, l});
}

// ------------------------------------------------------------ statements

PStmts PascalParser::parseCompound() {
  // Consumes both begin and end but nothing after end, since the caller decides what may follow: a
  // dot for main, an optional semicolon elsewhere.
  expectId("begin");
  PStmts stmts;
  for (;;) {
    if (isId("end")) {
      next();
      return stmts;
    }
    // Without this test a missing end would be reported by parseStatement as an unfinished
    // statement instead of an unclosed block.
    if (cur().kind == PTokType::eof) failHere(QStringLiteral("blok 'begin' belum ditutup dengan 'end'"));
    stmts.push_back(parseStatement());
    skipSemicolon();
  }
}

// Chooses by the first word; a word that is no statement keyword starts an assignment or a call.
// Most branches swallow their own trailing semicolon, and the skipSemicolon of the enclosing loop
// takes it for the others.
PStmtP PascalParser::parseStatement() {
  DepthGuard guard(*this);
  const PTok& t = cur();
  if (t.kind != PTokType::id) {
    if (t.kind == PTokType::eof) failHere(QStringLiteral("statement belum selesai (mungkin kurang 'end')."));
    failHere(QStringLiteral("statement tidak dikenali (") + describeToken(t) + QStringLiteral(")."));
  }
  // Line and word are kept now because the node is built after the position has moved on.
  const int line = t.line;
  const QString word = t.text;
  if (word == QLatin1String("begin")) {
    auto c = std::make_unique<PCompound>(line);
    c->stmts = parseCompound();
    return c;
  }
  if (word == QLatin1String("if")) return parseIf();
  if (word == QLatin1String("while")) return parseWhile();
  if (word == QLatin1String("repeat")) return parseRepeat();
  if (word == QLatin1String("for")) return parseFor();
  if (word == QLatin1String("case")) return parseCase();
  if (word == QLatin1String("write")) return parseWrite(false);
  if (word == QLatin1String("writeln")) return parseWrite(true);
  if (word == QLatin1String("readln")) return parseReadln(PStmt::Kind::readln);
  if (word == QLatin1String("read")) return parseReadln(PStmt::Kind::read);
  if (word == QLatin1String("exit")) {
    next();
    auto e = std::make_unique<PExit>(line);
    if (isOp("(")) {
      next();
      e->value = parseOr();
      expectOp(")");
    }
    // A statement that ends a block needs no semicolon, exit included.
    if (!endsStatement()) expectOp(";");
    return e;
  }
  next();
  // "=" is accepted for ":=". This is unambiguous, as a statement cannot begin with a comparison.
  if (isOp(":=") || isOp("=")) {
    next();
    auto a = std::make_unique<PAssign>(line);
    a->name = word;
    a->value = parseOr();
    skipSemicolon();
    return a;
  }
  auto call = std::make_unique<PCall>(line);
  call->name = word;
  if (isOp("(")) {
    next();
    if (!isOp(")")) {
      call->args.push_back(parseOr());
      while (isOp(",")) {
        next();
        call->args.push_back(parseOr());
      }
    }
    expectOp(")");
    skipSemicolon();
    return call;
  }
  // With a semicolon after it, any bare name is accepted as a call without arguments; whether such
  // a routine exists is not checked here.
  if (isOp(";")) {
    next();
    return call;
  }
  // A known routine (or break, continue, halt) right before end/else/until.
  static const QSet<QString> builtinStatements = {QStringLiteral("break"), QStringLiteral("continue"),
                                                  QStringLiteral("halt")};
  // Without a semicolon the name must be known: "begin foo end" parses only if foo was declared
  // earlier in the text or is one of the three built-in words.
  if (endsStatement() && (routines_.contains(word) || builtinStatements.contains(word))) return call;
  fail(line, QStringLiteral("statement tidak dikenali setelah '") + word + u'\'');
}

PStmtP PascalParser::parseIf() {
  auto s = std::make_unique<PIf>(cur().line);
  next();
  s->cond = parseOr();
  if (!isId("then")) failHere(QStringLiteral("diharapkan 'then' setelah kondisi if"));
  next();
  // The inner statement is read in full first, so in "if a then if b then x else y" the else goes
  // to the nearest if, the one on b.
  s->thenStmt = parseStatement();
  if (isId("else")) {
    next();
    s->elseStmt = parseStatement();
  }
  return s;
}

PStmtP PascalParser::parseWhile() {
  auto s = std::make_unique<PWhile>(cur().line);
  next();
  s->cond = parseOr();
  if (!isId("do")) failHere(QStringLiteral("diharapkan 'do' setelah kondisi while"));
  next();
  s->body = parseStatement();
  return s;
}

PStmtP PascalParser::parseRepeat() {
  auto s = std::make_unique<PRepeat>(cur().line);
  next();
  // until closes the list, so several statements need no begin and end, and an empty body is
  // allowed.
  for (;;) {
    if (isId("until")) break;
    if (cur().kind == PTokType::eof) failHere(QStringLiteral("'repeat' belum ditutup dengan 'until'"));
    s->body.push_back(parseStatement());
    skipSemicolon();
  }
  next();
  s->cond = parseOr();
  return s;
}

PStmtP PascalParser::parseFor() {
  auto s = std::make_unique<PFor>(cur().line);
  next();
  s->varName = expectIdReturn();
  if (!isOp(":=") && !isOp("=")) failHere(QStringLiteral("diharapkan ':=' pada perulangan for"));
  next();
  s->start = parseOr();
  // A missing downto leaves the flag as it was, and then only to is accepted. The next() below
  // consumes whichever word matched.
  if (isId("downto")) s->downto = true;
  else if (!isId("to")) failHere(QStringLiteral("diharapkan 'to' atau 'downto'"));
  next();
  s->end = parseOr();
  if (!isId("do")) failHere(QStringLiteral("diharapkan 'do' pada perulangan for"));
  next();
  s->body = parseStatement();
  return s;
}

PStmtP PascalParser::parseCase() {
  auto s = std::make_unique<PCase>(cur().line);
  next();
  s->selector = parseOr();
  if (!isId("of")) failHere(QStringLiteral("diharapkan 'of' pada case"));
  next();
  const QString unclosed = QStringLiteral("'case' belum ditutup dengan 'end'");
  for (;;) {
    if (isId("end")) break;
    if (cur().kind == PTokType::eof) failHere(unclosed);
    if (isId("else")) {
      next();
      // The else part takes statements up to end without needing begin, and nothing but end can
      // follow it, so no branch may come after else.
      for (;;) {
        if (isId("end")) break;
        if (cur().kind == PTokType::eof) failHere(unclosed);
        s->elseBody.push_back(parseStatement());
        skipSemicolon();
      }
      break;
    }
    PCaseBranch branch;
    branch.labels.push_back(parseCaseLabel());
    while (isOp(",")) {
      next();
      branch.labels.push_back(parseCaseLabel());
    }
    expectOp(":");
    branch.body = parseStatement();
    skipSemicolon();
    s->branches.push_back(std::move(branch));
  }
  next();  // end
  skipSemicolon();
  return s;
}

// Fills either value, or low and high together. A range is read as two separate dot operators:
// 1..5 gives low 1 and high 5, while a plain 3 sets value only.
PCaseLabel PascalParser::parseCaseLabel() {
  PCaseLabel label;
  PExprP low = parseOr();
  if (isOp(".")) {
    next();
    expectOp(".");
    label.low = std::move(low);
    label.high = parseOr();
  } else {
    label.value = std::move(low);
  }
  return label;
}

PStmtP PascalParser::parseReadln(PStmt::Kind kind) {
  auto s = std::make_unique<PReadln>(kind, cur().line);
  next();
  if (isOp("(")) {
    next();
    if (!isOp(")")) {
      // lines and names grow in step, so entry i of one belongs to entry i of the other. The line
      // is taken before the name is consumed. Only plain names are accepted as targets, not
      // expressions.
      s->lines.push_back(cur().line);
      s->names.push_back(expectIdReturn());
      while (isOp(",")) {
        next();
        s->lines.push_back(cur().line);
        s->names.push_back(expectIdReturn());
      }
    }
    expectOp(")");
  }
  skipSemicolon();
  return s;
}

PStmtP PascalParser::parseWrite(bool newline) {
  auto s = std::make_unique<PWrite>(cur().line);
  s->newline = newline;
  next();
  if (isOp("(")) {
    next();
    if (!isOp(")")) {
      s->args.push_back(parseWriteArg());
      while (isOp(",")) {
        next();
        s->args.push_back(parseWriteArg());
      }
    }
    expectOp(")");
  }
  skipSemicolon();
  return s;
}

// Reads expr, then optionally :width, then optionally :decimals. For x:8:2 the width is 8 and the
// decimals 2; decimals cannot be given without a width. No expression parser consumes a colon, so
// each part stops there by itself.
PWriteArg PascalParser::parseWriteArg() {
  PWriteArg a;
  a.expr = parseOr();
  if (isOp(":")) {
    next();
    a.width = parseOr();
    if (isOp(":")) {
      next();
      a.decimals = parseOr();
    }
  }
  return a;
}

// ------------------------------------------------------------ expressions

PExprP PascalParser::binary(QString op, PExprP left, PExprP right, int line) {
  // An operand nested in another counts a level; an operand that continues
  // a chain (1 + 1 + ... + 1) does not: a chain's length has its own bound.
  const int depth = std::max(left->depth, 1 + right->depth);
  // With leaves at depth 1, a + b + c stays at 2, as max(2, 1 + 1) is 2, while a + (b + (c + d))
  // reaches 4.
  if (depth > kMaxNesting)
    fail(line, QStringLiteral("program bersarang terlalu dalam (lebih dari %1 tingkat).").arg(kMaxNesting));
  auto e = std::make_unique<PBinary>(std::move(op), std::move(left), std::move(right), line);
  e->depth = depth;
  return e;
}

// The loosest level and the entry for any full expression. Each level reads its operands from the
// next tighter one and joins them to the left, so a or b or c becomes (a or b) or c.
PExprP PascalParser::parseOr() {
  PExprP left = parseAnd();
  int terms = 1;
  while (isId("or")) {
    // Counts the operands of this one chain. The tree leans left and grows one level per operator,
    // which binary() leaves out of the depth, so this is what bounds its height.
    if (++terms > kRunnerMaxExpressionTerms) failHere(runnerExpressionTooLongMessage() + u'.');
    // Consumed in a statement of its own: the order in which call arguments are evaluated is
    // unspecified, and the operator must be gone before parseAnd reads the right operand.
    const int line = next().line;
    left = binary(QStringLiteral("or"), std::move(left), parseAnd(), line);
  }
  return left;
}

// and binds looser than comparisons here, unlike in standard Pascal, so "a > 1 and b < 5" needs no
// parentheses and means (a > 1) and (b < 5).
PExprP PascalParser::parseAnd() {
  PExprP left = parseComparison();
  int terms = 1;
  while (isId("and")) {
    if (++terms > kRunnerMaxExpressionTerms) failHere(runnerExpressionTooLongMessage() + u'.');
    const int line = next().line;
    left = binary(QStringLiteral("and"), std::move(left), parseComparison(), line);
  }
  return left;
}

// Comparisons chain to the left like other operators: a < b = c is read as (a < b) = c.
PExprP PascalParser::parseComparison() {
  PExprP left = parseAdditive();
  int terms = 1;
  while (isOp("=") || isOp("<>") || isOp("<") || isOp(">") || isOp("<=") || isOp(">=")) {
    if (++terms > kRunnerMaxExpressionTerms) failHere(runnerExpressionTooLongMessage() + u'.');
    const PTok op = next();
    left = binary(op.text, std::move(left), parseAdditive(), op.line);
  }
  return left;
}

PExprP PascalParser::parseAdditive() {
  PExprP left = parseMultiplicative();
  int terms = 1;
  while (isOp("+") || isOp("-")) {
    if (++terms > kRunnerMaxExpressionTerms) failHere(runnerExpressionTooLongMessage() + u'.');
    const PTok op = next();
    left = binary(op.text, std::move(left), parseMultiplicative(), op.line);
  }
  return left;
}

// div and mod share a level with * and /, so 7 div 2 * 2 is (7 div 2) * 2, which is 6.
PExprP PascalParser::parseMultiplicative() {
  PExprP left = parseUnary();
  int terms = 1;
  while (isOp("*") || isOp("/") || isId("div") || isId("mod")) {
    if (++terms > kRunnerMaxExpressionTerms) failHere(runnerExpressionTooLongMessage() + u'.');
    const PTok op = next();
    left = binary(op.text, std::move(left), parseUnary(), op.line);
  }
  return left;
}

// Signs and not bind tightest: -a * b is (-a) * b, and not a = b is (not a) = b. The operand is
// again a unary, so "not not x" and "a * -b" are accepted.
PExprP PascalParser::parseUnary() {
  // Every parenthesis, call argument and repeated sign leads back through this method while the
  // outer call is still active, so this one guard covers all recursion in expressions.
  DepthGuard guard(*this);
  if (isOp("-") || isId("not")) {
    const PTok op = next();
    PExprP operand = parseUnary();
    const int depth = operand->depth + 1;
    auto e = std::make_unique<PUnary>(op.text, std::move(operand), op.line);
    e->depth = depth;
    return e;
  }
  return parsePrimary();
}

PExprP PascalParser::parsePrimary() {
  const PTok& t = cur();
  const int line = t.line;
  if (t.kind == PTokType::num) {
    auto lit = std::make_unique<PLit>(line);
    if (t.isReal) {
      lit->type = PLit::Type::real;
      lit->d = t.rval;
    } else {
      lit->i = t.ival;
    }
    next();
    return lit;
  }
  if (t.kind == PTokType::str) {
    auto lit = std::make_unique<PLit>(line);
    lit->type = PLit::Type::text;
    lit->s = t.text;
    next();
    return lit;
  }
  if (t.kind == PTokType::id) {
    // Tested before names, so true and false are always literals and cannot refer to a variable or
    // routine.
    if (t.text == QLatin1String("true") || t.text == QLatin1String("false")) {
      auto lit = std::make_unique<PLit>(line);
      lit->type = PLit::Type::boolean;
      lit->b = t.text == QLatin1String("true");
      next();
      return lit;
    }
    const QString name = next().text;
    if (isOp("(")) {
      next();
      auto call = std::make_unique<PFuncCall>(name, line);
      int depth = 1;
      if (!isOp(")")) {
        call->args.push_back(parseOr());
        while (isOp(",")) {
          next();
          call->args.push_back(parseOr());
        }
      }
      expectOp(")");
      // A call lies one level above its deepest argument, so that binary() sees the nesting inside
      // the arguments too; with no arguments the depth is 1.
      for (const auto& a : call->args) depth = std::max(depth, a->depth + 1);
      call->depth = depth;
      return call;
    }
    // A bare name always becomes a variable node, even if a routine has that name; the parser does
    // not tell the two apart.
    return std::make_unique<PVar>(name, line);
  }
  if (t.kind == PTokType::op && t.text == QLatin1String("(")) {
    next();
    // Parentheses leave no node of their own: they only shape the tree, and the inner expression
    // keeps its depth.
    PExprP inner = parseOr();
    expectOp(")");
    return inner;
  }
  failHere(QStringLiteral("ekspresi tidak lengkap (") + describeToken(t) + QStringLiteral(")."));
}

}  // namespace pascal
