// The Pascal interpreter: values and operators, scopes, routines and their
// results, loops with their caps, case, the built-in functions, and the
// error lines (which follow whatever the program printed before them).
// Where a program is valid Pascal the expected output is what the same
// program prints when built with fpc -Mobjfpc.

#include <gtest/gtest.h>

#include "services/runners/pascal/pascal_engine.h"

namespace {

// Runs a program under the default options and returns its output, with any error line at the end
// of the same string. Tests that need a different time budget or the time-out flag call the engine
// directly.
QString run(const QString& source, const QString& input = {}) {
  return pascal::runPascalProgram(source, input).text;
}

// Gives the error line as it closes the output. Tests put the text printed earlier, newline
// included, in front of it.
QString errorLine(const QString& message) { return QStringLiteral("[Quorvane Pascal Runner v1] Error: ") + message; }

// A program and everything it must print, down to the last newline.
struct Case {
  const char* source;
  const char* output;
};

// Runs each case as a program of its own, so no variable carries over from one to the next. A
// mismatch is reported with its source and the rest still run.
void expectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(run(QString::fromUtf8(c.source)), QString::fromUtf8(c.output)) << c.source;
}

// div and mod truncate towards zero, so a remainder takes the sign of the dividend: -7 mod 3 is -1
// and 7 mod -3 is 1. Storing 7 / 2 in an integer drops the fraction and gives 3. The product a * a
// keeps its 64 bits, but sqr of an integer wraps to 32: 10000000000 less twice 4294967296 is
// 1410065408. A function result wraps likewise, so f(13) gives 6227020800 - 4294967296 =
// 1932053504. Fixed decimals round the decimal form, hence 2.675 becomes 2.68 although its binary
// value lies slightly below.
TEST(PascalInterp, ArithmeticAsFreePascalComputesIt) {
  expectAll({
      {"begin writeln(-7 div 2, ' ', -7 mod 3, ' ', 7 mod -3, ' ', 7 div -2) end.", "-3 -1 1 -3\n"},
      {"begin writeln(7 / 2, ' ', 6 / 3, ' ', 1 / 3) end.", "3.5 2.0 0.333333\n"},
      {"var r: real; n: integer; begin r := 5; n := 7 / 2; writeln(r, ' ', n) end.", "5.0 3\n"},
      {"begin writeln(2 + 3 * 4, ' ', (2 + 3) * 4, ' ', -2 * -3, ' ', 10 - 2 - 3) end.", "14 20 6 5\n"},
      {"begin writeln(5 and 3, ' ', 5 or 3, ' ', not 5) end.", "1 7 -6\n"},
      // integer variables keep 32 bits; arithmetic runs in 64.
      {"var a, b: integer; begin a := 2147483647; writeln(a + 1); b := a + 1; writeln(b) end.",
       "2147483648\n-2147483648\n"},
      {"var a: integer; begin a := 100000; writeln(a * a, ' ', sqr(a)) end.", "10000000000 1410065408\n"},
      {"function f(n: integer): integer; begin if n <= 1 then f := 1 else f := n * f(n - 1) end;\n"
       "begin writeln(f(12), ' ', f(13)) end.",
       "479001600 1932053504\n"},
      {"var x: real; begin x := 0.1; x := x + 0.2; writeln(x:0:17, ' ', x) end.", "0.30000000000000004 0.3\n"},
      {"begin writeln(2.675:0:2, ' ', 1.005:0:2, ' ', 0.125:0:2, ' ', 2.5:0:0, ' ', -0.001:0:2) end.",
       "2.68 1.01 0.13 3 -0.00\n"},
  });
}

