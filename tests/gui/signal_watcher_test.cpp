/*
 * Checks that SignalWatcher does not call its callback inside the signal handler but later, once
 * the event loop runs.
 */
#include "gui/signal_watcher.h"

#include <gtest/gtest.h>

#include <csignal>

#include "gui_test_support.h"

namespace tervala {
namespace {

TEST(SignalWatcher, ASignalBecomesACallOnTheLoop) {
  int received = 0;
  SignalWatcher watcher({SIGUSR1}, [&](int number) { received = number; });
  std::raise(SIGUSR1);
  EXPECT_EQ(received, 0);  // the handler itself calls nothing
  // The callback runs only while the loop turns, so the test spins the loop until a number
  // arrives.
  testing::spinUntil([&] { return received != 0; });
  EXPECT_EQ(received, SIGUSR1);
}

}  // namespace
}  // namespace tervala
