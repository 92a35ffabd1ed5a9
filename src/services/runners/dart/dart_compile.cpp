#include "services/runners/dart/dart_compile.h"

#include <unordered_set>

#include "services/dart/dart_unit.h"
#include "services/runners/dart/dart_interp.h"
#include "services/runners/dart/dart_nodes.h"

namespace dartrun {

using namespace dart;

namespace {

struct Library;

struct TopDecl {
  enum Kind { None, Fn, Getter, Var, Class, Typedef } kind = None;
  FuncCode* fn = nullptr;
  FuncCode* setter = nullptr;
  int slot = -1;
  ClassInfo* cls = nullptr;
  TypeKind type = TypeKind::Any;
};

struct Library {
  QString path;
  ParsedUnit* unit = nullptr;
  bool isCore = false;
  std::unordered_map<Sym, TopDecl> top;
  std::unordered_map<Sym, Library*> prefixes;
  std::unordered_set<Sym> mathPrefixes;
  struct Import {
    Library* lib;
    std::vector<Sym> show, hide;
  };
  std::vector<Import> imports;
  bool math = false;
  std::vector<std::pair<const ClassDeclaration*, ClassInfo*>> classDecls;
  std::vector<std::pair<const MixinDeclaration*, ClassInfo*>> mixinDecls;
  std::vector<std::pair<const EnumDeclaration*, ClassInfo*>> enumDecls;
  std::vector<std::pair<const ExtensionDeclaration*, ClassInfo*>> extDecls;
};

struct FnCtx {
  FnCtx* parent = nullptr;
  FuncCode* code = nullptr;
  std::vector<std::vector<std::pair<Sym, int>>> blocks;
  std::vector<TypeKind> slotTypes;
  int cells = 0;
  int declare(Sym s, TypeKind t = TypeKind::Any) {
    const int slot = cells++;
    slotTypes.push_back(t);
    blocks.back().emplace_back(s, slot);
    return slot;
  }
  int temp() {
    slotTypes.push_back(TypeKind::Any);
    return cells++;
  }
};

struct Res {
  enum Kind { None, Local, Global, TopFn, TopGetter, Class, Member, StaticField, StaticMethod, Prefix, MathPrefix,
              Builtin, MathBuiltin, MathConst, TypeName, ExtensionThis } kind = None;
  int hops = 0;
  int slot = -1;
  FuncCode* fn = nullptr;
  ClassInfo* cls = nullptr;
  Library* lib = nullptr;
  TypeKind type = TypeKind::Any;
  BuiltinFnPtr builtin = nullptr;
  Value constant;
  QString typeName;
};

TypeKind typeKindOf(const QString& n) {
  if (n == u"int") return TypeKind::Int;
  if (n == u"double") return TypeKind::Double;
  if (n == u"num") return TypeKind::Num;
  if (n == u"String") return TypeKind::String;
  if (n == u"bool") return TypeKind::Bool;
  return TypeKind::Any;
}

[[noreturn]] void compileError(const QString& message) { throw DartCompileFailure{QStringLiteral("CompileError: ") + message}; }

class Compiler {
 public:
  explicit Compiler(Interp& in) : in_(in) {}

  FuncCode* run(const QList<std::pair<QString, QString>>& files, const QString& entryPath, const QString& entryName);

 private:
  Interp& in_;
  std::vector<std::unique_ptr<Library>> libs_;
  Library* core_ = nullptr;
  Library* lib_ = nullptr;
  const ParsedUnit* u_ = nullptr;
  FnCtx* fn_ = nullptr;
  ClassInfo* cls_ = nullptr;
  bool hasThis_ = false;
  struct Pending {
    Library* lib;
    ClassInfo* cls;
    bool hasThis;
    FuncCode* code;
    const FormalParameterList* params;
    const FunctionBody* body;
    const Expr* expr;  // initialiser-only functions
    const ConstructorDeclaration* ctor = nullptr;
    CtorInfo* ctorInfo = nullptr;
  };
  std::vector<Pending> pending_;
  std::vector<int> cascadeSlots_;
  struct CallCheck {
    FuncCode* fn;
    Library* lib;
    const Node* at;
    std::size_t positional;
    std::vector<Sym> named;
  };
  std::vector<CallCheck> callChecks_;
  void checkCalls();
  int cascadeSlot() const { return cascadeSlots_.empty() ? 0 : cascadeSlots_.back(); }
  template <class T>
  T* elem(T* e) {
    in_.elemPool.emplace_back(e);
    return e;
  }
  template <class T>
  T* pat(T* p) {
    in_.patPool.emplace_back(p);
    return p;
  }

  // helpers
  Sym sym(const Identifier* id) const { return id ? intern(u_->name(id)) : 0; }
  QString nameOf(const Identifier* id) const { return id ? u_->name(id).toString() : QString(); }
  int lineOf(const Node* n) const { return n ? u_->lineOf(n) : 0; }
  [[noreturn]] void errorAt(const Node* n, const QString& message) const {
    QString where = QStringLiteral(" (baris ") + QString::number(lineOf(n));
    if (lib_ && lib_->path != in_.mainPath) where += QStringLiteral(" di ") + lib_->path;
    compileError(message + where + u')');
  }
  FuncCode* newFunc(const QString& name) {
    in_.funcs.push_back(std::make_unique<FuncCode>());
    FuncCode* f = in_.funcs.back().get();
    f->name = name;
    return f;
  }
  int newGlobal(const QString& name, TypeKind t) {
    in_.globals.emplace_back();
    GlobalInfo g;
    g.name = name;
    g.type = t;
    in_.globalInfo.push_back(g);
    return static_cast<int>(in_.globals.size()) - 1;
  }
  template <class T>
  T* E(const Node* at, T* node) {
    node->line = at ? lineOf(at) : 0;
    return node;
  }

  // phases
  Library* addLibrary(const QString& path, const QString& source, bool isCore);
  void declareTop(Library* lib);
  void resolveImports(Library* lib, const QHash<QString, Library*>& byPath);
  ClassInfo* findClass(Library* lib, const NamedType* t);
  void buildClass(Library* lib, ClassInfo* ci, std::unordered_set<ClassInfo*>& done);
  void addMembers(Library* lib, ClassInfo* ci, const NodeList<Declaration>& members, bool fromMixin);
  void compilePending(Pending& p);

  // scopes
  Res lookup(Sym s, const QString& name);
  Res lookupIn(Library* lib, Sym s, bool publicOnly);
  void push() { fn_->blocks.emplace_back(); }
  void pop() { fn_->blocks.pop_back(); }

  // types
  TypeRef typeRef(const TypeAnnotation* t);
  TypeKind kindOf(const TypeAnnotation* t) {
    if (const NamedType* n = t ? t->as<NamedType>() : nullptr) {
      if (n->nullable) return TypeKind::Any;
      return typeKindOf(nameOf(n->name));
    }
    return TypeKind::Any;
  }
  bool isDoubleList(const TypeAnnotation* t) {
    const NamedType* n = t ? t->as<NamedType>() : nullptr;
    return n && nameOf(n->name) == u"List" && n->typeArguments.size() == 1 &&
           kindOf(n->typeArguments[0]) == TypeKind::Double;
  }

  // functions
  void bindParams(FuncCode* code, const FormalParameterList* params, ClassInfo* ctorClass);
  FuncCode* compileClosure(const FunctionExpression* fe, const QString& name, int selfSlot = -1);
  void compileBody(FuncCode* code, const FunctionBody* body);

  // statements
  XStmt* stmt(const Stmt* s);
  XStmt* block(const Block* b);
  XStmt* loopStmt(const Stmt* s, const void* label);
  XStmt* varDecls(const VariableDeclarationList* list);
  XStmt* forEach(const ForEachParts* parts, const Stmt* body, const void* label, const Node* at);
  XStmt* switchStmt(const SwitchStatement* s, const void* label);
  XStmt* tryStmt(const TryStatement* t);

  // expressions
  XExpr* expr(const Expr* e);
  XExpr* identifier(const Identifier* id);
  XExpr* stringLit(const StringLiteral* s);
  XExpr* binary(const Binary* b);
  XExpr* prefix(const Prefix* p);
  XExpr* postfix(const Postfix* p);
  XExpr* assignment(const Assignment* a);
  template <class MakePlace>
  XExpr* assignTo(const Expr* target, MakePlace&& make);
  XExpr* invocation(const MethodInvocation* m);
  XExpr* property(const PropertyAccess* p);
  XExpr* creation(const InstanceCreation* c);
  XExpr* cascade(const Cascade* c);
  XExpr* switchExpr(const SwitchExpression* s);
  ArgList args(const ArgumentList* a);
  XElem* element(const Node* n);
  XExpr* collection(const Node* n);
  XExpr* typeValue(ClassInfo* cls, const QString& name);
  XExpr* staticAccess(ClassInfo* cls, Sym name, const Node* at);

