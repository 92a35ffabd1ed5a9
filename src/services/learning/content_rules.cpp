// The rules of the content check, one row each in rules() at the end. A rule
// walks the content of every language present and reports what breaks it;
// what a language must hold word for word comes from its expectations
// (ctx.languages()[i].expect), so most rules serve every language unchanged.
#include <QRegularExpression>
#include <QSet>

#include "data/content_repository.h"
#include "services/learning/content_check.h"
#include "services/learning/learning_rules.h"
#include "services/learning/lesson_text.h"
#include "services/projects/starters.h"

namespace content_check {

namespace {

using content::ExampleSet;
using content::ProgramFile;
using content::Tutorial;

// ---- Helpers --------------------------------------------------------------------

QString q(const QString& text) { return u'"' + text + u'"'; }
// Turns zero-based indexes into the one-based name used in messages and expectation keys: at(1, 2)
// gives "2.3". Lessons, challenges and questions share this form.
QString at(int phase, int lesson) { return QString::number(phase + 1) + u'.' + QString::number(lesson + 1); }

// Gives a null value for a missing key or a non-object, so lookups can be chained: for a language
// without expectations, member(member(c.expect, "tutorial"), "phases") is simply null, and the
// caller's is_array() or is_object() test turns the check off. The result refers into `object`,
// which must outlive it.
const Json& member(const Json& object, const char* key) {
  static const Json none;
  if (!object.is_object()) return none;
  const auto it = object.find(key);
  return it == object.end() ? none : *it;
}

// An element of a list, or null when there is none.
const Json& item(const Json& list, qsizetype i) {
  // Static because a reference to it is returned; a plain local would be gone before the caller
  // could read it.
  static const Json none;
  return list.is_array() && i >= 0 && i < qsizetype(list.size()) ? list[std::size_t(i)] : none;
}

// A value that is not a string becomes an empty text, which several rules take as "not given".
// Where the difference matters, as in titlesRule, the caller tests is_string() first.
QString str(const Json& v) { return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString(); }

// An element that is not a string stays in the list as an empty text, so length and positions are
// kept for the comparison in optionsRule.
QStringList strings(const Json& v) {
  QStringList out;
  if (v.is_array())
    for (const Json& e : v) out << str(e);
  return out;
}

// The 1-based line of `offset` in `text`.
int lineAt(const QString& text, qsizetype offset) { return int(text.left(offset).count(u'\n')) + 1; }

// Every program of a language with where it came from, for the rules that
// treat lesson code, starters and examples alike.
struct Program {
  // More than display text: recordPlace() reads the number after the space back into indexes, so
  // the form "word, space, number" must be kept.
  QString what;     // "lesson 2.3", "challenge 1.2", "example 4"
  QString file;     // where a finding points
  // The line a finding counts from: 1 when the program has a file of its own, otherwise the line
  // of its entry in the JSON file.
  int line = 0;
  // Points into the language's tutorial or example set and owns nothing, so it is valid only as
  // long as that content is.
  const ProgramFile* program = nullptr;
  enum class Kind { lesson, starter, example } kind;
};

// Lists the lessons and then the starters of each phase, and the examples last. A program without
// a path of its own is placed in the tutorial's or set's file at the line of its entry, so a
// finding has somewhere to point in both cases.
QList<Program> programsOf(const LanguageContent& c) {
  QList<Program> out;
  if (c.tutorial) {
    const Tutorial& t = *c.tutorial;
    for (qsizetype p = 0; p < t.files.size(); ++p) {
      for (qsizetype l = 0; l < t.files[p].lessons.size(); ++l) {
        const content::LessonFiles& lf = t.files[p].lessons[l];
        // A nonzero `example` is the number of the example the lesson shows. Without this skip,
        // the same code would be reported once as a lesson and once more as an example.
        if (lf.example) continue;  // checked with its example set
        out.append({QStringLiteral("lesson ") + at(int(p), int(l)), lf.code.path.isEmpty() ? t.path : lf.code.path,
                    lf.code.path.isEmpty() ? lf.line : 1, &lf.code, Program::Kind::lesson});
      }
      for (qsizetype i = 0; i < t.files[p].challenges.size(); ++i) {
        const content::ChallengeFiles& cf = t.files[p].challenges[i];
        out.append({QStringLiteral("challenge ") + at(int(p), int(i)), cf.starter.path.isEmpty() ? t.path : cf.starter.path,
                    cf.starter.path.isEmpty() ? cf.line : 1, &cf.starter, Program::Kind::starter});
      }
    }
  }
  if (c.examples) {
    const ExampleSet& e = *c.examples;
    for (qsizetype i = 0; i < e.files.size(); ++i) {
      const content::ExampleFiles& ef = e.files[i];
      out.append({QStringLiteral("example ") + QString::number(i + 1), ef.program.path.isEmpty() ? e.path : ef.program.path,
                  ef.program.path.isEmpty() ? ef.line : 1, &ef.program, Program::Kind::example});
    }
  }
  return out;
}

// The run record's place: the lesson, challenge or example in its JSON file.
struct RecordPlace {
  QString file;
  int line;
};
// Finds the JSON entry even when the program has its own file, because the run record is kept with
// the entry. It works backwards from `what`: "example 4" gives index 3, and "lesson 2.3" gives
// phase 1, lesson 2. The program must come from programsOf() for this same language, since the
// indexes are used without a range check.
RecordPlace recordPlace(const LanguageContent& c, const Program& p) {
  if (p.kind == Program::Kind::example) {
    const int i = p.what.section(u' ', 1).toInt() - 1;
    return {c.examples->path, c.examples->files[i].line};
  }
  const QStringList n = p.what.section(u' ', 1).split(u'.');
  const int phase = n[0].toInt() - 1, index = n[1].toInt() - 1;
  const content::PhaseFiles& f = c.tutorial->files[phase];
  return {c.tutorial->path, p.kind == Program::Kind::lesson ? f.lessons[index].line : f.challenges[index].line};
}

// Calls `fn(phase, lesson, parsed text)` for every lesson with its explanation.
template <typename Fn>
void forEachLesson(const LanguageContent& c, Fn fn) {
  if (!c.tutorial) return;
  // `fn` gets the two zero-based indexes and nothing else; a rule looks up the text itself. Rules
  // use the same indexes in `phases` and in `files`, so these two lists must run in parallel.
  for (qsizetype p = 0; p < c.tutorial->phases.size(); ++p)
    for (qsizetype l = 0; l < c.tutorial->phases[p].lessons().size(); ++l) fn(int(p), int(l));
}

// ---- Rules ------------------------------------------------------------------------

void loadRule(Context& ctx) {
  static const QRegularExpression form(QStringLiteral(R"(^(.*?):(\d+): (.*)$)"), QRegularExpression::DotMatchesEverythingOption);
  for (const LanguageContent& c : ctx.languages()) {
    QStringList problems;
    if (c.tutorial) problems << c.tutorial->problems;
    if (c.examples) problems << c.examples->problems;
    for (const QString& p : problems) {
      const QRegularExpressionMatch m = form.match(p);
      if (m.hasMatch()) ctx.report(m.captured(1), m.captured(2).toInt(), m.captured(3));
      else ctx.report(c.lang, 1, p);
    }
  }
}

// Looks at texts that have a file of their own; programs held inside the JSON have no path and are
// passed over. Explanations are read again through the repository, so the ending is judged on the
// file's text and not on what the loaded lesson holds.
void fileFormRule(Context& ctx) {
  const auto examine = [&](const QString& path, const QString& text) {
    // Stops at the first one, as the tab check below does, so a file with Windows line ends gives
    // one finding and not one for every line.
    if (const qsizetype cr = text.indexOf(u'\r'); cr >= 0) ctx.report(path, lineAt(text, cr), QStringLiteral("carriage return: lines end with a line feed alone"));
    if (const qsizetype tab = text.indexOf(u'\t'); tab >= 0) ctx.report(path, lineAt(text, tab), QStringLiteral("tab character: indent with spaces"));
    if (text.startsWith(QChar(0xFEFF))) ctx.report(path, 1, QStringLiteral("byte-order mark: plain UTF-8 only"));
    // "x" fails here, as does an empty file. "x\n\n" fails the next test, and so does a file that
    // is a lone "\n": it does not end in two line feeds, which is why the trimmed() test is needed
    // as well.
    if (!text.endsWith(u'\n')) ctx.report(path, lineAt(text, text.size()), QStringLiteral("the file must end with one line feed"));
    else if (text.endsWith(QStringLiteral("\n\n")) || text.trimmed().isEmpty())
      ctx.report(path, lineAt(text, text.size()), QStringLiteral("empty lines at the end: the file ends with exactly one line feed"));
  };
  for (const LanguageContent& c : ctx.languages()) {
    for (const Program& p : programsOf(c))
      if (!p.program->path.isEmpty()) examine(p.program->path, p.program->text);
    if (c.tutorial)
      for (const content::PhaseFiles& f : c.tutorial->files)
        for (const content::LessonFiles& lf : f.lessons)
          if (!lf.explanationPath.isEmpty())
            if (const auto text = ctx.repository().readText(lf.explanationPath)) examine(lf.explanationPath, *text);
  }
}

void countsRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages()) {
    const Json& expectPhases = member(member(c.expect, "tutorial"), "phases");
    if (c.tutorial) {
      const Tutorial& t = *c.tutorial;
      // The expected numbers are the lengths of the expected lists, not figures of their own: a
      // phase whose "lessons" list holds five titles must have five lessons. Adding a title to the
      // expectations therefore also raises the count.
      if (expectPhases.is_array()) {
        if (qsizetype(expectPhases.size()) != t.phases.size())
          ctx.report(t.path, 1, QStringLiteral("%1 phases, expected %2").arg(t.phases.size()).arg(expectPhases.size()));
        // Stops at the shorter of the two lists, so neither is read past its end; the difference
        // in length has just been reported.
        for (qsizetype p = 0; p < t.phases.size() && p < qsizetype(expectPhases.size()); ++p) {
          const Json& e = expectPhases[p];
          const DartPhase& phase = t.phases[p];
          // A key that is not given arrives as null, which is not an array, so that count goes
          // unchecked for the phase.
          const auto compare = [&](const char* what, qsizetype have, const Json& list) {
            if (list.is_array() && qsizetype(list.size()) != have)
              ctx.report(t.path, t.files[p].line,
                         QStringLiteral("phase %1: %2 %3, expected %4").arg(p + 1).arg(have).arg(QLatin1String(what)).arg(list.size()));
          };
          compare("lessons", phase.lessons().size(), member(e, "lessons"));
          compare("challenges", phase.challenges().size(), member(e, "challenges"));
          compare("questions", phase.quiz().questions().size(), member(e, "questions"));
        }
      }
      // Stands outside the test for expectations, so it holds for a language that has none.
      for (qsizetype p = 0; p < t.phases.size(); ++p)
        if (t.phases[p].lessons().isEmpty()) ctx.report(t.path, t.files[p].line, QStringLiteral("phase %1 has no lesson").arg(p + 1));
    }
    const Json& entries = member(member(c.expect, "examples"), "entries");
    if (c.examples && entries.is_array() && qsizetype(entries.size()) != c.examples->examples.size())
      ctx.report(c.examples->path, 1,
                 QStringLiteral("%1 examples, expected %2").arg(c.examples->examples.size()).arg(entries.size()));
  }
}

