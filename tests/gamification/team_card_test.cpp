// The team card ("Tim Kamu") over a team service whose answers the test
// gives: the messages of the result codes, one request at a time, the
// learner marked in the member list, the waiting line, the dialogs by keys,
// and a queued request the server refused while the card sent the queue.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "fake_team.h"
#include "services/challenges/tim_kamu_card_state.h"
#include "widgets/snack_bar.h"
#include "widgets/tim_kamu_card.h"

namespace {

TeamInfo elang() {
  TeamInfo t;
  t.id = 3;
  t.name = "Tim Elang";
  t.code = "T4K9QZ";
  t.members = {{"24A001", "Wulan", "ketua"}, {"24A002", "Hana", "anggota"}, {"", "Budi", "anggota"}};
  return t;
}

QStringList lines(const TimKamuCardState& s) {
  QStringList out;
  for (const auto& m : s.members()) out << m.name + (m.leader ? " | ketua" : "");
  return out;
}

}  // namespace

TEST(TeamCard, ResultCodesBecomeMessages) {
  const QList<std::pair<const char*, const char*>> table = {
      {"no_identity", "Masuk dengan kode kelas dulu ya."},
      {"invalid_params", "Isian belum benar."},
      {"name_taken", "Nama tim sudah dipakai di kelasmu."},
      {"team_not_found", "Kode gabung tidak ditemukan."},
      {"team_full", "Tim itu sudah penuh."},
      {"already_in_team", "Kamu sudah punya tim."},
      {"offline", "Belum ada internet — permintaan disimpan, menyusul saat online."},
      {"rate_limited", "Terlalu sering. Coba sebentar lagi."},
      {"server_error", "Gagal. Coba lagi."},
      {"class_not_found", "Gagal. Coba lagi."},
  };
  for (const auto& [code, text] : table) EXPECT_EQ(TimKamuCardState::errorMessage(code), text) << code;
}

TEST(TeamCard, OneRequestAtATimeWithTheTrimmedInput) {
  FakeTeam team;
  TimKamuCardState state(team);
  EXPECT_EQ(team.loads, 1);
  QSignalSpy messages(&state, &TimKamuCardState::message);
  state.createTeam("  Tim Elang ");
  state.createTeam("Tim Rajawali");
  state.joinTeam("abc");
  EXPECT_EQ(team.callNames(), QStringList{"createTeam"});
  EXPECT_EQ(team.calls[0].args, QStringList{"Tim Elang"});
  EXPECT_TRUE(state.busy());
  team.answer("createTeam", QString("name_taken"));
  EXPECT_FALSE(state.busy());
  EXPECT_EQ(messages.takeFirst().at(0).toString(), "Nama tim sudah dipakai di kelasmu.");

  // A code in lower case goes as typed (trimmed): the service writes it in capitals.
  state.joinTeam(" t4k9qz ");
  EXPECT_EQ(team.last("joinTeam")->args, QStringList{"t4k9qz"});
  team.setTeamState({elang(), 0, std::nullopt});
  team.answer("joinTeam", std::nullopt);
  EXPECT_EQ(messages.takeFirst().at(0).toString(), "Mantap! Tim kamu tersimpan.");

  // An answer after the card went away shows nothing.
  auto gone = std::make_unique<TimKamuCardState>(team);
  QSignalSpy late(gone.get(), &TimKamuCardState::message);
  gone->createTeam("Tim Hiu");
  gone.reset();
  EXPECT_TRUE(team.answer("createTeam", std::nullopt));
  EXPECT_EQ(late.count(), 0);
}

TEST(TeamCard, TheLearnerIsMarkedByNumber) {
  struct Case {
    const char* nis;
    QStringList expected;
  };
  const QList<Case> cases = {
      {"24A002", {"Wulan | ketua", "Hana (kamu)", "Budi"}},
      // No number: nobody is marked, not even a member without one.
      {"", {"Wulan | ketua", "Hana", "Budi"}},
  };
  for (const Case& c : cases) {
    FakeTeam team;
    team.nis = c.nis;
    team.setTeamState({elang(), 0, std::nullopt});
    TimKamuCardState state(team);
    team.nis = "24A001";  // read once: a later change of the profile does not count
    EXPECT_EQ(lines(state), c.expected) << c.nis;
  }
}

