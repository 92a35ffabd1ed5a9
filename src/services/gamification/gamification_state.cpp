/*
 * Holds the rules behind the points: the JSON form of the state, the badge list, the points per
 * event type, the level formula and the daily streak. The functions compute from their arguments
 * and neither store nor send anything. An event's new state is judged by newlyEarned(), which runs
 * badgeMet() over allBadges(). A state is read either strictly by fromJson(), which throws on the
 * first bad field, or by readLenient(), which keeps what it can and reports the rest.
 */
#include "services/gamification/gamification_state.h"

#include <QDate>
#include <cmath>

#include "services/core/clock.h"
#include "services/core/bounded_number.h"

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// 50 L (L - 1): the first points of level L, in 128 bits so that any 64-bit
// level is safe.
__int128 levelStart(qint64 level) { return __int128(50) * level * (level - 1); }

// A missing or null field reads as 0. A value that boundedInteger() refuses raises JsonError,
// which fromJson() passes on and readLenient() catches field by field.
qint64 boundedOrThrow(const Json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return 0;
  if (auto v = qv::boundedInteger(*it)) return *v;
  throw qv::JsonError(std::string("\"") + key + "\" is not a number");
}

}  // namespace

const QList<GamificationBadge>& allBadges() {
  // Built on the first call and kept until the program ends, so references and pointers into it
  // stay valid. The order here is the order in which newlyEarned() returns badges. Each id needs
  // its condition in badgeMet(); without one the badge is never earned on the device.
  static const QList<GamificationBadge> list = {
      {U("first_step"), U("Langkah Pertama"), U("Melakukan aktivitas pertamamu"), U("🌱")},
      {U("flowchart_creator"), U("Pembuat Flowchart"), U("Menyimpan flowchart pertama"), U("\U0001F6E0\uFE0F")},
      {U("runner"), U("Pelari Kode"), U("Menjalankan flowchart 10 kali"), U("🏃")},
      {U("runner_pro"), U("Pelari Pro"), U("Menjalankan flowchart 50 kali"), U("🚀")},
      {U("quiz_1"), U("Ulangan Pertama"), U("Menyelesaikan 1 ulangan"), U("📝")},
      {U("quiz_10"), U("Rajin Ulangan"), U("Menyelesaikan 10 ulangan"), U("🏆")},
      {U("quiz_perfect"), U("Sempurna!"), U("Mendapat nilai sempurna pada ulangan"), U("💯")},
      {U("practice_1"), U("Praktikan"), U("Mengumpulkan 1 tugas praktik"), U("🧪")},
      {U("challenge_1"), U("Pemecah Tantangan"), U("Menyelesaikan tantangan flowchart pertamamu"), U("🎯")},
      {U("streak_3"), U("Semangat 3 Hari"), U("Belajar 3 hari beruntun"), U("🔥")},
      {U("streak_7"), U("Konsisten 7 Hari"), U("Belajar 7 hari beruntun"), U("\u26A1")},
      {U("streak_30"), U("Legenda 30 Hari"), U("Belajar 30 hari beruntun"), U("👑")},
      {U("xp_500"), U("Bintang 500 Poin"), U("Mengumpulkan 500 Poin Jago"), U("🌟")},
      {U("xp_2000"), U("Permata 2000 Poin"), U("Mengumpulkan 2000 Poin Jago"), U("💎")},
      {U("level_5"), U("Jenius Level 5"), U("Mencapai level 5"), U("🎓")},
  };
  return list;
}

const GamificationBadge* findBadge(const QString& id) {
  for (const GamificationBadge& b : allBadges())
    if (b.id == id) return &b;
  return nullptr;
}

QList<GamificationBadge> badgesForIds(const QStringList& ids) {
  QList<GamificationBadge> out;
  // Keeps the order of `ids` and skips unknown ones, so the result can be shorter than the input.
  for (const QString& id : ids)
    if (const GamificationBadge* b = findBadge(id)) out.append(*b);
  return out;
}

