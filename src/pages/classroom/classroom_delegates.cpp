/*
 * Sizes and paints the rows of the classroom lists and turns clicks on drawn buttons into
 * callbacks. The buttons are not widgets: heightFor() measures the texts, paint() draws them with
 * the same fonts and line limits, and editorEvent() and helpEvent() test the mouse against the
 * rectangles that paint() draws into. A margin, font or line limit changed in one of them must
 * therefore be changed in the others. Records are read from the index's model through record<T>(),
 * and the describe() overloads put the same records into words.
 */
#include "pages/classroom/classroom_delegates.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "services/classroom/teacher_panel_controller.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "widgets/elided_text.h"
#include "painters/icons.h"

namespace classroom_ui {

namespace {

template <class T>
const T& record(const QModelIndex& index) {
  // The cast is unchecked: the index must be valid and its model a RecordModel<T> itself, not a
  // proxy over one, and T must be the type that model holds.
  return static_cast<const RecordModel<T>*>(index.model())->item(index.row());
}

// Measuring and painting both take their fonts from these four helpers; a different font on one
// side would wrap the text elsewhere and cut it off or leave a gap.
QFont bodyFont() { return AppTheme::font(TypeScale::bodyMedium); }
QFont boldFont() { return AppTheme::font(TypeScale::bodyMedium, QFont::DemiBold); }
QFont smallFont() { return AppTheme::font(12); }
QFont badgeFont() { return AppTheme::font(11, QFont::Bold); }

// Rounded up to whole pixels, so lines set one below the other do not creep together: a spacing of
// 18.4 counts as 19.
int lineHeight(const QFont& f) { return int(std::ceil(QFontMetricsF(f).lineSpacing())); }

// Height of `text` wrapped to `width`, at most `maxLines` lines; 0 for an empty text.
int textHeight(const QString& text, const QFont& font, int width, int maxLines) {
  if (text.isEmpty()) return 0;
  // Uses the same elidedLines() call as drawText(), so both get the same number of lines for the
  // same width: 3 lines of 19 pixels give 57.
  return int(elidedLines(text, font, width, maxLines).size()) * lineHeight(font);
}

// Draws `text` wrapped at the top of `r`; gives the height used.
int drawText(QPainter* p, const QRect& r, const QString& text, const QFont& font, const QColor& color, int maxLines) {
  if (text.isEmpty()) return 0;
  const QStringList lines = elidedLines(text, font, r.width(), maxLines);
  p->setFont(font);
  p->setPen(color);
  const int lh = lineHeight(font);
  const int ascent = QFontMetrics(font).ascent();
  // drawText() with a point takes the baseline, not the top, hence the ascent. With the top at 10,
  // a line height of 19 and an ascent of 15, the baselines lie at 25 and 44. The height of r is
  // not looked at, so callers may pass a rectangle taller than the room left.
  for (int i = 0; i < lines.size(); ++i) p->drawText(QPoint(r.left(), r.top() + i * lh + ascent), lines[i]);
  return int(lines.size()) * lh;
}

// The pixmap is made for the device's pixel ratio, so it stays sharp on a scaled screen. Its size
// comes from the width alone, so r should be square.
void drawGlyph(QPainter* p, Icon g, const QColor& c, const QRect& r) {
  p->drawPixmap(r, iconPixmap(g, c, r.width(), p->device()->devicePixelRatioF()));
}

// A focus ring for the current row of a list the keyboard walks.
void drawFocus(QPainter* p, const QStyleOptionViewItem& option, const QRect& box, bool dark) {
  // A row qualifies by having the focus or by being selected, but the ring also needs the view
  // itself to hold the keyboard focus. A selected row in a list the user has left gets no ring.
  if (!(option.state & QStyle::State_HasFocus) && !(option.state & QStyle::State_Selected)) return;
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  if (!view || !view->hasFocus()) return;
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setBrush(Qt::NoBrush);
  p->setPen(QPen(AppTheme::forDark(dark).scheme().primary, 2));
  // Half of the 2-pixel pen falls outside the path, so the inset of 1 keeps the ring within the
  // box.
  p->drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 8, 8);
  p->restore();
}

// A default-constructed QColor is invalid, so leaving out the border means no outline.
void drawBox(QPainter* p, const QRect& r, const QColor& fill, const QColor& border = {}) {
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setPen(border.isValid() ? QPen(border, 1.2) : Qt::NoPen);
  p->setBrush(fill);
  p->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  p->restore();
}

// Acts on the release, not the press, and only for the left button. The type is tested first
// because the cast to QMouseEvent is valid only after that.
bool released(QEvent* event, const QRect& target) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  return mouse->button() == Qt::LeftButton && target.contains(mouse->position().toPoint());
}

