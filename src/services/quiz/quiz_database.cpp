/*
 * Keeps quiz questions and passed flags in an SQLite file behind a connection that is opened on
 * demand. The methods that read or write rows for callers first go through database(), which runs
 * initDb() until it succeeds once and then answers at once. initDb() compares the stored
 * user_version with kSchemaVersion: an older file goes to build(), an equal one to
 * reseedWhenShort(), a newer one is refused. Both paths that write questions wrap seedQuestions()
 * in their own transaction, so a failed step rolls the file back. Failures travel up as
 * qv::Failure text.
 */
#include "services/quiz/quiz_database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The options list is stored as JSON text in one column, and AUTOINCREMENT ids follow insertion
// order, which getAllQuestions() relies on to read the bank back in seed order.
const char* const kCreateQuestions =
    "CREATE TABLE quiz_questions ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "module_id INTEGER NOT NULL, "
    "level INTEGER NOT NULL, "
    "question TEXT NOT NULL, "
    "options TEXT NOT NULL, "
    "correct_index INTEGER NOT NULL, "
    "explanation TEXT NOT NULL)";
const char* const kCreateIndex = "CREATE INDEX idx_module_level ON quiz_questions(module_id, level)";
// The primary key on the pair allows one row per level, which is what makes INSERT OR REPLACE
// overwrite a flag instead of adding a second row.
const char* const kCreateProgress =
    "CREATE TABLE quiz_progress ("
    "module_id INTEGER NOT NULL, "
    "level INTEGER NOT NULL, "
    "passed INTEGER NOT NULL DEFAULT 0, "
    "PRIMARY KEY (module_id, level))";

qv::Failure failure(const QSqlQuery& query, const QString& what) {
  return qv::Failure{what + QStringLiteral(": ") + query.lastError().text()};
}

// Runs one statement; a failure names it.
qv::Expected<bool> exec(QSqlDatabase& db, const QString& sql) {
  QSqlQuery query(db);
  if (!query.exec(sql)) return failure(query, sql.left(48));
  return true;
}

bool tableExists(QSqlDatabase& db, const QString& name) {
  QSqlQuery query(db);
  query.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
  query.addBindValue(name);
  return query.exec() && query.next();
}

}  // namespace

// The connection name carries this object's address in hexadecimal, because Qt keeps connections
// in one global registry and two live services must not share a name.
QuizDatabaseService::QuizDatabaseService(QString folder, SeedSource seed)
    : folder_(std::move(folder)),
      seed_(std::move(seed)),
      connection_(QStringLiteral("quorvane_quiz_%1").arg(quintptr(this), 0, 16)) {}

