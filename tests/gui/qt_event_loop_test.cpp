/*
 * Tests for QtEventLoop. Tasks posted from another thread wait until Qt's loop runs, then execute
 * on the loop's thread in posting order. A repeating timer stops when its own callback calls
 * stopTimer. Tasks still queued when the loop object is destroyed never run.
 */
#include "gui/qt_event_loop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <thread>

#include "gui_test_support.h"

namespace tervala {
namespace {

using testing::spinUntil;

TEST(QtEventLoop, PostFromAnotherThreadRunsOnTheLoopThreadInOrder) {
  QtEventLoop loop;
  std::vector<int> order;
  std::thread::id ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      loop.post([&order, &ranOn, i] {
        order.push_back(i);
        ranOn = std::this_thread::get_id();
      });
  });
  worker.join();
  EXPECT_TRUE(order.empty());  // nothing runs before the loop does
  spinUntil([&] { return order.size() == 3; });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(QtEventLoop, TimerTicksUntilItStopsItself) {
  QtEventLoop loop;
  int ticks = 0;
  // Assigned by startTimer before any tick, since ticks only come while the loop spins, so the
  // callback stops the right timer.
  EventLoop::TimerId id = 0;
  id = loop.startTimer(std::chrono::milliseconds(1), [&] {
    if (++ticks == 3) loop.stopTimer(id);
  });
  spinUntil([&] { return ticks >= 3; });
  // Further waiting brings no more ticks.
  QTimer::singleShot(30, [] {});
  bool waited = false;
  QTimer::singleShot(40, [&] { waited = true; });
  spinUntil([&] { return waited; });
  // Two timers that fire after the third tick bring no fourth tick.
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace tervala

namespace tervala {
namespace {

TEST(QtEventLoop, TasksPendingWhenTheLoopEndsAreDropped) {
  bool ran = false;
  {
    QtEventLoop loop;
    loop.post([&ran] { ran = true; });
  }
  testing::processQueued();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace tervala
