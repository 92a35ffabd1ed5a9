// The teacher panel's state against the class simulator on a manual clock:
// the first load, the 60-second refresh, notifications read, the card of a
// tapped push message, the login's consent rule and the foreground handler.
#include <QSignalSpy>

#include "classroom_fixture.h"
#include "services/classroom/teacher_panel_controller.h"

namespace {

// Builds a notification reply with the ids in the order given. Everything else is the same in each
// entry, so a test depends on the ids alone.
Json notes(const QList<qint64>& ids) {
  Json list = Json::array();
  for (qint64 id : ids) list.push_back({{"id", id}, {"type", "info"}, {"title", "n"}, {"created_at", "2026-03-02 07:00:00"}});
  return {{"ok", true}, {"notifications", list}};
}

}  // namespace

// Runs a panel on a manual clock: the refresh happens when a test calls tick(), not when real time
// passes. The panels are locals of the tests, so they are gone before the timers they were given.
class PanelState : public ClassroomFixture {
 protected:
  // Opens a panel and returns it once its first load is over. The spy is attached before start(),
  // so messages sent during that load are recorded too. A second call replaces the spy, and said()
  // then reports on the newer panel.
  std::unique_ptr<TeacherPanelController> open(TeacherPanelArgs args = {}) {
    auto panel = std::make_unique<TeacherPanelController>(std::move(args), timers);
    messages = std::make_unique<QSignalSpy>(panel.get(), &TeacherPanelController::message);
    panel->start();
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->loading(); }, 5000));
    waitQuiet();
    return panel;
  }
  // One refresh tick, waited for.
  void tick(TeacherPanelController&) {
    // Moves the shared clock by one whole refresh interval, then lets the requests this starts
    // come to rest, so that the caller sees their results.
    timers.advance(TeacherPanelController::kRefreshMs);
    waitQuiet();
  }
  // Collects the text, argument 0 of each message signal since the last clear. Argument 1 is a
  // number and is checked on its own in the foreground test.
  QStringList said() const {
    QStringList out;
    for (const QList<QVariant>& m : *messages) out << m[0].toString();
    return out;
  }
  // Has to stay void, because ASSERT_TRUE leaves the enclosing function without a value.
  void loginStored() { ASSERT_TRUE(login().session); }

  ManualClassroomTimers timers;
  std::unique_ptr<QSignalSpy> messages;
};

TEST_F(PanelState, TheFirstLoadReadsProfileNotificationsAndTheStoredLogin) {
  // Set in lower case on purpose; the panel must show the code as RPL-XA.
  QuizServerClient::setClassCode(QString("rpl-xa"));
  // Logging in before the panel opens lets the first load find the stored teacher and fetch the
  // alerts in the same go.
  loginStored();
  auto panel = open();
  EXPECT_EQ(panel->classCode(), QString("RPL-XA"));
  EXPECT_EQ(panel->baseAddress(), server.baseUrl());
  EXPECT_EQ(panel->notifications().size(), 4);
  EXPECT_EQ(panel->unreadCount(), 4);
  EXPECT_EQ(panel->teacherName(), QString("Sari Wulandari"));
  EXPECT_EQ(panel->alertCount(), 5);
  EXPECT_EQ(panel->phaseAlerts().size(), 2);
  // The school name may arrive after loading has ended, so it gets a wait of its own.
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->schoolName().has_value(); }, 3000));
  EXPECT_EQ(panel->schoolName(), QString("SMK Nusantara 1"));
  EXPECT_EQ(panel->serverHost(), "127.0.0.1");
}

TEST_F(PanelState, RelativeTimes) {
  const QDateTime now(QDate(2026, 3, 9), QTime(12, 0), Qt::UTC);
  // Formats a moment before now as the server writes it, in UTC and without a zone. A negative
  // argument gives a moment in the future.
  auto at = [&](qint64 secondsAgo) {
    return now.addSecs(-secondsAgo).toString("yyyy-MM-dd HH:mm:ss");
  };
  struct Case {
    qint64 ago;
    QString expected;
  };
  // Units are cut, not rounded: 90 minutes give 1 hour, and 6 days 23 hours give 6 days. A time
  // 120 s ahead, as from a clock that runs fast, counts as just now. From 7 days on, the date and
  // time appear in the local zone.
  const QList<Case> cases = {
      {-120, "baru saja"},         {59, "baru saja"},           {60, "1 mnt lalu"},
      {90 * 60, "1 jam lalu"},     {(6 * 24 + 23) * 3600, "6 hari lalu"},
      {7 * 86400, now.addSecs(-7 * 86400).toLocalTime().toString("yyyy-MM-dd HH:mm")},
  };
  for (const Case& c : cases) EXPECT_EQ(TeacherPanelController::relTime(at(c.ago), now), c.expected) << c.ago;
  // A text that does not match the format exactly, even by a trailing Z, or that names an
  // impossible date gives an empty string instead of a guess.
  for (const char* bad : {"", "kemarin", "2026-03-09 10:00:00Z", "2026-13-40 99:00:00"})
    EXPECT_EQ(TeacherPanelController::relTime(bad, now), QString()) << bad;
}

