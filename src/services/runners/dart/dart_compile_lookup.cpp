// The Dart compiler: names to frame cells (hops frames out for closures),
// globals, members and built-ins; type annotations.

#include "services/runners/dart/dart_compile_p.h"

namespace dartrun::compiler {

// Turns names into what they stand for while code is compiled. lookup works from the inside out:
// locals of the enclosing functions, statics and members of the current class, the current
// library, its prefixes and imports, the core library, then built-ins; the first hit wins, which
// gives shadowing. lookupIn searches the top-level names of one library, and typeRef uses both to
// tie an annotation to its class. Results depend on fn_, cls_, hasThis_ and lib_, so these must
// describe the code being compiled before a call.
Res Compiler::lookupIn(Library* lib, Sym s, bool publicOnly) {
  Res r;
  auto it = lib->top.find(s);
  if (it == lib->top.end()) return r;
  // A private name seen from outside gives None, just like an undeclared one, so the caller goes
  // on to its next scope.
  if (publicOnly && symName(s).startsWith(u'_')) return r;
  const TopDecl& d = it->second;
  switch (d.kind) {
    case TopDecl::Fn: r.kind = Res::TopFn; r.fn = d.fn; break;
    case TopDecl::Getter: r.kind = Res::TopGetter; r.fn = d.fn; break;
    case TopDecl::Var: r.kind = Res::Global; r.slot = d.slot; r.type = d.type; break;
    case TopDecl::Class: r.kind = Res::Class; r.cls = d.cls; break;
    case TopDecl::Typedef: r.kind = Res::TypeName; r.typeName = symName(s); break;
    default: break;
  }
  r.lib = lib;
  return r;
}

Res Compiler::lookup(Sym s, const QString& name) {
  Res r;
  int hops = 0;
  // Each step to a parent context adds a hop: a name declared two functions out gets hops 2.
  // Blocks and their entries are read backwards, so the latest inner declaration hides earlier
  // ones.
  for (FnCtx* f = fn_; f; f = f->parent, ++hops) {
    for (auto b = f->blocks.rbegin(); b != f->blocks.rend(); ++b)
      for (auto v = b->rbegin(); v != b->rend(); ++v)
        if (v->first == s) {
          r.kind = Res::Local;
          r.hops = hops;
          r.slot = v->second;
          r.type = f->slotTypes[static_cast<std::size_t>(v->second)];
          // Points into the context's own map, so it must not be used after that FnCtx is gone.
          if (auto late = f->lates.find(v->second); late != f->lates.end()) r.late = &late->second;
          return r;
        }
  }
  if (cls_) {
    // Statics need no `this`, so they are tried before hasThis_ is looked at.
    if (auto it = cls_->statics.find(s); it != cls_->statics.end()) {
      if (it->second.staticSlot >= 0) {
        r.kind = Res::StaticField;
        r.slot = it->second.staticSlot;
        r.type = in_.globalInfo[static_cast<std::size_t>(r.slot)].type;
      } else {
        r.kind = Res::StaticMethod;
        r.fn = it->second.method ? it->second.method : it->second.getter;
        // A static with only a getter is reported as TopGetter, so reading it means running fn.
        if (!it->second.method) r.kind = Res::TopGetter;
      }
      r.cls = cls_;
      return r;
    }
    // These three names exist on every Dart object, so they count as members even when the class
    // declares none of them.
    if (hasThis_ && (cls_->members.count(s) || s == S_runtimeType || s == S_hashCode || s == S_toString)) {
      r.kind = Res::Member;
      r.cls = cls_;
      return r;
    }
  }
  if (lib_) {
    r = lookupIn(lib_, s, false);
    if (r.kind != Res::None) return r;
    if (auto it = lib_->prefixes.find(s); it != lib_->prefixes.end()) {
      r.kind = Res::Prefix;
      r.lib = it->second;
      return r;
    }
    if (lib_->mathPrefixes.count(s)) {
      r.kind = Res::MathPrefix;
      return r;
    }
    for (const auto& im : lib_->imports) {
      // An empty show list lets every public name through; a name must pass both show and hide.
      // The first import that has it wins.
      if (!im.show.empty() && std::find(im.show.begin(), im.show.end(), s) == im.show.end()) continue;
      if (std::find(im.hide.begin(), im.hide.end(), s) != im.hide.end()) continue;
      r = lookupIn(im.lib, s, true);
      if (r.kind != Res::None) return r;
    }
  }
  // Coming after the imports, core names can be hidden by the program's own. Core itself was
  // already searched above, private names included.
  if (core_ && lib_ != core_) {
    r = lookupIn(core_, s, true);
    if (r.kind != Res::None) return r;
  }
  if (lib_ && lib_->math) {
    if (BuiltinFnPtr b = findMathBuiltin(s)) {
      r.kind = Res::MathBuiltin;
      r.builtin = b;
      return r;
    }
    Value k;
    if (findMathConstant(s, &k)) {
      r.kind = Res::MathConst;
      r.constant = k;
      return r;
    }
  }
  if (BuiltinFnPtr b = findGlobalBuiltin(s)) {
    r.kind = Res::Builtin;
    r.builtin = b;
    return r;
  }
  if (isBuiltinTypeName(name)) {
    r.kind = Res::TypeName;
    r.typeName = name;
    return r;
  }
  // Inside an extension an unresolved name may belong to the extended object, so it is not
  // reported as None.
  if (cls_ && cls_->isExtension && hasThis_) {
    r.kind = Res::ExtensionThis;
    return r;
  }
  return r;
}

TypeRef Compiler::typeRef(const TypeAnnotation* t) {
  TypeRef r;
  if (!t) {
    r.name = QStringLiteral("dynamic");
    return r;
  }
  if (const auto* n = t->as<NamedType>()) {
    r.name = nameOf(n->name);
    r.nullable = n->nullable;
    Res res;
    if (n->prefix) {
      auto it = lib_->prefixes.find(sym(n->prefix));
      if (it != lib_->prefixes.end()) res = lookupIn(it->second, sym(n->name), true);
    } else {
      res = lookup(sym(n->name), r.name);
    }
    // Any other result leaves only the name in the TypeRef, with no class attached.
    if (res.kind == Res::Class) r.cls = res.cls;
    return r;
  }
  if (t->as<FunctionType>()) {
    r.name = QStringLiteral("Function");
    r.nullable = t->as<FunctionType>()->nullable;
    return r;
  }
  r.name = QStringLiteral("Record");
  return r;
}

}  // namespace dartrun::compiler
