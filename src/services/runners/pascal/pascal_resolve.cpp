/*
 * Turns the parsed program into a tree of executable nodes: names become slot numbers, and
 * operators become nodes picked by the static types of their operands. Resolver::run keeps a fixed
 * order (global constants, global variables, the routine table, routine bodies, main statements)
 * because later steps look up what earlier ones stored. Statements go through stmt and expressions
 * through expr, which recurse over the syntax tree and share the current routine scope. A name or
 * call that cannot be bound yields an error node in its place rather than stopping the walk.
 */
#include "services/runners/pascal/pascal_resolve.h"

#include "services/runners/pascal/pascal_builtins.h"
#include "services/runners/pascal/pascal_io.h"
#include "services/runners/pascal/pascal_tokens.h"

namespace pascal {

namespace {

// What a name stands for. loc and slot matter for var and result; a constant has no slot and
// carries its value, which goes into a ConstNode wherever the name is used.
struct Sym {
  enum class Kind { var, constant, result } kind = Kind::var;
  Loc loc = Loc::global;
  int slot = 0;
  DT type = DT::integer;
  Value value;  // constants
};

using SymTable = QHash<QString, Sym>;

QString undeclaredRead(const QString& name) {
  return QStringLiteral("Variabel '") + name + QStringLiteral("' belum dideklarasikan.");
}

QString undeclaredWrite(const QString& name) {
  return QStringLiteral("Variabel '") + name +
         QStringLiteral("' belum dideklarasikan. Tambahkan deklarasi di bagian var, misalnya: var ") + name +
         QStringLiteral(": integer;");
}

// Boolean counts as numeric, and as an integer in intLike, so true + 1 gets an integer node.
bool numeric(T t) { return t == T::integer || t == T::real || t == T::boolean; }
bool intLike(T t) { return t == T::integer || t == T::boolean; }

// Text that matches none of the tests becomes ge, so callers must pass only operators the parser
// produces.
Op opOf(const QString& op) {
  if (op == QLatin1String("+")) return Op::add;
  if (op == QLatin1String("-")) return Op::sub;
  if (op == QLatin1String("*")) return Op::mul;
  if (op == QLatin1String("/")) return Op::rdiv;
  if (op == QLatin1String("div")) return Op::idiv;
  if (op == QLatin1String("mod")) return Op::mod;
  if (op == QLatin1String("and")) return Op::band;
  if (op == QLatin1String("or")) return Op::bor;
  if (op == QLatin1String("=")) return Op::eq;
  if (op == QLatin1String("<>")) return Op::ne;
  if (op == QLatin1String("<")) return Op::lt;
  if (op == QLatin1String(">")) return Op::gt;
  if (op == QLatin1String("<=")) return Op::le;
  return Op::ge;
}

// A routine's frame while its body is resolved.
struct RoutineScope {
  // Stays null in the temporary scope used for a routine's constants, so code reached from expr
  // must not read it.
  FuncInfo* info = nullptr;
  SymTable names;
};

class Resolver {
 public:
  explicit Resolver(ResolvedProgram& out) : out_(out) {}

