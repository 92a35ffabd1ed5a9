#pragma once
// The records of a phase exam's questions: one question (PhaseQuizQuestion,
// of the types "pg", "matching", "sorting" and "essay"), the question set the
// classroom server releases for one class, phase and language
// (ServerQuestionBank), and the server's state of a phase token
// (QuizTokenState). The built-in quizzes of the tutorials (tutorial.h) use
// the same question record, always of type "pg" with four options.
//
// Questions and banks are immutable values: every field is given when the
// record is made. The JSON readers keep what they can convert and refuse a
// value of the wrong kind under a key whose kind they test: one bad question
// makes the whole bank unreadable, never a partial bank, and a refused read
// is a failure, never an empty bank.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "services/core/expected.h"
#include "services/core/json.h"

class PhaseQuizQuestion {
 public:
  // An empty "pg" question (no options, answer 0).
  PhaseQuizQuestion() = default;
  // Every field, in this order.
  PhaseQuizQuestion(QString type, QString question, QStringList options, qint64 answerIndex, QStringList left,
                    QStringList right, QList<QList<qint64>> pairs, QStringList items, QList<qint64> order,
                    QStringList keywords, QString modelAnswer, QString difficulty);
  // A multiple-choice question as the built-in quizzes hold them.
  static PhaseQuizQuestion multipleChoice(QString question, QStringList options, qint64 answerIndex);

  // Reads one question object (keys "type", "q"/"question", "o"/"options",
  // "a"/"answerIndex", "left", "right", "items", "answer", "keywords",
  // "difficulty"; null counts as absent).
  static qv::Expected<PhaseQuizQuestion> fromJson(const Json& object);

  const QString& type() const { return type_; }
  const QString& question() const { return question_; }
  const QStringList& options() const { return options_; }        // "pg"
  qint64 answerIndex() const { return answerIndex_; }             // "pg": 0-based position in options
  const QStringList& left() const { return left_; }              // "matching"
  const QStringList& right() const { return right_; }            // "matching"
  const QList<QList<qint64>>& pairs() const { return pairs_; }    // "matching": [left, right] per left item
  const QStringList& items() const { return items_; }            // "sorting"
  const QList<qint64>& order() const { return order_; }           // "sorting": indices into items
  const QStringList& keywords() const { return keywords_; }      // "essay"
  const QString& modelAnswer() const { return modelAnswer_; }    // "essay"
  const QString& difficulty() const { return difficulty_; }      // carried along only

  // The type is exactly "pg", "matching", "sorting".
  bool isPg() const { return type_ == u"pg"; }
  bool isMatching() const { return type_ == u"matching"; }
  bool isSorting() const { return type_ == u"sorting"; }

  bool operator==(const PhaseQuizQuestion&) const = default;

 private:
  QString type_ = QStringLiteral("pg");
  QString question_;
  QStringList options_;
  qint64 answerIndex_ = 0;
  QStringList left_, right_;
  QList<QList<qint64>> pairs_;
  QStringList items_;
  QList<qint64> order_;
  QStringList keywords_;
  QString modelAnswer_;
  QString difficulty_;
};

class ServerQuestionBank {
 public:
  ServerQuestionBank() = default;
  explicit ServerQuestionBank(QList<PhaseQuizQuestion> questions) : questions_(std::move(questions)) {}

  // Reads a question-download reply: "questions" (a list; elements that are
  // not objects are skipped) and "phase" (an integer, not kept). A bank
  // without questions is a valid bank; the server client treats it as none.
  static qv::Expected<ServerQuestionBank> fromJson(const Json& object);

  const QList<PhaseQuizQuestion>& questions() const { return questions_; }

 private:
  QList<PhaseQuizQuestion> questions_;
};

struct QuizTokenState {
  std::optional<QString> token;
  bool active = false;
  std::optional<QString> className;
  std::optional<QString> school;
};

namespace phase_quiz {
// "Reading integer text": optional sign and decimal digits, blanks around
// ignored, within 64 bits.
std::optional<qint64> readIntegerText(const QString& text);
// The ordinary text form of a JSON value ("3", "2.0", "true", "null", the text itself).
QString valueText(const Json& value);
}  // namespace phase_quiz
