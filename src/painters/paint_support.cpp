#include "painters/paint_support.h"

#include <QCache>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStringBuilder>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace canvas {

QColor withAlphaF(const QColor& c, qreal alpha) {
  QColor r = c;
  r.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
  return r;
}

QColor withAlpha(const QColor& c, int alpha) {
  QColor r = c;
  r.setAlpha(std::clamp(alpha, 0, 255));
  return r;
}

qreal relativeLuminance(const QColor& c) {
  auto lin = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

// ---- blur -----------------------------------------------------------------

namespace {

// Box sizes whose three passes approximate a gaussian of the given sigma.
std::array<int, 3> boxesForGauss(qreal sigma) {
  const int n = 3;
  const qreal wIdeal = std::sqrt((12 * sigma * sigma / n) + 1);
  int wl = int(std::floor(wIdeal));
  if (wl % 2 == 0) --wl;
  const int wu = wl + 2;
  const qreal mIdeal = (12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4 * wl - 4);
  const int m = int(std::round(mIdeal));
  std::array<int, 3> sizes{};
  for (int i = 0; i < n; ++i) sizes[i] = i < m ? wl : wu;
  return sizes;
}

// One sliding-window box pass of radius r along rows (horizontal) of a
// buffer of 4-channel pixels.
void boxPass(const std::vector<quint32>& src, std::vector<quint32>& dst, int w, int h, int r,
             bool horizontal) {
  const int len = horizontal ? w : h;
  const int lines = horizontal ? h : w;
  const int stride = horizontal ? 1 : w;
  const int lineStride = horizontal ? w : 1;
  const int div = 2 * r + 1;
  for (int line = 0; line < lines; ++line) {
    const int base = line * lineStride;
    int acc[4] = {0, 0, 0, 0};
    auto px = [&](int i) -> quint32 {
      if (i < 0 || i >= len) return 0u;
      return src[size_t(base + i * stride)];
    };
    for (int i = -r; i <= r; ++i) {
      const quint32 v = px(i);
      acc[0] += int(v >> 24);
      acc[1] += int((v >> 16) & 0xff);
      acc[2] += int((v >> 8) & 0xff);
      acc[3] += int(v & 0xff);
    }
    for (int i = 0; i < len; ++i) {
      dst[size_t(base + i * stride)] = (quint32(acc[0] / div) << 24) | (quint32(acc[1] / div) << 16) |
                                       (quint32(acc[2] / div) << 8) | quint32(acc[3] / div);
      const quint32 add = px(i + r + 1);
      const quint32 sub = px(i - r);
      acc[0] += int(add >> 24) - int(sub >> 24);
      acc[1] += int((add >> 16) & 0xff) - int((sub >> 16) & 0xff);
      acc[2] += int((add >> 8) & 0xff) - int((sub >> 8) & 0xff);
      acc[3] += int(add & 0xff) - int(sub & 0xff);
    }
  }
}

QCache<QString, QImage>& blurCache() {
  static QCache<QString, QImage> cache(48 * 1024 * 1024);  // cost in bytes
  return cache;
}

// Render scale for blurred images: the painter's scale, in steps of 0.5, so a
// zoomed canvas stays sharp without a new blur for every zoom step.
qreal renderScale(const QPainter& p) {
  const QTransform t = p.worldTransform();
  const qreal s = std::sqrt(t.m11() * t.m11() + t.m12() * t.m12());
  if (!(s > 0)) return 1.0;
  return std::clamp(std::ceil(s * 2.0) / 2.0, 0.5, 3.0);
}

QImage renderBlurred(const QPainterPath& path, const QColor& color, qreal sigma, qreal scale,
                     const QRectF& area, bool stroke, qreal width, Qt::PenCapStyle cap,
                     Qt::PenJoinStyle join) {
  const QSize px(std::max(1, int(std::ceil(area.width() * scale))),
                 std::max(1, int(std::ceil(area.height() * scale))));
  QImage img(px, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter ip(&img);
    ip.setRenderHint(QPainter::Antialiasing);
    ip.scale(scale, scale);
    ip.translate(-area.topLeft());
    if (stroke) {
      ip.strokePath(path, QPen(color, width, Qt::SolidLine, cap, join));
    } else {
      ip.fillPath(path, color);
    }
  }
  gaussianBlurImage(img, sigma * scale);
  return img;
}

}  // namespace

void gaussianBlurImage(QImage& img, qreal sigma) {
  if (sigma < 0.3 || img.isNull()) return;
  if (img.format() != QImage::Format_ARGB32_Premultiplied)
    img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int w = img.width(), h = img.height();
  std::vector<quint32> a(size_t(w) * size_t(h)), b(a.size());
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const quint32*>(img.constScanLine(y));
    std::copy(line, line + w, a.begin() + ptrdiff_t(y) * w);
  }
  for (int box : boxesForGauss(sigma)) {
    const int r = (box - 1) / 2;
    if (r <= 0) continue;
    boxPass(a, b, w, h, r, true);
    boxPass(b, a, w, h, r, false);
  }
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<quint32*>(img.scanLine(y));
    std::copy(a.begin() + ptrdiff_t(y) * w, a.begin() + ptrdiff_t(y + 1) * w, line);
  }
}

