/*
 * Shows Markdown in a text browser and manages its images. Setting a text imports it, styles it,
 * inserts a caption block after captioned images, then draws the images for the current width and
 * fits the height. A resize and a finished download run the last two steps again. Drawn images are
 * stored as document resources, and each image format remembers its original address, so it can be
 * redrawn later. Downloaded bytes are kept by address and outlive a change of text.
 */
#include "widgets/markdown_view.h"

#include <QAbstractTextDocumentLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include "services/learning/markdown_image.h"

namespace {

// The key a loaded image is kept under in the document.
QUrl keyFor(const QString& address, double width) {
  // The rounded width is part of the key, so an image drawn for a clearly different width gets
  // another name. The scheme lets loadResource tell these keys from the addresses in the text.
  return QUrl(QStringLiteral("qv-image:%1?w=%2").arg(QString::fromLatin1(address.toUtf8().toPercentEncoding())).arg(qRound(width)));
}

// Width and height are logical: 600 x 180 at a ratio of 2 gives 1200 x 360 pixels, yet the
// painting below still works in 600 x 180.
QImage greyBox(const QString& caption, double width, double height, qreal dpr) {
  QImage img(QSize(qRound(width * dpr), qRound(height * dpr)), QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(dpr);
  // A new QImage has undefined pixels, and the corners outside the rounded box are not painted.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xEC, 0xEE, 0xF1));
  p.drawRoundedRect(QRectF(0, 0, width, height), 12, 12);
  p.setPen(QColor(0x6B, 0x72, 0x80));
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(13);
  f.setItalic(true);
  p.setFont(f);
  p.drawText(QRectF(16, 0, width - 32, height), Qt::AlignCenter | Qt::TextWordWrap, caption);
  return img;
}

}  // namespace

MarkdownView::MarkdownView(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("markdownView"));
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
  // Selectable with the mouse; the keys scroll the page around it.
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  document()->setDocumentMargin(0);
}

void MarkdownView::setMarkdownText(const QString& markdown, const MarkdownStyle& style) {
  markdown_ = markdown;
  style_ = style;
  QTextDocument* doc = document();
  doc->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  doc->setDocumentMargin(0);
  applyMarkdownStyle(*doc, style);
  // Images are looked up after styling, because the frames added there move positions, and because
  // caption blocks inserted earlier would be restyled as body text.
  captionOf_.clear();
  // Every image stands centred in its own block, its caption in the block after it.
  QList<std::pair<int, QString>> captions;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat cf = it.fragment().charFormat();
      if (!cf.isImageFormat()) continue;
      const QTextImageFormat img = cf.toImageFormat();
      // The width of 0 does not matter here, as only the caption of the result is used.
      const MarkdownImage resolved = resolveMarkdownImage(img.name(), img.stringProperty(QTextFormat::ImageTitle),
                                                          img.stringProperty(QTextFormat::ImageAltText), 0);
      // If an address occurs twice, its later caption wins in this table; the captions under the
      // images come from the list and stay separate.
      captionOf_.insert(img.name(), resolved.caption);
      if (!resolved.caption.isEmpty()) captions << std::pair{b.position() + b.length() - 1, resolved.caption};
    }
  }
  QTextCursor cur(doc);
  cur.beginEditBlock();
  // Back to front, so that inserting a caption leaves the earlier positions valid. Two images in
  // one block share a position; the first one's caption is inserted last, directly after the
  // block, and so the order is kept.
  for (auto it = captions.crbegin(); it != captions.crend(); ++it) {
    cur.setPosition(it->first);
    QTextBlockFormat imageBlock = cur.blockFormat();
    imageBlock.setAlignment(Qt::AlignHCenter);
    imageBlock.setTopMargin(14);
    // Proportional height scales the whole line, picture included: at 1.6, a picture 300 high
    // would take a line of 480.
    imageBlock.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
    cur.setBlockFormat(imageBlock);
    QTextBlockFormat bf;
    bf.setAlignment(Qt::AlignHCenter);
    bf.setTopMargin(8);
    bf.setBottomMargin(14);
    // This mark is how captions() finds the block again.
    bf.setProperty(QTextFormat::UserProperty, QStringLiteral("caption"));
    QTextCharFormat cf;
    cf.setFontItalic(true);
    cf.setProperty(QTextFormat::FontPixelSize, style.pixelSizes ? 12 : 9);
    cf.setForeground(QColor(0x75, 0x75, 0x75));
    cf.setFontFamilies({QStringLiteral("DejaVu Sans")});
    cur.insertBlock(bf, cf);
    cur.insertText(it->second, cf);
  }
  cur.endEditBlock();
  // Forces a new layout even though the width may be unchanged. The images must have their sizes
  // before the height is fitted.
  laidOutWidth_ = -1;
  layoutImages();
  fitHeight();
  // A new text is read from its start.
  moveCursor(QTextCursor::Start);
  verticalScrollBar()->setValue(0);
}

