#include <gtest/gtest.h>

#include "intel_test_util.h"
#include "services/intel/py_diagnostics.h"

using namespace intel_test;

namespace {

QStringList diagnose(const QString& source) { return describeAll(PyDiagnostics::analyze(source), source); }

QString undefined(const QString& name) {
  return QStringLiteral("Nama '") + name + QStringLiteral("' belum didefinisikan — periksa ejaannya atau buat variabelnya lebih dulu.");
}
QString neverRead(const QString& name) {
  return QStringLiteral("Nilai variabel '") + name + QStringLiteral("' di baris ini tidak pernah dibaca — hapus atau pakai nilainya.");
}

}  // namespace

TEST(PyDiagnostics, TeachingFindings) {
  const struct {
    const char* source;
    QStringList expected;
  } cases[] = {
      {"", {}},
      {"print(\"(\")", {}},
      {"(1, 2]", {"error `]` Kurung tidak seimbang: '(' dibuka tapi ditutup dengan ']'. [rename )]"}},
      {")", {"error `)` Penutup ')' tanpa pembuka. [removeRange]"}},
      {"[", {"error `[` '[' tidak ditutup."}},
      {"int(\"3.5\")", {"warning `\"3.5\"` int('3.5') akan error di runtime: '3.5' bukan bilangan bulat."}},
      // float() also reads "inf" and "nan".
      {"int(\" 42 \")\nfloat(\"1e3\")\nfloat(\"inf\")", {}},
      {"float(\"abc\")", {"warning `\"abc\"` float('abc') akan error di runtime: 'abc' bukan angka."}},
      {"\"a\" + 1", {"error `+` Tipe tidak cocok: operator '+' tidak bisa dipakai untuk 'str' dan 'int'."}},
      // A minus after an opening bracket is a sign, not list minus int.
      {"xs = [3, 1]\ns = \"aba\"\nprint(xs[-1], s[0] != s[-1], [-1, 2], {-1: 0}, abs(-2))\n", {}},
      // A name read only inside an f-string's format part is read.
      {"lebar = 12\nprint(f\"{'a':^{lebar}}|{3.5:{lebar}.{2}f}\")\n", {}},
      {"print(1 - [2])", {"error `-` Tipe tidak cocok: operator '-' tidak bisa dipakai untuk 'int' dan 'list'."}},
      // A text formatted with "%" is valid Python, whatever the value.
      {"2 * \"ab\"\n3 * [0]\n\"Nilai: %d\" % 5", {}},
      {"def f() -> int:\n    return \"x\"\ndef g() -> float:\n    return 1\ndef h():\n    return \"y\"\n",
       {"error `\"x\"` Fungsi beranotasi '-> int' mengembalikan nilai bertipe 'str'."}},
      {"x = 1\nif x > 0\n    pass\nelse:\n    pass\n",
       {"warning `0` Baris header blok (if) diakhiri dengan titik dua (:). [rename 0:]"}},
      // A header whose ":" comes on a line its brackets continue to is complete.
      {"a = 1\nif (a > 0 and\n        a < 5):\n    pass\n", {}},
      {"total = 1\nprint(totl, Total, math.sqrt(total))\nimport math\n", {"error `totl` " + undefined("totl") + " [rename total]"}},
      {"print(true)", {"error `true` " + undefined("true") + " [rename True]"}},
      {"print(qwertyuiop)", {"error `qwertyuiop` " + undefined("qwertyuiop")}},
      {"x: float = 5\ny: int = True\nz: bool = 1\nw: str = 'a'\nprint(x, y, z, w)\n",
       {"error `1` Nilai bertipe 'int' tidak cocok dengan anotasi tipe 'bool'."}},
      // Names a star import may bring, keywords outside the tools' set.
      {"from math import *\nprint(sqrt(4))\n", {}},
      {"async def f():\n    await g()\nmatch f:\n    case 1:\n        pass\n", {"error `g` " + undefined("g") + " [rename f]"}},
      // Only annotations with a plain meaning are judged.
      {"from typing import Any\na: Any = 5\nb: set = {1}\nc: object = 'x'\nprint(a, b, c)\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(diagnose(QString::fromUtf8(c.source)), c.expected) << c.source;
}

// Statements that bind names without "name = ...": each is read as a
// definition, while a name nobody binds is still reported.
TEST(PyDiagnostics, TargetsPatternsAndAnnotationsBindNames) {
  const struct {
    const char* source;
    QStringList expected;
  } cases[] = {
      {"def quick(a):\n    pivot, *rest = a\n    *init, last = a\n    return [pivot, rest, init, last]\n", {}},
      {"while (line := input()) != 'q':\n    print(line)\nprint([y for x in [1] if (y := x)])\nprint(y)\n", {}},
      {"class Item:\n    name: str\n    price: float = 0.0\n    tags: list\n", {}},
      {"class Item:\n    name: Strng\n", {"error `Strng` " + undefined("Strng") + " [rename str]"}},
      {"def kind(v):\n    match v:\n        case [first, *rest] if rest:\n            return first, rest\n"
       "        case {'x': x, 'y': y}:\n            return x + y\n        case Point(x=0, y=py) | Other(py):\n"
       "            return py\n        case int() | float() as n if n < lo:\n            return n\n        case _:\n"
       "            return None\n",
       {"error `Point` " + undefined("Point") + " [rename print]", "error `Other` " + undefined("Other") + " [rename iter]",
        "error `lo` " + undefined("lo") + " [rename v]"}},
      {"def pair(p):\n    match p:\n        case (a, b):\n            return a + b\n", {}},
      // "case" that is no pattern header stays an ordinary name.
      {"case = 3\nprint(case)\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(diagnose(QString::fromUtf8(c.source)), c.expected) << c.source;
}

TEST(PyDiagnostics, ValuesNeverRead) {
  const struct {
    const char* source;
    QStringList expected;
  } cases[] = {
      {"x = 1\nx = 2\nprint(x)\n", {"warning `x` " + neverRead("x")}},
      {"total = 0\ntotal = total + 1\nprint(total)\n", {}},
      {"total = 0\ntotal = total + 1\n", {"warning `total` " + neverRead("total")}},
      {"for i in range(3):\n    pass\n", {}},
      // One value per branch, read after the branches.
      {"a = 1\nif a > 0:\n    m = 1\nelse:\n    m = 2\nprint(m)\n", {}},
      {"try:\n    n = int('4')\nexcept ValueError:\n    n = 0\nprint(n)\n", {}},
      // Assigned in a loop and read on the next round.
      {"a, b = 0, 1\nfor _ in range(5):\n    print(a)\n    a, b = b, a + b\n", {}},
      {"prev = None\nfor v in [1, 2]:\n    if v == prev:\n        print(v)\n    prev = v\n", {}},
      // Read by the enclosing loop's next round, not the inner loop's; a loop
      // that ended before the assignment reads nothing.
      {"last = 0\nfor i in range(3):\n    print(last)\n    for j in range(2):\n        last = j\n", {}},
      {"for i in range(3):\n    print(i)\nfor k in range(2):\n    y = k\n", {"warning `y` " + neverRead("y")}},
      // A later assignment after the branches does replace the value.
      {"a = 1\nif a:\n    m = 1\nm = 2\nprint(m)\n", {"warning `m` " + neverRead("m")}},
      // Class attributes are read through the class.
      {"class A:\n    count = 0\n    def inc(self):\n        A.count += 1\n", {}},
      {"n = 0\ndef inc():\n    global n\n    n = n + 1\ndef show():\n    print(n)\n", {}},
      // Keyword arguments and f-string fields.
      {"nama = input()\nprint(f'Halo {nama}', end='')\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(diagnose(QString::fromUtf8(c.source)), c.expected) << c.source;
}

TEST(PyDiagnostics, CallArgumentsAgainstTypeHints) {
  const struct {
    const char* source;
    QStringList expected;
  } cases[] = {
      {"def f(n: int):\n    pass\nf(\"3\")\nf(-3)\nf(True)\nf(3.5)\nf(n=\"3\")\n",
       {"error `\"3\"` Argumen ke-1 bertipe 'str' tidak cocok dengan parameter 'n' bertipe 'int'.",
        "error `3.5` Argumen ke-1 bertipe 'float' tidak cocok dengan parameter 'n' bertipe 'int'."}},
      {"def f(xs: list[int]):\n    pass\nf([1, \"a\", 3])\nf([x + 1, \"b\"])\n",
       {"error `\"a\"` Elemen ke-2 dari Argumen ke-1 bertipe 'str' tidak cocok dengan tipe elemen 'int'.",
        "error `\"b\"` Elemen ke-2 dari Argumen ke-1 bertipe 'str' tidak cocok dengan tipe elemen 'int'."}},
      {"def f(p: tuple[int, str]):\n    pass\nf((1, 2))\nf((1))\nf([1, \"a\"])\n",
       {"error `2` Elemen ke-2 dari Argumen ke-1 bertipe 'int' tidak cocok dengan tipe elemen 'str'.",
        "error `[` Argumen ke-1 bertipe 'list' tidak cocok dengan parameter 'p' bertipe 'tuple[int, str]'."}},
      {"def f(d: dict[str, int]):\n    pass\nf({\"a\": \"b\"})\nf({})\nf({1, 2})\n",
       {"error `\"b\"` Nilai ke-1 dari Argumen ke-1 bertipe 'str' tidak cocok dengan tipe nilai 'int'.",
        "error `{` Argumen ke-1 bertipe 'set' tidak cocok dengan parameter 'd' bertipe 'dict[str, int]'."}},
      {"from typing import Optional, List\ndef f(x: Optional[int], y: int, z: None, w: Optional[List[int]]):\n    pass\n"
       "f(None, None, None, 5)\n",
       {"error `None` Argumen ke-2 bertipe 'None' tidak cocok dengan parameter 'y' bertipe 'int'.",
        "error `5` Argumen ke-4 bertipe 'int' tidak cocok dengan parameter 'w' bertipe 'list[int] | None'."}},
      // Positional arguments stop at "*args": what follows is keyword-only.
      {"def f(a, *args, b: int):\n    pass\nf(1, \"x\")\n", {}},
      // A function named like a built-in word is judged like any other.
      {"def sum(xs: list[int]):\n    return 0\nsum([1, \"a\"])\nprint(sum(range(3)))\n",
       {"error `\"a\"` Elemen ke-2 dari Argumen ke-1 bertipe 'str' tidak cocok dengan tipe elemen 'int'."}},
      // Methods, and names that also have an indented def, are never judged.
      {"class C:\n    def f(self, n: int):\n        pass\ndef f(n: int):\n    pass\nf(\"3\")\nC().f(\"3\")\n", {}},
  };
  for (const auto& c : cases) {
    const QString source = QString::fromUtf8(c.source);
    EXPECT_EQ(describeAll(PyDiagnostics::callArgTypeMismatches(pySTokenize(source), pySIndents(source)), source), c.expected) << c.source;
  }
}

TEST(PyDiagnostics, ImportedNamesAndSuggestions) {
  EXPECT_EQ(PyDiagnostics::importedNames(QStringLiteral("import os.path, numpy as np\nfrom math import sqrt, pi as PI\n"
                                                        "  from x.y import (a,\nfrom m import *\n")),
            (QSet<QString>{"os", "np", "math", "sqrt", "PI", "x", "a", "m", "*"}));
  const QStringList candidates{"total", "def", "print", "range"};
  EXPECT_EQ(PyDiagnostics::suggest(candidates, "totl"), QStringLiteral("total"));
  EXPECT_FALSE(PyDiagnostics::suggest(candidates, "deff").has_value());  // pure keywords are never offered by distance
  EXPECT_EQ(PyDiagnostics::suggest(candidates, "prnt"), QStringLiteral("print"));
}
