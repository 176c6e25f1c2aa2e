#pragma once
#include <filesystem>
#include <string>

#include "common/clock.h"

namespace tervala {

// When a timetable, a menu or an announcement last changed. Lives in memory
// for the whole run (ServerState::changeRecord, under the server-wide lock)
// and starts empty; the file adr/raspisanie/info.ini is written from it by
// SaveInfo and never read back.
struct ChangeRecord {
  std::string inf_rasp_dat;   // latest timetable publication: date
  std::string inf_rasp_tim;   //   time
  std::string inf_rasp_soob;  //   message
  std::string inf_menu_dat;   // latest menu publication
  std::string inf_menu_tim;
  std::string inf_menu_soob;
  std::string inf_soob_dat;   // latest new announcement
  std::string inf_soob_tim;
  std::string inf_soob_soob;

  // Each sets the three values of its kind from `moment`.
  void timetablePublished(const LocalDateTime& moment, const std::string& dat);
  void menuPublished(const LocalDateTime& moment, const std::string& dat);
  void announcementAdded(const LocalDateTime& moment, const std::string& fullName);

  // Starting the services forgets the timetable and menu values (not the
  // announcement ones) without writing the file.
  void clearPublications();

  // The file's line without its CR LF: the nine values each followed by "$".
  std::string line() const;

  friend bool operator==(const ChangeRecord&, const ChangeRecord&) = default;
};

std::filesystem::path changeRecordPath(const std::filesystem::path& adr);

// Rewrites adr/raspisanie/info.ini from `record`. Throws FileError.
void SaveInfo(const std::filesystem::path& adr, const ChangeRecord& record);

}  // namespace tervala
