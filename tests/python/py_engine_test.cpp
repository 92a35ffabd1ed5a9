// The Python interpreter in-process: what programs print, the error lines,
// the end-of-input marker, the limits, and projects of several modules.
// Expected texts are CPython 3.11's output for the same program; error lines
// are the runner's Indonesian messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "python/py_cpython_cases.h"
#include "services/runners/python/py_engine.h"

namespace {

// A result with its text as UTF-8, as the expected texts are written.
struct Ran {
  std::string text;
  EngineStatus status;
  bool inputExhausted;
  bool timedOut;
};

Ran ran(const EngineResult& r) { return {r.text.toStdString(), r.status, r.inputExhausted, r.timedOut}; }

Ran runFull(const std::string& source, const std::string& input = "", bool closed = false) {
  EngineOptions o;
  o.stdinClosed = closed;
  return ran(pyinterp::runPythonSource(source, input, o));
}

std::string run(const std::string& source, const std::string& input = "") { return runFull(source, input).text; }

std::string err(const std::string& message) { return "[Quorvane Python Runner v1] Error: " + message; }

struct Case {
  const char* name;
  const char* source;
  const char* expected;
};

void runTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(run(c.source), c.expected) << c.name << "\n" << c.source;
}

// The console examples of the runner, with the value texts Python prints
// (6 / 2 is 3.0, a tuple prints in parentheses) and the output before an
// error kept above the error line.
TEST(PyEngine, ConsoleExamples) {
  EXPECT_EQ(run("print(7 / 2)\nprint(6 / 2)\nprint(2 ** 10)\nprint(-7 // 2, -7 % 2)\nprint('ab' * 3, [0] * 3)\n"
                "print([1, [2, 'x']], {'a': [1, 'b']}, (1, 2))\n"),
            "3.5\n3.0\n1024\n-4 1\nababab [0, 0, 0]\n[1, [2, 'x']] {'a': [1, 'b']} (1, 2)\n");
  const std::string ask = "a = input('Nama: ')\nb = input('Umur: ')\nprint(a, b)";
  EXPECT_EQ(run(ask, "Budi"), "Nama: Umur: \n__QRV_STDIN_EOF__:");
  EXPECT_EQ(run(ask, "Budi\n17"), "Nama: Umur: Budi 17\n");
  EXPECT_EQ(run("print(1)\nprint(2)\nprint(3)\nx = 1 / 0"),
            "1\n2\n3\n" + err("Pembagian dengan nol (division by zero) (baris 4)."));
  EXPECT_EQ(run("x = [i for i in range(3)]"),
            err("Comprehension (\"for\" di dalam kurung) belum didukung di subset pembelajaran; tulis dengan "
                "perulangan for dan append() (baris 1)."));
  EXPECT_EQ(run("x = 'abc"), err("Sintaks error: string tidak ditutup (baris 1)."));
  EXPECT_EQ(run("n = 5\nprint(f'{n} kuadrat = {n * n}')\nprint(f'{3.14159:.2f}')\nclass Siswa:\n"
                "    def __init__(self, nama):\n        self.nama = nama\n        self.poin = 0\n"
                "budi = Siswa('Budi')\nbudi.poin += 10\nprint(budi.nama, budi.poin)"),
            "5 kuadrat = 25\n3.14\nBudi 10\n");
}

// The programs of the table tests/toolchains holds against python3: the
// indentation, argument, operator, format and error-line rules, and the
// forms outside the subset, each with the runner's console text.
TEST(PyEngine, ProgramsAsCPythonRunsThem) {
  for (const pycases::Case& c : pycases::cases()) EXPECT_EQ(run(c.source), c.expected) << c.name << "\n" << c.source;
}