// Compares by position as far as both sides reach and leaves differences in length to countsRule.
// One lesson inserted in the middle of a phase therefore shifts the titles after it and can give a
// run of findings with a single cause.
void titlesRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages()) {
    if (!c.tutorial) continue;
    const Tutorial& t = *c.tutorial;
    const Json& expectPhases = member(member(c.expect, "tutorial"), "phases");
    if (!expectPhases.is_array()) continue;
    for (qsizetype p = 0; p < t.phases.size() && p < qsizetype(expectPhases.size()); ++p) {
      const Json& e = expectPhases[p];
      const DartPhase& phase = t.phases[p];
      const content::PhaseFiles& f = t.files[p];
      // An expectation that is not a string, such as the null for a missing key, counts as "not
      // given" and passes. The comparison is exact, with spaces and case included.
      const auto same = [&](int line, const QString& what, const QString& have, const Json& want) {
        if (want.is_string() && have != str(want))
          ctx.report(t.path, line, what + QStringLiteral(" is ") + q(have) + QStringLiteral(", expected ") + q(str(want)));
      };
      const QString ph = QStringLiteral("phase ") + QString::number(p + 1);
      same(f.line, ph + QStringLiteral(" title"), phase.title(), member(e, "title"));
      same(f.line, ph + QStringLiteral(" icon"), phase.icon(), member(e, "icon"));
      same(f.line, ph + QStringLiteral(" quiz title"), phase.quiz().title(), member(e, "quizTitle"));
      const Json& lessons = member(e, "lessons");
      // A list parallel to "lessons", which may be shorter or absent. A null element leaves the
      // exercise of that one lesson unchecked, because same() ignores it.
      const Json& exercises = member(e, "exercises");
      for (qsizetype l = 0; l < phase.lessons().size(); ++l) {
        if (lessons.is_array() && l < qsizetype(lessons.size()))
          same(f.lessons[l].line, QStringLiteral("lesson ") + at(int(p), int(l)) + QStringLiteral(" title"),
               phase.lessons()[l].title(), lessons[l]);
        if (exercises.is_array() && l < qsizetype(exercises.size()))
          same(f.lessons[l].line, QStringLiteral("lesson ") + at(int(p), int(l)) + QStringLiteral(" exercise"),
               phase.lessons()[l].exercise(), exercises[l]);
      }
      const Json& challenges = member(e, "challenges");
      for (qsizetype i = 0; i < phase.challenges().size() && challenges.is_array() && i < qsizetype(challenges.size()); ++i) {
        const QString name = QStringLiteral("challenge ") + at(int(p), int(i));
        // An expected challenge is a pair, title first and description second. item() gives null
        // for a part that is not there, and same() lets that pass.
        same(f.challenges[i].line, name + QStringLiteral(" title"), phase.challenges()[i].title(), item(item(challenges, i), 0));
        same(f.challenges[i].line, name + QStringLiteral(" description"), phase.challenges()[i].description(), item(item(challenges, i), 1));
      }
      const Json& questions = member(e, "questions");
      const QList<PhaseQuizQuestion>& qs = phase.quiz().questions();
      // Only the question's text is compared here; options and answers belong to optionsRule. When
      // no line is recorded for a question, the finding falls back to the line of its phase.
      for (qsizetype i = 0; i < qs.size() && questions.is_array() && i < qsizetype(questions.size()); ++i)
        same(f.questionLines.value(i, f.line), QStringLiteral("question ") + at(int(p), int(i)), qs[i].question(), questions[i]);
    }
  }
}

