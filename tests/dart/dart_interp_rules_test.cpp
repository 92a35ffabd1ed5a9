// Programs whose output follows from Dart's own rules, on which the
// interpreter once parted from them: a fresh loop variable per pass, late
// variables, constant collections, number texts, static tear-offs, the
// dart:core members learners meet, and records.

#include <gtest/gtest.h>

#include "dart_run_util.h"
#include "services/runners/dart/dart_interp.h"

namespace {

using darttest::output;

// Rows are filled by position and all three members have the same type, so a row with two texts
// swapped still compiles. The unnamed namespace keeps this struct apart from the Case types of
// other test files, which have different members.
struct Case {
  const char* name;
  const char* program;
  const char* expected;
};

// Runs the rows one after another, each in a run of its own, and goes on after a mismatch.
void expectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Adds the row's name to any failure reported until the end of this pass, since the program
    // text alone does not say which rule was being tested.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(output(QString::fromUtf8(c.program)).toStdString(), c.expected) << c.program;
  }
}

// In the second row inc[0] adds 100 to the first pass's i after the loop has ended, so the getters
// give 100 and 1; a single shared i would give the same number twice. Leaving early must work from
// such passes too: find() skips -7 and returns index 2 for 9, and the nested loops count 5 passes
// for i = 0 and 4 for i = 1 before 1 * 4 > 3 breaks out. The variable total lies outside the loop,
// so the closures add 1 + 2 + 3 + 4 to the same one.
TEST(DartInterpRules, EveryLoopPassHasItsOwnVariables) {
  expectAll({
      {"for: three closures see 1, 2, 3",
       "void main() {\n  var fs = <int Function()>[];\n  for (var i = 1; i <= 3; i++) {\n    fs.add(() => i * 10);\n  }\n"
       "  for (var f in fs) print(f());\n}",
       "10\n20\n30"},
      {"for: the update works on the next pass's copy; a closure may change its own pass's copy",
       "void main() {\n  var get = <int Function()>[];\n  var inc = <void Function()>[];\n"
       "  for (var i = 0; i < 2; i++) {\n    get.add(() => i);\n    inc.add(() { i += 100; });\n  }\n"
       "  inc[0]();\n  print('${get[0]()} ${get[1]()}');\n}",
       "100 1"},
      {"for-in and while: a variable declared in the body is new in every pass",
       "void main() {\n  var fs = <String Function()>[];\n  for (var s in ['a', 'b']) { var t = s + s; fs.add(() => t); }\n"
       "  var k = 0;\n  while (k < 2) { var j = k; fs.add(() => 'w$j'); k++; }\n  print(fs.map((f) => f()).join(' '));\n}",
       "aa bb w0 w1"},
      {"break, continue and return leave a loop whose passes have frames",
       "int find(List<int> xs) {\n  for (var i = 0; i < xs.length; i++) {\n    var f = () => xs[i];\n"
       "    if (f() < 0) continue;\n    if (f() > 5) return i;\n  }\n  return -1;\n}\n"
       "void main() {\n  print(find([1, -7, 9]));\n  var n = 0;\n  outer:\n  for (var i = 0; i < 5; i++) {\n"
       "    for (var j = 0; j < 5; j++) { var g = () => i * j; if (g() > 3) break outer; n++; }\n  }\n  print(n);\n}",
       "2\n9"},
      {"a function's own variables outside the loop stay shared",
       "void main() {\n  var total = 0;\n  for (var i = 1; i <= 4; i++) { var add = () { total += i; }; add(); }\n  print(total);\n}",
       "10"},
  });
}