  // prog must outlive the call: decls_ and the table of last declarations hold plain pointers into
  // it.
  void run(const PProgram& prog) {
    // Constants go in before variables and routines exist, so a constant's expression can bind
    // only to the constants above it. A repeated name keeps the later value.
    for (const PConst& c : prog.consts) addConst(globals_, c);
    for (const PParam& g : prog.globals) {
      // Precondition: the type names in the tree are ones parseTypeName recognises, since its
      // result is dereferenced directly.
      const DT t = *parseTypeName(g.type);
      Sym s;
      s.kind = Sym::Kind::var;
      s.loc = Loc::global;
      s.type = t;
      if (const auto it = globals_.constFind(g.name); it != globals_.cend() && it->kind == Sym::Kind::var) {
        // A second declaration of the same name: the later type holds.
        s.slot = it->slot;
        out_.globalTypes[size_t(s.slot)] = t;
      } else {
        // Also reached when the name belongs to a constant: the variable gets a new slot and the
        // insert below replaces the constant.
        s.slot = int(out_.globalTypes.size());
        out_.globalTypes.push_back(t);
      }
      globals_.insert(g.name, s);
    }
    // The routine table first, so calls bind to routines declared later and
    // a full declaration replaces its forward or header-only one.
    QHash<QString, const PFuncDecl*> last;
    for (const auto& f : prog.funcs) last.insert(f->name, f.get());
    for (const auto& f : prog.funcs) {
      // With a forward f at index 0 and its body at index 2, last holds the one at index 2, so
      // index 0 is skipped and f gets a single FuncInfo.
      if (last.value(f->name) != f.get()) continue;
      auto info = std::make_unique<FuncInfo>();
      info->name = f->name;
      info->isFunction = !f->returnType.isEmpty();
      if (info->isFunction) info->returnType = *parseTypeName(f->returnType);
      for (const PParam& p : f->params) {
        info->paramTypes.push_back(*parseTypeName(p.type));
        info->byRef.push_back(p.byRef);
      }
      // The raw pointer stays good after the move below, because neither moving a unique_ptr nor
      // growing out_.funcs moves the FuncInfo itself.
      routines_.insert(f->name, info.get());
      decls_.insert(info.get(), f.get());
      out_.funcs.push_back(std::move(info));
    }
    // Call nodes read returnType and paramTypes while bodies are resolved, so the table must be
    // complete first. They keep the FuncInfo pointer, so a callee's body may still be empty when a
    // call to it is built.
    for (const auto& info : out_.funcs) resolveRoutine(*info, *decls_.value(info.get()));
    scope_ = nullptr;
    for (const auto& s : prog.main) out_.main.stmts.push_back(stmt(*s));
  }

 private:
  // ---------------------------------------------------------- declarations

  void addConst(SymTable& into, const PConst& c) {
    XEP e = expr(*c.value);
    Ctx scratch;  // constants see no variables, so no frame is needed
    Sym s;
    s.kind = Sym::Kind::constant;
    // Evaluated once, here: after const n = 2 * 5 the table holds 10, and a use of n becomes a
    // ConstNode of 10.
    s.value = e->eval(scratch);
    into.insert(c.name, s);
  }

  // Lays out the frame, fills the name table, then resolves the body against it. A later insert
  // replaces an earlier one, so for a shared name the constants win over locals, locals over
  // parameters, and parameters over the result.
  void resolveRoutine(FuncInfo& f, const PFuncDecl& d) {
    RoutineScope rs;
    rs.info = &f;
    scope_ = &rs;
    const int np = int(d.params.size());
    const int nl = int(d.locals.size());
    // Two parameters and three locals give slots 0-1 and 2-4, the result in 5, its set flag in 6,
    // and nslots 7.
    f.resultSlot = np + nl;
    f.resultSetSlot = np + nl + 1;
    f.nslots = np + nl + 2;
    if (f.isFunction) {
      Sym r;
      r.kind = Sym::Kind::result;
      r.loc = Loc::local;
      r.slot = f.resultSlot;
      r.type = f.returnType;
      rs.names.insert(f.name, r);
      rs.names.insert(QStringLiteral("result"), r);  // as in Free Pascal's objfpc mode
    }
    for (int i = 0; i < np; ++i) {
      Sym s;
      s.loc = d.params[size_t(i)].byRef ? Loc::ref : Loc::local;
      s.slot = i;
      s.type = f.paramTypes[size_t(i)];
      rs.names.insert(d.params[size_t(i)].name, s);
    }
    for (int i = 0; i < nl; ++i) {
      Sym s;
      s.loc = Loc::local;
      s.slot = np + i;
      s.type = *parseTypeName(d.locals[size_t(i)].type);
      rs.names.insert(d.locals[size_t(i)].name, s);
      // init begins at the first local, not at slot 0: entry i belongs to slot np + i, and
      // parameters have no entry.
      f.init.push_back(defaultValue(s.type));
    }
    // A procedure gets an empty Value here so that the flag entry after it still lines up with
    // resultSetSlot.
    f.init.push_back(f.isFunction ? defaultValue(f.returnType) : Value());
    f.init.push_back(Value::ofBool(false));
    for (const Value& v : f.init)
      if (v.k == VK::text) f.plainInit = false;
    // Must be worked out before the body is resolved: resultStore may clear plainSlots for a
    // procedure that is given a value, and setting it afterwards would undo that.
    f.plainSlots = f.plainInit && (!f.isFunction || staticTypeOf(f.returnType) != T::text);
    for (size_t i = 0; i < f.paramTypes.size(); ++i)
      if (staticTypeOf(f.paramTypes[i]) == T::text && !f.byRef[i]) f.plainSlots = false;
    for (const PConst& c : d.consts) {
      // A routine's constants see the program's and its own earlier ones.
      RoutineScope* saved = scope_;
      // Parameters, locals and the result are erased from a copy of the names, so the expression
      // cannot bind to a slot while there is no frame to read. constOnly_ shuts out global
      // variables and routines in the same way.
      RoutineScope constScope;
      constScope.names = rs.names;
      for (auto it = constScope.names.begin(); it != constScope.names.end();)
        it = it->kind == Sym::Kind::constant ? std::next(it) : constScope.names.erase(it);
      scope_ = &constScope;
      constOnly_ = true;
      XEP e = expr(*c.value);
      constOnly_ = false;
      scope_ = saved;
      Ctx scratch;
      Sym s;
      s.kind = Sym::Kind::constant;
      s.value = e->eval(scratch);
      rs.names.insert(c.name, s);
    }
    for (const auto& s : d.body) f.body.push_back(stmt(*s));
    // Borrowed from f.body, which keeps ownership, so the body must not be changed after this.
    if (f.body.size() == 1) f.onlyStmt = f.body.front().get();
    f.resolved = true;
    scope_ = nullptr;
  }

