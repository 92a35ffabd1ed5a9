/*
 * Turns a plain text edit into an input surface whose owner decides about changes. Keys,
 * input-method commits and pasted text are offered to the owner's handlers first; where no handler
 * is set, the base class acts, except for the context menu, which is passed on. The gutter is a
 * child widget lying in the viewport's left margin, and it delegates painting back to paintGutter,
 * which reads the field's blocks, markers and locked lines. Margin and gutter geometry must
 * therefore change together, in setGutter and resizeEvent.
 */
#include "widgets/editor/code_field.h"

#include <QInputMethodEvent>
#include <algorithm>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>

#include "services/editing/editor_view_rules.h"

LineGutter::LineGutter(CodeField* field) : QWidget(field), field_(field) {}

QSize LineGutter::sizeHint() const { return {field_->gutterWidth(), 0}; }

void LineGutter::paintEvent(QPaintEvent* event) { field_->paintGutter(event); }

CodeField::CodeField(QWidget* parent) : QPlainTextEdit(parent), gutter_(new LineGutter(this)) {
  setUndoRedoEnabled(false);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFrameShape(QFrame::NoFrame);
  setTabChangesFocus(false);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  // The gutter does not scroll by itself. A vertical scroll arrives as a non-zero dy and moves its
  // pixels along; otherwise the strip beside the changed text is repainted, so numbers keep level
  // with their lines.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy)
      gutter_->scroll(0, dy);
    else
      gutter_->update(0, rect.y(), gutter_->width(), rect.height());
  });
  setViewportMargins(gutterWidth_, 0, 0, 0);
}

void CodeField::setGutter(int width, const QColor& text, const QColor& background, double fontSize) {
  gutterText_ = text;
  gutterBackground_ = background;
  gutterFontSize_ = fontSize;
  // The margin and geometry are touched when the width really changes, since a new margin lays out
  // the viewport again. Colours and font size need just the repaint below. A width of 0 hides the
  // gutter.
  if (width != gutterWidth_) {
    gutterWidth_ = width;
    setViewportMargins(width, 0, 0, 0);
    const QRect cr = contentsRect();
    gutter_->setGeometry(cr.left(), cr.top(), width, cr.height());
  }
  gutter_->setVisible(width > 0);
  gutter_->update();
}

void CodeField::setLineMarkers(const QMap<int, bool>& markers) {
  if (markers == markers_) return;
  markers_ = markers;
  gutter_->update();
}

void CodeField::setLockedLines(const QSet<int>& lines) {
  if (lines == locked_) return;
  locked_ = lines;
  gutter_->update();
}

double CodeField::lineHeight() const { return QFontMetricsF(font()).height(); }

int CodeField::offsetAt(const QPoint& pos) const {
  const QTextCursor c = cursorForPosition(pos);
  // cursorForPosition answers the nearest position; a point below the last
  // line or right of a line's end still maps to text, as the editor wants.
  return c.position();
}

int CodeField::characterAt(const QPoint& pos) const {
  QTextDocument* doc = document();
  const int c = cursorForPosition(pos).position();
  // For the text "ab" characterCount() is 3, so last is 2 and the positions 0 and 1 are the ones
  // that can be hit.
  const int last = doc->characterCount() - 1;  // the document's own closing separator
  // The nearest caret position lies on one side of the character under the point.
  for (const int k : {c - 1, c}) {
    if (k < 0 || k >= last || doc->characterAt(k) == QChar::ParagraphSeparator) continue;
    QTextCursor a(doc), b(doc);
    a.setPosition(k);
    b.setPosition(k + 1);
    const QRect ra = cursorRect(a), rb = cursorRect(b);
    if (ra.top() != rb.top()) continue;  // the character ends a wrapped row
    // The carets before and after the character bound it. Taking min and max makes this work for
    // right-to-left text too, and the half-open range gives a shared edge to one neighbour alone.
    if (pos.x() >= std::min(ra.left(), rb.left()) && pos.x() < std::max(ra.left(), rb.left()) &&
        pos.y() >= ra.top() && pos.y() <= ra.bottom())
      return k;
  }
  return -1;
}

QRect CodeField::caretRectInField() const {
  // cursorRect() is relative to the viewport, which starts right of the gutter: with a 64 pixel
  // gutter and no other offset, x = 10 becomes 74.
  return cursorRect().translated(viewport()->geometry().topLeft());
}

