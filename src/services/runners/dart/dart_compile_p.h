/*
 * Holds the state that the compiler's phases share and the code that compiles assignments. A
 * Compiler moves through libraries and function bodies, with lib_, u_, cls_, hasThis_ and fn_
 * marking its position; names are declared in the FnCtx chain and found again as a Res. The
 * functions and globals it makes are stored in the Interp, so they can outlast the compiler.
 * assignTo shows the usual path: look the name up, pick a place node by the kind of Res, then let
 * the caller's `make` complete it.
 */
#pragma once
// The Dart compiler's private state, shared by its files (the way the C
// compiler keeps c_compiler_p.h):
//   dart_compile.cpp             the passes in order, call checks, compileProgram
//   dart_compile_libraries.cpp   libraries, imports, classes and their members
//   dart_compile_lookup.cpp      names to frame cells, globals, members, built-ins; types
//   dart_compile_functions.cpp   parameters, bodies, closures
//   dart_compile_statements.cpp  statements
//   dart_compile_expressions.cpp expressions and collection elements
//   dart_compile_patterns.cpp    patterns

#include <unordered_set>

#include "services/dart/dart_unit.h"
#include "services/runners/dart/dart_compile.h"
#include "services/runners/dart/dart_interp.h"
#include "services/runners/dart/dart_nodes.h"

namespace dartrun::compiler {

using namespace dart;

struct Library;

// The kind decides which fields count: fn for Fn and Getter, slot and type for Var, cls for Class.
// A Typedef needs none of them, as its name is the key in Library::top.
struct TopDecl {
  enum Kind { None, Fn, Getter, Var, Class, Typedef } kind = None;
  FuncCode* fn = nullptr;
  FuncCode* setter = nullptr;
  int slot = -1;
  ClassInfo* cls = nullptr;
  TypeKind type = TypeKind::Any;
};

// The names a library declares itself are in top; what it sees of others goes through prefixes and
// imports, so an imported name is never copied in.
struct Library {
  QString path;
  ParsedUnit* unit = nullptr;
  bool isCore = false;
  std::unordered_map<Sym, TopDecl> top;
  std::unordered_map<Sym, Library*> prefixes;
  // Prefixes that stand for the math built-ins. They have no Library to point to, so they are kept
  // apart from prefixes.
  std::unordered_set<Sym> mathPrefixes;
  struct Import {
    Library* lib;
    std::vector<Sym> show, hide;
  };
  std::vector<Import> imports;
  // Lets lookup offer math functions and constants without a prefix, after the library's own
  // names, its imports and core have failed.
  bool math = false;
  // Each list pairs a syntax node with the ClassInfo made for it; there are four because the node
  // types differ.
  std::vector<std::pair<const ClassDeclaration*, ClassInfo*>> classDecls;
  std::vector<std::pair<const MixinDeclaration*, ClassInfo*>> mixinDecls;
  std::vector<std::pair<const EnumDeclaration*, ClassInfo*>> enumDecls;
  std::vector<std::pair<const ExtensionDeclaration*, ClassInfo*>> extDecls;
};

// A `late` local: read through XLateLocal, which runs the initialiser (a
// function of its own, as the read may come from a closure) on first use.
struct LateLocal {
  FuncCode* init = nullptr;
  QString name;
};

// The compile-time picture of one frame. cells equals slotTypes.size() at all times, as declare
// and temp grow both; lookup relies on this when it indexes slotTypes by slot.
struct FnCtx {
  FnCtx* parent = nullptr;
  FuncCode* code = nullptr;
  // Innermost block last. A block holds pairs rather than a map, so a name may occur twice and the
  // later entry wins.
  std::vector<std::vector<std::pair<Sym, int>>> blocks;
  std::vector<TypeKind> slotTypes;
  std::unordered_map<int, LateLocal> lates;  // by slot
  int cells = 0;
  // Needs an open block. Cells are not reused when a block closes: with a and b in 0 and 1, x in
  // one block takes 2 and y in the next block takes 3.
  int declare(Sym s, TypeKind t = TypeKind::Any) {
    const int slot = cells++;
    slotTypes.push_back(t);
    blocks.back().emplace_back(s, slot);
    return slot;
  }
  // A cell without a name, so lookup cannot find it and no source name can clash with it.
  int temp() {
    slotTypes.push_back(TypeKind::Any);
    return cells++;
  }
};

// The answer to a name lookup; kind says which fields are filled. Local uses hops, slot, type and
// late, while Global and StaticField use slot as an index into the globals. None is not an error
// in itself: the caller decides what to report.
struct Res {
  enum Kind { None, Local, Global, TopFn, TopGetter, Class, Member, StaticField, StaticMethod, Prefix, MathPrefix,
              Builtin, MathBuiltin, MathConst, TypeName, ExtensionThis } kind = None;
  // Number of frames to go out from the current one; 0 is the current frame.
  int hops = 0;
  int slot = -1;
  FuncCode* fn = nullptr;
  ClassInfo* cls = nullptr;
  Library* lib = nullptr;
  TypeKind type = TypeKind::Any;
  BuiltinFnPtr builtin = nullptr;
  Value constant;
  QString typeName;
  const LateLocal* late = nullptr;  // a late local
};

// Any other name, a class included, gives Any, which makes no claim about the value.
inline TypeKind typeKindOf(const QString& n) {
  if (n == u"int") return TypeKind::Int;
  if (n == u"double") return TypeKind::Double;
  if (n == u"num") return TypeKind::Num;
  if (n == u"String") return TypeKind::String;
  if (n == u"bool") return TypeKind::Bool;
  return TypeKind::Any;
}

// Being noreturn, it lets functions such as assignTo end in an error without returning a value.
[[noreturn]] inline void compileError(const QString& message) { throw DartCompileFailure{QStringLiteral("CompileError: ") + message}; }

class Compiler {
 public:
  explicit Compiler(Interp& in) : in_(in) {}

