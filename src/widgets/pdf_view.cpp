/*
 * Searches a PDF's text page by page and paints its pages in a scrolling column with the matches
 * marked. The searcher queues each page as a zero-delay timer step and emits `changed` after it,
 * which repaints the view; `currentMatchChanged` makes the view scroll. Layout turns page points
 * into content pixels through one shared scale, and painting and match positions use that same
 * scale, so `relayout` must run whenever zoom, viewport size or page count changes. Both classes
 * hold the document through a guarded pointer that turns null when it is destroyed.
 */
#include "widgets/pdf_view.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

// ---- searcher -----------------------------------------------------------------------------

PdfTextSearcher::PdfTextSearcher(QPdfDocument* document, QObject* parent) : QObject(parent), document_(document) {}

int PdfTextSearcher::totalPages() const { return document_ ? document_->pageCount() : 0; }

void PdfTextSearcher::startTextSearch(const QString& text) {
  // Steps still queued from an earlier search carry the old number and drop out when their timer
  // fires.
  ++generation_;
  text_ = text;
  matches_.clear();
  current_ = -1;
  searched_ = 0;
  // An empty text or a document without pages ends here as a finished search with no matches;
  // listeners are still told, so old highlights disappear.
  searching_ = !text.isEmpty() && totalPages() > 0;
  Q_EMIT changed();
  if (!searching_) return;
  const quint64 generation = generation_;
  QTimer::singleShot(0, this, [this, generation] {
    if (generation == generation_) searchNextPage();
  });
}

void PdfTextSearcher::resetTextSearch() {
  // Without a new number, a step queued before the reset could run into a search started right
  // after it.
  ++generation_;
  text_.clear();
  matches_.clear();
  current_ = -1;
  searched_ = 0;
  searching_ = false;
  Q_EMIT changed();
}

void PdfTextSearcher::searchNextPage() {
  if (!searching_ || !document_) return;
  const int page = searched_;
  const QString pageText = document_->getAllText(page).text();
  // Remembered before this page adds anything, so that the first match is selected once and later
  // pages leave the user's choice alone.
  const bool hadMatches = !matches_.isEmpty();
  qsizetype from = 0;
  while ((from = pageText.indexOf(text_, from, Qt::CaseInsensitive)) >= 0) {
    PdfMatch match;
    match.page = page;
    const QPdfSelection selection = document_->getSelectionAtIndex(page, int(from), int(text_.size()));
    for (const QPolygonF& polygon : selection.bounds()) match.rects << polygon.boundingRect();
    // Falls back to the overall rectangle when the selection gives no polygons, so the match can
    // still be highlighted.
    if (match.rects.isEmpty() && selection.boundingRectangle().isValid()) match.rects << selection.boundingRectangle();
    matches_ << match;
    // Continues behind the whole match, so matches do not overlap: "aa" in "aaaa" is found at 0
    // and 2, not at 1.
    from += std::max<qsizetype>(1, text_.size());
  }
  ++searched_;
  if (searched_ >= totalPages()) searching_ = false;
  if (!hadMatches && !matches_.isEmpty()) {
    current_ = 0;  // the first match found becomes the current one
    Q_EMIT changed();
    Q_EMIT currentMatchChanged(current_);
  } else {
    Q_EMIT changed();
  }
  if (searching_) {
    const quint64 generation = generation_;
    QTimer::singleShot(0, this, [this, generation] {
      if (generation == generation_) searchNextPage();
    });
  }
}

void PdfTextSearcher::goToNextMatch() {
  if (matches_.isEmpty()) return;
  // Wraps from the last match to the first. While a search is running, the last match is the last
  // one found so far.
  current_ = (current_ + 1) % int(matches_.size());
  Q_EMIT changed();
  Q_EMIT currentMatchChanged(current_);
}

void PdfTextSearcher::goToPrevMatch() {
  if (matches_.isEmpty()) return;
  current_ = current_ <= 0 ? int(matches_.size()) - 1 : current_ - 1;
  Q_EMIT changed();
  Q_EMIT currentMatchChanged(current_);
}

// ---- view ---------------------------------------------------------------------------------

