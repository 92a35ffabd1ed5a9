// Expressions: names resolve to their slots, operators pick the node of their
// operands' common type (the usual arithmetic conversions of C).

#include "services/runners/c/c_compiler_p.h"

namespace cinterp {

// Walks from the innermost scope outwards, so an inner name hides an outer one. Fields and globals
// are not looked at, and null means no local was found. The pointer leads into the scope's own
// map, so use it before that scope is popped.
VarInfo* CompilerState::findVar(const std::string& name) {
  for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
    auto f = it->find(name);
    if (f != it->end()) return &f->second;
  }
  return nullptr;
}

// The meaning of slot depends on storage: an index into the function's frame, the globals or the
// current object's fields. Picking the wrong node class would read an unrelated variable with the
// same number.
ExprNodeP CompilerState::varNode(const VarInfo& v) {
  ExprNodeP n;
  switch (v.storage) {
    case VarInfo::Storage::Local: n = std::make_unique<LocalVar>(v.slot); break;
    case VarInfo::Storage::LocalRef: n = std::make_unique<LocalRef>(v.slot, v.t ? v.t->k : Kind::Void); break;
    case VarInfo::Storage::Global: n = std::make_unique<GlobalVar>(v.slot); break;
    case VarInfo::Storage::Field: n = std::make_unique<SelfField>(v.slot); break;
  }
  n->t = v.t;
  return n;
}

// The kind is given apart from the value because later typing depends on it: 65 may be a Char or
// an Int.
ExprNodeP CompilerState::intConst(int64_t v, Kind k, int line) {
  ExprNodeP n = std::make_unique<IntConst>(v);
  n->t = prim(k);
  n->line = line;
  return n;
}

// Searches stream names (C++ only), locals, fields of the current class, globals and then the
// predefined constants. The first match wins, so changing the order changes which declaration a
// name refers to.
ExprNodeP CompilerState::ident(const Expr& e) {
  const std::string& n = e.name;
  if (cpp) {
    if (n == "cout" || n == "cerr" || n == "clog") {
      ExprNodeP s = std::make_unique<StreamNode>();
      s->t = prim(Kind::OStream);
      return s;
    }
    if (n == "cin") {
      ExprNodeP s = std::make_unique<StreamNode>();
      s->t = prim(Kind::IStream);
      return s;
    }
    // This covers endl used as an ordinary value. In cout << endl the name is taken by coutItem as
    // a manipulator before it gets here.
    if (n == "endl") {
      ExprNodeP s = std::make_unique<StrConst>("\n");
      s->t = prim(Kind::Str);
      return s;
    }
  }
  if (VarInfo* v = findVar(n)) return varNode(*v);
  // Fields come after locals, so a parameter named like a field hides it, and before globals, so
  // the field hides a global.
  if (curClass) {
    int idx = curClass->fieldIndex(n);
    if (idx >= 0) {
      ExprNodeP f = std::make_unique<SelfField>(idx);
      f->t = curClass->fieldTypes[static_cast<size_t>(idx)];
      return f;
    }
  }
  auto g = globals.find(n);
  if (g != globals.end()) return varNode(g->second);
  // Reached only when no variable matched, so a program that declares its own LOW or A0 gets its
  // own value.
  static const std::pair<const char*, int64_t> consts[] = {
      {"NULL", 0}, {"HIGH", 1}, {"LOW", 0}, {"OUTPUT", 1}, {"INPUT", 0}, {"LED_BUILTIN", 13},
      {"A0", 0}, {"A1", 1}, {"A2", 2}, {"A3", 3}, {"A4", 4}, {"A5", 5}, {"EOF", -1},
      {"INT_MAX", INT32_MAX}, {"INT_MIN", INT32_MIN}, {"RAND_MAX", 2147483647}, {"CHAR_MAX", 127},
      {"CHAR_MIN", -128}, {"SHRT_MAX", 32767}, {"SHRT_MIN", -32768}};
  for (auto& c : consts)
    if (n == c.first) return intConst(c.second, Kind::Int, e.line);
  // long is 64 bits wide here, which makes LONG_MAX and LLONG_MAX the same constant.
  if (n == "LLONG_MAX" || n == "LONG_MAX") return intConst(INT64_MAX, Kind::Long, e.line);
  if (n == "LLONG_MIN" || n == "LONG_MIN") return intConst(INT64_MIN, Kind::Long, e.line);
  // 4294967295 does not fit a 32-bit Int, so the constant carries the unsigned kind.
  if (n == "UINT_MAX") return intConst(UINT32_MAX, Kind::UInt, e.line);
  if (n == "M_PI") {
    ExprNodeP c = std::make_unique<RealConst>(3.14159265358979323846);
    c->t = prim(Kind::Double);
    return c;
  }
  if (n == "M_E") {
    ExprNodeP c = std::make_unique<RealConst>(2.7182818284590452354);
    c->t = prim(Kind::Double);
    return c;
  }
  // A function's name not called: a pointer to it.
  if (functions.count(n)) failAt("Pointer ke fungsi belum didukung di subset pembelajaran", e.line);
  failAt("Variabel atau fungsi \"" + n + "\" tidak dikenal", e.line);
}