  // A routine's own names hide the globals. The scope needs no constOnly_ test because the
  // constant scope is already filtered. The result points into a hash and holds only until that
  // table is next changed.
  const Sym* lookup(const QString& name) const {
    if (scope_) {
      const auto it = scope_->names.constFind(name);
      if (it != scope_->names.cend()) return &*it;
    }
    const auto it = globals_.constFind(name);
    if (it != globals_.cend() && (!constOnly_ || it->kind == Sym::Kind::constant)) return &*it;
    return nullptr;
  }

  // Null for an unknown name, and for every name while constOnly_ is set, which sends call() on to
  // the builtins.
  FuncInfo* routine(const QString& name) const { return constOnly_ ? nullptr : routines_.value(name); }

  static XEP varNode(const Sym& s) {
    const T t = staticTypeOf(s.type);
    switch (s.loc) {
      case Loc::local: return std::make_unique<VarNode<Loc::local>>(s.slot, t);
      case Loc::global: return std::make_unique<VarNode<Loc::global>>(s.slot, t);
      case Loc::ref: return std::make_unique<VarNode<Loc::ref>>(s.slot, t);
    }
    return nullptr;
  }

  // ---------------------------------------------------------- expressions

  XEP expr(const PExpr& e) {
    switch (e.kind) {
      case PExpr::Kind::lit: {
        const auto& l = static_cast<const PLit&>(e);
        switch (l.type) {
          case PLit::Type::integer: return std::make_unique<ConstNode>(Value::ofInt(l.i));
          case PLit::Type::real: return std::make_unique<ConstNode>(Value::ofReal(l.d));
          case PLit::Type::boolean: return std::make_unique<ConstNode>(Value::ofBool(l.b));
          case PLit::Type::text: return std::make_unique<ConstNode>(Value::ofText(l.s));
        }
        break;
      }
      case PExpr::Kind::var: return variable(static_cast<const PVar&>(e));
      case PExpr::Kind::call: return call(static_cast<const PFuncCall&>(e));
      case PExpr::Kind::unary: return unary(static_cast<const PUnary&>(e));
      case PExpr::Kind::binary: return binary(static_cast<const PBinary&>(e));
    }
    return std::make_unique<ErrorExpr>(QString());
  }