// Results the runner's first design got wrong; each now matches Python.
TEST(PyEngine, ResultsMatchPython) {
  runTable({
      {"a name assigned in a function is local; None is a value; callers' locals stay hidden",
       "x = 1\ndef f():\n    x = None\n    return x\ndef g():\n    y = 5\n    return h()\ndef h():\n"
       "    try:\n        return y\n    except NameError:\n        return 'tidak terlihat'\nprint(f(), x, g())",
       "None 1 tidak terlihat\n"},
      {"list items and slices of nested lists are assigned",
       "a = [1, 2, 3]\na[0] = 9\na[-1] += 5\nm = [[0, 0], [0, 0]]\nm[1][0] = 7\na[0], a[1] = a[1], a[0]\nprint(a, m)",
       "[2, 9, 8] [[0, 0], [7, 0]]\n"},
      {"and/or short-circuit and give the deciding operand; one branch of a conditional runs",
       "a = []\nprint(0 < len(a) and a[0] > 0, 0 or 'x', 0 and 'x', '' or None, 1 if True else 1 / 0)",
       "False x 0 None 1\n"},
      {"numbers sort numerically, texts as texts, key= and reverse= apply",
       "print(sorted([3, 20, 100]), max(5, 12), min(['b', 'a']), sorted(['b', 'A', 'c'], key=str.lower, reverse=True))",
       "[3, 20, 100] 12 a ['c', 'b', 'A']\n"},
      {"dict keys keep their kind and insertion order",
       "d = {1: 'a', '1': 'b'}\nd[True] = 'c'\nd[2.0] = 'd'\nprint(d, True in d, d[1], len(d))",
       "{1: 'c', '1': 'b', 2.0: 'd'} True c 3\n"},
      {"underscores in numbers", "print(1_000, 0x_FF, 1_0.5)", "1000 255 10.5\n"},
      {"the text __none__ is a text", "print('__none__', '__true__')", "__none__ __true__\n"},
      {"integers grow beyond 64 bits", "import math\nprint(2 ** 64, math.factorial(30), -2 ** 63 - 1, 10 ** 20 // 7)",
       "18446744073709551616 265252859812191058636308480000000 -9223372036854775809 14285714285714285714\n"},
      {"round to n digits, halves to even without digits",
       "print(round(3.14159, 2), round(2.675, 2), round(2.5), round(3.5), round(-0.5), round(1234.5, -2), round(25, -1))",
       "3.14 2.67 2 4 0 1200.0 20\n"},
      {"default values are made once", "def t(x, d=[]):\n    d.append(x)\n    return d\nt(1)\nprint(t(2))", "[1, 2]\n"},
      {"class attributes exist and are shared",
       "class K:\n    n = 0\n    def __init__(self):\n        K.n += 1\nK()\nK()\nprint(K.n, K().n)", "2 3\n"},
      {"chained comparison evaluates the middle once",
       "def m():\n    print('m')\n    return 5\nprint(1 < m() < 10)", "m\nTrue\n"},
      {"arithmetic and comparisons against a number keep Python's results for every kind of left operand",
       "def f(a):\n    print(a - 1, a * 2, a // 2, a % 3, a + 1, a < 2, a == 2.0, a != 1)\nf(2.5)\nf(True)\nf(2 ** 70)\n"
       "class K:\n    def __lt__(self, o):\n        return 'lt'\ndef g(k):\n    return k < 2\nprint(g(K()))\n"
       "def h():\n    try:\n        return n - 1\n    except NameError as e:\n        return type(e).__name__\n    n = 0\nprint(h())",
       "1.5 5.0 1.0 2.5 3.5 False False True\n0 2 0 1 2 True False False\n"
       "1180591620717411303423 2361183241434822606848 590295810358705651712 1 1180591620717411303425 False False True\n"
       "lt\nUnboundLocalError\n"},
      {"calls return from their body's top level, from nested blocks, through finally and by falling off the end; "
       "errors caught around calls leave the callers' locals and depth as they were",
       "def a(n):\n    return n * 2\ndef b(n):\n    if n > 0:\n        return 'pos'\n    return\n"
       "def c(n):\n    for i in range(n):\n        if i == 2:\n            return i\n"
       "def d():\n    try:\n        return 1\n    finally:\n        print('fin')\n"
       "def e():\n    try:\n        return 1\n    finally:\n        return 2\n"
       "def g(x):\n    y = x + 1\n    return 1 // x + y\n"
       "def h(k):\n    t = 0\n    for x in [1, 0, 2, 0, 3]:\n        try:\n            t += g(x)\n"
       "        except ZeroDivisionError:\n            t += k\n    return t\n"
       "def r(n):\n    return r(n + 1)\ntry:\n    r(0)\nexcept RecursionError:\n    print('dalam')\n"
       "print(a(3), b(1), b(0), c(1), c(5), d(), e(), h(100), a(4), r.__name__)",
       "dalam\nfin\n6 pos None None 2 1 2 210 8 r\n"},
      {"ints sort as Python sorts them: negative, beyond 32 bits, the 64-bit ends, repeated, short and long lists, "
       "reversed, by sort() and sorted(); bools and floats among them keep their order of equals",
       "x = 7\na = []\nfor i in range(3000):\n    x = (x * 1103515245 + 12345) % 2147483648\n"
       "    if i % 3:\n        a.append(x - 1073741824)\n    else:\n"
       "        a.append((x % 50) * 2 ** 40 - 2 ** 45)\nb = sorted(a)\nc = sorted(a, reverse=True)\n"
       "a.sort()\nok = True\nfor i in range(len(b) - 1):\n    if b[i] > b[i + 1]:\n        ok = False\n"
       "print(ok, a == b, c == b[::-1], b[0], b[1500], b[-1], sum(b))\n"
       "e = [3, -1, 2 ** 63 - 1, -2 ** 63, 0, 3, -1]\nprint(sorted(e), sorted(e, reverse=True))\n"
       "m = [True, 2, False, 1, 0, 1.5]\nprint(sorted(m), sorted(m, reverse=True))\nbig = []\n"
       "for i in range(300):\n    big.append((i * 7919) % 301 - 150)\nbig.sort(reverse=True)\n"
       "print(big[:5], big[-3:], len(big), sorted([5]), sorted([]))\n",
       "True True True -35184372088832 -115142461 18691697672192 -7975828453133872\n"
       "[-9223372036854775808, -1, -1, 0, 3, 3, 9223372036854775807] [9223372036854775807, 3, 3, 0, -1, -1, -9223372036854775808]\n"
       "[False, 0, True, 1, 1.5, 2] [2, 1.5, True, 1, False, 0]\n"
       "[150, 149, 148, 147, 146] [-148, -149, -150] 300 [5] []\n"},
      {"one method call meets a list, a text and a tuple in turn",
       "for v in [[1, 2, 1], 'aba', (1, 1)]:\n    print(v.count(1) if v != 'aba' else v.count('a'), v.index(v[1]))",
       "2 1\n2 1\n2 0\n"},
      {"augmented assignment of a module's names: ints past 64 bits, a shared list extended in place, texts appended",
       "t = 2 ** 62\nt += 2 ** 62\nt += 1\nk = [1]\nj = k\nk += [2]\ns = 'a'\ns += 'b'\nfor i in range(3):\n"
       "    s += str(i)\n    t -= 1\nprint(t, k, j, s, i)",
       "9223372036854775806 [1, 2] [1, 2] ab012 2\n"},
      {"lengths in code points follow a text through appends in place, joins, repeats and slices",
       "s = 'ab'\nn = len(s)\ns += '\u00e9'\nt = s * 2\nu = 'x' + '\u00fc'\nv = t[2:4] + 'a'\n"
       "print(n, len(s), len(t), len(u), len(v), s[-1], v, len(chr(233) + 'a'), len(t + t[0]))",
       "2 3 6 2 3 \u00e9 \u00e9aa 2 7\n"},
  });
}

