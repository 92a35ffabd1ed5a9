// Dart code intelligence and completion on 5,000-line files: the whole Dart
// diagnostics (syntax pass included) the editor runs after a typing pause,
// and completion at a caret after a one-character edit in every language
// (Dart updates its document incrementally, the others re-index), plus the
// first analysis of a file a completion request pays for.
//
// Each file repeats a lesson-like block with its own names, so declarations
// grow with the file as in a real program.

#include "bench_main.h"
#include "services/intel/completion.h"
#include "services/intel/dart_diagnostics.h"

namespace {

constexpr int kLines = 5000;

// Appends copies of the block while the text, one more block and the tail stay within kLines
// newlines. For Dart the head has 3, the block 24 and the tail 3: 208 blocks give 3 + 4992 + 3 =
// 4998 lines. The block must contain a newline, or the count would not grow and the loop would not
// end.
QString repeatBlock(const QString& head, const QString& block, const QString& tail) {
  QString text = head;
  const int blockLines = static_cast<int>(block.count(QLatin1Char('\n')));
  const int tailLines = static_cast<int>(tail.count(QLatin1Char('\n')));
  // Every "@" in a block becomes its number, counted from 0, so the block's language text can't
  // use that character for anything else. The tails call hitung0, which exists once a single block
  // fits.
  for (int i = 0; text.count(QLatin1Char('\n')) + blockLines <= kLines - tailLines; ++i)
    text += QString(block).replace(QStringLiteral("@"), QString::number(i));
  return text + tail;
}

const QString& dartSource() {
  static const QString text = repeatBlock(
      QStringLiteral("import 'dart:io';\nimport 'dart:math';\n\n"),
      QStringLiteral("class Akun@ {\n"
                     "  final String nama;\n"
                     "  int _saldo = 0;\n"
                     "  Akun@(this.nama);\n"
                     "  int get saldo => _saldo;\n"
                     "  void setor(int uang) {\n"
                     "    _saldo += uang;\n"
                     "  }\n"
                     "}\n"
                     "int hitung@(int n, List<int> xs) {\n"
                     "  var total = 0;\n"
                     "  String? baris = stdin.readLineSync();\n"
                     "  if (baris != null) {\n"
                     "    total += baris.length;\n"
                     "  }\n"
                     "  for (var i = 0; i < n; i++) {\n"
                     "    total += xs[i % xs.length] * i;\n"
                     "  }\n"
                     "  final akun = Akun@('ani');\n"
                     "  akun.setor(total);\n"
                     "  print('hasil ${akun.saldo} ${sqrt(total)}');\n"
                     "  return total;\n"
                     "}\n"
                     "\n"),
      QStringLiteral("void main() {\n  print(hitung0(10, [1, 2, 3]));\n}\n"));
  return text;
}

const QString& pythonSource() {
  static const QString text = repeatBlock(
      QStringLiteral("import math\n\n"),
      QStringLiteral("def hitung@(n, batas):\n"
                     "    total = 0\n"
                     "    nama = 'ani'\n"
                     "    for i in range(n):\n"
                     "        if i % 2 == 0:\n"
                     "            total += i * batas\n"
                     "        else:\n"
                     "            total -= batas\n"
                     "    print(nama.upper(), total)\n"
                     "    return total\n"
                     "\n"),
      QStringLiteral("print(hitung0(10, 3))\n"));
  return text;
}

// This text serves both the "c" and the "cpp" entry of kLanguages, so it has to stay valid in both
// languages.
const QString& cSource() {
  static const QString text = repeatBlock(
      QStringLiteral("#include <stdio.h>\nstruct Titik { int x, y; };\n"),
      QStringLiteral("int hitung@(int n, int batas) {\n"
                     "    int total = 0, i;\n"
                     "    struct Titik t = {n, batas};\n"
                     "    for (i = 0; i < n; i++) {\n"
                     "        total += i * t.x;\n"
                     "    }\n"
                     "    printf(\"hasil %d\\n\", total);\n"
                     "    return total;\n"
                     "}\n"
                     "\n"),
      QStringLiteral("int main(void) {\n    printf(\"%d\\n\", hitung0(10, 3));\n    return 0;\n}\n"));
  return text;
}

// The "@" appears twice in a block because a Pascal function returns its value by assignment to
// its own name; both must get the same number.
const QString& pascalSource() {
  static const QString text = repeatBlock(
      QStringLiteral("program Pelajaran;\n"),
      QStringLiteral("function hitung@(n, batas: integer): integer;\n"
                     "var i, total: integer;\n"
                     "begin\n"
                     "  total := 0;\n"
                     "  for i := 1 to n do\n"
                     "    total := total + i * batas;\n"
                     "  writeln('hasil ', total);\n"
                     "  hitung@ := total;\n"
                     "end;\n"
                     "\n"),
      QStringLiteral("begin\n  writeln(hitung0(10, 3));\nend.\n"));
  return text;
}

const QString& jsSource() {
  static const QString text = repeatBlock(
      QString(),
      QStringLiteral("function hitung@(n, batas) {\n"
                     "  let total = 0;\n"
                     "  const nama = 'ani';\n"
                     "  for (let i = 0; i < n; i++) {\n"
                     "    total += i * batas;\n"
                     "  }\n"
                     "  console.log(nama, total);\n"
                     "  return total;\n"
                     "}\n"
                     "\n"),
      QStringLiteral("console.log(hitung0(10, 3));\n"));
  return text;
}

// The source is a function and not a text, so a run that is filtered to one language builds only
// that language's file.
struct Language {
  const char* key;
  const QString& (*source)();
};
// The position here is the benchmark argument: 0 is dart and 5 is js. A new entry also needs a
// higher end in both DenseRange(0, 5) registrations below.
const Language kLanguages[] = {{"dart", dartSource}, {"python", pythonSource}, {"c", cSource},
                               {"cpp", cSource},     {"pascal", pascalSource}, {"js", jsSource}};

void BM_DartAnalysis(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DartDiagnostics::analyze(dartSource()));
  state.counters["lines"] = static_cast<double>(dartSource().count(QLatin1Char('\n')));
  // The findings are counted by one more analysis after the loop, outside the measured time.
  state.counters["findings"] = static_cast<double>(DartDiagnostics::analyze(dartSource()).size());
}
BENCHMARK(BM_DartAnalysis)->Unit(benchmark::kMillisecond);