bool showTip(QHelpEvent* event, QAbstractItemView* view, const QRect& target, const QString& tip) {
  if (event->type() != QEvent::ToolTip || !target.contains(event->pos())) return false;
  // Passing the target makes Qt hide the tip once the cursor leaves it; the rectangle is in
  // viewport coordinates, as the row rectangles are.
  QToolTip::showText(event->globalPos(), tip, view->viewport(), target);
  return true;
}

constexpr int kPad = 10;

}  // namespace

// ---- texts -----------------------------------------------------------------------------------

QString describe(const AppNotification& n) {
  // A missing body and an empty one are treated alike: the title stands alone, without a trailing
  // full stop.
  QString out = n.title;
  if (n.body && !n.body->isEmpty()) out += QStringLiteral(". ") + *n.body;
  return out;
}

// The order decides: a blocked question shows as blocked even when it has feedback too, and an
// alert with neither counts as taken. AlertDelegate::paint() picks the badge colour in the same
// order, so the two must change together.
QString alertBadge(const TeacherAlert& a) {
  if (a.blocked) return QStringLiteral("Diblokir owner");
  if (a.feedback && !a.feedback->isEmpty()) return QStringLiteral("Ada masukan");
  return QStringLiteral("Diambil guru lain");
}

QString describe(const TeacherAlert& a) {
  return alertBadge(a) + QStringLiteral(", Fase ") + QString::number(a.phase) + QStringLiteral(": ") + a.question;
}

// The same line that PhaseAlertDelegate paints, so the spoken and the drawn text cannot drift
// apart.
QString describe(const TeacherPhaseAlert& a) { return TeacherPanelController::phaseAlertLine(a); }

QString describe(const ManagedClass& c) {
  return c.name + QStringLiteral(" (") + c.code + QStringLiteral("). Enter: Nilai, Spasi: Soal, Delete: hapus kelas");
}

// A score of 8 out of 10 starts as "8/10 · ", followed by the percentage from resultPercent().
// ResultRowDelegate::paint() takes both the text and the width of its pill from here.
QString resultBadge(const ManagedResult& r) {
  return QString::number(r.score) + QStringLiteral("/") + QString::number(r.total) + QStringLiteral(" · ") +
         QString::number(classroom::resultPercent(r.score, r.total)) + QStringLiteral("%");
}

// A missing name becomes an empty text and a missing phase becomes F0, as in the painted row.
QString describe(const ManagedResult& r) {
  return r.name.value_or(QString()) + QStringLiteral(", F") + QString::number(r.phase.value_or(0)) +
         QStringLiteral(", ") + resultBadge(r) + QStringLiteral(". Delete: hapus nilai");
}

// The delete hint is given only for the user's own questions, which are also the only ones with a
// trash icon.
QString describe(const ManagedQuestion& q) {
  return q.type.toUpper() + QStringLiteral(": ") + q.q + (q.mine ? QStringLiteral(". Delete: hapus soal") : QString());
}

QString describe(const ReportRow& r) { return r.title + QStringLiteral(". ") + r.line; }

// ---- notifications ----------------------------------------------------------------------------

NotificationDelegate::NotificationDelegate(AppScope& scope, std::function<QString(const QString&)> relTime,
                                           QObject* parent)
    : RowDelegate(scope, parent), relTime_(std::move(relTime)) {}

int NotificationDelegate::heightFor(const QModelIndex& index, int width) const {
  const AppNotification& n = record<AppNotification>(index);
  // The 40 pixels are the 36 before the text, where the icon stands, and 4 after it. The lower
  // bound keeps the wrapping width usable while the view is still very narrow.
  const int w = std::max(40, width - 40);
  // A blank stands in for an empty title, because textHeight() gives 0 for an empty text and the
  // row would lose its title line.
  int h = kPad + textHeight(n.title.isEmpty() ? QStringLiteral(" ") : n.title, boldFont(), w, 3);
  if (n.body && !n.body->isEmpty()) h += 2 + textHeight(*n.body, bodyFont(), w, 4);
  if (!relTime_(n.createdAt).isEmpty()) h += 2 + lineHeight(smallFont());
  return h + kPad;
}

void NotificationDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const AppNotification& n = record<AppNotification>(index);
  const bool d = dark();
  const QRect r = option.rect;
  // The open lock in amber is the default, so an unknown notification type still gets an icon.
  Icon icon = Icon::lockOpen;
  QColor color = amber(d);
  if (n.type == QLatin1String("grade_recorded")) {
    icon = Icon::star;
    color = green(d);
  } else if (n.type == QLatin1String("token_extended")) {
    icon = Icon::clock;
    color = orange(d);
  }
  p->save();
  drawGlyph(p, icon, color, QRect(r.left() + 4, r.top() + kPad, 22, 22));
  QRect text(r.left() + 36, r.top() + kPad, r.width() - 40, r.height());
  // drawText() returns the height it used, and moving the top down by it puts the next part right
  // below, whether the title took one line or three.
  text.setTop(text.top() + drawText(p, text, n.title, boldFont(), classroom_ui::text(d), 3));
  if (n.body && !n.body->isEmpty()) {
    text.setTop(text.top() + 2);
    text.setTop(text.top() + drawText(p, text, *n.body, bodyFont(), classroom_ui::text(d), 4));
  }
  const QString when = relTime_(n.createdAt);
  if (!when.isEmpty()) drawText(p, text.adjusted(0, 2, 0, 0), when, smallFont(), muted(d), 1);
  // A divider under every row but the last.
  if (index.row() + 1 < index.model()->rowCount()) {
    p->setPen(withAlpha(muted(d), 60));
    p->drawLine(r.left() + 36, r.bottom(), r.right(), r.bottom());
  }
  p->restore();
}

// ---- alerts ----------------------------------------------------------------------------------

int AlertDelegate::heightFor(const QModelIndex& index, int width) const {
  const TeacherAlert& a = record<TeacherAlert>(index);
  // Measured 2 pixels narrower than paint() draws: a width of 300 gives 278 here and 280 there.
  // Text that just fits when drawn may count one line more here, which errs towards a taller row
  // and not a cut one.
  const int w = std::max(40, width - 2 * kPad - 2);
  // The first 6 pays for the 3 pixels that paint() leaves free above and below the box. The pill
  // is measured with "X" here and with the phase text in paint(), so both count on a pill height
  // that does not depend on the text.
  int h = 6 + kPad + pillSize(QStringLiteral("X"), badgeFont()).height() + 6;
  h += textHeight(a.question.isEmpty() ? QStringLiteral(" ") : a.question, boldFont(), w, 2) + 2;
  h += lineHeight(smallFont());
  if (a.feedback && !a.feedback->isEmpty())
    h += 4 + textHeight(QStringLiteral("💬 Masukan: ") + *a.feedback, bodyFont(), w, 4);
  if (a.takenBy && !a.takenBy->isEmpty())
    h += 4 + textHeight(QStringLiteral("👥 Diambil oleh: ") + *a.takenBy, bodyFont(), w, 4);
  return h + kPad;
}

void AlertDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const TeacherAlert& a = record<TeacherAlert>(index);
  const bool d = dark();
  const QRect box = option.rect.adjusted(0, 3, 0, -3);
  QColor badgeColor = lightBlue(d);
  if (a.blocked) {
    badgeColor = red(d);
  } else if (a.feedback && !a.feedback->isEmpty()) {
    badgeColor = orange(d);
  }
  p->save();
  drawBox(p, box, tint(badgeColor, d));
  const int x = box.left() + kPad;
  int y = box.top() + kPad - 3;
  paintPill(*p, QPoint(x, y), alertBadge(a), badgeColor, d ? QColor(0xFF1A1A2E) : Qt::white, badgeFont());
  const QString phase = QStringLiteral("Fase ") + QString::number(a.phase);
  p->setFont(smallFont());
  p->setPen(muted(d));
  // The phase is written in the small font but centred in the height of a badge, so it lines up
  // with the pill on the left.
  const int badgeH = pillSize(phase, badgeFont()).height();
  p->drawText(QRect(x, y, box.width() - 2 * kPad, badgeH), Qt::AlignRight | Qt::AlignVCenter, phase);
  y += badgeH + 6;
  const int w = box.width() - 2 * kPad;
  y += drawText(p, QRect(x, y, w, box.height()), a.question, boldFont(), text(d), 2) + 2;
  y += drawText(p, QRect(x, y, w, box.height()), a.className + QStringLiteral(" (") + a.classCode + QStringLiteral(")"),
                smallFont(), muted(d), 1);
  // The gap of 4 appears twice, once to place the text and once to move y past it. heightFor()
  // adds the same 4 under the same condition, as it does for the line about the other teacher.
  if (a.feedback && !a.feedback->isEmpty())
    y += 4 + drawText(p, QRect(x, y + 4, w, box.height()), QStringLiteral("💬 Masukan: ") + *a.feedback, bodyFont(),
                      orange(d), 4);
  if (a.takenBy && !a.takenBy->isEmpty())
    drawText(p, QRect(x, y + 4, w, box.height()), QStringLiteral("👥 Diambil oleh: ") + *a.takenBy, bodyFont(),
             lightBlue(d), 4);
  p->restore();
}

// Of the 24 pixels taken off the width, 20 lie left of the text, where the bullet stands, and 4
// right of it; paint() uses the same split.
int PhaseAlertDelegate::heightFor(const QModelIndex& index, int width) const {
  return 4 + textHeight(TeacherPanelController::phaseAlertLine(record<TeacherPhaseAlert>(index)), bodyFont(),
                        std::max(40, width - 24), 3) + 4;
}

void PhaseAlertDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool d = dark();
  const QRect r = option.rect;
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setPen(Qt::NoPen);
  p->setBrush(orange(d));
  // The bullet is centred on the first line, not on the row, so it stays beside the start of a
  // wrapped text.
  p->drawEllipse(QPointF(r.left() + 7, r.top() + 4 + lineHeight(bodyFont()) / 2.0), 3, 3);
  drawText(p, QRect(r.left() + 20, r.top() + 4, r.width() - 24, r.height()),
           TeacherPanelController::phaseAlertLine(record<TeacherPhaseAlert>(index)), bodyFont(), text(d), 3);
  p->restore();
}

// ---- classes ---------------------------------------------------------------------------------

ClassTileDelegate::ClassTileDelegate(AppScope& scope, Actions actions, QObject* parent)
    : RowDelegate(scope, parent), actions_(std::move(actions)) {}

// The three rectangles expect the tile without the 6-pixel gap above it. paint(), editorEvent()
// and helpEvent() each cut that gap off first; passing option.rect unchanged would move the delete
// target off its icon.
QRect ClassTileDelegate::deleteRect(const QRect& row) { return QRect(row.right() - 40, row.top() + 10, 32, 32); }
QRect ClassTileDelegate::resultsRect(const QRect& row) {
  // Two margins of 14 and a gap of 10 leave the rest for two equal buttons: a row 300 wide gives
  // (300 - 28 - 10) / 2 = 131.
  const int w = (row.width() - 2 * 14 - 10) / 2;
  // The + 1 is there because bottom() is the last pixel inside the rectangle. With a bottom of 199
  // the button covers 152 to 185 and leaves 14 pixels below.
  return QRect(row.left() + 14, row.bottom() - 14 - 34 + 1, w, 34);
}
QRect ClassTileDelegate::questionsRect(const QRect& row) {
  const QRect left = resultsRect(row);
  // right() is also the last pixel inside, so adding 11 leaves a gap of 10. In a row 300 wide from
  // 0, the left button covers 14 to 144 and this one 155 to 285.
  return QRect(left.right() + 11, left.top(), left.width(), left.height());
}

// Adds up the gap above the tile, the name, the school line and the buttons. The buttons are
// placed from the bottom, so the final 6 ends up above them: 10 + 6 = 16 pixels below the school
// line.
int ClassTileDelegate::heightFor(const QModelIndex&, int) const {
  return 6 + 12 + lineHeight(boldFont()) + 6 + lineHeight(smallFont()) + 10 + 34 + 14 + 6;
}

void ClassTileDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ManagedClass& c = record<ManagedClass>(index);
  const bool d = dark();
  const ColorScheme& s = AppTheme::forDark(d).scheme();
  const QRect row = option.rect.adjusted(0, 6, 0, 0);
  // The highlight comes from the page's own callback and is matched by class id, independent of
  // the view's selection, which only affects the focus ring. Without the callback no tile is
  // highlighted.
  const bool selected = actions_.selected && actions_.selected() == c.id;
  p->save();
  drawBox(p, row, selected ? withAlpha(s.primary, d ? 40 : 22) : withAlpha(s.onSurface, d ? 10 : 6),
          selected ? s.primary : withAlpha(s.outlineVariant, d ? 90 : 160));
  drawFocus(p, option, row, d);
  const int x = row.left() + 14;
  int y = row.top() + 12;
  // Name, then the code in a badge.
  const QRect del = deleteRect(row);
  const QFontMetrics bold(boldFont());
  const int codeW = pillSize(c.code, badgeFont()).width();
  // The 16 is 8 before the pill and 8 before the trash target. In a row 300 wide from 0, the
  // target starts at 259, so a pill of 60 leaves 259 - 14 - 60 - 16 = 169 for the name.
  const int nameRoom = std::max(40, del.left() - x - codeW - 16);
  p->setFont(boldFont());
  p->setPen(text(d));
  p->drawText(QPoint(x, y + bold.ascent()), bold.elidedText(c.name, Qt::ElideRight, nameRoom));
  // The pill follows a short name directly; for an elided name the width stops at nameRoom, so the
  // pill cannot run into the trash target.
  const int nameW = std::min(nameRoom, bold.horizontalAdvance(c.name));
  paintPill(*p, QPoint(x + nameW + 8, y + (bold.height() - pillSize(c.code, badgeFont()).height()) / 2), c.code,
            withAlpha(s.primary, d ? 70 : 36), d ? s.onSurface : s.primary, badgeFont());
  // The icon is drawn 20 pixels wide inside a 32-pixel target, so a click slightly beside it still
  // counts.
  drawGlyph(p, Icon::trash, red(d), del.adjusted(6, 6, -6, -6));
  y += lineHeight(boldFont()) + 6;
  const QString line =
      (c.school.isEmpty() ? QStringLiteral("—") : c.school) + QStringLiteral(" · ") + QString::number(c.students) +
      QStringLiteral(" siswa");
  drawText(p, QRect(x, y, row.width() - 28, lineHeight(smallFont())), line, smallFont(), muted(d), 1);
  // The two buttons, drawn as outlined buttons.
  for (const auto& [rect, label] : {std::pair{resultsRect(row), QStringLiteral("Nilai")},
                                    std::pair{questionsRect(row), QStringLiteral("Soal")}}) {
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(d ? s.outline : withAlpha(s.primary, 120), 1));
    p->setBrush(Qt::NoBrush);
    p->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p->setPen(s.primary);
    p->setFont(AppTheme::font(13, QFont::DemiBold));
    p->drawText(rect, Qt::AlignCenter, label);
  }
  p->restore();
}

bool ClassTileDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  const QRect row = option.rect.adjusted(0, 6, 0, 0);
  // Copied, unlike in paint(), so the callback keeps a valid record even if it changes the model
  // while it runs.
  const ManagedClass c = record<ManagedClass>(index);
  if (released(event, deleteRect(row))) {
    if (actions_.remove) actions_.remove(c);
    return true;
  }
  if (released(event, resultsRect(row))) {
    if (actions_.results) actions_.results(c);
    return true;
  }
  if (released(event, questionsRect(row))) {
    if (actions_.questions) actions_.questions(c);
    return true;
  }
  // Anything but a left release on one of the three targets is left to the view, which handles
  // selection and activation. A hit is reported as handled even when its callback is empty.
  return false;
}

bool ClassTileDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
  if (showTip(event, view, deleteRect(option.rect.adjusted(0, 6, 0, 0)), QStringLiteral("Hapus kelas"))) return true;
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// ---- results ---------------------------------------------------------------------------------

ResultRowDelegate::ResultRowDelegate(AppScope& scope, std::function<void(const ManagedResult&)> remove, QObject* parent)
    : RowDelegate(scope, parent), remove_(std::move(remove)) {}

