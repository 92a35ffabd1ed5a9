// The workspace's editor as a learner uses it: completing a word that has its
// call's parentheses after it, the hover card over words and diagnostics
// only, and the first click and key after the output sheet closed with Escape.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "page_fixture.h"
#include "pages/project_editor/output_sheet.h"
#include "widgets/editor/code_field.h"
#include "widgets/editor/editor_parts.h"
#include "widgets/editor/text_file_editor.h"

namespace {

class EditorUseTest : public WorkspacePageTest {
 protected:
  TextFileEditor* openPython(const QString& text) {
    store.createProject("p", "python");
    page_ = open();
    TextFileEditor* e = page_->editor();
    if (!e) return nullptr;
    e->setCodeText(text);
    e->codeField()->setFocus();
    QApplication::processEvents();
    return e;
  }
  void caretAt(TextFileEditor* e, int offset) {
    QTextCursor c = e->codeField()->textCursor();
    c.setPosition(offset);
    e->codeField()->setTextCursor(c);
  }
  // The middle of a character of the code, in code-area coordinates.
  QPoint overCharacter(TextFileEditor* e, int offset) {
    CodeField* f = e->codeField();
    QTextCursor a = f->textCursor(), b = f->textCursor();
    a.setPosition(offset);
    b.setPosition(offset + 1);
    const QRect ra = f->cursorRect(a), rb = f->cursorRect(b);
    const QPoint inViewport((ra.left() + rb.left()) / 2, ra.center().y());
    return f->viewport()->mapTo(e->codeArea(), inViewport);
  }
  ProjectEditorPage* page_ = nullptr;
};

TEST_F(EditorUseTest, CompletionBeforeAnOpeningParenthesisReplacesTheWordOnly) {
  const struct {
    const char* text;
    int caret;
    const char* expected;
  } cases[] = {
      {"pr(\"Halo\")\n", 2, "print(\"Halo\")\n"},
      {"prin(\"Halo\")\n", 2, "print(\"Halo\")\n"},  // caret inside the word
      {"pr\n", 2, "print()\n"},
  };
  TextFileEditor* e = openPython("");
  ASSERT_TRUE(e);
  for (const auto& c : cases) {
    e->setCodeText(QString::fromUtf8(c.text));
    caretAt(e, c.caret);
    QTest::keyClick(e->codeField(), Qt::Key_Space, Qt::ControlModifier);
    ASSERT_FALSE(e->suggestions().isEmpty()) << c.text;
    int row = -1;
    for (int i = 0; i < e->suggestions().size(); ++i)
      if (e->suggestions()[i].label.startsWith("print")) row = i;
    QStringList labels;
    for (const CompletionItem& i : e->suggestions()) labels << i.label;
    ASSERT_GE(row, 0) << c.text << ": " << labels.join(", ").toStdString();
    e->setSuggestionIndex(row);
    QTest::keyClick(e->codeField(), Qt::Key_Return);
    EXPECT_EQ(e->text(), QString::fromUtf8(c.expected)) << c.text;
  }
}

TEST_F(EditorUseTest, HoverCardOnlyOverAWordOrADiagnosticAndGoneWithIt) {
  TextFileEditor* e = openPython("x = 1\nprint(totl)          \n");
  ASSERT_TRUE(e);
  e->analyzeNow();
  QApplication::processEvents();
  const int bad = int(e->text().indexOf("totl"));
  ASSERT_FALSE(e->diagnostics().isEmpty());
  auto shown = [e] { return e->hoverCard() && e->hoverCard()->isVisible(); };
  e->handleHover(overCharacter(e, bad + 1));
  EXPECT_TRUE(shown()) << "over the unknown name";
  // Blank space after the line's last character, and below the last line.
  e->handleHover(overCharacter(e, bad + 12));
  EXPECT_FALSE(shown()) << "beside the text";
  const QPoint below = e->codeField()->viewport()->mapTo(e->codeArea(), QPoint(20, e->codeField()->viewport()->height() - 4));
  e->handleHover(below);
  EXPECT_FALSE(shown()) << "below the text";
  // A name with no finding shows its symbol; the "=" between shows nothing.
  e->handleHover(overCharacter(e, 0));
  EXPECT_TRUE(shown()) << "over x";
  e->handleHover(overCharacter(e, 2));
  EXPECT_FALSE(shown()) << "over =";
  // The card of a finding goes when the finding is mended.
  e->handleHover(overCharacter(e, bad + 1));
  ASSERT_TRUE(shown());
  e->setCodeText("x = 1\nprint(x   )          \n");
  e->analyzeNow();
  QApplication::processEvents();
  EXPECT_FALSE(shown()) << "its diagnostic is gone";
}

TEST_F(EditorUseTest, FirstKeyAndClickAfterEscapeReachTheirTarget) {
  store.createProject("p", "c");
  ProjectEditorPage* page = open();
  TextFileEditor* e = page->editor();
  ASSERT_TRUE(e);
  e->setCodeText("int main(void) { return 0; }\n");
  e->codeField()->setFocus();
  page->state().runProject();
  OutputSheet* sheet = page->outputSheet();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().stdinPromptLabel().has_value(); }, 3000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->inputField()->hasFocus(); }, 1000));
  QTest::keyClick(sheet->inputField(), Qt::Key_Escape);
  EXPECT_FALSE(sheet->isOpen());
  // The first key types into the editor, where it was before the sheet opened.
  const QString before = e->text();
  caretAt(e, 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
  EXPECT_EQ(e->text(), "a" + before);
  // The first click lands in the code: the caret moves to the clicked place.
  page->state().runProject();
  ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->isOpen() && sheet->inputField()->hasFocus(); }, 3000));
  QTest::keyClick(sheet->inputField(), Qt::Key_Escape);
  ASSERT_FALSE(sheet->isOpen());
  CodeField* f = e->codeField();
  QTextCursor at = f->textCursor();
  at.setPosition(10);
  const QPoint target = f->cursorRect(at).center();
  QTest::mouseClick(f->viewport(), Qt::LeftButton, {}, target);
  EXPECT_TRUE(f->hasFocus());
  EXPECT_EQ(f->textCursor().position(), 10);
}

}  // namespace
