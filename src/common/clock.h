#pragma once
#include <chrono>
#include <mutex>
#include <string>

namespace tervala {

// A local calendar date and wall-clock time.
struct LocalDateTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Source of the local date and time, injected so tests can stand at any moment.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime now() const = 0;
};

class SystemClock final : public Clock {
 public:
  LocalDateTime now() const override;
};

// A clock that stands where it is told; thread-safe.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(LocalDateTime start = {});
  LocalDateTime now() const override;
  void set(LocalDateTime value);

 private:
  mutable std::mutex mutex_;
  LocalDateTime value_;
};

// "dd.mm.yyyy"
std::string dateText(const LocalDateTime& moment);
// "H:mm:ss": hour without a leading zero
std::string timeText(const LocalDateTime& moment);
// "[" date "] " time followed by `message`, which begins with ": " by convention.
std::string activityLine(const LocalDateTime& moment, const std::string& message);
// Weekday of a date, 1 = Monday .. 7 = Sunday.
int weekday(const LocalDateTime& moment);

}  // namespace tervala
