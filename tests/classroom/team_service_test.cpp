// The team service against scripted replies of the loopback server: what it
// sends, how it reads replies, its offline queue and the challenge states.
#include "classroom_fixture.h"
#include "services/classroom/team_service.h"

namespace {

using Err = std::optional<QString>;
using State = std::optional<TeamChallengeStateData>;

const QString kCreate = QStringLiteral("/api/team_create.php");
const QString kJoin = QStringLiteral("/api/team_join.php");
const QString kGet = QStringLiteral("/api/team_get.php");
const QString kChallenge = QStringLiteral("/api/team_challenge_state.php");
const QString kHelp = QStringLiteral("/api/help_request.php");
const QString kSubmit = QStringLiteral("/api/team_submit.php");

// The usual good reply. The members stand beside the team object, at the top level, which is where
// the service looks for them first.
Json teamReply(const char* name = "Elang", const char* code = "ELG4") {
  return {{"ok", true},
          {"team", {{"id", 12}, {"name", name}, {"code", code}}},
          {"members", Json::array({{{"nis", "24A001"}, {"name", "Wulan"}, {"role", "ketua"}}})}};
}

// Turns a body into a scripted reply; the status is free, so a test can pair a good body with a
// failing status.
qvtest::ScriptedReply json(const Json& body, int status = 200) {
  return qvtest::ScriptedReply(status, qv::dumpJson(body));
}

}  // namespace

// Runs a TeamService on the fixture's preferences with a complete student identity. The members
// are public because the tables of cases reach them through a Team&, and C++ denies protected
// access through a base class reference.
class Team : public ClassroomFixture {
 public:
  void SetUp() override {
    ClassroomFixture::SetUp();
    // Class code and name are both required by the server operations; tests take one away to see
    // the refusal. The NIS may be empty.
    QuizServerClient::setClassCode(QString("RPL-XA"));
    QuizServerClient::setStudentName("Wulan Nugroho");
    QuizServerClient::setStudentNis("24A001");
    service = std::make_unique<TeamService>(*prefs);
    // Keeps the recorded event types in order, so that tests can also see an event that came twice
    // or not at all.
    service->setEventRecorder([this](const QString& type) { events << type; });
  }

  // These helpers turn the callback style into return values. An empty Err means success;
  // otherwise it holds the server's error code or one of the service's own.
  Err create(const QString& name) {
    return await<Err>([&](auto done) { service->createTeam(name, &context, done); });
  }
  Err join(const QString& code) {
    return await<Err>([&](auto done) { service->joinTeam(code, &context, done); });
  }
  Err fetch() {
    return await<Err>([&](auto done) { service->fetchTeam(&context, done); });
  }
  bool sync() {
    return await<bool>([&](auto done) { service->syncNow(&context, done); });
  }
  State challenge(const QString& id) {
    return await<State>([&](auto done) { service->fetchChallengeState(id, &context, done); });
  }
  // A missing key reads as an empty list, the same as a queue that was emptied.
  Json storedQueue() const { return qv::parseJson(prefs->getString(TeamService::kQueueKey, "[]")); }
  // A fresh service over the same store: what the next run of the app reads.
  std::unique_ptr<TeamService> restarted() const { return std::make_unique<TeamService>(*prefs); }

  std::unique_ptr<TeamService> service;
  QStringList events;
};

TEST_F(Team, InputsAreCheckedBeforeAnythingIsSentOrQueued) {
  // Lengths are judged after trimming: "  ab  " has six characters but counts as 2. Each call gets
  // the test object passed in, so the lambdas need no capture.
  const struct {
    const char* what;
    std::function<Err(Team&)> call;
    Err expected;
  } cases[] = {
      {"name of 2 after trimming", [](Team& t) { return t.create("  ab  "); }, TeamService::kInvalidParams},
      {"name of 41", [](Team& t) { return t.create(QString(41, 'x')); }, TeamService::kInvalidParams},
      {"empty code", [](Team& t) { return t.join("   "); }, TeamService::kInvalidParams},
      {"code of 9", [](Team& t) { return t.join("ABCDEFGHI"); }, TeamService::kInvalidParams},
  };
  for (const auto& c : cases) EXPECT_EQ(c.call(*this), c.expected) << c.what;
  // The refusal is local: a request that could never succeed must neither reach the server nor
  // wait in the queue.
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_EQ(service->state().queued, 0);
}

