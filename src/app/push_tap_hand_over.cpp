/*
 * Holds one pending tap and drives it with a single-shot timer until the opener succeeds or the
 * attempts run out. A newer tap replaces the waiting one and starts the count afresh.
 */
#include "app/push_tap_hand_over.h"

#include "services/core/logging.h"

PushTapHandOver::PushTapHandOver(Opener tryOpen, QObject* parent, int retryMs, int maxAttempts)
    : QObject(parent), tryOpen_(std::move(tryOpen)), retryMs_(retryMs), maxAttempts_(maxAttempts) {
  retry_.setSingleShot(true);
  connect(&retry_, &QTimer::timeout, this, &PushTapHandOver::attempt);
}

void PushTapHandOver::handleTap(const QString& clickAction, const QVariantMap& data) {
  if (clickAction != QLatin1String(kOpenTeacherPanelAction)) return;
  pending_ = pushTapContextFrom(data);
  attempts_ = 0;
  retry_.start(0);  // after the current frame
}

void PushTapHandOver::attempt() {
  if (!pending_) return;
  ++attempts_;
  if (tryOpen_ && tryOpen_(*pending_)) {
    pending_.reset();
    Q_EMIT opened();
    return;
  }
  // With a limit of 3, the first two failures start the timer again and the third gives up.
  if (attempts_ >= maxAttempts_) {
    pending_.reset();
    qCWarning(lcApp).noquote() << "[quorvane] push tap dropped: no navigator";
    Q_EMIT gaveUp();
    return;
  }
  retry_.start(retryMs_);
}
