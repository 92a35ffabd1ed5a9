/*
 * Builds a help manual page that shows one chapter at a time from helpManualBook() and switches
 * between a wide layout (chapter sidebar and top bar) and a narrow one (header, bottom bar and a
 * draggable contents sheet). Both layouts exist from construction on, and chooseLayout() only
 * shows one and hides the other as the width crosses kWideFrom. Tiles, arrow buttons, shortcuts
 * and the sheet all go through selectChapter(), which checks the index, stores it in selected_ and
 * lets showChapter() refresh the widgets of both layouts. The sheet reports its result once
 * through picked(), with -1 for closing without a choice, and then deletes itself and its scrim.
 */
#include "pages/learning/manual_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/manual_content.h"
#include "painters/icons.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/router.h"
#include "widgets/markdown_view.h"

namespace {

// The tile's paintEvent repeats this purple as a literal with its own alpha, so a change here has
// to be made there too.
const QColor kPurple(0x6C, 0x63, 0xFF);
const QColor kPurpleDeep(0x4A, 0x3F, 0xD1);
const QColor kSideGround(0x1E, 0x1B, 0x3A);
const QColor kInk(0x1E, 0x1B, 0x4B);
const QColor kGrey(0x75, 0x7B, 0x8C);
const QColor kPageGround(0xF4, 0xF3, 0xFB);

// Plain text keeps a title with angle brackets or ampersands from being read as rich text. The
// colour is written as #AARRGGBB so that translucent colours keep their alpha: white with alpha
// 140 becomes #8cffffff.
QLabel* label(const QString& s, int px, int weight, const QColor& colour, QWidget* parent) {
  auto* l = new QLabel(s, parent);
  l->setTextFormat(Qt::PlainText);
  l->setFont(AppTheme::font(px, weight));
  l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
  return l;
}

// The radius of 20 is half the fixed size of 40, which makes the hover ground a circle. Focus uses
// the same ground as hover, so keyboard users see where they are, and the tooltip doubles as the
// accessible name because the button has no text.
QToolButton* roundButton(Icon i, const QColor& colour, const QString& tip, QWidget* parent, const QString& hover) {
  auto* b = new QToolButton(parent);
  b->setIcon(iconSet(i, colour, 22, IconSetKind::fadedDisabled));
  b->setIconSize(QSize(22, 22));
  b->setFixedSize(40, 40);
  b->setToolTip(tip);
  b->setAccessibleName(tip);
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; background: transparent; }"
                                  "QToolButton:hover, QToolButton:focus { background: %1; }").arg(hover));
  return b;
}

// Sets only size, font and number. The caller must add the colours and the corner radius through a
// style sheet: the sidebar tile uses 9px, the contents sheet 16px, which turns the 32px square
// into a circle.
QLabel* numberBadge(int n, bool filled, QWidget* parent) {
  auto* b = new QLabel(QString::number(n), parent);
  b->setAlignment(Qt::AlignCenter);
  b->setFixedSize(32, 32);
  b->setFont(AppTheme::font(13, QFont::Bold));
  Q_UNUSED(filled);
  return b;
}

}  // namespace

// ---- SidebarChapterTile -------------------------------------------------------------------------