QRect ResultRowDelegate::deleteRect(const QRect& row) {
  return QRect(row.right() - 34, row.center().y() - 15, 30, 30);
}

// Fixed, because the row has a single line: a long name is elided instead of wrapped.
int ResultRowDelegate::heightFor(const QModelIndex&, int) const { return 40; }

void ResultRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ManagedResult& r = record<ManagedResult>(index);
  const bool d = dark();
  const QRect row = option.rect;
  p->save();
  drawFocus(p, option, row, d);
  const QString badge = resultBadge(r);
  // The colour follows the percentage, not the raw score, so quizzes with different totals compare
  // alike.
  const qint64 pct = classroom::resultPercent(r.score, r.total);
  const QColor band = classroom::scoreBand(pct) == classroom::ScoreBand::good       ? green(d)
                      : classroom::scoreBand(pct) == classroom::ScoreBand::middling ? amber(d)
                                                                                      : red(d);
  const QRect del = deleteRect(row);
  const QSize badgeSize = pillSize(badge, badgeFont());
  const int badgeX = del.left() - 8 - badgeSize.width();
  const QString phase = QStringLiteral("F") + QString::number(r.phase.value_or(0));
  // The phase stands in one column whatever the badge's width.
  const int widestBadge = std::max(badgeSize.width(), pillSize(QStringLiteral("100/100 · 100%"), badgeFont()).width());
  // Room is kept for the text "F00" and for the wider of this badge and a full-score one. With the
  // trash target at 365, a widest badge of 110 and 24 for "F00", the column starts at 365 - 8 -
  // 110 - 12 - 24 = 211.
  const int phaseX = del.left() - 8 - widestBadge - 12 - QFontMetrics(smallFont()).horizontalAdvance(QStringLiteral("F00"));
  const QFontMetrics body(bodyFont());
  p->setFont(bodyFont());
  p->setPen(text(d));
  // The 16 is 8 pixels before the name and 8 between it and the phase column: with the column at
  // 211 and the row at 0 the name gets 195.
  p->drawText(QRect(row.left() + 8, row.top(), std::max(20, phaseX - row.left() - 16), row.height()),
              Qt::AlignVCenter | Qt::AlignLeft,
              body.elidedText(r.name.value_or(QString()), Qt::ElideRight, std::max(20, phaseX - row.left() - 16)));
  p->setFont(smallFont());
  p->setPen(muted(d));
  p->drawText(QRect(phaseX, row.top(), badgeX - phaseX, row.height()), Qt::AlignVCenter | Qt::AlignLeft, phase);
  paintPill(*p, QPoint(badgeX, row.center().y() - badgeSize.height() / 2), badge, tint(band, d),
            band, badgeFont());
  // A result without an id has no trash icon, and editorEvent() and helpEvent() ask for the id
  // too. The space stays reserved, so badges line up across rows.
  if (r.id) drawGlyph(p, Icon::trash, red(d), del.adjusted(6, 6, -6, -6));
  if (index.row() + 1 < index.model()->rowCount()) {
    p->setPen(withAlpha(muted(d), 50));
    p->drawLine(row.left() + 8, row.bottom(), row.right() - 8, row.bottom());
  }
  p->restore();
}

bool ResultRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  const ManagedResult r = record<ManagedResult>(index);
  // The id is tested before the click, so a click where the icon would be does nothing on a row
  // without one. r is a copy for the sake of the callback, which may change the model.
  if (r.id && released(event, deleteRect(option.rect))) {
    if (remove_) remove_(r);
    return true;
  }
  return false;
}

bool ResultRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
  if (record<ManagedResult>(index).id && showTip(event, view, deleteRect(option.rect), QStringLiteral("Hapus nilai")))
    return true;
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// ---- questions -------------------------------------------------------------------------------

QuestionTileDelegate::QuestionTileDelegate(AppScope& scope, std::function<void(const ManagedQuestion&)> remove,
                                           QObject* parent)
    : RowDelegate(scope, parent), remove_(std::move(remove)) {}

QRect QuestionTileDelegate::deleteRect(const QRect& row) {
  return QRect(row.right() - 36, row.top() + 8, 30, 30);
}