void fillBlurredPath(QPainter& p, const QPainterPath& path, const QColor& color, qreal sigma,
                     const QString& cacheKey) {
  if (path.isEmpty() || color.alpha() == 0) return;
  if (sigma < 0.3) {
    p.fillPath(path, color);
    return;
  }
  const qreal margin = std::ceil(sigma * 3.0) + 2.0;
  const QRectF area = path.boundingRect().adjusted(-margin, -margin, margin, margin);
  const QTransform t = p.worldTransform();
  // Under a plain zoom the blur is made at the device scale and copied 1:1,
  // which is far cheaper than drawing a scaled image for every node.
  const bool plainZoom = t.type() <= QTransform::TxScale && std::abs(t.m11() - t.m22()) < 1e-9 && t.m11() > 0;
  const qreal scale = plainZoom ? std::round(t.m11() * 100.0) / 100.0 : renderScale(p);
  if (!(scale > 0)) return;
  QImage img;
  QString key;
  if (!cacheKey.isEmpty()) {
    // Sigma in hundredths and the scale (itself whole hundredths under a
    // plain zoom) as whole numbers: cheaper to write than decimals.
    key = cacheKey % QLatin1Char('|') % QString::number(color.rgba(), 16) % QLatin1Char('|') %
          QString::number(qRound64(sigma * 100)) % QLatin1Char('@') % QString::number(scale);
    if (QImage* hit = blurCache().object(key)) img = *hit;
  }
  if (img.isNull()) {
    img = renderBlurred(path, color, sigma, scale, area, false, 0, Qt::RoundCap, Qt::RoundJoin);
    if (!key.isEmpty()) blurCache().insert(key, new QImage(img), int(img.sizeInBytes()));
  }
  if (plainZoom) {
    const QPointF device = t.map(area.topLeft());
    p.save();
    p.resetTransform();
    // In bands of at most 4,000 pixels: Qt's raster engine hands a larger
    // blend to its thread pool, and waking the pool for every node's shadow
    // cost more than the blend (most of a large chart's export). Same pixels.
    const QPoint at(qRound(device.x()), qRound(device.y()));
    const int band = std::max(1, 4000 / std::max(1, img.width()));
    for (int y = 0; y < img.height(); y += band)
      p.drawImage(at + QPoint(0, y), img, QRect(0, y, img.width(), std::min(band, img.height() - y)));
    p.restore();
    return;
  }
  p.drawImage(QRectF(area.topLeft(), QSizeF(img.width() / scale, img.height() / scale)), img);
}

void strokeBlurredPath(QPainter& p, const QPainterPath& path, const QColor& color, qreal width,
                       qreal sigma, Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
  if (path.isEmpty() || color.alpha() == 0) return;
  if (sigma < 0.3) {
    p.strokePath(path, QPen(color, width, Qt::SolidLine, cap, join));
    return;
  }
  const qreal margin = std::ceil(sigma * 3.0) + width + 2.0;
  const QRectF area = path.boundingRect().adjusted(-margin, -margin, margin, margin);
  const qreal scale = std::min<qreal>(renderScale(p), 2.0);
  // The blur of a stroke in one colour is that colour over the blurred
  // coverage, so the coverage is blurred once per shape and kept: a running
  // chart repaints its glowing arrow on every step and pulse, with the same
  // path and a changing colour, and blurring it each time was most of a step.
  QString key = QStringLiteral("stroke|%1|%2|%3|%4|%5|%6|")
                    .arg(width)
                    .arg(sigma)
                    .arg(scale)
                    .arg(int(cap))
                    .arg(int(join))
                    .arg(path.elementCount());
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    key += QString::number(int(e.type)) % u',' % QString::number(e.x, 'g', 17) % u',' % QString::number(e.y, 'g', 17) % u';';
  }
  QImage coverage;
  if (QImage* hit = blurCache().object(key)) {
    coverage = *hit;
  } else {
    coverage = renderBlurred(path, Qt::black, sigma, scale, area, true, width, cap, join);
    blurCache().insert(key, new QImage(coverage), int(coverage.sizeInBytes()));
  }
  QImage tinted = coverage.copy();
  {
    QPainter tint(&tinted);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(tinted.rect(), color);
  }
  p.drawImage(QRectF(area.topLeft(), QSizeF(tinted.width() / scale, tinted.height() / scale)), tinted);
}

int blurCacheSize() { return blurCache().count(); }
void clearBlurCache() { blurCache().clear(); }

// ---- text -----------------------------------------------------------------

void drawMeasuredText(QPainter& p, const MeasuredText& m, const QFont& font, qreal left, qreal top,
                      qreal width, const QColor& color) {
  p.save();
  p.setFont(font);
  p.setPen(color);
  const bool measured = m.lineWidths.size() == m.lines.size() && m.font == font;
  const QFontMetricsF fm(font);
  qreal y = top + m.baseline;
  for (qsizetype i = 0; i < m.lines.size(); ++i) {
    const QString& line = m.lines[i];
    const qreal lw = measured ? m.lineWidths[i] : fm.horizontalAdvance(line);
    p.drawText(QPointF(left + (width - lw) / 2.0, y), line);
    y += m.lineAdvance;
  }
  p.restore();
}

// ---- easing ---------------------------------------------------------------

QEasingCurve easeInOut() {
  QEasingCurve c(QEasingCurve::BezierSpline);
  c.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
  return c;
}

QEasingCurve easeOutCubic() {
  QEasingCurve c(QEasingCurve::BezierSpline);
  c.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1.0), QPointF(1.0, 1.0));
  return c;
}

QEasingCurve elasticOut() {
  QEasingCurve c(QEasingCurve::OutElastic);
  c.setAmplitude(1.0);
  c.setPeriod(0.4);
  return c;
}

qreal elasticOutValue(qreal t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::pow(2.0, -10.0 * t) * std::sin((t - 0.1) * 2.0 * M_PI / 0.4) + 1.0;
}

}  // namespace canvas
