// The code editor on the application's own code-intelligence engines: the
// diagnostics it underlines come with the engines' quick fixes, applied
// through its context menu, and its completion popup lists the engines'
// items.

#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>

#include "editor_host.h"
#include "widgets/editor/editor_parts.h"

namespace {

using editor_test::Host;

// The strings are UTF-8, and source and fixed hold the whole text, so a fix that also touched
// another line would fail the comparison.
struct FixCase {
  const char* fileName;
  const char* source;
  const char* fixLabel;  // the menu entry of the fix
  const char* fixed;     // the text once it is applied
};

TEST(EditorEngines, QuickFixesOfTheRealAnalysersApplyThroughTheMenu) {
  // The first three rows correct a misspelt use and leave the declaration alone. The Dart row
  // deletes the import together with its line break, but the blank line after it stays, so the
  // expected text starts with a newline.
  const FixCase cases[] = {
      {"nilai.c", "int main(void) {\n    int total = 3;\n    return totl;\n}\n", "Ganti dengan 'total'",
       "int main(void) {\n    int total = 3;\n    return total;\n}\n"},
      {"hitung.py", "jumlah = 4\nprint(jumlha)\n", "Ganti dengan 'jumlah'", "jumlah = 4\nprint(jumlah)\n"},
      {"luas.pas", "program luas;\nvar panjang: integer;\nbegin\n  panjang := 3;\n  writeln(panjng);\nend.\n",
       "Ganti dengan 'panjang'",
       "program luas;\nvar panjang: integer;\nbegin\n  panjang := 3;\n  writeln(panjang);\nend.\n"},
      {"main.dart", "import 'dart:math';\n\nvoid main() {\n  print('halo');\n}\n",
       "Hapus import yang tidak dipakai 'dart:math'", "\nvoid main() {\n  print('halo');\n}\n"},
  };
  for (const FixCase& c : cases) {
    SCOPED_TRACE(c.fileName);
    Host h;
    h.editor->setFileName(c.fileName);
    h.editor->setInitialText(c.source);
    h.editor->analyzeNow();
    // This list has to outlive the second analysis below: fixable points into it, and its message
    // is still compared after the editor has built new diagnostics.
    const QList<DartDiagnostic> diags = h.editor->diagnostics();
    auto fixable = std::find_if(diags.begin(), diags.end(), [](const DartDiagnostic& d) { return d.fixKind.has_value(); });
    ASSERT_NE(fixable, diags.end());
    QMenu* menu = h.menuAt(fixable->offset);
    ASSERT_TRUE(menu);
    QAction* fix = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == QString::fromUtf8(c.fixLabel)) fix = a;
    ASSERT_TRUE(fix) << "no entry " << c.fixLabel;
    fix->trigger();
    // trigger() runs the action without a click on the menu, so the menu is still open and has to
    // be closed before the focus check.
    menu->close();
    h.reactivate();
    EXPECT_EQ(h.editor->text(), QString::fromUtf8(c.fixed));
    EXPECT_TRUE(h.field()->hasFocus());
    h.editor->analyzeNow();
    // Compares messages, not offsets, since the edit can shift positions. Other diagnostics may
    // remain; just the repaired one must be gone.
    for (const DartDiagnostic& d : h.editor->diagnostics()) EXPECT_NE(d.message, fixable->message);
    // One undo step takes the fix back.
    h.editor->undo();
    EXPECT_EQ(h.editor->text(), QString::fromUtf8(c.source));
  }
}

TEST(EditorEngines, ExplanationsComeFromTheEngineInTheInterfaceLanguage) {
  Host h;
  h.editor->setFileName("nilai.c");
  // The message checked below is in English, whereas the menu labels elsewhere in these tests are
  // Indonesian and read without setting a language.
  h.editor->setUiLanguage("en");
  h.editor->setInitialText("int main(void) {\n    return totl;\n}\n");
  h.editor->analyzeNow();
  ASSERT_FALSE(h.editor->diagnostics().isEmpty());
  const DartDiagnostic d = h.editor->diagnostics().first();
  // One past the offset lies inside the name, not on its edge. The handler is called directly, so
  // the card can be checked at once without a mouse event.
  h.editor->handleHover(h.pointAt(d.offset + 1));
  ASSERT_TRUE(h.editor->hoverCard());
  const QList<HoverRow> rows = h.editor->hoverCard()->rows();
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_TRUE(rows.first().message.startsWith("Unknown name 'totl'")) << rows.first().message.toStdString();
  EXPECT_FALSE(rows.first().explanation.isEmpty());
  // Catches a card that merely repeats the diagnostic as its own explanation.
  EXPECT_NE(rows.first().explanation, rows.first().message);
}

