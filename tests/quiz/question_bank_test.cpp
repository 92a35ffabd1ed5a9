// The question bank: the built-in content read whole, the order of the 600
// questions, the template variants the bank gives word for word, the mended
// template and the generator's edge cases.
#include <QFile>
#include <gtest/gtest.h>

#include "data/content_repository.h"
#include "data/quiz_content.h"
#include "services/quiz/question_bank.h"
#include "support/test_env.h"

namespace {

using content::QuizBankContent;

// Hands out a reference, not a copy: templateAt returns references into this bank, and the
// fallback test compares the addresses of its pools.
const QuizBankContent& bank() { return content::builtInQuizBank(); }

// Finds a template by its 1-based position among those of the same level, in pool order. The
// counter moves only when the level matches, so level 4, position 3 is the third level 4 template,
// wherever it stands in the pool.
const QuestionTemplate& templateAt(int module, int level, int position) {
  int seen = 0;
  for (const QuestionTemplate& t : question_bank::templatePool(bank(), module))
    if (t.level == level && ++seen == position) return t;
  // Static so that the reference stays valid after the return. The caller goes on with an empty
  // template, and the failure recorded below names the one that was not found.
  static const QuestionTemplate none;
  ADD_FAILURE() << "no template " << module << "." << level << "." << position;
  return none;
}

TEST(QuestionBank, BuiltInContentReadsWhole) {
  EXPECT_TRUE(bank().problems.isEmpty()) << bank().problems.join(u'\n').toStdString();
  EXPECT_EQ(bank().written.size(), 100);
  int templates = 0;
  // Module 1 is left out because its questions are the 100 written ones. A module without an entry
  // adds 0, so a lost file shows up as a wrong total.
  for (int m = 2; m <= 6; ++m) templates += int(bank().templates.value(m).size());
  EXPECT_EQ(templates, 99);
}

TEST(QuestionBank, SixHundredInBlocksOfTwentyWithModuleOneFixed) {
  // Two different seeds: what is equal in both draws does not depend on the random order.
  QuizRandom a(1), b(2);
  const QList<SeedQuestion> first = question_bank::generateAllQuestions(bank(), a);
  const QList<SeedQuestion> second = question_bank::generateAllQuestions(bank(), b);
  // The loop below indexes up to 599, so a wrong size has to stop the test here.
  ASSERT_EQ(first.size(), 600);
  for (int i = 0; i < 600; ++i) {
    // Block k of 20 is module k / 5 + 1, level k % 5 + 1.
    EXPECT_EQ(first[i].moduleId, i / 100 + 1) << i;
    // For i = 345 the block is 17, which gives module 4 and level 3.
    EXPECT_EQ(first[i].level, (i / 20) % 5 + 1) << i;
  }
  EXPECT_EQ(first.mid(0, 100), second.mid(0, 100));
  EXPECT_EQ(first[0].question, QStringLiteral("Apa yang dimaksud dengan logika dalam pemrograman?"));
  // Another draw gives another order inside the generated blocks.
  int sameBlocks = 0;
  // Blocks 5 to 29 are the 25 generated ones; the five of module 1 were just shown to be equal.
  // One differing block is enough, so a block that happens to come out in the same order does not
  // fail the test.
  for (int k = 5; k < 30; ++k) sameBlocks += first.mid(k * 20, 20) == second.mid(k * 20, 20) ? 1 : 0;
  EXPECT_LT(sameBlocks, 25);
}

TEST(QuestionBank, ModuleThreeLevelFourCyclesItsFifteen) {
  QuizRandom random(3);
  const QList<SeedQuestion> all = question_bank::generateAllQuestions(bank(), random);
  // Module 3 starts at index 200 and its level 4 is the fourth block, so the slice covers indexes
  // 260 to 279.
  const QList<SeedQuestion> block = all.mid(200 + 3 * 20, 20);  // module 3 is positions 201..300
  for (const SeedQuestion& q : block) ASSERT_TRUE(q.moduleId == 3 && q.level == 4);
  // Fifteen questions have to fill twenty places, so the drawn order starts over: place 15 repeats
  // place 0, and place 19 repeats place 4.
  EXPECT_EQ(block.mid(15, 5), block.mid(0, 5));
  QSet<QString> distinct;
  // The key joins question and options, so two questions with the same wording but different
  // options count as two.
  for (const SeedQuestion& q : block.mid(0, 15)) distinct.insert(q.question + q.options.join(u'|'));
  // The given age template repeats 17 (its fillers 0 and 4), so 14 differ.
  EXPECT_EQ(distinct.size(), 14);
}

TEST(QuestionBank, GivenVariants) {
  struct Case {
    // The position counts from 1 within its level, the variant from 0.
    int module, level, position, variant;
    const char* question;
    int correct;
    const char* correctText;
  };
  const Case cases[] = {
      {6, 3, 1, 3, "int kali(int a, int b) { return a * b; } dipanggil kali(6, 5) menghasilkan...", 3, "30"},
      {4, 4, 3, 2, "for (int i = 2; i >= 1; i--) print(i); menghasilkan output...", 2, "2 1"},
      {4, 4, 3, 3, "for (int i = 3; i >= 1; i--) print(i); menghasilkan output...", 3, "3 2 1"},
      {5, 3, 3, 4, "Hasil dari 3 ~/ 2 adalah...", 2, "1"},
      {2, 1, 1, 4, "Simbol dengan ujung membulat pada flowchart berfungsi sebagai...", 0, "Terminator (mulai/selesai)"},
      {4, 2, 1, 1, "for (int i = 1; i <= 3; i++) { ... } dijalankan sebanyak...", 1, "3"},
      {6, 4, 4, 2, "List m = [2]; m.add(8); panjang m sekarang...", 0, "2"},
  };
  for (const Case& c : cases) {
    // The right index can move with the variant: the countdown loop from 2 has "2 1" at index 2,
    // the one from 3 has "3 2 1" at index 3.
    const SeedQuestion q = templateAt(c.module, c.level, c.position).make(c.module, c.variant);
    EXPECT_EQ(q.question, QString::fromUtf8(c.question));
    EXPECT_EQ(q.correctIndex, c.correct) << c.question;
    // Reading with value() gives an empty string for an index out of range, so a bad index fails
    // the comparison instead of stopping the run.
    EXPECT_EQ(q.options.value(q.correctIndex), QString::fromUtf8(c.correctText)) << c.question;
    EXPECT_EQ(q.moduleId, c.module);
    EXPECT_EQ(q.level, c.level);
  }
  EXPECT_EQ(templateAt(6, 3, 1).make(6, 3).explanation, QStringLiteral("Fungsi mengembalikan hasil perkalian kedua parameter."));
  // The number of options is not fixed: these two templates have five and three, so code that
  // shows or checks answers cannot count on four.
  EXPECT_EQ(templateAt(4, 2, 1).options.size(), 5);
  EXPECT_EQ(templateAt(4, 4, 4).options.size(), 3);
}

// The given template asked "... untuk nilai Y sebanyak Z kondisi..." with
// "5 kali" right for a single value: a question without a sound answer. In
// its place a question whose answer follows from its numbers.
TEST(QuestionBank, TemplateThreeFourThreeIsMendedIntoAnswerableQuestion) {
  const QuestionTemplate& t = templateAt(3, 4, 3);
  EXPECT_EQ(t.pattern, QStringLiteral("if (nilai >= {X}) untuk nilai = {Y}, kondisinya bernilai..."));
  EXPECT_EQ(t.options, (QStringList{QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("error"), QStringLiteral("null")}));
  for (int v = 0; v < 5; ++v) {
    const SeedQuestion q = t.make(3, v);
    // Works the answer out again from the finished text, apart from the stored answers. Splitting
    // at everything but digits leaves the limit first and the value second, as in the pattern: a
    // limit of 75 and a value of 80 would expect "true". A minus sign would be lost, so this holds
    // only for non-negative numbers.
    const QStringList numbers = q.question.split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
    ASSERT_EQ(numbers.size(), 2) << q.question.toStdString();
    const bool holds = numbers[1].toInt() >= numbers[0].toInt();
    EXPECT_EQ(q.options[q.correctIndex], holds ? QStringLiteral("true") : QStringLiteral("false")) << q.question.toStdString();
  }
}

TEST(QuestionBank, EdgeCasesOfTheGenerator) {
  QuestionTemplate t;
  t.level = 1;
  t.pattern = QStringLiteral("{X} dan {Y}");
  // Both fillers are read at the same index, so five entries each give five variants, not
  // twenty-five.
  t.fillers = {{QStringLiteral("X"), {"a", "b", "c", "d", "e"}}, {QStringLiteral("Y"), {"1", "2", "3", "4", "5"}}};
  t.options = {QStringLiteral("p"), QStringLiteral("q")};
  // One answer per variant, with the first two deliberately outside the two options.
  t.answers = {5, -1, 1, 0, 1};
  EXPECT_EQ(t.answerFor(0), 1);  // clamped to the last option
  EXPECT_EQ(t.answerFor(1), 0);  // clamped to the first
  EXPECT_EQ(t.questionFor(7), QStringLiteral("c dan 3"));  // variant mod 5
  t.options.clear();
  // Without options there is no last index to clamp to; the result is 0, although the stored
  // answer for variant 2 is 1.
  EXPECT_EQ(t.answerFor(2), 0);

  // Equal addresses show that modules 1 and 7 are given the very pool of module 6, not a copy with
  // the same content.
  EXPECT_EQ(&question_bank::templatePool(bank(), 1), &question_bank::templatePool(bank(), 6));
  EXPECT_EQ(&question_bank::templatePool(bank(), 7), &question_bank::templatePool(bank(), 6));
  QuizRandom random(1);
  // No template has level 6, so asking for 20 questions has to return an empty list rather than
  // cycle through nothing.
  EXPECT_TRUE(question_bank::generateFor(bank(), 2, 6, 20, random).isEmpty());
  EXPECT_EQ(question_bank::generateFor(bank(), 2, 1, 3, random).size(), 3);
}

TEST(QuestionBank, LoaderKeepsWhatReadsAndNamesTheRest) {
  auto dir = qvtest::makeTempDir();
  // Opening a file for writing does not create its folder, so the folder has to exist first.
  QDir().mkpath(dir->path() + QStringLiteral("/quiz"));
  QFile f(dir->path() + QStringLiteral("/quiz/module1.json"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("{\"module\": 1, \"questions\": [\n"
          "  {\"level\": 1, \"question\": \"A?\", \"options\": [\"a\", \"b\"], \"correct\": 1, \"explanation\": \"B.\"},\n"
          "  {\"level\": \"1\", \"question\": \"B?\", \"options\": [\"a\", \"b\"], \"correct\": 1, \"explanation\": \"B.\"}\n"
          "]}\n");
  // Closing writes out what is still buffered; the loader opens the file by its path and could
  // otherwise find it incomplete.
  f.close();
  const QuizBankContent read = content::readQuizBank(content::ContentRepository(dir->path()));
  ASSERT_EQ(read.written.size(), 1);
  EXPECT_EQ(read.written[0].question, QStringLiteral("A?"));
  ASSERT_FALSE(read.problems.isEmpty());
  // The bad question is expected ahead of the missing template files. With one problem for each of
  // modules 2 to 6, that makes the six counted below.
  EXPECT_TRUE(read.problems[0].startsWith(QStringLiteral("quiz/module1.json:3: "))) << read.problems[0].toStdString();
  // The template files are missing: one problem each.
  EXPECT_EQ(read.problems.size(), 6);
}

}  // namespace
