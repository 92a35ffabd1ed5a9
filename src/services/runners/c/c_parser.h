#pragma once
// Parser of the C/C++ interpreter (c_parser.cpp): tokens in, the syntax tree
// of one translation unit out. Type names (struct, class, typedef) are
// tracked while parsing, so "Point p;" reads as a declaration.

#include "services/runners/c/c_ast.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace cinterp {

class CParser {
 public:
  CParser(std::vector<CTok> tokens, bool cpp);
  Program parseProgram();  // throws CError

 private:
  // token helpers
  const CTok& cur() const;
  const CTok& peek(int ahead = 1) const;
  bool isK(const char* text) const;
  bool eat(const char* text);
  void expect(const char* text);
  // The ";" that ends a statement: when it is missing, the message names the
  // line where the statement ended (the last token read), as gcc does, not
  // the line of whatever follows.
  void expectStatementEnd();
  // A statement where only declarations may stand (outside every function).
  bool isStatementOutsideFunction() const;
  bool atEnd() const { return pos >= tokens.size(); }
  [[noreturn]] void fail(const std::string& what) const;
  // A declarator "(*name)(...)": a pointer to a function, which the subset refuses.
  void refuseFunctionPointer() const;
  bool isIdentLike(const CTok& t) const;

  // declarations
  bool isTypeWord(const std::string& w) const;
  bool isTypeStart() const;
  bool isFunctionStart() const;
  TypeSpec parseTypeName();
  void parseDeclarators(Stmt& decl, bool allowCtor);
  std::unique_ptr<FuncDecl> parseFunction(const std::string& className);
  std::unique_ptr<StructDef> parseStructDef(bool isClass);
  // One field declaration of a struct body through its ";": a type and its
  // declarators (pointer marks, array sizes); with skipInitialisers an
  // "= value" after a declarator is read over.
  void parseFields(StructDef& def, bool skipInitialisers);
  void parseTypedef(Program& prog);
  void skipEnum(Program& prog);
  void readEnumBody(Program& prog);
  Param parseParam(std::vector<CTok> seg, int index);

  // statements
  StmtP parseStmt();
  StmtP parseCompound();
  StmtP parseDecl(bool allowCtor = true);
  StmtP parseFor();
  StmtP parseSwitch();

  // expressions
  ExprP parseExpr();  // with the comma operator
  ExprP parseAssign();
  ExprP parseTernary();
  ExprP parseBinary(int level);
  ExprP parseUnary();
  ExprP parsePostfix();
  ExprP parsePrimary();
  ExprP parseArrayInit();
  ExprP makeNumber(const CTok& t);
  bool isCastStart() const;

  std::vector<CTok> tokens;
  bool cpp;
  size_t pos = 0;
  int depth = 0;
  std::set<std::string> typeNames;                     // structs, classes, typedefs
  std::map<std::string, std::string> typedefs;         // alias -> type words
  std::map<std::string, int> typedefPointers;          // alias -> its '*' marks (typedef int *P)
  CTok endTok;
  friend struct DepthGuard;
};

}  // namespace cinterp
