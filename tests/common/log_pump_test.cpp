/*
 * Checks that LogPump takes lines appended to a Log from another thread and moves them into
 * lines() in their order while the event loop runs, and that it does so again for a line appended
 * later.
 */
#include "common/log_pump.h"

#include <gtest/gtest.h>

#include <thread>

#include "common/asio_event_loop.h"

namespace tervala {
namespace {

TEST(LogPumpTest, LinesFromOtherThreadsAreDrainedInOrderOnTheLoop) {
  ManualClock clock;
  Log log{clock};
  AsioEventLoop loop;
  LogPump pump(log, loop, std::chrono::milliseconds(1));
  std::thread writer([&] {
    for (int i = 0; i < 500; ++i) log.append(std::to_string(i));
  });
  writer.join();
  while (log.lines().size() < 500) loop.runFor(std::chrono::milliseconds(50));
  ASSERT_EQ(log.lines().size(), 500u);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(log.lines()[i], std::to_string(i));
  log.append("later");
  while (log.lines().size() < 501) loop.runFor(std::chrono::milliseconds(50));
  EXPECT_EQ(log.lines().back(), "later");
}

}  // namespace
}  // namespace tervala