TEST_F(PanelState, MarkAllReadStoresTheHighestIdAndNeverLowersIt) {
  QuizServerClient::setClassCode(QString("RPL-XA"));
  // The highest id stands in the middle, so taking the first or the last entry would store 4 or 7
  // instead of 9.
  server.replyJson("/api/notifications.php", notes({4, 9, 7}));
  auto panel = open();
  EXPECT_EQ(panel->unreadCount(), 3);
  panel->markAllRead();
  EXPECT_EQ(NotificationService::lastSeenId(), 9);
  EXPECT_EQ(panel->unreadCount(), 0);
  // The stored 12 is above every listed id, so marking the list read again must not pull it back
  // to 9.
  NotificationService::setLastSeenId(12);
  panel->markAllRead();
  EXPECT_EQ(NotificationService::lastSeenId(), 12);
  // The setter itself refuses a lower value, so the rule holds for direct callers as well.
  NotificationService::setLastSeenId(3);
  EXPECT_EQ(NotificationService::lastSeenId(), 12);
}

TEST_F(PanelState, RefreshTicksSayWhatIsNew) {
  QuizServerClient::setClassCode(QString("RPL-XA"));
  // Starts from an empty list, so that the unread count at opening is 0 and the first tick has a
  // rise to report.
  server.replyJson("/api/notifications.php", notes({}));
  loginStored();
  // No phase opened yet when the panel opens.
  for (auto& c : sim.classes())
    for (auto& [n, phase] : c.phases) phase.active = false;
  auto panel = open();
  EXPECT_TRUE(panel->phaseAlerts().isEmpty());

  server.replyJson("/api/notifications.php", notes({20, 21}));
  sim.openPhase("RPL-XB", 2);
  tick(*panel);
  // Unread 0 -> 2: the bell message only, although phase alerts appeared too.
  EXPECT_EQ(said(), QStringList({"🔔 2 notifikasi baru — token aktif / nilai tersimpan"}));
  EXPECT_EQ(panel->phaseAlerts().size(), 1);

  messages->clear();
  tick(*panel);  // unread stays at 2, phase alerts were already shown
  EXPECT_TRUE(said().isEmpty());

  // Phase alerts appearing on a tick without new notifications: the warning.
  sim.classByCode("RPL-XB")->phases[2].active = false;
  // Closing the phase empties the alert list. The next open phase is then a change from 0 to 1,
  // which the warning needs.
  tick(*panel);
  EXPECT_TRUE(panel->phaseAlerts().isEmpty());
  messages->clear();
  sim.openPhase("RPL-XA", 1);
  // Without results the newly opened phase counts as one that nobody has worked on.
  sim.results().clear();
  tick(*panel);
  EXPECT_EQ(said(), QStringList({"⚠ 1 fase dibuka tapi belum ada yang mengerjakan"}));
}

TEST_F(PanelState, WithoutAStudentClassCodeTheTeachersAlertsStillRefresh) {
  loginStored();
  auto panel = open();
  EXPECT_EQ(panel->alertCount(), 5);
  sim.questions()[0].blocked = true;  // a sixth alert on the server
  tick(*panel);
  EXPECT_EQ(panel->alertCount(), 6);
  // The class notifications belong to the student's class code. With none set they are not
  // requested, and that must not stop the teacher's part of the refresh.
  EXPECT_EQ(server.count("/api/notifications.php"), 0);
}

