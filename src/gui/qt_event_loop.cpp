#include "gui/qt_event_loop.h"

namespace tervala {

QtEventLoop::~QtEventLoop() {
  for (auto& [id, timer] : timers_) delete timer;
}

void QtEventLoop::post(std::function<void()> task) {
  // Queued invocation is safe from any thread; the task runs on the context's thread.
  QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
}

EventLoop::TimerId QtEventLoop::startTimer(std::chrono::milliseconds interval,
                                           std::function<void()> tick) {
  auto* timer = new QTimer;
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(interval);
  QObject::connect(timer, &QTimer::timeout, std::move(tick));
  timer->start();
  const TimerId id = nextId_++;
  timers_.emplace(id, timer);
  return id;
}

void QtEventLoop::stopTimer(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  it->second->stop();
  // A tick may be stopping its own timer: delete it once the tick has returned.
  it->second->deleteLater();
  timers_.erase(it);
}

}  // namespace tervala
