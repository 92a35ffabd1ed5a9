// Declarations as the project chart, the runner and code intelligence read
// them: kinds, names, modifiers, members, spans and lines.

#include <gtest/gtest.h>

#include "dart_test_util.h"

using namespace dart;

TEST(DartDeclarations, DirectivesInOrderWithUris) {
  auto u = darttest::parse(QStringLiteral(
      "library app;\n"
      "import 'dart:io';\n"
      "import \"package:default/util.dart\" as util show hitung, Titik hide x;\n"
      "import 'dart:math' deferred as m;\n"
      "export 'src/a.dart' show A;\n"
      "part 'bagian.dart';\n"
      "void main() {}\n"));
  // This must be an ASSERT: the casts below are mostly used without a null check, so after a
  // failed parse the test has to stop here and show the diagnostics.
  ASSERT_TRUE(u->diagnostics().empty()) << darttest::diagnosticList(*u).toStdString();
  const auto& dirs = u->root()->directives;
  ASSERT_EQ(dirs.size(), 6);
  EXPECT_EQ(dirs[0]->kind, NodeKind::LibraryDirective);
  const auto* io = dirs[1]->as<ImportDirective>();
  ASSERT_NE(io, nullptr);
  // stringValue gives the text without its quotes, so an import in single quotes and one in double
  // quotes compare the same way.
  EXPECT_EQ(u->stringValue(io->uri), QStringLiteral("dart:io"));
  // An import without `as` has a null prefix, so callers must test it before asking for the name.
  EXPECT_EQ(io->prefix, nullptr);
  const auto* util = dirs[2]->as<ImportDirective>();
  EXPECT_EQ(u->stringValue(util->uri), QStringLiteral("package:default/util.dart"));
  EXPECT_EQ(u->name(util->prefix), u"util");
  // The clauses stay separate and in source order: first show with its two names, then hide. The
  // flag on each clause tells them apart.
  ASSERT_EQ(util->combinators.size(), 2);
  EXPECT_FALSE(util->combinators[0]->hide);
  EXPECT_EQ(util->combinators[0]->names.size(), 2);
  EXPECT_TRUE(util->combinators[1]->hide);
  EXPECT_TRUE(dirs[3]->as<ImportDirective>()->deferred);
  EXPECT_EQ(dirs[4]->kind, NodeKind::ExportDirective);
  EXPECT_EQ(dirs[5]->kind, NodeKind::PartDirective);
  EXPECT_EQ(u->lineOf(dirs[2]), 3);
  // Directives and declarations are kept in separate lists, so main is the only entry here.
  EXPECT_EQ(u->root()->declarations.size(), 1);
}

