#pragma once
// Pascal front end, second phase: tokens to a syntax tree (pascal_ast.h).
//
// One pass, one token of lookahead. Semicolons between statements are
// optional, "=" may stand for ":=", and comparisons bind tighter than "and"
// and "or", so a > 0 and b > 0 needs no parentheses. Every message begins
// "Baris N: " (only "Program kosong." stands alone). A routine declared inside
// another is refused, and nesting deeper than kMaxNesting levels ends the
// parse with a message instead of exhausting the stack.

#include <QSet>

#include "services/runners/pascal/pascal_ast.h"
#include "services/runners/pascal/pascal_tokens.h"

namespace pascal {

inline constexpr int kMaxNesting = 1000;

class PascalParser {
 public:
  explicit PascalParser(std::vector<PTok> tokens);
  // Throws PError on the first error.
  PProgram parse();

 private:
  const PTok& cur() const { return toks_[pos_]; }
  const PTok& peek(int ahead = 1) const;
  bool isOp(const char* text) const;
  bool isId(const char* word) const;
  PTok next();
  void expectOp(const char* text);
  void expectId(const char* word);
  QString expectIdReturn();
  void skipSemicolon();
  [[noreturn]] void fail(int line, const QString& text) const;
  [[noreturn]] void failHere(const QString& text) const;
  [[noreturn]] void failNested(const QString& outer, int line) const;

  void parseConstSection(std::vector<PConst>& into);
  void parseVarSection(std::vector<PParam>& into);
  QString parseTypeName();
  void parseFuncDecl(PProgram& prog);
  void parseParamGroup(std::vector<PParam>& into);

  PStmts parseCompound();
  PStmtP parseStatement();
  PStmtP parseIf();
  PStmtP parseWhile();
  PStmtP parseRepeat();
  PStmtP parseFor();
  PStmtP parseCase();
  PCaseLabel parseCaseLabel();
  PStmtP parseReadln(PStmt::Kind kind);
  PStmtP parseWrite(bool newline);
  PWriteArg parseWriteArg();

  PExprP parseOr();
  PExprP parseAnd();
  PExprP parseComparison();
  PExprP parseAdditive();
  PExprP parseMultiplicative();
  PExprP parseUnary();
  PExprP parsePrimary();
  PExprP binary(QString op, PExprP left, PExprP right, int line);

  // A statement that may stand before end/else/until without a semicolon.
  bool endsStatement() const;

  std::vector<PTok> toks_;
  size_t pos_ = 0;
  int depth_ = 0;
  QSet<QString> routines_;  // routines declared so far
  std::vector<std::pair<QString, int>> openHeaders_;  // header-only routine, line of what followed it
  friend struct DepthGuard;
};

}  // namespace pascal
