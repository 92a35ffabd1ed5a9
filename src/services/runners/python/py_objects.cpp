// Protocols of Python values: text forms (str and repr), attributes, items
// and slices, iteration, calls, instances and exceptions.

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "services/core/numbers.h"
#include "services/runners/python/py_builtins.h"
#include "services/runners/python/py_containers.h"
#include "services/runners/python/py_format.h"
#include "services/runners/python/py_nodes.h"
#include "services/runners/python/py_utf8.h"

namespace pyinterp {

// ---------------------------------------------------------------- exceptions

Value makeException(Exc kind, std::string message, bool engine) {
  // The instance is built directly in C++, without running any Python __init__. Its class comes
  // from the interpreter's exc table, indexed by kind, and the message becomes the single element
  // of args, where str(e) and e.args find it.
  Interp& I = *tInterp;
  auto* inst = new InstObj(Value(I.exc[int(kind)]));
  Value v(inst);
  ValueArray args;
  args.push_back(mkStr(std::move(message)));
  inst->exc().args = mkTuple(std::move(args));
  // With this flag set, exceptionLine prints the message without the class name, and exceptionStr
  // shows a KeyError's argument as plain text instead of quoting it.
  inst->exc().engineRaised = engine;
  return v;
}

// Marks the exception as engine-raised, so its report line is the message alone: "Indeks 5 di luar
// jangkauan (panjang 3)", with no "IndexError: " before it.
void raise(Exc kind, std::string message) { throw PyThrow{makeException(kind, std::move(message), true)}; }

// Same as raise, but also sets the refusal flag. The callers below use it for Python features
// outside the learning subset, as opposed to mistakes in the program that runs.
void refuse(Exc kind, std::string message) {
  Value e = makeException(kind, std::move(message), true);
  e.as<InstObj>()->exc().refusal = true;
  throw PyThrow{std::move(e)};
}

// Gives the exception two texts. args holds the key itself, so e.args[0] is the key and str(e) is
// its repr, as in Python; lineMessage holds the readable sentence that exceptionLine prefers. For
// a missing key 'a', str(e) is 'a' with its quotes, while the report line reads: Kunci "a" tidak
// ada di dictionary.
void raiseKeyError(const Value& key, std::string message) {
  // engine is false here because args will hold a key, not a message; exceptionStr then quotes it.
  // The empty message only fills args until it is replaced below.
  Value e = makeException(Exc::KeyError, std::string(), false);
  auto* inst = e.as<InstObj>();
  inst->exc().lineMessage = std::move(message);
  inst->exc().args = mkTuple({key});
  throw PyThrow{std::move(e)};
}

// Throws the given instance itself, not a fresh one, so what it already carries, such as a line
// noted earlier, goes with it.
void raiseValue(const Value& excInstance) { throw PyThrow{excInstance}; }

// Records where an exception was raised. The first positive line wins, so calling this again for
// the same exception further out leaves the innermost position in place.
void noteRaisedAt(const Value& exc, int line, const ModuleObj* mod) {
  if (!exc.is(OK::Instance) || line <= 0) return;
  ExcState& state = exc.as<InstObj>()->exc();
  if (state.line > 0) return;
  state.line = line;
  // Without a module, file stays empty and exceptionLine prints just the line number.
  if (mod) state.file = mod->path;
}

std::string exceptionLine(const Value& exc) {
  if (!exc.is(OK::Instance)) return pyStr(exc);
  auto* inst = exc.as<InstObj>();
  const ExcState& state = inst->excView();
  std::string text;
  if (!state.lineMessage.empty()) {
    text = state.lineMessage;
  } else if (state.engineRaised && state.args.is(OK::Tuple) && !state.args.as<TupleObj>()->items.empty()) {
    text = pyStr(state.args.as<TupleObj>()->items[0]);
  } else {
    const std::string name = inst->klass()->name->s;
    const std::string detail = pyStr(exc);
    // An exception without arguments has an empty str, so the name stands alone, without a colon.
    text = detail.empty() ? name : name + ": " + detail;
  }
  // With no line known, the text is returned as it is, including a final period if it has one.
  // Otherwise that period is taken off first, since a new one follows the closing bracket.
  if (state.line <= 0) return text;
  // "(baris N)" as the syntax messages write it; a module names its file.
  if (!text.empty() && text.back() == '.') text.pop_back();
  text += " (baris " + std::to_string(state.line);
  if (!state.file.empty()) text += " di " + state.file;
  return text + ").";
}

// ---------------------------------------------------------------- types

ClassObj* Interp::typeOf(const Value& v) {
  // Maps a value to its class: scalars by tag, heap objects by kind. Undef counts as None, so an
  // unset value still gets a class.
  switch (v.tag) {
    case Tag::Undef:
    case Tag::None: return cls[int(BuiltinType::noneType)];
    case Tag::Bool: return cls[int(BuiltinType::bool_)];
    case Tag::Int: return cls[int(BuiltinType::int_)];
    case Tag::Float: return cls[int(BuiltinType::float_)];
    case Tag::Obj: break;
  }
  switch (v.o->kind) {
    case OK::Str: return cls[int(BuiltinType::str)];
    // A big integer reports the same class as a small one, so a program cannot tell from the type
    // which representation a number has.
    case OK::BigInt: return cls[int(BuiltinType::int_)];
    case OK::List: return cls[int(BuiltinType::list)];
    case OK::Tuple: return cls[int(BuiltinType::tuple)];
    case OK::Dict: return cls[int(BuiltinType::dict)];
    case OK::Set: return cls[int(BuiltinType::set)];
    case OK::Range: return cls[int(BuiltinType::range)];
    case OK::Func: return cls[int(BuiltinType::function)];
    case OK::Builtin: return cls[int(BuiltinType::builtinFunction)];
    case OK::BoundMethod: return cls[int(BuiltinType::method)];
    case OK::Class: return cls[int(BuiltinType::type)];
    case OK::Instance: return v.as<InstObj>()->klass();
    case OK::Module: return cls[int(BuiltinType::module)];
    case OK::Iter: return cls[int(BuiltinType::iterator)];
    case OK::DictView: return viewCls[int(v.as<DictViewObj>()->which)];
    // Kinds without a case above, such as Super, count as plain object.
    default: return cls[int(BuiltinType::object)];
  }
}

std::string typeName(const Value& v) {
  // All iterators share one class in typeOf, so the precise name, such as list_iterator, is read
  // from the iterator object.
  if (v.is(OK::Iter)) return v.as<IterObj>()->typeName;
  if (v.is(OK::DictView)) {
    switch (v.as<DictViewObj>()->which) {
      case DictViewObj::Which::keys: return "dict_keys";
      case DictViewObj::Which::values: return "dict_values";
      case DictViewObj::Which::items: return "dict_items";
    }
  }
  return tInterp->typeOf(v)->name->s;
}

bool isInstance(const Value& v, const ClassObj* cls) {
  Interp& I = *tInterp;
  // Everything is an instance of object, so this is answered without walking the base classes.
  if (cls == I.cls[int(BuiltinType::object)]) return true;
  return I.typeOf(v)->isSubclassOf(cls);
}

// Allocates without calling __init__; instantiate does that for calls of a class from Python code.
Value newInstance(ClassObj* cls) { return Value(new InstObj(Value(cls))); }

// ---------------------------------------------------------------- text forms

namespace {

std::string address(const void* p) {
  // Large enough for "0x", the 16 hex digits of a 64-bit pointer and the terminator. Shorter
  // addresses are padded with zeros to 12 digits.
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%012" PRIxPTR, reinterpret_cast<uintptr_t>(p));
  return buf;
}

// Bounds how deeply text conversions nest. The counter lives in the interpreter, so it also grows
// when a __str__ or __repr__ written in Python converts further values, which calls back into
// these functions.
struct ReprGuard {
  Interp& I;
  bool active = false;
  explicit ReprGuard(Interp& in) : I(in) {
    if (++I.nativeDepth > 1000) {
      // The destructor does not run for an object whose constructor throws, so the count has to be
      // taken back here before raising.
      --I.nativeDepth;
      raise(Exc::RecursionError, "Rekursi terlalu dalam saat mengubah nilai menjadi teks.");
    }
  }
  ~ReprGuard() { --I.nativeDepth; }
};

// The lists, dicts and sets whose text is being built on this thread, outermost first. reprInto
// uses it to notice a container that holds itself.
thread_local std::vector<const Obj*> tReprStack;

// Returns false, leaving the stack as it was, when the object is already being printed. A
// ReprLeave may therefore be created only after a true result. With a = [1] and a.append(a), the
// inner visit returns false and the text is [1, [...]].
bool enterRepr(const Obj* o) {
  for (const Obj* p : tReprStack)
    if (p == o) return false;
  tReprStack.push_back(o);
  return true;
}

// Pops in a destructor so that the entry also goes when an element's __repr__ raises. A leftover
// entry would make the same container print as [...] from then on.
struct ReprLeave {
  ~ReprLeave() { tReprStack.pop_back(); }
};

// Classes of a module other than builtins carry the module's name in front, as in module.Class.
std::string className(const ClassObj* c) {
  if (c->moduleName.empty() || c->moduleName == "builtins") return c->name->s;
  return c->moduleName + "." + c->name->s;
}

std::string defaultRepr(const Value& v) {
  return "<" + className(v.as<InstObj>()->klass()) + " object at " + address(v.o) + ">";
}

// __str__ / __repr__ of an instance; false when only object's defaults apply.
bool instanceText(const Value& v, StrObj* name, std::string& out) {
  Interp& I = *tInterp;
  ClassObj* cls = v.as<InstObj>()->klass();
  // Looked up on the class, not the instance, as Python does for special methods.
  Value* m = cls->lookup(name);
  // On a false return, out has not been touched, so callers can try the next form straight away.
  if (!m || m->is(OK::Builtin)) return false;
  Value r;
  callSpecial(v, name, nullptr, 0, r);
  // The result's type is checked before anything is appended.
  if (!r.is(OK::Str)) raise(Exc::TypeError, name->s + " harus mengembalikan string, bukan " + typeName(r) + ".");
  out += r.as<StrObj>()->s;
  (void)I;
  return true;
}

// Text of an exception without its own __str__ or __repr__: nothing for no arguments, the
// argument's str for one, the whole tuple for several. ValueError('a') gives a, and
// ValueError('a', 2) gives ('a', 2).
void exceptionStr(std::string& out, const Value& v) {
  auto* inst = v.as<InstObj>();
  const ExcState& state = inst->excView();
  if (!state.args.is(OK::Tuple)) return;
  const auto& args = state.args.as<TupleObj>()->items;
  if (args.empty()) return;
  if (args.size() == 1) {
    // Python shows a KeyError's lone argument by repr, so that an empty or blank key stays
    // visible. An engine-raised one holds a message there, which must not be quoted.
    if (inst->klass()->isSubclassOf(tInterp->exc[int(Exc::KeyError)]) && !state.engineRaised) reprInto(out, args[0]);
    else strInto(out, args[0]);
    return;
  }
  reprInto(out, state.args);
}

// Elements are written by repr even when the container was asked for its str, so str(['a']) keeps
// the quotes: ['a'].
void itemsInto(std::string& out, const ValueArray& items) {
  for (size_t k = 0; k < items.size(); ++k) {
    if (k) out += ", ";
    reprInto(out, items[k]);
  }
}

}  // namespace

std::string reprStrLiteral(std::string_view s) {
  const bool hasSingle = s.find('\'') != std::string_view::npos;
  const bool hasDouble = s.find('"') != std::string_view::npos;
  // Python's choice of quote: single, unless the text has single quotes and no double ones. it's
  // becomes "it's"; a text with both kinds stays in single quotes, and its single quotes are
  // escaped.
  const char q = hasSingle && !hasDouble ? '"' : '\'';
  std::string out;
  out.reserve(s.size() + 2);
  out += q;
  for (size_t k = 0; k < s.size(); ++k) {
    // Unsigned on purpose: where char is signed, bytes from 0x80 up would be negative and be taken
    // for control characters by the c < 0x20 test.
    const unsigned char c = static_cast<unsigned char>(s[k]);
    // Just the quote that was chosen needs a backslash; the other kind passes through unchanged.
    if (c == uint8_t(q) || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char buf[8];
      // Two hex digits with a leading zero, as Python writes them: byte 27 becomes \x1b, byte 1
      // becomes \x01.
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else if (c >= 0x80) {
      // Decode to tell printable characters from the few Python escapes.
      size_t len;
      const uint32_t cp = utf8::decodeAt(s, k, len);
      const bool unprintable = (cp >= 0x80 && cp <= 0xA0) || cp == 0xAD || (cp >= 0x2000 && cp <= 0x200F) ||
                               (cp >= 0x2028 && cp <= 0x202F) || (cp >= 0x205F && cp <= 0x2064) || cp == 0x3000 ||
                               cp == 0xFEFF || cp == 0x1680 || (cp >= 0xD800 && cp <= 0xDFFF);
      if (unprintable) {
        char buf[12];
        if (cp <= 0xFF) std::snprintf(buf, sizeof buf, "\\x%02x", cp);
        else std::snprintf(buf, sizeof buf, "\\u%04x", cp);
        out += buf;
      } else {
        out.append(s.substr(k, len));
      }
      // The loop adds one more, so a three-byte character advances k by 2 here and by 3 in total.
      k += len - 1;
    } else {
      out += char(c);
    }
  }
  out += q;
  return out;
}

// Appends the str form of a value to out. Scalars, strings and instances are handled here; other
// objects have the same str and repr, so they go to reprInto.
void strInto(std::string& out, const Value& v) {
  switch (v.tag) {
    case Tag::Undef:
    case Tag::None: out += "None"; return;
    case Tag::Bool: out += v.b ? "True" : "False"; return;
    case Tag::Int: {
      // An int64 takes at most 20 characters, sign included, so to_chars cannot run out of room.
      char buf[24];
      const auto r = std::to_chars(buf, buf + sizeof buf, v.i);
      out.append(buf, size_t(r.ptr - buf));
      return;
    }
    case Tag::Float: out += reprFloat(v.d); return;
    case Tag::Obj: break;
  }
  switch (v.o->kind) {
    case OK::Str: out += v.as<StrObj>()->s; return;
    case OK::Instance: {
      Interp& I = *tInterp;
      // Taken before the class's own method runs, so that a __str__ that leads back to str(self)
      // ends in RecursionError instead of exhausting the native stack.
      ReprGuard guard(I);
      // Order of preference: the class's __str__, its __repr__, the arguments if it is an
      // exception, then the default "<... object at ...>" form.
      if (instanceText(v, I.s_str, out)) return;
      if (instanceText(v, I.s_repr, out)) return;
      if (v.as<InstObj>()->klass()->isException) {
        exceptionStr(out, v);
        return;
      }
      out += defaultRepr(v);
      return;
    }
    // This cannot bounce back and forth: reprInto passes on only non-object values, which the
    // switch above has already dealt with.
    default: reprInto(out, v);
  }
}

// Appends the repr form. For None, booleans and numbers held in the value itself it equals the str
// form, so strInto writes them.
void reprInto(std::string& out, const Value& v) {
  if (v.tag != Tag::Obj) {
    strInto(out, v);
    return;
  }
  Interp& I = *tInterp;
  switch (v.o->kind) {
    case OK::Str: out += reprStrLiteral(v.as<StrObj>()->s); return;
    case OK::BigInt: out += bigDecimal(v.as<BigIntObj>()->b); return;
    case OK::List: {
      // The cycle check comes first, then ReprLeave, then ReprGuard. If the guard raises,
      // ReprLeave already exists and takes the list off the stack again.
      if (!enterRepr(v.o)) {
        out += "[...]";
        return;
      }
      ReprLeave leave;
      ReprGuard guard(I);
      out += '[';
      itemsInto(out, v.as<ListObj>()->items);
      out += ']';
      return;
    }
    case OK::Tuple: {
      // A tuple is not entered in tReprStack. A loop that passes through a list stops at the list:
      // with t = ([],) and t[0].append(t), repr(t) is ([([...],)],).
      ReprGuard guard(I);
      const auto& items = v.as<TupleObj>()->items;
      out += '(';
      itemsInto(out, items);
      // A one-element tuple needs the comma, (1,), to differ from a bracketed value.
      if (items.size() == 1) out += ',';
      out += ')';
      return;
    }
    case OK::Dict: {
      if (!enterRepr(v.o)) {
        out += "{...}";
        return;
      }
      ReprLeave leave;
      ReprGuard guard(I);
      out += '{';
      bool first = true;
      for (auto& e : v.as<DictObj>()->entries) {
        // An Undef key marks an entry that is no longer in use. Such gaps can come first, so the
        // separator depends on a flag and not on the position.
        if (e.key.isUndef()) continue;
        if (!first) out += ", ";
        first = false;
        reprInto(out, e.key);
        out += ": ";
        reprInto(out, e.val);
      }
      out += '}';
      return;
    }
    case OK::Set: {
      auto* s = v.as<SetObj>();
      // {} would read as an empty dict, so Python writes an empty set as set().
      if (s->used == 0) {
        out += "set()";
        return;
      }
      if (!enterRepr(v.o)) {
        out += "{...}";
        return;
      }
      ReprLeave leave;
      ReprGuard guard(I);
      out += '{';
      bool first = true;
      s->forEach([&](const Value& k, int64_t) {
        if (!first) out += ", ";
        first = false;
        reprInto(out, k);
      });
      out += '}';
      return;
    }
    case OK::Range: {
      auto* r = v.as<RangeObj>();
      out += "range(" + std::to_string(r->start) + ", " + std::to_string(r->stop);
      // A step of 1 is left out, but the start is always written: range(5) shows as range(0, 5).
      if (r->step != 1) out += ", " + std::to_string(r->step);
      out += ')';
      return;
    }
    case OK::Func: {
      FuncObj* f = v.as<FuncObj>();
      out += "<function " + f->code->name + " at " + address(v.o) + ">";
      return;
    }
    case OK::Builtin: {
      auto* b = v.as<BuiltinObj>();
      // Without a bound object it is a plain function or a method read from its class. With one,
      // the address is that of the object; a scalar has no address of its own, so the built-in's
      // is used.
      if (!b->self.isUndef())
        out += std::string("<built-in method ") + b->def->name + " of " + typeName(b->self) + " object at " +
               address(b->self.tag == Tag::Obj ? static_cast<const void*>(b->self.o) : v.o) + ">";
      else
        out += std::string("<built-in function ") + b->def->name + ">";
      return;
    }
    case OK::BoundMethod: {
      auto* m = v.as<BoundMethodObj>();
      std::string fname = m->func.is(OK::Func) ? m->func.as<FuncObj>()->code->name : "?";
      out += "<bound method " + typeName(m->self) + "." + fname + " of ";
      reprInto(out, m->self);
      out += ">";
      return;
    }
    case OK::Class: out += "<class '" + className(v.as<ClassObj>()) + "'>"; return;
    case OK::Instance: {
      ReprGuard guard(I);
      // Only __repr__ is asked here. A class that defines just __str__ keeps the default form in
      // repr and inside containers.
      if (instanceText(v, I.s_repr, out)) return;
      auto* inst = v.as<InstObj>();
      if (inst->klass()->isException) {
        out += inst->klass()->name->s + "(";
        const Value& args = inst->excView().args;
        // The arguments are listed one by one instead of as a tuple, so a single one gets no
        // trailing comma: ValueError('a').
        if (args.is(OK::Tuple)) itemsInto(out, args.as<TupleObj>()->items);
        out += ")";
        return;
      }
      out += defaultRepr(v);
      return;
    }
    case OK::Module: {
      auto* m = v.as<ModuleObj>();
      out += "<module '" + m->name->s + "'" + (m->builtin ? " (built-in)" : "") + ">";
      return;
    }
    case OK::DictView: {
      auto* view = v.as<DictViewObj>();
      // Typical result: dict_items([('a', 1), ('b', 2)]). The entries are read from the dict
      // itself at this moment, since a view holds no copy.
      out += typeName(v) + "([";
      bool first = true;
      for (auto& e : view->dict.as<DictObj>()->entries) {
        if (e.key.isUndef()) continue;
        if (!first) out += ", ";
        first = false;
        if (view->which == DictViewObj::Which::keys) reprInto(out, e.key);
        else if (view->which == DictViewObj::Which::values) reprInto(out, e.val);
        else {
          out += '(';
          reprInto(out, e.key);
          out += ", ";
          reprInto(out, e.val);
          out += ')';
        }
      }
      out += "])";
      return;
    }
    case OK::Iter: out += std::string("<") + v.as<IterObj>()->typeName + " object at " + address(v.o) + ">"; return;
    case OK::Super: out += "<super object>"; return;
    default: out += "<object at " + address(v.o) + ">"; return;
  }
}

std::string pyStr(const Value& v) {
  if (v.is(OK::Str)) return v.as<StrObj>()->s;
  std::string out;
  strInto(out, v);
  return out;
}

std::string pyRepr(const Value& v) {
  std::string out;
  reprInto(out, v);
  return out;
}

// The form values take inside messages, closer to JSON than to Python: None is null, True is true,
// and strings have no quotes, even inside lists. [None, 'a'] gives [null, a].
std::string plainForm(const Value& v) {
  std::string out;
  switch (v.tag) {
    case Tag::Undef:
    case Tag::None: return "null";
    case Tag::Bool: return v.b ? "true" : "false";
    case Tag::Int: return std::to_string(v.i);
    case Tag::Float: return qv::formatReal(v.d).toStdString();
    case Tag::Obj: break;
  }
  if (v.is(OK::Str)) out = v.as<StrObj>()->s;
  else if (v.is(OK::List)) {
    out = "[";
    const auto& items = v.as<ListObj>()->items;
    // Stops once 200 bytes have been gathered, so a long list is not formatted to its end. The
    // closing bracket then brings the size to 201 or more, and the cut below applies.
    for (size_t k = 0; k < items.size() && out.size() < 200; ++k) {
      if (k) out += ", ";
      out += plainForm(items[k]);
    }
    out += "]";
  } else {
    out = pyRepr(v);
  }
  if (out.size() > 200) out = out.substr(0, 200) + "…";
  return out;
}

// Puts the value's type before the final period: "Nilai tidak bisa diiterasi." for an int becomes
// "Nilai tidak bisa diiterasi (int)."
std::string withType(std::string message, const Value& v) {
  if (!message.empty() && message.back() == '.') message.pop_back();
  return message + " (" + typeName(v) + ").";
}

// ---------------------------------------------------------------- attributes

namespace {

// Chooses the error for an attribute that lookup did not find. First come names that Python has
// but the subset lacks, which are refused as unsupported; what remains is reported as missing, in
// words that fit the kind of object.
[[noreturn]] void noAttribute(const Value& obj, StrObj* name) {
  // What Python's classes and objects carry for introspection is outside the subset.
  static const char* const introspection[] = {"mro", "__mro__", "__bases__", "__base__", "__subclasses__",
                                               "__qualname__", "__module__", "__doc__", "__dict__", "__slots__",
                                               "__annotations__", "__weakref__", "__code__", "__defaults__"};
  // A class that defines one of these names itself does not get here, because lookup finds it
  // first.
  if (obj.is(OK::Instance) || obj.is(OK::Class) || obj.is(OK::Func) || obj.is(OK::Module))
    for (const char* n : introspection)
      if (name->s == n)
        refuse(Exc::AttributeError, "Atribut \"" + name->s + "\" belum didukung di subset pembelajaran.");
  // What Python's own types have beyond the subset is said to be so, not
  // taken for a misspelt name: their special methods, and these.
  static const std::map<std::string, std::set<std::string>, std::less<>> outside = {
      {"str", {"encode", "format_map", "isascii", "isidentifier", "isprintable", "maketrans", "translate"}},
      {"dict", {"fromkeys"}},
      {"int", {"as_integer_ratio", "bit_count", "conjugate", "denominator", "numerator", "from_bytes", "to_bytes",
               "imag", "real"}},
      {"bool", {"as_integer_ratio", "bit_count", "conjugate", "denominator", "numerator", "from_bytes", "to_bytes",
                "imag", "real"}},
      {"float", {"as_integer_ratio", "conjugate", "fromhex", "hex", "imag", "real"}},
      {"range", {"count", "index"}}};
  const bool builtinClass = obj.is(OK::Class) && obj.as<ClassObj>()->bt != BuiltinType::none;
  // Covers built-in classes and values of built-in types. None, instances, the program's classes
  // and modules are left out and go on to their own messages below.
  if (builtinClass || !(obj.isNone() || obj.is(OK::Instance) || obj.is(OK::Class) || obj.is(OK::Module))) {
    const std::string type = builtinClass ? obj.as<ClassObj>()->name->s : typeName(obj);
    // Longer than four characters, so that the two pairs of underscores cannot be the same ones
    // and something stands between them.
    const bool special = name->s.size() > 4 && name->s.compare(0, 2, "__") == 0 &&
                         name->s.compare(name->s.size() - 2, 2, "__") == 0;
    // For example "x".encode is refused as unsupported, while "x".foo falls through and is
    // reported as an unknown attribute.
    const auto it = outside.find(type);
    if (special || (it != outside.end() && it->second.count(name->s)))
      refuse(Exc::AttributeError, "Atribut \"" + name->s + "\" dari " + type + " belum didukung di subset pembelajaran.");
  }
  if (obj.is(OK::Instance))
    raise(Exc::AttributeError,
          "Atribut \"" + name->s + "\" tidak ada pada " + obj.as<InstObj>()->klass()->name->s + ".");
  if (obj.is(OK::Class))
    raise(Exc::AttributeError, "Atribut \"" + name->s + "\" tidak ada pada class " + obj.as<ClassObj>()->name->s + ".");
  if (obj.is(OK::Module)) raise(Exc::AttributeError, "Modul tidak punya \"" + name->s + "\".");
  std::string m = "Atribut \"" + name->s + "\" tidak didukung untuk tipe ini (" + typeName(obj) + ")";
  // A None here often comes from a function that lacks a return, so the message offers that as a
  // hint.
  if (obj.isNone()) m += "; nilainya None, mungkin dari fungsi yang tidak mengembalikan nilai dengan return";
  raise(Exc::AttributeError, m + ".");
}

// Turns a function found on a class into a method of self. Other values, including a built-in that
// already has its object, are returned unchanged.
Value bindIfFunction(const Value& v, const Value& self) {
  if (v.is(OK::Func)) return Value(new BoundMethodObj(self, v));
  // owner tells a type's method from a free function. A free built-in such as len, stored as a
  // class attribute, is not bound and does not receive the instance.
  if (v.is(OK::Builtin) && v.as<BuiltinObj>()->owner != BuiltinType::none && v.as<BuiltinObj>()->self.isUndef())
    return Value(new BuiltinObj(v.as<BuiltinObj>()->def, self, v.as<BuiltinObj>()->owner));
  return v;
}

}  // namespace

// Looks an attribute up and returns false when there is none, leaving the error to the caller. It
// does not consult __getattr__, which getAttr adds. A true result means out is set.
bool getAttrOpt(const Value& obj, StrObj* name, Value& out) {
  Interp& I = *tInterp;
  if (obj.tag == Tag::Obj) {
    switch (obj.o->kind) {
      case OK::Instance: {
        auto* inst = obj.as<InstObj>();
        // The instance's own attributes come first, so they hide class attributes and methods of
        // the same name. They are returned as stored: a function put on an instance is not bound.
        if (Value* v = inst->attrs.find(name)) {
          out = *v;
          return true;
        }
        if (name == I.s_class) {
          out = inst->cls;
          return true;
        }
        if (inst->klass()->isException) {
          if (name == I.s_args) {
            const Value& args = inst->excView().args;
            // args stays Undef when an exception was made without setting it; the program sees an
            // empty tuple.
            out = args.isUndef() ? mkTuple({}) : args;
            return true;
          }
          // StopIteration.value and SystemExit.code: the first argument, or None.
          const bool stop = name->s == "value" && inst->klass()->isSubclassOf(I.exc[int(Exc::StopIteration)]);
          if (stop || (name->s == "code" && inst->klass()->isSubclassOf(I.exc[int(Exc::SystemExit)]))) {
            const Value& argsValue = inst->excView().args;
            const auto* args = argsValue.is(OK::Tuple) ? argsValue.as<TupleObj>() : nullptr;
            out = args && !args->items.empty() ? args->items[0] : Value::none();
            return true;
          }
        }
        if (Value* v = inst->klass()->lookup(name)) {
          // Returning the descriptor object itself would silently give the program a different
          // value than Python does, so it is refused.
          if (v->is(OK::Instance)) [[unlikely]]
            if (v->as<InstObj>()->klass()->lookup(I.names.get("__get__")))
              refuse(Exc::TypeError, "Deskriptor (atribut class dengan __get__) belum didukung di subset pembelajaran.");
          // For a method this creates a new bound object holding obj, which call later passes as
          // self.
          out = bindIfFunction(*v, obj);
          return true;
        }
        return false;
      }
      case OK::Class: {
        auto* c = obj.as<ClassObj>();
        // Answered before the lookup, so a class attribute called __name__ does not replace the
        // class's name.
        if (name == I.s_name) {
          out = Value(c->name);
          return true;
        }
        if (Value* v = c->lookup(name)) {
          // Returned unbound: C.method is the plain function, and the caller supplies self as the
          // first argument.
          out = *v;
          return true;
        }
        if (c->bt != BuiltinType::none) {
          if (const BuiltinDef* d = findMethod(c->bt, name->s)) {
            // A built-in type's method read from the class, such as str.upper, has no object yet.
            // call then checks that the first argument is of type c->bt.
            out = Value(new BuiltinObj(d, Value(), c->bt));
            return true;
          }
        }
        return false;
      }
      case OK::Module: {
        auto* m = obj.as<ModuleObj>();
        if (Value* v = m->find(name)) {
          out = *v;
          return true;
        }
        return false;
      }
      case OK::Super: {
        auto* s = obj.as<SuperObj>();
        // The search starts above the class that super() was written in, not above the instance's
        // class. With C below B below A, super() in a method of B reaches A even for an instance
        // of C; starting from the instance's class would find B's method again and recurse.
        for (ClassObj* c = s->cls.as<ClassObj>()->baseClass(); c; c = c->baseClass()) {
          if (Value* v = c->attrs.find(name)) {
            // Bound to the original object, so the base method works on the same instance.
            out = bindIfFunction(*v, s->self);
            return true;
          }
        }
        return false;
      }
      case OK::Range: {
        auto* r = obj.as<RangeObj>();
        const std::string& n = name->s;
        if (n == "start" || n == "stop" || n == "step") {
          out = Value::integer(n == "start" ? r->start : n == "stop" ? r->stop : r->step);
          return true;
        }
        // Other names on a range go on to the built-in method table below.
        break;
      }
      case OK::Func:
        if (name == I.s_name) {
          out = mkStr(obj.as<FuncObj>()->code->name);
          return true;
        }
        return false;
      case OK::Builtin:
        if (name == I.s_name) {
          out = mkStr(obj.as<BuiltinObj>()->def->name);
          return true;
        }
        return false;
      default: break;
    }
  }
  // Reached by scalars and by the built-in kinds that were not settled above. The method is bound
  // to obj, so call puts obj in front of the arguments.
  const BuiltinType bt = builtinTypeOf(obj);
  if (bt != BuiltinType::none) {
    if (const BuiltinDef* d = findMethod(bt, name->s)) {
      out = Value(new BuiltinObj(d, obj, bt));
      return true;
    }
  }
  return false;
}

// The raising form of getAttrOpt. __getattr__ runs only after the normal lookup has failed, as in
// Python, so it costs nothing for attributes that exist.
Value getAttr(const Value& obj, StrObj* name) {
  Value out;
  if (getAttrOpt(obj, name, out)) return out;
  // A class's __getattr__ answers for the attributes it does not have.
  if (obj.is(OK::Instance)) {
    StrObj* hook = tInterp->names.get("__getattr__");
    if (obj.as<InstObj>()->klass()->lookup(hook)) {
      Value arg(name);
      // An exception raised inside the hook, such as its own AttributeError, passes through
      // unchanged; noAttribute then plays no part.
      if (callSpecial(obj, hook, &arg, 1, out)) return out;
    }
  }
  noAttribute(obj, name);
}

void setAttr(const Value& obj, StrObj* name, Value v) {
  if (obj.is(OK::Instance)) {
    obj.as<InstObj>()->attrs.set(name, std::move(v));
    return;
  }
  // Only classes written in the program accept new attributes. Built-in ones fall through to the
  // error, as they do in Python.
  if (obj.is(OK::Class) && obj.as<ClassObj>()->bt == BuiltinType::none) {
    obj.as<ClassObj>()->attrs.set(name, std::move(v));
    return;
  }
  if (obj.is(OK::Module)) {
    auto* m = obj.as<ModuleObj>();
    // Module code reads its globals by slot, so the value goes to the slot that belongs to the
    // name, and the module's own functions see the change.
    m->globals[size_t(m->slot(name))] = std::move(v);
    return;
  }
  raise(Exc::AttributeError, withType("Tidak bisa menetapkan atribut pada tipe ini.", obj));
}

// ---------------------------------------------------------------- items

namespace {

// Shows the index as the program wrote it, before the length is added to a negative one.
[[noreturn]] void indexOutOfRange(const Value& idx, int64_t len) {
  raise(Exc::IndexError, "Indeks " + pyStr(idx) + " di luar jangkauan (panjang " + std::to_string(len) + ").");
}

// Turns a Python index into a position in [0, len), or raises. With length 3, -1 becomes 2, while
// -4 becomes -1 and is out of range. True and False are accepted as 1 and 0.
int64_t position(const Value& idx, int64_t len) {
  if (!isIntLike(idx)) raise(Exc::TypeError, withType("Indeks harus berupa bilangan bulat.", idx));
  // An integer that passed the check above but is neither small nor a bool is a big one, beyond
  // the length of any sequence.
  if (!(idx.isInt() || idx.isBool())) indexOutOfRange(idx, len);
  int64_t i = idx.i;
  if (i < 0) i += len;
  if (i < 0 || i >= len) indexOutOfRange(idx, len);
  return i;
}

// Byte offset of code point `cp` in a UTF-8 text.
size_t byteOffset(const StrObj* s, int64_t cp) {
  // In ASCII text, byte and code point positions are the same. Other text is scanned from the
  // start, so the cost grows with the position.
  if (s->isAscii()) return size_t(cp);
  size_t b = 0;
  for (int64_t n = 0; b < s->s.size(); ++b) {
    // Counts the first byte of each character. In "aéb" the bytes are a at 0, é at 1 and 2, b at
    // 3, so code point 2 is found at byte 3.
    if (!utf8::isContinuation(uint8_t(s->s[b]))) {
      if (n == cp) return b;
      ++n;
    }
  }
  return s->s.size();
}

}  // namespace

// Makes the string for the character that starts at byte b and takes len bytes. ASCII characters
// are shared objects, so indexing or looping over such text does not allocate a string per step.
Value oneChar(Interp& I, const std::string& s, size_t b, size_t len) {
  if (len == 1 && uint8_t(s[b]) < 128) {
    Value& cached = I.charCache[uint8_t(s[b])];
    // Filled on first use with the string from the interpreter's name table, so a one-letter name
    // and the character are the same object.
    if (cached.isUndef()) cached = Value(I.names.get(std::string_view(&s[b], 1)));
    return cached;
  }
  auto* o = new StrObj(s.substr(b, len));
  // The length counts code points, not bytes; setting it here saves a later count.
  o->knowLength(1);
  return Value(o);
}

// Integers beyond 64 bits are clamped instead of refused. That suits slices, where x[:10**30] just
// means up to the end, because adjustSlice limits the value to the length anyway.
int64_t indexValue(const Value& v) {
  if (v.isInt() || v.isBool()) return v.i;
  if (v.is(OK::BigInt)) return v.as<BigIntObj>()->b.neg ? INT64_MIN : INT64_MAX;
  raise(Exc::TypeError, "Indeks harus berupa bilangan bulat.");
}

Value getItem(const Value& obj, const Value& key) {
  if (obj.tag == Tag::Obj) {
    switch (obj.o->kind) {
      case OK::List: {
        auto& items = obj.as<ListObj>()->items;
        return items[size_t(position(key, int64_t(items.size())))];
      }
      case OK::Tuple: {
        auto& items = obj.as<TupleObj>()->items;
        return items[size_t(position(key, int64_t(items.size())))];
      }
      case OK::Str: {
        auto* s = obj.as<StrObj>();
        const int64_t i = position(key, s->length());
        const size_t b = byteOffset(s, i);
        return oneChar(*tInterp, s->s, b, utf8::seqLen(s->s, b));
      }
      case OK::Dict: {
        Value* v = obj.as<DictObj>()->find(key);
        // The key travels with the exception, so the program can read it from e.args.
        if (!v) raiseKeyError(key, "Kunci \"" + pyStr(key) + "\" tidak ada di dictionary.");
        return *v;
      }
      case OK::Range: {
        auto* r = obj.as<RangeObj>();
        // Elements of a range are computed, not stored: range(1, 10, 3)[2] is 7.
        return Value::integer(r->at(position(key, r->length())));
      }
      case OK::Instance: {
        Value out;
        // A copy, because callSpecial takes a pointer to modifiable arguments and key is const.
        Value arg = key;
        if (callSpecial(obj, tInterp->s_getitem, &arg, 1, out)) return out;
        break;
      }
      case OK::Class: break;
      default: break;
    }
  }
  raise(Exc::TypeError, withType("Nilai bukan string/list, tidak bisa diindeks.", obj));
}

void setItem(const Value& obj, const Value& key, Value v) {
  if (obj.is(OK::List)) {
    auto& items = obj.as<ListObj>()->items;
    // The position must already exist: assigning at the length raises IndexError and does not
    // append.
    items[size_t(position(key, int64_t(items.size())))] = std::move(v);
    return;
  }
  if (obj.is(OK::Dict)) {
    obj.as<DictObj>()->set(key, std::move(v));
    return;
  }
  if (obj.is(OK::Instance)) {
    Value args[2] = {key, v};
    Value out;
    // What __setitem__ returns is dropped. Without that method the instance ends in the same
    // TypeError as strings and tuples.
    if (callSpecial(obj, tInterp->s_setitem, args, 2, out)) return;
  }
  raise(Exc::TypeError, withType("Tidak bisa menetapkan elemen pada tipe ini.", obj));
}

namespace {

// Python's slice index adjustment; returns the number of positions.
int64_t adjustSlice(int64_t len, const Value& a, const Value& b, const Value& c, int64_t& start, int64_t& stop,
                    int64_t& step) {
  auto idx = [](const Value& v) -> int64_t {
    if (!isIntLike(v)) raise(Exc::TypeError, "Indeks slice harus bilangan bulat atau None.");
    return indexValue(v);
  };
  step = c.isNone() ? 1 : idx(c);
  if (step == 0) raise(Exc::ValueError, "Langkah slice tidak boleh nol.");
  // INT64_MIN has no positive counterpart, so -step in the count below would overflow. One less in
  // size selects the same positions.
  if (step == INT64_MIN) step = -INT64_MAX;
  // A missing start is the end the walk sets out from: the last element for a negative step, the
  // first otherwise.
  if (a.isNone()) start = step < 0 ? len - 1 : 0;
  else {
    start = idx(a);
    if (start < 0) {
      start += len;
      // Still negative after adding the length means before the first element. Forward that is
      // position 0; backward it is -1, which leaves nothing to visit.
      if (start < 0) start = step < 0 ? -1 : 0;
    } else if (start >= len) {
      start = step < 0 ? len - 1 : len;
    }
  }
  // For a backward walk the default stop is -1, one before the first element, so that x[::-1]
  // includes position 0. A -1 written by the program means the last element instead, and has the
  // length added below.
  if (b.isNone()) stop = step < 0 ? -1 : len;
  else {
    stop = idx(b);
    if (stop < 0) {
      stop += len;
      if (stop < 0) stop = step < 0 ? -1 : 0;
    } else if (stop >= len) {
      stop = step < 0 ? len - 1 : len;
    }
  }
  // Rounds the distance up to whole steps. For length 10, [8:1:-3] gives (8 - 1 - 1) / 3 + 1 = 3
  // positions: 8, 5 and 2.
  if (step < 0) return stop < start ? (start - stop - 1) / (-step) + 1 : 0;
  // The forward mirror: [1:8:3] gives (8 - 1 - 1) / 3 + 1 = 3 positions, 1, 4 and 7. A start at or
  // past the stop gives an empty slice, not an error.
  return start < stop ? (stop - start - 1) / step + 1 : 0;
}

}  // namespace

Value getSlice(const Value& obj, const Value& a, const Value& b, const Value& c) {
  int64_t start, stop, step;
  if (obj.is(OK::List) || obj.is(OK::Tuple)) {
    const auto& items = obj.is(OK::List) ? obj.as<ListObj>()->items : obj.as<TupleObj>()->items;
    const int64_t n = adjustSlice(int64_t(items.size()), a, b, c, start, stop, step);
    ValueArray out;
    out.reserve(size_t(n));
    // The count n ends the loop, so the same code serves both directions without comparing against
    // stop.
    for (int64_t k = 0, i = start; k < n; ++k, i += step) out.push_back(items[size_t(i)]);
    return obj.is(OK::List) ? mkList(std::move(out)) : mkTuple(std::move(out));
  }
  if (obj.is(OK::Str)) {
    auto* s = obj.as<StrObj>();
    const int64_t n = adjustSlice(s->length(), a, b, c, start, stop, step);
    std::string out;
    if (s->isAscii()) {
      // substr throws if it starts beyond the end; adjustSlice has limited start to the length,
      // and n is 0 in that case.
      if (step == 1) out = s->s.substr(size_t(start), size_t(n));
      else
        for (int64_t k = 0, i = start; k < n; ++k, i += step) out += s->s[size_t(i)];
    } else {
      // Byte offsets of the characters, gathered in one pass. Calling byteOffset for each position
      // would scan the text anew every time.
      std::vector<size_t> offs;
      for (size_t bpos = 0; bpos < s->s.size(); ++bpos)
        if (!utf8::isContinuation(uint8_t(s->s[bpos]))) offs.push_back(bpos);
      for (int64_t k = 0, i = start; k < n; ++k, i += step) {
        const size_t bpos = offs[size_t(i)];
        out.append(s->s, bpos, utf8::seqLen(s->s, bpos));
      }
    }
    auto* r = new StrObj(std::move(out));
    // n counts code points, which is what length() reports, so it need not be worked out again.
    r->knowLength(n);
    return Value(r);
  }
  if (obj.is(OK::Range)) {
    auto* r = obj.as<RangeObj>();
    adjustSlice(r->length(), a, b, c, start, stop, step);
    auto* out = new RangeObj();
    // The bounds are the elements at the adjusted slice positions, as
    // Python writes the sliced range: range(1, 100, 5)[15:5:-3] is
    // range(76, 26, -15), not a stop worked out from the length.
    out->start = r->at(start);
    out->step = r->step * step;
    out->stop = r->at(stop);
    return Value(out);
  }
  if (obj.is(OK::Instance) && obj.as<InstObj>()->klass()->lookup(tInterp->s_getitem))
    refuse(Exc::TypeError, "Slice pada objek dengan __getitem__ belum didukung di subset pembelajaran.");
  raise(Exc::TypeError, withType("Nilai tidak bisa di-slice.", obj));
}

// ---------------------------------------------------------------- iteration

namespace {

// Reads the list's size anew on every step, so elements appended during a loop are visited too, as
// in Python. Holding the list as a Value keeps it alive while the loop runs.
struct ListIter : IterObj {
  Value list;
  size_t pos = 0;
  explicit ListIter(Value l) : IterObj("list_iterator"), list(std::move(l)) {}
  bool next(Interp&, Value& out) override {
    auto& items = list.as<ListObj>()->items;
    if (pos >= items.size()) return false;
    out = items[pos++];
    return true;
  }
  void clearRefs() override { list.reset(); }
};

struct TupleIter : IterObj {
  Value tuple;
  size_t pos = 0;
  explicit TupleIter(Value t) : IterObj("tuple_iterator"), tuple(std::move(t)) {}
  bool next(Interp&, Value& out) override {
    auto& items = tuple.as<TupleObj>()->items;
    if (pos >= items.size()) return false;
    out = items[pos++];
    return true;
  }
  void clearRefs() override { tuple.reset(); }
};

struct StrIter : IterObj {
  Value str;
  // A byte offset, not a character index. It moves by the length of each UTF-8 sequence, so a pass
  // over the text is linear.
  size_t pos = 0;
  explicit StrIter(Value s) : IterObj("str_ascii_iterator"), str(std::move(s)) {}
  bool next(Interp& I, Value& out) override {
    const std::string& s = str.as<StrObj>()->s;
    if (pos >= s.size()) return false;
    const size_t len = utf8::seqLen(s, pos);
    out = oneChar(I, s, pos, len);
    pos += len;
    return true;
  }
  void clearRefs() override { str.reset(); }
};

struct RangeIter : IterObj {
  // Counting what remains, instead of comparing with stop, lets one test serve both directions.
  int64_t next_, remaining, step;
  RangeIter(int64_t start, int64_t n, int64_t st) : IterObj("range_iterator"), next_(start), remaining(n), step(st) {}
  bool next(Interp& I, Value& out) override {
    if (remaining <= 0) return false;
    // Checks the time limit once in 65,536 elements: often enough for long loops, rare enough not
    // to slow them.
    if ((remaining & 0xFFFF) == 0) I.checkTime();
    out = Value::integer(next_);
    --remaining;
    // The step is skipped after the last element, so next_ does not go past it and cannot overflow
    // near the ends of the int64 range.
    if (remaining > 0) next_ += step;
    return true;
  }
};

struct DictIter : IterObj {
  Value dict;
  DictViewObj::Which which;
  // An index into the dict's entries, removed ones included; next passes over those with an Undef
  // key.
  size_t pos = 0;
  uint64_t version;
  int64_t size;
  // version and size are read through the member dict, not the parameter, which has been moved
  // from by then. This relies on dict being declared before them.
  DictIter(Value d, DictViewObj::Which w, const char* name)
      : IterObj(name), dict(std::move(d)), which(w), version(dict.as<DictObj>()->version),
        size(dict.as<DictObj>()->used) {}
  bool next(Interp&, Value& out) override {
    auto* d = dict.as<DictObj>();
    // A changed version means the dict was modified since the iterator was made. The size tells
    // which of Python's two messages fits: added or removed keys, or the same number with
    // different keys.
    if (d->version != version) {
      version = d->version;  // report once
      raise(Exc::RuntimeError, d->used != size ? "Dictionary berubah ukuran selama iterasi."
                                               : "Kunci dictionary berubah selama iterasi.");
    }
    while (pos < d->entries.size() && d->entries[pos].key.isUndef()) ++pos;
    if (pos >= d->entries.size()) return false;
    auto& e = d->entries[pos++];
    if (which == DictViewObj::Which::keys) out = e.key;
    else if (which == DictViewObj::Which::values) out = e.val;
    else out = mkTuple({e.key, e.val});
    return true;
  }
  void clearRefs() override { dict.reset(); }
};

struct SetIter : IterObj {
  Value set;
  // A slot in the hash table, not a count of elements. Slots whose state is not 1 hold no element
  // and are passed over, so the order is that of the table.
  size_t pos = 0;
  uint64_t version;
  explicit SetIter(Value s) : IterObj("set_iterator"), set(std::move(s)), version(set.as<SetObj>()->version) {}
  bool next(Interp&, Value& out) override {
    auto* s = set.as<SetObj>();
    // Taking over the new version first means the change is reported once, as in DictIter.
    if (s->version != version) {
      version = s->version;
      raise(Exc::RuntimeError, "Set berubah ukuran selama iterasi.");
    }
    while (pos < s->table.size() && s->table[pos].state != 1) ++pos;
    if (pos >= s->table.size()) return false;
    out = s->table[pos++].key;
    return true;
  }
  void clearRefs() override { set.reset(); }
};

// An instance whose class defines __next__.
struct InstanceIter : IterObj {
  Value inst;
  explicit InstanceIter(Value i) : IterObj("iterator"), inst(std::move(i)) {}
  bool next(Interp& I, Value& out) override {
    try {
      if (!callSpecial(inst, I.s_next, nullptr, 0, out))
        raise(Exc::TypeError, "Objek iterator tidak punya metode __next__.");
    } catch (PyThrow& t) {
      // StopIteration, or a subclass of it, is how __next__ signals the end; it becomes a plain
      // false here. Other exceptions go on to the program.
      if (isInstance(t.exc, I.exc[int(Exc::StopIteration)])) return false;
      throw;
    }
    return true;
  }
  void clearRefs() override { inst.reset(); }
};

// The old protocol of a class with only __getitem__: items 0, 1, 2, ... read
// one at a time as the loop asks, until IndexError or StopIteration.
struct GetItemIter : IterObj {
  Value inst;
  int64_t k = 0;
  bool done = false;
  explicit GetItemIter(Value i) : IterObj("iterator"), inst(std::move(i)) {}
  bool next(Interp& I, Value& out) override {
    // Once ended, it stays ended, even if the object would later have an item at this index.
    if (done) return false;
    try {
      out = getItem(inst, Value::integer(k));
    } catch (PyThrow& t) {
      if (isInstance(t.exc, I.exc[int(Exc::IndexError)]) || isInstance(t.exc, I.exc[int(Exc::StopIteration)])) {
        done = true;
        // Lets go of the object as soon as the end is reached; done keeps next from using it
        // again.
        inst.reset();
        return false;
      }
      throw;
    }
    // Moves on only after a successful read, so an exception other than the two end signals leaves
    // the index where it was.
    ++k;
    return true;
  }
  void clearRefs() override { inst.reset(); }
};

}  // namespace

// Answers from the kind and the class alone, without running __iter__. getIter can therefore still
// raise for a class whose __iter__ returns something unsuitable.
bool isIterable(const Value& v) {
  if (v.tag != Tag::Obj) return false;
  switch (v.o->kind) {
    case OK::Str:
    case OK::List:
    case OK::Tuple:
    case OK::Dict:
    case OK::Set:
    case OK::Range:
    case OK::Iter:
    case OK::DictView: return true;
    case OK::Instance: {
      Interp& I = *tInterp;
      ClassObj* c = v.as<InstObj>()->klass();
      return c->lookup(I.s_iter) || c->lookup(I.s_getitem);
    }
    default: return false;
  }
}

Value getIter(const Value& v) {
  if (v.tag == Tag::Obj) {
    switch (v.o->kind) {
      case OK::List: return Value(new ListIter(v));
      case OK::Tuple: return Value(new TupleIter(v));
      case OK::Str: return Value(new StrIter(v));
      case OK::Range: {
        auto* r = v.as<RangeObj>();
        return Value(new RangeIter(r->start, r->length(), r->step));
      }
      case OK::Dict: return Value(new DictIter(v, DictViewObj::Which::keys, "dict_keyiterator"));
      case OK::DictView: {
        auto* view = v.as<DictViewObj>();
        const char* name = view->which == DictViewObj::Which::keys     ? "dict_keyiterator"
                           : view->which == DictViewObj::Which::values ? "dict_valueiterator"
                                                                        : "dict_itemiterator";
        return Value(new DictIter(view->dict, view->which, name));
      }
      case OK::Set: return Value(new SetIter(v));
      // An iterator is its own iterator, so a second loop over it continues where the first one
      // stopped.
      case OK::Iter: return v;
      case OK::Instance: {
        Interp& I = *tInterp;
        Value it;
        if (callSpecial(v, I.s_iter, nullptr, 0, it)) {
          if (it.is(OK::Iter)) return it;
          // Whether the returned object has __next__ shows only when the first item is asked for;
          // InstanceIter raises TypeError then.
          if (it.is(OK::Instance)) return Value(new InstanceIter(it));
          raise(Exc::TypeError, "__iter__ harus mengembalikan iterator.");
        }
        // The index protocol is tried only when the class has no __iter__.
        if (v.as<InstObj>()->klass()->lookup(I.s_getitem)) return Value(new GetItemIter(v));
        break;
      }
      default: break;
    }
  }
  raise(Exc::TypeError, withType("Nilai tidak bisa diiterasi.", v));
}

// it must come from getIter, since its kind is not checked. After a false result the sequence has
// ended and out should not be read.
bool iterNext(Interp& I, const Value& it, Value& out) { return it.as<IterObj>()->next(I, out); }

// Returns the elements as an array of their own, so the caller's work on it does not alter the
// source. Lists, tuples and ranges take short paths; everything else goes through the iterator
// protocol.
ValueArray collect(const Value& iterable) {
  if (iterable.is(OK::List)) return iterable.as<ListObj>()->items;
  if (iterable.is(OK::Tuple)) return iterable.as<TupleObj>()->items;
  if (iterable.is(OK::Range)) {
    auto* r = iterable.as<RangeObj>();
    const int64_t n = r->length();
    // Checked before the memory is reserved, because a short expression such as range(10**12) can
    // ask for a huge array.
    checkItems(n);
    ValueArray out;
    out.reserve(size_t(n));
    for (int64_t k = 0; k < n; ++k) out.push_back(Value::integer(r->at(k)));
    return out;
  }
  Value it = getIter(iterable);
  ValueArray out;
  Value x;
  Interp& I = *tInterp;
  while (iterNext(I, it, x)) {
    out.push_back(std::move(x));
    // An iterator written in Python may have no end, so the item limit and the interpreter's tick
    // get a turn after every 65,536 elements.
    if ((out.size() & 0xFFFF) == 0) {
      checkItems(int64_t(out.size()));
      I.tick();
    }
  }
  return out;
}

int64_t pyLen(const Value& v) {
  if (v.tag == Tag::Obj) {
    switch (v.o->kind) {
      // Counts characters, not bytes: len("é") is 1.
      case OK::Str: return v.as<StrObj>()->length();
      case OK::List: return int64_t(v.as<ListObj>()->items.size());
      case OK::Tuple: return int64_t(v.as<TupleObj>()->items.size());
      case OK::Dict: return v.as<DictObj>()->used;
      case OK::Set: return v.as<SetObj>()->used;
      case OK::Range: return v.as<RangeObj>()->length();
      // A view has no size of its own; it follows the dict, including changes made after the view
      // was created.
      case OK::DictView: return v.as<DictViewObj>()->dict.as<DictObj>()->used;
      case OK::Instance: {
        Value out;
        if (callSpecial(v, tInterp->s_len, nullptr, 0, out)) {
          if (!isIntLike(out)) raise(Exc::TypeError, "__len__ harus mengembalikan bilangan bulat.");
          return indexValue(out);
        }
        break;
      }
      default: break;
    }
  }
  raise(Exc::TypeError, withType("len() tidak bisa dipakai untuk " + plainForm(v) + ".", v));
}

// ---------------------------------------------------------------- calls

bool callSpecial(const Value& inst, StrObj* name, Value* args, int n, Value& out) {
  // Calls a special method on an instance. False means that there is no such method, or that inst
  // is not an instance, and lets the caller use its fallback; exceptions from the method pass
  // through. A true result means out is set.
  Interp& I = *tInterp;
  if (!inst.is(OK::Instance)) return false;
  Value* m = inst.as<InstObj>()->klass()->lookup(name);
  if (!m) return false;
  // m points into the class's attributes, which the called code may change, so the call works from
  // a copy.
  Value fn = *m;
  if (fn.is(OK::Func)) {
    Args a{args, n, nullptr, nullptr, 0};
    out = callFunction(I, fn.as<FuncObj>(), a, &inst);
    return true;
  }
  if (fn.is(OK::Builtin) && fn.as<BuiltinObj>()->owner != BuiltinType::none) {
    // Gives the stack space back on leaving this block, also when the built-in raises.
    StackMark mark(I.stack);
    Value* argv = I.stack.alloc(size_t(n) + 1);
    // Built-in methods expect their object as the first positional argument, whereas callFunction
    // above takes it separately.
    argv[0] = inst;
    for (int k = 0; k < n; ++k) argv[k + 1] = args[k];
    Args a{argv, n + 1, nullptr, nullptr, 0};
    out = callBuiltin(I, fn.as<BuiltinObj>()->def, a, true);
    return true;
  }
  // A callable of another kind, such as a class stored under this name, is called with the given
  // arguments alone; the instance is not added.
  Args a{args, n, nullptr, nullptr, 0};
  out = call(fn, a);
  return true;
}

namespace {

Value instantiate(Interp& I, ClassObj* cls, Args& a) {
  // Built-in types make their values in constructBuiltin. Exceptions, although built in, are
  // ordinary instances and are created below with the program's classes.
  if (cls->bt != BuiltinType::none && cls->bt != BuiltinType::exception) return constructBuiltin(I, cls, a);
  Value inst = newInstance(cls);
  // args is set before __init__ runs, so an exception class whose __init__ does not call super()
  // still has them. Keyword arguments are not part of args, as in Python.
  if (cls->isException) {
    ValueArray args(a.v, a.v + a.n);
    inst.as<InstObj>()->exc().args = mkTuple(std::move(args));
  }
  Value* init = cls->lookup(I.s_init);
  if (init && init->is(OK::Func)) {
    Value fn = *init;
    Value r = callFunction(I, fn.as<FuncObj>(), a, &inst);
    if (!r.isNone()) raise(Exc::TypeError, "__init__ harus mengembalikan None.");
    return inst;
  }
  // A class without __init__ would drop its arguments silently, so they are an error. Exceptions
  // are exempt, since theirs have just been stored in args.
  if (!cls->isException && (a.n > 0 || a.nk > 0))
    raise(Exc::TypeError, cls->name->s + "() tidak menerima argumen (class ini tidak punya __init__).");
  return inst;
}

}  // namespace

// Central dispatch for calling a value. The cases differ in how self reaches the callee:
// separately for functions written in Python, as the first argument for built-in methods. A break
// leads to the error at the end.
Value call(const Value& callee, Args& a) {
  Interp& I = *tInterp;
  if (callee.tag == Tag::Obj) {
    switch (callee.o->kind) {
      case OK::Func: return callFunction(I, callee.as<FuncObj>(), a, nullptr);
      case OK::BoundMethod: {
        auto* m = callee.as<BoundMethodObj>();
        // self and fn are held as values of their own, so they outlive the bound method if it goes
        // away during the call.
        Value self = m->self;
        Value fn = m->func;
        if (fn.is(OK::Func)) return callFunction(I, fn.as<FuncObj>(), a, &self);
        break;
      }
      case OK::Builtin: {
        auto* b = callee.as<BuiltinObj>();
        if (b->owner == BuiltinType::none) return callBuiltin(I, b->def, a, false);
        StackMark mark(I.stack);
        if (!b->self.isUndef()) {
          // The copy is laid out as self, positional values, keyword values. With two positional
          // arguments and one keyword, self is at 0, the positional ones at 1 and 2 and the
          // keyword value at 3, so m has n = 3 and kv = argv + 3.
          Value* argv = I.stack.alloc(size_t(a.n + a.nk) + 1);
          argv[0] = b->self;
          for (int k = 0; k < a.n; ++k) argv[k + 1] = a.v[k];
          for (int k = 0; k < a.nk; ++k) argv[a.n + 1 + k] = a.kv[k];
          Args m{argv, a.n + 1, argv + a.n + 1, a.kn, a.nk};
          return callBuiltin(I, b->def, m, true);
        }
        // A method taken from its class, such as str.upper, gets its object from the caller. The
        // type is checked here because the built-in works on that argument as its self.
        if (a.n == 0 || !isInstance(a.v[0], I.cls[int(b->owner)]))
          raise(Exc::TypeError, std::string("Metode \"") + b->def->name + "\" memerlukan objek " +
                                    I.cls[int(b->owner)]->name->s + " sebagai argumen pertama.");
        return callBuiltin(I, b->def, a, true);
      }
      case OK::Class: return instantiate(I, callee.as<ClassObj>(), a);
      case OK::Instance: {
        // __call__ is looked up on the class, so one stored on the instance itself does not make
        // it callable.
        Value* m = callee.as<InstObj>()->klass()->lookup(I.s_call);
        if (m && m->is(OK::Func)) {
          Value fn = *m;
          return callFunction(I, fn.as<FuncObj>(), a, &callee);
        }
        break;
      }
      default: break;
    }
  }
  // Names the value, as Python's "'int' object is not callable" does.
  std::string shown = pyRepr(callee);
  if (shown.size() > 60) shown = shown.substr(0, 60) + "…";
  raise(Exc::TypeError, "Bukan fungsi yang bisa dipanggil: " + shown + " (" + typeName(callee) + ").");
}

Value call0(const Value& callee) {
  Args a;
  return call(callee, a);
}

Value call1(const Value& callee, const Value& x) {
  // The argument array lives in this C++ frame and is valid just for the duration of the call.
  Value argv[1] = {x};
  Args a{argv, 1, nullptr, nullptr, 0};
  return call(callee, a);
}

Value call2(const Value& callee, const Value& x, const Value& y) {
  Value argv[2] = {x, y};
  Args a{argv, 2, nullptr, nullptr, 0};
  return call(callee, a);
}

}  // namespace pyinterp
