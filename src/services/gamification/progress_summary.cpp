/*
 * Computes the numbers, module rows and colours of a progress display from a tracker passed in by
 * the caller, keeping no state between calls. The colour functions all rest on band(), so its two
 * thresholds move every colour together.
 */
#include "services/gamification/progress_summary.h"

#include <functional>

namespace progress_summary {

namespace {
const QColor kGreen(0x43, 0xE9, 0x7B);
const QColor kOrange(0xFF, 0xB7, 0x4D);
}  // namespace

// The percentage adds half a divisor before dividing: 1 of 8 gives (200 + 8) / 16 = 13, and 1 of 3
// gives (200 + 3) / 6 = 33. With no modules the division is skipped and percent stays 0.
ProgressFigures figures(const ProgressTracker& tracker) {
  ProgressFigures f;
  f.completed = tracker.completedModules();
  f.total = tracker.totalModules();
  f.fraction = tracker.overallProgress();
  // Whole numbers keep the half exact (1 of 8 is 12.5 %, shown as 13 %).
  if (f.total > 0) f.percent = int((qint64(f.completed) * 200 + f.total) / (qint64(f.total) * 2));
  qint64 sum = 0;
  for (const ModuleProgress& row : tracker.allProgress()) {
    if (row.bestPercent <= 0) continue;
    f.quizRows << row;
    sum += row.bestPercent;
  }
  // The average drops its fraction, unlike the rounded percentage: 80, 85 and 82 sum to 247 and
  // show "82%". The empty check also prevents a division by zero.
  f.average = f.quizRows.isEmpty() ? QStringLiteral("-") : QString::number(sum / f.quizRows.size()) + u'%';
  return f;
}

QList<ProgressModuleRow> moduleRows(const QList<Module>& modules, const ProgressTracker& tracker,
                                    const std::function<bool(qint64)>& isCompleted) {
  // isCompleted may be an empty function; it is tested before each call, because calling an empty
  // std::function throws, and every row then counts as not done.
  QList<ProgressModuleRow> rows;
  for (const Module& m : modules)
    rows << ProgressModuleRow{m.id, m.title, isCompleted && isCompleted(m.id), tracker.quizBestScore(m.id)};
  return rows;
}

ProgressBand band(int percent) {
  if (percent >= 80) return ProgressBand::high;
  if (percent >= 50) return ProgressBand::middle;
  return ProgressBand::low;
}

static QColor byBand(int percent, const QColor& low) {
  switch (band(percent)) {
    case ProgressBand::high: return kGreen;
    case ProgressBand::middle: return kOrange;
    case ProgressBand::low: break;
  }
  return low;
}

QColor headerColor(int percent) { return byBand(percent, Qt::white); }
QColor sidebarColor(int percent) { return byBand(percent, QColor(0x6C, 0x63, 0xFF)); }
QColor scoreBarColor(int score) { return byBand(score, QColor(0xEF, 0x53, 0x50)); }
// Has two outcomes only: a score of 60 gets the same darker orange as a score of 10, not the
// kOrange of the bars.
QColor historyTextColor(int score) { return band(score) == ProgressBand::high ? kGreen : QColor(0xF5, 0x7C, 0x00); }

}  // namespace progress_summary