// A run-time error must not discard what was already printed.
TEST(PascalInterp, DivisionByZeroKeepsTheOutputBefore) {
  EXPECT_EQ(run("var n: integer; begin writeln('langkah 1'); n := 0; writeln(10 div n) end."),
            "langkah 1\n" + errorLine("Pembagian dengan nol."));
  // The output stops in the middle of a line, so a newline has to be added for the error to start
  // on its own line.
  EXPECT_EQ(run("var n: integer; begin write('tanpa baris baru'); n := 0; writeln(10 mod n) end."),
            "tanpa baris baru\n" + errorLine("Pembagian dengan nol."));
  // Real division by zero is an error too, not an infinity.
  EXPECT_EQ(run("var x: real; begin x := 0; writeln(1 / x) end."), errorLine("Pembagian dengan nol."));
}

// "+" works from left to right and joins text once either side is text: 1 + 2 + 'x' adds first and
// gives 3x, while 'x' + 1 + 2 gives x12. Comparing a number with a text compares texts, so 10 <
// '9' holds because '1' sorts before '9'. "*" and unary minus instead turn a text into a number,
// and a char variable keeps the first character of a longer text.
TEST(PascalInterp, TextsAndLooseOperands) {
  expectAll({
      {"begin writeln('Nilai: ' + 5, ' ', 1 + 2 + 'x', ' ', 'x' + 1 + 2) end.", "Nilai: 5 3x x12\n"},
      {"begin if 5 = '5' then writeln('a'); if 'abc' < 'abd' then writeln('b'); if 10 < '9' then writeln('c') end.",
       "a\nb\nc\n"},
      {"begin if true = 'TRUE' then writeln('sama') end.", "sama\n"},
      {"var s: string; c: char; begin s := 'ab'; c := 'x'; s := s + c + c; writeln(s, length(s)) end.", "abxx4\n"},
      {"var c: char; begin c := 'hello'; writeln(c) end.", "h\n"},
      {"begin writeln('5' * 2, ' ', -'2.5') end.", "10 -2.5\n"},
  });
  // Text that does not read as a number stops the program rather than counting as zero.
  EXPECT_EQ(run("begin writeln('abc' * 2) end."), errorLine("Nilai 'abc' bukan bilangan."));
  // Assignment to an integer variable applies the same conversion and fails with the same message.
  EXPECT_EQ(run("var n: integer; begin n := 'abc' end."), errorLine("Nilai 'abc' bukan bilangan."));
}

// Inside its own body a function's bare name is its result variable, for reading as well as
// writing: "fakt := fakt * i" multiplies the stored value and does not recurse. exit(value) stores
// and leaves at once, so f(4) returns 40 and skips "f := 2". Outside the body the bare name is a
// call: next + next yields 1 + 2 = 3, and the following next() again 3, so arguments are evaluated
// from left to right.
TEST(PascalInterp, FunctionResultIsAVariableUntilTheFunctionEnds) {
  expectAll({
      // Assigning the name stores the result; the body goes on.
      {"function kuadrat(x: integer): integer;\nbegin\n  kuadrat := x * x;\n  writeln('tercetak');\nend;\n"
       "begin\n  writeln(kuadrat(4));\nend.",
       "tercetak\n16\n"},
      {"function maks(a, b: integer): integer; begin maks := a; if b > a then maks := b end;\n"
       "begin writeln(maks(3, 8), maks(9, 2)) end.",
       "89\n"},
      {"function fakt(n: integer): integer; var i: integer; begin fakt := 1; for i := 2 to n do fakt := fakt * i end;\n"
       "begin writeln(fakt(6)) end.",
       "720\n"},
      {"function f(n: integer): integer; begin Result := n; Result := Result * 2 end;\nbegin writeln(f(21)) end.",
       "42\n"},
      {"function f(n: integer): integer; begin f := 1; if n > 0 then exit(n * 10); f := 2 end;\n"
       "begin writeln(f(0), ' ', f(4)) end.",
       "2 40\n"},
      // A function declared real returns a real.
      {"function half(n: integer): real; begin half := n end;\nbegin writeln(half(3)) end.", "3.0\n"},
      // A parameterless function is called without parentheses too.
      {"var k: integer; function next: integer; begin k := k + 1; next := k end;\n"
       "begin writeln(next + next, ' ', next()) end.",
       "3 3\n"},
  });
  // f(0) takes the path that assigns nothing. A result has no default value, so the call fails,
  // after its own 'masuk' has been printed.
  EXPECT_EQ(run("function f(n: integer): integer; begin writeln('masuk'); if n > 0 then f := 1 end;\n"
                "begin writeln(f(1)); writeln(f(0)) end."),
            "masuk\n1\nmasuk\n" +
                errorLine("Fungsi 'f' tidak mengembalikan nilai — beri assignment pada nama fungsinya (mis. f := ...)."));
  // A plain exit stores no result either.
  EXPECT_EQ(run("function f: integer; begin exit end;\nbegin writeln(f()) end."),
            errorLine("Fungsi 'f' tidak mengembalikan nilai — beri assignment pada nama fungsinya (mis. f := ...)."));
  // A procedure used as a value gives nothing: its variable reads its default.
  EXPECT_EQ(run("var n: integer; procedure p; begin end; begin n := p(); writeln(n) end."), "0\n");
}

