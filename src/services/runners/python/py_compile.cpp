// Third phase of the Python runner: resolves every name of the syntax tree to
// where it lives and builds the executable nodes (py_nodes.h).
//
// Scopes follow Python: a name assigned anywhere in a function (parameters,
// assignment and loop targets, def, class, import, "except ... as") is local
// to it for the whole body; a name a nested function uses from an enclosing
// function lives in a cell shared by both; every other name is a global of
// the module, or a built-in when the module never binds it. A class body has
// a namespace of its own that its methods do not see.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "services/runners/python/py_ast.h"
#include "services/runners/python/py_builtins.h"
#include "services/runners/python/py_nodes.h"
#include "services/runners/python/py_tokens.h"

namespace pyinterp {

namespace {

using namespace build;

// Facts about one module, function, lambda or class body. They are filled in three steps:
// ScopeBuilder sets the names bound and used, resolveFree adds cells and free variables, and
// Compiler::function numbers the locals just before it compiles the body.
struct Scope {
  enum class Kind { module, function, klass } kind;
  Scope* parent = nullptr;
  // Order of first binding, kept beside the set because the set sorts its names. Slot numbers
  // follow this order.
  std::vector<std::string> boundOrder;
  std::set<std::string> bound;
  std::set<std::string> used;
  std::vector<std::string> params;  // function scopes: plain, then *args, then **kwargs
  // Names bound here that a nested scope also reads; loads and stores in this scope must then go
  // through a cell instead of the plain slot.
  std::set<std::string> cells;
  // A name's position here is its index in the captures of the code, and freeIndex gives the same
  // number by name. The two must stay in step.
  std::vector<std::string> freeVars;
  std::map<std::string, int> freeIndex;
  // Slot of each name, filled for function scopes only. Module names live in module slots and
  // class names in the class namespace, so both leave this empty.
  std::map<std::string, int> locals;
  bool isMethod = false;  // a function directly inside a class body
  std::string className;  // class scopes: the class's name, for private names

  // Binding a name again changes nothing, so its first place in boundOrder stands.
  void bind(const std::string& n) {
    if (bound.insert(n).second) boundOrder.push_back(n);
  }
  // Safe to repeat: a name keeps the index it got first, however many nested scopes ask for it.
  void addFree(const std::string& n) {
    if (freeIndex.count(n)) return;
    freeIndex[n] = int(freeVars.size());
    freeVars.push_back(n);
  }
};

// ------------------------------------------------------------ pass 1: scopes

class ScopeBuilder {
 public:
  // Keyed by the address of the tree node: the Block of a module, the Stmt of a def or class, the
  // Expr of a lambda. The tree must not be moved or copied between the passes, or the Compiler's
  // lookups fail.
  std::map<const void*, std::unique_ptr<Scope>> scopes;

  Scope* module(Block& body) {
    Scope* s = make(nullptr, Scope::Kind::module, &body);
    block(body, s);
    return s;
  }

 private:
  Scope* make(Scope* parent, Scope::Kind k, const void* key) {
    auto s = std::make_unique<Scope>();
    s->kind = k;
    s->parent = parent;
    Scope* raw = s.get();
    scopes[key] = std::move(s);
    return raw;
  }

  void block(Block& b, Scope* s) {
    for (auto& st : b) stmt(*st, s);
  }

  // Only names are bound. In "a, b[i] = v" the tuple case binds a, while b and i are merely read.
  // Compiler::targetOf later stores to the names bound here.
  void target(Expr& t, Scope* s) {
    switch (t.kind) {
      case EK::name: s->bind(t.text); break;
      case EK::tuple:
        for (auto& i : t.items) target(*i, s);
        break;
      case EK::attr: expr(*t.a, s); break;
      case EK::index:
        expr(*t.a, s);
        expr(*t.b, s);
        break;
      default: break;
    }
  }