TEST_F(PanelState, TheTapCardFollowsThePhaseAlerts) {
  TeacherPanelArgs args;
  args.tap.classId = 7;
  args.tap.phase = 3;  // phase 3 of class 7 is open without submissions
  args.tap.className = QString("X RPL A");
  args.tap.classCode = QString("RPL-XA");
  auto panel = open(args);
  EXPECT_TRUE(panel->tapCardShown());
  EXPECT_EQ(panel->tapLine(), "Fase 3 — X RPL A (RPL-XA)");
  // The status has three values: none while no teacher is logged in, true while the phase is open
  // without submissions, and false once someone has submitted.
  EXPECT_EQ(panel->tapStatus(), std::nullopt);
  EXPECT_EQ(panel->tapStatusLine(), "Status belum diketahui — masuk Mode Guru untuk kondisi terkini.");
  EXPECT_EQ(panel->tapResultsUrl()->toString(), server.baseUrl() + "/admin/results.php?class=7&phase=3");

  panel->login(kTeacher, kPassword);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->loggedIn(); }, 5000));
  EXPECT_EQ(panel->tapStatus(), true);

  // Someone worked on it; another class still has an open empty phase.
  sim.results().append({9999, 7, 3, "24A001", "x", "dart", 1, 3});
  tick(*panel);
  EXPECT_EQ(panel->tapStatus(), false);
  // Two alerts existed, class 7 phase 3 and class 8 phase 1. The new result removed the first, and
  // the remaining one keeps the card on screen.
  EXPECT_EQ(panel->otherPhaseAlertCount(), 1);
  EXPECT_TRUE(panel->tapCardShown());
  // The last empty phase gets work too: the card closes for good.
  sim.results().append({9998, 8, 1, "24B001", "y", "dart", 2, 3});
  tick(*panel);
  EXPECT_TRUE(panel->tapCardDismissed());
  EXPECT_FALSE(panel->tapCardShown());
  // Taking the result away brings the alert of class 8 back, yet the dismissal must hold.
  sim.results().removeLast();
  tick(*panel);
  EXPECT_FALSE(panel->tapCardShown());

  panel->logout();
  // Logging out makes the status unknown again instead of leaving the last false.
  EXPECT_EQ(panel->tapStatus(), std::nullopt);
}

TEST_F(PanelState, TapContextsWithoutAClassOrPhase) {
  struct Case {
    PushTapContext tap;
    bool context;
    QString line;
    bool url;
  };
  PushTapContext phaseOnly;
  phaseOnly.phase = 2;
  PushTapContext nameOnly;
  // An empty class name reads as an unknown class, but the code is still shown after it.
  nameOnly.className = QString("");
  nameOnly.classCode = QString("KLS");
  PushTapContext zero;
  // A class id of 0 is no class: the row has a phase as well and still gets no results address.
  zero.classId = 0;
  zero.phase = 2;
  const QList<Case> cases = {
      {PushTapContext{}, false, "Fase — — kelas tidak diketahui", false},
      {phaseOnly, true, "Fase 2 — kelas tidak diketahui", false},
      {nameOnly, true, "Fase — — kelas tidak diketahui (KLS)", false},
      {zero, true, "Fase 2 — kelas tidak diketahui", false},
  };
  for (const Case& c : cases) {
    TeacherPanelArgs args;
    args.tap = c.tap;
    // The panel is never started here; these answers come from its arguments alone.
    TeacherPanelController panel(args, timers);
    EXPECT_EQ(panel.hasTapContext(), c.context) << c.line.toStdString();
    EXPECT_EQ(panel.tapLine(), c.line);
    EXPECT_EQ(panel.tapResultsUrl().has_value(), c.url) << c.line.toStdString();
  }
  // Only a web address goes to the browser.
  TeacherPanelArgs args;
  args.tap.classId = 7;
  args.tap.phase = 2;
  // Written straight into the preferences, past setEndpoint. Class and phase are both present, so
  // the scheme is what withholds the address.
  prefs->setString(QuizServerClient::kEndpointKey, "file:///etc/passwd");
  auto panel = open(args);
  EXPECT_FALSE(panel->tapResultsUrl());
}

TEST_F(PanelState, APasswordGoesInTheClearOnlyWithConsent) {
  struct Case {
    const char* endpoint;
    std::optional<QString> host;
  };
  // Consent is asked for plain HTTP to a host other than this machine. The last row shows that the
  // scheme is matched in either case, that a private network address is no exception, and that the
  // host is reported without its port.
  const QList<Case> cases = {
      {"https://kelas.sch.id", std::nullopt}, {"http://localhost:8080", std::nullopt},
      {"http://127.0.0.1:9", std::nullopt},    {"http://[::1]:9", std::nullopt},
      {"http://kelas.sch.id", QString("kelas.sch.id")}, {"HTTP://10.1.2.3:8080/", QString("10.1.2.3")},
  };
  // One panel serves all rows, so the endpoint must be read at each call and not kept from
  // construction.
  TeacherPanelController panel(TeacherPanelArgs{}, timers);
  for (const Case& c : cases) {
    QuizServerClient::setEndpoint(c.endpoint);
    EXPECT_EQ(panel.passwordNeedsConsent(), c.host) << c.endpoint;
  }
  QSignalSpy asked(&panel, &TeacherPanelController::consentNeeded);
  QuizServerClient::setEndpoint("http://kelas.sch.id");
  panel.login(kTeacher, kPassword);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0][0].toString(), "kelas.sch.id");
  // The login stopped at the question; the panel is not left waiting for an answer.
  EXPECT_FALSE(panel.loginBusy());
  // Blank fields are refused before anything else.
  panel.login("   ", "x");
  EXPECT_EQ(panel.loginError(), QString("Isi username dan sandi."));
  // The endpoint would still require consent, so the unchanged count shows that the fields are
  // checked first.
  EXPECT_EQ(asked.size(), 1);
}

