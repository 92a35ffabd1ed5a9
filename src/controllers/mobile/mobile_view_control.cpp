/*
 * Computes views (a scale s and a shift tx, ty, so that scene x appears at x * s + tx) and moves
 * the editor state to them, at once or by animation. The static functions do the arithmetic; the
 * operations choose a target, waiting for the layout where needed, and queue it. One pending clock
 * callback at a time drives frame(), which advances all queued animations and the pulse and asks
 * for another frame while something is left. Completion callbacks run after that, so they may
 * start new movements.
 */
#include "controllers/mobile/mobile_view_control.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controllers/desktop/view_transform.h"
#include "models/flowchart_model.h"
#include "services/examples/example_utils.h"

namespace {

// std::clamp hands a NaN back unchanged, so the replacement has to happen before the callers
// clamp. An infinite scale also becomes 0.85, not the upper limit.
double usableScale(double s) { return std::isfinite(s) ? s : 0.85; }

}  // namespace

// Both viewport callbacks start out empty and may be set later; each use tests them first.
MobileViewControl::MobileViewControl(MobileEditorState& state, MobileClock clock, QObject* parent)
    : QObject(parent), state_(state), clock_(std::move(clock)) {}

MobileViewControl::~MobileViewControl() = default;

// ---- the numbers ---------------------------------------------------------------------------

MobileView MobileViewControl::fitView(const QList<FlowNode>& nodes, QSizeF viewport) {
  const double W = viewport.width(), H = viewport.height();
  if (nodes.isEmpty()) {
    const double s = std::clamp(usableScale(std::min(W / kCanvasWidth, H / kCanvasHeight)), kMinZoom, kMaxZoom);
    return {s, W / 2 - kCanvasWidth / 2 * s, H / 2 - kCanvasHeight / 2 * s};
  }
  // The bounds start inside out, so the first box replaces all four. The empty list has returned
  // already, which keeps the infinities out of the arithmetic below.
  double l = std::numeric_limits<double>::infinity(), t = l, r = -l, b = -l;
  for (const FlowNode& n : nodes) {
    const QRectF box = n.boundingRect();
    l = std::min(l, box.left());
    t = std::min(t, box.top());
    r = std::max(r, box.right());
    b = std::max(b, box.bottom());
  }
  // 320 is the 160 margin on both sides. Nodes spanning 280 x 480 in a 300 x 600 viewport give 600
  // x 800, ratios 0.5 and 0.75, and so the scale 0.5: the smaller ratio makes both directions fit.
  const double cw = std::max(1.0, r - l + 320), ch = std::max(1.0, b - t + 320);
  const double s = std::clamp(usableScale(std::min(W / cw, H / ch)), kMinFitZoom, kMaxZoom);
  const double cx = (l + r) / 2, cy = (t + b) / 2;
  // The 50 is subtracted after scaling, so the chart sits 50 viewport units above the middle at
  // any zoom.
  return {s, W / 2 - cx * s, H / 2 - cy * s - 50};
}

std::optional<MobileView> MobileViewControl::zoomedView(const MobileView& from, double factor, QSizeF viewport) {
  const double s0 = from.s;
  const double s1 = std::clamp(s0 * factor, kMinZoom, kMaxZoom);
  // At a limit the clamp returns the old scale (1.5 * 1.25 is cut back to 1.5), and no animation
  // is started for it. The zero test protects the division below.
  if (s1 == s0 || s0 == 0) return std::nullopt;
  const double W = viewport.width(), H = viewport.height();
  // (W / 2 - tx) / s0 is the scene point under the centre, and the new shift puts it back there.
  // With W = 400, tx = 100 and a zoom from 1 to 1.25 that point is 100 and the new tx is 200 - 125
  // = 75.
  return MobileView{s1, W / 2 - (W / 2 - from.tx) / s0 * s1, H / 2 - (H / 2 - from.ty) / s0 * s1};
}

// A width of 400 gives 180 / 140, about 1.29; a width of 600 would give 1.93 and is held at 1.5.
double MobileViewControl::focusScale(double width) { return std::clamp(0.45 * width / 140, kMinZoom, kMaxZoom); }

// A height of 700 gives 200. At exactly 300 the half-height rule applies and gives 150, not 0.
double MobileViewControl::focusY(double height) { return height > 300 ? (height - 300) / 2 : height / 2; }

