/*
 * Answers "conec" with the two stored connection texts. Between them goes a flag that is "1" when
 * the account's column index 8 holds "Да".
 */
#include "protocol/connect_command.h"

#include "common/cp1251.h"
#include "protocol/command_table.h"

namespace tervala {

using namespace literals;

void handleConec(RequestContext& request) {
  const char* notes = "0";
  // Role "Zvon" needs no login, and its flag stays "0".
  if (request.role != "Zvon") {
    const std::string login = request.cut(';');
    const std::string pas = request.cut(';');
    const int32_t row = request.PoiskUser(login, pas);
    // A negative row means no matching account; the client gets "error" and nothing else.
    if (row < 0) {
      request.soob("error");
      return;
    }
    if (request.state.users.MasLogIn.MLlogIn[row].MLlogIn[8] == "Да"_cp) notes = "1";
  }
  const auto info = request.state.connectInfo.get();
  // Reply layout: "conec", first text, flag, "$", second text.
  request.soob("conec" + info->soob_connect1 + notes + "$" + info->soob_connect2);
}

void registerConnectCommand(CommandTable& table) { table.handle("conec", handleConec); }

}  // namespace tervala
