// qrv shot mobile: route "/home" on a phone — the phone flowchart editor — in
// its states: the first start, a multi-selection, the debug overlays, a run
// paused after N nodes, the input card, the result sheet (console, trace),
// the code sheet in a language, the delay dialog, the editing states (menus,
// sheets, arrows, files, the tour, drawer and "Pro" sheet) and a challenge
// picked from "Tantangan" (its panel, or the strip alone). The chart is the "Jumlah
// 1..n" example unless --file names one; inputs are answered with 7.
//
// The first start is "/home" itself, on its real timers. The other states
// show the same screen in "/home"'s place on a manual clock, so that a run
// reaches its state at once instead of at the speed of its animations.
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "app/flowchart_app.h"
#include "controllers/mobile/mobile_code_controller.h"
#include "controllers/mobile/mobile_doc_replacer.h"
#include "controllers/mobile/mobile_edge_controller.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_files.h"
#include "controllers/mobile/mobile_gesture_controller.h"
#include "controllers/mobile/mobile_notif_poll.h"
#include "controllers/mobile/mobile_run_controller.h"
#include "controllers/mobile/mobile_screen_controller.h"
#include "controllers/mobile/mobile_view_control.h"
#include "flow_file.h"
#include "models/flowchart_model.h"
#include "pages/challenges/challenge_list_page.h"
#include "pages/home_page.h"
#include "pages/mobile/flowchart_page.h"
#include "pages/mobile/mobile_input_card.h"
#include "pages/mobile/mobile_menu_panel.h"
#include "pages/mobile/mobile_sheets.h"
#include "services/core/preferences.h"
#include "services/examples/example_utils.h"
#include "services/files/private_files.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "shot_registry.h"
#include "widgets/challenge_list_body.h"
#include "widgets/coach_overlay.h"
#include "widgets/flowchart_canvas.h"
#include "widgets/snack_bar.h"

