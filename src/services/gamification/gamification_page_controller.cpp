/*
 * Feeds the points page from GamificationService: queue size, last sync and board come from the
 * service and leave as texts, colours and sorted rows. A refresh chains syncNow() into
 * loadLeaderboard(), and loading_ stays set until the board callback has run. rows(), stale() and
 * showSyncNote() read the service's board on every call, while pending_ and lastSync_ are copies
 * that loadSyncStatus() renews. The static helpers build their texts from the arguments they are
 * given.
 */
#include "services/gamification/gamification_page_controller.h"

#include <QPointer>
#include <algorithm>

#include "services/gamification/gamification_service.h"

GamificationPageController::GamificationPageController(GamificationService& service, QObject* parent)
    : QObject(parent), service_(service) {}

void GamificationPageController::open() {
  loadSyncStatus();
  refresh(true);
}

bool GamificationPageController::refresh(bool force) {
  if (loading_) return false;
  // Set before syncNow(), because the service can answer inside the call, for instance without a
  // class code; setting it afterwards would leave the page loading.
  loading_ = true;
  Q_EMIT changed();
  QPointer<GamificationPageController> self(this);
  GamificationService* service = &service_;
  // The sync result is ignored on purpose of the chain: the board is loaded after a failed or
  // empty sync too, so loading_ gets cleared either way.
  service_.syncNow(this, [self, service, force](bool) {
    if (!self) return;
    service->loadLeaderboard(force, self, [self](const LeaderboardData&) {
      if (!self) return;
      self->loadSyncStatus();
      self->loading_ = false;
      Q_EMIT self->changed();
    });
  });
  return true;
}

void GamificationPageController::loadSyncStatus() {
  pending_ = service_.pendingEventsCount();
  lastSync_ = service_.lastSyncTime();
  Q_EMIT changed();
}

void GamificationPageController::setKategori(PapanJagoKategori k) {
  if (k == kategori_) return;
  kategori_ = k;
  Q_EMIT changed();
}

QList<LeaderboardEntry> GamificationPageController::rows() const {
  const auto& board = service_.leaderboard();
  return urutkanPapanJago(board ? board->entries : QList<LeaderboardEntry>{}, kategori_);
}

bool GamificationPageController::stale() const {
  const auto& board = service_.leaderboard();
  return board && !board->fresh;
}

bool GamificationPageController::showSyncNote() const {
  const auto& board = service_.leaderboard();
  // all_of() is true for an empty range, so an empty board has to be ruled out first.
  if (kategori_ == PapanJagoKategori::poinJago || !board || board->entries.isEmpty()) return false;
  return std::all_of(board->entries.begin(), board->entries.end(),
                     [this](const LeaderboardEntry& e) { return value(kategori_, e) == 0; });
}

SyncChipLook GamificationPageController::syncChip(bool loading, int pending, const std::optional<QDateTime>& lastSync) {
  // The order of the tests decides: loading hides the queue, and waiting events hide the last sync
  // time.
  const QColor amber(0xB2, 0x6A, 0x00), amberBg(0xFF, 0xF3, 0xE0);
  if (loading) return {QStringLiteral("⏳ Menyinkronkan…"), QColor(0x15, 0x65, 0xC0), QColor(0xE3, 0xF2, 0xFD)};
  if (pending == 1) return {QStringLiteral("⏳ 1 event menunggu dikirim"), amber, amberBg};
  if (pending >= 2) return {QStringLiteral("⏳ %1 event menunggu dikirim").arg(pending), amber, amberBg};
  if (!lastSync) return {QStringLiteral("Belum tersinkron — butuh internet"), QColor(0x6B, 0x72, 0x80), QColor(0xF1, 0xF3, 0xF5)};
  return {QStringLiteral("✓ Tersinkron pukul ") + hhmm(lastSync->toLocalTime()), QColor(0x2E, 0x7D, 0x32),
          QColor(0xE8, 0xF5, 0xE9)};
}

QString GamificationPageController::hhmm(const QDateTime& t) {
  return QStringLiteral("%1:%2").arg(t.time().hour(), 2, 10, QChar(u'0')).arg(t.time().minute(), 2, 10, QChar(u'0'));
}

ProfileFigures GamificationPageController::profile(const GamificationState& state, const std::optional<LeaderboardData>& board) {
  ProfileFigures f;
  f.level = levelForXp(state.xp);
  f.into = xpIntoLevel(state.xp);
  f.width = xpForNextLevel(f.level);
  // With 250 points the level is 2, into is 150 and width 200, which gives 0.75.
  f.progress = f.width > 0 ? std::clamp(double(f.into) / double(f.width), 0.0, 1.0) : 0.0;
  f.progressLine = QStringLiteral("%1 / %2 Poin menuju Level Jago %3").arg(f.into).arg(f.width).arg(f.level + 1);
  f.pointsLine = QStringLiteral("%1 Poin Jago").arg(state.xp);
  f.streakChip = QStringLiteral("🔥 %1 Hari Berturut-turut").arg(state.streak);
  if (board)
    for (const LeaderboardEntry& e : board->entries)
      if (e.isMe) {
        f.rankChip = QStringLiteral("🥇 Peringkat #%1").arg(e.rank);
        break;
      }
  return f;
}

QString GamificationPageController::fmtTime(const QDateTime& t, const QDateTime& now) {
  const qint64 d = t.msecsTo(now) * 1000;  // microseconds
  // Division truncates, so 59 seconds give 0 minutes. A time ahead of `now` is negative and also
  // ends as "baru saja".
  const qint64 minutes = d / 60'000'000;
  if (minutes < 1) return QStringLiteral("baru saja");
  if (minutes < 60) return QStringLiteral("%1 mnt lalu").arg(minutes);
  const qint64 hours = d / 3'600'000'000LL;
  // 23 h 59 min still reads as 23 hours; 47 hours read as 1 day.
  if (hours > 23) return QStringLiteral("%1 hari lalu").arg(d / 86'400'000'000LL);
  return QStringLiteral("%1 jam lalu").arg(hours);
}

QString GamificationPageController::staleText(const LeaderboardData& board, const QDateTime& now) {
  if (!board.fetchedAt) return QStringLiteral("Offline — muat ulang saat online");
  return QStringLiteral("Offline — data terakhir ") + fmtTime(*board.fetchedAt, now);
}
