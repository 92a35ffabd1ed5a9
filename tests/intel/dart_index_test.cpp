/*
 * Checks what the symbol index learns from Dart source: which names are declared, what each use
 * resolves to, and what editor queries answer at an offset. Each test analyses a snippet once and
 * then asks the finished index. Positions are found by searching the snippet for text, so editing
 * a snippet can shift which occurrence is meant. A reference holds an optional declId, which is a
 * position in the list from decls().
 */
#include <gtest/gtest.h>

#include "intel_test_util.h"
#include "services/intel/dart_symbol_index.h"

using namespace intel_test;

namespace {

// "kind name signature" of every declaration.
QStringList declarations(const QString& source) {
  const DartSymbolIndex index = DartSymbolIndex::analyze(source);
  QStringList out;
  // Indexed by the numeric value of the kind, so the order must follow the DartSymKind enum; a new
  // kind needs an entry here too.
  static const char* kinds[] = {"function", "method", "class", "variable", "parameter", "property"};
  for (const DartSymDecl& d : index.decls())
    out << QString::fromLatin1(kinds[static_cast<int>(d.kind)]) + QLatin1Char(' ') + d.name + QLatin1Char(' ') + d.signature;
  return out;
}

// The declaration a reference resolves to, by the reference's occurrence.
QString resolved(const DartSymbolIndex& index, const QString& text, const QString& needle, int nth = 0) {
  // Two outcomes share the "-" result: no reference at this offset, and a reference without a
  // declaration. A test that must tell them apart has to call refAt itself.
  const DartSymRef* r = index.refAt(at(text, needle, nth));
  if (!r || !r->declId) return QStringLiteral("-");
  const DartSymDecl& d = index.decls()[*r->declId];
  // The offset is included because one name can be declared several times, and only the position
  // shows which declaration was chosen.
  return d.name + QLatin1Char('@') + QString::number(d.offset);
}

}  // namespace

TEST(DartIndex, Declarations) {
  // Expected lists follow source order, with parameters right after their function. Signatures are
  // rebuilt from tokens, hence "String ? name" with spaces, and leave out the return type of
  // functions and getters. In "final a = 1, b = 2" only the first name carries the keyword. Plain
  // assignments and named values inside a call add nothing.
  const struct {
    const char* source;
    QStringList expected;
  } cases[] = {
      {"int x = 1;\nx = 2;", {"variable x int x"}},
      {"final a = 1, b = 2;\nfoo(a, b = 2);", {"variable a final a", "variable b b"}},
      {"obj.x = 5;\nif (c) x = 1;", {}},
      {"String? name = null;", {"variable name String ? name"}},
      {"class K {\n  int count = 0;\n  void add(int n) { count += n; }\n}\nvoid f() { int count = 0; void add(int n) {} }",
       {"class K class K", "property count int count", "method add add(int n)", "parameter n int n", "function f f()",
        "variable count int count", "function add add(int n)", "parameter n int n"}},
      {"int twice(int n) => n + n;", {"function twice twice(int n)", "parameter n int n"}},
      // Declarations a learner's program needs known: async bodies, getters,
      // abstract members, fields without a value, closure parameters.
      {"Future<void> main() async {}", {"function main main()"}},
      {"abstract class B {\n  String get nama;\n  double luas();\n  int get dua => 2;\n}",
       {"class B class B", "property nama get nama", "method luas luas()", "property dua get dua"}},
      {"class T { final double p, l; String? e; }", {"class T class T", "property p final double p", "property l l",
                                                      "property e String ? e"}},
      {"var f = (a, b) => a + b;\nlist.forEach((x) { print(x); });",
       {"variable f var f", "parameter a a", "parameter b b", "parameter x x"}},
      {"T first<T>(List<T> xs) => xs[0];", {"function first first(List < T > xs)", "parameter xs List < T > xs"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(declarations(QString::fromUtf8(c.source)), c.expected) << c.source;
}

TEST(DartIndex, References) {
  const QString text = QStringLiteral(
      "class A { int count = 0; }\nclass B { void count() {} }\n"
      "void main() {\n  helper();\n  var a = A();\n  print(a.count);\n  int n = 1;\n  int twice(int n) => n + n;\n"
      "  print('$n ${a.count} // count');\n}\nvoid helper() {}\n");
  const DartSymbolIndex index = DartSymbolIndex::analyze(text);
  // A use above its declaration stays unresolved.
  EXPECT_EQ(resolved(index, text, QStringLiteral("helper")), QStringLiteral("-"));
  // Members resolve to the first class that has one of that name.
  EXPECT_EQ(resolved(index, text, QStringLiteral("count"), 2), QStringLiteral("count@14"));
  // The arrow body sees its own parameter; outside it, the local.
  const int twiceN = at(text, QStringLiteral("n + n"));
  // The check protects the two dereferences on the next line. The kind is compared because both
  // candidates are called n: the parameter of twice and the local set to 1.
  ASSERT_TRUE(index.refAt(twiceN) && index.refAt(twiceN)->declId);
  EXPECT_EQ(index.decls()[*index.refAt(twiceN)->declId].kind, DartSymKind::parameter);
  // Interpolations are read as code; plain string text and comments are not.
  EXPECT_EQ(resolved(index, text, QStringLiteral("$n")) , QStringLiteral("-"));
  // One past the dollar sign is the name itself. The sign is not part of the reference, which is
  // why the lookup directly on it gave "-".
  const int interp = at(text, QStringLiteral("$n")) + 1;
  ASSERT_TRUE(index.refAt(interp) && index.refAt(interp)->declId);
  EXPECT_EQ(index.decls()[*index.refAt(interp)->declId].kind, DartSymKind::variable);
  // Three characters on is the word "count", but these slashes stand inside the quoted text. The
  // result must be nullptr, meaning no reference at all, not merely an unresolved one.
  EXPECT_EQ(index.refAt(at(text, QStringLiteral("// count")) + 3), nullptr);
}

TEST(DartIndex, DocumentationAndQueries) {
  const QString text = QStringLiteral("/// Menjumlahkan.\n/// Dua angka.\n\n// catatan\nint tambah(int a, int b) {\n  return a + b;\n}\n"
                                      "void main() { tambah(1, 2); }\n");
  const DartSymbolIndex index = DartSymbolIndex::analyze(text);
  const DartSymDecl* d = decl(index, QStringLiteral("tambah"));
  ASSERT_TRUE(d);
  // The markers are stripped and the two lines joined by a line break. Neither the blank line nor
  // the ordinary comment below them cuts the documentation off, and "catatan" does not get into
  // it.
  EXPECT_EQ(d->doc, QStringLiteral("Menjumlahkan.\nDua angka."));
  const auto sig = index.signatureAt(at(text, QStringLiteral("2);")));
  ASSERT_TRUE(sig);
  EXPECT_EQ(sig->decl.name, QStringLiteral("tambah"));
  // Parameters count from 0, so the second argument of tambah(1, 2) is number 1.
  EXPECT_EQ(sig->activeParam, 1);
  // Searching for "tambah(1" finds the call, since the declaration reads "tambah(int". The
  // documentation is therefore reached through a use.
  EXPECT_TRUE(index.explainAt(at(text, QStringLiteral("tambah(1"))).contains(QStringLiteral("Dokumentasi: Menjumlahkan.")));
  // A reserved word cannot be a Dart name, so the rename yields nullopt instead of edits that
  // would break the code.
  EXPECT_EQ(index.renameAt(at(text, QStringLiteral("tambah(1")), QStringLiteral("while")), std::nullopt);
}
