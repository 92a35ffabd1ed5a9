/*
 * Renders a widget off screen into PNG bytes, trying one pixel ratio after another until an
 * attempt yields something. Both capture functions rest on render(), which fails in two ways: it
 * throws when no image can be made and returns an empty array when encoding fails. The loops
 * answer either with the next ratio. They hold the widget through a QPointer and stop if it is
 * deleted between attempts.
 */
#include "widgets/export_service.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "services/core/logging.h"

namespace {
QString number(double v) { return QString::number(v, 'g', 10); }

QString describe(QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// PNG bytes of the widget at pixel ratio r; empty when encoding gave nothing.
// Throws when the image cannot be made.
QByteArray render(QWidget* widget, double ratio) {
  const QSize logical = widget->size();
  const QSize pixels(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio)));
  // QSize counts as empty when either side is zero or less, so a widget without width or height
  // fails at every ratio.
  if (pixels.isEmpty()) throw std::runtime_error("nothing to render at this size");
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) throw std::runtime_error("out of memory for the image");
  // With the ratio set, the painter works in the widget's logical units: a 200 x 100 widget at
  // ratio 0.5 fills an image of 100 x 50 pixels.
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

// Infinity and NaN become 0.25, as does anything smaller.
double atLeastQuarter(double v) { return std::isfinite(v) ? std::max(v, 0.25) : 0.25; }
}  // namespace

QList<double> ExportService::buildRatios(double w, double h) {
  const double longer = std::max(w, h);
  // A longer side of 1024 gives a = 4 and b = 2, so the list starts 2, 4, 3.6, 0.8. A longer side
  // of 8192 gives a = b = 0.5 and starts 0.5, 0.45, 0.8. A size of zero takes 2 for both.
  const double a = atLeastQuarter(longer > 0 ? 4096.0 / longer : 2.0);
  const double b = atLeastQuarter(std::min(a, 2.0));
  QList<double> ratios;
  for (double candidate : {b, a, 0.9 * a, 0.8, 0.6, 0.5, 0.4, 0.3, 0.25}) {
    candidate = atLeastQuarter(candidate);
    // A candidate is compared with the entry just before it, not with the whole list. For 8192 the
    // second 0.5 is dropped at once, but the fixed 0.5 after 0.6 is added again.
    if (ratios.isEmpty() || std::abs(candidate - ratios.last()) > 1e-4) ratios << candidate;
  }
  return ratios;
}

std::optional<QByteArray> ExportService::capturePngBytes(QWidget* boundary) {
  try {
    if (!boundary) {
      qCInfo(lcApp).noquote() << "[ExportService] Capturing with key: none";
      qCInfo(lcApp).noquote() << "[ExportService] Boundary not found for key";
      return std::nullopt;
    }
    QPointer<QWidget> widget(boundary);
    qCInfo(lcApp).noquote() << "[ExportService] Capturing with key: " + describe(boundary);
    qCInfo(lcApp).noquote() << QStringLiteral("[ExportService] Boundary found, size: Size(%1, %2)")
                                   .arg(boundary->width())
                                   .arg(boundary->height());
    for (double ratio : {1.0, 0.8, 0.5, 0.3}) {
      // The QPointer turns null if the widget was deleted since the last attempt; the function
      // then ends in nullopt.
      if (!widget) break;
      qCInfo(lcApp).noquote() << "[ExportService] Trying ratio: " + number(ratio);
      try {
        const QByteArray bytes = render(widget, ratio);
        if (bytes.isEmpty()) {
          qCInfo(lcApp).noquote() << "[ExportService] ByteData null for ratio " + number(ratio);
          continue;
        }
        qCInfo(lcApp).noquote() << QStringLiteral("[ExportService] SUCCESS with ratio %1: %2 bytes")
                                       .arg(number(ratio))
                                       .arg(bytes.size());
        return bytes;
      } catch (const std::exception& e) {
        qCInfo(lcApp).noquote() << QStringLiteral("[ExportService] Failed ratio %1: %2")
                                       .arg(number(ratio), QString::fromUtf8(e.what()));
      }
    }
    qCInfo(lcApp).noquote() << "[ExportService] All ratios failed";
  } catch (const std::exception& e) {
    qCWarning(lcApp).noquote() << "[ExportService] Top-level error: " + QString::fromUtf8(e.what());
  }
  return std::nullopt;
}

std::optional<QByteArray> ExportService::captureRepaintBoundary(QWidget* boundary) {
  if (!boundary) return std::nullopt;
  try {
    QPointer<QWidget> widget(boundary);
    for (double ratio : buildRatios(boundary->width(), boundary->height())) {
      if (!widget) break;
      try {
        const QByteArray bytes = render(widget, ratio);
        if (!bytes.isEmpty()) return bytes;
      } catch (const std::exception& e) {
        qCInfo(lcApp).noquote() << QStringLiteral("[export_service] captureRepaintBoundary toImage failed at ratio=%1: %2")
                                       .arg(number(ratio), QString::fromUtf8(e.what()));
      }
    }
  } catch (const std::exception& e) {
    qCWarning(lcApp).noquote() << "[export_service] captureRepaintBoundary top-level error: " +
                                      QString::fromUtf8(e.what());
  }
  return std::nullopt;
}
