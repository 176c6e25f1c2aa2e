/*
 * Table-driven unit tests for decoding and routing of request targets. Decoding and query
 * stripping are tested with `percentDecode` and `targetPath`. `routeContent` must map relative
 * paths to file, refused or change-record routes. `viewLogMessage` must pick a log text only when
 * the route and its matching flag line up.
 */
#include "web/content_route.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "web/percent_decode.h"

using namespace std::string_literals;

namespace tervala {
namespace {

using namespace literals;

TEST(PercentDecode, DecodesEscapesAndKeepsBrokenOnes) {
  struct Case {
    const char* in;
    std::string out;
  };
  // Hex digits match in either case. Incomplete or non-hex escapes stay literal, '+' is not turned
  // into a space, and %00 yields a real NUL byte.
  const Case cases[] = {
      {"/news/data.ini", "/news/data.ini"},
      {"/zvonok/%D0%9E%D1%81%D0%BD.ini", "/zvonok/\xD0\x9E\xD1\x81\xD0\xBD.ini"},
      {"/a%2e%2E/b", "/a../b"},
      {"%41%4a%4A", "AJJ"},
      {"50%", "50%"},
      {"%4", "%4"},
      {"%zz1", "%zz1"},
      {"a+b", "a+b"},
      {"%00", std::string(1, '\0')},
  };
  for (const auto& c : cases) EXPECT_EQ(percentDecode(c.in), c.out) << c.in;
}

TEST(PercentDecode, TargetPathDropsTheQuery) {
  EXPECT_EQ(targetPath("/news/data.ini?x=%41"), "/news/data.ini");
  // The query is cut at a literal '?' before decoding, so an escaped %3F survives as a '?' in the
  // path.
  EXPECT_EQ(targetPath("/r%3Fx?y"), "/r?x");
}

TEST(RouteContent, FileRequests) {
  struct Case {
    std::string path;  // without the first character of the request path
    FileRoute route;
  };
  // Worked shortening: in "01.09.2025" the fifth character from the end is '.', and two places on
  // is '0', not '.', so the two characters after the '.' go and "01.09.25" is left. "a.b.cd" keeps
  // its name because a '.' sits two places on.
  const Case cases[] = {
      {"news/data.ini", {"news/", "data", ".ini"}},
      {"zametki/data.ini", {"zametki/", "data", ".ini"}},
      {"raspisanie/01.09.2025.ini2", {"raspisanie/", "01.09.25", ".ini2"}},
      {"raspisanie/01.09.25.ini2", {"raspisanie/", "01.09.25", ".ini2"}},
      {"raspisanie/01.09.25.ini", {"raspisanie/", "01.09.25", ".ini"}},
      {"raspisanie/info.ini", {"raspisanie/", "info", ".ini"}},
      {"raspisanie/kab.ini", {"raspisanie/", "kab", ".ini"}},
      {"menu/15.01.2026.ini", {"menu/", "15.01.26", ".ini"}},
      {"zvonok/spisok.ini", {"zvonok/", "spisok", ".ini"}},
      {"zvonok/"s + "Основная"_cp + ".ini", {"zvonok/", "Основная"_cp, ".ini"}},
      {"kalendgraf.ini", {"", "kalendgraf", ".ini"}},
      // Shortening only applies to a fifth-from-end "." with no "." two places on.
      {"raspisanie/1.2.ini", {"raspisanie/", "1.2", ".ini"}},
      {"raspisanie/x.yzwv.ini", {"raspisanie/", "x.wv", ".ini"}},
      {"raspisanie/a.b.cd.ini", {"raspisanie/", "a.b.cd", ".ini"}},
  };
  for (const auto& c : cases) {
    const ContentRoute route = routeContent(c.path);
    ASSERT_TRUE(std::holds_alternative<FileRoute>(route)) << c.path;
    EXPECT_EQ(std::get<FileRoute>(route), c.route) << c.path;
  }
}

TEST(RouteContent, RefusedRequests) {
  // The expected refusals show that only lower-case ".ini" and ".ini2" pass, folder names are
  // case-sensitive, and "kalendgraf.ini" is allowed only at the top. Parent steps, backslashes,
  // colons, NUL bytes, absolute paths and empty names are all refused.
  const std::string cases[] = {
      "news/data.txt",
      "news/data.ini3",
      "news/data.INI",
      "users.ini",
      "setting.ini",
      "kalendgraf.rtf",
      "other/kalendgraf.ini",
      "raspisanie/../users.ini",
      "news/..ini",
      "zvonok/a\\b.ini",
      "zvonok/c:b.ini",
      "Raspisanie/01.09.25.ini2",
      "/etc/passwd.ini",
      "news/data" + std::string(1, '\0') + ".ini",
      "",
      "ini",
  };
  for (const auto& path : cases)
    EXPECT_TRUE(std::holds_alternative<RefusedRoute>(routeContent(path))) << path;
}

TEST(RouteContent, ChangeRecordRequestSkipsTwoCharactersAndCutsByAmpersand) {
  // The request path "/xivanov&secret&Uche&/raspisanie/info.ini" minus its first character.
  EXPECT_EQ(std::get<ChangeRecordRoute>(routeContent("xivanov&secret&Uche&/raspisanie/info.ini")),
            (ChangeRecordRoute{"ivanov", "secret", "Uche"}));
  // Fields without their "&" stay empty, by the cutting rule.
  EXPECT_EQ(std::get<ChangeRecordRoute>(routeContent("xivanov/raspisanie/info.ini")),
            (ChangeRecordRoute{"", "", ""}));
}

TEST(ViewLogMessage, EachFlagItsOwnLine) {
  // Five flags, all on; the second check in the loop shows that with every flag off no route logs
  // anything.
  const ViewLogFlags all{true, true, true, true, true};
  struct Case {
    FileRoute route;
    std::optional<std::string> message;
  };
  // Only fixed names log: classrooms, error pages, bell schemes, other news names and the calendar
  // expect no message even with every flag on.
  const Case cases[] = {
      {{"news/", "data", ".ini"}, ": просмотр новостей"_cp},
      {{"zametki/", "data", ".ini"}, ": просмотр заметок"_cp},
      {{"raspisanie/", "01.09.25", ".ini2"}, ": просмотр расписания на 01.09.25"_cp},
      {{"raspisanie/", "info", ".ini"}, ": просмотр расписания на info"_cp},
      {{"raspisanie/", "kab", ".ini"}, std::nullopt},
      {{"raspisanie/", "error", ".ini"}, std::nullopt},
      {{"menu/", "error", ".ini"}, std::nullopt},
      {{"menu/", "02.09.25", ".ini"}, ": просмотр меню на 02.09.25"_cp},
      {{"zvonok/", "spisok", ".ini"}, ": просмотр списка звонков"_cp},
      {{"zvonok/", "Основная"_cp, ".ini"}, std::nullopt},
      {{"news/", "other", ".ini"}, std::nullopt},
      {{"", "kalendgraf", ".ini"}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(viewLogMessage(c.route, all), c.message) << c.route.relativePath();
    EXPECT_EQ(viewLogMessage(c.route, ViewLogFlags{}), std::nullopt);
  }
}

TEST(ViewLogMessage, OnlyTheMatchingFlagCounts) {
  const FileRoute news{"news/", "data", ".ini"};
  // Turning off only the first flag silences news, and turning off only the third silences
  // timetables, so each route reads just its own flag.
  EXPECT_EQ(viewLogMessage(news, {false, true, true, true, true}), std::nullopt);
  const FileRoute timetable{"raspisanie/", "01.09.25", ".ini2"};
  EXPECT_EQ(viewLogMessage(timetable, {true, true, false, true, true}), std::nullopt);
}

}  // namespace
}  // namespace tervala