int QuestionTileDelegate::heightFor(const QModelIndex& index, int width) const {
  const ManagedQuestion& q = record<ManagedQuestion>(index);
  // Measured 3 pixels narrower than paint() draws: a width of 400 gives 282 here and 285 there, so
  // the height is not underestimated.
  const int textW = std::max(40, width - 14 - 60 - 44);
  // The minimum of 46 holds the delete target, which reaches down to 8 + 30 = 38, even for a
  // one-line question.
  return std::max(46, 3 + 10 + textHeight(q.q.isEmpty() ? QStringLiteral(" ") : q.q, bodyFont(), textW, 2) + 10 + 3);
}

void QuestionTileDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ManagedQuestion& q = record<ManagedQuestion>(index);
  const bool d = dark();
  const QRect box = option.rect.adjusted(0, 3, 0, -3);
  p->save();
  drawBox(p, box, withAlpha(text(d), d ? 12 : 8));
  drawFocus(p, option, box, d);
  const QString type = q.type.isEmpty() ? QStringLiteral("PG") : q.type.toUpper();
  const QColor badge = q.blocked ? red(d) : lightBlue(d);
  paintPill(*p, QPoint(box.left() + 10, box.top() + 10), type, tint(badge, d), badge, badgeFont());
  // The text starts in a fixed column 70 pixels in, so questions line up whatever the width of the
  // type pill.
  const int textX = box.left() + 14 + 56;
  const int textW = std::max(40, box.right() - 44 - textX);
  drawText(p, QRect(textX, box.top() + 10, textW, box.height()), q.q, bodyFont(), text(d), 2);
  // Placed from option.rect and not from the box, because the click and tooltip tests use
  // option.rect as well.
  if (q.mine) drawGlyph(p, Icon::trash, red(d), deleteRect(option.rect).adjusted(6, 6, -6, -6));
  p->restore();
}

bool QuestionTileDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
  const ManagedQuestion q = record<ManagedQuestion>(index);
  // Only the user's own questions can be removed; the same flag decides on the icon and the
  // tooltip.
  if (q.mine && released(event, deleteRect(option.rect))) {
    if (remove_) remove_(q);
    return true;
  }
  return false;
}

bool QuestionTileDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
  if (record<ManagedQuestion>(index).mine &&
      showTip(event, view, deleteRect(option.rect), QStringLiteral("Hapus soal")))
    return true;
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// ---- report ----------------------------------------------------------------------------------

int ReportRowDelegate::heightFor(const QModelIndex& index, int width) const {
  const ReportRow& r = record<ReportRow>(index);
  // The same width as in paint(). In a row 400 wide from 0 it is 322: the text runs from 40 to
  // 361, and the completion icon starts at 371.
  const int w = std::max(40, width - 44 - 34);
  return 8 + textHeight(r.title.isEmpty() ? QStringLiteral(" ") : r.title, boldFont(), w, 2) + 2 +
         lineHeight(smallFont()) + 8;
}

void ReportRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ReportRow& r = record<ReportRow>(index);
  const bool d = dark();
  const ColorScheme& s = AppTheme::forDark(d).scheme();
  const QRect row = option.rect;
  p->save();
  const QRect number(row.left(), row.top() + 8, 28, 28);
  drawBox(p, number, withAlpha(s.primary, d ? 60 : 30));
  p->setFont(boldFont());
  p->setPen(d ? s.onSurface : s.primary);
  p->drawText(number, Qt::AlignCenter, QString::number(r.number));
  const int x = row.left() + 40;
  const int w = std::max(40, row.width() - 44 - 34);
  // The height the title really used places the line below it, so a one-line title leaves no hole
  // above that line.
  const int used = drawText(p, QRect(x, row.top() + 8, w, row.height()), r.title, boldFont(), text(d), 2);
  drawText(p, QRect(x, row.top() + 8 + used + 2, w, row.height()), r.line, smallFont(), muted(d), 1);
  drawGlyph(p, r.complete ? Icon::checkCircle : Icon::circleOutline, r.complete ? green(d) : muted(d),
            QRect(row.right() - 28, row.center().y() - 11, 22, 22));
  if (index.row() + 1 < index.model()->rowCount()) {
    p->setPen(withAlpha(muted(d), 50));
    p->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
  }
  p->restore();
}

}  // namespace classroom_ui
