// The Dart compiler: statements.

#include "services/runners/dart/dart_compile_p.h"

namespace dartrun::compiler {

XStmt* Compiler::block(const Block* b) {
  auto* s = E(b, in_.stmt<SBlock>());
  push();
  // local functions may call each other: declare them all first
  for (const Stmt* st : b->statements)
    if (const auto* fd = st->as<FunctionDeclarationStatement>()) fn_->declare(sym(fd->function->name));
  for (const Stmt* st : b->statements) s->body.push_back(stmt(st));
  pop();
  if (s->body.size() == 1) return s->body[0];  // one pass through the block fewer
  return s;
}

XStmt* Compiler::varDecls(const VariableDeclarationList* list) {
  auto* blk = in_.stmt<SBlock>();
  const TypeKind t = kindOf(list->type);
  const bool doubleList = isDoubleList(list->type);
  for (const VariableDeclaration* v : list->variables) {
    auto* sv = E(v, in_.stmt<SVar>());
    if (list->has(kLate)) {
      // unset until assigned or, with an initialiser, until first read
      sv->init = in_.expr<XConst>(lateUnset());
      sv->type = t;
      sv->slot = fn_->declare(sym(v->name), t);
      LateLocal late;
      late.name = nameOf(v->name);
      if (v->initializer) late.init = compileThunk(v->initializer, late.name, t);
      fn_->lates[sv->slot] = late;
      blk->body.push_back(sv);
      continue;
    }
    if (v->initializer) {
      constDepth_ += list->has(kConst);
      sv->init = expr(v->initializer);
      constDepth_ -= list->has(kConst);
      if (doubleList)
        if (auto* l = dynamic_cast<XList*>(sv->init)) l->elemType = TypeKind::Double;
      // A literal of another type is refused before the run, as the compiler would.
      if (t != TypeKind::Any && t != TypeKind::Num) {
        if (auto* k = dynamic_cast<XConst*>(sv->init)) {
          const Value& cv = k->v;
          QString vt;
          if (cv.isString() && t != TypeKind::String) vt = QStringLiteral("String");
          else if (cv.isInt() && (t == TypeKind::String || t == TypeKind::Bool)) vt = QStringLiteral("int");
          else if (cv.isDouble() && t != TypeKind::Double) vt = QStringLiteral("double");
          else if (cv.isBool() && t != TypeKind::Bool) vt = QStringLiteral("bool");
          if (!vt.isEmpty()) {
            static const char* names[] = {"dynamic", "int", "double", "num", "String", "bool"};
            compileError(QStringLiteral("Type mismatch: variable ") + nameOf(v->name) + QStringLiteral(" is specified as type ") +
                         QLatin1String(names[static_cast<int>(t)]) +
                         QStringLiteral(", but is initialized to an incompatible value of type ") + vt + QStringLiteral(" (baris ") +
                         QString::number(lineOf(v)) + u')');
          }
        }
      }
    }
    sv->type = t;
    sv->slot = fn_->declare(sym(v->name), t);
    blk->body.push_back(sv);
  }
  if (blk->body.size() == 1) return blk->body[0];
  return blk;
}

XStmt* Compiler::stmt(const Stmt* s) {
  switch (s->kind) {
    case NodeKind::Block: return block(s->as<Block>());
    case NodeKind::ExpressionStatement: return E(s, in_.stmt<SExpr>(expr(s->as<ExpressionStatement>()->expression)));
    case NodeKind::VariableDeclarationStatement: return varDecls(s->as<VariableDeclarationStatement>()->variables);
    case NodeKind::FunctionDeclarationStatement: {
      const FunctionDeclaration* fd = s->as<FunctionDeclarationStatement>()->function;
      const Res r = lookup(sym(fd->name), nameOf(fd->name));
      FuncCode* code = compileClosure(fd->function, nameOf(fd->name));
      code->returnType = kindOf(fd->returnType);
      auto* sv = E(s, in_.stmt<SVar>());
      sv->slot = r.slot;
      sv->init = in_.expr<XClosure>(code);
      return sv;
    }
    case NodeKind::IfStatement: {
      const auto* i = s->as<IfStatement>();
      if (i->casePattern) {
        auto* n = E(s, in_.stmt<SIfCase>());
        n->subject = expr(i->condition);
        push();
        n->pat = pattern(i->casePattern, true);
        if (i->guard) n->guard = expr(i->guard);
        n->then = stmt(i->thenStatement);
        pop();
        if (i->elseStatement) n->otherwise = stmt(i->elseStatement);
        return n;
      }
      auto* n = E(s, in_.stmt<SIf>());
      n->cond = expr(i->condition);
      push();
      n->then = stmt(i->thenStatement);
      pop();
      if (i->elseStatement) {
        push();
        n->otherwise = stmt(i->elseStatement);
        pop();
      }
      return n;
    }
    case NodeKind::WhileStatement:
    case NodeKind::DoStatement:
    case NodeKind::ForStatement:
    case NodeKind::SwitchStatement: return loopStmt(s, nullptr);
    case NodeKind::TryStatement: return tryStmt(s->as<TryStatement>());
    case NodeKind::BreakStatement: {
      auto* n = E(s, in_.stmt<SBreak>());
      if (const Identifier* l = s->as<BreakStatement>()->label) n->label = reinterpret_cast<const void*>(static_cast<std::intptr_t>(sym(l) + 1));
      return n;
    }
    case NodeKind::ContinueStatement: {
      auto* n = E(s, in_.stmt<SContinue>());
      if (const Identifier* l = s->as<ContinueStatement>()->label) n->label = reinterpret_cast<const void*>(static_cast<std::intptr_t>(sym(l) + 1));
      return n;
    }
    case NodeKind::ReturnStatement: {
      auto* n = E(s, in_.stmt<SReturn>());
      if (const Expr* e = s->as<ReturnStatement>()->expression) n->e = expr(e);
      return n;
    }
    case NodeKind::LabeledStatement: {
      const auto* ls = s->as<LabeledStatement>();
      const void* label = reinterpret_cast<const void*>(static_cast<std::intptr_t>(sym(ls->labels.back()) + 1));
      const Stmt* inner = ls->statement;
      if (inner->kind == NodeKind::WhileStatement || inner->kind == NodeKind::DoStatement ||
          inner->kind == NodeKind::ForStatement || inner->kind == NodeKind::SwitchStatement)
        return loopStmt(inner, label);
      auto* n = E(s, in_.stmt<SLabeled>());
      n->body = stmt(inner);
      n->label = label;
      return n;
    }
    case NodeKind::AssertStatement:
    case NodeKind::EmptyStatement: return in_.stmt<SBlock>();
    case NodeKind::PatternVariableDeclarationStatement: {
      const auto* pv = s->as<PatternVariableDeclarationStatement>();
      auto* n = E(s, in_.stmt<SIfCase>());
      n->subject = expr(pv->initializer);
      n->pat = pattern(pv->pattern, true);
      return n;
    }
    case NodeKind::YieldStatement: errorAt(s, QStringLiteral("'yield' belum didukung."));
    default: errorAt(s, QStringLiteral("Pernyataan ini belum didukung."));
  }
}

namespace {
// Whether a closure (a function expression or a local function) is written
// inside the node: only then can a loop pass's variables outlive the pass.
bool hasClosure(const Node* n) {
  bool found = false;
  walk(n, [&](const Node* x) {
    if (x->kind == NodeKind::FunctionExpression || x->kind == NodeKind::FunctionDeclarationStatement) found = true;
    return !found;
  });
  return found;
}
}  // namespace

Compiler::PassScope::PassScope(Compiler& c) : comp(c), saved(c.fn_) {
  ctx.parent = c.fn_;
  ctx.code = c.fn_->code;
  ctx.blocks.emplace_back();
  c.fn_ = &ctx;
}
Compiler::PassScope::~PassScope() { comp.fn_ = saved; }

XStmt* Compiler::passBody(const Stmt* body) {
  if (!hasClosure(body)) {
    push();
    XStmt* b = stmt(body);
    pop();
    return b;
  }
  PassScope scope(*this);
  auto* n = E(body, in_.stmt<SPassFrame>());
  n->body = stmt(body);
  n->cells = scope.ctx.cells;
  return n;
}

XStmt* Compiler::loopStmt(const Stmt* s, const void* label) {
  if (const auto* w = s->as<WhileStatement>()) {
    auto* n = E(s, in_.stmt<SWhile>());
    n->cond = expr(w->condition);
    n->body = passBody(w->body);
    n->label = label;
    return n;
  }
  if (const auto* d = s->as<DoStatement>()) {
    auto* n = E(s, in_.stmt<SDo>());
    n->body = passBody(d->body);
    n->cond = expr(d->condition);
    n->label = label;
    return n;
  }
  if (const auto* sw = s->as<SwitchStatement>()) return switchStmt(sw, label);
  const auto* f = s->as<ForStatement>();
  if (f->isAwait) errorAt(s, QStringLiteral("'await for' belum didukung."));
  if (const auto* each = f->parts->as<ForEachParts>()) return forEach(each, f->body, label, s);
  const auto* parts = f->parts->as<ForLoopParts>();
  if (hasClosure(s)) {
    auto* n = E(s, in_.stmt<SForFresh>());
    PassScope scope(*this);
    if (parts->variables) n->init.push_back(varDecls(parts->variables));
    n->loopVars = scope.ctx.cells;  // the body's own variables are declared afresh every pass
    for (const Expr* e : parts->initializers) n->init.push_back(in_.stmt<SExpr>(expr(e)));
    if (parts->condition) n->cond = expr(parts->condition);
    for (const Expr* e : parts->updaters) n->update.push_back(expr(e));
    push();
    n->body = stmt(f->body);
    pop();
    n->cells = scope.ctx.cells;
    n->label = label;
    return n;
  }
  auto* n = E(s, in_.stmt<SFor>());
  push();
  if (parts->variables) n->init.push_back(varDecls(parts->variables));
  for (const Expr* e : parts->initializers) n->init.push_back(in_.stmt<SExpr>(expr(e)));
  if (parts->condition) n->cond = expr(parts->condition);
  for (const Expr* e : parts->updaters) n->update.push_back(expr(e));
  push();
  n->body = stmt(f->body);
  pop();
  pop();
  n->label = label;
  return n;
}

XStmt* Compiler::forEach(const ForEachParts* parts, const Stmt* body, const void* label, const Node* at) {
  auto* n = E(at, in_.stmt<SForIn>());
  n->iterable = expr(parts->iterable);
  if (hasClosure(body)) {
    // the loop variable and the body in a frame per pass, the element read
    // from the function's frame one level out
    n->tmp = fn_->temp();
    PassScope scope(*this);
    XExpr* tmpRead = in_.expr<XLocalOuter>(1, n->tmp);
    auto* pass = E(body, in_.stmt<SPassFrame>());
    auto* inner = in_.stmt<SBlock>();
    if (parts->variable) {
      auto* sv = in_.stmt<SVar>();
      sv->type = kindOf(parts->variable->type);
      sv->slot = fn_->declare(sym(parts->variable->name), sv->type);
      sv->init = tmpRead;
      inner->body.push_back(sv);
    } else if (parts->pattern) {
      auto* pc = in_.stmt<SIfCase>();
      pc->subject = tmpRead;
      pc->pat = pattern(parts->pattern, true);
      inner->body.push_back(pc);
    } else {
      inner->body.push_back(in_.stmt<SExpr>(assignTo(parts->target, [&](auto& a) { a->value = tmpRead; })));
    }
    push();
    inner->body.push_back(stmt(body));
    pop();
    pass->body = inner;
    pass->cells = scope.ctx.cells;
    n->bind = in_.stmt<SBlock>();
    n->body = pass;
    n->label = label;
    return n;
  }
  push();
  n->tmp = fn_->temp();
  auto* tmpRead = in_.expr<XLocal>(n->tmp);
  if (parts->variable) {
    auto* sv = in_.stmt<SVar>();
    sv->type = kindOf(parts->variable->type);
    sv->slot = fn_->declare(sym(parts->variable->name), sv->type);
    sv->init = tmpRead;
    n->bind = sv;
  } else if (parts->pattern) {
    auto* pc = in_.stmt<SIfCase>();
    pc->subject = tmpRead;
    pc->pat = pattern(parts->pattern, true);
    n->bind = pc;
  } else {
    n->bind = in_.stmt<SExpr>(assignTo(parts->target, [&](auto& a) { a->value = tmpRead; }));
  }
  push();
  n->body = stmt(body);
  pop();
  pop();
  n->label = label;
  return n;
}

XStmt* Compiler::switchStmt(const SwitchStatement* s, const void* label) {
  auto* n = E(s, in_.stmt<SSwitch>());
  n->subject = expr(s->subject);
  n->label = label;
  push();
  for (const SwitchMember* m : s->members) {
    // members without statements fall through to the next body
    push();
    SSwitch::Case c;
    if (const auto* sc = m->as<SwitchCase>()) {
      c.pat = pattern(sc->pattern, true);
      if (sc->guard) c.guard = expr(sc->guard);
    }
    c.body = static_cast<int>(n->bodies.size());
    n->cases.push_back(c);
    if (!m->statements.empty()) {
      auto* b = in_.stmt<SBlock>();
      for (const Stmt* st : m->statements) b->body.push_back(stmt(st));
      n->bodies.push_back(b);
    }
    pop();
  }
  pop();
  for (auto& c : n->cases)
    if (c.body >= static_cast<int>(n->bodies.size())) c.body = -1;
  return n;
}

XStmt* Compiler::tryStmt(const TryStatement* t) {
  auto* n = E(t, in_.stmt<STry>());
  n->body = block(t->body);
  for (const CatchClause* cc : t->catchClauses) {
    STry::Catch c;
    push();
    if (cc->onType) {
      c.any = false;
      c.type = typeRef(cc->onType);
    }
    if (cc->exceptionParameter) c.exSlot = fn_->declare(sym(cc->exceptionParameter));
    if (cc->stackTraceParameter) c.stackSlot = fn_->declare(sym(cc->stackTraceParameter));
    c.body = block(cc->body);
    pop();
    n->catches.push_back(c);
  }
  if (t->finallyBlock) n->finally = block(t->finallyBlock);
  return n;
}

}  // namespace dartrun::compiler
