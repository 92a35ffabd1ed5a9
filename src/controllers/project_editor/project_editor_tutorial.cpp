// ProjectEditorState: where the learner stands in the tutorial, the visited
// lessons and exam scores, and the panel's minimised preference.
#include "controllers/project_editor/project_editor_state.h"
#include "services/core/preferences.h"
#include "services/projects/code_examples.h"
#include "services/tutorial/tutorial_progress.h"

using namespace tutorial;

// The stored position is clamped on reading, because the phase list follows contentLang() and may
// have another length once the edited file's language changes.
tutorial::Position ProjectEditorState::tutorialPosition() const { return clampPosition(activePhases(), tutorialAt_); }

std::optional<DartPhase> ProjectEditorState::currentPhase() const {
  const QList<DartPhase> phases = activePhases();
  const Position at = clampPosition(phases, tutorialAt_);
  // An empty list gives position (0, 0), so this check is what keeps phases[0] from being read out
  // of range.
  if (at.phase >= phases.size()) return std::nullopt;
  return phases[at.phase];
}

std::optional<DartLesson> ProjectEditorState::currentLesson() const {
  const std::optional<DartPhase> phase = currentPhase();
  const Position at = tutorialPosition();
  if (!phase || at.lesson >= phase->lessons().size()) return std::nullopt;
  return phase->lessons()[at.lesson];
}

void ProjectEditorState::openTutorial() { openTutorialAt(0, 0); }

// The flag is set before the selection, so the changed() that selectTutorialLesson() sends already
// shows the panel open.
void ProjectEditorState::openTutorialAt(int phase, int lesson) {
  tutorialOpen_ = true;
  selectTutorialLesson(phase, lesson);
}

void ProjectEditorState::closeTutorial() {
  tutorialOpen_ = false;
  notify();
}

// The clamped position must be stored first: markTutorialLessonVisited() takes the phase from it.
// When the lesson exists, marking ends in refreshTutorialProgress(), so listeners get a second
// changed() with the updated progress.
void ProjectEditorState::selectTutorialLesson(int phase, int lesson) {
  tutorialAt_ = clampPosition(activePhases(), {phase, lesson});
  mobileShowLesson_ = true;
  notify();
  markTutorialLessonVisited(tutorialAt_.lesson);
}

void ProjectEditorState::nextLesson() {
  // The target may lie in another phase, so both indexes are passed on; without a next lesson
  // nothing changes and nothing is recorded.
  if (auto to = nextPosition(activePhases(), tutorialPosition())) selectTutorialLesson(to->phase, to->lesson);
}

void ProjectEditorState::prevLesson() {
  if (auto to = previousPosition(activePhases(), tutorialPosition())) selectTutorialLesson(to->phase, to->lesson);
}

void ProjectEditorState::setMobileShowLesson(bool lesson) {
  mobileShowLesson_ = lesson;
  notify();
}

void ProjectEditorState::markTutorialLessonVisited(int lesson) {
  const QList<DartPhase> phases = activePhases();
  const Position at = tutorialPosition();
  // Nothing to record while the language has no lessons.
  if (at.phase >= phases.size() || lesson >= phases[at.phase].lessons().size()) return;
  TutorialProgressService::markLessonVisited(prefs_, contentLang(), at.phase, lesson);
  refreshTutorialProgress();
}

// The store answers at once, so refreshes cannot overlap: each one applies
// the state it read.
void ProjectEditorState::refreshTutorialProgress() {
  // Language and phases are read once, so the visited list, scores and totals below all belong to
  // the same catalog.
  const QString lang = contentLang();
  const QList<DartPhase> phases = activePhases();
  tutorialAt_ = clampPosition(phases, tutorialAt_);
  const int i = tutorialAt_.phase;
  const int count = i < phases.size() ? int(phases[i].lessons().size()) : 0;
  visitedLessons_ = TutorialProgressService::visitedLessons(prefs_, lang, i);
  phaseComplete_ = TutorialProgressService::isPhaseComplete(prefs_, lang, i, count);
  phaseBestScore_ = TutorialProgressService::bestScore(prefs_, lang, i);
  phaseBestTotal_ = TutorialProgressService::bestScoreTotal(prefs_, lang, i);
  // Emptied before refilling, or a language with fewer phases would keep entries of the one
  // before: going from five phases to three would leave indexes 3 and 4.
  phaseCompleteByIndex_.clear();
  phaseBestScoreByIndex_.clear();
  phaseBestTotalByIndex_.clear();
  for (int j = 0; j < phases.size(); ++j) {
    phaseCompleteByIndex_.insert(j, TutorialProgressService::isPhaseComplete(prefs_, lang, j, int(phases[j].lessons().size())));
    phaseBestScoreByIndex_.insert(j, TutorialProgressService::bestScore(prefs_, lang, j));
    // A missing total is stored as 0, which phaseBestTotalAt() turns back into nullopt.
    phaseBestTotalByIndex_.insert(j, TutorialProgressService::bestScoreTotal(prefs_, lang, j).value_or(0));
  }
  notify();
}

// Completion comes from the table refreshTutorialProgress() last filled, and a phase absent from
// it counts as incomplete. An index out of range is refused without a message.
bool ProjectEditorState::startPhaseQuizFor(int phase) {
  if (phase < 0 || phase >= activePhases().size()) return false;
  if (!phaseCompleteAt(phase)) {
    Q_EMIT message(lockedExamMessage(phase), 3000);
    return false;
  }
  return true;
}

// Only describes the load; nothing is written until the request is given to performLoad().
ProjectEditorState::LoadRequest ProjectEditorState::tutorialLoad(const QString& code) const {
  LoadRequest r;
  r.project = tutorialProject();
  r.lang = contentLang();
  r.file = projects::mainFileFor(r.lang);
  r.text = code;
  r.makeEntry = true;
  r.projectLang = true;
  return r;
}

void ProjectEditorState::toggleTutorialMinimized() {
  tutorialMinimized_ = !tutorialMinimized_;
  prefs_.setBool(QStringLiteral("tutorial_minimized"), tutorialMinimized_);
  notify();
}

void ProjectEditorState::loadTutorialPrefs() {
  // Without a stored value the member keeps its default, and no changed() is sent from here.
  if (auto minimized = prefs_.boolean(QStringLiteral("tutorial_minimized"))) tutorialMinimized_ = *minimized;
}
