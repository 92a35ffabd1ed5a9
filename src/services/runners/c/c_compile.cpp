// Turns the syntax tree into executable nodes: resolves every name to a slot,
// gives every expression its C type and inserts the conversions gcc applies.

#include "services/runners/c/c_compile.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace cinterp {

namespace {

// Compiles a parsed program into nodes that can be run. Compiler::compile works in phases: records
// first, then function signatures, then globals, then function bodies, so a body can use any
// function or class whatever its place in the source. Inside a body, stmt and expr walk the tree
// recursively; an expression node comes back with its static type in t, and its parent uses that
// type to pick a node class or to ask conv for a conversion. Names become slot numbers through
// tables in Impl, which also owns the types, records and functions that nodes point to. A mistake
// in the program is thrown as CError with its line and ends the whole compilation.
std::string lineSuffix(int line) { return " (baris " + std::to_string(line) + ")."; }

// The noreturn mark lets functions that must return a node or type end with this call and no
// return statement. Callers also rely on it after a failed check: the code below may assume the
// checked condition holds.
[[noreturn]] void failAt(const std::string& msg, int line) { throw CError{msg + lineSuffix(line)}; }

// Maps an operator's spelling to its Op by a linear search. Compound assignments have to drop
// their trailing "=" first, so "<<=" is looked up as "<<".
Op opOf(const std::string& s) {
  static const std::pair<const char*, Op> table[] = {
      {"+", Op::Add}, {"-", Op::Sub}, {"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod},
      {"&", Op::And}, {"|", Op::Or}, {"^", Op::Xor}, {"<<", Op::Shl}, {">>", Op::Shr},
      {"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt}, {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
  for (auto& p : table)
    if (s == p.first) return p.second;
  // An unknown spelling yields Add. The assignment code gets here for a plain "=", whose spelling
  // is empty once the "=" is cut off; it handles that case through a separate test of op, not
  // through this result.
  return Op::Add;
}

// The result of the & operator. Its type is that of the variable itself, not a pointer type, so
// only the node's class tells &x from x. Argument binding, scanf and reference declarations unwrap
// inner to get the variable; conv refuses the node, which keeps addresses out of ordinary
// expressions.
struct AddrOfNode : LVNode {
  XEP inner;
  explicit AddrOfNode(XEP x) : inner(std::move(x)) {}
  Value* lv(Run& r) override { return inner->lv(r); }
};

// A string literal bound to a char array: a fresh array holding its characters.
struct StrToCharArr : XE {
  XEP a;
  explicit StrToCharArr(XEP x) : a(std::move(x)) {}
  Value ev(Run& r) override {
    std::string s;
    a->es(r, s);
    // One cell more than the text has characters: "abc" gets four cells, of which the loop below
    // fills the first three.
    auto* arr = new ArrObj(s.size() + 1);
    Value v(arr);
    // Characters are stored as signed values, so byte 0xE9 goes in as -23 rather than 233.
    for (size_t k = 0; k < s.size(); ++k) arr->v[k].i = static_cast<signed char>(s[k]);
    return v;
  }
  // When only the text is wanted, the source text is passed straight on and no array is built.
  void es(Run& r, std::string& out) override { a->es(r, out); }
};

// What a declared name stands for. The kind selects the node class in varNode, and the type is
// that of the value reached, so a reference to an int has type int here.
struct VarInfo {
  enum Kind { Local, LocalRefK, Global, Field } kind = Local;
  // Index into the function's frame for Local and LocalRefK, counted by nslots of the current
  // function; index into the global area for Global, counted by nglobals. A static local has kind
  // Global although its name sits in a local scope.
  int slot = 0;
  const CType* t = nullptr;
  bool ptrRef = false;     // a pointer used as a reference (*p, p->x)
  bool isPointer = false;  // declared with '*': no pointer arithmetic
};

}  // namespace

// Tables and working state of one compilation. Nodes and signatures hold raw pointers to the
// types, records and functions owned by the stores below, so these stores have to outlive whatever
// still uses those pointers.
struct Compiler::Impl {
  bool cpp = false;
  // Holds types by unique_ptr, so growing the vector moves only the owners and the CType pointers
  // already handed out stay valid. The record and function stores depend on the same thing.
  std::vector<std::unique_ptr<CType>> typeStore;
  std::vector<std::unique_ptr<RecInfo>> recStore;
  std::vector<std::unique_ptr<FuncInfo>> funcStore;
  // Owns the compiled function bodies; FuncInfo keeps only a raw pointer to its body.
  std::vector<XSP> stmtStore;
  std::map<std::string, RecInfo*> records;
  // Overloads by name. A list gets its first entry as soon as it is created, so pick has at least
  // one candidate for a name found here.
  std::map<std::string, std::vector<FuncInfo*>> functions;
  std::map<std::string, VarInfo> globals;
  // Block scopes of the body being compiled, innermost last. Leaving a block removes its names but
  // does not give its slots back.
  std::vector<std::map<std::string, VarInfo>> scopes;
  // The function whose nslots hands out local slots and whose return type checks return
  // statements. Null between bodies.
  FuncInfo* curFunc = nullptr;
  // Class of the method being compiled, or null. While it is set, bare names can resolve to fields
  // and bare calls to methods of the current object.
  RecInfo* curClass = nullptr;
  // Numbers globals and static locals in one sequence, so the total is final only when all bodies
  // have been compiled.
  int nglobals = 0;
  std::vector<DeclS*> globalInits;
  // Declarations of static locals, kept out of the function bodies so that entering the block
  // again does not repeat the initialisation. compile hands them over as staticInits.
  std::vector<XSP> globalInitStore;
  // Cache indexed by kind. Its size makes K::IStream the highest value that may be passed to prim.
  const CType* prims[static_cast<int>(K::IStream) + 1] = {};
  std::set<std::string> indexedNames;  // pointer parameters used with [ ] in the current body

  // Returns the one CType for a primitive kind, creating it on first use. Because the object is
  // shared, conv can recognise equal primitive types by comparing pointers.
  const CType* prim(K k) {
    int i = static_cast<int>(k);
    if (!prims[i]) {
      auto t = std::make_unique<CType>();
      t->k = k;
      prims[i] = t.get();
      typeStore.push_back(std::move(t));
    }
    return prims[i];
  }
  // Makes a new type at each call, so two int[3] types are different objects and have to be
  // compared with sameElem instead of by pointer. A length of -1 means the length is not known at
  // compile time.
  const CType* arrayOf(const CType* elem, int64_t len) {
    auto t = std::make_unique<CType>();
    t->k = K::Arr;
    t->elem = elem;
    t->len = len;
    const CType* p = t.get();
    typeStore.push_back(std::move(t));
    return p;
  }
  // Creates a fresh type without looking for an existing one. Use recOf instead, which keeps a
  // single type per record.
  const CType* recType(RecInfo* info) {
    auto t = std::make_unique<CType>();
    t->k = K::Rec;
    t->rec = info;
    const CType* p = t.get();
    typeStore.push_back(std::move(t));
    return p;
  }
  std::map<RecInfo*, const CType*> recTypes;
  const CType* recOf(RecInfo* info) {
    auto it = recTypes.find(info);
    if (it != recTypes.end()) return it->second;
    const CType* t = recType(info);
    recTypes[info] = t;
    return t;
  }

  // ---------------------------------------------------------- types

  // Base type of the words (no pointers, no arrays). Returns null for "auto".
  const CType* baseType(const std::string& words, int line) {
    std::istringstream in(words);
    std::string w;
    // Modifiers are collected as flags and the base word separately, so their order does not
    // matter: "unsigned long int" and "long unsigned int" both end as unsigned with one long.
    bool uns = false, sgn = false, shrt = false;
    int longs = 0;
    std::string base;
    while (in >> w) {
      if (w == "unsigned") uns = true;
      else if (w == "signed") sgn = true;
      else if (w == "long") ++longs;
      else if (w == "short") shrt = true;
      else if (w == "const" || w == "static" || w == "volatile") continue;
      else if (w == "struct" || w == "union") {
        // The word after struct or union is the record's name, which is looked up below exactly
        // like a bare class name.
        if (in >> w) base = w;
      } else base = w;
    }
    (void)sgn;
    // Modifiers alone imply int: "unsigned" leaves the base empty and gives UInt. One long and two
    // give the same kind, since both are 64 bits wide here.
    if (base.empty() || base == "int") {
      if (shrt) return prim(uns ? K::UShort : K::Short);
      if (longs > 0) return prim(uns ? K::ULong : K::Long);
      return prim(uns ? K::UInt : K::Int);
    }
    if (base == "char") return prim(uns ? K::UChar : K::Char);
    if (base == "double") return prim(K::Double);
    if (base == "float") return prim(K::Float);
    if (base == "bool" || base == "_Bool") return prim(K::Bool);
    if (base == "void") return prim(K::Void);
    // An unsigned 64-bit kind, so comparing an int with a size_t converts the int to unsigned: -1
    // becomes the largest value.
    if (base == "size_t") return prim(K::ULong);
    if (cpp && base == "string") return prim(K::Str);
    // The type of auto depends on an initialiser that is not known here. Callers must test for
    // null, and those that have no initialiser to look at report an error.
    if (cpp && base == "auto") return nullptr;
    // Records are entered in source order, so while classes are being registered a field can name
    // only its own class or one defined above it; a field of its own class is then refused by
    // registerRecord.
    auto it = records.find(base);
    if (it != records.end()) return recOf(it->second);
    failAt("Tipe \"" + base + "\" tidak dikenal", line);
  }

  // ---------------------------------------------------------- conversions

  static K promote(K k) {
    // Integer kinds narrower than int are computed as int. Adding 1 to the char 'a' therefore has
    // type int and value 98, not type char.
    switch (k) {
      case K::Bool:
      case K::Char:
      case K::UChar:
      case K::Short:
      case K::UShort: return K::Int;
      default: return k;
    }
  }

  // Width class of an integer kind that has already been promoted: 2 for 64 bits, 1 for 32.
  // Narrower kinds would also give 1, so common promotes before calling it.
  static int rank(K k) { return (k == K::Long || k == K::ULong) ? 2 : 1; }

  // The type in which two arithmetic operands are computed. A real kind wins over integers, with
  // double above float; otherwise both are promoted and the wider one wins. At equal width the
  // unsigned one wins, so int with unsigned int gives unsigned int. Both kinds must be arithmetic.
  static K common(K a, K b) {
    if (a == K::Double || b == K::Double) return K::Double;
    if (a == K::Float || b == K::Float) return K::Float;
    a = promote(a);
    b = promote(b);
    if (a == b) return a;
    if (rank(a) != rank(b)) {
      K hi = rank(a) > rank(b) ? a : b;
      K lo = hi == a ? b : a;
      // a 64-bit signed type holds every 32-bit unsigned value
      if (hi == K::Long && lo == K::UInt) return K::Long;
      return hi;
    }
    return isUnsignedK(a) ? a : b;  // same rank, one unsigned
  }

  // Needed because AddrOfNode carries the variable's own type: without this check &x would pass
  // the type tests as if it were x.
  static bool isAddr(XE* e) { return dynamic_cast<AddrOfNode*>(e) != nullptr; }

  // Names types for error messages. Array lengths are left out, so int[2][3] reads as "int[][]".
  std::string typeName(const CType* t) {
    switch (t->k) {
      case K::Void: return "void";
      case K::Bool: return "bool";
      case K::Char: return "char";
      case K::UChar: return "unsigned char";
      case K::Short: return "short";
      case K::UShort: return "unsigned short";
      case K::Int: return "int";
      case K::UInt: return "unsigned int";
      case K::Long: return "long long";
      case K::ULong: return "unsigned long long";
      case K::Float: return "float";
      case K::Double: return "double";
      case K::Str: return "string";
      case K::Arr: return typeName(t->elem) + "[]";
      case K::Rec: return t->rec->name;
      case K::OStream: return "ostream";
      case K::IStream: return "istream";
    }
    return "?";
  }

  // Takes ownership of a node and returns one whose type is the wanted one, adding a conversion
  // node only where the value can change or its representation differs. Unsuitable types end in
  // CError, so callers need not check the result. Array types keep their own object, as only the
  // element types have to agree.
  XEP conv(XEP e, const CType* to, int line) {
    if (isAddr(e.get())) failAt("Pointer belum didukung di subset pembelajaran", line);
    const CType* from = e->t;
    // Catches equal primitive types and equal records, as each has a single shared type object.
    if (from == to) return e;
    K f = from->k, k = to->k;
    if (isIntK(f) && isIntK(k)) {
      // Bool is singled out because a number turned into bool becomes 0 or 1 rather than being cut
      // to some width. For the others wrapNeeded decides: int to char needs the cast node, char to
      // int does not.
      if (f == k) return e;
      // widening between types that keep the value needs no node
      if (k == K::Bool || wrapNeeded(f, k)) {
        XEP c = std::make_unique<CastInt>(std::move(e), k);
        c->t = to;
        c->line = line;
        return c;
      }
      e->t = e->t;  // value already fits
      return retag(std::move(e), to);
    }
    if (isIntK(f) && isRealK(k)) {
      // The source kind goes along because an unsigned 64-bit value above INT64_MAX has the same
      // bits as some negative signed value.
      XEP c = std::make_unique<IntToReal>(std::move(e), f, k == K::Float);
      c->t = to;
      return c;
    }
    if (isRealK(f) && isIntK(k)) {
      // Real to bool must not pass through an integer: 0.5 is true as a bool, but cut to an
      // integer it would be 0 and so false.
      XEP c = k == K::Bool ? XEP(std::make_unique<RealToBool>(std::move(e))) : XEP(std::make_unique<RealToInt>(std::move(e), k));
      c->t = to;
      c->line = line;
      return c;
    }
    if (isRealK(f) && isRealK(k)) {
      // Float values are kept in double form, so widening to double only changes the static type.
      // The other direction needs a node, because a double can hold digits that a float cannot.
      if (k == K::Double) return retag(std::move(e), to);
      XEP c = std::make_unique<RealToFloat>(std::move(e));
      c->t = to;
      return c;
    }
    // A string accepts a string, an array of char or unsigned char, or a single plain char.
    // Numbers of other kinds fall through to the type error at the end, so assigning 65 to a
    // string is refused.
    if (k == K::Str) {
      if (f == K::Str) return e;
      if (f == K::Arr && (from->elem->k == K::Char || from->elem->k == K::UChar)) {
        XEP c = std::make_unique<ArrToStr>(std::move(e));
        c->t = to;
        return c;
      }
      if (f == K::Char) {
        XEP c = std::make_unique<CharToStr>(std::move(e));
        c->t = to;
        return c;
      }
    }
    // Arrays match by element type alone and the node goes through unchanged, which lets an int[5]
    // variable be passed to a parameter declared int[].
    if (k == K::Arr && f == K::Arr && sameElem(from->elem, to->elem)) return e;
    // A string given where a char array is wanted is turned into a new array, so writes to that
    // array do not reach the string it came from.
    if (k == K::Arr && f == K::Str && (to->elem->k == K::Char || to->elem->k == K::UChar)) {
      XEP c = std::make_unique<StrToCharArr>(std::move(e));
      c->t = arrayOf(to->elem, -1);
      return c;
    }
    if (k == K::Rec && f == K::Rec && from->rec == to->rec) return e;
    failAt("Tipe tidak cocok: " + typeName(from) + " tidak bisa dipakai sebagai " + typeName(to), line);
  }

  // Compares element types by structure, since array types are not shared objects. Nested lengths
  // take no part, so the rows of int[2][3] match a parameter whose row length is unknown (-1).
  static bool sameElem(const CType* a, const CType* b) {
    if (a->k != b->k) return false;
    if (a->k == K::Arr) return sameElem(a->elem, b->elem);
    if (a->k == K::Rec) return a->rec == b->rec;
    return true;
  }

  // Decides by width and sign. Unsigned int to long long compares 32 with 64 and needs nothing;
  // unsigned int to int compares 32 with 32 and needs a cast, because 4294967295 does not fit.
  // Signed to unsigned needs one at any width, since the value may be negative.
  static bool wrapNeeded(K from, K to) {
    // true when a value of `from` may not be representable in `to`
    auto bits = [](K k) {
      switch (k) {
        case K::Bool: return 1;
        case K::Char:
        case K::UChar: return 8;
        case K::Short:
        case K::UShort: return 16;
        case K::Int:
        case K::UInt: return 32;
        default: return 64;
      }
    };
    bool fu = isUnsignedK(from), tu = isUnsignedK(to);
    int fb = bits(from), tb = bits(to);
    if (fu == tu) return fb > tb;
    if (fu && !tu) return fb >= tb;  // unsigned into signed needs one more bit
    return true;                      // signed into unsigned
  }

  // Gives a node another static type of the same representation (a wider
  // integer that holds every value, double for float): no conversion node.
  XEP retag(XEP e, const CType* to) {
    e->t = to;
    return e;
  }

  // Prepares an expression for use as a condition. Integers are tested as they are, reals go
  // through RealToBool so that 0.5 counts as true, and streams are let through so that while (cin
  // >> x) works. Strings, arrays and records are refused.
  XEP cond(XEP e, int line) {
    K k = e->t->k;
    if (isIntK(k) || k == K::IStream || k == K::OStream) return e;
    if (isRealK(k)) {
      XEP c = std::make_unique<RealToBool>(std::move(e));
      c->t = prim(K::Bool);
      return c;
    }
    failAt("Kondisi harus berupa bilangan atau bool", line);
  }

  // ---------------------------------------------------------- names

  VarInfo* findVar(const std::string& name) {
    // Searches from the innermost scope outwards, so an inner declaration hides an outer one.
    // Fields and globals are not covered: null means only that the name is not local. The pointer
    // refers into a scope's map and is invalid once that scope is popped.
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
      auto f = it->find(name);
      if (f != it->end()) return &f->second;
    }
    return nullptr;
  }

  // Builds the node that reads or writes a variable. References get their own node class, since
  // their slot leads to another variable instead of holding the value. A pointer used as a
  // reference comes through here as well when it is dereferenced.
  XEP varNode(const VarInfo& v) {
    XEP n;
    switch (v.kind) {
      case VarInfo::Local: n = std::make_unique<LocalVar>(v.slot); break;
      case VarInfo::LocalRefK: n = std::make_unique<LocalRef>(v.slot); break;
      case VarInfo::Global: n = std::make_unique<GlobalVar>(v.slot); break;
      case VarInfo::Field: n = std::make_unique<SelfField>(v.slot); break;
    }
    n->t = v.t;
    return n;
  }

  // Also used for operands the source does not spell out, such as the index 0 of *a, the element
  // count of sort(a, a) and the result of sizeof.
  XEP intConst(int64_t v, K k, int line) {
    XEP n = std::make_unique<IntConst>(v);
    n->t = prim(k);
    n->line = line;
    return n;
  }

  // Resolves a bare name in a fixed order: stream names in C++ mode, locals, fields of the current
  // class, globals, and last the predefined constants. A user variable named like one of the
  // constants therefore hides it.
  XEP ident(const Expr& e) {
    const std::string& n = e.name;
    if (cpp) {
      // The three output streams yield the same node; which of them was written is not recorded.
      if (n == "cout" || n == "cerr" || n == "clog") {
        XEP s = std::make_unique<StreamNode>();
        s->t = prim(K::OStream);
        return s;
      }
      if (n == "cin") {
        XEP s = std::make_unique<StreamNode>();
        s->t = prim(K::IStream);
        return s;
      }
      // Reached when endl is used other than directly after <<, where coutItem recognises it
      // first. Here it is just the text of a line break.
      if (n == "endl") {
        XEP s = std::make_unique<StrConst>("\n");
        s->t = prim(K::Str);
        return s;
      }
    }
    if (VarInfo* v = findVar(n)) return varNode(*v);
    if (curClass) {
      // Inherited fields are found too, because registerRecord copies the base's fields into the
      // derived record.
      int idx = curClass->fieldIndex(n);
      if (idx >= 0) {
        XEP f = std::make_unique<SelfField>(idx);
        f->t = curClass->fieldTypes[static_cast<size_t>(idx)];
        return f;
      }
    }
    auto g = globals.find(n);
    if (g != globals.end()) return varNode(g->second);
    static const std::pair<const char*, int64_t> consts[] = {
        {"NULL", 0}, {"HIGH", 1}, {"LOW", 0}, {"OUTPUT", 1}, {"INPUT", 0}, {"LED_BUILTIN", 13},
        {"A0", 0}, {"A1", 1}, {"A2", 2}, {"A3", 3}, {"A4", 4}, {"A5", 5}, {"EOF", -1},
        {"INT_MAX", INT32_MAX}, {"INT_MIN", INT32_MIN}, {"RAND_MAX", 2147483647}, {"CHAR_MAX", 127},
        {"CHAR_MIN", -128}, {"SHRT_MAX", 32767}, {"SHRT_MIN", -32768}};
    for (auto& c : consts)
      if (n == c.first) return intConst(c.second, K::Int, e.line);
    // long and long long share one 64-bit kind, so both spellings give the same constant.
    if (n == "LLONG_MAX" || n == "LONG_MAX") return intConst(INT64_MAX, K::Long, e.line);
    if (n == "LLONG_MIN" || n == "LONG_MIN") return intConst(INT64_MIN, K::Long, e.line);
    // 4294967295 does not fit in an int, so this constant needs the unsigned kind and cannot sit
    // in the table above, whose entries all become int.
    if (n == "UINT_MAX") return intConst(UINT32_MAX, K::UInt, e.line);
    if (n == "M_PI") {
      XEP c = std::make_unique<RealConst>(3.14159265358979323846);
      c->t = prim(K::Double);
      return c;
    }
    if (n == "M_E") {
      XEP c = std::make_unique<RealConst>(2.7182818284590452354);
      c->t = prim(K::Double);
      return c;
    }
    failAt("Variabel atau fungsi \"" + n + "\" tidak dikenal", e.line);
  }

  // ---------------------------------------------------------- expressions

  XEP expr(const Expr& e) {
    XEP n = exprInner(e);
    // Fills in the line only when the node has none yet, so a node that was given a more precise
    // line, such as one item of a long cout chain, keeps it for run-time errors.
    if (!n->line) n->line = e.line;
    return n;
  }

  XEP exprInner(const Expr& e) {
    switch (e.kind) {
      case EK::Num: {
        if (e.isReal) {
          // A literal with an f suffix is rounded to float and then held as a double, so 0.1f is
          // about 0.100000001490116 and does not compare equal to 0.1.
          XEP c = std::make_unique<RealConst>(e.name.find_first_of("fF") != std::string::npos
                                                  ? static_cast<double>(static_cast<float>(e.dval))
                                                  : e.dval);
          c->t = prim(e.name.find_first_of("fF") != std::string::npos ? K::Float : K::Double);
          return c;
        }
        // An integer literal whose text is "b" stands for a truth value: it has type bool in C++
        // and int in C.
        if (e.name == "b") return intConst(e.ival, cpp ? K::Bool : K::Int, e.line);
        bool l = e.name.find_first_of("lL") != std::string::npos;
        bool u = e.name.find_first_of("uU") != std::string::npos;
        // An unsuffixed literal that does not fit in an int becomes long long: 3000000000 gets
        // Long, while 10 stays Int, 10u is UInt and 10UL is ULong.
        if (!l && !u && e.ival > INT32_MAX) l = true;
        K k = l ? (u ? K::ULong : K::Long) : (u ? K::UInt : K::Int);
        return intConst(e.ival, k, e.line);
      }
      case EK::Char: return intConst(e.ival, K::Char, e.line);
      // String literals have string type in both dialects, not char array type. Where an array is
      // required, conv builds one from the text.
      case EK::Str: {
        XEP s = std::make_unique<StrConst>(e.name);
        s->t = prim(K::Str);
        return s;
      }
      case EK::Ident: return ident(e);
      // As there are no pointer types, this has the record's own type, and its fields are reached
      // in the same way as those of a named object.
      case EK::This: {
        if (!curClass) failAt("\"this\" hanya bisa dipakai di dalam method", e.line);
        XEP n = std::make_unique<ThisNode>();
        n->t = recOf(curClass);
        return n;
      }
      case EK::Call: return call(e);
      case EK::MethodCall: return methodCall(e);
      case EK::Member: {
        XEP obj = expr(*e.kids[0]);
        if (obj->t->k != K::Rec) fail("Nilai bukan struct, tidak punya field.");
        int idx = obj->t->rec->fieldIndex(e.name);
        if (idx < 0) fail("Field \"" + e.name + "\" tidak ada di struct.");
        // Read before obj is moved into the new node, because obj is empty afterwards. The same
        // care explains the local copies of t in other places below.
        const CType* ft = obj->t->rec->fieldTypes[static_cast<size_t>(idx)];
        XEP m = std::make_unique<MemberNode>(std::move(obj), idx);
        m->t = ft;
        return m;
      }
      case EK::Index: {
        XEP base = expr(*e.kids[0]);
        if (isAddr(base.get())) failAt("Pointer belum didukung di subset pembelajaran", e.line);
        XEP rawIdx = expr(*e.kids[1]);
        // The raw type is checked before converting, because conv would accept a double and cut it
        // to an integer: a[1.5] would silently read a[1].
        if (!isIntK(rawIdx->t->k)) failAt("Indeks array harus bilangan bulat", e.line);
        XEP idx = conv(std::move(rawIdx), prim(K::Long), e.line);
        if (base->t->k == K::Arr) {
          const CType* et = base->t->elem;
          // Indexing a plain variable gets a combined node that holds the slot itself, so the node
          // for the variable is dropped. Other bases use the general IndexNode: in m[1][2], the
          // first index becomes a VarIndex and the second an IndexNode around it.
          if (auto* lvar = dynamic_cast<LocalVar*>(base.get())) {
            XEP n = std::make_unique<VarIndex>(lvar->slot, false, std::move(idx));
            n->t = et;
            return n;
          }
          if (auto* gvar = dynamic_cast<GlobalVar*>(base.get())) {
            XEP n = std::make_unique<VarIndex>(gvar->slot, true, std::move(idx));
            n->t = et;
            return n;
          }
          XEP n = std::make_unique<IndexNode>(std::move(base), std::move(idx));
          n->t = et;
          return n;
        }
        // A character of a string has its own node class. Assignment and ++ look for that class
        // and take it apart, since storing a character needs both the string and the position.
        if (base->t->k == K::Str) {
          XEP n = std::make_unique<StrIndex>(std::move(base), std::move(idx));
          n->t = prim(K::Char);
          return n;
        }
        fail("Nilai bukan array, tidak bisa diindeks.");
      }
      case EK::Assign: return assign(e);
      case EK::Unary: return unary(e);
      case EK::Bin: return binary(e);
      case EK::Ternary: {
        XEP c = cond(expr(*e.kids[0]), e.line);
        XEP a = expr(*e.kids[1]);
        XEP b = expr(*e.kids[2]);
        const CType* t;
        // Both branches must have one type whichever is chosen at run time: c ? 1 : 2.5 is double,
        // so the 1 is converted. Equal kinds are kept as they are, so two chars stay char. If
        // either branch is a string, the other has to convert to string; remaining types have to
        // match the first branch.
        if (isArithK(a->t->k) && isArithK(b->t->k)) {
          t = a->t->k == b->t->k ? a->t : prim(common(a->t->k, b->t->k));
        } else if ((a->t->k == K::Str || b->t->k == K::Str)) {
          t = prim(K::Str);
        } else if (a->t->k == K::Arr && b->t->k == K::Arr) {
          t = a->t;
        } else {
          t = a->t;
        }
        a = conv(std::move(a), t, e.line);
        b = conv(std::move(b), t, e.line);
        XEP n = std::make_unique<Ternary>(std::move(c), std::move(a), std::move(b));
        n->t = t;
        return n;
      }
      case EK::Cast: {
        if (e.castType.pointers > 0) failAt("Pointer belum didukung di subset pembelajaran", e.line);
        const CType* t = baseType(e.castType.words, e.line);
        if (!t) failAt("Tipe tidak valid untuk cast", e.line);
        XEP v = expr(*e.kids[0]);
        // A cast to void still evaluates its operand for the side effects. The result is typed
        // void, so conv refuses to turn it into a usable value.
        if (t->k == K::Void) {
          XEP n = std::make_unique<Comma>(std::move(v), intConst(0, K::Int, e.line));
          n->t = prim(K::Void);
          return n;
        }
        return conv(std::move(v), t, e.line);
      }
      case EK::Comma: {
        XEP a = expr(*e.kids[0]);
        XEP b = expr(*e.kids[1]);
        const CType* t = b->t;
        XEP n = std::make_unique<Comma>(std::move(a), std::move(b));
        n->t = t;
        return n;
      }
      case EK::SizeOf: {
        int64_t size;
        if (e.kids.empty()) {
          // Any pointer type counts as 8 bytes. For types and expressions alike the result is a
          // constant worked out here: with int a[5], sizeof(a) / sizeof(a[0]) is 20 / 4, which
          // gives 5.
          if (e.castType.pointers > 0) size = 8;
          else size = sizeOf(baseType(e.castType.words, e.line));
        } else {
          // the operand is not evaluated
          XEP v = expr(*e.kids[0]);
          // The operand is compiled only to learn its type and is then thrown away, though names
          // in it must still resolve.
          size = sizeOf(v->t);
        }
        return intConst(size, K::ULong, e.line);
      }
      case EK::ArrayInit: failAt("Daftar nilai { } hanya bisa dipakai sebagai nilai awal deklarasi", e.line);
    }
    failAt("Ekspresi tidak didukung", e.line);
  }

  // Size in bytes as the program would see it, unrelated to how the interpreter stores values. A
  // null type, which stands for auto, counts as 8.
  int64_t sizeOf(const CType* t) {
    if (!t) return 8;
    switch (t->k) {
      case K::Bool:
      case K::Char:
      case K::UChar: return 1;
      case K::Short:
      case K::UShort: return 2;
      case K::Int:
      case K::UInt:
      case K::Float: return 4;
      case K::Long:
      case K::ULong:
      case K::Double: return 8;
      case K::Str: return 32;
      // An array of unknown length, such as an array parameter, counts as the size of a pointer.
      case K::Arr: return t->len < 0 ? 8 : t->len * sizeOf(t->elem);
      case K::Rec: {
        // Lays the fields out with padding. For char, int, char the size goes 0 to 1, is rounded
        // to 4 and grows to 8, then grows to 9; the final rounding to the largest alignment, 4,
        // gives 12.
        int64_t size = 0, align = 1;
        for (const CType* ft : t->rec->fieldTypes) {
          int64_t a = alignOf(ft);
          align = std::max(align, a);
          size = (size + a - 1) / a * a + sizeOf(ft);
        }
        return (size + align - 1) / align * align;
      }
      default: return 1;
    }
  }
  // Arrays align like their elements and records like their strictest field. Strings are named
  // separately because their alignment is 8 while their size is 32. The lower bound of 1 keeps the
  // divisions in sizeOf away from zero.
  int64_t alignOf(const CType* t) {
    if (t->k == K::Arr) return t->len < 0 ? 8 : alignOf(t->elem);
    if (t->k == K::Rec) {
      int64_t a = 1;
      for (const CType* ft : t->rec->fieldTypes) a = std::max(a, alignOf(ft));
      return a;
    }
    if (t->k == K::Str) return 8;
    return std::max<int64_t>(1, sizeOf(t));
  }

  // True for values that can be read as text: strings, and arrays of char or unsigned char. An int
  // array is not one of them, so it cannot be printed or compared as text.
  bool isStrLike(const CType* t) {
    return t->k == K::Str || (t->k == K::Arr && (t->elem->k == K::Char || t->elem->k == K::UChar));
  }

  // Compiles a binary operator. Logical operators, stream output, stream input, strings and shifts
  // are each picked off in turn, and what is left is arithmetic on a common type.
  XEP binary(const Expr& e) {
    const std::string& op = e.name;
    if (op == "&&" || op == "||") {
      // Both sides are turned into conditions, so reals and streams may be combined. The result is
      // bool in C++ and int in C, as it is for comparisons further down.
      XEP a = cond(expr(*e.kids[0]), e.line);
      XEP b = cond(expr(*e.kids[1]), e.line);
      XEP n = op == "&&" ? XEP(std::make_unique<AndNode>(std::move(a), std::move(b)))
                         : XEP(std::make_unique<OrNode>(std::move(a), std::move(b)));
      n->t = prim(cpp ? K::Bool : K::Int);
      return n;
    }
    // Only the left side is compiled at first, because its type decides what << and >> mean. The
    // right side of an output may be a manipulator such as setw(5), which is not an ordinary
    // expression and has to reach coutItem uncompiled.
    XEP a = expr(*e.kids[0]);
    if (op == "<<" && a->t->k == K::OStream) return coutItem(std::move(a), *e.kids[1]);
    if (op == ">>" && a->t->k == K::IStream) {
      XEP target = expr(*e.kids[1]);
      if (!target->isLV()) failAt("cin >> membutuhkan variabel", e.line);
      K tk = target->t->k;
      if (!(isArithK(tk) || tk == K::Str || (tk == K::Arr && isStrLike(target->t))))
        failAt("Nilai bertipe " + typeName(target->t) + " tidak bisa dibaca dengan cin", e.line);
      auto n = std::make_unique<CinNode>();
      n->left = std::move(a);
      n->target = std::move(target);
      // The result is the stream again, so cin >> a >> b nests to the left and the whole chain can
      // be tested as a condition.
      n->t = prim(K::IStream);
      return n;
    }
    XEP b = expr(*e.kids[1]);
    Op o = opOf(op);
    bool cmp = o == Op::Eq || o == Op::Ne || o == Op::Lt || o == Op::Gt || o == Op::Le || o == Op::Ge;
    K ka = a->t->k, kb = b->t->k;
    if (isAddr(a.get()) || isAddr(b.get())) failAt("Pointer belum didukung di subset pembelajaran", e.line);
    if (ka == K::Str || kb == K::Str) {
      // Text is compared by content when at least one side is a string. A literal counts as one,
      // so a char array can be compared with "yes". Two char arrays do not get here and are
      // refused by the arithmetic check below.
      if (cmp && isStrLike(a->t) && isStrLike(b->t)) {
        XEP n = std::make_unique<CmpS>(o, std::move(a), std::move(b));
        n->t = prim(cpp ? K::Bool : K::Int);
        return n;
      }
      // In C++ mode + joins a string with text or a plain char. A string plus an int is refused,
      // where a number would first have to go through to_string.
      if (o == Op::Add && cpp) {
        bool okA = isStrLike(a->t) || ka == K::Char;
        bool okB = isStrLike(b->t) || kb == K::Char;
        if (okA && okB && !(ka != K::Str && kb != K::Str && false)) {
          XEP n = std::make_unique<Concat>(std::move(a), std::move(b));
          n->t = prim(K::Str);
          return n;
        }
      }
      failAt("Operator \"" + op + "\" tidak bisa dipakai pada " + typeName(a->t) + " dan " + typeName(b->t), e.line);
    }
    if (!isArithK(ka) || !isArithK(kb))
      failAt("Operator \"" + op + "\" tidak bisa dipakai pada " + typeName(a->t) + " dan " + typeName(b->t), e.line);
    // Checked before the common type is worked out, because 5 % 2.5 would otherwise be turned into
    // an operation on two doubles.
    if (o == Op::Shl || o == Op::Shr || o == Op::And || o == Op::Or || o == Op::Xor || o == Op::Mod) {
      if (isRealK(ka) || isRealK(kb))
        failAt("Operator \"" + op + "\" hanya untuk bilangan bulat", e.line);
    }
    if (o == Op::Shl || o == Op::Shr) {
      // A shift takes its type from the left side alone, and the count is promoted on its own: a
      // long long count does not widen an int being shifted.
      K k = promote(ka);
      a = conv(std::move(a), prim(k), e.line);
      b = conv(std::move(b), prim(promote(kb)), e.line);
      XEP n = std::make_unique<BinI>(o, std::move(a), std::move(b), k);
      n->t = prim(k);
      return n;
    }
    // From here both operands share one type. 7 / 2 is computed as int and gives 3, while 7 / 2.0
    // converts the 7 and gives 3.5.
    K c = common(ka, kb);
    a = conv(std::move(a), prim(c), e.line);
    b = conv(std::move(b), prim(c), e.line);
    if (cmp) {
      XEP n = isRealK(c) ? XEP(std::make_unique<CmpD>(o, std::move(a), std::move(b)))
                         : XEP(std::make_unique<CmpI>(o, std::move(a), std::move(b), isUnsignedK(c)));
      n->t = prim(cpp ? K::Bool : K::Int);
      return n;
    }
    if (isRealK(c)) {
      XEP n = std::make_unique<BinD>(o, std::move(a), std::move(b), c == K::Float);
      n->t = prim(c);
      return n;
    }
    XEP n = std::make_unique<BinI>(o, std::move(a), std::move(b), c);
    n->t = prim(c);
    return n;
  }

  // Builds one step of a cout chain from the stream so far and the uncompiled right side. The
  // node's type is the stream, so it becomes the left side of the next <<. It carries the line of
  // its own item, which matters in chains that span several lines.
  XEP coutItem(XEP left, const Expr& rightE) {
    auto n = std::make_unique<CoutNode>();
    n->left = std::move(left);
    n->t = prim(K::OStream);
    n->line = rightE.line;
    if (rightE.kind == EK::Ident && !findVar(rightE.name)) {
      // These codes share one numbering with the three calls below and with cout.precision in
      // methodCall, which reuses code 3. A change here has to be matched there and in CoutNode. A
      // local variable with one of these names is printed as a variable instead.
      static const std::pair<const char*, int> manips[] = {
          {"endl", 1}, {"fixed", 2}, {"left", 5}, {"right", 6}, {"boolalpha", 7}, {"noboolalpha", 8},
          {"flush", 9}, {"defaultfloat", 10}};
      for (auto& m : manips)
        if (rightE.name == m.first) {
          n->manip = m.second;
          return n;
        }
    }
    // Taken as manipulators only when called with one argument and when the program has no
    // function of that name; otherwise the call is compiled like any other.
    if (rightE.kind == EK::Call && (rightE.name == "setprecision" || rightE.name == "setw" || rightE.name == "setfill") &&
        rightE.kids.size() == 1 && functions.find(rightE.name) == functions.end()) {
      n->manip = rightE.name == "setprecision" ? 3 : rightE.name == "setw" ? 4 : 11;
      // One numeric operand type serves all three, so the character in setfill('0') is passed as
      // its code, 48.
      n->right = conv(expr(*rightE.kids[0]), prim(K::Long), rightE.line);
      return n;
    }
    XEP v = expr(rightE);
    if (isAddr(v.get())) failAt("Pointer belum didukung di subset pembelajaran", rightE.line);
    K k = v->t->k;
    // Numbers, strings and char arrays can be printed. Int arrays, records and void results are
    // refused here, at compile time.
    if (!(isArithK(k) || isStrLike(v->t)))
      failAt("Nilai bertipe " + typeName(v->t) + " tidak bisa ditulis ke cout", rightE.line);
    n->right = std::move(v);
    return n;
  }

  XEP unary(const Expr& e) {
    const std::string& op = e.name;
    if (op == "++" || op == "--") {
      XEP target = expr(*e.kids[0]);
      int64_t d = op == "++" ? 1 : -1;
      // s[i]++ changes a character inside a string, so the index node is taken apart and its
      // string and position are moved into a store node that adds the delta. The postfix flag
      // selects whether the old or the new value is the result.
      if (auto* si = dynamic_cast<StrIndex*>(target.get())) {
        auto n = std::make_unique<StrCharStore>(std::move(si->base), std::move(si->index), nullptr, Op::Add, false);
        n->delta = d;
        n->post = e.postfix;
        n->t = prim(K::Char);
        return n;
      }
      if (!target->isLV() || isAddr(target.get())) failAt("Target increment/decrement tidak valid", e.line);
      // Without this check p++ on a pointer used as a reference would change the variable it
      // refers to instead of moving the pointer.
      checkNotPtr(*e.kids[0], e.line);
      K k = target->t->k;
      if (isIntK(k)) {
        const CType* t = target->t;
        XEP n = std::make_unique<IncDecI>(std::move(target), k == K::Bool ? 1 : d, e.postfix, k);
        n->t = t;
        return n;
      }
      if (isRealK(k)) {
        const CType* t = target->t;
        XEP n = std::make_unique<IncDecD>(std::move(target), static_cast<double>(d), e.postfix, k == K::Float);
        n->t = t;
        return n;
      }
      failAt("Target increment/decrement tidak valid", e.line);
    }
    // The operand must be a variable, since there is nothing to refer to in a computed value. The
    // result is usable only where the wrapper is taken off again.
    if (op == "&") {
      XEP inner = expr(*e.kids[0]);
      if (!inner->isLV()) failAt("Operator & membutuhkan variabel", e.line);
      const CType* t = inner->t;
      XEP n = std::make_unique<AddrOfNode>(std::move(inner));
      n->t = t;
      return n;
    }
    if (op == "*") {
      const Expr& inner = *e.kids[0];
      if (inner.kind == EK::Ident) {
        VarInfo* v = findVar(inner.name);
        // Such a pointer already acts as an alias of its target, so *p is simply the variable
        // node.
        if (v && v->ptrRef) return varNode(*v);
        XEP a = expr(inner);
        // For an array, *a is built as a[0]. Only a bare name is handled this way, so *(a + 1)
        // ends in the error below.
        if (a->t->k == K::Arr) {
          const CType* et = a->t->elem;
          XEP n = std::make_unique<IndexNode>(std::move(a), intConst(0, K::Long, e.line));
          n->t = et;
          return n;
        }
      }
      failAt("Dereference pointer belum didukung di subset pembelajaran", e.line);
    }
    XEP a = expr(*e.kids[0]);
    if (isAddr(a.get())) failAt("Pointer belum didukung di subset pembelajaran", e.line);
    K k = a->t->k;
    // Handled ahead of the arithmetic check because ! also applies to streams, as in !(cin >> x).
    // Going through cond makes !0.5 false.
    if (op == "!") {
      XEP n = std::make_unique<NotNode>(cond(std::move(a), e.line));
      n->t = prim(cpp ? K::Bool : K::Int);
      return n;
    }
    if (!isArithK(k)) failAt("Operator unary \"" + op + "\" tidak bisa dipakai pada " + typeName(a->t), e.line);
    if (op == "+") {
      // Unary + still promotes, so +c for a char prints as a number instead of a character.
      return isRealK(k) ? std::move(a) : conv(std::move(a), prim(promote(k)), e.line);
    }
    if (op == "-") {
      if (isRealK(k)) {
        const CType* t = a->t;
        XEP n = std::make_unique<NegD>(std::move(a));
        n->t = t;
        return n;
      }
      // The operand is promoted before negating, so a char holding -128 gives the int 128 instead
      // of overflowing. The kind goes along because unsigned operands wrap: -1u is 4294967295.
      K pk = promote(k);
      XEP n = std::make_unique<NegI>(conv(std::move(a), prim(pk), e.line), pk);
      n->t = prim(pk);
      return n;
    }
    if (op == "~") {
      if (isRealK(k)) failAt("Operator \"~\" hanya untuk bilangan bulat", e.line);
      // Bits are flipped at promoted width, so ~ on an unsigned char holding 0 gives the int -1,
      // not 255.
      K pk = promote(k);
      XEP n = std::make_unique<BitNot>(conv(std::move(a), prim(pk), e.line), pk);
      n->t = prim(pk);
      return n;
    }
    failAt("Operator unary \"" + op + "\" tidak didukung", e.line);
  }

  // Refuses to change a pointer variable itself. Only a bare name is tested, so writing through
  // the pointer with *p = 5 or p[i] = 5 still passes.
  void checkNotPtr(const Expr& target, int line) {
    if (target.kind == EK::Ident) {
      VarInfo* v = findVar(target.name);
      if (v && (v->ptrRef || v->isPointer)) failAt("Aritmetika pointer belum didukung di subset pembelajaran", line);
    }
  }

  XEP assign(const Expr& e) {
    const std::string& op = e.name;
    const Expr& te = *e.kids[0];
    // Runs on the syntax, before the target is compiled: afterwards p and *p are the same node,
    // and an assignment to p would pass for a write to its target.
    checkNotPtr(te, e.line);
    XEP target = expr(te);
    XEP value = expr(*e.kids[1]);
    if (isAddr(target.get())) failAt("Target assignment tidak valid", e.line);
    // Cuts off the final "=", leaving "+" of "+=" and nothing of "=". Only the compound forms
    // depend on the result.
    std::string bop = op.substr(0, op.size() - 1);
    // A character of a string is written by a node holding the string, the position and the new
    // value; the last flag separates a plain store from a compound one. The string must be a
    // variable, since a store into (a + b)[0] would be lost.
    if (auto* si = dynamic_cast<StrIndex*>(target.get())) {
      if (!si->base->isLV()) failAt("Target assignment tidak valid", e.line);
      XEP v = conv(std::move(value), prim(K::Int), e.line);
      auto n = std::make_unique<StrCharStore>(std::move(si->base), std::move(si->index), std::move(v),
                                              opOf(bop), op == "=");
      n->t = prim(K::Char);
      return n;
    }
    if (!target->isLV()) failAt("Target assignment tidak valid", e.line);
    const CType* t = target->t;
    K k = t->k;
    if (op == "=") {
      if (isIntK(k)) {
        XEP n = std::make_unique<AssignI>(std::move(target), conv(std::move(value), t, e.line));
        n->t = t;
        return n;
      }
      if (isRealK(k)) {
        XEP n = std::make_unique<AssignD>(std::move(target), conv(std::move(value), t, e.line));
        n->t = t;
        return n;
      }
      if (k == K::Str) {
        // conv is called only for its error here: a value that is neither text nor a char cannot
        // become a string, so the call throws. Suitable values reach AssignS unconverted, which
        // spares building a temporary string for a char or an array.
        if (!(isStrLike(value->t) || value->t->k == K::Char)) conv(std::move(value), t, e.line);
        XEP n = std::make_unique<AssignS>(std::move(target), std::move(value));
        n->t = t;
        return n;
      }
      if (k == K::Rec) {
        XEP n = std::make_unique<AssignRec>(std::move(target), conv(std::move(value), t, e.line));
        n->t = t;
        return n;
      }
      if (k == K::Arr) failAt("Array tidak bisa di-assign langsung; salin elemennya satu per satu (atau gunakan strcpy)", e.line);
      failAt("Target assignment tidak valid", e.line);
    }
    Op o = opOf(bop);
    if (k == K::Str) {
      if (op != "+=") failAt("Operator \"" + op + "\" tidak bisa dipakai pada string", e.line);
      if (!(isStrLike(value->t) || value->t->k == K::Char)) conv(std::move(value), t, e.line);
      XEP n = std::make_unique<AppendS>(std::move(target), std::move(value));
      n->t = t;
      return n;
    }
    if (!isArithK(k) || !isArithK(value->t->k) || isAddr(value.get()))
      failAt("Operator \"" + op + "\" tidak bisa dipakai pada " + typeName(t) + " dan " + typeName(value->t), e.line);
    bool intOnly = o == Op::Mod || o == Op::And || o == Op::Or || o == Op::Xor || o == Op::Shl || o == Op::Shr;
    if (intOnly && (isRealK(k) || isRealK(value->t->k)))
      failAt("Operator \"" + op + "\" hanya untuk bilangan bulat", e.line);
    // A compound assignment has two types: c, in which it computes, and k, in which it stores.
    // With char ch = 'z', ch += 10 computes 122 + 10 = 132 as int and stores -124. With int i = 7,
    // i *= 1.5 computes 10.5 as double and stores 10.
    K c = (o == Op::Shl || o == Op::Shr) ? promote(k) : common(k, value->t->k);
    if (isRealK(c)) {
      // The right side becomes double even for a float computation; the node learns of the float
      // case through its last argument.
      XEP v = conv(std::move(value), prim(K::Double), e.line);
      XEP n = std::make_unique<CompoundD>(o, std::move(target), std::move(v), k, c == K::Float);
      n->t = t;
      return n;
    }
    // For shifts the count keeps its own promoted type, just as in binary.
    XEP v = conv(std::move(value), prim((o == Op::Shl || o == Op::Shr) ? promote(value->t->k) : c), e.line);
    XEP n = std::make_unique<CompoundI>(o, std::move(target), std::move(v), c, k);
    n->t = t;
    return n;
  }

  // ---------------------------------------------------------- calls

  FuncInfo* pick(const std::vector<FuncInfo*>& cands, const std::vector<ExprP>& args) {
    // Chooses an overload by argument count and by literal arguments, looking at the syntax only.
    // Other arguments score nothing, so when no argument is a literal the first candidate with a
    // fitting count wins. The result is null only for an empty candidate list, which callers have
    // to rule out.
    FuncInfo* best = nullptr;
    int bestScore = -1000000;
    for (FuncInfo* f : cands) {
      // The count must lie between the parameters without a default and all parameters.
      if (args.size() > f->paramTypes.size() || args.size() < f->required) continue;
      int score = 0;
      for (size_t k = 0; k < args.size(); ++k) {
        const CType* pt = f->paramTypes[k];
        const Expr& a = *args[k];
        // Literals are classified by their form and everything else is marked Void, which the next
        // line takes to mean "no opinion".
        K ak = a.kind == EK::Str ? K::Str : a.kind == EK::Char ? K::Char : a.kind == EK::Num ? (a.isReal ? K::Double : K::Int) : K::Void;
        if (ak == K::Void) continue;
        // An exact kind gives 2 and a convertible one 1, so f(2.5) prefers f(double) with 2 over
        // f(int) with 1. A mismatch costs 10 but does not exclude the candidate: if it is the only
        // one, bindArgs reports the type error.
        if (ak == pt->k) score += 2;
        else if (isArithK(ak) && isArithK(pt->k)) score += 1;
        else if (ak == K::Str && isStrLike(pt)) score += 1;
        else score -= 10;
      }
      // The strict comparison keeps the earlier candidate when scores are equal.
      if (score > bestScore) {
        bestScore = score;
        best = f;
      }
    }
    // No candidate takes this many arguments. The message quotes the parameter count of the last
    // one, and its line is that of the first argument or, without arguments, of the function's
    // declaration.
    if (!best && !cands.empty()) {
      const FuncInfo* f = cands.back();
      failAt("Fungsi \"" + f->name + "\" menerima " + std::to_string(f->paramTypes.size()) + " argumen, diberikan " +
                 std::to_string(args.size()),
             args.empty() ? (f->decl ? f->decl->line : 0) : args[0]->line);
    }
    return best;
  }

  // Compiles the arguments in parameter order and appends one node per parameter: a variable for a
  // reference parameter, a converted value for the others. It relies on pick having checked the
  // count.
  void bindArgs(FuncInfo* f, const std::vector<ExprP>& args, std::vector<XEP>& out, int line) {
    for (size_t k = 0; k < f->paramTypes.size(); ++k) {
      const CType* pt = f->paramTypes[k];
      if (k >= args.size() && !f->paramDefaults[k]) break;
      // An omitted argument is filled by compiling the parameter's default expression afresh for
      // this call.
      XEP a = expr(k < args.size() ? *args[k] : *f->paramDefaults[k]);
      if (f->paramRef[k]) {
        // For a pointer parameter used as a reference the caller writes &x, so the wrapper is
        // removed and the variable itself is bound. A C++ reference parameter gets the plain x and
        // needs no unwrapping.
        if (auto* ad = dynamic_cast<AddrOfNode*>(a.get())) {
          XEP inner = std::move(ad->inner);
          a = std::move(inner);
        }
        if (!a->isLV()) failAt("Argumen ke-" + std::to_string(k + 1) + " untuk \"" + f->name + "\" harus berupa variabel", line);
        // A reference gets no conversion: binding an int variable to a double& would let the
        // function write a double into it. The kinds therefore have to be equal.
        if (!sameElemOrKind(a->t, pt))
          failAt("Tipe tidak cocok: " + typeName(a->t) + " tidak bisa dipakai sebagai " + typeName(pt) + "&", line);
        out.push_back(std::move(a));
        continue;
      }
      out.push_back(conv(std::move(a), pt, line));
    }
  }

  // Test for aliases and swaps, where both sides share or exchange storage and so must have the
  // same kind, element type and record. Array lengths are not compared.
  static bool sameElemOrKind(const CType* a, const CType* b) {
    if (a->k != b->k) return false;
    if (a->k == K::Arr) return sameElem(a->elem, b->elem);
    if (a->k == K::Rec) return a->rec == b->rec;
    return true;
  }

  // Resolves a call by bare name: methods of the current class, then the base constructor, user
  // functions, built-ins, and last a class name used to create an object. User functions come
  // before built-ins, so a program's own max or pow is used instead of the library one.
  XEP call(const Expr& e) {
    const std::string& n = e.name;
    // A method of the current class called without an object.
    if (curClass) {
      auto m = curClass->methods.find(n);
      if (m != curClass->methods.end()) {
        FuncInfo* f = pick(m->second, e.kids);
        auto c = std::make_unique<CallNode>();
        c->f = f;
        // Marks a call that runs on the object the current method was called on, as there is no
        // object expression to evaluate.
        c->selfCall = true;
        bindArgs(f, e.kids, c->args, e.line);
        c->t = f->ret;
        return c;
      }
    }
    // Inside a constructor, calling the base class by name runs its constructor on the object
    // being built. Without this branch the class lookup at the end would create a separate
    // temporary and leave the base part untouched.
    if (curClass && curFunc && curFunc->isCtor && curClass->base && n == curClass->base->name) {
      RecInfo* base = curClass->base;
      if (base->ctors.empty()) failAt("Class " + n + " tidak punya konstruktor", e.line);
      FuncInfo* f = pick(base->ctors, e.kids);
      auto c = std::make_unique<CallNode>();
      c->f = f;
      c->selfCall = true;
      bindArgs(f, e.kids, c->args, e.line);
      c->t = prim(K::Void);
      return c;
    }
    auto it = functions.find(n);
    if (it != functions.end()) {
      FuncInfo* f = pick(it->second, e.kids);
      auto c = std::make_unique<CallNode>();
      c->f = f;
      bindArgs(f, e.kids, c->args, e.line);
      c->t = f->ret;
      return c;
    }
    // Null means the name is not a built-in or is used in a form that is none, such as max with
    // three arguments, so the search goes on to class names.
    if (XEP b = builtin(e)) return b;
    if (cpp) {
      auto rec = records.find(n);
      if (rec != records.end()) {
        auto c = std::make_unique<CtorNode>();
        c->t = recOf(rec->second);
        // A class without constructors can still be created with empty parentheses; its node is
        // then left without a constructor to run.
        if (!rec->second->ctors.empty()) {
          FuncInfo* f = pick(rec->second->ctors, e.kids);
          c->f = f;
          bindArgs(f, e.kids, c->args, e.line);
        } else if (!e.kids.empty()) {
          failAt("Class " + n + " tidak punya konstruktor dengan argumen", e.line);
        }
        return c;
      }
    }
    failAt("Fungsi \"" + n + "\" tidak dikenal", e.line);
  }

  XEP printfNode(const Expr& e) {
    auto p = std::make_unique<PrintfNode>();
    // The format and the values are compiled alike and keep their own types, since nothing here
    // matches them against the format. Records and void results are refused early because no
    // conversion could print them.
    for (auto& a : e.kids) {
      XEP x = expr(*a);
      if (isAddr(x.get())) failAt("Pointer belum didukung di subset pembelajaran", e.line);
      if (x->t->k == K::Rec || x->t->k == K::Void) failAt("Nilai bertipe " + typeName(x->t) + " tidak bisa dicetak dengan printf", e.line);
      p->args.push_back(std::move(x));
    }
    p->t = prim(K::Int);
    return p;
  }

  XEP scanfNode(const Expr& e) {
    auto p = std::make_unique<ScanfNode>();
    for (size_t k = 0; k < e.kids.size(); ++k) {
      XEP x = expr(*e.kids[k]);
      // Argument 0 is the format; those after it are targets. A target is &x, a char array, or a
      // pointer parameter that already refers to the caller's variable. A plain x is refused with
      // the hint to add &, the usual slip.
      if (k > 0) {
        if (auto* ad = dynamic_cast<AddrOfNode*>(x.get())) {
          XEP inner = std::move(ad->inner);
          x = std::move(inner);
        } else if (!(x->t->k == K::Arr && isStrLike(x->t))) {
          // a pointer parameter used as a reference is a target too
          if (!(e.kids[k]->kind == EK::Ident && findVar(e.kids[k]->name) && findVar(e.kids[k]->name)->ptrRef))
            failAt("scanf membutuhkan alamat variabel (tambahkan & di depan nama variabel)", e.line);
        }
        if (!x->isLV()) failAt("scanf membutuhkan variabel", e.line);
        K tk = x->t->k;
        if (!(isArithK(tk) || isStrLike(x->t))) failAt("Nilai bertipe " + typeName(x->t) + " tidak bisa dibaca dengan scanf", e.line);
      }
      p->args.push_back(std::move(x));
    }
    p->t = prim(K::Int);
    return p;
  }

  // Builds the node for a library call, or returns null to let the caller go on searching.
  // Functions whose result type depends on their arguments, or that need special arguments, come
  // first; the regular ones follow from the table.
  XEP builtin(const Expr& e) {
    const std::string& n = e.name;
    if (n == "printf") return printfNode(e);
    if (n == "scanf") return scanfNode(e);
    struct Spec {
      const char* name;
      BI id;
      int nargs;
      K ret;
      K arg;  // Void: leave as is; Double: convert to double; Long: to long
    };
    // One row per regular function: its name, its operation, how many arguments are compiled, the
    // result type and the type numeric arguments are converted to. Several names may share an
    // operation, as getchar and getch do.
    static const Spec specs[] = {
        {"puts", BI::Puts, 1, K::Int, K::Void},       {"putchar", BI::Putchar, 1, K::Int, K::Int},
        {"getchar", BI::Getchar, 0, K::Int, K::Void}, {"strlen", BI::Strlen, 1, K::ULong, K::Void},
        {"strcpy", BI::Strcpy, 2, K::Void, K::Void},  {"strncpy", BI::Strncpy, 3, K::Void, K::Void},
        {"strcmp", BI::Strcmp, 2, K::Int, K::Void},   {"strcat", BI::Strcat, 2, K::Void, K::Void},
        {"pow", BI::Pow, 2, K::Double, K::Double},    {"sqrt", BI::Sqrt, 1, K::Double, K::Double},
        {"fabs", BI::AbsD, 1, K::Double, K::Double},  {"floor", BI::Floor, 1, K::Double, K::Double},
        {"ceil", BI::Ceil, 1, K::Double, K::Double},  {"round", BI::Round, 1, K::Double, K::Double},
        {"trunc", BI::Trunc, 1, K::Double, K::Double}, {"fmod", BI::Fmod, 2, K::Double, K::Double},
        {"fmin", BI::Min, 2, K::Double, K::Double},   {"fmax", BI::Max, 2, K::Double, K::Double},
        {"atoi", BI::Atoi, 1, K::Int, K::Void},       {"atof", BI::Atof, 1, K::Double, K::Void},
        {"exit", BI::Exit, 1, K::Void, K::Int},       {"toupper", BI::ToUpper, 1, K::Int, K::Int},
        {"tolower", BI::ToLower, 1, K::Int, K::Int},  {"isdigit", BI::IsDigit, 1, K::Int, K::Int},
        {"isalpha", BI::IsAlpha, 1, K::Int, K::Int},  {"isalnum", BI::IsAlnum, 1, K::Int, K::Int},
        {"isspace", BI::IsSpace, 1, K::Int, K::Int},  {"isupper", BI::IsUpper, 1, K::Int, K::Int},
        {"islower", BI::IsLower, 1, K::Int, K::Int},  {"ispunct", BI::IsPunct, 1, K::Int, K::Int},
        {"sin", BI::Sin, 1, K::Double, K::Double},    {"cos", BI::Cos, 1, K::Double, K::Double},
        {"tan", BI::Tan, 1, K::Double, K::Double},    {"asin", BI::Asin, 1, K::Double, K::Double},
        {"acos", BI::Acos, 1, K::Double, K::Double},   {"atan", BI::Atan, 1, K::Double, K::Double},
        {"atan2", BI::Atan2, 2, K::Double, K::Double}, {"cbrt", BI::Cbrt, 1, K::Double, K::Double},
        {"hypot", BI::Hypot, 2, K::Double, K::Double}, {"log", BI::Log, 1, K::Double, K::Double},
        {"log10", BI::Log10, 1, K::Double, K::Double}, {"exp", BI::Exp, 1, K::Double, K::Double},
        {"rand", BI::Rand, 0, K::Int, K::Void},       {"srand", BI::Srand, 1, K::Void, K::Long},
        {"time", BI::Time, 1, K::Long, K::Void},      {"gets", BI::Gets, 1, K::Int, K::Void},
        {"fgets", BI::Fgets, 3, K::Int, K::Void},     {"fflush", BI::NoOp, 1, K::Int, K::Void},
        {"system", BI::NoOp, 1, K::Int, K::Void},     {"getch", BI::Getchar, 0, K::Int, K::Void},
    };
    std::vector<XEP> args;
    // Checks a lower bound only. It must run before an argument is reached by index, since kids
    // holds just what the program wrote.
    auto need = [&](size_t count) {
      if (e.kids.size() < count)
        failAt("Fungsi \"" + n + "\" membutuhkan " + std::to_string(count) + " argumen", e.line);
    };
    if (n == "abs" || n == "labs" || n == "llabs") {
      need(1);
      XEP a = expr(*e.kids[0]);
      // In C++ abs(-2.5) stays real and gives 2.5. In C the argument is converted to an integer
      // first, which gives 2.
      if (isRealK(a->t->k) && cpp) {
        auto b = std::make_unique<BuiltinNode>();
        b->id = BI::AbsD;
        b->args.push_back(conv(std::move(a), prim(K::Double), e.line));
        b->t = prim(K::Double);
        return b;
      }
      // abs works in the promoted type of an integer argument, so a char yields an int and a long
      // long stays long long. labs and llabs work in long long in any case.
      K k = n == "abs" ? (isRealK(a->t->k) ? K::Int : promote(a->t->k)) : K::Long;
      if (!isArithK(a->t->k)) failAt("abs membutuhkan bilangan", e.line);
      auto b = std::make_unique<BuiltinNode>();
      b->id = BI::AbsI;
      b->args.push_back(conv(std::move(a), prim(k), e.line));
      b->t = prim(k);
      return b;
    }
    // Any other argument count falls through to the end and yields null. Mixed numbers are
    // converted to their common type, so min(1, 2.5) is the double 1; two texts are compared as
    // strings.
    if (cpp && (n == "min" || n == "max") && e.kids.size() == 2) {
      XEP a = expr(*e.kids[0]);
      XEP b2 = expr(*e.kids[1]);
      const CType* t;
      if (isArithK(a->t->k) && isArithK(b2->t->k)) t = a->t->k == b2->t->k ? a->t : prim(common(a->t->k, b2->t->k));
      else if (isStrLike(a->t) && isStrLike(b2->t)) t = prim(K::Str);
      else failAt("min/max membutuhkan dua bilangan", e.line);
      auto b = std::make_unique<BuiltinNode>();
      b->id = n == "min" ? BI::Min : BI::Max;
      b->args.push_back(conv(std::move(a), t, e.line));
      b->args.push_back(conv(std::move(b2), t, e.line));
      b->t = t;
      return b;
    }
    if (cpp && n == "swap" && e.kids.size() == 2) {
      XEP a = expr(*e.kids[0]);
      XEP b2 = expr(*e.kids[1]);
      // Both arguments are written to, so they must be variables, and since their contents change
      // places without conversion they must be of the same kind.
      if (!a->isLV() || !b2->isLV() || !sameElemOrKind(a->t, b2->t)) failAt("swap membutuhkan dua variabel bertipe sama", e.line);
      auto b = std::make_unique<BuiltinNode>();
      b->id = BI::Swap;
      b->args.push_back(std::move(a));
      b->args.push_back(std::move(b2));
      b->t = prim(K::Void);
      return b;
    }
    if (cpp && n == "to_string") {
      need(1);
      XEP a = expr(*e.kids[0]);
      if (!isArithK(a->t->k)) failAt("to_string membutuhkan bilangan", e.line);
      auto b = std::make_unique<BuiltinNode>();
      b->id = isRealK(a->t->k) ? BI::ToStringD : BI::ToStringI;
      b->args.push_back(isRealK(a->t->k) ? conv(std::move(a), prim(K::Double), e.line) : std::move(a));
      b->t = prim(K::Str);
      return b;
    }
    if (cpp && (n == "stoi" || n == "stod" || n == "stof" || n == "stol" || n == "stoll")) {
      need(1);
      XEP a = expr(*e.kids[0]);
      if (!isStrLike(a->t)) failAt("Fungsi \"" + n + "\" membutuhkan teks", e.line);
      auto b = std::make_unique<BuiltinNode>();
      bool real = n == "stod" || n == "stof";
      b->id = real ? BI::Stod : BI::Stoi;
      b->args.push_back(std::move(a));
      b->t = prim(real ? (n == "stof" ? K::Double : K::Double) : K::Int);
      return b;
    }
    if (cpp && n == "sort" && e.kids.size() == 2) {
      // sort(a, a + n): the array and the element count
      const Expr& first = *e.kids[0];
      const Expr& last = *e.kids[1];
      XEP arr = expr(first);
      if (arr->t->k != K::Arr || !arr->isLV() || first.kind != EK::Ident)
        failAt("sort hanya didukung dalam bentuk sort(a, a + n) untuk array", e.line);
      XEP count;
      // The end is recognised by its form, the array's own name plus a count, and only the count
      // is compiled. Compiling a + n as an expression would fail, as arrays take no part in
      // arithmetic. sort(a, a) is an empty range and gets the count 0.
      if (last.kind == EK::Bin && last.name == "+" && last.kids[0]->kind == EK::Ident && last.kids[0]->name == first.name)
        count = conv(expr(*last.kids[1]), prim(K::Long), e.line);
      else if (last.kind == EK::Ident && last.name == first.name)
        count = intConst(0, K::Long, e.line);
      else
        failAt("sort hanya didukung dalam bentuk sort(a, a + n) untuk array", e.line);
      K ek = arr->t->elem->k;
      if (!(isArithK(ek) || ek == K::Str)) failAt("sort hanya untuk array bilangan atau string", e.line);
      auto b = std::make_unique<BuiltinNode>();
      b->id = BI::Sort;
      b->args.push_back(std::move(arr));
      b->args.push_back(std::move(count));
      b->t = prim(K::Void);
      return b;
    }
    if (cpp && n == "getline") {
      need(2);
      XEP s = expr(*e.kids[0]);
      XEP target = expr(*e.kids[1]);
      if (s->t->k != K::IStream || target->t->k != K::Str || !target->isLV())
        failAt("getline membutuhkan cin dan variabel string", e.line);
      auto b = std::make_unique<BuiltinNode>();
      b->id = BI::Getline;
      b->args.push_back(std::move(s));
      b->args.push_back(std::move(target));
      // Typed as the stream so that while (getline(cin, s)) can be used as a condition.
      b->t = prim(K::IStream);
      return b;
    }
    for (const Spec& s : specs) {
      if (n != s.name) continue;
      // Apart from the code given to exit, the arguments of these calls are dropped without being
      // compiled. That lets fflush(stdout) through, although stdout is not a name that ident
      // knows.
      if (s.id == BI::Exit || s.id == BI::Time || s.id == BI::NoOp) {
        auto b = std::make_unique<BuiltinNode>();
        b->id = s.id;
        if (s.id == BI::Exit) need(1);
        if (s.id == BI::Exit) b->args.push_back(conv(expr(*e.kids[0]), prim(K::Int), e.line));
        b->t = prim(s.ret);
        return b;
      }
      need(static_cast<size_t>(s.nargs));
      auto b = std::make_unique<BuiltinNode>();
      b->id = s.id;
      for (size_t k = 0; k < static_cast<size_t>(s.nargs); ++k) {
        XEP a = expr(*e.kids[k]);
        if (isAddr(a.get())) failAt("Pointer belum didukung di subset pembelajaran", e.line);
        bool textArg = s.id == BI::Puts || s.id == BI::Strlen || s.id == BI::Strcpy || s.id == BI::Strcat ||
                       s.id == BI::Strcmp || s.id == BI::Atoi || s.id == BI::Atof || s.id == BI::Strncpy ||
                       s.id == BI::Gets || s.id == BI::Fgets;
        // Marks which positions hold text: the first argument of all these functions, and also the
        // second of strcmp, strcpy, strcat and strncpy. The remaining positions, such as the size
        // for strncpy, are numbers and are handled below.
        if (textArg && (k == 0 || s.id == BI::Strcmp || ((s.id == BI::Strcpy || s.id == BI::Strcat || s.id == BI::Strncpy) && k == 1))) {
          if (!isStrLike(a->t)) failAt("Fungsi \"" + n + "\" membutuhkan teks", e.line);
          // The first argument of these functions is written to, so it has to be a char array
          // variable; a string variable or a literal is refused.
          if ((s.id == BI::Strcpy || s.id == BI::Strcat || s.id == BI::Strncpy || s.id == BI::Gets || s.id == BI::Fgets) && k == 0 &&
              !(a->t->k == K::Arr && a->isLV()))
            failAt("Fungsi \"" + n + "\" membutuhkan array char sebagai tujuan", e.line);
          b->args.push_back(std::move(a));
          continue;
        }
        if (s.id == BI::Fgets && k == 2) continue;  // stdin
        if (s.arg == K::Void) {
          // In rows without a numeric type, an argument that is not text is a count or size and
          // becomes long long.
          b->args.push_back(conv(std::move(a), prim(K::Long), e.line));
          continue;
        }
        if (!isArithK(a->t->k)) failAt("Fungsi \"" + n + "\" membutuhkan bilangan", e.line);
        b->args.push_back(conv(std::move(a), prim(s.arg), e.line));
      }
      b->t = prim(s.ret);
      return b;
    }
    return nullptr;
  }

  // Compiles object.method(args). The object's type decides what the name may mean: a string
  // method, a stream method or a method of a user class. The object is the first child of the
  // call, so the method's own arguments start one position later.
  XEP methodCall(const Expr& e) {
    XEP obj = expr(*e.kids[0]);
    const std::string& m = e.name;
    std::vector<ExprP> const& rest = e.kids;
    size_t nargs = rest.size() - 1;
    auto argAt = [&](size_t k) -> const Expr& { return *rest[k + 1]; };
    if (obj->t->k == K::Str) {
      auto b = std::make_unique<BuiltinNode>();
      auto needArgs = [&](size_t lo, size_t hi) {
        if (nargs < lo || nargs > hi) failAt("Method \"" + m + "\" menerima " + std::to_string(lo) + " argumen", e.line);
      };
      // These methods change the string in place, so they need a variable; on a temporary the
      // change would be lost.
      bool mut = m == "push_back" || m == "pop_back" || m == "append" || m == "clear";
      if (mut && !obj->isLV()) failAt("Method \"" + m + "\" membutuhkan variabel string", e.line);
      if (m == "length" || m == "size") {
        needArgs(0, 0);
        // The variable and the computed value have separate operations, the second being the one
        // behind strlen.
        if (obj->isLV()) {
          b->id = BI::StrLen;
        } else {
          b->id = BI::Strlen;
        }
        b->args.push_back(std::move(obj));
        b->t = prim(K::ULong);
        return b;
      }
      if (m == "empty") { needArgs(0, 0); b->id = BI::StrEmpty; b->args.push_back(std::move(obj)); b->t = prim(K::Bool); return b; }
      // A string already serves wherever C text is read, so c_str() is just the object itself.
      if (m == "c_str") { needArgs(0, 0); return obj; }
      if (m == "substr") {
        needArgs(1, 2);
        b->id = BI::StrSubstr;
        b->args.push_back(std::move(obj));
        // Only the arguments written are added, so the number of operands shows whether a length
        // was given.
        for (size_t k = 0; k < nargs; ++k) b->args.push_back(conv(expr(argAt(k)), prim(K::Long), e.line));
        b->t = prim(K::Str);
        return b;
      }
      if (m == "push_back") { needArgs(1, 1); b->id = BI::StrPushBack; b->args.push_back(std::move(obj)); b->args.push_back(conv(expr(argAt(0)), prim(K::Char), e.line)); b->t = prim(K::Void); return b; }
      if (m == "pop_back") { needArgs(0, 0); b->id = BI::StrPopBack; b->args.push_back(std::move(obj)); b->t = prim(K::Void); return b; }
      if (m == "clear") { needArgs(0, 0); b->id = BI::StrClear; b->args.push_back(std::move(obj)); b->t = prim(K::Void); return b; }
      if (m == "at") { needArgs(1, 1); b->id = BI::StrAt; b->args.push_back(std::move(obj)); b->args.push_back(conv(expr(argAt(0)), prim(K::Long), e.line)); b->t = prim(K::Char); return b; }
      if (m == "append") {
        needArgs(1, 1);
        XEP a = expr(argAt(0));
        if (!(isStrLike(a->t) || a->t->k == K::Char)) failAt("append membutuhkan teks", e.line);
        b->id = BI::StrAppend; b->args.push_back(std::move(obj)); b->args.push_back(std::move(a)); b->t = prim(K::Void); return b;
      }
      if (m == "find") {
        needArgs(1, 2);
        XEP a = expr(argAt(0));
        if (!(isStrLike(a->t) || a->t->k == K::Char)) failAt("find membutuhkan teks", e.line);
        b->id = BI::StrFind; b->args.push_back(std::move(obj)); b->args.push_back(std::move(a));
        // The start position is an optional third operand, absent when the call leaves it out.
        if (nargs > 1) b->args.push_back(conv(expr(argAt(1)), prim(K::Long), e.line));
        b->t = prim(K::ULong);
        return b;
      }
      failAt("Method \"" + m + "\" pada string belum didukung", e.line);
    }
    if (obj->t->k == K::IStream) {
      auto b = std::make_unique<BuiltinNode>();
      // Up to two arguments are used, the count and the delimiter; the delimiter is passed as a
      // number, so '\n' arrives as 10.
      if (m == "ignore") {
        b->id = BI::CinIgnore;
        for (size_t k = 0; k < nargs && k < 2; ++k) b->args.push_back(conv(expr(argAt(k)), prim(K::Long), e.line));
        b->t = prim(K::Void);
        return b;
      }
      // cin.get() without arguments reads one character through the same operation as getchar and
      // likewise returns an int.
      if (m == "get" && nargs == 0) {
        b->id = BI::Getchar;
        b->t = prim(K::Int);
        return b;
      }
      failAt("Method \"" + m + "\" pada cin belum didukung", e.line);
    }
    if (obj->t->k == K::OStream) {
      if (m == "precision" && nargs == 1) {
        auto n = std::make_unique<CoutNode>();
        n->left = std::move(obj);
        // Code 3 is the one coutItem uses for setprecision, so cout.precision(2) and cout <<
        // setprecision(2) build the same kind of node.
        n->manip = 3;
        n->right = conv(expr(argAt(0)), prim(K::Long), e.line);
        n->t = prim(K::OStream);
        return n;
      }
      failAt("Method \"" + m + "\" pada cout belum didukung", e.line);
    }
    if (obj->t->k != K::Rec)
      failAt("Memanggil " + m + "() hanya bisa pada variabel string atau objek", e.line);
    // Taken before obj is moved into the call node. The method table already contains the
    // inherited methods, so no walk up to the base is needed.
    RecInfo* info = obj->t->rec;
    auto it = info->methods.find(m);
    if (it == info->methods.end())
      failAt("Fungsi \"" + m + "\" tidak ditemukan di class " + info->name, e.line);
    std::vector<ExprP> const& all = rest;
    std::vector<const Expr*> argPtrs;
    // pick by the arguments after the object
    std::vector<ExprP> dummy;
    FuncInfo* f = nullptr;
    {
      int bestCount = -1;
      // Takes the first overload whose parameter count fits; argument types are not weighed here.
      // bestCount only serves to stop at that first match.
      for (FuncInfo* cand : it->second)
        if (nargs <= cand->paramTypes.size() && nargs >= cand->required && bestCount < 0) {
          f = cand;
          bestCount = 1;
        }
      if (!f)
        failAt("Method \"" + m + "\" menerima " + std::to_string(it->second.back()->paramTypes.size()) +
                   " argumen, diberikan " + std::to_string(nargs),
               e.line);
    }
    auto c = std::make_unique<CallNode>();
    c->f = f;
    c->obj = std::move(obj);
    // Binds arguments by the same scheme as bindArgs, with the written ones read one position
    // later because the object comes first.
    for (size_t k = 0; k < f->paramTypes.size(); ++k) {
      const CType* pt = f->paramTypes[k];
      if (k >= nargs && !f->paramDefaults[k]) break;
      XEP a = expr(k < nargs ? *all[k + 1] : *f->paramDefaults[k]);
      if (f->paramRef[k]) {
        if (auto* ad = dynamic_cast<AddrOfNode*>(a.get())) {
          XEP inner = std::move(ad->inner);
          a = std::move(inner);
        }
        if (!a->isLV()) failAt("Argumen untuk parameter referensi harus berupa variabel", e.line);
        c->args.push_back(std::move(a));
      } else {
        c->args.push_back(conv(std::move(a), pt, e.line));
      }
    }
    c->t = f->ret;
    return c;
  }

  // ---------------------------------------------------------- declarations

  const CType* declType(const TypeSpec& ts, const Declarator& d, const Expr* init, int line,
                        std::vector<XEP>* dimNodes, bool& ptrRef) {
    // Works out the type of one declared name from the shared base type and its own stars and
    // brackets. It also reports through ptrRef that the name is an alias of a variable, and
    // through dimNodes one entry per array dimension.
    const CType* base = baseType(ts.words, line);
    ptrRef = false;
    if (!base) {  // auto
      if (!init || init->kind == EK::ArrayInit) failAt("Variabel auto membutuhkan nilai awal", line);
      // For auto the initialiser is compiled once just to learn its type and then dropped;
      // declStmt compiles it again for the actual value.
      XEP probe = expr(*init);
      base = probe->t;
      if (base->k == K::Arr) failAt("auto untuk array belum didukung", line);
      if (base->k == K::OStream || base->k == K::IStream || base->k == K::Void) failAt("Nilai awal auto tidak valid", line);
    }
    // Stars may be attached to the type or to the name, so both counts are added before the limit
    // of one is checked.
    int pointers = ts.pointers + d.pointers;
    const CType* t = base;
    if (pointers > 1) failAt("Pointer ke pointer belum didukung di subset pembelajaran", line);
    if (pointers == 1) {
      if (d.hasDims) failAt("Array pointer belum didukung di subset pembelajaran", line);
      bool charPtr = base->k == K::Char || base->k == K::UChar;
      // A char pointer without an initialiser or with a string literal is treated as a char array
      // of unknown length. The other accepted forms are &x, which makes an alias of x, and the
      // name of an array, which shares that array.
      if (charPtr && (!init || init->kind == EK::Str)) return arrayOf(base, -1);
      if (init && init->kind == EK::Unary && init->name == "&") {
        ptrRef = true;
        return base;
      }
      if (init && init->kind == EK::Ident) {
        XEP probe = expr(*init);
        if (probe->t->k == K::Arr && sameElem(probe->t->elem, base)) return probe->t;
      }
      failAt("Pointer belum didukung di subset pembelajaran", line);
    }
    if (base->k == K::Void) failAt("Variabel tidak boleh bertipe void", line);
    if (!d.hasDims) return t;
    // dims from the outermost: build the type from the innermost
    std::vector<int64_t> lens;
    for (size_t k = 0; k < d.dims.size(); ++k) {
      const Expr* de = d.dims[k].get();
      int64_t len = -1;
      XEP node;
      if (de) {
        // A literal size is fixed in the type. Anything else, even a const variable, becomes a
        // node evaluated at run time and leaves the length in the type at -1.
        if (de->kind == EK::Num && !de->isReal) {
          len = de->ival;
          if (len <= 0) failAt("Ukuran array harus lebih dari 0", line);
        } else {
          node = conv(expr(*de), prim(K::Long), line);
        }
      } else if (k == 0) {
        // Only the outermost size may be left out, because only that one can be counted from the
        // initialiser.
        len = inferLen(init, base, d.dims.size());
        if (len < 0) failAt("Ukuran array harus ditulis atau diberi nilai awal", line);
      } else {
        failAt("Ukuran array dimensi ke-" + std::to_string(k + 1) + " harus ditulis", line);
      }
      lens.push_back(len);
      // A fixed size pushes a null node, so the entries stay lined up with the dimensions.
      if (dimNodes) dimNodes->push_back(std::move(node));
    }
    // Wraps from the last size to the first: int a[2][3] first becomes int[3] and then an array of
    // two of those, so a[i] has the type of a row.
    for (size_t k = lens.size(); k-- > 0;) t = arrayOf(t, lens[k]);
    return t;
  }

  // Gives the length for empty brackets: {1, 2, 3} gives 3, and "abc" for a char array gives 4
  // with the terminator. The result -1 means it cannot be told, which the caller reports.
  static int64_t inferLen(const Expr* init, const CType* base, size_t ndims) {
    if (!init) return -1;
    if (init->kind == EK::ArrayInit) return static_cast<int64_t>(init->kids.size());
    if (init->kind == EK::Str && ndims == 1 && (base->k == K::Char || base->k == K::UChar))
      return static_cast<int64_t>(init->name.size()) + 1;
    return -1;
  }

  // Initialisers follow C's brace elision: a flat list fills nested arrays and
  // structs element by element ({0} for a matrix, {1, 2, 3, 4} for int[2][2]).
  std::unique_ptr<InitNode> fillAggregate(const std::vector<ExprP>& items, size_t& cur, const CType* t, int line) {
    auto n = std::make_unique<InitNode>();
    n->isList = true;
    size_t count = t->k == K::Arr ? (t->len < 0 ? items.size() : static_cast<size_t>(t->len)) : t->rec->fieldTypes.size();
    // cur is shared with the nested calls, so each takes up where the previous one stopped. For
    // {1, 2, 3, 4} and int[2][2], the first row takes items 0 and 1, the second items 2 and 3. If
    // the items run out early, the remaining elements get no entry in the list.
    for (size_t k = 0; k < count && cur < items.size(); ++k) {
      const CType* et = t->k == K::Arr ? t->elem : t->rec->fieldTypes[k];
      n->items.push_back(initElement(items, cur, et, line));
    }
    return n;
  }

  // Initialises one element and advances cur by what it used: one item for a braced list, a
  // scalar, a string or a whole record, but possibly several when a nested array or struct is
  // filled from a flat list.
  std::unique_ptr<InitNode> initElement(const std::vector<ExprP>& items, size_t& cur, const CType* et, int line) {
    const Expr& item = *items[cur];
    if (item.kind == EK::ArrayInit) {
      ++cur;
      return compileInit(item, et, line);
    }
    if (et->k == K::Arr || et->k == K::Rec) {
      if (et->k == K::Arr && isStrLike(et) && item.kind == EK::Str) {
        ++cur;
        return compileInit(item, et, line);
      }
      if (et->k == K::Rec) {
        // An item may be a complete record of the right type, which then fills the element by
        // itself. If it is not, the compiled probe is dropped and the items are spread over the
        // record's fields.
        XEP probe = expr(item);
        if (probe->t->k == K::Rec && probe->t->rec == et->rec) {
          ++cur;
          auto n = std::make_unique<InitNode>();
          n->e = std::move(probe);
          return n;
        }
      }
      return fillAggregate(items, cur, et, line);
    }
    ++cur;
    return compileInit(item, et, line);
  }

  std::unique_ptr<InitNode> compileInit(const Expr& init, const CType* t, int line) {
    auto n = std::make_unique<InitNode>();
    if (init.kind == EK::ArrayInit) {
      if (t->k == K::Arr || t->k == K::Rec) {
        size_t cur = 0;
        auto list = fillAggregate(init.kids, cur, t, line);
        // Items left over after filling mean the list is too long: for int a[2] = {1, 2, 3}, cur
        // stops at 2 while three items were given.
        if (cur < init.kids.size())
          failAt(t->k == K::Arr ? "Terlalu banyak nilai awal untuk array" : "Terlalu banyak nilai awal untuk struct", line);
        return list;
      }
      n->isList = true;
      // A plain variable may also be initialised in braces, as in int x = {5}, with one value at
      // most. Empty braces leave the list empty.
      if (init.kids.size() > 1) failAt("Terlalu banyak nilai awal", line);
      for (auto& item : init.kids) n->items.push_back(compileInit(*item, t, line));
      return n;
    }
    XEP v = expr(init);
    if (t->k == K::Arr) {
      // The one value besides a braced list that an array accepts is text for a char array.
      if (isStrLike(t) && v->t->k == K::Str) {
        n->e = std::move(v);
        return n;
      }
      failAt("Array harus diberi nilai awal dengan { ... }", line);
    }
    // As in assign, conv runs only to raise the type error; text and chars are stored unconverted.
    if (t->k == K::Str && !(isStrLike(v->t) || v->t->k == K::Char)) conv(std::move(v), t, line);
    n->e = t->k == K::Str ? std::move(v) : conv(std::move(v), t, line);
    return n;
  }

  // Compiles a declaration with one or more names, for globals and locals alike. Each name gets
  // its type, then its initialiser, then a slot, and ends as a reference, a global, a static local
  // or a plain local.
  XSP declStmt(const Stmt& s, bool global) {
    auto block = std::make_unique<Block>();
    for (const Declarator& d : s.decls) {
      auto ds = std::make_unique<DeclS>();
      ds->line = d.line;
      bool ptrRef = false;
      const CType* t = declType(s.type, d, d.init.get(), d.line, &ds->dims, ptrRef);
      ds->t = t;
      // A static local combines a global slot, so its value survives the call, with a name visible
      // only in its own scope.
      bool isStatic = s.type.isStatic && !global;
      if (d.reference || ptrRef) {
        if (global) failAt("Referensi global belum didukung", d.line);
        if (!d.init) failAt("Referensi harus diberi nilai awal", d.line);
        XEP target = expr(*d.init);
        if (auto* ad = dynamic_cast<AddrOfNode*>(target.get())) {
          XEP inner = std::move(ad->inner);
          target = std::move(inner);
        } else if (ptrRef) {
          failAt("Pointer belum didukung di subset pembelajaran", d.line);
        }
        // The alias uses the other variable's storage directly, so the kinds must be equal; no
        // conversion could be applied to later writes.
        if (!target->isLV() || !sameElemOrKind(target->t, t))
          failAt("Referensi harus menunjuk variabel bertipe " + typeName(t), d.line);
        ds->isRef = true;
        ds->refTarget = std::move(target);
        ds->slot = curFunc->nslots++;
        VarInfo v;
        v.kind = VarInfo::LocalRefK;
        v.slot = ds->slot;
        v.t = t;
        // Set only for the pointer form int *p = &x. It lets *p resolve to the variable and makes
        // changes to p itself an error, while a C++ reference is used by its bare name.
        v.ptrRef = ptrRef;
        scopes.back()[d.name] = v;
        block->s.push_back(std::move(ds));
        continue;
      }
      if (d.ctorCall) {
        if (t->k != K::Rec) {
          // int x(5); is an initialisation
          if (d.ctorArgs.size() != 1) failAt("Nilai awal tidak valid", d.line);
          ds->init = std::make_unique<InitNode>();
          ds->init->e = conv(expr(*d.ctorArgs[0]), t, d.line);
        } else {
          ds->ctorCall = true;
          RecInfo* info = t->rec;
          // Without constructors the declaration keeps no function to call, and arguments are then
          // an error.
          if (!info->ctors.empty()) {
            FuncInfo* f = pick(info->ctors, d.ctorArgs);
            ds->ctor = f;
            bindArgs(f, d.ctorArgs, ds->ctorArgs, d.line);
          } else if (!d.ctorArgs.empty()) {
            failAt("Class " + info->name + " tidak punya konstruktor dengan argumen", d.line);
          }
        }
      } else if (d.init && t->k == K::Arr && s.type.pointers + d.pointers == 1 && d.init->kind != EK::Str) {
        // int *p = a; shares the array
        ds->share = true;
        ds->init = std::make_unique<InitNode>();
        ds->init->e = conv(expr(*d.init), t, d.line);
      } else if (d.init) {
        ds->init = compileInit(*d.init, t, d.line);
      }
      if (global || isStatic) {
        ds->global = true;
        ds->slot = nglobals++;
        VarInfo v;
        v.kind = VarInfo::Global;
        v.slot = ds->slot;
        v.t = t;
        v.isPointer = s.type.pointers + d.pointers > 0;
        if (global) globals[d.name] = v;
        else scopes.back()[d.name] = v;
        if (isStatic) {
          // Taken out of the block, since a declaration left there would run its initialiser each
          // time the block is entered and reset the value.
          globalInits.push_back(ds.get());
          globalInitStore.push_back(std::move(ds));
          continue;
        }
        block->s.push_back(std::move(ds));
        continue;
      }
      // Slots are handed out one after another and not reused when a scope ends, so nslots finally
      // equals the number of slots a frame needs.
      ds->slot = curFunc->nslots++;
      VarInfo v;
      v.kind = VarInfo::Local;
      v.slot = ds->slot;
      v.t = t;
      v.isPointer = s.type.pointers + d.pointers > 0;
      scopes.back()[d.name] = v;
      block->s.push_back(std::move(ds));
    }
    // A single declaration is returned without a surrounding block. A statement that declares only
    // static locals leaves an empty block here.
    if (block->s.size() == 1) return std::move(block->s[0]);
    return block;
  }

  // ---------------------------------------------------------- statements

  XSP stmt(const Stmt& s) {
    XSP n = stmtInner(s);
    n->line = s.line;
    return n;
  }

  XSP stmtInner(const Stmt& s) {
    switch (s.kind) {
      case SK::Compound: {
        // Names declared in the braces are dropped at the end, which makes outer variables they
        // were hiding visible again.
        scopes.emplace_back();
        auto b = std::make_unique<Block>();
        for (auto& st : s.stmts) b->s.push_back(stmt(*st));
        scopes.pop_back();
        return b;
      }
      case SK::ExprS: {
        auto n = std::make_unique<ExprStmt>();
        n->e = expr(*s.expr);
        return n;
      }
      case SK::Decl: return declStmt(s, false);
      case SK::If: {
        auto n = std::make_unique<IfS>();
        n->c = cond(expr(*s.expr), s.line);
        n->a = scoped(*s.body);
        if (s.elseStmt) n->b = scoped(*s.elseStmt);
        return n;
      }
      case SK::While: {
        auto n = std::make_unique<WhileS>();
        n->c = cond(expr(*s.expr), s.line);
        n->body = scoped(*s.body);
        return n;
      }
      case SK::DoWhile: {
        auto n = std::make_unique<DoS>();
        // The body's scope is closed before the condition is compiled, so the condition cannot use
        // variables declared inside the body.
        n->body = scoped(*s.body);
        n->c = cond(expr(*s.expr), s.line);
        return n;
      }
      case SK::For: {
        // The loop variable needs a scope of its own around all the parts, so that condition, step
        // and body can see it and the code after the loop cannot. Each part in the header may be
        // absent and then stays null.
        scopes.emplace_back();
        auto n = std::make_unique<ForS>();
        if (s.init) n->init = stmt(*s.init);
        if (s.expr) n->c = cond(expr(*s.expr), s.line);
        if (s.step) n->step = expr(*s.step);
        n->body = scoped(*s.body);
        scopes.pop_back();
        return n;
      }
      case SK::Switch: {
        auto n = std::make_unique<SwitchS>();
        XEP subj = expr(*s.expr);
        if (!isIntK(subj->t->k)) failAt("Nilai switch harus bilangan bulat atau char", s.line);
        // Subject and labels are compared in the subject's promoted type, so a char subject and
        // the label 'a' are both ints.
        K sk = promote(subj->t->k);
        n->subject = conv(std::move(subj), prim(sk), s.line);
        scopes.emplace_back();
        for (const SwitchCase& c : s.cases) {
          // The statements of all cases go into one list, and entry holds where each case begins.
          // Two statements under case 1, one under case 2 and a default give the entries 0, 2 and
          // 3. Falling through to the next case is then simply running on.
          n->entry.push_back(n->body.size());
          if (c.isDefault) {
            // A null value marks the default; values and entry must stay the same length.
            n->values.push_back(nullptr);
          } else if (c.value) {
            XEP v = expr(*c.value);
            if (!isIntK(v->t->k)) failAt("Nilai case harus bilangan bulat atau char", c.value->line);
            n->values.push_back(conv(std::move(v), prim(sk), s.line));
          } else {
            // statements before the first label never run
            n->values.push_back(intConst(0, K::Int, s.line));
            n->values.back() = nullptr;
            n->entry.back() = static_cast<size_t>(-1);
            n->values.pop_back();
            n->entry.pop_back();
            // Compiled only so that errors are reported and declared names are known to the cases
            // below; the resulting nodes are discarded.
            for (auto& st : c.body) stmt(*st);
            continue;
          }
          for (auto& st : c.body) n->body.push_back(stmt(*st));
        }
        scopes.pop_back();
        return n;
      }
      case SK::Break: return std::make_unique<BreakS>();
      case SK::Continue: return std::make_unique<ContinueS>();
      case SK::Return: {
        auto n = std::make_unique<ReturnS>();
        const CType* rt = curFunc->ret;
        n->t = rt;
        n->k = rt->k;
        if (s.expr) {
          XEP v = expr(*s.expr);
          // A returned expression in a void function is kept as it is, without conversion to void,
          // which conv would refuse for most types.
          if (rt->k == K::Void) {
            n->v = std::move(v);
          } else if (rt->k == K::Str) {
            if (!(isStrLike(v->t) || v->t->k == K::Char)) conv(std::move(v), rt, s.line);
            n->v = std::move(v);
          } else {
            n->v = conv(std::move(v), rt, s.line);
          }
        }
        return n;
      }
      case SK::Empty: return std::make_unique<Block>();
    }
    return std::make_unique<Block>();
  }

  // The body of if/while/for opens its own scope even without braces.
  XSP scoped(const Stmt& s) {
    scopes.emplace_back();
    XSP n = stmt(s);
    scopes.pop_back();
    return n;
  }

  // ---------------------------------------------------------- functions

  void collectIndexed(const Stmt* s, std::set<std::string>& out) {
    // Gathers the names that are indexed with [ ] anywhere in a body, before anything is compiled.
    // declareFunc needs this to decide what a pointer parameter is. The match is by name only, so
    // an indexed local that shares a parameter's name counts as well.
    if (!s) return;
    // Held in a std::function because it calls itself for the children of an expression. Both
    // walks accept null, which stands for absent parts such as a missing else.
    std::function<void(const Expr*)> ex = [&](const Expr* e) {
      if (!e) return;
      if (e->kind == EK::Index && e->kids[0]->kind == EK::Ident) out.insert(e->kids[0]->name);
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

  FuncInfo* declareFunc(const FuncDecl& d, RecInfo* owner) {
    // Builds a signature without compiling the body, so calls can be resolved before the function
    // they name has been compiled. The object is owned by funcStore and only a raw pointer is
    // returned.
    auto f = std::make_unique<FuncInfo>();
    f->name = d.name;
    f->decl = &d;
    f->owner = owner;
    f->isCtor = owner && d.name == owner->name;
    if (f->isCtor) {
      f->ret = prim(K::Void);
    } else {
      const CType* rt = baseType(d.ret.words, d.line);
      if (!rt) failAt("Tipe kembalian auto belum didukung", d.line);
      if (d.ret.pointers > 0) {
        // A returned char pointer is treated as a string, so the caller receives the text itself;
        // other pointers as results are refused.
        if ((rt->k == K::Char || rt->k == K::UChar) && d.ret.pointers == 1) rt = prim(K::Str);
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
      // Lets through at most one level of indirection, with two exceptions: arrays of several
      // dimensions without a star, such as int m[][3], and arrays of char pointers, such as char
      // *names[].
      if (ptrs + (p.arrayDims > 0 ? 1 : 0) > 1 && !(p.arrayDims > 1 && ptrs == 0)) {
        if (!(ptrs == 1 && p.arrayDims == 1 && (t->k == K::Char)))
          failAt("Parameter pointer bertingkat belum didukung di subset pembelajaran", d.line);
      }
      if (p.arrayDims > 0) {
        // Sizes written in a parameter's brackets are not kept, so every dimension has unknown
        // length and arrays of any size can be passed.
        for (int dd = 0; dd < p.arrayDims; ++dd) t = arrayOf(t, -1);
        if (ptrs == 1) t = arrayOf(t, -1);
      } else if (ptrs == 1) {
        // A pointer parameter becomes an array if the body indexes it or if it points to
        // characters. Otherwise it is an alias of one variable, as in a swap function that uses *a
        // and *b.
        bool asArray = indexed.count(p.name) || t->k == K::Char || t->k == K::UChar;
        if (asArray) t = arrayOf(t, -1);
        else ref = true;  // used as *p or p->x: an alias of the argument
      }
      if (t->k == K::Void) failAt("Parameter tidak boleh bertipe void", d.line);
      f->paramTypes.push_back(t);
      f->paramRef.push_back(ref);
      // The slot is assigned when the body is compiled; a parameter left at -1 has no variable.
      f->paramSlots.push_back(-1);
      f->paramDefaults.push_back(p.defaultValue.get());
      if (!p.defaultValue) {
        // required equals k only if all earlier parameters lack a default. In f(int a, int b = 2,
        // int c) it is still 1 when c arrives at k = 2, which is the error reported here.
        if (f->required != k) failAt("Parameter tanpa nilai bawaan tidak boleh sesudah parameter bernilai bawaan", d.line);
        f->required = k + 1;
      }
    }
    // If the constructor does not call the base constructor itself, the base's constructor without
    // parameters is noted so that it can be run.
    if (f->isCtor && owner->base && !d.callsBaseCtor) {
      for (FuncInfo* c : owner->base->ctors)
        if (c->paramTypes.empty()) f->baseCtor = c;
    }
    FuncInfo* raw = f.get();
    funcStore.push_back(std::move(f));
    return raw;
  }

  void compileBody(FuncInfo* f) {
    const FuncDecl& d = *f->decl;
    // Sets the context that name lookup and slot allocation depend on; it is cleared again at the
    // end so that nothing compiled later sees this function's class or names.
    curFunc = f;
    curClass = f->owner;
    scopes.clear();
    scopes.emplace_back();
    for (size_t k = 0; k < d.params.size(); ++k) {
      const Param& p = d.params[k];
      // A parameter without a name, or named "_p" followed by its own position, gets no variable
      // and its slot stays -1.
      if (p.name.empty() || (p.name.rfind("_p", 0) == 0 && p.name == "_p" + std::to_string(k))) continue;
      int slot = f->nslots++;
      f->paramSlots[k] = slot;
      VarInfo v;
      v.kind = f->paramRef[k] ? VarInfo::LocalRefK : VarInfo::Local;
      v.slot = slot;
      v.t = f->paramTypes[k];
      // A pointer alias has to be told from a C++ reference: only the pointer form may be written
      // *p, and only there is assigning to the bare name an error.
      v.ptrRef = f->paramRef[k] && p.type.pointers > 0;
      v.isPointer = p.type.pointers > 0;
      scopes.back()[p.name] = v;
    }
    f->body = nullptr;
    XSP body = stmt(*d.body);
    // The function keeps a raw pointer while stmtStore, filled on the next line, owns the body.
    f->body = body.get();
    stmtStore.push_back(std::move(body));
    scopes.clear();
    curFunc = nullptr;
    curClass = nullptr;
  }

  void registerRecord(const StructDef& def) {
    if (!def.hasBody) return;
    auto info = std::make_unique<RecInfo>();
    info->name = def.name;
    info->isClass = def.isClass || !def.methods.empty();
    RecInfo* raw = info.get();
    recStore.push_back(std::move(info));
    // Entered before fields and methods are read, so that methods can take and return the class
    // itself. A field of its own type is then found too and has to be refused explicitly below.
    records[def.name] = raw;
    if (!def.base.empty()) {
      auto b = records.find(def.base);
      if (b == records.end()) failAt("Class dasar \"" + def.base + "\" tidak dikenal", def.line);
      RecInfo* base = b->second;
      raw->base = base;
      raw->isClass = true;
      // The base's fields come first and keep their positions, so a base method compiled with
      // fixed field numbers also works on an object of the derived class.
      raw->fieldNames = base->fieldNames;
      raw->fieldTypes = base->fieldTypes;
      raw->methods = base->methods;  // inherited; a method of the same name below replaces them
    }
    for (const FieldDecl& f : def.fields) {
      const CType* t = baseType(f.type.words, f.line);
      if (!t) failAt("Field auto tidak valid", f.line);
      if (f.type.pointers > 0) {
        // A char pointer field becomes a string, so it can hold text of any length.
        if ((t->k == K::Char || t->k == K::UChar) && f.type.pointers == 1 && f.dims.empty()) t = prim(K::Str);
        else failAt("Field pointer belum didukung di subset pembelajaran", f.line);
      }
      if (t->k == K::Rec && t->rec == raw) failAt("Struct tidak boleh memuat dirinya sendiri", f.line);
      std::vector<int64_t> lens;
      for (auto& de : f.dims) {
        if (!de) failAt("Ukuran array field harus ditulis", f.line);
        XEP v = expr(*de);
        // The size must compile to a single constant: 10 is accepted, but 2 * 5 is not, because it
        // yields an operator node. Globals are not declared yet at this stage and so cannot be
        // used.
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
      // A method without a body is skipped; compile adds it when it meets the definition outside
      // the class.
      if (!m->body) continue;
      FuncInfo* f = declareFunc(*m, raw);
      if (f->isCtor) {
        raw->ctors.push_back(f);
        continue;
      }
      // The first own method of a name clears the inherited ones, and later ones in the same class
      // are then added as overloads. The set own tells these two cases apart.
      if (!own.count(m->name)) raw->methods[m->name].clear();  // overrides the base's
      own.insert(m->name);
      raw->methods[m->name].push_back(f);
    }
    // A class with no constructors of its own takes over those of its base.
    if (raw->base && raw->ctors.empty()) raw->ctors = raw->base->ctors;
  }
};

Compiler::Compiler(bool cpp) : d(std::make_unique<Impl>()) { d->cpp = cpp; }
Compiler::~Compiler() = default;

bool Compiler::compile(const Program& prog) {
  // 1. records, 2. function signatures, 3. globals in order, 4. bodies
  for (const TopItem& item : prog.items)
    if (item.kind == TopItem::Struct) d->registerRecord(*item.record);
  for (const TopItem& item : prog.items) {
    // Prototypes add nothing, because all definitions are registered before any body is compiled.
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
          // Only the table entry is replaced; the earlier function stays in funcStore and its body
          // is still compiled, so errors in it are still reported.
          existing = f;
          replaced = true;
        }
      }
    if (!replaced) list.push_back(f);
  }
  auto m = d->functions.find("main");
  // A missing main is the one failure reported by the return value; other problems are thrown.
  if (m == d->functions.end()) return false;
  main = m->second.back();
  // A placeholder for the current function while globals are compiled, since they belong to none.
  // It lives on the stack, so curFunc must be reset before compile returns.
  FuncInfo globalScope;
  d->curFunc = &globalScope;
  // Source order matters, because an initialiser can use only globals already declared. Functions
  // may be called in it, as their signatures are known by now.
  for (const TopItem& item : prog.items) {
    if (item.kind != TopItem::Global) continue;
    d->scopes.clear();
    XSP s = d->declStmt(*item.global, true);
    globalInits.push_back(std::move(s));
  }
  d->curFunc = nullptr;
  // Bodies come last, when all records, functions and globals are in the tables, so the order of
  // definitions in the source does not matter to them.
  for (auto& f : d->funcStore) d->compileBody(f.get());
  // Copied only after the bodies, because static locals found in them have taken further global
  // slots.
  nglobals = d->nglobals;
  for (auto& s : d->globalInitStore) staticInits.push_back(std::move(s));
  return true;
}

}  // namespace cinterp
