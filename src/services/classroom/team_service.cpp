/*
 * Carries the student's team requests to the classroom server and keeps the answers in memory and
 * in the preferences. Public operations wrap the caller's callback with its context, load the
 * stored state, check their input and identity, then post or get; replies are parsed, applied to
 * the state, which signals a change, and stored. Creates and joins that get no reply go into a
 * stored queue, which syncNow replays one entry at a time through the same code, marked as a
 * replay. Help requests and phase reports share one path that ends by fetching the challenge's
 * state again.
 */
#include "services/classroom/team_service.h"

#include "services/core/preferences.h"
#include "services/platform/quiz_server_client.h"

namespace {

const QString kTeamCreatePath = QStringLiteral("api/team_create.php");
const QString kTeamJoinPath = QStringLiteral("api/team_join.php");
const QString kTeamGetPath = QStringLiteral("api/team_get.php");
const QString kChallengeStatePath = QStringLiteral("api/team_challenge_state.php");
const QString kHelpRequestPath = QStringLiteral("api/help_request.php");
const QString kTeamSubmitPath = QStringLiteral("api/team_submit.php");

// These limits are checked on trimmed text and count UTF-16 units, so a character outside the
// basic plane, such as most emoji, counts as two.
constexpr int kMinNameLength = 3;
constexpr int kMaxNameLength = 40;
constexpr int kMaxCodeLength = 8;

// The reply's "error" when it is a text, else "server_error".
QString errorOf(const Json& reply) {
  const auto it = reply.find("error");
  if (it != reply.end() && it->is_string()) return qv::toQString(it->get<std::string>());
  return TeamService::kServerError;
}

// Only a JSON true counts; 1, "true" or a missing field is read as a refusal.
bool okTrue(const Json& reply) {
  const auto it = reply.find("ok");
  return it != reply.end() && it->is_boolean() && it->get<bool>();
}

// An entry without a readable operation gives an empty text, which matches no kind: a replay drops
// such an entry.
QString opOf(const Json& entry) {
  const auto it = entry.find("op");
  return it != entry.end() && it->is_string() ? qv::toQString(it->get<std::string>()) : QString();
}

// A missing field becomes an empty text, which the create and join checks turn down as
// "invalid_params" without sending anything.
QString textOf(const Json& entry, const char* key) {
  const auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? qv::toQString(it->get<std::string>()) : QString();
}

}  // namespace

TeamService::TeamService(Preferences& prefs, QObject* parent) : TeamAccess(parent), prefs_(prefs) {}

QString TeamService::studentNis() const { return QuizServerClient::studentNis().value_or(QString()).trimmed(); }
QString TeamService::studentName() const { return QuizServerClient::studentName().value_or(QString()).trimmed(); }

// ---- identity and requests -----------------------------------------------------------

std::optional<TeamService::Identity> TeamService::identity() const {
  // Blank counts as missing, because the values are trimmed before the check. The student number
  // may be empty and does not stop a request.
  const QString code = QuizServerClient::classCode().value_or(QString()).trimmed();
  const QString name = QuizServerClient::studentName().value_or(QString()).trimmed();
  if (code.isEmpty() || name.isEmpty()) return std::nullopt;
  return Identity{code, name, QuizServerClient::studentNis().value_or(QString()).trimmed()};
}

// The service itself is the request's context, not the caller's object. A panel that closes loses
// only its own callback, through guarded(); the reply still updates the team, the store and the
// queue.
void TeamService::post(const QString& path, const HttpFields& fields, HttpClient::Done done) {
  HttpClient::postForm(QuizServerClient::endpointUrl(path), fields, kTimeoutMs, this, std::move(done));
}

void TeamService::get(const QString& path, const HttpFields& query, HttpClient::Done done) {
  HttpClient::get(QuizServerClient::endpointUrl(path), query, kTimeoutMs, this, std::move(done));
}

