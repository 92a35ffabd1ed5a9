// The lesson plan page: both layouts, selection and its fade, the meeting
// cards, and the PDF download through the save dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <memory>

#include "controllers/native_file_dialog.h"
#include "pages/learning/modul_ajar_page.h"
#include "services/core/preferences.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/snack_bar.h"

namespace {

// Members are built in the order they are declared: the scope takes the preferences and the router
// takes the stack, so each must stand after what it uses. By default motion is reduced and the
// window is 1200 x 800, which gives the wide layout; tests that look at animations pass false.
struct Fixture {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  AppScope scope{*prefs};
  QStackedWidget stack;
  Router router{&stack};
  explicit Fixture(bool reduceMotion = true, QSize size = {1200, 800}) {
    scope.setReduceMotion(reduceMotion);
    scope.setRouter(&router);
    router.setTransitionMs(0);
    // A base page goes in first, so the lesson plan page that open() pushes is never the router's
    // first page.
    router.push(new QWidget, "base");
    stack.resize(size);
    stack.show();
  }
  // The page is handed to the router and the test just borrows the pointer; nothing in the tests
  // deletes it. Reduced motion and the window size are already set by then, so the page starts out
  // under them.
  ModulAjarPage* open() {
    auto* page = new ModulAjarPage(scope);
    router.push(page, "lesson-plan");
    return page;
  }
};

// Answers the save dialog with a fixed path (or a cancel), after the event loop turns.
class ScriptedDialogs : public FileDialogBackend {
 public:
  // What the next save() answers; an empty optional is a cancel. It has to be set before the
  // download starts, because save() copies it when it is called.
  std::optional<QString> answer;
  // Each save request as "name|prompt", so a test can check both with one string.
  QStringList asked;
  void save(const QString& name, const QString& prompt, Done done) override {
    asked << name + u'|' + prompt;
    // The zero timer calls back after save() has returned, which leaves the caller in its waiting
    // state long enough to be examined. The lambda holds copies of the callback and the answer, so
    // a later change to the answer does not reach a request already made.
    QTimer::singleShot(0, [done, a = answer] { done(a); });
  }
  void open(const QString&, const QString&, Done done) override { done(std::nullopt); }
};

}  // namespace

TEST(ModulAjarPage, OpensWideOnMeetingOneAndSwitchesAt900) {
  // 900 is the narrowest width that is still wide: 899 below gives the narrow cards and 900 brings
  // the sidebar back, with meeting index 4 still selected after both changes.
  Fixture f(true, {900, 800});
  ModulAjarPage* page = f.open();
  EXPECT_TRUE(page->isWide());
  EXPECT_EQ(page->selectedIndex(), 0);
  EXPECT_EQ(page->topBarTitle(), page->plan().elemen);
  EXPECT_EQ(page->topBarSubtitle(),
            QStringLiteral("Dasar-Dasar Pengembangan Perangkat Lunak dan Gim · Kelas X SMK · Pertemuan 1 dari 18"));
  EXPECT_EQ(page->sidebarClassLine(), QStringLiteral("Kelas X SMK — 18 pertemuan"));
  EXPECT_TRUE(page->tiles()[0]->isSelected());
  // Wide: the selected meeting always open, no chevron, taps on its header ignored.
  PertemuanCard* card = page->selectedCard();
  EXPECT_TRUE(card->isExpanded());
  EXPECT_FALSE(card->chevron()->isVisibleTo(card));
  QTest::mouseClick(card->header(), Qt::LeftButton);
  EXPECT_TRUE(card->isExpanded());

  page->selectMeeting(4);
  f.stack.resize(899, 800);
  EXPECT_FALSE(page->isWide());
  ASSERT_EQ(page->narrowCards().size(), 18);
  f.stack.resize(900, 800);
  EXPECT_TRUE(page->isWide());
  EXPECT_EQ(page->selectedIndex(), 4);
  EXPECT_TRUE(page->tiles()[4]->isSelected());
}

