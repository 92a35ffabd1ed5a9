// Converted charts run as their programs do, compared with the real
// toolchain (gcc, g++, python3, fpc), and what a chart cannot express stops the
// run at its node. Each program below exercises what learners write: functions
// that return conditions (also early from loops), counters in nested blocks,
// the language's own division, remainder, power and character arithmetic,
// comparisons and conditional expressions inside outputs, built-in functions.

#include <gtest/gtest.h>

#include <ostream>

#include "program_runs.h"
#include "tochart_print.h"

namespace {

// Runs small programs as converted charts and checks what they print. Rows of the first table also
// go through their own language's toolchain, and the two outputs must be equal. Rows of the second
// table are only converted and run, and must stop with an error that names a node, after printing
// what came before it. Both use qvtest::convertAndRun, whose result holds the output, the
// warnings, an error if there was one, and the nodes. A last test does the same for functions that
// write to variables outside themselves.
struct ProgramCase {
  // Becomes the last part of the test's name, so it may hold only ASCII letters, digits and
  // underscores, and must differ from the other names in its table; GoogleTest rejects the table
  // otherwise.
  const char* name;
  const char* language;
  const char* source;
  // Split at line feeds for the chart: "17\n3" gives the answers 17 and 3. An empty text still
  // splits into one empty answer.
  const char* input;  // one answer a line
};

// No expected output is stored, as the toolchain supplies it, so a row must print the same on each
// run. Several rows turn on rules that differ between languages. C truncates: -7 / 2 is -3 and -7
// % 2 is -1. Python floors: with 17 and 3, a // -b is -6 and a % -b is -1. Python's round(2.5) is
// 2 and round(3.5) is 4, halves going to the even neighbour. In the leap-year rows 1900 fails,
// since 1900 % 100 is 0 and 1900 % 400 is 300, while 2000 passes.
const ProgramCase kPrograms[] = {
    {"CCompoundReturn", "c",
     R"src(#include <stdio.h>

int kabisat(int tahun) {
    return (tahun % 4 == 0 && tahun % 100 != 0) || tahun % 400 == 0;
}

int main() {
    int t;
    scanf("%d", &t);
    printf("%d %d %d\n", kabisat(t), kabisat(2024), kabisat(2000));
    if (kabisat(t)) {
        printf("kabisat\n");
    } else {
        printf("bukan kabisat\n");
    }
    return 0;
}
)src",
     "1900"},
    {"CEarlyReturn", "c",
     R"src(#include <stdio.h>
#include <stdbool.h>

bool prima(int n) {
    if (n < 2) {
        return false;
    }
    for (int i = 2; i * i <= n; i++) {
        if (n % i == 0) {
            return false;
        }
    }
    return true;
}

int main() {
    int n;
    scanf("%d", &n);
    if (prima(n)) printf("prima\n"); else printf("bukan prima\n");
    printf("%d %d %d\n", prima(n), prima(91), !prima(4) + 1);
    return 0;
}
)src",
     "97"},
    {"CNestedCounters", "c",
     R"src(#include <stdio.h>

int main() {
    int n, hitung = 0, genap = 0;
    scanf("%d", &n);
    for (int i = 1; i <= n; i++) {
        if (i % 3 == 0) {
            hitung++;
            if (i % 2 == 0) {
                genap += 10;
            }
        }
    }
    printf("%d %d\n", hitung, genap);
    return 0;
}
)src",
     "20"},
    {"CCharacters", "c",
     R"src(#include <stdio.h>

int main() {
    char c = 'Q';
    printf("%d %c %d\n", c + 1, c + 1, c - 'A');
    char d = c + 2;
    printf("%c%c\n", d, 'a' + 1);
    return 0;
}
)src",
     ""},
    {"CComparisonsInOutput", "c",
     R"src(#include <stdio.h>

int main() {
    int a, b;
    scanf("%d", &a);
    scanf("%d", &b);
    printf("%d %d\n", a == b, a < b);
    printf("%s\n", a == b ? "sama" : "beda");
    printf("%d\n", a > b ? a : b);
    return 0;
}
)src",
     "4\n9"},
    {"CIntegers", "c",
     R"src(#include <stdio.h>

int main() {
    int a;
    scanf("%d", &a);
    printf("%d %d %d\n", -7 / 2, -7 % 2, a % -3);
    int besar = 50000;
    besar = besar * besar;
    printf("%d\n", besar);
    if (a > 0) {
        printf("positif\n");
        return 0;
    }
    printf("bukan positif\n");
    return 0;
}
)src",
     "4"},
    {"CDeepRecursion", "c",
     R"src(#include <stdio.h>

int jumlah(int n) {
    if (n == 0) return 0;
    return n + jumlah(n - 1);
}

int hitungGenap(int n) {
    int c = 0;
    for (int i = 1; i <= n; i++) {
        for (int j = 1; j <= i; j++) {
            if ((i + j) % 2 == 0) {
                c++;
            } else if (j % 3 == 0) {
                c -= 1;
            }
        }
    }
    return c;
}

int main() {
    int n;
    scanf("%d", &n);
    printf("%d %d\n", jumlah(n), hitungGenap(12));
    return 0;
}
)src",
     "500"},
    {"CEmptyLoopBody", "c",
     R"src(#include <stdio.h>

int main() {
    int i, n;
    scanf("%d", &n);
    for (i = 1; i * i <= n; i++);
    printf("%d\n", i);
    int j = 0;
    do {
        j += 2;
    } while (j < n);
    printf("%d\n", j);
    return 0;
}
)src",
     "30"},
    {"CppBooleans", "cpp",
     R"src(#include <iostream>
using namespace std;

bool prima(int n) {
    if (n < 2) return false;
    for (int i = 2; i * i <= n; i++) {
        if (n % i == 0) return false;
    }
    return true;
}

int main() {
    int n;
    cin >> n;
    cout << prima(n) << " " << prima(n + 2) << endl;
    cout << (n > 50) << endl;
    bool b = n > 10 && n < 100;
    cout << b << " " << !b << endl;
    return 0;
}
)src",
     "97"},
    {"CppCharacters", "cpp",
     R"src(#include <iostream>
using namespace std;

char naik(char h) {
    return h + 1;
}

int main() {
    int n;
    cin >> n;
    char c = 'A';
    cout << c << " " << c + 1 << " " << naik(c) << endl;
    cout << (n % 2 == 0 ? "genap" : "ganjil") << endl;
    return 0;
}
)src",
     "7"},
    {"CppNestedBranches", "cpp",
     R"src(#include <iostream>
using namespace std;

int main() {
    int n;
    cin >> n;
    int jumlah = 0;
    int i = 0;
    while (i < n) {
        if (i % 7 == 0) {
            jumlah += i;
        } else if (i % 5 == 0) {
            jumlah -= 1;
        }
        i++;
    }
    cout << jumlah << endl;
    return 0;
}
)src",
     "97"},
    {"CppTextInput", "cpp",
     R"src(#include <iostream>
#include <string>
using namespace std;

int main() {
    string nama;
    int umur;
    cout << "Umur: ";
    cin >> umur;
    cin.ignore();
    cout << "Nama: ";
    getline(cin, nama);
    cout << nama << " (" << nama.length() << ") " << umur + 1 << endl;
    if (nama.size() > 5) cout << "panjang" << endl;
    return 0;
}
)src",
     "16\nSiti Aminah"},
    {"PyOperators", "python",
     R"src(a = int(input())
b = int(input())
print(a ** 2, 2 ** 10, 2 ** -1)
print(a // -b, a % -b, -a // b, -a % b)
print(7.5 // 2, 7.5 % 2)
)src",
     "17\n3"},
    {"PyBuiltins", "python",
     R"src(nama = input()
a = int(input())
print(len(nama), len("halo dunia"))
print(abs(-4), abs(-2.5), round(3.7), round(2.5), round(3.5), round(2.675, 2))
print(str(a) + "/" + str(a * 2), "5" + "3", "ab" * 3)
print(max(a, 3, 9), min(a, 2))
)src",
     "Budi Santoso\n17"},
    {"PyConditions", "python",
     R"src(def cek(x):
    if x > 0 and x < 10:
        return True
    return False

a = int(input())
b = int(input())
print(cek(5), cek(50), cek(5) + 1)
print(a == b, a > b, not a > b)
print("besar" if a > b else "kecil")
print(f"{a} > {b}: {a > b}")
)src",
     "17\n3"},
    {"PyLoopsAndTuples", "python",
     R"src(def cari(n):
    i = 2
    while i < n:
        if n % i == 0:
            return i
        i += 1
    return n

x, y = 0, 1
for i in range(10):
    x, y = y, x + y
print(x, y)
hitung = 0
for i in range(20):
    if i % 3 == 0:
        if i % 2 == 0:
            hitung += 1
print("hitung", hitung)
print(cari(91), cari(97))
)src",
     ""},
    {"PasBooleans", "pascal",
     R"src(program uji;
var
  a, b: integer;

function kabisat(t: integer): boolean;
begin
  kabisat := ((t mod 4 = 0) and (t mod 100 <> 0)) or (t mod 400 = 0);
end;

begin
  readln(a);
  readln(b);
  writeln(a div b, ' ', a mod b, ' ', -a div b, ' ', -a mod b);
  writeln(kabisat(a), ' ', kabisat(2024));
  if kabisat(a) then writeln('kabisat') else writeln('bukan');
end.
)src",
     "1900\n7"},
    {"PasIntegers", "pascal",
     R"src(program uji;
var
  b, kecil: integer;
  r: real;

function faktor(n: integer): integer;
var i: integer;
begin
  faktor := n;
  for i := 2 to n - 1 do
    if n mod i = 0 then
    begin
      faktor := i;
      exit;
    end;
end;

begin
  readln(b);
  writeln(abs(-b), ' ', sqr(b), ' ', round(2.5), ' ', round(3.5), ' ', trunc(-2.7));
  r := 1900 / b;
  writeln(r:0:3);
  kecil := 300;
  kecil := kecil * kecil;
  writeln(kecil);
  inc(b);
  inc(b, 2);
  writeln(b, ' ', faktor(91), ' ', odd(b));
end.
)src",
     "7"},
};

