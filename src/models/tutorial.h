#pragma once
// The records of the language tutorials: a tutorial is a list of phases; a
// phase holds its lessons, its end-of-phase challenges and its built-in quiz
// (whose questions are PhaseQuizQuestion records, phase_quiz.h). The same
// records serve every language: DartPhase and DartLesson hold nothing
// that only Dart has.
//
// Immutable values: every field is given when the record is made and never
// changed afterwards. Texts hold emoji, arrows and dashes; lists keep their
// teaching order. The built-in tutorials are built once, on first use, and
// shared read-only (data/content_repository.h).

#include <QList>
#include <QString>

#include "models/phase_quiz.h"

class DartLesson {
 public:
  DartLesson() = default;
  DartLesson(QString title, QString explanation, QString code, QString exercise)
      : title_(std::move(title)), explanation_(std::move(explanation)), code_(std::move(code)), exercise_(std::move(exercise)) {}

  const QString& title() const { return title_; }
  // The lesson text, in the lesson-text dialect (services/learning/lesson_text.h).
  const QString& explanation() const { return explanation_; }
  // A complete program in the tutorial's language, ending with one line feed.
  const QString& code() const { return code_; }
  // A short task: plain text, may hold numbered lines and code spans.
  const QString& exercise() const { return exercise_; }

  bool operator==(const DartLesson&) const = default;

 private:
  QString title_, explanation_, code_, exercise_;
};

class TutorialChallenge {
 public:
  TutorialChallenge() = default;
  TutorialChallenge(QString title, QString description, QString starterCode)
      : title_(std::move(title)), description_(std::move(description)), starterCode_(std::move(starterCode)) {}

  const QString& title() const { return title_; }
  // The task, one paragraph of plain text.
  const QString& description() const { return description_; }
  // A skeleton with the input written out and "TODO" comments to complete.
  const QString& starterCode() const { return starterCode_; }

  bool operator==(const TutorialChallenge&) const = default;

 private:
  QString title_, description_, starterCode_;
};

class PhaseQuiz {
 public:
  PhaseQuiz() = default;
  PhaseQuiz(QString title, QList<PhaseQuizQuestion> questions)
      : title_(std::move(title)), questions_(std::move(questions)) {}

  // "Ulangan Harian: " and the quiz's topic.
  const QString& title() const { return title_; }
  // Screens use only their number; the exam itself comes from the server.
  const QList<PhaseQuizQuestion>& questions() const { return questions_; }

  bool operator==(const PhaseQuiz&) const = default;

 private:
  QString title_;
  QList<PhaseQuizQuestion> questions_;
};

class DartPhase {
 public:
  DartPhase() = default;
  DartPhase(QString title, QString icon, QList<DartLesson> lessons, QList<TutorialChallenge> challenges, PhaseQuiz quiz)
      : title_(std::move(title)),
        icon_(std::move(icon)),
        lessons_(std::move(lessons)),
        challenges_(std::move(challenges)),
        quiz_(std::move(quiz)) {}

  const QString& title() const { return title_; }
  const QString& icon() const { return icon_; }  // one emoji
  const QList<DartLesson>& lessons() const { return lessons_; }
  const QList<TutorialChallenge>& challenges() const { return challenges_; }
  const PhaseQuiz& quiz() const { return quiz_; }

  bool operator==(const DartPhase&) const = default;

 private:
  QString title_, icon_;
  QList<DartLesson> lessons_;
  QList<TutorialChallenge> challenges_;
  PhaseQuiz quiz_;
};
