/*
 * Converts between the positional lines of the settings file and a TSettings value, and moves that
 * value in and out of the shared snapshot in ServerState. readSettings reads the file, pads or
 * cuts it to 28 lines and maps each line by its position. Flags count as on only for the text "1",
 * and readPurge parses the three purge lines. writeSettings emits the same fields in the same
 * order, so any change to one function's order must be mirrored in the other. SetLoad and SetSave
 * tie these two functions to the live snapshot and the installation folder.
 */
#include "shell/settings.h"

#include <charconv>
#include <vector>

#include "common/file_io.h"
#include "common/server_state.h"

namespace tervala {
namespace {

// Number of lines the file holds. readSettings pads a short file with empty lines, which read as
// empty texts and flags off, and drops any lines past this count.
constexpr size_t kLines = 28;

// One parsed purge line; the defaults {off, -1} are what every rejected line yields.
struct Purge {
  bool on = false;
  int index = -1;
};

// Exact match only: "0", "", " 1" and "true" all read as off.
bool flag(const std::string& line) { return line == "1"; }

// "flag;index;": on only when the flag text is exactly "1" and the index a
// decimal integer; an index outside the list leaves nothing chosen.
Purge readPurge(const std::string& line, int choices) {
  const auto first = line.find(';');
  // With no ';', or a first field other than "1", the result is the default {off, -1}, so an index
  // stored on an off line is dropped.
  if (first == std::string::npos || line.substr(0, first) != "1") return {};
  const auto second = line.find(';', first + 1);
  // Without a second ';' the index text runs to the end of the line.
  const std::string text = line.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                              : second - first - 1);
  int index = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  // Empty text, a non-number or trailing characters turn the option off. For example, "1;3x;"
  // reads as off, while with 6 choices "1;3;" gives {on, 3} and "1;7;" gives {on, -1}.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return {true, index >= 0 && index < choices ? index : -1};
}

// Writes "1;2;" for on with index 2 and "0;-1;" for off with none; readPurge reads both back as
// they were.
std::string purgeLine(bool on, int index) { return (on ? "1;" : "0;") + std::to_string(index) + ";"; }

std::string flagLine(bool on) { return on ? "1" : "0"; }

}  // namespace

TSettings readSettings(const std::filesystem::path& adr) {
  auto lines = readLines(adr / kSettingsFile);
  // Makes every index below valid even when the file has fewer lines than expected.
  lines.resize(kLines);
  TSettings s;
  s.client_version = lines[0];
  s.tcp_port = lines[1];
  s.content_port = lines[2];
  s.file_server_port = lines[3];
  s.school_phone = lines[4];
  s.school_site = lines[5];
  s.school_email = lines[6];
  s.school_vk = lines[7];
  s.content_login = lines[8];
  s.content_password = lines[9];
  s.log_announcement_changes = flag(lines[10]);
  s.log_note_changes = flag(lines[11]);
  s.log_timetable_changes = flag(lines[12]);
  s.log_menu_changes = flag(lines[13]);
  s.log_bell_list_requests = flag(lines[14]);
  s.log_info_checks = flag(lines[15]);
  s.log_game_creation = flag(lines[16]);
  s.log_announcement_views = flag(lines[17]);
  s.log_note_views = flag(lines[18]);
  s.log_timetable_views = flag(lines[19]);
  s.log_menu_views = flag(lines[20]);
  s.minimize_at_start = flag(lines[21]);
  s.purge_notes = flag(lines[22]);
  const Purge announcements = readPurge(lines[23], kAnnouncementMonthChoices);
  s.purge_announcements = announcements.on;
  s.announcement_months_index = announcements.index;
  const Purge menus = readPurge(lines[24], kMenuMonthChoices);
  s.purge_menus = menus.on;
  s.menu_months_index = menus.index;
  const Purge timetables = readPurge(lines[25], kTimetableMonthChoices);
  s.purge_timetables = timetables.on;
  s.timetable_months_index = timetables.index;
  s.autostart = flag(lines[26]);
  // The calendar counts as on only while both of its files exist.
  s.calendar_enabled = std::filesystem::exists(adr / "kalendgraf.rtf") &&
                       std::filesystem::exists(adr / "kalendgraf.ini") && flag(lines[27]);
  return s;
}

void writeSettings(const std::filesystem::path& adr, const TSettings& s) {
  // Positions here must match the indexes used in readSettings.
  const std::vector<std::string> lines = {
      s.client_version,
      s.tcp_port,
      s.content_port,
      s.file_server_port,
      s.school_phone,
      s.school_site,
      s.school_email,
      s.school_vk,
      s.content_login,
      s.content_password,
      flagLine(s.log_announcement_changes),
      flagLine(s.log_note_changes),
      flagLine(s.log_timetable_changes),
      flagLine(s.log_menu_changes),
      flagLine(s.log_bell_list_requests),
      flagLine(s.log_info_checks),
      flagLine(s.log_game_creation),
      flagLine(s.log_announcement_views),
      flagLine(s.log_note_views),
      flagLine(s.log_timetable_views),
      flagLine(s.log_menu_views),
      flagLine(s.minimize_at_start),
      flagLine(s.purge_notes),
      purgeLine(s.purge_announcements, s.announcement_months_index),
      purgeLine(s.purge_menus, s.menu_months_index),
      purgeLine(s.purge_timetables, s.timetable_months_index),
      flagLine(s.autostart),
      flagLine(s.calendar_enabled),
  };
  writeLinesAtomic(adr / kSettingsFile, lines);
}

// Replaces the whole snapshot; readers that already hold the old one keep it.
void SetLoad(ServerState& state) { state.settings.set(readSettings(state.adr)); }

void SetSave(ServerState& state) { writeSettings(state.adr, *state.settings.get()); }

}  // namespace tervala
