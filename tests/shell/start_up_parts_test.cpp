/*
 * Tests the start-up helpers: the placeholder page text, creation of the data folders and their
 * error pages, and the list of local addresses. crlfLines splits a text on CR LF and fails the
 * test if anything follows the last break.
 */
#include <gmock/gmock.h>

#include "common/cp1251.h"
#include "common/file_io.h"
#include "shell/data_folders.h"
#include "shell/local_addresses.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::TempDir;
using testing::readBytes;
using testing::writeBytes;

// The CR LF lines of `text`; a text not ending in CR LF fails the test.
std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Each CR LF found ends a line, and start moves two bytes past it. For example, "a\r\nb\r\n"
  // gives "a" and "b", and start ends at 6, the text's size.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

// The page has 22 CR LF lines, with no lone CR or LF inside any line.
TEST(PlaceholderPage, TwentyTwoLinesInWindows1251WithCrLf) {
  const std::string page = placeholderPage();
  const auto lines = crlfLines(page);
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines.front(), "<!DOCTYPE html>");
  EXPECT_EQ(lines[4], "  html { overflow:  hidden; }");
  EXPECT_EQ(lines[10], "                       -1px -1px 3px #FFFFFF;}");
  // "Скоро!" in windows-1251.
  EXPECT_THAT(lines[19], ::testing::StartsWith("<p class=\"shadowtext\"><b>\xD1\xEA\xEE\xF0\xEE!<br>"));
  EXPECT_EQ(cp1251ToUtf8(lines[19]),
            "<p class=\"shadowtext\"><b>Скоро!<br>На всех экранах смартфонов!</b></p><br>");
  EXPECT_EQ(lines[20], " </body>");
  EXPECT_EQ(lines.back(), "</html>");
  for (const auto& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}

// Existing data files are kept, while every error page is rewritten on each run: news and zametki
// get empty files, and menu and raspisanie get the placeholder page even after a manual edit.
TEST(DataFolders, CreatesFoldersAndPagesAndRewritesEditedOnes) {
  TempDir dir;
  writeBytes(dir / "news/data.ini", "kept");
  writeBytes(dir / "news/error.ini", "old");
  writeBytes(dir / "menu/error.ini", "edited by hand");
  createDataFolders(dir.path());
  writeEmptyErrorPages(dir.path());
  writePlaceholderPages(dir.path());
  createBellFolder(dir.path());
  for (const char* folder : {"zametki", "news", "menu", "raspisanie", "zvonok"})
    EXPECT_TRUE(std::filesystem::is_directory(dir / folder)) << folder;
  EXPECT_EQ(readBytes(dir / "news/data.ini"), "kept");
  EXPECT_EQ(readBytes(dir / "news/error.ini"), "");
  EXPECT_EQ(readBytes(dir / "zametki/error.ini"), "");
  EXPECT_EQ(readBytes(dir / "menu/error.ini"), placeholderPage());
  EXPECT_EQ(readBytes(dir / "raspisanie/error.ini"), placeholderPage());
}

// A plain file where a folder must go makes creation throw FileError instead of being skipped; a
// second folder tests the bell folder on its own.
TEST(DataFolders, AFileInTheWayIsAFileError) {
  TempDir dir;
  writeBytes(dir / "news", "not a folder");
  EXPECT_THROW(createDataFolders(dir.path()), FileError);
  TempDir other;
  writeBytes(other / "zvonok", "not a folder");
  EXPECT_THROW(createBellFolder(other.path()), FileError);
}

// Whatever interfaces the host has, the loopback address is in the list.
TEST(LocalAddresses, IncludesLoopback) {
  const auto addresses = localAddresses();
  EXPECT_THAT(addresses, ::testing::Contains("127.0.0.1"));
}

}  // namespace
}  // namespace tervala
