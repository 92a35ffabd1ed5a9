// Parser of the C/C++ interpreter: tokens to the syntax tree (c_ast.h) by
// recursive descent. Declarations, statements and expressions each have their
// section below; every node records the line of the token it starts at.

#include "services/runners/c/c_parser.h"

#include "services/runners/c/c_lexer.h"
#include "services/runners/runner_limits.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace cinterp {

namespace {

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Deep nesting (parentheses, blocks) is refused before it can exhaust the stack.
constexpr int kMaxNesting = 400;

}  // namespace

// ---------------------------------------------------------------- parser helpers

struct DepthGuard {
  // One guard stands for one active level of parseAssign, parseBinary, parseUnary, parseStmt,
  // parseCompound or parseArrayInit. A pair of parentheses passes through parseAssign, ten
  // parseBinary levels and parseUnary, so it costs 12 of the 400. With parseCompound and parseStmt
  // open around it, an expression statement directly in a function body can hold 32 nested pairs:
  // 2 + 12 + 32 * 12 = 398.
  CParser& p;
  explicit DepthGuard(CParser& parser) : p(parser) {
    if (++p.depth > kMaxNesting)
      throw CError{"Sintaks error: ekspresi atau blok terlalu bersarang (baris " +
                   std::to_string(p.cur().line) + ")."};
  }
  // Runs on normal return and while an error unwinds through the level, so depth counts just the
  // levels still open.
  ~DepthGuard() { --p.depth; }
};

// All the parse methods share the cursor pos and three tables: typeNames, typedefs and
// typedefPointers. The tables fill up as declarations are read, so whether a word counts as a type
// depends on what came earlier in the source. endTok takes the line of the last token so that an
// error at the end of the input still reports a useful line.
CParser::CParser(std::vector<CTok> toks, bool cppMode) : tokens(std::move(toks)), cpp(cppMode) {
  endTok.line = tokens.empty() ? 0 : tokens.back().line;
  if (cpp) typeNames.insert("string");
}

// Past the end this yields endTok instead of reading outside the vector. The result is a reference
// into tokens, so it stays bound to the same token after pos moves on; several methods rely on
// that.
const CTok& CParser::cur() const { return pos < tokens.size() ? tokens[pos] : endTok; }

// Looks ahead without consuming. Past the end it returns a default token, which unlike endTok does
// not carry the last line number, so error messages take their line from cur().
const CTok& CParser::peek(int ahead) const {
  static const CTok none;
  return pos + ahead < tokens.size() ? tokens[pos + ahead] : none;
}

// Compares the token's whole text. String literal tokens still carry their quotes at this stage,
// so a literal holding a semicolon does not match ";".
bool CParser::isK(const char* text) const { return pos < tokens.size() && tokens[pos].text == text; }

bool CParser::eat(const char* text) {
  if (!isK(text)) return false;
  ++pos;
  return true;
}

void CParser::expect(const char* text) {
  if (isK(text)) {
    ++pos;
    return;
  }
  // The error names the token that was found and its line; at the end of the input it says so in
  // words, with the line of the last token.
  std::string found = atEnd() ? std::string("akhir file") : cur().text;
  throw CError{"Sintaks error: diharapkan " + inQuotes(text) + " tapi ditemukan " + inQuotes(found) +
               " (baris " + std::to_string(cur().line) + ")."};
}

void CParser::expectStatementEnd() {
  // With no token before the cursor there is no earlier line to report, so expect handles that
  // case, and tokens[pos - 1] below is reached only when pos is at least 1.
  if (isK(";") || pos == 0) return expect(";");
  std::string found = atEnd() ? std::string("akhir file") : cur().text;
  throw CError{"Sintaks error: diharapkan " + inQuotes(";") + " tapi ditemukan " + inQuotes(found) + " (baris " +
               std::to_string(tokens[pos - 1].line) + ")."};
}

// Does not return: callers use it as the end of a branch and go on as if the condition they tested
// had been met.
void CParser::fail(const std::string& what) const {
  throw CError{"Sintaks error: " + what + " (baris " + std::to_string(cur().line) + ")."};
}

// Meant for the point where the type has been read and a name should follow. In "int (*f)(int)"
// the cursor is then on "(" with "*" after it, which gets this message rather than a general
// syntax error.
void CParser::refuseFunctionPointer() const {
  if (isK("(") && peek().text == "*")
    throw CError{"Pointer ke fungsi belum didukung di subset pembelajaran (baris " + std::to_string(cur().line) + ")."};
}

// The test for empty text comes first because the next one reads the first character.
bool CParser::isIdentLike(const CTok& t) const {
  return !t.text.empty() && isIdentStart(t.text[0]) && !isCKeyword(t.text);
}

// Covers qualifiers and storage words as well as real types, so a declaration may begin with
// "const" or "static". "auto" counts only in C++ mode.
bool CParser::isTypeWord(const std::string& w) const {
  static const char* const words[] = {"int",   "float", "double",   "char",   "bool",   "long",
                                      "unsigned", "short", "signed", "const", "static", "void",
                                      "struct", "enum", "volatile", "register", "extern"};
  for (const char* k : words)
    if (w == k) return true;
  return cpp && w == "auto";
}

// Does the current token start a declaration?
bool CParser::isTypeStart() const {
  if (atEnd()) return false;
  const std::string& t = cur().text;
  if (t == "void" || t == "signed") return true;
  if (isTypeWord(t)) return true;
  // A known type name alone is not enough, since it may also open an expression such as the
  // constructor call P(1, 2). It must be followed by a name, "&" or "*", so with P known, "P * q"
  // reads as a declaration of q and not as a product.
  if (typeNames.count(t)) {
    const CTok& nx = peek();
    return isIdentLike(nx) || nx.text == "&" || nx.text == "*";
  }
  // A type name followed by a variable name (string s, Point p).
  return cpp && isIdentLike(cur()) && isIdentLike(peek()) && t != "return";
}