TEST(PyEngine, ValueTexts) {
  runTable({
      {"floats", "print(1e16, 1e15, 0.1 + 0.2, 1e-5, 0.0001, -0.0, 1 / 3, 2.5e-7, 123456789012345678.0)",
       "1e+16 1000000000000000.0 0.30000000000000004 1e-05 0.0001 -0.0 0.3333333333333333 2.5e-07 1.2345678901234568e+17\n"},
      {"special floats", "print(float('inf'), -float('inf'), float('nan'), 1e308 * 10)", "inf -inf nan inf\n"},
      {"containers quote texts as repr does",
       "print(['a', \"it's\", 'x\\ny', None, True, 1.0], ('t',), (), {'k': (1, 2)}, set(), {1: [2]})",
       "['a', \"it's\", 'x\\ny', None, True, 1.0] ('t',) () {'k': (1, 2)} set() {1: [2]}\n"},
      {"sets of numbers in Python's order", "print({3, 1, 2}, {10, 20, 5, 100, 8, 16}, set([10, 20, 5, 100, 8, 16]))",
       "{1, 2, 3} {16, 100, 5, 20, 8, 10} {100, 5, 8, 10, 16, 20}\n"},
      {"a set keeps Python's layout through removal and union",
       "s = {1, 2, 3}\ns.discard(2)\ns.add(18)\nprint(s, {1, 9} | {33, 2}, {40, 8, 1} & {8, 1, 40, 70})",
       "{1, 18, 3} {1, 2, 9, 33} {40, 8, 1}\n"},
      {"self-containing list", "a = [1]\na.append(a)\nprint(a)", "[1, [...]]\n"},
      {"views, ranges and types",
       "d = {'a': 1}\nprint(d.keys(), d.values(), d.items(), range(5), range(1, 9, 2), type(1), type(d.keys()).__name__)",
       "dict_keys(['a']) dict_values([1]) dict_items([('a', 1)]) range(0, 5) range(1, 9, 2) <class 'int'> dict_keys\n"},
      {"instances and classes",
       "class A:\n    pass\nclass B:\n    def __repr__(self):\n        return 'B!'\nprint(A, str(A()).startswith('<__main__.A object at 0x'), [B()], B())",
       "<class '__main__.A'> True [B!] B!\n"},
      {"format specs",
       "print(f'{3.14159:.2f}|{42:>6}|{42:<6}|{42:^6}|{1234567:,}|{0.5:.0%}|{255:#x}|{7:08b}|{-3:+d}|{12.5:g}|{\"ab\":*>5}')",
       "3.14|    42|42    |  42  |1,234,567|50%|0xff|00000111|-3|12.5|***ab\n"},
      {"percent and format()",
       "print('%5.1f|%-4d|%s|%r|%x' % (3.14159, 7, [1], 'a', 255), '{0}-{1}-{0}'.format('a', 'b'), format(3.5, '06.2f'))",
       "  3.1|7   |[1]|'a'|ff a-b-a 003.50\n"},
  });
}