SidebarChapterTile::SidebarChapterTile(const QString& title, int index, QWidget* parent) : QWidget(parent), index_(index) {
  // The index is zero-based and is what tapped() sends; the badge and the accessible name show
  // index + 1.
  setObjectName(QStringLiteral("chapterTile"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(QStringLiteral("%1. ").arg(index + 1) + title);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 18, 8);
  row->setSpacing(12);
  badge_ = numberBadge(index + 1, false, this);
  row->addWidget(badge_, 0, Qt::AlignVCenter);
  title_ = new QLabel(this);
  // Measured in DemiBold, the heavier of the two weights setSelected() switches between, because
  // the line break is worked out once here and has to hold when the tile becomes selected.
  const QFontMetrics fm(AppTheme::font(13, QFont::DemiBold));
  // Room for the title in the 280px sidebar: left margin 14, badge 32, spacing 12, right margin 18
  // and 16 to spare leave 188px. Change this together with the row's margins, the badge size or
  // the sidebar's fixed width.
  const int width = 280 - 14 - 32 - 12 - 18 - 16;
  QString shown = title;
  if (fm.horizontalAdvance(title) > width) {
    // Steps back from space to space until the first line fits. For "aaa bbb ccc ddd" where only
    // "aaa bbb" fits, cut goes 15, 11, 7. Without a usable space it ends at 0 or below.
    int cut = title.size();
    while (cut > 0 && fm.horizontalAdvance(title.left(cut)) > width) cut = title.lastIndexOf(u' ', cut - 1);
    // The second line starts after the space at the cut and is elided if it is still too wide, so
    // a title takes two lines at most. A title that can't be broken at a space becomes one elided
    // line; the tooltip keeps the full text.
    shown = cut > 0 ? title.left(cut) + u'\n' + fm.elidedText(title.mid(cut + 1), Qt::ElideRight, width)
                    : fm.elidedText(title, Qt::ElideRight, width);
  }
  title_->setText(shown);
  title_->setToolTip(title);
  row->addWidget(title_, 1);
  setSelected(false);
}

// The badge and the title get their look from style sheets, but the highlight behind them is drawn
// in paintEvent() from selected_, hence the update() at the end.
void SidebarChapterTile::setSelected(bool selected) {
  selected_ = selected;
  badge_->setStyleSheet(selected ? QStringLiteral("background: %1; color: white; border-radius: 9px;").arg(kPurple.name())
                                 : QStringLiteral("background: rgba(255,255,255,22); color: rgba(255,255,255,150); border-radius: 9px;"));
  title_->setFont(AppTheme::font(13, selected ? QFont::DemiBold : QFont::Medium));
  title_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(selected ? QStringLiteral("#FFFFFF") : QStringLiteral("rgba(255,255,255,165)")));
  update();
}

void SidebarChapterTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half pixels put the centre of a 1px outline on whole pixels, so it stays sharp under
  // antialiasing.
  const QRectF r = QRectF(rect()).adjusted(8.5, 2.5, -8.5, -2.5);
  if (selected_) {
    p.setBrush(QColor(0x6C, 0x63, 0xFF, 60));
    p.setPen(QPen(QColor(0x8F, 0x88, 0xFF, 120), 1));
    p.drawRoundedRect(r, 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xA5, 0x9F, 0xFF));
    // A 4 by 22 accent bar inside the right edge, centred vertically.
    p.drawRoundedRect(QRectF(r.right() - 7, r.center().y() - 11, 4, 22), 2, 2);
  }
  // Drawn after the selection and without a fill, so a tile that is both selected and focused
  // shows both.
  if (hasFocus()) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
    p.drawRoundedRect(r, 12, 12);
  }
}

void SidebarChapterTile::mouseReleaseEvent(QMouseEvent*) { Q_EMIT tapped(index_); }

void SidebarChapterTile::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    Q_EMIT tapped(index_);
    return;
  }
  // Other keys are left to the parent widgets, which is how Esc pressed on a tile still reaches
  // the page and closes it.
  QWidget::keyPressEvent(event);
}

// ---- ManualContentsSheet ------------------------------------------------------------------------