bool CParser::isFunctionStart() const {
  // Decides by lookahead alone and leaves pos where it is. It steps over leading modifiers, finds
  // the first "(", takes the token before it as the name, and then checks what follows the
  // matching ")".
  size_t i = pos;
  while (i < tokens.size()) {
    const std::string& w = tokens[i].text;
    if (w == "const" || w == "static" || w == "unsigned" || w == "signed" || w == "long" ||
        w == "short" || w == "inline" || w == "extern")
      ++i;
    else
      break;
  }
  size_t j = i;
  while (j < tokens.size() && tokens[j].text != "(") {
    const std::string& w = tokens[j].text;
    // One of these before any "(" means something other than a function: "int a = f(2);" stops at
    // "=" and "int a, b;" at the comma.
    if (w == ";" || w == "{" || w == "=" || w == "," || w == "}") return false;
    ++j;
  }
  // j equals i when "(" comes straight after the modifiers, leaving no name. A constructor "P("
  // passes, because P itself lies between i and j.
  if (j >= tokens.size() || j == i) return false;
  const std::string& nameTok = tokens[j - 1].text;
  // Keeps "if (", "while (" and the like from being taken for a function's name.
  if (isCKeyword(nameTok) || nameTok == "bool") return false;
  int d = 0;
  for (size_t k = j; k < tokens.size(); ++k) {
    const std::string& w = tokens[k].text;
    if (w == "(") ++d;
    else if (w == ")") --d;
    if (d == 0 && k > j) {
      // after the parameter list
      size_t m = k + 1;
      while (m < tokens.size() && tokens[m].text == "const") ++m;
      if (m >= tokens.size()) return false;
      const std::string& nx = tokens[m].text;
      return nx == "{" || nx == ";" || (cpp && nx == ":");  // ":" opens a constructor's initialiser list
    }
  }
  return false;
}

TypeSpec CParser::parseTypeName() {
  // Collects the words of a type and joins them with spaces, while qualifiers become flags: "const
  // unsigned long" gives isConst and the words "unsigned long". Any "*" or "&" written after the
  // type is left to the caller, as it belongs to the single declarator.
  TypeSpec ts;
  std::vector<std::string> words;
  while (!atEnd()) {
    const std::string& w = cur().text;
    if (w == "const") {
      ts.isConst = true;
      ++pos;
    } else if (w == "static") {
      ts.isStatic = true;
      ++pos;
    } else if (w == "volatile" || w == "register" || w == "extern" || w == "inline") {
      if (w == "extern") ts.isExtern = true;
      ++pos;
    } else if (w == "struct" || w == "enum" || w == "union") {
      // w is a reference to the keyword's own token, so it still reads "struct" or "enum" after
      // pos has moved to the tag. "struct P" yields the words "struct P", while an enum of any tag
      // yields "int".
      ++pos;
      if (isIdentLike(cur())) {
        words.push_back(w == "enum" ? std::string("int") : w + " " + cur().text);
        ++pos;
      } else {
        words.push_back(w == "enum" ? std::string("int") : w);
      }
    } else if (isTypeWord(w)) {
      words.push_back(w);
      ++pos;
    } else {
      break;
    }
  }
  // A user-defined name is tried only when no built-in word was read. That is why in "int size"
  // the second word is left for the declarator, even if a type of that name exists.
  if (words.empty() && isIdentLike(cur()) &&
      (typeNames.count(cur().text) || (cpp && isIdentLike(peek())))) {
    auto td = typedefs.find(cur().text);
    words.push_back(td != typedefs.end() ? td->second : cur().text);
    auto tp = typedefPointers.find(cur().text);
    // Stars hidden in an alias belong to the type and so apply to each declarator. After "typedef
    // int *P;", both names in "P a, b;" are pointers, whereas in "int *a, b;" only a is.
    if (tp != typedefPointers.end()) ts.pointers += tp->second;
    ++pos;
    while (isK("const")) {
      ts.isConst = true;
      ++pos;
    }
  }
  // Past this check ts.words is never empty, so callers need not test for a missing type.
  if (words.empty()) fail("tipe tidak dikenal");
  for (size_t k = 0; k < words.size(); ++k) ts.words += (k ? " " : "") + words[k];
  return ts;
}

// ---------------------------------------------------------------- top level

Program CParser::parseProgram() {
  // Items are stored in source order. The tests below run from the most specific form to the most
  // general, and several overlap, so their order matters.
  Program prog;
  while (!atEnd()) {
    const std::string& t = cur().text;
    if (t == "typedef") {
      parseTypedef(prog);
    } else if (t == "enum" && (peek().text == "{" || peek(2).text == "{")) {
      // Reached only if a body follows, with or without a tag. "enum Color c;" has no "{" there
      // and goes on to the function and declaration tests.
      skipEnum(prog);
    } else if ((t == "struct" || (cpp && t == "class")) && isIdentLike(peek()) &&
               (peek(2).text == "{" || peek(2).text == ";" || peek(2).text == ":")) {
      // The lookahead asked for "{", ";" or ":" after the tag, so "struct P p;" and a function
      // returning "struct P" are not caught here.
      TopItem item{TopItem::Struct, nullptr, nullptr, parseStructDef(t == "class")};
      prog.items.push_back(std::move(item));
    } else if (cpp && (t == "using" || t == "namespace")) {
      while (!atEnd() && !isK(";")) ++pos;
      // A line such as "using namespace std;" is consumed up to its semicolon and leaves no item
      // in the program.
      eat(";");
    } else if (cpp && t == "template") {
      fail("template belum didukung");
    } else if (isStatementOutsideFunction()) {
      // Has to be tested before isFunctionStart: a stray call like printf("hi"); has a name, a
      // parameter list and a ";" after it, so that test would accept it as a prototype.
      fail("Kode ini berada di luar fungsi. Semua kode harus ditulis di dalam fungsi main() { ... }");
    } else if (isFunctionStart()) {
      TopItem item{TopItem::Function, nullptr, parseFunction(""), nullptr};
      prog.items.push_back(std::move(item));
    } else if (isTypeStart()) {
      StmtP decl = parseDecl(false);
      TopItem item{TopItem::Global, std::move(decl), nullptr, nullptr};
      prog.items.push_back(std::move(item));
    } else {
      ++pos;  // a token that starts no known top-level form
    }
  }
  return prog;
}

