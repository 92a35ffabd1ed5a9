// What the interpreter prints for the values learners meet: number texts,
// integer arithmetic, strings, collections and their text forms.

#include <gtest/gtest.h>

#include "dart_run_util.h"

namespace {

using darttest::output;

// Wraps statements into a complete program, so a row can hold only what may stand inside a
// function body; a class or enum needs a whole program of its own. The line break before the
// closing brace keeps that brace out of a `//` comment at the end of a body.
QString inMain(const char* body) { return QStringLiteral("void main() {\n") + QString::fromUtf8(body) + QStringLiteral("\n}\n"); }

struct Case {
  const char* body;
  // An empty last line shows up as a closing `\n`: where a program ends with print([].join(',')),
  // the expected text ends that way.
  const char* expected;
};

// On a mismatch the message shows only the body, without the main() put around it for the run.
void expectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(output(inMain(c.body)).toStdString(), c.expected) << c.body;
}

// A double keeps its ".0" even when whole, and `/` gives a double, so 6 / 2 prints 3.0. Plain
// digits end below 1e21 at the large end, and at the small end 0.000001 is still plain while
// 2.5e-7 is not. The declared type decides for a literal: `double d = 3` is 3.0, `num n = 3` stays
// 3. 1.005 is stored slightly below its written value, so two digits give 1.00 and not 1.01.
TEST(DartInterpValues, NumberTexts) {
  expectAll({
      {"print(3.0); print(7 / 2); print(6 / 2); print(1e21); print(1e20);", "3.0\n3.5\n3.0\n1e+21\n100000000000000000000.0"},
      {"print(0.1 + 0.2); print(1 / 3); print(-0.0); print(2.5e-7); print(0.000001);",
       "0.30000000000000004\n0.3333333333333333\n-0.0\n2.5e-7\n0.000001"},
      {"print(1 / 0); print(-1 / 0); print(0 / 0); print(double.infinity.isInfinite);", "Infinity\n-Infinity\nNaN\ntrue"},
      {"print(123456789.0); print(1.5e300); print(5e-324);", "123456789.0\n1.5e+300\n5e-324"},
      {"int x = 5; double y = x.toDouble(); print(y); print(y.toInt()); print(3.99.toInt()); print(-3.99.truncate());",
       "5.0\n5\n3\n-3"},
      {"double d = 3; print(d); num n = 3; print(n);", "3.0\n3"},
  });
  // Fixed notation rounds the exact binary value, ties away from zero.
  expectAll({
      {"print(2.5.toStringAsFixed(0)); print(0.125.toStringAsFixed(2)); print(1.005.toStringAsFixed(2));", "3\n0.13\n1.00"},
      {"print((-1.5).toStringAsFixed(0)); print(3.14159.toStringAsFixed(3)); print(10.toStringAsFixed(2));",
       "-2\n3.142\n10.00"},
      {"print(999.995.toStringAsFixed(2)); print(1e21.toStringAsFixed(2)); print(0.0.toStringAsFixed(1));",
       "1000.00\n1e+21\n0.0"},
  });
}

// `~/` cuts toward zero (-7 ~/ 2 is -3), `%` gives no negative result (-7 % 3 is 2), and
// remainder() keeps the sign of the left side (-17 gives -2). Ints are 64 bits and wrap around:
// the largest plus 1 is the smallest, and doubled it is -2. `>>>` fills with zeros, so -1 >>> 60
// leaves four one bits, 15. In the compound row a goes 10, 15, -5, 15, and `a += 1` itself yields
// 16.
TEST(DartInterpValues, IntegerArithmetic) {
  expectAll({
      {"print(7 ~/ 2); print(-7 ~/ 2); print(-7 % 3); print(7 % -3); print(-7.5 % 2);", "3\n-3\n2\n1\n0.5"},
      {"int big = 9223372036854775807; print(big + 1); print(big * 2);", "-9223372036854775808\n-2"},
      {"print(1 << 40); print(-16 >> 2); print(-1 >>> 60); print(6 & 3); print(6 | 3); print(6 ^ 3); print(~5);",
       "1099511627776\n-4\n15\n2\n7\n5\n-6"},
      {"print(2.5.round()); print((-2.5).round()); print(2.4.round()); print((-2.5).floor()); print(2.1.ceil());",
       "3\n-3\n2\n-3\n3"},
      {"print(17.remainder(5)); print((-17).remainder(5)); print(48.gcd(36)); print(255.toRadixString(16));",
       "2\n-2\n12\nff"},
      {"print(5.isOdd); print(4.isEven); print((-3).abs()); print(3.compareTo(5)); print(7.clamp(1, 5));",
       "true\ntrue\n3\n-1\n5"},
      {"print(1 == 1.0); print(identical(1, 1)); print(0.1 + 0.2 == 0.3);", "true\ntrue\nfalse"},
      {"int m = -9223372036854775807 - 1; print(m); print(m.toString().length); print(0.toString()); print(-7);"
       " print('${-45}|${9223372036854775807}|$m|${10 * 10}');",
       "-9223372036854775808\n20\n0\n-7\n-45|9223372036854775807|-9223372036854775808|100"},
      // compound assignments on int locals, their values and what they turn into
      {"int a = 10; a += 5; a -= 20; a *= -3; print(a); print(a += 1); num b = 1; b += 0.5; print(b);"
       " int c = 9223372036854775807; c += 1; print(c); var s = 'x'; s += 'y'; print(s); double d = 1.5; d += 1; print(d);",
       "15\n16\n1.5\n-9223372036854775808\nxy\n2.5"},
  });
}

