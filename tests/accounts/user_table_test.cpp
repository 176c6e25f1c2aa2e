/*
 * Tests UserTable's reading and writing of users.ini and its login lookup. LoadUser reads
 * '$'-terminated fields into nine columns: the first file field, the full name, goes to column 1,
 * and the second, the active flag, goes to column 0. SaveUser writes rows back in file order.
 * PoiskUser returns the index of the first active row matching login, password and role code, or
 * -1. It verifies hashed passwords and can remember a verified pair.
 */
#include "accounts/user_table.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/file_io.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using namespace literals;
using testing::TempDir;
using testing::readBytes;
using testing::writeBytes;
using Columns = std::array<std::string, 9>;

// Copies each row's columns so whole tables compare with EXPECT_EQ.
std::vector<Columns> rowsOf(const UserTable& users) {
  std::vector<Columns> rows;
  for (const auto& row : users.MasLogIn.MLlogIn) rows.push_back(row.MLlogIn);
  return rows;
}

struct LoadCase {
  const char* name;
  std::string file;
  // Rows listed with fewer than nine values leave the remaining columns empty.
  std::vector<Columns> rows;
};

class LoadUserTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadUserTest, ReadsRowsByTheFileRules) {
  TempDir dir;
  writeBytes(dir / "users.ini", GetParam().file);
  UserTable users;
  users.LoadUser(dir.path());
  EXPECT_EQ(rowsOf(users), GetParam().rows);
  // Count must agree with the number of rows read.
  EXPECT_EQ(users.MasLogIn.Count(), static_cast<int32_t>(GetParam().rows.size()));
}

// The _cp literal converts to cp1251, the file's encoding.
const std::string kTeacher = "Учитель"_cp;
const std::string kYes = "Да"_cp;
const std::string kNo = "Нет"_cp;

// The active column becomes "1" only for a field of exactly "1"; "1 ", "yes", "" and "0" all give
// "0". It stays empty when a line has a single field. Reading stops at the first empty line, a
// line without '$' gives no row, text after the last '$' is ignored and fields past the ninth are
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadUserTest,
    ::testing::Values(
        LoadCase{"FieldsGoToTheirColumns",
                 "Ivanov I$1$5A$" + kTeacher + "$ivan$pw$" + kYes + "$" + kNo + "$" + kYes + "$\r\n",
                 {{"1", "Ivanov I", "5A", kTeacher, "ivan", "pw", kYes, kNo, kYes}}},
        LoadCase{"ReadingStopsAtTheFirstEmptyLine", "a$1$\r\nb$1$\r\n\r\nc$1$\r\n",
                 {{"1", "a"}, {"1", "b"}}},
        LoadCase{"ShortLineLeavesColumnsEmpty", "Name$1$$" + kTeacher + "$\r\n",
                 {{"1", "Name", "", kTeacher}}},
        LoadCase{"ActiveOnlyWhenExactlyOne", "a$1 $\r\nb$yes$\r\nc$$\r\nd$0$\r\n",
                 {{"0", "a"}, {"0", "b"}, {"0", "c"}, {"0", "d"}}},
        LoadCase{"SingleFieldLeavesActiveEmpty", "a$\r\n", {{"", "a"}}},
        LoadCase{"LineWithoutTerminatorGivesNoRow", "no fields\r\nb$1$\r\n", {{"1", "b"}}},
        LoadCase{"TextAfterTheLastTerminatorIsIgnored", "a$1$tail\nb$1$", {{"1", "a"}, {"1", "b"}}},
        LoadCase{"ExtraFieldsAreDropped", "n$1$c$r$l$p$v$a$z$x$y$\r\n",
                 {{"1", "n", "c", "r", "l", "p", "v", "a", "z"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserTableTest, LoadThenSaveReproducesAWellFormedFile) {
  TempDir dir;
  // A row of empty fields with active "0" must also survive the round trip, CRLF endings included.
  const std::string file = "Ivanov I$1$5A$" + kTeacher + "$ivan$pw$" + kYes + "$" + kNo + "$" + kYes +
                           "$\r\n" + "$0$$$$$$$$\r\n";
  writeBytes(dir / "users.ini", file);
  UserTable users;
  users.LoadUser(dir.path());
  users.SaveUser(dir.path());
  EXPECT_EQ(readBytes(dir / "users.ini"), file);
}

TEST(UserTableTest, EmptyTableSavesAnEmptyFile) {
  TempDir dir;
  writeBytes(dir / "users.ini", "a$1$\r\n");
  UserTable users;
  // Saving overwrites an existing file even when the table is empty.
  users.SaveUser(dir.path());
  EXPECT_EQ(readBytes(dir / "users.ini"), "");
}

TEST(UserTableTest, FailedSaveKeepsTheFileAndTheTable) {
  TempDir dir;
  // A directory in place of users.ini makes writing fail.
  std::filesystem::create_directory(dir / "users.ini");
  UserTable users;
  users.MasLogIn.MLlogIn.push_back({{"1", "a"}});
  EXPECT_THROW(users.SaveUser(dir.path()), FileError);
  EXPECT_EQ(users.MasLogIn.Count(), 1);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "users.ini"));
}

TEST(UserTableTest, MissingFileIsAFileError) {
  TempDir dir;
  UserTable users;
  EXPECT_THROW(users.LoadUser(dir.path()), FileError);
}

TEST(UserTableTest, OnlyMasLogInIsCleared) {
  UserTable users;
  users.MasLogIn.MLlogIn.push_back({{"1", "a"}});
  // Only the name "MasLogIn" clears the table; any other name leaves it as it is.
  users.masClear("Other");
  EXPECT_EQ(users.MasLogIn.Count(), 1);
  users.masClear("MasLogIn");
  EXPECT_EQ(users.MasLogIn.Count(), 0);
}

// Rows: 0 blocked pupil, 1 active pupil with the same credentials, 2 parent,
// 3 a row without a role, 4 a teacher.
class PoiskUserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string pupil = "Ученик"_cp;
    add({"0", "A", "5A", pupil, "pupil", "pw1"});
    add({"1", "B", "5A", pupil, "pupil", "pw1"});
    add({"1", "C", "5A", "Родитель"_cp, "parent", "pw2"});
    add({"1", "D", "", "", "nobody", "pw3"});
    add({"1", "E", "", kTeacher, "teacher", "pw4"});
  }
  void add(Columns columns) { users.MasLogIn.MLlogIn.push_back({std::move(columns)}); }
  UserTable users;
};