// Use this rather than exprInner, so that nodes carry a source line. A line already set is kept,
// because an inner step such as coutItem may have recorded a more exact one.
ExprNodeP CompilerState::expr(const Expr& e) {
  ExprNodeP n = exprInner(e);
  if (!n->line) n->line = e.line;
  return n;
}

// A node has to leave here with t set, since parents read t->k at once to choose their own node
// and conversions.
ExprNodeP CompilerState::exprInner(const Expr& e) {
  switch (e.kind) {
    case ExprKind::Num: {
      if (e.isReal) {
        // An f suffix rounds the value to float precision at compile time: 0.1f is held as about
        // 0.10000000149, whereas 0.1 keeps its double value.
        ExprNodeP c = std::make_unique<RealConst>(e.name.find_first_of("fF") != std::string::npos
                                                ? static_cast<double>(static_cast<float>(e.dval))
                                                : e.dval);
        c->t = prim(e.name.find_first_of("fF") != std::string::npos ? Kind::Float : Kind::Double);
        return c;
      }
      if (e.name == "b") return intConst(e.ival, cpp ? Kind::Bool : Kind::Int, e.line);
      bool l = e.name.find_first_of("lL") != std::string::npos;
      bool u = e.name.find_first_of("uU") != std::string::npos;
      // An unsuffixed literal above 2147483647 becomes Long, so 3000000000 is Long while
      // 3000000000u stays UInt.
      if (!l && !u && e.ival > INT32_MAX) l = true;
      Kind k = l ? (u ? Kind::ULong : Kind::Long) : (u ? Kind::UInt : Kind::Int);
      return intConst(e.ival, k, e.line);
    }
    case ExprKind::Char: return intConst(e.ival, Kind::Char, e.line);
    case ExprKind::Str: {
      ExprNodeP s = std::make_unique<StrConst>(e.name);
      s->t = prim(Kind::Str);
      return s;
    }
    case ExprKind::Ident: return ident(e);
    case ExprKind::This: {
      if (!curClass) failAt("\"this\" hanya bisa dipakai di dalam method", e.line);
      ExprNodeP n = std::make_unique<ThisNode>();
      // Typed as the record itself and not as a pointer, so member access on it passes the same
      // Rec test as an ordinary object.
      n->t = recOf(curClass);
      return n;
    }
    case ExprKind::Call: return call(e);
    case ExprKind::MethodCall: return methodCall(e);
    case ExprKind::Member: {
      ExprNodeP obj = expr(*e.kids[0]);
      if (obj->t->k != Kind::Rec) fail("Nilai bukan struct, tidak punya field.");
      int idx = obj->t->rec->fieldIndex(e.name);
      if (idx < 0) fail("Field \"" + e.name + "\" tidak ada di struct.");
      const CType* ft = obj->t->rec->fieldTypes[static_cast<size_t>(idx)];
      // Flat records are addressed by field offset, the others by field position. For an element
      // of a plain array variable, as in pts[i].y, the element and field steps are merged into one
      // FlatVarField that holds the slot, the index and the offset.
      if (obj->t->rec->flat) {
        ExprNodeP m;
        auto* fi = dynamic_cast<FlatIndex*>(obj.get());
        LocalVar* lvar = fi ? dynamic_cast<LocalVar*>(fi->base.get()) : nullptr;
        GlobalVar* gvar = fi ? dynamic_cast<GlobalVar*>(fi->base.get()) : nullptr;
        // Copied out now because obj is moved into the new node on one of the paths below; ft was
        // read early for the same reason.
        const uint32_t offset = obj->t->rec->fieldOffsets[static_cast<size_t>(idx)];
        if (lvar || gvar)
          m = std::make_unique<FlatVarField>(lvar ? lvar->slot : gvar->slot, gvar != nullptr, offset, ft->k, std::move(fi->index));
        else
          m = std::make_unique<FlatField>(std::move(obj), offset, ft->k);
        m->t = ft;
        return m;
      }
      ExprNodeP m = std::make_unique<MemberNode>(std::move(obj), idx);
      m->t = ft;
      return m;
    }
    case ExprKind::Index: {
      ExprNodeP base = expr(*e.kids[0]);
      if (isAddr(base.get())) failAt("Pointer belum didukung di subset pembelajaran", e.line);
      ExprNodeP rawIdx = expr(*e.kids[1]);
      if (!isIntKind(rawIdx->t->k)) failAt("Indeks array harus bilangan bulat", e.line);
      // Index nodes take a Long, so a char or int index is widened once here; a real index was
      // refused just above.
      ExprNodeP idx = conv(std::move(rawIdx), prim(Kind::Long), e.line);
      if (base->t->k == Kind::Arr) return indexNode(std::move(base), std::move(idx));
      if (base->t->k == Kind::Str) {
        // assign and unary look for this very node type to turn s[i] = c and s[i]++ into a
        // StrCharStore.
        ExprNodeP n = std::make_unique<StrIndex>(std::move(base), std::move(idx));
        n->t = prim(Kind::Char);
        return n;
      }
      fail("Nilai bukan array, tidak bisa diindeks.");
    }
    case ExprKind::Assign: return assign(e);
    case ExprKind::Unary: return unary(e);
    case ExprKind::Bin: return binary(e);
    // Only one branch runs, yet the node has a single type, so both branches are converted to it
    // at compile time. In c ? 2 : 2.5 the type is Double and the first branch yields 2.0.
    case ExprKind::Ternary: {
      ExprNodeP c = cond(expr(*e.kids[0]), e.line);
      ExprNodeP a = expr(*e.kids[1]);
      ExprNodeP b = expr(*e.kids[2]);
      const CType* t;
      if (isArithKind(a->t->k) && isArithKind(b->t->k)) {
        // Equal kinds skip common, so c ? 'a' : 'b' stays Char and is not promoted to Int.
        t = a->t->k == b->t->k ? a->t : prim(common(a->t->k, b->t->k));
      } else if ((a->t->k == Kind::Str || b->t->k == Kind::Str)) {
        t = prim(Kind::Str);
      } else if (a->t->k == Kind::Arr && b->t->k == Kind::Arr) {
        t = a->t;
      } else {
        t = a->t;
      }
      // t was taken from the branches before these moves; it points to a type, not into the nodes,
      // so it stays usable.
      a = conv(std::move(a), t, e.line);
      b = conv(std::move(b), t, e.line);
      ExprNodeP n = std::make_unique<Ternary>(std::move(c), std::move(a), std::move(b));
      n->t = t;
      return n;
    }
    case ExprKind::Cast: {
      if (e.castType.pointers > 0) failAt("Pointer belum didukung di subset pembelajaran", e.line);
      const CType* t = baseType(e.castType.words, e.line);
      if (!t) failAt("Tipe tidak valid untuk cast", e.line);
      ExprNodeP v = expr(*e.kids[0]);
      if (t->k == Kind::Void) {
        // A cast to void still runs the operand for its side effects. The Comma drops its value in
        // favour of a dummy 0, and the Void type set next marks the result as having no value.
        ExprNodeP n = std::make_unique<Comma>(std::move(v), intConst(0, Kind::Int, e.line));
        n->t = prim(Kind::Void);
        return n;
      }
      return conv(std::move(v), t, e.line);
    }
    case ExprKind::Comma: {
      ExprNodeP a = expr(*e.kids[0]);
      ExprNodeP b = expr(*e.kids[1]);
      // The result has the right operand's type, read before b is moved into the node.
      const CType* t = b->t;
      ExprNodeP n = std::make_unique<Comma>(std::move(a), std::move(b));
      n->t = t;
      return n;
    }
    // Folds to a constant. An operand is compiled only to learn its type and the node is then
    // dropped, so sizeof(i++) leaves i alone.
    case ExprKind::SizeOf: {
      int64_t size;
      if (e.kids.empty()) {
        if (e.castType.pointers > 0) size = 8;
        else size = sizeOf(baseType(e.castType.words, e.line));
      } else {
        // the operand is not evaluated; a string literal is an array of its
        // bytes and the closing NUL
        if (e.kids[0]->kind == ExprKind::Str) {
          // The text "abc" gives 4, its three characters and the NUL.
          size = static_cast<int64_t>(e.kids[0]->name.size()) + 1;
        } else {
          ExprNodeP v = expr(*e.kids[0]);
          size = sizeOf(v->t);
        }
      }
      // Unsigned like size_t, so the unsigned kind carries over into arithmetic and comparisons
      // with the result.
      return intConst(size, Kind::ULong, e.line);
    }
    case ExprKind::ArrayInit: failAt("Daftar nilai { } hanya bisa dipakai sebagai nilai awal deklarasi", e.line);
  }
  failAt("Ekspresi tidak didukung", e.line);
}

