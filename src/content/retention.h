#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/server_state.h"

namespace tervala {

// The retention options of the settings. A month count is index + 1; an
// option that is on with no month chosen (index below 0) counts as off.
struct RetentionOptions {
  bool purgeNotes = false;
  bool purgeAnnouncements = false;
  int announcementMonthsIndex = -1;
  bool purgeMenus = false;
  int menuMonthsIndex = -1;
  bool purgeTimetables = false;
  int timetableMonthsIndex = -1;
};

using Date = std::chrono::year_month_day;

Date dateOf(const LocalDateTime& moment);

// A record date "dd.mm.yyyy" (one or two digits for day and month, four for
// the year); nothing when it is not a real calendar date.
std::optional<Date> parseRecordDate(const std::string& text);
// The date a timetable or menu file name stands for ("01.09.25.ini2" and
// "01.09.2025.ini2" are both 1 September 2025); nothing when it names none.
std::optional<Date> parseNameDate(const std::string& name);

// The candidate file names of `folder`: plain files only, not recursive,
// without "error.ini" and "info.ini", and only names holding ".ini". A
// missing folder lists nothing.
std::vector<std::string> GetAllFiles(const std::filesystem::path& folder);
// Deletes `dir` with everything in it; false when that failed.
bool DelDir(const std::filesystem::path& dir);

// The four jobs. Each takes state.mutex while it touches files; the store
// jobs throw FileError (or a filesystem error) when a store cannot be read or
// written, leaving the store as it was.
void purgeAnnouncements(ServerState& state, Date today, int months);
void purgeNotes(ServerState& state, Date today);
void purgeTimetables(ServerState& state, Date today, int months);
void purgeMenus(ServerState& state, Date today, int months);

// The daily pass: announcements, notes, timetables, menus, each when its
// option is on; the options are read as each job is reached. A job that fails
// is reported through `reportError` and the pass goes on with the next one.
void runRetentionPass(ServerState& state, const std::function<RetentionOptions()>& options,
                      Date today, const std::function<void(const std::string&)>& reportError);

}  // namespace tervala