// Messages of the runner for failures of the program and of its syntax.
TEST(PyEngine, ErrorLines) {
  struct E {
    const char* source;
    const char* message;
  };
  const E cases[] = {
      {"print(y)", "Nama \"y\" tidak terdefinisi (baris 1)."},
      {"total = 0\ndef f():\n    total += 1\nf()", "Variabel \"total\" belum didefinisikan (baris 3)."},
      {"print('a' + 1)",
       "Operator + tidak bisa dipakai untuk a dan 1 (str dan int); teks hanya bisa digabung dengan teks, ubah "
       "bilangannya dulu dengan str() (baris 1)."},
      {"print([1] + 2)", "Operator + tidak bisa dipakai untuk [1] dan 2 (list dan int) (baris 1)."},
      {"print(1 < 'a')", "Perbandingan tidak valid: int < str (baris 1)."},
      {"print([10, 20][5])", "Indeks 5 di luar jangkauan (panjang 2) (baris 1)."},
      {"print({'a': 1}['b'])", "Kunci \"b\" tidak ada di dictionary (baris 1)."},
      {"print(int('3.5'))", "Tidak bisa mengubah \"3.5\" menjadi bilangan bulat (baris 1)."},
      {"print(float('x'))", "Tidak bisa mengubah \"x\" menjadi bilangan pecahan (baris 1)."},
      {"print(len(5))", "len() tidak bisa dipakai untuk 5 (int) (baris 1)."},
      {"print(max([]))", "max() dari list kosong (baris 1)."},
      {"print(7 % 0)", "Modulo dengan nol (baris 1)."},
      {"[].pop()", "pop dari list kosong (baris 1)."},
      {"def f(a):\n    b = a\n    return b + 'x'\nf(1)",
       "Operator + tidak bisa dipakai untuk 1 dan x (int dan str); teks hanya bisa digabung dengan teks, ubah "
       "bilangannya dulu dengan str() (baris 3)."},
      {"def f(n):\n    if n:\n        return 1 // 0\n    return 0\nf(1)", "Pembagian dengan nol (division by zero) (baris 3)."},
      {"a = []\nfor k in range(3):\n    a.append(k)\na.append(1, 2)", "Fungsi \"append\" menerima 1 argumen, diberikan 2 (baris 4)."},
      {"len += 1",
       "Operator + tidak bisa dipakai untuk <built-in function len> dan 1 (builtin_function_or_method dan int) (baris 1)."},
      {"def f(a):\n    pass\nf(1, 2)", "Fungsi \"f\" menerima 1 argumen, diberikan 2 (baris 3)."},
      {"def f(a):\n    pass\nf()", "Fungsi \"f\" memerlukan argumen \"a\" (baris 3)."},
      {"def f(a):\n    pass\nf(1, a=2)", "Fungsi \"f\" menerima argumen kata kunci tak dikenal: a (baris 3)."},
      {"import numpy", "modul 'numpy' belum didukung (baris 1)."},
      {"'abc'[0] = 'x'", "Tidak bisa menetapkan elemen pada tipe ini (str) (baris 1)."},
      {"(5).x = 1", "Tidak bisa menetapkan atribut pada tipe ini (int) (baris 1)."},
      {"for c in 5:\n    pass", "Nilai tidak bisa diiterasi (int) (baris 1)."},
      {"print(5[0])", "Nilai bukan string/list, tidak bisa diindeks (int) (baris 1)."},
      {"x = 'a'\nprint(-x)", "Unary - tidak bisa dipakai untuk a (str) (baris 2)."},
      {"raise ValueError('umur negatif')", "ValueError: umur negatif (baris 1)."},
      {"class SaldoKurang(Exception):\n    pass\nraise SaldoKurang", "SaldoKurang (baris 3)."},
      {"a, b = [1, 2, 3]", "Terlalu banyak nilai untuk dibongkar (diharapkan 2) (baris 1)."},
      {"print(frozenset([1]))", "Nama bawaan Python \"frozenset\" belum didukung di subset pembelajaran (baris 1)."},
      {"class K:\n    pass\nprint(K.mro())", "Atribut \"mro\" belum didukung di subset pembelajaran (baris 3)."},
      {"for i in range(2):\n    pass\nbreak", "'break' di luar perulangan (baris 3)."},
      {"return 5", "'return' di luar fungsi (baris 1)."},
      {"\n\nx = 12ab", "Sintaks error: bilangan tidak valid \"12ab\" (baris 3)."},
      {"print(", "Sintaks error: ekspresi tidak lengkap (baris 1)."},
      {"try:\n    pass\nprint(1)", "Sintaks error: try harus diikuti except (baris 1)."},
      {"f() = 1", "Sintaks error: target assignment tidak valid (baris 1)."},
  };
  for (const E& c : cases) EXPECT_EQ(run(c.source), err(c.message)) << c.source;
  // Nothing runs before a syntax error is reported, wherever it is.
  EXPECT_EQ(run("print('tidak tercetak')\nprint(1 +)"), err("Sintaks error: token tak terduga \")\" (baris 2)."));
}

