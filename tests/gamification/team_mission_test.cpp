// The team mission of a running team challenge over a team service whose
// answers the test gives: the hand-in sequence through the three phases, the
// learner's own help request, the messages, one operation at a time and an
// answer that arrives after the section went away.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "fake_team.h"
#include "services/challenges/team_mission_model.h"

namespace {

using HandIn = TeamMissionModel::HandIn;

FlowchartChallenge teamChallenge() {
  FlowchartChallenge c;
  c.id = QStringLiteral("luas_persegi");
  c.title = QStringLiteral("Luas Persegi");
  c.teamMode = true;
  c.targetMin = 80;
  return c;
}

ChallengeCheckResult checked(int passedTests, int total) {
  ChallengeCheckResult r;
  for (int i = 0; i < total; ++i) r.tests << ChallengeTestResult{i < passedTests, {}, {}};
  r.passed = passedTests == total;
  return r;
}

HelpRequest request(qint64 id, const QString& nis, const QString& name, const QString& kind,
                    const QString& status = QStringLiteral("open")) {
  HelpRequest h;
  h.id = id;
  h.fromNis = nis;
  h.fromName = name;
  h.kind = kind;
  h.status = status;
  return h;
}

TeamAttempt attempt(bool passed) { return TeamAttempt{passed}; }

QStringList chipTexts(const TeamMissionModel& m) {
  QStringList out;
  for (const auto& c : m.chips()) out << c.text();
  return out;
}

}  // namespace

TEST(TeamMission, StartsWithTheStoredStatesAndAsksForTheChallengesState) {
  FakeTeam team;
  TeamMissionModel model(team, teamChallenge());
  EXPECT_EQ(team.loads, 1);
  EXPECT_EQ(team.stateLoads, 1);
  EXPECT_TRUE(team.calls.isEmpty());  // the fetch waits for the first frame
  EXPECT_TRUE(model.loading());
  EXPECT_EQ(model.targetText(), "🎯 target 80");
  EXPECT_EQ(chipTexts(model), QStringList({"○ Pikir Sendiri", "○ Kerja Tim", "○ Coba Lagi"}));
  // Nothing but the chips and the loading line before a state exists, even after a passing check.
  model.setResult(checked(3, 3));
  EXPECT_EQ(model.handIn(), HandIn::none);
  EXPECT_FALSE(model.canAskHelp());
  EXPECT_TRUE(model.memberRows().isEmpty());

  model.fetchState();
  ASSERT_EQ(team.callNames(), QStringList({"fetchChallengeState"}));
  EXPECT_EQ(team.calls[0].args, QStringList({"luas_persegi"}));
  QSignalSpy changed(&model, &TeamMissionModel::changed);
  team.setChallengeState("luas_persegi", {});
  EXPECT_EQ(changed.count(), 1);
  EXPECT_FALSE(model.loading());
  EXPECT_EQ(model.handIn(), HandIn::individual);
}