  // The symbol table is asked before the routines, so inside a function its bare name reads the
  // result so far instead of calling it again.
  XEP variable(const PVar& v) {
    if (const Sym* s = lookup(v.name)) {
      if (s->kind == Sym::Kind::constant) return std::make_unique<ConstNode>(s->value);
      return varNode(*s);
    }
    // A routine named without parentheses is called when it takes nothing.
    if (FuncInfo* f = routine(v.name); f && f->paramTypes.empty())
      return std::make_unique<CallUser>(f, std::vector<XEP>{}, f->isFunction ? staticTypeOf(f->returnType) : T::dyn);
    return std::make_unique<ErrorExpr>(undeclaredRead(v.name));
  }

  // Arguments of a user routine call; an error message when they cannot bind.
  std::optional<QString> bindArgs(FuncInfo* f, const std::vector<PExprP>& args, std::vector<XEP>& out) {
    if (args.size() != f->paramTypes.size())
      return QStringLiteral("Fungsi/prosedur '") + f->name + QStringLiteral("' menerima ") +
             QString::number(f->paramTypes.size()) + QStringLiteral(" argumen, diberikan ") +
             QString::number(args.size()) + u'.';
    for (size_t i = 0; i < args.size(); ++i) {
      if (!f->byRef[i]) {
        // A value argument may be any expression, and its type is not compared with the
        // parameter's here.
        out.push_back(expr(*args[i]));
        continue;
      }
      const QString what = QStringLiteral("Argumen ke-") + QString::number(i + 1) + QStringLiteral(" untuk '") +
                           f->name + QStringLiteral("' (parameter var) harus ");
      // Only a plain name can bind to a var parameter: x + 1 or a literal leaves s null and ends
      // in the message below.
      const Sym* s = args[i]->kind == PExpr::Kind::var ? lookup(static_cast<const PVar&>(*args[i]).name) : nullptr;
      if (!s || s->kind == Sym::Kind::constant) return what + QStringLiteral("berupa variabel.");
      // The types must match exactly, as the callee works on the caller's own variable: an integer
      // variable is refused for a real var parameter, though this function accepts it for a value
      // parameter.
      if (s->type != f->paramTypes[i])
        return what + QStringLiteral("variabel bertipe ") + typeNameOf(f->paramTypes[i]) + u'.';
      out.push_back(varNode(*s));
    }
    return std::nullopt;
  }

  // A routine of the program wins over a builtin of the same name. The symbol table is not
  // consulted, so a function's own name in call form recurses, unlike the bare name in variable().
  XEP call(const PFuncCall& c) {
    if (FuncInfo* f = routine(c.name)) {
      std::vector<XEP> args;
      if (auto error = bindArgs(f, c.args, args)) return std::make_unique<ErrorExpr>(*error);
      return std::make_unique<CallUser>(f, std::move(args), f->isFunction ? staticTypeOf(f->returnType) : T::dyn);
    }
    std::vector<XEP> args;
    for (const auto& a : c.args) args.push_back(expr(*a));
    return makeBuiltinCall(c.name, std::move(args));
  }

  // Minus on a boolean takes the integer node. An operand whose type is unknown until run time, or
  // does not fit the operator, goes to DynUnary, whose flag is true for not.
  XEP unary(const PUnary& u) {
    XEP a = expr(*u.operand);
    if (u.op == QLatin1String("not")) {
      if (a->type == T::boolean) return std::make_unique<NotBool>(std::move(a));
      if (a->type == T::integer) return std::make_unique<NotInt>(std::move(a));
      return std::make_unique<DynUnary>(true, std::move(a));
    }
    if (intLike(a->type)) return std::make_unique<NegInt>(std::move(a));
    if (a->type == T::real) return std::make_unique<NegReal>(std::move(a));
    return std::make_unique<DynUnary>(false, std::move(a));
  }

