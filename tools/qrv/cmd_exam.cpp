// qrv exam: a phase exam bank shuffled with a fixed seed, as the exam page
// would show it, judged against the given answers, with the upload array the
// page would send.
#include <QFile>
#include <QRandomGenerator>

#include "models/phase_quiz.h"
#include "qrv_command.h"
#include "services/tutorial/phase_exam.h"

namespace {

namespace E = PhaseExamEngine;

// Shows a question bank in the order a seeded shuffle gives it, marks the supplied answers and
// prints the score and upload array. The bank is parsed and checked first, then the answers, and
// only then is anything printed, so bad input leaves standard output empty. The shuffle result
// carries the questions together with their bank indexes and permutations, which the upload array
// needs to relate answers to the bank.
const char* kUsage = "usage: qrv exam BANK.json --seed N [--answers JSON]";

int runExam(const QStringList& argsIn) {
  QStringList args = argsIn;
  const std::optional<QString> seedText = qrv::takeOption(args, QStringLiteral("--seed"));
  const std::optional<QString> answersText = qrv::takeOption(args, QStringLiteral("--answers"));
  bool seedOk = false;
  // seedOk starts false and is set only by a successful conversion, so a missing, negative or
  // non-numeric seed ends in the usage message, while 0 is a valid seed.
  const quint32 seed = seedText ? seedText->toUInt(&seedOk) : 0;
  if (args.size() != 1 || !seedOk) {
    qrv::err() << kUsage << Qt::endl;
    return 2;
  }
  const std::optional<QString> text = qrv::readFileOrComplain(args[0]);
  if (!text) return 1;
  QString why;
  const std::optional<Json> json = qv::tryParseJson(text->toUtf8(), &why);
  if (!json || !json->is_object()) {
    qrv::err() << args[0] << ": not a JSON object " << why << Qt::endl;
    return 1;
  }
  const qv::Expected<ServerQuestionBank> bank = ServerQuestionBank::fromJson(*json);
  if (!bank) {
    qrv::err() << args[0] << ": " << bank.error() << Qt::endl;
    return 1;
  }
  Json answers = Json::array();
  if (answersText) {
    const std::optional<Json> a = qv::tryParseJson(answersText->toUtf8(), &why);
    if (!a || !a->is_array()) {
      qrv::err() << "--answers: a JSON array, one answer per shown question " << why << Qt::endl;
      return 2;
    }
    answers = *a;
  }
  // The fixed seed makes the order repeatable, which matters because the answers are matched to
  // questions by shown position.
  QRandomGenerator random(seed);
  const E::Shuffled s = E::shuffle(bank->questions(), random);
  auto& o = qrv::out();
  const int n = int(s.questions.size());
  int score = 0;
  QList<Json> given;
  for (int i = 0; i < n; ++i) {
    const PhaseQuizQuestion& q = s.questions[i];
    o << "Soal " << (i + 1) << " dari " << n << " \u00B7 " << E::typeLabel(q) << " (bank " << s.bankIndex[i] + 1 << ")\n";
    o << "  " << q.question() << "\n";
    if (q.isPg()) {
      for (int k = 0; k < q.options().size(); ++k) o << "  " << E::letter(k) << ". " << q.options()[k] << "\n";
    } else if (q.isMatching()) {
      for (int k = 0; k < q.left().size(); ++k) o << "  " << E::letter(k) << ". " << q.left()[k] << "\n";
      // Numbered from 0, as are the sorting items below, whereas questions are counted from 1.
      for (int k = 0; k < q.right().size(); ++k) o << "  " << k << ") " << q.right()[k] << "\n";
    } else if (q.isSorting()) {
      for (int k = 0; k < q.items().size(); ++k) o << "  " << k << ") " << q.items()[k] << "\n";
    }
    if (!E::canAnswer(q)) o << "  (nothing to answer: Lewati)\n";
    // A short answers array is allowed: later questions are shown but not judged, and surplus
    // answers are ignored. Since answers are taken from the front without gaps, given[i] belongs
    // to shown question i.
    if (i < int(answers.size())) {
      const Json& a = answers[size_t(i)];
      given.append(a);
      const bool right = E::isCorrect(q, a);
      score += right ? 1 : 0;
      o << "  answer " << QString::fromUtf8(qv::dumpJson(a)) << ": "
        << (right ? QStringLiteral("Benar") : QStringLiteral("Belum tepat, jawaban benar: ") + E::correctAnswerText(q)) << "\n";
    }
  }
  // The score is out of all n questions, not just those answered: three right answers to a
  // five-question exam print 3 dari 5. With no answers, both the score and the upload array are
  // left out.
  if (!given.isEmpty()) {
    o << "Skor: " << score << " dari " << n << " soal (" << E::percent(score, n) << "%) "
      << (E::passed(score, n) ? "Lulus" : "Belum Lulus") << "\n";
    o << "Upload: "
      << QString::fromUtf8(qv::dumpJson(E::uploadArray(int(bank->questions().size()), s.questions, s.bankIndex, s.permutations, given)))
      << "\n";
  }
  return 0;
}

}  // namespace

QRV_SERVICE_COMMAND("exam", "exam BANK.json --seed N [--answers JSON]",
                 "a phase exam bank as shown with a fixed shuffle, judged, with its upload array", runExam);
