/*
 * Runs one job at a time: push() arranges a start from the event loop, startNext() runs the front
 * job, and the done callback handed to that job arranges the next start.
 */
#include "services/editing/doc_op_queue.h"

#include <QPointer>
#include <QTimer>

void DocOpQueue::push(Job job) {
  jobs_.push_back(std::move(job));
  if (!running_ && !scheduled_) {
    scheduled_ = true;
    // Never from inside enqueue(): the caller finishes its own work first.
    QTimer::singleShot(0, this, [this] { startNext(); });
  }
}

void DocOpQueue::startNext() {
  scheduled_ = false;
  if (running_ || jobs_.empty()) return;
  running_ = true;
  Job job = std::move(jobs_.front());
  jobs_.pop_front();
  // A job may finish after the queue is destroyed; the guarded pointer then makes done() do
  // nothing.
  QPointer<DocOpQueue> self(this);
  job([self] {
    if (!self) return;
    self->running_ = false;
    if (!self->jobs_.empty() && !self->scheduled_) {
      self->scheduled_ = true;
      QTimer::singleShot(0, self, [s = self.data()] { s->startNext(); });
    }
  });
}
