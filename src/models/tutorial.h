#pragma once
// The records of the language tutorials: a tutorial is a list of phases; a
// phase holds its lessons, its end-of-phase challenges and its built-in quiz
// (whose questions are PhaseQuizQuestion records, phase_quiz.h). The same
// records serve every language. Plain values, never changed once made.

#include <QList>
#include <QString>

#include "models/phase_quiz.h"

struct DartLesson {
  QString title;
  QString explanation;  // lesson text
  QString code;         // a complete example program
  QString exercise;
};

struct TutorialChallenge {
  QString title;
  QString description;
  QString starterCode;
};

struct PhaseQuiz {
  QString title;  // "Ulangan Harian: ..."
  QList<PhaseQuizQuestion> questions;
};

struct DartPhase {
  QString title;
  QString icon;  // one emoji
  QList<DartLesson> lessons;
  QList<TutorialChallenge> challenges;
  PhaseQuiz quiz;
};
