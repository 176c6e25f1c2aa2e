/*
 * Tests reading and writing setting.ini, a file of CR LF lines with fields at fixed positions.
 * There are ten texts first, then single-character flags, then three purge lines of the form
 * "flag;index;", then two more lines. The helpers build a file from the ten texts plus a tail of
 * later lines, so each test fills only the positions it needs. The last test checks that SetLoad
 * and SetSave load and save the ServerState snapshot and report file errors.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cctype>

#include "common/file_io.h"
#include "common/server_state.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::TempDir;
using testing::readBytes;
using testing::writeBytes;

// In file order these are the client version, TCP port, content port, file server port, phone,
// site, email, vk, login and password.
const std::vector<std::string> kTextLines = {"2.0.3", "7000", "7001", "7002", "+7 000", "site",
                                             "mail",  "vk",   "web",  "secret"};

std::string fileOf(std::vector<std::string> lines) { return joinLines(lines); }

std::vector<std::string> withTail(std::vector<std::string> tail) {
  auto lines = kTextLines;
  lines.insert(lines.end(), tail.begin(), tail.end());
  return lines;
}

// Lines missing after the ten texts leave every flag false and every other field at its default.
TEST(SettingsTest, TenLinesGiveTheTextsAndEverythingElseOff) {
  TempDir dir;
  writeBytes(dir / "setting.ini", fileOf(kTextLines));
  const TSettings s = readSettings(dir.path());
  TSettings expected;
  expected.client_version = "2.0.3";
  expected.tcp_port = "7000";
  expected.content_port = "7001";
  expected.file_server_port = "7002";
  expected.school_phone = "+7 000";
  expected.school_site = "site";
  expected.school_email = "mail";
  expected.school_vk = "vk";
  expected.content_login = "web";
  expected.content_password = "secret";
  EXPECT_EQ(s, expected);
}

// Only the exact text "1" turns a flag on; "1 ", " 1", "0", an empty line and "yes" all leave it
// off.
TEST(SettingsTest, FlagIsOnOnlyForExactlyOne) {
  TempDir dir;
  writeBytes(dir / "setting.ini", fileOf(withTail({"1", "1 ", " 1", "0", "", "yes", "1"})));
  const TSettings s = readSettings(dir.path());
  EXPECT_TRUE(s.log_announcement_changes);
  EXPECT_FALSE(s.log_note_changes);
  EXPECT_FALSE(s.log_timetable_changes);
  EXPECT_FALSE(s.log_menu_changes);
  EXPECT_FALSE(s.log_bell_list_requests);
  EXPECT_FALSE(s.log_info_checks);
  EXPECT_TRUE(s.log_game_creation);
}

struct PurgeCase {
  std::string line;
  bool on;
  int index;
};

class PurgeLineTest : public ::testing::TestWithParam<PurgeCase> {};

// The announcement line (six choices) and the menu line (twelve) read the same text.
TEST_P(PurgeLineTest, ReadsFlagAndMonthsIndex) {
  TempDir dir;
  std::vector<std::string> tail(13, "0");
  tail.push_back(GetParam().line);
  tail.push_back(GetParam().line);
  writeBytes(dir / "setting.ini", fileOf(withTail(tail)));
  const TSettings s = readSettings(dir.path());
  EXPECT_EQ(s.purge_announcements, GetParam().on);
  EXPECT_EQ(s.announcement_months_index, GetParam().index);
  EXPECT_EQ(s.purge_menus, GetParam().on);
  // "1;7;" is past the six announcement choices but within the twelve menu choices, so only the
  // menu keeps index 7.
  const int menuIndex = GetParam().line == "1;7;" ? 7 : GetParam().index;
  EXPECT_EQ(s.menu_months_index, menuIndex);
}

// The flag is on only for an exact "1" followed by ";", while the index must parse and fall within
// the choices, or it becomes -1. "1;2" without a closing ";" still reads as on with index 2,
// whereas "0;3;" turns the flag off and drops the index to -1.
INSTANTIATE_TEST_SUITE_P(Cases, PurgeLineTest,
                         ::testing::Values(PurgeCase{"1;0;", true, 0}, PurgeCase{"1;5;", true, 5},
                                           PurgeCase{"1;7;", true, -1},  // past the six choices
                                           PurgeCase{"1;-3;", true, -1}, PurgeCase{"0;3;", false, -1},
                                           PurgeCase{"1", false, -1}, PurgeCase{"1;", false, -1},
                                           PurgeCase{"1;x;", false, -1}, PurgeCase{"1;2", true, 2},
                                           PurgeCase{"1 ;2;", false, -1}, PurgeCase{"", false, -1}),
                         [](const auto& info) {
                           // Builds the test name from the parameter number and the line, turning
                           // every non-alphanumeric character into '_' so the name is valid for
                           // gtest.
                           std::string name = "Line" + std::to_string(info.index) + "_";
                           for (char c : info.param.line) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(SettingsTest, CalendarNeedsBothOfItsFiles) {
  TempDir dir;
  std::vector<std::string> tail(17, "0");
  tail.push_back("1");
  writeBytes(dir / "setting.ini", fileOf(withTail(tail)));
  writeBytes(dir / "kalendgraf.rtf", "");
  EXPECT_FALSE(readSettings(dir.path()).calendar_enabled);
  writeBytes(dir / "kalendgraf.ini", "");
  EXPECT_TRUE(readSettings(dir.path()).calendar_enabled);
}

// Writes 28 lines, each ending in CR LF: empty texts become empty lines, flags become 1 or 0, and
// purge entries become "flag;index;" with -1 for an unchosen index. Reading them back gives equal
// settings.
TEST(SettingsTest, SaveWritesTwentyEightLinesAndReadsBack) {
  TempDir dir;
  TSettings s;
  s.client_version = "v";
  s.tcp_port = "7000";
  for (bool* f : {&s.log_announcement_changes, &s.log_note_changes, &s.log_timetable_changes,
                  &s.log_menu_changes, &s.log_bell_list_requests, &s.log_info_checks,
                  &s.log_game_creation, &s.log_announcement_views, &s.log_note_views,
                  &s.log_timetable_views, &s.log_menu_views}) {
    *f = true;
  }
  s.purge_announcements = true;
  s.announcement_months_index = 1;
  writeSettings(dir.path(), s);
  EXPECT_EQ(readBytes(dir / "setting.ini"),
            "v\r\n7000\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
            "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n0\r\n"
            "1;1;\r\n0;-1;\r\n0;-1;\r\n0\r\n0\r\n");
  EXPECT_EQ(readSettings(dir.path()), s);
}

// SetLoad throws FileError when there is no file. On success it publishes a new snapshot, so the
// pointer taken before still shows the empty port. SetSave throws FileError when a folder stands
// where the file must go.
TEST(SettingsTest, SetLoadAndSetSaveWorkOnTheLiveSnapshot) {
  TempDir dir;
  ManualClock clock;
  Log log{clock};
  ServerState state{dir.path(), clock, log};
  EXPECT_THROW(SetLoad(state), FileError);
  writeBytes(dir / "setting.ini", fileOf(kTextLines));
  const auto before = state.settings.get();
  SetLoad(state);
  EXPECT_EQ(before->tcp_port, "") << "a reader's snapshot stays as it was";
  EXPECT_EQ(state.settings.get()->tcp_port, "7000");
  std::filesystem::remove(dir / "setting.ini");
  std::filesystem::create_directory(dir / "setting.ini");
  EXPECT_THROW(SetSave(state), FileError);
}

}  // namespace
}  // namespace tervala
