/*
 * Plays one video in a modal dialog, inside a web view when one can be made and otherwise behind a
 * button that hands the watch page to the system's browser. Messages from the page's script pass
 * through the channel to the bridge and on to handlePlayerMessage, which sets or clears error_;
 * rebuildVeil then turns error_ into the cover over the video. A null view_ after initPlayer is
 * what makes the constructor build the fallback. The fullscreen_ flag drives sizes and visibility
 * in relayout, and closed_ keeps late messages from touching a dialog that is already closing.
 */
#include "pages/video_player_dialog.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/platform_plugins.h"
#include "services/core/json.h"
#include "services/core/logging.h"
#include "services/platform/quiz_server_client.h"
#include "widgets/elided_text.h"
#include "painters/icons.h"

namespace {

// A JavaScript string literal that cannot end a script element.
QString jsString(const QString& text) {
  return qv::dumpJsonString(qv::toJson(text)).replace(QLatin1Char('<'), QStringLiteral("\\u003c"));
}

// Hosts are compared whole after lower-casing, so a longer name that merely contains one of these
// does not match. The nocookie host counts only for embeds and the mobile host only for top-level
// pages.
bool isVideoHost(const QString& host, bool embed) {
  const QString h = host.toLower();
  if (h == QLatin1String("www.youtube.com") || h == QLatin1String("youtube.com")) return true;
  if (embed) return h == QLatin1String("www.youtube-nocookie.com");
  return h == QLatin1String("m.youtube.com");
}

// Our own player page loads once per request; everything else goes through
// the navigation rule.
class PlayerPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;
  // The flag has to be set before setHtml, because the load started there comes back through
  // acceptNavigationRequest.
  void loadPlayer(const QString& html, const QUrl& base) {
    expectingPlayer_ = true;
    setHtml(html, base);
  }

 protected:
  // setHtml arrives here as a data: or typed request, which navigationAllowed would turn down
  // because it is not https to a video host. The flag lets one such main-frame request through and
  // is then spent, so a later data: page is judged by the rule. Frame requests leave the flag
  // alone.
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    if (isMainFrame && expectingPlayer_ && (url.scheme() == QLatin1String("data") || type == NavigationTypeTyped)) {
      expectingPlayer_ = false;
      return true;
    }
    const bool allowed = VideoPlayerDialog::navigationAllowed(url, isMainFrame);
    if (!allowed) qCDebug(lcApp).noquote() << "[player] navigation refused: " + url.toString();
    return allowed;
  }
  // A null page tells the web engine that no window is provided, so a request for a new tab or
  // popup comes to nothing.
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

 private:
  bool expectingPlayer_ = false;
};

// The channel's script side: qwebchannel.js, then an AndroidPlayer object
// that queues messages until the channel is up.
QString channelScript() {
  // Built on the first call and kept for later dialogs. If the resource cannot be opened, the
  // script still defines AndroidPlayer, so the page's calls do not throw; they just stay in the
  // queue.
  static const QString script = [] {
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString source = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    // The channel connects asynchronously, so "ready" may be posted before target exists. Such
    // messages wait in the queue and are passed on in their original order once the channel's
    // callback runs.
    source += QStringLiteral(R"JS(
(function () {
  var queue = [];
  var target = null;
  window.AndroidPlayer = {
    postMessage: function (m) { if (target) target.postMessage(String(m)); else queue.push(String(m)); }
  };
  if (typeof QWebChannel === 'undefined' || typeof qt === 'undefined') return;
  new QWebChannel(qt.webChannelTransport, function (channel) {
    target = channel.objects.AndroidPlayer;
    queue.forEach(function (m) { target.postMessage(m); });
    queue = [];
  });
})();
)JS");
    return source;
  }();
  return script;
}

