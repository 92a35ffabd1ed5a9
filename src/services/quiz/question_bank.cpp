/*
 * Fills a question list by expanding templates into variants, shuffling them and repeating them as
 * needed, with generateAllQuestions counting what each module and level already holds and asking
 * generateFor, which reads templatePool, for the rest.
 */
#include "services/quiz/question_bank.h"

#include <algorithm>

#include "data/quiz_content.h"

namespace question_bank {

const QList<QuestionTemplate>& templatePool(const content::QuizBankContent& bank, int module) {
  // Static, so the reference returned for a bank without the key outlives the call; otherwise it
  // points into bank and lasts as long as that map entry.
  static const QList<QuestionTemplate> none;
  const int key = module >= 2 && module <= 5 ? module : 6;
  const auto it = bank.templates.constFind(key);
  return it == bank.templates.constEnd() ? none : *it;
}

QList<SeedQuestion> generateFor(const content::QuizBankContent& bank, int module, int level, int need, QuizRandom& random) {
  QList<SeedQuestion> candidates;
  for (const QuestionTemplate& t : templatePool(bank, module)) {
    if (t.level != level) continue;
    for (int v = 0; v < QuestionTemplate::kVariants; ++v) candidates << t.make(module, v);
  }
  if (candidates.isEmpty() || need <= 0) return {};
  std::shuffle(candidates.begin(), candidates.end(), random);
  QList<SeedQuestion> result;
  result.reserve(need);
  // Two templates with five variants give 10 candidates, so for a need of 20, k = 10 wraps to
  // candidate 0 and each appears twice.
  for (int k = 0; k < need; ++k) result << candidates[k % candidates.size()];
  return result;
}

QList<SeedQuestion> generateAllQuestions(const content::QuizBankContent& bank, QuizRandom& random) {
  QList<SeedQuestion> all = bank.written;
  for (int module = 2; module <= 6; ++module) {
    for (int level = 1; level <= 5; ++level) {
      const auto count = std::count_if(all.cbegin(), all.cend(), [&](const SeedQuestion& q) {
        return q.moduleId == module && q.level == level;
      });
      const int need = 20 - int(count);
      if (need > 0) all << generateFor(bank, module, level, need, random);
    }
  }
  return all;
}

QList<SeedQuestion> generateAllQuestions(QuizRandom& random) {
  return generateAllQuestions(content::builtInQuizBank(), random);
}

QuizRandom freshRandom() {
  std::random_device device;
  std::seed_seq seed{device(), device(), device(), device()};
  return QuizRandom(seed);
}

}  // namespace question_bank
