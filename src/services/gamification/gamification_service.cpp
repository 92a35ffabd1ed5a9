/*
 * Keeps the learner's points state in memory and in the preferences, and exchanges it with the
 * classroom server. recordEvent() changes the state, queues the events, flushes and then starts a
 * sync. sendNextBatch() and onSyncReply() call each other until the queue is empty or a request
 * fails, and finishSync() answers the waiting callers. After loading, state changes go through
 * publish(), which keeps memory, store and stateChanged() in step. Callbacks can run before
 * syncNow() or loadLeaderboard() returns, so callers must have their own state ready first.
 */
#include "services/gamification/gamification_service.h"

#include "services/core/clock.h"
#include "services/core/logging.h"
#include "services/core/preferences.h"
#include "services/net/http_client.h"
#include "services/platform/quiz_server_client.h"
#include "services/core/bounded_number.h"

namespace {

const QString kBadgePrefix = QStringLiteral("badge:");

// Local date-times compared by their wall time, as they are stored (without a
// zone): a board cached in one zone is judged young or old by its own clock.
qint64 wallSecsBetween(const QDateTime& from, const QDateTime& to) {
  // Both values keep their date and clock digits and are only relabelled as UTC, so offsets drop
  // out: 10:00 to 10:04 gives 240 whatever zones the two carry.
  const QDateTime a(from.date(), from.time(), Qt::UTC);
  const QDateTime b(to.date(), to.time(), Qt::UTC);
  return a.secsTo(b);
}

std::optional<Json> parsedString(Preferences& prefs, const QString& key) {
  const std::optional<QString> text = prefs.string(key);
  // A missing and an empty text both count as no record.
  if (!text || text->isEmpty()) return std::nullopt;
  return qv::tryParseJson(text->toUtf8());
}

}  // namespace

GamificationService::GamificationService(Preferences& prefs, Clock& clock, QObject* parent)
    : QObject(parent), prefs_(prefs), clock_(clock), queue_(prefs) {
  load();
}

GamificationService::~GamificationService() = default;

// ---- storage ---------------------------------------------------------------------------------

void GamificationService::load() {
  // Read raw so that a stored value of another type is noticed too: it leaves `complete` false and
  // is kept aside as dumped JSON.
  if (const std::optional<Json> raw = prefs_.rawValue(kStateKey)) {
    // An empty text is treated like no stored state: the defaults stay and nothing is kept aside.
    const bool emptyText = raw->is_string() && raw->get<std::string>().empty();
    if (!emptyText) {
      bool complete = false;
      std::optional<Json> parsed;
      if (raw->is_string()) parsed = qv::tryParseJson(QByteArray::fromStdString(raw->get<std::string>()));
      if (parsed) state_ = GamificationState::readLenient(*parsed, &complete);
      if (!complete) {
        // Whatever did not read stays on record before the next save replaces it.
        qCWarning(lcProgress).noquote() << "[gamification] stored state not fully readable; kept aside";
        prefs_.setString(kStateDamagedKey,
                         raw->is_string() ? qv::toQString(raw->get<std::string>()) : qv::dumpJsonString(*raw));
        prefs_.flush();
      }
    }
  }
  if (std::optional<Json> cached = parsedString(prefs_, kLeaderboardKey)) {
    try {
      leaderboard_ = LeaderboardData::fromJson(*cached);
    } catch (const qv::JsonError&) {
      // Unlike the state, an unreadable board is dropped without a copy, and leaderboard() stays
      // empty until one is fetched.
      leaderboard_.reset();
    }
  }
}

void GamificationService::save() { prefs_.setString(kStateKey, qv::dumpJsonString(state_.toJson())); }

void GamificationService::publish(GamificationState state) {
  // Memory and store are updated before the signal, so a slot reads the new state from either.
  // Nothing is flushed here; recordEvent() and onSyncReply() do that once their other writes are
  // made.
  state_ = std::move(state);
  save();
  Q_EMIT stateChanged();
}

QStringList GamificationService::awardedTypes(const QString& today) const {
  const std::optional<Json> record = parsedString(prefs_, kAwardedKey);
  if (!record || !record->is_object()) return {};
  auto d = record->find("d");
  // A record of another day counts as empty. This is what resets the daily limit; no step has to
  // clear the old record.
  if (d == record->end() || !d->is_string() || qv::toQString(d->get<std::string>()) != today) return {};
  QStringList types;
  auto t = record->find("t");
  if (t != record->end() && t->is_array())
    for (const Json& type : *t)
      if (type.is_string()) types << qv::toQString(type.get<std::string>());
  return types;
}

