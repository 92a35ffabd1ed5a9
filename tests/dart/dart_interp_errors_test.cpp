// Failures of learner programs: the error line keeps what was printed before
// it and words the error as the Dart VM does (the console translator looks
// for those words); compile errors name their line; runaway programs end in
// their own lines.

#include <gtest/gtest.h>

#include "dart_run_util.h"

namespace {

using darttest::errorPrefix;
using darttest::output;
using darttest::runDart;

QString inMain(const char* body) { return QStringLiteral("void main() {\n") + QString::fromUtf8(body) + QStringLiteral("\n}\n"); }

TEST(DartInterpErrors, RuntimeErrorsUseTheVmWordsAfterTheOutput) {
  struct Case {
    const char* body;
    const char* message;
  };
  // The wording carries the numbers of the failing call. `l` has 3 items, so index 5 is reported
  // as not less than 3; `'abc'.substring(2, 9)` has an end of 9 where 2..3 is allowed, from the
  // start index to the length. `Object o` and `dynamic d` let the cast and the call pass the
  // compile step, so they fail at run time.
  const Case cases[] = {
      {"var l = [1, 2, 3];\nprint(l[5]);", "RangeError (index): Index out of range: index should be less than 3: 5"},
      {"var l = <int>[];\nprint(l[0]);", "RangeError (index): Index out of range: no indices are valid: 0"},
      {"print('abc'.substring(2, 9));", "RangeError (end): Invalid value: Not in inclusive range 2..3: 9"},
      {"print(int.parse('dua'));", "FormatException: Invalid radix-10 number (at character 1)"},
      {"print(double.parse('x'));", "FormatException: Invalid double"},
      {"String? s;\nprint(s!.length);", "Null check operator used on a null value"},
      {"print(7 ~/ 0);", "Unsupported operation: Integer division by zero"},
      {"Object o = 'x';\nprint(o as int);", "type 'String' is not a subtype of type 'int' in type cast"},
      {"dynamic d = 5;\nd.terbang();", "NoSuchMethodError: Class 'int' has no instance method 'terbang'."},
      {"throw StateError('habis');", "Bad state: habis"},
      {"throw Exception('Saldo kurang');", "Saldo kurang"},
      {"throw ArgumentError('jumlah');", "Invalid argument(s): jumlah"},
      {"<int>[].removeLast();", "RangeError (index): Invalid value: Valid value range is empty: -1"},
      {"print(<int>[].first);", "Bad state: No element"},
  };
  for (const Case& c : cases) {
    // The temporary std::string lives until the end of this statement, and inMain has copied the
    // text by then, so c_str() does not dangle.
    const QString program = inMain((std::string("print('sebelum');\n") + c.body).c_str());
    // A runtime error has no line number: prefix, label, message, blank line and file name follow
    // right after the line already printed.
    const QString expected = QStringLiteral("sebelum\n") + errorPrefix() + QStringLiteral("Runtime error: ") +
                             QString::fromUtf8(c.message) + QStringLiteral("\n\nFile: main.dart");
    const darttest::RunResult r = runDart(program);
    EXPECT_EQ(r.text.toStdString(), expected.toStdString()) << c.body;
    EXPECT_EQ(r.status, RunnerOutcome::Status::error) << c.body;
  }
}

// `Gagal` has no toString of its own, so the text falls back to Dart's default with the class
// name.
TEST(DartInterpErrors, AnObjectWithoutTextIsNamedByItsClass) {
  EXPECT_EQ(output(QStringLiteral("class Gagal {}\nvoid main() { throw Gagal(); }")).toStdString(),
            QString(errorPrefix() + QStringLiteral("Runtime error: Instance of 'Gagal'\n\nFile: main.dart")).toStdString());
}

TEST(DartInterpErrors, CompileErrorsNameTheLearnersLine) {
  struct Case {
    QString program;
    QString message;
  };
  const Case cases[] = {
      {QStringLiteral("import 'dart:io';\n\nvoid main() {\n  print(x);\n}\n"), QStringLiteral("CompileError: Undefined name 'x'. (baris 4)")},
      {QStringLiteral("void main() {\n  int n = 'lima';\n}\n"),
       QStringLiteral("CompileError: Type mismatch: variable n is specified as type int, but is initialized to an "
                      "incompatible value of type String (baris 2)")},
      {QStringLiteral("void main() {\n  hitung(2);\n}\n"), QStringLiteral("CompileError: Method not found: 'hitung'. (baris 2)")},
      {QStringLiteral("void main() {\n  var a = Abc();\n}\n"), QStringLiteral("CompileError: Method not found: 'Abc'. (baris 2)")},
      {QStringLiteral("int f(int a, {required int b}) => a + b;\nvoid main() {\n  f(1, b: 2);\n  f(1, 2);\n}\n"),
       QStringLiteral("CompileError: Too many positional arguments: 1 allowed, but 2 found. (baris 4)")},
      {QStringLiteral("int f(int a, {required int b}) => a + b;\nvoid main() {\n  f(1);\n}\n"),
       QStringLiteral("CompileError: The named parameter 'b' is required, but there's no corresponding argument. (baris 3)")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(output(c.program).toStdString(), QString(errorPrefix() + c.message + QStringLiteral("\n\nFile: main.dart")).toStdString())
        << c.program.toStdString();
}

TEST(DartInterpErrors, NoLibraryReachesTheSystem) {
  // Only the plain console import is replaced by the prelude; every other
  // form, and every other system library, is refused before the run.
  for (const char* import : {"import 'dart:io' as io;", "import 'dart:io' show stdin;", "import 'dart:ffi';",
                             "import 'dart:isolate';", "import 'dart:html';"}) {
    const QString program = QString::fromUtf8(import) + QStringLiteral("\nvoid main() { print('jalan'); }\n");
    const QString text = output(program);
    EXPECT_TRUE(text.startsWith(QString(errorPrefix() + QStringLiteral("CompileError: Pustaka 'dart:")))) << import << "\n" << text.toStdString();
    // main prints `jalan`, so its absence shows the program was refused before it started.
    EXPECT_FALSE(text.contains(QStringLiteral("jalan"))) << import;
  }
}

TEST(DartInterpErrors, DeepRecursionIsAStackOverflowThatCanBeCaught) {
  // The `+ 1` waits for the inner result, so each call keeps its frame until the stack is full.
  EXPECT_EQ(output(QStringLiteral("int f(int n) => f(n + 1) + 1;\nvoid main() { print('mulai'); f(0); }")).toStdString(),
            QString(QStringLiteral("mulai\n") + errorPrefix() + QStringLiteral("Runtime error: Stack Overflow\n\nFile: main.dart")).toStdString());
  // After the overflow is caught the stack has to be usable again: f2 goes about 3000 calls deep
  // and adds 1 on the way back for each n above 0, which gives 3000. A recursion of that depth
  // must stay below the limit.
  EXPECT_EQ(output(QStringLiteral("int f(int n) => f(n + 1);\nvoid main() { try { f(0); } on StackOverflowError { print('tertangkap'); } "
                                  "print(f2(3000)); }\nint f2(int n) => n == 0 ? 0 : 1 + f2(n - 1);"))
                .toStdString(),
            "tertangkap\n3000");
}

TEST(DartInterpErrors, AnEndlessLoopStopsWithTheTimeOutLineAndKeepsItsOutput) {
  const DartProjectFiles files = {{QStringLiteral("main.dart"), QStringLiteral("void main() { print('a'); while (true) {} }")}};
  const darttest::RunResult r = darttest::runDartFiles(files, QStringLiteral("main.dart"), {}, false, 300);
  // This line has no `Runtime error:` label and no file name, unlike the errors above.
  EXPECT_EQ(r.text.toStdString(),
            QString("a\n" + errorPrefix() + QStringLiteral("program tidak selesai dalam 8 detik (kemungkinan loop tak berujung).")).toStdString());
}

TEST(DartInterpErrors, FloodsAndHugeValuesEndCleanly) {
  const darttest::RunResult flood = runDart(inMain("while (true) { print('banjir output'); }"));
  EXPECT_TRUE(flood.outputLimit);
  EXPECT_TRUE(flood.text.startsWith(QStringLiteral("banjir output\n")));
  EXPECT_LE(flood.text.size(), kRunnerOutputCap);
  // The list is not used after it is made, so the error comes from creating it and is worded like
  // the other runtime errors.
  EXPECT_EQ(output(inMain("var l = List.filled(1000000000, 0);")).toStdString(),
            QString(errorPrefix() + QStringLiteral("Runtime error: Out of Memory\n\nFile: main.dart")).toStdString());
}

}  // namespace
