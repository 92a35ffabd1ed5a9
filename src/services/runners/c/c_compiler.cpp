// The compiler's passes: records, then function signatures, then global
// declarations in source order, then function bodies; so a body may call a
// function defined below it, as a prototype would allow.

#include "services/runners/c/c_compiler_p.h"

#include <functional>

namespace cinterp {

void failAt(const std::string& msg, int line) { throw CError{msg + " (baris " + std::to_string(line) + ")."}; }

Op opOf(const std::string& s) {
  static const std::pair<const char*, Op> table[] = {
      {"+", Op::Add}, {"-", Op::Sub}, {"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod},
      {"&", Op::And}, {"|", Op::Or}, {"^", Op::Xor}, {"<<", Op::Shl}, {">>", Op::Shr},
      {"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt}, {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
  for (auto& p : table)
    if (s == p.first) return p.second;
  return Op::Add;
}

void CompilerState::collectIndexed(const Stmt* s, std::set<std::string>& out) {
  if (!s) return;
  std::function<void(const Expr*)> ex = [&](const Expr* e) {
    if (!e) return;
    if (e->kind == ExprKind::Index && e->kids[0]->kind == ExprKind::Ident) out.insert(e->kids[0]->name);
    for (auto& k : e->kids) ex(k.get());
  };
  ex(s->expr.get());
  ex(s->step.get());
  for (auto& d : s->decls) {
    ex(d.init.get());
    for (auto& a : d.ctorArgs) ex(a.get());
    for (auto& a : d.dims) ex(a.get());
  }
  for (auto& st : s->stmts) collectIndexed(st.get(), out);
  collectIndexed(s->init.get(), out);
  collectIndexed(s->body.get(), out);
  collectIndexed(s->elseStmt.get(), out);
  for (auto& c : s->cases) {
    ex(c.value.get());
    for (auto& st : c.body) collectIndexed(st.get(), out);
  }
}

FuncInfo* CompilerState::declareFunc(const FuncDecl& d, RecInfo* owner) {
  auto f = std::make_unique<FuncInfo>();
  f->name = d.name;
  f->decl = &d;
  f->owner = owner;
  f->isCtor = owner && d.name == owner->name;
  if (f->isCtor) {
    f->ret = prim(Kind::Void);
  } else {
    const CType* rt = baseType(d.ret.words, d.line);
    if (!rt) failAt("Tipe kembalian auto belum didukung", d.line);
    if (d.ret.pointers > 0) {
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
    const CType* t = baseType(p.type.words, d.line);
    if (!t) failAt("Parameter auto belum didukung", d.line);
    // a const reference reads like a copy, and also accepts temporaries
    bool ref = p.type.reference && !p.type.isConst;
    int ptrs = p.type.pointers;
    if (ptrs + (p.arrayDims > 0 ? 1 : 0) > 1 && !(p.arrayDims > 1 && ptrs == 0)) {
      if (!(ptrs == 1 && p.arrayDims == 1 && (t->k == Kind::Char)))
        failAt("Parameter pointer bertingkat belum didukung di subset pembelajaran", d.line);
    }
    if (p.arrayDims > 0) {
      for (int dd = 0; dd < p.arrayDims; ++dd) t = arrayOf(t, -1);
      if (ptrs == 1) t = arrayOf(t, -1);
    } else if (ptrs == 1) {
      bool asArray = indexed.count(p.name) || t->k == Kind::Char || t->k == Kind::UChar;
      if (asArray) t = arrayOf(t, -1);
      else ref = true;  // used as *p or p->x: an alias of the argument
    }
    if (t->k == Kind::Void) failAt("Parameter tidak boleh bertipe void", d.line);
    f->paramTypes.push_back(t);
    f->paramRef.push_back(ref);
    f->paramSlots.push_back(-1);
    f->paramDefaults.push_back(p.defaultValue.get());
    if (!p.defaultValue) {
      if (f->required != k) failAt("Parameter tanpa nilai bawaan tidak boleh sesudah parameter bernilai bawaan", d.line);
      f->required = k + 1;
    }
  }
  if (f->isCtor && owner->base && !d.callsBaseCtor) {
    for (FuncInfo* c : owner->base->ctors)
      if (c->paramTypes.empty()) f->baseCtor = c;
  }
  FuncInfo* raw = f.get();
  funcStore.push_back(std::move(f));
  return raw;
}

void CompilerState::compileBody(FuncInfo* f) {
  const FuncDecl& d = *f->decl;
  curFunc = f;
  curClass = f->owner;
  scopes.clear();
  scopes.emplace_back();
  for (size_t k = 0; k < d.params.size(); ++k) {
    const Param& p = d.params[k];
    if (p.name.empty() || (p.name.rfind("_p", 0) == 0 && p.name == "_p" + std::to_string(k))) continue;
    int slot = f->nslots++;
    f->paramSlots[k] = slot;
    VarInfo v;
    v.storage = f->paramRef[k] ? VarInfo::Storage::LocalRef : VarInfo::Storage::Local;
    v.slot = slot;
    v.t = f->paramTypes[k];
    v.ptrRef = f->paramRef[k] && p.type.pointers > 0;
    v.isPointer = p.type.pointers > 0;
    scopes.back()[p.name] = v;
  }
  f->body = nullptr;
  StmtNodeP body = stmt(*d.body);
  f->body = body.get();
  stmtStore.push_back(std::move(body));
  scopes.clear();
  curFunc = nullptr;
  curClass = nullptr;
}

void CompilerState::registerRecord(const StructDef& def) {
  if (!def.hasBody) return;
  auto info = std::make_unique<RecInfo>();
  info->name = def.name;
  info->isClass = def.isClass || !def.methods.empty();
  RecInfo* raw = info.get();
  recStore.push_back(std::move(info));
  records[def.name] = raw;
  if (!def.base.empty()) {
    auto b = records.find(def.base);
    if (b == records.end()) failAt("Class dasar \"" + def.base + "\" tidak dikenal", def.line);
    RecInfo* base = b->second;
    raw->base = base;
    raw->isClass = true;
    raw->fieldNames = base->fieldNames;
    raw->fieldTypes = base->fieldTypes;
    raw->methods = base->methods;  // inherited; a method of the same name below replaces them
  }
  for (const FieldDecl& f : def.fields) {
    const CType* t = baseType(f.type.words, f.line);
    if (!t) failAt("Field auto tidak valid", f.line);
    if (f.type.pointers > 0) {
      if ((t->k == Kind::Char || t->k == Kind::UChar) && f.type.pointers == 1 && f.dims.empty()) t = prim(Kind::Str);
      else failAt("Field pointer belum didukung di subset pembelajaran", f.line);
    }
    if (t->k == Kind::Rec && t->rec == raw) failAt("Struct tidak boleh memuat dirinya sendiri", f.line);
    std::vector<int64_t> lens;
    for (auto& de : f.dims) {
      if (!de) failAt("Ukuran array field harus ditulis", f.line);
      ExprNodeP v = expr(*de);
      auto* c = dynamic_cast<IntConst*>(v.get());
      if (!c) failAt("Ukuran array field harus berupa angka tetap", f.line);
      if (c->v <= 0) failAt("Ukuran array harus lebih dari 0", f.line);
      lens.push_back(c->v);
    }
    for (size_t k = lens.size(); k-- > 0;) t = arrayOf(t, lens[k]);
    raw->fieldNames.push_back(f.name);
    raw->fieldTypes.push_back(t);
  }
  std::set<std::string> own;
  for (auto& m : def.methods) {
    if (!m->body) continue;
    FuncInfo* f = declareFunc(*m, raw);
    if (f->isCtor) {
      raw->ctors.push_back(f);
      continue;
    }
    if (!own.count(m->name)) raw->methods[m->name].clear();  // overrides the base's
    own.insert(m->name);
    raw->methods[m->name].push_back(f);
  }
  if (raw->base && raw->ctors.empty()) raw->ctors = raw->base->ctors;
}

Compiler::Compiler(bool cpp) : d(std::make_unique<CompilerState>()) { d->cpp = cpp; }
Compiler::~Compiler() = default;

bool Compiler::compile(const Program& prog) {
  // 1. records, 2. function signatures, 3. globals in order, 4. bodies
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
      rec->second->isClass = true;
      if (f->isCtor) rec->second->ctors.push_back(f);
      else rec->second->methods[f->name].push_back(f);
      continue;
    }
    FuncInfo* f = d->declareFunc(*item.func, nullptr);
    auto& list = d->functions[f->name];
    // a later definition with the same parameter count replaces the earlier one
    bool replaced = false;
    for (auto& existing : list)
      if (existing->paramTypes.size() == f->paramTypes.size()) {
        bool same = true;
        for (size_t k = 0; k < f->paramTypes.size(); ++k)
          if (f->paramTypes[k]->k != existing->paramTypes[k]->k) same = false;
        if (same) {
          existing = f;
          replaced = true;
        }
      }
    if (!replaced) list.push_back(f);
  }
  auto m = d->functions.find("main");
  if (m == d->functions.end()) return false;
  main = m->second.back();
  FuncInfo globalScope;
  d->curFunc = &globalScope;
  for (const TopItem& item : prog.items) {
    if (item.kind != TopItem::Global) continue;
    d->scopes.clear();
    StmtNodeP s = d->declStmt(*item.global, true);
    globalInits.push_back(std::move(s));
  }
  d->curFunc = nullptr;
  for (auto& f : d->funcStore) d->compileBody(f.get());
  nglobals = d->nglobals;
  staticInits = std::move(d->staticInits);
  return true;
}

}  // namespace cinterp