// Expects a base of array type and an index already converted to Long. When the base is a plain
// variable its node is dropped and only the slot is kept. With int m[2][3], m[1] becomes a
// VarIndex of type int[3], and m[1][2] wraps that in an IndexNode of type int.
ExprNodeP CompilerState::indexNode(ExprNodeP base, ExprNodeP idx) {
  // Read first, because base is moved from in some branches before the type is set at the end.
  const CType* et = base->t->elem;
  ExprNodeP n;
  if (isFlatRec(et)) {
    n = std::make_unique<FlatIndex>(std::move(base), std::move(idx));
  } else if (auto* lvar = dynamic_cast<LocalVar*>(base.get())) {
    // The boolean tells which table the slot belongs to: false for the function's frame, true for
    // the globals.
    n = std::make_unique<VarIndex>(lvar->slot, false, std::move(idx));
  } else if (auto* gvar = dynamic_cast<GlobalVar*>(base.get())) {
    n = std::make_unique<VarIndex>(gvar->slot, true, std::move(idx));
  } else {
    n = std::make_unique<IndexNode>(std::move(base), std::move(idx));
  }
  n->t = et;
  return n;
}

// The order of the cases matters: logical operators, streams, text, then arithmetic. Each earlier
// case returns or fails, so the code after it can assume it does not apply.
ExprNodeP CompilerState::binary(const Expr& e) {
  const std::string& op = e.name;
  if (op == "&&" || op == "||") {
    // The operands become separate conditions and are not brought to a common type, so an int and
    // a double may be mixed freely.
    ExprNodeP a = cond(expr(*e.kids[0]), e.line);
    ExprNodeP b = cond(expr(*e.kids[1]), e.line);
    ExprNodeP n = op == "&&" ? ExprNodeP(std::make_unique<AndNode>(std::move(a), std::move(b)))
                       : ExprNodeP(std::make_unique<OrNode>(std::move(a), std::move(b)));
    n->t = prim(cpp ? Kind::Bool : Kind::Int);
    return n;
  }
  ExprNodeP a = expr(*e.kids[0]);
  // The right side is handed over uncompiled, because names such as fixed or endl are not
  // variables. The result is again an OStream, so cout << a << b, which groups as (cout << a) <<
  // b, comes through here twice.
  if (op == "<<" && a->t->k == Kind::OStream) return coutItem(std::move(a), *e.kids[1]);
  if (op == ">>" && a->t->k == Kind::IStream) {
    // Skipping whitespace is a CinNode without a target. The name is tested before it is compiled,
    // as ident would reject it; a local variable called ws takes precedence.
    if (e.kids[1]->kind == ExprKind::Ident && e.kids[1]->name == "ws" && !findVar("ws")) {
      auto n = std::make_unique<CinNode>();
      n->left = std::move(a);
      n->t = prim(Kind::IStream);
      return n;
    }
    ExprNodeP target = expr(*e.kids[1]);
    if (!target->isLvalue()) failAt("cin >> membutuhkan variabel", e.line);
    Kind tk = target->t->k;
    // Of the arrays only text arrays can be read into; an int array or a struct has to be read
    // element by element.
    if (!(isArithKind(tk) || tk == Kind::Str || (tk == Kind::Arr && isStrLike(target->t))))
      failAt("Nilai bertipe " + typeName(target->t) + " tidak bisa dibaca dengan cin", e.line);
    auto n = std::make_unique<CinNode>();
    n->left = std::move(a);
    n->target = std::move(target);
    n->t = prim(Kind::IStream);
    return n;
  }
  // Compiled only here, because the stream cases above deal with the right operand in their own
  // way.
  ExprNodeP b = expr(*e.kids[1]);
  Op o = opOf(op);
  bool cmp = o == Op::Eq || o == Op::Ne || o == Op::Lt || o == Op::Gt || o == Op::Le || o == Op::Ge;
  Kind ka = a->t->k, kb = b->t->k;
  if (isAddr(a.get()) || isAddr(b.get())) failAt("Pointer belum didukung di subset pembelajaran", e.line);
  // At least one side has to be of kind Str. Then C++ and C alike may compare it with other text,
  // while joining is for C++ only.
  if (ka == Kind::Str || kb == Kind::Str) {
    if (cmp && isStrLike(a->t) && isStrLike(b->t)) {
      ExprNodeP n = std::make_unique<CmpText>(o, std::move(a), std::move(b));
      n->t = prim(cpp ? Kind::Bool : Kind::Int);
      return n;
    }
    if (o == Op::Add && cpp) {
      // A string may be joined with text or a single char, so s + '!' works and s + 1 ends in the
      // error below.
      bool okA = isStrLike(a->t) || ka == Kind::Char;
      bool okB = isStrLike(b->t) || kb == Kind::Char;
      if (okA && okB && !(ka != Kind::Str && kb != Kind::Str && false)) {
        ExprNodeP n = std::make_unique<Concat>(std::move(a), std::move(b));
        n->t = prim(Kind::Str);
        return n;
      }
    }
    failAt("Operator \"" + op + "\" tidak bisa dipakai pada " + typeName(a->t) + " dan " + typeName(b->t), e.line);
  }
  if (!isArithKind(ka) || !isArithKind(kb))
    failAt("Operator \"" + op + "\" tidak bisa dipakai pada " + typeName(a->t) + " dan " + typeName(b->t), e.line);
  if (o == Op::Shl || o == Op::Shr || o == Op::And || o == Op::Or || o == Op::Xor || o == Op::Mod) {
    // Checked on the original kinds, before any conversion, so 5.0 % 2 is reported and not
    // silently turned into an integer operation.
    if (isRealKind(ka) || isRealKind(kb))
      failAt("Operator \"" + op + "\" hanya untuk bilangan bulat", e.line);
  }
  // Shifts skip the common type: each side is promoted on its own and the left one alone sets the
  // result. Thus 1 << 3L is an Int, though the right operand is a Long.
  if (o == Op::Shl || o == Op::Shr) {
    Kind k = promote(ka);
    a = conv(std::move(a), prim(k), e.line);
    b = conv(std::move(b), prim(promote(kb)), e.line);
    ExprNodeP n = std::make_unique<BinInt>(o, std::move(a), std::move(b), k);
    n->t = prim(k);
    return n;
  }
  // Both sides are brought to one kind before the node is chosen. 7 / 2 stays Int and gives 3,
  // while 7 / 2.0 becomes Double and gives 3.5.
  Kind c = common(ka, kb);
  a = conv(std::move(a), prim(c), e.line);
  b = conv(std::move(b), prim(c), e.line);
  if (cmp) {
    // The unsigned flag follows the common kind. In -1 < 1u both sides are UInt, -1 turns into
    // 4294967295 and the comparison is false, as in C.
    ExprNodeP n = isRealKind(c) ? ExprNodeP(std::make_unique<CmpReal>(o, std::move(a), std::move(b)))
                       : ExprNodeP(std::make_unique<CmpInt>(o, std::move(a), std::move(b), isUnsignedKind(c)));
    n->t = prim(cpp ? Kind::Bool : Kind::Int);
    return n;
  }
  if (isRealKind(c)) {
    ExprNodeP n = std::make_unique<BinReal>(o, std::move(a), std::move(b), c == Kind::Float);
    n->t = prim(c);
    return n;
  }
  ExprNodeP n = makeBinInt(o, std::move(a), std::move(b), c);
  n->t = prim(c);
  return n;
}