int eventPoints(const QString& type) {
  static const QList<std::pair<QString, int>> table = {
      {U("daily"), 10},          {U("quiz_done"), 50},      {U("quiz_perfect"), 25}, {U("practice_done"), 40},
      {U("challenge_done"), 30}, {U("flowchart_run"), 2},   {U("flowchart_save"), 10},
      {U("help_given"), 10},     {U("help_success"), 20},   {U("team_done"), 30},
  };
  for (const auto& [t, points] : table)
    if (t == type) return points;
  // An unlisted type is no error: it brings no points, and recordEvent() still counts it.
  return 0;
}

// ---- state ---------------------------------------------------------------------------

qint64 GamificationState::level() const { return levelForXp(xp); }

qint64 GamificationState::totalEvents() const {
  qint64 sum = 0;
  for (const auto& [type, n] : counts) sum += n;  // each count is held to 1e9
  return sum;
}

Json GamificationState::toJson() const {
  Json counts = Json::object();
  // `this->` is needed because the local JSON object hides the member of the same name.
  for (const auto& [type, n] : this->counts) counts[type.toStdString()] = n;
  return Json{{"xp", xp},
              {"streak", streak},
              {"lastActive", lastActive ? qv::toJson(*lastActive) : Json(nullptr)},
              {"badges", qv::toJson(badges)},
              {"counts", std::move(counts)}};
}

GamificationState GamificationState::fromJson(const Json& json) {
  if (!json.is_object()) throw qv::JsonError("the state is not an object");
  GamificationState s;
  s.xp = boundedOrThrow(json, "xp");
  s.streak = boundedOrThrow(json, "streak");
  s.lastActive = qv::optionalString(json, "lastActive");
  if (auto it = json.find("badges"); it != json.end() && !it->is_null()) {
    if (!it->is_array()) throw qv::JsonError("\"badges\" is not an array");
    // Entries that are not strings are skipped, and a repeated id keeps its first place.
    for (const Json& b : *it)
      if (b.is_string() && !s.badges.contains(qv::toQString(b.get<std::string>())))
        s.badges.append(qv::toQString(b.get<std::string>()));
  }
  if (auto it = json.find("counts"); it != json.end() && !it->is_null()) {
    if (!it->is_object()) throw qv::JsonError("\"counts\" is not an object");
    for (auto c = it->begin(); c != it->end(); ++c) {
      const auto n = qv::boundedInteger(c.value());
      // One bad count rejects the whole state here, while readLenient() drops just that entry.
      if (!n) throw qv::JsonError("a count is not a number");
      s.counts.insert(qv::toQString(c.key()), *n);
    }
  }
  return s;
}

GamificationState GamificationState::readLenient(const Json& json, bool* complete) {
  bool clean = true;
  GamificationState s;
  if (!json.is_object()) {
    // `complete` may be null. When it comes back false, GamificationService::load() keeps the
    // stored text aside.
    if (complete) *complete = false;
    return s;
  }
  // Each field on its own: one damaged value costs that value only.
  const auto field = [&](auto read) {
    try {
      read();
    } catch (const qv::JsonError&) {
      clean = false;
    }
  };
  // The read throws before the assignment happens, so a damaged field keeps its default and the
  // next one is still tried.
  field([&] { s.xp = boundedOrThrow(json, "xp"); });
  field([&] { s.streak = boundedOrThrow(json, "streak"); });
  field([&] { s.lastActive = qv::optionalString(json, "lastActive"); });
  if (auto it = json.find("badges"); it != json.end() && !it->is_null()) {
    if (it->is_array()) {
      for (const Json& b : *it)
        if (b.is_string() && !s.badges.contains(qv::toQString(b.get<std::string>())))
          s.badges.append(qv::toQString(b.get<std::string>()));
    } else {
      clean = false;
    }
  }
  if (auto it = json.find("counts"); it != json.end() && !it->is_null()) {
    if (it->is_object()) {
      for (auto c = it->begin(); c != it->end(); ++c) {
        // Good counts around a damaged one are kept.
        if (const auto n = qv::boundedInteger(c.value()))
          s.counts.insert(qv::toQString(c.key()), *n);
        else
          clean = false;
      }
    } else {
      clean = false;
    }
  }
  if (complete) *complete = clean;
  return s;
}

// ---- rules ---------------------------------------------------------------------------