TEST(EditorEngines, CompletionListsTheEnginesItems) {
  // A name the C program declares.
  Host c;
  c.editor->setFileName("nilai.c");
  // The program stops in the middle of a word with its brace still open, so completion has to cope
  // with source that does not parse.
  c.editor->setInitialText("int main(void) {\n    int jumlahNilai = 3;\n    return jum");
  c.editor->setJumpOffset(int(c.editor->text().size()));
  c.field()->setFocus();
  c.key(Qt::Key_Space, Qt::ControlModifier);
  ASSERT_FALSE(c.editor->suggestions().isEmpty());
  EXPECT_EQ(c.editor->suggestions().first().label, "jumlahNilai");
  EXPECT_TRUE(c.editor->completionPopup()->isVisible());
  // Accepting replaces the typed prefix: "jum" becomes "jumlahNilai", not "jumjumlahNilai".
  c.key(Qt::Key_Return);
  EXPECT_TRUE(c.editor->text().endsWith("return jumlahNilai"));

  // A Dart type from a library the file does not import yet brings its import.
  Host dart;
  dart.editor->setFileName("main.dart");
  dart.editor->setInitialText("void main() {\n  var r = Rando");
  dart.editor->setJumpOffset(int(dart.editor->text().size()));
  dart.field()->setFocus();
  dart.key(Qt::Key_Space, Qt::ControlModifier);
  // One local list supplies both the iterator and begin(), so their difference is a valid index
  // for applySuggestion. The item is looked up by label because it need not come first.
  const QList<CompletionItem> items = dart.editor->suggestions();
  const auto random = std::find_if(items.begin(), items.end(), [](const CompletionItem& i) { return i.label == "Random"; });
  ASSERT_NE(random, items.end());
  dart.editor->applySuggestion(int(random - items.begin()));
  EXPECT_EQ(dart.editor->text(), "import 'dart:math';\nvoid main() {\n  var r = Random");
  // The caret follows both edits: it was at 29, the import line above adds 20 characters and the
  // completed name one more, giving 50.
  EXPECT_EQ(dart.editor->selection(), TextSelection::collapsed(int(dart.editor->text().size())));
}

TEST(EditorEngines, DartRefactoringsOfTheMenu) {
  Host h;
  h.editor->setFileName("main.dart");
  // The imports start out of order, and print's argument has parentheses of its own, so the
  // conversion must find the matching closing one.
  const QString src = "import 'package:b/b.dart';\nimport 'dart:math';\n\nvoid main() {\n  print(max(1, 2));\n}\n";
  h.editor->setInitialText(src);
  // Offset 0 is on the first import, far from the print call: the entry works on the whole file,
  // not on the place clicked.
  ASSERT_TRUE(h.chooseFromMenu(0, "convertPrint"));
  EXPECT_TRUE(h.editor->text().contains("stdout.writeln(max(1, 2));"));
  EXPECT_TRUE(h.editor->text().contains("import 'dart:io';"));
  // Depends on the step before, which added dart:io. Sorting puts the dart: imports ahead of the
  // package: one, and io ahead of math.
  ASSERT_TRUE(h.chooseFromMenu(0, "organizeImports"));
  EXPECT_TRUE(h.editor->text().startsWith("import 'dart:io';\nimport 'dart:math';\nimport 'package:b/b.dart';\n"))
      << h.editor->text().toStdString();
  // Nothing left to do: the editor says so and keeps the text.
  const QString tidy = h.editor->text();
  ASSERT_TRUE(h.chooseFromMenu(0, "organizeImports"));
  EXPECT_EQ(h.toastText(), "Import sudah rapi");
  ASSERT_TRUE(h.chooseFromMenu(0, "convertPrint"));
  EXPECT_EQ(h.toastText(), "Tidak ada print() yang ditemukan");
  EXPECT_EQ(h.editor->text(), tidy);
}

}  // namespace