// A caught error is a Python exception of the right class; handlers,
// else and finally run as Python runs them.
TEST(PyEngine, ExceptionsMatchTheirClasses) {
  EXPECT_EQ(run("for s in ['1', 'x', '2']:\n    try:\n        print(int(s))\n    except ValueError:\n"
                "        print('bukan angka')\n    else:\n        print('ok')\n    finally:\n        print('f')"),
            "1\nok\nf\nbukan angka\nf\n2\nok\nf\n");
  EXPECT_EQ(run("try:\n    {}['k']\nexcept (IndexError, KeyError) as e:\n    print(type(e).__name__, isinstance(e, LookupError))"),
            "KeyError True\n");
  EXPECT_EQ(run("def f():\n    try:\n        return 1\n    finally:\n        print('fin')\nprint(f())"), "fin\n1\n");
  EXPECT_EQ(run("try:\n    1 / 0\nexcept ValueError:\n    print('salah')\nprint('tidak')"),
            err("Pembagian dengan nol (division by zero) (baris 2)."));
  EXPECT_EQ(run("try:\n    raise KeyError('k')\nexcept LookupError as e:\n    print(repr(e), e.args)"),
            "KeyError('k') ('k',)\n");
  EXPECT_EQ(run("try:\n    try:\n        int('x')\n    except ValueError:\n        raise\nexcept Exception:\n    print('lagi')"),
            "lagi\n");
  // exit() ends the program normally with what it printed.
  EXPECT_EQ(run("print('a')\nexit()\nprint('b')"), "a\n");
}

TEST(PyEngine, InputAndTheEndOfInputMarker) {
  const char* marker = "__QRV_STDIN_EOF__:";
  EXPECT_EQ(run("x = input()", ""), marker);
  EXPECT_EQ(run("print('a')\nx = input()"), std::string("a\n\n") + marker);
  // A program that catches the end of input runs on; the marker still follows.
  EXPECT_EQ(run("try:\n    x = input()\nexcept:\n    x = '0'\nprint(x)"), std::string("0\n\n") + marker);
  // A real error after the input ran out is kept, the marker after it.
  const auto r = runFull("try:\n    input()\nexcept EOFError:\n    pass\nprint(1 / 0)");
  EXPECT_EQ(r.text, err("Pembagian dengan nol (division by zero) (baris 5).") + "\n" + marker);
  EXPECT_EQ(r.status, EngineStatus::error);
  EXPECT_TRUE(r.inputExhausted);
  // Lines end with \n, \r\n or \r alike; a final line break adds no empty line.
  EXPECT_EQ(run("print(input(), input(), input())\ntry:\n    input()\nexcept EOFError:\n    print('habis')", "a\r\nb\rc\n"),
            std::string("a b c\nhabis\n\n") + marker);
  // With the input closed, reading past it is Python's own EOFError.
  EXPECT_EQ(runFull("print(input())\nprint(input())", "x", true).text,
            "x\n" + err("EOFError: EOF when reading a line (baris 2)."));
  EXPECT_EQ(run("nama = input('Nama: ')\nprint('Halo', nama)", "Sari"), "Nama: Halo Sari\n");
}

