/*
 * Paints a list of project and file rows in a single widget and turns mouse and key input into
 * rowActivated and menuChosen signals. setRows() replaces the whole content; the caller owns the
 * meaning of the rows, and this class keeps just the focus, the hover and a short chevron
 * animation. layoutRow() is the one source of geometry within a row, shared by painting, hit
 * testing, tooltips and menu placement, so these agree. Rows have one fixed height, which lets a y
 * position be turned into an index by division. Row indexes last until the next setRows(), so
 * whatever must survive a rebuild is held by row key.
 */
#include "pages/project_editor/explorer_list.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolTip>

namespace {

constexpr int kMoreSize = 22;
constexpr int kBadgeHeight = 16;
constexpr int kSpacing = 6;

QColor withAlpha(QColor c, double alpha) {
  c.setAlphaF(float(alpha));
  return c;
}

QFont badgeFont(const QFont& base) {
  QFont f = base;
  f.setPixelSize(9);
  f.setBold(true);
  return f;
}

QFont nameFont(const QFont& base, const ExplorerRow& row) {
  if (row.kind == ExplorerRow::Kind::file) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(12);
    return f;
  }
  QFont f = base;
  f.setPixelSize(13);
  f.setWeight(row.current ? QFont::DemiBold : QFont::Normal);
  return f;
}

QFont starFont() {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setPixelSize(13);
  return f;
}

// An invalid border colour means no outline, as the "entry" badge uses it. The half-pixel inset
// centres the one-pixel pen on the pixel grid, which keeps the edges sharp under antialiasing.
void drawBadge(QPainter& p, const QRect& r, const QString& text, const QColor& textColour, const QColor& fill,
               const QColor& border) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  p.setPen(textColour);
  p.drawText(r, Qt::AlignCenter, text);
  p.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