QPushButton* filledButton(const QString& text, Icon glyph, QWidget* parent) {
  auto* b = new QPushButton(iconSet(glyph, Qt::white, 18, IconSetKind::sharp), text, parent);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

// Without a colour the icon falls back to teal and the text keeps the colour of the application's
// style; a valid colour is applied to both.
QPushButton* textButton(const QString& text, QWidget* parent, std::optional<Icon> glyph = std::nullopt,
                        const QColor& colour = QColor()) {
  auto* b = new QPushButton(text, parent);
  b->setProperty("variant", "text");
  if (glyph) b->setIcon(iconSet(*glyph, colour.isValid() ? colour : QColor(0xFF00796B), 18, IconSetKind::sharp));
  if (colour.isValid()) b->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(colour.name()));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

}  // namespace

// Serves both as the base URL of the player page and as the origin handed to the embedded player.
// The two must agree, so change them together.
QString VideoPlayerDialog::pageOrigin() { return QuizServerClient::defaultEndpoint(); }

// Codes are compared as text because they are cut out of the page's message. The dialog's own code
// "nav" is not among them and so gets the plain error cover.
bool VideoPlayerDialog::isEmbeddingRefused(const QString& code) {
  return code == QLatin1String("101") || code == QLatin1String("150") || code == QLatin1String("153");
}

bool VideoPlayerDialog::navigationAllowed(const QUrl& url, bool isMainFrame) {
  if (url.scheme() == QLatin1String("about") && url.path() == QLatin1String("blank")) return true;
  if (url.scheme() != QLatin1String("https") || !url.userInfo().isEmpty() || (url.port() != -1 && url.port() != 443))
    return false;
  const QString path = url.path();
  if (isMainFrame) return isVideoHost(url.host(), false) && path == QLatin1String("/watch");
  return isVideoHost(url.host(), true) && path.startsWith(QLatin1String("/embed/"));
}

// Both values go in with one arg() call, so a "%2" inside the id would not be replaced in a second
// pass. The placeholders stand without quotes because jsString adds them. The ready function keeps
// its exact name and stands before the API script, which calls it by that name once loaded.
QString VideoPlayerDialog::playerHtml(const QString& youtubeId, const QString& origin) {
  return QStringLiteral(
             "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0, maximum-scale=1.0, "
             "user-scalable=no\">\n"
             "<style>html, body { margin: 0; padding: 0; background: #000; height: 100%; overflow: hidden; }\n"
             "#player { position: absolute; top: 0; left: 0; width: 100%; height: 100%; }</style>\n"
             "</head>\n<body>\n<div id=\"player\"></div>\n<script>\n"
             "function onYouTubeIframeAPIReady() {\n"
             "  new YT.Player('player', {\n"
             "    videoId: %1,\n"
             "    host: 'https://www.youtube.com',\n"
             "    playerVars: { playsinline: 1, autoplay: 1, rel: 0, origin: %2 },\n"
             "    events: {\n"
             "      onReady: function () { AndroidPlayer.postMessage('ready'); },\n"
             "      onError: function (e) { AndroidPlayer.postMessage('error:' + e.data); }\n"
             "    }\n"
             "  });\n"
             "}\n</script>\n"
             "<script src=\"https://www.youtube.com/iframe_api\"></script>\n"
             "</body>\n</html>\n")
      .arg(jsString(youtubeId), jsString(origin));
}

