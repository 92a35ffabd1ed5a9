// The content check's rule for the question bank of the module quiz
// (quiz/ under the content root). What the bank must hold word for word comes
// from "quiz.json" of the expectations; without it only the shapes are checked.
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "data/content_repository.h"
#include "data/quiz_content.h"
#include "services/core/json.h"
#include "services/learning/content_check.h"
#include "services/learning/learning_rules.h"
#include "services/quiz/question_bank.h"

namespace content_check {

namespace {

// A value of another type reads as an empty string, so get() is never asked for a string that is
// not there.
QString str(const Json& v) { return v.is_string() ? qv::toQString(v.get<std::string>()) : QString(); }

// A missing key, or a parent that is no object, gives a shared null. Lookups can therefore be
// nested without a test at each step, and a loop over a null runs zero times. Otherwise the
// reference leads into `object`, which must outlive it.
const Json& at(const Json& object, const char* key) {
  static const Json none;
  if (!object.is_object()) return none;
  const auto it = object.find(key);
  return it == object.end() ? none : *it;
}

// Integers become decimal text, so an expected 42 matches the option "42". An element of another
// kind becomes an empty string and keeps its place, so the later positions do not shift.
QStringList strings(const Json& list) {
  QStringList out;
  if (list.is_array())
    for (const Json& v : list) out << (v.is_number_integer() ? QString::number(v.get<qint64>()) : str(v));
  return out;
}

// One sentence: ends with a full stop and holds no other sentence end.
bool oneSentence(const QString& text) {
  // The mark must be followed by white space to count: "About 3.5 per cent." passes, while "Use
  // it. Then stop." fails at the first stop. A semicolon ends a sentence here as well.
  static const QRegularExpression inner(QStringLiteral("[.!?;]\\s"));
  return text.endsWith(u'.') && !inner.match(text.left(text.size() - 1)).hasMatch();
}

// Four (or `count`) distinct non-empty options.
QString optionProblem(const QStringList& options, int count) {
  // The first problem found is returned, the count before the contents; an empty string means
  // there is none.
  if (options.size() != count) return QStringLiteral("%1 options, expected %2").arg(options.size()).arg(count);
  QSet<QString> seen;
  for (const QString& o : options) {
    if (o.trimmed().isEmpty()) return QStringLiteral("an empty option");
    // The comparison is exact, so options that differ in case or in outer spaces count as
    // distinct.
    if (seen.contains(o)) return QStringLiteral("the option \"%1\" twice").arg(o);
    seen.insert(o);
  }
  return {};
}

QStringList slotsOf(const QString& pattern) {
  // Names come in order of first appearance, without repeats: "{Y} of {X} and {Y}" gives Y, X. The
  // comparison with the fillers further down depends on that order.
  static const QRegularExpression slot(QStringLiteral("\\{([XYZ])\\}"));
  QStringList names;
  for (auto it = slot.globalMatch(pattern); it.hasNext();) {
    const QString name = it.next().captured(1);
    if (!names.contains(name)) names << name;
  }
  return names;
}

}  // namespace

void quizRule(Context& ctx) {
  const content::ContentRepository& repo = ctx.repository();
  // Without the written questions' file the whole rule is silent, the templates included.
  if (!QFile::exists(repo.root() + u'/' + content::QuizBankContent::writtenPath())) return;
  const content::QuizBankContent bank = content::readQuizBank(repo);
  // A problem is split at its first two colons into file, line number and message; the last
  // section takes all that remains, so a message may hold colons itself.
  for (const QString& problem : bank.problems)
    ctx.report(problem.section(u':', 0, 0), problem.section(u':', 1, 1).toInt(), problem.section(u':', 2).trimmed());

  std::optional<Json> expect;
  if (const auto text = ctx.expectText(QStringLiteral("quiz.json"))) {
    QString error;
    expect = qv::tryParseJson(text->toUtf8(), &error);
    if (!expect || !expect->is_object()) {
      ctx.report(QStringLiteral("quiz.json"), 1, QStringLiteral("the expectations are not a JSON object ") + error);
      // After the report the rule goes on as if there were no expectations, and the shape checks
      // still run.
      expect.reset();
    }
  }
  // The two branches yield a temporary, a copy of *expect or a null value, whose life the
  // reference extends to the end of the function. References and pointers taken into `want` below
  // rely on that.
  const Json& want = expect ? *expect : Json();

  // ---- the written questions of module 1 ----
  const QString writtenPath = content::QuizBankContent::writtenPath();
  if (bank.written.size() != 100) ctx.report(writtenPath, 1, QStringLiteral("%1 written questions, expected 100").arg(bank.written.size()));
  // Counts how often each index from 0 to 3 is the correct one; an index outside the options is
  // reported and left out.
  QList<int> spread(4, 0);
  QSet<QPair<int, int>> givenInFull;
  for (const Json& f : at(want, "full"))
    givenInFull.insert({int(at(f, "level").get<qint64>()), int(at(f, "position").get<qint64>())});
  for (int i = 0; i < bank.written.size(); ++i) {
    const SeedQuestion& q = bank.written[i];
    const int line = bank.writtenLines.value(i, 1);
    // Level and position follow from the place in the list, both from 1: i = 45 gives level 45 /
    // 20 + 1 = 3 and position 45 % 20 + 1 = 6.
    const int level = i / 20 + 1, position = i % 20 + 1;
    if (q.level != level) ctx.report(writtenPath, line, QStringLiteral("level %1, expected %2 (20 per level, in level order)").arg(q.level).arg(level));
    if (q.question.trimmed().isEmpty()) ctx.report(writtenPath, line, QStringLiteral("no question text"));
    if (const QString why = optionProblem(q.options, 4); !why.isEmpty()) ctx.report(writtenPath, line, why);
    if (q.correctIndex < 0 || q.correctIndex >= q.options.size())
      ctx.report(writtenPath, line, QStringLiteral("correct index %1 outside the options").arg(q.correctIndex));
    else if (q.correctIndex < 4)
      ++spread[q.correctIndex];
    // Questions listed under "full" are exempt from the one-sentence rule, since their explanation
    // is compared word for word in the next loop.
    if (q.explanation.trimmed().isEmpty()) ctx.report(writtenPath, line, QStringLiteral("no explanation"));
    else if (!givenInFull.contains({level, position}) && !oneSentence(q.explanation))
      ctx.report(writtenPath, line, QStringLiteral("the explanation is not one sentence ending with a full stop"));
    // The given texts are kept by level, then by position. A level without a list, or a list that
    // ends earlier, leaves the remaining questions uncompared.
    const Json& texts = at(at(want, "questions"), QByteArray::number(level).constData());
    if (texts.is_array() && std::size_t(position - 1) < texts.size() && q.question != str(texts[std::size_t(position - 1)]))
      ctx.report(writtenPath, line, QStringLiteral("level %1 question %2 is not the given text").arg(level).arg(position));
  }
  for (const Json& f : at(want, "full")) {
    const int level = int(at(f, "level").get<qint64>()), position = int(at(f, "position").get<qint64>());
    // The reverse of the calculation above: level 3, position 6 gives 2 * 20 + 5 = 45. An entry
    // that falls outside the bank is skipped.
    const int i = (level - 1) * 20 + position - 1;
    if (i < 0 || i >= bank.written.size()) continue;
    const SeedQuestion& q = bank.written[i];
    if (q.options != strings(at(f, "options")) || q.correctIndex != int(at(f, "correct").get<qint64>()) ||
        q.explanation != str(at(f, "explanation")))
      ctx.report(writtenPath, bank.writtenLines.value(i, 1),
                 QStringLiteral("level %1 question %2 is given in full: options, index or explanation differ").arg(level).arg(position));
  }
  if (at(want, "spread").is_array()) {
    QList<int> expected;
    for (const Json& n : at(want, "spread")) expected << int(n.get<qint64>());
    // The spread is compared only for a full hundred questions; another size is already reported
    // above and would shift the counts anyway.
    if (spread != expected && bank.written.size() == 100)
      ctx.report(writtenPath, 1, QStringLiteral("correct indexes 0-3 stand %1, %2, %3, %4 times; expected %5, %6, %7, %8")
                                     .arg(spread[0]).arg(spread[1]).arg(spread[2]).arg(spread[3])
                                     .arg(expected.value(0)).arg(expected.value(1)).arg(expected.value(2)).arg(expected.value(3)));
  }

  // ---- the templates of modules 2 to 6 ----
  QSet<QString> mended;
  // Mended templates are named "module.level.position", such as "3.4.2". They are excused from the
  // comparisons with the given pattern and the full text; an entry that is not an array of three
  // is ignored.
  for (const Json& m : at(want, "mended"))
    if (m.is_array() && m.size() == 3) mended.insert(QStringLiteral("%1.%2.%3").arg(m[0].get<qint64>()).arg(m[1].get<qint64>()).arg(m[2].get<qint64>()));
  // Holds pointers to elements inside `want`, which therefore must not be changed while the map is
  // in use.
  QHash<QString, const Json*> fullTemplates;
  for (const Json& t : at(want, "templates"))
    fullTemplates.insert(QStringLiteral("%1.%2.%3").arg(at(t, "module").get<qint64>()).arg(at(t, "level").get<qint64>()).arg(at(t, "position").get<qint64>()), &t);

  for (int module = 2; module <= 6; ++module) {
    const QString path = content::QuizBankContent::templatePath(module);
    // A module absent from the bank gives an empty list, which the count per level at the end of
    // the loop reports.
    const QList<QuestionTemplate> list = bank.templates.value(module);
    const QList<int> lines = bank.templateLines.value(module);
    const Json& patterns = at(at(want, "patterns"), QByteArray::number(module).constData());
    QHash<int, int> perLevel;
    int lastLevel = 0;
    for (int i = 0; i < list.size(); ++i) {
      const QuestionTemplate& t = list[i];
      const int line = lines.value(i, 1);
      // Levels may repeat but not fall: 1, 1, 2 passes, while in 1, 3, 2 the last one is reported.
      if (t.level < lastLevel || t.level < 1 || t.level > 5) ctx.report(path, line, QStringLiteral("level %1 out of order").arg(t.level));
      lastLevel = t.level;
      // The position starts again at 1 in each level, so after four templates of level 1 the next,
      // of level 2, is "module.2.1".
      const int position = ++perLevel[t.level];
      const QString where = QStringLiteral("%1.%2.%3").arg(module).arg(t.level).arg(position);
      const bool isMended = mended.contains(where);
      const Json* given = fullTemplates.value(where);

      const QStringList patternSlots = slotsOf(t.pattern);
      QStringList fillerSlots;
      for (const auto& [slot, values] : t.fillers) {
        fillerSlots << slot;
        if (values.size() != QuestionTemplate::kVariants)
          ctx.report(path, line, QStringLiteral("slot %1 has %2 fillers, expected 5").arg(slot).arg(values.size()));
      }
      // Order counts as well as names: the pattern "{Y} of {X}" with fillers listed X, Y is
      // reported.
      if (patternSlots != fillerSlots) ctx.report(path, line, QStringLiteral("the pattern's slots %1 differ from the fillers' %2").arg(patternSlots.join(u','), fillerSlots.join(u',')));
      if (t.explanation.trimmed().isEmpty()) ctx.report(path, line, QStringLiteral("no explanation"));
      if (t.answers.size() != 1 && t.answers.size() != QuestionTemplate::kVariants)
        ctx.report(path, line, QStringLiteral("\"answers\": one index or five"));
      for (int a : t.answers)
        if (a < 0 || a >= t.options.size()) ctx.report(path, line, QStringLiteral("correct index %1 outside the options").arg(a));

      if (given && !isMended) {
        QStringList wantSlots;
        const Json& fillers = at(*given, "fillers");
        // The sizes are compared too, because the loop below walks only the bank's slots and would
        // not notice an additional slot in the expectations.
        bool fillersSame = fillers.is_object() && qsizetype(fillers.size()) == t.fillers.size();
        for (const auto& [slot, values] : t.fillers) fillersSame = fillersSame && values == strings(at(fillers, slot.toUtf8().constData()));
        QList<int> answers;
        // Answers are compared as answerFor() gives them for each variant, so the expectation must
        // list one index per variant even where the bank writes a single one.
        for (int v = 0; v < QuestionTemplate::kVariants; ++v) answers << t.answerFor(v);
        QList<int> wantAnswers;
        for (const Json& a : at(*given, "answers")) wantAnswers << int(a.get<qint64>());
        if (!fillersSame || t.options != strings(at(*given, "options")) || answers != wantAnswers ||
            t.explanation != str(at(*given, "explanation")))
          ctx.report(path, line, QStringLiteral("template %1 is given in full: fillers, options, indexes or explanation differ").arg(where));
        // Passing the list's own size makes the count check hold by itself, so only empty and
        // repeated options are looked for; the number was compared with the given text above.
        if (const QString why = optionProblem(t.options, int(t.options.size())); !why.isEmpty()) ctx.report(path, line, why);
      } else if (!isMended) {
        // Written here: four options with the right one first, one sentence,
        // and five different questions.
        if (const QString why = optionProblem(t.options, 4); !why.isEmpty()) ctx.report(path, line, why);
        // The list must be exactly one zero; five zeros are reported too.
        if (t.answers != QList<int>{0}) ctx.report(path, line, QStringLiteral("the correct option of a written template is the first"));
        if (!oneSentence(t.explanation)) ctx.report(path, line, QStringLiteral("the explanation is not one sentence ending with a full stop"));
        QSet<QString> texts;
        for (int v = 0; v < QuestionTemplate::kVariants; ++v) texts.insert(t.questionFor(v));
        // The number in the message comes from the distinct texts: four distinct among five
        // variants gives 5 - 4 + 1 = 2 that are the same.
        if (texts.size() != QuestionTemplate::kVariants)
          ctx.report(path, line, QStringLiteral("%1 of the five variants are the same question").arg(QuestionTemplate::kVariants - texts.size() + 1));
      } else if (const QString why = optionProblem(t.options, 4); !why.isEmpty()) {
        // A mended template must still have four distinct, non-empty options, but the rules on the
        // first option being right and on the single sentence are not applied to it.
        ctx.report(path, line, why);
      }
      const Json& levelPatterns = at(patterns, QByteArray::number(t.level).constData());
      // This applies to templates given in full and to those written here alike; a position beyond
      // the given list has nothing to be compared with.
      if (!isMended && levelPatterns.is_array() && std::size_t(position - 1) < levelPatterns.size() &&
          t.pattern != str(levelPatterns[std::size_t(position - 1)]))
        ctx.report(path, line, QStringLiteral("template %1: the pattern is not the given one").arg(where));
    }
    for (int level = 1; level <= 5; ++level) {
      // Level 4 of module 3 is the one place with three templates. Four templates have 20 variants
      // between them and three have 15, yet the check on the generated bank below expects 20
      // questions there too.
      const int expected = module == 3 && level == 4 ? 3 : 4;
      if (perLevel.value(level) != expected)
        ctx.report(path, 1, QStringLiteral("level %1 has %2 templates, expected %3").arg(level).arg(perLevel.value(level)).arg(expected));
    }
  }

  // ---- the bank as the database is seeded ----
  QuizRandom random(1);
  // Counts what the generator really delivers, since right template counts alone do not prove that
  // each level ends up with its twenty questions.
  const QList<SeedQuestion> all = question_bank::generateAllQuestions(bank, random);
  QHash<QPair<int, int>, int> counts;
  for (const SeedQuestion& q : all) ++counts[{q.moduleId, q.level}];
  for (int module = 1; module <= 6; ++module)
    for (int level = 1; level <= 5; ++level)
      if (counts.value({module, level}) != 20)
        ctx.report(module == 1 ? writtenPath : content::QuizBankContent::templatePath(module), 1,
                   QStringLiteral("module %1 level %2 gives %3 questions, expected 20").arg(module).arg(level).arg(counts.value({module, level})));
}

}  // namespace content_check