// A statement keyword, or a name that is no type followed by what starts an
// assignment, a call statement or a stream: learners' code written above
// main() or left after its closing brace. A name followed by "(" is a call
// only when its ")" is followed by ";" (a definition without a return type,
// "main() {", stays the parser's own error).
bool CParser::isStatementOutsideFunction() const {
  // Only looks ahead and leaves pos alone; the caller raises the error.
  static const char* const keywords[] = {"if",   "for",     "while", "do",      "switch", "return",
                                         "else", "break",   "continue", "case", "goto"};
  const std::string& t = cur().text;
  for (const char* k : keywords)
    if (t == k) return true;
  // Whatever can begin a declaration is ruled out first. In C++ mode that includes two adjacent
  // names, such as "Foo bar", even if Foo has not been registered.
  if (!isIdentLike(cur()) || typeNames.count(t) || isTypeWord(t) || isTypeStart()) return false;
  const std::string& nx = peek().text;
  static const char* const follows[] = {"=",  "+=", "-=", "*=", "/=", "%=", "++", "--",
                                        "[",  ".",  "->", "<<", ">>", "&=", "|=", "^="};
  for (const char* f : follows)
    if (nx == f) return true;
  if (nx != "(") return false;
  // Walks to the ")" that matches the first "(", so inner calls do not end the search early: in
  // "f(g(1), 2);" the depth goes 1, 2, 1, 0 and only the last ")" is followed by the ";" test.
  int d = 0;
  for (size_t k = pos + 1; k < tokens.size(); ++k) {
    if (tokens[k].text == "(") ++d;
    else if (tokens[k].text == ")" && --d == 0) return k + 1 < tokens.size() && tokens[k + 1].text == ";";
  }
  return false;
}

void CParser::parseTypedef(Program& prog) {
  expect("typedef");
  // Handles a struct or union whose body is written inside the typedef. Without a body, "typedef
  // struct P Q;" falls through to the plain alias case at the end.
  if ((isK("struct") || isK("union")) && (peek().text == "{" || peek(2).text == "{")) {
    ++pos;
    std::string tag;
    if (isIdentLike(cur())) {
      tag = cur().text;
      ++pos;
    }
    // Reuse the struct reader by building the body in place.
    auto def = std::make_unique<StructDef>();
    def->line = cur().line;
    def->hasBody = true;
    expect("{");
    while (!atEnd() && !isK("}")) parseFields(*def, false);
    expect("}");
    // The struct is stored under its alias; if no alias is written, the tag serves as the name.
    std::string alias = isIdentLike(cur()) ? cur().text : tag;
    if (isIdentLike(cur())) ++pos;
    while (!atEnd() && !isK(";")) ++pos;
    eat(";");
    def->name = alias;
    // The alias is registered only after the body has been read. Inside it the struct refers to
    // itself as "struct node *next", which parseTypeName accepts without any lookup.
    typeNames.insert(alias);
    // For "typedef struct node {...} Node;" both "node" and "struct node" are mapped to "Node".
    // parseParam looks up the second form, so a parameter written "struct node *p" gets the type
    // "Node". If tag and alias are equal, no mapping is needed.
    if (!tag.empty() && tag != alias) {
      typedefs[tag] = alias;
      typedefs["struct " + tag] = alias;
    }
    prog.items.push_back(TopItem{TopItem::Struct, nullptr, nullptr, std::move(def)});
    return;
  }
  if (isK("enum")) {
    ++pos;
    if (isIdentLike(cur())) ++pos;
    // The enumerators become constants of the program even when the typedef gives the enum no
    // alias.
    if (isK("{")) readEnumBody(prog);
    if (isIdentLike(cur())) {
      typeNames.insert(cur().text);
      typedefs[cur().text] = "int";
      ++pos;
    }
    while (!atEnd() && !isK(";")) ++pos;
    eat(";");
    return;
  }
  // typedef <type> Alias;  (a pointer alias keeps its marks: P p reads as int *p)
  TypeSpec ts = parseTypeName();
  // parseTypeName has already resolved an earlier alias and its stars. After "typedef int *P;",
  // "typedef P *Q;" starts at 1 and ends at 2 with the words "int", so a later use of Q needs one
  // lookup and no chain.
  int ptr = ts.pointers;
  while (eat("*")) ++ptr;
  refuseFunctionPointer();
  if (!isIdentLike(cur())) fail("typedef tidak valid");
  std::string alias = cur().text;
  ++pos;
  typeNames.insert(alias);
  typedefs[alias] = ts.words;
  if (ptr > 0) typedefPointers[alias] = ptr;
  while (!atEnd() && !isK(";")) ++pos;
  eat(";");
}

// Turns each enumerator into a global of type const int with a number as its initialiser, so no
// separate enum node is needed. {A, B = 5, C} becomes A = 0, B = 5 and C = 6.
void CParser::readEnumBody(Program& prog) {
  expect("{");
  int64_t next = 0;
  while (!atEnd() && !isK("}")) {
    CTok nameTok = cur();
    ++pos;
    if (eat("=")) {
      // No arithmetic is done here: the parsed value must be a number, a character or a number
      // with a minus sign. "1 + 2" parses to a Bin node and is refused.
      ExprP e = parseTernary();
      if (e->kind == ExprKind::Num) next = e->ival;
      else if (e->kind == ExprKind::Char) next = e->ival;
      else if (e->kind == ExprKind::Unary && e->name == "-" && e->kids[0]->kind == ExprKind::Num) next = -e->kids[0]->ival;
      else fail("nilai enum harus berupa angka");
    }
    auto st = std::make_unique<Stmt>();
    st->kind = StmtKind::Decl;
    st->line = nameTok.line;
    st->type.words = "int";
    st->type.isConst = true;
    Declarator d;
    d.name = nameTok.text;
    d.line = nameTok.line;
    auto num = std::make_unique<Expr>();
    num->kind = ExprKind::Num;
    num->line = nameTok.line;
    // The counter moves on after use, so an enumerator without a value is one more than its
    // predecessor: after "= -3" comes -2.
    num->ival = next++;
    d.init = std::move(num);
    st->decls.push_back(std::move(d));
    prog.items.push_back(TopItem{TopItem::Global, std::move(st), nullptr, nullptr});
    // After a comma the loop condition sees a "}" at once, which is how a trailing comma is
    // accepted.
    if (!eat(",")) break;
  }
  expect("}");
}

void CParser::skipEnum(Program& prog) {
  expect("enum");
  if (isIdentLike(cur())) {
    // The tag becomes an alias of "int", so a later "Color c;" is declared as an int.
    typeNames.insert(cur().text);
    typedefs[cur().text] = "int";
    ++pos;
  }
  readEnumBody(prog);
  // variables declared after the closing brace are read as int globals
  if (isIdentLike(cur())) {
    auto st = std::make_unique<Stmt>();
    st->kind = StmtKind::Decl;
    st->line = cur().line;
    st->type.words = "int";
    parseDeclarators(*st, false);
    prog.items.push_back(TopItem{TopItem::Global, std::move(st), nullptr, nullptr});
  }
  while (!atEnd() && !isK(";")) ++pos;
  eat(";");
}