// Names resolve where a routine is written, not where it is called from: show prints the global 1,
// where lookup through the caller would print 99. A local may reuse a global's name with another
// type, and the global keeps its own, so 7 / 2 is still cut to 3 after p has used x as a string.
TEST(PascalInterp, ScopesAreLexical) {
  expectAll({
      // A routine never sees its caller's locals.
      {"var x: integer;\nprocedure show; begin writeln(x) end;\n"
       "procedure caller; var x: integer; begin x := 99; show end;\n"
       "begin x := 1; caller end.",
       "1\n"},
      // Locals and parameters hide globals; assignments stay in the routine.
      {"var x: integer;\nprocedure p(x: integer); begin x := x + 1; writeln(x) end;\n"
       "procedure q; var x: integer; begin x := 50; writeln(x) end;\n"
       "begin x := 7; p(x); q; writeln(x) end.",
       "8\n50\n7\n"},
      // Each variable has its own type, whatever other routines declare.
      {"var x: integer;\nprocedure p; var x: string; begin x := '12'; x := x + '3'; writeln(x) end;\n"
       "begin p; x := 7 / 2; writeln(x) end.",
       "123\n3\n"},
      {"const n = 10;\nprocedure p; const n = 20; begin writeln(n) end;\nbegin p; writeln(n) end.", "20\n10\n"},
  });
  // The local ends with its routine, so the main block cannot read it.
  EXPECT_EQ(run("procedure p; var tmp: integer; begin tmp := 1 end;\nbegin p; writeln(tmp) end."),
            errorLine("Variabel 'tmp' belum dideklarasikan."));
  // Writing to an undeclared name gives a longer message than reading one: it adds the declaration
  // to write.
  EXPECT_EQ(run("procedure p; begin y := 1 end;\nbegin writeln('a'); p end."),
            "a\n" + errorLine("Variabel 'y' belum dideklarasikan. Tambahkan deklarasi di bagian var, "
                              "misalnya: var y: integer;"));
  // A constant is not an assignable variable, so writing to it gets the message for an undeclared
  // one.
  EXPECT_EQ(run("const k = 1; begin k := 2 end."),
            errorLine("Variabel 'k' belum dideklarasikan. Tambahkan deklarasi di bagian var, misalnya: var k: integer;"));
  // Constants see literals and earlier constants, not variables.
  EXPECT_EQ(run("var v: integer; const c = v + 1; begin end."), errorLine("Variabel 'v' belum dideklarasikan."));
  // Constant expressions may call built-in functions: 2 * 3 + length('xy') is 6 + 2 = 8.
  EXPECT_EQ(run("const a = 2; b = a * 3 + length('xy'); begin writeln(b) end."), "8\n");
}