// Needs no expectations, so it holds for the tutorial of every language present. The tests do not
// exclude one another, and one question can give several findings.
void quizQuestionRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages()) {
    if (!c.tutorial) continue;
    const Tutorial& t = *c.tutorial;
    for (qsizetype p = 0; p < t.phases.size(); ++p) {
      const QList<PhaseQuizQuestion>& qs = t.phases[p].quiz().questions();
      for (qsizetype i = 0; i < qs.size(); ++i) {
        const PhaseQuizQuestion& question = qs[i];
        const int line = t.files[p].questionLines.value(i, t.files[p].line);
        const QString name = QStringLiteral("question ") + at(int(p), int(i)) + QStringLiteral(": ");
        if (question.type() != u"pg") ctx.report(t.path, line, name + QStringLiteral("type ") + q(question.type()) + QStringLiteral(", expected \"pg\""));
        if (question.options().size() != 4)
          ctx.report(t.path, line, name + QStringLiteral("%1 options, expected 4").arg(question.options().size()));
        for (const QString& o : question.options())
          if (o.trimmed().isEmpty()) ctx.report(t.path, line, name + QStringLiteral("an empty option"));
        // A set drops repeats, so four options with two alike leave three and the sizes differ.
        // The comparison is exact: two options that differ by a space or by case count as
        // distinct.
        if (QSet<QString>(question.options().begin(), question.options().end()).size() != question.options().size())
          ctx.report(t.path, line, name + QStringLiteral("two options are the same"));
        // The upper bound is the fixed 3, not the length of the list. A question with three
        // options and answer 3 passes here and is reported by the test for four options above.
        if (question.answerIndex() < 0 || question.answerIndex() > 3)
          ctx.report(t.path, line, name + QStringLiteral("answer %1 is not an option 0-3").arg(question.answerIndex()));
        // One finding covers all these fields together and does not say which of them is filled.
        if (!question.left().isEmpty() || !question.right().isEmpty() || !question.pairs().isEmpty() ||
            !question.items().isEmpty() || !question.order().isEmpty() || !question.keywords().isEmpty() ||
            !question.modelAnswer().isEmpty() || !question.difficulty().isEmpty())
          ctx.report(t.path, line, name + QStringLiteral("a multiple-choice question holds nothing but its options and answer"));
        if (question.question().trimmed().isEmpty()) ctx.report(t.path, line, name + QStringLiteral("no question text"));
      }
    }
  }
}

// The question "p.n" of a tutorial, or null.
const PhaseQuizQuestion* questionAt(const Tutorial& t, const QString& name, int* line) {
  // A name without exactly one dot is refused here. `line` is written only when the question is
  // found, so the caller must give it a value beforehand.
  const QStringList n = name.split(u'.');
  if (n.size() != 2) return nullptr;
  // "2.3" becomes phase 1, question 2. toInt() gives 0 for text that is not a number, so "x.3"
  // ends up at phase -1 and is refused by the range test, just like "0.3".
  const int p = n[0].toInt() - 1, i = n[1].toInt() - 1;
  if (p < 0 || p >= t.phases.size() || i < 0 || i >= t.phases[p].quiz().questions().size()) return nullptr;
  *line = t.files[p].questionLines.value(i, t.files[p].line);
  return &t.phases[p].quiz().questions()[i];
}

void optionsRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages()) {
    const Json& given = member(member(c.expect, "tutorial"), "options");
    if (!c.tutorial || !given.is_object()) continue;
    // The keys are question names such as "2.3", and only the questions listed are checked. An
    // entry may hold "options", "answer" and "right" in any combination; a part that is absent or
    // of another type is skipped.
    for (auto it = given.begin(); it != given.end(); ++it) {
      const QString name = QString::fromStdString(it.key());
      int line = 1;
      const PhaseQuizQuestion* question = questionAt(*c.tutorial, name, &line);
      if (!question) {
        ctx.report(c.tutorial->path, 1, QStringLiteral("question %1 is missing").arg(name));
        continue;
      }
      const Json& options = member(*it, "options");
      if (options.is_array() && question->options() != strings(options))
        ctx.report(c.tutorial->path, line, QStringLiteral("question %1: options %2, expected %3")
                                               .arg(name, question->options().join(QStringLiteral(" | ")), strings(options).join(QStringLiteral(" | "))));
      const Json& answer = member(*it, "answer");
      if (answer.is_number_integer() && question->answerIndex() != answer.get<qint64>())
        ctx.report(c.tutorial->path, line,
                   QStringLiteral("question %1: answer %2, expected %3").arg(name).arg(question->answerIndex()).arg(answer.get<qint64>()));
      const Json& right = member(*it, "right");
      const qint64 a = question->answerIndex();
      // "right" gives the correct option by its text, so it can be checked without saying at which
      // position it stands. The range tests must come first: they stop the expression before an
      // answer such as 7 is used as an index, and such an answer counts as wrong.
      if (right.is_string() && (a < 0 || a >= question->options().size() || question->options()[a] != str(right)))
        ctx.report(c.tutorial->path, line, QStringLiteral("question %1: the right option must be %2").arg(name, q(str(right))));
    }
  }
}