TEST_F(PanelState, LoginAndLogoutMoveThePanelBetweenItsTwoFaces) {
  auto panel = open();
  EXPECT_FALSE(panel->loggedIn());
  QSignalSpy finished(panel.get(), &TeacherPanelController::loginFinished);
  panel->login(kTeacher, "salah");
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_FALSE(finished[0][0].toBool());
  EXPECT_EQ(panel->loginError(), TeacherPanelController::loginErrorMessage("invalid_credentials", "127.0.0.1"));
  // Blanks around the user name are ignored, in contrast to the password, which goes out as typed.
  panel->login(" " + kTeacher + " ", kPassword);
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_TRUE(panel->loggedIn());
  EXPECT_EQ(panel->loginError(), std::nullopt);
  EXPECT_EQ(panel->teacherSchool(), QString("SMK Nusantara 1"));
  EXPECT_EQ(panel->alertCount(), 5);
  EXPECT_EQ(TeacherPanelController::alertSummary(5, 2),
            "5 soal perlu perhatian · 2 fase dibuka tanpa pengumpulan.");
  EXPECT_EQ(TeacherPanelController::alertSummary(0, 0), "Tidak ada yang perlu perhatian. 🎉");
  EXPECT_EQ(TeacherPanelController::phaseAlertLine(panel->phaseAlerts().constFirst()),
            "Fase 3 — X RPL A (RPL-XA): dibuka 15 mnt, belum ada yang mengerjakan");
  panel->logout();
  // Nothing is awaited after logout(), so the panel must already be cleared when the call returns.
  EXPECT_FALSE(panel->loggedIn());
  EXPECT_TRUE(panel->alerts().isEmpty());
  EXPECT_TRUE(panel->phaseAlerts().isEmpty());
  EXPECT_TRUE(keys.secrets.isEmpty());
}

TEST_F(PanelState, TheForegroundHandlerLivesAsLongAsThePanel) {
  {
    // The inner scope ends the panel's life. Its destructor has to remove the handler, or a later
    // push message would call into a destroyed panel.
    auto panel = open();
    EXPECT_TRUE(PushHooks::hasForegroundHandler());
    PushMessage m;
    m.notification = PushNotificationPart{QString("Token"), QString("Fase 2 aktif")};
    PushHooks::dispatchForeground(m);
    EXPECT_EQ(said(), QStringList({"Token — Fase 2 aktif"}));
    EXPECT_EQ((*messages)[0][1].toInt(), 5000);
  }
  EXPECT_FALSE(PushHooks::hasForegroundHandler());
  PushHooks::dispatchForeground(PushMessage{});  // nothing left to reach
}

TEST_F(PanelState, ReportLinesAndResetButtons) {
  // Five lessons and ten questions in the first phase, three lessons and no questions in the
  // second; the report lines below take their totals from here.
  const DartPhase one("Dasar", {}, QList<DartLesson>(5), {}, PhaseQuiz({}, QList<PhaseQuizQuestion>(10)));
  const DartPhase two("Perulangan", {}, QList<DartLesson>(3), {}, PhaseQuiz());
  // The number in the key is the index of the phase, and the list holds the visited lessons: five
  // entries of five. With a score of 8 the phase is complete, so full marks are not required.
  prefs->setStringList("tut_visited_dart_0", {"0", "1", "2", "3", "4"});
  prefs->setInt("tut_score_dart_0", 8);
  TeacherPanelArgs args;
  args.phases = {one, two};
  auto panel = open(args);
  EXPECT_EQ(TeacherPanelController::reportLine(one, panel->statsFor(0)), "Lesson 5/5 · Kuis: 8/10");
  EXPECT_TRUE(panel->statsFor(0).complete);
  EXPECT_EQ(TeacherPanelController::reportLine(two, panel->statsFor(1)), "Lesson 0/3 · Kuis: Belum dikerjakan");
  // The second phase has no stored progress, so there is nothing to reset.
  EXPECT_EQ(panel->resettablePhases(), QList<int>({0}));
  panel->resetPhase(0);
  // The reset finishes later, so the list of resettable phases is polled before the stored score
  // is checked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->resettablePhases().isEmpty(); }, 3000));
  EXPECT_FALSE(prefs->containsKey("tut_score_dart_0"));
}
