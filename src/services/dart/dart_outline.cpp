/*
 * Turns a parsed Dart unit into plain text in three forms: an indented outline of declarations, a
 * nested dump of a syntax tree and a list of diagnostics. The outline walks directives and
 * declarations through outlineDecl, which picks a format by node kind and comes back through
 * outlineMembers for nested members. The dump goes through dump, which writes common leaves and
 * operators compactly and gives other nodes a generic form built from flags and forEachChild. The
 * helpers append to one QString passed by reference, so the order of calls is the order of the
 * output. Nodes are only read, and names and source text come from the ParsedUnit, which must be
 * the one the nodes belong to.
 */
#include "services/dart/dart_outline.h"

#include <QStringList>
#include <initializer_list>

namespace dart {

namespace {

// A missing type gives an empty string, so callers can append the result unchecked. simplified()
// folds line breaks and runs of spaces, which keeps a type written over several lines on one
// outline line.
QString typeText(const ParsedUnit& u, const Node* t) {
  return t ? u.text(t).toString().simplified() : QString();
}

// `word` and the types with commas between; empty when there are none.
QString typeList(const ParsedUnit& u, const char* word, const NodeList<NamedType>& types) {
  // `word` carries its own spaces, as in " with ", so returning nothing here also drops the
  // keyword and the gap before it.
  if (types.empty()) return {};
  QStringList l;
  for (const NamedType* n : types) l << typeText(u, n);
  return QLatin1String(word) + l.join(QStringLiteral(", "));
}

// No list and an empty list differ: null prints nothing, while an empty list prints "()". Only the
// names are kept, so `(int a, {String? b})` becomes "(a, b)".
QString params(const ParsedUnit& u, const FormalParameterList* p) {
  if (p == nullptr) return {};
  QStringList names;
  for (const FormalParameter* f : p->parameters) names << u.name(f->name).toString();
  return QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The words follow the order of the table, not of the source: `final static` and `static final`
// both give "static final". A bit without a row in the table is dropped silently, so a new
// Modifier needs a row here to show up in the outline and the dump.
QString modifierWords(std::uint32_t m) {
  static const std::pair<Modifier, const char*> kWords[] = {
      {kExternal, "external"}, {kStatic, "static"},   {kAbstract, "abstract"}, {kBase, "base"},
      {kInterface, "interface"}, {kSealed, "sealed"}, {kMixinClass, "mixin"},  {kFactory, "factory"},
      {kConst, "const"},       {kLate, "late"},       {kFinal, "final"},       {kVar, "var"},
      {kCovariant, "covariant"}, {kRequired, "required"}};
  QStringList out;
  for (const auto& [bit, word] : kWords)
    if (m & bit) out << QString::fromLatin1(word);
  return out.join(QLatin1Char(' '));
}

// Declared early because outlineDecl and outlineMembers call each other.
void outlineDecl(const ParsedUnit& u, const Declaration* d, int indent, QString& out);

void outlineMembers(const ParsedUnit& u, const NodeList<Declaration>& members, int indent, QString& out) {
  for (const Declaration* m : members) outlineDecl(u, m, indent, out);
}

// The line number is taken from `at`, which need not be the whole declaration: callers mostly pass
// the name node, so the number points at the name. The number is padded to five columns, so 12
// becomes "12" and three spaces, and each indent level then adds two more.
void line(const ParsedUnit& u, const Node* at, int indent, const QString& text, QString& out) {
  out += QString::number(u.lineOf(at)).leftJustified(5) + QString(indent * 2, QLatin1Char(' ')) + text +
         QLatin1Char('\n');
}

void outlineDecl(const ParsedUnit& u, const Declaration* d, int indent, QString& out) {
  const QString word = declarationKindWord(d);
  const QString mods = modifierWords(d->modifiers);
  // Puts modifiers, kind word and the rest together, as in "abstract class Shape". The separating
  // space is added only when there are modifiers, so an unmodified declaration starts directly
  // with its word.
  auto head = [&](const QString& rest) -> QString { return (mods.isEmpty() ? QString() : mods + u' ') + word + u' ' + rest; };
  switch (d->kind) {
    case NodeKind::ImportDirective: {
      const auto* x = static_cast<const ImportDirective*>(d);
      // This is the URI's source text, not the decoded string value.
      QString t = head(u.text(x->uri).toString());
      if (x->prefix) t += QStringLiteral(" as ") + u.name(x->prefix).toString();
      line(u, x, indent, t, out);
      return;
    }
    case NodeKind::ExportDirective:
    case NodeKind::PartDirective:
    case NodeKind::PartOfDirective:
    case NodeKind::LibraryDirective:
      // These directives are shown as their own source text folded onto one line, so neither the
      // kind word nor head() is used.
      line(u, d, indent, u.text(d).toString().simplified(), out);
      return;
    case NodeKind::ClassDeclaration: {
      const auto* x = static_cast<const ClassDeclaration*>(d);
      QString t = head(u.name(x->name).toString());
      if (x->superclass) t += QStringLiteral(" extends ") + typeText(u, x->superclass);
      // Either list may vanish on its own. With one superclass, two mixins and one interface the
      // line reads "class A extends B with C, D implements E".
      t += typeList(u, " with ", x->mixins) + typeList(u, " implements ", x->interfaces);
      line(u, x->name, indent, t, out);
      outlineMembers(u, x->members, indent + 1, out);
      return;
    }
    case NodeKind::MixinDeclaration: {
      const auto* x = static_cast<const MixinDeclaration*>(d);
      line(u, x->name, indent, head(u.name(x->name).toString()), out);
      outlineMembers(u, x->members, indent + 1, out);
      return;
    }
    case NodeKind::EnumDeclaration: {
      const auto* x = static_cast<const EnumDeclaration*>(d);
      QStringList values;
      // Constants are joined into the enum's own line, as in "enum Color { red, green }", and get
      // no rows of their own. Only the other members follow below, one level deeper.
      for (const EnumConstant* c : x->constants) values << u.name(c->name).toString();
      line(u, x->name, indent, head(u.name(x->name).toString()) + QStringLiteral(" { ") +
                                   values.join(QStringLiteral(", ")) + QStringLiteral(" }"), out);
      outlineMembers(u, x->members, indent + 1, out);
      return;
    }
    case NodeKind::ExtensionDeclaration: {
      const auto* x = static_cast<const ExtensionDeclaration*>(d);
      const QString on = QStringLiteral("on ") + typeText(u, x->onType);
      // An extension may have no name, so the line number comes from the declaration itself. The
      // text is "extension Foo on String" with a name and "extension on String" without.
      line(u, x, indent, head(x->name ? u.name(x->name).toString() + u' ' + on : on), out);
      outlineMembers(u, x->members, indent + 1, out);
      return;
    }
    case NodeKind::TypeAlias: {
      const auto* x = static_cast<const TypeAlias*>(d);
      line(u, x->name, indent, head(u.name(x->name).toString()), out);
      return;
    }
    case NodeKind::FunctionDeclaration: {
      const auto* x = static_cast<const FunctionDeclaration*>(d);
      // A function keeps its parameters on the function node it wraps, whereas methods and
      // constructors hold the list directly.
      line(u, x->name, indent, head(u.name(x->name).toString() + params(u, x->function->parameters)), out);
      return;
    }
    case NodeKind::MethodDeclaration: {
      const auto* x = static_cast<const MethodDeclaration*>(d);
      line(u, x->name, indent, head(u.name(x->name).toString() + params(u, x->parameters)), out);
      return;
    }
    case NodeKind::ConstructorDeclaration: {
      const auto* x = static_cast<const ConstructorDeclaration*>(d);
      // The class name comes first and the constructor's own name is added only if present, giving
      // "Point" or "Point.origin" before the parameters.
      QString name = u.name(x->className).toString();
      if (x->name) name += u'.' + u.name(x->name).toString();
      line(u, x->className, indent, head(name + params(u, x->parameters)), out);
      return;
    }
    case NodeKind::TopLevelVariableDeclaration:
    case NodeKind::FieldDeclaration: {
      // Both kinds wrap the same sort of variable list under different members. The cast must
      // match the kind; after this the two share all the code.
      const VariableDeclarationList* list = d->kind == NodeKind::FieldDeclaration
                                                ? static_cast<const FieldDeclaration*>(d)->fields
                                                : static_cast<const TopLevelVariableDeclaration*>(d)->variables;
      QStringList names;
      for (const VariableDeclaration* v : list->variables) names << u.name(v->name).toString();
      // Modifiers can sit on the declaration and on its variable list, so both sets are merged
      // before they are turned into words. With static on one and final on the other the line
      // starts "static final field", and a bit set on both prints once. head() knows only the
      // declaration's modifiers and so can't be used.
      QString words = modifierWords(d->modifiers | list->modifiers);
      QString t = (words.isEmpty() ? QString() : words + u' ') + word + u' ';
      if (list->type) t += typeText(u, list->type) + u' ';
      // All variables of one declaration share a line, numbered from the first: `int a, b;` gives
      // "field int a, b". An empty list falls back to the declaration, which avoids indexing
      // element 0, and the cast gives both arms the type const Node*.
      line(u, list->variables.empty() ? static_cast<const Node*>(d) : list->variables[0], indent,
           t + names.join(QStringLiteral(", ")), out);
      return;
    }
    default: line(u, d, indent, word, out); return;
  }
}

QString quoted(QStringView s) {
  QString out = QStringLiteral("\"");
  for (QChar c : s) {
    // Escaping these three keeps a string on one line and makes its closing quote unambiguous: a"b
    // is written "a\"b". Other characters, tabs included, pass through unchanged.
    if (c == u'\n') out += QStringLiteral("\\n");
    else if (c == u'"') out += QStringLiteral("\\\"");
    else if (c == u'\\') out += QStringLiteral("\\\\");
    else out += c;
  }
  return out + u'"';
}

// Collects what a node stores as plain fields rather than child nodes. Without it `a.b` and `a?.b`
// would dump alike. The result is empty when nothing applies, and dump then leaves out the
// separating space.
QString flags(const Node* n) {
  QStringList f;
  // Runs before the switch so that a declaration's modifiers lead and the flags of its kind
  // follow, as in "static get".
  if (const Declaration* d = n->as<Declaration>()) {
    if (d->modifiers) f << modifierWords(d->modifiers);
  }
  switch (n->kind) {
    case NodeKind::FunctionDeclaration: {
      const auto* x = static_cast<const FunctionDeclaration*>(n);
      if (x->property == PropertyKind::Getter) f << QStringLiteral("get");
      if (x->property == PropertyKind::Setter) f << QStringLiteral("set");
      break;
    }
    case NodeKind::MethodDeclaration: {
      const auto* x = static_cast<const MethodDeclaration*>(n);
      if (x->property == PropertyKind::Getter) f << QStringLiteral("get");
      if (x->property == PropertyKind::Setter) f << QStringLiteral("set");
      if (x->isOperator) f << QStringLiteral("operator");
      break;
    }
    // The dump leaves these modifiers on the list's own node, while the outline merges them with
    // the declaration's.
    case NodeKind::VariableDeclarationList:
      if (static_cast<const VariableDeclarationList*>(n)->modifiers)
        f << modifierWords(static_cast<const VariableDeclarationList*>(n)->modifiers);
      break;
    case NodeKind::DeclaredIdentifier:
      if (static_cast<const DeclaredIdentifier*>(n)->modifiers)
        f << modifierWords(static_cast<const DeclaredIdentifier*>(n)->modifiers);
      break;
    case NodeKind::FormalParameter: {
      const auto* x = static_cast<const FormalParameter*>(n);
      if (x->parameterKind == ParameterKind::Named) f << QStringLiteral("named");
      if (x->parameterKind == ParameterKind::OptionalPositional) f << QStringLiteral("optional");
      if (x->prefix == ParameterPrefix::This) f << QStringLiteral("this.");
      if (x->prefix == ParameterPrefix::Super) f << QStringLiteral("super.");
      if (x->modifiers) f << modifierWords(x->modifiers);
      break;
    }
    case NodeKind::BlockFunctionBody:
    case NodeKind::ExpressionFunctionBody:
    case NodeKind::EmptyFunctionBody: {
      // The three body kinds share the FunctionBody base, so one cast reads asyncKind for all of
      // them. A plain synchronous body adds no flag.
      const auto k = static_cast<const FunctionBody*>(n)->asyncKind;
      if (k == AsyncKind::Async) f << QStringLiteral("async");
      if (k == AsyncKind::AsyncStar) f << QStringLiteral("async*");
      if (k == AsyncKind::SyncStar) f << QStringLiteral("sync*");
      break;
    }
    case NodeKind::NamedType:
      if (static_cast<const NamedType*>(n)->nullable) f << QStringLiteral("?");
      break;
    case NodeKind::FunctionType:
      if (static_cast<const FunctionType*>(n)->nullable) f << QStringLiteral("?");
      break;
    case NodeKind::PropertyAccess:
      if (static_cast<const PropertyAccess*>(n)->nullAware) f << QStringLiteral("?.");
      break;
    case NodeKind::MethodInvocation:
      if (static_cast<const MethodInvocation*>(n)->nullAware) f << QStringLiteral("?.");
      break;
    case NodeKind::IndexExpression:
      if (static_cast<const IndexExpression*>(n)->nullAware) f << QStringLiteral("?[");
      break;
    case NodeKind::IsExpression:
      if (static_cast<const IsExpression*>(n)->negated) f << QStringLiteral("!");
      break;
    case NodeKind::InstanceCreation:
      // Whatever isn't Const prints as "new", so this node always carries a flag.
      f << (static_cast<const InstanceCreation*>(n)->keyword == CreationKeyword::Const ? QStringLiteral("const")
                                                                                          : QStringLiteral("new"));
      break;
    case NodeKind::ListLiteral:
      if (static_cast<const ListLiteral*>(n)->isConst) f << QStringLiteral("const");
      break;
    case NodeKind::SetOrMapLiteral: {
      const auto* x = static_cast<const SetOrMapLiteral*>(n);
      if (x->isConst) f << QStringLiteral("const");
      // Sets and maps are both written in braces and share a node kind, so the choice is always
      // printed, with or without const.
      f << (x->collection == CollectionKind::Set ? QStringLiteral("set") : QStringLiteral("map"));
      break;
    }
    case NodeKind::SpreadElement:
      if (static_cast<const SpreadElement*>(n)->nullAware) f << QStringLiteral("?");
      break;
    case NodeKind::ForStatement:
      if (static_cast<const ForStatement*>(n)->isAwait) f << QStringLiteral("await");
      break;
    case NodeKind::Cascade:
      if (static_cast<const Cascade*>(n)->nullAware) f << QStringLiteral("?..");
      break;
    case NodeKind::LogicalPattern:
      f << (static_cast<const LogicalPattern*>(n)->isOr ? QStringLiteral("||") : QStringLiteral("&&"));
      break;
    case NodeKind::RelationalPattern:
      f << QString::fromLatin1(binaryOpText(static_cast<const RelationalPattern*>(n)->op));
      break;
    case NodeKind::VariablePattern:
      if (static_cast<const VariablePattern*>(n)->modifiers)
        f << modifierWords(static_cast<const VariablePattern*>(n)->modifiers);
      break;
    case NodeKind::PatternField:
      // Marks the Dart shorthand `:var x`, where the field name is taken from the variable instead
      // of being written out.
      if (static_cast<const PatternField*>(n)->implicitName) f << QStringLiteral(":");
      break;
    case NodeKind::YieldStatement:
      if (static_cast<const YieldStatement*>(n)->star) f << QStringLiteral("*");
      break;
    default: break;
  }
  return f.join(QLatin1Char(' '));
}

void dump(const ParsedUnit& u, const Node* n, QString& out);

// `(op a b)`: an operator before its operands.
void dumpOperation(const ParsedUnit& u, const char* op, std::initializer_list<const Node*> operands, QString& out) {
  out += u'(' + QString::fromLatin1(op);
  for (const Node* o : operands) {
    out += u' ';
    dump(u, o, out);
  }
  out += u')';
}

// Cases that return have written their own compact form; those that break fall through to the
// generic form after the switch. `n` must not be null.
void dump(const ParsedUnit& u, const Node* n, QString& out) {
  switch (n->kind) {
    case NodeKind::Identifier: {
      const QStringView name = u.name(static_cast<const Identifier*>(n));
      // An identifier with an empty name would otherwise leave just a gap in the dump, so it gets
      // a visible marker.
      out += name.isEmpty() ? QStringLiteral("<missing>") : name.toString();
      return;
    }
    case NodeKind::ErrorExpression: out += QStringLiteral("<error>"); return;
    // Prints the stored value in decimal, not the source spelling, so 0x10 reads 16. The literals
    // below keep their source text instead.
    case NodeKind::IntegerLiteral: out += QString::number(static_cast<const IntegerLiteral*>(n)->value); return;
    case NodeKind::DoubleLiteral:
    case NodeKind::BooleanLiteral:
    case NodeKind::NullLiteral:
    case NodeKind::This:
    case NodeKind::Super:
    case NodeKind::Rethrow: out += u.text(n); return;
    case NodeKind::CascadeReceiver: out += QStringLiteral(".."); return;
    case NodeKind::StringChunk: out += quoted(u.chunkText(static_cast<const StringChunk*>(n))); return;
    case NodeKind::StringLiteral: {
      const auto* s = static_cast<const StringLiteral*>(n);
      // A string without interpolation is one quoted value, and if no value can be had it prints
      // as "". An interpolated one breaks out to the generic form, where its parts are dumped as
      // children.
      if (!s->interpolated()) {
        out += quoted(u.stringValue(s).value_or(QString()));
        return;
      }
      break;
    }
    case NodeKind::Binary: {
      const auto* b = static_cast<const Binary*>(n);
      dumpOperation(u, binaryOpText(b->op), {b->left, b->right}, out);
      return;
    }
    case NodeKind::Assignment: {
      const auto* a = static_cast<const Assignment*>(n);
      dumpOperation(u, assignOpText(a->op), {a->target, a->value}, out);
      return;
    }
    case NodeKind::Prefix: {
      const auto* p = static_cast<const Prefix*>(n);
      dumpOperation(u, prefixOpText(p->op), {p->operand}, out);
      return;
    }
    // The operator goes after the operand here, so `x++` gives "(x ++)" and stays distinct from
    // `++x`, which gives "(++ x)".
    case NodeKind::Postfix: {
      const auto* p = static_cast<const Postfix*>(n);
      out += u'(';
      dump(u, p->operand, out);
      out += u' ' + QString::fromLatin1(postfixOpText(p->op)) + u')';
      return;
    }
    default: break;
  }
  out += u'(' + QString::fromLatin1(nodeKindName(n->kind));
  const QString f = flags(n);
  if (!f.isEmpty()) out += u' ' + f;
  // Children appear in the order forEachChild visits them, each after one space. The recursion
  // goes as deep as the tree is nested.
  forEachChild(n, [&](const Node* c) {
    out += u' ';
    dump(u, c, out);
  });
  out += u')';
}

}  // namespace

QString declarationKindWord(const Declaration* d) {
  switch (d->kind) {
    case NodeKind::LibraryDirective: return QStringLiteral("library");
    case NodeKind::ImportDirective: return QStringLiteral("import");
    case NodeKind::ExportDirective: return QStringLiteral("export");
    case NodeKind::PartDirective: return QStringLiteral("part");
    case NodeKind::PartOfDirective: return QStringLiteral("part of");
    case NodeKind::ClassDeclaration: return QStringLiteral("class");
    case NodeKind::MixinDeclaration: return QStringLiteral("mixin");
    case NodeKind::EnumDeclaration: return QStringLiteral("enum");
    case NodeKind::EnumConstant: return QStringLiteral("enum value");
    case NodeKind::ExtensionDeclaration: return QStringLiteral("extension");
    case NodeKind::TypeAlias: return QStringLiteral("typedef");
    case NodeKind::FunctionDeclaration: {
      // Getters and setters share the function's node kind, so the word depends on the property as
      // well.
      const auto p = static_cast<const FunctionDeclaration*>(d)->property;
      return p == PropertyKind::Getter ? QStringLiteral("getter")
             : p == PropertyKind::Setter ? QStringLiteral("setter")
                                         : QStringLiteral("function");
    }
    case NodeKind::TopLevelVariableDeclaration: return QStringLiteral("variable");
    case NodeKind::FieldDeclaration: return QStringLiteral("field");
    case NodeKind::MethodDeclaration: {
      const auto* m = static_cast<const MethodDeclaration*>(d);
      // Tested before the property, so an operator is called "operator" whatever its property
      // says.
      if (m->isOperator) return QStringLiteral("operator");
      return m->property == PropertyKind::Getter ? QStringLiteral("getter")
             : m->property == PropertyKind::Setter ? QStringLiteral("setter")
                                                   : QStringLiteral("method");
    }
    case NodeKind::ConstructorDeclaration: return QStringLiteral("constructor");
    // A kind without its own word falls back to the node kind's name, so the outline still has
    // something to print.
    default: return QString::fromLatin1(nodeKindName(d->kind));
  }
}

QString outlineText(const ParsedUnit& unit) {
  QString out;
  for (const Declaration* d : unit.root()->directives) outlineDecl(unit, d, 0, out);
  for (const Declaration* d : unit.root()->declarations) outlineDecl(unit, d, 0, out);
  return out;
}

QString diagnosticsText(const ParsedUnit& unit, const QString& fileName) {
  QString out;
  for (const SyntaxDiagnostic& d : unit.diagnostics()) {
    const int line = unit.lines().lineOf(d.offset);
    const int col = unit.lines().columnOf(d.offset);
    // Any severity other than Error and Warning is labelled "info".
    const QString sev = d.severity == Severity::Error     ? QStringLiteral("error")
                        : d.severity == Severity::Warning ? QStringLiteral("warning")
                                                          : QStringLiteral("info");
    // The raw offset and length follow the message, so the exact source range can be checked as
    // well as the line and column. Diagnostics keep the order in which the unit holds them.
    out += fileName + u':' + QString::number(line) + u':' + QString::number(col) + QStringLiteral(": ") + sev +
           QStringLiteral(": ") + d.message + QStringLiteral(" [offset ") + QString::number(d.offset) +
           QStringLiteral(", length ") + QString::number(d.length) + QStringLiteral("]\n");
  }
  return out;
}

QString dumpTree(const ParsedUnit& unit, const Node* node) {
  QString out;
  // A null node gives an empty string. The check belongs here because dump reads the node's kind
  // straight away.
  if (node != nullptr) dump(unit, node, out);
  return out;
}

}  // namespace dart