// Builds one link of a cout chain: left is the chain so far, and rightE is inspected as source
// before it is compiled, so that manipulators can be recognised by name.
ExprNodeP CompilerState::coutItem(ExprNodeP left, const Expr& rightE) {
  auto n = std::make_unique<CoutNode>();
  n->left = std::move(left);
  n->t = prim(Kind::OStream);
  n->line = rightE.line;
  // A local variable wins over a manipulator, so after int left = 3; the statement cout << left
  // writes 3.
  if (rightE.kind == ExprKind::Ident && !findVar(rightE.name)) {
    static const std::pair<const char*, StreamManip> manips[] = {
        {"endl", StreamManip::Endl}, {"fixed", StreamManip::Fixed}, {"left", StreamManip::Left},
        {"right", StreamManip::Right}, {"boolalpha", StreamManip::BoolAlpha},
        {"noboolalpha", StreamManip::NoBoolAlpha}, {"flush", StreamManip::Flush},
        {"defaultfloat", StreamManip::DefaultFloat}};
    for (auto& m : manips)
      if (rightE.name == m.first) {
        n->manip = m.second;
        return n;
      }
  }
  // Applies only with exactly one argument and when the program has no function of that name;
  // otherwise the call is compiled as an ordinary value.
  if (rightE.kind == ExprKind::Call && (rightE.name == "setprecision" || rightE.name == "setw" || rightE.name == "setfill") &&
      rightE.kids.size() == 1 && functions.find(rightE.name) == functions.end()) {
    n->manip = rightE.name == "setprecision" ? StreamManip::SetPrecision
               : rightE.name == "setw"       ? StreamManip::SetWidth
                                             : StreamManip::SetFill;
    // All three manipulators keep their argument as a Long in right, and manip says how to read
    // it: setfill('*') stores 42, just as setw(42) would.
    n->right = conv(expr(*rightE.kids[0]), prim(Kind::Long), rightE.line);
    return n;
  }
  ExprNodeP v = expr(rightE);
  if (isAddr(v.get())) failAt("Pointer belum didukung di subset pembelajaran", rightE.line);
  Kind k = v->t->k;
  // Numbers, characters and text can be written; a struct or an int array cannot.
  if (!(isArithKind(k) || isStrLike(v->t)))
    failAt("Nilai bertipe " + typeName(v->t) + " tidak bisa ditulis ke cout", rightE.line);
  n->right = std::move(v);
  return n;
}

