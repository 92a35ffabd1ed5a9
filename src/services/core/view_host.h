#pragma once
// What an engine service may ask of the view that shows a document: its
// viewport's size and the canvas point under a view point. The canvas
// implements it; the example inserter and the framing use it without knowing
// any widget.
//
// A viewport is ready once it has been laid out with a non-empty size. A
// widget only gets there after the event loop has run, so a caller that needs
// the size right after creating the view waits with whenViewportReady().

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class QObject;

// Raised by a host whose viewport exists but has never been laid out.
class ViewportNotLaidOut : public std::runtime_error {
 public:
  ViewportNotLaidOut() : std::runtime_error("the canvas viewport has not been laid out yet") {}
};

// The part of a view that panels cover, in view units: framing leaves it free.
struct ViewInset {
  qreal left = 0, top = 0, right = 0, bottom = 0;
};

class ExampleViewHost {
 public:
  virtual ~ExampleViewHost() = default;
  // Size of the viewport in view units; nullopt while it is not on screen.
  // Throws ViewportNotLaidOut for a viewport that was never laid out.
  virtual std::optional<QSizeF> viewportSize() const = 0;
  // The canvas point under a view point (inverse of the view transform);
  // nullopt when the transform cannot be inverted.
  virtual std::optional<QPointF> viewToCanvas(QPointF viewPoint) const = 0;
};

// Asks the host for its viewport size now and, while it has none or an empty
// one, again every `intervalMs`, at most `maxWaits` times; then calls `ready`
// with the last answer (which may still be empty or nullopt). A host that was
// never laid out ends the wait at once: `failed` gets the error's text and
// `ready` is not called. Without a host the answer is nullopt at once;
// without a `context` there is no waiting. Pending waits end silently when
// `context` is destroyed; `host` must live as long as `context`.
void whenViewportReady(const ExampleViewHost* host, QObject* context, int intervalMs, int maxWaits,
                       std::function<void(std::optional<QSizeF>)> ready,
                       std::function<void(QString)> failed = {});
