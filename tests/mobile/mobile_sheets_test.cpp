// The phone screen's input card and sheets as a user meets them: where the
// card sits and that it answers once and keeps the keyboard to itself; the
// result sheet and the code sheet covering the screen (a tap above closes
// them and does nothing else, a swipe down the result sheet's header closes
// it, a tap on it folds it); the code sheet's Enter and Escape.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

#include "controllers/mobile/mobile_run_controller.h"
#include "pages/mobile/mobile_input_card.h"
#include "pages/mobile/mobile_sheets.h"
#include "pages/mobile/mobile_widgets.h"
#include "phone_fixture.h"
#include "widgets/flowchart_canvas.h"

namespace {

TEST(MobileSheets, TheInputCardIsTheScreenWidthLess48Within280To720) {
  const struct {
    int screen, left, width;
  } cases[] = {{300, 10, 280}, {400, 24, 352}, {1000, 140, 720}};
  for (const auto& c : cases) {
    const QRect r = MobileInputCard::cardRect(QSize(c.screen, 800), 64, 150);
    EXPECT_EQ(r.x(), c.left) << c.screen;
    EXPECT_EQ(r.width(), c.width) << c.screen;
    EXPECT_EQ(r.y(), 64);
  }
}

TEST(MobileSheets, TheCardAnswersOnceAndKeepsTheKeyboard) {
  QWidget page;
  page.resize(400, 850);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

  // Two quick OKs: the first answer only; an empty field answers "" (not none).
  QStringList answers;
  auto* card = new MobileInputCard(&page, "Masukan n", 64, false);
  card->answered = [&answers](std::optional<QString> a) { answers << (a ? QString("[" + *a + "]") : QString("none")); };
  card->okButton()->click();
  card->field()->setText("5");
  card->okButton()->click();
  EXPECT_EQ(answers, QStringList{"[]"});

  // Tab goes round the field, Batal and OK; nothing of the page beneath.
  auto* behind = new QPushButton("behind", &page);
  behind->show();
  card = new MobileInputCard(&page, "Masukan n", 64, false);
  card->answered = [&answers](std::optional<QString> a) { answers << (a ? QString("[" + *a + "]") : QString("none")); };
  ASSERT_TRUE(QTest::qWaitFor([card] { return card->field()->hasFocus(); }, 1000));
  QStringList ring;
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ring << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(ring, (QStringList{"inputCancel", "inputOk", "inputField", "inputCancel"}));
  // Escape on a button cancels, as on the field.
  QTest::keyClick(card->cancelButton(), Qt::Key_Escape);
  EXPECT_EQ(answers, (QStringList{"[]", "none"}));

  // Enter on the focused OK button answers with the field.
  card = new MobileInputCard(&page, "Masukan n", 64, false);
  card->answered = [&answers](std::optional<QString> a) { answers << (a ? QString("[" + *a + "]") : QString("none")); };
  card->field()->setText(" 12 ");
  card->okButton()->setFocus();
  QTest::keyClick(card->okButton(), Qt::Key_Return);
  EXPECT_EQ(answers.last(), "[12]");

  // An animated card answers at once and then fades out; its veil goes with it.
  QPointer<MobileInputCard> fading = new MobileInputCard(&page, "Masukan n", 64, true);
  fading->answered = [&answers](std::optional<QString> a) { answers << (a ? QString("[" + *a + "]") : QString("none")); };
  fading->field()->setText("3");
  fading->okButton()->click();
  EXPECT_EQ(answers.last(), "[3]");
  EXPECT_TRUE(fading && fading->isVisible()) << "still on its way out";
  EXPECT_TRUE(QTest::qWaitFor([&fading] { return !fading; }, 2000));
}

// Runs the doubling chart to its end (7 in the card): the result sheet opens.
MobileResultSheet* runToTheSheet(Phone& p) {
  doubling(p.model());
  p.c().run().runWithInterstitial();
  p.settle();
  MobileInputCard* card = p.page->inputCard();
  if (!card) return nullptr;
  card->field()->setText("7");
  card->okButton()->click();
  p.settle();
  return p.page->resultSheet();
}

TEST(MobileSheets, ATapAboveTheResultSheetClosesItAndDoesNothingElse) {
  Phone p;
  MobileResultSheet* sheet = runToTheSheet(p);
  ASSERT_TRUE(sheet && sheet->isVisible());
  // The Run button shows above the sheet: the tap closes the sheet, it
  // starts no run.
  QTest::mouseClick(p.page->runButton(), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&p] { return !p.page->resultSheet(); }, 2000));
  p.settle();
  EXPECT_FALSE(p.state().isRunning);
  EXPECT_FALSE(p.page->inputCard());
  // With the sheet gone the button works again.
  QTest::mouseClick(p.page->runButton(), Qt::LeftButton);
  p.settle();
  EXPECT_TRUE(p.state().isRunning);
}

