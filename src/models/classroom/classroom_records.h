#pragma once
// The records the classroom server's replies become: the student's class
// notifications, the teacher's login, alerts and phase alerts, and the
// entries of the management card (classes, the class question bank,
// results). Plain values.
//
// The readers take one reply element and apply the server's types: a text
// must be a JSON string, a number a JSON number (a real is truncated toward
// zero), a flag a JSON boolean; an absent or null key takes the default. A
// value of another kind throws qv::JsonError, which fails the whole reply.

#include <QList>
#include <QString>
#include <optional>

#include "services/core/json.h"

struct AppNotification {
  qint64 id = 0;
  QString type;  // "grade_recorded", "token_extended", or another kind
  QString title;
  std::optional<QString> body;
  QString createdAt;  // "YYYY-MM-DD HH:MM:SS", UTC

  bool operator==(const AppNotification&) const = default;
};

struct TeacherAlert {
  QString className;
  QString classCode;
  qint64 phase = 0;
  QString question;
  bool blocked = false;
  std::optional<QString> feedback;
  std::optional<QString> takenBy;

  bool operator==(const TeacherAlert&) const = default;
};

// A phase whose token was released and that nobody has worked on yet.
struct TeacherPhaseAlert {
  qint64 classId = 0;
  QString className;
  QString classCode;
  qint64 phase = 0;
  qint64 minutesOpen = 0;

  bool operator==(const TeacherPhaseAlert&) const = default;
};

struct TeacherSession {
  QString token;  // never shown, never logged
  QString name;
  std::optional<QString> school;
};

// Exactly one of error and session is set.
struct TeacherLoginResult {
  std::optional<QString> error;
  std::optional<TeacherSession> session;
  // The login holds for this run only: the system has no credential store.
  bool sessionOnly = false;
};

struct TeacherAlerts {
  QList<TeacherAlert> alerts;
  int count = 0;  // alerts.size()
  QList<TeacherPhaseAlert> phaseAlerts;
};

struct TeacherInfo {
  QString name;
  std::optional<QString> school;
  bool sessionOnly = false;  // the login is kept in memory for this run only
};

// ---- the management card's entries ------------------------------------------------
struct ManagedClass {
  qint64 id = 0;
  QString name;
  QString code;
  QString school;
  qint64 students = 0;

  bool operator==(const ManagedClass&) const = default;
};

struct ManagedQuestion {
  qint64 id = 0;
  QString q;
  QString type = QStringLiteral("pg");
  bool blocked = false;
  bool mine = false;  // the teacher's own question: only these can be deleted

  bool operator==(const ManagedQuestion&) const = default;
};

struct ManagedResult {
  std::optional<qint64> id;  // a result without one cannot be deleted
  std::optional<QString> name;
  qint64 score = 0;
  qint64 total = 0;
  std::optional<qint64> phase;

  bool operator==(const ManagedResult&) const = default;
};

namespace classroom {

// A whole number: a JSON number truncated toward zero (kept within 64 bits);
// nullopt when absent or null; throws on another kind.
std::optional<qint64> wholeNumber(const Json& object, const char* key);
// The same with `fallback` for an absent or null key.
qint64 wholeOr(const Json& object, const char* key, qint64 fallback = 0);
// A text: a JSON string, `fallback` when absent or null; throws on another kind.
QString textOr(const Json& object, const char* key, const QString& fallback = {});

AppNotification readNotification(const Json& object);
TeacherAlert readTeacherAlert(const Json& object);
TeacherPhaseAlert readTeacherPhaseAlert(const Json& object);
ManagedClass readManagedClass(const Json& object);
ManagedQuestion readManagedQuestion(const Json& object);
ManagedResult readManagedResult(const Json& object);

// The objects of the list under `key` read with `read`; elements that are not
// objects are skipped; an empty list when the key holds no list.
template <class T>
QList<T> readObjects(const Json& reply, const char* key, T (*read)(const Json&)) {
  QList<T> out;
  const auto list = reply.find(key);
  if (list == reply.end() || !list->is_array()) return out;
  for (const Json& element : *list)
    if (element.is_object()) out.append(read(element));
  return out;
}

// A result's share of its total in percent, rounded half away from zero; 0
// when the total is 0 or less.
qint64 resultPercent(qint64 score, qint64 total);
enum class ScoreBand { good, middling, poor };  // >= 75, 50..74, < 50
ScoreBand scoreBand(qint64 percent);

}  // namespace classroom