// Test names show the case's name, not its bytes.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class ToolchainPrograms : public ::testing::TestWithParam<ProgramCase> {};

}  // namespace

TEST_P(ToolchainPrograms, PrintWhatTheProgramPrints) {
  const ProgramCase& c = GetParam();
  QString skip;
  // The added line feed ends the last answer, as pressing Enter would. It is added on this side
  // only: in the chart's text it would make split() return one more, empty answer.
  const auto native = qvtest::nativeRun(QString::fromUtf8(c.source), c.language, QByteArray(c.input) + '\n', &skip);
  if (!native) GTEST_SKIP() << skip.toStdString();
  // A native run that went wrong fails the row, unlike a missing result, which skips it. Its
  // output could not serve as the reference, so the test ends before the chart is run.
  ASSERT_TRUE(native->ok) << native->detail.toStdString();

  const qvtest::ConvertedRun run =
      qvtest::convertAndRun(QString::fromUtf8(c.source), c.language, QString::fromUtf8(c.input).split(u'\n'));
  // Checked apart from the output, since a warning about a statement on a path this input does not
  // take could leave the output equal.
  EXPECT_TRUE(run.warnings.isEmpty()) << run.warnings.join("; ").toStdString();
  EXPECT_FALSE(run.error) << run.error.value_or(QString()).toStdString();
  // The match is exact, down to spaces and line ends, so the form of a value counts too: for 1900,
  // kabisat has to come out as 0 in C and as FALSE in Pascal.
  EXPECT_EQ(run.output, native->output);
}

