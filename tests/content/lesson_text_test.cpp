// The lesson-text dialect: texts written to the strict block rules parse
// exactly by them; beyond them, markers in the middle of a block, fences
// across empty lines and overlapping inline markers read as a writer means.
#include <gtest/gtest.h>

#include "services/learning/lesson_text.h"
#include "support/test_env.h"

namespace {

using K = LessonBlock::Kind;
using R = InlineRun::Kind;

QList<K> kinds(const QString& text) {
  QList<K> out;
  for (const LessonBlock& b : LessonText::parse(text).blocks()) out << b.kind;
  return out;
}

LessonBlock only(const QString& text) {
  const QList<LessonBlock> blocks = LessonText::parse(text).blocks();
  EXPECT_EQ(blocks.size(), 1) << text.toStdString();
  return blocks.value(0);
}

QStringList cellTexts(const QList<TableCell>& row) {
  QStringList out;
  for (const TableCell& c : row) out << c.text;
  return out;
}

// The text a paragraph line shows, without its formatting.
QString shown(const ParagraphLine& line) {
  QString s;
  for (const InlineRun& r : line.runs) s += r.text;
  return s;
}

}  // namespace

TEST(LessonText, BlocksAndGapsByTheStrictRules) {
  // Four line breaks: a word, an empty block (a gap), a word.
  EXPECT_EQ(kinds("word1\n\n\n\nword2"), (QList<K>{K::paragraph, K::gap, K::paragraph}));
  EXPECT_EQ(kinds("word1\n\n\nword2"), (QList<K>{K::paragraph, K::paragraph}));
  EXPECT_EQ(kinds("\n\nword"), (QList<K>{K::gap, K::paragraph}));

  struct Case {
    const char* text;
    K kind;
  };
  for (const Case& c : {Case{":::tip", K::paragraph},            // a header alone
                        Case{":::tip\n:::", K::paragraph},       // empty once the closing line is dropped
                        Case{":::note\nisi\n:::", K::paragraph},  // not one of the five kinds
                        Case{":::", K::paragraph}, Case{"::: Tip \nisi", K::callout},  // a space and capitals are fine
                        Case{"```dart\nx\n", K::paragraph},       // a fence that never closes
                        Case{"```", K::code}, Case{"  ```cpp\nint x;\n```  ", K::code}})
    EXPECT_EQ(only(c.text).kind, c.kind) << c.text;

  const LessonBlock warn = only(":::warn\nbaris satu\nbaris **dua**");  // no closing line
  EXPECT_EQ(warn.callout, "warn");
  EXPECT_EQ(LessonText::calloutTitle(warn.callout), "Penting");
  ASSERT_EQ(warn.calloutLines.size(), 2);
  EXPECT_EQ(warn.calloutLines[1], (InlineRuns{{R::plain, "baris "}, {R::bold, "dua"}}));
  EXPECT_EQ(LessonText::calloutTitle("tip"), "Tips");
  EXPECT_EQ(LessonText::calloutTitle("info"), "Info");

  const LessonBlock code = only("```dart\nvoid main() {\n  print(1);\n}\n```");
  EXPECT_EQ(code.codeTag, "dart");
  EXPECT_EQ(code.code, "void main() {\n  print(1);\n}");
}

TEST(LessonText, Tables) {
  EXPECT_TRUE(only(":::table\n   \n:::").header.isEmpty());  // blank body: nothing to show
  const LessonBlock headerOnly = only(":::table\nA;B;C\n:::");
  EXPECT_EQ(cellTexts(headerOnly.header), (QStringList{"A", "B", "C"}));
  EXPECT_TRUE(headerOnly.rows.isEmpty());

  const LessonBlock t = only(":::table\n A ; B ;C\n1;2;3;4\nx\nbenar;true;TRUE\nfalse;y;False\n:::");
  EXPECT_EQ(cellTexts(t.header), (QStringList{"A", "B", "C"}));
  ASSERT_EQ(t.rows.size(), 4);
  EXPECT_EQ(cellTexts(t.rows[0]), (QStringList{"1", "2", "3"}));  // cut to three columns
  EXPECT_EQ(cellTexts(t.rows[1]), (QStringList{"x", "", ""}));    // padded
  // true/false are marked in the last column only, in any case, keeping their text.
  EXPECT_EQ(t.rows[2][1].mark, TableCell::Mark::none);
  EXPECT_EQ(t.rows[2][2].mark, TableCell::Mark::yes);
  EXPECT_EQ(t.rows[2][2].text, "TRUE");
  EXPECT_EQ(t.rows[3][0].mark, TableCell::Mark::none);
  EXPECT_EQ(t.rows[3][2].mark, TableCell::Mark::no);
}

