/*
 * Shows the user's points, badges and ranking as one scrolling body under an app bar. The body is
 * not updated in place: signals from the service, the controller and the theme start a zero-delay
 * timer, and rebuild() then replaces the whole scroll area with a new one from buildBody(). Scroll
 * position and keyboard focus are carried over, the focus by object name. Clicks and F5 go to the
 * controller, which holds the chosen category and the loading state. Pending badge celebrations
 * are handed to a handler shared by all pages, after a page's first show.
 */
#include "pages/gamification/gamification_page.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "pages/gamification/gami_widgets.h"
#include "painters/icons.h"
#include "services/core/clock.h"
#include "services/gamification/gamification_page_controller.h"
#include "services/gamification/gamification_service.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/router.h"
#include "widgets/app_bar.h"
#include "widgets/page_frame.h"
#include "widgets/spinner.h"

namespace {

// One handler for the whole program, kept in a function-local static so that it exists on first
// use, whatever the order of static initialisation. It stays empty until setCelebrationHandler is
// called, so callers test it first.
GamificationPage::Celebrate& celebrationHandler() {
  static GamificationPage::Celebrate handler;
  return handler;
}

const QColor kTeal(0x00, 0x79, 0x6B);
const QColor kAmber(0xFF, 0xC1, 0x07);

// Outside text (names from the server) is always plain.
QLabel* label(const QString& text, QWidget* parent, int size, int weight, const QColor& color, const QString& name = {}) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  l->setFont(AppTheme::font(size, weight));
  // A palette rather than a style sheet: the page makes some hundred labels.
  QPalette pal = l->palette();
  // WindowText is the palette role a QLabel draws its text in.
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  // Object names are more than labels for lookups: rebuild() uses them to find the focused widget
  // again in the new body.
  if (!name.isEmpty()) l->setObjectName(name);
  return l;
}

// A label with a rounded background. The style sheet's colour takes the place of the palette
// colour set by label(). Both colours are written as #AARRGGBB because some of them are
// translucent: white with alpha 46 becomes #2effffff, while the plain name() would drop the alpha
// and give solid white.
QLabel* pill(const QString& text, QWidget* parent, const QColor& fg, const QColor& bg, int size, const QString& name) {
  QLabel* l = label(text, parent, size, QFont::DemiBold, fg, name);
  l->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 12px; padding: 5px 12px;")
                       .arg(fg.name(QColor::HexArgb), bg.name(QColor::HexArgb)));
  return l;
}

// The emoji and the title are separate labels because their sizes differ, and the stretch behind
// them keeps both at the left.
QWidget* sectionTitle(const QString& emoji, const QString& title, QWidget* parent, const QColor& color) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 18, 0, 8);
  h->setSpacing(8);
  h->addWidget(label(emoji, w, 18, QFont::Normal, color));
  h->addWidget(label(title, w, 16, QFont::Bold, color));
  h->addStretch(1);
  return w;
}

}  // namespace

void GamificationPage::setCelebrationHandler(Celebrate handler) { celebrationHandler() = std::move(handler); }

GamificationPage::GamificationPage(AppScope& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), controller_(new GamificationPageController(scope.gamification(), this)) {
  bar_ = page_frame::barOnTop(this, QStringLiteral("gamificationPage"), QStringLiteral("Gamifikasi")).bar;
  connect(bar_, &AppBar::backRequested, this, &GamificationPage::close);
  refresh_ = new QToolButton(bar_);
  refresh_->setObjectName(QStringLiteral("refreshBoard"));
  refresh_->setToolTip(QStringLiteral("Muat ulang Papan Jago"));
  // The button shows only an icon, so its meaning has to come from the tool tip and the accessible
  // name.
  refresh_->setAccessibleName(QStringLiteral("Muat ulang Papan Jago"));
  refresh_->setAutoRaise(true);
  refresh_->setIconSize(QSize(22, 22));
  refresh_->setFixedSize(40, 40);
  connect(refresh_, &QToolButton::clicked, this, &GamificationPage::refreshAction);
  bar_->addTrailing(refresh_);
  // The spinner sits in the bar beside the button; rebuild() shows one or the other, depending on
  // whether the controller is loading.
  spinner_ = new SpinnerWidget(18, bar_);
  spinner_->setObjectName(QStringLiteral("refreshSpinner"));
  spinner_->hide();
  bar_->addTrailing(spinner_);
  // The page has no final size yet, so the first layout goes by the parent's width, or by 1280
  // without a parent. resizeEvent corrects it later.
  wide_ = (parent ? parent->width() : 1280) >= kWideFrom;

  GamificationService& service = scope_.gamification();
  connect(&service, &GamificationService::stateChanged, this, &GamificationPage::scheduleRebuild);
  connect(&service, &GamificationService::leaderboardChanged, this, &GamificationPage::scheduleRebuild);
  connect(controller_, &GamificationPageController::changed, this, &GamificationPage::scheduleRebuild);
  connect(&scope_, &AppScope::themeChanged, this, &GamificationPage::scheduleRebuild);
  rebuildTimer_.setSingleShot(true);
  connect(&rebuildTimer_, &QTimer::timeout, this, &GamificationPage::rebuild);
  // The signals are connected before open(), so a change it reports is not missed. If that already
  // started the timer, the direct rebuild() stops it again and the page is built once.
  controller_->open();
  rebuild();
}