void CodeField::keyPressEvent(QKeyEvent* event) {
  if (onKey && onKey(event)) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void CodeField::inputMethodEvent(QInputMethodEvent* event) {
  // A commit or a replacement would change the document, so it goes to the owner. Pure composition
  // updates fall through to Qt. The event rebuilt below carries no commit string, so Qt cannot
  // insert the text a second time.
  if (!event->commitString().isEmpty() || event->replacementLength() != 0) {
    if (onInputMethodCommit) {
      onInputMethodCommit(event->commitString(), event->replacementStart(), event->replacementLength());
      // The preedit still goes to Qt so the composition is drawn.
      QInputMethodEvent rest(event->preeditString(), event->attributes());
      QPlainTextEdit::inputMethodEvent(&rest);
      event->accept();
      return;
    }
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void CodeField::insertFromMimeData(const QMimeData* source) {
  // With a handler set the base class is never reached, so data without text, such as an image, is
  // dropped silently.
  if (onInsertText) {
    if (source && source->hasText()) onInsertText(source->text());
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

void CodeField::contextMenuEvent(QContextMenuEvent* event) {
  if (onContextMenu) {
    onContextMenu(event);
    event->accept();
    return;
  }
  // Without a handler the event is left to the parent widget, and Qt's standard edit menu does not
  // open.
  event->ignore();
}

bool CodeField::event(QEvent* e) {
  // The editor's own chords win over a host window's shortcuts while the
  // field has the focus.
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool primary = k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    static const QList<int> keys = {Qt::Key_S, Qt::Key_F, Qt::Key_H, Qt::Key_G, Qt::Key_L, Qt::Key_Z,
                                    Qt::Key_Y, Qt::Key_Space, Qt::Key_Slash, Qt::Key_Question};
    if ((primary && keys.contains(k->key())) || k->key() == Qt::Key_F12 || k->key() == Qt::Key_Escape) {
      // Accepting the override makes Qt deliver the chord as an ordinary key press, which then
      // reaches onKey, instead of triggering a shortcut.
      e->accept();
      return true;
    }
  }
  // Tab reaches keyPressEvent instead of moving the focus.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return QPlainTextEdit::event(e);
}

void CodeField::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect cr = contentsRect();
  // No layout manages the gutter, so it is placed by hand. Its top equals the viewport's, which
  // lets paintGutter use the viewport's y coordinates unchanged.
  gutter_->setGeometry(cr.left(), cr.top(), gutterWidth_, cr.height());
}

namespace {
// All measures are shares of the box, so the lock scales with the row. The arc starts at the left
// (180) and sweeps clockwise over the top to the right leg.
void drawLock(QPainter& p, QRectF box, const QColor& color) {
  // A small padlock: shackle arc over a rounded body.
  const double w = box.width();
  const double h = box.height();
  QRectF body(box.left() + w * 0.18, box.top() + h * 0.45, w * 0.64, h * 0.5);
  QPainterPath shackle;
  shackle.moveTo(box.left() + w * 0.32, body.top());
  shackle.lineTo(box.left() + w * 0.32, box.top() + h * 0.3);
  shackle.arcTo(QRectF(box.left() + w * 0.32, box.top() + h * 0.08, w * 0.36, h * 0.44), 180, -180);
  shackle.lineTo(box.left() + w * 0.68, body.top());
  p.setPen(QPen(color, std::max(1.2, w * 0.11)));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shackle);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawRoundedRect(body, w * 0.1, w * 0.1);
}
}  // namespace

void CodeField::paintGutter(QPaintEvent* event) {
  QPainter p(gutter_);
  p.fillRect(event->rect(), gutterBackground_);
  QFont f = font();
  f.setPointSizeF(std::max(1.0, gutterFontSize_));
  f.setPixelSize(std::max(1, int(std::lround(gutterFontSize_))));
  QFont markFont = f;
  // The marker dot follows the code's font size, one pixel smaller but at least 9. pixelSize() is
  // -1 for a font set in points; then 12 is used.
  markFont.setPixelSize(std::max(9, int(std::lround(font().pixelSize() > 0 ? font().pixelSize() - 1 : 12))));
  p.setFont(f);
  const int right = gutter_->width() - 10;
  QTextBlock block = firstVisibleBlock();
  int number = block.blockNumber() + 1;
  // contentOffset() carries the scroll position, so top is where the first visible block is drawn
  // and may be negative.
  double top = blockBoundingGeometry(block).translated(contentOffset()).top();
  const QFontMetricsF fm(f);
  QColor dim = gutterText_;
  while (block.isValid() && top <= event->rect().bottom()) {
    const double lh = blockBoundingRect(block).height();
    // Rows above the damaged area are not drawn but still advance top and number below; otherwise
    // the later numbers would be wrong.
    if (block.isVisible() && top + lh >= event->rect().top()) {
      const QRectF row(0, top, right, lh);
      const QString num = QString::number(number);
      auto marker = markers_.constFind(number);
      // A marker takes precedence over a lock: a locked line with a diagnostic shows the dot and
      // no padlock. The number moves left by the dot's width.
      if (marker != markers_.constEnd()) {
        const QColor dot = QColor::fromRgba(*marker ? editor_view::errorColor : editor_view::warningColor);
        const double dotW = QFontMetricsF(markFont).horizontalAdvance(QStringLiteral(" ●"));
        p.setFont(markFont);
        p.setPen(dot);
        p.drawText(QRectF(right - dotW, top, dotW, lh), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral(" ●"));
        p.setFont(f);
        p.setPen(gutterText_);
        p.drawText(QRectF(0, top, right - dotW, lh), Qt::AlignRight | Qt::AlignVCenter, num);
      } else if (locked_.contains(number)) {
        dim.setAlpha(90);
        p.setPen(dim);
        const double numW = fm.horizontalAdvance(num);
        p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, num);
        QColor lockColor = gutterText_;
        lockColor.setAlpha(130);
        // A row 20 high gives min(15, 12) = 12, so the lock sits 4 below the row's top and 4 left
        // of the number.
        const double s = std::min(lh * 0.75, 12.0);
        drawLock(p, QRectF(right - numW - 4 - s, top + (lh - s) / 2, s, s), lockColor);
      } else {
        p.setPen(gutterText_);
        p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, num);
      }
    }
    top += blockBoundingRect(block).height();
    block = block.next();
    ++number;
  }
}
