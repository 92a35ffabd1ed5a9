// The challenge catalogue: the built-ins, records read from the server, the
// merge of server lists, team missions, the unlock rule, completions and the
// fallback to the cached server list.
#include "data/builtin_challenges.h"
#include "points_fixture.h"
#include "services/challenges/challenge_service.h"

namespace {

QStringList idsOf(const QList<FlowchartChallenge>& list) {
  QStringList ids;
  for (const FlowchartChallenge& c : list) ids << c.id;
  return ids;
}

// Builds a record that the catalogue accepts with a phase such as 1. The one test matters, as a
// record without tests is left out of the list.
Json record(const char* id, qint64 phase, qint64 sortOrder = 0) {
  return {{"id", id},
          {"title", id},
          {"phase", phase},
          {"sort_order", sortOrder},
          {"tests", {{{"stdin", Json::array()}, {"expected", "x"}}}}};
}

class CatalogueTest : public PointsTest {
 protected:
  ChallengeService& catalogue() {
    // Made on first use, so a test can reset `challenges` and have the next call build a new
    // service over the same prefs, as after a restart of the app.
    if (!challenges) challenges = std::make_unique<ChallengeService>(*prefs, service());
    return *challenges;
  }
  void fetch() {
    bool done = false;
    catalogue().fetchServerChallenges(nullptr, [&] { done = true; });
    // The callback also has to come when the reply is bad and the cache is used. The 5 seconds
    // leave room for the scripted reply that is held back for 1.5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  }
  void serve(const Json& challenges, const Json& teamConfig = nullptr) {
    Json body = {{"ok", true}, {"challenges", challenges}};
    if (!teamConfig.is_null()) body["team_config"] = teamConfig;
    server.replyJson("/api/challenges_get.php", body);
  }
  void TearDown() override {
    // The service is built over prefs and service(), so it goes before the base class tears those
    // down.
    challenges.reset();
    PointsTest::TearDown();
  }
  std::unique_ptr<ChallengeService> challenges;
};

// The first five are phase 1 and the next five, "genap_ganjil" to "suhu_pascal", phase 2; the
// tests below place added server challenges by these borders.
const QStringList kBuiltinOrder = {"sapa_aku",     "luas_persegi",  "jumlah_dua",    "sapaan_dart",
                                   "bagi_int_c",   "genap_ganjil",  "nilai_terbesar", "kelulusan",
                                   "predikat_py",  "suhu_pascal",   "hitung_mundur", "jumlah_1_sd_n",
                                   "cek_prima",    "jumlah_genap",  "jumlah_digit",  "deret_fibonacci"};

}  // namespace

TEST(ChallengeRecords, BuiltinsAreTheSixteenInTheirOrder) {
  const QList<FlowchartChallenge>& builtins = builtinChallenges();
  ASSERT_EQ(builtins.size(), 16);
  const QList<int> testCounts = {1, 3, 3, 3, 3, 3, 3, 3, 4, 3, 3, 3, 2, 4, 3, 4};
  int anyContent = 0;
  for (qsizetype i = 0; i < builtins.size(); ++i) {
    const FlowchartChallenge& c = builtins[i];
    EXPECT_EQ(c.tests.size(), testCounts[i]) << c.id.toStdString();
    EXPECT_EQ(c.hints.size(), 3) << c.id.toStdString();
    EXPECT_TRUE(c.antiHardcode && !c.teamMode && c.targetMin == 70 && c.sortOrder == 0) << c.id.toStdString();
    for (const ChallengeTestCase& t : c.tests) anyContent += t.anyContent ? 1 : 0;
  }
  EXPECT_EQ(anyContent, 1);
  EXPECT_EQ(builtins[0].tests[0].toJson(), Json::parse(R"({"stdin":[],"expected":"Budi\nXII RPL 1\nProgrammer","any_content":true})"));
  EXPECT_EQ(builtins[15].langTag, QString("pascal"));
  EXPECT_EQ(builtins[4].emoji, "🏔️");
}

TEST(ChallengeRecords, ServerRecordsTakeDefaultsAndRefuseWrongKinds) {
  // The number id 5 becomes "5", phase 2.9 is cut to 2, and numbers among the hints and stdin
  // lines become text. The test entry 7 is no object and is dropped, which leaves one test. Fields
  // that are absent take their defaults.
  const FlowchartChallenge c = FlowchartChallenge::fromJson(qv::parseJson(QByteArray(
      R"({"id":5,"phase":2.9,"hints":["a",3],"tests":[{"stdin":[4,"x"],"expected":16},7],"anti_hardcode":0,"team_mode":1})")));
  EXPECT_EQ(c.id, "5");
  EXPECT_EQ(c.title, "");
  EXPECT_EQ(c.emoji, "🎯");
  EXPECT_EQ(c.level, "mudah");
  EXPECT_EQ(c.phase, 2);
  EXPECT_EQ(c.xp, 30);
  EXPECT_EQ(c.targetMin, 70);
  EXPECT_EQ(c.hints, QStringList({"a", "3"}));
  ASSERT_EQ(c.tests.size(), 1);
  EXPECT_EQ(c.tests[0].stdinLines, QStringList({"4", "x"}));
  EXPECT_EQ(c.tests[0].expected, "16");
  EXPECT_TRUE(c.antiHardcode);  // only JSON false switches it off
  EXPECT_FALSE(c.teamMode);
  EXPECT_FALSE(FlowchartChallenge::fromJson(Json{{"anti_hardcode", false}}).antiHardcode);
  // A field that is absent gets a default, but one of the wrong kind throws. The text "2" is
  // refused as a phase although the number 2.9 is taken.
  for (const char* bad : {R"({"phase":"2"})", R"({"xp":true})", R"({"lang_tag":1})", R"({"hints":"a"})",
                          R"({"tests":{}})", R"({"target_min":[]})"})
    EXPECT_THROW(FlowchartChallenge::fromJson(qv::parseJson(QByteArray(bad))), qv::JsonError) << bad;
  EXPECT_EQ(challengePhaseTitle(2), "Kondisi (Percabangan)");
  EXPECT_EQ(challengePhaseTitle(7), "Dasar (Output & Variabel)");
}

TEST_F(CatalogueTest, BuiltinsOpenOneAfterAnotherAndCompletionsRecordOnce) {
  catalogue().load();
  QList<FlowchartChallenge> all = catalogue().allChallenges();
  EXPECT_EQ(idsOf(all), kBuiltinOrder);
  QStringList open;
  for (const FlowchartChallenge& c : all)
    if (catalogue().isUnlocked(c)) open << c.id;
  EXPECT_EQ(open, QStringList({"sapa_aku"}));

  EXPECT_EQ(catalogue().completeChallenge(all[0]).size(), 2);  // first_step, challenge_1
  EXPECT_TRUE(catalogue().isUnlocked(all[1]));
  EXPECT_FALSE(catalogue().isUnlocked(all[2]));
  // Solving it again gives no badges, and the two lines below show that it adds neither a second
  // event nor more points.
  EXPECT_TRUE(catalogue().completeChallenge(all[0]).isEmpty());
  EXPECT_EQ(service().state().count("challenge_done"), 1);
  EXPECT_EQ(service().state().xp, 30);  // the event's points, not the challenge's 20
  EXPECT_EQ(prefs->getStringList(ChallengeService::kCompletedKey), QStringList({"sapa_aku"}));

  // A new run reads the completions.
  challenges.reset();
  catalogue().load();
  EXPECT_TRUE(catalogue().isCompleted("sapa_aku"));
  FlowchartChallenge stranger;
  stranger.id = "not_in_the_catalogue";
  EXPECT_TRUE(catalogue().isUnlocked(stranger));
}

TEST_F(CatalogueTest, ServerListReplacesExtendsAndConfiguresTeams) {
  Json replacement = record("genap_ganjil", 3);
  replacement["title"] = "Genap/Ganjil versi guru";
  // The two extras share phase and sort order and are served in reverse, so the order by id has to
  // come from the merge. "zero" and "negative" are refused for their phase, "no_tests" for its
  // missing tests and the last record for its empty id.
  serve({record("b_extra", 2), record("a_extra", 2), record("late", 2, 1), replacement, record("zero", 0),
         record("negative", -1), record("seven", 7), Json{{"id", "no_tests"}, {"phase", 1}},
         Json{{"id", ""}, {"tests", {{{"expected", "x"}}}}}},
        {{"genap_ganjil", Json::object()}, {"kelulusan", {{"target_min", 80.9}}}, {"seven", 5}});
  fetch();
  EXPECT_EQ(catalogue().serverRevision(), 1);
  const QList<FlowchartChallenge> all = catalogue().allChallenges();
  QStringList expected = kBuiltinOrder;
  // New challenges go behind the built-ins of their phase: phase 2 ends with "suhu_pascal", so the
  // extras stand between it and "hitung_mundur".
  expected.insert(expected.indexOf("suhu_pascal") + 1, "a_extra");
  expected.insert(expected.indexOf("a_extra") + 1, "b_extra");
  expected.insert(expected.indexOf("b_extra") + 1, "late");
  expected << "seven";
  EXPECT_EQ(idsOf(all), expected);
  const FlowchartChallenge& genap = all[expected.indexOf("genap_ganjil")];
  EXPECT_EQ(genap.title, "Genap/Ganjil versi guru");
  EXPECT_EQ(genap.phase, 3);  // the panel names its own phase; the list keeps the built-in's place
  // An empty entry in the team config is enough to switch team mode on; the target then stays at
  // 70.
  EXPECT_TRUE(genap.teamMode);
  EXPECT_EQ(genap.targetMin, 70);
  EXPECT_EQ(all[expected.indexOf("kelulusan")].targetMin, 80);
  EXPECT_FALSE(all[expected.indexOf("seven")].teamMode);  // its entry is not an object

  // The reply is cached; a later bad reply falls back to it.
  EXPECT_FALSE(prefs->getString(ChallengeService::kServerCacheKey).isEmpty());
  // The new service has no list in memory, so the expected list has to come from the cache in
  // prefs.
  challenges.reset();
  // Record "x" is well formed, but the phase of "y" is text. One such record refuses the whole
  // reply, so "x" does not show up either.
  server.replyJson("/api/challenges_get.php",
                   {{"ok", true}, {"challenges", {record("x", 1), Json{{"id", "y"}, {"phase", "2"}}}}});
  fetch();
  EXPECT_EQ(idsOf(catalogue().allChallenges()), expected);
  for (const qvtest::ScriptedReply& bad : {qvtest::ScriptedReply(500), qvtest::ScriptedReply(200, R"({"ok":"true"})"),
                                           qvtest::ScriptedReply(200, "[]"),
                                           qvtest::ScriptedReply(200, R"({"ok":true})").after(1500)}) {
    challenges.reset();
    server.reply("/api/challenges_get.php", bad);
    fetch();
    EXPECT_EQ(idsOf(catalogue().allChallenges()), expected);
  }
}

TEST_F(CatalogueTest, AnEarlierServerChallengeLeavesCompletedOnesOpen) {
  catalogue().load();
  const auto complete = [&](const QString& id) {
    for (const FlowchartChallenge& c : catalogue().allChallenges())
      if (c.id == id) catalogue().completeChallenge(c);
  };
  const auto open = [&] {
    QStringList ids;
    for (const FlowchartChallenge& c : catalogue().allChallenges())
      if (catalogue().isUnlocked(c)) ids << c.id;
    return ids;
  };
  for (const char* id : {"sapa_aku", "luas_persegi", "jumlah_dua", "sapaan_dart", "bagi_int_c", "genap_ganjil"})
    complete(id);
  // A teacher adds a phase-1 challenge: it stands before "genap_ganjil".
  serve(Json::array({record("baru", 1)}));
  fetch();
  const QStringList done = {"sapa_aku", "luas_persegi", "jumlah_dua", "sapaan_dart", "bagi_int_c"};
  // "baru" is open as the five before it are done, and "genap_ganjil" stays open because it is
  // completed. "nilai_terbesar" is locked again although the one just before it is done: a
  // challenge not yet completed needs all the earlier ones done, not just its neighbour.
  EXPECT_EQ(open(), done + QStringList({"baru", "genap_ganjil"}));
  complete("baru");
  EXPECT_EQ(open(), done + QStringList({"baru", "genap_ganjil", "nilai_terbesar"}));
}
