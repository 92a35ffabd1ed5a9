// The teacher panel against the class simulator running in a thread of its
// own (so its work is not counted as the panel's): a logged-in teacher opens
// the panel on a class of 40 students with 500 submissions; the figure runs
// from the panel's construction until its alerts and the class's results are
// on screen.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QThread>
#include <QTimer>
#include <memory>

#include "bench_main.h"
#include "pages/classroom/management_card.h"
#include "pages/classroom/teacher_login_card.h"
#include "pages/classroom/teacher_panel_page.h"
#include "services/core/preferences.h"
#include "services/platform/credential_store.h"
#include "services/platform/notification_service.h"
#include "shell/app_scope.h"
#include "support/class_simulator.h"

namespace {

// Measures how long a teacher's panel takes to fill with data from a server simulated in the same
// process. bigClass describes the class as JSON, SimulatorThread loads it into the simulator on a
// second thread, and the benchmark logs in once before opening a new page in each iteration.
// Answers arrive as events on the interface thread, so waitFor keeps that thread's loop turning
// between the steps. The credential store keeps its secrets in memory and also answers through the
// event loop, never from inside the call.
class MemoryStore : public CredentialStore {
 public:
  void read(const QString& key, QObject* context, ReadDone done) override {
    const bool found = secrets_.contains(key);
    const QByteArray secret = secrets_.value(key);
    // The result is looked up before the timer is set, so a later write or remove does not change
    // this answer. If context is destroyed first, done is not called.
    QTimer::singleShot(0, context, [=] { done(found ? ReadStatus::found : ReadStatus::missing, secret); });
  }
  void write(const QString& key, const QByteArray& secret, QObject* context, WriteDone done) override {
    // The secret is stored at once and only the confirmation is delayed, so a read made before
    // done runs already finds it.
    secrets_.insert(key, secret);
    QTimer::singleShot(0, context, [=] { done(WriteStatus::ok); });
  }
  void remove(const QString& key, QObject* context, WriteDone done) override {
    secrets_.remove(key);
    QTimer::singleShot(0, context, [=] { done(WriteStatus::ok); });
  }

 private:
  QHash<QString, QByteArray> secrets_;
};

// One teacher, one class of 40, 500 results over three phases, a phase open
// without work and a few questions that need attention.
Json bigClass() {
  Json students = Json::array();
  // The number is padded to three digits: i = 7 gives "25007" and i = 40 gives "25040".
  for (int i = 1; i <= 40; ++i)
    students.push_back({{"nis", QStringLiteral("25%1").arg(i, 3, 10, QLatin1Char('0')).toStdString()},
                        {"name", QStringLiteral("Siswa Nomor %1").arg(i).toStdString()}});
  Json results = Json::array();
  // Students repeat every 40 rows and phases every 3. As 500 = 12 * 40 + 20, the first 20 students
  // get 13 results and the others 12. Scores run from 0 to 10, out of 10.
  for (int i = 0; i < 500; ++i)
    results.push_back({{"id", 10000 + i},
                       {"nis", students[i % 40]["nis"]},
                       {"name", students[i % 40]["name"]},
                       {"phase", 1 + i % 3},
                       {"score", i % 11},
                       {"total", 10}});
  Json questions = Json::array();
  // The remainder of i by 3 picks one state per question, four questions each: blocked, with
  // feedback, or taken by a teacher. The same remainder sets the phase, so a phase holds questions
  // of one state only.
  for (int i = 0; i < 12; ++i)
    questions.push_back({{"id", 500 + i},
                         {"phase", 1 + i % 3},
                         {"q", QStringLiteral("Pertanyaan nomor %1 tentang perulangan dan percabangan").arg(i).toStdString()},
                         {"options", Json::array({"a", "b", "c"})},
                         {"answer", 1},
                         {"blocked", i % 3 == 0},
                         {"feedback", i % 3 == 1 ? Json("Perjelas kalimatnya.") : Json(nullptr)},
                         {"taken_by", i % 3 == 2 ? Json("Pak Budi") : Json(nullptr)}});
  // Several values here are repeated in the benchmark and must change together: the user name and
  // password of the login, the class code in the settings, and class id 1, whose results are asked
  // for.
  return {{"teachers", Json::array({{{"username", "guru"}, {"password", "sandi"}, {"name", "Guru Bench"}}})},
          {"classes", Json::array({{{"id", 1},
                                    {"code", "BENCH-1"},
                                    {"name", "Kelas Bench"},
                                    {"school", "SMK Bench"},
                                    {"owner", "guru"},
                                    {"students", students},
                                    {"phases", Json::array({{{"phase", 1}, {"token", "A1"}, {"active", false}},
                                                            {{"phase", 4}, {"token", "B2"}, {"active", true}}})},
                                    {"questions", questions},
                                    {"results", results}}})}};
}

// The simulator living in its own thread.
struct SimulatorThread {
  QThread thread;
  // Created without a parent, because moveToThread() refuses an object that has one.
  QObject* anchor = new QObject;
  // Both pointers stay null until the call queued by the constructor has run in the other thread.
  qvtest::FakeClassroomServer* server = nullptr;
  qvtest::ClassSimulator* sim = nullptr;

