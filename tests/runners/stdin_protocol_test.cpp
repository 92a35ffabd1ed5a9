/*
 * Checks the plain text rules for a program that reads more input than it was given, calling the
 * helpers directly with no worker process. One group turns a list of prompts and a read index into
 * the prompt to show. The others cover the end-of-input marker in a program's output: removing it
 * before display, and telling from the output whether to ask for more.
 */
#include <gtest/gtest.h>

#include "services/runners/stdin_eof.h"
#include "services/runners/stdin_prompt.h"

namespace {

TEST(StdinPrompt, PicksAndFillsThePrompt) {
  const QStringList two = {QStringLiteral("Nama: "), QStringLiteral("Umur: ")};
  const struct {
    QStringList prompts;
    // Counts reads from zero. An expression in i is computed from it as is, while any other name
    // in braces gives the one-based count: at index 4, ${i} gives 4 but ${nama} gives 5.
    qint64 index;
    const char* expected;
  } cases[] = {
      {{}, 0, "Input"},
      {{}, 9, "Input"},
      {two, 0, "Nama: "},
      {two, 1, "Umur: "},
      {two, 7, "Umur: "},   // past the end: the last prompt
      {two, -3, "Nama: "},  // negative: the first
      {{QStringLiteral("Nilai ke-${i + 1}: ")}, 2, "Nilai ke-3: "},
      {{QStringLiteral("Nilai ke-${i+1}: ")}, 2, "Nilai ke-3: "},
      {{QStringLiteral("Nilai ${i - 1}")}, 0, "Nilai -1"},
      {{QStringLiteral("Nilai ${i}")}, 4, "Nilai 4"},
      {{QStringLiteral("Data ${nama}")}, 4, "Data 5"},
      {{QStringLiteral("Masukkan $i.")}, 3, "Masukkan 3."},
      {{QStringLiteral("Harga $item")}, 3, "Harga $item"},      // a longer word stays
      {{QStringLiteral("$i_x dan ${i}")}, 2, "$i_x dan 2"},
      {{QStringLiteral("A ${i+2} B ${x} C $i")}, 1, "A 3 B 2 C 1"},
      // Past the end the index keeps counting in the last prompt.
      {{QStringLiteral("a"), QStringLiteral("Nilai ke-${i + 1}")}, 5, "Nilai ke-6"},
      // A number past 64 bits saturates instead of wrapping.
      {{QStringLiteral("${i + 99999999999999999999}")}, 1, "9223372036854775807"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(resolveStdinPrompt(c.prompts, c.index), QString::fromUtf8(c.expected));
  }
}

TEST(StdinEofMarker, StripsMarkerAndTrailingWhitespaceOnlyWhenPresent) {
  const struct {
    const char* in;
    // A marker between two lines takes one line break with it, so no blank line is left. Without a
    // marker, even trailing blank lines must survive unchanged.
    const char* out;
  } cases[] = {
      {"a\nb\n__QRV_STDIN_EOF__:", "a\nb"},
      {"a\n__QRV_STDIN_EOF__:\nb", "a\nb"},
      {"Nama:   \n__QRV_STDIN_EOF__:", "Nama:"},
      {"x__QRV_STDIN_EOF__:y", "xy"},
      {"tanpa penanda  \n\n", "tanpa penanda  \n\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(qrvStripStdinEofMarker(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
  }
}

TEST(StdinEofMarker, MarkerOrExhaustedPhraseAsksForMoreInput) {
  EXPECT_TRUE(qrvWantsMoreInput(QStringLiteral("Nama: \n__QRV_STDIN_EOF__:")));
  // No marker here: the phrase alone must be enough.
  EXPECT_TRUE(qrvWantsMoreInput(QStringLiteral("Program berhenti: input yang diberikan sudah habis.")));
  EXPECT_FALSE(qrvWantsMoreInput(QStringLiteral("Halo Budi\n")));
}

}  // namespace
