/*
 * Runs a tour over a window in which a fade can carry a function to call at its end. next() fades
 * the balloon out, swaps in the following step, scrolls to its target if needed and fades back in;
 * close() fades out, reports and schedules the deletion. relayout() works out the geometry, and
 * onFrame() applies it with the current fade to the mask layer and the balloon, so a relayout()
 * has to come first. The window keeps a pointer to its running tour in a property.
 */
#include "widgets/coach_overlay.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "painters/coach_painters.h"
#include "widgets/fc_theme.h"

namespace {

const char* kOverlayProperty = "_quorvane_coach_overlay";

bool isDarkWindow(const QWidget* w) { return w->palette().color(QPalette::Window).lightness() < 128; }

}  // namespace

// The dimmed screen, the ring, the balloon's shadow and the arrow. Takes no
// mouse input: clicks outside the balloon reach the screen below.
class CoachMaskLayer : public QWidget {
 public:
  explicit CoachMaskLayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }
  // relayout() and onFrame() write these fields from outside and then request a repaint. card is
  // in window coordinates; the layer covers the window from its origin, so no mapping is needed.
  CoachMaskPainter mask;
  std::optional<CoachArrowPainter> arrow;
  QRectF card;
  double fade = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    mask.paint(p, rect());
    if (fade > 0 && !card.isEmpty()) {
      // Elevation: a few soft rounded rectangles under the card.
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      // The rectangles overlap, so the shadow is darkest next to the card and thins outwards. With
      // i = 6 it reaches 2 above the card and 10 below, because of the shift of 4; at fade 0.5
      // each layer has alpha 5.
      for (int i = 1; i <= 6; ++i) {
        p.setBrush(QColor(0, 0, 0, int(10 * fade)));
        p.drawRoundedRect(card.adjusted(-i, -i + 4, i, i + 4), 12 + i, 12 + i);
      }
    }
    if (arrow) arrow->paint(p, fade);
  }
};

// The balloon: title, text and the two buttons on a rounded card.
class CoachBalloonCard : public QWidget {
 public:
  explicit CoachBalloonCard(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(16, 16, 16, 16);
    box->setSpacing(0);
    title = new QLabel(this);
    title->setWordWrap(true);
    QFont tf = title->font();
    tf.setPixelSize(20);
    tf.setWeight(QFont::DemiBold);
    title->setFont(tf);
    body = new QLabel(this);
    body->setWordWrap(true);
    QFont bf = body->font();
    bf.setPixelSize(14);
    body->setFont(bf);
    cancel = new QPushButton(QStringLiteral("Batal"), this);
    next = new QPushButton(QStringLiteral("Berikutnya"), this);
    for (QPushButton* b : {cancel, next}) {
      b->setFocusPolicy(Qt::StrongFocus);
      b->setCursor(Qt::PointingHandCursor);
      b->installEventFilter(this);
    }
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(next);
    box->addWidget(title);
    box->addSpacing(8);
    box->addWidget(body);
    box->addSpacing(16);
    box->addLayout(row);
    setTabOrder(cancel, next);
    // onFrame() drives the fade through this effect. Opacity 0 hides the card but does not stop
    // clicks or keys, so next() and close() need their busy_ and closing_ guards.
    opacity = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(opacity);
  }

  void applyTheme(bool dark) {
    surface = FcTheme::panelBg(dark);
    const QColor text = FcTheme::text(dark), accent = dark ? QColor(0xFF26A69A) : FcTheme::accent(false);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(text.name(QColor::HexArgb)));
    body->setStyleSheet(QStringLiteral("color: %1;").arg(FcTheme::textMuted(dark).name(QColor::HexArgb)));
    cancel->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 8px 12px; color: %1; font-weight: 600;"
                                         " border-radius: 6px; background: transparent; }"
                                         "QPushButton:hover, QPushButton:focus { background: %2; }")
                              .arg(accent.name(), FcTheme::overlaySoft(dark).name(QColor::HexArgb)));
    next->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 8px 16px; color: white; font-weight: 600;"
                                       " border-radius: 18px; background: %1; }"
                                       "QPushButton:focus { border: 2px solid %2; }")
                            .arg(accent.name(), dark ? QStringLiteral("#B2DFDB") : QStringLiteral("#004D40")));
  }

  QLabel* title;
  QLabel* body;
  QPushButton* cancel;
  QPushButton* next;
  QGraphicsOpacityEffect* opacity;
  QColor surface = Qt::white;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(surface);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Enter presses the focused button, as Space does; Escape is "Batal".
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(watched)) {
          b->click();
          // Consumes the key, so that it does not travel on to the card's parents after the click.
          return true;
        }
      }
      if (key == Qt::Key_Escape && qobject_cast<QPushButton*>(watched)) {
        cancel->click();
        return true;
      }
    }
    return QWidget::eventFilter(watched, event);
  }
};

