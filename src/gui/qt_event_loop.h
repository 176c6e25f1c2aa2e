#pragma once
#include <QObject>
#include <QTimer>
#include <map>

#include "common/event_loop.h"

namespace tervala {

// The main loop of the window program: Qt's own, on the thread that creates
// this object. Tasks are queued to an object of its own, so that tasks still
// pending when it is destroyed are dropped rather than run; timers are QTimers.
class QtEventLoop final : public EventLoop {
 public:
  QtEventLoop() = default;
  ~QtEventLoop() override;

  void post(std::function<void()> task) override;
  TimerId startTimer(std::chrono::milliseconds interval, std::function<void()> tick) override;
  void stopTimer(TimerId id) override;

 private:
  QObject context_;
  std::map<TimerId, QTimer*> timers_;
  TimerId nextId_ = 1;
};

}  // namespace tervala
