/*
 * Wraps one of two editors and corrects bracket and quote pairs after each edit. Exactly one of
 * line_ and plain_ is set, for good, by the constructor, and the methods branch on line_. The
 * user's edits reach onEdited(), which compares lastText_ with the present text and passes a
 * correction to replace(). applying_ marks changes made by the class itself, so they are not taken
 * for typing.
 */
#include "widgets/auto_close_text_field.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include "services/editing/pairing.h"

AutoCloseTextField::AutoCloseTextField(int maxLines, QWidget* parent)
    : QWidget(parent), maxLines_(std::max(1, maxLines)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (maxLines_ == 1) {
    line_ = new QLineEdit(this);
    connect(line_, &QLineEdit::textChanged, this, [this] { onEdited(); });
    layout->addWidget(line_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  } else {
    plain_ = new QPlainTextEdit(this);
    plain_->setTabChangesFocus(true);
    plain_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tall enough for maxLines lines and no taller.
    const QFontMetrics fm(plain_->font());
    // Border and document margin count twice, for top and bottom. With a frame of 1, a margin of 4
    // and three lines of 16 pixels the height is 48 + 2 + 8 = 58.
    const int frame = 2 * plain_->frameWidth() + int(2 * plain_->document()->documentMargin());
    plain_->setFixedHeight(fm.lineSpacing() * maxLines_ + frame);
    connect(plain_, &QPlainTextEdit::textChanged, this, [this] { onEdited(); });
    layout->addWidget(plain_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  setFocusProxy(editor());
}

QWidget* AutoCloseTextField::editor() const {
  return line_ ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(plain_);
}

QString AutoCloseTextField::text() const { return line_ ? line_->text() : plain_->toPlainText(); }

void AutoCloseTextField::setText(const QString& text) {
  applying_ = true;
  if (line_) line_->setText(text);
  else plain_->setPlainText(text);
  applying_ = false;
  // Read back from the editor, which may hold the text in another form, such as "\r\n" turned into
  // "\n"; the next comparison has to start from that.
  lastText_ = this->text();
}

void AutoCloseTextField::setPlaceholderText(const QString& text) {
  if (line_) line_->setPlaceholderText(text);
  else plain_->setPlaceholderText(text);
}

TextSelection AutoCloseTextField::selection() const {
  if (line_) {
    if (!line_->hasSelectedText()) return TextSelection::collapsed(line_->cursorPosition());
    // QLineEdit gives start and end without a direction. If characters 2 to 5 are selected and the
    // cursor is at 2, the selection ran backwards and the result has base 5 and extent 2.
    const int s = line_->selectionStart();
    const int e = line_->selectionEnd();
    // The cursor sits at the extent.
    return line_->cursorPosition() == s ? TextSelection::range(e, s) : TextSelection::range(s, e);
  }
  const QTextCursor c = plain_->textCursor();
  return TextSelection::range(c.anchor(), c.position());
}

void AutoCloseTextField::setSelection(TextSelection sel) {
  if (!sel.isValid()) return;
  if (line_) {
    // A negative length selects backwards, so base 5 and extent 2 give -3 and leave the cursor at
    // 2.
    line_->setSelection(sel.base, sel.extent - sel.base);
    return;
  }
  QTextCursor c = plain_->textCursor();
  c.setPosition(sel.base);
  c.setPosition(sel.extent, QTextCursor::KeepAnchor);
  plain_->setTextCursor(c);
}

void AutoCloseTextField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (autofocus_) editor()->setFocus(Qt::OtherFocusReason);
}

void AutoCloseTextField::replace(int start, int end, const QString& text, int caret) {
  // Through the editor's own editing, so the correction is one undo step.
  if (line_) {
    // An empty range with no text to insert means that only the caret moves.
    if (end > start || !text.isEmpty()) {
      line_->setSelection(start, end - start);
      line_->insert(text);
    }
    line_->setCursorPosition(caret);
    return;
  }
  QTextCursor c = plain_->textCursor();
  c.beginEditBlock();
  c.setPosition(start);
  c.setPosition(end, QTextCursor::KeepAnchor);
  c.insertText(text);
  c.endEditBlock();
  c.setPosition(caret);
  plain_->setTextCursor(c);
}

void AutoCloseTextField::onEdited() {
  if (applying_) return;
  const QString now = text();
  if (const auto v = applyAutoPairDiff(lastText_, now, selection())) {
    const TextEdit e = TextEdit::between(now, v->text, TextSelection::collapsed(v->caret));
    // The editor signals a text change from inside replace(); without the flag onEdited() would
    // run again on its own correction.
    applying_ = true;
    replace(e.start, e.end, e.text, v->caret);
    applying_ = false;
  }
  // Taken after the correction, so the signal and the next comparison both use the text now shown.
  lastText_ = text();
  Q_EMIT textChanged(lastText_);
}