TEST(LessonText, FlowBranches) {
  const LessonBlock f = only(
      ":::flow\nJudul **alur**\n"
      "YA|`>= 80` — benar!|grade = \"B\"|grade = \"B\", selesai\n"
      "ya|x|y\n"
      "A||B|x|y\n"
      "tanpa garis\n"
      "TIDAK|hanya label\n"
      "KASUS|a|b|c|kelima\n"
      "DESIMAL|d|e|f\n"
      "   \n:::");
  EXPECT_EQ(f.flowTitle, (InlineRuns{{R::plain, "Judul "}, {R::bold, "alur"}}));
  ASSERT_EQ(f.branches.size(), 7);
  const FlowBranch& yes = f.branches[0];
  EXPECT_TRUE(yes.shown);
  EXPECT_EQ(yes.style, FlowBranch::Style::yes);
  EXPECT_EQ(yes.labelRuns, (InlineRuns{{R::code, ">= 80"}, {R::plain, " — benar!"}}));
  EXPECT_EQ(yes.code, "grade = \"B\"");
  EXPECT_EQ(yes.result, "grade = \"B\", selesai");
  EXPECT_EQ(f.branches[1].style, FlowBranch::Style::yes);  // "ya" is "YA"
  EXPECT_EQ(f.branches[2].kind, "A||B");                   // "||" stays text
  EXPECT_EQ(f.branches[2].style, FlowBranch::Style::other);
  EXPECT_EQ(f.branches[2].label, "x");
  EXPECT_FALSE(f.branches[3].shown);  // no "|": shows nothing
  EXPECT_EQ(f.branches[4].style, FlowBranch::Style::no);
  EXPECT_EQ(f.branches[4].code, "");
  EXPECT_EQ(f.branches[5].style, FlowBranch::Style::example);
  EXPECT_EQ(f.branches[5].result, "c");  // the fifth field is ignored
  EXPECT_EQ(f.branches[6].style, FlowBranch::Style::decimal);
}

TEST(LessonText, ParagraphLinesAndTheirSpacing) {
  const LessonBlock p = only("  Pembuka\n- satu\n- **dua**\nteks\n lanjut\n1. nomor\n2. nomor lagi\n- poin\n3. sesudah poin\n"
                             "--- sisa tidak tampil\n1.x\n-x\nakhir  ");
  using L = ParagraphLine::Kind;
  struct Want {
    L kind;
    int breaks;
    const char* text;
  };
  const Want want[] = {{L::plain, 0, "Pembuka"},  {L::bullet, 1, "satu"},        {L::bullet, 1, "dua"},
                       {L::plain, 3, "teks"},     {L::plain, 1, " lanjut"},      {L::numbered, 1, "nomor"},
                       {L::numbered, 1, "nomor lagi"}, {L::bullet, 1, "poin"},   {L::numbered, 2, "sesudah poin"},
                       {L::rule, 1, ""},          {L::plain, 2, "1.x"},          {L::plain, 2, "-x"},
                       {L::plain, 2, "akhir"}};
  ASSERT_EQ(p.lines.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(p.lines[i].kind, want[i].kind) << i;
    EXPECT_EQ(p.lines[i].breaksBefore, want[i].breaks) << i;
    EXPECT_EQ(shown(p.lines[i]), want[i].text) << i;
    EXPECT_EQ(p.lines[i].sourceLine, int(i) + 1) << i;
  }
  EXPECT_EQ(p.lines[5].number, "1");
  EXPECT_EQ(p.lines[2].runs, (InlineRuns{{R::bold, "dua"}}));
}