TEST(MobileSheets, TheResultSheetsHeaderFoldsOnATapAndClosesOnASwipeDown) {
  Phone p;
  MobileResultSheet* sheet = runToTheSheet(p);
  ASSERT_TRUE(sheet);
  QWidget* header = sheet->findChild<QWidget*>("resultHeader");
  ASSERT_TRUE(header);
  // A point of the header itself, between the tabs and its buttons.
  const QPoint on(header->width() * 3 / 5, header->height() / 2);
  ASSERT_EQ(header->childAt(on), nullptr);
  const QPoint at = header->mapTo(sheet, on);
  QTest::mouseClick(sheet, Qt::LeftButton, {}, at);
  EXPECT_TRUE(sheet->collapsed());
  QTest::mouseClick(sheet, Qt::LeftButton, {}, at);
  EXPECT_FALSE(sheet->collapsed());
  // A short drag neither folds nor closes.
  QTest::mousePress(sheet, Qt::LeftButton, {}, at);
  QTest::mouseMove(sheet, at + QPoint(0, 30));
  QTest::mouseRelease(sheet, Qt::LeftButton, {}, at + QPoint(0, 30));
  EXPECT_FALSE(sheet->collapsed());
  EXPECT_TRUE(p.page->resultSheet());
  QTest::mousePress(sheet, Qt::LeftButton, {}, at);
  QTest::mouseMove(sheet, at + QPoint(0, 40));
  QTest::mouseMove(sheet, at + QPoint(0, MobileResultSheet::kSwipeCloseDistance + 10));
  QTest::mouseRelease(sheet, Qt::LeftButton, {}, at + QPoint(0, MobileResultSheet::kSwipeCloseDistance + 10));
  EXPECT_TRUE(QTest::qWaitFor([&p] { return !p.page->resultSheet(); }, 2000));
  EXPECT_FALSE(p.c().run().resultOpen());
}

TEST(MobileSheets, EnterPressesTheResultSheetsFocusedButtonElseClosesIt) {
  Phone p;
  MobileResultSheet* sheet = runToTheSheet(p);
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(QTest::qWaitFor([sheet] { return QApplication::activeWindow() == sheet; }, 2000));
  auto enterOn = [sheet](const char* name) {
    auto* b = sheet->findChild<QWidget*>(name);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
  };
  enterOn("viewTrace");
  EXPECT_EQ(sheet->runView(), 1);
  enterOn("resultTabSource");
  EXPECT_EQ(sheet->tab(), 1);
  enterOn("resultTabRun");
  EXPECT_EQ(sheet->tab(), 0);
  EXPECT_TRUE(p.page->resultSheet()) << "no button was left without an answer";
  sheet->findChild<QWidget*>("resultConsole")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&p] { return !p.page->resultSheet(); }, 2000));
}

TEST(MobileSheets, TheCodeSheetTakesEnterEscapeAndATapAbove) {
  Phone p;
  doubling(p.model());
  QPointer<QDialog> sheet = p.page->showCodeSheet();
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(QTest::qWaitFor([&sheet] { return QApplication::activeWindow() == sheet; }, 2000));
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(QGuiApplication::clipboard()->text().isEmpty()) << "Enter copies the code";
  QTest::keyClick(sheet, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&sheet] { return !sheet; }, 2000));

  // A tap on the canvas above the sheet closes it; the canvas takes nothing.
  sheet = p.page->showCodeSheet();
  ASSERT_TRUE(sheet);
  const MobileView view = p.state().view();
  QWidget* viewport = p.page->canvas()->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() / 2, 40));
  EXPECT_TRUE(QTest::qWaitFor([&sheet] { return !sheet; }, 2000));
  p.settle();
  EXPECT_EQ(p.state().view(), view);
  EXPECT_FALSE(p.state().selectedNodeId);
}

}  // namespace
