// The Dart runner around the interpreter: the project's main file and its
// messages, the source rewrites, the console prelude and how printed lines
// become the console text, the failure texts and the checks before a run.

#include <gtest/gtest.h>

#include "dart_run_util.h"
#include "services/runners/stdin_eof.h"

namespace {

using darttest::errorPrefix;
using darttest::output;
using namespace dart_runner;

// An empty optional means the checks let the project through, so EXPECT_FALSE(prepare(...)) reads
// as "this project may run". A value is the result shown in place of a run. The request handed to
// DartRunner::prepare is dropped on return, so these tests see only what the checks decide and
// execute no Dart.
std::optional<RunnerResult> prepare(const DartProjectFiles& files, const QString& main) {
  RunnerRequest request;
  return DartRunner::prepare(files, main, {}, &request);
}

TEST(DartRunnerProject, MissingMainFileMessages) {
  // The main file may be given with or without a leading "/" in the files, not in the main path.
  EXPECT_FALSE(prepare({{QStringLiteral("/main.dart"), QStringLiteral("void main() {}")}}, QStringLiteral("main.dart")));
  // The slash is taken off the names in the files but not off the main path, so "/main.dart"
  // misses the file "main.dart" and is quoted in the message with its slash.
  const auto missing = prepare({{QStringLiteral("main.dart"), QStringLiteral("void main() {}")}}, QStringLiteral("/main.dart"));
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->text.toStdString(), QString(errorPrefix() + QStringLiteral("file utama \"/main.dart\" tidak ditemukan di file proyek.")).toStdString());
  EXPECT_EQ(missing->status, RunStatus::error);

  // A main() in some other file is no substitute: the run starts from the named file or not at
  // all.
  const auto lib = prepare({{QStringLiteral("lib/a.dart"), QStringLiteral("void main(){}")}}, QStringLiteral("main.dart"));
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->text.toStdString(), QString(errorPrefix() + QStringLiteral("file utama \"main.dart\" tidak ditemukan di file proyek.")).toStdString());

  // notes.txt is in the project as given, but normalisation drops it because it is not a Dart
  // file. The message is then the longer one, which adds how the path was read and which Dart
  // files remain.
  const auto text = prepare({{QStringLiteral("main.dart"), QStringLiteral("void main() {}")}, {QStringLiteral("notes.txt"), QStringLiteral("x")}},
                            QStringLiteral("notes.txt"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text.toStdString(),
            QString(errorPrefix() + QStringLiteral("file utama \"notes.txt\" (dibaca sebagai \"notes.txt\") tidak ditemukan di file proyek. "
                                            "File yang tersedia: main.dart"))
                .toStdString());

  // Up to 20 names are listed; ", ..." marks more.
  for (int count : {20, 21}) {
    // README is in the files but is no Dart file, so asking for it as the main file brings up the
    // message with the list of names. It does not count towards the 20.
    DartProjectFiles many;
    for (int i = 0; i < count; ++i) many.append({QStringLiteral("f%1.dart").arg(i), QString()});
    many.append({QStringLiteral("README"), QString()});
    const auto r = prepare(many, QStringLiteral("README"));
    ASSERT_TRUE(r);
    // One line checks both counts. With 20 files the list must not end in the dots; with 21 it
    // must end in "f19.dart, ...". That also fixes the order as the project's own: sorted as text,
    // the first 20 of the 21 names would end with f8.dart.
    EXPECT_EQ(r->text.endsWith(QStringLiteral("f19.dart, ...")), count == 21) << r->text.toStdString();
    EXPECT_FALSE(r->text.contains(QStringLiteral("f20.dart")));
  }
}