ManualContentsSheet::ManualContentsSheet(const QStringList& titles, int current, QWidget* host) : QWidget(host), host_(host) {
  // The host owns both the sheet and the scrim; they are siblings, so the sheet has to hide, raise
  // and delete the scrim itself. Event filters on the scrim, the host, the handle and each row
  // bring all their input to eventFilter().
  setObjectName(QStringLiteral("contentsSheet"));
  // The dim ground behind the sheet closes it when tapped.
  scrim_ = new QWidget(host);
  scrim_->setObjectName(QStringLiteral("contentsScrim"));
  scrim_->setAttribute(Qt::WA_StyledBackground);
  scrim_->setStyleSheet(QStringLiteral("background: rgba(0,0,0,90);"));
  scrim_->installEventFilter(this);
  scrim_->show();
  // Lets the sheet follow the host's size, since no layout manages it.
  host_->installEventFilter(this);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 10, 0, 8);
  col->setSpacing(0);
  handle_ = new QWidget(this);
  handle_->setFixedHeight(24);
  handle_->setCursor(Qt::SizeVerCursor);
  handle_->installEventFilter(this);
  col->addWidget(handle_);
  QLabel* title = label(QStringLiteral("Daftar Isi"), 18, QFont::Bold, kInk, this);
  title->setContentsMargins(24, 0, 24, 10);
  col->addWidget(title);
  auto* rule = new QFrame(this);
  rule->setFixedHeight(1);
  rule->setStyleSheet(QStringLiteral("background: #E6E4F2; border: none;"));
  col->addWidget(rule);
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("contentsList"));
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(8, 6, 8, 6);
  rows->setSpacing(0);
  for (int i = 0; i < titles.size(); ++i) {
    auto* row = new QWidget(list);
    row->setObjectName(QStringLiteral("contentsRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setFocusPolicy(Qt::StrongFocus);
    row->setCursor(Qt::PointingHandCursor);
    row->setAccessibleName(titles[i]);
    row->setStyleSheet(QStringLiteral("QWidget#contentsRow { border-radius: 10px; }"
                                      "QWidget#contentsRow:focus, QWidget#contentsRow:hover { background: #F1F0FF; }"));
    auto* r = new QHBoxLayout(row);
    r->setContentsMargins(14, 8, 14, 8);
    r->setSpacing(12);
    const bool now = i == current;
    QLabel* badge = numberBadge(i + 1, now, row);
    badge->setStyleSheet(now ? QStringLiteral("background: %1; color: white; border-radius: 16px;").arg(kPurple.name())
                             : QStringLiteral("background: #ECECF3; color: #757B8C; border-radius: 16px;"));
    r->addWidget(badge);
    QLabel* t = label(titles[i], 14, now ? QFont::DemiBold : QFont::Normal, now ? kPurple : QColor(0x33, 0x3A, 0x4D), row);
    t->setWordWrap(true);
    r->addWidget(t, 1);
    if (now) {
      auto* check = new QLabel(row);
      check->setPixmap(iconPixmap(Icon::checkCircleCut, kPurple, 20));
      check->setObjectName(QStringLiteral("currentCheck"));
      r->addWidget(check);
    }
    row->installEventFilter(this);
    // A row's position in rows_ is its chapter index, and eventFilter() passes it straight to
    // pick(). Rows must be added in chapter order.
    rows_ << row;
    rows->addWidget(row);
  }
  rows->addStretch(1);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("contentsScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(list);
  scroll->setStyleSheet(QStringLiteral("QScrollArea#contentsScroll, QWidget#contentsList { background: white; border: none; }"));
  col->addWidget(scroll, 1);
  place();
  show();
  raise();
  // Focus starts on the current chapter so that the arrow keys move from there. value() gives null
  // for an index outside the list, so an empty list simply sets no focus.
  if (QWidget* first = rows_.value(current)) {
    first->setFocus();
    scroll->ensureWidgetVisible(first);
  }
}

// Keeps the sheet between 30% and 85% of the host's height, however far the handle is dragged: a
// share of 0.95 becomes 0.85.
void ManualContentsSheet::setHeightShare(double share) {
  share_ = qBound(0.30, share, 0.85);
  place();
}

// Anchors the sheet to the host's bottom edge: with a host 800 high and a share of 0.5 it is 400
// high and starts at y 400. The scrim is raised before the sheet; the other way round it would
// cover the sheet and take its clicks.
void ManualContentsSheet::place() {
  scrim_->setGeometry(host_->rect());
  const int h = qRound(host_->height() * share_);
  setGeometry(0, host_->height() - h, host_->width(), h);
  scrim_->raise();
  raise();
}

// Ends the sheet, with a chapter index or with -1 for no choice. It is called while an event of a
// row or of the scrim is still being handled, so both are deleted later, from the event loop;
// deleting them at once would destroy objects still in use. Until then the hidden sheet remains a
// child of the host.
void ManualContentsSheet::pick(int index) {
  // The sheet goes first, then the chapter changes.
  hide();
  scrim_->hide();
  scrim_->deleteLater();
  deleteLater();
  Q_EMIT picked(index);
}

void ManualContentsSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The shape reaches 20px below the widget, so its lower rounded corners are cut off and only the
  // top ones show.
  path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 20), 20, 20);
  p.fillPath(path, Qt::white);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xC9, 0xC7, 0xD6));
  // The grip mark, 36 by 4 and centred, lies at the top of the handle widget, which begins at the
  // layout's top margin of 10.
  p.drawRoundedRect(QRectF(width() / 2.0 - 18, 10, 36, 4), 2, 2);
}