ExprNodeP CompilerState::unary(const Expr& e) {
  const std::string& op = e.name;
  if (op == "++" || op == "--") {
    ExprNodeP target = expr(*e.kids[0]);
    int64_t d = op == "++" ? 1 : -1;
    // A character of a string is handled before the lvalue test and gets its own node. The null
    // value marks that there is no right-hand side, so delta holds the change instead.
    if (auto* si = dynamic_cast<StrIndex*>(target.get())) {
      auto n = std::make_unique<StrCharStore>(std::move(si->base), std::move(si->index), nullptr, Op::Add, false);
      n->delta = d;
      n->post = e.postfix;
      n->t = prim(Kind::Char);
      return n;
    }
    if (!target->isLvalue() || isAddr(target.get())) failAt("Target increment/decrement tidak valid", e.line);
    // Looks at the source expression, because the compiled target no longer shows whether the name
    // was declared as a pointer.
    checkNotPtr(*e.kids[0], e.line);
    Kind k = target->t->k;
    if (isIntKind(k)) {
      const CType* t = target->t;
      const int64_t delta = k == Kind::Bool ? 1 : d;
      // packs() says which storage form the target has and so which node class can update it. It
      // is asked before the chosen branch moves target away; k and t were copied earlier for the
      // same reason.
      ExprNodeP n = target->packs() ? ExprNodeP(std::make_unique<IncDecIntPacked>(std::move(target), delta, e.postfix, k))
                                    : ExprNodeP(std::make_unique<IncDecInt>(std::move(target), delta, e.postfix, k));
      n->t = t;
      return n;
    }
    if (isRealKind(k)) {
      const CType* t = target->t;
      ExprNodeP n = std::make_unique<IncDecReal>(std::move(target), static_cast<double>(d), e.postfix, k == Kind::Float);
      n->t = t;
      return n;
    }
    failAt("Target increment/decrement tidak valid", e.line);
  }
  if (op == "&") {
    ExprNodeP inner = expr(*e.kids[0]);
    if (!inner->isLvalue()) failAt("Operator & membutuhkan variabel", e.line);
    const CType* t = inner->t;
    ExprNodeP n = std::make_unique<AddrOfNode>(std::move(inner));
    // The type stays that of the variable, since there is no pointer type. Code that must not
    // accept an address therefore has to ask isAddr too; checking the kind is not enough.
    n->t = t;
    return n;
  }
  if (op == "*") {
    const Expr& inner = *e.kids[0];
    if (inner.kind == ExprKind::Ident) {
      VarInfo* v = findVar(inner.name);
      // After int *p = &x; the name p is bound to x itself, so *p is simply the node for p, and *p
      // = 5 writes x.
      if (v && v->ptrRef) return varNode(*v);
      ExprNodeP a = expr(inner);
      // For an array name, *a is a[0]. Anything more complex than a plain name, such as *(a + 1),
      // falls through to the error.
      if (a->t->k == Kind::Arr) return indexNode(std::move(a), intConst(0, Kind::Long, e.line));
    }
    failAt("Dereference pointer belum didukung di subset pembelajaran", e.line);
  }
  ExprNodeP a = expr(*e.kids[0]);
  if (isAddr(a.get())) failAt("Pointer belum didukung di subset pembelajaran", e.line);
  Kind k = a->t->k;
  if (op == "!") {
    ExprNodeP n = std::make_unique<NotNode>(cond(std::move(a), e.line));
    n->t = prim(cpp ? Kind::Bool : Kind::Int);
    return n;
  }
  if (!isArithKind(k)) failAt("Operator unary \"" + op + "\" tidak bisa dipakai pada " + typeName(a->t), e.line);
  if (op == "+") {
    // Unary plus has no node of its own, but it still promotes integers: +'A' is the Int 65.
    return isRealKind(k) ? std::move(a) : conv(std::move(a), prim(promote(k)), e.line);
  }
  if (op == "-") {
    if (isRealKind(k)) {
      const CType* t = a->t;
      ExprNodeP n = std::make_unique<NegReal>(std::move(a));
      n->t = t;
      return n;
    }
    // Promotion comes before the negation, so the operation runs in at least int: the negative of
    // 'A' is the Int -65, not a Char.
    Kind pk = promote(k);
    ExprNodeP n = std::make_unique<NegInt>(conv(std::move(a), prim(pk), e.line), pk);
    n->t = prim(pk);
    return n;
  }
  if (op == "~") {
    if (isRealKind(k)) failAt("Operator \"~\" hanya untuk bilangan bulat", e.line);
    // For an unsigned char holding 0 the result is the Int -1 and not 255, because the operand is
    // widened first.
    Kind pk = promote(k);
    ExprNodeP n = std::make_unique<BitNot>(conv(std::move(a), prim(pk), e.line), pk);
    n->t = prim(pk);
    return n;
  }
  failAt("Operator unary \"" + op + "\" tidak didukung", e.line);
}

