/*
 * Tests AsioEventLoop: tasks posted from another thread run in posting order, a repeating timer
 * fires until stopTimer, and run returns after a task calls stop.
 */
#include "common/asio_event_loop.h"

#include <gtest/gtest.h>

#include <thread>

namespace tervala {
namespace {

TEST(AsioEventLoop, RunsPostedTasksFromOtherThreadsInOrder) {
  AsioEventLoop loop;
  std::vector<int> seen;
  std::thread poster([&] {
    for (int i = 0; i < 5; ++i) loop.post([&, i] { seen.push_back(i); });
    // stop is posted last, so run returns only after the five earlier tasks ran.
    loop.post([&] { loop.stop(); });
  });
  loop.run();
  poster.join();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(AsioEventLoop, TimerTicksUntilStopped) {
  AsioEventLoop loop;
  int ticks = 0;
  EventLoop::TimerId id = 0;
  // id is assigned before run starts, so the callback reads the real id; on the third tick it
  // stops the timer, then posts stop to end run.
  id = loop.startTimer(std::chrono::milliseconds(1), [&] {
    if (++ticks == 3) {
      loop.stopTimer(id);
      loop.post([&] { loop.stop(); });
    }
  });
  loop.run();
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace tervala
