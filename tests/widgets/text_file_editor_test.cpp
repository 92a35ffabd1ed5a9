// The code editor component hosted as its three hosts host it, driven by
// keys, input-method events and the mouse on the offscreen platform.

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

#include "services/core/preferences.h"
#include "services/editing/editor_palette.h"
#include "widgets/editor/code_field.h"
#include "widgets/editor/code_highlighter.h"
#include "widgets/editor/editor_parts.h"
#include "widgets/editor/text_file_editor.h"
#include "editor_host.h"

namespace {

using editor_test::Host;

TEST(TextFileEditor, HostsSettings) {
  // The workbench's code panel: palette locked.
  Host panel;
  panel.editor->setFileName("flowchart.c");
  panel.editor->setThemeLocked(true);
  panel.editor->setInitialText("int main(void) { return 0; }");
  EXPECT_FALSE(panel.shown("editorPalette"));
  EXPECT_FALSE(panel.shown("editorLineNumbers"));
  EXPECT_FALSE(panel.shown("editorMinimap"));
  EXPECT_TRUE(panel.shown("editorGuide"));
  EXPECT_EQ(panel.editor->language(), "c");

  // The workspace: a palette the user may change; a jump offset.
  Host ws;
  // The upper-case extension shows that the language is chosen from the file name without regard
  // to case.
  ws.editor->setFileName("src/main.PY");
  ws.editor->setInitialText("print(1)\nprint(2)\n");
  EXPECT_EQ(ws.editor->language(), "python");
  EXPECT_TRUE(ws.shown("editorPalette"));
  // "print(1)\n" is 9 characters long, so offset 9 is the start of the second line.
  ws.editor->setJumpOffset(9);
  EXPECT_EQ(ws.editor->selection(), TextSelection::collapsed(9));
  // Lines count from 1, so this puts the caret at 0. If the repeated offset below were applied,
  // the selection would be 9 instead.
  ws.editor->jumpToLine(1);
  ws.editor->setJumpOffset(9);  // the same offset again does not jump
  EXPECT_EQ(ws.editor->selection(), TextSelection::collapsed(0));
  QString picked;
  QObject::connect(ws.editor, &TextFileEditor::themePicked, [&](const EditorPalette* p) { picked = p->name; });
  ws.editor->selectTheme(editor_palettes::monokai());
  EXPECT_EQ(picked, "Monokai");
  EXPECT_EQ(ws.prefs->integer("editor_theme"), 1);

  // The practice page: locked template lines and a guard.
  Host practice;
  practice.editor->setFileName("tugas.c");
  const QString tpl = "int main(void) {\n\n    return 0;\n}";
  practice.editor->setInitialText(tpl);
  EXPECT_EQ(practice.field()->gutterWidth(), 64);
  // The first line with its newline fills offsets 0 to 16, and the second range starts at 18,
  // which leaves only the empty line at 17 open. The guard accepts a text that still begins with
  // those 17 characters and still ends with everything from 18 on, so "x" typed at 17 passes.
  practice.editor->setLockedRanges({{0, 17}, {18, int(tpl.size())}}, [](const QString& o, const QString& n) {
    return n.startsWith(o.left(17)) && n.endsWith(o.mid(18));
  });
  // Locked ranges widen the gutter by 12 px, from 64 to 76.
  EXPECT_EQ(practice.field()->gutterWidth(), 76);
  practice.editor->setJumpOffset(17);
  practice.type("x");
  EXPECT_EQ(practice.editor->text(), "int main(void) {\nx\n    return 0;\n}");
  practice.editor->setJumpOffset(5);  // inside "main": the caret moves to the edge
  EXPECT_EQ(practice.editor->selection(), TextSelection::collapsed(0));
  practice.editor->setCodeText(practice.editor->text());
  const QString before = practice.editor->text();
  practice.editor->setJumpOffset(3);
  // The caret is set on the field itself, not through setJumpOffset, so that the guard is tested
  // and not just the caret's move to an edge. A "y" at 2 gives "inyt" and one at 0 gives "yint";
  // both fail the startsWith check.
  practice.field()->setTextCursor([&] {
    QTextCursor c = practice.field()->textCursor();
    c.setPosition(2);
    return c;
  }());
  practice.type("y");  // refused by the guard
  EXPECT_EQ(practice.editor->text(), before);
  // Save does not format a task with locked regions, and still saves.
  int saves = 0;
  QObject::connect(practice.editor, &TextFileEditor::saveRequested, [&] { ++saves; });
  practice.key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(practice.editor->text(), before);
}

// Widths 719 and 720 sit on either side of the breakpoint: 719 is still narrow and 720 is already
// wide. The indent width follows it too, 4 against 8, with no setting changed in between.
TEST(TextFileEditor, ToolbarAtTheNarrowBreakpoint) {
  EditorIntel withoutCompletion = EditorIntel::standard();
  withoutCompletion.complete = nullptr;
  Host narrow(719, withoutCompletion);
  EXPECT_TRUE(narrow.editor->isNarrow());
  for (const char* b : {"editorGuide", "editorIndentWidthToggle", "editorPalette", "editorLineNumbers", "editorMinimap"})
    EXPECT_FALSE(narrow.shown(b)) << b;
  EXPECT_FALSE(narrow.shown("completeButton"));  // no completion engine, no button
  EXPECT_FALSE(narrow.editor->minimap()->isVisible());
  EditorIntel withCompletion = EditorIntel::standard();
  // An engine that returns nothing is enough here, because the button depends on an engine being
  // set and not on what it suggests.
  withCompletion.complete = [](const CompletionContext&) { return CompletionResult{}; };
  Host narrowWithCompletion(719, withCompletion);
  EXPECT_TRUE(narrowWithCompletion.shown("completeButton"));
  EXPECT_EQ(narrow.editor->effectiveIndentWidth(), 4);
  Host wide(720);
  for (const char* b : {"editorGuide", "editorIndentWidthToggle", "editorPalette", "editorLineNumbers", "editorMinimap"})
    EXPECT_TRUE(wide.shown(b)) << b;
  EXPECT_FALSE(wide.shown("completeButton"));
  EXPECT_TRUE(wide.editor->minimap()->isVisible());
  EXPECT_EQ(wide.editor->effectiveIndentWidth(), 8);
  // Line numbers off: no gutter.
  wide.editor->findChild<QToolButton*>("editorLineNumbers")->click();
  EXPECT_EQ(wide.field()->gutterWidth(), 0);
}

TEST(TextFileEditor, KeysDriveTheEditorsOwnHistory) {
  Host h;
  h.editor->setFileName("a.c");
  // The history reads this variable through the lambda, so the test decides when time passes. "ab"
  // is typed at one instant and becomes a single undo step; moving the clock on by 1000 makes "c"
  // a step of its own.
  qint64 now = 0;
  h.editor->setHistoryClock([&] { return now; });
  h.type("ab");
  now += 1000;
  h.type("c");
  EXPECT_EQ(h.editor->text(), "abc");
  // The document's built-in undo stack has to stay off, or Qt would keep a second history beside
  // the editor's and the two could disagree.
  EXPECT_FALSE(h.field()->document()->isUndoRedoEnabled());
  h.key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(h.editor->text(), "ab");
  h.key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(h.editor->text(), "");
  h.key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(h.editor->text(), "ab");
  // Ctrl+Shift+Z redoes just as Ctrl+Y does, and this second redo uses up the history.
  h.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(h.editor->text(), "abc");
  EXPECT_FALSE(h.editor->canRedo());
}

TEST(TextFileEditor, InputMethodOpenerPairs) {
  Host h;
  h.editor->setFileName("a.c");
  h.type("foo");
  // A commit string arrives without any key press, so pairing that lived only in the key handler
  // would miss it. The caret ends at 4, between the brackets of "foo()".
  QInputMethodEvent commit;
  commit.setCommitString("(");
  QApplication::sendEvent(h.field(), &commit);
  EXPECT_EQ(h.editor->text(), "foo()");
  EXPECT_EQ(h.editor->selection(), TextSelection::collapsed(4));
  // A closer typed before the same closer steps over it.
  QInputMethodEvent close;
  close.setCommitString(")");
  QApplication::sendEvent(h.field(), &close);
  EXPECT_EQ(h.editor->text(), "foo()");
  EXPECT_EQ(h.editor->selection(), TextSelection::collapsed(5));
}

TEST(TextFileEditor, FindBarKeys) {
  Host h;
  h.editor->setFileName("a.c");
  h.editor->setInitialText("a a a");
  h.field()->setFocus();
  h.key(Qt::Key_H, Qt::ControlModifier);
  EXPECT_TRUE(h.editor->findBar()->isVisible());
  EXPECT_TRUE(h.editor->findBar()->replaceVisible());
  // Lets the pending show and focus events run before keys are sent to the find field.
  QApplication::processEvents();
  QTest::keyClicks(h.editor->findBar()->findField(), "a");
  EXPECT_EQ(h.editor->findBar()->countLabel()->text(), "1/3");
  QTest::keyClick(h.editor->findBar()->findField(), Qt::Key_Return);
  EXPECT_EQ(h.editor->findBar()->countLabel()->text(), "2/3");
  QTest::keyClick(h.editor->findBar()->findField(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(h.editor->findBar()->countLabel()->text(), "1/3");
  // Ctrl+F on the open bar hides the replace row and keeps the text.
  h.field()->setFocus();
  h.key(Qt::Key_F, Qt::ControlModifier);
  EXPECT_FALSE(h.editor->findBar()->replaceVisible());
  EXPECT_EQ(h.editor->findBar()->findField()->text(), "a");
  // Enter in the editor steps the match while the bar is open.
  h.field()->setFocus();
  h.key(Qt::Key_Return);
  // The unchanged text proves that Enter was taken by the search and did not also insert a line
  // break.
  EXPECT_EQ(h.editor->text(), "a a a");
  EXPECT_EQ(h.editor->findBar()->countLabel()->text(), "2/3");
  // Replace the current match: "aa" then the next match after it is current.
  h.key(Qt::Key_H, Qt::ControlModifier);
  QApplication::processEvents();
  QTest::keyClicks(h.editor->findBar()->replaceField(), "aa");
  // findChild without a name returns the first QPushButton it meets under the bar, so this relies
  // on that button being the one that replaces a single match. Another push button placed ahead of
  // it would break the test.
  h.editor->findBar()->findChild<QPushButton*>()->click();
  EXPECT_EQ(h.editor->text(), "a aa a");
  // "a aa a" has matches at 0, 2, 3 and 5. The search goes on after the inserted "aa", at offset
  // 4, so it lands on 5, the fourth of four, and does not match inside its own replacement.
  EXPECT_EQ(h.editor->findBar()->countLabel()->text(), "4/4");
  // Escape in the replace field closes the bar and gives the editor the focus.
  h.editor->findBar()->replaceField()->setFocus();
  QTest::keyClick(h.editor->findBar()->replaceField(), Qt::Key_Escape);
  EXPECT_FALSE(h.editor->findBar()->isVisible());
  EXPECT_TRUE(h.field()->hasFocus());
}

// Builds a small predictable completion engine on top of the standard services. It walks back from
// the caret over letters to find the word being typed, then offers the listed names that start
// with it, in list order: "pu" gives puts and putchar, in that order.
EditorIntel fakeCompletion() {
  EditorIntel intel = EditorIntel::standard();
  intel.complete = [](const CompletionContext& ctx) {
    CompletionResult r;
    int s = ctx.caret;
    while (s > 0 && ctx.text[s - 1].isLetter()) --s;
    // With no letters before the caret there is nothing to complete, so the result stays empty
    // unless the request is forced; a forced one offers all four names.
    if (s == ctx.caret && !ctx.force) return r;
    const QString word = ctx.text.mid(s, ctx.caret - s);
    for (const char* w : {"printf", "print", "puts", "putchar"}) {
      if (!QString::fromLatin1(w).startsWith(word)) continue;
      CompletionItem it;
      it.label = QString::fromLatin1(w);
      it.kind = SuggestionKind::function;
      r.items.append(it);
    }
    // The accepted label replaces the text from here to the caret. For "put" this is 0, so the
    // result is "putchar" and not "putputchar".
    r.replaceStart = s;
    return r;
  };
  return intel;
}

TEST(TextFileEditor, CompletionPopupKeys) {
  Host h(1000, fakeCompletion());
  h.editor->setFileName("a.c");
  h.type("pu");
  EXPECT_TRUE(h.editor->suggestions().isEmpty());  // typing never opens it
  h.key(Qt::Key_Space, Qt::ControlModifier);
  ASSERT_EQ(h.editor->suggestions().size(), 2);
  EXPECT_TRUE(h.editor->completionPopup()->isVisible());
  h.key(Qt::Key_Down);
  h.key(Qt::Key_Down);
  EXPECT_EQ(h.editor->suggestionIndex(), 1);  // clamped to the last row
  h.key(Qt::Key_Up);
  h.key(Qt::Key_Up);
  EXPECT_EQ(h.editor->suggestionIndex(), 0);
  h.type("t");  // refreshed, still open
  // Both names still start with "put", so the refresh keeps two rows and one Down reaches putchar.
  EXPECT_EQ(h.editor->suggestions().size(), 2);
  h.key(Qt::Key_Down);
  h.key(Qt::Key_Return);
  EXPECT_EQ(h.editor->text(), "putchar");
  EXPECT_TRUE(h.editor->suggestions().isEmpty());
  // Escape closes it.
  h.key(Qt::Key_Space, Qt::ControlModifier);
  // The finished word is a prefix of itself, so putchar is offered once more.
  EXPECT_FALSE(h.editor->suggestions().isEmpty());
  h.key(Qt::Key_Escape);
  EXPECT_TRUE(h.editor->suggestions().isEmpty());
  // The popup sits next to the caret even in a scrolled document.
  QString many;
  for (int i = 0; i < 200; ++i) many += "x\n";
  h.editor->setInitialText(many + "pu");
  // 200 lines of two characters make 400, so the caret goes to 402, just after "pu".
  h.editor->setJumpOffset(int(many.size()) + 2);
  QApplication::processEvents();
  h.field()->setFocus();
  h.key(Qt::Key_Space, Qt::ControlModifier);
  const QRect caret = h.field()->caretRectInField();
  // The caret rectangle belongs to the field, so it is mapped into the editor before it is
  // compared with the popup's position.
  const QPoint caretInEditor = h.field()->mapTo(h.editor, caret.topLeft());
  EXPECT_LE(std::abs(h.editor->completionPopup()->y() - caretInEditor.y()), caret.height() + 270);
  // Without real scrolling the position check above would prove nothing about a scrolled document.
  EXPECT_GT(h.field()->verticalScrollBar()->value(), 0);
}

TEST(TextFileEditor, RightClickOpensTheMenuAtThePointer) {
  Host h;
  h.editor->setFileName("a.js");
  h.editor->setInitialText("let x = 1;");
  const QPoint at(120, 10);
  // The click has to return while the menu is still open; a menu run in its own blocking loop
  // would never let the checks below start.
  QTest::mouseClick(h.field()->viewport(), Qt::RightButton, Qt::NoModifier, at);
  QMenu* menu = h.editor->contextMenu();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->isVisible());
  QStringList labels;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) labels << a->text();
  EXPECT_EQ(labels, (QStringList{"Salin", "Tempel", "Pilih Semua", "Format dokumen"}));
  const QPoint global = h.field()->viewport()->mapToGlobal(at);
  EXPECT_LE((menu->pos() - global).manhattanLength(), 2);
  menu->close();
}

TEST(TextFileEditor, HoverOverADiagnosticShowsTheCard) {
  Host h;
  h.editor->setFileName("a.c");
  // Nothing declares b, which gives the analysis something to report.
  const QString src = "int main(void) {\n    int a = 1;\n    return b;\n}\n";
  h.editor->setInitialText(src);
  // The diagnostics are read with no event loop turn in between, so the analysis has to be
  // complete when this returns.
  h.editor->analyzeNow();
  ASSERT_FALSE(h.editor->diagnostics().isEmpty());
  const DartDiagnostic d = h.editor->diagnostics().first();
  QTextCursor c(h.field()->document());
  c.setPosition(d.offset);
  // cursorRect gives the boundary in front of the character, in viewport coordinates; 3 px to the
  // right lands on the character itself.
  const QPoint p = h.field()->cursorRect(c).center() + QPoint(3, 0);
  QTest::mouseMove(h.field()->viewport(), p);
  // The move is also sent by hand, so the hover does not depend on the platform turning the
  // pointer's new position into an event.
  QMouseEvent move(QEvent::MouseMove, p, h.field()->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(h.field()->viewport(), &move);
  ASSERT_TRUE(h.editor->hoverCard());
  EXPECT_TRUE(h.editor->hoverCard()->isVisible());
  EXPECT_FALSE(h.editor->hoverCard()->rows().isEmpty());
  // A card that took mouse events could cover the pointer, make the viewport receive a leave event
  // and so close itself.
  EXPECT_TRUE(h.editor->hoverCard()->testAttribute(Qt::WA_TransparentForMouseEvents));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(h.field()->viewport(), &leave);
  EXPECT_FALSE(h.editor->hoverCard()->isVisible());
}

TEST(TextFileEditor, MinimapClickScrollsToTheMiddle) {
  Host h(1000, EditorIntel::standard(), 500);
  h.editor->setFileName("a.c");
  QString text;
  // arg() fills both %1 markers with the same number, as in "int x7 = 7;".
  for (int i = 0; i < 400; ++i) text += QStringLiteral("int x%1 = %1;\n").arg(i);
  h.editor->setInitialText(text);
  QApplication::processEvents();
  EditorMinimap* map = h.editor->minimap();
  ASSERT_TRUE(map->isVisible());
  QScrollBar* sb = h.field()->verticalScrollBar();
  // With nothing to scroll, the value and half the maximum would both be 0 and the check below
  // would pass for no reason.
  ASSERT_GT(sb->maximum(), 0);
  QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, QPoint(60, map->height() / 2));
  EXPECT_NEAR(sb->value(), sb->maximum() / 2.0, 1.0);
  QApplication::processEvents();
  // The minimap follows the scroll bar, so its own offset must also be near the middle; one line
  // height of difference is allowed.
  EXPECT_NEAR(map->scrollState().offset, map->scrollState().maxExtent / 2, h.field()->lineHeight());
}

TEST(TextFileEditor, RehighlightsOnlyWhatAKeystrokeChanged) {
  Host h;
  h.editor->setFileName("a.c");
  QString text;
  for (int i = 0; i < 200; ++i) text += QStringLiteral("int v%1 = %1;\n").arg(i);
  h.editor->setInitialText(text);
  h.editor->setJumpOffset(int(text.indexOf("v100")));
  h.field()->setFocus();
  CodeHighlighter* hl = h.editor->highlighter();
  // Setting the text has already highlighted blocks, so the count is cleared to measure the
  // keystroke alone.
  hl->resetCount();
  QTest::keyClick(h.field(), Qt::Key_X);
  EXPECT_EQ(hl->highlightedBlocks(), 1);
  // "/*" reopens everything after it up to the end (no "*/" follows).
  h.editor->setJumpOffset(int(h.editor->text().indexOf("int v190")));
  hl->resetCount();
  QTest::keyClicks(h.field(), "/*");
  // Lines v190 to v199 and the empty last block make 11. The "/" touches one block and the "*"
  // then turns all 11 into comment, about 12 in total; the upper limit leaves room for 10 more but
  // stays far below the 201 blocks of the document.
  EXPECT_GE(hl->highlightedBlocks(), 10);
  EXPECT_LE(hl->highlightedBlocks(), 12 + 10);
  // Closing it again settles after the line that closes it.
  hl->resetCount();
  QTest::keyClicks(h.field(), "*/");
  EXPECT_LE(hl->highlightedBlocks(), 12 + 10);
}

}  // namespace
