/*
 * Shows a searchable, filterable list of learning videos as cards with previews, as a panel and as
 * a full page that hosts the panel under an app bar. The controller holds the data: clicks, typing
 * and chips call into it, and its `changed` signal brings `rebuild` back to bring the widgets in
 * line. Chips and cards are recreated only when a signature string built from their content
 * differs from the last one. Colours and texts are fixed when a widget is styled, so a theme or
 * language change runs `restyle` and then `rebuild`. Loading starts when the panel is first shown,
 * and preview images share two caches for the whole run.
 */
#include "pages/video_library_panel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/router.h"
#include "pages/video_player_dialog.h"
#include "services/net/http_client.h"
#include "services/platform/video_library_service.h"
#include "widgets/app_bar.h"
#include "widgets/elided_text.h"
#include "widgets/fc_theme.h"
#include "painters/icons.h"
#include "widgets/paint_helpers.h"
#include "widgets/spinner.h"

namespace {

// Colours with transparency must go through here for style sheets, because `QColor::name()` drops
// the alpha. Alpha is written as a fraction with three decimals: (128, 128, 128, 40) gives
// "rgba(128,128,128,0.157)", as 40 / 255 is 0.157.
QString rgba(const QColor& c) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}

// Preview images fetched from the network in this run, by video id.
QHash<QString, QPixmap>& networkThumbs() {
  // A function-local static, made on first use and shared by every preview, so cards that are
  // rebuilt find their image at once instead of asking the network again.
  static QHash<QString, QPixmap> cache;
  return cache;
}
// Ids whose download or decoding failed. They are not asked for again in this run, so a rebuild of
// the list does not repeat hopeless requests; those previews show the logo.
QSet<QString>& failedThumbs() {
  static QSet<QString> failed;
  return failed;
}

