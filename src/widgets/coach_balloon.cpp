/*
 * Draws the coach card and lays out its parts by hand. setState() copies a CoachBalloonState,
 * fills in the texts, shows or hides the parts and ends in fitHeight(), which fixes the card's
 * height to what arrange() reports. arrange() walks the items of stack_ for measuring and for
 * placing, so the height promised by heightForWidth() matches the height the parts really take.
 * Button clicks change nothing here: they leave as signals, and new content comes in with the next
 * setState(). Colours follow their own path, restyle() for the parts and frameColor() for the
 * border.
 */
#include "widgets/coach_balloon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/coach_target_diagram.h"
#include "widgets/fc_buttons.h"
#include "widgets/fc_theme.h"
#include "painters/icons.h"

namespace {

// The leading FF is the alpha byte, so these three are opaque. Tints are made where they are used,
// through rgba() for style sheets and setAlphaF() for the frame.
const QColor kGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kOrange = QColor::fromRgba(0xFFFFA726);
const QColor kHint = QColor::fromRgba(0xFFE8930C);

// Style sheet form of a colour, its own alpha multiplied by the factor: kHint at 0.12 becomes
// "rgba(232,147,12,0.120)". The colour is taken by value, so the caller's keeps its alpha.
QString rgba(QColor c, double alpha = 1) {
  c.setAlphaF(c.alphaF() * alpha);
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}


// Drawn at double resolution to stay sharp on dense screens: size 17 gives 34 x 34 pixels, while
// the ratio of 2 lets the code below draw in units from 0 to 17. The ratio has to be set before
// the painter opens on the pixmap, since the painter takes its scale from it.
QPixmap checkCircle(int size) {
  QPixmap pm(size * 2, size * 2);
  pm.setDevicePixelRatio(2);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
  p.setPen(QPen(Qt::white, size / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath tick;
  tick.moveTo(size * 0.28, size * 0.52);
  tick.lineTo(size * 0.44, size * 0.68);
  tick.lineTo(size * 0.72, size * 0.36);
  p.setBrush(Qt::NoBrush);
  p.drawPath(tick);
  return pm;
}

QPixmap bulb(int size) {
  QPixmap pm(size * 2, size * 2);
  pm.setDevicePixelRatio(2);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  paintIcon(p, Icon::lightbulb, QRectF(0, 0, size, size), kOrange, kIconPanel);
  return pm;
}

// Same doubled pixmap as checkCircle(). At size 15 the tip is at (7.5, 1) and the base runs from
// 0.5 to 14.5 at y 13.5; the mark is a stroke from y 5.7 to 9.6 with a dot at 12, round because of
// the pen's round cap.
QPixmap warningTriangle(int size) {
  QPixmap pm(size * 2, size * 2);
  pm.setDevicePixelRatio(2);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath tri;
  tri.moveTo(size / 2.0, 1);
  tri.lineTo(size - 0.5, size - 1.5);
  tri.lineTo(0.5, size - 1.5);
  tri.closeSubpath();
  p.fillPath(tri, kHint);
  p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(size / 2.0, size * 0.38), QPointF(size / 2.0, size * 0.64));
  p.drawPoint(QPointF(size / 2.0, size * 0.8));
  return pm;
}

}  // namespace

// The balloon's buttons: right-aligned, 4 apart, wrapping to a new line
// when the panel is too narrow for them.
class CoachButtonRow : public QWidget {
 public:
  explicit CoachButtonRow(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  // Takes the buttons to lay out, in order from left to right. It neither shows nor hides them, so
  // the caller must hide those it leaves out. Placing at once matters because a new set at an
  // unchanged width brings no resize event.
  void setButtons(QList<QWidget*> shown) {
    shown_ = std::move(shown);
    updateGeometry();
    place(width());
  }
  bool hasHeightForWidth() const override { return true; }
  // The cast is harmless: with apply false, place() only measures and moves no button.
  int heightForWidth(int w) const override { return const_cast<CoachButtonRow*>(this)->place(w, false); }
  // The size for one unwrapped line; the height of wrapped lines comes from heightForWidth().
  QSize sizeHint() const override {
    int w = 0, h = 0;
    for (QWidget* b : shown_) {
      w += b->sizeHint().width() + 4;
      h = std::max(h, b->sizeHint().height());
    }
    return QSize(w, h);
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // A second line of buttons needs its height from the layout.
    const int h = place(width());
    // Setting the height sends another resize event; the comparison ends that loop once the height
    // fits, and h is 0 when there are no buttons.
    if (h > 0 && h != height()) setFixedHeight(h);
  }

 private:
  // Lines from the top; each line right-aligned. Returns the height.
  int place(int width, bool apply = true) {
    // Starts with one empty line so that lines.last() is valid from the first button on.
    QList<QList<QWidget*>> lines{{}};
    int used = 0;
    for (QWidget* b : shown_) {
      const int bw = b->sizeHint().width();
      // Buttons 80, 60 and 70 wide in a row of 200: the first two use 144, and 144 + 4 + 70 = 218
      // is too much, so the third starts a new line. The isEmpty() test lets a button wider than
      // the row stay on its line instead of leaving an empty one above it.
      if (!lines.last().isEmpty() && used + 4 + bw > width) {
        lines.append(QList<QWidget*>());
        used = 0;
      }
      used += (lines.last().isEmpty() ? 0 : 4) + bw;
      lines.last() << b;
    }
    int y = 0;
    for (const QList<QWidget*>& line : lines) {
      int lineW = 0, lineH = 0;
      for (QWidget* b : line) {
        lineW += b->sizeHint().width() + (b == line.first() ? 0 : 4);
        lineH = std::max(lineH, b->sizeHint().height());
      }
      // In that example the first line starts at x = 200 - 144 = 56 and the second at 130.
      int x = width - lineW;
      for (QWidget* b : line) {
        // Buttons take the height of the tallest one on their line, so their backgrounds line up.
        if (apply) b->setGeometry(x, y, b->sizeHint().width(), lineH);
        x += b->sizeHint().width() + 4;
      }
      y += lineH + (line == lines.last() ? 0 : 4);
    }
    return y;
  }
  QList<QWidget*> shown_;
};

FlowBuilderCoachBalloon::FlowBuilderCoachBalloon(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setMaximumWidth(kMaxWidth);

  // The parts top to bottom; placed by arrange() at the width the panel
  // gives (a box layout would squeeze the drawing to fit its own guess).
  stack_ = new QVBoxLayout;
  auto* box = stack_;
  box->setContentsMargins(14, 10, 14, 12);
  box->setSpacing(0);

  auto* head = new QHBoxLayout;
  head->setContentsMargins(0, 0, 0, 0);
  head->setSpacing(7);
  icon_ = new QLabel(this);
  icon_->setFixedSize(17, 17);
  header_ = new QLabel(this);
  header_->setWordWrap(true);
  QFont hf = header_->font();
  hf.setPixelSize(13);  // 12.5 rounded to whole pixels
  hf.setBold(true);
  header_->setFont(hf);
  closeIcon_ = new QToolButton(this);
  closeIcon_->setAutoRaise(true);
  closeIcon_->setFixedSize(20, 20);
  closeIcon_->setIconSize(QSize(16, 16));
  closeIcon_->setToolTip(QStringLiteral("Tutup"));
  head->addWidget(icon_);
  head->addWidget(header_, 1);
  head->addWidget(closeIcon_);
  box->addLayout(head);
  box->addSpacing(8);

  diagram_ = new FlowTargetDiagram(this);
  box->addWidget(diagram_);
  box->addSpacing(10);

  // Plain text keeps any markup in the coach's texts visible as typed. Pixel sizes are whole
  // numbers, so 11.5 becomes 12.
  auto label = [this](double px, bool italic) {
    auto* l = new QLabel(this);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(qRound(px));
    f.setItalic(italic);
    l->setFont(f);
    return l;
  };
  instruction_ = label(13, false);
  explanation_ = label(11.5, true);
  finishedTitle_ = label(13, false);
  finishedHint_ = label(12, false);
  // The running and finished texts take turns in the same two places: setState() shows
  // instruction_ or finishedTitle_ above the gap, and explanation_ or finishedHint_ below it.
  box->addWidget(instruction_);
  box->addWidget(finishedTitle_);
  box->addSpacing(6);
  box->addWidget(explanation_);
  box->addWidget(finishedHint_);

  hintBox_ = new QWidget(this);
  // restyle() selects the box by this name, so the two must change together.
  hintBox_->setObjectName(QStringLiteral("coachHint"));
  auto* hintRow = new QHBoxLayout(hintBox_);
  hintRow->setContentsMargins(9, 7, 9, 7);
  hintRow->setSpacing(7);
  hintIcon_ = new QLabel(hintBox_);
  hintIcon_->setFixedSize(15, 15);
  hintIcon_->setPixmap(warningTriangle(15));
  hint_ = new QLabel(hintBox_);
  hint_->setWordWrap(true);
  hint_->setTextFormat(Qt::PlainText);
  QFont hintFont = hint_->font();
  hintFont.setPixelSize(12);
  hint_->setFont(hintFont);
  hintRow->addWidget(hintIcon_, 0, Qt::AlignTop);
  hintRow->addWidget(hint_, 1);
  box->addSpacing(8);
  box->addWidget(hintBox_);
  box->addSpacing(10);

  buttons_ = new CoachButtonRow(this);
  auto button = [this](const QString& text) {
    auto* b = new QToolButton(buttons_);
    b->setText(text);
    b->setAutoRaise(true);
    b->setIconSize(QSize(16, 16));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
  };
  prev_ = button(QStringLiteral("Kembali"));
  next_ = button(QStringLiteral("Lanjut"));
  close_ = button(QStringLiteral("Batal"));
  prev_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  next_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  next_->setLayoutDirection(Qt::RightToLeft);  // the arrow after the word
  box->addWidget(buttons_);

  // eventFilter() sees key presses of just these four buttons; a button added later needs the
  // filter too.
  for (QToolButton* b : {prev_, next_, close_, closeIcon_}) b->installEventFilter(this);
  connect(prev_, &QToolButton::clicked, this, &FlowBuilderCoachBalloon::prevRequested);
  connect(next_, &QToolButton::clicked, this, &FlowBuilderCoachBalloon::nextRequested);
  connect(close_, &QToolButton::clicked, this, &FlowBuilderCoachBalloon::closeRequested);
  connect(closeIcon_, &QToolButton::clicked, this, &FlowBuilderCoachBalloon::closeRequested);
  // Needed here because setDark() returns early when the value is unchanged, so setDark(false) on
  // a new balloon would style nothing.
  restyle();
  setState(state_);
}

// The stack is not installed on the widget (arrange() places its parts).
FlowBuilderCoachBalloon::~FlowBuilderCoachBalloon() { delete stack_; }

QString FlowBuilderCoachBalloon::headerText() const { return header_->text(); }

// Visibility and texts must be settled before fitHeight() at the end, as arrange() skips hidden
// parts and measures the wrapped texts.
void FlowBuilderCoachBalloon::setState(const CoachBalloonState& s) {
  state_ = s;
  header_->setText(s.finished ? QStringLiteral("Coach Flowchart — Selesai")
                              : QStringLiteral("Coach Flowchart — Langkah %1/%2").arg(s.stepNumber).arg(s.totalSteps));
  icon_->setPixmap(s.finished ? checkCircle(17) : bulb(17));
  instruction_->setVisible(!s.finished);
  instruction_->setText(s.instruction);
  explanation_->setVisible(!s.finished && s.explanation.has_value());
  explanation_->setText(s.explanation.value_or(QString()));
  // An empty hint counts as none; otherwise an empty framed box would show.
  const bool hint = !s.finished && s.hintText && !s.hintText->isEmpty();
  hintBox_->setVisible(hint);
  hint_->setText(s.hintText.value_or(QString()));
  finishedTitle_->setVisible(s.finished);
  finishedTitle_->setText(CoachBalloonState::finishedTitle());
  finishedHint_->setVisible(s.finished);
  finishedHint_->setText(CoachBalloonState::finishedRunHint());
  prev_->setEnabled(s.canPrev);
  next_->setEnabled(s.canNext);
  // Set before setButtons(), which measures the button with its new word.
  close_->setText(s.finished ? QStringLiteral("Tutup") : QStringLiteral("Batal"));
  if (s.finished) {
    prev_->hide();
    next_->hide();
    buttons_->setButtons({close_});
  } else {
    prev_->show();
    next_->show();
    buttons_->setButtons({prev_, next_, close_});
  }
  close_->show();
  fitHeight();
  update();
}

// Before the balloon has a width, the maximum stands in for it.
void FlowBuilderCoachBalloon::fitHeight() {
  // The height follows the width (wrapped texts, wrapped buttons).
  const int h = arrange(width() > 0 ? width() : kMaxWidth, true);
  // setFixedHeight() leads back here through resizeEvent(); the second pass finds the same height
  // and stops.
  if (h > 0 && h != height()) setFixedHeight(h);
}

void FlowBuilderCoachBalloon::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  fitHeight();
}

void FlowBuilderCoachBalloon::setDark(bool dark) {
  if (dark_ == dark) return;
  dark_ = dark;
  restyle();
}

// Read at paint time from state_, so setState() needs only update() to change the border.
QColor FlowBuilderCoachBalloon::frameColor() const {
  QColor c = state_.finished ? kGreen : kOrange;
  c.setAlphaF(state_.finished ? 0.7 : 0.55);
  return c;
}

void FlowBuilderCoachBalloon::restyle() {
  const QColor text = FcTheme::text(dark_);
  diagram_->setDark(dark_);
  header_->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(text)));
  instruction_->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(text)));
  explanation_->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(text, 0.72)));
  finishedTitle_->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(text)));
  finishedHint_->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(text, 0.75)));
  // The name selector keeps the border and tint on the box itself, away from the icon and label
  // inside it.
  hintBox_->setStyleSheet(QStringLiteral("#coachHint { background: %1; border: 1px solid %2; border-radius: 8px; }")
                              .arg(rgba(kHint, 0.12), rgba(kHint, 0.45)));
  hint_->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(rgba(kHint)));
  hintIcon_->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  closeIcon_->setIcon(iconSet(Icon::close, [&] {
    QColor c = text;
    c.setAlphaF(0.6);
    return c;
  }(), 16, IconSetKind::sharp));
  closeIcon_->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 6px; padding: 2px; }"
                                           "QToolButton:pressed { background: %1; }")
                                .arg(rgba(text, 0.15)));
  const QColor accent = FcTheme::accent(dark_);
  prev_->setIcon(iconSet(Icon::back, accent, 16, IconSetKind::sharp));
  next_->setIcon(iconSet(Icon::forward, accent, 16, IconSetKind::sharp));
  for (QToolButton* b : {prev_, next_, close_})
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 6px; padding: 5px 8px; color: %1;"
                                    " font-weight: 600; }"
                                    "QToolButton:disabled { color: %2; }"
                                    "QToolButton:hover, QToolButton:focus { background: %3; }")
                         .arg(rgba(accent), rgba(text, 0.38), rgba(accent, 0.12)));
  update();
}

