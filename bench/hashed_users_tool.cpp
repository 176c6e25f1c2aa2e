// Writes a users.ini of N active pupil accounts with Argon2id-hashed
// passwords, for load runs of the change-record request.
//   hashed_users_tool FOLDER [N=2000]
// Accounts are user0 .. user{N-1} with passwords pass0 .. pass{N-1}. Hashing
// N passwords takes minutes, so every account but the last shares the hash of
// "shared"; lookups compare the login first, so the shared hash is never
// checked for another login. The last account, the one a load run asks for,
// has its own hash of "pass{N-1}".
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/password_hash.h"
#include "common/cp1251.h"
#include "common/file_io.h"

using namespace tervala;
using namespace tervala::literals;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: hashed_users_tool FOLDER [N=2000]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const int rows = argc > 2 ? std::atoi(argv[2]) : 2000;
  const std::string shared = hashPassword("shared");
  std::vector<std::string> lines;
  for (int i = 0; i < rows; ++i) {
    const std::string stored =
        i + 1 == rows ? hashPassword("pass" + std::to_string(i)) : shared;
    lines.push_back("Pupil " + std::to_string(i) + "$1$5A$" + "Ученик"_cp + "$user" +
                    std::to_string(i) + "$" + stored + "$" + "Да"_cp + "$" + "Нет"_cp + "$" +
                    "Да"_cp + "$");
  }
  writeLinesAtomic(folder / "users.ini", lines);
  std::printf("users.ini with %d hashed accounts; ask for user%d / pass%d\n", rows, rows - 1,
              rows - 1);
  return 0;
}
