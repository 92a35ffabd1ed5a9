#include "widgets/png_stripes.h"

#include <QImage>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace pngstripes {

namespace {

void put32(QByteArray& out, quint32 v) {
  const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  out.append(b, 4);
}

// A chunk's data may be 2^31 - 1 bytes long; longer data goes into several
// chunks of the same type (only IDAT is ever that long).
void putChunk(QByteArray& out, const char* type, const char* data, qsizetype size) {
  constexpr qsizetype kMaxChunk = qsizetype(1) << 30;
  qsizetype at = 0;
  do {
    const qsizetype n = std::min(size - at, kMaxChunk);
    put32(out, quint32(n));
    const qsizetype start = out.size();
    out.append(type, 4);
    if (n > 0) out.append(data + at, n);
    put32(out, quint32(crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start), uInt(n + 4))));
    at += n;
  } while (at < size);
}

int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// A filtered byte's weight when filters compete: its size as a signed byte.
int magnitude(uchar v) { return v < 128 ? int(v) : 256 - int(v); }

// Rows of one stripe, filtered and deflated.
struct Stripe {
  int firstRow = 0, endRow = 0;
  QByteArray deflated;
  uLong adler = 1;     // of the filtered bytes, before deflating
  qint64 length = 0;  // filtered bytes
  bool ok = false;
};

// Premultiplied channels as QImage converts them to ARGB32, by alpha and
// value. Qt's vectorised conversion rounds otherwise than qUnpremultiply(),
// so the table is taken from the conversion itself: the same pixels as
// writing the converted picture, without a second copy of it.
class Unpremultiplied {
 public:
  Unpremultiplied() : table_(256, 256, QImage::Format_ARGB32_Premultiplied) {
    for (int a = 0; a < 256; ++a) {
      auto* line = reinterpret_cast<QRgb*>(table_.scanLine(a));
      for (int v = 0; v < 256; ++v) line[v] = qRgba(std::min(v, a), std::min(v, a), std::min(v, a), a);
    }
    table_ = table_.convertToFormat(QImage::Format_ARGB32);
  }
  QRgb operator()(QRgb p) const {
    const int a = qAlpha(p);
    if (a == 255) return p;
    const auto* line = reinterpret_cast<const QRgb*>(table_.constScanLine(a));
    return qRgba(qRed(line[qRed(p)]), qGreen(line[qGreen(p)]), qBlue(line[qBlue(p)]), a);
  }

 private:
  QImage table_;
};

bool everyPixelOpaque(const QImage& image) {
  if (!image.hasAlphaChannel()) return true;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(line[x]) != 255) return false;
  }
  return true;
}

class StripeEncoder {
 public:
  // `image` is RGB32, ARGB32 or ARGB32_Premultiplied.
  StripeEncoder(const QImage& image, int level, bool alpha)
      : image_(image), level_(level), bpp_(alpha ? 4 : 3), rowBytes_(qsizetype(image.width()) * bpp_) {}

  void encode(Stripe& s, bool last) const {
    const auto row = [this](int y) { return reinterpret_cast<const QRgb*>(image_.constScanLine(y)); };
    const size_t n = static_cast<size_t>(rowBytes_);
    std::vector<uchar> prev(n, 0), cur(n), candidates(n * 4), line(n + 1);
    z_stream zs{};
    // Raw deflate: the zlib header and checksum are written once for the
    // whole picture when the stripes are joined.
    if (deflateInit2(&zs, level_, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK) return;
    const uLong count = uLong(s.endRow - s.firstRow);
    s.deflated.resize(qsizetype(deflateBound(&zs, count * uLong(rowBytes_ + 1))) + 16);
    zs.next_out = reinterpret_cast<Bytef*>(s.deflated.data());
    zs.avail_out = uInt(std::min<qsizetype>(s.deflated.size(), UINT_MAX));
    if (s.firstRow > 0) toBytes(row(s.firstRow - 1), prev.data());
    bool ok = true;
    for (int y = s.firstRow; y < s.endRow && ok; ++y) {
      toBytes(row(y), cur.data());
      filter(cur.data(), prev.data(), candidates.data(), line.data());
      s.adler = adler32(s.adler, line.data(), uInt(line.size()));
      s.length += qint64(line.size());
      zs.next_in = line.data();
      zs.avail_in = uInt(line.size());
      // The stripe ends on a byte boundary (a sync flush) so the next one's
      // blocks follow it; only the picture's last stripe ends the stream.
      const int flush = y + 1 < s.endRow ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
      const int r = deflate(&zs, flush);
      ok = (r == Z_OK || r == Z_STREAM_END) && zs.avail_in == 0;
      std::swap(prev, cur);
    }
    s.deflated.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    s.ok = ok;
  }

 private:
  void toBytes(const QRgb* px, uchar* out) const {
    const int w = image_.width();
    if (bpp_ == 3) {
      for (int x = 0; x < w; ++x, out += 3) {
        out[0] = uchar(qRed(px[x]));
        out[1] = uchar(qGreen(px[x]));
        out[2] = uchar(qBlue(px[x]));
      }
      return;
    }
    static const Unpremultiplied unpremultiplied;
    const bool premultiplied = image_.format() == QImage::Format_ARGB32_Premultiplied;
    for (int x = 0; x < w; ++x, out += 4) {
      const QRgb p = premultiplied ? unpremultiplied(px[x]) : px[x];
      out[0] = uchar(qRed(p));
      out[1] = uchar(qGreen(p));
      out[2] = uchar(qBlue(p));
      out[3] = uchar(qAlpha(p));
    }
  }

  // Writes the filter byte and the filtered row into `out`: each of the five
  // filters is tried and the one with the smallest sum of magnitudes kept.
  void filter(const uchar* cur, const uchar* prev, uchar* candidates, uchar* out) const {
    const qsizetype n = rowBytes_;
    const int bpp = bpp_;
    uchar* sub = candidates;
    uchar* up = candidates + n;
    uchar* avg = candidates + 2 * n;
    uchar* pae = candidates + 3 * n;
    for (qsizetype i = 0; i < std::min<qsizetype>(bpp, n); ++i) {
      const int x = cur[i], b = prev[i];
      sub[i] = uchar(x);
      up[i] = uchar(x - b);
      avg[i] = uchar(x - (b >> 1));
      pae[i] = uchar(x - b);
    }
    for (qsizetype i = bpp; i < n; ++i) {
      const int x = cur[i], a = cur[i - bpp], b = prev[i], c = prev[i - bpp];
      sub[i] = uchar(x - a);
      up[i] = uchar(x - b);
      avg[i] = uchar(x - ((a + b) >> 1));
      pae[i] = uchar(x - paeth(a, b, c));
    }
    qint64 sums[5] = {0, 0, 0, 0, 0};
    for (qsizetype i = 0; i < n; ++i) {
      sums[0] += magnitude(cur[i]);
      sums[1] += magnitude(sub[i]);
      sums[2] += magnitude(up[i]);
      sums[3] += magnitude(avg[i]);
      sums[4] += magnitude(pae[i]);
    }
    int best = 0;
    for (int f = 1; f < 5; ++f)
      if (sums[f] < sums[best]) best = f;
    out[0] = uchar(best);
    std::memcpy(out + 1, best == 0 ? cur : candidates + (best - 1) * n, size_t(n));
  }

  const QImage& image_;
  const int level_;
  const int bpp_;
  const qsizetype rowBytes_;
};

}  // namespace

