/*
 * Polls a host for its viewport size through a closure that reschedules itself with single-shot
 * timers. The closure holds a pointer to itself, which keeps it alive between timers until an
 * answer or an error clears it.
 */
#include "services/core/view_host.h"

#include <QObject>
#include <QTimer>
#include <memory>

void whenViewportReady(const ExampleViewHost* host, QObject* context, int intervalMs, int maxWaits,
                       std::function<void(std::optional<QSizeF>)> ready, std::function<void(QString)> failed) {
  // Shared because each run works on a copy of the closure; with maxWaits 3 the host is asked at
  // most four times.
  auto waits = std::make_shared<int>(0);
  auto step = std::make_shared<std::function<void()>>();
  *step = [host, context, intervalMs, maxWaits, ready, failed, waits, step] {
    std::optional<QSizeF> size;
    try {
      size = host ? host->viewportSize() : std::nullopt;
    } catch (const std::exception& e) {
      *step = nullptr;  // break the self-reference
      if (failed) failed(QString::fromUtf8(e.what()));
      return;
    }
    const bool empty = !size || size->width() == 0 || size->height() == 0;
    if (empty && *waits < maxWaits && context) {
      ++*waits;
      QTimer::singleShot(intervalMs, context, [step] {
        auto f = *step;  // the call may reset *step
        if (f) f();
      });
      return;
    }
    *step = nullptr;
    if (ready) ready(size);
  };
  auto first = *step;
  first();
}
