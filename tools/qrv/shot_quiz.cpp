// qrv shot: the module quiz and the summative test.
#include <QMainWindow>

#include "app/flowchart_app.h"
#include "pages/quiz/quiz_page.h"
#include "pages/quiz/sumatif_test_page.h"
#include "services/core/preferences.h"
#include "services/quiz/quiz_database.h"
#include "services/quiz/quiz_state.h"
#include "services/quiz/sumatif_state.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "shot_registry.h"

namespace {

// Plays the level with `right` answers correct (the rest wrong), leaving it finished.
void playLevel(QuizState& quiz, int module, int level, int right) {
  // Starting the quiz sets the question list, so the count is read after it.
  quiz.startQuiz(module, level);
  const int n = int(quiz.currentQuestions().size());
  for (int i = 0; i < n; ++i) {
    const QuizQuestion& q = quiz.currentQuestions()[i];
    // A wrong answer is the option after the right one, wrapping at the end: with four options, 3
    // becomes 0. This needs at least two options.
    quiz.selectAnswer(i < right ? q.correctIndex : (q.correctIndex + 1) % int(q.options.size()));
    quiz.nextQuestion();
  }
}

// Plays the quiz through its state object before the page is built, so the page opens on the
// prepared state. first-use matches no branch and shows the quiz as loaded.
QString showQuiz(qrv::ShotContext& ctx) {
  QuizState& quiz = ctx.scope.quizState();
  quiz.load();
  const QString& s = ctx.state;
  if (s == u"level1-passed") {
    playLevel(quiz, 1, 1, 20);
    playLevel(quiz, 1, 2, 15);
    playLevel(quiz, 2, 1, 20);
    // playLevel leaves a finished quiz behind; reset() clears it, so the page does not open on the
    // last result.
    quiz.reset();
  } else if (s == u"wrong-answer") {
    playLevel(quiz, 1, 1, 20);
    // Level 1 is played through first, then level 2 is started and its first two questions are
    // answered correctly.
    quiz.startQuiz(1, 2);
    for (int i = 0; i < 2; ++i) {
      quiz.selectAnswer(quiz.currentQuestions()[i].correctIndex);
      quiz.nextQuestion();
    }
    const QuizQuestion& q = quiz.currentQuestions()[2];
    // The third question is answered wrongly and nextQuestion() is not called, so the page stays
    // on that answer.
    quiz.selectAnswer((q.correctIndex + 1) % int(q.options.size()));
  } else if (s == u"result-20") {
    playLevel(quiz, 1, 1, 20);
    playLevel(quiz, 1, 2, 20);
  } else if (s == u"result-19") {
    // With right = 19, the question at index 19 is the first to be answered wrongly.
    playLevel(quiz, 1, 1, 19);
  }
  if (!ctx.app.router().replaceNamed(QStringLiteral("/home"))) return QStringLiteral("no home route");
  ctx.app.router().push(new QuizPage(ctx.scope), QStringLiteral("quiz"));
  return {};
}

QString showSumatif(qrv::ShotContext& ctx) {
  const QString& s = ctx.state;
  if (s != u"locked") {
    QuizDatabaseService& db = ctx.scope.quizDatabase();
    // Marks 6 modules of 5 levels, 30 in all, as passed, which is what separates the other states
    // from locked.
    for (int m = 1; m <= 6; ++m)
      for (int l = 1; l <= 5; ++l) db.setLevelPassed(m, l, true);
    // Earlier results: the history the start card and the result list show.
    ctx.scope.preferences().setString(SumatifTestState::kHistoryKey,
                                      QStringLiteral("[{\"score\":21,\"total\":30,\"timestamp\":\"2026-03-02T09:15:00.000\"},"
                                                     "{\"score\":25,\"total\":30,\"timestamp\":\"2026-03-09T09:20:00.000\"}]"));
  }
  SumatifTestState& test = ctx.scope.sumatifState();
  // Loaded after the history is written, so that the earlier results are there to be read.
  test.load();
  if (s == u"question") {
    test.startTest();
    // Six answers leave the test on its seventh question. currentIndex() is read anew each time
    // because answering moves the test on.
    for (int i = 0; i < 6; ++i) test.answerCurrent(test.currentQuestions()[test.currentIndex()].correctIndex);
  } else if (s == u"grade-a") {
    test.startTest();
    // The count is taken before the first answer, so the loop covers the whole test and ends on
    // its result.
    const int n = int(test.currentQuestions().size());
    for (int i = 0; i < n; ++i) test.answerCurrent(test.currentQuestions()[test.currentIndex()].correctIndex);
  }
  if (!ctx.app.router().replaceNamed(QStringLiteral("/home"))) return QStringLiteral("no home route");
  ctx.app.router().push(new SumatifTestPage(ctx.scope), QStringLiteral("sumatif"));
  return {};
}

}  // namespace

// Shared by the desktop and the narrow screen, so a state added here appears in both.
static QStringList quizStates() {
  return {QStringLiteral("first-use"), QStringLiteral("level1-passed"), QStringLiteral("wrong-answer"), QStringLiteral("result-20"),
          QStringLiteral("result-19")};
}

// The page has no readiness test: its state is complete when the builder returns.
QRV_SHOT_SCREEN(QStringLiteral("quiz"), QStringLiteral("the module quiz (desktop): first use, level 1 passed, a wrong answer, results 20/20 and 19/20"),
                quizStates, showQuiz);
// The same states one pixel below the desktop layout.
QRV_SHOT_SCREEN(QStringLiteral("quiz-narrow"), QStringLiteral("the module quiz at 899 px (small-screen layout), same states"), quizStates,
                showQuiz, false, QStringLiteral("899x800"));

QRV_SHOT_SCREEN(QStringLiteral("sumatif"), QStringLiteral("the summative test: locked, start, a question, grade A with the banner and history"),
                [] { return QStringList{QStringLiteral("locked"), QStringLiteral("start"), QStringLiteral("question"), QStringLiteral("grade-a")}; },
                showSumatif);
