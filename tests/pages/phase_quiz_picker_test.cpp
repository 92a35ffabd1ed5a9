// The phase exam picker sheet: its chips, its rows (the built-in quiz's
// size), the pick a row gives back, and dismissing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "pages/tutorial/phase_quiz_picker.h"

TEST(PhaseQuizPicker, ChipsRowsAndThePick) {
  QWidget host;
  host.resize(1000, 700);
  host.show();
  std::optional<PhaseQuizPick> picked;
  int answers = 0;
  PhaseQuizPickerSheet* sheet = showPhaseQuizPicker(&host, [&](std::optional<PhaseQuizPick> p) {
    picked = p;
    ++answers;
  });
  QStringList chips;
  for (const PhaseQuizLang& l : phaseQuizLangs()) {
    chips << l.label;
    EXPECT_TRUE(sheet->findChild<QPushButton*>("langChip:" + l.lang)) << l.lang.toStdString();
  }
  EXPECT_EQ(chips, QStringList({"Dart", "Python", "C", "C++", "Pascal"}));
  EXPECT_EQ(sheet->selectedLang(), "dart");
  EXPECT_TRUE(sheet->findChild<QPushButton*>("langChip:dart")->isChecked());
  sheet->findChild<QPushButton*>("langChip:cpp")->click();
  QPushButton* third = sheet->findChild<QPushButton*>("phaseRow:2");
  ASSERT_TRUE(third);
  EXPECT_EQ(third->findChild<QLabel*>("phaseRowLine")->text(), QString::fromUtf8("Fase 3 \u00B7 5 soal"));
  third->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers == 1; }, 2000));
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->lang, "cpp");
  EXPECT_EQ(picked->label, "C++");
  EXPECT_EQ(picked->phaseIndex, 2);

  // Opened again after a pick: Dart again; Esc gives nothing.
  PhaseQuizPickerSheet* again = showPhaseQuizPicker(&host, [&](std::optional<PhaseQuizPick> p) {
    picked = p;
    ++answers;
  });
  EXPECT_EQ(again->selectedLang(), "dart");
  QTest::keyClick(again, Qt::Key_Right);  // arrows change the language
  EXPECT_EQ(again->selectedLang(), "python");
  QTest::keyClick(again, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers == 2; }, 2000));
  EXPECT_FALSE(picked);
}