qint64 levelForXp(qint64 xp) {
  // Also takes negative points, for which the root below could be undefined.
  if (xp < 100) return 1;
  // 50 L (L - 1) <= xp  <=>  L <= (1 + sqrt(1 + xp / 12.5)) / 2; the real
  // root is then checked in exact integers against rounding.
  qint64 level = qint64((1.0 + std::sqrt(1.0 + double(xp) / 12.5)) / 2.0);
  // For 300 points the root gives (1 + sqrt(25)) / 2 = 3, and level 3 starts at exactly 300. For
  // 299 it gives about 2.996, cut to 2. The loops correct a root that rounding put on the wrong
  // side of such a border.
  if (level < 1) level = 1;
  while (level > 1 && levelStart(level) > xp) --level;
  while (levelStart(level + 1) <= xp) ++level;
  return level;
}

// 250 points are level 2, which starts at 100, so the result is 150.
qint64 xpIntoLevel(qint64 xp) { return qint64(__int128(xp) - levelStart(levelForXp(xp))); }

// The distance between two level starts, 50 (L + 1) L - 50 L (L - 1) = 100 L. Level 2 runs from
// 100 to 300, a width of 200.
qint64 xpForNextLevel(qint64 level) { return 100 * level; }

// nextStreak() parses this same format and the award record compares it as text, so the format
// must change in all places together.
QString todayDate(const Clock& clock) { return clock.today().toString(QStringLiteral("yyyy-MM-dd")); }

qint64 nextStreak(qint64 streak, const std::optional<QString>& lastActive, const QString& today) {
  if (!lastActive || lastActive->isEmpty()) return 1;
  // Further events on the same day leave the streak as it is.
  if (*lastActive == today) return streak;
  const QDate last = QDate::fromString(*lastActive, QStringLiteral("yyyy-MM-dd"));
  const QDate now = QDate::fromString(today, QStringLiteral("yyyy-MM-dd"));
  // Only the very next day extends it. A streak of 4 last active on Monday becomes 5 on Tuesday
  // but 1 on Wednesday; an unreadable date or one after today also restarts at 1.
  if (last.isValid() && now.isValid() && last.daysTo(now) == 1)
    return std::min(streak + 1, qv::kBoundedIntegerLimit);
  return 1;
}

bool badgeMet(const QString& id, const GamificationState& s) {
  // Any counted event is enough, including types without points.
  if (id == u"first_step") return s.totalEvents() >= 1;
  if (id == u"flowchart_creator") return s.count(QStringLiteral("flowchart_save")) >= 1;
  if (id == u"runner") return s.count(QStringLiteral("flowchart_run")) >= 10;
  if (id == u"runner_pro") return s.count(QStringLiteral("flowchart_run")) >= 50;
  if (id == u"quiz_1") return s.count(QStringLiteral("quiz_done")) >= 1;
  if (id == u"quiz_10") return s.count(QStringLiteral("quiz_done")) >= 10;
  if (id == u"quiz_perfect") return s.count(QStringLiteral("quiz_perfect")) >= 1;
  if (id == u"practice_1") return s.count(QStringLiteral("practice_done")) >= 1;
  if (id == u"challenge_1") return s.count(QStringLiteral("challenge_done")) >= 1;
  if (id == u"streak_3") return s.streak >= 3;
  if (id == u"streak_7") return s.streak >= 7;
  if (id == u"streak_30") return s.streak >= 30;
  if (id == u"xp_500") return s.xp >= 500;
  if (id == u"xp_2000") return s.xp >= 2000;
  // Level 5 starts at 50 * 5 * 4 = 1000 points, so this badge falls between the 500 and 2000 point
  // ones.
  if (id == u"level_5") return s.level() >= 5;
  return false;
}

QList<GamificationBadge> newlyEarned(const GamificationState& before, const GamificationState& after) {
  // Tests whether a condition holds now, not whether it was just crossed: if a sync raised the
  // points to 600, "xp_500" is earned at the next event. One event can earn several badges, as a
  // first exam does with "first_step" and "quiz_1". Badges already in `before`, including those a
  // sync added, are left out.
  QList<GamificationBadge> out;
  for (const GamificationBadge& b : allBadges())
    if (!before.badges.contains(b.id) && badgeMet(b.id, after)) out.append(b);
  return out;
}