// The lambda names the tests after their rows, as in
// Languages/ToolchainPrograms.PrintWhatTheProgramPrints/CIntegers. Without it they would be
// numbered, and a row inserted in the middle would shift the numbers after it.
INSTANTIATE_TEST_SUITE_P(Languages, ToolchainPrograms, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A construct the chart cannot express, in a program that prints something
// first: the run prints that and stops at the construct's node.
struct UnsupportedCase {
  const char* name;
  const char* language;
  const char* source;
  const char* input;
  // The whole expected output, not just its start. It is empty for PythonLoopElse, where the loop
  // comes before the first print.
  const char* printedBefore;
  const char* named;    // in the stopping line
  // Two rows have false here. 2 ** 70 does not fit a signed 64-bit integer, which ends at 2 ** 63
  // - 1, and f(5000) would nest 5001 calls. CDeepRecursion above nests 501 calls of jumlah and has
  // to finish, so a recursion limit must lie between the two.
  bool markedAtConversion;  // false: only the run finds it (a value beyond 64 bits)
};

// The unsupported part of a row has to be reached when the program runs, as the test wants an
// error from the run and not only a warning. In PythonMethod the input abc first gives 3 from
// len(s), and the run then has to stop at s.upper().
const UnsupportedCase kUnsupported[] = {
    {"CArrayElement", "c", "#include <stdio.h>\nint main() {\n  printf(\"mulai\\n\");\n  int a[3] = {1, 2, 3};\n"
     "  printf(\"%d\\n\", a[1]);\n  return 0;\n}\n", "", "mulai\n", "larik", true},
    {"CUnknownFunction", "c", "#include <stdio.h>\n#include <stdlib.h>\nint main() {\n  printf(\"dadu\\n\");\n"
     "  printf(\"%d\\n\", rand() % 6);\n  return 0;\n}\n", "", "dadu\n", "\"rand\"", true},
    {"CStarWidth", "c", "#include <stdio.h>\nint main() {\n  printf(\"x\\n\");\n  printf(\"%*d\\n\", 5, 42);\n"
     "  return 0;\n}\n", "", "x\n", "lebar", true},
    {"CppVector", "cpp", "#include <iostream>\n#include <vector>\nusing namespace std;\nint main() {\n"
     "  cout << \"a\" << endl;\n  vector<int> v;\n  cout << v.size() << endl;\n  return 0;\n}\n", "", "a\n", "vector", true},
    {"PythonForEach", "python", "print(\"a\")\nfor x in [1, 2]:\n    print(x)\n", "", "a\n", "perulangan for", true},
    {"PythonMethod", "python", "s = input()\nprint(len(s))\nprint(s.upper())\n", "abc", "3\n", "upper", true},
    {"PythonList", "python", "print(\"x\")\ndata = [3, 1, 2]\nprint(data)\n", "", "x\n", "daftar", true},
    {"PythonLoopElse", "python", "i = 0\nwhile i < 3:\n    i += 1\nelse:\n    print(\"habis\")\nprint(i)\n", "", "",
     "else", true},
    {"PythonBigInteger", "python", "print(\"x\")\nprint(2 ** 70)\n", "", "x\n", "64 bit", false},
    {"CRecursionTooDeep", "c", "#include <stdio.h>\nint f(int n) {\n  if (n == 0) return 0;\n  return 1 + f(n - 1);\n}\n"
     "int main() {\n  printf(\"a\\n\");\n  printf(\"%d\\n\", f(5000));\n  return 0;\n}\n", "", "a\n", "rekursi", false},
    {"PythonOneLineLoopBody", "python", "print(\"mulai\")\nx = 0\nfor i in range(3): x += i\nprint(x)\n", "",
     "mulai\n", "tidak terbaca", true},
    {"PascalArray", "pascal", "program p;\nvar a: array[1..3] of integer;\nbegin\n  writeln('mulai');\n  a[1] := 5;\n"
     "  writeln(a[1]);\nend.\n", "", "mulai\n", "larik", true},
};

void PrintTo(const UnsupportedCase& c, std::ostream* os) { *os << c.name; }

// The plain TEST further down uses this name as well. The two do not collide, because the rows
// here are registered under Constructs/UnsupportedConstructs, and GoogleTest asks for one fixture
// class per full suite name.
class UnsupportedConstructs : public ::testing::TestWithParam<UnsupportedCase> {};

}  // namespace