  void stmt(Stmt& st, Scope* s) {
    switch (st.kind) {
      case SK::expr:
      case SK::returnStmt:
      case SK::raise:
        if (st.value) expr(*st.value, s);
        break;
      case SK::assign:
        expr(*st.value, s);
        target(*st.target, s);
        break;
      case SK::augAssign:
        expr(*st.value, s);
        // "x += 1" reads x as well as binding it. In a function the binding wins and x is local;
        // in a class body the read may still fall back to an enclosing function's x, which
        // resolveFree finds through this entry.
        if (st.target->kind == EK::name) s->used.insert(st.target->text);
        target(*st.target, s);
        break;
      case SK::ifStmt:
        expr(*st.value, s);
        block(st.body, s);
        for (auto& e : st.elifs) {
          expr(*e.cond, s);
          block(e.body, s);
        }
        block(st.orElse, s);
        break;
      case SK::whileStmt:
        expr(*st.value, s);
        block(st.body, s);
        block(st.orElse, s);
        break;
      case SK::forStmt:
        expr(*st.value, s);
        for (auto& n : st.names) s->bind(n);
        block(st.body, s);
        block(st.orElse, s);
        break;
      case SK::tryStmt:
        block(st.body, s);
        for (auto& h : st.handlers) {
          if (h.type) expr(*h.type, s);
          if (!h.name.empty()) s->bind(h.name);
          block(h.body, s);
        }
        block(st.orElse, s);
        block(st.finally, s);
        break;
      case SK::def: {
        // Defaults are evaluated where the def stands, so the names they use belong to the
        // enclosing scope and not to the new function.
        for (auto& p : st.params)
          if (p.defaultValue) expr(*p.defaultValue, s);
        s->bind(st.name);
        Scope* fs = make(s, Scope::Kind::function, &st);
        // A def under an "if" or "try" of the class body counts too, since those blocks share the
        // class's scope; a function nested in a method does not.
        fs->isMethod = s->kind == Scope::Kind::klass;
        // Parameters are bound first and in this order, because function() derives the slots of
        // *args and **kwargs from their places in params.
        for (auto& p : st.params) {
          fs->params.push_back(p.name);
          fs->bind(p.name);
        }
        if (!st.varArgs.empty()) {
          fs->params.push_back(st.varArgs);
          fs->bind(st.varArgs);
        }
        if (!st.kwArgs.empty()) {
          fs->params.push_back(st.kwArgs);
          fs->bind(st.kwArgs);
        }
        block(st.body, fs);
        break;
      }
      case SK::classDef: {
        // The base is looked up outside the class body, so its use is recorded in the enclosing
        // scope.
        if (!st.base.empty()) s->used.insert(st.base);
        s->bind(st.name);
        Scope* cs = make(s, Scope::Kind::klass, &st);
        cs->className = st.name;
        block(st.body, cs);
        break;
      }
      case SK::import:
        if (st.isFrom) {
          // "from m import a as b" binds b. A star binds nothing here, as its names are unknown
          // until the import runs; later uses of them compile as global loads.
          for (size_t k = 0; k < st.names.size(); ++k)
            if (st.names[k] != "*") s->bind(st.aliases[k].empty() ? st.names[k] : st.aliases[k]);
        } else {
          for (size_t k = 0; k < st.names.size(); ++k) s->bind(st.aliases[k].empty() ? st.names[k] : st.aliases[k]);
        }
        break;
      default: break;
    }
  }

  void expr(Expr& e, Scope* s) {
    switch (e.kind) {
      case EK::name: s->used.insert(e.text); return;
      case EK::lambda: {
        // The lambda's own node is the key, and its body is scanned in the new scope, so a name it
        // takes from outside is found as free.
        Scope* ls = make(s, Scope::Kind::function, &e);
        for (auto& p : e.params) {
          ls->params.push_back(p);
          ls->bind(p);
        }
        expr(*e.a, ls);
        return;
      }
      default: break;
    }
    // Generic descent for the other kinds. It also reaches f-string fields through items, and a
    // field's expression and nested format spec through a and b.
    for (Expr* c : {e.a.get(), e.b.get(), e.c.get(), e.d.get()})
      if (c) expr(*c, s);
    for (auto& i : e.items) expr(*i, s);
    for (auto& v : e.values) expr(*v, s);
  }
};

// Marks cells and free variables: a name a scope uses without binding it
// comes from the nearest enclosing function that binds it.
void resolveFree(std::map<const void*, std::unique_ptr<Scope>>& scopes) {
  for (auto& [key, sp] : scopes) {
    Scope* s = sp.get();
    // Names used at module level need no owner, since they compile to global loads.
    if (s->kind == Scope::Kind::module) continue;
    for (const std::string& n : s->used) {
      // A function that binds the name has its answer. A class body is not skipped, because
      // reading a name it binds may fall back to the enclosing function while the namespace lacks
      // it.
      if (s->kind == Scope::Kind::function && s->bound.count(n)) continue;
      Scope* owner = nullptr;
      // Class scopes are stepped over, which is why methods do not see class names. Stopping
      // before the module leaves such names global.
      for (Scope* p = s->parent; p && p->kind != Scope::Kind::module; p = p->parent) {
        if (p->kind == Scope::Kind::function && p->bound.count(n)) {
          owner = p;
          break;
        }
      }
      if (!owner) continue;
      owner->cells.insert(n);
      // Every scope on the way down needs the name too, because a function captures only from the
      // one directly around it. If f binds x, g is inside f and h inside g uses x, then f gets a
      // cell and both g and h get x as free.
      for (Scope* p = s; p != owner; p = p->parent) p->addFree(n);
    }
  }
}

// ------------------------------------------------------------ pass 2: nodes

bool isConstExpr(const Expr& e) {
  switch (e.kind) {
    case EK::num:
    case EK::str:
    case EK::boolean:
    case EK::none: return true;
    // A sign is folded only on a number literal; on a string it stays an operation, to be
    // evaluated when the program runs.
    case EK::unary: return (e.text == "-" || e.text == "+") && e.a->kind == EK::num;
    case EK::tuple:
      for (auto& i : e.items)
        if (!isConstExpr(*i)) return false;
      return true;
    default: return false;
  }
}

// Turns tree nodes into executable nodes, asking the finished scopes where each name lives. An
// enclosing function gets its slots before its body is compiled, so nested functions can look up
// the slots they capture.
class Compiler {
 public:
  Compiler(Interp& I, ModuleObj* mod, std::map<const void*, std::unique_ptr<Scope>>& scopes, Program* prog)
      : I_(I), mod_(mod), scopes_(scopes), prog_(prog) {}