TEST(LessonText, InlineRuns) {
  struct Case {
    const char* text;
    InlineRuns runs;
  };
  const Case cases[] = {
      {"a **b** `c`", {{R::plain, "a "}, {R::bold, "b"}, {R::plain, " "}, {R::code, "c"}}},
      {"**x** dan **y**", {{R::bold, "x"}, {R::plain, " dan "}, {R::bold, "y"}}},
      {"kosong `` dan ****", {{R::plain, "kosong "}, {R::code, ""}, {R::plain, " dan "}, {R::bold, ""}}},
      {"sendiri ** dan `", {{R::plain, "sendiri ** dan `"}}},  // unpaired markers are text
      {"`a ** b`", {{R::code, "a ** b"}}},
      // Overlapping markers: the later one stays inside the earlier one's text.
      {"**a `b** c`", {{R::bold, "a `b"}, {R::plain, " c`"}}},
      {"`x **y` z**", {{R::code, "x **y"}, {R::plain, " z**"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(LessonText::inlineRuns(c.text), c.runs) << c.text;
}

// Beyond the strict rules: what a writer means.
TEST(LessonText, MarkersInsideABlockAndFencesAcrossEmptyLines) {
  const QList<LessonBlock> table = LessonText::parse("**Switch vs If-Else:**\n:::table\nA;B\n1;2\n:::").blocks();
  ASSERT_EQ(table.size(), 2);
  EXPECT_EQ(table[0].kind, K::paragraph);
  EXPECT_EQ(table[1].kind, K::table);
  EXPECT_EQ(table[1].line, 2);
  EXPECT_EQ(table[1].rows.size(), 1);

  const LessonBlock code = only("```dart\nint a = 1;\n\nint b = 2;\n\n\n\nprint(a + b);\n```");
  EXPECT_EQ(code.kind, K::code);
  EXPECT_EQ(code.code, "int a = 1;\n\nint b = 2;\n\n\n\nprint(a + b);");

  EXPECT_EQ(kinds(":::tip\nisi\n:::\nsesudahnya"), (QList<K>{K::callout, K::paragraph}));
  EXPECT_EQ(kinds("Contoh:\n```dart\nprint(1);\n```\nLalu jalankan."), (QList<K>{K::paragraph, K::code, K::paragraph}));
  EXPECT_EQ(kinds("Teks\n:::tip\nsatu\n:::\n:::warn\ndua\n:::"), (QList<K>{K::paragraph, K::callout, K::callout}));
  // A fence that never closes leaves its pieces to the strict rules.
  const QList<LessonBlock> open = LessonText::parse("```dart\nx\n\ny").blocks();
  ASSERT_EQ(open.size(), 2);
  EXPECT_EQ(open[0].kind, K::paragraph);
  EXPECT_EQ(open[0].lines.size(), 2);
  EXPECT_EQ(open[1].kind, K::paragraph);
  EXPECT_EQ(open[1].line, 4);
}

// The Switch-Case lesson as the course gives it: its table, written right
// below a heading line, comes out as a table.
TEST(LessonText, TheSwitchCaseLesson) {
  QString text = qvtest::readTextFile(qvtest::dataPath("content/expect/dart/switch-case.lesson.md"));
  ASSERT_TRUE(text.endsWith('\n'));
  text.chop(1);
  const QList<LessonBlock> blocks = LessonText::parse(text).blocks();
  const QList<K> want = {K::paragraph, K::code,      K::flow, K::callout,   K::paragraph, K::paragraph, K::table, K::paragraph,
                         K::code,      K::flow,      K::callout, K::paragraph, K::code,   K::flow,      K::callout};
  QList<K> have;
  for (const LessonBlock& b : blocks) have << b.kind;
  ASSERT_EQ(have, want);
  const LessonBlock& table = blocks[6];
  EXPECT_EQ(table.line, 36);
  ASSERT_EQ(table.header.size(), 3);
  EXPECT_EQ(table.header[1].runs, (InlineRuns{{R::code, "switch"}}));
  EXPECT_EQ(table.header[2].runs, (InlineRuns{{R::code, "if-else"}}));
  ASSERT_EQ(table.rows.size(), 3);
  EXPECT_EQ(cellTexts(table.rows[2]), (QStringList{"break", "Wajib di tiap case", "Tidak ada"}));
  EXPECT_EQ(blocks[2].branches.size(), 5);
  EXPECT_EQ(blocks[2].branches[2].style, FlowBranch::Style::yes);
  EXPECT_EQ(blocks[3].callout, "warn");
  EXPECT_EQ(blocks[4].lines.size(), 5);
  EXPECT_EQ(blocks[4].lines[1].kind, ParagraphLine::Kind::bullet);
  EXPECT_EQ(blocks[8].code, "String grade = switch (nilai) {\n  >= 90 => \"A\",\n  >= 80 => \"B\",\n  >= 70 => \"C\",\n  _ => \"D\",\n};");
}