// steps must not be empty, since showStep() reads the first one at once; runCoachOverlay() checks
// this.
CoachOverlay::CoachOverlay(QWidget* window, QList<CoachStep> steps, std::function<void(bool)> onFinished,
                           std::function<void(int)> onStepChanged, QScrollArea* scroll)
    : QObject(window),
      window_(window),
      steps_(std::move(steps)),
      onFinished_(std::move(onFinished)),
      onStepChanged_(std::move(onStepChanged)),
      scroll_(scroll) {
  window->setProperty(kOverlayProperty, QVariant::fromValue(static_cast<QObject*>(this)));
  mask_ = new CoachMaskLayer(window);
  card_ = new CoachBalloonCard(window);
  card_->applyTheme(isDarkWindow(window));
  connect(card_->next, &QPushButton::clicked, this, &CoachOverlay::next);
  connect(card_->cancel, &QPushButton::clicked, this, &CoachOverlay::close);
  anim_.setDuration(kFadeMs);
  anim_.setEasingCurve(QEasingCurve::InOutCubic);
  anim_.setStartValue(0.0);
  anim_.setEndValue(1.0);
  connect(&anim_, &QVariantAnimation::valueChanged, this, &CoachOverlay::onFrame);
  connect(&anim_, &QVariantAnimation::finished, this, [this] {
    // Taken out of afterFade_ before the call, because the function may itself call fadeTo() and
    // store a new one, which clearing afterwards would lose.
    if (auto then = std::exchange(afterFade_, nullptr)) then();
  });
  window->installEventFilter(this);
  showStep();
  mask_->show();
  card_->show();
  // The order matters: the mask goes above the window's other children, then the card above the
  // mask, so the dimming does not cover the balloon.
  mask_->raise();
  card_->raise();
  // Start: the fade-in at once; after the first frame the step callback and the scroll.
  fadeTo(1, nullptr);
  // Deferred to the event loop, so the constructor has returned before onStepChanged_ gets 0. With
  // this as context, the timer is dropped if the tour is deleted first.
  QTimer::singleShot(0, this, [this] {
    if (onStepChanged_) onStepChanged_(0);
    ensureTargetVisible([this] { relayout(); });
  });
}

// Also runs for a tour that is replaced or goes down with its window, so onFinished_ is not called
// here. The property is cleared only while it still points to this tour.
CoachOverlay::~CoachOverlay() {
  if (window_) {
    window_->removeEventFilter(this);
    if (window_->property(kOverlayProperty).value<QObject*>() == this) window_->setProperty(kOverlayProperty, {});
  }
  delete mask_;
  delete card_;
}

CoachOverlay* CoachOverlay::current(QWidget* window) {
  return window ? qobject_cast<CoachOverlay*>(window->property(kOverlayProperty).value<QObject*>()) : nullptr;
}

QWidget* CoachOverlay::balloon() const { return card_; }
QWidget* CoachOverlay::maskLayer() const { return mask_; }
QPushButton* CoachOverlay::nextButton() const { return card_->next; }
QPushButton* CoachOverlay::cancelButton() const { return card_->cancel; }

std::optional<QRectF> CoachOverlay::targetRect() const {
  if (index_ >= steps_.size() || !window_) return std::nullopt;
  QWidget* target = steps_[index_].target;
  if (!target || !target->isVisible() || target->window() != window_->window()) return std::nullopt;
  const QPoint topLeft = target->mapTo(window_, QPoint(0, 0));
  const QRectF r(topLeft, target->size());
  // Partly inside is enough and the rectangle is not clipped: in a window 800 wide, a target at x
  // = 780 with width 100 gives 780 to 880.
  if (!r.intersects(QRectF(window_->rect()))) return std::nullopt;
  return r;
}

// The texts are set before relayout(), because the card's height follows from how they wrap.
void CoachOverlay::showStep() {
  const CoachStep& step = steps_[index_];
  card_->title->setText(step.title);
  card_->body->setText(step.body);
  card_->next->setText(index_ == steps_.size() - 1 ? QStringLiteral("Selesai") : QStringLiteral("Berikutnya"));
  relayout();
  card_->next->setFocus(Qt::OtherFocusReason);
}

// Runs for a new step, after the scroll check and on a window resize. placement_, the card's size
// and the hole must be set before onFrame(), which reads all three.
void CoachOverlay::relayout() {
  if (!window_) return;
  const QRect area = window_->rect();
  mask_->setGeometry(area);
  const std::optional<QRectF> target = targetRect();
  // The width does not depend on the target; the height follows the text at that width.
  const int width = int(CoachTourLayout::place(area.size(), std::nullopt).width);
  const int height = card_->layout()->heightForWidth(width);
  placement_ = CoachTourLayout::place(area.size(), target, height);
  card_->setFixedWidth(width);
  card_->setFixedHeight(height);
  mask_->mask.hole = target;
  onFrame();
}