// A var parameter must stand for the caller's variable itself, also when it is handed on: inc2
// runs twice through twice and raises the local k of p from 1 to 5.
TEST(PascalInterp, VarParametersChangeTheCallersVariable) {
  expectAll({
      {"var a, b: integer;\nprocedure tukar(var x, y: integer); var t: integer; begin t := x; x := y; y := t end;\n"
       "begin a := 1; b := 2; tukar(a, b); writeln(a, b) end.",
       "21\n"},
      // Passed on through a second routine, and into a local of the caller.
      {"procedure inc2(var n: integer); begin n := n + 2 end;\n"
       "procedure twice(var n: integer); begin inc2(n); inc2(n) end;\n"
       "procedure p; var k: integer; begin k := 1; twice(k); writeln(k) end;\nbegin p end.",
       "5\n"},
      {"var s: string;\nprocedure add(var t: string; const suffix: string); begin t := t + suffix end;\n"
       "begin s := 'a'; add(s, 'b'); add(s, 'c'); writeln(s) end.",
       "abc\n"},
  });
  // A literal has no variable behind it that could be changed. Argument positions in the message
  // count from 1.
  EXPECT_EQ(run("procedure p(var n: integer); begin end;\nbegin p(5) end."),
            errorLine("Argumen ke-1 untuk 'p' (parameter var) harus berupa variabel."));
  // The type has to match even though plain assignment would convert a real to an integer.
  EXPECT_EQ(run("var r: real;\nprocedure p(var n: integer); begin end;\nbegin p(r) end."),
            errorLine("Argumen ke-1 untuk 'p' (parameter var) harus variabel bertipe integer."));
}

// Calls are checked when they are reached, so output printed earlier stays in front of the error.
TEST(PascalInterp, CallErrors) {
  EXPECT_EQ(run("procedure p(a: integer); begin end;\nbegin p(1, 2) end."),
            errorLine("Fungsi/prosedur 'p' menerima 1 argumen, diberikan 2."));
  // A built-in function is not available as a statement, so its name counts as unknown there.
  EXPECT_EQ(run("begin writeln('x'); abs(-3) end."), "x\n" + errorLine("Prosedur/fungsi 'abs' tidak dikenal."));
  // inc is not provided. As a value it is reported as an unknown built-in function, as a statement
  // with the wording of the next check.
  EXPECT_EQ(run("var x: integer; begin x := abs(-3); writeln(x); x := inc(x) end."),
            "3\n" + errorLine("Fungsi bawaan 'inc' tidak dikenal."));
  // x is undeclared as well, but the unknown routine is what gets reported.
  EXPECT_EQ(run("begin inc(x) end."), errorLine("Prosedur/fungsi 'inc' tidak dikenal."));
  EXPECT_EQ(run("var x: integer; begin x := length() end."), errorLine("Fungsi length membutuhkan 1 argumen."));
  EXPECT_EQ(run("var x: integer; begin x := readln(x) end."),
            errorLine("readln dipakai sebagai statement, bukan di dalam ekspresi."));
  EXPECT_EQ(run("begin writeln(writeln(1)) end."), errorLine("writeln dipakai sebagai statement, bukan di dalam ekspresi."));
  EXPECT_EQ(run("begin break end."), errorLine("break hanya bisa dipakai di dalam perulangan."));
  // Only reached code fails.
  EXPECT_EQ(run("begin if false then nothere; writeln('ok') end."), "ok\n");
}

// The two cases enclose the depth limit: endless recursion must end in a message, while 5000
// levels must still work and give 5000 * 5001 / 2 = 12502500.
TEST(PascalInterp, RecursionIsBoundedWithAMessage) {
  EXPECT_EQ(run("procedure p(n: integer); begin p(n + 1) end;\nbegin writeln('start'); p(1) end."),
            "start\n" + errorLine("Rekursi terlalu dalam saat memanggil 'p' (kemungkinan rekursi tak berujung — "
                                  "periksa kondisi berhentinya)."));
  // Deep but finite recursion is fine.
  EXPECT_EQ(run("function sum(n: integer): integer; begin if n = 0 then sum := 0 else sum := n + sum(n - 1) end;\n"
                "begin writeln(sum(5000)) end."),
            "12502500\n");
}

