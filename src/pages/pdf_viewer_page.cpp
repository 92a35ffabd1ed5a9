/*
 * Builds the page around one PDF: a viewer bar, a search row, and a stack that shows either the
 * pages or an error label. Typing, Enter, the clear action and setSearchText lead to startSearch,
 * which records the text in pending_ and passes it to the searcher once ready_ is set. The
 * searcher's changed signal comes back to refresh, which derives the buttons and the status label
 * from the searcher's state. onDocumentReady runs one event loop turn after construction and
 * either sets ready_ and starts the recorded search, or switches the stack to the error label.
 */
#include "pages/pdf_viewer_page.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/platform_plugins.h"
#include "pages/file_viewer_pages.h"
#include "widgets/app_bar.h"
#include "painters/icons.h"
#include "widgets/pdf_view.h"

namespace {

// Gives the reason that onDocumentReady appends to its error text. The two enumerators without a
// text of their own break out of the switch and share the general text at the end.
QString documentError(QPdfDocument::Error error) {
  switch (error) {
    case QPdfDocument::Error::None: return {};
    case QPdfDocument::Error::FileNotFound: return QStringLiteral("the file was not found");
    case QPdfDocument::Error::InvalidFileFormat: return QStringLiteral("the file is not a PDF document");
    case QPdfDocument::Error::IncorrectPassword: return QStringLiteral("the document is protected by a password");
    case QPdfDocument::Error::UnsupportedSecurityScheme: return QStringLiteral("the document's protection is not supported");
    case QPdfDocument::Error::DataNotYetAvailable:
    case QPdfDocument::Error::Unknown: break;
  }
  return QStringLiteral("the document could not be read");
}

}  // namespace