TEST(DartDeclarations, ClassMembersOfEveryKind) {
  auto u = darttest::parse(QStringLiteral(
      "abstract class Bentuk<T extends num> extends Dasar with Cetak, Log implements Comparable<Bentuk> {\n"
      "  static int jumlah = 0;\n"
      "  final String nama;\n"
      "  late double _luas;\n"
      "  Bentuk(this.nama) : _luas = 0, super();\n"
      "  Bentuk.kosong() : this('');\n"
      "  const Bentuk.tetap(String n) : nama = n, assert(n != '');\n"
      "  factory Bentuk.dari(String s) = Persegi;\n"
      "  factory Bentuk.buat() { return Persegi(); }\n"
      "  double luas();\n"
      "  double get keliling => 0;\n"
      "  set skala(double k) { _luas *= k; }\n"
      "  static Bentuk terbesar(List<Bentuk> xs) => xs.first;\n"
      "  bool operator ==(Object o) => false;\n"
      "  Bentuk operator -() => this;\n"
      "  int operator [](int i) => i;\n"
      "  void operator []=(int i, int v) {}\n"
      "  bool operator >=(Bentuk o) => true;\n"
      "}\n"));
  ASSERT_TRUE(u->diagnostics().empty()) << darttest::diagnosticList(*u).toStdString();
  const auto* c = u->root()->declarations[0]->as<ClassDeclaration>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->has(kAbstract));
  EXPECT_EQ(u->name(c->name), u"Bentuk");
  ASSERT_EQ(c->typeParameters.size(), 1);
  // The bound is the num of `T extends num`.
  EXPECT_NE(c->typeParameters[0]->bound, nullptr);
  EXPECT_EQ(u->name(c->superclass->name), u"Dasar");
  EXPECT_EQ(c->mixins.size(), 2);
  EXPECT_EQ(c->interfaces.size(), 1);
  // rightBrace is a source offset and not a node, so the text is read with an explicit length of
  // one.
  EXPECT_EQ(u->text(c->rightBrace, 1), u"}");

  // Each member becomes one short text of kind, name and modifiers, so a single comparison covers
  // the kind and the order of all 17 members and a failure shows the whole list.
  QStringList kinds;
  for (const Declaration* m : c->members) {
    QString k = declarationKindWord(m);
    if (const auto* md = m->as<MethodDeclaration>()) k += u' ' + u->name(md->name).toString();
    // The unnamed constructor has a null name, which is tested before it is looked up. The space
    // is added either way, which is why the expected text has "constructor" followed by two
    // spaces.
    if (const auto* cd = m->as<ConstructorDeclaration>()) k += u' ' + (cd->name ? u->name(cd->name).toString() : QString());
    if (m->has(kStatic)) k += QStringLiteral(" static");
    // luas() is marked abstract although the word is not written there: a method of this class
    // without a body counts as abstract. Operator - without a parameter is listed as unary-, which
    // keeps it apart from a subtraction operator.
    if (m->has(kAbstract)) k += QStringLiteral(" abstract");
    if (m->has(kFactory)) k += QStringLiteral(" factory");
    if (m->has(kConst)) k += QStringLiteral(" const");
    kinds << k;
  }
  EXPECT_EQ(kinds.join(QStringLiteral(" | ")).toStdString(),
            "field static | field | field | constructor  | constructor kosong | constructor tetap const | "
            "constructor dari factory | constructor buat factory | method luas abstract | getter keliling | "
            "setter skala | method terbesar static | operator == | operator unary- | operator [] | "
            "operator []= | operator >=");

  // Indexes follow the source, so the three fields come first and members[3] is the unnamed
  // constructor. Its list keeps the order `_luas = 0`, then `super()`.
  const auto* ctor = c->members[3]->as<ConstructorDeclaration>();
  ASSERT_EQ(ctor->initializers.size(), 2);
  EXPECT_EQ(ctor->initializers[0]->kind, NodeKind::FieldInitializer);
  EXPECT_EQ(ctor->initializers[1]->kind, NodeKind::SuperInitializer);
  EXPECT_EQ(ctor->parameters->parameters[0]->prefix, ParameterPrefix::This);
  // `: this('')` hands over to another constructor of the class and gets its own kind of
  // initializer. The factory below hands over with `= Persegi` instead, which is stored as a type.
  EXPECT_EQ(c->members[4]->as<ConstructorDeclaration>()->initializers[0]->kind, NodeKind::RedirectingInitializer);
  EXPECT_EQ(c->members[5]->as<ConstructorDeclaration>()->initializers[1]->kind, NodeKind::AssertInitializer);
  const auto* redirect = c->members[6]->as<ConstructorDeclaration>();
  EXPECT_EQ(u->name(redirect->redirectedType->name), u"Persegi");
  // A redirecting factory has a body node of the empty kind, not a null pointer, so code reading
  // body->kind needs no special case for it.
  EXPECT_EQ(redirect->body->kind, NodeKind::EmptyFunctionBody);
  const auto* late = c->members[2]->as<FieldDeclaration>();
  // For a field, `late` is recorded on the variable list inside the declaration, while `static` is
  // read from the member itself in the loop above.
  EXPECT_TRUE(late->fields->has(kLate));
}

TEST(DartDeclarations, TopLevelFunctionsGettersSettersAndOthers) {
  auto u = darttest::parse(QStringLiteral(
      "int get nilai => 1;\n"
      "set nilai(int v) { return; }\n"
      "Future<void> jalan() async {}\n"
      "Iterable<int> angka() sync* { yield 1; yield* [2]; }\n"
      "hitung(a, {required int b, int c = 2}, ) => a;\n"
      "typedef Banding<T> = int Function(T a, T b);\n"
      "typedef int Lama(int x);\n"
      "enum Warna { merah, hijau; String get kode => name; }\n"
      "mixin Cetak on Object { void cetak() {} }\n"
      "extension Teks on String { bool get kosong => isEmpty; }\n"
      "const pi2 = 6.28, e = 2.7;\n"
      "final List<String> nama = [];\n"
      "late int nanti;\n"));
  ASSERT_TRUE(u->diagnostics().empty()) << darttest::diagnosticList(*u).toStdString();
  QStringList outline = outlineText(*u).split(u'\n', Qt::SkipEmptyParts);
  // simplified() trims each line and shrinks runs of spaces, so the comparison covers the words of
  // the outline but not its layout.
  for (QString& l : outline) l = l.simplified();
  // The number in front is the source line, so the enum and its getter both show 8. Parameters
  // appear by name only, without types, defaults or `required`. Two variables declared together
  // share one entry, as in "pi2, e".
  EXPECT_EQ(outline.join(QStringLiteral(" | ")).toStdString(),
            "1 getter nilai | 2 setter nilai(v) | 3 function jalan() | 4 function angka() | "
            "5 function hitung(a, b, c) | 6 typedef Banding | 7 typedef Lama | 8 enum Warna { merah, hijau } | "
            "8 getter kode | 9 mixin Cetak | 9 method cetak() | 10 extension Teks on String | 10 getter kosong | "
            "11 const variable pi2, e | 12 final variable List<String> nama | 13 late variable int nanti");
  const auto& decls = u->root()->declarations;
  const auto* jalan = decls[2]->as<FunctionDeclaration>();
  EXPECT_EQ(jalan->function->body->asyncKind, AsyncKind::Async);
  EXPECT_EQ(decls[3]->as<FunctionDeclaration>()->function->body->asyncKind, AsyncKind::SyncStar);
  const auto* hitung = decls[4]->as<FunctionDeclaration>();
  const auto& ps = hitung->function->parameters->parameters;
  // The comma after the closing brace of the named parameters adds no fourth parameter.
  ASSERT_EQ(ps.size(), 3);
  EXPECT_EQ(ps[0]->parameterKind, ParameterKind::RequiredPositional);
  // Named and optional are separate questions. b is named but required, so a call must pass it; c
  // has the default 2 and may be left out.
  EXPECT_TRUE(ps[1]->isNamed());
  EXPECT_FALSE(ps[1]->isOptional());  // required named
  EXPECT_TRUE(ps[2]->isOptional());
  // A getter has no parameter list at all, which is a null pointer and not an empty list.
  EXPECT_EQ(decls[0]->as<FunctionDeclaration>()->function->parameters, nullptr);  // a getter
  // Both spellings of typedef give a TypeAlias but fill it differently. The form with `=` holds a
  // function type, the older form holds the parameters itself.
  EXPECT_EQ(decls[5]->as<TypeAlias>()->type->kind, NodeKind::FunctionType);
  EXPECT_EQ(decls[6]->as<TypeAlias>()->parameters->parameters.size(), 1);
}

