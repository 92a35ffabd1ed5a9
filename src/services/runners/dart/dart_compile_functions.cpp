// The Dart compiler: parameters, bodies and closures.

#include "services/runners/dart/dart_compile_p.h"

namespace dartrun::compiler {

// Compiles function-like code into FuncCode objects: queued functions, constructors and
// initialiser expressions go through compilePending, while closures and single expressions inside
// them get a FuncCode of their own. Each one has its own FnCtx, installed in fn_ while its
// parameters and body are compiled, and its slot count is read from that context at the end.
// Parameters are bound before the body so that their names are declared by then. A nested context
// links to the enclosing one through parent, and fn_ is put back afterwards.
void Compiler::bindParams(FuncCode* code, const FormalParameterList* params, ClassInfo* ctorClass) {
  if (!params) return;
  int positional = 0, required = 0;
  for (const FormalParameter* p : params->parameters) {
    ParamInfo pi;
    pi.name = sym(p->name);
    pi.named = p->isNamed();
    pi.optional = p->isOptional();
    pi.required = p->has(kRequired);
    pi.type = kindOf(p->type);
    if (p->prefix == ParameterPrefix::This && ctorClass) {
      const Member* m = ctorClass->member(pi.name);
      // The lines below index fieldTypes with m->field, so a name that is unknown or has no field
      // number must not get past this check.
      if (!m || m->field < 0) errorAt(p, QStringLiteral("'") + nameOf(p->name) + QStringLiteral("' bukan field kelas ini."));
      pi.thisField = m->field;
      // An untyped `this.x` takes the type of its field, so with `double x` it also sets
      // doubleParams below.
      if (pi.type == TypeKind::Any) pi.type = ctorClass->fieldTypes[static_cast<std::size_t>(m->field)];
    }
    if (p->prefix == ParameterPrefix::Super) pi.thisName = pi.name;  // passed on to the super constructor
    pi.slot = fn_->declare(pi.name, pi.type);
    if (!pi.named) {
      ++positional;
      // `f(a, [b])` ends with positional 2 and required 1. Named parameters change neither count,
      // even when they are marked required.
      if (!pi.optional) ++required;
    } else {
      code->hasNamed = true;
    }
    if (pi.type == TypeKind::Double) code->doubleParams = true;
    code->params.push_back(pi);
  }
  // defaults are compiled once every parameter has its slot
  std::size_t i = 0;
  // i pairs each parameter with the entry pushed for it above, which relies on code->params being
  // empty on entry.
  for (const FormalParameter* p : params->parameters) {
    if (p->defaultValue) code->params[i].defaultValue = expr(p->defaultValue);
    ++i;
  }
  code->positionalCount = positional;
  code->requiredPositional = required;
}

void Compiler::compileBody(FuncCode* code, const FunctionBody* body) {
  if (!body) return;
  code->isAsync = body->isAsync();
  code->isGenerator = body->isGenerator();
  if (code->isGenerator) errorAt(body, QStringLiteral("Fungsi generator (sync*/async*) belum didukung."));
  if (const auto* eb = body->as<ExpressionFunctionBody>()) {
    code->exprBody = expr(eb->expression);
  } else if (const auto* bb = body->as<BlockFunctionBody>()) {
    code->body = block(bb->block);
  }
}

void Compiler::markCaptured() {
  // Starts at the function being compiled and climbs through parent, so with a closure inside a
  // closure both outer functions are flagged.
  for (FnCtx* f = fn_; f; f = f->parent)
    if (f->code) f->code->captured = true;
}

FuncCode* Compiler::compileClosure(const FunctionExpression* fe, const QString& name, int selfSlot) {
  (void)selfSlot;
  markCaptured();
  FuncCode* code = newFunc(name);
  // Cleared before the body is compiled, because a closure nested in that body sets it again
  // through markCaptured.
  code->captured = false;
  code->isStatic = !hasThis_;
  FnCtx ctx;
  ctx.parent = fn_;
  ctx.code = code;
  ctx.blocks.emplace_back();
  FnCtx* saved = fn_;
  fn_ = &ctx;
  bindParams(code, fe->parameters, nullptr);
  compileBody(code, fe->body);
  fn_ = saved;
  code->slotCount = ctx.cells;
  return code;
}

// Wraps one expression as a function without parameters. It is compiled in a child context, so the
// enclosing functions are marked as captured just as for a closure.
FuncCode* Compiler::compileThunk(const Expr* e, const QString& name, TypeKind type) {
  markCaptured();
  FuncCode* code = newFunc(name);
  code->captured = false;
  code->isStatic = !hasThis_;
  code->returnType = type;
  FnCtx ctx;
  ctx.parent = fn_;
  ctx.code = code;
  ctx.blocks.emplace_back();
  FnCtx* saved = fn_;
  fn_ = &ctx;
  code->exprBody = expr(e);
  fn_ = saved;
  code->slotCount = ctx.cells;
  return code;
}

void Compiler::compilePending(Pending& p) {
  lib_ = p.lib;
  u_ = p.lib->unit;
  cls_ = p.cls;
  hasThis_ = p.hasThis;
  FnCtx ctx;
  ctx.code = p.code;
  ctx.blocks.emplace_back();
  fn_ = &ctx;
  FuncCode* code = p.code;
  code->captured = false;
  if (p.expr) {
    // Only a const initialiser is compiled with a depth of 1; the reset to 0 keeps that from
    // leaking into the next entry.
    constDepth_ = p.constValue ? 1 : 0;
    code->exprBody = expr(p.expr);
    constDepth_ = 0;
    if (code->returnType == TypeKind::Any) {
      // `final List<double> x = [1, 2]` and friends are handled by the literal
    }
  } else if (p.ctor) {
    const ConstructorDeclaration* cd = p.ctor;
    CtorInfo* ci = p.ctorInfo;
    bindParams(code, cd->parameters, p.cls);
    if (cd->redirectedType) {
      ci->redirects = true;
      ci->redirectClass = findClass(p.lib, cd->redirectedType);
      ci->redirectName = cd->redirectedName ? sym(cd->redirectedName) : 0;
    }
    for (const Node* init : cd->initializers) {
      CtorInit x;
      if (const auto* fi = init->as<FieldInitializer>()) {
        x.kind = CtorInit::Field;
        const Member* m = p.cls->member(sym(fi->field));
        if (!m || m->field < 0) errorAt(fi, QStringLiteral("'") + nameOf(fi->field) + QStringLiteral("' bukan field kelas ini."));
        x.field = m->field;
        x.doubleField = p.cls->fieldTypes[static_cast<std::size_t>(m->field)] == TypeKind::Double;
        const bool savedThis = hasThis_;
        // A field initialiser is compiled without `this`, so a closure or thunk inside it becomes
        // static too. The old value returns before the next initialiser and the body.
        hasThis_ = false;
        x.value = expr(fi->value);
        hasThis_ = savedThis;
      } else if (const auto* si = init->as<SuperInitializer>()) {
        x.kind = CtorInit::Super;
        // 0 stands for the unnamed constructor, the same key addMembers uses in ctors.
        x.ctorName = si->name ? sym(si->name) : 0;
        ArgList a = args(si->arguments);
        x.args = a.pos;
        x.named = a.named;
        ci->explicitSuper = true;
      } else if (const auto* ri = init->as<RedirectingInitializer>()) {
        x.kind = CtorInit::Redirect;
        x.ctorName = ri->name ? sym(ri->name) : 0;
        ArgList a = args(ri->arguments);
        x.args = a.pos;
        x.named = a.named;
      } else {
        continue;  // asserts are off, as in `dart run`
      }
      ci->inits.push_back(std::move(x));
    }
    compileBody(code, cd->body);
  } else {
    bindParams(code, p.params, nullptr);
    compileBody(code, p.body);
  }
  code->slotCount = ctx.cells;
  fn_ = nullptr;
}

}  // namespace dartrun::compiler
