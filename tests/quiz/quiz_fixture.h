#pragma once
// What the quiz tests share: a preferences store in memory, a fixed clock, a
// quiz database in a folder of the test's own, the reward store and the
// progress tracker, and a small bank to seed from.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "models/progress_model.h"
#include "models/rewards.h"
#include "services/core/clock.h"
#include "services/core/preferences.h"
#include "services/quiz/question_bank.h"
#include "services/quiz/quiz_database.h"
#include "support/test_env.h"

namespace quiztest {

// n questions per (module, level) of modules 1..6, levels 1..5; the right
// answer is option 1.
inline QList<SeedQuestion> smallBank(int perLevel) {
  QList<SeedQuestion> bank;
  for (int m = 1; m <= 6; ++m)
    for (int l = 1; l <= 5; ++l)
      for (int i = 0; i < perLevel; ++i)
        bank << SeedQuestion{m, l, QStringLiteral("Soal %1.%2.%3").arg(m).arg(l).arg(i + 1),
                             {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, 1,
                             QStringLiteral("Karena b.")};
  return bank;
}

inline QuizDatabaseService::SeedSource builtInSeed(quint32 seed = 7) {
  return [seed] {
    QuizRandom random(seed);
    return question_bank::generateAllQuestions(random);
  };
}

// A side connection to the database file, for looking and tampering.
class RawDb {
 public:
  explicit RawDb(const QString& path) : name_(QStringLiteral("raw_%1").arg(++counter())) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    db.open();
  }
  ~RawDb() {
    { QSqlDatabase::database(name_, false).close(); }
    QSqlDatabase::removeDatabase(name_);
  }
  bool exec(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(name_, false));
    return q.exec(sql);
  }
  QVariant value(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(name_, false));
    if (!q.exec(sql) || !q.next()) return {};
    return q.value(0);
  }
  QList<QVariantList> rows(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(name_, false));
    QList<QVariantList> out;
    if (!q.exec(sql)) return out;
    while (q.next()) {
      QVariantList row;
      for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
      out << row;
    }
    return out;
  }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  QString name_;
};

class QuizTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = qvtest::makeTempDir();
    prefs.reset(Preferences::createInMemory());
    rewards = std::make_unique<RewardManager>(*prefs);
    progress = std::make_unique<ProgressTracker>(*prefs);
    progress->load();
  }
  QuizDatabaseService& db(QuizDatabaseService::SeedSource seed = builtInSeed()) {
    if (!database) database = std::make_unique<QuizDatabaseService>(dir->path(), std::move(seed));
    return *database;
  }
  QString dbPath() const { return dir->path() + QStringLiteral("/quorvane_quiz.db"); }

  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<Preferences> prefs;
  FixedClock clock{QDateTime(QDate(2026, 3, 5), QTime(10, 11, 12, 345))};
  std::unique_ptr<RewardManager> rewards;
  std::unique_ptr<ProgressTracker> progress;
  std::unique_ptr<QuizDatabaseService> database;
};

}  // namespace quiztest
