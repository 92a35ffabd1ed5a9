// The language as learners write it: functions and closures, classes and
// their constructors, inheritance, mixins, enums, operators, exceptions,
// switches with patterns, and programs of several files.

#include <gtest/gtest.h>

#include "dart_run_util.h"

namespace {

using darttest::output;

// One row of a table: a whole Dart program and the exact console text it must give. Both members
// point at string literals, so nothing is owned or freed. Adjacent literals are joined into one
// program, and a `\n` in them is a real line break in the Dart source.
struct Case {
  const char* program;
  // Lines are separated by `\n` with none after the last, so two prints of 3 and 1 are written
  // "3\n1".
  const char* expected;
};

// Runs each row as a run of its own, so no Dart state passes between rows. EXPECT_EQ does not stop
// the test, so later rows still run after a mismatch, and the streamed source tells which row it
// was. Only the text is compared: output() drops the status and the output-limit flag, so an error
// shows here only where it changes the text.
void expectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(output(QString::fromUtf8(c.program)).toStdString(), c.expected) << c.program;
}

// Defaults fill in whatever the call leaves out: f(1) is 1 + 2 + 0 = 3, while f(1, 5, 10) is 16.
// Each call of counter() makes a new n, so the third c() gives 3 and the first d() still gives 1.
// The weights in six() differ per parameter (1 + 4 + 9 + 16 + 25 + 36 = 91), so swapped or lost
// arguments change the sum.
TEST(DartInterpLanguage, FunctionsAndClosures) {
  expectAll({
      {"int f(int a, [int b = 2, int? c]) => a + b + (c ?? 0);\n"
       "String g({required String n, int k = 1}) => '$n$k';\n"
       "void main() { print(f(1)); print(f(1, 5, 10)); print(g(n: 'x')); print(g(k: 3, n: 'y')); }",
       "3\n16\nx1\ny3"},
      {"Function counter() { var n = 0; return () { n++; return n; }; }\n"
       "void main() { var c = counter(); c(); c(); print(c()); var d = counter(); print(d()); }",
       "3\n1"},
      {"void main() {\n  int fib(int n) => n < 2 ? n : fib(n - 1) + fib(n - 2);\n  print(fib(20));\n"
       "  var add = (int a, int b) => a + b;\n  print([1, 2, 3].map((x) => add(x, 10)).toList());\n}",
       "6765\n[11, 12, 13]"},
      {"int apply(int Function(int) f, int x) => f(x);\nint twice(int x) => 2 * x;\n"
       "void main() { print(apply(twice, 21)); print(apply((x) => x - 1, 1)); [1, 2].forEach(print); }",
       "42\n0\n1\n2"},
      {"int total = 0;\nfinal List<int> data = [1, 2, 3];\nvoid tambah(int x) { total += x; }\n"
       "void main() { for (var d in data) tambah(d); print(total); }",
       "6"},
      // more arguments than a call keeps inline, through a closure value, a method and a built-in
      {"int six(int a, int b, int c, int d, int e, int f) => a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f;\n"
       "class K { String m(a, b, c, d, e, [f = 0, g = 0]) => '$a$b$c$d$e$f$g'; }\n"
       "void main() { var g = six; print(g(1, 2, 3, 4, 5, 6)); print(K().m(1, 2, 3, 4, 5, 6, 7)); print(K().m(1, 2, 3, 4, 5));\n"
       "  var h = (a, b, c, d, e) => [e, d, c, b, a]; print(h('p', 'q', 'r', 's', 't').join()); }",
       "91\n1234567\n1234500\ntsrqp"},
      // an int passed to a double parameter becomes a double, in direct calls and through values
      {"String show(int a, double d) => '$a $d';\nvoid main() { print(show(1, 2)); var f = show; print(f(3, 4)); print(show(5, 6.5)); }",
       "1 2.0\n3 4.0\n5 6.5"},
  });
}

