// Pictures encoded in stripes on several threads: any PNG reader gets every
// pixel back (an opaque picture without alpha, another with the pixels
// QImage's own conversion gives), and the joined zlib stream is whole (one
// stream, its checksum over all rows) however the rows were cut.

#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

#include "widgets/png_stripes.h"

namespace {

quint32 be32(const QByteArray& b, qsizetype at) {
  const auto* u = reinterpret_cast<const uchar*>(b.constData() + at);
  return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

// The chunk types in order, and the IDAT data joined.
QStringList chunks(const QByteArray& png, QByteArray* idat) {
  QStringList types;
  for (qsizetype at = 8; at + 12 <= png.size();) {
    const qsizetype n = be32(png, at);
    const QByteArray type = png.mid(at + 4, 4);
    if (type == "IDAT") *idat += png.mid(at + 8, n);
    if (types.isEmpty() || types.last() != QString::fromLatin1(type)) types << QString::fromLatin1(type);
    at += 12 + n;
  }
  return types;
}

// Noise with flat bands: rows that compress well and rows that do not, so
// stripes end in different states. With `alpha`, the noise has every alpha
// and one band is fully transparent; else every pixel is opaque.
QImage picture(int w, int h, QImage::Format format, bool alpha) {
  QImage img(w, h, QImage::Format_ARGB32);
  QRandomGenerator rng(uint(w * 7919 + h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int a = !alpha ? 255 : y % 24 < 8 ? 0 : int(rng.bounded(256));
      img.setPixel(x, y, (y / 8) % 2 ? qRgba(40, 120, 200, a)
                                     : qRgba(rng.bounded(256), rng.bounded(256), rng.bounded(256), a));
    }
  return img.convertToFormat(format);
}

TEST(PngStripes, EveryPixelComesBackAndTheStreamIsWhole) {
  struct Case {
    int w, h;
    QImage::Format format;
    bool alpha;
  };
  // One pixel; narrower than a pixel's look-back; a single stripe; many
  // stripes (a stripe is 64 rows or more); each 32-bit format, with and
  // without alpha; a format converted first.
  const Case cases[] = {{1, 1, QImage::Format_RGB32, false},
                        {2, 3, QImage::Format_ARGB32_Premultiplied, false},
                        {1, 2, QImage::Format_ARGB32_Premultiplied, true},
                        {61, 63, QImage::Format_ARGB32, false},
                        {61, 63, QImage::Format_ARGB32, true},
                        {257, 1500, QImage::Format_ARGB32_Premultiplied, false},
                        {257, 1500, QImage::Format_ARGB32_Premultiplied, true},
                        {40, 700, QImage::Format_RGB888, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " format " << int(c.format) << " alpha " << c.alpha);
    QImage img = picture(c.w, c.h, c.format, c.alpha);
    img.setDotsPerMeterX(5000);
    img.setDotsPerMeterY(4000);
    const QByteArray png = pngstripes::encode(img, 5);
    ASSERT_FALSE(png.isEmpty());

    const QImage back = QImage::fromData(png, "PNG");
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.hasAlphaChannel(), c.alpha);
    EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), img.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(back.dotsPerMeterX(), 5000);
    EXPECT_EQ(back.dotsPerMeterY(), 4000);

    QByteArray idat;
    EXPECT_EQ(chunks(png, &idat), (QStringList{"IHDR", "pHYs", "IDAT", "IEND"}));
    // Inflated strictly (zlib checks the checksum): a filter byte and three
    // or four bytes a pixel for every row, and nothing after the stream's end.
    const int rowBytes = 1 + (c.alpha ? 4 : 3) * c.w;
    const uLong expected = uLong(c.h) * uLong(rowBytes);
    QByteArray raw(qsizetype(expected) + 1, '\0');
    uLongf rawSize = uLongf(raw.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                         reinterpret_cast<const Bytef*>(idat.constData()), uLong(idat.size())),
              Z_OK);
    EXPECT_EQ(rawSize, expected);
    for (int y = 0; y < c.h; ++y) ASSERT_LE(uchar(raw[qsizetype(y) * rowBytes]), 4) << "row " << y;
  }
}

TEST(PngStripes, NothingForANullPicture) { EXPECT_TRUE(pngstripes::encode(QImage(), 5).isEmpty()); }

}  // namespace