// No count of passes ends a loop; a runaway stops itself at the time budget,
// keeping what it printed, with the message of the loop that was running, or
// the time-out line when no loop was (a long recursion).
TEST(PascalInterp, LoopsRunUntilTheTimeBudget) {
  // These long loops run under the default time budget and must finish within it.
  EXPECT_EQ(run("var i, x: integer; begin for i := 1 to 5000001 do x := x + 1; writeln(x) end."), "5000001\n");
  // Nested loops add up to 3 * 2000000 = 6000000 passes, and the total is not capped either.
  EXPECT_EQ(run("var i, j, x: integer; begin for i := 1 to 3 do for j := 1 to 2000000 do x := x + 1; writeln(x) end."),
            "6000000\n");
  EngineOptions shortBudget;
  // Keeps the test quick, since each case below runs until its budget is used up.
  shortBudget.timeBudgetMs = 300;
  // The for loop does have an end, but one too far off to reach in the budget. Lowering its bound
  // could let it finish and change the result. f(90) recurses at most 90 levels deep, so time and
  // not the depth limit stops it.
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {"var x: integer; begin writeln('mulai'); while true do x := x + 1 end.",
       "mulai\n[Quorvane Pascal Runner v1] Error: Perulangan while tidak pernah berhenti — periksa kondisinya."},
      {"var x: integer; begin write('a'); repeat x := x + 1 until false end.",
       "a\n[Quorvane Pascal Runner v1] Error: Perulangan repeat tidak pernah berhenti — periksa kondisinya."},
      {"var i: integer; begin writeln('b'); for i := 1 to 2000000000 do begin end end.",
       "b\n[Quorvane Pascal Runner v1] Error: Perulangan for tidak pernah berhenti."},
      {"function f(n: integer): integer; begin if n < 2 then f := n else f := f(n - 1) + f(n - 2) end;\n"
       "begin writeln('fib'); writeln(f(90)) end.",
       "fib\n[Quorvane Pascal Runner v1] Error: program tidak selesai dalam 8 detik (kemungkinan loop tak berujung)."},
  };
  for (const auto& c : cases) {
    const EngineResult r = pascal::runPascalProgram(QString::fromUtf8(c.source), {}, shortBudget);
    EXPECT_EQ(r.text, QString::fromUtf8(c.expected)) << c.source;
    // The loop messages read like ordinary errors, so the flag is checked as well to show that
    // time ended the run.
    EXPECT_TRUE(r.timedOut);
  }
}

// After a completed loop the variable holds the last value used, 3 and not 4, and a loop with no
// passes leaves it at 9. The bounds are read once, so setting n to 10 inside still gives three
// passes. break keeps the current value: the odd numbers up to 7 are printed and i stays 9. At
// 2147483647 the loop must stop before stepping, as one more would wrap a 32-bit variable and the
// end would not be passed.
TEST(PascalInterp, LoopsAndTheirVariables) {
  expectAll({
      {"var i: integer; begin for i := 1 to 3 do write(i); writeln(' ', i) end.", "123 3\n"},
      {"var i: integer; begin i := 9; for i := 5 to 3 do write(i); writeln(i) end.", "9\n"},
      {"var i: integer; begin for i := 3 downto 1 do write(i); writeln(' ', i) end.", "321 1\n"},
      {"var i, n: integer; begin n := 3; for i := 1 to n do n := 10; writeln(i, ' ', n) end.", "3 10\n"},
      {"var c: char; begin for c := 'x' to 'z' do write(c); for c := 'c' downto 'a' do write(c); writeln end.",
       "xyzcba\n"},
      {"var b: boolean; begin for b := false to true do write(b, ' '); writeln end.", "FALSE TRUE \n"},
      {"var i: integer; begin for i := 1 to 10 do begin if i mod 2 = 0 then continue; if i > 7 then break;"
       " write(i) end; writeln(' ', i) end.",
       "1357 9\n"},
      {"var i: integer; begin i := 0; while i < 5 do begin i := i + 1; if i = 2 then continue; write(i) end end.",
       "1345"},
      {"var i: integer; begin i := 0; repeat i := i + 1; if i = 3 then break until i > 9; writeln(i) end.", "3\n"},
      {"var x: integer; begin writeln('a'); exit; writeln('b') end.", "a\n"},
      // The last pass at the top of the range does not step past it.
      {"var i: integer; begin for i := 2147483645 to 2147483647 do write(i, ' '); writeln(i) end.",
       "2147483645 2147483646 2147483647 2147483647\n"},
      {"var i: integer; begin for i := -2147483647 downto -2147483648 do write(i, ' '); writeln(i) end.",
       "-2147483647 -2147483648 -2147483648\n"},
      {"function f(n: integer): integer; var i: integer; begin f := 0; for i := 1 to n do if i = 4 then begin f := i;"
       " exit end end;\nbegin writeln(f(10), ' ', f(3)) end.",
       "4 0\n"},
  });
}

