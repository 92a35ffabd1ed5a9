/*
 * Builds the pages that show one file read-only. The chooser page maps a path to a kind and
 * creates the matching viewer, or shows a message when the file is missing or a viewer's
 * constructor throws. The text viewer reads in steps queued on the event loop: lines pass from the
 * splitter to a pending list, then into a source model, and reach the list through a filter proxy.
 * The HTML viewer loads its file under a profile of its own, where a request interceptor and the
 * page's navigation check share one rule, LocalPageInterceptor::allows().
 */
#include "pages/file_viewer_pages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineView>

#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/router.h"
#include "pages/pdf_viewer_page.h"
#include "widgets/app_bar.h"
#include "painters/icons.h"
#include "widgets/mono_font.h"
#include "widgets/spinner.h"

namespace {

// One line of the text viewer with a thin rule below it.
class RuledLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base class paints first, so the rule lies over the row's background and selection. Alpha
  // 28 of 255 is about 11 % of the text colour. The view uses the same painter for other rows,
  // hence save and restore around the pen change.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(p, option, index);
    p->save();
    QColor rule = option.palette.color(QPalette::Text);
    rule.setAlpha(28);
    p->setPen(rule);
    p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    p->restore();
  }
  // Adds 8 px to each row's height. The list has uniform item sizes, so this extra must not vary
  // from row to row.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    return QSize(s.width(), s.height() + 8);
  }
};

// The HTML viewer's page: no navigation away from the file, no new windows.
class LocalHtmlPage : public QWebEnginePage {
 public:
  LocalHtmlPage(QWebEngineProfile* profile, const QUrl& file, QObject* parent)
      : QWebEnginePage(profile, parent), file_(file) {}

 protected:
  // The main frame may go only where allows() lets it; subframes may also take about: addresses
  // that allows() refuses. Returning false drops the navigation and leaves the current page in
  // place.
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    return LocalPageInterceptor::allows(url, file_) || (!isMainFrame && url.scheme() == QLatin1String("about"));
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

 private:
  QUrl file_;
};

}  // namespace

QString viewerTitleFor(const QString& path) { return QFileInfo(path).fileName(); }

AppBar* makeViewerBar(AppScope& scope, QWidget* page, const QString& path) {
  auto* bar = new AppBar(page);
  bar->setTitle(viewerTitleFor(path));
  bar->setBackVisible(true);
  AppScope* s = &scope;
  QPointer<QWidget> guard(page);
  QObject::connect(bar, &AppBar::backRequested, page, [s, guard] {
    Router* router = s->router();
    if (!router || !guard) return;
    // The viewer may be the page itself or inside the page that chose it.
    QWidget* top = router->currentScreen();
    // Pops only when the screen in front is this page or contains it; a back request that arrives
    // after another screen has come up would otherwise close that one.
    if (top && (top == guard || top->isAncestorOf(guard))) router->pop();
  });
  return bar;
}

// ---- choosing ---------------------------------------------------------------------------

ExternalFileViewerPage::Kind ExternalFileViewerPage::kindFor(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return Kind::missing;
  // Only the base name counts, so a dot in a folder's name has no effect. Report.PDF gives ".pdf";
  // notes.html.bak gives ".bak" and is shown as text, as is README, which has no dot and leaves
  // ext empty.
  const QString name = info.fileName().toLower();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString ext = dot >= 0 ? name.mid(dot) : QString();
  if (ext == QLatin1String(".pdf")) return Kind::pdf;
  if (ext == QLatin1String(".html") || ext == QLatin1String(".htm")) return Kind::html;
  return Kind::text;
}