// A closure kept in its own frame (a local closure, a local function, a loop
// pass's closure) makes a cycle with that frame; none may outlive the run.
TEST(DartInterpRules, ClosuresKeptInTheirFrameLeaveNoFrameBehind) {
  // The printed sums show that captured values stay right while frames are freed and reused. In
  // the keep() row keep(2000) adds 2000 closures and keep(3) three more, so fs[0] is 2000 * 2000 +
  // 2000 = 4002000 and fs[2000] is 9 + 3 = 12. In the twice() row a pass adds 3 * i from the
  // closure and 4 * i from useLate, and 7 * 499500 is 3496500. In the last row six variables are
  // captured per pass, giving 15 for i = 0 and 6 * 999 + 15 = 6009 for i = 999.
  const Case cases[] = {
      {"a local closure in a function called in a loop",
       "int apply(int x) { var f = (int y) => y * 2; return f(x); }\n"
       "void main() { var s = 0; for (var i = 0; i < 20000; i++) s += apply(i); print(s); }",
       "399980000"},
      {"a recursive local function",
       "int fact(int n) { int go(int k) => k <= 1 ? 1 : k * go(k - 1); return go(n); }\n"
       "void main() { var s = 0; for (var i = 0; i < 5000; i++) s += fact(5); print(s); }",
       "600000"},
      {"loop passes that keep a closure in a variable",
       "void main() { var s = 0; for (var i = 0; i < 20000; i++) { var g = () => i; s += g(); } print(s); }", "199990000"},
      {"closures that escape their call and are dropped later",
       "Function counter() { var n = 0; inc() => ++n; return inc; }\n"
       "void main() {\n  var c = counter();\n  c();\n  print(c());\n  for (var i = 0; i < 1000; i++) counter()();\n"
       "  var fs = [for (var i = 0; i < 3; i++) counter()];\n  fs[0]();\n  print(fs[0]() + fs[1]());\n  fs.clear();\n}",
       "2\n3"},
      {"closures kept in a list of the function's own",
       "void main() {\n  var fs = <int Function()>[];\n  for (var i = 0; i < 3; i++) fs.add(() => i);\n"
       "  print(fs.map((f) => f()).toList());\n}",
       "[0, 1, 2]"},
      // Freed frames are used again for later calls: the kept ones must keep their own cells.
      {"closures kept from calls deeper than the frames that wait for reuse",
       "var fs = <int Function()>[];\nvoid keep(int n) {\n  if (n == 0) return;\n  var sq = n * n;\n  fs.add(() => sq + n);\n"
       "  keep(n - 1);\n}\nvoid main() {\n  keep(2000);\n  keep(3);\n"
       "  var s = 0;\n  for (var f in fs) s += f();\n  print('${fs.length} $s ${fs[0]()} ${fs[2000]()}');\n}",
       "2003 2670668020 4002000 12"},
      // Calls that make no closure keep their frame on the machine stack.
      {"closures passed through and made by calls without closures of their own, and a throw through them",
       "int twice(int Function(int) f, int x) => f(f(x));\nint dive(int n) { if (n == 0) throw StateError('dasar'); return dive(n - 1); }\n"
       "Function make(int k) { return (int y) => y + k; }\nint useLate(int n) { late int d = n * 2; return d + d; }\n"
       "void main() {\n  var s = 0;\n  for (var i = 0; i < 1000; i++) s += twice(make(i), i) + useLate(i);\n"
       "  try { dive(50); } on StateError catch (e) { print(e.message); }\n  print(s);\n}",
       "dasar\n3496500"},
      {"loop passes with more variables than a frame holds inline",
       "var fs = <int Function()>[];\nvoid main() {\n  for (var i = 0; i < 1000; i++) {\n"
       "    var a = i, b = a + 1, c = b + 1, d = c + 1, e = d + 1, f = e + 1;\n    fs.add(() => a + b + c + d + e + f);\n  }\n"
       "  print('${fs[0]()} ${fs[999]()}');\n}",
       "15 6009"},
  };
  // Loops here instead of calling expectAll, because the frame count has to be read right before
  // and right after each single run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count is taken anew for every row and compared as a difference. Frames that were already
    // alive do not matter, and a frame left by one row is not charged to the next.
    const std::int64_t before = dartrun::liveFrameCount();
    EXPECT_EQ(output(QString::fromUtf8(c.program)).toStdString(), c.expected);
    // Must come after output() has returned, since frames are rightly alive while the program
    // runs. It is checked even when the text above differs, so both results are reported.
    EXPECT_EQ(dartrun::liveFrameCount(), before);
  }
}

