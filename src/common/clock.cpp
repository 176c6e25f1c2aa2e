/*
 * Supplies the local date and time, from the system or from a settable test clock, and formats
 * them for the activity log; weekday numbers follow ISO, with Monday as 1.
 */
#include "common/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tervala {

LocalDateTime SystemClock::now() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  // The milliseconds come from the same system_clock reading as the seconds, so both describe one
  // instant.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
          parts.tm_min,         parts.tm_sec,     static_cast<int>(millis)};
}

ManualClock::ManualClock(LocalDateTime start) : value_(start) {}

LocalDateTime ManualClock::now() const {
  std::lock_guard guard(mutex_);
  return value_;
}

void ManualClock::set(LocalDateTime value) {
  std::lock_guard guard(mutex_);
  value_ = value;
}

std::string dateText(const LocalDateTime& m) {
  char buf[16];
  // Each field is reduced modulo its width, so the text always fits the 16-byte buffer.
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", m.day % 100, m.month % 100, m.year % 10000);
  return buf;
}

std::string timeText(const LocalDateTime& m) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d", m.hour % 100, m.minute % 100, m.second % 100);
  return buf;
}

std::string activityLine(const LocalDateTime& moment, const std::string& message) {
  // For hour 9, minute 5 and second 7 the time reads "9:05:07", and the message follows it with
  // nothing added in between.
  return "[" + dateText(moment) + "] " + timeText(moment) + message;
}

int weekday(const LocalDateTime& m) {
  using namespace std::chrono;
  const year_month_day date{year{m.year}, month{static_cast<unsigned>(m.month)},
                            day{static_cast<unsigned>(m.day)}};
  return static_cast<int>(std::chrono::weekday{sys_days{date}}.iso_encoding());
}

}  // namespace tervala
