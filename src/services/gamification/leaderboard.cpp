/*
 * Turns leaderboard rows and the whole board into JSON and back, and gives each ranking category
 * its texts, its number and its order. Reading is strict about structure and numbers: an error
 * thrown for one row passes through the board's reader, so the caller gets a whole board or an
 * exception. The category functions hold no state of their own. They all switch over the same
 * enum, and value() is the one place that ties a category to a field, used both by the row text
 * and by the sort.
 */
#include "services/gamification/leaderboard.h"

#include <algorithm>

#include "services/core/clock.h"
#include "services/core/bounded_number.h"

namespace {

// Reads one numeric field of a row. A key that is absent or null gives 0, so a row lacking newer
// fields still loads, while a present value that boundedInteger cannot turn into a number throws
// with the key in the message.
qint64 numberField(const Json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return 0;
  if (auto v = qv::boundedInteger(*it)) return *v;
  throw qv::JsonError(std::string("leaderboard \"") + key + "\" is not a number");
}

}  // namespace

LeaderboardEntry LeaderboardEntry::fromJson(const Json& json) {
  if (!json.is_object()) throw qv::JsonError("a leaderboard entry is not an object");
  LeaderboardEntry e;
  e.rank = numberField(json, "rank");
  // The "?" stands in only when optionalString yields no value; an empty name that is present
  // stays empty.
  e.name = qv::optionalString(json, "name").value_or(QStringLiteral("?"));
  e.xp = numberField(json, "xp");
  e.streak = numberField(json, "streak");
  e.badges = numberField(json, "badges");
  e.logika = numberField(json, "logika");
  e.coding = numberField(json, "coding");
  e.flowchart = numberField(json, "flowchart");
  e.naik = numberField(json, "naik");
  e.ngebantu = numberField(json, "ngebantu");
  auto me = json.find("is_me");
  // Tests the type before get<bool>(), so a 1 or a "true" counts as false instead of raising an
  // error. Unlike the numbers, this field never makes the row fail.
  e.isMe = me != json.end() && me->is_boolean() && me->get<bool>();
  return e;
}

Json LeaderboardEntry::toJson() const {
  return Json{{"rank", rank},       {"name", name.toStdString()}, {"xp", xp},     {"streak", streak},
              {"badges", badges},   {"logika", logika},           {"coding", coding},
              {"flowchart", flowchart}, {"naik", naik},           {"ngebantu", ngebantu},
              {"is_me", isMe}};
}

Json LeaderboardData::toJson() const {
  Json list = Json::array();
  for (const LeaderboardEntry& e : entries) list.push_back(e.toJson());
  // The time is written as local ISO text, which fromJson parses again; a board without a time
  // gets an explicit null, which fromJson skips because it is not a string.
  return Json{{"entries", std::move(list)},
              {"fetchedAt", fetchedAt ? qv::toJson(Clock::localIsoText(*fetchedAt)) : Json(nullptr)}};
}

LeaderboardData LeaderboardData::fromJson(const Json& json) {
  if (!json.is_object()) throw qv::JsonError("the leaderboard is not an object");
  LeaderboardData d;
  if (auto it = json.find("entries"); it != json.end() && !it->is_null()) {
    if (!it->is_array()) throw qv::JsonError("leaderboard \"entries\" is not an array");
    // An exception from any element leaves the function here, so one malformed row discards the
    // rows already appended as well.
    for (const Json& e : *it) d.entries.append(LeaderboardEntry::fromJson(e));
  }
  // The time is treated more leniently than the entries: a value of another type or a text that
  // does not parse leaves fetchedAt empty, and the rows are still returned.
  if (auto it = json.find("fetchedAt"); it != json.end() && it->is_string()) {
    const QDateTime at = QDateTime::fromString(qv::toQString(it->get<std::string>()), Qt::ISODateWithMs);
    if (at.isValid()) d.fetchedAt = at;
  }
  // Whatever is built from JSON starts as not fresh; code that has just fetched the board must set
  // the flag itself afterwards.
  d.fresh = false;
  return d;
}

// The list is built once, on the first call, and the same object is returned by reference from
// then on. Nothing ties it to the enum, so a new category has to be added here by hand as well as
// in the switches below.
const QList<PapanJagoKategori>& papanJagoKategoriList() {
  static const QList<PapanJagoKategori> list = {
      PapanJagoKategori::poinJago,      PapanJagoKategori::jagoLogika, PapanJagoKategori::jagoFlowchart,
      PapanJagoKategori::jagoCoding,    PapanJagoKategori::jagoKonsisten, PapanJagoKategori::palingNaik,
      PapanJagoKategori::jagoNgebantu};
  return list;
}

