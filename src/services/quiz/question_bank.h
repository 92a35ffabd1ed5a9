#pragma once
// The 600 questions of the module quiz: the 100 written questions of module 1
// and, for modules 2 to 6, twenty questions per level made from that level's
// templates (five variants each). The quiz database is seeded from
// generateAllQuestions(), and the module quiz falls back to it when the
// database cannot be read.
//
// Order: module 1 as written (levels 1 to 5), then one block of 20 per module
// and level (module 2 level 1 first, module 6 level 5 last). Inside a
// generated block the order is drawn from the random engine the caller gives.

#include <QList>
#include <random>

#include "models/quiz/quiz_records.h"

namespace content {
struct QuizBankContent;
}

using QuizRandom = std::mt19937;

namespace question_bank {

// The templates of `module`: modules 2 to 5 have their own; any other module
// (6 included) gets module 6's.
const QList<QuestionTemplate>& templatePool(const content::QuizBankContent& bank, int module);

// Exactly `need` questions of the module's level: every variant of every
// template of that level, shuffled, then cycled from the start when fewer
// than `need`; an empty list when the level has no template.
QList<SeedQuestion> generateFor(const content::QuizBankContent& bank, int module, int level, int need, QuizRandom& random);

// The whole bank in the order above: the written questions, then each
// module's level topped up to 20.
QList<SeedQuestion> generateAllQuestions(const content::QuizBankContent& bank, QuizRandom& random);
// The same over the built-in content.
QList<SeedQuestion> generateAllQuestions(QuizRandom& random);

// A random engine seeded from the system's entropy (the application's).
QuizRandom freshRandom();

}  // namespace question_bank
