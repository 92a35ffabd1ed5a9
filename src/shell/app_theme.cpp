/*
 * Keeps the fixed light and dark colours and turns them into what Qt draws with: a font, a palette
 * and one style sheet. Each scheme is built once, on first use, and an AppTheme only points at its
 * scheme. applyTo() asks font(), palette() and styleSheet() for their results and sets them on the
 * application. The last two read the same roles and derive hover, disabled and tinted shades with
 * blend() and withAlpha().
 */
#include "shell/app_theme.h"

#include <QApplication>

namespace {
// fromRgb() ignores the top byte and gives an opaque colour, so the FF has no effect here; a
// translucent shade has to come from withAlpha().
QColor c(QRgb rgb) { return QColor::fromRgb(rgb); }

// Both builders must fill each QColor of ColorScheme. A role left out stays an invalid QColor,
// which css() would print as black without a warning.
ColorScheme makeLight() {
  ColorScheme s;
  s.dark = false;
  s.primary = c(0xFF006B5E), s.onPrimary = c(0xFFFFFFFF);
  s.primaryContainer = c(0xFF76F8E0), s.onPrimaryContainer = c(0xFF00201B);
  s.secondary = c(0xFF4A635E), s.onSecondary = c(0xFFFFFFFF);
  s.secondaryContainer = c(0xFFCCE8E1), s.onSecondaryContainer = c(0xFF06201B);
  s.tertiary = c(0xFF446179), s.onTertiary = c(0xFFFFFFFF);
  s.tertiaryContainer = c(0xFFCAE6FF), s.onTertiaryContainer = c(0xFF001E30);
  s.error = c(0xFFBA1A1A), s.onError = c(0xFFFFFFFF);
  s.surface = c(0xFFF4FBF8), s.onSurface = c(0xFF161D1B);
  s.surfaceVariant = c(0xFFDAE5E1), s.onSurfaceVariant = c(0xFF3F4946);
  s.surfaceContainerLow = c(0xFFEEF5F2), s.surfaceContainer = c(0xFFE9EFEC);
  s.surfaceContainerHighest = c(0xFFDDE4E1);
  s.outline = c(0xFF6F7976), s.outlineVariant = c(0xFFBEC9C5);
  return s;
}

ColorScheme makeDark() {
  ColorScheme s;
  s.dark = true;
  s.primary = c(0xFF55DBC4), s.onPrimary = c(0xFF00382F);
  s.primaryContainer = c(0xFF005146), s.onPrimaryContainer = c(0xFF76F8E0);
  s.secondary = c(0xFFB1CCC5), s.onSecondary = c(0xFF1C3530);
  s.secondaryContainer = c(0xFF334B46), s.onSecondaryContainer = c(0xFFCCE8E1);
  s.tertiary = c(0xFFACCAE5), s.onTertiary = c(0xFF143349);
  s.tertiaryContainer = c(0xFF2C4A60), s.onTertiaryContainer = c(0xFFCAE6FF);
  s.error = c(0xFFFFB4AB), s.onError = c(0xFF690005);
  s.surface = c(0xFF0E1513), s.onSurface = c(0xFFDDE4E1);
  s.surfaceVariant = c(0xFF3F4946), s.onSurfaceVariant = c(0xFFBEC9C5);
  s.surfaceContainerLow = c(0xFF161D1B), s.surfaceContainer = c(0xFF1A211F);
  s.surfaceContainerHighest = c(0xFF2F3634);
  s.outline = c(0xFF899390), s.outlineVariant = c(0xFF3F4946);
  return s;
}

// Opaque colours become #rrggbb. Others become rgba() with alpha as 0..255, the scale of QColor,
// not the 0..1 fraction of web CSS: the light primary at alpha 36 gives rgba(0,107,94,36).
QString css(const QColor& color) {
  if (color.alpha() == 255) return color.name(QColor::HexRgb);
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(color.alpha());
}
}  // namespace

QColor withAlpha(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}

// Mixes each channel in a straight line, alpha included, which isn't the same as painting one
// layer over another. Keep t within 0..1. White with the light primary (0,107,94) at 0.08 gives
// about (20,119,107), the hover colour of a raised button.
QColor blend(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(float(a.redF() * t + b.redF() * (1 - t)), float(a.greenF() * t + b.greenF() * (1 - t)),
                          float(a.blueF() * t + b.blueF() * (1 - t)),
                          float(a.alphaF() * t + b.alphaF() * (1 - t)));
}

// A function-local static: built at the first call, then the same object until the program ends.
// AppTheme keeps its address, so this must not return a temporary.
const ColorScheme& ColorScheme::lightScheme() {
  static const ColorScheme s = makeLight();
  return s;
}

