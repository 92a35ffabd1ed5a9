// The quiz database on a file of the test's own: the schema and seed of a new
// file, the passed flags, the upgrade that keeps them, the all-or-nothing
// creation, the reseed of a short bank, the newer file left alone, and one
// open per run.
#include <QFile>
#include <QSqlRecord>

#include "quiz_fixture.h"

namespace {

using namespace quiztest;

// Checks how the quiz database service makes, upgrades, repairs or refuses its file. Most tests
// pair the service with a RawDb side connection to the same path, which either prepares the file
// before the service opens it or reads back what the service wrote. The fixture's db() builds the
// service on its first call and hands out that same one afterwards, so a file has to be prepared
// before the service is first used. Raw connections that write sit in a block of their own, which
// closes them before the service opens the file.
class QuizDatabase : public QuizTest {};

TEST_F(QuizDatabase, NewFileHoldsTheSchemaAndTheBankInOrder) {
  ASSERT_TRUE(db().database());
  RawDb raw(dbPath());
  EXPECT_EQ(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), 2);
  const QString questions = raw.value(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'quiz_questions'")).toString();
  // SQLite keeps the text of the CREATE statement, so simplified() folds its line breaks and
  // indents first. The index below is compared exactly as written.
  EXPECT_EQ(questions.simplified(),
            QStringLiteral("CREATE TABLE quiz_questions (id INTEGER PRIMARY KEY AUTOINCREMENT, module_id INTEGER NOT NULL, "
                           "level INTEGER NOT NULL, question TEXT NOT NULL, options TEXT NOT NULL, correct_index INTEGER NOT NULL, "
                           "explanation TEXT NOT NULL)"));
  EXPECT_EQ(raw.value(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'idx_module_level'")).toString(),
            QStringLiteral("CREATE INDEX idx_module_level ON quiz_questions(module_id, level)"));
  EXPECT_EQ(raw.value(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'quiz_progress'")).toString().simplified(),
            QStringLiteral("CREATE TABLE quiz_progress (module_id INTEGER NOT NULL, level INTEGER NOT NULL, "
                           "passed INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (module_id, level))"));

  const auto rows = db().getAllQuestions();
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 600);
  EXPECT_EQ((*rows)[0].value(QStringLiteral("question")).toString(), QStringLiteral("Apa yang dimaksud dengan logika dalam pemrograman?"));
  EXPECT_EQ((*rows)[0].value(QStringLiteral("options")).toString(),
            QStringLiteral("[\"Ilmu tentang angka\",\"Ilmu tentang penalaran yang valid\",\"Ilmu tentang desain\",\"Ilmu tentang jaringan\"]"));
  EXPECT_EQ((*rows)[0].value(QStringLiteral("correct_index")).toInt(), 1);
  // 7 is also the default of builtInSeed(), so the generator repeats the very bank the service
  // stored and the rows can be compared one by one.
  QuizRandom random(7);
  const QList<SeedQuestion> seed = question_bank::generateAllQuestions(random);
  for (int i = 0; i < 600; ++i) {
    ASSERT_EQ((*rows)[i].value(QStringLiteral("id")).toInt(), i + 1);
    ASSERT_EQ((*rows)[i].value(QStringLiteral("question")).toString(), seed[i].question) << i;
  }
  // A level holds 20 rows and a module 100, so module 2 starts at id 101. The last level follows
  // 29 * 20 = 580 rows.
  EXPECT_EQ(raw.rows(QStringLiteral("SELECT MIN(id), MAX(id) FROM quiz_questions WHERE module_id = 2 AND level = 1")),
            (QList<QVariantList>{{101, 120}}));
  EXPECT_EQ(raw.rows(QStringLiteral("SELECT MIN(id), MAX(id) FROM quiz_questions WHERE module_id = 6 AND level = 5")),
            (QList<QVariantList>{{581, 600}}));
  EXPECT_EQ(raw.value(QStringLiteral("SELECT COUNT(*) FROM quiz_progress")).toInt(), 0);
  // With no progress rows the answer must be a plain "no" and not an error, since the result is
  // dereferenced here.
  EXPECT_FALSE(*db().allLevelsPassed());
}

TEST_F(QuizDatabase, PassedFlagsAreReplacedAndCountedToThirty) {
  ASSERT_TRUE(db().setLevelPassed(2, 3, true));
  // The second call replaces the row under the key (module_id, level), so one row with 0 is left
  // instead of two.
  ASSERT_TRUE(db().setLevelPassed(2, 3, false));
  RawDb raw(dbPath());
  EXPECT_EQ(raw.rows(QStringLiteral("SELECT module_id, level, passed FROM quiz_progress")), (QList<QVariantList>{{2, 3, 0}}));

  for (int m = 1; m <= 6; ++m)
    for (int l = 1; l <= 5; ++l) ASSERT_TRUE(db().setLevelPassed(m, l, !(m == 6 && l == 5)));
  EXPECT_FALSE(*db().allLevelsPassed());  // 29 passed, one not
  ASSERT_TRUE(db().setLevelPassed(6, 5, true));
  EXPECT_TRUE(*db().allLevelsPassed());
  EXPECT_EQ(db().passedLevels()->size(), 30);
}

TEST_F(QuizDatabase, VersionOneFileKeepsItsPassedLevelsAndGetsANewBank) {
  {
    RawDb raw(dbPath());
    ASSERT_TRUE(raw.exec(QStringLiteral("CREATE TABLE quiz_questions (id INTEGER PRIMARY KEY, module_id INTEGER, level INTEGER, question TEXT)")));
    ASSERT_TRUE(raw.exec(QStringLiteral("INSERT INTO quiz_questions VALUES (1, 1, 1, 'lama')")));
    ASSERT_TRUE(raw.exec(QStringLiteral("CREATE TABLE quiz_progress (module_id INTEGER NOT NULL, level INTEGER NOT NULL, "
                                        "passed INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (module_id, level))")));
    ASSERT_TRUE(raw.exec(QStringLiteral("INSERT INTO quiz_progress VALUES (1, 1, 1), (1, 2, 0), (4, 5, 1)")));
    ASSERT_TRUE(raw.exec(QStringLiteral("PRAGMA user_version = 1")));
  }
  ASSERT_TRUE(db().database()) << db().database().error().toStdString();
  EXPECT_EQ(*db().userVersion(), 2);
  // Exactly 600 also shows that the old row 'lama' is gone, as keeping it would give 601.
  EXPECT_EQ(db().getAllQuestions()->size(), 600);
  // (1, 2) was stored with 0 and is left out: only levels with the flag set are listed.
  EXPECT_EQ(*db().passedLevels(), (QList<QPair<int, int>>{{1, 1}, {4, 5}}));
}

TEST_F(QuizDatabase, FailureMidSeedLeavesNoVersionTwoFileAndTheNextOpenTriesAgain) {
  bool broken = true;
  // The flag is captured by reference, so clearing it later changes what the same service gets at
  // its next try. Index 300 is the first question of module 4, so 300 good rows go in before the
  // bad one.
  auto seed = [&broken] {
    QList<SeedQuestion> bank = smallBank(20);
    if (broken) bank[300].question = QString();  // NULL breaks "question TEXT NOT NULL"
    return bank;
  };
  QuizDatabaseService service(dir->path(), seed);
  const auto first = service.database();
  ASSERT_FALSE(first);
  EXPECT_FALSE(service.getAllQuestions());
  {
    RawDb raw(dbPath());
    // Tables, rows and version have to vanish together; a half-filled file marked as version 2
    // would pass for a finished one.
    EXPECT_EQ(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), 0);
    EXPECT_EQ(raw.value(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toInt(), 0);
  }
  broken = false;
  ASSERT_TRUE(service.database());
  EXPECT_EQ(service.getAllQuestions()->size(), 600);
  // Only the open that succeeded is counted, not the failed try before it.
  EXPECT_EQ(service.openCount(), 1);
}

TEST_F(QuizDatabase, BankShortOfALevelIsReseededAtOpenKeepingTheFlags) {
  {
    QuizDatabaseService first(dir->path(), builtInSeed());
    ASSERT_TRUE(first.setLevelPassed(3, 2, true));
  }
  {
    RawDb raw(dbPath());
    // Module 5 level 2 has the ids 421 to 440, so this removes the ten even ones and leaves 590
    // rows.
    ASSERT_TRUE(raw.exec(QStringLiteral("DELETE FROM quiz_questions WHERE module_id = 5 AND level = 2 AND id % 2 = 0")));
  }
  ASSERT_TRUE(db().database());
  const auto rows = db().getAllQuestions();
  ASSERT_EQ(rows->size(), 600);
  // AUTOINCREMENT continues after the highest id ever used, so a last id of 600 shows that the
  // reseed numbers the bank from 1 again.
  EXPECT_EQ(rows->last().value(QStringLiteral("id")).toInt(), 600);
  EXPECT_EQ(*db().passedLevels(), (QList<QPair<int, int>>{{3, 2}}));
}

TEST_F(QuizDatabase, NewerFileIsLeftUntouched) {
  {
    RawDb raw(dbPath());
    ASSERT_TRUE(raw.exec(QStringLiteral("CREATE TABLE quiz_progress (x)")));
    ASSERT_TRUE(raw.exec(QStringLiteral("PRAGMA user_version = 3")));
  }
  QFile file(dbPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The bytes are taken before the service sees the file, so even a changed header would show in
  // the comparison at the end.
  const QByteArray before = file.readAll();
  file.close();
  const auto opened = db().database();
  ASSERT_FALSE(opened);
  EXPECT_TRUE(opened.error().contains(QLatin1String("newer"))) << opened.error().toStdString();
  EXPECT_FALSE(db().setLevelPassed(1, 1, true));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
}

TEST_F(QuizDatabase, TwoFirstUsesOpenOnce) {
  ASSERT_TRUE(db().database());
  ASSERT_TRUE(db().getAllQuestions());
  ASSERT_TRUE(db().allLevelsPassed());
  EXPECT_EQ(db().openCount(), 1);
}

}  // namespace