QuizDatabaseService::~QuizDatabaseService() {
  if (QSqlDatabase::contains(connection_)) {
    {
      // The inner scope destroys this handle before removeDatabase(), since Qt warns that a
      // connection is still in use while a QSqlDatabase copy of it exists.
      QSqlDatabase db = QSqlDatabase::database(connection_, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
  }
}

QString QuizDatabaseService::filePath() const { return QDir(folder_).filePath(kFileName); }

qv::Expected<bool> QuizDatabaseService::database() {
  if (open_) return true;
  // Not kept as a failure: the next caller tries again.
  qv::Expected<bool> opened = initDb();
  if (opened) {
    open_ = true;
    ++openCount_;
  } else if (QSqlDatabase::contains(connection_)) {
    // Closing lets the next attempt start from a fresh open, as initDb() skips open() on a
    // connection that is already open.
    QSqlDatabase::database(connection_, false).close();
  }
  return opened;
}

qv::Expected<bool> QuizDatabaseService::initDb() {
  if (folder_.isEmpty()) return qv::Failure{QStringLiteral("no folder for the quiz database")};
  if (!QDir().mkpath(folder_)) return qv::Failure{QStringLiteral("cannot make the folder ") + folder_};
  QSqlDatabase db = QSqlDatabase::contains(connection_) ? QSqlDatabase::database(connection_, false)
                                                         : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  db.setDatabaseName(filePath());
  if (!db.isOpen() && !db.open()) return qv::Failure{QStringLiteral("cannot open ") + filePath() + u' ' + db.lastError().text()};
  QSqlQuery version(db);
  if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
    return failure(version, QStringLiteral("PRAGMA user_version"));
  const int stored = version.value(0).toInt();
  version.finish();
  if (stored > kSchemaVersion)
    return qv::Failure{QStringLiteral("%1 has schema version %2, newer than %3; left as it is").arg(filePath()).arg(stored).arg(kSchemaVersion)};
  // A newly created SQLite file reports user_version 0, so it takes the same path as an outdated
  // one: 0 < 2 leads to build().
  if (stored < kSchemaVersion) return build(/*keepProgress=*/true);
  return reseedWhenShort();
}

// A new file, or one of an older version: the tables made anew and seeded;
// the passed flags of an existing progress table are carried over. All or
// nothing.
qv::Expected<bool> QuizDatabaseService::build(bool keepProgress) {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  if (!db.transaction()) return qv::Failure{QStringLiteral("cannot begin: ") + db.lastError().text()};
  auto run = [&]() -> qv::Expected<bool> {
    const bool oldProgress = keepProgress && tableExists(db, QStringLiteral("quiz_progress"));
    // The old flags are parked under another name so that the new quiz_progress can be created
    // beside them and filled by the copy below. A leftover table of that name would make the
    // rename fail, hence the drop first.
    if (oldProgress) {
      if (auto r = exec(db, QStringLiteral("DROP TABLE IF EXISTS quiz_progress_old")); !r) return r;
      if (auto r = exec(db, QStringLiteral("ALTER TABLE quiz_progress RENAME TO quiz_progress_old")); !r) return r;
    }
    // Dropping quiz_questions also drops its index, which frees the name idx_module_level for the
    // CREATE INDEX below.
    for (const char* sql : {"DROP TABLE IF EXISTS quiz_questions", "DROP TABLE IF EXISTS quiz_progress"})
      if (auto r = exec(db, QString::fromLatin1(sql)); !r) return r;
    for (const char* sql : {kCreateQuestions, kCreateIndex, kCreateProgress})
      if (auto r = exec(db, QString::fromLatin1(sql)); !r) return r;
    if (oldProgress) {
      if (auto r = exec(db, QStringLiteral("INSERT OR REPLACE INTO quiz_progress (module_id, level, passed) "
                                           "SELECT module_id, level, passed FROM quiz_progress_old"));
          !r)
        return r;
      if (auto r = exec(db, QStringLiteral("DROP TABLE quiz_progress_old")); !r) return r;
    }
    if (auto r = seedQuestions(); !r) return r;
    // Set last and inside the transaction: SQLite rolls user_version back with the tables, so a
    // failed build does not leave the new version number behind.
    return exec(db, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
  };
  qv::Expected<bool> result = run();
  if (!result) {
    db.rollback();
    return result;
  }
  if (!db.commit()) {
    // Read before the rollback, which may replace the connection's last error.
    const QString why = db.lastError().text();
    db.rollback();
    return qv::Failure{QStringLiteral("cannot commit: ") + why};
  }
  return true;
}

// Expects an open file of the current schema version. The query counts rows per module and level;
// a level without rows has no entry in the map and is read as 0 by value().
qv::Expected<bool> QuizDatabaseService::reseedWhenShort() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery query(db);
  if (!query.exec(QStringLiteral("SELECT module_id, level, COUNT(*) FROM quiz_questions GROUP BY module_id, level")))
    return build(/*keepProgress=*/true);  // no question table: made anew
  QMap<QPair<int, int>, int> stored;
  while (query.next()) stored[{query.value(0).toInt(), query.value(1).toInt()}] = query.value(2).toInt();
  query.finish();
  bool short20 = false;
  for (int m = 1; m <= 6; ++m)
    for (int l = 1; l <= 5; ++l) short20 = short20 || stored.value({m, l}) < 20;
  if (!short20) return true;
  // Reseed only when the seed holds more than the file for some level (a
  // seed that is itself short would otherwise reshuffle at every open).
  QMap<QPair<int, int>, int> seeded;
  for (const SeedQuestion& q : seed_()) ++seeded[{q.moduleId, q.level}];
  bool more = false;
  // A level with 12 rows is reseeded when the seed has 20, since 12 < 20, but left alone when the
  // seed also has 12, since min(20, 12) is 12 and 12 < 12 is false. Seed rows beyond 20 do not
  // count.
  for (auto it = seeded.cbegin(); it != seeded.cend(); ++it) more = more || stored.value(it.key()) < std::min(20, it.value());
  if (!more) return true;
  if (!db.transaction()) return qv::Failure{QStringLiteral("cannot begin: ") + db.lastError().text()};
  auto run = [&]() -> qv::Expected<bool> {
    if (auto r = exec(db, QStringLiteral("DELETE FROM quiz_questions")); !r) return r;
    // Clearing the counter makes the new ids start at 1 again; SQLite creates sqlite_sequence only
    // once an AUTOINCREMENT table has been made, hence the check.
    if (tableExists(db, QStringLiteral("sqlite_sequence")))
      if (auto r = exec(db, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'quiz_questions'")); !r) return r;
    return seedQuestions();
  };
  qv::Expected<bool> result = run();
  if (!result || !db.commit()) {
    const QString why = result ? db.lastError().text() : result.error();
    db.rollback();
    return qv::Failure{QStringLiteral("cannot reseed: ") + why};
  }
  return true;
}

// Opens no transaction of its own: build() and reseedWhenShort() hold one around it, so rows
// inserted before a failure are rolled back by them.
qv::Expected<bool> QuizDatabaseService::seedQuestions() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery insert(db);
  if (!insert.prepare(QStringLiteral("INSERT INTO quiz_questions (module_id, level, question, options, correct_index, explanation) "
                                     "VALUES (?, ?, ?, ?, ?, ?)")))
    return failure(insert, QStringLiteral("prepare insert"));
  for (const SeedQuestion& q : seed_()) {
    insert.bindValue(0, q.moduleId);
    insert.bindValue(1, q.level);
    insert.bindValue(2, q.question);
    insert.bindValue(3, qv::dumpJsonString(qv::toJson(q.options)));
    insert.bindValue(4, q.correctIndex);
    insert.bindValue(5, q.explanation);
    if (!insert.exec()) return failure(insert, QStringLiteral("insert question"));
  }
  return true;
}

qv::Expected<QList<QVariantMap>> QuizDatabaseService::getAllQuestions() {
  if (auto opened = database(); !opened) return qv::Failure{opened.error()};
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  // Rows are read once from first to last, so Qt need not cache them; this must be set before
  // exec().
  query.setForwardOnly(true);
  if (!query.exec(QStringLiteral("SELECT * FROM quiz_questions ORDER BY id"))) return failure(query, QStringLiteral("read questions"));
  QList<QVariantMap> rows;
  while (query.next()) {
    const QSqlRecord record = query.record();
    QVariantMap row;
    for (int i = 0; i < record.count(); ++i) row.insert(record.fieldName(i), record.value(i));
    rows << row;
  }
  return rows;
}

qv::Expected<bool> QuizDatabaseService::setLevelPassed(int moduleId, int level, bool passed) {
  if (auto opened = database(); !opened) return opened;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.prepare(QStringLiteral("INSERT OR REPLACE INTO quiz_progress (module_id, level, passed) VALUES (?, ?, ?)"));
  query.addBindValue(moduleId);
  query.addBindValue(level);
  query.addBindValue(passed ? 1 : 0);
  if (!query.exec()) return failure(query, QStringLiteral("write passed flag"));
  return true;
}

qv::Expected<bool> QuizDatabaseService::allLevelsPassed() {
  if (auto opened = database(); !opened) return opened;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  if (!query.exec(QStringLiteral("SELECT COUNT(*) as cnt FROM quiz_progress WHERE passed = 1")))
    return failure(query, QStringLiteral("count passed levels"));
  const qint64 count = query.next() ? query.value(0).toLongLong() : 0;
  // 29 passed rows give false and 30 give true; kLevelCount has to follow any change in the number
  // of modules or levels.
  return count >= kLevelCount;
}

qv::Expected<QList<QPair<int, int>>> QuizDatabaseService::passedLevels() {
  if (auto opened = database(); !opened) return qv::Failure{opened.error()};
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  if (!query.exec(QStringLiteral("SELECT module_id, level FROM quiz_progress WHERE passed = 1 ORDER BY module_id, level")))
    return failure(query, QStringLiteral("read passed levels"));
  QList<QPair<int, int>> levels;
  while (query.next()) levels.append({query.value(0).toInt(), query.value(1).toInt()});
  return levels;
}

qv::Expected<int> QuizDatabaseService::userVersion() {
  if (auto opened = database(); !opened) return qv::Failure{opened.error()};
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) return failure(query, QStringLiteral("user_version"));
  return query.value(0).toInt();
}