VideoPlayerDialog::VideoPlayerDialog(AppScope& scope, const LearningVideo& video, QWidget* parent)
    : QDialog(parent), scope_(scope), video_(video), bridge_(new PlayerChannelBridge(this)) {
  setObjectName(QStringLiteral("videoPlayerDialog"));
  // The dialog deletes itself on closing, so a pointer kept by a caller must not be used after
  // that.
  setAttribute(Qt::WA_DeleteOnClose);
  // Applies when the dialog is shown with show(); open(), as used by showVideoPlayer, switches it
  // to window-modal.
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 18, 20, 14);
  layout->setSpacing(12);
  title_ = new ElidedLabel(2, this);
  title_->setObjectName(QStringLiteral("playerTitle"));
  title_->setFont(AppTheme::font(17, QFont::Bold));
  title_->setText(video_.title);
  layout->addWidget(title_);
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("playerContent"));
  content_->setAutoFillBackground(true);
  QPalette black = content_->palette();
  black.setColor(QPalette::Window, Qt::black);
  content_->setPalette(black);
  layout->addWidget(content_, 0, Qt::AlignHCenter);

  actions_ = new QWidget(this);
  auto* row = new QHBoxLayout(actions_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  fullscreenButton_ = new QToolButton(actions_);
  fullscreenButton_->setObjectName(QStringLiteral("fullscreenButton"));
  fullscreenButton_->setAutoRaise(true);
  fullscreenButton_->setIconSize(QSize(20, 20));
  openButton_ = textButton(QString(), actions_, Icon::openInNew);
  openButton_->setObjectName(QStringLiteral("openInYouTube"));
  closeButton_ = new QPushButton(actions_);
  closeButton_->setObjectName(QStringLiteral("closeButton"));
  row->addWidget(fullscreenButton_);
  row->addStretch(1);
  row->addWidget(openButton_);
  row->addWidget(closeButton_);
  layout->addWidget(actions_);
  connect(fullscreenButton_, &QToolButton::clicked, this, &VideoPlayerDialog::toggleFullscreen);
  connect(openButton_, &QPushButton::clicked, this, &VideoPlayerDialog::openInBrowser);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

  // A child of content_ and outside any layout, so it covers just the video area and has to be
  // given its geometry by hand whenever content_ changes size.
  veil_ = new QWidget(content_);
  veil_->setObjectName(QStringLiteral("playerVeil"));
  veil_->setAutoFillBackground(true);
  QPalette dim = veil_->palette();
  dim.setColor(QPalette::Window, QColor(0, 0, 0, 215));
  dim.setColor(QPalette::WindowText, Qt::white);
  veil_->setPalette(dim);
  veilLayout_ = new QVBoxLayout(veil_);
  veilLayout_->setAlignment(Qt::AlignCenter);
  veilLayout_->setSpacing(10);
  veil_->hide();

  // A child of the dialog and not of actions_, since that row is hidden in fullscreen, exactly
  // when this button is needed.
  exitFullscreen_ = new QToolButton(this);
  exitFullscreen_->setObjectName(QStringLiteral("exitFullscreenButton"));
  exitFullscreen_->setIcon(iconSet(Icon::fullscreenExit, Qt::white, 22, IconSetKind::sharp));
  exitFullscreen_->setIconSize(QSize(22, 22));
  exitFullscreen_->setAutoRaise(true);
  exitFullscreen_->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0,0,0,0.5); border-radius: 18px;"
                                                " padding: 7px; }"));
  exitFullscreen_->hide();
  connect(exitFullscreen_, &QToolButton::clicked, this, &VideoPlayerDialog::toggleFullscreen);

  // The order from here matters: the bridge is connected before the page can send anything, the
  // fallback depends on the outcome of initPlayer, and relayout comes last because it sizes
  // whichever of the two exists.
  connect(bridge_, &PlayerChannelBridge::messageReceived, this, &VideoPlayerDialog::handlePlayerMessage);
  retranslate();
  initPlayer();
  if (!view_) buildFallback();
  relayout();
}

VideoPlayerDialog::~VideoPlayerDialog() = default;

QWebEnginePage* VideoPlayerDialog::page() const { return view_ ? view_->page() : nullptr; }

