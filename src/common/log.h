#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "common/clock.h"

namespace tervala {

// Watches the log as the main loop applies changes to it.
class LogObserver {
 public:
  virtual ~LogObserver() = default;
  virtual void lineAppended(const std::string& line) = 0;
  virtual void cleared() = 0;
};

// The activity log. Any thread may queue lines; the main loop drains the queue
// in order. Nothing that queues ever waits for the main loop.
class Log {
 public:
  static constexpr size_t kTrimThreshold = 100;

  explicit Log(const Clock& clock);

  // Queues "[date] time" + message, stamped now.
  void activity(const std::string& message);
  // Queues a finished line as it is.
  void append(std::string line);
  // Queues the check made before every TCP request: a log of more than 100
  // lines is cleared and restarted with "Очищено <date> в <time>".
  void trimCheck();
  // Queues clearing the log (the administrator's button).
  void clear();

  // Called (from any thread) when the queue turns non-empty, so the owner can
  // post a drain to the main loop.
  void setWakeUp(std::function<void()> wakeUp);
  void setObserver(LogObserver* observer);

  // Main loop only.
  void drain();
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  struct TrimCheck {};
  struct Clear {};
  using Entry = std::variant<std::string, TrimCheck, Clear>;

  void enqueue(Entry entry);
  void apply(Entry& entry);
  void appendNow(std::string line);
  void clearNow();

  const Clock& clock_;
  std::mutex mutex_;
  std::vector<Entry> queue_;
  std::function<void()> wakeUp_;
  LogObserver* observer_ = nullptr;
  std::vector<std::string> lines_;
};

}  // namespace tervala