// Integer operands read in place (variables, constants, a variable plus or
// minus a constant) on either side of a test, as arguments and in arithmetic.
TEST(PascalInterp, IntegerOperandsOfEveryShape) {
  // With g = 6 each call picks its branch: f(20) since 3 < 10, f(4) since 4 + 2 = 6, f(5) since 5
  // - 6 >= -1, f(-1) reaches the last else, and f(13) fails 3 < 3 and ends in the third. The
  // digits of s show its arguments in order: s(1, 7, 6) is 176, and s(5, 3, -3) is 500 + 30 - 3 =
  // 527.
  expectAll({
      {"var g: integer; function f(n: integer): integer; begin if 3 < n - 10 then f := 1 else if n + 2 = g then"
       " f := 2 else if n - g >= -1 then f := 3 else f := 4 end;\n"
       "begin g := 6; writeln(f(20), f(4), f(5), f(-1), f(13)) end.",
       "12343\n"},
      {"function s(a, b, c: integer): integer; begin s := a * 100 + b * 10 + c end;\n"
       "var x: integer; begin x := 5; writeln(s(x - 4, 7, x + 1), ' ', s(x, x - 2, -3)) end.",
       "176 527\n"},
      {"var x: integer; begin x := 2147483647; writeln(x + 1, ' ', x - -1, ' ', 17 mod x, ' ', x div 2, ' ', -17 mod 5,"
       " ' ', -17 div 5) end.",
       "2147483648 2147483648 17 1073741823 -2 -3\n"},
  });
}

// Frames of a deep recursion fill more than one block of the value stack: the
// locals of every level and the caller's variable behind a var parameter stay
// where they were, also when the same depth is reached a second time.
TEST(PascalInterp, DeepFramesKeepTheirVariables) {
  // Each level adds to total after the deeper call has returned, so a damaged frame would change
  // the sum. A level contributes n + 2n, making 3 * 12502500 = 37507500, and the second descent
  // doubles it.
  EXPECT_EQ(run("procedure down(n: integer; var total: integer); var a, b, c, d, e, f: integer;\n"
                "begin a := n; f := 2 * n; b := 0; c := 0; d := 0; e := 0;\n"
                "  if n > 0 then down(n - 1, total);\n"
                "  total := total + a + f + b + c + d + e end;\n"
                "var t: integer;\n"
                "begin t := 0; down(5000, t); writeln(t); down(5000, t); writeln(t) end."),
            "37507500\n75015000\n");
}

TEST(PascalInterp, CaseBranches) {
  // The one program is run on three inputs to reach a range, a list of labels and the else part.
  const char* prog =
      "var n: integer; begin readln(n); case n of 1..5: writeln('kecil'); 6, 7: writeln('sedang'); "
      "else writeln('besar') end end.";
  // The input has no newline at its end, and readln must still take the number.
  EXPECT_EQ(run(prog, "6"), "sedang\n");
  EXPECT_EQ(run(prog, "3"), "kecil\n");
  EXPECT_EQ(run(prog, "70"), "besar\n");
  // With no matching label and no else, the case does nothing and the program goes on. Labels may
  // also be characters, strings or booleans.
  expectAll({
      {"var n: integer; begin n := 9; case n of 1: writeln('x') end; writeln('tidak ada') end.", "tidak ada\n"},
      {"var c: char; begin c := 'q'; case c of 'a'..'m': writeln('awal'); 'n'..'z': writeln('akhir') end end.",
       "akhir\n"},
      {"var s: string; begin s := 'ya'; case s of 'tidak': writeln(0); 'ya': writeln(1) end end.", "1\n"},
      {"var b: boolean; begin b := 3 > 2; case b of true: writeln('T'); false: writeln('F') end end.", "T\n"},
  });
}

