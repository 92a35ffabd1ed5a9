// The palette tables: colours as ARGB, highlight classes in their order.
#include "services/editing/editor_palette.h"

#include "services/core/preferences.h"

namespace {
// Position is the key: entry i names the colour at syntax[i] in each PaletteRow. Reordering names
// here without the same change in the rows hands colours to the wrong classes; swapping the second
// and third would exchange the comment and keyword colours.
const char* const kClasses[] = {
    "root",           "comment",     "keyword", "string",       "number",      "built_in",
    "type",           "function",    "class",   "variable",     "operator",    "punctuation",
    "property",       "regexp",      "symbol",  "params",       "subst",       "title",
    "title.function", "title.class", "meta",    "meta-keyword", "meta-string", "literal"};

// One palette as plain constants. Both arrays are read by position, and C++ fills a too short
// initialiser with zeros without an error, which fromRgba turns into a valid but fully transparent
// colour; so count 27 and 24 values when editing a row.
struct PaletteRow {
  const char* name;
  bool dark;
  quint32 colours[27];
  quint32 syntax[24];
};

EditorPalette build(const PaletteRow& r) {
  EditorPalette p;
  p.name = QString::fromUtf8(r.name);
  p.isDark = r.dark;
  for (int i = 0; i < 24; ++i) {
    SyntaxStyle s;
    s.color = QColor::fromRgba(r.syntax[i]);
    // Index 0 is "root", so the font travels with it; the other styles keep an empty family and
    // size 0.
    if (i == 0) {
      s.fontFamily = QStringLiteral("monospace");
      s.fontSize = 13;
    }
    p.syntaxStyles.append({QString::fromLatin1(kClasses[i]), s});
  }
  // The order here decides which field a value in colours[] reaches: the first goes to background,
  // the eighth to gutterBackground, the last to accent. A new field needs an entry here, a larger
  // count in three places and a value in each row.
  QColor* fields[27] = {&p.background,
                        &p.surface,
                        &p.border,
                        &p.text,
                        &p.textMuted,
                        &p.textSecondary,
                        &p.lineNumber,
                        &p.gutterBackground,
                        &p.editorAreaBackground,
                        &p.activityBarBackground,
                        &p.sidebarGradientTop,
                        &p.sidebarGradientBottom,
                        &p.tabBarBackground,
                        &p.toolbarBackground,
                        &p.toolbarButtonBackground,
                        &p.consoleBackground,
                        &p.consoleHeaderBackground,
                        &p.chromeText,
                        &p.chromeTextMuted,
                        &p.chromeIcon,
                        &p.chromeTextSecondary,
                        &p.divider,
                        &p.cardBorder,
                        &p.hoverBackground,
                        &p.cardBackground,
                        &p.sidebarIcon,
                        &p.accent};
  // fromRgba keeps the alpha byte, which QColor's constructor from a QRgb would ignore: 0x1FFFFFFF
  // becomes white at alpha 31 of 255.
  for (int i = 0; i < 27; ++i) *fields[i] = QColor::fromRgba(r.colours[i]);
  return p;
}

const PaletteRow k_darkPlus = {
    "Dark+ (VS Code)",
    true,
    {0xFF1E1E1E, 0xFF1E1E1E, 0x1FFFFFFF, 0xFFFFFFFF, 0x8AFFFFFF, 0xB3FFFFFF, 0xFFBDBDBD,
     0x1F000000, 0xFF0D1117, 0xFF0B0E14, 0xFF1A1A2E, 0xFF16213E, 0xFF161B22, 0xFF161B22,
     0xFF21262D, 0xFF0D1117, 0xFF161B22, 0xFFFFFFFF, 0x8AFFFFFF, 0x62FFFFFF, 0xB3FFFFFF,
     0x1FFFFFFF, 0x1AFFFFFF, 0x1AFFFFFF, 0x1FFFFFFF, 0x62FFFFFF, 0xFF0175C2},
    {0xFFD4D4D4, 0xFF6A9955, 0xFF569CD6, 0xFFCE9178, 0xFFB5CEA8, 0xFF4EC9B0,
     0xFF4EC9B0, 0xFFDCDCAA, 0xFF4EC9B0, 0xFF9CDCFE, 0xFFD4D4D4, 0xFFD4D4D4,
     0xFF9CDCFE, 0xFFD16969, 0xFFD4D4D4, 0xFF9CDCFE, 0xFF56D4DD, 0xFFDCDCAA,
     0xFFDCDCAA, 0xFF4EC9B0, 0xFF569CD6, 0xFF569CD6, 0xFFCE9178, 0xFF569CD6}};
const PaletteRow k_monokai = {
    "Monokai",
    true,
    {0xFF272822, 0xFF272822, 0x1FFFFFFF, 0xFFF8F8F2, 0x8AFFFFFF, 0xB3FFFFFF, 0xFF90908A,
     0x1F000000, 0xFF1E1F1C, 0xFF1E1F1C, 0xFF272822, 0xFF232420, 0xFF1E1F1C, 0xFF1E1F1C,
     0xFF33342F, 0xFF1E1F1C, 0xFF272822, 0xFFF8F8F2, 0x8AFFFFFF, 0x62FFFFFF, 0xB3FFFFFF,
     0x1FFFFFFF, 0x1AFFFFFF, 0x1AFFFFFF, 0x1FFFFFFF, 0x62FFFFFF, 0xFF66D9EF},
    {0xFFF8F8F2, 0xFF75715E, 0xFFF92672, 0xFFE6DB74, 0xFFAE81FF, 0xFFA6E22E,
     0xFF66D9EF, 0xFFA6E22E, 0xFF66D9EF, 0xFFF8F8F2, 0xFFF92672, 0xFFF8F8F2,
     0xFFF8F8F2, 0xFFAE81FF, 0xFFF8F8F2, 0xFFF8F8F2, 0xFFE6DB74, 0xFFA6E22E,
     0xFFA6E22E, 0xFF66D9EF, 0xFFF92672, 0xFFF92672, 0xFFE6DB74, 0xFFAE81FF}};
// Both ends of the sidebar gradient hold 0xFF21222C, so it is one flat colour, unlike the two
// shades in k_darkPlus.
const PaletteRow k_dracula = {
    "Dracula",
    true,
    {0xFF282A36, 0xFF282A36, 0x1FFFFFFF, 0xFFF8F8F2, 0x8AFFFFFF, 0xB3FFFFFF, 0xFF6272A4,
     0x1F000000, 0xFF21222C, 0xFF191A21, 0xFF21222C, 0xFF21222C, 0xFF21222C, 0xFF21222C,
     0xFF343746, 0xFF21222C, 0xFF282A36, 0xFFF8F8F2, 0x8AFFFFFF, 0x62FFFFFF, 0xB3FFFFFF,
     0x1FFFFFFF, 0x1AFFFFFF, 0x1AFFFFFF, 0x1FFFFFFF, 0x62FFFFFF, 0xFFBD93F9},
    {0xFFF8F8F2, 0xFF6272A4, 0xFFFF79C6, 0xFFF1FA8C, 0xFFBD93F9, 0xFF8BE9FD,
     0xFF8BE9FD, 0xFF50FA7B, 0xFF8BE9FD, 0xFFF8F8F2, 0xFFFF79C6, 0xFFF8F8F2,
     0xFFF8F8F2, 0xFFFFB86C, 0xFFF8F8F2, 0xFFF8F8F2, 0xFFFF79C6, 0xFF50FA7B,
     0xFF50FA7B, 0xFF8BE9FD, 0xFFFF79C6, 0xFFFF79C6, 0xFFF1FA8C, 0xFFBD93F9}};
const PaletteRow k_oneDark = {
    "One Dark",
    true,
    {0xFF282C34, 0xFF282C34, 0x1FFFFFFF, 0xFFABB2BF, 0x8AFFFFFF, 0xB3FFFFFF, 0xFF4B5263,
     0x1F000000, 0xFF21252B, 0xFF21252B, 0xFF21252B, 0xFF21252B, 0xFF21252B, 0xFF21252B,
     0xFF2C313A, 0xFF21252B, 0xFF282C34, 0xFFABB2BF, 0x8AFFFFFF, 0x62FFFFFF, 0xB3FFFFFF,
     0x1FFFFFFF, 0x1AFFFFFF, 0x1AFFFFFF, 0x1FFFFFFF, 0x62FFFFFF, 0xFF61AFEF},
    {0xFFABB2BF, 0xFF5C6370, 0xFFC678DD, 0xFF98C379, 0xFFD19A66, 0xFFE5C07B,
     0xFFE5C07B, 0xFF61AFEF, 0xFFE5C07B, 0xFFE06C75, 0xFF56B6C2, 0xFFABB2BF,
     0xFFE06C75, 0xFF98C379, 0xFFABB2BF, 0xFFABB2BF, 0xFF61AFEF, 0xFF61AFEF,
     0xFF61AFEF, 0xFFE5C07B, 0xFFC678DD, 0xFFC678DD, 0xFF98C379, 0xFF56B6C2}};
const PaletteRow k_solarizedDark = {
    "Solarized Dark",
    true,
    {0xFF002B36, 0xFF002B36, 0x1FFFFFFF, 0xFF93A1A1, 0x8AFFFFFF, 0xB3FFFFFF, 0xFF586E75,
     0x1F000000, 0xFF00212B, 0xFF073642, 0xFF002B36, 0xFF002B36, 0xFF073642, 0xFF073642,
     0xFF08363F, 0xFF00212B, 0xFF073642, 0xFF93A1A1, 0x8AFFFFFF, 0x62FFFFFF, 0xB3FFFFFF,
     0x1FFFFFFF, 0x1AFFFFFF, 0x1AFFFFFF, 0x1FFFFFFF, 0x62FFFFFF, 0xFF268BD2},
    {0xFF93A1A1, 0xFF586E75, 0xFF859900, 0xFF2AA198, 0xFFD33682, 0xFF268BD2,
     0xFFB58900, 0xFF268BD2, 0xFFB58900, 0xFF93A1A1, 0xFF859900, 0xFF93A1A1,
     0xFF93A1A1, 0xFFCB4B16, 0xFF93A1A1, 0xFF93A1A1, 0xFF268BD2, 0xFF268BD2,
     0xFF268BD2, 0xFFB58900, 0xFF859900, 0xFF859900, 0xFF2AA198, 0xFFD33682}};
// Borders and muted texts are translucent black here, where the dark rows use translucent white.
// The eighth colour, 0x00000000, makes the gutter background fully transparent.
const PaletteRow k_lightPlus = {
    "Light+ (VS Code)",
    false,
    {0xFFFFFFFF, 0xFFF3F3F3, 0x42000000, 0xFF000000, 0x8A000000, 0xDD000000, 0xFF237893,
     0x00000000, 0xFFF3F3F3, 0xFFF3F3F3, 0xFFF3F3F3, 0xFFF3F3F3, 0xFFF3F3F3, 0xFFF3F3F3,
     0xFFEAEAEA, 0xFFF3F3F3, 0xFFF3F3F3, 0xFF000000, 0x8A000000, 0x61000000, 0xDD000000,
     0x1F000000, 0x1F000000, 0x1F000000, 0x1F000000, 0x61000000, 0xFF007ACC},
    {0xFF000000, 0xFF008000, 0xFF0000FF, 0xFFA31515, 0xFF098658, 0xFF267F99,
     0xFF267F99, 0xFF795E26, 0xFF267F99, 0xFF001080, 0xFF000000, 0xFF000000,
     0xFF001080, 0xFF811F3F, 0xFF000000, 0xFF001080, 0xFF0070C1, 0xFF795E26,
     0xFF795E26, 0xFF267F99, 0xFF0000FF, 0xFF0000FF, 0xFFA31515, 0xFF0000FF}};

}  // namespace

