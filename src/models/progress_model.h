#pragma once
// ProgressTracker: the learner's progress through the learning modules —
// per module (keyed by its integer id) whether it is completed and its best
// quiz result — kept as one JSON text under "progress_data":
//   {"moduleCompleted":{"2":false},"quizBestScores":{"2":18},"quizTotals":{"2":20}}
//
//   load        load() isLoaded()     once, by the start-up sequence
//   write       saveQuizScore() markModuleCompleted()   (each loads first)
//   read        totalModules() completedModules() overallProgress()
//               quizBestScore() allProgress()
//   notify      changed()
//
// The best result is the best percentage over all levels and attempts, kept
// with that attempt's own question count: "quizBestScores" holds its correct
// answers and "quizTotals" its number of questions, so quizBestScore() is
// always a whole percentage from 0 to 100. A stored text that reads only in
// part keeps what read; the text itself is kept aside under
// "progress_data.damaged" before the next save replaces it.

#include <QList>
#include <QObject>
#include <QString>

#include "models/ordered_map.h"

class Preferences;

struct ModuleProgress {
  qint64 moduleId = 0;
  int bestPercent = 0;
  bool operator==(const ModuleProgress& other) const = default;
};

class ProgressTracker : public QObject {
  Q_OBJECT
 public:
  static inline const QString kKey = QStringLiteral("progress_data");
  static inline const QString kDamagedKey = QStringLiteral("progress_data.damaged");

  // Empty and not loaded.
  explicit ProgressTracker(Preferences& prefs, QObject* parent = nullptr);

  // The first call reads the stored form, marks the tracker loaded and
  // notifies (also when nothing was stored or it did not read); later calls
  // do nothing.
  void load();
  bool isLoaded() const { return loaded_; }

  // A quiz of `total` questions with `score` right answers: a better
  // percentage than the module's best replaces it (with its own count); the
  // module becomes known (not completed) when it was not. Saves, then notifies.
  void saveQuizScore(qint64 moduleId, qint64 score, qint64 total);
  // Saves, then notifies. Nothing un-marks a module.
  void markModuleCompleted(qint64 moduleId);

  // Modules known to the tracker (not all modules of the course).
  int totalModules() const { return int(moduleCompleted_.size()); }
  int completedModules() const;
  // completed / total; 0.0 with no module known.
  double overallProgress() const;
  // The best result in whole percent (halves away from zero), 0..100; 0 when
  // no quiz of the module was saved.
  int quizBestScore(qint64 moduleId) const;
  // One row per known module, ascending by id.
  QList<ModuleProgress> allProgress() const;

  const OrderedMap<qint64, bool>& moduleCompleted() const { return moduleCompleted_; }
  const OrderedMap<qint64, qint64>& quizBestScores() const { return quizBestScores_; }
  const OrderedMap<qint64, qint64>& quizTotals() const { return quizTotals_; }
  // The stored form of the current state (compact JSON).
  QString storedText() const;

 Q_SIGNALS:
  void changed();

 private:
  void save();

  Preferences& prefs_;
  OrderedMap<qint64, bool> moduleCompleted_;
  OrderedMap<qint64, qint64> quizBestScores_;
  OrderedMap<qint64, qint64> quizTotals_;
  bool loaded_ = false;
};
