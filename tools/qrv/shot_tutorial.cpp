// qrv shot: the tutorial screens — the tutorial panel in the workspace, the
// tutorial simulation, the phase exam against a loopback classroom server,
// and the phase exam picker.
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <memory>

#include "app/flowchart_app.h"
#include "controllers/project_editor/project_editor_state.h"
#include "controllers/tutorial/tutorial_simulation_controller.h"
#include "data/content_repository.h"
#include "pages/project_editor/project_editor_page.h"
#include "pages/project_editor/tutorial_views.h"
#include "pages/tutorial/phase_quiz_page.h"
#include "pages/tutorial/phase_quiz_picker.h"
#include "pages/tutorial/tutorial_simulation_page.h"
#include "services/core/preferences.h"
#include "services/projects/project_storage.h"
#include "services/tutorial/phase_exam.h"
#include "services/tutorial/phase_quiz_controller.h"
#include "services/tutorial/tutorial_catalog.h"
#include "services/tutorial/tutorial_progress.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "shot_class.h"
#include "shot_registry.h"
#include "support/fake_classroom_server.h"
#include "widgets/tutorial/tutorial_panel.h"

namespace {

// The order here is the order in the state lists, so the first Dart lesson is the default picture
// of the panel and the simulation.
const QStringList kLangs = {QStringLiteral("dart"), QStringLiteral("python"), QStringLiteral("c"), QStringLiteral("cpp"),
                            QStringLiteral("pascal")};

// A lesson's place as the code indexes it. State names count from 1, these numbers from 0.
struct LessonAt {
  QString lang;
  int phase = 0, lesson = 0;  // from 0
  QString suffix;             // after ":"
};

// "LANG/P/L[:suffix]" with P and L from 1.
std::optional<LessonAt> parseLesson(const QString& state) {
  // For example, "python/2/3:best=4" gives python, phase 1, lesson 2 and the suffix "best=4".
  // Without a colon the suffix is empty.
  const QString place = state.section(u':', 0, 0);
  const QStringList parts = place.split(u'/');
  if (parts.size() != 3) return std::nullopt;
  LessonAt at{parts[0], parts[1].toInt() - 1, parts[2].toInt() - 1, state.section(u':', 1)};
  const QList<DartPhase> phases = tutorial::tutorialPhases(at.lang);
  // toInt() gives 0 for text that is not a number, which becomes -1 here and is refused along with
  // places past the end.
  if (at.phase < 0 || at.phase >= phases.size() || at.lesson < 0 || at.lesson >= phases[at.phase].lessons().size())
    return std::nullopt;
  return at;
}

// ---- the tutorial panel ----------------------------------------------------------------------------

QStringList panelStates() {
  // Built from the catalog, so new lessons appear by themselves. The last lesson of a phase has
  // three more states: a phase of 4 lessons gives 4 + 3 = 7 names.
  QStringList out;
  for (const QString& lang : kLangs) {
    const QList<DartPhase> phases = tutorial::tutorialPhases(lang);
    for (int p = 0; p < phases.size(); ++p)
      for (int l = 0; l < phases[p].lessons().size(); ++l) {
        const QString at = QStringLiteral("%1/%2/%3").arg(lang).arg(p + 1).arg(l + 1);
        out << at;
        if (l + 1 == phases[p].lessons().size()) out << at + QStringLiteral(":locked") << at + QStringLiteral(":best=0") << at + QStringLiteral(":best=4");
      }
  }
  return out;
}

// Sets up a sample project and the reading progress, then opens the editor page at the lesson.
QString showPanel(qrv::ShotContext& ctx) {
  const std::optional<LessonAt> at = parseLesson(ctx.state);
  if (!at) return QStringLiteral("no such lesson");
  // Static, so the folder outlasts this call: the page goes on using the project in it while the
  // picture is waited for.
  static QTemporaryDir home;
  if (!home.isValid()) return QStringLiteral("no temporary folder for the sample project");
  // This must stay ahead of the next line, which deletes the whole projects folder. HOME has to
  // point to the temporary folder by then, or the delete would be aimed at the user's own
  // projects.
  qputenv("HOME", home.path().toUtf8());
  // Clears what an earlier picture in this process left, so that the project can be created again
  // under the same name.
  QDir(ProjectStorage::projectsDir()).removeRecursively();
  ProjectStorage().createProject(QStringLiteral("belajar"), at->lang);
  Preferences& prefs = ctx.scope.preferences();
  const QList<DartPhase> phases = tutorial::tutorialPhases(at->lang);
  // Unlocked unless asked otherwise: every lesson of the phase read.
  if (at->suffix != u"locked")
    for (int l = 0; l < phases[at->phase].lessons().size(); ++l)
      TutorialProgressService::markLessonVisited(prefs, at->lang, at->phase, l);
  // mid(5) cuts off "best=". The last value is the number of quiz questions plus 2, so best=4 in a
  // phase with 3 questions is stored as 4 and 5.
  if (at->suffix.startsWith(u"best="))
    TutorialProgressService::setBestScore(prefs, at->lang, at->phase, at->suffix.mid(5).toInt(),
                                          int(phases[at->phase].quiz().questions().size()) + 2);
  // The page is built after the progress is stored, so it finds the phase locked or unlocked as
  // asked.
  auto* page = new ProjectEditorPage(ctx.scope);
  ctx.app.router().push(page, QStringLiteral("/project-editor-new"));
  ProjectEditorState& s = page->state();
  s.openTutorialAt(at->phase, at->lesson);
  // Below 900 pixels the lesson has a view of its own that must be brought up; the readiness test
  // picks between the same two views.
  if (ctx.window.width() < 900) s.setMobileShowLesson(true);
  // The end of a phase: the footer is what the picture is for.
  const bool footer = !at->suffix.isEmpty();
  ctx.ready = [page, footer] {
    LessonView* view = page->tutorialPanel()->isVisible() ? page->tutorialPanel()->lesson() : page->mobileTutorial()->lesson();
    if (!view || !view->panel()) return false;
    if (footer) {
      QScrollBar* bar = view->panel()->scrollArea()->verticalScrollBar();
      // A maximum of 0 means there is nothing to scroll yet, so the wait goes on until the layout
      // has given the lesson its height.
      if (bar->maximum() == 0) return false;
      bar->setValue(bar->maximum());
    }
    return true;
  };
  return {};
}

// ---- the simulation ------------------------------------------------------------------------------

QString labelOf(const QString& lang) { return tutorial::tutorialLabel(lang); }

// Timers pass only when the picture asks: the chart holds still.
SimulationClock& stillClock() {
  class Still : public SimulationClock {
   public:
    qint64 nowMs() const override { return 10'000; }
    void after(int, QObject*, std::function<void()>) override {}
  };
  static Still clock;
  return clock;
}

// Runs the simulation until it asks for input; false when it ends first.
bool runToInput(TutorialSimulationController& c) {
  // The cap of 100,000 steps ends the search in a program that neither finishes nor asks. The
  // result is then false, the same as for a program that ends.
  for (int i = 0; i < 100'000 && !c.finished() && !c.pendingInput(); ++i) c.stepNext();
  return c.pendingInput().has_value();
}

// Whether a lesson's simulation comes to an input question: many lesson
// programs read nothing, and some stop earlier at what the chart cannot run
// yet. Found by running it, once per lesson and process.
bool simulationAsksForInput(const QString& lang, int phase, int lesson) {
  static QHash<QString, bool> known;
  // Phase and lesson count from 0 here, so these keys are not the names used for states.
  const QString key = QStringLiteral("%1/%2/%3").arg(lang).arg(phase).arg(lesson);
  if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
  const DartLesson l = tutorial::tutorialPhases(lang)[phase].lessons()[lesson];
  TutorialSimulationController c(l.code(), labelOf(lang), stillClock());
  // The chart has to be built before it can be stepped. No answers are supplied, so the first
  // question stays pending and runToInput() can see it.
  c.build();
  // Stores a false result as well as a true one, so lessons without input are not run again
  // either.
  return known[key] = runToInput(c);
}

// The input lines of the lesson program's run record; none when it has none.
QStringList recordedInput(const QString& lang, int phase, int lesson) {
  const content::Tutorial& t = content::ContentRepository::builtIn().tutorial(lang);
  // A lesson with no record gives an empty list, and the caller then answers with "7" from the
  // start.
  if (phase >= t.files.size() || lesson >= t.files[phase].lessons.size()) return {};
  QStringList lines = t.files[phase].lessons[lesson].code.run.stdinText.split(u'\n');
  // Text that ends in a line break splits into one empty piece too many: "3\n4\n" gives 3, 4 and
  // an empty string, which is dropped. Empty text ends up as no lines at all.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The first call is slow: to know which lessons have an input state, it runs the program of each
// lesson. Later calls use the stored answers.
QStringList simulationStates() {
  QStringList out;
  for (const QString& lang : kLangs) {
    const QList<DartPhase> phases = tutorial::tutorialPhases(lang);
    for (int p = 0; p < phases.size(); ++p)
      for (int l = 0; l < phases[p].lessons().size(); ++l) {
        const QString at = QStringLiteral("%1/%2/%3").arg(lang).arg(p + 1).arg(l + 1);
        out << at + QStringLiteral(":step=3");
        // Offered only where a question is really reached, so that the listed input states can be
        // drawn.
        if (simulationAsksForInput(lang, p, l)) out << at + QStringLiteral(":input");
        out << at + QStringLiteral(":finished") << at + QStringLiteral(":folded");
      }
  }
  out << QStringLiteral("error");
  return out;
}

QString showSimulation(qrv::ShotContext& ctx) {
  QString code, label, title;
  QStringList answers;
  // For the error state the mode is the state name itself; for a lesson it is replaced by the part
  // after the colon.
  QString mode = ctx.state;
  if (ctx.state == u"error") {
    // A program whose run ends in an error: a loop that never stops.
    code = QStringLiteral("x = 0\nwhile True:\n    x = x + 1\n");
    label = QStringLiteral("Python");
    title = QStringLiteral("Perulangan tanpa akhir");
  } else {
    const std::optional<LessonAt> at = parseLesson(ctx.state);
    if (!at) return QStringLiteral("no such lesson");
    const DartLesson lesson = tutorial::tutorialPhases(at->lang)[at->phase].lessons()[at->lesson];
    code = lesson.code();
    label = labelOf(at->lang);
    title = lesson.title();
    mode = at->suffix;
    // Looked up with the same zero-based phase and lesson as the code, so the answers belong to
    // the program shown.
    answers = recordedInput(at->lang, at->phase, at->lesson);
  }
  // The still clock keeps the chart from moving between the steps below and the picture.
  auto* page = new TutorialSimulationPage(ctx.scope, code, label, title, stillClock());
  ctx.app.router().push(page, QStringLiteral("tutorial-simulation"));
  TutorialSimulationController& c = page->controller();
  // Inputs get the lesson's recorded input, then "7", unless the picture is
  // of the question itself. A menu that only a recorded answer leaves would
  // otherwise run until the loop limit stops it as a failure.
  const bool stopAtInput = mode == u"input";
  // For the input state no answerer is set, because it would answer the very question the picture
  // is to show.
  if (!stopAtInput)
    page->setInputAnswerer([answers = std::make_shared<QStringList>(answers)](const QString&) {
      return std::optional<QString>(answers->isEmpty() ? QStringLiteral("7") : answers->takeFirst());
    });
  int steps = 0;
  if (mode.startsWith(u"step=")) steps = mode.mid(5).toInt();
  // A bound and not a target: the loop below stops as soon as the controller has finished.
  if (mode == u"finished" || mode == u"error") steps = 1'000'000;
  if (mode == u"folded") {
    steps = 4;
    page->setPanelCollapsed(true);
  }
  // Steps run here directly, so the simulation has reached its place before the builder returns. A
  // lesson that ends early just stops sooner.
  for (int i = 0; i < steps && !c.finished(); ++i) c.stepNext();
  // In the input state steps is 0, so this call does all the running, from the start to the first
  // question.
  if (stopAtInput && !runToInput(c)) return QStringLiteral("this lesson's simulation asks for no input");
  ctx.ready = [page] {
    // The fit is made when the picture is waited for and not in the builder, so it uses the size
    // the page has by then.
    page->fitToView(0);
    return true;
  };
  return {};
}

// ---- the phase exam ------------------------------------------------------------------------------

QStringList examStates() {
  return {QStringLiteral("gate"),   QStringLiteral("wrong-token"), QStringLiteral("bank-error"),
          QStringLiteral("pg-wrong"), QStringLiteral("matching"),  QStringLiteral("sorting"),
          QStringLiteral("essay"),  QStringLiteral("passed"),      QStringLiteral("unsent")};
}

// The states about one kind of question get a bank with just that question. The others, passed and
// unsent among them, get all four kinds.
Json bankFor(const QString& state) {
  const Json pg = {{"type", "pg"}, {"q", "Tipe data apa yang menyimpan bilangan bulat di Python?"},
                   {"o", {"int", "float", "str", "bool"}}, {"a", 0}};
  // Each pair in the answer is a left index and a right index, so {1, 1} joins float to 3.14.
  const Json matching = {{"type", "matching"}, {"q", "Pasangkan tipe data dengan contoh nilainya."},
                         {"left", {"int", "float", "str"}}, {"right", {"42", "3.14", "\"Halo\""}},
                         {"answer", {{0, 0}, {1, 1}, {2, 2}}}};
  const Json sorting = {{"type", "sorting"}, {"q", "Urutkan langkah program menghitung luas persegi."},
                        {"items", {"Baca sisi", "Hitung luas = sisi * sisi", "Tampilkan luas", "Selesai"}},
                        {"answer", {0, 1, 2, 3}}};
  const Json essay = {{"type", "essay"}, {"q", "Jelaskan apa yang dimaksud dengan perulangan."},
                      {"keywords", {"ulang"}}, {"answer", "Perintah yang diulang selama syaratnya terpenuhi."}};
  if (state == u"matching") return Json::array({matching});
  if (state == u"sorting") return Json::array({sorting});
  if (state == u"essay") return Json::array({essay});
  if (state == u"pg-wrong") return Json::array({pg});
  return Json::array({pg, matching, sorting, essay});
}

QString showExam(qrv::ShotContext& ctx) {
  // The window owns the server, which therefore keeps answering after the builder has returned.
  auto* server = new qvtest::FakeClassroomServer(&ctx.window);
  const QString state = ctx.state;
  // The profile gets the server's address before the page is made, so the page's first request
  // already goes to it.
  qrv::useShotClassProfile(ctx, server->baseUrl());
  // This token is the one typed in the readiness test; wrong-token types one that differs in its
  // last letter.
  server->replyJson(QStringLiteral("/api/quiz_token.php"),
                    {{"ok", true}, {"token", "K7P2Q"}, {"active", true}, {"class", "X RPL A"}, {"school", "SMK Negeri 1 Harapan"}});
  if (state == u"bank-error")
    server->replyJson(QStringLiteral("/api/quiz_questions.php"), {{"ok", true}, {"active", false}});
  else
    server->replyJson(QStringLiteral("/api/quiz_questions.php"), {{"ok", true}, {"active", true}, {"phase", 2}, {"questions", bankFor(state)}});
  // The 503 reply makes the upload of the result fail after the exam itself has gone through.
  if (state == u"unsent") server->reply(QStringLiteral("/api/quiz_result.php"), qvtest::ScriptedReply(503));
  else server->replyJson(QStringLiteral("/api/quiz_result.php"), {{"ok", true}});

  if (!ctx.app.router().replaceNamed(QStringLiteral("/home"))) return QStringLiteral("no home route");
  PhaseQuizArgs args;
  args.lang = QStringLiteral("python");
  args.langLabel = QStringLiteral("Python");
  // Counted from 0, so 1 is phase 2, the same phase the question reply names.
  args.phaseIndex = 1;
  args.phaseTitle = tutorial::tutorialPhases(QStringLiteral("python")).value(1).title();
  auto* page = new PhaseQuizPage(ctx.scope, args);
  ctx.app.router().push(page, QStringLiteral("phase-quiz"));
  PhaseQuizController& c = page->controller();
  // A fixed seed makes the exam come out the same on each run, and so the picture too. It is set
  // before the unlock brings the questions in.
  c.setSeed(3);
  using View = PhaseQuizController::View;
  // The steps of each state, taken as the page gets there.
  auto stage = std::make_shared<int>(0);
  // The stages are 0 for the token, 1 for the answers and 2 for waiting on the outcome. The lambda
  // holds plain pointers into the page, so the page must live as long as the wait.
  ctx.ready = [page, &c, state, stage]() -> bool {
    // While a check is running the view is not settled, so no step is taken and no picture made.
    if (c.checkingServer() || c.verifying()) return false;
    if (state == u"gate") return true;
    if (*stage == 0) {
      page->tokenField()->setText(state == u"wrong-token" ? QStringLiteral("K7P2X") : QStringLiteral("K7P2Q"));
      c.unlock(page->tokenField()->text());
      *stage = 1;
      return false;
    }
    if (state == u"wrong-token") return c.lockMessage().has_value();
    if (state == u"bank-error") return c.view() == View::bankError;
    // Reached once the right token is sent; waits until the questions have been loaded and shown.
    if (c.view() != View::question && c.view() != View::result) return false;
    if (*stage == 1) {
      *stage = 2;
      const PhaseQuizQuestion& q = c.question();
      // The option after the right one, wrapping at the end: with right answer 0 of 4, option 1 is
      // chosen.
      if (state == u"pg-wrong") c.answerPg(int(q.answerIndex() + 1) % int(q.options().size()));
      if (state == u"matching") {
        c.tapLeft(0);
        // Completes the first pair and then picks only the left side of the second, so the picture
        // shows a joined pair and a selection together.
        c.tapRight(int(PhaseExamEngine::expectedMatchingPairs(q)[0]));
        c.tapLeft(1);
      }
      if (state == u"sorting") {
        // Two of the four items are placed, in the right order, which leaves the question half
        // done.
        c.tapSortItem(int(q.order()[0]));
        c.tapSortItem(int(q.order()[1]));
      }
      // The text is entered but not handed in, so the question stays open.
      if (state == u"essay") c.setEssayInput(QStringLiteral("Perulangan adalah perintah yang diulang-ulang"));
      if (state == u"passed" || state == u"unsent") {
        // All right but the last.
        for (int i = 0; i < c.count(); ++i) {
          const PhaseQuizQuestion& cur = c.question();
          // Questions are answered by type and not by place, so the loop works in whatever order
          // they come.
          const bool last = i + 1 == c.count();
          if (cur.isPg()) c.answerPg(int(cur.answerIndex()));
          else if (cur.isMatching()) {
            const QList<qint64> e = PhaseExamEngine::expectedMatchingPairs(cur);
            for (int k = 0; k < e.size(); ++k) {
              // The list gives for each left item k the right item that belongs to it, so each
              // pair takes two taps.
              c.tapLeft(k);
              c.tapRight(int(e[k]));
            }
          } else if (cur.isSorting()) {
            for (qint64 k : cur.order()) c.tapSortItem(int(k));
          } else {
            // The keyword is "ulang", which "diulang" contains and "tidak tahu" does not. So
            // unsent misses the essay when it comes last, while passed gets it right.
            c.setEssayInput(last && state == u"unsent" ? QStringLiteral("tidak tahu") : QStringLiteral("Perintah yang diulang"));
            c.answerEssay();
          }
          // Called after the last question too, which leads to the result and its upload.
          c.next();
        }
      }
      return false;
    }
    // Waits for the upload to be settled either way: unsent uses the same test, with an upload
    // that failed.
    if (state == u"passed" || state == u"unsent") return c.view() == View::result && c.uploaded().has_value();
    return true;
  };
  return {};
}

// ---- the picker -------------------------------------------------------------------------------

QString showPicker(qrv::ShotContext& ctx) {
  // The sheet opens over the current screen, so home has to be in place first.
  if (!ctx.app.router().replaceNamed(QStringLiteral("/home"))) return QStringLiteral("no home route");
  PhaseQuizPickerSheet* sheet = showPhaseQuizPicker(ctx.app.router().currentScreen(), {});
  // ctx.state is the language code itself, since the states of this screen are the entries of
  // kLangs.
  sheet->selectLang(ctx.state);
  ctx.ready = [sheet] { return sheet->isVisible(); };
  return {};
}

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("tutorial-panel"),
                QStringLiteral("a lesson in the workspace's tutorial panel (wide) or Materi tab (narrow): LANG/P/L[:locked|:best=N]"),
                panelStates, showPanel);
// simulationStates is passed as a function, so the lesson programs are not run at start-up but
// when the list is asked for.
QRV_SHOT_SCREEN(QStringLiteral("simulation"),
                QStringLiteral("a lesson's program as the tutorial simulation: LANG/P/L:step=N|input|finished|folded, or error"),
                simulationStates, showSimulation);
QRV_SHOT_SCREEN(QStringLiteral("phase-exam"), QStringLiteral("the phase exam of Python phase 2 against a loopback server"),
                examStates, showExam);
// The list is returned through a lambda because the states field takes a function.
QRV_SHOT_SCREEN(QStringLiteral("phase-picker"), QStringLiteral("the phase exam picker sheet with a language chosen"),
                [] { return kLangs; }, showPicker);
