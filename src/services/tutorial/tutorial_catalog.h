#pragma once
// Which tutorial a content language shows, and where the learner can stand in
// it. The built-in tutorials (data/content_repository.h) are the default
// source, read on first use; a language without content has an empty list,
// which every rule here accepts.
//
// Positions are (phase index, lesson index within the phase), both from 0.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "models/tutorial.h"
#include "services/core/json.h"

namespace tutorial {

using Source = std::function<QList<DartPhase>(const QString& contentLang)>;
// Replaces where the tutorials come from (a test course); an empty source
// restores the built-in tutorials.
void setTutorialSource(Source source);
// The phases of "c", "cpp", "python", "pascal"; anything else reads Dart's.
QList<DartPhase> tutorialPhases(const QString& contentLang);
// "C", "C++", "Python", "Pascal", else "Dart".
QString tutorialLabel(const QString& contentLang);

// A course written as JSON: {"phases": [{"title", "icon", "lessons": [{"title",
// "explanation", "code", "exercise"}], "challenges": [{"title", "description",
// "starterCode"}], "quiz": {"title", "questions": [...]}}]}. Throws qv::JsonError.
QList<DartPhase> readTutorialCourse(const Json& course);

struct Position {
  int phase = 0;
  int lesson = 0;
  bool operator==(const Position&) const = default;
};

// A position inside the list: a phase out of range reads as (0, 0), a lesson
// past its phase as the phase's last lesson; (0, 0) for an empty list or phase.
Position clampPosition(const QList<DartPhase>& phases, Position at);
int totalLessons(const QList<DartPhase>& phases);
// The lessons of the phases before, plus the lesson index.
int cumulativeIndex(const QList<DartPhase>& phases, Position at);
// The next lesson across phase borders (empty phases are skipped); nothing
// after the very last lesson.
std::optional<Position> nextPosition(const QList<DartPhase>& phases, Position at);
std::optional<Position> previousPosition(const QList<DartPhase>& phases, Position at);
// "Fase 2 · 6/31"
QString positionLine(const QList<DartPhase>& phases, Position at);
// The snack that refuses a locked exam of phase index `phase`.
QString lockedExamMessage(int phase);

}  // namespace tutorial
