#pragma once
// Small painting helpers the shell screens share: the application logo, soft
// shadows and text with a blurred shadow.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// The logo (":/assets/images/logo.svg") drawn into `target`, cached per size.
void paintAppLogo(QPainter& painter, const QRectF& target, qreal devicePixelRatio);
// The logo's silhouette in one colour (for tinted copies).
QPixmap tintedAppLogo(int size, const QColor& color, qreal devicePixelRatio);

// A soft shadow under a circle: `blur` as the design gives it (blur radius).
void paintCircleShadow(QPainter& painter, const QPointF& centre, qreal radius, const QColor& color,
                       qreal blur);

// A blurred copy of `text` in `color` (for text shadows); the image is padded by
// 2 * blur on each side and cached.
QImage blurredText(const QString& text, const QFont& font, const QColor& color, int blur,
                   qreal devicePixelRatio);