TEST(DartRunnerProject, FilesAreNormalised) {
  // Four entries become two. "package:app/lib/util.dart" loses its package part, notes.txt is
  // dropped, and "/main.dart" and "main.dart" turn into the same key, so they share one entry.
  const DartProjectFiles n = normaliseFiles({{QStringLiteral("package:app/lib/util.dart"), QStringLiteral("a")},
                                             {QStringLiteral("/main.dart"), QStringLiteral("\xEF\xBB\xBFx\r\ny\rz")},
                                             {QStringLiteral("notes.txt"), QStringLiteral("t")},
                                             {QStringLiteral("main.dart"), QStringLiteral("later")}});
  ASSERT_EQ(n.size(), 2);
  EXPECT_EQ(n[0].first, QStringLiteral("lib/util.dart"));
  EXPECT_EQ(n[1].first, QStringLiteral("main.dart"));
  EXPECT_EQ(n[1].second, QStringLiteral("later"));  // a later path with the same key replaces the earlier
  // "\r\n" has to become one line end and not two, otherwise the line numbers in the reports would
  // drift away from the learner's lines. A lone "\r" is a line end as well, while the byte-order
  // mark and the NUL character vanish without a replacement.
  EXPECT_EQ(sanitizeSource(QString(QChar(0xFEFF)) + QStringLiteral("a\r\nb\rc") + QChar(0) + u'd'), QStringLiteral("a\nb\ncd"));

  // A byte-order mark and CRLF line ends run as if written plainly.
  const QString crlf = QString(QChar(0xFEFF)) + QStringLiteral("void main() {\r\n  print('ok');\r\n}\r\n");
  EXPECT_EQ(output(crlf).toStdString(), "ok");
}

TEST(DartRunnerRewrites, DivisionBecomesRealAndEmptyStatementsBlocks) {
  EXPECT_EQ(applyDoubleDivisionCompat(QStringLiteral("var x = a / b;")).toStdString(), "var x = (a / b).toDouble();");
  // A chain is wrapped once as a whole, since a / b / c is one left-grouped expression. The
  // wrapper stops at the comma between the arguments, and neither `~/`, whose result is an int,
  // nor the assignment `/=` is touched.
  EXPECT_EQ(applyDoubleDivisionCompat(QStringLiteral("void g() { f(a / b / c, d ~/ e); x /= 2; }")).toStdString(),
            "void g() { f((a / b / c).toDouble(), d ~/ e); x /= 2; }");
  EXPECT_EQ(applyDoubleDivisionCompat(QStringLiteral("print(1 + 2);")).toStdString(), "print(1 + 2);");
  // Only the semicolon that is the loop's whole body becomes `{}`. The two inside `for (;;)`
  // separate the parts of the header and must stay. Nothing is added but the braces, so later code
  // keeps its line.
  EXPECT_EQ(applyEmptyStatementCompat(QStringLiteral("void main() { while (f()); for (;;) ; }")).toStdString(),
            "void main() { while (f()){} for (;;) {} }");
  // The loop with the empty body still has to count. i++ < 3 holds for 0, 1 and 2, then fails for
  // 3 but raises i once more, so 4 is printed. The same program shows 7 / 2 as 3.5 and 7 ~/ 2 as
  // 3.
  EXPECT_EQ(output(QStringLiteral("void main() { int a = 7; print(a / 2); print(a ~/ 2); var i = 0; while (i++ < 3); print(i); }")).toStdString(),
            "3.5\n3\n4");
}

TEST(DartRunnerRewrites, StdinLiteralDenotesTheInputExactly) {
  EXPECT_EQ(stdinLiteral(QString()), QStringLiteral("''"));
  // The input is pasted into the program as a single-quoted Dart string. An unescaped quote or a
  // raw line end would close or break the literal, an unescaped `$` would start an interpolation,
  // and a single backslash would swallow the character after it.
  EXPECT_EQ(stdinLiteral(QStringLiteral("it's $5 \\ ok\r\n")).toStdString(), R"('it\'s \$5 \\ ok\r\n')");
  // The `\\n` here is a backslash followed by the letter n, not a line end. Were it decoded on the
  // way through the literal, readLineSync would return only the part before it and the comparison
  // would fail.
  const QString tricky = QStringLiteral("it's $x and \\n ${y}");
  EXPECT_EQ(output(QStringLiteral("import 'dart:io';\nvoid main() { print(stdin.readLineSync()); }"), tricky), tricky);
}

