/*
 * Loads the quiz bank: written questions for module 1 and question templates for modules 2 to 6,
 * one file per module. Each JSON entry is checked field by field, and a failed check throws an
 * error that is caught per entry and turned into a problem line. Line numbers come from a separate
 * scan of the raw text and are matched to the entries by index. The built-in bank is read once and
 * shared.
 */
#include "data/quiz_content.h"

#include "data/content_json.h"
#include "data/content_repository.h"
#include "services/core/json.h"

namespace content {

namespace {

// The line of each entry: entries stand one a line, each opening with {"level".
QList<int> entryLines(const QString& text) {
  // This relies on the files' layout: an entry split so that its brace stands alone on a line is
  // not counted, which shifts the numbers of the entries after it.
  QList<int> lines;
  const QStringList all = text.split(u'\n');
  for (int i = 0; i < all.size(); ++i)
    if (all[i].trimmed().startsWith(QLatin1String("{\"level\""))) lines << i + 1;
  return lines;
}

std::optional<Json> readJson(const ContentRepository& repository, const QString& path, const char* list,
                             QList<int>* lines, QStringList* problems) {
  QString text;
  std::optional<Json> json =
      readJsonFile(repository, path, list, QStringLiteral("expected an object with the list \"%1\"").arg(QLatin1String(list)),
                   problems, &text);
  // `lines` is replaced on success alone; after a failure it still holds the previous file's
  // numbers, so callers must not use it then.
  if (json) *lines = entryLines(text);
  return json;
}

QString problemAt(const QString& path, const QList<int>& lines, int index, const QString& message) {
  return path + u':' + QString::number(lines.value(index, 1)) + QStringLiteral(": ") + message;
}

// Integers become decimal text, so 12 and "12" fill a slot alike.
QString valueText(const Json& v) {
  if (v.is_string()) return qv::toQString(v.get<std::string>());
  if (v.is_number_integer()) return QString::number(v.get<qint64>());
  return {};
}

}  // namespace

QuizBankContent readQuizBank(const ContentRepository& repository) {
  QuizBankContent bank;
  QList<int> lines;
  const QString writtenPath = QuizBankContent::writtenPath();
  if (const auto json = readJson(repository, writtenPath, "questions", &lines, &bank.problems)) {
    int index = 0;
    for (const Json& e : (*json)["questions"]) {
      // The question is appended after its last field has been read, so an entry that throws
      // midway leaves nothing behind in the bank and the loop carries on.
      try {
        SeedQuestion q;
        q.moduleId = 1;
        q.level = int(qv::requireInt(e, "level"));
        q.question = qv::requireString(e, "question");
        for (const Json& o : qv::requireArray(e, "options")) q.options << qv::expectString(o, QStringLiteral("options"));
        q.correctIndex = int(qv::requireInt(e, "correct"));
        q.explanation = qv::requireString(e, "explanation");
        bank.written << q;
        bank.writtenLines << lines.value(index, 1);
      } catch (const qv::JsonError& error) {
        bank.problems << problemAt(writtenPath, lines, index, QString::fromUtf8(error.what()));
      }
      // The index counts failed entries too. If the first of three is refused, the second still
      // looks up lines[1], its own line.
      ++index;
    }
  }
  for (int module = 2; module <= 6; ++module) {
    const QString path = QuizBankContent::templatePath(module);
    const auto json = readJson(repository, path, "templates", &lines, &bank.problems);
    if (!json) continue;
    int index = 0;
    for (const Json& e : (*json)["templates"]) {
      try {
        QuestionTemplate t;
        t.level = int(qv::requireInt(e, "level"));
        t.pattern = qv::requireString(e, "pattern");
        const Json& fillers = qv::requireObject(e, "fillers");
        for (auto it = fillers.begin(); it != fillers.end(); ++it) {
          // Thrown inside the try, so one bad slot costs this template and not the whole file.
          if (!it->is_array()) throw qv::JsonError("\"fillers\": each slot needs a list");
          QStringList values;
          for (const Json& v : *it) {
            if (!v.is_string() && !v.is_number_integer()) throw qv::JsonError("\"fillers\": texts or integers only");
            values << valueText(v);
          }
          t.fillers.append({qv::toQString(it.key()), values});
        }
        for (const Json& o : qv::requireArray(e, "options")) t.options << qv::expectString(o, QStringLiteral("options"));
        const Json& answers = qv::requireField(e, "answers");
        // "answers" may be a list or a single integer; a plain 2 is stored as a list holding just
        // 2.
        if (answers.is_array()) {
          for (const Json& a : answers) t.answers << int(qv::expectInt(a, QStringLiteral("answers")));
        } else {
          t.answers << int(qv::requireInt(e, "answers"));
        }
        t.explanation = qv::requireString(e, "explanation");
        bank.templates[module] << t;
        // Added right after its template, so the line list of each module runs beside its template
        // list.
        bank.templateLines[module] << lines.value(index, 1);
      } catch (const qv::JsonError& error) {
        bank.problems << problemAt(path, lines, index, QString::fromUtf8(error.what()));
      }
      ++index;
    }
  }
  return bank;
}

const QuizBankContent& builtInQuizBank() {
  static const QuizBankContent bank = readQuizBank(ContentRepository::builtIn());
  return bank;
}

}  // namespace content