// Tells three outcomes apart: an error, a team, or neither when "ok" is true but no team object is
// present. Neither means "no team" to fetchTeam but counts as "server_error" for a create. The
// HTTP status is not looked at here, so fetchTeam checks it beforehand.
TeamService::TeamReply TeamService::parseTeamReply(const HttpResponse& response) {
  const std::optional<Json> body = jsonBody(response);
  if (!body || !body->is_object()) return {kServerError, std::nullopt};
  try {
    if (!okTrue(*body)) return {errorOf(*body), std::nullopt};
    const auto team = body->find("team");
    if (team == body->end() || !team->is_object()) return {};
    QList<TeamMember> members;
    if (const auto list = body->find("members"); list != body->end() && !list->is_null()) {
      // Missing or null members give an empty list, but a list of the wrong type or a single entry
      // that is not an object rejects the whole reply, so a partly read team is never applied.
      if (!list->is_array()) return {kServerError, std::nullopt};
      for (const Json& m : *list) {
        if (!m.is_object()) return {kServerError, std::nullopt};
        members.append(TeamMember::fromJson(m));
      }
    }
    return {std::nullopt, TeamInfo::fromJson(*team).withMembers(members)};
  } catch (const std::exception&) {
    return {kServerError, std::nullopt};
  }
}

// ---- state and store -------------------------------------------------------------------

void TeamService::setState(TeamState next) {
  // An equal state raises no signal, so callers may set the state freely. Directly connected
  // listeners run inside this call, before the caller's next line.
  if (next == state_) return;
  state_ = std::move(next);
  emit stateChanged();
}

void TeamService::load() {
  if (loaded_) return;
  // Set before the reading, so a listener that calls load() from stateChanged returns at once. A
  // failed read is not tried again either.
  loaded_ = true;
  TeamState next;
  try {
    const QString text = prefs_.getString(kStateKey);
    if (!text.trimmed().isEmpty()) next.team = TeamInfo::fromJson(qv::parseJson(text));
    next.queued = int(decodeQueue(prefs_.getString(kQueueKey)).size());
  } catch (const std::exception&) {
    // A team text that does not read leaves an empty state in memory; the stored keys are not
    // touched.
    next = TeamState();
  }
  setState(next);
}

void TeamService::applyTeam(const std::optional<TeamInfo>& team) {
  TeamState next = state_;
  next.team = team;
  // Only a formed or fetched team clears the last refusal; learning that there is no team leaves
  // it to be shown.
  if (team) next.lastError.reset();
  setState(next);
}

void TeamService::persist(const std::optional<TeamInfo>& team) {
  if (team) prefs_.setString(kStateKey, qv::dumpJsonString(team->toJson()));
  else prefs_.remove(kStateKey);
}

// Tolerant where the team's reading is strict: text that is not a JSON array gives an empty queue,
// and entries that are not objects are skipped. For example, [{"op":"join"},5] yields one entry.
Json TeamService::decodeQueue(const QString& text) {
  Json out = Json::array();
  if (text.trimmed().isEmpty()) return out;
  const std::optional<Json> parsed = qv::tryParseJson(text.toUtf8());
  if (!parsed || !parsed->is_array()) return out;
  for (const Json& entry : *parsed)
    if (entry.is_object()) out.push_back(entry);
  return out;
}

// The stored text is the queue itself; the state holds only its length, which setQueue keeps in
// step.
Json TeamService::readQueue() const { return decodeQueue(prefs_.getString(kQueueKey)); }

void TeamService::setQueue(const Json& queue) {
  prefs_.setString(kQueueKey, qv::dumpJsonString(queue));
  TeamState next = state_;
  next.queued = int(queue.size());
  setState(next);
}

void TeamService::enqueue(const Json& op) {
  Json queue = readQueue();
  queue.push_back(op);
  setQueue(queue);
  // The replay ends by overwriting the stored queue with its own result, so an entry added
  // meanwhile must also be noted here or that write would lose it.
  if (sync_) sync_->appended.push_back(op);
}

// Removes every queued entry of one kind, whatever its name or code. With create A, join X, create
// B queued, a successful create leaves only join X.
void TeamService::dropQueued(const QString& op) {
  if (sync_) {
    // The replay's final write must not bring back what a success removed.
    sync_->dropped.append(op);
    // Entries noted so far are filtered at once, while the dropped list is applied only to the
    // kept ones at the end. A request queued after this success therefore survives.
    Json rest = Json::array();
    for (const Json& e : sync_->appended)
      if (opOf(e) != op) rest.push_back(e);
    sync_->appended = rest;
  }
  const Json queue = readQueue();
  Json rest = Json::array();
  for (const Json& e : queue)
    if (opOf(e) != op) rest.push_back(e);
  // Skips the write when nothing was removed.
  if (rest.size() != queue.size()) setQueue(rest);
}