// Makes two separate checks: the totals at each position over the whole tutorial, and the single
// answers where they are given. The second finds what the first cannot, such as two questions
// whose answers were swapped and left the totals unchanged.
void answerSpreadRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages()) {
    if (!c.tutorial) continue;
    const Json& spread = member(member(c.expect, "tutorial"), "answerSpread");
    if (spread.is_array()) {
      // Counts answers by position: the answers 0, 2, 2, 1 give 1/1/2/0. An answer outside 0-3
      // must be kept out, as it would index past the list; quizQuestionRule reports it.
      QList<int> have(4, 0);
      for (const DartPhase& p : c.tutorial->phases)
        for (const PhaseQuizQuestion& question : p.quiz().questions())
          if (question.answerIndex() >= 0 && question.answerIndex() < 4) ++have[question.answerIndex()];
      QList<int> want;
      // A count is never negative, so -1 for an entry that is not an integer makes the comparison
      // fail instead of dropping the entry. A list that does not have four entries fails too,
      // since lists of different length are unequal.
      for (const Json& n : spread) want << (n.is_number_integer() ? n.get<int>() : -1);
      if (have != want) {
        const auto text = [](const QList<int>& l) {
          QStringList parts;
          for (int n : l) parts << QString::number(n);
          return parts.join(u'/');
        };
        ctx.report(c.tutorial->path, 1,
                   QStringLiteral("answers by position 0/1/2/3: %1, expected %2").arg(text(have), text(want)));
      }
    }
    // Every answer, when the course gives them all: one list per phase.
    const Json& answers = member(member(c.expect, "tutorial"), "answers");
    // One inner list per phase, compared as far as both sides reach. Past the end of an inner list
    // item() gives null, so questions without a given answer are left alone.
    for (qsizetype p = 0; answers.is_array() && p < c.tutorial->phases.size() && p < qsizetype(answers.size()); ++p) {
      const QList<PhaseQuizQuestion>& qs = c.tutorial->phases[p].quiz().questions();
      for (qsizetype i = 0; i < qs.size(); ++i)
        if (const Json& want = item(item(answers, p), i); want.is_number_integer() && qs[i].answerIndex() != want.get<qint64>())
          ctx.report(c.tutorial->path, c.tutorial->files[p].questionLines.value(i, 1),
                     QStringLiteral("question %1: answer %2, expected %3").arg(at(int(p), int(i))).arg(qs[i].answerIndex()).arg(want.get<qint64>()));
    }
  }
}

void blocksRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages()) {
    const Json& want = member(member(c.expect, "tutorial"), "blocks");
    if (!c.tutorial || !want.is_object()) continue;
    // Keyed by the names the expectations use: "flow", "table" and the callout's own name. The
    // totals run over all lessons of the tutorial, so a finding can only point at the tutorial's
    // file and not at one explanation.
    QHash<QString, int> have;
    forEachLesson(c, [&](int p, int l) {
      for (const LessonBlock& b : LessonText::parse(c.tutorial->phases[p].lessons()[l].explanation()).blocks()) {
        if (b.kind == LessonBlock::Kind::flow) ++have[QStringLiteral("flow")];
        if (b.kind == LessonBlock::Kind::table) ++have[QStringLiteral("table")];
        if (b.kind == LessonBlock::Kind::callout) ++have[b.callout];
      }
    });
    // Walks the expected kinds, so a kind that occurs in the lessons but is not listed gives no
    // finding. A listed kind that never occurs counts as 0: an expected 0 passes and an expected 2
    // is reported.
    for (auto it = want.begin(); it != want.end(); ++it) {
      const QString kind = QString::fromStdString(it.key());
      if (it->is_number_integer() && have.value(kind) != it->get<int>())
        ctx.report(c.tutorial->path, 1,
                   QStringLiteral("%1 \":::%2\" blocks in the explanations, expected %3").arg(have.value(kind)).arg(kind).arg(it->get<int>()));
    }
  }
}

// The first line where two texts differ.
void compareInFull(Context& ctx, const QString& file, const QString& what, const QString& have, const std::optional<QString>& want,
                   const QString& wantName) {
  // expectText() gives nothing when the file cannot be opened or no expectations folder is set.
  // That has to be a finding, or a mistyped file name would quietly switch the comparison off.
  if (!want) {
    ctx.report(file, 1, what + QStringLiteral(": the expected text ") + wantName + QStringLiteral(" is missing"));
    return;
  }
  if (have == *want) return;
  const QStringList a = have.split(u'\n'), b = want->split(u'\n');
  qsizetype i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // The walk may have run off the end of one list, so both are read with value() and a default. It
  // cannot have run off both, because equal lists would mean equal texts, and those returned
  // above.
  ctx.report(file, int(i) + 1,
             what + QStringLiteral(" differs from ") + wantName + QStringLiteral(" at line %1: ").arg(i + 1) +
                 q(a.value(i, QStringLiteral("(end)"))) + QStringLiteral(", expected ") + q(b.value(i, QStringLiteral("(end)"))));
}

