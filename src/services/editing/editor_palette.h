#pragma once
// The code editor's colour schemes. Six constant palettes exist; five of them
// ("Dark+ (VS Code)", "Monokai", "Dracula", "One Dark", "Solarized Dark") form
// the list the theme picker offers, in that order, and a palette's position in
// that list is what the preference "editor_theme" stores. The sixth,
// "Light+ (VS Code)", serves only the workbench's code view in the light
// appearance. Palettes compare by identity: use the references these
// functions hand out.

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <functional>

class Preferences;

// One highlight class's style: a colour; "root" also sets the font.
struct SyntaxStyle {
  QColor color;
  QString fontFamily;   // "monospace" for "root", else empty
  double fontSize = 0;  // 13 for "root", else 0
};

struct EditorPalette {
  QString name;
  bool isDark = true;
  // The 24 highlight classes, in order: "root", "comment", "keyword", ...
  QList<QPair<QString, SyntaxStyle>> syntaxStyles;

  QColor background, surface, border, text, textMuted, textSecondary, lineNumber,
      gutterBackground, editorAreaBackground, activityBarBackground, sidebarGradientTop,
      sidebarGradientBottom, tabBarBackground, toolbarBackground, toolbarButtonBackground,
      consoleBackground, consoleHeaderBackground, chromeText, chromeTextMuted, chromeIcon,
      chromeTextSecondary, divider, cardBorder, hoverBackground, cardBackground, sidebarIcon,
      accent;

  // The style of a highlight class; an invalid colour when the class is missing.
  SyntaxStyle style(const QString& highlightClass) const;
};

namespace editor_palettes {
const EditorPalette& darkPlus();
const EditorPalette& monokai();
const EditorPalette& dracula();
const EditorPalette& oneDark();
const EditorPalette& solarizedDark();
const EditorPalette& lightPlus();
// The theme picker's five, in order.
const std::array<const EditorPalette*, 5>& selectable();
// Position in the five-entry list by identity, or -1.
int indexOf(const EditorPalette& palette);
// The palette stored under "editor_theme", or nothing for a missing or
// unknown index.
const EditorPalette* fromIndex(qint64 index);
// The highlight class names, in their order.
const QStringList& highlightClasses();
}  // namespace editor_palettes

// The three stripes of the picker's 30 x 18 swatch, left to right: the
// "keyword", "string" and "comment" colours (accent, or textMuted, when one
// is missing).
std::array<QColor, 3> swatchStripes(const EditorPalette& palette);

// The editor's theme choice. select() does nothing when the theme is locked or
// the palette is already current; otherwise it makes it current, starts saving
// its index under "editor_theme" (failures are swallowed) and then tells the
// host. Returns whether anything happened (the editor then redraws).
class ThemeChoice {
 public:
  explicit ThemeChoice(const EditorPalette& initial) : current_(&initial) {}
  const EditorPalette& current() const { return *current_; }
  void setCurrent(const EditorPalette& palette) { current_ = &palette; }
  bool select(const EditorPalette& palette, bool themeLocked, Preferences* prefs,
              const std::function<void(const EditorPalette&)>& onThemeChanged);

 private:
  const EditorPalette* current_;
};