namespace {

// These prefixes are also used to cut out the argument by their length: "multi:3" without its six
// leading characters gives 3. They must keep the colon.
const QString kPaused = QStringLiteral("run-paused:");
const QString kCode = QStringLiteral("code-sheet:");
const QString kMulti = QStringLiteral("multi:");

// A state offered here needs a branch that handles it: isEditingState and showEditing for the
// editing states, the separate blocks in showMobile for the others. What no block claims ends up
// in the run driver, step().
QStringList mobileStates() {
  QStringList states{QStringLiteral("start"), kMulti + "3", QStringLiteral("debug")};
  for (int n = 1; n <= 8; ++n) states << kPaused + QString::number(n);
  states << QStringLiteral("input-card") << QStringLiteral("result-console") << QStringLiteral("result-trace");
  for (const char* lang : {"dart", "python", "c", "cpp", "pascal"}) states << kCode + lang;
  states << QStringLiteral("delay-dialog");
  for (int n = 0; n <= 4; ++n) states << QStringLiteral("menu:%1").arg(n);
  states << QStringLiteral("examples:prima") << QStringLiteral("add-node") << QStringLiteral("edit-node:2")
         << QStringLiteral("properties:2") << QStringLiteral("arrow:1-2") << QStringLiteral("arrow-dialog")
         << QStringLiteral("connect-drag") << QStringLiteral("recent") << QStringLiteral("recovery");
  for (int n = 0; n < 21; ++n) states << QStringLiteral("tour:%1").arg(n);
  states << QStringLiteral("drawer") << QStringLiteral("pro-sheet") << QStringLiteral("shortcuts")
         << QStringLiteral("about") << QStringLiteral("bell:5") << QStringLiteral("challenge")
         << QStringLiteral("challenge-strip");
  return states;
}

// Compares beginnings, so "challenge" covers "challenge-strip" as well. "arrow:" does not cover
// "arrow-dialog", which therefore has its own entry. A new state whose name begins with one of
// these words is taken as an editing state too.
bool isEditingState(const QString& state) {
  for (const char* prefix : {"menu:", "examples:", "add-node", "edit-node:", "properties:", "arrow:", "arrow-dialog",
                             "connect-drag", "recent", "recovery", "tour:", "drawer", "pro-sheet", "shortcuts", "about",
                             "bell:", "challenge"})
    if (state.startsWith(QLatin1String(prefix))) return true;
  return false;
}

// Opens what an editing state shows; false while it needs more frames.
bool showEditing(FlowchartPage* page, const QString& state, int frame) {
  // The caller counts frames from 1. Frame 3 opens the thing to be shown, once, and the later
  // frames leave it time to settle: plain states are ready at frame 9, while the challenge and
  // tour states follow their own schedule below.
  MobileScreenController& c = page->controller();
  MobileEditorState& s = c.state();
  // "edit-node:2" gives "2". Without a colon indexOf returns -1, so arg is the whole state name;
  // the states without an argument do not use it.
  const QString arg = state.mid(state.indexOf(u':') + 1);
  if (frame == 3) {
    if (state.startsWith(u"menu:")) page->openMenu()->selectTab(arg.toInt());
    else if (state.startsWith(u"examples:")) {
      MobileMenuPanel* menu = page->openMenu();
      menu->selectTab(2);
      menu->setSearchText(arg);
    } else if (state == u"add-node") page->openAddNodeSheet();
    else if (state.startsWith(u"edit-node:")) page->openEditNodeSheet(arg.toLongLong());
    else if (state.startsWith(u"properties:")) c.gestures().onNodeDoubleTap(arg.toLongLong());
    else if (state.startsWith(u"arrow:")) {
      // "arrow:1-2" selects the edge from node 1 to node 2. If several edges join the two, the
      // last one wins; if none does, the selection stays as it was. The field is assigned
      // directly, so notify() has to follow.
      const QStringList ends = arg.split(u'-');
      for (const Edge& e : s.model().edges())
        if (e.from == ends.value(0).toLongLong() && e.to == ends.value(1).toLongLong()) s.selectedEdge = e;
      s.notify();
    } else if (state == u"arrow-dialog") {
      if (!s.model().edges().isEmpty()) c.edges().editEdgeLabel(s.model().edges().first());
    } else if (state == u"connect-drag") {
      const QList<FlowNode>& nodes = s.model().nodes();
      // The drag starts at the second node, and its end lies 160 right of and 190 below that
      // node's position. It is started and moved but never ended, so the preview line is still
      // there for the picture.
      if (nodes.size() >= 2) {
        s.connectMode = true;
        s.notify();
        const FlowNode& from = nodes[1];
        const QPointF to = from.position + QPointF(160, 190);
        c.edges().connectDragStart(from.id);
        c.edges().connectDragMove(to);
        page->canvas()->showConnectPreview(from.id, to, c.gestures().nodeAt(to));
      }
    } else if (state == u"recent") {
      // Fixed paths replace the list in the editor state, so the dialog looks the same on every
      // machine.
      s.recentFiles = {QStringLiteral("/home/siswa/Documents/prima.quorvane"),
                       QStringLiteral("/home/siswa/Documents/tugas/jumlah.quorvane"),
                       QStringLiteral("/home/siswa/Documents/faktorial.quorvane")};
      c.files().showRecentFilesDialog();
    } else if (state == u"recovery") {
      // Writes the current chart as an autosave and then runs the recovery check, which finds it.
      // showMobile has already moved the private folder to a temporary one for this state.
      privatefiles::writeFile(c.files().autoSavePath(), qv::dumpJson(s.model().snapshot()));
      c.files().checkAutoSaveRecovery();
    } else if (state.startsWith(u"tour:")) {
      // The chart was put in by the picture, not by the learner: no question.
      c.replacer().markClean();
      // Replaces the random choice by a fixed one so that the picture repeats: 20 candidates give
      // index 7, and 5 give index 4. The count must be at least 1.
      c.replacer().randomIndex = [](int count) { return std::min(7, count - 1); };
      page->showCoach();
    } else if (state == u"drawer") page->openDrawer();
    else if (state == u"pro-sheet") page->openProSheet();
    else if (state == u"shortcuts") page->showShortcuts();
    else if (state == u"about") page->showAbout();
    else if (state.startsWith(u"bell:")) {
      s.unreadCount = arg.toInt();
      s.notify();
      SnackOptions o;
      // Without this the message could be gone by frame 9, when the picture is taken.
      o.persistent = true;
      o.actionText = s.english ? QStringLiteral("View") : QStringLiteral("Lihat");
      SnackBar::showOn(page, MobileNotifPoll::newNotificationsText(arg.toInt()), o);
    }
    return false;
  }
  // Each step needs what the previous one opened, so they are four frames apart: the list at frame
  // 4, the challenge at frame 8, the closed panel at frame 12. The picture follows at frame 17.
  if (state.startsWith(u"challenge")) {
    // "Tantangan" in the "Pro" sheet, then the first challenge of the list.
    if (frame == 4) {
      QDialog* pro = page->openProSheet();
      // The row is looked up first and clicked only after the sheet is closed, so the sheet does
      // not stay over what the click opens.
      QPushButton* row = pro->findChild<QPushButton*>(QStringLiteral("proChallenge"));
      pro->close();
      if (row) row->click();
    } else if (frame == 8) {
      if (auto* list = page->window()->findChild<ChallengeListPage*>())
        if (QAbstractButton* row = list->body()->rowFor(QStringLiteral("sapa_aku"))) row->click();
    } else if (frame == 12 && state == u"challenge-strip") {
      if (page->challengeSheet()) page->challengeSheet()->close();
    }
    return frame > 16;
  }
  if (state.startsWith(u"tour:")) {
    // The overlay may take some frames to appear. If it is still missing after frame 40, the wait
    // ends and the picture is taken without it.
    CoachOverlay* tour = page->coach();
    if (!tour) return frame > 40;
    // Moves one stop per call, so "tour:5" needs five calls from stop 0 before it goes on to the
    // checks below.
    if (tour->index() < arg.toInt()) {
      tour->next();
      return false;
    }
    // Ends the fade at once, then also waits until no chart is being inserted, so that the stop is
    // not shown over a half-built one.
    tour->finishFade();
    return frame > 8 && !c.state().inserting;
  }
  return frame > 8;
}

// The run's progress towards a state, checked every 20 ms by the shot.
struct Drive {
  // The page can be destroyed between two checks; the guarded pointer then reads null and step()
  // keeps answering false.
  QPointer<FlowchartPage> page;
  // Not owned: it points to the static clock in showMobile.
  ManualRunClock* clock = nullptr;
  QString state;
  int target = 0;       // nodes to run before the picture
  bool started = false;
  bool finished = false;
  qint64 frames = 0;
};

bool settledView(FlowchartPage* page) { return !page->controller().view().isAnimating(); }

// One poll of a run state. It lets the clock catch up, starts the run on the third call, answers
// an input card if one is open, and then tests whether the state is reached. Most calls make one
// move and return false, so that the page can react before the next look.
bool step(Drive& d) {
  FlowchartPage* page = d.page;
  if (!page) return false;
  MobileScreenController& c = page->controller();
  MobileRunController& run = c.run();
  MobileEditorState& s = c.state();
  ++d.frames;
  // Everything due happens now; the next check sees where the run waits.
  d.clock->runAll(qint64(1) << 40);
  if (!d.started) {
    if (d.frames < 3) return false;  // the first frame and its fits
    d.started = true;
    // The paused states and "input-card" start in single steps, so the run stops after each node.
    // The result states run straight through to their sheet.
    if (d.state.startsWith(kPaused) || d.state == u"input-card") run.stepNext();
    else run.runWithInterstitial();
    return false;
  }
  // Checked before the other states because a run that waits for input makes no progress until the
  // card is answered. For "input-card" the open card is the goal itself, so it is left unanswered.
  if (MobileInputCard* card = page->inputCard(); card && card->isVisible()) {
    if (d.state == u"input-card") return true;
    card->field()->setText(QStringLiteral("7"));
    card->okButton()->click();
    return false;
  }
  if (d.state.startsWith(kPaused) || d.state == u"input-card") {
    if (!s.isRunning) return false;
    if (!run.isWaitingForStep()) return false;
    // With "run-paused:3" the run is stepped until three nodes have run and it waits again. N must
    // not be larger than the number of nodes the run passes.
    if (run.stepsRun() >= d.target && d.state != u"input-card") return true;
    run.stepNext();
    return false;
  }
  // The result sheet's states.
  MobileResultSheet* sheet = page->resultSheet();
  // The sheet appears when the run has ended, so until then the answer is false and input cards go
  // on being filled in.
  if (!sheet || !sheet->isVisible()) return false;
  if (d.state == u"result-trace") sheet->selectView(1);
  return true;
}

// Returns an empty string on success. A file given with --file takes precedence over the built-in
// example, and a missing example is reported instead of leaving an empty chart.
QString loadChart(qrv::ShotContext& ctx) {
  FlowchartModel& model = ctx.scope.flowchartModel();
  if (!ctx.file.isEmpty()) return qrv::loadFlowchartFile(ctx.file, model, false) ? QString() : QStringLiteral("cannot open ") + ctx.file;
  const ExampleChart* chart = findExample(QStringLiteral("Jumlah 1..n"));
  if (!chart) return QStringLiteral("no built-in example \"Jumlah 1..n\"");
  insertExampleChart(*chart, ctx.scope.localizations(), model, QPointF(2000, 1500));
  return {};
}

QString showMobile(qrv::ShotContext& ctx) {
  // This program's own screen decides: the device is a phone.
  qputenv("QUORVANE_FORM_FACTOR", "phone");
  Preferences& prefs = ctx.scope.preferences();
  const bool firstStart = ctx.state == u"start";
  if (!firstStart) {
    // These states bring their chart through loadChart, so the flag for the automatically inserted
    // example is set as if that had already happened.
    prefs.setBool(QStringLiteral("auto_inserted_example"), true);
    // The tour is shown by its own states only.
    prefs.setBool(QStringLiteral("seen_flowchart_tutorial"), true);
    if (const QString failure = loadChart(ctx); !failure.isEmpty()) return failure;
  }
  if (!firstStart) {
    prefs.setString(QStringLiteral("last_flowchart_name"),
                    ctx.file.isEmpty() ? exampleMenuLabel(ctx.scope.localizations(), QStringLiteral("Jumlah 1..n"))
                                       : QFileInfo(ctx.file).completeBaseName());
  }
  FlowchartPage* page = nullptr;
  // Static because the page and the polling lambdas use it after this function has returned. The
  // lambdas can name it without capturing it.
  static ManualRunClock clock;
  if (firstStart) {
    // Either cast can give null: when the route fails, or when home shows something other than the
    // phone editor. Both end in the error below.
    auto* home = qobject_cast<ResponsiveHomePage*>(ctx.app.router().replaceNamed(QStringLiteral("/home")));
    page = home ? qobject_cast<FlowchartPage*>(home->content()) : nullptr;
    if (!page) return QStringLiteral("\"/home\" did not build the phone editor");
  } else {
    page = new FlowchartPage(ctx.scope, MobileClock::manual(clock));
    ctx.app.router().push(page, QStringLiteral("/home"));
  }
  // Nodes are drawn complete from the start, so a picture cannot catch one half faded in.
  page->canvas()->setAnimateAppearance(false);
  QPointer<FlowchartPage> guard(page);
  MobileScreenController& c = page->controller();

  if (firstStart) {
    // This state runs on real timers, so it is polled until the two-node starting chart is there,
    // its insertion has ended and the view has stopped moving.
    ctx.ready = [guard] {
      return guard && guard->controller().state().model().nodes().size() == 2 && !guard->controller().state().inserting &&
             settledView(guard);
    };
    return {};
  }
  if (ctx.state.startsWith(kMulti) || ctx.state == u"debug") {
    auto frames = std::make_shared<int>(0);
    const int count = ctx.state.startsWith(kMulti) ? ctx.state.mid(kMulti.size()).toInt() : 0;
    ctx.ready = [guard, frames, count, debug = ctx.state == u"debug"] {
      // Runs whatever is due within a very long span, so that no animation has to be waited for.
      // The cast comes before the shift because a shift by 40 does not fit a 32-bit int.
      clock.runAll(qint64(1) << 40);
      if (!guard || ++*frames < 3) return false;
      MobileScreenController& c = guard->controller();
      if (debug) {
        c.state().showDebugMarkers = true;
        c.state().notify();
        return true;
      }
      const QList<FlowNode>& nodes = c.state().model().nodes();
      // The second argument makes each tap add to the selection. The loop also stops at the last
      // node, so a count larger than the chart selects the whole chart.
      for (int i = 0; i < count && i < nodes.size(); ++i) c.gestures().onNodeTap(nodes[i].id, true);
      return true;
    };
    return {};
  }
  if (isEditingState(ctx.state)) {
    auto frames = std::make_shared<int>(0);
    if (ctx.state == u"recovery" || ctx.state.startsWith(u"challenge")) {
      // The picture's autosave (and a challenge's kept chart) stays out of the user's own folder.
      static QTemporaryDir privateDir;
      // Has to happen before the polling starts, since showEditing writes the autosave at frame 3.
      // The directory is static, so it lasts until the program ends and is then removed.
      privatefiles::setRootForTesting(privateDir.path());
    }
    ctx.ready = [guard, frames, state = ctx.state] {
      clock.runAll(qint64(1) << 40);
      if (!guard) return false;
      return showEditing(guard, state, ++*frames);
    };
    return {};
  }
  if (ctx.state.startsWith(kCode) || ctx.state == u"delay-dialog") {
    auto frames = std::make_shared<int>(0);
    // An empty language stands for "delay-dialog", and the lambda tells the two cases apart by it
    // alone.
    const QString lang = ctx.state.startsWith(kCode) ? ctx.state.mid(kCode.size()) : QString();
    ctx.ready = [guard, frames, lang] {
      clock.runAll(qint64(1) << 40);
      if (!guard || ++*frames < 3) return false;
      if (*frames > 4) return true;
      if (lang.isEmpty()) {
        guard->showDelayDialog();
        return false;
      }
      // The language is chosen before the sheet opens, so the sheet comes up with that language's
      // code.
      guard->controller().code().chooseLanguage(targetLangFromName(lang));
      guard->showCodeSheet();
      return false;
    };
    return {};
  }
  // Shared so that the progress survives from one poll to the next, even if the callback is
  // copied.
  auto drive = std::make_shared<Drive>();
  drive->page = page;
  drive->clock = &clock;
  drive->state = ctx.state;
  if (ctx.state.startsWith(kPaused)) {
    bool ok = false;
    // "run-paused:abc" and "run-paused:0" are both refused here, before a run is started.
    drive->target = ctx.state.mid(kPaused.size()).toInt(&ok);
    if (!ok || drive->target < 1) return QStringLiteral("run-paused:N takes a node count from 1");
  }
  Q_UNUSED(c);
  ctx.ready = [drive] { return step(*drive); };
  return {};
}

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("mobile"),
                QStringLiteral("route \"/home\" on a phone: the phone flowchart editor, 400x850 unless --size"),
                mobileStates, showMobile, true, QStringLiteral("400x850"));
