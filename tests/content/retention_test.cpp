/*
 * Checks the retention jobs: purgeAnnouncements and purgeNotes keep only the store records dated
 * on or after a threshold, purgeTimetables and purgeMenus delete dated files under raspisanie and
 * menu, and runRetentionPass runs the jobs RetentionOptions turns on, reporting a failed job and
 * going on. A job that removes anything logs one line, and the date parsers decide which names and
 * records count as dated.
 */
#include "content/retention.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/fields.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;
namespace fs = std::filesystem;

const std::string V(1, simv);

// A store line of eight fields dated `date`.
std::string record(const std::string& date, const std::string& text = "text") {
  // Eight fields, each closed by the separator; the date comes first.
  return date + V + "9:15:02" + V + "ab" + V + "cd" + V + "Fio" + V + "Role" + V + text + V +
         "#ff008000" + V;
}

// Builds a std::chrono date from plain numbers.
Date ymd(int y, int m, int d) {
  return Date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
              std::chrono::day{static_cast<unsigned>(d)}};
}

class RetentionTest : public ::testing::Test {
 protected:
  TempDir dir;
  ManualClock clock{{2025, 3, 31, 0, 5, 0}};
  Log log{clock};
  ServerState state{dir.path(), clock, log};

  // Drains queued lines and turns them from CP1251 to UTF-8, so expectations can be plain
  // literals.
  std::vector<std::string> logLines() {
    log.drain();
    std::vector<std::string> utf8;
    for (const auto& line : log.lines()) utf8.push_back(cp1251ToUtf8(line));
    return utf8;
  }
  // Writes the lines with CR LF ends as folder/data.ini.
  void store(const std::string& folder, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    writeBytes(dir / (folder + "/data.ini"), bytes);
  }
  std::string storeBytes(const std::string& folder) { return readBytes(dir / (folder + "/data.ini")); }
  void touch(const std::string& relative) { writeBytes(dir / relative, "x"); }
  bool exists(const std::string& relative) { return fs::exists(dir / relative); }
};

TEST_F(RetentionTest, AnnouncementsOlderThanTwoMonthsGoOnTheThresholdDayStays) {
  store("news", {record("29.01.2025", "old"), record("30.01.2025", "edge"), record("31.03.2025")});
  // Two months back from 31.03.2025 the kept range starts at 30.01.2025: 29.01 goes and 30.01
  // stays.
  purgeAnnouncements(state, ymd(2025, 3, 31), 2);
  EXPECT_EQ(storeBytes("news"), record("30.01.2025", "edge") + "\r\n" + record("31.03.2025") + "\r\n");
  // A normal run leaves no data_tmp.ini behind.
  EXPECT_FALSE(exists("news/data_tmp.ini"));
  EXPECT_EQ(logLines(),
            std::vector<std::string>{"[31.03.2025] 0:05:00: удалены объявления старше 2 месяцев"});
}

TEST_F(RetentionTest, OneMonthIsWrittenInTheSingularForm) {
  store("news", {record("01.01.2025"), record("31.03.2025")});
  purgeAnnouncements(state, ymd(2025, 3, 31), 1);
  EXPECT_EQ(logLines(),
            std::vector<std::string>{"[31.03.2025] 0:05:00: удалены объявления старше 1 месяца"});
}

