// Running the Code tab's program with prompted input, on scripted runners:
// the prompts found in the source, answers as input lines, the re-run loop
// until the program has enough input, cancelling, one run at a time.
#include <gtest/gtest.h>

#include "editing/qt_print.h"

#include <QCoreApplication>
#include <QPromise>
#include <QTest>
#include <QTimer>
#include <deque>

#include "controllers/desktop/edited_code_runner.h"
#include "services/projects/program_runners.h"
#include "services/runners/isolate_runner.h"

namespace {

// Answers with what `reply` makes of the input; records every call.
class ScriptedRunners final : public ProgramRunners {
 public:
  std::function<QString(const QStringList& lines)> reply;
  QList<std::optional<QString>> stdins;
  QList<projects::RunPlan> plans;
  bool fail = false;

  QFuture<RunnerResult> run(const projects::RunPlan& plan, const std::optional<QString>& stdinText) override {
    stdins << stdinText;
    plans << plan;
    if (fail) return QtFuture::makeExceptionalFuture<RunnerResult>(std::make_exception_ptr(std::runtime_error("boom")));
    RunnerResult r;
    QStringList lines = stdinText ? stdinText->split(u'\n') : QStringList();
    if (stdinText && stdinText->endsWith(u'\n')) lines.removeLast();  // a final line break ends the last line
    r.text = reply(lines);
    // Answers in a later turn of the event loop, as the worker does.
    auto promise = std::make_shared<QPromise<RunnerResult>>();
    QFuture<RunnerResult> f = promise->future();
    promise->start();
    QTimer::singleShot(0, [promise, r] {
      promise->addResult(r);
      promise->finish();
    });
    return f;
  }
};

// A program that prints each of `need` values and runs out of input before that.
std::function<QString(const QStringList&)> needs(int need) {
  return [need](const QStringList& lines) {
    QString out;
    for (int i = 0; i < std::min<int>(need, lines.size()); ++i) out += "got " + lines[i] + "\n";
    if (lines.size() < need) out += "__QRV_STDIN_EOF__:\n";
    return out;
  };
}

struct Harness {
  ScriptedRunners runners;
  EditedCodeRunner runner{runners};
  std::deque<std::optional<QString>> answers;
  QStringList asked;
  QStringList finished;

  Harness() {
    runner.ask = [this](const QString& text, EditedCodeRunner::Answer answer) {
      asked << text;
      std::optional<QString> a;
      if (!answers.empty()) {
        a = answers.front();
        answers.pop_front();
      }
      answer(a);
    };
    QObject::connect(&runner, &EditedCodeRunner::finished, [this](const QString& t) { finished << t; });
  }
  void runAndWait(const QString& code, TargetLang lang) {
    runner.run(code, lang);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !runner.isRunning(); }, 2000));
  }
};