TEST_F(Team, WithoutClassOrNameEveryServerOperationRefusesAndQueuesNothing) {
  // Each round lacks exactly one part of the identity. The second puts the class code back before
  // it blanks the name, so the two causes are not mixed.
  for (const bool missingClass : {true, false}) {
    SCOPED_TRACE(missingClass ? "no class code" : "no name");
    if (missingClass) QuizServerClient::setClassCode(std::nullopt);
    else {
      QuizServerClient::setClassCode(QString("RPL-XA"));
      // Blanks alone count as no name.
      QuizServerClient::setStudentName("   ");
    }
    EXPECT_EQ(create("Elang"), TeamService::kNoIdentity);
    EXPECT_EQ(join("elg4"), TeamService::kNoIdentity);
    EXPECT_EQ(fetch(), TeamService::kNoIdentity);
    // Each lambda has a type of its own, so they are wrapped in one std::function type to fit into
    // a single list.
    for (auto call : {std::function<void(TeamService::ErrorDone)>(
                          [&](auto d) { service->createHelpRequest("input", "c1", &context, d); }),
                      std::function<void(TeamService::ErrorDone)>(
                          [&](auto d) { service->resolveHelpRequest(3, "c1", &context, d); }),
                      std::function<void(TeamService::ErrorDone)>(
                          [&](auto d) { service->submitPhase("c1", "team", 8, 10, &context, d); })})
      EXPECT_EQ(await<Err>(call), TeamService::kNoIdentity);
    // This call reports no error code; an empty state is its only sign of refusal.
    EXPECT_EQ(challenge("c1"), std::nullopt);
  }
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_EQ(service->state().queued, 0);
  // Not even an empty queue is written when an operation is refused.
  EXPECT_FALSE(prefs->containsKey(TeamService::kQueueKey));
}

TEST_F(Team, CreateAndJoinSendTheirFieldsAndKeepTheTeam) {
  // An empty NIS does not stop the request.
  QuizServerClient::setStudentNis("");
  server.replyJson(kCreate, teamReply("Elang Biru Nusantara 01234567890123456"));
  // 40 characters after trimming are accepted.
  EXPECT_EQ(create("  Elang Biru Nusantara 01234567890123456  "), std::nullopt);
  ASSERT_EQ(server.count(kCreate), 1);
  // The whole field list is compared, so a missing or additional field fails as well. The blank
  // NIS is sent as an empty field rather than left out.
  EXPECT_EQ(server.requests(kCreate)[0].form,
            (qvtest::Fields{{"class", "RPL-XA"},
                            {"name", "Elang Biru Nusantara 01234567890123456"},
                            {"nis", ""},
                            {"student", "Wulan Nugroho"}}));
  ASSERT_TRUE(service->state().team);
  EXPECT_EQ(service->state().team->code, "ELG4");
  EXPECT_EQ(service->state().team->members,
            (QList<TeamMember>{{"24A001", "Wulan", "ketua"}}));

  server.replyJson(kJoin, teamReply("Rajawali", "RJW7"));
  // The code is trimmed and put in capitals before it is sent: "  rjw7 " becomes RJW7.
  EXPECT_EQ(join("  rjw7 "), std::nullopt);
  EXPECT_EQ(server.requests(kJoin)[0].form,
            (qvtest::Fields{{"code", "RJW7"}, {"class", "RPL-XA"}, {"nis", ""}, {"student", "Wulan Nugroho"}}));
  // The joined team takes the place of the one created above.
  EXPECT_EQ(service->state().team->name, "Rajawali");

  // The next run reads the team back.
  auto next = restarted();
  // Stored state is read by load(), so the new service has to call it before its state means
  // anything.
  next->load();
  EXPECT_EQ(next->state().team, service->state().team);
}

