// Calls: user functions with overloads and default arguments, methods and
// constructors of classes, and the built-in functions (typed by their rows in
// c_builtins.cpp).

#include "services/runners/c/c_builtins.h"
#include "services/runners/c/c_compiler_p.h"

namespace cinterp {

// Filters by argument count, then ranks by a score built from literal arguments alone, since
// nothing is compiled here. For f(int) and f(double) called with 2.5 the scores are 1 and 2, so
// f(double) is returned.
FuncInfo* CompilerState::pickOverload(const std::vector<FuncInfo*>& cands, const std::vector<ExprP>& args) {
  FuncInfo* best = nullptr;
  int bestScore = -1000000;
  for (FuncInfo* f : cands) {
    if (args.size() > f->paramTypes.size() || args.size() < f->required) continue;
    int score = 0;
    for (size_t k = 0; k < args.size(); ++k) {
      const CType* pt = f->paramTypes[k];
      const Expr& a = *args[k];
      // Void stands for "type not known yet": a variable, call or operator expression is skipped
      // below and neither helps nor hurts a candidate.
      Kind ak = a.kind == ExprKind::Str ? Kind::Str : a.kind == ExprKind::Char ? Kind::Char : a.kind == ExprKind::Num ? (a.isReal ? Kind::Double : Kind::Int) : Kind::Void;
      if (ak == Kind::Void) continue;
      if (ak == pt->k) score += 2;
      else if (isArithKind(ak) && isArithKind(pt->k)) score += 1;
      else if (ak == Kind::Str && isStrLike(pt)) score += 1;
      else score -= 10;
    }
    // The strict comparison keeps the earlier candidate on a tie. A call such as f(x) scores 0 for
    // each candidate that fits, so the first one in the list is taken.
    if (score > bestScore) {
      bestScore = score;
      best = f;
    }
  }
  // Candidates exist but none accepts this many arguments; the message quotes the parameter count
  // of the last one. An empty list gives null instead, which is why constructor callers test ctors
  // for empty first.
  if (!best && !cands.empty()) {
    const FuncInfo* f = cands.back();
    failAt("Fungsi \"" + f->name + "\" menerima " + std::to_string(f->paramTypes.size()) + " argumen, diberikan " +
               std::to_string(args.size()),
           args.empty() ? (f->decl ? f->decl->line : 0) : args[0]->line);
  }
  return best;
}

// Appends one node per parameter, in parameter order, to out. A default value is compiled afresh
// for each call that leaves the argument out.
void CompilerState::bindArgs(FuncInfo* f, const std::vector<ExprP>& args, std::vector<ExprNodeP>& out, int line) {
  for (size_t k = 0; k < f->paramTypes.size(); ++k) {
    const CType* pt = f->paramTypes[k];
    if (k >= args.size() && !f->paramDefaults[k]) break;
    ExprNodeP a = expr(k < args.size() ? *args[k] : *f->paramDefaults[k]);
    if (f->paramRef[k]) {
      // f(&x) and f(x) end up as the same node, the variable itself. The inner node is moved to a
      // local first, because assigning to a destroys the AddrOfNode that held it.
      if (auto* ad = dynamic_cast<AddrOfNode*>(a.get())) {
        ExprNodeP inner = std::move(ad->inner);
        a = std::move(inner);
      }
      // An array given to a pointer that the function only dereferences:
      // *p is the array's first element, as in C.
      if (a->t->k == Kind::Arr && pt->k != Kind::Arr && f->decl && k < f->decl->params.size() &&
          f->decl->params[k].type.pointers > 0 && sameElemOrKind(a->t->elem, pt)) {
        a = indexNode(std::move(a), intConst(0, Kind::Long, line));
      }
      // Tested after the unwrapping above, so &x passes while a literal such as 3 is refused.
      if (!a->isLvalue()) failAt("Argumen ke-" + std::to_string(k + 1) + " untuk \"" + f->name + "\" harus berupa variabel", line);
      // A reference gets no conv: a converted value would be a temporary and no longer the
      // caller's variable, so the types have to agree already.
      if (!sameElemOrKind(a->t, pt))
        failAt("Tipe tidak cocok: " + typeName(a->t) + " tidak bisa dipakai sebagai " + typeName(pt) + "&", line);
      out.push_back(std::move(a));
      continue;
    }
    out.push_back(conv(std::move(a), pt, line));
  }
}

// The order of lookups decides what a name means: method of the current class, base constructor,
// user function, built-in, then class name. A program's own function therefore wins over a
// built-in of the same name.
ExprNodeP CompilerState::call(const Expr& e) {
  const std::string& n = e.name;
  // A method of the current class called without an object.
  if (curClass) {
    auto m = curClass->methods.find(n);
    if (m != curClass->methods.end()) {
      FuncInfo* f = pickOverload(m->second, e.kids);
      auto c = std::make_unique<CallNode>();
      c->f = f;
      // There is no object expression to store in obj, so this flag makes the call act on the
      // current object.
      c->selfCall = true;
      bindArgs(f, e.kids, c->args, e.line);
      c->t = f->ret;
      return c;
    }
  }
  // Inside a constructor the base class name runs the base constructor on the object being built.
  // This has to come before the records lookup further down, which would create a separate object
  // instead.
  if (curClass && curFunc && curFunc->isCtor && curClass->base && n == curClass->base->name) {
    RecInfo* base = curClass->base;
    if (base->ctors.empty()) failAt("Class " + n + " tidak punya konstruktor", e.line);
    FuncInfo* f = pickOverload(base->ctors, e.kids);
    auto c = std::make_unique<CallNode>();
    c->f = f;
    c->selfCall = true;
    bindArgs(f, e.kids, c->args, e.line);
    c->t = prim(Kind::Void);
    return c;
  }
  auto it = functions.find(n);
  if (it != functions.end()) {
    FuncInfo* f = pickOverload(it->second, e.kids);
    auto c = std::make_unique<CallNode>();
    c->f = f;
    bindArgs(f, e.kids, c->args, e.line);
    c->t = f->ret;
    return c;
  }
  if (const Builtin* b = findBuiltin(n, Receiver::None, cpp)) {
    BuiltinCall bc{e, nullptr};
    // A null node is not an error here: the search goes on to class names and ends in one of the
    // messages at the bottom.
    if (ExprNodeP node = compileBuiltin(*this, *b, bc)) return node;
  }
  if (cpp) {
    auto rec = records.find(n);
    if (rec != records.end()) {
      auto c = std::make_unique<CtorNode>();
      c->t = recOf(rec->second);
      // A class without constructors may still be written as Name(), which leaves f unset; giving
      // it arguments is an error.
      if (!rec->second->ctors.empty()) {
        FuncInfo* f = pickOverload(rec->second->ctors, e.kids);
        c->f = f;
        bindArgs(f, e.kids, c->args, e.line);
      } else if (!e.kids.empty()) {
        failAt("Class " + n + " tidak punya konstruktor dengan argumen", e.line);
      }
      return c;
    }
  }
  if (isLibraryFunction(n, cpp)) failAt("Fungsi pustaka \"" + n + "\" belum didukung di subset pembelajaran", e.line);
  failAt("Fungsi \"" + n + "\" tidak dikenal", e.line);
}

ExprNodeP CompilerState::methodCall(const Expr& e) {
  ExprNodeP obj = expr(*e.kids[0]);
  const std::string& m = e.name;
  // kids[0] is the receiver, so s.find(t, 2) has three kids and nargs is 2. Argument k is
  // therefore read from kids[k + 1] below.
  const size_t nargs = e.kids.size() - 1;
  const Kind on = obj->t->k;
  if (on == Kind::Str || on == Kind::IStream || on == Kind::OStream) {
    const Receiver receiver = on == Kind::Str ? Receiver::String
                              : on == Kind::IStream ? Receiver::InStream
                                                    : Receiver::OutStream;
    if (const Builtin* b = findBuiltin(m, receiver, cpp)) {
      // obj is empty after this move, so the error text below relies on the kind saved in on.
      BuiltinCall bc{e, std::move(obj)};
      if (ExprNodeP node = compileBuiltin(*this, *b, bc)) return node;
    }
    const char* what = on == Kind::Str ? "string" : on == Kind::IStream ? "cin" : "cout";
    failAt("Method \"" + m + "\" pada " + what + " belum didukung", e.line);
  }
  if (obj->t->k != Kind::Rec)
    failAt("Memanggil " + m + "() hanya bisa pada variabel string atau objek", e.line);
  RecInfo* info = obj->t->rec;
  auto it = info->methods.find(m);
  if (it == info->methods.end())
    failAt("Fungsi \"" + m + "\" tidak ditemukan di class " + info->name, e.line);
  // the first overload that takes this many arguments
  FuncInfo* f = nullptr;
  for (FuncInfo* cand : it->second)
    if (nargs <= cand->paramTypes.size() && nargs >= cand->required) {
      f = cand;
      break;
    }
  if (!f)
    failAt("Method \"" + m + "\" menerima " + std::to_string(it->second.back()->paramTypes.size()) +
               " argumen, diberikan " + std::to_string(nargs),
           e.line);
  auto c = std::make_unique<CallNode>();
  c->f = f;
  c->obj = std::move(obj);
  for (size_t k = 0; k < f->paramTypes.size(); ++k) {
    const CType* pt = f->paramTypes[k];
    if (k >= nargs && !f->paramDefaults[k]) break;
    ExprNodeP a = expr(k < nargs ? *e.kids[k + 1] : *f->paramDefaults[k]);
    if (f->paramRef[k]) {
      // Same unwrapping as in bindArgs: an explicit &x is passed as x.
      if (auto* ad = dynamic_cast<AddrOfNode*>(a.get())) {
        ExprNodeP inner = std::move(ad->inner);
        a = std::move(inner);
      }
      if (!a->isLvalue()) failAt("Argumen untuk parameter referensi harus berupa variabel", e.line);
      c->args.push_back(std::move(a));
    } else {
      c->args.push_back(conv(std::move(a), pt, e.line));
    }
  }
  c->t = f->ret;
  return c;
}

}  // namespace cinterp
