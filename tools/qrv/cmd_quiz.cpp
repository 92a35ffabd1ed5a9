// qrv quiz: the module quiz without its screens.
//   bank   the 600 questions as the database is seeded (one block per module
//          and level), or one level with --module M --level L; --seed N draws
//          the same order again
//   db     the quiz database of the application's folder (or --dir DIR):
//          schema version, rows, passed levels; --pass-all marks all 30 levels
//          passed (the summative test opens)
//   play   plays a level with the given answers, as the quiz page does, over
//          --prefs FILE (the history and rewards) and the database of --dir
//          (a temporary one without it); prints the result
#include <QTemporaryDir>

#include "models/progress_model.h"
#include "models/rewards.h"
#include "points_env.h"
#include "qrv_command.h"
#include "services/quiz/question_bank.h"
#include "services/quiz/quiz_database.h"
#include "services/quiz/quiz_state.h"
#include "shell/platform_plugins.h"

namespace {

// Reaches the quiz at three depths: the question generator alone, the database seeded from it, and
// the quiz state that plays a level over the database, the rewards and the progress. Each has its
// own function, called by runQuiz with the arguments after the verb. Both database users pass the
// same kind of seed source, so the service can generate questions when it calls for them. Wrong
// arguments end with 2, and a database that fails or a level that cannot start with 1.
const char* kUsage =
    "usage: qrv quiz bank [--module M --level L] [--seed N]\n"
    "       qrv quiz db [--dir DIR] [--pass-all]\n"
    "       qrv quiz play MODULE LEVEL --answers 1,1,0,... [--prefs FILE] [--dir DIR] [--now ISO]";

int usage() {
  qrv::err() << kUsage << Qt::endl;
  return 2;
}

// An absent option and a text that is not an integer both give nullopt. A caller that must tell
// them apart has to keep the text as well, as bankCommand does for the seed.
std::optional<int> number(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  bool ok = false;
  const int n = text->toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}

// A given seed makes the draw repeatable. It is converted to an unsigned 32-bit number, so -1 is
// accepted and becomes 4294967295.
QuizRandom randomFrom(const std::optional<int>& seed) {
  return seed ? QuizRandom(quint32(*seed)) : question_bank::freshRandom();
}

// Returns a function instead of the questions, so nothing is generated until the database service
// calls it. Each call starts from a fresh random source.
QuizDatabaseService::SeedSource seedSource() {
  return [] {
    QuizRandom random = question_bank::freshRandom();
    return question_bank::generateAllQuestions(random);
  };
}

int bankCommand(QStringList args) {
  const auto module = number(qrv::takeOption(args, QStringLiteral("--module")));
  const auto level = number(qrv::takeOption(args, QStringLiteral("--level")));
  const auto seedText = qrv::takeOption(args, QStringLiteral("--seed"));
  const auto seed = number(seedText);
  // Module and level go together, so --module 3 alone is refused, and a seed that was given but is
  // not a number is refused too instead of being replaced by a random one.
  if (!args.isEmpty() || bool(module) != bool(level) || (seedText && !seed)) return usage();
  QuizRandom random = randomFrom(seed);
  // The whole bank is generated even when one level is wanted. The random source is thus used in
  // the same way, and a seed gives a level the same questions here as in the full listing.
  const QList<SeedQuestion> all = question_bank::generateAllQuestions(random);
  auto& o = qrv::out();
  int shown = 0;
  for (int i = 0; i < all.size(); ++i) {
    const SeedQuestion& q = all[i];
    if (module && (q.moduleId != *module || q.level != *level)) continue;
    ++shown;
    // The number is the question's place in the whole bank, counted from 1, so it stays the same
    // when a single level is shown.
    o << (i + 1) << "  " << q.moduleId << '.' << q.level << "  " << q.question << "\n";
    // Options are lettered from their index, 0 as A and 2 as C, and a star marks the correct one.
    for (int k = 0; k < q.options.size(); ++k)
      o << "      " << (k == q.correctIndex ? '*' : ' ') << QChar(u'A' + k) << ". " << q.options[k] << "\n";
    o << "      " << q.explanation << "\n";
  }
  o << shown << " question(s)\n";
  return 0;
}

int dbCommand(QStringList args) {
  const auto dir = qrv::takeOption(args, QStringLiteral("--dir"));
  const bool passAll = qrv::takeFlag(args, QStringLiteral("--pass-all"));
  if (!args.isEmpty()) return usage();
  QuizDatabaseService db(dir.value_or(PlatformPlugins::instance().sqlite().databaseFolder()), seedSource());
  // Opening is tried first, so a folder or file that cannot be used is reported before anything is
  // marked or read.
  if (const auto opened = db.database(); !opened) {
    qrv::err() << "qrv quiz db: " << opened.error() << Qt::endl;
    return 1;
  }
  // Six modules of five levels make the 30 marks. They are written one at a time, and the first
  // failure ends the command.
  if (passAll)
    for (int m = 1; m <= 6; ++m)
      for (int l = 1; l <= 5; ++l)
        if (const auto written = db.setLevelPassed(m, l, true); !written) {
          qrv::err() << "qrv quiz db: " << written.error() << Qt::endl;
          return 1;
        }
  const auto rows = db.getAllQuestions();
  const auto passed = db.passedLevels();
  const auto all = db.allLevelsPassed();
  if (!rows || !passed || !all) {
    qrv::err() << "qrv quiz db: " << rows.error() << passed.error() << all.error() << Qt::endl;
    return 1;
  }
  auto& o = qrv::out();
  o << "file " << db.filePath() << "\n";
  o << "user_version " << db.userVersion().value() << "\n";
  o << "questions " << rows->size() << "\n";
  // Passed levels are written as module.level, so two levels passed in module 1 may show as:
  // passed 2 (1.1 1.2).
  QStringList levels;
  for (const auto& [m, l] : *passed) levels << QStringLiteral("%1.%2").arg(m).arg(l);
  o << "passed " << passed->size() << (levels.isEmpty() ? QString() : QStringLiteral(" (") + levels.join(u' ') + u')') << "\n";
  o << "all levels passed " << (*all ? "yes" : "no") << "\n";
  return 0;
}

int playCommand(QStringList args) {
  const std::unique_ptr<qrv::PointsEnv> env = qrv::PointsEnv::fromArgs(args, QStringLiteral("quiz play"));
  if (!env) return 2;
  const auto dir = qrv::takeOption(args, QStringLiteral("--dir"));
  const auto answersText = qrv::takeOption(args, QStringLiteral("--answers"));
  if (args.size() != 2 || !answersText) return usage();
  const auto module = number(args[0]), level = number(args[1]);
  if (!module || !level) return usage();
  QList<int> answers;
  // Empty parts are skipped and blanks trimmed, so "1, 0,,2" gives the three answers 1, 0 and 2. A
  // part that is not a number refuses the whole list before any quiz starts.
  for (const QString& a : answersText->split(u',', Qt::SkipEmptyParts)) {
    const auto n = number(a.trimmed());
    if (!n) return usage();
    answers << *n;
  }
  // The temporary folder is deleted with its contents when this object goes. It is declared before
  // the database so that the database is closed first.
  QTemporaryDir scratch;
  QuizDatabaseService db(dir.value_or(scratch.path()), seedSource());
  RewardManager rewards(env->prefs());
  ProgressTracker progress(env->prefs());
  // The quiz state gets a pointer to this tracker, so the stored progress is loaded before the
  // quiz is built on it.
  progress.load();
  QuizState quiz(env->prefs(), db, rewards, &progress, env->clock(), question_bank::freshRandom());
  quiz.load();
  // A level can fail to start for two reasons, and asking whether it is unlocked tells them apart
  // for the message.
  if (!quiz.startQuiz(*module, *level)) {
    qrv::err() << "qrv quiz play: level " << *level << " of module " << *module
               << (quiz.isLevelUnlocked(*module, *level) ? " has no questions" : " is locked") << Qt::endl;
    return 1;
  }
  // Rewards already held are noted before the first answer, so that only those gained in this game
  // are listed at the end.
  const QStringList before = rewards.earned();
  const int n = int(quiz.currentQuestions().size());
  for (int i = 0; i < n; ++i) {
    // With fewer answers than questions, the rest are passed over with nothing selected; answers
    // beyond the last question are ignored. nextQuestion() is called for each question, the last
    // one included.
    if (i < answers.size()) quiz.selectAnswer(answers[i]);
    quiz.nextQuestion();
  }
  const int total = n;
  // Passing takes a full score: 4 of 5 is not enough.
  const bool passed = quiz.score() >= total;
  auto& o = qrv::out();
  o << "module " << *module << " level " << *level << "\n";
  o << "score " << quiz.score() << "/" << total << " (" << roundedPercent(quiz.score(), total) << "%)\n";
  o << "passed " << (passed ? "yes" : "no") << "\n";
  // Level 5 is a module's last, so there is no next level to report on after it.
  if (*level < 5) o << "level " << *level + 1 << (quiz.isLevelUnlocked(*module, *level + 1) ? " unlocked" : " locked") << "\n";
  QStringList earned;
  for (const QString& id : rewards.earned())
    if (!before.contains(id)) earned << id;
  o << "reward " << (earned.isEmpty() ? QStringLiteral("none") : earned.join(u' ')) << "\n";
  return 0;
}

int runQuiz(const QStringList& argsIn) {
  QStringList args = argsIn;
  if (args.isEmpty()) return usage();
  const QString what = args.takeFirst();
  if (what == u"bank") return bankCommand(args);
  if (what == u"db") return dbCommand(args);
  if (what == u"play") return playCommand(args);
  return usage();
}

}  // namespace

QRV_COMMAND("quiz", "quiz (bank [--module M --level L] | db [--dir DIR] [--pass-all] | play M L --answers A,B,...)",
            "the module quiz: its bank, its database, a level played headless", runQuiz);