namespace editor_palettes {

// Built on the first call and kept as a function-local static, so each call returns the same
// address. The identity tests in indexOf() and ThemeChoice depend on that; a copy of the palette
// would not match. The five accessors below work the same way.
const EditorPalette& darkPlus() {
  static const EditorPalette p = build(k_darkPlus);
  return p;
}
const EditorPalette& monokai() {
  static const EditorPalette p = build(k_monokai);
  return p;
}
const EditorPalette& dracula() {
  static const EditorPalette p = build(k_dracula);
  return p;
}
const EditorPalette& oneDark() {
  static const EditorPalette p = build(k_oneDark);
  return p;
}
const EditorPalette& solarizedDark() {
  static const EditorPalette p = build(k_solarizedDark);
  return p;
}
const EditorPalette& lightPlus() {
  static const EditorPalette p = build(k_lightPlus);
  return p;
}

// The order is a stored format: indexOf() gives the position that select() saves, and fromIndex()
// turns it back into a palette. Reordering would make a saved 2 mean something other than Dracula,
// so add new ones at the end and raise the array size here and in the header.
const std::array<const EditorPalette*, 5>& selectable() {
  static const std::array<const EditorPalette*, 5> list = {&darkPlus(), &monokai(), &dracula(),
                                                           &oneDark(), &solarizedDark()};
  return list;
}

// Compares addresses, not contents, so lightPlus() and copies of a listed palette give -1.
int indexOf(const EditorPalette& palette) {
  const auto& list = selectable();
  for (int i = 0; i < int(list.size()); ++i)
    if (list[i] == &palette) return i;
  return -1;
}

// The bounds are checked on the full qint64 before indexing, since operator[] checks nothing. With
// five entries 0 to 4 pass, while -1 and 5 return nullptr.
const EditorPalette* fromIndex(qint64 index) {
  if (index < 0 || index >= qint64(selectable().size())) return nullptr;
  return selectable()[index];
}

const QStringList& highlightClasses() {
  static const QStringList list = [] {
    QStringList out;
    for (const char* c : kClasses) out << QString::fromLatin1(c);
    return out;
  }();
  return list;
}

}  // namespace editor_palettes

