// The classroom screens on the offscreen platform against the class
// simulator: the settings dialog's class-code check, the notifications card
// and sheet, the teacher card, the management card's lists and the card of
// a tapped push message.
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

#include "classroom_fixture.h"
#include "pages/classroom/class_settings_dialog.h"
#include "pages/classroom/classroom_delegates.h"
#include "pages/classroom/classroom_dialogs.h"
#include "pages/classroom/management_card.h"
#include "pages/classroom/notification_sheet.h"
#include "pages/classroom/teacher_login_card.h"
#include "pages/classroom/teacher_panel_page.h"
#include "shell/app_scope.h"

namespace {

const QString kInfoPath = QStringLiteral("/api/quiz_class_info.php");

QList<qvtest::RecordedRequest> infoRequests(const qvtest::FakeClassroomServer& server) {
  return server.requests(kInfoPath);
}

// Clicks at an offset from the row's top left corner. The event goes to the viewport because
// visualRect() uses its coordinates, and because the buttons inside a row are areas of the
// delegate and not widgets of their own.
void clickRow(QAbstractItemView* view, int row, const QPoint& at) {
  const QRect r = view->visualRect(view->model()->index(row, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.topLeft() + at);
}

}  // namespace

// Prepares the scope but opens no page: each test first sets up the class code, login or simulator
// data it needs, then calls openPanel(), so that the page's first load already sees them.
class Screens : public ClassroomFixture {
 protected:
  void SetUp() override {
    ClassroomFixture::SetUp();
    scope = std::make_unique<AppScope>(*prefs);
    // Motion is switched on explicitly because the tap card test watches the closing animation
    // run.
    scope->setReduceMotion(false);
  }
  // Taken down from the user to what it uses: the page works on the scope and the scope on the
  // preferences, which the base part then withdraws from shared use.
  void TearDown() override {
    page.reset();
    scope.reset();
    ClassroomFixture::TearDown();
  }
  // The reference stays good until the next openPanel() or TearDown(), since both replace or drop
  // the page it points to.
  TeacherPanelPage& openPanel(TeacherPanelArgs args = {}) {
    page = std::make_unique<TeacherPanelPage>(*scope, std::move(args));
    page->resize(900, 1400);
    page->show();
    // EXPECT and not ASSERT, because a fatal check can only be used in a function that returns
    // void. After a time-out the test goes on with the page as it is.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->loadingShown(); }, 5000));
    return *page;
  }

  std::unique_ptr<AppScope> scope;
  std::unique_ptr<TeacherPanelPage> page;
};

TEST_F(Screens, TypingAClassCodeAsksOnce450msAfterTheLastKey) {
  ClassSettingsDialog dialog(nullptr, std::nullopt, server.baseUrl());
  dialog.show();
  QElapsedTimer clock;
  clock.start();
  // Minus one means "not yet". Only the first request sets the time, so a later one cannot hide
  // that the first came too early.
  qint64 lastChange = -1, asked = -1;
  QObject::connect(dialog.classCodeField(), &QLineEdit::textChanged, [&] { lastChange = clock.elapsed(); });
  QObject::connect(&server, &qvtest::FakeClassroomServer::requestReceived, [&] {
    if (asked < 0) asked = clock.elapsed();
  });
  // The keys come 60 ms apart, well inside the pause, so each one must restart it. Without the
  // restart the first key's check would go out with an incomplete code.
  QTest::keyClicks(dialog.classCodeField(), "abc", Qt::NoModifier, 60);
  EXPECT_EQ(dialog.statusText(), "Memeriksa kode kelas...");
  EXPECT_TRUE(dialog.spinnerShown());
  ASSERT_TRUE(QTest::qWaitFor([&] { return asked >= 0; }, 3000));
  // Measured from the last text change to the arrival at the server. Only a lower bound is
  // checked, because a busy machine may add any amount on top.
  EXPECT_GE(asked - lastChange, ClassCodeChecker::kPauseMs);
  // Leaves time for a second request to show up before exactly one is demanded.
  QTest::qWait(200);
  ASSERT_EQ(infoRequests(server).size(), 1);
  // The code was typed in small letters; the lookup sends it in capitals.
  EXPECT_EQ(infoRequests(server)[0].queryValue("class"), "ABC");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.checker().checking(); }, 3000));
  EXPECT_EQ(dialog.statusText(), "Kode tidak ditemukan — periksa kembali ke guru.");
  EXPECT_FALSE(dialog.spinnerShown());
}

