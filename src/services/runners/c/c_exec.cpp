// Run-time behaviour of the executable nodes: conversions, arithmetic rules,
// calls, declarations, built-in functions and formatted input/output.

#include "services/runners/c/c_nodes.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace cinterp {

thread_local int64_t gLiveElements = 0;

void fail(const std::string& msg) { throw CError{msg}; }

void loopTooLong() { fail("Loop terlalu lama \xE2\x80\x94 kemungkinan loop tak berujung."); }

std::string fmtIndexError(const char* what, int64_t idx, size_t len) {
  return std::string("Indeks ") + what + " " + std::to_string(idx) + " di luar jangkauan (panjang " +
         std::to_string(len) + ").";
}

void appendOut(Run& r, const char* s, size_t n) {
  r.out.append(s, n);
  if (r.out.size() > kMaxOutput) throw OutputFlood{};
}

void appendOut(Run& r, const std::string& s) { appendOut(r, s.data(), s.size()); }

std::string arrText(const ArrObj* a) {
  std::string s;
  if (!a) return s;
  for (const Value& v : a->v) {
    if (v.i == 0) break;
    s += static_cast<char>(v.i);
  }
  return s;
}

double toReal(K k, int64_t v) {
  return k == K::ULong ? static_cast<double>(static_cast<uint64_t>(v)) : static_cast<double>(v);
}

int64_t realToInt(double d, K k) {
  if (std::isnan(d) || std::isinf(d))
    fail("Nilai real NaN atau tak hingga tidak bisa diubah ke bilangan bulat.");
  if (k == K::Bool) return d != 0.0;
  double t = std::trunc(d);
  if (k == K::ULong && t >= 9223372036854775808.0 && t < 18446744073709551616.0)
    return static_cast<int64_t>(static_cast<uint64_t>(t));
  if (t >= 9223372036854775808.0 || t < -9223372036854775808.0)
    fail("Nilai real di luar jangkauan bilangan bulat.");
  return wrapInt(k, static_cast<int64_t>(t));
}

// ------------------------------------------------------------ default reads

int64_t XE::ei(Run& r) {
  if (t && isRealK(t->k)) return realToInt(ed(r), K::Long);
  return ev(r).i;
}

double XE::ed(Run& r) {
  if (t && isIntK(t->k)) return toReal(t->k, ei(r));
  return ev(r).d;
}

Value XE::ev(Run& r) {
  if (t && isIntK(t->k)) return Value::ofInt(ei(r));
  if (t && isRealK(t->k)) return Value::ofReal(ed(r));
  if (t && (t->k == K::Str)) {
    auto* s = new StrObj();
    Value v(s);
    es(r, s->s);
    return v;
  }
  return Value();
}

Value* XE::lv(Run&) { fail("Target assignment tidak valid."); }

void XE::es(Run& r, std::string& out) {
  if (t && t->k == K::Arr) {
    Value v = isLV() ? *lv(r) : ev(r);
    out += arrText(static_cast<ArrObj*>(v.o));
    return;
  }
  if (t && (t->k == K::Char || t->k == K::UChar)) {
    out += static_cast<char>(ei(r));
    return;
  }
  Value v = isLV() ? *lv(r) : ev(r);
  if (v.o) out += static_cast<StrObj*>(v.o)->s;
}

void evalDiscard(XE* e, Run& r) {
  if (!e->t) {
    e->ev(r);
    return;
  }
  switch (e->t->k) {
    case K::Void: e->ev(r); break;
    case K::Float:
    case K::Double: e->ed(r); break;
    default:
      if (isIntK(e->t->k)) e->ei(r);
      else e->ev(r);
  }
}

void Comma::drop(Run& r) { evalDiscard(a.get(), r); }

// ------------------------------------------------------------ arithmetic

int64_t intOp(Op op, K k, int64_t x, int64_t y) {
  bool uns = isUnsignedK(k) && k != K::Bool;
  uint64_t ux = static_cast<uint64_t>(x), uy = static_cast<uint64_t>(y);
  switch (op) {
    case Op::Add: return wrapInt(k, static_cast<int64_t>(ux + uy));
    case Op::Sub: return wrapInt(k, static_cast<int64_t>(ux - uy));
    case Op::Mul: return wrapInt(k, static_cast<int64_t>(ux * uy));
    case Op::Div:
    case Op::Mod: {
      if (y == 0) fail(op == Op::Div ? "Pembagian dengan nol (division by zero)." : "Modulo dengan nol.");
      if (uns) return wrapInt(k, static_cast<int64_t>(op == Op::Div ? ux / uy : ux % uy));
      bool minVal = (k == K::Int && x == INT32_MIN) || x == INT64_MIN;
      if (y == -1 && minVal) fail("Hasil aritmetika bilangan bulat di luar jangkauan (overflow).");
      return wrapInt(k, op == Op::Div ? x / y : x % y);
    }
    case Op::And: return wrapInt(k, x & y);
    case Op::Or: return wrapInt(k, x | y);
    case Op::Xor: return wrapInt(k, x ^ y);
    case Op::Shl:
    case Op::Shr: {
      int width = (k == K::Long || k == K::ULong) ? 64 : 32;
      if (y < 0) fail("Jumlah geser (shift) negatif tidak valid.");
      if (y >= width) fail("Jumlah geser (shift) " + std::to_string(y) + " terlalu besar untuk tipe ini.");
      if (op == Op::Shl) return wrapInt(k, static_cast<int64_t>(ux << y));
      if (uns) return wrapInt(k, static_cast<int64_t>(ux >> y));
      return wrapInt(k, x >> y);
    }
    default: return 0;
  }
}

double realOp(Op op, double x, double y) {
  switch (op) {
    case Op::Add: return x + y;
    case Op::Sub: return x - y;
    case Op::Mul: return x * y;
    case Op::Div: return x / y;
    default: return 0;
  }
}

// ------------------------------------------------------------ values

void storeString(Value* p, std::string&& s) {
  if (s.size() > kMaxString) fail("String terlalu panjang (lebih dari 16 MB).");
  auto* so = static_cast<StrObj*>(p->o);
  if (so && so->rc == 1) {
    so->s = std::move(s);
  } else {
    *p = Value(new StrObj(std::move(s)));
  }
}

