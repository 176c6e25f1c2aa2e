/*
 * Tests the date and time texts: day and month get two digits, the hour none while minute and
 * second get two, activityLine brackets the date before the time, and weekday counts Monday as 1
 * through Sunday as 7.
 */
#include "common/clock.h"

#include <gtest/gtest.h>

namespace tervala {
namespace {

TEST(DateTimeTexts, PadDateButNotHour) {
  const LocalDateTime m{2024, 9, 5, 7, 3, 9};
  EXPECT_EQ(dateText(m), "05.09.2024");
  EXPECT_EQ(timeText(m), "7:03:09");
  EXPECT_EQ(timeText({2024, 9, 5, 23, 59, 0}), "23:59:00");
  // A zero hour is written "0", not "00".
  EXPECT_EQ(timeText({2024, 9, 5, 0, 5, 0}), "0:05:00");
  EXPECT_EQ(activityLine(m, ": x"), "[05.09.2024] 7:03:09: x");
}

TEST(DateTimeTexts, WeekdayCountsFromMonday) {
  EXPECT_EQ(weekday({2024, 9, 2}), 1);   // Monday
  EXPECT_EQ(weekday({2024, 9, 8}), 7);   // Sunday
  EXPECT_EQ(weekday({2026, 12, 15}), 2); // Tuesday
}

}  // namespace
}  // namespace tervala