// The set of two equal P values has length 1 only if both == and hashCode of the class are used;
// each hash is 1 * 31 + 2 = 33. The setter ignores -1, so a.v stays 5, and two constructor calls
// bring the static count to 2. In the Hewan row the inherited info() must call the overriding
// suara(), which gives 'meong'. Persegi(3) passes an int to a double field, hence 9.0 and not 9.
TEST(DartInterpLanguage, ClassesConstructorsAndMembers) {
  expectAll({
      {"class Siswa { String nama; Siswa(this.nama); }\nvoid main() { var s = Siswa('Ani'); print(s); print(s.nama); }",
       "Instance of 'Siswa'\nAni"},
      {"class P { final int x, y; const P(this.x, this.y); P.origin() : this(0, 0);\n"
       "  factory P.parse(String s) { var p = s.split(','); return P(int.parse(p[0]), int.parse(p[1])); }\n"
       "  P operator +(P o) => P(x + o.x, y + o.y);\n"
       "  bool operator ==(Object o) => o is P && o.x == x && o.y == y;\n"
       "  int get hashCode => x * 31 + y;\n"
       "  String toString() => '($x, $y)'; }\n"
       "void main() { print(P.origin()); print(P.parse('2,3') + P(1, 1)); print(P(1, 2) == P(1, 2)); print({P(1, 2), P(1, 2)}.length); }",
       "(0, 0)\n(3, 4)\ntrue\n1"},
      {"class A { int _v = 1; int get v => _v; set v(int n) { if (n >= 0) _v = n; } static int count = 0; A() { count++; } }\n"
       "void main() { var a = A(); a.v = 5; a.v = -1; A(); print('${a.v} ${A.count}'); }",
       "5 2"},
      {"class Hewan { String nama; Hewan(this.nama); String suara() => '...'; String info() => '$nama: ${suara()}'; }\n"
       "class Kucing extends Hewan { Kucing(String n) : super(n); @override String suara() => 'meong'; "
       "String info() => 'kucing ' + super.info(); }\n"
       "void main() { Hewan h = Kucing('Tom'); print(h.info()); print(h is Kucing); print(h is Hewan); print(h.runtimeType); }",
       "kucing Tom: meong\ntrue\ntrue\nKucing"},
      {"class B { int x; B(this.x); }\nclass C extends B { int y; C(super.x, this.y); }\n"
       "void main() { var c = C(1, 2); print('${c.x} ${c.y}'); }",
       "1 2"},
      {"mixin Terbang { String terbang() => '$runtimeType terbang'; }\nclass Burung with Terbang {}\n"
       "void main() { print(Burung().terbang()); print(Burung() is Terbang); }",
       "Burung terbang\ntrue"},
      {"enum Warna { merah, hijau }\nenum Ukuran { s(1), m(2); final int n; const Ukuran(this.n); }\n"
       "void main() { print(Warna.merah); print(Warna.hijau.index); print(Warna.values); print(Ukuran.m.n); print(Ukuran.s.name); }",
       "Warna.merah\n1\n[Warna.merah, Warna.hijau]\n2\ns"},
      {"class Kotak<T> { T isi; Kotak(this.isi); }\nT pertama<T>(List<T> l) => l[0];\n"
       "void main() { print(Kotak<int>(4).isi); print(pertama<String>(['a'])); var k = Kotak(2.5)..isi = 3.5; print(k.isi); }",
       "4\na\n3.5"},
      {"extension on int { int get kuadrat => this * this; }\nextension Teks on String { String ulang(int n) => this * n; }\n"
       "void main() { print(7.kuadrat); print('ab'.ulang(2)); }",
       "49\nabab"},
      {"abstract class Bentuk { double luas(); String info() => 'luas ${luas()}'; }\n"
       "class Persegi extends Bentuk { double s; Persegi(this.s); double luas() => s * s; }\n"
       "void main() { print(Persegi(3).info()); }",
       "luas 9.0"},
  });
}

// In the labelled loops j == 1 ends a pass of the outer loop, and i == 2 leaves both loops before
// its print, so only 00 and 10 appear. Cases are tried in order: 30 meets the guard n > 9, while 3
// fails it and goes on to the plain int case. An empty case shares the body below it (2 runs case
// 1 and 2 together), but a body without break does not run on into default.
TEST(DartInterpLanguage, ControlFlowAndPatterns) {
  expectAll({
      {"void main() { outer: for (var i = 0; i < 3; i++) { for (var j = 0; j < 3; j++) { if (j == 1) continue outer; "
       "if (i == 2) break outer; print('$i$j'); } } }",
       "00\n10"},
      {"void main() { var i = 0; do { i += 2; } while (i < 5); print(i); while (true) { if (--i < 3) break; } print(i); }",
       "6\n2"},
      {"String k(int n) => switch (n) { < 0 => 'neg', 0 => 'nol', >= 1 && <= 9 => 'satuan', _ => 'besar' };\n"
       "void main() { print([k(-1), k(0), k(5), k(10)]); }",
       "[neg, nol, satuan, besar]"},
      {"String d(Object o) { switch (o) { case int n when n > 9: return 'besar $n'; case int n: return 'int $n'; "
       "case String s: return 'teks ${s.length}'; case [var a, var b]: return 'dua $a $b'; default: return 'lain'; } }\n"
       "void main() { print([d(3), d(30), d('abc'), d([1, 2]), d(1.5)]); }",
       "[int 3, besar 30, teks 3, dua 1 2, lain]"},
      {"void main() { var x = 2; switch (x) { case 1: case 2: print('satu/dua'); break; case 3: print('tiga'); } "
       "switch ('b') { case 'a' || 'b': print('a atau b'); default: print('lain'); } }",
       "satu/dua\na atau b"},
  });
}