TEST(PyEngine, RunawayProgramsEndWithTheirLines) {
  const std::string recursion = "Rekursi terlalu dalam (kemungkinan tidak ada base case)";
  EXPECT_EQ(run("def f(n):\n    return f(n + 1)\nprint('mulai')\nf(0)"), "mulai\n" + err(recursion + " (baris 2)."));
  EXPECT_EQ(run("f = lambda n: f(n + 1)\nf(0)"), err(recursion + " (baris 1)."));
  EXPECT_EQ(run("def f(n):\n    return n if n == 0 else f(n - 1)\nprint(f(495))"), "0\n");
  EXPECT_EQ(run("x = [0] * 10 ** 9"),
            err("Memori habis: list, dict atau set terlalu besar (lebih dari 20000000 elemen) (baris 1)."));
  EXPECT_EQ(run("x = list(range(10 ** 10))"),
            err("Memori habis: list, dict atau set terlalu besar (lebih dari 20000000 elemen) (baris 1)."));
  EXPECT_EQ(run("s = 'ab' * 10 ** 9"), err("Memori habis: teks terlalu panjang (baris 1)."));
  EXPECT_EQ(run("x = 10 ** 10 ** 8"), err("Memori habis: bilangan bulat terlalu besar (baris 1)."));
  EXPECT_EQ(run("x = 2 ** 100000\nprint(x % 1000)\nprint(x)"),
            "376\n" + err("Bilangan bulat terlalu panjang untuk diubah menjadi teks (lebih dari 4300 digit) (baris 3)."));
  // A printed list that holds itself, deeply nested values, deep parentheses.
  EXPECT_EQ(run("a = []\nfor i in range(5000):\n    a = [a]\nprint(len(str(a)))"),
            err("Rekursi terlalu dalam saat mengubah nilai menjadi teks (baris 4)."));
  EXPECT_EQ(run("print(" + std::string(300, '(') + "1" + std::string(300, ')') + ")"),
            err("Sintaks error: ekspresi bersarang terlalu dalam (baris 1)."));
  const Ran r = runFull("while True:\n    print('banjir')");
  EXPECT_EQ(r.status, EngineStatus::outputLimit);
  EXPECT_LE(r.text.size(), 2u * 1024 * 1024);
  EXPECT_EQ(r.text.substr(r.text.size() - 7), "banjir\n");
}

// No count of steps ends a run: a finite program runs to its end however many
// statements it takes. A runaway (light or heavy passes, a native loop over a
// huge range) stops at the time budget, with the output so far kept, and no
// try statement can catch it.
TEST(PyEngine, TimeBudgetEndsTheRunAndKeepsItsOutput) {
  EXPECT_EQ(run("n = 0\ni = 0\nwhile i < 1500000:\n    i += 1\n    n += i % 3\nprint(n)"), "1500000\n");
  const std::string timeout = err("program tidak selesai dalam 8 detik (kemungkinan loop tak berujung).");
  EngineOptions o;
  o.timeBudgetMs = 200;
  for (const char* source : {"print('mulai')\nwhile True:\n    pass",
                             "print('mulai')\nn = 0\nwhile True:\n    n += 1",
                             "print('mulai')\ntry:\n    while True:\n        pass\nexcept:\n    print('tertangkap')",
                             "print('mulai')\nwhile True:\n    s = sorted(list(range(100000)))",
                             "print('mulai')\ntry:\n    while True:\n        s = sorted(list(range(100000)))\n"
                             "except:\n    print('tertangkap')",
                             "print('mulai')\nprint(sum(range(10 ** 15)))",
                             // One operation on a huge number, and its text.
                             "print('mulai')\nx = 7 ** 1000000",
                             "print('mulai')\nx = 7 ** 300000\ny = x * x",
                             "print('mulai')\nx = (7 ** 300000) // (3 ** 200000)"}) {
    const Ran r = ran(pyinterp::runPythonSource(source, "", o));
    EXPECT_EQ(r.text, "mulai\n" + timeout) << source;
    EXPECT_EQ(r.status, EngineStatus::error);
    EXPECT_TRUE(r.timedOut);
  }
}