TEST_F(Team, TeamRepliesAreReadStrictly) {
  const struct {
    const char* what;
    qvtest::ScriptedReply reply;
    Err expected;
  } cases[] = {
      {"ok without a team", json({{"ok", true}}), TeamService::kServerError},
      {"refusal with its error", json({{"ok", false}, {"error", "team_full"}}), QString("team_full")},
      {"refusal at status 409 still read", json({{"ok", false}, {"error", "name_taken"}}, 409), QString("name_taken")},
      {"refusal without error", json({{"ok", false}}), TeamService::kServerError},
      {"ok as the text true", json({{"ok", "true"}, {"team", {{"id", 1}}}}), TeamService::kServerError},
      {"not JSON", qvtest::ScriptedReply(200, "<html>"), TeamService::kServerError},
      {"an array", json(Json::array({1})), TeamService::kServerError},
      {"a member that is no object", json({{"ok", true}, {"team", {{"id", 1}}}, {"members", Json::array({"x"})}}),
       TeamService::kServerError},
      {"a name of the wrong kind", json({{"ok", true}, {"team", {{"id", 1}, {"name", 5}}}}),
       TeamService::kServerError},
  };
  // Each reply is used once and nothing may be kept from it. A refusal passes its own error on,
  // even at status 409; a reply that cannot be read as a team becomes the general server error.
  // Note that "ok" must be the boolean, not the text "true".
  for (const auto& c : cases) {
    server.replyOnce(kCreate, c.reply);
    EXPECT_EQ(create("Elang"), c.expected) << c.what;
  }
  EXPECT_FALSE(service->state().team);
  EXPECT_FALSE(prefs->containsKey(TeamService::kStateKey));
  // The server did answer, so the request is over. The queue is for requests that got no answer.
  EXPECT_EQ(service->state().queued, 0);

  // Defaults and truncation of a team that reads.
  const TeamService::TeamReply r = TeamService::parseTeamReply(
      {200, qv::dumpJson(Json{{"ok", true},
                              {"team", {{"id", 9.8}, {"members", Json::array({{{"nis", "x"}}})}}},
                              {"members", Json::array({Json::object()})}})});
  // Missing parts do not reject the team: the empty member object becomes an empty NIS, the name
  // "?" and the role "anggota".
  ASSERT_TRUE(r.team);
  // 9.8 is cut to 9, not rounded to 10.
  EXPECT_EQ(r.team->id, 9);
  EXPECT_EQ(r.team->name, "");
  // The top-level list replaces the team's own.
  EXPECT_EQ(r.team->members, (QList<TeamMember>{{"", "?", "anggota"}}));
}

TEST_F(Team, JoinAlreadyInTeamSucceedsOnlyWhenTheFetchDoes) {
  // The refusal stands for both joins below, while each fetch gets a reply of its own.
  server.reply(kJoin, json({{"ok", false}, {"error", "already_in_team"}}));
  server.replyOnce(kGet, json(teamReply()));
  // Being in a team already is what the student wanted, so join fetches that team and reports
  // success when it arrives.
  EXPECT_EQ(join("elg4"), std::nullopt);
  EXPECT_EQ(service->state().team->code, "ELG4");
  EXPECT_EQ(server.requests(kGet)[0].query, (qvtest::Fields{{"class", "RPL-XA"}, {"nis", "24A001"}}));

  server.replyOnce(kGet, qvtest::ScriptedReply(500));
  // The fetch failed with a server error, but the caller is told the original refusal, which
  // describes the join.
  EXPECT_EQ(join("elg4"), QString("already_in_team"));
}

TEST_F(Team, FetchReplacesOrClearsTheTeam) {
  server.replyOnce(kGet, json(teamReply()));
  EXPECT_EQ(fetch(), std::nullopt);
  EXPECT_TRUE(prefs->containsKey(TeamService::kStateKey));

  // Failures leave the team alone.
  server.replyOnce(kGet, json(teamReply("X", "X"), 500));
  // The body holds a valid team, yet status 500 decides: the team "X" must not replace the stored
  // one.
  EXPECT_EQ(fetch(), TeamService::kServerError);
  server.replyOnce(kGet, json({{"ok", false}, {"error", "class_not_found"}}));
  EXPECT_EQ(fetch(), QString("class_not_found"));
  // A server that cannot be reached: the client's own retry finds it down too.
  server.reply(kGet, qvtest::ScriptedReply::dropped());
  EXPECT_EQ(fetch(), TeamService::kOffline);
  server.clearScripts();
  EXPECT_EQ(service->state().team->code, "ELG4");
  // A fetch that finds no server is not queued, unlike create and join; it changes nothing on the
  // server and can simply be asked for again.
  EXPECT_EQ(service->state().queued, 0);

  // Here the server does answer, and it says there is no team. That is a fact and not a failure,
  // so the team goes from memory and from the store.
  server.replyOnce(kGet, json({{"ok", true}, {"team", nullptr}}));
  EXPECT_EQ(fetch(), std::nullopt);
  EXPECT_FALSE(service->state().team);
  EXPECT_FALSE(prefs->containsKey(TeamService::kStateKey));
}

