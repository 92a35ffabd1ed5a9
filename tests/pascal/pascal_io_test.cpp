// Pascal console input and output: readln and read on the prepared input, the
// end-of-input marker, closed input, and write/writeln formatting.

#include <gtest/gtest.h>

#include "services/runners/pascal/pascal_engine.h"
#include "services/runners/pascal/pascal_io.h"

namespace {

// Runs small Pascal programs through pascal::runPascalProgram and compares the text, and at times
// the status, that comes back. run() keeps just the text; exec() serves the checks that need the
// status or a closed input. A run that stops early ends in errorLine() or kMarker, which the
// expected texts append to what was printed before. splitInput and formatForWrite are also called
// directly, apart from the engine.
EngineResult exec(const QString& source, const QString& input = {}, bool closed = false) {
  EngineOptions options;
  options.stdinClosed = closed;
  return pascal::runPascalProgram(source, input, options);
}

QString run(const QString& source, const QString& input = {}) { return exec(source, input).text; }

QString errorLine(const QString& message) { return QStringLiteral("[Quorvane Pascal Runner v1] Error: ") + message; }

// Ends the text of a run that needs more input. It starts on a line of its own: after "Nama: " a
// line break is put in first.
const QString kMarker = QStringLiteral("__QRV_STDIN_EOF__:");

TEST(PascalInput, TheMarkerAsksForMoreAndARerunAnswers) {
  const QString prog =
      "program Sapa;\nvar nama: string;\nbegin\n  write('Nama: ');\n  readln(nama);\n  writeln('Halo ', nama);\nend.";
  // The empty input here means that nothing was typed yet. The second call starts the program from
  // the beginning, which is why "Nama: " appears again; the typed "Budi" is not echoed.
  EngineResult r = exec(prog);
  EXPECT_EQ(r.status, EngineStatus::needsInput);
  EXPECT_EQ(r.text, "Nama: \n" + kMarker);
  r = exec(prog, "Budi");
  EXPECT_EQ(r.status, EngineStatus::finished);
  EXPECT_EQ(r.text, "Nama: Halo Budi\n");
  // Nothing printed before: the marker alone.
  EXPECT_EQ(run("var n: integer; begin readln(n) end."), kMarker);
  // A bare readln needs no input.
  EXPECT_EQ(exec("begin writeln('selesai'); readln end.").text, "selesai\n");
}

TEST(PascalInput, ReadlnTakesLinesAndPieces) {
  struct Case {
    const char* source;
    const char* input;
    const char* output;
  };
  // Pieces end at blanks and the rest of the line is dropped: "3  4  5" gives 3 + 4 = 7. A string
  // read alone takes the whole line, but after an integer it takes one piece, "Budi". A char skips
  // leading blanks. Integers wrap at 32 bits: 3000000000 - 4294967296 = -1294967296.
  const Case cases[] = {
      {"var a, b: integer; begin readln(a, b); writeln(a + b) end.", "3 4", "7\n"},
      {"var a, b: integer; begin readln(a, b); writeln(a + b) end.", "3  4  5", "7\n"},
      {"var n: integer; begin readln(n); writeln(n + 1) end.", " 42 ", "43\n"},
      {"var n: integer; begin readln(n); writeln(n) end.", "0x1F", "31\n"},
      {"var s: string; begin readln(s); writeln('[', s, ']') end.", "  Budi Santoso ", "[  Budi Santoso ]\n"},
      {"var a: integer; s: string; begin readln(a, s); writeln(a, '[', s, ']') end.", "7 Budi Santoso",
       "7[Budi]\n"},
      {"var c: char; begin readln(c); writeln('[', c, ']') end.", " xyz", "[x]\n"},
      {"var b: boolean; begin readln(b); writeln(b) end.", "T", "TRUE\n"},
      {"var r: real; begin readln(r); writeln(r) end.", "7", "7.0\n"},
      {"var r: real; begin readln(r); writeln(r:0:3) end.", "-1.5e2", "-150.000\n"},
      {"procedure p; var n: integer; begin readln(n); writeln(n + 1) end; begin p end.", "5", "6\n"},
      {"var a, b: integer; begin readln; readln(a); readln(b); writeln(a, b) end.", "skip\n1\n2", "12\n"},
      {"var a, b: integer; begin readln(a); readln(b); writeln(a, b) end.", "1\r\n2\r\n", "12\n"},
      {"var n: integer; begin readln(n); writeln(n) end.", "3000000000", "-1294967296\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run(QString::fromUtf8(c.source), QString::fromUtf8(c.input)), QString::fromUtf8(c.output)) << c.source;
}

TEST(PascalInput, TypedInputErrors) {
  // The line is there but holds one piece, so b gets the empty text and fails as a bad value; the
  // program does not ask for more.
  EXPECT_EQ(run("var a, b: integer; begin readln(a, b); writeln(a + b) end.", "3"),
            errorLine("Nilai input '' bukan bilangan bulat (integer)."));
  EXPECT_EQ(run("var n: integer; begin write('n? '); readln(n) end.", "4.5"),
            "n? \n" + errorLine("Nilai input '4.5' bukan bilangan bulat (integer)."));
  EXPECT_EQ(run("var r: real; begin readln(r) end.", "abc"), errorLine("Nilai input 'abc' bukan bilangan real."));
  EXPECT_EQ(run("var b: boolean; begin readln(b) end.", "Ya"), errorLine("Nilai input 'Ya' bukan boolean (true/false)."));
  // A final line break ends the last line: after "5\n" the second read meets
  // the end of the input and asks for more; after "5\n\n" it meets an empty line.
  EXPECT_EQ(run("var n: integer; begin readln(n); readln(n) end.", "5\n"), kMarker);
  EXPECT_EQ(run("var n: integer; begin readln(n); readln(n) end.", "5\n\n"),
            errorLine("Nilai input '' bukan bilangan bulat (integer)."));
  // The earlier names of one readln keep what they got.
  EXPECT_EQ(run("var a, b: integer; begin a := 9; readln(a, b) end.", "1 x"),
            errorLine("Nilai input 'x' bukan bilangan bulat (integer)."));
  EXPECT_EQ(run("begin readln(nama) end.", "x"),
            errorLine("Variabel 'nama' belum dideklarasikan. Tambahkan deklarasi di bagian var, misalnya: var nama: "
                      "integer;"));
}

TEST(PascalInput, ReadTakesPiecesAcrossLines) {
  // A read crosses line ends to find a number, while readln drops the rest of the line: 10 + 20 +
  // 30 = 60, without "ignored". After 2.5 the string takes " kg" with its blank. The second
  // read(ch) gets the line break after q, code 10. read(s) stops before the line break, so the
  // bare readln consumes it, and read(a) skips the empty and the blank line to reach 8.
  const QString prog =
      "var a, b, c: integer; x: real; s: string; ch: char;\n"
      "begin read(a, b); read(c); readln; writeln(a + b + c);\n"
      " read(x); readln(s); writeln(x:0:1, '[', s, ']');\n"
      " read(ch); read(ch); writeln(ord(ch)); read(s); writeln('[', s, ']'); readln;\n"
      " read(a); writeln(a) end.";
  EXPECT_EQ(run(prog, "10 20\n  30 ignored\n2.5 kg\nq\nrest of line\n\n  \n 8\n"), "60\n2.5[ kg]\n10\n[rest of line]\n8\n");
  // A read past the end asks for more like readln does.
  EXPECT_EQ(run("var a, b: integer; begin read(a); write(a); read(b) end.", "1\n"), "1\n" + kMarker);
}

TEST(PascalInput, ClosedInputMeetsEndOfFile) {
  // Once the input is closed, its end counts as an answer: the three reads return and leave n at 0
  // and s empty, where an open input would end in needsInput.
  const EngineResult r =
      exec("var n: integer; s: string; begin readln(n); readln(s); read(n); writeln(n, '[', s, ']') end.", "", true);
  EXPECT_EQ(r.status, EngineStatus::finished);
  EXPECT_EQ(r.text, "0[]\n");
}

TEST(PascalInput, SplitInputLines) {
  EXPECT_TRUE(pascal::splitInput("").isEmpty());
  EXPECT_EQ(pascal::splitInput("5\n"), QStringList({"5"}));
  EXPECT_EQ(pascal::splitInput("5\n\n"), QStringList({"5", ""}));
  EXPECT_EQ(pascal::splitInput("\n"), QStringList({""}));
  EXPECT_EQ(pascal::splitInput("a\r\nb\rc"), QStringList({"a", "b", "c"}));
}

TEST(PascalOutput, WidthsAndDecimals) {
  // Numbers and booleans are padded on the left, text on the right. An integer ignores the
  // decimals (7:0:2 gives 7), / gives a real even for 6 / 3, and div and mod cut towards zero: -7
  // div 2 = -3, -7 mod 3 = -1.
  EXPECT_EQ(run("begin\n  writeln(3.14159:0:2);\n  writeln(2.5:8:2);\n  writeln(42:5);\n  writeln(true:6);\n"
                "  writeln('ab':5, '|');\n  writeln(7:0:2);\n  writeln(2.0);\n  writeln(1/3);\n  writeln(7 / 2);\n"
                "  writeln(6 / 3);\n  writeln(-7 div 2, ' ', -7 mod 3);\n  writeln('Nilai: ' + 5);\n"
                "  writeln('a', 1, true)\nend."),
            "3.14\n    2.50\n   42\n  TRUE\nab   |\n7\n2.0\n0.333333\n3.5\n2.0\n-3 -1\nNilai: 5\na1TRUE\n");
  EXPECT_EQ(run("var x: integer; begin x := 5; write(x:-3); write('|'); writeln(x:1) end."), "5|5\n");
  EXPECT_EQ(run("var w: integer; begin w := 6; writeln(1.5:w:w div 3, '|', 'abc':2, '|', -12:4) end."),
            "  1.50|abc| -12\n");
  EXPECT_EQ(run("begin writeln(0.0000001, ' ', -2.5, ' ', 123456.75, ' ', 10000000.0 * 100000000.0) end."),
            "0.0 -2.5 123456.75 1000000000000000.0\n");
  // Halves go away from zero: -0.5 gives -1. 1234567.891 has 11 characters, so width 12 adds one
  // blank after the written one.
  EXPECT_EQ(run("begin writeln(99.995:0:2, ' ', 1234567.891:12:3, ' ', -0.5:0:0) end."), "100.00  1234567.891 -1\n");
  EXPECT_EQ(run("begin writeln(1.5:'4':'1') end."), " 1.5\n");
  EXPECT_EQ(run("begin writeln('a'); writeln(1.5:'x') end."),
            "a\n" + errorLine("Nilai lebar harus bilangan bulat ('x')."));
  EXPECT_EQ(run("begin writeln(1.5:3:true) end."), errorLine("Nilai desimal harus bilangan bulat (true)."));
  // Arguments are written one by one, as the compiled program writes them:
  // what a function prints comes after the arguments before it, and an error
  // follows what was written already.
  EXPECT_EQ(run("function f(n: integer): integer; begin writeln('[f]'); f := n end;\n"
                "begin writeln('a', f(1), 'b' + 'c', f(2)) end."),
            "a[f]\n1bc[f]\n2\n");
  EXPECT_EQ(run("var n: integer; begin write('a', 1 div n) end."), "a\n" + errorLine("Pembagian dengan nol."));
}

TEST(PascalOutput, FloodIsCutAtTheCap) {
  const EngineResult r = exec("begin while true do writeln('spam spam spam spam spam spam') end.");
  EXPECT_EQ(r.status, EngineStatus::outputLimit);
  EXPECT_LE(r.text.size(), 2 * 1024 * 1024);
  // The cut keeps whole lines. A line is 30 characters with its break, so a cut at exactly 2097152
  // would leave "sp" of the next one.
  EXPECT_TRUE(r.text.endsWith("spam\n"));
}

TEST(PascalOutput, FormatForWrite) {
  // The second argument is the decimals and the third the width, the reverse of x:width:decimals;
  // nullptr means not given. The double nearest 2.675 lies slightly below it, so rounding its
  // exact value would give 2.67.
  const std::int64_t two = 2, six = 6;
  EXPECT_EQ(pascal::formatForWrite(pascal::Value::ofReal(2.675), &two, nullptr), "2.68");
  EXPECT_EQ(pascal::formatForWrite(pascal::Value::ofText("ab"), nullptr, &six), "ab    ");
  EXPECT_EQ(pascal::formatForWrite(pascal::Value::ofInt(-7), &two, &six), "    -7");
  EXPECT_EQ(pascal::formatForWrite(pascal::Value(), nullptr, nullptr), "null");
}

}  // namespace
