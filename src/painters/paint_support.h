#pragma once
// Drawing helpers shared by the flowchart painters and views: colour alpha
// rules, a cached gaussian blur for shadows and glows, drawing measured text
// (models/text_measure.h measures it), and the easing curves of the canvas.

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QPainterPath>
#include <QSizeF>
#include <QStringList>

#include "models/text_measure.h"

class QPainter;

namespace canvas {

// Colours are 32-bit ARGB values; alpha is replaced, never multiplied.
inline QColor argb(quint32 v) { return QColor::fromRgba(v); }
QColor withAlphaF(const QColor& c, qreal alpha);  // alpha as a fraction of 1
QColor withAlpha(const QColor& c, int alpha);     // alpha as an integer of 255

// Relative luminance (WCAG: sRGB channels linearised, weights 0.2126, 0.7152, 0.0722).
qreal relativeLuminance(const QColor& c);

// ---- blur ---------------------------------------------------------------
// Fills `path` with `color` blurred by a normal (gaussian) blur of standard
// deviation `sigma`. The blurred image is cached under `cacheKey` when one is
// given (shape kind, size, colour and sigma must all be part of it); without
// a key the blur is made for this call only.
void fillBlurredPath(QPainter& p, const QPainterPath& path, const QColor& color, qreal sigma,
                     const QString& cacheKey = {});
// Strokes `path` blurred the same way (no cache: strokes change every frame).
void strokeBlurredPath(QPainter& p, const QPainterPath& path, const QColor& color, qreal width,
                       qreal sigma, Qt::PenCapStyle cap = Qt::RoundCap,
                       Qt::PenJoinStyle join = Qt::RoundJoin);
// Blurs an ARGB32 premultiplied image in place (three box passes per axis).
void gaussianBlurImage(QImage& img, qreal sigma);
int blurCacheSize();
void clearBlurCache();

// ---- text ---------------------------------------------------------------
// Measuring lives in models/text_measure.h, below the node size rule.
// Draws measured lines, each centred horizontally in [left, left + width].
void drawMeasuredText(QPainter& p, const MeasuredText& m, const QFont& font, qreal left, qreal top,
                      qreal width, const QColor& color);

// ---- easing ---------------------------------------------------------------
QEasingCurve easeInOut();     // cubic Bezier (0.42, 0), (0.58, 1)
QEasingCurve easeOutCubic();  // cubic Bezier (0.215, 0.61), (0.355, 1)
QEasingCurve elasticOut();    // period 0.4
// Elastic-out with period 0.4, as a plain function (e(0) = 0, e(1) = 1).
qreal elasticOutValue(qreal t);

}  // namespace canvas
