/*
 * Supplies the tutorial phases for a content language, parses a course from JSON, and does the
 * arithmetic of moving through it. A source installed with setTutorialSource takes precedence over
 * the built-in repository on each call to tutorialPhases. The position functions take the phase
 * list as an argument and clamp the position first, so they share one reading of an out-of-range
 * place and can index the list afterwards.
 */
#include "services/tutorial/tutorial_catalog.h"

#include <algorithm>

#include "data/content_repository.h"

namespace tutorial {

namespace {
// Held as a function-local static, so it exists by the first call, whichever function makes it. An
// empty function means the built-in tutorials.
Source& source() {
  static Source s;
  return s;
}

// A missing or null field, or a parent that is no object, reads as an empty text; a value of
// another type throws.
QString text(const Json& object, const char* key) {
  if (!object.is_object() || !object.contains(key) || object[key].is_null()) return {};
  if (!object[key].is_string()) throw qv::JsonError(std::string("\"") + key + "\" is not a text");
  return QString::fromStdString(object[key].get<std::string>());
}

// Returns a reference, so the fallback is a static array that outlives the call. Otherwise the
// result points into the given object, which must live as long as the loop over it.
const Json& list(const Json& object, const char* key) {
  static const Json empty = Json::array();
  if (!object.is_object() || !object.contains(key) || object[key].is_null()) return empty;
  if (!object[key].is_array()) throw qv::JsonError(std::string("\"") + key + "\" is not a list");
  return object[key];
}
}  // namespace

void setTutorialSource(Source s) { source() = std::move(s); }

QList<DartPhase> tutorialPhases(const QString& contentLang) {
  if (source()) return source()(contentLang);
  return content::ContentRepository::builtIn().tutorial(contentLang).phases;
}

QString tutorialLabel(const QString& contentLang) {
  if (contentLang == u"c") return QStringLiteral("C");
  if (contentLang == u"cpp") return QStringLiteral("C++");
  if (contentLang == u"python") return QStringLiteral("Python");
  if (contentLang == u"pascal") return QStringLiteral("Pascal");
  return QStringLiteral("Dart");
}

// Builds each phase from the inside out and moves the finished lists into it.
QList<DartPhase> readTutorialCourse(const Json& course) {
  QList<DartPhase> phases;
  for (const Json& p : list(course, "phases")) {
    QList<DartLesson> lessons;
    for (const Json& l : list(p, "lessons"))
      lessons.append(DartLesson(text(l, "title"), text(l, "explanation"), text(l, "code"), text(l, "exercise")));
    QList<TutorialChallenge> challenges;
    for (const Json& c : list(p, "challenges"))
      challenges.append(TutorialChallenge(text(c, "title"), text(c, "description"), text(c, "starterCode")));
    PhaseQuiz quiz;
    // A phase whose quiz is absent or not an object keeps the default PhaseQuiz.
    if (p.contains("quiz") && p["quiz"].is_object()) {
      QList<PhaseQuizQuestion> questions;
      for (const Json& q : list(p["quiz"], "questions")) {
        qv::Expected<PhaseQuizQuestion> question = PhaseQuizQuestion::fromJson(q);
        // One question that cannot be read rejects the whole course.
        if (!question) throw qv::JsonError(question.error().toStdString());
        questions.append(std::move(question).value());
      }
      quiz = PhaseQuiz(text(p["quiz"], "title"), std::move(questions));
    }
    phases.append(DartPhase(text(p, "title"), text(p, "icon"), std::move(lessons), std::move(challenges), std::move(quiz)));
  }
  return phases;
}

Position clampPosition(const QList<DartPhase>& phases, Position at) {
  if (at.phase < 0 || at.phase >= phases.size()) return {};
  const int lessons = int(phases[at.phase].lessons().size());
  // The inner max keeps the upper bound at 0 for a phase without lessons, since std::clamp needs
  // low <= high. With 4 lessons, lesson 9 becomes 3.
  at.lesson = std::clamp(at.lesson, 0, std::max(0, lessons - 1));
  return at;
}

int totalLessons(const QList<DartPhase>& phases) {
  int n = 0;
  for (const DartPhase& p : phases) n += int(p.lessons().size());
  return n;
}

// With phases of 3 and 5 lessons, position (1, 2) gives 3 + 2 = 5.
int cumulativeIndex(const QList<DartPhase>& phases, Position at) {
  at = clampPosition(phases, at);
  int n = at.lesson;
  for (int i = 0; i < at.phase; ++i) n += int(phases[i].lessons().size());
  return n;
}

std::optional<Position> nextPosition(const QList<DartPhase>& phases, Position at) {
  at = clampPosition(phases, at);
  // Clamping an empty list still gives (0, 0), so this check must come before phases[at.phase] is
  // read.
  if (phases.isEmpty()) return std::nullopt;
  if (at.lesson + 1 < phases[at.phase].lessons().size()) return Position{at.phase, at.lesson + 1};
  for (int p = at.phase + 1; p < phases.size(); ++p)
    if (!phases[p].lessons().isEmpty()) return Position{p, 0};
  return std::nullopt;
}

// Going back over a phase border lands on the last lesson of the nearest earlier phase that has
// any.
std::optional<Position> previousPosition(const QList<DartPhase>& phases, Position at) {
  at = clampPosition(phases, at);
  if (phases.isEmpty()) return std::nullopt;
  if (at.lesson > 0) return Position{at.phase, at.lesson - 1};
  for (int p = at.phase - 1; p >= 0; --p)
    if (!phases[p].lessons().isEmpty()) return Position{p, int(phases[p].lessons().size()) - 1};
  return std::nullopt;
}

// Both numbers are shown from 1: with phases of 3 and 5 lessons, (1, 2) reads as phase 2 and 6/8.
QString positionLine(const QList<DartPhase>& phases, Position at) {
  at = clampPosition(phases, at);
  return QStringLiteral("Fase ") + QString::number(at.phase + 1) + QStringLiteral(" \u00B7 ") +
         QString::number(cumulativeIndex(phases, at) + 1) + u'/' + QString::number(totalLessons(phases));
}

QString lockedExamMessage(int phase) {
  return QStringLiteral("Selesaikan semua pelajaran Fase ") + QString::number(phase + 1) +
         QStringLiteral(" untuk membuka Ulangan Harian.");
}

}  // namespace tutorial