// The 96 x 54 preview of one video: the stored file, else the network image
// (a spinner on a soft background while it loads), else the logo.
class Thumbnail : public QWidget {
 public:
  // Tries the sources in order of cost: stored file, images of this run, network. `network` false
  // stops before the last step. The image is settled here or in the reply, and painting only reads
  // it.
  Thumbnail(const LearningVideo& video, bool dark, bool network, QWidget* parent)
      : QWidget(parent), video_(video), dark_(dark) {
    setFixedSize(96, 54);
    // The stored file is looked up once, when the preview is made.
    if (const std::optional<QString> file = VideoLibraryService::thumbFile(video.youtubeId)) {
      image_.load(*file);
    }
    // Also reached when the stored file exists but cannot be read, since a failed load leaves the
    // pixmap null. `value` gives a null pixmap for an unknown id, which lets the next check go on
    // to the network.
    if (image_.isNull()) image_ = networkThumbs().value(video.youtubeId);
    if (image_.isNull() && network && !failedThumbs().contains(video.youtubeId) &&
        isPlayableYouTubeId(video.youtubeId)) {
      loading_ = true;
      spinner_ = new SpinnerWidget(16, this);
      spinner_->setColor(FcTheme::accent(dark));
      // Centres the 16 px spinner by hand, as there is no layout here: x is (96 - 16) / 2 = 40 and
      // y is (54 - 16) / 2 = 19.
      spinner_->move((width() - 16) / 2, (height() - 16) / 2);
      // The reply comes later, and the list may have deleted this card by then. The guarded
      // pointer turns null in that case, and the id is copied so the reply needs nothing from the
      // widget to fill the caches.
      QPointer<Thumbnail> self(this);
      const QString id = video.youtubeId;
      HttpClient::get(video.thumbUrl(), {}, VideoLibraryService::kThumbTimeoutMs, this,
                      [self, id](const HttpResponse& r) {
                        QPixmap pm;
                        // Both conditions matter: a 200 reply whose body is no image counts as a
                        // failure too, and leaves `pm` null.
                        if (r.status == 200 && pm.loadFromData(r.body)) {
                          networkThumbs().insert(id, pm);
                        } else {
                          failedThumbs().insert(id);
                        }
                        // The caches are filled before this check, so a result still counts for
                        // later cards when this one is gone. Nothing below may run without the
                        // widget.
                        if (!self) return;
                        self->loading_ = false;
                        // After a failure this is a null pixmap. With `loading_` now false, the
                        // next paint falls through to the logo.
                        self->image_ = pm;
                        delete self->spinner_;
                        self->spinner_ = nullptr;
                        self->update();
                      });
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The clip is set before anything is drawn, so the background and the image both get the
    // rounded corners.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 6, 6);
    p.setClipPath(clip);
    p.fillRect(rect(), dark_ ? QColor(255, 255, 255, 18) : QColor(0, 0, 0, 14));
    if (!image_.isNull()) {
      // Cropped to fill.
      const QSizeF s = image_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
      // The scaled size covers the whole box, so one offset can be negative and the clip cuts the
      // overhang. A 480 x 360 image becomes 96 x 72, which puts y at (54 - 72) / 2 = -9 and trims
      // 9 px at the top and at the bottom.
      const QRectF target((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
      p.drawPixmap(target, image_, QRectF(image_.rect()));
    } else if (!loading_) {
      // Reached only with no image and no request under way; while loading, the spinner child
      // stands here on the plain background.
      const qreal d = 36;
      paintAppLogo(p, QRectF((width() - d) / 2, (height() - d) / 2, d, d), devicePixelRatioF());
    }
  }

 private:
  LearningVideo video_;
  bool dark_;
  bool loading_ = false;
  QPixmap image_;
  // A child of the preview, and non-null only while a request is running. The reply deletes it
  // early and resets the pointer.
  SpinnerWidget* spinner_ = nullptr;
};

// One video: preview, title, category badge, description and the star.
class VideoTile : public QFrame {
 public:
  // Builds a card from a snapshot of the video and the theme. Nothing here updates it afterwards:
  // a new favourite state, title, language or theme reaches the screen when the panel replaces the
  // card.
  VideoTile(const LearningVideo& video, AppScope& scope, bool network, std::function<void()> open,
            std::function<void()> toggle, QWidget* parent)
      : QFrame(parent), dark_(scope.isDark()), open_(std::move(open)) {
    setObjectName(QStringLiteral("videoTile"));
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the card when the pointer enters or leaves, which the accent border in
    // `paintEvent` depends on.
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 6, 10);
    row->setSpacing(10);
    row->addWidget(new Thumbnail(video, dark_, network, this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* title = new ElidedLabel(2, this);
    title->setObjectName(QStringLiteral("videoTitle"));
    title->setFont(AppTheme::font(13, QFont::Bold));
    title->setColor(FcTheme::text(dark_));
    title->setText(video.title);
    texts->addWidget(title);
    auto* badge = new QLabel(video.category, this);
    // Keeps a category that happens to contain markup from being read as rich text.
    badge->setTextFormat(Qt::PlainText);
    badge->setFont(AppTheme::font(10, QFont::DemiBold));
    QColor tint = FcTheme::accent(dark_);
    // Only the background is translucent. The text colour comes from a fresh accent through
    // `name()`, so it stays opaque.
    tint.setAlphaF(0.16);
    badge->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 4px; padding: 1px 6px;")
                             .arg(FcTheme::accent(dark_).name(), rgba(tint)));
    texts->addWidget(badge, 0, Qt::AlignLeft);
    if (!video.description.isEmpty()) {
      auto* description = new ElidedLabel(1, this);
      description->setFont(AppTheme::font(11));
      description->setColor(FcTheme::textMuted(dark_));
      description->setText(video.description);
      texts->addWidget(description);
    }
    // Takes up spare height below the texts, so they stay at the top beside the preview.
    texts->addStretch(1);
    row->addLayout(texts, 1);
    auto* starButton = new QToolButton(this);
    starButton->setObjectName(QStringLiteral("favoriteButton"));
    // The button keeps no on/off state of its own. A click only calls `toggle`, and the star shown
    // comes from `video.favorite` when the card is made, so the icon cannot run ahead of the
    // controller.
    starButton->setCheckable(false);
    starButton->setIcon(video.favorite ? iconSet(Icon::star, QColor(0xFFFFC107), 20, IconSetKind::sharp)
                                       : iconSet(Icon::starOutline, FcTheme::textMuted(dark_), 20, IconSetKind::sharp));
    starButton->setIconSize(QSize(20, 20));
    starButton->setToolTip(scope.tr2(QStringLiteral("Favorit"), QStringLiteral("Favorites")));
    starButton->setAutoRaise(true);
    starButton->setProperty("favorite", video.favorite);
    starButton->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 4px; border-radius: 14px; }"
                                             "QToolButton:hover { background: %1; }")
                                  .arg(rgba(QColor(128, 128, 128, 40))));
    connect(starButton, &QToolButton::clicked, this, [toggle] { toggle(); });
    row->addWidget(starButton, 0, Qt::AlignTop);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves room inside the widget for the shadow. The card ends 2 px above the bottom edge, and
    // the shadow, shifted down by 1.5, ends half a pixel above it, so it is not cut off.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -2);
    // A raised card: a soft shadow under the panel colour.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, dark_ ? 60 : 22));
    p.drawRoundedRect(r.translated(0, 1.5), 10, 10);
    p.setBrush(FcTheme::panelBg(dark_));
    p.setPen(QPen(underMouse() ? FcTheme::accent(dark_) : FcTheme::border(dark_), 1));
    p.drawRoundedRect(r, 10, 10);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Opens on release rather than press, and only inside the card, so dragging off before letting
    // go cancels. Clicks on the star are taken by that button and do not open the video.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && open_) open_();
    QFrame::mouseReleaseEvent(e);
  }

