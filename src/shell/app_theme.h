#pragma once
// The two themes of the application: colour schemes generated from the seed
// colour 0xFF00C2A8 (frozen here as the tones the generator gives), the type
// scale, and how widgets look (palette and style sheet).
//
// Screens mark widgets with dynamic properties to take a role of the theme:
//   QPushButton            raised button (primary)
//   variant="outlined"     outlined button; variant="text": text button
//   QToolButton chip=true  chip;  QFrame card=true: card
//   QWidget appBar=true    title bar; QLabel appBarTitle=true its title
//   QWidget sheet=true     bottom sheet (rounded top corners)
//   QPushButton fab=true   floating action button

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;

struct ColorScheme {
  bool dark = false;
  QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
  QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
  QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
  QColor error, onError;
  QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
  QColor surfaceContainerLow, surfaceContainer, surfaceContainerHighest;
  QColor outline, outlineVariant;

  static const ColorScheme& lightScheme();
  static const ColorScheme& darkScheme();
};

// Font sizes in pixels, after the design system's type scale.
struct TypeScale {
  static constexpr int headlineMedium = 28;
  static constexpr int headlineSmall = 24;
  static constexpr int titleLarge = 22;
  static constexpr int appBarTitle = 20;
  static constexpr int titleMedium = 16;
  static constexpr int bodyLarge = 16;
  static constexpr int bodyMedium = 14;
  static constexpr int labelLarge = 14;
};

class AppTheme {
 public:
  static const AppTheme& light();
  static const AppTheme& dark();
  static const AppTheme& forDark(bool dark) { return dark ? AppTheme::dark() : light(); }

  const ColorScheme& scheme() const { return *scheme_; }
  bool isDark() const { return scheme_->dark; }
  // The screen background: the surface colour in light, 0xFF1A1A2E in dark.
  QColor background() const;
  // The card colour: surface with the elevation tint of the scheme.
  QColor cardColor() const;

  QPalette palette() const;
  QString styleSheet() const;

  // The font family of the whole interface (DejaVu Sans, installed with the
  // application; nothing is ever downloaded).
  static QString fontFamily();
  static QFont font(int pixelSize, int weight = QFont::Normal);

  // Palette, style sheet and font for the whole application.
  void applyTo(QApplication& app) const;

 private:
  explicit AppTheme(const ColorScheme* scheme) : scheme_(scheme) {}
  const ColorScheme* scheme_;
};

// A colour with alpha 0..255 (the design's "alpha 36" and the like).
QColor withAlpha(QColor c, int alpha);
// a over b with weight t of a.
QColor blend(const QColor& a, const QColor& b, double t);