// The prints inside the initialisers show when they run: 'sebelum' comes before 'menghitung', and
// the second read prints 42 without running hitung() again. A failed access must leave the
// variable usable: after the caught error nama and x can still be set and read, and a refused
// second write to the late final n leaves it at 1. The message says Field or Local, according to
// where the variable is declared.
TEST(DartInterpRules, LateVariablesAndFields) {
  expectAll({
      {"a late local's initialiser runs at its first use",
       "int hitung() { print('menghitung'); return 42; }\n"
       "void main() {\n  late int x = hitung();\n  print('sebelum');\n  print(x);\n  print(x);\n}",
       "sebelum\nmenghitung\n42\n42"},
      {"a late field's initialiser runs at its first read, once",
       "class A {\n  late String s = buat();\n  String buat() { print('buat'); return 'ok'; }\n}\n"
       "void main() { var a = A(); print('baru'); print(a.s); print(a.s); }",
       "baru\nbuat\nok\nok"},
      {"reading an unset late field throws a catchable LateInitializationError",
       "class Siswa { late String nama; }\n"
       "void main() {\n  var s = Siswa();\n  try { print(s.nama); } on LateInitializationError catch (e) { print(e); }\n"
       "  s.nama = 'Budi';\n  print(s.nama);\n}",
       "LateInitializationError: Field 'nama' has not been initialized.\nBudi"},
      {"a late final field set twice throws",
       "class K { late final int n; }\n"
       "void main() {\n  var k = K();\n  k.n = 1;\n  try { k.n = 2; } catch (e) { print(e); }\n  print(k.n);\n}",
       "LateInitializationError: Field 'n' has already been initialized.\n1"},
      {"an unset late local read throws", "void main() {\n  late int x;\n  try { print(x); } catch (e) { print(e); }\n  x = 3;\n  print(x);\n}",
       "LateInitializationError: Local 'x' has not been initialized.\n3"},
  });
}

// The ban on changes belongs to the value, not to the variable: s is merely final but holds a
// const set, and the inner lists of nested are const without saying so themselves. Each attempt is
// caught on its own so that the next one still runs. The last line proves that nothing changed
// despite the errors, and that the plain list biasa still grows.
TEST(DartInterpRules, ConstCollectionsCannotChange) {
  expectAll({
      {"const list, set, map and a list inside a const list",
       "const angka = [1, 2, 3];\nvoid main() {\n  try { angka.add(4); } on UnsupportedError catch (e) { print(e); }\n"
       "  final s = const {1, 2};\n  try { s.add(3); } catch (e) { print(e); }\n"
       "  const m = {'a': 1};\n  try { m['b'] = 2; } catch (e) { print(e); }\n"
       "  const nested = [[1], [2]];\n  try { nested[0].add(9); } catch (e) { print(e); }\n"
       "  var biasa = [1];\n  biasa.add(2);\n  print('$angka $s $m $biasa');\n}",
       "Unsupported operation: Cannot add to an unmodifiable list\n"
       "Unsupported operation: Cannot change an unmodifiable set\n"
       "Unsupported operation: Cannot modify unmodifiable map\n"
       "Unsupported operation: Cannot add to an unmodifiable list\n"
       "[1, 2, 3] {1, 2} {a: 1} [1, 2]"},
  });
}

// The conditions are dynamic, so their type can only be checked as the program runs; if 1 counted
// as true, the while loop would not end by itself. In the V row the same `- 1` and `< 9` shapes
// must work for ints, for a double in a dynamic variable and for the class's own operators: v - 1
// calls V's operator and gives x = 4, while d - 1 gives 1.5. A digit count pads the exponential
// form, so 1.5 with 2 digits is 1.50e+0.
TEST(DartInterpRules, NumberTextsAndTearOffs) {
  expectAll({
      {"a condition that is not a bool is a type error",
       "void main() {\n  dynamic x = 1;\n  dynamic y;\n  try { if (y) print(1); } catch (e) { print(e); }\n"
       "  try { while (x) {} } catch (e) { print(e); }\n}",
       "type 'Null' is not a subtype of type 'bool'\ntype 'int' is not a subtype of type 'bool'"},
      {"a local against an int constant: ints, doubles, dynamic values and a class's own operators",
       "class V {\n  final int x;\n  V(this.x);\n  V operator -(int k) => V(x - k);\n  bool operator <(int k) => x < k;\n}\n"
       "void main() {\n  var v = V(5);\n  dynamic d = 2.5;\n  int n = 3;\n"
       "  print('${(v - 1).x} ${v < 9} ${d - 1} ${n % 2} ${n ~/ 2} ${d < 3} ${n - 4}');\n}",
       "4 true 1.5 1 1 true -1"},
      {"toStringAsExponential without digits is the shortest form",
       "void main() { print(1.0.toStringAsExponential()); print(123456.0.toStringAsExponential());"
       " print(0.00015.toStringAsExponential()); print((-2.5).toStringAsExponential()); print(1.5.toStringAsExponential(2)); }",
       "1e+0\n1.23456e+5\n1.5e-4\n-2.5e+0\n1.50e+0"},
      {"int.parse, int.tryParse, double.parse and double.tryParse as function values",
       "void main() {\n  print(['1', '22'].map(int.parse).toList());\n  print(['x', '5'].map(int.tryParse).toList());\n"
       "  print(['1.5', '2'].map(double.parse).toList());\n  var f = double.tryParse;\n  print(f('abc'));\n}",
       "[1, 22]\n[null, 5]\n[1.5, 2.0]\nnull"},
  });
}

