/*
 * Loads and saves the editor's stored preferences and derives language, tint and indentation from
 * plain values. The two loaders treat odd stored numbers differently, but both return a usable
 * value or nothing. The names languageFor() returns are the ones highlightModeFor() and
 * hasSymbolIntelligence() test, so a new language must be spelled alike in all three.
 */
#include "services/editing/editor_settings.h"

#include <algorithm>

#include "services/core/preferences.h"

namespace editor_prefs {

std::optional<double> loadFontSize(const Preferences& prefs) {
  const auto v = prefs.real(fontSizeKey);
  if (!v) return std::nullopt;
  // Out-of-range sizes are pulled in rather than dropped: 60 loads as 48.
  return std::clamp(*v, 10.0, 48.0);
}

std::optional<int> loadIndentWidth(const Preferences& prefs) {
  const auto v = prefs.integer(indentWidthKey);
  // Here a width other than 4 or 8 counts as not stored, so 2 gives nothing.
  if (!v || (*v != 4 && *v != 8)) return std::nullopt;
  return int(*v);
}

void saveFontSize(Preferences& prefs, double size) { prefs.setDouble(fontSizeKey, size); }
void saveIndentWidth(Preferences& prefs, int width) { prefs.setInt(indentWidthKey, width); }
int toggledIndentWidth(int width) { return width == 4 ? 8 : 4; }

}  // namespace editor_prefs

QString languageFor(const QString& fileName) {
  const int dot = fileName.lastIndexOf(u'.');
  // Takes what follows the last dot, in lower case: a.test.PY is python, while a name without a
  // dot falls through to dart.
  const QString ext = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
  if (ext == u"dart") return QStringLiteral("dart");
  if (ext == u"html" || ext == u"htm") return QStringLiteral("html");
  if (ext == u"js" || ext == u"ts") return QStringLiteral("javascript");
  if (ext == u"py") return QStringLiteral("python");
  if (ext == u"java") return QStringLiteral("java");
  if (ext == u"c" || ext == u"h") return QStringLiteral("c");
  if (ext == u"cpp" || ext == u"cc" || ext == u"cxx" || ext == u"hpp" || ext == u"hxx")
    return QStringLiteral("cpp");
  if (ext == u"pas" || ext == u"pp") return QStringLiteral("pascal");
  return QStringLiteral("dart");
}

QString highlightModeFor(const QString& language) {
  if (language == u"html") return QStringLiteral("xml");
  if (language == u"pascal") return QStringLiteral("delphi");
  return language;
}

bool hasSymbolIntelligence(const QString& language) {
  return language == u"dart" || language == u"c" || language == u"cpp" || language == u"python" ||
         language == u"pascal";
}

// Built with the inline constructor (the same colour as fromRgba(0x22FFFFFF)
// and fromRgba(0x0F000000)): this file is linked by the light qrv, which must
// not need the GUI library.
QColor lockedTint(bool darkPalette) {
  return darkPalette ? QColor(0xFF, 0xFF, 0xFF, 0x22) : QColor(0x00, 0x00, 0x00, 0x0F);
}

int effectiveIndentWidth(int indentWidth, int screenWidth) {
  // Narrow screens cap the width without changing the stored choice: 8 becomes 4.
  return screenWidth >= editor_prefs::narrowScreen ? indentWidth : std::min(indentWidth, 4);
}