// Spaces around a number are accepted, but tryParse gives null for '3.5' instead of cutting it,
// and for a value one past the largest int instead of wrapping it. num.parse keeps the kind that
// was written: 7 or 7.0.
TEST(DartInterpValues, ParsingNumbers) {
  expectAll({
      {"print(int.parse('42')); print(int.parse(' -7 ')); print(int.parse('0x1F')); print(int.parse('ff', radix: 16));",
       "42\n-7\n31\n255"},
      {"print(int.tryParse('3.5')); print(int.tryParse('')); print(int.tryParse('9223372036854775808'));",
       "null\nnull\nnull"},
      {"print(double.parse('3')); print(double.parse(' 2.5e3 ')); print(double.parse('.5')); print(double.tryParse('abc'));",
       "3.0\n2500.0\n0.5\nnull"},
      {"print(num.parse('7')); print(num.parse('7.0'));", "7\n7.0"},
  });
}

// Escapes pass through C++ first: `\\$n` reaches Dart as `\$n` and prints as $n. In the growing
// row s reaches 40 characters and is then doubled to 80, so positions 36 to 43 span the seam and
// read 6789 and 0123, while kept must still be the 01234 saved at i == 4.
TEST(DartInterpValues, Strings) {
  expectAll({
      {"var s = 'Dart'; print('${s.length} $s ${s.toUpperCase()} ${s[0]} ${s.substring(1, 3)}');", "4 Dart DART D ar"},
      {"print('7'.padLeft(3, '0')); print('ab'.padRight(4, '.') + '|'); print('x' * 3); print('a,b,,c'.split(','));",
       "007\nab..|\nxxx\n[a, b, , c]"},
      {"print('  hi \\t'.trim() + '|'); print('banana'.indexOf('an')); print('banana'.lastIndexOf('an'));",
       "hi|\n1\n3"},
      {"print('aXbX'.replaceAll('X', '-')); print('aXbX'.replaceFirst('X', '-')); print('abc'.contains('bc'));",
       "a-b-\na-bX\ntrue"},
      {"print('apel'.compareTo('jeruk')); print('A'.codeUnitAt(0)); print(String.fromCharCode(66));", "-1\n65\nB"},
      {"var n = 3; print('n=$n, kuadrat=${n * n}, \\$n, ${'nested ${n + 1}'}');", "n=3, kuadrat=9, $n, nested 4"},
      // texts of small ints are shared: growing one copy leaves the others alone
      {"var a = 5.toString(); var b = 5.toString(); a += 'x'; b += 'y'; print('$a $b ${5} ${5.toString()}');"
       " print(identical(7.toString(), '7')); print([1, 'a', 2.5, null, 1023, 1024, -3].join('-')); print([].join(','));",
       "5x 5y 5 5\ntrue\n1-a-2.5-null-1023-1024--3\n"},
      // a text grown in place while a copy of it is kept; joins and interpolations of texts only
      {"var s = ''; var kept = ''; for (var i = 0; i < 40; i++) { s += '${i % 10}'; if (i == 4) kept = s; } s += s;"
       " print('$kept ${s.length} ${s.substring(36, 44)}'); var e = ''; print('$e$e|'.length);"
       " print(['ab', '', 'c'].join(', ') + '|' + ['', ''].join() + '|' + ['x'].join('--'));",
       "01234 80 67890123\n1\nab, , c||x"},
      {"print(r'raw $x \\n'); print('''a\nb''');", "raw $x \\n\na\nb"},
  });
}

