/*
 * Turns lesson text into a column of widgets. The LessonTextView constructor parses the text into
 * blocks, hands each to build(), and stacks the returned widgets in one vertical layout. Text with
 * inline formatting goes through runsHtml() and formattedText() into a LessonRichText, which lays
 * out and paints its own text document; code and other plain text goes into a LessonLabel. Both
 * keep measured heights, because layouts ask for the same widths again and again, and both drop
 * them when the font changes. LessonBox paints the ground, stripe and border behind code,
 * callouts, tables and flow cards. Colours and sizes are read from the style while the widgets are
 * built.
 */
#include "widgets/tutorial/lesson_text_view.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "painters/icons.h"

namespace {

const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kOrange(0xEF, 0x6C, 0x00);
const QColor kBlue(0x15, 0x65, 0xC0);
const QColor kPurple(0x7B, 0x1F, 0xA2);
const QColor kTeal(0x00, 0x79, 0x6B);
const QColor kTealDark(0x80, 0xCB, 0xC4);

// Alpha is written as a fraction with three decimals: alpha 20 of 255 becomes 0.078.
QString css(const QColor& c) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}
// Takes the colour by value, so the shared constants above stay as they are.
QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}
QString monoFamily() { return QFontDatabase::systemFont(QFontDatabase::FixedFont).family(); }

QLabel* iconLabel(Icon icon, const QColor& color, int size, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setPixmap(iconPixmap(icon, color, size, 2.0, kIconLight));
  l->setFixedSize(size, size);
  return l;
}

// There is no default case, so compilers that check switches over enums can report a style added
// later. The return after the switch covers values outside the enum.
QColor branchColor(FlowBranch::Style s) {
  switch (s) {
    case FlowBranch::Style::yes: return kGreen;
    case FlowBranch::Style::decimal: return kBlue;
    case FlowBranch::Style::no: return kOrange;
    case FlowBranch::Style::example: return kPurple;
    case FlowBranch::Style::other: return kTeal;
  }
  return kTeal;
}
Icon branchIcon(FlowBranch::Style s) {
  switch (s) {
    case FlowBranch::Style::yes: return Icon::checkCircle;
    case FlowBranch::Style::decimal: return Icon::function;
    case FlowBranch::Style::no: return Icon::blocked;
    case FlowBranch::Style::example: return Icon::sparkle;
    case FlowBranch::Style::other: return Icon::tree;
  }
  return Icon::tree;
}
// These names end up in the "branchStyle" property that flow() sets on each branch box.
const char* branchStyleName(FlowBranch::Style s) {
  switch (s) {
    case FlowBranch::Style::yes: return "yes";
    case FlowBranch::Style::decimal: return "decimal";
    case FlowBranch::Style::no: return "no";
    case FlowBranch::Style::example: return "example";
    case FlowBranch::Style::other: return "other";
  }
  return "other";
}

QFont bodyFont(const LessonTextStyle& style) {
  QFont f;
  f.setPixelSize(style.bodySize());
  return f;
}

QFont monoFont(int pixelSize, QFont::Weight weight = QFont::Normal) {
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(pixelSize);
  mono.setWeight(weight);
  return mono;
}

// A flat rectangle: rules, dividers and connectors.
QWidget* bar(const QColor& color, QWidget* parent) { return new LessonBox({color, Qt::transparent, Qt::transparent, 0, 0, false}, parent); }

}  // namespace

// ---- LessonBox ----------------------------------------------------------------

LessonBox::LessonBox(const Look& look, QWidget* parent) : QWidget(parent), look_(look) {
  // A layout inside the box works within these margins, so children stay clear of the border and
  // the stripe. A callout with a 4 pixel stripe and no border gets 4, 0, 0, 0; a table with only a
  // border gets 1 on every side.
  const int edge = look_.border.alpha() > 0 ? 1 : 0;
  setContentsMargins(std::max(edge, look_.accentWidth), edge, edge, edge);
}

void LessonBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRectF r = QRectF(rect());
  // Without a radius only the fill is painted; border, stripe and topOnly have no effect. That is
  // all bar() needs.
  if (look_.radius <= 0) {
    p.fillRect(r, look_.fill);
    return;
  }
  p.setRenderHint(QPainter::Antialiasing);
  const qreal rad = look_.radius;
  QPainterPath shape;
  if (look_.topOnly) {
    // Starts at the bottom left and runs clockwise. Negative sweeps turn clockwise in Qt: the
    // first arc goes from 9 to 12 o'clock, the second from 12 to 3. The bottom corners stay
    // square, so a title band meets the rows below it without gaps.
    shape.moveTo(r.left(), r.bottom());
    shape.lineTo(r.left(), r.top() + rad);
    shape.arcTo(QRectF(r.left(), r.top(), 2 * rad, 2 * rad), 180, -90);
    shape.lineTo(r.right() - rad, r.top());
    shape.arcTo(QRectF(r.right() - 2 * rad, r.top(), 2 * rad, 2 * rad), 90, -90);
    shape.lineTo(r.right(), r.bottom());
    shape.closeSubpath();
  } else {
    shape.addRoundedRect(r, rad, rad);
  }
  if (look_.fill.alpha() > 0) p.fillPath(shape, look_.fill);
  if (look_.accentWidth > 0 && look_.accent.alpha() > 0) {
    p.save();
    // The stripe is a plain rectangle; clipping it to the shape makes it follow the rounded left
    // corners.
    p.setClipPath(shape);
    p.fillRect(QRectF(r.left(), r.top(), look_.accentWidth, r.height()), look_.accent);
    p.restore();
  }
  if (look_.border.alpha() > 0) {
    p.setPen(QPen(look_.border, 1));
    p.setBrush(Qt::NoBrush);
    // A 1 pixel pen is centred on its path. Moving the path in by half a pixel keeps the whole
    // line inside the widget, and the radius shrinks by the same half to stay parallel to the
    // fill.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), rad - 0.5, rad - 0.5);
  }
}

// ---- LessonLabel ------------------------------------------------------------

LessonLabel::LessonLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

// Guards the cached sizes: sizeHint(), minimumSizeHint() and heightForWidth() call it before they
// read them. It compares text, font, margins and wrapping with the values last measured, and on a
// difference empties everything. An invalid QSize means "not computed yet".
void LessonLabel::checkText() const {
  if (measuredText_ != text() || measuredFont_ != font() || hintMargins_ != contentsMargins() || hintWrap_ != wordWrap()) {
    heights_.clear();
    sizeHint_ = minimumSizeHint_ = QSize();
    measuredText_ = text();
    measuredFont_ = font();
    hintMargins_ = contentsMargins();
    hintWrap_ = wordWrap();
  }
}

// A selectable label measures its text through a text document, laid out
// again for each measure (twice: at the asked width, then back); the panel's
// code boxes hold whole programs. Plain text gets the same size from one
// text layout per line. A width below zero: unwrapped.
QSize LessonLabel::selectableTextSize(int width) const {
  const QMargins m = contentsMargins();
  qreal textWidth = 0, height = 0;
  QTextOption option;
  option.setWrapMode(width < 0 ? QTextOption::NoWrap : QTextOption::WordWrap);
  // Unwrapped text gets a line width so large that it is never reached. Wrapped text gets what the
  // margins leave, and at least 0 when the label is narrower than its margins.
  const qreal lineWidth = width < 0 ? 1e6 : std::max(0, width - m.left() - m.right());
  // A QTextLayout holds one paragraph, so the text is split at line ends first. An empty line
  // still yields one layout line, so blank lines in a program keep their height.
  for (const QString& line : text().split(u'\n')) {
    QTextLayout layout(line, font());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
      l.setLineWidth(lineWidth);
      textWidth = std::max(textWidth, l.naturalTextWidth());
      height += l.height();
    }
    layout.endLayout();
  }
  // Rounded up, so that a fraction of a pixel is not cut off: 100.2 becomes 101.
  return QSize(int(std::ceil(textWidth)) + m.left() + m.right(), int(std::ceil(height)) + m.top() + m.bottom())
      .expandedTo(minimumSize());
}

// Tells whether selectableTextSize() may replace QLabel's own measuring. It counts only the text
// and the contents margins, so a label with a frame, a margin or an indent must not use it. A
// negative indent, QLabel's default, adds nothing while the frame width is 0.
bool LessonLabel::measuresSelectablePlainText() const {
  return textFormat() == Qt::PlainText && textInteractionFlags() != Qt::NoTextInteraction && !text().isEmpty() && margin() == 0 &&
         frameWidth() == 0 && indent() <= 0;
}

