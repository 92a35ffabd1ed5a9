#pragma once
// The records of the module quiz and the summative test.
//
//   SeedQuestion      one question of the built-in bank (the database is seeded from them)
//   QuestionTemplate  a question pattern with slots and five fillers per slot; make() gives one variant
//   QuizQuestion      one question as the quiz shows it, read from a row of the quiz database
//   QuizAttempt       one finished level attempt (history "quiz_attempts_v2")
//   SumatifAttempt    one finished summative test (history "sumatif_scores_v1")

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "services/core/expected.h"
#include "services/core/json.h"

struct SeedQuestion {
  int moduleId = 0;
  int level = 0;
  QString question;
  QStringList options;
  int correctIndex = 0;
  QString explanation;
  bool operator==(const SeedQuestion&) const = default;
};

// A pattern such as "Hasil dari {X} adalah..." whose slots {X}, {Y} and {Z}
// take filler number (variant mod 5) of their slot.
struct QuestionTemplate {
  int level = 0;
  QString pattern;
  QList<QPair<QString, QStringList>> fillers;  // slot name ("X") and its five fillers, in slot order
  QStringList options;
  QList<int> answers;  // one correct index per variant (five), or one for all
  QString explanation;

  static constexpr int kVariants = 5;

  QString questionFor(int variant) const;
  // The correct index of a variant, clamped into the options (0 with none).
  int answerFor(int variant) const;
  SeedQuestion make(int moduleId, int variant) const;
};

struct QuizQuestion {
  qint64 id = 0;
  int moduleId = 0;
  int level = 1;
  QString question;
  QStringList options;
  int correctIndex = 0;
  QString explanation;

  // A row of quiz_questions (column name to value). Numbers are truncated,
  // absent or null ones give 0 (level 1); "options" is a JSON array text or
  // a list. A value of the wrong kind is a failure naming the column.
  static qv::Expected<QuizQuestion> fromMap(const QVariantMap& row);
  static QuizQuestion fromSeed(const SeedQuestion& seed, qint64 id);
  bool operator==(const QuizQuestion&) const = default;
};

struct QuizAttempt {
  int moduleId = 0;
  int level = 1;
  int score = 0;
  int total = 0;
  QDateTime timestamp;  // local time

  Json toJson() const;
  // Numbers truncated, defaults for absent ones; an unreadable timestamp
  // gives `now`. A wrong value kind is a failure.
  static qv::Expected<QuizAttempt> fromJson(const Json& object, const QDateTime& now);
  bool perfect() const { return total > 0 && score >= total; }
  bool operator==(const QuizAttempt&) const = default;
};

struct SumatifAttempt {
  int score = 0;
  int total = 0;
  QDateTime timestamp;  // local time

  Json toJson() const;
  // "score" and "total" must be JSON integers and "timestamp" a date text.
  static qv::Expected<SumatifAttempt> fromJson(const Json& object);
  // score / total x 100; 0 when total is 0 or less.
  double percentage() const { return total > 0 ? double(score) * 100.0 / double(total) : 0.0; }
  bool operator==(const SumatifAttempt&) const = default;
};

// score / total as a whole percentage, halves away from zero, in integers; 0
// when total is 0 or less.
int roundedPercent(qint64 score, qint64 total);

// The local date and time as ISO 8601 without a zone, with milliseconds and,
// when they are not zero, microseconds (Qt keeps milliseconds only, so never).
QString quizTimestampText(const QDateTime& moment);
// Reads that form back (also without fractions); invalid when it does not read.
QDateTime parseQuizTimestamp(const QString& text);