PdfPageView::PdfPageView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  viewport()->setAutoFillBackground(true);
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, QColor(0xFF52565E));
  viewport()->setPalette(pal);
  verticalScrollBar()->setSingleStep(40);
  horizontalScrollBar()->setSingleStep(40);
}

void PdfPageView::setDocument(QPdfDocument* document) {
  document_ = document;
  // Images are keyed by page number alone, so those of the previous document would otherwise be
  // taken for the new one's.
  cache_.clear();
  if (document_) {
    connect(document_, &QPdfDocument::pageCountChanged, this, [this] {
      cache_.clear();
      relayout();
    });
  }
  relayout();
}

void PdfPageView::setSearcher(PdfTextSearcher* searcher) {
  searcher_ = searcher;
  if (!searcher_) return;
  connect(searcher_, &PdfTextSearcher::changed, viewport(), qOverload<>(&QWidget::update));
  connect(searcher_, &PdfTextSearcher::currentMatchChanged, this, &PdfPageView::showMatch);
}

void PdfPageView::setZoom(qreal zoom) {
  zoom_ = std::clamp(zoom, 0.25, 6.0);
  cache_.clear();
  relayout();
}

// Pixels per PDF point, set by the widest page. With a viewport 824 wide, the two margins leave
// 800; a widest page of 400 points gives 2.0 at zoom 1 and 3.0 at zoom 1.5. The room is kept at
// 100 or more so a tiny viewport still gives a positive scale.
qreal PdfPageView::pixelsPerPoint() const {
  if (!document_ || document_->pageCount() == 0) return 1.0;
  qreal widest = 1;
  for (int i = 0; i < document_->pageCount(); ++i) widest = std::max(widest, document_->pagePointSize(i).width());
  const qreal room = std::max(100, viewport()->width() - 2 * kMargin);
  return room / widest * zoom_;
}

void PdfPageView::relayout() {
  pages_.clear();
  const qreal scale = pixelsPerPoint();
  qreal y = kMargin;
  qreal widest = 0;
  const int count = document_ ? document_->pageCount() : 0;
  for (int i = 0; i < count; ++i) {
    const QSizeF size = document_->pagePointSize(i) * scale;
    pages_ << QRectF(0, y, size.width(), size.height());
    widest = std::max(widest, size.width());
    y += size.height() + kSpacing;
  }
  // `y` already includes a gap after the last page, which is swapped for the bottom margin. Two
  // pages 300 high start at 12 and 324 and give a content height of 636.
  contentSize_ = QSizeF(widest + 2 * kMargin, count ? y - kSpacing + kMargin : 0);
  // Pages narrower than the view stand in its middle.
  const qreal width = std::max<qreal>(contentSize_.width(), viewport()->width());
  for (QRectF& r : pages_) r.moveLeft((width - r.width()) / 2);
  verticalScrollBar()->setPageStep(viewport()->height());
  horizontalScrollBar()->setPageStep(viewport()->width());
  verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentSize_.height())) - viewport()->height()));
  // Fitted to the width, the pages never scroll sideways.
  setHorizontalScrollBarPolicy(zoom_ > 1.0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // Taking off half a pixel and rounding down absorbs rounding noise: a content width of 800.0001
  // in an 800 viewport gives a range of 0, not 1.
  horizontalScrollBar()->setRange(0, std::max(0, int(std::floor(contentSize_.width() - 0.5)) - viewport()->width()));
  viewport()->update();
}

// An index out of range gives a null rectangle, which `showMatch` checks for.
QRectF PdfPageView::pageRect(int page) const { return pages_.value(page); }

void PdfPageView::goToPage(int page) {
  if (pages_.isEmpty()) return;
  page = std::clamp(page, 0, int(pages_.size()) - 1);
  // Rounding up and leaving the margin above agrees with `currentPage`: a page top at 324 scrolls
  // to 312, which probes at 325, past the previous page and its gap. The scroll bar limits the
  // value, so pages near the end may not reach the top.
  verticalScrollBar()->setValue(int(std::ceil(pages_[page].top())) - kMargin);
}