void GamificationService::markAwarded(const QString& today, const QString& type) {
  // The list is read for `today`, so the first award of a new day starts from an empty list and
  // overwrites the previous day's record.
  QStringList types = awardedTypes(today);
  if (types.contains(type)) return;
  types << type;
  prefs_.setString(kAwardedKey, qv::dumpJsonString(Json{{"d", today.toStdString()}, {"t", qv::toJson(types)}}));
}

void GamificationService::addPending(const QList<GamificationBadge>& badges) {
  if (badges.isEmpty()) return;
  QStringList ids = prefs_.getStringList(kPendingBadgesKey);
  for (const GamificationBadge& b : badges)
    if (!ids.contains(b.id)) ids << b.id;
  // The loop already skips known ids; this also removes repeats that were in the stored list
  // before.
  ids.removeDuplicates();
  prefs_.setStringList(kPendingBadgesKey, ids);
}

// ---- recording ---------------------------------------------------------------------------------

QList<GamificationBadge> GamificationService::recordEvent(const QString& type, const Json& meta) {
  // Read once, so that the streak, the award mark and the queued events carry the same day even
  // when midnight passes during the call.
  const QString today = todayDate(clock_);
  const bool awardable = !awardedTypes(today).contains(type);
  // A repeated type gives 0 points but still goes through the steps below: a second
  // "flowchart_run" today raises its count and can earn a badge.
  const qint64 points = awardable ? eventPoints(type) : 0;

  const GamificationState before = state_;
  GamificationState after = before;
  after.xp = std::min(before.xp + points, qv::kBoundedIntegerLimit);
  after.streak = nextStreak(before.streak, before.lastActive, today);
  after.lastActive = today;
  after.counts.insert(type, std::min(before.count(type) + 1, qv::kBoundedIntegerLimit));
  // Judged on the new points, streak and counts, but before the badges are appended. Appending
  // them before publish() stores them with the state, so the next event does not earn them again.
  const QList<GamificationBadge> newly = newlyEarned(before, after);
  for (const GamificationBadge& b : newly) after.badges.append(b.id);
  publish(std::move(after));

  Json events = Json::array();
  // Repeats stay out of the queue and are counted on the device only. The test looks at the award
  // record, not at the points, so a type worth 0 points is queued once a day as well.
  if (awardable) {
    markAwarded(today, type);
    events.push_back(Json{{"t", type.toStdString()}, {"d", today.toStdString()}, {"m", meta}});
  }
  // Badge events do not depend on `awardable`: the tenth run of a day can earn "runner" although
  // that run itself is not queued.
  for (const GamificationBadge& b : newly)
    events.push_back(Json{{"t", QString(kBadgePrefix + b.id).toStdString()}, {"d", today.toStdString()}});
  queue_.append(events);
  addPending(newly);
  // On disk before any request can carry these events.
  prefs_.flush();
  // If a sync is already running, this returns at once and the running one picks the new events up
  // with its next batch.
  syncNow();
  return newly;
}

QList<GamificationBadge> GamificationService::recordQuiz(qint64 score, qint64 total) {
  // The meta is a JSON text, sent as a text.
  const Json meta = QStringLiteral("{\"score\":%1,\"total\":%2}").arg(score).arg(total).toStdString();
  QList<GamificationBadge> badges = recordEvent(QStringLiteral("quiz_done"), meta);
  // total > 0 keeps an exam of 0 out of 0 from counting as perfect. The first 10 out of 10 of a
  // day brings 50 + 25 = 75 points.
  if (total > 0 && score >= total) badges += recordEvent(QStringLiteral("quiz_perfect"), meta);
  return badges;
}

QList<GamificationBadge> GamificationService::maybeDailyCheckIn() {
  const QString today = todayDate(clock_);
  if (prefs_.getString(kLastDailyKey) == today) return {};
  // Noted before recording, so a call made from a stateChanged() slot already finds the day and
  // returns an empty list. The flush in recordEvent() writes it to disk.
  prefs_.setString(kLastDailyKey, today);
  return recordEvent(QStringLiteral("daily"));
}

