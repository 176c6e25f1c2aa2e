/*
 * Unit tests for the text helpers behind publication: date normalising, the file-name check,
 * timetable parsing, and building the timetable line. Each is checked against a table of inputs
 * and expected results.
 */
#include "protocol/publication_text.h"

#include <gtest/gtest.h>

namespace tervala {
namespace {

TEST(PublicationDate, KeepsDayAndMonthAndShortensAFourDigitYear) {
  const struct {
    std::string sent;
    std::string dat;
  } cases[] = {
      {"05.09.2024", "05.09.24"},  {"5.9.2024", "5.9.24"},     {"05.09.24", "05.09.24"},
      {"05.09.24;", "05.09.24;"},  {"05.09.2024.x", "05.09.x"}, {"05.09.12345", "05.09.12345"},
      {"2024", "..24"},          {"", ".."},
  };
  // Only a four-digit year is cut to two digits; "12345" stays. A date with no dots gets empty day
  // and month fields, so "2024" gives "..24".
  for (const auto& c : cases) EXPECT_EQ(normalisePublicationDate(c.sent), c.dat) << c.sent;
}

TEST(PublicationDate, RefusesNamesThatLeaveTheFolderOrHideAnotherName) {
  const std::vector<std::string> refused = {"..\\x", "../x", "a/b",  "a\\b", "c:",   "..", "1..2",
                                             std::string("05.09.24\0x", 10), "05.09\t.24", "a\x7f", "5\r"};
  for (const auto& name : refused) EXPECT_TRUE(isRefusedFileName(name)) << name;
  // The empty name is accepted by this check.
  for (const std::string name : {"05.09.24", "11", "1", "5.9.24", ""}) EXPECT_FALSE(isRefusedFileName(name)) << name;
}

TEST(Timetable, CountsClassesAndRowsWithEmptyRows) {
  const struct {
    std::string text;
    int classes;
    int rows;
  } cases[] = {
      {"5А$5Б$||a$b$c$|d$e$f$|", 2, 2},
      {"5А$||a$b$c$||d$e$f$|", 1, 3},  // "|" right after "|": an empty row
      {"||", 0, 0},
      {"", 0, 0},
      {"5А$5Б||a$b$c$|d$e$f$", 2, 2},  // last items without terminator count once
      {"5А$5Б$", 2, 0},                 // no "||": all class list
      {"$$||||", 2, 2},
  };
  for (const auto& c : cases) {
    const Timetable t = parseTimetable(c.text);
    EXPECT_EQ(t.kol_klass, c.classes) << c.text;
    EXPECT_EQ(t.max_ur, c.rows) << c.text;
  }
}

TEST(Timetable, LineCarriesTheTextRebuiltFromItsParts) {
  EXPECT_EQ(timetableLine("School", parseTimetable("5A$5B$||a$b$c$|d$e$f$|")),
            "rasp||School||2||2||5A$5B$||a$b$c$|d$e$f$|");
  // Text without "||" counts no rows, and the rebuilt text gains a "||" after the classes.
  EXPECT_EQ(timetableLine("S", parseTimetable("5A$")), "rasp||S||0||1||5A$||");
}

}  // namespace
}  // namespace tervala
