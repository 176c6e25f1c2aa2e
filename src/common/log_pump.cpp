#include "common/log_pump.h"

namespace tervala {

LogPump::LogPump(Log& log, EventLoop& loop, std::chrono::milliseconds delay)
    : log_(log), loop_(loop), delay_(delay) {
  log_.setWakeUp([this] { schedule(); });
}

LogPump::~LogPump() {
  log_.setWakeUp(nullptr);
  if (timer_ != 0) loop_.stopTimer(timer_);
}

// Any thread: the first line after a drain arms a one-shot timer on the loop.
void LogPump::schedule() {
  if (scheduled_.exchange(true)) return;
  loop_.post([this] { timer_ = loop_.startTimer(delay_, [this] { drainNow(); }); });
}

void LogPump::drainNow() {
  loop_.stopTimer(timer_);
  timer_ = 0;
  // Cleared before draining: a line queued from here on arms the next drain.
  scheduled_ = false;
  log_.drain();
}

}  // namespace tervala