// ---- create, join, fetch ------------------------------------------------------------------

void TeamService::createTeam(const QString& name, QObject* context, ErrorDone done) {
  createTeamImpl(name, Origin::caller, guarded(context, std::move(done)));
}

void TeamService::createTeamImpl(const QString& rawName, Origin origin, ErrorDone done) {
  // Must come before the state changes: load() builds a fresh state from the store, so running it
  // for the first time later would replace a newly formed team with the stored one.
  load();
  const QString name = rawName.trimmed();
  // Local failures answer at once, so the callback may run before createTeam returns.
  if (name.size() < kMinNameLength || name.size() > kMaxNameLength) return done(kInvalidParams);
  const std::optional<Identity> id = identity();
  if (!id) return done(kNoIdentity);
  const HttpFields fields{{QStringLiteral("class"), id->classCode},
                          {QStringLiteral("name"), name},
                          {QStringLiteral("nis"), id->nis},
                          {QStringLiteral("student"), id->name}};
  post(kTeamCreatePath, fields, [this, name, origin, done](const HttpResponse& r) {
    // Only the lack of any reply queues the request. Once the server has answered, even with a
    // refusal or an unreadable body, the request is not sent again.
    if (!r.hasReply()) {
      // The replay keeps its own entry; queueing it again would double it.
      if (origin == Origin::caller) enqueue(Json{{"op", "create"}, {"name", name.toStdString()}});
      return done(kOffline);
    }
    const TeamReply reply = parseTeamReply(r);
    if (reply.error || !reply.team) return done(reply.error.value_or(kServerError));
    // Raised before applyTeam, whose signal may lead a listener to fetch: that fetch then starts
    // with the new count, and its answer is not taken for a stale one.
    ++teamFormed_;
    applyTeam(reply.team);
    persist(reply.team);
    // A team formed directly makes queued requests of the same kind obsolete. A replayed entry
    // needs no removal here, since it leaves the queue by not being kept.
    if (origin == Origin::caller) dropQueued(QStringLiteral("create"));
    done(std::nullopt);
  });
}

void TeamService::joinTeam(const QString& code, QObject* context, ErrorDone done) {
  joinTeamImpl(code, Origin::caller, guarded(context, std::move(done)));
}

void TeamService::joinTeamImpl(const QString& rawCode, Origin origin, ErrorDone done) {
  load();
  // Normalised before the length check, the sending and the queueing, so " ab12 " is sent and
  // stored as "AB12".
  const QString code = rawCode.trimmed().toUpper();
  if (code.isEmpty() || code.size() > kMaxCodeLength) return done(kInvalidParams);
  const std::optional<Identity> id = identity();
  if (!id) return done(kNoIdentity);
  const HttpFields fields{{QStringLiteral("code"), code},
                          {QStringLiteral("class"), id->classCode},
                          {QStringLiteral("nis"), id->nis},
                          {QStringLiteral("student"), id->name}};
  post(kTeamJoinPath, fields, [this, code, origin, done](const HttpResponse& r) {
    if (!r.hasReply()) {
      if (origin == Origin::caller) enqueue(Json{{"op", "join"}, {"code", code.toStdString()}});
      return done(kOffline);
    }
    const TeamReply reply = parseTeamReply(r);
    if (!reply.error && reply.team) {
      ++teamFormed_;
      applyTeam(reply.team);
      persist(reply.team);
      if (origin == Origin::caller) dropQueued(QStringLiteral("join"));
      return done(std::nullopt);
    }
    // The server already has this student in a team, so that team is fetched instead. If the fetch
    // fails, the original refusal is passed on rather than the fetch's own error: an "offline"
    // here would make a replay keep an entry that the server has already answered.
    if (reply.error == u"already_in_team") {
      const QString refusal = *reply.error;
      return fetchTeam(nullptr, [done, refusal](std::optional<QString> error) {
        done(error ? std::optional<QString>(refusal) : std::nullopt);
      });
    }
    done(reply.error.value_or(kServerError));
  });
}

