// The application's text dialog: each kind of field confirmed from the
// keyboard, the answer given once whichever way the dialog closes, and a
// refused answer keeping the dialog open with its reason.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

#include "widgets/auto_close_text_field.h"
#include "widgets/text_input_dialog.h"

namespace {

// Records each answer in order, so a dialog that answers twice shows up as two entries. A
// cancelled dialog gives nullopt, which stays distinct from an empty string. The sink keeps a
// pointer to this object, so the object must not move or go away while a dialog can still answer.
struct Answers {
  std::vector<std::optional<QString>> got;
  std::function<void(std::optional<QString>)> sink() {
    return [this](std::optional<QString> a) { got.push_back(a); };
  }
};

// Fills in a complete request, so each test changes only what it is about. The name is checked as
// the dialog's object name, and the tests find its children by names that begin with the value of
// parts, such as askField and askOk.
TextRequest request(TextRequest::Field field, bool trimmed = false) {
  TextRequest r;
  r.title = QStringLiteral("Nama");
  r.prompt = QStringLiteral("Nama file");
  r.field = field;
  r.trimmed = trimmed;
  r.dark = false;
  r.name = QStringLiteral("askDialog");
  r.parts = QStringLiteral("ask");
  return r;
}

// The editor inside the dialog's field, whatever kind it is.
QWidget* editorOf(QDialog* d) {
  // Keys for a wrapped field must go to the editor inside it, because the wrapper is only its
  // container. A missing field gives null, since qobject_cast passes null through.
  QWidget* field = d->findChild<QWidget*>(QStringLiteral("askField"));
  if (auto* wrapped = qobject_cast<AutoCloseTextField*>(field)) return wrapped->editor();
  return field;
}

}  // namespace

TEST(TextInputDialog, EachFieldIsConfirmedFromTheKeyboard) {
  struct Case {
    TextRequest::Field field;
    bool trimmed;
    const char* typed;
    Qt::KeyboardModifiers confirm;
    QString answer;
  };
  // The first two cases type the same text, so only the trimmed flag can explain the lost outer
  // spaces.
  const Case cases[] = {
      {TextRequest::Field::line, false, " rata2 ", Qt::NoModifier, " rata2 "},
      {TextRequest::Field::line, true, " rata2 ", Qt::NoModifier, "rata2"},
      // Brackets close as they are typed; the closer typed over steps past it.
      {TextRequest::Field::bracketLine, true, "f(x)", Qt::NoModifier, "f(x)"},
  };
  QWidget host;
  for (const Case& c : cases) {
    Answers a;
    // askText returns while the dialog is still open, and the answer comes later through the sink.
    // QPointer turns null if the dialog is deleted, so it never dangles.
    QPointer<QDialog> d = askText(&host, request(c.field, c.trimmed), a.sink());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->objectName(), "askDialog");
    EXPECT_EQ(d->findChild<QLabel*>("askPrompt")->text(), "Nama file");
    QTest::keyClicks(editorOf(d), QString::fromUtf8(c.typed));
    QTest::keyClick(editorOf(d), Qt::Key_Return, c.confirm);
    ASSERT_EQ(a.got.size(), 1u) << c.typed;
    EXPECT_EQ(a.got[0], std::optional<QString>(c.answer)) << c.typed;
  }

  // Several lines: Enter starts a new one, Ctrl+Enter confirms.
  Answers a;
  QPointer<QDialog> d = askText(&host, request(TextRequest::Field::lines), a.sink());
  auto* lines = d->findChild<QPlainTextEdit*>("askField");
  ASSERT_TRUE(lines);
  QTest::keyClicks(lines, "3");
  QTest::keyClick(lines, Qt::Key_Return);
  // Plain Enter must not answer here; its line break appears later in "3\n4".
  EXPECT_TRUE(a.got.empty());
  QTest::keyClicks(lines, "4");
  QTest::keyClick(lines, Qt::Key_Return, Qt::ControlModifier);
  ASSERT_EQ(a.got.size(), 1u);
  EXPECT_EQ(a.got[0], std::optional<QString>("3\n4"));
}

TEST(TextInputDialog, AnswersOnceWhicheverWayItCloses) {
  QWidget host;
  {
    // Each block has its own Answers, which dies before the host does, so the dialog must have
    // finished answering by the end of the block.
    Answers a;
    TextRequest r = request(TextRequest::Field::line);
    r.initial = QStringLiteral("lama");
    QPointer<QDialog> d = askText(&host, r, a.sink());
    EXPECT_EQ(d->findChild<QLineEdit*>("askField")->text(), "lama");
    d->findChild<QPushButton*>("askCancel")->click();
    d->reject();  // closing again says nothing more
    ASSERT_EQ(a.got.size(), 1u);
    // Cancelling drops the initial text: the answer is nullopt and not "lama".
    EXPECT_EQ(a.got[0], std::nullopt);
  }
  {
    Answers a;
    QPointer<QDialog> d = askText(&host, request(TextRequest::Field::line), a.sink());
    d->findChild<QLineEdit*>("askField")->setText("x");
    d->findChild<QPushButton*>("askOk")->click();
    // Rejecting after OK must not add a nullopt behind the accepted "x".
    d->reject();
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_EQ(a.got[0], std::optional<QString>("x"));
  }
  {
    Answers a;
    QPointer<QDialog> d = askText(&host, request(TextRequest::Field::line), a.sink());
    d->close();  // dismissed
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_EQ(a.got[0], std::nullopt);
  }
}

TEST(TextInputDialog, RefusedAnswerKeepsTheDialogOpenWithItsReason) {
  QWidget host;
  Answers a;
  TextRequest r = request(TextRequest::Field::line, true);
  // An empty string means the answer is acceptable; anything else is the reason shown to the user.
  r.problem = [](const QString& s) { return s.isEmpty() ? QStringLiteral("Nama kosong.") : QString(); };
  QPointer<QDialog> d = askText(&host, r, a.sink());
  auto* field = d->findChild<QLineEdit*>("askField");
  auto* error = d->findChild<QLabel*>("askError");
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->isHidden());
  // Three spaces are not empty by themselves, so the refusal shows that the text is trimmed before
  // problem sees it.
  field->setText("   ");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(a.got.empty());
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(error->isHidden());
  EXPECT_EQ(error->text(), "Nama kosong.");
  field->setText(" data ");
  d->findChild<QPushButton*>("askOk")->click();
  // The refused attempt left no entry, so the corrected text is the first and only answer.
  ASSERT_EQ(a.got.size(), 1u);
  EXPECT_EQ(a.got[0], std::optional<QString>("data"));
}
