#pragma once
// Runs asynchronous operations on one document strictly one after another, in
// the order they were queued, so that two actions that both rebuild the
// document (a new flowchart while an example is still being inserted) never
// interleave. Each operation starts only once every earlier one's result has
// completed, successfully or not, and never inside enqueue() itself: even on
// an idle queue it starts from the event loop. The caller gets the
// operation's own outcome, its failure included; a failure never blocks or
// fails the operations queued after it.
//
//   DocOpQueue queue;
//   QFuture<bool> started = queue.enqueue<bool>([&] { return newDocument(); });

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <deque>
#include <exception>
#include <functional>
#include <memory>

class DocOpQueue : public QObject {
  Q_OBJECT
 public:
  explicit DocOpQueue(QObject* parent = nullptr) : QObject(parent) {}

  template <typename T>
  QFuture<T> enqueue(std::function<QFuture<T>()> op) {
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> result = promise->future();
    promise->start();
    push([this, op = std::move(op), promise](std::function<void()> done) {
      QFuture<T> f;
      try {
        f = op();
      } catch (...) {
        promise->setException(std::current_exception());
        promise->finish();
        done();
        return;
      }
      auto* watcher = new QFutureWatcher<T>(this);
      connect(watcher, &QFutureWatcherBase::finished, this, [watcher, f, promise, done]() mutable {
        watcher->deleteLater();
        try {
          if constexpr (std::is_void_v<T>) {
            f.waitForFinished();
            if (f.isCanceled()) promise->future().cancel();
          } else if (f.isCanceled() || f.resultCount() == 0) {
            f.waitForFinished();  // rethrows a stored failure
            promise->future().cancel();
          } else {
            promise->addResult(f.result());
          }
        } catch (...) {
          promise->setException(std::current_exception());
        }
        promise->finish();
        done();
      });
      watcher->setFuture(f);
    });
    return result;
  }

  // Operations queued and not yet finished, the running one included.
  int pending() const { return int(jobs_.size()) + (running_ ? 1 : 0); }

 private:
  using Job = std::function<void(std::function<void()> done)>;
  void push(Job job);
  void startNext();

  std::deque<Job> jobs_;
  bool running_ = false;
  bool scheduled_ = false;
};
