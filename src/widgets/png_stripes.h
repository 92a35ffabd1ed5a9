#pragma once
// PNG files of large pictures, encoded on several threads. The rows
// are cut into horizontal stripes; each stripe is filtered and deflated on
// its own thread and the pieces are joined into the one zlib stream a PNG
// file holds, so the file is an ordinary PNG any reader opens.

#include <QByteArray>

class QImage;

namespace pngstripes {

// `image` as an 8-bit PNG at zlib `level` (0-9): RGB when every pixel is
// opaque, else RGBA with the pixels QImage gives in Format_ARGB32. Each row
// takes the filter with the smallest sum of magnitudes, and the deflate
// strategy is the one for filtered rows, as the usual PNG encoders do; the
// file keeps the image's resolution (pHYs). Empty for a null image or one
// too large to encode.
QByteArray encode(const QImage& image, int level);

}  // namespace pngstripes
