#pragma once
// The question bank of the module quiz as built-in content (quiz/ under
// src/data): the written questions of module 1 and the question templates of
// modules 2 to 6, one JSON file each:
//
//   quiz/module1.json        {"module": 1, "questions": [{"level", "question", "options", "correct", "explanation"}, ...]}
//   quiz/templates-mN.json   {"module": N, "templates": [{"level", "pattern", "fillers", "options", "answers", "explanation"}, ...]}
//
// A pattern names its slots as {X}, {Y} and {Z}; "fillers" maps each slot to
// five texts or integers; "answers" is one index for every variant or a list
// of five. Each entry stands on a line of its own, so findings can name it.
// Read on first use; what cannot be read is a problem line beside what could.

#include <QList>
#include <QMap>
#include <QStringList>

#include "models/quiz/quiz_records.h"

namespace content {

class ContentRepository;

struct QuizBankContent {
  QList<SeedQuestion> written;        // module 1, in file order
  QList<int> writtenLines;            // beside `written`: the entry's line in quiz/module1.json
  QMap<int, QList<QuestionTemplate>> templates;  // by module (2..6), in file order
  QMap<int, QList<int>> templateLines;           // beside `templates`
  QStringList problems;               // "path:line: message"

  static QString writtenPath() { return QStringLiteral("quiz/module1.json"); }
  static QString templatePath(int module) { return QStringLiteral("quiz/templates-m%1.json").arg(module); }
};

// Reads the bank from `repository` (every call reads anew).
QuizBankContent readQuizBank(const ContentRepository& repository);

// The built-in bank: read on first use, then shared read-only.
const QuizBankContent& builtInQuizBank();

}  // namespace content
