// The phase exam's rules without a screen: judging, the right-answer texts,
// the shuffle and its bookkeeping, the upload back in the server's order,
// the pass rule and the texts of a refused token.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "services/tutorial/phase_exam.h"

namespace E = PhaseExamEngine;

namespace {

// Builds small questions of the four types and runs the exam engine on them, with no screen or
// server. Each builder fills only the constructor places its type uses and leaves the rest empty.
// The tests follow an exam's course: judging an answer, scoring, shuffling the bank, and mapping
// the given answers back by the permutations the shuffle recorded. Positions count from 0
// throughout, and -1 stands for a position that does not exist.
PhaseQuizQuestion pg(QStringList options, qint64 answer) {
  return PhaseQuizQuestion("pg", "Soal", std::move(options), answer, {}, {}, {}, {}, {}, {}, {}, {});
}
// Each pair is {left position, right position}: {0, 2} joins the first left item to the third
// right one.
PhaseQuizQuestion matching(QStringList left, QStringList right, QList<QList<qint64>> pairs) {
  return PhaseQuizQuestion("matching", "Pasangkan", {}, 0, std::move(left), std::move(right), std::move(pairs), {}, {}, {},
                           {}, {});
}
// The order lists item positions in their right sequence: {2, 0, 1} over x, y, z means z, x, y.
PhaseQuizQuestion sorting(QStringList items, QList<qint64> order) {
  return PhaseQuizQuestion("sorting", "Urutkan", {}, 0, {}, {}, {}, std::move(items), std::move(order), {}, {}, {});
}
// The keywords decide whether an answer is right; the model text is only what is shown as the
// right answer.
PhaseQuizQuestion essay(QStringList keywords, QString model = "model") {
  return PhaseQuizQuestion("essay", "Jelaskan", {}, 0, {}, {}, {}, {}, {}, std::move(keywords), std::move(model), {});
}

}  // namespace

TEST(PhaseExamJudging, EachTypeAgainstItsRightAnswer) {
  const PhaseQuizQuestion choice = pg({"a", "b", "c"}, 2);
  const PhaseQuizQuestion pairs = matching({"x", "y"}, {"1", "2", "3"}, {{0, 2}, {1, 0}});
  const PhaseQuizQuestion order = sorting({"x", "y", "z"}, {2, 0, 1});
  const PhaseQuizQuestion text = essay({"while", "ulang"});
  const struct {
    // A reference is enough: questions built inside the braces live as long as the table does. The
    // answer's form depends on the type: a number for "pg", a list of positions for matching and
    // sorting, a text for essay, and null when skipped.
    const PhaseQuizQuestion& q;
    Json answer;
    bool right;
  } cases[] = {
      {choice, 2, true},
      {choice, 1, false},
      {choice, "2", false},
      {choice, nullptr, false},
      {pairs, Json::array({2, 0}), true},
      {pairs, Json::array({0, 2}), false},
      {pairs, Json::array({2}), false},
      {order, Json::array({2, 0, 1}), true},
      {order, Json::array({2, 1, 0}), false},
      {text, "Perulangan WHILE", true},  // case-insensitive, inside words
      {text, "while saja", false},
      {essay({}), "apa saja", false},
      {essay({"a", ""}), "a", false},
      {text, nullptr, false},
  };
  // A matching answer holds one right position for each left item, so pairs {0,2} and {1,0} expect
  // [2,0] and the shorter [2] is wrong. An essay needs all its keywords: "Perulangan WHILE"
  // contains both "ulang" and "while", but "while saja" lacks one. With no keywords an essay is
  // never right.
  for (const auto& c : cases) EXPECT_EQ(E::isCorrect(c.q, c.answer), c.right) << c.q.type().toStdString() << " " << c.answer;
}

TEST(PhaseExamJudging, MatchingIsJudgedByEachPairsLeftIndex) {
  // Pairs listed out of left order, one missing, one too short, one naming
  // no left item: each left item takes the pair that names it.
  const PhaseQuizQuestion q = matching({"a", "b", "c"}, {"1", "2", "3"}, {{2, 0}, {0, 1}, {1}, {7, 2}});
  // Left 0 takes 1 from {0,1} and left 2 takes 0 from {2,0}. Left 1 gets -1, as its only pair has
  // no right side, and {7,2} is ignored.
  EXPECT_EQ(E::expectedMatchingPairs(q), QList<qint64>({1, -1, 0}));
  // The answers for left 0 and 2 are right here, so the unpaired left 1 alone decides.
  EXPECT_FALSE(E::isCorrect(q, Json::array({1, 2, 0})));  // a left item without a pair is never right
  const PhaseQuizQuestion full = matching({"a", "b"}, {"1", "2"}, {{1, 0}, {0, 1}});
  EXPECT_TRUE(E::isCorrect(full, Json::array({1, 0})));
}

