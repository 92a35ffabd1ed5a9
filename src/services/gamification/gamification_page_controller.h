#pragma once
// GamificationPageController: what the points page ("Gamifikasi") shows and
// does, without widgets — the refresh that sends the queue and reloads the
// board (one at a time), the sync chip's fields and row, the profile card's
// figures, the leaderboard's category, and the age texts.
//
// A refresh marks the page loading at once, then waits for the sync, the
// forced board load and the sync status in that order; a second press while
// loading does nothing. Closing the page cancels nothing: the service still
// finishes, and a controller that went with its page is not called back.

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <optional>

#include "services/gamification/gamification_state.h"
#include "services/gamification/leaderboard.h"

class GamificationService;

struct SyncChipLook {
  QString text;
  QColor foreground, background;
};

struct ProfileFigures {
  qint64 level = 1;
  qint64 into = 0;
  qint64 width = 0;
  double progress = 0;  // 0..1
  QString progressLine;  // "150 / 200 Poin menuju Level Jago 3"
  QString pointsLine;    // "250 Poin Jago"
  QString streakChip;    // "🔥 3 Hari Berturut-turut"
  QString rankChip;      // "🥇 Peringkat #2", empty without the own row
};

class GamificationPageController : public QObject {
  Q_OBJECT
 public:
  explicit GamificationPageController(GamificationService& service, QObject* parent = nullptr);

  GamificationService& service() const { return service_; }

  // Opening: the sync status and one forced refresh.
  void open();
  // Does nothing and returns false while a refresh runs.
  bool refresh(bool force = false);
  void loadSyncStatus();

  bool loading() const { return loading_; }
  int pending() const { return pending_; }
  std::optional<QDateTime> lastSync() const { return lastSync_; }

  PapanJagoKategori kategori() const { return kategori_; }
  void setKategori(PapanJagoKategori k);
  // The board's rows in the chosen category's order.
  QList<LeaderboardEntry> rows() const;
  // The board exists and did not come from the server in this run.
  bool stale() const;
  // The chosen category is not the points, rows exist and all have 0 in it.
  bool showSyncNote() const;

  static SyncChipLook syncChip(bool loading, int pending, const std::optional<QDateTime>& lastSync);
  static QString hhmm(const QDateTime& t);
  static ProfileFigures profile(const GamificationState& state, const std::optional<LeaderboardData>& board);
  // The age of `t` at `now`: "baru saja", "5 mnt lalu", "3 jam lalu", "2 hari lalu".
  static QString fmtTime(const QDateTime& t, const QDateTime& now);
  // The stale banner's text.
  static QString staleText(const LeaderboardData& board, const QDateTime& now);

 Q_SIGNALS:
  // Loading, pending, last sync or the category changed.
  void changed();

 private:
  GamificationService& service_;
  bool loading_ = false;
  int pending_ = 0;
  std::optional<QDateTime> lastSync_;
  PapanJagoKategori kategori_ = PapanJagoKategori::poinJago;
};
