// The challenge panel over a session whose checks answer when the test says:
// the check button while checking, the result box texts, the success box,
// the hint button running out, the badge callback and the keys.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "challenge_fixture.h"
#include "widgets/challenge_panel.h"

namespace {

ChallengeCheckResult result(QList<ChallengeTestResult> tests, QStringList feedback = {}) {
  ChallengeCheckResult r;
  r.tests = std::move(tests);
  r.feedback = std::move(feedback);
  r.passed = r.feedback.isEmpty() && r.passedCount() == r.tests.size();
  return r;
}

class PanelTest : public ChallengeTest {
 protected:
  void SetUp() override {
    ChallengeTest::SetUp();
    holdChecks();
    panel = std::make_unique<ChallengePanel>(
        *session, model, [this](const QList<GamificationBadge>& b) { badgeCalls << b.size(); }, [this] { ++exits; });
    panel->resize(320, 900);
    panel->show();
  }
  void TearDown() override {
    panel.reset();
    ChallengeTest::TearDown();
  }
  bool shows(const QString& text) const { return panel->shownTexts().contains(text); }
  QStringList named(const char* name) const {
    QStringList out;
    for (QLabel* l : panel->findChildren<QLabel*>(name))
      if (l->isVisibleTo(panel.get())) out << l->text();
    return out;
  }

  std::unique_ptr<ChallengePanel> panel;
  QList<qsizetype> badgeCalls;
  int exits = 0;
};

}  // namespace

TEST(ChallengePanelTexts, HeadingsAndLevelColours) {
  EXPECT_EQ(ChallengePanel::resultHeading(true, 3, 3), "✅ Semua 3 test case lulus!");
  EXPECT_EQ(ChallengePanel::resultHeading(false, 1, 3), "❌ 1/3 test case lulus");
  EXPECT_EQ(ChallengePanel::resultHeading(false, 3, 3), "❌ 3/3 test case lulus");
  EXPECT_EQ(ChallengePanel::levelColour("sedang").rgba(), 0xFFF57C00);
  EXPECT_EQ(ChallengePanel::levelColour("sulit").rgba(), 0xFFE53935);
  EXPECT_EQ(ChallengePanel::levelColour("mudah").rgba(), 0xFF388E3C);
  EXPECT_EQ(ChallengePanel::levelColour("x").rgba(), 0xFF388E3C);
}

TEST_F(PanelTest, CheckingResultsAndSuccess) {
  EXPECT_TRUE(shows("Pilih tantangan dari daftar untuk mulai."));
  session->start(builtin("luas_persegi"), model);
  EXPECT_TRUE(shows(builtin("luas_persegi").title));
  EXPECT_TRUE(shows("Dasar (Output & Variabel)"));
  EXPECT_EQ(named("pointsChip"), QStringList{QStringLiteral("+%1 Poin Jago").arg(builtin("luas_persegi").xp)});
  EXPECT_EQ(named("levelChip"), QStringList{builtin("luas_persegi").level});
  EXPECT_TRUE(named("doneChip").isEmpty());
  EXPECT_TRUE(named("resultHeading").isEmpty());

  // Two presses: one check; the button says so while it runs.
  QTest::mouseClick(panel->checkButton(), Qt::LeftButton);
  EXPECT_EQ(panel->checkButton()->text(), "Memeriksa…");
  EXPECT_FALSE(panel->checkButton()->isEnabled());
  QTest::mouseClick(panel->checkButton(), Qt::LeftButton);
  ASSERT_EQ(waiting.size(), 1);

  // A fixed output of 16: one of three, and an empty run shown as "(kosong)".
  waiting.takeFirst()(result({{true, "16", "16"}, {false, "49", "16"}, {false, "100", ""}}));
  EXPECT_EQ(panel->checkButton()->text(), "Cek Jawaban");
  EXPECT_TRUE(panel->checkButton()->isEnabled());
  EXPECT_EQ(named("resultHeading"), QStringList{"❌ 1/3 test case lulus"});
  EXPECT_EQ(named("resultRow"),
            QStringList({"✅ Output: 16", "❌ Diharapkan: 49 · Didapat: 16", "❌ Diharapkan: 100 · Didapat: (kosong)"}));
  EXPECT_FALSE(panel->findChild<QWidget*>("successBox")->isVisibleTo(panel.get()));
  EXPECT_TRUE(badgeCalls.isEmpty());

  // All tests right but a rule broken: red, 3 of 3, the warning, no success box.
  panel->checkButton()->click();
  waiting.takeFirst()(result({{true, "9", "9"}, {true, "49", "49"}, {true, "100", "100"}},
                             {"Jangan menaruh seluruh jawaban dalam satu node output — susun logikanya."}));
  EXPECT_EQ(named("resultHeading"), QStringList{"❌ 3/3 test case lulus"});
  EXPECT_EQ(named("feedbackRow"), QStringList{"⚠️ Jangan menaruh seluruh jawaban dalam satu node output — susun logikanya."});
  EXPECT_FALSE(panel->findChild<QWidget*>("successBox")->isVisibleTo(panel.get()));

  // Passed: the success box, the done chip and the badges of the first completion.
  panel->checkButton()->click();
  waiting.takeFirst()(result({{true, "9", "9"}, {true, "49", "49"}, {true, "100", "100"}}));
  EXPECT_EQ(named("resultHeading"), QStringList{"✅ Semua 3 test case lulus!"});
  EXPECT_TRUE(panel->findChild<QWidget*>("successBox")->isVisibleTo(panel.get()));
  EXPECT_EQ(named("successPoints"), QStringList{QStringLiteral("Kamu mendapat +%1 Poin Jago").arg(builtin("luas_persegi").xp)});
  EXPECT_EQ(named("doneChip"), QStringList{"✓"});
  EXPECT_EQ(badgeCalls, QList<qsizetype>{2});  // first_step, challenge_1
  // Again: still shown as solved, no badges, the callback not called with an empty list.
  panel->checkButton()->click();
  waiting.takeFirst()(result({{true, "9", "9"}}));
  EXPECT_EQ(badgeCalls.size(), 1);
}

TEST_F(PanelTest, HintsRunOutAndKeysWork) {
  session->start(builtin("sapa_aku"), model);
  panel->hintButton()->setFocus();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(panel->hintButton()->isEnabled()) << i;
    QTest::keyClick(panel->hintButton(), i % 2 ? Qt::Key_Space : Qt::Key_Return);
  }
  EXPECT_FALSE(panel->hintButton()->isEnabled());
  const QStringList& hints = builtin("sapa_aku").hints;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(shows(QStringLiteral("%1. %2").arg(i + 1).arg(hints[i]))) << i;
  EXPECT_TRUE(shows("💡 Petunjuk"));

  // Enter on the check button checks; Enter on "Keluar Tantangan" calls the exit callback.
  panel->checkButton()->setFocus();
  QTest::keyClick(panel->checkButton(), Qt::Key_Enter);
  EXPECT_EQ(waiting.size(), 1);
  panel->exitButton()->setFocus();
  QTest::keyClick(panel->exitButton(), Qt::Key_Return);
  EXPECT_EQ(exits, 1);
}
