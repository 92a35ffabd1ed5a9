#pragma once
// What the editor's screen shows, as plain functions of its state: the
// language badge, the status bar's texts, the gutter's marker per line, the
// lines that diagnostics start on, the completion popup's place and the
// signature bar's text.

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QSet>
#include <QString>
#include <optional>

#include "services/editing/text_edit.h"
#include "services/intel/dart_diagnostic.h"
#include "services/intel/symbol_index.h"

namespace editor_view {

inline constexpr QRgb errorColor = 0xFFF14C4C;
inline constexpr QRgb warningColor = 0xFFE8930C;
inline QColor infoColor(bool dark) { return QColor::fromRgba(dark ? 0xFFFFFFFFu : 0xFF6E7781u); }
inline constexpr QRgb bracketBackground = 0x3361AFEF;

inline constexpr int gutterWidth = 64;
inline constexpr int lockedGutterWidth = 76;
inline constexpr int statusBarHeight = 34;
inline constexpr int compactStatusWidth = 560;
inline constexpr int popupWidth = 340;
inline constexpr int popupMaxHeight = 260;
inline constexpr int minimapMinWidth = 720;

// Badge label and colour of a language key ("C", 0xFF659AD2, ...).
QString languageLabel(const QString& language);
QColor languageColor(const QString& language);

int gutterWidthFor(bool showLineNumbers, bool anyLineLocked);

// The caret's place: "Ln 3 : Col 7 (5 selected)", compact "L3:7 (5)".
QString cursorText(const QString& text, TextSelection selection, bool compact);
// "⚠ 2 errors", "⚑ 1 warning", "ℹ 3 saran"; empty for a count of 0.
QString errorCountText(int count);
QString warningCountText(int count);
QString infoCountText(int count);

// 1-based lines on which a range starts (the start clamped to the text).
QSet<int> startLines(const QList<TextRange>& ranges, const QString& text);

// Where the completion popup's top-left goes inside an editor of size
// (width, height), for a caret anchor (x, y) and a line height h.
QPointF popupPosition(double x, double y, double lineHeight, double width, double height);

// The signature bar: the call's text as HTML pieces and its counter ("3/2").
struct SignatureText {
  QString before;      // name, "(", the parameters before the active one
  QString active;      // the active parameter (empty when none is emphasised)
  QString after;       // the rest and ")"
  QString counter;
};
SignatureText signatureText(const DartCallSig& sig);

}  // namespace editor_view
