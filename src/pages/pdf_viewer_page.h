#pragma once
// The PDF viewer: the document's pages with text search (180 ms after the
// last keystroke, or at once on Enter), previous and next match, a status of
// the search and a dialog that jumps to a page. A search typed before the
// document is ready runs as soon as it is.

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

class AppScope;
class PdfPageView;
class PdfTextSearcher;
class QDialog;
class QLabel;
class QLineEdit;
class QPdfDocument;
class QStackedWidget;
class QToolButton;
class QAction;

class PdfViewerPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSearchDebounceMs = 180;

  PdfViewerPage(AppScope& scope, const QString& path, QWidget* parent = nullptr);
  ~PdfViewerPage() override;

  bool documentReady() const { return ready_; }
  QPdfDocument* document() const { return document_; }
  PdfTextSearcher* searcher() const { return searcher_; }
  PdfPageView* view() const { return view_; }
  QLineEdit* searchField() const { return search_; }
  QToolButton* prevButton() const { return prev_; }
  QToolButton* nextButton() const { return next_; }
  QToolButton* jumpButton() const { return jump_; }
  QString statusText() const;
  std::optional<QString> pendingSearch() const { return pending_; }
  QString errorText() const;

  // The status line's text for a searcher's state.
  static QString statusFor(const PdfTextSearcher& searcher);
  // Starts (or, for blank text, clears) a search.
  void startSearch(const QString& text);
  // Puts `text` into the search field and searches at once (as Enter does).
  void setSearchText(const QString& text);
  // Opens the page dialog (non-blocking); the dialog while it is open.
  QDialog* openJumpDialog();
  // What "Go" does with the field's text: the page to show (1-based,
  // clamped), or nullopt when the text is not a whole number.
  static std::optional<int> pageForJump(const QString& text, int pageCount);

 private:
  void onDocumentReady();
  void refresh();

  QPdfDocument* document_ = nullptr;
  PdfTextSearcher* searcher_ = nullptr;
  PdfPageView* view_;
  QStackedWidget* body_;
  QLabel* error_;
  QLineEdit* search_;
  QAction* clear_;
  QToolButton* prev_;
  QToolButton* next_;
  QToolButton* jump_;
  QLabel* status_;
  QTimer debounce_;
  bool ready_ = false;
  std::optional<QString> pending_;
  QString jumpText_;  // the page field keeps the last number typed
  QPointer<QDialog> jumpDialog_;
};