const ColorScheme& ColorScheme::darkScheme() {
  static const ColorScheme s = makeDark();
  return s;
}

const AppTheme& AppTheme::light() {
  static const AppTheme t(&ColorScheme::lightScheme());
  return t;
}

const AppTheme& AppTheme::dark() {
  static const AppTheme t(&ColorScheme::darkScheme());
  return t;
}

QColor AppTheme::background() const { return isDark() ? c(0xFF1A1A2E) : scheme_->surface; }

// Mixes into surface in both schemes, not into background(). In light, 5% of (0,107,94) in
// (244,251,248) gives about (232,244,240).
QColor AppTheme::cardColor() const {
  // Elevation 2 tints the surface with a little of the primary colour.
  return blend(scheme_->primary, scheme_->surface, isDark() ? 0.08 : 0.05);
}

QString AppTheme::fontFamily() { return QStringLiteral("DejaVu Sans"); }

// Sizes are pixels, like the font-size in styleSheet(), and must be above zero. Without hinting,
// glyph outlines aren't snapped to the pixel grid.
QFont AppTheme::font(int pixelSize, int weight) {
  QFont f(fontFamily());
  f.setPixelSize(pixelSize);
  f.setWeight(QFont::Weight(weight));
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QPalette AppTheme::palette() const {
  const ColorScheme& s = *scheme_;
  QPalette p;
  p.setColor(QPalette::Window, background());
  p.setColor(QPalette::WindowText, s.onSurface);
  p.setColor(QPalette::Base, isDark() ? blend(s.surfaceContainerLow, background(), 0.5) : s.surfaceContainerLow);
  p.setColor(QPalette::AlternateBase, s.surfaceContainer);
  p.setColor(QPalette::Text, s.onSurface);
  p.setColor(QPalette::PlaceholderText, s.onSurfaceVariant);
  p.setColor(QPalette::Button, s.surfaceContainer);
  p.setColor(QPalette::ButtonText, s.onSurface);
  p.setColor(QPalette::BrightText, s.error);
  p.setColor(QPalette::Highlight, s.primary);
  p.setColor(QPalette::HighlightedText, s.onPrimary);
  p.setColor(QPalette::Link, s.primary);
  p.setColor(QPalette::LinkVisited, s.tertiary);
  p.setColor(QPalette::ToolTipBase, s.surfaceContainerHighest);
  p.setColor(QPalette::ToolTipText, s.onSurface);
  p.setColor(QPalette::Light, s.surfaceContainerHighest);
  p.setColor(QPalette::Midlight, s.outlineVariant);
  p.setColor(QPalette::Mid, s.outline);
  p.setColor(QPalette::Dark, s.outline);
  p.setColor(QPalette::Shadow, QColor(0, 0, 0, 90));
  // setColor() without a group writes the active, inactive and disabled groups alike, so these
  // lines must follow the general ones or be overwritten. Alpha 97 is 38% of 255, as for disabled
  // button labels in styleSheet().
  p.setColor(QPalette::Disabled, QPalette::Text, withAlpha(s.onSurface, 97));
  p.setColor(QPalette::Disabled, QPalette::WindowText, withAlpha(s.onSurface, 97));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, withAlpha(s.onSurface, 97));
  return p;
}