void GamificationPage::scheduleRebuild() {
  // Several changes in a row (a refresh moves loading, pending and the board)
  // make one redraw.
  rebuildTimer_.start(0);
}

// Hides QWidget::close() for callers that use this class. The router is asked to pop only while
// this page is its current screen, so that another screen is not removed by mistake. With no
// router, another screen on top or a pop that returns false, the widget is closed directly.
void GamificationPage::close() {
  if (Router* router = scope_.router(); router && router->currentScreen() == this && router->pop()) return;
  QWidget::close();
}

void GamificationPage::refreshAction() { controller_->refresh(false); }

void GamificationPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Without focus in the page, key presses such as F5 and the scroll keys would not reach
  // keyPressEvent. A child that already has the focus keeps it.
  if (!focusWidget()) setFocus();
  if (celebrated_) return;
  // Set before the timer runs, so a second show in the meantime does not queue another
  // celebration.
  celebrated_ = true;
  // After the first frame.
  QTimer::singleShot(0, this, &GamificationPage::showCelebrations);
}

// Runs from the event loop, when the page may be hidden again. Both checks come before
// takePendingCelebrations(), so the badges are not taken from the service when nobody can show
// them.
void GamificationPage::showCelebrations() {
  if (!celebrationHandler() || !isVisible()) return;
  const QList<GamificationBadge> badges = scope_.gamification().takePendingCelebrations();
  if (!badges.isEmpty()) celebrationHandler()(this, badges);
}

void GamificationPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only a change between the narrow and the wide layout needs a new body; within one of them the
  // layouts adapt by themselves.
  if (page_frame::crossedWidth(wide_, width(), kWideFrom)) rebuild();
}

void GamificationPage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    refreshAction();
    return;
  }
  if (page_frame::isBackKey(event)) {
    close();
    return;
  }
  if (page_frame::scrollByKey(scroll_, event, false)) return;
  // Keys not used above go to the base class, which ignores them so that they can travel on to the
  // parent.
  QWidget::keyPressEvent(event);
}