 public:
  XPat* pattern(const Pattern* p, bool declare);
};

// ---- Libraries and declarations ---------------------------------------------------

Library* Compiler::addLibrary(const QString& path, const QString& source, bool isCore) {
  auto lib = std::make_unique<Library>();
  lib->path = path;
  lib->isCore = isCore;
  in_.units.push_back(parseUnit(source));
  lib->unit = in_.units.back().get();
  libs_.push_back(std::move(lib));
  return libs_.back().get();
}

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
      TopDecl& td = lib->top[s];
      FuncCode* code = newFunc(nameOf(f->name));
      code->returnType = kindOf(f->returnType);
      pending_.push_back({lib, nullptr, false, code, f->function->parameters, f->function->body, nullptr});
      if (f->property == PropertyKind::Setter) {
        td.setter = code;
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
          in_.globalInfo[static_cast<std::size_t>(td.slot)].init = init;
          pending_.push_back({lib, nullptr, false, init, nullptr, nullptr, var->initializer});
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
      path = path.mid(8);
      const int slash = path.indexOf(u'/');
      path = slash < 0 ? QString() : path.mid(slash + 1);
    } else {
      // relative to the importing file
      const int slash = lib->path.lastIndexOf(u'/');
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
    for (const Combinator* c : imp->combinators)
      for (const Identifier* n : c->names) (c->hide ? im.hide : im.show).push_back(sym(n));
    lib->imports.push_back(im);
  }
}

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
  done.insert(ci);
  lib_ = lib;
  u_ = lib->unit;
  const NodeList<Declaration>* members = nullptr;
  std::vector<ClassInfo*> mixins, interfaces;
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
    if (Library* ol = owner(super)) buildClass(ol, super, done);
    ci->super = super;
    ci->members = super->members;
    ci->fieldCount = super->fieldCount;
    ci->fieldTypes = super->fieldTypes;
  }
  for (ClassInfo* m : mixins)
    if (Library* ol = owner(m)) buildClass(ol, m, done);
  for (ClassInfo* i : interfaces)
    if (Library* ol = owner(i)) buildClass(ol, i, done);
  lib_ = lib;
  u_ = lib->unit;
  ci->supertypes.push_back(ci);
  auto addSupers = [&](ClassInfo* c) {
    for (ClassInfo* s : c->supertypes)
      if (!ci->isSubtypeOf(s)) ci->supertypes.push_back(s);
  };
  if (super) addSupers(super);
  for (ClassInfo* m : mixins) addSupers(m);
  for (ClassInfo* i : interfaces) addSupers(i);
  if (ed) {
    // index and name come first in every enum object
    Member idx;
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
  if (members) addMembers(lib, ci, *members, false);
  ci->userEq = nullptr;
  ci->userHash = nullptr;
  ci->userToString = nullptr;
  static const Sym eqSym = intern(u"==");
  if (const Member* m = ci->member(eqSym); m && m->method) ci->userEq = m;
  if (const Member* m = ci->member(S_hashCode); m && (m->getter || m->field >= 0)) ci->userHash = m;
  if (const Member* m = ci->member(S_toString); m && m->method) ci->userToString = m;
  if (ed) {
    int index = 0;
    for (const EnumConstant* k : ed->constants) {
      Member st;
      st.staticSlot = newGlobal(nameOf(k->name), TypeKind::Any);
      in_.globalInfo[static_cast<std::size_t>(st.staticSlot)].state = 2;
      ci->statics[sym(k->name)] = st;
      (void)index;
      ++index;
    }
  }
}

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
          } else {
            in_.globalInfo[static_cast<std::size_t>(m.staticSlot)].state = 2;
          }
          ci->statics[s] = m;
          continue;
        }
        Member m;
        m.field = ci->fieldCount++;
        m.finalField = f->fields->has(kFinal);
        ci->fieldTypes.push_back(t);
        ci->members[s] = m;
        if (v->initializer) {
          FuncCode* init = newFunc(nameOf(v->name));
          init->returnType = t;
          init->isStatic = false;
          ci->fieldInits.push_back({m.field, init, Value(), t});
          pending_.push_back({lib, ci, true, init, nullptr, nullptr, v->initializer});
        }
      }
    } else if (const auto* md = d->as<MethodDeclaration>()) {
      const Sym s = sym(md->name);
      FuncCode* code = newFunc(ci->name + u'.' + nameOf(md->name));
      code->returnType = kindOf(md->returnType);
      code->owner = ci;
      code->isStatic = md->has(kStatic);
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
          m.field = -1;
          m.method = nullptr;
        } else if (md->property == PropertyKind::Setter) {
          m.setter = code;
          m.field = -1;
        } else {
          m = Member();
          m.method = code;
        }
      } else {
        if (md->property == PropertyKind::Getter) m.getter = code;
        else if (md->property == PropertyKind::Setter) m.setter = code;
        else m.method = code;
      }
    } else if (const auto* cd = d->as<ConstructorDeclaration>()) {
      if (fromMixin) continue;
      in_.ctorPool.push_back(std::make_unique<CtorInfo>());
      CtorInfo* ctor = in_.ctorPool.back().get();
      ctor->isFactory = cd->has(kFactory);
      FuncCode* code = newFunc(ci->name + (cd->name ? u'.' + nameOf(cd->name) : QString()));
      code->owner = ci;
      code->isStatic = ctor->isFactory;
      ctor->fn = code;
      ci->ctors[cd->name ? sym(cd->name) : 0] = ctor;
      pending_.push_back({lib, ci, !ctor->isFactory, code, cd->parameters, cd->body, nullptr, cd, ctor});
    }
  }
}

// ---- Name lookup -------------------------------------------------------------------

Res Compiler::lookupIn(Library* lib, Sym s, bool publicOnly) {
  Res r;
  auto it = lib->top.find(s);
  if (it == lib->top.end()) return r;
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
  for (FnCtx* f = fn_; f; f = f->parent, ++hops) {
    for (auto b = f->blocks.rbegin(); b != f->blocks.rend(); ++b)
      for (auto v = b->rbegin(); v != b->rend(); ++v)
        if (v->first == s) {
          r.kind = Res::Local;
          r.hops = hops;
          r.slot = v->second;
          r.type = f->slotTypes[static_cast<std::size_t>(v->second)];
          return r;
        }
  }
  if (cls_) {
    if (auto it = cls_->statics.find(s); it != cls_->statics.end()) {
      if (it->second.staticSlot >= 0) {
        r.kind = Res::StaticField;
        r.slot = it->second.staticSlot;
        r.type = in_.globalInfo[static_cast<std::size_t>(r.slot)].type;
      } else {
        r.kind = Res::StaticMethod;
        r.fn = it->second.method ? it->second.method : it->second.getter;
        if (!it->second.method) r.kind = Res::TopGetter;
      }
      r.cls = cls_;
      return r;
    }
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
      if (!im.show.empty() && std::find(im.show.begin(), im.show.end(), s) == im.show.end()) continue;
      if (std::find(im.hide.begin(), im.hide.end(), s) != im.hide.end()) continue;
      r = lookupIn(im.lib, s, true);
      if (r.kind != Res::None) return r;
    }
  }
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

// ---- Functions -------------------------------------------------------------------------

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
      if (!m || m->field < 0) errorAt(p, QStringLiteral("'") + nameOf(p->name) + QStringLiteral("' bukan field kelas ini."));
      pi.thisField = m->field;
      if (pi.type == TypeKind::Any) pi.type = ctorClass->fieldTypes[static_cast<std::size_t>(m->field)];
    }
    if (p->prefix == ParameterPrefix::Super) pi.thisName = pi.name;  // passed on to the super constructor
    pi.slot = fn_->declare(pi.name, pi.type);
    if (!pi.named) {
      ++positional;
      if (!pi.optional) ++required;
    } else {
      code->hasNamed = true;
    }
    code->params.push_back(pi);
  }
  // defaults are compiled once every parameter has its slot
  std::size_t i = 0;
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