  // The static types of both sides choose the node: 2 + 3 goes to makeIntBin, 2 + 3.5 to RealBin,
  // and an operand of type dyn to a node that works on run-time values. The type given to a DynBin
  // matters in turn to the expression around it.
  XEP binary(const PBinary& b) {
    XEP x = expr(*b.left);
    XEP y = expr(*b.right);
    const Op op = opOf(b.op);
    const T tx = x->type, ty = y->type;
    const bool known = tx != T::dyn && ty != T::dyn && tx != T::none && ty != T::none;
    switch (op) {
      case Op::band:
      case Op::bor:
        // Both sides must have the same type to get a specialised node; a mix such as a boolean
        // and an integer is left to DynBin.
        if (tx == T::boolean && ty == T::boolean) return std::make_unique<AndOr>(op == Op::band, std::move(x), std::move(y));
        if (tx == T::integer && ty == T::integer) return makeIntBin(op, std::move(x), std::move(y));
        return std::make_unique<DynBin>(op, std::move(x), std::move(y), T::boolean);
      case Op::eq:
      case Op::ne:
      case Op::lt:
      case Op::gt:
      case Op::le:
      case Op::ge:
        if (tx == T::integer && ty == T::integer) return makeCmpInt(op, std::move(x), std::move(y));
        // An integer beside a real is compared as real, as in 1 < 2.5. A boolean operand fails
        // this test and the one above, so it goes to CmpValues.
        if ((tx == T::integer || tx == T::real) && (ty == T::integer || ty == T::real))
          return std::make_unique<CmpReal>(op, std::move(x), std::move(y));
        return std::make_unique<CmpValues>(op, std::move(x), std::move(y));
      case Op::add:
        // One text side is enough to join. The test has to stand before the fall through, since
        // numeric() rejects text and the pair would end in DynBin.
        if (tx == T::text || ty == T::text) return std::make_unique<Concat>(std::move(x), std::move(y));
        [[fallthrough]];
      case Op::sub:
      case Op::mul:
        if (known && numeric(tx) && numeric(ty)) {
          if (intLike(tx) && intLike(ty)) return makeIntBin(op, std::move(x), std::move(y));
          return std::make_unique<RealBin>(op, std::move(x), std::move(y));
        }
        return std::make_unique<DynBin>(op, std::move(x), std::move(y), T::dyn);
      case Op::rdiv:
        // A slash gives a real node even for two integers: 6 / 2 becomes RealDivide, while 6 div 2
        // goes to makeIntBin below.
        if (known && numeric(tx) && numeric(ty)) return std::make_unique<RealDivide>(std::move(x), std::move(y));
        return std::make_unique<DynBin>(op, std::move(x), std::move(y), T::real);
      case Op::idiv:
      case Op::mod:
        if (known && intLike(tx) && intLike(ty)) return makeIntBin(op, std::move(x), std::move(y));
        return std::make_unique<DynBin>(op, std::move(x), std::move(y), op == Op::idiv ? T::integer : T::dyn);
    }
    return std::make_unique<DynBin>(op, std::move(x), std::move(y), T::dyn);
  }

  // ---------------------------------------------------------- statements

  // A store of `e` into the variable `s`, by the cheapest node that keeps the
  // variable's type.
  static XSP storeInto(const Sym& s, XEP e) {
    switch (s.loc) {
      case Loc::local: return storeAt<Loc::local>(s, std::move(e));
      case Loc::global: return storeAt<Loc::global>(s, std::move(e));
      case Loc::ref: return storeAt<Loc::ref>(s, std::move(e));
    }
    return nullptr;
  }

  template <Loc L>
  static XSP storeAt(const Sym& s, XEP e) {
    // Integers and booleans go straight into an integer variable, and numeric values into a real
    // one. Other pairs, such as a real into an integer or a value typed only at run time, reach
    // StoreValue, which is given the declared type.
    const T t = e->type;
    if (s.type == DT::integer && intLike(t)) return std::make_unique<StoreInt<L>>(s.slot, std::move(e));
    if (s.type == DT::real && numeric(t)) return std::make_unique<StoreReal<L>>(s.slot, std::move(e));
    if (s.type == DT::boolean && t == T::boolean) return std::make_unique<StoreBool<L>>(s.slot, std::move(e));
    return std::make_unique<StoreValue<L>>(s.slot, s.type, std::move(e));
  }

