// The team mission inside the challenge panel: a new section (with the
// student number read anew) for each team challenge, none for others; the
// hand-in button, the buttons disabled while an operation runs, "Bantu ✓"
// only on other learners' requests, and the dialog of help kinds by keys.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "challenge_fixture.h"
#include "fake_team.h"
#include "services/challenges/team_mission_model.h"
#include "widgets/challenge_panel.h"
#include "widgets/snack_bar.h"
#include "widgets/team_mission_section.h"

namespace {

FlowchartChallenge builtinAsTeam(const QString& id, bool team = true) {
  FlowchartChallenge c = builtin(id);
  c.teamMode = team;
  return c;
}

HelpRequest request(qint64 id, const QString& nis, const QString& name) {
  HelpRequest h;
  h.id = id;
  h.fromNis = nis;
  h.fromName = name;
  h.kind = QStringLiteral("kondisi");
  return h;
}

// The next widget that Tab reaches from `w` (labels are in the chain too).
QWidget* nextTabStop(QWidget* w) {
  for (QWidget* next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain())
    if (next->focusPolicy() & Qt::TabFocus) return next;
  return nullptr;
}

class SectionTest : public ChallengeTest {
 protected:
  void SetUp() override {
    ChallengeTest::SetUp();
    holdChecks();
    panel = std::make_unique<ChallengePanel>(*session, model, nullptr, nullptr);
    panel->setTeamSectionFactory([this](ChallengeSessionController& s, QWidget* parent) {
      return new TeamMissionSection(team, s, parent);
    });
    panel->resize(360, 1400);
    panel->show();
  }
  void TearDown() override {
    panel.reset();
    ChallengeTest::TearDown();
  }
  void pass() {
    panel->checkButton()->click();
    ASSERT_FALSE(waiting.isEmpty());
    ChallengeCheckResult r;
    r.tests = {{true, "9", "9"}, {true, "49", "49"}};
    r.passed = true;
    waiting.takeFirst()(r);
  }
  TeamMissionSection* section() const { return panel->teamSection(); }

  FakeTeam team;
  std::unique_ptr<ChallengePanel> panel;
};

}  // namespace

TEST_F(SectionTest, ANewSectionForEachTeamChallenge) {
  session->start(builtinAsTeam("sapa_aku", false), model);
  EXPECT_EQ(section(), nullptr);

  team.nis = "24A001";
  session->start(builtinAsTeam("luas_persegi"), model);
  QPointer<TeamMissionSection> first = section();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->shownTexts().contains("Memuat status tim…"));
  EXPECT_TRUE(first->shownTexts().contains("🎯 target 70"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return team.callNames().contains("fetchChallengeState"); }, 2000));
  EXPECT_EQ(team.last("fetchChallengeState")->args, QStringList{"luas_persegi"});

  // Straight on to another team challenge, the profile changed meanwhile: a
  // new section that asks for its own state and knows the new number.
  team.nis = "24A002";
  TeamChallengeStateData s;
  s.helpRequests = {request(4, "24A002", "Rina")};
  team.setChallengeState("jumlah_dua", s);
  session->start(builtinAsTeam("jumlah_dua"), model);
  ASSERT_TRUE(section());
  EXPECT_TRUE(first.isNull() || first != section());
  ASSERT_TRUE(QTest::qWaitFor([&] { return team.last("fetchChallengeState")->args == QStringList{"jumlah_dua"}; }, 2000));
  EXPECT_TRUE(section()->helpButtons().isEmpty());  // the learner's own request
  EXPECT_FALSE(section()->askButton()->isVisibleTo(section()));
  EXPECT_TRUE(section()->shownTexts().contains("🙋 Rina — Aku bingung membuat kondisi"));

  session->exit(model);
  EXPECT_EQ(section(), nullptr);
}

TEST_F(SectionTest, HandInAndHelpButtons) {
  team.nis = "24A001";
  session->start(builtinAsTeam("luas_persegi"), model);
  TeamChallengeStateData s;
  s.helpRequests = {request(8, "24A009", "Budi"), request(9, "24A001", "Adi")};
  team.setChallengeState("luas_persegi", s);
  ASSERT_TRUE(section());
  EXPECT_FALSE(section()->handInButton()->isVisibleTo(section()));
  EXPECT_EQ(section()->helpButtons().size(), 1);  // Budi's, not the learner's own
  EXPECT_EQ(section()->helpButtons()[0]->property("requestId").toLongLong(), 8);

  pass();
  QPushButton* handIn = section()->handInButton();
  ASSERT_TRUE(handIn->isVisibleTo(section()));
  EXPECT_EQ(handIn->text(), "Kirim Jawaban Individu");
  EXPECT_TRUE(section()->shownTexts().contains("🔥 Misi Baru! Kamu sudah paham — bantu 2 temanmu yang lagi nyangkut."));
  // Tab goes down the section as shown.
  EXPECT_EQ(nextTabStop(handIn), section()->helpButtons()[0]);
  EXPECT_EQ(nextTabStop(section()->helpButtons()[0]), section()->askButton());
  handIn->setFocus();
  QTest::keyClick(handIn, Qt::Key_Return);
  EXPECT_EQ(team.last("submitPhase")->args, QStringList({"luas_persegi", "individual", "2", "2"}));
  // While it runs every button is disabled.
  EXPECT_FALSE(handIn->isEnabled());
  EXPECT_FALSE(section()->helpButtons()[0]->isEnabled());
  s.individual = TeamAttempt{true};
  team.setChallengeState("luas_persegi", s);
  team.answer("submitPhase", std::nullopt);
  EXPECT_TRUE(handIn->isEnabled());
  EXPECT_EQ(handIn->text(), "Kirim Solusi Tim");
  SnackBar* bar = SnackBar::current(panel->window());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->text(), "Tercatat! Pikir Sendiri selesai.");
}

TEST_F(SectionTest, AskDialogByKeys) {
  session->start(builtinAsTeam("luas_persegi"), model);
  team.setChallengeState("luas_persegi", {});
  ASSERT_TRUE(section()->askButton()->isVisibleTo(section()));
  QDialog* dialog = section()->openAskDialog();
  ASSERT_NE(dialog, nullptr);
  QPointer<QDialog> alive(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Minta Bantuan Tim");
  QStringList labels;
  for (QPushButton* b : dialog->findChildren<QPushButton*>()) labels << b->text();
  EXPECT_EQ(labels.size(), 7);
  EXPECT_EQ(labels.first(), "Aku belum paham soalnya");
  // Escape closes without a request.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull() || !alive->isVisible(); }, 1000));
  EXPECT_FALSE(team.callNames().contains("createHelpRequest"));

  dialog = section()->openAskDialog();
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  QWidget* first = dialog->findChild<QPushButton*>("helpKind_paham_soal");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(dialog->focusWidget(), first);  // the first kind takes the focus at once
  QTest::keyClick(first, Qt::Key_Down);
  QWidget* second = dialog->findChild<QPushButton*>("helpKind_input");
  EXPECT_EQ(dialog->focusWidget(), second);
  QTest::keyClick(second, Qt::Key_Return);
  ASSERT_NE(team.last("createHelpRequest"), nullptr);
  EXPECT_EQ(team.last("createHelpRequest")->args, QStringList({"input", "luas_persegi"}));
}