// Exact match over the list: "title.function" does not fall back to "title". The default
// SyntaxStyle has an invalid QColor, which swatchStripes() uses to notice an unknown class.
SyntaxStyle EditorPalette::style(const QString& highlightClass) const {
  for (const auto& [name, s] : syntaxStyles)
    if (name == highlightClass) return s;
  return {};
}

std::array<QColor, 3> swatchStripes(const EditorPalette& p) {
  auto pick = [&](const char* cls, const QColor& fallback) {
    const QColor c = p.style(QString::fromLatin1(cls)).color;
    // A fully transparent colour still counts as valid, so it is shown as it is and does not take
    // the fallback.
    return c.isValid() ? c : fallback;
  };
  return {pick("keyword", p.accent), pick("string", p.textMuted), pick("comment", p.textMuted)};
}

bool ThemeChoice::select(const EditorPalette& palette, bool themeLocked, Preferences* prefs,
                         const std::function<void(const EditorPalette&)>& onThemeChanged) {
  if (themeLocked || &palette == current_) return false;
  // Set before the callback, so a host that reads current() there already gets the new palette.
  // Only the address is kept, so the palette must outlive its use here.
  current_ = &palette;
  // The store writes later (debounced); a failure keeps the palette applied.
  if (prefs) prefs->setInt(QStringLiteral("editor_theme"), editor_palettes::indexOf(palette));
  // The callback is optional and has to be tested, because calling an empty std::function throws
  // std::bad_function_call.
  if (onThemeChanged) onThemeChanged(palette);
  return true;
}
