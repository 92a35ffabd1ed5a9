// Code intelligence on 5,000-line files: the whole diagnostics of C, C++,
// Python and Pascal (the editor runs them after each typing pause), the
// symbol index build (after each change) and signature help (after each
// caret move) at the end of the file.
//
// Each file repeats a lesson-like block with its own names (a function
// with parameters, locals, a loop, a call, output), so declarations and
// references grow with the file as in a real program.

#include "bench_main.h"
#include "services/intel/c_diagnostics.h"
#include "services/intel/pascal_diagnostics.h"
#include "services/intel/py_diagnostics.h"

namespace {

constexpr int kLines = 5000;

// Joins head, numbered copies of block, and tail without passing the requested number of lines.
// Only whole copies are added, so the result usually falls a little short of it. The block needs
// at least one line break, since otherwise the count never grows and the loop does not end.
QString repeatBlock(const QString& head, const QString& block, const QString& tail, int lines = kLines) {
  QString text = head;
  const int blockLines = static_cast<int>(block.count(QLatin1Char('\n')));
  int have = static_cast<int>(text.count(QLatin1Char('\n')));
  // The tail's lines are set aside before each copy is accepted. For the C text, with 3 head
  // lines, 15 per block and 4 in the tail, copies are added while the count stays within 4,996:
  // 332 copies reach 4,983 lines, and the tail makes 4,987.
  for (int i = 0; have + blockLines <= lines - tail.count(QLatin1Char('\n')); ++i, have += blockLines)
    text += QString(block).replace(QStringLiteral("@"), QString::number(i));
  return text + tail;
}

// The text is built on the first call and kept for the rest of the program, so the returned
// reference stays valid and later calls cost almost nothing. The tail calls hitung0 and rata0,
// which exist because numbering starts at 0.
const QString& cSource() {
  static const QString text = repeatBlock(
      QStringLiteral("#include <stdio.h>\n#define MAKS 100\nstruct Titik { int x, y; };\n"),
      QStringLiteral("int hitung@(int n, int batas) {\n"
                     "    int total = 0, i;\n"
                     "    struct Titik t = {n, batas};\n"
                     "    for (i = 0; i < n && i < MAKS; i++) {\n"
                     "        if (i % 2 == 0) {\n"
                     "            total += i * t.x;\n"
                     "        } else {\n"
                     "            total -= batas + t.y;\n"
                     "        }\n"
                     "    }\n"
                     "    printf(\"hasil %d\\n\", total);\n"
                     "    return total;\n"
                     "}\n"
                     "double rata@(int a, int b) { return (a + b) / 2.0; }\n"
                     "\n"),
      QStringLiteral("int main(void) {\n    printf(\"%d %f\\n\", hitung0(10, 3), rata0(1, 2));\n    return 0;\n}\n"));
  return text;
}

// Cached in the same way as the C text. Each copy is 17 lines and declares both a class and a
// function that uses it, so 4 head lines, 293 copies and 5 tail lines give 4,990.
const QString& cppSource() {
  static const QString text = repeatBlock(
      QStringLiteral("#include <iostream>\n#include <string>\n#include <vector>\nusing namespace std;\n"),
      QStringLiteral("class Akun@ {\n"
                     "public:\n"
                     "    Akun@(const string& nama, int saldo) : nama_(nama), saldo_(saldo) {}\n"
                     "    void setor(int uang) { saldo_ += uang; }\n"
                     "    int saldo() const { return saldo_; }\n"
                     "private:\n"
                     "    string nama_;\n"
                     "    int saldo_;\n"
                     "};\n"
                     "int jumlah@(const vector<int>& data) {\n"
                     "    int total = 0;\n"
                     "    for (auto x : data) total += x;\n"
                     "    Akun@ akun(\"a\", total);\n"
                     "    akun.setor(5);\n"
                     "    cout << akun.saldo() << endl;\n"
                     "    return total;\n"
                     "}\n"),
      QStringLiteral("int main() {\n    vector<int> v = {1, 2, 3};\n    cout << jumlah0(v) << endl;\n    return 0;\n}\n"));
  return text;
}

// Returns a new string for each call, as the length varies between benchmarks. Every "@" in the
// block becomes the copy's number, so the Python sample cannot contain a decorator.
QString pySourceOf(int lines) {
  return repeatBlock(
      QStringLiteral("import math\n\n"),
      QStringLiteral("def hitung@(n: int, batas: int) -> int:\n"
                     "    total = 0\n"
                     "    for i in range(n):\n"
                     "        if i % 2 == 0:\n"
                     "            total += i * batas\n"
                     "        else:\n"
                     "            total -= batas\n"
                     "    kuadrat = [x * x for x in range(n) if x > batas]\n"
                     "    print(f\"hasil {total} {len(kuadrat)}\", end='')\n"
                     "    return total\n"
                     "\n"
                     "\n"
                     "nilai@ = hitung@(10, 3)\n"
                     "print(math.sqrt(nilai@ if nilai@ > 0 else 0))\n"
                     "\n"),
      QString(), lines);
}

// Keeps the 5,000-line variant, which comes to 4,997 lines: 2 for the head and 333 copies of 15.
const QString& pySource() {
  static const QString text = pySourceOf(kLines);
  return text;
}

// The variable hasil is declared in the head and assigned in the tail, so its declaration and its
// use lie at opposite ends of the text. The line counts match the C text: 3 + 332 * 15 + 4 =
// 4,987.
const QString& pascalSource() {
  static const QString text = repeatBlock(
      QStringLiteral("program Besar;\nuses crt;\nvar hasil: longint;\n"),
      QStringLiteral("function hitung@(n, batas: integer): longint;\n"
                     "var\n"
                     "  total: longint;\n"
                     "  i: integer;\n"
                     "begin\n"
                     "  total := 0;\n"
                     "  for i := 1 to n do\n"
                     "    if i mod 2 = 0 then\n"
                     "      total := total + i * batas\n"
                     "    else\n"
                     "      total := total - batas;\n"
                     "  writeln('hasil ', total);\n"
                     "  hitung@ := total;\n"
                     "end;\n"
                     "\n"),
      QStringLiteral("begin\n  hasil := hitung0(10, 3);\n  writeln(hasil);\nend.\n"));
  return text;
}

// The whole diagnostics of one file, with its line count beside the time.
void analysis(benchmark::State& state, QList<DartDiagnostic> (*analyze)(const QString&), const QString& text) {
  // The analyzer comes in as a plain function pointer, so each one must take just the text and
  // return the same list type. The text is an argument, so it is already built when timing starts.
  for (auto _ : state) benchmark::DoNotOptimize(analyze(text));
  state.counters["lines"] = static_cast<double>(text.count(QLatin1Char('\n')));
}

void BM_CAnalysis(benchmark::State& state) { analysis(state, CDiagnostics::analyze, cSource()); }
BENCHMARK(BM_CAnalysis)->Unit(benchmark::kMillisecond);

// C++ goes through the same entry point as C, and nothing but the text itself tells the analyzer
// which language it has.
void BM_CppAnalysis(benchmark::State& state) { analysis(state, CDiagnostics::analyze, cppSource()); }
BENCHMARK(BM_CppAnalysis)->Unit(benchmark::kMillisecond);

void BM_PythonAnalysis(benchmark::State& state) { analysis(state, PyDiagnostics::analyze, pySource()); }
BENCHMARK(BM_PythonAnalysis)->Unit(benchmark::kMillisecond);

// The same Python lesson blocks in a file of 10,000 and of 50,000 lines: the
// diagnostics should grow with the file, no faster.
void BM_PythonAnalysisLines(benchmark::State& state) {
  // Built before the timed loop, so the cost of joining the blocks stays out of the comparison
  // between sizes. The "lines" counter shows the real length, 9,992 for 10,000 and 49,997 for
  // 50,000.
  const QString text = pySourceOf(static_cast<int>(state.range(0)));
  analysis(state, PyDiagnostics::analyze, text);
}
BENCHMARK(BM_PythonAnalysisLines)->ArgName("lines")->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_PascalAnalysis(benchmark::State& state) { analysis(state, PascalDiagnostics::analyze, pascalSource()); }
BENCHMARK(BM_PascalAnalysis)->Unit(benchmark::kMillisecond);

void BM_CIndexBuild(benchmark::State& state) {
  // Once the text exists, cppSource() only returns a reference, so the loop measures the index
  // build. A new index is made in each iteration.
  for (auto _ : state) benchmark::DoNotOptimize(CSymbolIndex::analyze(cppSource()));
}
BENCHMARK(BM_CIndexBuild)->Unit(benchmark::kMillisecond);

void BM_PythonIndexBuild(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PySymbolIndex::analyze(pySource()));
}
BENCHMARK(BM_PythonIndexBuild)->Unit(benchmark::kMillisecond);

void BM_PascalIndexBuild(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PascalSymbolIndex::analyze(pascalSource()));
}
BENCHMARK(BM_PascalIndexBuild)->Unit(benchmark::kMillisecond);

// Signature help inside the last call of the file: the scan covers every token.
void BM_SignatureAt(benchmark::State& state) {
  const QString& text = cSource();
  const CSymbolIndex index = CSymbolIndex::analyze(text);
  // The match is in the tail's hitung0(10, 3). Adding 4 skips "10, " and puts the caret just
  // before the 3, in the second argument of a call that is itself an argument of printf.
  const int caret = static_cast<int>(text.lastIndexOf(QStringLiteral("10, 3"))) + 4;
  // Checked once before timing: without a call at the caret, the loop would measure a lookup that
  // finds nothing. After SkipWithError the loop below runs no iterations.
  if (!index.signatureAt(caret)) state.SkipWithError("no call at the caret");
  for (auto _ : state) benchmark::DoNotOptimize(index.signatureAt(caret));
}
BENCHMARK(BM_SignatureAt)->Unit(benchmark::kMicrosecond);

}  // namespace

QV_BENCHMARK_MAIN();