TEST(DartRunnerRewrites, ThePreludeFollowsTheDirectives) {
  int added = 0, at = 0;
  const QString src = QStringLiteral("library x;\nimport 'dart:io';\n\nimport 'dart:math';\n// komentar\nvoid main() { print(''); stdout.write(1); }\n");
  // The second argument is Dart source text, in the form stdinLiteral returns, and not the raw
  // input.
  const QString out = applyIoShim(src, QStringLiteral("''"), &added, &at);
  const QStringList lines = out.split(u'\n');
  EXPECT_EQ(lines[0], QStringLiteral("library x;"));
  // The console import goes, together with the blank line after it, and dart:math moves up. The
  // prelude may start only after the last import, because Dart allows no directive after a
  // declaration.
  EXPECT_EQ(lines[1], QStringLiteral("import 'dart:math';"));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("const String __qrvStdoutMarker")));
  // The prelude's first line is lines[2] in the zero-based list, and `at` matches it counted from
  // one.
  EXPECT_EQ(at, 3);
  // print('') turns into the line-ending call without an argument, and stdout.write(1) into the
  // plain write. The comment above main stays with main, below the prelude.
  EXPECT_TRUE(out.contains(QStringLiteral("\n\n// komentar\nvoid main() { __qrvStdoutWriteln(); __qrvStdoutWrite(1); }")));
  EXPECT_FALSE(out.contains(QStringLiteral("dart:io")));
  // The prelude's own printing is not rewritten, and without the import there is no prelude.
  EXPECT_TRUE(out.contains(QStringLiteral("print('$__qrvStdoutMarker${value ?? ''}');")));
  // There is no console import here, so print('') stays an ordinary print and must still give its
  // empty line.
  EXPECT_EQ(output(QStringLiteral("void main() { print(''); print('a'); }")).toStdString(), "\na");
  // A header comment above the console import and another import.
  EXPECT_EQ(output(QStringLiteral("/// Tantangan 3: Tebak Angka\nimport 'dart:io';\nimport 'dart:math';\n\n"
                                  "void main() { stdout.write('Angka: '); print(max(2, 3)); }\n"))
                .toStdString(),
            "Angka: \n3");
}

