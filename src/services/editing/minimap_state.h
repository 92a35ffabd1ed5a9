#pragma once
// The minimap's scroll state and its painter's rules: the thumb's height is the
// visible share of the whole content, its position the scroll fraction, both
// independent of the scale the text is drawn at.

#include <QColor>
#include <QList>
#include <QString>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>

class QPainter;

struct MinimapState {
  double offset = 0;     // the code's scroll offset, in pixels
  double maxExtent = 0;  // its maximum scroll offset
  double viewport = 0;   // height of its visible area

  // offset / maxExtent clamped to 0..1; 0 when there is nothing to scroll.
  double scrollFraction() const;
  friend bool operator==(const MinimapState&, const MinimapState&) = default;
};

// What the painter draws; `lines` is the laid-out text, compared by identity.
struct MinimapPaintInput {
  const void* lines = nullptr;
  int lineCount = 0;        // all lines of the text
  double lineHeight = 0;    // of one line in the code field
  MinimapState state;
  double scale = 1;         // of the drawn text, at most 1
  bool isDark = true;
  double padLeft = 4;
};

namespace minimap {
inline constexpr double width = 128;
inline constexpr int maxDrawnLines = 2500;
inline constexpr double fontPixels = 10;

QColor background(bool dark);
QColor thumbFill(bool dark);
QColor thumbOutline(bool dark);

// The thumb's rectangle in a minimap of `size`, or nothing when the whole
// content fits the viewport (or the viewport is unknown).
std::optional<QRectF> thumbRect(const MinimapPaintInput& in, QSizeF size);
// The minimap is drawn again only when something it shows changed (the line
// count alone does not count).
bool shouldRepaint(const MinimapPaintInput& now, const MinimapPaintInput& before);
// The drawing: background, then drawLine(painter, i, y) for each of the first
// 2500 lines in the shifted and scaled coordinates, then the thumb.
void paint(QPainter& p, QSizeF size, const MinimapPaintInput& in, int drawnLines,
           const std::function<void(QPainter&, int line, double y)>& drawLine);
// The scroll fraction for a tap or drag at height y.
double seekFraction(double y, double height);
}  // namespace minimap

// The minimap's own one-line colouring: a quick guess that needs no state
// from earlier lines ("//", "#" and an unclosed "/*" end at the line's end).
struct MinimapColors {
  QColor plain, keyword, string, number, comment;
};
struct MinimapSpan {
  QString text;
  QColor color;
  friend bool operator==(const MinimapSpan&, const MinimapSpan&) = default;
};
namespace minimap {
QList<MinimapSpan> tokenizeLine(const QString& line, const MinimapColors& colors);
}  // namespace minimap