TEST_F(Screens, OnlyTheLatestClassCodeReplyShows) {
  ClassSettingsDialog dialog(nullptr, std::nullopt, server.baseUrl());
  dialog.show();
  server.delayHandler(kInfoPath, 900);  // the first answer comes late
  QTest::keyClicks(dialog.classCodeField(), "rpl-xa");
  // The server must have the first request before the delay is taken off again, so that only this
  // one is held back.
  ASSERT_TRUE(QTest::qWaitFor([&] { return infoRequests(server).size() == 1; }, 3000));
  server.delayHandler(kInfoPath, 0);
  // Turns rpl-xa into rpl-xb, a valid code of another class, so a late first answer would be
  // visible as a different text.
  QTest::keyClick(dialog.classCodeField(), Qt::Key_Backspace);
  QTest::keyClicks(dialog.classCodeField(), "b");
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.statusText().startsWith("✓"); }, 3000));
  EXPECT_EQ(dialog.statusText(), "✓ Kelas X RPL B — SMK Nusantara 1");
  // The first request was delayed by 900 ms and left before the second, so 1100 ms covers it. If
  // replies were not matched to the newest code, the status would now turn to X RPL A.
  QTest::qWait(1100);  // the first answer has arrived by now
  EXPECT_EQ(dialog.statusText(), "✓ Kelas X RPL B — SMK Nusantara 1");
}

TEST_F(Screens, AStoredCodeIsCheckedAtOnceAndTheFieldsComeBackAsTyped) {
  std::optional<ClassSettings> result;
  // Kept apart from the result because a cancelled dialog also answers, with no settings.
  bool answered = false;
  ClassSettingsDialog* dialog = showClassSettingsDialog(nullptr, QString("rpl-xa"), server.baseUrl(),
                                                        QString("Adi"), std::nullopt, [&](auto r) {
                                                          result = r;
                                                          answered = true;
                                                        });
  // At once: the lookup leaves on the first turn of the event loop, with no typing pause scheduled.
  QCoreApplication::processEvents();
  EXPECT_FALSE(dialog->checker().checkScheduled());
  // Either state is accepted: the server runs locally, so its answer may already be in after that
  // one turn.
  EXPECT_TRUE(dialog->checker().checking() || dialog->checker().valid());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !infoRequests(server).isEmpty(); }, 3000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->statusText().startsWith("✓"); }, 3000));
  EXPECT_EQ(dialog->statusText(), "✓ Kelas X RPL A — SMK Nusantara 1");
  EXPECT_EQ(dialog->nameField()->text(), "Adi");
  EXPECT_TRUE(dialog->nisField()->text().isEmpty());
  dialog->nisField()->setText(" 24A007 ");
  // Adds a slash and a blank to the address. The expectations below show that the blank is trimmed
  // and the slash stays.
  dialog->endpointField()->setText(dialog->endpointField()->text() + "/ ");
  dialog->saveButton()->click();
  ASSERT_TRUE(answered);
  ASSERT_TRUE(result);
  // The code comes back in the letters it was given in, although the lookup itself uses capitals.
  EXPECT_EQ(result->classCode, "rpl-xa");
  EXPECT_EQ(result->nis, "24A007");
  EXPECT_EQ(result->endpoint, server.baseUrl() + "/");
  EXPECT_EQ(result->name, "Adi");

  // Reset so that the first dialog's answer cannot satisfy the later check. The result is left
  // filled on purpose: only a real cancel empties it.
  answered = false;
  ClassSettingsDialog* again =
      showClassSettingsDialog(nullptr, QString("RPL-XA"), server.baseUrl(), std::nullopt, std::nullopt, [&](auto r) {
        result = r;
        answered = true;
      });
  // Cancelled only once the code is valid, so the missing result comes from the button and not
  // from a code that could not be saved.
  ASSERT_TRUE(QTest::qWaitFor([&] { return again->checker().valid(); }, 3000));
  again->cancelButton()->click();
  ASSERT_TRUE(answered);
  EXPECT_FALSE(result);
}