 private:
  bool dark_;
  std::function<void()> open_;
};

}  // namespace

// ---- panel ------------------------------------------------------------------------

VideoLibraryPanel::VideoLibraryPanel(AppScope& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), controller_(new VideoLibraryController(this)) {
  // Creates the fixed widgets once, without theme colours or most of their texts. Signals are
  // connected after the widgets exist, and the final `restyle` and `rebuild` give them their first
  // look and state.
  setObjectName(QStringLiteral("videoLibraryPanel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 8);
  layout->setSpacing(8);

  auto* headerRow = new QHBoxLayout();
  headerRow->setSpacing(6);
  header_ = new QLabel(this);
  header_->setFont(AppTheme::font(15, QFont::Bold));
  // The stretch factor keeps the spinner and the refresh button at the right edge even when the
  // title is empty.
  headerRow->addWidget(header_, 1);
  syncSpinner_ = new SpinnerWidget(18, this);
  syncSpinner_->hide();
  headerRow->addWidget(syncSpinner_);
  refresh_ = new QToolButton(this);
  refresh_->setObjectName(QStringLiteral("refreshButton"));
  refresh_->setAutoRaise(true);
  refresh_->setIconSize(QSize(18, 18));
  headerRow->addWidget(refresh_);
  layout->addLayout(headerRow);
  connect(refresh_, &QToolButton::clicked, controller_, &VideoLibraryController::sync);

  notice_ = new QLabel(this);
  notice_->setWordWrap(true);
  notice_->setFont(AppTheme::font(11));
  notice_->hide();
  layout->addWidget(notice_);

  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("videoSearch"));
  search_->setClearButtonEnabled(false);
  search_->setMinimumHeight(34);
  search_->addAction(iconSet(Icon::search, QColor(0xFF5B6478), 20, IconSetKind::sharp), QLineEdit::LeadingPosition);
  clear_ = search_->addAction(iconSet(Icon::close, QColor(0xFF5B6478), 20, IconSetKind::sharp), QLineEdit::TrailingPosition);
  clear_->setVisible(false);
  connect(clear_, &QAction::triggered, this, [this] {
    search_->clear();
    // Clearing the field already reports through `textChanged` if it held text. This call makes
    // sure the controller's search is emptied even when the field was empty before.
    controller_->setSearch(QString());
  });
  // `textChanged` also fires for text set by code, so typing and `setText` in `rebuild` take the
  // same path to the controller.
  connect(search_, &QLineEdit::textChanged, controller_, &VideoLibraryController::setSearch);
  layout->addWidget(search_);

  chipScroll_ = new QScrollArea(this);
  chipScroll_->setFrameShape(QFrame::NoFrame);
  chipScroll_->setWidgetResizable(true);
  chipScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipScroll_->setFixedHeight(34);
  chipRow_ = new QWidget();
  chipLayout_ = new QHBoxLayout(chipRow_);
  chipLayout_->setContentsMargins(0, 0, 0, 0);
  chipLayout_->setSpacing(6);
  // The row is created without a parent; the scroll area takes ownership of it here.
  chipScroll_->setWidget(chipRow_);
  layout->addWidget(chipScroll_);

  body_ = new QStackedWidget(this);
  loadingPage_ = new QWidget(body_);
  auto* loadingLayout = new QVBoxLayout(loadingPage_);
  loadingLayout->addStretch(1);
  loadingLayout->addWidget(new SpinnerWidget(28, loadingPage_), 0, Qt::AlignCenter);
  loadingLayout->addStretch(1);
  messagePage_ = new QWidget(body_);
  auto* messageLayout = new QVBoxLayout(messagePage_);
  messageLayout->addStretch(1);
  messageIcon_ = new QLabel(messagePage_);
  messageIcon_->setAlignment(Qt::AlignCenter);
  messageLayout->addWidget(messageIcon_);
  message_ = new QLabel(messagePage_);
  messageLayout->addWidget(message_);
  messageLayout->addStretch(1);
  message_->setObjectName(QStringLiteral("videoMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  message_->setMargin(16);
  message_->setFont(AppTheme::font(13));
  listScroll_ = new QScrollArea(body_);
  listScroll_->setFrameShape(QFrame::NoFrame);
  listScroll_->setWidgetResizable(true);
  listScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listHost_ = new QWidget();
  listLayout_ = new QVBoxLayout(listHost_);
  listLayout_->setContentsMargins(0, 0, 2, 0);
  listLayout_->setSpacing(8);
  // This stretch must stay the last item. It pushes the cards to the top, and `rebuildTiles`
  // inserts each card just before it.
  listLayout_->addStretch(1);
  listScroll_->setWidget(listHost_);
  body_->addWidget(loadingPage_);
  body_->addWidget(messagePage_);
  body_->addWidget(listScroll_);
  layout->addWidget(body_, 1);

  connect(controller_, &VideoLibraryController::changed, this, &VideoLibraryPanel::rebuild);
  connect(&scope_, &AppScope::languageChanged, this, [this] {
    // The card signature covers neither language nor theme, so it is emptied to force new cards.
    // The chips need no such step, because their own signature holds the translated labels and the
    // theme.
    tileSignature_.clear();
    restyle();
    rebuild();
  });
  connect(&scope_, &AppScope::themeChanged, this, [this] {
    tileSignature_.clear();
    restyle();
    rebuild();
  });
  restyle();
  rebuild();
}

VideoLibraryPanel::~VideoLibraryPanel() = default;

void VideoLibraryPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Loading waits for the first show and runs once. The flag is set before `bootstrap`, so showing
  // the panel again, even during that call, does not start a second one. With `autoStart_` off,
  // showing the panel loads nothing.
  if (started_ || !autoStart_) return;
  started_ = true;
  controller_->bootstrap();
}

void VideoLibraryPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), FcTheme::pageBg(scope_.isDark()));
}