// Replaces the body with one built from the current state. It may be called directly, as the
// constructor and resizeEvent do, or through the timer. The order matters: focus and scroll
// position are read while the old body is still in place, then the old one is detached, the new
// one is added, and both are restored.
void GamificationPage::rebuild() {
  // A direct call covers a redraw that is still waiting, so that one is dropped.
  rebuildTimer_.stop();
  const bool dark = scope_.isDark();
  const AppTheme& theme = AppTheme::forDark(dark);
  // setPalette sends change events through the child widgets, so it is called only when the
  // background really differs, as after a change of theme.
  if (QPalette pal = palette(); pal.color(QPalette::Window) != theme.background()) {
    pal.setColor(QPalette::Window, theme.background());
    setPalette(pal);
  }
  const bool loading = controller_->loading();
  refresh_->setIcon(iconSet(Icon::refresh, dark ? QColor(Qt::white) : theme.scheme().onPrimary, 22, IconSetKind::sharp));
  refresh_->setVisible(!loading);
  spinner_->setColor(dark ? QColor(Qt::white) : theme.scheme().onPrimary);
  spinner_->setVisible(loading);

  // Taken as a name because the widget itself goes away with the old body, and read now because
  // hiding that body moves the focus elsewhere. A focused widget outside this page, or one without
  // a name, leaves the string empty and the focus is not restored.
  const QString focusName = QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget())
                                ? QApplication::focusWidget()->objectName()
                                : QString();
  const int scrolled = scroll_ ? scroll_->verticalScrollBar()->value() : 0;
  if (scroll_) {
    // Out of the tree at once (lookups see only the new body), deleted later:
    // the chip that asked for this redraw is still in its click handler.
    scroll_->hide();
    // Without a parent the old area no longer belongs to the page, so deleteLater() alone is
    // responsible for freeing it.
    scroll_->setParent(nullptr);
    scroll_->deleteLater();
  }
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("gamificationScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->viewport()->setAutoFillBackground(false);
  // Created without a parent; setWidget() below makes the scroll area its owner.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("gamificationContent"));
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(16, 16, 16, 16);
  QWidget* body = buildBody(content);
  // The stretch of 100 against 1 on each side gives the body nearly all the width until it reaches
  // its maximum, and the rest is shared by the sides. A content width of 1200 leaves 1168 inside
  // the margins: the body takes 920 and about 124 stays free left and right.
  if (wide_) {
    body->setMaximumWidth(920);
    row->addStretch(1);
    row->addWidget(body, 100);
    row->addStretch(1);
  } else {
    row->addWidget(body);
  }
  scroll_->setWidget(content);
  // The cast is unchecked: the page's own layout must remain a QVBoxLayout with the bar at its
  // top. The stretch gives the scroll area all the height under the bar.
  static_cast<QVBoxLayout*>(layout())->addWidget(scroll_, 1);
  scroll_->show();
  scroll_->verticalScrollBar()->setValue(scrolled);
  // isVisibleTo(this) asks whether the widget would be visible along with the page, so it also
  // works before the page itself is shown. A widget that is hidden in the new state does not get
  // the focus.
  if (!focusName.isEmpty())
    if (auto* again = findChild<QWidget*>(focusName); again && again->isVisibleTo(this)) again->setFocus();
}