Param CParser::parseParam(std::vector<CTok> seg, int index) {
  Param p;
  // This early return leaves the name empty, before the "_p" naming below can apply. parseFunction
  // recognises "(void)" by just that: one parameter of type void without a name.
  if (seg.size() == 1 && seg[0].text == "void") {
    p.type.words = "void";
    return p;
  }
  if (cpp) {
    // a default value after "=" at depth 0
    int d = 0;
    for (size_t k = 0; k < seg.size(); ++k) {
      const std::string& t = seg[k].text;
      if (t == "(" || t == "[" || t == "{") ++d;
      else if (t == ")" || t == "]" || t == "}") --d;
      else if (t == "=" && d == 0) {
        // The default value is parsed by a separate parser over the tokens after "=", so the
        // cursor of this one is untouched. It receives the known type names because casts and
        // declarations are recognised by them.
        CParser sub(std::vector<CTok>(seg.begin() + static_cast<long>(k) + 1, seg.end()), cpp);
        sub.typeNames = typeNames;
        if (sub.atEnd()) throw CError{"Sintaks error: nilai bawaan parameter kosong (baris " + std::to_string(seg[k].line) + ")."};
        p.defaultValue = sub.parseAssign();
        if (!sub.atEnd())
          throw CError{"Sintaks error: token tak terduga " + inQuotes(sub.cur().text) + " (baris " + std::to_string(sub.cur().line) + ")."};
        // Cuts the segment at the "=", leaving only type, name and brackets for the steps below.
        seg.resize(k);
        break;
      }
    }
  }
  for (size_t k = 0; k + 1 < seg.size(); ++k)
    if (seg[k].text == "(" && seg[k + 1].text == "*")
      throw CError{"Pointer ke fungsi belum didukung di subset pembelajaran (baris " + std::to_string(seg[k].line) + ")."};
  // Split off array brackets and the name; the rest is the type.
  size_t end = seg.size();
  // Brackets are taken off from the right and only their number is kept: "int m[3][4]" ends with
  // arrayDims 2 and the tokens "int m".
  while (end > 0 && seg[end - 1].text == "]") {
    size_t k = end - 1;
    while (k > 0 && seg[k].text != "[") --k;
    p.arrayDims++;
    end = k;
  }
  std::vector<CTok> typeToks(seg.begin(), seg.begin() + static_cast<long>(end));
  if (!typeToks.empty() && isIdentLike(typeToks.back()) && typeToks.size() >= 2) {
    // the last word is the name unless everything before it is modifiers only
    bool onlyMods = true;
    // Tells "Point p" from an unnamed "const Point". In the second, only modifiers stand before
    // the last word, so that word is the type and not a name.
    for (size_t k = 0; k + 1 < typeToks.size(); ++k) {
      const std::string& w = typeToks[k].text;
      if (w != "const" && w != "static" && w != "*" && w != "&") onlyMods = false;
    }
    if (!onlyMods) {
      p.name = typeToks.back().text;
      typeToks.pop_back();
    }
  }
  // An unnamed parameter gets a name from its position, such as "_p0" for the first, so parameters
  // other than a lone "void" always have one.
  if (p.name.empty()) p.name = "_p" + std::to_string(index);
  std::vector<std::string> words;
  for (const CTok& t : typeToks) {
    if (t.text == "*") p.type.pointers++;
    else if (t.text == "&") p.type.reference = true;
    else if (t.text == "const") p.type.isConst = true;
    else if (t.text == "static" || t.text == "register") continue;
    else if (t.text == "struct" || t.text == "enum") words.push_back(t.text == "enum" ? "enum" : t.text);
    else words.push_back(t.text);
  }
  std::string w;
  for (size_t k = 0; k < words.size(); ++k) {
    // The tag is looked up together with the word "struct", the key that parseTypedef stores, and
    // both words are consumed in one step.
    if (words[k] == "struct" && k + 1 < words.size()) {
      auto td = typedefs.find("struct " + words[k + 1]);
      w += (w.empty() ? "" : " ") + (td != typedefs.end() ? td->second : "struct " + words[k + 1]);
      ++k;
      continue;
    }
    if (words[k] == "enum") {
      if (k + 1 < words.size()) ++k;
      w += (w.empty() ? "" : " ") + std::string("int");
      continue;
    }
    auto td = typedefs.find(words[k]);
    w += (w.empty() ? "" : " ") + (td != typedefs.end() ? td->second : words[k]);
    auto tp = typedefPointers.find(words[k]);
    if (tp != typedefPointers.end()) p.type.pointers += tp->second;
  }
  // If only marks such as "const" or "*" were left, the type falls back to "int".
  p.type.words = w.empty() ? "int" : w;
  return p;
}

