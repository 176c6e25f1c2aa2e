#pragma once
#include <filesystem>
#include <string>

namespace tervala {

// The live settings, in the order of setting.ini. Texts are windows-1251.
// Held as an immutable snapshot (ServerState::settings), replaced whole.
struct TSettings {
  std::string client_version;
  std::string tcp_port;
  std::string content_port;
  std::string file_server_port;
  std::string school_phone;
  std::string school_site;
  std::string school_email;
  std::string school_vk;
  std::string content_login;
  std::string content_password;
  bool log_announcement_changes = false;
  bool log_note_changes = false;
  bool log_timetable_changes = false;
  bool log_menu_changes = false;
  bool log_bell_list_requests = false;
  bool log_info_checks = false;
  bool log_game_creation = false;
  bool log_announcement_views = false;
  bool log_note_views = false;
  bool log_timetable_views = false;
  bool log_menu_views = false;
  bool minimize_at_start = false;
  bool purge_notes = false;
  // A months index is the position in its list (0 = 1 month); -1 = none chosen.
  bool purge_announcements = false;
  int announcement_months_index = -1;
  bool purge_menus = false;
  int menu_months_index = -1;
  bool purge_timetables = false;
  int timetable_months_index = -1;
  bool autostart = false;
  bool calendar_enabled = false;

  friend bool operator==(const TSettings&, const TSettings&) = default;
};

inline constexpr int kAnnouncementMonthChoices = 6;
inline constexpr int kMenuMonthChoices = 12;
inline constexpr int kTimetableMonthChoices = 12;
inline constexpr char kSettingsFile[] = "setting.ini";
inline constexpr char kSettingsTemplate[] = "setting.000";

struct ServerState;

// Reads setting.ini into the live settings snapshot. Throws FileError.
void SetLoad(ServerState& state);
// Writes the live settings to setting.ini. Throws FileError.
void SetSave(ServerState& state);

// Reads `adr`/setting.ini; a missing line reads as empty. Throws FileError.
TSettings readSettings(const std::filesystem::path& adr);
// Writes the 28 lines of setting.ini atomically. Throws FileError.
void writeSettings(const std::filesystem::path& adr, const TSettings& settings);

}  // namespace tervala