TEST(ModulAjarPage, SidebarTilesMoveBetweenTheirLooksIn200Ms) {
  Fixture f(false);
  ModulAjarPage* page = f.open();
  SidebarPertemuanTile* first = page->tiles()[0];
  SidebarPertemuanTile* fifth = page->tiles()[4];
  EXPECT_EQ(first->selectedAmount(), 1.0) << "the opening selection shows at once";
  page->selectMeeting(4);
  EXPECT_EQ(fifth->lookAnimation()->duration(), 200);
  EXPECT_EQ(fifth->lookAnimation()->state(), QAbstractAnimation::Running);
  EXPECT_EQ(first->lookAnimation()->state(), QAbstractAnimation::Running);
  // The animation is moved by hand, so no real time has to pass. 100 of 200 ms is partway, and the
  // checks ask merely for a value strictly between 0 and 1, which does not tie them to an easing
  // curve; at 200 ms the end values must be exact.
  fifth->lookAnimation()->setCurrentTime(100);
  first->lookAnimation()->setCurrentTime(100);
  EXPECT_GT(fifth->selectedAmount(), 0.0);
  EXPECT_LT(fifth->selectedAmount(), 1.0);
  EXPECT_GT(first->selectedAmount(), 0.0);
  EXPECT_LT(first->selectedAmount(), 1.0);
  fifth->lookAnimation()->setCurrentTime(200);
  first->lookAnimation()->setCurrentTime(200);
  EXPECT_EQ(fifth->selectedAmount(), 1.0);
  EXPECT_EQ(first->selectedAmount(), 0.0);
  // Reduced motion: the looks change at once.
  Fixture still(true);
  ModulAjarPage* calm = still.open();
  calm->selectMeeting(2);
  EXPECT_EQ(calm->tiles()[2]->selectedAmount(), 1.0);
  EXPECT_EQ(calm->tiles()[0]->selectedAmount(), 0.0);
  // A long title keeps two lines, the rest cut with an ellipsis.
  for (SidebarPertemuanTile* tile : page->tiles()) EXPECT_LE(tile->shownTitle().count(u'\n'), 1);
  // U+2026 is the ellipsis. The third meeting's title is one that does not fit in two lines.
  EXPECT_TRUE(page->tiles()[2]->shownTitle().endsWith(QChar(0x2026)));
}

