#pragma once
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "common/event_loop.h"
#include "common/server_state.h"
#include "content/retention.h"

namespace tervala {

// The one-second housekeeping tick (Timer2). Every tick runs the game-room
// expiry; once a day, at 0:05:00 local time, it starts the retention pass on a
// worker thread. Lives on the main loop's thread.
class Housekeeping {
 public:
  using OptionsSource = std::function<RetentionOptions()>;
  using TextSink = std::function<void(const std::string&)>;

  // `options` is read from the worker thread as each job is reached.
  Housekeeping(ServerState& state, OptionsSource options);
  // Stops the timer and waits for a pass under way.
  ~Housekeeping();
  Housekeeping(const Housekeeping&) = delete;
  Housekeeping& operator=(const Housekeeping&) = delete;

  // Receives the active-room caption after every game pass ("3 игр активно").
  void setActiveRoomsView(TextSink view);
  // Receives the text of a retention job's failure, on the main loop.
  void setErrorReport(TextSink report);

  // Switches the timer on (every 1000 ms on `loop`, which must outlive this
  // object) and off. Switching off does not interrupt a pass under way; it
  // ends on its own.
  void start(EventLoop& loop);
  void stop();
  bool isOn() const { return timer_.has_value(); }

  // One tick. Does nothing while the timer is off.
  void Timer2Timer();

  bool passRunning() const { return passRunning_; }
  // Blocks until no pass runs.
  void waitForPass();

 private:
  void startPass(Date today);

  ServerState& state_;
  OptionsSource options_;
  TextSink activeRoomsView_;
  TextSink errorReport_;
  EventLoop* loop_ = nullptr;
  std::optional<EventLoop::TimerId> timer_;
  std::optional<Date> lastPassDate_;
  std::thread worker_;
  std::atomic<bool> passRunning_{false};
};

}  // namespace tervala