  FuncCode* moduleCode(Block& body) {
    Scope* s = scopes_.at(&body).get();
    auto code = std::make_unique<FuncCode>();
    code->name = "<module>";
    FuncCode* raw = code.get();
    // The program owns the code from here on; raw stays valid when the vector grows, since only
    // the owning pointers move.
    prog_->codes.push_back(std::move(code));
    Ctx c{s, raw, 0, false};
    raw->body = blockNode(body, c);
    return raw;
  }

 private:
  // What surrounds the node being compiled. loops counts the loops open in the same code, starting
  // again at 0 in a def or class body, so a "break" in a def cannot reach a loop around it.
  // inFunction is false in a class body, even one inside a function.
  struct Ctx {
    Scope* scope;
    FuncCode* code;
    int loops;
    bool inFunction;
  };

  Interp& I_;
  ModuleObj* mod_;
  std::map<const void*, std::unique_ptr<Scope>>& scopes_;
  Program* prog_;

  StrObj* name(const std::string& n) { return I_.names.get(n); }

  // A private name (__x, not __x__) inside a class is the class's own:
  // Python renames it _Class__x, so obj.__x from outside is not found.
  static std::string mangle(const std::string& n, const Scope* s) {
    if (n.size() < 3 || n.compare(0, 2, "__") != 0 || (n.size() >= 4 && n.compare(n.size() - 2, 2, "__") == 0)) return n;
    // The nearest class around the code gives the prefix, also from a function nested in a method.
    // Leading underscores of the class name are dropped: __x in class _Foo becomes _Foo__x. A
    // class named with underscores alone leaves the name as it is.
    for (; s; s = s->parent) {
      if (s->kind != Scope::Kind::klass) continue;
      const size_t start = s->className.find_first_not_of('_');
      if (start == std::string::npos) return n;
      return "_" + s->className.substr(start) + n;
    }
    return n;
  }
  StrObj* attrName(const std::string& n, Ctx& c) { return name(mangle(n, c.scope)); }

  [[noreturn]] void fail(const std::string& what, int line) { throw SyntaxError{syntaxMessage(what, line)}; }

  // ---------------------------------------------------------- names

  XEP globalLoad(const std::string& n) {
    StrObj* nm = name(n);
    return global(mod_, mod_->slot(nm), nm, builtinValue(I_, n));
  }

  XEP load(const std::string& n, Ctx& c) {
    Scope* s = c.scope;
    StrObj* nm = name(n);
    switch (s->kind) {
      case Scope::Kind::module: return globalLoad(n);
      case Scope::Kind::function:
        // A bound name is never free in a function as well, because resolveFree stops at the
        // nearest function that binds it.
        if (s->bound.count(n)) {
          const int slot = s->locals.at(n);
          return s->cells.count(n) ? cell(slot, nm) : local(slot, nm);
        }
        if (s->freeIndex.count(n)) return freeVar(s->freeIndex.at(n), nm);
        return globalLoad(n);
      case Scope::Kind::klass: {
        // The class namespace comes first only for names the body binds. With "x = x" in a class
        // inside a function that binds x, the read finds no x in the namespace yet and takes the
        // function's.
        XEP fallback = s->freeIndex.count(n) ? freeVar(s->freeIndex.at(n), nm) : globalLoad(n);
        if (s->bound.count(n)) return classNs(name(mangle(n, s)), std::move(fallback));
        return fallback;
      }
    }
    return globalLoad(n);
  }

  // A function stores only to its own slots: pass 1 made each stored name local to it, so
  // locals.at must find it. Assigning to a free variable or a global from a function has no path
  // here.
  TargetP store(const std::string& n, Ctx& c) {
    Scope* s = c.scope;
    StrObj* nm = name(n);
    switch (s->kind) {
      case Scope::Kind::module: return tGlobal(mod_, mod_->slot(nm));
      case Scope::Kind::function: {
        const int slot = s->locals.at(n);
        return s->cells.count(n) ? tCell(slot) : tLocal(slot);
      }
      case Scope::Kind::klass: return tClassNs(name(mangle(n, s)));
    }
    return nullptr;
  }

