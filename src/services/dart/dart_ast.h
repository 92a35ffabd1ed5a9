#pragma once
// The Dart syntax tree.
//
// Contents
//   Node, NodeKind, NodeList ........ every node: kind, offset, length (UTF-16 units)
//   Operators ....................... BinaryOp, AssignOp, PrefixOp, PostfixOp
//   Modifiers ....................... bit set of declaration words (static, final, ...)
//   Unit and directives ............. CompilationUnit, ImportDirective, ...
//   Declarations .................... ClassDeclaration, FunctionDeclaration, MethodDeclaration, ...
//   Parameters and bodies ........... FormalParameterList, FormalParameter, FunctionBody kinds
//   Types ........................... NamedType, FunctionType, RecordType, TypeParameter
//   Statements ...................... Block, IfStatement, ForStatement, SwitchStatement, ...
//   Expressions ..................... Identifier, MethodInvocation, Binary, Cascade, ...
//   Collection elements ............. MapEntry, SpreadElement, IfElement, ForElement
//   Patterns ........................ ConstantPattern, VariablePattern, ObjectPattern, ...
//   Walking ......................... forEachChild, walk
//
// Conventions
// - Nodes live in the arena of their ParsedUnit (dart_unit.h) and are
//   immutable after parsing; pointers stay valid as long as the unit lives.
// - `offset`/`length` span the node's source text in UTF-16 units. A
//   declaration's span begins at its documentation comment or first
//   annotation when it has them; its name node gives the line of the name.
// - Optional children are null pointers; lists are never null (maybe empty).
// - Names are Identifier nodes carrying a NameId; ParsedUnit::name() gives the
//   text. Ids are per unit: equal ids mean equal names within one unit.
// - Where the source misses a required expression the tree holds an
//   ErrorExpression of length 0 at the place it was expected, and a missing
//   name is an Identifier with the empty name; a syntax diagnostic says so.
// - Syntax only: `Foo(1)` is a MethodInvocation (the parser cannot know that
//   Foo is a class), `new Foo(1)` and `const Foo(1)` are InstanceCreations;
//   a bare name is an Identifier whatever it names.
// - The tree's depth is bounded (the parser reports code nested deeper than
//   kMaxNesting), so recursive walks over it cannot exhaust the stack.

#include <cstdint>
#include <type_traits>

namespace dart {

inline constexpr int kMaxNesting = 192;

using NameId = std::uint32_t;

// Every kind of node, once: the enum, the kind names and the walk over a
// node's children are made from this list. Its order is the enum's; the
// group bases below test ranges of it.
#define DART_NODE_KINDS(X) \
  /* Unit and directives */ \
  X(CompilationUnit) X(LibraryDirective) X(ImportDirective) X(ExportDirective) X(PartDirective) \
  X(PartOfDirective) X(Combinator) X(Annotation) \
  /* Declarations */ \
  X(ClassDeclaration) X(MixinDeclaration) X(EnumDeclaration) X(EnumConstant) X(ExtensionDeclaration) \
  X(TypeAlias) X(FunctionDeclaration) X(TopLevelVariableDeclaration) X(FieldDeclaration) X(MethodDeclaration) \
  X(ConstructorDeclaration) X(FieldInitializer) X(SuperInitializer) X(RedirectingInitializer) \
  X(AssertInitializer) X(VariableDeclarationList) X(VariableDeclaration) X(DeclaredIdentifier) \
  /* Parameters and bodies */ \
  X(FormalParameterList) X(FormalParameter) X(BlockFunctionBody) X(ExpressionFunctionBody) \
  X(EmptyFunctionBody) \
  /* Types */ \
  X(NamedType) X(FunctionType) X(RecordType) X(RecordTypeField) X(TypeParameter) \
  /* Statements */ \
  X(Block) X(ExpressionStatement) X(VariableDeclarationStatement) X(PatternVariableDeclarationStatement) \
  X(FunctionDeclarationStatement) X(IfStatement) X(WhileStatement) X(DoStatement) X(ForStatement) \
  X(ForLoopParts) X(ForEachParts) X(SwitchStatement) X(SwitchCase) X(SwitchDefault) X(TryStatement) \
  X(CatchClause) X(BreakStatement) X(ContinueStatement) X(ReturnStatement) X(LabeledStatement) \
  X(AssertStatement) X(EmptyStatement) X(YieldStatement) \
  /* Expressions */ \
  X(Identifier) X(IntegerLiteral) X(DoubleLiteral) X(BooleanLiteral) X(NullLiteral) X(StringLiteral) \
  X(StringChunk) X(SymbolLiteral) X(ListLiteral) X(SetOrMapLiteral) X(RecordLiteral) X(NamedExpression) \
  X(PropertyAccess) X(MethodInvocation) X(FunctionExpressionInvocation) X(ArgumentList) X(IndexExpression) \
  X(InstanceCreation) X(TypeInstantiation) X(Assignment) X(Binary) X(Prefix) X(Postfix) X(Await) X(Throw) \
  X(Rethrow) X(Conditional) X(Cascade) X(CascadeReceiver) X(FunctionExpression) X(This) X(Super) \
  X(Parenthesized) X(IsExpression) X(AsExpression) X(SwitchExpression) X(SwitchExpressionCase) \
  X(ErrorExpression) \
  /* Collection elements */ \
  X(MapEntry) X(SpreadElement) X(IfElement) X(ForElement) \
  /* Patterns */ \
  X(ConstantPattern) X(RelationalPattern) X(LogicalPattern) X(WildcardPattern) X(VariablePattern) \
  X(ObjectPattern) X(RecordPattern) X(PatternField) X(ListPattern) X(MapPattern) X(MapPatternEntry) \
  X(RestPattern) X(CastPattern) X(NullCheckPattern) X(NullAssertPattern) X(ParenthesizedPattern)

enum class NodeKind : std::uint8_t {
#define DART_NODE_KIND_ENUM(Name) Name,
  DART_NODE_KINDS(DART_NODE_KIND_ENUM)
#undef DART_NODE_KIND_ENUM
  Count_
};

// Name of a kind as written above ("MethodInvocation").
const char* nodeKindName(NodeKind k);

struct Node {
  NodeKind kind = NodeKind::ErrorExpression;
  std::int32_t offset = 0;
  std::int32_t length = 0;

