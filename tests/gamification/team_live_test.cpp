// The team card and the team mission on the application's team service,
// against the class simulator: a team formed through the card, a teammate's
// help request offered for help, and a hand-in that the server records and
// that moves the mission on to the team phase.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/builtin_challenges.h"
#include "models/flowchart_model.h"
#include "points_fixture.h"
#include "services/challenges/challenge_service.h"
#include "services/challenges/challenge_session_controller.h"
#include "services/challenges/team_mission_model.h"
#include "services/classroom/team_service.h"
#include "support/class_simulator.h"
#include "support/test_env.h"
#include "widgets/challenge_panel.h"
#include "widgets/snack_bar.h"
#include "widgets/team_mission_section.h"
#include "widgets/tim_kamu_card.h"

// The steps build on one another: the team formed through the card gives the help request its team
// id, and the hand-in at the end needs both that team and a passing check. A failed ASSERT
// therefore stops the test, since later steps would only report follow-on errors.
TEST_F(PointsTest, TeamFormedByTheCardWorksTheMission) {
  qvtest::ClassSimulator sim(server);
  QString failure;
  ASSERT_TRUE(sim.loadFile(qvtest::dataPath("classroom/class.json"), &failure)) << failure.toStdString();
  QuizServerClient::setClassCode("RPL-XA");
  QuizServerClient::setStudentName("Wulan Nugroho");
  // Set before the card is built, because the card reads the number once. Set later, Wulan would
  // stay unmarked and the wait for "(kamu)" would time out.
  QuizServerClient::setStudentNis("24A001");
  TeamService team(*prefs);

  TimKamuCard card(team);
  card.show();
  QDialog* create = card.openCreateDialog();
  ASSERT_NE(create, nullptr);
  QTest::keyClicks(create->findChild<QLineEdit*>("teamField"), "Tim Elang");
  QTest::keyClick(create->findChild<QLineEdit*>("teamField"), Qt::Key_Return);
  // The marked name appears only when the team has arrived and its member number matches the
  // learner's.
  const bool formed = QTest::qWaitFor([&] { return card.shownTexts().contains("Wulan Nugroho (kamu)"); }, 5000);
  ASSERT_TRUE(formed) << card.shownTexts().join(" / ").toStdString() << " requests " << server.requests().size();
  EXPECT_TRUE(card.shownTexts().contains("👑 ketua"));
  ASSERT_EQ(sim.teams().size(), 1);
  EXPECT_TRUE(card.shownTexts().contains("Kode: " + sim.teams()[0].code));

  // Hana joins and asks for help with the condition.
  sim.teams()[0].members.append({"24A002", "Hana Wibowo", "anggota"});
  // The record goes straight into the simulator, so nothing tells the client about it. It has to
  // be there before the section fetches its state.
  qvtest::ClassSimulator::HelpRecord help;
  help.id = 77;
  help.teamId = sim.teams()[0].id;
  help.challengeId = "luas_persegi";
  // Differs from the learner's 24A001, so the request gets a help button. With the learner's own
  // number the list of buttons would be empty.
  help.fromNis = "24A002";
  help.fromName = "Hana Wibowo";
  help.kind = "kondisi";
  sim.helpRequests().append(help);

  ChallengeService catalogue(*prefs, service());
  catalogue.load();
  ChallengeSessionController session(catalogue);
  FlowchartModel model;
  ChallengePanel panel(session, model, nullptr, nullptr);
  // Set before the session starts, since the panel builds the section when a team challenge
  // begins. The lambda holds the service by reference, which works because team is declared before
  // panel and so outlives it.
  panel.setTeamSectionFactory([&](ChallengeSessionController& s, QWidget* parent) { return new TeamMissionSection(team, s, parent); });
  panel.resize(360, 1400);
  panel.show();
  FlowchartChallenge challenge;
  for (const FlowchartChallenge& c : builtinChallenges())
    if (c.id == "luas_persegi") challenge = c;
  // Set on the local copy. Without it the panel makes no section and the wait below runs out.
  challenge.teamMode = true;
  session.start(challenge, model);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel.teamSection() && !panel.teamSection()->model().loading(); }, 5000));
  TeamMissionSection* section = panel.teamSection();
  EXPECT_TRUE(section->shownTexts().contains("🙋 Hana Wibowo — Aku bingung membuat kondisi"));
  ASSERT_EQ(section->helpButtons().size(), 1);

  // A right chart: side read, area computed and shown.
  model.restoreSnapshot(qv::parseJson(QByteArray(R"({"nextId": 6, "nodes": [
      {"id": 1, "x": 400, "y": 100, "title": "Start", "color": 4284922730, "shape": "rounded"},
      {"id": 3, "x": 400, "y": 220, "title": "Masukkan sisi", "color": 4294953512, "shape": "parallelogram", "payload": "sisi", "ioMode": "input"},
      {"id": 4, "x": 400, "y": 340, "title": "Hitung", "color": 4282557941, "shape": "rectangle", "payload": "luas = sisi * sisi"},
      {"id": 5, "x": 400, "y": 460, "title": "Tampilkan", "color": 4294953512, "shape": "parallelogram", "payload": "luas", "ioMode": "output"},
      {"id": 2, "x": 400, "y": 580, "title": "Stop", "color": 4293874512, "shape": "rounded"}],
    "edges": [{"from": 1, "to": 3}, {"from": 3, "to": 4}, {"from": 4, "to": 5}, {"from": 5, "to": 2}]})")));
  // The edges run 1, 3, 4, 5, 2, so an input of 7 gives luas = 7 * 7 = 49.
  panel.checkButton()->click();
  // Both conditions count: checking is also false before any check has begun, so a result must
  // exist too.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !session.checking() && session.lastResult(); }, 10000));
  ASSERT_TRUE(session.lastResult()->passed);
  EXPECT_EQ(section->handInButton()->text(), "Kirim Jawaban Individu");
  section->handInButton()->click();
  // The label follows the fetched state, not the click: it changes once the individual attempt is
  // recorded as passed and read back.
  ASSERT_TRUE(QTest::qWaitFor([&] { return section->handInButton()->text() == "Kirim Solusi Tim"; }, 5000));
  EXPECT_TRUE(section->shownTexts().contains("✓ Pikir Sendiri"));
  const auto submits = server.requests("/api/team_submit.php");
  ASSERT_EQ(submits.size(), 1);
  EXPECT_EQ(submits[0].formValue("phase"), "individual");
  EXPECT_EQ(submits[0].formValue("passed"), "1");
  // Waited for separately, because the refreshed state can change the button before the message is
  // shown.
  ASSERT_TRUE(QTest::qWaitFor([&] { return SnackBar::current(panel.window()) != nullptr; }, 2000));
  EXPECT_EQ(SnackBar::current(panel.window())->text(), "Tercatat! Pikir Sendiri selesai.");
}