MobileView MobileViewControl::focusView(QPointF position, QSizeF viewport) {
  const double s = focusScale(viewport.width());
  return {s, viewport.width() / 2 - position.x() * s, focusY(viewport.height()) - position.y() * s};
}

MobileView MobileViewControl::clampedToMargin(const MobileView& view, QSizeF viewport) {
  ViewTransform bounds;
  bounds.setCanvasSize(viewport);
  return MobileView::of(bounds.clampedToMargin(view.matrix()));
}

// ---- operations --------------------------------------------------------------------------------

QSizeF MobileViewControl::viewportOrFallback() const {
  if (viewportSize)
    if (const std::optional<QSizeF> v = viewportSize(); v && !v->isEmpty()) return *v;
  return screenFallback ? screenFallback() : QSizeF(400, 600);
}

void MobileViewControl::centerView(std::optional<int> animateMs, std::function<void()> done) {
  centerViewAttempt(animateMs, std::move(done), 0);
}

void MobileViewControl::centerViewAttempt(std::optional<int> animateMs, std::function<void()> done, int attempt) {
  const std::optional<QSizeF> laidOut = viewportSize ? viewportSize() : std::nullopt;
  // Attempts 0 to 5 each wait once, at most 480 ms together; attempt 6 goes on with the fallback
  // size.
  if ((!laidOut || laidOut->isEmpty()) && attempt < kFitAttempts) {
    // The generation is remembered with the wait. If stopAll() runs meanwhile, the retry does
    // nothing and `done` is dropped uncalled.
    const quint64 generation = generation_;
    clock_.clock->after(kFitRetryMs, this, [this, animateMs, done = std::move(done), attempt, generation]() mutable {
      if (generation == generation_) centerViewAttempt(animateMs, std::move(done), attempt + 1);
    });
    return;
  }
  // The nodes are read only after the wait, so the fit covers the chart as it is then.
  const MobileView target = fitView(state_.model().nodes(), viewportOrFallback());
  if (!animateMs || *animateMs < 1) {
    state_.setView(target);
    if (done) done();
    return;
  }
  animateTo(target, *animateMs, QEasingCurve::InOutCubic, std::move(done));
}

void MobileViewControl::zoomBy(double factor) {
  // The zoom starts from the view of this moment, even in mid-animation, so a quick second press
  // builds on the scale reached so far and not on the first press's target.
  if (const std::optional<MobileView> target = zoomedView(state_.view(), factor, viewportOrFallback()))
    animateTo(*target, kZoomMs, QEasingCurve::OutCubic);
}

void MobileViewControl::animateTo(const MobileView& target, int ms, QEasingCurve curve, std::function<void()> done) {
  if (!state_.isShown()) {
    // Nothing moves on a closed screen; whoever waits goes on at once.
    if (done) done();
    return;
  }
  animations_.append(Animation{nextId_++, clock_.now(), ms, state_.view(), target, curve, std::move(done)});
  scheduleFrame();
}

void MobileViewControl::centerOnNode(NodeId id, std::function<void()> done) {
  const FlowNode* node = state_.model().findNode(id);
  if (!node) {
    if (done) done();
    return;
  }
  // The position is passed by value, so the node pointer is no longer needed once listeners are
  // notified of the selection.
  centerAndHighlightNode(id, node->position, kFitMs, std::move(done));
}

void MobileViewControl::waitForLayout(std::function<void(QSizeF)> then, int attempt) {
  const std::optional<QSizeF> laidOut = viewportSize ? viewportSize() : std::nullopt;
  if (laidOut && !laidOut->isEmpty()) {
    then(*laidOut);
    return;
  }
  // Ten waits here, up to 800 ms, before the fallback size is used.
  if (attempt >= 10) {
    then(viewportOrFallback());
    return;
  }
  const quint64 generation = generation_;
  clock_.clock->after(kFitRetryMs, this, [this, then = std::move(then), attempt, generation]() mutable {
    if (generation == generation_) waitForLayout(std::move(then), attempt + 1);
  });
}