// Missing items differ by member: lookup(9) and firstOrNull of an empty list give null, but
// byName('biru') throws. In retainAll the 7 is not in the set and adds nothing. The small modPow
// is 81 % 5 = 1; the large one has a power far too big to build first, so it has to be reduced
// along the way.
TEST(DartInterpRules, CoreMembersLearnersMeet) {
  expectAll({
      {"Set.containsAll, Enum.values.byName and asNameMap, firstOrNull",
       "enum Warna { merah, hijau }\nvoid main() {\n  var s = {1, 2, 3};\n  print(s.containsAll([1, 3]));\n"
       "  print(s.containsAll([1, 4]));\n  print(Warna.values.byName('hijau'));\n"
       "  try { Warna.values.byName('biru'); } catch (e) { print(e); }\n  print(Warna.values.asNameMap()['merah']);\n"
       "  print(<int>[].firstOrNull);\n  print([4, 5].lastOrNull);\n}",
       "true\nfalse\nWarna.hijau\nInvalid argument (name): No enum value with that name: \"biru\"\nWarna.merah\nnull\n5"},
      {"Set.lookup, removeAll and retainAll, Map.fromIterables, int.modPow, Iterable.indexed",
       "void main() {\n  var s = {1, 2, 3, 4};\n  print(s.lookup(2));\n  print(s.lookup(9));\n  s.removeAll([1, 2]);\n  print(s);\n"
       "  var t = {1, 2, 3}..retainAll([2, 3, 7]);\n  print(t);\n  print(Map.fromIterables(['a', 'b'], [1, 2]));\n"
       "  print(3.modPow(4, 5));\n  print(123456789.modPow(987654321, 1000000007));\n"
       "  for (var (i, w) in ['x', 'y'].indexed) print('$i:$w');\n}",
       "2\nnull\n{3, 4}\n{2, 3}\n{a: 1, b: 2}\n1\n652541198\n0:x\n1:y"},
  });
}

// Records compare by their fields, and equal ones must hash alike, or the map lookup with a second
// (1, 2) would miss 'ok'. $1 and $2 count only the positional fields, while :min and :max bind by
// name. In jenis() the first pattern that fits wins: (2, 2) passes the guard, (1, 'x') fails the
// int test for b and takes the second case, and (1, 2, 3) matches no two-field pattern, so it ends
// in 'lain'.
TEST(DartInterpRules, Records) {
  expectAll({
      {"positional and named fields, their text, equality and type",
       "void main() {\n  var r = (1, 'a', nama: 'Budi', umur: 12);\n  print(r);\n  print(r.$1 + 1);\n  print(r.$2);\n"
       "  print(r.nama);\n  print((1, 2) == (1, 2));\n  print((x: 1) == (x: 2));\n  print((3, 4).runtimeType);\n"
       "  print({(1, 2): 'ok'}[(1, 2)]);\n  print(r is Record);\n}",
       "(1, a, nama: Budi, umur: 12)\n2\na\nBudi\ntrue\nfalse\n(int, int)\nok\ntrue"},
      {"destructuring a record a function returns, and named fields by their variables",
       "(int, String) pasangan() => (7, 'tujuh');\n"
       "({int min, int max}) batas(List<int> xs) => (min: xs.reduce((a, b) => a < b ? a : b), max: xs.reduce((a, b) => a > b ? a : b));\n"
       "void main() {\n  var (a, b) = pasangan();\n  print('$a $b');\n  final (:min, :max) = batas([4, 9, 2]);\n"
       "  print('$min $max');\n  var (x, y) = (1, 2);\n  print(x + y);\n}",
       "7 tujuh\n2 9\n3"},
      {"records in switch and if-case patterns",
       "String jenis(Object o) => switch (o) {\n  (int a, int b) when a == b => 'kembar $a',\n"
       "  (int a, String s) => 'angka $a dan teks $s',\n  (nama: String n, umur: _) => 'orang $n',\n  _ => 'lain',\n};\n"
       "void main() {\n  print(jenis((2, 2)));\n  print(jenis((1, 'x')));\n  print(jenis((nama: 'Sari', umur: 9)));\n"
       "  print(jenis((1, 2, 3)));\n  var p = (3, 4);\n  if (p case (var u, var v) when u < v) print(u + v);\n}",
       "kembar 2\nangka 1 dan teks x\norang Sari\nlain\n7"},
  });
}

}  // namespace
