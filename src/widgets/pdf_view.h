#pragma once
// The PDF viewer's parts:
//
//   PdfTextSearcher  finds a text in every page, one page per turn of the event
//                    loop, so progress (pages searched of all pages) is known
//                    while it runs; keeps the matches and the current one
//   PdfPageView      the pages one below the other, fitted to the width,
//                    scrolled and zoomed (Ctrl + wheel), with the searcher's
//                    matches highlighted; goes to a page or a match

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>

class QPdfDocument;

struct PdfMatch {
  int page = 0;
  QList<QRectF> rects;  // in page points
};

class PdfTextSearcher : public QObject {
  Q_OBJECT
 public:
  explicit PdfTextSearcher(QPdfDocument* document, QObject* parent = nullptr);

  // Searches for `text` (letter case ignored), replacing any earlier search.
  void startTextSearch(const QString& text);
  // Forgets the search and its matches.
  void resetTextSearch();

  QString text() const { return text_; }
  bool isSearching() const { return searching_; }
  int searchedPages() const { return searched_; }
  int totalPages() const;
  bool hasMatches() const { return !matches_.isEmpty(); }
  const QList<PdfMatch>& matches() const { return matches_; }
  // The current match (0-based), or -1.
  int currentIndex() const { return current_; }
  void goToNextMatch();
  void goToPrevMatch();

 Q_SIGNALS:
  void changed();
  // The current match changed to `index` (the view brings it into sight).
  void currentMatchChanged(int index);

 private:
  void searchNextPage();

  QPointer<QPdfDocument> document_;
  QString text_;
  QList<PdfMatch> matches_;
  int current_ = -1;
  int searched_ = 0;
  bool searching_ = false;
  quint64 generation_ = 0;
};

class PdfPageView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  static constexpr int kMargin = 12;
  static constexpr int kSpacing = 12;

  explicit PdfPageView(QWidget* parent = nullptr);

  void setDocument(QPdfDocument* document);
  void setSearcher(PdfTextSearcher* searcher);
  // Relative to fitting the width (1: the widest page fills the width).
  void setZoom(qreal zoom);
  qreal zoom() const { return zoom_; }

  // Scrolls so that the page (0-based, clamped into the document) starts at the top.
  void goToPage(int page);
  // The page at the top of the view.
  int currentPage() const;
  void showMatch(int index);
  // The page's rectangle in view content coordinates.
  QRectF pageRect(int page) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void relayout();
  qreal pixelsPerPoint() const;
  QImage pageImage(int page, QSize size);

  QPointer<QPdfDocument> document_;
  QPointer<PdfTextSearcher> searcher_;
  qreal zoom_ = 1.0;
  QList<QRectF> pages_;  // content coordinates
  QSizeF contentSize_;
  QHash<int, QImage> cache_;
  QSize cacheSize_;
};
