/*
 * Turns JSON reply objects into plain records and rates results. Each reader starts from a default
 * record and fills it key by key through shared helpers, which settle the absent, null and
 * wrong-kind cases in one place. An exception from a helper leaves the reader at once, so no
 * half-filled record is returned. The percent and band functions work on bare numbers.
 */
#include "models/classroom/classroom_records.h"

#include <cmath>
#include <limits>

namespace classroom {

namespace {

// Folds an absent key and an explicit null into nullptr, so callers test one case. The pointer
// aims into `object` and must not outlive it.
const Json* present(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

bool flag(const Json& object, const char* key) { return qv::optionalBool(object, key).value_or(false); }

}  // namespace

std::optional<qint64> wholeNumber(const Json& object, const char* key) {
  const Json* v = present(object, key);
  if (!v) return std::nullopt;
  // Integers skip the double path below, which would lose exactness above 2^53.
  if (v->is_number_integer()) {
    // Past the signed range the conversion would turn negative, so the value is held at the
    // maximum.
    if (v->is_number_unsigned() && v->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
      return std::numeric_limits<qint64>::max();
    return v->get<qint64>();
  }
  const double d = qv::expectNumber(*v, QString::fromLatin1(key));
  // NaN would pass both range tests below and reach the conversion, so it is caught first.
  if (std::isnan(d)) return 0;
  // Truncated toward zero and held inside 64 bits (no undefined conversion).
  if (d >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
  // The test above uses >= because the largest qint64 has no exact double; the nearest is 2^63,
  // already out of range.
  if (d <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
  // 2.9 becomes 2 and -2.9 becomes -2.
  return qint64(std::trunc(d));
}

qint64 wholeOr(const Json& object, const char* key, qint64 fallback) { return wholeNumber(object, key).value_or(fallback); }

QString textOr(const Json& object, const char* key, const QString& fallback) {
  return qv::optionalString(object, key).value_or(fallback);
}

AppNotification readNotification(const Json& o) {
  AppNotification n;
  n.id = wholeOr(o, "id");
  n.type = textOr(o, "type");
  n.title = textOr(o, "title");
  // Stays unset when absent, so a missing body can be told from an empty one.
  n.body = qv::optionalString(o, "body");
  // "data" is accepted when it is an object and not kept.
  if (const Json* data = present(o, "data"); data && !data->is_object())
    throw qv::JsonError("notification data: expected object");
  n.createdAt = textOr(o, "created_at");
  return n;
}

TeacherAlert readTeacherAlert(const Json& o) {
  TeacherAlert a;
  a.className = textOr(o, "class_name");
  a.classCode = textOr(o, "class_code");
  a.question = textOr(o, "question");
  a.phase = wholeOr(o, "phase");
  // Blocked only for the number 1 or true; any other value (the text "1"
  // included) is not blocked and not an error.
  if (const Json* b = present(o, "is_blocked"))
    a.blocked = (b->is_boolean() && b->get<bool>()) || (b->is_number() && b->get<double>() == 1.0);
  a.feedback = qv::optionalString(o, "feedback");
  a.takenBy = qv::optionalString(o, "taken_by");
  // Accepted with their kinds checked, not kept.
  (void)wholeNumber(o, "id");
  (void)wholeNumber(o, "taken_count");
  (void)qv::optionalString(o, "lang");
  return a;
}

TeacherPhaseAlert readTeacherPhaseAlert(const Json& o) {
  TeacherPhaseAlert a;
  a.classId = wholeOr(o, "class_id");
  a.phase = wholeOr(o, "phase");
  a.minutesOpen = wholeOr(o, "minutes_open");
  a.className = textOr(o, "class_name");
  a.classCode = textOr(o, "class_code");
  return a;
}

ManagedClass readManagedClass(const Json& o) {
  ManagedClass c;
  c.id = wholeOr(o, "id");
  c.name = textOr(o, "name");
  c.code = textOr(o, "code");
  c.school = textOr(o, "school");
  c.students = wholeOr(o, "students");
  return c;
}

ManagedQuestion readManagedQuestion(const Json& o) {
  ManagedQuestion q;
  q.id = wholeOr(o, "id");
  q.q = textOr(o, "q");
  // An absent type takes the same default as the struct.
  q.type = qv::optionalString(o, "type").value_or(QStringLiteral("pg"));
  q.blocked = flag(o, "blocked");
  q.mine = flag(o, "mine");
  return q;
}

ManagedResult readManagedResult(const Json& o) {
  ManagedResult r;
  // Kept optional rather than set to 0, so a missing id does not look like a real one.
  r.id = wholeNumber(o, "id");
  r.name = qv::optionalString(o, "name");
  r.score = wholeOr(o, "score");
  r.total = wholeOr(o, "total");
  r.phase = wholeNumber(o, "phase");
  return r;
}

// Rounds in integers: divides, then steps one away from zero when the remainder is at least half
// the total. For 1 of 8, 100 / 8 is 12 remainder 4, and 2 * 4 >= 8 makes it 13.
qint64 resultPercent(qint64 score, qint64 total) {
  if (total <= 0) return 0;
  // 128 bits hold a hundred times any qint64; 64 bits would overflow.
  const __int128 n = __int128(score) * 100;
  __int128 q = n / total;
  const __int128 r = n % total;
  // The direction comes from n because q may be 0: -1 of 200 gives q = 0 and r = -100, which
  // rounds to -1.
  if (2 * (r < 0 ? -r : r) >= total) q += n < 0 ? -1 : 1;
  // A huge score over a small total can still exceed 64 bits, so the quotient is clamped before it
  // is narrowed.
  if (q > std::numeric_limits<qint64>::max()) return std::numeric_limits<qint64>::max();
  if (q < std::numeric_limits<qint64>::min()) return std::numeric_limits<qint64>::min();
  return qint64(q);
}

// With a percent from resultPercent the band follows the rounded value: 149 of 200 is 74.5,
// becomes 75 and counts as good.
ScoreBand scoreBand(qint64 percent) {
  if (percent >= 75) return ScoreBand::good;
  if (percent >= 50) return ScoreBand::middling;
  return ScoreBand::poor;
}

}  // namespace classroom