QString emoji(PapanJagoKategori k) {
  switch (k) {
    case PapanJagoKategori::poinJago: return QStringLiteral("🏆");
    case PapanJagoKategori::jagoLogika: return QStringLiteral("🧠");
    case PapanJagoKategori::jagoFlowchart: return QStringLiteral("🔀");
    case PapanJagoKategori::jagoCoding: return QStringLiteral("💻");
    case PapanJagoKategori::jagoKonsisten: return QStringLiteral("🔥");
    case PapanJagoKategori::palingNaik: return QStringLiteral("📈");
    case PapanJagoKategori::jagoNgebantu: return QStringLiteral("🤝");
  }
  // Reached only for a value outside the enumerators. The switch has no default, which lets a
  // compiler warn when a new category lacks its case.
  return {};
}

QString label(PapanJagoKategori k) {
  switch (k) {
    case PapanJagoKategori::poinJago: return QStringLiteral("Poin Jago");
    case PapanJagoKategori::jagoLogika: return QStringLiteral("Jago Logika");
    case PapanJagoKategori::jagoFlowchart: return QStringLiteral("Jago Flowchart");
    case PapanJagoKategori::jagoCoding: return QStringLiteral("Jago Coding");
    case PapanJagoKategori::jagoKonsisten: return QStringLiteral("Jago Konsisten");
    case PapanJagoKategori::palingNaik: return QStringLiteral("Paling Naik");
    case PapanJagoKategori::jagoNgebantu: return QStringLiteral("Jago Ngebantu");
  }
  return {};
}

QString debugName(PapanJagoKategori k) {
  switch (k) {
    case PapanJagoKategori::poinJago: return QStringLiteral("PapanJagoKategori.poinJago");
    case PapanJagoKategori::jagoLogika: return QStringLiteral("PapanJagoKategori.jagoLogika");
    case PapanJagoKategori::jagoFlowchart: return QStringLiteral("PapanJagoKategori.jagoFlowchart");
    case PapanJagoKategori::jagoCoding: return QStringLiteral("PapanJagoKategori.jagoCoding");
    case PapanJagoKategori::jagoKonsisten: return QStringLiteral("PapanJagoKategori.jagoKonsisten");
    case PapanJagoKategori::palingNaik: return QStringLiteral("PapanJagoKategori.palingNaik");
    case PapanJagoKategori::jagoNgebantu: return QStringLiteral("PapanJagoKategori.jagoNgebantu");
  }
  return {};
}

// Both the ordering and the displayed number go through this mapping, so a row cannot show a
// different figure from the one it was sorted by. Note that jagoKonsisten reads the streak and
// poinJago the xp.
qint64 value(PapanJagoKategori k, const LeaderboardEntry& e) {
  switch (k) {
    case PapanJagoKategori::poinJago: return e.xp;
    case PapanJagoKategori::jagoLogika: return e.logika;
    case PapanJagoKategori::jagoFlowchart: return e.flowchart;
    case PapanJagoKategori::jagoCoding: return e.coding;
    case PapanJagoKategori::jagoKonsisten: return e.streak;
    case PapanJagoKategori::palingNaik: return e.naik;
    case PapanJagoKategori::jagoNgebantu: return e.ngebantu;
  }
  return 0;
}

QString teksNilai(PapanJagoKategori k, const LeaderboardEntry& e) {
  const QString n = QString::number(value(k, e));
  switch (k) {
    case PapanJagoKategori::poinJago: return n + QStringLiteral(" Poin Jago");
    case PapanJagoKategori::jagoKonsisten: return QStringLiteral("🔥") + n + QStringLiteral(" hari");
    case PapanJagoKategori::palingNaik: return QLatin1Char('+') + n + QStringLiteral(" poin");
    // These four share one wording, so a row alone does not tell them apart; the label has to come
    // from label().
    case PapanJagoKategori::jagoLogika:
    case PapanJagoKategori::jagoFlowchart:
    case PapanJagoKategori::jagoCoding:
    case PapanJagoKategori::jagoNgebantu: return n + QStringLiteral(" poin");
  }
  return n;
}

QList<LeaderboardEntry> urutkanPapanJago(const QList<LeaderboardEntry>& entries, PapanJagoKategori k) {
  QList<LeaderboardEntry> sorted = entries;
  // sorted shares its data with the caller's list until the non-const begin() detaches it, so the
  // caller's order stays as it was. Example for poinJago: A (rank 3, 120 points), B (rank 1, 90)
  // and C (rank 2, 120) come out as C, A, B.
  std::stable_sort(sorted.begin(), sorted.end(), [k](const LeaderboardEntry& a, const LeaderboardEntry& b) {
    const qint64 va = value(k, a), vb = value(k, b);
    // Must stay a strict comparison: for equal value and rank both directions return false, as
    // std::stable_sort requires, and the input order then decides.
    if (va != vb) return va > vb;
    return a.rank < b.rank;
  });
  return sorted;
}
