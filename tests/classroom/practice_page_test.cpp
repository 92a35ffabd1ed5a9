// The practice page and the teacher's preview on the offscreen platform: the
// real editor with the template's locked part, keyboard use, an upload that
// fails and is sent again, the phase exam's practice button, and how a
// template is drawn.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>

#include "classroom_fixture.h"
#include "pages/classroom/practice_page.h"
#include "pages/classroom/practice_preview_card.h"
#include "pages/tutorial/phase_quiz_page.h"
#include "practice_fixture.h"
#include "services/classroom/practice_preview.h"
#include "services/classroom/practice_template.h"
#include "services/editing/text_edit.h"
#include "services/tutorial/phase_quiz_controller.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/router.h"
#include "widgets/editor/code_field.h"
#include "widgets/editor/text_file_editor.h"

namespace {

using View = PracticePageController::View;
using PK = practice_preview::TokenKind;
using practice_preview::TokenRun;

}  // namespace

// Drives the practice screens with real key presses and clicks against the class simulator, with a
// fake runner in place of program execution on the page that openTask builds. That helper takes a
// test from the locked page through the token and the task list to the open editor. Tests then
// compare what the widgets show with the controller's state and the number of requests the server
// received. Most steps finish in the event loop, so a wait has to come before reading their
// outcome. The preview's highlighting and region functions are checked from tables without any
// widgets.
class PracticeScreens : public ClassroomFixture {
 protected:
  void SetUp() override {
    ClassroomFixture::SetUp();
    // Needs prefs from the base SetUp, so the scope can only be made after that call.
    scope = std::make_unique<AppScope>(*prefs);
    QuizServerClient::setClassCode(QString("RPL-XA"));
    QuizServerClient::setStudentName("Wulan Nugroho");
    QuizServerClient::setStudentNis("24A001");
    // Plays a correct countdown program whatever the code says: input 3 gives "3\n2\n1\n". Input
    // that is not a number becomes 0 and gives empty output.
    runner.answer = [](const FakeRun& r) {
      QString out;
      for (int i = r.stdinText.toInt(); i > 0; --i) out += QString::number(i) + "\n";
      return FakePracticeRunner::printed(out);
    };
  }
  void TearDown() override {
    // The page holds on to the scope and the runner, so it goes first. Left to the destructor, the
    // members would go in reverse order and the runner would die before the page.
    page.reset();
    // The style sheet belongs to the whole application and would otherwise carry over into the
    // next test.
    qApp->setStyleSheet({});
    scope.reset();
    ClassroomFixture::TearDown();
  }

  // Phase 2 (Python "Hitung Mundur"), unlocked by typing the token and Enter.
  PracticePage& openTask() {
    // Under the application's own style, as the learner sees the page.
    AppTheme::light().applyTo(*qApp);
    // The 1 is a zero-based phase index; the controller reports it as phase 2.
    page = std::make_unique<PracticePage>(*scope, PracticePageArgs{"python", "Python", 1, "Perulangan"}, &runner);
    page->resize(1000, 1200);
    page->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->controller().checking(); }, 5000));
    EXPECT_TRUE(page->tokenField()->hasFocus());
    QTest::keyClicks(page->tokenField(), "LOOP77");
    QTest::keyClick(page->tokenField(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->controller().view() == View::list; }, 5000));
    QPushButton* first = page->button("task:0");
    EXPECT_TRUE(first && first->hasFocus());
    // Under the application's button style each row still shows both its lines whole.
    for (QPushButton* row : page->findChildren<QPushButton*>(QRegularExpression("^task:")))
      for (QLabel* line : row->findChildren<QLabel*>(QRegularExpression("^task(Title|Line)$"))) {
        // A wrapped label that is squeezed gets less height than its text needs at that width,
        // which would cut off a line.
        EXPECT_GE(line->height(), line->heightForWidth(line->width())) << line->text().toStdString();
        EXPECT_TRUE(row->rect().contains(line->geometry())) << line->text().toStdString();
      }
    // The helper returns a reference, so it cannot use the ASSERT macros, which return void. A
    // missing row is recorded as a failure above and this guard keeps the key press off a null
    // pointer.
    if (first) QTest::keyClick(first, Qt::Key_Space);
    EXPECT_EQ(page->controller().view(), View::work);
    EXPECT_TRUE(page->editor());
    return *page;
  }

  std::unique_ptr<AppScope> scope;
  std::unique_ptr<PracticePage> page;
  FakePracticeRunner runner;
};

