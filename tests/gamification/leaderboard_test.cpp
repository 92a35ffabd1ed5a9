// The class leaderboard: its records, ranking and texts, and loading it from
// the loopback server with the five-minute freshness and the cache.
#include "points_fixture.h"

namespace {
// Sets only what the streak ranking test reads; the other fields keep their defaults.
LeaderboardEntry row(qint64 rank, qint64 streak) {
  LeaderboardEntry e;
  e.rank = rank;
  e.streak = streak;
  return e;
}

// Runs the event loop until the callback has filled the result, so an answer given at once and one
// that comes after a server round trip are both caught. After 5 seconds the wait records a test
// failure and the result stays empty.
std::optional<LeaderboardData> load(GamificationService& s, bool force) {
  std::optional<LeaderboardData> result;
  s.loadLeaderboard(force, nullptr, [&](const LeaderboardData& d) { result = d; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
  return result;
}
}  // namespace

TEST(Leaderboard, EntriesReadLenientlyButRefuseWrongKinds) {
  const LeaderboardEntry e =
      LeaderboardEntry::fromJson(qv::parseJson(QByteArray(R"({"rank":2.9,"xp":120,"is_me":1,"naik":null})")));
  // Reading is lenient within a kind: 2.9 is cut to 2, a missing name becomes "?", a null number
  // becomes 0, and the number 1 does not count as true for is_me.
  EXPECT_EQ(e.rank, 2);
  EXPECT_EQ(e.name, "?");
  EXPECT_EQ(e.naik, 0);
  EXPECT_FALSE(e.isMe);
  EXPECT_TRUE(LeaderboardEntry::fromJson(qv::parseJson(QByteArray(R"({"is_me":true})"))).isMe);
  // A string where a number belongs, or a number where a name belongs, throws instead of falling
  // back to a default.
  EXPECT_THROW(LeaderboardEntry::fromJson(qv::parseJson(QByteArray(R"({"xp":"120"})"))), qv::JsonError);
  EXPECT_THROW(LeaderboardEntry::fromJson(qv::parseJson(QByteArray(R"({"name":5})"))), qv::JsonError);

  // The cache keeps the rows and the time, never the freshness.
  LeaderboardData d;
  d.entries = {e};
  d.fetchedAt = QDateTime(QDate(2024, 5, 6), QTime(9, 30, 15, 250));
  d.fresh = true;
  EXPECT_EQ(qv::dumpJson(d.toJson()),
            R"({"entries":[{"rank":2,"name":"?","xp":120,"streak":0,"badges":0,"logika":0,"coding":0,)"
            R"("flowchart":0,"naik":0,"ngebantu":0,"is_me":false}],"fetchedAt":"2024-05-06T09:30:15.250"})");
  const LeaderboardData back = LeaderboardData::fromJson(d.toJson());
  // The flag was true when written, but the text has no key for it, so a board read back starts as
  // not fresh.
  EXPECT_FALSE(back.fresh);
  EXPECT_EQ(back.fetchedAt, d.fetchedAt);
  EXPECT_EQ(back.entries.size(), 1);
}

TEST(Leaderboard, RankingAndValueTexts) {
  const QList<LeaderboardEntry> rows = {row(3, 5), row(2, 7), row(1, 5)};
  QList<qint64> ranks;
  for (const LeaderboardEntry& e : urutkanPapanJago(rows, PapanJagoKategori::jagoKonsisten)) ranks << e.rank;
  // Highest streak first, and equal streaks by rank: 7 leads, then the two rows with 5 as ranks 1
  // and 3. Keeping the input order for ties would give 2, 3, 1 instead.
  EXPECT_EQ(ranks, QList<qint64>({2, 1, 3}));
  EXPECT_EQ(rows[0].rank, 3);  // the input is left as it was

  LeaderboardEntry e;
  e.xp = 120;
  e.streak = 4;
  e.logika = 7;
  const std::pair<PapanJagoKategori, const char*> texts[] = {
      {PapanJagoKategori::poinJago, "120 Poin Jago"}, {PapanJagoKategori::jagoLogika, "7 poin"},
      {PapanJagoKategori::jagoKonsisten, "🔥4 hari"},  {PapanJagoKategori::palingNaik, "+0 poin"},
      {PapanJagoKategori::jagoNgebantu, "0 poin"},
  };
  for (const auto& [k, text] : texts) EXPECT_EQ(teksNilai(k, e), QString::fromUtf8(text)) << debugName(k).toStdString();
  EXPECT_EQ(papanJagoKategoriList().size(), 7);
  EXPECT_EQ(debugName(PapanJagoKategori::palingNaik), "PapanJagoKategori.palingNaik");
}

TEST_F(PointsTest, LeaderboardIsFetchedAtMostEveryFiveMinutesUnlessForced) {
  const char* path = "/api/gamification_leaderboard.php";
  // No class: nothing asked, an empty board.
  EXPECT_TRUE(load(service(), true)->entries.isEmpty());
  EXPECT_EQ(server.count(path), 0);

  joinClass("Budi", "a&b 1");
  server.replyJson(path, {{"ok", true}, {"entries", {{{"rank", 1}, {"name", "Siti"}, {"xp", 300}}}}});
  const LeaderboardData first = *load(service(), false);
  ASSERT_EQ(server.count(path), 1);
  // The & and the space in the number must arrive as part of one value; sent unescaped, the &
  // would split the query field in two.
  EXPECT_EQ(server.requests(path)[0].query, qvtest::Fields({{"class", "X1"}, {"nis", "a&b 1"}}));
  EXPECT_TRUE(first.fresh);
  EXPECT_EQ(first.entries[0].name, "Siti");

  // One second short of the 300 that make a board old, so the first load is answered without a
  // request. The forced load then asks although the board is still young.
  clock.advance(299);
  EXPECT_EQ(load(service(), false)->entries[0].name, "Siti");
  EXPECT_EQ(server.count(path), 1);
  load(service(), true);
  EXPECT_EQ(server.count(path), 2);

  // A failure keeps the board; a good reply without entries replaces it.
  clock.advance(300);
  // Each reply fails at a different level: the HTTP status despite an ok body, the ok flag, and a
  // single entry of the wrong kind.
  for (const qvtest::ScriptedReply& bad : {qvtest::ScriptedReply(500, R"({"ok":true})"),
                                           qvtest::ScriptedReply(200, R"({"ok":false})"),
                                           qvtest::ScriptedReply(200, R"({"ok":true,"entries":[{"xp":"x"}]})")}) {
    server.reply(path, bad);
    EXPECT_EQ(load(service(), false)->entries.size(), 1);
    EXPECT_EQ(service().leaderboard()->entries[0].name, "Siti");
  }
  server.replyJson(path, {{"ok", true}});
  // The clock has not moved since the failures, yet this unforced load reaches the server: a
  // failed fetch does not renew the board's age.
  EXPECT_TRUE(load(service(), false)->entries.isEmpty());
  EXPECT_TRUE(service().leaderboard()->fresh);

  // A new run reads the cached board, not fresh, and still judges its age.
  points.reset();
  ASSERT_TRUE(service().leaderboard());
  EXPECT_FALSE(service().leaderboard()->fresh);
  const int asked = server.count(path);
  // The age comes from the stored fetch time, not from the fresh flag, so a board cached moments
  // ago is not asked for again.
  load(service(), false);
  EXPECT_EQ(server.count(path), asked);
  clock.advance(300);
  load(service(), false);
  EXPECT_EQ(server.count(path), asked + 1);
}
