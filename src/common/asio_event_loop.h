#pragma once
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <map>
#include <memory>

#include "common/event_loop.h"

namespace tervala {

// The main loop without a window: an io_context run on the calling thread.
class AsioEventLoop final : public EventLoop {
 public:
  AsioEventLoop();
  ~AsioEventLoop() override;

  void post(std::function<void()> task) override;
  TimerId startTimer(std::chrono::milliseconds interval, std::function<void()> tick) override;
  void stopTimer(TimerId id) override;

  // Runs until stop() is called.
  void run();
  // Runs what is ready now, without waiting.
  void poll();
  // Runs for at most `duration`.
  void runFor(std::chrono::milliseconds duration);
  void stop();

  boost::asio::io_context& context() { return context_; }

 private:
  struct Timer;
  void arm(const std::shared_ptr<Timer>& timer);

  boost::asio::io_context context_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  std::map<TimerId, std::shared_ptr<Timer>> timers_;
  TimerId nextId_ = 1;
};

}  // namespace tervala
