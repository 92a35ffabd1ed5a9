// The Dart compiler: patterns (switch cases, declarations, if-case).

#include "services/runners/dart/dart_compile_p.h"

namespace dartrun::compiler {

namespace {

// Compiles Dart patterns into trees of XPat nodes and tests values against them at run time.
// Compiler::pattern walks the syntax once and resolves variables to cell numbers; later, match on
// the root hands the value or its parts down to the children and stops at the first that fails.
// Variables are written to the current frame as the match goes along, not at its end, so a failed
// match may leave some cells already changed. A mismatch returns false, while a cast or null
// assertion throws.
struct PConst : XPat {
  XExpr* e;
  bool match(Ctx& c, const Value& v) override { return c.in.equals(v, e->eval(c)); }
};
struct PRel : XPat {
  BOp op;
  XExpr* e;
  bool match(Ctx& c, const Value& v) override {
    // The matched value is the left operand: for `> 5` and the value 7 this computes 7 > 5.
    Value r = binarySlow(c, op, v, e->eval(c));
    return r.isBool() && r.b;
  }
};
struct PLogic : XPat {
  bool isOr;
  XPat *a, *b;
  // Stops early, so the right side of `&&` may rely on what the left has checked, and the right
  // side of `||` runs only when the left has failed.
  bool match(Ctx& c, const Value& v) override { return isOr ? (a->match(c, v) || b->match(c, v)) : (a->match(c, v) && b->match(c, v)); }
};
struct PVar : XPat {
  int slot = -1;  // -1: a wildcard
  bool typed = false;
  TypeRef t;
  bool match(Ctx& c, const Value& v) override {
    // The type is tested before the cell is written, so a mismatch leaves the variable as it was.
    // Without a type any value matches, null included.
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
    // With no rest element the lengths must be equal, so `[a, b]` does not match a list of three.
    if (rest < 0) {
      if (items.size() != n) return false;
      for (std::size_t i = 0; i < n; ++i)
        if (!elems[i]->match(c, items[i])) return false;
      return true;
    }
    // For `[a, b, ...r, z]` elems holds three patterns and rest is 2, so before is 2 and after is
    // 1. With five items, a and b take items 0 and 1, z takes item 5 - 1 + 0 = 4, and r gets items
    // 2 and 3.
    const std::size_t before = static_cast<std::size_t>(rest), after = n - before;
    // Exactly n items is enough; the rest is then empty.
    if (items.size() < n) return false;
    for (std::size_t i = 0; i < before; ++i)
      if (!elems[i]->match(c, items[i])) return false;
    for (std::size_t i = 0; i < after; ++i)
      if (!elems[before + i]->match(c, items[items.size() - after + i])) return false;
    if (restPat) {
      // The middle part is copied into a new list, so adding to or removing from the rest variable
      // leaves the matched list alone. The copy is made only when a pattern wants it.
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
      // Only the listed keys matter; others in the map are ignored. A missing key fails, but a key
      // stored with null is found and its null goes to the subpattern.
      if (at < 0 || !p->match(c, m->t.entries[static_cast<std::size_t>(at)].value)) return false;
    }
    return true;
  }
};
struct PObject : XPat {
  TypeRef t;
  std::vector<std::pair<Sym, XPat*>> fields;
  bool match(Ctx& c, const Value& v) override {
    // The type comes first, so properties are read only from a value that has passed it.
    // Nullability is passed as false, so null gets no pass from a `?` on the type.
    if (!c.in.isType(v, t.name, t.cls, false)) return false;
    for (auto& [name, p] : fields)
      if (!p->match(c, c.in.getProperty(v, name))) return false;
    return true;
  }
};
// A record of exactly this shape whose fields match.
struct PRecord : XPat {
  std::vector<XPat*> positional;
  std::vector<std::pair<QString, XPat*>> named;
  bool match(Ctx& c, const Value& v) override {
    if (!v.isObj(ObjKind::Record)) return false;
    auto* r = v.as<RecordObj>();
    // With equal counts checked here, the loops below need only look for the pattern's own fields;
    // a record with an extra field has already failed.
    if (r->positional.size() != positional.size() || r->named.size() != named.size()) return false;
    for (std::size_t i = 0; i < positional.size(); ++i)
      if (!positional[i]->match(c, r->positional[i])) return false;
    for (const auto& field : named) {  // no structured binding: the lambda uses the name
      const QString& n = field.first;
      // Named fields are found by name, so their order is free: `(y: var b, x: var a)` matches
      // `(x: 1, y: 2)`.
      auto it = std::find_if(r->named.begin(), r->named.end(), [&](const auto& f) { return f.first == n; });
      if (it == r->named.end() || !field.second->match(c, it->second)) return false;
    }
    return true;
  }
};
struct PCast : XPat {
  XPat* p;
  TypeRef t;
  bool match(Ctx& c, const Value& v) override {
    // Unlike a typed variable, a wrong type here is an error and not a failed match, so later
    // cases are not tried.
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
    // On null, `p?` fails the match and `p!` throws. The inner pattern sees only values that are
    // not null.
    if (v.isNull()) {
      if (assert_) c.in.throwNullCheck();
      return false;
    }
    return p->match(c, v);
  }
};

}  // namespace

// Builds the node for one pattern and calls itself for the parts, passing declare on unchanged. It
// either returns a node or throws through errorAt, so callers need no null check.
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
      // A wildcard is a variable without a cell: slot stays -1, so it can check a type but stores
      // nothing.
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
        // The name goes into the innermost open block, so the caller must have opened the one it
        // should live in. `int x` gives a cell of kind Int, `var x` and `int? x` one of kind Any.
        n->slot = fn_->declare(s, kindOf(vp->type));
      } else {
        const Res r = lookup(s, nameOf(vp->name));
        // PVar writes straight to the current frame and has no hops to follow, so globals, members
        // and locals of outer frames are refused here.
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
          // The rest element is not stored in elems; its index is the number of patterns before
          // it. `[a, ...r, z]` gives rest 1 and two elems. A bare `...` leaves restPat null, and
          // the middle items are skipped.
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
          // In `Point(:var x)` the field has no name of its own, so the variable supplies it:
          // property x is read into variable x.
          if (const auto* vp = f->pattern->as<VariablePattern>()) name = sym(vp->name);
        }
        n->fields.emplace_back(name, pattern(f->pattern, declare));
      }
      return n;
    }
    case NodeKind::RecordPattern: {
      auto* n = pat(new PRecord());
      for (const PatternField* f : p->as<RecordPattern>()->fields) {
        // Only a field with neither a written nor an implied name is positional; `(var a, :var b)`
        // gives one of each kind.
        if (!f->name && !f->implicitName) {
          n->positional.push_back(pattern(f->pattern, declare));
          continue;
        }
        QString name = nameOf(f->name);
        if (name.isEmpty()) {
          // `:name`, `:var name`, `:name?`: the name is the variable's
          const Pattern* inner = f->pattern;
          // Wrappers are peeled off only to reach the name. The whole f->pattern is still compiled
          // below, so its null checks and casts stay in force.
          while (inner && !inner->as<VariablePattern>()) {
            if (const auto* nc = inner->as<NullCheckPattern>()) inner = nc->pattern;
            else if (const auto* na = inner->as<NullAssertPattern>()) inner = na->pattern;
            else if (const auto* ca = inner->as<CastPattern>()) inner = ca->pattern;
            else inner = nullptr;
          }
          if (!inner) errorAt(f, QStringLiteral("Pola ini belum didukung."));
          name = nameOf(inner->as<VariablePattern>()->name);
        }
        n->named.emplace_back(name, pattern(f->pattern, declare));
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
      // Both kinds share one node, as they differ only in what happens on null.
      n->assert_ = p->kind == NodeKind::NullAssertPattern;
      n->p = pattern(p->kind == NodeKind::NullCheckPattern ? p->as<NullCheckPattern>()->pattern
                                                           : p->as<NullAssertPattern>()->pattern,
                     declare);
      return n;
    }
    // Parentheses only group, so they get no node of their own.
    case NodeKind::ParenthesizedPattern: return pattern(p->as<ParenthesizedPattern>()->pattern, declare);
    default: break;
  }
  // Pattern kinds without a case stop compilation here, so an unsupported pattern is reported even
  // if its code would not run.
  errorAt(p, QStringLiteral("Pola ini belum didukung."));
}

}  // namespace dartrun::compiler
