/*
 * Tests the background password upgrader against a real users.ini. Rows with a clear password,
 * whether loaded at start or saved later, get it replaced by a hash. The file keeps nine fields
 * per row. Each test runs start, then waitIdle, then stop.
 */
#include "accounts/password_upgrader.h"

#include <gtest/gtest.h>

#include "common/file_io.h"
#include "common/server_state.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::TempDir;
using testing::writeBytes;

class PasswordUpgraderTest : public ::testing::Test {
 protected:
  TempDir dir;
  ManualClock clock;
  Log log{clock};
  ServerState state{dir.path(), clock, log};

  std::vector<std::string> fileLines() { return readLines(dir / "users.ini"); }
};

TEST_F(PasswordUpgraderTest, PlaintextRowsAreHashedAndSavedWithTheirFieldsInPlace) {
  // Each row has nine '$'-ended fields. The sixth holds the clear password, and the last three are
  // arbitrary text that must survive the rewrite.
  writeBytes(dir / "users.ini", "A$1$5A$r$anna$pw-1$v$w$x$\r\nB$0$$r$boris$pw_2$v$w$x$\r\n");
  state.users.LoadUser(dir.path());
  PasswordUpgrader upgrader(state);
  upgrader.start();
  upgrader.waitIdle();
  upgrader.stop();

  const auto lines = fileLines();
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) {
    EXPECT_EQ(std::count(line.begin(), line.end(), '$'), 9) << line;
  }
  UserTable reloaded;
  reloaded.LoadUser(dir.path());
  for (int i = 0; i < 2; ++i) {
    const auto& columns = reloaded.MasLogIn.MLlogIn[i].MLlogIn;
    EXPECT_TRUE(isHashedPassword(columns[5]));
    EXPECT_EQ(columns[6] + columns[7] + columns[8], "vwx");
  }
  EXPECT_TRUE(verifyHashedPassword(reloaded.MasLogIn.MLlogIn[0].MLlogIn[5], "pw-1"));
  EXPECT_TRUE(verifyHashedPassword(reloaded.MasLogIn.MLlogIn[1].MLlogIn[5], "pw_2"));
}

TEST_F(PasswordUpgraderTest, PasswordsSavedLaterInClearAreHashedToo) {
  writeBytes(dir / "users.ini", "");
  state.users.LoadUser(dir.path());
  PasswordUpgrader upgrader(state);
  upgrader.start();
  upgrader.waitIdle();
  {
    std::lock_guard guard(state.mutex);
    state.users.MasLogIn.MLlogIn.push_back({{"1", "C", "", "", "carl", "typed"}});
    state.users.SaveUser(dir.path());
  }
  upgrader.waitIdle();
  upgrader.stop();
  const auto lines = fileLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].find("typed"), std::string::npos);
  std::lock_guard guard(state.mutex);
  // The row has an empty role, which PoiskUser matches against an unrecognized code such as
  // "Xxxx". Index 0 therefore shows that the hash verifies "typed".
  EXPECT_EQ(state.users.PoiskUser("carl", "typed", "Xxxx"), 0);
}

}  // namespace
}  // namespace tervala
