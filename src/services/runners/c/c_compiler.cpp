// The compiler's passes: records, then function signatures, then global
// declarations in source order, then function bodies; so a body may call a
// function defined below it, as a prototype would allow.

#include "services/runners/c/c_compiler_p.h"

#include <functional>

namespace cinterp {

// Does not return: the throw leaves the whole compilation, which is why functions may end in a
// call to it without a return value.
void failAt(const std::string& msg, int line) { throw CError{msg + " (baris " + std::to_string(line) + ")."}; }

Op opOf(const std::string& s) {
  // Whole texts are compared, so "<" cannot match "<<" and the order of the entries does not
  // matter. A text outside the table yields Op::Add, so the caller must pass only operators listed
  // here.
  static const std::pair<const char*, Op> table[] = {
      {"+", Op::Add}, {"-", Op::Sub}, {"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod},
      {"&", Op::And}, {"|", Op::Or}, {"^", Op::Xor}, {"<<", Op::Shl}, {">>", Op::Shr},
      {"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt}, {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
  for (auto& p : table)
    if (s == p.first) return p.second;
  return Op::Add;
}

// Calls fn on each expression under a statement, a parent before its children, and goes down into
// nested statements. Null is accepted at every step, so absent parts such as a missing else need
// no test by the caller.
void CompilerState::forEachExpr(const Stmt* s, const std::function<void(const Expr&)>& fn) {
  if (!s) return;
  std::function<void(const Expr*)> ex = [&](const Expr* e) {
    if (!e) return;
    fn(*e);
    for (auto& k : e->kids) ex(k.get());
  };
  ex(s->expr.get());
  ex(s->step.get());
  // Declarations carry expressions in three places: the initialiser, the constructor arguments and
  // the array sizes.
  for (auto& d : s->decls) {
    ex(d.init.get());
    for (auto& a : d.ctorArgs) ex(a.get());
    for (auto& a : d.dims) ex(a.get());
  }
  for (auto& st : s->stmts) forEachExpr(st.get(), fn);
  forEachExpr(s->init.get(), fn);
  forEachExpr(s->body.get(), fn);
  forEachExpr(s->elseStmt.get(), fn);
  for (auto& c : s->cases) {
    ex(c.value.get());
    for (auto& st : c.body) forEachExpr(st.get(), fn);
  }
}

// Gathers names subscripted directly. In m[i][j] the outer index has another index as its first
// child, so the inner one supplies m. Names are matched without regard to scope.
void CompilerState::collectIndexed(const Stmt* s, std::set<std::string>& out) {
  forEachExpr(s, [&](const Expr& e) {
    if (e.kind == ExprKind::Index && e.kids[0]->kind == ExprKind::Ident) out.insert(e.kids[0]->name);
  });
}

// Decides which parameters written T *p stand for arrays, recording their positions in
// pointerArrays. It must run before declareFunc(), which reads the result to choose between an
// array and an alias. It starts with parameters that are subscripted in their own body, then
// spreads the mark from callees to callers.
void CompilerState::findPointerArrays(const Program& prog) {
  std::vector<const FuncDecl*> all;
  std::map<std::string, std::vector<const FuncDecl*>> free;
  for (const TopItem& item : prog.items) {
    if (item.kind == TopItem::Function && item.func->body) {
      all.push_back(item.func.get());
      // Only functions without an owner can be found by name in the spreading step; overloads
      // share one entry.
      if (item.func->owner.empty()) free[item.func->name].push_back(item.func.get());
    } else if (item.kind == TopItem::Struct) {
      for (auto& m : item.record->methods)
        if (m->body) all.push_back(m.get());
    }
  }
  auto plainPointer = [](const Param& p) { return p.type.pointers == 1 && p.arrayDims == 0; };
  for (const FuncDecl* f : all) {
    std::set<std::string> indexed;
    collectIndexed(f->body.get(), indexed);
    for (size_t k = 0; k < f->params.size(); ++k)
      if (plainPointer(f->params[k]) && indexed.count(f->params[k].name)) pointerArrays[f].insert(k);
  }
  auto takesArray = [&](const FuncDecl* g, size_t k) {
    return k < g->params.size() && (g->params[k].arrayDims > 0 || pointerArrays[g].count(k));
  };
  // A pointer passed on to a function that takes an array holds an array
  // too: repeat until no parameter changes (each round adds one at least).
  for (bool changed = true; changed;) {
    // With inner(int *q) using q[0] and outer(int *p) calling inner(p), the start marks q, the
    // first round marks p, and the second changes nothing and ends the loop. Marks are never
    // removed, so the rounds are bounded by the number of parameters.
    changed = false;
    for (const FuncDecl* f : all) {
      forEachExpr(f->body.get(), [&](const Expr& e) {
        if (e.kind != ExprKind::Call) return;
        auto callee = free.find(e.name);
        if (callee == free.end()) return;
        for (size_t j = 0; j < e.kids.size(); ++j) {
          // Only a bare name passes the mark on; an argument such as p + 1 is not followed.
          if (e.kids[j]->kind != ExprKind::Ident) continue;
          for (size_t k = 0; k < f->params.size(); ++k) {
            // Parameters already marked must be skipped, or changed would be set in every round
            // and the loop would not end.
            if (f->params[k].name != e.kids[j]->name || !plainPointer(f->params[k]) || pointerArrays[f].count(k)) continue;
            for (const FuncDecl* g : callee->second)
              if (takesArray(g, j)) {
                pointerArrays[f].insert(k);
                changed = true;
                break;
              }
          }
        }
      });
    }
  }
}

// Turns a signature into a FuncInfo without compiling the body. The result is owned by funcStore
// and keeps a pointer to the declaration, which must therefore live until compileBody() has run.
FuncInfo* CompilerState::declareFunc(const FuncDecl& d, RecInfo* owner) {
  auto f = std::make_unique<FuncInfo>();
  f->name = d.name;
  f->decl = &d;
  f->owner = owner;
  f->isCtor = owner && d.name == owner->name;
  if (f->isCtor) {
    f->ret = prim(Kind::Void);
  } else {
    const CType* rt = baseTypeOf(d.ret.words, d.ret.pointers, d.line);
    if (!rt) failAt("Tipe kembalian auto belum didukung", d.line);
    if (d.ret.pointers > 0) {
      // A returned char * becomes a string value; other pointers are refused.
      if ((rt->k == Kind::Char || rt->k == Kind::UChar) && d.ret.pointers == 1) rt = prim(Kind::Str);
      else failAt("Fungsi yang mengembalikan pointer belum didukung di subset pembelajaran", d.line);
    }
    if (d.ret.reference) failAt("Fungsi yang mengembalikan referensi belum didukung", d.line);
    f->ret = rt;
  }
  std::set<std::string> indexed;
  collectIndexed(d.body.get(), indexed);
  for (size_t k = 0; k < d.params.size(); ++k) {
    const Param& p = d.params[k];
    const CType* t = baseTypeOf(p.type.words, p.type.pointers, d.line);
    if (!t) failAt("Parameter auto belum didukung", d.line);
    // a const reference reads like a copy, and also accepts temporaries
    bool ref = p.type.reference && !p.type.isConst;
    int ptrs = p.type.pointers;
    const bool argv = k == 1 && !owner && d.name == "main" && ptrs == 2 && p.arrayDims == 0 && t->k == Kind::Char;
    // Stars count one each and brackets one in all, however many there are: int m[3][4] gives 1,
    // int *a[] gives 2 and is refused. At 2, only char *names[] and the char **argv of main pass.
    if (ptrs + (p.arrayDims > 0 ? 1 : 0) > 1 && !(p.arrayDims > 1 && ptrs == 0) && !argv) {
      if (!(ptrs == 1 && p.arrayDims == 1 && (t->k == Kind::Char)))
        failAt("Parameter pointer bertingkat belum didukung di subset pembelajaran", d.line);
    }
    if (p.arrayDims > 0) {
      // Written lengths are dropped: int m[3][4] becomes an array of unknown length of such
      // arrays. For char *names[] the star then adds the second level.
      for (int dd = 0; dd < p.arrayDims; ++dd) t = arrayOf(t, -1);
      if (ptrs == 1) t = arrayOf(t, -1);
    } else if (ptrs == 2 && k == 1 && !owner && d.name == "main" && t->k == Kind::Char) {
      t = arrayOf(arrayOf(t, -1), -1);  // char **argv: the texts of the command line
    } else if (ptrs == 1) {
      auto arrays = pointerArrays.find(&d);
      // A single pointer is an array if it is subscripted here, was marked by findPointerArrays(),
      // or points to characters.
      bool asArray = indexed.count(p.name) || (arrays != pointerArrays.end() && arrays->second.count(k)) ||
                     t->k == Kind::Char || t->k == Kind::UChar;
      if (asArray) t = arrayOf(t, -1);
      else ref = true;  // used as *p or p->x: an alias of the argument
    }
    if (t->k == Kind::Void) failAt("Parameter tidak boleh bertipe void", d.line);
    // These four lists run in parallel, one entry per parameter. The slot stays -1 until
    // compileBody() assigns one.
    f->paramTypes.push_back(t);
    f->paramRef.push_back(ref);
    f->paramSlots.push_back(-1);
    f->paramDefaults.push_back(p.defaultValue.get());
    if (!p.defaultValue) {
      // required counts the leading parameters without a default. In f(int a, int b = 2, int c) it
      // is 1 when c is reached at k = 2, hence the error.
      if (f->required != k) failAt("Parameter tanpa nilai bawaan tidak boleh sesudah parameter bernilai bawaan", d.line);
      f->required = k + 1;
    }
  }
  // A constructor that does not call a base constructor itself remembers the base's constructor
  // without parameters.
  if (f->isCtor && owner->base && !d.callsBaseCtor) {
    for (FuncInfo* c : owner->base->ctors)
      if (c->paramTypes.empty()) f->baseCtor = c;
  }
  FuncInfo* raw = f.get();
  funcStore.push_back(std::move(f));
  return raw;
}

// Compiles one body once the signatures are known. curFunc, curClass and scopes are shared state
// for the statements being compiled, so they are set first and cleared at the end.
void CompilerState::compileBody(FuncInfo* f) {
  const FuncDecl& d = *f->decl;
  curFunc = f;
  curClass = f->owner;
  scopes.clear();
  scopes.emplace_back();
  for (size_t k = 0; k < d.params.size(); ++k) {
    const Param& p = d.params[k];
    // A parameter without a name, or named "_p" plus its own position, such as "_p1" at position
    // 1, gets no slot and no scope entry; its paramSlots entry stays -1.
    if (p.name.empty() || (p.name.rfind("_p", 0) == 0 && p.name == "_p" + std::to_string(k))) continue;
    if (scopes.back().count(p.name)) failAt("Variabel \"" + p.name + "\" sudah dideklarasikan di blok ini", d.line);
    int slot = f->nslots++;
    f->paramSlots[k] = slot;
    VarInfo v;
    // a reference to a flat record holds a value naming the same storage
    v.storage = f->paramRef[k] && !isFlatRec(f->paramTypes[k]) ? VarInfo::Storage::LocalRef : VarInfo::Storage::Local;
    v.slot = slot;
    v.t = f->paramTypes[k];
    // Tells int *p from int &p: both are aliases of the argument, but only the first is written
    // with a star.
    v.ptrRef = f->paramRef[k] && p.type.pointers > 0;
    v.isPointer = p.type.pointers > 0;
    scopes.back()[p.name] = v;
  }
  f->body = nullptr;
  // The body's outermost block shares the parameters' scope, as in C: a
  // local named like a parameter is a redefinition.
  auto block = std::make_unique<Block>();
  for (auto& st : d.body->stmts) block->s.push_back(stmt(*st));
  StmtNodeP body = std::move(block);
  body->line = d.body->line;
  f->body = body.get();
  // stmtStore owns the body from here on; the raw pointer kept in f stays valid because the node
  // itself does not move.
  stmtStore.push_back(std::move(body));
  scopes.clear();
  curFunc = nullptr;
  curClass = nullptr;
}

namespace {

// argv as a program run from the console sees it: its own name, and nothing
// after it.
struct ArgvNode : ExprNode {
  Value evalValue(Run& r) override {
    static const char name[] = "main";
    // One text of 5 characters: sizeof counts the terminator after "main".
    int64_t lens[2] = {1, static_cast<int64_t>(sizeof name)};
    Value v = makeValue(r, t, lens, 2, false);
    // The casts hold because mainArguments() uses this node only after checking that the parameter
    // is an array of char arrays.
    auto* arg0 = static_cast<ArrObj*>(static_cast<ArrObj*>(v.o)->v[0].o);
    for (size_t k = 0; k + 1 < sizeof name; ++k) arg0->v[k].i = name[k];
    return v;
  }
};

}  // namespace

// Accepts main() with no parameters or with exactly two; int main(int argc) alone is refused. The
// arguments are added in parameter order.
void CompilerState::mainArguments(FuncInfo* f, std::vector<ExprNodeP>& args) {
  const size_t n = f->paramTypes.size();
  if (n == 0) return;
  const bool argcOk = isIntKind(f->paramTypes[0]->k) && !f->paramRef[0];
  const CType* av = n == 2 ? f->paramTypes[1] : nullptr;
  const bool argvOk = av && av->k == Kind::Arr && av->elem->k == Kind::Arr && av->elem->elem->k == Kind::Char;
  if (n != 2 || !argcOk || !argvOk)
    failAt("Parameter main() hanya boleh (int argc, char *argv[])", f->decl ? f->decl->line : 0);
  // argc is 1, matching the single text that ArgvNode builds.
  args.push_back(intConst(1, f->paramTypes[0]->k, 0));
  ExprNodeP argv = std::make_unique<ArgvNode>();
  argv->t = av;
  args.push_back(std::move(argv));
}

// Adds a method or constructor to its record. The same parameters from the same class are a
// redefinition, from a base class an override that takes the old place in the list; different
// parameters make another overload.
void CompilerState::addMethod(RecInfo* rec, FuncInfo* f, int line) {
  std::vector<FuncInfo*>& list = f->isCtor ? rec->ctors : rec->methods[f->name];
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (!sameParams(*it, f)) continue;
    if ((*it)->owner == rec) failAt("Fungsi \"" + f->name + "\" sudah didefinisikan", line);
    *it = f;  // overrides the base class's method
    return;
  }
  list.push_back(f);
}

void CompilerState::registerRecord(const StructDef& def) {
  // A mere announcement such as struct Node; registers nothing.
  if (!def.hasBody) return;
  if (records.count(def.name))
    failAt(std::string(def.isClass ? "Class" : "Struct") + " \"" + def.name + "\" sudah didefinisikan", def.line);
  auto info = std::make_unique<RecInfo>();
  info->name = def.name;
  info->isClass = def.isClass || !def.methods.empty();
  RecInfo* raw = info.get();
  recStore.push_back(std::move(info));
  // The name is entered before the fields are read, so a record that contains itself is found and
  // reported as such, not as an unknown type.
  records[def.name] = raw;
  if (!def.base.empty()) {
    auto b = records.find(def.base);
    if (b == records.end()) failAt("Class dasar \"" + def.base + "\" tidak dikenal", def.line);
    RecInfo* base = b->second;
    raw->base = base;
    raw->isClass = true;
    // Base fields come first, so each keeps the same index in the derived record. The base must
    // already be registered, hence defined earlier in the source.
    raw->fieldNames = base->fieldNames;
    raw->fieldTypes = base->fieldTypes;
    raw->methods = base->methods;  // inherited; a method of the same name below replaces them
  }
  for (const FieldDecl& f : def.fields) {
    const CType* t = baseTypeOf(f.type.words, f.type.pointers, f.line);
    if (!t) failAt("Field auto tidak valid", f.line);
    if (f.type.pointers > 0) {
      // A char * field is kept as a string; an array of them and other pointers are refused.
      if ((t->k == Kind::Char || t->k == Kind::UChar) && f.type.pointers == 1 && f.dims.empty()) t = prim(Kind::Str);
      else failAt("Field pointer belum didukung di subset pembelajaran", f.line);
    }
    if (t->k == Kind::Rec && t->rec == raw) failAt("Struct tidak boleh memuat dirinya sendiri", f.line);
    std::vector<int64_t> lens;
    for (auto& de : f.dims) {
      if (!de) failAt("Ukuran array field harus ditulis", f.line);
      // The size is compiled like any expression, and only one that comes out as an integer
      // constant is accepted.
      ExprNodeP v = expr(*de);
      auto* c = dynamic_cast<IntConst*>(v.get());
      if (!c) failAt("Ukuran array field harus berupa angka tetap", f.line);
      if (c->v <= 0) failAt("Ukuran array harus lebih dari 0", f.line);
      lens.push_back(c->v);
    }
    // Works from the last dimension outwards: for int m[2][3] it makes int[3] first, then 2 of
    // those.
    for (size_t k = lens.size(); k-- > 0;) t = arrayOf(t, lens[k]);
    raw->fieldNames.push_back(f.name);
    raw->fieldTypes.push_back(t);
  }
  // A method the class declares hides the base class's methods of that name.
  for (auto& m : def.methods) {
    // A method declared without a body hides the inherited ones too, leaving the list ready for
    // its definition outside the class.
    auto inherited = raw->methods.find(m->name);
    if (inherited != raw->methods.end())
      std::erase_if(inherited->second, [raw](FuncInfo* f) { return f->owner != raw; });
  }
  for (auto& m : def.methods) {
    // Methods only declared here are added by Compiler::compile() when it meets their definition.
    if (!m->body) continue;
    FuncInfo* f = declareFunc(*m, raw);
    addMethod(raw, f, m->line);
  }
  // With no constructor registered so far, the class takes over those of its base.
  if (raw->base && raw->ctors.empty()) raw->ctors = raw->base->ctors;
}

Compiler::Compiler(bool cpp) : d(std::make_unique<CompilerState>()) { d->cpp = cpp; }
// Defined here rather than by default in the class, because deleting the CompilerState behind the
// unique_ptr needs its full definition.
Compiler::~Compiler() = default;

bool Compiler::compile(const Program& prog) {
  // 1. records, 2. function signatures, 3. globals in order, 4. bodies
  d->findPointerArrays(prog);
  for (const TopItem& item : prog.items)
    if (item.kind == TopItem::Struct) d->registerRecord(*item.record);
  for (const TopItem& item : prog.items) {
    if (item.kind != TopItem::Function || !item.func->body) continue;
    if (!item.func->owner.empty()) {
      // a method or constructor defined outside its class
      auto rec = d->records.find(item.func->owner);
      if (rec == d->records.end())
        throw CError{"Class \"" + item.func->owner + "\" tidak dikenal (baris " + std::to_string(item.func->line) + ")."};
      FuncInfo* f = d->declareFunc(*item.func, rec->second);
      // Marks the record as a class, which keeps it from being stored flat below.
      rec->second->isClass = true;
      d->addMethod(rec->second, f, item.func->line);
      continue;
    }
    FuncInfo* f = d->declareFunc(*item.func, nullptr);
    auto& list = d->functions[f->name];
    // A second body is gcc's redefinition error; C has no overloads at all.
    for (FuncInfo* existing : list)
      if (!d->cpp || CompilerState::sameParams(existing, f))
        failAt("Fungsi \"" + f->name + "\" sudah didefinisikan", item.func->line);
    list.push_back(f);
  }
  // Records of numbers only are stored flat (their methods are all known now).
  for (auto& rec : d->recStore) {
    // Must wait until the loop above has seen methods defined outside their class. A base, a
    // method, a constructor or a field that is not a plain number, an array included, rules out
    // flat storage.
    rec->flat = !rec->base && !rec->isClass && rec->methods.empty() && rec->ctors.empty() && !rec->fieldTypes.empty();
    for (const CType* ft : rec->fieldTypes) rec->flat = rec->flat && isArithKind(ft->k);
    if (!rec->flat) continue;
    // Each field at the next multiple of its own size, as sizeOf counts them.
    int64_t at = 0;
    for (const CType* ft : rec->fieldTypes) {
      const int64_t a = d->alignOf(ft);
      at = (at + a - 1) / a * a;
      rec->fieldOffsets.push_back(static_cast<uint32_t>(at));
      at += d->sizeOf(ft);
    }
    rec->stride = static_cast<uint32_t>(d->sizeOf(d->recOf(rec.get())));
  }
  auto m = d->functions.find("main");
  // A missing main is reported by the return value, not by an exception, and before globals and
  // bodies are compiled.
  if (m == d->functions.end()) return false;
  main = m->second.back();
  d->mainArguments(main, mainArgs);
  // Gives the global declarations a function to refer to while they are compiled. It lives only in
  // this call, so curFunc is reset once they are done.
  FuncInfo globalScope;
  d->curFunc = &globalScope;
  for (const TopItem& item : prog.items) {
    if (item.kind != TopItem::Global) continue;
    d->scopes.clear();
    StmtNodeP s = d->declStmt(*item.global, true);
    globalInits.push_back(std::move(s));
  }
  d->curFunc = nullptr;
  // Bodies come last, when each function and global has been declared, so they may refer to one
  // another in any order.
  for (auto& f : d->funcStore) d->compileBody(f.get());
  // Taken over after the bodies, so that whatever compiling them added is included.
  nglobals = d->nglobals;
  staticInits = std::move(d->staticInits);
  return true;
}

}  // namespace cinterp
