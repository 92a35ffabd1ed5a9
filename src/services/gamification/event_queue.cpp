/*
 * Keeps queued events as one JSON text in the preferences. Each operation parses the stored text
 * afresh and a change writes the whole array back, so no copy is held between calls. A sender
 * takes a batch from oldest() and passes the same batch to removeSent() once it is acknowledged.
 * Even a read can write, because entries() resets a damaged value.
 */
#include "services/gamification/event_queue.h"

#include "services/core/logging.h"
#include "services/core/preferences.h"

namespace {

bool isArrayOfObjects(const Json& value) {
  if (!value.is_array()) return false;
  for (const Json& e : value)
    if (!e.is_object()) return false;
  return true;
}

}  // namespace

Json EventQueue::entries() {
  const std::optional<Json> raw = prefs_.rawValue(kKey);
  if (!raw) return Json::array();
  if (raw->is_string()) {
    const QString text = qv::toQString(raw->get<std::string>());
    // An empty text counts as an empty queue, not as damage.
    if (text.isEmpty()) return Json::array();
    std::optional<Json> parsed = qv::tryParseJson(text.toUtf8());
    if (parsed && isArrayOfObjects(*parsed)) return std::move(*parsed);
  }
  // Unreadable: keep the text for whoever wants to look at it, start afresh.
  qCWarning(lcProgress).noquote() << "[gamification] unreadable event queue kept aside";
  prefs_.setString(kDamagedKey, raw->is_string() ? qv::toQString(raw->get<std::string>()) : qv::dumpJsonString(*raw));
  store(Json::array());
  return Json::array();
}

void EventQueue::append(const Json& events) {
  if (events.empty()) return;
  Json all = entries();
  for (const Json& e : events) all.push_back(e);
  store(all);
}

Json EventQueue::oldest(qsizetype n) {
  const Json events = entries();
  Json out = Json::array();
  for (qsizetype i = 0; i < n && i < qsizetype(events.size()); ++i) out.push_back(events[size_t(i)]);
  return out;
}

void EventQueue::removeSent(const Json& sent) {
  if (sent.empty()) return;
  Json events = entries();
  bool isFront = events.size() >= sent.size();
  // Compares position by position and stops at the first difference.
  for (size_t i = 0; isFront && i < sent.size(); ++i) isFront = events[i] == sent[i];
  if (isFront) {
    events.erase(events.begin(), events.begin() + std::ptrdiff_t(sent.size()));
  } else {
    for (const Json& e : sent) {
      for (auto it = events.begin(); it != events.end(); ++it) {
        if (*it == e) {
          events.erase(it);
          // One removal per sent event, so duplicates survive: queue A, A, B with B, A sent leaves
          // one A. The erase also invalidates the iterator, so the loop must end here.
          break;
        }
      }
    }
  }
  store(events);
}

void EventQueue::store(const Json& events) { prefs_.setString(kKey, qv::dumpJsonString(events)); }