  SimulatorThread() {
    anchor->moveToThread(&thread);
    thread.start();
    // The lambda runs in the anchor's thread, so the server and simulator are created there. The
    // blocking connection holds the constructor until the class is loaded, which lets the caller
    // use server right away. It would deadlock if the anchor lived in the calling thread.
    QMetaObject::invokeMethod(
        anchor,
        [this] {
          server = new qvtest::FakeClassroomServer(anchor);
          sim = new qvtest::ClassSimulator(*server, anchor);
          sim->load(bigClass());
        },
        Qt::BlockingQueuedConnection);
  }
  ~SimulatorThread() {
    // The anchor is deleted in the thread it lives in, while that thread's event loop still runs.
    // Only then is the loop told to quit, and wait() is needed because a QThread must not be
    // destroyed while running.
    QMetaObject::invokeMethod(anchor, [this] { delete anchor; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
  }
};

bool waitFor(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  // The condition is asked once more, so one that came true during the last round of events still
  // counts after the time limit.
  return done();
}

void BM_TeacherPanelOpenToAlertsAndResults(benchmark::State& state) {
  SimulatorThread simulator;
  MemoryStore store;
  CredentialStore::setInstance(&store);
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  Preferences::setShared(prefs.get());
  QuizServerClient::applySettings({QStringLiteral("BENCH-1"), simulator.server->baseUrl(), QString(), QString()});
  AppScope scope(*prefs);
  scope.setReduceMotion(true);
  bool loggedIn = false;
  // Logging in happens once, before the loop, so it is not part of the figure. The answer comes
  // through the callback, which is why the events must be processed below.
  NotificationService::loginTeacherDetailed(QStringLiteral("guru"), QStringLiteral("sandi"), nullptr,
                                            [&](TeacherLoginResult r) { loggedIn = r.session.has_value(); });
  if (!waitFor([&] { return loggedIn; })) {
    state.SkipWithError("the simulator refused the login");
    return;
  }
  QMainWindow window;
  window.resize(1280, 900);
  window.show();
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    auto* page = new TeacherPanelPage(scope, TeacherPanelArgs{});
    window.setCentralWidget(page);
    // "Muat Daftar Kelas" at once, then "Nilai" on the class as soon as it shows.
    page->controller().mgmtLoadClasses();
    waitFor([&] { return !page->controller().management().classes.isEmpty(); });
    page->controller().mgmtShowResults(1);
    // All conditions must hold at the same moment. The 500 is the number of results made by
    // bigClass; if only one of them changes, this wait runs to its limit of 10 seconds and the
    // benchmark reports an error.
    const bool shown = waitFor([&] {
      const ManagementState& m = page->controller().management();
      return !page->loadingShown() && page->teacherCard()->alertRows() > 0 && m.results.size() == 500 &&
             !m.loading() && page->managementCard()->resultsPanelShown();
    });
    QCoreApplication::processEvents();  // the frame that shows them
    // The library expects seconds: 250,000,000 ns is handed over as 0.25.
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    if (!shown) {
      state.SkipWithError("the panel did not show its alerts and results");
      break;
    }
    // takeCentralWidget() gives ownership back to the caller, so the page is deleted here. The
    // clock has already been read, and the next iteration starts with a new page.
    delete window.takeCentralWidget();
  }
  CredentialStore::setInstance(nullptr);
  Preferences::setShared(nullptr);
}
// With manual time only the value given to SetIterationTime() counts, which leaves the removal of
// the page out of the result.
BENCHMARK(BM_TeacherPanelOpenToAlertsAndResults)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

QV_BENCHMARK_MAIN();
