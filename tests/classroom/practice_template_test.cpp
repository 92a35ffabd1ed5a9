// Template markers, locked ranges, skeletons and output normalisation.
#include <gtest/gtest.h>

#include "services/classroom/practice_template.h"

namespace {

// The markers are spelled out here instead of being built from PracticeTemplate, so a marker
// changed in the service fails these tests rather than changing both sides together.
const QString kPyStart = QStringLiteral("# ====== KERJAKAN DI SINI ======");
const QString kPyEnd = QStringLiteral("# ====== SELESAI ======");
const QString kStart = QStringLiteral("// ====== KERJAKAN DI SINI ======");
const QString kEnd = QStringLiteral("// ====== SELESAI ======");

using Ranges = QList<TextRange>;

}  // namespace

TEST(PracticeTemplate, MarkersFollowTheLanguagesComment) {
  EXPECT_EQ(PracticeTemplate::startMarkerFor("python"), kPyStart);
  EXPECT_EQ(PracticeTemplate::endMarkerFor("python"), kPyEnd);
  // "ruby" gets the // form like the others in this list; "python" is the one language tested here
  // with #.
  for (const char* lang : {"dart", "c", "cpp", "pascal", "ruby"}) {
    EXPECT_EQ(PracticeTemplate::startMarkerFor(lang), kStart) << lang;
    EXPECT_EQ(PracticeTemplate::endMarkerFor(lang), kEnd) << lang;
  }
}

TEST(PracticeTemplate, LockedRanges) {
  // The five-line Python template: 73 characters, markers of 32 and 23.
  const QString py = "x = 1\n" + kPyStart + "\n\n" + kPyEnd + "\nprint(x)\n";
  // This guards the literal offsets below. The text is 6 + 32 + 2 + 23 + 10 characters, so the
  // start marker ends at 38, the end marker begins at 40 and the text ends at 73.
  ASSERT_EQ(py.size(), 73);
  // Ranges are half open, and the newlines on both sides of the answer are editable. Offsets count
  // in the text with LF endings: the CR LF variant has 78 characters and still gives 38, 40 and
  // 73. With two regions, the middle range joins the first end marker, "mid" and the second start
  // marker, here 34 to 94.
  const struct {
    const char* what;
    QString text;
    const char* lang;
    Ranges expected;
  } cases[] = {
      {"python template", py, "python", {{0, 38}, {40, 73}}},
      {"CR LF counts as one LF", QString(py).replace("\n", "\r\n"), "python", {{0, 38}, {40, 73}}},
      {"python template read with // markers", py, "dart", {}},
      {"no marker", "int main() {}\n", "c", {}},
      {"start without end", "a\n" + kStart + "\nb\n", "c", {}},
      {"indented markers; the indentation before the end marker is editable",
       "{\n  " + kStart + "\n  x;\n  " + kEnd + "\n}", "cpp",
       {{0, 4 + int(kStart.size())}, {4 + int(kStart.size()) + 8, 4 + int(kStart.size()) + 8 + int(kEnd.size()) + 2}}},
      {"two regions", kStart + "a" + kEnd + "mid" + kStart + "b" + kEnd, "dart",
       {{0, int(kStart.size())},
        {int(kStart.size()) + 1, int(2 * kStart.size() + kEnd.size()) + 4},
        {int(2 * kStart.size() + kEnd.size()) + 5, int(2 * kStart.size() + 2 * kEnd.size()) + 5}}},
      {"a marker that ends the text", "a" + kStart + "b" + kEnd, "dart", {{0, 1 + int(kStart.size())}, {2 + int(kStart.size()), 2 + int(kStart.size() + kEnd.size())}}},
      {"without the space after the prefix", "//====== KERJAKAN DI SINI ======\n" + kEnd, "dart", {}},
  };
  // An empty list means that no complete pair of markers was recognised, not that the whole text
  // is locked.
  for (const auto& c : cases) EXPECT_EQ(PracticeTemplate::lockedRanges(c.text, c.lang), c.expected) << c.what;
}

TEST(PracticeTemplate, SkeletonTellsWhetherTheLockedPartChanged) {
  const QString py = "x = 1\n" + kPyStart + "\n\n" + kPyEnd + "\nprint(x)\n";
  // The skeleton is the locked ranges joined together, so the two editable newlines between the
  // markers disappear.
  EXPECT_EQ(PracticeTemplate::skeleton(py, "python"), "x = 1\n" + kPyStart + kPyEnd + "\nprint(x)\n");
  const struct {
    const char* what;
    QString code;
    bool intact;
  } cases[] = {
      {"region filled", "x = 1\n" + kPyStart + "\nprint(42)\nprint(43)\n" + kPyEnd + "\nprint(x)\n", true},
      {"CR LF line endings", QString("x = 1\n" + kPyStart + "\nprint(42)\n" + kPyEnd + "\nprint(x)\n").replace("\n", "\r\n"), true},
      {"a character outside changed", "x = 2\n" + kPyStart + "\n\n" + kPyEnd + "\nprint(x)\n", false},
      {"end marker altered", "x = 1\n" + kPyStart + "\n\n# ====== SELESAI =====\nprint(x)\n", false},
      {"start marker removed", "x = 1\n\n" + kPyEnd + "\nprint(x)\n", false},
      {"a line added after the end", py + "print(1)\n", false},
  };
  // The submitted code comes first and the template second. Both are reduced to their skeletons,
  // so text between the markers cannot change the verdict.
  for (const auto& c : cases) EXPECT_EQ(PracticeTemplate::lockedIntact(c.code, py, "python"), c.intact) << c.what;
  // Without markers the skeleton is the whole text: every change counts.
  EXPECT_FALSE(PracticeTemplate::lockedIntact("int x;\n ", "int x;\n", "c"));
}

TEST(PracticeTemplate, NormalizeOutput) {
  const struct {
    QString in, out;
  } cases[] = {
      {"  5  \r\n\r\n\r\n", "5"},
      {"a \n  b\n\n", "a\n  b"},
      {"", ""},
      {"\n\n  x\n y \r", "x\n y"},
      {"a\rb", "a\nb"},
      {"a\t \n\n b", "a\n\n b"},
  };
  // Line endings become LF, blanks at the end of each line go, and so do blanks and empty lines
  // around the whole text. Indentation and empty lines inside it stay: "a\t \n\n b" becomes "a\n\n
  // b".
  for (const auto& c : cases) EXPECT_EQ(PracticeTemplate::normalizeOutput(c.in), c.out) << c.in.toStdString();
}