// Sets what depends on theme, language and `titleShown_` alone. Visibility and the message text
// depend on the controller and belong to `rebuild`, so a language change needs both. It leaves
// chips and cards alone.
void VideoLibraryPanel::restyle() {
  const bool dark = scope_.isDark();
  header_->setText(titleShown_ ? scope_.tr2(QStringLiteral("Video Belajar"), QStringLiteral("Learning Videos"))
                               : QString());
  header_->setStyleSheet(QStringLiteral("color: %1;").arg(FcTheme::text(dark).name()));
  refresh_->setIcon(iconSet(Icon::refresh, FcTheme::textMuted(dark), 20, IconSetKind::sharp));
  refresh_->setToolTip(scope_.tr2(QStringLiteral("Muat Ulang"), QStringLiteral("Refresh")));
  static_cast<SpinnerWidget*>(syncSpinner_)->setColor(FcTheme::accent(dark));
  // Set even while the notice is hidden; `rebuild` decides whether it shows.
  notice_->setText(scope_.tr2(QStringLiteral("Gagal memuat video terbaru — menampilkan daftar tersimpan."),
                              QStringLiteral("Couldn't load the latest videos — showing the saved list.")));
  notice_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(dark ? 0xFFFFC107 : 0xFFB26A00).name()));
  search_->setPlaceholderText(scope_.tr2(QStringLiteral("Cari video…"), QStringLiteral("Search videos…")));
  clear_->setToolTip(scope_.tr2(QStringLiteral("Tutup"), QStringLiteral("Close")));
  clear_->setText(clear_->toolTip());
  search_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid %3;"
                                        " border-radius: 8px; padding: 2px 6px; }"
                                        "QLineEdit:focus { border-color: %4; }")
                             .arg(FcTheme::text(dark).name(), rgba(FcTheme::panelBg(dark)), rgba(FcTheme::border(dark)),
                                  FcTheme::accent(dark).name()));
  message_->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(FcTheme::textMuted(dark))));
  messageIcon_->setPixmap(iconPixmap(Icon::videoLibrary, FcTheme::textFaint(dark), 40));
  QColor handle = FcTheme::text(dark);
  handle.setAlphaF(0.25);
  for (QScrollArea* area : {chipScroll_, listScroll_}) {
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"
                                       "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
                                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px;"
                                       " min-height: 24px; }"
                                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical"
                                       " { background: transparent; }")
                            .arg(rgba(handle)));
    // `setWidget` switches on background filling for the hosted widget. Turning it off for the
    // viewport and the content lets the background painted by the panel show through, so this has
    // to come after the `setWidget` calls.
    area->viewport()->setAutoFillBackground(false);
    area->widget()->setAutoFillBackground(false);
  }
  // The loading page holds a single spinner and no member points to it, so it is looked up by
  // type. Removing it from the page would make this a null pointer.
  loadingPage_->findChild<SpinnerWidget*>()->setColor(FcTheme::accent(dark));
  update();
}