PdfViewerPage::PdfViewerPage(AppScope& scope, const QString& path, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pdfViewerPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  AppBar* bar = makeViewerBar(scope, this, path);
  jump_ = new QToolButton();
  jump_->setObjectName(QStringLiteral("jumpToPage"));
  jump_->setToolTip(QStringLiteral("Jump to page"));
  jump_->setIcon(iconSet(Icon::jumpToPage, scope.theme().isDark() ? QColor(Qt::white)
                                                                      : scope.theme().scheme().onPrimary, 20, IconSetKind::sharp));
  jump_->setIconSize(QSize(20, 20));
  jump_->setAutoRaise(true);
  bar->addTrailing(jump_);
  layout->addWidget(bar);
  connect(jump_, &QToolButton::clicked, this, [this] { openJumpDialog(); });

  const QColor muted = scope.theme().scheme().onSurfaceVariant;
  auto* row = new QHBoxLayout();
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(6);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("pdfSearch"));
  search_->setPlaceholderText(QStringLiteral("Search in PDF"));
  search_->setMinimumHeight(34);
  search_->addAction(iconSet(Icon::search, muted, 20, IconSetKind::sharp), QLineEdit::LeadingPosition);
  clear_ = search_->addAction(iconSet(Icon::close, muted, 20, IconSetKind::sharp), QLineEdit::TrailingPosition);
  clear_->setToolTip(QStringLiteral("Clear"));
  clear_->setVisible(false);
  prev_ = new QToolButton(this);
  prev_->setObjectName(QStringLiteral("prevMatch"));
  prev_->setToolTip(QStringLiteral("Prev match"));
  prev_->setIcon(iconSet(Icon::expandLess, muted, 20, IconSetKind::sharp));
  next_ = new QToolButton(this);
  next_->setObjectName(QStringLiteral("nextMatch"));
  next_->setToolTip(QStringLiteral("Next match"));
  next_->setIcon(iconSet(Icon::expandMore, muted, 20, IconSetKind::sharp));
  for (QToolButton* b : {prev_, next_}) {
    b->setAutoRaise(true);
    b->setIconSize(QSize(20, 20));
  }
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("pdfSearchStatus"));
  status_->setFont(AppTheme::font(12));
  status_->setMinimumWidth(44);
  status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(search_, 1);
  row->addWidget(prev_);
  row->addWidget(next_);
  row->addWidget(status_);
  layout->addLayout(row);

  body_ = new QStackedWidget(this);
  // The first widget added to a stack becomes its current one, so the page view shows until an
  // error replaces it.
  view_ = new PdfPageView(body_);
  error_ = new QLabel(body_);
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  body_->addWidget(view_);
  body_->addWidget(error_);
  layout->addWidget(body_, 1);

  // release() hands over the raw pointer, so no smart pointer deletes the document from here on. A
  // null result is kept and reported later by onDocumentReady as missing PDF support.
  document_ = PlatformPlugins::instance().pdf().openDocument(path, this).release();
  view_->setDocument(document_);
  // A null searcher_ is a supported state: the later uses check for it, refresh keeps the match
  // buttons disabled, and the status label is hidden.
  try {
    searcher_ = new PdfTextSearcher(document_, this);
  } catch (...) {
    searcher_ = nullptr;  // viewing goes on without search
  }
  if (searcher_) {
    view_->setSearcher(searcher_);
    connect(searcher_, &PdfTextSearcher::changed, this, &PdfViewerPage::refresh);
  }
  status_->setVisible(searcher_ != nullptr);

  debounce_.setSingleShot(true);
  debounce_.setInterval(kSearchDebounceMs);
  connect(&debounce_, &QTimer::timeout, this, [this] { startSearch(search_->text()); });
  // refresh updates the clear button at once, while the search waits. start() on a running timer
  // restarts it, so a quick run of keystrokes ends in one search.
  connect(search_, &QLineEdit::textChanged, this, [this] {
    refresh();
    debounce_.start();
  });
  connect(search_, &QLineEdit::returnPressed, this, [this] {
    // Without the stop, the timer left from the last keystroke would start the same search a
    // second time.
    debounce_.stop();
    startSearch(search_->text());
  });
  connect(clear_, &QAction::triggered, this, [this] {
    // With signals blocked, clearing the field does not reach the textChanged handler, which would
    // start the debounce timer again. The search is reset directly below instead.
    search_->blockSignals(true);
    search_->clear();
    search_->blockSignals(false);
    debounce_.stop();
    startSearch(QString());
    refresh();
  });
  connect(prev_, &QToolButton::clicked, this, [this] {
    if (searcher_) searcher_->goToPrevMatch();
  });
  connect(next_, &QToolButton::clicked, this, [this] {
    if (searcher_) searcher_->goToNextMatch();
  });

  // The document reports ready on the next turn of the event loop.
  QPointer<PdfViewerPage> self(this);
  // Until this runs ready_ is false, so a search that the caller sets right after construction is
  // held in pending_ and not started.
  QTimer::singleShot(0, this, [self] {
    if (self) self->onDocumentReady();
  });
  refresh();
}

PdfViewerPage::~PdfViewerPage() {
  debounce_.stop();
  // Child objects are deleted by the base class destructor, after this class's own members are
  // gone. Cutting the connection here keeps a late changed signal from calling refresh on them.
  if (searcher_) searcher_->disconnect(this);
}

void PdfViewerPage::onDocumentReady() {
  // On failure ready_ stays false, so later calls of startSearch still record their text but never
  // reach the searcher.
  if (!document_ || document_->status() != QPdfDocument::Status::Ready) {
    const QString reason = document_ ? documentError(document_->error()) : QStringLiteral("no PDF support");
    error_->setText(QStringLiteral("Failed to open file: ") + reason);
    body_->setCurrentWidget(error_);
    return;
  }
  ready_ = true;
  view_->setDocument(document_);
  // pending_ is not cleared here: pendingSearch() goes on returning the last text until a blank
  // search resets it.
  if (pending_ && !pending_->trimmed().isEmpty() && searcher_) searcher_->startTextSearch(*pending_);
  refresh();
}

QString PdfViewerPage::errorText() const { return body_->currentWidget() == error_ ? error_->text() : QString(); }

// The common end of each way to search. Blank text, including text of spaces alone, drops the
// recorded search and resets the searcher, even before the document is ready. Other text is
// recorded and passed on untrimmed, so leading and trailing spaces are part of what is searched
// for.
void PdfViewerPage::startSearch(const QString& text) {
  if (text.trimmed().isEmpty()) {
    pending_.reset();
    if (searcher_) searcher_->resetTextSearch();
    refresh();
    return;
  }
  pending_ = text;
  if (ready_ && searcher_) searcher_->startTextSearch(text);
  refresh();
}

