/*
 * Carries out the daily retention pass over announcements, notes, timetables and menus.
 * runRetentionPass runs four jobs in fixed order through runJob, which turns an exception into a
 * report so later jobs still run. The two store jobs use thinStore, which filters records by their
 * leading date under state.mutex. The two folder jobs use purgeFolder, which deletes files whose
 * names carry a date older than the threshold, taking the lock per file. A month counts as 30
 * days.
 */
#include "content/retention.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "common/cp1251.h"
#include "common/fields.h"
#include "common/file_io.h"

namespace tervala {
namespace {

using namespace literals;
namespace fs = std::filesystem;

// Months are fixed 30-day spans, so 2 months means the threshold lies 60 days before today,
// whatever the calendar months are.
constexpr int kDaysPerMonth = 30;

bool allDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::optional<Date> makeDate(const std::string& day, const std::string& month,
                             const std::string& year) {
  if (!allDigits(day) || !allDigits(month) || !allDigits(year)) return std::nullopt;
  // Digit and length checks come first, so std::stoi only sees short digit strings; for example,
  // "1", "9", "2025" passes, while "2025", "9", "1" is refused.
  if (day.size() > 2 || month.size() > 2 || year.size() != 4) return std::nullopt;
  const Date date{std::chrono::year{std::stoi(year)},
                  std::chrono::month{static_cast<unsigned>(std::stoi(month))},
                  std::chrono::day{static_cast<unsigned>(std::stoi(day))}};
  // ok() refuses impossible dates such as day 31 in a 30-day month or month 13.
  if (!date.ok()) return std::nullopt;
  return date;
}

std::chrono::sys_days threshold(Date today, int months) {
  return std::chrono::sys_days{today} - std::chrono::days{kDaysPerMonth * months};
}

// A count of 1 takes the first word form, and every other count takes the second.
std::string monthsWord(int months) { return months == 1 ? " месяца"_cp : " месяцев"_cp; }

// Rewrites a store with the lines that `keep` accepts. data_tmp.ini is written
// whole before the store is touched; it then replaces the store in one step,
// or stays behind empty when nothing is kept.
void thinStore(ServerState& state, const std::string& folder,
               const std::function<bool(const std::string&)>& keep, const std::string& message) {
  const fs::path store = state.adr / folder / "data.ini";
  const fs::path temp = state.adr / folder / "data_tmp.ini";
  // The lock covers the read, the filter, both file steps and the log entry, so no other store
  // change can fall in between.
  std::lock_guard lock(state.mutex);
  if (!fs::exists(store)) return;
  const std::vector<std::string> lines = untilEmptyLine(readLines(store));
  std::vector<std::string> kept;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept), keep);
  writeLinesAtomic(temp, kept);
  if (kept.empty()) {
    fs::remove(store);
  } else {
    fs::rename(temp, store);
  }
  // Logged only when at least one record was dropped.
  if (kept.size() != lines.size()) state.log.activity(message);
}

// The record's date is its text up to the first separator; a line with no separator yields the
// whole line.
std::string recordDateField(const std::string& line) { return line.substr(0, line.find(simv)); }

// Deletes the dated files of `folder` older than the threshold; `alsoDelete`
// runs for each deleted name under the same lock.
bool purgeFolder(ServerState& state, const std::string& folder, Date today, int months,
                 const std::function<void(const std::string&)>& alsoDelete) {
  bool deleted = false;
  for (const std::string& name : GetAllFiles(state.adr / folder)) {
    const auto date = parseNameDate(name);
    // Names with no readable date are skipped, and a file dated exactly on the threshold is kept.
    if (!date || std::chrono::sys_days{*date} >= threshold(today, months)) continue;
    // The lock is taken per file, so other work can run between deletions, and the file's
    // existence is checked again under it.
    std::lock_guard lock(state.mutex);
    const fs::path file = state.adr / folder / name;
    std::error_code error;
    if (!fs::exists(file, error)) continue;
    fs::remove(file, error);  // a failed deletion still counts as done
    if (alsoDelete) alsoDelete(name);
    deleted = true;
  }
  return deleted;
}

void runJob(const std::function<void()>& job,
            const std::function<void(const std::string&)>& reportError) {
  try {
    job();
  } catch (const std::exception& failure) {
    // Only std::exception failures are caught; with no reportError the message is dropped and the
    // pass still continues.
    if (reportError) reportError(failure.what());
  }
}

}  // namespace

Date dateOf(const LocalDateTime& moment) {
  return Date{std::chrono::year{moment.year}, std::chrono::month{static_cast<unsigned>(moment.month)},
              std::chrono::day{static_cast<unsigned>(moment.day)}};
}

