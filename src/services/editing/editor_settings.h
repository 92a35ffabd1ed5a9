#pragma once
// The editor's language and preferences: the language key a file name
// chooses, the highlight grammar of each key, which languages have code
// intelligence, the locked-area tint, the indent unit (4 or 8 spaces, at most
// 4 on a screen narrower than 720 pixels) and the preferences
// "editor_font_size" (10..48) and "editor_indent_width" (4 or 8).

#include <QColor>
#include <QString>
#include <optional>

class Preferences;

namespace editor_prefs {
inline const QString themeKey = QStringLiteral("editor_theme");
inline const QString fontSizeKey = QStringLiteral("editor_font_size");
inline const QString indentWidthKey = QStringLiteral("editor_indent_width");
inline constexpr double defaultFontSize = 13;
inline constexpr int defaultIndentWidth = 8;
inline constexpr int narrowScreen = 720;

// The stored font size clamped to 10..48, or nothing when none is stored.
std::optional<double> loadFontSize(const Preferences& prefs);
// The stored indent width when it is 4 or 8; nothing otherwise.
std::optional<int> loadIndentWidth(const Preferences& prefs);
void saveFontSize(Preferences& prefs, double size);
void saveIndentWidth(Preferences& prefs, int width);
// 4 <-> 8.
int toggledIndentWidth(int width);
}  // namespace editor_prefs

// "dart", "html", "javascript", "python", "java", "c", "cpp" or "pascal" by the
// lower-cased extension; anything else is "dart".
QString languageFor(const QString& fileName);
// The highlight grammar of a language key: "dart", "javascript", "xml",
// "python", "java", "c" (the program's own C mode), "cpp", "delphi".
QString highlightModeFor(const QString& language);
// Languages analysed as the user types: dart, c, cpp, python, pascal.
bool hasSymbolIntelligence(const QString& language);
// Background laid over locked ranges.
QColor lockedTint(bool darkPalette);
int effectiveIndentWidth(int indentWidth, int screenWidth);
inline bool isTouchMobile(int screenWidth) { return screenWidth < editor_prefs::narrowScreen; }