// Brings all widgets in line with the controller and can be called at any time. The header parts
// and chips are updated first, because they stay in use while the body shows the spinner or a
// message.
void VideoLibraryPanel::rebuild() {
  const VideoLibraryController& c = *controller_;
  syncSpinner_->setVisible(c.syncing());
  refresh_->setVisible(!c.syncing());
  notice_->setVisible(c.syncFailed());
  // A search of blanks only counts as empty, so the clear button stays hidden for it.
  clear_->setVisible(!c.search().trimmed().isEmpty());
  // Setting equal text would still move the cursor to the end while the user types in the middle,
  // so the field is touched only when it differs.
  if (search_->text() != c.search()) search_->setText(c.search());
  rebuildChips();
  if (!c.loaded()) {
    body_->setCurrentWidget(loadingPage_);
    return;
  }
  // `none` fills the list and returns. The other cases only choose a text and share the switch to
  // the message page below; existing cards stay in memory behind it, which is why `tileCount`
  // checks the current page.
  switch (c.emptyMessage()) {
    case VideoLibraryController::EmptyMessage::none:
      rebuildTiles();
      body_->setCurrentWidget(listScroll_);
      return;
    case VideoLibraryController::EmptyMessage::noMatch:
      message_->setText(scope_.tr2(QStringLiteral("Tidak ada video yang cocok dengan pencarian Anda."),
                                   QStringLiteral("No videos match your search.")));
      break;
    case VideoLibraryController::EmptyMessage::noFavorites:
      message_->setText(
          scope_.tr2(QStringLiteral("Belum ada favorit — ketuk bintang pada video untuk menyimpannya di sini."),
                     QStringLiteral("No favorites yet — tap the star on a video to save it here.")));
      break;
    case VideoLibraryController::EmptyMessage::noVideos:
      message_->setText(scope_.tr2(QStringLiteral("Belum ada video — sambungkan internet untuk memuat daftar."),
                                   QStringLiteral("No videos yet — connect to the internet to load the list.")));
      break;
  }
  body_->setCurrentWidget(messagePage_);
}

