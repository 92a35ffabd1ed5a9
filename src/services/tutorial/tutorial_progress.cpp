/*
 * Keeps tutorial progress as three preference entries per language and phase: visited lessons,
 * best score and the question count behind that score. Writers read the stored value first and
 * then decide what to store, and readers filter or bound what they find, so damaged entries do not
 * reach the callers. Completion and statistics are derived from the visited list on each call and
 * are not stored.
 */
#include "services/tutorial/tutorial_progress.h"

#include <algorithm>

#include "services/core/preferences.h"

namespace {
// Language "c" and phase 0 give "tut_visited_c_0". The prefixes of these three key functions are
// repeated in resetAll and must stay the same there.
QString visitedKey(const QString& lang, int phase) {
  return QStringLiteral("tut_visited_") + lang + u'_' + QString::number(phase);
}
QString scoreKey(const QString& lang, int phase) {
  return QStringLiteral("tut_score_") + lang + u'_' + QString::number(phase);
}
QString totalKey(const QString& lang, int phase) {
  return QStringLiteral("tut_total_") + lang + u'_' + QString::number(phase);
}
}  // namespace

// The stored texts "2", "x", "2", "0" give 2, 0.
QList<int> TutorialProgressService::visitedLessons(const Preferences& prefs, const QString& lang, int phase) {
  QList<int> out;
  for (const QString& entry : prefs.getStringList(visitedKey(lang, phase))) {
    bool ok = false;
    const int index = entry.toInt(&ok);
    if (ok && !out.contains(index)) out.append(index);
  }
  return out;
}

// Writes back the parsed list, so entries that are not integers and duplicates disappear from the
// store at the next mark. The lesson index is stored without a range check; the counting ignores
// it if it lies outside the phase.
void TutorialProgressService::markLessonVisited(Preferences& prefs, const QString& lang, int phase, int lesson) {
  QList<int> visited = visitedLessons(prefs, lang, phase);
  if (!visited.contains(lesson)) visited.append(lesson);
  QStringList stored;
  for (int index : visited) stored.append(QString::number(index));
  prefs.setStringList(visitedKey(lang, phase), stored);
}

namespace {
// Only lessons the phase has count: an index left from a longer lesson list,
// or written by hand, never completes a phase. The stored list keeps them.
int visitedWithin(const QList<int>& visited, int lessonCount) {
  return int(std::count_if(visited.begin(), visited.end(), [&](int i) { return i >= 0 && i < lessonCount; }));
}
}  // namespace

// Comparing counts is enough because visitedLessons returns distinct indices. With 3 lessons, the
// stored indices 0, 1, 7 count as 2, so the phase is not complete.
bool TutorialProgressService::isPhaseComplete(const Preferences& prefs, const QString& lang, int phase, int lessonCount) {
  return lessonCount >= 1 && visitedWithin(visitedLessons(prefs, lang, phase), lessonCount) >= lessonCount;
}

// Bounded before narrowing, so a stored 64-bit number fits an int; a negative one reads as 0.
int TutorialProgressService::bestScore(const Preferences& prefs, const QString& lang, int phase) {
  return int(std::clamp<qint64>(prefs.getInt(scoreKey(lang, phase), 0), 0, 1'000'000));
}

// Score and count must describe the same exam. If 7 of 10 is stored and 8 arrives with total 0,
// the old 10 is removed so that 8 is not shown over it. A lower score changes nothing.
void TutorialProgressService::setBestScore(Preferences& prefs, const QString& lang, int phase, int score, int total) {
  const int best = bestScore(prefs, lang, phase);
  if (score > best) {
    prefs.setInt(scoreKey(lang, phase), score);
    if (total > 0) prefs.setInt(totalKey(lang, phase), total);
    else prefs.remove(totalKey(lang, phase));
  } else if (score == best && total > 0 && !bestScoreTotal(prefs, lang, phase)) {
    prefs.setInt(totalKey(lang, phase), total);
  }
}

// A count out of range is treated as unknown instead of being clamped, and setBestScore may then
// fill it in on an equal score.
std::optional<int> TutorialProgressService::bestScoreTotal(const Preferences& prefs, const QString& lang, int phase) {
  const qint64 total = prefs.getInt(totalKey(lang, phase), 0);
  if (total <= 0 || total > 1'000'000) return std::nullopt;
  return int(total);
}

// Reads the visited list once for both the count and the completion, by the same rule as
// isPhaseComplete.
TutorialPhaseStats TutorialProgressService::phaseStats(const Preferences& prefs, const QString& lang, int phase,
                                                       int lessonCount) {
  TutorialPhaseStats s;
  s.visitedCount = visitedWithin(visitedLessons(prefs, lang, phase), lessonCount);
  s.complete = lessonCount >= 1 && s.visitedCount >= lessonCount;
  s.bestScore = bestScore(prefs, lang, phase);
  return s;
}

void TutorialProgressService::resetPhase(Preferences& prefs, const QString& lang, int phase) {
  prefs.remove(visitedKey(lang, phase));
  prefs.remove(scoreKey(lang, phase));
  prefs.remove(totalKey(lang, phase));
}

// Matches by prefix, so it needs no list of languages or phases.
void TutorialProgressService::resetAll(Preferences& prefs) {
  for (const QString& key : prefs.keys())
    if (key.startsWith(QStringLiteral("tut_visited_")) || key.startsWith(QStringLiteral("tut_score_")) ||
        key.startsWith(QStringLiteral("tut_total_")))
      prefs.remove(key);
}
