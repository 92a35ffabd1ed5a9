// The auto-closing text field typed into offscreen, one line and several.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "widgets/auto_close_text_field.h"

namespace {

// Simulated keystrokes go to the inner editor of an AutoCloseTextField, and the tests then read
// the text and caret through the field itself. A table of Typing rows is played by type() into a
// one-line and a two-line field, which have different editors inside. The remaining tests cover
// changes that are not plain typing: pasting, replacing a selection, undo, and text longer than
// the visible lines.
struct Typing {
  const char* what;
  const char* start;  // the text before, caret at the end
  const char* keys;   // typed as characters; "<" is Backspace, ">" is Delete, "^" is Left
  const char* text;
  int caret;
};

void type(QWidget* w, const char* keys) {
  // Characters are sent one at a time, so the field reacts to each before the next arrives. The
  // three marker characters can therefore not be typed as text in a case.
  for (const char* k = keys; *k; ++k) {
    if (*k == '<') QTest::keyClick(w, Qt::Key_Backspace);
    else if (*k == '>') QTest::keyClick(w, Qt::Key_Delete);
    else if (*k == '^') QTest::keyClick(w, Qt::Key_Left);
    else QTest::keyClicks(w, QString(QChar(*k)));
  }
}

// The nested row goes f(|), f(a|), f(a[|]), which leaves the caret at 4, inside the inner pair.
// Rows with a single character left over, such as the quote after n, are those where no partner
// may be added.
const Typing kCases[] = {
    {"( in an empty field", "", "(", "()", 1},
    {") then steps over", "", "()", "()", 2},
    {"quote after a letter", "n", "'", "n'", 2},
    {"quote after a space", "n ", "'", "n ''", 3},
    {"{ after //", "// a ", "{", "// a {", 6},
    {"backspace between [ ]", "", "[<", "", 0},
    {"delete between [ ]", "", "[>", "", 0},
    {"backspace after ()", "", "()<", "", 0},
    {"nested", "f", "(a[", "f(a[])", 4},
};

// The parameter is the number of lines given to the field.
class AutoCloseField : public ::testing::TestWithParam<int> {};

TEST_P(AutoCloseField, TypingCases) {
  const int lines = GetParam();
  for (const Typing& c : kCases) {
    AutoCloseTextField field(lines);
    field.show();
    field.setText(QString::fromUtf8(c.start));
    const int end = field.text().size();
    field.setSelection(TextSelection::collapsed(end));
    // Each row has a new field, and the caret is put at the end explicitly before typing, so no
    // row depends on another or on where setText leaves the caret.
    type(field.editor(), c.keys);
    EXPECT_EQ(field.text().toStdString(), c.text) << c.what << " (" << lines << " lines)";
    EXPECT_EQ(field.selection(), TextSelection::collapsed(c.caret)) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoLines, AutoCloseField, ::testing::Values(1, 2));

TEST(AutoCloseTextField, PastesAndReplacementsStayAsTheyCame) {
  AutoCloseTextField field;
  field.show();
  QSignalSpy changed(&field, &AutoCloseTextField::textChanged);
  QApplication::clipboard()->setText(QStringLiteral("(a"));
  // The pasted text holds an opening bracket but arrives as two characters at once, so no closing
  // one is expected.
  field.lineEdit()->paste();
  EXPECT_EQ(field.text(), QStringLiteral("(a"));
  // A selection replaced by one typed character is left as typed.
  field.setText(QStringLiteral("abc"));
  field.setSelection(TextSelection::range(0, 3));
  QTest::keyClicks(field.editor(), QStringLiteral("("));
  EXPECT_EQ(field.text(), QStringLiteral("("));
  EXPECT_EQ(changed.last().first().toString(), QStringLiteral("("));
}

// Undo changes the text behind the field's back; the next keystroke is still
// compared with what the field shows.
TEST(AutoCloseTextField, PairsAgainAfterUndo) {
  AutoCloseTextField field;
  field.show();
  QTest::keyClicks(field.editor(), QStringLiteral("x("));
  ASSERT_EQ(field.text(), QStringLiteral("x()"));
  field.lineEdit()->undo();
  // Moves the caret to the end without selecting, so the next key inserts there whatever the undo
  // left selected.
  field.lineEdit()->end(false);
  QTest::keyClicks(field.editor(), QStringLiteral("["));
  // Says only that the text ends in "[]", as the test does not fix how much one undo takes back.
  EXPECT_EQ(field.text(), field.text().left(field.text().size() - 2) + QStringLiteral("[]"));
  EXPECT_EQ(field.selection(), TextSelection::collapsed(field.text().size() - 1));
}

TEST(AutoCloseTextField, SeveralLinesKeepTheirHeight) {
  AutoCloseTextField two(2);
  AutoCloseTextField one(1);
  EXPECT_NE(two.textEdit(), nullptr);
  EXPECT_EQ(two.lineEdit(), nullptr);
  EXPECT_EQ(two.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  // Four lines in a field made for two: neither these nor a fifth may make it taller.
  two.setText(QStringLiteral("a\nb\nc\nd"));
  const int h = two.textEdit()->height();
  two.textEdit()->appendPlainText(QStringLiteral("e"));
  EXPECT_EQ(two.textEdit()->height(), h);
  EXPECT_GT(h, one.lineEdit()->sizeHint().height() / 2);
}

}  // namespace