std::optional<Date> parseRecordDate(const std::string& text) {
  std::string work = text;
  // Day and month are cut at dots; whatever remains, including any extra dotted text, must be the
  // four-digit year for makeDate to accept it.
  const std::string day = cutField(work, '.');
  const std::string month = cutField(work, '.');
  return makeDate(day, month, work);
}

std::optional<Date> parseNameDate(const std::string& name) {
  // Only the text before the first "ini" is read, so "01.09.25.ini2" leaves "01.09.25." to cut.
  const auto ini = name.find("ini");
  if (ini == std::string::npos) return std::nullopt;
  std::string work = name.substr(0, ini);
  const std::string day = cutField(work, '.');
  const std::string month = cutField(work, '.');
  std::string year = cutField(work, '.');
  // A name with fewer than three dotted parts before "ini" gives no date.
  if (day.empty() || month.empty() || year.empty()) return std::nullopt;
  if (year.size() == 2) year = "20" + year;
  return makeDate(day, month, year);
}

std::vector<std::string> GetAllFiles(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::error_code error;
    // An error reading the entry's type skips the entry instead of throwing.
    if (!entry.is_regular_file(error)) continue;
    const std::string name = entry.path().filename().string();
    if (name == "error.ini" || name == "info.ini") continue;
    if (name.find(".ini") == std::string::npos) continue;
    names.push_back(name);
  }
  return names;
}

bool DelDir(const fs::path& dir) {
  std::error_code error;
  fs::remove_all(dir, error);
  // remove_all on a missing directory reports no error, so DelDir returns true for it.
  return !error;
}

void purgeAnnouncements(ServerState& state, Date today, int months) {
  const auto oldest = threshold(today, months);
  thinStore(
      state, "news",
      [&](const std::string& line) {
        // A line with no dot anywhere is dropped outright, before any date is read.
        if (line.find('.') == std::string::npos) return false;
        const auto date = parseRecordDate(recordDateField(line));
        return !date || std::chrono::sys_days{*date} >= oldest;  // an undated record stays
      },
      ": удалены объявления старше "_cp + std::to_string(months) + monthsWord(months));
}

void purgeNotes(ServerState& state, Date today) {
  thinStore(
      state, "zametki",
      [&](const std::string& line) {
        const auto date = parseRecordDate(recordDateField(line));
        // Notes dated before today are dropped; today's notes and lines with no readable date
        // stay.
        return !date || std::chrono::sys_days{*date} >= std::chrono::sys_days{today};
      },
      ": удалены заметки старше 1 дня"_cp);
}

void purgeTimetables(ServerState& state, Date today, int months) {
  // Logged only when purgeFolder deleted at least one file.
  if (purgeFolder(state, "raspisanie", today, months, nullptr)) {
    state.log.activity(": удалено расписание старше "_cp + std::to_string(months) +
                       monthsWord(months));
  }
}

void purgeMenus(ServerState& state, Date today, int months) {
  const auto dropParts = [&](const std::string& page) {
    // A deleted page also loses its parts folder, named by the text before ".ini"; for example,
    // "01.09.25.ini" takes the folder "01.09.25".
    DelDir(state.adr / "menu" / page.substr(0, page.find(".ini")));
  };
  if (purgeFolder(state, "menu", today, months, dropParts)) {
    state.log.activity(": удалено меню старше "_cp + std::to_string(months) + monthsWord(months));
  }
}

void runRetentionPass(ServerState& state, const std::function<RetentionOptions()>& options,
                      Date today, const std::function<void(const std::string&)>& reportError) {
  runJob(
      [&] {
        // The options are fetched inside each job, so a change made during the pass applies to
        // jobs not yet reached; index 0 means one month.
        const auto o = options();
        if (o.purgeAnnouncements && o.announcementMonthsIndex >= 0)
          purgeAnnouncements(state, today, o.announcementMonthsIndex + 1);
      },
      reportError);
  runJob(
      [&] {
        // Notes need no month count, so only the on/off option is read.
        if (options().purgeNotes) purgeNotes(state, today);
      },
      reportError);
  runJob(
      [&] {
        const auto o = options();
        if (o.purgeTimetables && o.timetableMonthsIndex >= 0)
          purgeTimetables(state, today, o.timetableMonthsIndex + 1);
      },
      reportError);
  runJob(
      [&] {
        const auto o = options();
        // Menus follow the same index rule, and reading the option here picks up any change made
        // while the earlier jobs ran.
        if (o.purgeMenus && o.menuMonthsIndex >= 0) purgeMenus(state, today, o.menuMonthsIndex + 1);
      },
      reportError);
}

}  // namespace tervala
