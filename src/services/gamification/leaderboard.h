#pragma once
// The class leaderboard ("Papan Jago") as records: one row per learner as the
// classroom server sends it, the board with the time it was fetched, the
// seven categories the learner can rank by, and the ranking itself.
// GamificationService::loadLeaderboard fetches and caches it.
//
//   records     LeaderboardEntry LeaderboardData
//   categories  PapanJagoKategori papanJagoKategoriList() emoji() label()
//               value() teksNilai() debugName()
//   ranking     urutkanPapanJago()

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "services/core/json.h"

struct LeaderboardEntry {
  qint64 rank = 0;
  QString name = QStringLiteral("?");
  qint64 xp = 0;
  qint64 streak = 0;
  qint64 badges = 0;  // the number of badges
  qint64 logika = 0;
  qint64 coding = 0;
  qint64 flowchart = 0;
  qint64 naik = 0;      // the rise "Paling Naik" ranks, as the server computes it
  qint64 ngebantu = 0;  // the helping "Jago Ngebantu" ranks
  bool isMe = false;    // true only for the JSON value true

  // Numbers: the integer part of any JSON number (held to +-1e9); missing or
  // null gives 0 ("?" for the name). A number field that is not a number or a
  // name that is not a text throws qv::JsonError.
  static LeaderboardEntry fromJson(const Json& json);
  // The eleven keys "rank", "name", "xp", "streak", "badges", "logika",
  // "coding", "flowchart", "naik", "ngebantu", "is_me".
  Json toJson() const;
};

struct LeaderboardData {
  QList<LeaderboardEntry> entries;    // server order
  std::optional<QDateTime> fetchedAt;  // local time
  bool fresh = false;                  // fetched from the server in this process

  // {"entries": [...], "fetchedAt": local ISO text or null}; `fresh` is not stored.
  Json toJson() const;
  // "entries" missing gives none (an element that is not an object throws
  // qv::JsonError); "fetchedAt" missing, null or unreadable gives none. Never fresh.
  static LeaderboardData fromJson(const Json& json);
};

// The categories, in the order of the chips on the screen.
enum class PapanJagoKategori { poinJago, jagoLogika, jagoFlowchart, jagoCoding, jagoKonsisten, palingNaik, jagoNgebantu };

const QList<PapanJagoKategori>& papanJagoKategoriList();
QString emoji(PapanJagoKategori kategori);
QString label(PapanJagoKategori kategori);
// The entry's field the category ranks by.
qint64 value(PapanJagoKategori kategori, const LeaderboardEntry& entry);
// The value as a row shows it: "120 Poin Jago", "7 poin", "🔥4 hari", "+0 poin".
QString teksNilai(PapanJagoKategori kategori, const LeaderboardEntry& entry);
// "PapanJagoKategori.poinJago", ...
QString debugName(PapanJagoKategori kategori);

// A new list of the entries, the category's value largest first, rows of
// equal value by rank, smallest first (stable beyond that).
QList<LeaderboardEntry> urutkanPapanJago(const QList<LeaderboardEntry>& entries, PapanJagoKategori kategori);
