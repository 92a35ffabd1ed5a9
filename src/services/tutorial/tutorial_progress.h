#pragma once
// The learner's progress through the tutorials on this machine, kept in the
// preferences: the visited lessons of each phase ("tut_visited_LANG_PHASE",
// a list of decimal texts), the best exam score ("tut_score_LANG_PHASE", an
// integer) and the number of questions of the exam that gave it
// ("tut_total_LANG_PHASE"): the server's bank, not the built-in quiz, so
// the score is shown over the count it was made of. No state of its own;
// every call reads the store.

#include <QList>
#include <QString>
#include <optional>

class Preferences;

struct TutorialPhaseStats {
  int visitedCount = 0;  // visited lessons of the phase (0 .. lessonCount-1)
  bool complete = false;
  int bestScore = 0;
};

class TutorialProgressService {
 public:
  // The visited lesson indices, in the order first stored; entries that are
  // not integers are skipped, duplicates collapse.
  static QList<int> visitedLessons(const Preferences& prefs, const QString& lang, int phase);
  static void markLessonVisited(Preferences& prefs, const QString& lang, int phase, int lesson);
  // Complete when every lesson 0 .. lessonCount-1 was visited; never for a
  // phase without lessons. Stored indices outside the phase stay stored but
  // count for nothing.
  static bool isPhaseComplete(const Preferences& prefs, const QString& lang, int phase, int lessonCount);
  static int bestScore(const Preferences& prefs, const QString& lang, int phase);
  // Stores the score only when it beats the stored one, with the exam's
  // question count (0: unknown); an equal score fills in a missing count.
  static void setBestScore(Preferences& prefs, const QString& lang, int phase, int score, int total = 0);
  // The question count of the best score; nullopt when unknown.
  static std::optional<int> bestScoreTotal(const Preferences& prefs, const QString& lang, int phase);
  static TutorialPhaseStats phaseStats(const Preferences& prefs, const QString& lang, int phase, int lessonCount);
  static void resetPhase(Preferences& prefs, const QString& lang, int phase);
  // Removes every tutorial progress key, of any language.
  static void resetAll(Preferences& prefs);
};
