// qrv shot: the practice page and the teacher's practice preview, against the
// class simulator playing tests/data/classroom/class.json in this process.
// Programs of the practice page answer from a table here, so a picture never
// waits for the runner worker.
#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "app/flowchart_app.h"
#include "pages/classroom/practice_page.h"
#include "pages/classroom/practice_preview_card.h"
#include "pages/classroom/teacher_panel_page.h"
#include "services/classroom/practice_template.h"
#include "services/core/preferences.h"
#include "services/platform/credential_store.h"
#include "services/platform/notification_service.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "shot_class.h"
#include "shot_registry.h"
#include "support/class_simulator.h"
#include "widgets/editor/text_file_editor.h"

namespace {

// Answers as the student's code of the pictures would: "print(-n)" for the
// absolute value (right for -3, wrong for 4), the sum task's 5 otherwise.
class TableRunner : public PracticeRunner {
 public:
  // The input alone picks the answer, except that an empty input also looks for KERJAKAN in the
  // code. So input 4 gives -4 whatever the code says, and an input outside the table gives 5.
  void run(practice::Language, const QString& code, const QString& stdinText, QObject* context,
           std::function<void(const RunnerResult&)> done) override {
    RunnerResult r;
    if (stdinText == u"0") r.text = QStringLiteral("0\n");
    else if (stdinText == u"4") r.text = QStringLiteral("-4\n");
    else if (stdinText == u"-3") r.text = QStringLiteral("3\n");
    else if (stdinText.isEmpty() && code.contains(QLatin1String("KERJAKAN")))
      r.text = QStringLiteral("Masukkan n: \n[input habis] Program meminta input, tetapi input sudah habis.\n");
    else r.text = QStringLiteral("5\n");
    // The answer comes 30 ms later through the event loop, so run() has returned before done is
    // called. If context is destroyed first, Qt drops the call.
    QTimer::singleShot(30, context, [done, r] { done(r); });
  }
};

// The page is handed a pointer to this runner, so it has to outlive the builder; a function static
// does.
TableRunner& tableRunner() {
  static TableRunner runner;
  return runner;
}

// A task of phase 3 (active in the script): the absolute value, two sample
// tests of weight 1 and 3 and a hidden one of weight 2.
Json absTask() {
  const QString start = PracticeTemplate::startMarkerFor(QStringLiteral("python"));
  const QString end = PracticeTemplate::endMarkerFor(QStringLiteral("python"));
  // With TableRunner's answers the tests for -3 and 0 match and the one for 4 does not: 3 + 2 = 5
  // of a total weight of 6. The total in the locked-false reply below is the same 6, so change
  // them together.
  return {{"id", 990},
          {"phase", 3},
          {"lang", "python"},
          {"title", "Nilai Mutlak"},
          {"instructions", "Baca satu bilangan bulat n, lalu cetak nilai mutlaknya: bilangan itu tanpa tanda minus."},
          {"template", qv::toJson("# Baca input\nn = int(input())\n\n" + start + "\n\n" + end + "\n")},
          {"version", 2},
          {"tests", Json::array({{{"stdin", "4"}, {"expected", "4"}, {"weight", 1}, {"sample", true}},
                                 {{"stdin", "-3"}, {"expected", "3"}, {"weight", 3}, {"sample", true}},
                                 {{"stdin", "0"}, {"expected", "0"}, {"weight", 2}, {"sample", false}}})}};
}

// Puts the answer on the line right after the start marker and leaves the rest of the template as
// it was. If the marker line is not found, the text comes back unchanged.
QString studentCode(const QString& tmpl) {
  QString code = tmpl;
  const QString start = PracticeTemplate::startMarkerFor(QStringLiteral("python")) + QLatin1Char('\n');
  return code.replace(start, start + QStringLiteral("print(-n)\n"));
}

// The first name is the default state. Names beginning with "preview" are drawn by showPreview,
// the others by showPractice.
QStringList practiceStates() {
  return {QStringLiteral("gate-no-class"), QStringLiteral("unreachable"),  QStringLiteral("list"),
          QStringLiteral("work-grade"),    QStringLiteral("red-lock"),     QStringLiteral("upload-failed"),
          QStringLiteral("result"),        QStringLiteral("locked-false"), QStringLiteral("output"),
          QStringLiteral("preview-card"),  QStringLiteral("preview-summary")};
}

// Declared ahead because showPractice passes the preview states on to it.
QString showPreview(qrv::ShotContext& ctx);

// Prepares the class and the server's replies, pushes the page, and leaves the rest to ctx.ready,
// which works the page like a student until the asked state is reached.
QString showPractice(qrv::ShotContext& ctx) {
  // This comes before the sample class is started, since showPreview starts its own.
  if (ctx.state.startsWith(QLatin1String("preview"))) return showPreview(ctx);
  QString failure;
  const std::optional<qrv::ShotClass> c = qrv::startSampleClass(ctx, &failure);
  if (!c) return failure;
  ctx.app.router().replaceNamed(QStringLiteral("/home"));
  const QString state = ctx.state;
  // The task is added before the page exists, so it is already there when the page asks for its
  // tasks.
  c->sim->addPracticeTask(QStringLiteral("RPL-XA"), absTask());
  const bool list = state == u"list";
  // The third value counts phases from 0: 2 stands for phase 3, where absTask() lives, and 0 for
  // phase 1, which the list state opens below.
  PracticePageArgs args{QStringLiteral("python"), QStringLiteral("Python"), list ? 0 : 2,
                        list ? QStringLiteral("Pengenalan Python & Variabel") : QStringLiteral("Fungsi dan Koleksi")};
  if (list) c->sim->openPhase(QStringLiteral("RPL-XA"), 1);
  // These changes for single states come after the class has started and before the page is built,
  // so the page meets them from its first request on.
  if (state == u"gate-no-class") QuizServerClient::setClassCode(std::nullopt);
  if (state == u"unreachable") QuizServerClient::setEndpoint(QStringLiteral("http://127.0.0.1:9"));
  // The failure is scripted for the submit request alone, so unlocking and loading the tasks still
  // work and the page can get as far as the upload.
  if (state == u"upload-failed") c->server->replyOnce(QStringLiteral("/api/practice_submit.php"), qvtest::ScriptedReply(500));
  if (state == u"locked-false")
    c->server->replyOnce(QStringLiteral("/api/practice_submit.php"),
                         qvtest::ScriptedReply(200, R"({"ok": true, "locked": false, "score": 0, "total": 6})"));

  auto* page = new PracticePage(ctx.scope, args, &tableRunner());
  ctx.app.router().push(page, QStringLiteral("practice"));
  // This points into the page, so the readiness test checks the QPointer before it touches pc.
  PracticePageController* pc = &page->controller();
  QPointer<PracticePage> p(page);
  // Counts the actions taken: 0 nothing yet, 1 token sent, 2 task opened, 3 code changed or run.
  // It is shared because the lambda cannot change its own captures.
  auto step = std::make_shared<int>(0);
  // Called again and again until it returns true. A call that starts an action returns false, so
  // the event loop can finish that work before the next look.
  ctx.ready = [p, pc, state, step, list] {
    if (!p || pc->checking()) return false;
    using View = PracticePageController::View;
    if (state == u"gate-no-class") return true;
    if (state == u"unreachable") {
      // The token is also typed into the field, so that the picture shows it beside the message.
      if (*step == 0) {
        *step = 1;
        p->tokenField()->setText(QStringLiteral("FUNC31"));
        pc->unlock(QStringLiteral("FUNC31"));
        return false;
      }
      // The attempt must have ended and left a message; either test alone could catch the page
      // half-way.
      return !pc->unlocking() && pc->lockMessage().has_value();
    }
    if (*step == 0) {
      *step = 1;
      // The list state shows a different phase from the others and unlocks with a different token.
      pc->unlock(list ? QStringLiteral("ALGO24") : QStringLiteral("FUNC31"));
      return false;
    }
    // Holds the later steps back until the token is accepted and the tasks have arrived.
    if (pc->unlocking() || pc->loading() || pc->view() == View::gate) return false;
    if (state == u"list") return pc->view() == View::list;
    if (*step == 1) {
      if (!pc->tasks() || pc->tasks()->assignments.isEmpty()) return false;
      *step = 2;
      // Takes the last task of the list, so the steps below count on absTask() being the last one
      // there.
      pc->startAssignment(pc->tasks()->assignments.last());
      return false;
    }
    TextFileEditor* editor = p->editor();
    // The editor may not exist yet just after the task is opened; the step stays at 2 and the next
    // call tries again.
    if (!editor) return false;
    if (*step == 2) {
      *step = 3;
      if (state == u"red-lock") {
        // A change outside the markers, as a paste from elsewhere would make it.
        const QString changed = QString(pc->code()).replace(QStringLiteral("# Baca input"), QStringLiteral("# Baca inputnya"));
        editor->setInitialText(changed);
        // The editor and the controller are each given the changed text, so that what is shown and
        // what is checked agree.
        pc->setCode(changed);
        return false;
      }
      if (state == u"output") {
        pc->run();
        return false;
      }
      // At this point pc->code() is still the untouched template, so the answer goes in exactly
      // once.
      editor->setCodeText(studentCode(pc->code()));
      if (state == u"work-grade") pc->grade();
      else pc->submit();
      return false;
    }
    // No picture while a run, a test or an upload is still going on.
    if (pc->running() || pc->testing() || pc->submitting() || !pc->canSubmit()) return false;
    if (state == u"work-grade") {
      if (!pc->gradeResult()) return false;
      // The results have made the content taller. It is resized first so that the scroll bar's
      // maximum includes them.
      p->scrollArea()->widget()->adjustSize();
      p->scrollArea()->verticalScrollBar()->setValue(p->scrollArea()->verticalScrollBar()->maximum());
      return true;
    }
    if (state == u"output") {
      if (!pc->output()) return false;
      p->scrollArea()->verticalScrollBar()->setValue(p->scrollArea()->verticalScrollBar()->maximum());
      return true;
    }
    if (state == u"upload-failed") {
      // Waits for the submit result and not for the result view, since this picture is of the
      // upload that got the 500 reply.
      if (!pc->submitResult()) return false;
      p->scrollArea()->verticalScrollBar()->setValue(p->scrollArea()->verticalScrollBar()->maximum());
      return true;
    }
    // These two states take the same steps; they differ in the server's reply to the submit.
    if (state == u"result" || state == u"locked-false") return pc->view() == View::result;
    return true;  // red-lock
  };
  return {};
}

// The teacher panel, logged in, scrolled to the practice preview.
QString showPreview(qrv::ShotContext& ctx) {
  QString failure;
  const std::optional<qrv::ShotClass> c = qrv::startSampleClass(ctx, &failure);
  if (!c) return failure;
  ctx.app.router().replaceNamed(QStringLiteral("/home"));
  // Phase 1's tasks are released, so their templates can be shown.
  c->sim->openPhase(QStringLiteral("RPL-XA"), 1);
  // The login answers later, so the page does not exist yet when ctx.ready is set. Both lambdas
  // share this pointer, and null means still waiting.
  auto page = std::make_shared<QPointer<TeacherPanelPage>>();
  NotificationService::loginTeacherDetailed(
      QStringLiteral("bu.sari"), QStringLiteral("guru-rpl-2026"), &ctx.window, [&ctx, page](TeacherLoginResult r) {
        if (!r.session) {
          // The builder has already returned by the time a reply comes, so a refusal is reported
          // here and ends the wait.
          ctx.lateFailure = QStringLiteral("the simulator refused the login");
          return;
        }
        auto* panel = new TeacherPanelPage(ctx.scope, TeacherPanelArgs{});
        ctx.app.router().push(panel, QStringLiteral("teacher-panel"));
        *page = panel;
      });
  const QString state = ctx.state;
  auto step = std::make_shared<int>(0);
  ctx.ready = [page, state, step] {
    TeacherPanelPage* p = *page;
    if (!p || p->loadingShown()) return false;
    auto* card = p->findChild<TeacherPracticePreviewCard*>();
    // Both preview states wait for the summary; preview-card then loads the Python tasks as well.
    if (!card || card->controller().summaryLoading() || !card->controller().summary()) return false;
    if (state == u"preview-card") {
      if (*step == 0) {
        *step = 1;
        // Done once, guarded by step, because a load on each call would never be seen to finish.
        card->controller().setLang(QStringLiteral("python"));
        card->controller().load();
        return false;
      }
      if (card->controller().loading() || card->controller().assignments().isEmpty()) return false;
    }
    p->scrollArea()->widget()->adjustSize();
    // Lets pending layout work run, so that the card's position read next is the final one.
    QCoreApplication::processEvents();
    // Leaves 12 pixels above the card: a card at y = 640 scrolls the panel to 628.
    p->scrollArea()->verticalScrollBar()->setValue(card->mapTo(p->scrollArea()->widget(), QPoint()).y() - 12);
    return true;
  };
  return {};
}

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("practice"),
                QStringLiteral("\"Tugas Praktik\" against the class simulator; preview-*: the teacher panel's practice preview"),
                practiceStates, showPractice);