TEST(PhaseExamJudging, RightAnswerTextsAndLabels) {
  EXPECT_EQ(E::correctAnswerText(pg({"a", "b"}, 1)), "b");
  // Both sides are named by letters for their positions, not by their texts: {0,2} reads A to C.
  // Sorting, below, shows the item texts instead.
  EXPECT_EQ(E::correctAnswerText(matching({"p", "q"}, {"1", "2", "3"}, {{0, 2}, {1, 0}})),
            QString::fromUtf8("A \u2192 C  \u00B7  B \u2192 A"));
  EXPECT_EQ(E::correctAnswerText(sorting({"x", "y", "z"}, {2, 0, 1})), QString::fromUtf8("z \u2192 x \u2192 y"));
  EXPECT_EQ(E::correctAnswerText(essay({"k"}, "Jawaban model")), "Jawaban model");
  // A broken question still gets a text, never a crash.
  EXPECT_EQ(E::correctAnswerText(pg({"a"}, -1)), "-");
  // Type names are case-sensitive: "Essay" is not "essay" and gets the label of "pg".
  const std::pair<QString, QString> labels[] = {
      {"pg", "Pilihan Ganda"}, {"matching", "Pasangkan"}, {"sorting", "Urutkan"}, {"essay", "Uraian"}, {"Essay", "Pilihan Ganda"}};
  for (const auto& [type, label] : labels)
    EXPECT_EQ(E::typeLabel(PhaseQuizQuestion(type, {}, {}, 0, {}, {}, {}, {}, {}, {}, {}, {})), label) << type.toStdString();
}

TEST(PhaseExamJudging, QuestionsWithNothingToAnswerCanOnlyBeSkipped) {
  EXPECT_TRUE(E::canAnswer(pg({"a"}, 0)));
  EXPECT_FALSE(E::canAnswer(pg({}, 0)));
  EXPECT_TRUE(E::canAnswer(matching({"a"}, {"1"}, {{0, 0}})));
  EXPECT_FALSE(E::canAnswer(matching({}, {"1"}, {})));
  EXPECT_FALSE(E::canAnswer(matching({"a", "b"}, {"1"}, {})));  // one right item cannot serve two
  EXPECT_FALSE(E::canAnswer(sorting({}, {})));
  // It can be answered although isCorrect() will count the answer as wrong.
  EXPECT_TRUE(E::canAnswer(essay({})));
}

