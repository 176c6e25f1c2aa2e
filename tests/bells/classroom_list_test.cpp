/*
 * Tests the classroom list kept in raspisanie/kab.ini as one windows-1251 line of names, each
 * followed by "/", and ended by CRLF. SpeedButton1Click writes the editor's lines to the file;
 * KabLoad and startUp read them back, and startUp creates an empty file when none exists. Failures
 * show an error dialog on save and throw FileError from startUp.
 */
#include "bells/classroom_list.h"

#include <gtest/gtest.h>

#include "common/clock.h"
#include "common/cp1251.h"
#include "common/file_io.h"
#include "common/log.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tervala::testing {
namespace {

using Strings = std::vector<std::string>;

class ClassroomListTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so each one exists before the object it is handed to.
  ClassroomListTest() : log_(clock_), state_(dir_.path(), clock_, log_), list_(state_, dialogs_) {
    std::filesystem::create_directory(dir_ / "raspisanie");
  }
  std::filesystem::path kab() const { return dir_ / "raspisanie/kab.ini"; }

  TempDir dir_;
  ManualClock clock_;
  Log log_;
  ServerState state_;
  ScriptedDialogs dialogs_;
  ClassroomList list_;
};

TEST_F(ClassroomListTest, SavesAndLoadsTheFileLine) {
  const struct {
    Strings editor;
    std::string file;
    Strings reloaded;
  } cases[] = {
      {{"101", "102 ", "", "Gym"}, "101/102/Gym/\r\n", {"101", "102", "Gym"}},
      {{" ", "     ", "A"}, "A/\r\n", {"A"}},
      {{"  Спортзал  2  "}, "  Спортзал  2/\r\n", {"  Спортзал  2"}},
      {{"   "}, "", {}},
      {{}, "", {}},
  };
  // Saving trims trailing spaces but keeps leading ones and drops lines left empty; with no names
  // the file is empty. Each case reloads into a cleared field.
  for (const auto& c : cases) {
    Strings lines;
    for (const auto& l : c.editor) lines.push_back(utf8ToCp1251(l));
    list_.setLines(lines);
    list_.SpeedButton1Click();
    EXPECT_EQ(readBytes(kab()), utf8ToCp1251(c.file)) << c.file;
    list_.setLines({});
    list_.KabLoad();
    Strings reloaded;
    for (const auto& l : list_.lines()) reloaded.push_back(cp1251ToUtf8(l));
    EXPECT_EQ(reloaded, c.reloaded) << c.file;
  }
  EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(ClassroomListTest, LoadsNamesWrittenByHand) {
  const struct {
    std::string file;
    Strings lines;
  } cases[] = {
      {"A//B/\r\n", {"A", "", "B"}},
      {"A/B", {"A", "B"}},  // a last name without "/" does not stall the load
      {"A/\r\nB/\r\n", {"A"}},
      {"/", {""}},
      {"", {}},
  };
  // Only the first line is read; text between two slashes gives an empty name, and non-empty text
  // after the last "/" still counts as a name.
  for (const auto& c : cases) {
    writeBytes(kab(), c.file);
    list_.startUp();
    EXPECT_EQ(list_.lines(), c.lines) << c.file;
  }
}

TEST_F(ClassroomListTest, StartUpCreatesAnEmptyFileWhenMissing) {
  list_.setLines({"old"});
  // A missing file is created empty and the field's old lines are discarded.
  list_.startUp();
  EXPECT_TRUE(list_.lines().empty());
  EXPECT_EQ(readBytes(kab()), "");
}

TEST_F(ClassroomListTest, TheTextFieldAsOneText) {
  // setText splits at CRLF or LF and keeps empty lines; text joins the lines with LF.
  list_.setText("101\r\n102\n\nGym");
  EXPECT_EQ(list_.lines(), (Strings{"101", "102", "", "Gym"}));
  EXPECT_EQ(list_.text(), "101\n102\n\nGym");
  list_.setText("");
  EXPECT_TRUE(list_.lines().empty());
}

TEST_F(ClassroomListTest, AFailedSaveIsReportedAndKeepsTheField) {
  std::filesystem::remove(dir_ / "raspisanie");
  // A plain file where the raspisanie folder should be makes the write fail.
  writeBytes(dir_ / "raspisanie", "not a folder");
  list_.setLines({"101"});
  list_.SpeedButton1Click();
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_EQ(dialogs_.shown()[0].kind, "error");
  EXPECT_EQ(list_.lines(), Strings{"101"});
  EXPECT_THROW(list_.startUp(), FileError);
}

}  // namespace
}  // namespace tervala::testing
