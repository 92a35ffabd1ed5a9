#pragma once
// The offline queue of points events ("gamification_queue_v1"): a JSON array
// text in the preferences store, oldest first. Events leave it only when the
// classroom server has acknowledged them; until then a crash, a quit or a
// failed request loses nothing. The queue changes the store; its owner writes
// the store to disk (Preferences::flush) after an append and a removal, so an
// event is on disk before any request carries it. The queue has no length
// limit: a request carries a bounded batch (oldest()).
//
// A stored value that is not a JSON array of objects is kept aside under
// "gamification_queue_v1.damaged" and the queue starts again empty, so one
// damaged value never stops the queue for good.

#include <QString>

#include "services/core/json.h"

class Preferences;

class EventQueue {
 public:
  static inline const QString kKey = QStringLiteral("gamification_queue_v1");
  static inline const QString kDamagedKey = QStringLiteral("gamification_queue_v1.damaged");

  explicit EventQueue(Preferences& prefs) : prefs_(prefs) {}

  // All queued events, oldest first (an empty array when none).
  Json entries();
  qsizetype size() { return qsizetype(entries().size()); }
  // Appends events (an array), oldest first.
  void append(const Json& events);
  // The oldest `n` events (fewer when fewer are queued).
  Json oldest(qsizetype n);
  // Removes the events of `sent`, an acknowledged batch.
  // The batch is the front of the queue unless the queue was replaced
  // meanwhile; then each sent event removes its first equal entry.
  void removeSent(const Json& sent);

 private:
  void store(const Json& events);

  Preferences& prefs_;
};
