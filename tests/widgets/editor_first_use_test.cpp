// A student's first session with the code editor, in C, Python and Pascal,
// on the real engines and only through what a student can reach: keys, the
// context menu, the find bar and the dialogs. Write or open a program with a
// mistake, see it marked, read the card, fix it, complete a name, replace a
// word, go to a line, undo it all, redo it, and save it formatted.

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include "editor_host.h"
#include "services/editing/code_formatter.h"
#include "widgets/editor/editor_parts.h"

namespace {

using editor_test::Host;
using editor_test::keyIn;
using editor_test::openDialog;

struct Lesson {
  const char* fileName;
  bool typed;             // the student types the program; otherwise opens it
  const char* program;    // typed key by key, or the file's text
  const char* mistake;    // a misspelt name in it
  const char* fixLabel;   // the quick fix offered for it
  const char* fixedWord;
  const char* lineAbove;  // Enter at the end of the line starting so opens a new line
  const char* prefix;     // typed on it, then Ctrl+Space and Enter
  const char* completed;  // the item chosen
  const char* rest;       // typed after the chosen item
  const char* completedLine;  // with the indentation Enter gave it
  const char* find;
  const char* replace;
  int replaced;
};

const Lesson kLessons[] = {
    {"latihan.c", true, "int main(void) {\rint total = 3;\rreturn totl;", "totl", "Ganti dengan 'total'", "total",
     "int total", "printf(\"%d\", to", "total", ");", "\n        printf(\"%d\", total);\n        return", "total",
     "nilai", 3},
    {"hitung.py", false, "jumlah = 4\nif jumlah > 3:\n    print(jumlha)\n", "jumlha", "Ganti dengan 'jumlah'",
     "jumlah", "jumlah = 4", "jumlah = juml", "jumlah", " + 1", "jumlah = 4\njumlah = jumlah + 1\nif", "jumlah", "skor", 5},
    {"luas.pas", false, "program luas;\nvar panjang: integer;\nbegin\n  panjang := 3;\n  writeln(panjng);\nend.\n",
     "panjng", "Ganti dengan 'panjang'", "panjang", "writeln(", "writeln(panj", "panjang", ");",
     "\n  writeln(panjang);\nend.", "panjang", "sisi", 4},
};

// Types text as keys; "\r" is the Enter key.
void typeKeys(Host& h, const QString& text) {
  h.field()->setFocus();
  for (const QChar c : text) {
    if (c == u'\r')
      QTest::keyClick(h.field(), Qt::Key_Return);
    else
      QTest::keyClicks(h.field(), QString(c));
  }
}

int lineEnd(const QString& text, const char* startsWith) {
  const QString needle = QString::fromUtf8(startsWith);
  int at = 0;
  for (const QString& line : text.split(u'\n')) {
    if (line.trimmed().startsWith(needle)) return at + int(line.size());
    at += int(line.size()) + 1;
  }
  return -1;
}

TEST(EditorFirstUse, WriteFixCompleteReplaceUndoAndSave) {
  for (const Lesson& l : kLessons) {
    SCOPED_TRACE(l.fileName);
    Host h;
    h.editor->setFileName(l.fileName);
    int saves = 0;
    QObject::connect(h.editor, &TextFileEditor::saveRequested, [&] { ++saves; });
    if (l.typed)
      typeKeys(h, QString::fromUtf8(l.program));
    else
      h.editor->setInitialText(QString::fromUtf8(l.program));
    const QString start = l.typed ? QString() : QString::fromUtf8(l.program);
    const QString mistake = QString::fromUtf8(l.mistake);
    ASSERT_TRUE(h.editor->text().contains(mistake)) << h.editor->text().toStdString();

    // The mistake is underlined after the pause and counted in the status bar.
    h.editor->analyzeNow();
    const int at = int(h.editor->text().indexOf(mistake));
    const QList<DartDiagnostic> diags = h.editor->diagnostics();
    const auto onMistake = std::find_if(diags.begin(), diags.end(), [&](const DartDiagnostic& d) {
      return d.offset <= at && at < d.offset + d.length && d.severity == DiagSeverity::error;
    });
    ASSERT_NE(onMistake, diags.end());
    EXPECT_EQ(h.editor->findChild<QLabel*>("statusErrors")->text(), "⚠ 1 error");
    // Its card explains it.
    h.editor->handleHover(h.pointAt(at + 1));
    ASSERT_TRUE(h.editor->hoverCard() && h.editor->hoverCard()->isVisible());
    EXPECT_TRUE(h.editor->hoverCard()->rows().first().message.contains(mistake));
    EXPECT_FALSE(h.editor->hoverCard()->rows().first().explanation.isEmpty());
    h.editor->dismissHover();

    // The quick fix of the context menu mends it.
    QMenu* menu = h.menuAt(at);
    ASSERT_TRUE(menu);
    QAction* fix = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == QString::fromUtf8(l.fixLabel)) fix = a;
    ASSERT_TRUE(fix);
    fix->trigger();
    menu->close();
    h.reactivate();
    EXPECT_FALSE(h.editor->text().contains(mistake));
    h.editor->analyzeNow();
    EXPECT_FALSE(h.editor->findChild<QLabel*>("statusErrors")->isVisible()) << h.editor->text().toStdString();

    // A new line, a name completed from the popup.
    h.editor->setJumpOffset(lineEnd(h.editor->text(), l.lineAbove));
    typeKeys(h, QStringLiteral("\r") + QString::fromUtf8(l.prefix));
    h.key(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_FALSE(h.editor->suggestions().isEmpty());
    EXPECT_EQ(h.editor->suggestions().first().label, l.completed);
    h.key(Qt::Key_Return);
    typeKeys(h, QString::fromUtf8(l.rest));
    EXPECT_TRUE(h.editor->text().contains(QString::fromUtf8(l.completedLine))) << h.editor->text().toStdString();

    // Find and replace every occurrence from the bar.
    h.key(Qt::Key_H, Qt::ControlModifier);
    QApplication::processEvents();
    EditorFindBar* bar = h.editor->findBar();
    ASSERT_TRUE(bar->isVisible());
    bar->findField()->selectAll();
    QTest::keyClicks(bar->findField(), l.find);
    EXPECT_TRUE(bar->countLabel()->text().endsWith(QStringLiteral("/%1").arg(l.replaced)));
    QTest::keyClicks(bar->replaceField(), l.replace);
    QPushButton* all = nullptr;
    for (QPushButton* b : bar->findChildren<QPushButton*>())
      if (b->text() == "Ganti semua") all = b;
    ASSERT_TRUE(all);
    all->click();
    EXPECT_EQ(h.toastText(), QStringLiteral("%1 diganti").arg(l.replaced));
    EXPECT_FALSE(h.editor->text().contains(QString::fromUtf8(l.find)));
    QTest::keyClick(bar->findField(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(h.field()->hasFocus());

    // Ctrl+G, a line number and Enter put the caret at the start of that line.
    h.key(Qt::Key_G, Qt::ControlModifier);
    QPointer<QDialog> go = openDialog("goToLineDialog");
    ASSERT_TRUE(go);
    auto* lineField = go->findChild<QLineEdit*>("goToLineField");
    lineField->selectAll();
    QTest::keyClicks(lineField, "2");
    QTest::keyClick(lineField, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(editor_test::closed(go));
    h.reactivate();
    EXPECT_EQ(h.editor->selection(), TextSelection::collapsed(int(h.editor->text().indexOf(u'\n')) + 1));
    EXPECT_TRUE(h.field()->hasFocus());

    // Undo takes everything back to the start, redo brings it all again.
    const QString finished = h.editor->text();
    int undos = 0;
    while (h.editor->canUndo() && undos < 200) {
      h.key(Qt::Key_Z, Qt::ControlModifier);
      ++undos;
    }
    EXPECT_EQ(h.editor->text(), start);
    while (h.editor->canRedo()) h.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(h.editor->text(), finished);

    // Save formats the text and hands it to the host.
    h.key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(h.editor->text(), formatSource(l.fileName, finished, h.editor->effectiveIndentWidth()));
  }
}

}  // namespace