TEST_F(Team, AFetchAnsweredAfterACreateDoesNotUndoTheNewTeam) {
  // The fetch (the team card's sync) leaves first and is answered last, with
  // the server's state of before the create.
  server.replyOnce(kGet, json({{"ok", true}, {"team", nullptr}}).after(400));
  server.replyOnce(kCreate, json(teamReply()));
  std::optional<Err> fetched;
  // Started without waiting, so that it is still under way while the create below runs to its end.
  service->fetchTeam(&context, [&](Err e) { fetched = e; });
  EXPECT_EQ(create("Elang"), std::nullopt);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fetched.has_value(); }, 5000));
  // The late fetch still reports success; its outdated "no team" is just not applied.
  EXPECT_EQ(*fetched, std::nullopt);
  ASSERT_TRUE(service->state().team);
  EXPECT_EQ(service->state().team->code, "ELG4");
  EXPECT_TRUE(prefs->containsKey(TeamService::kStateKey));
  // The store is checked as well, since a stale answer could have removed the team there while
  // memory stayed right.
  auto next = restarted();
  next->load();
  EXPECT_EQ(next->state().team->code, "ELG4");
}

TEST_F(Team, OfflineCreateAndJoinAreQueuedAndReplayed) {
  // Both replies stand rather than being used once, because the network layer may repeat a dropped
  // request and must fail again.
  server.reply(kCreate, qvtest::ScriptedReply::dropped());
  server.reply(kJoin, qvtest::ScriptedReply::dropped());
  EXPECT_EQ(create(" Elang "), TeamService::kOffline);
  EXPECT_EQ(join("rjw7"), TeamService::kOffline);
  // Queued in the order of the calls, with the name already trimmed and the code in capitals, so
  // the replay can send them as they are.
  EXPECT_EQ(storedQueue(), Json::parse(R"([{"op":"create","name":"Elang"},{"op":"join","code":"RJW7"}])"));
  EXPECT_EQ(service->state().queued, 2);
  auto next = restarted();
  next->load();
  EXPECT_EQ(next->state().queued, 2);

  // Create still down, join refused: only the create stays, once; the
  // refusal is kept for the student to see.
  server.reply(kJoin, json({{"ok", false}, {"error", "team_not_found"}}));
  // False because the create is still waiting. The refused join leaves the queue: the server has
  // answered it, and sending it again would only repeat the refusal.
  EXPECT_FALSE(sync());
  EXPECT_EQ(storedQueue(), Json::parse(R"([{"op":"create","name":"Elang"}])"));
  EXPECT_EQ(service->state().queued, 1);
  EXPECT_EQ(service->state().lastError, QString("team_not_found"));

  // Server back: the create goes through and the queue empties.
  server.reply(kCreate, json(teamReply()));
  EXPECT_TRUE(sync());
  // The emptied queue is stored as an empty list.
  EXPECT_EQ(storedQueue(), Json::array());
  EXPECT_EQ(service->state().queued, 0);
  EXPECT_EQ(service->state().team->code, "ELG4");
  // A sync that goes through also clears the refusal kept from the earlier one.
  EXPECT_FALSE(service->state().lastError);
}

TEST_F(Team, SyncKeepsTheQueueWithoutIdentityAndDropsUnknownEntries) {
  // One valid entry, one unknown operation, one object without an operation and one bare number.
  prefs->setString(TeamService::kQueueKey, R"([{"op":"create","name":"Elang"},{"op":"rename"},{"x":1},7])");
  QuizServerClient::setStudentName("");
  // Without a name the replay doesn't begin, so the unknown entries are not dropped yet either.
  EXPECT_FALSE(sync());
  EXPECT_EQ(service->state().queued, 3);  // the element that is no object never counts
  EXPECT_TRUE(server.requests().isEmpty());

  QuizServerClient::setStudentName("Wulan Nugroho");
  server.reply(kCreate, json(teamReply()));
  // The two unknown entries are dropped without a request and do not count as failures: one create
  // was sent and the queue is empty.
  EXPECT_TRUE(sync());
  EXPECT_EQ(server.count(kCreate), 1);
  EXPECT_EQ(storedQueue(), Json::array());
}