TEST_F(PracticeScreens, TheEditorRefusesEditsOfTheLockedPartAndKeepsTheWork) {
  PracticePage& p = openTask();
  TextFileEditor* editor = p.editor();
  EXPECT_EQ(editor->objectName(), "practice-editor-907-1");
  EXPECT_EQ(editor->fileName(), "main.py");
  const QString tmpl = editor->text();
  // The two ranges are the text before and after the part the student may write in.
  const QList<TextRange> ranges = PracticeTemplate::lockedRanges(tmpl, "python");
  ASSERT_EQ(ranges.size(), 2);

  // Whole-text replacements through the editor's filter: one touching the
  // end marker is refused, one inside the region is taken.
  const int inside = ranges[0].end + 1;
  QString broken = tmpl;
  // Shortens the end marker by its closing signs, which is a change inside the second locked
  // range.
  broken.replace("# ====== SELESAI ======", "# ====== SELESAI");
  editor->setCodeText(broken);
  EXPECT_EQ(editor->text(), tmpl);
  QString filled = tmpl;
  // Goes in one character past the first locked range. The text ends with a newline, so what
  // followed that position still starts on a line of its own.
  filled.insert(inside, "for i in range(n, 0, -1):\n    print(i)\n");
  editor->setCodeText(filled);
  EXPECT_EQ(editor->text(), filled);
  // An accepted edit must reach the controller too, as its copy is what the lock check reads.
  EXPECT_EQ(p.controller().code(), filled);
  EXPECT_TRUE(p.controller().codeIntact());

  // Typing at the very start (inside the first locked range) changes nothing.
  editor->setCodeText(filled, 0);
  QTest::keyClicks(editor->codeField(), "x");
  EXPECT_EQ(editor->text(), filled);

  // An upload that fails keeps the work view, the editor and its text.
  server.replyOnce("/api/practice_submit.php", qvtest::ScriptedReply(500));
  QPushButton* send = p.button("sendButton");
  ASSERT_TRUE(send);
  send->click();
  // Waits for both: a result alone does not show that sending is possible again, and that alone
  // does not show that the upload has ended.
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.controller().canSubmit() && p.controller().submitResult(); }, 5000));
  EXPECT_EQ(p.controller().view(), View::work);
  // The same pointer means the editor was kept, not rebuilt with the same text.
  EXPECT_EQ(p.editor(), editor);
  EXPECT_EQ(editor->text(), filled);
  EXPECT_EQ(p.texts("messageText"), QStringList{"Pengiriman gagal (http_error). Coba lagi."});
  // Kirim Jawaban sends again by hand.
  send->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.controller().view() == View::result; }, 5000));
  // The scripted 500 serves one request only, so the second upload gets the simulator's own
  // answer.
  EXPECT_EQ(server.count("/api/practice_submit.php"), 2);
  QPushButton* done = p.button("doneButton");
  ASSERT_TRUE(done);
  EXPECT_TRUE(done->hasFocus());
}

TEST_F(PracticeScreens, ButtonsShowTheirWorkAndSendWaitsForATestRun) {
  PracticePage& p = openTask();
  p.activateWindow();  // mnemonics need the active window
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
  // Holds the test run open for 150 ms, so that the texts and enabled states below are read while
  // it is under way.
  runner.delayMs = 150;
  ASSERT_TRUE(QApplication::focusWidget());
  EXPECT_TRUE(p.editor()->isAncestorOf(QApplication::focusWidget()));
  // The key goes to the focused widget inside the editor, which shows that the shortcut works
  // while the learner is typing.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
  EXPECT_TRUE(p.controller().testing());
  EXPECT_EQ(p.button("testButton")->text(), "Menguji...");
  EXPECT_FALSE(p.button("testButton")->isEnabled());
  EXPECT_FALSE(p.button("sendButton")->isEnabled());
  EXPECT_TRUE(p.button("runButton")->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !p.controller().testing(); }, 5000));
  EXPECT_TRUE(p.button("sendButton")->isEnabled());
  // The runner counts down from the input: the sample passes.
  EXPECT_EQ(p.texts("gradeHeading"), QStringList{"Hasil Uji: 1/1 (100%)"});
  EXPECT_EQ(p.texts("hiddenLine"), QStringList{"1 bobot test tersembunyi — dinilai server saat jawaban dikirim."});
  EXPECT_EQ(p.texts("caseFirst").size(), 2);

  // Changing the locked part turns the strip red; sending refuses.
  p.controller().setCode("# x\n" + p.controller().code());
  // setCode goes straight to the controller, past the editor filter that refuses such an edit.
  // value(0) gives an empty string for an empty list, so a missing strip fails the check without a
  // bad index.
  EXPECT_TRUE(p.texts("lockStripText").value(0).startsWith("Bagian di luar penanda KERJAKAN DI SINI berubah!"));
  p.button("sendButton")->click();
  // The count covers the whole test, so it also shows that the test run above uploaded nothing.
  EXPECT_EQ(server.count("/api/practice_submit.php"), 0);

  // Esc closes the page (outside a navigator it deletes itself).
  QPointer<PracticePage> alive(&p);
  QTest::keyClick(&p, Qt::Key_Escape);
  EXPECT_FALSE(p.isVisible());
  (void)page.release();
  // The page is hidden at once but deleted later by the event loop. The unique_ptr has to let go
  // before this wait, or TearDown would delete the page a second time.
  EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 2000));
}