TEST_P(UnsupportedConstructs, StopTheRunAtTheirNode) {
  const UnsupportedCase& c = GetParam();
  const qvtest::ConvertedRun run =
      qvtest::convertAndRun(QString::fromUtf8(c.source), c.language, QString::fromUtf8(c.input).split(u'\n'));
  EXPECT_EQ(run.output, QString::fromUtf8(c.printedBefore));
  // Fatal, since the lines below read the message inside run.error.
  ASSERT_TRUE(run.error) << "the run went on";
  EXPECT_TRUE(run.error->startsWith(QStringLiteral("Node "))) << run.error->toStdString();
  EXPECT_TRUE(run.error->contains(QString::fromUtf8(c.named))) << run.error->toStdString();
  // A row that stops only because of something met while running has no mark to look for, so the
  // checks on warnings and titles are left out for it.
  if (!c.markedAtConversion) return;
  EXPECT_FALSE(run.warnings.isEmpty());
  // The node the run names carries the mark and the warning.
  const NodeId id = run.error->section(u' ', 1, 1).toLongLong();
  // Stays false when no node has the id. The id is the second word of the message, so "Node 12
  // ..." gives 12; a word that is not a plain number, such as "12:", would give 0 from
  // toLongLong(), and the loop would look for node 0.
  bool marked = false;
  // Both signs are required, the one in front of the title and the entry in the metadata, which is
  // tested for presence before it is read.
  for (const FlowNode& n : run.nodes)
    if (n.id == id) marked = n.title.startsWith(QStringLiteral("⚠")) && n.metadata && n.metadata->contains("warning");
  EXPECT_TRUE(marked) << "node " << id << " in " << run.error->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Constructs, UnsupportedConstructs, ::testing::ValuesIn(kUnsupported),
                         [](const auto& info) { return std::string(info.param.name); });

