// Palettes, the theme choice, the editor's language and preferences, the
// minimap's rules and the navigation helpers.

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "qt_print.h"
#include "services/core/preferences.h"
#include "services/editing/editor_palette.h"
#include "services/editing/editor_settings.h"
#include "services/editing/minimap_state.h"
#include "services/editing/navigation.h"
#include "services/intel/symbol_index.h"

namespace {

TEST(EditorPalettes, SixPalettesFiveToPick) {
  using namespace editor_palettes;
  QStringList names;
  for (const EditorPalette* p : selectable()) names << p->name;
  EXPECT_EQ(names, (QStringList{"Dark+ (VS Code)", "Monokai", "Dracula", "One Dark", "Solarized Dark"}));
  EXPECT_EQ(lightPlus().name, "Light+ (VS Code)");
  EXPECT_FALSE(lightPlus().isDark);
  // Light+ is checked here as well, although it is not among the selectable palettes.
  for (const EditorPalette* p : {&darkPlus(), &monokai(), &dracula(), &oneDark(), &solarizedDark(), &lightPlus()}) {
    QStringList classes;
    for (const auto& [name, style] : p->syntaxStyles) classes << name;
    // List equality also compares order, so each palette must hold its styles in the same order as
    // highlightClasses(), with none missing or extra.
    EXPECT_EQ(classes, highlightClasses()) << p->name.toStdString();
    EXPECT_EQ(classes.size(), 24);
    // The font family and size sit on "root"; "comment" leaves its family empty.
    EXPECT_EQ(p->style("root").fontFamily, "monospace");
    EXPECT_EQ(p->style("root").fontSize, 13);
    EXPECT_TRUE(p->style("comment").fontFamily.isEmpty());
  }
  // Indexes count from 0 in the selectable order. A palette outside that list gives -1, and an
  // index beyond it gives a null pointer, which callers have to check.
  EXPECT_EQ(indexOf(solarizedDark()), 4);
  EXPECT_EQ(indexOf(lightPlus()), -1);
  EXPECT_EQ(fromIndex(2), &dracula());
  EXPECT_EQ(fromIndex(7), nullptr);
  // A few cells of each table.
  EXPECT_EQ(darkPlus().gutterBackground.rgba(), 0x1F000000u);
  EXPECT_EQ(oneDark().lineNumber.rgba(), 0xFF4B5263u);
  // Colours are compared as 0xAARRGGBB, so transparency counts too: 0x42 is 66 of 255, black at
  // about 26 percent.
  EXPECT_EQ(lightPlus().border.rgba(), 0x42000000u);
  EXPECT_EQ(solarizedDark().accent.rgba(), 0xFF268BD2u);
  EXPECT_EQ(dracula().style("regexp").color.rgba(), 0xFFFFB86Cu);
  EXPECT_EQ(lightPlus().style("subst").color.rgba(), 0xFF0070C1u);
  const auto stripes = swatchStripes(monokai());
  EXPECT_EQ(stripes[0].rgba(), 0xFFF92672u);
  EXPECT_EQ(stripes[1].rgba(), 0xFFE6DB74u);
  EXPECT_EQ(stripes[2].rgba(), 0xFF75715Eu);
  EXPECT_EQ(monokai().background.rgba(), 0xFF272822u);
}

TEST(ThemeChoice, SavesTheIndexThenTellsTheHost) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  ThemeChoice choice(editor_palettes::darkPlus());
  // Holds what was stored at the moment of each callback. If the host were told before the save,
  // the fallback -99 would turn up in place of the first index.
  QList<qint64> storedWhenTold;
  const auto onChanged = [&](const EditorPalette&) {
    storedWhenTold << prefs->getInt(editor_prefs::themeKey, -99);
  };
  // Choosing the palette already in use returns false and writes nothing, so the key stays absent.
  EXPECT_FALSE(choice.select(editor_palettes::darkPlus(), false, prefs.get(), onChanged));
  EXPECT_FALSE(prefs->containsKey(editor_prefs::themeKey));
  // With the second argument true the choice is refused and the current palette stays.
  EXPECT_FALSE(choice.select(editor_palettes::monokai(), true, prefs.get(), onChanged));
  EXPECT_EQ(&choice.current(), &editor_palettes::darkPlus());
  EXPECT_TRUE(choice.select(editor_palettes::solarizedDark(), false, prefs.get(), onChanged));
  EXPECT_EQ(&choice.current(), &editor_palettes::solarizedDark());
  EXPECT_TRUE(choice.select(editor_palettes::lightPlus(), false, prefs.get(), onChanged));
  // Two entries for four calls: the refused ones never reached the callback. The -1 is the stored
  // index of Light+, which is outside the selectable list.
  EXPECT_EQ(storedWhenTold, (QList<qint64>{4, -1}));
}