TEST(PhaseExamScore, PassRuleAndPercentages) {
  // 70 percent passes and 69 does not. Percentages round to the nearest whole number with halves
  // going up: 1 of 8 is 12.5 and gives 13, 199 of 200 is 99.5 and gives 100. An exam without
  // questions gives 0 and is not passed, so a total of 0 must not be divided by.
  const struct {
    int score, total;
    bool passed;
    int percent;
  } cases[] = {{7, 10, true, 70}, {2, 3, false, 67}, {1, 8, false, 13}, {1, 3, false, 33},
               {69, 100, false, 69}, {0, 0, false, 0}, {5, 5, true, 100}, {199, 200, true, 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(E::passed(c.score, c.total), c.passed) << c.score << "/" << c.total;
    EXPECT_EQ(E::percent(c.score, c.total), c.percent) << c.score << "/" << c.total;
  }
}

TEST(PhaseExamShuffle, ShownQuestionsFollowTheirPermutations) {
  // Besides sound questions the bank holds broken ones: a pair with one number, a right position
  // of 9 in a column of three, a choice without options, and an answer of 5 with two options.
  const QList<PhaseQuizQuestion> bank = {
      pg({"a", "b", "c", "d"}, 3),
      matching({"l0", "l1", "l2"}, {"r0", "r1", "r2"}, {{0, 2}, {1, 0}, {3}, {2, 9}}),
      sorting({"x", "y"}, {1, 0}),
      essay({"k"}),
      pg({}, 0),
      pg({"a", "b"}, 5),
  };
  for (quint32 seed : {1u, 2u, 3u, 42u}) {
    QRandomGenerator random(seed);
    const E::Shuffled s = E::shuffle(bank, random);
    ASSERT_EQ(s.questions.size(), bank.size());
    QList<int> sorted = s.bankIndex;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the positions must be 0 to 5, so no question is lost or shown twice.
    EXPECT_EQ(sorted, QList<int>({0, 1, 2, 3, 4, 5}));
    for (int i = 0; i < s.questions.size(); ++i) {
      const PhaseQuizQuestion& original = bank[s.bankIndex[i]];
      const PhaseQuizQuestion& shown = s.questions[i];
      const QList<int>& p = s.permutations[i];
      if (original.isPg() && !original.options().isEmpty()) {
        ASSERT_EQ(p.size(), original.options().size());
        // p[k] is the bank position of the option shown at k. With p = [2,0,3,1], options a, b, c,
        // d appear as c, a, d, b, and the right answer 3 moves to 2.
        for (int k = 0; k < p.size(); ++k) EXPECT_EQ(shown.options()[k], original.options()[p[k]]);
        // The right option stays right; an answer naming no option stays -1.
        if (original.answerIndex() < original.options().size()) {
          EXPECT_EQ(shown.options()[shown.answerIndex()], original.options()[original.answerIndex()]);
        } else {
          EXPECT_EQ(shown.answerIndex(), -1);
        }
      } else if (original.isMatching()) {
        // Only the right column is shuffled, so its permutation has three entries while the left
        // side stays in place.
        ASSERT_EQ(p.size(), 3);
        EXPECT_EQ(shown.left(), original.left());
        // The short pair is gone; a right index outside the column is -1.
        ASSERT_EQ(shown.pairs().size(), 3);
        // The test follows the pair to its text, since the position of "r2" differs from shuffle
        // to shuffle but the pair must still lead to it.
        EXPECT_EQ(shown.right()[shown.pairs()[0][1]], "r2");
        EXPECT_EQ(shown.right()[shown.pairs()[1][1]], "r0");
        EXPECT_EQ(shown.pairs()[2], QList<qint64>({2, -1}));
      } else {
        // Sorting, essay and choices without options pass through unchanged; their empty
        // permutation means that answers need no mapping.
        EXPECT_TRUE(p.isEmpty());
        EXPECT_EQ(shown, original);
      }
    }
  }
  // A fixed seed gives a fixed order; two draws of one generator differ.
  QRandomGenerator a(7), b(7);
  EXPECT_EQ(E::shuffle(bank, a).bankIndex, E::shuffle(bank, b).bankIndex);
  QList<QList<int>> orders;
  for (int i = 0; i < 6; ++i) orders.append(E::shuffle(bank, a).bankIndex);
  // Two draws may agree by chance, so six are compared and only one difference is asked for. The
  // seed is fixed, so the outcome is the same on each run.
  EXPECT_GT(std::set<QList<int>>(orders.begin(), orders.end()).size(), 1u);
}

TEST(PhaseExamShuffle, UploadMapsAnswersBackToTheServersOrder) {
  // Shown question 0 is bank question 2 ("pg", options as in O = [2,0,3,1]),
  // shown 1 is bank 0 (matching, right column R = [1,2,0]), shown 2 is bank 1
  // (sorting), bank 3 was skipped.
  const QList<PhaseQuizQuestion> shown = {pg({"c", "a", "d", "b"}, 2), matching({"p", "q"}, {"r1", "r2", "r0"}, {}),
                                          sorting({"x", "y"}, {1, 0}), pg({}, 0)};
  const QList<int> bankIndex = {2, 0, 1, 3};
  const QList<QList<int>> perms = {{2, 0, 3, 1}, {1, 2, 0}, {}, {}};
  const QList<Json> answers = {1, Json::array({2, 7}), Json::array({1, 0}), nullptr};
  // Shown 0 was answered 1, which its permutation turns into 0, stored at bank place 2. Shown 1
  // gives [2,7]: 2 maps to 0 and 7 is outside the column, so -1, stored at place 0. Shown 2 has no
  // permutation and goes to place 1 as it is. Place 3 was skipped and place 4 never shown, so both
  // stay null.
  const Json upload = E::uploadArray(5, shown, bankIndex, perms, answers);
  EXPECT_EQ(upload, Json::parse(R"([[0,-1],[1,0],0,null,null])"));
  // Only answered questions are filled.
  EXPECT_EQ(E::uploadArray(2, shown, bankIndex, perms, {}), Json::parse("[null,null]"));
}

TEST(PhaseExamGate, TokenComparisonAndLockedReasons) {
  const QuizTokenState open{QString("AbC123"), true, QString("X TKJ"), std::nullopt};
  const QuizTokenState closed{QString("AbC123"), false, std::nullopt, std::nullopt};
  // White space around the typed token is ignored, but capitals count.
  EXPECT_TRUE(QuizGateService::accepts("  AbC123 \n", open));
  EXPECT_FALSE(QuizGateService::accepts("abc123", open));
  EXPECT_FALSE(QuizGateService::accepts("", QuizTokenState{QString(""), true, {}, {}}));
  // The right token is refused until it is released, and also when no state could be fetched.
  EXPECT_FALSE(QuizGateService::accepts("AbC123", closed));
  EXPECT_FALSE(QuizGateService::accepts("AbC123", std::nullopt));

  // The reasons are tried in this order: no class code, no server state, then the release. The
  // missing code wins even with an open token.
  EXPECT_EQ(E::lockedReason(false, open, 2),
            QString::fromUtf8("Pasang Kode Kelas dulu \u2014 minta kode ke guru, lalu ketuk \"Kelas & Server\"."));
  EXPECT_EQ(E::lockedReason(true, std::nullopt, 2),
            "Tidak bisa terhubung ke server ulangan. Periksa internet atau alamat server (Kelas & Server).");
  // With a class code and a released token, the one reason left is a wrong entry.
  EXPECT_EQ(E::lockedReason(true, open, 2), "Token salah. Minta token Fase 2 ke guru.");
  EXPECT_EQ(E::lockedReason(true, closed, 2),
            "Token Fase 2 belum dirilis oleh guru. Tunggu guru membagikannya saat ulangan dimulai.");
}
