#pragma once
#include <atomic>
#include <chrono>

#include "common/event_loop.h"
#include "common/log.h"

namespace tervala {

// Drains the log on the main loop a short moment after lines start to queue,
// so a busy service wakes the main loop a few hundred times a second at most
// instead of once per request. Create and destroy it on the main loop's thread.
class LogPump {
 public:
  static constexpr std::chrono::milliseconds kDefaultDelay{10};

  LogPump(Log& log, EventLoop& loop, std::chrono::milliseconds delay = kDefaultDelay);
  ~LogPump();
  LogPump(const LogPump&) = delete;
  LogPump& operator=(const LogPump&) = delete;

 private:
  void schedule();
  void drainNow();

  Log& log_;
  EventLoop& loop_;
  std::chrono::milliseconds delay_;
  std::atomic<bool> scheduled_{false};
  EventLoop::TimerId timer_ = 0;
};

}  // namespace tervala
