#pragma once
#include <array>
#include <string>

namespace tervala {

inline constexpr int kGameRooms = 1000;
inline constexpr int kGameColumns = 11;

// One game room: eleven text columns, numbered 1 to 11. A room is free while
// column 1 (its code) is empty.
struct GameRoom {
  std::array<std::string, kGameColumns> columns;
  // Local day numbers of the activity times in columns 10 and 11, so that a
  // time of day from before midnight still compares as older after it.
  long creatorDay = 0;
  long joinerDay = 0;

  std::string& operator[](int column) { return columns.at(static_cast<size_t>(column - 1)); }
  const std::string& operator[](int column) const {
    return columns.at(static_cast<size_t>(column - 1));
  }
  void clear() { *this = GameRoom{}; }
};

// The game rooms, numbered 1 to 1000; in memory only, all free at start.
// Guarded by the server-wide lock.
class GameTable {
 public:
  GameRoom& room(int number) { return rooms_.at(static_cast<size_t>(number - 1)); }
  const GameRoom& room(int number) const { return rooms_.at(static_cast<size_t>(number - 1)); }

 private:
  std::array<GameRoom, kGameRooms> rooms_;
};

}  // namespace tervala
