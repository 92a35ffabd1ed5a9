#pragma once
// A single operation on huge numbers (7 ** 1000000) can outlast a run's time
// budget. While a StopScope lives, the long loops of the big integers on this
// thread poll its flag and throw Stopped once it is set; the engine ends the
// run as on its own time check.

#include <atomic>

namespace pyinterp::bigint {

struct Stopped {};

class StopScope {
 public:
  explicit StopScope(const std::atomic<bool>& flag);
  ~StopScope();
  StopScope(const StopScope&) = delete;
  StopScope& operator=(const StopScope&) = delete;

 private:
  const std::atomic<bool>* outer_;
};

}  // namespace pyinterp::bigint