TEST_F(Screens, TheCodeIsCheckedOnTheServerTheEndpointFieldNames) {
  // The stored profile points nowhere; the dialog's own field decides.
  QuizServerClient::setEndpoint("http://127.0.0.1:1");
  ClassSettingsDialog dialog(nullptr, QString("RPL-XA"), "http://127.0.0.1:1");
  dialog.show();
  // A server that cannot be reached gives the same text as a code that does not exist.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.statusText() == ClassCodeChecker::kNotFoundText; }, 5000));
  // The fake server was running all the time, so no request here proves that the lookup went to
  // the address in the field.
  EXPECT_TRUE(infoRequests(server).isEmpty());
  // Changing the address alone starts a new check of the unchanged code, and a slash at its end
  // does not spoil the request path.
  dialog.endpointField()->setText(server.baseUrl() + "/");
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.statusText().startsWith("✓"); }, 5000));
  EXPECT_EQ(dialog.statusText(), "✓ Kelas X RPL A — SMK Nusantara 1");
}

TEST_F(Screens, FiveNotificationsOnTheCardAndEveryOneInTheSheet) {
  QuizServerClient::setClassCode(QString("RPL-XA"));
  // The script already holds four notifications for this class; with these two there are six, one
  // more than the card shows.
  sim.notify("RPL-XA", "Kelima");
  sim.notify("RPL-XA", "Keenam", "grade_recorded", QString("Nilai & catatan <b>baru</b>"));
  TeacherPanelPage& p = openPanel();
  // The card stops at five rows, while the pill and the bell count all six unread ones.
  EXPECT_EQ(p.notificationRows(), 5);
  ASSERT_TRUE(p.showAllButton()->isVisibleTo(&p));
  EXPECT_EQ(p.unreadPillText(), "6 baru");
  EXPECT_EQ(p.bell()->unread(), 6);
  EXPECT_EQ(p.bell()->toolTip(), "6 notifikasi baru");
  p.showAllButton()->click();
  classroom_ui::NotificationSheet* sheet = p.notificationSheet();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->rows(), 6);
  EXPECT_EQ(sheet->subtitle(), "6 belum dibaca");
  sheet->markReadButton()->click();
  // The sheet goes away through the event loop, so it needs a short wait before it can be found
  // missing.
  QTest::qWait(20);
  EXPECT_FALSE(p.notificationSheet());
  EXPECT_EQ(p.unreadPillText(), QString());
  EXPECT_EQ(p.bell()->unread(), 0);
  EXPECT_EQ(p.bell()->toolTip(), "Notifikasi");
  // Marking as read stores the newest id as the last one seen, which is what brings the unread
  // count to zero.
  EXPECT_EQ(NotificationService::lastSeenId(), sim.notifications().constLast().id);
}

TEST_F(Screens, CardsInOrderForATeacherAndAPanelWithoutPhases) {
  TeacherPanelPage& p = openPanel();
  EXPECT_EQ(p.cardOrder(), QStringList({"profileCard", "notificationsCard", "teacherCard"}));
  EXPECT_EQ(p.classCodeText(), "Belum dipasang");
  EXPECT_EQ(p.schoolText(), QString());
  EXPECT_EQ(p.endpointText(), server.baseUrl());
  EXPECT_FALSE(p.reportCard());
  EXPECT_FALSE(p.resetCard());
  EXPECT_TRUE(p.emptyNotificationsText().startsWith("Belum ada notifikasi."));

  classroom_ui::TeacherLoginCard* card = p.teacherCard();
  ASSERT_TRUE(card->showsLoginForm());
  // The blank in front is typed on purpose: the login must succeed without it, yet the field keeps
  // what was typed, as checked further down.
  QTest::keyClicks(card->usernameField(), " " + kTeacher);
  card->passwordField()->setFocus();
  QTest::keyClicks(card->passwordField(), kPassword);
  QTest::keyClick(card->passwordField(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !card->showsLoginForm(); }, 5000));
  // The password is wiped after a successful login, while the user name stays for the next one.
  EXPECT_TRUE(card->passwordField()->text().isEmpty());
  EXPECT_EQ(card->usernameField()->text(), " " + kTeacher);
  // The last two cards exist only with a teacher's session, so the order is compared before the
  // login, after it and after the logout.
  EXPECT_EQ(p.cardOrder(),
            QStringList({"profileCard", "notificationsCard", "teacherCard", "managementCard", "practicePreviewCard"}));
  EXPECT_EQ(card->countPillText(), "5");
  EXPECT_EQ(card->phaseAlertRows(), 2);

  card->logoutButton()->click();
  // No wait after the click: the form and the shorter card list must be back within the click
  // itself.
  EXPECT_TRUE(card->showsLoginForm());
  EXPECT_EQ(p.cardOrder(), QStringList({"profileCard", "notificationsCard", "teacherCard"}));
}

