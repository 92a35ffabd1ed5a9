/*
 * Keeps three maps keyed by module id: completion flags, best scores and the question counts those
 * scores belong to. A write runs load() first, changes the maps, rewrites the whole JSON text
 * through save() and then emits changed(), so it starts from the stored progress rather than from
 * empty maps. quizBestScore() works out its percentage from the score and total maps on demand, so
 * no percentage is stored. Comparing and rounding are done in 128-bit integers, so large counts
 * neither overflow nor lose digits.
 */
#include "models/progress_model.h"

#include <algorithm>

#include "services/core/json.h"
#include "services/core/logging.h"
#include "services/core/preferences.h"
#include "services/core/bounded_number.h"

namespace {

// JSON object names are texts, so ids are written with std::to_string and turned back into numbers
// here. One name that does not convert fails the whole map it belongs to.
qint64 moduleKey(const std::string& key) {
  bool ok = false;
  const qint64 id = QString::fromStdString(key).toLongLong(&ok, 10);
  if (!ok) throw qv::JsonError("progress: module id \"" + key + "\" is not a decimal integer");
  return id;
}

// The result points into `object`, which must outlive it. A null value counts as absent, while any
// other non-object throws.
const Json* member(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  if (!it->is_object()) throw qv::JsonError(std::string("progress: \"") + key + "\" is not an object");
  return &*it;
}

OrderedMap<qint64, qint64> readNumbers(const Json& object) {
  OrderedMap<qint64, qint64> map;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const auto n = qv::boundedInteger(it.value());
    if (!n) throw qv::JsonError("progress: a score is not a number");
    map.insert(moduleKey(it.key()), *n);
  }
  return map;
}

Json writeNumbers(const OrderedMap<qint64, qint64>& map) {
  Json object = Json::object();
  for (const auto& [id, n] : map) object[std::to_string(id)] = n;
  return object;
}

// a/b against c/d for positive denominators, exactly.
bool fractionAbove(qint64 a, qint64 b, qint64 c, qint64 d) { return __int128(a) * d > __int128(c) * b; }

}  // namespace

ProgressTracker::ProgressTracker(Preferences& prefs, QObject* parent) : QObject(parent), prefs_(prefs) {}

void ProgressTracker::load() {
  if (loaded_) return;
  const std::optional<Json> raw = prefs_.rawValue(kKey);
  if (raw) {
    bool complete = true;
    try {
      if (!raw->is_string()) throw qv::JsonError("progress: not a text");
      const Json json = qv::parseJson(QByteArray::fromStdString(raw->get<std::string>()));
      if (!json.is_object()) throw qv::JsonError("progress: not an object");
      if (const Json* m = member(json, "moduleCompleted")) {
        OrderedMap<qint64, bool> map;
        for (auto it = m->begin(); it != m->end(); ++it) {
          if (!it.value().is_boolean()) throw qv::JsonError("progress: a completion is not true or false");
          map.insert(moduleKey(it.key()), it.value().get<bool>());
        }
        // Assigned only after every entry has read, so a bad entry leaves this map as it was. The
        // sections are read in turn: if "quizBestScores" fails, the completions read here stay,
        // but "quizTotals" is not read.
        moduleCompleted_ = std::move(map);
      }
      if (const Json* m = member(json, "quizBestScores")) quizBestScores_ = readNumbers(*m);
      if (const Json* m = member(json, "quizTotals")) quizTotals_ = readNumbers(*m);
    } catch (const qv::JsonError& e) {
      // What read before the damage stays; the text stays on record.
      complete = false;
      qCWarning(lcProgress).noquote() << "[progress] stored progress read in part:" << e.what();
    }
    if (!complete)
      prefs_.setString(kDamagedKey, raw->is_string() ? qv::toQString(raw->get<std::string>()) : qv::dumpJsonString(*raw));
  }
  // Set before the signal, so a listener that calls load() again returns at once instead of
  // reading a second time.
  loaded_ = true;
  Q_EMIT changed();
}

void ProgressTracker::saveQuizScore(qint64 moduleId, qint64 score, qint64 total) {
  load();
  score = std::clamp(score, -qv::kBoundedIntegerLimit, qv::kBoundedIntegerLimit);
  total = std::clamp(total, -qv::kBoundedIntegerLimit, qv::kBoundedIntegerLimit);
  // The pointer refers to an entry inside the map, so it is used only before the inserts below.
  const qint64* best = quizBestScores_.find(moduleId);
  const qint64 bestTotal = quizTotals_.value(moduleId, 0);
  // The percentage decides; an attempt without questions counts as 0 %.
  const bool scored = total > 0 && score > 0;
  bool better = false;
  // Compares fractions by cross-multiplying. With 18 of 20 on record, 9 of 10 gives 9 * 20 = 180
  // against 18 * 10 = 180, a tie that keeps the old result; 10 of 10 gives 200 and replaces it.
  if (scored) better = !best || bestTotal <= 0 || *best <= 0 || fractionAbove(score, total, *best, bestTotal);
  if (better) {
    quizBestScores_.insert(moduleId, score);
    quizTotals_.insert(moduleId, total);
  } else if (!best) {
    // A first attempt without a right answer records only its question count. The score stays
    // absent, so the next attempt with a right answer counts as better.
    quizTotals_.insert(moduleId, total);
  }
  // Inserted only when absent, because writing false over an existing entry would undo a
  // completion.
  if (!moduleCompleted_.contains(moduleId)) moduleCompleted_.insert(moduleId, false);
  save();
  Q_EMIT changed();
}

void ProgressTracker::markModuleCompleted(qint64 moduleId) {
  load();
  moduleCompleted_.insert(moduleId, true);
  save();
  Q_EMIT changed();
}

int ProgressTracker::completedModules() const {
  int n = 0;
  for (const auto& [id, done] : moduleCompleted_) n += done ? 1 : 0;
  return n;
}

double ProgressTracker::overallProgress() const {
  if (totalModules() < 1) return 0.0;
  return double(completedModules()) / double(totalModules());
}

int ProgressTracker::quizBestScore(qint64 moduleId) const {
  const qint64* best = quizBestScores_.find(moduleId);
  if (!best) return 0;
  const qint64 questions = quizTotals_.value(moduleId, 0);
  // Also guards the division below against a zero count.
  if (questions <= 0 || *best <= 0) return 0;
  // best * 100 / questions, halves away from zero, never above 100.
  const __int128 percent = (__int128(*best) * 200 + questions) / (__int128(questions) * 2);
  return int(std::min<__int128>(percent, 100));
}

QList<ModuleProgress> ProgressTracker::allProgress() const {
  QList<qint64> ids = moduleCompleted_.keys();
  // A text that read only in part can hold scores for modules without a completion flag; those
  // still get a row.
  for (qint64 id : quizBestScores_.keys())
    if (!ids.contains(id)) ids.append(id);
  std::sort(ids.begin(), ids.end());
  QList<ModuleProgress> rows;
  for (qint64 id : ids) rows.append({id, quizBestScore(id)});
  return rows;
}

QString ProgressTracker::storedText() const {
  Json completed = Json::object();
  for (const auto& [id, done] : moduleCompleted_) completed[std::to_string(id)] = done;
  const Json stored{{"moduleCompleted", std::move(completed)},
                    {"quizBestScores", writeNumbers(quizBestScores_)},
                    {"quizTotals", writeNumbers(quizTotals_)}};
  return qv::dumpJsonString(stored);
}

void ProgressTracker::save() { prefs_.setString(kKey, storedText()); }