void CoachOverlay::onFrame() {
  const double t = fade();
  const double h = card_->height();
  // The balloon slides in from 10 % of its height, moving away from the target.
  const double offset = 0.1 * h * (1 - t) * (placement_.above ? 1 : -1);
  // With height 200 and the balloon above its target, it starts 20 lower at fade 0, is 10 lower at
  // 0.5 and rests at 1; below the target the sign flips.
  card_->move(int(placement_.left), int(placement_.top + offset));
  card_->opacity->setOpacity(t);
  // The shadow and the arrow use the resting position, so they fade in place while the card
  // slides.
  const QRectF card(placement_.left, placement_.top, card_->width(), h);
  mask_->card = card;
  mask_->fade = t;
  if (const std::optional<QRectF> target = mask_->mask.hole) {
    const auto [start, end] = CoachTourLayout::arrowEnds(card, *target, placement_.above);
    mask_->arrow = CoachArrowPainter{start, end};
  } else {
    mask_->arrow.reset();
  }
  mask_->update();
}

// Starts from the current opacity: a fade-out that interrupts a fade-in at 0.4 goes from 0.4 to 0
// without a jump, still over the full kFadeMs. A function left from the interrupted fade is
// replaced and never runs. If the value is already reached, the new function runs inside this
// call.
void CoachOverlay::fadeTo(double value, std::function<void()> then) {
  anim_.stop();
  const double from = fade();
  afterFade_ = std::move(then);
  if (from == value) {
    if (auto t = std::exchange(afterFade_, nullptr)) t();
    return;
  }
  anim_.setStartValue(from);
  anim_.setEndValue(value);
  anim_.start();
}

// Jumping to the end emits finished at once, so the stored function runs inside this call. After
// next(), that can start the fade-in of the following step, which takes a second call to finish.
void CoachOverlay::finishFade() {
  if (anim_.state() != QAbstractAnimation::Running) return;
  anim_.setCurrentTime(anim_.duration());
}

// busy_ stays true through the fade-out and the scroll, so extra clicks in that time do not skip a
// step.
void CoachOverlay::next() {
  if (busy_ || closing_) return;
  busy_ = true;
  const int from = index_;
  fadeTo(0, [this, from] {
    if (const auto& onNext = steps_[from].onNext) {
      try {
        onNext();
      } catch (...) {
        // A step's callback never stops the tour.
      }
    }
    if (from + 1 < steps_.size()) {
      index_ = from + 1;
      showStep();
      if (onStepChanged_) onStepChanged_(index_);
      ensureTargetVisible([this] {
        busy_ = false;
        if (!window_) return;
        relayout();
        anim_.setStartValue(0.0);
        fadeTo(1, nullptr);
      });
    } else {
      busy_ = false;
      closing_ = false;
      // The fade is already 0, so close() ends the tour inside this call, without a second fade.
      close();
    }
  });
}

// During the fade-out of next(), this replaces the stored function: the step's onNext does not run
// and no further step is shown.
void CoachOverlay::close() {
  if (closing_) return;
  closing_ = true;
  fadeTo(0, [this] {
    card_->hide();
    mask_->hide();
    if (onFinished_) onFinished_(true);
    deleteLater();
  });
}

// Calls then at once when there is nothing to scroll, otherwise about 200 ms later: 150 of
// scrolling and 50 of waiting. Any overlap with the viewport counts as visible.
void CoachOverlay::ensureTargetVisible(std::function<void()> then) {
  QScrollArea* area = scroll_;
  QWidget* target = index_ < steps_.size() ? steps_[index_].target.data() : nullptr;
  if (!area || !target || !area->widget() || !area->widget()->isAncestorOf(target)) {
    then();
    return;
  }
  QScrollBar* bar = area->horizontalScrollBar();
  const int x = target->mapTo(area->viewport(), QPoint(0, 0)).x();
  const int w = target->width(), v = area->viewport()->width();
  if (x + w > 0 && x < v) {
    then();
    return;
  }
  // With the bar at 300 and the target at x = 500 the goal is 750, which puts the target at 50. If
  // the bar ends at 600, the target lands at 200.
  const int goal = std::clamp(bar->value() + x - 50, 0, bar->maximum());
  auto* scroll = new QVariantAnimation(this);
  scroll->setDuration(150);
  scroll->setEasingCurve(QEasingCurve::InOutCubic);
  scroll->setStartValue(bar->value());
  scroll->setEndValue(goal);
  QPointer<QScrollBar> guard(bar);
  connect(scroll, &QVariantAnimation::valueChanged, this, [guard](const QVariant& v) {
    if (guard) guard->setValue(v.toInt());
  });
  connect(scroll, &QVariantAnimation::finished, this, [this, then = std::move(then)] {
    QTimer::singleShot(50, this, then);
  });
  scroll->start(QAbstractAnimation::DeleteWhenStopped);
}

// The event is passed on, so the window still handles its own resize.
bool CoachOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) relayout();
  return QObject::eventFilter(watched, event);
}

CoachOverlay* runCoachOverlay(QWidget* context, std::function<void(bool)> onFinished, QList<CoachStep> steps,
                              std::function<void(int)> onStepChanged, QScrollArea* scroll) {
  if (steps.isEmpty() || !context) return nullptr;
  QWidget* window = context->window();
  // Deleted directly, not through close(), so the property is cleared before the new tour sets it;
  // the old tour's onFinished is not called.
  if (CoachOverlay* running = CoachOverlay::current(window)) delete running;
  return new CoachOverlay(window, std::move(steps), std::move(onFinished), std::move(onStepChanged), scroll);
}
