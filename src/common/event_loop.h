#pragma once
#include <chrono>
#include <functional>

namespace tervala {

// The main loop: screens, the housekeeping tick, service start and stop and
// log appends run on it. Qt's loop in the window, asio's when headless.
class EventLoop {
 public:
  using TimerId = int;
  virtual ~EventLoop() = default;
  // Runs `task` on the loop's thread later; callable from any thread.
  virtual void post(std::function<void()> task) = 0;
  // Calls `tick` on the loop's thread every `interval` until stopped.
  virtual TimerId startTimer(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
  virtual void stopTimer(TimerId id) = 0;
};

}  // namespace tervala