ExternalFileViewerPage::ExternalFileViewerPage(AppScope& scope, const QString& path, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("externalFileViewerPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QString failure;
  // When a constructor throws, the assignment to viewer_ never happens. It stays null, and control
  // falls through to the message below, which carries the exception's text.
  try {
    kind_ = kindFor(path);
    switch (kind_) {
      case Kind::pdf: viewer_ = new PdfViewerPage(scope, path, this); break;
      case Kind::html: viewer_ = new HtmlViewerPage(scope, path, this); break;
      case Kind::text: viewer_ = new TextViewerPage(scope, path, this); break;
      case Kind::missing:
      case Kind::failed: break;
    }
  } catch (const std::exception& e) {
    kind_ = Kind::failed;
    failure = QString::fromUtf8(e.what());
  }
  if (viewer_) {
    layout->addWidget(viewer_);
    return;
  }
  layout->addWidget(makeViewerBar(scope, this, path));
  message_ = new QLabel(kind_ == Kind::missing ? QStringLiteral("File not found")
                                               : QStringLiteral("Failed to open file: ") + failure,
                        this);
  message_->setObjectName(QStringLiteral("viewerMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  message_->setTextFormat(Qt::PlainText);
  message_->setFont(AppTheme::font(15));
  layout->addWidget(message_, 1);
}

QString ExternalFileViewerPage::message() const { return message_ ? message_->text() : QString(); }

// ---- text -------------------------------------------------------------------------------

QVariant TextLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= lines_.size()) return {};
  if (role == Qt::DisplayRole) return lines_.at(index.row());
  return {};
}

// The last row passed to beginInsertRows() is inclusive: with 200 lines held and 3 added, rows 200
// to 202 are announced. An empty list leaves early because its last row would come before its
// first.
void TextLinesModel::append(const QStringList& lines) {
  if (lines.isEmpty()) return;
  beginInsertRows({}, int(lines_.size()), int(lines_.size() + lines.size() - 1));
  lines_ << lines;
  endInsertRows();
}

// Compares the normalised text, so going from "foo" to "Foo " filters nothing again. A real change
// makes the proxy test its rows with filterAcceptsRow() once more.
void LineFilterModel::setNeedle(const QString& filter) {
  const QString needle = filter.trimmed().toLower();
  if (needle == needle_) return;
  needle_ = needle;
  invalidateRowsFilter();
}

// Appended rows are tested as they arrive too, so a filter typed during loading also holds for the
// lines still to come.
bool LineFilterModel::filterAcceptsRow(int row, const QModelIndex& parent) const {
  if (needle_.isEmpty()) return true;
  return sourceModel()->index(row, 0, parent).data().toString().toLower().contains(needle_);
}

TextViewerPage::TextViewerPage(AppScope& scope, const QString& path, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("textViewerPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(makeViewerBar(scope, this, path));

  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("textFilter"));
  filter_->setPlaceholderText(QStringLiteral("Search text"));
  filter_->addAction(iconSet(Icon::search, scope.theme().scheme().onSurfaceVariant, 20, IconSetKind::sharp), QLineEdit::LeadingPosition);
  filter_->setMinimumHeight(36);
  auto* filterRow = new QVBoxLayout();
  filterRow->setContentsMargins(12, 10, 12, 6);
  filterRow->addWidget(filter_);
  layout->addLayout(filterRow);

  lines_ = new TextLinesModel(this);
  filtered_ = new LineFilterModel(this);
  filtered_->setSourceModel(lines_);
  body_ = new QStackedWidget(this);
  auto* spinnerPage = new QWidget(body_);
  auto* spinnerLayout = new QVBoxLayout(spinnerPage);
  auto* spinner = new SpinnerWidget(32, spinnerPage);
  spinner->setColor(scope.theme().scheme().primary);
  spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
  list_ = new QListView(body_);
  list_->setObjectName(QStringLiteral("textLines"));
  list_->setModel(filtered_);
  list_->setFont(monoFont(13));
  list_->setUniformItemSizes(true);  // only the visible rows are laid out
  list_->setItemDelegate(new RuledLineDelegate(list_));
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* copy = new QAction(QStringLiteral("Copy"), list_);
  copy->setShortcut(QKeySequence::Copy);
  // Ctrl+C reaches this action only while the list has the focus, so the filter field keeps its
  // own copy shortcut.
  copy->setShortcutContext(Qt::WidgetShortcut);
  list_->addAction(copy);
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(copy, &QAction::triggered, this, [this] {
    QStringList picked;
    QModelIndexList rows = list_->selectionModel()->selectedRows();
    // The selection model promises no row order, for instance after Ctrl-clicking upwards, so the
    // rows are sorted to copy lines in file order. An empty selection leaves the clipboard as it
    // was.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& i : rows) picked << i.data().toString();
    if (!picked.isEmpty()) QApplication::clipboard()->setText(picked.join(QLatin1Char('\n')));
  });
  // The first page added to a QStackedWidget becomes the current one, so the spinner shows until
  // flush() or endLoading() switches to the list.
  body_->addWidget(spinnerPage);
  body_->addWidget(list_);
  layout->addWidget(body_, 1);
  connect(filter_, &QLineEdit::textChanged, filtered_, &LineFilterModel::setNeedle);

  // Opening comes last because endLoading() uses body_ and list_. A file that can't be opened ends
  // loading at once, with an empty list in place of the spinner.
  file_ = std::make_unique<QFile>(path);
  if (!file_->open(QIODevice::ReadOnly)) {
    file_.reset();
    endLoading();
    return;
  }
  // The file is read in chunks between events so the screen stays responsive.
  QTimer::singleShot(0, this, &TextViewerPage::readMore);
}

// Defined here because the header only forward-declares QFile, and unique_ptr needs the complete
// type to delete it.
TextViewerPage::~TextViewerPage() = default;

void TextViewerPage::readMore() {
  if (!file_) return;
  const QByteArray chunk = file_->read(kChunkBytes);
  // An empty read means the end of the file or a read error. finish() runs before takeLines() so
  // that whatever it releases is still collected before the checks below end the loop.
  if (chunk.isEmpty()) {
    splitter_.finish();
  } else {
    splitter_.feed(chunk);
  }
  pendingLines_ << splitter_.takeLines();
  if (splitter_.failed() || splitter_.finished() || file_->error() != QFileDevice::NoError) {
    flush(true);
    endLoading();
    return;
  }
  flush(false);
  QTimer::singleShot(0, this, &TextViewerPage::readMore);
}

void TextViewerPage::flush(bool force) {
  // The list hears of new lines every 200 lines, and once at the end.
  while (pendingLines_.size() >= kLinesPerRedraw || (force && !pendingLines_.isEmpty())) {
    // Unforced, only whole blocks of 200 go out: with 450 pending, 400 are appended in one call,
    // redraws_ rises by 2 and 50 wait. Forced, those 50 go out together and redraws_ rises by 1.
    // Either way one pass ends the loop.
    const qsizetype n = force ? pendingLines_.size() : (pendingLines_.size() / kLinesPerRedraw) * kLinesPerRedraw;
    lines_->append(pendingLines_.mid(0, n));
    pendingLines_.remove(0, n);
    redraws_ += force ? 1 : int(n / kLinesPerRedraw);
    if (body_->currentWidget() != list_) body_->setCurrentWidget(list_);
  }
}

// For a file that yields no lines, this is what replaces the spinner, since flush() then appends
// nothing. Dropping file_ closes it and makes a further readMore() return at once.
void TextViewerPage::endLoading() {
  loading_ = false;
  file_.reset();
  body_->setCurrentWidget(list_);
}

bool TextViewerPage::spinnerShown() const { return body_->currentWidget() != list_; }

QStringList TextViewerPage::visibleLines() const {
  QStringList out;
  for (int i = 0; i < filtered_->rowCount(); ++i) out << filtered_->index(i, 0).data().toString();
  return out;
}

// ---- HTML -------------------------------------------------------------------------------

LocalPageInterceptor::LocalPageInterceptor(const QUrl& page, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), page_(page) {}

bool LocalPageInterceptor::allows(const QUrl& request, const QUrl& page) {
  const QString scheme = request.scheme();
  if (scheme == QLatin1String("data") || scheme == QLatin1String("blob")) return true;
  if (scheme == QLatin1String("about")) return request.path() == QLatin1String("blank") ||
                                                request.path() == QLatin1String("srcdoc");
  // Only query and fragment are ignored: page.html#top and page.html?x=1 match page.html, while
  // style.css in the same folder doesn't.
  return request.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery) == page.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery);
}

void LocalPageInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (!allows(info.requestUrl(), page_)) {
    info.block(true);
    ++blocked_;
  }
}

HtmlViewerPage::HtmlViewerPage(AppScope& scope, const QString& path, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("htmlViewerPage"));
  const QUrl file = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  AppBar* bar = makeViewerBar(scope, this, path);
  const QColor iconColour = scope.theme().isDark() ? QColor(Qt::white) : scope.theme().scheme().onPrimary;
  auto button = [&](Icon glyph, const QString& tip) {
    auto* b = new QToolButton();
    b->setIcon(iconSet(glyph, iconColour, 20, IconSetKind::sharp));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    bar->addTrailing(b);
    return b;
  };
  back_ = button(Icon::back, QStringLiteral("Back"));
  forward_ = button(Icon::forward, QStringLiteral("Forward"));
  reload_ = button(Icon::refresh, QStringLiteral("Reload"));
  layout->addWidget(bar);

  // A private profile: nothing is stored, and every request passes the interceptor.
  profile_ = new QWebEngineProfile(this);
  // The interceptor is a child of the profile that calls it, and it is set before the page exists,
  // so even the first load passes through it.
  interceptor_ = new LocalPageInterceptor(file, profile_);
  profile_->setUrlRequestInterceptor(interceptor_);
  view_ = new QWebEngineView(this);
  auto* page = new LocalHtmlPage(profile_, file, view_);
  // Scripts may run, but local content gets no access to other files or remote addresses, and
  // scripts can't open windows. These settings work alongside the interceptor and LocalHtmlPage.
  page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
  page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  view_->setPage(page);

  auto* stack = new QWidget(this);
  auto* stackLayout = new QVBoxLayout(stack);
  stackLayout->setContentsMargins(0, 0, 0, 0);
  stackLayout->setSpacing(0);
  progress_ = new QProgressBar(stack);
  progress_->setObjectName(QStringLiteral("htmlProgress"));
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(2);
  stackLayout->addWidget(progress_);
  stackLayout->addWidget(view_, 1);
  layout->addWidget(stack, 1);

  QPointer<HtmlViewerPage> self(this);
  connect(page, &QWebEnginePage::loadStarted, this, [self] {
    if (!self) return;
    self->loading_ = true;
    self->progress_->show();
  });
  // The success flag is ignored: a failed load also clears loading_ and hides the bar.
  connect(page, &QWebEnginePage::loadFinished, this, [self](bool) {
    if (!self) return;
    self->loading_ = false;
    self->progress_->hide();
  });
  connect(back_, &QToolButton::clicked, view_, &QWebEngineView::back);
  connect(forward_, &QToolButton::clicked, view_, &QWebEngineView::forward);
  connect(reload_, &QToolButton::clicked, view_, &QWebEngineView::reload);
  // Loading starts last, once the interceptor, the settings and both load signals are in place.
  view_->load(file);
}

// Left to the base class, the children would go in the order they were made, profile_ ahead of the
// widget holding view_. Deleting view_ here also deletes the page, its child, while profile_ still
// exists; a deleted child leaves its parent's list, so nothing is deleted twice.
HtmlViewerPage::~HtmlViewerPage() {
  // The page must go before its profile.
  delete view_;
  view_ = nullptr;
}