  // Needs a routine scope: callers either test scope_ or hold a result symbol, which exists only
  // in a routine's names. A function's store also involves resultSetSlot, which init starts as
  // false, so the result must not be written with a bare storeInto.
  XSP resultStore(XEP value) {
    FuncInfo* f = scope_->info;
    if (!f->isFunction) {
      f->plainSlots = false;  // the value may be a text
      return makeProcedureResultStore(f->resultSlot, std::move(value));
    }
    if (f->returnType == DT::integer && intLike(value->type))
      return makeResultInt(f->resultSlot, f->resultSetSlot, std::move(value));
    Sym r;
    r.loc = Loc::local;
    r.slot = f->resultSlot;
    r.type = f->returnType;
    return std::make_unique<ResultSet>(storeInto(r, std::move(value)), f->resultSetSlot);
  }

  XSP block(const PStmts& stmts) {
    // begin s end runs as s alone: one node less on every pass of a loop.
    if (stmts.size() == 1) return stmt(*stmts.front());
    auto b = std::make_unique<Block>();
    for (const auto& s : stmts) b->stmts.push_back(stmt(*s));
    return b;
  }

  XSP stmt(const PStmt& s) {
    switch (s.kind) {
      case PStmt::Kind::assign: {
        const auto& a = static_cast<const PAssign&>(s);
        // Tried before the value is resolved; null means the statement has no fused form and takes
        // the general path.
        if (XSP fused = accumulate(a)) return fused;
        XEP value = expr(*a.value);
        const Sym* sym = lookup(a.name);
        // A procedure has no result symbol, so its own name is normally not found. Assigning to it
        // is then treated as giving the procedure a result.
        if (!sym && scope_ && !scope_->info->isFunction && a.name == scope_->info->name)
          return resultStore(std::move(value));
        if (!sym || sym->kind == Sym::Kind::constant) {
          auto e = std::make_unique<ErrorStmt>(undeclaredWrite(a.name));
          // The value is computed first, as the assignment would.
          auto b = std::make_unique<Block>();
          b->stmts.push_back(std::make_unique<ExprStmt>(std::move(value)));
          b->stmts.push_back(std::move(e));
          return b;
        }
        if (sym->kind == Sym::Kind::result) return resultStore(std::move(value));
        return storeInto(*sym, std::move(value));
      }
      case PStmt::Kind::call: return callStmt(static_cast<const PCall&>(s));
      case PStmt::Kind::exit: {
        const auto& x = static_cast<const PExit&>(s);
        auto e = std::make_unique<ExitStmt>();
        if (x.value) {
          XEP v = expr(*x.value);
          // The main program has no result slot, so an exit value there is evaluated and dropped.
          if (scope_) e->store = resultStore(std::move(v));
          else e->store = std::make_unique<ExprStmt>(std::move(v));
        }
        return e;
      }
      case PStmt::Kind::if_: {
        const auto& i = static_cast<const PIf&>(s);
        XEP cond = expr(*i.cond);
        XSP thenS = stmt(*i.thenStmt);
        XSP elseS = i.elseStmt ? stmt(*i.elseStmt) : nullptr;
        return makeIf(std::move(cond), std::move(thenS), std::move(elseS));
      }
      case PStmt::Kind::while_: {
        const auto& w = static_cast<const PWhile&>(s);
        auto n = std::make_unique<WhileStmt>();
        n->cond = expr(*w.cond);
        // callStmt accepts break and continue only while this count is above zero, so it must drop
        // again after the body or they would also be accepted behind the loop.
        ++loops_;
        n->body = stmt(*w.body);
        --loops_;
        return n;
      }
      case PStmt::Kind::repeat: {
        const auto& r = static_cast<const PRepeat&>(s);
        auto n = std::make_unique<RepeatStmt>();
        ++loops_;
        for (const auto& b : r.body) n->body.stmts.push_back(stmt(*b));
        --loops_;
        n->cond = expr(*r.cond);
        return n;
      }
      case PStmt::Kind::for_: return forStmt(static_cast<const PFor&>(s));
      case PStmt::Kind::case_: {
        const auto& c = static_cast<const PCase&>(s);
        std::vector<CaseArm> arms;
        for (const PCaseBranch& br : c.branches) {
          CaseArm arm;
          for (const PCaseLabel& l : br.labels) {
            CaseLabelNode ln;
            // A label is one value or a range: 3..5 fills low and high and leaves value null.
            if (l.value) ln.value = expr(*l.value);
            else {
              ln.low = expr(*l.low);
              ln.high = expr(*l.high);
            }
            arm.labels.push_back(std::move(ln));
          }
          arm.body = stmt(*br.body);
          arms.push_back(std::move(arm));
        }
        // Without an else part this stays an empty block, so makeCase gets a block either way.
        auto elseBody = std::make_unique<Block>();
        for (const auto& e : c.elseBody) elseBody->stmts.push_back(stmt(*e));
        return makeCase(expr(*c.selector), std::move(arms), std::move(elseBody));
      }
      case PStmt::Kind::compound: return block(static_cast<const PCompound&>(s).stmts);
      case PStmt::Kind::readln:
      case PStmt::Kind::read: {
        const auto& r = static_cast<const PReadln&>(s);
        std::vector<ReadTarget> targets;
        for (const QString& name : r.names) {
          ReadTarget t;
          t.name = name;
          const Sym* sym = lookup(name);
          // A constant or unknown name is passed on with its name but no variable node, rather
          // than refused here.
          if (sym && sym->kind != Sym::Kind::constant) {
            t.declared = true;
            t.type = sym->type;
            t.var = varNode(*sym);
          }
          targets.push_back(std::move(t));
        }
        XSP read = makeReadln(std::move(targets), s.kind == PStmt::Kind::readln);
        // A read into the function's result counts as an assignment of it.
        for (const QString& name : r.names)
          if (const Sym* sym = lookup(name); sym && sym->kind == Sym::Kind::result)
            return std::make_unique<ResultSet>(std::move(read), scope_->info->resultSetSlot);
        return read;
      }
      case PStmt::Kind::write: {
        const auto& w = static_cast<const PWrite&>(s);
        std::vector<WriteItem> items;
        for (const PWriteArg& a : w.args) {
          WriteItem it;
          it.value = expr(*a.expr);
          // A null width or decimals means that part was not written: x:8 sets the width alone,
          // x:8:2 sets both.
          if (a.width) it.width = expr(*a.width);
          if (a.decimals) it.decimals = expr(*a.decimals);
          items.push_back(std::move(it));
        }
        return makeWrite(std::move(items), w.newline);
      }
    }
    return std::make_unique<Block>();
  }

