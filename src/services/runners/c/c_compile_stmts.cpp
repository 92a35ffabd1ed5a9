// Declarations (with their array sizes and initialisers) and statements. Each
// block opens a scope; locals get the next slot of their function's frame.

#include "services/runners/c/c_compiler_p.h"

namespace cinterp {

// Works out the type of one declarator. dimNodes, when given, receives the size expressions, and
// ptrRef is set when a pointer is to be treated as a reference to a variable.
const CType* CompilerState::declType(const TypeSpec& ts, const Declarator& d, const Expr* init, int line,
                      std::vector<ExprNodeP>* dimNodes, bool& ptrRef) {
  const CType* base = baseTypeOf(ts.words, ts.pointers + d.pointers, line);
  ptrRef = false;
  if (!base) {  // auto
    if (!init || init->kind == ExprKind::ArrayInit) failAt("Variabel auto membutuhkan nilai awal", line);
    // This probe serves only to learn the type and is thrown away; declStmt compiles the
    // initialiser again for the real node.
    ExprNodeP probe = expr(*init);
    base = probe->t;
    if (base->k == Kind::Arr) failAt("auto untuk array belum didukung", line);
    if (base->k == Kind::OStream || base->k == Kind::IStream || base->k == Kind::Void) failAt("Nilai awal auto tidak valid", line);
  }
  int pointers = ts.pointers + d.pointers;
  const CType* t = base;
  if (pointers > 1) failAt("Pointer ke pointer belum didukung di subset pembelajaran", line);
  // A single pointer is accepted in three shapes only: a char pointer as text, the address of a
  // variable, and the name of an array.
  if (pointers == 1) {
    if (d.hasDims) failAt("Array pointer belum didukung di subset pembelajaran", line);
    bool charPtr = base->k == Kind::Char || base->k == Kind::UChar;
    // Text without a fixed length: -1 marks the length as unknown.
    if (charPtr && (!init || init->kind == ExprKind::Str)) return arrayOf(base, -1);
    if (init && init->kind == ExprKind::Unary && init->name == "&") {
      // For int *p = &x; the returned type is int, not a pointer type, and the caller has to act
      // on ptrRef to bind p to x.
      ptrRef = true;
      return base;
    }
    if (init && init->kind == ExprKind::Ident) {
      ExprNodeP probe = expr(*init);
      // For int *p = a; the variable takes the array's own type, so p[i] compiles just like a[i].
      if (probe->t->k == Kind::Arr && sameElem(probe->t->elem, base)) return probe->t;
    }
    failAt("Pointer belum didukung di subset pembelajaran", line);
  }
  if (base->k == Kind::Void) failAt("Variabel tidak boleh bertipe void", line);
  if (!d.hasDims) return t;
  // dims from the outermost: build the type from the innermost
  std::vector<int64_t> lens;
  for (size_t k = 0; k < d.dims.size(); ++k) {
    const Expr* de = d.dims[k].get();
    int64_t len = -1;
    ExprNodeP node;
    if (de) {
      if (de->kind == ExprKind::Num && !de->isReal) {
        len = de->ival;
        if (len <= 0) failAt("Ukuran array harus lebih dari 0", line);
      } else {
        // A size that is not a plain literal, as in int a[n], is left to be computed at run time;
        // len stays -1 in the type.
        node = conv(expr(*de), prim(Kind::Long), line);
      }
    } else if (k == 0) {
      // Only the outermost size may be left out: int a[] = {1, 2, 3} gets 3 from its initialiser.
      len = inferLen(init, base, d.dims.size());
      if (len < 0) failAt("Ukuran array harus ditulis atau diberi nilai awal", line);
    } else {
      failAt("Ukuran array dimensi ke-" + std::to_string(k + 1) + " harus ditulis", line);
    }
    lens.push_back(len);
    // A null node is pushed for a literal or inferred size too, so that entry k always belongs to
    // dimension k.
    if (dimNodes) dimNodes->push_back(std::move(node));
  }
  // For int a[2][3] this wraps int into int[3] first and then into an array of 2 of those, so a[i]
  // has type int[3].
  for (size_t k = lens.size(); k-- > 0;) t = arrayOf(t, lens[k]);
  return t;
}

// Returns -1 when the initialiser does not settle the length. char s[] = "abc" gives 4, counting
// the closing NUL.
int64_t CompilerState::inferLen(const Expr* init, const CType* base, size_t ndims) {
  if (!init) return -1;
  if (init->kind == ExprKind::ArrayInit) return static_cast<int64_t>(init->kids.size());
  if (init->kind == ExprKind::Str && ndims == 1 && (base->k == Kind::Char || base->k == Kind::UChar))
    return static_cast<int64_t>(init->name.size()) + 1;
  return -1;
}

// Initialisers follow C's brace elision: a flat list fills nested arrays and
// structs element by element ({0} for a matrix, {1, 2, 3, 4} for int[2][2]).
std::unique_ptr<InitNode> CompilerState::fillAggregate(const std::vector<ExprP>& items, size_t& cur, const CType* t, int line) {
  // cur is shared by all nested calls on the same list: each takes what it needs and leaves cur at
  // the first unused item. For int[2][2] with {1, 2, 3, 4} the first row ends with cur at 2 and
  // the second with cur at 4.
  auto n = std::make_unique<InitNode>();
  n->isList = true;
  size_t count = t->k == Kind::Arr ? (t->len < 0 ? items.size() : static_cast<size_t>(t->len)) : t->rec->fieldTypes.size();
  // Stops early when the items run out, so {1} for int[3] yields a single entry and the other
  // elements are simply absent from the node.
  for (size_t k = 0; k < count && cur < items.size(); ++k) {
    const CType* et = t->k == Kind::Arr ? t->elem : t->rec->fieldTypes[k];
    n->items.push_back(initElement(items, cur, et, line));
  }
  return n;
}

// Needs cur to be inside items. It uses up one item, unless the element is itself an array or
// struct filled from the flat list.
std::unique_ptr<InitNode> CompilerState::initElement(const std::vector<ExprP>& items, size_t& cur, const CType* et, int line) {
  const Expr& item = *items[cur];
  if (item.kind == ExprKind::ArrayInit) {
    ++cur;
    // A braced item belongs to this element as a whole and is read with a cursor of its own, so
    // surplus values inside it cannot spill into the next element.
    return compileInit(item, et, line);
  }
  if (et->k == Kind::Arr || et->k == Kind::Rec) {
    // A string literal fills a whole char array: char w[2][4] = {"ab", "cd"} takes one item per
    // row.
    if (et->k == Kind::Arr && isStrLike(et) && item.kind == ExprKind::Str) {
      ++cur;
      return compileInit(item, et, line);
    }
    if (et->k == Kind::Rec) {
      // An expression that already is a struct of this type fills the whole element, as in P a[2]
      // = {p1, p2}. Otherwise the probe is dropped and the same item goes to the first field.
      ExprNodeP probe = expr(item);
      if (probe->t->k == Kind::Rec && probe->t->rec == et->rec) {
        ++cur;
        auto n = std::make_unique<InitNode>();
        n->e = std::move(probe);
        return n;
      }
    }
    // cur is not advanced here; the nested call does that for the items it takes.
    return fillAggregate(items, cur, et, line);
  }
  ++cur;
  return compileInit(item, et, line);
}

// The result holds either a list in items, marked by isList, or a single expression in e.
std::unique_ptr<InitNode> CompilerState::compileInit(const Expr& init, const CType* t, int line) {
  auto n = std::make_unique<InitNode>();
  if (init.kind == ExprKind::ArrayInit) {
    if (t->k == Kind::Arr || t->k == Kind::Rec) {
      size_t cur = 0;
      auto list = fillAggregate(init.kids, cur, t, line);
      // Whatever the aggregate did not take is surplus: {1, 2, 3} for int[2] leaves cur at 2 of 3
      // items.
      if (cur < init.kids.size())
        failAt(t->k == Kind::Arr ? "Terlalu banyak nilai awal untuk array" : "Terlalu banyak nilai awal untuk struct", line);
      return list;
    }
    // Braces around a single value, as in int x = {5}; an empty pair gives a list with no items.
    n->isList = true;
    if (init.kids.size() > 1) failAt("Terlalu banyak nilai awal", line);
    for (auto& item : init.kids) n->items.push_back(compileInit(*item, t, line));
    return n;
  }
  ExprNodeP v = expr(init);
  if (t->k == Kind::Arr) {
    if (isStrLike(t) && v->t->k == Kind::Str) {
      n->e = std::move(v);
      return n;
    }
    failAt("Array harus diberi nilai awal dengan { ... }", line);
  }
  // As in assign, this conv is there to raise the error and has to throw, because v is empty after
  // the move.
  if (t->k == Kind::Str && !(isStrLike(v->t) || v->t->k == Kind::Char)) conv(std::move(v), t, line);
  n->e = t->k == Kind::Str ? std::move(v) : conv(std::move(v), t, line);
  return n;
}

// Compiles each declarator in turn: type, redeclaration check, reference or initialiser, then slot
// and name. No scope is opened here, so the names land in the caller's scope and stay visible to
// the statements that follow.
StmtNodeP CompilerState::declStmt(const Stmt& s, bool global) {
  auto block = std::make_unique<Block>();
  for (const Declarator& d : s.decls) {
    auto ds = std::make_unique<DeclStmt>();
    ds->line = d.line;
    bool ptrRef = false;
    const CType* t = declType(s.type, d, d.init.get(), d.line, &ds->dims, ptrRef);
    ds->t = t;
    bool isStatic = s.type.isStatic && !global;
    if (global) {
      if (functions.count(d.name)) failAt("Variabel \"" + d.name + "\" sudah dideklarasikan sebagai fungsi", d.line);
      const bool hasInit = d.init || d.ctorCall;
      auto g = globals.find(d.name);
      if (g != globals.end()) {
        // Declared again: C allows it without a second initialiser (a
        // tentative definition), C++ only as extern, and the types must
        // agree; anything else is gcc's redefinition error.
        GlobalDecl& prev = globalDecls[d.name];
        // In C, int x; int x = 5; passes, as only one of the two has an initialiser; in C++ the
        // second one is an error because x was already defined.
        if (!sameType(g->second.t, t) || (hasInit && prev.hasInit) || (cpp && !s.type.isExtern && prev.defined) ||
            d.ctorCall)
          failAt("Variabel \"" + d.name + "\" sudah dideklarasikan", d.line);
        prev.hasInit = prev.hasInit || hasInit;
        prev.defined = prev.defined || !s.type.isExtern;
        // A repeat without a value produces no node, as the variable already has its slot.
        if (!hasInit) continue;
        ds->init = compileInit(*d.init, t, d.line);
        ds->global = true;
        // The repeat writes into the slot of the first declaration; a new slot would split one
        // variable into two.
        ds->slot = g->second.slot;
        block->s.push_back(std::move(ds));
        continue;
      }
      globalDecls[d.name] = {hasInit, !s.type.isExtern};
    } else if (scopes.back().count(d.name)) {
      // Only the innermost scope counts, so an inner block may reuse an outer name.
      failAt("Variabel \"" + d.name + "\" sudah dideklarasikan di blok ini", d.line);
    }
    if (d.reference || ptrRef) {
      if (global) failAt("Referensi global belum didukung", d.line);
      if (!d.init) failAt("Referensi harus diberi nilai awal", d.line);
      ExprNodeP target = expr(*d.init);
      // int *p = &x; and int &p = x; meet here: both bind to the node of x. A pointer of this sort
      // without an address on the right is refused.
      if (auto* ad = dynamic_cast<AddrOfNode*>(target.get())) {
        ExprNodeP inner = std::move(ad->inner);
        target = std::move(inner);
      } else if (ptrRef) {
        failAt("Pointer belum didukung di subset pembelajaran", d.line);
      }
      // The types have to agree because a converted value would be a temporary that the reference
      // could not write back through.
      if (!target->isLvalue() || !sameElemOrKind(target->t, t))
        failAt("Referensi harus menunjuk variabel bertipe " + typeName(t), d.line);
      ds->isRef = true;
      ds->refTarget = std::move(target);
      // A reference takes up a slot in the frame just like an ordinary local.
      ds->slot = curFunc->nslots++;
      VarInfo v;
      // a reference to a flat record holds a value naming the same storage
      v.storage = isFlatRec(t) ? VarInfo::Storage::Local : VarInfo::Storage::LocalRef;
      v.slot = ds->slot;
      v.t = t;
      v.ptrRef = ptrRef;
      scopes.back()[d.name] = v;
      block->s.push_back(std::move(ds));
      continue;
    }
    if (d.ctorCall) {
      if (t->k != Kind::Rec) {
        // int x(5); is an initialisation
        if (d.ctorArgs.size() != 1) failAt("Nilai awal tidak valid", d.line);
        ds->init = std::make_unique<InitNode>();
        ds->init->e = conv(expr(*d.ctorArgs[0]), t, d.line);
      } else {
        ds->ctorCall = true;
        RecInfo* info = t->rec;
        if (!info->ctors.empty()) {
          FuncInfo* f = pickOverload(info->ctors, d.ctorArgs);
          ds->ctor = f;
          // The arguments are bound as in a call, so the constructor's default values are filled
          // in as well.
          bindArgs(f, d.ctorArgs, ds->ctorArgs, d.line);
        } else if (!d.ctorArgs.empty()) {
          failAt("Class " + info->name + " tidak punya konstruktor dengan argumen", d.line);
        }
      }
    } else if (d.init && t->k == Kind::Arr && s.type.pointers + d.pointers == 1 && d.init->kind != ExprKind::Str) {
      // int *p = a; shares the array
      ds->share = true;
      ds->init = std::make_unique<InitNode>();
      // Uses conv and not compileInit, which refuses to initialise an array from the name of
      // another one.
      ds->init->e = conv(expr(*d.init), t, d.line);
    } else if (d.init) {
      ds->init = compileInit(*d.init, t, d.line);
    }
    if (global || isStatic) {
      // A static local gets a global slot, so its value outlives the call.
      ds->global = true;
      ds->slot = nglobals++;
      VarInfo v;
      v.storage = VarInfo::Storage::Global;
      v.slot = ds->slot;
      v.t = t;
      v.isPointer = s.type.pointers + d.pointers > 0;
      if (global) globals[d.name] = v;
      else scopes.back()[d.name] = v;
      if (isStatic) {
        // Kept out of the block, since a node in the body would run the initialiser again on every
        // call.
        staticInits.push_back(std::move(ds));
        continue;
      }
      block->s.push_back(std::move(ds));
      continue;
    }
    ds->slot = curFunc->nslots++;
    // Marks the common case of an integer with one plain initial value. Braced forms such as int x
    // = {5} and shared arrays take the general route.
    ds->scalarInt = !ds->share && isIntKind(t->k) && ds->init && !ds->init->isList && ds->init->e;
    // The operand gets a non-owning pointer; the expression itself still belongs to ds->init.
    if (ds->scalarInt) ds->initOp = IntOperand(ds->init->e.get());
    VarInfo v;
    v.storage = VarInfo::Storage::Local;
    v.slot = ds->slot;
    v.t = t;
    v.isPointer = s.type.pointers + d.pointers > 0;
    scopes.back()[d.name] = v;
    block->s.push_back(std::move(ds));
  }
  // A single declaration is returned without a wrapper. If nothing was added, for example when
  // only statics were declared, the result is an empty Block.
  if (block->s.size() == 1) return std::move(block->s[0]);
  return block;
}

StmtNodeP CompilerState::stmt(const Stmt& s) {
  StmtNodeP n = stmtInner(s);
  n->line = s.line;
  return n;
}

StmtNodeP CompilerState::stmtInner(const Stmt& s) {
  switch (s.kind) {
    case StmtKind::Compound: {
      // The scope exists only while compiling. Popping it drops the names but does not lower
      // nslots, so sibling blocks get different slots.
      scopes.emplace_back();
      auto b = std::make_unique<Block>();
      for (auto& st : s.stmts) b->s.push_back(stmt(*st));
      scopes.pop_back();
      // A block of one statement is that statement (scopes are resolved by now).
      if (b->s.size() == 1) return std::move(b->s.front());
      return b;
    }
    case StmtKind::Expression: {
      return exprStatement(expr(*s.expr));
    }
    case StmtKind::Decl: return declStmt(s, false);
    case StmtKind::If: {
      auto n = std::make_unique<IfStmt>();
      n->c = Condition(cond(expr(*s.expr), s.line));
      n->a = scoped(*s.body);
      if (s.elseStmt) n->b = scoped(*s.elseStmt);
      return n;
    }
    case StmtKind::While: {
      auto n = std::make_unique<WhileStmt>();
      n->c = Condition(cond(expr(*s.expr), s.line));
      n->body = scoped(*s.body);
      return n;
    }
    case StmtKind::DoWhile: {
      auto n = std::make_unique<DoWhileStmt>();
      // The body's scope is closed before the condition is compiled, so a variable declared in the
      // body is not visible in the condition.
      n->body = scoped(*s.body);
      n->c = cond(expr(*s.expr), s.line);
      return n;
    }
    case StmtKind::For: {
      // This scope holds the variable of the header for the condition, the step and the body. The
      // body gets a further scope, so it may declare the same name again.
      scopes.emplace_back();
      auto n = std::make_unique<ForStmt>();
      if (s.init) n->init = stmt(*s.init);
      if (s.expr) n->c = Condition(cond(expr(*s.expr), s.line));
      // Compiled before the body, so the step sees the header's variables but none declared in the
      // body.
      if (s.step) n->step = exprStatement(expr(*s.step));
      n->body = scoped(*s.body);
      scopes.pop_back();
      return n;
    }
    case StmtKind::Switch: {
      auto n = std::make_unique<SwitchStmt>();
      ExprNodeP subj = expr(*s.expr);
      if (!isIntKind(subj->t->k)) failAt("Nilai switch harus bilangan bulat atau char", s.line);
      // The subject and the case values are all converted to this one kind, so a char subject can
      // be compared with a case written as a number.
      Kind sk = promote(subj->t->k);
      n->subject = conv(std::move(subj), prim(sk), s.line);
      // One scope spans all the cases, so a name declared under one label is known under the later
      // ones.
      scopes.emplace_back();
      for (const SwitchCase& c : s.cases) {
        // The case bodies are laid end to end in one list, and entry gives the index where each
        // starts, so falling through is just running on. With two statements under case 1, one
        // under case 2 and then default, the entries are 0, 2 and 3.
        n->entry.push_back(n->body.size());
        if (c.isDefault) {
          // A null value marks the default label, keeping values and entry the same length.
          n->values.push_back(nullptr);
        } else if (c.value) {
          ExprNodeP v = expr(*c.value);
          if (!isIntKind(v->t->k)) failAt("Nilai case harus bilangan bulat atau char", c.value->line);
          n->values.push_back(conv(std::move(v), prim(sk), s.line));
        } else {
          // statements before the first label never run
          n->values.push_back(intConst(0, Kind::Int, s.line));
          n->values.back() = nullptr;
          n->entry.back() = static_cast<size_t>(-1);
          n->values.pop_back();
          n->entry.pop_back();
          // Compiled to report errors and to declare names for the cases that follow; the nodes
          // are thrown away. By now both vectors are back to their earlier length.
          for (auto& st : c.body) stmt(*st);
          continue;
        }
        for (auto& st : c.body) n->body.push_back(stmt(*st));
      }
      scopes.pop_back();
      return n;
    }
    case StmtKind::Break: return std::make_unique<BreakStmt>();
    case StmtKind::Continue: return std::make_unique<ContinueStmt>();
    case StmtKind::Return: {
      auto n = std::make_unique<ReturnStmt>();
      const CType* rt = curFunc->ret;
      n->t = rt;
      n->k = rt->k;
      if (s.expr) {
        ExprNodeP v = expr(*s.expr);
        if (rt->k == Kind::Void) {
          // return f(); in a void function keeps the expression, so that the call still takes
          // place.
          n->v = std::move(v);
        } else if (rt->k == Kind::Str) {
          // Once more a conv that only raises the type error; text and char results go to the node
          // unconverted.
          if (!(isStrLike(v->t) || v->t->k == Kind::Char)) conv(std::move(v), rt, s.line);
          n->v = std::move(v);
        } else {
          // The value takes the function's return type, so return 3.9 in an int function yields 3.
          n->v = conv(std::move(v), rt, s.line);
        }
      }
      return n;
    }
    case StmtKind::Empty: return std::make_unique<Block>();
  }
  return std::make_unique<Block>();
}

// The body of if/while/for opens its own scope even without braces.
StmtNodeP CompilerState::scoped(const Stmt& s) {
  scopes.emplace_back();
  StmtNodeP n = stmt(s);
  scopes.pop_back();
  return n;
}

}  // namespace cinterp
