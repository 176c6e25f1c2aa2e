#pragma once
#include <string>
#include <vector>

namespace tervala {

struct Role {
  std::string code;  // four letters, as a request carries it
  std::string name;  // windows-1251, as the user table stores it
};

// The seven roles in the order the administration screen offers them.
const std::vector<Role>& roleTable();
// The role name of a code; the empty text for a code outside the table.
std::string roleName(const std::string& code);

}  // namespace tervala