void VideoLibraryPanel::rebuildChips() {
  const bool dark = scope_.isDark();
  const VideoLibraryController& c = *controller_;
  // Keys and labels run in parallel, so both lists must grow together. The empty key means no
  // filter; labels are translated, but the keys passed to `setFilter` are not.
  QStringList keys = {QString(), VideoLibraryController::kFavoritesFilter};
  QStringList labels = {scope_.tr2(QStringLiteral("Semua"), QStringLiteral("All")),
                        QStringLiteral("★ ") + scope_.tr2(QStringLiteral("Favorit"), QStringLiteral("Favorites"))};
  for (const QString& category : c.categories()) {
    keys << category;
    labels << category;
  }
  // Rebuilt only when the chips themselves change.
  const QString signature = labels.join(QChar(1)) + QChar(2) + c.filter() + QChar(2) + (dark ? "d" : "l");
  // The signature is kept on the row widget itself. Its separators are control characters, so that
  // labels "ab", "c" and "a", "bc" do not give the same string. The selected filter is part of it,
  // since the selection is baked into the style sheets.
  if (signature == chipRow_->property("signature").toString()) return;
  chipRow_->setProperty("signature", signature);
  // `takeAt` hands over ownership, so both the widget and its layout item are deleted. The
  // trailing stretch is taken as well; its widget is null, which `delete` accepts.
  while (QLayoutItem* item = chipLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  chipKeys_ = keys;
  for (int i = 0; i < keys.size(); ++i) {
    auto* chip = new QToolButton(chipRow_);
    chip->setText(labels[i]);
    chip->setObjectName(QStringLiteral("filterChip"));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFont(AppTheme::font(12, QFont::DemiBold));
    // The favourites key is tested before categories, and a category needs the favourites view to
    // be off. With filter "Python" and that view off, "All" and "Favorites" are unselected and
    // only the "Python" chip is marked.
    const bool selected = keys[i].isEmpty() ? c.filter().isEmpty()
                          : keys[i] == VideoLibraryController::kFavoritesFilter
                              ? c.favoritesView()
                              : (c.filter() == keys[i] && !c.favoritesView());
    // Carries the same flag that picks the style below. In both styles border plus padding stays
    // equal with focus (2 + 2 and 2 + 11) and without (1 + 3 and 1 + 12), so a chip keeps its size
    // when the focus ring appears.
    chip->setProperty("selected", selected);
    // The dark theme's accent is light, so its selected chip takes dark text.
    // Keyboard focus shows as a ring in the text colour.
    chip->setStyleSheet(selected ? QStringLiteral("QToolButton { color: %2; background: %1; border: 1px solid %1;"
                                                  " border-radius: 12px; padding: 3px 12px; }"
                                                  "QToolButton:focus { border: 2px solid %3; padding: 2px 11px; }")
                                       .arg(FcTheme::accent(dark).name(), dark ? QStringLiteral("#10201d") : QStringLiteral("white"),
                                            FcTheme::text(dark).name())
                                 : QStringLiteral("QToolButton { color: %1; background: %2; border: 1px solid %3;"
                                                  " border-radius: 12px; padding: 3px 12px; }"
                                                  "QToolButton:hover { border-color: %4; }"
                                                  "QToolButton:focus { border: 2px solid %4; padding: 2px 11px; }")
                                       .arg(rgba(FcTheme::textMuted(dark)), rgba(FcTheme::panelBg(dark)),
                                            rgba(FcTheme::border(dark)), FcTheme::accent(dark).name()));
    const QString key = keys[i];
    connect(chip, &QToolButton::clicked, this, [this, key] { controller_->setFilter(key); });
    chipLayout_->addWidget(chip);
  }
  // The loop above removed the old stretch too, so a new one is added to keep the chips at the
  // left.
  chipLayout_->addStretch(1);
}

void VideoLibraryPanel::rebuildTiles() {
  const QList<LearningVideo> visible = controller_->visibleVideos();
  // Holds id, star and title of each visible video in list order, so a new order also counts as a
  // change. A favourite with id 7 titled "Intro" adds "7*Intro" and a separator; without the star
  // it adds "7-Intro", and the card is remade.
  QString signature;
  for (const LearningVideo& v : visible)
    signature += QString::number(v.id) + (v.favorite ? QLatin1Char('*') : QLatin1Char('-')) + v.title + QChar(1);
  if (signature == tileSignature_) return;
  tileSignature_ = signature;
  // Read before the old cards go and set again at the end, since replacing the cards should not
  // lose the user's place. `setValue` limits it to the bar's range at that moment.
  const int scroll = listScroll_->verticalScrollBar()->value();
  // Deleting a widget also takes it out of its layout, so only the stretch remains. The list is
  // cleared right after, so that `tile` cannot return a deleted card.
  for (QWidget* t : std::as_const(tiles_)) delete t;
  tiles_.clear();
  for (const LearningVideo& v : visible) {
    // The callbacks outlive this loop and the local list, so they capture copies: the id for the
    // star, the whole video for opening.
    const qint64 id = v.id;
    auto* tile = new VideoTile(
        v, scope_, networkImages_, [this, v] { openVideo(v); }, [this, id] { controller_->toggleFavorite(id); },
        listHost_);
    // The index just before the stretch keeps the order of the list. With only the stretch, count
    // is 1 and the first card goes to 0; then count is 2 and the second goes to 1.
    listLayout_->insertWidget(listLayout_->count() - 1, tile);
    tiles_ << tile;
  }
  listScroll_->verticalScrollBar()->setValue(scroll);
}

void VideoLibraryPanel::openVideo(const LearningVideo& video) {
  // Listeners are told before the player is shown, so they hear of the video whatever the player
  // does next.
  Q_EMIT videoOpened(video);
  showVideoPlayer(scope_, window(), video);
}

QString VideoLibraryPanel::headerText() const { return header_->text(); }

void VideoLibraryPanel::setTitleShown(bool on) {
  titleShown_ = on;
  restyle();
}
// `isVisibleTo` asks whether the label would show if the panel did, so the answer is right even
// while the panel itself is not on screen.
QString VideoLibraryPanel::noticeText() const { return notice_->isVisibleTo(this) ? notice_->text() : QString(); }
QString VideoLibraryPanel::bodyMessage() const {
  return body_->currentWidget() == messagePage_ ? message_->text() : QString();
}
QStringList VideoLibraryPanel::chipLabels() const {
  QStringList out;
  // The layout also holds the trailing stretch, whose widget is null; the cast skips it.
  for (int i = 0; i < chipLayout_->count(); ++i)
    if (auto* b = qobject_cast<QToolButton*>(chipLayout_->itemAt(i)->widget())) out << b->text();
  return out;
}
int VideoLibraryPanel::tileCount() const { return body_->currentWidget() == listScroll_ ? int(tiles_.size()) : 0; }
// An index out of range gives a null pointer.
QWidget* VideoLibraryPanel::tile(int index) const { return tiles_.value(index); }
bool VideoLibraryPanel::spinnerShown() const { return body_->currentWidget() == loadingPage_; }
bool VideoLibraryPanel::syncSpinnerShown() const { return syncSpinner_->isVisibleTo(this); }
// Positions follow the layout: 0 is "All", 1 is "Favorites", and categories start at 2. `click`
// emits the same signal as a real click, so the filter changes by the usual path.
void VideoLibraryPanel::clickChip(int index) {
  if (auto* b = qobject_cast<QToolButton*>(chipLayout_->itemAt(index)->widget())) b->click();
}

// ---- page -------------------------------------------------------------------------

VideoLibraryPage::VideoLibraryPage(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope) {
  setObjectName(QStringLiteral("videoLibraryPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bar_ = new AppBar(this);
  layout->addWidget(bar_);
  connect(bar_, &AppBar::backRequested, this, [this] {
    if (Router* router = scope_.router()) router->pop();
  });
  // The panel keeps the width of a side panel, centred on wide windows.
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  panel_ = new VideoLibraryPanel(scope, this);
  // The stretches of 1, 100 and 1 give the panel nearly all the width until this limit. In a 1000
  // px window it stops at 520 and the remaining 480 is split into 240 on each side; at 400 px only
  // about 4 px is left on each side.
  panel_->setMaximumWidth(520);
  panel_->setTitleShown(false);  // the bar above names the library
  row->addStretch(1);
  row->addWidget(panel_, 100);
  row->addStretch(1);
  layout->addLayout(row, 1);
  // Serves both signals: the title depends on the language, and `update` repaints the page
  // background for the theme. The panel listens to the scope by itself.
  auto retitle = [this] {
    bar_->setTitle(scope_.tr2(QStringLiteral("Video Belajar"), QStringLiteral("Learning Videos")));
    update();
  };
  connect(&scope_, &AppScope::languageChanged, this, retitle);
  connect(&scope_, &AppScope::themeChanged, this, retitle);
  retitle();
}

void VideoLibraryPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const Router* router = scope_.router();
  // Worked out on each show, because the depth can differ each time. The back button appears only
  // if there is a screen to return to and this page is the current one, so not when the page is
  // embedded elsewhere or there is no router.
  bar_->setBackVisible(router && router->depth() > 1 && router->currentScreen() == this);
}

void VideoLibraryPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Fills the margins beside the centred panel with the same colour the panel paints, so no seam
  // shows on wide windows.
  p.fillRect(rect(), FcTheme::pageBg(scope_.isDark()));
}