void MobileViewControl::postInsertCenter(int durationMs, std::function<void()> done) {
  const QList<FlowNode>& nodes = state_.model().nodes();
  if (nodes.isEmpty()) {
    centerView(std::nullopt, std::move(done));
    return;
  }
  waitForLayout([this, durationMs, done = std::move(done)](QSizeF viewport) mutable {
    QList<NodeId> ids;
    // The ids are collected again after the wait, since the chart may have changed in the
    // meantime.
    for (const FlowNode& n : state_.model().nodes()) ids << n.id;
    const std::optional<QTransform> t = frameTransformFor(state_.model().nodes(), ids, viewport, kMaxZoom, 0.12);
    if (!t) {
      if (done) done();
      return;
    }
    if (durationMs < 1) {
      state_.setView(MobileView::of(*t));
      if (done) done();
      return;
    }
    animateTo(MobileView::of(*t), durationMs, QEasingCurve::InOutCubic, std::move(done));
  });
}

void MobileViewControl::centerAndHighlightNode(NodeId id, QPointF position, std::optional<int> durationMsOverride,
                                               std::function<void()> done) {
  const std::optional<QSizeF> viewport = viewportSize ? viewportSize() : std::nullopt;
  // Tested before any state changes, so without a layout neither the selection nor the pulse is
  // touched, and `done` still runs.
  if (!viewport || viewport->isEmpty()) {
    if (done) done();
    return;
  }
  state_.selectedNodeId = id;
  state_.notify();
  restartPulse();
  const int ms = std::clamp(durationMsOverride.value_or(state_.stepDelayMs()), 100, 3000);
  animateTo(focusView(position, *viewport), ms, QEasingCurve::InOutCubic, std::move(done));
}

void MobileViewControl::restartPulse() {
  if (!state_.isShown()) return;
  pulseStart_ = clock_.now();
  state_.pulse = 0;
  Q_EMIT state_.pulseChanged();
  scheduleFrame();
}

void MobileViewControl::stopAll() {
  ++generation_;
  // A frame already scheduled still fires, finds nothing to move and does not schedule another.
  // frameScheduled_ stays set until then, so a movement started in between uses that frame and no
  // second chain begins.
  animations_.clear();
  pulseStart_.reset();
}

void MobileViewControl::scheduleFrame() {
  if (frameScheduled_) return;
  frameScheduled_ = true;
  // Frames come every 16 ms, and one falls exactly on the end of each
  // animation, so an animation takes its duration and no more.
  const qint64 now = clock_.now();
  qint64 delay = kFrameMs;
  // An animation of 200 ms that began 192 ms ago shortens the delay from 16 to 8. An overdue one
  // gives a negative value, which is raised to 0 below.
  for (const Animation& a : animations_) delay = std::min(delay, a.start + a.duration - now);
  if (pulseStart_) delay = std::min(delay, *pulseStart_ + kPulseMs - now);
  clock_.clock->after(int(std::max<qint64>(0, delay)), this, [this] {
    frameScheduled_ = false;
    frame();
  });
}

void MobileViewControl::frame() {
  const qint64 now = clock_.now();
  // Callbacks are collected and run after the loop, because one that calls animateTo() or
  // stopAll() would change the list while it is being walked.
  QList<std::function<void()>> finished;
  for (qsizetype i = 0; i < animations_.size();) {
    const Animation& a = animations_[i];
    // A duration of zero or less counts as finished, which also avoids dividing by it.
    const double t = a.duration <= 0 ? 1.0 : std::clamp(double(now - a.start) / a.duration, 0.0, 1.0);
    const double v = a.curve.valueForProgress(t);
    state_.setView({a.from.s + (a.to.s - a.from.s) * v, a.from.tx + (a.to.tx - a.from.tx) * v,
                    a.from.ty + (a.to.ty - a.from.ty) * v});
    if (t >= 1.0) {
      if (a.done) finished << a.done;
      // `a` refers into the list, so its callback is copied out before the removal. The index
      // stays put because the next animation moves into this place.
      animations_.removeAt(i);
    } else {
      ++i;
    }
  }
  if (pulseStart_) {
    const double p = std::clamp(double(now - *pulseStart_) / kPulseMs, 0.0, 1.0);
    state_.pulse = p;
    Q_EMIT state_.pulseChanged();
    // The end value 1 is announced before the pulse is dropped, so listeners see it finish.
    if (p >= 1.0) pulseStart_.reset();
  }
  if (!animations_.isEmpty() || pulseStart_) scheduleFrame();
  for (const auto& done : finished) done();
}