TEST(EditedCodeRunnerTest, DetectsPromptsPerInputCall) {
  struct Case {
    TargetLang lang;
    const char* source;
    QStringList prompts;
  } cases[] = {
      {TargetLang::python, "print(\"Masukkan n: \")\nn = int(input())\n", {"Masukkan n:"}},
      {TargetLang::python, "n = int(input(\"Nilai: \"))\n", {"Nilai:"}},
      {TargetLang::python, "print('a')\nx = input()\ny = input('')\n", {"a", "Input 2"}},
      {TargetLang::c, "printf(\"a dan b: \"); scanf(\"%d\", &a); scanf(\"%d\", &b);\n", {"a dan b:", "Input 2"}},
      {TargetLang::cpp, "cout << \"a b: \";\ncin >> a >> b;\n", {"a b:"}},
      {TargetLang::cpp, "scanf(\"%d\", &a);\r\ncin >> b;\r\n", {"Input 1", "Input 2"}},
      {TargetLang::pascal, "write('Nama: ');\nreadln(nama);\nwriteln('x');\nreadln(x);\n", {"Nama:", "x"}},
      {TargetLang::dart, "stdout.write('n: ');\nfinal n = int.parse(stdin.readLineSync()!);\n", {"n:"}},
      {TargetLang::java, "System.out.print(\"n: \"); int n = sc.nextInt();\n", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EditedCodeRunner::detectStdinPrompts(c.source, c.lang), c.prompts) << c.source;
}

TEST(EditedCodeRunnerTest, AnswersKeepTheirBlanks) {
  const std::pair<QString, QStringList> table[] = {
      {"7", {"7"}},           {" 7 ", {" 7 "}},           {"a\r\nb\r\nc", {"a", "b", "c"}},
      {"a\n", {"a"}},         {"", {""}},                 {"a\n\n", {"a", ""}},
      {"  two words\t", {"  two words\t"}},
  };
  for (const auto& [answer, lines] : table) EXPECT_EQ(EditedCodeRunner::answerLines(answer), lines) << answer.toStdString();
}

TEST(EditedCodeRunnerTest, AsksForDetectedValuesThenRunsOnce) {
  Harness h;
  h.runners.reply = needs(1);
  h.answers = {QString("7")};
  h.runAndWait("print(\"Masukkan n: \")\nn = int(input())\nprint(n)\n", TargetLang::python);
  EXPECT_EQ(h.asked, QStringList{"Masukkan n: (1/1)"});
  EXPECT_EQ(h.runners.stdins, (QList<std::optional<QString>>{QString("7\n")}));
  EXPECT_EQ(h.runners.plans.first().kind, projects::RunKind::python);
  EXPECT_EQ(h.finished, QStringList{"got 7\n"});

  // Three lines in the first answer supply three values at once.
  Harness three;
  three.runners.reply = needs(3);
  three.answers = {QString("1\n2\n3")};
  three.runAndWait("scanf(\"%d\", &a);\n", TargetLang::c);
  EXPECT_EQ(three.asked.size(), 1);
  EXPECT_EQ(three.runners.stdins.size(), 1);
  EXPECT_EQ(three.finished.first(), "got 1\ngot 2\ngot 3\n");
}

TEST(EditedCodeRunnerTest, RerunsWithOneMoreValueUntilTheProgramHasEnough) {
  Harness h;
  h.runners.reply = needs(3);
  h.answers = {QString("1"), QString("2"), QString("3")};
  h.runAndWait("for (i = 0; i < 3; i++) {\n  printf(\"Nilai: \");\n  scanf(\"%d\", &x);\n}\n", TargetLang::c);
  EXPECT_EQ(h.asked, (QStringList{"Nilai: (1/1)", "Nilai:", "Nilai:"}));
  EXPECT_EQ(h.runners.stdins,
            (QList<std::optional<QString>>{QString("1\n"), QString("1\n2\n"), QString("1\n2\n3\n")}));
  EXPECT_EQ(h.finished, QStringList{"got 1\ngot 2\ngot 3\n"});

  // Every line ends with its line break, so an empty last answer is a line.
  Harness empty;
  empty.runners.reply = needs(2);
  empty.answers = {QString("1"), QString("")};
  empty.runAndWait("a = input()\n", TargetLang::python);
  EXPECT_EQ(empty.runners.stdins, (QList<std::optional<QString>>{QString("1\n"), QString("1\n\n")}));
  EXPECT_EQ(empty.finished, QStringList{"got 1\ngot \n"});

  // The Dart runner's sentence asks for more just as the marker does.
  Harness dart;
  dart.runners.reply = [](const QStringList& lines) {
    return lines.size() < 2 ? QString("[Dart] Error: input yang diberikan sudah habis") : QString("ok");
  };
  dart.answers = {QString("1"), QString("2")};
  dart.runAndWait("final a = stdin.readLineSync();\n", TargetLang::dart);
  EXPECT_EQ(dart.asked.size(), 2);
  EXPECT_EQ(dart.finished, QStringList{"ok"});
  EXPECT_EQ(dart.runners.plans.first().entry, "main.dart");
}

TEST(EditedCodeRunnerTest, CancellingEndsTheLoop) {
  // The first question cancelled: nothing runs, the console is not written.
  Harness first;
  first.runners.reply = needs(1);
  first.answers = {std::nullopt};
  first.runAndWait("x = input()\n", TargetLang::python);
  EXPECT_TRUE(first.runners.stdins.isEmpty());
  EXPECT_TRUE(first.finished.isEmpty());
  EXPECT_FALSE(first.runner.isRunning());

  // A later question cancelled: the last output, marker removed.
  Harness later;
  later.runners.reply = needs(2);
  later.answers = {QString("5"), std::nullopt};
  later.runAndWait("x = input()\n", TargetLang::python);
  EXPECT_EQ(later.runners.stdins.size(), 1);
  EXPECT_EQ(later.finished, QStringList{"got 5"});

  // No input calls: runs at once with no input text.
  Harness none;
  none.runners.reply = [](const QStringList&) { return QString("hi\n"); };
  none.runAndWait("print('hi')\n", TargetLang::python);
  EXPECT_TRUE(none.asked.isEmpty());
  EXPECT_EQ(none.runners.stdins, (QList<std::optional<QString>>{std::nullopt}));
}

TEST(EditedCodeRunnerTest, OneRunAtATimeAndFailuresBecomeErrorLines) {
  Harness h;
  h.runners.reply = needs(0);
  int empties = 0;
  h.runner.emptyCode = [&empties] { ++empties; };
  h.runner.run("  \n ", TargetLang::python);
  EXPECT_EQ(empties, 1);
  EXPECT_FALSE(h.runner.isRunning());

  // While the first run waits for its runner, a second start does nothing.
  h.runner.run("print(1)\n", TargetLang::python);
  EXPECT_TRUE(h.runner.isRunning());
  h.runner.run("print(2)\n", TargetLang::python);
  EXPECT_TRUE(QTest::qWaitFor([&h] { return !h.runner.isRunning(); }, 2000));
  EXPECT_EQ(h.runners.stdins.size(), 1);

  Harness f;
  f.runners.fail = true;
  f.runAndWait("print(1)\n", TargetLang::python);
  EXPECT_EQ(f.finished, QStringList{"[v1] Error: boom"});
}

}  // namespace