// Lists print in square brackets, but the results of map, where and reversed, like a map's keys
// and values, print in round ones. Strings sort by character code, so 'Apel' comes before the
// lower-case words. In the insert row the list goes [1, 2, 2], [9, 1, 2, 2] and, after
// removeAt(1), [9, 2, 2]. The buffer holds a, 1, a line break and 2,3, which makes 6 characters.
TEST(DartInterpValues, CollectionsAndTheirTexts) {
  expectAll({
      {"print([1, 'a', 2.0, null, true]); print(<int>[]); print([[1, 2], [3]]);", "[1, a, 2.0, null, true]\n[]\n[[1, 2], [3]]"},
      {"print({'a': 1, 'b': [2]}); print({1, 2, 2, 3}); print(<String, int>{});", "{a: 1, b: [2]}\n{1, 2, 3}\n{}"},
      {"var l = [3, 1, 2]; print(l.map((x) => x * 2)); print(l.where((x) => x > 1)); print(l.reversed);",
       "(6, 2, 4)\n(3, 2)\n(2, 1, 3)"},
      {"var m = {'x': 1, 'y': 2}; print(m.keys); print(m.values); print(m.entries.first);",
       "(x, y)\n(1, 2)\nMapEntry(x: 1)"},
      {"var l = [5, 3, 9, 1]; l.sort(); print(l); l.sort((a, b) => b.compareTo(a)); print(l);", "[1, 3, 5, 9]\n[9, 5, 3, 1]"},
      {"var w = ['pisang', 'Apel', 'ceri']; w.sort(); print(w); print(w.join('-')); print(w.indexOf('ceri'));",
       "[Apel, ceri, pisang]\nApel-ceri-pisang\n1"},
      {"var l = [1, 2, 3, 4]; print(l.fold(0, (a, b) => a + b)); print(l.reduce((a, b) => a * b)); print(l.sublist(1));",
       "10\n24\n[2, 3, 4]"},
      {"var l = [1, 2, 3]; print(l.any((x) => x > 2)); print(l.every((x) => x > 2)); print(l.take(2).toList());",
       "true\nfalse\n[1, 2]"},
      {"var s = {'a', 'b'}; print(s.union({'c'})); print(s.intersection({'b'})); print(s.difference({'a'}));",
       "{a, b, c}\n{b}\n{b}"},
      {"var m = <String, int>{}; m['k'] = 1; m.update('k', (v) => v + 1); m.putIfAbsent('j', () => 5); print(m);",
       "{k: 2, j: 5}"},
      {"var l = List.generate(3, (i) => i * i); print(l); print(List.filled(2, 'x')); print(l.asMap());",
       "[0, 1, 4]\n[x, x]\n{0: 0, 1: 1, 2: 4}"},
      {"var l = [1, 2]; l.add(l.length); l.insert(0, 9); l.removeAt(1); print(l); print(l.contains(2));",
       "[9, 2, 2]\ntrue"},
      {"var a = [1, 2]; var b = [...a, 3, if (a.length > 1) 4, for (var x in a) x * 10]; print(b);",
       "[1, 2, 3, 4, 10, 20]"},
      {"var sb = StringBuffer('a'); sb.write(1); sb.writeln(); sb.writeAll([2, 3], ','); print(sb); print(sb.length);",
       "a1\n2,3\n6"},
  });
}

// 7919 and 100003 share no factor and i stays below 100003, so the 100000 values are all different
// and come in scattered order. The first and last element alone would not prove the order between
// them, so the program also compares each neighbouring pair and prints the result as a single
// flag.
TEST(DartInterpValues, ListSortOfManyIntsIsInOrder) {
  const QString out = output(inMain(
      "var l = List.generate(100000, (i) => (i * 7919) % 100003);\n"
      "l.sort();\n"
      "bool ok = true;\n"
      "for (var i = 1; i < l.length; i++) { if (l[i - 1] > l[i]) ok = false; }\n"
      "print('${l.first} ${l.last} $ok');"));
  EXPECT_EQ(out.toStdString(), "0 100002 true");
}

}  // namespace