// Unwrapped text asks for its full size. Wrapped text asks for its widest line, at most 60 average
// characters, and for the height of a single line; heightForWidth() gives the real height later.
// With 7 pixel characters the limit is 420: a 900 pixel line asks for 420, a 100 pixel line for
// 101, plus margins.
QSize LessonLabel::computeSizeHint() const {
  if (!wordWrap() && measuresSelectablePlainText()) return selectableTextSize(-1);
  if (!wordWrap()) return QLabel::sizeHint();
  const QFontMetrics fm(font());
  int widest = 0;
  for (const QString& line : text().split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  const QMargins m = contentsMargins();
  return {std::min(widest + 1, fm.averageCharWidth() * 60) + m.left() + m.right(), fm.lineSpacing() + m.top() + m.bottom()};
}

QSize LessonLabel::sizeHint() const {
  checkText();
  if (!sizeHint_.isValid()) sizeHint_ = computeSizeHint();
  return sizeHint_;
}

QSize LessonLabel::minimumSizeHint() const {
  checkText();
  if (!minimumSizeHint_.isValid()) {
    // Selectable text that does not wrap must not be squeezed below its full size. In codeBox()
    // this minimum is what makes the scroll area scroll long lines instead of cutting them.
    if (!wordWrap() && measuresSelectablePlainText()) {
      minimumSizeHint_ = sizeHint();
    } else if (!wordWrap()) {
      minimumSizeHint_ = QLabel::minimumSizeHint();
    } else {
      const QFontMetrics fm(font());
      const QMargins m = contentsMargins();
      // Wrapped text may shrink to about four characters, but never asks for more than its size
      // hint, so a label holding one digit stays small.
      minimumSizeHint_ = {std::min(sizeHint().width(), fm.averageCharWidth() * 4 + m.left() + m.right()),
                          fm.lineSpacing() + m.top() + m.bottom()};
    }
  }
  return minimumSizeHint_;
}

int LessonLabel::heightForWidth(int width) const {
  checkText();
  // A short list searched from the start. It holds at most 8 widths, and the oldest goes first
  // when a ninth arrives.
  for (const auto& [known, h] : heights_)
    if (known == width) return h;
  // Only wrapped, selectable plain text takes the fast way; everything else is left to QLabel.
  const int h = wordWrap() && measuresSelectablePlainText() ? selectableTextSize(width).height() : QLabel::heightForWidth(width);
  if (heights_.size() >= 8) heights_.removeFirst();
  heights_.append({width, h});
  return h;
}

// ---- LessonChipLabel --------------------------------------------------------

LessonChipLabel::LessonChipLabel(const QString& text, const QColor& color, const QColor& ground, qreal radius, QWidget* parent)
    : LessonLabel(text, parent), ground_(ground), radius_(radius) {
  // Plain text keeps characters such as < literal. It is also one of the conditions of
  // measuresSelectablePlainText(), which the selectable code chips in flow() rely on.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, color);
  setPalette(pal);
}

void LessonChipLabel::paintEvent(QPaintEvent* e) {
  {
    // The inner block ends this painter before the base class opens its own; two painters may not
    // be active on one widget at the same time.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ground_);
    // The radius is limited to half the shorter side. On a chip 20 pixels high, a radius of 4
    // stays 4 and one of 50 becomes 10, which gives round ends.
    const qreal rad = std::min<qreal>(radius_, std::min(width(), height()) / 2.0);
    p.drawRoundedRect(QRectF(rect()), rad, rad);
  }
  LessonLabel::paintEvent(e);
}

// ---- LessonRichText ---------------------------------------------------------

LessonRichText::LessonRichText(const QString& html, const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), color_(color) {
  setFont(font);
  // The document brings a margin of its own by default. With 0, the widget's contents margins are
  // the only ones, as the size calculations here assume.
  doc_.setDocumentMargin(0);
  doc_.setDefaultFont(font);
  doc_.setUndoRedoEnabled(false);
  doc_.setHtml(html);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Without this flag a layout would not ask heightForWidth() and would give wrapped text just the
  // one line of sizeHint().
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Needs no new layout: the colour is handed to the document only while painting.
void LessonRichText::setColor(const QColor& color) {
  color_ = color;
  update();
}

// The width left for the text, at least 1. A negative width would tell the document not to wrap at
// all, so a 10 pixel widget with margins of 10 on both sides gives 1, not -10.
int LessonRichText::textWidth(int width) const {
  const QMargins m = contentsMargins();
  return std::max(1, width - m.left() - m.right());
}

// The only place that sets the document's width, so laidOutWidth_ always tells how it is laid out:
// -1 is unwrapped, 1 or more is a wrapped width, and -2, set on a font change, matches no request
// and forces a new layout.
void LessonRichText::layOut(int textWidth) const {
  if (textWidth == laidOutWidth_) return;
  doc_.setTextWidth(textWidth);
  laidOutWidth_ = textWidth;
}

int LessonRichText::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  if (naturalWidth_ < 0) {
    // Unwrapped once: any width at least this wide gives the same height,
    // and layouts ask for many such widths while they work out size hints.
    layOut(-1);
    naturalWidth_ = int(std::ceil(doc_.idealWidth()));
    naturalHeight_ = int(std::ceil(doc_.size().height()));
  }
  const int w = textWidth(width);
  // With a natural width of 180, text widths of 180, 250 and 900 all return here without another
  // layout.
  if (w >= naturalWidth_) return naturalHeight_ + m.top() + m.bottom();
  int height = -1;
  // The kept heights belong to the text width alone. Margins are added on return, so changing them
  // does not make the list wrong.
  for (const auto& [known, h] : heights_)
    if (known == w) height = h;
  if (height < 0) {
    layOut(w);
    height = int(std::ceil(doc_.size().height()));
    if (heights_.size() >= 8) heights_.removeFirst();
    heights_.append({w, height});
  }
  return height + m.top() + m.bottom();
}

QSize LessonRichText::sizeHint() const {
  // Like a word-wrapped label: a moderate width. The height is one line: a
  // layout gives the text its height for the width it really gets.
  const QMargins m = contentsMargins();
  return {fontMetrics().averageCharWidth() * 60 + m.left() + m.right(), fontMetrics().lineSpacing() + m.top() + m.bottom()};
}

QSize LessonRichText::minimumSizeHint() const {
  const QMargins m = contentsMargins();
  return {fontMetrics().averageCharWidth() * 4 + m.left() + m.right(), fontMetrics().lineSpacing() + m.top() + m.bottom()};
}

void LessonRichText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Measuring may have left the document laid out for some other width, so the layout is brought
  // back to the real one before drawing.
  const int w = textWidth(width());
  // Text that fits unwrapped paints from the unwrapped layout.
  if (!(naturalWidth_ >= 0 && w >= naturalWidth_ && laidOutWidth_ == -1)) layOut(w);
  const QMargins m = contentsMargins();
  p.translate(m.left(), m.top());
  // Text without a colour of its own takes the palette's Text colour, which is how color_ takes
  // effect. The clip is relative to the painter moved by the margins, so it starts at 0, 0.
  QAbstractTextDocumentLayout::PaintContext ctx;
  ctx.palette = palette();
  ctx.palette.setColor(QPalette::Text, color_);
  ctx.clip = QRectF(0, 0, width() - m.left() - m.right(), height() - m.top() - m.bottom());
  doc_.documentLayout()->draw(&p, ctx);
}