  FuncCode* run(const QList<std::pair<QString, QString>>& files, const QString& entryPath, const QString& entryName);

 private:
  Interp& in_;
  // Held by unique_ptr, so the raw Library pointers kept elsewhere stay good while this list
  // grows.
  std::vector<std::unique_ptr<Library>> libs_;
  Library* core_ = nullptr;
  // lib_, u_, fn_, cls_ and hasThis_ are the current position. They have to change together: sym
  // and lineOf read text and lines from u_, while lookup and errorAt use lib_.
  Library* lib_ = nullptr;
  const ParsedUnit* u_ = nullptr;
  FnCtx* fn_ = nullptr;
  ClassInfo* cls_ = nullptr;
  bool hasThis_ = false;
  // A body or initialiser still to be compiled into code. It carries its library, class and
  // hasThis because the names inside must be resolved in the scope where it was written, not where
  // the compiler stands by then.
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
    bool constValue = false;  // a const variable's initialiser
  };
  std::vector<Pending> pending_;
  std::vector<int> cascadeSlots_;
  int constDepth_ = 0;  // > 0 while compiling a constant's value
  // What one call passes, a count of positional arguments and the symbols of the named ones, kept
  // with the callee. lib and at give the place for an error message.
  struct CallCheck {
    FuncCode* fn;
    Library* lib;
    const Node* at;
    std::size_t positional;
    std::vector<Sym> named;
  };
  std::vector<CallCheck> callChecks_;
  void checkCalls();
  // Outside a cascade this gives 0, which is also the number of a real cell, so the result has
  // meaning only while cascadeSlots_ is not empty.
  int cascadeSlot() const { return cascadeSlots_.empty() ? 0 : cascadeSlots_.back(); }
  // Puts a new node in the interpreter's pool and returns the same pointer, so it can be filled in
  // and linked to others.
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
  // The interpreter owns the function through a unique_ptr, so the returned pointer holds as more
  // functions are added.
  FuncCode* newFunc(const QString& name) {
    in_.funcs.push_back(std::make_unique<FuncCode>());
    FuncCode* f = in_.funcs.back().get();
    f->name = name;
    return f;
  }
  // globals and globalInfo must grow together, since one slot indexes both. Static fields use
  // these slots too, as lookup reads their type from globalInfo.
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
    // Stamps the node with its source line, or 0 when there is no syntax node to take it from.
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
  // Every push needs its pop. Popping removes the names of a block but leaves its cells counted in
  // the frame.
  void push() { fn_->blocks.emplace_back(); }
  void pop() { fn_->blocks.pop_back(); }

  // types
  TypeRef typeRef(const TypeAnnotation* t);
  TypeKind kindOf(const TypeAnnotation* t) {
    if (const NamedType* n = t ? t->as<NamedType>() : nullptr) {
      // A nullable type claims nothing about its value: `int` gives Int, `int?` gives Any.
      if (n->nullable) return TypeKind::Any;
      return typeKindOf(nameOf(n->name));
    }
    return TypeKind::Any;
  }
  // True for `List<double>`, but not for `List<double?>`, whose element kind is Any, nor for a
  // bare `List`.
  bool isDoubleList(const TypeAnnotation* t) {
    const NamedType* n = t ? t->as<NamedType>() : nullptr;
    return n && nameOf(n->name) == u"List" && n->typeArguments.size() == 1 &&
           kindOf(n->typeArguments[0]) == TypeKind::Double;
  }

