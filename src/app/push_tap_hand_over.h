#pragma once
// Opens the teacher panel for a tapped push message once the navigator
// exists: the first attempt after the current frame, then every 150 ms, at
// most kPushTapMaxAttempts times.

#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <functional>

#include "services/platform/push_context.h"

class PushTapHandOver : public QObject {
  Q_OBJECT
 public:
  // `tryOpen` opens the panel and returns true, or returns false while there is
  // no navigator yet.
  using Opener = std::function<bool(const PushTapContext&)>;
  explicit PushTapHandOver(Opener tryOpen, QObject* parent = nullptr,
                           int retryMs = kPushTapRetryMs, int maxAttempts = kPushTapMaxAttempts);

  // The push service's tap handler: only "open_teacher_panel" opens anything.
  void handleTap(const QString& clickAction, const QVariantMap& data);

  bool pending() const { return pending_.has_value(); }
  int attempts() const { return attempts_; }

 Q_SIGNALS:
  void opened();
  void gaveUp();

 private:
  void attempt();

  Opener tryOpen_;
  QTimer retry_;
  std::optional<PushTapContext> pending_;
  int attempts_ = 0;
  int retryMs_;
  int maxAttempts_;
};