bool FlowBuilderCoachBalloon::eventFilter(QObject* watched, QEvent* event) {
  // Enter presses the focused button, as Space does.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* b = qobject_cast<QToolButton*>(watched);
    // A disabled button does not swallow Enter; the key goes on to the default handling.
    if (b && b->isEnabled() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      b->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

int FlowBuilderCoachBalloon::heightForWidth(int width) const {
  return const_cast<FlowBuilderCoachBalloon*>(this)->arrange(width, false);
}

// Works on stack_ as a plain list of widgets, nested layouts and spacers, from top to bottom. The
// item order set in the constructor is therefore the order on the card.
int FlowBuilderCoachBalloon::arrange(int width, bool apply) {
  const QMargins m = stack_->contentsMargins();
  // At the full width of 470 the side margins of 14 leave 442 for the parts; a wider request is
  // cut to 470 first.
  const int inner = std::min(width, kMaxWidth) - m.left() - m.right();
  int y = m.top();
  for (int i = 0; i < stack_->count(); ++i) {
    QLayoutItem* item = stack_->itemAt(i);
    int h = 0;
    if (QWidget* w = item->widget()) {
      // isHidden() rather than isVisible(): until the balloon itself is shown no child is visible,
      // and the height would shrink to header, spacers and margins.
      if (w->isHidden()) continue;
      // Wrapped labels and the button row grow as the width shrinks, so their height is asked for
      // at the inner width.
      h = w->hasHeightForWidth() ? w->heightForWidth(inner) : w->sizeHint().height();
      if (apply) w->setGeometry(m.left(), y, inner, h);
    } else if (QLayout* l = item->layout()) {
      h = l->hasHeightForWidth() ? l->heightForWidth(inner) : l->sizeHint().height();
      if (apply) l->setGeometry(QRect(m.left(), y, inner, h));
    } else {
      // Spacers keep their height even when the part next to them is hidden.
      h = item->sizeHint().height();
    }
    y += h;
  }
  // These 3 pixels match the 3 that paintEvent() leaves free below the card; change both together.
  return y + m.bottom() + 3;  // the shadow under the card
}

QSize FlowBuilderCoachBalloon::sizeHint() const { return QSize(kMaxWidth, heightForWidth(kMaxWidth)); }

void FlowBuilderCoachBalloon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1 wide border on pixel centres, which keeps its straight edges
  // crisp.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // Elevation: a soft shadow under the card.
  p.setPen(Qt::NoPen);
  // Three translucent layers, each a pixel narrower on both sides and starting a pixel lower than
  // the one before. They share the bottom edge and overlap, so the shadow is darker towards the
  // middle and fades at its ends.
  for (int i = 1; i <= 3; ++i) {
    p.setBrush(QColor(0, 0, 0, dark_ ? 22 : 10));
    p.drawRoundedRect(card.adjusted(i - 1, i + 1, 1 - i, 0), 14, 14);
  }
  p.setBrush(FcTheme::panelBg(dark_));
  p.setPen(QPen(frameColor(), 1));
  // Painted last, over the shadow, so that only the lowest 3 pixels of the layers stay in view.
  p.drawRoundedRect(card.adjusted(0, 0, 0, -3), 14, 14);
}