TEST(DartRunnerConsole, WritesAndPrintsMakeConsoleLines) {
  struct Case {
    const char* body;
    const char* expected;
  };
  // The cases turn on whether a line is still open. After write('Nama: ') it is, so the next print
  // starts a new line instead of joining the prompt. After writeln it is closed, so print adds no
  // blank line: a, b and c give "abc", then "d" follows directly. stdout and stderr fill the same
  // line in call order.
  const Case cases[] = {
      {"stdout.write('Nama: '); print('Budi');", "Nama: \nBudi"},
      {"stdout.writeln('a'); stdout.writeln('b');", "a\nb"},
      {"stdout.writeln(); print('x');", "\nx"},
      {"stdout.write('a'); stderr.write('b'); stdout.writeln('c'); print('d');", "abc\nd"},
      {"stdout.write(42); stdout.write(null); stdout.write(' ok');", "42 ok"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(output(QStringLiteral("import 'dart:io';\nvoid main() {\n") + QString::fromUtf8(c.body) + QStringLiteral("\n}")).toStdString(),
              c.expected)
        << c.body;
}

TEST(DartRunnerConsole, InputLinesAndTheEndOfInput) {
  // The brackets make an empty input line visible as [], and "selesai" appears only if the loop
  // ended because a read gave null. The two ways of running out of input can thus be told apart
  // from the text alone.
  const QString readAll = QStringLiteral(
      "import 'dart:io';\nvoid main() {\n  String? s;\n  while ((s = stdin.readLineSync()) != null) print('[$s]');\n  print('selesai');\n}");
  // The console text ends with this marker when the program wants more input, so the expected
  // texts below are the printed lines with the marker after them.
  const QString marker = QString::fromUtf16(kQrvStdinEofMarker);
  // A read past the input stops the run there and asks for more, as in the
  // other runners: nothing after it runs on a line that was never typed.
  EXPECT_EQ(output(readAll, QStringLiteral("a\nb\n")), QStringLiteral("[a]\n[b]\n") + marker);
  // A line end closes a line and does not open another. "a\nb\n" holds two lines, and one more
  // "\n" adds a third that is empty, which the program must receive as an empty answer and not as
  // the end of input.
  EXPECT_EQ(output(readAll, QStringLiteral("a\nb\n\n")), QStringLiteral("[a]\n[b]\n[]\n") + marker);
  // A last line without a line end still counts as a typed line.
  EXPECT_EQ(output(readAll, QStringLiteral("satu")), QStringLiteral("[satu]\n") + marker);
  EXPECT_EQ(darttest::runDart(readAll, QStringLiteral("satu")).status, RunnerOutcome::Status::needsInput);
  // A menu loop that reads `?? ''` no longer spins on empty answers until its time runs out.
  const darttest::RunResult menu = darttest::runDart(
      QStringLiteral("import 'dart:io';\nvoid main() {\n  while (true) {\n    stdout.write('Pilih: ');\n"
                     "    var p = stdin.readLineSync() ?? '';\n    if (p == '0') break;\n    print('pilihan $p');\n  }\n"
                     "  print('selesai');\n}"),
      QStringLiteral("1\n"));
  // The first turn reads "1" and prints the choice on a line of its own, because the prompt left
  // its line open. The second turn writes the prompt again and stops at the read, so neither
  // "pilihan" nor "selesai" follows.
  EXPECT_EQ(menu.text, QStringLiteral("Pilih: \npilihan 1\nPilih: \n") + marker);
  EXPECT_EQ(menu.status, RunnerOutcome::Status::needsInput);
  // A program that finished without reading past its input does not ask.
  const darttest::RunResult done = darttest::runDart(
      QStringLiteral("import 'dart:io';\nvoid main() { print(stdin.readLineSync()); print('selesai'); }"), QStringLiteral("x\n"));
  // The one line of input is used up exactly. Running out is noticed at a read beyond the end, not
  // when the last line is taken, so this text carries no marker.
  EXPECT_EQ(done.text, QStringLiteral("x\nselesai"));
  EXPECT_EQ(done.status, RunnerOutcome::Status::finished);
  // No catch of the program holds the stop back.
  EXPECT_EQ(output(QStringLiteral("import 'dart:io';\nvoid main() {\n  try { print(int.parse(stdin.readLineSync()!)); }"
                                  " catch (e) { print('bukan angka'); }\n}")),
            marker);
  // The learner closed the input: the read gives null and nothing is asked.
  const darttest::RunResult closed = darttest::runDartFiles({{QStringLiteral("main.dart"), readAll}}, QStringLiteral("main.dart"),
                                                            QStringLiteral("a"), true);
  // The last argument, true, marks the input as closed. The read after "a" then gives null, the
  // loop ends by its own condition and the line after it runs.
  EXPECT_EQ(closed.text.toStdString(), "[a]\nselesai");
  EXPECT_EQ(closed.status, RunnerOutcome::Status::finished);

  // The non-null read stops the run and asks for another value.
  const QString program = QStringLiteral(
      "import 'dart:io';\nvoid main() {\n  stdout.write('Nama: ');\n  String nama = stdin.readLineSync()!;\n"
      "  print('Halo $nama');\n  print(7 / 2);\n}");
  EXPECT_EQ(output(program, QStringLiteral("Budi")).toStdString(), "Nama: \nHalo Budi\n3.5");
  const darttest::RunResult more = darttest::runDart(program);
  // The prompt is already on the console when the run stops, so the learner sees which question
  // waits for an answer. The marker goes on the next line.
  EXPECT_EQ(more.text, QStringLiteral("Nama: \n") + marker);
  EXPECT_EQ(more.status, RunnerOutcome::Status::needsInput);
  // The non-null read on a closed input fails as `null!` does.
  const darttest::RunResult closedBang = darttest::runDartFiles({{QStringLiteral("main.dart"), program}},
                                                                QStringLiteral("main.dart"), QString(), true);
  // The prompt written before the failure is kept. The failure text starts on a new line with the
  // usual prefix and ends with the name of the file.
  EXPECT_EQ(closedBang.text, QStringLiteral("Nama: \n") + errorPrefix() +
                                 QStringLiteral("Runtime error: Null check operator used on a null value\n\nFile: main.dart"));
}

TEST(DartRunnerTexts, FailureDescriptionsAndTheInputHint) {
  // Only the outer "Exception: " is taken off. A text without it comes back unchanged, as the next
  // check shows.
  EXPECT_EQ(describeEvalError(QStringLiteral("Exception: Runtime error: x")), QStringLiteral("Runtime error: x"));
  EXPECT_EQ(describeEvalError(QStringLiteral("Runtime error: x")), QStringLiteral("Runtime error: x"));
  const QString marker = QString::fromUtf16(kQrvStdinEofMarker);
  // The marker alone decides: without it the text is returned as it came.
  EXPECT_EQ(stdinExhaustedHint(QStringLiteral("a")), QStringLiteral("a"));
  // All from the marker onwards is cut, here "more", and "Runtime error: " is taken off the front.
  // What is left, "Bad state", stands above the hint.
  EXPECT_EQ(stdinExhaustedHint(QStringLiteral("Runtime error: Bad state\n") + marker + QStringLiteral("\nmore")).toStdString(),
            "Bad state\n\nProgram meminta input lagi, tetapi input yang diberikan sudah habis.\n"
            "Masukkan satu nilai tambahan per baris untuk melanjutkan, atau hentikan program.");
  // The wrapper has a main of its own, so the learner's file is imported under the prefix app.
  // Without the prefix, a call to main() inside the wrapper would call the wrapper itself.
  EXPECT_EQ(entryWrapper(QStringLiteral("lib/main.dart")),
            QStringLiteral("import 'package:default/lib/main.dart' as app;\n\nvoid main() {\n  app.main();\n}\n"));
}

TEST(DartRunnerChecks, SyntaxErrorsBecomeTheReport) {
  const DartProjectFiles files = {{QStringLiteral("main.dart"), QStringLiteral("void main() {\n  print('a')\n}\n")},
                                  {QStringLiteral("lib/b.dart"), QStringLiteral("int f() => 1;\n")}};
  const auto r = prepare(files, QStringLiteral("main.dart"));
  ASSERT_TRUE(r);
  // Errors found in the code give the status report, while a missing main file gives the status
  // error.
  EXPECT_EQ(r->status, RunStatus::report);
  EXPECT_EQ(r->text.toStdString(),
            "Ada 1 kesalahan:\n\n"
            "1. main.dart: baris 2: Kurang tanda titik koma ';'.\n\n"
            "Tips:\n- Periksa kembali kode program Anda dengan teliti.\n"
            "- Perhatikan contoh-contoh yang sudah diberikan oleh guru.\n"
            "- Jika masih bingung, jangan sungkan bertanya kepada guru.\n");
  EXPECT_FALSE(prepare({{QStringLiteral("main.dart"), QStringLiteral("void main() {}")}}, QStringLiteral("main.dart")));
}

// Values of the wrong type stop the run with the same numbered report, from
// the code-intelligence checks (no SDK runs); programs that mix types as Dart
// allows still run.
TEST(DartRunnerChecks, TypeErrorsBecomeTheReport) {
  // Each direction of the mix-up has its own advice: text into an int says to drop the quotes, a
  // number into a String says to add them. Printing the wrongly filled variable afterwards is not
  // counted as a third error.
  const auto r = prepare({{QStringLiteral("main.dart"),
                           QStringLiteral("void main() {\n  int a = 'teks';\n  String s = 5;\n  print(a);\n}\n")}},
                         QStringLiteral("main.dart"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, RunStatus::report);
  EXPECT_EQ(r->text.toStdString(),
            "Ada 2 kesalahan:\n\n"
            "1. main.dart: baris 2: Nilai bertipe 'String' (teks) tidak bisa diisi ke variabel bertipe 'int' (bilangan bulat)."
            " Hapus tanda petik atau ganti dengan angka, misal: int a = 5;\n"
            "2. main.dart: baris 3: Nilai bertipe 'int' (angka) tidak bisa diisi ke variabel bertipe 'String' (teks)."
            " Tambahkan tanda petik, misal: String a = '5';\n\n"
            "Tips:\n- Periksa kembali kode program Anda dengan teliti.\n"
            "- Perhatikan contoh-contoh yang sudah diberikan oleh guru.\n"
            "- Jika masih bingung, jangan sungkan bertanya kepada guru.\n");
  // Each line mixes types in a way Dart accepts: an int literal becomes a double where one is
  // expected, num takes both kinds, a String can be multiplied by an int and joined to another
  // String. In the switch, x is the double 3.5 and is compared with int constants.
  EXPECT_FALSE(prepare({{QStringLiteral("main.dart"),
                         QStringLiteral("void main() {\n  double d = 5;\n  num n = 2.5;\n  print('ab' * 3);\n"
                                        "  String s = 'a' + 'b';\n  var x = 1 + 2.5;\n  print('$d $n $s $x');\n"
                                        "  print(switch (x) { 1 || 3 => 'ganjil', _ => 'lain' });\n}\n")}},
                       QStringLiteral("main.dart")));
}

// Misused nullable values stop the run with a numbered report, in offset
// order per file, with the learner's line numbers.
TEST(DartRunnerChecks, NullSafetyMisuseBecomesTheReport) {
  // One misuse per file, each with a different source of the null: a local variable filled by
  // readLineSync, and a top-level variable declared String?.
  const DartProjectFiles files = {
      {QStringLiteral("main.dart"),
       QStringLiteral("import 'dart:io';\nvoid main() {\n  var s = stdin.readLineSync();\n  print(s.length);\n}\n")},
      {QStringLiteral("lib/b.dart"), QStringLiteral("String? t;\nint f() => t.length;\n")}};
  const auto r = prepare(files, QStringLiteral("main.dart"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, RunStatus::report);
  EXPECT_TRUE(r->text.startsWith(QStringLiteral("Ada 2 kesalahan:\n\n"))) << r->text.toStdString();
  EXPECT_TRUE(r->text.contains(QStringLiteral("1. main.dart: baris 4: "))) << r->text.toStdString();
  EXPECT_TRUE(r->text.contains(QStringLiteral("2. lib/b.dart: baris 2: "))) << r->text.toStdString();
  // Checked first, the value is safe and the program runs.
  EXPECT_FALSE(prepare({{QStringLiteral("main.dart"),
                         QStringLiteral("import 'dart:io';\nvoid main() {\n  var s = stdin.readLineSync();\n"
                                        "  if (s != null) { print(s.length); }\n}\n")}},
                       QStringLiteral("main.dart")));
}

TEST(DartRunnerChecks, AnalyserMessagesAreExplained) {
  struct Case {
    const char* message;
    const char* expected;
  };
  // The table goes from exact to general. String into int has its own advice, while bool into int
  // gets the general type text. For an undefined method only the known phrase is replaced, so the
  // rest stays English. An unused variable gives an empty text, since it does not keep a program
  // from running, and an unknown message passes through unchanged.
  const Case cases[] = {
      {"A value of type 'String' can't be assigned to a variable of type 'int'.",
       "Nilai bertipe 'String' (teks) tidak bisa diisi ke variabel bertipe 'int' (bilangan bulat). Hapus tanda petik atau ganti dengan angka, misal: int a = 5;"},
      {"A value of type 'bool' can't be assigned to a variable of type 'int'.",
       "Tipe data tidak cocok. Pastikan nilai yang diisi sesuai dengan tipe variabelnya."},
      {"Undefined name 'jumlah'.", "Nama tidak dikenal 'jumlah'."},
      {"Undefined class 'Siswa'.", "Kelas tidak dikenal 'Siswa'."},
      {"The method 'foo' isn't defined for the type 'int'.", "The method 'foo' belum didefinisikan for the type 'int'."},
      {"Expected to find ')'.", "Kurang tanda kurung tutup ')'."},
      {"Expected an identifier.", "Seharusnya ada nama/identifier di sini. Periksa penulisan kode Anda."},
      {"The value of the local variable 'x' isn't used.", ""},
      {"Something else.", "Something else."},
  };
  for (const Case& c : cases) EXPECT_EQ(explainMessage(QString::fromUtf8(c.message)).toStdString(), c.expected) << c.message;
}

}  // namespace