std::unique_ptr<FuncDecl> CParser::parseFunction(const std::string& classNameIn) {
  auto f = std::make_unique<FuncDecl>();
  f->line = cur().line;
  std::string className = classNameIn;
  // Persegi::Persegi(...) outside the class: a constructor
  if (cpp && className.empty() && isIdentLike(cur()) && peek().text == "::" && peek(2).text == cur().text &&
      peek(3).text == "(") {
    // Moving two tokens on puts the cursor on the second "Persegi", directly before "(". The
    // constructor test below then sees the same tokens as for one written inside the class.
    className = cur().text;
    f->owner = className;
    pos += 2;
  }
  // A constructor has no return type to read: its name equals the class name and "(" follows at
  // once. A method that returns its own class, "P copy()", fails the second condition.
  bool isCtor = !className.empty() && cur().text == className && peek().text == "(";
  if (!isCtor) {
    while (isK("inline") || isK("virtual") || isK("static") || isK("extern")) ++pos;
    f->ret = parseTypeName();
    while (eat("*")) f->ret.pointers++;
    if (eat("&")) f->ret.reference = true;
    // For "int Persegi::luas()" the return type comes first and the owner after it, so this check
    // can only be made once the type has been read.
    if (cpp && classNameIn.empty() && isIdentLike(cur()) && peek().text == "::") {
      f->owner = cur().text;
      pos += 2;
      if (isK("~")) fail("destructor belum didukung");
    }
  } else {
    f->ret.words = "void";
  }
  f->line = cur().line;
  f->name = cur().text;
  ++pos;
  expect("(");
  if (!eat(")")) {
    std::vector<CTok> seg;
    int d = 0;
    int index = 0;
    while (!atEnd()) {
      // t refers to the token itself, not to the cursor, so it still holds the comma or the
      // bracket after ++pos below.
      const CTok& t = cur();
      // Tested before the depth is updated, so the ")" that ends the list is not counted as
      // nested. Commas inside brackets stay in the segment: "int a = f(1, 2), int b" gives two
      // segments.
      if (d == 0 && (t.text == "," || t.text == ")")) {
        if (!seg.empty()) f->params.push_back(parseParam(seg, index++));
        seg.clear();
        ++pos;
        if (t.text == ")") break;
        continue;
      }
      if (t.text == "(" || t.text == "[" || t.text == "{") ++d;
      if (t.text == ")" || t.text == "]" || t.text == "}") --d;
      seg.push_back(t);
      ++pos;
    }
    if (f->params.size() == 1 && f->params[0].type.words == "void" && f->params[0].name.empty())
      f->params.clear();
  }
  while (eat("const")) {
  }
  // A prototype is returned with no body, so code using the declaration has to expect a null body.
  if (eat(";")) return f;  // prototype
  // A constructor's initialiser list becomes assignments at the start of its body.
  std::vector<StmtP> inits;
  if (isCtor && isK(":")) {
    ++pos;
    while (true) {
      if (!isIdentLike(cur())) fail("daftar inisialisasi konstruktor tidak valid");
      CTok field = cur();
      ++pos;
      // A known type name here means the base class, and any other name means a field.
      if (typeNames.count(field.text)) {
        // A(x): the base class's constructor
        auto st = std::make_unique<Stmt>();
        st->kind = StmtKind::Expression;
        st->line = field.line;
        auto call = std::make_unique<Expr>();
        call->kind = ExprKind::Call;
        call->line = field.line;
        call->name = field.text;
        expect("(");
        if (!eat(")")) {
          while (true) {
            call->kids.push_back(parseAssign());
            if (eat(")")) break;
            expect(",");
          }
        }
        st->expr = std::move(call);
        // Placed at the front so that the base part is built before the fields are assigned:
        // "D(int a) : x(a), B(a)" runs B(a) first and then x = a.
        inits.insert(inits.begin(), std::move(st));
        f->callsBaseCtor = true;
        if (!eat(",")) break;
        continue;
      }
      expect("(");
      auto st = std::make_unique<Stmt>();
      st->kind = StmtKind::Expression;
      st->line = field.line;
      auto assign = std::make_unique<Expr>();
      assign->kind = ExprKind::Assign;
      assign->line = field.line;
      assign->name = "=";
      auto target = std::make_unique<Expr>();
      target->kind = ExprKind::Ident;
      target->line = field.line;
      target->name = field.text;
      // A field takes exactly one value, because "x(a)" is rewritten as the assignment "x = a";
      // empty and longer lists are refused around the parse of that value.
      assign->kids.push_back(std::move(target));
      if (isK(")")) fail("daftar inisialisasi tanpa nilai belum didukung");
      assign->kids.push_back(parseAssign());
      if (isK(",")) fail("daftar inisialisasi dengan banyak argumen belum didukung");
      expect(")");
      st->expr = std::move(assign);
      inits.push_back(std::move(st));
      if (!eat(",")) break;
    }
  }
  f->body = parseCompound();
  if (!inits.empty()) {
    // The original statements are moved behind the initialisers and the joined list replaces the
    // old one, so the body sees its fields already set.
    for (auto& st : f->body->stmts) inits.push_back(std::move(st));
    f->body->stmts = std::move(inits);
  }
  return f;
}

// Reads one declaration up to and including its ";". The type is read once and copied for each
// field, while stars and brackets belong to the single field: "int a, *b, c[3];" gives an int, a
// pointer and an array.
void CParser::parseFields(StructDef& def, bool skipInitialisers) {
  TypeSpec ft = parseTypeName();
  while (true) {
    FieldDecl f;
    f.type = ft;
    while (eat("*")) f.type.pointers++;
    refuseFunctionPointer();
    f.line = cur().line;
    if (!isIdentLike(cur())) fail("nama field tidak valid");
    f.name = cur().text;
    ++pos;
    while (eat("[")) {
      // Empty brackets are stored as a null dimension, so the number of entries still equals the
      // number of bracket pairs.
      f.dims.push_back(isK("]") ? nullptr : parseAssign());
      expect("]");
    }
    if (skipInitialisers && eat("=")) {
      // an in-class initialiser is ignored
      while (!atEnd() && !isK(",") && !isK(";")) ++pos;
    }
    def.fields.push_back(std::move(f));
    if (!eat(",")) break;
  }
  expect(";");
}

std::unique_ptr<StructDef> CParser::parseStructDef(bool isClass) {
  auto def = std::make_unique<StructDef>();
  def->isClass = isClass;
  def->line = cur().line;
  ++pos;  // struct / class
  def->name = cur().text;
  ++pos;
  // Registered before the body is read, so that members can use the type itself, as in "P *next;"
  // or a method taking a P.
  typeNames.insert(def->name);
  if (isK(":")) {
    ++pos;
    while (isK("public") || isK("private") || isK("protected") || isK("virtual")) ++pos;
    // Access words before the base are skipped and not recorded. The loop below refuses a comma,
    // since base holds a single name.
    if (isIdentLike(cur())) def->base = cur().text;
    while (!atEnd() && !isK("{") && !isK(";")) {
      if (isK(",")) fail("pewarisan dari beberapa class belum didukung");
      ++pos;
    }
  }
  // Without a body this is a forward declaration: the name is now known as a type, and def is
  // returned before hasBody is set.
  if (!eat("{")) {
    while (!atEnd() && !isK(";")) ++pos;
    eat(";");
    return def;
  }
  def->hasBody = true;
  while (!atEnd() && !isK("}")) {
    if (isK("public") || isK("private") || isK("protected")) {
      ++pos;
      eat(":");
      continue;
    }
    if (isK("virtual")) fail("fungsi virtual belum didukung");
    if (isK("static") || isK("inline")) {
      ++pos;
      continue;
    }
    if (isK("~")) fail("destructor belum didukung");
    // Methods are tested before fields because both begin with a type, and only the lookahead to
    // the parameter list tells them apart.
    if (isFunctionStart()) {
      if (!cpp && !isClass) fail("fungsi di dalam struct belum didukung");
      // Passing the class name is what lets parseFunction recognise a constructor. The ";" after
      // it is optional, since a method with a body needs none.
      def->methods.push_back(parseFunction(def->name));
      eat(";");
      continue;
    }
    parseFields(*def, true);
  }
  expect("}");
  // Variables declared after the closing brace: struct P {..} a, b;
  if (isIdentLike(cur())) {
    fail("deklarasi variabel setelah definisi struct belum didukung");
  }
  eat(";");
  return def;
}

