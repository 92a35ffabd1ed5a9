#include "services/runners/engine_contract.h"

#include <pthread.h>

#include <chrono>
#include <exception>

RunnerOutcome engineOutcome(const EngineResult& result) {
  switch (result.status) {
    case EngineStatus::finished: return RunnerOutcome::finished(result.text);
    case EngineStatus::error:
      return {result.inputExhausted ? RunnerOutcome::Status::needsInput : RunnerOutcome::Status::error, result.text};
    case EngineStatus::needsInput: return {RunnerOutcome::Status::needsInput, result.text};
    case EngineStatus::outputLimit: throw RunnerOutputLimit{result.text};
  }
  return RunnerOutcome::finished(result.text);
}

namespace {

struct StackRun {
  const std::function<void()>* work;
  std::exception_ptr failure;
};

void* stackMain(void* p) {
  auto* run = static_cast<StackRun*>(p);
  try {
    (*run->work)();
  } catch (...) {
    run->failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

void runOnEngineStack(const std::function<void()>& work, size_t guardBytes) {
  // Deep recursion of a learner's program recurses in the tree walk too: the
  // thread's stack must comfortably hold every engine's depth limit.
  StackRun run{&work, nullptr};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kRunnerEngineStackBytes);
  if (guardBytes != 0) pthread_attr_setguardsize(&attr, guardBytes);
  pthread_t thread;
  const bool started = pthread_create(&thread, &attr, stackMain, &run) == 0;
  pthread_attr_destroy(&attr);
  if (!started) {
    work();
    return;
  }
  pthread_join(thread, nullptr);
  if (run.failure) std::rethrow_exception(run.failure);
}

RunWatchdog::RunWatchdog(std::atomic<bool>& timeUp, int budgetMs) {
  if (budgetMs <= 0) return;
  thread_ = std::thread([this, &timeUp, budgetMs] {
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, std::chrono::milliseconds(budgetMs), [this] { return done_; })) return;
    timeUp.store(true, std::memory_order_relaxed);
  });
}

RunWatchdog::~RunWatchdog() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  wake_.notify_one();
  thread_.join();
}