// Signals are blocked so that setText does not arm the debounce timer, and a timer already running
// is stopped, which leaves exactly one search, started here.
void PdfViewerPage::setSearchText(const QString& text) {
  search_->blockSignals(true);
  search_->setText(text);
  search_->blockSignals(false);
  debounce_.stop();
  startSearch(text);
}

QString PdfViewerPage::statusFor(const PdfTextSearcher& s) {
  if (s.isSearching()) {
    const int total = s.totalPages();
    // The check on total avoids a division by zero before the page count is known. With 3 of 8
    // pages searched, 37.5 rounds to "38%".
    const int percent = total > 0 ? int(std::lround(s.searchedPages() * 100.0 / total)) : 0;
    return QString::number(percent) + QLatin1Char('%');
  }
  // currentIndex() counts from zero and the display from one: index 2 among 9 matches gives "3/9".
  if (s.hasMatches())
    return QString::number(s.currentIndex() + 1) + QLatin1Char('/') + QString::number(s.matches().size());
  return QStringLiteral("0/0");
}

QString PdfViewerPage::statusText() const { return searcher_ ? status_->text() : QString(); }

void PdfViewerPage::refresh() {
  // This tests the untrimmed text, so a field that holds only spaces still offers the clear button
  // although no search runs for it.
  clear_->setVisible(!search_->text().isEmpty());
  const bool matches = searcher_ && searcher_->hasMatches();
  prev_->setEnabled(matches);
  next_->setEnabled(matches);
  if (searcher_) status_->setText(statusFor(*searcher_));
}

// Text that is not a whole number, or is too large for 64 bits, gives nullopt. Other numbers are
// moved into range: with 12 pages, "0" gives 1 and "999" gives 12.
std::optional<int> PdfViewerPage::pageForJump(const QString& text, int pageCount) {
  bool ok = false;
  const qlonglong n = text.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  // Clamping happens in 64 bits before the cast, so 5000000000 becomes the last page and does not
  // wrap. The inner max keeps the upper bound at 1 or more when there are no pages, as std::clamp
  // needs a lower bound that does not exceed the upper one.
  return int(std::clamp<qlonglong>(n, 1, std::max(1, pageCount)));
}

QDialog* PdfViewerPage::openJumpDialog() {
  // The guarded pointer turns null when the closed dialog is deleted, so a later call builds a new
  // one, filled from jumpText_.
  if (jumpDialog_) return jumpDialog_;
  auto* dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("jumpDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Jump to page"));
  auto* col = new QVBoxLayout(dialog);
  auto* heading = new QLabel(QStringLiteral("Jump to page"), dialog);
  heading->setFont(AppTheme::font(18, QFont::DemiBold));
  auto* field = new QLineEdit(jumpText_, dialog);
  field->setObjectName(QStringLiteral("pageNumber"));
  field->setPlaceholderText(QStringLiteral("Page number"));
  // This is a hint for input methods and not a validator. Letters can still arrive, and
  // pageForJump turns them down.
  field->setInputMethodHints(Qt::ImhDigitsOnly);
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  QPushButton* go = buttons->addButton(QStringLiteral("Go"), QDialogButtonBox::AcceptRole);
  cancel->setObjectName(QStringLiteral("cancel"));
  cancel->setProperty("variant", "text");
  go->setObjectName(QStringLiteral("go"));
  go->setDefault(true);
  col->addWidget(heading);
  col->addWidget(field);
  col->addWidget(buttons);
  // The text is saved on each change, so it is kept after Cancel as well as after Go.
  connect(field, &QLineEdit::textChanged, this, [this](const QString& t) { jumpText_ = t; });
  connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog, field] {
    // The page count is read when Go is pressed, not when the dialog opens. Text that is not a
    // number closes the dialog without moving the view.
    const std::optional<int> page = pageForJump(field->text(), document_ ? document_->pageCount() : 0);
    dialog->accept();
    // pageForJump counts from one and the view from zero, so "12" goes to index 11.
    if (page) view_->goToPage(*page - 1);
  });
  jumpDialog_ = dialog;
  dialog->open();
  return dialog;
}
