// The editor's references sheet and its rename and explain dialogs, opened
// from the context menu and used with the keyboard: what each changes, and
// that cancelling leaves the text alone.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "editor_host.h"

namespace {

using editor_test::Host;
using editor_test::keyIn;
using editor_test::openDialog;

const QString kProgram =
    "int main(void) {\n"
    "    int total = 0;\n"
    "    total = total + 5;\n"
    "    return total;\n"
    "}\n";

struct Opened {
  Host h;
  explicit Opened(const QString& fileName = "nilai.c", const QString& text = kProgram) {
    h.editor->setFileName(fileName);
    h.editor->setInitialText(text);
    h.editor->analyzeNow();
  }
  int at(const char* needle, int nth = 0) const {
    int i = -1;
    for (int k = 0; k <= nth; ++k) i = int(h.editor->text().indexOf(QString::fromUtf8(needle), i + 1));
    return i;
  }
};

// Moves the focus with Tab to the dialog's button labelled text.
bool tabToButton(QDialog* d, const QString& text) {
  for (int i = 0; i < 6; ++i) {
    if (auto* b = qobject_cast<QPushButton*>(d->focusWidget()); b && b->text() == text) return true;
    keyIn(d, Qt::Key_Tab);
  }
  return false;
}

QStringList labelTexts(QWidget* w) {
  QStringList out;
  for (QLabel* l : w->findChildren<QLabel*>()) out << l->text();
  return out;
}

TEST(EditorDialogs, ReferencesSheetJumpsToTheRowChosenByKeys) {
  Opened o;
  const int declared = o.at("total");
  ASSERT_TRUE(o.h.chooseFromMenu(declared, "findRefs"));
  QPointer<QDialog> sheet = openDialog("referencesSheet");
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(labelTexts(sheet).contains("Referensi: total — 4 kemunculan"));
  auto* list = sheet->findChild<QListWidget*>();
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->item(2)->text(), "total = total + 5;");
  // The list has the keyboard: two rows down and Enter jump to the third
  // occurrence, the sheet closes and the editor has the focus again.
  EXPECT_EQ(sheet->focusWidget(), list);
  keyIn(sheet, Qt::Key_Down);
  keyIn(sheet, Qt::Key_Down);
  keyIn(sheet, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(editor_test::closed(sheet));
  EXPECT_EQ(o.h.editor->selection(), TextSelection::collapsed(o.at("total", 2)));
  EXPECT_EQ(o.h.editor->text(), kProgram);

  // Escape closes it without moving the caret.
  ASSERT_TRUE(o.h.chooseFromMenu(declared, "findRefs"));
  sheet = openDialog("referencesSheet");
  ASSERT_TRUE(sheet);
  keyIn(sheet, Qt::Key_Down);
  keyIn(sheet, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(editor_test::closed(sheet));
  EXPECT_EQ(o.h.editor->selection(), TextSelection::collapsed(o.at("total", 2)));
}

TEST(EditorDialogs, RenameChangesEveryReferenceAndCancelChangesNothing) {
  Opened o;
  const int use = o.at("total", 3);
  ASSERT_TRUE(o.h.chooseFromMenu(use, "renameSym"));
  QPointer<QDialog> d = openDialog("renameDialog");
  ASSERT_TRUE(d);
  auto* field = d->findChild<QLineEdit*>("renameField");
  EXPECT_EQ(field->text(), "total");
  EXPECT_EQ(d->focusWidget(), field);
  EXPECT_EQ(field->selectedText(), "total");  // typing replaces the old name
  QTest::keyClicks(field, "jumlah");
  // Enter in the field does not submit.
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(o.h.editor->text(), kProgram);
  // Tab to "Ganti" and Enter presses it.
  ASSERT_TRUE(tabToButton(d, "Ganti"));
  keyIn(d, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(editor_test::closed(d));
  o.h.reactivate();
  QString renamed = kProgram;
  renamed.replace("total", "jumlah");
  EXPECT_EQ(o.h.editor->text(), renamed);
  EXPECT_TRUE(o.h.field()->hasFocus());
  o.h.editor->undo();
  EXPECT_EQ(o.h.editor->text(), kProgram);

  // Escape, "Batal", the same name and an invalid name leave the text alone.
  struct Case {
    const char* typed;
    const char* button;  // Enter on this button; Escape when empty
    const char* toast;
  };
  const Case cases[] = {{"jumlah", "", ""},
                        {"jumlah", "Batal", ""},
                        {"total", "Ganti", ""},
                        {"1total", "Ganti", "Nama tidak valid"},
                        {"to tal", "Ganti", "Nama tidak valid"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(o.h.chooseFromMenu(use, "renameSym"));
    d = openDialog("renameDialog");
    ASSERT_TRUE(d);
    QTest::keyClicks(d->findChild<QLineEdit*>("renameField"), c.typed);
    if (*c.button) {
      ASSERT_TRUE(tabToButton(d, c.button));
      keyIn(d, Qt::Key_Return);
    } else {
      keyIn(d, Qt::Key_Escape);
    }
    QApplication::processEvents();
    EXPECT_TRUE(editor_test::closed(d));
    EXPECT_EQ(o.h.editor->text(), kProgram);
    EXPECT_EQ(o.h.toastText(), c.toast);
  }
}

TEST(EditorDialogs, ExplainDialogsShowTheEnginesTextsAndChangeNothing) {
  // "Jelaskan Error" on the line of an unknown name.
  Opened o("nilai.c", "int main(void) {\n    return totl;\n}\n");
  ASSERT_FALSE(o.h.editor->diagnostics().isEmpty());
  const int mistake = o.at("totl");
  ASSERT_TRUE(o.h.chooseFromMenu(mistake, "explainError"));
  QPointer<QDialog> d = openDialog("explainDialog");
  ASSERT_TRUE(d);
  const QStringList texts = labelTexts(d);
  EXPECT_TRUE(texts.contains("Jelaskan Error"));
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.contains("'totl'"); }));
  EXPECT_GE(texts.size(), 3);  // title, message, explanation
  // Enter presses "Tutup".
  keyIn(d, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(editor_test::closed(d));

  // "Jelaskan Kode" on a variable names its kind and line; Escape closes it.
  Opened v;
  ASSERT_TRUE(v.h.chooseFromMenu(v.at("total", 1), "explainCode"));
  d = openDialog("explainDialog");
  ASSERT_TRUE(d);
  const QStringList code = labelTexts(d);
  EXPECT_TRUE(std::any_of(code.begin(), code.end(), [](const QString& t) {
    return t.contains("variabel") && t.contains("`total`") && t.contains("baris 2");
  })) << code.join(" | ").toStdString();
  keyIn(d, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(editor_test::closed(d));
  EXPECT_EQ(v.h.editor->text(), kProgram);
}

TEST(EditorDialogs, GuideSheetStartsAt60PercentAndDragsUpTo92) {
  Host h(1000, EditorIntel::standard(), 600);
  h.editor->findChild<QToolButton*>("editorGuide")->click();
  QPointer<QDialog> sheet = openDialog("guideSheet");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->height(), 360);
  QWidget* grip = sheet->findChild<QWidget*>("sheetGrip");
  ASSERT_TRUE(grip);
  auto drag = [&](int dy) {
    const QPoint from = grip->rect().center();
    const QPoint gFrom = grip->mapToGlobal(from);
    QMouseEvent press(QEvent::MouseButtonPress, from, gFrom, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &press);
    QMouseEvent move(QEvent::MouseMove, from + QPoint(0, dy), gFrom + QPoint(0, dy), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grip, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, from + QPoint(0, dy), gFrom + QPoint(0, dy), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &release);
  };
  drag(-100);
  EXPECT_EQ(sheet->height(), 460);
  drag(-400);
  EXPECT_EQ(sheet->height(), 552);  // 92 % of the window
  // Its bottom stays on the window's bottom.
  EXPECT_EQ(sheet->geometry().bottom() + 1, h.window->mapToGlobal(QPoint(0, h.window->height())).y());
  keyIn(sheet, Qt::Key_Escape);
}

}  // namespace