TEST(TeamMission, HandInSequenceThroughThePhases) {
  FakeTeam team;
  team.nis = "24A001";
  TeamMissionModel model(team, teamChallenge());
  TeamChallengeStateData s;
  TeamMemberProgress rina;
  rina.name = "Rina";
  rina.individual = 100;
  rina.done = true;
  TeamMemberProgress adi;
  adi.name = "Adi";
  s.members = {rina, adi};
  s.helpRequests = {request(7, "24A002", "Rina", "kondisi")};
  team.setChallengeState("luas_persegi", s);
  EXPECT_EQ(model.memberRows(), QStringList({"🟢 Rina — indiv: 100 · ulang: —", "🟡 Adi — indiv: — · ulang: —"}));

  // Before a check: no hand-in, but the requests and the call for help.
  EXPECT_EQ(model.handIn(), HandIn::none);
  EXPECT_TRUE(model.banner().isEmpty());
  ASSERT_EQ(model.helpRows().size(), 1);
  EXPECT_TRUE(model.canAskHelp());
  // A failing check changes nothing of that.
  model.setResult(checked(1, 3));
  EXPECT_EQ(model.handIn(), HandIn::none);

  model.setResult(checked(3, 3));
  EXPECT_EQ(model.banner(), "🔥 Misi Baru! Kamu sudah paham — bantu 1 temanmu yang lagi nyangkut.");
  QSignalSpy messages(&model, &TeamMissionModel::message);
  struct Step {
    HandIn offered;
    const char* phase;
    const char* message;
    std::function<void(TeamChallengeStateData&)> serverAfter;
  };
  const QList<Step> steps = {
      {HandIn::individual, "individual", "Tercatat! Pikir Sendiri selesai.",
       [](TeamChallengeStateData& d) { d.individual = attempt(true); }},
      // A team attempt that did not pass keeps the team hand-in.
      {HandIn::team, "team", "Mantap! Solusi tim terkirim.", [](TeamChallengeStateData& d) { d.team = attempt(false); }},
      {HandIn::team, "team", "Mantap! Solusi tim terkirim.", [](TeamChallengeStateData& d) { d.team = attempt(true); }},
      {HandIn::retry, "retry", "Coba Lagi tercatat. Kamu keren!", [](TeamChallengeStateData& d) { d.retry = attempt(false); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.phase);
    ASSERT_EQ(model.handIn(), step.offered);
    model.handInNow();
    EXPECT_TRUE(model.busy());
    ASSERT_NE(team.last("submitPhase"), nullptr);
    EXPECT_EQ(team.last("submitPhase")->args, QStringList({"luas_persegi", step.phase, "3", "3"}));
    step.serverAfter(s);
    team.setChallengeState("luas_persegi", s);  // the service refreshes before it answers
    ASSERT_TRUE(team.answer("submitPhase", std::nullopt));
    EXPECT_FALSE(model.busy());
    EXPECT_EQ(messages.takeLast().at(0).toString(), step.message);
  }
  EXPECT_EQ(model.handIn(), HandIn::none);
  EXPECT_EQ(chipTexts(model), QStringList({"✓ Pikir Sendiri", "✓ Kerja Tim", "✓ Coba Lagi"}));
  EXPECT_EQ(team.callNames().count("submitPhase"), 4);

  // A new check clears the result while it runs: no hand-in meanwhile.
  s.retry.reset();
  team.setChallengeState("luas_persegi", s);
  EXPECT_EQ(model.handIn(), HandIn::retry);
  model.setResult(std::nullopt);
  EXPECT_EQ(model.handIn(), HandIn::none);
  EXPECT_TRUE(model.banner().isEmpty());
}

TEST(TeamMission, OwnRequestOffersNoHelpAndNoSecondCall) {
  // The learner's number and name as the profile gives them, and whose request is open.
  struct Case {
    const char* what;
    const char* myNis;
    const char* myName;
    const char* fromNis;
    const char* fromName;
    bool canHelp;
  };
  const QList<Case> cases = {
      {"another number", "24A001", "Adi", "24A002", "Rina", true},
      {"own number", "24A001", "Adi", "24A001", "Adi", false},
      {"own number, the name spelt otherwise", "24A001", "Adi", "24A001", "Adi P.", false},
      {"same name, another number", "24A001", "Adi", "24A009", "Adi", true},
      {"no number: known by name", "", "Adi", "", "Adi", false},
      {"no number: another name", "", "Adi", "", "Rina", true},
      {"no number: a classmate with a number", "", "Adi", "24A002", "Adi", true},
      {"no profile at all", "", "", "", "Adi", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeTeam team;
    team.nis = c.myNis;
    team.name = c.myName;
    TeamMissionModel model(team, teamChallenge());
    TeamChallengeStateData s;
    s.helpRequests = {request(5, c.fromNis, c.fromName, "input"),
                      request(6, "24A003", "Sari", "umum", "resolved")};
    team.setChallengeState("luas_persegi", s);
    const auto rows = model.helpRows();
    ASSERT_EQ(rows.size(), 1);  // resolved requests are not listed
    EXPECT_EQ(rows[0].text, QString("🙋 ") + c.fromName + " — Aku bingung menentukan input");
    EXPECT_EQ(rows[0].canHelp, c.canHelp);
    EXPECT_EQ(model.canAskHelp(), c.canHelp);
    // Resolving one's own request is not started even when asked for.
    model.help(5);
    EXPECT_EQ(team.callNames().contains("resolveHelpRequest"), c.canHelp);
  }
}

TEST(TeamMission, HelpKindsAndRequests) {
  FakeTeam team;
  team.nis = "24A001";
  TeamMissionModel model(team, teamChallenge());
  TeamChallengeStateData s;
  s.helpRequests = {request(1, "24A002", "Rina", "paham_soal"), request(2, "24A003", "Budi", "tanya_guru")};
  team.setChallengeState("luas_persegi", s);
  const auto rows = model.helpRows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].text, "🙋 Rina — Aku belum paham soalnya");
  EXPECT_EQ(rows[1].text, "🙋 Budi — tanya_guru");  // a kind outside the list shows as it is
  ASSERT_EQ(TeamMissionModel::helpKinds().size(), 7);
  EXPECT_EQ(TeamMissionModel::helpKinds().last(), qMakePair(QString("umum"), QString("Aku butuh bantuan")));

  QSignalSpy messages(&model, &TeamMissionModel::message);
  model.askHelp("kode");
  EXPECT_EQ(team.last("createHelpRequest")->args, QStringList({"kode", "luas_persegi"}));
  team.answer("createHelpRequest", std::nullopt);
  model.help(2);
  EXPECT_EQ(team.last("resolveHelpRequest")->args, QStringList({"2", "luas_persegi"}));
  team.answer("resolveHelpRequest", std::nullopt);
  ASSERT_EQ(messages.count(), 2);
  EXPECT_EQ(messages[0][0].toString(), "Permintaan dikirim — semoga temanmu segera membantu!");
  EXPECT_EQ(messages[1][0].toString(), "Mantap! Kamu dapat Poin Ngebantu.");
}

