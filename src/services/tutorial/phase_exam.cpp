/*
 * Turns a downloaded question bank into a shown exam, and the answers back into the bank's order.
 * shuffle rewrites each question it permutes so that the question's own key counts in shown
 * positions; isCorrect can therefore judge without the permutation, while uploadArray needs the
 * bankIndex and permutations of that same shuffle to undo it. The gate functions at the end
 * compare a typed token with the server's state, and lockedReason puts a refusal into words.
 */
#include "services/tutorial/phase_exam.h"

#include <QObject>
#include <QPointer>

#include "services/platform/quiz_server_client.h"

namespace PhaseExamEngine {

QList<int> permutation(int count, QRandomGenerator& random) {
  QList<int> p(count);
  for (int i = 0; i < count; ++i) p[i] = i;
  // Fisher-Yates from the top: position i swaps with one of 0 .. i, since bounded excludes its
  // upper limit. Position i itself must stay among the choices, or orders that leave an item in
  // place could not come up.
  for (int i = count - 1; i > 0; --i) std::swap(p[i], p[int(random.bounded(i + 1))]);
  return p;
}

namespace {

// Inverts a permutation for one value: in {2, 0, 1} the value 0 stands at position 1. A value that
// does not occur gives -1.
qint64 positionIn(const QList<int>& order, qint64 value) {
  for (int k = 0; k < order.size(); ++k)
    if (order[k] == value) return k;
  return -1;
}

// Only the right column moves; each pair keeps its left index and gets the shown position of its
// right item. With r = {2, 0, 1}, the pair {0, 0} becomes {0, 1}.
PhaseQuizQuestion shuffledMatching(const PhaseQuizQuestion& q, const QList<int>& r) {
  QStringList right;
  for (int k : r) right.append(q.right()[k]);
  QList<QList<qint64>> pairs;
  for (const QList<qint64>& pair : q.pairs()) {
    if (pair.size() < 2) continue;
    pairs.append({pair[0], positionIn(r, pair[1])});
  }
  return PhaseQuizQuestion(q.type(), q.question(), {}, 0, q.left(), right, pairs, {}, {}, {}, QString(), q.difficulty());
}

// The answer index moves with its option. An index outside the options becomes -1, which no picked
// option can equal.
PhaseQuizQuestion shuffledPg(const PhaseQuizQuestion& q, const QList<int>& o) {
  QStringList options;
  for (int k : o) options.append(q.options()[k]);
  return PhaseQuizQuestion(q.type(), q.question(), options, positionIn(o, q.answerIndex()), {}, {}, {}, {}, {}, {},
                           QString(), q.difficulty());
}

// Order counts as well as content. The integer check comes before get, so a number such as 1.0 is
// refused rather than converted.
bool sameList(const Json& answer, const QList<qint64>& expected) {
  if (!answer.is_array() || answer.size() != size_t(expected.size())) return false;
  for (int i = 0; i < expected.size(); ++i)
    if (!answer[size_t(i)].is_number_integer() || answer[size_t(i)].get<qint64>() != expected[i]) return false;
  return true;
}

}  // namespace

Shuffled shuffle(const QList<PhaseQuizQuestion>& bank, QRandomGenerator& random) {
  Shuffled out;
  out.bankIndex = permutation(int(bank.size()), random);
  // One empty list per shown question up front, so that position i stays aligned even for
  // questions that are not permuted.
  out.permutations = QList<QList<int>>(bank.size());
  for (int i = 0; i < out.bankIndex.size(); ++i) {
    const PhaseQuizQuestion& q = bank[out.bankIndex[i]];
    if (q.isMatching() && !q.right().isEmpty()) {
      out.permutations[i] = permutation(int(q.right().size()), random);
      out.questions.append(shuffledMatching(q, out.permutations[i]));
    } else if (q.isPg() && !q.options().isEmpty()) {
      out.permutations[i] = permutation(int(q.options().size()), random);
      out.questions.append(shuffledPg(q, out.permutations[i]));
    } else {
      out.questions.append(q);
    }
  }
  return out;
}

QList<qint64> expectedMatchingPairs(const PhaseQuizQuestion& q) {
  QList<qint64> expected(q.left().size(), -1);
  for (const QList<qint64>& pair : q.pairs()) {
    if (pair.size() < 2 || pair[0] < 0 || pair[0] >= expected.size()) continue;
    // When two pairs name the same left item, the later one wins.
    expected[pair[0]] = pair[1];
  }
  return expected;
}

bool essayMatches(const PhaseQuizQuestion& q, const QString& answer) {
  if (q.keywords().isEmpty() || answer.isEmpty()) return false;
  const QString lower = answer.toLower();
  for (const QString& keyword : q.keywords()) {
    const QString k = keyword.toLower();
    // A plain substring test: the keyword "data" is also found in "database".
    if (k.isEmpty() || !lower.contains(k)) return false;
  }
  return true;
}

// The type decides which form of answer counts, and a value of another JSON kind is wrong rather
// than an error. The is_string test must stay ahead of get<std::string>, which throws on other
// kinds.
bool isCorrect(const PhaseQuizQuestion& q, const Json& answer) {
  if (answer.is_null()) return false;
  if (q.isPg()) return answer.is_number_integer() && answer.get<qint64>() == q.answerIndex();
  if (q.isMatching()) return sameList(answer, expectedMatchingPairs(q));
  if (q.isSorting()) return sameList(answer, q.order());
  return answer.is_string() && essayMatches(q, qv::toQString(answer.get<std::string>()));
}

bool canAnswer(const PhaseQuizQuestion& q) {
  if (q.isPg()) return !q.options().isEmpty();
  if (q.isMatching()) return !q.left().isEmpty() && q.right().size() >= q.left().size();
  if (q.isSorting()) return !q.items().isEmpty();
  return true;
}

QString typeLabel(const PhaseQuizQuestion& q) {
  if (q.isMatching()) return QStringLiteral("Pasangkan");
  if (q.isSorting()) return QStringLiteral("Urutkan");
  if (q.type() == u"essay") return QStringLiteral("Uraian");
  return QStringLiteral("Pilihan Ganda");
}

// Positions outside A to Z give "?", so a left item without a pair, whose expected value is -1,
// reads "A → ?" in the feedback.
QString letter(qint64 k) {
  if (k < 0 || k >= 26) return QStringLiteral("?");
  return QString(QChar(char16_t(65 + k)));
}

QString correctAnswerText(const PhaseQuizQuestion& q) {
  if (q.isPg()) {
    const qint64 a = q.answerIndex();
    return a >= 0 && a < q.options().size() ? q.options()[a] : QStringLiteral("-");
  }
  if (q.isMatching()) {
    const QList<qint64> expected = expectedMatchingPairs(q);
    QStringList parts;
    for (int i = 0; i < expected.size(); ++i) parts.append(letter(i) + QStringLiteral(" \u2192 ") + letter(expected[i]));
    return parts.join(QStringLiteral("  \u00B7  "));
  }
  if (q.isSorting()) {
    QStringList parts;
    for (qint64 k : q.order()) parts.append(k >= 0 && k < q.items().size() ? q.items()[k] : QStringLiteral("?"));
    return parts.join(QStringLiteral(" \u2192 "));
  }
  return q.modelAnswer();
}

// Undoes both shuffles. If bankIndex[0] is 2 and permutations[0] is {1, 0}, the answer 0 to the
// first shown question is stored as 1 in entry 2. A matching answer has only its values mapped,
// because the left column was never moved; sorting and essay answers go through unchanged.
Json uploadArray(int bankSize, const QList<PhaseQuizQuestion>& shown, const QList<int>& bankIndex,
                 const QList<QList<int>>& permutations, const QList<Json>& answers) {
  Json out = Json::array();
  for (int i = 0; i < bankSize; ++i) out.push_back(nullptr);
  for (int i = 0; i < answers.size() && i < bankIndex.size() && i < shown.size(); ++i) {
    const int at = bankIndex[i];
    const Json& answer = answers[i];
    if (at < 0 || at >= bankSize || answer.is_null()) continue;
    const QList<int> perm = i < permutations.size() ? permutations[i] : QList<int>();
    // Shown position to bank position; anything that is not an integer inside the permutation
    // becomes -1.
    const auto map = [&](const Json& v) -> qint64 {
      if (!v.is_number_integer()) return -1;
      const qint64 k = v.get<qint64>();
      return k >= 0 && k < perm.size() ? perm[k] : -1;
    };
    const PhaseQuizQuestion& q = shown[i];
    if (q.isPg() && answer.is_number_integer()) {
      out[size_t(at)] = map(answer);
    } else if (q.isMatching() && answer.is_array()) {
      Json mapped = Json::array();
      for (const Json& v : answer) mapped.push_back(map(v));
      out[size_t(at)] = mapped;
    } else {
      out[size_t(at)] = answer;
    }
  }
  return out;
}

// The 64-bit factors keep the products from overflowing int. 2 of 3 fails, as 20 is less than 21.
bool passed(int score, int total) { return total > 0 && 10LL * score >= 7LL * total; }

int percent(int score, int total) {
  if (total <= 0) return 0;
  // Adding half the divisor before dividing rounds to nearest: 1 of 8 gives (200 + 8) / 16 = 13.
  // Integer division cuts toward zero, so a negative score is rounded as a positive one and
  // negated afterwards.
  const qint64 num = 200LL * score;
  const qint64 den = 2LL * total;
  return int(num >= 0 ? (num + total) / den : -((-num + total) / den));
}

// Tests run from the nearest cause to the farthest. An active token at this point means that the
// typed one differed, since the call follows a refusal.
QString lockedReason(bool hasClassCode, const std::optional<QuizTokenState>& token, int phaseNo) {
  const QString n = QString::number(phaseNo);
  if (!hasClassCode)
    return QStringLiteral("Pasang Kode Kelas dulu \u2014 minta kode ke guru, lalu ketuk \"Kelas & Server\".");
  if (!token)
    return QStringLiteral("Tidak bisa terhubung ke server ulangan. Periksa internet atau alamat server (Kelas & Server).");
  if (token->active) return QStringLiteral("Token salah. Minta token Fase ") + n + QStringLiteral(" ke guru.");
  return QStringLiteral("Token Fase ") + n +
         QStringLiteral(" belum dirilis oleh guru. Tunggu guru membagikannya saat ulangan dimulai.");
}

}  // namespace PhaseExamEngine

// Only the typed text is trimmed; the server's token is compared as it came. A missing state or an
// inactive token refuses whatever was typed.
bool QuizGateService::accepts(const QString& input, const std::optional<QuizTokenState>& state) {
  const QString typed = input.trimmed();
  return !typed.isEmpty() && state && state->active && state->token && *state->token == typed;
}

void QuizGateService::verifyToken(const QString& input, int phaseNo, QObject* context, std::function<void(bool)> done) {
  const std::optional<QString> classCode = QuizServerClient::classCode();
  if (input.trimmed().isEmpty() || !classCode) {
    // Answered after the caller returns, as a server answer would be.
    QMetaObject::invokeMethod(
        context, [done = std::move(done)] { done(false); }, Qt::QueuedConnection);
    return;
  }
  QuizServerClient::fetchToken(*classCode, phaseNo, context,
                               [input, done = std::move(done)](std::optional<QuizTokenState> state) {
                                 done(QuizGateService::accepts(input, state));
                               });
}