// Under "tutorial" the keys name lessons, and each entry can give file names for the explanation,
// the code and the exercise. Under "examples" a key is the example's number and its value is the
// file name itself. The files lie in the expectations folder and are read with expectText().
void inFullRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages()) {
    const Json& lessons = member(member(c.expect, "tutorial"), "inFull");
    if (c.tutorial && lessons.is_object())
      for (auto it = lessons.begin(); it != lessons.end(); ++it) {
        const QStringList n = QString::fromStdString(it.key()).split(u'.');
        // value() gives an empty text for a missing part, so the key "2" yields lesson index -1
        // and is reported as missing instead of reading past the list.
        const int p = n.value(0).toInt() - 1, l = n.value(1).toInt() - 1;
        if (p < 0 || p >= c.tutorial->phases.size() || l < 0 || l >= c.tutorial->phases[p].lessons().size()) {
          ctx.report(c.tutorial->path, 1, QStringLiteral("lesson %1 is missing").arg(QString::fromStdString(it.key())));
          continue;
        }
        const DartLesson& lesson = c.tutorial->phases[p].lessons()[l];
        const content::LessonFiles& lf = c.tutorial->files[p].lessons[l];
        const QString name = QStringLiteral("lesson ") + at(p, l);
        // The expected explanation is a file that ends with a line feed, like the content's own.
        if (const QString e = str(member(*it, "explanation")); !e.isEmpty()) {
          std::optional<QString> want = ctx.expectText(e);
          if (want && want->endsWith(u'\n')) want->chop(1);
          compareInFull(ctx, lf.explanationPath, name + QStringLiteral(" explanation"), lesson.explanation(), want, e);
        }
        // Nothing is chopped here, unlike for the explanation and the exercise: the program's last
        // line feed is part of the comparison.
        if (const QString e = str(member(*it, "code")); !e.isEmpty())
          compareInFull(ctx, lf.code.path.isEmpty() ? c.tutorial->path : lf.code.path, name + QStringLiteral(" code"),
                        lesson.code(), ctx.expectText(e), e);
        // The exercise has no file of its own, so the finding names the tutorial's file. The
        // expected text is a file, and the line feed that ends it is removed before comparing.
        if (const QString e = str(member(*it, "exercise")); !e.isEmpty()) {
          std::optional<QString> want = ctx.expectText(e);
          if (want && want->endsWith(u'\n')) want->chop(1);
          compareInFull(ctx, c.tutorial->path, name + QStringLiteral(" exercise"), lesson.exercise(), want, e);
        }
      }
    const Json& programs = member(member(c.expect, "examples"), "inFull");
    if (c.examples && programs.is_object())
      for (auto it = programs.begin(); it != programs.end(); ++it) {
        // "4" becomes index 3. A key that is not a number becomes -1 and is reported as a missing
        // example.
        const int i = QString::fromStdString(it.key()).toInt() - 1;
        if (i < 0 || i >= c.examples->examples.size()) {
          ctx.report(c.examples->path, 1, QStringLiteral("example %1 is missing").arg(QString::fromStdString(it.key())));
          continue;
        }
        const ProgramFile& program = c.examples->files[i].program;
        compareInFull(ctx, program.path.isEmpty() ? c.examples->path : program.path,
                      QStringLiteral("example ") + QString::number(i + 1), program.text, ctx.expectText(str(*it)), str(*it));
      }
  }
}

// Needs no expectations. Findings point at the entry in the JSON file, even for an explanation or
// a program that is stored separately.
void emptyTextRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages()) {
    if (c.tutorial) {
      const Tutorial& t = *c.tutorial;
      for (qsizetype p = 0; p < t.phases.size(); ++p) {
        const DartPhase& phase = t.phases[p];
        const content::PhaseFiles& f = t.files[p];
        // trimmed() makes a text of nothing but spaces and line feeds count as empty.
        const auto need = [&](int line, const QString& what, const QString& text) {
          if (text.trimmed().isEmpty()) ctx.report(t.path, line, what + QStringLiteral(" is empty"));
        };
        const QString ph = QStringLiteral("phase ") + QString::number(p + 1);
        need(f.line, ph + QStringLiteral(" title"), phase.title());
        need(f.line, ph + QStringLiteral(" icon"), phase.icon());
        need(f.line, ph + QStringLiteral(" quiz title"), phase.quiz().title());
        for (qsizetype l = 0; l < phase.lessons().size(); ++l) {
          const DartLesson& lesson = phase.lessons()[l];
          const QString name = QStringLiteral("lesson ") + at(int(p), int(l));
          need(f.lessons[l].line, name + QStringLiteral(" title"), lesson.title());
          need(f.lessons[l].line, name + QStringLiteral(" explanation"), lesson.explanation());
          need(f.lessons[l].line, name + QStringLiteral(" code"), lesson.code());
          need(f.lessons[l].line, name + QStringLiteral(" exercise"), lesson.exercise());
        }
        for (qsizetype i = 0; i < phase.challenges().size(); ++i) {
          const TutorialChallenge& challenge = phase.challenges()[i];
          const QString name = QStringLiteral("challenge ") + at(int(p), int(i));
          need(f.challenges[i].line, name + QStringLiteral(" title"), challenge.title());
          need(f.challenges[i].line, name + QStringLiteral(" description"), challenge.description());
          need(f.challenges[i].line, name + QStringLiteral(" starter"), challenge.starterCode());
        }
      }
    }
    if (c.examples)
      for (qsizetype i = 0; i < c.examples->examples.size(); ++i) {
        const CodeExample& e = c.examples->examples[i];
        const QString name = QStringLiteral("example ") + QString::number(i + 1);
        for (const auto& [what, text] : {std::pair{QStringLiteral(" title"), e.title}, std::pair{QStringLiteral(" description"), e.description},
                                         std::pair{QStringLiteral(" code"), e.code}})
          if (text.trimmed().isEmpty()) ctx.report(c.examples->path, c.examples->files[i].line, name + what + QStringLiteral(" is empty"));
      }
  }
}