// A call works on a copy of the program's variables: a function that changes
// one that is not its own (a global, a Pascal var parameter) would lose the
// change. The statement is marked in the function's chart, and the run stops
// at the node that calls the function, after what was printed before.
TEST(UnsupportedConstructs, AFunctionChangingTheCallersVariablesStopsAtTheCall) {
  struct Case {
    const char* language;
    const char* source;
    const char* printedBefore;
    // Has to occur in the error. The Pascal row looks for x together with its quotes, as a bare
    // letter could match inside another word; the names in ownNames are quoted for the same
    // reason.
    const char* variable;
    QStringList ownNames;  // of the function: never a reason to stop
  };
  // Both functions would go wrong on a copy. tambah(3) has to leave hitung at 3, but the caller
  // would still print 0; tukar(a, b) has to turn 1 2 into 2 1, but the caller would still print 1
  // 2. Each also changes a variable of its own, lokal or t, which must draw no warning.
  const Case cases[] = {
      {"c",
       "#include <stdio.h>\nint hitung = 0;\nvoid tambah(int n) {\n    int lokal = n;\n    lokal++;\n"
       "    hitung += n;\n}\nint main() {\n    printf(\"mulai\\n\");\n    tambah(3);\n"
       "    printf(\"%d\\n\", hitung);\n    return 0;\n}\n",
       "mulai\n", "hitung", {"\"n\"", "\"lokal\""}},
      {"pascal",
       "program p;\nvar a, b: integer;\nprocedure tukar(var x, y: integer);\nvar t: integer;\nbegin\n"
       "  t := x;\n  x := y;\n  y := t;\nend;\nbegin\n  a := 1; b := 2;\n  writeln('awal');\n"
       "  tukar(a, b);\n  writeln(a, ' ', b);\nend.\n",
       "awal\n", "\"x\"", {"\"t\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const qvtest::ConvertedRun run = qvtest::convertAndRun(QString::fromUtf8(c.source), c.language, {});
    EXPECT_EQ(run.output, QString::fromUtf8(c.printedBefore));
    // Leaves the whole test and not just this round of the loop, so a failure here in the C row
    // keeps the Pascal row from running.
    ASSERT_TRUE(run.error);
    // In tukar the first write to the outside is x := y, since t := x changes only t, so the name
    // looked for is x and not y.
    EXPECT_TRUE(run.error->contains(QString::fromUtf8(c.variable))) << run.error->toStdString();
    EXPECT_TRUE(run.error->contains(QStringLiteral("di luar dirinya"))) << run.error->toStdString();
    EXPECT_FALSE(run.warnings.isEmpty());
    for (const QString& own : c.ownNames)
      EXPECT_FALSE(run.warnings.join("; ").contains(own)) << run.warnings.join("; ").toStdString();
  }
}
