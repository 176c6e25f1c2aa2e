#include "accounts/roles.h"

#include "common/cp1251.h"

namespace tervala {

using namespace literals;

// Keeps the role codes a request carries next to their windows-1251 names; roleName scans this
// table linearly and gives the empty text for an unknown code.
const std::vector<Role>& roleTable() {
  static const std::vector<Role> table = {
      {"Dire", "Директор"_cp},  {"Zame", "Заместитель директора"_cp},
      {"Uhit", "Учитель"_cp},   {"Disp", "Диспетчер"_cp},
      {"Rodi", "Родитель"_cp},  {"Uche", "Ученик"_cp},
      {"Stol", "Столовая"_cp},
  };
  return table;
}

std::string roleName(const std::string& code) {
  for (const auto& role : roleTable()) {
    if (role.code == code) return role.name;
  }
  return {};
}

}  // namespace tervala