FuncCode* Compiler::compileClosure(const FunctionExpression* fe, const QString& name, int selfSlot) {
  (void)selfSlot;
  FuncCode* code = newFunc(name);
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
  if (p.expr) {
    code->exprBody = expr(p.expr);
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
        hasThis_ = false;
        x.value = expr(fi->value);
        hasThis_ = savedThis;
      } else if (const auto* si = init->as<SuperInitializer>()) {
        x.kind = CtorInit::Super;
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

// ---- Statements ------------------------------------------------------------------------

XStmt* Compiler::block(const Block* b) {
  auto* s = E(b, in_.stmt<SBlock>());
  push();
  // local functions may call each other: declare them all first
  for (const Stmt* st : b->statements)
    if (const auto* fd = st->as<FunctionDeclarationStatement>()) fn_->declare(sym(fd->function->name));
  for (const Stmt* st : b->statements) s->body.push_back(stmt(st));
  pop();
  return s;
}

XStmt* Compiler::varDecls(const VariableDeclarationList* list) {
  auto* blk = in_.stmt<SBlock>();
  const TypeKind t = kindOf(list->type);
  const bool doubleList = isDoubleList(list->type);
  for (const VariableDeclaration* v : list->variables) {
    auto* sv = E(v, in_.stmt<SVar>());
    if (v->initializer) {
      sv->init = expr(v->initializer);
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

XStmt* Compiler::loopStmt(const Stmt* s, const void* label) {
  if (const auto* w = s->as<WhileStatement>()) {
    auto* n = E(s, in_.stmt<SWhile>());
    n->cond = expr(w->condition);
    push();
    n->body = stmt(w->body);
    pop();
    n->label = label;
    return n;
  }
  if (const auto* d = s->as<DoStatement>()) {
    auto* n = E(s, in_.stmt<SDo>());
    push();
    n->body = stmt(d->body);
    pop();
    n->cond = expr(d->condition);
    n->label = label;
    return n;
  }
  if (const auto* sw = s->as<SwitchStatement>()) return switchStmt(sw, label);
  const auto* f = s->as<ForStatement>();
  if (f->isAwait) errorAt(s, QStringLiteral("'await for' belum didukung."));
  if (const auto* each = f->parts->as<ForEachParts>()) return forEach(each, f->body, label, s);
  const auto* parts = f->parts->as<ForLoopParts>();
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

// ---- Expressions -------------------------------------------------------------------------

ArgList Compiler::args(const ArgumentList* a) {
  ArgList out;
  if (!a) return out;
  for (const Expr* e : a->arguments) {
    if (const auto* ne = e->as<NamedExpression>()) out.named.emplace_back(sym(ne->name), expr(ne->expression));
    else out.pos.push_back(expr(e));
  }
  return out;
}

XExpr* Compiler::typeValue(ClassInfo* cls, const QString& name) {
  return in_.expr<XConst>(makeValue(new TypeObj(cls ? cls->name : name, cls)));
}

XExpr* Compiler::identifier(const Identifier* id) {
  const Sym s = sym(id);
  const QString name = nameOf(id);
  const Res r = lookup(s, name);
  switch (r.kind) {
    case Res::Local:
      if (r.hops == 0) return E(id, in_.expr<XLocal>(r.slot));
      return E(id, in_.expr<XLocalOuter>(r.hops, r.slot));
    case Res::Global:
    case Res::StaticField: return E(id, in_.expr<XGlobal>(r.slot));
    case Res::TopFn:
    case Res::StaticMethod: return E(id, in_.expr<XConst>(makeValue(new FuncObj(r.fn, nullptr, Value()))));
    case Res::TopGetter: {
      auto* c = E(id, in_.expr<XCallStatic>());
      c->fn = r.fn;
      return c;
    }
    case Res::Class: return typeValue(r.cls, name);
    case Res::Member:
    case Res::ExtensionThis: return E(id, in_.expr<XProp>(in_.expr<XThis>(), s));
    case Res::Builtin:
    case Res::MathBuiltin: {
      // a built-in function used as a value
      auto* k = E(id, in_.expr<XConst>(makeValue(new NativeObj(
                            [](Interp& in, const Value&, const Args& a, const void* data) {
                              return reinterpret_cast<BuiltinFnPtr>(const_cast<void*>(data))(in, a);
                            },
                            Value(), reinterpret_cast<const void*>(r.builtin), name))));
      return k;
    }
    case Res::MathConst: return E(id, in_.expr<XConst>(r.constant));
    case Res::TypeName: return typeValue(nullptr, name);
    default: break;
  }
  errorAt(id, QStringLiteral("Undefined name '") + name + QStringLiteral("'."));
}

XExpr* Compiler::stringLit(const StringLiteral* s) {
  auto* n = E(s, in_.expr<XInterp>());
  QString text;
  for (const Node* p : s->parts) {
    if (const auto* c = p->as<StringChunk>()) {
      text += u_->chunkText(c);
    } else {
      n->texts.push_back(text);
      text.clear();
      n->parts.push_back(expr(static_cast<const Expr*>(p)));
    }
  }
  n->texts.push_back(text);
  if (n->parts.empty()) return E(s, in_.expr<XConst>(str(n->texts[0])));
  return n;
}

template <BOp OP>
XExpr* makeBin(Interp& in, XExpr* a, XExpr* b) { return in.expr<XBin<OP>>(a, b); }

XExpr* Compiler::binary(const Binary* b) {
  if (b->left->kind == NodeKind::Super) {
    // super + x: the superclass's operator
    const Member* m = cls_ && cls_->super ? cls_->super->member(intern(QLatin1String(binaryOpText(b->op)))) : nullptr;
    if (!m || !m->method) errorAt(b, QStringLiteral("Operator super tidak ditemukan."));
    auto* c = E(b, in_.expr<XCallSuper>());
    c->fn = m->method;
    c->args.pos.push_back(expr(b->right));
    return c;
  }
  XExpr* l = expr(b->left);
  XExpr* r = expr(b->right);
  XExpr* n = nullptr;
  switch (b->op) {
    case BOp::And: n = in_.expr<XAnd>(l, r); break;
    case BOp::Or: n = in_.expr<XOr>(l, r); break;
    case BOp::IfNull: n = in_.expr<XIfNull>(l, r); break;
    case BOp::Add: n = makeBin<BOp::Add>(in_, l, r); break;
    case BOp::Sub: n = makeBin<BOp::Sub>(in_, l, r); break;
    case BOp::Mul: n = makeBin<BOp::Mul>(in_, l, r); break;
    case BOp::Div: n = makeBin<BOp::Div>(in_, l, r); break;
    case BOp::IntDiv: n = makeBin<BOp::IntDiv>(in_, l, r); break;
    case BOp::Mod: n = makeBin<BOp::Mod>(in_, l, r); break;
    case BOp::Lt: n = makeBin<BOp::Lt>(in_, l, r); break;
    case BOp::Gt: n = makeBin<BOp::Gt>(in_, l, r); break;
    case BOp::Le: n = makeBin<BOp::Le>(in_, l, r); break;
    case BOp::Ge: n = makeBin<BOp::Ge>(in_, l, r); break;
    case BOp::Eq: n = makeBin<BOp::Eq>(in_, l, r); break;
    case BOp::Ne: n = makeBin<BOp::Ne>(in_, l, r); break;
    case BOp::BitAnd: n = makeBin<BOp::BitAnd>(in_, l, r); break;
    case BOp::BitOr: n = makeBin<BOp::BitOr>(in_, l, r); break;
    case BOp::BitXor: n = makeBin<BOp::BitXor>(in_, l, r); break;
    case BOp::Shl: n = makeBin<BOp::Shl>(in_, l, r); break;
    case BOp::Shr: n = makeBin<BOp::Shr>(in_, l, r); break;
    case BOp::UShr: n = makeBin<BOp::UShr>(in_, l, r); break;
  }
  return E(b, n);
}

template <class MakePlace>
XExpr* Compiler::assignTo(const Expr* target, MakePlace&& make) {
  // `make` receives the node (XAssign<P>* or XIncDec<P>*) after its place is set
  if (const auto* p = target->as<Parenthesized>()) return assignTo(p->expression, make);
  if (const auto* id = target->as<Identifier>()) {
    const Res r = lookup(sym(id), nameOf(id));
    if (r.kind == Res::Local && r.hops == 0) {
      auto* n = E(target, in_.expr<XAssign<PlaceLocal>>());
      n->place.slot = r.slot;
      n->place.type = r.type;
      make(n);
      return n;
    }
    if (r.kind == Res::Local) {
      auto* n = E(target, in_.expr<XAssign<PlaceOuter>>());
      n->place.hops = r.hops;
      n->place.slot = r.slot;
      n->place.type = r.type;
      make(n);
      return n;
    }
    if (r.kind == Res::Global || r.kind == Res::StaticField) {
      auto* n = E(target, in_.expr<XAssign<PlaceGlobal>>());
      n->place.slot = r.slot;
      n->place.type = r.type;
      make(n);
      return n;
    }
    if (r.kind == Res::Member || r.kind == Res::ExtensionThis) {
      auto* n = E(target, in_.expr<XAssign<PlaceProp>>());
      n->place.target = in_.expr<XThis>();
      n->place.name = sym(id);
      make(n);
      return n;
    }
    errorAt(target, QStringLiteral("Undefined name '") + nameOf(id) + QStringLiteral("'."));
  }
  if (const auto* pa = target->as<PropertyAccess>()) {
    if (const auto* tid = pa->target->as<Identifier>()) {
      const Res r = lookup(sym(tid), nameOf(tid));
      if (r.kind == Res::Class) {
        auto it = r.cls->statics.find(sym(pa->name));
        if (it != r.cls->statics.end() && it->second.staticSlot >= 0) {
          auto* n = E(target, in_.expr<XAssign<PlaceGlobal>>());
          n->place.slot = it->second.staticSlot;
          make(n);
          return n;
        }
      }
      if (r.kind == Res::Prefix) {
        const Res t = lookupIn(r.lib, sym(pa->name), true);
        if (t.kind == Res::Global) {
          auto* n = E(target, in_.expr<XAssign<PlaceGlobal>>());
          n->place.slot = t.slot;
          make(n);
          return n;
        }
      }
    }
    auto* n = E(target, in_.expr<XAssign<PlaceProp>>());
    n->place.target = pa->target->kind == NodeKind::Super ? in_.expr<XThis>() : expr(pa->target);
    n->place.name = sym(pa->name);
    make(n);
    return n;
  }
  if (const auto* ix = target->as<IndexExpression>()) {
    auto* n = E(target, in_.expr<XAssign<PlaceIndex>>());
    n->place.target = expr(ix->target);
    n->place.index = expr(ix->index);
    make(n);
    return n;
  }
  errorAt(target, QStringLiteral("Illegal assignment to non-assignable expression."));
}

XExpr* Compiler::assignment(const Assignment* a) {
  int op = -1;
  if (a->op == dart::AssignOp::IfNull) op = -2;
  else if (a->op != dart::AssignOp::Assign) {
    BOp b;
    compoundBinaryOp(a->op, &b);
    op = static_cast<int>(b);
  }
  XExpr* value = expr(a->value);
  return assignTo(a->target, [&](auto* n) {
    n->op = op;
    n->value = value;
  });
}

// ++/-- reuse the assignment places: x++ is x = x + 1 returning the old value.
template <class P>
struct XIncDecFromAssign : XExpr {
  XAssign<P>* a;
  bool prefix;
  int delta;
  Value eval(Ctx& c) override {
    auto s = a->place.prepare(c);
    Value old = a->place.get(c, s);
    Value v;
    if (old.tag == Tag::Int) v = Value::integer(wrapAdd(old.i, delta));
    else v = binarySlow(c, BOp::Add, old, Value::integer(delta));
    a->place.set(c, s, v);
    return prefix ? v : old;
  }
};

XExpr* Compiler::prefix(const Prefix* p) {
  switch (p->op) {
    case dart::PrefixOp::Neg: {
      if (const auto* il = p->operand->as<IntegerLiteral>()) return E(p, in_.expr<XConst>(Value::integer(wrapSub(0, il->value))));
      if (const auto* dl = p->operand->as<DoubleLiteral>()) return E(p, in_.expr<XConst>(Value::real(-dl->value)));
      return E(p, in_.expr<XNeg>(expr(p->operand)));
    }
    case dart::PrefixOp::Not: return E(p, in_.expr<XNot>(expr(p->operand)));
    case dart::PrefixOp::BitNot: return E(p, in_.expr<XBitNot>(expr(p->operand)));
    case dart::PrefixOp::Inc:
    case dart::PrefixOp::Dec: {
      const int delta = p->op == dart::PrefixOp::Inc ? 1 : -1;
      if (const auto* id = p->operand->as<Identifier>()) {
        const Res r = lookup(sym(id), nameOf(id));
        if (r.kind == Res::Local && r.hops == 0 && r.type != TypeKind::Double) {
          auto* n = E(p, in_.expr<XLocalIncInt>());
          n->slot = r.slot;
          n->delta = delta;
          n->prefix = true;
          return n;
        }
      }
      XExpr* out = nullptr;
      assignTo(p->operand, [&](auto* a) {
        using A = std::remove_pointer_t<decltype(a)>;
        using P = decltype(A::place);
        auto* n = E(p, in_.expr<XIncDecFromAssign<P>>());
        n->a = a;
        n->prefix = true;
        n->delta = delta;
        out = n;
      });
      return out;
    }
  }
  return nullptr;
}

XExpr* Compiler::postfix(const Postfix* p) {
  if (p->op == dart::PostfixOp::NullAssert) return E(p, in_.expr<XNullAssert>(expr(p->operand)));
  const int delta = p->op == dart::PostfixOp::Inc ? 1 : -1;
  if (const auto* id = p->operand->as<Identifier>()) {
    const Res r = lookup(sym(id), nameOf(id));
    if (r.kind == Res::Local && r.hops == 0 && r.type != TypeKind::Double) {
      auto* n = E(p, in_.expr<XLocalIncInt>());
      n->slot = r.slot;
      n->delta = delta;
      n->prefix = false;
      return n;
    }
  }
  XExpr* out = nullptr;
  assignTo(p->operand, [&](auto* a) {
    using A = std::remove_pointer_t<decltype(a)>;
    using P = decltype(A::place);
    auto* n = E(p, in_.expr<XIncDecFromAssign<P>>());
    n->a = a;
    n->prefix = false;
    n->delta = delta;
    out = n;
  });
  return out;
}

XExpr* Compiler::staticAccess(ClassInfo* cls, Sym name, const Node* at) {
  if (cls->isEnum && name == S_values) {
    struct XEnumValues : XExpr {
      ClassInfo* cls;
      Value eval(Ctx& c) override {
        auto* l = new ListObj();
        l->v = cls->enumValues;
        l->unmodifiable = true;
        return makeValue(l);
      }
    };
    auto* n = E(at, in_.expr<XEnumValues>());
    n->cls = cls;
    return n;
  }
  auto it = cls->statics.find(name);
  if (it != cls->statics.end()) {
    if (it->second.staticSlot >= 0) return E(at, in_.expr<XGlobal>(it->second.staticSlot));
    if (it->second.getter) {
      auto* c = E(at, in_.expr<XCallStatic>());
      c->fn = it->second.getter;
      return c;
    }
    if (it->second.method) return E(at, in_.expr<XConst>(makeValue(new FuncObj(it->second.method, nullptr, Value()))));
  }
  errorAt(at, QStringLiteral("Member not found: '") + cls->name + u'.' + symName(name) + QStringLiteral("'."));
}

XExpr* Compiler::property(const PropertyAccess* p) {
  const Sym name = sym(p->name);
  if (p->target->kind == NodeKind::Super) {
    const Member* m = cls_ && cls_->super ? cls_->super->member(name) : nullptr;
    if (!m) errorAt(p, QStringLiteral("Member super tidak ditemukan: '") + nameOf(p->name) + QStringLiteral("'."));
    auto* n = E(p, in_.expr<XSuperProp>());
    n->m = m;
    return n;
  }
  if (const auto* tid = p->target->as<Identifier>()) {
    const Res r = lookup(sym(tid), nameOf(tid));
    if (r.kind == Res::Class && !p->nullAware) return staticAccess(r.cls, name, p);
    if (r.kind == Res::Prefix) {
      const Res t = lookupIn(r.lib, name, true);
      switch (t.kind) {
        case Res::Global: return E(p, in_.expr<XGlobal>(t.slot));
        case Res::TopFn: return E(p, in_.expr<XConst>(makeValue(new FuncObj(t.fn, nullptr, Value()))));
        case Res::TopGetter: {
          auto* c = E(p, in_.expr<XCallStatic>());
          c->fn = t.fn;
          return c;
        }
        case Res::Class: return typeValue(t.cls, nameOf(p->name));
        default: errorAt(p, QStringLiteral("Undefined name '") + nameOf(tid) + u'.' + nameOf(p->name) + QStringLiteral("'."));
      }
    }
    if (r.kind == Res::MathPrefix) {
      Value k;
      if (findMathConstant(name, &k)) return E(p, in_.expr<XConst>(k));
      errorAt(p, QStringLiteral("Undefined name '") + nameOf(p->name) + QStringLiteral("'."));
    }
    if (r.kind == Res::TypeName) {
      Value k;
      if (findStaticConstant(r.typeName, name, &k)) return E(p, in_.expr<XConst>(k));
    }
  }
  auto* n = E(p, in_.expr<XProp>(expr(p->target), name));
  n->nullAware = p->nullAware;
  return n;
}

XExpr* Compiler::invocation(const MethodInvocation* m) {
  const Sym name = sym(m->methodName);
  const QString nameText = nameOf(m->methodName);
  ArgList a = args(m->arguments);
  auto callStatic = [&](FuncCode* fn) {
    CallCheck check{fn, lib_, m, a.pos.size(), {}};
    for (const auto& n : a.named) check.named.push_back(n.first);
    callChecks_.push_back(std::move(check));
    auto* c = E(m, in_.expr<XCallStatic>());
    c->fn = fn;
    c->args = a;
    c->simple = a.named.empty() && !fn->hasNamed && static_cast<int>(a.pos.size()) == fn->positionalCount &&
                fn->positionalCount == static_cast<int>(fn->params.size());
    return c;
  };
  auto newObj = [&](ClassInfo* cls, Sym ctor) {
    auto* c = E(m, in_.expr<XNew>());
    c->cls = cls;
    c->ctor = ctor;
    c->args = a;
    return c;
  };
  auto builtin = [&](BuiltinFnPtr fn) {
    auto* c = E(m, in_.expr<XBuiltin>());
    c->fn = fn;
    c->args = a;
    return c;
  };
  auto callValue = [&](XExpr* fnExpr) {
    auto* c = E(m, in_.expr<XCallValue>());
    c->fn = fnExpr;
    c->args = a;
    return c;
  };
  if (!m->target) {
    const Res r = lookup(name, nameText);
    switch (r.kind) {
      case Res::Local:
      case Res::Global:
      case Res::StaticField:
      case Res::TopGetter: return callValue(identifier(m->methodName));
      case Res::TopFn:
      case Res::StaticMethod: return callStatic(r.fn);
      case Res::Class:
        if (r.cls->isAbstract && r.cls->ctors.find(0) == r.cls->ctors.end())
          errorAt(m, QStringLiteral("Abstract classes can't be instantiated: '") + r.cls->name + QStringLiteral("'."));
        return newObj(r.cls, 0);
      case Res::Member:
      case Res::ExtensionThis: {
        auto* c = E(m, in_.expr<XCallThisMethod>());
        c->name = name;
        c->args = a;
        return c;
      }
      case Res::Builtin:
      case Res::MathBuiltin: return builtin(r.builtin);
      case Res::TypeName:
        if (BuiltinFnPtr b = findStaticBuiltin(nameText, 0)) return builtin(b);
        break;
      default: break;
    }
    errorAt(m, QStringLiteral("Method not found: '") + nameText + QStringLiteral("'."));
  }
  if (m->target->kind == NodeKind::Super) {
    const Member* mm = cls_ && cls_->super ? cls_->super->member(name) : nullptr;
    if ((!mm || !mm->method) && name == S_toString) {
      // Object's own toString
      struct XObjectToString : XExpr {
        Value eval(Ctx& c) override {
          const Value& self = c.f->self;
          const QString cls = self.isObj(ObjKind::Instance) ? self.as<Instance>()->cls->name : c.in.typeName(self);
          return str(QStringLiteral("Instance of '") + cls + u'\'');
        }
      };
      return E(m, in_.expr<XObjectToString>());
    }
    if (!mm || !mm->method) errorAt(m, QStringLiteral("Superclass has no method named '") + nameText + QStringLiteral("'."));
    auto* c = E(m, in_.expr<XCallSuper>());
    c->fn = mm->method;
    c->args = a;
    return c;
  }
  const Expr* target = m->target;
  if (const auto* ti = target->as<TypeInstantiation>()) target = ti->target;  // List<int>.filled
  if (const auto* tid = target->as<Identifier>()) {
    const Res r = lookup(sym(tid), nameOf(tid));
    if (r.kind == Res::Class && !m->nullAware) {
      auto it = r.cls->statics.find(name);
      if (it != r.cls->statics.end() && it->second.method) return callStatic(it->second.method);
      if (r.cls->ctors.count(name)) return newObj(r.cls, name);
      if (it != r.cls->statics.end()) return callValue(staticAccess(r.cls, name, m));
      errorAt(m, QStringLiteral("Member not found: '") + r.cls->name + u'.' + nameText + QStringLiteral("'."));
    }
    if (r.kind == Res::Prefix) {
      const Res t = lookupIn(r.lib, name, true);
      if (t.kind == Res::TopFn) return callStatic(t.fn);
      if (t.kind == Res::Class) return newObj(t.cls, 0);
      if (t.kind == Res::Global || t.kind == Res::TopGetter) {
        auto* pa = in_.expr<XGlobal>(t.slot);
        if (t.kind == Res::TopGetter) {
          auto* c = in_.expr<XCallStatic>();
          c->fn = t.fn;
          return callValue(c);
        }
        return callValue(pa);
      }
      errorAt(m, QStringLiteral("Method not found: '") + nameOf(tid) + u'.' + nameText + QStringLiteral("'."));
    }
    if (r.kind == Res::MathPrefix) {
      if (BuiltinFnPtr b = findMathBuiltin(name)) return builtin(b);
      errorAt(m, QStringLiteral("Method not found: '") + nameText + QStringLiteral("'."));
    }
    if (r.kind == Res::TypeName) {
      if (BuiltinFnPtr b = findStaticBuiltin(r.typeName, name)) return builtin(b);
      errorAt(m, QStringLiteral("Member not found: '") + r.typeName + u'.' + nameText + QStringLiteral("'."));
    }
  }
  if (const auto* pa = target->as<PropertyAccess>()) {
    // prefix.Class.named(...)
    if (const auto* pid = pa->target->as<Identifier>()) {
      const Res r = lookup(sym(pid), nameOf(pid));
      if (r.kind == Res::Prefix) {
        const Res t = lookupIn(r.lib, sym(pa->name), true);
        if (t.kind == Res::Class) {
          auto it = t.cls->statics.find(name);
          if (it != t.cls->statics.end() && it->second.method) return callStatic(it->second.method);
          if (t.cls->ctors.count(name)) return newObj(t.cls, name);
        }
      }
    }
  }
  if (name == S_whereType && m->typeArguments.size() == 1) {
    struct XWhereType : XExpr {
      XExpr* target;
      TypeRef t;
      Value eval(Ctx& c) override {
        std::vector<Value> r;
        for (Value& x : c.in.iterate(target->eval(c)))
          if (c.in.isType(x, t.name, t.cls, t.nullable)) r.push_back(std::move(x));
        return c.in.makeList(std::move(r), true);
      }
    };
    auto* w = E(m, in_.expr<XWhereType>());
    w->target = expr(m->target);
    w->t = typeRef(m->typeArguments[0]);
    return w;
  }
  auto* c = E(m, in_.expr<XCallMethod>());
  c->target = expr(m->target);
  c->name = name;
  c->args = a;
  c->nullAware = m->nullAware;
  return c;
}

XExpr* Compiler::creation(const InstanceCreation* ic) {
  const NamedType* t = ic->type;
  const QString tn = nameOf(t->name);
  Res r;
  if (t->prefix) {
    auto it = lib_->prefixes.find(sym(t->prefix));
    if (it != lib_->prefixes.end()) r = lookupIn(it->second, sym(t->name), true);
  } else {
    r = lookup(sym(t->name), tn);
  }
  ArgList a = args(ic->arguments);
  if (r.kind == Res::Class) {
    auto* c = E(ic, in_.expr<XNew>());
    c->cls = r.cls;
    c->ctor = ic->constructorName ? sym(ic->constructorName) : 0;
    c->args = a;
    return c;
  }
  if (r.kind == Res::TypeName) {
    if (BuiltinFnPtr b = findStaticBuiltin(tn, ic->constructorName ? sym(ic->constructorName) : 0)) {
      auto* c = E(ic, in_.expr<XBuiltin>());
      c->fn = b;
      c->args = a;
      return c;
    }
  }
  if (lib_->math || !lib_->mathPrefixes.empty()) {
    if (BuiltinFnPtr b = findMathBuiltin(sym(t->name))) {
      auto* c = E(ic, in_.expr<XBuiltin>());
      c->fn = b;
      c->args = a;
      return c;
    }
  }
  errorAt(ic, QStringLiteral("Undefined class '") + tn + QStringLiteral("'."));
}

XExpr* Compiler::cascade(const Cascade* c) {
  auto* n = E(c, in_.expr<XCascade>());
  n->target = expr(c->target);
  n->nullAware = c->nullAware;
  n->slot = fn_->temp();
  cascadeSlots_.push_back(n->slot);
  for (const Expr* s : c->sections) n->sections.push_back(expr(s));
  cascadeSlots_.pop_back();
  return n;
}

// Collection elements.
struct EExpr : XElem {
  XExpr* e;
  void emitList(Ctx& c, std::vector<Value>& out) override { out.push_back(e->eval(c)); }
  void emitMap(Ctx& c, MapObj*) override { (void)c; }
};
struct EEntry : XElem {
  XExpr *k, *v;
  void emitList(Ctx&, std::vector<Value>&) override {}
  void emitMap(Ctx& c, MapObj* m) override {
    Value key = k->eval(c);
    Value val = v->eval(c);
    m->t.entries[m->t.insert(key)].value = val;
  }
};
struct ESpread : XElem {
  XExpr* e;
  bool nullAware = false;
  void emitList(Ctx& c, std::vector<Value>& out) override {
    Value v = e->eval(c);
    if (v.isNull() && nullAware) return;
    for (Value& x : c.in.iterate(v)) out.push_back(std::move(x));
  }
  void emitMap(Ctx& c, MapObj* m) override {
    Value v = e->eval(c);
    if (v.isNull() && nullAware) return;
    if (!v.isObj(ObjKind::Map)) c.in.throwTypeError(QStringLiteral("type '") + c.in.typeName(v) + QStringLiteral("' is not a subtype of type 'Map<dynamic, dynamic>'"));
    for (const auto& en : v.as<MapObj>()->t.entries)
      if (en.live) m->t.entries[m->t.insert(en.key)].value = en.value;
  }
};
struct EIf : XElem {
  XExpr* cond;
  XElem* then;
  XElem* otherwise = nullptr;
  void emitList(Ctx& c, std::vector<Value>& out) override {
    if (truthy(c.in, cond->eval(c))) then->emitList(c, out);
    else if (otherwise) otherwise->emitList(c, out);
  }
  void emitMap(Ctx& c, MapObj* m) override {
    if (truthy(c.in, cond->eval(c))) then->emitMap(c, m);
    else if (otherwise) otherwise->emitMap(c, m);
  }
};
struct EFor : XElem {
  XStmt* loop;  // an SFor / SForIn whose body is SElem
  void emitList(Ctx& c, std::vector<Value>& out) override;
  void emitMap(Ctx& c, MapObj* m) override;
};
// The body of a collection `for`: emits into the collection being built.
struct SElem : XStmt {
  XElem* el;
  static thread_local std::vector<Value>* list;
  static thread_local MapObj* map;
  Flow exec(Ctx& c) override {
    if (map) el->emitMap(c, map);
    else el->emitList(c, *list);
    return Flow::Normal;
  }
};
thread_local std::vector<Value>* SElem::list = nullptr;
thread_local MapObj* SElem::map = nullptr;
void EFor::emitList(Ctx& c, std::vector<Value>& out) {
  auto* savedL = SElem::list;
  auto* savedM = SElem::map;
  SElem::list = &out;
  SElem::map = nullptr;
  loop->exec(c);
  SElem::list = savedL;
  SElem::map = savedM;
}
void EFor::emitMap(Ctx& c, MapObj* m) {
  auto* savedL = SElem::list;
  auto* savedM = SElem::map;
  SElem::list = nullptr;
  SElem::map = m;
  loop->exec(c);
  SElem::list = savedL;
  SElem::map = savedM;
}

XElem* Compiler::element(const Node* n) {
  if (const auto* me = n->as<MapEntry>()) {
    auto* e = elem(new EEntry());
    e->k = expr(me->key);
    e->v = expr(me->value);
    return e;
  }
  if (const auto* sp = n->as<SpreadElement>()) {
    auto* e = elem(new ESpread());
    e->e = expr(sp->expression);
    e->nullAware = sp->nullAware;
    return e;
  }
  if (const auto* ie = n->as<IfElement>()) {
    if (ie->casePattern) errorAt(n, QStringLiteral("'if case' di dalam koleksi belum didukung."));
    auto* e = elem(new EIf());
    e->cond = expr(ie->condition);
    push();
    e->then = element(ie->thenElement);
    pop();
    if (ie->elseElement) {
      push();
      e->otherwise = element(ie->elseElement);
      pop();
    }
    return e;
  }
  if (const auto* fe = n->as<ForElement>()) {
    auto* e = elem(new EFor());
    auto* body = new SElem();
    in_.stmtPool.emplace_back(body);
    push();
    if (const auto* each = fe->parts->as<ForEachParts>()) {
      auto* loop = in_.stmt<SForIn>();
      loop->iterable = expr(each->iterable);
      loop->tmp = fn_->temp();
      auto* tmpRead = in_.expr<XLocal>(loop->tmp);
      if (each->variable) {
        auto* sv = in_.stmt<SVar>();
        sv->slot = fn_->declare(sym(each->variable->name));
        sv->init = tmpRead;
        loop->bind = sv;
      } else if (each->pattern) {
        auto* pc = in_.stmt<SIfCase>();
        pc->subject = tmpRead;
        pc->pat = pattern(each->pattern, true);
        loop->bind = pc;
      } else {
        loop->bind = in_.stmt<SExpr>(assignTo(each->target, [&](auto& a) { a->value = tmpRead; }));
      }
      body->el = element(fe->body);
      loop->body = body;
      e->loop = loop;
    } else {
      const auto* parts = fe->parts->as<ForLoopParts>();
      auto* loop = in_.stmt<SFor>();
      if (parts->variables) loop->init.push_back(varDecls(parts->variables));
      for (const Expr* x : parts->initializers) loop->init.push_back(in_.stmt<SExpr>(expr(x)));
      if (parts->condition) loop->cond = expr(parts->condition);
      for (const Expr* x : parts->updaters) loop->update.push_back(expr(x));
      body->el = element(fe->body);
      loop->body = body;
      e->loop = loop;
    }
    pop();
    return e;
  }
  auto* e = elem(new EExpr());
  e->e = expr(static_cast<const Expr*>(n));
  return e;
}

XExpr* Compiler::collection(const Node* n) {
  if (const auto* l = n->as<ListLiteral>()) {
    auto* x = E(n, in_.expr<XList>());
    x->isConst = l->isConst;
    if (l->typeArguments.size() == 1 && kindOf(l->typeArguments[0]) == TypeKind::Double) x->elemType = TypeKind::Double;
    for (const Node* el : l->elements) x->elems.push_back(element(el));
    return x;
  }
  const auto* s = n->as<SetOrMapLiteral>();
  if (s->collection == CollectionKind::Set) {
    auto* x = E(n, in_.expr<XSet>());
    for (const Node* el : s->elements) x->elems.push_back(element(el));
    return x;
  }
  auto* x = E(n, in_.expr<XMap>());
  for (const Node* el : s->elements) x->elems.push_back(element(el));
  return x;
}

XExpr* Compiler::switchExpr(const SwitchExpression* s) {
  struct XSwitchExpr : XExpr {
    XExpr* subject;
    std::vector<std::tuple<XPat*, XExpr*, XExpr*>> cases;
    Value eval(Ctx& c) override {
      Value v = subject->eval(c);
      for (auto& [p, g, e] : cases)
        if (p->match(c, v) && (!g || truthy(c.in, g->eval(c)))) return e->eval(c);
      c.in.throwState(QStringLiteral("No switch case matched"));
    }
  };
  auto* n = E(s, in_.expr<XSwitchExpr>());
  n->subject = expr(s->subject);
  for (const SwitchExpressionCase* k : s->cases) {
    push();
    XPat* p = pattern(k->pattern, true);
    XExpr* g = k->guard ? expr(k->guard) : nullptr;
    XExpr* e = expr(k->expression);
    pop();
    n->cases.emplace_back(p, g, e);
  }
  return n;
}

XExpr* Compiler::expr(const Expr* e) {
  if (!e) return in_.expr<XConst>(Value());
  switch (e->kind) {
    case NodeKind::IntegerLiteral: {
      const auto* il = e->as<IntegerLiteral>();
      if (il->outOfRange) errorAt(e, QStringLiteral("The integer literal ") + u_->text(e).toString() + QStringLiteral(" can't be represented in 64 bits."));
      return E(e, in_.expr<XConst>(Value::integer(il->value)));
    }
    case NodeKind::DoubleLiteral: return E(e, in_.expr<XConst>(Value::real(e->as<DoubleLiteral>()->value)));
    case NodeKind::BooleanLiteral: return E(e, in_.expr<XConst>(Value::boolean(e->as<BooleanLiteral>()->value)));
    case NodeKind::NullLiteral: return E(e, in_.expr<XConst>(Value()));
    case NodeKind::StringLiteral: return stringLit(e->as<StringLiteral>());
    case NodeKind::Identifier: return identifier(e->as<Identifier>());
    case NodeKind::ListLiteral:
    case NodeKind::SetOrMapLiteral: return collection(e);
    case NodeKind::Parenthesized: return expr(e->as<Parenthesized>()->expression);
    case NodeKind::Binary: return binary(e->as<Binary>());
    case NodeKind::Prefix: return prefix(e->as<Prefix>());
    case NodeKind::Postfix: return postfix(e->as<Postfix>());
    case NodeKind::Assignment: return assignment(e->as<Assignment>());
    case NodeKind::MethodInvocation: return invocation(e->as<MethodInvocation>());
    case NodeKind::PropertyAccess: return property(e->as<PropertyAccess>());
    case NodeKind::InstanceCreation: return creation(e->as<InstanceCreation>());
    case NodeKind::FunctionExpressionInvocation: {
      const auto* fi = e->as<FunctionExpressionInvocation>();
      auto* c = E(e, in_.expr<XCallValue>());
      c->fn = expr(fi->function);
      c->args = args(fi->arguments);
      return c;
    }
    case NodeKind::IndexExpression: {
      const auto* ix = e->as<IndexExpression>();
      auto* n = E(e, in_.expr<XIndex>());
      n->target = expr(ix->target);
      n->index = expr(ix->index);
      n->nullAware = ix->nullAware;
      return n;
    }
    case NodeKind::Conditional: {
      const auto* c = e->as<Conditional>();
      return E(e, in_.expr<XCond>(expr(c->condition), expr(c->thenExpression), expr(c->elseExpression)));
    }
    case NodeKind::IsExpression: {
      const auto* i = e->as<IsExpression>();
      auto* n = E(e, in_.expr<XIs>());
      n->e = expr(i->expression);
      n->t = typeRef(i->type);
      n->negated = i->negated;
      return n;
    }
    case NodeKind::AsExpression: {
      const auto* i = e->as<AsExpression>();
      auto* n = E(e, in_.expr<XAs>());
      n->e = expr(i->expression);
      n->t = typeRef(i->type);
      return n;
    }
    case NodeKind::Throw: return E(e, in_.expr<XThrow>(expr(e->as<Throw>()->expression)));
    case NodeKind::Rethrow: return E(e, in_.expr<XRethrow>());
    case NodeKind::Await: return E(e, in_.expr<XAwait>(expr(e->as<Await>()->expression)));
    case NodeKind::This: return E(e, in_.expr<XThis>());
    case NodeKind::FunctionExpression: return E(e, in_.expr<XClosure>(compileClosure(e->as<FunctionExpression>(), QStringLiteral("<closure>"))));
    case NodeKind::Cascade: return cascade(e->as<Cascade>());
    case NodeKind::CascadeReceiver: return E(e, in_.expr<XLocal>(cascadeSlot()));
    case NodeKind::TypeInstantiation: return expr(e->as<TypeInstantiation>()->target);
    case NodeKind::SwitchExpression: return switchExpr(e->as<SwitchExpression>());
    case NodeKind::NamedExpression: return expr(e->as<NamedExpression>()->expression);
    case NodeKind::RecordLiteral: errorAt(e, QStringLiteral("Record belum didukung."));
    case NodeKind::SymbolLiteral: errorAt(e, QStringLiteral("Symbol belum didukung."));
    case NodeKind::ErrorExpression: errorAt(e, QStringLiteral("Expected an expression."));
    default: break;
  }
  errorAt(e, QStringLiteral("Ekspresi ini belum didukung."));
}

}  // namespace
}  // namespace dartrun

namespace dartrun {
namespace {

using namespace dart;

struct PConst : XPat {
  XExpr* e;
  bool match(Ctx& c, const Value& v) override { return c.in.equals(v, e->eval(c)); }
};
struct PRel : XPat {
  BOp op;
  XExpr* e;
  bool match(Ctx& c, const Value& v) override {
    Value r = binarySlow(c, op, v, e->eval(c));
    return r.isBool() && r.b;
  }
};
struct PLogic : XPat {
  bool isOr;
  XPat *a, *b;
  bool match(Ctx& c, const Value& v) override { return isOr ? (a->match(c, v) || b->match(c, v)) : (a->match(c, v) && b->match(c, v)); }
};
struct PVar : XPat {
  int slot = -1;  // -1: a wildcard
  bool typed = false;
  TypeRef t;
  bool match(Ctx& c, const Value& v) override {
    if (typed && !c.in.isType(v, t.name, t.cls, t.nullable)) return false;
    if (slot >= 0) c.f->cells[slot] = v;
    return true;
  }
};
struct PList : XPat {
  std::vector<XPat*> elems;
  int rest = -1;  // index of the rest element
  XPat* restPat = nullptr;
  bool match(Ctx& c, const Value& v) override {
    if (!v.isObj(ObjKind::List)) return false;
    const auto& items = v.as<ListObj>()->v;
    const std::size_t n = elems.size();
    if (rest < 0) {
      if (items.size() != n) return false;
      for (std::size_t i = 0; i < n; ++i)
        if (!elems[i]->match(c, items[i])) return false;
      return true;
    }
    const std::size_t before = static_cast<std::size_t>(rest), after = n - before;
    if (items.size() < n) return false;
    for (std::size_t i = 0; i < before; ++i)
      if (!elems[i]->match(c, items[i])) return false;
    for (std::size_t i = 0; i < after; ++i)
      if (!elems[before + i]->match(c, items[items.size() - after + i])) return false;
    if (restPat) {
      std::vector<Value> mid(items.begin() + static_cast<std::ptrdiff_t>(before),
                             items.end() - static_cast<std::ptrdiff_t>(after));
      return restPat->match(c, c.in.makeList(std::move(mid)));
    }
    return true;
  }
};
struct PMap : XPat {
  std::vector<std::pair<XExpr*, XPat*>> entries;
  bool match(Ctx& c, const Value& v) override {
    if (!v.isObj(ObjKind::Map)) return false;
    auto* m = v.as<MapObj>();
    for (auto& [k, p] : entries) {
      const std::int64_t at = m->t.find(k->eval(c));
      if (at < 0 || !p->match(c, m->t.entries[static_cast<std::size_t>(at)].value)) return false;
    }
    return true;
  }
};
struct PObject : XPat {
  TypeRef t;
  std::vector<std::pair<Sym, XPat*>> fields;
  bool match(Ctx& c, const Value& v) override {
    if (!c.in.isType(v, t.name, t.cls, false)) return false;
    for (auto& [name, p] : fields)
      if (!p->match(c, c.in.getProperty(v, name))) return false;
    return true;
  }
};
struct PCast : XPat {
  XPat* p;
  TypeRef t;
  bool match(Ctx& c, const Value& v) override {
    if (!c.in.isType(v, t.name, t.cls, t.nullable))
      c.in.throwTypeError(QStringLiteral("type '") + c.in.typeName(v) + QStringLiteral("' is not a subtype of type '") + t.name +
                          QStringLiteral("' in type cast"));
    return p->match(c, v);
  }
};
struct PNull : XPat {
  XPat* p;
  bool assert_ = false;
  bool match(Ctx& c, const Value& v) override {
    if (v.isNull()) {
      if (assert_) c.in.throwNullCheck();
      return false;
    }
    return p->match(c, v);
  }
};

}  // namespace

XPat* Compiler::pattern(const Pattern* p, bool declare) {
  switch (p->kind) {
    case NodeKind::ConstantPattern: {
      const auto* cp = p->as<ConstantPattern>();
      // `case int:` style type literals are not constants worth comparing
      auto* n = pat(new PConst());
      n->e = expr(cp->expression);
      return n;
    }
    case NodeKind::RelationalPattern: {
      const auto* rp = p->as<RelationalPattern>();
      auto* n = pat(new PRel());
      n->op = rp->op;
      n->e = expr(rp->operand);
      return n;
    }
    case NodeKind::LogicalPattern: {
      const auto* lp = p->as<LogicalPattern>();
      auto* n = pat(new PLogic());
      n->isOr = lp->isOr;
      n->a = pattern(lp->left, declare);
      n->b = pattern(lp->right, declare);
      return n;
    }
    case NodeKind::WildcardPattern: {
      const auto* wp = p->as<WildcardPattern>();
      auto* n = pat(new PVar());
      if (wp->type) {
        n->typed = true;
        n->t = typeRef(wp->type);
      }
      return n;
    }
    case NodeKind::VariablePattern: {
      const auto* vp = p->as<VariablePattern>();
      auto* n = pat(new PVar());
      if (vp->type) {
        n->typed = true;
        n->t = typeRef(vp->type);
      }
      const Sym s = sym(vp->name);
      if (declare) {
        n->slot = fn_->declare(s, kindOf(vp->type));
      } else {
        const Res r = lookup(s, nameOf(vp->name));
        if (r.kind != Res::Local || r.hops != 0) errorAt(p, QStringLiteral("Pola ini belum didukung."));
        n->slot = r.slot;
      }
      return n;
    }
    case NodeKind::ListPattern: {
      const auto* lp = p->as<ListPattern>();
      auto* n = pat(new PList());
      for (const Pattern* el : lp->elements) {
        if (const auto* rest = el->as<RestPattern>()) {
          n->rest = static_cast<int>(n->elems.size());
          if (rest->pattern) n->restPat = pattern(rest->pattern, declare);
          continue;
        }
        n->elems.push_back(pattern(el, declare));
      }
      return n;
    }
    case NodeKind::MapPattern: {
      const auto* mp = p->as<MapPattern>();
      auto* n = pat(new PMap());
      for (const MapPatternEntry* e : mp->entries) n->entries.emplace_back(expr(e->key), pattern(e->value, declare));
      return n;
    }
    case NodeKind::ObjectPattern: {
      const auto* op = p->as<ObjectPattern>();
      auto* n = pat(new PObject());
      n->t = typeRef(op->type);
      for (const PatternField* f : op->fields) {
        Sym name = f->name ? sym(f->name) : 0;
        if (!f->name && f->pattern) {
          if (const auto* vp = f->pattern->as<VariablePattern>()) name = sym(vp->name);
        }
        n->fields.emplace_back(name, pattern(f->pattern, declare));
      }
      return n;
    }
    case NodeKind::CastPattern: {
      const auto* cp = p->as<CastPattern>();
      auto* n = pat(new PCast());
      n->p = pattern(cp->pattern, declare);
      n->t = typeRef(cp->type);
      return n;
    }
    case NodeKind::NullCheckPattern:
    case NodeKind::NullAssertPattern: {
      auto* n = pat(new PNull());
      n->assert_ = p->kind == NodeKind::NullAssertPattern;
      n->p = pattern(p->kind == NodeKind::NullCheckPattern ? p->as<NullCheckPattern>()->pattern
                                                           : p->as<NullAssertPattern>()->pattern,
                     declare);
      return n;
    }
    case NodeKind::ParenthesizedPattern: return pattern(p->as<ParenthesizedPattern>()->pattern, declare);
    default: break;
  }
  errorAt(p, QStringLiteral("Pola ini belum didukung."));
}

FuncCode* Compiler::run(const QList<std::pair<QString, QString>>& files, const QString& entryPath,
                        const QString& entryName) {
  core_ = addLibrary(QStringLiteral("dart:core"), QString::fromUtf8(coreLibrarySource()), true);
  QHash<QString, Library*> byPath;
  for (const auto& f : files) {
    Library* lib = addLibrary(f.first, f.second, false);
    byPath.insert(f.first, lib);
  }
  // Syntax errors stop the run before anything executes.
  for (auto& lib : libs_) {
    for (const SyntaxDiagnostic& d : lib->unit->diagnostics()) {
      if (d.severity != Severity::Error) continue;
      lib_ = lib.get();
      u_ = lib->unit;
      QString where = QStringLiteral(" (baris ") + QString::number(u_->lineOf(d.offset));
      if (lib->path != in_.mainPath) where += QStringLiteral(" di ") + lib->path;
      compileError(d.message + where + u')');
    }
  }
  for (auto& lib : libs_) declareTop(lib.get());
  for (auto& lib : libs_) resolveImports(lib.get(), byPath);
  std::unordered_set<ClassInfo*> done;
  for (auto& lib : libs_) {
    for (auto& p : lib->classDecls) buildClass(lib.get(), p.second, done);
    for (auto& p : lib->mixinDecls) buildClass(lib.get(), p.second, done);
    for (auto& p : lib->enumDecls) buildClass(lib.get(), p.second, done);
  }
  for (auto& lib : libs_) {
    lib_ = lib.get();
    u_ = lib->unit;
    for (auto& [ex, ci] : lib->extDecls) {
      addMembers(lib.get(), ci, ex->members, false);
      const TypeRef on = typeRef(ex->onType);
      in_.extensions.emplace_back(on.name, ci);
      for (auto& [s, m] : ci->members) in_.extensionMembers[s].emplace_back(on.name, &m);
    }
  }
  for (std::size_t i = 0; i < pending_.size(); ++i) compilePending(pending_[i]);
  checkCalls();
  // Enum constants are made before main runs.
  for (auto& lib : libs_) {
    lib_ = lib.get();
    u_ = lib->unit;
    for (auto& [ed, ci] : lib->enumDecls) {
      int index = 0;
      for (const EnumConstant* k : ed->constants) {
        FnCtx ctx;
        ctx.blocks.emplace_back();
        fn_ = &ctx;
        cls_ = nullptr;
        hasThis_ = false;
        ArgList a = args(k->arguments);
        fn_ = nullptr;
        auto* inst = new Instance(ci, static_cast<std::size_t>(ci->fieldCount));
        Value obj = makeValue(inst);
        inst->fields[0] = Value::integer(index);
        inst->fields[1] = str(nameOf(k->name));
        Args ev;
        Frame* f = newFrame(static_cast<std::size_t>(ctx.cells));
        Value hold(f);
        Ctx c{in_, f};
        a.eval(c, ev);
        auto ctorIt = ci->ctors.find(k->constructorName ? sym(k->constructorName) : 0);
        if (ctorIt != ci->ctors.end()) in_.runCtor(ci, ctorIt->second, inst, ev);
        else in_.runCtor(ci, nullptr, inst, ev);
        in_.globals[static_cast<std::size_t>(ci->statics[sym(k->name)].staticSlot)] = obj;
        ci->enumValues.push_back(obj);
        ++index;
      }
    }
  }
  Library* entry = byPath.value(entryPath, nullptr);
  if (!entry) compileError(QStringLiteral("File '") + entryPath + QStringLiteral("' tidak ditemukan di file proyek."));
  auto it = entry->top.find(intern(entryName));
  if (it == entry->top.end() || it->second.kind != TopDecl::Fn)
    compileError(QStringLiteral("Tidak ada fungsi ") + entryName + QStringLiteral("() di ") + entryPath + u'.');
  return it->second.fn;
}

// Calls of known functions are checked once every function has its
// parameters, as the Dart compiler checks them.
void Compiler::checkCalls() {
  for (const CallCheck& k : callChecks_) {
    lib_ = k.lib;
    u_ = k.lib->unit;
    const FuncCode* fn = k.fn;
    if (static_cast<int>(k.positional) > fn->positionalCount)
      errorAt(k.at, QStringLiteral("Too many positional arguments: ") + QString::number(fn->positionalCount) +
                        QStringLiteral(" allowed, but ") + QString::number(k.positional) + QStringLiteral(" found."));
    if (static_cast<int>(k.positional) < fn->requiredPositional)
      errorAt(k.at, QStringLiteral("Too few positional arguments: ") + QString::number(fn->requiredPositional) +
                        QStringLiteral(" required, ") + QString::number(k.positional) + QStringLiteral(" given."));
    for (Sym n : k.named) {
      bool known = false;
      for (const ParamInfo& p : fn->params)
        if (p.named && p.name == n) known = true;
      if (!known) errorAt(k.at, QStringLiteral("No named parameter with the name '") + symName(n) + QStringLiteral("'."));
    }
    for (const ParamInfo& p : fn->params)
      if (p.named && p.required && std::find(k.named.begin(), k.named.end(), p.name) == k.named.end())
        errorAt(k.at, QStringLiteral("The named parameter '") + symName(p.name) +
                          QStringLiteral("' is required, but there's no corresponding argument."));
  }
}

FuncCode* compileProgram(Interp& in, const QList<std::pair<QString, QString>>& files, const QString& entryPath,
                         const QString& entryFunction) {
  Compiler c(in);
  return c.run(files, entryPath, entryFunction);
}

}  // namespace dartrun