void LessonRichText::changeEvent(QEvent* e) {
  // All measurements depend on the font. Resetting both widths makes the next request measure
  // afresh, and updateGeometry() tells the parent layout that the old hints no longer hold.
  if (e->type() == QEvent::FontChange) {
    doc_.setDefaultFont(font());
    laidOutWidth_ = -2;
    naturalWidth_ = -1;
    heights_.clear();
    updateGeometry();
  }
  QWidget::changeEvent(e);
}

// ---- LessonTextView ---------------------------------------------------------

QString LessonTextView::kindName(LessonBlock::Kind kind) {
  switch (kind) {
    case LessonBlock::Kind::gap: return QStringLiteral("gap");
    case LessonBlock::Kind::code: return QStringLiteral("code");
    case LessonBlock::Kind::flow: return QStringLiteral("flow");
    case LessonBlock::Kind::table: return QStringLiteral("table");
    case LessonBlock::Kind::callout: return QStringLiteral("callout");
    case LessonBlock::Kind::paragraph: return QStringLiteral("paragraph");
  }
  return {};
}

// Builds the markup for one line of runs. Each text is escaped first, so "a < b" shows as typed.
// baseWeight applies to plain runs only: bold is 700 in any case, and code keeps the normal weight
// even in a header of 600.
QString LessonTextView::runsHtml(const InlineRuns& runs, const LessonTextStyle& style, int baseWeight) {
  QString html;
  const QString chip = css(withAlpha(style.text, 20));
  for (const InlineRun& run : runs) {
    const QString text = run.text.toHtmlEscaped();
    switch (run.kind) {
      case InlineRun::Kind::plain:
        html += baseWeight == 400 ? text : QStringLiteral("<span style=\"font-weight:%1\">%2</span>").arg(baseWeight).arg(text);
        break;
      case InlineRun::Kind::bold:
        html += QStringLiteral("<span style=\"font-weight:700\">") + text + QStringLiteral("</span>");
        break;
      case InlineRun::Kind::code:
        // Thin spaces on both sides let the tinted ground reach slightly past the code. The last
        // arg() call fills in colour and text together, so a "%4" inside the lesson's code is not
        // taken for a placeholder.
        html += QStringLiteral("<span style=\"font-family:'%1'; font-size:%2px; background-color:%3\">&#8201;%4&#8201;</span>")
                    .arg(monoFamily().toHtmlEscaped())
                    .arg(style.codeSize())
                    .arg(chip, text);
        break;
    }
  }
  return html;
}