void TeamService::fetchTeam(QObject* context, ErrorDone doneIn) {
  ErrorDone done = guarded(context, std::move(doneIn));
  load();
  const std::optional<Identity> id = identity();
  if (!id) return done(kNoIdentity);
  // Remembers how many teams were formed when the fetch starts. If it starts at 0 and a join
  // succeeds before the answer, the count is 1 and the answer is ignored.
  const quint64 formedBefore = teamFormed_;
  get(kTeamGetPath, {{QStringLiteral("class"), id->classCode}, {QStringLiteral("nis"), id->nis}},
      [this, done, formedBefore](const HttpResponse& r) {
        if (!r.hasReply()) return done(kOffline);
        // Checked before parsing, because a reply without a team clears the stored one; a failed
        // request must not be read that way.
        if (r.status != 200) return done(kServerError);
        const TeamReply reply = parseTeamReply(r);
        if (reply.error) return done(reply.error);
        // A team formed while this fetch was under way is newer than its
        // answer, which may still say "no team": keep the team.
        if (teamFormed_ != formedBefore) return done(std::nullopt);
        // Reached with no team as well, which clears the team in memory and removes it from the
        // store. The errors above leave both as they were.
        applyTeam(reply.team);
        persist(reply.team);
        done(std::nullopt);
      });
}

// ---- the offline queue ----------------------------------------------------------------------

void TeamService::syncNow(QObject* context, std::function<void(bool)> doneIn) {
  auto done = guarded(context, std::move(doneIn));
  // A second replay would send the same entries twice, so a later caller only waits for the result
  // of the one under way.
  if (sync_) {
    sync_->waiters.append(done);
    return;
  }
  load();
  const Json queue = readQueue();
  if (queue.empty()) {
    if (state_.team) return done(true);
    // The answer is about the queue, which is empty, so it is true even when this fetch fails.
    return fetchTeam(nullptr, [done](std::optional<QString>) { done(true); });
  }
  // Without an identity each entry would be kept anyway; the queue stays as it is and nothing is
  // sent.
  if (!identity()) return done(false);
  sync_.emplace(Sync{});  // not emplace(): clang cannot use Sync's member initializers from within TeamService
  sync_->entries = queue;
  sync_->waiters.append(done);
  replayFrom(0);
}

// Handles one entry and continues from its callback, so the next request starts only after the
// previous one is answered and the stored order holds. If create A is refused and join X gets no
// reply, kept ends as join X, the refusal becomes lastError, and the waiters get false.
void TeamService::replayFrom(int index) {
  if (index >= int(sync_->entries.size())) {
    // Kept entries first, then what other callers queued meanwhile; the
    // kinds a caller's success removed stay removed.
    Json next = Json::array();
    for (const Json& e : sync_->kept)
      if (!sync_->dropped.contains(opOf(e))) next.push_back(e);
    for (const Json& e : sync_->appended) next.push_back(e);
    // Written while sync_ still exists, so a listener that calls syncNow from this signal joins
    // the waiters instead of starting a second replay.
    setQueue(next);
    return finishSync(sync_->kept.empty());
  }
  const Json entry = sync_->entries[size_t(index)];
  const QString op = opOf(entry);
  auto after = [this, index, entry](std::optional<QString> result) {
    // The identity is read anew for each entry, so a profile emptied during the replay can cause
    // "no_identity" here. Both results mean the server gave no verdict, so the entry is kept.
    if (result == kOffline || result == kNoIdentity) {
      sync_->kept.push_back(entry);
    } else if (result) {
      // Any other error is final for the entry, including a local "invalid_params". A later
      // refusal replaces this one, and a later entry that yields a team clears it.
      TeamState next = state_;
      next.lastError = result;
      setState(next);
    }
    replayFrom(index + 1);
  };
  if (op == u"create") createTeamImpl(textOf(entry, "name"), Origin::replay, after);
  else if (op == u"join") joinTeamImpl(textOf(entry, "code"), Origin::replay, after);
  else replayFrom(index + 1);  // an unknown operation is dropped
}

