#pragma once
// The phase exam without its screen: checking a phase token against the
// classroom server (QuizGateService), shuffling a downloaded bank, judging
// the four question types, the texts of the right answer and of a refused
// token, and mapping the answers back to the server's order for the upload
// (PhaseExamEngine). Everything here except verifyToken is pure; the shuffle
// draws from the generator it is given.
//
// An answer is a JSON value, as it is uploaded: "pg" the picked option's
// shown position, "matching" the shown right position of each left item,
// "sorting" the picked item indices in picking order, "essay" (and every
// other type) the trimmed text; null for a question skipped because it
// offered nothing to answer.

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <functional>
#include <optional>

#include "models/phase_quiz.h"
#include "services/core/json.h"

class QObject;

namespace PhaseExamEngine {

struct Shuffled {
  QList<PhaseQuizQuestion> questions;  // as shown
  QList<int> bankIndex;                // shown position -> position in the bank
  QList<QList<int>> permutations;      // shown position -> options / right column order (empty when none)
};

// Question order first, then, per shown question in order, its options ("pg"
// with options) or its right column ("matching" with a right column); every
// other question is shown as it came.
Shuffled shuffle(const QList<PhaseQuizQuestion>& bank, QRandomGenerator& random);
// A uniform permutation of 0 .. count-1.
QList<int> permutation(int count, QRandomGenerator& random);

// The right item of each left item, by the pairs' left index; -1 for a left
// item no pair names. Pairs with fewer than two numbers or a left index
// outside the left column are ignored.
QList<qint64> expectedMatchingPairs(const PhaseQuizQuestion& q);
// Every keyword (case-insensitive) occurs somewhere in the answer; false for
// no keywords, an empty keyword or an empty answer.
bool essayMatches(const PhaseQuizQuestion& q, const QString& answer);
bool isCorrect(const PhaseQuizQuestion& q, const Json& answer);
// Whether the question offers something to tap or type: "pg" with options,
// "matching" with a right item for every left item, "sorting" with items;
// every essay. The others can only be skipped.
bool canAnswer(const PhaseQuizQuestion& q);

// "Pilihan Ganda", "Pasangkan", "Urutkan", "Uraian".
QString typeLabel(const PhaseQuizQuestion& q);
// The letter of position k: A for 0.
QString letter(qint64 k);
// What the feedback shows as the right answer.
QString correctAnswerText(const PhaseQuizQuestion& q);

// One entry per bank question, in the server's order; null where the
// question was not answered (or skipped).
Json uploadArray(int bankSize, const QList<PhaseQuizQuestion>& shown, const QList<int>& bankIndex,
                 const QList<QList<int>>& permutations, const QList<Json>& answers);

// 7 of 10 passes, counted in integers.
bool passed(int score, int total);
// score / total in percent, rounded half away from zero; 0 for no questions.
int percent(int score, int total);

// Why a token was refused, from the server state read after the refusal.
QString lockedReason(bool hasClassCode, const std::optional<QuizTokenState>& token, int phaseNo);

}  // namespace PhaseExamEngine

class QuizGateService {
 public:
  // The token typed (trimmed, not empty) equals the active token of the
  // stored class's phase exactly. Never fails; `done` runs only while
  // `context` lives.
  static void verifyToken(const QString& input, int phaseNo, QObject* context, std::function<void(bool)> done);
  // The comparison itself.
  static bool accepts(const QString& input, const std::optional<QuizTokenState>& state);
};
