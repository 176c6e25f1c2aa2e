/*
 * Tests the ten-by-six bell grid. Each row is a lesson, and columns 1–6 hold start hour, start
 * minute, end hour, end minute, length and break. Each cell is a choice from a fixed item list
 * whose first item is the blank " ". Picking a length or break recomputes that lesson's end and
 * the next lesson's start, so the tests set cells through pick and read whole rows back through
 * row.
 */
#include "bells/bell_grid.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tervala {
namespace {

class BellGridTest : public ::testing::Test {
 protected:
  // Combos start enabled here; with ComboEnabl(false) every cell is disabled and choose fails, as
  // EnabledCellsDependOnWhetherSchemesExist shows.
  BellGridTest() { grid_.ComboEnabl(true); }

  // Chooses by the index of text in the cell's item list, so a text that is no item fails the test
  // instead of picking a wrong entry. The ASSERTs return only from this helper, so the calling
  // test goes on after a failure.
  void pick(int row, int column, const std::string& text) {
    const auto& items = grid_.items(row, column);
    const auto found = std::find(items.begin(), items.end(), text);
    ASSERT_NE(found, items.end()) << text;
    ASSERT_TRUE(grid_.choose(row, column, static_cast<int>(found - items.begin())));
  }
  // The six texts of a row joined by "|".
  std::string row(int r) const {
    std::string out;
    for (int c = 1; c <= 6; ++c) out += (c > 1 ? "|" : "") + grid_.text(r, c);
    return out;
  }
  // Starts at 8:30 and gives lessons 1..lessons 45 minutes and a 10-minute break; with three
  // lessons the rows run 8:30–9:15, 9:25–10:10, 10:20–11:05, and row 4 gets only the start 11:15.
  void dayOf(int lessons) {
    pick(1, 1, "8");
    pick(1, 2, "30");
    for (int r = 1; r <= lessons; ++r) {
      pick(r, 5, "45");
      pick(r, 6, "10");
    }
  }