int PdfPageView::currentPage() const {
  const qreal top = verticalScrollBar()->value() + kMargin + 1;
  for (int i = 0; i < pages_.size(); ++i)
    if (pages_[i].bottom() + kSpacing > top) return i;
  return std::max(0, int(pages_.size()) - 1);
}

void PdfPageView::showMatch(int index) {
  if (!searcher_ || index < 0 || index >= searcher_->matches().size()) return;
  const PdfMatch& m = searcher_->matches()[index];
  const QRectF page = pageRect(m.page);
  if (page.isNull() || m.rects.isEmpty()) return;
  const qreal scale = pixelsPerPoint();
  const QRectF r = m.rects.first();
  const qreal y = page.top() + r.top() * scale;
  const qreal x = page.left() + r.left() * scale;
  const int viewTop = verticalScrollBar()->value();
  // Scrolls only if the match's first box starts outside a comfortable band, then places it a
  // third of the way down; stepping between matches already in sight does not move the page.
  if (y < viewTop + 20 || y > viewTop + viewport()->height() - 40)
    verticalScrollBar()->setValue(int(y - viewport()->height() / 3));
  const int viewLeft = horizontalScrollBar()->value();
  if (x < viewLeft || x > viewLeft + viewport()->width() - 40) horizontalScrollBar()->setValue(int(x - 40));
  viewport()->update();
}

// Renders on the calling thread during painting and needs a non-null document, which `paintEvent`
// checks first.
QImage PdfPageView::pageImage(int page, QSize size) {
  if (cacheSize_ != size) {
    // One size at a time is kept (the pages share the width).
    cache_.clear();
    cacheSize_ = size;
  }
  auto it = cache_.find(page);
  if (it != cache_.end()) return *it;
  QImage image = document_->render(page, size);
  // The check comes before the insertion, so at most 13 images are held.
  if (cache_.size() > 12) cache_.clear();
  cache_.insert(page, image);
  return image;
}

void PdfPageView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  if (!document_) return;
  const qreal dpr = devicePixelRatioF();
  const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  const QRectF visible(-offset, viewport()->size());
  const qreal scale = pixelsPerPoint();
  for (int i = 0; i < pages_.size(); ++i) {
    const QRectF r = pages_[i];
    // Skipping pages out of sight also avoids rendering them.
    if (!r.intersects(visible)) continue;
    const QRectF target = r.translated(offset);
    p.fillRect(target.translated(0, 2), QColor(0, 0, 0, 60));
    p.fillRect(target, Qt::white);
    // Rendered in device pixels but drawn into a rectangle of logical ones, which keeps text sharp
    // on high-density screens.
    const QImage image = pageImage(i, (r.size() * dpr).toSize());
    if (!image.isNull()) p.drawImage(target, image);
    if (!searcher_) continue;
    const QList<PdfMatch>& matches = searcher_->matches();
    for (int m = 0; m < matches.size(); ++m) {
      if (matches[m].page != i) continue;
      const bool current = m == searcher_->currentIndex();
      for (const QRectF& box : matches[m].rects) {
        // Match boxes are in page points, so they are scaled and then moved to the page's place in
        // the viewport.
        const QRectF h(target.left() + box.left() * scale, target.top() + box.top() * scale, box.width() * scale,
                       box.height() * scale);
        p.fillRect(h.adjusted(-1, -1, 1, 1), current ? QColor(255, 140, 0, 120) : QColor(255, 214, 0, 90));
      }
    }
  }
}

void PdfPageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  const int page = currentPage();
  // The scale follows the viewport's width; cached images of another size are dropped by
  // `pageImage` at the next paint.
  relayout();
  Q_UNUSED(page);
}

void PdfPageView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    // A usual wheel notch reports 120, giving a factor of 1.1; a finer device reporting 60 gives
    // half a step, about 1.05.
    const qreal steps = event->angleDelta().y() / 120.0;
    if (steps != 0) setZoom(zoom_ * std::pow(1.1, steps));
    event->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

// Replaces the default handling with a full repaint, because `paintEvent` reads the offsets from
// the scroll bars.
void PdfPageView::scrollContentsBy(int, int) { viewport()->update(); }