TEST(PascalInterp, ShortCircuitConditions) {
  // x is 0, so evaluating the right operand of either condition would end the program with a
  // division error. "and" must stop at the false left side and "or" at the true one.
  EXPECT_EQ(run("var x: integer; begin x := 0; if (x <> 0) and (10 div x > 1) then writeln('a') else writeln('b');"
                " if (x = 0) or (10 div x > 1) then writeln('c') end."),
            "b\nc\n");
}

// trunc cuts towards zero while round goes to the nearest integer, so -3.7 gives -3 and -4. On
// halves round picks the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. writeln shows a whole
// real as 4.0, but FloatToStr drops the fraction and gives 3, and it keeps 15 digits of 1 / 3
// where writeln prints six.
TEST(PascalInterp, BuiltInFunctions) {
  expectAll({
      {"begin writeln(length('hello'), ' ', length(''), ' ', abs(-5), ' ', abs(-2.5), ' ', sqr(7), ' ', sqr(1.5)) end.",
       "5 0 5 2.5 49 2.25\n"},
      {"begin writeln(sqrt(16), ' ', trunc(-3.7), ' ', trunc(3.7), ' ', round(-3.7)) end.", "4.0 -3 3 -4\n"},
      // round halves to even, as Free Pascal does.
      {"begin writeln(round(2.5), round(3.5), round(-2.5), round(0.5), round(1.5)) end.", "24-202\n"},
      {"begin writeln(odd(3), odd(-3), odd(4)) end.", "TRUETRUEFALSE\n"},
      {"begin writeln(chr(65), ord('A'), ' ', ord(true), ' ', ord(false), ' ', ord(7)) end.", "A65 1 0 7\n"},
      {"begin writeln(upcase('abc'), lowercase('XyZ'), upcase('q')) end.", "ABCxyzQ\n"},
      {"begin writeln(succ(5), pred(5), succ('a'), pred('c'), succ(false)) end.", "64bbTRUE\n"},
      {"begin writeln(succ(1.5), ' ', pred(2.0)) end.", "2.5 1.0\n"},
      {"begin writeln(FloatToStr(2.5), ' ', FloatToStr(3.0), ' ', FloatToStr(1 / 3), ' ', FloatToStr(0.00001)) end.",
       "2.5 3 0.333333333333333 0.00001\n"},
  });
  EXPECT_EQ(run("var x: real; begin x := -4; writeln(sqrt(x)) end."),
            errorLine("sqrt tidak terdefinisi untuk bilangan negatif."));
  // The range ends at 65535, the largest value one 16-bit character can hold.
  EXPECT_EQ(run("begin writeln(chr(70000)) end."), errorLine("Kode karakter 70000 di luar jangkauan (0..65535)."));
}

TEST(PascalInterp, TextsDoubledInALoopEndWithAMessage) {
  // Forty doublings would ask for 2^40 characters, so the size has to be checked as the text
  // grows. The writeln comes after the loop, hence no output before the error.
  EXPECT_EQ(run("var s: string; i: integer; begin s := 'x'; for i := 1 to 40 do s := s + s; writeln(length(s)) end."),
            errorLine("String terlalu panjang (lebih dari 16 MB)."));
}

TEST(PascalInterp, HaltEndsTheProgram) {
  // halt inside a procedure ends the whole program, where exit would return to the caller and let
  // 'never' be printed. It is a normal end, so no error line follows.
  EXPECT_EQ(run("procedure stop; begin writeln('stop'); halt end;\nbegin stop; writeln('never') end."), "stop\n");
}

}  // namespace
