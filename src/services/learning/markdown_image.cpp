/*
 * Turns a Markdown image's address into a kind, a source, a caption and a width. The extension is
 * tested before the scheme, so an .svg address becomes a bundled resource even when it starts with
 * http.
 */
#include "services/learning/markdown_image.h"

#include <QUrl>
#include <cmath>

MarkdownImage resolveMarkdownImage(const QString& address, const QString& title, const QString& alt, double available) {
  MarkdownImage image;
  const QUrl url(address);
  image.path = url.path();
  if (image.path.isEmpty()) image.path = address;
  image.caption = !title.isEmpty() ? title : alt;
  // An infinite, NaN, zero or negative width cannot size an image, so 720 stands in.
  image.width = std::isfinite(available) && available > 0 ? available : 720;
  const QString scheme = url.scheme().toLower();
  if (image.path.toLower().endsWith(QStringLiteral(".svg"))) {
    image.kind = MarkdownImage::Kind::svg;
    image.source = QStringLiteral(":/assets/images/") + image.path;
  } else if (scheme == u"http" || scheme == u"https") {
    image.kind = MarkdownImage::Kind::network;
    image.source = address;
  } else {
    image.kind = MarkdownImage::Kind::raster;
    image.source = QStringLiteral(":/assets/images/") + image.path;
  }
  return image;
}