TEST_F(Team, SyncWithAnEmptyQueueFetchesOnlyWithoutATeam) {
  server.reply(kGet, json(teamReply()));
  // With no team known, an empty queue makes sync ask the server for one.
  EXPECT_TRUE(sync());
  EXPECT_EQ(server.count(kGet), 1);
  EXPECT_TRUE(service->state().team);
  // The team is known now, so sync succeeds without a request and the count stays at 1.
  EXPECT_TRUE(sync());
  EXPECT_EQ(server.count(kGet), 1);
}

// A request another caller queues while the replay waits for the server must
// survive the replay's final write of the queue.
TEST_F(Team, SyncKeepsWhatOthersQueueDuringTheReplay) {
  // Put into the store directly, as if left over from an earlier run.
  prefs->setString(TeamService::kQueueKey, R"([{"op":"create","name":"Elang"}])");
  // Out of reach by a time-out (200 ms here), which is not retried.
  HttpClient::setTimeoutScaleForTesting(0.02);
  // The answer would be a good team, but it comes after 1000 ms, well past the limit, so the
  // create counts as offline and stays queued.
  server.reply(kCreate, json(teamReply()).after(1000));
  server.reply(kJoin, qvtest::ScriptedReply::dropped());
  std::optional<bool> synced;
  // Not awaited: the replay must still be waiting for the create when the join below fails and is
  // queued.
  service->syncNow(&context, [&](bool ok) { synced = ok; });
  EXPECT_EQ(join("rjw7"), TeamService::kOffline);
  // A second sync joins the first instead of replaying again.
  std::optional<bool> joined;
  service->syncNow(&context, [&](bool ok) { joined = ok; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return synced && joined; }, 5000));
  EXPECT_FALSE(*synced);
  // Both callers get the result of the one replay.
  EXPECT_EQ(joined, synced);
  EXPECT_EQ(server.count(kCreate), 1);
  // The entry that the replay kept comes first and the newly queued join after it, so the order of
  // the requests survives.
  EXPECT_EQ(storedQueue(), Json::parse(R"([{"op":"create","name":"Elang"},{"op":"join","code":"RJW7"}])"));
  EXPECT_EQ(service->state().queued, 2);
}