TEST(EditorSettings, LanguagesAndPreferences) {
  // The last suffix decides, whatever its case, so "a.tar.hpp" is cpp. A name with no suffix or an
  // unknown one falls back to dart.
  const QList<QPair<QString, QString>> names = {
      {"main.PY", "python"}, {"Makefile", "dart"}, {"notes.txt", "dart"}, {"a.tar.hpp", "cpp"},
      {"x.h", "c"},          {"p.pp", "pascal"},   {"s.ts", "javascript"}, {"i.htm", "html"}};
  for (const auto& [file, lang] : names) EXPECT_EQ(languageFor(file), lang) << file.toStdString();
  EXPECT_EQ(highlightModeFor("pascal"), "delphi");
  EXPECT_TRUE(hasSymbolIntelligence("pascal"));
  EXPECT_FALSE(hasSymbolIntelligence("java"));
  EXPECT_EQ(lockedTint(true).rgba(), 0x22FFFFFFu);
  EXPECT_EQ(lockedTint(false).rgba(), 0x0F000000u);
  // A width of 8 is cut to 4 at 700 but kept at 720, so the limit lies between the two.
  EXPECT_EQ(effectiveIndentWidth(8, 700), 4);
  EXPECT_EQ(effectiveIndentWidth(8, 720), 8);

  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  EXPECT_FALSE(editor_prefs::loadFontSize(*prefs).has_value());
  // Font sizes are clamped on reading to 10 to 48, and the stored number may be a double or an
  // int: 60 gives 48 and 6 gives 10.
  prefs->setDouble(editor_prefs::fontSizeKey, 60);
  EXPECT_EQ(editor_prefs::loadFontSize(*prefs), 48);
  prefs->setInt(editor_prefs::fontSizeKey, 6);
  EXPECT_EQ(editor_prefs::loadFontSize(*prefs), 10);
  prefs->setInt(editor_prefs::indentWidthKey, 2);
  // An indent width of 2 is rejected, not clamped to the nearest allowed value as a font size is.
  EXPECT_FALSE(editor_prefs::loadIndentWidth(*prefs).has_value());
  editor_prefs::saveIndentWidth(*prefs, editor_prefs::toggledIndentWidth(8));
  EXPECT_EQ(editor_prefs::loadIndentWidth(*prefs), 4);
}

TEST(Minimap, ThumbFollowsTheScrollAndIgnoresTheScale) {
  MinimapPaintInput in;
  in.lineCount = 10;
  in.lineHeight = 20;
  // The state holds the scroll offset, the largest offset and the viewport height. Ten lines of 20
  // make 200, less than the viewport of 400, so there is nothing to scroll.
  in.state = {0, 0, 400};
  EXPECT_FALSE(minimap::thumbRect(in, {128, 300}).has_value());  // short text: no thumb
  in.lineCount = 100;                                            // content 2000
  in.state = {0, 0, 400};
  // The thumb's height is viewport / content * map height: 400 / 2000 * 300 = 60. A largest offset
  // of 0 must not lead to a division by zero.
  EXPECT_EQ(minimap::thumbRect(in, {128, 300}), QRectF(0, 0, 128, 60));  // maxExtent 0: at the top
  in.state = {1600, 1600, 400};
  in.scale = 0.3;
  // Scrolled to the end, the thumb of 60 runs from 240 to 300. The scale of 0.3 does not change
  // that.
  EXPECT_EQ(minimap::thumbRect(in, {128, 300})->bottom(), 300);
  in.lineCount = 3000;
  in.state = {0, 59600, 400};
  // 3000 lines make 60000, so the thumb is only 2 high; no minimum height is applied.
  EXPECT_DOUBLE_EQ(minimap::thumbRect(in, {128, 300})->height(), 400.0 / 60000 * 300);
  EXPECT_DOUBLE_EQ(MinimapState({50, 100, 10}).scrollFraction(), 0.5);
  // An offset past the end, 150 of 100, is held at 1.0.
  EXPECT_DOUBLE_EQ(MinimapState({150, 100, 10}).scrollFraction(), 1.0);
  EXPECT_DOUBLE_EQ(minimap::seekFraction(150, 300), 0.5);

  // At most 2500 lines are drawn.
  QImage img(128, 300, QImage::Format_ARGB32);
  QPainter p(&img);
  int drawn = 0;
  minimap::paint(p, {128, 300}, in, 3000, [&](QPainter&, int, double) { ++drawn; });
  // Painting is ended before the image is read below.
  p.end();
  EXPECT_EQ(drawn, 2500);
  // The line callback draws nothing and the thumb is a thin strip at the top, so the bottom right
  // pixel shows the background that paint() laid down.
  EXPECT_EQ(img.pixelColor(127, 299).rgba(), minimap::background(true).rgba());

  MinimapPaintInput other = in;
  EXPECT_FALSE(minimap::shouldRepaint(other, in));
  other.lineCount = 5;
  // A different line count alone does not ask for a repaint; a moved scroll offset does.
  EXPECT_FALSE(minimap::shouldRepaint(other, in));
  other.state.offset = 1;
  EXPECT_TRUE(minimap::shouldRepaint(other, in));
}

