#pragma once
// Painting a widget's dirty region from a thread of Qt's global pool.
//
// Qt's raster engine splits every fill taller than about 96 rows into bands,
// hands them to the global thread pool and waits; it does not split fills
// made on a thread of that pool. For a screen that repaints a few mid-sized
// shapes many times a second (an idle animation), waking the pool's threads
// for every fill costs more than the painting. Painted here, the same
// operations run on one pool thread into a copy of the dirty pixels, which is
// then copied back: the same picture at a fraction of the cost. (A smoothly
// scaled picture is sampled row by row from the start of each run of pixels;
// where Qt's bands would have split a row, a pixel can come out one level
// apart.)

#include <QImage>
#include <QRegion>
#include <functional>

class QPainter;

// Runs `paint` for `region` of the painter's device on a pool thread, as if
// it were called with `painter`, and copies the painted pixels of `region`
// back. The copy is painted at the device's own coordinates (a shift would
// round smoothed pictures differently) and clipped to the region as the
// device is, so Qt takes the same paths as it would for `painter`. `scratch` holds
// the copy between calls: it takes the device's size, but only the pixels
// around the region are ever touched. The painter's world transform must be
// the identity. Returns false, having painted nothing, when this cannot be
// done (not a raster image, a transform that is not a whole-pixel scale and
// shift, no idle pool thread): then paint directly.
bool paintOnPoolThread(QPainter& painter, const QRegion& region, QImage& scratch,
                       const std::function<void(QPainter&)>& paint);
