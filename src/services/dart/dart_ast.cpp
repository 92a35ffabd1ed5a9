// Kind names, operator texts and the generic walk over children.
// (The child lists below follow the field order of dart_ast.h, which is
// source order.)

#include "services/dart/dart_ast.h"

namespace dart {

const char* nodeKindName(NodeKind k) {
  static const char* const kNames[] = {
    "CompilationUnit",
    "LibraryDirective",
    "ImportDirective",
    "ExportDirective",
    "PartDirective",
    "PartOfDirective",
    "Combinator",
    "Annotation",
    "ClassDeclaration",
    "MixinDeclaration",
    "EnumDeclaration",
    "EnumConstant",
    "ExtensionDeclaration",
    "TypeAlias",
    "FunctionDeclaration",
    "TopLevelVariableDeclaration",
    "FieldDeclaration",
    "MethodDeclaration",
    "ConstructorDeclaration",
    "FieldInitializer",
    "SuperInitializer",
    "RedirectingInitializer",
    "AssertInitializer",
    "VariableDeclarationList",
    "VariableDeclaration",
    "DeclaredIdentifier",
    "FormalParameterList",
    "FormalParameter",
    "BlockFunctionBody",
    "ExpressionFunctionBody",
    "EmptyFunctionBody",
    "NamedType",
    "FunctionType",
    "RecordType",
    "RecordTypeField",
    "TypeParameter",
    "Block",
    "ExpressionStatement",
    "VariableDeclarationStatement",
    "PatternVariableDeclarationStatement",
    "FunctionDeclarationStatement",
    "IfStatement",
    "WhileStatement",
    "DoStatement",
    "ForStatement",
    "ForLoopParts",
    "ForEachParts",
    "SwitchStatement",
    "SwitchCase",
    "SwitchDefault",
    "TryStatement",
    "CatchClause",
    "BreakStatement",
    "ContinueStatement",
    "ReturnStatement",
    "LabeledStatement",
    "AssertStatement",
    "EmptyStatement",
    "YieldStatement",
    "Identifier",
    "IntegerLiteral",
    "DoubleLiteral",
    "BooleanLiteral",
    "NullLiteral",
    "StringLiteral",
    "StringChunk",
    "SymbolLiteral",
    "ListLiteral",
    "SetOrMapLiteral",
    "RecordLiteral",
    "NamedExpression",
    "PropertyAccess",
    "MethodInvocation",
    "FunctionExpressionInvocation",
    "ArgumentList",
    "IndexExpression",
    "InstanceCreation",
    "TypeInstantiation",
    "Assignment",
    "Binary",
    "Prefix",
    "Postfix",
    "Await",
    "Throw",
    "Rethrow",
    "Conditional",
    "Cascade",
    "CascadeReceiver",
    "FunctionExpression",
    "This",
    "Super",
    "Parenthesized",
    "IsExpression",
    "AsExpression",
    "SwitchExpression",
    "SwitchExpressionCase",
    "ErrorExpression",
    "MapEntry",
    "SpreadElement",
    "IfElement",
    "ForElement",
    "ConstantPattern",
    "RelationalPattern",
    "LogicalPattern",
    "WildcardPattern",
    "VariablePattern",
    "ObjectPattern",
    "RecordPattern",
    "PatternField",
    "ListPattern",
    "MapPattern",
    "MapPatternEntry",
    "RestPattern",
    "CastPattern",
    "NullCheckPattern",
    "NullAssertPattern",
    "ParenthesizedPattern",
  };
  const auto i = static_cast<std::size_t>(k);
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
  return "?";
}

const char* assignOpText(AssignOp op) {
  switch (op) {
    case AssignOp::Assign: return "=";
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

void visitChildren(const Node* n, void (*fn)(void* ctx, const Node* child), void* ctx) {
  if (n == nullptr) return;
  auto one = [&](const Node* c) {
    if (c != nullptr) fn(ctx, c);
  };
  auto each = [&](const auto& list) {
    for (const Node* c : list) fn(ctx, c);
  };
  switch (n->kind) {
    case NodeKind::CompilationUnit: {
      // Directives and declarations interleaved in source order (a misplaced
      // import may follow a declaration).
      const auto* x = static_cast<const CompilationUnit*>(n);
      int i = 0, j = 0;
      while (i < x->directives.size() || j < x->declarations.size()) {
        if (j >= x->declarations.size() ||
            (i < x->directives.size() && x->directives[i]->offset < x->declarations[j]->offset))
          fn(ctx, x->directives[i++]);
        else
          fn(ctx, x->declarations[j++]);
      }
      return;
    }
    case NodeKind::LibraryDirective: {
      const auto* x = static_cast<const LibraryDirective*>(n);
      each(x->metadata);
      each(x->name);
      return;
    }
    case NodeKind::ImportDirective: {
      const auto* x = static_cast<const ImportDirective*>(n);
      each(x->metadata);
      one(x->uri);
      one(x->prefix);
      each(x->combinators);
      return;
    }
    case NodeKind::ExportDirective: {
      const auto* x = static_cast<const ExportDirective*>(n);
      each(x->metadata);
      one(x->uri);
      each(x->combinators);
      return;
    }
    case NodeKind::PartDirective: {
      const auto* x = static_cast<const PartDirective*>(n);
      each(x->metadata);
      one(x->uri);
      return;
    }
    case NodeKind::PartOfDirective: {
      const auto* x = static_cast<const PartOfDirective*>(n);
      each(x->metadata);
      one(x->uri);
      each(x->libraryName);
      return;
    }
    case NodeKind::Combinator: {
      const auto* x = static_cast<const Combinator*>(n);
      each(x->names);
      return;
    }
    case NodeKind::Annotation: {
      const auto* x = static_cast<const Annotation*>(n);
      one(x->name);
      one(x->constructorName);
      one(x->arguments);
      return;
    }
    case NodeKind::ClassDeclaration: {
      const auto* x = static_cast<const ClassDeclaration*>(n);
      each(x->metadata);
      one(x->name);
      each(x->typeParameters);
      one(x->superclass);
      each(x->mixins);
      each(x->interfaces);
      each(x->members);
      return;
    }
    case NodeKind::MixinDeclaration: {
      const auto* x = static_cast<const MixinDeclaration*>(n);
      each(x->metadata);
      one(x->name);
      each(x->typeParameters);
      each(x->onTypes);
      each(x->interfaces);
      each(x->members);
      return;
    }
    case NodeKind::EnumDeclaration: {
      const auto* x = static_cast<const EnumDeclaration*>(n);
      each(x->metadata);
      one(x->name);
      each(x->typeParameters);
      each(x->mixins);
      each(x->interfaces);
      each(x->constants);
      each(x->members);
      return;
    }
    case NodeKind::EnumConstant: {
      const auto* x = static_cast<const EnumConstant*>(n);
      each(x->metadata);
      one(x->name);
      each(x->typeArguments);
      one(x->constructorName);
      one(x->arguments);
      return;
    }
    case NodeKind::ExtensionDeclaration: {
      const auto* x = static_cast<const ExtensionDeclaration*>(n);
      each(x->metadata);
      one(x->name);
      each(x->typeParameters);
      one(x->onType);
      each(x->members);
      return;
    }
    case NodeKind::TypeAlias: {
      const auto* x = static_cast<const TypeAlias*>(n);
      each(x->metadata);
      one(x->returnType);
      one(x->name);
      each(x->typeParameters);
      one(x->parameters);
      one(x->type);
      return;
    }
    case NodeKind::FunctionDeclaration: {
      const auto* x = static_cast<const FunctionDeclaration*>(n);
      each(x->metadata);
      one(x->returnType);
      one(x->name);
      one(x->function);
      return;
    }
    case NodeKind::TopLevelVariableDeclaration: {
      const auto* x = static_cast<const TopLevelVariableDeclaration*>(n);
      each(x->metadata);
      one(x->variables);
      return;
    }
    case NodeKind::FieldDeclaration: {
      const auto* x = static_cast<const FieldDeclaration*>(n);
      each(x->metadata);
      one(x->fields);
      return;
    }
    case NodeKind::MethodDeclaration: {
      const auto* x = static_cast<const MethodDeclaration*>(n);
      each(x->metadata);
      one(x->returnType);
      one(x->name);
      each(x->typeParameters);
      one(x->parameters);
      one(x->body);
      return;
    }
    case NodeKind::ConstructorDeclaration: {
      const auto* x = static_cast<const ConstructorDeclaration*>(n);
      each(x->metadata);
      one(x->className);
      one(x->name);
      one(x->parameters);
      each(x->initializers);
      one(x->redirectedType);
      one(x->redirectedName);
      one(x->body);
      return;
    }
    case NodeKind::FieldInitializer: {
      const auto* x = static_cast<const FieldInitializer*>(n);
      one(x->field);
      one(x->value);
      return;
    }
    case NodeKind::SuperInitializer: {
      const auto* x = static_cast<const SuperInitializer*>(n);
      one(x->name);
      one(x->arguments);
      return;
    }
    case NodeKind::RedirectingInitializer: {
      const auto* x = static_cast<const RedirectingInitializer*>(n);
      one(x->name);
      one(x->arguments);
      return;
    }
    case NodeKind::AssertInitializer: {
      const auto* x = static_cast<const AssertInitializer*>(n);
      one(x->condition);
      one(x->message);
      return;
    }
    case NodeKind::VariableDeclarationList: {
      const auto* x = static_cast<const VariableDeclarationList*>(n);
      one(x->type);
      each(x->variables);
      return;
    }
    case NodeKind::VariableDeclaration: {
      const auto* x = static_cast<const VariableDeclaration*>(n);
      one(x->name);
      one(x->initializer);
      return;
    }
    case NodeKind::DeclaredIdentifier: {
      const auto* x = static_cast<const DeclaredIdentifier*>(n);
      one(x->type);
      one(x->name);
      return;
    }
    case NodeKind::FormalParameterList: {
      const auto* x = static_cast<const FormalParameterList*>(n);
      each(x->parameters);
      return;
    }
    case NodeKind::FormalParameter: {
      const auto* x = static_cast<const FormalParameter*>(n);
      one(x->type);
      one(x->name);
      one(x->parameters);
      one(x->defaultValue);
      return;
    }
    case NodeKind::BlockFunctionBody: {
      const auto* x = static_cast<const BlockFunctionBody*>(n);
      one(x->block);
      return;
    }
    case NodeKind::ExpressionFunctionBody: {
      const auto* x = static_cast<const ExpressionFunctionBody*>(n);
      one(x->expression);
      return;
    }
    case NodeKind::NamedType: {
      const auto* x = static_cast<const NamedType*>(n);
      one(x->prefix);
      one(x->name);
      each(x->typeArguments);
      return;
    }
    case NodeKind::FunctionType: {
      const auto* x = static_cast<const FunctionType*>(n);
      one(x->returnType);
      each(x->typeParameters);
      one(x->parameters);
      return;
    }
    case NodeKind::RecordType: {
      const auto* x = static_cast<const RecordType*>(n);
      each(x->positional);
      each(x->named);
      return;
    }
    case NodeKind::RecordTypeField: {
      const auto* x = static_cast<const RecordTypeField*>(n);
      one(x->type);
      one(x->name);
      return;
    }
    case NodeKind::TypeParameter: {
      const auto* x = static_cast<const TypeParameter*>(n);
      one(x->name);
      one(x->bound);
      return;
    }
    case NodeKind::Block: {
      const auto* x = static_cast<const Block*>(n);
      each(x->statements);
      return;
    }
    case NodeKind::ExpressionStatement: {
      const auto* x = static_cast<const ExpressionStatement*>(n);
      one(x->expression);
      return;
    }
    case NodeKind::VariableDeclarationStatement: {
      const auto* x = static_cast<const VariableDeclarationStatement*>(n);
      one(x->variables);
      return;
    }
    case NodeKind::PatternVariableDeclarationStatement: {
      const auto* x = static_cast<const PatternVariableDeclarationStatement*>(n);
      one(x->pattern);
      one(x->initializer);
      return;
    }
    case NodeKind::FunctionDeclarationStatement: {
      const auto* x = static_cast<const FunctionDeclarationStatement*>(n);
      one(x->function);
      return;
    }
    case NodeKind::IfStatement: {
      const auto* x = static_cast<const IfStatement*>(n);
      one(x->condition);
      one(x->casePattern);
      one(x->guard);
      one(x->thenStatement);
      one(x->elseStatement);
      return;
    }
    case NodeKind::WhileStatement: {
      const auto* x = static_cast<const WhileStatement*>(n);
      one(x->condition);
      one(x->body);
      return;
    }
    case NodeKind::DoStatement: {
      const auto* x = static_cast<const DoStatement*>(n);
      one(x->body);
      one(x->condition);
      return;
    }
    case NodeKind::ForStatement: {
      const auto* x = static_cast<const ForStatement*>(n);
      one(x->parts);
      one(x->body);
      return;
    }
    case NodeKind::ForLoopParts: {
      const auto* x = static_cast<const ForLoopParts*>(n);
      one(x->variables);
      each(x->initializers);
      one(x->condition);
      each(x->updaters);
      return;
    }
    case NodeKind::ForEachParts: {
      const auto* x = static_cast<const ForEachParts*>(n);
      one(x->variable);
      one(x->target);
      one(x->pattern);
      one(x->iterable);
      return;
    }
    case NodeKind::SwitchStatement: {
      const auto* x = static_cast<const SwitchStatement*>(n);
      one(x->subject);
      each(x->members);
      return;
    }
    case NodeKind::SwitchCase: {
      const auto* x = static_cast<const SwitchCase*>(n);
      each(x->labels);
      one(x->pattern);
      one(x->guard);
      each(x->statements);
      return;
    }
    case NodeKind::SwitchDefault: {
      const auto* x = static_cast<const SwitchDefault*>(n);
      each(x->labels);
      each(x->statements);
      return;
    }
    case NodeKind::TryStatement: {
      const auto* x = static_cast<const TryStatement*>(n);
      one(x->body);
      each(x->catchClauses);
      one(x->finallyBlock);
      return;
    }
    case NodeKind::CatchClause: {
      const auto* x = static_cast<const CatchClause*>(n);
      one(x->onType);
      one(x->exceptionParameter);
      one(x->stackTraceParameter);
      one(x->body);
      return;
    }
    case NodeKind::BreakStatement: {
      const auto* x = static_cast<const BreakStatement*>(n);
      one(x->label);
      return;
    }
    case NodeKind::ContinueStatement: {
      const auto* x = static_cast<const ContinueStatement*>(n);
      one(x->label);
      return;
    }
    case NodeKind::ReturnStatement: {
      const auto* x = static_cast<const ReturnStatement*>(n);
      one(x->expression);
      return;
    }
    case NodeKind::LabeledStatement: {
      const auto* x = static_cast<const LabeledStatement*>(n);
      each(x->labels);
      one(x->statement);
      return;
    }
    case NodeKind::AssertStatement: {
      const auto* x = static_cast<const AssertStatement*>(n);
      one(x->condition);
      one(x->message);
      return;
    }
    case NodeKind::YieldStatement: {
      const auto* x = static_cast<const YieldStatement*>(n);
      one(x->expression);
      return;
    }
    case NodeKind::StringLiteral: {
      const auto* x = static_cast<const StringLiteral*>(n);
      each(x->parts);
      return;
    }
    case NodeKind::SymbolLiteral: {
      const auto* x = static_cast<const SymbolLiteral*>(n);
      each(x->components);
      return;
    }
    case NodeKind::ListLiteral: {
      const auto* x = static_cast<const ListLiteral*>(n);
      each(x->typeArguments);
      each(x->elements);
      return;
    }
    case NodeKind::SetOrMapLiteral: {
      const auto* x = static_cast<const SetOrMapLiteral*>(n);
      each(x->typeArguments);
      each(x->elements);
      return;
    }
    case NodeKind::RecordLiteral: {
      const auto* x = static_cast<const RecordLiteral*>(n);
      each(x->fields);
      return;
    }
    case NodeKind::NamedExpression: {
      const auto* x = static_cast<const NamedExpression*>(n);
      one(x->name);
      one(x->expression);
      return;
    }
    case NodeKind::PropertyAccess: {
      const auto* x = static_cast<const PropertyAccess*>(n);
      one(x->target);
      one(x->name);
      return;
    }
    case NodeKind::MethodInvocation: {
      const auto* x = static_cast<const MethodInvocation*>(n);
      one(x->target);
      one(x->methodName);
      each(x->typeArguments);
      one(x->arguments);
      return;
    }
    case NodeKind::FunctionExpressionInvocation: {
      const auto* x = static_cast<const FunctionExpressionInvocation*>(n);
      one(x->function);
      each(x->typeArguments);
      one(x->arguments);
      return;
    }
    case NodeKind::ArgumentList: {
      const auto* x = static_cast<const ArgumentList*>(n);
      each(x->arguments);
      return;
    }
    case NodeKind::IndexExpression: {
      const auto* x = static_cast<const IndexExpression*>(n);
      one(x->target);
      one(x->index);
      return;
    }
    case NodeKind::InstanceCreation: {
      const auto* x = static_cast<const InstanceCreation*>(n);
      one(x->type);
      one(x->constructorName);
      one(x->arguments);
      return;
    }
    case NodeKind::TypeInstantiation: {
      const auto* x = static_cast<const TypeInstantiation*>(n);
      one(x->target);
      each(x->typeArguments);
      return;
    }
    case NodeKind::Assignment: {
      const auto* x = static_cast<const Assignment*>(n);
      one(x->target);
      one(x->value);
      return;
    }
    case NodeKind::Binary: {
      const auto* x = static_cast<const Binary*>(n);
      one(x->left);
      one(x->right);
      return;
    }
    case NodeKind::Prefix: {
      const auto* x = static_cast<const Prefix*>(n);
      one(x->operand);
      return;
    }
    case NodeKind::Postfix: {
      const auto* x = static_cast<const Postfix*>(n);
      one(x->operand);
      return;
    }
    case NodeKind::Await: {
      const auto* x = static_cast<const Await*>(n);
      one(x->expression);
      return;
    }
    case NodeKind::Throw: {
      const auto* x = static_cast<const Throw*>(n);
      one(x->expression);
      return;
    }
    case NodeKind::Conditional: {
      const auto* x = static_cast<const Conditional*>(n);
      one(x->condition);
      one(x->thenExpression);
      one(x->elseExpression);
      return;
    }
    case NodeKind::Cascade: {
      const auto* x = static_cast<const Cascade*>(n);
      one(x->target);
      each(x->sections);
      return;
    }
    case NodeKind::FunctionExpression: {
      const auto* x = static_cast<const FunctionExpression*>(n);
      each(x->typeParameters);
      one(x->parameters);
      one(x->body);
      return;
    }
    case NodeKind::Parenthesized: {
      const auto* x = static_cast<const Parenthesized*>(n);
      one(x->expression);
      return;
    }
    case NodeKind::IsExpression: {
      const auto* x = static_cast<const IsExpression*>(n);
      one(x->expression);
      one(x->type);
      return;
    }
    case NodeKind::AsExpression: {
      const auto* x = static_cast<const AsExpression*>(n);
      one(x->expression);
      one(x->type);
      return;
    }
    case NodeKind::SwitchExpression: {
      const auto* x = static_cast<const SwitchExpression*>(n);
      one(x->subject);
      each(x->cases);
      return;
    }
    case NodeKind::SwitchExpressionCase: {
      const auto* x = static_cast<const SwitchExpressionCase*>(n);
      one(x->pattern);
      one(x->guard);
      one(x->expression);
      return;
    }
    case NodeKind::MapEntry: {
      const auto* x = static_cast<const MapEntry*>(n);
      one(x->key);
      one(x->value);
      return;
    }
    case NodeKind::SpreadElement: {
      const auto* x = static_cast<const SpreadElement*>(n);
      one(x->expression);
      return;
    }
    case NodeKind::IfElement: {
      const auto* x = static_cast<const IfElement*>(n);
      one(x->condition);
      one(x->casePattern);
      one(x->guard);
      one(x->thenElement);
      one(x->elseElement);
      return;
    }
    case NodeKind::ForElement: {
      const auto* x = static_cast<const ForElement*>(n);
      one(x->parts);
      one(x->body);
      return;
    }
    case NodeKind::ConstantPattern: {
      const auto* x = static_cast<const ConstantPattern*>(n);
      one(x->expression);
      return;
    }
    case NodeKind::RelationalPattern: {
      const auto* x = static_cast<const RelationalPattern*>(n);
      one(x->operand);
      return;
    }
    case NodeKind::LogicalPattern: {
      const auto* x = static_cast<const LogicalPattern*>(n);
      one(x->left);
      one(x->right);
      return;
    }
    case NodeKind::WildcardPattern: {
      const auto* x = static_cast<const WildcardPattern*>(n);
      one(x->type);
      return;
    }
    case NodeKind::VariablePattern: {
      const auto* x = static_cast<const VariablePattern*>(n);
      one(x->type);
      one(x->name);
      return;
    }
    case NodeKind::ObjectPattern: {
      const auto* x = static_cast<const ObjectPattern*>(n);
      one(x->type);
      each(x->fields);
      return;
    }
    case NodeKind::RecordPattern: {
      const auto* x = static_cast<const RecordPattern*>(n);
      each(x->fields);
      return;
    }
    case NodeKind::PatternField: {
      const auto* x = static_cast<const PatternField*>(n);
      one(x->name);
      one(x->pattern);
      return;
    }
    case NodeKind::ListPattern: {
      const auto* x = static_cast<const ListPattern*>(n);
      each(x->typeArguments);
      each(x->elements);
      return;
    }
    case NodeKind::MapPattern: {
      const auto* x = static_cast<const MapPattern*>(n);
      each(x->typeArguments);
      each(x->entries);
      return;
    }
    case NodeKind::MapPatternEntry: {
      const auto* x = static_cast<const MapPatternEntry*>(n);
      one(x->key);
      one(x->value);
      return;
    }
    case NodeKind::RestPattern: {
      const auto* x = static_cast<const RestPattern*>(n);
      one(x->pattern);
      return;
    }
    case NodeKind::CastPattern: {
      const auto* x = static_cast<const CastPattern*>(n);
      one(x->pattern);
      one(x->type);
      return;
    }
    case NodeKind::NullCheckPattern: {
      const auto* x = static_cast<const NullCheckPattern*>(n);
      one(x->pattern);
      return;
    }
    case NodeKind::NullAssertPattern: {
      const auto* x = static_cast<const NullAssertPattern*>(n);
      one(x->pattern);
      return;
    }
    case NodeKind::ParenthesizedPattern: {
      const auto* x = static_cast<const ParenthesizedPattern*>(n);
      one(x->pattern);
      return;
    }
    default: return;
  }
}

}  // namespace dart