void TeamService::finishSync(bool result) {
  // The waiters are copied and the replay ended before they are called, so one that calls syncNow
  // again starts afresh instead of joining a finished run.
  const QList<std::function<void(bool)>> waiters = sync_->waiters;
  sync_.reset();
  for (const auto& w : waiters) w(result);
}

// ---- challenge states ----------------------------------------------------------------------

void TeamService::loadChallengeStates() {
  // States in memory may be newer than the stored ones, so they are never overwritten from the
  // store.
  if (!challengeStates_.isEmpty()) return;
  const QString text = prefs_.getString(kChallengeStatesKey);
  if (text.trimmed().isEmpty()) return;
  const std::optional<Json> parsed = qv::tryParseJson(text.toUtf8());
  if (!parsed || !parsed->is_object()) return;
  ChallengeStates next = challengeStates_;
  bool any = false;
  for (const auto& [key, value] : parsed->items()) {
    if (!value.is_object()) continue;
    try {
      next.insert(qv::toQString(key), TeamChallengeStateData::fromStored(value));
      any = true;
    } catch (const std::exception&) {
      // An entry that does not read is left out.
    }
  }
  if (!any) return;
  challengeStates_ = next;
  emit challengeStatesChanged();
}

// Looks only in memory; loadChallengeStates must have run for stored states to be found.
std::optional<TeamChallengeStateData> TeamService::stateFor(const QString& challengeId) const {
  const auto it = challengeStates_.constFind(challengeId);
  if (it == challengeStates_.constEnd()) return std::nullopt;
  return *it;
}

// The callback carries no error code: a state from memory given after a failure looks the same as
// a fresh one, and nullopt also results when a failure finds nothing in memory.
void TeamService::fetchChallengeState(const QString& challengeId, QObject* context, StateDone doneIn) {
  StateDone done = guarded(context, std::move(doneIn));
  load();
  // Needed before a new state is added, because saving rewrites the whole map: without the stored
  // states in memory, the progress of the other challenges would be lost.
  loadChallengeStates();
  const std::optional<Identity> id = identity();
  if (!id) return done(stateFor(challengeId));
  get(kChallengeStatePath,
      {{QStringLiteral("class"), id->classCode},
       {QStringLiteral("nis"), id->nis},
       {QStringLiteral("challenge_id"), challengeId}},
      [this, challengeId, done](const HttpResponse& r) {
        if (r.status != 200) return done(stateFor(challengeId));
        const std::optional<Json> body = jsonObjectBody(r);
        if (!body || !okTrue(*body)) return done(stateFor(challengeId));
        const auto team = body->find("team");
        // Having no team is a valid answer, not a failure, so the state in memory is not used as a
        // fallback. It is not removed either.
        if (team == body->end() || team->is_null()) return done(std::nullopt);
        try {
          const TeamChallengeStateData state = TeamChallengeStateData::fromJson(*body);
          // Applied before the callback, so a caller that reads stateFor there sees the new state.
          setChallengeState(challengeId, state);
          done(state);
        } catch (const std::exception&) {
          done(stateFor(challengeId));
        }
      });
}

void TeamService::setChallengeState(const QString& challengeId, const TeamChallengeStateData& state) {
  ChallengeStates next = challengeStates_;
  next.insert(challengeId, state);
  challengeStates_ = next;
  emit challengeStatesChanged();
  saveChallengeStates();
}

void TeamService::saveChallengeStates() {
  Json all = Json::object();
  for (auto it = challengeStates_.constBegin(); it != challengeStates_.constEnd(); ++it)
    all[it.key().toStdString()] = it.value().toStored();
  prefs_.setString(kChallengeStatesKey, qv::dumpJsonString(all));
}

// ---- help and phase reports --------------------------------------------------------------------