Value deepCopy(const Value& v, const CType* t) {
  if (!v.o) return v;
  switch (t->k) {
    case K::Str: return Value(new StrObj(static_cast<StrObj*>(v.o)->s));
    case K::Arr: {
      auto* src = static_cast<ArrObj*>(v.o);
      auto* a = new ArrObj(src->v.size());
      Value out(a);
      for (size_t k = 0; k < src->v.size(); ++k) a->v[k] = deepCopy(src->v[k], t->elem);
      return out;
    }
    case K::Rec: {
      auto* src = static_cast<RecObj*>(v.o);
      auto* rec = new RecObj();
      Value out(rec);
      rec->info = src->info;
      rec->f.resize(src->f.size());
      for (size_t k = 0; k < src->f.size(); ++k) rec->f[k] = deepCopy(src->f[k], t->rec->fieldTypes[k]);
      return out;
    }
    default: return v;
  }
}

static FuncInfo* defaultCtor(RecInfo* info) {
  for (FuncInfo* f : info->ctors)
    if (f->paramTypes.empty()) return f;
  return nullptr;
}

Value makeValue(Run& r, const CType* t, const int64_t* dims, int ndims, bool runCtor) {
  switch (t->k) {
    case K::Str: return Value(new StrObj());
    case K::Arr: {
      int64_t n = ndims > 0 ? dims[0] : t->len;
      if (n < 0) n = 0;
      if (n > kMaxElements || gLiveElements + n > kMaxElements)
        fail("Array terlalu besar: total elemen array melebihi batas " + std::to_string(kMaxElements) + ".");
      auto* a = new ArrObj(static_cast<size_t>(n));
      Value v(a);
      K ek = t->elem->k;
      if (ek == K::Str || ek == K::Arr || ek == K::Rec)
        for (auto& e : a->v) e = makeValue(r, t->elem, ndims > 0 ? dims + 1 : nullptr, ndims > 0 ? ndims - 1 : 0, true);
      return v;
    }
    case K::Rec: {
      auto* rec = new RecObj();
      Value v(rec);
      rec->info = t->rec;
      rec->f.resize(t->rec->fieldTypes.size());
      for (size_t k = 0; k < rec->f.size(); ++k) {
        const CType* ft = t->rec->fieldTypes[k];
        if (ft->k == K::Str || ft->k == K::Arr || ft->k == K::Rec) rec->f[k] = makeValue(r, ft, nullptr, 0, true);
      }
      if (runCtor && t->rec->isClass && !t->rec->ctors.empty()) {
        FuncInfo* c = defaultCtor(t->rec);
        if (!c) fail("Class " + t->rec->name + " tidak punya konstruktor tanpa argumen.");
        std::vector<XEP> none;
        callFunction(r, c, none, &v);
      }
      return v;
    }
    default: return Value();
  }
}

static void storeScalar(Run& r, Value& target, const CType* t, XE* e) {
  switch (t->k) {
    case K::Float:
    case K::Double: target.d = e->ed(r); break;
    case K::Str: {
      std::string s;
      e->es(r, s);
      storeString(&target, std::move(s));
      break;
    }
    case K::Rec: target = deepCopy(e->ev(r), t); break;
    default:
      if (isIntK(t->k)) target.i = e->ei(r);
      else target = e->ev(r);
  }
}

void applyInit(Run& r, Value& target, const CType* t, InitNode* init) {
  if (!init) return;
  if (!init->isList) {
    if (t->k == K::Arr) {
      // char array from a string
      std::string s;
      init->e->es(r, s);
      auto* a = static_cast<ArrObj*>(target.o);
      if (s.size() > a->v.size()) fail("Teks awal terlalu panjang untuk array char.");
      for (size_t k = 0; k < s.size(); ++k) a->v[k].i = static_cast<signed char>(s[k]);
      return;
    }
    storeScalar(r, target, t, init->e.get());
    return;
  }
  if (t->k == K::Arr) {
    auto* a = static_cast<ArrObj*>(target.o);
    if (init->items.size() > a->v.size()) fail("Terlalu banyak nilai awal untuk array.");
    for (size_t k = 0; k < init->items.size(); ++k) applyInit(r, a->v[k], t->elem, init->items[k].get());
    return;
  }
  if (t->k == K::Rec) {
    auto* rec = static_cast<RecObj*>(target.o);
    if (init->items.size() > rec->f.size()) fail("Terlalu banyak nilai awal untuk struct.");
    for (size_t k = 0; k < init->items.size(); ++k)
      applyInit(r, rec->f[k], t->rec->fieldTypes[k], init->items[k].get());
    return;
  }
  if (!init->items.empty()) applyInit(r, target, t, init->items[0].get());
}

// ------------------------------------------------------------ calls

Value callFunction(Run& r, FuncInfo* f, std::vector<XEP>& args, Value* self) {
  if (r.depth > kMaxDepth) fail("Rekursi terlalu dalam (kemungkinan rekursi tak berujung).");
  std::unique_ptr<Value[]> frame(new Value[static_cast<size_t>(std::max(f->nslots, 1))]);
  size_t n = f->paramTypes.size();
  for (size_t k = 0; k < n && k < args.size(); ++k) {
    int slot = f->paramSlots[k];
    XE* a = args[k].get();
    if (slot < 0) {
      evalDiscard(a, r);
      continue;
    }
    Value& dst = frame[static_cast<size_t>(slot)];
    if (f->paramRef[k]) {
      dst.ref = a->lv(r);
      continue;
    }
    const CType* pt = f->paramTypes[k];
    switch (pt->k) {
      case K::Arr: dst = a->ev(r); break;  // arrays are passed as pointers
      case K::Rec: dst = deepCopy(a->ev(r), pt); break;
      case K::Str: {
        std::string s;
        a->es(r, s);
        dst = Value(new StrObj(std::move(s)));
        break;
      }
      case K::Float:
      case K::Double: dst.d = a->ed(r); break;
      default: dst.i = a->ei(r);
    }
  }
  if (f->baseCtor && self) {
    std::vector<XEP> none;
    callFunction(r, f->baseCtor, none, self);
  }
  Value* savedFp = r.fp;
  Value* savedSelf = r.self;
  r.fp = frame.get();
  if (self) r.self = self;
  ++r.depth;
  Flow fl = f->body->exec(r);
  --r.depth;
  r.fp = savedFp;
  r.self = savedSelf;
  if (fl == Flow::Return) return std::move(r.ret);
  if (f->ret->k == K::Str || f->ret->k == K::Rec) return makeValue(r, f->ret, nullptr, 0, false);
  return Value();
}

