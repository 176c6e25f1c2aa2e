/*
 * Checks Housekeeping: while its timer is on, each Timer2Timer tick updates the active-rooms
 * caption and, at the first tick in a short window from 0:05:00, starts one retention pass for the
 * day on another thread, never two at once. Job errors reach setErrorReport only when the main
 * event loop runs.
 */
#include "content/housekeeping.h"

#include <gtest/gtest.h>

#include <future>

#include "common/asio_event_loop.h"
#include "common/cp1251.h"
#include "protocol/game_rooms.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using namespace literals;
using testing::TempDir;
using testing::writeBytes;

class HousekeepingTest : public ::testing::Test {
 protected:
  TempDir dir;
  ManualClock clock{{2025, 3, 31, 0, 4, 59, 900}};
  Log log{clock};
  ServerState state{dir.path(), clock, log};
  AsioEventLoop loop;  // never run unless a test runs it: ticks are called by hand
  std::atomic<int> optionReads{0};
  std::atomic<int> passes{0};
  RetentionOptions options;
  std::function<void()> onPass;
  // Reads 0, 4, 8 and on are each counted as the first read of a new pass, and onPass runs then,
  // on the pass's thread.
  Housekeeping housekeeping{state, [this] {
                              // The announcement job reads the options first in every pass.
                              if (optionReads++ % 4 == 0) {
                                ++passes;
                                if (onPass) onPass();
                              }
                              return options;
                            }};

  // Sets the clock, ticks by hand and waits for any pass the tick started, so counts are final
  // when checked.
  void tickAt(int day, int hour, int minute, int second, int millisecond = 0) {
    clock.set({2025, 3, day, hour, minute, second, millisecond});
    housekeeping.Timer2Timer();
    housekeeping.waitForPass();
  }
};

TEST_F(HousekeepingTest, TicksAroundFivePastMidnightGiveOnePassADay) {
  housekeeping.start(loop);
  tickAt(31, 0, 4, 59, 900);
  EXPECT_EQ(passes, 0);
  // The first tick at or after 0:05:00 runs the pass; later ticks that day do not.
  tickAt(31, 0, 5, 0, 900);
  EXPECT_EQ(passes, 1);
  tickAt(31, 0, 5, 0, 950);  // a second tick within the same second
  tickAt(31, 0, 5, 1, 900);
  tickAt(31, 0, 5, 0, 0);  // the clock set back
  EXPECT_EQ(passes, 1);
  tickAt(31, 12, 0, 0);
  EXPECT_EQ(passes, 1);
}

TEST_F(HousekeepingTest, LateTickAfterASkippedSecondStillRuns) {
  housekeeping.start(loop);
  tickAt(30, 0, 4, 59, 950);
  // The tick at 0:05:00 never came; one at 0:05:01.050 still starts the pass.
  tickAt(30, 0, 5, 1, 50);
  EXPECT_EQ(passes, 1);
  tickAt(31, 0, 5, 5, 0);  // the timer came on well after the moment: no catching up
  EXPECT_EQ(passes, 1);
}

TEST_F(HousekeepingTest, NoPassWhileTheTimerIsOff) {
  std::vector<std::string> captions;
  housekeeping.setActiveRoomsView([&](const std::string& text) { captions.push_back(text); });
  housekeeping.start(loop);
  housekeeping.stop();  // the administrator stopped the services
  tickAt(31, 0, 5, 0);
  EXPECT_EQ(passes, 0);
  // With the timer off the tick leaves the caption alone as well.
  EXPECT_TRUE(captions.empty());
  EXPECT_FALSE(housekeeping.isOn());

  housekeeping.start(loop);
  // Restarted, a tick at 0:05:00 of another day runs a pass.
  tickAt(1, 0, 5, 0);
  EXPECT_EQ(passes, 1);
}

TEST_F(HousekeepingTest, PassRunsOffTheTickThreadAndNeverTwiceAtOnce) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<std::thread::id> passThread;
  // Holds the first pass inside onPass until released and reports the thread it runs on.
  onPass = [&] {
    if (passes != 1) return;  // a second pass would show in the count
    passThread.set_value(std::this_thread::get_id());
    released.wait();
  };
  housekeeping.start(loop);
  clock.set({2025, 3, 30, 0, 5, 0});
  housekeeping.Timer2Timer();  // returns while the pass waits
  EXPECT_NE(passThread.get_future().get(), std::this_thread::get_id());
  EXPECT_TRUE(housekeeping.passRunning());

  clock.set({2025, 3, 31, 0, 5, 0});  // the next day's moment while the pass still runs
  // This tick finds the pass still running and starts none, so the count stays 1.
  housekeeping.Timer2Timer();
  release.set_value();
  housekeeping.waitForPass();
  EXPECT_EQ(passes, 1);
  EXPECT_FALSE(housekeeping.passRunning());
}

TEST_F(HousekeepingTest, TickRunsTheGamePassAndThePassDoesItsJobs) {
  std::vector<std::string> captions;
  housekeeping.setActiveRoomsView([&](const std::string& text) { captions.push_back(text); });
  {
    std::lock_guard lock(state.mutex);
    gameRequest(state, "00a;", false, [](const std::string&) {});
    gameRequest(state, "00b;", false, [](const std::string&) {});
    state.game_table.room(2)[10] = "0:01:00";  // silent since 0:01
    state.game_table.room(2).creatorDay = state.game_table.room(1).creatorDay;
  }
  // A note dated the day before the tick, for the notes job to remove.
  writeBytes(dir / "zametki/data.ini", "30.03.2025\x0b" "note\x0b\r\n");
  options.purgeNotes = true;
  housekeeping.start(loop);
  tickAt(31, 0, 5, 0);

  // The caption reports two active games, and the cleared room is logged before the removed notes.
  EXPECT_EQ(captions, std::vector<std::string>{"2 игр активно"_cp});
  log.drain();
  std::vector<std::string> lines;
  for (const auto& line : log.lines()) lines.push_back(cp1251ToUtf8(line));
  EXPECT_EQ(lines, (std::vector<std::string>{"[31.03.2025] 0:05:00: комната с игрой №2 очищена",
                                             "[31.03.2025] 0:05:00: удалены заметки старше 1 дня"}));
}

TEST_F(HousekeepingTest, JobFailureIsReportedOnTheMainLoop) {
  // A folder named like the temporary file makes the notes job fail.
  std::filesystem::create_directories(dir / "zametki/data_tmp.ini");
  writeBytes(dir / "zametki/data.ini", "30.03.2025\x0bnote\x0b\r\n");
  options.purgeNotes = true;
  std::vector<std::string> reports;
  housekeeping.setErrorReport([&](const std::string& text) { reports.push_back(text); });
  housekeeping.start(loop);
  tickAt(31, 0, 5, 0);
  EXPECT_TRUE(reports.empty());  // not yet: it waits for the main loop
  // poll runs the posted report on this thread.
  loop.poll();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("data_tmp.ini"), std::string::npos);
}

TEST_F(HousekeepingTest, TimerTicksOnTheEventLoop) {
  // The first tick's caption update stops the loop.
  housekeeping.setActiveRoomsView([&](const std::string&) { loop.stop(); });
  housekeeping.start(loop);
  loop.runFor(std::chrono::seconds(10));
  housekeeping.stop();
  // stopped() is set by that stop, not by the run's time limit.
  EXPECT_TRUE(loop.context().stopped());
}

}  // namespace
}  // namespace tervala
