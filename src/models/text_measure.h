#pragma once
// The one text measure of the flowchart: lines wrapped at a width, at most so
// many lines, the last one cut with "..." when text is left over. The node
// size rule, the converter's layout and the painters all measure with it, so
// a box is sized by the same lines that are drawn in it. It lives in the
// namespace of the canvas whose texts it measures.

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace canvas {

// lineHeight 0 means the font's natural height.
struct TextStyle {
  QFont font;
  qreal lineHeight = 0;  // as a multiple of the pixel size, 0 = natural
  int maxLines = 1;
  qreal maxWidth = 1e9;
};

struct MeasuredText {
  QStringList lines;   // the lines as drawn (the last one possibly ending in "...")
  QSizeF size;         // width: widest paragraph, at most maxWidth; height: lines * line height
  qreal lineAdvance = 0;
  qreal baseline = 0;  // baseline offset of the first line from the top
  bool elided = false;
  // Each line's advance in `font`, the face it was measured in: drawing
  // centres the lines without shaping them a second time.
  QList<qreal> lineWidths;
  QFont font;
};

// The face every canvas text uses, at a pixel size and weight.
QFont canvasFont(qreal pixelSize, int weight = QFont::DemiBold);

MeasuredText measureText(const QString& text, const TextStyle& style);

}  // namespace canvas
