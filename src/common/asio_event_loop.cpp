/*
 * Runs the event loop on a Boost.Asio io_context on the calling thread. post queues tasks, and
 * each repeating timer is a shared Timer that is kept in timers_ by id and re-armed from its own
 * completion handler. Handlers hold the shared pointer, so a Timer erased by stopTimer lives until
 * its last pending wait runs, and its stopped flag makes that wait return without ticking.
 */
#include "common/asio_event_loop.h"

#include <boost/asio/post.hpp>

namespace tervala {

struct AsioEventLoop::Timer {
  Timer(boost::asio::io_context& context, std::chrono::milliseconds every, std::function<void()> fn)
      : timer(context), interval(every), tick(std::move(fn)) {}
  boost::asio::steady_timer timer;
  std::chrono::milliseconds interval;
  std::function<void()> tick;
  bool stopped = false;
};

// The work guard keeps run() waiting for posts and timers instead of returning when nothing is
// queued.
AsioEventLoop::AsioEventLoop() : work_(context_.get_executor()) {}

AsioEventLoop::~AsioEventLoop() {
  for (auto& [id, timer] : timers_) timer->stopped = true;
}

void AsioEventLoop::post(std::function<void()> task) { boost::asio::post(context_, std::move(task)); }

EventLoop::TimerId AsioEventLoop::startTimer(std::chrono::milliseconds interval,
                                             std::function<void()> tick) {
  auto timer = std::make_shared<Timer>(context_, interval, std::move(tick));
  // Ids start at 1 and only grow, so an id is never reused.
  const TimerId id = nextId_++;
  timers_.emplace(id, timer);
  timer->timer.expires_after(interval);
  arm(timer);
  return id;
}

void AsioEventLoop::arm(const std::shared_ptr<Timer>& timer) {
  timer->timer.async_wait([this, timer](const boost::system::error_code& error) {
    if (error || timer->stopped) return;
    // Steady spacing from the planned moment, so ticks do not drift.
    timer->timer.expires_at(timer->timer.expiry() + timer->interval);
    // Re-armed before tick, so a tick that calls stopTimer on its own id cancels the wait just
    // armed.
    arm(timer);
    timer->tick();
  });
}

void AsioEventLoop::stopTimer(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  it->second->stopped = true;
  it->second->timer.cancel();
  timers_.erase(it);
}

void AsioEventLoop::run() {
  // restart lets the context run again after stop() or after an earlier run returned.
  context_.restart();
  context_.run();
}

void AsioEventLoop::poll() {
  context_.restart();
  context_.poll();
}

void AsioEventLoop::runFor(std::chrono::milliseconds duration) {
  context_.restart();
  context_.run_for(duration);
}

void AsioEventLoop::stop() { context_.stop(); }

}  // namespace tervala
