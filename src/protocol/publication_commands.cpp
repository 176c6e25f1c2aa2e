/*
 * Handles the four publication commands. The dispatcher publishes or withdraws the timetable file
 * of a date; the canteen ("Столовая") publishes or withdraws a numbered menu part, after which
 * Menu_Create runs for that date. Each command checks account and role, normalises the date,
 * refuses unsafe file names, changes files under state.adr, queues a windows-1251 reply and may
 * log. Only publishing updates the change record and saves it with SaveInfo.
 */
#include "protocol/publication_commands.h"

#include "common/cp1251.h"
#include "common/fields.h"
#include "common/file_io.h"
#include "content/menu_page.h"
#include "protocol/account_row.h"
#include "protocol/command_table.h"
#include "protocol/publication_text.h"

namespace tervala {

using namespace tervala::literals;

namespace {

// The common head: the account must exist under the request's role code and
// hold the publishing role. Replies "error" and returns false otherwise.
bool publisherAccepted(RequestContext& request, const std::string& roleName) {
  // Login and password end at `simv`; the later fields end at ';'.
  const std::string login = request.cut(simv);
  const std::string pas = request.cut(simv);
  const TMassLogIn* account = accountRow(request, login, pas);
  // Column 3 holds the role name. An unknown account gets the same "error" as a wrong role.
  if (account && account->MLlogIn[3] == roleName) return true;
  request.soob("error");
  return false;
}

std::filesystem::path timetablePath(const std::filesystem::path& adr, const std::string& dat) {
  // For example, date "05.09.24" gives adr/raspisanie/05.09.24.ini2.
  return adr / "raspisanie" / (dat + ".ini2");
}

void logPublication(RequestContext& request, bool flag, const std::string& what, const std::string& dat) {
  // For example, role "Disp" gives ": Disp" followed by the action text and the date.
  if (flag) request.state.log.activity(": " + request.role + what + dat);
}

// A file that exists but cannot be deleted goes unnoticed, as for the client
// the withdrawal is done either way.
void removeQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

void handleTimetablePublish(RequestContext& request) {
  if (!publisherAccepted(request, "Диспетчер"_cp)) return;
  const std::string uchregden = request.cut(';');
  // After these two cuts the payload holds just the timetable text.
  const std::string dat = normalisePublicationDate(request.cut(';'));
  // The check follows normalisation because the file name is built from the normalised date.
  if (isRefusedFileName(dat)) return request.soob("error");

  ServerState& state = request.state;
  const Timetable timetable = parseTimetable(request.payload);
  // The file is replaced as a whole with one line, so publishing again overwrites the earlier
  // timetable.
  writeFileAtomic(timetablePath(state.adr, dat), timetableLine(uchregden, timetable) + "\r\n");
  // soob only queues the reply. If the save below throws, the queued reply still goes out and the
  // connection then closes.
  request.soob("soobsРасписание на "_cp + dat + " успешно опубликовано"_cp);
  state.changeRecord.timetablePublished(state.clock.now(), dat);
  SaveInfo(state.adr, state.changeRecord);
  logPublication(request, state.settings.get()->log_timetable_changes, " публикация расписания на "_cp, dat);
}

void handleTimetableWithdraw(RequestContext& request) {
  if (!publisherAccepted(request, "Диспетчер"_cp)) return;
  const std::string dat = normalisePublicationDate(request.payload);
  if (isRefusedFileName(dat)) return request.soob("error");

  ServerState& state = request.state;
  const auto file = timetablePath(state.adr, dat);
  // A date never published gets its own reply, and nothing is removed or logged.
  if (!std::filesystem::exists(file)) {
    return request.soob("soobsРасписание на "_cp + dat + " не было ранее опубликовано."_cp);
  }
  removeQuietly(file);
  request.soob("soobsПубликация расписания на "_cp + dat + " успешно отменена"_cp);
  logPublication(request, state.settings.get()->log_timetable_changes, " отмена публикации расписания на "_cp,
                 dat);
}

void handleMenuPublish(RequestContext& request) {
  if (!publisherAccepted(request, "Столовая"_cp)) return;
  const std::string uchregden = request.cut(';');
  const std::string number = request.cut(';');
  const std::string dat = normalisePublicationDate(request.cut(';'));
  // The menu number is part of the file name too, so it passes the same check.
  if (isRefusedFileName(dat) || isRefusedFileName(number)) return request.soob("error");

  ServerState& state = request.state;
  // Not reported by itself: without the folder the part write below fails.
  std::error_code ignored;
  // create_directory reports an existing folder as no error, so publishing again for a date works.
  std::filesystem::create_directory(state.adr / "menu" / dat, ignored);
  // The part file holds the payload, CR LF, kMenuPartEnd, CR LF.
  writeFileAtomic(menuPartPath(state.adr, dat, number), request.payload + "\r\n" + kMenuPartEnd + "\r\n");
  // Menu_Create runs after every part change for the date, in both publish and withdraw.
  Menu_Create(state.adr, uchregden, dat);
  request.soob("soobsМеню на "_cp + dat + " успешно опубликовано"_cp);
  state.changeRecord.menuPublished(state.clock.now(), dat);
  SaveInfo(state.adr, state.changeRecord);
  logPublication(request, state.settings.get()->log_menu_changes, " публикация меню на "_cp, dat);
}

void handleMenuWithdraw(RequestContext& request) {
  if (!publisherAccepted(request, "Столовая"_cp)) return;
  const std::string uchregden = request.cut(';');
  const std::string number = request.cut(';');
  // The date is what remains of the payload after the two cuts.
  const std::string dat = normalisePublicationDate(request.payload);
  if (isRefusedFileName(dat) || isRefusedFileName(number)) return request.soob("error");

  ServerState& state = request.state;
  const auto part = menuPartPath(state.adr, dat, number);
  if (!std::filesystem::exists(part)) {
    return request.soob("soobsМеню на "_cp + dat + " не было ранее опубликовано."_cp);
  }
  // The date's page file is deleted along with the part before Menu_Create runs again.
  removeQuietly(menuPagePath(state.adr, dat));
  removeQuietly(part);
  Menu_Create(state.adr, uchregden, dat);
  request.soob("soobsПубликация меню на "_cp + dat + " успешно отменена"_cp);
  logPublication(request, state.settings.get()->log_menu_changes, " отмена публикации меню на "_cp, dat);
}

void registerPublicationCommands(CommandTable& table) {
  // These rows match only with the role code appended, so the same command under another role
  // finds no handler.
  table.handle("publlDisp", handleTimetablePublish);
  table.handle("pubdeDisp", handleTimetableWithdraw);
  table.handle("publlStol", handleMenuPublish);
  table.handle("pubdeStol", handleMenuWithdraw);
}

}  // namespace tervala
