/*
 * Keeps the in-memory game rooms. gameRequest finds a room by its code and either creates one on
 * "00" or hands other commands to serveRoom. serveRoom keeps each side's text in mailbox columns
 * until the other side collects it. A periodic pass runs GameKomnClear on every room to free those
 * whose players stopped sending "05". Columns: 1 code, 2 state ("1" created, "2" joined), 3 and 4
 * the two sides' drawn values, 5 another draw, 6/7 and 8/9 mailboxes, 10/11 activity times. All of
 * it runs under the server-wide lock.
 */
#include "protocol/game_rooms.h"

#include <charconv>
#include <chrono>
#include <random>

#include "common/cp1251.h"
#include "common/fields.h"

namespace tervala {
namespace {

using namespace literals;

constexpr int kMinutesPerDay = 24 * 60;
constexpr int kSilenceLimit = 3;

struct Scan {
  int found = 0;  // first room with the code, 0 when none
  int free = 0;   // first free room, 0 when none
};

Scan scanRooms(const GameTable& table, const std::string& code) {
  Scan scan;
  // Rooms are numbered from 1. The loop stops early once both the code's room and a free room are
  // known.
  for (int n = 1; n <= kGameRooms && !(scan.found && scan.free); ++n) {
    const std::string& roomCode = table.room(n)[1];
    if (!scan.found && roomCode == code) scan.found = n;
    if (!scan.free && roomCode.empty()) scan.free = n;
  }
  return scan;
}

std::string drawOneOrTwo(std::mt19937& random) {
  return std::uniform_int_distribution<int>(1, 2)(random) == 1 ? "1" : "2";
}

long dayNumber(const LocalDateTime& moment) {
  using namespace std::chrono;
  const year_month_day date{year{moment.year}, month{static_cast<unsigned>(moment.month)},
                            day{static_cast<unsigned>(moment.day)}};
  // Counts days since the epoch of the civil date, so consecutive dates differ by 1 whatever the
  // month length.
  return sys_days{date}.time_since_epoch().count();
}

long minuteStamp(long day, const std::string& time) {
  // For example, day 10 at "13:05:40" gives 10*1440 + 785 = 15185.
  return day * kMinutesPerDay + TimToMin(time);
}

void createRoom(ServerState& state, GameRoom& room, const std::string& code) {
  // A fresh room starts with empty mailboxes and no activity times, whatever
  // a malformed request may have left in the free row.
  room.clear();
  room[1] = code;
  room[2] = "1";
  room[3] = drawOneOrTwo(state.random);
  // Column 4 always holds the value column 3 did not get.
  room[4] = room[3] == "1" ? "2" : "1";
  room[5] = drawOneOrTwo(state.random);
}

void collect(std::string& mailbox, const std::string& replyHead, const ReplyWriter& soob) {
  // An empty mailbox gives no reply. Clearing after sending delivers each text once.
  if (mailbox.empty()) return;
  soob(replyHead + mailbox);
  mailbox.clear();
}

void serveRoom(ServerState& state, GameRoom& room, const std::string& command, std::string rest,
               const ReplyWriter& soob) {
  if (command == "01") {
    // A room can be joined only once: "1" becomes "2". A second join gets "gameeer01;".
    if (room[2] != "1") return soob("gameeer01;");
    room[2] = "2";
    // The joiner gets columns 4 and 5; the creator got 3 and 5 at creation.
    soob("gameegdem;" + room[4] + ";" + room[5] + ";");
    state.log.activity(": начали играть"_cp);
    return;
  }
  if (command == "02") {
    // "02" replies only once the room has been joined, and otherwise stays silent.
    if (room[2] == "2") soob("gameerasst;");
    return;
  }
  // Any other command is ignored without a reply.
  if (command != "03" && command != "04" && command != "05" && command != "06") return;

  const std::string cv = cutField(rest, ';');
  // The sender is the creator only when its value equals column 3. Any other value counts as the
  // joining side.
  const bool creator = cv == room[3];
  if (command == "03") {
    // The creator writes 6 and collects 7; the joiner does the reverse. A second write before
    // collection replaces the first.
    room[creator ? 6 : 7] = rest;
  } else if (command == "04") {
    collect(room[creator ? 7 : 6], "gameego;", soob);
  } else if (command == "05") {
    const LocalDateTime now = state.clock.now();
    // "05" also stamps the sender's time and day, which GameKomnClear measures silence against.
    room[creator ? 8 : 9] = rest;
    room[creator ? 10 : 11] = timeText(now);
    (creator ? room.creatorDay : room.joinerDay) = dayNumber(now);
  } else {
    collect(room[creator ? 9 : 8], "gameehod;", soob);
  }
}

}  // namespace

void gameRequest(ServerState& state, std::string payload, bool logGameCreation,
                 const ReplyWriter& soob) {
  // The command is the first two characters; a shorter payload gives a shorter command, which
  // matches nothing.
  const std::string command = payload.substr(0, 2);
  std::string rest = payload.size() > 2 ? payload.substr(2) : std::string();
  const std::string code = cutField(rest, ';');

  GameTable& table = state.game_table;
  Scan scan = scanRooms(table, code);
  // A room is created only for a code not in use and only while a free room exists. With no free
  // room the request falls to "gameeer01;". An empty code matches the first free room as found, so
  // "00" without a code creates nothing.
  if (command == "00" && !scan.found && scan.free) {
    GameRoom& room = table.room(scan.free);
    createRoom(state, room, code);
    soob("gameegdem;" + room[3] + ";" + room[5] + ";");
    if (logGameCreation) state.log.activity(": создана игра"_cp);
    return;
  }
  if (!scan.found) return soob("gameeer01;");
  // "00" for a code already in use gets no reply.
  if (command == "00") return;  // the code is taken
  serveRoom(state, table.room(scan.found), command, std::move(rest), soob);
}

int TimToMin(const std::string& time) {
  std::string work = time;
  const std::string hours = cutField(work, ':');
  const std::string minutes = cutField(work, ':');
  const auto number = [](const std::string& text) {
    int value = 0;
    // from_chars leaves 0 when the text is not a number. For example, "9:07:33" gives 9*60 + 7 =
    // 547.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  };
  return number(hours) * 60 + number(minutes);
}

bool GameKomnClear(ServerState& state, int n) {
  GameRoom& room = state.game_table.room(n);
  // Rooms whose state is empty or "0" are never expired, and free rooms fall under this.
  if (room[2].empty() || room[2] == "0") return false;

  const LocalDateTime now = state.clock.now();
  const std::string nowText = timeText(now);
  const long today = dayNumber(now);
  // A missing activity time is set to now, so a side that never sent "05" starts its window at the
  // first check rather than expiring at once.
  if (room[10].empty()) {
    room[10] = nowText;
    room.creatorDay = today;
  }
  if (room[11].empty()) {
    room[11] = nowText;
    room.joinerDay = today;
  }
  // Activity times carry their day, so the difference stays right across
  // midnight; a clock set back leaves it negative, and the room waits.
  const long nowStamp = minuteStamp(today, nowText);
  // For example, creator stamp 15185 and now 15189 differ by 4, which is more than 3, so the room
  // is cleared even if the joiner is recent.
  if (nowStamp - minuteStamp(room.creatorDay, room[10]) <= kSilenceLimit &&
      nowStamp - minuteStamp(room.joinerDay, room[11]) <= kSilenceLimit) {
    return false;
  }
  room.clear();
  state.log.activity(": комната с игрой №"_cp + std::to_string(n) + " очищена"_cp);
  return true;
}

int gameExpiryPass(ServerState& state) {
  int active = 0;
  for (int n = 1; n <= kGameRooms; ++n) {
    if (!state.game_table.room(n)[1].empty()) ++active;
    GameKomnClear(state, n);
  }
  return active;
}

std::string activeRoomsCaption(int count) { return std::to_string(count) + " игр активно"_cp; }

}  // namespace tervala