Value CallNode::invoke(Run& r) {
  if (!f->owner || f->isCtor) return callFunction(r, f, args, nullptr);
  if (selfCall) return callFunction(r, f, args, r.self);
  if (obj->isLV()) return callFunction(r, f, args, obj->lv(r));
  Value tmp = obj->ev(r);
  return callFunction(r, f, args, &tmp);
}

Value CtorNode::ev(Run& r) {
  Value v = makeValue(r, t, nullptr, 0, false);
  if (f) callFunction(r, f, args, &v);
  return v;
}

Flow ReturnS::exec(Run& r) {
  if (v) {
    switch (k) {
      case K::Float:
      case K::Double: r.ret = Value::ofReal(v->ed(r)); break;
      case K::Void: evalDiscard(v.get(), r); r.ret = Value(); break;
      case K::Str: {
        std::string s;
        v->es(r, s);
        r.ret = Value(new StrObj(std::move(s)));
        break;
      }
      case K::Rec: r.ret = deepCopy(v->ev(r), t); break;
      default:
        if (isIntK(k)) r.ret = Value::ofInt(v->ei(r));
        else r.ret = v->ev(r);
    }
  } else {
    r.ret = Value();
  }
  return Flow::Return;
}

Flow DeclS::exec(Run& r) {
  Value& dst = global ? r.globals[static_cast<size_t>(slot)] : r.fp[slot];
  if (isRef) {
    dst.o = nullptr;
    dst.ref = refTarget->lv(r);
    return Flow::Normal;
  }
  if (share) {
    dst = init->e->ev(r);
    return Flow::Normal;
  }
  if (t->k == K::Arr && t->len < 0 && dims.empty()) {
    // char *s = "...": an array holding the text and its NUL
    std::string s;
    if (init && !init->isList) init->e->es(r, s);
    int64_t n = static_cast<int64_t>(s.size()) + 1;
    dst = makeValue(r, t, &n, 1, true);
    auto* a = static_cast<ArrObj*>(dst.o);
    for (size_t k = 0; k < s.size(); ++k) a->v[k].i = static_cast<signed char>(s[k]);
    return Flow::Normal;
  }
  if (t->k == K::Arr) {
    int64_t lens[8];
    int nd = 0;
    const CType* at = t;
    for (size_t k = 0; k < dims.size() && nd < 8; ++k, at = at->elem) {
      int64_t n = dims[k] ? dims[k]->ei(r) : at->len;
      if (n < 0) fail("Ukuran array tidak boleh negatif.");
      lens[nd++] = n;
    }
    dst = makeValue(r, t, lens, nd, true);
    applyInit(r, dst, t, init.get());
    return Flow::Normal;
  }
  if (t->k == K::Rec) {
    if (ctorCall) {
      dst = makeValue(r, t, nullptr, 0, false);
      if (ctor) callFunction(r, ctor, ctorArgs, &dst);
      return Flow::Normal;
    }
    if (init && !init->isList) {
      dst = deepCopy(init->e->ev(r), t);
      return Flow::Normal;
    }
    dst = makeValue(r, t, nullptr, 0, init == nullptr);
    applyInit(r, dst, t, init.get());
    return Flow::Normal;
  }
  if (t->k == K::Str) {
    std::string s;
    if (init) {
      XE* e = init->isList ? (init->items.empty() ? nullptr : init->items[0]->e.get()) : init->e.get();
      if (e) e->es(r, s);
    }
    dst = Value(new StrObj(std::move(s)));
    return Flow::Normal;
  }
  dst = Value();
  if (init) applyInit(r, dst, t, init.get());
  return Flow::Normal;
}

// ------------------------------------------------------------ printf

namespace {

std::string textOfArg(Run& r, XE* e) {
  std::string s;
  if (!e->t) return s;
  switch (e->t->k) {
    case K::Str:
    case K::Arr: e->es(r, s); break;
    case K::Char:
    case K::UChar: s += static_cast<char>(e->ei(r)); break;
    case K::Float:
    case K::Double: {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%g", e->ed(r));
      s = buf;
      break;
    }
    default:
      if (isIntK(e->t->k)) s = std::to_string(e->ei(r));
  }
  return s;
}

int64_t intOfArg(Run& r, XE* e) {
  if (e->t && isRealK(e->t->k)) return realToInt(e->ed(r), K::Long);
  if (e->t && (e->t->k == K::Str || e->t->k == K::Arr)) fail("printf: argumen untuk %d bukan bilangan.");
  return e->ei(r);
}

double realOfArg(Run& r, XE* e) {
  if (e->t && (e->t->k == K::Str || e->t->k == K::Arr)) fail("printf: argumen untuk %f bukan bilangan.");
  return e->ed(r);
}

}  // namespace

