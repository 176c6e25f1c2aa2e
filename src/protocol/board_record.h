#pragma once
#include <array>
#include <random>
#include <string>

#include "common/clock.h"

namespace tervala {

// The colours a new announcement or note may get, equally likely.
inline constexpr std::array<const char*, 7> color = {"#ffB22222", "#ff008000", "#ffC71585", "#ffFF8C00",
                                                     "#ff6A5ACD", "#ffA0522D", "#ff000080"};

// Draws a colour; `random` is the server's shared source, used under the lock.
std::string pickColor(std::mt19937& random);

// The author of a new item, from the account's columns 1 to 3.
struct BoardAuthor {
  std::string fullName;
  std::string className;
  std::string roleName;
};

// The new item's record line (eight fields, each ended by `simv`): date, time,
// scrambled login and password, the author part, the text and the colour.
// Pupils and parents are named by role first, then by name and class;
// everybody else by name first, then by role.
std::string composeBoardRecord(const std::string& sDat, const LocalDateTime& moment, const std::string& login,
                               const std::string& password, const BoardAuthor& author,
                               const std::string& text, const std::string& colour);

}  // namespace tervala
