/*
 * Checks Log: append and activity queue lines from any thread, and drain moves them into lines()
 * and tells the observer in queue order. activity stamps a line when it is queued, trimCheck
 * restarts a log longer than 100 lines with a dated line, and the wake-up fires once per batch.
 */
#include "common/log.h"

#include <gtest/gtest.h>

#include <thread>

#include "common/cp1251.h"

namespace tervala {
namespace {

// Records observer calls as "+line" or "clear" so their order can be compared.
struct Recorder : LogObserver {
  std::vector<std::string> events;
  void lineAppended(const std::string& line) override { events.push_back("+" + line); }
  void cleared() override { events.push_back("clear"); }
};

class LogTest : public ::testing::Test {
 protected:
  ManualClock clock{{2025, 3, 31, 9, 4, 5}};
  Log log{clock};
  void fill(int n) {
    for (int i = 0; i < n; ++i) log.append("line " + std::to_string(i));
    // Drained, so the n lines are in lines() before the test goes on.
    log.drain();
  }
};

TEST_F(LogTest, ActivityLinesAreStampedWhenQueued) {
  log.activity(": hello");
  // The clock moves before the drain, so the stamp shows the queue time.
  clock.set({2025, 4, 1, 10, 0, 0});
  log.drain();
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "[31.03.2025] 9:04:05: hello");
}

TEST_F(LogTest, HundredLinesAreKept) {
  fill(100);
  log.trimCheck();
  log.drain();
  EXPECT_EQ(log.lines().size(), 100u);
}

TEST_F(LogTest, HundredAndOneLinesRestartWithTheTrimLineFirst) {
  fill(101);
  log.trimCheck();
  log.activity(": request");
  log.drain();
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(cp1251ToUtf8(log.lines()[0]), "Очищено 31.03.2025 в 9:04:05");
  EXPECT_EQ(log.lines()[1], "[31.03.2025] 9:04:05: request");
}

TEST_F(LogTest, ObserverSeesChangesInQueueOrder) {
  Recorder recorder;
  log.setObserver(&recorder);
  log.append("a");
  log.clear();
  log.append("b");
  log.drain();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"+a", "clear", "+b"}));
}

TEST_F(LogTest, WakeUpFiresOnceUntilDrained) {
  int wakes = 0;
  log.setWakeUp([&] { ++wakes; });
  log.append("a");
  log.append("b");
  // The second append finds the wake-up already pending.
  EXPECT_EQ(wakes, 1);
  log.drain();
  log.append("c");
  EXPECT_EQ(wakes, 2);
}

TEST_F(LogTest, LinesFromManyThreadsAreAllKept) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 1000; ++i) log.append(std::to_string(t) + ":" + std::to_string(i));
    });
  }
  for (auto& th : threads) th.join();
  log.drain();
  EXPECT_EQ(log.lines().size(), 4000u);
}

}  // namespace
}  // namespace tervala
