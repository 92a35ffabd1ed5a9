// The document-operation queue: order, failure isolation, never synchronous.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPromise>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

#include "services/editing/doc_op_queue.h"

namespace {

// An operation that finishes `ms` milliseconds after it starts.
QFuture<int> later(int ms, int value, QStringList& log, const QString& name, bool fail = false) {
  log << name + QStringLiteral(" start");
  // The lambda below outlives this call and may be copied, while QPromise can only be moved. The
  // shared pointer keeps one promise alive until the timer has fired.
  auto promise = std::make_shared<QPromise<int>>();
  promise->start();
  // The log is captured by reference, so the test's list must still exist when the timer fires.
  QTimer::singleShot(ms, [promise, value, &log, name, fail] {
    log << name + QStringLiteral(" end");
    if (fail) promise->setException(std::make_exception_ptr(std::runtime_error("gagal")));
    else promise->addResult(value);
    promise->finish();
  });
  return promise->future();
}

// Timers and queued steps run only while events are processed, so a plain sleep would never let an
// operation finish.
bool waitFor(const std::function<bool()>& done, int ms = 3000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Asked once more, so that a condition met in the last round counts even when the time is up.
  return done();
}

TEST(DocOpQueue, RunsInOrderEachAfterThePreviousCompleted) {
  DocOpQueue q;
  QStringList log;
  auto a = q.enqueue<int>([&] { return later(30, 1, log, "a"); });
  auto b = q.enqueue<int>([&] { return later(1, 2, log, "b"); });
  auto c = q.enqueue<int>([&] { return later(1, 3, log, "c"); });
  EXPECT_TRUE(log.isEmpty());  // nothing starts inside enqueue
  ASSERT_TRUE(waitFor([&] { return c.isFinished(); }));
  // The first operation takes 30 ms and the others 1 ms, so if they overlapped, "b end" would come
  // before "a end".
  EXPECT_EQ(log, (QStringList{"a start", "a end", "b start", "b end", "c start", "c end"}));
  EXPECT_EQ(a.result(), 1);
  EXPECT_EQ(b.result(), 2);
  EXPECT_EQ(c.result(), 3);
  EXPECT_EQ(q.pending(), 0);
}

TEST(DocOpQueue, AFailureReachesItsCallerOnly) {
  DocOpQueue q;
  QStringList log;
  auto bad = q.enqueue<int>([&] { return later(5, 0, log, "bad", true); });
  // This one throws before it has a future to return, so the queue itself must turn the exception
  // into a failed future.
  auto thrown = q.enqueue<int>([&]() -> QFuture<int> { throw std::runtime_error("langsung"); });
  auto good = q.enqueue<int>([&] { return later(1, 7, log, "good"); });
  ASSERT_TRUE(waitFor([&] { return good.isFinished(); }));
  EXPECT_THROW(bad.waitForFinished(), std::runtime_error);
  EXPECT_THROW(thrown.waitForFinished(), std::runtime_error);
  EXPECT_EQ(good.result(), 7);
}

TEST(DocOpQueue, AnIdleQueueStartsAfterTheCurrentEvent) {
  DocOpQueue q;
  bool started = false;
  auto f = q.enqueue<void>([&] {
    started = true;
    // The promise is already finished when its future is returned, so the queue must also notice
    // an operation that completes at once.
    QPromise<void> p;
    p.start();
    p.finish();
    return p.future();
  });
  EXPECT_FALSE(started);
  ASSERT_TRUE(waitFor([&] { return f.isFinished(); }));
  EXPECT_TRUE(started);
}

}  // namespace