ExplorerList::ExplorerList(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("explorerList"));
  // Without tracking, Qt sends move events just while a button is held, and hover would not work.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  turn_.setDuration(150);
  turn_.setStartValue(0.0);
  turn_.setEndValue(1.0);
  connect(&turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

// During a turn, t runs from 0 to 1: halfway through, both the opening and the closing project
// stand at 45 degrees. When no turn is running t is 1, so the two names from the last turn rest at
// their end angles, 90 and 0.
double ExplorerList::chevronAngle(const ExplorerRow& row) const {
  const double t = turn_.state() == QAbstractAnimation::Running ? turn_.currentValue().toDouble() : 1.0;
  if (row.name == turningDown_) return 90 * t;
  if (row.name == turningUp_) return 90 * (1 - t);
  return row.current ? 90 : 0;
}

void ExplorerList::setRows(QList<ExplorerRow> rows, const ExplorerListColours& colours) {
  // Keep the focus row on the same item when the list is rebuilt around it.
  const QString focusKey = focus_ >= 0 && focus_ < rows_.size() ? rows_[focus_].key() : QString();
  auto currentProject = [](const QList<ExplorerRow>& list) {
    for (const ExplorerRow& r : list)
      if (r.kind == ExplorerRow::Kind::project && r.current) return r.name;
    return QString();
  };
  // Both names are read before rows_ is overwritten, as the old current project is the one whose
  // chevron turns back up. The very first fill does not animate because rows_ is still empty.
  const QString before = currentProject(rows_), after = currentProject(rows);
  if (animated_ && before != after && !rows_.isEmpty()) {
    turningUp_ = before;
    turningDown_ = after;
    turn_.stop();
    turn_.start();
  }
  rows_ = std::move(rows);
  colours_ = colours;
  // If the focused item is gone, focus falls to the first row; if nothing had focus, it stays at
  // -1 and the next FocusIn event picks a row.
  focus_ = focusKey.isEmpty() ? -1 : indexOf(focusKey);
  if (focus_ < 0 && !rows_.isEmpty() && !focusKey.isEmpty()) focus_ = 0;
  // The old hover index may now point at a different item, so it is dropped until the mouse moves
  // again.
  hover_ = -1;
  // The widget is as tall as all its rows together, which leaves scrolling to an enclosing scroll
  // area.
  setFixedHeight(sizeHint().height());
  updateGeometry();
  update();
}

QSize ExplorerList::sizeHint() const { return {200, int(rows_.size()) * rowHeight + 2 * verticalMargin}; }

int ExplorerList::indexOf(const QString& key) const {
  for (int i = 0; i < rows_.size(); ++i)
    if (rows_[i].key() == key) return i;
  return -1;
}

QRect ExplorerList::rowRect(int index) const { return {0, verticalMargin + index * rowHeight, width(), rowHeight}; }

QRect ExplorerList::moreRect(int index) const { return layoutRow(index).more; }

int ExplorerList::rowAt(int y) const {
  // This test is needed because integer division rounds toward zero: a y just above the first row
  // would otherwise give index 0 instead of -1.
  if (y < verticalMargin) return -1;
  const int row = (y - verticalMargin) / rowHeight;
  return row < rows_.size() ? row : -1;
}

int ExplorerList::badgeWidth(const QString& text) const {
  return QFontMetrics(badgeFont(font())).horizontalAdvance(text) + 10;
}

// Places the pieces from right to left, each taking its width from what remains, and gives the
// name the rest. Pieces a row lacks stay null rectangles, which paintEvent tests before drawing.
// In a list 240 wide, a file row with just a 30-wide badge gets the more button at 214 to 235, the
// badge at 179 to 208 and the name at 54 to 173.
ExplorerList::Pieces ExplorerList::layoutRow(int index) const {
  Pieces out;
  if (index < 0 || index >= rows_.size()) return out;
  const ExplorerRow& row = rows_[index];
  const QRect r = rowRect(index);
  const int midY = r.center().y();
  int right = r.right() - 4;
  out.more = QRect(right - kMoreSize + 1, midY - kMoreSize / 2, kMoreSize, kMoreSize);
  right = out.more.left() - kSpacing;
  auto take = [&](int w, int h) {
    // QRect::right() is left + width - 1, hence the + 1 here and in the widths around it.
    QRect piece(right - w + 1, midY - h / 2, w, h);
    right = piece.left() - kSpacing;
    return piece;
  };
  if (row.kind == ExplorerRow::Kind::file) {
    if (row.entry) out.entry = take(QFontMetrics(badgeFont(font())).horizontalAdvance(QStringLiteral("entry")) + 8, kBadgeHeight);
    if (row.dirty) out.dirty = take(QFontMetrics(starFont()).horizontalAdvance(u'*'), rowHeight);
  }
  if (!row.badge.isEmpty()) out.badge = take(badgeWidth(row.badge), kBadgeHeight);
  // These offsets repeat the icon positions used in paintEvent: names start at 54 for files and at
  // 48 for projects. Change both places together.
  const int left = row.kind == ExplorerRow::Kind::file ? 34 + 14 + kSpacing : 8 + 12 + kSpacing + 16 + kSpacing;
  // The floor of 20 keeps the width positive when the panel is too narrow for the pieces.
  out.name = QRect(left, r.top(), qMax(20, right - left + 1), rowHeight);
  return out;
}

// Renders each combination of icon, colour, size and rotation once and reuses it on later paints.
// Colour is part of the key, so a new palette cannot pick up old tints. The result refers into the
// cache; paintEvent draws each pixmap before asking for the next.
const QPixmap& ExplorerList::pixmap(Icon icon, const QColor& colour, int size, int rotation) {
  const QString key = QStringLiteral("%1/%2/%3/%4").arg(int(icon)).arg(colour.rgba()).arg(size).arg(rotation);
  auto it = pixmaps_.find(key);
  if (it == pixmaps_.end()) {
    QPixmap pm = iconPixmap(icon, colour, size, 2.0, kIconLight);
    if (rotation) pm = pm.transformed(QTransform().rotate(rotation));
    it = pixmaps_.insert(key, pm);
  }
  return *it;
}

void ExplorerList::paintEvent(QPaintEvent* event) {
  if (rows_.isEmpty()) return;
  QPainter p(this);
  const QRect exposed = event->rect();
  // Painting starts at the first exposed row and stops at the first one below the exposed area, so
  // a hover change redraws few rows. rowAt() gives -1 below the last row, which becomes 0 here;
  // the extra drawing is clipped away.
  const int first = qMax(0, rowAt(qMax(exposed.top(), verticalMargin)));
  for (int i = first; i < rows_.size(); ++i) {
    const QRect r = rowRect(i);
    if (r.top() > exposed.bottom()) break;
    const ExplorerRow& row = rows_[i];
    const bool isFile = row.kind == ExplorerRow::Kind::file;
    if (row.current) p.fillRect(r, withAlpha(colours_.accent, isFile ? 0.25 : 0.18));
    else if (i == hover_) p.fillRect(r, colours_.hover);
    if (i == focus_ && hasFocus()) {
      p.setPen(QPen(colours_.accent, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r.adjusted(1, 0, -2, -1));
    }
    const int midY = r.center().y();
    if (isFile) {
      const QPixmap& icon = pixmap(row.icon, row.iconColour.isValid() ? row.iconColour : colours_.muted, 14);
      p.drawPixmap(34, midY - 7, icon);
    } else {
      p.save();
      // The origin moves to the centre of the 12-pixel chevron, and the pixmap is drawn at -6, -6,
      // so that it turns about its own middle.
      p.translate(8 + 6, midY);
      p.rotate(chevronAngle(row));
      p.drawPixmap(-6, -6, pixmap(Icon::chevronRight, colours_.muted, 12));
      p.restore();
      p.drawPixmap(8 + 12 + kSpacing, midY - 8,
                   pixmap(row.current ? Icon::folderOpen : Icon::folder,
                          row.current ? QColor(0xFFFFD54F) : colours_.icon, 16));
    }
    const Pieces pieces = layoutRow(i);
    const QFont nf = nameFont(font(), row);
    p.setFont(nf);
    p.setPen(row.current ? colours_.text : colours_.chromeText);
    p.drawText(pieces.name, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(nf).elidedText(row.name, Qt::ElideRight, pieces.name.width()));
    p.setFont(badgeFont(font()));
    if (!pieces.badge.isNull())
      drawBadge(p, pieces.badge, row.badge, row.badgeColour, withAlpha(row.badgeColour, 0.16),
                withAlpha(row.badgeColour, 0.45));
    if (!pieces.entry.isNull())
      drawBadge(p, pieces.entry, QStringLiteral("entry"), QColor(0xFFFFD54F), withAlpha(QColor(0xFFFFC107), 0.15), QColor());
    if (!pieces.dirty.isNull()) {
      p.setFont(starFont());
      p.setPen(row.current ? colours_.accent : colours_.muted);
      p.drawText(pieces.dirty, Qt::AlignCenter, QStringLiteral("*"));
    }
    const QPixmap& more = pixmap(Icon::more, colours_.muted, 14);
    p.drawPixmap(pieces.more.center().x() - 6, pieces.more.center().y() - 6, more);
  }
}

// Repaints the row left and the row entered, not the whole list; moves within one row return at
// once.
void ExplorerList::setHover(int row) {
  if (row == hover_) return;
  const int old = hover_;
  hover_ = row;
  if (old >= 0) update(rowRect(old));
  if (row >= 0) update(rowRect(row));
  setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ExplorerList::mouseMoveEvent(QMouseEvent* event) { setHover(rowAt(event->position().toPoint().y())); }

void ExplorerList::leaveEvent(QEvent*) { setHover(-1); }

void ExplorerList::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const int row = rowAt(pos.y());
  if (row < 0) return;
  const int old = focus_;
  // Focus moves before the menu opens or the row is activated, so keyboard use continues from the
  // clicked row.
  focus_ = row;
  if (old >= 0) update(rowRect(old));
  if (event->button() == Qt::RightButton || (event->button() == Qt::LeftButton && moreRect(row).contains(pos))) {
    openMenu(row);
    return;
  }
  // Sent as the last step, because a receiver may call setRows() and make row stale.
  if (event->button() == Qt::LeftButton) Q_EMIT rowActivated(row);
}

// With no focus row yet (-1), Down and Up both land on row 0. Keys not handled here go to QWidget,
// which ignores them so that the parent widget can react.
void ExplorerList::keyPressEvent(QKeyEvent* event) {
  if (rows_.isEmpty()) return QWidget::keyPressEvent(event);
  int next = focus_;
  switch (event->key()) {
    case Qt::Key_Down: next = qMin(int(rows_.size()) - 1, focus_ + 1); break;
    case Qt::Key_Up: next = qMax(0, focus_ - 1); break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = int(rows_.size()) - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (focus_ >= 0) Q_EMIT rowActivated(focus_);
      return;
    case Qt::Key_Menu:
      if (focus_ >= 0) openMenu(focus_);
      return;
    case Qt::Key_F10:
      if (event->modifiers() & Qt::ShiftModifier && focus_ >= 0) {
        openMenu(focus_);
        return;
      }
      return QWidget::keyPressEvent(event);
    default: return QWidget::keyPressEvent(event);
  }
  if (next < 0) next = 0;
  if (next != focus_) {
    if (focus_ >= 0) update(rowRect(focus_));
    focus_ = next;
    update(rowRect(focus_));
    ensureVisible(focus_);
  }
}

bool ExplorerList::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // Names cut short by the panel's width show whole in a tip.
    auto* help = static_cast<QHelpEvent*>(event);
    const int row = rowAt(help->pos().y());
    if (row >= 0) {
      const QRect nameRect = layoutRow(row).name;
      const QFont nf = nameFont(font(), rows_[row]);
      // Uses the same font and name rectangle as paintEvent, so the tip appears for the names that
      // are painted with an ellipsis.
      if (QFontMetrics(nf).horizontalAdvance(rows_[row].name) > nameRect.width()) {
        QToolTip::showText(help->globalPos(), rows_[row].name, this, nameRect);
        return true;
      }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  if (event->type() == QEvent::FocusIn && focus_ < 0 && !rows_.isEmpty()) {
    focus_ = 0;
    // The loop has no break, so the last current row wins: with rows 0 and 3 both current, focus
    // lands on 3.
    for (int i = 0; i < rows_.size(); ++i)
      if (rows_[i].current) focus_ = i;
  }
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
  return QWidget::event(event);
}

void ExplorerList::openMenu(int row) {
  if (row < 0 || row >= rows_.size() || rows_[row].menu.isEmpty()) return;
  // popup() returns while the menu is still open, so the menu cannot be deleted at the end of this
  // method; it lives until the next one replaces it.
  if (lastMenu_) lastMenu_->deleteLater();
  lastMenu_ = new QMenu(this);
  const QString key = rows_[row].key();
  for (const auto& [text, action] : rows_[row].menu) {
    QAction* a = lastMenu_->addAction(text);
    a->setData(action);
    // The list may be rebuilt while the menu is open: find the row again by its key.
    connect(a, &QAction::triggered, this, [this, key, action] {
      const int index = indexOf(key);
      if (index >= 0) Q_EMIT menuChosen(index, action);
    });
  }
  // Scrolling comes first, since the menu's screen position is computed from where the row ends
  // up.
  ensureVisible(row);
  lastMenu_->popup(mapToGlobal(moreRect(row).bottomLeft()));
}

// Climbs the parents to the nearest scroll area and does nothing if there is none. The margin of
// one row height around the row's centre brings the whole row into view, plus half a row above and
// below where space allows.
void ExplorerList::ensureVisible(int row) {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
      const QRect r = rowRect(row);
      scroll->ensureVisible(r.center().x(), r.center().y(), 0, rowHeight);
      return;
    }
  }
}