  BellGrid grid_;
};

TEST_F(BellGridTest, ItemsBeginWithTheBlank) {
  // Counts are the blank plus the values: minutes 00..55 in steps of 5 give 1+12 = 13, lengths
  // 15..55 give 1+9 = 10, breaks 5..55 give 1+11 = 12, hours 0..23 give 1+24 = 25. Minutes have
  // two digits; hours, lengths and breaks do not.
  const struct {
    int column;
    size_t count;
    std::string second, last;
  } cases[] = {{1, 25, "0", "23"}, {2, 13, "00", "55"}, {3, 25, "0", "23"},
               {4, 13, "00", "55"}, {5, 10, "15", "55"}, {6, 12, "5", "55"}};
  for (const auto& c : cases) {
    const auto& items = grid_.items(4, c.column);
    ASSERT_EQ(items.size(), c.count) << c.column;
    EXPECT_EQ(items[0], " ");
    EXPECT_EQ(items[1], c.second);
    EXPECT_EQ(items.back(), c.last);
  }
}

TEST_F(BellGridTest, LessonTimesFollowStartLengthsAndBreaks) {
  pick(1, 1, "8");
  pick(1, 2, "30");
  pick(1, 5, "45");
  pick(1, 6, "10");
  pick(2, 5, "45");
  // 8:30 plus 45 ends at 9:15; the 10-minute break starts lesson 2 at 9:25, which ends at 10:10.
  // Lesson 2's break is blank, so row 3 stays blank.
  EXPECT_EQ(row(1), "8|30|9|15|45|10");
  EXPECT_EQ(row(2), "9|25|10|10|45| ");
  EXPECT_EQ(row(3), " | | | | | ");
}

TEST_F(BellGridTest, ChangingALengthMovesEveryLaterLesson) {
  dayOf(3);
  // Cutting lesson 1 to 30 minutes moves every later row 15 minutes earlier: 9:00, then 9:10–9:55,
  // 10:05–10:50 and lesson 4's start 11:00.
  pick(1, 5, "30");
  EXPECT_EQ(row(1), "8|30|9|00|30|10");
  EXPECT_EQ(row(2), "9|10|9|55|45|10");
  EXPECT_EQ(row(3), "10|05|10|50|45|10");
  EXPECT_EQ(row(4), "11|00| | | | ");
}

TEST_F(BellGridTest, AnEndAfterMidnightKeepsTheOldEndHour) {
  pick(1, 1, "8");
  pick(1, 2, "30");
  pick(1, 5, "45");
  ASSERT_EQ(grid_.text(1, 3), "9");
  // 23:30 plus 45 minutes passes midnight (0:15); the end hour stays 9, and the end minute is 15
  // either way.
  pick(1, 1, "23");
  EXPECT_EQ(grid_.text(1, 3), "9");
  EXPECT_EQ(grid_.text(1, 4), "15");
}

TEST_F(BellGridTest, ABlankBreakEndsTheDayAndClearsTheLessonsBelow) {
  dayOf(6);
  ASSERT_EQ(row(6), "13|05|13|50|45|10");
  // Blanking lesson 3's break clears that break and every cell of rows 4..10, their lengths and
  // breaks included.
  pick(3, 6, " ");
  EXPECT_EQ(row(3), "10|20|11|05|45| ");
  for (int r = 4; r <= 10; ++r) EXPECT_EQ(row(r), " | | | | | ") << r;
}

TEST_F(BellGridTest, BlankingLessonOnesStartMakesLessonTwoTheFirst) {
  dayOf(2);
  // Row 1 is cleared whole, but lesson 2 keeps its values and still gives lesson 3 its start.
  pick(1, 1, " ");
  EXPECT_EQ(row(1), " | | | | | ");
  EXPECT_EQ(row(2), "9|25|10|10|45|10");
  EXPECT_EQ(row(3), "10|20| | | | ");
}

TEST_F(BellGridTest, ALengthOrBreakBeforeTheStartHourIsClearedAtOnce) {
  // No start hour is chosen, so the length and the break go back to blank as soon as they are
  // picked.
  pick(1, 5, "45");
  pick(1, 6, "10");
  EXPECT_EQ(row(1), " | | | | | ");
  EXPECT_EQ(row(2), " | | | | | ");
}

TEST_F(BellGridTest, EnabledCellsDependOnWhetherSchemesExist) {
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 6; ++c) {
      // Only row 1's start hour and minute and each row's length and break are editable; the other
      // starts and the ends are computed.
      const bool editable = c == 5 || c == 6 || (r == 1 && c <= 2);
      EXPECT_EQ(grid_.enabled(r, c), editable) << r << "," << c;
    }
  }
  EXPECT_FALSE(grid_.choose(2, 1, 3));
  // Column 5 has ten items (indexes 0..9), so index 10 is refused; cell (2,1) is refused because
  // it is not editable.
  EXPECT_FALSE(grid_.choose(1, 5, 10));
  grid_.ComboEnabl(false);
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 6; ++c) EXPECT_FALSE(grid_.enabled(r, c)) << r << "," << c;
  }
  EXPECT_FALSE(grid_.choose(1, 1, 3));
  EXPECT_EQ(grid_.text(1, 1), " ");
}

TEST_F(BellGridTest, LoadingLeavesCellsWhoseValueIsNoItem) {
  dayOf(1);
  BellScheme scheme;
  scheme.field(1, 3, 1) = "7";
  scheme.field(1, 3, 2) = "";    // a value missing from a short file
  scheme.field(1, 3, 5) = "47";  // no such item
  // "7" is an item and replaces the start hour; "" and "47" are no items, so the minute keeps 30
  // and the length keeps 45. The expected row shows that loading computes no end.
  grid_.LoadDen(scheme, 3);
  EXPECT_EQ(row(1), "7|30| | |45| ");
}

}  // namespace
}  // namespace tervala
