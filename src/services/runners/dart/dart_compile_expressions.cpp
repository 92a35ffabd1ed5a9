// The Dart compiler: expressions and collection elements.

#include "services/runners/dart/dart_compile_p.h"

namespace dartrun::compiler {

// Splits the arguments by kind and keeps the written order within each: `f(1, b: 2, 3)` gives the
// positions 1 and 3 and the name b. A missing list gives an empty result.
ArgList Compiler::args(const ArgumentList* a) {
  ArgList out;
  if (!a) return out;
  for (const Expr* e : a->arguments) {
    if (const auto* ne = e->as<NamedExpression>()) out.named.emplace_back(sym(ne->name), expr(ne->expression));
    else out.pos.push_back(expr(e));
  }
  return out;
}

// A type name used as a value becomes a constant TypeObj. Built-in types have no ClassInfo, so cls
// is null for them and the given name is used; otherwise the class's own name counts.
XExpr* Compiler::typeValue(ClassInfo* cls, const QString& name) {
  return in_.expr<XConst>(makeValue(new TypeObj(cls ? cls->name : name, cls)));
}

// lookup() decides at compile time what the name means, and each kind gets its own node, so no
// name search is left for locals, globals and functions when the program runs. Members are the
// exception: they stay a property read by name.
XExpr* Compiler::identifier(const Identifier* id) {
  const Sym s = sym(id);
  const QString name = nameOf(id);
  const Res r = lookup(s, name);
  switch (r.kind) {
    case Res::Local:
      if (r.late) {
        struct XLateLocal : XExpr {
          int hops, slot;
          FuncCode* init;
          QString name;
          TypeKind type;
          Value eval(Ctx& c) override {
            // hops counts the frames to go outwards from the current one to the frame that holds
            // the variable.
            Frame* f = frameAt(c, hops);
            // A marker in the cell tells "not yet set" from a stored null. The first read runs the
            // initialiser and fills the cell, so later reads return the stored value without
            // running it again.
            if (!isLateUnset(f->cells[slot])) return f->cells[slot];
            if (!init) c.in.throwLate(QStringLiteral("Local"), name, false);
            Value keep = makeValue(f);  // the initialiser may end the scope's last reference
            Value v = c.in.call(init, f, f->self, Args());
            // `late double x = 1;` must hold 1.0, so an integer result is converted before it is
            // stored.
            if (type == TypeKind::Double && v.isInt()) v = Value::real(static_cast<double>(v.i));
            f->cells[slot] = v;
            return v;
          }
        };
        auto* n = E(id, in_.expr<XLateLocal>());
        n->hops = r.hops;
        n->slot = r.slot;
        n->init = r.late->init;
        n->name = r.late->name;
        n->type = r.type;
        return n;
      }
      // A variable in the current frame needs the slot alone; one captured from an enclosing
      // function also needs the number of frames to climb.
      if (r.hops == 0) return E(id, in_.expr<XLocal>(r.slot));
      return E(id, in_.expr<XLocalOuter>(r.hops, r.slot));
    case Res::Global:
    case Res::StaticField: return E(id, in_.expr<XGlobal>(r.slot));
    case Res::TopFn:
    // A function named without a call is a value. It has neither a captured frame nor a receiver,
    // so one constant object can serve each evaluation.
    case Res::StaticMethod: return E(id, in_.expr<XConst>(makeValue(new FuncObj(r.fn, nullptr, Value()))));
    // Reading a top-level getter is a call without arguments.
    case Res::TopGetter: {
      auto* c = E(id, in_.expr<XCallStatic>());
      c->fn = r.fn;
      return c;
    }
    case Res::Class: return typeValue(r.cls, name);
    case Res::Member:
    // A bare member name means `this.name`. It is looked up on the object at run time, which lets
    // a subclass's override answer.
    case Res::ExtensionThis: return E(id, in_.expr<XProp>(in_.expr<XThis>(), s));
    case Res::Builtin:
    case Res::MathBuiltin: {
      // a built-in function used as a value
      auto* k = E(id, in_.expr<XConst>(makeValue(new NativeObj(
                            [](Interp& in, const Value&, const Args& a, const void* data) {
                              // The lambda captures nothing; the built-in's address travels as the
                              // data pointer and is turned back into a function here.
                              return reinterpret_cast<BuiltinFnPtr>(const_cast<void*>(data))(in, a);
                            },
                            Value(), reinterpret_cast<const void*>(r.builtin), name))));
      return k;
    }
    case Res::MathConst: return E(id, in_.expr<XConst>(r.constant));
    case Res::TypeName: return typeValue(nullptr, name);
    default: break;
  }
  // The function ends here without a return value, so errorAt must not come back.
  errorAt(id, QStringLiteral("Undefined name '") + name + QStringLiteral("'."));
}

// Builds texts and parts so that texts has exactly one element more than parts: 'a${x}b' gives the
// texts "a" and "b" around the part x. Empty texts are kept to hold that rule, so '$x$y' has three
// of them.
XExpr* Compiler::stringLit(const StringLiteral* s) {
  auto* n = E(s, in_.expr<XInterp>());
  QString text;
  for (const Node* p : s->parts) {
    if (const auto* c = p->as<StringChunk>()) {
      // Chunks that follow each other are joined, which makes adjacent literals such as 'a' 'b'
      // one text.
      text += u_->chunkText(c);
    } else {
      n->texts.push_back(text);
      text.clear();
      n->parts.push_back(expr(static_cast<const Expr*>(p)));
    }
  }
  n->texts.push_back(text);
  // Without interpolation the string is known now and becomes a constant.
  if (n->parts.empty()) return E(s, in_.expr<XConst>(str(n->texts[0])));
  return n;
}

// Picks the node by the shape of the operands, as loops mostly work on locals and small numbers.
// `i + 1` with i in the current frame becomes XBinLocalInt and `i + j` becomes XBinLocals. `1 +
// i`, `i + 1.5`, captured variables and late locals do not fit these shapes and get the general
// XBin.
template <BOp OP>
XExpr* makeBin(Interp& in, XExpr* a, XExpr* b) {
  const auto* local = dynamic_cast<const XLocal*>(a);
  const auto* number = dynamic_cast<const XConst*>(b);
  if (local && number && number->v.tag == Tag::Int) return in.expr<XBinLocalInt<OP>>(local->slot, number->v);
  if (const auto* right = dynamic_cast<const XLocal*>(b); local && right) return in.expr<XBinLocals<OP>>(local->slot, right->slot);
  return in.expr<XBin<OP>>(a, b);
}

XExpr* Compiler::binary(const Binary* b) {
  // The operator is searched from the superclass upwards and fixed at compile time. A lookup on
  // the object itself would find the overriding operator again and recurse without end.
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

XExpr* Compiler::assignment(const Assignment* a) {
  int op = -1;
  if (a->op == dart::AssignOp::IfNull) op = -2;
  else if (a->op != dart::AssignOp::Assign) {
    BOp b;
    compoundBinaryOp(a->op, &b);
    op = static_cast<int>(b);
  }
  XExpr* value = expr(a->value);
  // assignTo chooses the node type from the target and hands the new node to this callback. The
  // callback is generic because a local, an index and a property each have a different node type.
  return assignTo(a->target, [&](auto* n) {
    n->op = op;
    n->value = value;
  });
}

// ++/-- reuse the assignment places: x++ is x = x + 1 returning the old value.
template <class P>
struct XIncDecFromAssign : XExpr {
  // Borrowed for its place alone: incDec sets neither op nor value on this node, so its own eval
  // must not be called.
  XAssign<P>* a;
  bool prefix;
  int delta;
  Value eval(Ctx& c) override {
    // One prepared state serves both the read and the write, so the parts of a target like
    // `a[f()]++` need not be worked out twice.
    auto s = a->place.prepare(c);
    Value old = a->place.get(c, s);
    Value v;
    // Integers wrap at 64 bits as in Dart: the largest value plus 1 becomes the smallest.
    if (old.tag == Tag::Int) v = Value::integer(wrapAdd(old.i, delta));
    else v = binarySlow(c, BOp::Add, old, Value::integer(delta));
    a->place.set(c, s, v);
    // The old value was saved before the write. With x at 5, `x++` gives 5 and `++x` gives 6, and
    // x is 6 after either.
    return prefix ? v : old;
  }
};

XExpr* Compiler::prefix(const Prefix* p) {
  switch (p->op) {
    case dart::PrefixOp::Neg: {
      // A minus before a number is folded into one constant. wrapSub is needed for the smallest
      // 64-bit value, whose negation does not fit and wraps round to itself.
      if (const auto* il = p->operand->as<IntegerLiteral>()) return E(p, in_.expr<XConst>(Value::integer(wrapSub(0, il->value))));
      // Negating the double itself, instead of subtracting from 0, keeps `-0.0` a negative zero.
      if (const auto* dl = p->operand->as<DoubleLiteral>()) return E(p, in_.expr<XConst>(Value::real(-dl->value)));
      return E(p, in_.expr<XNeg>(expr(p->operand)));
    }
    case dart::PrefixOp::Not: return E(p, in_.expr<XNot>(expr(p->operand)));
    case dart::PrefixOp::BitNot: return E(p, in_.expr<XBitNot>(expr(p->operand)));
    case dart::PrefixOp::Inc:
    case dart::PrefixOp::Dec: return incDec(p, p->operand, p->op == dart::PrefixOp::Inc ? 1 : -1, true);
  }
  return nullptr;
}

XExpr* Compiler::postfix(const Postfix* p) {
  // `x!` shares the postfix syntax but changes nothing; it checks the operand's value, so it does
  // not go through incDec.
  if (p->op == dart::PostfixOp::NullAssert) return E(p, in_.expr<XNullAssert>(expr(p->operand)));
  return incDec(p, p->operand, p->op == dart::PostfixOp::Inc ? 1 : -1, false);
}

// ++ and -- before or after their operand: an int local counts in place;
// anything else is an assignment of the old value plus `delta`.
XExpr* Compiler::incDec(const Expr* at, const Expr* operand, int delta, bool prefix) {
  if (const auto* id = operand->as<Identifier>()) {
    const Res r = lookup(sym(id), nameOf(id));
    // Locals of an outer frame and locals declared double do not take this short way; they go
    // through assignTo below.
    if (r.kind == Res::Local && r.hops == 0 && r.type != TypeKind::Double) {
      auto* n = E(at, in_.expr<XLocalIncInt>());
      n->slot = r.slot;
      n->delta = delta;
      n->prefix = prefix;
      return n;
    }
  }
  XExpr* out = nullptr;
  // The callback receives the assignment node, and the type of its `place` member selects the
  // matching XIncDecFromAssign. The result leaves through `out`, since assignTo's own return value
  // would be the plain assignment.
  assignTo(operand, [&](auto* a) {
    using A = std::remove_pointer_t<decltype(a)>;
    using P = decltype(A::place);
    auto* n = E(at, in_.expr<XIncDecFromAssign<P>>());
    n->a = a;
    n->prefix = prefix;
    n->delta = delta;
    out = n;
  });
  return out;
}

// Resolves `Cls.name` in the order enum values, static variable, getter, method. The last becomes
// a function value, for a static method named without a call.
XExpr* Compiler::staticAccess(ClassInfo* cls, Sym name, const Node* at) {
  if (cls->isEnum && name == S_values) {
    struct XEnumValues : XExpr {
      ClassInfo* cls;
      // The constants are fetched when the expression runs, because run() fills enumValues only
      // after the function bodies have been compiled.
      Value eval(Ctx& c) override {
        auto* l = new ListObj();
        l->v = cls->enumValues;
        // `E.values` must not be changed by the program, and the list is a copy of the class's
        // own.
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
    // A negative slot means that the name is no static variable.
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

// A target that names a class, an import prefix or a built-in type is no object to evaluate, so
// these cases are settled first. What remains is a property read on the target's value.
XExpr* Compiler::property(const PropertyAccess* p) {
  const Sym name = sym(p->name);
  if (p->target->kind == NodeKind::Super) {
    // The member is taken from the superclass now, so an override in the current class is passed
    // over.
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
      // The search is confined to the library behind the prefix, so `p.x` cannot pick up an x of
      // the current file.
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
      // Constants such as `math.pi` are put into the tree as values, with nothing left to look up
      // at run time.
      if (findMathConstant(name, &k)) return E(p, in_.expr<XConst>(k));
      errorAt(p, QStringLiteral("Undefined name '") + nameOf(p->name) + QStringLiteral("'."));
    }
    if (r.kind == Res::TypeName) {
      Value k;
      if (findStaticConstant(r.typeName, name, &k)) return E(p, in_.expr<XConst>(k));
      // a static method torn off: `list.map(int.parse)`
      if (BuiltinFnPtr b = findStaticBuiltin(r.typeName, name))
        return E(p, in_.expr<XConst>(makeValue(new NativeObj(
                        [](Interp& in, const Value&, const Args& a, const void* data) {
                          // As in identifier(), the built-in's address is carried as data.
                          return reinterpret_cast<BuiltinFnPtr>(const_cast<void*>(data))(in, a);
                        },
                        Value(), reinterpret_cast<const void*>(b), r.typeName + u'.' + nameOf(p->name)))));
    }
  }
  // Also reached by a built-in type's name when neither a constant nor a static function matches;
  // the type is then a value, and its property is read.
  auto* n = E(p, in_.expr<XProp>(expr(p->target), name));
  n->nullAware = p->nullAware;
  return n;
}

// Tries the most definite meaning first: a call without target, then super, then a target naming a
// class, prefix or type, then `prefix.Class.name()`. A call that fits none of these is dispatched
// by name on the target's value.
XExpr* Compiler::invocation(const MethodInvocation* m) {
  const Sym name = sym(m->methodName);
  const QString nameText = nameOf(m->methodName);
  // The arguments are compiled once, before the kind of call is known. The helpers below copy the
  // list, and the copies point to the same nodes.
  ArgList a = args(m->arguments);
  auto callStatic = [&](FuncCode* fn) {
    // The function's parameters may not be compiled yet, so the counts and names of the arguments
    // are noted here for checkCalls().
    CallCheck check{fn, lib_, m, a.pos.size(), {}};
    for (const auto& n : a.named) check.named.push_back(n.first);
    callChecks_.push_back(std::move(check));
    auto* c = E(m, in_.expr<XCallStatic>());
    c->fn = fn;
    c->args = a;
    // True when arguments and parameters pair up one to one, all positional. For `f(int a, int
    // b)`, `f(1, 2)` qualifies; for `f(int a, [int b])`, `f(1)` does not, since 1 differs from 2
    // and a default has to be filled in.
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
  // For anything that holds a function: the callee is an expression evaluated at run time, so its
  // parameters cannot be checked here.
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
      // The name is first read as a value, which for a getter means calling it, and the result is
      // then called.
      case Res::TopGetter: return callValue(identifier(m->methodName));
      case Res::TopFn:
      case Res::StaticMethod: return callStatic(r.fn);
      case Res::Class:
        // An abstract class that declares an unnamed constructor is let through, because that may
        // be a factory returning a concrete subclass.
        if (r.cls->isAbstract && r.cls->ctors.find(0) == r.cls->ctors.end())
          errorAt(m, QStringLiteral("Abstract classes can't be instantiated: '") + r.cls->name + QStringLiteral("'."));
        return newObj(r.cls, 0);
      case Res::Member:
      case Res::ExtensionThis: {
        // Only the name is stored, so the method is chosen on the actual object and a subclass's
        // override takes part.
        auto* c = E(m, in_.expr<XCallThisMethod>());
        c->name = name;
        c->args = a;
        return c;
      }
      case Res::Builtin:
      case Res::MathBuiltin: return builtin(r.builtin);
      case Res::TypeName:
        // Key 0 asks for the type's unnamed constructor.
        if (BuiltinFnPtr b = findStaticBuiltin(nameText, 0)) return builtin(b);
        break;
      default: break;
    }
    errorAt(m, QStringLiteral("Method not found: '") + nameText + QStringLiteral("'."));
  }
  if (m->target->kind == NodeKind::Super) {
    const Member* mm = cls_ && cls_->super ? cls_->super->member(name) : nullptr;
    // With no toString in the superclasses, the call means the one each Dart object has. It must
    // be answered here, as there is no compiled method to point to.
    if ((!mm || !mm->method) && name == S_toString) {
      // Object's own toString
      struct XObjectToString : XExpr {
        Value eval(Ctx& c) override {
          const Value& self = c.f->self;
          // The name comes from the object and not from the class being compiled: if Animal's
          // toString calls super.toString() on a Dog, the text is "Instance of 'Dog'".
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
      // Static methods come before named constructors; a static variable or getter is tried last,
      // with the function it holds called as a value.
      auto it = r.cls->statics.find(name);
      if (it != r.cls->statics.end() && it->second.method) return callStatic(it->second.method);
      if (r.cls->ctors.count(name)) return newObj(r.cls, name);
      if (it != r.cls->statics.end()) return callValue(staticAccess(r.cls, name, m));
      errorAt(m, QStringLiteral("Member not found: '") + r.cls->name + u'.' + nameText + QStringLiteral("'."));
    }
    if (r.kind == Res::Prefix) {
      const Res t = lookupIn(r.lib, name, true);
      if (t.kind == Res::TopFn) return callStatic(t.fn);
      // `p.Cls()` looks like a method call in the syntax but creates an object.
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
      // Math functions and classes share one table, so `math.sqrt(4)` and `math.Random()` both end
      // here.
      if (BuiltinFnPtr b = findMathBuiltin(name)) return builtin(b);
      errorAt(m, QStringLiteral("Method not found: '") + nameText + QStringLiteral("'."));
    }
    if (r.kind == Res::TypeName) {
      if (BuiltinFnPtr b = findStaticBuiltin(r.typeName, name)) return builtin(b);
      errorAt(m, QStringLiteral("Member not found: '") + r.typeName + u'.' + nameText + QStringLiteral("'."));
    }
  }
  // Nothing is reported when no part of this matches; the call then goes on as an ordinary method
  // call.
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
  // An ordinary call node has no room for type arguments, and whereType depends on its one
  // argument, so it gets a node of its own.
  if (name == S_whereType && m->typeArguments.size() == 1) {
    struct XWhereType : XExpr {
      XExpr* target;
      TypeRef t;
      Value eval(Ctx& c) override {
        std::vector<Value> r;
        // The filter runs at once and keeps the order: `[1, 'a', 2].whereType<int>()` gives 1 and
        // 2.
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
  // Uses m->target again and not the stripped `target`, which served for naming only.
  c->target = expr(m->target);
  c->name = name;
  c->args = a;
  c->nullAware = m->nullAware;
  return c;
}

// Handles creation that the syntax tree already marks as such. The type is sought as a class of
// the program first, then as a built-in type, then among the math built-ins.
XExpr* Compiler::creation(const InstanceCreation* ic) {
  const NamedType* t = ic->type;
  const QString tn = nameOf(t->name);
  Res r;
  if (t->prefix) {
    // An unknown prefix leaves r at its default, and unless a math built-in matches, the code ends
    // in the error below.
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
  // Math names count only in a library that imports dart:math, with or without a prefix; elsewhere
  // they stay undefined.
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

// The receiver lives in a temporary slot, from which each section reads it, so `make()..a()..b()`
// calls make() once. The slots form a stack because a section can contain another cascade. The
// target is compiled before the push, so a receiver inside it still refers to the enclosing
// cascade.
XExpr* Compiler::cascade(const Cascade* c) {
  auto* n = E(c, in_.expr<XCascade>());
  n->target = expr(c->target);
  n->nullAware = c->nullAware;
  n->slot = fn_->temp();
  cascadeSlots_.push_back(n->slot);
  for (const Expr* s : c->sections) n->sections.push_back(expr(s));
  // Brings the slot of the enclosing cascade back to the top.
  cascadeSlots_.pop_back();
  return n;
}

// Collection elements.
struct EExpr : XElem {
  XExpr* e;
  void emitList(Ctx& c, std::vector<Value>& out) override { out.push_back(e->eval(c)); }
  void emitMap(Ctx& c, MapObj*) override { (void)c; }
};
// A `key: value` element. It has a meaning in maps alone, so it adds nothing to a list.
struct EEntry : XElem {
  XExpr *k, *v;
  void emitList(Ctx&, std::vector<Value>&) override {}
  void emitMap(Ctx& c, MapObj* m) override {
    // Key and value are evaluated into locals first, which fixes Dart's order of key before value.
    // The entry is made afterwards, so evaluation cannot disturb an index already taken.
    Value key = k->eval(c);
    Value val = v->eval(c);
    m->t.entries[m->t.insert(key)].value = val;
  }
};
// Spreads copy the elements, so changing the new collection's length leaves the source alone. A
// `...?` on null adds nothing, while a plain `...` passes null on to the checks that follow.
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
    // The cast below needs a map, so throwTypeError must not return.
    if (!v.isObj(ObjKind::Map)) c.in.throwTypeError(QStringLiteral("type '") + c.in.typeName(v) + QStringLiteral("' is not a subtype of type 'Map<dynamic, dynamic>'"));
    // The table can hold entries that are no longer live; they are skipped, or removed keys would
    // come back in the copy.
    for (const auto& en : v.as<MapObj>()->t.entries)
      if (en.live) m->t.entries[m->t.insert(en.key)].value = en.value;
  }
};
// Exactly one branch is emitted, and the condition is evaluated anew each time, so inside a
// collection `for` it is decided per item. Without an else, a false condition adds nothing.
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
// Reuses the statement loops for `[for (...) x]`. A statement's exec has no parameter for the
// collection being built, so the target is handed to the body through SElem's static pointers.
struct EFor : XElem {
  XStmt* loop;  // an SFor / SForIn whose body is SElem
  void emitList(Ctx& c, std::vector<Value>& out) override;
  void emitMap(Ctx& c, MapObj* m) override;
};
// The body of a collection `for`: emits into the collection being built.
struct SElem : XStmt {
  XElem* el;
  // Thread-local, so interpreters running on different threads do not write into each other's
  // collection. During a loop one of the two pointers is set and the other is null.
  static thread_local std::vector<Value>* list;
  static thread_local MapObj* map;
  Flow exec(Ctx& c) override {
    // A non-null map decides the mode, which is why emitList must clear it.
    if (map) el->emitMap(c, map);
    else el->emitList(c, *list);
    return Flow::Normal;
  }
};
thread_local std::vector<Value>* SElem::list = nullptr;
thread_local MapObj* SElem::map = nullptr;
void EFor::emitList(Ctx& c, std::vector<Value>& out) {
  // Loops nest, as in `[for (var r in rows) [for (var c in r) c]]`. After the inner list is done,
  // the outer target has to be back in place for the next row.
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
  // Clearing the list keeps to the rule of one target at a time; a list being built further out
  // returns when the loop ends.
  SElem::list = nullptr;
  SElem::map = m;
  loop->exec(c);
  SElem::list = savedL;
  SElem::map = savedM;
}

// Turns one element of a literal into a node and calls itself for the elements nested in `if` and
// `for`. The same nodes serve lists, sets and maps; the literal's own node decides how they are
// emitted.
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
    // Each branch has its own scope, so names bound in one are unknown in the other.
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
    // The body node is made by hand and has to be entered in the pool that keeps the statements.
    in_.stmtPool.emplace_back(body);
    // This scope encloses the whole loop, so its variable is gone after the element.
    push();
    if (const auto* each = fe->parts->as<ForEachParts>()) {
      auto* loop = in_.stmt<SForIn>();
      // The iterable is compiled before the loop variable is declared, so in `for (var x in x)`
      // the second x is the outer one.
      loop->iterable = expr(each->iterable);
      // The loop puts each item into this slot, and `bind` moves it from there to its destination.
      // All three forms of binding can then read it in the same way.
      loop->tmp = fn_->temp();
      auto* tmpRead = in_.expr<XLocal>(loop->tmp);
      if (each->variable) {
        auto* sv = in_.stmt<SVar>();
        sv->slot = fn_->declare(sym(each->variable->name));
        sv->init = tmpRead;
        loop->bind = sv;
      } else if (each->pattern) {
        // For a pattern such as `var (a, b)`, the if-case statement is used for its matching
        // alone: it binds the variables and gets no branch here.
        auto* pc = in_.stmt<SIfCase>();
        pc->subject = tmpRead;
        pc->pat = pattern(each->pattern, true);
        loop->bind = pc;
      } else {
        // The form without a declaration, `for (x in xs)`, assigns to a variable that exists
        // already.
        loop->bind = in_.stmt<SExpr>(assignTo(each->target, [&](auto& a) { a->value = tmpRead; }));
      }
      body->el = element(fe->body);
      loop->body = body;
      e->loop = loop;
    } else {
      const auto* parts = fe->parts->as<ForLoopParts>();
      auto* loop = in_.stmt<SFor>();
      // Variables are declared before condition, updaters and body are compiled, because all of
      // these may name them.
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
  // A literal written `const`, or inside a constant (a const variable's value,
  // an element of a const literal), cannot be changed.
  struct ConstScope {
    // A reference to the compiler's counter. The destructor undoes the change on each way out,
    // including an error thrown while an element is compiled.
    int& depth;
    bool on;
    ConstScope(int& d, bool c) : depth(d), on(c) { depth += on; }
    ~ConstScope() { depth -= on; }
  };
  if (const auto* l = n->as<ListLiteral>()) {
    auto* x = E(n, in_.expr<XList>());
    // In `const [[1]]` the inner list carries no `const` itself but becomes constant through the
    // depth.
    x->isConst = l->isConst || constDepth_ > 0;
    ConstScope scope(constDepth_, x->isConst);
    // In `<double>[1, 2]` the integer literals stand for doubles, so the list has to know its
    // element type.
    if (l->typeArguments.size() == 1 && kindOf(l->typeArguments[0]) == TypeKind::Double) x->elemType = TypeKind::Double;
    for (const Node* el : l->elements) x->elems.push_back(element(el));
    return x;
  }
  const auto* s = n->as<SetOrMapLiteral>();
  const bool isConst = s->isConst || constDepth_ > 0;
  ConstScope scope(constDepth_, isConst);
  // Whether braces mean a set or a map was settled in the syntax tree; whatever is not marked as a
  // set is built as a map.
  if (s->collection == CollectionKind::Set) {
    auto* x = E(n, in_.expr<XSet>());
    x->isConst = isConst;
    for (const Node* el : s->elements) x->elems.push_back(element(el));
    return x;
  }
  auto* x = E(n, in_.expr<XMap>());
  x->isConst = isConst;
  for (const Node* el : s->elements) x->elems.push_back(element(el));
  return x;
}

// Cases are tried in the written order and the first match wins. The guard runs after the match,
// since it may use variables the pattern has just bound.
XExpr* Compiler::switchExpr(const SwitchExpression* s) {
  struct XSwitchExpr : XExpr {
    XExpr* subject;
    std::vector<std::tuple<XPat*, XExpr*, XExpr*>> cases;
    Value eval(Ctx& c) override {
      Value v = subject->eval(c);
      for (auto& [p, g, e] : cases)
        if (p->match(c, v) && (!g || truthy(c.in, g->eval(c)))) return e->eval(c);
      // Reached when no case fits. There is no value to return, so throwState must not come back.
      c.in.throwState(QStringLiteral("No switch case matched"));
    }
  };
  auto* n = E(s, in_.expr<XSwitchExpr>());
  n->subject = expr(s->subject);
  for (const SwitchExpressionCase* k : s->cases) {
    // Each case has its own scope, and the pattern is compiled first because it declares the names
    // that guard and result use.
    push();
    XPat* p = pattern(k->pattern, true);
    XExpr* g = k->guard ? expr(k->guard) : nullptr;
    XExpr* e = expr(k->expression);
    pop();
    n->cases.emplace_back(p, g, e);
  }
  return n;
}

// The central dispatch: the other methods call back into it for their operands, so the tree is
// compiled by recursion. A null pointer, for an expression that is absent, gives a constant null.
// Kinds without a case end in a compile error.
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
    // Parentheses leave no node, so `(i) + 1` still gets the fast form in makeBin.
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
    // Stands for the receiver inside a section and reads the slot of the innermost cascade being
    // compiled.
    case NodeKind::CascadeReceiver: return E(e, in_.expr<XLocal>(cascadeSlot()));
    // Type arguments are dropped here: `List<int>` as a value is the same as `List`.
    case NodeKind::TypeInstantiation: return expr(e->as<TypeInstantiation>()->target);
    case NodeKind::SwitchExpression: return switchExpr(e->as<SwitchExpression>());
    case NodeKind::NamedExpression: return expr(e->as<NamedExpression>()->expression);
    case NodeKind::RecordLiteral: {
      // fields are evaluated in the order written; named ones are then kept
      // sorted by name, the record's shape
      struct XRecord : XExpr {
        std::vector<XExpr*> positional;
        std::vector<std::pair<QString, XExpr*>> named;
        Value eval(Ctx& c) override {
          auto* r = new RecordObj();
          // Holds a reference to the record while its fields are evaluated, so it is released if
          // one of them throws.
          Value hold = makeValue(r);
          for (XExpr* x : positional) r->positional.push_back(x->eval(c));
          for (const auto& [n, x] : named) r->named.emplace_back(n, x->eval(c));
          // `(b: 1, a: 2)` is stored as a, b, the same order as for `(a: 2, b: 1)`, so fields can
          // be compared position by position.
          std::stable_sort(r->named.begin(), r->named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
          return hold;
        }
      };
      auto* n = E(e, in_.expr<XRecord>());
      for (const Expr* f : e->as<RecordLiteral>()->fields) {
        if (const auto* ne = f->as<NamedExpression>()) n->named.emplace_back(nameOf(ne->name), expr(ne->expression));
        else n->positional.push_back(expr(f));
      }
      return n;
    }
    // Refused while compiling, so the program does not start and fail halfway.
    case NodeKind::SymbolLiteral: errorAt(e, QStringLiteral("Symbol belum didukung."));
    case NodeKind::ErrorExpression: errorAt(e, QStringLiteral("Expected an expression."));
    default: break;
  }
  errorAt(e, QStringLiteral("Ekspresi ini belum didukung."));
}

}  // namespace dartrun::compiler
