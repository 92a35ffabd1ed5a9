#pragma once
// Pascal syntax tree: what the parser builds and the resolver reads. Plain
// records owned by their parents; nothing else holds them.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace pascal {

// ------------------------------------------------------------ expressions

struct PExpr {
  enum class Kind { lit, var, call, unary, binary };
  explicit PExpr(Kind k, int l) : kind(k), line(l) {}
  virtual ~PExpr() = default;
  Kind kind;
  int line;
  int depth = 1;  // height of the subtree; bounded by the parser
};
using PExprP = std::unique_ptr<PExpr>;

struct PLit : PExpr {
  enum class Type { integer, real, text, boolean };
  PLit(int l) : PExpr(Kind::lit, l) {}
  Type type = Type::integer;
  std::int64_t i = 0;
  double d = 0;
  bool b = false;
  QString s;
};

struct PVar : PExpr {
  PVar(QString n, int l) : PExpr(Kind::var, l), name(std::move(n)) {}
  QString name;
};

struct PFuncCall : PExpr {
  PFuncCall(QString n, int l) : PExpr(Kind::call, l), name(std::move(n)) {}
  QString name;
  std::vector<PExprP> args;
};

struct PUnary : PExpr {
  PUnary(QString o, PExprP x, int l) : PExpr(Kind::unary, l), op(std::move(o)), operand(std::move(x)) {}
  QString op;  // "-" or "not"
  PExprP operand;
};

struct PBinary : PExpr {
  PBinary(QString o, PExprP a, PExprP b, int l)
      : PExpr(Kind::binary, l), op(std::move(o)), left(std::move(a)), right(std::move(b)) {}
  QString op;  // or and = <> < > <= >= + - * / div mod
  PExprP left, right;
};

// ------------------------------------------------------------ statements

struct PStmt {
  enum class Kind { assign, call, exit, if_, while_, repeat, for_, case_, compound, readln, read, write };
  explicit PStmt(Kind k, int l) : kind(k), line(l) {}
  virtual ~PStmt() = default;
  Kind kind;
  int line;
};
using PStmtP = std::unique_ptr<PStmt>;
using PStmts = std::vector<PStmtP>;

struct PAssign : PStmt {
  PAssign(int l) : PStmt(Kind::assign, l) {}
  QString name;
  PExprP value;
};

struct PCall : PStmt {
  PCall(int l) : PStmt(Kind::call, l) {}
  QString name;
  std::vector<PExprP> args;
};

struct PExit : PStmt {
  PExit(int l) : PStmt(Kind::exit, l) {}
  PExprP value;  // null for a bare exit
};

struct PIf : PStmt {
  PIf(int l) : PStmt(Kind::if_, l) {}
  PExprP cond;
  PStmtP thenStmt, elseStmt;
};

struct PWhile : PStmt {
  PWhile(int l) : PStmt(Kind::while_, l) {}
  PExprP cond;
  PStmtP body;
};

struct PRepeat : PStmt {
  PRepeat(int l) : PStmt(Kind::repeat, l) {}
  PStmts body;
  PExprP cond;
};

struct PFor : PStmt {
  PFor(int l) : PStmt(Kind::for_, l) {}
  QString varName;
  bool downto = false;
  PExprP start, end;
  PStmtP body;
};

struct PCaseLabel {
  PExprP value;      // a single label
  PExprP low, high;  // a range label
};

struct PCaseBranch {
  std::vector<PCaseLabel> labels;
  PStmtP body;
};

struct PCase : PStmt {
  PCase(int l) : PStmt(Kind::case_, l) {}
  PExprP selector;
  std::vector<PCaseBranch> branches;
  PStmts elseBody;
};

struct PCompound : PStmt {
  PCompound(int l) : PStmt(Kind::compound, l) {}
  PStmts stmts;
};

// readln(names) and read(names).
struct PReadln : PStmt {
  PReadln(Kind k, int l) : PStmt(k, l) {}
  std::vector<QString> names;
  std::vector<int> lines;  // line of each name
};

struct PWriteArg {
  PExprP expr, width, decimals;
};

struct PWrite : PStmt {
  PWrite(int l) : PStmt(Kind::write, l) {}
  bool newline = false;
  std::vector<PWriteArg> args;
};

// ------------------------------------------------------------ declarations

// A variable, parameter or local: name and type name ("integer", "real",
// "string", "char", "boolean").
struct PParam {
  QString name;
  QString type;
  bool byRef = false;  // a var parameter
  int line = 0;
};

struct PConst {
  QString name;
  PExprP value;
  int line = 0;
};

struct PFuncDecl {
  QString name;
  int line = 0;
  std::vector<PParam> params;
  QString returnType;  // empty for a procedure
  std::vector<PParam> locals;
  std::vector<PConst> consts;  // the routine's own const sections
  PStmts body;
  bool hasBody = false;  // false for forward and header-only declarations
};

struct PProgram {
  std::vector<std::unique_ptr<PFuncDecl>> funcs;  // source order, forward ones included
  std::vector<PConst> consts;                     // the program's const sections
  std::vector<PParam> globals;
  PStmts main;
};

}  // namespace pascal