// A run frees every object it made when it ends, the cycles it left behind
// included (instances naming each other, a list and a dict holding
// themselves, a closure in its own cell): further runs on the same thread
// find the allocator as the first run left it.
TEST(PyEngine, RunsFreeTheirCycles) {
  const std::string src =
      "class Node:\n    def __init__(self, v):\n        self.v = v\n        self.other = None\n"
      "for i in range(20000):\n    a = Node(i)\n    b = Node(str(i))\n    a.other = b\n    b.other = a\n"
      "    l = [a, b]\n    l.append(l)\n    d = {'self': None}\n    d['self'] = d\n"
      "def outer():\n    x = [1]\n    def inner():\n        return x\n    x.append(inner)\n    return inner\n"
      "f = outer()\nprint(len(f()), i)\n";
  EngineOptions o;
  o.ownThread = false;
  const EngineResult first = pyinterp::runPythonSource(src, "", o);
  ASSERT_EQ(first.text.toStdString(), "2 19999\n");
  const size_t held = pyinterp::allocatorBytes();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(pyinterp::runPythonSource(src, "", o).text, first.text);
  EXPECT_EQ(pyinterp::allocatorBytes(), held);
}

// Attributes of an object or a class: kept in the object while there are
// two, in a block beyond that, with an index beyond eight; replaced, read back
// and missing ones told apart at every size.
TEST(PyEngine, AttributesAtEverySize) {
  EXPECT_EQ(run("class Kotak:\n    warna = 'merah'\n"
                "    def __init__(self, n):\n        for i in range(n):\n            setattr(self, 'a' + str(i), i * i)\n"
                "k = Kotak(12)\nk.a3 = 'tiga'\nk.baru = k.a11 + k.a0\n"
                "print(k.a1, k.a2, k.a3, k.a8, k.a9, k.a11, k.baru, k.warna)\n"
                "kecil = Kotak(2)\nkecil.a1 = [kecil.a0, kecil.a1]\n"
                "print(kecil.a1, hasattr(kecil, 'a2'), hasattr(Kotak, 'warna'))\n"
                "try:\n    print(k.a12)\nexcept AttributeError:\n    print('tidak ada a12')\n"),
            "1 4 tiga 64 81 121 121 merah\n[0, 1] False True\ntidak ada a12\n");
}

// join reads a list or tuple in place and sizes its text first: a non-text
// item is reported at its index whatever holds it, and a text too long is
// refused before it is built, in the order of the items.
TEST(PyEngine, JoinChecksItemsInOrder) {
  runTable({
      {"list, tuple, iterator and an empty list",
       "print('-'.join(['a', 'bc', '']), ','.join(('x', 'y')), '+'.join(map(str, range(3))), repr(''.join([])))",
       "a-bc- x,y 0+1+2 ''\n"},
      {"a long list joined twice gives the same text",
       "p = []\nfor i in range(200000):\n    p.append(str(i % 7))\ns = ','.join(p)\nprint(len(s), s[:9], s == ','.join(tuple(p)))",
       "399999 0,1,2,3,4 True\n"},
  });
  EXPECT_EQ(run("print('mulai')\n' '.join(['a', 'b', 3])"),
            "mulai\n" + err("join() memerlukan string; elemen ke-2 bertipe int (baris 2)."));
  EXPECT_EQ(run("' '.join(('a', None))"), err("join() memerlukan string; elemen ke-1 bertipe NoneType (baris 1)."));
  EXPECT_EQ(run("' '.join(iter([1]))"), err("join() memerlukan string; elemen ke-0 bertipe int (baris 1)."));
  // 3 x 70 MB passes the text limit at the third item, before the number after it.
  EXPECT_EQ(run("s = 'a' * 70000000\nt = ''.join([s, s, s, 5])"), err("Memori habis: teks terlalu panjang (baris 2)."));
  EXPECT_EQ(run("s = 'a' * 70000000\nt = ''.join([s, 5, s, s])"),
            err("join() memerlukan string; elemen ke-1 bertipe int (baris 2)."));
}