// A pointer bound to a variable compiles to that variable, so without this check p++ would add 1
// to the value pointed at. Only a bare name is tested, which lets (*p)++ through as a change to
// the value.
void CompilerState::checkNotPtr(const Expr& target, int line) {
  if (target.kind == ExprKind::Ident) {
    VarInfo* v = findVar(target.name);
    if (v && (v->ptrRef || v->isPointer)) failAt("Aritmetika pointer belum didukung di subset pembelajaran", line);
  }
}

// Handles = and the compound forms. The type of the target decides the node, and the result of the
// assignment has that type too.
ExprNodeP CompilerState::assign(const Expr& e) {
  const std::string& op = e.name;
  const Expr& te = *e.kids[0];
  checkNotPtr(te, e.line);
  ExprNodeP target = expr(te);
  ExprNodeP value = expr(*e.kids[1]);
  if (isAddr(target.get())) failAt("Target assignment tidak valid", e.line);
  // The operator without its trailing equals sign: "<<=" gives "<<" and "+=" gives "+".
  std::string bop = op.substr(0, op.size() - 1);
  if (auto* si = dynamic_cast<StrIndex*>(target.get())) {
    // The string must be a variable, since a changed character in a temporary would be lost.
    if (!si->base->isLvalue()) failAt("Target assignment tidak valid", e.line);
    // Kept as Int so that arithmetic is done before the store: s[0] = 'a' + 1 passes 98.
    ExprNodeP v = conv(std::move(value), prim(Kind::Int), e.line);
    auto n = std::make_unique<StrCharStore>(std::move(si->base), std::move(si->index), std::move(v),
                                            opOf(bop), op == "=");
    n->t = prim(Kind::Char);
    return n;
  }
  if (!target->isLvalue()) failAt("Target assignment tidak valid", e.line);
  const CType* t = target->t;
  Kind k = t->k;
  if (op == "=") {
    if (isIntKind(k)) {
      // Converting to the target's type also fixes the value of the whole expression: with int b,
      // a = b = 3.7 gives a the value 3, even when a is a double.
      ExprNodeP v = conv(std::move(value), t, e.line);
      ExprNodeP n = target->packs() ? ExprNodeP(std::make_unique<AssignIntPacked>(std::move(target), std::move(v)))
                                    : ExprNodeP(std::make_unique<AssignInt>(std::move(target), std::move(v)));
      n->t = t;
      return n;
    }
    if (isRealKind(k)) {
      ExprNodeP n = std::make_unique<AssignReal>(std::move(target), conv(std::move(value), t, e.line));
      n->t = t;
      return n;
    }
    if (k == Kind::Str) {
      // Called only to raise the type error; its result is dropped and value is empty after the
      // move, so conv has to throw here. Text and char values skip it and are passed on as they
      // are.
      if (!(isStrLike(value->t) || value->t->k == Kind::Char)) conv(std::move(value), t, e.line);
      ExprNodeP n = std::make_unique<AssignText>(std::move(target), std::move(value));
      n->t = t;
      return n;
    }
    if (k == Kind::Rec) {
      ExprNodeP n = std::make_unique<AssignRec>(std::move(target), conv(std::move(value), t, e.line));
      n->t = t;
      return n;
    }
    if (k == Kind::Arr) failAt("Array tidak bisa di-assign langsung; salin elemennya satu per satu (atau gunakan strcpy)", e.line);
    failAt("Target assignment tidak valid", e.line);
  }
  Op o = opOf(bop);
  if (k == Kind::Str) {
    if (op != "+=") failAt("Operator \"" + op + "\" tidak bisa dipakai pada string", e.line);
    if (!(isStrLike(value->t) || value->t->k == Kind::Char)) conv(std::move(value), t, e.line);
    ExprNodeP n = std::make_unique<AppendText>(std::move(target), std::move(value));
    n->t = t;
    return n;
  }
  if (!isArithKind(k) || !isArithKind(value->t->k) || isAddr(value.get()))
    failAt("Operator \"" + op + "\" tidak bisa dipakai pada " + typeName(t) + " dan " + typeName(value->t), e.line);
  // These operators have no meaning for reals, so a real on either side is refused before the
  // common kind is worked out.
  bool intOnly = o == Op::Mod || o == Op::And || o == Op::Or || o == Op::Xor || o == Op::Shl || o == Op::Shr;
  if (intOnly && (isRealKind(k) || isRealKind(value->t->k)))
    failAt("Operator \"" + op + "\" hanya untuk bilangan bulat", e.line);
  // A shift works in the promoted kind of the target alone; the other operators use the common
  // kind of both sides, which may be wider than the target.
  Kind c = (o == Op::Shl || o == Op::Shr) ? promote(k) : common(k, value->t->k);
  // The calculation may be real although the target is an integer. With int i = 5, i *= 1.5
  // computes 7.5 and stores 7, which is why k is passed along with the value.
  if (isRealKind(c)) {
    ExprNodeP v = conv(std::move(value), prim(Kind::Double), e.line);
    ExprNodeP n = std::make_unique<CompoundReal>(o, std::move(target), std::move(v), k, c == Kind::Float);
    n->t = t;
    return n;
  }
  // Two kinds go into the nodes below: c for the calculation and k for the store. For a char
  // target, ch += 1 is added as Int and then stored as Char.
  ExprNodeP v = conv(std::move(value), prim((o == Op::Shl || o == Op::Shr) ? promote(value->t->k) : c), e.line);
  ExprNodeP n = target->packs() ? ExprNodeP(std::make_unique<CompoundIntPacked>(o, std::move(target), std::move(v), c, k))
                                : ExprNodeP(std::make_unique<CompoundInt>(o, std::move(target), std::move(v), c, k));
  n->t = t;
  return n;
}

}  // namespace cinterp