  // x := x + e (and - and *) on an integer variable, the commonest statement
  // of a counting loop, as one node.
  XSP accumulate(const PAssign& a) {
    // The variable must stand on the left: x := x + 2 qualifies, x := 2 + x does not. After a null
    // return the caller resolves the whole value again, which does no harm because expr leaves the
    // resolver's state alone.
    if (a.value->kind != PExpr::Kind::binary) return nullptr;
    const auto& b = static_cast<const PBinary&>(*a.value);
    if (b.left->kind != PExpr::Kind::var || static_cast<const PVar&>(*b.left).name != a.name) return nullptr;
    if (b.op != QLatin1String("+") && b.op != QLatin1String("-") && b.op != QLatin1String("*")) return nullptr;
    const Sym* sym = lookup(a.name);
    // A function's result is turned away even when it is an integer, as its store has to go
    // through resultStore to reach the set flag.
    if (!sym || sym->kind != Sym::Kind::var || sym->type != DT::integer) return nullptr;
    XEP right = expr(*b.right);
    // x := x + 2.5 stops here, because the sum is a real and needs the general store.
    if (right->type != T::integer && right->type != T::boolean) return nullptr;
    return makeAccumInt(sym->loc, sym->slot, opOf(b.op), right);
  }

  XSP callStmt(const PCall& c) {
    // Looked up first, so a program's own routine named break, continue or halt is called instead
    // of the built-in meaning.
    if (FuncInfo* f = routine(c.name)) {
      std::vector<XEP> args;
      if (auto error = bindArgs(f, c.args, args)) return std::make_unique<ErrorStmt>(*error);
      return std::make_unique<ExprStmt>(std::make_unique<CallUser>(f, std::move(args), T::dyn));
    }
    if (c.name == QLatin1String("break") || c.name == QLatin1String("continue")) {
      if (loops_ > 0) return std::make_unique<FlowStmt>(c.name == QLatin1String("break") ? Flow::brk : Flow::cont);
      return std::make_unique<ErrorStmt>(c.name + QStringLiteral(" hanya bisa dipakai di dalam perulangan."));
    }
    if (c.name == QLatin1String("halt")) {
      auto b = std::make_unique<Block>();
      // Arguments are evaluated and their values dropped, so halt(f(1)) still calls f.
      for (const auto& a : c.args) b->stmts.push_back(std::make_unique<ExprStmt>(expr(*a)));
      b->stmts.push_back(std::make_unique<HaltStmt>());
      return b;
    }
    return std::make_unique<ErrorStmt>(QStringLiteral("Prosedur/fungsi '") + c.name + QStringLiteral("' tidak dikenal."));
  }