int64_t PrintfNode::ei(Run& r) {
  if (args.empty()) return 0;
  std::string fmt;
  args[0]->es(r, fmt);
  std::string out;
  size_t next = 1;
  char buf[512];
  size_t i = 0, n = fmt.size();
  while (i < n) {
    char c = fmt[i];
    if (c != '%' || i + 1 >= n) {
      out += c;
      ++i;
      continue;
    }
    size_t start = i++;
    std::string flags;
    while (i < n && std::strchr("-+ #0", fmt[i]) && fmt[i]) flags += fmt[i++];
    int width = -1, prec = -1;
    bool widthStar = false, precStar = false;
    if (i < n && fmt[i] == '*') {
      widthStar = true;
      ++i;
    } else {
      while (i < n && std::isdigit(static_cast<unsigned char>(fmt[i]))) width = (width < 0 ? 0 : width) * 10 + (fmt[i++] - '0');
    }
    if (i < n && fmt[i] == '.') {
      ++i;
      prec = 0;
      if (i < n && fmt[i] == '*') {
        precStar = true;
        ++i;
      } else {
        while (i < n && std::isdigit(static_cast<unsigned char>(fmt[i]))) prec = prec * 10 + (fmt[i++] - '0');
      }
    }
    int longs = 0, shorts = 0;
    while (i < n && std::strchr("lhLqjzt", fmt[i]) && fmt[i]) {
      if (fmt[i] == 'h') ++shorts;
      else ++longs;
      ++i;
    }
    if (i >= n) {
      out.append(fmt, start, n - start);
      break;
    }
    char conv = fmt[i++];
    if (conv == '%') {
      out += '%';
      continue;
    }
    if (!std::strchr("diuxXofFeEgGaAcsp", conv)) {
      out.append(fmt, start, i - start);
      continue;
    }
    if (widthStar) {
      if (next >= args.size()) {
        out.append(fmt, start, i - start);
        continue;
      }
      width = static_cast<int>(intOfArg(r, args[next++].get()));
      if (width < 0) {
        flags += '-';
        width = -width;
      }
    }
    if (precStar) {
      if (next >= args.size()) {
        out.append(fmt, start, i - start);
        continue;
      }
      prec = static_cast<int>(intOfArg(r, args[next++].get()));
    }
    if (next >= args.size()) {
      out.append(fmt, start, i - start);
      continue;
    }
    XE* a = args[next++].get();
    if (width > 10000 || prec > 10000) fail("printf: lebar atau presisi terlalu besar.");
    std::string spec = "%" + flags;
    if (width >= 0) spec += std::to_string(width);
    if (prec >= 0) spec += "." + std::to_string(prec);
    int len = 0;
    switch (conv) {
      case 'd':
      case 'i': {
        int64_t v = intOfArg(r, a);
        if (longs == 0) v = shorts >= 2 ? static_cast<int8_t>(v) : shorts == 1 ? static_cast<int16_t>(v) : static_cast<int32_t>(v);
        spec += "lld";
        len = std::snprintf(buf, sizeof buf, spec.c_str(), static_cast<long long>(v));
        break;
      }
      case 'u':
      case 'x':
      case 'X':
      case 'o': {
        uint64_t v = static_cast<uint64_t>(intOfArg(r, a));
        if (longs == 0) v = shorts >= 2 ? static_cast<uint8_t>(v) : shorts == 1 ? static_cast<uint16_t>(v) : static_cast<uint32_t>(v);
        spec += "ll";
        spec += conv;
        len = std::snprintf(buf, sizeof buf, spec.c_str(), static_cast<unsigned long long>(v));
        break;
      }
      case 'p': {
        uint64_t v = static_cast<uint64_t>(intOfArg(r, a));
        len = std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
        break;
      }
      case 'c': {
        int64_t v = intOfArg(r, a);
        spec += 'c';
        len = std::snprintf(buf, sizeof buf, spec.c_str(), static_cast<int>(static_cast<unsigned char>(v)));
        break;
      }
      case 's': {
        std::string s = textOfArg(r, a);
        spec += 's';
        if (s.size() + static_cast<size_t>(std::max(width, 0)) + 16 > sizeof buf) {
          std::vector<char> big(s.size() + static_cast<size_t>(std::max(width, 0)) + 16);
          len = std::snprintf(big.data(), big.size(), spec.c_str(), s.c_str());
          out.append(big.data(), static_cast<size_t>(std::max(len, 0)));
          len = -1;
        } else {
          len = std::snprintf(buf, sizeof buf, spec.c_str(), s.c_str());
        }
        break;
      }
      default: {  // f F e E g G a A
        double v = realOfArg(r, a);
        spec += conv;
        std::vector<char> big(static_cast<size_t>(std::max(width, 0) + std::max(prec, 0)) + 400);
        len = std::snprintf(big.data(), big.size(), spec.c_str(), v);
        out.append(big.data(), static_cast<size_t>(std::max(len, 0)));
        len = -1;
      }
    }
    if (len > 0) out.append(buf, std::min(static_cast<size_t>(len), sizeof buf - 1));
  }
  appendOut(r, out);
  return static_cast<int64_t>(out.size());
}

// ------------------------------------------------------------ input readers

