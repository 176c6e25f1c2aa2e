/*
 * Handles the announcement (news) and note (zame) commands of the request protocol. Each handler
 * finds the account by the login and password in the payload and checks its yes/no columns. Column
 * 6 is needed for any news access, column 7 as well for adding news, and column 8 for notes.
 * Adding builds a record and stores it in the news or notes folder, while deleting and editing
 * hand the rest of the payload to the store. Changes go to the activity log when the settings ask
 * for it.
 */
#include "protocol/board_commands.h"

#include "common/cp1251.h"
#include "common/fields.h"
#include "content/board_store.h"
#include "protocol/account_row.h"
#include "protocol/board_record.h"
#include "protocol/command_table.h"

namespace tervala {

using namespace tervala::literals;

namespace {

// The comparison is against the windows-1251 bytes of the word, which is how account columns hold
// it.
bool yes(const std::string& flag) { return flag == "Да"_cp; }

const TMassLogIn* accountOfQuery(RequestContext& request) {
  const std::string login = request.cut(';');
  const std::string pas = request.cut(';');
  return accountRow(request, login, pas);
}

void logChange(RequestContext& request, bool flag, const std::string& login, const std::string& what) {
  if (flag) request.state.log.activity(": " + login + " " + request.role + what);
}

}  // namespace

void handleZameV(RequestContext& request) {
  const TMassLogIn* account = accountOfQuery(request);
  // Replies zameV1 when the account exists and may add notes, and error otherwise.
  request.soob(account && yes(account->MLlogIn[8]) ? "zameV1" : "error");
}

void handleNewsV(RequestContext& request) {
  const TMassLogIn* account = accountOfQuery(request);
  if (!account || !yes(account->MLlogIn[6])) return request.soob("error");
  // Replies newsV1 to an account that may also add news, and newsV0 to one that may only view.
  request.soob(yes(account->MLlogIn[7]) ? "newsV1" : "newsV0");
}

void handleBoardAdd(RequestContext& request, bool news) {
  const std::string login = request.cut(simv);
  const std::string pas = request.cut(simv);
  const TMassLogIn* account = accountRow(request, login, pas);
  // An unknown account or missing rights get no reply and change nothing.
  if (!account) return;
  const auto& column = account->MLlogIn;
  const bool mayAdd = news ? yes(column[6]) && yes(column[7]) : yes(column[8]);
  if (!mayAdd) return;
  // Copied now: the row is not to be used after the store is touched.
  const BoardAuthor author{column[1], column[2], column[3]};

  ServerState& state = request.state;
  request.cut(simv);  // the image, unused
  const LocalDateTime moment = state.clock.now();
  // News carries the server's current date; a note takes its date from the request's next field.
  const std::string sDat = news ? dateText(moment) : request.cut(simv);
  const std::string text = request.cut(simv);
  const std::string record =
      composeBoardRecord(sDat, moment, login, pas, author, text, pickColor(state.random));
  DobObjav(state.adr, record, news ? kNewsFolder : kNotesFolder);

  const auto settings = state.settings.get();
  if (news) {
    logChange(request, settings->log_announcement_changes, login, " добавление новости"_cp);
    // Only news updates the change record that SaveInfo writes.
    state.changeRecord.announcementAdded(moment, author.fullName);
    SaveInfo(state.adr, state.changeRecord);
  } else {
    logChange(request, settings->log_note_changes, login, " добавление заметки"_cp);
  }
}

void handleBoardChange(RequestContext& request, bool news, bool edit) {
  const std::string login = request.cut(simv);
  const std::string pas = request.cut(simv);
  if (!accountRow(request, login, pas)) return;
  ServerState& state = request.state;
  DelRedaktNews(state.adr, login, pas, request.payload, news ? kNewsFolder : kNotesFolder, edit ? 1 : 0);

  const auto settings = state.settings.get();
  const bool flag = news ? settings->log_announcement_changes : settings->log_note_changes;
  const std::string what = news ? (edit ? " редактирование новости"_cp : " запрос на удаление новости"_cp)
                                : (edit ? " редактирование заметки"_cp : " запрос на удаление заметки"_cp);
  logChange(request, flag, login, what);
}

void registerBoardCommands(CommandTable& table) {
  table.handle("zameV", handleZameV);
  table.handle("newsV", handleNewsV);
  // Registers newsD, newsR and newsS, then zameD, zameR and zameS: D asks for deletion, R edits,
  // and S adds.
  for (const bool news : {true, false}) {
    const std::string folder = news ? "news" : "zame";
    table.handle(folder + "D", [news](RequestContext& r) { handleBoardChange(r, news, false); });
    table.handle(folder + "R", [news](RequestContext& r) { handleBoardChange(r, news, true); });
    table.handle(folder + "S", [news](RequestContext& r) { handleBoardAdd(r, news); });
  }
}

}  // namespace tervala
