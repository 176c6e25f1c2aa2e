/*
 * Checks two publishing helpers: Menu_Create builds a day's menu page from numbered part files,
 * and ChangeRecord keeps a date, a time and a text for the latest timetable, menu and announcement
 * change, which SaveInfo writes as one "$"-separated line to raspisanie/info.ini.
 */
#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/file_io.h"
#include "content/change_record.h"
#include "content/menu_page.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using namespace tervala::literals;
using testing::TempDir;
using testing::readBytes;
using testing::writeBytes;

class MenuPageTest : public ::testing::Test {
 protected:
  void part(const std::string& number, const std::string& bytes) {
    writeBytes(menuPartPath(dir_.path(), "05.09.24", number), bytes);
  }
  std::filesystem::path page() const { return menuPagePath(dir_.path(), "05.09.24"); }

  TempDir dir_;
  const std::string school = "Школа №5"_cp;
};

TEST_F(MenuPageTest, HeadIsTheFixedStyleSheetEndingInTheHeading) {
  const std::string& head = menuPageHead();
  EXPECT_TRUE(head.starts_with("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<style>\r\n.cwdtable {"));
  EXPECT_TRUE(head.ends_with("}\r\n</style>\r\n</head>\r\n<body>\r\n<p class=\"shadowtext\"><b>"));
  size_t lines = 0;
  for (size_t pos = head.find("\r\n"); pos != std::string::npos; pos = head.find("\r\n", pos + 2)) ++lines;
  EXPECT_EQ(lines, 24u);
  // No line end follows the last CR LF, so the school name goes right after the opening bold tag.
  EXPECT_EQ(head.find('\n', head.rfind("\r\n") + 2), std::string::npos);
}

TEST_F(MenuPageTest, PageRunsThePartsInNumberOrder) {
  part("3", "<table>three</table>\r\n~end~\r\nleft over\r\n");
  part("1", "one a\r\none b\r\n~end~\r\n");
  part("11", "eleven\r\n~end~\r\n");  // stored, never on the page
  part("01", "zero-one\r\n~end~\r\n");
  // Parts 1 and 3 are used in number order, each up to its ~end~ line, its lines joined with
  // nothing between and closed by <br><br>; parts 11 and 01 are left out.
  Menu_Create(dir_.path(), school, "05.09.24");
  EXPECT_EQ(readBytes(page()), menuPageHead() + school +
                                   "</b></p>\r\none aone b<br><br>\r\n<table>three</table><br><br>\r\n"
                                   "</body></html>\r\n");
}

TEST_F(MenuPageTest, PartWithoutEndLineGivesAllItsLines) {
  part("2", "x\r\ny");
  Menu_Create(dir_.path(), school, "05.09.24");
  // Both lines, the last without CR LF, are used.
  EXPECT_EQ(readBytes(page()), menuPageHead() + school + "</b></p>\r\nxy<br><br>\r\n</body></html>\r\n");
}

TEST_F(MenuPageTest, NoPartsWritesNoPage) {
  std::filesystem::create_directories(dir_ / "menu/05.09.24");
  part("12", "not a page part\r\n");
  // The only part, 12, is not a page part, so no page file is made.
  Menu_Create(dir_.path(), school, "05.09.24");
  EXPECT_FALSE(std::filesystem::exists(page()));
}

TEST(ChangeRecord, KindsSetTheirThreeValuesAndSaveWritesOneLine) {
  TempDir dir;
  std::filesystem::create_directories(dir / "raspisanie");
  ChangeRecord record;
  record.timetablePublished({2025, 9, 1, 8, 5, 3}, "01.09.25");
  record.menuPublished({2025, 9, 2, 10, 0, 0}, "02.09.25");
  record.announcementAdded({2025, 9, 3, 9, 15, 2}, "Петрова Анна"_cp);
  SaveInfo(dir.path(), record);
  // Each change gives a date, a time and a text starting with that time, every value closed by
  // "$", and the line ends in CR LF.
  EXPECT_EQ(readBytes(dir / "raspisanie/info.ini"),
            ("01.09.2025$8:05:03$8:05:03: опубликовано расписание на 01.09.25$"
             "02.09.2025$10:00:00$10:00:00: опубликовано меню на 02.09.25$"
             "03.09.2025$9:15:02$9:15:02: новое объявление от  Петрова Анна$\r\n"_cp));
}

TEST(ChangeRecord, ServiceStartForgetsPublicationsOnly) {
  ChangeRecord record;
  record.timetablePublished({2025, 9, 1, 8, 5, 3}, "01.09.25");
  record.menuPublished({2025, 9, 1, 8, 5, 3}, "01.09.25");
  // clearPublications empties the timetable and menu values only; the announcement still sets its
  // three.
  record.clearPublications();
  record.announcementAdded({2025, 9, 1, 9, 0, 0}, "Ким"_cp);
  EXPECT_EQ(record.line(), "$$$$$$01.09.2025$9:00:00$9:00:00: новое объявление от  Ким$"_cp);
  // An empty record is nine empty values.
  EXPECT_EQ(ChangeRecord{}.line(), "$$$$$$$$$");
}

TEST(ChangeRecord, SaveFailsWithoutItsFolder) {
  TempDir dir;
  // Without the raspisanie folder the save throws.
  EXPECT_THROW(SaveInfo(dir.path(), ChangeRecord{}), FileError);
}

}  // namespace
}  // namespace tervala