namespace {

bool isWs(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Skips white space; false (and the input marked as exhausted) at its end.
bool skipWs(Run& r) {
  while (r.inPos < r.in.size() && isWs(r.in[r.inPos])) ++r.inPos;
  if (r.inPos >= r.in.size()) {
    r.exhausted = true;
    return false;
  }
  return true;
}

// Reads an integer the way scanf/cin do: optional sign, digits (base 10).
bool readInt(Run& r, int64_t& out) {
  if (!skipWs(r)) return false;
  size_t p = r.inPos;
  bool neg = false;
  if (p < r.in.size() && (r.in[p] == '+' || r.in[p] == '-')) {
    neg = r.in[p] == '-';
    ++p;
  }
  if (p >= r.in.size() || !std::isdigit(static_cast<unsigned char>(r.in[p]))) return false;
  uint64_t v = 0;
  bool overflow = false;
  while (p < r.in.size() && std::isdigit(static_cast<unsigned char>(r.in[p]))) {
    uint64_t d = static_cast<uint64_t>(r.in[p] - '0');
    if (v > (UINT64_MAX - d) / 10) overflow = true;
    v = v * 10 + d;
    ++p;
  }
  r.inPos = p;
  if (overflow) v = UINT64_MAX;
  out = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return true;
}

bool readReal(Run& r, double& out) {
  if (!skipWs(r)) return false;
  const char* s = r.in.c_str() + r.inPos;
  char* end = nullptr;
  // strtod also reads hexadecimal floats, inf and nan, as scanf does
  out = std::strtod(s, &end);
  if (end == s) return false;
  r.inPos += static_cast<size_t>(end - s);
  return true;
}

bool readToken(Run& r, std::string& out) {
  if (!skipWs(r)) return false;
  size_t p = r.inPos;
  while (p < r.in.size() && !isWs(r.in[p])) ++p;
  out.assign(r.in, r.inPos, p - r.inPos);
  r.inPos = p;
  return true;
}

int readChar(Run& r) {
  if (r.inPos >= r.in.size()) {
    r.exhausted = true;
    return -1;
  }
  return static_cast<unsigned char>(r.in[r.inPos++]);
}

void storeIntoTarget(Run& r, XE* target, int64_t v) {
  Value* p = target->lv(r);
  p->i = wrapInt(target->t->k, v);
}

void storeTextIntoCharArray(Run& r, XE* target, const std::string& s) {
  Value* p = target->lv(r);
  auto* a = static_cast<ArrObj*>(p->o);
  if (!a || s.size() + 1 > a->v.size()) fail("Input terlalu panjang untuk array char.");
  for (size_t k = 0; k < s.size(); ++k) a->v[k].i = static_cast<signed char>(s[k]);
  a->v[s.size()].i = 0;
}

}  // namespace

int64_t ScanfNode::ei(Run& r) {
  if (args.empty()) return 0;
  std::string fmt;
  args[0]->es(r, fmt);
  size_t next = 1;
  int64_t count = 0;
  bool anyInput = false;
  size_t i = 0, n = fmt.size();
  auto result = [&]() -> int64_t { return (count == 0 && !anyInput && r.inPos >= r.in.size()) ? -1 : count; };
  while (i < n) {
    char c = fmt[i];
    if (isWs(c)) {
      while (r.inPos < r.in.size() && isWs(r.in[r.inPos])) ++r.inPos;
      ++i;
      continue;
    }
    if (c != '%' || i + 1 >= n) {
      int ch = readChar(r);
      if (ch < 0) return result();
      if (ch != static_cast<unsigned char>(c)) {
        --r.inPos;
        return count;
      }
      anyInput = true;
      ++i;
      continue;
    }
    ++i;
    bool suppress = false;
    if (fmt[i] == '*') {
      suppress = true;
      ++i;
    }
    int width = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(fmt[i]))) width = width * 10 + (fmt[i++] - '0');
    while (i < n && std::strchr("lhLqjzt", fmt[i]) && fmt[i]) ++i;
    if (i >= n) break;
    char conv = fmt[i++];
    if (conv == '%') {
      if (!skipWs(r)) return result();
      if (r.in[r.inPos] != '%') return count;
      ++r.inPos;
      continue;
    }
    XE* target = nullptr;
    if (!suppress) {
      if (next >= args.size()) return count;
      target = args[next++].get();
    }
    switch (conv) {
      case 'd':
      case 'i':
      case 'u': {
        int64_t v;
        if (!readInt(r, v)) return result();
        anyInput = true;
        if (target) {
          if (isRealK(target->t->k)) target->lv(r)->d = static_cast<double>(v);
          else storeIntoTarget(r, target, v);
        }
        break;
      }
      case 'f':
      case 'e':
      case 'g':
      case 'E':
      case 'G':
      case 'a': {
        double v;
        if (!readReal(r, v)) return result();
        anyInput = true;
        if (target) {
          if (target->t->k == K::Float) target->lv(r)->d = static_cast<double>(static_cast<float>(v));
          else if (isRealK(target->t->k)) target->lv(r)->d = v;
          else storeIntoTarget(r, target, realToInt(v, K::Long));
        }
        break;
      }
      case 's': {
        std::string tok;
        if (!readToken(r, tok)) return result();
        if (width > 0 && tok.size() > static_cast<size_t>(width)) {
          r.inPos -= tok.size() - static_cast<size_t>(width);
          tok.resize(static_cast<size_t>(width));
        }
        anyInput = true;
        if (target) {
          if (target->t->k == K::Str) storeString(target->lv(r), std::move(tok));
          else storeTextIntoCharArray(r, target, tok);
        }
        break;
      }
      case 'c': {
        int ch = readChar(r);
        if (ch < 0) return result();
        anyInput = true;
        if (target) storeIntoTarget(r, target, ch);
        break;
      }
      default: return count;
    }
    if (!suppress) ++count;
  }
  return count;
}

// ------------------------------------------------------------ C++ streams

namespace {

std::string formatReal(Run& r, double v) {
  char buf[512];
  int p = std::min(r.precision, 300);
  if (r.fixed) std::snprintf(buf, sizeof buf, "%.*f", p, v);
  else std::snprintf(buf, sizeof buf, "%.*g", p == 0 ? 1 : p, v);
  return buf;
}

void emitPadded(Run& r, std::string s) {
  if (r.width > 0 && s.size() < static_cast<size_t>(r.width)) {
    std::string pad(static_cast<size_t>(r.width) - s.size(), r.fill);
    s = r.left ? s + pad : pad + s;
  }
  r.width = 0;
  appendOut(r, s);
}

}  // namespace

Value CoutNode::ev(Run& r) {
  left->ev(r);
  switch (manip) {
    case 1: appendOut(r, "\n", 1); return Value();
    case 2: r.fixed = true; return Value();
    case 3: r.precision = static_cast<int>(std::max<int64_t>(0, right->ei(r))); return Value();
    case 4: r.width = static_cast<int>(std::min<int64_t>(10000, std::max<int64_t>(0, right->ei(r)))); return Value();
    case 5: r.left = true; return Value();
    case 6: r.left = false; return Value();
    case 7: r.boolAlpha = true; return Value();
    case 8: r.boolAlpha = false; return Value();
    case 9: return Value();
    case 10: r.fixed = false; return Value();
    case 11: r.fill = static_cast<char>(right->ei(r)); return Value();
    default: break;
  }
  K k = right->t->k;
  std::string s;
  switch (k) {
    case K::Bool: s = right->ei(r) ? (r.boolAlpha ? "true" : "1") : (r.boolAlpha ? "false" : "0"); break;
    case K::Char:
    case K::UChar: s = std::string(1, static_cast<char>(right->ei(r))); break;
    case K::Float:
    case K::Double: s = formatReal(r, right->ed(r)); break;
    case K::ULong: s = std::to_string(static_cast<uint64_t>(right->ei(r))); break;
    case K::Str:
    case K::Arr: right->es(r, s); break;
    default:
      if (isIntK(k)) s = std::to_string(right->ei(r));
      else fail("Nilai ini tidak bisa ditulis ke cout.");
  }
  emitPadded(r, std::move(s));
  return Value();
}

