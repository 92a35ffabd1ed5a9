#include "widgets/pool_painting.h"

#include <QPaintEngine>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <cmath>
#include <cstring>

namespace {
bool whole(const QRectF& r) {
  return r.x() == std::round(r.x()) && r.y() == std::round(r.y()) && r.width() == std::round(r.width()) &&
         r.height() == std::round(r.height());
}

void copyRect(const QImage& from, QImage& to, const QRect& r) {
  const int pixelBytes = from.depth() / 8;
  const size_t rowBytes = size_t(r.width()) * size_t(pixelBytes);
  // constBits: `to` may be the device a painter is working on; it must not detach.
  auto* toBits = const_cast<uchar*>(to.constBits());
  for (int y = r.top(); y <= r.bottom(); ++y)
    std::memcpy(toBits + qsizetype(y) * to.bytesPerLine() + qsizetype(r.left()) * pixelBytes,
                from.constScanLine(y) + qsizetype(r.left()) * pixelBytes, rowBytes);
}
}  // namespace

bool paintOnPoolThread(QPainter& painter, const QRegion& region, QImage& scratch,
                       const std::function<void(QPainter&)>& paint) {
  QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || region.isEmpty()) return false;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return false;
  auto* target = static_cast<QImage*>(device);
  if (target->depth() < 8 || target->depth() % 8 != 0 || !painter.worldTransform().isIdentity()) return false;
  // The device transform places the widget in the device: a scale by the
  // pixel ratio and a shift, landing on whole pixels.
  const QTransform toDevice = painter.deviceTransform();
  if (toDevice.type() > QTransform::TxScale || toDevice.m11() != toDevice.m22()) return false;
  QList<QRect> parts;
  for (const QRect& r : region) {
    const QRectF d = toDevice.mapRect(QRectF(r));
    if (!whole(d)) return false;
    const QRect part = d.toRect() & target->rect();
    if (!part.isEmpty()) parts << part;
  }
  if (parts.isEmpty()) return false;
  QRect bounds;
  for (const QRect& r : parts) bounds |= r;

  if (scratch.size() != target->size() || scratch.format() != target->format()) {
    scratch = QImage(target->size(), target->format());
    if (scratch.isNull()) return false;
  }
  scratch.setDevicePixelRatio(1);
  // The painting starts from the pixels already there, as it would on the device.
  copyRect(*target, scratch, bounds);
  QSemaphore done;
  const auto job = [&] {
    QPainter p(&scratch);
    p.setRenderHints(painter.renderHints());
    p.setFont(painter.font());
    p.setPen(painter.pen());
    p.setBrush(painter.brush());
    p.setBackground(painter.background());
    p.setBackgroundMode(painter.backgroundMode());
    p.setLayoutDirection(painter.layoutDirection());
    p.setTransform(toDevice);
    p.setClipRegion(region);
    paint(p);
    p.end();
    done.release();
  };
  if (!QThreadPool::globalInstance()->tryStart(job)) return false;
  done.acquire();
  // Back into the device, only where the region lies. The painter keeps no
  // pixels of its own, so writing its image in place is safe.
  for (const QRect& r : parts) copyRect(scratch, *target, r);
  return true;
}