QByteArray encode(const QImage& source, int level) {
  if (source.isNull()) return {};
  const bool alpha = !everyPixelOpaque(source);
  const QImage::Format f = source.format();
  const bool direct = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
  const QImage image = direct ? source : source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) return {};
  const int h = image.height();
  level = std::clamp(level, 0, 9);

  // One stripe per thread, each at least 64 rows: a stripe loses only the
  // matches reaching back across its first row, and each keeps its own
  // deflate state (a few hundred KB of fresh memory).
  const int threads = std::max(1, QThread::idealThreadCount());
  const int stripeCount = std::clamp(h / 64, 1, threads);
  std::vector<Stripe> stripes(static_cast<size_t>(stripeCount));
  for (int k = 0; k < stripeCount; ++k) {
    stripes[size_t(k)].firstRow = int(qint64(h) * k / stripeCount);
    stripes[size_t(k)].endRow = int(qint64(h) * (k + 1) / stripeCount);
  }
  const StripeEncoder encoder(image, level, alpha);
  Stripe* const lastStripe = &stripes.back();
  QtConcurrent::blockingMap(stripes, [&encoder, lastStripe](Stripe& s) { encoder.encode(s, &s == lastStripe); });

  qsizetype deflatedSize = 0;
  for (const Stripe& s : stripes) {
    if (!s.ok) return {};
    deflatedSize += s.deflated.size();
  }
  QByteArray out;
  out.reserve(deflatedSize + 256);
  out.append("\x89PNG\r\n\x1a\n", 8);
  QByteArray header;
  put32(header, quint32(image.width()));
  put32(header, quint32(h));
  header.append('\x08');  // 8 bits a channel
  header.append(alpha ? '\x06' : '\x02');  // RGBA or RGB
  header.append("\x00\x00\x00", 3);  // deflate, adaptive filters, no interlace
  putChunk(out, "IHDR", header.constData(), header.size());
  if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
    QByteArray phys;
    put32(phys, quint32(image.dotsPerMeterX()));
    put32(phys, quint32(image.dotsPerMeterY()));
    phys.append('\x01');  // per metre
    putChunk(out, "pHYs", phys.constData(), phys.size());
  }
  // The zlib header (32 KB window, the level's class) and, after the last
  // stripe, the checksum of all filtered rows.
  const int levelClass = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  const int cmf = 0x78, flg0 = levelClass << 6;
  const int flg = flg0 + (31 - (cmf * 256 + flg0) % 31) % 31;
  QByteArray stream;
  stream.reserve(deflatedSize + 6);
  stream.append(char(cmf));
  stream.append(char(flg));
  uLong adler = stripes.front().adler;
  for (size_t k = 0; k < stripes.size(); ++k) {
    stream.append(stripes[k].deflated);
    if (k > 0) adler = adler32_combine(adler, stripes[k].adler, z_off_t(stripes[k].length));
  }
  put32(stream, quint32(adler));
  putChunk(out, "IDAT", stream.constData(), stream.size());
  putChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace pngstripes