  // functions
  void bindParams(FuncCode* code, const FormalParameterList* params, ClassInfo* ctorClass);
  // A function made inside the ones being compiled: their frames may outlive their calls.
  void markCaptured();
  FuncCode* compileClosure(const FunctionExpression* fe, const QString& name, int selfSlot = -1);
  // An expression as a function of its own, run in a frame below the current one.
  FuncCode* compileThunk(const Expr* e, const QString& name, TypeKind type);
  void compileBody(FuncCode* code, const FunctionBody* body);

  // statements
  XStmt* stmt(const Stmt* s);
  XStmt* block(const Block* b);
  XStmt* loopStmt(const Stmt* s, const void* label);
  // Names declared while it lives go to a frame of a loop pass (SPassFrame,
  // SForFresh), one level below the function's frame.
  struct PassScope {
    Compiler& comp;
    FnCtx* saved;
    // One more context in the chain, so a function's local that had hops 0 has hops 1 when used
    // inside the pass.
    FnCtx ctx;
    explicit PassScope(Compiler& c);
    ~PassScope();
  };
  XStmt* passBody(const Stmt* body);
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
  XExpr* incDec(const Expr* at, const Expr* operand, int delta, bool prefix);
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
  // With declare set, variables in the pattern get new cells; without it they must already be
  // locals of the current frame.
  XPat* pattern(const Pattern* p, bool declare);
};

// Assignment to a target (a name, a property, an index): in the header,
// as the statements (for-in) assign too.
template <class MakePlace>
XExpr* Compiler::assignTo(const Expr* target, MakePlace&& make) {
  // `make` receives the node (XAssign<P>* or XIncDec<P>*) after its place is set
  if (const auto* p = target->as<Parenthesized>()) return assignTo(p->expression, make);
  if (const auto* id = target->as<Identifier>()) {
    const Res r = lookup(sym(id), nameOf(id));
    // A local of the current frame needs no hops, so it gets a simpler place node than one further
    // out.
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
    // Both kinds hold an index into the same table of globals, so one place node serves them.
    if (r.kind == Res::Global || r.kind == Res::StaticField) {
      auto* n = E(target, in_.expr<XAssign<PlaceGlobal>>());
      n->place.slot = r.slot;
      n->place.type = r.type;
      make(n);
      return n;
    }
    // A bare name that belongs to the object is written through `this`: `x = 1` in a method
    // becomes `this.x = 1`.
    if (r.kind == Res::Member || r.kind == Res::ExtensionThis) {
      auto* n = E(target, in_.expr<XAssign<PlaceProp>>());
      n->place.target = in_.expr<XThis>();
      n->place.name = sym(id);
      make(n);
      return n;
    }
    // Names that do resolve but cannot be stored to, such as a class or a function, end here too.
    errorAt(target, QStringLiteral("Undefined name '") + nameOf(id) + QStringLiteral("'."));
  }
  if (const auto* pa = target->as<PropertyAccess>()) {
    if (const auto* tid = pa->target->as<Identifier>()) {
      const Res r = lookup(sym(tid), nameOf(tid));
      if (r.kind == Res::Class) {
        auto it = r.cls->statics.find(sym(pa->name));
        // Only a static with a slot of its own is written directly; others fall through to the
        // property assignment below.
        if (it != r.cls->statics.end() && it->second.staticSlot >= 0) {
          auto* n = E(target, in_.expr<XAssign<PlaceGlobal>>());
          n->place.slot = it->second.staticSlot;
          make(n);
          return n;
        }
      }
      if (r.kind == Res::Prefix) {
        // Goes through the public names only, so `p._x` does not reach a private global of the
        // other library.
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
  // Target and index become nodes of the place itself, so `make` need not know that it deals with
  // an index.
  if (const auto* ix = target->as<IndexExpression>()) {
    auto* n = E(target, in_.expr<XAssign<PlaceIndex>>());
    n->place.target = expr(ix->target);
    n->place.index = expr(ix->index);
    make(n);
    return n;
  }
  errorAt(target, QStringLiteral("Illegal assignment to non-assignable expression."));
}

}  // namespace dartrun::compiler
