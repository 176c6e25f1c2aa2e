/*
 * Any thread queues lines, trim checks and clears under mutex_, and wakes the owner only when the
 * queue turns non-empty. drain runs on the main loop: it swaps out the whole batch and applies it
 * in order to lines_, telling the observer of each change.
 */
#include "common/log.h"

#include "common/cp1251.h"

namespace tervala {

using namespace literals;

Log::Log(const Clock& clock) : clock_(clock) {}

void Log::activity(const std::string& message) { enqueue(activityLine(clock_.now(), message)); }

void Log::append(std::string line) { enqueue(std::move(line)); }

void Log::trimCheck() { enqueue(TrimCheck{}); }

void Log::clear() { enqueue(Clear{}); }

void Log::setWakeUp(std::function<void()> wakeUp) {
  std::lock_guard guard(mutex_);
  wakeUp_ = std::move(wakeUp);
}

void Log::setObserver(LogObserver* observer) { observer_ = observer; }

void Log::enqueue(Entry entry) {
  std::function<void()> wake;
  {
    std::lock_guard guard(mutex_);
    if (queue_.empty()) wake = wakeUp_;
    queue_.push_back(std::move(entry));
  }
  // The callback is called outside the lock, so it may itself queue or take locks.
  if (wake) wake();
}

void Log::drain() {
  std::vector<Entry> batch;
  {
    std::lock_guard guard(mutex_);
    batch.swap(queue_);
  }
  for (auto& entry : batch) apply(entry);
}

void Log::apply(Entry& entry) {
  if (auto* line = std::get_if<std::string>(&entry)) {
    appendNow(std::move(*line));
  } else if (std::holds_alternative<Clear>(entry)) {
    clearNow();
  } else if (lines_.size() > kTrimThreshold) {
    const auto now = clock_.now();
    clearNow();
    appendNow("Очищено "_cp + dateText(now) + " в "_cp + timeText(now));
  }
}

void Log::appendNow(std::string line) {
  lines_.push_back(std::move(line));
  if (observer_) observer_->lineAppended(lines_.back());
}

void Log::clearNow() {
  lines_.clear();
  if (observer_) observer_->cleared();
}

}  // namespace tervala