  XSP forStmt(const PFor& f) {
    // The pointer is held while the body is resolved, which works because resolving statements
    // inserts no names.
    const Sym* sym = lookup(f.varName);
    XEP start = expr(*f.start);
    XEP end = expr(*f.end);
    ++loops_;
    XSP body = stmt(*f.body);
    --loops_;
    if (!sym || sym->kind != Sym::Kind::var) {
      // As the assignment of the first value would: a constant or an
      // unknown name is not a variable.
      auto b = std::make_unique<Block>();
      b->stmts.push_back(std::make_unique<ExprStmt>(std::move(start)));
      b->stmts.push_back(std::make_unique<ExprStmt>(std::move(end)));
      b->stmts.push_back(std::make_unique<ErrorStmt>(undeclaredWrite(f.varName)));
      return b;
    }
    // The variable and both bounds must be integer. A real or boolean bound, or one typed only at
    // run time, sends the loop to ForGeneric.
    if (sym->type == DT::integer && start->type == T::integer && end->type == T::integer) {
      switch (sym->loc) {
        case Loc::local: return forInt<Loc::local>(*sym, f.downto, std::move(start), std::move(end), std::move(body));
        case Loc::global: return forInt<Loc::global>(*sym, f.downto, std::move(start), std::move(end), std::move(body));
        case Loc::ref: return forInt<Loc::ref>(*sym, f.downto, std::move(start), std::move(end), std::move(body));
      }
    }
    auto n = std::make_unique<ForGeneric>();
    n->idx = sym->slot;
    n->varType = sym->type;
    n->downto = f.downto;
    n->start = std::move(start);
    n->end = std::move(end);
    n->body = std::move(body);
    // ForGeneric is not a template on the location, so it gets a captureless function that finds
    // the variable's slot from the context and index.
    switch (sym->loc) {
      case Loc::local: n->slotOf = [](Ctx& c, int i) { return &slotAt<Loc::local>(c, i); }; break;
      case Loc::global: n->slotOf = [](Ctx& c, int i) { return &slotAt<Loc::global>(c, i); }; break;
      case Loc::ref: n->slotOf = [](Ctx& c, int i) { return &slotAt<Loc::ref>(c, i); }; break;
    }
    return n;
  }

  template <Loc L>
  static XSP forInt(const Sym& s, bool downto, XEP start, XEP end, XSP body) {
    auto n = std::make_unique<ForInt<L>>();
    n->idx = s.slot;
    n->downto = downto;
    n->start = std::move(start);
    n->end = std::move(end);
    n->body = std::move(body);
    return n;
  }

  ResolvedProgram& out_;
  SymTable globals_;
  // Not owning: the FuncInfo objects belong to out_.funcs.
  QHash<QString, FuncInfo*> routines_;
  QHash<const FuncInfo*, const PFuncDecl*> decls_;
  // The routine being resolved, or its constant scope; null for the global declarations and the
  // main program.
  RoutineScope* scope_ = nullptr;
  bool constOnly_ = false;
  // Number of loops around the statement being resolved.
  int loops_ = 0;
};

}  // namespace

// out should start empty: routines already in out.funcs would have no entry in decls_ when the
// bodies are resolved.
void resolveProgram(const PProgram& prog, ResolvedProgram& out) {
  Resolver r(out);
  r.run(prog);
}

}  // namespace pascal
