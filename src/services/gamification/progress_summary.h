#pragma once
// ProgressSummary: the figures of the progress page, read from the progress
// tracker and the module list — the overall percentage, the module counts,
// the modules with a quiz result, their average — and the colour bands the
// page uses for a percentage or a score. The counts come from the tracker;
// a module row's completion mark comes from the module state.

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

#include "models/learning_module.h"
#include "models/progress_model.h"

class ModuleState;

struct ProgressFigures {
  int percent = 0;        // completed / total in whole percent, halves away from zero
  double fraction = 0.0;  // the tracker's overall progress, 0..1
  int completed = 0;
  int total = 0;
  QList<ModuleProgress> quizRows;  // modules with a best result above 0, ascending id
  QString average;                 // "-" without quiz rows, else e.g. "82%"
};

struct ProgressModuleRow {
  qint64 id = 0;
  QString title;
  bool done = false;  // from the module state
  int score = 0;      // the tracker's best quiz result in whole percent
};

// Where a percentage or score falls: from 80, from 50, below.
enum class ProgressBand { high, middle, low };

namespace progress_summary {

ProgressFigures figures(const ProgressTracker& tracker);
// One row per module of the list, in its order, known to the tracker or not.
QList<ProgressModuleRow> moduleRows(const QList<Module>& modules, const ProgressTracker& tracker,
                                    const std::function<bool(qint64)>& isCompleted);

ProgressBand band(int percent);
// The ring of the narrow header and the overall card's bar (white below 50).
QColor headerColor(int percent);
// The ring of the wide sidebar (purple below 50).
QColor sidebarColor(int percent);
// A module row's score bar (red below 50).
QColor scoreBarColor(int score);
// The text of a quiz-history row's badge: green from 80, else orange.
QColor historyTextColor(int score);

}  // namespace progress_summary