TEST_F(PracticeScreens, ThePhaseExamsPracticeButtonOpensThePage) {
  auto stack = std::make_unique<QStackedWidget>();
  Router router(stack.get());
  // The scope outlives this local router, so the pointer is cleared again at the end of the test.
  scope->setRouter(&router);
  router.push(new QWidget, "home");
  auto* exam = new PhaseQuizPage(*scope, PhaseQuizArgs{"python", "Python", 1, "Perulangan", {}});
  router.push(exam, "phase-quiz");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !exam->controller().checkingServer(); }, 5000));
  QPushButton* practice = exam->button("practiceButton");
  ASSERT_TRUE(practice);
  EXPECT_TRUE(practice->isVisibleTo(exam));
  practice->click();
  // Read straight after the click with no wait, so the button has to push the page synchronously.
  auto* opened = qobject_cast<PracticePage*>(router.currentScreen());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->controller().args().lang, "python");
  EXPECT_EQ(opened->controller().phaseNo(), 2);
  scope->setRouter(nullptr);
}

// ---- the preview ---------------------------------------------------------------------------------

TEST(PracticePreview, LinesAreColouredByOnePatternForEveryLanguage) {
  // Each run is start, length and kind. In the first row 42 starts at column 8 and is 2 long, and
  // the quoted "hi" starts at 19 and is 4 long with its quotes. Text that gets no colour has no
  // run, and the 2 in "// 2" belongs to the comment, not to a number.
  const struct {
    const char* what;
    const char* line;
    const char* lang;
    QList<TokenRun> runs;
  } cases[] = {
      {"keyword, number, string", R"(int x = 42; printf("hi");)", "c",
       {{0, 3, PK::keyword}, {8, 2, PK::number}, {12, 6, PK::keyword}, {19, 4, PK::string}}},
      {"a backslash spoils the string", R"(print("a\n"))", "python", {{0, 5, PK::keyword}}},
      {"keyword inside a longer name stays plain", "format printer", "c", {}},
      {"hash comment in C", "#include <stdio.h>", "c", {{0, 18, PK::comment}}},
      {"slash comment in Python", "x = 1 // 2", "python", {{4, 1, PK::number}, {6, 4, PK::comment}}},
      {"single quotes and a fraction", "var s = 'ok'; 3.14", "dart",
       {{0, 3, PK::keyword}, {8, 4, PK::string}, {14, 4, PK::number}}},
      {"unknown language uses dart's words", "String s", "ruby", {{0, 6, PK::keyword}}},
      {"case counts", "string String", "cpp", {{0, 6, PK::keyword}}},
  };
  for (const auto& c : cases) EXPECT_EQ(practice_preview::highlightLine(c.line, c.lang), c.runs) << c.what;
}

TEST(PracticePreview, RegionLinesRunFromStartMarkerToEndMarker) {
  const QString start = "// ====== KERJAKAN DI SINI ======", end = "// ====== SELESAI ======";
  const struct {
    const char* what;
    QString text;
    const char* lang;
    QList<bool> region;
  } cases[] = {
      {"markers on lines 3 and 6", "a\nb\n  " + start + "\nx\ny\n  " + end + "\nz", "c",
       {false, false, true, true, true, true, false}},
      {"start without end marks to the end", "a\r\n" + start + "\r\nb\r\n", "dart", {false, true, true, true}},
      {"end without start marks nothing", "a\n" + end, "dart", {false, false}},
      {"python with // markers", start + "\n" + end, "python", {false, false}},
  };
  for (const auto& c : cases) {
    QList<bool> region;
    for (const auto& line : practice_preview::templateLines(c.text, c.lang)) region << line.region;
    EXPECT_EQ(region, c.region) << c.what;
  }
}

