// "Сохранить" and the scheme file, driven through the editor.
#include <gtest/gtest.h>

#include "bell_fixture.h"
#include "bells/bell_scheme.h"

namespace tervala::testing {
namespace {

// Value k (1..42) of a scheme file line.
std::string valueOf(const std::string& line, int k) {
  // Each pass cuts the text up to the next colon, so after k passes value holds value k. Past the
  // last colon find gives npos, npos + 1 wraps to 0 and nothing is erased, so any later k returns
  // the text after the last colon, which is "" for a line ending in ":".
  std::string work = line;
  std::string value;
  for (int i = 0; i < k; ++i) {
    const size_t colon = work.find(':');
    value = work.substr(0, colon);
    work.erase(0, colon + 1);
  }
  return value;
}

std::string dayOfLine(const std::string& line, int den) {
  std::string out;
  // Day den owns values 6·(den−1)+1 .. 6·den in column order; Tuesday (2) is values 7..12.
  for (int c = 1; c <= 6; ++c) out += (c > 1 ? "|" : "") + valueOf(line, 6 * (den - 1) + c);
  return out;
}

class BellSaveTest : public BellEditorTest {
 protected:
  void SetUp() override {
    // Each test starts from a newly added scheme "Основное" whose add showed no dialog.
    open();
    addScheme("Основное");
    ASSERT_TRUE(dialogs_.shown().empty());
  }
  std::vector<std::string> fileLines() const { return readLines(bellFile("Основное")); }
  void fillTwoLessons() {
    pick(1, 1, "8");
    pick(1, 2, "30");
    pick(1, 5, "45");
    pick(1, 6, "10");
    pick(2, 5, "45");
    pick(2, 6, "10");
  }
};

TEST_F(BellSaveTest, ANewSchemeIsAllBlankOnDiskAndOnScreen) {
  const std::string blankLine = [] {
    std::string s;
    // 42 values per line, 7 weekdays times 6 columns, each a blank followed by ":".
    for (int k = 0; k < 42; ++k) s += " :";
    return s;
  }();
  EXPECT_EQ(fileLines(), std::vector<std::string>(10, blankLine));
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(editor_.grid().selectedIndex(r, c), 0);
  }
  EXPECT_EQ(editor_.shema(), BellScheme());
}

TEST_F(BellSaveTest, SavesTheDayAndEmptiesEveryLessonTenBreak) {
  fillTwoLessons();
  editor_.sSpeedButton2Click();
  const auto lines = fileLines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(dayOfLine(lines[0], kTuesday), "8|30|9|15|45|10");
  // Lesson 3 has no end, so lesson 2's break goes with it.
  EXPECT_EQ(dayOfLine(lines[1], kTuesday), "9|25|10|10|45| ");
  EXPECT_EQ(dayOfLine(lines[2], kTuesday), " | | | | | ");
  for (int den = 1; den <= 7; ++den) {
    // Lesson 10's break is empty on each day, while its length is a blank.
    EXPECT_EQ(valueOf(lines[9], 6 * den), "") << den;
    EXPECT_EQ(valueOf(lines[9], 6 * den - 1), " ") << den;
  }
  // Per day lesson 10 writes five " :" pairs (10 bytes) and an empty break with its colon (1
  // byte), so 7 × 11 = 77.
  EXPECT_EQ(lines[9].size(), 7u * 11u);
  // Reloaded from the file and shown again.
  EXPECT_EQ(cell(2, 1), "9");
  EXPECT_EQ(cell(2, 6), " ");
  EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(BellSaveTest, ADayThatCannotStartIsWrittenBlank) {
  const struct {
    const char* what;
    std::function<void()> edit;
  } cases[] = {
      {"start without a length", [this] { pick(1, 1, "8"), pick(1, 2, "30"); }},
      {"begins with lesson 2", [this] { fillTwoLessons(), pick(1, 1, " "); }},
  };
  for (const auto& c : cases) {
    editor_.g1Click(3);  // Wednesday is blank: this discards the edits on screen
    c.edit();
    // The screen holds a value, so a blank day in the file comes from the save and not from an
    // empty screen.
    ASSERT_NE(cell(2, 1) + cell(1, 1), "  ") << c.what;
    editor_.sSpeedButton2Click();
    // The first 9 characters of dayOfLine cover columns 1..5, which must be blank in each of the
    // ten lines.
    for (const auto& line : fileLines()) EXPECT_EQ(dayOfLine(line, kTuesday).substr(0, 9), " | | | | ") << c.what;
  }
}

TEST_F(BellSaveTest, NormalisesEveryWeekdayNotOnlyTheOneOnScreen) {
  // Thursday in the file: lesson 1 has no end minute.
  auto lines = fileLines();
  // Values 19..24 are Thursday (day 4); the end minute is blank, so lesson 1 has no end.
  const char* thursday[] = {"8", "30", "9", " ", "45", "10"};
  std::string rebuilt;
  for (int k = 1; k <= 42; ++k) rebuilt += (k >= 19 && k <= 24 ? thursday[k - 19] : valueOf(lines[0], k)) + ":";
  lines[0] = rebuilt;
  writeBytes(bellFile("Основное"), joinLines(lines));
  // Rereads the file so shema holds the hand-written Thursday before saving.
  editor_.ListView2Click();
  ASSERT_EQ(editor_.shema().field(1, 4, 1), "8");
  editor_.sSpeedButton2Click();
  EXPECT_EQ(dayOfLine(fileLines()[0], 4), " | | | | | ");
}

TEST_F(BellSaveTest, AFailedWriteIsReportedAndKeepsTheNormalisedValues) {
  fillTwoLessons();
  std::filesystem::remove(bellFile("Основное"));
  std::filesystem::create_directory(bellFile("Основное"));
  editor_.sSpeedButton2Click();
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_EQ(dialogs_.shown()[0].kind, "error");
  // The failed write still leaves shema with the end minute 15, lesson 2's blank break and lesson
  // 10's empty break, as the successful save in SavesTheDayAndEmptiesEveryLessonTenBreak writes
  // them.
  EXPECT_EQ(editor_.shema().field(1, kTuesday, 4), "15");
  EXPECT_EQ(editor_.shema().field(2, kTuesday, 6), " ");
  EXPECT_EQ(editor_.shema().field(10, kTuesday, 6), "");
}

TEST_F(BellSaveTest, ShortLinesAndShortFilesReadAsEmptyValues) {
  writeBytes(bellFile("Основное"), "8:30:9:15:45:10:7:45\r\n");
  BellScheme scheme;
  ASSERT_TRUE(LoadShema(bellFile("Основное"), scheme));
  EXPECT_EQ(scheme.at(1, 6), "10");
  EXPECT_EQ(scheme.at(1, 7), "7");
  EXPECT_EQ(scheme.at(1, 8), "");  // no ":" after it
  EXPECT_EQ(scheme.at(2, 1), "");
  EXPECT_EQ(scheme.at(10, 42), "");
  // A missing file returns false and leaves the scheme's earlier values in place.
  EXPECT_FALSE(LoadShema(bellFile("нет такой"), scheme));
  EXPECT_EQ(scheme.at(1, 6), "10");
}

}  // namespace
}  // namespace tervala::testing