// ---------------------------------------------------------------- statements

void CParser::parseDeclarators(Stmt& st, bool allowCtor) {
  while (true) {
    Declarator d;
    // Each pass reads one declarator. Its stars and "&" are stored in d and not in the shared
    // type, so "int *a, b;" makes only a pointer of a.
    d.line = cur().line;
    while (eat("*")) d.pointers++;
    if (eat("&")) d.reference = true;
    refuseFunctionPointer();
    if (!isIdentLike(cur())) {
      if (atEnd() || cur().text == ";" || cur().text == "=" || cur().text == "[") expect(";");
      std::string found = cur().text;
      throw CError{"Sintaks error: diharapkan " + inQuotes(";") + " tapi ditemukan " + inQuotes(found) +
                   " (baris " + std::to_string(cur().line) + ")."};
    }
    d.name = cur().text;
    ++pos;
    while (isK("[")) {
      ++pos;
      d.hasDims = true;
      // Empty brackets give a null entry, which keeps the place of a size to be taken from
      // elsewhere, as in "int a[] = {1, 2};".
      d.dims.push_back(isK("]") ? nullptr : parseAssign());
      expect("]");
    }
    if (eat("=")) {
      // parseAssign stops at a comma, which here separates declarators: "int a = 1, b = 2;" must
      // not become a comma expression.
      d.init = isK("{") ? parseArrayInit() : parseAssign();
    } else if (allowCtor && cpp && isK("(")) {
      ++pos;
      d.ctorCall = true;
      if (!eat(")")) {
        while (true) {
          d.ctorArgs.push_back(parseAssign());
          if (eat(")")) break;
          expect(",");
        }
      }
    } else if (cpp && isK("{")) {
      d.init = parseArrayInit();
    }
    // Worked out before d is moved into the list, since its init pointer is empty afterwards.
    const bool initialised = d.init || d.ctorCall;
    st.decls.push_back(std::move(d));
    if (eat(",")) continue;
    // After an initialiser gcc names the token that follows it ("expected
    // ',' or ';' before ..."); after a bare name, the line the name is on.
    if (initialised) expect(";");
    else expectStatementEnd();
    break;
  }
}

// Consumes the closing ";" too, so callers must not expect another one. In C++ mode constructor
// arguments are accepted whatever allowCtor says.
StmtP CParser::parseDecl(bool allowCtor) {
  auto st = std::make_unique<Stmt>();
  st->kind = StmtKind::Decl;
  st->line = cur().line;
  st->type = parseTypeName();
  parseDeclarators(*st, allowCtor || cpp);
  return st;
}

StmtP CParser::parseCompound() {
  DepthGuard g(*this);
  auto st = std::make_unique<Stmt>();
  st->kind = StmtKind::Compound;
  st->line = cur().line;
  expect("{");
  while (!atEnd() && !isK("}")) st->stmts.push_back(parseStmt());
  expect("}");
  return st;
}

StmtP CParser::parseStmt() {
  DepthGuard g(*this);
  auto st = std::make_unique<Stmt>();
  st->line = cur().line;
  const std::string t = cur().text;
  if (t == "{") return parseCompound();
  if (t == "if") {
    ++pos;
    st->kind = StmtKind::If;
    expect("(");
    st->expr = parseExpr();
    expect(")");
    st->body = parseStmt();
    // The inner parseStmt has already taken any "else" that follows it, so an "else" goes with the
    // nearest open "if".
    if (eat("else")) st->elseStmt = parseStmt();
    return st;
  }
  if (t == "while") {
    ++pos;
    st->kind = StmtKind::While;
    expect("(");
    st->expr = parseExpr();
    expect(")");
    st->body = parseStmt();
    return st;
  }
  if (t == "do") {
    ++pos;
    st->kind = StmtKind::DoWhile;
    st->body = parseStmt();
    expect("while");
    expect("(");
    st->expr = parseExpr();
    expect(")");
    expectStatementEnd();
    return st;
  }
  if (t == "for") return parseFor();
  if (t == "switch") return parseSwitch();
  if (t == "return") {
    ++pos;
    st->kind = StmtKind::Return;
    // A bare "return;" leaves expr null, which sets it apart from a return with a value.
    if (eat(";")) return st;
    st->expr = parseExpr();
    expectStatementEnd();
    return st;
  }
  if (t == "break" || t == "continue") {
    ++pos;
    st->kind = t == "break" ? StmtKind::Break : StmtKind::Continue;
    expectStatementEnd();
    return st;
  }
  if (t == "typedef" || t == "goto") fail(t + " belum didukung di dalam fungsi");
  // The declaration test comes after the keywords and before the expression fallback, because "P *
  // q;" would also parse as a product. A statement starting with "void" is sent to the expression
  // parser instead.
  if (isTypeStart() && t != "void") return parseDecl(true);
  st->kind = StmtKind::Expression;
  st->expr = parseExpr();
  expectStatementEnd();
  return st;
}

StmtP CParser::parseFor() {
  auto st = std::make_unique<Stmt>();
  st->kind = StmtKind::For;
  st->line = cur().line;
  expect("for");
  expect("(");
  // Each of the three parts may be missing and then stays null, so "for (;;)" yields a node with
  // no init, expr or step.
  if (!eat(";")) {
    if (isTypeStart()) {
      // parseDecl takes the first ";" itself, while the expression branch below has to ask for it.
      st->init = parseDecl(false);
    } else {
      auto es = std::make_unique<Stmt>();
      es->kind = StmtKind::Expression;
      es->line = cur().line;
      es->expr = parseExpr();
      expect(";");
      st->init = std::move(es);
    }
  }
  if (!isK(";")) st->expr = parseExpr();
  expect(";");
  if (!isK(")")) st->step = parseExpr();
  expect(")");
  st->body = parseStmt();
  return st;
}