QList<GamificationBadge> GamificationService::takePendingCelebrations() {
  const QStringList ids = prefs_.getStringList(kPendingBadgesKey);
  // Emptied and flushed before the badges are handed out, so a restart does not bring them back.
  // Ids that are not in the badge list are dropped by badgesForIds().
  prefs_.setStringList(kPendingBadgesKey, {});
  prefs_.flush();
  return badgesForIds(ids);
}

std::optional<QDateTime> GamificationService::lastSyncTime() const {
  const QString text = prefs_.getString(kLastSyncKey);
  if (text.isEmpty()) return std::nullopt;
  const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
  // A text that does not parse reads as never synced.
  if (!at.isValid()) return std::nullopt;
  return at;
}

int GamificationService::pendingEventsCount() { return int(queue_.size()); }

// ---- sync ---------------------------------------------------------------------------------------

void GamificationService::syncNow(QObject* context, std::function<void(bool)> done) {
  // Added before the checks below, so that an early finishSync(false) answers this caller too.
  // hasContext is kept apart because a QPointer whose object died is null, just like one that
  // never had a context.
  if (done) syncWaiters_.append({context != nullptr, context, std::move(done)});
  if (syncing_) return;  // joins the sync under way
  if (!QuizServerClient::classCode() || !QuizServerClient::studentName()) {
    // syncing_ is still false here, so finishSync() emits syncFinished() without syncingChanged().
    finishSync(false);
    return;
  }
  syncing_ = true;
  // Cleared for each sync, so that an acknowledgement from an earlier one cannot turn an empty
  // queue into a success.
  syncAcknowledged_ = false;
  Q_EMIT syncingChanged();
  sendNextBatch();
}

void GamificationService::sendNextBatch() {
  const Json batch = queue_.oldest(kSyncBatch);
  if (batch.empty()) {
    // Nothing (more) to send: true when this sync's requests were acknowledged.
    finishSync(syncAcknowledged_);
    return;
  }
  const QUrl url = QuizServerClient::endpointUrl(QStringLiteral("/api/gamification_sync.php"));
  const std::optional<QString> classCode = QuizServerClient::classCode();
  const std::optional<QString> name = QuizServerClient::studentName();
  // Checked again for every batch, since the class code or name can be gone by the time a later
  // batch is due.
  if (url.isEmpty() || !classCode || !name) {
    finishSync(false);
    return;
  }
  const HttpFields fields = {{QStringLiteral("class"), *classCode},
                             {QStringLiteral("name"), *name},
                             {QStringLiteral("nis"), QuizServerClient::studentNis().value_or(QString())},
                             {QStringLiteral("events"), qv::dumpJsonString(batch)}};
  // The callback holds its own copy of the batch, so exactly these events are removed later even
  // if the queue has grown meanwhile.
  HttpClient::postForm(url, fields, kSyncTimeoutMs, this,
                       [this, batch](const HttpResponse& response) { onSyncReply(batch, response); });
}

void GamificationService::onSyncReply(const Json& batch, const HttpResponse& response) {
  const std::optional<Json> reply = classroomReply(response);
  if (!reply) {
    qCDebug(lcProgress).noquote() << "[gamification] sync failed: status" << response.status << response.error;
    finishSync(false);
    return;
  }
  // The whole reply is read into locals before anything changes: a bad "streak" after a good "xp"
  // leaves both queue and state untouched. A missing or null field means no value and keeps the
  // local one.
  std::optional<qint64> xp, streak;
  std::optional<QStringList> badges;
  try {
    const auto number = [&](const char* key) -> std::optional<qint64> {
      auto it = reply->find(key);
      if (it == reply->end() || it->is_null()) return std::nullopt;
      if (auto v = qv::boundedInteger(*it)) return v;
      throw qv::JsonError(std::string("sync reply \"") + key + "\" is not a number");
    };
    xp = number("xp");
    streak = number("streak");
    if (auto it = reply->find("badges"); it != reply->end() && !it->is_null()) {
      if (!it->is_array()) throw qv::JsonError("sync reply \"badges\" is not a list");
      badges.emplace();
      for (const Json& b : *it)
        if (b.is_string()) badges->append(qv::toQString(b.get<std::string>()));
    }
  } catch (const qv::JsonError& e) {
    // A reply that does not read is no acknowledgement: the events stay.
    qCDebug(lcProgress).noquote() << "[gamification] sync failed:" << e.what();
    finishSync(false);
    return;
  }

  queue_.removeSent(batch);
  if (xp || streak || badges) {
    // Starts from the state as it is now, not as it was at sending, so counts and the last active
    // day recorded meanwhile survive. Points and streak are replaced, even by lower values; badges
    // are only added.
    GamificationState merged = state_;
    if (xp) merged.xp = *xp;
    if (streak) merged.streak = *streak;
    if (badges)
      for (const QString& id : *badges)
        if (!merged.badges.contains(id)) merged.badges.append(id);
    publish(std::move(merged));
  }
  // Written for each acknowledged batch, so the time stands even if a later batch of the same sync
  // fails.
  prefs_.setString(kLastSyncKey, Clock::localIsoText(clock_.now()));
  prefs_.flush();
  syncAcknowledged_ = true;
  // Events recorded while this request was under way go next.
  sendNextBatch();
}

