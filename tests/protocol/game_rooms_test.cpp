/*
 * Tests the game room logic directly, without a network. gameRequest is called with a payload made
 * of a two-digit command, a room code ended by ";", and for some commands a player number and
 * text. Its replies are collected through the callback. The fixture seeds state.random with a
 * fixed value, moves a manual clock with at, and reads the log back as UTF-8. PlayingTest begins
 * every test with room "g" already created and joined. The expiry tests call gameExpiryPass after
 * each clock change and check room columns through state.game_table.room.
 */
#include "protocol/game_rooms.h"

#include <gtest/gtest.h>

#include <set>

#include "common/cp1251.h"
#include "common/fields.h"

namespace tervala {
namespace {

class GameRoomsTest : public ::testing::Test {
 protected:
  ManualClock clock{{2025, 3, 31, 10, 0, 30}};
  Log log{clock};
  ServerState state{"/nonexistent", clock, log};
  // This flag is passed to every gameRequest call; CreationIsLoggedOnlyUnderItsFlag clears it.
  bool logCreation = true;

  GameRoomsTest() { state.random.seed(7); }

  // The replies of one request (none, or exactly one).
  std::vector<std::string> send(const std::string& payload) {
    std::vector<std::string> replies;
    // The callback may run zero or one times, and send returns whatever it collected so a test can
    // also expect no reply.
    gameRequest(state, payload, logCreation, [&](const std::string& r) { replies.push_back(r); });
    return replies;
  }
  std::string one(const std::string& payload) {
    auto replies = send(payload);
    // When no reply came, the count check fails and "" is returned, so the test can go on.
    EXPECT_EQ(replies.size(), 1u) << payload;
    return replies.empty() ? std::string() : replies[0];
  }
  std::vector<std::string> logLines() {
    log.drain();
    std::vector<std::string> utf8;
    for (const auto& line : log.lines()) utf8.push_back(cp1251ToUtf8(line));
    return utf8;
  }
  // Only the time and day change; the day defaults to 31, the same as the starting clock.
  void at(int hour, int minute, int second, int day = 31) {
    clock.set({2025, 3, day, hour, minute, second});
  }
};

using Replies = std::vector<std::string>;

// "gameegdem;A;B;" -> {A, B}
std::pair<std::string, std::string> numbers(std::string reply) {
  // rfind with position 0 tests the prefix, and 10 is the length of "gameegdem;". For example,
  // "gameegdem;2;1;" gives {"2","1"} and leaves nothing over.
  EXPECT_EQ(reply.rfind("gameegdem;", 0), 0u) << reply;
  reply.erase(0, 10);
  std::string own = cutField(reply, ';');
  std::string draw = cutField(reply, ';');
  EXPECT_TRUE(reply.empty());
  return {own, draw};
}

TEST_F(GameRoomsTest, CreateJoinAndAskForThePartner) {
  const auto [creator, draw] = numbers(one("00abc;"));
  EXPECT_TRUE(creator == "1" || creator == "2");
  EXPECT_TRUE(draw == "1" || draw == "2");
  // A second create with the same code gets no reply at all, not an error reply.
  EXPECT_EQ(send("00abc;"), Replies{});  // the code is taken
  EXPECT_EQ(send("02abc;"), Replies{});  // nobody joined yet

  const auto [joiner, joinerDraw] = numbers(one("01abc;"));
  // The joiner gets the other player number and the same draw as the creator.
  EXPECT_EQ(joiner, creator == "1" ? "2" : "1");
  EXPECT_EQ(joinerDraw, draw);
  // A third party joining a room that already has two players is refused with gameeer01.
  EXPECT_EQ(one("01abc;"), "gameeer01;");
  EXPECT_EQ(one("02abc;"), "gameerasst;");
  EXPECT_EQ(one("02abc;"), "gameerasst;");

  EXPECT_EQ(logLines(), (std::vector<std::string>{"[31.03.2025] 10:00:30: создана игра",
                                                  "[31.03.2025] 10:00:30: начали играть"}));
}

TEST_F(GameRoomsTest, CreationIsLoggedOnlyUnderItsFlag) {
  logCreation = false;
  one("00abc;");
  EXPECT_TRUE(logLines().empty());
}

TEST_F(GameRoomsTest, DrawsGiveBothNumbers) {
  std::set<std::string> own, shared;
  // Room i+1 is the row filled by the i-th create, counting from row 1. Column 4 holds the
  // joiner's number, the opposite of the creator's. Sixty-four draws under seed 7 are expected to
  // produce both values of each number.
  for (int i = 0; i < 64; ++i) {
    const auto [n, d] = numbers(one("00room" + std::to_string(i) + ";"));
    own.insert(n);
    shared.insert(d);
    EXPECT_EQ(state.game_table.room(i + 1)[4], n == "1" ? "2" : "1");
  }
  EXPECT_EQ(own, (std::set<std::string>{"1", "2"}));
  EXPECT_EQ(shared, (std::set<std::string>{"1", "2"}));
}

TEST_F(GameRoomsTest, EveryCommandOnAnUnknownCodeIsRefused) {
  one("00other;");
  for (const char* command : {"01", "02", "03", "04", "05", "06", "77"}) {
    // Every command on a code with no room gets gameeer01, even "77".
    EXPECT_EQ(one(std::string(command) + "nosuch;1;x"), "gameeer01;") << command;
  }
}

TEST_F(GameRoomsTest, FullTableRefusesANewRoom) {
  // Column 1 holds the room code, so giving every row a code leaves no free row.
  for (int i = 1; i <= kGameRooms; ++i) state.game_table.room(i)[1] = "r" + std::to_string(i);
  EXPECT_EQ(one("00fresh;"), "gameeer01;");
}

class PlayingTest : public GameRoomsTest {
 protected:
  std::string creator, joiner;
  void SetUp() override {
    creator = numbers(one("00g;")).first;
    joiner = numbers(one("01g;")).first;
  }
};

TEST_F(PlayingTest, SignalMailboxKeepsOnlyTheLastMessage) {
  // Mailbox text keeps everything after the player number, semicolons included, and a second
  // message replaces the first.
  EXPECT_EQ(send("03g;" + creator + ";first"), Replies{});
  send("03g;" + creator + ";second;with;semicolons");
  // A player's 04 returns what the partner sent with 03, ignores any text after the number, and
  // empties the mailbox.
  EXPECT_EQ(send("04g;" + creator + ";"), Replies{});  // the creator's own mailbox is empty
  EXPECT_EQ(one("04g;" + joiner + ";ignored"), "gameego;second;with;semicolons");
  EXPECT_EQ(send("04g;" + joiner + ";"), Replies{});
}

TEST_F(PlayingTest, MovesTravelToThePartnerOnly) {
  send("05g;" + creator + ";e2e4");
  EXPECT_EQ(send("06g;" + creator + ";"), Replies{});
  EXPECT_EQ(one("06g;" + joiner + ";"), "gameehod;e2e4");
  send("05g;" + joiner + ";e7e5");
  EXPECT_EQ(one("06g;" + creator + ";"), "gameehod;e7e5");
  EXPECT_EQ(send("06g;" + creator + ";"), Replies{});
}

TEST_F(PlayingTest, MissingSeparatorAfterPlayerNumberIsTheJoinersWholeMessage) {
  send("05g;" + creator + "move");  // no ";": cv empty, the joiner's side
  EXPECT_EQ(one("06g;" + creator + ";"), "gameehod;" + creator + "move");
  // An unknown command on an existing room gets no reply, unlike the gameeer01 for an unknown
  // code.
  EXPECT_EQ(send("99g;1;"), Replies{});
}

TEST(TimToMinTest, HoursAndMinutesCount) {
  // Seconds are dropped: "10:00:59" gives 600, and "9:05:00" gives 9*60+5 = 545.
  EXPECT_EQ(TimToMin("0:00:00"), 0);
  EXPECT_EQ(TimToMin("10:00:59"), 600);
  EXPECT_EQ(TimToMin("23:59:59"), 23 * 60 + 59);
  EXPECT_EQ(TimToMin("9:05:00"), 545);
}

TEST_F(GameRoomsTest, WaitingRoomIsFreedWhenTheMinuteDifferenceExceedsThree) {
  one("00abc;");
  EXPECT_EQ(gameExpiryPass(state), 1);  // 10:00:30: both activity times set
  EXPECT_EQ(state.game_table.room(1)[10], "10:00:30");
  // At 10:03:59 the difference is 603 - 600 = 3, which is not over three, so the room stays.
  at(10, 3, 59);
  gameExpiryPass(state);
  EXPECT_EQ(state.game_table.room(1)[1], "abc");
  // At 10:04:00 the difference is 604 - 600 = 4, which frees the room.
  at(10, 4, 0);
  EXPECT_EQ(gameExpiryPass(state), 1);  // a room freed by the pass still counts
  EXPECT_EQ(state.game_table.room(1)[1], "");
  EXPECT_EQ(gameExpiryPass(state), 0);
  EXPECT_EQ(logLines().back(), "[31.03.2025] 10:04:00: комната с игрой №1 очищена");
}

TEST_F(PlayingTest, RoomGoesWhenOnePlayerFallsSilent) {
  // The creator keeps moving while the joiner stays at minute 600, so 10:04:10 gives 604 - 600 = 4
  // and the room goes.
  gameExpiryPass(state);  // 10:00:30: the joiner's activity time
  for (int minute = 1; minute <= 3; ++minute) {
    at(10, minute, 10);
    send("05g;" + creator + ";m");
    gameExpiryPass(state);
    EXPECT_EQ(state.game_table.room(1)[1], "g") << minute;
  }
  at(10, 4, 10);
  send("05g;" + creator + ";m");
  gameExpiryPass(state);
  EXPECT_EQ(state.game_table.room(1)[1], "");
}

TEST_F(PlayingTest, BothPlayersMovingKeepTheRoom) {
  for (int minute = 1; minute <= 10; ++minute) {
    // Both players move in the same minute, so each pass sees a difference of 0.
    at(10, minute, 0);
    send("05g;" + creator + ";m");
    send("05g;" + joiner + ";m");
    gameExpiryPass(state);
  }
  EXPECT_EQ(state.game_table.room(1)[1], "g");
}

TEST_F(GameRoomsTest, RoomAcrossMidnightIsFreedThreeMinutesLater) {
  // 23:58 is minute 1438. The test shows 0:01 counted as three minutes after it and 0:02 as four.
  at(23, 58, 30, 30);
  one("00late;");
  gameExpiryPass(state);
  at(0, 1, 59, 31);
  gameExpiryPass(state);
  EXPECT_EQ(state.game_table.room(1)[1], "late");  // 23:58 -> 0:01 is three minutes
  at(0, 2, 0, 31);
  gameExpiryPass(state);
  EXPECT_EQ(state.game_table.room(1)[1], "");
}

TEST_F(GameRoomsTest, ClockSetBackDoesNotFreeAnActiveRoom) {
  one("00abc;");
  gameExpiryPass(state);
  // At 9:00 the current minute, 540, is below the stored 600, and the room stays.
  at(9, 0, 0);
  gameExpiryPass(state);
  EXPECT_EQ(state.game_table.room(1)[1], "abc");
}

TEST_F(GameRoomsTest, NewRoomStartsCleanAfterARequestWithoutCode) {
  // Without ";" the room code is empty and matches the first free row.
  at(9, 0, 0);
  // These code-less requests at 9:00 touch row 1, the row that "00fresh;" takes later. The checks
  // below show the new room keeps no 9:00 activity time and no mailbox text from them.
  send("05x");
  send("03x");
  at(10, 0, 0);
  one("00fresh;");
  one("01fresh;");
  gameExpiryPass(state);
  EXPECT_EQ(state.game_table.room(1)[1], "fresh");  // no stale activity time from 9:00
  EXPECT_EQ(send("04fresh;1;"), Replies{});
  EXPECT_EQ(send("04fresh;2;"), Replies{});
}

TEST_F(GameRoomsTest, CaptionCountsActiveRooms) {
  for (const char* code : {"a;", "b;", "c;"}) one(std::string("00") + code);
  // The caption is built from the pass's room count and is CP1251, so it is converted before the
  // comparison.
  EXPECT_EQ(cp1251ToUtf8(activeRoomsCaption(gameExpiryPass(state))), "3 игр активно");
}

}  // namespace
}  // namespace tervala
