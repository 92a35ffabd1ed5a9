#pragma once
// MobileViewControl: moves the phone screen's view under program control —
// fitting the chart (or the empty canvas) into the viewport, zooming about
// the viewport's centre, animating from one view to another, focusing a node
// (the run's view following), and framing the chart after its content was
// replaced — and runs the travelling-arrow pulse. Pinch, pan and wheel are
// the canvas's own; their limits 0.2 ... 1.5 bind the user, not these
// operations (a fit may go down to 0.05).
//
// Animations tick on the screen's clock and write the state's view on every
// frame; overlapping animations all run, and the one that ends last leaves
// its view. They belong to this object: stopAll() (the screen closing) ends
// them without calling anyone back.

#include <QEasingCurve>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <functional>
#include <optional>

#include "controllers/mobile/mobile_clock.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "models/flow_node.h"

class MobileViewControl : public QObject {
  Q_OBJECT
 public:
  static constexpr double kMinZoom = 0.2, kMaxZoom = 1.5, kMinFitZoom = 0.05;
  static constexpr double kZoomIn = 1.25, kZoomOut = 0.8;
  static constexpr int kFitAttempts = 6, kFitRetryMs = 80;
  static constexpr int kZoomMs = 200, kFitMs = 350, kPulseMs = 900, kFrameMs = 16;

  MobileViewControl(MobileEditorState& state, MobileClock clock, QObject* parent = nullptr);
  ~MobileViewControl() override;

  // The laid-out size of the scene view, none before it is laid out.
  std::function<std::optional<QSizeF>()> viewportSize;
  // The screen's width, and its height less the top inset and 112 (the
  // bars), for a view that never got laid out.
  std::function<QSizeF()> screenFallback;

  // ---- the numbers -----------------------------------------------------------------------------
  // The fit of the nodes' boxes (plus 160 around them) into the viewport, or
  // of the whole empty canvas.
  static MobileView fitView(const QList<FlowNode>& nodes, QSizeF viewport);
  // The zoom about the viewport's centre (none when the clamped scale does
  // not change).
  static std::optional<MobileView> zoomedView(const MobileView& from, double factor, QSizeF viewport);
  // The run's focus on a node centred at `position`: scale 0.45 * W / 140,
  // the node at mid-width and at (H - 300) / 2 (H / 2 on a short view).
  static MobileView focusView(QPointF position, QSizeF viewport);
  static double focusScale(double width);
  // The view moved so that the scene, grown by 3000 on every side, is not
  // panned out of sight (the user's pans and pinches are held to it).
  static MobileView clampedToMargin(const MobileView& view, QSizeF viewport);
  static double focusY(double height);

  // ---- operations ------------------------------------------------------------------------------------
  // Waits (80 ms at a time, six times) for the layout, then
  // fits, at once or animated over `animateMs`.
  void centerView(std::optional<int> animateMs = std::nullopt, std::function<void()> done = {});
  // 1.25 in, 0.8 out, animated over 200 ms.
  void zoomBy(double factor);
  // From the current view to `target`.
  void animateTo(const MobileView& target, int ms = kZoomMs, QEasingCurve curve = QEasingCurve::OutCubic,
                 std::function<void()> done = {});
  // The node focus over 350 ms; nothing for a missing node.
  void centerOnNode(NodeId id, std::function<void()> done = {});
  // Frames every node (padding 0.12, scale at most 1.5),
  // or fits the empty canvas at once.
  void postInsertCenter(int durationMs = kFitMs, std::function<void()> done = {});
  // Selects the node, restarts the pulse and
  // moves the view onto it over the override, else the step delay (within
  // 100 ... 3000 ms). Without a laid-out view it does nothing. `done` runs
  // when the view has arrived (or at once).
  void centerAndHighlightNode(NodeId id, QPointF position, std::optional<int> durationMsOverride,
                              std::function<void()> done = {});
  // The 900 ms travelling-arrow pulse, from 0 again.
  void restartPulse();

  bool isAnimating() const { return !animations_.isEmpty(); }
  // Ends every animation and the pulse without calling back.
  void stopAll();

 private:
  struct Animation {
    quint64 id;
    qint64 start;
    int duration;
    MobileView from, to;
    QEasingCurve curve;
    std::function<void()> done;
  };
  void centerViewAttempt(std::optional<int> animateMs, std::function<void()> done, int attempt);
  void waitForLayout(std::function<void(QSizeF)> then, int attempt = 0);
  QSizeF viewportOrFallback() const;
  void scheduleFrame();
  void frame();

  MobileEditorState& state_;
  MobileClock clock_;
  QList<Animation> animations_;
  quint64 nextId_ = 1;
  bool frameScheduled_ = false;
  std::optional<qint64> pulseStart_;
  quint64 generation_ = 0;  // raised by stopAll: waits scheduled before it are void
};