// view_ is assigned only at the very end, so each early return leaves it null and the constructor
// builds the fallback.
void VideoPlayerDialog::initPlayer() {
  if (!isPlayableYouTubeId(video_.youtubeId)) return;
  QWidget* made = nullptr;
  try {
    made = PlatformPlugins::instance().webViews().create(content_);
  } catch (const std::exception& e) {
    qCWarning(lcApp).noquote() << QStringLiteral("[player] no web view: ") + QString::fromUtf8(e.what());
    made = nullptr;
  }
  // The factory returns a plain QWidget. One that is not a web engine view is of no use here and
  // is deleted; deleting null after a failed creation does nothing.
  auto* view = qobject_cast<QWebEngineView*>(made);
  if (!view) {
    delete made;
    return;
  }
  // The page is owned by the view, and the channel below by the page, so all of them go when the
  // dialog deletes content_.
  auto* page = new PlayerPage(view);
  page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
  page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  // Lets the page's autoplay setting start the video without a click inside the web view.
  page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  QWebEngineScript script;
  script.setName(QStringLiteral("AndroidPlayer"));
  script.setSourceCode(channelScript());
  // Injected before the page's own scripts run, and into their world, so that AndroidPlayer
  // already exists when the player's callbacks use it. Frames, which hold the video host's player,
  // do not get it.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  page->scripts().insert(script);
  auto* channel = new QWebChannel(page);
  // The name must match channel.objects.AndroidPlayer in channelScript; otherwise target stays
  // undefined and no message arrives.
  channel->registerObject(QStringLiteral("AndroidPlayer"), bridge_);
  page->setWebChannel(channel);
  view->setPage(page);
  view->setContextMenuPolicy(Qt::NoContextMenu);
  // Loading comes after the script, the channel and setPage, so that the first document already
  // has them all.
  page->loadPlayer(playerHtml(video_.youtubeId, pageOrigin()), QUrl(pageOrigin()));
  view_ = view;
}

// Gets no size here; relayout and resizeEvent fit it to content_.
void VideoPlayerDialog::buildFallback() {
  fallback_ = new QWidget(content_);
  fallback_->setObjectName(QStringLiteral("browserFallback"));
  auto* col = new QVBoxLayout(fallback_);
  col->setAlignment(Qt::AlignCenter);
  col->setSpacing(10);
  auto* icon = new QLabel(fallback_);
  icon->setPixmap(iconPixmap(Icon::openInNew, QColor(255, 255, 255, 200), 40));
  icon->setAlignment(Qt::AlignCenter);
  auto* text = new QLabel(scope_.tr2(QStringLiteral("Buka di YouTube"), QStringLiteral("Open in YouTube")), fallback_);
  text->setObjectName(QStringLiteral("fallbackText"));
  text->setAlignment(Qt::AlignCenter);
  text->setFont(AppTheme::font(15, QFont::DemiBold));
  text->setStyleSheet(QStringLiteral("color: white;"));
  auto* play = filledButton(
      scope_.tr2(QStringLiteral("Putar di halaman YouTube"), QStringLiteral("Play on the YouTube page")), Icon::play,
      fallback_);
  play->setObjectName(QStringLiteral("fallbackPlay"));
  connect(play, &QPushButton::clicked, this, &VideoPlayerDialog::openInBrowser);
  col->addWidget(icon);
  col->addWidget(text);
  col->addWidget(play, 0, Qt::AlignCenter);
}

// "error:150" stores "150", as mid(6) drops the prefix. "ready" clears an earlier error and so
// hides the cover. Other texts are ignored and leave the cover as it is.
void VideoPlayerDialog::handlePlayerMessage(const QString& message) {
  if (closed_) return;
  if (message == QLatin1String("ready")) {
    error_.reset();
  } else if (message.startsWith(QLatin1String("error:"))) {
    error_ = message.mid(6);
  } else {
    return;
  }
  rebuildVeil();
}