TEST_F(PracticeScreens, ThePreviewCardSummarisesLoadsAndNotes) {
  ASSERT_TRUE(login().session);
  TeacherPracticePreviewCard card(*scope, QString("RPL-XA"));
  card.resize(700, 900);
  card.show();
  PracticePreviewController& c = card.controller();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.summaryLoading(); }, 5000));
  const QList<PracticePhaseSummary> phases = c.summaryPhases();
  ASSERT_EQ(phases.size(), 2);
  // The 6 tasks are the sum of the language counts, 1 + 2 + 1 + 1 + 1. The second chip has no
  // language part.
  EXPECT_EQ(PracticePreviewController::chipText(phases[0]),
            "Fase 1: 6 tgs · 13 tes (7 contoh) · dart 1, python 2, c 1, cpp 1, pascal 1");
  EXPECT_EQ(PracticePreviewController::chipText(phases[1]), "Fase 2: 1 tgs · 2 tes (1 contoh)");
  EXPECT_EQ(c.resultNote(), QString("Belum ada assignment untuk fase 1 / bahasa dart."));

  // Choices change only the note; the button loads.
  card.langChoice()->setCurrentIndex(3);
  // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so the test
  // emits it by hand. Index 3 is cpp and index 1 is python.
  emit card.langChoice()->activated(3);
  QPushButton* chip = card.findChild<QPushButton*>("phaseChip:2");
  ASSERT_TRUE(chip);
  chip->click();
  EXPECT_EQ(c.resultNote(), QString("Belum ada assignment untuk fase 2 / bahasa cpp."));
  EXPECT_EQ(card.phaseChoice()->currentText(), "Fase 2");
  // Neither the language choice nor the phase chip may fetch anything.
  EXPECT_EQ(server.count("/api/practice_get.php"), 0);
  card.langChoice()->setCurrentIndex(1);
  emit card.langChoice()->activated(1);
  card.loadButton()->click();
  // The reply can only be handled once the event loop runs, so the busy text is still there right
  // after the click.
  EXPECT_EQ(card.loadButton()->text(), "Memuat…");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.loading(); }, 5000));
  ASSERT_EQ(c.assignments().size(), 1);
  QTest::qWait(50);  // laid out
  const auto previews = card.findChildren<PracticeTemplatePreview*>();
  ASSERT_EQ(previews.size(), 1);
  EXPECT_TRUE(previews[0]->isReadOnly());
  EXPECT_GE(previews[0]->height(), 96);

  // A failed load empties the list and says so; phase 1 is closed.
  server.replyOnce("/api/practice_get.php", qvtest::ScriptedReply(500));
  // The key names the class, language and phase just loaded. It is removed so that nothing stored
  // under it can stand in for the failed reply.
  prefs->remove("practice_v2_RPL-XA_python_2");
  card.loadButton()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.loading(); }, 5000));
  EXPECT_EQ(c.resultNote(), QString("Gagal mengambil data — periksa koneksi ke server."));
  // Either state is accepted, since a removed preview may be hidden first and deleted later.
  EXPECT_TRUE(card.findChildren<PracticeTemplatePreview*>().isEmpty() ||
              !card.findChildren<PracticeTemplatePreview*>()[0]->isVisible());
  // The language is still python. A closed phase must give its own note, different from the one
  // for a failed connection.
  c.setPhase(1);
  card.loadButton()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.loading(); }, 5000));
  EXPECT_EQ(c.resultNote(),
            QString("Token fase 1 belum aktif — assignment hanya dirilis saat token aktif (sama seperti ulangan harian)."));

  // No class code: nothing is asked and the load says what is missing.
  server.clearRequests();
  // The requests were cleared just before, so the final check sees only what happens from here on.
  TeacherPracticePreviewCard empty(*scope, std::nullopt);
  empty.controller().load();
  EXPECT_EQ(empty.controller().resultNote(), QString("Kode kelas kosong — isi dulu di kartu Kelas di atas."));
  // Gives a request that is sent late the time to show up before the list is checked.
  QTest::qWait(50);
  EXPECT_TRUE(server.requests().isEmpty());
}