  std::int32_t end() const { return offset + length; }
  template <class T>
  bool is() const {
    return T::matches(kind);
  }
  // The node as T, or null when it is of another kind.
  template <class T>
  const T* as() const {
    return T::matches(kind) ? static_cast<const T*>(this) : nullptr;
  }
  template <class T>
  T* as() {
    return T::matches(kind) ? static_cast<T*>(this) : nullptr;
  }
};

// A list of child nodes stored in the arena.
template <class T>
struct NodeList {
  T** items = nullptr;
  std::int32_t count = 0;

  std::int32_t size() const { return count; }
  bool empty() const { return count == 0; }
  T* operator[](std::int32_t i) const { return items[i]; }
  T* const* begin() const { return items; }
  T* const* end() const { return items + count; }
  T* front() const { return items[0]; }
  T* back() const { return items[count - 1]; }
};

#define DART_NODE(Name)                                                       \
  static constexpr NodeKind kKind = NodeKind::Name;                          \
  static constexpr bool matches(NodeKind k) { return k == NodeKind::Name; }  \
  Name() { kind = NodeKind::Name; }

// A node's children, written beside its fields in source order: pointers
// (visited when set) and lists. Kinds without the line have no children.
#define DART_CHILDREN(...)                        \
  template <class F>                              \
  void forChildren(F&& f) const {                 \
    ::dart::detail::visitFields(f, __VA_ARGS__);  \
  }

namespace detail {
template <class F>
void visitField(F& f, const Node* child) {
  if (child != nullptr) f(child);
}
template <class F, class T>
void visitField(F& f, const NodeList<T>& list) {
  for (const Node* child : list) f(child);
}
template <class F, class... Fields>
void visitFields(F& f, const Fields&... fields) {
  (visitField(f, fields), ...);
}
}  // namespace detail

// Group bases: a kind test for the group, no fields of their own.
struct Expr : Node {
  static bool matches(NodeKind k) {
    return k >= NodeKind::Identifier && k <= NodeKind::ErrorExpression && k != NodeKind::StringChunk &&
           k != NodeKind::ArgumentList && k != NodeKind::SwitchExpressionCase;
  }
};
struct Stmt : Node {
  static bool matches(NodeKind k) {
    return (k >= NodeKind::Block && k <= NodeKind::YieldStatement) && k != NodeKind::ForLoopParts &&
           k != NodeKind::ForEachParts && k != NodeKind::SwitchCase && k != NodeKind::SwitchDefault &&
           k != NodeKind::CatchClause;
  }
};
struct TypeAnnotation : Node {
  static bool matches(NodeKind k) {
    return k == NodeKind::NamedType || k == NodeKind::FunctionType || k == NodeKind::RecordType;
  }
};
struct Pattern : Node {
  static bool matches(NodeKind k) {
    return k >= NodeKind::ConstantPattern && k <= NodeKind::ParenthesizedPattern && k != NodeKind::PatternField &&
           k != NodeKind::MapPatternEntry;
  }
};

// ---- Operators ---------------------------------------------------------------

enum class BinaryOp : std::uint8_t {
  IfNull,  // ??
  Or, And,  // || &&
  Eq, Ne,   // == !=
  Lt, Gt, Le, Ge,
  BitOr, BitXor, BitAnd,
  Shl, Shr, UShr,  // << >> >>>
  Add, Sub, Mul, Div, IntDiv, Mod  // + - * / ~/ %
};
enum class AssignOp : std::uint8_t {
  Assign, IfNull,  // = ??=
  Add, Sub, Mul, Div, IntDiv, Mod, Shl, Shr, UShr, BitAnd, BitXor, BitOr
};
enum class PrefixOp : std::uint8_t { Neg, Not, BitNot, Inc, Dec };  // - ! ~ ++ --
enum class PostfixOp : std::uint8_t { Inc, Dec, NullAssert };        // ++ -- !

const char* binaryOpText(BinaryOp op);    // "~/"
const char* assignOpText(AssignOp op);    // "+="
const char* prefixOpText(PrefixOp op);
const char* postfixOpText(PostfixOp op);
// The operator a compound assignment applies (+= gives Add); Assign has none.
bool compoundBinaryOp(AssignOp op, BinaryOp* out);

// ---- Modifiers -----------------------------------------------------------------

enum Modifier : std::uint32_t {
  kAbstract = 1u << 0,
  kBase = 1u << 1,
  kInterface = 1u << 2,
  kFinal = 1u << 3,  // class modifier, or a final variable / parameter
  kSealed = 1u << 4,
  kMixinClass = 1u << 5,  // `mixin class`
  kStatic = 1u << 6,
  kExternal = 1u << 7,
  kConst = 1u << 8,
  kVar = 1u << 9,
  kLate = 1u << 10,
  kCovariant = 1u << 11,
  kFactory = 1u << 12,
  kRequired = 1u << 13,  // named parameter marked `required`
};

// ---- Unit and directives ------------------------------------------------------

struct Annotation;
struct Identifier;
struct StringLiteral;
struct NamedType;
struct TypeAnnotation;
struct TypeParameter;
struct FormalParameterList;
struct FunctionBody;
struct FunctionExpression;
struct ArgumentList;
struct Block;
struct VariableDeclarationList;

// Base of every declaration and directive: documentation and annotations.
struct Declaration : Node {
  static bool matches(NodeKind k) {
    return (k >= NodeKind::LibraryDirective && k <= NodeKind::PartOfDirective) ||
           (k >= NodeKind::ClassDeclaration && k <= NodeKind::ConstructorDeclaration);
  }
  NodeList<Annotation> metadata;
  std::int32_t docOffset = -1;  // documentation comment (/// lines or /** */), -1 when none
  std::int32_t docLength = 0;
  std::uint32_t modifiers = 0;  // Modifier bits
  bool has(Modifier m) const { return (modifiers & m) != 0; }
};

struct CompilationUnit : Node {
  DART_NODE(CompilationUnit)
  // Directives and declarations interleaved in source order (a misplaced
  // import may follow a declaration).
  template <class F>
  void forChildren(F&& f) const {
    std::int32_t i = 0, j = 0;
    while (i < directives.size() || j < declarations.size()) {
      if (j >= declarations.size() || (i < directives.size() && directives[i]->offset < declarations[j]->offset))
        f(directives[i++]);
      else
        f(declarations[j++]);
    }
  }
  NodeList<Declaration> directives;    // library, import, export, part, part of; in source order
  NodeList<Declaration> declarations;  // top-level declarations in source order
};

struct LibraryDirective : Declaration {
  DART_NODE(LibraryDirective)
  DART_CHILDREN(metadata, name)
  NodeList<Identifier> name;  // dotted name parts; empty for `library;`
};

struct Combinator : Node {
  DART_NODE(Combinator)
  DART_CHILDREN(names)
  bool hide = false;  // `hide` rather than `show`
  NodeList<Identifier> names;
};

struct ImportDirective : Declaration {
  DART_NODE(ImportDirective)
  DART_CHILDREN(metadata, uri, prefix, combinators)
  StringLiteral* uri = nullptr;
  bool deferred = false;
  Identifier* prefix = nullptr;  // `as p`
  NodeList<Combinator> combinators;
};

struct ExportDirective : Declaration {
  DART_NODE(ExportDirective)
  DART_CHILDREN(metadata, uri, combinators)
  StringLiteral* uri = nullptr;
  NodeList<Combinator> combinators;
};

struct PartDirective : Declaration {
  DART_NODE(PartDirective)
  DART_CHILDREN(metadata, uri)
  StringLiteral* uri = nullptr;
};

struct PartOfDirective : Declaration {
  DART_NODE(PartOfDirective)
  DART_CHILDREN(metadata, uri, libraryName)
  StringLiteral* uri = nullptr;      // `part of 'main.dart';`
  NodeList<Identifier> libraryName;  // `part of my.lib;`
};

// `@override`, `@Deprecated('x')`, `@p.Name.ctor(...)`.
struct Annotation : Node {
  DART_NODE(Annotation)
  DART_CHILDREN(name, constructorName, arguments)
  Node* name = nullptr;  // Identifier or PropertyAccess (prefix.Name)
  Identifier* constructorName = nullptr;
  ArgumentList* arguments = nullptr;  // null without parentheses
};

// ---- Declarations -------------------------------------------------------------

struct ClassDeclaration : Declaration {
  DART_NODE(ClassDeclaration)
  DART_CHILDREN(metadata, name, typeParameters, superclass, mixins, interfaces, members)
  // modifiers: kAbstract, kBase, kInterface, kFinal, kSealed, kMixinClass
  Identifier* name = nullptr;
  NodeList<TypeParameter> typeParameters;
  NamedType* superclass = nullptr;  // extends
  NodeList<NamedType> mixins;       // with
  NodeList<NamedType> interfaces;   // implements
  NodeList<Declaration> members;    // fields, methods, constructors in source order
  std::int32_t leftBrace = -1;      // offsets; -1 when missing
  std::int32_t rightBrace = -1;
};

struct MixinDeclaration : Declaration {
  DART_NODE(MixinDeclaration)
  DART_CHILDREN(metadata, name, typeParameters, onTypes, interfaces, members)
  Identifier* name = nullptr;
  NodeList<TypeParameter> typeParameters;
  NodeList<NamedType> onTypes;
  NodeList<NamedType> interfaces;
  NodeList<Declaration> members;
  std::int32_t leftBrace = -1;
  std::int32_t rightBrace = -1;
};

struct EnumConstant : Declaration {
  DART_NODE(EnumConstant)
  DART_CHILDREN(metadata, name, typeArguments, constructorName, arguments)
  Identifier* name = nullptr;
  NodeList<TypeAnnotation> typeArguments;
  Identifier* constructorName = nullptr;  // `a.named(...)`
  ArgumentList* arguments = nullptr;      // null without parentheses
};

struct EnumDeclaration : Declaration {
  DART_NODE(EnumDeclaration)
  DART_CHILDREN(metadata, name, typeParameters, mixins, interfaces, constants, members)
  Identifier* name = nullptr;
  NodeList<TypeParameter> typeParameters;
  NodeList<NamedType> mixins;
  NodeList<NamedType> interfaces;
  NodeList<EnumConstant> constants;
  NodeList<Declaration> members;
  std::int32_t leftBrace = -1;
  std::int32_t rightBrace = -1;
};

struct ExtensionDeclaration : Declaration {
  DART_NODE(ExtensionDeclaration)
  DART_CHILDREN(metadata, name, typeParameters, onType, members)
  Identifier* name = nullptr;  // null for an unnamed extension
  NodeList<TypeParameter> typeParameters;
  TypeAnnotation* onType = nullptr;
  NodeList<Declaration> members;
  std::int32_t leftBrace = -1;
  std::int32_t rightBrace = -1;
};

// `typedef Name<T> = Type;` (type set) or the older function form
// `typedef int Name(int x);` (returnType and parameters set).
struct TypeAlias : Declaration {
  DART_NODE(TypeAlias)
  DART_CHILDREN(metadata, returnType, name, typeParameters, parameters, type)
  TypeAnnotation* returnType = nullptr;
  Identifier* name = nullptr;
  NodeList<TypeParameter> typeParameters;
  FormalParameterList* parameters = nullptr;
  TypeAnnotation* type = nullptr;
};

enum class PropertyKind : std::uint8_t { None, Getter, Setter };

// A top-level or local function, getter or setter. The callable part
// (type parameters, parameters, body) is a FunctionExpression, the same node a
// closure is, so both run alike.
struct FunctionDeclaration : Declaration {
  DART_NODE(FunctionDeclaration)
  DART_CHILDREN(metadata, returnType, name, function)
  // modifiers: kExternal
  TypeAnnotation* returnType = nullptr;
  PropertyKind property = PropertyKind::None;
  Identifier* name = nullptr;
  FunctionExpression* function = nullptr;  // its parameters are null for a getter
};

struct TopLevelVariableDeclaration : Declaration {
  DART_NODE(TopLevelVariableDeclaration)
  DART_CHILDREN(metadata, variables)
  // modifiers: kExternal
  VariableDeclarationList* variables = nullptr;
};

struct FieldDeclaration : Declaration {
  DART_NODE(FieldDeclaration)
  DART_CHILDREN(metadata, fields)
  // modifiers: kStatic, kCovariant, kAbstract, kExternal (var/final/const/late are on the list)
  VariableDeclarationList* fields = nullptr;
};

struct MethodDeclaration : Declaration {
  DART_NODE(MethodDeclaration)
  DART_CHILDREN(metadata, returnType, name, typeParameters, parameters, body)
  // modifiers: kStatic, kExternal, kAbstract (set when the body is `;`)
  TypeAnnotation* returnType = nullptr;
  PropertyKind property = PropertyKind::None;
  bool isOperator = false;
  // The method's name; for an operator its text ("+", "==", "[]", "[]=",
  // "unary-" for the negation written `operator -()`), spanning the operator.
  Identifier* name = nullptr;
  NodeList<TypeParameter> typeParameters;
  FormalParameterList* parameters = nullptr;  // null for a getter
  FunctionBody* body = nullptr;
};

struct ConstructorDeclaration : Declaration {
  DART_NODE(ConstructorDeclaration)
  DART_CHILDREN(metadata, className, name, parameters, initializers, redirectedType, redirectedName, body)
  // modifiers: kConst, kFactory, kExternal
  Identifier* className = nullptr;  // the class name as written before the optional `.name`
  Identifier* name = nullptr;       // null for the unnamed constructor
  FormalParameterList* parameters = nullptr;
  NodeList<Node> initializers;  // FieldInitializer, SuperInitializer, RedirectingInitializer, AssertInitializer
  NamedType* redirectedType = nullptr;  // `factory A() = B.named;`
  Identifier* redirectedName = nullptr;
  FunctionBody* body = nullptr;  // EmptyFunctionBody for `;` and for a redirecting factory
};

// `this.x = e` or `x = e` in an initializer list.
struct FieldInitializer : Node {
  DART_NODE(FieldInitializer)
  DART_CHILDREN(field, value)
  bool hasThis = false;
  Identifier* field = nullptr;
  Expr* value = nullptr;
};

// `super(...)` or `super.name(...)`.
struct SuperInitializer : Node {
  DART_NODE(SuperInitializer)
  DART_CHILDREN(name, arguments)
  Identifier* name = nullptr;
  ArgumentList* arguments = nullptr;
};

// `this(...)` or `this.name(...)`.
struct RedirectingInitializer : Node {
  DART_NODE(RedirectingInitializer)
  DART_CHILDREN(name, arguments)
  Identifier* name = nullptr;
  ArgumentList* arguments = nullptr;
};

struct AssertInitializer : Node {
  DART_NODE(AssertInitializer)
  DART_CHILDREN(condition, message)
  Expr* condition = nullptr;
  Expr* message = nullptr;
};

// `final int a = 1, b;`: the words, the type and the declared variables.
struct VariableDeclaration;
struct VariableDeclarationList : Node {
  DART_NODE(VariableDeclarationList)
  DART_CHILDREN(type, variables)
  std::uint32_t modifiers = 0;  // kVar, kFinal, kConst, kLate
  TypeAnnotation* type = nullptr;
  NodeList<VariableDeclaration> variables;
  bool has(Modifier m) const { return (modifiers & m) != 0; }
};

struct VariableDeclaration : Node {
  DART_NODE(VariableDeclaration)
  DART_CHILDREN(name, initializer)
  Identifier* name = nullptr;
  Expr* initializer = nullptr;
};

// The loop variable of a for-in: `var x`, `final String s`, `int n`.
struct DeclaredIdentifier : Node {
  DART_NODE(DeclaredIdentifier)
  DART_CHILDREN(type, name)
  std::uint32_t modifiers = 0;  // kVar, kFinal, kConst, kLate
  TypeAnnotation* type = nullptr;
  Identifier* name = nullptr;
};

// ---- Parameters and bodies --------------------------------------------------

enum class ParameterKind : std::uint8_t { RequiredPositional, OptionalPositional, Named };
enum class ParameterPrefix : std::uint8_t { None, This, Super };  // `this.x`, `super.x`

struct FormalParameter : Node {
  DART_NODE(FormalParameter)
  DART_CHILDREN(type, name, parameters, defaultValue)
  ParameterKind parameterKind = ParameterKind::RequiredPositional;
  ParameterPrefix prefix = ParameterPrefix::None;
  std::uint32_t modifiers = 0;  // kRequired, kFinal, kVar, kConst, kCovariant
  // The declared type; for a function-typed parameter `int f(int x)` its
  // return type (and `parameters` holds its parameter list).
  TypeAnnotation* type = nullptr;
  Identifier* name = nullptr;  // null only in a function type: `int Function(int)`
  FormalParameterList* parameters = nullptr;  // a function-typed parameter's own parameters
  bool nullableFunction = false;              // `int f(int x)?`
  Expr* defaultValue = nullptr;
  bool has(Modifier m) const { return (modifiers & m) != 0; }
  bool isNamed() const { return parameterKind == ParameterKind::Named; }
  bool isOptional() const { return parameterKind != ParameterKind::RequiredPositional && !(modifiers & kRequired); }
};

struct FormalParameterList : Node {
  DART_NODE(FormalParameterList)
  DART_CHILDREN(parameters)
  NodeList<FormalParameter> parameters;  // in order; kinds tell the [ ] and { } groups
};

enum class AsyncKind : std::uint8_t { Sync, Async, SyncStar, AsyncStar };

struct FunctionBody : Node {
  static bool matches(NodeKind k) {
    return k == NodeKind::BlockFunctionBody || k == NodeKind::ExpressionFunctionBody ||
           k == NodeKind::EmptyFunctionBody;
  }
  AsyncKind asyncKind = AsyncKind::Sync;
  bool isAsync() const { return asyncKind == AsyncKind::Async || asyncKind == AsyncKind::AsyncStar; }
  bool isGenerator() const { return asyncKind == AsyncKind::SyncStar || asyncKind == AsyncKind::AsyncStar; }
};

struct BlockFunctionBody : FunctionBody {
  DART_NODE(BlockFunctionBody)
  DART_CHILDREN(block)
  Block* block = nullptr;
};

struct ExpressionFunctionBody : FunctionBody {
  DART_NODE(ExpressionFunctionBody)
  DART_CHILDREN(expression)
  Expr* expression = nullptr;  // after `=>`
};

// `;` (abstract or external members, bodiless constructors) or a missing body.
struct EmptyFunctionBody : FunctionBody {
  DART_NODE(EmptyFunctionBody)
};

// ---- Types ----------------------------------------------------------------------

// `int`, `List<String>?`, `p.Type`, `void`, `dynamic`, `Function`.
struct NamedType : TypeAnnotation {
  DART_NODE(NamedType)
  DART_CHILDREN(prefix, name, typeArguments)
  Identifier* prefix = nullptr;  // import prefix
  Identifier* name = nullptr;
  NodeList<TypeAnnotation> typeArguments;
  bool nullable = false;
};

// `int Function(int a, [String b])?`
struct FunctionType : TypeAnnotation {
  DART_NODE(FunctionType)
  DART_CHILDREN(returnType, typeParameters, parameters)
  TypeAnnotation* returnType = nullptr;  // null when omitted
  NodeList<TypeParameter> typeParameters;
  FormalParameterList* parameters = nullptr;
  bool nullable = false;
};

struct RecordTypeField : Node {
  DART_NODE(RecordTypeField)
  DART_CHILDREN(type, name)
  TypeAnnotation* type = nullptr;
  Identifier* name = nullptr;
};

// `(int, String name, {bool flag})`
struct RecordType : TypeAnnotation {
  DART_NODE(RecordType)
  DART_CHILDREN(positional, named)
  NodeList<RecordTypeField> positional;
  NodeList<RecordTypeField> named;
  bool nullable = false;
};

struct TypeParameter : Node {
  DART_NODE(TypeParameter)
  DART_CHILDREN(name, bound)
  Identifier* name = nullptr;
  TypeAnnotation* bound = nullptr;  // extends
};

// ---- Statements ---------------------------------------------------------------


struct Pattern;

struct Block : Stmt {
  DART_NODE(Block)
  DART_CHILDREN(statements)
  NodeList<Stmt> statements;
  std::int32_t rightBrace = -1;  // offset of `}`, -1 when missing
};

struct ExpressionStatement : Stmt {
  DART_NODE(ExpressionStatement)
  DART_CHILDREN(expression)
  Expr* expression = nullptr;  // the statement's span includes its `;`
};

struct VariableDeclarationStatement : Stmt {
  DART_NODE(VariableDeclarationStatement)
  DART_CHILDREN(variables)
  VariableDeclarationList* variables = nullptr;
};

// `var (a, b) = pair;`, `final [x, y] = list;`
struct PatternVariableDeclarationStatement : Stmt {
  DART_NODE(PatternVariableDeclarationStatement)
  DART_CHILDREN(pattern, initializer)
  std::uint32_t modifiers = 0;  // kVar or kFinal
  Pattern* pattern = nullptr;
  Expr* initializer = nullptr;
};

struct FunctionDeclarationStatement : Stmt {
  DART_NODE(FunctionDeclarationStatement)
  DART_CHILDREN(function)
  FunctionDeclaration* function = nullptr;
};

struct IfStatement : Stmt {
  DART_NODE(IfStatement)
  DART_CHILDREN(condition, casePattern, guard, thenStatement, elseStatement)
  Expr* condition = nullptr;      // for `if (e case P when g)` the scrutinee e
  Pattern* casePattern = nullptr;  // P of `if (e case P)`
  Expr* guard = nullptr;           // g of `when g`
  Stmt* thenStatement = nullptr;
  Stmt* elseStatement = nullptr;
};

struct WhileStatement : Stmt {
  DART_NODE(WhileStatement)
  DART_CHILDREN(condition, body)
  Expr* condition = nullptr;
  Stmt* body = nullptr;
};

struct DoStatement : Stmt {
  DART_NODE(DoStatement)
  DART_CHILDREN(body, condition)
  Stmt* body = nullptr;
  Expr* condition = nullptr;
};

// `for (init; condition; updaters)`: either variables or initializer expressions.
struct ForLoopParts : Node {
  DART_NODE(ForLoopParts)
  DART_CHILDREN(variables, initializers, condition, updaters)
  VariableDeclarationList* variables = nullptr;
  NodeList<Expr> initializers;
  Expr* condition = nullptr;
  NodeList<Expr> updaters;
};

// `for (var x in xs)`, `for (x in xs)`, `for (final (a, b) in pairs)`: one of
// variable, target, pattern is set.
struct ForEachParts : Node {
  DART_NODE(ForEachParts)
  DART_CHILDREN(variable, target, pattern, iterable)
  DeclaredIdentifier* variable = nullptr;
  Expr* target = nullptr;        // an existing variable (or other assignable expression)
  std::uint32_t patternModifiers = 0;  // kVar / kFinal before a pattern
  Pattern* pattern = nullptr;
  Expr* iterable = nullptr;
};

struct ForStatement : Stmt {
  DART_NODE(ForStatement)
  DART_CHILDREN(parts, body)
  bool isAwait = false;  // `await for`
  Node* parts = nullptr;  // ForLoopParts or ForEachParts
  Stmt* body = nullptr;
};

struct SwitchMember : Node {
  static bool matches(NodeKind k) { return k == NodeKind::SwitchCase || k == NodeKind::SwitchDefault; }
  NodeList<Identifier> labels;
  NodeList<Stmt> statements;
};

// `case P when g:` followed by statements. A plain `case 1:` has a
// ConstantPattern.
struct SwitchCase : SwitchMember {
  DART_NODE(SwitchCase)
  DART_CHILDREN(labels, pattern, guard, statements)
  Pattern* pattern = nullptr;
  Expr* guard = nullptr;
};

struct SwitchDefault : SwitchMember {
  DART_NODE(SwitchDefault)
  DART_CHILDREN(labels, statements)
};

struct SwitchStatement : Stmt {
  DART_NODE(SwitchStatement)
  DART_CHILDREN(subject, members)
  Expr* subject = nullptr;
  NodeList<SwitchMember> members;
  std::int32_t rightBrace = -1;
};

// `on T catch (e, s) { ... }`
struct CatchClause : Node {
  DART_NODE(CatchClause)
  DART_CHILDREN(onType, exceptionParameter, stackTraceParameter, body)
  TypeAnnotation* onType = nullptr;
  Identifier* exceptionParameter = nullptr;
  Identifier* stackTraceParameter = nullptr;
  Block* body = nullptr;
};

struct TryStatement : Stmt {
  DART_NODE(TryStatement)
  DART_CHILDREN(body, catchClauses, finallyBlock)
  Block* body = nullptr;
  NodeList<CatchClause> catchClauses;
  Block* finallyBlock = nullptr;
};

struct BreakStatement : Stmt {
  DART_NODE(BreakStatement)
  DART_CHILDREN(label)
  Identifier* label = nullptr;
};

struct ContinueStatement : Stmt {
  DART_NODE(ContinueStatement)
  DART_CHILDREN(label)
  Identifier* label = nullptr;
};

struct ReturnStatement : Stmt {
  DART_NODE(ReturnStatement)
  DART_CHILDREN(expression)
  Expr* expression = nullptr;
};

struct LabeledStatement : Stmt {
  DART_NODE(LabeledStatement)
  DART_CHILDREN(labels, statement)
  NodeList<Identifier> labels;
  Stmt* statement = nullptr;
};

struct AssertStatement : Stmt {
  DART_NODE(AssertStatement)
  DART_CHILDREN(condition, message)
  Expr* condition = nullptr;
  Expr* message = nullptr;
};

// A lone `;` where a statement stands.
struct EmptyStatement : Stmt {
  DART_NODE(EmptyStatement)
};

struct YieldStatement : Stmt {
  DART_NODE(YieldStatement)
  DART_CHILDREN(expression)
  bool star = false;  // yield*
  Expr* expression = nullptr;
};

// ---- Expressions ----------------------------------------------------------------

struct Identifier : Expr {
  DART_NODE(Identifier)
  NameId name = 0;
};

struct IntegerLiteral : Expr {
  DART_NODE(IntegerLiteral)
  std::int64_t value = 0;  // hexadecimal literals above 2^63-1 wrap, as in Dart
  bool outOfRange = false;  // decimal above 2^63 or hex above 64 bits: a compile error in Dart
};

struct DoubleLiteral : Expr {
  DART_NODE(DoubleLiteral)
  double value = 0;
};

struct BooleanLiteral : Expr {
  DART_NODE(BooleanLiteral)
  bool value = false;
};

struct NullLiteral : Expr {
  DART_NODE(NullLiteral)
};

// Literal text between interpolations, escapes already applied.
// ParsedUnit::chunkText() gives it.
struct StringChunk : Node {
  DART_NODE(StringChunk)
  std::int32_t cookedStart = 0;
  std::int32_t cookedLength = 0;
};

// A string literal, or several adjacent ones ('a' 'b') joined. `parts` holds
// StringChunks and interpolated expressions in order.
struct StringLiteral : Expr {
  DART_NODE(StringLiteral)
  DART_CHILDREN(parts)
  NodeList<Node> parts;
  bool raw = false;        // r'...' (the first literal's)
  bool multiline = false;  // ''' or """ (the first literal's)
  bool interpolated() const {
    for (Node* p : parts)
      if (p->kind != NodeKind::StringChunk) return true;
    return false;
  }
};

struct SymbolLiteral : Expr {
  DART_NODE(SymbolLiteral)
  DART_CHILDREN(components)
  NodeList<Identifier> components;  // #a.b
};

// Elements of collection literals are expressions or the element nodes
// MapEntry, SpreadElement, IfElement, ForElement.
struct ListLiteral : Expr {
  DART_NODE(ListLiteral)
  DART_CHILDREN(typeArguments, elements)
  bool isConst = false;
  NodeList<TypeAnnotation> typeArguments;
  NodeList<Node> elements;
};

enum class CollectionKind : std::uint8_t { Set, Map };

// `{...}`: a Map when it has a key: value entry, two type arguments, or
// nothing to tell (`{}`); a Set otherwise. Spreads and for/if elements whose
// innermost element decides count as that element.
struct SetOrMapLiteral : Expr {
  DART_NODE(SetOrMapLiteral)
  DART_CHILDREN(typeArguments, elements)
  bool isConst = false;
  CollectionKind collection = CollectionKind::Map;
  NodeList<TypeAnnotation> typeArguments;
  NodeList<Node> elements;
};

// `(1, 2)`, `(x: 1, 2)`, `(1,)`; named fields are NamedExpressions.
struct RecordLiteral : Expr {
  DART_NODE(RecordLiteral)
  DART_CHILDREN(fields)
  bool isConst = false;
  NodeList<Expr> fields;
};

// `name: value` in an argument list or record literal.
struct NamedExpression : Expr {
  DART_NODE(NamedExpression)
  DART_CHILDREN(name, expression)
  Identifier* name = nullptr;
  Expr* expression = nullptr;
};

// `target.name` or `target?.name`. In a cascade section the innermost target
// is the CascadeReceiver.
struct PropertyAccess : Expr {
  DART_NODE(PropertyAccess)
  DART_CHILDREN(target, name)
  Expr* target = nullptr;
  Identifier* name = nullptr;
  bool nullAware = false;
  std::int32_t operatorOffset = 0;
};

struct ArgumentList : Node {
  DART_NODE(ArgumentList)
  DART_CHILDREN(arguments)
  NodeList<Expr> arguments;  // named arguments are NamedExpressions
};

// `name(args)`, `target.name(args)`, `target?.name<T>(args)`.
struct MethodInvocation : Expr {
  DART_NODE(MethodInvocation)
  DART_CHILDREN(target, methodName, typeArguments, arguments)
  Expr* target = nullptr;  // null for a call by bare name
  bool nullAware = false;
  Identifier* methodName = nullptr;
  NodeList<TypeAnnotation> typeArguments;
  ArgumentList* arguments = nullptr;
};

// A call whose callee is a computed value: `(f)(1)`, `list[0](2)`, `f(1)(2)`.
struct FunctionExpressionInvocation : Expr {
  DART_NODE(FunctionExpressionInvocation)
  DART_CHILDREN(function, typeArguments, arguments)
  Expr* function = nullptr;
  NodeList<TypeAnnotation> typeArguments;
  ArgumentList* arguments = nullptr;
};

struct IndexExpression : Expr {
  DART_NODE(IndexExpression)
  DART_CHILDREN(target, index)
  Expr* target = nullptr;
  Expr* index = nullptr;
  bool nullAware = false;  // `a?[i]`
};

enum class CreationKeyword : std::uint8_t { New, Const };

// `new T(args)`, `const T.named(args)`.
struct InstanceCreation : Expr {
  DART_NODE(InstanceCreation)
  DART_CHILDREN(type, constructorName, arguments)
  CreationKeyword keyword = CreationKeyword::New;
  NamedType* type = nullptr;
  Identifier* constructorName = nullptr;
  ArgumentList* arguments = nullptr;
};

// Type arguments applied to a name that is not called at once: `List<int>` in
// `List<int>.filled(3, 0)` (the target of that MethodInvocation) or a
// generic function reference `f<int>`.
struct TypeInstantiation : Expr {
  DART_NODE(TypeInstantiation)
  DART_CHILDREN(target, typeArguments)
  Expr* target = nullptr;
  NodeList<TypeAnnotation> typeArguments;
};

struct Assignment : Expr {
  DART_NODE(Assignment)
  DART_CHILDREN(target, value)
  AssignOp op = AssignOp::Assign;
  std::int32_t operatorOffset = 0;
  Expr* target = nullptr;
  Expr* value = nullptr;
};

struct Binary : Expr {
  DART_NODE(Binary)
  DART_CHILDREN(left, right)
  BinaryOp op = BinaryOp::Add;
  std::int32_t operatorOffset = 0;
  Expr* left = nullptr;
  Expr* right = nullptr;
};

struct Prefix : Expr {
  DART_NODE(Prefix)
  DART_CHILDREN(operand)
  PrefixOp op = PrefixOp::Neg;
  Expr* operand = nullptr;
};

struct Postfix : Expr {
  DART_NODE(Postfix)
  DART_CHILDREN(operand)
  PostfixOp op = PostfixOp::Inc;
  Expr* operand = nullptr;
};

struct Await : Expr {
  DART_NODE(Await)
  DART_CHILDREN(expression)
  Expr* expression = nullptr;
};

struct Throw : Expr {
  DART_NODE(Throw)
  DART_CHILDREN(expression)
  Expr* expression = nullptr;
};

struct Rethrow : Expr {
  DART_NODE(Rethrow)
};

struct Conditional : Expr {
  DART_NODE(Conditional)
  DART_CHILDREN(condition, thenExpression, elseExpression)
  Expr* condition = nullptr;
  Expr* thenExpression = nullptr;
  Expr* elseExpression = nullptr;
};

// `target..a = 1..b()`: the target is evaluated once; each section is an
// expression whose innermost target is a CascadeReceiver standing for it.
struct Cascade : Expr {
  DART_NODE(Cascade)
  DART_CHILDREN(target, sections)
  Expr* target = nullptr;
  NodeList<Expr> sections;
  bool nullAware = false;  // the first section is `?..`
};

// The value of a cascade's target inside a section; spans the `..`.
struct CascadeReceiver : Expr {
  DART_NODE(CascadeReceiver)
};

// A closure, and the callable part of every function declaration.
struct FunctionExpression : Expr {
  DART_NODE(FunctionExpression)
  DART_CHILDREN(typeParameters, parameters, body)
  NodeList<TypeParameter> typeParameters;
  FormalParameterList* parameters = nullptr;  // null for a getter
  FunctionBody* body = nullptr;
};

struct This : Expr {
  DART_NODE(This)
};

struct Super : Expr {
  DART_NODE(Super)
};

struct Parenthesized : Expr {
  DART_NODE(Parenthesized)
  DART_CHILDREN(expression)
  Expr* expression = nullptr;
};

struct IsExpression : Expr {
  DART_NODE(IsExpression)
  DART_CHILDREN(expression, type)
  Expr* expression = nullptr;
  TypeAnnotation* type = nullptr;
  bool negated = false;  // is!
};

struct AsExpression : Expr {
  DART_NODE(AsExpression)
  DART_CHILDREN(expression, type)
  Expr* expression = nullptr;
  TypeAnnotation* type = nullptr;
};

struct SwitchExpressionCase : Node {
  DART_NODE(SwitchExpressionCase)
  DART_CHILDREN(pattern, guard, expression)
  Pattern* pattern = nullptr;
  Expr* guard = nullptr;
  Expr* expression = nullptr;
};

struct SwitchExpression : Expr {
  DART_NODE(SwitchExpression)
  DART_CHILDREN(subject, cases)
  Expr* subject = nullptr;
  NodeList<SwitchExpressionCase> cases;
};

// Stands where an expression was required but the source has none.
struct ErrorExpression : Expr {
  DART_NODE(ErrorExpression)
};

// ---- Collection elements ---------------------------------------------------------

struct MapEntry : Node {
  DART_NODE(MapEntry)
  DART_CHILDREN(key, value)
  Expr* key = nullptr;
  Expr* value = nullptr;
};

struct SpreadElement : Node {
  DART_NODE(SpreadElement)
  DART_CHILDREN(expression)
  bool nullAware = false;  // ...?
  Expr* expression = nullptr;
};

struct IfElement : Node {
  DART_NODE(IfElement)
  DART_CHILDREN(condition, casePattern, guard, thenElement, elseElement)
  Expr* condition = nullptr;
  Pattern* casePattern = nullptr;
  Expr* guard = nullptr;
  Node* thenElement = nullptr;
  Node* elseElement = nullptr;
};

struct ForElement : Node {
  DART_NODE(ForElement)
  DART_CHILDREN(parts, body)
  bool isAwait = false;
  Node* parts = nullptr;  // ForLoopParts or ForEachParts
  Node* body = nullptr;
};

// ---- Patterns ---------------------------------------------------------------------
// In a switch case or `if (x case ...)` a bare name is a ConstantPattern; in
// a declaration (`var (a, b) = ...`) it is a VariablePattern.

struct ConstantPattern : Pattern {
  DART_NODE(ConstantPattern)
  DART_CHILDREN(expression)
  bool isConst = false;
  Expr* expression = nullptr;
};

// `> 5`, `== 'a'`, `!= null`
struct RelationalPattern : Pattern {
  DART_NODE(RelationalPattern)
  DART_CHILDREN(operand)
  BinaryOp op = BinaryOp::Eq;  // Eq, Ne, Lt, Gt, Le, Ge
  Expr* operand = nullptr;
};

struct LogicalPattern : Pattern {
  DART_NODE(LogicalPattern)
  DART_CHILDREN(left, right)
  bool isOr = false;  // `||` rather than `&&`
  Pattern* left = nullptr;
  Pattern* right = nullptr;
};

// `_`, `int _`, `var _`
struct WildcardPattern : Pattern {
  DART_NODE(WildcardPattern)
  DART_CHILDREN(type)
  std::uint32_t modifiers = 0;
  TypeAnnotation* type = nullptr;
};

// `var x`, `final int n`, `String s` (and a bare `x` in declarations)
struct VariablePattern : Pattern {
  DART_NODE(VariablePattern)
  DART_CHILDREN(type, name)
  std::uint32_t modifiers = 0;  // kVar, kFinal
  TypeAnnotation* type = nullptr;
  Identifier* name = nullptr;
};

// `name: pattern`, `:name` (name taken from the variable), or a positional pattern.
struct PatternField : Node {
  DART_NODE(PatternField)
  DART_CHILDREN(name, pattern)
  Identifier* name = nullptr;  // null for a positional field
  bool implicitName = false;   // `:x` / `:var x`
  Pattern* pattern = nullptr;
};

// `Circle(radius: r)`
struct ObjectPattern : Pattern {
  DART_NODE(ObjectPattern)
  DART_CHILDREN(type, fields)
  NamedType* type = nullptr;
  NodeList<PatternField> fields;
};

// `(a, b)`, `(x: 1, y: var y)`
struct RecordPattern : Pattern {
  DART_NODE(RecordPattern)
  DART_CHILDREN(fields)
  NodeList<PatternField> fields;
};

struct ListPattern : Pattern {
  DART_NODE(ListPattern)
  DART_CHILDREN(typeArguments, elements)
  NodeList<TypeAnnotation> typeArguments;
  NodeList<Pattern> elements;  // may contain one RestPattern
};

struct MapPatternEntry : Node {
  DART_NODE(MapPatternEntry)
  DART_CHILDREN(key, value)
  Expr* key = nullptr;
  Pattern* value = nullptr;
};

struct MapPattern : Pattern {
  DART_NODE(MapPattern)
  DART_CHILDREN(typeArguments, entries)
  NodeList<TypeAnnotation> typeArguments;
  NodeList<MapPatternEntry> entries;
};

// `...` or `...rest` in a list pattern.
struct RestPattern : Pattern {
  DART_NODE(RestPattern)
  DART_CHILDREN(pattern)
  Pattern* pattern = nullptr;
};

struct CastPattern : Pattern {
  DART_NODE(CastPattern)
  DART_CHILDREN(pattern, type)
  Pattern* pattern = nullptr;
  TypeAnnotation* type = nullptr;
};

struct NullCheckPattern : Pattern {
  DART_NODE(NullCheckPattern)
  DART_CHILDREN(pattern)
  Pattern* pattern = nullptr;
};

struct NullAssertPattern : Pattern {
  DART_NODE(NullAssertPattern)
  DART_CHILDREN(pattern)
  Pattern* pattern = nullptr;
};

struct ParenthesizedPattern : Pattern {
  DART_NODE(ParenthesizedPattern)
  DART_CHILDREN(pattern)
  Pattern* pattern = nullptr;
};

#undef DART_NODE

// ---- Walking ------------------------------------------------------------------------

// Calls fn(ctx, child) for every direct child of n in source order.
void visitChildren(const Node* n, void (*fn)(void* ctx, const Node* child), void* ctx);

template <class F>
void forEachChild(const Node* n, F&& f) {
  visitChildren(
      n, [](void* ctx, const Node* child) { (*static_cast<std::remove_reference_t<F>*>(ctx))(child); }, &f);
}

// Depth-first, parents before children, in source order. `visit` returns
// false to skip a node's children.
template <class F>
void walk(const Node* n, F&& visit) {
  if (n == nullptr || !visit(n)) return;
  forEachChild(n, [&visit](const Node* child) { walk(child, visit); });
}

}  // namespace dart