bool ManualContentsSheet::eventFilter(QObject* watched, QEvent* event) {
  // The host already has its new size when this event arrives. The event isn't consumed, so the
  // host's own resizeEvent still runs afterwards.
  if (watched == host_ && event->type() == QEvent::Resize) place();
  if (watched == scrim_ && event->type() == QEvent::MouseButtonRelease) {
    pick(-1);
    return true;
  }
  if (watched == handle_) {
    if (event->type() == QEvent::MouseButtonPress) {
      // Global coordinates, because the handle moves with the sheet while it is dragged and local
      // positions would shift under the pointer.
      dragStartY_ = qRound(static_cast<QMouseEvent*>(event)->globalPosition().y());
      dragStartShare_ = share_;
      return true;
    }
    if (event->type() == QEvent::MouseMove && host_->height() > 0) {
      const int dy = qRound(static_cast<QMouseEvent*>(event)->globalPosition().y()) - dragStartY_;
      // Works from the share at the press, not from the last step, so rounding doesn't add up.
      // Dragging up makes dy negative and the sheet taller: in a host 800 high, from 0.5, a drag
      // of 80px up gives 0.5 + 0.1 = 0.6.
      setHeightShare(dragStartShare_ - double(dy) / host_->height());
      return true;
    }
  }
  // Gives -1 for watched objects that are not rows, including those that aren't widgets, because
  // rows_ holds no null entries.
  const int at = rows_.indexOf(qobject_cast<QWidget*>(watched));
  if (at >= 0) {
    if (event->type() == QEvent::MouseButtonRelease) {
      pick(at);
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        pick(at);
        return true;
      }
      if (key == Qt::Key_Down || key == Qt::Key_Up) {
        // The bounds hold the focus on the first or last row instead of wrapping round, and also
        // guarantee that value() returns a row to focus.
        QWidget* to = rows_.value(qBound(0, at + (key == Qt::Key_Down ? 1 : -1), int(rows_.size()) - 1));
        to->setFocus();
        if (auto* scroll = findChild<QScrollArea*>()) scroll->ensureWidgetVisible(to);
        // Consumed so that the scroll area doesn't scroll for the same key press as well.
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ManualContentsSheet::keyPressEvent(QKeyEvent* event) {
  // Handled here and not passed on; otherwise the same Esc would reach the page beneath and close
  // that too.
  if (event->key() == Qt::Key_Escape) {
    pick(-1);
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- ManualPage ---------------------------------------------------------------------------------

ManualPage::ManualPage(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope) {
  setObjectName(QStringLiteral("manualPage"));
  // A QWidget subclass without its own paintEvent shows a style sheet background only with this
  // attribute. The selector by object name keeps the ground colour off the children.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("QWidget#manualPage { background: %1; }").arg(kPageGround.name()));
  const HelpManualBook& book = helpManualBook();
  auto* root = new QHBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  // The wide layout's chapter list.
  sidebar_ = new QWidget(this);
  sidebar_->setObjectName(QStringLiteral("manualSidebar"));
  sidebar_->setAttribute(Qt::WA_StyledBackground);
  sidebar_->setStyleSheet(QStringLiteral("QWidget#manualSidebar { background: %1; }").arg(kSideGround.name()));
  sidebar_->setFixedWidth(280);
  auto* side = new QVBoxLayout(sidebar_);
  side->setContentsMargins(0, 18, 0, 10);
  side->setSpacing(0);
  auto* head = new QHBoxLayout;
  head->setContentsMargins(18, 0, 18, 16);
  head->setSpacing(12);
  auto* bookBadge = new QLabel(sidebar_);
  bookBadge->setFixedSize(40, 40);
  bookBadge->setAlignment(Qt::AlignCenter);
  bookBadge->setPixmap(iconPixmap(Icon::book, Qt::white, 22));
  bookBadge->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(kPurple.name()));
  head->addWidget(bookBadge);
  auto* names = new QVBoxLayout;
  names->setSpacing(0);
  names->addWidget(label(QStringLiteral("Panduan"), 20, QFont::Bold, Qt::white, sidebar_));
  names->addWidget(label(QStringLiteral("Quorvane"), 13, QFont::Normal, QColor(255, 255, 255, 140), sidebar_));
  head->addLayout(names, 1);
  side->addLayout(head);
  auto* rule = new QFrame(sidebar_);
  rule->setFixedHeight(1);
  rule->setStyleSheet(QStringLiteral("background: rgba(255,255,255,28); border: none;"));
  side->addWidget(rule);
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("chapterList"));
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 8, 0, 8);
  rows->setSpacing(2);
  for (int i = 0; i < book.chapters.size(); ++i) {
    auto* tile = new SidebarChapterTile(book.chapters[i].title, i, list);
    connect(tile, &SidebarChapterTile::tapped, this, &ManualPage::selectChapter);
    // Kept in chapter order, because showChapter() looks up the tile to scroll to by the chapter
    // index.
    tiles_ << tile;
    rows->addWidget(tile);
  }
  rows->addStretch(1);
  sidebarList_ = new QScrollArea(sidebar_);
  sidebarList_->setObjectName(QStringLiteral("chapterScroll"));
  sidebarList_->setFrameShape(QFrame::NoFrame);
  sidebarList_->setWidgetResizable(true);
  sidebarList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sidebarList_->setWidget(list);
  sidebarList_->setStyleSheet(
      QStringLiteral("QScrollArea#chapterScroll, QWidget#chapterList { background: transparent; border: none; }"
                     "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; }"
                     "QScrollBar::handle:vertical { background: rgba(255,255,255,60); border-radius: 3px; min-height: 24px; }"
                     "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                     "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"));
  // Without this the viewport would fill itself with the palette's colour and hide the sidebar's
  // dark ground.
  sidebarList_->viewport()->setAutoFillBackground(false);
  side->addWidget(sidebarList_, 1);
  root->addWidget(sidebar_);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The wide layout's top bar.
  topBar_ = new QWidget(this);
  topBar_->setObjectName(QStringLiteral("manualTopBar"));
  topBar_->setAttribute(Qt::WA_StyledBackground);
  topBar_->setStyleSheet(QStringLiteral("QWidget#manualTopBar { background: white; border-bottom: 1px solid #E6E4F2; }"));
  topBar_->setFixedHeight(60);
  auto* top = new QHBoxLayout(topBar_);
  top->setContentsMargins(10, 0, 14, 0);
  top->setSpacing(6);
  QToolButton* back = roundButton(Icon::back, kInk, QStringLiteral("Kembali"), topBar_, QStringLiteral("#F1F0FF"));
  back->setObjectName(QStringLiteral("backButton"));
  connect(back, &QToolButton::clicked, this, &ManualPage::closePage);
  top->addWidget(back);
  topTitle_ = label(QString(), 16, QFont::Bold, kInk, topBar_);
  topTitle_->setObjectName(QStringLiteral("topBarTitle"));
  // Ignoring the text's width lets the page become narrower than a long chapter title needs.
  topTitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  top->addWidget(topTitle_, 1);
  prevIcon_ = roundButton(Icon::chevronLeft, kInk, QStringLiteral("Bab sebelumnya"), topBar_, QStringLiteral("#F1F0FF"));
  prevIcon_->setObjectName(QStringLiteral("previousChapter"));
  nextIcon_ = roundButton(Icon::chevronRight, kInk, QStringLiteral("Bab berikutnya"), topBar_, QStringLiteral("#F1F0FF"));
  nextIcon_->setObjectName(QStringLiteral("nextChapter"));
  topPosition_ = label(QString(), 12, QFont::Normal, kGrey, topBar_);
  topPosition_->setObjectName(QStringLiteral("topBarPosition"));
  connect(prevIcon_, &QToolButton::clicked, this, [this] { selectChapter(selected_ - 1); });
  connect(nextIcon_, &QToolButton::clicked, this, [this] { selectChapter(selected_ + 1); });
  top->addWidget(prevIcon_);
  top->addWidget(topPosition_);
  top->addWidget(nextIcon_);
  column->addWidget(topBar_);

  // The narrow layout's header.
  header_ = new QWidget(this);
  header_->setObjectName(QStringLiteral("manualHeader"));
  header_->setAttribute(Qt::WA_StyledBackground);
  header_->setStyleSheet(QStringLiteral("QWidget#manualHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2);"
                                        " border-bottom-left-radius: 24px; border-bottom-right-radius: 24px; }")
                             .arg(kPurple.name(), kPurpleDeep.name()));
  auto* headCol = new QVBoxLayout(header_);
  headCol->setContentsMargins(8, 8, 8, 18);
  headCol->setSpacing(2);
  auto* headRow = new QHBoxLayout;
  QToolButton* back2 = roundButton(Icon::back, Qt::white, QStringLiteral("Kembali"), header_, QStringLiteral("rgba(255,255,255,40)"));
  back2->setObjectName(QStringLiteral("headerBack"));
  connect(back2, &QToolButton::clicked, this, &ManualPage::closePage);
  contentsButton_ = roundButton(Icon::bulletedList, Qt::white, QStringLiteral("Daftar Isi"), header_, QStringLiteral("rgba(255,255,255,40)"));
  contentsButton_->setObjectName(QStringLiteral("contentsButton"));
  connect(contentsButton_, &QToolButton::clicked, this, &ManualPage::openContents);
  headRow->addWidget(back2);
  headRow->addStretch(1);
  headRow->addWidget(contentsButton_);
  headCol->addLayout(headRow);
  QLabel* bookTitle = label(QStringLiteral("Panduan Quorvane"), 22, QFont::Bold, Qt::white, header_);
  bookTitle->setContentsMargins(16, 0, 16, 0);
  headCol->addWidget(bookTitle);
  headerChapter_ = label(QString(), 13, QFont::Normal, QColor(255, 255, 255, 200), header_);
  headerChapter_->setContentsMargins(16, 0, 16, 0);
  headerChapter_->setObjectName(QStringLiteral("headerChapter"));
  headCol->addWidget(headerChapter_);
  column->addWidget(header_);

  // The chapter: a white card at most 800 wide in a scrolling area.
  auto* scrollBody = new QWidget;
  scrollBody->setObjectName(QStringLiteral("manualScrollBody"));
  auto* centre = new QHBoxLayout(scrollBody);
  centre->setContentsMargins(24, 24, 24, 24);
  auto* cardWidget = new QWidget(scrollBody);
  cardWidget->setObjectName(QStringLiteral("chapterCard"));
  cardWidget->setAttribute(Qt::WA_StyledBackground);
  cardWidget->setStyleSheet(QStringLiteral("QWidget#chapterCard { background: white; border-radius: 20px; border: 1px solid #ECEAF6; }"));
  cardWidget->setMaximumWidth(800);
  auto* card = new QVBoxLayout(cardWidget);
  card->setContentsMargins(32, 32, 32, 32);
  card->setSpacing(0);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(12);
  auto* article = new QLabel(cardWidget);
  article->setFixedSize(36, 36);
  article->setAlignment(Qt::AlignCenter);
  article->setPixmap(iconPixmap(Icon::article, kPurple, 20));
  article->setStyleSheet(QStringLiteral("background: #EEECFF; border-radius: 10px;"));
  titleRow->addWidget(article, 0, Qt::AlignTop);
  cardTitle_ = label(QString(), 22, QFont::Bold, kInk, cardWidget);
  cardTitle_->setObjectName(QStringLiteral("chapterTitle"));
  cardTitle_->setWordWrap(true);
  titleRow->addWidget(cardTitle_, 1);
  card->addLayout(titleRow);
  card->addSpacing(14);
  auto* cardRule = new QFrame(cardWidget);
  cardRule->setFixedHeight(1);
  cardRule->setStyleSheet(QStringLiteral("background: #ECEAF6; border: none;"));
  card->addWidget(cardRule);
  card->addSpacing(24);
  view_ = new MarkdownView(cardWidget);
  view_->setObjectName(QStringLiteral("chapterText"));
  // The widest the text area gets: the card's maximum of 800 less its margins of 32 on either
  // side. Keep the three numbers in step.
  view_->setMaxImageWidth(736);
  view_->setFitHeight(true);
  view_->setStyleSheet(QStringLiteral("QTextBrowser { background: white; border: none; }"));
  card->addWidget(view_);
  centre->addStretch(1);
  // The large stretch factor gives the card nearly all the width until it reaches its maximum of
  // 800; the rest is split evenly, which centres it. With 1000px inside the margins, 100px remain
  // on each side. The top alignment keeps a short chapter's card from being stretched down.
  centre->addWidget(cardWidget, 1000, Qt::AlignTop);
  centre->addStretch(1);
  contentScroll_ = new QScrollArea(this);
  contentScroll_->setObjectName(QStringLiteral("manualScroll"));
  contentScroll_->setFrameShape(QFrame::NoFrame);
  contentScroll_->setWidgetResizable(true);
  contentScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  contentScroll_->setWidget(scrollBody);
  contentScroll_->setStyleSheet(
      QStringLiteral("QScrollArea#manualScroll, QWidget#manualScrollBody { background: %1; border: none; }").arg(kPageGround.name()));
  column->addWidget(contentScroll_, 1);

  // The narrow layout's bottom bar.
  bottomBar_ = new QWidget(this);
  bottomBar_->setObjectName(QStringLiteral("manualBottomBar"));
  bottomBar_->setAttribute(Qt::WA_StyledBackground);
  bottomBar_->setStyleSheet(QStringLiteral("QWidget#manualBottomBar { background: white; border-top: 1px solid #E6E4F2; }"
                                           "QPushButton { border: none; background: transparent; color: %1; font-weight: 600;"
                                           " padding: 8px 10px; border-radius: 8px; }"
                                           "QPushButton:hover, QPushButton:focus { background: #F1F0FF; }"
                                           "QPushButton:disabled { color: #B9BCC8; }").arg(kPurple.name()));
  auto* bottom = new QHBoxLayout(bottomBar_);
  bottom->setContentsMargins(10, 6, 10, 6);
  prevText_ = new QPushButton(QStringLiteral("Sebelumnya"), bottomBar_);
  prevText_->setObjectName(QStringLiteral("previousText"));
  prevText_->setIcon(iconSet(Icon::chevronLeft, kPurple, 18, IconSetKind::fadedDisabled));
  nextText_ = new QPushButton(QStringLiteral("Selanjutnya"), bottomBar_);
  nextText_->setObjectName(QStringLiteral("nextText"));
  nextText_->setIcon(iconSet(Icon::chevronRight, kPurple, 18, IconSetKind::fadedDisabled));
  // Puts the chevron after the text, on the side it points to.
  nextText_->setLayoutDirection(Qt::RightToLeft);
  for (QPushButton* b : {prevText_, nextText_}) {
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(AppTheme::font(14, QFont::DemiBold));
  }
  connect(prevText_, &QPushButton::clicked, this, [this] { selectChapter(selected_ - 1); });
  connect(nextText_, &QPushButton::clicked, this, [this] { selectChapter(selected_ + 1); });
  bottomPosition_ = label(QString(), 12, QFont::Normal, kGrey, bottomBar_);
  bottomPosition_->setObjectName(QStringLiteral("bottomPosition"));
  bottom->addWidget(prevText_);
  bottom->addStretch(1);
  bottom->addWidget(bottomPosition_);
  bottom->addStretch(1);
  bottom->addWidget(nextText_);
  column->addWidget(bottomBar_);
  root->addLayout(column, 1);

  setFocusPolicy(Qt::StrongFocus);
  // Chapter keys work wherever the focus is inside the page (the text and
  // the scroll area would take PgUp and PgDn for themselves).
  auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
  auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
  previous->setContext(Qt::WidgetWithChildrenShortcut);
  next->setContext(Qt::WidgetWithChildrenShortcut);
  connect(previous, &QShortcut::activated, this, [this] { selectChapter(selected_ - 1); });
  connect(next, &QShortcut::activated, this, [this] { selectChapter(selected_ + 1); });
  showChapter();
  // The width may not be final yet at this point; resizeEvent() chooses again once the real size
  // falls on the other side of kWideFrom.
  chooseLayout();
}

int ManualPage::chapterCount() const { return int(helpManualBook().chapters.size()); }

// An index outside the book is ignored, so callers may pass selected_ - 1 or selected_ + 1
// unchecked. The buttons are disabled at the ends but the shortcuts are not: in a book of 12
// chapters, Ctrl+PgDn on the last asks for 12 and nothing happens.
void ManualPage::selectChapter(int index) {
  if (index < 0 || index >= chapterCount()) return;
  selected_ = index;
  showChapter();
}

// Fills the hidden layout's widgets along with the visible ones, so a later change of layout needs
// no refresh. An empty book returns before the chapter is looked up.
void ManualPage::showChapter() {
  const HelpManualBook& book = helpManualBook();
  if (book.chapters.isEmpty()) return;
  const ManualChapter& c = book.chapters[selected_];
  const QString position = positionText();
  topTitle_->setText(c.title);
  topPosition_->setText(position);
  bottomPosition_->setText(position);
  headerChapter_->setText(c.title);
  cardTitle_->setText(c.title);
  view_->setMarkdownText(c.markdown, manualMarkdownStyle());
  // In a book of 5 chapters index 4 is the last, since 4 + 1 >= 5. With a single chapter both are
  // true and all four buttons are off.
  const bool first = selected_ == 0, last = selected_ + 1 >= chapterCount();
  prevIcon_->setEnabled(!first);
  prevText_->setEnabled(!first);
  nextIcon_->setEnabled(!last);
  nextText_->setEnabled(!last);
  for (SidebarChapterTile* t : std::as_const(tiles_)) t->setSelected(t->index() == selected_);
  if (SidebarChapterTile* t = tiles_.value(selected_)) sidebarList_->ensureWidgetVisible(t, 0, 8);
  // A new chapter starts at its top instead of at the previous one's scroll position.
  contentScroll_->verticalScrollBar()->setValue(0);
}

// Counts from one for the reader: index 2 of 12 chapters gives "3/12".
QString ManualPage::positionText() const { return QStringLiteral("%1/%2").arg(selected_ + 1).arg(chapterCount()); }
QString ManualPage::shownTitle() const { return cardTitle_->text(); }

// Only switches visibility, so the chapter and the text stay as they are. The contents sheet is
// opened from the narrow header, so going wide closes it, with -1 to leave the chapter unchanged.
void ManualPage::chooseLayout() {
  wide_ = width() >= kWideFrom;
  laidOut_ = true;
  sidebar_->setVisible(wide_);
  topBar_->setVisible(wide_);
  header_->setVisible(!wide_);
  bottomBar_->setVisible(!wide_);
  if (wide_)
    if (ManualContentsSheet* sheet = contentsSheet()) sheet->pick(-1);
}

// Can also return a sheet that was already picked and is hidden, waiting for its deferred
// deletion; check isVisible() where that matters.
ManualContentsSheet* ManualPage::contentsSheet() const { return findChild<ManualContentsSheet*>(QString(), Qt::FindDirectChildrenOnly); }

// Returns the sheet already on screen instead of stacking a second one. A hidden sheet is on its
// way out, so a new one is made in that case.
ManualContentsSheet* ManualPage::openContents() {
  if (ManualContentsSheet* open = contentsSheet(); open && open->isVisible()) return open;
  QStringList titles;
  for (const ManualChapter& c : helpManualBook().chapters) titles << c.title;
  auto* sheet = new ManualContentsSheet(titles, selected_, this);
  connect(sheet, &ManualContentsSheet::picked, this, [this](int index) {
    if (index >= 0) selectChapter(index);
    // The focused row disappears with the sheet, so the page takes the focus back after a choice
    // and after a plain close; otherwise its keys could stop working.
    setFocus();
  });
  return sheet;
}

void ManualPage::closePage() {
  // Goes back through the router only if this page is its current screen, so that another screen
  // is never popped by mistake. Without a router, or when pop() returns false, the page closes
  // itself as a plain widget.
  if (Router* router = scope_.router(); router && router->currentScreen() == this && router->pop()) return;
  close();
}

void ManualPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The keys work at once after opening.
  if (!isAncestorOf(QApplication::focusWidget())) setFocus();
}

void ManualPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Chooses again only when the width crosses the limit, not on every step of a resize.
  if (!laidOut_ || (width() >= kWideFrom) != wide_) chooseLayout();
}

void ManualPage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    closePage();
    return;
  }
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    QScrollBar* bar = contentScroll_->verticalScrollBar();
    // Three single steps per key press: with a step of 20 that is 60 pixels. The scroll bar limits
    // the value to its range, so no check is needed at the ends.
    bar->setValue(bar->value() + (event->key() == Qt::Key_Down ? 1 : -1) * bar->singleStep() * 3);
    return;
  }
  QWidget::keyPressEvent(event);
}