  // Slot for the nodes that write a local directly, or -1 when the general target is needed: at
  // module level, in a class body, or when the name sits in a cell that a direct write would
  // bypass.
  int localSlot(const std::string& n, Ctx& c) {
    Scope* s = c.scope;
    if (s->kind != Scope::Kind::function || s->cells.count(n)) return -1;
    return s->locals.at(n);
  }

  // ---------------------------------------------------------- expressions

  Value number(const Expr& e) {
    std::string t;
    for (char ch : e.text)
      if (ch != '_') t += ch;
    // Prefixed literals must be handled before the test for a float, as 0x1E5 contains an "E".
    // Or-ing with 0x20 lowers the letter, so 0X1F is parsed as "1F" in base 16, giving 31.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X' || t[1] == 'o' || t[1] == 'O' || t[1] == 'b' || t[1] == 'B')) {
      const int base = (t[1] | 0x20) == 'x' ? 16 : (t[1] | 0x20) == 'o' ? 8 : 2;
      auto b = bigint::parseDigits(std::string_view(t).substr(2), base);
      if (!b) fail("bilangan tidak valid \"" + e.text + "\"", e.line);
      return intFromBig(*b);
    }
    if (t.find_first_of(".eE") != std::string::npos) {
      double d = 0;
      const char* first = t.data();
      // ".5" is read as "0.5". The pointer is taken again because changing the string may move its
      // buffer.
      if (*first == '.') {
        t = "0" + t;
        first = t.data();
      }
      // The whole text has to be used up: a leftover character fails below even if the start was a
      // valid number.
      auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), d);
      if (ec == std::errc::result_out_of_range) {
        // Python reads a huge literal as inf and a tiny one as 0.0.
        const size_t ePos = t.find_first_of("eE");
        // from_chars leaves d unchanged when the value is out of range, so the exponent's sign
        // decides: 1e999 gives inf and 1e-999 gives 0.0.
        d = (ePos != std::string::npos && t[ePos + 1] == '-') ? 0.0 : HUGE_VAL;
      } else if (ec != std::errc() || ptr != t.data() + t.size()) {
        fail("bilangan tidak valid \"" + e.text + "\"", e.line);
      }
      return Value::real(d);
    }
    // Integers are parsed without a size limit, then handed to intFromBig for the value.
    auto b = bigint::parseDigits(t, 10);
    if (!b) fail("bilangan tidak valid \"" + e.text + "\"", e.line);
    return intFromBig(*b);
  }

  // Callers check isConstExpr first or pass a kind known to be constant. For "-5" the literal 5 is
  // read and then negated, as the sign is not part of the number's text.
  Value constValue(const Expr& e) {
    switch (e.kind) {
      case EK::num: return number(e);
      case EK::str: return Value(I_.names.get(e.text));
      case EK::boolean: return Value::boolean(e.text == "True");
      case EK::none: return Value::none();
      case EK::unary: {
        Value v = number(*e.a);
        return e.text == "-" ? opNeg(v) : v;
      }
      case EK::tuple: {
        ValueArray items;
        for (auto& i : e.items) items.push_back(constValue(*i));
        return mkTuple(std::move(items));
      }
      default: return Value::none();
    }
  }

  std::vector<XEP> exprs(std::vector<ExprP>& list, Ctx& c) {
    std::vector<XEP> out;
    for (auto& e : list) out.push_back(expr(*e, c));
    return out;
  }

  // Sets the source line on each node in one place, so the cases in exprInner need not. The null
  // check is for kinds that give no node.
  XEP expr(Expr& e, Ctx& c) {
    XEP r = exprInner(e, c);
    if (r) r->line = e.line;
    return r;
  }

  XEP exprInner(Expr& e, Ctx& c) {
    switch (e.kind) {
      case EK::num:
      case EK::str:
      case EK::boolean:
      case EK::none: return constant(constValue(e));
      case EK::fstr: return fstringNode(e, c);
      // A field has meaning only within its f-string; fstringNode compiles its parts directly.
      case EK::field: return nullptr;
      case EK::name: return load(e.text, c);
      case EK::tuple:
        // (1, -2, "a") becomes one value made at compile time, while a tuple with any non-constant
        // item, such as (1, x), gets a node for each item.
        if (isConstExpr(e)) return constant(constValue(e));
        return tuple(exprs(e.items, c));
      case EK::list: return list(exprs(e.items, c));
      case EK::set: {
        // Only literals of three or more constants take the constant path: {1, 2} and {1, 2, x} go
        // through the ordinary set node, {1, 2, 3} has its values computed here.
        bool allConst = e.items.size() >= 3;
        for (auto& i : e.items)
          if (!isConstExpr(*i)) allConst = false;
        if (allConst) {
          ValueArray vals;
          for (auto& i : e.items) vals.push_back(constValue(*i));
          return constantSet(std::move(vals));
        }
        return set(exprs(e.items, c));
      }
      case EK::dict: return dict(exprs(e.items, c), exprs(e.values, c));
      case EK::lambda: return lambda(function(&e, e.text.empty() ? "<lambda>" : e.text, {}, nullptr, &e, c));
      case EK::unary: {
        if ((e.text == "-" || e.text == "+") && e.a->kind == EK::num) return constant(constValue(e));
        const Un op = e.text == "-" ? Un::neg : e.text == "+" ? Un::pos : Un::not_;
        return unary(op, expr(*e.a, c));
      }
      case EK::binary: {
        static const std::map<std::string, Bin> ops = {
            {"+", Bin::add},         {"-", Bin::sub}, {"*", Bin::mul},      {"/", Bin::truediv},
            {"//", Bin::floordiv},   {"%", Bin::mod}, {"**", Bin::pow},     {"&", Bin::bitand_},
            {"|", Bin::bitor_}};
        // at throws for an operator missing from the table, so a new operator in the parser needs
        // an entry here too.
        return binary(ops.at(e.text), expr(*e.a, c), expr(*e.b, c));
      }
      case EK::boolop:
        return e.text == "and" ? boolAnd(expr(*e.a, c), expr(*e.b, c)) : boolOr(expr(*e.a, c), expr(*e.b, c));
      case EK::compare: {
        static const std::map<std::string, Cmp> ops = {{"<", Cmp::lt},  {"<=", Cmp::le}, {">", Cmp::gt},
                                                       {">=", Cmp::ge}, {"==", Cmp::eq}, {"!=", Cmp::ne},
                                                       {"in", Cmp::in}, {"not in", Cmp::notIn}};
        // A chain is one node: "a < b <= c" carries the operands a, b, c and the operators lt, le.
        std::vector<Cmp> list;
        for (auto& o : e.ops) list.push_back(ops.at(o));
        return compare(exprs(e.items, c), std::move(list));
      }
      case EK::ternary: return ternary(expr(*e.b, c), expr(*e.a, c), expr(*e.c, c));
      case EK::attr: return attr(expr(*e.a, c), attrName(e.text, c));
      case EK::index: return index(expr(*e.a, c), expr(*e.b, c));
      case EK::slice:
        return slice(expr(*e.a, c), e.b ? expr(*e.b, c) : nullptr, e.c ? expr(*e.c, c) : nullptr,
                     e.d ? expr(*e.d, c) : nullptr);
      case EK::call: return callNode(e, c);
    }
    return nullptr;
  }

  XEP fstringNode(Expr& e, Ctx& c) {
    std::vector<FieldPart> parts;
    for (auto& p : e.items) {
      FieldPart fp;
      if (p->kind == EK::str) {
        fp.literal = p->text;
      } else {
        fp.expr = expr(*p->a, c);
        // The conversion is the first character of the field's text, or 0 when there is none. The
        // spec is an f-string of its own, so the recursion handles fields inside it, as in
        // {x:{w}}.
        fp.conversion = p->text.empty() ? 0 : p->text[0];
        if (p->b) fp.spec = fstringNode(*p->b, c);
      }
      parts.push_back(std::move(fp));
    }
    return fstring(std::move(parts));
  }

  // False as soon as any scope outward to the module binds the name, class scopes included, so a
  // program's own "super" is called like any other function.
  bool isUnboundBuiltinName(const std::string& n, Ctx& c) {
    for (Scope* s = c.scope; s; s = s->parent) {
      if (s->bound.count(n) || s->freeIndex.count(n)) return false;
    }
    return true;
  }

  XEP callNode(Expr& e, Ctx& c) {
    // The parser keeps keyword arguments after the positional ones; the
    // node lists names for the keyword arguments only.
    std::vector<StrObj*> kwNames;
    // An empty name marks a positional argument. f(1, 2, k=3) yields three argument nodes and one
    // name, which belongs to the last of them.
    for (const std::string& n : e.argNames)
      if (!n.empty()) kwNames.push_back(name(n));
    Expr& callee = *e.a;
    // super() without arguments needs the method's first parameter, so this path is taken only
    // directly in a method. In a lambda or function nested there isMethod is false and the call
    // compiles as an ordinary one.
    if (callee.kind == EK::name && callee.text == "super" && e.items.empty() && isUnboundBuiltinName("super", c) &&
        c.scope->kind == Scope::Kind::function && c.scope->isMethod) {
      Scope* s = c.scope;
      if (s->params.empty()) return superNoArgs(-1, false);
      const std::string& self = s->params.front();
      // The flag says that the first parameter lives in a cell, which happens when a nested
      // function uses it too.
      return superNoArgs(s->locals.at(self), s->cells.count(self) > 0);
    }
    if (callee.kind == EK::attr) {
      XEP obj = expr(*callee.a, c);
      return methodCall(std::move(obj), attrName(callee.text, c), exprs(e.items, c), std::move(kwNames));
    }
    XEP fn = expr(callee, c);
    return call(std::move(fn), exprs(e.items, c), std::move(kwNames));
  }

  // ---------------------------------------------------------- functions

  // Builds the code of a def (st) or lambda (lam) and its captures.
  FuncCode* function(const void* key, const std::string& fname, const std::vector<Param>* params, Stmt* st,
                     Expr* lam, Ctx& outer) {
    // Slots must be numbered before the body is compiled, since load and store look them up with
    // at.
    Scope* s = scopes_.at(key).get();
    auto code = std::make_unique<FuncCode>();
    FuncCode* raw = code.get();
    prog_->codes.push_back(std::move(code));
    raw->name = fname;
    raw->line = st ? st->line : lam->line;
    int next = 0;
    // Parameters take the first slots, then the other bound names in order of first binding. "def
    // f(a, *rest)" with "b = 1" in its body gives a 0, rest 1, b 2 and nslots 3.
    for (const std::string& p : s->params) s->locals[p] = next++;
    for (const std::string& n : s->boundOrder)
      if (!s->locals.count(n)) s->locals[n] = next++;
    raw->nslots = next;
    // Counts the parameters without a star; the scope's params also holds the starred ones behind
    // them.
    const size_t plain = st ? st->params.size() : lam->params.size();
    for (size_t k = 0; k < plain; ++k) raw->params.push_back(name(s->params[k]));
    // The starred parameters continue the numbering. After two plain ones *args gets slot 2 and
    // **kwargs 3; without *args, **kwargs gets 2.
    size_t k = plain;
    if (st && !st->varArgs.empty()) raw->varArgsSlot = int(k++);
    if (st && !st->kwArgs.empty()) raw->kwArgsSlot = int(k++);
    for (const std::string& cellName : s->cells) {
      const int slot = s->locals.at(cellName);
      // Slots below the parameter count hold an argument when the call starts, the others do not,
      // so the two groups of cells are listed apart.
      if (slot < int(s->params.size())) raw->cellParams.push_back(slot);
      else raw->cellLocals.push_back(slot);
    }
    // Simple means that arguments map one to one onto slots and no slot is a cell. Captured
    // variables do not matter here, as they take no slot.
    raw->simple = raw->varArgsSlot < 0 && raw->kwArgsSlot < 0 && s->cells.empty();
    // A function without any names still gets a frame of one slot.
    raw->frameSize = std::max(next, 1);
    if (raw->simple) raw->directArity = int(raw->params.size());
    // Captures follow the order of freeVars, because the freeVar nodes in the body use those
    // indexes. With false the number is a slot of the enclosing function's own cell; with true it
    // is an index into the enclosing code's captures. resolveFree put the name in one of the two.
    for (const std::string& fv : s->freeVars) {
      Scope* o = outer.scope;
      if (o->kind == Scope::Kind::function && o->bound.count(fv) && o->cells.count(fv))
        raw->captures.push_back({false, o->locals.at(fv)});
      else
        raw->captures.push_back({true, o->freeIndex.at(fv)});
    }
    Ctx inner{s, raw, 0, true};
    if (st) {
      raw->body = blockNode(st->body, inner, true);
    } else {
      raw->isLambda = true;
      raw->expr = expr(*lam->a, inner);
    }
    (void)params;
    return raw;
  }

  // A class body captures like a function, even names that only its methods use, because it has to
  // pass them on. It gets no slots, and "return" in it is rejected.
  FuncCode* classBody(Stmt& st, Ctx& outer) {
    Scope* s = scopes_.at(&st).get();
    auto code = std::make_unique<FuncCode>();
    FuncCode* raw = code.get();
    prog_->codes.push_back(std::move(code));
    raw->name = st.name;
    raw->line = st.line;
    for (const std::string& fv : s->freeVars) {
      Scope* o = outer.scope;
      if (o->kind == Scope::Kind::function && o->bound.count(fv) && o->cells.count(fv))
        raw->captures.push_back({false, o->locals.at(fv)});
      else
        raw->captures.push_back({true, o->freeIndex.at(fv)});
    }
    Ctx inner{s, raw, 0, false};
    raw->body = blockNode(st.body, inner);
    return raw;
  }

  // ---------------------------------------------------------- statements

  XSP blockNode(Block& b, Ctx& c, bool ofFunction = false) {
    std::vector<XSP> out;
    for (auto& s : b) {
      // A statement that yields no node is left out. The line is set here, so nodes made inside
      // another statement must set their own.
      XSP n = stmt(*s, c);
      if (n) {
        n->line = s->line;
        out.push_back(std::move(n));
      }
    }
    return ofFunction ? functionBody(std::move(out)) : block(std::move(out));
  }

  TargetP targetOf(Expr& t, Ctx& c) {
    switch (t.kind) {
      case EK::name: return store(t.text, c);
      case EK::attr: return tAttr(expr(*t.a, c), attrName(t.text, c));
      case EK::index: return tIndex(expr(*t.a, c), expr(*t.b, c));
      case EK::tuple: {
        std::vector<TargetP> items;
        for (auto& i : t.items) items.push_back(targetOf(*i, c));
        return tUnpack(std::move(items));
      }
      default: return nullptr;
    }
  }

  // One name takes the item itself; two or more unpack it.
  TargetP namesTarget(const std::vector<std::string>& names, Ctx& c) {
    if (names.size() == 1) return store(names[0], c);
    std::vector<TargetP> items;
    for (auto& n : names) items.push_back(store(n, c));
    return tUnpack(std::move(items));
  }

  static Bin binOf(const std::string& op) {
    // Only the operators listed here have an augmented form; at throws for any other.
    static const std::map<std::string, Bin> ops = {{"+", Bin::add},       {"-", Bin::sub}, {"*", Bin::mul},
                                                   {"/", Bin::truediv},   {"//", Bin::floordiv}, {"%", Bin::mod}};
    return ops.at(op);
  }

  // Only the body counts as inside the loop. The callers compile the "else" block afterwards, so a
  // "break" there belongs to an outer loop or is rejected.
  XSP loopBody(Block& b, Ctx& c) {
    ++c.loops;
    XSP body = blockNode(b, c);
    --c.loops;
    return body;
  }

  XSP stmt(Stmt& st, Ctx& c) {
    switch (st.kind) {
      case SK::expr: return exprStmt(expr(*st.value, c));
      case SK::assign: {
        XEP v = expr(*st.value, c);
        if (st.target->kind == EK::name) {
          const int slot = localSlot(st.target->text, c);
          if (slot >= 0) return assignLocal(slot, std::move(v));
        }
        return assign(targetOf(*st.target, c), std::move(v));
      }
      case SK::augAssign: {
        const Bin op = binOf(st.op);
        Expr& t = *st.target;
        if (t.kind == EK::name) {
          const int slot = localSlot(t.text, c);
          if (slot >= 0) return augLocal(slot, name(t.text), op, expr(*st.value, c));
          // A name in a cell, a module or a class needs separate load and store parts. In a class
          // body they can differ: the load may read an outer variable while the store writes the
          // namespace.
          return augName(load(t.text, c), store(t.text, c), op, expr(*st.value, c));
        }
        // The object, and below also the index, is compiled once into a single node instead of a
        // load and a store, which would evaluate "f().x += 1" with two calls of f.
        if (t.kind == EK::attr) return augAttr(expr(*t.a, c), attrName(t.text, c), op, expr(*st.value, c));
        return augIndex(expr(*t.a, c), expr(*t.b, c), op, expr(*st.value, c));
      }
      case SK::ifStmt: {
        std::vector<XEP> conds;
        std::vector<XSP> bodies;
        conds.push_back(expr(*st.value, c));
        bodies.push_back(blockNode(st.body, c));
        for (auto& e : st.elifs) {
          conds.push_back(expr(*e.cond, c));
          bodies.push_back(blockNode(e.body, c));
        }
        // A missing "else" is passed as nullptr, which keeps it apart from a block that is
        // present.
        XSP orElse = st.hasElse ? blockNode(st.orElse, c) : nullptr;
        return ifStmt(std::move(conds), std::move(bodies), std::move(orElse));
      }
      case SK::whileStmt: {
        XEP cond = expr(*st.value, c);
        XSP body = loopBody(st.body, c);
        XSP orElse = st.hasElse ? blockNode(st.orElse, c) : nullptr;
        return whileStmt(std::move(cond), std::move(body), std::move(orElse));
      }
      case SK::forStmt: return forNode(st, c);
      case SK::returnStmt:
        if (!c.inFunction) failOutside("'return' di luar fungsi", st.line);
        return returnStmt(st.value ? expr(*st.value, c) : nullptr);
      case SK::breakStmt:
        if (c.loops == 0) failOutside("'break' di luar perulangan", st.line);
        return breakStmt();
      case SK::continueStmt:
        if (c.loops == 0) failOutside("'continue' di luar perulangan", st.line);
        return continueStmt();
      case SK::pass: return pass();
      case SK::raise: return raise(st.value ? expr(*st.value, c) : nullptr);
      case SK::tryStmt: {
        XSP body = blockNode(st.body, c);
        std::vector<HandlerNode> handlers;
        for (auto& h : st.handlers) {
          HandlerNode hn;
          // A bare "except:" leaves type empty, and without "as" the target stays empty.
          if (h.type) hn.type = expr(*h.type, c);
          if (!h.name.empty()) hn.target = store(h.name, c);
          hn.body = blockNode(h.body, c);
          handlers.push_back(std::move(hn));
        }
        XSP orElse = st.hasElse ? blockNode(st.orElse, c) : nullptr;
        XSP fin = st.hasFinally ? blockNode(st.finally, c) : nullptr;
        return tryStmt(std::move(body), std::move(handlers), std::move(orElse), std::move(fin));
      }
      case SK::def: {
        // Only the defaults present are listed: "def f(a, b=1, c=2)" gives two for three
        // parameters. Matching them relies on Python's rule that parameters with defaults come
        // last.
        std::vector<XEP> defaults;
        for (auto& p : st.params)
          if (p.defaultValue) defaults.push_back(expr(*p.defaultValue, c));
        FuncCode* code = function(&st, st.name, &st.params, &st, nullptr, c);
        return def(code, std::move(defaults), store(st.name, c));
      }
      case SK::classDef: {
        // The base is resolved in the enclosing scope, outside the class body's namespace.
        XEP base = st.base.empty() ? nullptr : load(st.base, c);
        FuncCode* body = classBody(st, c);
        return classDef(name(st.name), std::move(base), body, store(st.name, c));
      }
      case SK::import: return importNode(st, c);
    }
    return nullptr;
  }

  // The runner's own texts for these, with the line.
  [[noreturn]] void failOutside(const std::string& message, int line) {
    throw SyntaxError{message + " (baris " + std::to_string(line) + ")."};
  }

  XSP forNode(Stmt& st, Ctx& c) {
    TargetP target = namesTarget(st.names, c);
    Expr& it = *st.value;
    // A loop over range(...) with one name and one to three positional arguments gets its own
    // node. Other calls, such as range() or one with a keyword, compile as an ordinary iterable.
    if (st.names.size() == 1 && it.kind == EK::call && it.a->kind == EK::name && it.a->text == "range" &&
        !it.items.empty() && it.items.size() <= 3) {
      bool positional = true;
      for (auto& n : it.argNames)
        if (!n.empty()) positional = false;
      if (positional) {
        // slot is -1 when the loop name is not a plain local, so the target is passed as well. The
        // callee is still loaded by name, because the program may have bound "range" to something
        // else.
        const int slot = localSlot(st.names[0], c);
        XEP callee = load("range", c);
        std::vector<XEP> args = exprs(it.items, c);
        XSP body = loopBody(st.body, c);
        XSP orElse = st.hasElse ? blockNode(st.orElse, c) : nullptr;
        return forRange(slot, std::move(target), std::move(callee), std::move(args), nullptr, std::move(body),
                        std::move(orElse));
      }
    }
    XEP iterable = expr(it, c);
    XSP body = loopBody(st.body, c);
    XSP orElse = st.hasElse ? blockNode(st.orElse, c) : nullptr;
    return forStmt(std::move(target), std::move(iterable), std::move(body), std::move(orElse));
  }

  XSP importNode(Stmt& st, Ctx& c) {
    if (!st.isFrom) {
      std::vector<XSP> parts;
      for (size_t k = 0; k < st.names.size(); ++k) {
        const std::string& bindAs = st.aliases[k].empty() ? st.names[k] : st.aliases[k];
        parts.push_back(importModule(st.names[k], store(bindAs, c)));
        // blockNode sets the line on the outer node only, so each part of "import a, b" is given
        // its line here.
        parts.back()->line = st.line;
      }
      if (parts.size() == 1) return std::move(parts[0]);
      return block(std::move(parts));
    }
    if (st.names.size() == 1 && st.names[0] == "*") {
      // A function's slots are fixed at compile time, so names that appear only when the import
      // runs would have no place there.
      if (c.scope->kind != Scope::Kind::module) fail("import * hanya boleh di tingkat modul", st.line);
      return importFrom(st.module, {}, {}, true);
    }
    // names and targets run in parallel: the name to fetch and the place to store it, which differ
    // only by an alias.
    std::vector<StrObj*> names;
    std::vector<TargetP> targets;
    for (size_t k = 0; k < st.names.size(); ++k) {
      names.push_back(name(st.names[k]));
      targets.push_back(store(st.aliases[k].empty() ? st.names[k] : st.aliases[k], c));
    }
    return importFrom(st.module, std::move(names), std::move(targets), false);
  }
};

}  // namespace

// Compiles one module and returns a pointer that the interpreter owns. The order is fixed: all
// scopes must be built before free names can be resolved, and resolved before nodes are made. The
// scopes are dropped on return.
Program* compileModule(Interp& I, Block& body, ModuleObj* mod) {
  ScopeBuilder sb;
  sb.module(body);
  resolveFree(sb.scopes);
  auto prog = std::make_unique<Program>();
  Compiler comp(I, mod, sb.scopes, prog.get());
  prog->top = comp.moduleCode(body);
  Program* raw = prog.get();
  // Registered only once compiling has succeeded. If a SyntaxError is thrown earlier, the
  // unfinished program is freed with its local owner.
  I.programs.push_back(std::move(prog));
  return raw;
}

}  // namespace pyinterp
