// qrv shot: the teacher panel and the class settings dialog, against the
// class simulator playing tests/data/classroom/class.json in this process.
#include <QCoreApplication>
#include <QHash>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "app/flowchart_app.h"
#include "pages/classroom/class_settings_dialog.h"
#include "pages/classroom/management_card.h"
#include "pages/classroom/teacher_login_card.h"
#include "pages/classroom/teacher_panel_page.h"
#include "services/core/preferences.h"
#include "services/platform/credential_store.h"
#include "services/platform/notification_service.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "shot_class.h"
#include "shot_registry.h"
#include "support/class_simulator.h"

namespace {

// The sample class, with some of the student's tutorial progress for the
// report card.
std::optional<qrv::ShotClass> startClass(qrv::ShotContext& ctx, QString* failure) {
  // The class comes first: it makes these preferences the shared ones and installs the credential
  // store.
  std::optional<qrv::ShotClass> c = qrv::startSampleClass(ctx, failure);
  if (!c) return c;
  Preferences& prefs = ctx.scope.preferences();
  // These figures fit samplePhases(): four visited entries for the four lessons of its first phase
  // and a score of 9 for its 10 questions, then two visited of the second phase's five. Change
  // them together.
  prefs.setStringList(QStringLiteral("tut_visited_dart_0"), {"0", "1", "2", "3"});
  prefs.setInt(QStringLiteral("tut_score_dart_0"), 9);
  prefs.setStringList(QStringLiteral("tut_visited_dart_1"), {"0", "1"});
  NotificationService::setLastSeenId(502);
  return c;
}

// Only the titles and the counts carry meaning; the lessons and questions themselves are
// default-constructed, so the first phase has four blank lessons and a quiz of 10 blank questions.
QList<DartPhase> samplePhases() {
  QList<DartPhase> phases;
  const QList<std::tuple<QString, int, int>> table = {
      {QStringLiteral("Pengenalan Dart & Variabel"), 4, 10},
      {QStringLiteral("Percabangan dan Perulangan"), 5, 10},
      {QStringLiteral("Fungsi dan Koleksi"), 4, 8}};
  for (const auto& [title, lessons, questions] : table) {
    phases << DartPhase(title, {}, QList<DartLesson>(lessons), {},
                        PhaseQuiz({}, QList<PhaseQuizQuestion>(questions)));
  }
  return phases;
}

// Five more questions that need attention: ten alerts in all.
void moreAlerts(qvtest::ClassSimulator& sim) {
  const QStringList texts = {QStringLiteral("Apa hasil dari \"Dart\".length?"),
                             QStringLiteral("Manakah deklarasi list yang benar?"),
                             QStringLiteral("Apa arti kata kunci final?"),
                             QStringLiteral("Bagaimana menulis komentar satu baris?"),
                             QStringLiteral("Manakah perulangan yang pasti berjalan sekali?")};
  // The index spreads the cases: ids 700 to 704, classes 7, 8, 7, 8, 7 and phases 1, 2, 3, 1, 2.
  // Questions 0, 2 and 4 are blocked, 1 has feedback instead, and 3 is taken by a colleague.
  for (int i = 0; i < texts.size(); ++i) {
    qvtest::ClassSimulator::Question q;
    q.id = 700 + i;
    q.classId = i % 2 ? 8 : 7;
    q.phase = 1 + i % 3;
    q.q = texts[i];
    q.owner = QStringLiteral("bu.sari");
    q.blocked = i % 2 == 0;
    if (i == 1) q.feedback = QStringLiteral("Kunci jawaban perlu dicek ulang.");
    if (i == 3) q.takenBy = QStringLiteral("Pak Budi Santoso");
    sim.questions().append(q);
  }
}

// Scrolls the panel so `card` stands at the top.
void scrollTo(TeacherPanelPage& page, QWidget* card) {
  // The content is resized and pending layout events handled first, because a scroll bar clamps
  // its value to its current range and an outdated range would stop short of the card.
  page.scrollArea()->widget()->adjustSize();
  QCoreApplication::processEvents();
  // Leaves 12 pixels above the card: one at 400 in the content scrolls to 388. A card nearer the
  // top than that clamps to 0.
  page.scrollArea()->verticalScrollBar()->setValue(card->mapTo(page.scrollArea()->widget(), QPoint()).y() - 12);
}

TeacherPanelPage* pushPanel(qrv::ShotContext& ctx, TeacherPanelArgs args) {
  auto* page = new TeacherPanelPage(ctx.scope, std::move(args));
  ctx.app.router().push(page, QStringLiteral("teacher-panel"));
  return page;
}

QStringList panelStates() {
  return {QStringLiteral("logged-out"), QStringLiteral("alerts"), QStringLiteral("tap-card"),
          QStringLiteral("results")};
}

QString showPanel(qrv::ShotContext& ctx) {
  QString failure;
  const std::optional<qrv::ShotClass> c = startClass(ctx, &failure);
  if (!c) return failure;
  ctx.app.router().replaceNamed(QStringLiteral("/home"));
  TeacherPanelArgs args;
  args.phases = samplePhases();
  // This state needs no login, so the panel is pushed at once and the function returns before the
  // login below. The picture waits until loading is over and the school text is no longer the
  // dash.
  if (ctx.state == QLatin1String("logged-out")) {
    TeacherPanelPage* page = pushPanel(ctx, args);
    ctx.ready = [page] {
      if (page->loadingShown() || page->schoolText() == QLatin1String("—")) return false;
      scrollTo(*page, page->teacherCard());
      return true;
    };
    return {};
  }
  // Added before the login and before the panel exists, so its first load already finds them.
  if (ctx.state == QLatin1String("alerts")) moreAlerts(*c->sim);
  if (ctx.state == QLatin1String("tap-card")) {
    // This state opens the panel without lesson phases and with the tapped class and phase filled
    // in instead; the class code is the one in the sample profile.
    args.phases.clear();
    args.tap.classId = 7;
    args.tap.phase = 3;
    args.tap.className = QStringLiteral("X RPL A");
    args.tap.classCode = QStringLiteral("RPL-XA");
  }
  // Log in first, as the stored login of an earlier run.
  auto page = std::make_shared<QPointer<TeacherPanelPage>>();
  auto loggedIn = std::make_shared<bool>(false);
  // The answer arrives through a callback, and the panel is built only there, once a session
  // exists. Until then the shared pointer holds null and the ready check below keeps waiting.
  NotificationService::loginTeacherDetailed(
      QStringLiteral("bu.sari"), QStringLiteral("guru-rpl-2026"), &ctx.window,
      [&ctx, args, page, loggedIn](TeacherLoginResult r) {
        // Without a session no panel is pushed, so ready would stay false; the reason is left in
        // ctx.lateFailure.
        if (!r.session) {
          ctx.lateFailure = QStringLiteral("the simulator refused the login");
          return;
        }
        *loggedIn = true;
        *page = pushPanel(ctx, args);
      });
  const QString state = ctx.state;
  // Shared because ready is called many times and has to remember how far the "results" state has
  // come.
  auto step = std::make_shared<int>(0);
  // For "results" this is a small state machine that takes at most one action per call. Step 0
  // asks for the class list, step 1 waits for loading to end and asks for the first class's
  // results, and step 2 waits until they are there and shown. Returning false in between lets the
  // event loop deliver the replies.
  ctx.ready = [page, state, step] {
    TeacherPanelPage* p = *page;
    if (!p || p->loadingShown()) return false;
    if (state == QLatin1String("results")) {
      // "Muat Daftar Kelas", then "Nilai" on the first class.
      const ManagementState& m = p->controller().management();
      if (*step == 0) {
        *step = 1;
        p->controller().mgmtLoadClasses();
        return false;
      }
      if (m.loading()) return false;
      if (*step == 1) {
        *step = 2;
        // value(0) gives a default entry when the class list is empty, where indexing would be out
        // of range.
        p->controller().mgmtShowResults(m.classes.value(0).id);
        return false;
      }
      // Both are needed: the results can be in the state before the card shows their panel, and
      // scrolling depends on the card's final height.
      if (m.results.isEmpty() || !p->managementCard()->resultsPanelShown()) return false;
      scrollTo(*p, p->managementCard());
      return true;
    }
    // The other states keep the panel's own scroll position.
    if (state == QLatin1String("alerts")) scrollTo(*p, p->teacherCard());
    return true;
  };
  return {};
}

QStringList dialogStates() { return {QStringLiteral("found"), QStringLiteral("checking"), QStringLiteral("not-found")}; }

QString showSettings(qrv::ShotContext& ctx) {
  QString failure;
  const std::optional<qrv::ShotClass> c = startClass(ctx, &failure);
  if (!c) return failure;
  ctx.app.router().replaceNamed(QStringLiteral("/home"));
  // No login takes place here; the panel only serves as the dialog's parent and background.
  TeacherPanelPage* page = pushPanel(ctx, TeacherPanelArgs{});
  QString code = QStringLiteral("RPL-XA");
  if (ctx.state == QLatin1String("not-found")) code = QStringLiteral("RPL-ZZ9");
  // The class lookup never answers in time: the check stays under way.
  if (ctx.state == QLatin1String("checking")) c->server->delayHandler(QStringLiteral("/api/quiz_class_info.php"), 60000);
  auto dialog = std::make_shared<QPointer<ClassSettingsDialog>>();
  const QString state = ctx.state;
  // The first call after the panel has loaded opens the dialog and returns false, so that its
  // class check gets time in the event loop. Later calls look at the dialog. The class is captured
  // by value, which copies just its two pointers.
  ctx.ready = [page, dialog, code, state, c] {
    if (page->loadingShown()) return false;
    // The pointer is weak: if the dialog were destroyed, the next call would open a new one.
    if (!*dialog) {
      *dialog = showClassSettingsDialog(page, code, c->server->baseUrl(), QStringLiteral("Adi Pratama"),
                                        QStringLiteral("24A001"), {});
      return false;
    }
    ClassSettingsDialog* d = *dialog;
    // Here the unfinished check is the picture, so the spinner is what to wait for.
    if (state == QLatin1String("checking")) return d->spinnerShown();
    // A check that has not begun also counts as not checking, so a status text is required as the
    // sign that it has finished.
    return !d->checker().checking() && !d->statusText().isEmpty();
  };
  return {};
}

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("teacher-panel"),
                QStringLiteral("\"Panel Guru\" against the class simulator (tests/data/classroom/class.json)"),
                panelStates, showPanel);
QRV_SHOT_SCREEN(QStringLiteral("class-settings"),
                QStringLiteral("the profile, class and server dialog while its class code is checked"),
                dialogStates, showSettings);
