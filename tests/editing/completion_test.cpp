// Applying completion items, with a fake import service.

#include <gtest/gtest.h>

#include "qt_print.h"
#include "services/editing/completion_insert.h"
#include "services/editing/edit_script.h"
#include "support/fake_code_intel.h"

namespace {

// suggestStart counts in the text without its marks: in "x = pri‸;" the word starts at 4.
struct Row {
  const char* what;
  const char* before;  // marked; "‸" is the caret
  int suggestStart;    // -1: none
  CompletionItem item;
  const char* after;   // marked
};

// Without insert the label itself is what lands in the text, as in the println rows.
CompletionItem item(const char* label, SuggestionKind kind, std::optional<QString> insert = {},
                    QStringList imports = {}) {
  CompletionItem i;
  i.label = QString::fromUtf8(label);
  i.kind = kind;
  i.insertText = std::move(insert);
  i.imports = std::move(imports);
  return i;
}

TEST(CompletionInsert, ItemsLandAsTheyShould) {
  const qvtest::FakeAutocomplete service;
  // Captures service by reference, so service must outlive add.
  const AddMissingImports add = [&](const QString& s, const QStringList& uris) {
    return service.addMissingImports(s, uris);
  };
  // "$0" marks where the caret goes. The class snippet has it twice: both become MyWidget and the
  // caret follows the first. An import item replaces its whole line or moves to the top of the
  // file. A needed import adds 20 characters above the word, and the caret must shift by as many
  // to stay behind it.
  const Row rows[] = {
      {"plain word", "x = pri‸;", 4, item("println", SuggestionKind::function), "x = println‸;"},
      {"snippet caret between the parentheses", "  pr‸", 2,
       item("print", SuggestionKind::snippet, QStringLiteral("print($0)")), "  print(‸)"},
      {"class snippet", "cl‸", 0,
       item("class", SuggestionKind::snippet, QStringLiteral("class $0 {\n  $0();\n}")),
       "class MyWidget‸ {\n  MyWidget();\n}"},
      {"import item replaces its line", "import 'dart:core';\nimport 'dart:m‸\nvoid main() {}", 27,
       item("dart:math", SuggestionKind::import, QStringLiteral("import 'dart:math';")),
       "import 'dart:core';\nimport 'dart:math';‸\nvoid main() {}"},
      {"an import typed as text", "void main() {}\nimport 'dart:io'‸", 15,
       item("import 'dart:io'", SuggestionKind::keyword, QStringLiteral("import 'dart:io';")),
       "import 'dart:io';‸\nvoid main() {}\n"},
      {"a needed import keeps the caret after the word", "void main() {\n  sq‸\n}", 16,
       item("sqrt", SuggestionKind::function, {}, {QStringLiteral("dart:math")}),
       "import 'dart:math';\nvoid main() {\n  sqrt‸\n}"},
      {"an import already there changes only the word", "import 'dart:math';\nvar x = sq‸;", 28,
       item("sqrt", SuggestionKind::function, {}, {QStringLiteral("dart:math")}),
       "import 'dart:math';\nvar x = sqrt‸;"},
      {"a start after the caret inserts at the caret", "ab‸ cd", 4, item("X", SuggestionKind::variable),
       "abX‸ cd"},
      // The word under the caret is replaced whole, and a "(" already there
      // is not doubled, whatever form the item's call takes.
      {"the rest of the word goes too", "x = pr‸intx;", 4, item("println", SuggestionKind::function),
       "x = println‸;"},
      {"a snippet call before its arguments", "pr‸(\"Halo\")", 0,
       item("print", SuggestionKind::snippet, QStringLiteral("print($0)")), "print‸(\"Halo\")"},
      {"a call mid-word before its arguments", "  pr‸n(x)", 2,
       item("print", SuggestionKind::function, QStringLiteral("print()")), "  print‸(x)"},
      {"a snippet with a spaced call before its condition", "wh‸(i < 3):", 0,
       item("while", SuggestionKind::snippet, QStringLiteral("while ($0) {\n}")), "while‸(i < 3):"},
      {"a call with nothing after it keeps its parentheses", "pr‸ x", 0,
       item("print", SuggestionKind::snippet, QStringLiteral("print($0)")), "print(‸) x"},
  };
  for (const Row& r : rows) {
    // The marks are removed before the edit, so the offsets match suggestStart.
    const MarkedText m = parseMarkedText(QString::fromUtf8(r.before));
    const TextEdit e = applySuggestion(EditContext{m.text, m.selection}, r.suggestStart, r.item, add);
    // e.selection refers to the edited text, so the edit is applied before marking.
    EXPECT_EQ(markText(e.applyTo(m.text), e.selection), QString::fromUtf8(r.after)) << r.what;
    EXPECT_TRUE(e.closesPopup) << r.what;
  }
}

TEST(CompletionInsert, ImportLinesAndPopupScrolling) {
  // The caret goes after trailing blanks but before the newline: the import starts at 4, its
  // semicolon ends at 15 and two spaces lead to 17.
  EXPECT_EQ(caretAfterImport(QStringLiteral("a\n  import \"x\";  \nb"), QStringLiteral("x")), 17);
  // Either kind of quote matches, and a space may precede the semicolon.
  EXPECT_EQ(caretAfterImport(QStringLiteral("import 'x' ;"), QStringLiteral("x")), 12);
  // Offset 3 is inside "bc"; the line goes together with its newline.
  EXPECT_EQ(removeLineAt(QStringLiteral("a\nbc\nd"), 3, 3), QStringLiteral("a\nd"));
  // The last line has no newline of its own, and the one before it stays.
  EXPECT_EQ(removeLineAt(QStringLiteral("a\nbc"), 2, 4), QStringLiteral("a\n"));
  // Twenty rows, eight visible: row 12 becomes the last visible one.
  EXPECT_EQ(completion_popup::scrollToSelected(12, 0, 240), 150);
  // Rows are 240 / 8 = 30 high. Row 2 starts at 60, above the view, so it becomes the first
  // visible one.
  EXPECT_EQ(completion_popup::scrollToSelected(2, 150, 240), 60);
  // Row 6 spans 180 to 210, inside the view from 150 to 390, so there is nothing to scroll.
  EXPECT_FALSE(completion_popup::scrollToSelected(6, 150, 240).has_value());
}

}  // namespace