TEST(Navigation, PositionsDialogAndFormat) {
  const QString text = QStringLiteral("ab\ncd\nefghij");
  // Lines and columns count from 1. The third line starts at offset 6, so offset 10 is column 10 -
  // 6 + 1 = 5.
  EXPECT_EQ(cursorPos(text, TextSelection::collapsed(10)), (CursorPos{3, 5}));
  EXPECT_EQ(cursorPos(text, TextSelection::collapsed(0)), (CursorPos{1, 1}));
  // A default selection has no valid caret and is reported as the end of the text: 12 - 6 + 1 =
  // column 7.
  EXPECT_EQ(cursorPos(text, TextSelection{}), (CursorPos{3, 7}));
  QString fortyTwo;
  for (int i = 0; i < 41; ++i) fortyTwo += u'\n';
  // 41 line breaks make 42 lines, as the empty line after the last break counts.
  EXPECT_EQ(goToLineHint(fortyTwo), "1-42");
  EXPECT_FALSE(parseGoToLine("abc").has_value());
  EXPECT_EQ(parseGoToLine(" 12 "), 12);
  // A line past the end jumps to the end of the text, while a negative line or an empty text gives
  // no jump. lineOffset() instead clamps a negative line to 0.
  EXPECT_EQ(jumpOffset(text, 99), text.size());
  EXPECT_FALSE(jumpOffset(text, -1).has_value());
  EXPECT_FALSE(jumpOffset(QString(), 0).has_value());
  EXPECT_EQ(lineOffset(text, -5), 0);

  const FormatOutcome locked = formatCommand("a.c", "int x=1;", 4, true);
  // When locked, no new text comes back, only a message, so the caller has nothing to apply.
  EXPECT_FALSE(locked.newText.has_value());
  EXPECT_EQ(locked.message, "Format dinonaktifkan pada tugas dengan area terkunci.");
  EXPECT_EQ(locked.durationMs, 1800);
  const FormatOutcome done = formatCommand("a.c", "int x=1;", 4, false);
  EXPECT_EQ(done.newText, "int x = 1;");
  EXPECT_EQ(done.message, "Diformat");
  EXPECT_EQ(done.durationMs, 4000);
}

// A tiny index: one declaration of "total" at 4, used at 20.
class FakeIndex : public CodeSymbolIndex {
 public:
  FakeIndex() {
    text_ = QStringLiteral("int total = 0;\nx = total;");
    DartSymDecl d;
    d.name = QStringLiteral("total");
    d.offset = 4;
    d.length = 5;
    const int id = addDecl(d);
    // The use of "total" starts at 19: 15 characters for the first line with its break, then "x =
    // ". The id ties it to the declaration, which therefore has to be added first.
    addRef(QStringLiteral("total"), 19, 1, id);
  }
  bool isKeyword(const QString&) const override { return false; }

 protected:
  QString kindSentence(DartSymKind) const override { return {}; }
};

TEST(Navigation, GoToDefinition) {
  const FakeIndex index;
  // Offset 21 falls inside the use at 19 to 23 and leads to the declaration at 4. An explicit
  // offset works without a valid selection.
  EXPECT_EQ(definitionOffset(&index, 21, {}), 4);
  // Without an offset the caret is used. At 6 it is inside the declaration itself, which resolves
  // to its own start.
  EXPECT_EQ(definitionOffset(&index, std::nullopt, TextSelection::collapsed(6)), 4);
  // No result is expected for an offset on no known symbol ("int" at 0), for a null index, or when
  // both the offset and a valid caret are absent.
  EXPECT_FALSE(definitionOffset(&index, 0, {}).has_value());
  EXPECT_FALSE(definitionOffset(nullptr, 21, {}).has_value());
  EXPECT_FALSE(definitionOffset(&index, std::nullopt, TextSelection{}).has_value());
}

}  // namespace