void GamificationService::finishSync(bool ok) {
  const bool wasSyncing = syncing_;
  // Reset, and the waiters taken out, before any signal or callback runs. A slot or waiter may
  // then call syncNow() again and start a new sync, whose waiters this loop does not touch.
  syncing_ = false;
  const QList<SyncWaiter> waiters = std::exchange(syncWaiters_, {});
  if (wasSyncing) Q_EMIT syncingChanged();
  Q_EMIT syncFinished(ok);
  for (const SyncWaiter& w : waiters)
    if (!w.hasContext || w.context) w.done(ok);
}

// ---- leaderboard -----------------------------------------------------------------------------------

void GamificationService::loadLeaderboard(bool force, QObject* context,
                                          std::function<void(const LeaderboardData&)> done) {
  const bool hasContext = context != nullptr;
  auto finish = [hasContext, guard = QPointer<QObject>(context), done = std::move(done)](const LeaderboardData& d) {
    if (done && (!hasContext || guard)) done(d);
  };
  const LeaderboardData current = leaderboard_.value_or(LeaderboardData{});
  // An age of 299 seconds is young, 300 is not. A board without a fetch time is never young.
  const bool young = leaderboard_ && leaderboard_->fetchedAt &&
                     wallSecsBetween(*leaderboard_->fetchedAt, clock_.now()) < kLeaderboardFreshSecs;
  if (!force && young) return finish(current);
  const std::optional<QString> classCode = QuizServerClient::classCode();
  const QUrl url = QuizServerClient::endpointUrl(QStringLiteral("/api/gamification_leaderboard.php"));
  if (!classCode || url.isEmpty()) return finish(current);
  const HttpFields query = {{QStringLiteral("class"), *classCode},
                            {QStringLiteral("nis"), QuizServerClient::studentNis().value_or(QString())}};
  HttpClient::get(url, query, kLeaderboardTimeoutMs, this, [this, finish](const HttpResponse& response) {
    // Read again on arrival, because another load may have replaced the board while this request
    // was out.
    const LeaderboardData previous = leaderboard_.value_or(LeaderboardData{});
    const std::optional<Json> reply = classroomReply(response);
    if (!reply) return finish(previous);
    // Built apart from leaderboard_, so one bad entry discards the whole reply and the previous
    // board stays. A reply without "entries" is accepted as an empty board.
    LeaderboardData data;
    try {
      if (auto it = reply->find("entries"); it != reply->end() && !it->is_null()) {
        if (!it->is_array()) throw qv::JsonError("leaderboard \"entries\" is not a list");
        for (const Json& e : *it) data.entries.append(LeaderboardEntry::fromJson(e));
      }
    } catch (const qv::JsonError& e) {
      qCDebug(lcProgress).noquote() << "[gamification] leaderboard not taken:" << e.what();
      return finish(previous);
    }
    data.fetchedAt = clock_.now();
    data.fresh = true;
    // Set and cached before the signal, so slots and `done` both see the new board through
    // leaderboard().
    leaderboard_ = data;
    prefs_.setString(kLeaderboardKey, qv::dumpJsonString(data.toJson()));
    Q_EMIT leaderboardChanged();
    finish(data);
  });
}