TEST_F(PoiskUserTest, MatchesExactlyOnAllFourColumns) {
  struct Case {
    std::string login, pas, role;
    int32_t expected;
  };
  // Role codes as these cases show: "Uche" for pupils, "Rodi" for parents and "Uhit" for teachers.
  // Logins, passwords and codes are compared case-sensitively.
  const std::vector<Case> cases = {
      {"pupil", "pw1", "Uche", 1},    // the blocked twin before it is skipped
      {"Pupil", "pw1", "Uche", -1},   // letter case counts
      {"pupil", "PW1", "Uche", -1},
      {"pupil", "pw1 ", "Uche", -1},  // no trimming
      {"parent", "pw2", "Uche", -1},  // another role's code
      {"parent", "pw2", "Rodi", 2},
      {"nobody", "pw3", "Xxxx", 3},   // an unknown code matches an empty role
      {"teacher", "pw4", "Uhit", 4},
      {"teacher", "pw4", "uhit", -1},
      {"", "", "Uche", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(users.PoiskUser(c.login, c.pas, c.role), c.expected) << c.login << "/" << c.pas << "/" << c.role;
  }
}

TEST_F(PoiskUserTest, RememberedVerificationSkipsArgon2) {
  // A stored form that Argon2id could never verify: only the remembered digest can match.
  const std::string stored = std::string(kHashedPrefix) + "v=19*not-a-real-hash";
  users.MasLogIn.MLlogIn[4].MLlogIn[5] = stored;
  EXPECT_EQ(users.PoiskUser("teacher", "pw4", "Uhit"), -1);
  // After rememberVerified links this stored form to "pw4", the lookup accepts that password and
  // no other.
  users.rememberVerified(stored, "pw4");
  EXPECT_EQ(users.PoiskUser("teacher", "pw4", "Uhit"), 4);
  EXPECT_EQ(users.PoiskUser("teacher", "pw5", "Uhit"), -1);
}

TEST_F(PoiskUserTest, HashedPasswordVerifiesWithTheLockReleasedAndRetaken) {
  users.MasLogIn.MLlogIn[1].MLlogIn[5] = hashPassword("pw1");
  std::mutex mutex;
  // The caller's held lock is passed, and PoiskUser may release it during verification. It must
  // hold the lock again on return.
  std::unique_lock held(mutex);
  EXPECT_EQ(users.PoiskUser("pupil", "wrong", "Uche", &held), -1);
  EXPECT_TRUE(held.owns_lock());
  EXPECT_EQ(users.PoiskUser("pupil", "pw1", "Uche", &held), 1);
  EXPECT_TRUE(held.owns_lock());
  // Without a lock, the same lookup also succeeds.
  EXPECT_EQ(users.PoiskUser("pupil", "pw1", "Uche"), 1);
}

TEST_F(PoiskUserTest, ChangedPasswordForgetsTheRememberedOne) {
  const std::string first = hashPassword("pw4");
  users.MasLogIn.MLlogIn[4].MLlogIn[5] = first;
  EXPECT_EQ(users.PoiskUser("teacher", "pw4", "Uhit"), 4);
  // A clear password in the column is compared directly, and the remembered check for the old hash
  // must no longer accept "pw4".
  users.MasLogIn.MLlogIn[4].MLlogIn[5] = "new-pw";  // the administrator types a new one
  EXPECT_EQ(users.PoiskUser("teacher", "pw4", "Uhit"), -1);
  EXPECT_EQ(users.PoiskUser("teacher", "new-pw", "Uhit"), 4);
}

}  // namespace
}  // namespace tervala
