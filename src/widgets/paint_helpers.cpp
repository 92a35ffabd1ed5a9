/*
 * Draws the logo, tinted copies of it, soft circle shadows and blurred text. Logo and text
 * pictures are rendered in device pixels and kept in small caches inside each function, so
 * repeated frames only copy them; the circle shadow is a gradient built on each call. The caches
 * are plain statics without a lock, so calls must not overlap between threads.
 */
#include "widgets/paint_helpers.h"

#include <QCache>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <cmath>

namespace {
QSvgRenderer& logoRenderer() {
  // Loaded on the first call and kept, so the SVG is parsed once for all sizes.
  static QSvgRenderer renderer(QStringLiteral(":/assets/images/logo.svg"));
  return renderer;
}

QImage renderLogo(int px) {
  QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  logoRenderer().render(&p, QRectF(0, 0, px, px));
  return image;
}

// Three box-blur passes approximate a Gaussian; works on premultiplied ARGB.
void boxBlur(QImage& image, int radius) {
  if (radius < 1) return;
  const int w = image.width(), h = image.height();
  QImage tmp(w, h, image.format());
  // Averages along rows or columns with a running sum, so the cost per pixel does not grow with
  // the radius.
  auto pass = [&](const QImage& src, QImage& dst, bool horizontal) {
    const int outer = horizontal ? h : w, inner = horizontal ? w : h;
    const int window = 2 * radius + 1;
    for (int o = 0; o < outer; ++o) {
      int sum[4] = {0, 0, 0, 0};
      auto px = [&](int i) -> QRgb {
        // Beyond the border the edge pixel is repeated, which keeps the divisor equal to the full
        // window everywhere.
        i = std::clamp(i, 0, inner - 1);
        return horizontal ? reinterpret_cast<const QRgb*>(src.constScanLine(o))[i]
                          : reinterpret_cast<const QRgb*>(src.constScanLine(i))[o];
      };
      for (int i = -radius; i <= radius; ++i) {
        const QRgb c = px(i);
        sum[0] += qAlpha(c), sum[1] += qRed(c), sum[2] += qGreen(c), sum[3] += qBlue(c);
      }
      for (int i = 0; i < inner; ++i) {
        QRgb& out = horizontal ? reinterpret_cast<QRgb*>(dst.scanLine(o))[i]
                               : reinterpret_cast<QRgb*>(dst.scanLine(i))[o];
        out = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
        // Slides the window one step: with radius 2, going from pixel 10 to 11 adds pixel 13 and
        // drops pixel 8.
        const QRgb add = px(i + radius + 1), sub = px(i - radius);
        sum[0] += qAlpha(add) - qAlpha(sub), sum[1] += qRed(add) - qRed(sub);
        sum[2] += qGreen(add) - qGreen(sub), sum[3] += qBlue(add) - qBlue(sub);
      }
    }
  };
  const int r = radius;
  for (int k = 0; k < 3; ++k) {
    // Each round goes to the scratch image and back, so the result always ends in the caller's
    // image.
    pass(image, tmp, true);
    pass(tmp, image, false);
  }
  Q_UNUSED(r);
}
}  // namespace

void paintAppLogo(QPainter& painter, const QRectF& target, qreal dpr) {
  // A breathing logo passes through a few sizes again and again.
  static QCache<int, QImage> cache(24);
  // The longer side in device pixels, at least one: a 48 by 48 target at ratio 1.5 uses a picture
  // of 72.
  const int px = std::max(1, int(std::lround(std::max(target.width(), target.height()) * dpr)));
  QImage* image = cache.object(px);
  if (!image) {
    image = new QImage(renderLogo(px));
    // The cache takes ownership. Each entry costs 1 of 24, so the new one is not dropped on
    // insertion and the pointer is still good for drawing below.
    cache.insert(px, image);
  }
  const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, *image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

QPixmap tintedAppLogo(int size, const QColor& color, qreal dpr) {
  // Painted again on every frame of an animation: the picture is made once.
  static QCache<QString, QPixmap> cache(8);
  const int px = std::max(1, int(std::lround(size * dpr)));
  const QString key = QString::number(px) + u'|' + QString::number(color.rgba(), 16) + u'|' + QString::number(dpr);
  if (const QPixmap* hit = cache.object(key)) return *hit;
  QImage image = renderLogo(px);
  QPainter p(&image);
  // Keeps the logo's alpha and replaces its colours, so soft edges stay soft.
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(image.rect(), color);
  p.end();
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(dpr);
  cache.insert(key, new QPixmap(pixmap));
  return pixmap;
}

void paintCircleShadow(QPainter& painter, const QPointF& centre, qreal radius, const QColor& color,
                       qreal blur) {
  if (color.alpha() == 0) return;
  // A blurred disc: full colour inside, fading over about two sigmas around the edge.
  const qreal sigma = blur * 0.57735 + 0.5;
  // Radius 20 and blur 6 give a sigma of about 3.96 and an outer radius of 27.9: full colour up to
  // 0.43 of it, half at 0.72, nothing at 1. For a small disc the first stop would be negative, so
  // it is held at 0.
  const qreal outer = radius + 2 * sigma;
  QRadialGradient g(centre, outer);
  QColor half = color, none = color;
  half.setAlphaF(color.alphaF() * 0.5f);
  none.setAlpha(0);
  g.setColorAt(0, color);
  g.setColorAt(std::max(0.0, (radius - 2 * sigma) / outer), color);
  g.setColorAt(radius / outer, half);
  g.setColorAt(1, none);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(g);
  painter.drawEllipse(centre, outer, outer);
  painter.restore();
}

QImage blurredText(const QString& text, const QFont& font, const QColor& color, int blur, qreal dpr) {
  static QCache<QString, QImage> cache(16);
  const QString key = text + QLatin1Char('|') + font.key() + QLatin1Char('|') + color.name(QColor::HexArgb) +
                      QLatin1Char('|') + QString::number(blur) + QLatin1Char('|') + QString::number(dpr);
  if (QImage* hit = cache.object(key)) return *hit;
  const QFontMetricsF fm(font);
  // Room for the blur to spread: blur 6 at ratio 1 gives a box radius of 2, and three passes reach
  // 6 pixels, inside the 12 left here.
  const int pad = 2 * blur;
  const QSize size(int(std::ceil((fm.horizontalAdvance(text) + 2 * pad) * dpr)),
                   int(std::ceil((fm.height() + 2 * pad) * dpr)));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The inner block ends this painter before the blur works on the image's pixels.
    QPainter p(&image);
    p.scale(dpr, dpr);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QPointF(pad, pad + fm.ascent()), text);
  }
  // A box of radius sigma per pass, three passes: close to the Gaussian of that blur.
  boxBlur(image, std::max(1, int(std::lround((blur * 0.57735 + 0.5) * dpr / 1.7))));
  // Set only after drawing; a painter opened on an image that already had the ratio would scale by
  // it a second time.
  image.setDevicePixelRatio(dpr);
  cache.insert(key, new QImage(image));
  return image;
}