TEST_F(Team, ChallengeStateIsReadKeptAndRestoredWithoutAttempts) {
  // Mixes good entries with ones of the wrong kind, a text among the members and a number among
  // the help requests, and leaves out fields that have defaults.
  const Json reply = Json::parse(R"({
    "ok": true, "team": {"id": 12},
    "attempts": {"individual": {"nis": "24A001", "score": 8, "total": 10, "passed": 1},
                 "team": {"score": 5, "total": 10, "passed": true}, "retry": null},
    "config": {},
    "members": [{"nis": "24A001", "name": "Wulan", "individual": 80.6, "phase_done": "individual", "done": true},
                "skipped", {"done": 1}],
    "helpRequests": [{"id": 4, "from_nis": "24A002", "from_name": "Hana", "kind": "input", "resolved_by_name": "X"},
                     {"id": 5, "status": "resolved"}, 3]})");
  server.replyOnce(kChallenge, json(reply));
  const State s = challenge("luas_persegi");
  ASSERT_TRUE(s);
  EXPECT_EQ(server.requests(kChallenge)[0].query,
            (qvtest::Fields{{"class", "RPL-XA"}, {"nis", "24A001"}, {"challenge_id", "luas_persegi"}}));
  // The config is empty, so the target falls back to 70.
  EXPECT_EQ(s->targetMin, 70);
  // The verdict comes from "passed" being the number 1.
  EXPECT_EQ(s->individual, TeamAttempt{true});
  EXPECT_EQ(s->team, TeamAttempt{false});  // "passed" true is not the number 1
  EXPECT_FALSE(s->retry);
  // Three entries were sent; the text "skipped" is passed over and does not spoil the rest.
  ASSERT_EQ(s->members.size(), 2);
  // 80.6 is cut to 80, not rounded up.
  EXPECT_EQ(s->members[0].individual, 80);
  EXPECT_EQ(s->members[0].phaseDone, QString("individual"));
  EXPECT_TRUE(s->members[0].done);
  // The reverse of "passed": here only the boolean counts, so "done": 1 reads as not done.
  EXPECT_FALSE(s->members[1].done);
  EXPECT_EQ(s->members[1].name, "?");
  ASSERT_EQ(s->helpRequests.size(), 2);
  // The request came without a status and is taken as open; the one after it came without a kind
  // and gets "umum".
  EXPECT_EQ(s->helpRequests[0], (HelpRequest{4, "24A002", "Hana", "input", "open"}));
  EXPECT_EQ(s->helpRequests[1].kind, "umum");
  // Of the two requests, number 5 is resolved, which leaves one open.
  EXPECT_EQ(s->openHelp(), 1);
  EXPECT_EQ(service->stateFor("luas_persegi"), s);

  // Failures give the state in memory; "team" null gives none and changes nothing.
  const struct {
    const char* what;
    qvtest::ScriptedReply reply;
    bool inMemory;
  } failures[] = {
      {"status 500", json(reply, 500), true},
      {"refusal", json({{"ok", false}, {"error", "x"}}), true},
      {"attempts of the wrong kind", json({{"ok", true}, {"team", 1}, {"attempts", Json::array()}}), true},
      {"no team", json({{"ok", true}, {"team", nullptr}}), false},
      {"offline", qvtest::ScriptedReply::dropped(), true},
  };
  for (const auto& f : failures) {
    server.reply(kChallenge, f.reply);  // standing: a dropped request is retried once
    // Falling back to the state in memory keeps the last known progress visible. The "no team" row
    // is different, because the server has answered that there is nothing to show.
    EXPECT_EQ(challenge("luas_persegi"), f.inMemory ? s : std::nullopt) << f.what;
  }
  server.clearScripts();
  // Even that row left the remembered state as it was.
  EXPECT_EQ(service->stateFor("luas_persegi"), s);

  // The next run has target and member progress, but no attempts or help.
  auto next = restarted();
  // Challenge states have a load of their own, apart from load() for team and queue.
  next->loadChallengeStates();
  const State restored = next->stateFor("luas_persegi");
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->members, s->members);
  EXPECT_EQ(restored->targetMin, 70);
  // Attempts and help requests are known only from the server, so they are missing until the next
  // fetch.
  EXPECT_FALSE(restored->individual);
  EXPECT_TRUE(restored->helpRequests.isEmpty());
}

TEST_F(Team, HelpAndPhaseReportsSendTheirFieldsRecordEventsAndRefreshTheState) {
  // The target of 80 differs from the default of 70, so finding 80 later proves that the state was
  // fetched.
  const Json state = {{"ok", true}, {"team", {{"id", 12}}}, {"config", {{"target_min", 80}}}};
  server.reply(kChallenge, json(state));
  server.reply(kHelp, json({{"ok", true}}));
  server.reply(kSubmit, json({{"ok", true}}));

  EXPECT_EQ(await<Err>([&](auto d) { service->createHelpRequest("kondisi", "c1", &context, d); }), std::nullopt);
  EXPECT_EQ(server.requests(kHelp)[0].form, (qvtest::Fields{{"action", "create"},
                                                            {"class", "RPL-XA"},
                                                            {"nis", "24A001"},
                                                            {"student", "Wulan Nugroho"},
                                                            {"kind", "kondisi"},
                                                            {"challenge_id", "c1"}}));
  // The state is already refreshed when the answer arrives.
  EXPECT_EQ(service->stateFor("c1")->targetMin, 80);

  // The award comes with this one reply. The second resolve gets the standing reply without it, so
  // a single event is expected after both.
  server.replyOnce(kHelp, json({{"ok", true}, {"award", "help_given"}}));
  EXPECT_EQ(await<Err>([&](auto d) { service->resolveHelpRequest(4, "c1", &context, d); }), std::nullopt);
  EXPECT_EQ(server.requests(kHelp)[1].formValue("id"), "4");
  EXPECT_EQ(await<Err>([&](auto d) { service->resolveHelpRequest(5, "c1", &context, d); }), std::nullopt);
  EXPECT_EQ(events, QStringList{"help_given"});

  // "passed" is the verdict against the target (80 here).
  const struct {
    const char* phase;
    qint64 score, total;
    const char* passed;
  } reports[] = {{"individual", 7, 10, "0"}, {"retry", 8, 10, "1"}, {"team", 10, 10, "1"}, {"team", 0, 0, "0"}};
  for (const auto& r : reports) {
    EXPECT_EQ(await<Err>([&](auto d) { service->submitPhase("c1", r.phase, r.score, r.total, &context, d); }),
              std::nullopt);
    const qvtest::RecordedRequest sent = server.requests(kSubmit).last();
    EXPECT_EQ(sent.form, (qvtest::Fields{{"class", "RPL-XA"},
                                         {"nis", "24A001"},
                                         {"student", "Wulan Nugroho"},
                                         {"challenge_id", "c1"},
                                         {"phase", r.phase},
                                         {"score", QString::number(r.score)},
                                         {"total", QString::number(r.total)},
                                         {"passed", r.passed}}));
  }
  // Of the four reports, the two for the team phase record an event, including the one of 0 out of
  // 0. The verdict plays no part; the individual and retry phases record nothing.
  EXPECT_EQ(events, (QStringList{"help_given", "team_done", "team_done"}));

  const struct {
    const char* what;
    qvtest::ScriptedReply reply;
    Err expected;
  } failures[] = {
      {"status 500 with a refusal", json({{"ok", false}, {"error", "x"}}, 500), TeamService::kServerError},
      {"refusal", json({{"ok", false}, {"error", "not_member"}}), QString("not_member")},
      {"refusal without error", json({{"ok", false}}), TeamService::kServerError},
      {"not JSON", qvtest::ScriptedReply(200, "oops"), TeamService::kServerError},
      {"offline", qvtest::ScriptedReply::dropped(), TeamService::kOffline},
  };
  for (const auto& f : failures) {
    server.reply(kSubmit, f.reply);  // standing: a dropped request is retried once
    EXPECT_EQ(await<Err>([&](auto d) { service->submitPhase("c1", "team", 9, 10, &context, d); }), f.expected)
        << f.what;
  }
  EXPECT_EQ(events.size(), 3);  // nothing recorded for a failed report
  EXPECT_EQ(service->state().queued, 0);  // nor queued
}

