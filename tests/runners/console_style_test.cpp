/*
 * Checks the string functions that prepare a runner's output for the console: sorting a line into
 * a kind, putting it into the chosen language, expanding tabs, and deciding whether a whole output
 * reports a failed run. The kinds found in a text also decide which legend chips appear and in
 * what order. Localised lines carry the same translations and hints as engine errors do elsewhere,
 * so a reworded hint changes expectations here as well. The functions are called directly on text,
 * with no console widget involved.
 */
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "services/runners/console_style.h"

namespace {

// Error is tested before warning, so "exception and warning" counts as an error. Leading spaces do
// not matter, and a word like WARNING is found in capitals and in the middle of a line.
TEST(ConsoleLine, KindsByFirstMatchingRule) {
  const struct {
    const char* line;
    ConsoleKind kind;
  } cases[] = {
      {"  Error: x", ConsoleKind::error},
      {"Kesalahan: x", ConsoleKind::error},
      {"[v1] Error: x", ConsoleKind::error},
      // An engine banner line is caught only by its message.
      {"[Quorvane C Runner v1] Error: Pembagian dengan nol.", ConsoleKind::normal},
      {"[Quorvane Python Runner v1] Error: Sintaks error: x", ConsoleKind::error},
      {"Traceback (most recent call last):", ConsoleKind::error},
      {"some WARNING here", ConsoleKind::warning},
      {"exception and warning", ConsoleKind::error},
      {"Saran: pakai int", ConsoleKind::suggestion},
      {"Peringatan: output dipotong", ConsoleKind::warning},
      {"Halo dunia", ConsoleKind::normal},
      {"", ConsoleKind::normal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(classifyConsoleLine(QString::fromUtf8(c.line)), c.kind);
  }
  // The text includes the type name and the dot, not just the bare kind.
  EXPECT_EQ(consoleKindText(ConsoleKind::suggestion), QStringLiteral("ConsoleKind.suggestion"));
}

// A runner's tag is removed together with the spaces behind it, but square brackets alone do not
// make a tag: "[1, 2, 3]" is program output and stays. In Indonesian "Error: Runtime error:"
// shrinks to the single prefix "Kesalahan runtime:", while English keeps both parts.
TEST(ConsoleLine, LocalizesTagsPrefixesAndEngineMessages) {
  const struct {
    const char* line;
    const char* language;
    const char* shown;
  } cases[] = {
      {"[Quorvane Python Runner v1] Error: Pembagian dengan nol (division by zero).", "en",
       "Error: division by zero. Make sure the divisor is not 0 — check the value of the divisor."},
      {"[Quorvane Python Runner v1] Error: Pembagian dengan nol (division by zero).", "id",
       "Kesalahan: Pembagian dengan nol (division by zero). Pastikan pembaginya bukan 0 — periksa nilai variabel pembagi."},
      {"[dart_runner:zoned_print_capture:v4_stdin_eof] Error: Runtime error: Integer division by zero", "id",
       "Kesalahan runtime: pembagian dengan nol. Pastikan pembaginya bukan 0 — periksa nilai variabel pembagi."},
      {"[dart_runner:zoned_print_capture:v4_stdin_eof] Error: Runtime error: Integer division by zero", "en",
       "Error: Runtime error: division by zero. Make sure the divisor is not 0 — check the value of the divisor."},
      {"[dart_runner:zoned_print_capture:v4_stdin_eof] Error: no .dart entry file found", "id",
       "Kesalahan: tidak ada file entry .dart — buat main.dart dulu."},
      {"Runner error: tidak ada file entry", "en",
       "Runner error: no entry file. Create main.dart, main.c, main.cpp, main.pas or main.py, or mark a file as the entry."},
      {"Runner error: Runtime error: x", "id", "Kesalahan runtime: x"},
      {"Sintaks error: string tidak ditutup (baris 3)", "en",
       "Syntax error: unterminated string — add the missing closing quote. (line 3). Make sure every quote and comment has its closing pair."},
      {"<no output>", "id", "(tidak ada output)"},
      {"<no output>", "en", "<no output>"},
      {"[Quorvane C Runner v1]   Halo", "en", "Halo"},
      {"[1, 2, 3]", "en", "[1, 2, 3]"},
      {"Halo dunia", "id", "Halo dunia"},
      // The worker's closing line after output cut at the cap.
      {"Peringatan: output dipotong \xE2\x80\x94 program mencetak lebih dari 2097152 karakter, sisanya tidak ditampilkan.", "en",
       "Warning: output cut \xE2\x80\x94 the program printed more than 2097152 characters; the rest is not shown."},
      {"[Quorvane C Runner v1] Error: Fungsi \"f\" sudah didefinisikan (baris 2 di util.c).", "en",
       "Error: the function f is defined twice \xE2\x80\x94 keep one definition. (line 2 in util.c)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + ": " + c.line);
    EXPECT_EQ(localizeConsoleLine(QString::fromUtf8(c.line), QString::fromUtf8(c.language)), QString::fromUtf8(c.shown));
  }
}

TEST(ConsoleLine, ExpandsTabsToStopsOfEight) {
  EXPECT_EQ(expandConsoleTabs(QStringLiteral("\t")), QString(8, QLatin1Char(' ')));
  // The tab starts at column 2 and fills up to column 8, which takes six spaces.
  EXPECT_EQ(expandConsoleTabs(QStringLiteral("ab\tc")), QStringLiteral("ab      c"));
  // The line break resets the column. Counting on from the ten letters before it would give fewer
  // than eight spaces.
  EXPECT_EQ(expandConsoleTabs(QStringLiteral("abcdefghij\n\tx")), QStringLiteral("abcdefghij\n        x"));
  // A tab that already stands on a stop moves to the next one, so it adds eight spaces, not none.
  EXPECT_EQ(expandConsoleTabs(QStringLiteral("abcdefgh\tx")), QStringLiteral("abcdefgh        x"));
  // A surrogate pair is one column.
  EXPECT_EQ(expandConsoleTabs(QStringLiteral("\U0001F600\tx")), QStringLiteral("\U0001F600       x"));
  EXPECT_EQ(expandConsoleTabs(QStringLiteral("tanpa tab")), QStringLiteral("tanpa tab"));
}

// Changed: runners keep what a program printed before its error, so an error
// line that closes the text marks a failed run too, not only a first line.
TEST(ConsoleLine, RunnerErrorOutputLooksAtTheFirstAndTheClosingLine) {
  EXPECT_FALSE(isRunnerErrorOutput(QString()));
  // Blank lines and indentation before the first line with text are skipped.
  EXPECT_TRUE(isRunnerErrorOutput(QStringLiteral("\n  [Quorvane C Runner v1] Error: x\n")));
  // On the first line any bracketed tag will do; a closing line needs a real runner's tag, which
  // is why "[catatan] Error: x" is refused further down.
  EXPECT_TRUE(isRunnerErrorOutput(QStringLiteral("[x] Sintaks salah")));
  EXPECT_TRUE(isRunnerErrorOutput(QStringLiteral("halo\n[Quorvane C Runner v1] Error: x")));
  EXPECT_TRUE(isRunnerErrorOutput(QStringLiteral("halo\n[dart_runner:zoned_print_capture:v4_stdin_eof] Error: x\n")));
  // The end-of-input marker is passed over when the closing line is looked for, so the error
  // before it still counts. The marker by itself is no error, as the last check shows.
  EXPECT_TRUE(isRunnerErrorOutput(QStringLiteral("n? \n[Quorvane C Runner v1] Error: x\n__QRV_STDIN_EOF__:")));
  EXPECT_FALSE(isRunnerErrorOutput(QStringLiteral("[x] error kecil")));
  // An error line the program printed in the middle, or a line merely like one.
  EXPECT_FALSE(isRunnerErrorOutput(QStringLiteral("halo\n[Quorvane C Runner v1] Error: x\nlanjut")));
  EXPECT_FALSE(isRunnerErrorOutput(QStringLiteral("halo\n[catatan] Error: x")));
  EXPECT_FALSE(isRunnerErrorOutput(QStringLiteral("halo\n__QRV_STDIN_EOF__:")));
}

TEST(ConsoleLegend, ChipsInFixedOrderForKindsPresent) {
  EXPECT_TRUE(consoleLegendKinds(QStringLiteral("a\nb")).isEmpty());
  // The warning comes first in the text, yet the error chip leads: the order is fixed and does not
  // follow the output.
  EXPECT_EQ(consoleLegendKinds(QStringLiteral("Warning: x\nError: y")),
            (QList<ConsoleKind>{ConsoleKind::error, ConsoleKind::warning}));
  EXPECT_EQ(consoleLegendKinds(QStringLiteral("Saran: a\nhalo")), QList<ConsoleKind>{ConsoleKind::suggestion});
  EXPECT_EQ(consoleLegendLabel(ConsoleKind::warning), QStringLiteral("warning oranye"));
  EXPECT_EQ(consoleKindColor(ConsoleKind::suggestion, false), QColor(0x57, 0x60, 0x6A));
  // Normal lines have no colour of their own. The result is an invalid QColor, so a caller has to
  // test isValid() before painting with it.
  EXPECT_FALSE(consoleKindColor(ConsoleKind::normal, true).isValid());
}

}  // namespace