void TeamService::postAndRefresh(const QString& path, const HttpFields& fields, const QString& challengeId,
                                 std::function<void(const Json&)> ownStep, ErrorDone done) {
  // ownStep runs only after the server's "ok" and before the refresh. It does not depend on the
  // caller's context, so an event is recorded even if the panel has closed meanwhile. Without a
  // reply, nothing is queued.
  post(path, fields, [this, challengeId, ownStep, done](const HttpResponse& r) {
    if (!r.hasReply()) return done(kOffline);
    if (r.status != 200) return done(kServerError);
    const std::optional<Json> body = jsonBody(r);
    if (!body || !body->is_object()) return done(kServerError);
    if (!okTrue(*body)) return done(errorOf(*body));
    ownStep(*body);
    // The caller reads challengeStates as soon as the answer arrives.
    fetchChallengeState(challengeId, nullptr,
                        [done](std::optional<TeamChallengeStateData>) { done(std::nullopt); });
  });
}

void TeamService::createHelpRequest(const QString& kind, const QString& challengeId, QObject* context,
                                    ErrorDone doneIn) {
  ErrorDone done = guarded(context, std::move(doneIn));
  load();
  const std::optional<Identity> id = identity();
  if (!id) return done(kNoIdentity);
  // The challenge travels along, so the server can attach the request to the
  // challenge whose state is fetched next.
  const HttpFields fields{{QStringLiteral("action"), QStringLiteral("create")},
                          {QStringLiteral("class"), id->classCode},
                          {QStringLiteral("nis"), id->nis},
                          {QStringLiteral("student"), id->name},
                          {QStringLiteral("kind"), kind},
                          {QStringLiteral("challenge_id"), challengeId}};
  postAndRefresh(kHelpRequestPath, fields, challengeId, [](const Json&) {}, done);
}

void TeamService::resolveHelpRequest(qint64 requestId, const QString& challengeId, QObject* context,
                                     ErrorDone doneIn) {
  ErrorDone done = guarded(context, std::move(doneIn));
  load();
  const std::optional<Identity> id = identity();
  if (!id) return done(kNoIdentity);
  const HttpFields fields{{QStringLiteral("action"), QStringLiteral("resolve")},
                          {QStringLiteral("class"), id->classCode},
                          {QStringLiteral("nis"), id->nis},
                          {QStringLiteral("student"), id->name},
                          {QStringLiteral("id"), QString::number(requestId)}};
  postAndRefresh(
      kHelpRequestPath, fields, challengeId,
      [this](const Json& reply) {
        const auto award = reply.find("award");
        // The server decides whether help earns an award; a plain success records nothing. The
        // type is checked first because get would throw on a value that is not a text.
        if (award != reply.end() && award->is_string() && award->get<std::string>() == "help_given" && recordEvent_)
          recordEvent_(QStringLiteral("help_given"));
      },
      done);
}

void TeamService::submitPhase(const QString& challengeId, const QString& phase, qint64 score, qint64 total,
                              QObject* context, ErrorDone doneIn) {
  ErrorDone done = guarded(context, std::move(doneIn));
  load();
  // Brings the stored target into memory for the verdict below; a challenge with no known state
  // uses the default target.
  loadChallengeStates();
  const std::optional<Identity> id = identity();
  if (!id) return done(kNoIdentity);
  // The real verdict: a failed attempt must not be reported as passed.
  const qint64 target = stateFor(challengeId).value_or(TeamChallengeStateData()).targetMin;
  // Compares by multiplying instead of dividing, so a total of 0 needs no special division case
  // and counts as not passed. With a target of 70, 7 of 10 gives 700 against 700 and passes; 6 of
  // 10 gives 600 and does not.
  const bool passed = total > 0 && double(score) * 100.0 >= double(target) * double(total);
  const HttpFields fields{{QStringLiteral("class"), id->classCode},
                          {QStringLiteral("nis"), id->nis},
                          {QStringLiteral("student"), id->name},
                          {QStringLiteral("challenge_id"), challengeId},
                          {QStringLiteral("phase"), phase},
                          {QStringLiteral("score"), QString::number(score)},
                          {QStringLiteral("total"), QString::number(total)},
                          {QStringLiteral("passed"), passed ? QStringLiteral("1") : QStringLiteral("0")}};
  postAndRefresh(
      kTeamSubmitPath, fields, challengeId,
      [this, phase](const Json&) {
        // Depends on the phase and the server's "ok", not on the verdict sent; individual and
        // retry reports record no event.
        if (phase == u"team" && recordEvent_) recordEvent_(QStringLiteral("team_done"));
      },
      done);
}
