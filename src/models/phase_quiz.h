#pragma once
// The records of a teacher-released phase exam as the classroom server sends
// them: one question (PhaseQuizQuestion, of the types "pg", "matching",
// "sorting" and "essay"), the question set of one class, phase and language
// (ServerQuestionBank), and the server's state of a phase token
// (QuizTokenState).
//
// The JSON readers keep what they can convert and refuse a value of the wrong
// kind under a key whose kind they test: one bad question makes the whole
// bank unreadable (qv::JsonError), never a partial bank.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "services/core/json.h"

struct PhaseQuizQuestion {
  QString type = QStringLiteral("pg");
  QString question;
  QStringList options;                  // "pg"
  qint64 answerIndex = 0;               // "pg": 0-based position in options
  QStringList left, right;              // "matching"
  QList<QList<qint64>> pairs;           // "matching": [left index, right index] per left item
  QStringList items;                    // "sorting"
  QList<qint64> order;                  // "sorting": indices into items
  QStringList keywords;                 // "essay"
  QString modelAnswer;                  // "essay"
  QString difficulty;                   // carried along only

  // Reads one question object (keys "type", "q"/"question", "o"/"options",
  // "a"/"answerIndex", "left", "right", "items", "answer", "keywords",
  // "difficulty"; null counts as absent). Throws qv::JsonError.
  static PhaseQuizQuestion fromJson(const Json& object);
};

struct ServerQuestionBank {
  QList<PhaseQuizQuestion> questions;

  // Reads a question-download reply: "questions" (a list; elements that are
  // not objects are skipped) and "phase" (an integer, not kept). Throws
  // qv::JsonError.
  static ServerQuestionBank fromJson(const Json& object);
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
