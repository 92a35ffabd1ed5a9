#pragma once
// QuizDatabaseService: the quiz database "quorvane_quiz.db" — the question
// bank and one passed flag per module and level — in one SQLite file of the
// folder it is given (the application gives SqlitePlugin::databaseFolder()).
// One connection, used on the interface thread only.
//
//   database()          opens on first use (a failed open is tried again on the next call)
//   getAllQuestions()   every row of quiz_questions, by id
//   setLevelPassed()    insert or replace the level's flag
//   allLevelsPassed()   at least 30 levels passed
//
// Schema version 2 (user_version). A new file is created, seeded and given
// its version in one transaction, so a failure leaves no half-built file.
// An older file gets a new question table and keeps its passed flags. A file
// whose bank lacks questions of a level (fewer than 20, or fewer than the
// seed holds) is reseeded at open. A file of a newer version is left
// untouched and the open fails (the quiz then uses the in-memory bank).

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "models/quiz/quiz_records.h"
#include "services/core/expected.h"

class QuizDatabaseService {
 public:
  static constexpr int kSchemaVersion = 2;
  static inline const QString kFileName = QStringLiteral("quorvane_quiz.db");
  static constexpr int kLevelCount = 30;  // 6 modules x 5 levels

  // The questions a new or outdated file is seeded with, in id order.
  using SeedSource = std::function<QList<SeedQuestion>()>;

  QuizDatabaseService(QString folder, SeedSource seed);
  ~QuizDatabaseService();
  QuizDatabaseService(const QuizDatabaseService&) = delete;
  QuizDatabaseService& operator=(const QuizDatabaseService&) = delete;

  QString filePath() const;
  // Opens the file when it is not open yet: true, or why not.
  qv::Expected<bool> database();
  bool isOpen() const { return open_; }
  // How many times the file was opened successfully (once per run).
  int openCount() const { return openCount_; }

  qv::Expected<QList<QVariantMap>> getAllQuestions();
  qv::Expected<bool> setLevelPassed(int moduleId, int level, bool passed);
  qv::Expected<bool> allLevelsPassed();
  // The (module, level) pairs whose flag is 1, ascending.
  qv::Expected<QList<QPair<int, int>>> passedLevels();
  // The stored schema version (after database()).
  qv::Expected<int> userVersion();

 private:
  qv::Expected<bool> initDb();
  qv::Expected<bool> build(bool keepProgress);
  qv::Expected<bool> reseedWhenShort();
  qv::Expected<bool> seedQuestions();

  QString folder_;
  SeedSource seed_;
  QString connection_;
  bool open_ = false;
  int openCount_ = 0;
};