TEST_F(RetentionTest, StoreThatLosesEveryRecordLeavesAnEmptyTemporaryFile) {
  store("news", {record("01.01.2024"), record("02.01.2024")});
  purgeAnnouncements(state, ymd(2025, 3, 31), 1);
  // With no record kept, data.ini is gone and data_tmp.ini is left empty in its place.
  EXPECT_FALSE(exists("news/data.ini"));
  EXPECT_EQ(readBytes(dir / "news/data_tmp.ini"), "");
  EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(RetentionTest, AnnouncementLinesAreJudgedByDateAndDot) {
  const std::string noDot = "31-03-2025" + V + "recent but without a dot" + V;
  const std::string badDate = record("31.02.2025", "no such day");
  // Neither of these dates parses, the 31st of February not existing and a two-digit year being
  // refused, so both records stay.
  const std::string shortYear = record("31.03.25", "two-digit year");
  store("news", {noDot, badDate, shortYear, record("31.03.2025"), "", record("01.01.2020")});
  purgeAnnouncements(state, ymd(2025, 3, 31), 1);
  // Undated records stay; the line without "." goes; nothing after the empty line survives.
  EXPECT_EQ(storeBytes("news"), badDate + "\r\n" + shortYear + "\r\n" + record("31.03.2025") + "\r\n");
  // One log line, however many records went.
  EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(RetentionTest, NothingRemovedLogsNothing) {
  store("news", {record("31.03.2025")});
  purgeAnnouncements(state, ymd(2025, 3, 31), 6);
  EXPECT_EQ(storeBytes("news"), record("31.03.2025") + "\r\n");
  EXPECT_TRUE(logLines().empty());
}

TEST_F(RetentionTest, MissingStoreIsLeftAlone) {
  purgeAnnouncements(state, ymd(2025, 3, 31), 1);
  purgeNotes(state, ymd(2025, 3, 31));
  // No store means no temporary file either.
  EXPECT_FALSE(exists("news/data_tmp.ini"));
  EXPECT_FALSE(exists("zametki/data_tmp.ini"));
}

TEST_F(RetentionTest, NotesForPastDaysGo) {
  store("zametki", {record("05.03.2025", "7th of last month"), record("30.03.2025", "yesterday"),
                    record("31.03.2025", "today"), record("01.04.2025", "tomorrow")});
  // Records before the pass's day go; that day and later ones stay.
  purgeNotes(state, ymd(2025, 3, 31));
  EXPECT_EQ(storeBytes("zametki"),
            record("31.03.2025", "today") + "\r\n" + record("01.04.2025", "tomorrow") + "\r\n");
  EXPECT_EQ(logLines(), std::vector<std::string>{"[31.03.2025] 0:05:00: удалены заметки старше 1 дня"});

  store("zametki", {record("07.02.2025", "7th of last month")});
  purgeNotes(state, ymd(2025, 3, 6));
  // Losing its only record, the notes file is gone.
  EXPECT_FALSE(exists("zametki/data.ini"));
}

TEST(RetentionDates, NameAndRecordDates) {
  struct Case {
    std::string name;
    std::optional<Date> date;
  };
  const std::vector<Case> names = {
      {"01.09.25.ini2", ymd(2025, 9, 1)}, {"01.09.2025.ini2", ymd(2025, 9, 1)},
      {"01.09.25.ini", ymd(2025, 9, 1)},  {"kab.ini", std::nullopt},
      {"01.09.25ini2", std::nullopt},     {"31.02.25.ini2", std::nullopt},
      {"aa.bb.cc.ini2", std::nullopt},    {"01.09.202.ini2", std::nullopt},
  };
  // A name dates a file only as day.month.year with a two- or four-digit year, then a dot and an
  // extension; an impossible day, letters or a three-digit year give none.
  for (const auto& c : names) EXPECT_EQ(parseNameDate(c.name), c.date) << c.name;
  EXPECT_EQ(parseRecordDate("30.01.2025"), ymd(2025, 1, 30));
  EXPECT_EQ(parseRecordDate("1.2.2025"), ymd(2025, 2, 1));
  // Record dates need a four-digit year; one-digit day and month are accepted.
  EXPECT_EQ(parseRecordDate("30.01.25"), std::nullopt);
  EXPECT_EQ(parseRecordDate(""), std::nullopt);
}

TEST_F(RetentionTest, GetAllFilesListsDatedCandidatesOnly) {
  for (const char* name : {"raspisanie/01.09.25.ini2", "raspisanie/kab.ini", "raspisanie/info.ini",
                           "raspisanie/error.ini", "raspisanie/notes.txt",
                           "raspisanie/sub.ini/02.09.25.ini2"}) {
    touch(name);
  }
  // Only plain files named .ini or .ini2 directly in the folder are listed, info.ini and error.ini
  // left out, undated kab.ini kept.
  auto names = GetAllFiles(dir / "raspisanie");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"01.09.25.ini2", "kab.ini"}));
  // A missing folder gives an empty list rather than an error.
  EXPECT_TRUE(GetAllFiles(dir / "missing").empty());
}