TEST_F(Screens, TenAlertsShowEightTilesAndTheReloadButton) {
  // Ids 210 to 214 make five blocked questions in class 8. With the five alerts of the script that
  // gives ten, above the limit of eight tiles.
  for (qint64 id = 210; id < 215; ++id) {
    qvtest::ClassSimulator::Question q;
    q.id = id;
    q.classId = 8;
    q.q = QStringLiteral("Soal tambahan %1").arg(id);
    q.owner = kTeacher;
    q.blocked = true;
    sim.questions().append(q);
  }
  // The login comes after the questions are added and before the page opens, so the first load of
  // alerts already has all ten.
  ASSERT_TRUE(login().session);
  TeacherPanelPage& p = openPanel();
  classroom_ui::TeacherLoginCard* card = p.teacherCard();
  EXPECT_EQ(card->countPillText(), "10");
  // Only the tiles are limited: the pill and the summary still count ten, so the teacher can see
  // that some are not shown.
  EXPECT_EQ(card->alertRows(), 8);
  EXPECT_TRUE(card->reloadButton()->isVisibleTo(card));
  EXPECT_EQ(card->summaryText(), "10 soal perlu perhatian · 2 fase dibuka tanpa pengumpulan.");
  EXPECT_EQ(classroom_ui::alertBadge(p.controller().alerts()[0]), "Diblokir owner");
}

TEST_F(Screens, TheManagementListsActAndDeletingAQuestionAsksFirst) {
  ASSERT_TRUE(login().session);
  TeacherPanelPage& p = openPanel();
  classroom_ui::ManagementCard* card = p.managementCard();
  EXPECT_EQ(card->loadButton()->text(), "Muat Daftar Kelas");
  // Before the classes are loaded the card offers just the load button; creating a class becomes
  // possible with the list.
  EXPECT_FALSE(card->createButton()->isVisibleTo(card));
  card->loadButton()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return card->classList()->model()->rowCount() == 2; }, 5000));
  EXPECT_EQ(card->loadButton()->text(), "Segarkan Daftar Kelas");
  EXPECT_TRUE(card->createButton()->isVisibleTo(card));

  // "Soal" on the first tile, by mouse.
  const QRect tile = card->classList()->visualRect(card->classList()->model()->index(0, 0));
  // questionsRect() is given the tile without the top 6 pixels of the item's rectangle, so these
  // are taken off before asking where the button lies.
  const QRect soal = classroom_ui::ClassTileDelegate::questionsRect(tile.adjusted(0, 6, 0, 0));
  QTest::mouseClick(card->classList()->viewport(), Qt::LeftButton, {}, soal.center());
  // The panel being open does not mean that its questions have arrived, so the end of loading is
  // awaited as well.
  ASSERT_TRUE(QTest::qWaitFor([&] { return card->questionsPanelShown() && !p.controller().management().loading(); },
                              5000));
  EXPECT_EQ(card->questionsHeading(), "Bank soal fase 1 (2)");
  // Phase 1 is the lowest, so the button is disabled here.
  EXPECT_FALSE(card->previousPhaseButton()->isEnabled());

  // The delete icon of an own question only opens the question.
  const int before = server.count("/api/teacher_manage.php");
  const QRect row = card->questionList()->visualRect(card->questionList()->model()->index(0, 0));
  // deleteRect() answers in viewport coordinates while clickRow() wants an offset within the row,
  // so the row's corner is subtracted.
  clickRow(card->questionList(), 0, classroom_ui::QuestionTileDelegate::deleteRect(row).center() - row.topLeft());
  // The dialog is looked up right after the click, which works only because it does not block: a
  // modal loop inside the click would never reach this line.
  QDialog* confirm = card->findChild<QDialog*>("confirmDialog");
  ASSERT_TRUE(confirm);
  // Asking must cost no request; the question is deleted only after the accept button.
  EXPECT_EQ(server.count("/api/teacher_manage.php"), before);
  confirm->findChild<QPushButton*>("acceptButton")->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return card->questionsHeading() == "Bank soal fase 1 (1)"; }, 5000));

  // The keyboard: Enter on a class shows its results.
  card->classList()->setFocus();
  // The second class is made current by keyboard means. It has no results, so the heading must
  // show 0 along with the empty text.
  card->classList()->setCurrentIndex(card->classList()->model()->index(1, 0));
  QTest::keyClick(card->classList(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return card->resultsPanelShown() && !p.controller().management().loading(); },
                              5000));
  EXPECT_EQ(card->resultsHeading(), "Rekap nilai (0)");
  EXPECT_EQ(card->emptyResultsText(), "Belum ada nilai masuk.");
}