// The caret in the middle of the file, after a half-typed word on its own line.
QString withWordAt(const QString& text, int& caret) {
  // The start of the first line after the middle: a newline found at 1000 gives 1001. If no
  // newline follows, indexOf returns -1 and the word goes to the start of the text.
  const qsizetype middle = text.indexOf(QLatin1Char('\n'), text.size() / 2) + 1;
  QString out = text;
  // "hit" is the beginning of the hitung0, hitung1, ... functions that every source declares, so
  // the request has many names to match. Its own newline keeps the following line whole.
  out.insert(middle, QStringLiteral("hit\n"));
  // Three characters on, the caret stands right after "hit" and before the newline: 1004 in the
  // example above.
  caret = static_cast<int>(middle) + 3;
  return out;
}

// Every request follows a one-character edit before the caret (typing and
// deleting one letter in turn), as when the popup refreshes while typing.
void BM_CompletionAfterEdit(benchmark::State& state) {
  const Language& lang = kLanguages[state.range(0)];
  int caret = 0;
  // This call also sets caret, which the next line needs for placing the "u".
  const QString base = withWordAt(lang.source(), caret);
  const QString typed = QString(base).insert(caret, QLatin1Char('u'));
  // One engine serves all iterations, so what it keeps of the previous text can be used again;
  // that is the difference from the first-request benchmark.
  CompletionEngine engine;
  CompletionContext ctx{base, caret, QString::fromLatin1(lang.key), {}, false};
  engine.complete(ctx);  // the file was opened before
  bool longer = false;
  for (auto _ : state) {
    // The request before the loop used base, so the loop begins with typed. In this way every
    // request, the first included, differs from the one before by a single letter: "hitu", "hit",
    // "hitu" and so on.
    longer = !longer;
    ctx.text = longer ? typed : base;
    // The caret moves with the text: after the "u" in typed, after the "t" in base.
    ctx.caret = longer ? caret + 1 : caret;
    benchmark::DoNotOptimize(engine.complete(ctx));
  }
  state.SetLabel(lang.key);
}
BENCHMARK(BM_CompletionAfterEdit)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The first request on a file: the engine analyses it whole.
void BM_CompletionFirstRequest(benchmark::State& state) {
  const Language& lang = kLanguages[state.range(0)];
  int caret = 0;
  const QString text = withWordAt(lang.source(), caret);
  for (auto _ : state) {
    // The engine is made inside the loop so that it holds no analysis from an earlier iteration;
    // moved outside, later rounds would repeat a request on a text it has already seen. Its
    // construction and destruction are therefore part of the measured time.
    CompletionEngine engine;
    benchmark::DoNotOptimize(engine.complete(CompletionContext{text, caret, QString::fromLatin1(lang.key), {}, false}));
  }
  state.SetLabel(lang.key);
}
BENCHMARK(BM_CompletionFirstRequest)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
