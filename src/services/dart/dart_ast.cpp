// Kind names, operator texts and the generic walk over children; the kinds
// and each node's children are listed in dart_ast.h.

#include "services/dart/dart_ast.h"

namespace dart {

// The table and the enum both expand DART_NODE_KINDS, so a kind's value is its index:
// LibraryDirective, second in the list, has value 1 and reads kNames[1].
const char* nodeKindName(NodeKind k) {
  static const char* const kNames[] = {
#define DART_NODE_KIND_NAME(Name) #Name,
      DART_NODE_KINDS(DART_NODE_KIND_NAME)
#undef DART_NODE_KIND_NAME
  };
  const auto i = static_cast<std::size_t>(k);
  // Count_ equals the number of names, so it and any larger value give "?" instead of reading past
  // the table.
  return i < sizeof kNames / sizeof kNames[0] ? kNames[i] : "?";
}

const char* binaryOpText(BinaryOp op) {
  switch (op) {
    case BinaryOp::IfNull: return "??";
    case BinaryOp::Or: return "||";
    case BinaryOp::And: return "&&";
    case BinaryOp::Eq: return "==";
    case BinaryOp::Ne: return "!=";
    case BinaryOp::Lt: return "<";
    case BinaryOp::Gt: return ">";
    case BinaryOp::Le: return "<=";
    case BinaryOp::Ge: return ">=";
    case BinaryOp::BitOr: return "|";
    case BinaryOp::BitXor: return "^";
    case BinaryOp::BitAnd: return "&";
    case BinaryOp::Shl: return "<<";
    case BinaryOp::Shr: return ">>";
    case BinaryOp::UShr: return ">>>";
    case BinaryOp::Add: return "+";
    case BinaryOp::Sub: return "-";
    case BinaryOp::Mul: return "*";
    case BinaryOp::Div: return "/";
    case BinaryOp::IntDiv: return "~/";
    case BinaryOp::Mod: return "%";
  }
  // Reached only for a value that is no enumerator. The switch has no default, so compilers that
  // check enum switches can warn when a new operator lacks a case.
  return "?";
}

const char* assignOpText(AssignOp op) {
  switch (op) {
    case AssignOp::Assign: return "=";
    // The backslash splits what would be a trigraph: before C++17 the three characters unescaped
    // stand for `#`.
    case AssignOp::IfNull: return "?\?=";
    case AssignOp::Add: return "+=";
    case AssignOp::Sub: return "-=";
    case AssignOp::Mul: return "*=";
    case AssignOp::Div: return "/=";
    case AssignOp::IntDiv: return "~/=";
    case AssignOp::Mod: return "%=";
    case AssignOp::Shl: return "<<=";
    case AssignOp::Shr: return ">>=";
    case AssignOp::UShr: return ">>>=";
    case AssignOp::BitAnd: return "&=";
    case AssignOp::BitXor: return "^=";
    case AssignOp::BitOr: return "|=";
  }
  return "?";
}

const char* prefixOpText(PrefixOp op) {
  switch (op) {
    case PrefixOp::Neg: return "-";
    case PrefixOp::Not: return "!";
    case PrefixOp::BitNot: return "~";
    case PrefixOp::Inc: return "++";
    case PrefixOp::Dec: return "--";
  }
  return "?";
}

const char* postfixOpText(PostfixOp op) {
  switch (op) {
    case PostfixOp::Inc: return "++";
    case PostfixOp::Dec: return "--";
    case PostfixOp::NullAssert: return "!";
  }
  return "?";
}

// `*out` is written only when the result is true, so callers must test the result before reading
// it. For `a ~/= b` it yields IntDiv.
bool compoundBinaryOp(AssignOp op, BinaryOp* out) {
  switch (op) {
    case AssignOp::Assign: return false;
    case AssignOp::IfNull: *out = BinaryOp::IfNull; return true;
    case AssignOp::Add: *out = BinaryOp::Add; return true;
    case AssignOp::Sub: *out = BinaryOp::Sub; return true;
    case AssignOp::Mul: *out = BinaryOp::Mul; return true;
    case AssignOp::Div: *out = BinaryOp::Div; return true;
    case AssignOp::IntDiv: *out = BinaryOp::IntDiv; return true;
    case AssignOp::Mod: *out = BinaryOp::Mod; return true;
    case AssignOp::Shl: *out = BinaryOp::Shl; return true;
    case AssignOp::Shr: *out = BinaryOp::Shr; return true;
    case AssignOp::UShr: *out = BinaryOp::UShr; return true;
    case AssignOp::BitAnd: *out = BinaryOp::BitAnd; return true;
    case AssignOp::BitXor: *out = BinaryOp::BitXor; return true;
    case AssignOp::BitOr: *out = BinaryOp::BitOr; return true;
  }
  return false;
}

namespace {
// True for node types with a forChildren member, from DART_CHILDREN or handwritten as in
// CompilationUnit; false for leaves such as This.
template <class T>
concept HasChildren = requires(const T& node, void (*visit)(const Node*)) { node.forChildren(visit); };

// The cast is unchecked, so T must be the type that n->kind names.
template <class T, class F>
void visitChildrenOf(const Node* n, const F& visit) {
  // `if constexpr` drops the call for leaf types, where it would not compile.
  if constexpr (HasChildren<T>) static_cast<const T*>(n)->forChildren(visit);
}
}  // namespace

// Visits one level only; walk() adds the recursion. The plain function pointer and ctx keep this
// switch out of the header, while forEachChild passes its callable's address through ctx.
void visitChildren(const Node* n, void (*fn)(void* ctx, const Node* child), void* ctx) {
  if (n == nullptr) return;
  const auto visit = [fn, ctx](const Node* child) { fn(ctx, child); };
  switch (n->kind) {
// Name serves as both enumerator and struct, so each listed kind needs a node type of the same
// name.
#define DART_NODE_KIND_VISIT(Name) \
  case NodeKind::Name:             \
    visitChildrenOf<Name>(n, visit); \
    return;
    DART_NODE_KINDS(DART_NODE_KIND_VISIT)
#undef DART_NODE_KIND_VISIT
    case NodeKind::Count_: return;
  }
}

}  // namespace dart