// Lists long enough for storage of their own (2 MiB and more) behave as any
// other list through growth, shrinking and copies; and the objects of a run
// that keeps a million of them, or nests them deeper than they are freed at
// once, are all freed at its end.
TEST(PyEngine, LongListsAndTheirFreeing) {
  runTable({
      {"growth, insert, pop, slices, sort, copies",
       "a = []\nfor i in range(300000):\n    a.append(i)\na.insert(0, -1)\nb = a[::2]\nc = a * 2\n"
       "a.pop()\na.sort(reverse=True)\nd = list(reversed(a))\nd = d[100000:]\nt = tuple(c)\n"
       "print(len(a), a[0], a[-1], len(b), len(c), d[0], len(t), t[300001])",
       "300000 299998 -1 150001 600002 99999 600002 -1\n"},
  });
  EngineOptions o;
  o.ownThread = false;
  const std::string kept =
      "class Titik:\n    def __init__(self, x):\n        self.x = x\n        self.n = [str(x)]\n"
      "data = []\nfor i in range(200000):\n    data.append(Titik(i))\nchain = None\n"
      "for i in range(200):\n    chain = [chain, Titik(i)]\nprint(len(data), data[-1].n, chain[1].x)\n";
  ASSERT_EQ(pyinterp::runPythonSource(kept, "", o).text.toStdString(), "200000 ['199999'] 199\n");
  const size_t held = pyinterp::allocatorBytes();
  EXPECT_EQ(pyinterp::runPythonSource(kept, "", o).text.toStdString(), "200000 ['199999'] 199\n");
  EXPECT_EQ(pyinterp::allocatorBytes(), held);
}

TEST(PyEngine, ProjectsImportTheirOwnModules) {
  using Files = std::vector<std::pair<std::string, std::string>>;
  const Files files = {
      {"main.py",
       "import bantu\nfrom bantu import PI, salam as sapa\nimport hitung as h\nprint(bantu.salam('Budi'), sapa('Sari'), PI)\n"
       "print(h.kuadrat(7), bantu.__name__, __name__)\nfrom hitung import *\nprint(kuadrat(3))\ntry:\n    salam('x')\n"
       "except NameError:\n    print('salam tidak ikut masuk')\n"},
      {"bantu.py", "PI = 3.14\nprint('bantu dimuat')\ndef salam(nama):\n    return 'Halo ' + nama\n"},
      {"Hitung.py", "import bantu\ndef kuadrat(x):\n    return x * x\n"},
  };
  EXPECT_EQ(pyinterp::runPythonProject(files, "main.py", "").text.toStdString(),
            "bantu dimuat\nHalo Budi Halo Sari 3.14\n49 bantu __main__\n9\nsalam tidak ikut masuk\n");
  EXPECT_EQ(pyinterp::runPythonProject(files, "hilang.py", "").text.toStdString(),
            err("file utama \"hilang.py\" tidak ditemukan di file proyek."));
  EXPECT_EQ(pyinterp::runPythonProject({{"main.py", "from bantu import tidak_ada"}, {"bantu.py", "x = 1"}}, "main.py", "").text.toStdString(),
            err("Nama \"tidak_ada\" tidak ada di modul (baris 1)."));
  // Modules that import each other meet the partly run module, not a loop.
  EXPECT_EQ(pyinterp::runPythonProject({{"main.py", "import a\nprint(a.nilai)"}, {"a.py", "import b\nnilai = b.n + 1"},
                                        {"b.py", "import a\nn = 41"}},
                                       "main.py", "")
                .text.toStdString(),
            "42\n");
  // A module beside the entry in a folder; a syntax error names the module's file.
  EXPECT_EQ(pyinterp::runPythonProject({{"src/main.py", "import alat\nprint(alat.v)"}, {"src/alat.py", "v = 'ok'"}},
                                       "src/main.py", "")
                .text.toStdString(),
            "ok\n");
  EXPECT_EQ(pyinterp::runPythonProject({{"main.py", "import rusak"}, {"rusak.py", "x = (1"}}, "main.py", "").text.toStdString(),
            err("Sintaks error: diharapkan \")\" (baris 1 di rusak.py)."));
  // A run-time error in a module names the module's file and line, as the traceback's last line does.
  EXPECT_EQ(pyinterp::runPythonProject({{"main.py", "import bantu\nprint('mulai')\nbantu.bagi(1)"},
                                        {"bantu.py", "def bagi(x):\n    return x / 0"}},
                                       "main.py", "")
                .text.toStdString(),
            "mulai\n" + err("Pembagian dengan nol (division by zero) (baris 2 di bantu.py)."));
}

// The seeded generator draws Python's own numbers.
TEST(PyEngine, SeededRandomDrawsPythonsNumbers) {
  EXPECT_EQ(run("import random\nrandom.seed(42)\nprint(random.randint(1, 100), random.random(), random.choice('abc'))\n"
                "x = [1, 2, 3, 4, 5]\nrandom.shuffle(x)\nprint(x, random.randrange(10, 20, 3), random.sample(range(50), 3))"),
            "82 0.11133106816568039 c\n[4, 5, 1, 2, 3] 10 [43, 47, 34]\n");
}

}  // namespace