// Two students of the simulated class form a team and help each other.
TEST_F(Team, TwoStudentsFormATeamAndHelpEachOtherOnTheSimulator) {
  // The identity belongs to QuizServerClient and not to a service, so switching it decides in
  // whose name the next request goes out, whichever service sends it.
  const auto as = [](const char* nis, const char* name) {
    QuizServerClient::setStudentNis(nis);
    QuizServerClient::setStudentName(name);
  };
  EXPECT_EQ(create("Elang"), std::nullopt);
  // Copied out now, because the second student needs the code the simulator chose.
  const QString code = service->state().team->code;

  as("24A002", "Hana Wibowo");
  // A second service on the same preferences. Each one holds its own state in memory, which stands
  // in for two devices here.
  TeamService hana(*prefs);
  EXPECT_EQ(await<Err>([&](auto d) { hana.joinTeam(code.toLower(), &context, d); }), std::nullopt);
  EXPECT_EQ(hana.state().team->members.size(), 2);
  EXPECT_EQ(await<Err>([&](auto d) { hana.createHelpRequest("input", "sapa_aku", &context, d); }), std::nullopt);
  ASSERT_EQ(hana.stateFor("sapa_aku")->openHelp(), 1);
  // The simulator assigns the id, so it is read from the refreshed state and not assumed.
  const qint64 request = hana.stateFor("sapa_aku")->helpRequests[0].id;

  // The helper has to be someone other than the student who asked, so the first identity returns
  // before the request is resolved.
  as("24A001", "Wulan Nugroho");
  EXPECT_EQ(await<Err>([&](auto d) { service->resolveHelpRequest(request, "sapa_aku", &context, d); }), std::nullopt);
  EXPECT_EQ(events, QStringList{"help_given"});
  // This service had not fetched the challenge before; resolving refreshed its state, which now
  // shows no open request.
  EXPECT_EQ(service->stateFor("sapa_aku")->openHelp(), 0);
  EXPECT_EQ(await<Err>([&](auto d) { service->submitPhase("sapa_aku", "team", 9, 10, &context, d); }), std::nullopt);
  // Read after the report was answered, so it holds the state that the report itself refreshed.
  const State s = service->stateFor("sapa_aku");
  EXPECT_EQ(s->team, TeamAttempt{true});
  EXPECT_EQ(s->members[0].phaseDone, QString("team"));
  EXPECT_TRUE(s->members[0].done);
}