StmtP CParser::parseSwitch() {
  auto st = std::make_unique<Stmt>();
  st->kind = StmtKind::Switch;
  st->line = cur().line;
  expect("switch");
  expect("(");
  st->expr = parseExpr();
  expect(")");
  expect("{");
  SwitchCase curCase;
  bool open = false;
  // Stores the case collected so far and starts a fresh one. A label with an empty body is kept:
  // "case 1: case 2: x();" gives two entries, the first without statements. Statements before any
  // label are kept as well, in an entry with neither a value nor isDefault.
  auto close = [&]() {
    if (open || !curCase.body.empty()) st->cases.push_back(std::move(curCase));
    curCase = SwitchCase();
    open = false;
  };
  while (!atEnd() && !isK("}")) {
    if (isK("case")) {
      close();
      ++pos;
      // A conditional expression uses up its own ":", so the next one belongs to the label.
      curCase.value = parseTernary();
      expect(":");
      open = true;
    } else if (isK("default")) {
      close();
      ++pos;
      expect(":");
      curCase.isDefault = true;
      open = true;
    } else {
      curCase.body.push_back(parseStmt());
    }
  }
  // The last case has no label after it to close it, so it is stored here.
  close();
  expect("}");
  return st;
}

// ---------------------------------------------------------------- expressions

namespace {
ExprP mk(ExprKind k, int line) {
  auto e = std::make_unique<Expr>();
  e->kind = k;
  e->line = line;
  return e;
}
}  // namespace

// The only level that accepts the comma operator, grouping to the left. Lists of arguments,
// declarators and initialisers call parseAssign instead, where a comma ends the element.
ExprP CParser::parseExpr() {
  ExprP e = parseAssign();
  while (isK(",")) {
    int line = cur().line;
    ++pos;
    ExprP c = mk(ExprKind::Comma, line);
    c->kids.push_back(std::move(e));
    c->kids.push_back(parseAssign());
    e = std::move(c);
  }
  return e;
}

ExprP CParser::parseAssign() {
  DepthGuard g(*this);
  ExprP left = parseTernary();
  static const char* const ops[] = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="};
  for (const char* op : ops) {
    if (isK(op)) {
      int line = cur().line;
      ++pos;
      ExprP a = mk(ExprKind::Assign, line);
      a->name = op;
      a->kids.push_back(std::move(left));
      // Calling itself for the right side groups assignments to the right: "a = b = 3" becomes a =
      // (b = 3).
      a->kids.push_back(parseAssign());
      return a;
    }
  }
  return left;
}

ExprP CParser::parseTernary() {
  ExprP c = parseBinary(0);
  if (isK("?")) {
    int line = cur().line;
    ++pos;
    ExprP t = mk(ExprKind::Ternary, line);
    t->kids.push_back(std::move(c));
    t->kids.push_back(parseAssign());
    expect(":");
    // The last branch may hold another conditional, so "a ? b : c ? d : e" reads as a ? b : (c ? d
    // : e).
    t->kids.push_back(parseAssign());
    return t;
  }
  return c;
}

ExprP CParser::parseBinary(int level) {
  // Ordered from the loosest to the tightest operators; the index is the level. In "1 + 2 * 3"
  // level 8 reads 1, finds "+", and gets its right side from level 9, which returns 2 * 3 as one
  // node.
  static const std::vector<std::vector<const char*>> levels = {
      {"||"}, {"&&"}, {"|"}, {"^"}, {"&"}, {"==", "!="}, {"<", ">", "<=", ">="},
      {"<<", ">>"}, {"+", "-"}, {"*", "/", "%"}};
  if (level >= static_cast<int>(levels.size())) return parseUnary();
  DepthGuard g(*this);
  ExprP left = parseBinary(level + 1);
  int terms = 1;
  while (!atEnd()) {
    const char* found = nullptr;
    for (const char* op : levels[level])
      if (cur().text == op) found = op;
    if (!found) break;
    // A long chain like "1 + 1 + 1 ..." is read by this loop and not by recursion, so DepthGuard
    // does not notice it, yet the tree grows one level deeper to the left with each operator.
    // Hence a separate limit on the terms.
    if (++terms > kRunnerMaxExpressionTerms) fail(runnerExpressionTooLongMessage().toStdString());
    int line = cur().line;
    ++pos;
    ExprP b = mk(ExprKind::Bin, line);
    b->name = found;
    // The result so far becomes the left child, which groups equal levels to the left: "a - b - c"
    // is (a - b) - c.
    b->kids.push_back(std::move(left));
    b->kids.push_back(parseBinary(level + 1));
    left = std::move(b);
  }
  return left;
}

bool CParser::isCastStart() const {
  if (!isK("(")) return false;
  const CTok& nx = peek();
  static const char* const words[] = {"int",   "float", "double", "char", "long",  "unsigned",
                                      "short", "signed", "bool",  "const", "struct", "void"};
  for (const char* w : words)
    if (nx.text == w) return true;
  // A user-defined type counts only with ")" or "*" after it, so "(P)x" and "(P *)x" are casts,
  // while "(P(1, 2))" stays a parenthesised expression.
  if (typeNames.count(nx.text) && (peek(2).text == ")" || peek(2).text == "*")) return true;
  return false;
}

ExprP CParser::parseUnary() {
  DepthGuard g(*this);
  static const char* const ops[] = {"!", "-", "+", "~", "&", "*", "++", "--"};
  for (const char* op : ops) {
    if (isK(op)) {
      int line = cur().line;
      ++pos;
      ExprP u = mk(ExprKind::Unary, line);
      u->name = op;
      // Prefix operators nest through this call, and the innermost operand comes from
      // parsePostfix. Postfix forms therefore bind tighter: "*p++" is *(p++).
      u->kids.push_back(parseUnary());
      return u;
    }
  }
  if (isK("sizeof")) {
    int line = cur().line;
    ++pos;
    ExprP s = mk(ExprKind::SizeOf, line);
    // "sizeof(int)" stores a type in castType, while "sizeof x" and "sizeof(x)" store an operand
    // as a child; exactly one of the two is filled in.
    if (isCastStart()) {
      ++pos;
      s->castType = parseTypeName();
      while (eat("*")) s->castType.pointers++;
      expect(")");
    } else {
      s->kids.push_back(parseUnary());
    }
    return s;
  }
  if (isCastStart()) {
    int line = cur().line;
    ++pos;
    ExprP c = mk(ExprKind::Cast, line);
    c->castType = parseTypeName();
    while (eat("*")) c->castType.pointers++;
    expect(")");
    // The operand is a unary expression and nothing wider, so "(double)a / b" converts a before
    // dividing.
    c->kids.push_back(parseUnary());
    return c;
  }
  return parsePostfix();
}