Value CinNode::ev(Run& r) {
  left->ev(r);
  if (r.cinFail) return Value();
  K k = target->t->k;
  switch (k) {
    case K::Float:
    case K::Double: {
      double v;
      if (!readReal(r, v)) {
        r.cinFail = true;
        if (r.inPos < r.in.size()) target->lv(r)->d = 0;
        return Value();
      }
      target->lv(r)->d = k == K::Float ? static_cast<double>(static_cast<float>(v)) : v;
      return Value();
    }
    case K::Char:
    case K::UChar: {
      if (!skipWs(r)) {
        r.cinFail = true;
        return Value();
      }
      target->lv(r)->i = wrapInt(k, static_cast<signed char>(r.in[r.inPos++]));
      return Value();
    }
    case K::Str: {
      std::string tok;
      if (!readToken(r, tok)) {
        r.cinFail = true;
        return Value();
      }
      storeString(target->lv(r), std::move(tok));
      return Value();
    }
    case K::Arr: {
      std::string tok;
      if (!readToken(r, tok)) {
        r.cinFail = true;
        return Value();
      }
      storeTextIntoCharArray(r, target.get(), tok);
      return Value();
    }
    default: {
      if (!isIntK(k)) fail("Nilai ini tidak bisa dibaca dengan cin.");
      int64_t v;
      if (!readInt(r, v)) {
        r.cinFail = true;
        if (r.inPos < r.in.size()) target->lv(r)->i = 0;
        return Value();
      }
      if (k == K::Bool) {
        if (v != 0 && v != 1) {
          r.cinFail = true;
          target->lv(r)->i = 1;
          return Value();
        }
      }
      target->lv(r)->i = wrapInt(k, v);
      return Value();
    }
  }
}

// ------------------------------------------------------------ other built-ins

namespace {

double num(Run& r, XE* e) { return e->ed(r); }

std::string text(Run& r, XE* e) {
  std::string s;
  e->es(r, s);
  return s;
}

ArrObj* charArray(Run& r, XE* e) {
  Value* p = e->lv(r);
  auto* a = static_cast<ArrObj*>(p->o);
  if (!a) fail("Nilai bukan array, tidak bisa diindeks.");
  return a;
}

void writeCharArray(ArrObj* a, const std::string& s) {
  if (s.size() + 1 > a->v.size())
    fail("Teks terlalu panjang untuk array char (" + std::to_string(s.size() + 1) + " > " +
         std::to_string(a->v.size()) + ").");
  for (size_t k = 0; k < s.size(); ++k) a->v[k].i = static_cast<signed char>(s[k]);
  a->v[s.size()].i = 0;
}

StrObj* ownString(Value* p) {
  auto* so = strOf(p);
  if (so->rc > 1) {
    auto* copy = new StrObj(so->s);
    *p = Value(copy);
    so = copy;
  }
  return so;
}

int64_t ipow(int64_t b, int64_t e) {
  uint64_t result = 1, base = static_cast<uint64_t>(b);
  while (e > 0) {
    if (e & 1) result *= base;
    base *= base;
    e >>= 1;
  }
  return static_cast<int64_t>(result);
}

}  // namespace