QStringList MarkdownView::captions() const {
  QStringList out;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
    if (b.blockFormat().property(QTextFormat::UserProperty).toString() == u"caption") out << b.text();
  return out;
}

// With a cap of 736, a viewport of 800 gives 736 and one of 500 gives 498. A very narrow viewport
// can give zero or less, which layoutImages turns away.
double MarkdownView::imageWidth() const {
  double w = viewport()->width() - 2;
  if (maxImageWidth_ > 0) w = qMin(w, maxImageWidth_);
  return w;
}

// Returns the picture and writes its logical size to `size`, which must not be null. A drawing or
// raster image that cannot be read leaves the switch and ends as a grey box with the caption.
QImage MarkdownView::imageFor(const QString& address, const QString& caption, double width, QSizeF* size) {
  const MarkdownImage r = resolveMarkdownImage(address, {}, caption, width);
  const qreal dpr = devicePixelRatioF();
  switch (r.kind) {
    case MarkdownImage::Kind::svg: {
      QSvgRenderer svg(r.source);
      if (!svg.isValid()) break;
      // A drawing without a size of its own is taken as twice as wide as high: 600 wide gives 300
      // high.
      const QSizeF natural = svg.defaultSize().isEmpty() ? QSizeF(r.width, r.width * 0.5) : QSizeF(svg.defaultSize());
      const QSizeF drawn(r.width, r.width * natural.height() / natural.width());
      QImage img((drawn * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
      img.setDevicePixelRatio(dpr);
      img.fill(Qt::white);
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      svg.render(&p, QRectF(QPointF(0, 0), drawn));
      *size = drawn;
      return img;
    }
    case MarkdownImage::Kind::network: {
      const auto got = fetched_.constFind(address);
      // fetch does not touch fetched_ before it returns, so `got` stays usable below. A failed
      // address has an entry too, an empty one, and is therefore not requested again.
      if (got == fetched_.cend()) fetch(address);
      QImage img;
      if (got != fetched_.cend() && img.loadFromData(*got)) {
        const QSizeF drawn(r.width, r.width * img.height() / qMax(1, img.width()));
        *size = drawn;
        return img.scaled((drawn * dpr).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
      }
      // Loading, or failed: the caption in a grey box.
      const bool failed = got != fetched_.cend();
      *size = QSizeF(r.width, 180);
      return greyBox(failed ? caption : (caption.isEmpty() ? QStringLiteral("Memuat gambar…") : caption), r.width, 180, dpr);
    }
    case MarkdownImage::Kind::raster: {
      QImage img(r.source);
      if (img.isNull()) break;
      // A raster image is not enlarged: one 300 pixels wide stays 300 in a space of 600.
      const double w = qMin<double>(r.width, img.width());
      const QSizeF drawn(w, w * img.height() / qMax(1, img.width()));
      *size = drawn;
      QImage scaled = img.scaled((drawn * dpr).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
      scaled.setDevicePixelRatio(dpr);
      return scaled;
    }
  }
  *size = QSizeF(r.width, 120);
  return greyBox(caption, r.width, 120, dpr);
}

void MarkdownView::fetch(const QString& address) {
  // Each layout asks again while the download runs; this keeps it to one request per address.
  if (fetching_.contains(address)) return;
  fetching_.insert(address);
  if (!net_) net_ = new QNetworkAccessManager(this);
  QNetworkRequest request{QUrl(address)};
  request.setTransferTimeout(15000);
  QNetworkReply* reply = net_->get(request);
  // With `this` as context, the handler is dropped if the view is destroyed first. If the text has
  // changed meanwhile, the bytes are still filed under their address and the current document is
  // laid out.
  connect(reply, &QNetworkReply::finished, this, [this, reply, address] {
    reply->deleteLater();
    fetching_.remove(address);
    // More than a few megabytes is no picture of a help page.
    fetched_.insert(address, reply->error() == QNetworkReply::NoError ? reply->read(8 << 20) : QByteArray());
    // The width is the same as before, so without this reset layoutImages would return at once and
    // the grey box would stay.
    laidOutWidth_ = -1;
    layoutImages();
    fitHeight();
  });
}

QVariant MarkdownView::loadResource(int type, const QUrl& name) {
  // Reached for an image the document does not hold yet, such as one still under its original
  // address. Its own keys go to the base class, since layoutImages adds those pictures itself.
  if (type == QTextDocument::ImageResource && name.scheme() != u"qv-image") {
    QSizeF size;
    return imageFor(name.toString(), captionOf_.value(name.toString()), imageWidth(), &size);
  }
  return QTextBrowser::loadResource(type, name);
}

void MarkdownView::layoutImages() {
  const double width = imageWidth();
  // Skips changes under half a pixel, such as 640 to 640.3. The reset value -1 is more than 0.5
  // away from any positive width, so it gets past this test.
  if (width <= 0 || qAbs(width - laidOutWidth_) < 0.5) return;
  laidOutWidth_ = width;
  QTextDocument* doc = document();
  // Formats are changed after the walk, as changing them during it could disturb the fragments
  // being iterated.
  QList<std::pair<QTextCursor, QTextImageFormat>> changes;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.charFormat().isImageFormat()) continue;
      QTextImageFormat img = frag.charFormat().toImageFormat();
      // The name is overwritten with the key below, so the original address lives in this
      // property. It is empty on the first pass, when the name is still the address.
      QString address = img.stringProperty(QTextFormat::UserProperty + 1);
      if (address.isEmpty()) address = img.name();
      QSizeF size;
      const QImage image = imageFor(address, captionOf_.value(address), width, &size);
      const QUrl key = keyFor(address, width);
      // At an unchanged width the key is the same, so a downloaded picture takes the place of its
      // grey box.
      doc->addResource(QTextDocument::ImageResource, key, image);
      img.setProperty(QTextFormat::UserProperty + 1, address);
      img.setName(key.toString());
      img.setWidth(size.width());
      img.setHeight(size.height());
      QTextCursor cur(doc);
      cur.setPosition(frag.position());
      cur.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
      changes << std::pair{cur, img};
    }
  }
  for (auto& [cur, img] : changes) cur.setCharFormat(img);
}

void MarkdownView::setFitHeight(bool on) {
  fitHeight_ = on;
  setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  setSizePolicy(QSizePolicy::Expanding, on ? QSizePolicy::Fixed : QSizePolicy::Expanding);
  fitHeight();
}

// Wraps the text at the viewport's width first, since the height depends on it. A document height
// of 401.2 gives 404. Setting the height brings another resize event, which comes back here; the
// comparison with height() ends that cycle.
void MarkdownView::fitHeight() {
  if (!fitHeight_) return;
  document()->setTextWidth(viewport()->width());
  const int h = qCeil(document()->size().height()) + 2;
  if (h != height()) {
    setFixedHeight(h);
    updateGeometry();
  }
}

QSize MarkdownView::sizeHint() const {
  if (!fitHeight_) return QTextBrowser::sizeHint();
  return {QTextBrowser::sizeHint().width(), qCeil(document()->size().height()) + 2};
}

QSize MarkdownView::minimumSizeHint() const {
  if (!fitHeight_) return QTextBrowser::minimumSizeHint();
  return {100, qCeil(document()->size().height()) + 2};
}

// The images follow the new width first, because their heights count in the height fitted
// afterwards.
void MarkdownView::resizeEvent(QResizeEvent* event) {
  QTextBrowser::resizeEvent(event);
  layoutImages();
  fitHeight();
}