TEST(TeamMission, ResultCodesBecomeMessages) {
  const QList<std::pair<std::optional<QString>, QString>> table = {
      {std::nullopt, "OK!"},
      {"no_identity", "Masuk dengan kode kelas dulu ya."},
      {"no_team", "Gabung tim dulu lewat menu Gamifikasi."},
      {"offline", "Belum ada internet — coba lagi setelah tersambung."},
      {"rate_limited", "Terlalu sering. Coba sebentar lagi."},
      {"server_error", "Gagal. Coba lagi."},
      {"already_resolved", "Gagal. Coba lagi."},
  };
  for (const auto& [code, text] : table) EXPECT_EQ(TeamMissionModel::messageFor(code, "OK!"), text) << code.value_or("none").toStdString();

  // An answer given at once (the service without a class code) still ends busy.
  FakeTeam team;
  team.immediate = std::optional<QString>("no_identity");
  TeamMissionModel model(team, teamChallenge());
  team.setChallengeState("luas_persegi", {});
  QSignalSpy messages(&model, &TeamMissionModel::message);
  model.askHelp("umum");
  EXPECT_FALSE(model.busy());
  ASSERT_EQ(messages.count(), 1);
  EXPECT_EQ(messages[0][0].toString(), "Masuk dengan kode kelas dulu ya.");
}

TEST(TeamMission, OneOperationAtATimeAndNoMessageAfterTheSectionWent) {
  FakeTeam team;
  auto model = std::make_unique<TeamMissionModel>(team, teamChallenge());
  TeamChallengeStateData s;
  s.helpRequests = {request(3, "24A002", "Rina", "error")};
  team.setChallengeState("luas_persegi", s);
  model->setResult(checked(2, 2));
  QSignalSpy messages(model.get(), &TeamMissionModel::message);
  model->handInNow();
  model->handInNow();
  model->help(3);
  model->askHelp("umum");
  EXPECT_EQ(team.callNames(), QStringList({"submitPhase"}));
  EXPECT_TRUE(model->busy());
  team.answer("submitPhase", QString("no_team"));
  EXPECT_FALSE(model->busy());
  EXPECT_EQ(messages.takeFirst().at(0).toString(), "Gabung tim dulu lewat menu Gamifikasi.");
  // The state is unchanged by a failure: the same hand-in is offered again.
  EXPECT_EQ(model->handIn(), HandIn::individual);

  model->help(3);
  model.reset();  // the panel left the challenge while the request ran
  EXPECT_TRUE(team.answer("resolveHelpRequest", std::nullopt));
  EXPECT_EQ(messages.count(), 0);
}
