// Writes a users.ini of ROWS pupil accounts user0..user{ROWS-1}, all with the
// password "pass" stored as one shared Argon2id hash (see poisk_user_bench).
//   make_users_tool FOLDER [ROWS=2000]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "accounts/password_hash.h"
#include "accounts/user_table.h"
#include "common/cp1251.h"

using namespace tervala;
using namespace tervala::literals;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_users_tool FOLDER [ROWS]\n");
    return 2;
  }
  const int rows = argc > 2 ? std::atoi(argv[2]) : 2000;
  const std::string stored = hashPassword("pass");
  UserTable users;
  for (int i = 0; i < rows; ++i) {
    users.MasLogIn.MLlogIn.push_back({{"1", "Pupil " + std::to_string(i), "5A", "Ученик"_cp,
                                       "user" + std::to_string(i), stored, "Да"_cp, "Нет"_cp, "Да"_cp}});
  }
  users.SaveUser(argv[1]);
  std::printf("%d accounts written\n", rows);
  return 0;
}