Value BuiltinNode::call(Run& r) {
  auto A = [&](size_t k) { return args[k].get(); };
  switch (id) {
    case BI::Puts: {
      std::string s = text(r, A(0));
      s += '\n';
      appendOut(r, s);
      return Value::ofInt(1);
    }
    case BI::Putchar: {
      int64_t c = A(0)->ei(r);
      char ch = static_cast<char>(c);
      appendOut(r, &ch, 1);
      return Value::ofInt(static_cast<unsigned char>(ch));
    }
    case BI::Getchar: return Value::ofInt(readChar(r));
    case BI::Strlen: return Value::ofInt(static_cast<int64_t>(text(r, A(0)).size()));
    case BI::Strcpy: {
      std::string s = text(r, A(1));
      writeCharArray(charArray(r, A(0)), s);
      return Value();
    }
    case BI::Strncpy: {
      std::string s = text(r, A(1));
      int64_t n = A(2)->ei(r);
      ArrObj* a = charArray(r, A(0));
      if (n < 0 || static_cast<uint64_t>(n) > a->v.size()) fail("strncpy: panjang di luar jangkauan array.");
      for (int64_t k = 0; k < n; ++k) a->v[static_cast<size_t>(k)].i = static_cast<size_t>(k) < s.size() ? static_cast<signed char>(s[static_cast<size_t>(k)]) : 0;
      return Value();
    }
    case BI::Strcat: {
      std::string s = text(r, A(0)) + text(r, A(1));
      writeCharArray(charArray(r, A(0)), s);
      return Value();
    }
    case BI::Strcmp: {
      std::string a = text(r, A(0)), b = text(r, A(1));
      int c = std::strcmp(a.c_str(), b.c_str());
      return Value::ofInt(c < 0 ? -1 : c > 0 ? 1 : 0);
    }
    case BI::Pow: {
      double x = num(r, A(0)), y = num(r, A(1));
      (void)ipow;
      return Value::ofReal(std::pow(x, y));
    }
    case BI::Sqrt: return Value::ofReal(std::sqrt(num(r, A(0))));
    case BI::AbsI: {
      int64_t v = A(0)->ei(r);
      return Value::ofInt(wrapInt(t->k, v < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(v)) : v));
    }
    case BI::AbsD: return Value::ofReal(std::fabs(num(r, A(0))));
    case BI::Floor: return Value::ofReal(std::floor(num(r, A(0))));
    case BI::Ceil: return Value::ofReal(std::ceil(num(r, A(0))));
    case BI::Round: return Value::ofReal(std::round(num(r, A(0))));
    case BI::Trunc: return Value::ofReal(std::trunc(num(r, A(0))));
    case BI::Fmod: return Value::ofReal(std::fmod(num(r, A(0)), num(r, A(1))));
    case BI::Min:
    case BI::Max: {
      if (isRealK(t->k)) {
        double a = A(0)->ed(r), b = A(1)->ed(r);
        bool pickB = id == BI::Min ? (b < a) : (a < b);
        return Value::ofReal(pickB ? b : a);
      }
      if (t->k == K::Str) {
        std::string a = text(r, A(0)), b = text(r, A(1));
        bool pickB = id == BI::Min ? (b < a) : (a < b);
        return Value(new StrObj(pickB ? b : a));
      }
      int64_t a = A(0)->ei(r), b = A(1)->ei(r);
      bool lt = isUnsignedK(t->k) ? static_cast<uint64_t>(b) < static_cast<uint64_t>(a) : b < a;
      bool gt = isUnsignedK(t->k) ? static_cast<uint64_t>(a) < static_cast<uint64_t>(b) : a < b;
      return Value::ofInt(id == BI::Min ? (lt ? b : a) : (gt ? b : a));
    }
    case BI::Atoi: {
      std::string s = text(r, A(0));
      return Value::ofInt(static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 10)));
    }
    case BI::Atof: {
      std::string s = text(r, A(0));
      return Value::ofReal(std::strtod(s.c_str(), nullptr));
    }
    case BI::Exit:
      if (!args.empty()) evalDiscard(A(0), r);
      throw ExitSignal{};
    case BI::ToUpper: return Value::ofInt(std::toupper(static_cast<int>(A(0)->ei(r)) & 0xff));
    case BI::ToLower: return Value::ofInt(std::tolower(static_cast<int>(A(0)->ei(r)) & 0xff));
    case BI::IsDigit: return Value::ofInt(std::isdigit(static_cast<int>(A(0)->ei(r)) & 0xff) ? 1 : 0);
    case BI::IsAlpha: return Value::ofInt(std::isalpha(static_cast<int>(A(0)->ei(r)) & 0xff) ? 1 : 0);
    case BI::IsAlnum: return Value::ofInt(std::isalnum(static_cast<int>(A(0)->ei(r)) & 0xff) ? 1 : 0);
    case BI::IsSpace: return Value::ofInt(std::isspace(static_cast<int>(A(0)->ei(r)) & 0xff) ? 1 : 0);
    case BI::IsUpper: return Value::ofInt(std::isupper(static_cast<int>(A(0)->ei(r)) & 0xff) ? 1 : 0);
    case BI::IsLower: return Value::ofInt(std::islower(static_cast<int>(A(0)->ei(r)) & 0xff) ? 1 : 0);
    case BI::IsPunct: return Value::ofInt(std::ispunct(static_cast<int>(A(0)->ei(r)) & 0xff) ? 1 : 0);
    case BI::Sin: return Value::ofReal(std::sin(num(r, A(0))));
    case BI::Cos: return Value::ofReal(std::cos(num(r, A(0))));
    case BI::Tan: return Value::ofReal(std::tan(num(r, A(0))));
    case BI::Asin: return Value::ofReal(std::asin(num(r, A(0))));
    case BI::Acos: return Value::ofReal(std::acos(num(r, A(0))));
    case BI::Atan: return Value::ofReal(std::atan(num(r, A(0))));
    case BI::Atan2: return Value::ofReal(std::atan2(num(r, A(0)), num(r, A(1))));
    case BI::Cbrt: return Value::ofReal(std::cbrt(num(r, A(0))));
    case BI::Hypot: return Value::ofReal(std::hypot(num(r, A(0)), num(r, A(1))));
    case BI::Log: return Value::ofReal(std::log(num(r, A(0))));
    case BI::Log10: return Value::ofReal(std::log10(num(r, A(0))));
    case BI::Exp: return Value::ofReal(std::exp(num(r, A(0))));
    case BI::Swap: {
      Value* a = A(0)->lv(r);
      Value* b = A(1)->lv(r);
      std::swap(*a, *b);
      return Value();
    }
    case BI::Getline: {
      // getline(cin, s)
      if (r.cinFail) return Value::ofInt(0);
      if (r.inPos >= r.in.size()) {
        r.exhausted = true;
        r.cinFail = true;
        return Value::ofInt(0);
      }
      size_t e = r.in.find('\n', r.inPos);
      std::string line = r.in.substr(r.inPos, e == std::string::npos ? std::string::npos : e - r.inPos);
      r.inPos = e == std::string::npos ? r.in.size() : e + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      storeString(A(1)->lv(r), std::move(line));
      return Value::ofInt(1);
    }
    case BI::Gets:
    case BI::Fgets: {
      if (r.inPos >= r.in.size()) {
        r.exhausted = true;
        return Value::ofInt(0);
      }
      size_t e = r.in.find('\n', r.inPos);
      std::string line = r.in.substr(r.inPos, e == std::string::npos ? std::string::npos : e - r.inPos);
      r.inPos = e == std::string::npos ? r.in.size() : e + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      ArrObj* a = charArray(r, A(0));
      if (id == BI::Fgets) {
        int64_t n = A(1)->ei(r);
        if (e != std::string::npos) line += '\n';
        if (n > 0 && line.size() > static_cast<size_t>(n - 1)) {
          r.inPos -= line.size() - static_cast<size_t>(n - 1);
          line.resize(static_cast<size_t>(n - 1));
        }
      }
      writeCharArray(a, line);
      return Value::ofInt(1);
    }
    case BI::CinIgnore: {
      int64_t n = args.empty() ? 1 : A(0)->ei(r);
      int64_t delim = args.size() > 1 ? A(1)->ei(r) : -1;
      for (int64_t k = 0; k < n && r.inPos < r.in.size(); ++k) {
        char c = r.in[r.inPos++];
        if (delim >= 0 && c == static_cast<char>(delim)) break;
      }
      return Value();
    }
    case BI::Rand: {
      // a fixed-seed linear congruential generator: runs repeat exactly
      r.randState = r.randState * 1103515245ULL + 12345ULL;
      return Value::ofInt(static_cast<int64_t>((r.randState / 65536ULL) % 2147483648ULL));
    }
    case BI::Srand: r.randState = static_cast<uint64_t>(A(0)->ei(r)); return Value();
    case BI::Time: return Value::ofInt(0);
    case BI::NoOp:
      for (auto& a : args) evalDiscard(a.get(), r);
      return Value::ofInt(0);
    case BI::StrLen: {
      Value* p = A(0)->lv(r);
      return Value::ofInt(static_cast<int64_t>(strOf(p)->s.size()));
    }
    case BI::StrEmpty: return Value::ofInt(text(r, A(0)).empty() ? 1 : 0);
    case BI::StrSubstr: {
      std::string s = text(r, A(0));
      int64_t p = A(1)->ei(r);
      uint64_t n = args.size() > 2 ? static_cast<uint64_t>(A(2)->ei(r)) : UINT64_MAX;
      if (p < 0 || static_cast<uint64_t>(p) > s.size())
        fail("substr: posisi " + std::to_string(p) + " di luar jangkauan (panjang " + std::to_string(s.size()) + ").");
      return Value(new StrObj(s.substr(static_cast<size_t>(p), static_cast<size_t>(std::min<uint64_t>(n, s.size())))));
    }
    case BI::StrPushBack: {
      int64_t c = A(1)->ei(r);
      StrObj* so = ownString(A(0)->lv(r));
      so->s += static_cast<char>(c);
      if (so->s.size() > kMaxString) fail("String terlalu panjang (lebih dari 16 MB).");
      return Value();
    }
    case BI::StrPopBack: {
      StrObj* so = ownString(A(0)->lv(r));
      if (so->s.empty()) fail("pop_back pada string kosong.");
      so->s.pop_back();
      return Value();
    }
    case BI::StrAt: {
      std::string s = text(r, A(0));
      int64_t i = A(1)->ei(r);
      if (i < 0 || static_cast<uint64_t>(i) >= s.size()) fail(fmtIndexError("string", i, s.size()));
      return Value::ofInt(static_cast<signed char>(s[static_cast<size_t>(i)]));
    }
    case BI::StrFind: {
      std::string s = text(r, A(0));
      std::string what;
      if (A(1)->t->k == K::Char || A(1)->t->k == K::UChar) what = std::string(1, static_cast<char>(A(1)->ei(r)));
      else what = text(r, A(1));
      size_t from = args.size() > 2 ? static_cast<size_t>(A(2)->ei(r)) : 0;
      size_t f = s.find(what, from);
      return Value::ofInt(f == std::string::npos ? -1 : static_cast<int64_t>(f));
    }
    case BI::StrAppend: {
      std::string add = text(r, A(1));
      StrObj* so = ownString(A(0)->lv(r));
      so->s += add;
      if (so->s.size() > kMaxString) fail("String terlalu panjang (lebih dari 16 MB).");
      return Value();
    }
    case BI::ToStringI: {
      int64_t v = A(0)->ei(r);
      return Value(new StrObj(A(0)->t->k == K::ULong ? std::to_string(static_cast<uint64_t>(v)) : std::to_string(v)));
    }
    case BI::ToStringD: {
      char buf[400];
      std::snprintf(buf, sizeof buf, "%f", A(0)->ed(r));
      return Value(new StrObj(buf));
    }
    case BI::Stoi:
    case BI::Stod: {
      std::string s = text(r, A(0));
      const char* b = s.c_str();
      char* end = nullptr;
      errno = 0;
      Value v;
      if (id == BI::Stoi) {
        long long x = std::strtoll(b, &end, 10);
        if (end == b) fail("stoi: teks \"" + s + "\" bukan bilangan bulat.");
        if (errno == ERANGE || x > INT32_MAX || x < INT32_MIN) fail("stoi: bilangan \"" + s + "\" di luar jangkauan int.");
        v.i = x;
      } else {
        double x = std::strtod(b, &end);
        if (end == b) fail("stod: teks \"" + s + "\" bukan bilangan.");
        v.d = x;
      }
      return v;
    }
    case BI::Sort: {
      Value* p = A(0)->lv(r);
      auto* a = static_cast<ArrObj*>(p->o);
      int64_t n = A(1)->ei(r);
      if (!a) fail("Nilai bukan array, tidak bisa diindeks.");
      if (n < 0 || static_cast<uint64_t>(n) > a->v.size()) fail(fmtIndexError("array", n, a->v.size()));
      K ek = A(0)->t->elem->k;
      auto first = a->v.begin(), last = a->v.begin() + n;
      if (isRealK(ek)) std::stable_sort(first, last, [](const Value& x, const Value& y) { return x.d < y.d; });
      else if (ek == K::Str)
        std::stable_sort(first, last, [](const Value& x, const Value& y) {
          return static_cast<StrObj*>(x.o)->s < static_cast<StrObj*>(y.o)->s;
        });
      else if (ek == K::ULong)
        std::stable_sort(first, last, [](const Value& x, const Value& y) {
          return static_cast<uint64_t>(x.i) < static_cast<uint64_t>(y.i);
        });
      else std::stable_sort(first, last, [](const Value& x, const Value& y) { return x.i < y.i; });
      return Value();
    }
    case BI::StrClear: {
      StrObj* so = ownString(A(0)->lv(r));
      so->s.clear();
      return Value();
    }
  }
  return Value();
}

int64_t BuiltinNode::ei(Run& r) {
  Value v = call(r);
  if (t && isRealK(t->k)) return realToInt(v.d, K::Long);
  return v.i;
}

double BuiltinNode::ed(Run& r) {
  Value v = call(r);
  if (t && isIntK(t->k)) return toReal(t->k, v.i);
  return v.d;
}

void BuiltinNode::es(Run& r, std::string& out) {
  Value v = call(r);
  if (t->k == K::Str && v.o) out += static_cast<StrObj*>(v.o)->s;
  else if (t->k == K::Char) out += static_cast<char>(v.i);
}

}  // namespace cinterp
