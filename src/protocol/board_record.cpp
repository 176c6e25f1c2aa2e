/*
 * Picks the colour of a new board item and builds its record line. The line has eight fields, each
 * followed by `simv`, and the two author fields swap places for pupils and parents.
 */
#include "protocol/board_record.h"

#include "common/cp1251.h"
#include "common/fields.h"
#include "content/board_store.h"

namespace tervala {

using namespace tervala::literals;

std::string pickColor(std::mt19937& random) {
  // Both bounds are inclusive, so 0 to size-1 gives each of the seven entries the same odds.
  std::uniform_int_distribution<size_t> pick(0, color.size() - 1);
  return color[pick(random)];
}

std::string composeBoardRecord(const std::string& sDat, const LocalDateTime& moment, const std::string& login,
                               const std::string& password, const BoardAuthor& author,
                               const std::string& text, const std::string& colour) {
  const bool pupilOrParent = author.roleName == "Ученик"_cp || author.roleName == "Родитель"_cp;
  // For example, role "Ученик", name "N.", class "5A" gives sFio "Ученик" and sRol "N. 5A". Any
  // other role gives sFio "N." and sRol the role.
  const std::string sFio = pupilOrParent ? author.roleName : author.fullName;
  const std::string sRol = pupilOrParent ? author.fullName + " " + author.className : author.roleName;
  std::string record;
  // Only login and password go through StrToHex. The separator also follows the last field, so the
  // record ends with `simv`.
  for (const std::string& field : {sDat, timeText(moment), StrToHex(login), StrToHex(password), sFio, sRol, text, colour}) {
    record += field + simv;
  }
  return record;
}

}  // namespace tervala