TEST(ModulAjarPage, SelectionShowsTheMeetingAndEveryTapReplaysTheFade) {
  Fixture f(false);
  ModulAjarPage* page = f.open();
  // Opening the page counts as the first run of the fade, so the two taps on tile 8 below must
  // bring the count from 1 to 3.
  const int opened = page->fadeRuns();
  EXPECT_EQ(opened, 1);
  QTest::mouseClick(page->tiles()[8], Qt::LeftButton);
  EXPECT_EQ(page->selectedIndex(), 8);
  EXPECT_EQ(page->selectedCard()->pertemuan().nomor, 9);
  EXPECT_TRUE(page->topBarSubtitle().endsWith(QStringLiteral("Pertemuan 9 dari 18")));
  EXPECT_EQ(page->fadeAnimation()->state(), QAbstractAnimation::Running);
  // The same tile again: the fade starts over.
  page->fadeAnimation()->setCurrentTime(390);
  QTest::mouseClick(page->tiles()[8], Qt::LeftButton);
  EXPECT_EQ(page->fadeRuns(), opened + 2);
  // A fade that had simply gone on would stand at 390 ms or later; a time under 100 shows a
  // restart and leaves some room for the time the click itself takes.
  EXPECT_LT(page->fadeAnimation()->currentTime(), 100);
  // Keys move the selection; the ends hold.
  QApplication::setActiveWindow(&f.stack);
  // Key presses are sent to the page itself, so it takes the focus first. Down goes from index 8
  // to 9 and Ctrl+PageUp back to 8.
  page->setFocus();
  QTest::keyClick(page, Qt::Key_Down);
  EXPECT_EQ(page->selectedIndex(), 9);
  QTest::keyClick(page, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(page->selectedIndex(), 8);
  // Index 17 is the last of the 18 meetings, so Down has nowhere to go and must not wrap round to
  // 0.
  page->selectMeeting(17);
  QTest::keyClick(page, Qt::Key_Down);
  EXPECT_EQ(page->selectedIndex(), 17);
}

TEST(ModulAjarPage, MeetingCardsShowTheirTagsStagesAndNumbers) {
  Fixture f;
  ModulAjarPage* page = f.open();
  // Indexes count from 0, so 8 is meeting 9. The lists are compared whole, which fixes the order
  // too: "Game" stands before "Tes" on the last meeting.
  const struct {
    int index;
    QStringList tags;
  } cases[] = {{0, {}}, {8, {"Tes"}}, {16, {}}, {17, {"Game", "Tes"}}};
  for (const auto& c : cases) {
    page->selectMeeting(c.index);
    EXPECT_EQ(page->selectedCard()->tagTexts(), c.tags) << c.index;
  }
  page->selectMeeting(0);
  EXPECT_EQ(page->selectedCard()->stageTitles(),
            QStringList({"MEMAHAMI (BERKESADARAN)", "MEMAHAMI (BERMAKNA)", "MENGAPLIKASI (BERMAKNA)", "MEREFLEKSI"}));
  // The reflecting stage has its numbered sentences and no step list.
  QList<QWidget*> stages = page->selectedCard()->body()->findChildren<QWidget*>("tahapCard");
  // An assert, because the lines below index stages 0 and 3 and must not run on a shorter list.
  ASSERT_EQ(stages.size(), 4);
  EXPECT_FALSE(stages[3]->findChildren<QLabel*>("tahapSentence").isEmpty());
  EXPECT_TRUE(stages[3]->findChildren<QLabel*>("tahapStep").isEmpty());
  EXPECT_FALSE(stages[0]->findChildren<QLabel*>("tahapStep").isEmpty());
  // Meeting 1's first stage: three sentences, the question kept with the sentence after it.
  const QList<QLabel*> sentences = stages[0]->findChildren<QLabel*>("tahapSentence");
  ASSERT_EQ(sentences.size(), 3);
  EXPECT_TRUE(sentences[2]->text().startsWith(QStringLiteral("Pertanyaan pemantik: \"Pernahkah")));
}

TEST(ModulAjarPage, NarrowCardsOpenAndCloseOnTheirOwn) {
  Fixture f(true, {600, 900});
  ModulAjarPage* page = f.open();
  ASSERT_FALSE(page->isWide());
  QList<PertemuanCard*> cards = page->narrowCards();
  for (PertemuanCard* c : cards) EXPECT_FALSE(c->isExpanded());
  // Two cards are opened one after the other: the second must not close the first, and closing
  // card 2 again must leave card 5 open.
  QTest::mouseClick(cards[2]->header(), Qt::LeftButton);
  QTest::mouseClick(cards[5]->header(), Qt::LeftButton);
  EXPECT_TRUE(cards[2]->isExpanded());
  EXPECT_TRUE(cards[5]->isExpanded());
  EXPECT_FALSE(cards[3]->isExpanded());
  QTest::mouseClick(cards[2]->header(), Qt::LeftButton);
  EXPECT_FALSE(cards[2]->isExpanded());
  EXPECT_TRUE(cards[5]->isExpanded());
  // By keyboard: Down moves to a card, Enter opens it.
  QApplication::setActiveWindow(&f.stack);
  cards[0]->header()->setFocus();
  // The key goes to whichever widget has the focus, so the Return further down reaches card 1 just
  // because this Down moved the focus there.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_TRUE(cards[1]->header()->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(cards[1]->isExpanded());
}

TEST(ModulAjarPage, DownloadAsksWhereWritesAndBlocksBothControlsMeanwhile) {
  Fixture f;
  ScriptedDialogs dialogs;
  // The backend is set for the whole process and points at a local object, so it is put back to
  // null at the end, before that object goes.
  NativeFileDialog::setBackend(&dialogs);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("rpp.pdf"));
  {
    // An older file already lies at the chosen path, so the download has to replace it. The braces
    // close it, and so flush its bytes, before the page writes there.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(300000, 'x'));
  }
  ModulAjarPage* page = f.open();
  f.stack.resize(700, 800);   // the narrow layout's control exists too
  f.stack.resize(1200, 800);
  ASSERT_EQ(page->downloadButtons().size(), 2);
  QSignalSpy done(page, &ModulAjarPage::downloadFinished);

  dialogs.answer = path;
  QTest::mouseClick(page->downloadButtons()[1], Qt::LeftButton);
  // The dialog's answer still waits on its zero timer here, so the page must count as downloading
  // from the click on, not from the moment a path is known.
  EXPECT_TRUE(page->isDownloading());
  for (QToolButton* b : page->downloadButtons()) EXPECT_FALSE(b->isEnabled());
  // Waiting runs the event loop, which delivers the dialog's answer and lets the download go on to
  // its end.
  ASSERT_TRUE(done.wait(30000));
  EXPECT_EQ(dialogs.asked, QStringList{QStringLiteral("RPP_X_Algoritma_dan_pemrograman_dasar.pdf|Simpan RPP")});
  EXPECT_EQ(done.last().first().toString(), path);
  for (QToolButton* b : page->downloadButtons()) EXPECT_TRUE(b->isEnabled());
  ASSERT_NE(SnackBar::current(page), nullptr);
  EXPECT_EQ(SnackBar::current(page)->text(), QStringLiteral("PDF berhasil disimpan!"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(5), QByteArray("%PDF-"));
  EXPECT_LT(file.size(), 300000 + 1);

  // A cancel writes and says nothing.
  SnackBar::current(page)->dismiss();
  dialogs.answer.reset();
  page->downloadPdf();
  ASSERT_TRUE(done.wait(30000));
  // A cancel ends with downloadFinished as well, carrying an empty path, so a listener is not left
  // waiting. The earlier message was dismissed first, so the null check after this speaks for the
  // cancel alone.
  EXPECT_EQ(done.last().first().toString(), QString());
  EXPECT_EQ(SnackBar::current(page), nullptr);

  // A path that cannot be written: "Gagal: " and the reason.
  dialogs.answer = dir.path();   // a folder is no file
  page->downloadPdf();
  ASSERT_TRUE(done.wait(30000));
  ASSERT_NE(SnackBar::current(page), nullptr);
  EXPECT_TRUE(SnackBar::current(page)->text().startsWith(QStringLiteral("Gagal: ")));
  NativeFileDialog::setBackend(nullptr);
}