// pre-wrap keeps repeated spaces in the lesson text while lines still wrap at the widget's width.
LessonRichText* LessonTextView::formattedText(const QString& html, const LessonTextStyle& style, QWidget* parent) {
  return new LessonRichText(QStringLiteral("<div style=\"line-height:160%; white-space:pre-wrap\">") + html + QStringLiteral("</div>"),
                            bodyFont(style), style.text, parent);
}

// The parent may be null if the caller passes the label on to an owner, as codeBox() does with its
// scroll area.
QLabel* LessonTextView::plainLabel(const QString& text, const QColor& color, const QFont& font, QWidget* parent) {
  auto* l = new LessonLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  l->setFont(font);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  return l;
}

QWidget* LessonTextView::codeBox(const QString& code, int pixelSize, bool dark, QWidget* parent) {
  const QColor fg = dark ? QColor(0x81, 0xC7, 0x84) : QColor(0x2E, 0x7D, 0x32);
  const QColor bg = dark ? QColor(0x0F, 0x17, 0x2A) : QColor(0xF1, 0xF3, 0xF5);
  auto* box = new LessonBox({bg, Qt::transparent, Qt::transparent, 0, 8, false}, parent);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  // Created without a parent because setWidget() below takes ownership.
  QLabel* label = plainLabel(code, fg, monoFont(pixelSize), nullptr);
  label->setObjectName(QStringLiteral("codeBoxText"));
  label->setContentsMargins(12, 10, 12, 10);
  // Besides allowing copying, this flag makes the label use the fast measuring, together with its
  // plain text.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  auto* scroll = new QScrollArea(box);
  scroll->setObjectName(QStringLiteral("codeBox"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(label);
  label->setAutoFillBackground(false);  // setWidget turned it on; the box paints the ground
  // Short code is stretched to the width of the box; long code stops at the label's minimum size
  // and scrolls sideways.
  scroll->setWidgetResizable(true);
  // The box is as high as the whole code, so there is nothing to scroll vertically.
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setAutoFillBackground(false);
  scroll->horizontalScrollBar()->setStyleSheet(
      QStringLiteral("QScrollBar:horizontal { height: 6px; background: transparent; margin: 0 8px; }"
                     "QScrollBar::handle:horizontal { background: rgba(128,128,128,130); border-radius: 3px; min-width: 24px; }"
                     "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"));
  v->addWidget(scroll);
  // Ignored keeps a long code line from widening the lesson; the box takes the width it is given.
  // The height is fixed from the label: three lines of 16 pixels plus margins of 20 give 68, and
  // the 8 for the scroll bar make 76.
  box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  box->setMinimumWidth(40);
  // Room for the sideways scroll bar under the last line.
  box->setFixedHeight(label->sizeHint().height() + 8);
  return box;
}

LessonTextView::LessonTextView(const QString& text, const LessonTextStyle& style, QWidget* parent)
    : QWidget(parent), style_(style) {
  setObjectName(QStringLiteral("lessonText"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  for (const LessonBlock& block : LessonText::parse(text).blocks()) {
    QWidget* w = build(block);
    // Replaces any object name the builder gave the outer widget, so set names that must last on
    // inner widgets. kinds_ keeps the same order as the blocks in the layout.
    w->setObjectName(QStringLiteral("lessonBlock:") + kindName(block.kind));
    kinds_.append(block.kind);
    v->addWidget(w);
    // A gap is itself 8 pixels high and adds nothing below. Between a paragraph and a code block
    // with a gap between them there are 8 + 8 = 16 pixels.
    const int below = block.kind == LessonBlock::Kind::gap ? 0 : block.kind == LessonBlock::Kind::paragraph ? 8 : 12;
    if (below) v->addSpacing(below);
  }
}

QWidget* LessonTextView::build(const LessonBlock& block) {
  switch (block.kind) {
    case LessonBlock::Kind::gap: {
      auto* gap = new QWidget(this);
      gap->setFixedHeight(8);
      return gap;
    }
    case LessonBlock::Kind::code: return codeBox(block.code, style_.codeSize(), style_.dark, this);
    case LessonBlock::Kind::callout: return callout(block);
    case LessonBlock::Kind::table: return table(block);
    case LessonBlock::Kind::flow: return flow(block);
    case LessonBlock::Kind::paragraph: return paragraph(block);
  }
  // Every path returns a widget, since the constructor uses the result without a null check.
  return new QWidget(this);
}

QWidget* LessonTextView::paragraph(const LessonBlock& block) {
  QString html;
  for (const ParagraphLine& line : block.lines) {
    // Line breaks come only from this count, so the parser decides how many empty lines stand
    // between two lines of a paragraph.
    for (int i = 0; i < line.breaksBefore; ++i) html += QStringLiteral("<br>");
    switch (line.kind) {
      case ParagraphLine::Kind::bullet:
        html += QStringLiteral("\u2022\u2002") + runsHtml(line.runs, style_);
        break;
      case ParagraphLine::Kind::numbered:
        html += QStringLiteral("<span style=\"font-weight:600\">") + line.number.toHtmlEscaped() +
                QStringLiteral(". </span>") + runsHtml(line.runs, style_);
        break;
      case ParagraphLine::Kind::rule:
        // A rule is just a separator; its runs are not used.
        html += QStringLiteral("<hr style=\"margin-top:8px; margin-bottom:8px\">");
        break;
      case ParagraphLine::Kind::plain:
        html += runsHtml(line.runs, style_);
        break;
    }
  }
  return formattedText(html, style_, this);
}

QWidget* LessonTextView::callout(const LessonBlock& block) {
  QColor accent = kBlue;
  Icon icon = Icon::info;
  QColor pale(0xE3, 0xF2, 0xFD);
  // Any kind other than "tip" and "warn" keeps the blue info look set above.
  if (block.callout == u"tip") {
    accent = kGreen;
    icon = Icon::lightbulb;
    pale = QColor(0xE8, 0xF5, 0xE9);
  } else if (block.callout == u"warn") {
    accent = kOrange;
    icon = Icon::warning;
    pale = QColor(0xFF, 0xF3, 0xE0);
  }
  // The pale grounds are meant for light pages. In dark style the accent itself serves as ground
  // at 26 of 255, about a tenth.
  if (style_.dark) pale = withAlpha(accent, 0x1A);
  auto* box = new LessonBox({pale, Qt::transparent, accent, 4, 6, false}, this);
  box->setProperty("calloutKind", block.callout);
  auto* v = new QVBoxLayout(box);
  // The stripe's 4 pixels are already in the box's own margins, so the content starts 18 pixels
  // from the left edge.
  v->setContentsMargins(14, 10, 12, 10);
  v->setSpacing(4);
  auto* head = new QHBoxLayout;
  head->setSpacing(6);
  head->addWidget(iconLabel(icon, accent, 16, box));
  QFont titleFont;
  titleFont.setPixelSize(12);
  titleFont.setWeight(QFont::Bold);
  QLabel* title = plainLabel(LessonText::calloutTitle(block.callout), accent, titleFont, box);
  title->setObjectName(QStringLiteral("calloutTitle"));
  head->addWidget(title);
  head->addStretch(1);
  v->addLayout(head);
  QStringList lines;
  for (const InlineRuns& runs : block.calloutLines) lines.append(runsHtml(runs, style_));
  v->addWidget(formattedText(lines.join(QStringLiteral("<br>")), style_, box));
  return box;
}

QWidget* LessonTextView::table(const LessonBlock& block) {
  // A table without a header has no columns. It becomes a widget of height 0, so its block still
  // has a place in the layout.
  if (block.header.isEmpty()) {
    auto* none = new QWidget(this);
    none->setFixedHeight(0);
    return none;
  }
  const QColor teal = style_.dark ? kTealDark : kTeal;
  auto* box = new LessonBox({Qt::transparent, teal, Qt::transparent, 0, 8, false}, this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  // The header alone sets the number of columns: extra cells in a row are dropped, and
  // cells.value() fills missing ones with an empty default cell.
  const int columns = int(block.header.size());
  const QColor divider = withAlpha(teal, 90);
  const auto vline = [&](int row, int column) {
    QWidget* d = bar(divider, box);
    d->setFixedWidth(1);
    grid->addWidget(d, row, column);
  };
  const auto cell = [&](const TableCell& c, bool header) -> QWidget* {
    // Header cells always show their formatted runs, even with a mark. In body cells a mark
    // switches to an icon followed by c.text in the fixed-width font.
    if (header || c.mark == TableCell::Mark::none) {
      LessonRichText* l = formattedText(runsHtml(c.runs, style_, header ? 600 : 400), style_, box);
      l->setContentsMargins(10, 6, 10, 6);
      return l;
    }
    auto* w = new QWidget(box);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(10, 6, 10, 6);
    h->setSpacing(6);
    const bool yes = c.mark == TableCell::Mark::yes;
    QLabel* mark = iconLabel(yes ? Icon::checkCircle : Icon::blocked, yes ? kGreen : kOrange, 16, w);
    mark->setObjectName(yes ? QStringLiteral("cellMark:yes") : QStringLiteral("cellMark:no"));
    h->addWidget(mark);
    h->addWidget(plainLabel(c.text, style_.text, monoFont(style_.codeSize() + 1, QFont::DemiBold), w));
    h->addStretch(1);
    return w;
  };
  // Columns: cell, divider, cell, ... ; rows: header, then line + row pairs.
  const auto addRow = [&](const QList<TableCell>& cells, int row, bool header) {
    for (int c = 0; c < columns; ++c) {
      QWidget* w = cell(cells.value(c), header);
      // Body rows sit at grid rows 2, 4, 6, and (row - 1) / 2 turns these into 0, 1, 2, so the
      // names count table rows and not dividers.
      w->setObjectName(header ? QStringLiteral("tableHeader:%1").arg(c) : QStringLiteral("tableCell:%1:%2").arg((row - 1) / 2).arg(c));
      grid->addWidget(w, row, 2 * c);
      if (c + 1 < columns) vline(row, 2 * c + 1);
    }
  };
  // Created before the header cells, so it lies beneath them in the same grid row. Its radius of 7
  // fits inside the table's radius of 8 with the 1 pixel border between.
  auto* band = new LessonBox({withAlpha(teal, style_.dark ? 60 : 38), Qt::transparent, Qt::transparent, 0, 7, true}, box);
  grid->addWidget(band, 0, 0, 1, 2 * columns - 1);
  addRow(block.header, 0, true);
  for (int r = 0; r < block.rows.size(); ++r) {
    QWidget* line = bar(withAlpha(style_.text, 30), box);
    line->setFixedHeight(1);
    // Spans cells and dividers: three columns take 2 * 3 - 1 = 5 grid columns. Row 0 has its line
    // at grid row 1 and its cells at 2.
    grid->addWidget(line, 2 * r + 1, 0, 1, 2 * columns - 1);
    addRow(block.rows[r], 2 * r + 2, false);
  }
  // Only the cell columns share spare width; the dividers between them keep their 1 pixel.
  for (int c = 0; c < columns; ++c) grid->setColumnStretch(2 * c, 1);
  return box;
}

QWidget* LessonTextView::flow(const LessonBlock& block) {
  const QColor accent = style_.dark ? kTealDark : kTeal;
  auto* card = new LessonBox({Qt::transparent, withAlpha(accent, 120), Qt::transparent, 0, 8, false}, this);
  auto* v = new QVBoxLayout(card);
  v->setContentsMargins(0, 0, 0, 9);
  v->setSpacing(0);
  auto* band = new LessonBox({withAlpha(accent, style_.dark ? 60 : 38), Qt::transparent, Qt::transparent, 0, 7, true}, card);
  auto* bh = new QHBoxLayout(band);
  bh->setContentsMargins(12, 8, 12, 8);
  bh->setSpacing(8);
  bh->addWidget(iconLabel(Icon::tree, accent, 16, band));
  bh->addWidget(formattedText(runsHtml(block.flowTitle, style_, 600), style_, band), 1);
  v->addWidget(band);
  v->addSpacing(10);
  for (int i = 0; i < block.branches.size(); ++i) {
    const FlowBranch& b = block.branches[i];
    // Every branch but the first gets a connector above it, shown or not. At 28 pixels it falls
    // within the icon's span, which starts at 10 + 3 + 10 = 23 and is 18 wide.
    if (i > 0) {
      QWidget* connector = bar(accent, card);
      connector->setFixedSize(2, 10);
      auto* row = new QHBoxLayout;
      row->setContentsMargins(0, 0, 0, 0);
      row->addSpacing(28);
      row->addWidget(connector);
      row->addStretch(1);
      v->addLayout(row);
    }
    const QColor color = branchColor(b.style);
    QWidget* box = b.shown ? static_cast<QWidget*>(new LessonBox({withAlpha(color, style_.dark ? 26 : 13), Qt::transparent, color, 3, 6, false}, card))
                           : new QWidget(card);
    box->setObjectName(QStringLiteral("flowBranch:%1").arg(i));
    box->setProperty("branchStyle", QString::fromLatin1(branchStyleName(b.style)));
    auto* outer = new QHBoxLayout;
    outer->setContentsMargins(10, 0, 10, 0);
    outer->addWidget(box);
    v->addLayout(outer);
    // A branch that is not shown keeps an empty box of height 0, so the number in "flowBranch:"
    // still matches its index in block.branches and its style can be read.
    if (!b.shown) {
      box->setFixedHeight(0);
      continue;
    }
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(10, 8, 10, 8);
    h->setSpacing(10);
    QLabel* icon = iconLabel(branchIcon(b.style), color, 18, box);
    h->addWidget(icon, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    if (!b.label.isEmpty()) {
      LessonRichText* label = formattedText(runsHtml(b.labelRuns, style_, 600), style_, box);
      label->setObjectName(QStringLiteral("branchLabel"));
      // formattedText() starts with the normal text colour; the label takes the colour of its
      // branch instead.
      label->setColor(color);
      col->addWidget(label);
    }
    if (!b.code.isEmpty()) {
      auto* code = new LessonChipLabel(b.code, style_.text, withAlpha(accent, style_.dark ? 40 : 24), 4, box);
      code->setObjectName(QStringLiteral("branchCode"));
      // Must come after construction, because LessonChipLabel centres its text.
      code->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      code->setWordWrap(true);
      code->setTextInteractionFlags(Qt::TextSelectableByMouse);
      code->setFont(monoFont(style_.codeSize()));
      // The chip paints its ground over its whole area, so these margins are the space between the
      // ground's edge and the code.
      code->setContentsMargins(8, 4, 8, 4);
      col->addWidget(code);
    }
    if (!b.result.isEmpty()) {
      QLabel* result = plainLabel(QStringLiteral("\u2192 ") + b.result, style_.dark ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x75, 0x75, 0x75),
                                  monoFont(style_.codeSize()), box);
      result->setObjectName(QStringLiteral("branchResult"));
      result->setWordWrap(true);
      col->addWidget(result);
    }
    // The column takes all width beside the icon, so labels, code and results wrap at the edge of
    // the box.
    h->addLayout(col, 1);
  }
  return card;
}