// Builds the cards from top to bottom from what the service and the controller hold at this
// moment, and returns a widget owned by `parent`. Nothing in it listens for later changes, so a
// new value appears only through another rebuild(). The only connections made here are those of
// the category chips.
QWidget* GamificationPage::buildBody(QWidget* parent) {
  const bool dark = scope_.isDark();
  const AppTheme& theme = AppTheme::forDark(dark);
  const ColorScheme& s = theme.scheme();
  GamificationService& service = scope_.gamification();
  const GamificationState& state = service.state();
  auto* body = new QWidget(parent);
  body->setObjectName(QStringLiteral("gamificationBody"));
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  // Profile card.
  const ProfileFigures pf = GamificationPageController::profile(state, service.leaderboard());
  auto* profile = new RoundCard(body, 18);
  profile->setObjectName(QStringLiteral("profileCard"));
  profile->setGradient(QColor(0x00, 0x96, 0x88), QColor(0x00, 0x69, 0x5C));
  auto* ph = new QHBoxLayout(profile);
  ph->setContentsMargins(20, 20, 20, 20);
  ph->setSpacing(20);
  auto* ring = new ProgressRingWidget(86, 7, profile);
  ring->setObjectName(QStringLiteral("levelRing"));
  ring->setFraction(pf.progress);
  ring->setColors(kAmber, withAlpha(Qt::white, 60));
  ring->setTexts(QString::number(pf.level), QStringLiteral("LEVEL"));
  // Replaces the ring's default font, which would be 86 / 4 = 21, with the same size as the points
  // line.
  ring->setMainFont(AppTheme::font(26, QFont::Bold));
  ph->addWidget(ring, 0, Qt::AlignVCenter);
  auto* pt = new QVBoxLayout;
  pt->setSpacing(6);
  QLabel* progressLine = label(pf.progressLine, profile, 13, QFont::Normal, withAlpha(Qt::white, 225), QStringLiteral("progressLine"));
  progressLine->setWordWrap(true);
  pt->addWidget(progressLine);
  pt->addWidget(label(pf.pointsLine, profile, 26, QFont::Bold, kAmber, QStringLiteral("pointsLine")));
  auto* chips = new QHBoxLayout;
  chips->setSpacing(8);
  const QColor chipBg = withAlpha(Qt::white, 46);
  chips->addWidget(pill(pf.streakChip, profile, Qt::white, chipBg, 12, QStringLiteral("streakChip")));
  // An empty text means there is no rank to show; without this test an empty pill would still be
  // drawn because of its padding.
  if (!pf.rankChip.isEmpty()) chips->addWidget(pill(pf.rankChip, profile, Qt::white, chipBg, 12, QStringLiteral("rankChip")));
  chips->addStretch(1);
  pt->addLayout(chips);
  ph->addLayout(pt, 1);
  col->addWidget(profile);
  col->addSpacing(12);

  // Sync chip.
  const SyncChipLook look = GamificationPageController::syncChip(controller_->loading(), controller_->pending(), controller_->lastSync());
  auto* chipRow = new QHBoxLayout;
  chipRow->addWidget(pill(look.text, body, look.foreground, look.background, 12, QStringLiteral("syncChip")));
  // The stretch keeps the pill as wide as its text; without it the background would fill the whole
  // row.
  chipRow->addStretch(1);
  col->addLayout(chipRow);

  // Badges.
  col->addWidget(sectionTitle(QStringLiteral("🎖️"), QStringLiteral("Lencana"), body, s.onSurface));
  auto* badges = new RoundCard(body, 16);
  badges->setObjectName(QStringLiteral("badgesGrid"));
  badges->setColors(dark ? theme.cardColor() : QColor(Qt::white), s.outlineVariant);
  auto* grid = new QGridLayout(badges);
  grid->setContentsMargins(12, 12, 12, 12);
  grid->setSpacing(10);
  const int columns = badgeColumns();
  int i = 0;
  // The full list of badges is shown, in its own order; the user's state decides only, by id,
  // whether a cell looks earned or locked.
  for (const GamificationBadge& b : allBadges()) {
    const bool earned = state.badges.contains(b.id);
    auto* cell = new RoundCard(badges, 12);
    cell->setObjectName(QStringLiteral("badge_") + b.id);
    cell->setProperty("earned", earned);
    // One height for both kinds of cell, as a locked one holds an extra line of description and
    // the rows would otherwise differ.
    cell->setFixedHeight(110);
    cell->setToolTip(b.title + QStringLiteral("\n") + b.description);
    // Earned cells are pale amber in the dark theme too, which is why their title below has a
    // fixed dark colour and not one from the scheme.
    if (earned) cell->setColors(QColor(0xFF, 0xF8, 0xE1), QColor(0xFF, 0xC1, 0x07));
    else cell->setColors(dark ? withAlpha(Qt::white, 14) : QColor(0xF2, 0xF2, 0xF2), dark ? withAlpha(Qt::white, 30) : QColor(0xE0, 0xE0, 0xE0));
    auto* v = new QVBoxLayout(cell);
    v->setContentsMargins(6, 8, 6, 8);
    v->setSpacing(3);
    QLabel* icon = label(earned ? b.emoji : QStringLiteral("🔒"), cell, 24, QFont::Normal, s.onSurface);
    icon->setAlignment(Qt::AlignCenter);
    v->addWidget(icon);
    const QColor grey = dark ? withAlpha(Qt::white, 110) : QColor(0x9E, 0x9E, 0x9E);
    QLabel* title = label(b.title, cell, 10, earned ? QFont::Bold : QFont::DemiBold, earned ? QColor(0x21, 0x21, 0x21) : grey,
                          QStringLiteral("badgeTitle"));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setWordWrap(true);
    // Room for two lines and two spare pixels: a line spacing of 13 gives 28. Longer text is cut,
    // but the cell's tool tip has the whole title and description.
    title->setMaximumHeight(QFontMetrics(title->font()).lineSpacing() * 2 + 2);
    v->addWidget(title);
    if (!earned) {
      QLabel* desc = label(b.description, cell, 8, QFont::Normal, grey, QStringLiteral("badgeDescription"));
      desc->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      desc->setWordWrap(true);
      desc->setMaximumHeight(QFontMetrics(desc->font()).lineSpacing() * 2 + 2);
      v->addWidget(desc);
    }
    v->addStretch(1);
    // Fills the grid row by row: with 4 columns, badge number 5 (counted from 0) goes to row 1,
    // column 1.
    grid->addWidget(cell, i / columns, i % columns);
    ++i;
  }
  // Equal stretch keeps the columns equally wide, whatever the length of the titles.
  for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
  col->addWidget(badges);

  // Leaderboard.
  col->addWidget(sectionTitle(QStringLiteral("🏆"), QStringLiteral("Papan Jago"), body, s.onSurface));
  auto* board = new RoundCard(body, 16);
  board->setObjectName(QStringLiteral("leaderboardCard"));
  board->setColors(dark ? theme.cardColor() : QColor(Qt::white), s.outlineVariant);
  auto* bv = new QVBoxLayout(board);
  // No margin at the sides or the top, so that the banner can reach the card's edges; the parts
  // below bring their own margins.
  bv->setContentsMargins(0, 0, 0, 10);
  bv->setSpacing(0);
  const auto& data = service.leaderboard();
  // The board may be absent, so `data` is tested before it is dereferenced for the text.
  if (controller_->stale() && data) {
    QLabel* banner = label(GamificationPageController::staleText(*data, service.clock().now()), board, 12, QFont::DemiBold,
                           QColor(0x8A, 0x5A, 0x00), QStringLiteral("staleBanner"));
    // The upper corners repeat the card's radius of 16; square ones would stick out over its
    // rounded corners.
    banner->setStyleSheet(QStringLiteral("color: #8A5A00; background: #FFF3E0; border-top-left-radius: 16px;"
                                         " border-top-right-radius: 16px; padding: 8px 16px;"));
    bv->addWidget(banner);
  }
  auto* chipScroll = new QScrollArea(board);
  chipScroll->setFrameShape(QFrame::NoFrame);
  chipScroll->setWidgetResizable(true);
  chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab brings a chip out of view into it; no bar under the chips.
  chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipScroll->setFocusPolicy(Qt::NoFocus);
  chipScroll->viewport()->setAutoFillBackground(false);
  auto* chipBox = new QWidget;
  auto* ch = new QHBoxLayout(chipBox);
  ch->setContentsMargins(12, 12, 12, 8);
  ch->setSpacing(8);
  // The accent is the fill of the checked chip, so the text on it changes with the theme: dark on
  // the light mint, white on the teal.
  const QString accent = (dark ? QColor(0x64, 0xFF, 0xDA) : kTeal).name();
  for (PapanJagoKategori k : papanJagoKategoriList()) {
    auto* chip = new QToolButton(chipBox);
    // The name depends only on the category, so the chip that had the focus is found again after
    // the redraw.
    chip->setObjectName(QStringLiteral("kategori_") + debugName(k));
    chip->setText(emoji(k) + u' ' + ::label(k));
    chip->setCheckable(true);
    // The choice is kept in the controller and not in the chips, which do not outlive a rebuild.
    chip->setChecked(k == controller_->kategori());
    chip->setFocusPolicy(Qt::StrongFocus);
    chip->setFont(AppTheme::font(12, QFont::DemiBold));
    // `k` is captured by value because the loop variable is gone when the click comes. The page is
    // the context object, so the connection ends with it.
    connect(chip, &QToolButton::clicked, this, [this, k] { controller_->setKategori(k); });
    ch->addWidget(chip);
  }
  ch->addStretch(1);
  // One sheet for the seven chips.
  chipBox->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 14px; padding: 5px 12px; color: %2;"
                                      " background: transparent; }"
                                      "QToolButton:checked { background: %3; color: %4; border-color: %3; }"
                                      "QToolButton:focus { border: 2px solid %3; }")
                           .arg(s.outlineVariant.name(), s.onSurface.name(), accent, dark ? QStringLiteral("#102A27") : QStringLiteral("#FFFFFF")));
  chipScroll->setWidget(chipBox);
  // Measured after the style sheet is set, since its padding and borders are part of the chips'
  // height. The fixed height stops the scroll area from taking more space in the card than one row
  // of chips.
  chipScroll->setFixedHeight(chipBox->sizeHint().height() + 6);
  bv->addWidget(chipScroll);
  if (controller_->showSyncNote()) {
    QLabel* note = label(QStringLiteral("Nilai kategori ini muncul setelah papan tersinkron dengan server."), board, 12,
                         QFont::Normal, s.onSurfaceVariant, QStringLiteral("syncNote"));
    note->setWordWrap(true);
    note->setContentsMargins(16, 2, 16, 6);
    bv->addWidget(note);
  }
  const QList<LeaderboardEntry> rows = controller_->rows();
  // With no rows the card shows an explanation instead, and the loop below adds nothing.
  if (rows.isEmpty()) {
    auto* empty = new QWidget(board);
    empty->setObjectName(QStringLiteral("boardEmpty"));
    auto* ev = new QVBoxLayout(empty);
    ev->setContentsMargins(24, 16, 24, 16);
    auto* icon = new QLabel(empty);
    icon->setPixmap(iconPixmap(Icon::trophy, s.onSurfaceVariant, 40));
    icon->setAlignment(Qt::AlignCenter);
    ev->addWidget(icon);
    QLabel* text = label(QStringLiteral("Belum ada data. Masuk dengan kode kelas, lalu lakukan aktivitas — Papan Jago muncul "
                                        "setelah tersinkron."),
                         empty, 13, QFont::Normal, s.onSurfaceVariant, QStringLiteral("boardEmptyText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    ev->addWidget(text);
    bv->addWidget(empty);
  }
  const PapanJagoKategori k = controller_->kategori();
  int n = 0;
  for (const LeaderboardEntry& e : rows) {
    auto* tile = new RoundCard(board, 10);
    // Numbered by position from 0, not by rank: the first row is boardRow_0 whatever rank it
    // holds.
    tile->setObjectName(QStringLiteral("boardRow_%1").arg(n++));
    // Only the user's own row is tinted; the others are transparent and let the card show through.
    tile->setColors(e.isMe ? (dark ? QColor(0x1F, 0x4D, 0x48) : QColor(0xE0, 0xF2, 0xF1)) : QColor(Qt::transparent));
    auto* th = new QHBoxLayout(tile);
    th->setContentsMargins(8, 8, 14, 8);
    th->setSpacing(10);
    // Chosen by the entry's rank and not by its place in the list, so two entries that share rank
    // 2 both get silver. From rank 4 on the number itself is shown.
    const QString medal = e.rank == 1 ? QStringLiteral("🥇") : e.rank == 2 ? QStringLiteral("🥈") : e.rank == 3 ? QStringLiteral("🥉")
                                                                                                            : QString::number(e.rank);
    QLabel* m = label(medal, tile, 16, QFont::Bold, s.onSurface, QStringLiteral("medal"));
    // The same width for medals and numbers lines the names up.
    m->setFixedWidth(34);
    m->setAlignment(Qt::AlignCenter);
    th->addWidget(m);
    const QColor nameColor = e.isMe ? (dark ? QColor(0x64, 0xFF, 0xDA) : kTeal) : s.onSurface;
    QLabel* name = label(e.isMe ? e.name + QStringLiteral(" (kamu)") : e.name, tile, 14, e.isMe ? QFont::Bold : QFont::Normal,
                         nameColor, QStringLiteral("name"));
    name->setMinimumWidth(40);
    // Ignored makes the layout disregard the length of the text, so a long name cannot widen the
    // board. It gets what the other columns leave, at least 40 pixels, and is cut there; the tool
    // tip has it in full.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setToolTip(e.name);
    th->addWidget(name, 1);
    // Counts of zero are left out, and both extras depend on the category. An entry with a streak
    // of 5 and 3 badges shows both under poinJago, none under jagoKonsisten and only the streak in
    // the others.
    if (e.streak > 0 && k != PapanJagoKategori::jagoKonsisten)
      th->addWidget(label(QStringLiteral("🔥%1").arg(e.streak), tile, 12, QFont::Normal, QColor(0xF5, 0x7C, 0x00)));
    if (e.badges > 0 && k == PapanJagoKategori::poinJago)
      th->addWidget(label(QStringLiteral("🎖️%1").arg(e.badges), tile, 11, QFont::Normal, QColor(0xB2, 0x6A, 0x00)));
    th->addWidget(label(teksNilai(k, e), tile, 14, QFont::Bold, dark ? QColor(0x64, 0xFF, 0xDA) : kTeal, QStringLiteral("value")));
    // The card has no side margins, so this layout keeps the tinted tile 8 pixels away from its
    // edges.
    auto* wrap = new QHBoxLayout;
    wrap->setContentsMargins(8, 0, 8, 0);
    wrap->addWidget(tile);
    bv->addLayout(wrap);
  }
  col->addWidget(board);
  col->addSpacing(14);
  QLabel* note = label(QStringLiteral("Poin Jago, Hari Berturut-turut & lencana tetap tercatat saat offline — Papan Jago dimuat "
                                      "ulang saat online."),
                       body, 11, QFont::Normal, dark ? withAlpha(Qt::white, 130) : QColor(0x75, 0x75, 0x75), QStringLiteral("offlineNote"));
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignCenter);
  col->addWidget(note);
  // Takes the spare height when the window is taller than the body, so the cards stay at the top
  // and are not spread out.
  col->addStretch(1);
  return body;
}