TEST_F(Screens, TheQuestionDialogKeepsWhatWasTypedWhenItCannotBeSent) {
  int sent = 0;
  // The check and the sending are passed in as functions, so the dialog can be tested with no
  // controller, login or server.
  auto* dialog = classroom_ui::addQuestionDialog(nullptr, &TeacherPanelController::questionProblem,
                                                 [&](const QString&, const QStringList&, int) { ++sent; });
  // Turns null when the dialog is deleted, which lets the end of the test check for that without
  // touching freed memory.
  QPointer<QDialog> alive(dialog);
  QTest::keyClicks(dialog->questionField(), "Hasil 7 % 3?");
  dialog->optionField(0)->setText("1");
  dialog->optionField(2)->setText("2");
  dialog->radio(1)->setChecked(true);  // B, left empty
  // The check fails inside the dialog, before the send function is called, so the window stays
  // open with its fields filled.
  dialog->trySave();
  EXPECT_EQ(dialog->problemText(), "Opsi yang ditandai sebagai jawaban benar masih kosong.");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(sent, 0);
  dialog->radio(2)->setChecked(true);
  dialog->trySave();
  EXPECT_EQ(sent, 1);
  // The dialog is deleted through the event loop after a successful save, so one short turn is
  // needed before the pointer is null.
  QTest::qWait(10);
  EXPECT_FALSE(alive);
}

TEST_F(Screens, TheTapCardClosesItselfOnceItsPhaseHasWork) {
  TeacherPanelArgs args;
  args.tap.classId = 8;
  args.tap.phase = 1;
  args.tap.className = QString("X RPL B");
  TeacherPanelPage& p = openPanel(args);
  // value(1) gives an empty string when there is no second card, so a missing tap card fails the
  // comparison instead of reading past the end.
  EXPECT_EQ(p.cardOrder().value(1), "tapCard");
  EXPECT_EQ(p.tapLineText(), "Fase 1 — X RPL B");
  // Without a teacher's session the page cannot load the state of the phase, so it says that the
  // status is unknown.
  EXPECT_EQ(p.tapStatusText(), "Status belum diketahui — masuk Mode Guru untuk kondisi terkini.");
  EXPECT_TRUE(p.resultsButton()->isVisibleTo(&p));

  // Phase 1 of class 8 got work; class 7 still has an empty phase: the card stays.
  sim.results().append({9000, 8, 1, "24B001", "Budi", "dart", 3, 3});
  // The result for class 8 was added before this login, so the first load already finds the tapped
  // phase with work in it.
  p.controller().login(kTeacher, kPassword);
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.controller().loggedIn(); }, 5000));
  EXPECT_EQ(p.tapStatusText(), "Sudah ada yang mengerjakan — ketukan sebelumnya sudah teratasi.");
  // The script has two empty phases, this one and phase 3 of class 7. With the first one filled,
  // one is left, and that keeps the card open.
  EXPECT_EQ(p.tapOtherText(), "1 fase lain masih kosong — lihat kartu Mode Guru.");
  EXPECT_TRUE(p.tapCard()->cardVisible());

  // The other phase gets work too: the card closes by itself and stays closed.
  sim.results().append({9001, 7, 3, "24A001", "Adi", "dart", 3, 3});
  // The simulator's data was changed directly, so the page learns of it only by loading again.
  p.controller().refresh();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !p.tapCard()->cardVisible(); }, 5000));
  // Closing has two steps: the card first counts as not visible while it shrinks, and only after
  // the animation is the widget hidden and out of the card order.
  EXPECT_TRUE(p.tapCard()->animating());
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.tapCard()->isHidden(); }, 2000));
  EXPECT_FALSE(p.cardOrder().contains("tapCard"));
}