ExprP CParser::parsePostfix() {
  // Each pass wraps the tree built so far in a new node, so "a.b[2]" becomes an Index whose first
  // child is the Member.
  ExprP e = parsePrimary();
  while (!atEnd()) {
    int line = cur().line;
    if (isK("(")) {
      ExprP call;
      if (e->kind == ExprKind::Ident) {
        call = mk(ExprKind::Call, e->line);
        call->name = e->name;
      } else if (e->kind == ExprKind::Member) {
        call = mk(ExprKind::MethodCall, e->line);
        call->name = e->name;
        // The object is the first child and the arguments follow it: "s.add(1, 2)" has the name
        // "add" and the children s, 1, 2. A plain Call holds arguments only.
        call->kids.push_back(std::move(e->kids[0]));
      } else {
        throw CError{"Bukan fungsi yang bisa dipanggil (baris " + std::to_string(line) + ")."};
      }
      ++pos;
      if (!eat(")")) {
        while (true) {
          call->kids.push_back(parseAssign());
          if (eat(")")) break;
          expect(",");
        }
      }
      e = std::move(call);
    } else if (isK("[")) {
      ++pos;
      ExprP ix = mk(ExprKind::Index, line);
      ix->kids.push_back(std::move(e));
      ix->kids.push_back(parseExpr());
      expect("]");
      e = std::move(ix);
    } else if (isK(".") || isK("->")) {
      ++pos;
      // "." and "->" give the same kind of node, with no record of which one was written.
      ExprP m = mk(ExprKind::Member, line);
      m->name = cur().text;
      ++pos;
      m->kids.push_back(std::move(e));
      e = std::move(m);
    } else if (isK("++") || isK("--")) {
      ExprP u = mk(ExprKind::Unary, line);
      u->name = cur().text;
      // Prefix and postfix "++" share one kind and name; this flag alone tells them apart.
      u->postfix = true;
      ++pos;
      u->kids.push_back(std::move(e));
      e = std::move(u);
    } else {
      break;
    }
  }
  return e;
}

ExprP CParser::makeNumber(const CTok& t) {
  ExprP e = mk(ExprKind::Num, t.line);
  std::string s = t.text;
  // Needed before the suffix is removed, because "F" is a digit in hexadecimal: 0xFF must stay
  // whole, while 2.5f loses its f.
  bool hex = s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
  std::string suffix;
  while (!s.empty() && std::strchr(hex ? "uUlL" : "uUlLfF", s.back())) {
    // Characters are taken from the end and put in front, so "10UL" gives the suffix "UL" in its
    // written order.
    suffix.insert(suffix.begin(), s.back());
    s.pop_back();
  }
  e->name = suffix;
  bool real = !hex && (s.find('.') != std::string::npos || s.find('e') != std::string::npos ||
                       s.find('E') != std::string::npos);
  if (real) {
    e->isReal = true;
    char* end = nullptr;
    e->dval = std::strtod(s.c_str(), &end);
    // The whole text must have been used: for "1.2.3" strtod stops at the second dot, and the
    // literal is refused.
    if (end == nullptr || *end != '\0') fail("angka tidak valid " + inQuotes(t.text));
    return e;
  }
  const char* digits = s.c_str();
  int base = 10;
  if (hex) {
    base = 16;
    digits += 2;
  } else if (s.size() > 1 && s[0] == '0') {
    // A leading zero means octal, so 010 is 8 and 09 is refused because 9 is not an octal digit. A
    // lone "0" stays decimal, with the same value.
    base = 8;
  }
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(digits, &end, base);
  if (end == digits || *end != '\0') fail("angka tidak valid " + inQuotes(t.text));
  // For 3000000000, which is above 2147483647, the check below adds "l" to the name; 3000000000L
  // keeps its own suffix unchanged.
  e->ival = static_cast<int64_t>(v);
  // remember whether it fits an int, for the literal's type
  if (v > 0x7fffffffULL && suffix.find_first_of("lL") == std::string::npos) e->name += "l";
  return e;
}

ExprP CParser::parsePrimary() {
  if (atEnd()) throw CError{"Sintaks error: ekspresi tidak lengkap."};
  const CTok t = cur();
  char c = t.text[0];
  if (std::isdigit(static_cast<unsigned char>(c))) {
    ++pos;
    return makeNumber(t);
  }
  if (c == '\'' && t.text.size() >= 2) {
    ++pos;
    ExprP e = mk(ExprKind::Char, t.line);
    std::string content = t.text.substr(1, t.text.size() - 2);
    e->name = content;
    // Takes the first byte as a signed char, so 'A' is 65 and a byte of 200 becomes -56; an empty
    // literal counts as 0.
    e->ival = content.empty() ? 0 : static_cast<signed char>(content[0]);
    return e;
  }
  if (c == '"') {
    ExprP e = mk(ExprKind::Str, t.line);
    // adjacent literals join into one
    while (!atEnd() && cur().text[0] == '"') {
      // Strips the quotes from each piece before joining: "ab" "cd" gives abcd. A piece of just
      // one quote adds nothing.
      e->name += cur().text.substr(1, cur().text.size() >= 2 ? cur().text.size() - 2 : 0);
      ++pos;
    }
    return e;
  }
  if (t.text == "true" || t.text == "false") {
    ++pos;
    ExprP e = mk(ExprKind::Num, t.line);
    e->ival = t.text == "true" ? 1 : 0;
    // The name holds the suffix for other numbers; "b" in its place distinguishes true from a
    // plain 1.
    e->name = "b";
    return e;
  }
  if (t.text == "(") {
    ++pos;
    // Parentheses leave no node of their own, as the shape of the tree already shows the grouping.
    // "(f)(x)" therefore still reaches parsePostfix as a name and can be called.
    ExprP e = parseExpr();
    expect(")");
    return e;
  }
  if (cpp && t.text == "this") {
    ++pos;
    return mk(ExprKind::This, t.line);
  }
  if (isIdentLike(t)) {
    ++pos;
    ExprP e = mk(ExprKind::Ident, t.line);
    e->name = t.text;
    return e;
  }
  throw CError{"Sintaks error: token tak terduga " + inQuotes(t.text) + " (baris " +
               std::to_string(t.line) + ")."};
}

ExprP CParser::parseArrayInit() {
  DepthGuard g(*this);
  ExprP e = mk(ExprKind::ArrayInit, cur().line);
  expect("{");
  while (!atEnd() && !isK("}")) {
    // Nested braces become nested nodes: {{1, 2}, {3}} has two ArrayInit children with two and one
    // values. "{}" gives a node without children, and a trailing comma is accepted.
    e->kids.push_back(isK("{") ? parseArrayInit() : parseAssign());
    if (!eat(",")) break;
  }
  expect("}");
  return e;
}

}  // namespace cinterp
