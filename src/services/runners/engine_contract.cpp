#include "services/runners/engine_contract.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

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

namespace {

// The process's one timer thread: it sleeps until the earliest deadline and
// raises the flags whose time has come. A flag is only ever touched under the
// lock, so once remove() returns the thread no longer knows it.
class DeadlineTimer {
 public:
  static DeadlineTimer& instance() {
    // Never destroyed: its detached thread may outlive every static.
    static DeadlineTimer* timer = new DeadlineTimer();
    return *timer;
  }

  std::uint64_t add(std::atomic<bool>* flag, std::chrono::steady_clock::time_point at) {
    std::lock_guard lock(mutex_);
    const std::uint64_t id = ++lastId_;
    deadlines_.emplace(id, Deadline{at, flag});
    wake_.notify_one();
    return id;
  }

  void remove(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    deadlines_.erase(id);
  }

 private:
  struct Deadline {
    std::chrono::steady_clock::time_point at;
    std::atomic<bool>* flag;
  };

  DeadlineTimer() { std::thread([this] { serve(); }).detach(); }

  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (deadlines_.empty()) {
        wake_.wait(lock);
        continue;
      }
      auto earliest = deadlines_.begin()->second.at;
      for (const auto& d : deadlines_) earliest = std::min(earliest, d.second.at);
      wake_.wait_until(lock, earliest);
      const auto now = std::chrono::steady_clock::now();
      for (auto it = deadlines_.begin(); it != deadlines_.end();) {
        if (it->second.at <= now) {
          it->second.flag->store(true, std::memory_order_relaxed);
          it = deadlines_.erase(it);
        } else {
          ++it;
        }
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::unordered_map<std::uint64_t, Deadline> deadlines_;
  std::uint64_t lastId_ = 0;
};

}  // namespace

RunWatchdog::RunWatchdog(std::atomic<bool>& timeUp, int budgetMs) {
  if (budgetMs <= 0) return;
  id_ = DeadlineTimer::instance().add(&timeUp, std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs));
}

RunWatchdog::~RunWatchdog() {
  if (id_ != 0) DeadlineTimer::instance().remove(id_);
}