TEST_F(RetentionTest, OldTimetablesGoUnderBothYearFormsAndOtherFilesStay) {
  for (const char* name : {"01.09.25.ini2", "01.09.2025.ini2", "02.09.25.ini2", "kab.ini",
                           "info.ini", "error.ini", "31.02.25.ini2"}) {
    touch(std::string("raspisanie/") + name);
  }
  purgeTimetables(state, ymd(2025, 10, 1), 1);  // threshold 01.09.2025: nothing older
  EXPECT_TRUE(logLines().empty());
  // One month back from 02.10.2025 gives 02.09.2025, so both year forms of 01.09 go while 02.09.25
  // and the undated or impossible names stay.
  purgeTimetables(state, ymd(2025, 10, 2), 1);
  EXPECT_FALSE(exists("raspisanie/01.09.25.ini2"));
  EXPECT_FALSE(exists("raspisanie/01.09.2025.ini2"));
  for (const char* name : {"02.09.25.ini2", "kab.ini", "info.ini", "error.ini", "31.02.25.ini2"}) {
    EXPECT_TRUE(exists(std::string("raspisanie/") + name)) << name;
  }
  // Only the second call removed files, so one line.
  EXPECT_EQ(logLines(),
            std::vector<std::string>{"[31.03.2025] 0:05:00: удалено расписание старше 1 месяца"});
}

TEST_F(RetentionTest, MenuPageTakesItsDateFolderAlong) {
  touch("menu/01.09.25.ini");
  touch("menu/01.09.25/1.ini");
  touch("menu/01.09.25/3.ini");
  touch("menu/02.09.25/1.ini");  // a folder without page
  touch("menu/30.12.25.ini");
  touch("menu/30.12.25/1.ini");
  touch("menu/error.ini");
  // Three months back from 01.01.2026 passes 01.09.25 but not 30.12.25, so only that page goes,
  // taking its date folder.
  purgeMenus(state, ymd(2026, 1, 1), 3);
  EXPECT_FALSE(exists("menu/01.09.25.ini"));
  EXPECT_FALSE(exists("menu/01.09.25"));
  // A date folder goes only with its page, however old.
  EXPECT_TRUE(exists("menu/02.09.25/1.ini"));
  EXPECT_TRUE(exists("menu/30.12.25.ini"));
  EXPECT_TRUE(exists("menu/30.12.25/1.ini"));
  EXPECT_TRUE(exists("menu/error.ini"));
  EXPECT_EQ(logLines(), std::vector<std::string>{"[31.03.2025] 0:05:00: удалено меню старше 3 месяцев"});
}

TEST_F(RetentionTest, PassRunsEnabledJobsAndGoesOnAfterAFailure) {
  store("news", {record("01.01.2020")});
  fs::create_directories(dir / "news/data_tmp.ini");  // the temporary file cannot be written
  store("zametki", {record("01.01.2020"), record("31.03.2025")});
  touch("raspisanie/01.01.20.ini2");
  touch("menu/01.01.20.ini");

  RetentionOptions options;
  options.purgeAnnouncements = true;
  options.announcementMonthsIndex = 0;
  options.purgeNotes = true;
  options.purgeTimetables = true;  // no month chosen: counts as off
  options.purgeMenus = false;
  options.menuMonthsIndex = 0;
  std::vector<std::string> errors;
  // The pass gets an options source, its date and an error callback; the failed announcement job
  // is reported and the notes job still runs.
  runRetentionPass(
      state, [&] { return options; }, ymd(2025, 3, 31),
      [&](const std::string& text) { errors.push_back(text); });

  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("data_tmp.ini"), std::string::npos) << errors[0];
  EXPECT_EQ(storeBytes("news"), record("01.01.2020") + "\r\n");  // the store is not lost
  EXPECT_EQ(storeBytes("zametki"), record("31.03.2025") + "\r\n");
  // Timetables stay with no month chosen, menus with their job off.
  EXPECT_TRUE(exists("raspisanie/01.01.20.ini2"));
  EXPECT_TRUE(exists("menu/01.01.20.ini"));
  // Only the notes job logs.
  EXPECT_EQ(logLines(), std::vector<std::string>{"[31.03.2025] 0:05:00: удалены заметки старше 1 дня"});
}

}  // namespace
}  // namespace tervala