void placeholderRule(Context& ctx) {
  static const QRegularExpression lorem(QStringLiteral("lorem"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression fixme(QStringLiteral(R"(\bFIXME\b)"));
  static const QRegularExpression todo(QStringLiteral(R"(\bTODO\b)"));
  // Each of the three expressions reports its first hit in the text, so a text gives at most three
  // findings.
  const auto scan = [&](const QString& file, int baseLine, const QString& what, const QString& text, bool todoAllowed) {
    for (const QRegularExpression* re : {&lorem, &fixme, &todo}) {
      // The loop runs over pointers to the static expressions, so comparing addresses is enough to
      // tell which one this is.
      if (re == &todo && todoAllowed) continue;
      const QRegularExpressionMatch m = re->match(text);
      if (m.hasMatch())
        ctx.report(file, baseLine + lineAt(text, m.capturedStart()) - 1,
                   what + QStringLiteral(" holds the placeholder ") + q(m.captured()));
    }
  };
  for (const LanguageContent& c : ctx.languages()) {
    if (c.tutorial) {
      const Tutorial& t = *c.tutorial;
      for (qsizetype p = 0; p < t.phases.size(); ++p) {
        const DartPhase& phase = t.phases[p];
        const content::PhaseFiles& f = t.files[p];
        // The space between the joined texts matters: without it the end of one and the start of
        // the next could run together, and the word borders would then hide a marker.
        scan(t.path, f.line, QStringLiteral("phase %1").arg(p + 1), phase.title() + u' ' + phase.quiz().title(), false);
        for (qsizetype l = 0; l < phase.lessons().size(); ++l) {
          const DartLesson& lesson = phase.lessons()[l];
          const QString name = QStringLiteral("lesson ") + at(int(p), int(l));
          scan(t.path, f.lessons[l].line, name, lesson.title() + u' ' + lesson.exercise(), false);
          scan(f.lessons[l].explanationPath, 1, name + QStringLiteral(" explanation"), lesson.explanation(), false);
        }
        for (qsizetype i = 0; i < phase.challenges().size(); ++i) {
          const TutorialChallenge& challenge = phase.challenges()[i];
          scan(t.path, f.challenges[i].line, QStringLiteral("challenge ") + at(int(p), int(i)),
               challenge.title() + u' ' + challenge.description(), false);
        }
        const QList<PhaseQuizQuestion>& qs = phase.quiz().questions();
        for (qsizetype i = 0; i < qs.size(); ++i)
          scan(t.path, f.questionLines.value(i, f.line), QStringLiteral("question ") + at(int(p), int(i)),
               qs[i].question() + u' ' + qs[i].options().join(u' '), false);
      }
    }
    for (const Program& p : programsOf(c)) scan(p.file, p.line, p.what, p.program->text, p.kind == Program::Kind::starter);
    if (c.examples)
      for (qsizetype i = 0; i < c.examples->examples.size(); ++i)
        scan(c.examples->path, c.examples->files[i].line, QStringLiteral("example %1").arg(i + 1),
             c.examples->examples[i].title + u' ' + c.examples->examples[i].description, false);
  }
}

void firstLineRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages()) {
    const Json& tut = member(c.expect, "tutorial");
    // These two are regular expressions, while the "starterTodo" below is plain text looked up
    // with contains(). One that is missing or empty turns its own test off and leaves the others
    // running.
    const QString code = str(member(tut, "codeFirstLine")), starter = str(member(tut, "starterFirstLine"));
    const QString todo = str(member(tut, "starterTodo"));
    const QRegularExpression codeRe(code), starterRe(starter);
    // Examples come through this loop as well, but none of the three tests applies to them.
    for (const Program& p : programsOf(c)) {
      // Everything before the first line feed, or the whole text when it has none. match()
      // searches inside this line, so an expectation that must cover all of it needs its own "^"
      // and "$".
      const QString first = p.program->text.section(u'\n', 0, 0);
      if (p.kind == Program::Kind::lesson && !code.isEmpty() && !codeRe.match(first).hasMatch())
        ctx.report(p.file, p.line, p.what + QStringLiteral(": the first line ") + q(first) + QStringLiteral(" does not match ") + q(code));
      if (p.kind == Program::Kind::starter && !starter.isEmpty() && !starterRe.match(first).hasMatch())
        ctx.report(p.file, p.line, p.what + QStringLiteral(": the first line ") + q(first) + QStringLiteral(" does not match ") + q(starter));
      if (p.kind == Program::Kind::starter && !todo.isEmpty() && !p.program->text.contains(todo))
        ctx.report(p.file, p.line, p.what + QStringLiteral(": a starter leaves its task to ") + q(todo) + QStringLiteral(" comments"));
    }
  }
}

// A ":::" block must be closed, and no marker may be left to show as text:
// a ":::" line or a fence in a paragraph, a fence inside a ":::" block.
void rawMarkerRule(Context& ctx) {
  // Applied to a trimmed line, so indentation does not matter; ":::flow" and "::: Flow" both open
  // a block. Text after the name makes the line fail, and it is then reported below as an unknown
  // block.
  static const QRegularExpression header(QStringLiteral(R"(^:::\s*(flow|table|tip|info|warn)\s*$)"), QRegularExpression::CaseInsensitiveOption);
  for (const LanguageContent& c : ctx.languages()) {
    forEachLesson(c, [&](int p, int l) {
      const QString& text = c.tutorial->phases[p].lessons()[l].explanation();
      const QString& file = c.tutorial->files[p].lessons[l].explanationPath;
      const QStringList lines = text.split(u'\n');
      bool inFence = false;
      // The 1-based line of the block that is open, or 0 for none. It serves both as a flag and as
      // the place to report when the closing line never comes.
      int openAt = 0;
      for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        // Tested before the ":::" forms, since a fence line changes how the lines after it are
        // read. A line that starts with a fence flips the state whether or not a tag follows it.
        if (t.startsWith(QLatin1String("```"))) {
          if (openAt) ctx.report(file, int(i) + 1, QStringLiteral("a fence inside a \":::\" block"));
          inFence = !inFence;
          continue;
        }
        // Lines inside a fence are sample text, so a ":::" among them neither opens nor closes a
        // block.
        if (inFence) continue;
        if (header.match(t).hasMatch()) {
          if (openAt) ctx.report(file, openAt, QStringLiteral("the \":::\" block is not closed before the next one"));
          openAt = int(i) + 1;
        } else if (t == u":::") {
          if (!openAt) ctx.report(file, int(i) + 1, QStringLiteral("a closing \":::\" without a block"));
          openAt = 0;
        } else if (t.startsWith(QLatin1String(":::"))) {
          // An unknown name does not open a block, so `openAt` stays as it was. If no other block
          // is open, the closing ":::" that follows is reported too; correcting the name settles
          // both.
          ctx.report(file, int(i) + 1, QStringLiteral("unknown block ") + q(t) + QStringLiteral(" (flow, table, tip, info, warn)"));
        }
      }
      if (openAt) ctx.report(file, openAt, QStringLiteral("the \":::\" block is not closed"));
      // The line of the opening fence is not kept, so this points at the last line of the text. An
      // open fence also hides every marker after it, and a block that was open before it can then
      // be reported as not closed as well.
      if (inFence) ctx.report(file, int(lines.size()), QStringLiteral("a fence is not closed"));
      // The scan above judges marker lines by their form; this second pass asks the parser which
      // of them ended up in a paragraph, where they would be shown as text. `sourceLine` counts
      // from 1, hence the -1, and value() gives an empty line for an index out of range.
      for (const LessonBlock& b : LessonText::parse(text).blocks())
        for (const ParagraphLine& line : b.lines) {
          const QString source = lines.value(line.sourceLine - 1);
          if (source.contains(QLatin1String("```")) || source.trimmed().startsWith(QLatin1String(":::")))
            ctx.report(file, line.sourceLine, QStringLiteral("a marker shows as text in a paragraph: ") + q(source.trimmed()));
        }
    });
  }
}

