/*
 * Keeps the three latest-change summaries in a ChangeRecord current and writes them out as one
 * line. Each update method stamps a date and time from the given moment and builds a windows-1251
 * message that starts with that time. line() joins all nine values in a fixed order, and SaveInfo
 * replaces info.ini with that line plus CR LF.
 */
#include "content/change_record.h"

#include "common/cp1251.h"
#include "common/file_io.h"

namespace tervala {

using namespace tervala::literals;

void ChangeRecord::timetablePublished(const LocalDateTime& moment, const std::string& dat) {
  inf_rasp_dat = dateText(moment);
  inf_rasp_tim = timeText(moment);
  // The message's time prefix is read from inf_rasp_tim, so that value must be set on the line
  // before.
  inf_rasp_soob = inf_rasp_tim + ": опубликовано расписание на "_cp + dat;
}

void ChangeRecord::menuPublished(const LocalDateTime& moment, const std::string& dat) {
  inf_menu_dat = dateText(moment);
  inf_menu_tim = timeText(moment);
  inf_menu_soob = inf_menu_tim + ": опубликовано меню на "_cp + dat;
}

void ChangeRecord::announcementAdded(const LocalDateTime& moment, const std::string& fullName) {
  inf_soob_dat = dateText(moment);
  inf_soob_tim = timeText(moment);
  // Two blanks before the name, as clients expect.
  inf_soob_soob = inf_soob_tim + ": новое объявление от  "_cp + fullName;
}

void ChangeRecord::clearPublications() {
  inf_rasp_dat.clear();
  inf_rasp_tim.clear();
  inf_rasp_soob.clear();
  inf_menu_dat.clear();
  inf_menu_tim.clear();
  inf_menu_soob.clear();
}

std::string ChangeRecord::line() const {
  std::string out;
  // This list fixes the file's column order: timetable, menu, then announcement, each as date,
  // time and message.
  for (const auto* value : {&inf_rasp_dat, &inf_rasp_tim, &inf_rasp_soob, &inf_menu_dat, &inf_menu_tim,
                            &inf_menu_soob, &inf_soob_dat, &inf_soob_tim, &inf_soob_soob}) {
    out += *value + "$";
  }
  return out;
}

std::filesystem::path changeRecordPath(const std::filesystem::path& adr) {
  return adr / "raspisanie" / "info.ini";
}

void SaveInfo(const std::filesystem::path& adr, const ChangeRecord& record) {
  // Written through writeFileAtomic, so a failed write keeps the previous file.
  writeFileAtomic(changeRecordPath(adr), record.line() + "\r\n");
}

}  // namespace tervala
