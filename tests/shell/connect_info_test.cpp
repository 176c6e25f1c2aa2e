/*
 * Tests for the parts of the connect reply: CodOrg's hex form of a name, and buildConnectInfo's
 * two halves of $-terminated fields taken from TSettings. They also test readOrganizationName,
 * which reads organization.txt.
 */
#include "shell/connect_info.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using namespace literals;
using testing::TempDir;
using testing::writeBytes;

TEST(CodOrgTest, TwoUpperCaseHexDigitsPerWindows1251Byte) {
  // abc gives 616263, the hex of each byte in turn; empty text gives empty output.
  EXPECT_EQ(CodOrg("abc"), "616263");
  EXPECT_EQ(CodOrg(""), "");
  EXPECT_EQ(CodOrg("Шк №1"_cp), "D8EA20B931");
}

// Every field has a distinct value so each one's place in the output shows.
TSettings sample() {
  TSettings s;
  s.client_version = "2.1";
  s.tcp_port = "7000";
  s.content_port = "7001";
  s.file_server_port = "7002";
  s.school_phone = "tel";
  s.school_site = "site";
  s.school_email = "mail";
  s.school_vk = "vk";
  s.content_login = "web";
  s.content_password = "pw";
  return s;
}

TEST(ConnectInfoTest, FieldsInOrderEachFollowedByDollar) {
  const ConnectInfo info = buildConnectInfo(sample(), "abc", "0");
  // tcp_port 7000 appears in neither half. The first half holds version, the other two ports and
  // the four contacts.
  EXPECT_EQ(info.soob_connect1, "2.1$7001$7002$tel$site$mail$vk$");
  EXPECT_EQ(info.soob_connect2, "web$pw$616263$0$");
}

TEST(ConnectInfoTest, CalendarFlagAndEmptyName) {
  auto s = sample();
  // With the calendar off, the last field is the third argument as given, here empty. Turning
  // calendar_enabled on makes it 1.
  EXPECT_EQ(buildConnectInfo(s, "", "").soob_connect2, "web$pw$$$");
  s.calendar_enabled = true;
  EXPECT_EQ(buildConnectInfo(s, "", "").soob_connect2, "web$pw$$1$");
  s.school_phone = "a$b";  // sent as typed: it shifts the fields after it
  EXPECT_EQ(buildConnectInfo(s, "", "0").soob_connect1, "2.1$7001$7002$a$b$site$mail$vk$");
}

TEST(OrganizationNameTest, FirstLineOfTheUtf8File) {
  TempDir dir;
  // Without organization.txt the name is empty. With one, a UTF-8 byte-order mark and the line end
  // are dropped, only the first line is kept, and the result is Windows-1251.
  EXPECT_EQ(readOrganizationName(dir.path()), "");
  writeBytes(dir / "organization.txt", "\xEF\xBB\xBFШкола №5\r\nsecond line\r\n");
  EXPECT_EQ(readOrganizationName(dir.path()), "Школа №5"_cp);
}

}  // namespace
}  // namespace tervala
