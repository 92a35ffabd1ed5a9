// The code editor's logic without a window: the locked-range filter, the
// undo history, bracket matching, the status texts, popup and card
// placement, hover and menu rules, extract variable, the breadcrumb and the
// minimap's line colouring.

#include <gtest/gtest.h>

#include "qt_print.h"
#include "services/editing/bracket_match.h"
#include "services/editing/editor_history.h"
#include "services/editing/editor_menu.h"
#include "services/editing/editor_view_rules.h"
#include "services/editing/hover_logic.h"
#include "services/editing/minimap_state.h"
#include "services/editing/value_filter.h"
#include "services/intel/source_analysis.h"

namespace {

// ------------------------------------------------------------ locked ranges

TEST(LockedRegions, CaretMovesToTheNearerEdge) {
  LockedRegions locked;
  locked.setRanges({{10, 20}});
  const QString text(30, u'x');
  // Caret in, caret out. 13 is 3 from the start and 7 from the end, so it goes to 10. 15 is 5 from
  // both, and the tie goes to the start. The edges 10 and 20 are themselves allowed positions.
  const std::pair<int, int> cases[] = {{13, 10}, {17, 20}, {15, 10}, {10, 10}, {20, 20}, {5, 5}, {25, 25}};
  for (auto [in, out] : cases)
    EXPECT_EQ(locked.filter(text, text, TextSelection::collapsed(in)).selection, TextSelection::collapsed(out))
        << in;
  // A selection is never moved, even inside the range.
  EXPECT_EQ(locked.filter(text, text, TextSelection::range(12, 18)).selection, TextSelection::range(12, 18));
}

TEST(LockedRegions, GuardDecidesAndARefusalKeepsTheText) {
  LockedRegions locked;
  locked.setRanges({{10, 20}});
  int asked = 0;
  locked.setGuard([&](const QString&, const QString&) {
    ++asked;
    return false;
  });
  const QString text(30, u'x');
  // The letter goes in at 15, inside the locked 10 to 20, and the caret after typing stands at 16.
  const QString typed = text.left(15) + u'y' + text.mid(15);
  const FilterResult r = locked.filter(text, typed, TextSelection::collapsed(16));
  EXPECT_FALSE(r.textAccepted);
  // A refusal drops the new text but still starts from the caret the edit proposed: 16 is 4 from
  // the end and 6 from the start, so 20 wins.
  EXPECT_EQ(r.selection, TextSelection::collapsed(20));  // 16, then out of the range
  EXPECT_EQ(asked, 1);

  // Without a guard every edit passes, and the caret is not clamped.
  locked.setGuard({});
  EXPECT_TRUE(locked.filter(text, typed, TextSelection::collapsed(16)).textAccepted);
  // The ranges are still set. The caret may stay at 16 because the text changes in this call; in
  // the test above, where old and new text are equal, a caret inside the range is moved.
  EXPECT_EQ(locked.filter(text, typed, TextSelection::collapsed(16)).selection, TextSelection::collapsed(16));

  // Without ranges the guard is never asked.
  LockedRegions open;
  // This guard would refuse and shares the counter with the first one, so an accepted edit and a
  // count still at 1 both show that it was not called.
  open.setGuard([&](const QString&, const QString&) {
    ++asked;
    return false;
  });
  EXPECT_TRUE(open.filter(text, typed, TextSelection::collapsed(16)).textAccepted);
  EXPECT_EQ(asked, 1);
}

TEST(LockedRegions, SelectionsBeyondTheTextAreRepaired) {
  LockedRegions none;
  // The new text has 3 characters. The end at 6 lies beyond it and the selection collapses to its
  // start, 2; a caret at 9 is pulled back to the text's end, 3.
  EXPECT_EQ(none.filter("abcdef", "abc", TextSelection::range(2, 6)).selection, TextSelection::collapsed(2));
  EXPECT_EQ(none.filter("abcdef", "abc", TextSelection::collapsed(9)).selection, TextSelection::collapsed(3));
  // The result tells whether the ranges changed: empty over empty does not, a first range does,
  // and the same range again does not.
  EXPECT_FALSE(none.setRanges({}));
  EXPECT_TRUE(none.setRanges({{1, 2}}));
  EXPECT_FALSE(none.setRanges({{1, 2}}));
}

TEST(LockedRegions, LockedLinesIncludeTheLineAfterATrailingBreak) {
  LockedRegions locked;
  locked.setRanges({{0, 4}, {100, 200}});
  EXPECT_EQ(locked.lockedLines("abc\ndef\nghi"), (QList<int>{1, 2, 3}));
}

// ------------------------------------------------------------------ history

struct FakeClock {
  qint64 now = 0;
  // The returned function reads this object through its pointer, so the clock must outlive the
  // history that uses it. Tests move time by changing the field.
  EditorHistory::Clock fn() {
    return [this] { return now; };
  }
};

TEST(EditorHistory, QuickChangesMergeAndPausesSplit) {
  FakeClock clock;
  EditorHistory h(clock.fn());
  // Three letters 300 ms apart: one step back to the empty text.
  QString text;
  for (QChar c : QStringLiteral("abc")) {
    // What is recorded is the state before the change, which is why the text grows afterwards. The
    // three calls pass "", "a" and "ab", and the merged step keeps the first of them.
    h.record({text, TextSelection::collapsed(int(text.size()))});
    text += c;
    clock.now += 300;
  }
  EXPECT_EQ(h.undoCount(), 1);
  EXPECT_EQ(h.undo({text, TextSelection::collapsed(3)})->text, "");
  // A pause of a second between two letters gives two steps.
  EditorHistory h2(clock.fn());
  h2.record({"", TextSelection::collapsed(0)});
  clock.now += 1000;
  h2.record({"a", TextSelection::collapsed(1)});
  EXPECT_EQ(h2.undoCount(), 2);
}

TEST(EditorHistory, CapRedoAndCaret) {
  FakeClock clock;
  EditorHistory h(clock.fn());
  // The steps are 1000 ms apart, so none merge. The texts "0" to "200" make 201 records, one more
  // than the history holds.
  for (int i = 0; i < 201; ++i) {
    h.record({QString::number(i), TextSelection::range(0, 1)});
    clock.now += 1000;
  }
  EXPECT_EQ(h.undoCount(), 200);
  QString now = "201";
  std::optional<EditorSnapshot> last;
  // Each undo hands in the current state, which moves to the redo side, and returns the one before
  // it. The loop ends when undo returns nothing, after 200 rounds.
  while (auto s = h.undo({now, TextSelection::collapsed(0)})) {
    last = s;
    now = s->text;
  }
  EXPECT_EQ(last->text, "1");  // "0" fell off
  EXPECT_EQ(h.redoCount(), 200);
  // A new change empties the redo side, and so does a merged one.
  h.record({now, TextSelection::collapsed(0)});
  EXPECT_EQ(h.redoCount(), 0);
  // Redo with nothing to redo is a permitted call and must not create an entry.
  h.redo({now, {}});
  EXPECT_FALSE(h.canRedo());
  // Nothing is recorded while history writes.
  h.applying = true;
  const int before = h.undoCount();
  // The long pause rules out merging as the reason for an unchanged count, which leaves the flag.
  clock.now += 5000;
  h.record({"zzz", TextSelection::collapsed(0)});
  EXPECT_EQ(h.undoCount(), before);
}

// ---------------------------------------------------------- bracket matching

TEST(BracketMatch, PairsOverCodeOnly) {
  using P = std::optional<std::pair<int, int>>;
  // Here the brackets sit at 1, 3, 5 and 6. The offset is a caret position, and the result is the
  // opening and the closing index, in that order.
  EXPECT_EQ(bracketMatch("f(a[1])", 1, "c"), P(std::pair(1, 6)));
  // Offset 7 is the end of the text, just behind the ")" at 6: a caret after a bracket matches it
  // as well.
  EXPECT_EQ(bracketMatch("f(a[1])", 7, "c"), P(std::pair(1, 6)));
  EXPECT_EQ(bracketMatch("f(a[1])", 3, "c"), P(std::pair(3, 5)));
  // Offset 5 is the "(" inside the string literal, which must find no partner in the code after
  // it.
  EXPECT_EQ(bracketMatch("s = \"(\"; x = 1;", 5, "c"), P());
  EXPECT_EQ(bracketMatch("// (\nf()", 3, "c"), P());
  // A Python comment with an apostrophe does not hide the brackets below it.
  EXPECT_EQ(bracketMatch("# don't\nf(x)", 9, "python"), P(std::pair(9, 11)));
  // Pascal's { } are comments, so the parentheses still pair.
  EXPECT_EQ(bracketMatch("{ ( } f(x)", 7, "pascal"), P(std::pair(7, 9)));
  // The brackets at 0 and 1 would pair in a short text, so the empty result comes from the length
  // alone: a text of 50001 characters is not searched.
  QString big(50001, u' ');
  big[0] = u'(';
  big[1] = u')';
  EXPECT_EQ(bracketMatch(big, 0, "c"), P());
}

// ------------------------------------------------------------ screen rules

TEST(EditorView, StatusTexts) {
  const QString text = "satu\ndua\nabcdefghijklmn";
  const int lineStart = 9;
  // From 15 to 20. The position shown is that of the start, 6 characters into the line and
  // therefore column 7; the end would give column 12.
  const TextSelection sel = TextSelection::range(lineStart + 6, lineStart + 11);
  EXPECT_EQ(editor_view::cursorText(text, sel, false), "Ln 3 : Col 7 (5 selected)");
  EXPECT_EQ(editor_view::cursorText(text, sel, true), "L3:7 (5)");
  EXPECT_EQ(editor_view::cursorText(text, TextSelection::collapsed(0), false), "Ln 1 : Col 1");
  EXPECT_EQ(editor_view::errorCountText(1), "⚠ 1 error");
  EXPECT_EQ(editor_view::errorCountText(2), "⚠ 2 errors");
  EXPECT_EQ(editor_view::warningCountText(3), "⚑ 3 warnings");
  EXPECT_EQ(editor_view::infoCountText(2), "ℹ 2 saran");
  // A count of zero gives an empty text rather than "0 errors".
  EXPECT_EQ(editor_view::errorCountText(0), "");
  EXPECT_EQ(editor_view::languageLabel("c"), "C");
  EXPECT_EQ(editor_view::languageColor("c").rgba(), 0xFF659AD2u);
  EXPECT_EQ(editor_view::gutterWidthFor(true, false), 64);
  EXPECT_EQ(editor_view::gutterWidthFor(true, true), 76);
  // With the first flag off the width is 0, whatever the second says; with it on, the second adds
  // 12.
  EXPECT_EQ(editor_view::gutterWidthFor(false, true), 0);
}

TEST(EditorView, PopupPlacement) {
  // Near the right edge of a 500-pixel editor: 500 - 344.
  EXPECT_EQ(editor_view::popupPosition(400, 50, 16, 500, 600), QPointF(156, 70));
  // Near the bottom it opens above the caret line.
  EXPECT_EQ(editor_view::popupPosition(100, 500, 16, 800, 600), QPointF(104, 232));
  // With room on both sides the popup sits 4 to the right of the caret and 4 below its line: 100 +
  // 4 and 100 + 16 + 4.
  EXPECT_EQ(editor_view::popupPosition(100, 100, 16, 800, 600), QPointF(104, 120));
}

TEST(EditorView, SignatureText) {
  DartCallSig sig;
  sig.decl.name = "f";
  const editor_view::SignatureText none = editor_view::signatureText(sig);
  EXPECT_EQ(none.before + none.active + none.after, "f()");
  // Without parameters the counter still reads 1/1, not 1/0.
  EXPECT_EQ(none.counter, "1/1");
  // The type "dynamic" is left out of the text, so the second parameter shows as plain "b".
  sig.decl.params = {{"a", "int"}, {"b", "dynamic"}};
  // The index counts from 0, so 2 points past the second parameter, as after one comma too many.
  // Nothing is highlighted and the counter shows 3/2.
  sig.activeParam = 2;
  const editor_view::SignatureText over = editor_view::signatureText(sig);
  EXPECT_EQ(over.before + over.after, "f(int a, b)");
  EXPECT_EQ(over.active, "");
  EXPECT_EQ(over.counter, "3/2");
  sig.activeParam = 1;
  const editor_view::SignatureText second = editor_view::signatureText(sig);
  EXPECT_EQ(second.before, "f(int a, ");
  EXPECT_EQ(second.active, "b");
  EXPECT_EQ(second.after, ")");
}

// -------------------------------------------------------------------- hover

TEST(Hover, OnlyWhatLiesUnderThePointer) {
  // The numbers are start and length: the first covers offsets 0 to 4, the second 1 to 3. Offset 5
  // is therefore already outside both.
  const DartDiagnostic a{DiagSeverity::warning, "a", 0, 5}, b{DiagSeverity::error, "b", 1, 3};
  const DartDiagnostic colon{DiagSeverity::warning, "c", 9, 0};
  // Both diagnostics that hold the offset, in list order; none beside them.
  EXPECT_EQ(hover::diagnosticsAt({a, b}, 2), (QList<DartDiagnostic>{a, b}));
  EXPECT_EQ(hover::diagnosticsAt({a, b}, 4), QList<DartDiagnostic>{a});
  EXPECT_TRUE(hover::diagnosticsAt({a, b}, 5).isEmpty());
  EXPECT_TRUE(hover::diagnosticsAt({a, b}, 40).isEmpty());
  // A range of no length covers the character it points at.
  EXPECT_EQ(hover::diagnosticsAt({colon}, 9).size(), 1);
  EXPECT_TRUE(hover::diagnosticsAt({colon}, 10).isEmpty());
  const QString text = "x = hitung(1)  ";
  EXPECT_TRUE(hover::insideWord(text, 0));
  EXPECT_TRUE(hover::insideWord(text, 6));
  EXPECT_TRUE(hover::insideWord(text, 11));
  // The offsets in the list are blanks, the "=" and the "(", then the text's length, 15, and a
  // negative offset: positions outside the text are answered with false. The digit at 11 above
  // does count as a word.
  for (const int blank : {1, 2, 10, 13, 14, 15, -1}) EXPECT_FALSE(hover::insideWord(text, blank)) << blank;
}

TEST(Hover, CardPlacementAndKey) {
  EXPECT_EQ(hover::cardPosition(100, 100, 1000, 800), QPointF(116, 124));
  // 990 + 16 would put the card past the right edge, so it is held at 376 from that edge.
  EXPECT_EQ(hover::cardPosition(990, 100, 1000, 800).x(), 1000 - 376);
  // Near the bottom the card goes above the pointer, 148 higher, instead of 24 below it.
  EXPECT_EQ(hover::cardPosition(100, 700, 1000, 800).y(), 700 - 148);
  const DartDiagnostic d{DiagSeverity::error, "m", 4, 1};
  // The key is built from the start offset and the message.
  EXPECT_EQ(hover::contentKey({d}, std::nullopt), "4:m");
}

// --------------------------------------------------------------------- menu

TEST(EditorMenu, EntriesByLanguageAndFixesByLine) {
  editor_menu::MenuInput in;
  in.language = "javascript";
  // An empty text switches off "Pilih Semua" and a collapsed selection switches off "Salin", while
  // pasting stays possible.
  in.text = "";
  in.selection = TextSelection::collapsed(0);
  QStringList labels;
  editor_menu::Menu m = editor_menu::buildMenu(in);
  for (const auto& e : m.entries)
    if (!e.divider) labels << e.label + (e.enabled ? "" : " (off)");
  EXPECT_EQ(labels, (QStringList{"Salin (off)", "Tempel", "Pilih Semua (off)", "Format dokumen"}));

  in.language = "c";
  in.hasSymbolIntelligence = true;
  in.text = "a\nb\nc\n";
  in.selection = TextSelection::collapsed(0);  // caret on line 1
  in.pointerLine = 2;
  const DartDiagnostic l1{DiagSeverity::error, "x", 0, 1, QString("removeRange"), {}};
  const DartDiagnostic l2{DiagSeverity::info, "y", 2, 1, QString("rename"), QString("z")};
  const DartDiagnostic l3{DiagSeverity::error, "z", 4, 1, QString("removeRange"), {}};
  // It lies on the caret's line but names no fix, so it must not appear in the menu.
  const DartDiagnostic noFix{DiagSeverity::error, "w", 0, 1};
  in.diagnostics = {l1, l2, l3, noFix};
  m = editor_menu::buildMenu(in);
  EXPECT_EQ(m.fixes, (QList<DartDiagnostic>{l1, l2}));
  QStringList fixLabels;
  for (const auto& e : m.entries)
    if (e.value.startsWith("fix:")) fixLabels << e.label;
  EXPECT_EQ(fixLabels, (QStringList{"Hapus token yang tidak berpasangan", "Ganti dengan 'z'"}));
  // Without a quick-fix engine no fix is offered.
  in.fixesAvailable = false;
  EXPECT_TRUE(editor_menu::buildMenu(in).fixes.isEmpty());
}

TEST(EditorMenu, ExtractVariable) {
  const QString text = "void main() {\n  print(a + b);\n}";
  const int s = int(text.indexOf("a + b"));
  const auto r = editor_menu::extractVariable(text, TextSelection::range(s, s + 5));
  ASSERT_TRUE(r.text);
  // The declaration gets its own line above the statement, with the same indentation, and the
  // selected expression is replaced by the new name.
  EXPECT_EQ(*r.text, "void main() {\n  final v = a + b;\n  print(v);\n}");
  // The name v is already taken here, so the next free one, v1, is expected.
  const QString used = "var v = 1;\nprint(a + b);";
  const int s2 = int(used.indexOf("a + b"));
  EXPECT_TRUE(editor_menu::extractVariable(used, TextSelection::range(s2, s2 + 5)).text->contains("final v1 = a + b;"));
  // Offsets 2 to 20 run across the line break at 13. The result then has no text, only a message
  // for the user.
  const auto twoLines = editor_menu::extractVariable(text, TextSelection::range(2, 20));
  EXPECT_FALSE(twoLines.text);
  EXPECT_EQ(twoLines.message, "Pilih ekspresi satu baris");
}

TEST(Breadcrumb, ClassThenFunctionAbove) {
  const QString py = "class Kucing:\n    def suara(self):\n        return 1\n\ndef utama():\n    pass\n";
  auto index = symbolIndexFor("python", py);
  ASSERT_TRUE(index);
  auto labels = [&](int line) {
    QStringList l;
    for (const BreadcrumbItem& i : breadcrumbItems("a.py", index->decls(), line)) l << i.label;
    return l;
  };
  EXPECT_EQ(labels(3), (QStringList{"a.py", "Kucing", "suara"}));
  EXPECT_EQ(labels(6), (QStringList{"a.py", "Kucing", "utama"}));
  EXPECT_EQ(labels(1), (QStringList{"a.py", "Kucing"}));
  // The function f stands above the struct, so it is not shown: a function joins the trail only
  // when it comes after the class.
  const QString c = "int f(void) { return 0; }\nstruct P {\n  int x;\n};\n";
  auto cIndex = symbolIndexFor("c", c);
  QStringList cl;
  for (const BreadcrumbItem& i : breadcrumbItems("a.c", cIndex->decls(), 3)) cl << i.label;
  EXPECT_EQ(cl, (QStringList{"a.c", "P"}));
  // Without declarations the file name is the one item left.
  EXPECT_EQ(breadcrumbItems("a.dart", {}, 5).size(), 1);
}

// ------------------------------------------------------------------ minimap

TEST(MinimapTokens, NumbersStringsAndComments) {
  const MinimapColors c{Qt::white, Qt::blue, Qt::green, Qt::red, Qt::gray};
  auto colorOf = [&](const QString& line, const QString& piece) {
    // The first span that contains the piece decides. If none does, the invalid colour returned
    // equals none of the palette's colours.
    for (const MinimapSpan& s : minimap::tokenizeLine(line, c))
      if (s.text.contains(piece)) return s.color;
    return QColor();
  };
  // After "=" the minus belongs to the number. In "a-1" it follows an operand, so it is an
  // operator and only the digit is coloured as a number.
  EXPECT_EQ(colorOf("x = -1", "-1"), QColor(Qt::red));
  EXPECT_EQ(colorOf("a-1", "1"), QColor(Qt::red));
  EXPECT_NE(colorOf("a-1", "-"), QColor(Qt::red));
  // The escaped quote must not end the string, or the b would lose the string colour.
  EXPECT_EQ(colorOf("s = \"a\\\"b\";", "a\\\"b"), QColor(Qt::green));
  EXPECT_EQ(colorOf("#include <stdio.h>", "#include"), QColor(Qt::gray));
  // A block comment left open colours the rest of the line.
  EXPECT_EQ(colorOf("x /* buka", "/* buka"), QColor(Qt::gray));
  EXPECT_EQ(colorOf("return x; // akhir", "// akhir"), QColor(Qt::gray));
  EXPECT_EQ(colorOf("return x;", "return"), QColor(Qt::blue));
  EXPECT_EQ(colorOf("int x;", "int"), QColor(Qt::white));
  // Every character is in exactly one span.
  QString joined;
  for (const MinimapSpan& s : minimap::tokenizeLine("if (a) { b = \"x\" } // y", c)) joined += s.text;
  EXPECT_EQ(joined, "if (a) { b = \"x\" } // y");
}

}  // namespace