TEST(TeamCard, AQueuedRequestRefusedDuringTheSyncIsTold) {
  FakeTeam team;
  TimKamuCardState state(team);
  QSignalSpy messages(&state, &TimKamuCardState::message);
  state.start();
  ASSERT_EQ(team.callNames(), QStringList{"syncNow"});
  team.setTeamState({std::nullopt, 0, QString("team_full")});
  team.answerSync(true);
  ASSERT_EQ(messages.count(), 1);
  EXPECT_EQ(messages[0][0].toString(), "Tim itu sudah penuh.");
  // Shown again later, the same old refusal is not told twice.
  state.start();
  team.answerSync(true);
  EXPECT_EQ(messages.count(), 1);
}

TEST(TeamCard, CardShowsTheTeamOrTheWayToOne) {
  FakeTeam team;
  team.nis = "24A001";
  TimKamuCard card(team);
  card.resize(340, 400);
  card.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return team.callNames().contains("syncNow"); }, 2000));
  EXPECT_TRUE(card.shownTexts().contains("Belum punya tim. Buat tim baru atau gabung memakai kode dari temanmu."));
  EXPECT_TRUE(card.createButton()->isVisible());

  team.setTeamState({elang(), 0, std::nullopt});
  QStringList texts = card.shownTexts();
  EXPECT_FALSE(card.createButton()->isVisible());
  for (const char* s : {"Tim Kamu", "Tim Elang", "Kode: T4K9QZ", "Wulan (kamu)", "👑 ketua", "Hana", "Budi"})
    EXPECT_TRUE(texts.contains(s)) << s;
  EXPECT_EQ(texts.count("👑 ketua"), 1);
  EXPECT_FALSE(texts.contains("⏳ Menunggu sinkron…"));
  team.setTeamState({elang(), 2, std::nullopt});
  EXPECT_TRUE(card.shownTexts().contains("⏳ Menunggu sinkron…"));
  // Without a team the waiting line is not shown, only the way to a team.
  team.setTeamState({std::nullopt, 1, std::nullopt});
  EXPECT_FALSE(card.shownTexts().contains("⏳ Menunggu sinkron…"));
}

TEST(TeamCard, DialogsByKeys) {
  FakeTeam team;
  TimKamuCard card(team);
  card.show();

  // Create: the field limited to 40 with a counter; Enter confirms.
  card.createButton()->setFocus();
  QTest::keyClick(card.createButton(), Qt::Key_Return);
  auto* dialog = card.window()->findChild<QDialog*>("teamCreateDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Buat Tim");
  auto* field = dialog->findChild<QLineEdit*>("teamField");
  EXPECT_TRUE(field->hasFocus() || QApplication::focusWidget() == nullptr);
  EXPECT_EQ(field->maxLength(), 40);
  EXPECT_EQ(field->placeholderText(), "mis. Tim Elang");
  QTest::keyClicks(field, " Tim Elang ");
  EXPECT_EQ(dialog->findChild<QLabel*>("teamFieldCounter")->text(), "11/40");
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_NE(team.last("createTeam"), nullptr);
  EXPECT_EQ(team.last("createTeam")->args, QStringList{"Tim Elang"});
  EXPECT_FALSE(card.createButton()->isEnabled());
  EXPECT_EQ(card.openJoinDialog(), nullptr);  // busy: no second request
  team.answer("createTeam", QString("offline"));
  ASSERT_NE(SnackBar::current(card.window()), nullptr);
  EXPECT_EQ(SnackBar::current(card.window())->text(), "Belum ada internet — permintaan disimpan, menyusul saat online.");

  // Join: capitals as typed, at most 8; Escape cancels.
  QDialog* join = card.openJoinDialog();
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->windowTitle(), "Gabung Tim");
  auto* code = join->findChild<QLineEdit*>("teamField");
  EXPECT_EQ(code->maxLength(), 8);
  EXPECT_EQ(code->placeholderText(), "mis. T4K9QZ");
  QTest::keyClicks(code, "t4k9qz");
  EXPECT_EQ(code->text(), "T4K9QZ");
  QTest::keyClick(code, Qt::Key_Escape);
  EXPECT_EQ(team.last("joinTeam"), nullptr);
  join = card.openJoinDialog();
  code = join->findChild<QLineEdit*>("teamField");
  QTest::keyClicks(code, "elg4");
  join->findChild<QPushButton*>("teamDialogOk")->click();
  ASSERT_NE(team.last("joinTeam"), nullptr);
  EXPECT_EQ(team.last("joinTeam")->args, QStringList{"ELG4"});
}