// Order matters in this sheet. A selector with a property, such as [variant="text"], has the same
// specificity as one with a state, such as :focus, so the later rule wins and the general
// QPushButton rules must stay first. Properties are matched when a widget is polished: after
// changing one on a visible widget, unpolish and polish it again.
QString AppTheme::styleSheet() const {
  const ColorScheme& s = *scheme_;
  const bool dark = isDark();
  // Focus must not resize a button, so border plus padding stays constant: raised 2+7 = 9 and 2+20
  // = 22, outlined 2+8 = 1+9 and 2+21 = 1+22. Change border and padding together.
  QString out;
  // Raised buttons: primary with on-primary, rounded 12, label weight 600.
  out += QStringLiteral(
             "QPushButton { background: %1; color: %2; border: none; border-radius: 12px;"
             " padding: 9px 22px; font-weight: 600; min-height: 22px; }"
             "QPushButton:hover { background: %3; }"
             "QPushButton:pressed { background: %4; }"
             "QPushButton:disabled { background: %5; color: %6; }"
             // A keyboard user sees where focus is: a ring in place of the
             // native dotted outline, the padding taking up its width.
             "QPushButton:focus { outline: none; border: 2px solid %7; padding: 7px 20px; }")
             .arg(css(s.primary), css(s.onPrimary), css(blend(s.onPrimary, s.primary, 0.08)),
                  css(blend(s.onPrimary, s.primary, 0.14)), css(withAlpha(s.onSurface, 31)),
                  css(withAlpha(s.onSurface, 97)), css(s.onSurface));
  // Outlined buttons (light: primary text, primary border at alpha 36).
  out += QStringLiteral(
             "QPushButton[variant=\"outlined\"] { background: transparent; color: %1;"
             " border: 1px solid %2; }"
             "QPushButton[variant=\"outlined\"]:hover { background: %3; }"
             "QPushButton[variant=\"outlined\"]:focus { border: 2px solid %1; padding: 8px 21px; }")
             .arg(css(s.primary), css(dark ? s.outline : withAlpha(s.primary, 36)),
                  css(withAlpha(s.primary, 20)));
  // The focus rule repeats the normal padding and clears the border, because the general :focus
  // rule would otherwise add its ring and its own padding. Focus shows as a background instead.
  out += QStringLiteral(
             "QPushButton[variant=\"text\"] { background: transparent; color: %1; padding: 8px 14px; }"
             "QPushButton[variant=\"text\"]:hover { background: %2; }"
             "QPushButton[variant=\"text\"]:pressed { background: %3; }"
             "QPushButton[variant=\"text\"]:focus { border: none; background: %2; padding: 8px 14px; }")
             .arg(css(s.primary), css(withAlpha(s.primary, 20)), css(withAlpha(s.primary, 31)));
  // Floating action button: secondary in light, the design default in dark.
  out += QStringLiteral(
             "QPushButton[fab=\"true\"] { background: %1; color: %2; border-radius: 16px; padding: 16px; }")
             .arg(css(dark ? s.primaryContainer : s.secondary),
                  css(dark ? s.onPrimaryContainer : s.onSecondary));
  // Chips.
  if (dark) {
    // A checked chip keeps its 1px border in the colour of the fill, so the outline seems to
    // vanish while the size stays the same.
    out += QStringLiteral(
               "QToolButton[chip=\"true\"] { background: transparent; color: %1; border: 1px solid %2;"
               " border-radius: 8px; padding: 5px 12px; }"
               "QToolButton[chip=\"true\"]:checked { background: %3; color: %4; border-color: %3; }")
               .arg(css(s.onSurfaceVariant), css(s.outline), css(s.secondaryContainer),
                    css(s.onSecondaryContainer));
  } else {
    out += QStringLiteral(
               "QToolButton[chip=\"true\"] { background: %1; color: %2; border: none;"
               " border-radius: 8px; padding: 5px 12px; }"
               "QToolButton[chip=\"true\"]:checked { background: %3; color: %4; }"
               "QToolButton[chip=\"true\"]:disabled { background: %5; }")
               .arg(css(s.primaryContainer), css(s.onPrimaryContainer), css(s.secondaryContainer),
                    css(s.onSecondaryContainer), css(s.surfaceContainerHighest));
  }
  // Cards and bottom sheets.
  out += QStringLiteral(
             "QFrame[card=\"true\"] { background: %1; border-radius: 12px; border: 1px solid %2; }"
             "QWidget[sheet=\"true\"] { background: %3; border-top-left-radius: 16px;"
             " border-top-right-radius: 16px; }")
             .arg(css(cardColor()), css(withAlpha(s.outlineVariant, dark ? 90 : 140)),
                  css(dark ? s.surfaceContainer : s.surface));
  // Title bar.
  out += QStringLiteral(
             "QWidget[appBar=\"true\"] { background: %1; }"
             "QLabel[appBarTitle=\"true\"] { color: %2; font-size: 20px; font-weight: 700; }"
             "QWidget[appBar=\"true\"] QToolButton { color: %2; background: transparent; border: none;"
             " border-radius: 18px; padding: 6px; }"
             "QWidget[appBar=\"true\"] QToolButton:hover { background: %3; }")
             .arg(css(dark ? s.surface : s.primary), css(dark ? s.onSurface : s.onPrimary),
                  css(withAlpha(dark ? s.onSurface : s.onPrimary, 25)));
  out += QStringLiteral("QToolTip { background: %1; color: %2; border: none; padding: 4px 8px; }")
             .arg(css(s.surfaceContainerHighest), css(s.onSurface));
  return out;
}

// Each call replaces the font, palette and whole style sheet, so switching themes takes one call
// on the other theme. A sheet set on the application elsewhere is lost.
void AppTheme::applyTo(QApplication& app) const {
  app.setFont(font(TypeScale::bodyMedium));
  app.setPalette(palette());
  app.setStyleSheet(styleSheet());
}
