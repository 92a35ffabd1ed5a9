// The Dart compiler: libraries, imports (as, show, hide), classes with their
// member tables (mixins copied in).

#include "services/runners/dart/dart_compile_p.h"

namespace dartrun::compiler {

// Builds the tables that describe each library before function bodies are compiled. addLibrary
// parses and stores a source, declareTop enters its top-level names, resolveImports links it to
// other libraries, and buildClass with addMembers lays out the members of each class. Imports and
// declarations have to be in place before buildClass, since it finds superclasses, mixins and
// interfaces by name. Bodies and initialisers are only queued in pending_, for compilePending to
// work through. lib_ and u_ name the library being worked on, so code that moves to another
// library has to set them again.
Library* Compiler::addLibrary(const QString& path, const QString& source, bool isCore) {
  auto lib = std::make_unique<Library>();
  lib->path = path;
  lib->isCore = isCore;
  // in_.units owns the parsed unit and the library keeps just a raw pointer to it, so the unit has
  // to outlive the library's use of it.
  in_.units.push_back(parseUnit(source));
  lib->unit = in_.units.back().get();
  libs_.push_back(std::move(lib));
  return libs_.back().get();
}

// Enters names without looking into bodies, so declarations can refer to each other whatever their
// order in the source.
void Compiler::declareTop(Library* lib) {
  lib_ = lib;
  u_ = lib->unit;
  auto addClass = [&](const Identifier* name, const Node* decl) {
    in_.classes.push_back(std::make_unique<ClassInfo>());
    ClassInfo* ci = in_.classes.back().get();
    ci->name = nameOf(name);
    ci->isCore = lib->isCore;
    TopDecl d;
    d.kind = TopDecl::Class;
    d.cls = ci;
    lib->top[sym(name)] = d;
    if (lib->isCore) in_.coreClasses[ci->name] = ci;
    (void)decl;
    return ci;
  };
  for (const Declaration* d : lib->unit->root()->declarations) {
    if (const auto* c = d->as<ClassDeclaration>()) {
      ClassInfo* ci = addClass(c->name, c);
      ci->isAbstract = c->has(kAbstract);
      lib->classDecls.emplace_back(c, ci);
    } else if (const auto* m = d->as<MixinDeclaration>()) {
      ClassInfo* ci = addClass(m->name, m);
      ci->isMixin = true;
      lib->mixinDecls.emplace_back(m, ci);
    } else if (const auto* en = d->as<EnumDeclaration>()) {
      ClassInfo* ci = addClass(en->name, en);
      ci->isEnum = true;
      lib->enumDecls.emplace_back(en, ci);
    } else if (const auto* ex = d->as<ExtensionDeclaration>()) {
      in_.classes.push_back(std::make_unique<ClassInfo>());
      ClassInfo* ci = in_.classes.back().get();
      ci->isExtension = true;
      // An extension gets a ClassInfo even without a name, but only a named one is entered in top.
      ci->name = ex->name ? nameOf(ex->name) : QStringLiteral("<extension>");
      if (ex->name) {
        TopDecl td;
        td.kind = TopDecl::Class;
        td.cls = ci;
        lib->top[sym(ex->name)] = td;
      }
      lib->extDecls.emplace_back(ex, ci);
    } else if (const auto* f = d->as<FunctionDeclaration>()) {
      const Sym s = sym(f->name);
      // A reference to the shared entry, so a getter and a setter with the same name end up
      // together in one TopDecl.
      TopDecl& td = lib->top[s];
      FuncCode* code = newFunc(nameOf(f->name));
      code->returnType = kindOf(f->returnType);
      pending_.push_back({lib, nullptr, false, code, f->function->parameters, f->function->body, nullptr});
      if (f->property == PropertyKind::Setter) {
        td.setter = code;
        // A setter that comes first already makes the entry a Getter; a getter that follows fills
        // in fn and leaves the setter alone.
        if (td.kind == TopDecl::None) td.kind = TopDecl::Getter;
      } else {
        td.kind = f->property == PropertyKind::Getter ? TopDecl::Getter : TopDecl::Fn;
        td.fn = code;
      }
    } else if (const auto* v = d->as<TopLevelVariableDeclaration>()) {
      const TypeKind t = kindOf(v->variables->type);
      for (const VariableDeclaration* var : v->variables->variables) {
        TopDecl td;
        td.kind = TopDecl::Var;
        td.type = t;
        td.slot = newGlobal(nameOf(var->name), t);
        lib->top[sym(var->name)] = td;
        if (var->initializer) {
          FuncCode* init = newFunc(nameOf(var->name));
          init->returnType = t;
          // The slot points to the function that computes its value, while the expression itself
          // waits in pending_ under that same FuncCode.
          in_.globalInfo[static_cast<std::size_t>(td.slot)].init = init;
          pending_.push_back({lib, nullptr, false, init, nullptr, nullptr, var->initializer});
          // Applies to the entry just pushed, so nothing may be queued between these two lines.
          pending_.back().constValue = v->variables->has(kConst);
        } else {
          in_.globalInfo[static_cast<std::size_t>(td.slot)].state = 2;
        }
      }
    } else if (const auto* ta = d->as<TypeAlias>()) {
      TopDecl td;
      td.kind = TopDecl::Typedef;
      lib->top[sym(ta->name)] = td;
    }
  }
}

// Links imports to libraries that are already in byPath, whose keys must be project paths in the
// normalised form built below.
void Compiler::resolveImports(Library* lib, const QHash<QString, Library*>& byPath) {
  lib_ = lib;
  u_ = lib->unit;
  for (const Declaration* d : lib->unit->root()->directives) {
    const auto* imp = d->as<ImportDirective>();
    const auto* exp = d->as<ExportDirective>();
    const StringLiteral* uriLit = imp ? imp->uri : exp ? exp->uri : nullptr;
    if (!uriLit) {
      if (const auto* part = d->as<PartDirective>()) errorAt(part, QStringLiteral("'part' belum didukung."));
      continue;
    }
    const QString uri = u_->stringValue(uriLit).value_or(QString());
    if (exp) continue;  // exports of project files: names stay reachable through their own imports
    if (uri.startsWith(u"dart:")) {
      if (uri == u"dart:core") continue;
      if (uri == u"dart:math") {
        // With `as m` only the prefix is recorded and lib->math stays as it was; without a prefix
        // the flag is set for the whole library.
        if (imp->prefix) lib->mathPrefixes.insert(sym(imp->prefix));
        else lib->math = true;
        continue;
      }
      if (uri == u"dart:async" || uri == u"dart:collection" || uri == u"dart:convert") continue;
      if (uri == u"dart:io")
        errorAt(d, QStringLiteral("Pustaka 'dart:io' hanya bisa diimpor dengan import 'dart:io'; (tanpa as/show/hide). "
                                  "Yang tersedia: stdin.readLineSync, stdout.write, stdout.writeln, stderr."));
      errorAt(d, QStringLiteral("Pustaka '") + uri + QStringLiteral("' tidak tersedia di Quorvane."));
    }
    QString path = uri;
    if (path.startsWith(u"package:")) {
      // Drops the 8 characters of `package:` and then the package name, so
      // `package:app/models/user.dart` becomes `models/user.dart`.
      path = path.mid(8);
      const int slash = path.indexOf(u'/');
      path = slash < 0 ? QString() : path.mid(slash + 1);
    } else {
      // relative to the importing file
      const int slash = lib->path.lastIndexOf(u'/');
      // From `src/ui/main.dart`, the import `../model/a.dart` first gives
      // `src/ui/../model/a.dart`; the loop drops `ui` at the `..` and yields `src/model/a.dart`. A
      // `..` with nothing left to remove is ignored.
      QString base = slash < 0 ? QString() : lib->path.left(slash + 1);
      path = base + path;
      QStringList parts;
      for (const QString& p : path.split(u'/')) {
        if (p == u"..") {
          if (!parts.isEmpty()) parts.removeLast();
        } else if (p != u"." && !p.isEmpty()) {
          parts << p;
        }
      }
      path = parts.join(u'/');
    }
    Library* target = byPath.value(path, nullptr);
    if (!target) errorAt(d, QStringLiteral("File '") + uri + QStringLiteral("' tidak ditemukan di file proyek."));
    if (imp->prefix) {
      lib->prefixes[sym(imp->prefix)] = target;
      continue;
    }
    Library::Import im{target, {}, {}};
    // `show A, B hide C` puts A and B in im.show and C in im.hide; several combinators of one kind
    // add to the same list.
    for (const Combinator* c : imp->combinators)
      for (const Identifier* n : c->names) (c->hide ? im.hide : im.show).push_back(sym(n));
    lib->imports.push_back(im);
  }
}

// Gives null for a null type, an unknown prefix, or a name that is not a class, so callers have to
// handle null. Only lib_ is switched and restored; u_ stays as the caller set it.
ClassInfo* Compiler::findClass(Library* lib, const NamedType* t) {
  if (!t) return nullptr;
  Library* saved = lib_;
  lib_ = lib;
  Res r;
  if (t->prefix) {
    auto it = lib->prefixes.find(sym(t->prefix));
    if (it != lib->prefixes.end()) r = lookupIn(it->second, sym(t->name), true);
  } else {
    r = lookup(sym(t->name), nameOf(t->name));
  }
  lib_ = saved;
  return r.kind == Res::Class ? r.cls : nullptr;
}

void Compiler::buildClass(Library* lib, ClassInfo* ci, std::unordered_set<ClassInfo*>& done) {
  if (done.count(ci)) return;
  // Entered before the recursion below, so a cycle of supertypes ends instead of recursing
  // forever, and a class reached by several routes is built once.
  done.insert(ci);
  lib_ = lib;
  u_ = lib->unit;
  const NodeList<Declaration>* members = nullptr;
  std::vector<ClassInfo*> mixins, interfaces;
  // Names that do not resolve to a class are left out of the list.
  auto resolveList = [&](const NodeList<NamedType>& list, std::vector<ClassInfo*>& out) {
    for (const NamedType* t : list) {
      lib_ = lib;
      u_ = lib->unit;
      if (ClassInfo* c = findClass(lib, t)) out.push_back(c);
    }
  };
  ClassInfo* super = nullptr;
  if (const ClassDeclaration* cd = [&]() -> const ClassDeclaration* {
        for (auto& p : lib->classDecls)
          if (p.second == ci) return p.first;
        return nullptr;
      }()) {
    members = &cd->members;
    super = findClass(lib, cd->superclass);
    resolveList(cd->mixins, mixins);
    resolveList(cd->interfaces, interfaces);
  }
  for (auto& p : lib->mixinDecls)
    if (p.second == ci) {
      members = &p.first->members;
      // The `on` types count as interfaces: they add supertypes, but no members are copied from
      // them.
      resolveList(p.first->onTypes, interfaces);
      resolveList(p.first->interfaces, interfaces);
    }
  const EnumDeclaration* ed = nullptr;
  for (auto& p : lib->enumDecls)
    if (p.second == ci) {
      ed = p.first;
      members = &p.first->members;
      resolveList(p.first->mixins, mixins);
      resolveList(p.first->interfaces, interfaces);
    }
  // Finds the library that declares a class, which is needed to build it in its own scope.
  // Extensions are not searched and give null.
  auto owner = [&](ClassInfo* c) -> Library* {
    for (auto& l : libs_) {
      for (auto& p : l->classDecls)
        if (p.second == c) return l.get();
      for (auto& p : l->mixinDecls)
        if (p.second == c) return l.get();
      for (auto& p : l->enumDecls)
        if (p.second == c) return l.get();
    }
    return nullptr;
  };
  if (!super && !ci->isMixin && ci->name != u"Object") {
    // every class without `extends` extends Object; nothing to inherit here
  }
  if (super) {
    // The superclass has to be complete first, because its tables are copied as they stand at this
    // moment.
    if (Library* ol = owner(super)) buildClass(ol, super, done);
    ci->super = super;
    ci->members = super->members;
    // Own fields are numbered after the inherited ones. If the superclass has fields 0 and 1, the
    // first new field here is 2, so inherited code keeps using the right numbers.
    ci->fieldCount = super->fieldCount;
    ci->fieldTypes = super->fieldTypes;
  }
  for (ClassInfo* m : mixins)
    if (Library* ol = owner(m)) buildClass(ol, m, done);
  for (ClassInfo* i : interfaces)
    if (Library* ol = owner(i)) buildClass(ol, i, done);
  // The recursive calls leave lib_ and u_ on whichever library they built last.
  lib_ = lib;
  u_ = lib->unit;
  ci->supertypes.push_back(ci);
  auto addSupers = [&](ClassInfo* c) {
    // Taking over the whole list of each direct supertype includes the indirect ones: if B lists B
    // and A, a class C extending B ends with C, B, A. The test avoids duplicates.
    for (ClassInfo* s : c->supertypes)
      if (!ci->isSubtypeOf(s)) ci->supertypes.push_back(s);
  };
  if (super) addSupers(super);
  for (ClassInfo* m : mixins) addSupers(m);
  for (ClassInfo* i : interfaces) addSupers(i);
  if (ed) {
    // index and name come first in every enum object
    Member idx;
    // Numbered before mixin and own fields, so both keep the same field numbers whatever the enum
    // adds.
    idx.field = ci->fieldCount++;
    idx.finalField = true;
    ci->fieldTypes.push_back(TypeKind::Int);
    ci->members[S_index] = idx;
    Member nm;
    nm.field = ci->fieldCount++;
    nm.finalField = true;
    ci->fieldTypes.push_back(TypeKind::String);
    ci->members[S_name] = nm;
  }
  // Mixins bring their members (and their fields) into the class.
  for (ClassInfo* m : mixins) {
    Library* ml = owner(m);
    if (!ml) continue;
    for (auto& p : ml->mixinDecls)
      if (p.second == m) {
        lib_ = ml;
        u_ = ml->unit;
        // The mixin's declarations are compiled anew for ci, since its fields get different
        // numbers in each class that uses it. Passing ml makes the queued bodies resolve names in
        // the mixin's own library. A later mixin replaces equal names from an earlier one.
        addMembers(ml, ci, p.first->members, true);
      }
    for (auto& p : ml->classDecls)
      if (p.second == m) {
        lib_ = ml;
        u_ = ml->unit;
        addMembers(ml, ci, p.first->members, true);
      }
  }
  lib_ = lib;
  u_ = lib->unit;
  // Own members go in last, so they win over inherited and mixed-in ones.
  if (members) addMembers(lib, ci, *members, false);
  ci->userEq = nullptr;
  ci->userHash = nullptr;
  ci->userToString = nullptr;
  static const Sym eqSym = intern(u"==");
  // These lookups wait until the member table is finished, so they see the final overrides.
  // hashCode may be a getter or a field, while == and toString count only as methods.
  if (const Member* m = ci->member(eqSym); m && m->method) ci->userEq = m;
  if (const Member* m = ci->member(S_hashCode); m && (m->getter || m->field >= 0)) ci->userHash = m;
  if (const Member* m = ci->member(S_toString); m && m->method) ci->userToString = m;
  if (ed) {
    int index = 0;
    for (const EnumConstant* k : ed->constants) {
      Member st;
      // Each constant takes a global slot like a static field, but has no init function and
      // nothing queued.
      st.staticSlot = newGlobal(nameOf(k->name), TypeKind::Any);
      in_.globalInfo[static_cast<std::size_t>(st.staticSlot)].state = 2;
      ci->statics[sym(k->name)] = st;
      (void)index;
      ++index;
    }
  }
}

// Adds declarations to ci, which may come from ci itself or from a mixin, while lib is the library
// they were written in. Instance members go to members and static ones to statics, so the two
// never share an entry.
void Compiler::addMembers(Library* lib, ClassInfo* ci, const NodeList<Declaration>& members, bool fromMixin) {
  (void)fromMixin;
  for (const Declaration* d : members) {
    if (const auto* f = d->as<FieldDeclaration>()) {
      const TypeKind t = kindOf(f->fields->type);
      const bool isStatic = f->has(kStatic);
      for (const VariableDeclaration* v : f->fields->variables) {
        const Sym s = sym(v->name);
        if (isStatic) {
          Member m;
          m.staticSlot = newGlobal(nameOf(v->name), t);
          if (v->initializer) {
            FuncCode* init = newFunc(nameOf(v->name));
            init->returnType = t;
            in_.globalInfo[static_cast<std::size_t>(m.staticSlot)].init = init;
            pending_.push_back({lib, ci, false, init, nullptr, nullptr, v->initializer});
            pending_.back().constValue = f->fields->has(kConst);
          } else {
            in_.globalInfo[static_cast<std::size_t>(m.staticSlot)].state = 2;
          }
          ci->statics[s] = m;
          continue;
        }
        Member m;
        // fieldCount and fieldTypes must grow together, since a field's number is also its index
        // in fieldTypes.
        m.field = ci->fieldCount++;
        m.finalField = f->fields->has(kFinal);
        m.late = f->fields->has(kLate);
        ci->fieldTypes.push_back(t);
        FuncCode* init = nullptr;
        if (v->initializer) {
          init = newFunc(nameOf(v->name));
          init->returnType = t;
          init->isStatic = false;
          pending_.push_back({lib, ci, true, init, nullptr, nullptr, v->initializer});
        }
        // `late int x = f()` stores the unset marker in fieldInits and keeps its function in
        // lateInit. `int x = 1` puts the function in fieldInits, and a plain `int? y` adds no
        // entry.
        if (m.late) {
          // unset until assigned; an initialiser runs on the first read
          m.lateInit = init;
          ci->fieldInits.push_back({m.field, nullptr, lateUnset(), t});
        } else if (init) {
          ci->fieldInits.push_back({m.field, init, Value(), t});
        }
        // Redeclaring an inherited field points the name at the new number, while the inherited
        // slot still exists in the object.
        ci->members[s] = m;
      }
    } else if (const auto* md = d->as<MethodDeclaration>()) {
      const Sym s = sym(md->name);
      FuncCode* code = newFunc(ci->name + u'.' + nameOf(md->name));
      code->returnType = kindOf(md->returnType);
      code->owner = ci;
      code->isStatic = md->has(kStatic);
      // A method with a body is queued, with `this` available unless it is static. An abstract one
      // adds an empty entry only when the name is still unknown, so it cannot wipe out an
      // inherited implementation. An external one is registered below without a queued body.
      if (md->body && md->body->kind != NodeKind::EmptyFunctionBody)
        pending_.push_back({lib, ci, !code->isStatic, code, md->parameters, md->body, nullptr});
      else if (!md->has(kExternal)) {
        // abstract: the name is a member (for lookups in the class body); a subclass provides it
        if (!code->isStatic && !ci->members.count(s)) ci->members[s] = Member();
        continue;
      }
      Member& m = code->isStatic ? ci->statics[s] : ci->members[s];
      if (!code->isStatic) {
        // an override replaces the inherited member of the same kind
        if (md->property == PropertyKind::Getter) {
          m.getter = code;
          // Without clearing the field number, the entry would still name the inherited field
          // beside the new getter. The setter is kept, so overriding one accessor leaves the
          // other.
          m.field = -1;
          m.method = nullptr;
        } else if (md->property == PropertyKind::Setter) {
          m.setter = code;
          m.field = -1;
        } else {
          // A method replaces the whole entry, so no inherited field, getter or setter survives
          // under its name.
          m = Member();
          m.method = code;
        }
      } else {
        if (md->property == PropertyKind::Getter) m.getter = code;
        else if (md->property == PropertyKind::Setter) m.setter = code;
        else m.method = code;
      }
    } else if (const auto* cd = d->as<ConstructorDeclaration>()) {
      // Constructors belong to the declaring class and are not carried over by a mixin.
      if (fromMixin) continue;
      in_.ctorPool.push_back(std::make_unique<CtorInfo>());
      CtorInfo* ctor = in_.ctorPool.back().get();
      ctor->isFactory = cd->has(kFactory);
      FuncCode* code = newFunc(ci->name + (cd->name ? u'.' + nameOf(cd->name) : QString()));
      code->owner = ci;
      code->isStatic = ctor->isFactory;
      ctor->fn = code;
      // The unnamed constructor is stored under 0, which matches the ctorName that super and
      // redirecting initialisers use for it.
      ci->ctors[cd->name ? sym(cd->name) : 0] = ctor;
      // Queued even when there is no body, because parameters and initialisers still have to be
      // compiled. A factory is queued without `this`.
      pending_.push_back({lib, ci, !ctor->isFactory, code, cd->parameters, cd->body, nullptr, cd, ctor});
    }
  }
}

}  // namespace dartrun::compiler