void VideoPlayerDialog::rebuildVeil() {
  // takeAt hands over the layout item only, so the widget has to be deleted separately or old
  // labels and buttons would pile up under veil_.
  while (QLayoutItem* item = veilLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (!error_) {
    veil_->hide();
    return;
  }
  // For example, "150" gives the not-allowed text and both buttons, while "100" gives "Error 100"
  // and only the button that opens the browser.
  const bool refused = isEmbeddingRefused(*error_);
  auto* icon = new QLabel(veil_);
  icon->setPixmap(iconPixmap(refused ? Icon::blocked : Icon::error, Qt::white, 40));
  icon->setAlignment(Qt::AlignCenter);
  auto* text = new QLabel(veil_);
  text->setObjectName(QStringLiteral("veilText"));
  // The code comes from the page, so any markup in it is shown as characters and not interpreted.
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  text->setFont(AppTheme::font(15, QFont::DemiBold));
  text->setStyleSheet(QStringLiteral("color: white;"));
  text->setText(refused ? scope_.tr2(QStringLiteral("Video ini tidak mengizinkan diputar di dalam aplikasi."),
                                     QStringLiteral("This video doesn't allow playback inside the app."))
                        : QStringLiteral("Error ") + *error_);
  veilLayout_->addWidget(icon);
  veilLayout_->addWidget(text);
  if (refused) {
    auto* watch = filledButton(
        scope_.tr2(QStringLiteral("Putar di halaman YouTube"), QStringLiteral("Play on the YouTube page")),
        Icon::play, veil_);
    watch->setObjectName(QStringLiteral("veilPlayOnWatchPage"));
    connect(watch, &QPushButton::clicked, this, &VideoPlayerDialog::playOnWatchPage);
    veilLayout_->addWidget(watch, 0, Qt::AlignCenter);
  }
  auto* open = textButton(scope_.tr2(QStringLiteral("Buka di YouTube"), QStringLiteral("Open in YouTube")), veil_,
                          std::nullopt, QColor(0xFF64FFDA));
  open->setObjectName(QStringLiteral("veilOpenInYouTube"));
  connect(open, &QPushButton::clicked, this, &VideoPlayerDialog::openInBrowser);
  veilLayout_->addWidget(open, 0, Qt::AlignCenter);
  veil_->setGeometry(content_->rect());
  veil_->show();
  // Siblings stack in order of creation and the web view was made after the cover, so without this
  // the video would hide it.
  veil_->raise();
}

void VideoPlayerDialog::playOnWatchPage() {
  if (!view_) {
    openInBrowser();
    return;
  }
  // Cleared before loading, so the cover is gone while the watch page comes up in the same view.
  error_.reset();
  rebuildVeil();
  QPointer<VideoPlayerDialog> self(this);
  // The lambda must end its own connection, which exists only once connect has returned; the
  // shared holder lets it read the value later. It reacts to one finished load, so later
  // navigation in the watch page cannot bring the cover back.
  auto once = std::make_shared<QMetaObject::Connection>();
  *once = connect(view_->page(), &QWebEnginePage::loadFinished, this, [self, once](bool ok) {
    QObject::disconnect(*once);
    // A load that ends because the dialog is closing is no error to show.
    if (!self || self->closed_ || ok) return;
    self->error_ = QStringLiteral("nav");
    self->rebuildVeil();
  });
  view_->page()->load(video_.watchUrl());
}

void VideoPlayerDialog::openInBrowser() { PlatformPlugins::instance().urlLauncher().launch(video_.watchUrl()); }

void VideoPlayerDialog::toggleFullscreen() {
  // Changed before the window state, because resize events caused by the switch read this flag.
  // relayout follows so that playerSize can ask isFullScreen() about the new state.
  fullscreen_ = !fullscreen_;
  if (fullscreen_) {
    showFullScreen();
  } else {
    showNormal();
  }
  relayout();
}

void VideoPlayerDialog::retranslate() {
  setWindowTitle(video_.title);
  fullscreenButton_->setToolTip(scope_.tr2(QStringLiteral("Layar Penuh"), QStringLiteral("Fullscreen")));
  // Copied from the other button, whose tooltip must therefore be set first.
  exitFullscreen_->setToolTip(fullscreenButton_->toolTip());
  fullscreenButton_->setIcon(iconSet(Icon::fullscreen, scope_.theme().scheme().onSurfaceVariant, 20, IconSetKind::sharp));
  openButton_->setText(scope_.tr2(QStringLiteral("Buka di YouTube"), QStringLiteral("Open in YouTube")));
  closeButton_->setText(scope_.tr2(QStringLiteral("Tutup"), QStringLiteral("Close")));
}

// In a window the width is the screen's less 24, kept between 200 and 880, at 16:9. A screen 1280
// wide gives 880 x 495; one 400 wide gives 376 x 211, rounded down. In fullscreen it is the
// dialog's own size, or the available screen area until the window has really switched.
QSize VideoPlayerDialog::playerSize() const {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QSize area = screen ? screen->availableGeometry().size() : QSize(1280, 800);
  if (fullscreen_) return isFullScreen() ? size() : area;
  const int width = std::max(200, std::min(area.width() - 24, 880));
  return QSize(width, width * 9 / 16);
}

void VideoPlayerDialog::relayout() {
  const QSize player = playerSize();
  title_->setVisible(!fullscreen_);
  actions_->setVisible(!fullscreen_);
  exitFullscreen_->setVisible(fullscreen_);
  if (fullscreen_) {
    layout()->setContentsMargins(0, 0, 0, 0);
  } else {
    layout()->setContentsMargins(20, 18, 20, 14);
  }
  // Must precede the setGeometry calls, which read the new size back from content_->rect().
  content_->setFixedSize(player);
  if (view_) view_->setGeometry(content_->rect());
  if (fallback_) fallback_->setGeometry(content_->rect());
  veil_->setGeometry(content_->rect());
  if (fullscreen_) {
    // Sized first because the next line uses its width: in a dialog 1920 wide, a button 36 wide
    // lands at x = 1876, leaving 8 pixels at the edge.
    exitFullscreen_->adjustSize();
    exitFullscreen_->move(width() - exitFullscreen_->width() - 8, 8);
    exitFullscreen_->raise();
  } else {
    // Shrinks or grows the window to fit the fixed video size plus title and buttons, which were
    // made visible above.
    adjustSize();
  }
  update();
}

// The window system may deliver the real fullscreen size after relayout has run, so the video area
// is fitted again here. In a window nothing is done, as there the dialog follows the size of its
// content.
void VideoPlayerDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (fullscreen_) {
    content_->setFixedSize(size());
    if (view_) view_->setGeometry(content_->rect());
    if (fallback_) fallback_->setGeometry(content_->rect());
    veil_->setGeometry(content_->rect());
    exitFullscreen_->move(width() - exitFullscreen_->width() - 8, 8);
    exitFullscreen_->raise();
  }
}

void VideoPlayerDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), fullscreen_ ? QColor(Qt::black) : scope_.theme().cardColor());
}

// Accepting and rejecting both end up here. closed_ is set before the page is blanked, so messages
// and load results that arrive from then on are ignored, and a second call does not blank it
// again.
void VideoPlayerDialog::done(int result) {
  if (!closed_) {
    closed_ = true;
    // Stops the sound at once; the page goes with the dialog.
    if (view_) view_->page()->setUrl(QUrl(QStringLiteral("about:blank")));
  }
  QDialog::done(result);
}

bool VideoPlayerDialog::fallbackShown() const { return fallback_ && !view_; }
// isHidden looks at the widget's own state, so the answer is right even before the dialog itself
// is on screen, when isVisible would be false.
bool VideoPlayerDialog::veilShown() const { return !veil_->isHidden(); }
QString VideoPlayerDialog::veilText() const {
  auto* label = veil_->findChild<QLabel*>(QStringLiteral("veilText"));
  return label && veilShown() ? label->text() : QString();
}
QList<QPushButton*> VideoPlayerDialog::veilButtons() const {
  return veilShown() ? veil_->findChildren<QPushButton*>() : QList<QPushButton*>();
}
QString VideoPlayerDialog::titleText() const { return title_->text(); }
bool VideoPlayerDialog::titleAndActionsShown() const { return !title_->isHidden() && !actions_->isHidden(); }

// The returned pointer is valid only until the dialog closes and deletes itself. An empty `closed`
// is not connected, since calling an empty std::function throws. The call returns at once, and
// `closed` runs for any result, accepted or rejected.
VideoPlayerDialog* showVideoPlayer(AppScope& scope, QWidget* parent, const LearningVideo& video,
                                   std::function<void()> closed) {
  auto* dialog = new VideoPlayerDialog(scope, video, parent);
  if (closed) QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed(); });
  dialog->open();
  return dialog;
}
