#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>

#include "common/event_loop.h"

namespace tervala {

// The main loop of the window program: Qt's own. Tasks are queued to `context`
// (the application object by default), timers are QTimers living on its thread.
class QtEventLoop final : public EventLoop {
 public:
  explicit QtEventLoop(QObject* context = nullptr);
  ~QtEventLoop() override;

  void post(std::function<void()> task) override;
  TimerId startTimer(std::chrono::milliseconds interval, std::function<void()> tick) override;
  void stopTimer(TimerId id) override;

 private:
  QPointer<QObject> context_;
  std::map<TimerId, QTimer*> timers_;
  TimerId nextId_ = 1;
};

}  // namespace tervala