// Inline markers must pair up and never overlap, or they show as text.
void inlineMarkerRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages()) {
    forEachLesson(c, [&](int p, int l) {
      const QString& file = c.tutorial->files[p].lessons[l].explanationPath;
      // Works on the runs the parser made, not on the raw text. Paired markers have become bold or
      // code runs by then, so one that is still in a plain run had no partner.
      const auto examine = [&](int line, const InlineRuns& runs) {
        for (const InlineRun& r : runs) {
          if (r.kind == InlineRun::Kind::plain && (r.text.contains(QLatin1String("**")) || r.text.contains(u'`')))
            ctx.report(file, line, QStringLiteral("an unpaired marker shows as text: ") + q(r.text.trimmed()));
          if (r.kind == InlineRun::Kind::bold && r.text.contains(u'`'))
            ctx.report(file, line, QStringLiteral("code inside bold shows its backticks: ") + q(r.text));
          if (r.kind == InlineRun::Kind::bold && r.text.trimmed().isEmpty())
            ctx.report(file, line, QStringLiteral("an empty bold"));
        }
      };
      for (const LessonBlock& b : LessonText::parse(c.tutorial->phases[p].lessons()[l].explanation()).blocks()) {
        for (const ParagraphLine& line : b.lines) examine(line.sourceLine, line.runs);
        for (qsizetype i = 0; i < b.calloutLines.size(); ++i) examine(b.line + 1 + int(i), b.calloutLines[i]);
        // The texts of flows and tables are all reported at the line of their block, as no finer
        // position is used for them here.
        examine(b.line, b.flowTitle);
        for (const FlowBranch& branch : b.branches) examine(b.line, branch.labelRuns);
        for (const TableCell& cell : b.header) examine(b.line, cell.runs);
        for (const QList<TableCell>& row : b.rows)
          for (const TableCell& cell : row) examine(b.line, cell.runs);
        for (const FlowBranch& branch : b.branches)
          if (!branch.shown) ctx.report(file, b.line, QStringLiteral("a flow line without \"|\" fields shows nothing"));
      }
    });
  }
}

// Output shown in an explanation is what the program prints.
void outputFenceRule(Context& ctx) {
  // Spaces at the end of a line cannot be seen in the explanation, so they are ignored on both
  // sides. Spaces at the start still count, except on the first line shown.
  const auto rstrip = [](QString s) {
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
  };
  for (const LanguageContent& c : ctx.languages()) {
    forEachLesson(c, [&](int p, int l) {
      const content::LessonFiles& lf = c.tutorial->files[p].lessons[l];
      for (const LessonBlock& b : LessonText::parse(c.tutorial->phases[p].lessons()[l].explanation()).blocks()) {
        // Other code blocks are free samples; only the tag "output", in exactly this spelling,
        // claims to show what the program prints.
        if (b.kind != LessonBlock::Kind::code || b.codeTag != u"output") continue;
        // Without a record there is nothing to compare with, so the fence itself becomes the
        // finding. runRecordRule reports the missing record separately, at the lesson's entry in
        // the JSON file.
        if (!lf.code.run.present) {
          ctx.report(lf.explanationPath, b.line, QStringLiteral("an \"output\" fence, but the lesson's program has no run record"));
          continue;
        }
        QStringList shown = b.code.split(u'\n');
        // A copy, because the lines are stripped in place and the record belongs to the
        // repository's content.
        QStringList printed = lf.code.run.output;
        for (QString& s : shown) s = rstrip(s);
        for (QString& s : printed) s = rstrip(s);
        bool found = false;
        // Slides the shown lines along the printed ones until they fit, so a fence may show an
        // excerpt. With A, B, C, D printed and B, C shown, start 0 fails and start 1 fits. When
        // more lines are shown than printed, the loop does not run and `found` stays false. The
        // shown lines must be adjacent in the output: A, C would not fit.
        for (qsizetype start = 0; !found && start + shown.size() <= printed.size(); ++start) {
          found = true;
          // A printed "Name: Hello" accepts "Hello" as the first line shown; the lines after it
          // must be equal in full. `found` in the condition ends the comparison at the first line
          // that differs.
          for (qsizetype i = 0; found && i < shown.size(); ++i)
            // The first line may follow a prompt the program wrote without a line break.
            found = i == 0 ? printed[start].trimmed().endsWith(shown[0].trimmed()) : printed[start + i] == shown[i];
        }
        if (!found)
          ctx.report(lf.explanationPath, b.line,
                     QStringLiteral("the \"output\" fence is not what the program prints (run record of lesson %1)").arg(at(p, l)));
      }
    });
  }
}

// A program gives at most one finding here: the record is missing, or it is there and has no
// output lines. Both point at the JSON entry through recordPlace(), since that is where a record
// has to be added, not in the program's source file.
void runRecordRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages())
    for (const Program& p : programsOf(c)) {
      if (!p.program->run.present) {
        const RecordPlace place = recordPlace(c, p);
        ctx.report(place.file, place.line, p.what + QStringLiteral(": no run record (\"run\": stdin and output)"));
      } else if (p.program->run.output.isEmpty()) {
        const RecordPlace place = recordPlace(c, p);
        ctx.report(place.file, place.line, p.what + QStringLiteral(": the run record prints nothing"));
      }
    }
}

// The test for repeated titles needs no expectations; the other tests run only for the keys that
// the "examples" object gives.
void exampleSetRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages()) {
    if (!c.examples) continue;
    const ExampleSet& set = *c.examples;
    const Json& e = member(c.expect, "examples");
    QSet<QString> seen;
    for (qsizetype i = 0; i < set.examples.size(); ++i) {
      const CodeExample& ex = set.examples[i];
      const int line = set.files[i].line;
      // Tested before the title is inserted, so the first use passes and each later one is
      // reported: a title used three times gives two findings.
      if (seen.contains(ex.title)) ctx.report(set.path, line, QStringLiteral("the title ") + q(ex.title) + QStringLiteral(" is used twice"));
      seen.insert(ex.title);
      const Json& entries = member(e, "entries");
      if (entries.is_array() && i < qsizetype(entries.size())) {
        // Stricter than titlesRule: a part missing from an entry becomes an empty text and is
        // still compared, so every entry has to give both the title and the description.
        const QString title = str(item(entries[i], 0)), description = str(item(entries[i], 1));
        if (ex.title != title)
          ctx.report(set.path, line, QStringLiteral("example %1 title ").arg(i + 1) + q(ex.title) + QStringLiteral(", expected ") + q(title));
        if (ex.description != description)
          ctx.report(set.path, line,
                     QStringLiteral("example %1 description ").arg(i + 1) + q(ex.description) + QStringLiteral(", expected ") + q(description));
      }
      const QString heading = str(member(e, "sectionHeading"));
      // The first example is exempt from section headings. An example without a run record is
      // skipped because there is no output to search, and runRecordRule reports it.
      if (i > 0 && !heading.isEmpty() && set.files[i].program.run.present) {
        const QRegularExpression re(heading);
        bool any = false;
        // One matching line anywhere in the output is enough, and the expression may match any
        // part of that line.
        for (const QString& l : set.files[i].program.run.output) any = any || re.match(l).hasMatch();
        if (!any) ctx.report(set.path, line, QStringLiteral("example %1 prints no section heading like ").arg(i + 1) + q(heading));
      }
    }
    // The value is passed to starterTemplate() together with the set's language, and the first
    // example must equal the result exactly. A change to that template therefore has to be made in
    // the example as well.
    if (const QString project = str(member(e, "helloWorld")); !project.isEmpty()) {
      // The test for an empty set must come first, as both this condition and the next one read
      // examples[0].
      if (set.examples.isEmpty() || set.examples[0].title != u"Hello World")
        ctx.report(set.path, 1, QStringLiteral("the first example is \"Hello World\""));
      else if (set.examples[0].code != starterTemplate(set.lang, project))
        ctx.report(set.path, set.files[0].line, QStringLiteral("\"Hello World\" is the starter for ") + q(project));
    }
  }
}

void explanationLengthRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages()) {
    const Json& range = member(member(c.expect, "tutorial"), "explanationLength");
    // The range is exactly two integers, lowest and highest; any other form turns the check off
    // for the language.
    if (!range.is_array() || range.size() != 2 || !range[0].is_number_integer() || !range[1].is_number_integer()) continue;
    const qsizetype low = range[0].get<qsizetype>(), high = range[1].get<qsizetype>();
    forEachLesson(c, [&](int p, int l) {
      // size() counts UTF-16 units, not bytes, so a character outside the basic plane, as many
      // emoji are, counts as two. Both limits are allowed: with 800 and 2000, a length of 800
      // passes and 2001 is reported.
      const qsizetype n = c.tutorial->phases[p].lessons()[l].explanation().size();
      if (n < low || n > high)
        ctx.report(c.tutorial->files[p].lessons[l].explanationPath, 1,
                   QStringLiteral("%1 characters, expected %2 to %3").arg(n).arg(low).arg(high));
    });
  }
}

void forbiddenCodeRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages()) {
    // Stands at the top of the expectations and not under "tutorial", because it covers the
    // examples as well as lessons and starters.
    const Json& list = member(c.expect, "forbiddenCode");
    if (!list.is_array()) continue;
    for (const Json& pattern : list) {
      // The option lets "^" and "$" in a pattern match at every line of the program, not just at
      // its two ends. The program is searched as plain text, so a hit in a comment or a string
      // literal counts too.
      const QRegularExpression re(str(pattern), QRegularExpression::MultilineOption);
      // A program gives one finding per pattern, at the first hit; further uses appear once that
      // one is gone.
      for (const Program& p : programsOf(c))
        if (const QRegularExpressionMatch m = re.match(p.program->text); m.hasMatch())
          ctx.report(p.file, p.line + lineAt(p.program->text, m.capturedStart()) - 1,
                     p.what + QStringLiteral(" uses ") + q(m.captured()) + QStringLiteral(", which this language's content avoids"));
    }
  }
}

void exampleLessonRule(Context& ctx) {
  for (const LanguageContent& c : ctx.languages()) {
    const Json& given = member(member(c.expect, "tutorial"), "exampleLessons");
    if (!c.tutorial || !given.is_object()) continue;
    for (auto it = given.begin(); it != given.end(); ++it) {
      const QStringList n = QString::fromStdString(it.key()).split(u'.');
      // "2.3" becomes phase 1, lesson 2. A part that is missing or not a number becomes -1, and
      // the next line passes over the key.
      const int p = n.value(0).toInt() - 1, l = n.value(1).toInt() - 1;
      if (p < 0 || p >= c.tutorial->files.size() || l < 0 || l >= c.tutorial->files[p].lessons.size()) continue;
      // A value that is not an integer stands for 0, which means the lesson must not name an
      // example.
      const int want = it->is_number_integer() ? it->get<int>() : 0;
      // A wrong number matters beyond this rule: programsOf() leaves out a lesson whose `example`
      // is nonzero, so one set by mistake would keep the lesson's code away from the rules that
      // walk programs.
      if (c.tutorial->files[p].lessons[l].example != want)
        ctx.report(c.tutorial->path, c.tutorial->files[p].lessons[l].line,
                   QStringLiteral("lesson %1: the code is example %2 (\"example\": %2)").arg(at(p, l)).arg(want));
    }
  }
}

}  // namespace

// Built on the first call and kept for the whole run, so references to the rows stay valid. The
// names are what `onlyRules` selects by and what findings carry, so renaming a row changes both.
// The order shows in the report as well: findings on the same line stay in the order of these
// rows.
const QList<Rule>& rules() {
  static const QList<Rule> table = {
      {"load", "every file named is there and reads (JSON, UTF-8)", loadRule},
      {"file-form", "files end with one line feed; no carriage return, tab or byte-order mark", fileFormRule},
      {"counts", "phases, lessons, challenges, questions and examples as expected", countsRule},
      {"titles", "titles, icons, quiz titles, challenges, questions (and given exercises) word for word", titlesRule},
      {"quiz-question", "built-in questions: \"pg\", four distinct non-empty options, an answer 0-3", quizQuestionRule},
      {"options", "the options and answers the course gives", optionsRule},
      {"answer-spread", "how many answers stand at each position", answerSpreadRule},
      {"blocks", "the explanations' totals of \":::\" blocks", blocksRule},
      {"in-full", "lessons and programs given in full, byte for byte", inFullRule},
      {"empty-text", "no empty title, text or program", emptyTextRule},
      {"placeholder", "no \"lorem\", \"FIXME\", or \"TODO\" outside starters", placeholderRule},
      {"first-line", "the first line of lesson programs and starters; starters leave TODO comments", firstLineRule},
      {"raw-marker", "\":::\" blocks closed; no \":::\" or fence shown as paragraph text", rawMarkerRule},
      {"inline-marker", "bold and code markers pair up and never overlap", inlineMarkerRule},
      {"output-fence", "\"output\" fences show what the program prints", outputFenceRule},
      {"run-record", "every program has a run record", runRecordRule},
      {"example-set", "example titles and descriptions, unique titles, \"Hello World\" is the starter, section headings",
       exampleSetRule},
      {"explanation-length", "explanations within the language's length range", explanationLengthRule},
      {"forbidden-code", "no construct the language's programs avoid", forbiddenCodeRule},
      {"example-lesson", "lessons whose code is an example name it", exampleLessonRule},
      {"modules", "the six learning modules: given titles and summaries, \"# \" + title, sections in order, \"Latihan\" last, length",
       modulesRule},
      {"lesson-plan", "the lesson plan: 18 meetings of one shape, flags, quoted questions, work phases, given texts byte for byte",
       lessonPlanRule},
      {"manual", "the user manual: 14 chapters, allowed Markdown only, drawings and alt texts, chapter 3 byte for byte",
       manualRule},
      {"quiz", "the question bank: 100 written questions, the templates, 20 per level, given texts byte for byte", quizRule},
  };
  return table;
}

}  // namespace content_check