TEST(DartDeclarations, DocumentationAndAnnotationsOpenTheSpan) {
  const QString src = QStringLiteral(
      "// not documentation\n"
      "/// Menghitung luas.\n"
      "/// Dua baris.\n"
      "@Deprecated('lama')\n"
      "int luas(int s) => s * s;\n"
      "\n"
      "/** Blok. */ class A {\n"
      "  /// Anggota.\n"
      "  @override\n"
      "  String toString() => 'A';\n"
      "}\n");
  auto u = darttest::parse(src);
  ASSERT_TRUE(u->diagnostics().empty()) << darttest::diagnosticList(*u).toStdString();
  const auto* f = u->root()->declarations[0]->as<FunctionDeclaration>();
  EXPECT_EQ(u->lineOf(f), 2);  // the span starts at the documentation
  EXPECT_EQ(u->lineOf(f->name), 5);
  // The range runs over both documentation lines with the line end between them, but without the
  // one after the last.
  EXPECT_EQ(u->text(f->docOffset, f->docLength), u"/// Menghitung luas.\n/// Dua baris.");
  ASSERT_EQ(f->metadata.size(), 1);
  EXPECT_NE(f->metadata[0]->arguments, nullptr);
  EXPECT_TRUE(u->text(f).endsWith(u"s * s;"));
  const auto* a = u->root()->declarations[1]->as<ClassDeclaration>();
  // Documentation in block form counts too, even on the same line as the class.
  EXPECT_TRUE(u->text(a).startsWith(u"/** Blok. */ class A"));
  const auto* m = a->members[0];
  EXPECT_EQ(u->lineOf(m), 8);
  EXPECT_EQ(u->text(m->docOffset, m->docLength), u"/// Anggota.");
}

TEST(DartDeclarations, SpansNestAndFollowSourceOrder) {
  // Every child lies inside its parent, after its previous sibling: what
  // consumers cutting node texts (titles, rewrites) rely on.
  auto u = darttest::parse(QStringLiteral(
      "class A { int x = 1; A(this.x); int f(int y) => x + y; }\n"
      "void main() { var a = A(2)..x = 3; print('${a.f(1)} ok'); for (var i in [1]) { if (i > 0) print(i); } }\n"));
  ASSERT_TRUE(u->diagnostics().empty());
  // The checks run inside callbacks, so a walk that visited nothing would pass without a word. The
  // count at the end rules that out.
  int checked = 0;
  walk(u->root(), [&](const Node* parent) {
    // Starting from the parent's own offset makes the first child prove that it does not begin
    // before its parent. After that, the end of each child is the lower limit for the next, so
    // overlaps and a wrong order both fail.
    int prevEnd = parent->offset;
    forEachChild(parent, [&](const Node* child) {
      EXPECT_GE(child->offset, prevEnd) << nodeKindName(child->kind) << " in " << nodeKindName(parent->kind);
      EXPECT_LE(child->end(), parent->end()) << nodeKindName(child->kind) << " in " << nodeKindName(parent->kind);
      prevEnd = child->end();
      ++checked;
    });
    return true;
  });
  EXPECT_GT(checked, 50);
}