// The loop over 1, -1, 0 takes the normal path, the Kurang clause and the ArgumentError clause in
// turn, and finally prints 'selesai' after each of them. With a return inside try, finally still
// runs before the caller gets the value, so "finally" comes before 1. The rethrow hands the same
// error on to main, which prints the same text again. Exception() without a message prints no
// colon.
TEST(DartInterpLanguage, ExceptionsAreCaughtByType) {
  expectAll({
      {"class Kurang implements Exception { final int n; Kurang(this.n); String toString() => 'kurang $n'; }\n"
       "void main() { for (var v in [1, -1, 0]) { try { if (v < 0) throw Kurang(-v); if (v == 0) throw ArgumentError('nol'); "
       "print('ok $v'); } on Kurang catch (e) { print('K: $e'); } on ArgumentError catch (e) { print('A: ${e.message}'); } "
       "finally { print('selesai'); } } }",
       "ok 1\nselesai\nK: kurang 1\nselesai\nA: nol\nselesai"},
      {"void main() { try { [1][3]; } on RangeError catch (e) { print(e); } try { int.parse('x1'); } on FormatException catch (e) "
       "{ print(e.message); print(e.source); } try { null!; } catch (e) { print(e); } }",
       "RangeError (index): Index out of range: index should be less than 1: 3\nInvalid radix-10 number\nx1\n"
       "Null check operator used on a null value"},
      {"void f() { try { throw StateError('x'); } catch (e) { print('f: $e'); rethrow; } }\n"
       "void main() { try { f(); } catch (e, s) { print('main: $e'); } print(Exception('boom')); print(Exception()); }",
       "f: Bad state: x\nmain: Bad state: x\nException: boom\nException"},
      {"int f() { try { return 1; } finally { print('finally'); } }\nvoid main() { print(f()); }", "finally\n1"},
      {"void main() { try { throw 'teks'; } on String catch (s) { print('String $s'); } }", "String teks"},
  });
}

// The keys of the map are paths from the project root, and both the relative import and the
// package:app/ import must lead to them. _kali is private to its file, yet dobel() may call it
// because both stand in lib/hitung.dart, so Angka(3).dobel() gives 6. The first read of salam
// happens inside sapa(), so 'salam dibuat' comes before 'halo, Ani'; the second read, t.salam,
// prints only 'halo'.
TEST(DartInterpLanguage, ProjectFilesImportEachOtherWithPrefixes) {
  const DartProjectFiles files = {
      {QStringLiteral("main.dart"),
       QStringLiteral("import 'lib/hitung.dart';\nimport 'package:app/lib/teks.dart' as t;\n"
                      "void main() { print(kuadrat(4)); print(t.sapa('Ani')); print(t.salam); print(Angka(3).dobel()); }")},
      {QStringLiteral("lib/hitung.dart"),
       QStringLiteral("int kuadrat(int x) => x * x;\nclass Angka { final int n; Angka(this.n); int dobel() => _kali(n); }\n"
                      "int _kali(int v) => v * 2;\n")},
      {QStringLiteral("lib/teks.dart"),
       QStringLiteral("final String salam = _buat();\nString _buat() { print('salam dibuat'); return 'halo'; }\n"
                      "String sapa(String n) => '$salam, $n';\n")},
  };
  // Top-level finals are made when first read, as in Dart.
  EXPECT_EQ(darttest::runDartFiles(files, QStringLiteral("main.dart")).text.toStdString(),
            "16\nsalam dibuat\nhalo, Ani\nhalo\n6");
}

}  // namespace
